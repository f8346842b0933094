// The game-over screen after every hero has fallen: a picture, a companion's call to get up,
// then CONTINUE (back to the last checkpoint) or GIVE UP (a closing line, then the end).
#pragma once
#include <array>

#include "engine/core/instance.h"

#define DEVICE_FAILURE_FIELDS(X)                      \
    X(double, EVENT, 0)                               \
    X(double, text_timer, 30)                         \
    X(double, FADEFACTOR, 0)                          \
    X(double, FADEUP, 0)                              \
    X(double, WHITEFADE, 0)                           \
    X(double, DARK_WAIT, 0)                           \
    X(bool, restart, false)                           \
    X(double, restart_timer, 0)                       \
    X((std::array<double, 16>), gamepad_controls, {}) \
    X(double, W, eng::noone)                          \
    X(double, choice, eng::noone)                     \
    X(double, speaker, -1)

class DEVICE_FAILURE : public eng::Instance {
    VEL_OBJECT(DEVICE_FAILURE, eng::Instance)
public:
    VEL_FIELDS(DEVICE_FAILURE, DEVICE_FAILURE_FIELDS)

    void create() override;
    void step() override;
    void alarm_event(int n) override;
    void draw() override;

private:
    void encourage();
    void end_wait();
};

#define OBJ_GAMEOVERBG_FIELDS(X)

// The picture behind the game-over screen; it fades in over 50 frames.
class obj_gameoverbg : public eng::Instance {
    VEL_OBJECT(obj_gameoverbg, eng::Instance)
public:
    void create() override;
    void step() override;
};
