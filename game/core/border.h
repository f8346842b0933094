// The console screen border: picks art by room and story, fades it, and draws the game
// picture scaled and centred inside the window.
#pragma once
#include "engine/core/instance.h"

void scr_enable_screen_border(double on);
void scr_draw_background_ps4(double art, double x, double y);

class obj_border_controller : public eng::Instance {
    VEL_OBJECT(obj_border_controller, eng::Instance)
public:
    bool loaded = false;
    bool border_fade_out = false;
    bool border_fade_in = false;
    double border_alpha = 0;
    double border_fade_value = 0.025;
    double _border_image = -1;

    void create() override;
    void begin_step() override;
    void step() override;
    void pre_draw() override;
    void post_draw() override;
    void draw() override {}

    void update_scale();
};
