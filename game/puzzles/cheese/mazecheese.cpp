/*
 * Runs a cheese through numbered states held in con: examining or touching it starts the sequence,
 * a mouse marker runs in, a battle begins, the cheese is crushed and control returns to the
 * player. A state that waits sets alarm[0], whose handler adds 1 to con, so the code after the
 * wait tests the next number. The type field tells how a cheese reacts: 1 asks first, 2 answers to
 * touch and 4 is spent. The controller at the end spends cheeses and removes blocks by the same
 * story flags.
 */
#include "game/puzzles/cheese/mazecheese.h"

#include <algorithm>

#include "engine/core/world.h"
#include "game/battle/battle_start.h"
#include "game/battle/obj_battlecontroller.h"
#include "game/core/flags.h"
#include "game/core/gamestart.h"
#include "game/core/interact_states.h"
#include "game/core/user_events.h"
#include "game/core/view.h"
#include "game/overworld/caterpillar.h"
#include "game/overworld/markers.h"
#include "game/overworld/obj_mainchara.h"
#include "game/overworld/ow_bridge.h"
#include "game/overworld/room_kit.h"
#include "game/state/globals.h"
#include "game/story/scene_frame.h"
#include "game/text/dialogue_table.h"
#include "game/text/msg.h"
#include "game/text/speaker.h"
#include "game/util/helpers.h"
#include "game/util/names.h"

namespace {
bool ivrana_here() { return scr_havechar(4) != 0; }
bool in_postbaseball() { return in_room("room_dw_city_postbaseball_2"); }

void each_cheese(const std::function<void(obj_mazecheese&)>& fn) { eng::with<obj_mazecheese>(fn); }

// With no follower of that name the loop changes nothing, so callers need not test whether she is
// in the party.
void follower_pose(double fun, const char* sprite) {
    eng::with<obj_caterpillarchara>([&](obj_caterpillarchara& c) {
        if (c.name != "ivrana") return;
        c.fun = fun;
        c.sprite_index = spr(sprite);
    });
}

void free_player() {
    global.interact = interact::free;
    global.facing = 0;
}
}  // namespace

VEL_REGISTER(obj_mazecheese) { f.collision<obj_mainchara>(&obj_mazecheese::on_player); }

obj_mazecheese::obj_mazecheese() {
    image_xscale = 2;
    image_yscale = 2;
    image_speed = 0;
}

void obj_mazecheese::create() {
    sprite_index = spr("spr_mazecheese");
    scr_depth(*this);
    con = 0;
    // Position alone decides the kind: a cheese at x 799 asks first, one at x 800 reacts to touch.
    // The flags below can then turn either kind into a spent one.
    type = x < 800 ? 1 : 2;
    if (type == 1 && flag(cheesemazecleared) == 1) {
        image_index = 1;
        type = 4;
    }
    if (flag(cheeseplaced) == 1 && type == 2) {
        image_index = 1;
        type = 4;
    }
    // Comes last on purpose: in this room the cheese is fresh and of the touch kind whatever the
    // flags above made of it, and fallcon 0 starts its fall.
    if (in_postbaseball()) {
        ow::sound("snd_cheese_appear");
        image_index = 0;
        fallcon = 0;
        type = 2;
    }
}

// rest_con should be a number step() does not test, such as 99 or 999, so the cheese stays idle.
// Examining it still works, because that path looks at type and not at con.
void obj_mazecheese::spend(double rest_con) {
    image_index = 1;
    type = 4;
    con = rest_con;
}

void obj_mazecheese::user_event(int n) {
    if (n != uev::interactable::talk || global.interact != interact::free) return;
    if (type == 4) {
        con = 12;
        global.fc = 0;
        scr_speaker("no_name");
        msgsetloc(0, "* (The cheese was destroyed in the heat of battle.)/",
                  "obj_mazecheese_slash_Other_10_gml_4_0");
        if (flag(cheesedestroyed) == 0)
            msgnextloc("* (You feel like you lost sight of what was important.)/%",
                       "obj_mazecheese_slash_Other_10_gml_6_0");
        else
            msgnextloc("* (It marks a cruel victory for the haters of cheese.)/%",
                       "obj_mazecheese_slash_Other_10_gml_8_0");
        myinteract = 3;
        global.interact = interact::scene;
        open_box();
        return;
    }
    if (con != 0) return;
    if (type == 1) {
        con = 1;
        global.fc = 0;
        global.msc = 1091;  // the answer goes on at 1092
        scr_text(*this, 1091);
        myinteract = 3;
        global.interact = interact::scene;
        open_box();
    } else if (type == 2) {
        // No box is opened here, so the next step finds con 1 with no dialogue and sends the mouse
        // in at once. The flag is set on touch, before the battle has begun.
        con = 1;
        global.interact = interact::scene;
        myinteract = 3;
        set_flag(cheeseplaced, 1);
    }
}

void obj_mazecheese::on_player(obj_mainchara&) {
    if (type != 1 && type != 4 && global.interact == interact::free) user_event(uev::interactable::talk);
}

void obj_mazecheese::alarm_event(int n) {
    if (n == 0) con = con + 1;
}

// The mouse runs level with the player's feet for a touch cheese, but not above 240: a box bottom
// of 300 gives 282, one of 250 gives 232 and is raised to 240. At 10 pixels a frame for 20 frames
// it covers about 200 pixels before step() stops it.
void obj_mazecheese::run_in() {
    myinteract = 0;
    double my = 278;
    if (type == 2) {
        if (in_postbaseball()) {
            my = 310;
        } else {
            const obj_mainchara* p = eng::find<obj_mainchara>();
            my = std::max(240.0, (p ? p->bbox_bottom() : 240) - 18);
        }
    }
    obj_marker* m = scr_dark_marker(camerax() + 690, my, spr("spr_nibbet_idle"));
    m->set_hspeed(-10);
    scr_depth(*m);
    mousemarker = m->id;
    follower_pose(1, "spr_ivrana_shocked_dw");
    ow::sound("snd_mouse_squeak");
    con = 2;
    alarm[0] = 20;
}

void obj_mazecheese::step() {
    if (in_postbaseball()) drop();
    if (con == 1 && myinteract == 3 && !d_ex()) {
        if (type == 1 || type == 2) run_in();
    }
    if (con == 3) {
        if (eng::Instance* m = inst(mousemarker)) m->set_hspeed(0);
        follower_pose(0, "spr_ivrana_walk_right_dw");
        con = 4;
        alarm[0] = 10;
    }
    if (con == 5 && !d_ex()) {
        encounterflag = type == 1 ? enc_cheese_question : enc_cheese_touch;
        set_flag(encounterflagno, encounterflag);
        const double enc = type == 1 ? 66 : (in_postbaseball() ? 79 : 54);
        scr_battle(enc, 0, mousemarker, 0, 0);
        con = 6;
        alarm[0] = 25;
    }
    // Both branches reach this cheese too. In the first its own con becomes 99, so states 8 to 12
    // are skipped; in the second con is cleared for the whole room first and only then set to 8
    // here, so the order matters.
    if (con == 7) {
        if (x > 840) {
            each_cheese([](obj_mazecheese& c) { c.spend(99); });
            set_flag(cheesemazeend, 1);
        } else {
            each_cheese([](obj_mazecheese& c) { c.con = 0; });
            eng::with<obj_controller_city_cheesemaze>(
                [](obj_controller_city_cheesemaze& c) { c.cheeseCrushed = 1; });
            image_index = 1;
            type = 4;
            con = 8;
            alarm[0] = 10;
        }
    }
    // A missing battle controller is read as the end of the battle, so the controller must exist
    // by the time the waits of 25 and 10 frames are over.
    if (con == 9 && !eng::find<obj_battlecontroller>()) {
        con = 10;
        alarm[0] = 30;
    }
    // Set again on each step of the wait, so control given back when the battle closes does not
    // let the player walk off before the message.
    if (con == 10) global.interact = interact::scene;
    if (con == 11) {
        global.interact = interact::scene;
        global.fc = 0;
        if (flag(cheesemazecleared) == 0) {
            set_flag(cheesemazecleared, 1);
            if (ivrana_here()) {
                scr_speaker("ivrana");
                msgsetloc(0, "\\E8* I never want to see cheese again./%",
                          "obj_mazecheese_slash_Step_0_gml_90_0");
            } else {
                set_flag(cheesedestroyed, 1);
                scr_speaker("no_name");
                msgsetloc(0, "* (The cheese was destroyed in the heat of battle.)/",
                          "obj_mazecheese_slash_Step_0_gml_95_0");
                msgnextloc("* (You feel like you lost sight of what was important.)/%",
                           "obj_mazecheese_slash_Step_0_gml_96_0");
            }
            open_box();
        }
        // If the flag was already set no box opened, and the test below then frees the player in
        // this same step.
        con = 12;
    }
    if (con == 12 && !d_ex()) {
        // Examined in the maze's first part, the box frees the player; elsewhere too.
        myinteract = 0;
        free_player();
        con = 99;
        type = 4;
    }
    // Unlike state 12, this puts con back to 0 and leaves type alone, so the cheese can be
    // examined again.
    if (con == 15 && !d_ex()) {
        myinteract = 0;
        free_player();
        con = 0;
    }
}

// Speed grows by 1 a frame up to 12, so the cheese can overshoot its resting height. A move from
// 310 to 322, for example, is put back to 312 and the speed cleared.
void obj_mazecheese::drop() {
    if (fallcon == 0) {
        ow::sound("snd_cheese_fall");
        fallcon = 1;
    }
    if (fallcon == 1) {
        if (y < 352) set_vspeed(std::min(12.0, vspeed() + 1));
        if (y > 312) {
            set_vspeed(0);
            y = 312;
            fallcon = 2;
        }
    }
}

// ---- The maze's controller ----

VEL_REGISTER(obj_controller_city_cheesemaze) {}

// The limit itself is excluded. any is only ever set to true, so the caller must start it at
// false.
void obj_controller_city_cheesemaze::spend_left_of(double limit, bool* any) {
    eng::with<obj_mazecheese>([&](obj_mazecheese& c) {
        if (c.x >= limit) return;
        c.spend(999);
        if (any) *any = true;
    });
}

void obj_controller_city_cheesemaze::clear_blocks() {
    eng::with<obj_solidblock_destructable>([](obj_solidblock_destructable& b) { b.instance_destroy(); });
}

// The controller destroys itself last, after the cheeses and blocks have been put in the state the
// flags call for. The limit 1e9 simply takes in the whole room.
void obj_controller_city_cheesemaze::create() {
    trigX = 1280;
    eventTriggered = 0;
    con = 0;
    if (flag(cheesemazepassed) == 1) spend_left_of(trigX);
    if (flag(cheeseplaced) == 1) spend_left_of(1e9);
    if (flag(cheesemazecleared) == 1) clear_blocks();
    if (flag(cheesemazepassed) == 1) instance_destroy();
}

void obj_controller_city_cheesemaze::step() {
    // Tested on each step and not just in create(), because a cheese can set the flag during this
    // visit.
    if (flag(cheesemazecleared) == 1) clear_blocks();
    const obj_mainchara* p = eng::find<obj_mainchara>();
    if (con == 1) {
        global.interact = interact::scene;
        if (!d_ex()) {
            global.interact = interact::free;
            eventTriggered = 1;
            instance_destroy();
        }
        return;
    }
    if (!p || p->x < trigX || eventTriggered != 0) return;
    set_flag(cheesemazepassed, 1);
    if (flag(cheesemazecleared) == 1) {
        global.interact = interact::scene;
        scr_speaker("ivrana");
        msgsetloc(0, "\\EE* VRELL!!!/%", "obj_controller_city_cheesemaze_slash_Step_0_gml_12_0");
        open_box();
        con = 1;
        return;
    }
    // Reached when the far side is gained with the cheese flag still unset: the cheeses behind are
    // spent, and the flag is set only if there was at least one.
    bool any = false;
    spend_left_of(trigX, &any);
    if (any) set_flag(cheesemazecleared, 1);
    eventTriggered = 1;
    instance_destroy();
}
