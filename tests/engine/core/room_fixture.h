// Empty rooms for the engine's world tests.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "engine/core/world.h"

// An instance of `type` at the room's corner, with no name, settings or layer.
inline eng::PlacedInstance instance_of_type(const std::string& type) {
    eng::PlacedInstance p;
    p.type = type;
    return p;
}

inline int add_room(const std::string& name, std::vector<eng::PlacedInstance> insts = {},
                    bool persistent = false) {
    eng::RoomData r;
    r.name = name;
    r.instances = std::move(insts);
    r.persistent = persistent;
    return eng::world().rooms().add(std::move(r));
}
inline int add_room(const std::string& name, bool persistent) { return add_room(name, {}, persistent); }
