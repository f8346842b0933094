// The one rule by which a hero gains HP (in battle and in the field), revival, the heal
// presentations, and tension.
#pragma once
#include "engine/core/instance.h"

// Returns the HP actually gained.
double scr_heal(double slot, double amount);
void scr_healall(double amount);
void scr_revive(double slot);
// Heals the caller's `star` with the sparkle and the green number; returns the sparkle.
double scr_healitemspell(eng::Instance& self, double amount);
void scr_healallitemspell(eng::Instance& self, double amount);
void scr_bullet_heal(eng::Instance& self, double amount);
void scr_tensionheal(double amount);
void scr_raise_party();
// The heal sparkle and green number (or the full-HP word) over a hero object; the hero's
// number stack grows by one.
eng::Instance* present_heal(eng::Instance& hero, double slot, double amount);

// A short burst of heal sparkles: one on each of its frames 1, 4 and 7, then it goes.
#define OBJ_HEALEFFECT_FIELDS(X) X(double, timer, 0)
class obj_healeffect : public eng::Instance {
    VEL_OBJECT(obj_healeffect, eng::Instance)
public:
    VEL_FIELDS(obj_healeffect, OBJ_HEALEFFECT_FIELDS)
    void step() override;
};

// One sparkle that drifts off, speeding up and rising, while it grows and fades.
class obj_healsparkle : public eng::Instance {
    VEL_OBJECT(obj_healsparkle, eng::Instance)
public:
    void create() override;
    void step() override;
};
