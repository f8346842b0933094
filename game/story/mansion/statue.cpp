/*
 * Runs a set of mansion props: a lock opened with a key item, a basement door, a switch light,
 * second floor doors and sides that follow story flags, and a stone figure that can be pushed.
 * Talking to a prop arrives as a user event, which sets global.interact to scene and leaves a
 * state number behind. Later step calls read that number, wait for the text box or movement to
 * end, and give control back. Lasting results go into global flags, which the create methods read
 * to decide whether a prop still stands.
 */
#include "game/story/mansion/statue.h"

#include <cmath>

#include "engine/core/room.h"
#include "engine/core/world.h"
#include "game/content/npc/obj_npc_room.h"
#include "game/content/npc/obj_npc_sign.h"
#include "game/content/npc/obj_readable_room1.h"
#include "game/core/flags.h"
#include "game/core/interact_states.h"
#include "game/core/user_events.h"
#include "game/fx/castle_props.h"
#include "game/items/items.h"
#include "game/overworld/markers.h"
#include "game/overworld/obj_mainchara.h"
#include "game/overworld/ow_bridge.h"
#include "game/screen/screen_fx.h"
#include "game/state/globals.h"
#include "game/text/msg.h"
#include "game/text/speaker.h"
#include "game/util/helpers.h"
#include "game/util/names.h"
#include "game/util/tweens.h"

using namespace velflags;

VEL_REGISTER(obj_mansion_dezova_lock) {}
VEL_REGISTER(obj_mansion_basement_door) {}
VEL_REGISTER(obj_mansion_switch) {}
VEL_REGISTER(obj_dw_mansion_entranceDoor) {}
VEL_REGISTER(obj_lockedDoor_mansion_east_2f_transformed_new) {}
VEL_REGISTER(obj_controller_dw_mansion_east_2f_transformed_new) {}
VEL_REGISTER(obj_pushable_hoxby) {}

namespace {
constexpr double kDezova = 12;

// A negative id counts as a layer the room lacks and is skipped, so callers need not check first.
void layer_shown(const char* name, bool on) {
    const int l = eng::layer_get_id(name);
    if (l >= 0) eng::layer_set_visible(l, on);
}

// After a refusal: control back once its box is gone, and no second press at once.
void release_after_box(obj_interactablesolid& self) {
    // The talk handlers set myinteract to 3 as they open a refusal box, so this does nothing until
    // such a box has been opened and closed.
    if (self.myinteract == 3 && !d_ex()) {
        global.interact = interact::free;
        self.myinteract = 0;
        if (obj_mainchara* p = player()) p->onebuffer = 5;
    }
}
}  // namespace

// ---- The DezOva lock ----

obj_mansion_dezova_lock::obj_mansion_dezova_lock() { sprite_index = spr("spr_mansion_dezova_lock"); }

void obj_mansion_dezova_lock::create() {
    obj_interactablesolid::create();
    image_speed = 10;
    scr_depth(*this);
    // Opening the lock stores 4 in this flag, so a lock created afterwards removes itself at once.
    if (flag(salesmanprogress) >= 4) instance_destroy();
}

void obj_mansion_dezova_lock::user_event(int n) {
    // The lock still exists while it fades, with the key item already taken. Without the unlocked
    // test, a second talk would fall into the refusal branch.
    if (n != uev::interactable::talk || unlocked) return;
    scr_speaker("no_name");
    if (scr_keyitemcheck(*this, kDezova) == 0) {
        msgsetloc(0, "* (It seems impossible to open.)/%", "obj_mansion_dezova_lock_slash_Other_10_gml_4_0");
        myinteract = 3;
    } else {
        unlocked = true;
        scr_keyitemremove(*this, kDezova);
        msgsetloc(0, "* (You used the DEZOVA.)/%", "obj_mansion_dezova_lock_slash_Other_10_gml_8_0");
        set_flag(salesmanprogress, 4);
        // Leaves myinteract alone, unlike the refusal, so release_after_box does not hand control
        // back before the fade is over.
        con = 1;
    }
    global.interact = interact::scene;
    mydialoguer = ow_open_dialogue();
}

// The states are separate ifs, so one call can pass through several. When the box closes, con goes
// 1, 2, 3 and fade_timer reaches 1 in the same step; the thirtieth counted step sets con to 4 and,
// with no box open, destroys the lock.
void obj_mansion_dezova_lock::step() {
    if (con == 1 && !d_ex()) {
        ow::sound("snd_locker");
        con = 2;
    }
    if (con == 2 && !d_ex()) {
        scr_lerpvar(*this, "image_alpha", 1.0, 0, 30);
        con = 3;
    }
    if (con == 3) {
        fade_timer += 1;
        if (fade_timer >= 30) con = 4;
    }
    if (con == 4 && !d_ex()) {
        con = 99;
        global.interact = interact::free;
        instance_destroy();
        return;
    }
    release_after_box(*this);
}

// ---- The basement door ----

void obj_mansion_basement_door::create() {
    obj_interactablesolid::create();
    depth = 800000;
    // A flag value of 1 means closed. With any other value the tile layer is hidden and the object
    // goes before it creates the block and the readable.
    closed_door = flag(basementswitch);
    layer_shown("TILES_Door_Closed", closed_door == 1);
    if (closed_door != 1) {
        instance_destroy();
        return;
    }
    auto* b = eng::instance_create<obj_solidblock>(240, 280);
    b->image_xscale = 2;
    collider = b->id;
    auto* r = eng::instance_create<obj_readable_room1>(240, 280);
    r->image_xscale = 4;
    r->image_yscale = 2;
    interactable = r->id;
}

void obj_mansion_basement_door::user_event(int n) {
    if (n != uev::interactable::talk) return;
    scr_speaker("no_name");
    msgsetloc(0, "* (The door rattles,^1 but does not open.)/%", "obj_mansion_basement_door_slash_Other_10_gml_3_0");
    myinteract = 3;
    global.interact = interact::scene;
    mydialoguer = ow_open_dialogue();
}

void obj_mansion_basement_door::step() { release_after_box(*this); }

// ---- A switch showing a flag, and a door for looks ----

obj_mansion_switch::obj_mansion_switch() { sprite_index = spr("spr_mansion_switch_light"); }

void obj_mansion_switch::create() {
    image_xscale = image_yscale = 2;
    image_speed = 0;
    if (global.lang == "ja") sprite_index = spr("spr_ja_mansion_switch_light");
    // The member flag holds an index and hides the function of the same name, hence the leading
    // colons. The value stored under that index is used directly as the image frame.
    image_index = ::flag(int(flag));
    scr_depth(*this);
}

// Read again each step, so the light follows a change made elsewhere while the room is open.
void obj_mansion_switch::step() { image_index = ::flag(int(flag)); }

obj_dw_mansion_entranceDoor::obj_dw_mansion_entranceDoor() { sprite_index = spr("spr_dw_mansion_entrance_door"); }

void obj_dw_mansion_entranceDoor::create() {
    visible = true;
    image_xscale = image_yscale = 2;
    scr_depth(*this);
}

// ---- The second floor's door and sides ----

void obj_lockedDoor_mansion_east_2f_transformed_new::create() {
    // The door opens only between the two events: kitchen done, dining hall not yet. This is
    // tested at creation, so a flag that changes later has no effect on a door already standing.
    if (flag(kitchendone) == 1 && flag(dininghalldone) == 0) {
        layer_shown("TILES_LOCKED_DOOR", false);
        // Removes every sign instance in the room, with no test of which one belongs to the door.
        eng::with<obj_npc_sign>([](obj_npc_sign& s) { s.instance_destroy(); });
        instance_destroy();
    }
}

// Both sides start hidden and marked unopened. The first step then opens any side whose flag is
// already set, by the same path as a switch thrown in play.
void obj_controller_dw_mansion_east_2f_transformed_new::create() {
    sidea = sideb = 0;
    layer_shown("TILES_SIDE_A", false);
    layer_shown("TILES_SIDE_B", false);
}

void obj_controller_dw_mansion_east_2f_transformed_new::step() {
    // The side variable is a latch: once it is 1, the layer and blocks are not touched again.
    // Blocks are matched by their own flag member, 1 for side A and 2 for side B.
    auto open = [](double& side, int f, const char* layer, double blocks) {
        if (side != 0 || flag(f) != 1) return;
        layer_shown(layer, true);
        eng::with<obj_solidblock_destructable>([blocks](obj_solidblock_destructable& b) {
            if (b.flag == blocks) b.instance_destroy();
        });
        side = 1;
    };
    open(sidea, redartswitch_a, "TILES_SIDE_A", 1);
    open(sideb, redartswitch_b, "TILES_SIDE_B", 2);
}

// ---- Hoxby in stone ----

obj_pushable_hoxby::obj_pushable_hoxby() { sprite_index = spr("spr_cutscene_20_hoxby_stone"); }

void obj_pushable_hoxby::create() {
    obj_interactablesolid::create();
    image_xscale = image_yscale = 2;
    image_speed = 0;
}

void obj_pushable_hoxby::user_event(int n) {
    if (n != uev::interactable::talk) return;
    if (global.interact != interact::free) return;
    // Only facings 1 and 3 push; push_step moves right for 1 and left for the other.
    if (global.facing != 1 && global.facing != 3) return;
    movedir = global.facing;
    ow::sound("snd_noise");
    ow::sound("snd_pushstone");
    global.interact = interact::scene;
    movecourse = 1;
    movetimer = 0;
}

// Moves the stone one step of a push. On the flat that is 2 pixels for 20 steps, 40 in all.
// Leftward from 1070 or less it is 1 left and half down for 40 steps, so 40 across and 20 down.
// The target is set anew each step, so a push crossing 1070 runs on to 40 steps in total.
void obj_pushable_hoxby::push_step() {
    auto dust = [this](double dx) {
        auto* d = eng::instance_create<obj_slidedust>(x + dx, y + sprite_height());
        d->depth = depth + 10;
    };
    bool done = false;
    if (movedir == 1) {
        x = x + 2;
        movetimetarget = 20;
        // With the timer running 0 to 19 this gives five puffs, at 1, 5, 9, 13 and 17. The slower
        // slope uses 8 to get five as well.
        if (std::fmod(movetimer, 4) == 1) dust(16);
        if (x >= 2018) {
            x = 2018;
            ow::sound("snd_noise");
            done = true;
        }
    } else if (x > 1070) {
        x = x - 2;
        movetimetarget = 20;
        if (std::fmod(movetimer, 4) == 1) dust(sprite_width() - 6);
    } else {
        x = x - 1;
        y = y + 0.5;
        movetimetarget = 40;
        if (std::fmod(movetimer, 8) == 1) dust(sprite_width() - 6);
    }
    movetimer += 1;
    if (!done && movetimer < movetimetarget) return;
    movetimer = 0;
    movecourse = 0;
    // Tested when a push ends, not during it. A push from 1070 reaches 1030 and is set back to
    // 1038. Control stays withheld here, and serve returns it at the end.
    if (x <= 1038) {
        x = 1038;
        eng::instance_create<obj_shake>(0, 0);
        ow::sound("snd_impact");
        con = 1;
        timer = 0;
        // This object hides but lives on to run serve, while a separate room figure takes its
        // place on screen.
        visible = false;
        auto* s = eng::instance_create<obj_npc_room>(1036, 258);
        s->sprite_index = spr("spr_cutscene_20_hoxby_stone_lt");
        s->image_index = 0;
        s->image_speed = 0;
        interactablehoxby = s->id;
    } else {
        global.interact = interact::free;
    }
}

// Drops plate, food and bib in turn, each landing advancing con. The spawn variables ensure one of
// each, since a state's block runs every step until its piece lands.
void obj_pushable_hoxby::serve() {
    auto faller = [](double x0, double y0, const char* sprite, double angle) {
        obj_marker* m = scr_marker(x0, y0, spr(sprite));
        m->image_xscale = m->image_yscale = 2;
        m->image_angle = angle;
        m->visible = true;
        m->set_vspeed(12);
        return m;
    };
    if (con == 1) {
        timer += 1;
        if (timer >= 60) con = 2;
    }
    if (con == 2) {
        global.interact = interact::scene;
        if (spawnplate == 0) {
            spawnplate = 1;
            plate = faller(1004, -36, "spr_plate", 15)->id;
        }
        if (eng::Instance* p = inst(plate)) {
            scr_depth(*p);
            // Pieces fall 12 per step and can pass the line, so the test is a threshold and the
            // landing height is then set exactly. From -36, 27 moves give 288, which becomes 294.
            if (p->y >= 286) {
                ow::sound("snd_noise");
                p->y = 294;
                p->set_speed(0);
                p->image_angle = 0;
                con = 3;
            }
        }
    }
    if (con == 3) {
        if (spawnfood == 0) {
            spawnfood = 1;
            food = faller(1018, -28, "spr_food", -15)->id;
        }
        eng::Instance* f = inst(food);
        if (f) {
            if (eng::Instance* p = inst(plate)) f->depth = p->depth - 10;
            f->image_angle = f->image_angle - 12;
            if (f->y >= 294) {
                ow::sound("snd_noise");
                f->y = 302;
                f->image_angle = 0;
                f->set_speed(0);
                con = 4;
            }
        }
    }
    if (con == 4) {
        eng::Instance* seat = inst(interactablehoxby);
        if (spawnbib == 0) {
            spawnbib = 1;
            // With the figure still at 1036 this gives 1072, the same as the fallback.
            bib = faller(seat ? seat->x + 36 : 1072, -36, "spr_bib", 150)->id;
        }
        eng::Instance* b = inst(bib);
        if (b) {
            b->image_angle = b->image_angle + 8;
            if (seat) b->depth = seat->depth - 50;
            if (b->y >= 288) {
                // The bib marker is replaced by a figure sprite that includes it. Plate and food
                // markers are left in place when this object destroys itself.
                b->instance_destroy();
                if (seat) seat->sprite_index = spr("spr_cutscene_20_hoxby_stone_bib");
                set_flag(hoxby_statue, 1);
                global.interact = interact::free;
                ow::sound("snd_noise");
                instance_destroy();
            }
        }
    }
}

// Depth is refreshed each step because y changes on the slope. push_step comes before serve, so
// the step that ends the last push also counts as the first of the 60 waited.
void obj_pushable_hoxby::step() {
    scr_depth(*this);
    eng::with<obj_slidedust>([](obj_slidedust& d) { d.gravity = -1; });
    if (movecourse == 1) push_step();
    if (con >= 1) serve();
}
