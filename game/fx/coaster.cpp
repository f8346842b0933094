/*
 * Draws a car in layers around a rider, whose animation frame is kept by a hidden marker object.
 * The constructor gives the sprites of type 0, and the first step() calls setup() to swap in the
 * set for the actual type and to make the marker. After that, step() either advances the sway or,
 * once stop_siner is 1, walks the car to its battle position. draw() adds the sway and the offsets
 * to the position and picks the normal or the hurt sprites.
 */
#include "game/fx/coaster.h"

#include <cmath>

#include "engine/base/mathx.h"
#include "engine/render/draw_sprite.h"
#include "game/fx/fx_util.h"
#include "game/overworld/markers.h"

VEL_REGISTER(obj_coaster) {}

obj_coaster::obj_coaster() {
    character_sprite = fx::spr("spr_vrellr_dark");
    default_sprite_front = fx::spr("spr_coaster_vrell_front");
    default_sprite_back = fx::spr("spr_coaster_vrell_back");
    hurt_sprite_front = fx::spr("spr_coaster_vrell_hurt_front");
    hurt_sprite_back = fx::spr("spr_coaster_vrell_hurt_back");
    hurt_character_sprite = fx::spr("spr_coaster_vrell_hurt_rider");
}

void obj_coaster::create() {
    image_speed = 1;
    jubb_car = fx::in_room("room_dw_mansion_b_east");
}

// Picks sprites and offsets from the table row for type, then makes the marker that holds the
// rider's frame. The car and hurt sprites are overwritten here, so a scene that wants its own must
// set them after the first step.
void obj_coaster::setup() {
    struct Set {
        const char* rider;
        const char* front;
        const char* back;
        const char* hurt_front;
        const char* hurt_back;
        const char* hurt_rider;
        double ox, oy;
        bool shared;
    };
    static const Set sets[5] = {
        {"spr_vrellr_dark", "spr_coaster_vrell_front", "spr_coaster_vrell_back",
         "spr_coaster_vrell_hurt_front", "spr_coaster_vrell_hurt_back",
         "spr_coaster_vrell_hurt_rider", -25, 40, true},
        {"spr_zunka_walk_right_dw", "spr_coaster_zunka_front", "spr_coaster_zunka_back",
         "spr_coaster_zunka_hurt_front", "spr_coaster_zunka_hurt_back",
         "spr_coaster_zunka_hurt_rider", -20, 55, true},
        {"spr_akwen_walk_right", "spr_coaster_akwen_front", "spr_coaster_akwen_back",
         "spr_coaster_akwen_hurt_front", "spr_coaster_akwen_hurt_back",
         "spr_coaster_akwen_hurt_rider", -30, 45, true},
        {"spr_ulwick_walk_left_dw", "spr_coaster_ulwick_front", "spr_coaster_ulwick_back",
         "spr_coaster_ulwick_hurt_front", "spr_coaster_ulwick_hurt_back",
         "spr_coaster_ulwick_hurt_rider", -65, 30, false},
        {"spr_ivrana_walk_left_dw", "spr_coaster_ivrana_front", nullptr, nullptr, nullptr, nullptr,
         -65, 45, false},
    };
    // Set before the range check, so a type outside 0 to 4 is tried once and not at each step.
    // Such a car keeps the constructor's sprites and gets no marker.
    init = true;
    const int t = int(type);
    if (t < 0 || t > 4) return;  // only the five riders have cars
    const Set& s = sets[t];
    // The constructor's rider sprite counts as "not chosen". With type 1 and that sprite still in
    // place the rider becomes spr_zunka_walk_right_dw; any other sprite set beforehand is kept.
    const bool keep_rider = character_sprite != fx::spr("spr_vrellr_dark");
    if (!keep_rider) character_sprite = fx::spr(s.rider);
    // The shared car body needs both a row that allows it, types 0 to 2, and the room found by
    // create(). The riders keep their own sprites either way.
    const bool shared = s.shared && jubb_car;
    default_sprite_front = fx::spr(shared ? "spr_coaster_shared_front" : s.front);
    // Type 4 has no back half; -1 is the value draw() tests for before it draws one.
    default_sprite_back = s.back ? fx::spr(shared ? "spr_coaster_shared_back" : s.back) : -1;
    if (s.hurt_front) {
        hurt_sprite_front = fx::spr(shared ? "spr_coaster_shared_front" : s.hurt_front);
        hurt_sprite_back = fx::spr(shared ? "spr_coaster_shared_back" : s.hurt_back);
        hurt_character_sprite = fx::spr(s.hurt_rider);
    }
    coaster_offset_x = s.ox;
    coaster_offset_y = s.oy;
    auto* m = eng::instance_create<obj_marker>(0, 0);
    m->sprite_index = int(character_sprite);
    m->image_speed = 0;
    m->image_xscale = m->image_yscale = 2;
    // The marker stays invisible because draw() paints the rider itself, between the two halves of
    // the car.
    m->visible = false;
    // The id is stored and not the pointer, so step() and draw() look the marker up afresh and can
    // cope when it is gone.
    actor = m->id;
}

void obj_coaster::step() {
    if (!init) setup();
    eng::Instance* m = eng::world().find_active_id(int(actor));
    // A scene can change character_sprite at any time; the marker follows here and restarts at
    // frame 0, so a frame number from the old sprite isn't carried over.
    if (m && m->sprite_index != int(character_sprite)) {
        m->sprite_index = int(character_sprite);
        m->image_index = 0;
    }
    if (con == 0) {
        if (m) m->image_speed = animate ? 0.25 : 0;
    } else {
        image_speed = 0;
        if (m) {
            const int t = int(type);
            // With con set, the rider's pose plays forward once and holds: type 0 reaches frame 6
            // after 24 steps from frame 0, types 1 and 2 reach 5 and 10 after 20.
            if (t == 0 && m->image_index < 6) m->image_index += 0.25;
            if (t == 1 && m->image_index < 5) m->image_index += 0.25;
            if (t == 2 && m->image_index < 10) m->image_index += 0.5;
        }
    }
    if (stop_siner == 1) {
        sinerx = 0;
        const double cx = fx::view_x();
        // The stopping places are relative to the view: types 0, 1 and 2 line up at 126, 102 and
        // 82 from its left edge, and type 3 waits on the other side at 515.
        battlecoasterx = type == 3 ? cx + 515 : type == 0 ? cx + 126 : cx + 122 - 20 * type;
        // Four moves of one pixel each give at most 4 pixels a step. The target is checked again
        // before each move, so the car ends less than a pixel from it and can't shoot past.
        for (int k = 0; k < 4; ++k) {
            if (x < battlecoasterx)
                x += 1;
            else if (x > battlecoasterx)
                x -= 1;
        }
        return;
    }
    sinerx = sinery = 0;
    // The sway is off while siner_add0 is 0. Otherwise the wave's value is a distance along
    // siner_direction0: amplitude 10 and direction 0 at the wave's peak give dx 10 and dy 0.
    if (siner_add0 != 0) {
        siner0 += siner_add0;
        const double s =
            (siner_type0 == "sin" ? std::sin(siner0) : std::cos(siner0)) * siner_amplitude0;
        const double dx = eng::lengthdir_x(s, siner_direction0),
                     dy = eng::lengthdir_y(s, siner_direction0);
        // In visual mode the sway is an offset for drawing and x and y stay as they were.
        // Otherwise it is added to the real position at each step, so the shifts add up and
        // amplitude acts as a speed.
        if (siner_visual0 == 1) {
            sinerx = dx;
            sinery = dy;
        } else {
            x += dx;
            y += dy;
        }
    }
}

// Paints back half, rider, front half in that order, so the rider sits inside the car. Without a
// marker the normal branch leaves the rider out.
void obj_coaster::draw() {
    eng::Instance* m = eng::world().find_active_id(int(actor));
    const double rider_frame = m ? m->image_index : 0;
    const double bx = x + sinerx + coaster_offset_x, by = y + sinery + coaster_offset_y;
    const double rx = x + sinerx + character_offset_x, ry = y + sinery + character_offset_y;
    if (!hurt) {
        if (default_sprite_back >= 0)
            eng::draw_sprite_ext(int(default_sprite_back), image_index, bx, by, 2, 2, 0,
                                 eng::c_white, image_alpha);
        if (m)
            eng::draw_sprite_ext(m->sprite_index, rider_frame, rx, ry, 2, 2, 0, eng::c_white,
                                 image_alpha);
        eng::draw_sprite_ext(int(default_sprite_front), image_index, bx, by, 2, 2, 0, eng::c_white,
                             image_alpha);
        return;
    }
    // A hurt car leaves out the sway offset while the rider's rx and ry keep it, so the rider can
    // move against the car.
    const double hx = x + coaster_offset_x, hy = y + coaster_offset_y;
    if (hurt_sprite_back >= 0)
        eng::draw_sprite_ext(int(hurt_sprite_back), image_index, hx, hy, 2, 2, 0, eng::c_white,
                             image_alpha);
    eng::draw_sprite_ext(int(hurt_character_sprite), rider_frame, rx, ry, 2, 2, 0, eng::c_white,
                         image_alpha);
    eng::draw_sprite_ext(int(hurt_sprite_front), image_index, hx, hy, 2, 2, 0, eng::c_white,
                         image_alpha);
}
