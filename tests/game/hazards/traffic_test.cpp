// The crossings: generators fill and keep their lanes, switches stop or slow their own lane group
// for their time, and a car that touches the player spins him and sends the party back to the
// last checkpoint group he reached.
#include <gtest/gtest.h>

#include <set>

#include "game/core/interact_states.h"
#include "game/hazards/traffic/traffic.h"
#include "game/hazards/virus.h"
#include "game/overworld/caterpillar.h"
#include "game/overworld/markers.h"
#include "game/state/globals.h"
#include "tests/game/overworld/ow_fixture.h"

using namespace ow_test;

namespace {

// Tests start with the lanes empty: each builds its own generators, switches and road with the
// helpers below, then drives the game frame by frame.
class Traffic : public Field {
protected:
    // The world and chapter are set after the base set-up and before the room is entered, so
    // whatever the entry reads already finds them.
    void SetUp() override {
        Field::SetUp();
        global.darkzone = 1;
        global.chapter = 2;
        enter(room("room_test_traffic", 1200, 480));
    }
    // The generator stands at y -60, above the room. Its fields are set after creation, which
    // works as long as no frame runs in between: the first step already fills the lane from them.
    obj_traffic_car_generator* lane(double x, double group, double rate, double speed) {
        auto* g = eng::instance_create<obj_traffic_car_generator>(x, -60);
        g->group = group;
        g->gen_rate = rate;
        g->gen_speed = speed;
        return g;
    }
    // Type 0 stops the group and type 1 slows it. The time is in units of 30 frames, so the
    // default 5 lasts 150 frames.
    obj_traffic_switch* sw(double x, double group, double type = 0, double units = 5) {
        auto* s = eng::instance_create<obj_traffic_switch>(x, 100);
        s->group = group;
        s->type = type;
        s->default_time = units;
        return s;
    }
    // The facing is a global and the script is called directly, so no player has to exist or stand
    // near the switch.
    void press(obj_traffic_switch& s, double facing) {
        global.facing = facing;
        scr_interact(s);
    }
    // A stretch of road as the rooms place it: a trigger of 20-px blocks scaled over the lanes.
    eng::Instance* road(double x, double y, double xs, double ys) {
        // The scales count 20-px blocks: xs 20 and ys 15 give a road 400 px wide and 300 px high
        // from its top left corner.
        auto* r = eng::instance_create<obj_traffic_road_trigger>(x, y);
        r->image_xscale = xs;
        r->image_yscale = ys;
        return r;
    }
    int cars_of(double group) {
        int n = 0;
        eng::with<obj_traffic_car>([&](obj_traffic_car& c) { n += c.group == group; });
        return n;
    }
};

// At rate 10 and speed 10 cars follow each other 10 * 10 = 100 px apart, so the 540 px from the
// generator to the lower edge of the room hold six.
TEST_F(Traffic, ALaneIsFilledAtOnceAndLeavesItsSkippedSlotsEmpty) {
    auto* g = lane(300, 0, 10, 10);
    g->skipEvery = 6;
    frame();
    EXPECT_EQ(cars_of(0), 6) << "the first step fills the lane without gaps";
    // Cars leave the road during the run, so ids are collected instead of counting the cars alive
    // at the end.
    std::set<int> seen;
    for (int f = 0; f < 60; ++f) {
        eng::with<obj_traffic_car>([&](obj_traffic_car& c) { seen.insert(c.id); });
        frame();
    }
    // The loop collects before it steps, so a car born in its last frame is caught here.
    eng::with<obj_traffic_car>([&](obj_traffic_car& c) { seen.insert(c.id); });
    EXPECT_EQ(g->carCount, 6);
    // 60 frames at rate 10 make six slots; one is skipped, so five new cars join the first six.
    EXPECT_EQ(seen.size(), 6u + 5u) << "every sixth slot stays empty";
}

TEST_F(Traffic, AStopHoldsOnlyItsGroupForItsTimeAndFacingDownDoesNotStartIt) {
    // The lanes differ in place and group but share rate and speed, so a difference in how their
    // cars behave comes from the switch.
    lane(300, 0, 30, 10);
    lane(600, 2, 30, 10);
    auto* s = sw(200, 0, 0, 5);
    frame();
    press(*s, 0);
    EXPECT_EQ(s->active, 0) << "facing down starts nothing";
    press(*s, 2);
    frame();
    EXPECT_EQ(s->active, 1);
    bool stopped0 = true, moving2 = true;
    eng::with<obj_traffic_car>([&](obj_traffic_car& c) {
        if (c.group == 0) stopped0 = stopped0 && c.active == 0;
        if (c.group == 2) moving2 = moving2 && c.active == 1;
    });
    EXPECT_TRUE(stopped0);
    EXPECT_TRUE(moving2);
    // 5 units * 30 frames = 150 frames, on top of the one already run since the press.
    frame(5 * 30);
    EXPECT_EQ(s->active, 0) << "five seconds later the group drives again";
    eng::with<obj_traffic_car>([](obj_traffic_car& c) { EXPECT_EQ(c.active, 1); });
}

TEST_F(Traffic, StartingTheSecondSwitchOfAGroupTurnsTheFirstOffButKeepsTheStop) {
    lane(300, 0, 30, 10);
    auto* a = sw(200, 0);
    auto* b = sw(500, 0);
    frame();
    press(*a, 2);
    // Ten frames leave the first switch well inside its 150, so it goes off because of the second
    // one and not because its time ran out.
    frame(10);
    press(*b, 2);
    frame();
    EXPECT_EQ(a->active, 0);
    EXPECT_EQ(b->active, 1);
    // If switching the first one off released the group, the cars would be driving here.
    eng::with<obj_traffic_car>([](obj_traffic_car& c) { EXPECT_EQ(c.active, 0); });
}

TEST_F(Traffic, AWalkSwitchSlowsTheLaneToAQuarter) {
    lane(300, 2, 30, 20);
    auto* s = sw(200, 2, 1, 8);
    frame();
    press(*s, 1);
    // The slowdown gets one frame to reach the cars before the position is noted; the next frame
    // then measures a whole step of 20 / 4 = 5 px.
    frame();
    obj_traffic_car* c = eng::find<obj_traffic_car>();
    ASSERT_NE(c, nullptr);
    const double y0 = c->y;
    frame();
    EXPECT_EQ(c->y - y0, 5);
}

TEST_F(Traffic, AHitSpinsThePlayerAndSendsThePartyBackToTheLastCheckpoint) {
    // One marker for each party place, at x 100, 70 and 40, all in checkpoint group 1.
    for (int c = 0; c < 3; ++c) {
        auto* m = eng::instance_create<obj_charmarker>(100 - 30 * c, 0);
        m->group = 1;
        m->char_ = c;
    }
    auto* p = player(100, 120);
    frame(2);  // the player touches the group's first marker
    // He is moved 200 px off the marker, so ending at x 100 again proves that he was sent back.
    p->x = 300;
    auto* c = eng::instance_create<obj_traffic_car>(300, p->bbox_top() - 20);  // across his mask box
    // With speed 0 the car stays on him, and the contact does not depend on when it drives past.
    c->myspeed = 0;
    frame(2);  // touched, then the hit begins
    EXPECT_EQ(global.interact, interact::scene);
    EXPECT_EQ(c->touchcon, 2);
    EXPECT_EQ(p->image_alpha, 0.5);
    frame(30);
    EXPECT_EQ(global.interact, interact::free);
    EXPECT_EQ(p->image_alpha, 1);
    EXPECT_NEAR(p->x, 100, 1) << "back at the checkpoint";
    EXPECT_EQ(global.facing, 0);
}

// The room has no markers, so the hit leaves him inside the standing car, where the contact never
// ends by itself.
TEST_F(Traffic, ACarDoesNotHitThePlayerItLeftStandingInItAgain) {
    auto* p = player(300, 120);
    auto* c = eng::instance_create<obj_traffic_car>(300, p->bbox_top() - 20);  // across his mask box
    c->myspeed = 0;
    frame(2);
    ASSERT_EQ(c->touchcon, 2);
    frame(30);
    ASSERT_EQ(global.interact, interact::free) << "no checkpoint: he stays where he was hit";
    // He still overlaps the car in these frames; without the lock a new hit would take control
    // from him again.
    frame(5);
    EXPECT_EQ(global.interact, interact::free);
    EXPECT_EQ(c->touchcon, 0);
    // The lock is released by losing contact, not by time, so he has to be moved away first.
    p->x = 600;
    frame();
    EXPECT_FALSE(c->hitlock) << "once clear of it the car may hit him again";
}

}  // namespace

namespace {

TEST_F(Traffic, OnTheRoadIvranaCowersBesideVrellAndFollowsAgainOffIt) {
    auto* p = player(300, 200);
    // The party list and the follower must name the same character, 4.
    global.char_[1] = 4;
    auto* iv = scr_makecaterpillar(270, 200, 4, 0);
    ASSERT_NE(iv, nullptr);
    road(400, 100, 20, 15);  // x 400..800
    eng::instance_create<obj_controller_ivranaTraffic>(0, 0);
    hold({right});
    // 20 frames at 4 px bring him from x 300 to 380. The road starts at 400, but his right side,
    // 38 px further, is at 418 and counts.
    frame(20);  // 80 px: onto the road
    ASSERT_GT(p->x + 38, 400);
    auto* d = eng::find<obj_ivrana_city_traffic_2>();
    ASSERT_NE(d, nullptr) << "her double cowers beside him on the road";
    // The follower is hidden, not destroyed, while the double stands in for her, so the same
    // instance can come back later.
    EXPECT_FALSE(iv->visible);
    frame(20);
    EXPECT_NEAR(d->x, p->x - 4, 1);
    EXPECT_NEAR(d->y, p->y + 30, 1);
    // 140 frames in all put him near x 860, clear of the road's end at 800.
    frame(100);  // past x 800, off the road
    ASSERT_GT(p->x, 800);
    EXPECT_FALSE(eng::exists<obj_ivrana_city_traffic_2>());
    EXPECT_TRUE(iv->visible) << "she walks on as the follower";
}

TEST_F(Traffic, ZunkaAndAkwenFadeOnTheRoadAndComeBackOffIt) {
    auto* p = player(300, 200);
    auto* z = scr_makecaterpillar(270, 200, 2, 0);
    auto* a = scr_makecaterpillar(240, 200, 3, 1);
    ASSERT_TRUE(z && a);
    road(400, 100, 20, 15);
    eng::instance_create<obj_roadcrossing>(0, 0);
    hold({right});
    // 40 frames take him to about x 460, far enough in for both followers to have faded below
    // half.
    frame(40);
    ASSERT_GT(p->x + 38, 400);
    EXPECT_LT(z->image_alpha, 0.5);
    EXPECT_LT(a->image_alpha, 0.5);
    frame(100);
    ASSERT_GT(p->x, 800);
    // Off the road the fade must run back to exactly 1; a follower left slightly transparent would
    // fail.
    EXPECT_EQ(z->image_alpha, 1);
    EXPECT_EQ(a->image_alpha, 1);
}

}  // namespace
