// The strings' effects: a cut front string flying apart, the spark where it was cut, and a
// background string sliding over to take a cut string's place. Also the stand-in that holds
// an attack object's place while its kind is not built.
#pragma once
#include <string>

#include "engine/core/instance.h"
#include "game/battle/bullets/bullets.h"

#define OBJ_JNEO_VINE_CUT_FIELDS(X)     \
    X(double, timer, 0)                 \
    X(double, shakeamount, 10)          \
    X(double, vineid, -1)               \
    X(double, hide, 0)                  \
    X(double, x1, 0)                    \
    X(double, y1, 0)                    \
    X(double, x2, 0)                    \
    X(double, y2, 0)                    \
    X(double, x3, 0)                    \
    X(double, y3, 0)                    \
    X(double, x4, 0)                    \
    X(double, y4, 0)                    \
    X(double, alpha, 1)                 \
    X(double, shake, 0)                 \
    X(double, bottomlinevisible, 1)

class obj_jneo_vine_cut : public eng::Instance {
    VEL_OBJECT(obj_jneo_vine_cut, eng::Instance)
public:
    VEL_FIELDS(obj_jneo_vine_cut, OBJ_JNEO_VINE_CUT_FIELDS)
    void end_step() override;
    void draw() override;
    // One frame of the effect (the drawing runs it; without drawing the end step does).
    void advance();

private:
    double last_frame_ = -1;
};

class obj_jneo_vine_weak : public eng::Instance {
    VEL_OBJECT(obj_jneo_vine_weak, eng::Instance)
public:
    obj_jneo_vine_weak();
    void create() override;
    void step() override;
};

#define OBJ_JNEO_VINE_TRANSITION_FIELDS(X) \
    X(double, timer, 0)                    \
    X(double, width, 1)                    \
    X(double, vineid, -1)                  \
    X(double, a, -1)                       \
    X(double, x1, 0)                       \
    X(double, y1, 0)                       \
    X(double, x2, 0)                       \
    X(double, y2, 0)                       \
    X(double, x3, 0)                       \
    X(double, hide, 0)

class obj_jneo_vine_transition : public eng::Instance {
    VEL_OBJECT(obj_jneo_vine_transition, eng::Instance)
public:
    VEL_FIELDS(obj_jneo_vine_transition, OBJ_JNEO_VINE_TRANSITION_FIELDS)
    void create() override;
    void end_step() override;
    void draw() override;
    void advance();

private:
    double last_frame_ = -1;
};

#define OBJ_JNEO_STANDIN_FIELDS(X)            \
    X(std::string, standin_for, "")           \
    X(double, life, 0)

// Holds the place of an attack object whose kind is not built yet: it does nothing and
// leaves with the wave (or after a second and a half outside one).
class obj_jneo_standin : public obj_bulletparent {
    VEL_OBJECT(obj_jneo_standin, obj_bulletparent)
public:
    VEL_FIELDS(obj_jneo_standin, OBJ_JNEO_STANDIN_FIELDS)
    void step() override;
    void draw() override {}
};

// The strings held in place while Zunka throws Vrell at them: while one exists the boss grows
// no strings back. Nothing in this battle's ACTs throws yet, so it stays a marker.
class obj_jneo_throwvrell_vine_controller : public eng::Instance {
    VEL_OBJECT(obj_jneo_throwvrell_vine_controller, eng::Instance)
public:
    void draw() override {}
};
