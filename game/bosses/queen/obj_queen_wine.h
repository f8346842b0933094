// The queen's small glass of green wine, which feeds her shield: the glass in her hand, the
// droplets of a sip, the glass flying back to her hand when the wine wave ends (which raises
// the shield) and the sparkle when she throws it.
#pragma once
#include <vector>

#include "engine/core/instance.h"

#define OBJ_QUEEN_BATTLESOLID_WINE_FIELDS(X) \
    X(double, nofill, 0)                     \
    X(double, fill_yscale, 1)                \
    X(double, fill_yscale_gradual, 1)        \
    X(double, alpha2, 1)                     \
    X(double, wine_bottom_xscale, 0.4)       \
    X(double, wine_bottom_yscale, 0.6)       \
    X(double, wine_bottom_yoffset, 0)

class obj_queen_battlesolid_wine : public eng::Instance {
    VEL_OBJECT(obj_queen_battlesolid_wine, eng::Instance)
public:
    VEL_FIELDS(obj_queen_battlesolid_wine, OBJ_QUEEN_BATTLESOLID_WINE_FIELDS)
    void create() override;
    void end_step() override;
    void draw() override;
    void animation_end() override;
};

#define OBJ_QUEENSHIELD_INTRO_FIELDS(X) \
    X(double, winetimer, 0)             \
    X(double, _idealx, 0)               \
    X(double, _idealy, 0)               \
    X(double, _remx, 0)                 \
    X(double, _remy, 0)                 \
    X(double, fill_yscale, 1)           \
    X(double, fill_yscale_gradual, 1)

class obj_queenshield_intro : public eng::Instance {
    VEL_OBJECT(obj_queenshield_intro, eng::Instance)
public:
    VEL_FIELDS(obj_queenshield_intro, OBJ_QUEENSHIELD_INTRO_FIELDS)
    void create() override;
    void step() override;
    void draw() override;
};

#define OBJ_QUEEN_DRINK_DROPLET_FIELDS(X) \
    X(double, timer, 0)                   \
    X(double, offset, 0)

class obj_queen_drink_droplet : public eng::Instance {
    VEL_OBJECT(obj_queen_drink_droplet, eng::Instance)
public:
    VEL_FIELDS(obj_queen_drink_droplet, OBJ_QUEEN_DRINK_DROPLET_FIELDS)
    void create() override;
    void step() override;
    void draw() override;
    // The path's three points, fixed at creation: start, 63 px at 70 degrees, her lap.
    double px[3] = {}, py[3] = {};
    // The point at fraction t of the smooth path through the three points.
    void path_point(double t, double& ox, double& oy) const;
};

// The sparkle on the glass as she throws it.
class obj_queen_wine_shine : public eng::Instance {
    VEL_OBJECT(obj_queen_wine_shine, eng::Instance)
public:
    void create() override;
    void animation_end() override;
};
