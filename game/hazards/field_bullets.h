// Field bullets of scenes and rooms: falling spades and their maker, firework shells (and the
// dining hall's eggs), and the text bomb's explosion.
#pragma once
#include <array>
#include <string>

#include "game/hazards/bullet_zone.h"

// The field default lives in this list, so a new field is added here and needs no edit in
// create().
#define OBJ_OVERWORLD_SPADE_FIELDS(X) X(double, steps, 0)

class obj_overworld_spade : public obj_overworldbulletparent {
    VEL_OBJECT(obj_overworld_spade, obj_overworldbulletparent)
public:
    VEL_FIELDS(obj_overworld_spade, OBJ_OVERWORLD_SPADE_FIELDS)
    void create() override;
    void step() override;
    void end_step() override;

protected:
    // Protected rather than private, so the homing spade derived from this class can call it too.
    void fade_in();
};

// Inherits steps and fade_in() but replaces all three events, so a change to the plain spade's
// step() reaches it only where its own step() calls the base.
class obj_overworld_spade_homing : public obj_overworld_spade {
    VEL_OBJECT(obj_overworld_spade_homing, obj_overworld_spade)
public:
    void create() override;
    void step() override;
    void end_step() override;
};

// The array type stands in parentheses because its comma would otherwise split the macro argument.
// Braces give no such protection: {-4, -4} reaches X as two arguments, so X has to be variadic.
#define OBJ_OVERWORLD_SPADEMAKER_FIELDS(X)         \
    X(double, homing, 0)                           \
    X(double, side, 0)                             \
    X(double, intensity, 0)                        \
    X((std::array<double, 2>), sidespade, {-4, -4}) \
    X(double, darkamt, 0)

class obj_overworld_spademaker : public eng::Instance {
    VEL_OBJECT(obj_overworld_spademaker, eng::Instance)
public:
    VEL_FIELDS(obj_overworld_spademaker, OBJ_OVERWORLD_SPADEMAKER_FIELDS)
    void create() override;
    void alarm_event(int n) override;
    void draw() override;
};

#define OBJ_OVERWORLDBULLET_FIREWORKS_FIELDS(X) \
    X(double, type, 0)                          \
    X(double, timer, 0)                         \
    X(std::string, dir, "")                     \
    X(double, started, 0)

class obj_overworldbullet_fireworks : public eng::Instance {
    VEL_OBJECT(obj_overworldbullet_fireworks, eng::Instance)
public:
    VEL_FIELDS(obj_overworldbullet_fireworks, OBJ_OVERWORLDBULLET_FIREWORKS_FIELDS)
    void create() override;
    void step() override;

private:
    void start();
    void burst();
};

#define OBJ_EGGBOFIREWORKGENERATOR_FIELDS(X) \
    X(double, con, 0)                        \
    X(double, timer, 0)                      \
    X(double, shotcount, 0)

class obj_eggboFireworkGenerator : public eng::Instance {
    VEL_OBJECT(obj_eggboFireworkGenerator, eng::Instance)
public:
    VEL_FIELDS(obj_eggboFireworkGenerator, OBJ_EGGBOFIREWORKGENERATOR_FIELDS)
    void create() override;
    void step() override;
    // Empty on purpose of the override: the generator puts nothing on screen itself.
    void draw() override {}
};

#define OBJ_TEXTBOMB_EXPLOSION_FIELDS(X) X(double, lifetimer, 0)

class obj_textbomb_explosion : public obj_overworldbulletparent {
    VEL_OBJECT(obj_textbomb_explosion, obj_overworldbulletparent)
public:
    VEL_FIELDS(obj_textbomb_explosion, OBJ_TEXTBOMB_EXPLOSION_FIELDS)
    void create() override;
    void step() override;
    // Replaces the bullet parent's end_step() with nothing, so whatever the parent does at that
    // point is skipped for the explosion. Upkeep it needs belongs in step().
    void end_step() override {}
};
