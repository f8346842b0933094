// What every talkable of the rooms shares: the room it stands in, looks by name, flags,
// and the block tables that pick a talk by room.
#pragma once
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/instance.h"
#include "game/util/names.h"

namespace npc {

// The room, sprites and flags by name, from the kit every area shares.
using ::in_room;
using ::spr;
using ::flag;
using ::set_flag;

bool looks(const eng::Instance& self, const char* sprite);
// Gives the instance the catalogued look `sprite`.
void show(eng::Instance& self, const char* sprite);

// The player's confirm lock after a talk.
void player_onebuffer(double frames);
double player_y();
double player_x();

// v lies strictly between lo and hi (where a talker or zone stands).
inline bool in(double v, double lo, double hi) { return v > lo && v < hi; }
// Zunka is in the party.
bool zunka();

// Whether a tag (`extflag`) is the text `tag`.
bool tagged(const eng::Value& tag, const char* text);

// The speaker "no_name": the world's default voice, no portrait.
void nameless_voice();

// Loads dialogue-table entry `id` into the buffer, run in `self`.
void by_id(eng::Instance& self, double id);

// The trophy manager's report, where there is one.
void trophy(double id, double counter_flag = -1);

// Sets `field` to `value` on every live instance of a type named in text (areas above
// this one, or not built yet); returns whether any was found.
bool poke(std::string_view type, const std::string& field, const eng::Value& value);

// A talk block: the lines of one room. Blocks whose talk may end otherwise than in the box
// return how it ends (End).
template <class T, class End = void>
struct Block {
    const char* room;
    End (*run)(T& self);
};

// Runs a room's lines in the nameless voice (no portrait), which most rooms speak in.
template <class T>
void nameless(T& self, void (*run)(T&)) {
    nameless_voice();
    run(self);
}

// Runs the block of the current room, if the table has one.
template <class T, size_t N>
bool run_block(const Block<T> (&table)[N], T& self) {
    for (const auto& b : table)
        if (in_room(b.room)) {
            b.run(self);
            return true;
        }
    return false;
}

// The same for blocks that say how their talk ends; `end` is left alone without a block.
template <class T, class End, size_t N>
bool run_block(const Block<T, End> (&table)[N], T& self, End& end) {
    for (const auto& b : table)
        if (in_room(b.room)) {
            end = b.run(self);
            return true;
        }
    return false;
}

// A look rule: in `room`, when `when` holds (null: always), `apply` runs.
template <class T>
struct LookRule {
    const char* room;
    bool (*when)(const T& self);
    void (*apply)(T& self);
};

// Applies every rule of the current room in order; stops when one removed the instance.
template <class T, size_t N>
void apply_looks(const LookRule<T> (&table)[N], T& self) {
    for (const auto& r : table) {
        if (!in_room(r.room)) continue;
        if (r.when && !r.when(self)) continue;
        r.apply(self);
        if (!self.is_alive()) return;
    }
}

}  // namespace npc
