// The shops built on the old shopkeeper's engine, each with its own stock, texts and picture.
#pragma once
#include <array>

#include "game/shops/obj_shop1.h"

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
    bool has_topics() const override { return true; }
    std::string topic_label(int t) const override;
    double topic_colour(int t) const override;
    void conversation(int code) override;
    std::string return_room() const override { return "room_dw_mansion_entrance"; }
};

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
    std::string return_room() const override;

protected:
    void main_menu() override;
    void other_states() override;

private:
    void draw_keepers(bool dancing);
};
