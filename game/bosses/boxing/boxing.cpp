/*
 * Holds what the parts of the duel share: lookups of the fighters, sounds by role, small helpers,
 * the hitbox, the graze box and the boss bar. Attacks make hitboxes with make_hitbox and fill in
 * their rules; o_boxinggraze watches for near misses and pays tension for them. The boss bar is
 * more than a picture: its update, run from draw or from end_step when drawing is off, also
 * notices that the queen's health has run out. That leads to end_round and change_round, which
 * refill her health and choose her next attack.
 */
#include "game/bosses/boxing/boxing.h"

#include <algorithm>
#include <cmath>

#include "engine/base/diag.h"
#include "engine/base/mathx.h"
#include "engine/core/world.h"
#include "engine/render/draw_basic.h"
#include "engine/render/draw_sprite.h"
#include "game/battle/heal.h"
#include "game/bosses/boxing/fx.h"
#include "game/bosses/boxing/intro.h"
#include "game/bosses/boxing/o_boxingcontroller.h"
#include "game/bosses/boxing/o_boxingqueen.h"
#include "game/bosses/boxing/obj_ridodazuz_enemy.h"
#include "game/core/sound.h"
#include "game/screen/afterimages.h"
#include "game/screen/screen_fx.h"
#include "game/core/flags.h"
#include "game/state/globals.h"
#include "game/text/lang.h"
#include "game/text/msg.h"
#include "game/util/names.h"

namespace boxing {

// These lookups give null when the object does not exist, so callers test the result before using
// it.
o_boxingcontroller* robot() { return eng::find<o_boxingcontroller>(); }
o_boxingqueen* queen() { return eng::find<o_boxingqueen>(); }
o_boxinghud* hud() { return eng::find<o_boxinghud>(); }
obj_ridodazuz_enemy* giant_queen() { return eng::find<obj_ridodazuz_enemy>(); }

bool arcade_room() { return in_room("room_dw_cyber_queen_boxing"); }

double rounds_left() {
    o_boxinghud* h = hud();
    return h ? h->sub_healthbar_count : 0;
}

namespace {

// A sound with no arcade version of its own has the same name in both places, so a lookup needs no
// special case.
struct SfxNames {
    const char* story;
    const char* arcade;
};
// By role, in the order of Sfx.
constexpr SfxNames kSfx[] = {
    {"snd_boxing_move", "snd_boxing_move_arcade"},
    {"snd_boxing_miss", "snd_boxing_miss_arcade"},
    {"snd_boxing_hurt", "snd_boxing_hurt_arcade"},
    {"snd_boxing_hurt_hit", "snd_boxing_hurt_hit_arcade"},
    {"snd_boxing_hurt_thud", "snd_boxing_hurt_thud_arcade"},
    {"snd_boxing_punch_hit", "snd_boxing_punch_hit_arcade"},
    {"snd_boxing_finisher_a", "snd_boxing_finisher_a_arcade"},
    {"snd_boxing_finisher_b", "snd_boxing_finisher_b_arcade"},
    {"snd_boxing_graze", "snd_boxing_graze_arcade"},
    {"snd_boxing_round_change", "snd_boxing_round_change_arcade"},
    {"snd_boxing_swing", "snd_boxing_swing_arcade"},
    {"snd_boxing_lunge", "snd_boxing_lunge_arcade"},
    {"snd_boxing_kick", "snd_boxing_kick_arcade"},
    {"snd_boxing_yell", "snd_boxing_yell_arcade"},
    {"snd_boxing_splash", "snd_boxing_splash_arcade"},
    {"snd_boxing_telegraph", "snd_boxing_telegraph_arcade"},
    {"snd_boxing_laser", "snd_boxing_laser_arcade"},
    {"snd_boxing_laugh", "snd_boxing_laugh_arcade"},
    {"snd_boxing_dive", "snd_boxing_dive_arcade"},
    {"snd_boxing_landing", "snd_boxing_landing_arcade"},
    {"snd_boxing_dizzy_hit", "snd_boxing_dizzy_hit_arcade"},
    {"snd_boxing_power_up", "snd_boxing_power_up_arcade"},
    {"snd_boxing_heal", "snd_boxing_heal_arcade"},
    {"snd_boxing_tp", "snd_boxing_tp_arcade"},
    {"snd_boxing_intro_land", "snd_boxing_intro_land"},
    {"snd_boxing_round1", "snd_boxing_round1"},
    {"snd_boxing_round2", "snd_boxing_round2"},
    {"snd_boxing_round3", "snd_boxing_round3"},
    {"snd_boxing_fight_card", "snd_boxing_fight_card"},
    {"snd_boxing_round_start", "snd_boxing_round_start"},
    {"snd_boxing_squeak", "snd_boxing_squeak_arcade"},
    {"snd_boxing_duck", "snd_boxing_duck_arcade"},
};

// Looked up once: the names are asked for on every blow.
double sound_id(Sfx s, bool arcade) {
    // Filled on the first call and kept for the rest of the run, so the sounds must be findable by
    // then. A negative id marks a sound that was not found; play and stop skip it.
    static double ids[std::size(kSfx)][2];
    static bool known = false;
    if (!known) {
        for (size_t i = 0; i < std::size(kSfx); ++i) {
            ids[i][0] = snd_find(kSfx[i].story);
            ids[i][1] = snd_find(kSfx[i].arcade);
        }
        known = true;
    }
    return ids[size_t(s)][arcade ? 1 : 0];
}

}  // namespace

double play(Sfx s, bool arcade, double pitch) {
    const double id = sound_id(s, arcade);
    if (id < 0) return -1;
    return pitch == 1 ? snd_play(id) : snd_play_pitch(id, pitch);
}

void stop(Sfx s) {
    // Both versions are stopped, so the caller need not know which one was playing.
    for (bool a : {false, true})
        if (const double id = sound_id(s, a); id >= 0) snd_stop(id);
}

void later(const char* what) { eng::report_not_built(what); }

void remove_all(std::initializer_list<const char*> types) {
    for (const char* name : types)
        if (eng::TypeInfo* t = eng::type_find(name))
            for (eng::Instance* i : eng::world().snapshot(t)) i->instance_destroy();
}

// A shake already running is set back to strength 2 instead of a second one being added on top.
void shake2() {
    if (obj_shake* s = eng::find<obj_shake>()) {
        s->shakex = s->shakey = 2;
        return;
    }
    eng::world().create<obj_shake>(0, 0, [](obj_shake& s) { s.shakex = s.shakey = 2; });
}

// Covers half the remaining way per call and snaps to the target once less than 2 away, as halving
// alone would creep on. From 0 to 100: 50, 75, 87.5, 93.75, 96.875, then 98.44 snaps to 100.
double glide_to(double v, double target) {
    v += (target - v) / 2;
    return std::fabs(v - target) < 2 ? target : v;
}

int head_sprite() {
    static const char* heads[] = {"spr_bhero_head_c", "spr_bhero_head_b", "spr_bhero_head_a", "spr_bhero_head_d"};
    const int part = eng::to_int(flag(velflags::thrashpart_head));
    // The flag picks heads 1 to 3; 0 or a value outside the table gives the first.
    return spr(heads[part >= 1 && part <= 3 ? part : 0]);
}

// The mirroring is the caller's: xscale is passed in, while the frame, height and place come from
// `of`. A positive depth_step puts the copy behind it.
eng::Instance* copy_of(const eng::Instance& of, double fade, double depth_step, double xscale) {
    const int sp = of.sprite_index;
    const double fr = of.image_index, sy = of.image_yscale, d = of.depth + depth_step;
    return eng::world().create<obj_afterimage>(of.x, of.y, [&](obj_afterimage& a) {
        a.sprite_index = sp;
        a.image_index = fr;
        a.image_xscale = xscale;
        a.image_yscale = sy;
        a.depth = d;
        a.fadeSpeed = fade;
    });
}

}  // namespace boxing

// ---- the hitbox ----

VEL_REGISTER(o_boxing_hitbox) {}

void o_boxing_hitbox::create() {
    sprite_index = spr("spr_boxing_hitbox");
    image_speed = 0;
    visible = false;  // the tint is for debugging; the player sees the attack, not its box
}

// The maker sets the timer: a box given 200 goes on its 200th step unless its owner removes it
// sooner.
void o_boxing_hitbox::step() {
    timer -= 1;
    if (timer <= 0) instance_destroy();
}

void o_boxing_hitbox::destroy() {
    // An arcade kick that ran out without touching the robot passes the kick lesson.
    if (kick != 1 || has_tutorial_kick_hit_player == 1) return;
    o_boxingcontroller* r = boxing::robot();
    if (r && r->wireframe_boxing == 1 && r->succeeded_kick_tutorial == 0) {
        r->failed_kick_tutorial_counter = 1;
        r->succeeded_kick_tutorial = 1;
    }
}

void o_boxing_hitbox::draw() {
    // Later tests win, so a box that fits several rules shows the last one. A baseball's graze box
    // has hit_jumping 0 and graze_only 1, and comes out gray.
    eng::Color tint = eng::c_red;
    if (hit_dodging == 1) tint = eng::c_lime;
    if (hit_ducking == 0) tint = eng::c_aqua;
    if (hit_jumping == 0) tint = eng::c_yellow;
    if (graze_only == 1) tint = eng::c_gray;
    eng::draw_sprite_ext(sprite_index, 0, x, y, image_xscale, image_yscale, 0, tint, 0.8);
}

// Sets place and size alone; damage, timer and the rules on dodging, ducking and jumping are the
// caller's to fill in. A caller that must move or remove the box keeps its id.
o_boxing_hitbox* make_hitbox(double x, double y, double xscale, double yscale) {
    auto* b = eng::instance_create<o_boxing_hitbox>(x, y);
    b->image_xscale = xscale;
    b->image_yscale = yscale;
    return b;
}

// ---- the graze box ----

VEL_REGISTER(o_boxinggraze) { f.collision<o_boxing_hitbox>(&o_boxinggraze::on_hitbox); }

void o_boxinggraze::create() {
    sprite_index = spr("spr_boxing_graze");
    image_xscale = image_yscale = 2;
    image_speed = 0;
    image_index = 0;
    image_alpha = 0;
}

// confirm is a small delay line: on_hitbox sets 1, one step turns it into 2, and the step after
// that gives the sound and flash. Testing for 2 before 1 is what spends the extra step. In that
// time the attack may still land, and a hurttimer above 0 then keeps the flash away.
void o_boxinggraze::step() {
    o_boxingcontroller* r = boxing::robot();
    if (!r) return;
    if (r->dead == 1) {
        visible = false;
        confirm = 0;
        return;
    }
    visible = true;
    x = r->x;
    y = r->y;
    if (confirm == 2) {
        if (r->hurttimer == 0) {
            boxing::play(boxing::Sfx::graze, r->arcade == 1);
            image_alpha = 1;
        }
        confirm = 0;
    }
    if (confirm == 1) confirm = 2;
    // A flash set to 1 loses its first quarter in the same step, so it is drawn at 0.75, 0.5 and
    // 0.25 and then gone.
    if (image_alpha >= 0) image_alpha -= 0.25;
}

void o_boxinggraze::on_hitbox(o_boxing_hitbox& box) {
    o_boxingcontroller* r = boxing::robot();
    if (!r || r->dead == 1) return;
    // No graze counts in the wireframe fight, while the robot is invincible, or while an earlier
    // one is still being confirmed. box.grazed makes each box pay once, however long it stays in
    // contact.
    if (r->wireframe_boxing != 0 || r->invincible != 0 || confirm != 0 || box.grazed != 0) return;
    box.grazed = 1;
    confirm = 1;
    tpgain = box.tpgain;
    // The tension is held in tpgain and paid by alarm_event when this alarm rings, not at the
    // touch.
    alarm[0] = 2;
    r->boxingtimer -= 4;
}

void o_boxinggraze::alarm_event(int n) {
    if (n != 0) return;
    if (tpgain != 0) scr_tensionheal(tpgain);
    tpgain = 0;
}

void o_boxinggraze::draw() {
    if (image_alpha <= 0) return;  // no flash, nothing to see
    o_boxingcontroller* r = boxing::robot();
    double ox = -5, oy = -5;
    // The flash is moved to suit the robot's pose: frame 4 shifts it 22 pixels to a side chosen by
    // drawflip, frame 6 to the left and slightly down.
    if (r && r->sprite_index == spr("spr_bhero")) {
        const int frame = int(r->image_index);
        if (frame == 4) ox = r->drawflip == 0 ? 22 : -22;
        if (frame == 6) ox = -12, oy = 2;
    }
    eng::draw_sprite_ext(sprite_index, 0, x + ox, y + oy, image_xscale, image_yscale, 0, eng::c_white,
                         image_alpha);
}

// ---- the boss bar ----

VEL_REGISTER(o_boxinghud) {}

void o_boxinghud::create() {
    depth = -5;
    boss_word = stringsetloc("BOSS", "o_boxinghud_slash_Draw_0_gml_1_0");
    boss_font = scr_trel_get_font("mainbig");
    // The arcade fight has a single bar, so it starts with no rounds in reserve.
    if (boxing::arcade_room()) sub_healthbar_count = 0;
}

void o_boxinghud::end_step() {
    // The bar's work is done as it draws; with nothing drawn it still has to happen.
    if (drawing_off()) update(false);
}

void o_boxinghud::draw() { update(true); }

// Must run once a frame, from draw or from end_step but not both: the slide, the flash and the red
// trail all advance here. `paint` holds back the drawing alone.
void o_boxinghud::update(bool paint) {
    o_boxingqueen* q = boxing::queen();
    const double phase = global.boxingphase;
    const bool changing = q && q->phase_transition > 0;
    // topyy is the bar's height on screen, 50 at rest. hide_ui 1 speeds it upwards (50, 5, -44.5
    // and on to -800); 2 brings it back to 50 and then clears itself. Otherwise it slides to 0 in
    // phases 0 and 3 and during a transition, and back to 50 in phases 1 and 2.
    if (hide_ui == 1) {
        if (topyy >= -800) topyy = std::max(topyy * 1.1 - 50, -800.0);
    } else if (hide_ui == 2) {
        if (topyy >= -800) {
            topyy = std::min(topyy * 0.95 + 23, 50.0);
            if (topyy >= 50) topyy = 50, hide_ui = 0;
        }
    } else if (phase == 0 || phase == 3 || changing) {
        if (topyy >= 0) topyy = std::max(topyy * 0.8 - 1, 0.0);
    } else if (phase == 1 || phase == 2) {
        if (topyy <= 50) topyy = std::min(topyy * 1.2 + 4, 50.0);
    }
    // The slide above goes on while the bar is hidden, but the trail, the flash and the check for
    // the end of a round wait.
    if (hide_ui_quick == 1 || eng::exists<obj_thrash_intro>() ||
        eng::exists<obj_thrash_transformation_transition>())
        return;
    if (!q) return;
    o_boxingcontroller* r = boxing::robot();
    const bool arcade = r && r->wireframe_boxing == 1;
    if (!arcade && sub_healthbar_count == 0 && q->health_count < 1) {
        // Round 3 never ends by punches: she keeps 1 and her list empties once, so the next
        // choice ends the turn and the turn after opens her last attack.
        q->health_count = 1;
        if (q->attackpattern != 99) scr_qb_reset(*q);
    }
    if (!r || r->health_count <= 0 || sub_healthbar_count == -1 ||
        q->sprite_index == spr("spr_bqueen_defeated"))
        return;
    // Her last round has more health, so it is divided by more: 1800 / 4.5 fills 400 pixels, the
    // same as 1500 / 3.75.
    const double ratio = sub_healthbar_count == 0 ? 4.5 : 3.75;
    const double t = topyy;
    if (paint) {
        const double w = q->health_count_max / ratio;
        eng::draw_set_colour(eng::c_white);
        eng::draw_set_alpha(1);
        eng::draw_set_font(int(boss_font));
        eng::draw_set_halign(eng::fa_left);
        eng::draw_set_valign(eng::fa_top);
        eng::draw_text(50, t - 31, boss_word);
        auto bar = [&](eng::Color col, double x1, double y1, double x2, double y2) {
            eng::draw_set_colour(col);
            eng::draw_rectangle(x1, y1, x2, y2, false);
        };
        bar(eng::c_black, 118, t - 32, 122 + w, t - 18);
        bar(eng::make_color_rgb(38, 0, 0), 120, t - 30, 120 + w, t - 20);
        // Painted in layers: red shows the health before the last blows, and lime covers what is
        // left, so the red still showing is the fresh loss.
        bar(eng::c_red, 120, t - 30, 120 + q->health_count_prev / ratio, t - 20);
        bar(eng::c_lime, 120, t - 30, 120 + q->health_count / ratio, t - 20);
        // 100 or more is a full white flash. The value drops by 10 a frame and runs on below zero,
        // hence the clamp.
        eng::draw_set_alpha(std::clamp(healthbar_flash / 100, 0.0, 1.0));
        bar(eng::c_white, 120, t - 30, 120 + q->health_count / ratio, t - 20);
        eng::draw_set_alpha(1);
    }
    healthbar_flash -= 10;
    q->health_count_prev_timer -= 1;
    // After its wait the trail closes by 8 a frame and stops exactly at her health: a loss of 100
    // takes 13 frames.
    if (q->health_count_prev_timer < 1 && q->health_count_prev > q->health_count)
        q->health_count_prev = std::max(q->health_count_prev - 8, q->health_count);
    // Comes before the pips are drawn, so they already show the new count in the frame where the
    // round ends.
    if (q->health_count < 1) end_round();
    if (paint) {
        const int full = spr("spr_sub_healthbar"), empty = spr("spr_sub_healthbar_black");
        auto pip = [&](double px, int sprite) {
            eng::draw_sprite_ext(sprite, 0, px, t - 7, 1.2, 1.2, 0, eng::c_black, 1);
            eng::draw_sprite_ext(sprite, 0, px, t - 7, 1, 1, 0, eng::c_white, 1);
        };
        pip(140, sub_healthbar_count >= 2 ? full : empty);
        pip(125, sub_healthbar_count >= 1 ? full : empty);
    }
}

void o_boxinghud::end_round() {
    o_boxingqueen* q = boxing::queen();
    if (!q || !boxing::robot()) return;
    if (sub_healthbar_count == 0) {
        // At -1 update returns before it reaches the health test, so the ending is set off once.
        sub_healthbar_count = -1;
        q->phase_transition = 1;  // the arcade queen is beaten: her ending takes over
        return;
    }
    change_round(true);
}

// `loud` is a round won by punches, with sounds, a transition and a flash. The quiet form changes
// the same counters and attack without the show, and also restarts the attack order.
void o_boxinghud::change_round(bool loud) {
    o_boxingqueen* q = boxing::queen();
    o_boxingcontroller* r = boxing::robot();
    if (!q || !r) return;
    sub_healthbar_count -= 1;
    if (loud) {
        for (auto s : {boxing::Sfx::punch_hit, boxing::Sfx::finisher_a, boxing::Sfx::finisher_b})
            boxing::stop(s);
        boxing::play(boxing::Sfx::round_change, r->arcade == 1);
    }
    // The maximum has to be raised first, because the next line refills from it. Setting
    // health_count_prev as well leaves no red trail on the new bar.
    if (sub_healthbar_count == 0) q->health_count_max = 1800;
    q->health_count = q->health_count_prev = q->health_count_max;
    if (loud) {
        q->phase_transition = 1;
        q->state = 1;
    }
    q->combo = q->times_hit_in_a_row = q->pattern_state = 0;
    if (!loud) q->attackorderloopingturn = 0;
    if (r->beat_phase1_no_damage_taken_check == 0) set_flag(velflags::duelunhit, 1);
    if (loud && sub_healthbar_count == 0 && r->beat_phase2_no_damage_taken_check == 0)
        r->beat_phase2_no_damage_taken = 1;
    // The reset comes before the choices below, so that they have the last word on attackpattern.
    scr_qb_reset(*q);
    obj_ridodazuz_enemy* e = boxing::giant_queen();
    if (sub_healthbar_count == 1) {
        // The baseball attack, 1.4, opens this round once; with usedbaseball set, or on a quiet
        // change, the round opens with 2.
        if (loud && q->usedbaseball == 0) {
            q->attackpattern = 1.4;
            q->usedbaseball = 1;
        } else {
            q->attackpattern = 2;
        }
        if (e) e->recentphasetransition = 2;
    } else {
        // The last round opens with 21 if the round before was won without damage, and with 15
        // otherwise.
        if (r->beat_phase2_no_damage_taken == 1) {
            q->attackpattern = 21;
            r->phase3_hit_check = 1;
        } else {
            q->attackpattern = 15;
        }
        if (e) e->recentphasetransition = 3;
    }
    if (loud) eng::instance_create<obj_bq_fist_flash>(r->x, 0)->rep = 3;
}
