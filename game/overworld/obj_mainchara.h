// The player on the field, its walls and the solid-aware step.
#pragma once
#include "engine/core/instance.h"

// Walls: an invisible 20x20 box scaled by the room.
class obj_solidblock : public eng::Instance {
    VEL_OBJECT(obj_solidblock, eng::Instance)
public:
    obj_solidblock();
    void create() override { visible = false; }
};

#define OBJ_SOLIDBLOCK_DESTRUCTABLE_FIELDS(X)  \
    X(double, flag, 0)                         \
    X(eng::Value, extflag, 0)

class obj_solidblock_destructable : public obj_solidblock {
    VEL_OBJECT(obj_solidblock_destructable, obj_solidblock)
public:
    VEL_FIELDS(obj_solidblock_destructable, OBJ_SOLIDBLOCK_DESTRUCTABLE_FIELDS)
};

class obj_solidlong : public obj_solidblock {
    VEL_OBJECT(obj_solidlong, obj_solidblock)
public:
    void create() override;
};

// The dark world's wall: 40x40 at scale 1, sized by its scale; callers make it visible
// or give it another sprite to take that shape.
class obj_soliddark : public obj_solidblock {
    VEL_OBJECT(obj_soliddark, obj_solidblock)
public:
    obj_soliddark();
};

#define OBJ_TRIGGERVOLUME_FIELDS(X)  \
    X(eng::Value, extflag, 0)

class obj_triggervolume : public eng::Instance {
    VEL_OBJECT(obj_triggervolume, eng::Instance)
public:
    obj_triggervolume();
    VEL_FIELDS(obj_triggervolume, OBJ_TRIGGERVOLUME_FIELDS)
    void create() override { visible = false; }
};

class obj_overworldheart : public eng::Instance {
    VEL_OBJECT(obj_overworldheart, eng::Instance)
};

// The four-frame walk cycle shared by the player and the followers: it advances while
// `walkbuffer` says the walker moved lately and rests on frame 0 once it has stopped.
void advance_walk_cycle(double walkbuffer, double& walktimer, decltype(eng::Instance::image_index)& image_index, bool running);

#define OBJ_MAINCHARA_FIELDS(X)       \
    X(double, darkmode, 0)            \
    X(double, bwspeed, 3)             \
    X(double, wspeed, 3)              \
    X(double, run, 0)                 \
    X(double, runtimer, 0)            \
    X(double, runcounter, 0)          \
    X(double, autorun, 0)             \
    X(double, press_l, 0)             \
    X(double, press_r, 0)             \
    X(double, press_u, 0)             \
    X(double, press_d, 0)             \
    X(double, nopress, 0)             \
    X(double, px, 0)                  \
    X(double, py, 0)                  \
    X(double, walkbuffer, 0)          \
    X(double, walktimer, 0)           \
    X(double, stepping, 0)            \
    X(double, stepped, 0)             \
    X(int, dsprite, -1)               \
    X(int, rsprite, -1)               \
    X(int, usprite, -1)               \
    X(int, lsprite, -1)               \
    X(double, fun, 0)                 \
    X(double, cutscene, 0)            \
    X(double, onebuffer, 0)           \
    X(double, twobuffer, 0)           \
    X(double, threebuffer, 0)         \
    X(double, roomenterfreezeend, 0)  \
    X(double, sliding, 0)             \
    X(double, bg, 0)                  \
    X(double, initwd, 0)              \
    X(double, initht, 0)              \
    X(double, mywidth, 0)             \
    X(double, myheight, 0)            \
    X(double, battlemode, 0)          \
    X(double, drawbattlemode, 1)      \
    X(double, battleheart, -4)        \
    X(double, battlealpha, 0)         \
    X(double, swordmode, 0)           \
    X(double, swordcon, 0)            \
    X(double, swordtimer, 0)          \
    X(double, swordfacing, 1)         \
    X(int, swordsprite, -1)           \
    X(double, slashmarker, -4)        \
    X(double, swordhitbox, -4)

class obj_mainchara : public eng::Instance {
    VEL_OBJECT(obj_mainchara, eng::Instance)
public:
    VEL_FIELDS(obj_mainchara, OBJ_MAINCHARA_FIELDS)

    void create() override;
    void step() override;
    void end_step() override;
    void alarm_event(int n) override;
    void draw() override;

    // Moves by the wall rule; true when a wall was met.
    bool walls_and_slide();
    bool blocked(double a, double b);
    void camera_follow();
    // The overworld-heart hit test against a bullet family.
    void heart_hits(const eng::TypeInfo& bullets);
};

// Run by any instance: one step with the simple wall rule; returns the distance moved.
double scr_move_step_solids_direction(eng::Instance& self, double distance, double direction);
// The walking sprite set of the current world: down, right, up, left.
void ow_player_sprites(bool dark, int out[4]);
// The field's player, or null (before the first room, or in a battle room).
obj_mainchara* player();
