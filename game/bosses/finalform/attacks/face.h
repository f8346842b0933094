// The face attack: a giant face at the right of the screen whose eyes, nose and mouth each
// fire their own pattern until the heart shoots them to pieces. The parts' hit points live in
// the boss, so a part broken or worn down stays so for the next face attack.
#pragma once
#include "game/bosses/finalform/attacks/ffa_common.h"

#define OBJ_JNEO_FACEATTACK_FIELDS(X)  \
    X(double, broken, 0)               \
    X(double, init, 0)                 \
    X(bool, first_time, false)         \
    X(double, invincibilitytimer, 0)   \
    X(double, hurtflashtimer, 0)       \
    X(double, shootflashtimer, 0)      \
    X(double, explodetimer, 0)         \
    X(double, laserinit, 0)            \
    X(double, noseinit, 0)             \
    X(double, eyesinit, 0)             \
    X(double, brokenmod, 0)            \
    X(double, targ, -4)                \
    X(double, destroytarget, 0)        \
    X(double, intro_timer, 0)          \
    X(double, smashspeed, 25)          \
    X(double, growtangle_x, 0)         \
    X(double, heart_recoil, 0)         \
    X(double, restx, 0)                \
    X(double, aim, 180)                \
    X(double, recoil_done, 0)          \
    X(double, ownhp, 0)

class obj_jneo_faceattack : public obj_jneo_attackbullet {
    VEL_OBJECT(obj_jneo_faceattack, obj_jneo_attackbullet)
public:
    VEL_FIELDS(obj_jneo_faceattack, OBJ_JNEO_FACEATTACK_FIELDS)
    void create() override;
    void step() override;
    void end_step() override;
    void draw() override;
    void destroy() override;
    void user_event(int n) override;
    void shot_hit(obj_yheart_shot& s) override;

    // The part's hit points: the boss's while it stands, its own otherwise.
    double part_hp() const;
    void set_part_hp(double v);

private:
    void first_step();
    void smash_in();
    void pattern();
    void fire(eng::Instance& b);
};

class obj_jneo_faceattack_target : public eng::Instance {
    VEL_OBJECT(obj_jneo_faceattack_target, eng::Instance)
public:
    void create() override;
};
