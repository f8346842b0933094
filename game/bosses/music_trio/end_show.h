// The closing show of the music battle: about 21 seconds on black, to a song of its own, by a
// fixed timetable of frames; the heroes and the musicians' after-battle forms come on in pairs,
// dancers dance, all circle, line up and leap into a pose under "BATTLE WON!". It takes no
// input; when it ends the leader closes the battle.
#pragma once
#include <array>

#include "engine/core/instance.h"

#define OBJ_MUSICAL_BATTLE_END_FIELDS(X)            \
    X(double, con, 0)                               \
    X(double, framecount, 0)                        \
    X(double, siner, 0)                             \
    X(double, drawground, 0)                        \
    X(double, xx, 0)                                \
    X(double, yy, 0)                                \
    X(double, cx, 0)                                \
    X(double, cy, 0)                                \
    X((std::array<double, 9>), marker, {})          \
    X((std::array<double, 9>), markeroffsetx, {})   \
    X((std::array<double, 9>), markeroffsety, {})   \
    X((std::array<double, 9>), jumped, {})          \
    X(double, jumptimer, 0)                         \
    X(double, song1, -1)                            \
    X(double, song2, -1)

class obj_musical_battle_end : public eng::Instance {
    VEL_OBJECT(obj_musical_battle_end, eng::Instance)
public:
    VEL_FIELDS(obj_musical_battle_end, OBJ_MUSICAL_BATTLE_END_FIELDS)
    void create() override;
    void draw() override;

private:
    void setup();
    void place();
};

#define OBJ_MUSICENEMY_DANCER_END_FIELDS(X) \
    X(double, headimage, 2)                 \
    X(double, headframe, 0)                 \
    X(double, active, 0)                    \
    X(double, bodyflip, 1)                  \
    X(double, siner, 0)                     \
    X(double, timer, 0)

class obj_musicenemy_dancer_end : public eng::Instance {
    VEL_OBJECT(obj_musicenemy_dancer_end, eng::Instance)
public:
    VEL_FIELDS(obj_musicenemy_dancer_end, OBJ_MUSICENEMY_DANCER_END_FIELDS)
    void create() override;
    void draw() override;
};

#define OBJ_MUSICAL_BATTLE_END_FADE_OUT_FIELDS(X) X(double, rising, 1) X(double, fade, 0)

class obj_musical_battle_end_fade_out : public eng::Instance {
    VEL_OBJECT(obj_musical_battle_end_fade_out, eng::Instance)
public:
    VEL_FIELDS(obj_musical_battle_end_fade_out, OBJ_MUSICAL_BATTLE_END_FADE_OUT_FIELDS)
    void create() override;
    void step() override;
    void draw() override;
};
