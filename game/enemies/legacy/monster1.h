// The older battle system's test enemy, "Known Quantity", as its test battle fields three of
// them: it says nothing in its balloon, leaves its wave to a controller with nothing to do, and
// answers two ACTs: the first wins it over at once, the second has the first two heroes strike it.
#pragma once
#include "game/battle/enemy/enemy.h"

class obj_monster1 : public obj_monsterparent {
    VEL_OBJECT(obj_monster1, obj_monsterparent)
public:
    void create() override;
    void step() override;
    void draw() override;
    void user_event(int n) override;

private:
    void acts();
};

#define OBJ_SIMPLECONTROLLER_FIELDS(X) \
    X(double, damage, 0)               \
    X(double, target, 0)

// The older system's wave controller: it only holds what its enemy handed it, and goes with
// the wave so that a long test battle does not pile them up.
class obj_simplecontroller : public eng::Instance {
    VEL_OBJECT(obj_simplecontroller, eng::Instance)
public:
    VEL_FIELDS(obj_simplecontroller, OBJ_SIMPLECONTROLLER_FIELDS)
    void create() override { visible = false; }
    void step() override;
};
