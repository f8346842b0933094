/*
 * Runs a set of independent room props as small state machines and sine clocks, driven by the
 * engine's create, step, end_step and draw callbacks. The two screens keep a stage number in con
 * and a timer that speeds up as it runs, and work out their scale from it. Several props advance
 * their clocks in draw, so those move only when draw is called; the monitor alone puts that work
 * in a separate advance, which end_step runs when drawing is off. The props share no fields with
 * each other, but some read the player, the view or the open dialogue face.
 */
#include "game/fx/screens.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/assets/sprite_index.h"
#include "engine/core/collision.h"
#include "engine/base/mathx.h"
#include "engine/base/random.h"
#include "engine/core/room.h"
#include "engine/render/draw.h"
#include "engine/render/sprite_query.h"
#include "game/core/find.h"
#include "game/core/sound.h"
#include "game/fx/fx_util.h"
#include "game/overworld/caterpillar.h"
#include "game/overworld/markers.h"
#include "game/overworld/obj_mainchara.h"
#include "game/text/obj_face.h"
#include "game/util/draw_sprites.h"
#include "game/util/helpers.h"

// ---- The queen's monitor ----

VEL_REGISTER(obj_queenmonitor) {}
// Keeps the monitor's state moving while drawing is off; draw makes the same call with painting
// on. If both ran in one frame, siner, timer and talkframe would step twice.
void obj_queenmonitor::end_step() {
    if (fx::drawing_off()) advance(false);
}
void obj_queenmonitor::draw() { advance(true); }

// con is 0 when closed, 1 and 2 while opening, 3 when open, 4 and 5 while closing, then 0 again. A
// turnon set at another stage stays pending until con is back at 0, and turnoff likewise waits for
// 3.
void obj_queenmonitor::advance(bool paint) {
    siner += 1;
    talking = eng::exists<obj_face>() && global.fc == 21 ? 1 : 0;
    if (turnon == 1 && con == 0) {
        snd_play_pitch(snd_find("snd_queenmonitor_switch"), 2);
        con = 1;
        timer = 0;
        turnon = 0;
    }
    // Each stage runs on an eased clock; a finished stage hands over in the same frame.
    auto stage = [this](double x0, double x1, double y0, double y1, double next) {
        // From 0 the timer goes 1, 2.5, 4.75, 8.125, 13.1875, 15, so a stage takes six calls.
        // Without the + 1 it would stay at 0 for good.
        timer = std::min(15.0, timer + timer / 2 + 1);
        xscale = eng::lerp(x0, x1, timer / 15);
        yscale = eng::lerp(y0, y1, timer / 15);
        if (timer >= 15) {
            timer = 0;
            con = next;
            return true;
        }
        return false;
    };
    if (con == 1) {
        // The sixth call ends the first stage and the chained call already makes the second's
        // first step, leaving xscale at about 1.53. Opening so takes 11 frames, not 12.
        if (stage(0, 1.5, 0, 0.4, 2)) stage(1.5, 2, 0.4, 2, 3);
    } else if (con == 2) {
        stage(1.5, 2, 0.4, 2, 3);
    }
    // Tested after the opening stages, so a monitor that reaches con 3 with turnoff already set
    // begins to close in the same frame.
    if (turnoff != 0 && con == 3) {
        snd_play_pitch(snd_find("snd_queenmonitor_switch"), 2);
        turnoff = 0;
        con = 4;
        timer = 0;
    }
    if (con == 4) {
        if (stage(2, 1.5, 2, 0.4, 5)) stage(1.5, 0, 0.4, 0, 0);
    } else if (con == 5) {
        stage(1.5, 0, 0.4, 0, 0);
    }
    // At 0.17 a frame the face changes image about every six frames, and it drops back to image 0
    // as soon as talking ends.
    talkframe = talking == 1 ? talkframe + 0.17 : 0;
    if (!paint) return;
    const int border = fx::spr("spr_queenmonitor_border"), bg = fx::spr("spr_queenmonitor_bg"),
              face = fx::spr("spr_queenmonitor");
    // Border image 1 goes behind and image 0 on top at the end, both at a fixed scale of 2, so
    // only the background and the face grow and shrink.
    eng::draw_sprite_ext(border, 1, x, y, 2, 2, 0, eng::c_white, 1);
    eng::draw_sprite_ext(bg, 0, x, y, xscale, yscale, 0, eng::c_white, 1);
    if (con == 3) {
        // Swings between -0.03 and 0.07 over about 75 frames; the test below skips the extra pass
        // for the part of the wave at or under zero.
        const double a = std::sin(siner / 12) * 0.05 + 0.02;
        if (a > 0) {
            eng::set_blend_mode(eng::bm_add);
            eng::draw_sprite_ext(bg, 0, x, y, xscale, yscale, 0, eng::c_white, a);
            eng::set_blend_mode(eng::bm_normal);
        }
    }
    eng::draw_sprite_ext(face, talkframe, x, y, xscale, yscale, 0, eng::c_white, 1);
    eng::draw_sprite_ext(border, 0, x, y, 2, 2, 0, eng::c_white, 1);
}

// ---- The large screen ----

VEL_REGISTER(obj_queenscreen_large) {}
obj_queenscreen_large::obj_queenscreen_large() { sprite_index = fx::spr("spr_queenscreen_large"); }
void obj_queenscreen_large::create() {
    image_speed = 0.1;
    image_xscale = 4;
    image_yscale = 0;
    depth = 100000;
    activecon = 1;
}
// Puts the screen on standby: hidden, with step only watching the player. An instance that gets no
// room_start keeps the activecon 1 from create and starts to open on its first step.
void obj_queenscreen_large::room_start() {
    activecon = 0;
    visible = false;
}

void obj_queenscreen_large::step() {
    eng::Instance* p = fx::player();
    if (activecon == 0 && p) {
        const double frame = std::floor(image_index);
        // The type is tested before num(), so an extflag that is not a number just keeps the
        // screen waiting. 999 passes on any image, 0 on any but 13 and 14.
        const bool rule_on =
            (extflag.is_number() && extflag.num() == 999) ||
            (extflag.is_number() && extflag.num() == 0 && frame != 13 && frame != 14);
        bool lined = false;
        if (rule_on) {
            const eng::View& v = fx::view();
            // One matching rule is enough. This one also needs the screen itself to lie within the
            // view's width: with x 400 and align_amount 150, a player at x 240 counts as 260,
            // which is 140 away and matches.
            if (align_x && x >= v.x && x <= v.x + v.w && std::fabs(p->x + 20 - x) <= align_amount)
                lined = true;
            if (align_y && y >= v.y && y <= v.y + v.h && std::fabs(p->y + 20 - y) <= align_amount)
                lined = true;
            if (align_distance && fx::box_distance(*this, *p) < align_amount) lined = true;
        }
        if (lined) {
            visible = true;
            con = 0;
            activecon = 1;
        }
    }
    if (activecon != 1) return;
    if (dismiss == 1) {
        con = 3;
        timer = 0;
        dismiss = 0;
    }
    if (con == 0) {
        // Goes 1, 3, 7, 15, 31, so the fifth step passes 30. The timer is not capped, hence the
        // min in the scale lines.
        timer = 2 * timer + 1;
        image_xscale = eng::lerp(4, 1, std::min(timer / 30, 1.0));
        image_yscale = eng::lerp(0, 4, std::min(timer / 30, 1.0));
        if (timer >= 30) {
            con = 1;
            timer = 0;
        }
    }
    // A plain if rather than an else, so the step that ends con 0 also makes the first step of
    // this stage. Its own limit of 15 is met on the fourth step, and the whole opening takes
    // eight.
    if (con == 1) {
        timer = 2 * timer + 1;
        image_xscale = eng::lerp(1, 2, std::min(timer / 15, 1.0));
        image_yscale = eng::lerp(4, 2, std::min(timer / 15, 1.0));
        if (timer >= 15) {
            image_xscale = image_yscale = 2;
            con = 2;
        }
    } else if (con == 3) {
        timer = 2 * timer + 1;
        image_xscale = eng::lerp(2, 4, std::min(timer / 30, 1.0));
        image_yscale = eng::lerp(2, 0, std::min(timer / 30, 1.0));
        if (timer >= 30) instance_destroy();
    }
}

void obj_queenscreen_large::draw() {
    draw_self();
    siner += 1;
    // Moves the instance itself, not just the picture. The small steps add up to a bob from the
    // starting y to about 8 pixels below it, over some 100 draws, and step's alignment tests see
    // the moved y.
    y += std::sin(siner / 16) / 4;
    eng::set_blend_mode(eng::bm_add);
    // White fog flattens the sprite to one colour, so the added copy brightens evenly at an alpha
    // between 0 and 0.2. Fog and blend mode are put back afterwards because they would otherwise
    // carry over to later draws.
    eng::set_fog(true, eng::c_white);
    eng::draw_sprite_ext(sprite_index, image_index, x, y, image_xscale + 0.01, image_yscale + 0.01,
                         image_angle, eng::c_white, 0.1 + 0.1 * std::sin(siner / 5));
    eng::set_fog(false);
    eng::set_blend_mode(eng::bm_normal);
}

// ---- Skewed and scrolling-window props ----

VEL_REGISTER(obj_skewed_sprite_example) {}
obj_skewed_sprite_example::obj_skewed_sprite_example() {
    sprite_index = fx::spr("spr_skewed_sprite");
}
void obj_skewed_sprite_example::draw() {
    draw_sprite_skew_ext(sprite_index, image_index, x, y, image_xscale, image_yscale, image_angle,
                         image_blend, image_alpha, hskew, vskew);
}

VEL_REGISTER(obj_skewed_sprite_speciall) {}
void obj_skewed_sprite_speciall::create() {
    // A stream of its own leaves the game's draws (the battles after it) where they were.
    slants_ = placed_stream(*this, 0x5CE3ED0000ull);
    image_speed = 0.1;
}
void obj_skewed_sprite_speciall::draw() {
    draw_sprite_skew_ext_cute(sprite_index, image_index, x, y, image_xscale, image_yscale,
                              image_angle, image_blend, image_alpha, hskew, vskew);
    timer += 1;
    if (timer >= 8) {
        // The animation set in create runs only until the first change; from then on the image
        // moves by hand, once every eight draws.
        image_speed = 0;
        image_index += 1;
        // Two numbers are taken per change, the horizontal first. Swapping them or taking another
        // one would alter every later slant from the same seed.
        idealhskew = slants_.random_range(-50, 50);
        idealvskew = slants_.random_range(-20, 20);
        timer = 0;
    }
    // Halves the remaining gap on each draw: a gap of 40 goes to 20, 10, 5 and is about 0.16 after
    // eight, just before the next target is picked.
    hskew += (idealhskew - hskew) / 2;
    vskew += (idealvskew - vskew) / 2;
}

VEL_REGISTER(obj_sprite_part_parallax_example) {}
obj_sprite_part_parallax_example::obj_sprite_part_parallax_example() {
    sprite_index = fx::spr("spr_sprite_part_parallax");
}
VEL_REGISTER(obj_sprite_part_parallax_inverted) {}
void obj_sprite_part_parallax_example::draw() {
    image_xscale = image_yscale = 2;
    siner += 1;
    fx::rect(x, y, x + 80, y + 80, back());
    // Skips only the two pattern layers; the clock has already advanced and the backdrop is
    // already painted.
    if (dontdraw) return;
    draw_sprite_part_parallax_scale(*this, sprite_index, siner / 8, siner / 8, siner / 8, 0.3, 3);
    draw_sprite_part_parallax_scale(*this, sprite_index, siner / 8, siner / 3, siner / 6, 1, 2);
}

// ---- Glows and ripples ----

VEL_REGISTER(obj_gradientglow) {}
obj_gradientglow::obj_gradientglow() { sprite_index = fx::spr("spr_gradientglow"); }
void obj_gradientglow::create() {
    // Keeps the low 24 bits, the colour part: the default 4294967295 becomes 16777215, which is
    // white.
    image_blend = eng::Color(std::fmod(chosencolor, 16777216.0));
    depth = fx::in_room("room_dw_mansion_bridges") ? 850000 : 900000;
}
void obj_gradientglow::step() {
    timer += 1;
    image_yscale = 1.5 + 0.5 * std::sin(timer / 10);
}

VEL_REGISTER(obj_magicalglass) {}
obj_magicalglass::obj_magicalglass() { sprite_index = fx::spr("spr_magicalglass"); }
void obj_magicalglass::create() {
    depth = 700000;
    image_alpha = 0;
}
void obj_magicalglass::step() {
    // Touch restores full alpha at once. Without it each step keeps 7/8, so about a third is left
    // after eight steps.
    if (eng::instance_place<obj_caterpillarchara>(*this, x, y))
        image_alpha = 1;
    else
        image_alpha *= 7.0 / 8;
}

VEL_REGISTER(obj_wave_fx) {}
obj_wave_fx::obj_wave_fx() { sprite_index = fx::spr("spr_wave_fx"); }
// Measured once, so a later change of sprite does not change how many columns mode 0 draws.
void obj_wave_fx::create() { wave_max = sprite_width(); }
void obj_wave_fx::draw() {
    if (drawself == 1) draw_self();
    wave_siner += 1;
    if (mode == 0) {
        const double h = eng::sprite_get_height(sprite_index);
        for (int i = 0; i < wave_max; ++i)
            eng::draw_sprite_part_ext(sprite_index, 0, i, 0, 1, h,
                                      x + i + 2 * std::sin((wave_siner + i) / 30), y, 1, 1,
                                      eng::c_white, image_alpha);
    } else {
        const double w = eng::sprite_get_width(sprite_index),
                     h = eng::sprite_get_height(sprite_index);
        // A strip height of 0 would never move i * t past the sprite's height, so the loop needs
        // this floor of 1. With h 10 and t 4 the strips start at 0, 4 and 8.
        const double t = std::max(1.0, thickness);
        for (int i = 0; i * t < h; ++i)
            eng::draw_sprite_part_ext(sprite_index, 0, 0, i * t, w, t,
                                      x + 2 * std::sin((wave_siner + i) / 30) + i, y + i * t, 1, 1,
                                      eng::c_white, image_alpha);
    }
}

// ---- Give-depth layer, tiny bugs, the road strip ----

VEL_REGISTER(obj_bg_givedepth) {}
void obj_bg_givedepth::room_start() {
    eng::Layer* l = eng::world().room_state().layer("GIVE_DEPTH");
    if (l) {
        std::vector<int> converted;
        for (const eng::SpriteElement& e : l->sprites) {
            if (!e.alive) continue;
            obj_marker* m = scr_marker(e.x, e.y, eng::sprite_find(e.sprite));
            m->image_xscale = e.xscale;
            m->image_yscale = e.yscale;
            m->image_speed = e.speed;
            m->image_index = e.frame;
            scr_depth(*m);
            // Ids are gathered first and destroyed after the loop, so the layer's sprite list is
            // not altered while it is being walked.
            converted.push_back(e.id);
        }
        for (int id : converted) eng::layer_sprite_destroy(id);
    }
    instance_destroy();
}

VEL_REGISTER(obj_tinybug) {}
obj_tinybug::obj_tinybug() { sprite_index = fx::spr("spr_tinybug"); }
void obj_tinybug::create() {
    image_xscale = 0.5 + eng::random(1);
    image_yscale = 0.5 + eng::random(1);
    depth = 100001;
    lifecycle = 210 + eng::random(180);
    starty = y;
}
void obj_tinybug::step() {
    friction = 0.2;
    if (timer < lifecycle) image_alpha = 0.8;
    if (getdepth)
        if (eng::Instance* p = fx::player()) depth = p->depth + 100;
    // Remembered so that a blocked bug can undo this step's jitter. Its speed is kept, so it may
    // still try the same way again.
    const double ox = x, oy = y;
    x += eng::random_range(-1, 1);
    y += eng::random_range(-1, 1);
    set_hspeed(hspeed() + eng::random_range(-0.5, 0.5));
    set_vspeed(vspeed() + eng::random_range(-0.5, 0.5));
    set_direction(direction() + eng::random_range(-10, 10));
    eng::TypeInfo* chest = eng::type_find("obj_bug_treasure_chest");
    // The chest blocks only once getdepth is set, which lets a bug that starts on top of it get
    // clear first.
    if (eng::place_meeting<obj_solidblock>(*this, x, y) ||
        (getdepth && chest && eng::place_meeting(*this, x, y, *chest))) {
        x = ox;
        y = oy;
    }
    if (y > fx::room_h()) y = oy;
    timer += 1;
    if (timer >= lifecycle) {
        // From 0.8 the alpha drops under 0.05 on the 27th fading step, which is when the bug is
        // destroyed.
        image_alpha *= 0.9;
        if (image_alpha < 0.05) {
            instance_destroy();
            return;
        }
    }
    if (y < starty - 20 || timer > 10) getdepth = true;
}
// Its own motion runs after the step's check; a bug thrown downwards stays in the room.
void obj_tinybug::end_step() {
    if (y <= fx::room_h()) return;
    y = fx::room_h();
    if (vspeed() > 0) set_vspeed(0);
}

VEL_REGISTER(obj_city_mansion_road) {}
// Placed by cx and y alone, as the instance's x is not used. The default cx of 320 puts the strip
// from x 842 to 1039.
void obj_city_mansion_road::draw() { fx::rect(522 + cx, y + 240, 719 + cx, y + 319, eng::c_red); }
