// Vases on wheels that swing across the second-floor hall, each pushed by a butler who runs
// from it when it rolls back at him. Touching a vase or a butler's feet sets every butler
// of the hall on the party; late on the alternate route an egg rolls there instead.
#pragma once
#include <string>

#include "engine/core/instance.h"

#define OBJ_QUEENVASEONWHEELS_FIELDS(X) \
    X(double, xx, 0)                    \
    X(double, t, 0)                     \
    X(double, increment, 2)             \
    X(double, amplitude, 360)           \
    X(double, type, 0)                  \
    X(bool, active, true)               \
    X(std::string, going, "left")       \
    X(double, tellspeed, 0)             \
    X(double, startX, 0)                \
    X(double, myTuxlet, 0)              \
    X(double, con, 0)                   \
    X(double, timer, 0)                 \
    X(double, eggmarker, -4)

class obj_queenvaseonwheels : public eng::Instance {
    VEL_OBJECT(obj_queenvaseonwheels, eng::Instance)
public:
    obj_queenvaseonwheels();
    VEL_FIELDS(obj_queenvaseonwheels, OBJ_QUEENVASEONWHEELS_FIELDS)
    void create() override;
    void step() override;
    void draw() override;
    void user_event(int n) override;
    void alarm_event(int n) override;

private:
    void swing();
    bool touched() const;
    void fly_away();
};

#define OBJ_TUXLET_POTCHASER_FIELDS(X) \
    X(double, target, -4)              \
    X(std::string, dir, "left")        \
    X(double, colX, 0)                 \
    X(double, colY, 0)                 \
    X(double, sweattimer, 0)

class obj_tuxlet_potchaser : public eng::Instance {
    VEL_OBJECT(obj_tuxlet_potchaser, eng::Instance)
public:
    obj_tuxlet_potchaser();
    VEL_FIELDS(obj_tuxlet_potchaser, OBJ_TUXLET_POTCHASER_FIELDS)
    void create() override;
    void step() override;
    void draw() override;
    bool fleeing() const;
};

// Every butler of the hall becomes a chase enemy; `broken` picks the look a broken vase
// gives them rather than a touch.
void potchasers_give_chase(bool broken);

class obj_controller_dw_mansion_east_2f_c : public eng::Instance {
    VEL_OBJECT(obj_controller_dw_mansion_east_2f_c, eng::Instance)
public:
    void step() override;
    void draw() override {}
};
