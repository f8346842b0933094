// The small mouse: talks in a balloon, sends critters out of holes or a cursor along the
// heart's own path, and is caught in a basket the player drops over the swinging enemies.
// "Upgrade" has a cat chase it off and take its place in the battle.
#pragma once
#include <array>

#include "game/battle/enemy/enemy.h"

#define OBJ_NIBBET_ENEMY_FIELDS(X)                 \
    X(bool, trappingX, false)                      \
    X(bool, remove, false)                         \
    X(bool, trappedText, false)                    \
    X(double, basket, -4)                          \
    X(bool, zinkat_joined, false)                  \
    X(double, fearact, 0)                          \
    X(double, complimentact, 0)                    \
    X(double, nact_count, 0)                       \
    X(double, nise_zunka, -100)                    \
    X((std::array<double, 3>), caught, {})         \
    X(double, caughtamount, 0)                     \
    X(double, zinkatmarker, -4)

class obj_nibbet_enemy : public obj_monsterparent {
    VEL_OBJECT(obj_nibbet_enemy, obj_monsterparent)
public:
    VEL_FIELDS(obj_nibbet_enemy, OBJ_NIBBET_ENEMY_FIELDS)
    void create() override;
    void step() override;
    void draw() override;
    void alarm_event(int n) override;
    void user_event(int n) override;

private:
    void turn();
    void acts();
    void end_of_act();
};

class obj_act_hitbox;

#define OBJ_NIBBET_BASKET_FIELDS(X)                 \
    X(double, maker, 0)                             \
    X(double, biggestwidth, 1)                      \
    X(double, biggestheight, 1)                     \
    X((std::array<double, 3>), cancatch, {})        \
    X((std::array<double, 3>), isnibbet, {})        \
    X((std::array<double, 3>), caught, {})          \
    X(double, init, 0)                              \
    X((std::array<double, 3>), mymonster, {})       \
    X((std::array<double, 3>), monsterx, {})        \
    X((std::array<double, 3>), monstersiner, {})    \
    X((std::array<double, 3>), monsterhit, {})      \
    X((std::array<double, 3>), monsterhitbox, {})   \
    X((std::array<double, 3>), baskety, {})         \
    X(double, siner, 0)                             \
    X(double, basketx, 0)                           \
    X(double, magnitude, 50)                        \
    X(double, sineradd, 0)                          \
    X(double, dropped, 0)                           \
    X(double, con, 0)                               \
    X(double, caughttotal, 0)

// The basket of a trap ACT: swings over the enemies until the menu button drops it.
class obj_nibbet_basket : public eng::Instance {
    VEL_OBJECT(obj_nibbet_basket, eng::Instance)
public:
    VEL_FIELDS(obj_nibbet_basket, OBJ_NIBBET_BASKET_FIELDS)
    void create() override;
    void step() override;
    void alarm_event(int n) override;
    void on_zone(obj_act_hitbox& zone);
};

#define OBJ_ACT_HITBOX_FIELDS(X) \
    X(double, which, 0)          \
    X(double, parentid, -4)

// The catch zone that rides on one enemy while the basket swings.
class obj_act_hitbox : public eng::Instance {
    VEL_OBJECT(obj_act_hitbox, eng::Instance)
public:
    VEL_FIELDS(obj_act_hitbox, OBJ_ACT_HITBOX_FIELDS)
    void create() override;
    void step() override;
    void draw() override {}
};

// The basket of Akwen's joke, dropped on Zunka.
class obj_nibbet_basket_zunka : public eng::Instance {
    VEL_OBJECT(obj_nibbet_basket_zunka, eng::Instance)
public:
    void create() override;
    void step() override;
};

namespace nibbet {
// The pattern a mouse in `slot` picks on the wave's frame 16: 17 holes, 19 trail.
int choose_pattern(int slot);
}  // namespace nibbet
