// The mouse wheel: three mice rolling as one. It sends the cursor after the heart, with
// lightning orbs from its second attack on; "Catch" bursts it into fifty little mice under a
// swinging basket, each caught one worth 2 mercy. Full mercy from a catch ends the battle.
#pragma once
#include <array>

#include "game/battle/bullets/bullets.h"
#include "game/battle/enemy/enemy.h"

#define OBJ_NIBBETWHEEL_ENEMY_FIELDS(X) \
    X(double, firstturn, 1)             \
    X(bool, trappedText, false)         \
    X(double, basket, -4)               \
    X(double, nise_zunka, -100)         \
    X(double, total_cursors, 3)         \
    X(double, cursor_count, 0)          \
    X(double, basket_size, 1)           \
    X(double, actfailure, 0)

class obj_nibbetwheel_enemy : public obj_monsterparent {
    VEL_OBJECT(obj_nibbetwheel_enemy, obj_monsterparent)
public:
    VEL_FIELDS(obj_nibbetwheel_enemy, OBJ_NIBBETWHEEL_ENEMY_FIELDS)
    void create() override;
    void step() override;
    void draw() override;
    void alarm_event(int n) override;
    void user_event(int n) override;

private:
    void turn();
    void acts();
};

#define OBJ_NIBBET_SPLIT_FIELDS(X) \
    X(double, mcon, 0)             \
    X(double, mousecount, 50)      \
    X(double, mercycount, 0)       \
    X(double, mtimer, 0)

// The wheel burst into its mice; it stands in for the wheel until they are back.
class obj_nibbet_split : public eng::Instance {
    VEL_OBJECT(obj_nibbet_split, eng::Instance)
public:
    VEL_FIELDS(obj_nibbet_split, OBJ_NIBBET_SPLIT_FIELDS)
    void create() override;
    void step() override;
    void alarm_event(int n) override;
};

#define OBJ_NIBBET_LIDDLE_FIELDS(X) \
    X(double, con, 0)               \
    X(double, timer, 0)             \
    X(double, btimer, 0)            \
    X(double, sineradd, 1)          \
    X(double, siner, 0)             \
    X(double, amplitude, 0)         \
    X(double, maxamplitude, 9)      \
    X(double, creator, -4)          \
    X(double, captured, 0)

class obj_nibbet_liddle : public eng::Instance {
    VEL_OBJECT(obj_nibbet_liddle, eng::Instance)
public:
    VEL_FIELDS(obj_nibbet_liddle, OBJ_NIBBET_LIDDLE_FIELDS)
    void create() override;
    void step() override;
};

#define OBJ_NIBBET_SPLIT_BASKET_FIELDS(X) \
    X(double, con, 0)                     \
    X(double, extra_mode, 1)              \
    X(double, siner, 0)                   \
    X(double, draw_in, 0)                 \
    X(double, draw_in_timer, 0)           \
    X(double, noisevol, 1)

class obj_nibbet_split_basket : public eng::Instance {
    VEL_OBJECT(obj_nibbet_split_basket, eng::Instance)
public:
    VEL_FIELDS(obj_nibbet_split_basket, OBJ_NIBBET_SPLIT_BASKET_FIELDS)
    void create() override;
    void step() override;
    void draw() override;
    void on_mouse(obj_nibbet_liddle& m);
};

#define OBJ_NIBBETHWHEEL_LIGHTNING_ORB_FIELDS(X)  \
    X(double, timer, 0)                           \
    X(double, siner, 0)                           \
    X(double, goal, 20)                           \
    X(double, _pitch, 1)                          \
    X((std::array<double, 3>), balls, {-4, -4, -4}) \
    X(double, charge, -1)                         \
    X(double, charge_loop, -1)

class obj_nibbethwheel_lightning_orb : public obj_collidebullet {
    VEL_OBJECT(obj_nibbethwheel_lightning_orb, obj_collidebullet)
public:
    VEL_FIELDS(obj_nibbethwheel_lightning_orb, OBJ_NIBBETHWHEEL_LIGHTNING_ORB_FIELDS)
    void create() override;
    void step() override;
    void draw() override;
    void destroy() override;

private:
    void release();
};

#define OBJ_NIBBETWHEEL_LIGHTNING_ORB_BALL_FIELDS(X) \
    X(double, siner, 0)                              \
    X(double, source, -4)                            \
    X(double, drawn, 0)

class obj_nibbetwheel_lightning_orb_ball : public obj_regularbullet {
    VEL_OBJECT(obj_nibbetwheel_lightning_orb_ball, obj_regularbullet)
public:
    VEL_FIELDS(obj_nibbetwheel_lightning_orb_ball, OBJ_NIBBETWHEEL_LIGHTNING_ORB_BALL_FIELDS)
    void create() override;
    void draw() override;
    void end_step() override;
};

#define OBJ_NIBBETWHEEL_FIGURE_FIELDS(X) \
    X(double, con, 0)                    \
    X(double, timer, 0)                  \
    X(double, landy, 0)

// The cat manager and a cat dropping in to carry the wheel off.
class obj_nibbetwheel_zinkatmanager : public eng::Instance {
    VEL_OBJECT(obj_nibbetwheel_zinkatmanager, eng::Instance)
public:
    VEL_FIELDS(obj_nibbetwheel_zinkatmanager, OBJ_NIBBETWHEEL_FIGURE_FIELDS)
    void create() override;
    void step() override;
    void alarm_event(int n) override;
};

class obj_nibbetwheel_zinkat : public obj_nibbetwheel_zinkatmanager {
    VEL_OBJECT(obj_nibbetwheel_zinkat, obj_nibbetwheel_zinkatmanager)
public:
    void create() override;
};

namespace nibbet {
// Akwen's basket joke on Zunka, shared by the mouse and the wheel: steps 2, 2.5 and 3 of the
// companion's act counter; returns true in the frame the exchange after the landing starts.
bool zunka_joke(obj_monsterparent& self, double& basket, double& nise_zunka);
// The end of an act in which the joke may have run: Zunka comes back.
void zunka_joke_over(double basket, double nise_zunka);
}  // namespace nibbet
