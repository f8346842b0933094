/*
 * Plays the opening as a relay between objects that find each other by type and set each other's
 * counters. The black cover creates the queen at once and the robot when it has faded; the robot
 * lands and sets the queen's con to 1. She speaks, falls, and shows the round and fight cards
 * while the robot's timer idles in a loop. She then pushes that timer to 75, and the robot glides
 * into place, signals the battle controller, removes her, starts the music and destroys itself.
 */
#include "game/bosses/boxing/intro.h"

#include <cmath>

#include "engine/base/random.h"
#include "engine/base/mathx.h"
#include "engine/core/world.h"
#include "engine/render/draw.h"
#include "game/battle/obj_battlecontroller.h"
#include "game/bosses/boxing/backdrop.h"
#include "game/bosses/boxing/boxing.h"
#include "game/core/flags.h"
#include "game/core/sound.h"
#include "game/core/view.h"
#include "game/state/globals.h"
#include "game/text/msg.h"
#include "game/text/obj_writer.h"
#include "game/text/speaker.h"
#include "game/util/names.h"

VEL_REGISTER(obj_thrash_transformation_transition) {}
VEL_REGISTER(obj_thrash_intro) {}
VEL_REGISTER(obj_bqueen_intro) {}
VEL_REGISTER(obj_ridodazuz_intro_round) {}
VEL_REGISTER(obj_ridodazuz_intro_fight) {}

namespace {

// Hue on the game's 0-255 scale at full saturation and value.
eng::Color hue_colour(double hue) {
    // The double fmod folds a negative hue into range too, so -8 becomes 248. Hue 64 gives h = 1.5
    // and x = 0.5, which is case 1: half red and full green, (127, 255, 0).
    const double h = std::fmod(std::fmod(hue, 256) + 256, 256) / 256 * 6;
    const double x = 1 - std::fabs(std::fmod(h, 2) - 1);
    double r = 0, g = 0, b = 0;
    switch (int(h)) {
        case 0: r = 1, g = x; break;
        case 1: r = x, g = 1; break;
        case 2: g = 1, b = x; break;
        case 3: g = x, b = 1; break;
        case 4: r = x, b = 1; break;
        default: r = 1, b = x; break;
    }
    return eng::make_color_rgb(int(r * 255), int(g * 255), int(b * 255));
}

// Maps 0..1 to 0..1 with bounces. It first touches 1 at t = 0.36, dips to 0.75 at about 0.55, then
// makes two smaller dips to 0.9375 and 0.984 before it ends on 1.
double bounce_out(double t) {
    constexpr double n = 7.5625, d = 2.75;
    if (t < 1 / d) return n * t * t;
    if (t < 2 / d) return t -= 1.5 / d, n * t * t + 0.75;
    if (t < 2.5 / d) return t -= 2.25 / d, n * t * t + 0.9375;
    return t -= 2.625 / d, n * t * t + 0.984375;
}

}  // namespace

// ---- the black cover ----

void obj_thrash_transformation_transition::create() {
    x = y = -200;
    image_alpha = 1.1;
    depth = -1000;
    eng::instance_create<obj_bqueen_intro>(320, -300);
    cameray_set(cameray() - 180);
}

void obj_thrash_transformation_transition::step() {
    image_alpha -= 0.02;
    // From 1.1 in steps of 0.02 the alpha reaches zero on the 55th step. The subtraction leaves
    // rounding error, so an exact test for 0 could miss and the robot would never appear. The next
    // step goes below zero and removes the cover.
    if (std::fabs(image_alpha) < 1e-9) eng::instance_create<obj_thrash_intro>(320, -260);
    else if (image_alpha < 0) instance_destroy();
}

void obj_thrash_transformation_transition::draw() {
    eng::draw_set_colour(eng::c_black);
    eng::draw_set_alpha(std::min(image_alpha, 1.0));
    eng::draw_rectangle(x, y, x + 1279, y + 959, false);
    eng::draw_set_alpha(1);
}

// ---- the robot dropping in ----

void obj_thrash_intro::create() {
    sprite_index = spr("spr_bhero");
    image_xscale = -2;
    image_yscale = 2;
    image_index = 1;
    image_speed = 0;
    set_vspeed(40);
    depth = -10;
    if (auto* c = eng::find<obj_3d_bg_effect>()) c->slow_down = 1;
    headsprite = boxing::head_sprite();
    headcolor = hue_colour(flag(velflags::thrashhue_head) * 8);
}

void obj_thrash_intro::step() {
    if (state == 0) {
        boxing::copy_of(*this, 0.1, 1, image_xscale);
        movetime += 1;
        if (movetime < 18) cameray_set(cameray() + 4);
        if (y > 310) {
            y = 350;
            set_speed(0);
            image_index = 1;
            boxing::shake2();
            boxing::play(boxing::Sfx::intro_land, false);
            state = 1;
        }
    }
    if (state != 1) return;
    timer += 1;
    if (timer <= 10) {
        // shaketimer is the shake's strength, not a clock: it falls from 4 to 2 over ten frames.
        // Each nudge starts from where the camera is now, so the nudges add up; the reset to 0
        // from timer 75 clears what is left.
        shaketimer -= 0.2;
        camerax_set(camerax() - shaketimer + eng::irandom(int(2 * shaketimer)));
        cameray_set(cameray() - shaketimer + eng::irandom(int(2 * shaketimer)));
    }
    if (timer == 45)
        if (auto* q = eng::find<obj_bqueen_intro>()) q->con = 1;
    // Holds the timer between 50 and 54 until the queen sets it to 75. Without this loop the robot
    // would reach the closing steps while she is still talking.
    if (timer == 55) timer = 50;
    if (timer >= 75) {
        camerax_set(0);
        cameray_set(0);
        image_index = 0;
        x = boxing::glide_to(x, basex - 70);
        y = boxing::glide_to(y, basey - 35);
    }
    if (timer == 77)
        if (auto* b = eng::find<obj_battlecontroller>()) b->gigaqueencon = 4, b->gigaqueentimer = 0;
    if (timer == 80) {
        if (auto* q = eng::find<obj_bqueen_intro>()) q->instance_destroy();
        if (auto* c = eng::find<obj_3d_bg_effect>()) c->slow_down = 0;
        global.batmusic[0] = snd_init("boxing_boss.ogg");
        mus_loop_ext(global.batmusic[0], 1, 1);
        instance_destroy();
    }
}

void obj_thrash_intro::draw() {
    eng::draw_sprite_ext(sprite_index, image_index, x, y, image_xscale, image_yscale, 0, eng::c_white, 1);
    eng::draw_sprite_ext(int(headsprite), image_index, x, y - 120, image_xscale, image_yscale, 0, eng::c_white, 1);
    // The head goes down once in plain colours and again with its tint added on top, so the tint
    // brightens the sprite and does not darken it.
    eng::set_blend_mode(eng::bm_add);
    eng::draw_sprite_ext(int(headsprite), image_index, x, y - 120, image_xscale, image_yscale, 0,
                         eng::Color(long(headcolor)), 1);
    eng::set_blend_mode(eng::bm_normal);
}

// ---- the queen's challenge and fall ----

void obj_bqueen_intro::create() {
    sprite_index = spr("spr_bqueen_idle");
    image_xscale = image_yscale = 2;
    depth = 999;
    image_speed = 0;
}

void obj_bqueen_intro::step() {
    timer += 1;
    // Changes stage and zeroes the clock. The increment at the top of step makes the next frame of
    // the new stage number 1, which is why the stages below test for timer == 1 and not 0.
    auto go = [this](double c) {
        con = c;
        timer = 0;
    };
    // Her timer has run since the cover created her, and the cover alone takes 55 frames, so this
    // wait is normally over by the time the robot sets con to 1.
    if (con == 1 && timer >= 45) {
        go(2);
        scr_speaker("queen");
        msgsetloc(0, "* Welcome To The Ring, Little Machine./%", "obj_bqueen_intro_slash_Step_0_gml_1_0");
        auto* w = eng::instance_create<obj_writer>(camerax() + 58, cameray() + 376 - 320);
        w->rate = 3;
        w->skippable = 0;
        return;
    }
    if (con == 2 && !eng::exists<obj_writer>()) {
        go(3);
        y = -120;
        sprite_index = spr("spr_bqueen_pirouette");
        image_speed = 0.25;
        gravity = 2;
    }
    if (con == 3) {
        if (y < 280) {
            if (cameray() < 0) cameray_set(std::min(cameray() + 7, 0.0));
            else cameray_set(0);
            // Her fall pushes the robot down with it, 6 a frame from 350 to at most 390, while the
            // camera climbs back to 0.
            if (auto* r = eng::find<obj_thrash_intro>()) r->y = std::min(r->y + 6, 390.0);
            boxing::copy_of(*this, 0.2, 1, image_xscale);
        } else {
            scr_speaker("no_name");
            global.typer = 4;
            go(4);
            sprite_index = spr("spr_bqueen");
            image_index = 21;
            image_speed = 0;
            y = 300;
            gravity = 0;
            set_speed(0);
            boxing::shake2();
            boxing::play(boxing::Sfx::intro_land, false);
        }
    }
    if (con == 4 && timer >= 20) go(5);
    if (con == 5) {
        if (timer == 1)
            eng::instance_create<obj_ridodazuz_intro_round>(camerax() + 320, cameray() - 220);
        // The round card starts to break apart on its own frame 52, so the fight card grows out of
        // the same spot as the pieces leave. The wait to 92 outlasts the fight card's 39 frames.
        if (timer == 52)
            if (auto* card = eng::find<obj_ridodazuz_intro_round>())
                eng::instance_create<obj_ridodazuz_intro_fight>(card->x + 5, card->y);
        if (timer == 92) go(6);
    }
    if (con == 6) {
        if (timer == 1 || timer == 10) boxing::play(boxing::Sfx::round_start, false);
        if (timer == 22) {
            if (auto* r = eng::find<obj_thrash_intro>()) r->timer = 75;
            // No stage tests for 9, so she stands idle until the robot removes her.
            go(9);
        }
    }
}

// ---- the round and fight cards ----

void obj_ridodazuz_intro_round::create() {
    sprite_index = spr("spr_ridodazuz_intro_round1");
    depth = -99999;
    image_speed = 0;
}

// The card's clock lives in update, not in step. This call keeps it running, sound cue included,
// while drawing_off() holds; paint guards just the draw calls.
void obj_ridodazuz_intro_round::end_step() {
    if (drawing_off()) update(false);
}

void obj_ridodazuz_intro_round::draw() { update(true); }

void obj_ridodazuz_intro_round::update(bool paint) {
    timer += 1;
    if (timer == 8) {
        // The voice is picked from the sprite at frame 8, so whoever creates the card can swap the
        // sprite after create and get the matching call. An unknown sprite gets round one.
        const int s = sprite_index;
        boxing::play(s == spr("spr_ridodazuz_intro_round3")   ? boxing::Sfx::round3
                     : s == spr("spr_ridodazuz_intro_round2") ? boxing::Sfx::round2
                                                               : boxing::Sfx::round1,
                     false);
    }
    // With the camera at 0 the card is created at y -220, so it drops from about -120 and settles
    // at 80.
    if (timer <= 30) y = ystart + 100 + (cameray() + 200) * bounce_out(timer / 30);
    if (timer < 52) {
        if (paint) eng::draw_sprite_ext(sprite_index, 0, x, y, 1, 1, 0, eng::c_white, 1);
        return;
    }
    image_alpha -= 0.1;
    // Frames 1 to 4 are the pieces, flying up-left, up-right, down-right and down-left. After ten
    // frames each is 30 across and 40 down or up from the centre.
    static const double dx[4] = {-3, 3, 3, -3}, dy[4] = {-4, -4, 4, 4};
    for (size_t i = 0; i < 4; ++i) {
        xoffset[i] += dx[i];
        yoffset[i] += dy[i];
        if (paint)
            eng::draw_sprite_ext(sprite_index, double(i + 1), x + xoffset[i], y + yoffset[i], 1, 1, 0, eng::c_white,
                                 std::max(image_alpha, 0.0));
    }
    if (image_alpha < 0) instance_destroy();
}

void obj_ridodazuz_intro_fight::create() {
    sprite_index = spr("spr_ridodazuz_intro_fight");
    depth = -99999;
    image_speed = 0;
    image_xscale = image_yscale = 0;
    boxing::play(boxing::Sfx::fight_card, false);
}

void obj_ridodazuz_intro_fight::end_step() {
    if (drawing_off()) update(false);
}

void obj_ridodazuz_intro_fight::draw() { update(true); }

void obj_ridodazuz_intro_fight::update(bool paint) {
    timer += 1;
    // Closes a growing share of the gap to full size, 1/45 on the first frame and 20/45 on the
    // last, and stops at about 0.996.
    if (timer <= 20) image_xscale = image_yscale = image_xscale + (1 - image_xscale) * (timer / 45);
    if (timer >= 19) image_alpha -= 0.05;
    if (timer >= 9) {
        // The outer letters travel 52.5 in all and the inner ones 26.25, both slowing to rest in
        // 20 frames; letter 2 stays in the middle.
        xoffset[0] -= letterspeed1;
        xoffset[4] += letterspeed1;
        xoffset[1] -= letterspeed2;
        xoffset[3] += letterspeed2;
        letterspeed1 = std::max(letterspeed1 - 0.25, 0.0);
        letterspeed2 = std::max(letterspeed2 - 0.125, 0.0);
    }
    if (paint)
        for (size_t i = 0; i < 5; ++i)
            eng::draw_sprite_ext(sprite_index, double(i), x + xoffset[i], y, image_xscale, image_yscale, 0,
                                 eng::c_white, std::max(image_alpha, 0.0));
    if (timer >= 39) instance_destroy();
}
