/*
 * Three on-screen sprite tools that run on the engine's instance events. The comparer draws and
 * edits private copies of three sprites, so the shared sprites stay as they were until S writes
 * the origins and the first box back to them. Its draw event does all the key handling, and a new
 * answer or user event 0 throws the copies away and makes them again from the source ids. The
 * viewer loads one GIF when created and frees it in cleanup, and the hunter prints to stderr which
 * live instances show a given sprite.
 */
#include "game/devtools/sprite_tools.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "engine/assets/sprite.h"
#include "engine/assets/sprite_index.h"
#include "engine/base/paths.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/io/files.h"
#include "engine/platform/platform.h"
#include "engine/render/draw_basic.h"
#include "engine/render/draw_sprite.h"
#include "game/battle/present/ivranavictory.h"
#include "game/core/gamestart.h"
#include "game/core/sound.h"
#include "game/core/view.h"
#include "game/text/lang.h"

VEL_REGISTER(obj_spritecomparer) {}
VEL_REGISTER(obj_gif_analyzer) {}
VEL_REGISTER(obj_sprite_hunter) {}

namespace {

bool pressed(int vk) { return eng::keyboard_check_pressed(vk); }
bool held(int vk) { return eng::keyboard_check(vk); }
int digit(int d) { return eng::vk_0 + d; }
// Takes capitals, since the offset is counted from 'A': letter('H') is vk_a + 7.
int letter(char c) { return eng::vk_a + (c - 'A'); }

// A name counts only when it is a sprite: other assets are never copied or drawn.
int sprite_named(const std::string& name) { return name.empty() ? -1 : eng::sprite_find(name); }

// Coordinates are in the sprite's own pixels, before the comparer's scale of 2. An id that yields
// no sprite changes nothing.
void set_box(int spr, int left, int top, int right, int bottom) {
    if (eng::Sprite* c = eng::sprite_get_mutable(spr)) {
        c->bbox_left = left;
        c->bbox_top = top;
        c->bbox_right = right;
        c->bbox_bottom = bottom;
    }
}

}  // namespace

// ---- the comparer ----

void obj_spritecomparer::create() {
    // Slots 1 and 2 start on the same sprite, 549, but each gets its own copy, so their origins
    // can be moved apart.
    sprite = {652, 549, 549};
    for (int k = 0; k < 3; ++k) mysprite[size_t(k)] = eng::sprite_duplicate(sprite[size_t(k)]);
    image_xscale = 2;
    image_yscale = 2;
    image_speed = 0;
    hitbox_mode = 0;
    s = 0;
}

// Deletes the old copies before duplicating, as overwriting the ids first would leave the old
// sprites with no owner. Edits not yet saved with S are lost, for all three slots.
void obj_spritecomparer::user_event(int n) {
    if (n != 0) return;
    for (int& c : mysprite) {
        if (c >= 0) eng::sprite_delete(c);
        c = -1;
    }
    for (int k = 0; k < 3; ++k) mysprite[size_t(k)] = eng::sprite_duplicate(sprite[size_t(k)]);
}

// The copies belong to this instance, so they are freed with it. Setting -1 keeps a second pass
// from deleting the same id again.
void obj_spritecomparer::cleanup() {
    for (int& c : mysprite) {
        if (c >= 0) eng::sprite_delete(c);
        c = -1;
    }
}

// For slot 0, "foo" is first tried as spr_foo_idle, which can fill all three slots; without that
// idle sprite, "foo" itself is tried as a sprite name for slot 0 alone. An empty or unknown answer
// keeps the source ids, yet the copies are still remade.
void obj_spritecomparer::take_answer(int k, const std::string& answer) {
    if (k == 0) {
        const int idle = sprite_named("spr_" + answer + "_idle");
        const int hurt = sprite_named("spr_" + answer + "_hurt");
        const int spared = sprite_named("spr_" + answer + "_spared");
        if (idle >= 0) {
            // An enemy without a hurt or spared picture keeps the sprite it had there.
            sprite[0] = idle;
            if (hurt >= 0) sprite[1] = hurt;
            if (spared >= 0) sprite[2] = spared;
        } else if (const int named = sprite_named(answer); named >= 0) {
            sprite[0] = named;
        }
    } else if (const int named = sprite_named(answer); named >= 0) {
        sprite[size_t(k)] = named;
    }
    user_event(0);
}

void obj_spritecomparer::draw() {
    int xo[3], yo[3];
    // Origins are read once at the top of the frame. The marks, the printed numbers and the save
    // all use these values, and a missing sprite counts as 0, 0.
    for (int k = 0; k < 3; ++k) {
        const eng::Sprite* c = eng::sprite_info(mysprite[size_t(k)]);
        xo[k] = c ? c->xorigin : 0;
        yo[k] = c ? c->yorigin : 0;
    }
    if (pressed(digit(4)))
        take_answer(0, eng::platform_get_string(
                           "Enter sprite_index of first sprite, OR enemy name from the object", ""));
    if (pressed(digit(5))) take_answer(1, eng::platform_get_string("Enter sprite_index of second sprite.", ""));
    if (pressed(digit(6))) take_answer(2, eng::platform_get_string("Enter sprite_index of third sprite.", ""));

    // Read after the prompts, because take_answer deletes the old copies and the ids held before
    // it would be stale.
    const int c0 = mysprite[0], c1 = mysprite[1], c2 = mysprite[2];
    eng::draw_sprite_ext(c0, 0, x - 120, y, 2, 2, 0, eng::c_white, 1);
    eng::draw_sprite_ext(c1, 0, x + 120, y, 2, 2, 0, eng::c_white, 1);
    eng::draw_sprite_ext(c2, 0, x + 120, y + 120, 2, 2, 0, eng::c_white, 1);
    if (!held(digit(7))) eng::draw_sprite_ext(c0, 0, x, y, 2, 2, 0, eng::c_white, 1);
    if (!held(digit(8)) && hitbox_mode == 0) eng::draw_sprite_ext(c1, 0, x, y, 2, 2, 0, eng::c_white, 1);
    if (!held(digit(9)) && hitbox_mode == 0) eng::draw_sprite_ext(c2, 0, x, y, 2, 2, 0, eng::c_white, 1);

    if (pressed(letter('H'))) hitbox_mode = hitbox_mode == 0 ? 1 : 0;
    // The box comes from copy 0, so it carries earlier unsaved edits. These four locals are
    // changed further down and then written back.
    const eng::Sprite* b0 = eng::sprite_info(c0);
    int left = b0 ? b0->bbox_left : 0, top = b0 ? b0->bbox_top : 0;
    int right = b0 ? b0->bbox_right : 0, bottom = b0 ? b0->bbox_bottom : 0;

    scr_trel_set_draw_font("mainbig");
    eng::draw_set_colour(eng::c_yellow);
    // Editing the hitbox leaves only the first sprite in the middle, so only its marks and outline
    // are drawn.
    const int shown = hitbox_mode == 1 ? 1 : 3;
    for (int k = 0; k < shown; ++k) {
        // Copy 2 keeps the outline's blue, as the first two set theirs before their marks.
        if (k == 0) eng::draw_set_colour(eng::c_yellow);
        if (k == 1) eng::draw_set_colour(eng::c_red);
        const double px = x + 2 * xo[k], py = y + 2 * yo[k];
        eng::draw_rectangle(px - 1, py - 1, px + 1, py + 1, false);
        if (k == 0) eng::draw_rectangle(px - 121, py - 1, px - 119, py + 1, false);
        if (k == 1) eng::draw_rectangle(px + 119, py - 1, px + 121, py + 1, false);
        eng::draw_text(0, 20 * k, std::to_string(xo[k]) + ", " + std::to_string(yo[k]));
        eng::draw_set_colour(eng::c_blue);
        // The outline follows the doubled sprite around its origin: with origin 10 and width 40 it
        // runs from x - 20 to x + 60.
        if (const eng::Sprite* c = eng::sprite_info(mysprite[size_t(k)]))
            eng::draw_rectangle(x - 2 * xo[k], y - 2 * yo[k], x + 2 * c->width - 2 * xo[k],
                                y + 2 * c->height - 2 * yo[k], true);
        if (hitbox_mode == 1) {
            eng::draw_set_colour(eng::c_red);
            eng::draw_set_alpha(0.5);
            eng::draw_rectangle(x + 2 * left, y + 2 * top, x + 2 * right, y + 2 * bottom, false);
            // Alpha is drawing state that outlasts this call; left at 0.5, the help text below
            // would be half transparent too.
            eng::draw_set_alpha(1);
        }
    }

    if (pressed(digit(1))) s = 0;
    if (pressed(digit(2))) s = 1;
    if (pressed(digit(3))) s = 2;
    if (hitbox_mode == 0) {
        if (eng::Sprite* c = eng::sprite_get_mutable(mysprite[size_t(s)])) {
            // The origin moves against the arrow, because the picture is drawn back from it:
            // yorigin one less puts the picture two screen pixels lower. Held keys repeat every
            // frame.
            if (held(eng::vk_down)) c->yorigin -= 1;
            if (held(eng::vk_up)) c->yorigin += 1;
            if (held(eng::vk_left)) c->xorigin += 1;
            if (held(eng::vk_right)) c->xorigin -= 1;
        }
    } else {
        // Only the right edge can be moved; the other three edges are written back as they were
        // read.
        if (held(eng::vk_right)) right += 1;
        if (held(eng::vk_left)) right -= 1;
        set_box(c0, left, top, right, bottom);
    }
    if (pressed(letter('S'))) {
        snd_play(258);
        // The box is saved in either mode, from copy 0 to the source sprite of slot 0. Slots 1 and
        // 2 save only their origins.
        set_box(sprite[0], left, top, right, bottom);
        // Copies of one sprite save one after another: the last copy's origin stays.
        for (int k = 0; k < 3; ++k)
            if (eng::Sprite* g = eng::sprite_get_mutable(sprite[size_t(k)])) {
                g->xorigin = xo[k];
                g->yorigin = yo[k];
            }
    }
    eng::draw_set_colour(eng::c_white);
    static const char* const help[] = {"1 or 2 or 3:select sprite to move",
                                       "Press 4 or 5 or 6:Change sprite",
                                       "Press 7 or 8 or 9: Visibility toggle",
                                       "Arrows: Adjust.",
                                       "H: Edit hitbox of Sprite1",
                                       "S: Save changes (this play session only)"};
    scr_trel_set_draw_font("main");
    for (int i = 0; i < 6; ++i) eng::draw_text(20, 280 + 20 * i, help[i]);
    if (held(letter('R'))) eng::world().room_restart();
    if (held(eng::vk_enter)) eng::world().create<obj_ivranavictory_example>(x, y);
    if (pressed(eng::vk_insert)) {
        // A negative id means there is no room to go on to, and the key does nothing.
        const int next = eng::world().rooms().next(eng::world().room());
        if (next >= 0) eng::world().goto_room(next);
    }
}

// ---- the GIF viewer ----

void obj_gif_analyzer::create() {
    // Looked for in the save folder, where the developer drops files for the game.
    const std::string path = eng::save_path("game.gif");
    gif_found = eng::file_exists("game.gif");
    mygif = gif_found ? eng::sprite_add_file(path, 1, 0, 0) : -1;
}

void obj_gif_analyzer::draw() {
    const int spr = int(mygif);
    scr_trel_set_draw_font("mainbig");
    eng::draw_set_colour(eng::c_red);
    // A file that is missing and one that gave no usable sprite both end in the message below.
    if (spr >= 0 && eng::sprite_exists(spr)) {
        const int count = eng::sprite_info(spr)->frame_count;
        eng::draw_sprite(spr, frame, x, y);
        // The keys come after the drawing, so a step shows on the next frame. With 8 frames, going
        // left from 0 gives -1, which wraps to 7.
        if (held(eng::vk_left)) frame -= 1;
        if (held(eng::vk_right)) frame += 1;
        if (pressed(eng::vk_up)) frame += 1;
        if (pressed(eng::vk_down)) frame += 1;
        // The frame number wraps round the strip both ways.
        frame = double(((int(frame) % count) + count) % count);
        eng::draw_text(20, cameray() + 440, "GIF import does not fully work here yet.");
    } else {
        // Kept whole on the screen with the big font.
        const char* missing = "GIF not found.";
        // The text moves up only when the font needs it: a height of 30 puts it at 450, a height
        // of 16 leaves it at 460.
        eng::draw_text(20, cameray() + std::min(460.0, 480 - eng::string_height(missing)), missing);
    }
}

void obj_gif_analyzer::cleanup() {
    if (mygif >= 0) eng::sprite_delete(int(mygif));
    mygif = -1;
}

// ---- the sprite hunter ----

void obj_sprite_hunter::step() {
    // spriteID has to be given from outside this method; at its default of -1 the key does
    // nothing.
    if (scr_debug() == 0 || !pressed(eng::vk_f1 + 10) || spriteID < 0) return;
    const eng::Sprite* info = eng::sprite_info(int(spriteID));
    otherfound = false;
    std::fprintf(stderr, "searching for objects that use %s:\n", info ? info->name.c_str() : "?");
    // Prints one line per matching instance, so a type with three of them is named three times.
    // Only instances alive now are looked at, not every object that could use the sprite.
    for (eng::Instance* i : eng::world().snapshot())
        if (i->sprite_index == int(spriteID)) {
            std::fprintf(stderr, "%s\n", std::string(i->type_info().name).c_str());
            otherfound = true;
        }
    // An empty line marks a search that found nobody.
    if (!otherfound) std::fprintf(stderr, "\n");
}
