// Screen effects every area uses: room covers that fade to a colour and back, the
// colour wash, screen and object shakes, the camera panner and the closing iris.
// They sit low because doors, the player's camera and battles create them.
#pragma once
#include "engine/core/instance.h"

#define OBJ_FADEOUT_FIELDS(X)   \
    X(double, fadespeed, 0.08)  \
    X(double, fadein, 0)        \
    X(double, length, 0)        \
    X(double, height, 0)

// A cover over the whole room that grows opaque and holds (or, with `fadein`, clears
// and goes). Alpha moves by `fadespeed` every drawn frame.
class obj_fadeout : public eng::Instance {
    VEL_OBJECT(obj_fadeout, eng::Instance)
public:
    VEL_FIELDS(obj_fadeout, OBJ_FADEOUT_FIELDS)

    void create() override;
    void end_step() override;
    void draw() override;
};

#define OBJ_FADEIN_FIELDS(X)     \
    X(double, fadespeed, -0.08)  \
    X(double, length, 0)         \
    X(double, height, 0)

// A cover that starts opaque and clears.
class obj_fadein : public eng::Instance {
    VEL_OBJECT(obj_fadein, eng::Instance)
public:
    VEL_FIELDS(obj_fadein, OBJ_FADEIN_FIELDS)

    void create() override;
    void end_step() override;
    void draw() override;
};

#define OBJ_PERSISTENTFADEIN_FIELDS(X)  \
    X(double, fadespeed, -0.08)         \
    X(double, length, 0)                \
    X(double, height, 0)

// The clearing cover that lives through the room change, so the next room rises from black.
class obj_persistentfadein : public eng::Instance {
    VEL_OBJECT(obj_persistentfadein, eng::Instance)
public:
    VEL_FIELDS(obj_persistentfadein, OBJ_PERSISTENTFADEIN_FIELDS)

    void create() override;
    void room_start() override;
    void end_step() override;
    void draw() override;
};

#define OBJ_SCREEN_COLOR_FIELDS(X)  \
    X(double, blend_mode, 0)

// A view-sized wash whose alpha its creator drives every frame.
class obj_screen_color : public eng::Instance {
    VEL_OBJECT(obj_screen_color, eng::Instance)
public:
    VEL_FIELDS(obj_screen_color, OBJ_SCREEN_COLOR_FIELDS)

    void create() override;
    void draw() override;
};

#define OBJ_SHAKE_FIELDS(X)   \
    X(double, camera, 0)      \
    X(double, shakex, 4)      \
    X(double, shakey, 4)      \
    X(double, shakespeed, 1)  \
    X(double, shakesign, 1)   \
    X(double, permashake, 0)  \
    X(double, active, 0)      \
    X(double, beenset, 0)     \
    X(double, mycamerax, 0)   \
    X(double, mycameray, 0)   \
    X(double, ending, 0)

// Jolts view 0 with a decaying amplitude and puts it back exactly where it was.
class obj_shake : public eng::Instance {
    VEL_OBJECT(obj_shake, eng::Instance)
public:
    VEL_FIELDS(obj_shake, OBJ_SHAKE_FIELDS)

    void create() override;
    void step() override;
    void alarm_event(int n) override;
    void destroy() override;
    void cleanup() override;
    void draw() override {}

private:
    void restore();
};

#define OBJ_SHAKEOBJ_FIELDS(X)  \
    X(double, target, 0)        \
    X(double, shakeamt, 10)     \
    X(double, shakereduct, 2)   \
    X(double, active, 0)        \
    X(double, nowx, 0)          \
    X(double, nowy, 0)          \
    X(double, on, 1)

// Rattles one instance sideways and leaves it at the x it started from.
class obj_shakeobj : public eng::Instance {
    VEL_OBJECT(obj_shakeobj, eng::Instance)
public:
    VEL_FIELDS(obj_shakeobj, OBJ_SHAKEOBJ_FIELDS)

    void create() override;
    void user_event(int n) override;
    void step() override;
    void draw() override {}
};

#define OBJ_PANNER_FIELDS(X)  \
    X(double, type, 0)        \
    X(double, panx, 0)        \
    X(double, pany, 0)        \
    X(double, startx, 0)      \
    X(double, starty, 0)      \
    X(double, finalx, 0)      \
    X(double, finaly, 0)      \
    X(double, panmax, 1)      \
    X(double, pantimer, 0)

// Moves view 0: by a fixed step (type 0) or gliding to (finalx, finaly) (type 1).
class obj_panner : public eng::Instance {
    VEL_OBJECT(obj_panner, eng::Instance)
public:
    VEL_FIELDS(obj_panner, OBJ_PANNER_FIELDS)

    void create() override;
    void step() override;
    void draw() override {}
};

#define OBJ_CIRCLEZOOM_FIELDS(X)  \
    X(double, startradius, 600)   \
    X(double, endradius, 50)      \
    X(double, radius, 200)        \
    X(double, zoomtime, 2400)     \
    X(double, zoomtimer, 0)       \
    X(double, siner, 0)           \
    X(double, type, 0)            \
    X(double, finish, 0)

// Blacks out the room but for a circle that closes onto a point, then shuts.
class obj_circlezoom : public eng::Instance {
    VEL_OBJECT(obj_circlezoom, eng::Instance)
public:
    VEL_FIELDS(obj_circlezoom, OBJ_CIRCLEZOOM_FIELDS)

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
