// The queen's wine shield: a stack of pieces tied to her hand by two green lines. It forms
// piece by piece when a wave ends and gathers away when her turn begins, so it stands during
// the heroes' turn only; its strength is the queen's. All of its per-frame work is done in its
// draw, a few passes of its sequences per frame, so a headless run still draws it.
#pragma once
#include <array>

#include "engine/core/instance.h"

using QueenShieldSlots = std::array<double, 14>;

#define OBJ_QUEENSHIELD_ENEMY_FIELDS(X)                    \
    X(double, shieldsize, 7)                               \
    X(QueenShieldSlots, shieldpiece_x, {})                 \
    X(QueenShieldSlots, shieldpiece_y, {})                 \
    X(QueenShieldSlots, shieldpiece_x_origin, {})          \
    X(QueenShieldSlots, shieldpiece_y_origin, {})          \
    X(QueenShieldSlots, shieldpiece_y_save, {})            \
    X(QueenShieldSlots, shieldpiece_xscale, {})            \
    X(QueenShieldSlots, shieldpiece_yscale, {})            \
    X(QueenShieldSlots, shieldpiece_alpha, {})             \
    X(QueenShieldSlots, shieldpiece_sprite_index, {})      \
    X(QueenShieldSlots, shieldpiece_image_index, {})       \
    X(QueenShieldSlots, shieldpiece_fadetimer, {})         \
    X(QueenShieldSlots, shieldpiece_fadecon, {})           \
    X(QueenShieldSlots, moveorder, {})                     \
    X(QueenShieldSlots, depthorder, {})                    \
    X(double, movepiece, 0)                                \
    X(double, appearcon, 0)                                \
    X(double, movecon, 0)                                  \
    X(double, movetimer, 0)                                \
    X(double, shieldhurt, 0)                               \
    X(double, shieldhurttimer, 0)                          \
    X(double, hurtsfxcon, 0)                               \
    X(double, hurtsfxtimer, 0)                             \
    X(double, shieldalpha, 0)                              \
    X(double, queenhandx, 510)                             \
    X(double, queenhandy, 115)                             \
    X(double, shieldsiner, 0)                              \
    X(double, imabouttobreak_siner, 0)                     \
    X(double, imabouttobreak_alpha, 0)                     \
    X(double, rest_offset, 0)

class obj_queenshield_enemy : public eng::Instance {
    VEL_OBJECT(obj_queenshield_enemy, eng::Instance)
public:
    VEL_FIELDS(obj_queenshield_enemy, OBJ_QUEENSHIELD_ENEMY_FIELDS)
    void create() override;
    void draw() override;
    // 0 hurt, 1 break effect, 2 depth re-sort.
    void user_event(int n) override;
    // Which slots show the cracked piece for this strength ratio (slot N-1 only at 0 or less).
    bool cracked(int slot, double ratio) const;

private:
    void forming_pass();
    void collapsing_pass();
    void rest_rows();
};

// The burst that takes a broken shield's place.
class obj_queen_vector_explosion : public eng::Instance {
    VEL_OBJECT(obj_queen_vector_explosion, eng::Instance)
public:
    double life = 0;
    void create() override;
    void step() override;
};
