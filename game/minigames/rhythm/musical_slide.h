// The musical slide: the player slides alone down four lanes while the DJ hovers beside them;
// the area song restarts and each bullet drops down its lane to reach the hit line on a fixed
// beat. After the last beat the screen fades to white and the next room follows.
#pragma once
#include <array>

#include "engine/core/instance.h"
#include "game/hazards/bullet_zone.h"
#include "game/minigames/rhythm/beat.h"

namespace rhythm {
// One bullet of the slide: its lane, its travel in frames and the beat it lands on.
struct SlideNote {
    int lane;
    double frames, beat;
};
constexpr int slide_note_count = 21;
extern const std::array<SlideNote, slide_note_count> slide_notes;
}  // namespace rhythm

#define OBJ_SLIDEBULLET_FIELDS(X)  \
    X(double, fadeInSpeed, 15)     \
    X(double, targetBeat, 0)       \
    X(double, frames, 58.5)        \
    X(double, framesAway, 999)     \
    X(double, yChange, 0)          \
    X(double, lastY, 0)

class obj_slidebullet : public obj_overworldbulletparent {
    VEL_OBJECT(obj_slidebullet, obj_overworldbulletparent)
public:
    obj_slidebullet();
    VEL_FIELDS(obj_slidebullet, OBJ_SLIDEBULLET_FIELDS)
    void create() override;
    void user_event(int n) override;
    void destroy() override;
};

#define OBJ_MUSICALSLIDE_FIELDS(X)       \
    TEMPO_FIELDS(X)                      \
    X(double, state, 0)                  \
    X(double, gameIntroY, 160)           \
    X(double, lanesX, 200)               \
    X(double, lanesWidth, 60)            \
    X(double, lanesCount, 4)             \
    X(double, lanesEndY, 400)            \
    X(double, lanesFadein, 0)            \
    X(double, lanesEndFadein, 0)         \
    X(double, slideSpeed, 10)            \
    X(double, beats, 0)                  \
    X(bool, fadingOut, false)            \
    X(double, fadeToWhite, 0)            \
    X(double, slideSound, -1)            \
    X(double, ruzer, -4)                 \
    X(double, table, -4)                 \
    X(double, t, 0)                      \
    X(double, tilesY, 0)                 \
    X(double, spritesY, 0)               \
    X((std::array<double, 2>), prop, {}) \
    X((std::array<double, 2>), propWait, {})

class obj_musicalslide : public eng::Instance {
    VEL_OBJECT(obj_musicalslide, eng::Instance)
public:
    obj_musicalslide();
    VEL_FIELDS(obj_musicalslide, OBJ_MUSICALSLIDE_FIELDS)
    void create() override;
    void end_step() override;
    void alarm_event(int n) override;
    void draw() override;
    void draw_end() override;
    void cleanup() override;

private:
    void start_slide();
    void move_dj();
    void move_props();
    void scroll();
    void run_bullets();
    void finish();
};

obj_slidebullet* scr_slidebeatbullet(obj_musicalslide& slide, int lane, double frames, double beat);
