/*
 * Runs the player's half of the boxing duel one frame at a time. Each step settles the turn phase
 * in global.boxingphase (0 waiting, 1 gliding in, 2 fighting, 3 closing), turns button presses
 * into short-lived buffers, lets those buffers start a move, then advances the punch, dodge, duck
 * and hurt state machines. Hits arrive separately through on_hitbox(), which cancels the current
 * move and starts the hurt machine. user_event(1) is the shared reset to idle that the machines
 * end on. wireframe_boxing picks between two rule sets, the arcade bout (1) and the story battle
 * (0), and nearly every method branches on it.
 */
#include "game/bosses/boxing/o_boxingcontroller.h"
#include "game/bosses/boxing/wireframe.h"

#include <algorithm>
#include <cmath>

#include "engine/base/random.h"
#include "engine/base/mathx.h"
#include "engine/core/world.h"
#include "game/battle/bullets/obj_dbulletcontroller.h"
#include "game/battle/heal.h"
#include "game/battle/obj_battlecontroller.h"
#include "game/battle/present/dmgwriter.h"
#include "game/battle/present/heart.h"
#include "game/battle/present/heroes.h"
#include "game/battle/hero_order.h"
#include "game/battle/spells.h"
#include "game/battle/turns.h"
#include "game/bosses/boxing/baseball.h"
#include "game/bosses/boxing/final.h"
#include "game/bosses/boxing/fx.h"
#include "game/bosses/boxing/intro.h"
#include "game/bosses/boxing/modes.h"
#include "game/bosses/boxing/move_precise.h"
#include "game/bosses/boxing/o_boxingqueen.h"
#include "game/bosses/boxing/obj_ridodazuz_enemy.h"
#include "game/core/caption.h"
#include "game/core/flags.h"
#include "game/core/input.h"
#include "game/core/find.h"
#include "game/core/sound.h"
#include "game/core/trophies.h"
#include "game/state/globals.h"
#include "game/text/msg.h"
#include "game/text/prompts.h"
#include "game/util/names.h"

VEL_REGISTER(o_boxingcontroller) { f.collision<o_boxing_hitbox>(&o_boxingcontroller::on_hitbox); }

using boxing::Sfx;

namespace {

obj_battlecontroller* controller() { return eng::find<obj_battlecontroller>(); }

// The punch buttons, swapped on the Switch.
bool left_punch_p() { return scr_is_switch_os() ? button2_p() : button1_p(); }
bool right_punch_p() { return scr_is_switch_os() ? button1_p() : button2_p(); }

}  // namespace

void o_boxingcontroller::create() {
    arcade = wireframe_boxing = boxing::arcade_room() ? 1 : 0;
    eng::world().set_game_speed(30);
    depth = 7;
    f = 2;
    c = 250;
    // Story health is a copy of global.hp[1], copied again by on_hitbox() after each hit, so the
    // global stays the real value. The arcade bout has no such backing and lives on its own 500
    // points.
    if (wireframe_boxing == 0) {
        health_count = global.hp[1];
        health_count_max = global.maxhp[1];
    } else {
        health_count = health_count_max = 500;
    }
    // Built once and kept, because dodge_machine() and duck_machine() pass these same strings to
    // arcade_hint_heeded() when the matching move begins in the arcade.
    dodge_string = stringsetsubloc("DODGE with ~1 or ~2!", scr_get_input_name(3), scr_get_input_name(1),
                                   "o_boxingcontroller_slash_Create_0_gml_1_0");
    duck_string = stringsetsubloc("Press ~1 to Duck!", scr_get_input_name(0), "o_boxingcontroller_slash_Create_0_gml_2_0");
    sprite_index = spr(wireframe_boxing == 1 ? "spr_bhero_wireframe" : "spr_bhero");
    if (wireframe_boxing == 1) eng::instance_create<o_boxing_wireframe>(0, 0);
    x = basex = 320;
    y = basey = 390;
    image_xscale = image_yscale = 2;
    image_speed = 0;
    image_index = 0;
    drawflip = 1;
    eng::instance_create<o_boxinggraze>(x, y);
    eng::instance_create<o_boxinghud>(0, 0);
    global.boxingphase = 0;
    cancontrol = 0;
    boxingtimer = 0;
    headsprite = boxing::head_sprite();
    headcolor = boxing::head_colour();
}

void o_boxingcontroller::user_event(int n) {
    if (n == 0) {
        // This steps the phase rather than setting it, so the result depends on the phase at the
        // time of the call: from 0 it opens a turn, from 2 it would close one. special_punch_turns
        // drops here on entering phase 1 and again when the clock ends phase 2, so a full story
        // turn costs two.
        global.boxingphase += 1;
        if (global.boxingphase == 1) special_punch_turns -= 1;
    } else if (n == 1) {
        // Speed, friction, the input buffers and invincibility are left alone here. Callers that
        // interrupt a moving robot must stop it themselves, as begin() in start_actions() does.
        x = basex;
        y = basey;
        drawflip = 1;
        image_index = 0;
        punchcon = punchtimer = hitattempt = missnoise = miss_timer = 0;
        dodgecon = dodgetimer = dodging = long_dodge = 0;
        duckcon = ducktimer = ducking = long_duck = 0;
        hurtcon = hurttimer = 0;
    } else if (n == 2) {
        // An invincible robot ignores the event entirely. Otherwise the reset comes first, so a
        // hit cancels whatever punch, dodge or duck was under way; hurtcon must be set after it,
        // since the reset clears hurtcon.
        if (invincible != 0) return;
        user_event(1);
        hurtcon = 1;
        hurttimer = 0;
        image_index = 7;
    } else if (n == 3) {
        if (obj_ridodazuz_enemy* e = boxing::giant_queen()) {
            e->healcount = 0;
            global.actcost[e->slot()][2] = 50;  // SELF-FIX is cheap again
            scr_spellmenu_setup();
        }
        // The global HP is put back to 1 while health_count goes to 0, and it is health_count
        // together with dead at 0.5 that makes defeat_step() begin the fall. The loss counter
        // stops at 10; story_damage() reads it to soften later attempts.
        global.hp[1] = 1;
        dead = 0.5;
        if (flag(velflags::boxinglosses) < 10) set_flag(velflags::boxinglosses, flag(velflags::boxinglosses) + 1);
        snd_free(global.batmusic[0]);
        health_count = 0;
        dead_timer = 0;
        global.turntimer = 0;
        if (eng::exists<obj_heart>() || eng::exists<obj_returnheart>()) {
            user_event(0);
            if (obj_battlecontroller* b = controller()) b->gigaqueencon = 5, b->gigaqueentimer = 0;
        }
        if (obj_ridodazuz_enemy* e = boxing::giant_queen()) e->missleattack = e->breathattack = 0;
        if (o_boxingqueen* q = boxing::queen()) q->finalbaseballused = 0;
    }
}

bool o_boxingcontroller::frozen() {
    o_boxingqueen* q = boxing::queen();
    if (q && q->phase_transition > 0 && q->phase_transition_timer < 55) {
        set_vspeed(0);
        return true;
    }
    // Besides answering, this counts the pause down, so it must run once per frame. land_punch()
    // sets 15 after an override punch, which skips the next 15 steps: no input is read and no
    // timer below the call moves.
    if (actpunchtimer > 0) {
        actpunchtimer -= 1;
        return true;
    }
    return false;
}

void o_boxingcontroller::step() {
    // Done before the early returns below, so the heroes are kept off to the left even while the
    // robot is frozen.
    eng::with<obj_heroparent>([](obj_heroparent& h) {
        h.x = -1000;
        h.visible = true;
    });
    if (frozen()) return;
    o_boxingqueen* q = boxing::queen();
    // The ball it just batted holds it at the bat line for a moment.
    bool batting = false;
    eng::with<obj_bq_baseball>([&batting](obj_bq_baseball& b) { batting = batting || (b.hit == 1 && b.hit_timer < 20); });
    eng::with<obj_bq_baseball_final>([&batting](obj_bq_baseball_final& b) { batting = batting || b.hit == 1; });
    if (batting) {
        set_vspeed(0);
        return;
    }
    // The arcade opens its own turn as soon as the phase is 0; the story waits for something else
    // to raise event 0.
    if (wireframe_boxing == 1 && global.boxingphase == 0) user_event(0);
    if (attackintrocon == 2 && ++attackintrotimer >= 17) attackintrocon = attackintrotimer = 0;
    // Losing health moves the arcade Queen through her patterns at 75, 50 and 25 percent. With a
    // maximum of 400, dropping from 310 to 290 passes the 300 mark and takes pattern_phase from 0
    // to 1. The pattern_phase == p test makes each limit fire once per phase, and boxingtimer > 9
    // holds it back until the turn has started and set the timer.
    if (wireframe_boxing == 1 && q) {
        const double h = q->health_count, m = q->health_count_max;
        const double limits[3] = {0.75, 0.5, 0.25};
        for (int p = 0; p < 3; ++p)
            if (h < limits[p] * m && q->pattern_phase == p && boxingtimer > 9) {
                q->pattern_phase = p + 1;
                boxingtimer = 10;
                scr_qb_reset(*q);
            }
    }
    // The order matters from here on. The phase is settled before input is read, because
    // read_input() depends on cancontrol and boxingtimer, and input is read before start_actions()
    // so that a press can act in the same frame. The machines follow, so a move begun this frame
    // also takes its first tick this frame.
    defeat_step();
    glide();
    boxing_turn();
    if (health_count < 1 && !exists_named("obj_boxing_loss_controller")) cancontrol = 0;
    // Time up in the arcade: nobody fights on until the bout is started again.
    if (const auto* w = eng::find<o_boxing_wireframe>();
        w && w->pacifist_timer >= 2970 && !in_room("room_dw_mansion_top"))
        cancontrol = 0;
    if (arcaderesettimer > 0) arcaderesettimer -= 1;
    // No input while she leaps up to charge the final ball.
    if (!(q && q->state == 3 && q->attacktype == 9 && q->attackcon <= 1)) read_input();
    start_actions();
    // In the arcade a punch that has not left its first state waits out the Queen's phase change,
    // and the punch buffers are emptied so that no second one is queued behind it.
    const bool hold_punch = wireframe_boxing == 1 && q && q->phase_transition > 0 && punchcon == 1;
    if (hold_punch) buffer_z = buffer_x = 0;
    else punch_machine();
    dodge_machine();
    duck_machine();
    hurt_machine();
    boxing::mode_expiry(*this);
    if (specialcon >= 1) image_index = 1;
    // The timer is set to minus the length and counts up: a grant of 30 starts at -30 and ends 30
    // steps later at exactly 0. It runs on past 0 without harm, but a fractional length would miss
    // the equality and leave invincible set.
    invincibility_timer += 1;
    if (invincibility_timer == 0 && invincible == 1) invincible = 0;
    // Buffers run down after the machines have used them, so a value of 2 is seen by this frame's
    // start_actions() and the next one's. They may go below zero, as the tests are all for greater
    // than 0.
    buffer_z -= 1, buffer_x -= 1, buffer_l -= 1, buffer_r -= 1, buffer_d -= 1;
    boxing::mode_particles(*this);
}

void o_boxingcontroller::end_step() { boxing::aura_step(*this); }

void o_boxingcontroller::defeat_step() {
    // A dead value of 0.5 means defeat has been requested and 1 means it has begun. Moving from
    // one to the other here makes the explosion or the event fire a single time.
    if (health_count < 1 && dead == 0.5) {
        health_count = 0;
        dead = 1;
        if (wireframe_boxing == 1) eng::instance_create<obj_vector_explosion>(x, y - 45);
        else if (auto* em = eng::find<obj_event_manager>()) em->trigger_event(0, 13);
    }
    if (wireframe_boxing == 0 && dead == 1) {
        dead_timer += 1;
        image_index = 7;
        const double t = dead_timer;
        // The random span is 40 / t pixels, so the shake shrinks from 40 pixels on the first tick
        // to 4 on the ninth. After a short pause the robot then sinks at a steady 7.
        if (t >= 1 && t <= 9) {
            x = basex + 20 / t - eng::irandom(int(40 / t));
            y = basey + 20 / t - eng::irandom(int(40 / t));
        }
        if (t >= 11) set_vspeed(7);
    }
}

void o_boxingcontroller::glide() {
    // Both glides require punchcon to be 0, because a punch drives x and y itself. During acts,
    // enemy talk and specials the robot goes to its base place; otherwise, between turns, it
    // stands back at 250, 355 (base 320, 390 less 70 and 35). Either way both of the Queen's guard
    // flags are cleared, since punch_lands() would refuse a punch on a side still marked.
    obj_ridodazuz_enemy* e = boxing::giant_queen();
    o_boxingqueen* q = boxing::queen();
    auto clear_queen = [q] {
        if (q) q->invincible_l = q->invincible_r = 0;
    };
    const bool to_ring = punchcon == 0 && dead == 0 &&
                         ((e && e->acting > 0) || scr_isphase("enemytalk") || specialcon != 0 ||
                          acttoenemytalktransition == 1);
    if (to_ring) {
        if (e && (e->breathattack != 0 || e->missleattack != 0)) return;
        x = boxing::glide_to(x, basex);
        y = boxing::glide_to(y, basey);
        clear_queen();
    } else if (punchcon == 0 && (global.boxingphase == 0 || global.boxingphase == 3)) {
        if (x >= basex - 70) x = boxing::glide_to(x, basex - 70);
        if (y < basey - 35) y = basey - 38;
        else y = boxing::glide_to(y, basey - 35);
        clear_queen();
    }
}

void o_boxingcontroller::boxing_turn() {
    o_boxingqueen* q = boxing::queen();
    if (global.boxingphase == 1) {
        x = boxing::glide_to(x, basex);
        y = boxing::glide_to(y, basey);
        // The turn opens on exact equality, so glide_to() has to finish on the target itself. A
        // bullet controller opens it at once, wherever the robot is.
        if ((x == basex && y == basey && dead == 0) || eng::exists<obj_dbulletcontroller>()) {
            cancontrol = 1;
            global.boxingphase = 2;
            // 270 steps are nine seconds at the game speed of 30 set in create(), plus any frozen
            // steps. The arcade never counts this down, so its turn does not end on time.
            boxingtimer = 270;
            if (q) {
                q->user_event(6);
                q->myturn = 1;
                q->movetimer = 90;
                q->invincible_l = q->invincible_r = 0;
            }
        }
    } else if (global.boxingphase == 2) {
        if (wireframe_boxing == 0) boxingtimer -= 1;
        // A turn whose time is up stays open until the current exchange is over, with boxingtimer
        // running below zero meanwhile. read_input() refuses new moves in that state unless the
        // Queen is attacking, which lets the exchange finish.
        const bool busy = hurttimer > 0 || (q && (q->state == 2 || q->state == 3)) || punchcon != 0 ||
                          duckcon != 0 || dodgecon != 0 || dead != 0;
        if (wireframe_boxing == 0 && boxingtimer <= 0 && !busy) {
            global.boxingphase = 3;
            special_punch_turns -= 1;
        }
    }
    if (global.boxingphase == 3) end_boxing_turn();
}

void o_boxingcontroller::end_boxing_turn() {
    cancontrol = 0;
    if (o_boxingqueen* q = boxing::queen()) q->myturn = q->dizzytimer = 0;
    global.boxingphase = 0;
    global.turntimer = 5;
    if (obj_ridodazuz_enemy* e = boxing::giant_queen()) {
        e->talked = 0;
        // Several hints may apply, and each later test overwrites the line, so the order is the
        // priority: a new round beats the dodge hint, which beats the punch hint, which beats the
        // counter hint.
        std::string& line = global.battlemsg[0];
        const std::string punch_keys[2] = {scr_get_input_name(4), scr_get_input_name(5)};
        if (e->didntcounterthisturn == 1)
            line = stringsetsubloc("* (Press ~1 or ~2 to hit Queen after she attacks!)", punch_keys[0],
                                   punch_keys[1], "o_boxingcontroller_slash_Step_0_gml_1_0");
        if (e->didntpunchthisturn == 1)
            line = stringsetsubloc("* (Punch during Queen's turn with ~1 or ~2 after she attacks!)", punch_keys[0],
                                   punch_keys[1], "o_boxingcontroller_slash_Step_0_gml_2_0");
        if (e->didntdodgethisturn == 1)
            line = stringsetsubloc("* (Dodge Queen's attacks with ~1, ~2, and ~3!)", scr_get_input_name(3),
                                   scr_get_input_name(1), scr_get_input_name(0), "o_boxingcontroller_slash_Step_0_gml_3_0");
        if (e->recentphasetransition == 2)
            line = stringsetloc("* ROUND 2 begins.&* Queen's attacks got tougher!",
                                "o_boxingcontroller_slash_Step_0_gml_4_0");
        if (e->recentphasetransition == 3)
            line = stringsetloc("* ROUND 3 begins.&* Queen's attacks got extreme!",
                                "o_boxingcontroller_slash_Step_0_gml_5_0");
        e->recentphasetransition = 0;
        // The flags are armed as "not done" for the next turn, and start_actions() clears the
        // dodge and punch ones when the player does it. The counter hint is armed just while two
        // rounds are left.
        e->didntdodgethisturn = 1;
        e->didntpunchthisturn = 1;
        e->didntcounterthisturn = boxing::rounds_left() == 2 ? 1 : 0;
    }
    if (obj_battlecontroller* b = controller()) b->gigaqueencon = 2, b->gigaqueentimer = 0;
    defend = 0;
    // Resets the running total that story_damage() uses to weaken repeated hits, so each turn
    // starts again at full damage.
    damagetakenthisturn = 0;
}

void o_boxingcontroller::read_input() {
    o_boxingqueen* q = boxing::queen();
    if (cancontrol != 1 || (q && q->phase_transition != 0) || arcaderesettimer != 0 || dead >= 4) return;
    if (q && q->attacktype == 9 && q->attackcon < 2) return;
    // Nothing is steered while the arcade robot blows up or the Queen's arcade end blows her up.
    if (eng::exists<obj_vector_explosion>()) return;
    const bool story = wireframe_boxing == 0;
    const bool queen_attacking = q && q->state == 3;
    canpunch = 1;
    // With the clock under 2 a new punch would keep the turn from closing, so it is refused unless
    // the Queen is in the middle of an attack that still has to be answered. The same test wipes
    // the dodge and duck buffers further down.
    if (story && boxingtimer < 2 && !queen_attacking) canpunch = 0;
    if (!story && q && q->phase_transition > 0) canpunch = 0;
    // No punch while the arcade's round and fight cards are up.
    if (const auto* w = !story ? eng::find<o_boxing_wireframe>() : nullptr; w && w->introcon == 0) canpunch = 0;
    if (story && queen_attacking && q->attacktype == 9 && (q->attackcon < 3 || q->attacktimer < 60)) canpunch = 0;
    // Lifetime of a punch press in frames: two in the story, five in the more forgiving arcade.
    // Dodges and ducks get three in both.
    const double len = story ? 2 : 5;
    if (canpunch == 1 && left_punch_p()) buffer_z = len;
    if (canpunch == 1 && right_punch_p()) buffer_x = len;
    if (down_p()) buffer_d = 3;
    if (right_p()) buffer_r = 3;
    if (left_p()) buffer_l = 3;
    if (!story) {
        // The watching fighter outside the machine copies every move.
        if (canpunch == 1 && left_punch_p()) boxing::mirror_move("punch_l_timer");
        if (canpunch == 1 && right_punch_p()) boxing::mirror_move("punch_r_timer");
        if (down_p()) boxing::mirror_move("dodge_d_timer");
        if (right_p()) boxing::mirror_move("dodge_r_timer");
        if (left_p()) boxing::mirror_move("dodge_l_timer");
    }
    if (story && boxingtimer < 2 && !queen_attacking) buffer_d = buffer_r = buffer_l = 0;
    if (down_p() || right_p() || left_p())
        if (obj_ridodazuz_enemy* e = boxing::giant_queen()) e->playerhasntdodged = 1;
}

void o_boxingcontroller::start_actions() {
    obj_ridodazuz_enemy* e = boxing::giant_queen();
    const bool free_moves = dodgecon == 0 && hurtcon == 0 && duckcon == 0;
    // A new punch may cut short the recovery of the last one, state 6: at once in the story, after
    // more than 3 ticks in the arcade. If both punches are buffered, the left one wins.
    const bool punch_free = punchcon == 0 || (punchcon == 6 && (wireframe_boxing == 0 || punchtimer > 3));
    auto punch = [&](double flip, double side) {
        drawflip = flip;
        punchcon = 1;
        lastpunchside = side;
        if (e) e->didntpunchthisturn = 0;
    };
    if (buffer_z > 0 && free_moves && punch_free) {
        punch(0, -1);
    } else if (buffer_x > 0 && free_moves && punch_free) {
        punch(1, 1);
    }
    // Worked out after the punch test on purpose: a punch begun just above has set punchcon to 1,
    // so a dodge or duck pressed in the same frame cannot start too.
    const bool all_free = free_moves && punchcon == 0;
    // A falling punch can be broken off once y is past 370, within 20 pixels of the base line at
    // 390, and a recovering one at any time.
    const bool can_move = all_free || (punchcon == 5 && y > 370) || punchcon == 6;
    auto begin = [&] {
        if (punchcon >= 5) {
            user_event(1);
            set_vspeed(0);
            friction = 0;
        }
        boxing::play(Sfx::move, arcade == 1);
        if (e) e->didntdodgethisturn = 0;
    };
    if (buffer_l > 0 && can_move) {
        begin();
        // drawflip reads differently for dodges and punches: a left dodge uses 1, whereas a left
        // punch uses 0. The two machines take their direction from it accordingly.
        drawflip = 1;
        dodgecon = 1;
    } else if (buffer_r > 0 && can_move) {
        begin();
        drawflip = 0;
        dodgecon = 1;
    } else if (buffer_d > 0 && can_move) {
        begin();
        duckcon = 1;
    }
}

void o_boxingcontroller::punch_machine() {
    const double m = punch_speed_multiplier;
    obj_ridodazuz_enemy* e = boxing::giant_queen();
    const bool act_punch = e && e->acting > 0;
    // The states are tested in rising order with plain ifs, so one step can pass through several.
    // The path is 1 wind-up, 2 lunge, 3 strike, then 4 for a miss or 4.5 for a hit, 5 fall and 6
    // recovery.
    if (punchcon == 1) {
        hit_baseball_check = 0;
        special_punch_count -= 1;
        if (wireframe_boxing == 1) boxing::arcade_first_punch();
        hitattempt = 0;
        x = basex;
        y = basey;
        image_index = swordactive == 1 ? 14 : 1;
        set_vspeed(act_punch ? -20 : -24 * m);
        set_hspeed(drawflip == 0 ? -8 : 8);
        friction = 4;
        punchtimer = 0;
        boxing::play(Sfx::move, false, 1.25);
        punchcon = 2;
    }
    if (punchcon == 2) {
        // At a multiplier of 1 the count goes 1, 2, 3, 4 and passes 3.5 on the fourth tick. The
        // laser adds 1 per tick, giving 2, 4, and so takes two ticks. An act punch needs 7.
        punchtimer += laseractive == 1 ? m + 1 : m;
        if (punchtimer >= (act_punch ? 7 : 3.5)) {
            set_hspeed(0);
            punchtimer = 0;
            punchcon = 3;
        }
    }
    if (punchcon == 3) {
        missnoise = 0;
        image_index = swordactive == 1 ? 12 : 2;
        friction = 1.2;
        y -= 40;
        set_vspeed(-20);
        punchcon = 4;
        if (boxing::baseball_in_play())
            eng::instance_create<o_boxingcontroller_fist_hitbox>(x, y)->image_xscale = drawflip == 0 ? 2 : -2;
        // One test per punch. The laser is told the result before land_punch() pulls x back to the
        // base and changes the state.
        if (hitattempt == 0) {
            hitattempt = 1;
            const bool lands = punch_lands();
            if (laseractive == 1) boxing::laser_strike(*this, !lands);
            if (lands) land_punch();
        }
    }
    if (punchcon == 4) {
        // A landed punch has already moved to 4.5, so the miss sound is heard for misses alone.
        if (missnoise == 0) {
            missnoise = 1;
            boxing::play(Sfx::miss, arcade == 1);
        }
        set_vspeed(vspeed() * 0.81);
        miss_timer += 1;
        if (swordactive == 1 && miss_timer == 5) image_index = 13;
        if (vspeed() >= -2) {
            punchcon = 5;
            miss_timer = 0;
            set_vspeed(vspeed() + 6);
        }
    }
    // The hit pose holds still for five ticks, the first in the step that landed. An override
    // punch looks longer because frozen() stops this count for 15 steps.
    if (punchcon == 4.5) {
        punchtimer += 1;
        if (swordactive == 1 && punchtimer == 5) image_index = 13;
        set_hspeed(0);
        set_vspeed(0);
        gravity = friction = 0;
        if (punchtimer >= 5) {
            punchcon = 5;
            punchtimer = 0;
        }
    }
    if (punchcon == 5) {
        set_vspeed(vspeed() + 6 * m);
        if (y >= basey) {
            set_hspeed(0);
            set_vspeed(0);
            friction = 0;
            y = basey;
            punchcon = 6;
            punchtimer = 0;
        }
    }
    if (punchcon == 6) {
        image_index = 3;
        punchtimer += m;
        if (punchtimer >= 5) user_event(1);
    }
}

void o_boxingcontroller::dodge_machine() {
    const double d = turboactive == 1 ? 2 : 1;
    const bool held = drawflip == 0 ? right_h() : left_h();
    if (dodgecon != 0 && held) long_dodge = 1;
    if (dodgecon == 1) {
        x = basex;
        y = basey;
        image_index = 4;
        set_hspeed(drawflip == 0 ? 36 * d : -36 * d);
        dodgetimer = 0;
        if (wireframe_boxing == 1) boxing::arcade_hint_heeded(dodge_string);
        dodgecon = 2;
    }
    if (dodgecon == 2) {
        dodgetimer += 1;
        // dodging is what on_hitbox() checks. Untouched by turbo, speed falls 36, 23.04, 14.75,
        // 9.44, so a tap is under 10 on the third tick and loses its protection there. Holding the
        // direction keeps it until the eighth tick, while the slide itself runs on to 0.4.
        if (dodgetimer == 1) dodging = 1;
        if (dodgetimer == (turboactive == 1 ? 16 : 8)) dodging = 0;
        set_hspeed(turboactive == 1 ? hspeed() * 0.698896 * 0.698896 : hspeed() * 0.64);
        const double size = std::fabs(hspeed());
        if ((size <= 10 && !held) || size <= 0.4) dodgecon = 3;
    }
    if (dodgecon == 3) {
        if (turboactive != 1) dodging = 0;
        x = std::round(x);
        dodgecon = 4;
    }
    if (dodgecon == 4) {
        dodgetimer += 1;
        if (turboactive == 1 && dodgetimer == 16) dodging = 0;
        const bool slow = turboactive == 1 && held;
        // Pull back toward the base, added to the speed each step. Letting go of the direction
        // strengthens it, so a tapped dodge comes home sooner than a held one.
        const double back = (slow ? 0.4 : 1 * d) + (held ? 0 : (drawflip == 0 ? 0.6 : 0.6 * d));
        set_hspeed(drawflip == 0 ? hspeed() - back : hspeed() + back);
        // Within 16 pixels of the base the robot is snapped home, as the growing return speed
        // would otherwise carry it past.
        const bool home = drawflip == 0 ? x <= basex + 16 : x >= basex - 16;
        if (home) {
            set_hspeed(0);
            x = basex;
            dodging = 0;
            dodgetimer = 0;
            dodgecon = 5;
        }
    }
    if (dodgecon == 5) user_event(1);
}

void o_boxingcontroller::duck_machine() {
    const double d = turboactive == 1 ? 2 : 1;
    const bool held = down_h();
    if (duckcon != 0 && held) long_duck = 1;
    if (duckcon == 1) {
        x = basex;
        y = basey;
        ducking = 1;
        image_index = 6;
        set_vspeed(10 * d);
        if (wireframe_boxing == 1) boxing::arcade_hint_heeded(duck_string);
        duckcon = 2;
    }
    if (duckcon == 2) {
        set_vspeed(turboactive == 1 ? vspeed() * 0.81 * 0.81 : vspeed() * 0.81);
        const double size = std::fabs(vspeed());
        // Speed falls by a factor of 0.81 from 10, so without turbo a tap ends the descent on the
        // eighth tick at about 1.85, and holding down stretches it to the fourteenth.
        if ((size <= 2 && !held) || (turboactive == 1 && size <= 12 && !held) || size <= 0.6) duckcon = 3;
    }
    if (duckcon == 3) {
        y = std::round(y);
        ducktimer = 0;
        duckcon = 4;
    }
    if (duckcon == 4) {
        ducktimer += 1;
        // Protection outlasts the descent by a little: it ends on the third tick of the rise, or
        // the sixth with turbo.
        if (ducktimer == (turboactive == 1 ? 6 : 3)) ducking = 0;
        set_vspeed(vspeed() - (turboactive == 1 && held ? 0.1 : 1 * d));
        if (y <= basey + 12) {
            set_vspeed(0);
            y = basey;
            duckcon = 5;
        }
    }
    if (duckcon == 5) user_event(1);
}

void o_boxingcontroller::hurt_machine() {
    if (hurtcon == 1) {
        boxing::play(Sfx::hurt, arcade == 1);
        boxing::play(Sfx::hurt_hit, arcade == 1);
        boxing::play(Sfx::hurt_thud, arcade == 1);
        image_index = 7;
        set_vspeed(10);
        friction = 2;
        set_hspeed(drawflip == 0 ? 6 : -6);
        hurtcon = 2;
    }
    if (hurtcon == 2) {
        hurttimer += 1;
        // on_hitbox() replaces hurt_length when a box brings its own, and that value stays for
        // later hits that bring none.
        if (hurttimer >= hurt_length) {
            set_hspeed(0);
            set_vspeed(0);
            friction = 0;
            user_event(1);
        }
    }
}

bool o_boxingcontroller::punch_lands() {
    o_boxingqueen* q = boxing::queen();
    if (!q) return false;
    // A left punch (drawflip 0) is stopped by the left guard and a right punch by the right. In
    // the arcade, below half health with the laughing sprite, a guard on either side stops both.
    if (drawflip == 0 && q->invincible_l == 1) return false;
    if (drawflip == 1 && q->invincible_r == 1) return false;
    if (wireframe_boxing == 1) {
        if (q->health_count < 1) return false;
        if (q->health_count < q->health_count_max / 2 && q->sprite_index == spr("spr_bqueen_laugh_wireframe") &&
            (q->invincible_l == 1 || q->invincible_r == 1))
            return false;
    }
    return true;
}

void o_boxingcontroller::land_punch() {
    o_boxingqueen* q = boxing::queen();
    if (!q) return;
    // Bonuses add up instead of multiplying. With two rounds left, and no other bonus, e is 1.25,
    // so an ordinary punch does 28 * 1.25 = 35 and one on the hurt sprite ceil(17.5) = 18.
    // Defending cuts g to 0.8, which brings the 35 down to 28.
    const double rounds = boxing::rounds_left();
    double e = rounds == 2 ? 1.25 : 1;
    if (rounds == 0 && beat_phase2_no_damage_taken == 1) e = 1.5;
    if (q->attackorderlooping == 1) e += 0.5;
    e += phase3_damage_multiplier;
    e = e - 1 + damage_multiplier;
    double g = defend == 1 ? 0.8 : 1;
    g += q->damagetakenincrease;
    // Copied now because damageoverride is zeroed below, while take_punch() still needs to know
    // about it afterwards.
    const bool override_punch = damageoverride != 0;
    const double heal = healoverride;
    if (wireframe_boxing == 0) {
        double dmg;
        if (override_punch) {
            // An override of 1 is a literal single point; larger values are scaled by e but not by
            // g.
            dmg = damageoverride == 1 ? 1 : std::ceil(damageoverride * e);
            q->health_count -= dmg;
            q->actpunchtimer = 1;
            eng::world().create<obj_dmgwriter>(x, y - 150, [dmg](obj_dmgwriter& w) {
                w.damage = dmg;
                w.delay = 2;
            });
            damageoverride = 0;
            actpunchtimer = 15;
            if (heal != 0) {
                health_count = std::min(health_count + heal, health_count_max);
                // Worked out before global.hp[1] rises, so the number shown is what is really
                // gained: a heal of 30 at 90 of 100 shows 10.
                const double shown = std::min(heal, global.maxhp[1] - global.hp[1]);
                eng::world().create<obj_dmgwriter>(x - 30, y - 75, [shown](obj_dmgwriter& w) {
                    w.damage = shown;
                    w.type = 3;
                    w.delay = 8;
                });
                global.hp[1] = std::min(global.hp[1] + heal, global.maxhp[1]);
                boxing::play(Sfx::heal, arcade == 1);
            }
        } else {
            dmg = std::ceil((q->sprite_index == spr("spr_bqueen_hurt") ? 14 : 28) * e * g);
            q->health_count -= dmg;
        }
    } else {
        // The arcade ignores the multipliers: 50 for a punch that catches her attacking, 30
        // otherwise.
        const bool attacking = q->state == 3 && (q->attacktype != 0 || q->attackcon == 3);
        q->health_count -= attacking ? 50 : 30;
    }
    if (o_boxinghud* h = boxing::hud()) h->healthbar_flash = 100;
    if (tpoverride != 0) {
        scr_tensionheal(tpoverride);
        boxing::play(Sfx::tp, arcade == 1);
    }
    scr_tensionheal(2.5);
    tpoverride = 0;
    arcade_mode_last_punched_direction = drawflip;
    q->take_punch(override_punch, drawflip == 0);
    x = basex;
    set_vspeed(0);
    punchcon = 4.5;
    punchtimer = 0;
    eng::instance_create<obj_boxing_hit_fx>(x, y)->user_event(1);
    boxing::mode_punch_landed(*this, heal != 0);
    if (duckactive == 1) healoverride = 0;
}

void o_boxingcontroller::on_hitbox(o_boxing_hitbox& box) {
    if (dead == 1 || (wireframe_boxing == 1 && dead > 0)) return;
    if (box.baseball == 1) {
        eng::Instance* ball = inst(box.maker_id);
        const bool above = ball && ball->y < c;
        // A ball still above the line at c passes through a robot whose punch is in states 1 to 4,
        // leaving the fist to meet it.
        if ((above && (punchcon == 1 || punchcon == 2 || punchcon == 3 || punchcon == 4)) || invincible == 1) return;
        if (box.graze_only == 0) box.instance_destroy();
    }
    if (box.graze_only == 1) return;
    // Ducking and dodging avoid just the boxes not marked as reaching them, so an attack can be
    // made to beat either one.
    if ((ducking == 1 && box.hit_ducking == 0) || (dodging == 1 && box.hit_dodging == 0) || invincible == 1) return;
    // Must come before invincible is set further down, or the event would ignore this very hit. It
    // also resets drawflip to 1, which is why the hit direction is written after it.
    user_event(2);
    if (o_boxinggraze* g = eng::find<o_boxinggraze>()) g->tpgain = 0;
    if (wireframe_boxing == 0) {
        story_damage(box);
        health_count = global.hp[1];
        health_count_max = global.maxhp[1];
    } else {
        health_count -= box.damage;
    }
    if (health_count <= 0 && dead == 0) {
        health_count = 0;
        dead = 0.5;
    }
    if (global.hp[1] < 1) user_event(3);
    o_boxingqueen* q = boxing::queen();
    if (box.kick == 1) {
        if (wireframe_boxing == 1) {
            failed_kick_tutorial_counter += 1;
            box.has_tutorial_kick_hit_player = 1;
        } else if (q) {
            q->playerhitbykick = 1;
        }
    }
    beat_phase1_no_damage_taken_check = beat_phase2_no_damage_taken_check = 1;
    phase3_hit_check = 0;
    if (q) q->attack_succeeded = 1;
    drawflip = box.hit_direction;
    if (wireframe_boxing == 0) boxing::shake2();
    for (int i = 0; i < 3; ++i) eng::instance_create<obj_boxing_hit_fx>(x, y)->user_event(0);
    if (box.give_hurt > 0) hurt_length = box.give_hurt;
    if (box.give_invincibility > 0) {
        invincible = 1;
        invincibility_timer = -box.give_invincibility;
    }
}

void o_boxingcontroller::story_damage(const o_boxing_hitbox& box) {
    double& hp = global.hp[1];
    // The final attack takes half the remaining health: 75 becomes 38, or 48 when defending. At 10
    // or less it takes a flat 10 and so finishes the robot. It returns early, leaving the turn's
    // damage total unchanged.
    if (box.final_attack == 1) {
        if (hp <= 10) hp -= 10;
        else hp -= std::floor(defend == 1 ? std::floor(hp / 2) * 0.75 : hp / 2);
        return;
    }
    const double losses = flag(velflags::boxinglosses);
    double first = 60, second = 120;
    if (losses >= 7) first = 30, second = 50;
    else if (losses >= 5) first = 40, second = 80;
    // The factor depends on damage taken before this hit. With limits 60 and 120 and boxes of 40,
    // the hits cost 40, 40, 24, 24, 12. Five losses lower the limits to 40 and 80, seven to 30 and
    // 50. The floor of 10 is applied last, so defending cannot bring a hit below it.
    const double t = damagetakenthisturn;
    const double factor = t < first ? 1 : t < second ? 0.6 : 0.3;
    double amount = std::floor(box.damage * (defend == 1 ? 0.75 : 1) * factor);
    amount = std::max(amount, 10.0);
    damagetakenthisturn += amount;
    hp -= amount;
}

void o_boxingcontroller::draw() { boxing::draw_robot(*this); }
