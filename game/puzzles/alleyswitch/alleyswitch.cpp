/*
 * Runs a puzzle in which a held floor switch removes a barrier and releasing it brings the barrier
 * back. Each switch tests what overlaps it and stores the result in its own `toggle`; the
 * controller gathers those results every step, raises or deletes the barrier, and then advances
 * one of two scripted scenes through the state number `con`. In the scenes a marker object stands
 * in for the hidden follower, and that marker can press switches too, which feeds back into the
 * controller. Once the controller reports `bothToggled`, the switches save the flag and stay down,
 * and on a later visit the controller removes itself on creation.
 */
#include "game/puzzles/alleyswitch/alleyswitch.h"

#include <cmath>

#include "engine/core/collision.h"
#include "engine/core/world.h"
#include "game/content/npc/obj_readable_room1.h"
#include "game/core/flags.h"
#include "game/core/interact_states.h"
#include "game/core/sideb.h"
#include "game/core/sound.h"
#include "game/fx/forcefield.h"
#include "game/cutscene/motion.h"
#include "game/overworld/caterpillar.h"
#include "game/overworld/field_helpers.h"
#include "game/overworld/markers.h"
#include "game/overworld/obj_mainchara.h"
#include "game/overworld/ow_bridge.h"
#include "game/state/globals.h"
#include "game/text/dialogue_table.h"
#include "game/text/msg.h"
#include "game/text/obj_dialoguer.h"
#include "game/text/speaker.h"
#include "game/story/scene_frame.h"
#include "game/util/helpers.h"
#include "game/util/names.h"

VEL_REGISTER(obj_alleySwitch) {}
VEL_REGISTER(obj_controller_dw_city_big_2) {}

using namespace velflags;

namespace {

// True only while the stored progress equals `phase` exactly and the failed flag is still 0, so a
// route that has moved on to 4 no longer counts as being at 3.
bool side_route_at(double phase) { return flag(sidebprogress) == phase && flag(sidebfailed) == 0; }

obj_caterpillarchara* ivrana_follower() { return caterpillar_named("ivrana"); }

// Maps the numeric ids used by the callers to sound names; a number without a line here plays
// nothing.
void sound(double n) {
    if (n == 65) ow::sound("snd_switch");
    if (n == 240) ow::sound("snd_switch_off");
    if (n == 197) ow::sound("snd_sparkle_glock");
}

}  // namespace

// ---- The switch ----

obj_alleySwitch::obj_alleySwitch() { sprite_index = spr("spr_alley_switch"); }

void obj_alleySwitch::create() {
    image_speed = 0;
    image_xscale = image_yscale = 2;
    // Read once at creation, so pressing the far switch during this visit does not set it. For the
    // rest of the visit `keepdown` does the holding, and `keeptoggled` takes over the next time
    // the room is built.
    keeptoggled = flag(alleyswitch);
    scr_depth(*this);
    depth += 1000;
}

void obj_alleySwitch::step() {
    auto* c = eng::find<obj_controller_dw_city_big_2>();
    // Once the scene has begun, followers stop counting as weight. The real follower is only made
    // invisible while her marker walks, so she could otherwise go on pressing a switch unseen.
    // Nothing here turns this back on.
    if (in_room("room_dw_city_big_2") && c && c->con != 0) caterpillarable = false;
    if (keeptoggled == 1) {
        image_index = 1;
        return;
    }
    if (c && c->bothToggled == 1) {
        // Every switch runs this, not just the far one, so the near switch latches as well and the
        // barrier cannot return when somebody steps off.
        set_flag(alleyswitch, 1);
        keepdown = 1;
    }
    if (keepdown == 0) {
        // A marker presses any switch to the right of x 480, but one at 480 or less only on the
        // side route at phase 3. On the normal route, then, Ivrana's marker cannot hold the near
        // switch and the player has to.
        const bool figure = eng::place_meeting<obj_marker>(*this, x, y) && (x > 480 || side_route_at(3));
        const bool follower = caterpillarable && eng::place_meeting<obj_caterpillarchara>(*this, x, y);
        const double now = eng::place_meeting<obj_mainchara>(*this, x, y) || figure || follower ? 1 : 0;
        // Comparing with last step's `toggle` makes each sound play only on the change, not on
        // every step the switch is held.
        if (now == 1 && toggle == 0) sound(65);
        if (now == 0 && toggle == 1) sound(240);
        toggle = now;
    } else {
        toggle = 1;
    }
    image_index = toggle;
}

// ---- The controller ----

void obj_controller_dw_city_big_2::make_barrier() {
    // The id is stored only if a field was really made. Otherwise `forcefield` keeps its old
    // value, and read_switches() tries again on a later step if that id no longer exists.
    if (eng::Instance* f = scr_forcefield(680, 1040, 2, 8, 1, 1)) forcefield = f->id;
}

void obj_controller_dw_city_big_2::create() {
    make_barrier();
    if (flag(alleyswitch) == 1) {
        // The 9999 lies outside the range step() hands to the routes, so no scene can run on a
        // solved puzzle.
        con = 9999;
        bothToggled = 1;
        safe_delete(forcefield);
        instance_destroy();
    }
}

// Condenses all switches into two values: `toggle` is 1 if at least one is down, while
// `bothToggled` follows the far one alone. With only the near switch held the result is toggle 1
// and bothToggled 0, so the barrier is open but the puzzle is not finished.
void obj_controller_dw_city_big_2::read_switches() {
    toggle = 0;
    // During Ivrana's prank the barrier and `bothToggled` are left as they are, while `toggle`
    // reads 0.
    if (ignoreHardWork == 1) return;
    // The far switch (x beyond 600) decides `bothToggled`, whatever the room's order.
    double far = 0;
    eng::with<obj_alleySwitch>([&](obj_alleySwitch& s) {
        if (s.toggle == 1) toggle = 1;
        if (s.x > 600) far = s.toggle;
    });
    bothToggled = far;
    if (toggle == 1) {
        // Stays set after the switch is released; step() needs it to tell "released again" from
        // "not pressed yet".
        hasToggled = 1;
        safe_delete(forcefield);
    } else if (!i_ex(forcefield)) {
        make_barrier();
    }
}

void obj_controller_dw_city_big_2::say(const char* text, const char* key) {
    global.interact = interact::scene;
    scr_speaker("ivrana");
    msgsetloc(0, text, key);
    d_make();
}

// Walking up out of the alley while Ivrana waits: she calls Vrell back.
bool obj_controller_dw_city_big_2::call_back(double waiting) {
    obj_mainchara* p = player();
    // Stored on every call, even when the player has not left, so that state 102 knows which
    // waiting state to resume.
    ivranaWaiting = waiting;
    if (p && p->y <= 1020) {
        say("\\E3* V-Vrell! Don't leave me here!/%", "obj_controller_dw_city_big_2_back_0");
        con = 101;
        return true;
    }
    return false;
}

// Moves the marker towards (758, 1064), first vertically and then horizontally, by at most 2
// pixels a step. The min() keeps it from overshooting: from y 1061 it goes to 1063 and then
// exactly 1064. From x 560 the horizontal part takes 99 steps. Arrival sets `con` to 8; without a
// marker nothing moves and the state stays put.
void obj_controller_dw_city_big_2::ivrana_walk() {
    auto* f = eng::get<obj_marker>(int(ivranaPuzzle));
    if (!f) return;
    f->image_speed = 0.25;
    if (std::fabs(f->y - 1064) > 0.5) {
        f->y += f->y < 1064 ? std::min(2.0, 1064 - f->y) : -std::min(2.0, f->y - 1064);
        f->sprite_index = spr(f->y < 1064 ? "spr_ivrana_walk_down_dw" : "spr_ivrana_walk_up_dw");
    } else if (std::fabs(f->x - 758) > 0.5) {
        f->x += f->x < 758 ? std::min(2.0, 758 - f->x) : -std::min(2.0, f->x - 758);
        f->sprite_index = spr(f->x < 758 ? "spr_ivrana_walk_right_dw" : "spr_ivrana_walk_left_dw");
    } else {
        f->sprite_index = spr("spr_ivrana_walk_left_dw");
        f->image_speed = 0;
        f->image_index = 0;
        con = 8;
    }
    scr_depth(*f);
}

// Hands the scene back from the marker to the real follower. Her position must be copied before
// the marker is deleted, or she would reappear wherever she was hidden.
void obj_controller_dw_city_big_2::rejoin_follower() {
    auto* f = eng::get<obj_marker>(int(ivranaPuzzle));
    if (auto* c = ivrana_follower()) {
        if (f) setxy(*c, f->x, f->y);
        c->visible = true;
        scr_caterpillar_interpolate(*c);
    }
    safe_delete(ivranaPuzzle);
}

void obj_controller_dw_city_big_2::step() {
    // Must come before the routes, which decide on this step's `toggle`.
    read_switches();
    // One counter shared by all states; a state that needs a delay sets it to 0 first and then
    // compares.
    timer += 1;
    obj_mainchara* p = player();
    if (con == 0 && hasToggled == 1) {
        // Holding a switch keeps the count at 0, so the scene starts only after 30 steps in a row
        // with no switch down, and only with the player in the lower part of the alley.
        if (toggle == 1) timer = 0;
        if (toggle == 0 && timer >= 30 && p && p->x >= 386 && p->y > 1024) {
            // Decided once and kept, because the side route later raises the progress flag to 4,
            // after which asking again would give a different answer.
            weirdRoute = side_route_at(3);
            con = 1;
        }
    }
    if (con > 0 && con < 9999) {
        if (weirdRoute)
            weird_route();
        else
            normal_route();
    }
    if (weird_prompt && no_box()) {
        weird_prompt = false;
        myinteract = 3;
        global.interact = interact::scene;
        global.msc = 1193;
        scr_text(*this, 1193);
        d_make();
    } else if (myinteract == 3 && no_box()) {
        myinteract = 0;
        global.interact = interact::free;
        if (p) p->onebuffer = 3;
    }
}

// The usual path is 1 to 12. Leaving the switch while Ivrana walks goes to 20, which branches to
// 21 (she is pushed back and tries again through 70 and 71) or 50 (she gets over and teases the
// player through 58, rejoining at 11). States 101 and 102 are the detour made by call_back().
void obj_controller_dw_city_big_2::normal_route() {
    obj_mainchara* p = player();
    auto* fig = eng::get<obj_marker>(int(ivranaPuzzle));
    if (con == 101) {
        if (no_box()) {
            global.interact = interact::free;
            con = 102;
        }
        return;
    }
    if (con == 102) {
        // 1024 is below the 1020 limit tested in call_back(), so the player is not called back
        // again at once.
        if (p) p->y = 1024;
        global.facing = 0;
        global.interact = interact::free;
        // Indexed by the value given to call_back(): 1 resumes at 10, 2 at 55, 3 at 71 and 6 at
        // 58. If the player walks off in state 55, for instance, 2 is stored and back[2] returns
        // to 55. Add an entry here when adding a new waiting value.
        const double back[7] = {3, 10, 55, 71, 0, 0, 58};
        con = ivranaWaiting >= 0 && ivranaWaiting < 7 ? back[int(ivranaWaiting)] : 3;
        return;
    }
    // Waits until control is free so that this line does not open on top of another conversation.
    if (con == 1 && global.interact == interact::free) {
        set_flag(menulock, 1);
        say("\\E3* The barrier comes back when nobody's on the switch.../%", "obj_controller_dw_city_big_2_n1");
        con = 2;
    } else if (con == 2 && no_box()) {
        global.interact = interact::free;
        con = 3;
    } else if (con == 3) {
        // Evaluated every step: the menu opens up while the player is above y 1000 and locks again
        // on coming back down.
        set_flag(menulock, p && p->y < 1000 ? 0 : 1);
        if (toggle == 1) con = 4;
    } else if (con == 4) {
        global.facing = 1;
        say("\\E2* Keep standing on that switch^1, Vrell! I'll go across!/%", "obj_controller_dw_city_big_2_n4");
        con = 5;
    } else if (con == 5 && no_box()) {
        global.interact = interact::free;
        con = 6;
    } else if (con == 6) {
        auto* c = ivrana_follower();
        // The marker takes over the follower's place and depth so the swap does not show; the
        // fixed coordinates serve only when she is not in the party.
        obj_marker* m = scr_dark_marker(c ? c->x : 400, c ? c->y : 1064, spr("spr_ivrana_walk_right_dw"));
        m->image_speed = 0.25;
        m->depth = c ? c->depth : 0;
        ivranaPuzzle = m->id;
        if (c) c->visible = false;
        con = 7;
    } else if (con == 7) {
        // Checked before each move, so she advances only while a switch is down. Releasing it
        // mid-walk stops her on the spot, and state 20 judges where that was.
        if (toggle == 1) {
            ivrana_walk();
        } else {
            if (fig) fig->image_speed = 0;
            con = 20;
        }
    } else if (con == 8) {
        say("\\E2* Okay! Come over now!/%", "obj_controller_dw_city_big_2_n8");
        // After three failures the scene goes to the prank instead of the ordinary finish.
        con = revengeIvrana == 1 ? 54 : 9;
    } else if (con == 9 && no_box()) {
        global.interact = interact::free;
        con = 10;
    } else if (con == 10) {
        if (!call_back(1) && p && p->x >= 698) {
            say("\\E2* We did it! Teamwork!/%", "obj_controller_dw_city_big_2_n10");
            con = 11;
        }
    } else if (con == 11 && no_box()) {
        // Finishing by this route with side-route progress on record ends that route.
        if (flag(sidebprogress) > 0) scr_sideb_fail();
        rejoin_follower();
        global.facing = 0;
        global.interact = interact::free;
        set_flag(menulock, 0);
        con = 12;
    } else if (con == 20) {
        global.interact = interact::scene;
        // Up to x 650 she is thrown back to the near side; beyond it she dashes on to the far
        // side.
        con = fig && fig->x <= 650 ? 21 : 50;
    } else if (con == 21 && fig) {
        // The clamps make her land on exactly 560, which the equality test below depends on. From
        // 645 she moves 8 at a time down to 565 and is then held at 560.
        if (fig->x > 560)
            fig->x = std::max(560.0, fig->x - 8);
        else if (fig->x < 560)
            fig->x = std::min(560.0, fig->x + 4);
        if (fig->x == 560) {
            fig->sprite_index = spr("spr_ivrana_walk_left_dw");
            fig->image_speed = 0;
            con = 22;
        }
    } else if (con == 22) {
        failurecount += 1;
        global.facing = 1;
        if (failurecount == 1) {
            global.msc = 1161;
            scr_text(*this, 1161);
            d_make();
            global.interact = interact::scene;
        } else if (failurecount == 2) {
            say("\\E8* This is just like group projects.../%", "obj_controller_dw_city_big_2_n22_1");
        } else {
            say("\\E8* ........./%", "obj_controller_dw_city_big_2_n22_2");
            // Set from the third failure on and not cleared, so her next successful crossing leads
            // to the prank.
            revengeIvrana = 1;
        }
        con = 70;
    } else if (con == 50 && fig) {
        fig->sprite_index = spr("spr_ivrana_cower_right");
        fig->image_speed = 0.25;
        // Snaps to 718 once she is within 10 pixels, and y snaps to 1064 within 8, because the
        // state ends only when both match exactly. From x 700 she goes to 708, then 716, then 718.
        fig->x = fig->x > 708 ? 718 : fig->x + std::min(8.0, 718 - fig->x);
        fig->y = std::fabs(fig->y - 1064) <= 8 ? 1064 : fig->y + (fig->y < 1064 ? 8 : -8);
        if (fig->x == 718 && fig->y == 1064) {
            fig->image_speed = 0;
            scr_speaker("ivrana");
            msgsetloc(0, "\\EE* VRELL!/", "obj_controller_dw_city_big_2_n50_0");
            msgnextloc("\\E8* I was almost roasted!/", "obj_controller_dw_city_big_2_n50_1");
            msgnextloc("\\E8* Do you know how hot those things are?!/%", "obj_controller_dw_city_big_2_n50_2");
            d_make();
            con = 51;
        }
    } else if (con == 51 && no_box()) {
        con = 52;
    } else if (con == 52 && fig) {
        fig->x = std::min(758.0, fig->x + 4);
        if (fig->x == 758) {
            fig->sprite_index = spr("spr_ivrana_walk_left_dw");
            fig->image_speed = 0;
            con = 53;
        }
    } else if (con == 53) {
        say("\\E2* Now it's YOUR turn.../%", "obj_controller_dw_city_big_2_n53");
        ivranaWaiting = 1;
        con = 54;
    } else if (con == 54 && no_box()) {
        global.interact = interact::free;
        con = 55;
    } else if (con == 55) {
        if (!call_back(2) && p && p->x >= 590) con = 56;
    } else if (con == 56 && fig) {
        fig->x += 12;
        fig->image_index = 1;
        if (fig->x > 798) {
            fig->x = 798;
            fig->sprite_index = spr("spr_ivrana_laugh_dw");
            fig->image_speed = 0.25;
            // Keeps read_switches() from raising a barrier of its own while she is off the switch;
            // the prank's barrier is tracked separately in `prankfield`.
            ignoreHardWork = 1;
            sound(240);
            if (eng::Instance* f = scr_forcefield(680, 1040, 2, 8, 1, 1)) prankfield = f->id;
            timer = 0;
            con = 57;
        }
    } else if (con == 57 && fig) {
        // A player who has gone back as far as x 420 cuts the 60-step wait short.
        if (p && p->x <= 420 && timer <= 60) timer = 61;
        if (timer > 60) {
            fig->x -= 8;
            // From 798 she moves 8 a step, reaching 758 on the fifth, where the prank ends and
            // switch reading resumes.
            if (fig->x <= 760) {
                ignoreHardWork = 0;
                sound(65);
                // Removes every force field in the room, whichever variable holds its id.
                eng::with<obj_forcefield>([](obj_forcefield& f) { f.instance_destroy(); });
                fig->x = 758;
                fig->sprite_index = spr("spr_ivrana_walk_left_dw");
                fig->image_speed = 0;
                fig->image_index = 0;
                con = 58;
            }
        }
    } else if (con == 58) {
        if (!call_back(6) && p && p->x >= 698) {
            global.interact = interact::scene;
            scr_speaker("ivrana");
            msgsetloc(0, "\\E2* Ha ha! Got you!/", "obj_controller_dw_city_big_2_n58_0");
            msgnextloc("\\E2* That's for stepping off the switch!/", "obj_controller_dw_city_big_2_n58_1");
            msgnextloc("\\E3* ... Why do you look so hurt?/%", "obj_controller_dw_city_big_2_n58_2");
            d_make();
            con = 11;
        }
    } else if (con == 70 && no_box()) {
        global.interact = interact::free;
        con = 71;
    } else if (con == 71) {
        if (!call_back(3) && toggle == 1) con = 7;
    }
}

// Here Ivrana's marker holds the near switch and the player crosses to press the far one. States 6
// and 7 turn the player back at the top, 20 and 21 on the right.
void obj_controller_dw_city_big_2::weird_route() {
    obj_mainchara* p = player();
    auto* fig = eng::get<obj_marker>(int(ivranaPuzzle));
    // Shows the message and continues at `next`, the state that waits for the box to close before
    // moving the player back inside.
    auto boundary = [&](double next) {
        global.interact = interact::scene;
        global.msc = 0;
        scr_speaker("no_name");
        msgsetloc(0, "* (Shouldn't leave now.)/%", "obj_controller_dw_city_big_2_w_0");
        d_make();
        con = next;
    };
    if (con == 1 && global.interact == interact::free) {
        set_flag(menulock, 1);
        global.interact = interact::scene;
        scr_speaker("ivrana");
        msgsetloc(0, "\\E3* The barrier comes back when you step off.../", "obj_controller_dw_city_big_2_w1_0");
        msgnextloc("\\E2* So I'll hold the switch./", "obj_controller_dw_city_big_2_w1_1");
        msgnextloc("\\E2* You go across^1, okay?/%", "obj_controller_dw_city_big_2_w1_2");
        d_make();
        con = 2;
    } else if (con == 2 && no_box()) {
        auto* c = ivrana_follower();
        obj_marker* m = scr_dark_marker(c ? c->x : 400, c ? c->y : 1054, c ? c->sprite_index : spr("spr_ivrana_walk_right_dw"));
        m->image_speed = 0;
        ivranaPuzzle = m->id;
        if (c) c->visible = false;
        con = 3;
    } else if (con == 3 && fig) {
        const double dx = 476 - fig->x, dy = 1054 - fig->y, d = std::hypot(dx, dy);
        // The marker moves 4 a step, so a step can overshoot by less than 2; the 2.1 tolerance
        // catches that and stops her from swinging back and forth. It also keeps d away from 0 in
        // the divisions below. From 10 away the distances are 6, then 2, then a snap.
        if (d <= 2.1) {
            setxy(*fig, 476, 1054);
            fig->sprite_index = spr("spr_ivrana_walk_right_dw");
            fig->image_speed = 0;
            con = 4;
        } else {
            fig->x += dx / d * 4;
            fig->y += dy / d * 4;
            fig->image_speed = 0.25;
            fig->sprite_index = spr(dx < 0 ? "spr_ivrana_walk_left_dw" : "spr_ivrana_walk_right_dw");
            scr_depth(*fig);
        }
    } else if (con == 4) {
        auto* z = eng::instance_create<obj_readable_room1>(480, 1120);
        z->image_xscale = z->image_yscale = 2;
        z->extflag = std::string("weird");
        // Kept so that state 11 can delete the object once the far switch has been pressed.
        ivranaWaitCheck = z->id;
        global.interact = interact::free;
        con = 5;
    } else if (con == 5) {
        if (p && p->y <= 1020)
            boundary(6);
        else if (p && p->x >= 666) {
            timer = 0;
            con = 9;
        }
    } else if (con == 6 && no_box()) {
        con = 7;
    } else if (con == 7) {
        if (p) p->y = 1022;
        global.facing = 0;
        global.interact = interact::free;
        // `fakeStep` tells whether the short animation of state 9 has already played, so turning
        // back does not replay it.
        con = fakeStep == 0 ? 5 : 10;
    } else if (con == 9 && fig) {
        fig->image_speed = 0.25;
        if (timer >= 15 || bothToggled == 1) {
            fig->image_speed = 0;
            fig->image_index = 0;
            fakeStep = 1;
            if (bothToggled == 1) {
                timer = 0;
                con = 11;
            } else {
                con = 10;
            }
        }
    } else if (con == 10) {
        if (p && p->y <= 1020)
            boundary(6);
        else if (p && p->x > 880)
            boundary(20);
        else if (bothToggled == 1) {
            timer = 0;
            con = 11;
        }
    } else if (con == 20 && no_box()) {
        con = 21;
    } else if (con == 21) {
        // Just inside the 880 limit, so state 10 does not trigger the same message again.
        if (p) p->x = 876;
        global.facing = 3;
        global.interact = interact::free;
        con = 10;
    } else if (con == 11 && timer > 15 && fig) {
        fig->sprite_index = spr("spr_ivrana_walk_right_dw");
        global.interact = interact::scene;
        global.facing = 3;
        safe_delete(ivranaWaitCheck);
        timer = 0;
        con = 12;
    } else if (con == 12 && fig) {
        const double tx = p ? p->x - 80 : fig->x, ty = p ? p->y - 18 : fig->y;
        // `timer` was zeroed in state 11 and step() adds 1 before this runs, so the 32-step move
        // is started exactly once, on the first pass.
        if (timer == 1) scr_move_to_point_over_time(*fig, tx, ty, 32);
        fig->image_speed = 0.25;
        if (timer >= 33) {
            if (auto* c = ivrana_follower()) {
                setxy(*c, fig->x, fig->y);
                c->visible = true;
                scr_caterpillar_facing(1);
                scr_caterpillar_interpolate(*c);
            }
            fig->visible = false;
            con = 13;
        }
    } else if (con == 13) {
        scr_speaker("ivrana");
        msgsetloc(0, "\\E3* T-teamwork... right?/%", "obj_controller_dw_city_big_2_w13");
        d_make();
        // `con` is a double, which allows states in between. The equality tests work because the
        // same literal is assigned and compared.
        con = 13.5;
    } else if (con == 13.5 && no_box()) {
        set_flag(menulock, 0);
        global.interact = interact::free;
        con = 13.6;
    } else if (con == 13.6 && p && (p->x > 1000 || p->x < 420)) {
        global.interact = interact::scene;
        global.msc = 1163;
        scr_text(*this, 1163);
        d_make();
        con = 14;
    } else if (con == 14 && no_box()) {
        sound(197);
        // Progress moves on only after the closing text, when the player has walked past either
        // end of the area (x above 1000 or below 420).
        set_flag(sidebprogress, 4);
        global.interact = interact::free;
        con = 15;
    }
}
