// Examine zones tagged in their room files keep the tag the room gives them: the transformed
// hall's shortcut sign and the big street's ferris advert say their own lines.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/world.h"
#include "game/content/npc/obj_npc_room.h"
#include "game/content/npc/obj_readable_room1.h"
#include "game/util/names.h"
#include "game/overworld/interact.h"
#include "game/state/globals.h"
#include "tests/game/story/story_fixture.h"

namespace {

class RoomFileTags : public story_test::ShippedRooms {};

TEST_F(RoomFileTags, ATaggedZoneInItsShippedRoomSaysItsOwnLine) {
    struct Case {
        const char* room;
        double plot;
        const char* tag;
        const char* says;
    };
    for (const Case& c : {Case{"room_dw_mansion_east_2f_transformed_new", 120, "shortcut", "SHORTCUT TO THE FIRST FLOOR"},
                          Case{"room_dw_city_big_2", 70, "ferris", "ferris wheel"}}) {
        global.darkzone = 1;
        global.plot = c.plot;
        go(c.room);
        obj_readable_room1* zone = nullptr;
        eng::with<obj_readable_room1>([&](obj_readable_room1& z) {
            if (z.extflag.is_string() && z.extflag.string_ref() == c.tag) zone = &z;
        });
        ASSERT_NE(zone, nullptr) << c.room << " keeps no zone tagged " << c.tag;
        scr_interact(*zone);
        EXPECT_NE(std::string(global.msg[0]).find(c.says), std::string::npos) << c.room << ": " << std::string(global.msg[0]);
        global.interact = 0;
    }
}

}  // namespace

namespace {

class ShippedLooks : public story_test::ShippedRooms {};

// The big street's salesman stands in his own look, not the talker's default.
TEST_F(ShippedLooks, TheBigStreetsSalesmanIsPink) {
    global.darkzone = 1;
    global.plot = 70;
    go("room_dw_city_big_2");
    int pink = 0, plain = 0;
    eng::with<obj_npc_room>([&](obj_npc_room& n) {
        pink += n.sprite_index == spr("spr_npc_pitchel_pink");
        plain += n.sprite_index == spr("spr_npc_room_default");
    });
    EXPECT_EQ(pink, 1);
    EXPECT_EQ(plain, 0);
}

}  // namespace
