// The last journey's castle events that this chapter's conversations still address: the talk
// about the dark castle, Akwen's battle lesson and Hoxby's bake sale. They have nothing left to
// play here; each keeps the state a conversation writes to it, so nothing written is lost.
#pragma once
#include "engine/core/instance.h"

#define OBJ_CASTLE_LEGACY_EVENT_FIELDS(X) X(double, con, 0)

#define CASTLE_LEGACY_EVENT(N)                                  \
    class N : public eng::Instance {                            \
        VEL_OBJECT(N, eng::Instance)                            \
    public:                                                     \
        VEL_FIELDS(N, OBJ_CASTLE_LEGACY_EVENT_FIELDS)           \
        void create() override { visible = false; }             \
    };
CASTLE_LEGACY_EVENT(obj_darkcastle_event)
CASTLE_LEGACY_EVENT(obj_tutorialbattleevent)
CASTLE_LEGACY_EVENT(obj_hoxbybakesale_event)
#undef CASTLE_LEGACY_EVENT
