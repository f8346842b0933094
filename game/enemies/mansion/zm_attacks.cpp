/*
 * Runs the manager's two attacks as small state machines that share one puppet. In the whip attack
 * a lash timer sets the puppet's state, and the puppet moves the ball, aims at the heart and fires
 * the zaps. In the quiz the quizzler drives the same puppet in quizmode, showing its letters first
 * and then replaying them as zaps over the cells not called. Objects refer to each other by stored
 * ids that are looked up again on every step, so each use allows for a missing partner. Settings
 * are written after create, so most of the setup waits for the first step.
 */
#include "game/enemies/mansion/zm_attacks.h"

#include <cmath>
#include <cstdint>

#include "engine/assets/sprite.h"
#include "engine/base/mathx.h"
#include "engine/base/random.h"
#include "engine/core/world.h"
#include "engine/render/draw_basic.h"
#include "engine/render/draw_sprite.h"
#include "game/battle/bullets/obj_dbulletcontroller.h"
#include "game/battle/enemy/enemy.h"
#include "game/battle/present/growtangle.h"
#include "game/battle/present/heart.h"
#include "game/core/flags.h"
#include "game/core/sound.h"
#include "game/enemies/mansion/mansion_common.h"
#include "game/enemies/mansion/zinkat_manager.h"
#include "game/state/globals.h"
#include "game/util/names.h"

VEL_REGISTER(obj_zm_whip_attack) {}
VEL_REGISTER(obj_zm_whip_animation) {}
VEL_REGISTER(obj_zm_whip) {}
VEL_REGISTER(obj_zm_quizzler) {}
VEL_REGISTER(obj_zm_quizletter) {}
VEL_REGISTER(obj_zm_quizzap) {}
VEL_REGISTER(obj_zm_quiz_result) {}

namespace {

// The range test comes before the cast, because a negative slot turned into size_t would index far
// outside the array.
eng::Instance* manager_in(double slot) {
    if (slot < 0 || slot > 2) return nullptr;
    return inst(global.monsterinstance[size_t(slot)]);
}

void box_centre(double& x, double& y) {
    x = 320, y = 170;
    if (obj_growtangle* b = eng::find<obj_growtangle>()) x = b->x, y = b->y;
}

// The four cells' centres, 50 px from the box centre: top, left, right, bottom.
void cell_centre(int letter, double& x, double& y) {
    // The order of the cells is shared: the zap angles, the letter frames and the sound clips are
    // indexed by the same number. Letter 1 gives (-50, 0), the left cell.
    static const double dx[] = {0, -50, 50, 0}, dy[] = {-50, 0, 0, 50};
    box_centre(x, y);
    x += dx[letter & 3];
    y += dy[letter & 3];
}

// Shakes and flickers of the drawing come from their own sequence, so that drawing or not
// drawing a frame never changes the battle's random numbers; each battle starts it afresh, so
// the battle looks the same whatever was fought before it.
constexpr uint32_t kJitterStart = 12345;
uint32_t g_jitter = kJitterStart;
// The multiplication wraps at 32 bits, as unsigned arithmetic allows. The upper 24 bits are
// divided by 2^24, so hi itself is never reached: floor(jitter(0, 3)) gives 0, 1 or 2.
double jitter(double lo, double hi) {
    g_jitter = g_jitter * 1664525u + 1013904223u;
    return lo + (hi - lo) * double(g_jitter >> 8) / double(1u << 24);
}

// The indices matter: hand_point reads entry 1 as the body and entry 3 as the whip hand, and pose
// draws parts by number.
const char* const part_names[6] = {"spr_zm_head", "spr_zm_body", "spr_zm_tail",
                                   "spr_zm_whiphand_lash", "spr_zm_hand", "spr_zm_legs"};

}  // namespace

void zinkat_manager::restart_shakes() { g_jitter = kJitterStart; }

// ---- the lash timer -----------------------------------------------------------------------

void obj_zm_whip_attack::create() {
    visible = false;
    animator = eng::world().create<obj_zm_whip_animation>(x, y)->id;
}

// However the attack ends, the manager is put back on screen; a slot that yields no instance is
// skipped.
void obj_zm_whip_attack::destroy() {
    if (eng::Instance* m = manager_in(creator)) m->visible = true;
}

// Counts one lash in attacktimer: wind-up to 20, throw to 35, zaps until past 55, recovery to 65.
// The restart at 5 makes later lashes 60 counts long.
void obj_zm_whip_attack::step() {
    auto* a = eng::get<obj_zm_whip_animation>(int(animator));
    // Copied here and not in create, since these fields are only filled in once create has
    // returned. The copy happens once.
    if (init == 0 && a) {
        init = 1;
        a->damage = damage;
        a->target = target;
        a->animSpeed = animSpeed;
        a->creator = creator;
        a->difficulty = difficulty;
    }
    attacktimer += animSpeed;
    // A new lash needs more than 30 left on the turn timer. Otherwise the count is held at 19, so
    // this test repeats on the next step and the puppet stays wound up.
    if (state == 0 && attacktimer >= 20) {
        if (global.turntimer > 30) {
            state = 1;
            if (a) a->state = 1;
        } else {
            attacktimer = 19;
        }
    }
    if (state == 1 && attacktimer >= 35) {
        state = 2;
        if (a) a->state = 2, a->zapping = true;
    }
    if (state == 2 && attacktimer > 55) {
        if (a) a->state = 3;
        state = 3;
    }
    if (attacktimer >= 65) {
        state = 0;
        attacktimer = 5;
    }
}

// ---- the puppet ---------------------------------------------------------------------------

void obj_zm_whip_animation::create() {
    timer = 2 * animConst;
    // Parts are drawn at scale 2, so twice the origin puts each sprite's top left corner on (x, y)
    // and the six line up as one figure. A sprite that isn't found gets offset 0.
    for (size_t i = 0; i < 6; ++i) {
        sprite[i] = spr(part_names[i]);
        const eng::Sprite* s = eng::sprite_get(int(sprite[i]));
        xOffset[i] = s ? 2 * s->xorigin : 0;
        yOffset[i] = s ? 2 * s->yorigin : 0;
    }
    if (obj_heart* h = eng::find<obj_heart>()) targetx = h->x, targety = h->y;
    // Either 0 or 45, so the first cross is upright or diagonal at random; each lash then adds 45
    // and swaps the two.
    attackoffset = eng::irandom(1) * 45;
    whipball = eng::world().create<obj_zm_whip>(x, y)->id;
}

// Advances the puppet. State -1 is parked, 0 winds up, 1 throws, 2 holds the ball on the target, 3
// starts the return and 4 finishes it. States 1, 2 and 3 are set from outside by the lash timer or
// the quizzler; the puppet itself moves from 3 to 4 and back to 0 or -1.
void obj_zm_whip_animation::step() {
    auto* ball = eng::get<obj_zm_whip>(int(whipball));
    eng::Instance* m = manager_in(creator);
    if (init == 0) {
        init = 1;
        if (ball) {
            // The ball gets its values only here, so the puppet's damage and target must be set
            // before its first step.
            ball->damage = damage;
            ball->target = target;
            ball->element = 6;
            if (quizmode) ball->active = 0;
        }
        if (m) depth = m->depth;
        if (quizmode) state = -1;
    }
    // A request to swing is used up here when the puppet is parked; one that arrives during the
    // return is used up at the end of state 4.
    if (quizloop && state == -1) {
        quizloop = false;
        state = 0;
    }
    // Parking hides the puppet and shows the manager, once per entry thanks to lastState. Leaving
    // the state does the reverse, so the two figures trade places.
    if (state == -1) {
        if (lastState != -1) {
            timer = 0;
            attacktimer = 0;
            visible = false;
            if (m) m->visible = true;
            lastState = -1;
        }
        return;
    }
    if (lastState == -1) {
        visible = true;
        if (m) m->visible = false;
        lastState = state;
    }
    const double before = attacktimer;
    // 45 lies inside the 30 to 55 range in which pose keeps the ball on the target, so the hold
    // can last as long as needed.
    if (state == 2) attacktimer = 45;
    else attacktimer += animSpeed;
    // Waits at 19 until state 1 is set from outside; the throw is drawn from 21 on.
    if (state == 0) attacktimer = std::min(attacktimer, 19.0);
    // Compares the old and new counts so that passing 5 is caught once at any animSpeed, for
    // example 4.5 to 6. Later lashes start at exactly 5 and are aimed at the end of state 4
    // instead.
    if (state == 0 && before < 5 && attacktimer >= 5) {
        double hx = targetx, hy = targety;
        // The heart's place is taken once per lash and not followed, which is what lets the player
        // step away from the warning.
        if (!quizmode && mansion::heart_at(hx, hy)) targetx = hx, targety = hy;
        if (ball) ball->origx = targetx, ball->origy = targety;
        attackoffset += 45;
    }
    // Fires three volleys, at zaptimer 0, 5 and 10. In the quiz the zaps come from the quizzler,
    // so none are fired here.
    if (zapping && eng::mod(zaptimer, 5) == 0 && zaptimer < 15 && !quizmode) {
        const int n = difficulty == 1 ? 8 : 4;
        // At difficulty 1 each volley is turned 15 degrees further than the last: 0, 15, 30, or
        // the negative of these when attackoffset is 45.
        const double turn = difficulty == 1 ? 15 * (zaptimer / 5) * (attackoffset == 45 ? -1 : 1) : 0;
        for (int k = 0; k < n; ++k) {
            auto* b = eng::world().create<obj_regularbullet>(targetx, targety);
            if (!b->is_alive()) continue;
            const double dir = attackoffset + turn + 360.0 / n * k;
            b->motion_set(dir, 0.1);
            b->friction = -0.5;
            b->sprite_index = spr("spr_zm_zapbullet");
            b->image_angle = dir + 90;
            b->timepoints = 0;
            b->damage = damage;
            b->target = target;
            b->element = 6;
        }
    }
    // The ball can hurt only while zapping. In the quiz it keeps the 0 set on the first step.
    if (!quizmode && ball) ball->active = zapping ? 1 : 0;
    if (state == 2) zaptimer = zapping ? zaptimer + 1 : 0;
    // Entry into the return: the count jumps from the held 45 to 56, where pose begins to pull the
    // ball back.
    if (state == 3 && lastState != 3) {
        zapping = false;
        zaptimer = 0;
        attacktimer = 56;
    }
    lastState = state;
    if (state == 3 && attacktimer >= 59) {
        timer = animConst;
        state = 4;
    }
    if (state == 4 && attacktimer >= 65) {
        if (ball) ball->dodraw = 0;
        if (!quizmode) {
            double hx = targetx, hy = targety;
            if (mansion::heart_at(hx, hy)) targetx = hx, targety = hy;
        }
        if (ball) ball->origx = targetx, ball->origy = targety;
        // A quiz puppet parks after its return unless another swing has already been requested;
        // outside the quiz it goes straight into the next wind-up.
        if (quizmode && !quizloop) {
            state = -1;
        } else {
            quizloop = false;
            state = 0;
        }
        attacktimer = 5;
        attackoffset += 45;
    }
}

// Swings the hand around the body at their resting distance. The x and y angles have different
// amplitudes (50 and 30), which flattens the arc: at s = 1 x uses d + 5 and y uses d - 15.
void obj_zm_whip_animation::hand_point(double t, double& hx, double& hy) const {
    const double s = std::sin(t / 6);
    const double d = eng::point_direction(xOffset[1], yOffset[1], xOffset[3], yOffset[3]);
    const double l = eng::point_distance(xOffset[1], yOffset[1], xOffset[3], yOffset[3]);
    hx = xOffset[1] + l * eng::dcos(d - 45 + 50 * s);
    hy = yOffset[1] - l * eng::dsin(d - 45 + 30 * s);
}

void obj_zm_whip_animation::end_step() {
    // pose also moves the ball and the sway timer, so it must still run on frames that aren't
    // drawn, or the battle would play out differently.
    if (drawing_off() && visible) pose(false);
}

void obj_zm_whip_animation::draw() { pose(true); }

// Advances the sway, places the ball and, if paint is set, draws the figure. Anything that affects
// play has to stay outside the paint tests.
void obj_zm_whip_animation::pose(bool paint) {
    const double A = animConst;
    // With A = 3 pi, sin(timer / 6) is 1 at A, 0 at 2A, -1 at 3A and 1 again at 5A. The wind-up
    // creeps towards 3A, and the throw covers 3A to 5A (28.3 to 47.1) in three steps of at most 8.
    // While zapping, the timer flips between 5A and 5A - 1.5, which makes the figure tremble.
    if (state == 0 || state == 4) timer = std::min(3 * A, timer + (timer < 2.5 * A ? 1.5 : 0.25));
    else if (state == 1) timer = std::min(5 * A, timer + 8);
    else if (state == 2) timer = zapping && timer >= 5 * A ? timer - 1.5 : 5 * A;
    const double s = std::sin(timer / 6), c = std::cos(timer / 6);
    auto part = [&](int i, double dx, double dy, double angle, int sprite_override = -1, double frame = 0) {
        if (!paint) return;
        const int sp = sprite_override >= 0 ? sprite_override : int(sprite[size_t(i)]);
        eng::draw_sprite_ext(sp, frame, x + xOffset[size_t(i)] + dx, y + yOffset[size_t(i)] + dy, 2, 2, angle,
                             eng::c_white, 1);
    };
    double hx = 0, hy = 0;
    // During the throw the hand is already placed at its end pose while the body is still catching
    // up.
    hand_point(state == 1 && timer < 5 * A ? 5 * A : timer, hx, hy);
    const double px = x + hx + 2 * c, py = y + hy + 2 * s;
    const double aim = eng::point_direction(px, py, targetx, targety);
    // Parts are painted back to front, so this order decides what covers what.
    part(4, 2 * s, 2 * s, 0);
    part(2, 0, 0, -10 * s);
    if (paint) {
        if (state == 0) {
            const double f = timer >= 2.5 * A ? 4 : timer >= 2 * A ? 2 : 0;
            eng::draw_sprite_ext(spr("spr_zm_whiphand_windup"), f, px, py, 2, 2, -45 + 45 * std::sin((timer - 2) / 6),
                                 eng::c_white, 1);
        } else if (state == 1) {
            const int sp = timer < 4 * A ? spr("spr_zm_whiphand_throw") : int(sprite[3]);
            eng::draw_sprite_ext(sp, 0, x + hx, y + hy + 2, 2, 2, aim - 90, eng::c_white, 1);
        } else if (state == 4) {
            const int sp = attacktimer < 20 ? spr("spr_zm_whiphand") : int(sprite[3]);
            eng::draw_sprite_ext(sp, 0, px, py, 2, 2, 90 * std::sin((timer - 2) / 6), eng::c_white, 1);
        } else {
            eng::draw_sprite_ext(int(sprite[3]), 0, px, py, 2, 2, aim - 90, eng::c_white, 1);
        }
    }
    part(5, 0, 0, 0);
    part(1, 0, 2 * s, 0);
    part(0, 0, 3 * s, 10 * s);
    auto* ball = eng::get<obj_zm_whip>(int(whipball));
    if (!ball) return;
    // The marker is not updated once the turn timer is at 30 or less, matching the lash timer,
    // which starts no lash then.
    if (!quizmode && attacktimer >= 5 && attacktimer <= 20 && global.turntimer > 30) {
        // The warning has three sets of three frames: from 6 for the eight-way burst, from 0 for
        // an upright cross and from 3 for a diagonal one.
        ball->warnoffset = difficulty == 1 ? 6 : eng::mod(attackoffset, 90) == 0 ? 0 : 3;
        ball->warning = attacktimer - 4;
    }
    if (attacktimer >= 21) ball->warning = 0;
    if (attacktimer >= 21) {
        ball->dodraw = 1;
        // Until now origx and origy held the warned spot; from here on they are the hand, where
        // the whip starts.
        ball->origx = px;
        ball->origy = py;
        // p is the ball's share of the way from hand to target: 0.4 at count 21, 1 from 30 to 55,
        // then back through 0.5 at 60 to 0 at 65.
        double p = 1;
        if (attacktimer >= 21 && attacktimer < 30) {
            p = (attacktimer - 15) / 15;
            ball->image_angle = attackoffset + 720 * p;
        } else if (attacktimer >= 30 && attacktimer <= 55) {
            ball->image_angle = attackoffset - 45;
        } else if (attacktimer > 55) {
            p = (65 - attacktimer) / 10;
            ball->image_angle = attackoffset + 720 * p;
        }
        ball->x = px + p * (targetx - px);
        ball->y = py + p * (targety - py);
        if (paint) {
            const int link = spr("spr_pixel_white");
            const double dir = eng::point_direction(px, py, ball->x, ball->y);
            // Links 1 to 5 of twelve, the half nearer the hand; the ball draws links 6 to 11
            // itself, so both loops must keep the same spacing.
            for (int k = 1; k <= 5; ++k)
                eng::draw_sprite_ext(link, 0, eng::lerp(px, ball->x, k / 12.0), eng::lerp(py, ball->y, k / 12.0), 12, 2,
                                     dir, eng::c_white, 1);
        }
    }
}

void obj_zm_whip::create() {
    scr_bullet_init(*this);
    destroyonhit = 0;
    timepoints = 0;
    active = 0;
    sprite_index = spr("spr_zm_whipball");
}

void obj_zm_whip::draw() {
    if (warning != 0) {
        // Each frame lasts three counts: warning 1 to 3 shows the first, 4 to 6 the second, 7 to 9
        // the third, and 10 starts over.
        const double f = std::floor(eng::mod(warning - 1, 9) / 3) + warnoffset;
        const eng::Color c = eng::mod(warning, 2) == 0 ? eng::Color(255) : eng::Color(4235519);
        eng::draw_sprite_ext(spr("spr_zm_warning"), f, origx, origy, 1, 1, 0, c, 1);
    }
    if (dodraw == 0) return;
    const int link = spr("spr_pixel_white");
    const double dir = eng::point_direction(origx, origy, x, y);
    for (int k = 6; k <= 11; ++k)
        eng::draw_sprite_ext(link, 0, eng::lerp(origx, x, k / 12.0), eng::lerp(origy, y, k / 12.0), 12, 2, dir,
                             eng::c_white, 1);
    eng::draw_sprite_ext(sprite_index, 0, x, y, 1, 1, image_angle, eng::c_white, 1);
}

// ---- the quiz -----------------------------------------------------------------------------

namespace zm_quiz {

Pace pace(double difficulty) {
    const int d = eng::to_int(difficulty);
    switch (d) {
    case 0: return {1, 30, 20, 90};
    case 1: return {1, 30, 15, 60};
    case 2: return {1, 30, 15, 60};
    case 3: return {1, 30, 20, 40};
    default: {
        // From difficulty 4 on, each level adds a letter and takes 5 off the turn speed: 4 gives 1
        // letter at 40 with zaps of 20, 6 gives 3 letters at 30 with zaps of 10.
        const double ts = 40 - 5 * (d - 4);
        return {d - 3, ts, eng::clamp(ts - 20, 10, 20), 60};
    }
    }
}

// Fans the letters evenly around 180, straight left: three letters go to 155, 180 and 205. A
// single letter returns early, which also avoids dividing by zero.
double letter_direction(int k, int n) {
    if (n <= 1) return 180;
    const double half = n == 2 ? 10 : n == 3 ? 25 : 40;
    return 180 - half + 2 * half * k / (n - 1);
}

// Each bubble outlives the next by 18 steps: with three letters they last 56, 38 and 20.
double bubble_life(int k, int n) { return 20.0 * (n - k) - 2.0 * (n - 1 - k); }

// Draws from three values and replaces a repeat with 3, so the other letters stay equally likely.
// After 1, the draws 0, 1, 2 become 0, 3, 2.
int next_letter(double last) {
    if (last == -1) return eng::irandom(3);
    const int r = eng::irandom(2);
    return r == eng::to_int(last) ? 3 : r;
}

}  // namespace zm_quiz

// State 0 calls the letters one by one, state 1 replays them as zaps, and state 2 waits for the
// alarm that ends the quiz.
void obj_zm_quizzler::begin_step() {
    auto* m = static_cast<obj_zinkat_manager_enemy*>(zinkat_manager::manager());
    auto* a = eng::get<obj_zm_whip_animation>(int(animator));
    if (init == 0) {
        init = 1;
        // Reuses a puppet left by an earlier quiz, so there is one figure and not a new one per
        // quiz.
        a = eng::find<obj_zm_whip_animation>();
        if (!a) {
            a = eng::world().create<obj_zm_whip_animation>(x, y);
            a->state = -1;
        }
        animator = a->id;
        a->creator = creator;
        a->quizmode = true;
        const zm_quiz::Pace p = zm_quiz::pace(difficulty);
        // Capped at the eight slots of the letters array, which the loop below fills; difficulty
        // 12 would ask for nine.
        turns = std::min<double>(p.turns, letters.size());
        turnspeed = p.turnspeed;
        zaplength = p.zaplength;
        for (int k = 0; k < int(turns); ++k) {
            const int l = zm_quiz::next_letter(m ? m->lastQuizLetter : -1);
            letters[size_t(k)] = l;
            // Kept on the manager so that the rule against repeats also holds between one quiz and
            // the next.
            if (m) m->lastQuizLetter = l;
        }
    }
    // In this encounter a positive global.inv counts as a hit. It is recorded once, and alarm 0
    // then ends the quiz after the current zaps.
    if (global.encounterno == 89 && global.inv > 0 && !hit) {
        if (auto* c = eng::get<obj_dbulletcontroller>(int(controller))) c->special = -4;
        hit = true;
    }
    timer -= 1;
    if (!a) return;
    if (state == 0) {
        if (currentturn >= turns) {
            double bx = 0, by = 0;
            box_centre(bx, by);
            a->targetx = bx + 100;
            a->targety = by;
            a->quizloop = true;
            state = 1;
            // The index goes back to 0 so that the zaps follow the order in which the letters were
            // called.
            currentturn = 0;
            timer = turnspeed + 10;
        } else if (timer <= 0) {
            const int k = int(currentturn), n = int(turns);
            const double dir = zm_quiz::letter_direction(k, n);
            // Two copies of each bubble: the black outline gets the greater depth so that it lies
            // behind the white one.
            for (int o = 0; o < 2; ++o) {
                auto* b = eng::world().create<obj_zm_quizletter>(x + 80 + eng::lengthdir_x(36, dir),
                                                                 y + 40 + eng::lengthdir_y(36, dir));
                b->outline = o == 1;
                b->letter = letters[size_t(k)];
                b->motion_set(dir, 10);
                b->friction = 1;
                b->countdown = zm_quiz::bubble_life(k, n);
                if (o == 1) b->depth += 1;
            }
            timer = turnspeed - 20;
            currentturn += 1;
            static const char* const clips[] = {"snd_zm_letter_0", "snd_zm_letter_1", "snd_zm_letter_2",
                                                "snd_zm_letter_3"};
            snd_play_name(clips[eng::to_int(letters[size_t(k)]) & 3]);
        }
        return;
    }
    if (state == 1) {
        // The throw starts ahead of the zaps so that the ball has arrived by then. For later
        // letters the puppet is still in state 2 and doesn't throw again.
        if (a->state == 0 && timer < 20) a->state = 1;
        if (timer <= 0) {
            a->zapping = true;
            a->state = 2;
            double bx = 0, by = 0;
            box_centre(bx, by);
            const int called = eng::to_int(letters[size_t(currentturn)]);
            // If letter 2 was called, cells 0, 1 and 3 are zapped and the right cell stays free.
            for (int l = 0; l < 4; ++l) {
                if (l == called) continue;
                auto* z = static_cast<obj_zm_quizzap*>(scr_bullet_create(*this, bx + 1, by, obj_zm_quizzap::static_type()));
                if (!z || !z->is_alive()) continue;
                z->letter = l;
                z->countdown = zaplength;
                cell_centre(l, z->xx, z->yy);
            }
            currentturn += 1;
            timer = turnspeed;
            // After the last letter alarm 1 closes the quiz; otherwise alarm 0 just switches the
            // zapping off and the countdown to the next letter goes on.
            if (currentturn >= turns) {
                alarm[1] = int(zaplength);
                state = 2;
            } else {
                alarm[0] = int(zaplength);
            }
        }
    }
}

void obj_zm_quizzler::alarm_event(int n) {
    auto* a = eng::get<obj_zm_whip_animation>(int(animator));
    if (n == 0) {
        if (a) a->zapping = false;
        if (hit) {
            if (a) a->state = 3;
            instance_destroy();
        }
    } else if (n == 1) {
        if (a) a->zapping = false, a->state = 3;
        instance_destroy();
    }
}

void obj_zm_quizzler::destroy() {
    if (eng::Instance* m = zinkat_manager::manager()) m->visible = true;
}

void obj_zm_quizletter::step() {
    countdown -= 1;
    if (countdown <= 0) instance_destroy();
}

void obj_zm_quizletter::draw() {
    // The round bubble is a sprite: the engine's circles ask the heap for a polygon per call.
    const double r = outline ? 26 : 24, tip = outline ? 39 : 36, base = outline ? 19 : 16;
    // The bubble's tail points back against its direction of travel.
    const double back = direction() + 180;
    const eng::Color c = outline ? eng::c_black : eng::c_white;
    eng::draw_sprite_ext(spr("spr_zm_bubble"), 0, x, y, r / 24, r / 24, 0, c, 1);
    eng::draw_set_colour(c);
    const double tx = x + eng::lengthdir_x(tip, back), ty = y + eng::lengthdir_y(tip, back);
    eng::draw_triangle(tx, ty, x + eng::lengthdir_x(base, back + 90), y + eng::lengthdir_y(base, back + 90),
                       x + eng::lengthdir_x(base, back - 90), y + eng::lengthdir_y(base, back - 90), false);
    eng::draw_set_colour(eng::c_white);
}

void obj_zm_quizletter::draw_end() {
    // Only the white copy writes the letter, and it does so in the later draw pass so that no
    // bubble covers it.
    if (outline) return;
    eng::draw_sprite_ext(spr("spr_zm_letters"), letter, x, y, 2, 2, 0, eng::c_black, 1);
}

void obj_zm_quizzap::create() {
    scr_bullet_init(*this);
    destroyonhit = 0;
    // Stays hidden and harmless until the first step, because the letter that decides its angle is
    // set after create.
    active = 0;
    visible = false;
    sprite_index = spr("spr_zm_zapbox");
}

void obj_zm_quizzap::step() {
    if (init == 0) {
        init = 1;
        static const double angles[] = {0, 90, -90, 180};
        // The cell's square has its corner on the box centre; turned by 45 it covers the cell.
        image_angle = angles[eng::to_int(letter) & 3] + 45;
        image_xscale = image_yscale = 2;
        visible = true;
        active = 1;
    }
    countdown -= 1;
    if (countdown <= 0) instance_destroy();
}

void obj_zm_quizzap::user_event(int n) {
    // Event 5 is the hit. While a quiz is running and global.inv is below zero, it is also tallied
    // on the manager before the damage is dealt.
    if (n != 5 || active != 1) return;
    if (global.inv < 0 && eng::exists<obj_zm_quizzler>())
        if (auto* m = zinkat_manager::manager()) m->hitbysimonsaysattackcount += 1;
    bullet_hit();
}

void obj_zm_quizzap::draw() {
    eng::draw_sprite_ext(sprite_index, 0, x, y, image_xscale, image_yscale, image_angle, eng::c_white, 0.5);
    // The shaking uses jitter and not the battle's random numbers, so drawing leaves those
    // untouched.
    eng::draw_sprite_ext(spr("spr_zm_zap"), std::floor(jitter(0, 3)), x, y, image_xscale, image_yscale, image_angle, eng::c_white, 1);
    eng::draw_sprite_ext(spr("spr_zm_letters"), letter, xx + jitter(-2, 2), yy + jitter(-2, 2), 2,
                         2, 0, eng::c_black, 1);
}

void obj_zm_quiz_result::step() {
    timer += 1;
    // Pops in large and settles: scale 2.5 on the first step, 2 on the second and unchanged after
    // that.
    if (timer <= 2) image_xscale = image_yscale = 3 - 0.5 * timer;
    if (timer >= max_time) instance_destroy();
}
