// The teacup ride: which bullets meet the leader's cup, the scoreboard's refusal, and the
// tutorial ride that climbs only on its catches.
#include <gtest/gtest.h>

#include "game/minigames/teacup.h"
#include "game/state/globals.h"
#include "tests/game/overworld/ow_fixture.h"

using namespace ow_test;

namespace {

class Teacup : public Field {
protected:
    obj_teacup* ride = nullptr;
    void SetUp() override {
        Field::SetUp();
        global.darkzone = 1;
        enter(room("room_teacup_test", 640, 2000));
        player(100, 1400);
        ride = eng::instance_create<obj_teacup>(320, 1500);
        frame();
    }
};

struct Meeting {
    double kind, off_angle, height;
    bool meets;
    double score;
};

TEST_F(Teacup, ABulletMeetsTheLeadersCupWithinItsAngleAndHeight) {
    // The leader's cup stands at 270 degrees while the platform has not turned.
    const Meeting cases[] = {
        {1, 27, 79, true, 1}, {1, 29, 40, false, 0}, {1, 0, 81, false, 0},
        {0, 17, 75, true, 0}, {0, 19, 40, false, 0}, {4, 19, 40, true, 0}, {2, 0, 40, true, 0},
    };
    for (const Meeting& c : cases) {
        ride->state = 5;
        ride->riseSpeed = 0;
        ride->riseSpeedBoost = 0;
        ride->theScore = 0;
        ride->shaketimer = 0;
        ride->spin = 0;
        global.inv = 0;
        obj_teacup_bullet* b = scr_tb_make(*ride, c.height, 270 + c.off_angle, 0, c.kind, false);
        const int id = b->id;
        frame();
        const bool gone = eng::get<obj_teacup_bullet>(id) == nullptr;
        EXPECT_EQ(gone, c.meets) << "kind " << c.kind << " at " << c.off_angle << " degrees, " << c.height << " px";
        EXPECT_EQ(ride->theScore, c.score) << "kind " << c.kind;
        if (c.meets && c.kind == 1) EXPECT_EQ(ride->riseSpeedBoost, 8);
        if (c.meets && (c.kind == 0 || c.kind == 4)) EXPECT_GT(ride->shaketimer, 0) << "a hit jolts the view";
        if (auto* left = eng::get<obj_teacup_bullet>(id)) left->instance_destroy();
        frame();
    }
}

TEST_F(Teacup, ARideShortOfItsGoalCarriesThePartyBackDown) {
    for (double score : {1.0, 2.0}) {
        ride->scoreboardExists = true;
        ride->scoreboardGoal = 2;
        ride->reverse = false;
        ride->endY = ride->y - 10;
        ride->riseSpeed = 20;
        ride->state = 5;
        ride->theScore = score;
        frame();
        double seen = ride->state;
        for (int i = 0; i < 300 && (ride->state == 6 || ride->state == 5); ++i) {
            frame();
            seen = ride->state;
        }
        if (score < 2) {
            EXPECT_EQ(seen, 6.1) << "one catch short refuses";
            int flashing = 0;
            for (; ride->state == 6.1 && flashing < 100; ++flashing) frame();
            EXPECT_EQ(flashing + 1, 30) << "thirty frames of flashing, the first the arrival's";
            EXPECT_TRUE(ride->reverse);
            frame(5);
            EXPECT_EQ(ride->y, ride->startY) << "and rides back down with the party aboard";
            EXPECT_EQ(ride->theScore, 0);
        } else {
            EXPECT_GE(seen, 7) << "the goal met lets the party off";
        }
        ride->y = ride->startY;
        ride->state = 1;
    }
}

TEST_F(Teacup, ATutorialRideClimbsOnlyOnItsCatches) {
    ride->tutorialRide = true;
    ride->riseSpeed = 1;
    ride->state = 5;
    const double y0 = ride->y;
    frame(10);
    EXPECT_EQ(ride->y, y0);
    scr_tb_make(*ride, 40, 270, 0, 1, false);
    frame(2);
    EXPECT_FALSE(ride->tutorialRide);
    EXPECT_LT(ride->y, y0 - 8) << "riseSpeed plus the catch's boost";
}

}  // namespace

namespace {

TEST_F(Teacup, AChainedRideHandsThePartyStraightToTheNext) {
    ride->instance_destroy();
    auto* first = eng::instance_create<obj_teacup>(320, 1500);
    auto* second = eng::instance_create<obj_teacup>(320, 1200);
    first->uniqueRideExperience = 2;
    first->endY = second->y;
    first->jumpToRide = second->id;
    first->riseSpeed = 40;
    second->uniqueRideExperience = 3;
    second->endY = 900;
    frame();
    first->user_event(0);  // the player boards
    EXPECT_EQ(first->state, 2);
    bool handed = false;
    for (int i = 0; i < 200 && !handed; ++i) {
        frame();
        handed = first->state == 12;
    }
    ASSERT_TRUE(handed) << "the first ride finishes at the second one";
    EXPECT_TRUE(second->rideToRide);
    EXPECT_EQ(second->state, 2) << "the party is already jumping into the second ride";
    EXPECT_NE(first->crusher, -4) << "the crusher came down near the top";
}

}  // namespace
