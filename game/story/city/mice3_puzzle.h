// The third mouse puzzle's room: the controller that plays the opening, starts the tower
// cycle, reacts to Ivrana's first leap, brings the rival in for his speech, and at the tenth
// letter opens the hidden path and plays the closing scene (or, on the alternate route, lets
// Ivrana solve it alone in the dark); the console Vrell works, the fence, and the trigger area.
#pragma once
#include "engine/base/value.h"
#include "game/overworld/interact.h"
#include "game/story/scene_frame.h"

// An invisible area with no behaviour of its own: what touches it is read by others.
class obj_trigger_area : public eng::Instance {
    VEL_OBJECT(obj_trigger_area, eng::Instance)
public:
    void create() override;
    void draw() override {}
};

#define OBJ_CONTROLLER_CITY_MICE3_FIELDS(X)      \
    X(double, timer, 0)                          \
    X(bool, weird, false)                        \
    X(double, micescore, 0)                      \
    X(double, micetarget, 10)                    \
    X(eng::Value, exttrig, 0.0)                  \
    X(double, solve, 0)                          \
    X(bool, towerinit, false)                    \
    X(double, bridge, eng::noone)                \
    X(double, fakeWall, eng::noone)              \
    X(double, noExit, eng::noone)                \
    X(double, leaveBlock, eng::noone)            \
    X(double, forcefield, eng::noone)            \
    X(double, ivrana, eng::noone)                \
    X(double, ulwick, eng::noone)                \
    X(double, monologue, eng::noone)             \
    X(bool, drawshine, false)                    \
    X(double, shineindex, 0)                     \
    X(bool, noface, false)                       \
    X(double, language, 0)                       \
    X(double, disttopt, 1)                       \
    X(double, first_step, 1)

class obj_controller_city_mice3 : public story_scene {
    VEL_OBJECT(obj_controller_city_mice3, story_scene)
public:
    VEL_FIELDS(obj_controller_city_mice3, OBJ_CONTROLLER_CITY_MICE3_FIELDS)
    void create() override;
    void step() override;
    void draw() override;
    void alarm_event(int) override {}

private:
    bool wait(double frames) { return ++timer >= frames; }
    void normal_route();
    void closing_scene();
    void weird_route();
    void solve_now();
    bool player_at_trigger();
    void walk_in();
    void hand_over(double next);
    void queue_opening();
    void queue_weird();
    void say(const char* who, const char* text, const char* key);
    void freeze_towers(double on);
    void shake_current();
};

#define OBJ_MOUSETOWERTRIGGER_FIELDS(X)       \
    X(bool, rotate, false)                    \
    X(double, blocked, 1)                     \
    X(double, controlled, eng::noone)         \
    X(bool, left, false)                      \
    X(bool, right, false)                     \
    X(bool, down, false)                      \
    X(double, timer, 0)                       \
    X(double, instructionLerp, 0)             \
    X(bool, inUse, false)

class obj_mouseTowerTrigger : public obj_interactablesolid {
    VEL_OBJECT(obj_mouseTowerTrigger, obj_interactablesolid)
public:
    obj_mouseTowerTrigger();
    VEL_FIELDS(obj_mouseTowerTrigger, OBJ_MOUSETOWERTRIGGER_FIELDS)
    void create() override;
    void step() override;
    void user_event(int n) override;
    void draw() override;
};

class obj_dw_city_mice3Fence : public eng::Instance {
    VEL_OBJECT(obj_dw_city_mice3Fence, eng::Instance)
public:
    obj_dw_city_mice3Fence();
    void create() override;
    void step() override;
};
