/*
 * Runs short-lived visual effects: fading copies of sprites, animations played once, a growing
 * square and a title card. Each keeps its own progress in its alpha, a frame or a timer, and
 * destroys itself at the end. Effects whose state moves while drawing put that work in advance:
 * draw calls it with painting, and end_step calls it without when drawing is off, so they still
 * run out on time.
 */
#include "game/screen/afterimages.h"

#include <cmath>

#include "engine/assets/sprite.h"
#include "engine/assets/sprite_index.h"
#include "engine/core/world.h"
#include "engine/render/draw.h"
#include "game/util/names.h"

namespace {

double frames_of(int sprite) {
    // An unknown sprite counts as one frame, which makes the last frame index 0.
    const eng::Sprite* s = eng::sprite_info(sprite);
    return s ? s->frame_count : 1;
}

}  // namespace

// ---- Fading copies ----

VEL_REGISTER(obj_afterimage) {}
void obj_afterimage::create() { image_speed = 0; }
void obj_afterimage::step() {
    // Destroyed only below 0: from alpha 1 at a speed of 0.25, the fourth step reaches 0 and the
    // fifth removes it.
    image_alpha -= fadeSpeed;
    if (image_alpha < 0) instance_destroy();
}

VEL_REGISTER(obj_growing_afterimage) {}
void obj_growing_afterimage::step() {
    // Fading and removal come from the base step; this adds only the growth.
    obj_afterimage::step();
    image_xscale += 0.05;
    image_yscale += 0.05;
}

VEL_REGISTER(obj_afterimage_grow) {
}
void obj_afterimage_grow::create() { image_speed = 0; }
void obj_afterimage_grow::step() {
    image_alpha -= fade;
    image_xscale += xrate;
    image_yscale += yrate;
    if (image_alpha < 0) instance_destroy();
}

VEL_REGISTER(obj_afterimage_cut) {
}
void obj_afterimage_cut::create() {
    sprite_index = eng::sprite_find("spr_whitepx");
    image_speed = 0;
    // Measures the placeholder sprite. Whoever changes sprite_index afterwards must fire
    // user_event(0) again, or the pieces are cut to the old size.
    user_event(0);
}
void obj_afterimage_cut::user_event(int n) {
    if (n != 0) return;
    const eng::Sprite* s = eng::sprite_info(sprite_index);
    width = s ? s->width : 1;
    height = s ? s->height : 1;
    xo = s ? s->xorigin : 0;
    yo = s ? s->yorigin : 0;
}
void obj_afterimage_cut::end_step() {
    if (drawing_off()) advance(false);
}
void obj_afterimage_cut::draw() { advance(true); }
void obj_afterimage_cut::advance(bool paint) {
    // The first pass shows a plain white shape and returns before any fading or movement.
    if (flash) {
        if (paint) {
            eng::set_fog(true, eng::c_white);
            draw_self();
            eng::set_fog(false);
        }
        flash = false;
        return;
    }
    siner += 1;
    const double hw = width / 2, hh = height / 2;
    // The distance the four quarters move apart. It peaks at half the drawn height when siner is
    // 8, and is back to 0 at 18.
    const double m = (sprite_height() / 2) * std::sin(((siner + 2) / 10) * M_PI / 2);
    image_alpha -= faderate;
    if (paint) {
        const double ax = x - xo * image_xscale / 2, ay = y - yo * image_yscale / 2;
        // Each row holds a quarter's offset in the sprite, then its direction in x and y.
        const double quarters[4][4] = {{0, 0, -1, -1}, {hw, 0, 1, -1}, {0, hh, -1, 1}, {hw, hh, 1, 1}};
        for (const auto& q : quarters)
            eng::draw_sprite_part_ext(sprite_index, image_index, q[0], q[1], hw, hh, ax + q[2] * m,
                                      ay + q[3] * m, image_xscale, image_yscale, image_blend,
                                      image_alpha);
    }
    if (image_alpha < 0) instance_destroy();
}

VEL_REGISTER(obj_afterimage_anim) {
}
void obj_afterimage_anim::create() { image_speed = 0; }
void obj_afterimage_anim::end_step() {
    if (drawing_off()) advance(false);
}
void obj_afterimage_anim::draw() { advance(true); }
void obj_afterimage_anim::advance(bool paint) {
    // Done on the first pass rather than in create, so that a sprite assigned after creation is
    // the one counted.
    if (started == 0) {
        image_count = frames_of(sprite_index) - 1;
        started = 1;
    }
    // Turns the effect round once: alpha starts at 0 and climbs, while the starting alpha is kept
    // in maxalpha to scale the drawing.
    if (reverse == 1) {
        reverse = 0;
        image_index = image_count;
        maxalpha = image_alpha;
        image_alpha = 0;
        fade = -fade;
    }
    image_alpha -= fade;
    // Alpha also picks the frame. With five frames image_count is 4, so alpha 0.75 shows frame 1
    // and 0.25 shows frame 3; in reverse the frames run backwards.
    image_index = (1 - image_alpha) * image_count;
    if (paint) {
        eng::set_fog(true, image_blend);
        eng::draw_sprite_ext(sprite_index, image_index, x, y, image_xscale, image_yscale, 0,
                             image_blend, image_alpha * maxalpha);
        eng::set_fog(false);
    }
    // A forward run ends below 0, a reversed one above 1.
    if (image_alpha < 0 || image_alpha > 1) instance_destroy();
}

// ---- Sprites played once ----

VEL_REGISTER(obj_animation) {}

VEL_REGISTER(obj_animation_dx) {
}
void obj_animation_dx::step() {
    // Until a first step has run, animation_end is ignored.
    init = 1;
    if (animdone == 1) {
        timer += 1;
        if (timer >= endtime) instance_destroy();
    }
}
void obj_animation_dx::animation_end() {
    if (init == 0 || animdone == 1) return;
    if (endtime == 0) {
        instance_destroy();
        return;
    }
    // With an endtime set, the finished animation turns invisible and the instance lives on for
    // that many steps.
    image_alpha = 0;
    animdone = 1;
}
void obj_animation_dx::alarm_event(int n) {
    if (n == 0) instance_destroy();
}

VEL_REGISTER(obj_anim) {
}
// Stays invisible itself, because it plays its sprite on the target instance.
void obj_anim::create() { visible = false; }
void obj_anim::user_event(int n) {
    if (n != 0) return;
    // Must be fired after the sprite is set and before the first step, since a step with active at
    // 0 destroys the instance.
    active = 1;
    maxframe = frames_of(sprite_index);
}
void obj_anim::step() {
    if (active == 0) {
        instance_destroy();
        return;
    }
    // Looked up again each step, as the target may have gone since the last one.
    eng::Instance* t = eng::world().find_active_id(int(target));
    if (!t) {
        instance_destroy();
        return;
    }
    if (active == 1) {
        t->sprite_index = sprite_index;
        t->image_index = 0;
        // Stops the target's own animation, so that only the frame set here moves it.
        t->image_speed = 0;
        active = 2;
        return;
    }
    frame += framespeed;
    // With maxframe 4 and a framespeed of 0.5, frame goes from 0 to 3 in six steps. The target is
    // left on that last frame.
    if (frame >= maxframe - 1) {
        frame = maxframe - 1;
        done = 1;
    }
    t->sprite_index = sprite_index;
    t->image_index = frame;
    if (done == 1) instance_destroy();
}

VEL_REGISTER(obj_slashEffect) {}
void obj_slashEffect::create() {
    image_xscale = image_yscale = 2;
    image_speed = 0.25;
}

// ---- Growing square ----

VEL_REGISTER(obj_fx_growsquare) {
}
// Nothing grows or fades until this alarm sets active.
void obj_fx_growsquare::create() { alarm[0] = 1; }
void obj_fx_growsquare::alarm_event(int n) {
    if (n == 0) active = 1;
}
void obj_fx_growsquare::end_step() {
    if (drawing_off()) advance(false);
}
void obj_fx_growsquare::draw() { advance(true); }
void obj_fx_growsquare::advance(bool paint) {
    if (active != 1) return;
    alpha -= fadespeed;
    growth += growspeed;
    if (paint) {
        // The colour is put back after drawing, while alpha is set to 1 whatever it was before.
        const eng::Color c = eng::draw_get_colour();
        eng::draw_set_colour(eng::Color(color));
        eng::draw_set_alpha(alpha);
        eng::draw_rectangle(x - growth - 2, y - growth - 2, x + growth + 2, y + growth + 2, true);
        eng::draw_set_alpha(1);
        eng::draw_set_colour(c);
    }
    if (alpha <= 1e-9) instance_destroy();  // ten steps of 0.1 may stop a hair above 0
}

// ---- Title card ----

VEL_REGISTER(obj_backgrounderparent) {}

VEL_REGISTER(obj_fieldmuslogo) {
}
void obj_fieldmuslogo::create() {
    sprite_index = eng::sprite_find("spr_fieldmuslogo");
    image_xscale = image_yscale = 2;
    image_alpha = 0;
    image_speed = 0;
    depth = -10;
    // Places the card at once, before its first step.
    user_event(0);
    // Made after the player, the card asks to be carried along with the view itself.
    if (eng::TypeInfo* p = eng::type_find("obj_mainchara"))
        for (eng::Instance* i : eng::world().snapshot(p)) i->set_var("bg", eng::Value(1.0));
}
void obj_fieldmuslogo::step() {
    siner += 1;
    // Slides in to the left while slowing down: the move is 1 at step 15 and 0 at step 30.
    if (siner <= 30) {
        offx += 2 - siner / 15;
        if (image_alpha < 1) image_alpha += 0.05;
    }
    // Slides out with rising speed, from 0 at step 120 to 1 at step 135, fading over about 30
    // steps.
    if (siner >= 120) {
        offx += siner / 15 - 8;
        image_alpha -= 1.0 / 30;
        if (image_alpha <= 0) {
            instance_destroy();
            return;
        }
    }
    user_event(0);
}
void obj_fieldmuslogo::user_event(int n) {
    if (n != 0) return;
    // Worked out from the view each time, so the card keeps its place on screen while the view
    // moves.
    const eng::View& v = eng::world().room_state().views[0];
    x = v.x + 180 - offx;
    y = v.y + 100;
}
