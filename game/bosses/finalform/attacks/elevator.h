// The elevator: the heart rides a car with three stops and moves it by shooting its up and
// down buttons, while arms slide in at the right, one per lane, each charging a laser that
// fires a giant heart along its lane. Electric orbs join at the harder levels.
#pragma once
#include <array>
#include <string>

#include "game/bosses/finalform/attacks/ffa_common.h"

#define OBJ_JNEO_ELEVATOR_TEST_FIELDS(X)        \
    X(double, heartobj, -4)                     \
    X(double, pos, 1)                           \
    X(double, idealpos, 1)                      \
    X((std::array<double, 3>), ypos, {})        \
    X(double, movecon, 0)                       \
    X(std::string, my_direction, "up")          \
    X(double, buttona, -4)                      \
    X(double, buttonb, -4)

class obj_jneo_elevator_test : public eng::Instance {
    VEL_OBJECT(obj_jneo_elevator_test, eng::Instance)
public:
    obj_jneo_elevator_test();
    VEL_FIELDS(obj_jneo_elevator_test, OBJ_JNEO_ELEVATOR_TEST_FIELDS)
    void create() override;
    void step() override;
    void end_step() override;
    void draw() override;
    void destroy() override;
    // Moves a stop in `my_direction`, when idle.
    void user_event(int n) override;
};

#define OBJ_JNEO_ELEVATOR_TEST_BUTTON_FIELDS(X) \
    X(std::string, my_direction, "up")          \
    X(double, invincible, 0)

class obj_jneo_elevator_test_button : public eng::Instance {
    VEL_OBJECT(obj_jneo_elevator_test_button, eng::Instance)
public:
    obj_jneo_elevator_test_button();
    VEL_FIELDS(obj_jneo_elevator_test_button, OBJ_JNEO_ELEVATOR_TEST_BUTTON_FIELDS)
    void step() override;
    void on_shot(obj_yheart_shot& s);
};

#define OBJ_JNEO_ELEVATOR_ARM_FIELDS(X) \
    X(double, lastType, 0)              \
    X(double, con, 0)                   \
    X(double, movetimer, 0)             \
    X(double, timer, 0)                 \
    X(double, siner, 0)

class obj_jneo_elevator_arm : public eng::Instance {
    VEL_OBJECT(obj_jneo_elevator_arm, eng::Instance)
public:
    obj_jneo_elevator_arm();
    VEL_FIELDS(obj_jneo_elevator_arm, OBJ_JNEO_ELEVATOR_ARM_FIELDS)
    void create() override;
    void step() override;
    void destroy() override;
    // Starts sliding out and frees its lane.
    void leave();
};

#define OBJ_JNEO_BIGLASER_ELEVATOR_FIELDS(X) \
    X(double, parent, -4)                    \
    X(double, firecon, 0)                    \
    X(double, effecttimer, 0)                \
    X(double, orbsize, 0)                    \
    X(double, siner, 0)

class obj_jneo_biglaser_elevator : public obj_jneo_attackbullet {
    VEL_OBJECT(obj_jneo_biglaser_elevator, obj_jneo_attackbullet)
public:
    VEL_FIELDS(obj_jneo_biglaser_elevator, OBJ_JNEO_BIGLASER_ELEVATOR_FIELDS)
    void create() override;
    void step() override;
    void end_step() override;
    void draw() override;
    // One frame of its charge and fire.
    void run();
};

#define OBJ_JNEO_LASER_BULLET_FIELDS(X) X(double, con, 0)

class obj_jneo_laser_bullet : public obj_jneo_attackbullet {
    VEL_OBJECT(obj_jneo_laser_bullet, obj_jneo_attackbullet)
public:
    VEL_FIELDS(obj_jneo_laser_bullet, OBJ_JNEO_LASER_BULLET_FIELDS)
    void create() override;
    void step() override;
};

#define OBJ_JNEO_ELEVATOR_ORB_FIELDS(X) X(double, siner, 0)

class obj_jneo_elevator_electric_ball_appear : public obj_jneo_attackbullet {
    VEL_OBJECT(obj_jneo_elevator_electric_ball_appear, obj_jneo_attackbullet)
public:
    VEL_FIELDS(obj_jneo_elevator_electric_ball_appear, OBJ_JNEO_ELEVATOR_ORB_FIELDS)
    void create() override;
    void step() override;
};

class obj_jneo_elevator_electric_ball : public obj_jneo_attackbullet {
    VEL_OBJECT(obj_jneo_elevator_electric_ball, obj_jneo_attackbullet)
public:
    VEL_FIELDS(obj_jneo_elevator_electric_ball, OBJ_JNEO_ELEVATOR_ORB_FIELDS)
    void create() override;
    void end_step() override;
    void alarm_event(int n) override;
    void animation_end() override;
    void user_event(int n) override;
    void shot_hit(obj_yheart_shot& s) override;
    bool ending() const;
    // Its destroy animation from frame 0, ending after `alarm` steps at the latest.
    void fade_out(int alarm);
};
