// The finale: a giant head walks in and inhales, the box turns into a funnel towards its
// mouth and dollars drift in. Shots push it back; kept out long enough it retreats, else it
// swallows the heart, chews and spits it out. Either way it turns into the last attack: jaws
// that fire a volley of big shots and then one giant shot that whites out the screen. Every
// hit of the finale takes a share of each hero's current HP.
#pragma once
#include "game/bosses/finalform/attacks/ffa_common.h"

// The finale's hit on the hero in the caller's `target` slot: the caller's `damage`, without
// the hero's defence and without the defending cut.
void scr_damage_jneo_final_attack(eng::Instance& self);
// The finale's hit on every living hero: a fifth, a tenth or a twentieth of each one's HP.
// Runs through the boss when it stands (its own hit of every hero), else directly.
void ffa_finale_hit();

#define OBJ_FINALE_GROWTANGLE_FIELDS(X) \
    X(double, timer, 14)                \
    X(double, maxtimer, 15)             \
    X(double, timeincrease, 1)          \
    X(double, growcon, 1)               \
    X(double, maxxscale, 2)             \
    X(double, maxyscale, 2)             \
    X(double, boxsprite, -1)            \
    X(double, first, 1)

class obj_finale_growtangle : public obj_bulletparent {
    VEL_OBJECT(obj_finale_growtangle, obj_bulletparent)
public:
    VEL_FIELDS(obj_finale_growtangle, OBJ_FINALE_GROWTANGLE_FIELDS)
    void create() override;
    void step() override;
    void draw() override;
};

#define OBJ_JNEO_WARPED_BOX_FIELDS(X) \
    X(double, minx, 0)                \
    X(double, maxx, 0)                \
    X(double, miny, 0)                \
    X(double, maxy, 0)                \
    X(double, suckx, 0)               \
    X(double, upper_sucky, 0)         \
    X(double, lower_sucky, 0)         \
    X(double, suckpower, 0)           \
    X(double, timer, 0)               \
    X(double, state, 0)               \
    X(double, snapback, 0)            \
    X(double, stopthesucc, 0)         \
    X(double, inhale, 0)              \
    X(double, inhalespeed, 0)

class obj_jneo_warped_box : public obj_bulletparent {
    VEL_OBJECT(obj_jneo_warped_box, obj_bulletparent)
public:
    VEL_FIELDS(obj_jneo_warped_box, OBJ_JNEO_WARPED_BOX_FIELDS)
    void create() override;
    void end_step() override;
    void draw() override;
    void destroy() override;
    void room_end() override;
    // The suction's strength for its timer in its state.
    void update_power();
};

#define OBJ_JNEO_FINAL_FORME_FIELDS(X)   \
    X(double, state, 0)                  \
    X(double, formtimer, 0)              \
    X(double, intro, -1)                 \
    X(double, introtimer, 0)             \
    X(double, steptimer, 0)              \
    X(double, stepdir, -1)               \
    X(double, pushback, 0)               \
    X(double, mouthx, 90)                \
    X(double, mouthy, 142)               \
    X(double, fakeheart, -4)             \
    X(double, fakeheart_speed, 0)        \
    X(double, effecttimer, 0)            \
    X(double, inhalesfx, -1)             \
    X(double, hurtalpha, 0)              \
    X(double, movetimer, 0)              \
    X(double, moveframes, 12)            \
    X(double, movecon, 0)                \
    X(double, timer2, 0)                 \
    X(double, timer3, 0)                 \
    X(double, headoffset_x, 0)           \
    X(double, headoffset_y, 0)           \
    X(double, dmgcon, 0)                 \
    X(double, hidemouthback, 0)          \
    X(double, grazeclear, 0)             \
    X(double, hitbox, -4)                \
    X(double, mouthback, -4)             \
    X(double, overlay, -4)               \
    X(double, startangle, 0)

class obj_jneo_final_forme : public obj_jneo_attackbullet {
    VEL_OBJECT(obj_jneo_final_forme, obj_jneo_attackbullet)
public:
    VEL_FIELDS(obj_jneo_final_forme, OBJ_JNEO_FINAL_FORME_FIELDS)
    void create() override;
    void step() override;
    void draw() override;
    void destroy() override;
    void user_event(int n) override;
    void shot_hit(obj_yheart_shot& s) override;
    // A shot at the head (`at_hitbox` false) or its hitbox.
    void pushed(obj_yheart_shot& s, bool at_hitbox);

private:
    void walk();
    void funnel_follows(bool retreat);
    void become_last_attack(bool retreated);
};

class obj_jneo_final_forme_hitbox : public obj_jneo_attackbullet {
    VEL_OBJECT(obj_jneo_final_forme_hitbox, obj_jneo_attackbullet)
public:
    void create() override;
    void step() override;
    void draw() override {}
    void user_event(int n) override;
    void shot_hit(obj_yheart_shot& s) override;
};

class obj_jneo_final_forme_mouth_back : public eng::Instance {
    VEL_OBJECT(obj_jneo_final_forme_mouth_back, eng::Instance)
public:
    void create() override;
};

#define OBJ_JNEO_DOLLAR_FIELDS(X) \
    X(double, startscale, 1)      \
    X(double, fade, 0)

class obj_jneo_dollar : public obj_jneo_attackbullet {
    VEL_OBJECT(obj_jneo_dollar, obj_jneo_attackbullet)
public:
    VEL_FIELDS(obj_jneo_dollar, OBJ_JNEO_DOLLAR_FIELDS)
    void create() override;
    void step() override;
    void user_event(int n) override;
    void shot_hit(obj_yheart_shot&) override {}
};

#define OBJ_JNEO_FAKEHEART_FIELDS(X) \
    X(double, state, 0)              \
    X(double, heartspeed, 14)        \
    X(double, startangle, 0)         \
    X(double, speed_now, 0)

class obj_jneo_fakeheart : public eng::Instance {
    VEL_OBJECT(obj_jneo_fakeheart, eng::Instance)
public:
    VEL_FIELDS(obj_jneo_fakeheart, OBJ_JNEO_FAKEHEART_FIELDS)
    void create() override;
    void end_step() override;
    void draw() override;
    void destroy() override;
};

#define OBJ_WRECKPAUSESPEW_FIELDS(X) \
    X(double, playback_sprite, -1)   \
    X(double, frame, 0)

class obj_wreckpausespew : public obj_bulletparent {
    VEL_OBJECT(obj_wreckpausespew, obj_bulletparent)
public:
    VEL_FIELDS(obj_wreckpausespew, OBJ_WRECKPAUSESPEW_FIELDS)
    void create() override;
    void draw() override;
};

#define OBJ_JNEO_LASTATTACK_FIELDS(X)   \
    X(double, x_offset, 66)             \
    X(double, y_offset, 135)            \
    X(double, skip_1st_part_hp, 12)     \
    X(double, yspot0, 0)                \
    X(double, yspot1, 0)                \
    X(double, ycurrent, 1)              \
    X(double, con, 0)                   \
    X(double, movetimer, 0)             \
    X(double, shottimer, 0)             \
    X(double, count, 0)                 \
    X(double, timer, 0)                 \
    X(double, mouthtopy, 0)             \
    X(double, mouthbottomy, 0)          \
    X(double, mouthangle, 0)            \
    X(double, shotmouthopen, 0)         \
    X(double, shotmouthopentimer, 0)    \
    X(double, hurtalpha, 0)             \
    X(double, endattack, 0)             \
    X(double, started, 0)               \
    X(double, jx, 0)                    \
    X(double, jy, 0)

class obj_jneo_lastattack : public obj_bulletparent {
    VEL_OBJECT(obj_jneo_lastattack, obj_bulletparent)
public:
    VEL_FIELDS(obj_jneo_lastattack, OBJ_JNEO_LASTATTACK_FIELDS)
    void create() override;
    void step() override;
    void draw() override;
    void destroy() override;
    // Its two stop heights (box top - 135 and box bottom - 135 unless the head moved them).
    void set_spots(double top, double bottom);
};

class obj_jneo_lastattack_hitbox : public obj_jneo_attackbullet {
    VEL_OBJECT(obj_jneo_lastattack_hitbox, obj_jneo_attackbullet)
public:
    void create() override;
    void step() override;
    void draw() override {}
    void shot_hit(obj_yheart_shot& s) override;
};

#define OBJ_JNEO_BIGSHOT_FIELDS(X) \
    X(double, timer2, 0)           \
    X(double, playerhit, 0)        \
    X(double, attackisdone, 0)     \
    X(double, giant, 0)            \
    X(double, exploding, 0)

class obj_jneo_bigshot : public obj_jneo_attackbullet {
    VEL_OBJECT(obj_jneo_bigshot, obj_jneo_attackbullet)
public:
    VEL_FIELDS(obj_jneo_bigshot, OBJ_JNEO_BIGSHOT_FIELDS)
    void create() override;
    void step() override;
    void draw() override;
    void destroy() override;
    void user_event(int n) override;
    void shot_hit(obj_yheart_shot&) override {}
};

class obj_jneo_smoke : public eng::Instance {
    VEL_OBJECT(obj_jneo_smoke, eng::Instance)
public:
    void create() override;
    void step() override;
};
