// The naming screen: over the file-select screen it asks for the player's own name on the
// letter grid, shows it back for confirmation, and begins the story in the first room.
#pragma once
#include "engine/core/instance.h"

#define DEVICE_NAMER_FIELDS(X)    \
    X(double, EVENT, 0)           \
    X(double, TIMER, 0)           \
    X(double, CHOICE, eng::noone) \
    X(double, W, eng::noone)      \
    X(double, DRAWNAME, 0)        \
    X(double, FIXY, 0)            \
    X(double, JA_XOFF, 0)         \
    X(double, JA_YOFF, 0)         \
    X(double, REMMENU, 0)

class DEVICE_NAMER : public eng::Instance {
    VEL_OBJECT(DEVICE_NAMER, eng::Instance)
public:
    VEL_FIELDS(DEVICE_NAMER, DEVICE_NAMER_FIELDS)

    void create() override;
    void end_step() override;
    void draw() override;
    void room_end() override;

    // One pass of the state machine; `paint` false runs it without drawing.
    void frame(bool paint);

private:
    void prompt(const char* text, const char* key, double x, double y);
    void back_to_grid();
    void back_to_menu();
    uint64_t last_frame_ = ~uint64_t(0);
};

// Whether a typed name is the one that restarts the game.
bool scr_namer_is_restart_name(const std::string& name);
