/*
 * Paints an animated fountain of light and plays the walk up to it, the talk there and the burst
 * that ends the visit. The fountain keeps the shared colours and scroll counters, advances them
 * once per frame and paints from them. The walking figures read its colour for their lit edges and
 * step through numbered stages that wait on a timer or on the text writer. After the last text
 * they create the burst, which drives the fountain through adjust and eyebody, covers the screen
 * in white and then black, and changes the room.
 */
#include "game/story/finale_post/fountain.h"

#include <algorithm>
#include <cmath>

#include "engine/assets/sprite.h"
#include "engine/core/world.h"
#include "engine/render/draw.h"
#include "game/core/interact_states.h"
#include "game/core/sideb.h"
#include "game/core/sound.h"
#include "game/core/view.h"
#include "game/items/items.h"
#include "game/overworld/field_helpers.h"
#include "game/overworld/markers.h"
#include "game/overworld/obj_mainchara.h"
#include "game/overworld/ow_bridge.h"
#include "game/screen/screen_fx.h"
#include "game/state/globals.h"
#include "game/text/lang.h"
#include "game/text/msg.h"
#include "game/text/obj_writer.h"
#include "game/text/typer.h"
#include "game/util/helpers.h"
#include "game/util/names.h"

VEL_REGISTER(obj_darkfountain) {}
VEL_REGISTER(obj_fountainvrell) {}
VEL_REGISTER(obj_darkfountain_event) {}

namespace {

// Negative values are raised to zero, because converting a negative double to an unsigned integer
// is undefined.
eng::Color col(double c) { return eng::Color(uint32_t(std::max(0.0, c))); }

eng::Color towards(double from, eng::Color to, double amount) {
    return eng::merge_colour(col(from), to, amount);
}

// The backdrop's tiles, as draw_sprite_tiled_ext lays them over the view, less the tiles that
// lie wholly outside [sx0, sx1] x (-inf, sy1): the column's opaque surround is painted over the
// rest of the view straight after, so those would never be seen.
void tiled_in_column(int layer, double x, double y, double xs, double ys, eng::Color tint,
                     double alpha, double sx0, double sx1, double sy1) {
    const eng::Sprite* s = eng::sprite_get(layer);
    const eng::View& v = view0();
    // The shortcut holds only while the view stays inside the area that the black sides and the
    // floor paint over. Beyond it, a skipped tile would leave a visible hole, so the full tiling
    // is used.
    if (!s || s->width <= 0 || s->height <= 0 || !v.visible || v.x < 0 || v.y < -10 ||
        v.x + v.w > 640 || v.y + v.h > 480) {
        eng::draw_sprite_tiled_ext(layer, 0, x, y, xs, ys, tint, alpha);
        return;
    }
    const double sw = std::fabs(s->width * xs), sh = std::fabs(s->height * ys);
    // A tile of almost no size would make the divisions below blow up.
    if (sw < 1e-6 || sh < 1e-6) return;
    const double ox = s->xorigin * xs, oy = s->yorigin * ys;
    const long i0 = long(std::floor((v.x - x) / sw)) - 1, i1 = long(std::ceil((v.x + v.w - x) / sw)) + 1;
    const long j0 = long(std::floor((v.y - y) / sh)) - 1, j1 = long(std::ceil((v.y + v.h - y) / sh)) + 1;
    for (long j = j0; j <= j1; ++j)
        for (long i = i0; i <= i1; ++i) {
            const double tx = x + i * sw, ty = y + j * sh;
            const double l = std::min(tx - ox, tx - ox + s->width * xs), r = std::max(tx - ox, tx - ox + s->width * xs);
            const double t = std::min(ty - oy, ty - oy + s->height * ys);
            if (r < sx0 || l > sx1 || t >= sy1) continue;
            // The cut below takes tx and ty as the tile's top left corner, which fails for
            // mirrored tiles or a shifted origin; those are drawn whole.
            if (xs <= 0 || ys <= 0 || s->xorigin != 0 || s->yorigin != 0) {
                eng::draw_sprite_ext(layer, 0, tx, ty, xs, ys, 0, tint, alpha);
                continue;
            }
            // Only the texel columns over the column and its margin: the rest of a tile
            // lies under the surround. Cut at whole texels, so each pixel left takes the
            // texel it took from the whole tile.
            const int c0 = std::clamp(int(std::floor((sx0 - tx) / xs)), 0, s->width);
            // With sx0 at 258, tx at 200 and a scale of 2, c0 is 29 and drawing starts at 200 + 58
            // = 258. The clamp keeps the cut inside the sprite when the column reaches past the
            // tile.
            const int c1 = std::clamp(int(std::ceil((sx1 - tx) / xs)), 0, s->width);
            if (c0 >= c1) continue;
            eng::draw_sprite_part_ext(layer, 0, c0, 0, c1 - c0, s->height, tx + c0 * xs, ty, xs, ys,
                                      tint, alpha);
        }
}

}  // namespace

// ---- The fountain ----

void obj_darkfountain::create() {
    sprite_index = spr("spr_darkfountain_column");
    // It paints the whole scene's backdrop and floor: every figure, and a battle fought here,
    // stands in front of it.
    depth = 900000;
    // This room gets a white pixel stretched to 640 by 480 as its backdrop, deeper than the
    // fountain; change_fountain_color tints it later.
    if (in_room("room_dw_mansion_fountain")) {
        obj_marker* m = scr_marker(0, 0, spr("spr_pxwhite"));
        m->image_xscale = 64 * 10;
        m->image_yscale = 48 * 10;
        m->depth = 2000000;
        fountainbg = m->id;
    }
}

void obj_darkfountain::change_fountain_color(double colour) {
    nowcolor = colour;
    if (in_room("room_cc_fountain")) {
        eng::world().room_state().colour = col(colour);
    } else if (in_room("room_dw_mansion_fountain")) {
        if (eng::Instance* m = inst(fountainbg)) m->image_blend = col(colour);
    }
}

// The frame check lets this be called from both draw and end_step, or several times in one frame,
// without the animation running faster.
void obj_darkfountain::cycle() {
    const uint64_t f = eng::world().frame();
    if (f == cycled_frame_) return;
    cycled_frame_ = f;
    siner += 1;
    hscroll += 1;
    if (hscroll > 240) hscroll -= 240;
    if (adjust == 0) {
        // Both colours share a hue that goes round in 1020 steps. The column stays at full
        // brightness while its saturation swings from 100 to 220; the surroundings are fully
        // saturated but dark, with a brightness from 20 to 100.
        colcol = scr_make_color_hsv(std::fmod(siner / 4, 255), 160 + 60 * std::sin(siner / 32), 255);
        change_fountain_color(
            scr_make_color_hsv(std::fmod(siner / 4, 255), 255, 60 + 40 * std::sin(siner / 16)));
    } else if (adjust == 1) {
        // Each step covers 6% of the remaining distance, so the column whitens and the
        // surroundings blacken quickly at first and then ever more slowly.
        colcol = towards(colcol, eng::c_white, 0.06);
        change_fountain_color(towards(nowcolor, eng::c_black, 0.06));
    } else if (adjust == 2) {
        // slowdown eats into the steps added above and below. Near 1 it cancels them, 1 - 1 for
        // siner and 1/16 - 1/16 for bgsiner, and the column comes to a halt while hscroll runs on.
        if (slowdown < 1) slowdown += 0.02;
        siner -= slowdown;
        bgsiner -= slowdown / 16;
        change_fountain_color(towards(nowcolor, eng::c_white, 0.03));
    } else if (adjust == 3) {
        // Here the motion slows without stopping: at full slowdown siner gains 0.5 a step, hscroll
        // 0.2 and bgsiner 1/48, a third of its usual pace. slowdown is also the blend weight, so
        // the new colours fade in. colcol has to be worked out first, since the next call
        // overwrites nowcolor.
        if (slowdown < 1) slowdown += 0.01;
        siner -= 0.5 * slowdown;
        bgsiner -= slowdown / 24;
        hscroll -= 0.8 * slowdown;
        const double hue = std::fmod(siner / 16, 255);
        colcol = eng::merge_colour(
            col(nowcolor), col(scr_make_color_hsv(hue, 160 + 60 * std::sin(siner / 128), 255)),
            slowdown);
        change_fountain_color(eng::merge_colour(
            col(nowcolor), col(scr_make_color_hsv(hue, 255, 60 + 40 * std::sin(siner / 64))),
            slowdown));
    }
    bgsiner += 0.0625;
    // paint() moves the column up 40 pixels per unit and draws two copies 280 apart. Taking off 7
    // shifts them by exactly 280, so one copy lands where the other was and no jump shows.
    if (bgsiner > 7) bgsiner -= 7;
}

void obj_darkfountain::end_step() {
    if (drawing_off()) cycle();
}

void obj_darkfountain::draw() {
    cycle();
    paint();
}

void obj_darkfountain::paint() {
    const eng::Color tint = col(colcol);
    const int layer = spr("spr_darkfountain_bg");
    const eng::Sprite* s = eng::sprite_get(sprite_index);
    const double sw = s ? s->width * 2 : 0;
    const double rw = eng::world().room_width();
    const double x0 = rw / 2 - sw / 2;
    // Only the column shows the backdrop when the black sides and the floor below are opaque.
    if (eng::draw_get_alpha() >= 1 && eng::get_blend_enable() && eng::get_blend_mode() == eng::bm_normal &&
        rw >= 640) {
        tiled_in_column(layer, -siner, -siner, 2, 2, tint, 0.7 * eyebody, x0 - 2, x0 + sw + 2, 280);
        tiled_in_column(layer, -240 + hscroll, siner, 2, 2, tint, 0.3 * eyebody, x0 - 2, x0 + sw + 2, 280);
    } else {
        eng::draw_sprite_tiled_ext(layer, 0, -siner, -siner, 2, 2, tint, 0.7 * eyebody);
        eng::draw_sprite_tiled_ext(layer, 0, -240 + hscroll, siner, 2, 2, tint, 0.3 * eyebody);
    }
    // The sides must come after the backdrop, whose tiles spill past the column, and before the
    // swaying copies, which may overlap them by up to 12 pixels.
    eng::draw_set_colour(eng::c_black);
    eng::draw_rectangle(-10, -10, x0, 280, false);
    eng::draw_rectangle(x0 + sw, -10, rw + 10, 280, false);
    const double wob = 12 * std::sin(siner / 16);
    for (double y0 : {-40 * bgsiner, 280 - 40 * bgsiner}) {
        eng::draw_sprite_ext(sprite_index, 0, x0, y0, 2, 2, 0, tint, 1);
        eng::draw_sprite_ext(sprite_index, 0, x0 + wob, y0, 2, 2, 0, tint, 0.5);
        eng::draw_sprite_ext(sprite_index, 0, x0 - wob, y0, 2, 2, 0, tint, 0.5);
    }
    const int bottom = spr("spr_fountainbottom");
    const double sn = std::sin(siner / 16);
    // The two faint copies bob between 16 and 0 and between 8 and 0 pixels above the solid one,
    // never below it.
    eng::draw_sprite_ext(bottom, 0, x0, -8 + 8 * sn, 2, 2, 0, tint, 0.3);
    eng::draw_sprite_ext(bottom, 0, x0, -4 + 4 * sn, 2, 2, 0, tint, 0.5);
    eng::draw_sprite_ext(bottom, 0, x0, 0, 2, 2, 0, tint, 1);
    // The floor goes last because it hides whatever the backdrop and the column leave below 280.
    eng::draw_set_colour(col(nowcolor));
    eng::draw_rectangle(0, 280, 640, 480, false);
    eng::draw_set_colour(eng::c_white);
}

// ---- The walk up and the sealing ----

void obj_fountainvrell::create() {
    global.interact = interact::scene;
    sprite_index = spr("spr_vrell_fountain_walk_up");
    image_speed = 0;
    image_xscale = 2;
    image_yscale = 2;
    y += 260;
    susx = x - 80;
    susy = y + 20;
    sussprite = spr("spr_zunka_fountain_walk_up");
    JA_XOFF = lang_code() == "ja" ? 50 : 0;
    if (obj_mainchara* p = eng::find<obj_mainchara>()) p->visible = false;
    auto* f = eng::instance_create<obj_persistentfadein>(0, 0);
    f->fadespeed = -0.005;
}

void obj_fountainvrell::say(int part) {
    switch (part) {
        case 0:
            msgsetloc(0, "Vrell./%", "obj_fountainvrell_slash_Step_0_gml_1_0");
            break;
        case 1:
            msgsetloc(0, "Here we are again./", "obj_fountainvrell_slash_Step_0_gml_2_0");
            msgnextloc("Somebody out there keeps&making these fountains./", "obj_fountainvrell_slash_Step_0_gml_2_1");
            msgnextloc("The knight, whoever&that is./", "obj_fountainvrell_slash_Step_0_gml_2_2");
            msgnextloc(".../%", "obj_fountainvrell_slash_Step_0_gml_2_3");
            break;
        case 2:
            msgsetloc(0, "Maybe they're not such&a bad thing./", "obj_fountainvrell_slash_Step_0_gml_3_0");
            msgnextloc("Since they showed up,&everything got interesting./", "obj_fountainvrell_slash_Step_0_gml_3_1");
            msgnextloc(".../", "obj_fountainvrell_slash_Step_0_gml_3_2");
            msgnextloc("Eh. No use thinking&about it now./", "obj_fountainvrell_slash_Step_0_gml_3_3");
            msgnextloc("Go on./", "obj_fountainvrell_slash_Step_0_gml_3_4");
            msgnextloc("It's your turn./%", "obj_fountainvrell_slash_Step_0_gml_3_5");
            break;
        default:
            msgsetloc(0, "(A glow gathers&in your soul.)/%", "obj_fountainvrell_slash_Step_0_gml_4_0");
            break;
    }
    global.typer = part == 3 ? 42 : 37;
    const double wx = (part == 3 ? 80 : 100) + JA_XOFF;
    // The texts and the typer are set before the writer that shows them is created.
    eng::instance_create<obj_writer>(wx, 80);
}

void obj_fountainvrell::step() {
    // Hiding the player is repeated for the first three steps, which also catches one that
    // create() did not find. The song starts in the first of them, after the old sounds are freed;
    // the other order would free it as well.
    if (songplay < 3) {
        songplay += 1;
        if (obj_mainchara* p = eng::find<obj_mainchara>()) p->visible = false;
        if (songplay == 1) {
            snd_free_all();
            global.currentsong[0] = snd_init("THE_HOLY.ogg");
            global.currentsong[1] = mus_loop_ext(global.currentsong[0], 0.8, 0.9);
        }
    }
    // Stages carry tenths; the timer adds whole ones.
    auto at = [this](double v) { return std::abs(con - v) < 1e-6; };
    const bool writer = eng::exists<obj_writer>();
    // A timer that runs out adds one to con, so a stage set to 2.1 with 60 steps resumes at 3.1.
    // Such sums need not match the written decimal exactly, hence the tolerance in at(). The
    // writer is checked once at the top, so a text opened in this step is waited for from the next
    // one.
    if (timer > 0 && --timer == 0) con += 1;
    if (at(0)) {
        // Stage 1 already runs in this same step, which makes 220 moves of one pixel in all. After
        // the 260 added in create(), the figures stop 40 below where they were placed.
        con = 1;
        timer = 220;
    }
    if (at(1)) {
        global.interact = interact::scene;
        y -= 1;
        susy -= 1;
        image_index += 0.1;
        susindex += 0.1;
    } else if (at(2)) {
        image_index = 0;
        susindex = 0;
        con = 2.1;
        timer = 60;
    } else if (at(3.1)) {
        say(0);
        con = 4;
    } else if (at(4) && !writer) {
        sussprite = spr("spr_zunka_fountain_turn");
        con = 3.2;
        timer = 30;
    } else if (at(4.2)) {
        say(1);
        con = 6;
    } else if (at(6) && !writer) {
        sussprite = spr("spr_zunka_fountain_walk_up");
        con = 7;
        timer = 40;
    } else if (at(8)) {
        say(2);
        con = 8.1;
    } else if (at(8.1) && !writer) {
        con = 9;
        timer = 40;
        y -= 1;  // the first of the forty steps
        image_index += 0.1;
    } else if (at(9)) {
        y -= 1;
        image_index += 0.1;
    } else if (at(10)) {
        image_index = 0;
        con = 9.1;
        timer = 30;
    } else if (at(10.1)) {
        say(3);
        con = 12;
    } else if (at(12) && !writer) {
        snd_free_all();
        made = 1;
        const eng::Sprite* s = eng::sprite_get(sprite_index);
        // Half the drawn width is used both across and down, so the burst's height does not depend
        // on the sprite's height.
        const double half = s ? s->width * image_xscale / 2 : 0;
        eng::instance_create<obj_darkfountain_event>(x + half, y + half + 20);
        con = 13;
    }
}

void obj_fountainvrell::draw() {
    auto* f = eng::find<obj_darkfountain>();
    const eng::Color tint = f ? col(f->colcol) : eng::c_white;
    const int zs = int(sussprite);
    const eng::Sprite* s = eng::sprite_get(sprite_index);
    const double h = s ? s->height : 0;
    // A copy in the column's colour is drawn four pixels higher and then covered by the black
    // figure, which leaves a lit rim along the top. Between the two come black copies, flipped and
    // three times as tall, as long shadows.
    eng::draw_sprite_ext(sprite_index, image_index, x, y - 4, 2, 2, 0, tint, 1);
    eng::draw_sprite_ext(zs, susindex, susx, susy - 4, 2, 2, 0, tint, 1);
    eng::draw_sprite_ext(sprite_index, image_index, x, y + 4 * h - 8, 2, -6, 0, eng::c_black, 1);
    eng::draw_sprite_ext(zs, susindex, susx, susy + 360, 2, -6, 0, eng::c_black, 1);
    eng::draw_sprite_ext(sprite_index, image_index, x, y, 2, 2, 0, eng::c_black, 1);
    eng::draw_sprite_ext(zs, susindex, susx, susy, 2, 2, 0, eng::c_black, 1);
}

// ---- The burst of light ----

void obj_darkfountain_event::create() {
    sprite_index = spr("spr_darkfountain_light");
    ow::sound("snd_great_shine");
}

void obj_darkfountain_event::step() {
    t += 1;
    // Every time below is measured in age, which runs ten ahead of t.
    const double age = t + 10;
    siner += 1.5;
    auto* f = eng::find<obj_darkfountain>();
    if (age == 30 && soundcon == 0) {
        soundcon = 1;
        if (scr_sideb_get_phase() < 3) ow::sound("snd_fountain_make");
    }
    if (age >= 80 && age <= 250) {
        if (f) {
            // Over the 171 steps from 80 to 250 this leaves about 3% of the backdrop's strength,
            // since 0.98 to the power 171 is roughly 0.03. At 250 the later assignment wins, and
            // the fountain moves on to its slowing stage.
            f->adjust = 1;
            f->eyebody *= 0.98;
        }
        y -= 1;
        if (age == 250 && f) f->adjust = 2;
    }
    if (age == 340) {
        // Setting siner back replays the burst: its two growing copies fade out as siner passes
        // 25.6 and 38.4, so they had long been gone.
        siner = 3;
        if (soundcon < 2) {
            soundcon = 2;
            ow::sound("snd_revival");
        }
    }
    if (age >= 341) rs += 0.5;
    // White fills up in 50 steps and is full near age 439, before black starts at 460. Black needs
    // 100 steps and is full near 559, so the room change at 590 happens unseen.
    if (age >= 390 && ds2 < 1) ds2 = std::min(1.0, ds2 + 0.02);
    if (age >= 460 && ds3 < 1) ds3 = std::min(1.0, ds3 + 0.01);
    if (age == 590) {
        global.entrance = 0;
        global.interact = interact::scene;
        global.fighting = 0;
        scr_become_light();
        snd_free_all();
        eng::instance_create<obj_persistentfadein>(0, 0);
        scr_fountain_levelup();
        eng::world().goto_room(ow::room_index_by_name("room_lw_computer_lab"));
    }
}

void obj_darkfountain_event::draw() {
    eng::draw_sprite_ext(sprite_index, 0, x, y, 1, 1, 0, eng::c_white, siner / 8);
    eng::draw_sprite_ext(sprite_index, 0, x, y, siner / 4, siner / 4, 0, eng::c_white,
                         1.6 - siner / 16);
    eng::draw_sprite_ext(sprite_index, 0, x, y, siner / 8, siner / 8, 0, eng::c_white,
                         1.6 - siner / 24);
    eng::draw_set_colour(eng::c_white);
    if (t + 10 >= 341) {
        for (int i = 1; i <= 11; ++i) {
            // Bar i appears once rs passes 4i/3: the first at 1.5, three steps in, and the
            // eleventh at 15, after 30 steps. By then the eleventh reaches 121 + 165 = 286 pixels
            // to each side of the middle, so the light spreads outwards from a narrow beam.
            const double a = rs / 16 - i / 12.0;
            if (a <= 0) continue;
            eng::draw_set_alpha(std::min(1.0, a));
            const double hw = i * i + rs * i;
            eng::draw_rectangle(320 - hw, 0, 320 + hw, 500, false);
        }
    }
    const double rw = eng::world().room_width(), rh = eng::world().room_height();
    if (ds2 > 0) {
        eng::draw_set_alpha(ds2);
        eng::draw_rectangle(-10, -10, rw + 10, rh + 10, false);
    }
    if (ds3 > 0) {
        eng::draw_set_colour(eng::c_black);
        eng::draw_set_alpha(ds3);
        eng::draw_rectangle(-10, -10, rw + 10, rh + 10, false);
    }
    // Alpha and colour are shared drawing state; left changed, they would tint or fade whatever is
    // drawn next.
    eng::draw_set_alpha(1);
    eng::draw_set_colour(eng::c_white);
}
