// The coaster carts of the final-form battle: the heroes ride them for the whole battle, the
// carts gliding in from the scene's coaster cars at the start and back onto them at the end.
#pragma once
#include "engine/core/instance.h"

// Makes the three carts and then does nothing.
class o_coaster_controller_jneo : public eng::Instance {
    VEL_OBJECT(o_coaster_controller_jneo, eng::Instance)
public:
    void create() override;
};

#define O_COASTER_HERO_JNEO_FIELDS(X) \
    X(double, HeroID, 0)              \
    X(double, lerpstate, 0)           \
    X(double, lerptimer, 0)           \
    X(double, back, eng::noone)       \
    X(double, startx, 0)              \
    X(double, starty, 0)

// The front half of a hero's cart, drawn in front of the hero.
class o_coaster_hero_jneo : public eng::Instance {
    VEL_OBJECT(o_coaster_hero_jneo, eng::Instance)
public:
    o_coaster_hero_jneo();
    VEL_FIELDS(o_coaster_hero_jneo, O_COASTER_HERO_JNEO_FIELDS)
    void create() override;
    void end_step() override;
    void draw() override;
    // Its battle hero (Vrell, Zunka or Akwen by HeroID), or null.
    eng::Instance* hero() const;
    // Where the scene's car of this hero stands (the cart's own spot without the scene).
    void car_point(double& cx, double& cy) const;
    // The cart's spot while riding.
    static void spot(int hero, double& sx, double& sy);
    // One frame of the glide (the drawing runs it; without drawing the end step does).
    void advance();

private:
    double last_frame_ = -1;
};

#define O_COASTER_HERO_BACK_JNEO_FIELDS(X) X(double, parentid, eng::noone)

// The back half, drawn behind the hero.
class o_coaster_hero_back_jneo : public eng::Instance {
    VEL_OBJECT(o_coaster_hero_back_jneo, eng::Instance)
public:
    o_coaster_hero_back_jneo();
    VEL_FIELDS(o_coaster_hero_back_jneo, O_COASTER_HERO_BACK_JNEO_FIELDS)
    void create() override;
    void end_step() override;
};
