// Throw-away effect objects: fading copies of a sprite frame, sprites played once, the
// growing outline square and the field's title card. Each is set up by its creator right
// after creation and removes itself.
#pragma once
#include "engine/core/instance.h"

// A copy that fades by `fadeSpeed` a step and goes below alpha 0.
class obj_afterimage : public eng::Instance {
    VEL_OBJECT(obj_afterimage, eng::Instance)
public:
    double fadeSpeed = 0.04;
    void create() override;
    void step() override;
};

// An afterimage that also grows 0.05 in scale a step.
class obj_growing_afterimage : public obj_afterimage {
    VEL_OBJECT(obj_growing_afterimage, obj_afterimage)
public:
    void step() override;
};

class obj_afterimage_grow : public eng::Instance {
    VEL_OBJECT(obj_afterimage_grow, eng::Instance)
public:
    double fade = 0.1;
    double xrate = 0.2, yrate = 0.2;
    void create() override;
    void step() override;
};

// Splits the frame into four quarters that fly apart diagonally while fading.
class obj_afterimage_cut : public eng::Instance {
    VEL_OBJECT(obj_afterimage_cut, eng::Instance)
public:
    double faderate = 0.1;
    double siner = 0;
    double width = 1, height = 1, xo = 0, yo = 0;
    bool flash = false;
    void create() override;
    void user_event(int n) override;
    void end_step() override;
    void draw() override;

private:
    void advance(bool paint);
};

// A silhouette whose frame follows its fade.
class obj_afterimage_anim : public eng::Instance {
    VEL_OBJECT(obj_afterimage_anim, eng::Instance)
public:
    double fade = 0.1;
    double reverse = 0;
    double maxalpha = 1;
    double image_count = 0;
    double started = 0;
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

// Plays its sprite once, then (with `endtime`) lingers hidden that many steps.
class obj_animation_dx : public eng::Instance {
    VEL_OBJECT(obj_animation_dx, eng::Instance)
public:
    double endtime = 0;
    double timer = 0, animdone = 0, init = 0;
    void step() override;
    void animation_end() override;
    void alarm_event(int n) override;
};

// Drives another instance's sprite through its frames once.
class obj_anim : public eng::Instance {
    VEL_OBJECT(obj_anim, eng::Instance)
public:
    double target = eng::noone;
    double framespeed = 0;
    double frame = 0, maxframe = 0;
    double active = 0, done = 0;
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

// An outline square that grows and fades once its alarm 0 starts it.
class obj_fx_growsquare : public eng::Instance {
    VEL_OBJECT(obj_fx_growsquare, eng::Instance)
public:
    double color = 255;
    double growspeed = 4;
    double alpha = 1.5;
    double fadespeed = 0.1;
    double growth = 0;
    double active = 0;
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

// The field's title card: slides in, holds, slides out and fades.
class obj_fieldmuslogo : public obj_backgrounderparent {
    VEL_OBJECT(obj_fieldmuslogo, obj_backgrounderparent)
public:
    double siner = 0;
    double offx = 0;
    void create() override;
    void step() override;
    void user_event(int n) override;
};
