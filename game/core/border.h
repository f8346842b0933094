// The console screen border: picks art by room and story, fades it, and draws the game
// picture scaled and centred inside the window.
#pragma once
#include "engine/core/instance.h"

void scr_enable_screen_border(double on);

// Where the game picture goes in a window of ww x wh: a whole-number scale (4/3 on a
// handheld Switch, whose window is 720 high, with smoothing), centred.
struct border_layout {
    double scale = 1, x0 = 0, y0 = 0;
    bool smooth = false;
};
border_layout scr_border_layout(double ww, double wh, double sw, double sh, bool switch_os);
void scr_draw_background_ps4(double art, double x, double y);

#define OBJ_BORDER_CONTROLLER_FIELDS(X)  \
    X(bool, loaded, false)               \
    X(bool, border_fade_out, false)      \
    X(bool, border_fade_in, false)       \
    X(double, border_alpha, 0)           \
    X(double, border_fade_value, 0.025)  \
    X(double, _border_image, -1)

class obj_border_controller : public eng::Instance {
    VEL_OBJECT(obj_border_controller, eng::Instance)
public:
    VEL_FIELDS(obj_border_controller, OBJ_BORDER_CONTROLLER_FIELDS)

    void create() override;
    void begin_step() override;
    void step() override;
    void pre_draw() override;
    void post_draw() override;
    void draw() override {}

    void update_scale();
    border_layout layout() const;
};
