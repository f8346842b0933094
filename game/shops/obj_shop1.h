// The shop screen: the backdrop with its keeper above, the buy, sell and talk menus below,
// all drawn and read in the draw event. obj_shop1 is the old shopkeeper's; the other shops
// inherit it and change their stock, texts, picture and talk.
#pragma once
#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "engine/core/instance.h"
#include "game/util/bare_picture.h"
#include "game/items/item_tables.h"

#define OBJ_SHOP1_FIELDS(X)                                    \
    X(double, menu, 0)                                         \
    X((std::array<double, 20>), menuc, {})                     \
    X(double, menumax, 0)                                      \
    X(double, mainmessage, 0)                                  \
    X(double, sidemessage, 0)                                  \
    X(double, sidemessage2, 0)                                 \
    X(double, sell, 0)                                         \
    X(double, selling, 0)                                      \
    X(double, onebuffer, 0)                                    \
    X(double, twobuffer, 0)                                    \
    X(double, siner, 0)                                        \
    X(double, shopcharx, 0)                                    \
    X(double, minimenuy, 220)                                  \
    X(double, talkbuffer, 0)                                   \
    X(double, talkfacer, 0)                                    \
    X(double, idletimer, 0)                                    \
    X(double, idlefacer, 0)                                    \
    X(double, cur_jewel, 0)                                    \
    X(double, itemtotal, 4)                                    \
    X((std::array<double, 7>), item, {})                       \
    X((std::array<std::string, 7>), itemtype, {})              \
    X((std::array<std::string, 7>), shopdesc, {})              \
    X((std::array<std::string, 7>), shopitemname, {})          \
    X((std::array<double, 7>), buyvalue, {})                   \
    X((std::array<double, 7>), itematk, {})                    \
    X((std::array<double, 7>), itemmagic, {})                  \
    X((std::array<double, 7>), itemdef, {})                    \
    X(std::string, selltype, "item")                           \
    X(double, selltotal, 12)                                   \
    X(std::vector<std::string>, itemsellname, {})              \
    X(std::vector<double>, itemsellvalue, {})                  \
    X(double, nothingcount, 0)                                 \
    X(double, pagemax, 0)                                      \
    X(double, sellvalue, 0)                                    \
    X(double, tempmenu, 11)                                    \
    X(double, hold_up, 0)                                      \
    X(double, hold_down, 0)                                    \
    X(bool, took_crystal, false)                               \
    X(double, talk_counter, 0)                                 \
    X(double, writer, -4)

// What a shop says for each of the engine's message codes.
enum class ShopLine {
    greeting,      // main menu, mainmessage 0
    again,         // main menu, mainmessage 1
    buy,           // buy list, by sidemessage 0-5
    selltype,      // sell type menu, by sidemessage 0-2
    sell_item,     // sell list prompt of items and storage
    sell_weapon,
    sell_armor,
    sold,          // sidemessage2 1
    declined,      // sidemessage2 2
    worthless,     // sidemessage2 3
    nothing,       // sidemessage2 4
    farewell,      // conversation code 2
    topic_prompt,
};

class obj_shop1 : public eng::Instance {
    VEL_OBJECT(obj_shop1, eng::Instance)
public:
    VEL_FIELDS(obj_shop1, OBJ_SHOP1_FIELDS)

    // canequip[row][hero 1..3]
    std::array<std::array<double, 4>, 7> canequip{};
    WeaponBagCache weapon_bag{};
    ArmorBagCache armor_bag{};

    void create() override;
    void draw() override;
    void user_event(int n) override;
    void alarm_event(int n) override;

    // ---- What each shop supplies ----
    virtual void stock();
    virtual void song(std::string& file, double& pitch) const;
    virtual std::string line(ShopLine which, int code) const;
    virtual std::string buy_for() const;
    virtual void draw_picture();
    // The talk of "Talk": a topic list (true), or conversation code 10 straight away.
    virtual bool has_topics() const { return false; }
    virtual std::string topic_label(int) const { return " "; }
    virtual double topic_colour(int) const { return 0xFFFFFF; }
    virtual std::string topic_exit() const;
    // Fills global.msg with conversation `code` (2 farewell, 3-6 topics, 10 the keeper's talk).
    virtual void conversation(int code);
    // The sell type menu: storage is offered (and counted by the room line) unless false.
    virtual bool sells_pocket() const { return true; }
    // Labels of the sell type menu: items, weapons, armor, storage, return.
    virtual std::string selltype_label(int k) const;
    // Code 5 (the item went to storage) rather than the plain thanks.
    virtual bool storage_thanks() const { return true; }
    virtual double entrance_number() const { return 22; }
    virtual double text_style() const { return 6; }
    // The money line's text, and whether the room line stands under it.
    virtual std::string money_text() const;
    virtual bool room_line() const { return true; }
    virtual std::string return_room() const { return "room_dw_castle_area_2_transformed"; }
    virtual std::string backdrop() const { return "spr_shop1_bg"; }
    virtual std::string keeper(int expression) const;
    virtual std::string keeper_idle() const { return "spr_shop1_idle"; }

    // ---- The engine, callable from tests ----
    double free_space(int row);  // the room line's count for a stock row
    virtual void buy_row(int row);
    static double offer(double value) { return std::ceil(value / 2); }

protected:
    void cleanup() override { room_picture_.release(); }
    // Frame `frame` of sprite `spr` at twice its size from the room's corner, the first thing
    // on the bare room: put back from a copy while the same frame is drawn again.
    void draw_room_picture(int spr, double frame);
    void keeper_animation();
    void buy_confirm_input();
    void slide_buy_panel();
    void say(double x, double y, const std::string& text);
    void drop_writer();
    bool writer_exists() const;
    virtual void main_menu();
    // States a shop adds of its own, run after the conversation state.
    virtual void other_states() {}
    virtual void buy_states();
    void topic_list();
    virtual void conversation_state();
    // The sell side.
    void info_panel();
    void sell_type_menu();
    void sell_side_writer();
    void sell_lists();
    void sell_confirm_texts();
    void the_sale();
    void reload_item_rows();
    void more_arrows(double last);

private:
    BarePicture room_picture_;
};

// The money box shown while a dialogue offers a purchase outside the shops.
#define OBJ_MONEYDISPLAY_FIELDS(X) \
    X(double, xx, 0)               \
    X(double, yy, 0)               \
    X(double, cur_jewel, 0)

class obj_moneydisplay : public eng::Instance {
    VEL_OBJECT(obj_moneydisplay, eng::Instance)
public:
    VEL_FIELDS(obj_moneydisplay, OBJ_MONEYDISPLAY_FIELDS)
    void create() override;
    void draw() override;
};

// Draws a catalogued sprite of a shop's picture by name, twice as tall and `xs` wide, at the
// frame rounded down; nothing when the name is unknown.
void draw_shop_sprite(const char* name, double frame, double x, double y, double xs = 2);
// The menu's heart at (x, y).
void heart_at(double x, double y);

// One line of a shop's talk tables: the English text and its language key.
struct ShopText {
    const char* text;
    const char* key;
};
// Puts a block of lines into the message buffer from index n on (n ends past the last);
// without n, from index 0.
void put(int& n, const std::vector<ShopText>& block);
void put(const std::vector<ShopText>& block);
