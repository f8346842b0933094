// A small object for the engine's demo room: it wanders, bounces off the room edges and
// draws a ring, so a run without the game still shows motion, drawing and randomness.
#include "engine/base/random.h"
#include "engine/core/world.h"
#include "engine/render/draw_basic.h"

namespace eng {

#define ENG_DEMO_BOUNCER_FIELDS(X)  \
    X(double, bounces, 0)

class eng_demo_bouncer : public Instance {
    VEL_OBJECT(eng_demo_bouncer, Instance)
public:
    VEL_FIELDS(eng_demo_bouncer, ENG_DEMO_BOUNCER_FIELDS)
    void create() override { motion_set(random(360), 2 + random(2)); }
    void step() override {
        if (x < 40 || x > world().room_width() - 40) set_hspeed(-hspeed()), bounces += 1;
        if (y < 40 || y > world().room_height() - 40) set_vspeed(-vspeed()), bounces += 1;
    }
    void draw() override {
        draw_set_colour(make_color_rgb(255, 200, 80));
        draw_circle(x, y, 12 * image_xscale, false);
        draw_set_colour(c_white);
        draw_circle(x, y, 12 * image_xscale, true);
    }
};
VEL_REGISTER(eng_demo_bouncer) {}

}  // namespace eng
