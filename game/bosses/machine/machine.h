// The knight's machine duel: the knight on his machine, the island board of the house-building
// contest he plays against the party, and the pieces of his three attacks. The story scene in
// the acid tunnel builds the board and starts the duel; the board writes the contest's result.
#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>

#include "engine/base/random_stream.h"
#include "engine/core/instance.h"
#include "game/battle/bullets/bullets.h"
#include "game/battle/enemy/enemy.h"

// The machine built from the previous chapter's parts: body, head and legs are kinds 0 to 3
// (3 is the duck). It walks (`stomp` says each step), can be launched away spinning.
#define OBJ_THRASHMACHINE_FIELDS(X)               \
    X((std::array<double, 3>), part, {0, 0, 0})   \
    X((std::array<double, 3>), dcolor, {0, 0, 0}) \
    X(double, value, 1)                           \
    X(double, s, 3)                               \
    X(double, a, 1)                               \
    X(double, drawfeet, 1)                        \
    X(double, animate, 1)                         \
    X(double, moving, 0)                          \
    X(bool, launch, false)                        \
    X(double, xx, 0)                              \
    X(double, yy, 0)                              \
    X(double, wsiner, 0)                          \
    X(double, walkc, 1)                           \
    X(double, stomp, 0)                           \
    X(double, laststep, 0)                        \
    X(double, headangle, 0)                       \
    X(double, headx, 0)                           \
    X(double, heady, 0)                           \
    X(double, duckmode, 0)                        \
    X(double, rim_flash, 0)                       \
    X(double, glow, 0)                            \
    X(double, override_color, 16777215)           \
    X(double, read_again, 1)

// The machine assembled in the previous chapter: body, head and feet (kinds 0 to 3, 3 the
// duck), each in its own hue. A puppet: it walks on the spot and signals each footfall in
// `stomp`; its owners place it (`xx`, `yy`), scale, hide and launch it.
class obj_thrashmachine : public eng::Instance {
    VEL_OBJECT(obj_thrashmachine, eng::Instance)
public:
    VEL_FIELDS(obj_thrashmachine, OBJ_THRASHMACHINE_FIELDS)
    void create() override;
    void step() override;
    void draw() override;
    // The parts from flags 220 (head), 221 (body), 222 (feet) and their hues (223-225).
    void load_parts();

private:
    // One piece in a pass colour, turned toward `override_color` and covered by its flat
    // silhouette as `glow` rises; `strip` above 0 draws only that many top rows, unrotated.
    void draw_piece(int sprite, double frame, double px, double py, double angle, eng::Color c,
                    double strip) const;
};

// Whether the saved parts make the duck (all three are part 3).
bool thrash_duckmode();
// The machine's type from its parts' stats: 0..5 the top stat, -1 a shared top, 6 the duck.
int thrash_type(double head, double body, double feet);

// A land strip: one tile high, its x scale tiles wide; invisible.
class obj_simtown_landmaker : public eng::Instance {
    VEL_OBJECT(obj_simtown_landmaker, eng::Instance)
public:
    void create() override { visible = false; }
    void draw() override {}
};

#define OBJ_FYXEL_SIMTOWN_FIELDS(X)          \
    X(double, base_xpos, 0)                  \
    X(double, base_ypos, 0)                  \
    X(double, CursorX, 0)                    \
    X(double, CursorY, 0)                    \
    X(double, YourAvailableTileTotal, 0)     \
    X(double, FyxelAvailableTileTotal, 0)    \
    X(double, GameOver, 0)                   \
    X(double, MyTurn, -1)                    \
    X(double, TurnCon, 0)                    \
    X(double, HouseCount, 0)                 \
    X(double, HouseCountMax, 1)              \
    X(double, FyxelTurn, 0)                  \
    X(double, FyxelHouseMax, 2)              \
    X(double, AkwenDistract, 0)              \
    X(double, AkwenDistractTwice, 0)         \
    X(double, FyxelWaitTimer, 0)             \
    X(double, FyxelHousesBuilt, 0)           \
    X(std::string, actresult, "tie")         \
    X(double, flyaway, 0)                    \
    X(double, siner, 0)                      \
    X(double, CursorVisualX, 0)              \
    X(double, CursorVisualY, 0)              \
    X(double, specialCursor, eng::noone)     \
    X(std::string, StatusMessage, "")

// The island board: 16 by 6 tiles of 40 pixels; each land tile holds a house that belongs to
// nobody (0), the party (1) or the knight (2). A side claims a house next to its own.
class obj_fyxel_simtown : public eng::Instance {
    VEL_OBJECT(obj_fyxel_simtown, eng::Instance)
public:
    static constexpr int cols = 16, rows = 6;
    VEL_FIELDS(obj_fyxel_simtown, OBJ_FYXEL_SIMTOWN_FIELDS)
    std::array<std::array<int, rows>, cols> land{}, house{}, you_can{}, fyxel_can{};
    std::array<std::array<double, rows>, cols> house_y{};

    void create() override;
    void destroy() override;
    void step() override;
    void draw() override;
    void user_event(int n) override;  // 0: scoring

    void canbuild_check();
    void reset_cursor();
    int count(int owner) const;
    // Claims (c, r) for `owner` when that side may; false otherwise.
    bool claim(int c, int r, int owner);

    // The help line for the tile under the cursor: its English and its key.
    std::pair<std::string_view, std::string_view> status_for_cursor() const;

private:
    void player_turn();
    void knight_turn();
    void end_contest();
    void claim_effect(int c, int r, int owner);
    double speck_random(double n);
    eng::RandomStream specks{435};
    void draw_help();
    std::string help_buf;  // the help line and prompt as drawn, reused every frame
};

// A speck of a house just claimed: drifts up, spinning and growing, until its animation ends.
#define OBJ_HOUSE_PLACED_EFFECT_FIELDS(X) X(double, xgrow, 0) X(double, ygrow, 0)
class obj_house_placed_effect : public eng::Instance {
    VEL_OBJECT(obj_house_placed_effect, eng::Instance)
public:
    VEL_FIELDS(obj_house_placed_effect, OBJ_HOUSE_PLACED_EFFECT_FIELDS)
    void create() override;
    void step() override;
    void animation_end() override { instance_destroy(); }
};

#define OBJ_FYXEL_ENEMY_FIELDS(X)                \
    X(double, thrash, eng::noone)                \
    X(double, puddle, eng::noone)                \
    X(double, plotville, eng::noone)             \
    X(double, remx, 0)                           \
    X(double, remy, 0)                           \
    X(double, attackorder, 0)                    \
    X(double, chosenattack, 2)                   \
    X(double, rtimer, 0)                         \
    X(double, buildedblocks, 0)                  \
    X(double, buildedblockstimer, 0)             \
    X(double, head_difficulty, 0)                \
    X(double, saberanim, 0)                      \
    X(double, HouseCount, 1)                     \
    X(double, hasplayerplacedhouses, 0)          \
    X(double, endbattle, 0)                      \
    X(std::string, actresult, "tie")             \
    X(double, ballooncount, 0)                   \
    X(double, ballooncon, 0)                     \
    X(double, talkedcon, 0)                      \
    X(double, akwentalks, 0)                     \
    X(double, duckmode, 0)                       \
    X(double, type, 0)                           \
    X(double, thrashmode, 0)                     \
    X(double, thrashcon, 0)                      \
    X(double, thrashtimer, 0)                    \
    X(double, headattack, 0)                     \
    X(double, advancespeed, 8)                   \
    X(double, returnspeed, 6)                    \
    X(double, aimtime, 10)                       \
    X(double, floatheight, 0)                    \
    X(double, submerged, 1)                      \
    X(double, fixy, 0)                           \
    X(double, own_board, 0)

class obj_fyxel_enemy : public obj_monsterparent {
    VEL_OBJECT(obj_fyxel_enemy, obj_monsterparent)
public:
    VEL_FIELDS(obj_fyxel_enemy, OBJ_FYXEL_ENEMY_FIELDS)
    void create() override;
    void step() override;
    void draw() override;
    void destroy() override;
    void alarm_event(int n) override;
    void user_event(int n) override;

private:
    void talk();
    void close_balloons();
    void build_and_attack();
    void acts();
    void run_machine();
    void flavour_line();
};

// The hey balloon the knight shouts when the duel's song passes its beat in the heroes' menu.
#define OBJ_FYXELBATTLE_HEY_FIELDS(X)  \
    X(double, trackpos, 0)             \
    X(double, con, 0)                  \
    X(double, timer, 0)                \
    X(double, lang, 0)

class obj_fyxelbattle_hey : public eng::Instance {
    VEL_OBJECT(obj_fyxelbattle_hey, eng::Instance)
public:
    VEL_FIELDS(obj_fyxelbattle_hey, OBJ_FYXELBATTLE_HEY_FIELDS)
    void create() override;
    void draw() override;
};

// A block falling into the box: it lands 20 pixels above the box's floor, pushes the box down,
// shakes the screen and bounces away; a hit does not remove it.
#define OBJ_FYXEL_FALLINGBLOCK_FIELDS(X) X(double, landed, 0)

class obj_fyxel_fallingblock : public obj_collidebullet {
    VEL_OBJECT(obj_fyxel_fallingblock, obj_collidebullet)
public:
    VEL_FIELDS(obj_fyxel_fallingblock, OBJ_FYXEL_FALLINGBLOCK_FIELDS)
    void create() override;
    void step() override;
};

// The machine's body charging through the box during a foot attack; the full duck bursts at a
// touch and its machine vanishes five frames later.
#define OBJ_THRASH_BODYHITBOX_FIELDS(X) X(double, thrash, eng::noone) X(double, deathtimer, 0) X(double, duckmode, 0)

class obj_thrash_bodyhitbox : public obj_collidebullet {
    VEL_OBJECT(obj_thrash_bodyhitbox, obj_collidebullet)
public:
    VEL_FIELDS(obj_thrash_bodyhitbox, OBJ_THRASH_BODYHITBOX_FIELDS)
    void create() override;
    void end_step() override;
    void user_event(int n) override;
};

// Lays the island out: the six land strips relative to (x0, y0), then the board at
// (board_x, board_y), which reads them.
obj_fyxel_simtown* simtown_build(double x0, double y0, double board_x, double board_y);

// ---- the head attacks: one attack object per head, firing until the wave ends ----

#define THRASH_ATTACK_FIELDS(X)       \
    X(double, thrash, eng::noone)     \
    X(double, damage, 10)             \
    X(double, target, 0)              \
    X(double, grazepoints, 8)         \
    X(double, difficulty, 0)          \
    X(double, btimer, 0)

// What every head-attack object holds; its head turns back to level when it goes.
class obj_thrash_headattack : public obj_bulletgenparent {
    VEL_OBJECT(obj_thrash_headattack, obj_bulletgenparent)
public:
    VEL_FIELDS(obj_thrash_headattack, THRASH_ATTACK_FIELDS)
    void destroy() override;
protected:
    obj_thrashmachine* machine() const;
    // Where the head is drawn (its body's top when nothing has been drawn yet).
    void head(double& hx, double& hy) const;
    obj_collidebullet* fire(double x, double y, eng::TypeInfo& type);
};

#define OBJ_THRASH_LASERATTACK_FIELDS(X) X(double, lastattack, 0) X(double, headangle, 0)
class obj_thrash_laserattack : public obj_thrash_headattack {
    VEL_OBJECT(obj_thrash_laserattack, obj_thrash_headattack)
public:
    VEL_FIELDS(obj_thrash_laserattack, OBJ_THRASH_LASERATTACK_FIELDS)
    void create() override;
    void step() override;
};

class obj_thrash_swordattack : public obj_thrash_headattack {
    VEL_OBJECT(obj_thrash_swordattack, obj_thrash_headattack)
public:
    void create() override;
    void step() override;
};

#define OBJ_THRASH_FLAMEATTACK_FIELDS(X) \
    X(double, flip, 1)                   \
    X(double, initialspeed, 0)           \
    X(double, siner, 0)                  \
    X(double, attackangle, 0)            \
    X(double, shotcount, 0)              \
    X(double, shotfired, 0)
class obj_thrash_flameattack : public obj_thrash_headattack {
    VEL_OBJECT(obj_thrash_flameattack, obj_thrash_headattack)
public:
    VEL_FIELDS(obj_thrash_flameattack, OBJ_THRASH_FLAMEATTACK_FIELDS)
    void create() override;
    void step() override;
};

class obj_thrash_duck_attack : public obj_thrash_headattack {
    VEL_OBJECT(obj_thrash_duck_attack, obj_thrash_headattack)
public:
    void create() override;
    void step() override;
};

// A beam that walks its three legs (two when straight) head first, the tail catching up; it
// pauses as a blinking ball at each corner and strikes down or up at the heart's column.
#define OBJ_THRASH_LASERBULLET_FIELDS(X) \
    X(double, tailx, 0)                  \
    X(double, taily, 0)                  \
    X(double, targetx, 0)                \
    X(double, targety, 0)                \
    X(double, attackdirection, 1)        \
    X(double, laserwidth, 10)            \
    X(double, laserspeed, 20)            \
    X(double, nextpoint, 1)              \
    X(double, finalpoint, 3)             \
    X(double, lasertimer, 0)             \
    X(double, started, 0)                \
    X(double, regraze, 0)
class obj_thrash_laserbullet : public obj_collidebullet {
    VEL_OBJECT(obj_thrash_laserbullet, obj_collidebullet)
public:
    VEL_FIELDS(obj_thrash_laserbullet, OBJ_THRASH_LASERBULLET_FIELDS)
    void create() override;
    void step() override;
    void draw() override;
    void user_event(int n) override;
};

// A thrown sword that comes back like a boomerang; a touch removes it.
#define OBJ_THRASH_SWORD_BULLET_FIELDS(X) X(double, spintimer, 0)
class obj_thrash_sword_bullet : public obj_collidebullet {
    VEL_OBJECT(obj_thrash_sword_bullet, obj_collidebullet)
public:
    VEL_FIELDS(obj_thrash_sword_bullet, OBJ_THRASH_SWORD_BULLET_FIELDS)
    void create() override;
    void step() override;
    void user_event(int n) override;
};

// Harmful for `lifetime` frames, then fades out harmlessly.
#define OBJ_FADINGBULLET_FIELDS(X) X(double, lifetime, 60) X(double, timer, 0) X(double, wall_destroy, 1)
class obj_fadingbullet : public obj_collidebullet {
    VEL_OBJECT(obj_fadingbullet, obj_collidebullet)
public:
    VEL_FIELDS(obj_fadingbullet, OBJ_FADINGBULLET_FIELDS)
    void create() override;
    void step() override;
};

class obj_thrash_flames : public obj_fadingbullet {
    VEL_OBJECT(obj_thrash_flames, obj_fadingbullet)
public:
    void create() override;
    void step() override;
    void user_event(int n) override;
};

// A duck gliding over the box that drops once past its left edge; a touch bounces it away.
#define OBJ_THRASH_DUCK_BULLET_FIELDS(X) X(double, spin, 0)
class obj_thrash_duck_bullet : public obj_collidebullet {
    VEL_OBJECT(obj_thrash_duck_bullet, obj_collidebullet)
public:
    VEL_FIELDS(obj_thrash_duck_bullet, OBJ_THRASH_DUCK_BULLET_FIELDS)
    void create() override;
    void step() override;
    void user_event(int n) override;
};

// ---- the foot attack's projectiles ----

// A bullet that spins: its image only (`imageonly` 1) or its path.
#define OBJ_SPINNINGBULLET_FIELDS(X) X(double, spin, 0) X(double, imageonly, 0) X(double, wall_destroy, 1)
class obj_spinningbullet : public obj_collidebullet {
    VEL_OBJECT(obj_spinningbullet, obj_collidebullet)
public:
    VEL_FIELDS(obj_spinningbullet, OBJ_SPINNINGBULLET_FIELDS)
    void step() override;
};

// A star kicked up by a footfall.
class obj_thrash_stomp_bullet : public obj_spinningbullet {
    VEL_OBJECT(obj_thrash_stomp_bullet, obj_spinningbullet)
public:
    void create() override;
};

// A wheel that bounces once on the box's floor.
#define OBJ_THRASH_WHEEL_BULLET_FIELDS(X) \
    X(double, bounce, 1) X(double, last_hspeed, 0) X(double, last_vspeed, 0) X(double, initialgravity, 0)
class obj_thrash_wheel_bullet : public obj_collidebullet {
    VEL_OBJECT(obj_thrash_wheel_bullet, obj_collidebullet)
public:
    VEL_FIELDS(obj_thrash_wheel_bullet, OBJ_THRASH_WHEEL_BULLET_FIELDS)
    void create() override;
    void step() override;
};

// A missile that rises out of sight, turns, waits and comes down to burst above the floor.
#define OBJ_THRASH_MISSILES_FIELDS(X) X(double, timer, 0) X(double, fallspeed, 0) X(double, initialgravity, 0)
class obj_thrash_missiles : public obj_collidebullet {
    VEL_OBJECT(obj_thrash_missiles, obj_collidebullet)
public:
    VEL_FIELDS(obj_thrash_missiles, OBJ_THRASH_MISSILES_FIELDS)
    void create() override;
    void step() override;
    void user_event(int n) override;
private:
    void explode();
};

// ---- the puddle's water ----

// A splash that shoots up and falls back while widening; it drifts by the speed it is given.
#define OBJ_FYXEL_SPLASHEFFECT_FIELDS(X) X(double, siner, 0) X(double, xscale, 0.75) X(double, yscale, 2)
class obj_fyxel_splasheffect : public eng::Instance {
    VEL_OBJECT(obj_fyxel_splasheffect, eng::Instance)
public:
    VEL_FIELDS(obj_fyxel_splasheffect, OBJ_FYXEL_SPLASHEFFECT_FIELDS)
    void create() override;
    void step() override;
    void draw() override;
};

// A ring on the acid that opens and fades in ten frames.
#define OBJ_FYXEL_RIPPLE_FIELDS(X) X(double, timer, 0) X(double, scale, 0) X(double, alpha, 0) X(double, maxsize, 1)
class obj_fyxel_ripple : public eng::Instance {
    VEL_OBJECT(obj_fyxel_ripple, eng::Instance)
public:
    VEL_FIELDS(obj_fyxel_ripple, OBJ_FYXEL_RIPPLE_FIELDS)
    void create() override;
    void step() override;
    void draw() override;
};

// A splash at (x, y) drawn at `depth`, drifting sideways at `speed`.
void fyxel_splash(double x, double y, double depth, double speed = 0, double xscale = 0.75, double yscale = 2);
// A ripple at x (its height is the lake's), opening to `maxsize`.
void fyxel_ripple(double x, double maxsize, double frame, double depth);
