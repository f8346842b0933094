// A table of talks: each case makes one talker where a room's rules place it, sets the
// story, flags and talk count, talks to it and checks the id, the count of messages and the
// first one.
#pragma once
#include <string>
#include <vector>

#include "engine/core/world.h"
#include "game/content/npc/obj_npc_facing.h"
#include "game/content/npc/obj_npc_room.h"
#include "game/content/npc/obj_npc_room_animated.h"
#include "game/content/npc/obj_npc_sign.h"
#include "game/content/npc/obj_readable_room1.h"
#include "talk_fixture.h"

namespace npc_test {

struct Line {
    Kind kind;
    const char* room;
    double x, y;
    const char* look;  // what a creator gives it; null keeps the room's own rule
    double plot;
    std::vector<Set> flags;
    double before;  // talks (or reads) before this one
    double msc;     // the dialogue-table id it opens; 0 when it writes its own lines
    int messages;
    const char* first;  // text the first message holds
    void (*prep)() = nullptr;
};

class Lines : public Talk {
protected:
    // The world the cases stand in (1: the dark world's size, voice and rules).
    double darkzone = 0;

    eng::Instance* make(const Line& c) {
        switch (c.kind) {
            case npc:
                return eng::instance_create<obj_npc_room>(c.x, c.y);
            case sign:
                return eng::instance_create<obj_npc_sign>(c.x, c.y);
            case anim:
                return eng::instance_create<obj_npc_room_animated>(c.x, c.y);
            case facer:
                return eng::instance_create<obj_npc_facing>(c.x, c.y);
            case zone:
                return eng::instance_create<obj_readable_room1>(c.x, c.y);
        }
        return nullptr;
    }
    // Every case starts from a fresh world and leaves none behind, however it ends.
    void walk(const std::vector<Line>& table) {
        for (const Line& c : table) {
            SetUp();
            check(c);
            TearDown();
        }
    }
    void check(const Line& c) {
        global.darkzone = darkzone;
        global.plot = c.plot;
        apply(c.flags);
        if (c.prep) c.prep();
        in_room(c.room);
        eng::Instance* t = make(c);
        const std::string where = std::string(c.room) + " at " + std::to_string(int(c.x)) + "," +
                                  std::to_string(int(c.y)) + " plot " + std::to_string(int(c.plot)) + " before " +
                                  std::to_string(int(c.before)) + (c.look ? c.look : "");
        ASSERT_TRUE(t && t->is_alive()) << where;
        if (c.look) t->sprite_index = spr(c.look);
        t->set_var(c.kind == sign || c.kind == zone ? "read" : "talked", c.before);
        scr_interact(*t);
        EXPECT_EQ(global.msc, c.msc) << where;
        EXPECT_EQ(global.interact, 1) << where;
        EXPECT_TRUE(d_ex()) << where << ": no box";
        if (c.msc != 0) return;
        const auto lines = shown();
        EXPECT_EQ(int(lines.size()), c.messages) << where;
        ASSERT_FALSE(lines.empty()) << where;
        EXPECT_NE(lines[0].find(c.first), std::string::npos) << where << " shows: " << lines[0];
    }
};

}  // namespace npc_test
