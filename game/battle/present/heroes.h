// The party in battle: one hero object per party slot, standing on the left. The four
// children differ only in what the parent's create event sets up for their type.
#pragma once
#include "engine/core/instance.h"

// state picks the pose: 0 idle, 1 attack, 2 spell, 4 item, 6 act, 7 victory. The defaults for size
// and for the frame limits up to spellframes are Vrell's, and create() replaces them from the
// table; the sprite fields hold -1 until then. attacked, itemed and _victoried are flags that make
// a one-time action run once.
#define OBJ_HEROPARENT_FIELDS(X)      \
    X(double, char_, 1)               \
    X(double, myself, 0)              \
    X(double, state, 0)               \
    X(double, points, 0)              \
    X(double, hurt, 0)                \
    X(double, hurttimer, 0)           \
    X(double, flash, 0)               \
    X(double, becomeflash, 0)         \
    X(double, fsiner, 0)              \
    X(double, darkify, 0)             \
    X(double, darkentimer, 0)         \
    X(double, combatdarken, 1)        \
    X(double, siner, 0)               \
    X(double, attacktimer, 0)         \
    X(double, attackspeed, 0.5)       \
    X(double, attacked, 0)            \
    X(double, itemed, 0)              \
    X(double, acttimer, 0)            \
    X(double, defendtimer, 0)         \
    X(double, hurtindex, 0)           \
    X(double, thissprite, -1)         \
    X(double, index, 0)               \
    X(double, specdraw, 0)            \
    X(double, tu, 0)                  \
    X(double, mywidth, 68)            \
    X(double, myheight, 74)           \
    X(double, poisonamount, 0)        \
    X(double, poisontimer, 0)         \
    X(double, damage, 0)              \
    X(double, cancelattack, 0)        \
    X(double, _sideb, 0)              \
    X(double, _victoried, 0)          \
    X(double, victorytimer, 0)        \
    X(double, normalsprite, -1)       \
    X(double, idlesprite, -1)         \
    X(double, actreadysprite, -1)     \
    X(double, actsprite, -1)          \
    X(double, hurtsprite, -1)         \
    X(double, defendsprite, -1)       \
    X(double, attackreadysprite, -1)  \
    X(double, attacksprite, -1)       \
    X(double, itemsprite, -1)         \
    X(double, itemreadysprite, -1)    \
    X(double, spellreadysprite, -1)   \
    X(double, spellsprite, -1)        \
    X(double, defeatsprite, -1)       \
    X(double, victorysprite, -1)      \
    X(double, attackframes, 6)        \
    X(double, itemframes, 6)          \
    X(double, defendframes, 5)        \
    X(double, actframes, 7)           \
    X(double, actreturnframes, 10)    \
    X(double, spellframes, 10)        \
    X(double, victoryframes, 1)

class obj_heroparent : public eng::Instance {
    VEL_OBJECT(obj_heroparent, eng::Instance)
public:
    VEL_FIELDS(obj_heroparent, OBJ_HEROPARENT_FIELDS)
    void create() override;
    // Does more than paint: with no step override here, the timers, the alarm starts and the
    // poison all advance in draw, so a hero that is not drawn stands still in its action.
    void draw() override;
    // Alarm 1 lands the blow and alarm 4 casts; other numbers are ignored.
    void alarm_event(int n) override;

private:
    void fight_blow();
    void cast();
};

// The children add no members of their own. A further hero also needs VEL_REGISTER, a poses row
// with its type test in create(), and a case in battle_hero_type; without the test it would take
// Vrell's row.
#define VEL_BATTLE_HERO(N)                \
    class N : public obj_heroparent {     \
        VEL_OBJECT(N, obj_heroparent)     \
    };
VEL_BATTLE_HERO(obj_herovrell)
VEL_BATTLE_HERO(obj_herozunka)
VEL_BATTLE_HERO(obj_heroakwen)
VEL_BATTLE_HERO(obj_heroivrana)
#undef VEL_BATTLE_HERO

// The battle hero type of a character id (1 Vrell .. 4 Ivrana), or null.
eng::TypeInfo* battle_hero_type(int char_id);
