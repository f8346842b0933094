/*
 * Carries a conversation from the player's search to the return of control. The search picks a
 * thing in front of the player, and scr_interact marks it with myinteract 1 and raises its talk
 * event. The handler resets the global text state, loads the lines and opens a box, which moves
 * myinteract to 3. From then on the thing's step watches the box and frees global.interact once it
 * is gone.
 */
#include "game/overworld/interact.h"

#include "engine/base/mathx.h"
#include "engine/core/collision.h"
#include "engine/core/world.h"
#include "game/state/globals.h"
#include "game/core/interact_states.h"
#include "game/core/user_events.h"
#include "game/overworld/obj_mainchara.h"
#include "game/overworld/ow_bridge.h"
#include "game/text/msg.h"
#include "game/text/obj_dialoguer.h"
#include "game/text/obj_writer.h"
#include "game/text/dialogue_table.h"
#include "game/util/helpers.h"

VEL_REGISTER(obj_interactable) {}
VEL_REGISTER(obj_interactablesolid) {}
VEL_REGISTER(obj_readable) {}

double ow_open_dialogue() { return eng::instance_create<obj_dialoguer>(0, 0)->id; }

void obj_interactablesolid::create() {
    myinteract = 0;
    image_speed = 0;
    scr_depth(*this);
    extflag = 0;
}

void obj_readable::create() {
    myinteract = 0;
    image_speed = 0;
}

void scr_talk_reset(std::string_view text, std::string_view key) {
    global.msc = 0;
    global.typer = global.darkzone == 1 ? 6 : 5;
    global.fc = 0;
    global.fe = 0;
    global.interact = interact::scene;
    // Puts the default line in slot 0 before any table lookup, so scr_talk_text has to come after
    // this call or its lines would be overwritten.
    msgsetloc(0, text, key);
}

void scr_talk_text(eng::Instance& self, double msc) {
    global.msc = msc;
    scr_text(self, global.msc);
}

double scr_talk_open(obj_interactablesolid& self, double* counter) {
    // The box id and myinteract 3 belong together: release_when_box_gone needs both to notice the
    // end of the talk.
    self.mydialoguer = ow_open_dialogue();
    self.myinteract = 3;
    if (counter) *counter += 1;
    return self.mydialoguer;
}

void obj_interactablesolid::user_event(int n) {
    if (n != uev::interactable::talk) return;
    scr_talk_reset("* (What is this?)/%", "obj_interactablesolid_0");
    // Must follow scr_talk_reset, which picks 5 or 6 by world.
    global.typer = 5;  // the plain voice in either world
    scr_talk_text(*this, 0);
    scr_talk_open(*this);
}

void talking_character::talk_start(double speed) {
    image_speed = speed;
    remanimspeed = speed;
}

void talking_character::begin_step() {
    // With any other normalanim the frame and speed are left alone, and only the facing sprite
    // below is refreshed. While talking with no writer present, the animation also stays as it
    // was.
    if (normalanim == 1) {
        if (myinteract > 0) {
            if (auto* w = eng::find<obj_writer>()) {
                if (w->halt > 0) {
                    image_speed = 0;
                    image_index = 0;
                } else {
                    image_speed = remanimspeed;
                }
            }
        } else {
            facing = dfacing;
            image_speed = 0;
            image_index = 0;
        }
    }
    scr_npcdir(*this);
}

void obj_interactablesolid::release_when_box_gone() {
    // Resetting myinteract makes the release happen once per talk; otherwise control would be
    // freed again every step.
    if (myinteract == 3 && !i_ex(mydialoguer)) {
        global.interact = interact::free;
        myinteract = 0;
        eng::with<obj_mainchara>([](obj_mainchara& p) { p.onebuffer = 5; });
    }
}

void obj_interactablesolid::step() { release_when_box_gone(); }

void scr_interact(eng::Instance& t) {
    t.set_var("myinteract", 1);
    t.user_event(uev::interactable::talk);
}

void scr_npcdir(eng::Instance& self) {
    static const char* names[4] = {"dtsprite", "rtsprite", "utsprite", "ltsprite"};
    int f = eng::to_int(self.field("facing").num());
    // An out-of-range facing keeps the current sprite, and so does a missing or non-numeric sprite
    // field below.
    if (f < 0 || f > 3) return;
    eng::Value s = self.field(names[f]);
    if (s.is_number()) self.sprite_index = eng::to_int(s.num());
}

// Offsets double in the dark world, where s is 2. Facing right in the light world from (100, 100)
// with a 20 by 40 sprite gives left 110, top 126, right 133, bottom 140. thing_facing is the
// opposite direction, here 3, so the thing turns towards the player.
SearchBox ow_search_box(const eng::Instance& p, int facing) {
    double s = global.darkzone + 1;
    double x = p.x, y = p.y, w = p.sprite_width(), h = p.sprite_height();
    switch (facing) {
        case 1:
            return {x + w / 2, y + 6 * s + h / 2, x + w + 13 * s, y + h, 3};
        case 3:
            return {x - 13 * s, y + 6 * s + h / 2, x + w / 2, y + h, 1};
        case 2:
            return {x + 3 * s, y + 5 * s, x + w - 5 * s, y + h - 5 * s, 0};
        default:
            return {x + 4 * s, y + 28 * s, x + w - 4 * s, y + h + 15 * s, 2};
    }
}

void ow_interaction_search(obj_mainchara& p) {
    // Each facing in turn, tried while the player faces it: a thing that turns him lets a later
    // facing be tried in the same press.
    for (const int f : {1, 3, 0, 2}) {
        if (eng::to_int(global.facing) != f) continue;
        const SearchBox r = ow_search_box(p, f);
        eng::Instance* found =
            eng::collision_rectangle<obj_interactablesolid>(r.l, r.t, r.r, r.b, false, true, &p);
        // Non-solid things are tried only when no solid one was found.
        if (!found) found = eng::collision_rectangle<obj_interactable>(r.l, r.t, r.r, r.b, false, true, &p);
        if (!found) continue;
        // Set before the interaction so that the talk event already sees the new facing.
        found->set_var("facing", double(r.thing_facing));
        scr_interact(*found);
    }
}
