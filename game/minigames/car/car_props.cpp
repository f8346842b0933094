/*
 * Collisions with obj_queencar drive most of this code: a touched object writes to the car or to
 * objects found by name, then removes itself. Crash cars live longer, since a hit only marks and
 * hides them and their own step removes them later. Their controller creates them beyond the right
 * edge of the camera, paced by an alarm that it sets again after each one.
 */
#include "game/minigames/car/car_props.h"

#include <cmath>

#include "engine/base/random.h"
#include "engine/core/world.h"
#include "engine/render/draw_sprite.h"
#include "game/core/find.h"
#include "game/core/view.h"
#include "game/minigames/car/queencar.h"
#include "game/overworld/ow_bridge.h"
#include "game/screen/afterimages.h"
#include "game/story/city/car_kit.h"
#include "game/util/helpers.h"
#include "game/util/names.h"

VEL_REGISTER(obj_queencar_talktrigger) {
    f.collision<obj_queencar>(&obj_queencar_talktrigger::on_vehicle);
}

void obj_queencar_talktrigger::on_vehicle(obj_queencar& car) {
    // Zero moves the car on to its next ordinary line. Another value is passed on as a special
    // talk and leaves talkcon as it was.
    if (specialtalkcon == 0) {
        car.dotalk = 1;
        car.talkcon = car.talkcon + 1;
    } else {
        car.specialtalkcon = specialtalkcon;
        car.dospecialtalk = 1;
    }
    instance_destroy();
}

VEL_REGISTER(obj_queencar_pickup) { f.collision<obj_queencar>(&obj_queencar_pickup::on_vehicle); }

void obj_queencar_pickup::on_vehicle(obj_queencar&) {
    add_to_named("obj_ch2_city_car_a", "car_convo", 1);
    // The flag and the sounds need this scene object; the counter above and the removal happen
    // without it too.
    if (eng::Instance* scene = find_named("obj_ch2_scene21")) {
        scene->set_var("got_banana", eng::Value(1.0));
        ow::sound("snd_banana_get");
        ow::sound("snd_banana_chime");
    }
    instance_destroy();
}

VEL_REGISTER(obj_car_crash) { f.collision<obj_queencar>(&obj_car_crash::on_vehicle); }

obj_car_crash::obj_car_crash() {
    image_xscale = 2;
    image_yscale = 2;
    image_speed = 0.25;
}

void obj_car_crash::create() {
    sprite_index = spr("spr_traffic_car_side_wheels_small");
    // A whole number from -4.5 .. -4: always 4 px a frame leftward.
    set_hspeed(std::ceil(eng::random_range(-4.5, -4)));
    scr_depth(*this);
}

void obj_car_crash::step() {
    // Gone once 200 pixels past the left edge: with the camera at 1000, at x 800 or less.
    if (x <= camerax() - 200) cleanup_ = true;
    if (crash) {
        cleanup_timer = cleanup_timer - 1;
        if (cleanup_timer <= 0) {
            crash = false;
            cleanup_ = true;
        }
    }
    if (cleanup_) {
        cleanup_ = false;
        // The explosion may already have ended, or never existed if the car was not hit, so its id
        // is looked up first.
        if (eng::Instance* e = inst(explosion)) e->instance_destroy();
        instance_destroy();
    }
}

void obj_car_crash::on_vehicle(obj_queencar&) {
    // The vehicle can overlap the car for several steps, and this makes the crash count once.
    if (crash) return;
    add_to_named("obj_ch2_city_car_a", "car_crash_count", 1);
    set_hspeed(0);
    crash = true;
    ow::sound("snd_car_crash");
    // Hidden rather than destroyed, so step can run the 30-step countdown and then clear away the
    // explosion.
    visible = false;
    auto* e = eng::instance_create<obj_animation>(x + 40, y);
    e->sprite_index = spr("spr_realisticexplosion");
    e->image_xscale = 2;
    e->image_yscale = 2;
    scr_depth(*e);
    explosion = e->id;
}

VEL_REGISTER(obj_car_crash_controller) {}

void obj_car_crash_controller::step() {
    // The field starts as true, so the first car comes in the first step; after that the alarm
    // sets it again every release_rate steps.
    if (!release_car) return;
    release_car = false;
    const double lane = eng::irandom(1) == 0 ? 240 : 320;
    eng::instance_create<obj_car_crash>(camerax() + camerawidth() + 100, lane);
    alarm[0] = int(release_rate);
}

void obj_car_crash_controller::alarm_event(int n) {
    if (n == 0) release_car = true;
}

VEL_REGISTER(obj_car_queen_beam) {}

void obj_car_queen_beam::draw() {
    eng::draw_sprite_ext(spr("spr_bg_city_queen_beam"), 0, x - 60, y - 25, 2, 2, 0, 0xFFFFFF, 0.75);
}
