// Fields every scene object carries for its cutscene master and the party's actors.
#pragma once
#include "engine/core/instance.h"

#define CUTSCENE_MASTER_FIELDS(X)                                                      \
    X(double, con, 0)                                                                  \
    X(double, customcon, 0) /* 1 while the master holds its queue for the scene */     \
    X(double, cutscene_master, eng::noone)                                             \
    X(double, actor_count, 0)

#define CUTSCENE_PARTY_ACTOR_FIELDS(X) \
    X(double, vr, -1)                  \
    X(double, vr_actor, eng::noone)    \
    X(double, zu, -1)                  \
    X(double, zu_actor, eng::noone)    \
    X(double, ak, -1)                  \
    X(double, ak_actor, eng::noone)    \
    X(double, iv, -1)                  \
    X(double, iv_actor, eng::noone)
