// The ride of the last music room: past the walkway's end a platform carries the player alone
// into a bullet zone where a short prelude plays once and bullets cross the platform at fixed
// positions of it; then the platform goes on to the far end, the followers come back and the
// trio's scene takes over. Only before the trio battle (story below 60).
#pragma once
#include <array>

#include "engine/core/instance.h"
#include "game/hazards/bullet_zone.h"
#include "game/story/scene_frame.h"

namespace ride {
// Where the platform starts, stops for the bullets and ends.
constexpr double start_x = 400, stop_x = 640, end_x = 1640, top_y = 120;
// The player's trigger and the platform's inner size (the player stays inside it).
constexpr double trigger_x = 480, width = 278, inner_top = 124, inner_bottom = 436;
constexpr double speed = 16;
// The bullets' lead before their cue (their wait), in seconds.
constexpr double lead = 16.0 / 30;
constexpr double prelude_end = 16.29;

// One cue of the prelude: when its bullets move (t, seconds) and which come.
struct Cue {
    double t;
    unsigned char left, right, down;  // bit k: height k (232, 300, 368) or column k
};
constexpr int cue_count = 8;
extern const std::array<Cue, cue_count> cues;

// Spawn points from the platform's x.
struct Points {
    double xx, lx, rx;
};
Points points(double platform_x);
constexpr double fall_y = 152;
constexpr double column_step = 68, height_step = 68, first_height = 232;

// The platform's x, or `fallback` when there is none.
double platform_x(double fallback = 0);
}  // namespace ride

#define OBJ_CYBER_MUSIC_BATTLEBULLETS_FIELDS(X) \
    X(bool, active, false)                      \
    X(double, timer, 0)                         \
    X(double, sndinit, 0)                       \
    X(double, trackpos, 0)                      \
    X(double, modifier, 0)                      \
    X(double, safetime, 0)                      \
    X(double, prelude_stream, -1)               \
    X(double, prelude, -1)                      \
    X(double, xx, 0)                            \
    X(double, lx, 0)                            \
    X(double, rx, 0)

// Makes the ride's bullets on the prelude's cues while the controller keeps it active.
class obj_cyber_music_battleBullets : public eng::Instance {
    VEL_OBJECT(obj_cyber_music_battleBullets, eng::Instance)
public:
    VEL_FIELDS(obj_cyber_music_battleBullets, OBJ_CYBER_MUSIC_BATTLEBULLETS_FIELDS)
    void create() override;
    void step() override;
    void cleanup() override;
    void draw() override {}

private:
    void fire(const ride::Cue& c);
    void stop_prelude();
};

// Whether the track stands in the window of a cue at `t` seconds, allowing for the lead.
bool scr_bullbattle_muspos(double trackpos, double modifier, double t);

#define OBJ_BEATBULLET_SIMPLE_FIELDS(X) \
    X(double, traveltime, 40)           \
    X(double, timer, 0)                 \
    X(double, con, 0)                   \
    X(std::string, dir, "")             \
    X(double, glow, -4)                 \
    X(double, platx, 0)                 \
    X(bool, started, false)

// A bullet that waits at its spawn point for 16 frames and then crosses the platform in a
// straight line; it hurts from the moment it exists.
class obj_beatbullet_simple : public obj_overworldbulletparent {
    VEL_OBJECT(obj_beatbullet_simple, obj_overworldbulletparent)
public:
    obj_beatbullet_simple();
    VEL_FIELDS(obj_beatbullet_simple, OBJ_BEATBULLET_SIMPLE_FIELDS)
    void create() override;
    void step() override;
    void destroy() override;
};

#define OBJ_BEATBULLET_SIMPLEGLOW_FIELDS(X) X(double, timer, 0)

// The glow left where a simple bullet was made: a few orange afterimages, then nothing.
class obj_beatbullet_simpleglow : public eng::Instance {
    VEL_OBJECT(obj_beatbullet_simpleglow, eng::Instance)
public:
    VEL_FIELDS(obj_beatbullet_simpleglow, OBJ_BEATBULLET_SIMPLEGLOW_FIELDS)
    void draw() override;
};

#define OBJ_MOVINGPLAT_FIELDS(X) \
    X(double, counter, 0)        \
    X(double, myalpha, 0)

class obj_MovingPlat_dw_cyber_music_final : public eng::Instance {
    VEL_OBJECT(obj_MovingPlat_dw_cyber_music_final, eng::Instance)
public:
    obj_MovingPlat_dw_cyber_music_final();
    VEL_FIELDS(obj_MovingPlat_dw_cyber_music_final, OBJ_MOVINGPLAT_FIELDS)
    void create() override;
    void draw() override;
};

#define OBJ_FAKEWALKWAY_FIELDS(X) X(double, counter, 0)

class obj_fakeWalkway_dw_cyber_music_final : public eng::Instance {
    VEL_OBJECT(obj_fakeWalkway_dw_cyber_music_final, eng::Instance)
public:
    obj_fakeWalkway_dw_cyber_music_final();
    VEL_FIELDS(obj_fakeWalkway_dw_cyber_music_final, OBJ_FAKEWALKWAY_FIELDS)
    void create() override;
    void draw() override;
};

#define OBJ_INVISMOVINGWALL_FIELDS(X) X((std::array<double, 4>), sides, {})

// The walls that keep the player on the platform; they ride with it.
class obj_invisMovingWall_dw_cyber_music_final : public eng::Instance {
    VEL_OBJECT(obj_invisMovingWall_dw_cyber_music_final, eng::Instance)
public:
    VEL_FIELDS(obj_invisMovingWall_dw_cyber_music_final, OBJ_INVISMOVINGWALL_FIELDS)
    void create() override;
    void destroy() override;
    void draw() override {}
    // Puts the wall and its sides at the platform's x.
    void follow(double px);
};

#define OBJ_CONTROLLER_DW_CYBER_MUSIC_FINAL_FIELDS(X) \
    X(double, state, 0)                               \
    X(double, timer, 0)                               \
    X(double, wall, -4)                               \
    X(double, area, -4)                               \
    X(double, endwall, -4)

class obj_controller_dw_cyber_music_final : public story_scene {
    VEL_OBJECT(obj_controller_dw_cyber_music_final, story_scene)
public:
    VEL_FIELDS(obj_controller_dw_cyber_music_final, OBJ_CONTROLLER_DW_CYBER_MUSIC_FINAL_FIELDS)
    void create() override;
    void step() override;
    void alarm_event(int) override {}

private:
    void carry(double dx, bool view);
};
