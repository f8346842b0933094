// Wall screens the queen watches through (the talking monitor and the large pop-up screen),
// skewed and scrolling-window props, glows and ripples, the give-depth layer and the small
// things other code spawns (tiny bugs, the mansion's road strip).
#pragma once
#include "engine/base/random_stream.h"
#include "engine/core/instance.h"

// turnon and turnoff are requests: outside code sets them and advance clears each as it takes it.
// turnon must be exactly 1, while any nonzero turnoff counts.
#define OBJ_QUEENMONITOR_FIELDS(X) \
    X(double, turnon, 0)           \
    X(double, turnoff, 0)          \
    X(double, con, 0)              \
    X(double, timer, 0)            \
    X(double, xscale, 0)           \
    X(double, yscale, 0)           \
    X(double, talking, 0)          \
    X(double, talkframe, 0)        \
    X(double, siner, 0)

class obj_queenmonitor : public eng::Instance {
    VEL_OBJECT(obj_queenmonitor, eng::Instance)
public:
    VEL_FIELDS(obj_queenmonitor, OBJ_QUEENMONITOR_FIELDS)
    void end_step() override;
    void draw() override;
    // With paint false the stages, clocks and switch sounds still run, but nothing is drawn.
    void advance(bool paint);
};

// The three align flags are alternatives that share align_amount as their limit in pixels. dismiss
// is read only once activecon is 1, and a screen that finishes closing destroys itself, so it
// cannot be opened again.
#define OBJ_QUEENSCREEN_LARGE_FIELDS(X) \
    X(bool, align_x, false)             \
    X(bool, align_y, false)             \
    X(bool, align_distance, true)       \
    X(double, align_amount, 150)        \
    X(eng::Value, extflag, 0.0)         \
    X(double, activecon, 1)             \
    X(double, con, 0)                   \
    X(double, timer, 0)                 \
    X(double, dismiss, 0)               \
    X(double, siner, 0)

class obj_queenscreen_large : public eng::Instance {
    VEL_OBJECT(obj_queenscreen_large, eng::Instance)
public:
    obj_queenscreen_large();
    VEL_FIELDS(obj_queenscreen_large, OBJ_QUEENSCREEN_LARGE_FIELDS)
    void create() override;
    void room_start() override;
    void step() override;
    void draw() override;
};

// hskew and vskew are the slants in use. The ideal pair and the timer matter only to the derived
// class, which eases towards them; the base draws whatever slant it is given.
#define OBJ_SKEWED_SPRITE_FIELDS(X) \
    X(double, hskew, 0)             \
    X(double, vskew, 0)             \
    X(double, idealhskew, 0)        \
    X(double, idealvskew, 0)        \
    X(double, timer, 0)

class obj_skewed_sprite_example : public eng::Instance {
    VEL_OBJECT(obj_skewed_sprite_example, eng::Instance)
public:
    obj_skewed_sprite_example();
    VEL_FIELDS(obj_skewed_sprite_example, OBJ_SKEWED_SPRITE_FIELDS)
    void create() override { image_speed = 0; }
    void draw() override;
};

// Replaces create without calling the base one, so the image is not frozen from the start. The
// sprite still comes from the base constructor.
class obj_skewed_sprite_speciall : public obj_skewed_sprite_example {
    VEL_OBJECT(obj_skewed_sprite_speciall, obj_skewed_sprite_example)
public:
    void create() override;
    void draw() override;

private:
    eng::RandomStream slants_{0};  // its slants are a look alone, and the same each visit
};

#define OBJ_SPRITE_PART_PARALLAX_FIELDS(X) \
    X(double, siner, 0)                    \
    X(bool, dontdraw, false)

class obj_sprite_part_parallax_example : public eng::Instance {
    VEL_OBJECT(obj_sprite_part_parallax_example, eng::Instance)
public:
    obj_sprite_part_parallax_example();
    VEL_FIELDS(obj_sprite_part_parallax_example, OBJ_SPRITE_PART_PARALLAX_FIELDS)
    void draw() override;

protected:
    // Called on every draw, so a derived class recolours the backdrop without repeating the
    // drawing code.
    virtual eng::Color back() const { return eng::c_yellow; }
};

class obj_sprite_part_parallax_inverted : public obj_sprite_part_parallax_example {
    VEL_OBJECT(obj_sprite_part_parallax_inverted, obj_sprite_part_parallax_example)
protected:
    eng::Color back() const override { return 16734938; }
};

// chosencolor is read only in create, so a value assigned after that leaves image_blend as it was.
#define OBJ_GRADIENTGLOW_FIELDS(X)       \
    X(double, chosencolor, 4294967295.0) \
    X(double, timer, 0)

class obj_gradientglow : public eng::Instance {
    VEL_OBJECT(obj_gradientglow, eng::Instance)
public:
    obj_gradientglow();
    VEL_FIELDS(obj_gradientglow, OBJ_GRADIENTGLOW_FIELDS)
    void create() override;
    void step() override;
};

// Needs no fields of its own: image_alpha is its whole state, starting at 0 so that the glass is
// unseen until a follower touches it.
class obj_magicalglass : public eng::Instance {
    VEL_OBJECT(obj_magicalglass, eng::Instance)
public:
    obj_magicalglass();
    void create() override;
    void step() override;
};

// Mode 0 waves vertical columns one pixel wide and uses wave_max as their count; any other mode
// waves horizontal strips and uses thickness instead. With drawself at 1 the plain sprite is drawn
// under the waved one.
#define OBJ_WAVE_FX_FIELDS(X) \
    X(double, drawself, 1)    \
    X(double, mode, 0)        \
    X(double, thickness, 1)   \
    X(double, wave_max, 0)    \
    X(double, wave_siner, 0)

class obj_wave_fx : public eng::Instance {
    VEL_OBJECT(obj_wave_fx, eng::Instance)
public:
    obj_wave_fx();
    VEL_FIELDS(obj_wave_fx, OBJ_WAVE_FX_FIELDS)
    void create() override;
    void draw() override;
};

// Turns the sprites of the room's "GIVE_DEPTH" layer into depth-sorted props.
class obj_bg_givedepth : public eng::Instance {
    VEL_OBJECT(obj_bg_givedepth, eng::Instance)
public:
    // Does all the work once and then destroys the instance, whether or not the layer was found.
    void room_start() override;
    void draw() override {}
};

// lifecycle and starty are overwritten in create, with 210 to 390 steps and the spawn height.
// getdepth only ever goes from false to true, once the bug is over 20 pixels above starty or past
// its tenth step.
#define OBJ_TINYBUG_FIELDS(X) \
    X(double, timer, 0)       \
    X(double, lifecycle, 210) \
    X(bool, getdepth, false)  \
    X(double, starty, 0)

class obj_tinybug : public eng::Instance {
    VEL_OBJECT(obj_tinybug, eng::Instance)
public:
    obj_tinybug();
    VEL_FIELDS(obj_tinybug, OBJ_TINYBUG_FIELDS)
    void create() override;
    void step() override;
    void end_step() override;
};

#define OBJ_CITY_MANSION_ROAD_FIELDS(X) X(double, cx, 320)

class obj_city_mansion_road : public eng::Instance {
    VEL_OBJECT(obj_city_mansion_road, eng::Instance)
public:
    VEL_FIELDS(obj_city_mansion_road, OBJ_CITY_MANSION_ROAD_FIELDS)
    void draw() override;
};
