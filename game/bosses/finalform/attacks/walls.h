// The wall attack: a train of walls rolls in from the right on a timetable; the heart shoots
// its way through crew pieces, slips through gaps or sets off bombs along its row and column.
#pragma once
#include <array>

#include "game/bosses/finalform/attacks/ffa_common.h"

#define OBJ_JNEO_WALL_CONTROLLER_NEW_FIELDS(X)                 \
    X(double, wallsize, 7)                                     \
    X(double, wallcountmax, 35)                                \
    X(double, wallsetupcount, 0)                               \
    X(double, wallcount, 0)                                    \
    X(double, timer, 0)                                        \
    X(double, difficulty, 0)                                   \
    X(double, track1_x, 0)                                     \
    X(double, track2_x, 320)                                   \
    X(double, track3_x, 640)                                   \
    X((std::array<double, 35>), wallcreatetimer, {})           \
    X((std::array<double, 35>), walltype, {})                  \
    X((std::array<double, 35>), wallspeed, {})

class obj_jneo_wall_controller_new : public obj_bulletgenparent {
    VEL_OBJECT(obj_jneo_wall_controller_new, obj_bulletgenparent)
public:
    VEL_FIELDS(obj_jneo_wall_controller_new, OBJ_JNEO_WALL_CONTROLLER_NEW_FIELDS)
    void create() override;
    void step() override;
    void draw() override;

    // Appends a row of the timetable: the kinds of slots 1-5 (0 mail, 1 gap, 2 crew, 3 bomb,
    // 4 red crew), its delay after the previous wall and its speed profile.
    void scr_jneo_wall_create(int k1, int k2, int k3, int k4, int k5, double delay, double type);
    int kind(int row, int slot) const { return kinds_[size_t(row)][size_t(slot)]; }
    // The speed of a wall `t` steps after it came, by profile.
    static double profile_speed(double type, double t, double last);

private:
    void build_timetable();
    void build_wall(int n);
    std::array<std::array<int, 5>, 35> kinds_{};
};

#define OBJ_JNEO_WALLBULLET_NEW_FIELDS(X) \
    X(double, red, 0)                     \
    X(double, wallnumber, 0)              \
    X(double, wallcontroller, -1)         \
    X(double, endpiece, 0)                \
    X(double, mail, 0)

class obj_jneo_wallbullet_new : public obj_jneo_attackbullet {
    VEL_OBJECT(obj_jneo_wallbullet_new, obj_jneo_attackbullet)
public:
    VEL_FIELDS(obj_jneo_wallbullet_new, OBJ_JNEO_WALLBULLET_NEW_FIELDS)
    void create() override;
    void step() override;
    void shot_hit(obj_yheart_shot& s) override;

private:
    void take(obj_yheart_shot& s, bool loud);
    void shatter(bool loud);
};

#define OBJ_JNEO_ROTATINGWALL_BOMB_FIELDS(X) \
    X(double, wallnumber, 0)                 \
    X(double, loopsnd, -1)

class obj_jneo_rotatingwall_bomb : public obj_jneo_attackbullet {
    VEL_OBJECT(obj_jneo_rotatingwall_bomb, obj_jneo_attackbullet)
public:
    VEL_FIELDS(obj_jneo_rotatingwall_bomb, OBJ_JNEO_ROTATINGWALL_BOMB_FIELDS)
    void create() override;
    void step() override;
    void draw() override;
    void destroy() override;
    void shot_hit(obj_yheart_shot& s) override;
};

// One band of a bomb's blast: hurts for three steps, never spent by a hit.
class obj_robrillo_bomb_hitbox : public obj_jneo_attackbullet {
    VEL_OBJECT(obj_robrillo_bomb_hitbox, obj_jneo_attackbullet)
public:
    void create() override;
    void step() override;
    void draw() override {}
    void shot_hit(obj_yheart_shot&) override {}
};
