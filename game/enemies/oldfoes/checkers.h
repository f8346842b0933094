// The crowned checker king of the last journey: it fights with its own body (a leap object
// that draws it and throws shrapnel), drinks milk when hurt, and is beaten by loosening its
// crown until it falls off, in the rematch by throwing Akwen at it.
#pragma once
#include <array>
#include <string>

#include "game/battle/bullets/bullets.h"
#include "game/battle/enemy/enemy.h"

#define OBJ_CHECKERS_ENEMY_FIELDS(X) \
    X(double, crown, 0)              \
    X(double, secondtime, 0)         \
    X(double, thrown, 0)             \
    X(double, attacktype, 0)         \
    X(double, scon, 0)               \
    X(double, milk_counter, 0)       \
    X(double, milkmax, 1000)         \
    X(double, milkheal, 300)         \
    X(double, milktimer, 0)          \
    X(double, akwen_lecture, 0)      \
    X(double, bowcounter, 0)         \
    X(double, warned, 0)             \
    X(double, checked, 0)            \
    X(double, thissprite, -1)        \
    X(double, milk, -4)              \
    X(double, bowcopy, -4)           \
    X(double, herocopy, -4)          \
    X(double, akwcopy, -4)           \
    X(double, holder, -4)

class obj_checkers_enemy : public obj_monsterparent {
    VEL_OBJECT(obj_checkers_enemy, obj_monsterparent)
public:
    VEL_FIELDS(obj_checkers_enemy, OBJ_CHECKERS_ENEMY_FIELDS)
    void create() override;
    void step() override;
    void draw() override;
    void alarm_event(int n) override;
    void user_event(int n) override;

private:
    void turn();
    void selfcare();
    void acts();
    void bow();
    void bow_back(double speed);
    void bow_answer(bool deep);
    void throw_setup();
    void end_copies();
};

#define OBJ_CHECKERS_LEAP_FIELDS(X) \
    X(double, leapmode, 0)          \
    X(double, jumpcon, 0)           \
    X(double, jumptimer, 0)         \
    X(double, amt, 0)               \
    X(double, s_timer, 0)           \
    X(double, magamt, 0)            \
    X(double, siner, 0)             \
    X(double, floory, 0)            \
    X(double, targetx, 0)

// The king's whole attack: it carries the king's picture around the box and is itself the
// bullet (its body hurts and grazes). Ends the wave itself.
class obj_checkers_leap : public obj_collidebullet {
    VEL_OBJECT(obj_checkers_leap, obj_collidebullet)
public:
    VEL_FIELDS(obj_checkers_leap, OBJ_CHECKERS_LEAP_FIELDS)
    void create() override;
    void step() override;

    // The y at which the king's feet touch the box's floor.
    double floor_line() const;

private:
    void land(double on, bool loud = true);
    void finish();
    eng::Instance* shrapnel(double x, double y, double scale);
    void fade_shrapnel();
    void mode0();
    void mode1();
    void mode2();
    void mode3();
};

#define OBJ_THROWTARGET_FIELDS(X) \
    X(double, good, 1)            \
    X(double, con, 0)

// What Akwen is thrown at while the king is hidden: its crown (good) and its body.
class obj_throwtarget : public eng::Instance {
    VEL_OBJECT(obj_throwtarget, eng::Instance)
public:
    VEL_FIELDS(obj_throwtarget, OBJ_THROWTARGET_FIELDS)
    void create() override;
    void step() override;
    // Pushed once by a hit, then it slides back to where it stood.
    void push(double px);
};

#define OBJ_THROWAKWEN_FIELDS(X)    \
    X(double, angle, 0)             \
    X(double, anglespeed, 2)        \
    X(double, mypower, 15)          \
    X(double, minpower, 15)         \
    X(double, maxpower, 30)         \
    X(double, powerdir, 1)          \
    X(double, powerspeed, 0.6)      \
    X(double, throwready, 0)        \
    X(double, activatethrow, 0)     \
    X(double, throwcon, 1)          \
    X(double, angledraw, 1)         \
    X(double, throwalpha, 0)        \
    X(double, akwgrav, 1)           \
    X(double, rx, 0)                \
    X(double, ry, 0)                \
    X(double, lx, 0)                \
    X(double, ly, 0)

// Zunka aiming Akwen: the angle, then the power, each set with the menu button.
class obj_throwakwen : public eng::Instance {
    VEL_OBJECT(obj_throwakwen, eng::Instance)
public:
    VEL_FIELDS(obj_throwakwen, OBJ_THROWAKWEN_FIELDS)
    std::array<double, 42> akwyoff{};
    void create() override;
    void step() override;
    void draw() override;
};

#define OBJ_AKWENTHROWN_FIELDS(X) \
    X(double, con, 0)             \
    X(double, collided, 0)        \
    X(double, mypower, 0)         \
    X(double, xx, 0)              \
    X(double, yy, 0)

class obj_akwenthrown : public eng::Instance {
    VEL_OBJECT(obj_akwenthrown, eng::Instance)
public:
    VEL_FIELDS(obj_akwenthrown, OBJ_AKWENTHROWN_FIELDS)
    void create() override;
    void step() override;
};

#define OBJ_CHECKER_ANIMTEST_FIELDS(X) \
    X(double, type, 0)                 \
    X(double, con, 0)                  \
    X(double, subcon, 0)               \
    X(double, secondtime, 0)           \
    X(double, crown, -4)               \
    X(double, maxy, 0)                 \
    X(double, reader, -4)              \
    X(double, s, -4)                   \
    X(double, r, -4)                   \
    X(double, k, -4)                   \
    X(double, l, -4)                   \
    X(double, warnpitch, 0)            \
    X(double, ltimer, 0)               \
    X(double, ttimer, 0)               \
    X(double, victimer, 0)             \
    X((std::array<double, 3>), tile, {-4, -4, -4}) \
    X(double, windsound, -4)           \
    X(std::string, name, "")

// The king's transformations: in battle the crown-fall (type 1); on the field the scene that
// makes the king and its aftermath (types 0 and 2), which wait for their room.
class obj_checker_animtest : public eng::Instance {
    VEL_OBJECT(obj_checker_animtest, eng::Instance)
public:
    VEL_FIELDS(obj_checker_animtest, OBJ_CHECKER_ANIMTEST_FIELDS)
    void create() override;
    void step() override;
    void alarm_event(int n) override;

    // The wait of the field forms: `con` moves on by one after `frames` frames.
    void later(int frames);

private:
    void crownfall();
    // The field scene and its aftermath (game/enemies/legacy/checker_field.cpp).
    void field_scene();
    void aftermath();
};
