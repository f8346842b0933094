// The frame service: play time, console pause, Escape to quit, F4 fullscreen, input polling.
#pragma once
#include <string>

#include "engine/core/instance.h"

#define OBJ_TIME_FIELDS(X)                \
    X(double, quit_timer, 0)              \
    X(double, gamepad_check_timer, 0)     \
    X(double, axis_value, 0.4)            \
    X(double, fullscreen_toggle, 0)       \
    X(double, isfullscreen, 0)            \
    X(double, window_size_multiplier, 1)  \
    X(bool, paused, false)                \
    X(bool, pausing, false)               \
    X(double, screenshot, -1)

class obj_time : public eng::Instance {
    VEL_OBJECT(obj_time, eng::Instance)
public:
    VEL_FIELDS(obj_time, OBJ_TIME_FIELDS)

    void create() override;
    void begin_step() override;
    void alarm_event(int n) override;
    void post_draw() override;
    void draw() override {}
    void draw_gui() override;
    void draw_gui_end() override;
    void async_event(eng::AsyncKind kind, const eng::ValueMap& data) override;

private:
    void write_fullscreen(double v);
    void size_window();
};

// The largest k in 2..11 for which the display is strictly larger than 640k x 480k; else 1.
double scr_window_multiplier(int display_w, int display_h);

// The frame service's two calls into the text layer above it: the key names of the language,
// and a sprite in the language's variant. The text layer fills them from its static
// initialisers, before main runs.
struct FrameTextCalls {
    void (*input_names)() = nullptr;
    int (*language_sprite)(const std::string& name) = nullptr;
};
FrameTextCalls& frame_text_calls();
