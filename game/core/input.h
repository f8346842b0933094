// The ten logical buttons: bindings, polling and the queries every Part reads.
#pragma once
#include <string>

#include "engine/core/instance.h"

void scr_controls_default();
// Reads slot `slot`'s key-binding file "keyconfig_" + slot + ".ini" over the current bindings
// (a -1 entry keeps the current one). Each device is taken whole or not at all: a code that is
// no key or button, two functions on one key, a function left without its key (movement and
// confirm), or a keyboard binding on Escape (held, it quits) keeps that device as it was.
// `with_shoulder`: also apply SHOULDERLB_REASSIGN. False when there is no file.
bool scr_load_keyconfig(double slot, bool with_shoulder = true);
// Run by the frame service's begin step.
void scr_input_poll(double& gamepad_check_timer);

bool button1_p();
bool button1_h();
bool button1_r();
bool button2_p();
bool button2_h();
bool button3_p();
bool button3_h();
bool down_p();
bool down_h();
bool right_p();
bool right_h();
bool up_p();
bool up_h();
bool left_p();
bool left_h();

double scr_gamepad_axis_check(double pad, double direction);
bool scr_gamepad_check_any();
bool scr_gamepad_check_pressed_any();

#define OBJ_GAMECONTROLLER_FIELDS(X)           \
    X(double, gamepad_id, 0)                   \
    X(double, gamepad_active, 0)               \
    X(std::string, gamepad_type, "")           \
    X(double, gamepad_shoulderlb_reassign, 0)  \
    X(double, is_connecting_controller, 3)     \
    X(bool, _load_enabled, false)

// The gamepad service.
class obj_gamecontroller : public eng::Instance {
    VEL_OBJECT(obj_gamecontroller, eng::Instance)
public:
    VEL_FIELDS(obj_gamecontroller, OBJ_GAMECONTROLLER_FIELDS)

    void enable_loading() { _load_enabled = true; }
    void create() override;
    void alarm_event(int n) override;
    void async_event(eng::AsyncKind kind, const eng::ValueMap& data) override;
    void draw() override {}

    void pad_discovered(int pad);
    void pad_lost(int pad);
};

constexpr const char* dualsense_guid = "4c05e60c000000000000504944564944";

// The Switch audio guard: audio stops for the frame in which the system interrupts a screen
// whose pictures follow its music, and resumes once that frame is drawn.
void switch_asyncPause(const eng::ValueMap& event);
void switch_asyncResume();

#define OBJ_SWITCHASYNCHELPER_FIELDS(X)  \
    X(bool, docheck, true)

class obj_switchAsyncHelper : public eng::Instance {
    VEL_OBJECT(obj_switchAsyncHelper, eng::Instance)
public:
    VEL_FIELDS(obj_switchAsyncHelper, OBJ_SWITCHASYNCHELPER_FIELDS)
    void create() override;
    void async_event(eng::AsyncKind kind, const eng::ValueMap& data) override;
    void post_draw() override;
    void draw() override {}
};
