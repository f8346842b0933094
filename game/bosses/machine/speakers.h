// A pair of loudspeakers beside the bullet box that blasts crosses of notes into it on a beat,
// each beat marked by a widening sound ring. Pattern 22 of the shared controller places a pair
// on the next side of the box every 120 frames; the bullet tester can call it up.
#pragma once
#include "engine/core/instance.h"
#include "game/battle/bullets/bullets.h"

#define OBJ_MUSICALFIGHT_SPEAKERS_FIELDS(X) \
    X(double, state, 0)                     \
    X(double, timer, 0)                     \
    X(double, tempo, 15)                    \
    X(double, beatcount, 0)                 \
    X(double, maxbeats, 7)                  \
    X(double, scale, 1)                     \
    X(double, bulletsperbeat, 4)            \
    X(double, baseangle, 0)                 \
    X(double, damage, -1)                   \
    X(double, target, -1)                   \
    X(double, grazepoints, 4)

// A bullet maker, so the end of the wave clears it with the notes.
class obj_musicalfight_speakers : public obj_bulletgenparent {
    VEL_OBJECT(obj_musicalfight_speakers, obj_bulletgenparent)
public:
    VEL_FIELDS(obj_musicalfight_speakers, OBJ_MUSICALFIGHT_SPEAKERS_FIELDS)
    void create() override;
    void step() override;

private:
    void beat();
};

// A ring that widens from `minradius` to `maxradius` over `growtime` frames, thinning as it
// goes, and fades over its last `fadetime` frames.
#define OBJ_SOUNDWAVE_EFFECT_FIELDS(X) \
    X(double, maxradius, 40)           \
    X(double, minradius, 0)            \
    X(double, growtime, 30)            \
    X(double, fadetime, 0)             \
    X(double, easepower, 2)            \
    X(double, startwidth, 4)           \
    X(double, endwidth, 2)             \
    X(double, color, 8421504)          \
    X(double, timer, 0)

class obj_soundwave_effect : public eng::Instance {
    VEL_OBJECT(obj_soundwave_effect, eng::Instance)
public:
    VEL_FIELDS(obj_soundwave_effect, OBJ_SOUNDWAVE_EFFECT_FIELDS)
    void step() override;
    void draw() override;
    // The radius, line width and opacity it shows at its current `timer`.
    double radius() const;
    double width() const;
    double opacity() const;
};
