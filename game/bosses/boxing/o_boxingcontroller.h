// The player's giant robot in the boxing duel: the boxing turn's phases, the buttons read
// frame by frame, the glides between its places, punching, dodging, ducking, being hurt, its
// punches landing on the queen robot and the hits and defeat it takes.
// User events: 0 start a boxing turn, 1 back to idle, 2 hurt, 3 defeat.
#pragma once
#include <string>

#include "engine/core/instance.h"
#include "game/bosses/boxing/boxing.h"

// One X(type, name, default) entry per field, handed to VEL_FIELDS below. Flags and states are
// doubles as well, and must stay so: punchcon uses 4.5 for a landed punch and dead uses 0.5 for a
// defeat requested but not begun, which an integer would cut to 4 and 0. create() writes some of
// these again, such as basex, basey, c and the health pair, so a changed default there has no
// effect unless create() changes too.
#define O_BOXINGCONTROLLER_FIELDS(X)                     \
    X(double, arcade, 0)                                 \
    X(double, wireframe_boxing, 0)                       \
    X(double, f, 2)                                      \
    X(double, c, 250)                                    \
    X(double, basex, 320)                                \
    X(double, basey, 390)                                \
    X(double, drawflip, 1)                               \
    X(double, cancontrol, 0)                             \
    X(double, boxingtimer, 0)                            \
    X(double, attackintrocon, 0)                         \
    X(double, attackintrotimer, 0)                       \
    X(double, arcaderesettimer, 0)                       \
    X(double, acttoenemytalktransition, 0)               \
    X(double, actpunchtimer, 0)                          \
    X(double, punchcon, 0)                               \
    X(double, punchtimer, 0)                             \
    X(double, hitattempt, 0)                             \
    X(double, missnoise, 0)                              \
    X(double, miss_timer, 0)                             \
    X(double, lastpunchside, 0)                          \
    X(double, dodgecon, 0)                               \
    X(double, dodgetimer, 0)                             \
    X(double, dodging, 0)                                \
    X(double, long_dodge, 0)                             \
    X(double, duckcon, 0)                                \
    X(double, ducktimer, 0)                              \
    X(double, ducking, 0)                                \
    X(double, long_duck, 0)                              \
    X(double, hurtcon, 0)                                \
    X(double, hurttimer, 0)                              \
    X(double, hurt_length, 11)                           \
    X(double, buffer_z, 0)                               \
    X(double, buffer_x, 0)                               \
    X(double, buffer_l, 0)                               \
    X(double, buffer_r, 0)                               \
    X(double, buffer_d, 0)                               \
    X(double, canpunch, 0)                               \
    X(double, defend, 0)                                 \
    X(double, damagetakenthisturn, 0)                    \
    X(double, dead, 0)                                   \
    X(double, dead_timer, 0)                             \
    X(double, health_count, 500)                         \
    X(double, health_count_max, 500)                     \
    X(double, disable_queen_blocking, 1)                 \
    X(std::string, dodge_string, "")                     \
    X(std::string, duck_string, "")                      \
    X(std::string, default_string, "default")            \
    X(double, invincible, 0)                             \
    X(double, invincibility_timer, 0)                    \
    X(double, beat_phase1_no_damage_taken_check, 0)      \
    X(double, beat_phase2_no_damage_taken_check, 0)      \
    X(double, beat_phase2_no_damage_taken, 0)            \
    X(double, phase3_hit_check, 0)                       \
    X(double, phase3_damage_multiplier, 0)               \
    X(double, failed_kick_tutorial_counter, 1)           \
    X(double, succeeded_kick_tutorial, 0)                \
    X(double, damageoverride, 0)                         \
    X(double, healoverride, 0)                           \
    X(double, tpoverride, 0)                             \
    X(double, hit_baseball, 0)                           \
    X(double, hit_baseball_check, 0)                     \
    X(double, color_fade_alpha, 0)                       \
    X(double, laserpunchfadetimer, 0)                    \
    X(double, arcade_mode_last_punched_direction, 0)     \
    X(double, headsprite, -1)                            \
    X(double, headcolor, 0xFFFFFF)                       \
    X(double, specialcon, 0)                             \
    X(double, special_punch_turns, 0)                    \
    X(double, special_punch_count, 0)                    \
    X(double, flameactive, 0)                            \
    X(double, laseractive, 0)                            \
    X(double, swordactive, 0)                            \
    X(double, duckactive, 0)                             \
    X(double, turboactive, 0)                            \
    X(double, damage_multiplier, 1)                      \
    X(double, punch_speed_multiplier, 1)                 \
    X(double, specialcontimer, 0)                        \
    X(double, flametimer, 0)                             \
    X(double, flamepunch, 0)                             \
    X(double, lasertimer, 0)                             \
    X(double, laserpunch, 0)                             \
    X(double, turbo_fade_alpha, 0)                       \
    X(double, turbo_fade_state, 0)                       \
    X(double, sword_fade_alpha, 0)                       \
    X(double, sword_fade_state, 0)

// At most one of punchcon, dodgecon, duckcon and hurtcon is non-zero: a move starts when the
// others are 0, or after user_event(1) has cleared them. Keep this when adding a move, because all
// the machines write x, y, the speeds and image_index and would fight over them.
class o_boxingcontroller : public eng::Instance {
    VEL_OBJECT(o_boxingcontroller, eng::Instance)
public:
    // In the move states 0 means idle and higher values are stages in order, with the matching
    // timer counting inside them. The buffers hold frames left for a press to take effect, and
    // dodging and ducking cover just the protected part of a move, which is shorter than the move
    // itself.
    VEL_FIELDS(o_boxingcontroller, O_BOXINGCONTROLLER_FIELDS)
    void create() override;
    void step() override;
    void end_step() override;
    // Event 0 advances the phase by one from wherever it stands, and event 2 does nothing while
    // invincible is non-zero, so neither can be assumed to have had its usual effect.
    void user_event(int n) override;
    void draw() override;
    // Takes the box by non-const reference because it may destroy a ball's box or mark a kick on
    // it.
    void on_hitbox(o_boxing_hitbox& box);

    // The punch's test against the queen robot: true when it lands.
    bool punch_lands();

private:
    // Not a plain query: it uses up one tick of actpunchtimer and can stop vertical movement.
    bool frozen();
    void defeat_step();
    void glide();
    // Handles phases 1 and 2, and calls end_boxing_turn() in the same step that phase 3 is
    // reached.
    void boxing_turn();
    void end_boxing_turn();
    void read_input();
    // Reads the buffers, not the buttons, so a press made slightly early still counts once the
    // robot is free.
    void start_actions();
    void punch_machine();
    void dodge_machine();
    void duck_machine();
    void hurt_machine();
    // Called from punch_machine() at the strike once punch_lands() has agreed; it leaves punchcon
    // at 4.5, and the machine carries on from there.
    void land_punch();
    // Lowers global.hp[1] directly and may leave it below zero; on_hitbox() then copies it to
    // health_count and raises the defeat event.
    void story_damage(const o_boxing_hitbox& box);
};
