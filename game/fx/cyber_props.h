// The glowing dressing of the cyber field: its sky lines, chained and standalone lights,
// hole lights, the spinning tree, the blinking arrows and the wall of beat bullets.
#pragma once
#include <array>
#include <vector>

#include "engine/core/instance.h"

// The horizon grid of fan lines and rising rings, shared by the sky lines and the city strip.
struct CyberGrid {
    bool built = false;
    double linesiner = 0;
    std::array<double, 20> liney{};
    // Sixteen open lines of six points: [k][j] for the right fan (A) and its mirror (B).
    std::array<std::array<double, 6>, 8> ax{}, ay{};
    void build(double spread);
    // Glow bands from (yy) down, fan lines from (xx + 320, yy + 320), then the rings.
    void draw(double xx, double yy, double band_top);
};

#define OBJ_BACKGROUND_CYBERLINES_FIELDS(X) X(double, init, 0)

class obj_background_cyberlines : public eng::Instance {
    VEL_OBJECT(obj_background_cyberlines, eng::Instance)
public:
    VEL_FIELDS(obj_background_cyberlines, OBJ_BACKGROUND_CYBERLINES_FIELDS)
    void create() override;
    void draw() override;
    CyberGrid grid;
};

#define OBJ_CYBER_LIGHT_FIELDS(X) \
    X(double, siner, 0)           \
    X(double, init, 0)            \
    X(double, boss, 0)            \
    X(double, bosscheck, 0)       \
    X(double, total, 0)           \
    X(double, wd, 0)

class obj_cyber_light : public eng::Instance {
    VEL_OBJECT(obj_cyber_light, eng::Instance)
public:
    obj_cyber_light();
    VEL_FIELDS(obj_cyber_light, OBJ_CYBER_LIGHT_FIELDS)
    void create() override;
    void step() override;
    void draw() override;
    std::vector<double> wx, wy;

protected:
    void draw_layers();
};

class obj_cyber_light_standalone : public obj_cyber_light {
    VEL_OBJECT(obj_cyber_light_standalone, obj_cyber_light)
public:
    void create() override;
    void step() override;
    void draw() override { draw_layers(); }
};

#define OBJ_CYBER_HOLE_LIGHTS_FIELDS(X) \
    X(double, animsiner, 0)             \
    X(double, total_width, 0)

class obj_cyber_hole_lights : public eng::Instance {
    VEL_OBJECT(obj_cyber_hole_lights, eng::Instance)
public:
    obj_cyber_hole_lights();
    VEL_FIELDS(obj_cyber_hole_lights, OBJ_CYBER_HOLE_LIGHTS_FIELDS)
    void create() override;
    void draw() override;
};

#define OBJ_CYBER_TREE_SPIN_FIELDS(X) X(double, animsiner, 0)

class obj_cyber_tree_spin : public eng::Instance {
    VEL_OBJECT(obj_cyber_tree_spin, eng::Instance)
public:
    obj_cyber_tree_spin();
    VEL_FIELDS(obj_cyber_tree_spin, OBJ_CYBER_TREE_SPIN_FIELDS)
    void draw() override;
};

#define OBJ_POBAARROW_FIELDS(X) X(double, timer, 0)

class obj_pobaarrow : public eng::Instance {
    VEL_OBJECT(obj_pobaarrow, eng::Instance)
public:
    obj_pobaarrow();
    VEL_FIELDS(obj_pobaarrow, OBJ_POBAARROW_FIELDS)
    void create() override;
    void draw() override;
};

#define OBJ_BEATBULLET_WALL_FIELDS(X) X(double, siner, 0) X(double, bottom, 132)

// Stands in for the musical-door room's barrier until the story passes it.
class obj_beatbullet_wall : public eng::Instance {
    VEL_OBJECT(obj_beatbullet_wall, eng::Instance)
public:
    VEL_FIELDS(obj_beatbullet_wall, OBJ_BEATBULLET_WALL_FIELDS)
    void create() override;
    void draw() override;
};
