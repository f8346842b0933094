// The queen's giant robot: idle hops, hurt, dizziness and knock-backs, the fixed attack list
// of each boxing turn and her close attacks (punch, kick, splash, laugh, pirouette dive) with
// the decoys, telegraph light and spray they make.
// User events: 1 back to idle, 2 next attack, 5 flash copy, 6 build the turn's list.
#pragma once
#include <array>

#include "engine/core/instance.h"
#include "game/bosses/boxing/boxing.h"
#include "game/bosses/boxing/scaled_pictures.h"

using QueenList = std::array<double, 20>;

#define O_BOXINGQUEEN_FIELDS(X)                   \
    X(double, f, 2)                               \
    X(double, basex, 320)                         \
    X(double, basey, 300)                         \
    X(double, original_depth, 9)                  \
    X(double, drawflip, 0)                        \
    X(double, nextdrawflip, -1)                   \
    X(double, force_drawflip, 0)                  \
    X(double, arcade, 0)                          \
    X(double, white_flash, 0)                     \
    X(double, specialcon, 0)                      \
    X(double, specialcontimer, 0)                 \
    X(double, health_count, 1000)                 \
    X(double, health_count_max, 1000)             \
    X(double, health_count_prev, 1000)            \
    X(double, health_count_prev_timer_set, 24)    \
    X(double, health_count_prev_timer, 0)         \
    X(double, damagetakenincrease, 0)             \
    X(double, state, 0)                           \
    X(double, myturn, 0)                          \
    X(double, movetimer, 0)                       \
    X(double, attackthreshold, 45)                \
    X(double, attackthresholddefault, 45)         \
    X(double, attacktype, 1)                      \
    X(double, attackcon, 0)                       \
    X(double, attacktimer, 0)                     \
    X(double, kick_amount, 1)                     \
    X(double, splash_amount, 1)                   \
    X(double, pirouette_amount, 1)                \
    X(double, wheel_amount, 3)                    \
    X(double, punch_type, 0)                      \
    X(double, wheel_type, 0)                      \
    X(double, firstquickpunch, 1)                 \
    X(double, kicks_done, 0)                      \
    X(double, playerhitbykick, 0)                 \
    X(double, dodgehintcount, 3)                  \
    X(double, duckhintcount, 3)                   \
    X(double, invincible_l, 0)                    \
    X(double, invincible_r, 0)                    \
    X(double, makedizzy, 0)                       \
    X(double, dizzytimer, 0)                      \
    X(double, enddizzy, 0)                        \
    X(double, hurttimer, 0)                       \
    X(double, attack_succeeded, 0)                \
    X(double, combo, 0)                           \
    X(double, times_hit_in_a_row, 0)              \
    X(double, shortcomboend, 0)                   \
    X(double, noattack, 0)                        \
    X(double, hurt_fx1_timer, 0)                  \
    X(double, hurt_fx1_timer2, 0)                 \
    X(double, hurt_fx1_state, 1)                  \
    X(double, knockside, 0)                       \
    X(double, jolt, 0)                            \
    X(double, actpunchtimer, 0)                   \
    X(double, bouncetimer, 0)                     \
    X(double, fliptimer, 0)                       \
    X(double, flipthreshold, 60)                  \
    X(double, pacifist, 1)                        \
    X(QueenList, list_attacktype, {})             \
    X(QueenList, list_attackamount, {})           \
    X(QueenList, list_attackvariant, {})          \
    X(QueenList, list_attackwait, {})             \
    X(double, attackcountmax, 0)                  \
    X(double, attackcount, 0)                     \
    X(double, attackpattern, 0)                   \
    X(double, pattern_state, 0)                   \
    X(double, usedbaseball, 0)                    \
    X(double, has_boss_done_pattern7, 0)          \
    X(double, finalbaseballused, 0)               \
    X(double, arcadebaseballused, 0)              \
    X(double, boxing_game_music, -1)              \
    X(double, finalphasearcadecon, 0)             \
    X(double, pattern_phase, 0)                   \
    X(double, attackorderlooping, 0)              \
    X(double, attackorderloopingturn, 0)          \
    X(double, phaseprevious, 2)                   \
    X(double, phase_transition, 0)                \
    X(double, phase_transition_timer, 0)          \
    X(double, stomp_speed, 0.1)                   \
    X(double, index_previous, 0)                  \
    X(double, player_dead_timer, 0)               \
    X(double, wheelsoundtimer, 0)                 \
    X(double, wheeltimer, 10)                     \
    X(double, wheel_count, 0)                     \
    X(double, wheel_done, 0)                      \
    X(double, minitimer, 0)                       \
    X(double, firstwheelattackdelay, 10)          \
    X(double, first_octagon_attack, 0)            \
    X(double, baseball_amount, 0)                 \
    X(double, first_normal_baseball_throw, 0)     \
    X(double, baseball_hit_boss_number, 0)        \
    X(double, blocking, 0)                        \
    X(double, final_sequence_red_state, 0)        \
    X(double, final_sequence_red_alpha, 0)        \
    X(double, crescent_explosion_timer, 0)        \
    X(double, text_state, 0)                      \
    X(double, hum, -1)                            \
    X(double, remx, 0)                            \
    X(double, remy, 0)                            \
    X(double, fsiner, 0)                          \
    X(double, prekick_timer, 0)                   \
    X(double, ohpitch, 0)                         \
    X(double, laughtimer, 0)                      \
    X(double, pirouette_count, 0)                 \
    X(double, delayattacktelegraph, 0)            \
    X(double, dizzyframe, 0)                      \
    X(double, divehitbox, -4)

class o_boxingqueen : public eng::Instance {
    VEL_OBJECT(o_boxingqueen, eng::Instance)
public:
    VEL_FIELDS(o_boxingqueen, O_BOXINGQUEEN_FIELDS)
    void create() override;
    void destroy() override;
    void step() override;
    void user_event(int n) override;
    void draw() override;

    // Her side of a landed punch of the robot: series, timers, dizziness, hurt.
    void take_punch(bool override_punch, bool left_punch);
    // The side sign of her attacks: -1 facing 0, +1 facing 1.
    double side() const { return drawflip == 0 ? -1 : 1; }
    // Ends the running attack: stopped, at home height, back to idle.
    void end_attack();
    // The opening of a punch or splash: untouchable, aside and up, on to the wind-up.
    void step_aside(double hs);

private:
    void idle();
    void hurt();
    void attack();
    void dizzy();
    bool knockback();
    void build_list();
    void take_entry();
    void advance_pattern();
    // The looped order at the end of a list: marks the loop, moves a round a pacifist sat out.
    void after_list();
    // One frame of the animation between rounds; false when the rest of her frame still runs.
    bool round_change_frame();
    // One frame of her celebration over the beaten robot, which opens the loss screen.
    void victory_frame();
    void qb(double type, double amount, double variant, double wait);
    void punch_attack();
    void kick_attack();
    void splash_attack();
    void laugh_attack();
    void pirouette_attack();
    void wheel_attack();
    void baseball_attack();
    void background_attack();
    void final_attack();
    // After the final ball came down on her: red, speech, leap and the rocket punch.
    void finale();
    // The ball that came back down strikes her: a big bite, dizzy, open to punches.
    void baseball_strike();
    // Back at her base after a leap: the third round's bonus for a robot not hit since.
    void landed_bonus();
};

// Empties her list (`attackpattern` back to 0).
void scr_qb_reset(o_boxingqueen& q);

// A falling decoy of the pirouette dive, with its own dive hitbox.
#define O_FALLINGQUEEN_FIELDS(X) X(double, myhitbox, -4)
class o_fallingqueen : public eng::Instance {
    VEL_OBJECT(o_fallingqueen, eng::Instance)
public:
    VEL_FIELDS(o_fallingqueen, O_FALLINGQUEEN_FIELDS)
    void create() override;
    void step() override;
};

// The splash's telegraph: a short green glow over her.
#define OBJ_GREEN_LIGHT_FIELDS(X) X(double, timer, 0)
class obj_green_light : public eng::Instance {
    VEL_OBJECT(obj_green_light, eng::Instance)
public:
    VEL_FIELDS(obj_green_light, OBJ_GREEN_LIGHT_FIELDS)
    void create() override;
    void step() override;
};

// The splash's spray, gone after four frames of its animation.
class o_boxing_splash : public eng::Instance {
    VEL_OBJECT(o_boxing_splash, eng::Instance)
public:
    void create() override;
    void step() override;
    // The animation wraps back to its first frame before the step could see frame 4.
    void animation_end() override { instance_destroy(); }
};

// Her glow in the no-hit last round: a teal copy of her rises off her every frame.
class obj_boxingqueen_aura : public eng::Instance {
    VEL_OBJECT(obj_boxingqueen_aura, eng::Instance)
public:
    void step() override;
    void end_step() override;
    void draw() override {}
    void cleanup() override { pictures.clear(); }
    // Her frames filtered once for all her copies.
    boxing::ScaledPictures pictures;
};

class o_boxingqueen_aura_image : public eng::Instance {
    VEL_OBJECT(o_boxingqueen_aura_image, eng::Instance)
public:
    void end_step() override;
    void draw() override;
};
