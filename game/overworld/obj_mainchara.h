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

class obj_solidblock_destructable : public obj_solidblock {
    VEL_OBJECT(obj_solidblock_destructable, obj_solidblock)
public:
    double flag = 0;
    eng::Value extflag = 0;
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

class obj_triggervolume : public eng::Instance {
    VEL_OBJECT(obj_triggervolume, eng::Instance)
public:
    obj_triggervolume();
    eng::Value extflag = 0;
    void create() override { visible = false; }
};

class obj_overworldheart : public eng::Instance {
    VEL_OBJECT(obj_overworldheart, eng::Instance)
};

// The four-frame walk cycle shared by the player and the followers: it advances while
// `walkbuffer` says the walker moved lately and rests on frame 0 once it has stopped.
void advance_walk_cycle(double walkbuffer, double& walktimer, double& image_index, bool running);

class obj_mainchara : public eng::Instance {
    VEL_OBJECT(obj_mainchara, eng::Instance)
public:
    double darkmode = 0, bwspeed = 3, wspeed = 3, run = 0, runtimer = 0, runcounter = 0;
    double autorun = 0;
    double press_l = 0, press_r = 0, press_u = 0, press_d = 0, nopress = 0;
    double px = 0, py = 0, walkbuffer = 0, walktimer = 0, stepping = 0, stepped = 0;
    int dsprite = -1, rsprite = -1, usprite = -1, lsprite = -1;
    double fun = 0, cutscene = 0;
    double onebuffer = 0, twobuffer = 0, threebuffer = 0;
    double roomenterfreezeend = 0, sliding = 0, bg = 0;
    double initwd = 0, initht = 0, mywidth = 0, myheight = 0;
    double battlemode = 0, drawbattlemode = 1, battleheart = -4, battlealpha = 0;
    double swordmode = 0, swordcon = 0, swordtimer = 0, swordfacing = 1;
    int swordsprite = -1;
    double slashmarker = -4, swordhitbox = -4;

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
