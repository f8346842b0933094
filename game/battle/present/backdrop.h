// The black grid behind a battle, the way back into the room, and the box sprite clean-up.
#pragma once
#include <array>

#include "engine/core/instance.h"

#define OBJ_BATTLEBACK_FIELDS(X)  \
    X(double, destroy_, 0)        \
    X(double, bgtype, 0)          \
    X(double, siner, 0)           \
    X(double, siner2, 0)

class obj_battleback : public eng::Instance {
    VEL_OBJECT(obj_battleback, eng::Instance)
public:
    obj_battleback();
    VEL_FIELDS(obj_battleback, OBJ_BATTLEBACK_FIELDS)
    void create() override;
    void draw() override;
    void cleanup() override;
    // The surface holding one period of the backdrop, once it stands in for tiling (-1 before).
    int tile_surface() const { return tile_surface_; }

private:
    struct HeldShift {
        double sx = 0, sy = 0;  // room point (0, 0) in target pixels
        int w = 0, h = 0, tw = 0, th = 0;  // the target's size and the tile's
    };
    bool grids_holdable(int grid, HeldShift& at) const;
    void draw_grids_held(int grid, const HeldShift& at, double x1, double y1, double x2, double y2);
    int tile_surface_ = -1;  // one period of the black and both grids, painted each frame
};

#define OBJ_ENDBATTLE_FIELDS(X)                \
    X((std::array<double, 3>), c, {-4, -4, -4}) \
    X(double, count, 0)

class obj_endbattle : public eng::Instance {
    VEL_OBJECT(obj_endbattle, eng::Instance)
public:
    VEL_FIELDS(obj_endbattle, OBJ_ENDBATTLE_FIELDS)
    void create() override;
    void step() override;
    void alarm_event(int n) override;
    void draw() override {}
};

#define OBJ_BATTLE_CLEANUP_FIELDS(X)  \
    X(double, custom_box_sprite, 0)   \
    X(double, timer, 0)

class obj_battle_cleanup : public eng::Instance {
    VEL_OBJECT(obj_battle_cleanup, eng::Instance)
public:
    VEL_FIELDS(obj_battle_cleanup, OBJ_BATTLE_CLEANUP_FIELDS)
    void step() override;
    void draw() override {}
};
