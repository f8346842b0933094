// The cat manager's two attacks. The whip: a lash timer drives the puppet that swings the whip,
// whose ball marks where the heart was, lands there and sends out crosses of zaps. The quiz:
// the box turns into a diamond of four lettered cells; she calls letters, then zaps every
// cell but the called one.
#pragma once
#include <array>

#include "game/battle/bullets/bullets.h"

#define OBJ_ZM_WHIP_ATTACK_FIELDS(X) \
    X(double, state, 0)              \
    X(double, attacktimer, 0)        \
    X(double, animSpeed, 1)          \
    X(double, creator, 0)            \
    X(double, difficulty, 0)         \
    X(double, animator, -4)          \
    X(double, init, 0)               \
    X(double, damage, 0)             \
    X(double, target, 0)             \
    X(eng::Value, element, 6.0)      \
    X(double, grazepoints, 4)

class obj_zm_whip_attack : public obj_bulletgenparent {
    VEL_OBJECT(obj_zm_whip_attack, obj_bulletgenparent)
public:
    VEL_FIELDS(obj_zm_whip_attack, OBJ_ZM_WHIP_ATTACK_FIELDS)
    void create() override;
    void step() override;
    void destroy() override;
    void draw() override {}
};

#define OBJ_ZM_WHIP_ANIMATION_FIELDS(X)           \
    X(double, state, 0)                           \
    X(double, lastState, 0)                       \
    X(double, attacktimer, 0)                     \
    X(double, timer, 0)                           \
    X(double, animConst, 3 * 3.141592653589793)   \
    X(double, animSpeed, 1)                       \
    X((std::array<double, 6>), sprite, {})        \
    X((std::array<double, 6>), xOffset, {})       \
    X((std::array<double, 6>), yOffset, {})       \
    X(double, targetx, 0)                         \
    X(double, targety, 0)                         \
    X(double, attackoffset, 0)                    \
    X(double, whipball, -4)                       \
    X(bool, quizmode, false)                      \
    X(bool, quizloop, false)                      \
    X(bool, zapping, false)                       \
    X(double, zaptimer, 0)                        \
    X(double, difficulty, 0)                      \
    X(double, damage, -1)                         \
    X(double, target, -1)                         \
    X(double, creator, 0)                         \
    X(eng::Value, element, 6.0)                   \
    X(double, init, 0)

// The manager as a puppet swinging her whip; fires the zaps outside the quiz.
class obj_zm_whip_animation : public obj_bulletparent {
    VEL_OBJECT(obj_zm_whip_animation, obj_bulletparent)
public:
    VEL_FIELDS(obj_zm_whip_animation, OBJ_ZM_WHIP_ANIMATION_FIELDS)
    void create() override;
    void step() override;
    void draw() override;
    void end_step() override;
    // The hand point relative to the animation for the pose phase `t`.
    void hand_point(double t, double& hx, double& hy) const;

private:
    void pose(bool paint);
};

#define OBJ_ZM_WHIP_FIELDS(X)   \
    X(double, dodraw, 0)        \
    X(double, warning, 0)       \
    X(double, warnoffset, 0)    \
    X(double, origx, 0)         \
    X(double, origy, 0)

// The ball at the whip's end: harmless until it zaps.
class obj_zm_whip : public obj_collidebullet {
    VEL_OBJECT(obj_zm_whip, obj_collidebullet)
public:
    VEL_FIELDS(obj_zm_whip, OBJ_ZM_WHIP_FIELDS)
    void create() override;
    void draw() override;
};

#define OBJ_ZM_QUIZZLER_FIELDS(X)               \
    X(double, difficulty, 0)                    \
    X(double, turns, 1)                         \
    X(double, turnspeed, 30)                    \
    X(double, zaplength, 20)                    \
    X((std::array<double, 8>), letters, {})     \
    X(double, currentturn, 0)                   \
    X(double, state, 0)                         \
    X(double, timer, 0)                         \
    X(double, animator, -4)                     \
    X(double, creator, 0)                       \
    X(double, controller, -4)                   \
    X(bool, hit, false)                         \
    X(double, turnlength, 0)                    \
    X(double, dojo, 0)                          \
    X(double, init, 0)                          \
    X(double, damage, 50)                       \
    X(double, target, 0)                        \
    X(eng::Value, element, 6.0)

// One quiz: calls its letters, then answers each with zaps over the other three cells.
class obj_zm_quizzler : public obj_bulletparent {
    VEL_OBJECT(obj_zm_quizzler, obj_bulletparent)
public:
    VEL_FIELDS(obj_zm_quizzler, OBJ_ZM_QUIZZLER_FIELDS)
    void begin_step() override;
    void alarm_event(int n) override;
    void destroy() override;
    void draw() override {}
};

namespace zm_quiz {
// Letters per quiz, pacing and zap length by difficulty.
struct Pace {
    int turns;
    double turnspeed, zaplength, gap;
};
Pace pace(double difficulty);
// The direction of letter k of a quiz of n letters.
double letter_direction(int k, int n);
// How long bubble k of a quiz of n letters lasts.
double bubble_life(int k, int n);
// A letter unlike `last` (-1: any).
int next_letter(double last);
}  // namespace zm_quiz

#define OBJ_ZM_QUIZLETTER_FIELDS(X) \
    X(bool, outline, false)         \
    X(double, letter, 0)            \
    X(double, countdown, 20)

class obj_zm_quizletter : public obj_bulletparent {
    VEL_OBJECT(obj_zm_quizletter, obj_bulletparent)
public:
    VEL_FIELDS(obj_zm_quizletter, OBJ_ZM_QUIZLETTER_FIELDS)
    void step() override;
    void draw() override;
    void draw_end() override;
};

#define OBJ_ZM_QUIZZAP_FIELDS(X) \
    X(double, letter, -1)        \
    X(double, countdown, 20)     \
    X(double, xx, 0)             \
    X(double, yy, 0)             \
    X(double, init, 0)

class obj_zm_quizzap : public obj_collidebullet {
    VEL_OBJECT(obj_zm_quizzap, obj_collidebullet)
public:
    VEL_FIELDS(obj_zm_quizzap, OBJ_ZM_QUIZZAP_FIELDS)
    void create() override;
    void step() override;
    void draw() override;
    void user_event(int n) override;
};

#define OBJ_ZM_QUIZ_RESULT_FIELDS(X) \
    X(double, timer, 0)              \
    X(double, max_time, 45)

class obj_zm_quiz_result : public obj_bulletparent {
    VEL_OBJECT(obj_zm_quiz_result, obj_bulletparent)
public:
    VEL_FIELDS(obj_zm_quiz_result, OBJ_ZM_QUIZ_RESULT_FIELDS)
    void step() override;
};
