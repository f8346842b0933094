// The music battle's stage manager: the end of every enemy turn (dances counted down, members
// snapping out of a dance with an alert, a narration and a line each), Zunka's reminder, the
// hand-over to the leader's dance lesson, and the milk that restores a member down to 1 HP.
#pragma once
#include "engine/core/instance.h"

#define OBJ_MUSICAL_CONTROLLER_FIELDS(X) \
    X(double, scon, 0)                   \
    X(double, milktimer, 0)              \
    X(double, whohealed, 0)              \
    X(double, milk, -4)                  \
    X(double, theystoppeddancing, 0)     \
    X(double, skiptext, 0)               \
    X(double, happyfeetscene, 0)         \
    X(double, akwenportrait, 0)          \
    X(double, narrating, 0)

class obj_musical_controller : public eng::Instance {
    VEL_OBJECT(obj_musical_controller, eng::Instance)
public:
    VEL_FIELDS(obj_musical_controller, OBJ_MUSICAL_CONTROLLER_FIELDS)
    void create() override;
    void step() override;
    void draw() override {}
    void alarm_event(int n) override;
    // 0: the end of the enemy turn.
    void user_event(int n) override;

private:
    void next_turn();
    void milk_scene();
};
