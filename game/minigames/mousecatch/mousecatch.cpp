/*
 * Handles mice falling into or past the carried bucket, and the holes that take mice, take the
 * bucket or give a balloon back. The bucket object's `miceheld` is the shared count: a falling
 * mouse raises it and a mouse hole drains it. Talking to a hole picks a line and a `myinteract`
 * value; when that is 1, closing the box starts fill_turn(), and finish_turn() then marks the hole
 * completed and frees the player. Missed mice are reported to the room controller and the bucket.
 */
#include "game/minigames/mousecatch/mousecatch.h"

#include <algorithm>
#include <cmath>

#include "engine/base/random.h"
#include "engine/core/collision.h"
#include "engine/core/world.h"
#include "engine/render/draw_sprite.h"
#include "game/core/interact_states.h"
#include "game/core/sound.h"
#include "game/core/user_events.h"
#include "game/cutscene/motion.h"
#include "game/fx/balloon.h"
#include "game/overworld/camera.h"
#include "game/overworld/markers.h"
#include "game/overworld/ow_bridge.h"
#include "game/state/globals.h"
#include "game/story/city/postbaseball.h"
#include "game/text/msg.h"
#include "game/util/helpers.h"
#include "game/util/names.h"
#include "game/util/tweens.h"

VEL_REGISTER(obj_city_cyberballoon_mouse) {}
VEL_REGISTER(obj_mouseballoon_pillar) {}
VEL_REGISTER(obj_mouseballoon_pillar_bucket) {}
VEL_REGISTER(obj_mouseballoon_pillar_release) {}
VEL_REGISTER(obj_solidblocksized) {}

namespace {

obj_room_dw_city_postbaseball* controller() { return eng::find<obj_room_dw_city_postbaseball>(); }
obj_vrell_headobj* the_bucket() { return eng::find<obj_vrell_headobj>(); }

// A `myinteract` of 1 is what the pillar's step() waits for to start filling; 3 marks an answer
// that is just talk.
void say(obj_interactablesolid& self, const char* text, const char* key, double myinteract) {
    scr_talk_reset(text, key);
    scr_talk_open(self);
    self.myinteract = myinteract;
}

// A picture that glides to (tx, ty) and fades out, then goes.
void fly_in(double x, double y, int sprite, double depth, double tx, double ty) {
    auto* m = scr_dark_marker(x, y, sprite);
    m->depth = depth;
    // Starting at 4 keeps the picture solid for the first part of the fade, until the value drops
    // below 1.
    m->image_alpha = 4;
    scr_lerpvar(*m, "x", x, tx, 15, 2, "out");
    scr_lerpvar(*m, "y", y, ty, 15, 2, "out");
    scr_lerpvar(*m, "image_alpha", 4.0, 0, 25, 2, "out");
    scr_doom(*m, 25);
}

}  // namespace

// No bucket and an empty bucket both give 0, so callers that must tell them apart also check
// the_bucket().
double bucket_mice() {
    obj_vrell_headobj* b = the_bucket();
    return b ? b->miceheld : 0;
}

// ---- The falling mouse ----

obj_city_cyberballoon_mouse::obj_city_cyberballoon_mouse() { sprite_index = spr("spr_city_mouse_fall"); }

void obj_city_cyberballoon_mouse::create() {
    image_xscale = image_yscale = 2;
    image_speed = 0;
}

void obj_city_cyberballoon_mouse::step() {
    if (falling != 1) return;
    if (d_ex()) {
        // Speed and place are saved on the first step of a dialogue alone. Saving again on the
        // next step would store the zeroed speed, and the mouse would lose its pace when the box
        // closes.
        if (paused == 0) {
            paused = 1;
            remvspeed = vspeed();
            remx = x;
            remy = y;
        }
        set_vspeed(0);
        x = remx;
        y = remy;
        return;
    }
    if (paused == 1) {
        paused = 0;
        set_vspeed(remvspeed);
    }
    // From rest, 0.4 a step reaches the top speed of 8 after 20 steps.
    set_vspeed(std::clamp(vspeed() + 0.4, 0.0, 8.0));
    if (obj_vrell_headobj* b = the_bucket()) {
        // Behind the bucket while above its lower 20 pixels, in front of it once further down.
        depth = y < b->bbox_bottom() - 20 ? b->depth + 100 : b->depth - 100;
        // Besides touching, the mouse must be inside a height band: with a bucket from 100 to 150,
        // y from 92 up to but not including 130.
        if (eng::place_meeting<obj_vrell_headobj>(*this, x, y) && y >= b->bbox_top() - 8 &&
            y < b->bbox_bottom() - 20) {
            // Within 4 pixels of either side, or beyond it, the mouse is nudged outward instead of
            // being caught.
            if (x <= b->bbox_left() + 4) {
                x -= 4;
            } else if (x >= b->bbox_right() - 4) {
                x += 4;
            } else {
                b->miceheld += 1;
                auto* puff = scr_dark_marker(x, y - 8, spr("spr_mushroomcloud"));
                puff->depth = depth - 200;
                puff->set_vspeed(-1 - eng::random(1.4));
                puff->friction = 0.2;
                scr_lerpvar(*puff, "image_alpha", 1.0, 0, 20);
                scr_doom(*puff, 20);
                ow::sound("snd_mouse_catch");
                ow::sound("snd_item");
                instance_destroy();
                // Destroying the instance does not leave the method; without this return a caught
                // mouse could go on to the miss check.
                return;
            }
        }
    }
    if (y >= ythreshold || y >= cameray() + 480) {
        obj_room_dw_city_postbaseball* c = controller();
        // The range check guards the array index: ids outside 0 to 3 belong to no tracked balloon.
        if (balloonid >= 0 && c && balloonid < 4) c->balloondestroyed[size_t(balloonid)] = 1;
        obj_vrell_headobj* b = the_bucket();
        // A miss counts as a failure while the minigame runs, and not while an earlier one is
        // still being handled.
        if (b && b->mousefailcon == 0 && c && c->minigame == 1) b->mousefailcon = 1;
        ow::sound("snd_mouse_squeak");
        auto* m = scr_dark_marker(x, y, sprite_index);
        scr_jump_to_point(*m, x + eng::random_range(-40, 40), y + 200, 20, 16);
        scr_doom(*m, 16);
        instance_destroy();
    }
}

// ---- The holes ----

obj_mouseballoon_pillar::obj_mouseballoon_pillar() { sprite_index = spr("spr_mouseballoon_pillar"); }
obj_mouseballoon_pillar_bucket::obj_mouseballoon_pillar_bucket() { sprite_index = spr("spr_mouseballoon_pillar_bucket"); }
obj_mouseballoon_pillar_release::obj_mouseballoon_pillar_release() { sprite_index = spr("spr_mouseballoon_pillar_release"); }

void obj_mouseballoon_pillar::create() {
    obj_interactablesolid::create();
    image_xscale = image_yscale = 2;
    depth = 900000;
}

void obj_mouseballoon_pillar::user_event(int n) {
    if (n != uev::interactable::talk) return;
    const double held = bucket_mice();
    if (completed == 1)
        say(*this, "* (It's full of mice.)/%", "obj_mouseballoon_pillar_full", 3);
    else if (!the_bucket())
        say(*this, "* Looks like a hole to put mice in^1, but you don't have any mice./%",
            "obj_mouseballoon_pillar_nobucket", 3);
    else if (held < micerequired)
        say(*this, "* (You don't have enough mice to fill up the hole.)/%", "obj_mouseballoon_pillar_few", 3);
    else
        say(*this, "* (You put the mice in the hole.)/%", "obj_mouseballoon_pillar_in", 1);
}

void obj_mouseballoon_pillar_bucket::user_event(int n) {
    if (n != uev::interactable::talk) return;
    if (completed == 1)
        say(*this, "* (It's full of bucket.)/%", "obj_mouseballoon_pillar_bucket_full", 3);
    else if (the_bucket())
        say(*this, "* (You put the bucket in the hole.)/%", "obj_mouseballoon_pillar_bucket_in", 1);
    else
        say(*this, "* (A hole shaped like a bucket.)/%", "obj_mouseballoon_pillar_bucket_none", 3);
}

void obj_mouseballoon_pillar::step() {
    release_when_box_gone();
    if (myinteract == 1 && !d_ex()) {
        con = 1;
        myinteract = 0;
        // Already past the 5-step wait, so the first mouse goes in without delay.
        timer = 99;
    }
    if (con == 1) fill_turn();
    if (con == 2) finish_turn();
}

// Sends one mouse every 5 steps until the bucket is empty, not until the need is met. With 12 held
// and 10 required all 12 go in and `micerequired` ends at -2, which draw_counter() shows as 0.
void obj_mouseballoon_pillar::fill_turn() {
    timer += 1;
    if (timer < 5) return;
    obj_vrell_headobj* b = the_bucket();
    if (!b) {
        con = 2;
        timer = 0;
        return;
    }
    ow::sound("snd_mousehole");
    fly_in(b->x, b->y, spr("spr_city_mouse_fall"), b->depth + 10, x + 20, y + 20);
    timer = 0;
    b->miceheld -= 1;
    micerequired -= 1;
    if (b->miceheld <= 0) {
        con = 2;
        timer = 0;
    }
}

// The bucket goes in whole, in a single turn, along with any mice it holds.
void obj_mouseballoon_pillar_bucket::fill_turn() {
    if (obj_vrell_headobj* b = the_bucket()) {
        ow::sound_x("snd_mousehole", 1, 0.6);
        fly_in(b->x, b->y, b->sprite_index, b->depth, x + 46, y + 36);
        b->instance_destroy();
    }
    micerequired -= 1;
    con = 2;
    timer = 0;
}

void obj_mouseballoon_pillar::finish_turn() {
    timer += 1;
    // The exact comparisons work because `timer` starts from 0 and grows by 1, so the impact and
    // the release each happen once.
    if (timer == 30) {
        scr_shakescreen(*this);
        completed = 1;
        ow::sound("snd_impact");
    }
    if (timer == 40) {
        con = 3;
        global.interact = interact::free;
        global.facing = 0;
    }
}

void obj_mouseballoon_pillar::draw_counter(double cx, double cy) {
    const int d = spr("spr_teacup_scoreboard_digits");
    const double n = std::max(0.0, micerequired);
    const eng::Color c = completed == 1 ? eng::c_yellow : eng::c_red;
    // Units use frames 0 to 9 and tens start at frame 10: 27 draws frames 7 and 12. Both go to the
    // same spot, so the frames themselves must place the digits side by side.
    eng::draw_sprite_ext(d, std::fmod(n, 10), cx, cy, 2, 2, 0, c, 1);
    eng::draw_sprite_ext(d, 10 + std::floor(n / 10), cx, cy, 2, 2, 0, c, 1);
}

void obj_mouseballoon_pillar::draw() {
    draw_self();
    draw_counter(x + 28, y + 60);
}

void obj_mouseballoon_pillar_bucket::draw() {
    draw_self();
    draw_counter(x + 56, y + 72);
}

void obj_mouseballoon_pillar_release::create() {
    obj_interactablesolid::create();
    image_xscale = image_yscale = 2;
    depth = 900000;
}

void obj_mouseballoon_pillar_release::user_event(int n) {
    if (n != uev::interactable::talk || fakeballoony != 0) return;
    vrellmade = 1;
    // No new balloon comes while the last one exists or the bucket still holds mice.
    if (i_ex(myballoon) || bucket_mice() > 0) {
        say(*this, "* (The hole is silent.)/%", "obj_mouseballoon_pillar_release_silent", 3);
    } else {
        say(*this, "* (Suddenly a nibbet came out of the hole!)/%", "obj_mouseballoon_pillar_release_out", 3);
        ballooncon = 1;
    }
}

void obj_mouseballoon_pillar_release::step() {
    release_when_box_gone();
    if (ballooncon == 1 && !d_ex()) {
        ow::sound("snd_mousehole");
        auto* b = eng::instance_create<obj_cybercity_balloon>(x - 12, y - 70);
        myballoon = b->id;
        fakeballoony = -400;
        b->balloonid = -1;
        b->user_event(0);
        // A balloon the player asked for gets a fixed speed; others vary from 6.5 up to about
        // 14.5.
        b->set_hspeed(vrellmade == 1 ? 10.85 : 6.5 + eng::random(8));
        b->friction = 0.2;
        b->gravity = -0.2;
        vrellmade = 0;
        ballooncon = 0;
    }
}

void obj_mouseballoon_pillar_release::draw() {
    draw_self();
    eng::draw_sprite_ext(spr("spr_bg_city_balloon_carrier"), 0, x - 12, y - 70 + fakeballoony, 2, 2, 0,
                         eng::c_white, 1);
    // Closes a quarter of the gap per draw: -400, -300, -225 and so on. The snap below 2 is needed
    // because user_event() ignores talk until this is exactly 0, which happens after 19 draws.
    fakeballoony += (0 - fakeballoony) / 4;
    if (std::fabs(fakeballoony) < 2) fakeballoony = 0;
}
