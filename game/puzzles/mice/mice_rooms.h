// The first two mouse rooms of the city. In the first, a floor switch lets three mice out of
// the top hole and the player pushes turning blocks until one reaches the goal; Ivrana, caught
// in the room, is the pressure: mice off the walls are thrown at her. In the second, the blocks
// ride three tracks the player turns at levers, and a scared Ivrana's leap onto the switch in
// the goal hole is what finally opens the way.
#pragma once
#include <string>

#include "engine/core/instance.h"
#include "game/overworld/interact.h"
#include "game/story/scene_frame.h"

#define OBJ_CONTROLLER_DW_CITY_MICE_FIELDS(X) \
    X(double, ivranaScared, 0)                \
    X(double, victory, 0)                     \
    X(double, victoryCelebrated, 0)           \
    X(double, scaredAgain, 99)                \
    X(double, scaredAgainCount, 0)            \
    X(double, extTimer, 0)

class obj_controller_dw_city_mice : public story_scene {
    VEL_OBJECT(obj_controller_dw_city_mice, story_scene)
public:
    VEL_FIELDS(obj_controller_dw_city_mice, OBJ_CONTROLLER_DW_CITY_MICE_FIELDS)
    void create() override;
    void step() override;
};

#define OBJ_MOUSESPAWNSWITCH_FIELDS(X) \
    X(double, pressed, 0)              \
    X(double, timer, 0)                \
    X(double, attempt, 0)              \
    X(double, tIntroCon, 0)            \
    X(double, introCon, -1)            \
    X(double, introFinished, 0)        \
    X(double, earlywin, 0)             \
    X(double, leaveTrigger, 365)       \
    X(double, leaveAttempt, 0)         \
    X(double, leaveUpAttempt, 0)       \
    X(double, backeddown, 0)           \
    X(double, mousetimer, 0)           \
    X(double, doorfig, eng::noone)     \
    X(double, mousefig, eng::noone)    \
    X(double, standing, eng::noone)

// The floor switch of the first room; it also holds the first-try scene and the watch on the
// room's exits while Ivrana waits for the puzzle to be solved.
class obj_mouseSpawnSwitch : public story_scene {
    VEL_OBJECT(obj_mouseSpawnSwitch, story_scene)
public:
    VEL_FIELDS(obj_mouseSpawnSwitch, OBJ_MOUSESPAWNSWITCH_FIELDS)
    void create() override;
    void step() override;
    void draw() override;

private:
    void first_try();
    void watch();
    void crossing();
};

// Ivrana's standing figure in the mouse rooms, by her dark-world facing sprites.
eng::Instance* mice_stand_ivrana(double x, double y, const char* sprite);
// The standing figure, if one stands.
eng::Instance* mice_standing_ivrana();

#define OBJ_CONTROLLER_CITY_MICE2_FIELDS(X) \
    X(double, weird, 0)                     \
    X(double, icon, 0)                      \
    X(double, victory, 0)                   \
    X(double, scared, 0)                    \
    X(double, scarecount, 0)                \
    X(double, timer, 0)                     \
    X(double, walkpoint, 518)               \
    X(double, walkDist, 0)                  \
    X(double, endIvrana, eng::noone)        \
    X(double, figure, eng::noone)           \
    X(double, ivranamarker, eng::noone)     \
    X(double, fadeout, eng::noone)          \
    X(double, fadein, eng::noone)           \
    X(double, musicer, eng::noone)          \
    X(double, instructionLerp, 0)

class obj_controller_city_mice2 : public story_scene {
    VEL_OBJECT(obj_controller_city_mice2, story_scene)
public:
    VEL_FIELDS(obj_controller_city_mice2, OBJ_CONTROLLER_CITY_MICE2_FIELDS)
    void create() override;
    void step() override;
    void draw_gui() override;

private:
    void take_control_on_entering();
    void intro();
    void bookkeeping();
    void ending();
    // The alternate route's walk into the wall (mice_room2_route.cpp).
    void route_scene();
    void route_step_forward();
    void route_blackout();
    void route_hand_over();
};

#define OBJ_MICE2_SWITCH_FIELDS(X) X(double, toggle, 0)

// The switch inside the second room's goal hole: landing on it lowers every forcefield.
class obj_mice2_switch : public eng::Instance {
    VEL_OBJECT(obj_mice2_switch, eng::Instance)
public:
    VEL_FIELDS(obj_mice2_switch, OBJ_MICE2_SWITCH_FIELDS)
    obj_mice2_switch();
    void create() override;
    void step() override;
};
