// The top floor of the queen's mansion: the party catches up with her, finds the rival plugged
// into her wire and fights her with him hanging beside her. How the fight ends picks the
// aftermath: she keeps him and he tears his plug off, or he frees himself and she runs. Both
// end with him kneeling, Zunka running ahead, a save point and his talking figure.
#pragma once
#include "game/story/scene_frame.h"

#define OBJ_CH2_SCENE25_FIELDS(X)          \
    X(double, shortened, 0)                \
    X(double, ulwicknpc, -4)               \
    X(double, ulwick_npc_realign, 0)       \
    X(double, ulwick_full_spare, 0)        \
    X(double, ulwick_wire, -4)             \
    X(double, ulwick_wire2, -4)            \
    X(double, qu, -1)                      \
    X(double, qu_actor, -4)                \
    X(double, qu_flame, -1)                \
    X(double, qu_flame_actor, -4)          \
    X(double, queen_copy, -4)              \
    X(double, plug_enemy, -4)              \
    X(double, encounterflag, 548)          \
    X(double, stagetimer, 0)

class obj_ch2_scene25 : public story_scene {
    VEL_OBJECT(obj_ch2_scene25, story_scene)
public:
    VEL_FIELDS(obj_ch2_scene25, OBJ_CH2_SCENE25_FIELDS)
    void create() override;
    void step() override;

private:
    void lead_in();
    void battle();
    void battle_end();
    void swap_back();
    void aftermath();
    void aftermath_kept_hostage();
    void aftermath_freed();
    void common_tail();
    void akwen_before_zunka();
    void finish();
};

// A backdrop of the fountain that nothing in code places: rooms may stand it behind a scene.
#define OBJ_CH2_SCENE25_FOUNTAIN_FIELDS(X) X(double, fountain_index, 0)

class obj_ch2_scene25_fountain : public eng::Instance {
    VEL_OBJECT(obj_ch2_scene25_fountain, eng::Instance)
public:
    VEL_FIELDS(obj_ch2_scene25_fountain, OBJ_CH2_SCENE25_FOUNTAIN_FIELDS)
    void step() override { fountain_index += 0.1; }
    void draw() override;
};
