// The wire enemies of the cyber city. The wire enemy hangs from a long wire: with others in
// the battle it fires laser volleys and spark fans of its own, alone it climbs its wire and
// rains sparks; "ThrowWire" is Zunka throwing Vrell at targets on the wires. The double wire
// enemy has no wire: its own volleys, faster, or the snake lasers of the shared controller,
// and ACTs whose mercy "BeRuzer" multiplies. Both talk in crackling glyphs.
#pragma once
#include <array>

#include "game/battle/bullets/bullets.h"
#include "game/battle/enemy/enemy.h"

// The volley state both wire enemies run: lasers in threes or a fan of sparks at the heart.
#define ZIPCOIL_VOLLEY_FIELDS(X)               \
    X(double, siner_timer, 0)                  \
    X(double, anim_timer_2, 0)                 \
    X(double, stop_anim, 0)                    \
    X(double, shootmode, 2)                    \
    X(double, shootcon, 0)                     \
    X(double, shootwait, 0)                    \
    X(double, shoottimer, 0)                   \
    X(double, shootcount, 0)                   \
    X(double, zipcoil_count, 1)                \
    X(double, laser_angle, 180)                \
    X(double, bullet_angle, 180)               \
    X((std::array<double, 5>), bx1, {})        \
    X((std::array<double, 5>), by1, {})        \
    X((std::array<double, 5>), bullet, {})      \
    X(double, attacksprite, -1)

#define OBJ_ZIPCOIL_ENEMY_FIELDS(X)   \
    ZIPCOIL_VOLLEY_FIELDS(X)          \
    X(double, initid, 1)              \
    X(double, talkwait, 0)            \
    X(double, hangcon, 0)             \
    X(double, hangx, 26)              \
    X(double, hangy, -58)             \
    X(double, init_hangy, -58)        \
    X(double, hangvspeed, 0)          \
    X(double, hangsparktimer, 0)      \
    X(double, hangsiner, 0)           \
    X(double, targetx, 0)             \
    X(double, xmovement_finished, 0)  \
    X(double, remx, 0)                \
    X(double, remy, 0)                \
    X(double, mercyaccumulated, 0)

class obj_zipcoil_enemy : public obj_monsterparent {
    VEL_OBJECT(obj_zipcoil_enemy, obj_monsterparent)
public:
    VEL_FIELDS(obj_zipcoil_enemy, OBJ_ZIPCOIL_ENEMY_FIELDS)
    void create() override;
    void step() override;
    void draw() override;
    void alarm_event(int n) override;
    void user_event(int n) override;

private:
    void turn();
    void volleys();
    void climb();
    void acts();
};

#define OBJ_ZIPZIPCOIL_ENEMY_FIELDS(X)  \
    ZIPCOIL_VOLLEY_FIELDS(X)            \
    X(double, mercy_act, 1)

class obj_zipzipcoil_enemy : public obj_monsterparent {
    VEL_OBJECT(obj_zipzipcoil_enemy, obj_monsterparent)
public:
    VEL_FIELDS(obj_zipzipcoil_enemy, OBJ_ZIPZIPCOIL_ENEMY_FIELDS)
    void create() override;
    void step() override;
    void draw() override;
    void alarm_event(int n) override;
    void user_event(int n) override;

private:
    void turn();
    void acts();
};

#define OBJ_ZIPCOIL_ZZT_BALLOON_FIELDS(X)   \
    X((std::array<double, 4>), letter, {})  \
    X(double, siner, 0)                     \
    X(double, lettersiner, 0)               \
    X(double, canDestroyTimer, 0)

// The wire enemies' balloon: four crackling glyphs in place of words. The city rival waits for
// it to close before he ends the talk himself.
class obj_zipcoil_zzt_balloon : public eng::Instance {
    VEL_OBJECT(obj_zipcoil_zzt_balloon, eng::Instance)
public:
    VEL_FIELDS(obj_zipcoil_zzt_balloon, OBJ_ZIPCOIL_ZZT_BALLOON_FIELDS)
    void create() override;
    void step() override;
    void draw() override;
};

#define OBJ_ZIPCOIL_SPARE_FIELDS(X)  \
    X(double, con, 0)                \
    X(double, timer, 0)

// A spared wire enemy lets go: the plug flies off and the creature inside is spared.
class obj_zipcoil_spare : public eng::Instance {
    VEL_OBJECT(obj_zipcoil_spare, eng::Instance)
public:
    VEL_FIELDS(obj_zipcoil_spare, OBJ_ZIPCOIL_SPARE_FIELDS)
    void create() override;
    void step() override;
    void draw() override;
};

#define OBJ_ZIPCOIL_SPARE2_FIELDS(X) X(double, timer, 0)

class obj_zipcoil_spare2 : public eng::Instance {
    VEL_OBJECT(obj_zipcoil_spare2, eng::Instance)
public:
    VEL_FIELDS(obj_zipcoil_spare2, OBJ_ZIPCOIL_SPARE2_FIELDS)
    void create() override;
    void step() override;
};

// ---- the throw minigame ------------------------------------------------------------------

#define OBJ_ZIPCOIL_THROWVRELL_FIELDS(X)        \
    X(double, angle, 0)                         \
    X(double, anglespeed, 2)                    \
    X(double, throwcon, 1)                      \
    X(double, throwready, 0)                    \
    X(double, activatethrow, 0)                 \
    X(double, angledraw, 1)                     \
    X(double, throwalpha, 0)                    \
    X(double, kx, 0)                            \
    X(double, ky, 0)                            \
    X(double, mypower, 30)                      \
    X(double, vrellgrav, 1)                     \
    X((std::array<double, 42>), vrellyoff, {})

// Zunka holding Vrell, an aim arrow sweeping up and down with its flight preview.
class obj_zipcoil_throwvrell : public eng::Instance {
    VEL_OBJECT(obj_zipcoil_throwvrell, eng::Instance)
public:
    VEL_FIELDS(obj_zipcoil_throwvrell, OBJ_ZIPCOIL_THROWVRELL_FIELDS)
    void create() override;
    void step() override;
    void draw() override;
};

#define OBJ_ZIPCOIL_THROWTARGET_FIELDS(X)  \
    X(double, maker, -4)                   \
    X(double, con, 1)                      \
    X(double, collided, 0)                 \
    X(double, yy, 0)                       \
    X(double, t, 0)                        \
    X(double, increment, 4)                \
    X(double, amplitude, 75)               \
    X(double, timer, 0)

// A plug bobbing up and down its wire enemy's wire.
class obj_zipcoil_throwtarget : public eng::Instance {
    VEL_OBJECT(obj_zipcoil_throwtarget, eng::Instance)
public:
    VEL_FIELDS(obj_zipcoil_throwtarget, OBJ_ZIPCOIL_THROWTARGET_FIELDS)
    void create() override;
    void step() override;
    // Puts it on its wire for phase t.
    void place();
};

#define OBJ_ZIPCOIL_VRELLTHROWN_FIELDS(X)  \
    X(double, con, 0)                      \
    X(double, xx, 0)                       \
    X(double, yy, 0)                       \
    X(double, collided, 0)                 \
    X(double, timer, 0)

// Vrell in flight; cuts every target he touches, then runs back to his place.
class obj_zipcoil_vrellthrown : public eng::Instance {
    VEL_OBJECT(obj_zipcoil_vrellthrown, eng::Instance)
public:
    VEL_FIELDS(obj_zipcoil_vrellthrown, OBJ_ZIPCOIL_VRELLTHROWN_FIELDS)
    void create() override;
    void step() override;
    void on_target(obj_zipcoil_throwtarget& t);
};

#define OBJ_ZIPZIPCOIL_LASERBULLET_FIELDS(X)  \
    X(double, attackdirection, 0)             \
    X(double, tailx, 0)                       \
    X(double, taily, 0)                       \
    X(double, targetx, 0)                     \
    X(double, targety, 0)                     \
    X(double, init, 0)                        \
    X(double, nextpoint, 1)                   \
    X(double, finalpoint, 3)                  \
    X(double, lasertimer, 0)                  \
    X(double, laserspeed, 20)                 \
    X(double, laserwidth, 10)                 \
    X(double, grazeclear, 0)

// A snake laser: its head runs along the outside of the box, waits at each corner while the
// tail closes up, then strikes across the heart's column or the box.
class obj_zipzipcoil_laserbullet : public obj_collidebullet {
    VEL_OBJECT(obj_zipzipcoil_laserbullet, obj_collidebullet)
public:
    VEL_FIELDS(obj_zipzipcoil_laserbullet, OBJ_ZIPZIPCOIL_LASERBULLET_FIELDS)
    void create() override;
    void step() override;
    void draw() override;
};

// The city rival's side of the wire enemies' talk (built with the rival).
void city_rival_wire_talk_done(obj_zipcoil_enemy& wire);
