// The looks talkables and examine zones take when created in the dark world's rooms.
#include <gtest/gtest.h>

#include "engine/core/world.h"
#include "game/content/npc/obj_npc_facing.h"
#include "game/content/npc/obj_npc_room_animated.h"
#include "game/content/npc/obj_npc_sign.h"
#include "game/content/npc/obj_readable_room1.h"
#include "game/core/flags.h"
#include "game/overworld/markers.h"
#include "talk_fixture.h"

using namespace npc_test;

namespace {

// Checks how signs, animated talkers, facing talkers and examine zones look, or that they are
// gone, right after they are created in a dark-world room. A table of cases names the object,
// room, place, story state and expected sprite; a loop builds a new world for each case, applies
// the state, enters the room and creates the object last, because the look is settled at creation.
// Small predicates check what a sprite cannot show, such as depth, facing or another object that
// came along, and small set-up functions change items that are not flags. The salesman's door has
// a test of its own, since there the zone gives way to a door.
struct Look {
    Kind kind;
    const char* room;
    double x, y;
    double plot;
    std::vector<Set> flags;
    const char* look;  // null: gone at creation; "" keeps the object's own look
    bool (*also)(eng::Instance& i) = nullptr;
    void (*prep)() = nullptr;
};

bool dark_size(eng::Instance& i) { return i.image_xscale == 2 && i.image_yscale == 2; }
bool fyxel_still(eng::Instance& i) { return i.depth == 880000 && i.image_speed == 0; }
// Open and shut share the sprite spr_manhole, so the frame tells them apart; the open one also has
// to lie at this depth.
bool manhole_open(eng::Instance& i) { return i.image_index == 1 && i.depth == 8999999; }
bool manhole_shut(eng::Instance& i) { return i.image_index == 0; }
// The case creates the talker at (650, 100), so both coordinates must have changed.
bool moved_to_the_steps(eng::Instance& i) { return i.x == 590 && i.y == 240; }
bool sweeps_slowly(eng::Instance& i) { return i.image_speed == 0.1; }
// Facing is read by field name because the predicates get the base Instance. The cases pair 0 with
// sprites that look down, 2 with up and 3 with left.
bool faces_up(eng::Instance& i) { return i.field("dfacing").num() == 2; }
bool faces_left(eng::Instance& i) { return i.field("dfacing").num() == 3; }
bool faces_down(eng::Instance& i) { return i.field("dfacing").num() == 0; }
// Ignores the zone itself and looks for the wall that it brings along. Each solid adds 1 if place
// and width both match, so a missing wall, a shifted one and a doubled one all fail.
bool walled_off(eng::Instance&) {
    int n = 0;
    eng::with<obj_soliddark>(
        [&](obj_soliddark& s) { n += s.x == 241 && s.y == 257 && s.image_xscale == 4; });
    return n == 1;
}
// The sprite check alone would pass for a hidden plaque, so visibility is checked apart from it.
bool shown_plaque(eng::Instance& i) { return i.visible; }
// The picture is a marker of its own at a fixed place, not part of the zone, and exactly one must
// be there.
bool bulb_picture(eng::Instance&) {
    int n = 0;
    eng::with<obj_marker>([&](obj_marker& m) { n += m.x == 115 && m.y == 110; });
    return n == 1;
}
// The dress counts as taken in two places: in the bag or worn by a party member. Each gets its own
// case, so a check that looks in only one place fails.
void dress_in_bag() { global.armor[0] = 16; }
void dress_worn() { global.chararmor2[1] = 16; }
void disk_taken() { global.keyitem[1] = 10; }

class DarkLooks : public Talk {
protected:
    // Finds the door by type name, which spares the test its header. Gives null both when no such
    // type is registered and when the room has no such door, so the caller must check the result.
    static eng::Instance* find_named_door() {
        const eng::TypeInfo* t = eng::type_find("obj_doorw_musfade");
        return t ? eng::world().find(*t, 0) : nullptr;
    }
};

// Many cases sit on both sides of a limit. The alley boxes become fewer between plot 74 and 75,
// the broken camera appears between 149 and 150, and the petrified Fyxel needs x 339, not 340.
// Fyxel also needs sidebprogress 7, since 6 leaves nothing, and with sidebfailed set even 9 leaves
// nothing.
TEST_F(DarkLooks, ByRoomPlaceStoryAndFlags) {
    // In room_dw_akwen_castle_front the talkers at 549 and 651 keep their default look, the one at
    // 550 is gone at plot 199, and the one at 650 appears at plot 200 and moves. In the sunborn
    // hallway only the middle zone, at 225, goes once shovelpile is set; those at 220 and 230
    // stay. When a limit moves, both of its rows have to move with it.
    const std::vector<Look> cases = {
        {sign, "room_unlisted", 100, 100, 0, {}, "", dark_size},
        {sign, "room_dw_city_traffic_2", 100, 100, 0, {}, "spr_npc_zipcoil", dark_size},
        {sign, "room_dw_city_queen_drunk", 100, 100, 74, {}, "spr_alley_boxes"},
        {sign, "room_dw_city_queen_drunk", 100, 100, 75, {}, "spr_alley_boxes_fewer"},
        {sign, "room_dw_city_big_3", 100, 100, 0, {}, "spr_mannequin_dress"},
        {sign, "room_dw_city_big_3", 100, 100, 0, {}, nullptr, nullptr, dress_in_bag},
        {sign, "room_dw_city_big_3", 100, 100, 0, {}, nullptr, nullptr, dress_worn},
        {sign,
         "room_dw_mansion_entrance",
         339,
         100,
         0,
         {{velflags::sidebprogress, 7}},
         "spr_fyxel_petrified",
         fyxel_still},
        {sign, "room_dw_mansion_entrance", 339, 100, 0, {{velflags::sidebprogress, 6}}, nullptr},
        {sign,
         "room_dw_mansion_entrance",
         339,
         100,
         0,
         {{velflags::sidebprogress, 9}, {velflags::sidebfailed, 1}},
         nullptr},
        {sign, "room_dw_mansion_entrance", 340, 100, 0, {}, ""},
        {sign, "room_dw_cyber_maze_queenscreen", 945, 495, 0, {}, "spr_npc_spinning_disk"},
        {sign, "room_dw_cyber_maze_queenscreen", 946, 495, 0, {}, ""},
        {sign, "room_dw_cyber_post_music_boss_slide", 100, 100, 149, {}, nullptr},
        {sign, "room_dw_cyber_post_music_boss_slide", 100, 100, 150, {}, "spr_cyber_broken_camera"},
        {sign,
         "room_dw_city_clikkit",
         100,
         100,
         0,
         {{velflags::sidebprogress, 6}},
         "spr_manhole",
         manhole_open},
        {sign,
         "room_dw_city_clikkit",
         100,
         100,
         0,
         {{velflags::sidebprogress, 5}},
         "spr_manhole",
         manhole_shut},
        {sign, "room_dw_cyber_zinkat_battle", 100, 100, 0, {}, "spr_losingrecruits"},
        {anim, "room_dw_akwen_castle_front", 549, 100, 100, {}, ""},
        {anim, "room_dw_akwen_castle_front", 550, 100, 199, {}, nullptr},
        {anim,
         "room_dw_akwen_castle_front",
         650,
         100,
         200,
         {},
         "spr_npc_rezeru",
         moved_to_the_steps},
        {anim, "room_dw_akwen_castle_front", 651, 100, 100, {}, ""},
        {anim, "room_dw_akwen_castle_1f", 100, 100, 0, {}, "spr_castle_cauldron", dark_size},
        {anim, "room_dw_city_roadblock", 100, 100, 0, {}, "spr_npc_tuxlet_sweep", sweeps_slowly},
        {anim, "room_dw_mansion_b_east_b", 100, 100, 0, {}, "spr_shine"},
        {anim, "room_dw_mansion_b_east_b", 100, 100, 0, {}, nullptr, nullptr, disk_taken},
        {anim, "room_dw_mansion_b_east_b", 100, 100, 0, {{velflags::salesmanprogress, 7}}, nullptr},
        {facer, "room_dw_cyber_queen_boxing", 309, 300, 20, {}, "spr_akwen_walk_up_hat", faces_up},
        {facer, "room_dw_cyber_queen_boxing", 310, 300, 20, {}, "spr_ylvane_walk_down", faces_down},
        {facer, "room_dw_cyber_queen_boxing", 311, 300, 20, {}, "spr_zunka_walk_up_dw", faces_up},
        {facer, "room_dw_cyber_queen_boxing", 438, 300, 20, {}, "spr_ylvane_walk_down", faces_down},
        {facer, "room_dw_cyber_queen_boxing", 439, 300, 20, {}, "spr_queen_walk_left", faces_left},
        {facer, "room_dw_castle_area_2", 279, 590, 20, {}, "spr_akwen_walk_down_hat", faces_down},
        {facer, "room_dw_akwen_castle_2f", 279, 590, 20, {}, "spr_queen_walk_up", faces_up},
        {zone,
         "room_dw_city_jubbert_shop_exterior",
         240,
         240,
         0,
         {},
         "spr_readable_zone",
         walled_off},
        {zone,
         "room_dw_city_jubbert_shop_exterior",
         240,
         240,
         0,
         {{velflags::salesmanshopvisit, 1}},
         nullptr},
        {zone, "room_dw_cyber_keyboard_puzzle_1", 100, 100, 69, {}, nullptr},
        {zone, "room_dw_cyber_keyboard_puzzle_1", 100, 100, 70, {}, "spr_readable_zone"},
        {zone,
         "room_dw_mansion_sunborn_hallway",
         220,
         100,
         0,
         {{velflags::shovelpile, 1}},
         "spr_readable_zone"},
        {zone,
         "room_dw_mansion_sunborn_hallway",
         225,
         100,
         0,
         {{velflags::shovelpile, 1}},
         nullptr},
        {zone,
         "room_dw_mansion_sunborn_hallway",
         230,
         100,
         0,
         {{velflags::shovelpile, 1}},
         "spr_readable_zone"},
        {zone, "room_dw_mansion_east_1f_e", 100, 169, 0, {{velflags::hackerwig, 1}}, nullptr},
        {zone,
         "room_dw_mansion_east_1f_e",
         100,
         170,
         0,
         {{velflags::hackerwig, 1}},
         "spr_readable_zone"},
        {zone, "room_dw_mansion_east_1f_a", 100, 170, 0, {}, "spr_basement_plaque", shown_plaque},
        {zone, "room_dw_mansion_darkbulb_2", 300, 170, 0, {}, "spr_readable_zone", bulb_picture},
    };
    for (const Look& c : cases) {
        // Items and flags from one case, such as the dress in the bag, must not reach the next, so
        // each case has its own set-up and tear-down.
        SetUp();
        global.darkzone = 1;
        global.plot = c.plot;
        apply(c.flags);
        // Runs after SetUp, so its changes stand, and before the object is created, so they count
        // for its look.
        if (c.prep) c.prep();
        in_room(c.room, 2000, 2000);
        // Stays null for a kind that the switch does not create, and the ASSERT below then reports
        // the row instead of reading through null.
        eng::Instance* i = nullptr;
        switch (c.kind) {
            case sign:
                i = eng::instance_create<obj_npc_sign>(c.x, c.y);
                break;
            case anim:
                i = eng::instance_create<obj_npc_room_animated>(c.x, c.y);
                break;
            case facer:
                i = eng::instance_create<obj_npc_facing>(c.x, c.y);
                break;
            case zone:
                i = eng::instance_create<obj_readable_room1>(c.x, c.y);
                break;
            case npc:
                break;  // plain talkers have no look of their own to check
        }
        // Place and plot are part of the message because many rows share a room and differ only in
        // these.
        const std::string where = std::string(c.room) + " " + std::to_string(int(c.x)) + "," +
                                  std::to_string(int(c.y)) + " plot " + std::to_string(int(c.plot));
        ASSERT_NE(i, nullptr) << where << ": the table makes signs, animated talkers, facers and zones";
        if (!c.look) {
            EXPECT_FALSE(i->is_alive()) << where;
        } else {
            // ASSERT ends the whole test, so the rows after a failing one are not tried. The
            // EXPECT checks let the loop go on.
            ASSERT_TRUE(i->is_alive()) << where;
            // The own look matters only for rows with an empty string, and in the table those are
            // signs and animated talkers, so two defaults are enough.
            const char* own = c.kind == sign ? "spr_npc_sign_default" : "spr_npc_animated_default";
            // The first character decides: an empty string starts with the terminator, which is
            // false, and so picks the default. A null look never gets here.
            EXPECT_EQ(i->sprite_index, spr(*c.look ? c.look : own)) << where;
            if (c.also) { EXPECT_TRUE(c.also(*i)) << where; }
        }
        TearDown();
    }
}

TEST_F(DarkLooks, TheSalesmansDoorOpensOnceHisShopWasVisited) {
    global.darkzone = 1;
    // The opposite of the table's case without this flag, where the same zone at (240, 240) stays
    // and a wall comes with it.
    global.flag[velflags::salesmanshopvisit] = 1;
    in_room("room_dw_city_jubbert_shop_exterior");
    eng::instance_create<obj_readable_room1>(240, 240);
    eng::Instance* door = find_named_door();
    ASSERT_NE(door, nullptr);
    // The door is not put at the zone's own x: the zone was created at 240 and the door stands at
    // 275.
    EXPECT_EQ(door->x, 275);
    EXPECT_EQ(door->image_xscale, 4.5);
    // The zone must be gone as well, so that the door takes its place instead of standing beside
    // it.
    EXPECT_EQ(eng::count<obj_readable_room1>(), 0);
}

}  // namespace
