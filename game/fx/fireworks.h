// Fireworks over the cyber skyline: the manager that launches rockets and keeps the pixels
// of the shape sprites, the rocket, the burst made of those pixels, and the skyline copy
// that stands in front of the bursts.
#pragma once
#include <array>
#include <cstdint>
#include <vector>

#include "engine/core/instance.h"

// The opaque pixels of a sprite's first frame, column by column, top to bottom.
struct FireworkPixels {
    int count = 0;
    std::vector<int> xoff, yoff;  // column / row minus the origin
    int width = 0, height = 0;
    std::vector<uint32_t> colour;  // blue-green-red
    std::vector<int> alpha;        // 1..255
};

namespace fx {
// The record of a sprite, or null when it is not cached (or no manager keeps a cache).
const FireworkPixels* firework_pixels(int sprite);
// How many times sprite pixels were read back since the cache was made (for the tests).
int firework_cache_reads();
}  // namespace fx

#define OBJ_FIREWORKS_MANAGER_FIELDS(X) \
    X(bool, is_active, false)           \
    X(double, time, 0)                  \
    X(double, fireworkcount, 0)

class obj_fireworks_manager : public eng::Instance {
    VEL_OBJECT(obj_fireworks_manager, eng::Instance)
public:
    VEL_FIELDS(obj_fireworks_manager, OBJ_FIREWORKS_MANAGER_FIELDS)
    void create() override;
    void user_event(int n) override;
    void step() override;
    void cleanup() override;
    void draw() override {}
    std::array<int, 3> current_sprites{-1, -1, -1};
    std::array<int, 3> fireworksprite{-1, -1, -1};

private:
    void launch(double lx, double ly);
};

#define OBJ_FIREWORK_FIELDS(X) \
    X(double, mySprite, -1)    \
    X(double, colorProfile, 1) \
    X(double, hue, 0)

class obj_firework : public eng::Instance {
    VEL_OBJECT(obj_firework, eng::Instance)
public:
    VEL_FIELDS(obj_firework, OBJ_FIREWORK_FIELDS)
    void create() override;
    void step() override;
    void draw() override;
    void destroy() override;
    void room_end() override { ending_ = true; }

private:
    bool ending_ = false;
};

#define OBJ_FIREWORK_EXPLOSION_FIELDS(X) \
    X(double, colorProfile, 1)           \
    X(double, time, 0)                   \
    X(double, scale, 6)                  \
    X(bool, maintain_shape, true)        \
    X(double, def_grav, 0.2)             \
    X(double, max_vsp, 2)                \
    X(double, pixels, 0)

class obj_firework_explosion : public eng::Instance {
    VEL_OBJECT(obj_firework_explosion, eng::Instance)
public:
    VEL_FIELDS(obj_firework_explosion, OBJ_FIREWORK_EXPLOSION_FIELDS)
    ~obj_firework_explosion() override;
    void create() override;
    void user_event(int n) override;
    void alarm_event(int n) override;
    void step() override;
    void draw() override;
    struct Particle {
        double xo, yo;
        uint32_t colour;
        double alpha, vsp, grav, cap, progress, speed, hexp, vexp, scale, counter;
    };
    std::vector<Particle> parts;
};

#define OBJ_FIREWORK_CITYSCAPE_FIELDS(X) \
    X(bool, is_active, true)             \
    X(double, layer_x_pos, 0)            \
    X(double, layer_y_pos, 0)            \
    X(double, cityscape_height, 0)       \
    X(double, lights_height, 0)          \
    X(double, ground_height, 0)          \
    X(double, dark_blend, 6579300)       \
    X(double, siner, 0)

class obj_firework_cityscape : public eng::Instance {
    VEL_OBJECT(obj_firework_cityscape, eng::Instance)
public:
    VEL_FIELDS(obj_firework_cityscape, OBJ_FIREWORK_CITYSCAPE_FIELDS)
    void create() override;
    void step() override;
    void draw() override;
};
