/*
 * Draws the mansion's butlers and frightened Tuxlets in a palette colour, and fills two bedrooms
 * from tables of props. Both coloured types pick a palette row in create and draw through
 * draw_in_palette. The room object does its work once, in its own create: it walks the table for
 * the current room and calls place, which creates the prop and then overrides its sprite and
 * depth.
 */
#include "game/content/npc/mansion_objects.h"

#include "engine/core/world.h"
#include "engine/render/draw.h"
#include "game/content/npc/obj_npc_sign.h"
#include "game/content/npc/talk_kit.h"
#include "game/state/globals.h"
#include "game/util/helpers.h"

VEL_REGISTER(obj_npc_butler) {}
VEL_REGISTER(obj_npc_tuxlet_scared) {}
VEL_REGISTER(obj_npc_mansion_room) {}

// The numbers repeat the colour fields of TUXLET_PALETTE_FIELDS, so a new row has to be entered in
// both.
double tuxlet_palette_row(const std::string& colour) {
    if (colour == "blue") return 1;
    if (colour == "green") return 2;
    if (colour == "yellow") return 3;
    if (colour == "orange") return 4;
    return 5;
}

namespace {
template <class T>
void draw_in_palette(T& self, double yscale) {
    eng::pal_swap_set(int(self.sprite_palette), 0, self.current_pal);
    eng::draw_sprite_ext(self.sprite_index, self.image_index, self.x, self.y, self.image_xscale,
                         yscale, 0, eng::c_white, 1);
    // Without the reset, whatever is drawn next would take the swapped colours too.
    eng::pal_swap_reset();
}
}  // namespace

obj_npc_butler::obj_npc_butler() { sprite_index = npc::spr("spr_npc_tuxlet_down"); }

void obj_npc_butler::create() {
    obj_npc_room::create();
    // The base class's creation may have destroyed the instance, so nothing more is set on it.
    if (!is_alive()) return;
    image_yscale = 2;
    current_pal = red;
    if (!vevuzu_color.empty()) current_pal = tuxlet_palette_row(vevuzu_color);
    sprite_palette = npc::spr("spr_tuxlet_palette");
}

void obj_npc_butler::step() {
    obj_npc_room::step();
    scr_depth(*this);
}

// Passes 2 outright, so changing image_yscale doesn't change the butler's drawn height, unlike the
// scared Tuxlet's.
void obj_npc_butler::draw() { draw_in_palette(*this, 2); }

obj_npc_tuxlet_scared::obj_npc_tuxlet_scared() {
    sprite_index = npc::spr("spr_npc_tuxlet_scared");
}

void obj_npc_tuxlet_scared::create() {
    obj_npc_room_animated::create();
    if (!is_alive()) return;
    image_xscale = 2;
    image_yscale = 2;
    current_pal = blue;
    sprite_palette = npc::spr("spr_tuxlet_palette");
}

void obj_npc_tuxlet_scared::draw() { draw_in_palette(*this, image_yscale); }

namespace {
struct Prop {
    const char* kind;  // "npc", "anim" or "sign"
    const char* sprite;
    double x, y;
    double from_plot = 0;
};

const Prop kVrellRoom[] = {
    {"npc", "spr_dw_mansion_room_vrell_bathbomb", 120, 152},
    {"npc", "spr_dw_mansion_room_vrell_monitor", 130, 24, 100},
    {"anim", "spr_dw_mansion_room_vrell_book_juggling", 124, 323},
    {"anim", "spr_dw_mansion_room_vrell_ylvane_piano", 448, 326},
    {"anim", "spr_dw_mansion_room_vrell_knife_jello", 124, 275},
    {"anim", "spr_dw_mansion_room_vrell_calendar", 199, 345},
    {"anim", "spr_dw_mansion_room_vrell_casette_floating", 470, 266},
    {"sign", "spr_dw_mansion_room_vrell_talk_tube", 437, 150, 100},
};
const Prop kZunkaRoom[] = {
    {"npc", "spr_dw_mansion_room_zunka_easter_egg", 142, 282},
    {"npc", "spr_dw_mansion_room_zunka_computer", 130, 26},
    {"npc", "spr_dw_mansion_room_zunka_talk_tube", 124, 168},
    {"anim", "spr_dw_mansion_room_zunka_book_vacuum", 138, 335},
    {"anim", "spr_dw_mansion_room_zunka_glitch", 447, 200},
    {"anim", "spr_dw_mansion_room_zunka_video_game", 368, 330},
    {"anim", "spr_dw_mansion_room_zunka_video_game_broken", 450, 302},
};

eng::Instance* place(const Prop& p) {
    eng::Instance* i = nullptr;
    // The first letter of kind decides the type; any other letter leaves i null and the prop is
    // skipped.
    if (p.kind[0] == 'n') i = eng::instance_create<obj_npc_room>(p.x, p.y);
    if (p.kind[0] == 'a') i = eng::instance_create<obj_npc_room_animated>(p.x, p.y);
    if (p.kind[0] == 's') i = eng::instance_create<obj_npc_sign>(p.x, p.y);
    if (!i || !i->is_alive()) return nullptr;
    i->sprite_index = npc::spr(p.sprite);
    scr_depth(*i);
    return i;
}
}  // namespace

void obj_npc_mansion_room::create() {
    if (npc::in_room("room_dw_mansion_vrellroom")) {
        for (const Prop& p : kVrellRoom) {
            // At plot 99 the monitor and the talk tube, both with from_plot 100, are skipped; at
            // 100 they appear.
            if (global.plot < p.from_plot) continue;
            eng::Instance* i = place(p);
            if (!i) continue;
            // Has to follow place, whose scr_depth call would overwrite a depth set earlier.
            if (npc::looks(*i, "spr_dw_mansion_room_vrell_casette_floating")) i->depth = 500000;
            if (npc::looks(*i, "spr_dw_mansion_room_vrell_talk_tube")) i->image_speed = 0;
        }
        // The second piano's joke only works in English.
        if (global.lang == "en")
            place({"anim", "spr_dw_mansion_room_vrell_ylvane_piano", 378, 326});
    }
    // from_plot isn't looked at here; no Zunka prop sets it.
    if (npc::in_room("room_dw_mansion_zunkaroom"))
        for (const Prop& p : kZunkaRoom) place(p);
}
