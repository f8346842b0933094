// The queen's ultimate attack: a download of it that fails. The cast fades, a progress bar
// stalls over the box, error pop-ups burst open across it and nine of her exploding heads fly
// in from alternate sides.
#pragma once
#include <string>

#include "game/battle/bullets/bullets.h"

#define OBJ_QUEEN_ULTIMATE_ATTACK_CONTROLLER_FIELDS(X) \
    X(double, variant, 0)                              \
    X(double, con, 0)                                  \
    X(double, timer, 0)                                \
    X(double, barprogress, 0)                          \
    X(double, dottimer, 0)                             \
    X(double, popuptimer, 0)                           \
    X(double, popups, 0)

class obj_queen_ultimate_attack_controller : public obj_bulletparent {
    VEL_OBJECT(obj_queen_ultimate_attack_controller, obj_bulletparent)
public:
    VEL_FIELDS(obj_queen_ultimate_attack_controller, OBJ_QUEEN_ULTIMATE_ATTACK_CONTROLLER_FIELDS)
    void create() override;
    void step() override;
    void draw() override;
    void destroy() override;

private:
    // Its four lines, looked up once.
    std::string downloading_, ultimate_, download_, failed_;
};

#define OBJ_QUEEN_CLIKKIT_ERROR_FIELDS(X) \
    X(double, con, 0)                     \
    X(double, timer, 0)

// An error pop-up; it opens on the doubling clock and hurts nothing.
class obj_queen_clikkit_error : public obj_bulletparent {
    VEL_OBJECT(obj_queen_clikkit_error, obj_bulletparent)
public:
    VEL_FIELDS(obj_queen_clikkit_error, OBJ_QUEEN_CLIKKIT_ERROR_FIELDS)
    void create() override;
    void step() override;
};

// One tick of the pop-ups' doubling clock: t becomes 2t + 1.
inline double doubling_tick(double t) { return 2 * t + 1; }
