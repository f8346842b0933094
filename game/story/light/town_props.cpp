/*
 * Runs a handful of room props as small state machines that move forward one step at a time.
 * Longer waits are counted in a timer field or handed to an alarm, and scenes take control by
 * setting global.interact to scene and give it back by setting it to free. Helper instances such
 * as the reflection, the worn object and the police window are kept as ids and looked up again at
 * each use, with a null check in case they are gone. Values that follow the player are copied in
 * end_step, after the step in which the player may have moved.
 */
#include "game/story/light/town_props.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/assets/sprite_index.h"
#include "engine/audio/audio.h"
#include "engine/base/mathx.h"
#include "engine/base/random.h"
#include "engine/core/world.h"
#include "engine/render/draw_basic.h"
#include "engine/render/draw_sprite.h"
#include "game/battle/mercy.h"
#include "game/text/dialogue_table.h"
#include "game/core/find.h"
#include "game/core/flags.h"
#include "game/state/globals.h"
#include "game/core/interact_states.h"
#include "game/overworld/musicers.h"
#include "game/core/sound.h"
#include "game/cutscene/scenes.h"
#include "game/overworld/markers.h"
#include "game/overworld/obj_mainchara.h"
#include "game/overworld/ow_bridge.h"
#include "game/story/scene_frame.h"
#include "game/text/msg.h"
#include "game/text/obj_dialoguer.h"
#include "game/util/helpers.h"
#include "game/util/names.h"

VEL_REGISTER(obj_darkdoor) {}
VEL_REGISTER(obj_hallway_mirror) {}
VEL_REGISTER(obj_vrell_headobj) {}
VEL_REGISTER(obj_vrell_putonheadobj) {}
VEL_REGISTER(obj_town_event) {}

namespace {


// Places a sunset sprite at 40 percent opacity and returns the marker, so a caller can still
// adjust it.
obj_marker* sunset_overlay(double x, double y) {
    obj_marker* m = scr_marker(x, y, eng::sprite_find("spr_lw_sunset_overlay"));
    m->image_alpha = 0.4;
    m->depth = 2000;
    return m;
}

}  // namespace

// ---- Closet door ----

void obj_darkdoor::create() {
    // The default sprite applies only when none is set yet, so one assigned beforehand survives.
    if (sprite_index < 0) sprite_index = eng::sprite_find("spr_closetdoor");
    image_speed = 0;
    // A prop of the corridor, sorted by its foot like the rest, so the menu stays over it.
    scr_depth(*this);
    // From plot 100 on, the corridor gets the sunset tint and the town music. The exists check
    // keeps a second music object from being made when one is already running.
    if (global.plot >= 100) {
        sunset_overlay(0, 0);
        if (!eng::exists<obj_musicer_town>()) eng::instance_create<obj_musicer_town>(0, 0);
    }
}

// ---- Hallway mirror ----

void obj_hallway_mirror::create() {
    if (sprite_index < 0) sprite_index = eng::sprite_find("spr_hallway_mirror");
    scr_depth(*this);  // on the wall, behind whoever walks the hallway and under the menu
    // The reflection is a separate marker. Its depth is 100 less than the mirror's, so it is drawn
    // after the mirror and appears on top of it.
    obj_marker* s = scr_marker(200, 70, eng::sprite_find("spr_vrelld"));
    s->depth = depth - 100;
    shadow = s->id;
}

// Copies the player's position and animation frame into the reflection. The two y values always
// add up to 192: a player at y 110 is reflected at 82, and stepping up to 100 moves the reflection
// down to 92, so they close in on each other.
void obj_hallway_mirror::end_step() {
    obj_mainchara* p = eng::find<obj_mainchara>();
    eng::Instance* s = eng::get<eng::Instance>(int(shadow));
    if (!p || !s) return;
    s->x = p->x;
    s->y = 192 - p->y;
    s->image_index = p->image_index;
    // Front and back views are swapped, because a player facing the mirror shows their front in
    // it. Any other sprite, side views included, is used as it is.
    const int d = eng::sprite_find("spr_vrelld"), u = eng::sprite_find("spr_vrellu");
    s->sprite_index = p->sprite_index == d ? u : p->sprite_index == u ? d : p->sprite_index;
}

void obj_hallway_mirror::draw() {
    draw_self();
    eng::draw_set_colour(eng::c_white);
    // A faint white veil over the mirror's full area. Alpha is drawing state shared with whatever
    // is drawn next, so it has to go back to 1 afterwards.
    eng::draw_set_alpha(0.1);
    eng::draw_rectangle(x, y, x + sprite_width(), y + sprite_height(), false);
    eng::draw_set_alpha(1);
}

// ---- The worn thing ----

void obj_vrell_headobj::create() {
    if (obj_mainchara* p = eng::find<obj_mainchara>()) depth = p->depth - 4;
    // Type 1 is the mouse bucket, chosen only in this chapter 2 room. Everywhere else the object
    // stays type 0, the plain worn thing.
    if (global.chapter == 2 && in_room("room_dw_city_postbaseball_3")) type = 1;
    if (sprite_index < 0) sprite_index = eng::sprite_find("spr_cutscene_04_trashball");
}

// Keeps the object centred over the player and 6 pixels above the player's y, shifted by yoffset.
// With the player at x 100 and a sprite 40 wide, it sits at x 120. While the player is hidden or
// follow is not 1 it stays where it was last, and without a player it destroys itself.
void obj_vrell_headobj::end_step() {
    obj_mainchara* p = eng::find<obj_mainchara>();
    if (!p) {
        instance_destroy();
        return;
    }
    if (follow == 1 && p->visible) {
        depth = p->depth - 4;
        x = p->x + p->sprite_width() / 2;
        y = p->y - 6 + yoffset;
    }
}

// Two independent sequences share this method: breaking apart, driven by breakcon, and spilling
// the mice, driven by mousefailcon. Setting either one to 1 starts it.
void obj_vrell_headobj::step() {
    if (breakcon == 1) {
        breaktimer = 0;
        scr_oflash(*this);
        breakcon = 2;
    } else if (breakcon == 2) {
        breaktimer += 1;
        // The flash step sets the timer to 0 and the next four steps count it to 4, when the
        // object shatters. It only turns transparent here and is not destroyed, so the instance
        // and its id stay valid.
        if (breaktimer >= 4) {
            ow::sound("snd_glassbreak");
            image_alpha = 0;
            breakcon = 3;
            for (int k = 0; k < 30; ++k) {
                obj_marker* sp = scr_marker(x + eng::random_range(-15, 15), y + eng::random_range(-15, 15),
                                            eng::sprite_find("spr_sparkle_junk"));
                sp->image_speed = 0.5;
                sp->set_hspeed(eng::random_range(-3, 3));
                sp->friction = 0.05;
                sp->gravity = -0.1;
            }
        }
    }
    // Everything below belongs to the ball game. Without its controller, the mouse states are left
    // alone. With the controller present but its minigame field not equal to 1, a pending spill is
    // dropped.
    eng::Instance* ctl = find_named("obj_room_dw_city_postbaseball");
    if (!ctl) return;
    const eng::Value mg = ctl->field("minigame");
    if (!mg.is_number() || mg.num() != 1) {
        mousefailcon = 0;
        return;
    }
    obj_mainchara* p = eng::find<obj_mainchara>();
    // A spill waits at 1 until play is free, so it never starts on top of another scene.
    if (mousefailcon == 1 && global.interact == interact::free) {
        global.interact = interact::scene;
        global.facing = 1;
        if (p) {
            p->fun = 1;
            p->sprite_index = eng::sprite_find("spr_vrellb_defeat");
        }
        yoffset = 0;
        sprite_index = eng::sprite_find("spr_mousefunnel_tilted");
        ow::sound("snd_mousefunnel_miss");
        // At most ten mice fall per spill: holding 23 drops 10 and keeps 13, holding 4 drops 4 and
        // keeps none. The count is fixed before the loop because miceheld shrinks inside it.
        const int drop = int(std::min(10.0, miceheld));
        for (int k = 0; k < drop; ++k) {
            miceheld -= 1;
            auto* m = eng::instance_create<obj_afterimage>(x, y);
            m->sprite_index = eng::sprite_find("spr_holemouse_emerge");
            m->image_xscale = m->image_yscale = 2;
            m->image_alpha = 2;
            // Each mouse lands up to 40 pixels to either side, two of its own heights below the
            // room's bottom edge, so it leaves the view before its jump ends.
            scr_jump_to_point(*m, m->x + eng::random_range(-40, 40),
                              eng::world().room_height() + 2 * m->sprite_height(), 20, 16);
        }
        mousefailcon = 2;
        mousetimer = 0;
    } else if (mousefailcon == 2) {
        mousetimer += 1;
        // Only a mouse still falling holds play up; those hanging under balloons do not.
        if (eng::TypeInfo* t = eng::type_find("obj_city_cyberballoon_mouse"))
            eng::with_ref(t->id, [this](eng::Instance& m) {
                // Resetting the timer here means that control returns only after 25 steps in a row
                // without a falling mouse.
                if (m.field("falling").num() == 1) mousetimer = 0;
            });
        if (mousetimer >= 25) {
            if (p) p->fun = 0;
            global.interact = interact::free;
            yoffset = 0;
            sprite_index = eng::sprite_find("spr_mousefunnel");
            mousefailcon = 0;
        }
    }
}

void obj_vrell_headobj::draw() {
    // The bucket hides its normal sprite during a spill, since the branch below draws the tilted
    // one at its own offset instead.
    if (type == 0 || mousefailcon == 0) draw_self();
    if (type != 1) return;
    if (mousefailcon == 0) {
        const int digits = eng::sprite_find("spr_teacup_scoreboard_digits");
        const double m = miceheld;
        // Frames 0 to 9 hold the ones digit and frames 10 to 19 the tens, both drawn at the same
        // point. For 23 mice these are frames 3 and 12; for 7 they are frames 7 and 10, so a
        // leading zero is drawn.
        eng::draw_sprite_ext(digits, std::fmod(m, 10), x + 10, y - 8, 2, 2, 0, 255, 1);
        eng::draw_sprite_ext(digits, 10 + std::floor(m / 10), x + 10, y - 8, 2, 2, 0, 255, 1);
    } else {
        eng::draw_sprite_ext(sprite_index, 1, x - 35, y + 24, 2, 2, 0, eng::c_white, 1);
    }
}

void obj_vrell_putonheadobj::create() {
    depth = 900000;
    image_xscale = image_yscale = 2;
}

// Event 0 is the pickup. It takes control and creates the worn object hidden, with this object's
// sprite and scale. The sprite is set after creation and so replaces the default chosen in
// create().
void obj_vrell_putonheadobj::user_event(int n) {
    if (n != 0) return;
    myinteract = 1;
    global.interact = interact::scene;
    auto* h = eng::instance_create<obj_vrell_headobj>(0, 0);
    h->sprite_index = sprite_index;
    h->image_xscale = image_xscale;
    h->image_yscale = image_yscale;
    h->visible = false;
    headobj = h->id;
    if (obj_mainchara* p = eng::find<obj_mainchara>()) depth = p->depth - 4;
}

void obj_vrell_putonheadobj::step() {
    eng::Instance* h = eng::get<eng::Instance>(int(headobj));
    if (myinteract == 2) {
        ow::sound("snd_wing");
        // The hidden worn object already follows the player, so its position is the target of the
        // flight.
        if (h) scr_move_to_point_over_time(*this, h->x, h->y, 5);
        myinteract = 3;
    }
    // This also runs in the step that starts the flight, so the timer is 1 there and reaches 6
    // five steps later, matching the flight's length. Then the worn object is shown and this one
    // is removed, which makes the two look like one.
    if (myinteract == 3) {
        timer += 1;
        if (timer >= 6) {
            ow::sound("snd_item");
            if (h) h->visible = true;
            global.interact = interact::free;
            myinteract = 0;
            instance_destroy();
            return;
        }
    }
    // Kept last so that the flight starts one step later. The worn object is created at 0,0 and
    // only reaches the player in its end_step; aiming at it in this same step could send the
    // flight to the room's corner.
    if (myinteract == 1) myinteract = 2;
}

// ---- Town room stager ----

namespace {
// The rooms the stager serves, found once when it is made.
enum TownPlace { elsewhere = 0, town_mid, town_south, graveyard, bathroom };
}  // namespace

void obj_town_event::create() {
    place = in_room("room_town_mid") ? town_mid
            : in_room("room_town_south") ? town_south
            : in_room("room_graveyard") ? graveyard
            : in_room("room_ylvbathroom") ? bathroom
                                          : elsewhere;
    // The stager alone places the street's bystanders: the room files leave them out, so
    // they stand only when and where the stager puts them.
    auto bystander = [](double x, double y, const char* sprite, const char* type = "obj_npc_room") {
        if (eng::Instance* n = ow::create_named(type, x, y)) n->sprite_index = eng::sprite_find(sprite);
    };
    const bool ch2 = global.chapter == 2;
    if (in_room("room_town_mid") && ch2) {
        bystander(170, 65, "spr_npc_snailcar");
        bystander(91, 65, "spr_npc_donutcar");
        bystander(1155, 85, "spr_npc_scarflady");
        obj_marker* front = scr_marker_animated(940, -50, eng::sprite_find("spr_lw_conbini_front"), 0.05);
        front->depth = 980000;
    }
    if (in_room("room_town_south")) {
        obj_marker* w = scr_marker(292, 57, eng::sprite_find("spr_lw_police_window"));
        w->depth = 940000;
        policewindow = w->id;
    }
    if (in_room("room_graveyard")) {
        if (eng::Instance* b = ow::create_named("obj_backgrounder_sprite", 0, 0)) {
            b->sprite_index = eng::sprite_find("spr_graveyard_overlay");
            b->image_alpha = 0.4;
            (void)b->set_field("ss", 0.1);
            b->depth = 1000;
            overlay = b->id;
        }
        if (obj_mainchara* p = eng::find<obj_mainchara>()) p->bg = 1;
    }
    // The cars stand here from plot 15 up to and including 199; at 14 or 200 the street is without
    // them.
    if (in_room("room_town_south") && ch2 && global.plot >= 15 && global.plot < 200) {
        struct Car {
            double x, y;
            const char* sprite;
        };
        static const Car cars[] = {
            {847, 51, "spr_lw_car_gray_down"},   {842, 230, "spr_lw_car_gray_down"}, {667, 147, "spr_lw_car_gray_down"},
            {815, 4, "spr_lw_car_gray_right"},   {815, 196, "spr_lw_car_gray_right"}, {593, 130, "spr_lw_car_gray_right"},
            {812, 100, "spr_lw_car_gray_left"},  {593, 160, "spr_lw_car_gray_left"}, {815, 38, "spr_lw_car_gray_up"},
            {707, 137, "spr_lw_car_gray_up"},    {840, -50, "spr_lw_car_gray_up"},    {548, 138, "spr_lw_car_gray_up"},
            {832, 130, "spr_npc_snailcar"},      {750, 130, "spr_npc_donutcar"},
        };
        for (const Car& c : cars) bystander(c.x, c.y, c.sprite);
        bystander(910, 57, "spr_azkara_benchpress", "obj_npc_room_animated");
    }
}

// Alarm 4 ends each timed wait by moving con on by one: 51 to 52, 61 to 62 and 68 to 69. Those
// numbers must stay adjacent.
void obj_town_event::alarm_event(int n) {
    if (n == 4) con += 1;
}

// All places share con, each with its own range: the fifties for the blinds, the sixties for the
// bathroom, the seventies for the grocer. A sequence begins when con is set to 50, 60 or 70 from
// outside this class. The checks are separate ifs, so one step can pass through several states.
void obj_town_event::step() {
    if (place == double(town_south)) {
        if (con == 50 && no_box()) {
            ow::sound("snd_blinds");
            con = 51;
            alarm[4] = 28;
        }
        if (con == 51) {
            global.interact = interact::scene;
            // At 0.1 a step, the blinds advance by about 2.8 frames during the 28-step wait.
            if (auto* w = eng::get<eng::Instance>(int(policewindow))) w->image_index += 0.1;
        }
        if (con == 52) {
            msgsetloc(0, "* (The blinds snapped shut.)/%", "obj_town_event_slash_Step_0_gml_20_0");
            eng::instance_create<obj_dialoguer>(0, 0);
            con = 53;
        }
        // Reached in the same step that creates the dialoguer, so no_box() must already count the
        // new one, or control would come back before the text is read.
        if (con == 53 && no_box()) {
            global.interact = interact::free;
            global.facing = 0;
            con = 55;
        }
    }
    if (place == double(bathroom)) {
        if (con == 60 && no_box()) {
            // The song paused here is resumed only in state 63, so every path through the flush
            // has to end there.
            eng::sound_pause(eng::to_int(global.currentsong[1]));
            ow::sound("snd_toilet_handle");
            con = 61;
            alarm[4] = 30;
        }
        if (con == 61) global.interact = interact::scene;
        if (con == 62) {
            ow::sound("snd_toilet_flush");
            flush += 1;
            // Only the third, sixth and ninth flush are special, and only from plot 210 do they
            // lead to the knock. The sixth gives specflush 2 and goes to 67; the fourth gives 0
            // and goes straight to 63. The count lives in this instance, so a new stager starts
            // again from zero.
            specflush = flush == 3 ? 1 : flush == 6 ? 2 : flush == 9 ? 3 : 0;
            msgsetloc(0, "* (You flushed the toilet.)/%", "obj_town_event_slash_Step_0_gml_40_0");
            eng::instance_create<obj_dialoguer>(0, 0);
            con = specflush > 0 && global.plot >= 210 ? 67 : 63;
        }
        if (con == 63 && no_box()) {
            eng::sound_resume(eng::to_int(global.currentsong[1]));
            global.interact = interact::free;
            global.facing = 0;
            con = 64;
        }
        if (con == 67 && no_box()) {
            ow::sound("snd_knock");
            con = 68;
            alarm[4] = 30;
        }
        if (con == 69) {
            global.fc = 0;
            // The mother answers through the door, a little more worried each time.
            if (specflush == 1) {
                msgsetloc(0, "\\E1* Everything all right in there?/", "obj_town_event_slash_Step_0_gml_50_1");
                msgnextloc("* Okay,^1 just checking./%", "obj_town_event_slash_Step_0_gml_54_1");
            } else if (specflush == 2) {
                msgsetloc(0, "\\E3* Everything all right in there?/", "obj_town_event_slash_Step_0_gml_50_2");
                msgnextloc("* That's a lot of flushing.^1 Just so you know./", "obj_town_event_slash_Step_0_gml_52_0");
                msgnextloc("* ... I'll leave you to it./%", "obj_town_event_slash_Step_0_gml_53_0");
            } else {
                msgsetloc(0, "\\E5* Everything all right in there?/", "obj_town_event_slash_Step_0_gml_50_3");
                msgnextloc("* Okay,^1 just checking./%", "obj_town_event_slash_Step_0_gml_54_3");
            }
            eng::instance_create<obj_dialoguer>(0, 0);
            // Rejoins the ordinary ending, which waits for the text to close, then resumes the
            // song and frees the player.
            con = 63;
            specflush = 0;
        }
    }
    if (place == double(town_mid)) {
        obj_mainchara* p = eng::find<obj_mainchara>();
        // Flag value 1 means the remark is still due. It becomes 2 once the text closes, so a
        // stager made later does not repeat it.
        if (con == 70 && p && global.flag[grocertalk] == 1 && global.interact == interact::free) {
            // Nothing happens while the player stays between x 1060 and 1200 and above y 120;
            // reaching any of these edges triggers the remark.
            const bool l = p->x <= 1060, r = p->x >= 1200, d = p->y >= 120;
            if (l || r || d) {
                global.interact = interact::scene;
                if (l) global.facing = 1;
                if (r) global.facing = 3;
                // The last matching test wins: at x 1040 and y 130 both l and d hold, and facing
                // ends as 2.
                if (d) global.facing = 2;
                global.typer = 14;
                global.fc = 6;
                global.fe = 0;
                global.msc = 380;
                // The text and its settings are filled in before the dialoguer is created to show
                // them.
                scr_text(*this, 380);
                eng::instance_create<obj_dialoguer>(0, 0);
                con = 71;
            }
        }
        if (con == 71 && no_box()) {
            con = 72;
            global.flag[grocertalk] = 2;
            global.interact = interact::free;
            global.facing = 0;
        }
    }
}
