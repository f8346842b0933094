// Throw-away effect objects: fading copies of a sprite frame, sprites played once, the
// growing outline square and the field's title card. Each is set up by its creator right
// after creation and removes itself.
#pragma once
#include "engine/core/instance.h"

#define OBJ_AFTERIMAGE_FIELDS(X)  \
    X(double, fadeSpeed, 0.04)

// A copy that fades by `fadeSpeed` a step and goes below alpha 0.
class obj_afterimage : public eng::Instance {
    VEL_OBJECT(obj_afterimage, eng::Instance)
public:
    VEL_FIELDS(obj_afterimage, OBJ_AFTERIMAGE_FIELDS)
    void create() override;
    void step() override;
};

// An afterimage that also grows 0.05 in scale a step.
class obj_growing_afterimage : public obj_afterimage {
    VEL_OBJECT(obj_growing_afterimage, obj_afterimage)
public:
    void step() override;
};

#define OBJ_AFTERIMAGE_GROW_FIELDS(X)  \
    X(double, fade, 0.1)               \
    X(double, xrate, 0.2)              \
    X(double, yrate, 0.2)

class obj_afterimage_grow : public eng::Instance {
    VEL_OBJECT(obj_afterimage_grow, eng::Instance)
public:
    VEL_FIELDS(obj_afterimage_grow, OBJ_AFTERIMAGE_GROW_FIELDS)
    void create() override;
    void step() override;
};

#define OBJ_AFTERIMAGE_CUT_FIELDS(X)  \
    X(double, faderate, 0.1)          \
    X(double, siner, 0)               \
    X(double, width, 1)               \
    X(double, height, 1)              \
    X(double, xo, 0)                  \
    X(double, yo, 0)                  \
    X(bool, flash, false)

// Splits the frame into four quarters that fly apart diagonally while fading.
class obj_afterimage_cut : public eng::Instance {
    VEL_OBJECT(obj_afterimage_cut, eng::Instance)
public:
    VEL_FIELDS(obj_afterimage_cut, OBJ_AFTERIMAGE_CUT_FIELDS)
    void create() override;
    void user_event(int n) override;
    void end_step() override;
    void draw() override;

private:
    void advance(bool paint);
};

#define OBJ_AFTERIMAGE_ANIM_FIELDS(X)  \
    X(double, fade, 0.1)               \
    X(double, reverse, 0)              \
    X(double, maxalpha, 1)             \
    X(double, image_count, 0)          \
    X(double, started, 0)

// A silhouette whose frame follows its fade.
class obj_afterimage_anim : public eng::Instance {
    VEL_OBJECT(obj_afterimage_anim, eng::Instance)
public:
    VEL_FIELDS(obj_afterimage_anim, OBJ_AFTERIMAGE_ANIM_FIELDS)
    void create() override;
    void end_step() override;
    void draw() override;

private:
    void advance(bool paint);
};

// Plays its sprite once.
class obj_animation : public eng::Instance {
    VEL_OBJECT(obj_animation, eng::Instance)
public:
    void animation_end() override { instance_destroy(); }
};

#define OBJ_ANIMATION_DX_FIELDS(X)  \
    X(double, endtime, 0)           \
    X(double, timer, 0)             \
    X(double, animdone, 0)          \
    X(double, init, 0)

// Plays its sprite once, then (with `endtime`) lingers hidden that many steps.
class obj_animation_dx : public eng::Instance {
    VEL_OBJECT(obj_animation_dx, eng::Instance)
public:
    VEL_FIELDS(obj_animation_dx, OBJ_ANIMATION_DX_FIELDS)
    void step() override;
    void animation_end() override;
    void alarm_event(int n) override;
};

#define OBJ_ANIM_FIELDS(X)         \
    X(double, target, eng::noone)  \
    X(double, framespeed, 0)       \
    X(double, frame, 0)            \
    X(double, maxframe, 0)         \
    X(double, active, 0)           \
    X(double, done, 0)

// Drives another instance's sprite through its frames once.
class obj_anim : public eng::Instance {
    VEL_OBJECT(obj_anim, eng::Instance)
public:
    VEL_FIELDS(obj_anim, OBJ_ANIM_FIELDS)
    void create() override;
    void user_event(int n) override;
    void step() override;
    void draw() override {}
};

class obj_slashEffect : public eng::Instance {
    VEL_OBJECT(obj_slashEffect, eng::Instance)
public:
    void create() override;
    void animation_end() override { instance_destroy(); }
};

#define OBJ_FX_GROWSQUARE_FIELDS(X)  \
    X(double, color, 255)            \
    X(double, growspeed, 4)          \
    X(double, alpha, 1.5)            \
    X(double, fadespeed, 0.1)        \
    X(double, growth, 0)             \
    X(double, active, 0)

// An outline square that grows and fades once its alarm 0 starts it.
class obj_fx_growsquare : public eng::Instance {
    VEL_OBJECT(obj_fx_growsquare, eng::Instance)
public:
    VEL_FIELDS(obj_fx_growsquare, OBJ_FX_GROWSQUARE_FIELDS)
    void create() override;
    void alarm_event(int n) override;
    void end_step() override;
    void draw() override;

private:
    void advance(bool paint);
};

// The family whose members the player repositions from the view after its camera.
class obj_backgrounderparent : public eng::Instance {
    VEL_OBJECT(obj_backgrounderparent, eng::Instance)
};

#define OBJ_FIELDMUSLOGO_FIELDS(X)  \
    X(double, siner, 0)             \
    X(double, offx, 0)

// The field's title card: slides in, holds, slides out and fades.
class obj_fieldmuslogo : public obj_backgrounderparent {
    VEL_OBJECT(obj_fieldmuslogo, obj_backgrounderparent)
public:
    VEL_FIELDS(obj_fieldmuslogo, OBJ_FIELDMUSLOGO_FIELDS)
    void create() override;
    void step() override;
    void user_event(int n) override;
};
