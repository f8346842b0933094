// The sample scene of the gray-box cutscene room: the pattern story scenes follow, and the
// scene the engine is tried on. Walking past it plays it once.
#pragma once
#include "engine/core/instance.h"
#include "game/cutscene/scene_fields.h"

#define OBJ_EXAMPLE_CUTSCENE_FIELDS(X)                                                  \
    CUTSCENE_MASTER_FIELDS(X)                                                           \
    CUTSCENE_PARTY_ACTOR_FIELDS(X)                                                      \
    X(double, guest, eng::noone)                                                        \
    /* Placement setting: 1 ends with the actors destroyed, 0 leaves them standing. */  \
    X(double, killactors, 1)                                                            \
    /* What the scene's later and repeating calls leave behind. */                      \
    X(double, ticks, 0)                                                                 \
    X(double, late, 0)

class obj_example_cutscene : public eng::Instance {
    VEL_OBJECT(obj_example_cutscene, eng::Instance)
public:
    VEL_FIELDS(obj_example_cutscene, OBJ_EXAMPLE_CUTSCENE_FIELDS)

    void create() override;
    void step() override;
    void draw() override {}

    // The second half, from the scene's own code on (also queued again after a restore).
    void second_batch();
};
