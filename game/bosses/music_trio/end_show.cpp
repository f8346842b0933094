/*
 * Plays the closing dance show as a sequence of stages timed by a count of draws. The first draw()
 * calls setup(), which starts the song and makes nine figures; each draw() then calls place() to
 * pose them for the current con, and only afterwards moves con on from the timetable. Figures 0 to
 * 2 are the heroes, 3 to 5 the trio and 6 to 8 the dancers, and place() relies on that order. Near
 * the end a separate fade object covers the screen while the show removes its figures and signals
 * the leader.
 */
#include "game/bosses/music_trio/end_show.h"

#include <cmath>

#include "engine/base/random.h"
#include "engine/core/world.h"
#include "engine/render/draw.h"
#include "game/battle/battle_common.h"
#include "game/bosses/music_trio/figures.h"
#include "game/bosses/music_trio/trio.h"
#include "game/core/sound.h"
#include "game/core/view.h"
#include "game/overworld/markers.h"
#include "game/screen/afterimages.h"
#include "game/state/globals.h"
#include "game/text/msg.h"

VEL_REGISTER(obj_musical_battle_end) {}
VEL_REGISTER(obj_musicenemy_dancer_end) {}
VEL_REGISTER(obj_musical_battle_end_fade_out) {}

namespace {

// The show's timetable: the frame at which each stage begins.
constexpr struct {
    // Matched for equality against framecount, which rises by one a draw, so each row applies
    // once. Stage 20 has no row because draw() enters it by itself from 19.
    int frame;
    int con;
} kStages[] = {{57, 10}, {115, 11}, {172, 12}, {236, 13}, {288, 14}, {432, 15},
               {460, 16}, {461, 17}, {518, 18}, {620, 19}, {642, 21}};
// The frames at which all three dancer figures are set off.
constexpr int kDancerCues[] = {237, 246, 252, 259, 270, 276, 432, 439, 442, 448, 454};

// Exactly 0 HP counts as down but not as below zero: the first test picks the sprite, the second
// the offset and whether the figure sways.
bool vrell_down() { return global.hp[1] < 1; }
bool vrell_below_zero() { return global.hp[1] < 0; }

// Throws one image up at a speed of 2 to 7 with a random sideways drift, and gravity then pulls it
// down.
void puff(double x, double y, int sprite, double depth) {
    auto* a = eng::instance_create<obj_afterimage>(x, y);
    a->sprite_index = sprite;
    a->depth = depth;
    a->image_alpha = 2;
    a->gravity = 0.4 + eng::random(0.2);
    a->gravity_direction = 270;
    a->set_vspeed(-2 - eng::random(5));
    a->set_hspeed(eng::random_range(-4, 4));
}

}  // namespace

void obj_musical_battle_end::create() {
    snd_free_all();
    depth = -100;
    xx = camerax();
    yy = cameray();
    // The middle of a 640 by 480 view, from which the stages are laid out.
    cx = xx + 320;
    cy = yy + 240;
}

// Starts the music and framecount together, so the timetable counts from the start of the song.
// The figures begin above the view and wait there until stage 10.
void obj_musical_battle_end::setup() {
    song1 = snd_init("cyber_battle_end.ogg");
    song2 = mus_play(song1);
    const char* hero[3] = {"spr_vrell_dance", "spr_zunka_dance", "spr_akwen_dance"};
    for (int i = 0; i < 9; ++i) {
        eng::Instance* m = nullptr;
        if (i < 3) {
            const char* s = i == 0 && vrell_down() ? "spr_vrell_fallen_dark" : hero[i];
            m = scr_dark_marker(xx, yy - 200, spr(s));
        } else if (i == 3) {
            m = eng::instance_create<obj_ruzer_npc>(xx, yy - 200);
        } else if (i == 4) {
            m = eng::instance_create<obj_qq_npc>(xx, yy - 200);
        } else if (i == 5) {
            m = eng::instance_create<obj_hatguy_npc>(xx, yy - 200);
        } else {
            m = eng::instance_create<obj_musicenemy_dancer_end>(xx, yy - 80);
        }
        // The cast holds for these three only, as they are the ones created as trio figures.
        if (i >= 3 && i <= 5) static_cast<obj_trio_form*>(m)->dancing = 1;
        m->depth = -600;
        m->image_speed = 0.24;
        marker[size_t(i)] = m->id;
        markeroffsetx[size_t(i)] = markeroffsety[size_t(i)] = 0;
    }
    markeroffsetx[0] = 6;
    markeroffsety[0] = vrell_below_zero() ? 12 : 24;
    markeroffsetx[4] = -40, markeroffsety[4] = -36;
    markeroffsetx[5] = -12;
    framecount = 0;
    con = 9;
}

// Runs on every draw, so positions are set afresh from con and siner, and a figure's own drift
// does not build up in the stages that place it.
void obj_musical_battle_end::place() {
    auto fig = [this](int i) { return bt::inst(marker[size_t(i)]); };
    auto offx = [this](int i) { return markeroffsetx[size_t(i)]; };
    auto offy = [this](int i) { return markeroffsety[size_t(i)]; };
    if (con >= 10 && con <= 12) {
        drawground = 1;
        // All figures are moved out of view first, so that just the chosen pair is seen.
        for (int i = 0; i < 9; ++i)
            if (eng::Instance* f = fig(i)) f->y = -200;
        // Pairs hero k with trio figure k + 3: stage 11 gives k = 1 and shows figures 1 and 4.
        const int k = int(con) - 10;
        const double sway = std::sin(siner / 8) * 10;
        if (eng::Instance* h = fig(k)) {
            h->x = cx - 140 + (k == 0 && vrell_below_zero() ? 0 : sway) + offx(k);
            h->y = cy + offy(k);
        }
        if (eng::Instance* t = fig(k + 3)) {
            t->x = cx + 80 + sway + offx(k + 3);
            t->y = cy + offy(k + 3);
        }
    }
    if (con == 13 || con == 15) {
        drawground = 0;
        for (int i = 0; i < 6; ++i)
            if (eng::Instance* f = fig(i)) f->y = -200;
        for (int i = 0; i < 3; ++i)
            if (eng::Instance* d = fig(6 + i)) d->x = cx - 100 + 100 * i, d->y = cy;
    }
    if (con == 14) {
        drawground = 0;
        for (int i = 0; i < 9; ++i)
            if (eng::Instance* f = fig(i)) f->y = -100;
        // Six figures circle on an ellipse 200 wide and 100 high to each side, a sixth of a turn
        // apart. Figure 0 at siner 0 stands at cx - 50, cy + 100, before its offset.
        for (int i = 0; i < 6; ++i)
            if (eng::Instance* f = fig(i)) {
                f->x = cx + std::sin(i * 3.14 / 3 + siner / 20) * 200 - 50 + offx(i);
                f->y = cy + std::cos(i * 3.14 / 3 + siner / 20) * 100 + offy(i);
                // A figure lower on the screen gets a smaller depth and is drawn in front of those
                // behind it.
                f->depth = -200 - f->y;
            }
    }
    // Lasts a single draw, from frame 460 to 461. It stops all movement, clears the jump state and
    // lines the figures up below the view for stage 17.
    if (con == 16) {
        drawground = 0;
        jumptimer = 0;
        static const double xs[9] = {40, 120, 200, 280, 360, 520, 600, 680, 760};
        for (int i = 0; i < 9; ++i)
            if (eng::Instance* f = fig(i)) {
                if (i >= 6) f->visible = false;
                f->set_speed(0);
                f->gravity = 0;
                jumped[size_t(i)] = 0;
                f->x = xx + xs[i];
                f->y = yy + 500 + offy(i);
            }
    }
    if (con == 17) {
        jumptimer += 1;
        for (int i = 0; i < 6; ++i) {
            eng::Instance* f = fig(i);
            if (!f) continue;
            // Staggers the jumps by two draws: figure 0 leaves at 1, figure 1 at 3 and figure 5 at
            // 11.
            if (jumped[size_t(i)] == 0 && jumptimer > 2 * i) {
                f->set_vspeed(-30);
                f->gravity = 2;
                f->gravity_direction = 270;
                jumped[size_t(i)] = 1;
            }
            // Starting at -30 with gravity 2, the speed reaches 4 after 17 steps, so each figure
            // passes its peak, sinks a little and stops there.
            if (jumped[size_t(i)] == 1 && f->vspeed() >= 4) {
                f->set_vspeed(0);
                f->gravity = 0;
            }
        }
    }
    // The value 3 marks the pose as struck. Without it the notes would burst and the first figure
    // would rise another 18 pixels on every draw of the stage.
    if (con == 18 && jumped[0] != 3) {
        jumped[0] = 3;
        if (eng::Instance* v = fig(0); v && !vrell_down()) {
            v->sprite_index = spr("spr_vrell_pose");
            v->y -= 18;
        }
        if (eng::Instance* z = fig(1)) z->sprite_index = spr("spr_zunka_pose");
        if (eng::Instance* a = fig(2)) a->sprite_index = spr("spr_akwen_pose");
        for (int n = 0; n < 20; ++n)
            puff(cx - 100 + eng::random(200), cy - 100 + eng::random(100), spr("spr_musical_notes"), -500);
    }
    if (con >= 18) {
        for (int i = 3; i < 6; ++i)
            if (auto* f = static_cast<obj_trio_form*>(fig(i))) f->updatetimer = f->dancetimer = f->siner = f->musicalnotetimer = 0;
    }
    if (con >= 19) {
        if (eng::Instance* v = fig(0); v && !vrell_down()) v->sprite_index = spr("spr_vrell_pose");
        if (eng::Instance* z = fig(1)) z->sprite_index = spr("spr_zunka_pose");
        if (eng::Instance* a = fig(2)) a->sprite_index = spr("spr_akwen_pose");
    }
}

void obj_musical_battle_end::draw() {
    eng::draw_set_colour(eng::c_black);
    eng::draw_rectangle(xx - 10, yy - 10, xx + 999, yy + 999, false);
    // Setup sets con to 9, so it runs once.
    if (con == 0) setup();
    place();
    if (con == 18) {
        eng::draw_set_colour(eng::c_white);
        eng::draw_set_font(eng::font_find("mainbig"));
        eng::draw_set_halign(eng::fa_center);
        eng::draw_text_transformed(cx, cy - 100, stringsetloc("BATTLE WON!", "obj_musical_battle_end_slash_Draw_0_gml_1_0"), 2, 3, 0);
        eng::draw_set_halign(eng::fa_left);
    }
    if (con == 19) {
        eng::instance_create<obj_musical_battle_end_fade_out>(0, 0);
        // Leaves stage 19 at once, so that a single fade object is made.
        con = 20;
    }
    // The 22 frames between 620 and 642 add about 22 * 0.05 = 1.1 to the fade, enough to reach
    // full black before the figures disappear.
    if (con == 21) {
        if (obj_ruzer_enemy* l = eng::find<obj_ruzer_enemy>()) l->endcon = 4;
        for (double id : marker)
            if (eng::Instance* f = bt::inst(id)) f->instance_destroy();
        instance_destroy();
        return;
    }
    if (drawground == 1) {
        eng::draw_set_colour(eng::Color(bt::merge_colour(8388608, 12632256, 0.5)));
        eng::draw_ellipse(cx - 200, cy + 40, cx + 200, cy + 100, false);
    }
    // Checked after placing and drawing, so a new stage first shows on the next draw.
    for (const auto& s : kStages)
        if (framecount == s.frame) con = s.con;
    for (int f : kDancerCues)
        if (framecount == f)
            eng::with<obj_musicenemy_dancer_end>([](obj_musicenemy_dancer_end& d) { d.active = 1; });
    framecount += 1;
    siner += 1;
}

void obj_musicenemy_dancer_end::create() {
    sprite_index = spr("spr_musicenemy_dancer");
    // Each dancer has three head images, after the body at image 1. With the new one included in
    // the count, the three dancers start at 2, 5 and 8.
    headimage = 2 + 3 * (eng::count<obj_musicenemy_dancer_end>() - 1);
}

// A cue shows the three head images on three successive draws: headframe is drawn as 0, then 1.5,
// then 2, and reaching 2.5 ends the movement. The drawing comes before the update, so the resting
// head is the first of them.
void obj_musicenemy_dancer_end::draw() {
    eng::draw_sprite_ext(sprite_index, 1, x, y, 2 * bodyflip, 2, 0, eng::c_white, 1);
    eng::draw_sprite_ext(sprite_index, headimage + std::floor(headframe), x + std::sin(siner / 3) * 2, y, 2, 2, 0,
                         eng::c_white, 1);
    siner += 1;
    x += std::sin(siner / 8) * 3;
    if (std::fmod(siner, 11) == 0) bodyflip = -bodyflip;
    // headframe is 0 only at the start of a movement, so each one releases a single note.
    if (active == 1 && headframe == 0) {
        auto* a = eng::instance_create<obj_afterimage>(x - 40 + eng::random(80), y - 106);
        a->sprite_index = spr("spr_musicalbattlenote1");
        a->image_xscale = a->image_yscale = 2;
        a->depth = depth - 5;
        // Negative gravity pointing down pulls upwards, so the note floats away.
        a->gravity = -0.2;
        a->gravity_direction = 270;
        const double h = 0.1 + eng::random(0.7);
        a->set_hspeed(eng::irandom(1) == 0 ? -h : h);
        headframe = 1;
    }
    if (active == 1) {
        headframe += 0.5;
        if (headframe >= 2.5) active = 0;
    }
    if (active == 0) headframe = 0;
}

// Far in front of the show, whose depth is -100, and independent of it, so the fade carries on
// after the show is destroyed.
void obj_musical_battle_end_fade_out::create() { depth = -999; }

void obj_musical_battle_end_fade_out::step() {
    // The fade climbs past 2 while the drawn alpha stops at 1, which keeps the screen fully black
    // for about 20 steps on the way up and 20 on the way down.
    if (rising == 1) {
        fade += 0.05;
        if (fade > 2) rising = 0;
    } else {
        fade -= 0.05;
        if (fade < 0) instance_destroy();
    }
}

void obj_musical_battle_end_fade_out::draw() {
    eng::draw_set_alpha(std::min(1.0, fade));
    eng::draw_set_colour(eng::c_black);
    eng::draw_rectangle(camerax() - 10, cameray() - 10, camerax() + 999, cameray() + 999, false);
    // Restored because the alpha is shared drawing state and would otherwise affect whatever is
    // drawn next.
    eng::draw_set_alpha(1);
}
