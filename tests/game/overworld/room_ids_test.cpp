/*
 * Checks that room indices, the ids derived from them and data/rooms/room_order.json agree, so
 * that moving a room in the order shows up as a failure. The lookup tests compare fixed index and
 * id pairs in both directions; the file test then runs each listed room through the same lookup
 * and uses the names it gathers to check pinned positions and door routes. The last test covers
 * entrance codes.
 */
#include "game/core/room_ids.h"
#include "engine/base/paths.h"

#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <set>

#include "game/state/globals.h"
#include "game/overworld/doors.h"

TEST(OverworldRoomIds, TableLookupsBothWays) {
    global.chapter = 2;
    struct Case {
        int index, id;
    };
    // Ids from 20010 up follow the room order but skip the rooms that hold ids 20001 to 20009.
    // Index 201 comes after two of those, 199 and 200, so its id is 20010 + 201 - 2 = 20209.
    for (Case c : {Case{0, 20010},
                   {198, 20208},
                   {201, 20209},
                   {226, 20233},
                   {270, 20277},
                   {271, 20001},
                   {225, 20002},
                   {200, 20003},
                   {199, 20004},
                   {274, 20009}}) {
        EXPECT_EQ(scr_get_id_by_room_index(c.index), c.id) << c.index;
        EXPECT_EQ(scr_get_room_by_id(c.id), c.index) << c.id;
    }
    // With chapter 2 set above, 18 is looked up as 20018, which is index 8.
    EXPECT_EQ(scr_get_room_by_id(18), 8);  // chapter-relative
    // One past the last id, 20277. Unknown ids and indices give 0, and as an index 0 is also a
    // real room, so callers can't tell the two apart.
    EXPECT_EQ(scr_get_room_by_id(20278), 0);
    EXPECT_EQ(scr_get_room_by_id(0), 0);
    EXPECT_EQ(scr_get_id_by_room_index(277), 0);
    auto list = scr_get_room_list();
    ASSERT_EQ(list.size(), 277u);
    std::set<int> idx;
    for (size_t k = 0; k < list.size(); ++k) {
        EXPECT_EQ(list[k].room_id, 20001 + int(k));
        idx.insert(list[k].room_index);
    }
    // The ids run without a gap, so distinct indices here mean no room is listed twice.
    EXPECT_EQ(idx.size(), 277u);
}

TEST(OverworldRoomIds, ValidRoomRule) {
    global.chapter = 2;
    EXPECT_EQ(scr_get_valid_room(2, 20028), 18);
    // Some ids are moved on to the following room: 20027 belongs to index 17 but gives 18, just as
    // 20208 gives 199 instead of 198 and 20084 gives 75 instead of 74.
    EXPECT_EQ(scr_get_valid_room(2, 20027), 18);
    EXPECT_EQ(scr_get_valid_room(2, 20208), 199);
    EXPECT_EQ(scr_get_valid_room(2, 20065), 55);
    EXPECT_EQ(scr_get_valid_room(2, 20003), 200);
    EXPECT_EQ(scr_get_valid_room(2, 20084), 75);
    EXPECT_EQ(scr_get_valid_room(2, 99999), 0);
}

TEST(OverworldRoomOrder, FileMatchesIdRuleAndPins) {
    std::ifstream in(std::string(eng::source_dir()) + "/data/rooms/room_order.json");
    ASSERT_TRUE(in.good());
    auto j = nlohmann::json::parse(in);
    auto& rooms = j["rooms"];
    ASSERT_EQ(rooms.size(), 277u);
    std::map<std::string, int> by_name;
    std::set<int> seen;
    for (size_t k = 0; k < rooms.size(); ++k) {
        int index = rooms[k]["index"];
        EXPECT_EQ(index, int(k)) << "order and index agree";
        EXPECT_EQ(int(rooms[k]["id"]), scr_get_id_by_room_index(index));
        seen.insert(index);
        by_name[rooms[k]["name"]] = index;
    }
    EXPECT_EQ(seen.size(), 277u);
    // Fails on a duplicate name. It has to come before the pins, because operator[] adds a missing
    // name with index 0.
    EXPECT_EQ(by_name.size(), 277u);
    struct Pin {
        const char* name;
        int index;
    };
    for (Pin p : {Pin{"room_init", 0},
                  {"room_vrellroom", 18},
                  {"room_dw_castle_area_2_transformed", 62},
                  {"room_dw_cyber_intro_1", 74},
                  {"room_dw_mansion_entrance", 157},
                  {"room_opening", 225},
                  {"room_opening_complete", 227},
                  {"room_dogcheck", 226},
                  {"PLACE_DOG", 271},
                  {"room_dw_city_savepoint", 128},
                  {"room_dw_castle_area_1", scr_get_room_by_id(20070)},
                  {"room_dw_castle_area_2", scr_get_room_by_id(20071)},
                  {"room_dw_cyber_intro_1", scr_get_room_by_id(20084)},
                  {"room_schooldoor", scr_get_room_by_id(20062)},
                  {"room_dw_mansion_top", 199},
                  {"room_dw_mansion_top_post", 200}})
        EXPECT_EQ(by_name[p.name], p.index) << p.name;
    // The acid-tunnel run: the rooms it names lie outside it.
    int a = by_name["room_dw_mansion_east_2f_a"], t = by_name["room_dw_mansion_acid_tunnel"];
    for (const char* n :
         {"room_dw_mansion_dininghall", "room_dw_mansion_east_2f_c", "room_dw_mansion_dining3"}) {
        EXPECT_FALSE(by_name[n] >= a && by_name[n] < t) << n;
    }
    // Every target of a routed rule is a room.
    for (int kind = 0; kind < 4; ++kind)
        for (const auto& r : ow_route_table(kind)) {
            EXPECT_TRUE(by_name.count(r.room)) << r.room;
            EXPECT_TRUE(by_name.count(r.target)) << r.target;
        }
}

TEST(OverworldDoors, EntranceLetters) {
    struct Case {
        eng::Value v;
        int code;
    };
    // Letters count from A = 1 in either case, so r is 18; a number passes through unchanged.
    for (const Case& c :
         {Case{"A", 1}, {"a", 1}, {"r", 18}, {"w", 23}, {"W", 23}, {"x", 24}, {"X", 24}, {7, 7}})
        EXPECT_EQ(ow_entrance_code(c.v), c.code) << c.v.str();
}
