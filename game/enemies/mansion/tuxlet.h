// The mansion's butlers: five colours from cold to warm, warmed and cooled by ACTs, spared all
// at once when one ACT leaves every butler in one colour; the colour also picks the attack.
// The wave's shared record tells the butlers' patterns which colours take part.
#pragma once
#include <array>

#include "game/battle/bullets/bullets.h"
#include "game/battle/enemy/enemy.h"

namespace tuxlet {

// The colour scale; also the palette index the butler is drawn with.
enum Colour { blue = 1, green = 2, yellow = 3, orange = 4, red = 5 };

// The start colours of a battle by its variant (flag 426), handed out in creation order.
std::array<int, 3> start_colours(double variant);
// Whether `other` stands between `mine` and where a two-step act would take it.
bool in_between(int mine, int other);
// The colour after an act: warm or cold, one or two steps (two are cut to one when there
// are two or more butlers and every other one has the in-between colour), clamped.
int acted_colour(int mine, bool warm, int steps, bool cut);
// The group a pattern counts the colour in: 0 red or orange, 1 blue, 2 yellow or green.
int group(int colour);
// The attack name and pattern type of a colour.
const char* attack_name(int colour);
int pattern_type(int colour);

}  // namespace tuxlet

#define OBJ_TUXLET_ENEMY_FIELDS(X)                       \
    X(double, currentcolor, tuxlet::red)                 \
    X(double, previouscolor, tuxlet::red)                \
    X(double, current_pal, tuxlet::red)                  \
    X(double, sprite_palette, -1)                        \
    X((std::array<double, 3>), base_colors, {5, 1, 3})   \
    X(bool, color_init, false)                           \
    X(double, new_color, 0)                              \
    X(bool, loaded_color, false)                         \
    X(double, timer, 0)                                  \
    X(double, talkOrder, 0)                              \
    X(double, randomMessage, 0)                          \
    X(bool, setmessage, false)                           \
    X(bool, coordinated, false)                          \
    X(double, becameAlone, 0)                            \
    X(double, steps_cut, 0)

class obj_tuxlet_enemy : public obj_monsterparent {
    VEL_OBJECT(obj_tuxlet_enemy, obj_monsterparent)
public:
    VEL_FIELDS(obj_tuxlet_enemy, OBJ_TUXLET_ENEMY_FIELDS)
    void create() override;
    void step() override;
    void draw() override;
    void alarm_event(int n) override;
    void user_event(int n) override;

private:
    void hand_out_colours();
    void talk();
    void wave();
    void acts();
    void fade_towards();
};

#define OBJ_TUXLET_BATTLE_CONTROLLER_FIELDS(X)       \
    X(double, red_count, 0)                          \
    X(double, blue_count, 0)                         \
    X(double, yellow_count, 0)                       \
    X(double, bird_count, 0)                         \
    X((std::array<double, 3>), bird_color, {255})    \
    X((std::array<double, 3>), red_target, {})       \
    X((std::array<double, 3>), red_damage, {})       \
    X(double, platter_side, 1)                       \
    X(double, platter_offset, 0)                     \
    X(double, shockwave_color, 255)                  \
    X(double, shockwave_x_1, -999)                   \
    X(double, shockwave_x_2, -999)

// The record of one wave: who attacks in which colour and which birds ride in the platters.
// A bullet generator, so the wave's end clears it with the patterns.
class obj_tuxlet_battle_controller : public obj_bulletgenparent {
    VEL_OBJECT(obj_tuxlet_battle_controller, obj_bulletgenparent)
public:
    VEL_FIELDS(obj_tuxlet_battle_controller, OBJ_TUXLET_BATTLE_CONTROLLER_FIELDS)
    void create() override;
    void draw() override {}
};
