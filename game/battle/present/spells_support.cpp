/*
 * Runs the non-damaging battle effects as short-lived objects that count their own frames and
 * destroy themselves when done. Whoever creates one sets its target or slot and its options
 * afterwards, before its first step or draw. The pacify effect and the heal sparkles advance in
 * step, while the mist, the flash and the hypnosis rings advance in draw and stand still if they
 * are not drawn. The effects that follow a target look it up again on each frame, since it may
 * vanish midway. Healing also starts a flash on its target, and the mist can end an enemy's part
 * in the battle.
 */
#include "game/battle/present/spells_support.h"

#include <algorithm>
#include <cmath>
#include "engine/base/mathx.h"
#include "engine/base/random.h"
#include "engine/core/world.h"
#include "engine/render/draw_sprite.h"
#include "game/battle/mercy.h"
#include "game/battle/present/heroes.h"
#include "game/battle/present/present_util.h"
#include "game/battle/present/spells_offense.h"
#include "game/core/find.h"
#include "game/state/globals.h"
#include "game/core/sound.h"
#include "game/core/user_events.h"
#include "game/screen/afterimages.h"
#include "game/overworld/markers.h"
#include "game/util/names.h"

VEL_REGISTER(obj_pacifyspell) {}
VEL_REGISTER(obj_spell_mist) {}
VEL_REGISTER(obj_healanim) {}
VEL_REGISTER(obj_oflash) {}
VEL_REGISTER(obj_hypnofx) {}

namespace {
// Tests the type by its registered name, so the class itself need not be known here. A name that
// is not registered gives false.
bool named(const eng::Instance& i, const char* type) {
    const eng::TypeInfo* t = eng::type_find(type);
    return t && i.type_info().is_a(*t);
}
}  // namespace

// ---- Pacify and SPARE ----

void obj_pacifyspell::create() { alarm[4] = 50; }

// Moves con on by one state. On success the 50 set in create takes con from 1 to 2; on failure
// step sets the alarm again for each phase, giving 1 to 6, 7 to 8, and 9 as the end.
void obj_pacifyspell::alarm_event(int n) {
    if (n != 4) return;
    con += 1;
}

void obj_pacifyspell::step() {
    timer += 1;
    // This mode comes before the target lookup because it needs no target. con must already be 20
    // on the first step, or the sound tied to timer 1 is missed.
    if (con == 20) {
        if (timer == 1) bp::sfx("snd_spell_pacify");
        // Odd steps only, so nine images leave at 0, 40, up to 320 degrees on steps 1 to 17. That
        // ends the object well before the alarm of 50 could push con past 20.
        if (std::fmod(timer, 2) == 1) {
            auto* z = eng::instance_create<obj_afterimage_grow>(x, y);
            z->sprite_index = bp::spr("spr_spare_z");
            z->motion_set(40 * zcounter, 12);
            z->friction = 1;
            zcounter += 1;
            if (zcounter >= 9) instance_destroy();
        }
        return;
    }
    eng::Instance* t = inst(target);
    if (!t) {
        instance_destroy();
        return;
    }
    if (fail == 1) {
        // The alarm of 8 replaces the 50 still running from create. These tests are not chained
        // with else, so the con == 6 block below already runs in this same step.
        if (con == 1) {
            con = 6;
            alarm[4] = 8;
        }
        if (con == 7) {
            con = 8;
            alarm[4] = 8;
        }
        if (con == 6) {
            // Closes 12% of the remaining gap each step: 0, 0.12, 0.2256 and so on, quick at first
            // and never quite full.
            tint = std::min(1.0, tint + (1 - tint) * 0.12);
            t->image_blend = bp::mix(eng::c_white, eng::Color(flashcolor), tint);
        }
        if (con == 8) {
            tint = std::max(0.0, tint - tint * 0.16);
            t->image_blend = bp::mix(eng::c_white, eng::Color(flashcolor), tint);
        }
        // The fade above only shrinks tint by 16% a step and never reaches 0, so the blend is set
        // to plain white here. Without this the target would keep a trace of the colour.
        if (con >= 9) {
            t->image_blend = eng::c_white;
            instance_destroy();
        }
        return;
    }
    if (con == 1) {
        siner += 1;
        tint = std::min(1.0, tint + (1 - tint) * 0.1);
        t->image_blend = bp::mix(eng::c_white, eng::Color(flashcolor), tint);
        if (std::fmod(siner, 2) == 0) {
            auto* s = eng::instance_create<obj_afterimage>(t->bbox_left() + eng::random(t->sprite_width()),
                                                           t->bbox_bottom() - 20);
            s->sprite_index = bp::spr("spr_savepoint");
            s->gravity = 0.5;
            s->image_speed = 0.2;
        }
        // The steps add up, so the target sways while drifting up and to the right ever faster. At
        // siner 8 it moves about 10.4 right and 1.6 up.
        t->x += siner / 4 + 10 * std::sin(siner / 8);
        t->y -= siner / 5;
    } else if (con == 2) {
        // Success removes the target instance itself, so its tint and position need no restoring.
        t->instance_destroy();
        instance_destroy();
    }
}

// ---- SleepMist ----

obj_spell_mist::obj_spell_mist() { sprite_index = bp::spr("spr_spell_mist"); }

void obj_spell_mist::draw() {
    // The clamp keeps the index within the three slots, but it also turns -1 into slot 0. That is
    // why inbattle tests myself as well.
    const size_t s = size_t(std::clamp(myself, 0.0, 2.0));
    const bool inbattle = myself >= 0 && global.monster[s] == 1;
    if (inbattle && global.monsterstatus[s] == 1) success = 1;
    // The sound comes when the delay is found at 0: at once without a delay, else the frame
    // after the cloud starts.
    if (initdelay <= 0 && sounded == 0) {
        sounded = 1;
        double g = snd_find("snd_ghostappear");
        if (g >= 0) snd_play(g);
        if (success) bp::sfx("snd_spell_pacify");
    }
    // A delay of 3 hides two draws; the third brings it to 0 and already shows the cloud.
    if (initdelay > 0) initdelay -= 1;
    if (initdelay > 0) return;
    started = 1;
    siner += 1;
    // The cloud swells and shrinks on one sine. With success its alpha peaks at 0.8; without it
    // the peak is 0.56, and alpha is above zero only for siner 3 to 25.
    const double a = 30 * std::sin(siner / 9);
    const double al = 0.8 * (std::sin(siner / 9) - 0.3 + 0.3 * success);
    eng::draw_sprite_ext(sprite_index, 0, x + a * std::sin(siner / 6), y + a / 2 * std::cos(siner / 6),
                         3, 2, 0, eng::c_white, al);
    // The second copy mirrors the first through x, y, so the two swing apart and meet again.
    eng::draw_sprite_ext(sprite_index, 0, x - a * std::sin(siner / 6), y - a / 2 * std::cos(siner / 6),
                         3, 2, 0, eng::c_white, al);
    // siner rises by 1 a draw, so this runs once. The flag is set before the spare event, and the
    // enemy is tested again afterwards because the event may already have ended it.
    if (siner == 12 && success == 1 && inbattle) {
        if (eng::Instance* e = inst(global.monsterinstance[s])) {
            global.flag[51 + s] = 3;
            e->user_event(uev::monster::spare);
            if (e->is_alive()) scr_monsterdefeat(*e);
        }
    }
    // Fires at siner 3, 6, up to 24: eight flakes, each within 60 across and 40 up or down of x,
    // y.
    if (success == 1 && siner <= 24 && std::fmod(siner, 3) == 0) {
        auto* h = eng::instance_create<obj_icespell_hexagon>(x - 3 * 20 + eng::random(120),
                                                             y - 2 * 20 + eng::random(80));
        h->sprite_index = bp::spr("spr_icespell_snowflake");
        h->image_xscale = h->image_yscale = 0.5;
        h->con = 1;
        h->rotspeed = eng::random(5);
    }
    if (siner >= 40) instance_destroy();
}

// ---- heal sparkles ----

obj_healanim::obj_healanim() { particlesprite = bp::spr("spr_healstar"); }

// Runs from both destroy and cleanup. Zeroing starcount makes a second call do nothing, and inst
// skips the stars that have already faded out.
void obj_healanim::drop_stars() {
    for (size_t i = 0; i < size_t(starcount); ++i)
        if (auto* s = inst(star[i])) s->instance_destroy();
    starcount = 0;
}
void obj_healanim::destroy() { drop_stars(); }
void obj_healanim::cleanup() { drop_stars(); }

void obj_healanim::step() {
    eng::Instance* tg = inst(target);
    if (!tg) {
        instance_destroy();
        return;
    }
    t += 1;
    const bool boxing = named(*tg, "o_boxingcontroller");
    // Position, scale and size are taken once, so stars keep appearing around this spot even if
    // the target moves later.
    if (t == 1) {
        x = tg->x;
        y = tg->y;
        image_xscale = tg->image_xscale;
        image_yscale = tg->image_yscale;
        sprite_index = tg->sprite_index;
        visible = false;
        sw = tg->sprite_width();
        sh = tg->sprite_height();
        // Heroes supply their own width and height in place of the sprite's. The cast is valid
        // only while all three types derive from obj_heroparent.
        if (tg->is<obj_herovrell>() || tg->is<obj_herozunka>() || tg->is<obj_heroakwen>()) {
            auto& h = static_cast<obj_heroparent&>(*tg);
            sw = h.mywidth;
            sh = h.myheight;
        }
        scr_oflash(*tg);
        // This shifts every obj_oflash alive at the moment, not just the one started above.
        if (named(*tg, "obj_qq_enemy"))
            eng::with<obj_oflash>([](obj_oflash& f) {
                f.x += 18;
                f.y += 18;
            });
        if (boxing) {
            eng::with<obj_oflash>([](obj_oflash& f) { f.image_xscale = -2; });
            // A second flash covers the head, with the body sprite as fallback. It gets no target
            // on purpose: with one, obj_oflash::draw would replace the head sprite by the target's
            // own.
            auto* f = eng::instance_create<obj_oflash>(x, y);
            eng::Value hs = tg->field("headsprite");
            f->sprite_index = hs.is_number() ? eng::to_int(hs.num()) : tg->sprite_index;
            f->image_index = tg->image_index;
            f->image_xscale = -2;
            f->image_yscale = 2;
            f->depth = depth - 1;
        }
    }
    if (t >= 1 && t <= 5) {
        // Two a step over five steps makes ten, exactly the size of star; the starcount test
        // guards that limit.
        for (int k = 0; k < 2 && starcount < 10; ++k) {
            double px = x + eng::random(sw), py = y + eng::random(sh);
            if (boxing) {
                // Here the stars spread evenly to both sides of x and upwards from y, not right
                // and down from it.
                px = x - sw / 2 + eng::random(sw);
                py = y - eng::random(sh);
            }
            auto* s = eng::instance_create<obj_marker>(px, py);
            s->sprite_index = int(particlesprite);
            s->image_blend = eng::Color(particlecolor);
            s->image_angle = eng::random(360);
            s->depth = -10;
            s->image_xscale = s->image_yscale = 2;
            // Fading takes 0.1 a step from t 5 on, for all stars together. Starting at 2 keeps
            // them at full strength for about ten steps, and they are gone near t 24, before the
            // end at 30.
            s->image_alpha = 2;
            s->image_speed = 0.25;
            s->set_hspeed(eng::random(2));
            s->set_vspeed(-3 - eng::random(2));
            s->friction = 0.2;
            star[size_t(starcount)] = s->id;
            starcount += 1;
        }
    }
    if (t >= 5 && t <= 30)
        for (size_t i = 0; i < size_t(starcount); ++i)
            if (auto* s = inst(star[i])) {
                s->image_angle -= 10;
                s->image_alpha -= 0.1;
                if (s->image_alpha <= 0) s->instance_destroy();
            }
    if (t >= 30) instance_destroy();
}

// ---- the flash ----

void obj_oflash::create() { image_speed = 0; }

void obj_oflash::draw() {
    eng::Instance* tg = inst(target);
    const bool salesman = tg && named(*tg, "obj_jubbert_neo_enemy");
    if (tg) {
        // Frame and sprite follow the target on each draw, but the position does not. Two enemy
        // types name another sprite in a field of their own, which is used only if it holds a
        // number.
        image_index = tg->image_index;
        sprite_index = tg->sprite_index;
        eng::Value alt;
        if (named(*tg, "obj_nibbetwheel_enemy")) alt = tg->field("idlesprite");
        if (named(*tg, "obj_ulwickb_enemy")) alt = tg->field("hurtsprite");
        if (alt.is_number()) sprite_index = eng::to_int(alt.num());
    }
    siner += flashspeed;
    // This target shows the flash through its own fields, so no flat copy is drawn over it. The
    // setup values are written once, flash and fsiner on each draw.
    if (salesman) {
        if (started == 0) {
            started = 1;
            tg->set_var("partmode", eng::Value(40.0));
            tg->set_var("shockthreshold", eng::Value(15.0));
            tg->set_var("shocktimer", eng::Value(9999.0));
            tg->set_var("hurttimer2", eng::Value(10.0));
        }
        tg->set_var("flash", eng::Value(1.0));
        eng::Value ps = tg->field("partsiner[7]");
        tg->set_var("fsiner", eng::Value((ps.is_number() ? ps.num() : 0) / 8));
    } else {
        bp::draw_flat(sprite_index, image_index, x, y, image_xscale, image_yscale, image_angle,
                      eng::Color(flashcolor), std::sin(siner / 3));
    }
    // The flash is one half wave. At flashspeed 1 it is strongest near siner 5 and ends at 10, the
    // first whole number past 3 pi.
    if (siner > 4 && std::sin(siner / 3) < 0) {
        if (salesman) tg->set_var("state", eng::Value(0.0));
        instance_destroy();
    }
}

// ---- hypnosis rings ----

void obj_hypnofx::draw() {
    timer += 1;
    // The first draw only sets up the rings and shows nothing. All share one random starting
    // phase, so they begin in line and then drift apart.
    if (timer == 1) {
        const double start = eng::random(400);
        for (size_t i = 0; i < 4; ++i) {
            ringsize[i] = 1 + 0.5 * double(i);
            ringradius[i] = 2 + 12 * double(i);
            ringphase[i] = start;
            ringalpha[i] = 0;
        }
        return;
    }
    for (size_t i = 0; i < size_t(std::min(ringmax, 4.0)); ++i) {
        // Turning scales with alpha, so rings speed up as they appear and slow as they fade. At
        // full alpha ring 0 gains 2 a draw and ring 3 gains 5.
        ringphase[i] += (double(i) + 2) * ringalpha[i];
        // Full strength comes at timer 6, five draws after setup. Fading from 24 at 0.1 a draw
        // reaches about zero at 33, ahead of the end at 38.
        if (timer < 12) ringalpha[i] = std::min(1.0, ringalpha[i] + 0.2);
        if (timer >= 24) ringalpha[i] -= 0.1;
        eng::draw_sprite_ext(bp::spr("spr_hypnoring"), 0,
                             x + ringradius[i] * std::sin(ringphase[i] / 12),
                             y + ringradius[i] * std::cos(ringphase[i] / 12), ringsize[i], ringsize[i],
                             0, eng::c_white, ringalpha[i]);
    }
    if (timer >= 38) instance_destroy();
}
