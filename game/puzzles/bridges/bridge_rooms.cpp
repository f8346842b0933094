/*
 * Runs the scripted events of the mansion's bridge rooms as small state machines that advance in
 * step(). A controller stores the ids of the instances it makes as numbers and looks them up again
 * on later steps, so a destroyed instance shows up as a null pointer. Saved flags tell create()
 * how far an event got on an earlier visit, and it rebuilds that stage instead of replaying it.
 * Scenes hold the player by setting global.interact to scene, and the branch that ends a scene
 * must set it back to free.
 */
#include "game/puzzles/bridges/bridge_rooms.h"
#include "engine/core/world.h"
#include "game/content/npc/obj_npc_room.h"
#include "game/core/flags.h"
#include "game/core/interact_states.h"
#include "game/core/view.h"
#include "game/hazards/chase_enemy.h"
#include "game/overworld/camera.h"
#include "game/overworld/caterpillar.h"
#include "game/overworld/chests.h"
#include "game/overworld/markers.h"
#include "game/overworld/obj_mainchara.h"
#include "game/overworld/ow_bridge.h"
#include "game/puzzles/bridges/bridges.h"
#include "game/puzzles/vases/vase.h"
#include "game/save/save_slot.h"
#include "game/screen/screen_fx.h"
#include "game/state/globals.h"
#include "game/story/scene_frame.h"
#include "game/text/msg.h"
#include "game/text/speaker.h"
#include "game/util/helpers.h"
#include "game/util/tweens.h"

using namespace velflags;

VEL_REGISTER(obj_controller_dw_mansion_bridges_funny) {}
VEL_REGISTER(obj_controller_dw_mansion_bridges) {}
VEL_REGISTER(obj_dw_mansion_bridges_chestSpawner) {}
VEL_REGISTER(obj_controller_room_dw_mansion_bridges) {}
VEL_REGISTER(obj_controller_mansion_hands) {}

namespace {
// With like given, the new butler takes over its scale and frame, so a walking marker can be
// exchanged for an npc without a visible jump. With null it stands at scale 2 on its default
// frame.
obj_npc_room* friendly_butler(double x, double y, const eng::Instance* like) {
    auto* b = eng::instance_create<obj_npc_room>(x, y);
    b->sprite_index = spr("spr_npc_butler");
    b->image_xscale = like ? double(like->image_xscale) : 2;
    b->image_yscale = like ? double(like->image_yscale) : 2;
    if (like) b->image_index = like->image_index;
    b->image_speed = 0;
    scr_depth(*b);
    return b;
}

// Setting alarm 0 goes straight to the switch's swap(), past its walk-clear scene and its sound.
// Use it for swaps that the player did not make.
void swap_right_of(double x0) {
    eng::with<obj_bridgeSwapper>([x0](obj_bridgeSwapper& s) {
        if (s.x > x0) s.alarm[0] = 1;
    });
}
}  // namespace

// ---- The side room ----

void obj_controller_dw_mansion_bridges_funny::create() {
    x = -100;
    y = -100;
    // The flag holds the stage: 0 means the butler is still stuck, 1 means he was freed and waits
    // as an npc, and 2 means the vase has been dropped. At 2 nothing is created here, so stuck and
    // friendly both stay at -4.
    const double f = flag(funnybridges);
    if (f == 0) {
        obj_marker* m = scr_dark_marker(1500, 0, spr("spr_npc_butler"));
        m->image_speed = 0;
        stuck = m->id;
    } else if (f == 1) {
        friendly = friendly_butler(1280, 140, nullptr)->id;
        // The swap is put off to the first step, because a switch created after this controller
        // would be missed by a loop run here.
        swapnext = 1;
    }
}

// Waits until the switch tagged tuxletRescue sets saved by name, then walks the marker left, down
// and left again at 8 pixels a step. The min and max calls make it land exactly on the corners,
// which the equality tests need: from x 1500 it reaches 1380 after 15 steps, and the 16th stops at
// 1376 instead of 1372.
void obj_controller_dw_mansion_bridges_funny::rescue_walk() {
    eng::Instance* b = inst(stuck);
    if (!saved || !b) return;
    global.interact = interact::scene;
    b->image_speed = 0.25;
    scr_depth(*b);
    if (stuckcon == 0) {
        b->x = std::max(1376.0, b->x - 8);
        if (b->x == 1376) stuckcon = 1;
    } else if (stuckcon == 1) {
        b->y = std::min(140.0, b->y + 8);
        if (b->y == 140) stuckcon = 2;
    } else if (stuckcon == 2) {
        b->x = std::max(1280.0, b->x - 8);
        if (b->x == 1280) {
            // Saved at the spot where create() puts the butler for stage 1, so coming back to the
            // room finds him at the same 1280, 140.
            set_flag(funnybridges, 1);
            stuckcon = 3;
        }
    } else {
        // The npc must be made before the marker goes, since it reads the marker's position, scale
        // and frame. Once the marker is gone, the early return above ends this walk for good and
        // the lock is no longer renewed.
        friendly = friendly_butler(b->x, b->y, b)->id;
        b->instance_destroy();
        global.interact = interact::free;
    }
}

// Started by the decoy switch, which sets spawnVaseTrig. vaseSpawned keeps it to one vase, and the
// rest of the method moves that vase on later steps.
void obj_controller_dw_mansion_bridges_funny::drop_vase() {
    if (spawnVaseTrig == 1 && vaseSpawned == 0) {
        // Stage 2 is stored as soon as the vase appears, not when it breaks. The next visit then
        // has no butler, and the decoy switch shows as already thrown.
        set_flag(funnybridges, 2);
        global.interact = interact::scene;
        vaseSpawned = 1;
        auto* v = eng::instance_create<obj_queenvase>(1078, -70);
        v->image_index = 0;
        v->image_xscale = v->image_yscale = 2;
        // The vase's own con doubles as the landing mark: 0 while this method moves it, 1 once it
        // rests at y 294.
        v->set_var("con", 0.0);
        newspeed = 4;
        vase = v->id;
    }
    auto* v = eng::get<obj_queenvase>(int(vase));
    if (!v) {
        // Broken before it landed: the fall is over and the player moves again.
        if (vaseSpawned == 1 && vase != -4) {
            global.interact = interact::free;
            vase = -4;
        }
        return;
    }
    tuxletLines = 1;
    if (v->field("con").num() == 0) {
        // The speed grows before the move, so the steps are 6, 9, 12 and then 12 each time. From y
        // -70 the vase passes 294 on the 32nd step and is set back to exactly 294.
        newspeed = std::clamp(newspeed * 1.5, 0.0, 12.0);
        if (v->y <= 294) v->y = v->y + newspeed;
        if (v->y >= 294) {
            v->y = 294;
            v->set_var("con", 1.0);
            global.interact = interact::free;
        }
    }
}

// vaseCrackedCon drives this scene: -1 waits for the break, 0 chases, 1 exchanges the chaser for a
// still marker, 2 and 3 hold the talk, 4 walks the butler off, and 5 is the end.
void obj_controller_dw_mansion_bridges_funny::chase() {
    const int shards = spr("spr_queenvase");
    // A marker wearing the vase's sprite is taken as the sign that the vase broke. vaseCracked is
    // never cleared, so the marker may vanish later without harm.
    eng::with<obj_marker>([&](obj_marker& m) {
        if (m.sprite_index == shards) vaseCracked = 1;
    });
    auto* friend_ = eng::get<obj_npc_room>(int(friendly));
    // The npc has to exist, because the chaser takes its place and scale. A room entered at stage
    // 2 has no such npc, and the chase does not start there.
    if (vaseCracked == 1 && vaseCrackedCon == -1 && friend_) {
        auto* e = eng::instance_create<obj_chaseenemy>(friend_->x, friend_->y + 18);
        e->image_xscale = friend_->image_xscale;
        e->image_yscale = friend_->image_yscale;
        e->sprite_index = spr("spr_npc_tuxlet_sweep_walk");
        e->image_speed = 0.25;
        e->myencounter = 64;
        e->radius = 100000;
        e->ignoresolid = 1;
        e->alertcon = 0;
        e->chasetype = 4;
        chaser = e->id;
        friend_->instance_destroy();
        vaseCrackedCon = 0;
    }
    obj_mainchara* p = player();
    if (vaseCrackedCon == 0) {
        auto* e = eng::get<obj_chaseenemy>(int(chaser));
        if (!e || !p) return;
        // Puts the chaser 8 pixels to the right of whoever it reached and locks the player in the
        // same step. With the player at x 600 and 40 wide, a chaser at 648 or less is caught and
        // set to 648.
        auto pin = [&](double right_edge) {
            e->x = right_edge + 8;
            global.interact = interact::scene;
            timer = 0;
            vaseCrackedCon = 1;
        };
        if (e->x <= p->x + p->sprite_width() + 8) {
            pin(p->x + p->sprite_width());
        } else {
            eng::with<obj_caterpillarchara>([&](obj_caterpillarchara& c) {
                // The state test keeps the first follower reached as the one that counts. Without
                // it a later follower could move the chaser again.
                if (vaseCrackedCon == 0 && e->x <= c.x + c.sprite_width() + 8) pin(c.x + c.sprite_width());
            });
        }
    } else if (vaseCrackedCon == 1) {
        auto* e = eng::get<obj_chaseenemy>(int(chaser));
        if (e) {
            // A plain marker replaces the chaser, so nothing goes on hunting the party while the
            // butler talks and leaves.
            obj_marker* m = scr_dark_marker(e->x, 208, spr("spr_npc_tuxlet_sweep"));
            m->image_xscale = e->image_xscale;
            m->image_yscale = e->image_yscale;
            m->image_index = 0;
            m->image_speed = 0;
            scr_depth(*m);
            leaver = m->id;
            e->instance_destroy();
        }
        timer = 0;
        vaseCrackedCon = 2;
    } else if (vaseCrackedCon == 2) {
        timer += 1;
        if (timer == 15) {
            global.facing = 1;
            // The followers get their sprites by hand here, with fun set to 1. State 4 sets fun
            // back to 0 when the butler is gone, so a new way out of this scene must do that too.
            eng::with<obj_caterpillarchara>([](obj_caterpillarchara& c) {
                c.fun = 1;
                c.sprite_index = c.rsprite;
                c.image_index = 0;
            });
        }
        if (timer == 30) {
            scr_speaker("no_name");
            msgsetloc(0, "* .../", "obj_controller_dw_mansion_bridges_funny_slash_Step_0_gml_60_0");
            msgnextloc("* I'll let it slide.^1 Just this once./%", "obj_controller_dw_mansion_bridges_funny_slash_Step_0_gml_60_1");
            open_box();
            vaseCrackedCon = 3;
        }
    } else if (vaseCrackedCon == 3) {
        if (no_box()) vaseCrackedCon = 4;
    } else if (vaseCrackedCon == 4) {
        eng::Instance* m = inst(leaver);
        eng::with<obj_caterpillarchara>([](obj_caterpillarchara& c) {
            c.sprite_index = c.lsprite;
            c.image_index = 0;
        });
        if (m) {
            m->sprite_index = spr("spr_npc_butler");
            m->y = 188;
            m->image_speed = 0.25;
            m->x = m->x - 8;
            scr_depth(*m);
            // The followers turn left as soon as he sets off, but the player turns when he has
            // passed the player's own x.
            if (p && m->x < p->x) global.facing = 3;
        }
        // He counts as gone once his full width is past the left edge of the view. A missing
        // marker ends the scene as well, since otherwise the player would stay locked.
        if (!m || m->x < camerax() - (m ? m->sprite_width() : 0)) {
            if (m) m->instance_destroy();
            global.interact = interact::free;
            eng::with<obj_caterpillarchara>([](obj_caterpillarchara& c) {
                c.fun = 0;
                c.image_index = 0;
            });
            vaseCrackedCon = 5;
        }
    }
}

// The three parts run on every step and return or fall through when their own state has nothing to
// do. drop_vase() comes before chase(), so the fall is handled before the break is looked for.
void obj_controller_dw_mansion_bridges_funny::step() {
    if (swapnext == 1) {
        swapnext = 0;
        swap_right_of(1550);
    }
    rescue_walk();
    drop_vase();
    chase();
    // The friendly butler's talk reads this under its older name.
    set_var("vevuzuLines", tuxletLines);
}

// ---- The hall's chest ----

namespace {
double make_chest(double x, double y) { return eng::instance_create<obj_treasure_room>(x, y)->id; }
}  // namespace

// On a return visit the chest stands at y 280 from the start, while the first time step() puts it
// at y 200. chestSpawned keeps step() from adding a second one.
void obj_controller_dw_mansion_bridges::create() {
    if (flag(bridgesdone) == 1) {
        chest = make_chest(1160, 280);
        chestSpawned = 1;
    }
}

void obj_controller_dw_mansion_bridges::step() {
    // The count pauses while a chaser exists but is not set back, so the 60 steps need not be in a
    // row.
    if (chestSpawned != 0 || eng::exists<obj_chaseenemy>()) return;
    timer += 1;
    if (timer >= 60) {
        chest = make_chest(1160, 200);
        chestSpawned = 1;
        // Recorded when the chest appears, not when it is opened, so leaving without opening it
        // still brings it back through create().
        set_flag(bridgesdone, 1);
        timer = 0;
    }
}

void obj_dw_mansion_bridges_chestSpawner::create() {
    // Nothing in the chapter writes chest_bridges; the hall's own chest records its opening
    // under the flag the chest keeps, so this placer tests that flag instead.
    if (flag(bridgesdone) == 1) instance_destroy();
}

// The first five steps are ignored, which gives chasers time to appear before their absence is
// believed. spawned then stays set, so a later chaser does not stop the count. With no chaser at
// all, spawned is set on step 6 and the chest comes on step 65.
void obj_dw_mansion_bridges_chestSpawner::step() {
    timer += 1;
    if (timer > 5 && !eng::exists<obj_chaseenemy>()) spawned = 1;
    if (spawned == 1) {
        spawntimer += 1;
        if (spawntimer >= 60) {
            chest = make_chest(x, y);
            instance_destroy();
        }
    }
}

// ---- The hands ----

namespace {
// Both hands use one sprite: the frame picks the pose, and the negative x scale mirrors it.
obj_marker* hand(double x, double y, double frame, double depth) {
    obj_marker* h = scr_marker(x, y, spr("spr_dw_mansion_hands_cutscene"));
    h->image_index = frame;
    h->image_xscale = -2;
    h->image_yscale = 2;
    h->image_speed = 0;
    h->depth = depth;
    return h;
}
obj_marker* bubbles(double x, double y, double depth) {
    obj_marker* b = scr_marker_animated(x, y, spr("spr_mansion_hands_bubbles"), 0.25);
    b->image_xscale = b->image_yscale = 2;
    b->depth = depth;
    return b;
}
// Starts a tween from the present x and returns at once. The caller has to wait out the frames
// before the next slide, or that one would start from a half-finished position. A null instance is
// skipped.
void slide(eng::Instance* i, double dx, double frames) {
    if (i) scr_lerpvar_instance(double(i->id), "x", double(i->x), i->x + dx, frames);
}
}  // namespace

void obj_controller_mansion_hands::create() {
    depth = 890200;
    hand1 = hand(264, 64, 3, depth)->id;
    bubbles1 = bubbles(184, 238, 890100)->id;
    // After the lever was pulled on an earlier visit, the finished scene is set up directly. No
    // branch in step() matches con 99, so just the bubbles keep following the hands.
    if (flag(handslever) == 1) {
        hand2 = hand(499, 64, 1, 890200)->id;
        bubbles2 = bubbles(420, 238, 890100)->id;
        ow::destroy_all("obj_camera_area");
        con = 99;
    }
}

// The states are separate ifs in rising order, so one call can finish a state and begin the next.
// State 5, for example, starts the slides and state 6 counts its first tick in the same step.
void obj_controller_mansion_hands::step() {
    // The lever's pull is the signal.
    if (con == 0 && flag(handslever) == 1) con = 1;
    eng::Instance* h1 = inst(hand1);
    eng::Instance* h2 = inst(hand2);
    if (con == 1 && !d_ex()) {
        global.interact = interact::scene;
        // The second hand starts at y 258 and climbs 2 pixels a step to 64, which takes 97 steps.
        obj_marker* h = hand(498, 258, 1, depth - 30);
        hand2 = h->id;
        h2 = h;
        obj_marker* c = scr_marker(416, 246, spr("spr_mansion_hands_coverup"));
        c->image_xscale = c->image_yscale = 2;
        // This depth lies between the hand's and that of the bubbles, which sit 100 below the
        // hand's.
        c->depth = h->depth - 20;
        coverup = c->id;
        bubbles2 = bubbles(420, 238, h->depth - 100)->id;
        con = 2;
    }
    if (con == 2 && h2) {
        if (h2->y > 64) h2->y = h2->y - 2;
        if (h2->y <= 64) {
            h2->y = 64;
            timer = 0;
            con = 3;
        }
    }
    if (con == 3) {
        timer += 1;
        if (timer >= 1) {
            // State 3 needs a single tick, so the cover goes in the very step in which the hand
            // arrives.
            if (eng::Instance* c = inst(coverup)) c->instance_destroy();
            timer = 0;
            con = 4;
        }
    }
    if (con == 4) {
        timer += 1;
        if (timer >= 5) con = 5;
    }
    if (con == 5) {
        // The three pairs of slides add up to zero and bring the hands home. The first goes from
        // 264 to 200, then 364, then 264 again; the second mirrors it with 64, -164 and 100.
        // Change one distance and the others must follow.
        slide(h1, -64, 14);
        slide(h2, 64, 14);
        timer = 0;
        con = 6;
    }
    if (con == 6) {
        timer += 1;
        if (timer >= 15) con = 7;
    }
    if (con == 7) {
        slide(h1, 164, 8);
        slide(h2, -164, 8);
        timer = 0;
        con = 8;
    }
    if (con == 8) {
        timer += 1;
        if ((timer == 2 || timer == 4 || timer == 6) && h1 && h2) {
            scr_afterimagefast(*h1);
            scr_afterimagefast(*h2);
        }
        if (timer == 8) {
            ow::sound("snd_bump");
            eng::instance_create<obj_shake>(0, 0);
        }
        if (timer == 9) {
            slide(h1, -100, 16);
            slide(h2, 100, 16);
            // Reaches every switch in the room through its alarm, so the bridge changes without a
            // press or the party being walked aside.
            eng::with<obj_bridgeSwapper>([](obj_bridgeSwapper& s) { s.alarm[0] = 1; });
            timer = 0;
            con = 9;
        }
    }
    if (con == 9) {
        timer += 1;
        if (timer >= 45) {
            scr_speaker("no_name");
            msgsetloc(0, "* (The hand seems to be out of the way now.)/%", "obj_controller_mansion_hands_slash_Step_0_gml_40_0");
            open_box();
            timer = 0;
            con = 10;
        }
    }
    if (con == 10 && no_box()) {
        // Timer 0 makes the camera move start once. Control returns at 13, after the 12 given to
        // the camera.
        if (timer == 0)
            if (obj_mainchara* p = player()) scr_camerareset(*p, 12);
        timer += 1;
        if (timer >= 13) {
            global.interact = interact::free;
            global.facing = 0;
            scr_tempsave();
            con = 11;
        }
    }
    // The bubbles keep 82 pixels to the left of their hand through the slides. The second pair
    // joins in after state 3, and con 99 passes that test too: a hand at 499 puts its bubbles at
    // 417.
    if (eng::Instance* b = inst(bubbles1); b && h1) b->x = h1->x - 82;
    if (con > 3)
        if (eng::Instance* b = inst(bubbles2); b && h2) b->x = h2->x - 82;
}
