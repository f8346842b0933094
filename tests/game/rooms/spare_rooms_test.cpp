// The old and spare layouts as shipped: the old fight room's watching screens, the street whose
// cars run sideways from the start, Hoxby's chomping door, and the previous chapter's road of
// doors joined both ways.
#include "game/hazards/queen_screens.h"
#include "game/hazards/traffic/traffic.h"
#include "game/overworld/doors.h"
#include "tests/game/frontend/frontend_fixture.h"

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

}  // namespace
