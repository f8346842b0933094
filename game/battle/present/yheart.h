// What the yellow heart fires and leaves behind.
#pragma once
#include "engine/core/instance.h"

// create assigns f, big, damage and makeanim again, so changes to them must come after it. A
// makeanim other than 1 makes event 0 end the shot without a picture.
#define OBJ_YHEART_SHOT_FIELDS(X)  \
    X(double, f, 2)                \
    X(double, big, 0)              \
    X(double, damage, 1)           \
    X(double, makeanim, 1)         \
    X(double, trail, 0)            \
    X(double, trail_timer, 0)      \
    X(double, sucked, 0)

class obj_yheart_shot : public eng::Instance {
    VEL_OBJECT(obj_yheart_shot, eng::Instance)
public:
    obj_yheart_shot();
    VEL_FIELDS(obj_yheart_shot, OBJ_YHEART_SHOT_FIELDS)
    void create() override;
    void step() override;
    // Events 0 and 1 destroy the shot; event 2 keeps it alive and starts the pull.
    void user_event(int n) override;
};

// An older copy of the shot that nothing fires.
class obj_yheart_shot1 : public obj_yheart_shot {
    VEL_OBJECT(obj_yheart_shot1, obj_yheart_shot)
};

// Picks no sprite itself, so the creator must set sprite_index; step reads that sprite's frame
// count to know when to end.
class obj_yshot_anim : public eng::Instance {
    VEL_OBJECT(obj_yshot_anim, eng::Instance)
public:
    void create() override { image_speed = 0.5; }
    void step() override;
};

// The creator supplies sprite, scale and depth; step only fades it.
class obj_yheart_shot_afterimage : public eng::Instance {
    VEL_OBJECT(obj_yheart_shot_afterimage, eng::Instance)
public:
    void step() override;
};

#define OBJ_YHEART_PARTICLE_FIELDS(X)  \
    X(double, timer, 0)                \
    X(double, startxscale, 0)          \
    X(double, startyscale, 0)

class obj_yheart_jneo_particle : public eng::Instance {
    VEL_OBJECT(obj_yheart_jneo_particle, eng::Instance)
public:
    obj_yheart_jneo_particle();
    VEL_FIELDS(obj_yheart_jneo_particle, OBJ_YHEART_PARTICLE_FIELDS)
    void create() override;
    void step() override;
};

#define OBJ_SUPERCHARGE_END_FIELDS(X)  \
    X(double, timer, 0)

class obj_supercharge_end : public eng::Instance {
    VEL_OBJECT(obj_supercharge_end, eng::Instance)
public:
    obj_supercharge_end();
    VEL_FIELDS(obj_supercharge_end, OBJ_SUPERCHARGE_END_FIELDS)
    void create() override;
    // Life is counted in draws rather than steps, so timer stands still while the object is not
    // drawn.
    void draw() override;
};
