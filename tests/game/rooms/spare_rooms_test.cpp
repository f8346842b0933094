// The old and spare layouts as shipped: the old fight room's watching screens, the street whose
// cars run sideways from the start, Hoxby's chomping door, and the previous chapter's road of
// doors joined both ways.
#include "game/core/flags.h"
#include "game/hazards/chase_enemy.h"
#include "game/hazards/legacy_hazards.h"
#include "game/hazards/queen_screens.h"
#include "game/overworld/markers.h"
#include "game/overworld/obj_mainchara.h"
#include "game/hazards/traffic/traffic.h"
#include "game/minigames/teacup.h"
#include "game/overworld/doors.h"
#include "game/puzzles/bridges/bridges.h"
#include "game/puzzles/keyboard_puzzle.h"
#include "game/puzzles/letterkeys/letterkeys.h"
#include "game/content/npc/obj_npc_room.h"
#include "game/fx/city_props.h"
#include "game/util/names.h"
#include "tests/game/frontend/frontend_fixture.h"

#include <algorithm>
#include <array>

using namespace fe_test;

namespace {

class SpareRooms : public Frontend {
protected:
    template <class T>
    std::vector<T*> all() {
        std::vector<T*> out;
        eng::with<T>([&](T& t) { out.push_back(&t); });
        return out;
    }
    eng::Instance* named_door(const char* name) {
        eng::Instance* found = nullptr;
        eng::with<obj_doorparent>([&](obj_doorparent& d) {
            if (d.field("doorRoom").num() == eng::world().rooms().find(name)) found = &d;
        });
        return found;
    }
};

TEST_F(SpareRooms, TheOldFightRoomsScreensWatchWithTheirSelectors) {
    global.darkzone = 1;
    enter("room_dw_cyber_pobapobaden_fight");
    const auto screens = all<obj_queenscreen>();
    ASSERT_EQ(screens.size(), 4u);
    const double want[4] = {7, 7, 5, 7};
    for (size_t i = 0; i < 4; ++i) EXPECT_EQ(screens[i]->extflag.num(), want[i]) << i;
    EXPECT_EQ(screens[2]->image_xscale, 4);
    EXPECT_NE(named_door("room_dw_cyber_musical_door"), nullptr);
}

TEST_F(SpareRooms, SidewaysCarsTurnAfterTheirLanesAreLaidDown) {
    global.darkzone = 1;
    enter("room_dw_city_sidewayscars");
    const auto gens = all<obj_traffic_car_generator>();
    ASSERT_EQ(gens.size(), 2u);
    EXPECT_EQ(gens[0]->cartype, "right");
    EXPECT_EQ(gens[1]->cartype, "left");
}

TEST_F(SpareRooms, HoxbysDoorChomps) {
    global.darkzone = 1;
    enter("room_cc_hoxby");
    bool found = false;
    eng::with<obj_doorW>([&](obj_doorW& d) {
        found = true;
        EXPECT_EQ(d.doorSound.num(), 254);
    });
    EXPECT_TRUE(found);
}

TEST_F(SpareRooms, ThePreviousChaptersRoadLeadsBothWays) {
    global.darkzone = 1;
    const char* road[] = {"room_field_start", "room_field1", "room_field2", "room_field3",
                          "room_field_checkers1"};
    for (size_t i = 0; i + 1 < sizeof road / sizeof road[0]; ++i) {
        SCOPED_TRACE(road[i]);
        enter(road[i]);
        EXPECT_NE(named_door(road[i + 1]), nullptr);
        enter(road[i + 1]);
        EXPECT_NE(named_door(road[i]), nullptr);
    }
}

// The old streets: each lane's pace and each switch's stop as the room sets them, and on the old
// mansion street a hit leaves every stop its length (the lengthening belongs to the live street).
struct OldStreet {
    const char* room;
    std::vector<std::array<double, 4>> gens;      // group, rate, speed, starting timer
    std::vector<std::array<double, 5>> switches;  // group, units, timefactor, deleteCars, type
    size_t markers;
};

TEST_F(SpareRooms, OldStreetsSendAndStopTheirCarsAsLaidOut) {
    const std::vector<std::array<double, 5>> t3_switches = {
        {0, 5, 30, 0, 0}, {0, 5, 30, 1, 0}, {0, 5, 30, 0, 0}, {2, 8, 30, 0, 0}, {2, 10, 30, 1, 0}, {2, 8, 30, 0, 0}};
    const std::vector<std::array<double, 4>> t3_gens = {{0, 30, 10, 0}, {0, 40, 8, 0},  {0, 20, 15, 0}, {2, 15, 30, 0},
                                                        {2, 12, 30, 0}, {2, 13, 28, 0}, {2, 15, 40, 0}, {2, 20, 15, 0}};
    const OldStreet streets[] = {
        {"room_dw_city_traffic_3_2Entrances", t3_gens, t3_switches, 27},
        {"room_dw_city_traffic_3_backup", t3_gens, t3_switches, 27},
        {"room_dw_mansion_traffic_original",
         {{0, 18, 12, 0}, {0, 16, 18, 0}, {0, 20, 15, 0}, {0, 30, 18, 0}},
         {{0, 3, 30, 1, 0}, {0, 3, 34, 0, 0}, {0, 3, 31, 0, 0}, {0, 2, 32, 0, 0}, {0, 2, 32, 0, 0}, {0, 1, 32, 0, 0},
          {0, 1, 30, 0, 0}},
         3},
        {"room_dw_city_traffic_2_old", {{0, 30, 10, 0}, {0, 40, 8, 0}, {0, 20, 15, 0}, {0, 30, 10, 0}}, {{0, 5, 30, 0, 0}}, 6},
        {"room_dw_city_traffic_5_old", {{0, 15, 10, 0}, {1, 20, 8, 5}, {2, 10, 15, 10}}, {{1, 5, 30, 0, 0}, {2, 5, 30, 0, 1}}, 18},
    };
    global.darkzone = 1;
    for (const OldStreet& st : streets) {
        SCOPED_TRACE(st.room);
        enter(st.room);
        const auto gens = all<obj_traffic_car_generator>();
        ASSERT_EQ(gens.size(), st.gens.size());
        for (size_t i = 0; i < gens.size(); ++i) {
            EXPECT_EQ(gens[i]->group, st.gens[i][0]) << i;
            EXPECT_EQ(gens[i]->gen_rate, st.gens[i][1]) << i;
            EXPECT_EQ(gens[i]->gen_speed, st.gens[i][2]) << i;
            // The third look of car on the fast lanes of the third street.
            EXPECT_EQ(gens[i]->car_sprite, st.gens[i][0] == 2 && std::string(st.room).find("traffic_3") != std::string::npos ? 2 : -1);
        }
        const auto sws = all<obj_traffic_switch>();
        ASSERT_EQ(sws.size(), st.switches.size());
        for (size_t i = 0; i < sws.size(); ++i) {
            const auto& w = st.switches[i];
            EXPECT_EQ(sws[i]->group, w[0]) << i;
            EXPECT_EQ(sws[i]->default_time * sws[i]->timefactor, w[1] * w[2]) << i;  // its stop, in frames
            EXPECT_EQ(sws[i]->deleteCars, w[3]) << i;
            EXPECT_EQ(sws[i]->type, w[4]) << i;
        }
        EXPECT_EQ(all<obj_charmarker>().size(), st.markers);
    }
    // Only the fuller of the two old third streets keeps the lights and the front prop.
    enter("room_dw_city_traffic_3_2Entrances");
    EXPECT_EQ(all<obj_cybercity_bg_trafficlight_shine>().size(), 20u);
    eng::Instance* front = nullptr;
    eng::with<obj_cybercity_bg_sign>([&](obj_cybercity_bg_sign& s) { front = &s; });
    ASSERT_NE(front, nullptr);
    EXPECT_EQ(front->depth, 10000);
    enter("room_dw_city_traffic_3_backup");
    EXPECT_TRUE(all<obj_cybercity_bg_trafficlight_shine>().empty());
}

TEST_F(SpareRooms, AHitOnTheOldMansionStreetKeepsEveryStopsLength) {
    global.darkzone = 1;
    enter("room_dw_mansion_traffic_original");
    frames(2);
    std::vector<double> before;
    for (auto* s : all<obj_traffic_switch>()) before.push_back(s->timefactor);
    obj_traffic_car* car = nullptr;
    eng::with<obj_traffic_car>([&](obj_traffic_car& c) { car = &c; });
    ASSERT_NE(car, nullptr);
    const int id = car->id;
    car->touchcon = 1;
    frames(2);
    ASSERT_NE(eng::get<obj_traffic_car>(id), nullptr);
    std::vector<double> after;
    for (auto* s : all<obj_traffic_switch>()) after.push_back(s->timefactor);
    EXPECT_EQ(after, before);
}

// Each old ride takes its own landing spots: a spot that lost its ride would give its place to
// every ride of the room.
TEST_F(SpareRooms, OldRidesLandEachPartyMemberOnItsOwnSpots) {
    struct Ride {
        double x, start_y, end_y;
        bool ends;  // members 0..2 all have an end spot
    };
    global.darkzone = 1;
    enter("room_dw_cyber_battle_maze_2_old");
    frames(1);
    const auto rides = all<obj_teacup>();
    ASSERT_EQ(rides.size(), 3u);
    const Ride want[3] = {{300, 1460, 340, true}, {640, 1560, 860, true}, {980, 1460, 340, true}};
    const double goal[3] = {16, 6, 10}, endy[3] = {400, 920, 400};
    for (size_t r = 0; r < 3; ++r) {
        SCOPED_TRACE(r);
        EXPECT_EQ(rides[r]->scoreboardGoal, goal[r]);
        EXPECT_EQ(rides[r]->endY, endy[r]);
        for (size_t m = 0; m < 3; ++m) {
            EXPECT_EQ(rides[r]->startPosX[m], want[r].x) << m;
            EXPECT_EQ(rides[r]->startPosY[m], want[r].start_y) << m;
            EXPECT_EQ(rides[r]->endPosY[m], want[r].end_y) << m;
        }
    }
    // Only the first ride turns back when the player walks into the reverser.
    obj_teacup_reverser* rev = nullptr;
    eng::with<obj_teacup_reverser>([&](obj_teacup_reverser& t) { rev = &t; });
    ASSERT_NE(rev, nullptr);
    EXPECT_EQ(rev->specificTeacup, rides[0]->id);

    // The east ride: three starts, and ends only for the two companions.
    enter("room_dw_mansion_east_teacup_4_old");
    frames(1);
    const auto east = all<obj_teacup>();
    ASSERT_EQ(east.size(), 1u);
    EXPECT_EQ(east[0]->endY, 1920);
    EXPECT_TRUE(east[0]->returnOnFinish);
    EXPECT_EQ(east[0]->endPosY[1], 1860);
    EXPECT_EQ(east[0]->startPosY[0], 2300);
}

TEST_F(SpareRooms, TheOldMazesGateOpensOnceItsSwitchIsThrown) {
    global.darkzone = 1;
    for (double thrown : {0.0, 1.0}) {
        global.flag[velflags::mazeswitch2] = thrown;
        enter("room_dw_cyber_battle_maze_2_old");
        EXPECT_EQ(all<obj_solidblock>().size(), thrown == 1 ? 5u : 6u) << thrown;
    }
}

// Through door 23 only the a and b pairs stand swapped; through 22 the a, e, f and h pairs.
TEST_F(SpareRooms, OldBridgesStandSwappedByTheDoorThePartyCameThrough) {
    global.darkzone = 1;
    const std::pair<double, std::string> cases[] = {{22, "aefh"}, {23, "ab"}, {0, ""}};
    for (const auto& [entrance, swapped] : cases) {
        SCOPED_TRACE(entrance);
        global.entrance = entrance;
        enter("room_dw_mansion_bridgesold");
        EXPECT_EQ(all<obj_soliddark>().size(), 8u);
        frames(3);
        std::string got;
        for (auto* s : all<obj_bridgeSwapper>())
            if (s->swapped == 1) got += s->bridgetarget[0];
        std::sort(got.begin(), got.end());
        EXPECT_EQ(got, swapped);
    }
    const auto zip = all<obj_chaseenemy>();
    ASSERT_EQ(zip.size(), 1u);
    EXPECT_EQ(zip[0]->myencounter, 53);
    EXPECT_EQ(zip[0]->pacetype, 14);
    EXPECT_EQ(zip[0]->chasetype, 4);
    EXPECT_EQ(zip[0]->distance, 50);
}

TEST_F(SpareRooms, TheOldVirusMazesScreensGoDarkOnTheirFlags) {
    global.darkzone = 1;
    const double fresh[10] = {7, 6, 6, 6, 11, 6, 6, 6, 6, 10};
    for (int done = 0; done < 2; ++done) {
        global.flag[velflags::virusring_done] = done;
        global.flag[velflags::chest_virusring] = done;
        enter("room_dw_cyber_pobamaze2");
        const auto screens = all<obj_queenscreen>();
        ASSERT_EQ(screens.size(), 10u);
        for (size_t i = 0; i < 10; ++i) {
            const bool darkens = done && (i == 4 || i == 9);
            EXPECT_EQ(screens[i]->extflag.num(), darkens ? 0 : fresh[i]) << done << " " << i;
            if (darkens) { EXPECT_EQ(screens[i]->image_index, 26) << i; }
        }
    }
}

// The old street's keys spell the month and fade from full to silent along the word, the last
// one loud again.
TEST_F(SpareRooms, TheOldMonologueKeysSoundAtTheirGains) {
    global.darkzone = 1;
    enter("room_dw_city_monologue_old");
    const auto keys = all<obj_ch2_keyboardpuzzle_solo_tile>();
    ASSERT_EQ(keys.size(), 8u);
    const double gain[8] = {1, 0.75, 0.5, 0.25, 0, 0, 0, 1};
    std::string word;
    for (size_t i = 0; i < 8; ++i) {
        word += keys[i]->myString;
        EXPECT_EQ(letter_gain(keys[i]->buttonIndex), gain[i]) << i;
    }
    EXPECT_EQ(word, "DECEMBER");
}

TEST_F(SpareRooms, TheOldStorageHidesItsCrateAndTheOldStreetDressesItsSalesmen) {
    global.darkzone = 1;
    enter("room_dw_mansion_dining_storage_old");
    const auto crates = all<obj_cybercity_trashcan>();
    ASSERT_EQ(crates.size(), 1u);
    EXPECT_FALSE(crates[0]->visible);
    enter("room_dw_city_big_3_backup_2exits");
    std::vector<int> looks;
    eng::with<obj_npc_room>([&](obj_npc_room& n) { looks.push_back(n.sprite_index); });
    EXPECT_EQ(looks, (std::vector<int>{spr("spr_npc_pitchel_blue"), spr("spr_npc_pitchel_orange")}));
    const auto bridges = all<obj_cybercity_bg_carbridge>();
    ASSERT_EQ(bridges.size(), 2u);
    EXPECT_EQ(bridges[0]->orientation, "l");
    EXPECT_EQ(bridges[1]->orientation, "r");
    EXPECT_EQ(bridges[0]->type, 0);
    EXPECT_EQ(bridges[1]->type, 0);
}

using ShippedDancers = Frontend;

// In the shipped room the dancers are steered by unseen blocks: every one turns and dances on
// its loop, none walks off through the room's sides or floor.
TEST_F(ShippedDancers, TurnAtTheirBlocksAndStayInTheRoom) {
    global.darkzone = 1;
    enter("room_forest_dancers1");
    const eng::RoomData* rd = eng::world().room_data();
    std::vector<int> ids;
    std::vector<double> first_dir;
    eng::with<obj_scissordancer>([&](obj_scissordancer& d) {
        ids.push_back(d.id);
        first_dir.push_back(d.direction());
    });
    ASSERT_EQ(ids.size(), 23u);
    std::vector<bool> turned(ids.size(), false);
    for (int t = 0; t < 900; ++t) {
        frames(1);
        for (size_t i = 0; i < ids.size(); ++i) {
            const auto* d = eng::get<obj_scissordancer>(ids[i]);
            ASSERT_NE(d, nullptr) << i;
            if (d->direction() != first_dir[i]) turned[i] = true;
            ASSERT_GE(d->x, 0) << i << " at " << t;
            ASSERT_LE(d->x, rd->width) << i << " at " << t;
            ASSERT_LE(d->y, rd->height) << i << " at " << t;
            ASSERT_GE(d->y, -240) << i << " at " << t;  // the right-hand loop begins above the room
        }
    }
    for (size_t i = 0; i < ids.size(); ++i) EXPECT_TRUE(turned[i]) << i;
}

}  // namespace
