/*
 * Slides two blocks of cars by moving a pair of positions, and uses flags to decide which blocks
 * are drawn. When dismiss is set, step pushes both blocks along until the vertical one has left
 * the view, hides them, and sets the con of obj_ch2_city_car_b to 0. When release_hor_jam is set,
 * a smaller horizontal block comes back, drives a short way and stops, and the examine zone moves
 * on with it. draw and horizontal_cars work from the same flags and the same x threshold of 3500.
 */
#include "game/story/city/car_traffic_jam.h"

#include <cmath>

#include "engine/core/world.h"
#include "engine/render/draw_sprite.h"
#include "game/core/interact_states.h"
#include "game/core/view.h"
#include "game/overworld/room_kit.h"
#include "game/state/globals.h"
#include "game/story/city/car_ride_b.h"
#include "game/util/helpers.h"
#include "game/util/names.h"

VEL_REGISTER(obj_ch2_room_city_traffic_jam) {}

// Destroys the old zone before asking for the next, so a move never leaves two of them in the
// room.
void obj_ch2_room_city_traffic_jam::place_zone(double zx, double zy, double xs) {
    if (eng::Instance* z = inst(zone)) z->instance_destroy();
    if (eng::Instance* r = readable(zx, zy, xs)) {
        zone = r->id;
    }
}

void obj_ch2_room_city_traffic_jam::create() {
    scr_depth(*this);
    vertical_jam_x = x;
    vertical_jam_y = y;
    if (global.plot >= 90) {
        vertical_dismiss = true;
        place_zone(4140, 255, 8);
    } else {
        place_zone(3160, 300, 10);
    }
}

void obj_ch2_room_city_traffic_jam::step() {
    if (dismiss) {
        global.interact = interact::scene;
        vertical_jam_y += 12;
        hor_jam_x += 12;
        // The top row is drawn 20 above vertical_jam_y, so the margin of 24 puts even that row's
        // position below the view before the block vanishes.
        if (vertical_jam_y > cameray() + cameraheight() + 24) {
            dismiss = false;
            vertical_dismiss = true;
            horizontal_dismiss = true;
            eng::with<obj_ch2_city_car_b>([](obj_ch2_city_car_b& b) { b.con = 0; });
            // Outside the second ride's story window nothing takes over: give control back.
            if (global.plot < 85 || global.plot > 89 || !eng::find<obj_ch2_city_car_b>())
                global.interact = interact::free;
        }
    }
    if (release_hor_jam) {
        // This setup must run once; repeated, it would put hor_jam_x back to 3500 on every step
        // and the end test would never be met.
        if (!release_started) {
            release_started = true;
            depth = 9001250;
            horizontal_dismiss = false;
            hor_jam_x = 3500;
        }
        hor_jam_x += 12;
        // At 12 a step from 3500 the thirtieth step reaches 3860, the first value past the limit.
        // The cars stay drawn there.
        if (hor_jam_x >= 3850) {
            place_zone(4140, 255, 8);
            release_hor_jam = false;
        }
    }
}

int obj_ch2_room_city_traffic_jam::horizontal_cars() const {
    if (horizontal_dismiss) return 0;
    // Must agree with the grids in draw: 5 by 2 once released, 8 by 3 before.
    return hor_jam_x > 3500 ? 10 : 24;
}

void obj_ch2_room_city_traffic_jam::draw() {
    ++animsiner;
    // Each picture lasts six draws, so a count of 13 gives frame 2.
    const double frame = std::floor(animsiner / 6);
    if (!vertical_dismiss) {
        const int s = spr("spr_traffic_car_idling");
        for (int col = 0; col < 10; ++col)
            for (int row = 0; row < 10; ++row)
                eng::draw_sprite_ext(s, frame, vertical_jam_x + 80 * col, vertical_jam_y - 20 + 50 * row, 2, 2, 0,
                                     eng::c_white, 1);
    }
    if (!horizontal_dismiss) {
        const int s = spr("spr_traffic_car_side_wheels");
        const bool released = hor_jam_x > 3500;
        const int rows = released ? 2 : 3, cols = released ? 5 : 8;
        const double gap = released ? 60 : 50;
        for (int col = 0; col < cols; ++col)
            for (int row = 0; row < rows; ++row)
                eng::draw_sprite_ext(s, frame, hor_jam_x + 90 * col, hor_jam_y - 25 + gap * row, 2, 2, 0,
                                     eng::c_white, 1);
    }
}
