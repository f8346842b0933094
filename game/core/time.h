// The frame service: play time, console pause, Escape to quit, F4 fullscreen, input polling.
#pragma once
#include "engine/core/instance.h"

class obj_time : public eng::Instance {
    VEL_OBJECT(obj_time, eng::Instance)
public:
    double quit_timer = 0;
    double gamepad_check_timer = 0;
    double axis_value = 0.4;
    double fullscreen_toggle = 0;
    double isfullscreen = 0;
    double window_size_multiplier = 1;
    bool paused = false;
    bool pausing = false;
    double screenshot = -1;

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
