// The rival hanging from the queen's control wire during her battle: the hostage. He is no
// battle slot (no turns, no HP); he hovers beside her, gets out of the way of throws and the
// tornado, fades during waves, shakes when his wire is loosened and hands over the mercy a
// throw earned. The little plugs that dangle down during one of her speeches live here too.
#pragma once
#include "engine/core/instance.h"

#define OBJ_ULWICKPLUG_ENEMY_FIELDS(X) \
    X(double, con, 0)                  \
    X(double, timer, 0)                \
    X(double, siner, 0)                \
    X(double, alphacon, 0)             \
    X(double, shake, 0)                \
    X(double, shake2, 0)               \
    X(double, flash, 0)                \
    X(double, fsiner, 0)               \
    X(double, ulwickmercy, 0)          \
    X(double, introtimer, -1)          \
    X(double, savey, 0)                \
    X(double, resty, 0)                \
    X(double, restx, 0)                \
    X(double, introx, 0)               \
    X(double, introy, 0)               \
    X(double, xx, 0)                   \
    X(double, yy, 0)

class obj_ulwickplug_enemy : public eng::Instance {
    VEL_OBJECT(obj_ulwickplug_enemy, eng::Instance)
public:
    VEL_FIELDS(obj_ulwickplug_enemy, OBJ_ULWICKPLUG_ENEMY_FIELDS)
    void create() override;
    void step() override;
    void draw() override;
    void alarm_event(int n) override;
    // 0: the hit reaction.
    void user_event(int n) override;
    // Where he hovers now, about his rest height.
    double hover_y() const;
};

#define OBJ_QUEEN_BATTLE_PLUG_FIELDS(X) \
    X(double, con, 0)                   \
    X(double, timer, 0)

class obj_queen_battle_plug : public eng::Instance {
    VEL_OBJECT(obj_queen_battle_plug, eng::Instance)
public:
    VEL_FIELDS(obj_queen_battle_plug, OBJ_QUEEN_BATTLE_PLUG_FIELDS)
    void create() override;
    void step() override;
};
