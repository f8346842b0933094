/*
 * Moves a vehicle and its riders through a ride, and draws or reacts to the scenery along it. A
 * scene starts the vehicle with `con` = 1; board() seats the party and ends by setting `active` to
 * 1 and `con` to 2, after which step() runs ride() and then talk_service(). Scenes ask for a line
 * by setting `talkcon` and `dotalk`, and the request is cleared when it is taken up. The houses
 * respond to the vehicle by collision, while the mansion backdrop depends on the camera alone.
 */
#include "game/minigames/car/queencar.h"

#include "engine/base/color.h"
#include "engine/core/collision.h"
#include "engine/core/world.h"
#include "engine/render/draw.h"
#include "game/core/find.h"
#include "game/core/flags.h"
#include "game/core/input.h"
#include "game/core/interact_states.h"
#include "game/core/view.h"
#include "game/fx/screens.h"
#include "game/hazards/solids.h"
#include "game/overworld/caterpillar.h"
#include "game/overworld/markers.h"
#include "game/overworld/obj_mainchara.h"
#include "game/overworld/ow_bridge.h"
#include "game/screen/scene_calls.h"
#include "game/state/globals.h"
#include "game/story/city/car_kit.h"
#include "game/story/scene_frame.h"
#include "game/text/msg.h"
#include "game/text/obj_dialoguer.h"
#include "game/text/obj_writer.h"
#include "game/text/speaker.h"
#include "game/util/draw_sprites.h"
#include "game/util/helpers.h"
#include "game/util/names.h"

VEL_REGISTER(obj_queencar) {}

obj_queencar::obj_queencar() {
    image_xscale = 2;
    image_yscale = 2;
}

// Compares room indexes, so the tunnel room and every room listed after it count as boat rooms.
// The answer depends on room order; an unknown tunnel room or no current room gives false.
bool obj_queencar::boat_room() {
    const int tunnel = eng::world().rooms().find("room_dw_mansion_acid_tunnel");
    const auto* here = eng::world().room_data();
    return tunnel >= 0 && here && here->index >= tunnel;
}

void obj_queencar::create() {
    swan = boat_room() ? 1 : 0;
    if (swan == 1) {
        const bool stuck = global.plot == 140 && flag(handslever) == 0;
        sprite_index = spr(stuck ? "spr_swanboat_squish" : "spr_swanboat");
        image_speed = 0.1;
    } else {
        sprite_index = spr("spr_queen_car_right");
        image_speed = 0;
    }
    scr_depth(*this);
}

void obj_queencar::step() {
    if (con == 1 || con == 1.5 || con == 1.6) board();
    if (active == 1) ride();
    if (con == 2 && !pause_auto_talk) talk_service();
}

void obj_queencar::board() {
    obj_mainchara* p = eng::find<obj_mainchara>();
    if (con == 1) {
        global.interact = interact::scene;
        msgtimer = 0;
        swantimer = 0;
        // The car needs no walk to the seats: it hides the party and is already moving in this
        // same step, since step() calls ride() after board().
        if (swan == 0) {
            active = 1;
            con = 2;
            if (p) p->visible = false;
            eng::with<obj_caterpillarchara>([](obj_caterpillarchara& c) { c.visible = false; });
            return;
        }
        // Falls through to the 1.5 block below, so this step already counts as the first of the 15
        // that match the length of the glide.
        con = 1.5;
        if (p) {
            p->fun = 1;
            global.facing = 1;
            scr_move_to_point_over_time(*p, x + swanmaincharax, y + swanmaincharay, 15);
        }
        eng::with<obj_caterpillarchara>([this](obj_caterpillarchara& c) {
            c.follow = 0;
            c.fun = 1;
            c.sprite_index = c.rsprite;
            scr_move_to_point_over_time(c, x + 30, y + 8, 15);
        });
    }
    if (con == 1.5) {
        ++swantimer;
        if (swantimer < 15) return;
        // Here the boat waits at stage 1.6 until the spoken line's box has closed.
        if (in_room("room_dw_mansion_acid_tunnel_puzzle_entrance") && flag(handslever) == 1) {
            con = 1.6;
            scr_speaker("akwen");
            msgsetloc(0, "\\E2* Come on,^1 Vrell!^1 Full speed ahead!/%",
                      "obj_queencar_slash_Step_0_gml_32_0");
            open_box();
            return;
        }
        swantimer = 0;
        active = 1;
        con = 2;
        return;
    }
    if (con == 1.6 && !d_ex()) {
        ++swantimer;
        if (swantimer >= 15) {
            swantimer = 0;
            active = 1;
            con = 2;
        }
    }
}

void obj_queencar::ride() {
    wx = swan == 1 ? 2 : 4;
    wy = 0;
    if (up_h()) wy = -2;
    if (down_h()) wy = 2;  // down wins when both are held
    const auto& wall = obj_solidblock::static_type();
    const auto& foe = obj_solidenemy::static_type();
    auto free_at = [&](double px, double py) {
        return !eng::place_meeting(*this, px, py, wall) && !eng::place_meeting(*this, px, py, foe);
    };
    bool move_x = true, move_y = true;
    // When the combined move is blocked, each axis is tried alone, so steering into a wall below
    // still lets the vehicle slide forward: (x + 4, y + 2) is blocked but (x + 4, y) is free.
    if (!free_at(x + wx, y + wy)) {
        move_x = free_at(x + wx, y);
        move_y = free_at(x, y + wy);
    }
    if (move_x && !pause_x_move) x = x + wx;
    if (move_y && !pause_y_move) y = y + wy;
    // Riders are placed after the move, so they do not trail the vehicle by a step.
    seat_riders();
    scr_depth(*this);
}

void obj_queencar::seat_riders() {
    if (obj_mainchara* p = eng::find<obj_mainchara>()) {
        if (swan == 1) {
            p->x = x + swanmaincharax;
            p->y = y + swanmaincharay;
        } else {
            p->x = x + 85;
            p->y = y;
        }
    }
    // The follower's seat works out at (x + 30, y + 8), the same point board() glides it to, so
    // nothing jumps when the ride starts. These numbers are fixed and do not follow
    // `swanmaincharax` or `swanmaincharay`.
    if (swan == 1)
        eng::with<obj_caterpillarchara>([this](obj_caterpillarchara& c) {
            c.x = x + 80 - 50;
            c.y = y + 20 - 12;
        });
}

void obj_queencar::talk_service() {
    if (confirm_finished_line(msgtimer)) return;  // a request waits while any writer exists
    if (dotalk != 1) return;
    // Cleared before the vehicle check, so a request made in the car is dropped rather than kept
    // for later.
    dotalk = 0;
    if (swan != 1) return;  // the car has no lines of its own
    bool line = false;
    if (talkcon == 1) {
        scr_speaker("akwen");
        msgsetloc(0, "\\E3* How do we keep the Queen busy...?/%", "obj_queencar_slash_Step_0_gml_71_0");
        line = true;
    } else if (talkcon == 2) {
        scr_speaker("akwen");
        msgsetloc(0, "\\E1* Who would live in those little houses?/%", "obj_queencar_slash_Step_0_gml_75_0");
        line = true;
    }
    // A `talkcon` of 3 opens no box; it just sets the scene's `queen_heckle`.
    if (talkcon >= 1 && talkcon <= 3)
        if (eng::Instance* scene = find_named("obj_ch2_scene21")) scene->set_var("queen_heckle", eng::Value(1.0));
    if (line)
        if (auto* box = dynamic_cast<obj_dialoguer*>(open_box(0))) box->zurasu = 1;
}

// ---- The island houses ----

VEL_REGISTER(obj_npc_acid_house) { f.collision<obj_queencar>(&obj_npc_acid_house::on_vehicle); }

void obj_npc_acid_house::create() {
    // The picture is a separate marker at (house_x, house_y), while this object supplies the
    // collision and draws nothing itself.
    obj_marker* m = scr_marker(house_x, house_y, spr("spr_acid_house"));
    m->image_speed = 0;
    m->image_index = 0;
    scr_depth(*m);
    house_sprite = m->id;
}

void obj_npc_acid_house::on_vehicle(obj_queencar&) {
    // Contact can last many steps; the latch makes a house add one to the flag, even if its marker
    // is gone.
    if (bumped) return;
    bumped = true;
    ow::sound("snd_house_bump");
    eng::Instance* m = inst(house_sprite);
    if (m) m->image_index = 1;
    set_flag(acidhousehits, flag(acidhousehits) + 1);
    if (m) {
        const double cx = m->x + m->sprite_width() / 2, cy = m->y + m->sprite_height() / 2;
        for (int i = 0; i < 3; ++i) scr_fx_housesquare(*this, cx, cy, 16711680);
    }
}

// ---- The mansion seen from the city road ----

VEL_REGISTER(obj_queenmansion_bg) {}

void obj_queenmansion_bg::create() {
    image_xscale = 2;
    image_yscale = 2;
    depth = 1000000;
    image_speed = 0;
    sprite_index = spr("spr_queenmansion_bg_top");
    auto* r = eng::instance_create<obj_city_mansion_road>(x, y);
    r->depth = 100000;
    road = r->id;
}

void obj_queenmansion_bg::draw() {
    ++siner;
    const double vx = camerax(), vy = cameray();
    const double rw = eng::world().room_width();
    eng::draw_sprite_tiled_ext(spr("spr_city_skyline"), 0, vx, y, 1, 1, eng::c_white, 1);
    eng::draw_set_colour(eng::c_black);
    eng::draw_rectangle(vx, vy + 160, vx + camerawidth(), vy + cameraheight(), false);
    eng::draw_set_colour(8388608);
    for (int i = 0; i < 7; ++i) {
        // Squaring i spreads the lines like a floor seen in perspective: y is 160, 160.9, 163.6
        // and so on to 192.4, while the width thins from 4 to 2.
        const double ly = 160 + (250 - 160) * (i * i) / 100.0;
        eng::draw_line_width(-10, ly, rw + 10, ly, 4 - i / 3.0);
    }
    // Parallax: the mansion shifts 1 pixel left for every `factor` pixels the camera is down, so
    // at vy = 100 it sits at 310 in the view instead of 320.
    const double drawx = vx + cx - vy / factor;
    eng::draw_sprite_ext(spr("spr_castle_fountain"), siner / 10, drawx - 25, y, 2, 2, 1, eng::c_white, 1);
    for (const char* s : {"spr_queenmansion_bg_base", "spr_queenmansion_bg_middle"})
        eng::draw_sprite_ext(spr(s), image_index, drawx, y, 2, 2, 0, eng::c_white, 1);
    eng::draw_sprite_ext(sprite_index, image_index, drawx, y, 2, 2, 0, eng::c_white, 1);
    // The tip follows the mansion's shifting x while the base stays fixed in the room, from 840 to
    // 1040.
    eng::draw_triangle_colour(drawx - 3, y + 160, 840, y + 240, 1040, y + 240,
                         eng::merge_colour(255, eng::c_black, 0.5), 255, 255, false);
    eng::draw_set_colour(eng::c_white);
}
