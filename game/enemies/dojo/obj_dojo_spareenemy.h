// The dojo's sparing lesson: a puzzle piece who never attacks. Lesson one, an ACT that gives
// full mercy with a companion's SPARE in the same turn (his stubble grows back otherwise);
// lesson two, an ACT that tires him with PACIFY in the same turn (he drinks coffee otherwise).
#pragma once
#include "game/battle/enemy/enemy.h"

#define OBJ_DOJO_SPAREENEMY_FIELDS(X)     \
    X(double, custom_draw_example, 0)     \
    X(double, battlestate, 0)             \
    X(double, beardcount, 0)              \
    X(double, sparecon, 0)                \
    X(double, pacifycon, 0)               \
    X(bool, shaved, false)                \
    X(bool, checkreact, false)            \
    X(double, shavesprite, 0)             \
    X(double, animspeed, 1.0 / 6)

class obj_dojo_spareenemy : public obj_monsterparent {
    VEL_OBJECT(obj_dojo_spareenemy, obj_monsterparent)
public:
    VEL_FIELDS(obj_dojo_spareenemy, OBJ_DOJO_SPAREENEMY_FIELDS)
    void create() override;
    void step() override;
    void draw() override;
    void alarm_event(int n) override;
    void user_event(int n) override;
    void cleanup() override;

private:
    void talk();
    void after_talk();
    void acts();
    int pose_sprite(int cue, bool shaved_face) const;
};

#define OBJ_DOJO_SHAVEEFFECT_FIELDS(X) \
    X(double, cx, 0)                   \
    X(double, cy, 0)                   \
    X(double, end_speed, 0.1)          \
    X(double, sparkle_timer, 0)        \
    X(double, blend_timer, -0.6)       \
    X(bool, wait, true)

// A piece of his stubble: flies out from his face, turns white, drifts and sparkles away.
class obj_dojo_shaveeffect : public eng::Instance {
    VEL_OBJECT(obj_dojo_shaveeffect, eng::Instance)
public:
    VEL_FIELDS(obj_dojo_shaveeffect, OBJ_DOJO_SHAVEEFFECT_FIELDS)
    void create() override;
    void alarm_event(int n) override;
    void step() override;
    void draw() override;
    void animation_end() override { instance_destroy(); }
};
