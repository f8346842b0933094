// What every attack of the final form shares: the boss and its attack controller found by
// name (they live in the boss's own folder, which these attacks sit inside), the bullet box's
// edges, the shootable colour, the hit and cut feedback, and the parent type of every attack
// object that hurts: element 6, the boss's attack x 5, the controller's target, and its
// reaction to the yellow heart's shots.
#pragma once
#include <string_view>

#include "engine/base/color.h"
#include "engine/core/instance.h"
#include "game/battle/bullets/bullets.h"
#include "game/bosses/finalform/jneo_bullet.h"

class obj_yheart_shot;
class obj_heart;

namespace ffa {

// The boss, and its current attack controller; null when there is none.
eng::Instance* boss();
eng::Instance* controller();
// A number of the boss (`fallback` without a boss or a field of that name).
double boss_num(const char* field, double fallback = 0);
void boss_set(const char* field, double v);
// An element of one of the boss's part arrays ("partx", 5).
double boss_part(const char* array, int i, double fallback = 0);
void boss_set_part(const char* array, int i, double v);
double ctrl_num(const char* field, double fallback = 0);
void ctrl_set(const char* field, double v);
// An instance of a type another area registers, found without building its name; null when
// the type is not there.
eng::Instance* make_cached(std::string_view type, double x, double y);
// The boss's attack x 5; `fallback` without a boss.
double boss_damage(double fallback);
// The controller's target; `fallback` without a controller.
double ctrl_target(double fallback);
// The boss's current difficulty (0 without a boss).
double difficulty();
// The alternate route's phase (0 off it).
double sideb_phase();
// Adds mercy to the wave's account and shows it over the boss; false (nothing done) when the
// boss is hurt or the alternate route is past its second phase.
bool earn_mercy(double amount);
// Costs the boss a share of its maximum HP, rounded up, never below 1 HP.
void cost_boss_hp(double share);

struct Box {
    double x = 0, y = 0, left = 0, right = 0, top = 0, bottom = 0, w = 0, h = 0;
    bool found = false;
};
// The bullet box as drawn now (the view's centre-ish default square without one).
Box box();

double vx();
double vy();
obj_heart* heart();

// Light blue to cyan, pulsing with t.
eng::Color shootable_blend(double t);
// The light blue of a healthy shootable body at rest.
eng::Color blue_col();

// The hit sound, the cutting sound, a cut afterimage of `who`.
void hurt_sound();
void cut_sound(double volume = 0.7);
void cut_away(eng::Instance& who, bool flash);
// The third yellow hit animation at `at`, scaled like it.
void hit_anim(const eng::Instance& at);
// Ends a shot with its hit animation.
void spend(obj_yheart_shot& s);
bool is_big(const obj_yheart_shot& s);
double shot_damage(const obj_yheart_shot& s);

}  // namespace ffa

#define OBJ_JNEO_ATTACKBULLET_FIELDS(X) \
    X(double, type, 0)                  \
    X(double, special, 0)               \
    X(double, timer, 0)

// The attacks' common ground on the battle's bullet parent: a type, a `special` and a timer
// that most attack objects carry. Shots reach them through `shot_hit`.
class obj_jneo_attackbullet : public obj_jneo_bulletparent {
    VEL_OBJECT(obj_jneo_attackbullet, obj_jneo_bulletparent)
public:
    VEL_FIELDS(obj_jneo_attackbullet, OBJ_JNEO_ATTACKBULLET_FIELDS)
};

#define OBJ_JNEO_HEATATTACK_BULLET_FIELDS(X) \
    X(double, dir, 0)                        \
    X(double, f, 1)                          \
    X(double, selfmove, 1)

// The straight bullet of radial bursts: it speeds up by 1.4 px a frame along `dir`.
class obj_jneo_heatattack_bullet : public obj_jneo_attackbullet {
    VEL_OBJECT(obj_jneo_heatattack_bullet, obj_jneo_attackbullet)
public:
    VEL_FIELDS(obj_jneo_heatattack_bullet, OBJ_JNEO_HEATATTACK_BULLET_FIELDS)
    void create() override;
    void step() override;
};

// The room-bounds leaving rule.
bool ffa_outside_room(const eng::Instance& i);
