/*
 * Runs two scene props as small state machines that act on flags set from outside. The hand starts
 * invisible below the view, climbs in a series of pulls once release is set, then sinks and
 * destroys itself once leave is set. Pose flags choose which sprites the held figures show while
 * the hand is up. The halberd fades in, floats, and then rests until its con is moved on to gather
 * light and later to fade away. Both rely on scr_lerpvar_instance to move their fields over
 * several frames, so their timers are matched to the tween lengths.
 */
#include "game/story/finale_post/aftermath_props.h"

#include <algorithm>
#include <cmath>

#include "engine/assets/sprite.h"
#include "engine/base/random.h"
#include "engine/core/world.h"
#include "engine/render/draw_sprite.h"
#include "engine/assets/image.h"
#include "game/battle/mercy.h"
#include "game/core/find.h"
#include "game/core/sideb.h"
#include "game/core/view.h"
#include "game/screen/afterimages.h"
#include "game/util/names.h"
#include "game/util/tweens.h"

VEL_REGISTER(obj_ch2_scene27_queenhand) {}
VEL_REGISTER(obj_ch2_scene27_halberd) {}

// ---- The hand ----

void obj_ch2_scene27_queenhand::create() {
    x = -1;
    y = -1;
    x_pos = camerax() + 78;
    rem_x_pos = x_pos;
    image_alpha = 0;
    // In front of the giant head, which the room makes first.
    if (eng::Instance* q = find_named("obj_ch2_scene26_ridodazuz")) depth = q->depth - 10;
    vr_sprite = spr("spr_cutscene_27_vrell_held");
    zu_sprite = spr("spr_cutscene_27_zunka_struggle");
    ak_sprite = spr("spr_cutscene_27_akwen_struggle");
    hand_sprite = spr("spr_cutscene_27_queenhand_closed");
}

// Pose flags are one-shot requests: each is cleared as it is applied, through the member pointer
// kept in its table row. If several are set in one step, the last row wins; for Zunka, a grin
// overrides the table and a squint overrides the grin.
void obj_ch2_scene27_queenhand::poses() {
    struct Pose {
        bool obj_ch2_scene27_queenhand::*flag;
        const char* sprite;
        bool animate;
    };
    static const Pose zunka[] = {
        {&obj_ch2_scene27_queenhand::zu_struggle, "spr_cutscene_27_zunka_struggle", true},
        {&obj_ch2_scene27_queenhand::zu_shocked, "spr_cutscene_27_zunka_shocked", false},
        {&obj_ch2_scene27_queenhand::zu_look_left, "spr_cutscene_27_zunka_look_left", false},
        {&obj_ch2_scene27_queenhand::zu_look_right, "spr_cutscene_27_zunka_look_right", false},
        {&obj_ch2_scene27_queenhand::zu_concerned, "spr_cutscene_27_zunka_concerned", false},
    };
    for (const Pose& p : zunka) {
        if (!(this->*p.flag)) continue;
        this->*p.flag = false;
        zu_sprite = spr(p.sprite);
        zu_animate = p.animate;
    }
    // The grin and the squint each have two frames; the second flag picks the later one.
    if (zu_grin_1 || zu_grin_2) {
        zu_anim_index = zu_grin_2 ? 1 : 0;
        zu_grin_1 = zu_grin_2 = false;
        zu_sprite = spr("spr_cutscene_27_zunka_grin");
        zu_animate = false;
    }
    if (zu_squint_1 || zu_squint_2) {
        zu_anim_index = zu_squint_2 ? 1 : 0;
        zu_squint_1 = zu_squint_2 = false;
        zu_sprite = spr("spr_cutscene_27_zunka_squint");
        zu_animate = false;
    }
    static const Pose akwen[] = {
        {&obj_ch2_scene27_queenhand::ak_struggle, "spr_cutscene_27_akwen_struggle", true},
        {&obj_ch2_scene27_queenhand::ak_huh, "spr_cutscene_27_akwen_huh", false},
        {&obj_ch2_scene27_queenhand::ak_look, "spr_cutscene_27_akwen_look", false},
        {&obj_ch2_scene27_queenhand::ak_smile, "spr_cutscene_27_akwen_smile", false},
        {&obj_ch2_scene27_queenhand::ak_scared, "spr_cutscene_27_akwen_scared", false},
        {&obj_ch2_scene27_queenhand::ak_stern, "spr_cutscene_27_akwen_stern", false},
        {&obj_ch2_scene27_queenhand::ak_mu, "spr_cutscene_27_akwen_mu", false},
    };
    for (const Pose& p : akwen) {
        if (!(this->*p.flag)) continue;
        this->*p.flag = false;
        ak_sprite = spr(p.sprite);
        ak_animate = p.animate;
        if (!p.animate) ak_anim_index = 0;
    }
}

// The frame changes every ten steps and wraps at the sprite's frame count: at 25 steps with two
// frames, floor(2.5) is 2, which wraps to frame 0. A missing or empty sprite counts as one frame,
// so fmod never divides by zero.
void obj_ch2_scene27_queenhand::animate() {
    auto frames = [](double sprite) {
        const eng::Sprite* s = eng::sprite_get(int(sprite));
        return s && !s->frames.empty() ? double(s->frames.size()) : 1.0;
    };
    if (zu_animate) {
        zu_animsiner += 1;
        zu_anim_index = std::fmod(std::floor(zu_animsiner / 10), frames(zu_sprite));
    } else if (zu_animsiner != 0) {
        zu_animsiner = 0;  // the still frame stays: that is how the grin's second frame shows
    }
    if (ak_animate) {
        ak_animsiner += 1;
        ak_anim_index = std::fmod(std::floor(ak_animsiner / 10), frames(ak_sprite));
    } else {
        ak_animsiner = 0;
        ak_anim_index = 0;
    }
}

void obj_ch2_scene27_queenhand::step() {
    const double vh = cameraheight();
    if (release) {
        // Zero alpha marks the first step of the release, so the hand is anchored to the camera
        // once.
        if (image_alpha == 0) {
            image_alpha = 1;
            x = camerax();
            y = cameray();
            akw_x = camerax();
        }
        if (y_pos < 0) y_pos = vh + 100;
        climbtimer += 1;
        if (climbtimer == 1) rem_y_pos = y_pos;
        if (climbtimer == 2) {
            wobble += 1;
            // Each 40-step cycle pulls the hand up by 120 at most and stops at 95. In a view 480
            // high, y_pos goes 580, 460, 340, 220, 100, 95. The sideways target alternates 20
            // right and 20 left, and the last pull returns to the centre. The tweens take at most
            // 30 steps, so both have settled before the new start is stored at step 40.
            const double ty = std::max(95.0, rem_y_pos - 120);
            scr_lerpvar_instance(double(id), "y_pos", rem_y_pos, ty, 30, -1, "out");
            const double tx = ty == 95 ? camerax() + 78
                              : std::fmod(wobble, 2) == 0 ? rem_x_pos - 20
                                                          : rem_x_pos + 20;
            scr_lerpvar_instance(double(id), "x_pos", rem_x_pos, tx, 20, -1, "out");
        }
        if (climbtimer == 40) {
            climbtimer = 0;
            rem_y_pos = y_pos;
            rem_x_pos = x_pos;
        }
        if (y_pos <= 95) release = false;
    }
    if (leave) {
        // The open hand is chosen only at exactly 95, so this test must come before the line that
        // moves y_pos. At 10 a step, the way down from 95 to 580 takes 49 steps.
        if (y_pos == 95) hand_sprite = spr("spr_cutscene_27_queenhand_open");
        y_pos = std::clamp(y_pos + 10, 95.0, vh + 100);
        if (y_pos >= vh + 100) {
            leave = false;
            instance_destroy();
            return;
        }
    }
    poses();
    animate();
}

// The strength drops before it is used: from 5 with a reduction of 1, the offsets are -4, 3, -2,
// 1, and then the shake ends. shakeamt is left at zero, so another shake needs it set again first.
void obj_ch2_scene27_queenhand::shake_akwen() {
    if (leave) return;
    if (ak_shake) {
        shakeamt -= shakereduct;
        on = -on;
        akw_x = camerax() + shakeamt * on;
        if (shakeamt <= 0) {
            ak_shake = false;
            akw_x = x;
        }
    } else {
        akw_x = x;
    }
}

void obj_ch2_scene27_queenhand::end_step() {
    if (drawing_off()) shake_akwen();
}

void obj_ch2_scene27_queenhand::draw() {
    const double dx = x + x_pos, dy = y + y_pos;
    // Once the hand is leaving, the three figures are no longer drawn with it. Until then the hand
    // is drawn last and covers them.
    if (!leave) {
        eng::draw_sprite_ext(int(vr_sprite), 0, dx, dy, 2, 2, 0, eng::c_white, image_alpha);
        if (scr_sideb_get_phase() < 2)
            eng::draw_sprite_ext(int(zu_sprite), zu_anim_index, dx, dy, 2, 2, 0, eng::c_white,
                                 image_alpha);
        eng::draw_sprite_ext(int(ak_sprite), ak_anim_index, akw_x + x_pos, dy, 2, 2, 0,
                             eng::c_white, image_alpha);
        shake_akwen();
    }
    eng::draw_sprite_ext(int(hand_sprite), 0, dx, dy, 2, 2, 0, eng::c_white, image_alpha);
}

// ---- The halberd ----

void obj_ch2_scene27_halberd::create() {
    sprite_index = spr("spr_cutscene_27_ulwick_halberd");
    image_speed = 0;
    image_index = 0;
    image_xscale = 2;
    image_yscale = 2;
    image_alpha = 0;
}

// Two independent angles scatter the start points over a box, up to twice the drawn width to each
// side and one drawn height up or down. The orb then closes in on the halberd's x and a quarter of
// its starting height offset, and is doomed after the same 20 frames.
void obj_ch2_scene27_halberd::orb() {
    const eng::Sprite* s = eng::sprite_get(sprite_index);
    const double w = s ? s->width * image_xscale : 0, h = s ? s->height * image_yscale : 0;
    const double a1 = eng::random(360) * M_PI / 180, a2 = eng::random(360) * M_PI / 180;
    const double dx = std::cos(a1) * 2 * w, dy = -std::sin(a2) * h;
    auto* o = eng::instance_create<obj_afterimage_grow>(x + dx, y + dy);
    o->sprite_index = spr("spr_cutscene_27_ulwick_halberd_orb");
    o->image_xscale = 2;
    o->image_yscale = 2;
    o->image_alpha = 0;
    o->fade = -0.1;
    o->xrate = -0.08;
    o->yrate = -0.08;
    scr_lerpvar_instance(double(o->id), "x", double(o->x), double(x), 20, 2, "in");
    scr_lerpvar_instance(double(o->id), "y", double(o->y), y + dy / 4, 20, 2, "in");
    scr_doom(*o, 20);
}

void obj_ch2_scene27_halberd::step() {
    if (init == 0) {
        timer = 0;
        siner = 0;
        con = 1;
        float_ = 0;
        init = 1;
        image_speed = 0;
        image_index = 0;
    }
    if (float_ == 1) {
        siner += 1;
        // Summed over a cycle of about 50 steps, this lifts the halberd some 4.8 pixels and brings
        // it back. It begins only after the entry tween, which also writes y, has had its 30
        // steps.
        y -= std::sin(siner / 8) * 0.3;
    }
    if (con == 1) {
        scr_lerpvar_instance(double(id), "y", y - 20, double(y), 30, 2, "out");
        scr_lerpvar_instance(double(id), "image_alpha", 0.0, 1, 30, 2, "out");
        con = 2;
    } else if (con == 2) {
        if (++timer >= 30) {
            float_ = 1;
            con = 3;
            timer = 0;
        }
    } else if (con == 4) {
        if (++timer >= 15) {
            scr_oflash(*this);
            timer = 0;
        }
        orb();
    } else if (con == 5) {
        // This ends every running tween, not just those of the halberd, so it has to come before
        // the two exit tweens are created. The doom at 40 leaves them their full 30 frames.
        eng::with<obj_lerpvar>([](obj_lerpvar& l) { l.instance_destroy(); });
        eng::with<obj_afterimage>([](obj_afterimage& a) {
            a.gravity = 1;
            a.set_vspeed(1 + eng::random(2));
        });
        scr_lerpvar_instance(double(id), "y", double(y), y - 20, 30, 2, "in");
        scr_lerpvar_instance(double(id), "image_alpha", 1.0, 0, 30, 2, "in");
        scr_doom(*this, 40);
        con = 6;
    }
}
