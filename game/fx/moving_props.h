// Moving props: the cyber field's conveyor belts, the mansion's ferris wheel and the rival
// hanging from the queen's control wire in its two forms.
#pragma once
#include "engine/core/instance.h"

// The default -2 carries the player left by two pixels a step. The sprite fields hold -1 until the
// constructor looks them up.
#define OBJ_CONVEYORBELT_FIELDS(X) \
    X(double, hsprite, -1)         \
    X(double, vsprite, -1)         \
    X(double, xspeed, -2)          \
    X(double, yspeed, 0)

class obj_conveyorbelt : public eng::Instance {
    VEL_OBJECT(obj_conveyorbelt, eng::Instance)
public:
    obj_conveyorbelt();
    VEL_FIELDS(obj_conveyorbelt, OBJ_CONVEYORBELT_FIELDS)
    void create() override;
    void alarm_event(int n) override;
    void step() override;
    void draw() override;
};

// At 0.1 degrees per draw a full turn takes 3600 draws. car_orbit is the radius in pixels.
#define OBJ_FERRISWHEEL_FIELDS(X) \
    X(double, car_orbit, 95)      \
    X(double, car_angle, 0)       \
    X(double, rotate_speed, 0.1)  \
    X(double, wheel_base_angle, 0)

class obj_ferriswheel : public eng::Instance {
    VEL_OBJECT(obj_ferriswheel, eng::Instance)
public:
    VEL_FIELDS(obj_ferriswheel, OBJ_FERRISWHEEL_FIELDS)
    void draw() override;
};

// With these defaults the sway is vertical, 5 pixels either way, and repeats about every 63 draws
// (2 pi / 0.1).
#define OBJ_ULWICK_WIRE_FIELDS(X)   \
    X(double, siner1, 0)            \
    X(double, siner_add1, 0.1)      \
    X(double, siner_amplitude1, 5)  \
    X(double, siner_direction1, 90) \
    X(double, sinerx, 0)            \
    X(double, sinery, 0)

class obj_ulwick_wire : public eng::Instance {
    VEL_OBJECT(obj_ulwick_wire, eng::Instance)
public:
    obj_ulwick_wire();
    VEL_FIELDS(obj_ulwick_wire, OBJ_ULWICK_WIRE_FIELDS)
    void create() override { image_speed = 0.25; }
    void draw() override;
};

// floatcon picks the motion: 0 still, 1 floating, 2 store the anchor, 3 shaking around it. remx
// and remy are that anchor, and timer belongs to the tornadocon sequence.
#define OBJ_ULWICK_WIRE_RELEASE_FIELDS(X) \
    X(double, con, 0)                     \
    X(double, floatcon, 1)                \
    X(double, tornadocon, 0)              \
    X(double, timer, 0)                   \
    X(double, siner, 0)                   \
    X(double, shakeamount, 2)             \
    X(double, remx, 0)                    \
    X(double, remy, 0)                    \
    X(double, elecsiner, 0)               \
    X(double, circlesize, 0)              \
    X(double, started, 0)                 \
    X(double, flash, 0)

class obj_ulwick_wire_release_example_2 : public eng::Instance {
    VEL_OBJECT(obj_ulwick_wire_release_example_2, eng::Instance)
public:
    obj_ulwick_wire_release_example_2();
    VEL_FIELDS(obj_ulwick_wire_release_example_2, OBJ_ULWICK_WIRE_RELEASE_FIELDS)
    void step() override;
    void draw() override;

private:
    // Relies on remx and remy being set already, which step does when the sequence's timer is 0.
    void burst();
};
