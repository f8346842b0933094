// The shops built on the old shopkeeper's engine, each with its own stock, texts and picture.
#pragma once
#include <array>

#include "game/shops/obj_shop1.h"
#include "game/util/bare_picture.h"

// Declares three shops that reuse the shopkeeper's engine in obj_shop1 and replace chosen parts of
// it through virtual methods. Each supplies its stock, song, spoken lines, picture and
// conversation, and keeps its extra state in a field list that VEL_FIELDS turns into members. The
// first stays with the engine's menus, the second replaces the main menu, and the third also
// replaces the buying and conversation states. None declares its own version of the sell lists or
// the sale.
#define OBJ_SHOP_CH2_VEVUZU_FIELDS(X) \
    X(double, guysiner, 0)            \
    X(double, talksiner, 0)           \
    X(double, shx, 0)

// The colour cafe in the queen's mansion.
class obj_shop_ch2_vevuzu : public obj_shop1 {
    VEL_OBJECT(obj_shop_ch2_vevuzu, obj_shop1)
public:
    VEL_FIELDS(obj_shop_ch2_vevuzu, OBJ_SHOP_CH2_VEVUZU_FIELDS)
    void stock() override;
    void song(std::string& file, double& pitch) const override;
    std::string line(ShopLine which, int code) const override;
    void draw_picture() override;
    // Goes together with topic_label() and conversation(): a shop that answers true here needs
    // both to name its topics and to play them.
    bool has_topics() const override { return true; }
    std::string topic_label(int t) const override;
    double topic_colour(int t) const override;
    void conversation(int code) override;
    std::string return_room() const override { return "room_dw_mansion_entrance"; }
};

// Each entry gives a type, a name and a starting value. The array types stand in parentheses
// because the preprocessor would otherwise split them at their comma and pass X too many
// arguments; a new array field needs the same.
#define OBJ_SHOP_CH2_MUSIC_FIELDS(X)                   \
    X(double, canUseJukebox, 0)                        \
    X((std::array<double, 3>), spritetalking, {})      \
    X((std::array<double, 3>), spritetalkingframe, {}) \
    X((std::array<double, 3>), spritetalkingbuffer, {}) \
    X(double, startdancing, 0)                         \
    X(double, everyonedance, 0)                        \
    X(double, fliptimer, 0)                            \
    X(double, capnflip, 1)                             \
    X(double, capnoffset, 0)                           \
    X(double, qqoffset, 0)                             \
    X(double, dancetimerb, 0)                          \
    X(double, coolbeat, -1)                            \
    X(double, custommenu, -4)                          \
    X(std::string, previous_song, "cyber_shop.ogg")    \
    X(bool, is_playing, true)                          \
    X(double, audio_timer, 0)

// The three musicians' shop; from the chapter's end a music room with a jukebox.
class obj_shop_ch2_music : public obj_shop1 {
    VEL_OBJECT(obj_shop_ch2_music, obj_shop1)
public:
    // Several of these fields do not start at 0, among them capnflip at 1, coolbeat at -1,
    // custommenu at -4 and is_playing at true, so code that resets the shop cannot simply zero
    // them.
    VEL_FIELDS(obj_shop_ch2_music, OBJ_SHOP_CH2_MUSIC_FIELDS)
    void create() override;
    void stock() override;
    void song(std::string& file, double& pitch) const override;
    std::string line(ShopLine which, int code) const override;
    void draw_picture() override;
    bool has_topics() const override { return true; }
    std::string topic_label(int t) const override;
    void conversation(int code) override;
    void alarm_event(int n) override;
    double entrance_number() const override { return 0; }
    double text_style() const override { return 78; }
    // Defined outside the class, unlike the other two shops, which return a fixed room name here.
    std::string return_room() const override;

protected:
    // Replaces the engine's main menu for this shop, so a change to obj_shop1::main_menu() reaches
    // it only if the override calls that method.
    void main_menu() override;
    void other_states() override;

    void cleanup() override {
        // The picture is released first and the engine's cleanup then called by name, because an
        // override replaces the base method and nothing else here would run it.
        backdrop_.release();
        obj_shop1::cleanup();
    }

private:
    void draw_keepers(bool dancing);
    bool repaint_changes(const BarePicture::Key& key);
    // Kept outside the field list, so nothing generated from that list covers it; this is why
    // cleanup() has to release it explicitly.
    BarePicture backdrop_;  // the room and the keepers standing still, while none of them moves
};

// The starting values matter here too: dezovamusic begins at -1 and song_max_time at 750, while
// the seven soldout entries and the other fields begin at zero.
#define OBJ_SHOP_CH2_JUBBERT_FIELDS(X)           \
    X((std::array<double, 7>), soldout, {})      \
    X(double, moneytimer, 0)                     \
    X(double, moneytimercount, 0)                \
    X(double, runawayscale, 0)                   \
    X(double, vibratex, 0)                       \
    X(double, vibratey, 0)                       \
    X(double, mouthsiner, 0)                     \
    X(double, phoneindex, 0)                     \
    X(double, phoneringing, 0)                   \
    X(double, greybg, 0)                         \
    X(double, greybgtimer, 0)                    \
    X(double, talked_deal, 0)                    \
    X(double, talked_fear, 0)                    \
    X(double, ynchoice, 0)                       \
    X(double, ynchoicebuffer, 0)                 \
    X(double, dezovamusic, -1)                   \
    X(double, song_timer, 0)                     \
    X(double, song_max_time, 750)

// The salesman's hidden shop in the cyber city: misnamed wares, jumping prices and the deal.
class obj_shop_ch2_jubbert : public obj_shop1 {
    VEL_OBJECT(obj_shop_ch2_jubbert, obj_shop1)
public:
    VEL_FIELDS(obj_shop_ch2_jubbert, OBJ_SHOP_CH2_JUBBERT_FIELDS)
    void create() override;
    void stock() override;
    void song(std::string& file, double& pitch) const override;
    std::string line(ShopLine which, int code) const override;
    void draw_picture() override;
    bool has_topics() const override { return true; }
    std::string topic_label(int t) const override;
    double topic_colour(int t) const override;
    std::string topic_exit() const override;
    void conversation(int code) override;
    // The only shop of the three that replaces the handling of a bought row, alongside its own
    // buy_states() and soldout entries.
    void buy_row(int row) override;
    double entrance_number() const override { return 19; }
    std::string return_room() const override { return "room_dw_city_jubbert_shop_exterior"; }
    double text_style() const override { return 66; }
    std::string money_text() const override;
    bool room_line() const override { return false; }

protected:
    // These four overrides take over the main menu, buying, talking and the remaining states, so
    // edits to the engine's versions must be checked against this shop separately.
    void main_menu() override;
    void buy_states() override;
    void conversation_state() override;
    void other_states() override;
};
