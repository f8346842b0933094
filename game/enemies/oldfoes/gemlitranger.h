// The gem ranger kept from the last journey: it steps aside each turn for a hovering slasher
// that keeps throwing swords at the heart; talked tired or flattered into sparing.
#pragma once
#include "game/battle/bullets/bullets.h"
#include "game/battle/enemy/enemy.h"

#define OBJ_GEMLITRANGER_FIELDS(X) \
    X(double, complimented, 0)     \
    X(double, talkpick, 0)

class obj_gemlitranger : public obj_monsterparent {
    VEL_OBJECT(obj_gemlitranger, obj_monsterparent)
public:
    VEL_FIELDS(obj_gemlitranger, OBJ_GEMLITRANGER_FIELDS)
    void create() override;
    void step() override;
    void draw() override;
    void user_event(int n) override;

private:
    void talk();
    void attack();
    void acts();
};

#define OBJ_DKNIGHT_SLASHER_FIELDS(X) \
    X(double, con, 0)                 \
    X(double, timer, 0)               \
    X(double, thrown, 0)              \
    X(double, movesiner, 0)           \
    X(double, movefactor, 0)          \
    X(double, throwernumber, 1)       \
    X(double, creator, -4)

// The ranger's stand-in for the wave: harmless itself, it hovers and throws. Cleared with the
// wave's bullets, and clearing it shows its ranger again.
class obj_dknight_slasher : public obj_collidebullet {
    VEL_OBJECT(obj_dknight_slasher, obj_collidebullet)
public:
    VEL_FIELDS(obj_dknight_slasher, OBJ_DKNIGHT_SLASHER_FIELDS)
    void create() override;
    void step() override;
    void destroy() override;
};
