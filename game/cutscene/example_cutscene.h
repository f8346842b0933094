// The sample scene of the gray-box cutscene room: the pattern story scenes follow, and the
// scene the engine is tried on. Walking past it plays it once.
#pragma once
#include "engine/core/instance.h"

class obj_example_cutscene : public eng::Instance {
    VEL_OBJECT(obj_example_cutscene, eng::Instance)
public:
    double con = 0;
    double customcon = 0;
    double cutscene_master = eng::noone;
    double actor_count = 0, vr = -1, vr_actor = eng::noone, zu = -1, zu_actor = eng::noone, ak = -1,
           ak_actor = eng::noone, iv = -1, iv_actor = eng::noone;
    double guest = eng::noone;
    // Placement setting: 1 ends with the actors destroyed, 0 leaves them standing.
    double killactors = 1;
    // What the scene's later and repeating calls leave behind.
    double ticks = 0, late = 0;

    void create() override;
    void step() override;
    void draw() override {}

    // The second half, from the scene's own code on (also queued again after a restore).
    void second_batch();
};
