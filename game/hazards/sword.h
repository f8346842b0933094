// Sword zones: where the player carries a sword, the slash's hitbox, and the things it strikes.
#pragma once
#include "engine/core/instance.h"

// Everything the sword can strike; user event 1 is the strike.
#define OBJ_SWORDOBJPARENT_FIELDS(X) \
    X(double, active, 1)             \
    X(double, destroyhitbox, 0)

class obj_swordobjparent : public eng::Instance {
    VEL_OBJECT(obj_swordobjparent, eng::Instance)
public:
    VEL_FIELDS(obj_swordobjparent, OBJ_SWORDOBJPARENT_FIELDS)
};

#define OBJ_SWORDAREA_FIELDS(X)  \
    X(double, ignorebuffer, 0)   \
    X(double, checkid, -4)

class obj_swordarea : public eng::Instance {
    VEL_OBJECT(obj_swordarea, eng::Instance)
public:
    VEL_FIELDS(obj_swordarea, OBJ_SWORDAREA_FIELDS)
    void create() override;
    void step() override;
};

// Lives 3 frames from the slash; strikes every sword object it overlaps, each frame.
#define OBJ_SWORDHITBOX_FIELDS(X) \
    X(double, used, 0)            \
    X(double, life, 0)

class obj_swordhitbox : public eng::Instance {
    VEL_OBJECT(obj_swordhitbox, eng::Instance)
public:
    VEL_FIELDS(obj_swordhitbox, OBJ_SWORDHITBOX_FIELDS)
    void create() override;
    void step() override;
    void draw() override;
    void on_swordobj(obj_swordobjparent& other);
};

class obj_swordobj_example : public obj_swordobjparent {
    VEL_OBJECT(obj_swordobj_example, obj_swordobjparent)
public:
    void create() override;
    void step() override;
    void user_event(int n) override;
};

// A one-shot explosion at a point (scale 2, three quarters speed), gone when it has played.
eng::Instance* hz_explosion(double x, double y);
