// The previous chapter's two field events the rooms still place: Hoxby's spade chase, and the
// forced slide down the endless slope while spades fall. The developer title reaches them and
// the previous chapter's rooms.
#pragma once
#include <array>

#include "engine/core/instance.h"

#define OBJ_HOXBYCHASEEVENT_FIELDS(X)        \
    X(double, con, 0)                        \
    X(double, aftercon, 0)                   \
    X(double, zunka, -4)                     \
    X(double, hoxby, -4)                     \
    X((std::array<double, 2>), b, {-4, -4})  \
    X((std::array<double, 2>), bdir, {0, 0}) \
    X(double, panner, -4)

class obj_hoxbychaseevent : public eng::Instance {
    VEL_OBJECT(obj_hoxbychaseevent, eng::Instance)
public:
    VEL_FIELDS(obj_hoxbychaseevent, OBJ_HOXBYCHASEEVENT_FIELDS)
    void create() override;
    void step() override;
    void alarm_event(int n) override;
    void draw() override {}

private:
    void later(int frames);
};

#define OBJ_HOXBYSLIDEEVENT_FIELDS(X) \
    X(double, con, 0)                 \
    X(double, cameracon, 0)           \
    X(double, seiz, 0)                \
    X(double, slidetimer, 0)          \
    X(double, shifted, 0)             \
    X(double, dusttimer, 0)           \
    X(double, k, -4)                  \
    X(double, s, -4)                  \
    X(double, slidesfx, -4)           \
    X(double, block1, -4)             \
    X(double, block2, -4)             \
    X((std::array<double, 4>), w, {-4, -4, -4, -4})

class obj_hoxbyslideevent : public eng::Instance {
    VEL_OBJECT(obj_hoxbyslideevent, eng::Instance)
public:
    VEL_FIELDS(obj_hoxbyslideevent, OBJ_HOXBYSLIDEEVENT_FIELDS)
    void create() override;
    void step() override;
    void alarm_event(int n) override;
    void draw() override {}
    // The speed of the camera, the player and the slope: halved with simplified effects.
    double slide_speed() const { return seiz == 1 ? 10 : 20; }

private:
    void later(int frames);
    void slide();
};

// Scenery of the slope; it has no behaviour of its own.
class obj_wobblything_slide : public eng::Instance {
    VEL_OBJECT(obj_wobblything_slide, eng::Instance)
public:
    void create() override;
};

void legacy_forced_slide_open();
void legacy_spare_rooms_open();
