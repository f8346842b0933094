// Screen effects every area uses: room covers that fade to a colour and back, the
// colour wash, screen and object shakes, the camera panner and the closing iris.
// They sit low because doors, the player's camera and battles create them.
#pragma once
#include "engine/core/instance.h"

// A cover over the whole room that grows opaque and holds (or, with `fadein`, clears
// and goes). Alpha moves by `fadespeed` every drawn frame.
class obj_fadeout : public eng::Instance {
    VEL_OBJECT(obj_fadeout, eng::Instance)
public:
    double fadespeed = 0.08;
    double fadein = 0;
    double length = 0, height = 0;

    void create() override;
    void end_step() override;
    void draw() override;
};

// A cover that starts opaque and clears.
class obj_fadein : public eng::Instance {
    VEL_OBJECT(obj_fadein, eng::Instance)
public:
    double fadespeed = -0.08;
    double length = 0, height = 0;

    void create() override;
    void end_step() override;
    void draw() override;
};

// The clearing cover that lives through the room change, so the next room rises from black.
class obj_persistentfadein : public eng::Instance {
    VEL_OBJECT(obj_persistentfadein, eng::Instance)
public:
    double fadespeed = -0.08;
    double length = 0, height = 0;

    void create() override;
    void room_start() override;
    void end_step() override;
    void draw() override;
};

// A view-sized wash whose alpha its creator drives every frame.
class obj_screen_color : public eng::Instance {
    VEL_OBJECT(obj_screen_color, eng::Instance)
public:
    double blend_mode = 0;

    void create() override;
    void draw() override;
};

// Jolts view 0 with a decaying amplitude and puts it back exactly where it was.
class obj_shake : public eng::Instance {
    VEL_OBJECT(obj_shake, eng::Instance)
public:
    double camera = 0;
    double shakex = 4, shakey = 4;
    double shakespeed = 1;
    double shakesign = 1;
    double permashake = 0;
    double active = 0;
    double beenset = 0;
    double mycamerax = 0, mycameray = 0;
    double ending = 0;

    void create() override;
    void step() override;
    void alarm_event(int n) override;
    void destroy() override;
    void cleanup() override;
    void draw() override {}

private:
    void restore();
};

// Rattles one instance sideways and leaves it at the x it started from.
class obj_shakeobj : public eng::Instance {
    VEL_OBJECT(obj_shakeobj, eng::Instance)
public:
    double target = 0;
    double shakeamt = 10, shakereduct = 2;
    double active = 0;
    double nowx = 0, nowy = 0;
    double on = 1;

    void create() override;
    void user_event(int n) override;
    void step() override;
    void draw() override {}
};

// Moves view 0: by a fixed step (type 0) or gliding to (finalx, finaly) (type 1).
class obj_panner : public eng::Instance {
    VEL_OBJECT(obj_panner, eng::Instance)
public:
    double type = 0;
    double panx = 0, pany = 0;
    double startx = 0, starty = 0;
    double finalx = 0, finaly = 0;
    double panmax = 1;
    double pantimer = 0;

    void create() override;
    void step() override;
    void draw() override {}
};

// Blacks out the room but for a circle that closes onto a point, then shuts.
class obj_circlezoom : public eng::Instance {
    VEL_OBJECT(obj_circlezoom, eng::Instance)
public:
    double startradius = 600, endradius = 50;
    double radius = 200;
    double zoomtime = 2400, zoomtimer = 0;
    double siner = 0;
    double type = 0;
    double finish = 0;

    void create() override;
    void end_step() override;
    void draw() override;
};

// A panner stepping the view by (dx, dy) for `frames` frames; kept in the caller's `panner`.
double scr_pan(eng::Instance* self, double dx, double dy, double frames);
// A panner gliding the view's corner to (x, y) in `frames` frames.
double scr_pan_lerp(eng::Instance* self, double x, double y, double frames);
// Glides the view to centre `target`, kept inside the room.
double scr_pan_to_obj(eng::Instance* self, const eng::Instance& target, double frames);

// Full-room covers made by scenes: depth 3, speed 1/frames.
eng::Instance* scr_fadeout(double frames);
eng::Instance* scr_fadein(double frames);
