// Bullet zones: where the player's heart is exposed to field bullets, the bullets' contract,
// and the look of battle mode (darkened room, marking tiles, the battle border).
#pragma once
#include <vector>

#include "engine/core/instance.h"
#include "engine/base/value.h"

#define OBJ_OVERWORLD_BULLETAREA_FIELDS(X)       \
    X(double, onlyActiveIfBulletsExist, 0)       \
    X(double, onlyActiveIfSpecialObjectExists, 0) \
    X(double, specialObject, 0)                  \
    X(eng::Value, extflag, 0.0)                  \
    X(double, ignorebuffer, 0)                   \
    X(double, checkid, -4)                       \
    X(double, cancel, 0)                         \
    X(double, timer, 0)                          \
    X(double, showArea, 0)                       \
    X(double, keepHidden, 0)

class obj_overworld_bulletarea : public eng::Instance {
    VEL_OBJECT(obj_overworld_bulletarea, eng::Instance)
public:
    VEL_FIELDS(obj_overworld_bulletarea, OBJ_OVERWORLD_BULLETAREA_FIELDS)
    void create() override;
    void step() override;
    void destroy() override;
    void draw() override {}
};

#define OBJ_OVERWORLDBULLETPARENT_FIELDS(X) \
    X(double, active, 0)                    \
    X(double, damage, 0)                    \
    X(double, target, 0)                    \
    X(double, element, 0)                   \
    X(double, destroyoffscreen, 1)          \
    X(double, tolerance, 32)                \
    X(double, hit, 0)

class obj_overworldbulletparent : public eng::Instance {
    VEL_OBJECT(obj_overworldbulletparent, eng::Instance)
public:
    VEL_FIELDS(obj_overworldbulletparent, OBJ_OVERWORLDBULLETPARENT_FIELDS)
    void user_event(int n) override;
    void end_step() override;
    // The hit on the player's heart (user event 5).
    void heart_hit();
    // Wholly outside the view grown by `margin` on every side.
    bool outside_view(double margin) const;
};

#define OBJ_BATTLEALPHAER_FIELDS(X) \
    X(double, battlealpha, 0)       \
    X(double, autobattle, 0)        \
    X(double, tilesdone, 0)

class obj_battlealphaer : public eng::Instance {
    VEL_OBJECT(obj_battlealphaer, eng::Instance)
public:
    VEL_FIELDS(obj_battlealphaer, OBJ_BATTLEALPHAER_FIELDS)
    void create() override;
    void draw() override;

private:
    std::vector<int> tile_layers_;
};

#define OBJ_BATTLELAYERHIGHLIGHT_FIELDS(X) \
    X(double, myalpha, 0)                  \
    X(double, state, 0)

class obj_battleLayerHighlight : public eng::Instance {
    VEL_OBJECT(obj_battleLayerHighlight, eng::Instance)
public:
    VEL_FIELDS(obj_battleLayerHighlight, OBJ_BATTLELAYERHIGHLIGHT_FIELDS)
    void create() override;
    void step() override;
    void draw() override;
    void cleanup() override;

private:
    int capture(const char* layer);
    int images_[4] = {-1, -1, -1, -1};
};

// The player's battle mode (0 off, 1 on); nothing happens without a player.
void hz_set_battlemode(double on);
double hz_battlemode();
// The darkened look of battle mode, drawn: `alpha` rises by 0.04 a frame toward `top` while
// battle mode is on and falls to 0 otherwise; the view goes black by it and the followers are
// tinted toward black by alpha x `tint`.
void hz_battle_overlay(double& alpha, double top, double tint);
// The dark-world party panel shown (1) or hidden (0).
void hz_party_panel(double shown);
