// Developer objects that do nothing, the trophy manager's empty debug sink, the room skipper
// and the follower-release toy.
#pragma once
#include <string>

#include "engine/core/instance.h"

#define VEL_DEBUG_STUB(N)             \
    class N : public eng::Instance {  \
        VEL_OBJECT(N, eng::Instance)  \
    public:                           \
        void draw() override {}       \
    };
VEL_DEBUG_STUB(obj_debug_ballooner)
VEL_DEBUG_STUB(obj_debug_drawInput)
VEL_DEBUG_STUB(obj_debug_smallfacetester)
VEL_DEBUG_STUB(obj_debug_xy)
VEL_DEBUG_STUB(obj_debug_color)
VEL_DEBUG_STUB(obj_debug_tuxlet)
VEL_DEBUG_STUB(obj_debug_battle)
VEL_DEBUG_STUB(obj_debug_windows)
VEL_DEBUG_STUB(obj_debug_sprite_catalog)
VEL_DEBUG_STUB(obj_pello_debug)
VEL_DEBUG_STUB(obj_debugProfiler)
#undef VEL_DEBUG_STUB

class obj_event_manager_debug : public eng::Instance {
    VEL_OBJECT(obj_event_manager_debug, eng::Instance)
public:
    void draw() override {}
    void trophy_enable_debug_notifications() {}
    void trophy_disable_debug_notifications() {}
    void trophy_enable_debug_verbose() {}
    void trophy_disable_debug_verbose() {}
    void trophy_show_debug_progress() {}
    void trophy_hide_debug_progress() {}
    void trophy_show_debug_message(const std::string&, double = -1, bool = true) {}
    void trophy_get_name(double) {}
    void trophy_get_flag_name(double) {}
};

// Leaves its room at once, or after four steps in the platform's debug run.
class obj_kvl_debug_failsafe : public eng::Instance {
    VEL_OBJECT(obj_kvl_debug_failsafe, eng::Instance)
public:
    void step() override;
};

#define OBJ_CATERPILLARCHARA_FREE_FIELDS(X)  \
    X(double, con, 0)                        \
    X(double, caterpillarid, -4)             \
    X(double, zunid, -4)                     \
    X(double, timer, 0)                      \
    X(double, overalltimer, 0)

// With debug mode on, B lets Zunka walk a square on her own and come back.
class obj_caterpillarchara_free : public eng::Instance {
    VEL_OBJECT(obj_caterpillarchara_free, eng::Instance)
public:
    VEL_FIELDS(obj_caterpillarchara_free, OBJ_CATERPILLARCHARA_FREE_FIELDS)
    void step() override;
};
