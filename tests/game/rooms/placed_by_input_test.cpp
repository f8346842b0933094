// What the rooms were given, reached as a player reaches it: the party walks in from the room's
// own arrival spot under held direction buttons, walks up beside the thing and presses confirm.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/audio/audio.h"
#include "engine/core/collision.h"
#include "engine/core/world.h"
#include "engine/render/layout.h"
#include "engine/render/render_batch.h"
#include "game/content/npc/obj_npc_room.h"
#include "game/core/find.h"
#include "game/core/flags.h"
#include "game/core/interact_states.h"
#include "game/core/sound.h"
#include "game/core/view.h"
#include "game/puzzles/bridges/bridges.h"
#include "game/state/globals.h"
#include "tests/game/story/reach_fixture.h"
#include "tests/support/game_screens.h"

namespace {

class PlacedByInput : public story_test::Reach {
protected:
    void SetUp() override {
        Reach::SetUp();
        global.darkzone = 1;
    }
    // The file of the area song that plays, "" when none.
    static std::string area_song() {
        if (!snd_is_playing(global.currentsong[1])) return "";
        return eng::sound_get_name(int(global.currentsong[0]));
    }
    // Reads on to the next choice and takes its first answer; false when none comes.
    bool choose_first() {
        if (!confirm_until([] { return exists_named("obj_choicer_neo"); }, 400)) return false;
        frame(4);
        lean(ow_test::left, 2);
        return confirm_until([] { return !exists_named("obj_choicer_neo"); }, 40);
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
    // Placed up the street, Akwen's advice comes first.
    ASSERT_TRUE(confirm_until([] { return global.flag[velflags::endingcastle] == 1 && global.interact == 0; }, 400));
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
    global.gold = 250;
    for (auto& i : global.item) i = 0;
    EXPECT_NE(talk().find("hottest tea shop"), std::string::npos);
    ASSERT_TRUE(choose_first());  // buy
    EXPECT_EQ(global.gold, 150);
    ASSERT_TRUE(confirm_until([] { return global.msc == 1079; }, 400)) << "the flavour, in a second box";
    ASSERT_TRUE(choose_first());  // Vrell's flavour
    ASSERT_TRUE(finish());
    EXPECT_EQ(global.item[0], 18) << "the tea is in the bag";
    frame(5);
    EXPECT_EQ(global.interact, 0);
}

TEST_F(PlacedByInput, OnceTheSalesmenHaveLeftTheirStallsStandEmpty) {
    global.plot = 80;
    global.flag[velflags::salesmanprogress] = 9;
    go("room_dw_city_big_3");
    frame(3);
    EXPECT_FALSE(exists_named("obj_npc_pitchel_tea"));
    int sellers = 0;
    eng::with<obj_npc_room>([&](obj_npc_room& n) {
        sellers += n.sprite_index == spr("spr_npc_pitchel_blue") || n.sprite_index == spr("spr_npc_pitchel_orange");
    });
    EXPECT_EQ(sellers, 0);
    EXPECT_TRUE(exists_named("obj_npc_room_animated")) << "the neighbour in the orange stall's place";
}

TEST_F(PlacedByInput, ExaminingTheThirdFloorToiletBringsOutTheIconMan) {
    global.plot = 125;
    go("room_dw_mansion_east_3f_toilet");
    frame(10);
    ASSERT_TRUE(walk_to(258, 84));  // round the toilet, which stands in the way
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

// Where the zinkat room's hint lines meet, the hidden switch can be found.
TEST_F(PlacedByInput, TheZinkatRoomsHiddenSwitchIsFoundWhereItsHintLinesLead) {
    global.plot = 40;
    go("room_dw_cyber_zinkat_battle");
    frame(10);
    ASSERT_TRUE(exists_named("obj_dw_cyber_zinkat_battle_controller"));
    ASSERT_TRUE(walk_to(505, 440));  // along the top, clear of the kid below
    lean(ow_test::right, 1);  // turned towards it: the zone is not solid
    talk();
    ASSERT_TRUE(finish());
    EXPECT_EQ(global.flag[velflags::zinkat_switch], 1);
}

// The named backdrops: the wheel's skyline drifts left; Ivrana's room's backdrop is there only
// until her visit is done.
TEST_F(PlacedByInput, TheWheelsSkylineDriftsAndIvranasBackdropGoesAfterHerVisit) {
    global.plot = 150;
    go("room_dw_mansion_ferris_wheel");
    const eng::Layer* sky = eng::world().room_state().layer("BG_Ferris_Wheel_Loop");
    ASSERT_NE(sky, nullptr);
    EXPECT_DOUBLE_EQ(sky->hspeed, -0.3);
    for (double branch : {0.0, 1.0}) {
        TearDown();
        SetUp();
        global.flag[velflags::ivrana_branch] = branch;
        go("room_dw_mansion_ivrana_room");
        const eng::Layer* back = eng::world().room_state().layer("Backgrounds_3");
        ASSERT_NE(back, nullptr);
        EXPECT_EQ(back->visible, branch == 0) << branch;
    }
}

TEST_F(PlacedByInput, TheQueenScreenMazesKidSidedWithTheQueen) {
    global.plot = 40;
    go("room_dw_cyber_maze_queenscreen");
    frame(10);
    ASSERT_TRUE(walk_to(318, 280));
    lean(ow_test::right);
    EXPECT_NE(talk().find("turned into Zipcoils"), std::string::npos);
}

TEST_F(PlacedByInput, TheZinkatRoomsKidTellsItsRumour) {
    global.plot = 40;
    go("room_dw_cyber_zinkat_battle");
    frame(10);
    ASSERT_TRUE(walk_to(960, 520, false));
    ASSERT_TRUE(walk_to(960, 420, false));
    lean(ow_test::right);
    EXPECT_NE(talk().find("rumours"), std::string::npos);
}

// The city's signs, each walked up to from the left.
TEST_F(PlacedByInput, TheCitysBoxesManholeAndMannequinAreThereToExamine) {
    struct Case {
        const char* room;
        double plot;
        double x1, y1, x2, y2;  // two legs, down or up first
        const char* says;
    } cases[] = {
        {"room_dw_city_queen_drunk", 70, 100, 240, 100, 165, "admiring the boxes"},
        {"room_dw_city_clikkit", 80, 220, 200, 220, 290, "A manhole"},
        {"room_dw_city_big_3", 80, 278, 260, 278, 190, "A mannequin wearing a dress"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.room);
        global.plot = c.plot;
        go(c.room);
        frame(10);
        ASSERT_TRUE(walk_to(c.x1, c.y1, false));
        ASSERT_TRUE(walk_to(c.x2, c.y2, false));
        lean(ow_test::right);
        EXPECT_NE(talk().find(c.says), std::string::npos);
        TearDown();
        SetUp();
    }
}

// The pot course's rule for having talked to eight of its people needs eight to talk to.
TEST_F(PlacedByInput, ThePotCourseHasEightPeopleToTalkTo) {
    global.plot = 120;
    go("room_dw_mansion_potBalance");
    frame(3);
    EXPECT_GE(eng::count<obj_npc_room>(), 8);
}

// People stand in the player's way: walked into from the east, he stops at their side, never
// inside them, and a talk still finds them there.
TEST_F(PlacedByInput, TheNorthStreetsPeopleStopThePlayerWhereTheyStand) {
    global.plot = 30;
    global.darkzone = 0;
    go("room_town_north");
    frame(10);
    struct Case {
        const char* look;
        double from_x, from_y;  // a free spot east of the person
        const char* says;
    } cases[] = {
        {"spr_npc_grumbleeye", 1320, 100, "flower shop's closed"},
        {"spr_smallfrog", 1110, 150, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.look);
        const eng::Instance* who = nullptr;
        eng::with<obj_npc_room>([&](obj_npc_room& n) {
            if (n.sprite_index == spr(c.look)) who = &n;
        });
        ASSERT_NE(who, nullptr);
        ASSERT_TRUE(walk_to(c.from_x, 150, false));
        ASSERT_TRUE(walk_to(c.from_x, c.from_y, false));
        // Feet level with the person's, then a long walk west into him.
        const double dy = who->bbox_bottom() - hero()->bbox_bottom();
        ASSERT_TRUE(walk_to(c.from_x, hero()->y + dy, false));
        hold({ow_test::left});
        for (int f = 0; f < 60; ++f) {
            frame();
            ASSERT_FALSE(eng::instances_overlap(*hero(), *who)) << "walked into him at frame " << f;
        }
        release_all();
        frame();
        EXPECT_LT(hero()->bbox_left() - who->bbox_right(), 4) << "stopped at his side";
        EXPECT_NE(talk().find(c.says), std::string::npos);
        ASSERT_TRUE(finish());
        frame(5);
    }
    ASSERT_TRUE(walk_to(1320, 150, false));
    ASSERT_TRUE(walk_to(1320, 100));
    lean(ow_test::left, 30);
    EXPECT_NE(talk().find("fridge"), std::string::npos) << "Grumbleeye's second talk";
    ASSERT_TRUE(finish());
    ASSERT_TRUE(walk_to(1230, 150, false));
    ASSERT_TRUE(walk_to(1230, 60, false));
    lean(ow_test::right);
    EXPECT_NE(talk().find("CLOSED"), std::string::npos) << "the flower shop's sign";
}

// The hazards test room: walking into its sword zone, where its target stands, draws the sword;
// walking out puts it away.
TEST_F(PlacedByInput, TheSwordComesOutInTheTestRoomsZoneAndGoesAwayOutsideIt) {
    go("room_kvl2_test");
    frame(3);
    ASSERT_NE(hero(), nullptr);
    EXPECT_EQ(hero()->swordmode, 0);
    ASSERT_TRUE(walk_to(200, 200, false));
    frame(2);
    EXPECT_EQ(hero()->swordmode, 1);
    walk_to(200, 400, false);
    frame(2);
    EXPECT_EQ(hero()->swordmode, 0);
}

// The town's north street starts the town's song by the story, a little low.
TEST_F(PlacedByInput, TheTownStreetPlaysItsSongByPlotAtLoweredPitch) {
    struct Case {
        double plot;
        const char* song;
    } cases[] = {
        {9, ""},          {10, "town.ogg"}, {17, "honksong.ogg"}, {25, "honksong.ogg"},
        {26, "town.ogg"}, {200, ""},        {201, "town.ogg"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.plot);
        snd_free_all();
        global.plot = c.plot;
        global.darkzone = 0;
        go("room_town_north");
        frame();
        EXPECT_EQ(area_song(), c.song);
        if (*c.song) {
            EXPECT_NEAR(eng::sound_get_pitch(int(global.currentsong[0])), 0.97, 1e-9);
        }
        TearDown();
        SetUp();
    }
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
        EXPECT_EQ(area_song(), c.song);
        TearDown();
        SetUp();
    }
}

// The hall's guest who keeps the mice's gold tells the sum of both finds as a whole number.
TEST_F(PlacedByInput, SqueakstonAtTheDinnerPartyNamesTheMiceGoldAsAWholeNumber) {
    global.flag[velflags::micegold_a] = 1;
    global.flag[velflags::micegold_b] = 3;
    go("room_dw_mansion_east_2f_a");
    frame(10);
    ASSERT_TRUE(walk_to(300, 340, false)) << "round the host's table";
    ASSERT_TRUE(walk_to(1030, 225)) << "beside him, east";
    lean(ow_test::left);
    const std::string said = talk();
    EXPECT_NE(said.find(" 23 "), std::string::npos) << said;
    EXPECT_TRUE(finish());
}

// The bridge hall from its way in: the chasm stops a player walking straight for the hands room's
// door; the switch on the island lays the bridge down to it.
TEST_F(PlacedByInput, TheBridgeHallsSwitchLaysTheWayDownToTheHandsRoom) {
    global.plot = 140;
    global.char_ = {1, 3, 0};
    global.entrance = 24;
    go("room_dw_mansion_bridges");
    frame(10);
    ASSERT_TRUE(walk_to(60, 874, false));
    walk_to(964, 874);
    EXPECT_LT(hero()->x, 850) << "the chasm stops him before the south landing";
    ASSERT_TRUE(walk_to(hero()->x, 430, false));
    ASSERT_TRUE(walk_to(1240, 430)) << "over the bridge that lies from the start";
    ASSERT_TRUE(walk_to(1240, 594, false));
    walk_to(1064, 594);
    walk_to(1064, 802, false);
    EXPECT_LT(hero()->y, 640) << "the bridge down is not there before the switch";
    ASSERT_TRUE(walk_to(1240, 594));
    lean(ow_test::right, 1);
    press(ow_test::confirm);
    frame(60);
    ASSERT_TRUE(walk_to(1064, 594));
    ASSERT_TRUE(walk_to(1064, 802, false)) << "the switch laid the bridge down";
    ASSERT_TRUE(walk_to(1000, 802));
    hold({ow_test::down});
    for (int i = 0; i < 90 && eng::world().room_data()->name == "room_dw_mansion_bridges"; ++i) frame();
    release_all();
    EXPECT_EQ(eng::world().room_data()->name, "room_dw_mansion_hands");
}

// Back from the hands room: the red shortcut over the chasm holds him only once the lever is pulled.
TEST_F(PlacedByInput, TheBridgeHallsShortcutBackOpensWithTheHandsLever) {
    for (const int lever : {0, 1}) {
        SCOPED_TRACE(lever);
        global.plot = 140;
        global.char_ = {1, 3, 0};
        global.flag[velflags::handslever] = lever;
        global.entrance = 20;
        global.interact = interact::door;  // come in through the hands room's door
        go("room_dw_mansion_bridges");
        frame(30);
        ASSERT_NEAR(hero()->x, 1010, 1);
        walk_to(60, 860);
        if (lever == 1)
            EXPECT_NEAR(hero()->x, 60, 4) << "over the shortcut to the west floor";
        else
            EXPECT_GT(hero()->x, 955) << "the chasm stops him at the landing's edge";
    }
}

// The lottery as a player works it: walked in from the door, the party, the switches, the mouse
// hole and the builders all stay in view while he presses the trigger and the mice run.
TEST_F(PlacedByInput, TheMouseLotteryKeepsThePartyAndWhatHeWorksInView) {
    global.plot = 140;
    global.char_ = {1, 3, 0};
    go("room_dw_mansion_mouseLottery");
    frame(10);
    // On screen: the middle of its box in the view (a shake moves the view a few pixels).
    auto in_view = [](const eng::Instance& i) {
        const double cx = (i.bbox_left() + i.bbox_right()) / 2, cy = (i.bbox_top() + i.bbox_bottom()) / 2;
        return cx >= camerax() && cx <= camerax() + 640 && cy >= cameray() && cy <= cameray() + 480;
    };
    EXPECT_TRUE(in_view(*hero())) << "at the door";
    auto* trig = eng::find<obj_lotteryMouseTrigger>();
    ASSERT_NE(trig, nullptr);
    const double under = (trig->bbox_left() + trig->bbox_right()) / 2 - (hero()->bbox_right() - hero()->bbox_left()) / 2;
    ASSERT_TRUE(walk_to(under, hero()->y));
    frame(30);
    EXPECT_TRUE(in_view(*hero())) << "at the trigger";
    EXPECT_TRUE(in_view(*trig));
    eng::with<obj_bridgeSwapper>([&](obj_bridgeSwapper& s) { EXPECT_TRUE(in_view(s)) << s.bridgetarget; });
    eng::with<obj_lottery_bridgeBuilder1>([&](obj_lottery_bridgeBuilder1& b) { EXPECT_TRUE(in_view(b)) << b.bridgetarget; });
    EXPECT_TRUE(in_view(*eng::find<obj_lottery_holemouse_generator>()));
    walk_until_still({ow_test::up});
    press(ow_test::confirm);
    int seen = 0, lost = 0;
    for (int f = 0; f < 400 && (f < 10 || eng::exists<obj_holemouse_lottery>() || d_ex()); ++f) {
        if (d_ex() && f % 2) press(ow_test::confirm);  // the chest's line, read on
        frame();
        eng::with<obj_holemouse_lottery>([&](obj_holemouse_lottery& m) {
            ++seen;
            if (!in_view(m)) ++lost;
        });
        if (!in_view(*hero())) ++lost;
    }
    EXPECT_GT(seen, 0) << "the press let the mice out";
    EXPECT_EQ(lost, 0) << "a mouse or the party left the view";
    EXPECT_EQ(global.flag[velflags::lotterybridge2], 1) << "the first mouse raised the first bridge";

    // The first switch closes that drop; the next mice raise the second bridge and the view
    // goes back to following him.
    obj_bridgeSwapper* first = nullptr;
    eng::with<obj_bridgeSwapper>([&](obj_bridgeSwapper& s) {
        if (s.bridgetarget == "a_1") first = &s;
    });
    ASSERT_NE(first, nullptr);
    ASSERT_TRUE(walk_to(first->bbox_left(), hero()->y + 30, false));
    walk_until_still({ow_test::up});
    press(ow_test::confirm);
    frame(5);
    EXPECT_EQ(first->swapped, 1) << "pressed on foot";
    ASSERT_TRUE(walk_to(under, hero()->y + 30, false));
    walk_until_still({ow_test::up});
    press(ow_test::confirm);
    for (int f = 0; f < 600 && (f < 10 || eng::exists<obj_lotterymouseController>()); ++f) {
        if (d_ex() && f % 2) press(ow_test::confirm);
        frame();
        if (!in_view(*hero())) ++lost;
    }
    EXPECT_EQ(lost, 0);
    EXPECT_EQ(global.flag[velflags::lotterybridge1], 1);
    EXPECT_TRUE(eng::exists<obj_mouseLotteryCompleteHint>());
    ASSERT_TRUE(walk_to(200, hero()->y + 30));
    frame(30);
    EXPECT_LT(camerax(), 200) << "the view follows him west again";
}

// The same rooms drawn with the game's own fonts and pictures, so a test sees where words land.
class PlacedByInputOnScreen : public PlacedByInput {
protected:
    void SetUp() override {
        PlacedByInput::SetUp();
        layout_test::load_game_catalogues();
    }
    void TearDown() override {
        eng::render_reset();
        PlacedByInput::TearDown();
    }
    layout_test::Recording rec;
};

// The three heads speak one line each, every line led by its head's mini face: the words of
// all three start at one x, however each line opens.
TEST_F(PlacedByInputOnScreen, TheDojosThreeHeadsSpeakInLinesThatLineUp) {
    go("room_dw_castle_dojo");
    frame(10);
    const eng::Instance* heads = nullptr;
    eng::with<obj_npc_room>([&](obj_npc_room& n) {
        if (n.sprite_index == spr("spr_clubs_idle")) heads = &n;
    });
    ASSERT_NE(heads, nullptr);
    for (const char* says : {"house is a dojo", "party every day"}) {
        SCOPED_TRACE(says);
        ASSERT_TRUE(talk_to(*heads));
        frame(150);  // typed out
        EXPECT_LAYOUT_CLEAN("dojo", std::string("heads_") + says);
        const eng::LayoutFrame& f = eng::layout_frame();
        std::vector<eng::LayoutRect> lines;
        for (size_t i = 0; i < f.text_count; ++i)
            if (f.texts[i].text.find(says) != std::string::npos) lines.push_back(f.texts[i].r);
        ASSERT_EQ(lines.size(), 3u) << "one record a line";
        std::sort(lines.begin(), lines.end(),
                  [](const eng::LayoutRect& a, const eng::LayoutRect& b) { return a.y1 < b.y1; });
        for (size_t k = 1; k < lines.size(); ++k) {
            EXPECT_GT(lines[k].y1, lines[k - 1].y2) << "line " << k + 1 << " on a row of its own";
            EXPECT_NEAR(lines[k].x1, lines[0].x1, 3) << "line " << k + 1 << " starts where line 1 does";
        }
        ASSERT_TRUE(finish());
        frame(10);
    }
}

}  // namespace
