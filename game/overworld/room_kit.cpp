/*
 * Small building blocks for room set-up. Some register code to run when a placed instance or a
 * room is created; the others create walls, props, people and signs right away and return them for
 * further changes.
 */
#include "game/overworld/room_kit.h"

#include "engine/core/room.h"
#include "engine/core/world.h"
#include "game/overworld/doors.h"
#include "game/overworld/markers.h"
#include "game/overworld/obj_mainchara.h"
#include "game/overworld/ow_bridge.h"
#include "game/util/names.h"

void before_create(const std::string& room, const std::string& instance, SetupCode fn) {
    eng::register_instance_precreate_code(room, instance, std::move(fn));
}

void on_create(const std::string& room, const std::string& instance, SetupCode fn) {
    eng::register_instance_creation_code(room, instance, std::move(fn));
}

void on_enter(const std::string& room, std::function<void()> fn) {
    eng::register_room_creation_code(room, std::move(fn));
}

void door_to(const std::string& room, const std::string& door, const std::string& to,
             double entrance) {
    // The strings are captured by value because this code runs later, when the caller's may be
    // gone. The target name is also looked up only then, not at registration.
    on_create(room, door, [to, entrance](eng::Instance& i) {
        // The cast is unchecked: the named instance must really be an obj_doorAny.
        auto& d = static_cast<obj_doorAny&>(i);
        d.frame_read = 1;
        d.doorRoom = ow::room_index_by_name(to);
        d.doorEntrance = entrance;
    });
}

obj_solidblock* block(double x, double y, double xs, double ys) {
    auto* b = eng::instance_create<obj_solidblock>(x, y);
    b->image_xscale = xs;
    b->image_yscale = ys;
    return b;
}

obj_marker* prop(double x, double y, const char* sprite) { return scr_marker(x, y, spr(sprite)); }

obj_marker* prop(double x, double y, const char* sprite, double depth) {
    obj_marker* m = prop(x, y, sprite);
    // Set after the marker is made, so it replaces whatever depth the marker had.
    m->depth = depth;
    return m;
}

eng::Instance* townsperson(const char* type, double x, double y, const char* look) {
    eng::Instance* n = ow::create_named(type, x, y);
    // Creation gives null for an unregistered type, and callers get that null back.
    if (n) n->sprite_index = spr(look);
    return n;
}

eng::Instance* readable(double x, double y, double xs) {
    eng::Instance* r = ow::create_named("obj_readable_room1", x, y);
    if (r) r->image_xscale = xs;
    return r;
}
