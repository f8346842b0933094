// The pop-up mascot of the cyber city and its pieces: "Click" copies it into a free slot (or,
// with every slot full, bursts 21 copies out of it until every pop-up crashes and is spared),
// "Block" is a button-mashing race against ads, "Avoid" (with Ivrana) tires everyone. Its
// attacks are "Birds" and "Popups"; the ads cover the box and close under the pointer.
#pragma once
#include <array>

#include "game/battle/bullets/bullets.h"
#include "game/battle/enemy/enemy.h"

#define OBJ_CLIKKIT_ENEMY_FIELDS(X)           \
    X(double, animspeed, 1.0 / 6)             \
    X(double, avoidsprite, -1)                \
    X(bool, becameTired, false)               \
    X(bool, becameSpareable, false)           \
    X(bool, avoiding, false)                  \
    X(double, allblocked, 0)                  \
    X(bool, cloning, false)                   \
    X(double, cloneTimer, 0)                  \
    X(double, staticClikkit, 0)               \
    X(double, clonedirection, 210)            \
    X(double, newpopupid, -1)                 \
    X(double, blockbuffer, 0)                 \
    X(bool, blockTimer, false)                \
    X(double, blocked, 0)                     \
    X(double, popupscreated, 0)               \
    X(double, clikkitwait, 0)                 \
    X((std::array<double, 10>), ads, {})      \
    X(double, mercytotal, 0)

class obj_clikkit_enemy : public obj_monsterparent {
    VEL_OBJECT(obj_clikkit_enemy, obj_monsterparent)
public:
    VEL_FIELDS(obj_clikkit_enemy, OBJ_CLIKKIT_ENEMY_FIELDS)
    void create() override;
    void step() override;
    void draw() override;
    void alarm_event(int n) override;
    void user_event(int n) override;

private:
    void turn();
    void acts();
    void block_step();
    void overload_copy();
};

#define OBJ_CLIKKIT_OVERLOAD_FIELDS(X) X(double, con, 0)

// One of the copies that burst out of a pop-up when every slot is full.
class obj_clikkit_overload : public eng::Instance {
    VEL_OBJECT(obj_clikkit_overload, eng::Instance)
public:
    VEL_FIELDS(obj_clikkit_overload, OBJ_CLIKKIT_OVERLOAD_FIELDS)
    void create() override;
    void step() override;
};

#define OBJ_CLIKKIT_AD_FIELDS(X)   \
    X(double, picture, 0)          \
    X(double, state, -1)           \
    X(double, scale, 0)            \
    X(double, scalespeed, 1)       \
    X(bool, slow, false)           \
    X(double, blockstate, 0)       \
    X(double, timer, 0)

// An ad window over the box: no bullet, it only hides what is under it. It opens, stays, and
// closes when told to or when the pointer clicks it.
class obj_clikkit_ad : public obj_bulletparent {
    VEL_OBJECT(obj_clikkit_ad, obj_bulletparent)
public:
    VEL_FIELDS(obj_clikkit_ad, OBJ_CLIKKIT_AD_FIELDS)
    void create() override;
    void draw() override;
    // A click at (px, py) on an open ad closes it; true when it did.
    bool click(double px, double py);
};

#define OBJ_CLIKKIT_BIRD_FIELDS(X)  \
    X(double, timer, 0)             \
    X(double, xx, 0)                \
    X(double, yy, 0)                \
    X(double, targetplayer, 0)      \
    X(double, slow, 1)              \
    X(double, topSpeed, 0)          \
    X(double, startdirection, 0)    \
    X(double, init, 0)

class obj_clikkit_bird : public obj_collidebullet {
    VEL_OBJECT(obj_clikkit_bird, obj_collidebullet)
public:
    VEL_FIELDS(obj_clikkit_bird, OBJ_CLIKKIT_BIRD_FIELDS)
    void create() override;
    void step() override;
};

#define OBJ_CLIKKIT_MOUSE_FIELDS(X)  \
    X(bool, active, false)           \
    X(double, memx, 0)               \
    X(double, memy, 0)               \
    X(bool, steering, false)

// The pop-up's pointer. A real mouse moves it and its left button clicks; without one, holding
// the menu button steers it with the arrows (the heart waits meanwhile) and confirm clicks.
class obj_clikkit_mouse : public obj_bulletparent {
    VEL_OBJECT(obj_clikkit_mouse, obj_bulletparent)
public:
    VEL_FIELDS(obj_clikkit_mouse, OBJ_CLIKKIT_MOUSE_FIELDS)
    void create() override;
    void step() override;
    void draw() override;
    void destroy() override;
    void room_end() override;
};

#define OBJ_BLOCKED_TOTAL_FX_FIELDS(X)  \
    X(double, state, -1)                \
    X(double, scale, 0)                 \
    X(double, con, 0)                   \
    X(double, count, 0)

// The "Block" result panel: how many ads were blocked.
class obj_blocked_total_fx : public eng::Instance {
    VEL_OBJECT(obj_blocked_total_fx, eng::Instance)
public:
    VEL_FIELDS(obj_blocked_total_fx, OBJ_BLOCKED_TOTAL_FX_FIELDS)
    void create() override;
    void draw() override;
};
