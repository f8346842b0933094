/*
 * Answers lookups by name or number for sprites, instances, rooms and flags, giving a harmless
 * default when there is nothing to find. Only the sprite lookup keeps state of its own, a fixed
 * table of past answers that is never emptied.
 */
#include "game/util/names.h"

#include <array>
#include <cstdint>

#include "engine/assets/sprite.h"
#include "engine/assets/sprite_index.h"
#include "engine/core/world.h"
#include "game/state/globals.h"

int spr(std::string_view name) {
    struct Slot {
        const char* p = nullptr;
        size_t n = 0;
        int index = -1;
    };
    static std::array<Slot, 1024> slots;
    size_t h = (reinterpret_cast<uintptr_t>(name.data()) >> 3) * 2654435761u + name.size();
    for (size_t probe = 0; probe < 16; ++probe) {
        Slot& s = slots[(h + probe) & (slots.size() - 1)];
        if (s.p == name.data() && s.n == name.size()) {
            // The address alone proves nothing: other text may sit there now, or the catalogue may
            // have changed. A kept index counts only while its entry still bears this name.
            const eng::Sprite* info = eng::sprite_info(s.index);
            if (info && info->name == name) return s.index;
            s.index = eng::sprite_find(name);
            return s.index;
        }
        if (s.p == nullptr) {
            s.p = name.data();
            s.n = name.size();
            s.index = eng::sprite_find(name);
            return s.index;
        }
    }
    // With all 16 probed slots taken by other names, the answer is looked up without being
    // remembered.
    return eng::sprite_find(name);
}

eng::Instance* inst(double id) {
    // Negated so that NaN fails too; the upper bound keeps the conversion to int in range.
    if (!(id >= eng::first_instance_id && id <= 2147483647.0)) return nullptr;
    return eng::get<eng::Instance>(int(id));
}

const std::string& room_name() {
    static const std::string none;
    const eng::RoomData* r = eng::world().room_data();
    return r ? r->name : none;
}

bool in_room(std::string_view name) { return room_name() == name; }

double flag(int n) { return n >= 0 && size_t(n) < global.flag.size() ? global.flag[size_t(n)] : 0; }

void set_flag(int n, double v) {
    if (n >= 0 && size_t(n) < global.flag.size()) global.flag[size_t(n)] = v;
}

bool drawing_off() { return !eng::world().draw_enabled; }
