// What the rooms were given, reached as a player reaches it: the party walks in from the room's
// own arrival spot under held direction buttons, walks up beside the thing and presses confirm.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/audio/audio.h"
#include "engine/core/world.h"
#include "game/content/npc/obj_npc_room.h"
#include "game/core/find.h"
#include "game/core/flags.h"
#include "game/core/sound.h"
#include "game/state/globals.h"
#include "tests/game/story/story_fixture.h"

namespace {

class PlacedByInput : public story_test::ShippedRooms {
protected:
    void SetUp() override {
        ShippedRooms::SetUp();
        global.darkzone = 1;
    }
    // Holds the direction buttons towards (tx, ty), one axis and then the other, until the
    // player stands there or stops moving; where he ended.
    bool walk_to(double tx, double ty, bool x_first = true) {
        for (int leg = 0; leg < 2; ++leg) {
            const bool horizontal = (leg == 0) == x_first;
            double last = -1;
            int still = 0;
            for (int f = 0; f < 600; ++f) {
                obj_mainchara* p = hero();
                if (!p) return false;
                const double d = horizontal ? tx - p->x : ty - p->y;
                if (std::abs(d) < 4) break;
                hold({horizontal ? (d > 0 ? ow_test::right : ow_test::left)
                                 : (d > 0 ? ow_test::down : ow_test::up)});
                frame();
                const double now = horizontal ? p->x : p->y;
                still = now == last ? still + 1 : 0;
                if (still > 8) break;
                last = now;
            }
            release_all();
            frame();
        }
        obj_mainchara* p = hero();
        return p && std::abs(p->x - tx) < 6 && std::abs(p->y - ty) < 6;
    }
    // A few frames holding `b`, so the player turns that way (and walks up to whatever is there).
    void lean(ow_test::Button b, int frames = 12) {
        hold({b});
        frame(frames);
        release_all();
        frame();
    }
    // Confirm pressed; the lines of the box that opens.
    std::string talk() {
        press(ow_test::confirm);
        frame(3);
        std::string all;
        for (const std::string& m : shown()) all += m;
        return all;
    }
};

TEST_F(PlacedByInput, TheCastleTownAfterTheReunionHasASavePoint) {
    global.plot = 200;
    go("room_dw_castle_area_2_transformed");
    frame(10);
    ASSERT_TRUE(walk_to(838, 960, false));
    lean(ow_test::right);
    press(ow_test::confirm);
    EXPECT_TRUE(confirm_until([] { return exists_named("obj_savemenu"); }, 400))
        << "the save dialog, with its storage box and recruit list";
}

TEST_F(PlacedByInput, TheOrangeSalesmanOffersHisSaleAndTheTeaSellerHerTea) {
    global.plot = 80;
    go("room_dw_city_big_3");
    frame(10);
    ASSERT_TRUE(walk_to(1016, 190));
    lean(ow_test::right);
    EXPECT_NE(talk().find("Clothing sale"), std::string::npos);
    // Her stall, on a fresh visit.
    TearDown();
    SetUp();
    global.plot = 80;
    go("room_dw_city_big_3");
    frame(10);
    ASSERT_TRUE(walk_to(796, 190));
    lean(ow_test::right);
    EXPECT_NE(talk().find("hottest tea shop"), std::string::npos);
}

TEST_F(PlacedByInput, ExaminingTheThirdFloorToiletBringsOutTheIconMan) {
    global.plot = 125;
    go("room_dw_mansion_east_3f_toilet");
    frame(10);
    ASSERT_TRUE(walk_to(258, 84, false));
    lean(ow_test::right);
    talk();
    ASSERT_TRUE(finish());
    EXPECT_EQ(global.flag[velflags::toiletnpc], 1);
    go("room_dw_mansion_east_3f");
    frame(3);
    bool icon_man = false;
    eng::with<obj_npc_room>([&](obj_npc_room& n) {
        icon_man = icon_man || n.sprite_index == spr("spr_npc_iconman");
    });
    EXPECT_TRUE(icon_man);
}

TEST_F(PlacedByInput, GrumbleeyeAndTheFlowerShopSignStandInsideTheNorthStreet) {
    global.plot = 30;
    global.darkzone = 0;
    go("room_town_north");
    frame(10);
    ASSERT_TRUE(walk_to(1320, 150, false));
    ASSERT_TRUE(walk_to(1320, 100));
    lean(ow_test::left);
    EXPECT_NE(talk().find("flower shop's closed"), std::string::npos);
    ASSERT_TRUE(finish());
    ASSERT_TRUE(walk_to(1230, 150, false));
    ASSERT_TRUE(walk_to(1230, 60, false));
    lean(ow_test::right);
    EXPECT_NE(talk().find("CLOSED"), std::string::npos) << "the flower shop's sign";
}

// Each area's starter stands in the area's rooms: entering one with no song playing starts it.
TEST_F(PlacedByInput, EachAreasRoomsStartTheAreasSong) {
    struct Case {
        const char* room;
        double plot, dark;
        const char* song;
    } cases[] = {
        {"room_town_south", 30, 0, "town.ogg"},
        {"room_town_north", 20, 0, "honksong.ogg"},
        {"room_town_mid", 200, 0, ""},
        {"room_lw_conbini", 30, 0, "muscle.ogg"},
        {"room_dw_cyber_intro_2", 40, 1, "cyber.ogg"},
        {"room_dw_cyber_keyboard_puzzle_2", 40, 1, "cyber.ogg"},
        {"room_dw_cyber_teacup_1", 40, 1, "cyber.ogg"},
        {"room_dw_cyber_battle_maze_1", 40, 1, "cyber.ogg"},
        {"room_dw_mansion_b_west_1f", 140, 1, "jubbert_basement.ogg"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.room);
        snd_free_all();
        global.plot = c.plot;
        global.darkzone = c.dark;
        go(c.room);
        frame(2);
        const std::string playing = snd_is_playing(global.currentsong[1])
                                        ? eng::sound_get_name(int(global.currentsong[0]))
                                        : "";
        EXPECT_EQ(playing, c.song);
        TearDown();
        SetUp();
    }
}

}  // namespace
