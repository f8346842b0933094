/*
 * Runs the queen's side of the boxing duel as a per-frame state machine of idle (0), hurt (1),
 * attacking (3) and dizzy (4), under story or arcade rules as story() decides. An attack turn is a
 * list of entries: build_list() fills it, take_entry() pulls one entry at a time, and attack()
 * hands the frame to the routine for that entry's type until that routine sends her back to idle.
 * The attack routines step through stages kept in attackcon and timed by attacktimer, often
 * passing into the next stage within the same frame. take_punch() breaks into this by switching to
 * the hurt state, from which hurt() and knockback() lead on to idle, dizziness or a new attack.
 * The falling copies, spray, light and aura images at the end are short-lived instances that
 * remove themselves.
 */
#include "game/bosses/boxing/o_boxingqueen.h"

#include <algorithm>
#include <cmath>

#include "engine/base/random.h"
#include "engine/base/mathx.h"
#include "engine/core/world.h"
#include "engine/render/draw.h"
#include "game/bosses/boxing/backdrop.h"
#include "game/bosses/boxing/baseball.h"
#include "game/bosses/boxing/bg_attack.h"
#include "game/bosses/boxing/bullet_turns.h"
#include "game/bosses/boxing/final.h"
#include "game/battle/battletext.h"
#include "game/battle/obj_battlecontroller.h"
#include "game/text/msg.h"
#include "game/text/obj_writer.h"
#include "game/text/speaker.h"
#include "game/bosses/boxing/fx.h"
#include "game/bosses/boxing/intro.h"
#include "game/bosses/boxing/loss.h"
#include "game/bosses/boxing/move_precise.h"
#include "game/bosses/boxing/o_boxingcontroller.h"
#include "game/bosses/boxing/obj_ridodazuz_enemy.h"
#include "game/bosses/boxing/wheels.h"
#include "game/bosses/boxing/wireframe.h"
#include "game/core/find.h"
#include "game/core/sound.h"
#include "game/core/view.h"
#include "game/state/globals.h"
#include "game/util/names.h"

VEL_REGISTER(o_boxingqueen) {}
VEL_REGISTER(o_fallingqueen) {}
VEL_REGISTER(obj_green_light) {}
VEL_REGISTER(obj_boxingqueen_aura) {}
VEL_REGISTER(o_boxingqueen_aura_image) {}
VEL_REGISTER(o_boxing_splash) {}

using boxing::Sfx;

namespace {

// With no robot instance this answers true, so code running while none exists follows the story
// rules. The two helpers below answer false in the same case.
bool story() {
    o_boxingcontroller* r = boxing::robot();
    return !r || r->wireframe_boxing == 0;
}
bool laser_mode() {
    o_boxingcontroller* r = boxing::robot();
    return r && r->laseractive == 1;
}
bool flame_or_laser() {
    o_boxingcontroller* r = boxing::robot();
    return r && (r->flameactive == 1 || r->laseractive == 1);
}

}  // namespace

// Leaves attackcount equal to attackcountmax, which take_entry() reads as a spent list. In the
// arcade that makes the first entry build a list before anything is read from the slots.
void scr_qb_reset(o_boxingqueen& q) {
    q.attackcount = q.attackcountmax = q.attackpattern = 0;
    q.list_attacktype.fill(0);
    q.list_attackamount.fill(0);
    q.list_attackvariant.fill(0);
    q.list_attackwait.fill(0);
}

// Appends one entry across four parallel lists; the same index in each belongs together. The index
// is clamped to 0..19, so a twenty-first entry would overwrite slot 19 while attackcountmax still
// grew. take_entry() clamps its read in the same way, so the two limits must change together.
void o_boxingqueen::qb(double type, double amount, double variant, double wait) {
    const size_t i = size_t(std::clamp(attackcountmax, 0.0, 19.0));
    list_attacktype[i] = type;
    list_attackamount[i] = amount;
    list_attackvariant[i] = variant;
    list_attackwait[i] = wait;
    attackcountmax += 1;
}

void o_boxingqueen::create() {
    // basex and basey are her home position. The attacks move x and y freely and rely on returning
    // here, through user_event(1) or by snapping back themselves.
    x = basex = 320;
    y = basey = 300;
    image_xscale = image_yscale = 2;
    depth = original_depth = 9;
    arcade = boxing::arcade_room() ? 1 : 0;
    const bool story_room = in_room("room_dw_mansion_top") || in_room("room_battletest");
    // Her maximum depends on the room: 1500 in the two story rooms, 1000 elsewhere. The attack
    // thresholds further down are fractions of this maximum, so they scale with it.
    health_count = health_count_max = health_count_prev = story_room ? 1500 : 1000;
    if (story_room) eng::instance_create<obj_thrash_transformation_transition>(0, 0);
    // One deeper than the queen, so the black backdrop is drawn behind her. destroy() removes it
    // again.
    eng::instance_create<o_boxing_black_battle_bg>(x, y)->depth = original_depth + 1;
    eng::randomize();
    boxing::fx_reseed();
    sprite_index = spr(arcade == 1 ? "spr_bqueen_wireframe" : "spr_bqueen_idle");
    image_speed = 0;
    // Starts equal to the current count so that the first step() does not take the start of the
    // duel for a change of round.
    phaseprevious = boxing::rounds_left();
    scr_qb_reset(*this);
}

void o_boxingqueen::destroy() {
    eng::with<o_boxing_black_battle_bg>([](o_boxing_black_battle_bg& b) { b.instance_destroy(); });
}

// Event 1 returns her to idle at home, 2 starts the next attack entry, 5 leaves an after-image of
// the current pose, and 6 rebuilds the attack list. Event 1 clears movetimer, so callers that want
// the wait to carry over save the timer and put it back afterwards.
void o_boxingqueen::user_event(int n) {
    if (n == 1) {
        depth = original_depth;
        x = basex;
        y = basey;
        sprite_index = spr(arcade == 1 ? "spr_bqueen_idle_wireframe" : "spr_bqueen_idle");
        image_index = 0;
        image_speed = 0;
        state = 0;
        // The new facing is only noted here. draw() applies it, or step() does when drawing is
        // off, so the flip falls together with the next picture of her.
        nextdrawflip = eng::irandom(1);
        fliptimer = movetimer = makedizzy = 0;
    } else if (n == 2) {
        delayattacktelegraph = combo = noattack = attackcon = attacktimer = times_hit_in_a_row = 0;
        // The state must be set before take_entry(). When the list is spent, take_entry() calls
        // event 1, which puts the state back to 0, and setting 3 afterwards would leave her
        // attacking with no entry.
        state = 3;
        set_speed(0);
        x = basex;
        take_entry();
    } else if (n == 5) {
        boxing::copy_of(*this, 0.2, -1, image_xscale * (drawflip == 1 ? -1 : 1));
    } else if (n == 6) {
        build_list();
    }
}

// The state checks are separate ifs in a fixed order rather than an else chain. An attack started
// in idle() or hurt() therefore runs its first stage in the same frame, and so does dizziness
// entered from hurt(), while a return to idle from those later states waits for the next frame.
void o_boxingqueen::step() {
    if (eng::exists<obj_thrash_intro>() || eng::exists<obj_thrash_transformation_transition>()) return;
    if (arcade == 1 && phase_transition > 0 && boxing::arcade_ending_frame(*this)) return;
    // During a change of round she is forced into the hurt state each frame, because hurt() is
    // what drives round_change_frame().
    if (phase_transition > 0) {
        state = 1;
        sprite_index = spr("spr_bqueen_hurt");
    }
    if (wheelsoundtimer > 0) wheelsoundtimer -= 1;
    // A new round has its own order of patterns, so the mark that the old order had come round is
    // dropped.
    if (boxing::rounds_left() != phaseprevious) attackorderlooping = 0;
    phaseprevious = boxing::rounds_left();
    if (state == 0) idle();
    if (state == 1) hurt();
    if (state == 3) attack();
    if (state == 4) dizzy();
    if (state != 0) bouncetimer = 0;
    // Runs in each state and goes on below zero, which is why the tests elsewhere use <= 0. In the
    // dizzy state dizzy() takes off another 1, so dizziness there wears off at 2 per frame.
    dizzytimer -= 1;
    // Both assignments belong to the if, joined by the comma operator. -1 means that no flip is
    // pending.
    if (nextdrawflip != -1 && drawing_off()) drawflip = nextdrawflip, nextdrawflip = -1;
}

// Bounces in place, picks a facing now and then, and counts movetimer up to attackthreshold, at
// which point event 2 opens the next attack. A robot with dead equal to 1 in the story diverts the
// whole frame to victory_frame(); other nonzero values of dead stop the bounce and block attacks.
void o_boxingqueen::idle() {
    o_boxingcontroller* r = boxing::robot();
    x = basex;
    hurt_fx1_timer = 0;
    const bool robot_down = r && r->wireframe_boxing == 0 && r->dead != 0;
    if (robot_down && r->dead == 1) {
        victory_frame();
        return;
    }
    if (!robot_down) {
        // The hop is scripted by bouncetimer: at 5 she leaves the ground, from 6 on she is pulled
        // down. Landing sets the timer to 3, so it passes 4 and reaches 5 again two frames later.
        bouncetimer += 1;
        if (bouncetimer == 5) {
            y = basey;
            set_vspeed(-4.2);
        } else if (bouncetimer >= 6) {
            const double rounds = boxing::rounds_left();
            // The pull sets the tempo of the hop. From -4.2 the speed turns downward on the sixth
            // pull at 0.784 (-4.2 + 6 * 0.784 = 0.504), on the fourth at 1.12 and on the second at
            // 2.24, so in the story she bounces faster as rounds run out.
            const double k = (!story() || rounds == 2) ? 0.784 : rounds == 1 ? 1.12 : 2.24;
            set_vspeed(vspeed() + k);
            if (y >= basey) {
                y = basey;
                image_index = image_index == 0 ? 1 : 0;
                set_vspeed(0);
                bouncetimer = 3;
            }
        }
    }
    fliptimer += 1;
    if (fliptimer >= flipthreshold) {
        if (story()) drawflip = eng::irandom(1);
        fliptimer = 0;
    }
    // Outside her turn the timer is cleared and then stepped, so it rests at 1 and the wait begins
    // afresh when the turn comes.
    if (myturn == 0) movetimer = 0;
    movetimer += 1;
    // The arcade's Queen holds back for the clock's first 300 frames unless she is punched,
    // and once time is up.
    const auto* w = r && r->wireframe_boxing == 1 ? eng::find<o_boxing_wireframe>() : nullptr;
    const bool arcade_held =
        w && ((w->pacifist_state >= 0 && w->pacifist_timer < 301) || w->pacifist_state >= 1);
    // This includes the null test on r. The later r->dead and r->attackintrocon are reached only
    // when it is true, so it has to stay ahead of them in the condition.
    const bool able = r && r->health_count >= 1 && !robot_down && !arcade_held;
    // Only in her turn: a wait of 0 left from a turn cut short must not start an attack under
    // the heroes' menu.
    const bool her_turn = myturn == 1;
    if (her_turn && movetimer >= attackthreshold && able && !exists_named("o_bq_whitefade_persistent") &&
        r->dead == 0 && (r->attackintrocon == 0 || attackpattern == 99)) {
        movetimer = 0;
        user_event(2);
    }
}

// Applies one landed punch: it decides whether the blow belongs to a combo, updates dizziness,
// chooses recoil and sound, and puts her in the hurt state at home. It does not touch health_count
// itself. hurt() and knockback() finish the reaction using the counters set here.
void o_boxingqueen::take_punch(bool override_punch, bool left_punch) {
    o_boxingcontroller* r = boxing::robot();
    obj_ridodazuz_enemy* e = boxing::giant_queen();
    const bool st = story();
    // Marks that she has been hit. build_list() counts a looping turn only while pacifist is 1.
    pacifist = 0;
    health_count_prev_timer = health_count_prev_timer_set;
    if (left_punch) drawflip = 1;
    if (st) {
        // In the story a punch counts as a combo when it lands outside idle and hurt, that is
        // during an attack or while she is dizzy. The arcade treats each punch as a combo.
        if (state != 0 && state != 1) {
            combo = 1;
            if (e) e->didntcounterthisturn = 0;
        }
        // Catching her in mid-hop during phase 2 gives a short combo. The count is set to 2 and
        // raised to 3 just below, which already passes the "more than 2" test for the short
        // knockback, so this one punch is enough to send her back.
        if (state == 0 && bouncetimer > 1 && global.boxingphase == 2) {
            shortcomboend = 1;
            combo = 1;
            times_hit_in_a_row = 2;
            if (e) e->didntcounterthisturn = 0;
        }
    } else {
        combo = 1;
    }
    if (combo == 1) times_hit_in_a_row += 1;
    hurt_fx1_timer = hurt_fx1_timer2 = 0;
    hurt_fx1_state = 1;
    // Once she has lost health in the arcade her facing alternates with each punch through
    // force_drawflip, which draw() copies over drawflip in the arcade room. The else belongs to
    // this test, so in that case a right punch does not reset drawflip.
    if (!st && health_count < health_count_max) force_drawflip = force_drawflip <= 0 ? 1 : 0;
    else if (!left_punch) drawflip = 0;
    const bool laser = laser_mode();
    const double n = std::max(times_hit_in_a_row, 0.0);
    if (shortcomboend == 0 && times_hit_in_a_row > (laser ? 3 : 2)) {
        boxing::play(Sfx::finisher_a, arcade == 1);
        boxing::play(Sfx::finisher_b, arcade == 1, 1.4);
    } else {
        // The last argument rises with the combo: 0.7 for a count of 0, 1 for 1, 1.3 for 2. A
        // short combo uses a plain 1 because its count was set by hand and does not reflect three
        // real blows.
        boxing::play(Sfx::punch_hit, arcade == 1, shortcomboend == 1 ? 1 : 1 + (n - 1) * 0.3);
    }
    // The series still has room: fewer than 3 hits, or 4 with the laser. The same limits decide
    // the finisher sound above and the long knockback, so all three need changing together.
    const bool series_on = times_hit_in_a_row < (laser ? 4 : 3);
    if (st) {
        // While the series runs the wait restarts. A punch outside a combo fills the timer
        // instead. A threshold of 0, left by a list entry without a wait, is raised to 30 in a
        // combo so that she does not strike back at once on returning to idle.
        if (series_on) movetimer = 1;
        if (combo == 0) movetimer = attackthreshold;
        if (combo == 1 && attackthreshold == 0) attackthreshold = 30;
    }
    // Counts blows that find her not dizzy; at 3, hurt() makes her attack during her own turn. The
    // test comes before dizzytimer is updated below, so the blow that makes her dizzy is counted
    // too.
    if (dizzytimer <= 0) noattack += 1;
    else boxing::play(Sfx::dizzy_hit, arcade == 1);
    sprite_index = spr(arcade == 1 ? "spr_bqueen_hurt_effect_wireframe" : "spr_bqueen_hurt_effect");
    image_index = 0;
    set_speed(0);
    gravity = 0;
    invincible_l = invincible_r = 0;
    enddizzy = 0;
    if (st) {
        // Taken before the timer changes, so that enddizzy marks only the blow that ends an
        // existing dizziness.
        const bool was_dizzy = dizzytimer > 0;
        // makedizzy is the opening offered by the current attack and is spent by the first blow;
        // later blows shorten the dizziness instead. For instance 75 becomes 112.5 with the flame
        // or laser active, and without them a second blow takes 20 off, or 10 with the laser.
        if (makedizzy > 0) {
            dizzytimer = makedizzy * (flame_or_laser() ? 1.5 : 1);
            makedizzy = 0;
        } else {
            dizzytimer -= laser ? 10 : 20;
        }
        // Short dizziness is dropped altogether. An opening of 45 gives 45 and is cleared, while
        // 45 * 1.5 = 67.5 stays above 60, so late punches on a recovering queen daze her only with
        // the flame or laser active.
        if (dizzytimer > 0 && dizzytimer <= 60) dizzytimer = 0;
        if (was_dizzy && dizzytimer <= 0) enddizzy = 1;
        if (dizzytimer > 0) sprite_index = spr("spr_bqueen_dizzy_hurt");
    }
    if (override_punch) {
        actpunchtimer = 1;
        user_event(5);
    }
    // Her recoil, by her facing and how dizzy the blow left her.
    double rc = dizzytimer >= 60 ? 1 : 2;
    if (enddizzy == 1) rc = 3;
    if (drawflip == 1) rc = -rc;
    if (st) {
        // The size of rc picks the movement type: 3 gives 2, 1 gives 1, 2 gives 0, and its sign
        // gives the direction. A mirrored -2 is replaced at random by -1 or -3. The blow that
        // completes a series is left out because knockback() moves her then.
        if (series_on) {
            if (rc == -2) rc = eng::irandom(1) == 0 ? -1 : -3;
            const double type = std::fabs(rc) == 3 ? 2 : std::fabs(rc) == 1 ? 1 : 0;
            scr_move_precise(*this, type, rc > 0 ? 2 : -2, 2);
        }
    } else if (times_hit_in_a_row < 2) {
        scr_move_precise(*this, 1 + eng::irandom(1), drawflip == 1 ? -2 : 2, 2);
    }
    hurttimer = 0;
    state = 1;
    x = basex;
    y = basey;
    (void)r;
}

// Runs one frame of the throw that ends a combo and returns true while it owns the frame, which
// makes hurt() stop there. Arcade throws need 2 hits, long story throws 3 (4 with the laser), and
// short ones the count set by take_punch(). A queen without health, or in a change of round, is
// not thrown.
bool o_boxingqueen::knockback() {
    o_boxingcontroller* r = boxing::robot();
    const bool st = story();
    const bool able = health_count > 0 && phase_transition == 0;
    const bool arc = !st && times_hit_in_a_row > 1 && able;
    const bool lng = st && times_hit_in_a_row > (laser_mode() ? 3 : 2) && shortcomboend == 0 && able;
    const bool shrt = st && times_hit_in_a_row > 2 && shortcomboend == 1 && able;
    if (!arc && !lng && !shrt) return false;
    // Held one short of the threshold during the throw; hurt() has already counted this frame.
    movetimer = attackthreshold - 1;
    hurt_fx1_timer += 1;
    const double t = hurt_fx1_timer;
    // The side is fixed on the first frame, so a change in lastpunchside during the throw cannot
    // turn her around halfway.
    if (t == 1) knockside = r && r->lastpunchside == -1 ? 1 : 0;
    drawflip = knockside;
    const double dir = knockside == 1 ? 1 : -1;
    const double pushes = lng ? 6 : 3;
    if (arc) {
        sprite_index = spr("spr_bqueen_hurt_effect_wireframe");
        image_index = 1;
        invincible_l = invincible_r = 1;
    } else {
        sprite_index = spr("spr_bqueen_hurt");
    }
    if (t <= pushes) {
        // The push fades out. The long throw uses 5, 4, 3, 2, 1, 0, adding up to 75 sideways and
        // 30 up; the others use 4, 3, 2, adding up to 45 and 18.
        const double k = pushes + (lng ? 0 : 2) - t;  // long: 6 - t; short and arcade: 5 - t
        x += dir * k * 5;
        y -= k * 2;
    }
    // In the story she can still be hit until the push is over; in the arcade she is shielded from
    // the first frame of the throw.
    if (!arc && t >= pushes) invincible_l = invincible_r = 1;
    const double u = t - pushes;
    const double back = lng ? 30 : 12.5, down = lng ? 15 : 12.5, home_at = lng ? 17 : 8;
    // Two frames of return, 60 in all for the long throw and 25 for the others. That does not
    // match the push exactly, so the frame at home_at snaps her to basex and basey.
    if (u == home_at - 2 || u == home_at - 1) {
        x -= dir * back;
        y += down;
    }
    if (u >= home_at) {
        x = basex;
        y = basey;
        hurt_fx1_timer = 0;
        // Clearing the count is what ends the throw: the conditions at the top fail on the next
        // call.
        times_hit_in_a_row = 0;
        dizzytimer = 0;
        // The arcade goes straight into the next attack. The shield is lifted before event 2 and
        // put back for type 8, whose routine expects her to be out of reach while the ball is in
        // play.
        if (arc) {
            invincible_l = invincible_r = 0;
            movetimer = 70;
            shortcomboend = 0;
            user_event(2);
            if (attacktype == 8) invincible_l = invincible_r = 1;
            return true;
        }
        movetimer = attackthreshold;
        if (shrt) shortcomboend = 0;
        if (global.boxingphase == 2 && r && r->dead == 0) {
            user_event(2);
        } else {
            // Event 1 zeroes movetimer. Restoring it leaves the wait already filled, so during her
            // turn she attacks as soon as idle() finds her able to.
            const double keep = movetimer;
            user_event(1);
            movetimer = keep;
        }
    }
    return true;
}

// Handles the frames after a blow. Earlier effects take priority and return early: knockback,
// change of round, then the shaking from an act punch. Only when none of them holds the frame can
// the reaction time run out and the next state be chosen.
void o_boxingqueen::hurt() {
    const bool st = story();
    movetimer += 1;
    hurttimer += 1;
    if (hurttimer == 1) {
        if (st && dizzytimer >= 15) {
            sprite_index = spr("spr_bqueen_hurt_v");
            jolt = 1;
            hurt_fx1_state = 1;
        }
        boxing::hurt_dust(*this, side());
    }
    if (!st && phase_transition == 0) {
        sprite_index = spr("spr_bqueen_hurt_effect_wireframe");
        image_index = 1;
        boxing::stop(Sfx::laugh);
    }
    if (knockback()) return;
    // A jolt for dizzy hits: 25 and then 5 sideways, 15 and then 3 up, held there until the
    // eleventh frame puts her back home.
    if (jolt >= 1) {
        const double dir = drawflip == 1 ? 1 : -1;
        if (jolt == 1) x += dir * 25, y -= 15;
        if (jolt == 2) x += dir * 5, y -= 3;
        if (jolt >= 11) {
            x = basex;
            y = basey;
            jolt = 0;
        } else {
            jolt += 1;
        }
    }
    if (phase_transition > 0 && round_change_frame()) return;
    if (actpunchtimer > 0) {
        actpunchtimer += 1;
        const double a = actpunchtimer;
        // Shakes around home with a shrinking range. At a = 2 the offset lies between +20 and -20;
        // at a = 16 it is at most 2.5. The return below keeps her in the hurt state until the
        // shaking ends, even if hurttimer has already passed its limit.
        x = basex + 40 / a - eng::irandom(int(80 / a));
        y = basey + 40 / a - eng::irandom(int(80 / a));
        if (actpunchtimer >= 20) actpunchtimer = 0;
        return;
    }
    if (hurttimer >= 2) {
        if (y >= basey) {
            y = basey;
            set_vspeed(0);
        }
        // Recoil may carry her to the left of home and back; this catches the return to the right.
        // It also stops the slide that baseball_strike() starts.
        if (hspeed() > 0 && x > basex) {
            x = basex;
            set_hspeed(0);
        }
    }
    // A single punch holds her for 9 frames, a combo hit for 16 in the story and 20 in the arcade.
    // The longer hold gives time for the next blow of the combo.
    const double length = combo == 0 ? 9 : st ? 16 : 20;
    if (hurttimer < length) return;
    // Struck by a ball after batting several back: dizzy once that ball is gone.
    o_boxingcontroller* r = boxing::robot();
    if (attacktype == 8 && baseball_hit_boss_number > 0 && eng::exists<obj_bq_baseball_hits_boss>() && r &&
        r->hit_baseball != baseball_hit_boss_number)
        return;
    // At 15 or less she is treated as recovered. She then counters at once if the punch was not
    // part of a combo, or after three blows that found her not dizzy in her own turn. Otherwise
    // she goes idle with her waiting time kept.
    if (dizzytimer <= 15) {
        dizzytimer = 0;
        if (combo == 0 || (noattack >= 3 && myturn == 1)) {
            movetimer = attackthreshold;
            user_event(2);
        } else {
            const double keep = movetimer;
            user_event(1);
            movetimer = keep;
        }
    } else if (st) {
        state = 4;
        set_speed(0);
        x = basex;
        y = basey;
        sprite_index = spr("spr_bqueen_dizzy");
        image_index = 0;
        dizzyframe = 0;
    }
}

// Sways until dizzytimer runs out. dizzyframe climbs by 0.1, so each of the two pictures lasts
// about ten frames and she turns around after about twenty.
void o_boxingqueen::dizzy() {
    if (hspeed() > 0 && x > basex) {
        x = basex;
        set_hspeed(0);
    }
    dizzytimer -= 1;
    dizzyframe += 0.1;
    if (dizzyframe >= 2) {
        dizzyframe -= 2;
        drawflip = drawflip == 0 ? 1 : 0;
    }
    image_index = std::floor(dizzyframe);
    if (dizzytimer <= 0) user_event(1);
}

// Shared wind-up for the punch and the splash: a shielded hop aside that moves on to stage 1. The
// caller's stage 1 has to stop the movement, which both do at attacktimer 5.
void o_boxingqueen::step_aside(double hs) {
    invincible_l = invincible_r = 1;
    set_hspeed(hs);
    set_vspeed(-4);
    attackcon = 1;
    attacktimer = 0;
}

// Common way out of an attack. y is put back before event 1 and attack_succeeded is cleared, so a
// hit scored by this attack cannot shorten the next one.
void o_boxingqueen::end_attack() {
    attackcon = 0;
    set_speed(0);
    gravity = 0;
    y = basey;
    attack_succeeded = 0;
    user_event(1);
}

void o_boxingqueen::attack() {
    switch (eng::to_int(attacktype)) {
        case 0: punch_attack(); break;
        case 1: kick_attack(); break;
        case 2: splash_attack(); break;
        case 3: laugh_attack(); break;
        case 4: pirouette_attack(); break;
        case 5: wheel_attack(); break;
        case 6: background_attack(); break;
        case 8: baseball_attack(); break;
        case 9: final_attack(); break;
        default: {
            // Wheels, the background rows, baseballs and the finale come with the duel's second half.
            static const char* names[] = {"", "", "", "", "", "queen wheel attack", "queen background attack",
                                          "", "queen baseball attack", "queen finale"};
            // Type 7 and values outside 0 to 9 reach this branch. The clamp keeps the index within
            // the ten names, and the attack ends at once so that she does not stay stuck in state
            // 3.
            const int t = std::clamp(eng::to_int(attacktype), 0, 9);
            boxing::later(names[t][0] ? names[t] : "queen attack");
            end_attack();
        }
    }
}

// ---- the list ----

void o_boxingqueen::build_list() {
    attackcount = attackcountmax = 0;
    // Counts turns in which the order of patterns has already repeated and she has not been
    // punched. after_list() acts once there are three.
    if (attackorderlooping == 1 && pacifist == 1) attackorderloopingturn += 1;
    const double h = health_count, m = health_count_max;
    o_boxingcontroller* r = boxing::robot();
    obj_ridodazuz_enemy* e = boxing::giant_queen();
    if (!story()) {
        attackpattern = 50;
        // The tests overwrite one another, so the lowest band wins. With a maximum of 1000, health
        // 600 gives 51, 400 gives 52 and 200 gives 53.
        if (h < 0.75 * m) attackpattern = 51;
        if (h < 0.5 * m) attackpattern = 52;
        if (h < 0.25 * m) attackpattern = 53;
    } else if (boxing::rounds_left() == 0) {
        // In the last story round, health of 27% or less (405 of 1500) calls up pattern 99 once.
        // From then on 100 is used, which has the same final ball without the pirouette in front.
        if (finalbaseballused > 0) {
            attackpattern = 100;
        } else if (h <= 0.27 * m) {
            attackpattern = 99;
            finalbaseballused = 1;
        }
        if (e) e->breathattack = e->missleattack = 0;
    }
    double length = 400;
    // Patterns such as 1.4 or 3.5 are fractions, so they are multiplied by 10 and rounded to make
    // whole case labels: 1.4 becomes 14 and 3.5 becomes 35.
    switch (std::lround(attackpattern * 10)) {
        case 0: qb(0, 0, 4, 30), qb(0, 0, 4, 30), qb(0, 0, 4, 30), qb(0, 0, 4, 0); break;
        case 10: qb(1, 0, 2, 30), qb(1, 0, 2, 30), qb(1, 0, 2, 30), qb(1, 0, 2, 0); break;
        case 14: qb(8, 0, 4, 30), length = 270; break;
        case 18: qb(1, 0, 2, 30), qb(0, 0, 4, 30), qb(1, 0, 2, 30), qb(0, 0, 4, 0); break;
        case 20: qb(1, 0, 2, 20), qb(1, 0, 2, 20), qb(1, 0, 2, 20), qb(1, 2, 0, 0); break;
        case 30: qb(0, 0, 1, 20), qb(0, 0, 1, 0), qb(2, 0, 2, 20), qb(2, 0, 1, 0); break;
        case 35: qb(5, 3, 0, 30); break;
        case 40: qb(2, 0, 0, 20), qb(0, 0, 1, 20), qb(2, 0, 0, 0), qb(1, 2, 0, 0); break;
        case 50: qb(1, 0, 2, 20), qb(1, 0, 2, 20), qb(0, 0, 2, 0), qb(0, 0, 3, 0), qb(0, 0, 3, 0); break;
        case 60: qb(3, 0, 0, 20), qb(0, 0, 2, 0), qb(0, 0, 2, 0), qb(2, 2, 0, 0); break;
        case 70: qb(1, 2, 0, 0), qb(0, 0, 2, 0), qb(0, 0, 2, 0), qb(4, 0, 1, 0); break;
        case 80: qb(0, 0, 0, 30), qb(2, 0, 0, 20), qb(0, 0, 2, 0), qb(2, 2, 0, 0); break;
        case 100: qb(1, 3, 0, 20), qb(0, 0, 2, 0), qb(0, 0, 2, 0), qb(0, 0, 2, 0), qb(0, 0, 3, 0); break;
        case 110: qb(5, 3, 1, 30); break;
        case 120: qb(0, 0, 2, 0), qb(2, 2, 0, 0), qb(0, 0, 2, 0), qb(4, 0, 0, 0), qb(0, 0, 3, 0); break;
        case 130: qb(1, 0, 2, 20), qb(3, 0, 0, 0), qb(1, 3, 0, 0), qb(2, 0, 0, 0); break;
        case 140: qb(4, 5, 1, 30); break;
        case 150: qb(6, 0, 0, 0), qb(3, 0, 0, 10), length = 500; break;
        case 160: qb(6, 0, 1, 0), qb(3, 0, 0, 10), length = 500; break;
        case 180: qb(0, 0, 2, 0), qb(2, 0, 2, 0), qb(0, 0, 2, 0), qb(1, 3, 0, 0), qb(2, 2, 2, 0); break;
        case 190:
            for (int i = 0; i < 4; ++i) qb(0, 0, 2, 0);
            qb(2, 2, 2, 0), qb(0, 0, 2, 0), qb(0, 0, 2, 0), qb(4, 0, 0, 0);
            break;
        case 200: {
            // The only random list: one opening attack or group, then three picks. The longest
            // result is 3 + 3 * 2 = 9 entries, well below the 20 slots.
            const int first = eng::irandom(30);
            if (first < 10) qb(1, 3, 0, 0);
            else if (first < 20) qb(0, 0, 1, 0), qb(0, 0, 1, 0), qb(0, 0, 1, 0);
            else qb(2, 2, 2, 0);
            for (int i = 0; i < 3; ++i) {
                const int k = eng::irandom(40);
                if (k < 10) qb(1, 0, 2, 0);
                else if (k < 20) qb(0, 0, 1, 0);
                else if (k < 30) qb(2, 0, 2, 0);
                else qb(0, 0, 1, 0), qb(0, 0, 1, 0);
            }
            break;
        }
        case 210: qb(6, 0, 2, 1), qb(3, 0, 0, 0), length = 500; break;
        case 220: qb(5, 3, 2, 30); break;
        case 990: qb(4, 7, 1, 0), qb(9, 0, 0, 0), length = 1000; break;
        case 1000: qb(9, 0, 0, 0), length = 1000; break;
        case 500: for (int i = 0; i < 4; ++i) qb(0, 0, 4, 30); break;
        case 510: qb(1, 0, 2, 30), qb(0, 0, 4, 0), qb(1, 0, 2, 30), qb(0, 0, 4, 0); break;
        // Variant 2 adds two waves in wheel_attack(), so an amount of 1 means three waves here,
        // once the first arcade wheel attack has been completed.
        case 520: qb(0, 0, 4, 0), qb(1, 0, 2, 0), qb(5, 1, 2, 72), qb(5, 1, 2, 72); break;
        case 530: qb(8, 0, 0, 0); break;
        default: break;
    }
    if (r) r->boxingtimer = length;
    if (story()) advance_pattern();
}

// Chooses the pattern for the next story turn from the one just built. pattern_state separates the
// first pass through a round from the repeating part, and after_list() reads the same pair to
// notice a repeat. A change in these chains must be matched there.
void o_boxingqueen::advance_pattern() {
    obj_ridodazuz_enemy* e = boxing::giant_queen();
    o_boxingcontroller* r = boxing::robot();
    const double h = health_count, m = health_count_max;
    const long p = std::lround(attackpattern * 10);
    // Makes the next landing worth a bonus: landed_bonus() and the pirouette's return add 0.2 to
    // the damage multiplier and clear the flag, so each arming pays once.
    auto arm = [r] {
        if (r) r->phase3_hit_check = 1;
    };
    const double rounds = boxing::rounds_left();
    if (rounds == 2) {
        // The order is 0, 1, 1.4, 1.8 and then back and forth between 1.4 and 1.8; pattern_state
        // becomes 1 at the first return to 1.4.
        if (p == 0) attackpattern = 1;
        else if (p == 10) attackpattern = 1.4;
        else if (p == 14) attackpattern = 1.8, usedbaseball = 1;
        else if (p == 18) attackpattern = 1.4, pattern_state = 1;
    } else if (rounds == 1) {
        // First pass: 2, 3, 3.5, 4, 5, then 6 with at least half her health or 7 with less. After
        // that the loop is 4, 5, 3.5, 6, 7 and back to 4.
        if (pattern_state == 0) {
            if (p < 20) attackpattern = 2;
            else if (p == 20) attackpattern = 3;
            else if (p == 30) attackpattern = 3.5;
            else if (p == 35) {
                attackpattern = 4;
                if (e) e->missleattack = 1;
            } else if (p == 40) attackpattern = 5;
            else if (p == 50) {
                if (h >= 0.5 * m) attackpattern = 6;
                else attackpattern = 7, has_boss_done_pattern7 = 1;
                pattern_state = 1;
            }
        } else {
            if ((p == 60 || p == 70) && pattern_state == 1) attackpattern = 4;
            else if (p == 40) attackpattern = 5;
            else if (p == 50) attackpattern = 3.5;
            else if (p == 35) attackpattern = 6;
            else if (p == 60) attackpattern = 7;
            else if (p == 70) {
                attackpattern = 4;
                if (e) e->missleattack = 1;
            }
            pattern_state = 2;
        }
    } else if (rounds == 0 && p != 990 && p != 1000) {
        // If the robot took damage in the second phase, the loop is 10, 7 or 12, 11, 8, 13, 16 and
        // back to 10. Pattern 7 appears once in the duel, so 12 takes its place if 7 was already
        // used.
        if (!r || r->beat_phase2_no_damage_taken == 0) {
            if (p == 150) attackpattern = 10;
            else if (p == 100) {
                if (has_boss_done_pattern7 == 0) attackpattern = 7, has_boss_done_pattern7 = 1;
                else attackpattern = 12;
                if (e) e->breathattack = 1;
            } else if (p == 70 || p == 120) attackpattern = 11;
            else if (p == 110) attackpattern = 8;
            else if (p == 80) attackpattern = 13;
            else if (p == 130) attackpattern = 16;
            else if (p == 160) attackpattern = 10, pattern_state = 1;
        } else if (pattern_state == 0) {
            if (p == 210) {
                attackpattern = 18;
                if (!eng::exists<obj_boxingqueen_aura>()) eng::instance_create<obj_boxingqueen_aura>(x, y);
            } else if (p == 180) attackpattern = 22, arm();
            else if (p == 220) attackpattern = 19;
            else if (p == 190) attackpattern = 14, pattern_state = 1, arm();
        } else {
            // For an unhit robot the random pattern 20 comes between the fixed ones: 14, 20, 21,
            // 20, 22, 20 and back to 14. Since 20 has three different successors, pattern_state 2,
            // 3 and 4 record which one is due.
            if (p == 140) attackpattern = 20, pattern_state = 2;
            else if (p == 200 && pattern_state == 2) attackpattern = 21, arm();
            else if (p == 210) attackpattern = 20, pattern_state = 3;
            else if (p == 200 && pattern_state == 3) attackpattern = 22, arm();
            else if (p == 220) attackpattern = 20, pattern_state = 4;
            else if (p == 200 && pattern_state == 4) attackpattern = 14, pattern_state = 1, arm();
        }
    }
}

// Loads the next entry into the fields that the attack routines read. An arcade list is rebuilt
// here when it is spent or when her health has dropped into the next band, which throws away the
// rest of the old list. A spent story list ends the turn.
void o_boxingqueen::take_entry() {
    const double h = health_count, m = health_count_max;
    const bool st = story();
    if (!st) {
        const long p = std::lround(attackpattern * 10);
        if (attackcount >= attackcountmax || (h <= 0.75 * m && p == 500) || (h <= 0.5 * m && p == 510) ||
            (h <= 0.25 * m && p == 520))
            build_list();
    }
    if (attackpattern != 53) arcadebaseballused = 0;
    if (!st && attackpattern == 53) {
        attacktype = 8;
        kick_amount = splash_amount = pirouette_amount = wheel_amount = punch_type = wheel_type = 0;
        attackthreshold = 0;
        // In the last arcade band the first attack is a ball. baseball_attack() then raises
        // arcadebaseballused, and the fixed cycle takes over: kick, punch, ball, kick, punch. The
        // rows hold type and variant, and the index wraps from 4 to 0.
        if (arcadebaseballused > 0) {
            static const double cycle[5][2] = {{1, 2}, {0, 4}, {8, 0}, {1, 2}, {0, 4}};
            const size_t k = size_t(std::clamp(finalphasearcadecon, 0.0, 4.0));
            attacktype = cycle[k][0];
            punch_type = wheel_type = cycle[k][1];
            finalphasearcadecon = finalphasearcadecon >= 4 ? 0 : finalphasearcadecon + 1;
        }
    } else if (attackcount >= attackcountmax) {
        // Puts her back in idle, undoing the state 3 that event 2 set just before. Setting
        // boxingtimer to 0 marks the end of the turn's time.
        user_event(1);
        attackthreshold = attackthresholddefault;
        movetimer = 0;
        if (o_boxingcontroller* r = boxing::robot()) r->boxingtimer = 0;
        if (st) after_list();
    } else {
        const size_t i = size_t(std::clamp(attackcount, 0.0, 19.0));
        attacktype = list_attacktype[i];
        kick_amount = splash_amount = pirouette_amount = wheel_amount = list_attackamount[i];
        // The second and third values are copied to the fields of several attack types; which one
        // counts depends on the type. kick_attack(), baseball_attack() and background_attack()
        // also read their variant from punch_type.
        punch_type = wheel_type = list_attackvariant[i];
        attackthreshold = list_attackwait[i];
        // After another kind of attack the next quick punch gets the slower timing again;
        // punch_attack() clears the flag once such a punch has lunged.
        if (attacktype != 0) firstquickpunch = 1;
    }
    attackcount += 1;
}

// Runs when a story list is spent and lets the duel go on even if the player does not punch. After
// three counted turns in a repeating order, the round changes or, in the last round, her health
// drops to 1.
void o_boxingqueen::after_list() {
    const double rounds = boxing::rounds_left();
    const long p = std::lround(attackpattern * 10);
    const o_boxingcontroller* r = boxing::robot();
    const bool unhit = r && r->beat_phase2_no_damage_taken == 1;
    // The pattern chosen for the next turn tells whether the order has come round.
    if ((rounds == 2 && p == 14 && pattern_state == 1) || (rounds == 1 && p == 40 && pattern_state == 2) ||
        (rounds == 0 && !unhit && (p == 70 || p == 120) && pattern_state == 1) ||
        (rounds == 0 && unhit && p == 200 && pattern_state == 4))
        attackorderlooping = 1;
    if (attackorderloopingturn < 3) return;
    if (rounds == 2 || (rounds == 1 && attackorderlooping == 1)) {
        if (o_boxinghud* h = boxing::hud()) h->change_round(false);
    } else if (rounds == 0 && attackorderlooping == 1) {
        health_count = health_count_prev = 1;  // the next turn opens her last attack
    }
}

// Her celebration over the fallen robot, called by idle() and timed by player_dead_timer: a leap,
// ducking, then laughter, and at 170 the closing blocks and the loss screen.
void o_boxingqueen::victory_frame() {
    player_dead_timer += 1;
    const double p = player_dead_timer;
    if (o_boxingcontroller* r = boxing::robot()) r->boxingtimer += 1;
    drawflip = 0;
    const int pirouette = spr("spr_bqueen_pirouette");
    if (p == 1) {
        sprite_index = pirouette;
        image_index = 0;
        set_vspeed(-24);
    }
    if (p > 2 && sprite_index == pirouette) {
        image_index += 0.4;
        gravity = 2.8;
    }
    if (p > 3 && sprite_index == pirouette && y > basey + 70) {
        sprite_index = spr("spr_bqueen_idle");
        image_index = 0;
        set_speed(0);
        gravity = 0;
        y = basey + 100;
        // However long the leap took, landing jumps the timer to 105, so the ducking starts on the
        // next frame and the rest keeps its fixed spacing. The new sprite also stops this branch
        // from running again.
        player_dead_timer = 105;
    }
    if (p >= 106 && p < 135) {
        sprite_index = spr("spr_bqueen_ducking");
        if (image_index == 0) boxing::play(Sfx::squeak, arcade == 1);
        image_index += 0.25;
        if (image_index >= 2) image_index -= 2;
    }
    if (p == 158) boxing::play(Sfx::laugh, arcade == 1);
    if (p > 155) {
        sprite_index = spr("spr_bqueen_laugh");
        image_index += 0.25;
    }
    if (p == 170) {
        eng::instance_create<obj_closing_block_left>(0, 0);
        eng::instance_create<obj_closing_block_right>(640, 0);
        eng::instance_create<obj_boxing_loss_controller>(0, 0);
    }
}

// Plays the scene between rounds and returns true while it lasts. t is a copy taken at the start,
// so a change to phase_transition_timer takes effect on the next frame, which is how the waits are
// skipped.
bool o_boxingqueen::round_change_frame() {
    phase_transition_timer += 1;
    const double t = phase_transition_timer;
    if (o_boxingcontroller* r = boxing::robot()) r->boxingtimer = 10;
    if (obj_ridodazuz_enemy* e = boxing::giant_queen()) e->missleattack = e->breathattack = 0;
    actpunchtimer = 0;
    const bool arc = arcade == 1;
    if (t < 20) {
        // The same shrinking shake as for an act punch: up to 40 either way at t = 1, about 2 at t
        // = 19. This also means t must not be 0 here.
        x = basex + 40 / t - eng::irandom(int(80 / t));
        y = basey + 40 / t - eng::irandom(int(80 / t));
        white_flash = 0;
    } else if (t == 20) {
        phase_transition_timer = 35;
    } else if (t == 40) {
        sprite_index = spr("spr_bqueen_pirouette");
        set_vspeed(-24);
        set_hspeed(-6);
        drawflip = 0;
        boxing::shake2();
        boxing::play(Sfx::dive, arc, 1.7);
    }
    if (t > 41 && y < basey) {
        set_hspeed(-6);
        image_index += 0.4;
        gravity = 2.8;
    }
    if (t >= 41 && t < 105 && y > basey) {
        sprite_index = spr("spr_bqueen_stomp");
        image_index = 1;
        set_speed(0);
        gravity = 0;
        y = basey;
        boxing::play(Sfx::landing, arc);
        boxing::shake2();
        // Jumps to 98 wherever in the window she landed, so the stomping, card and bell that
        // follow do not depend on the length of the fall.
        phase_transition_timer = 98;
    }
    if (t > 105) {
        sprite_index = spr("spr_bqueen_stomp");
        index_previous = image_index;
        image_index += stomp_speed;
        if (image_index >= 2) image_index -= 2;
        if (index_previous < 1 && image_index >= 1 && t > 110) {
            boxing::stop(Sfx::landing);
            boxing::play(Sfx::landing, arc);
            boxing::shake2();
        }
        if (phase_transition == 1) {
            // Her stomping speeds up by 0.037 a frame. The 28th step gives 1.036, which passes 1
            // and turns phase_transition to 2, and then the speed falls back to 0. draw() uses the
            // same value for the strength of the red tint.
            stomp_speed += 0.037;
            if (stomp_speed > 1) phase_transition = 2;
        } else {
            stomp_speed = std::max(stomp_speed - 0.037, 0.0);
        }
    }
    if (t > 175) {
        sprite_index = spr("spr_bqueen_idle");
        set_hspeed(32);
        // At 32 a frame she could overshoot, so she is snapped home once she is within 33.
        if (x > basex - 33) {
            x = basex;
            set_speed(0);
            image_index = 0;
        }
    }
    if (t == 180) {
        auto* card = eng::instance_create<obj_ridodazuz_intro_round>(camerax() + 320, cameray() - 220);
        card->sprite_index =
            spr(boxing::rounds_left() == 0 ? "spr_ridodazuz_intro_round3" : "spr_ridodazuz_intro_round2");
    }
    if (t == 230)
        if (auto* card = eng::find<obj_ridodazuz_intro_round>())
            eng::instance_create<obj_ridodazuz_intro_fight>(card->x + 5, card->y);
    if (t == 270 || t == 280) boxing::play(Sfx::round_start, arc);
    if (t < 281) return true;
    phase_transition = phase_transition_timer = dizzytimer = stomp_speed = movetimer = 0;
    // With the scene over hurt() carries on in this same frame. The large hurttimer takes it past
    // the reaction time, and the cleared dizzytimer sends her to an attack or to idle rather than
    // into dizziness.
    hurttimer = 9999;
    return false;
}

// ---- the close attacks ----

void o_boxingqueen::punch_attack() {
    const bool st = story();
    const double v = punch_type, s = side();
    double b = 15, c = 35, d = 40;
    if (!st) c = 18, d = 50;
    else if (v == 1) c = 18, d = 30;
    else if ((v == 2 || v == 3) && firstquickpunch == 1) c = 18, d = 30;
    else if (v == 2 || v == 3) c = 17, d = 23;
    else if (v == 4) c = 18, d = 40;
    const bool quick = v == 2 || v == 3;
    if (attackcon == 0) {
        makedizzy = 75;
        sprite_index = spr(!st ? "spr_bqueen_punch_wireframe" : quick ? "spr_bqueen_punchb" : "spr_bqueen_punch");
        image_index = 0;
        image_speed = 0;
        friction = gravity = 0;
        if (!st) {
            const double dir = boxing::robot() ? boxing::robot()->arcade_mode_last_punched_direction : 0;
            // Both fields are set because draw() replaces drawflip by force_drawflip in the arcade
            // once she has lost health.
            drawflip = force_drawflip = dir == 0 ? 1 : 0;
        }
        step_aside((st ? 14 : 6) * side());
    }
    if (attackcon == 1) {
        attacktimer += 1;
        const double t = attacktimer;
        if (t >= 5) set_speed(0);
        if (t == std::ceil(b / 2)) image_index = 3;
        if (t == std::ceil(c / 2)) {
            boxing::play(Sfx::swing, arcade == 1);
            image_index = 5;
            // draw() uses this as the strength of the flash picture and takes 20 off at each
            // drawing.
            white_flash = 120;
        }
        if (t == std::ceil(c / 2) + 4) {
            image_index = 3;
            white_flash = 0;
        }
        if (t >= d / 2) {
            boxing::play(Sfx::lunge, arcade == 1);
            attackcon = 2;
            attacktimer = 0;
        }
    }
    if (attackcon == 2) {
        attacktimer += 1;
        const int u = std::clamp(eng::to_int(attacktimer), 1, 4);
        attack_succeeded = 0;
        invincible_l = invincible_r = 1;
        sprite_index = spr(!st ? "spr_bqueen_punchb_wireframe" : quick ? "spr_bqueen_punchb" : "spr_bqueen_punch");
        image_index = 1;
        // Four shrinking steps, adding up to 55 down and 40 inwards, or 14 inwards in the arcade.
        // The clamp on u keeps the index inside these tables. Stage 3 starts in the same frame as
        // the last step, so the hitbox appears where the lunge ends.
        static const double down[4] = {25, 15, 10, 5}, in[4] = {16, 12, 8, 4}, in_arcade[4] = {6, 4, 2, 2};
        y += down[u - 1];
        x += -s * (st ? in[u - 1] : in_arcade[u - 1]);
        if (quick) firstquickpunch = 0;
        if (u == 4) attackcon = 3, attacktimer = 0;
    }
    if (attackcon == 3) {
        attacktimer += 1;
        const double u = attacktimer;
        image_index = 2;
        if (u == 1) {
            auto* hb = make_hitbox(x, y - 60, 2.8, 5);
            hb->damage = quick ? 15 : 25;
            hb->give_hurt = st ? 11 : 16;
            hb->timer = 2.5;
            hb->hit_direction = drawflip;
            // The second hitbox has a wider first scale, 6 against 2.8, and is marked graze_only,
            // so it registers near misses beside the one that carries the damage.
            make_hitbox(x - 5, y - 60, 6, 2.8)->graze_only = 1;
        }
        // From the second frame she can be hit again, with a modest opening of 45. Variant 3
        // raises it to 90, rewarding the dodge of that punch.
        if (u >= 2) {
            makedizzy = 45;
            invincible_l = invincible_r = 0;
        }
        if (v == 3) makedizzy = 90;
        // For variants 1 and 2 a hit is forgotten, so they keep their full recovery. For the
        // others a successful punch ends 10 frames sooner, for example at 10 instead of 20.
        if (v == 1 || v == 2) attack_succeeded = 0;
        if (u >= d / 2 - (attack_succeeded == 1 ? 10 : 0)) {
            set_vspeed(vspeed() - 12);
            if (y <= basey + 20) end_attack();
        }
    }
}

// Stage 1 winds up, 2 kicks, 4 recovers, 5 prepares a further kick and 6 is the stumble after a
// series that missed. The amount a is the number of kicks, with 0 counting as one.
void o_boxingqueen::kick_attack() {
    const bool st = story();
    const double a = kick_amount, v = punch_type;
    double A = 5, B = 12.5;
    if (!st) A = 18, B = 29;
    else if (v == 2) A = 15, B = 21;
    // The wind-up grows by 7 frames per kick, but B sets a lower limit. A story kick with a = 0
    // starts at frame 13, or at 22 as variant 2, an arcade kick at 30, and a = 3 at 34.
    const double K = 12.5 + 7 * a;
    auto flip = [this] { drawflip = drawflip == 0 ? 1 : 0; };
    if (attackcon == 0) {
        x = basex;
        y = basey;
        sprite_index = spr(st ? "spr_bqueen_kick" : "spr_bqueen_kick_wireframe");
        image_speed = 0;
        friction = gravity = 0;
        if (!st) {
            dodgehintcount += 1;
            boxing::arcade_kick_hint(*this);
            const double dir = boxing::robot() ? boxing::robot()->arcade_mode_last_punched_direction : 0;
            drawflip = force_drawflip = dir == 0 ? 1 : 0;
        }
        boxing::play(Sfx::swing, arcade == 1, st ? 1 : 0.9);
        if (st) {
            image_index = 3;
            user_event(5);
        }
        image_index = 0;
        invincible_l = invincible_r = 1;
        playerhitbykick = ohpitch = attacktimer = kicks_done = 0;
        set_vspeed(st ? 6 : 2);
        set_hspeed(a <= 1 ? (st ? 2 : 4) * side() : 0);
        attackcon = 1;
    }
    if (attackcon == 1) {
        attacktimer += 1;
        const double t = attacktimer;
        if (!st && t == 10) user_event(5);
        if (t == 5) {
            set_speed(0);
            // The place from which each further kick of a series starts; stage 4 brings her back
            // to it.
            remx = x;
            remy = y;
            prekick_timer = 0;
        }
        // Announces the series: one swing at the start and one more for each extra kick, so a = 3
        // gives three swings. She turns each time, just as she will between the real kicks.
        if (st && ((t == 7 && a > 1) || (t == 14 && a > 2) || (t == 21 && a > 3))) {
            ohpitch += 1;
            boxing::play(Sfx::swing, arcade == 1, 1 + ohpitch / 10);
            flip();
            const double keep = image_index;
            // Pose 3 is set only for the after-image and then put back, so her own picture does
            // not change.
            image_index = 3;
            user_event(5);
            image_index = keep;
        }
        if ((st ? t >= K - 10 : t >= 9.5) && t > A) {
            prekick_timer += 1;
            const double top = st ? 3 : 4, rate = st ? 2 : 1.5;
            // A small lift just before the kick. In the story the speed goes -2, -4, -6 and then
            // back to 0, where std::min stops it from turning into a fall.
            if (prekick_timer <= top) set_vspeed(vspeed() - rate);
            else set_vspeed(std::min(vspeed() + rate, 0.0));
        }
        if (t >= K && t > B) {
            set_speed(0);
            kicks_done = 0;
            image_index = 1;
            attackcon = 2;
            attacktimer = 0;
        }
    }
    if (attackcon == 2) {
        attacktimer += 1;
        const double u = attacktimer;
        makedizzy = 50 + 10 * a;
        if (u == 1) {
            boxing::play(Sfx::kick, arcade == 1);
            boxing::play(Sfx::yell, arcade == 1, 1 + 0.08 * a - 0.08 * kicks_done);
            // Cleared at the start of each kick, so the early recovery in stage 4 depends on the
            // last kick of a series.
            attack_succeeded = 0;
            o_boxingcontroller* r = boxing::robot();
            auto* hb = make_hitbox(basex, basey - 50, 3, 10);
            // The base of 40 is scaled by the failed tutorial counter until the tutorial has been
            // passed. A series spreads it out: at base 40, each of two kicks does 24 and each of
            // three does 20.
            double dmg = 40 * (r ? r->failed_kick_tutorial_counter : 1);
            if (r && r->succeeded_kick_tutorial == 1) dmg = 40;
            if (a == 2) dmg = std::floor(dmg * 0.6);
            if (a == 3) dmg = std::floor(dmg * 0.5);
            hb->damage = dmg;
            hb->give_hurt = 17;
            hb->timer = 2;
            hb->kick = 1;
            hb->hit_direction = drawflip;
            set_hspeed(-3 * side());
            set_vspeed(-8);
        } else {
            set_vspeed(vspeed() + 1);
        }
        if (u == 2) {
            image_index = 2;
            invincible_l = invincible_r = 0;
        }
        if (u == 7) {
            kicks_done += 1;
            attackcon = 4;
            attacktimer = 0;
            // If a series of more than two kicks missed entirely, she overbalances and leaves a
            // long opening; in other cases she goes to the normal recovery.
            if (kicks_done == a && playerhitbykick == 0 && a > 2) {
                attackcon = 6;
                set_hspeed(-2 * side());
                set_vspeed(-3);
                gravity = 1.5;
                sprite_index = spr("spr_bqueen_kick_wiff");
            } else {
                set_speed(0);
            }
        }
    }
    if (attackcon == 4) {
        attacktimer += 1;
        const double w = attacktimer;
        image_index = 2;
        if (kicks_done < std::max(a, 1.0) && w >= 6) {
            x = remx;
            y = remy;
            flip();
            invincible_l = invincible_r = 1;
            image_index = 0;
            attackcon = 5;
            // Sends the series through stage 5, which waits 8 frames and returns to stage 2. The
            // max with 1 lets an amount of 0 finish after its one kick.
            attacktimer = 0;
        } else if (w >= 27.5 + 2.5 * a || (attack_succeeded == 1 && w >= 14.5)) {
            end_attack();
            return;
        }
    }
    if (attackcon == 5) {
        attacktimer += 1;
        if (attacktimer >= 8) {
            image_index = 1;
            attackcon = 2;
            attacktimer = 0;
        }
    }
    if (attackcon == 6) {
        attacktimer += 1;
        const double w = attacktimer;
        makedizzy = 80;
        invincible_l = invincible_r = 0;
        if (w == 7) {
            set_hspeed(-side());
            set_vspeed(-8);
            gravity = 1.5;
        }
        if (w == 16 || w == 29) {
            set_speed(0);
            gravity = 0;
        }
        if (w >= 40) {
            sprite_index = spr("spr_bqueen_idle");
            image_index = 0;
            // Slides home by at most 10 a frame over the last six frames, so that end_attack() has
            // little or no distance left to jump.
            x += std::clamp(basex - x, -10.0, 10.0);
        }
        if (w >= 45) end_attack();
    }
}

// Stages: hop aside, lunge, spray. An amount of 2 repeats the attack from the other side.
void o_boxingqueen::splash_attack() {
    const double s = side();
    if (attackcon == 0) {
        sprite_index = spr("spr_bqueen_splash");
        image_index = 0;
        image_speed = 0;
        boxing::play(Sfx::splash, arcade == 1);
        step_aside(8 * s);
    }
    if (attackcon == 1) {
        attacktimer += 1;
        const double t = attacktimer;
        if (t >= 5) set_speed(0);
        // delayattacktelegraph keeps the light to one per pass. It is cleared again in stage 2, so
        // the second half of a double splash gives its own warning.
        if (t == 15 && delayattacktelegraph == 0) {
            delayattacktelegraph = 1;
            boxing::play(Sfx::telegraph, arcade == 1);
            auto* g = eng::instance_create<obj_green_light>(x + (drawflip == 0 ? 6 : -6), y - 180);
            if (drawflip == 1) g->image_xscale = -g->image_xscale;
            g->depth = depth - 1;
        }
        if (t >= 23) attackcon = 2, attacktimer = 0;
    }
    if (attackcon == 2) {
        attacktimer += 1;
        const int u = std::clamp(eng::to_int(attacktimer), 1, 4);
        delayattacktelegraph = 0;
        attack_succeeded = 0;
        invincible_l = invincible_r = 1;
        image_index = 1;
        // Adds up to 32 down and 44 inwards over four frames.
        static const double down[4] = {15, 10, 5, 2}, in[4] = {20, 12, 8, 4};
        y += down[u - 1];
        x += -s * in[u - 1];
        if (u == 1) boxing::play(Sfx::lunge, arcade == 1);
        if (u == 4) attackcon = 3, attacktimer = 0;
    }
    if (attackcon == 3) {
        attacktimer += 1;
        const double u = attacktimer;
        image_index = 2;
        if (u == 1) {
            boxing::play(Sfx::laser, arcade == 1);
            auto* hb = make_hitbox(x - 40 * s, y - 40, 12, 5);
            hb->damage = 30;
            hb->give_hurt = 11;
            hb->hit_dodging = 1;
            hb->hit_direction = drawflip;
            make_hitbox(x - 30 * s, y - 40, 14, 5)->graze_only = 1;
        }
        if (u >= 1 && u <= 5) {
            // Five sprays, one a frame, each starting 20 further along and moving faster than the
            // one before. Negative friction makes them speed up in flight.
            auto* sp = eng::instance_create<o_boxing_splash>(x + s * (40 - 20 * u), y - 60);
            sp->set_hspeed((-2 - u) * s);
            sp->set_vspeed(2);
            sp->friction = -0.5;
        }
        if (u >= 2) {
            makedizzy = 70;
            invincible_l = invincible_r = 0;
        }
        // Starts the second half from where the first ended, without going through end_attack().
        // Setting the amount to 0 makes this the last repeat, since only 2 leads here.
        if (splash_amount == 2 && u >= 8) {
            drawflip = drawflip == 0 ? 1 : 0;
            splash_amount = 0;
            image_index = 0;
            attackcon = 0;
            return;
        }
        if (u >= (attack_succeeded == 1 ? 13 : 23)) end_attack();
    }
}

// A taunt during which she can be hit, with a large opening of 90. It ends by going straight to
// the next entry and does not use the wait stored with its own.
void o_boxingqueen::laugh_attack() {
    if (attackcon == 0) {
        makedizzy = 90;
        boxing::play(Sfx::laugh, arcade == 1);
        sprite_index = spr(arcade == 1 ? "spr_bqueen_laugh_wireframe" : "spr_bqueen_laugh");
        image_index = 0;
        image_speed = 0;
        invincible_l = invincible_r = 0;
        laughtimer = 0;
        attackcon = 1;
        attacktimer = 0;
    }
    if (attackcon == 1) {
        laughtimer += 1;
        attacktimer += 1;
        o_boxingcontroller* r = boxing::robot();
        // Against an unhit robot in the last round the timer moves by 4 a frame, so the laugh
        // lasts 13 frames instead of 50.
        if (boxing::rounds_left() == 0 && story() && r && r->beat_phase2_no_damage_taken == 1) attacktimer += 3;
        if (laughtimer >= 5) {
            laughtimer = 0;
            image_index = image_index == 0 ? 1 : 0;
        }
        if (attacktimer >= 50) attackcon = 2;
    }
    if (attackcon == 2) {
        attackcon = 0;
        // The type has to be cleared before event 2. If the list is spent take_entry() leaves
        // attacktype alone, and a leftover 3 would put the laughing picture on an idle queen
        // below.
        attacktype = 0;
        state = 0;
        user_event(1);
        user_event(2);
        if (attacktype == 3) sprite_index = spr(arcade == 1 ? "spr_bqueen_laugh_wireframe" : "spr_bqueen_laugh");
    }
}

// She leaps, dives off the bottom, lets copies fall in her place and runs back in from the left.
// The stages go 0, 0.5 for the amount 7 only, then 1 to 5. The amount is the number of pairs that
// fall; 0 means just the dive.
void o_boxingqueen::pirouette_attack() {
    const double a = pirouette_amount;
    o_boxingcontroller* r = boxing::robot();
    if (attackcon == 0 && a != 7) {
        sprite_index = spr("spr_bqueen_pirouette");
        image_index = 0;
        friction = gravity = 0;
        invincible_l = invincible_r = 1;
        set_vspeed(-16);
        attackcon = 1;
        attacktimer = 0;
    } else if (attackcon == 0) {
        boxing::play(Sfx::power_up, arcade == 1, 1.2);
        specialcon = 1;
        drawflip = 1;
        sprite_index = spr("spr_bqueen_ducking");
        image_index = 0;
        invincible_l = invincible_r = 1;
        attackcon = 0.5;
        attacktimer = 0;
    }
    if (attackcon == 0.5) {
        attacktimer += 1;
        const double t = attacktimer;
        if (t <= 15) {
            // The trembling fades from about 9.3 at t = 1 to 0 at t = 15; she then stays still
            // until 30.
            const double k = 10 - t / 1.5;
            x = basex - eng::random(k) + eng::random(2 * k);
            y = basey - eng::random(k) + eng::random(2 * k);
        }
        if (t >= 30) {
            x = basex;
            y = basey;
            sprite_index = spr("spr_bqueen_pirouette");
            image_index = 0;
            set_vspeed(-16);
            attackcon = 1;
            attacktimer = 0;
        }
    }
    if (attackcon == 1) {
        pirouette_count = 0;
        if (vspeed() < 0) {
            set_vspeed(vspeed() + 1);
        } else {
            attacktimer += 1;
            const double t = attacktimer;
            if (t == 1) {
                const int keep = sprite_index;
                sprite_index = spr("spr_bqueen_pirouette_flash");
                user_event(5);
                sprite_index = keep;
                boxing::play(Sfx::swing, arcade == 1);
            }
            if (t <= 7) {
                eng::Instance* im = boxing::copy_of(*this, 0.1, 0, 2);
                im->image_yscale = 2;
                im->gravity = 2;
                im->gravity_direction = 90;
                im->set_hspeed((eng::random(4) - 2) * 2);
            }
            if (t >= 10) attackcon = 2, attacktimer = 0;
        }
    }
    if (attackcon == 2) {
        attack_succeeded = 0;
        set_vspeed(a == 7 ? 24 : 32);
        // One less than the robot's depth, so she dives in front of it. Stage 3 restores
        // original_depth once she is out of sight.
        depth = (r ? r->depth : 7) - 1;
        image_speed = 0.5;
        const double snd = boxing::play(Sfx::dive, arcade == 1, 1.7);
        if (snd >= 0) snd_volume(snd, 0.5, 0);
        auto* hb = make_hitbox(x, y - 20, 2.8, 4);
        hb->damage = 25;
        hb->give_hurt = 15;
        hb->timer = 400;
        hb->hit_ducking = 1;
        hb->give_invincibility = 20;
        hb->hit_direction = drawflip;
        // Keeps the id and not the pointer, because the hitbox can expire by itself; each later
        // use looks it up and tests for null.
        divehitbox = hb->id;
        attackcon = 3;
        attacktimer = 0;
    }
    if (attackcon == 3) {
        if (eng::Instance* hb = inst(divehitbox)) hb->x = x, hb->y = y - 20;
        if (y >= 780) {
            attacktimer -= 1;
            if (attacktimer < 0 && pirouette_count < a) {
                boxing::play(Sfx::dive, arcade == 1, 1.7);
                pirouette_count += 1;
                attacktimer = a == 7 ? 23 : 18;
                const int p = eng::irandom(2) - 1;
                // Two different lanes out of three, at basex - 90, basex and basex + 90, so one
                // lane stays free for the robot in each pair.
                int q = p;
                while (q == p) q = eng::irandom(2) - 1;
                eng::instance_create<o_fallingqueen>(basex + 90 * p, -20);
                eng::instance_create<o_fallingqueen>(basex + 90 * q, -20);
            }
            // After the last pair the timer has to fall from 18, or 23, to below -10, which delays
            // her return by about 30 frames while the copies finish falling.
            if (attacktimer < -10 && pirouette_count >= a) {
                if (eng::Instance* hb = inst(divehitbox)) hb->instance_destroy();
                divehitbox = eng::noone;
                x = -20;
                y = basey;
                set_vspeed(0);
                set_hspeed(48);
                depth = original_depth;
                attackcon = 4;
                attacktimer = 0;
            }
        }
    }
    if (attackcon == 4) {
        // She can be hit slightly before she stops. From -20 at 48 a frame she passes 268, which
        // is past basex - 60, and at 316 she has reached the landing zone.
        if (x >= basex - 60) {
            makedizzy = 100;
            invincible_l = invincible_r = 0;
            if (r && r->phase3_hit_check == 1) {
                r->phase3_damage_multiplier += 0.2;
                r->phase3_hit_check = 0;
            }
        }
        if (x >= basex - 10) {
            x = basex;
            set_speed(0);
            image_speed = 0;
            sprite_index = spr("spr_bqueen_leggy");
            image_index = 0;
            boxing::play(Sfx::landing, arcade == 1);
            invincible_l = invincible_r = 0;
            attackcon = 5;
            attacktimer = 0;
            return;
        }
    }
    if (attackcon == 5) {
        attacktimer += 1;
        if (attacktimer >= 22.5 || attack_succeeded == 1) {
            set_speed(0);
            image_index = 0;
            image_speed = 0;
            end_attack();
        }
    }
}

// Draws her according to her pose, with coloured tints laid over the body, and applies pending
// facing changes. It also moves specialcontimer, white_flash and fsiner, so those run per drawing
// and not per step.
void o_boxingqueen::draw() {
    if (eng::exists<obj_thrash_intro>() || eng::exists<obj_thrash_transformation_transition>()) return;
    // A bullet turn's launcher stands in for her above the box.
    if (eng::exists<obj_bqueen_missle_controller>() || eng::exists<obj_bqueen_breath_controller>()) return;
    if (nextdrawflip >= 0) drawflip = nextdrawflip, nextdrawflip = -1;
    if (boxing::arcade_room() && health_count < health_count_max) drawflip = force_drawflip;
    const double flip = drawflip == 1 ? -1 : 1;
    if (specialcon == 1 || specialcon == 2) {
        specialcontimer += 1;
        const double t = specialcontimer, m = std::fmod(t / 4, 2);
        // The red figure fades in to 0.5, holds, and from t = 15 fades out as 1 - t / 30. Both
        // formulas give 0.5 at t = 15, so there is no jump.
        const double a = t < 15 ? std::min(t / 15, 0.5) : 1 - t / 30;
        const double off = drawflip == 1 ? -5 : 5, fx = x + (specialcon - 1) * 10 + off;
        const int hero = spr("spr_bhero");
        eng::set_fog(true, eng::c_red);
        eng::draw_sprite_ext(hero, std::floor(10 + m), fx, y, -2 * specialcon,
                             2 * specialcon + 0.8 + std::abs(std::sin(t / 4)) / 2, 0, eng::c_white, a);
        eng::set_fog(true, eng::make_color_rgb(255, 160, 64));
        eng::draw_sprite_ext(hero, std::floor(11 - m), fx, y, -2 * specialcon, 2 * specialcon + 0.8, 0, eng::c_white,
                             a / 2);
        eng::set_fog(false);
        if (t >= 30) specialcontimer = specialcon = image_index = 0;
    }
    const double fr = image_index;
    const int f0 = int(std::floor(fr));
    auto body = [&](int s, double frame, double xs) {
        eng::draw_sprite_ext(s, frame, x, y, xs, image_yscale, 0, eng::c_white, image_alpha);
    };
    // Fog turns the picture into a flat colour, so the second drawing at partial alpha tints her
    // while keeping her outline. The fog must be switched off again or it would colour whatever is
    // drawn next.
    auto tint = [&](int s, double frame, double xs, eng::Color c, double a) {
        eng::set_fog(true, c);
        eng::draw_sprite_ext(s, frame, x, y, xs, image_yscale, 0, eng::c_white, a);
        eng::set_fog(false);
    };
    const double xs = image_xscale * flip;
    if (sprite_index == spr("spr_bqueen_punch") && f0 == 5) {
        body(sprite_index, 0, xs);
        // The flash picture lies over pose 0 and fades with white_flash, which goes 120, 100, 80
        // and so on.
        eng::draw_sprite_ext(sprite_index, 5, x, y, xs, image_yscale, 0, eng::c_white, white_flash / 100);
        white_flash -= 20;
    } else if (sprite_index == spr("spr_bqueen_stomp")) {
        // The stomp, the final poses and the rocket pose use image_xscale without the flip, so
        // they face the same way whatever drawflip says.
        body(sprite_index, fr, image_xscale);
        tint(sprite_index, fr, image_xscale, eng::c_red, 0.75 * stomp_speed);
    } else if ((sprite_index == spr("spr_bqueen") && f0 == 26 && final_sequence_red_state != 0) ||
               sprite_index == spr("spr_queen_rocket_punch_pose")) {
        body(sprite_index, fr, image_xscale);
        tint(sprite_index, fr, image_xscale, eng::c_red, final_sequence_red_alpha);
    } else {
        body(sprite_index, fr, xs);
        // Her wind-up poses darken.
        if (f0 == 0 && sprite_index == spr("spr_bqueen_kick")) tint(sprite_index, fr, xs, eng::c_black, 0.3);
        if (f0 == 0 && sprite_index == spr("spr_bqueen_splash")) tint(sprite_index, fr, xs, eng::c_black, 0.15);
        // Her last moments glow red.
        if (final_sequence_red_alpha > 0) tint(sprite_index, fr, xs, eng::c_red, final_sequence_red_alpha);
    }
    // Picked as SPARE's target: she glows white.
    if (global.bmenuno == 12 && global.bmenucoord[0][size_t(global.charturn)] == 3) {
        fsiner += 1;
        // The glow swings between 0.2 and 1, and one full swing takes about 31 drawings.
        tint(sprite_index, fr, xs, eng::c_white, 0.6 - 0.4 * std::cos(fsiner / 5));
    }
    eng::draw_set_alpha(1);
}

// ---- her aura ----

void obj_boxingqueen_aura::step() {
    o_boxingqueen* q = boxing::queen();
    // A hidden queen leaves no new images, so the aura dies out when the finale makes her
    // invisible.
    if (!q || !q->visible) return;
    // One reference captured, so the set-up fits inside the call's own storage: a copy a frame
    // asks the heap for nothing.
    const struct {
        int s;
        double fr, xs, d;
    } her{q->sprite_index, q->image_index, q->drawflip == 1 ? -2.0 : 2.0, q->depth + 1};
    eng::world().create<o_boxingqueen_aura_image>(q->x, q->y, [&her](o_boxingqueen_aura_image& a) {
        a.sprite_index = her.s;
        a.image_index = her.fr;
        a.image_speed = 0;
        a.image_xscale = her.xs;
        a.image_yscale = 2;
        a.image_alpha = 0.4 + boxing::fx_random(0.25);
        a.image_blend = eng::make_color_rgb(0, 128, 128);
        a.depth = her.d;
        a.set_vspeed(-0.5);
    });
}

void obj_boxingqueen_aura::end_step() {
    // Follows her in end_step, after the step in which she may have moved.
    if (o_boxingqueen* q = boxing::queen()) x = q->x, y = q->y;
}

void o_boxingqueen_aura_image::end_step() {
    // Starting between 0.4 and 0.65, an image lasts roughly 16 to 26 frames, which bounds how many
    // exist at once.
    image_alpha -= 0.025;
    if (image_alpha < 0) instance_destroy();
}

void o_boxingqueen_aura_image::draw() {
    const bool filter = eng::get_texture_filter();
    eng::set_blend_mode(eng::bm_add);
    obj_boxingqueen_aura* glow = eng::find<obj_boxingqueen_aura>();
    // Tries the aura's stored pictures first and falls back to drawing the sprite itself with
    // filtering on. The null test must come first, since the last condition uses glow.
    if (!glow || sprite_index < 0 || image_angle != 0 ||
        !glow->pictures.draw(sprite_index, image_index, x, y, image_xscale, image_yscale, image_blend, image_alpha,
                             true)) {
        eng::set_texture_filter(true);
        draw_self();
    }
    eng::set_texture_filter(filter);
    eng::set_blend_mode(eng::bm_normal);
}

// ---- what her attacks leave behind ----

void o_fallingqueen::create() {
    sprite_index = spr("spr_bqueen_pirouette");
    image_xscale = image_yscale = 2;
    image_speed = 0.2;
    image_alpha = 1;
    o_boxingqueen* q = boxing::queen();
    // The longer series of 5 falls at 21, other amounts at 24, so its copies are in view slightly
    // longer.
    set_vspeed(q && q->pirouette_amount == 5 ? 21 : 24);
    auto* hb = make_hitbox(x, y - 20, 2.8, 4);
    hb->damage = 20;
    hb->give_hurt = 15;
    hb->timer = 300;
    hb->hit_ducking = 1;
    hb->give_invincibility = 20;
    hb->hit_direction = q ? q->drawflip : 0;
    myhitbox = hb->id;
}

void o_fallingqueen::step() {
    // The hitbox has its own timer and may already be gone, so it is looked up each frame. If it
    // is still there it is removed together with the copy, as nothing else would move it any more.
    eng::Instance* hb = inst(myhitbox);
    if (hb) hb->x = x, hb->y = y - 20;
    if (y >= 780) {
        if (hb) hb->instance_destroy();
        instance_destroy();
    }
}

void obj_green_light::create() {
    sprite_index = spr("spr_bqueen_green_light");
    image_alpha = 0.5;
    image_xscale = image_yscale = 2;
    image_speed = 0;
}

void obj_green_light::step() {
    timer += 1;
    // Alpha rises from 0.5 to 0.7 in two frames, then falls to 0.2 by the seventh, when the light
    // is removed.
    image_alpha += timer < 3 ? 0.1 : -0.1;
    if (timer >= 7) instance_destroy();
}

void o_boxing_splash::create() {
    sprite_index = spr("spr_bqueen_splash_spray");
    image_xscale = image_yscale = 2;
    image_speed = 0.25;
}

void o_boxing_splash::step() {
    if (image_index >= 4) instance_destroy();
}

// Pays the damage bonus armed by advance_pattern() when she lands. Clearing the flag keeps it to
// one payment, although wheel_attack() calls this on each frame she stands on the ground.
void o_boxingqueen::landed_bonus() {
    o_boxingcontroller* r = boxing::robot();
    if (r && r->phase3_hit_check == 1) {
        r->phase3_damage_multiplier += 0.2;
        r->phase3_hit_check = 0;
    }
}

// ---- the wheels ----

void o_boxingqueen::wheel_attack() {
    const bool st = story();
    if (attackcon == 0) {
        attack_succeeded = 0;
        invincible_l = invincible_r = 1;
        sprite_index = spr(st ? "spr_bqueen_leggy" : "spr_bqueen_laugh_wireframe");
        image_index = 0;
        if (!st) {
            duckhintcount += 1;
            if (duckhintcount >= 4) duckhintcount = 0;
            boxing::arcade_wheel_hint(*this);
        }
        set_vspeed(-1);
        // Negative friction speeds up her rise until it is reset at frame 10.
        friction = -0.8;
        wheeltimer = 10;
        wheel_count = minitimer = attacktimer = 0;
        firstwheelattackdelay = 10;
        if (st) {
            eng::instance_create<obj_wheel_tutorial_arrow>(x - 132, y);
            eng::instance_create<obj_wheel_tutorial_arrow>(x + 84, y);
        }
        attackcon = 1;
    }
    if (attackcon == 1) {
        wheel_done = 0;
        wheeltimer += 1;
        const double a = st ? (wheel_count == 0 ? 0 : 30) : (wheel_count == 0 ? 10 : 20);
        // Frames between waves. For type 0 in the story the first comes at 25, and the timer
        // starts at 10, so it takes 15 frames; later ones need 40. Each step of wheel_type takes
        // off 4.5, giving 31 for type 2.
        if (wheeltimer >= (50 + a) / 2 - 4.5 * wheel_type) {
            wheeltimer = 0;
            auto* left = eng::instance_create<o_boxing_wheel>(-215, 255);
            auto* right = eng::instance_create<o_boxing_wheel>(825, 255);
            right->from_right();
            if (st) left->slow_start(), right->slow_start();
            wheel_count += 1;
            const double last = punch_type == 2 ? wheel_amount + 2 : wheel_amount;
            if (wheel_count >= last || (!st && first_octagon_attack == 0)) wheel_done = 1;
        }
        minitimer += 1;
        attacktimer += 1;
        if (attacktimer == 1) snd_play_pitch(snd_find("snd_boxing_wheel_launch"), boxing::fx_random_range(0.75, 1.25));
        // Throws small wheels at frames 2, 4, 6 and 8, four pairs in all.
        if (attacktimer < 10 && minitimer >= 2) {
            minitimer = 0;
            eng::instance_create<o_miniwheel>(x - 74, y - 122)->set_hspeed(-(10 + boxing::fx_random(2)));
            eng::instance_create<o_miniwheel>(x + 66, y - 122)->set_hspeed(10 + boxing::fx_random(2));
        }
        if (attacktimer == 10) {
            set_vspeed(0);
            friction = 0;
            sprite_index = spr(st ? "spr_bqueen_laugh" : "spr_bqueen_laugh_wireframe");
            const double snd = boxing::play(Sfx::laugh, arcade == 1);
            if (snd >= 0) snd_volume(snd, 0.5, 0);
            if (st) image_speed = 0.1;
        }
        if (wheel_done == 1) attackcon = 2, attacktimer = 0;
    }
    if (attackcon == 2) {
        const double d = firstwheelattackdelay;
        attacktimer += 1;
        // With d = 10 she drops from frame 27 and opens up at 29. The attack ends at 60, or at 48
        // if attack_succeeded is 1.
        if (attacktimer == 19 + d) {
            invincible_l = invincible_r = 0;
            makedizzy = 90;
        }
        if (attacktimer >= 17 + d) {
            if (y < basey) {
                set_vspeed(vspeed() + 2);
            } else {
                x = basex;
                y = basey;
                set_speed(0);
                landed_bonus();
            }
        }
        if (attacktimer >= 50 - 12.5 * attack_succeeded + d) {
            if (!st) {
                first_octagon_attack = 1;
                boxing::arcade_duck_hint_done();
            }
            friction = 0;
            image_speed = 0;
            end_attack();
        }
    }
}

// ---- the baseballs ----

void o_boxingqueen::baseball_attack() {
    o_boxingcontroller* r = boxing::robot();
    o_boxinghud* h = boxing::hud();
    const bool st = story();
    const bool fast = first_normal_baseball_throw == 1 || !st;
    const bool down = r && r->dead == 1;
    auto first_speed = [this] {
        if (punch_type == 1) return 9.0;
        if (punch_type == 4) return eng::irandom(10) < 5 ? 9.0 : 6.0;
        return 6.0;
    };
    auto later_speed = [this, fast] {
        if (fast) return 17.0;
        if (punch_type == 4) return eng::irandom(10) < 5 ? 10.0 : 6.0;
        return 6.0;
    };
    auto ball_at = [](double bx, double by, double speed) {
        eng::instance_create<obj_bq_baseball>(bx, by)->set_vspeed(speed);
    };
    if (attackcon == 0) {
        static const double amounts[] = {-1, 1, 2, 3, 3};
        const int v = std::clamp(eng::to_int(punch_type), 0, 4);
        if (v != 0) baseball_amount = amounts[v];
        blocking = -1;
        invincible_l = invincible_r = 1;
        arcadebaseballused += 1;
        attacktimer = 0;
        // The batted count and her own strike count are reset together; hurt() compares them later
        // to tell whether the returned ball is still due.
        if (r) r->hit_baseball = 0;
        baseball_hit_boss_number = 0;
        sprite_index = spr(st ? "spr_bqueen_laser_side" : "spr_bqueen_laser_side_wireframe");
        image_index = 0;
        y = basey;
        set_vspeed(fast ? -48.338 : -32);
        friction = fast ? 2.5 : 1.655;
        if (st) cameray_set(cameray() + vspeed() + 3);
        drawflip = 0;
        if (h) h->hide_ui = 1;
        attackcon = 1;
    }
    if (attackcon == 1) {
        attacktimer += 1;
        const double rise = fast ? 15 : 20;
        if (attacktimer < rise && st && vspeed() + 3 < 0) cameray_set(cameray() + vspeed() + 3);
        // The arcade throws its one ball straight from the top during the rise, every time: its
        // list never sets a count, so the count is not asked.
        if (!st && attacktimer == 10) {
            baseball_amount -= 1;
            ball_at(x, -20, 6);
        }
        if (attacktimer > rise) attackcon = 3, attacktimer = 0;
    }
    if (attackcon == 3) {
        attacktimer += 1;
        // A reference, so assigning t moves the script itself.
        double& t = attacktimer;
        // If the robot goes down during the throws, the balls are moved out of the way and the
        // story jumps to her return.
        if (down) {
            eng::with<obj_bq_baseball>([](obj_bq_baseball& b) { b.x = -9999; });
            if (st && t < 97) t = 97;
        }
        if (t == 1) {
            if (st) snd_play(snd_find("snd_boxing_windup"));
            specialcon = 1;
            t = 27;
        }
        if (t == 28) {
            const int keep = sprite_index;
            sprite_index = spr(st ? "spr_bqueen_laser_side_flash" : "spr_bqueen_laser_side_flash_wireframe");
            boxing::copy_of(*this, fast ? 0.4 : 0.2, -1, image_xscale * (drawflip == 1 ? -1 : 1));
            sprite_index = keep;
            if (fast) t = 40;
        }
        if (t == 41 || t == 42) sprite_index = spr(st ? "spr_bqueen_punch" : "spr_bqueen_punch_wireframe"), image_index = 1;
        if (t == 43) image_index = 2;
        if (t == 45 && st) {
            baseball_amount -= 1;
            ball_at(x + 5, y - 40, first_speed());
        }
        // Read after the throw at 45, so that the new ball counts and the check below does not add
        // a second one in the same frame.
        const bool in_play = eng::exists<obj_bq_baseball>();
        if (t >= 46 && t <= 96 && st && cameray() < 0) {
            double fastest = 0;
            eng::with<obj_bq_baseball>([&fastest](obj_bq_baseball& b) { fastest = std::max(fastest, b.vspeed()); });
            cameray_set(std::min(0.0, cameray() + (fastest > 6 ? 22 : 10)));
        }
        if (t >= 45 && t <= 96 && !in_play && baseball_amount > 0 && !down) {
            baseball_amount -= 1;
            ball_at(x + 5, y - 40, later_speed());
        }
        // Holds the script between 94 and 98 until the last ball is gone. The next test does the
        // opposite: with nothing left to throw it jumps to 97.
        if (t > 97 && (eng::exists<obj_bq_baseball>() || baseball_amount > 0) && !down) t = 94;
        if (t >= 46 && t <= 96 && !eng::exists<obj_bq_baseball>() && baseball_amount < 1) t = 97;
        if (t >= 98) {
            const bool batted = r && r->hit_baseball > 0 && st;
            if (t == 98) {
                if (!down) boxing::play(Sfx::laugh, arcade == 1);
                sprite_index = spr(st ? "spr_bqueen_laugh" : "spr_bqueen_laugh_wireframe");
                image_index = 0;
                friction = 0;
                set_speed(0);
                if (st) x = 200;
                y = -2;
                gravity = 5;
                gravity_direction = 270;
                if (batted && h) h->hide_ui = 2;
            }
            const double land = batted ? 23 : 39;
            if (gravity > 0 && vspeed() > 0 && y > basey - land) {
                y = basey;
                set_speed(0);
                gravity = 0;
                if (h) h->hide_ui = 2;
                if (!st) invincible_l = invincible_r = 0;
            }
            if (!st && t >= 110) invincible_l = invincible_r = 0;
            // Without a batted ball she laughs, then slides home and ends the attack. With one,
            // the script waits for the returning ball to reach her, and baseball_strike() takes
            // over from there.
            if (!batted) {
                if (t >= 130) {
                    if (st) set_hspeed(32);
                    if (!st || x > basex - 31) {
                        x = basex;
                        end_attack();
                    }
                }
            } else {
                const bool still = gravity == 0 && speed() == 0;
                if (t >= 100 && still && baseball_hit_boss_number == 0 && !eng::exists<obj_bq_baseball_hits_boss>())
                    eng::instance_create<obj_bq_baseball_hits_boss>(x - 5, -40);
                bool struck = false;
                // The captured flag collects over all such balls; state 1 on one of them is
                // enough.
                eng::with<obj_bq_baseball_hits_boss>([&struck](obj_bq_baseball_hits_boss& b) { struck = struck || b.state == 1; });
                if (t >= 105 && struck && baseball_hit_boss_number == 0) baseball_strike();
            }
        }
    }
}

// The batted ball's own version of a landed punch. It takes 300 health in the first round and 80
// later, but leaves at least 1, so a ball alone cannot finish her. She goes to the hurt state with
// a fresh dizziness.
void o_boxingqueen::baseball_strike() {
    o_boxingcontroller* r = boxing::robot();
    o_boxinghud* h = boxing::hud();
    if (r && r->boxingtimer < 15) r->boxingtimer = 15;
    // The script tests this for 0 before calling, so one attack brings one strike.
    baseball_hit_boss_number += 1;
    gravity = 0;
    set_vspeed(0);
    // She was struck away from home, at x = 200; this speed carries her back and hurt() stops her
    // at basex.
    set_hspeed(32);
    health_count = std::max(1.0, health_count - (boxing::rounds_left() == 2 ? 300 : 80));
    invincible_l = invincible_r = 0;
    blocking = -1;
    first_normal_baseball_throw = 1;
    if (h) h->healthbar_flash = 100;
    health_count_prev_timer = health_count_prev_timer_set;
    const bool was_dizzy = dizzytimer > 0;
    boxing::play(Sfx::punch_hit, arcade == 1, was_dizzy ? 0.8 : 1);
    boxing::play(Sfx::hurt_hit, arcade == 1);
    if (was_dizzy) boxing::play(Sfx::dizzy_hit, arcade == 1);
    else noattack += 1;
    dizzytimer = r && r->flameactive == 1 ? 150 : 100;
    makedizzy = 0;
    sprite_index = spr("spr_bqueen_dizzy_hurt");
    image_index = 0;
    drawflip = 1;
    scr_move_precise(*this, 1, -2, 2);
    hurttimer = 0;
    state = 1;
    friction = 0;
    // The ball bounces off her and away to the left.
    eng::with<obj_bq_baseball_hits_boss>([](obj_bq_baseball_hits_boss& b) {
        if (b.state != 1) return;
        b.set_hspeed(-12);
        b.set_vspeed(-13);
        b.gravity = 1;
        b.gravity_direction = 270;
    });
}

// ---- the rows from the far end ----

void o_boxingqueen::background_attack() {
    if (attackcon == 0) {
        sprite_index = spr("spr_bqueen_kick");
        image_index = 0;
        set_vspeed(-48);
        invincible_l = invincible_r = 1;
        attacktimer = 0;
        for (const char* leap : {"snd_boxing_leap_a", "snd_boxing_leap_b", "snd_boxing_leap_c"})
            snd_play(snd_find(std::string(leap) + (arcade == 1 ? "_arcade" : "")));
        boxing::shake2();
        attackcon = 1;
    }
    if (attackcon == 1) {
        attacktimer += 1;
        eng::Instance* im = boxing::copy_of(*this, 0.2, 0, image_xscale * (drawflip == 1 ? -1 : 1));
        // Above 1, so an after-image stays solid at first while its alpha is being reduced.
        im->image_alpha = 1.5;
        if (vspeed() < 0) set_vspeed(vspeed() + 0.8);
        if (attacktimer > 5) attackcon = 2;
    }
    if (attackcon == 2) {
        attack_succeeded = 0;
        attacktimer = 0;
        auto* rows = eng::instance_create<obj_bg_attack>(0, 0);
        rows->variant = punch_type == 1 ? 1 : punch_type == 2 ? 2 : 0;
        attackcon = 3;
    }
    if (attackcon == 3) {
        if (eng::exists<obj_bg_attack>()) return;
        x = -20;
        y = basey;
        set_vspeed(0);
        set_hspeed(48);
        attack_succeeded = 1;
        attackcon = 4;
        landed_bonus();
    }
    if (attackcon == 4) {
        if (x >= basex - 60) {
            invincible_l = invincible_r = 0;
            makedizzy = 100;
        }
        if (x >= basex - 10) {
            set_speed(0);
            sprite_index = spr("spr_bqueen_leggy");
            image_index = 0;
            image_speed = 0;
            x = basex;
            attacktimer = 0;
            attackcon = 5;
        }
    }
    if (attackcon == 5) {
        set_speed(0);
        attackcon = 0;
        attack_succeeded = 0;
        user_event(1);
    }
}

// ---- the final ball ----

void o_boxingqueen::final_attack() {
    o_boxingcontroller* r = boxing::robot();
    o_boxinghud* h = boxing::hud();
    double& t = attacktimer;
    if (attackcon == 0) {
        t = 0;
        blocking = -1;
        invincible_l = invincible_r = 1;
        if (r) r->hit_baseball = 0;
        sprite_index = spr("spr_bqueen_final_charge");
        image_index = 0;
        y = basey;
        set_vspeed(-52);
        friction = 2.2;
        cameray_set(cameray() + vspeed() + 3);
        drawflip = 0;
        if (h) h->hide_ui = 1;
        attackcon = 1;
    }
    if (attackcon == 1) {
        t += 1;
        if (t < 23 && vspeed() - 1 < 0) cameray_set(cameray() + vspeed() - 1);
        if (t > 23) attackcon = 3, t = 0;
    }
    if (attackcon != 3) return;
    t += 1;
    auto* ball = eng::find<obj_bq_baseball_final>();
    if (t == 1) {
        snd_play(snd_find("snd_boxing_windup"));
        specialcon = 2;
        t = 25;
    }
    if (t == 26) {
        eng::instance_create<obj_bq_baseball_final>(x + 5, y - 320);
        eng::instance_create<o_charge_ring_controller>(x + 5, y - 320);
        ball = eng::find<obj_bq_baseball_final>();
    }
    if (t == 28) {
        // Steps back to 27 so that 28 comes round again until the ball has grown to a scale of 6.
        // If the ball is gone the script goes on.
        if (ball && ball->image_xscale < 6) {
            t -= 1;
        } else {
            const int keep = sprite_index;
            sprite_index = spr("spr_bqueen_final_charge_flash");
            user_event(5);
            sprite_index = keep;
        }
    }
    if (t == 41 || t == 42) sprite_index = spr("spr_bqueen_punch"), image_index = 1;
    if (t == 43) image_index = 2;
    if (t == 45 && ball) {
        ball->set_vspeed(4);
        ball->hit = 0;
        snd_play(snd_find("snd_boxing_final_launch"));
        ball->hum = snd_loop(snd_find("snd_boxing_final_hum"));
        snd_volume(ball->hum, 0.4, 120);
    }
    if (t >= 46 && (t <= 97 || (ball && ball->hit != 1)) && cameray() < 0)
        cameray_set(std::min(0.0, cameray() + 12));
    // Holds the script at 94 to 96 until the ball's hit value changes from 0.
    if (t > 95 && ball && ball->hit == 0) t = 94;
    const bool batted = r && r->hit_baseball > 0;
    if (batted) {
        // Written each frame, so neither the turn nor the robot's control can return while the
        // ending plays. batted includes the null test for r.
        global.turntimer = 100;
        r->boxingtimer = 10;
        r->cancontrol = 0;
        if (h) h->hide_ui_quick = 1;
    }
    if (t < 98) return;
    if (!batted) {
        sprite_index = spr("spr_bqueen_laugh");
        image_speed = 0.2;
        if (h) h->hide_ui = 2;
        if (t >= 145) {
            x = basex;
            image_speed = 0;
            end_attack();
        }
        return;
    }
    if (ball && ball->vspeed() < 0) {
        sprite_index = spr("spr_bqueen");
        image_index = 26;
        cameray_set(std::max(-750.0, cameray() - 24));
    }
    if (t >= 300) finale();
}

// Her ending, on the same timer as final_attack(): shaking and explosions from 301, six lines of
// speech, the leap at 415, the rocket punch line at 443 and the handover at 446.
void o_boxingqueen::finale() {
    double& t = attacktimer;
    if (t == 300) {
        // The struck ball first has to be cleared by the white flash.
        if (eng::exists<obj_bq_baseball_final_hits_boss>()) {
            t = 299;
            return;
        }
        x = basex;
        if (auto* b = eng::find<obj_battlecontroller>()) b->gigaqueencon = 6;
        sprite_index = spr("spr_bqueen");
        image_index = 26;
        final_sequence_red_state = 1;
    }
    if (t >= 301 && t <= 369) {
        x = basex + eng::irandom(6) - 3;
        y = basey + eng::irandom(6) - 3;
        // Adds 0.01 a frame from 301, so it reaches its limit of 0.5 at about 350, just before the
        // first line of speech.
        if (t <= 350 && final_sequence_red_state == 1) final_sequence_red_alpha = std::min(0.5, final_sequence_red_alpha + 0.01);
        crescent_explosion_timer += 1;
        if (crescent_explosion_timer == 3 || crescent_explosion_timer == 6) {
            for (int k = 0; k < 2; ++k) {
                eng::Instance* b = k == 0 ? static_cast<eng::Instance*>(eng::instance_create<obj_boxing_crescent>(0, 0))
                                          : eng::instance_create<obj_boxing_smoke>(0, 0);
                b->x = x - 50 + boxing::fx_random(100);
                b->y = y - 50 - boxing::fx_random(150);
                b->depth = depth - 1;
            }
            if (crescent_explosion_timer == 3) {
                snd_stop(snd_find("snd_explosion_firework"));
                snd_play_pitch(snd_find("snd_boxing_explosion"), boxing::fx_random_range(0.7, 1.3));
            }
            if (crescent_explosion_timer == 6) crescent_explosion_timer = 0;
        }
    }
    // Opens a line only when no writer is left. text_state 0 to 5 picks the line; the visit after
    // the sixth line opens none and raises it to 7, which ends the wait below.
    if (t == 351 && !eng::exists<obj_writer>()) {
        scr_speaker("queen");
        if (text_state <= 5) {
            struct Line {
                const char* text;
                const char* key;
            };
            static const Line lines[6] = {
                {"* My Power... It Is Dropping.../%", "o_boxingqueen_finale_0"},
                {"* Every Circuit Is Burning Hot.../%", "o_boxingqueen_finale_1"},
                {"* Listen To Me, Little Machine./%", "o_boxingqueen_finale_2"},
                {"* You Have Won This Fight. I Admit It./%", "o_boxingqueen_finale_3"},
                {"* But A Queen Never Leaves The Ring.../%", "o_boxingqueen_finale_4"},
                {"* Without One Last Blow!/%", "o_boxingqueen_finale_5"},
            };
            const Line& l = lines[size_t(text_state)];
            msgsetloc(0, l.text, l.key);
            auto* w = eng::instance_create<obj_writer>(camerax() + 58, cameray() + 376);
            w->shake = 1;
            w->rate = 2;
            w->writingy = w->y - 320;
        }
        text_state += 1;
    }
    // Pulls the timer back to 350 while a line is on screen, so the shaking and explosions go on
    // during the speech and 351 is reached again for the next line.
    if (t >= 350 && t <= 353 && text_state < 7 && (eng::exists<obj_writer>() || t == 353)) t = 350;
    if (t == 370) {
        snd_stop(snd_find("snd_boxing_explosion"));
        eng::with<obj_boxing_crescent>([](obj_boxing_crescent& c) { c.instance_destroy(); });
    }
    if (t == 415) {
        set_vspeed(-52);
        friction = 2.2;
        sprite_index = spr("spr_queen_rocket_punch_pose");
        image_index = 0;
        snd_play(snd_find("snd_boxing_rocket_pose"));
        eng::instance_create<obj_boxingqueen_rocket_punch_idle>(x - 8, y - 132);
    }
    if (t >= 416 && t <= 438 && vspeed() - 1 < 0) cameray_set(cameray() + vspeed() - 1);
    if (t == 443) {
        // The place in the air becomes her home, so a later return to basex and basey would leave
        // her here.
        basex = x;
        basey = y;
        image_index = 0;
        msgsetloc(0, "* Behold, My Rocket Punch!/%", "o_boxingqueen_finale_6");
        const double keep = camerax();
        // The camera is shifted by 130 just for the call that places the text, and is put back at
        // once, before the frame is drawn.
        camerax_set(keep + 130);
        scr_battletext_default(*this);
        camerax_set(keep);
        eng::with<obj_writer>([](obj_writer& w) { w.writingy = w.y - 320; });
    }
    // Waits between 444 and 445 until the writer is gone, then lets the script reach 446.
    if ((t == 444 || t == 445) && eng::exists<obj_writer>()) t = 444;
    if (t == 446) {
        scr_speaker("no_name");
        global.typer = 4;
        global.fc = 0;
        global.fe = 0;
        snd_stop(snd_find("snd_explosion_firework"));
        // She is hidden and not destroyed, because this instance still has to hold the turn while
        // obj_rocketpunch_queen carries on.
        visible = false;
        if (o_boxingcontroller* r = boxing::robot()) r->visible = false;
        eng::with<obj_3d_bg_effect>([](obj_3d_bg_effect& c) { c.visible = false; });
        eng::with<obj_bg_square>([](obj_bg_square& s) { s.visible = false; });
        eng::with<obj_boxingqueen_rocket_punch_idle>([](auto& i) { i.instance_destroy(); });
        eng::instance_create<obj_rocketpunch_queen>(x, y);
        set_speed(0);
        friction = 0;
        // Only the turn's hold goes on from here.
        t = 1e9;
    }
}
