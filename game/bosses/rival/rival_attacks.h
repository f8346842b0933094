// The rival's three attacks, in both of his battles: tornadoes that surge through the box in
// rows or spiral in as rings ("Tornado"), jagged paths that fill with spears ("SpearBlast") and
// storms of paper that lay themselves out and fly at the heart ("Chirashi"). They run as
// patterns 8, 9 and 10 of the shared pattern controller, handed to it before main runs.
#pragma once
#include "game/battle/bullets/bullets.h"

// Declares eight instance classes whose behaviour sits in the engine events they override. Seven
// of them carry a field list, a macro whose rows give type, name and starting value. VEL_FIELDS
// takes that list inside the class body, so a row is the one place where a field and its default
// are written. The objects that stand over an attack, the spearblaster, the spearblast and the
// storm, descend from obj_bulletparent, while the things they put in the air are colliding or
// regular bullets.
#define OBJ_ULWICKB_TORNADO_FIELDS(X)  \
    X(double, wall_destroy, 1)         \
    X(double, flipSpeed, 4)            \
    X(double, flipTimer, 0)            \
    X(double, timer, -10)              \
    X(double, middespawn, 0)           \
    X(double, traveldistance, 0)       \
    X(double, maxdistance, 400)        \
    X(double, firstwave, 0)            \
    X(double, spindir, 0)              \
    X(double, start_angle, 0)          \
    X(bool, init, false)               \
    X(double, maxSpeed, 8)

// Its work falls in two phases of a frame, begin_step and step, so moving code from one to the
// other changes what other instances see during the same frame.
class obj_ulwickb_tornado : public obj_collidebullet {
    VEL_OBJECT(obj_ulwickb_tornado, obj_collidebullet)
public:
    // The timer starts at -10, so a count of one per step needs ten steps to reach zero.
    VEL_FIELDS(obj_ulwickb_tornado, OBJ_ULWICKB_TORNADO_FIELDS)
    void create() override;
    void begin_step() override;
    void step() override;
    void draw() override;
};

#define OBJ_ULWICKB_SPEARBLASTER_FIELDS(X) \
    X(double, creator, 0)                  \
    X(double, con, 0)                      \
    X(bool, loop, false)

// The rival's jump while he throws his spears; he is hidden while it stands.
class obj_ulwickb_spearblaster : public obj_bulletparent {
    VEL_OBJECT(obj_ulwickb_spearblaster, obj_bulletparent)
public:
    VEL_FIELDS(obj_ulwickb_spearblaster, OBJ_ULWICKB_SPEARBLASTER_FIELDS)
    void create() override;
    void step() override;
    // Comes only when the sprite plays to its last frame. Whatever must happen however the jump
    // ends belongs in destroy instead.
    void animation_end() override;
    void destroy() override;
};

#define OBJ_ULWICKB_SPEARBLAST_FIELDS(X) \
    X(double, mypath, -1)                \
    X(double, damage, 10)                \
    X(double, target, 0)                 \
    X(double, grazepoints, 4)            \
    X(double, childgraze, 4)             \
    X(double, timepoints, 1)             \
    X(double, shootSpeed, 1)             \
    X(double, timer, 1)                  \
    X(double, firedShots, 0)             \
    X(double, bulletCount, 10)           \
    X(double, progressLoop, 0)           \
    X(double, pathLifetime, 1)           \
    X(double, fadeSpeed, 0.2)            \
    X(double, special, 0)                \
    X(bool, aim_at_player, false)        \
    X(bool, init, false)

class obj_ulwickb_spearblast : public obj_bulletparent {
    VEL_OBJECT(obj_ulwickb_spearblast, obj_bulletparent)
public:
    // mypath starts at -1 rather than 0, because 0 could be a real index.
    VEL_FIELDS(obj_ulwickb_spearblast, OBJ_ULWICKB_SPEARBLAST_FIELDS)
    void create() override;
    void step() override;
    void draw() override;
    void destroy() override;
    // A room change is an event of its own beside destroy, so clean-up placed in just one of the
    // two covers just that way out.
    void room_end() override;

private:
    void build_path();
    void fire();
};

#define OBJ_ULWICKB_SPEARBLAST_BULLET_FIELDS(X) \
    X(double, bulletPath, -1)                   \
    X(double, spawnchild, 0)                    \
    X(double, timer, 4)                         \
    X(double, childOffset, 90)                  \
    X(double, childgraze, 1)                    \
    X(double, init, 0)

class obj_ulwickb_spearblast_bullet : public obj_collidebullet {
    VEL_OBJECT(obj_ulwickb_spearblast_bullet, obj_collidebullet)
public:
    // init is a number here but a bool in the blast, so a test copied between the two classes has
    // to be adapted.
    VEL_FIELDS(obj_ulwickb_spearblast_bullet, OBJ_ULWICKB_SPEARBLAST_BULLET_FIELDS)
    void create() override;
    void step() override;
    void end_step() override;
    void destroy() override;
};

#define OBJ_ULWICKB_SPEARBLAST_MINI_FIELDS(X) X(double, age, 0)

class obj_ulwickb_spearblast_mini : public obj_regularbullet {
    VEL_OBJECT(obj_ulwickb_spearblast_mini, obj_regularbullet)
public:
    VEL_FIELDS(obj_ulwickb_spearblast_mini, OBJ_ULWICKB_SPEARBLAST_MINI_FIELDS)
    void create() override;
    void step() override;
};

// The muzzle flash of a blast's first spear.
class obj_ulwickb_spearblast_trail : public obj_collidebullet {
    VEL_OBJECT(obj_ulwickb_spearblast_trail, obj_collidebullet)
public:
    void create() override;
    // The flash ends itself after one play-through, which needs an image_speed other than 0: a
    // frozen sprite never reaches its end.
    void animation_end() override { instance_destroy(); }
};

#define OBJ_ULWICKB_CHIRASHISTORM_FIELDS(X) \
    X(double, damage, 7)                    \
    X(double, target, 0)                    \
    X(double, difficulty, 0)                \
    X(double, grazepoints, 4)               \
    X(double, originx, 0)                   \
    X(double, originy, 0)                   \
    X(bool, first_set, true)                \
    X(double, init, 0)

class obj_ulwickb_chirashistorm : public obj_bulletparent {
    VEL_OBJECT(obj_ulwickb_chirashistorm, obj_bulletparent)
public:
    VEL_FIELDS(obj_ulwickb_chirashistorm, OBJ_ULWICKB_CHIRASHISTORM_FIELDS)
    void create() override;
    void step() override;
    // Empty on purpose: it replaces the inherited drawing, so the storm shows nothing and what is
    // seen are the separate chirashibullet instances.
    void draw() override {}
};

#define OBJ_ULWICKB_CHIRASHIBULLET_FIELDS(X) \
    X(double, startx, 0)                     \
    X(double, starty, 0)                     \
    X(double, ___myrememberx, 0)             \
    X(double, ___myremembery, 0)             \
    X(double, phase, 0)                      \
    X(double, lerpPoint, 0)                  \
    X(double, rotationSpeed, 5)              \
    X(double, rotationDir, 1)                \
    X(double, fireoffset, 0)                 \
    X(double, targetAngle, 0)                \
    X(double, timer, 0)                      \
    X(double, delay, 0)                      \
    X(double, difficulty, 0)                 \
    X(double, color_timer, 0)                \
    X(bool, grey, false)

class obj_ulwickb_chirashibullet : public obj_collidebullet {
    VEL_OBJECT(obj_ulwickb_chirashibullet, obj_collidebullet)
public:
    // Two pairs of remembered coordinates live side by side, startx with starty and the ___my
    // pair; keep them apart when changing the flight.
    VEL_FIELDS(obj_ulwickb_chirashibullet, OBJ_ULWICKB_CHIRASHIBULLET_FIELDS)
    void create() override;
    void step() override;
};
