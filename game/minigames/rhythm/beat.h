// Music-timed field bullets: the beat clock that turns the playing song's position into beats,
// the bullets that slide down a lane to arrive exactly on a beat, the flash they leave, the
// floor glow that answers it, the sprite animated on the beat and the rooms' bullet controller.
// Everything here reads the song's play position, never its own frame count, so a dropped-in
// real song keeps the same arrival frames as the placeholder.
#pragma once
#include "engine/core/instance.h"
#include "game/hazards/bullet_zone.h"

namespace rhythm {

// A playing instance of a song, read once per frame.
struct Track {
    bool playing = false;
    double position = 0;  // seconds
    double length = 0;    // seconds
};
Track track_of(double handle);
Track area_track();  // global.currentsong[1]

// Fills bps, spb and bpf from bpm.
void set_tempo(double bpm, double& bps, double& spb, double& bpf);

// The travel curve: slow off the start, fastest on arrival; held at the start while percent > 1.
double travel(double start, double end, double percent);

// Music-timed field bullets start invisible and harmless, strike the whole party and stay
// when they leave the view.
void start_bullet(obj_overworldbulletparent& b, double damage);

}  // namespace rhythm

#define TEMPO_FIELDS(X)        \
    X(double, bpm, 117)        \
    X(double, bps, 1.95)       \
    X(double, spb, 60.0 / 117) \
    X(double, bpf, 1.95 / 30)

#define BEAT_CLOCK_FIELDS(X)      \
    TEMPO_FIELDS(X)               \
    X(double, beats, 0)           \
    X(bool, inSync, true)         \
    X(double, targetBeat, 0)      \
    X(double, frames, 30)         \
    X(double, framesAway, 999)

#define OBJ_BEATBULLET_2_FIELDS(X)   \
    BEAT_CLOCK_FIELDS(X)             \
    X(double, fadeInSpeed, 8)        \
    X(double, fadeFrames, 15)        \
    X(bool, horizontal, false)       \
    X(double, startY, 0)             \
    X(double, endY, 0)               \
    X(double, targetX, 0)            \
    X(double, follow, -4)            \
    X(double, looping, 0)            \
    X(double, loopOffset, 2)         \
    X(double, beatMax, 9999)         \
    X(double, shouldActivate, 0)     \
    X(bool, readyToGo, false)        \
    X(bool, forgiveLoop, false)      \
    X(double, percent, 1)            \
    X(double, arrivals, 0)

class obj_beatbullet_2 : public obj_overworldbulletparent {
    VEL_OBJECT(obj_beatbullet_2, obj_overworldbulletparent)
public:
    obj_beatbullet_2();
    VEL_FIELDS(obj_beatbullet_2, OBJ_BEATBULLET_2_FIELDS)
    void create() override;
    void step() override;
};

obj_beatbullet_2* scr_beatbullet_2(double x, double frames, double beat, double bpm, double follow,
                                   double looping, double offset, double yTop = -1e9,
                                   double yBottom = -1e9, double fadeFrames = 15,
                                   bool horizontal = false);

// The arrival flash: a strip as wide as its bullet that narrows about the bullet's line.
class obj_beatflash : public eng::Instance {
    VEL_OBJECT(obj_beatflash, eng::Instance)
public:
    obj_beatflash();
    void create() override;
    void step() override;
    void draw() override;
};

// Makes a flash at a bullet's place, sized to it.
obj_beatflash* beat_flash_at(const eng::Instance& bullet);

class obj_beatFlashOW : public eng::Instance {
    VEL_OBJECT(obj_beatFlashOW, eng::Instance)
public:
    obj_beatFlashOW();
    void create() override;
    void step() override;
};

#define OBJ_SPRITE_MUSICSYNC_FIELDS(X) \
    TEMPO_FIELDS(X)                    \
    X(double, loopsPerBeat, 1)         \
    X(double, beat, 0)                 \
    X(bool, inSync, true)

class obj_sprite_musicsync : public eng::Instance {
    VEL_OBJECT(obj_sprite_musicsync, eng::Instance)
public:
    VEL_FIELDS(obj_sprite_musicsync, OBJ_SPRITE_MUSICSYNC_FIELDS)
    void create() override;
    void step() override;
};

obj_sprite_musicsync* scr_syncsprite(int sprite, double x, double y, double bpm, double loopsPerBeat,
                                     double depth);

#define OBJ_BEATBULLETROOM_FIELDS(X) \
    TEMPO_FIELDS(X)                  \
    X(double, playsound, 0)          \
    X(bool, autoStart, false)        \
    X(bool, active, false)           \
    X(double, made, 0)

// A room's beat-bullet controller: makes the room's bullets once it is active (at once when
// the room starts it, else when the player first steps on it) and plays one burst sound for
// every frame with flashes.
class obj_beatbulletroom : public eng::Instance {
    VEL_OBJECT(obj_beatbulletroom, eng::Instance)
public:
    obj_beatbulletroom();
    VEL_FIELDS(obj_beatbulletroom, OBJ_BEATBULLETROOM_FIELDS)
    void create() override;
    void step() override;
    void alarm_event(int n) override;
    void draw() override {}
};

#define OBJ_BEATBULLET_FIELDS(X)  \
    BEAT_CLOCK_FIELDS(X)          \
    X(double, startY, 0)          \
    X(double, endY, 0)            \
    X(double, targetX, 0)         \
    X(double, follow, -4)         \
    X(double, percent, 1)

// The first beat bullet: one arrival, then it is gone. Kept for rooms that still make it.
class obj_beatbullet : public obj_overworldbulletparent {
    VEL_OBJECT(obj_beatbullet, obj_overworldbulletparent)
public:
    obj_beatbullet();
    VEL_FIELDS(obj_beatbullet, OBJ_BEATBULLET_FIELDS)
    void create() override;
    void step() override;
    void destroy() override;
};

void scr_beatbullet(double x, double frames, double beat, double bpm, double follow, double yTop = -1e9,
                    double yBottom = -1e9);

// Starts the field song and lines the room with bullets on every beat, to show how they move.
class obj_beatbulletroomexample : public eng::Instance {
    VEL_OBJECT(obj_beatbulletroomexample, eng::Instance)
public:
    void create() override;
    void draw() override {}
};
