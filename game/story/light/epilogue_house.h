// The afternoon at home: Zunka's first visit to Vrell's house, with Ylvane, the pie and the
// punches; then Vrell alone at the bathroom sink while the two bake in the kitchen.
#pragma once
#include "game/story/scene_frame.h"

#define OBJ_CH2_SCENE30B_FIELDS(X)    \
    X(bool, vrellexplore, false)      \
    X(double, punchcon, 0)            \
    X(double, punchtimer, 0)          \
    X(double, blackall, eng::noone)   \
    X(double, zunkanpc, eng::noone)   \
    X(double, ylvanenpc, eng::noone)  \
    X(double, yl_actor, eng::noone)

class obj_ch2_scene30b : public story_scene {
    VEL_OBJECT(obj_ch2_scene30b, story_scene)
public:
    VEL_FIELDS(obj_ch2_scene30b, OBJ_CH2_SCENE30B_FIELDS)
    void create() override;
    void step() override;

private:
    void queue_visit();
};

#define OBJ_CH2_SCENE31_FIELDS(X)              \
    X(bool, anykey, false)                     \
    X(double, keytimer, 0)                     \
    X(double, maxshaketime, 120)               \
    X(double, foreground, eng::noone)          \
    X(double, faucet, eng::noone)              \
    X(double, cabinet_heartless, eng::noone)   \
    X(double, cabinet_heart, eng::noone)       \
    X(double, window, eng::noone)              \
    X(std::string, ylvanestring, "")

class obj_ch2_scene31 : public story_scene {
    VEL_OBJECT(obj_ch2_scene31, story_scene)
public:
    VEL_FIELDS(obj_ch2_scene31, OBJ_CH2_SCENE31_FIELDS)
    void create() override;
    void step() override;

private:
    void start();
    void queue_sequence();
};

// A glint beside the sink that fades by itself; the last night shows it once more.
class obj_vrell_glint : public eng::Instance {
    VEL_OBJECT(obj_vrell_glint, eng::Instance)
public:
    void create() override;
    void step() override;
};
