// The chapter's last evening and night in Vrell's house: the sleepover with Zunka, the
// television, Ylvane's telephone call, the house going dark, and Vrell alone making a
// fountain of their own; the ending's save is written and the credits roll.
#pragma once
#include <array>

#include "game/story/scene_frame.h"

// The queue writes many of these by name, in strings such as "zunka_snore" and "end_game", so
// renaming a field means changing the strings in epilogue_night.cpp too. Fields that start at
// eng::noone hold instance ids, filled in by create() and first_step().
#define OBJ_CH2_SCENE32_FIELDS(X)              \
    X(bool, hide_border, false)                \
    X(bool, disable_face, false)               \
    X(double, zunka_snore, 0)                  \
    X(bool, end_game, false)                   \
    X(bool, fade_out_deep, false)              \
    X(bool, return_title, false)               \
    X(double, credits_timer, 0)                \
    X(bool, removefg, false)                   \
    X(bool, show_door_open, false)             \
    X(bool, align_zunka, false)                \
    X(double, snore, -1)                       \
    X(double, fountainvrell, eng::noone)       \
    X(double, _remfilechoice, 0)               \
    X(double, blackall, eng::noone)            \
    X(double, bg, eng::noone)                  \
    X(double, bgdim, eng::noone)               \
    X(double, bgdark, eng::noone)              \
    X(double, ylvread, eng::noone)             \
    X(double, ylvsleep, eng::noone)            \
    X(double, ylvsleep_flash, eng::noone)      \
    X(double, vrellsleep, eng::noone)          \
    X(double, zusleep, eng::noone)             \
    X(double, tv, eng::noone)                  \
    X(double, tvstatic, eng::noone)            \
    X(double, tvstatic2, eng::noone)           \
    X(double, tvsmile, eng::noone)             \
    X(double, chairdim, eng::noone)            \
    X(double, darkcouch, eng::noone)           \
    X(double, room_flash, eng::noone)          \
    X(double, yl_actor, eng::noone)

// con is inherited from story_scene; create() leaves it at -1 so that setup waits for the first
// step().
class obj_ch2_scene32 : public story_scene {
    VEL_OBJECT(obj_ch2_scene32, story_scene)
public:
    VEL_FIELDS(obj_ch2_scene32, OBJ_CH2_SCENE32_FIELDS)
    void create() override;
    void step() override;

private:
    void first_step();
    void segment_evening();
    void segment_television();
    void segment_night();
    // Called from each step(), after any segment has been queued. It resets a flag as it acts on
    // it, so one write from the queue is served once.
    void serve_requests();
    void ending_save();
};

// con is the stage of the pose and ballcon that of the light. con starts at 50, yet nothing moves
// until the scene sets active to 1, which step(), light() and alarm_event() all test. A
// fountain_sound of -1 means there is no loop to fade or stop.
#define OBJ_VRELL_FOUNTAIN_FIELDS(X)                  \
    X(double, con, 50)                                \
    X(double, active, 0)                              \
    X(double, drawvrell, 1)                           \
    X(double, ballcon, 0)                             \
    X(double, balltimer, 0)                           \
    X(double, xballtimer, 0)                          \
    X(double, yballtimer, 0)                          \
    X(double, inverttimer, 0)                         \
    X(double, releasetimer, 0)                        \
    X(double, ceilheight, 0)                          \
    X(double, ceiltimer, 0)                           \
    X(double, fountain_sound, -1)                     \
    X(double, blazetimer, 0)                          \
    X(double, cenx, 0)                                \
    X(double, ceny, 0)                                \
    X(double, whitecolor, 16777215)                   \
    X((std::array<double, 12>), ceilballx, {})

class obj_vrell_fountain : public eng::Instance {
    VEL_OBJECT(obj_vrell_fountain, eng::Instance)
public:
    VEL_FIELDS(obj_vrell_fountain, OBJ_VRELL_FOUNTAIN_FIELDS)
    void create() override;
    void step() override;
    void end_step() override;
    void draw() override;
    void destroy() override;
    void alarm_event(int n) override;

private:
    // The light's phases advance once per drawn frame; headless, once per end step.
    void light(bool paint);
    // Called from step() while con is 67, during the jump.
    void kick();
};

// back is 0 for a black front ball and 1 for its white copy. backball links the front ball to its
// copy and stays eng::noone on the copy itself.
#define OBJ_FOUNTAINBALL_FIELDS(X)       \
    X(double, back, 0)                   \
    X(double, backball, eng::noone)      \
    X(double, init, 0)                   \
    X(double, size, 0)

// The two balls of a pair remove themselves separately, so backball can outlive the copy it names;
// look it up and test the result before use, as kick() does.
class obj_fountainball : public eng::Instance {
    VEL_OBJECT(obj_fountainball, eng::Instance)
public:
    VEL_FIELDS(obj_fountainball, OBJ_FOUNTAINBALL_FIELDS)
    void create() override;
    void end_step() override;
    void draw() override;

private:
    // Has to run once per frame whether or not anything is drawn, since it also makes the copy and
    // removes the ball.
    void grow(bool paint);
};
