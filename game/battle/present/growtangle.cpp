/*
 * Grows, holds and shrinks the battle box, and keeps the heart inside while the box moves. On its
 * first step a box of unusual size gets its own edge picture, drawn once at half size and shared
 * with later boxes of that size through a small store. From then on growcon steers it: 1 grows, 2
 * rests, 3 shrinks and destroys the box. Scale, angle and alpha all come from the same fraction of
 * timer.
 */
#include "game/battle/present/growtangle.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "engine/assets/sprite.h"
#include "engine/base/random.h"
#include "engine/core/world.h"
#include "engine/render/draw_sprite.h"
#include "engine/render/surface.h"
#include "game/battle/present/backdrop.h"
#include "game/battle/present/heart.h"
#include "game/battle/present/present_util.h"
#include "game/screen/afterimages.h"

VEL_REGISTER(obj_battlesolid) {}
VEL_REGISTER(obj_growtangle) {}
VEL_REGISTER(obj_growtangle_spark) {}

eng::Color box_edge_colour() { return bp::mix(0x008000, 0x00FF00, 0.5); }

obj_growtangle::obj_growtangle() { sprite_index = bp::spr("spr_battlebg_0"); }

void obj_growtangle::create() {
    image_blend = box_edge_colour();
    image_alpha = 0.3;
    image_speed = 0;
    image_xscale = image_yscale = 0;
    // Starts as the normal sprite, which the constructor has already set, so the afterimages have
    // a picture even when no custom box is made.
    spr_custom_box_ = sprite_index;
}

namespace {

// A battle box of another size is drawn once and kept: the box of each wave is one of a handful of
// sizes, and making it anew each wave asked the heap for a surface and a sprite every time. A kept
// box is known by its name, so a sprite index reused after the sprites were reset is not taken
// for it.
constexpr size_t kKeptBoxes = 16;
struct KeptBox {
    int w = 0, h = 0, sprite = -1;
};
std::vector<KeptBox>& kept_boxes() {
    static std::vector<KeptBox> boxes;
    return boxes;
}
// Written into a buffer on the stack: looking a kept box up must not ask the heap.
struct BoxName {
    // Long enough for the fixed words and two ints of any value, at most 39 characters with the
    // closing zero.
    char text[48];
    BoxName(int w, int h) { std::snprintf(text, sizeof text, "growtangle box %dx%d", w, h); }
};

// Returns -1 when nothing fits, or when the remembered sprite is gone or now holds something else;
// the caller then draws a new one.
int kept_box(int w, int h) {
    for (const KeptBox& k : kept_boxes()) {
        if (k.w != w || k.h != h) continue;
        const eng::Sprite* s = eng::sprite_get(k.sprite);
        if (s && s->width == w && s->height == h && s->name == BoxName(w, h).text) return k.sprite;
    }
    return -1;
}

// Names the sprite first, since kept_box recognises it by that name.
void keep_box(int w, int h, int sprite) {
    auto& boxes = kept_boxes();
    if (eng::Sprite* s = eng::sprite_get_mutable(sprite)) s->name = BoxName(w, h).text;
    // An entry of this size can only be a stale one here, because make_custom_box looks for a
    // usable one first. It is forgotten without deleting its sprite, whose index may now belong to
    // another picture.
    boxes.erase(std::remove_if(boxes.begin(), boxes.end(), [&](const KeptBox& k) { return k.w == w && k.h == h; }),
                boxes.end());
    if (boxes.size() >= kKeptBoxes) {
        // Only a sprite still holding that box is ours to delete.
        const KeptBox& old = boxes.front();
        if (kept_box(old.w, old.h) == old.sprite) eng::sprite_delete(old.sprite);
        // The oldest entry goes, by time of making and not of last use. This must follow the check
        // above, since old refers into the vector.
        boxes.erase(boxes.begin());
    }
    boxes.push_back({w, h, sprite});
}

bool kept_box_id_unkept(int sprite) {
    for (const KeptBox& k : kept_boxes())
        if (k.sprite == sprite) return false;
    return true;
}

}  // namespace

// Changes the box's full scale slightly to fit whole pixels: 1.5 gives 56.25, rounds to 56 and
// becomes about 1.493. Must run before growth starts using the scales.
void obj_growtangle::make_custom_box() {
    // Half the box must be a whole number of pixels.
    auto snap = [](double s) { return std::round(s * 37.5) / 37.5; };
    maxxscale = snap(maxxscale);
    maxyscale = snap(maxyscale);
    // The picture is made at half size, 56 pixels wide in that example, and drawn at scale 2 when
    // the box is fully grown.
    const double sx = maxxscale / 2, sy = maxyscale / 2;
    const int w = int(std::lround(75 * sx)), h = int(std::lround(75 * sy));
    customBox = 1;
    if (const int kept = kept_box(w, h); kept >= 0) {
        spr_custom_box_ = kept;
        // The edge now comes from the custom picture, while this sprite takes over as the
        // instance's own and is still scaled by maxxscale and maxyscale.
        sprite_index = bp::spr("spr_battlebg_stretch_hitbox");
        return;
    }
    const int surf = eng::surface_create(std::max(w, 1), std::max(h, 1));
    eng::surface_set_target(surf);
    // A new surface may hold old contents, so it is cleared to transparent first.
    eng::draw_clear_alpha(eng::c_black, 0);
    eng::draw_sprite_ext(bp::spr("spr_battlebg_stretch"), 0, 37 * sx, 37 * sy, sx, sy, 0,
                         eng::c_white, 1);
    eng::surface_reset_target();
    spr_custom_box_ = eng::sprite_create_from_surface(surf, 0, 0, w, h, int(std::lround(37.5 * sx)),
                                                      int(std::lround(37.5 * sy)));
    eng::surface_free(surf);
    keep_box(w, h, int(spr_custom_box_));
    sprite_index = bp::spr("spr_battlebg_stretch_hitbox");
}

void obj_growtangle::step() {
    // Waits for the first step so that sizes set after creation count. Only a visible box with the
    // normal sprite and a scale other than 2 needs its own picture.
    if (init == 0) {
        init = 1;
        if (visible && sprite_index == bp::spr("spr_battlebg_0") &&
            (maxxscale != 2 || maxyscale != 2))
            make_custom_box();
    }
    growth = 0;
    if (growcon == 1 && timer < maxtimer) {
        timer += 1;
        growth = 1;
    } else if (growcon == 3 && timer > 0) {
        timer -= 1;
        growth = 1;
    }
    if (growth) {
        // Halfway through, the box has half its scale, an angle of 270 plus target_angle and an
        // alpha of 0.75. Shrinking runs the same values backwards.
        const double f = timer / maxtimer;
        image_xscale = maxxscale * f;
        image_yscale = maxyscale * f;
        image_angle = 180 + 180 * f + target_angle;
        image_alpha = 0.5 + 0.5 * f;
        if (visible) {
            auto* a = eng::instance_create<obj_afterimage>(x, y);
            a->sprite_index = int(spr_custom_box_);
            a->image_speed = 0;
            // Dividing by half the full scale suits the half-size picture: the result runs from 0
            // to 2 as the box grows. At the normal scale of 2 the divisor is 1 and changes
            // nothing.
            a->image_xscale = image_xscale / (maxxscale / 2);
            a->image_yscale = image_yscale / (maxyscale / 2);
            a->image_angle = image_angle;
            a->image_blend = image_blend;
            a->depth = depth - 1;
            // The trail is strongest while the box is faint, and down to 0.1 once it is solid.
            a->image_alpha = 1.1 - image_alpha;
        }
        if (growcon == 1 && timer >= maxtimer) {
            growcon = 2;
            // Replaces the full turn of 360 with the plain angle.
            image_angle = target_angle;
        }
        if (growcon == 3 && timer <= 0) instance_destroy();
    }
}

// Runs after the frame's movement. A box at rest leaves the heart alone unless megakeep is set.
void obj_growtangle::end_step() {
    if (keep != 1) return;
    auto* h = eng::find<obj_heart>();
    if (!h) return;
    if (path_speed == 0 && speed() == 0 && megakeep != 1) return;
    const double w = sprite_width() / 2, hh = sprite_height() / 2;
    // A box 150 wide at x 320 holds the heart's x between 250 and 373. The clamp needs its low end
    // no higher than its high end, so the box must be at least 27 pixels each way while keep is
    // on.
    h->x = std::clamp(h->x.get(), x - w + 5, x + w - 22);
    h->y = std::clamp(h->y.get(), y - hh + 5, y + hh - 22);
}

void obj_growtangle::draw() {
    // Subimage 1 goes down first, so that the edge lies over it.
    eng::draw_sprite_ext(sprite_index, 1, x, y, image_xscale, image_yscale, image_angle, image_blend,
                         image_alpha);
    if (customBox == 1 && growth == 1) {
        eng::draw_sprite_ext(int(spr_custom_box_), 0, x, y, image_xscale / (maxxscale / 2),
                             image_yscale / (maxyscale / 2), image_angle, image_blend, image_alpha);
    } else if (customBox == 1) {
        eng::draw_sprite_ext(int(spr_custom_box_), 0, x, y, image_xscale / (maxxscale / 2),
                             image_yscale / (maxyscale / 2), image_angle, image_blend, image_alpha);
    } else {
        draw_self();
    }
}

void obj_growtangle::destroy() {
    // A kept box outlives its battle; the cleanup deletes only a box that was not kept.
    if (customBox == 1 && kept_box_id_unkept(int(spr_custom_box_))) {
        // The sprite is handed to a separate instance, which outlives this one, instead of being
        // deleted here.
        auto* c = eng::instance_create<obj_battle_cleanup>(x, y);
        c->custom_box_sprite = spr_custom_box_;
    }
}

obj_growtangle_spark::obj_growtangle_spark() { sprite_index = bp::spr("spr_growtangle_spark"); }

void obj_growtangle_spark::create() {
    scr_bullet_init(*this);
    image_speed = 0;
}

// Scale and angle change at counts 4 and 8. The counter goes back to 1, not 0, so after the first
// round the cycle is 7 steps: three at scale 2, then four at 1.5.
void obj_growtangle_spark::step() {
    obj_collidebullet::step();
    sparktimer += 1;
    if (sparktimer == 4) {
        image_xscale = image_yscale = 1.5;
        image_angle = eng::random(360);
    } else if (sparktimer == 8) {
        image_xscale = image_yscale = 2;
        image_angle = eng::random(360);
        sparktimer = 1;
    }
}
