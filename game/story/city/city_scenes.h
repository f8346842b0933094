// The cyber city's first scenes, in the order the story meets them: the crash landing in the
// trash heap and the storage reminder, the party splitting at the fork, the alley truce in
// which Ivrana joins, the tipsy Queen and the rival's statue, and the rival waiting in front of
// a puzzle after the first car ride.
#pragma once
#include "game/story/scene_frame.h"

#define OBJ_CH2_SCENE11B_FIELDS(X)        \
    X(bool, heal, false)                  \
    X(double, blackall, eng::noone)       \
    X(double, trashcan, eng::noone)       \
    X(double, whiffel, eng::noone)        \
    X(double, trashpile, eng::noone)      \
    X(double, trashpile_collider, eng::noone) \
    X(double, trash, 3)                   \
    X(double, trash_actor, eng::noone)

class obj_ch2_scene11b : public story_scene {
    VEL_OBJECT(obj_ch2_scene11b, story_scene)
public:
    VEL_FIELDS(obj_ch2_scene11b, OBJ_CH2_SCENE11B_FIELDS)
    void create() override;
    void step() override;

private:
    void queue_landing();
    void wriggle_free(double who, int down, int up);
};

#define OBJ_CH2_SCENE12_FIELDS(X)     \
    X(double, dogcone1, eng::noone)   \
    X(double, dogcone2, eng::noone)   \
    X(double, dogcone3, eng::noone)

class obj_ch2_scene12 : public story_scene {
    VEL_OBJECT(obj_ch2_scene12, story_scene)
public:
    VEL_FIELDS(obj_ch2_scene12, OBJ_CH2_SCENE12_FIELDS)
    void create() override;
    void step() override;
};

#define OBJ_CH2_CITY01_FIELDS(X)            \
    X(bool, ivranajoin, false)              \
    X(double, leavecon, 0)                  \
    X(double, leaveleftattempt, 0)          \
    X(double, leaverightattempt, 0)         \
    X(double, alleyoverlay, eng::noone)     \
    X(double, ivranamarker, eng::noone)     \
    X(double, hackernpc, eng::noone)        \
    X(double, qu_actor, eng::noone)

class obj_ch2_city01 : public story_scene {
    VEL_OBJECT(obj_ch2_city01, story_scene)
public:
    VEL_FIELDS(obj_ch2_city01, OBJ_CH2_CITY01_FIELDS)
    void create() override;
    void step() override;

private:
    void edge_comments();
};

#define OBJ_CH2_SCENE13_FIELDS(X)           \
    X(double, explodetimer, 0)              \
    X(double, wineglasscon, 0)              \
    X(double, hesitating, 0)                \
    X(double, glass_marker, eng::noone)     \
    X(double, ivranabox, eng::noone)        \
    X(bool, ivranalost, false)              \
    X(double, statuenpc, eng::noone)        \
    X(double, qu, 3)                        \
    X(double, qu_actor, eng::noone)         \
    X(double, ar, 4)                        \
    X(double, ar_actor, eng::noone)         \
    X(double, st, 5)                        \
    X(double, st_actor, eng::noone)

class obj_ch2_scene13 : public story_scene {
    VEL_OBJECT(obj_ch2_scene13, story_scene)
public:
    VEL_FIELDS(obj_ch2_scene13, OBJ_CH2_SCENE13_FIELDS)
    void create() override;
    void step() override;
    void alarm_event(int n) override;

private:
    void queue_first_part();
    void explosions();
    void shatter_glass(const eng::Instance& glass);
};

// `shift` moves the whole scene along the street: the rival's spot, the far line and everyone's
// marks; the story's long road holds it east of where the Queen parks. It is made once the first
// ride is over (by the ride, or by the street on a later visit), and cuts the party at once.
#define OBJ_CH2_CITY04_FIELDS(X)       \
    X(double, ulwicknpc, eng::noone)   \
    X(double, qu, 3)                   \
    X(double, qu_actor, eng::noone)    \
    X(double, shift, 0)

class obj_ch2_city04 : public story_scene {
    VEL_OBJECT(obj_ch2_city04, story_scene)
public:
    VEL_FIELDS(obj_ch2_city04, OBJ_CH2_CITY04_FIELDS)
    void create() override;
    void step() override;
    // The rival at the walk button of the long street, where the first ride ends.
    static obj_ch2_city04* on_street();
};
