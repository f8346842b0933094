// What every attack object of the final-form battle shares: it hurts and is grazed like any
// battle bullet, carries element 6 and the boss's attack x 5, takes the wave's target, and
// answers the yellow heart's shots by its `destroyable` reaction (or its own). Also the plain
// bullet of the battle, the ball the boss fires from its arm, and the head marker.
#pragma once
#include "engine/core/instance.h"
#include "game/battle/bullets/bullets.h"

class obj_yheart_shot;
class obj_jneo_tiny_akwen;

#define OBJ_JNEO_BULLETPARENT_FIELDS(X) \
    X(double, destroyable, 0)           \
    X(double, hp, 0)                    \
    X(double, flash, 0)                 \
    X(double, pulsetimer, 0)            \
    X(double, dontexplode, 0)

// The parent of every attack object of the final form that hurts on contact.
class obj_jneo_bulletparent : public obj_collidebullet {
    VEL_OBJECT(obj_jneo_bulletparent, obj_collidebullet)
public:
    VEL_FIELDS(obj_jneo_bulletparent, OBJ_JNEO_BULLETPARENT_FIELDS)
    // The bullet defaults, then element 6, damage = the boss's attack x 5 while the boss is
    // there and target = the wave controller's while one is. Children start create() here.
    void create() override;
    // A yellow shot overlapping it this frame. The base answer is the `destroyable` rule:
    // 1 the bullet goes (a normal shot is spent, a big one flies on), -1 every shot is spent
    // and the bullet stays, 0 shots pass through.
    virtual void shot_hit(obj_yheart_shot& shot);
    // An orbiting guard touching it this frame; the base answer is the guard's table.
    virtual void guard_touch(obj_jneo_tiny_akwen& guard);
    // Cut down: a four-way cut afterimage, the cutting sound, gone.
    void cut_down();
    // The pulse of a shootable body, light blue to cyan, for frame count t.
    static unsigned shootable_colour(double t);
    // The standard damage and target, as at creation; for creators that re-arm a bullet.
    void take_wave_values();

    void on_shot(obj_yheart_shot& shot) { shot_hit(shot); }
};

#define OBJ_BASICBULLET_JNEO_FIELDS(X) X(double, angle_speed, 0)

// The battle's plain bullet; each attack that fires it dresses it.
class obj_basicbullet_jneo : public obj_jneo_bulletparent {
    VEL_OBJECT(obj_basicbullet_jneo, obj_jneo_bulletparent)
public:
    obj_basicbullet_jneo();
    VEL_FIELDS(obj_basicbullet_jneo, OBJ_BASICBULLET_JNEO_FIELDS)
    void create() override;
    void step() override;
};

#define OBJ_JUBBERTSHOT_FIELDS(X) X(double, siner, 0)

// The ball fired from the end of the boss's arm: straight at where the heart was.
class obj_jubbertshot : public obj_jneo_bulletparent {
    VEL_OBJECT(obj_jubbertshot, obj_jneo_bulletparent)
public:
    obj_jubbertshot();
    VEL_FIELDS(obj_jubbertshot, OBJ_JUBBERTSHOT_FIELDS)
    void create() override;
    void step() override;
    void shot_hit(obj_yheart_shot&) override {}
};

#define OBJ_JNEO_HITDETECTOR_FIELDS(X) X(bool, active, true)

// The invisible marker the boss keeps on its head. Shots pass it by: the boss takes neither
// damage nor mercy from them.
class obj_jneo_hitdetector : public eng::Instance {
    VEL_OBJECT(obj_jneo_hitdetector, eng::Instance)
public:
    obj_jneo_hitdetector();
    VEL_FIELDS(obj_jneo_hitdetector, OBJ_JNEO_HITDETECTOR_FIELDS)
    void draw() override {}
};
