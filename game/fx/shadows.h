// Long shadows of characters lit from behind: a dark copy laid over each one and a flipped
// copy hanging from its feet, always on (obj_shadowMaker) or flaring with the fireworks.
#pragma once
#include <vector>

#include "engine/core/instance.h"

#define OBJ_SHADOWMAKER_FIELDS(X)    \
    X(double, type, 0)               \
    X(double, floorShadowColor, 0)   \
    X(double, frontShadowColor, 0)   \
    X(double, floorshadOpacity, 0.8) \
    X(double, frontshadOpacity, 0.8) \
    X(double, shadLength, 1)         \
    X(double, timer, 0)              \
    X(double, init, 0)               \
    X(double, instancemax, 0)

class obj_shadowMaker : public eng::Instance {
    VEL_OBJECT(obj_shadowMaker, eng::Instance)
public:
    VEL_FIELDS(obj_shadowMaker, OBJ_SHADOWMAKER_FIELDS)
    void create() override;
    void end_step() override;
    void draw() override {}
    // Ids of the shadowed instances and of their floor and front markers.
    std::vector<int> listinstance, shadow, frontshadow;
};

#define OBJ_CYBER_SHADOWMAKER_FIREWORKS_FIELDS(X) \
    X(bool, is_active, false)                     \
    X(bool, inactive_cleanup, false)              \
    X(double, cleanup_timer, 0)                   \
    X(double, frontshadOpacity, 0)                \
    X(double, frontShadowColor, 0)                \
    X(bool, fade_in, false)                       \
    X(double, fade_timer, 0)                      \
    X(bool, fade_cleanup, false)                  \
    X(bool, fade_reset, false)                    \
    X(double, shadow_total, 0)

class obj_cyber_shadowMaker_fireworks : public eng::Instance {
    VEL_OBJECT(obj_cyber_shadowMaker_fireworks, eng::Instance)
public:
    VEL_FIELDS(obj_cyber_shadowMaker_fireworks, OBJ_CYBER_SHADOWMAKER_FIREWORKS_FIELDS)
    void create() override;
    void end_step() override;
    void draw() override;
    std::vector<int> shadow_char;
};
