// The whip-carrying manager of the mansion's robot cats: a puppet of six swaying parts. She
// whips, or, when ordered, runs her call-and-repeat quiz, which hardens while the player gets
// through it cleanly; a cat struck down turns her against the party.
#pragma once
#include <array>

#include "game/battle/enemy/enemy.h"

#define OBJ_ZINKAT_MANAGER_ENEMY_FIELDS(X)             \
    X((std::array<double, 6>), sprite, {})             \
    X((std::array<double, 6>), sparesprite, {})        \
    X((std::array<double, 6>), xOffset, {})            \
    X((std::array<double, 6>), yOffset, {})            \
    X(double, timer, 0)                                \
    X(double, timesOrdered, 0)                         \
    X(double, timesCharged, 0)                         \
    X(double, quizDifficulty, 0)                       \
    X(double, overrideAttack, 0)                       \
    X(bool, tailcheck, false)                          \
    X(bool, knifecheck, false)                         \
    X(double, lastQuizLetter, 0)                       \
    X(double, init, 0)                                 \
    X(double, violenceused, 0)                         \
    X(double, violenceusedcon, 0)                      \
    X(double, hitbysimonsaysattackcount, 0)            \
    X(double, simonsayscon, 0)                         \
    X(double, rr, 0)                                   \
    X(double, dc, -4)

class obj_zinkat_manager_enemy : public obj_monsterparent {
    VEL_OBJECT(obj_zinkat_manager_enemy, obj_monsterparent)
public:
    VEL_FIELDS(obj_zinkat_manager_enemy, OBJ_ZINKAT_MANAGER_ENEMY_FIELDS)
    void create() override;
    void step() override;
    void draw() override;
    void alarm_event(int n) override;
    void user_event(int n) override;

private:
    void turn();
    void acts();
};

namespace zinkat_manager {
// The six parts in the order they are drawn, with their sway: extra offset and angle for the
// phase counter t (s = sin(t/6), c = cos(t/6)).
struct PartPose {
    int part;
    double dx, dy, angle;
};
std::array<PartPose, 6> idle_pose(double t);
// The manager of the battle, or null.
obj_zinkat_manager_enemy* manager();
// Starts the attacks' shakes and flickers from the top (a new battle).
void restart_shakes();
}  // namespace zinkat_manager
