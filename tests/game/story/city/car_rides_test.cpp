// The long road as shipped: both car rides played through from their triggers, the jam the
// walk button sends off, and what later visits of the road rebuild.
#include <gtest/gtest.h>

#include "engine/assets/sprite_index.h"
#include "engine/core/room.h"
#include "engine/core/world.h"
#include "game/content/npc/obj_npc_sign.h"
#include "game/core/flags.h"
#include "game/core/user_events.h"
#include "game/minigames/car/caradventure.h"
#include "game/minigames/car/queencar.h"
#include "game/overworld/markers.h"
#include "game/story/city/car_ride_a.h"
#include "game/story/city/car_ride_b.h"
#include "game/story/city/car_traffic_jam.h"
#include "game/cutscene/master.h"
#include "tests/game/story/story_fixture.h"

using namespace ow_test;

namespace {

// Drives the long road through two car rides and the visits around them, with the story value set
// before each entry deciding which state the room builds. Markers and signs share a few types, so
// the helpers tell them apart by sprite. A ride is polled through confirm_until, and what appears
// only in passing is latched there, since the cars no longer exist once control returns. The
// second fixture skips the journey and starts the scenes by hand just before the car stops.
class LongRoad : public story_test::ShippedRooms {
protected:
    void SetUp() override {
        ShippedRooms::SetUp();
        global.darkzone = 1;
    }
    static bool in_party(double who) {
        for (double c : global.char_)
            if (c == who) return true;
        return false;
    }
    static int markers_of(const char* sprite) {
        const int s = eng::sprite_find(sprite);
        int n = 0;
        // The comparison adds 1 or 0, so cars, pie splats and explosions can be counted separately
        // although they are all obj_marker.
        eng::with<obj_marker>([&](obj_marker& m) { n += m.sprite_index == s; });
        return n;
    }
    static obj_npc_sign* sign_looking(const char* sprite) {
        const int s = eng::sprite_find(sprite);
        obj_npc_sign* out = nullptr;
        eng::with<obj_npc_sign>([&](obj_npc_sign& g) {
            // When several signs share the sprite the last one visited wins; with no match the
            // result stays null.
            if (g.sprite_index == s) out = &g;
        });
        return out;
    }
};

TEST_F(LongRoad, TheFirstRideRunsFromTheMeetingToTheJamAndLeavesIvranaInTheCar) {
    global.plot = 79;
    go("room_dw_city_traffic_4");
    ASSERT_NE(eng::find<obj_ch2_city_car_a>(), nullptr);
    EXPECT_TRUE(in_party(4)) << "Ivrana walks with Vrell up to the ride";
    hold({right});
    // The walk ends when interact leaves 0 or after 300 frames, and the assertion after it tells a
    // meeting from a timeout.
    for (int i = 0; i < 300 && global.interact == 0; ++i) frame();
    release_all();
    ASSERT_EQ(global.interact, 1) << "walking east never met the Queen";
    bool rode = false, banana = false, pie = false;
    double hits = 0;
    const bool done = confirm_until(
        [&] {
            pie = pie || markers_of("spr_queen_pie_splat") > 0;
            if (auto* c = eng::find<obj_caradventure_car>()) {
                rode = rode || c->active;
                // The count is copied on each poll because the car is gone by the end; the last
                // copy is what the carcrashes flag is compared with.
                hits = c->hits;
                // Steer into the first oncoming car.
                if (c->hits == 0 && c->active)
                    if (auto* e = eng::find<obj_caradventure_car_enemy>()) {
                        // The enemy is moved onto the car, which makes the overlap certain. This
                        // stops once hits leaves 0, so later crashes are not forced.
                        e->x = c->x;
                        e->y = c->y;
                    }
                // Steer into the banana when it comes.
                if (auto* b = eng::find<obj_caradventure_object>()) {
                    // Only the height is matched, and the flag records that the object was
                    // present, not that it hit the car.
                    c->y = b->y;
                    banana = true;
                }
            }
            // Both conditions are needed: the story value alone could be reached while the scene
            // still holds the player.
            return global.plot >= 80 && global.interact == 0;
        },
        8000);
    ASSERT_TRUE(done) << "the ride never handed back";
    EXPECT_TRUE(rode);
    EXPECT_TRUE(banana) << "the Queen's banana came by";
    EXPECT_GE(hits, 1);
    EXPECT_TRUE(pie) << "the pie burst";
    EXPECT_EQ(global.flag[carcrashes], hits) << "every car hit is counted for later";
    EXPECT_EQ(global.plot, 80);
    EXPECT_EQ(global.flag[carride], 1);
    EXPECT_FALSE(in_party(4)) << "Ivrana stays in the car";
    EXPECT_EQ(eng::find<obj_caradventure_car>(), nullptr);
    obj_npc_sign* parked = sign_looking("spr_queen_car_right");
    ASSERT_NE(parked, nullptr);
    EXPECT_DOUBLE_EQ(parked->x, 2075);
    EXPECT_DOUBLE_EQ(parked->y, 208);
    EXPECT_TRUE(hero()->visible);
}

TEST_F(LongRoad, LaterVisitsRebuildTheParkedCarUntilTheSecondRide) {
    // 80 and 89 are the two ends of the tested span in which the car stands parked, and 90 is the
    // first value at which it and the 24 side cars are gone.
    const struct {
        double plot;
        bool parked;
        int side_cars;
    } cases[] = {{80, true, 24}, {89, true, 24}, {90, false, 0}};
    for (const auto& c : cases) {
        global.plot = c.plot;
        go("room_dw_city_traffic_4");
        EXPECT_EQ(eng::find<obj_ch2_city_car_a>(), nullptr) << "the scene only builds the after-state";
        EXPECT_EQ(markers_of("spr_traffic_car_idling"), 30) << "the two jammed lanes stand at every plot";
        EXPECT_EQ(markers_of("spr_traffic_car_side_wheels"), c.side_cars) << "plot " << c.plot;
        obj_npc_sign* parked = sign_looking("spr_queen_car_right");
        EXPECT_EQ(parked != nullptr, c.parked) << "plot " << c.plot;
    }
}

TEST_F(LongRoad, TheWalkButtonSendsTheJamOffAndTheSecondRideEndsOnTheBridge) {
    global.plot = 85;
    // The party starts without 4, so finding 4 in it at the end shows that the ride itself put it
    // back.
    global.char_ = {1, 0, 0};
    go("room_dw_city_traffic_4");
    auto* jam = eng::find<obj_ch2_room_city_traffic_jam>();
    ASSERT_NE(jam, nullptr);
    EXPECT_EQ(jam->vertical_cars(), 100);
    obj_npc_sign* button = sign_looking("spr_trafficswitch");
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->image_index, 1);
    // The talk event is sent directly, so the hero need not stand at the button. The picture
    // changes within the call, while the jam's dismiss is checked a frame later.
    button->user_event(uev::interactable::talk);
    EXPECT_EQ(button->image_index, 0);
    frame();
    EXPECT_TRUE(jam->dismiss);
    EXPECT_FALSE(d_ex()) << "the button says nothing while the jam stands";
    // dismiss stays set while the cars leave. The loop gives up after 100 frames, and the count of
    // 0 below then fails if some remain.
    for (int i = 0; i < 100 && jam->dismiss; ++i) frame();
    EXPECT_EQ(jam->vertical_cars(), 0);
    bool beam = false, on_bridge = false, boom = false;
    const bool done = confirm_until(
        [&] {
            boom = boom || markers_of("spr_realisticexplosion") > 0;
            if (auto* car = eng::find<obj_queencar>()) {
                on_bridge = on_bridge || car->x >= 3540;
                if (eng::Instance* b = find_named("obj_car_queen_beam")) beam = beam || b->visible;
            }
            return global.plot >= 90 && global.interact == 0;
        },
        6000);
    ASSERT_TRUE(done) << "the second ride never handed back";
    EXPECT_TRUE(on_bridge);
    EXPECT_TRUE(beam) << "the searchlight came on";
    EXPECT_TRUE(boom) << "the car exploded on the bridge";
    EXPECT_EQ(global.plot, 90);
    EXPECT_TRUE(in_party(4)) << "Ivrana follows again";
    EXPECT_EQ(eng::find<obj_queencar>(), nullptr);
    // The side jam may still be moving when the player gets control back, so it has up to 60 more
    // frames before its position is checked.
    for (int i = 0; i < 60 && jam->release_hor_jam; ++i) frame();
    EXPECT_GE(jam->hor_jam_x, 3850) << "the side jam drove off";
    EXPECT_EQ(jam->horizontal_cars(), 10);
}

TEST_F(LongRoad, OutsideTheRideTheButtonStillClearsTheJamAndFreesThePlayer) {
    global.plot = 82;
    go("room_dw_city_traffic_4");
    obj_npc_sign* button = sign_looking("spr_trafficswitch");
    ASSERT_NE(button, nullptr);
    button->user_event(uev::interactable::talk);
    frame(60);
    EXPECT_EQ(global.interact, 0) << "nobody took over, so the jam gave control back";
    // At 82 the same button that begins the ride at 85 must leave the story value alone and create
    // no car.
    EXPECT_EQ(global.plot, 82);
    EXPECT_EQ(eng::find<obj_queencar>(), nullptr);
}

TEST_F(LongRoad, AfterTheRideTheJamIsGoneAndItsCarsStandFurtherOn) {
    for (double entrance : {23.0, 24.0}) {
        global.plot = 90;
        // The entrance has to be set before the room is entered. With 23 the layer must be hidden,
        // with 24 visible.
        global.entrance = entrance;
        go("room_dw_city_traffic_4");
        EXPECT_EQ(eng::layer_get_visible(eng::layer_get_id("BLOCKING_CARS")), entrance == 24)
            << "cars block the east end only for a player who came from there";
    }
    global.entrance = 0;
    go("room_dw_city_traffic_4");
    auto* jam = eng::find<obj_ch2_room_city_traffic_jam>();
    ASSERT_NE(jam, nullptr);
    EXPECT_EQ(jam->vertical_cars(), 0);
    EXPECT_EQ(jam->horizontal_cars(), 24) << "three rows of eight at its first place";
    // zone is turned into an instance through inst, and the null check comes before its position
    // is read.
    eng::Instance* zone = inst(jam->zone);
    ASSERT_NE(zone, nullptr);
    EXPECT_DOUBLE_EQ(zone->x, 4140);
    EXPECT_DOUBLE_EQ(zone->y, 255);
    EXPECT_EQ(sign_looking("spr_trafficswitch")->image_index, 0) << "the button shows it was used";
}

}  // namespace

namespace {

// Puts the player in a plain room carrying the road's name, with cutscene set, and runs only the
// last stretch of each ride. The scenes are created by hand and moved straight to the wanted con,
// so the car's starting height can be chosen freely.
class ParkingTheCar : public npc_test::Talk {
protected:
    void SetUp() override {
        Talk::SetUp();
        global.darkzone = 1;
        global.plot = 79;
        in_room("room_dw_city_traffic_4", 4800, 480, 300);
        p->cutscene = 1;
    }
};

TEST_F(ParkingTheCar, TheFirstRideParksExactlyOnItsLineFromAboveOrBelow) {
    // The line is at 208, so these start 88 above, 32 below and 3 above it. The last is close
    // enough for a coarse step to overshoot, which the exact comparison would catch.
    for (double from : {120.0, 240.0, 205.0}) {
        auto* scene = eng::instance_create<obj_ch2_city_car_a>(420, 0);
        auto* car = eng::find<obj_caradventure_car>();
        ASSERT_NE(car, nullptr);
        scene->con = 6;
        car->x = 1740;
        car->y = from;
        // The guard ends the wait after 200 frames, so a car that never arrives fails the position
        // checks instead of hanging the test.
        int guard = 0;
        while (scene->con != 30 && scene->con != 49 && guard++ < 200) frame();
        EXPECT_DOUBLE_EQ(car->y, 208) << "from y " << from;
        EXPECT_DOUBLE_EQ(car->x, 2075);
        // The master, scene and car are removed and a frame is run before the next pass, because
        // the car is found by type and a leftover one could be picked up instead.
        eng::with<obj_cutscene_master>([](obj_cutscene_master& m) { m.instance_destroy(); });
        scene->instance_destroy();
        car->instance_destroy();
        frame();
    }
}

TEST_F(ParkingTheCar, TheSecondRideStopsOnTheBridgeExactlyFromAboveOrBelow) {
    global.plot = 86;
    // The target is 180, so the starts are 30 above, 50 below and 1 below it.
    for (double from : {150.0, 230.0, 181.0}) {
        auto* scene = eng::instance_create<obj_ch2_city_car_b>(3000, 0);
        auto* car = eng::find<obj_queencar>();
        ASSERT_NE(car, nullptr);
        // con and active begin at nonzero values, so the zeros checked at the end prove that the
        // scene stopped the car.
        car->con = 2;
        car->active = 1;
        scene->con = 5;
        car->x = 3590;
        car->y = from;
        int guard = 0;
        while (scene->con == 5 && guard++ < 200) frame();
        EXPECT_DOUBLE_EQ(car->y, 180) << "from y " << from;
        EXPECT_EQ(car->active, 0) << "the car is stopped";
        EXPECT_EQ(car->con, 0);
        eng::with<obj_cutscene_master>([](obj_cutscene_master& m) { m.instance_destroy(); });
        scene->instance_destroy();
        car->instance_destroy();
        frame();
    }
}

}  // namespace
