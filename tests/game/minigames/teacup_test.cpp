// The teacup ride: which bullets meet the leader's cup, the scoreboard's refusal, and the
// tutorial ride that climbs only on its catches.
#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "game/minigames/teacup.h"
#include "game/core/flags.h"
#include "game/core/sound.h"
#include "engine/assets/sprite_index.h"
#include "engine/render/surface.h"
#include "game/screen/screen_fx.h"
#include "game/state/globals.h"
#include "tests/game/overworld/ow_fixture.h"

using namespace ow_test;

namespace {

// Puts one ride in an empty room and drives it by writing its fields, state above all, then steps
// frames and reads what ride, bullets and scoreboard did. SetUp has already run a frame on that
// ride, so tests that need other starting values destroy it and make their own. Whatever may
// vanish during a step is kept by id and looked up again. The shadow tests judge by drawn pixels
// and by the memory that surfaces take.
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

// One bullet and its expected outcome: its kind, its offset in degrees from the leader's cup and
// its height, then whether it meets the cup and the ride's score one frame later.
struct Meeting {
    double kind, off_angle, height;
    bool meets;
    double score;
};

// The rows sit on both sides of each limit. Kind 1 meets at 27 degrees but not at 29, and at
// height 79 but not at 81. Kind 0 meets at 17 degrees and misses at 19, where kind 4 still meets.
TEST_F(Teacup, ABulletMeetsTheLeadersCupWithinItsAngleAndHeight) {
    // The leader's cup stands at 270 degrees while the platform has not turned.
    const Meeting cases[] = {
        {1, 27, 79, true, 1}, {1, 29, 40, false, 0}, {1, 0, 81, false, 0},
        {0, 17, 75, true, 0}, {0, 19, 40, false, 0}, {4, 19, 40, true, 0}, {2, 0, 40, true, 0},
    };
    for (const Meeting& c : cases) {
        // Everything a meeting may leave behind is put back for each row; otherwise the boost of 8
        // from a catch, or the shake from a hit, would carry into the next.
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
        if (c.meets && c.kind == 1) { EXPECT_EQ(ride->riseSpeedBoost, 8); }
        if (c.meets && (c.kind == 0 || c.kind == 4)) {
            EXPECT_GT(ride->shaketimer, 0) << "a hit jolts the view";
        }
        // A bullet that missed is still there, so it is removed and a frame run before the next
        // row.
        if (auto* left = eng::get<obj_teacup_bullet>(id)) left->instance_destroy();
        frame();
    }
}

TEST_F(Teacup, ARideShortOfItsGoalCarriesThePartyBackDown) {
    ride->instance_destroy();
    // The scoreboard fields are set while the ride is being created, before its first frame, and
    // the board's id is read from the ride after that frame.
    ride = eng::world().create<obj_teacup>(320, 1500, [](obj_teacup& t) {
        t.scoreboardExists = true;
        t.scoreboardGoal = 2;
    });
    frame();
    auto* board = eng::get<obj_teacup_scoreboard>(int(ride->scoreboard));
    ASSERT_NE(board, nullptr);
    for (double score : {1.0, 2.0}) {
        ride->reverse = false;
        // The end lies 10 above and the ride rises 20 a frame, so the climb is over almost at
        // once.
        ride->endY = ride->y - 10;
        ride->riseSpeed = 20;
        ride->state = 5;
        ride->theScore = score;
        frame();
        double seen = ride->state;
        // Waits out states 5 and 6 and keeps the first state after them: 6.1 when the goal is
        // missed, 7 or more when it is met.
        for (int i = 0; i < 300 && (ride->state == 6 || ride->state == 5); ++i) {
            frame();
            seen = ride->state;
        }
        if (score < 2) {
            EXPECT_EQ(seen, 6.1) << "one catch short refuses";
            // The board shows the goal in full, flashing black and red, never the success green.
            int flashing = 0;
            std::set<int> colours;
            for (; ride->state == 6.1 && flashing < 100; ++flashing) {
                frame();
                // The frame that leaves 6.1 also changes the colour, so colours are gathered only
                // while the state holds.
                if (ride->state == 6.1) {
                    colours.insert(int(board->scoreCol));
                    EXPECT_EQ(board->theScore, 2);
                }
            }
            // The loop counts 29, its last pass being the one that leaves 6.1. The frame that
            // reached 6.1 was spent in the wait above, which makes 30.
            EXPECT_EQ(flashing + 1, 30) << "thirty frames of flashing, the first the arrival's";
            EXPECT_EQ(colours, (std::set<int>{eng::c_black, eng::c_red}));
            EXPECT_EQ(board->scoreCol, 14483711) << "pink again as the ride goes down";
            EXPECT_TRUE(ride->reverse);
            frame(5);
            EXPECT_EQ(ride->y, ride->startY) << "and rides back down with the party aboard";
            EXPECT_EQ(ride->theScore, 0);
        } else {
            EXPECT_GE(seen, 7) << "the goal met lets the party off";
            EXPECT_EQ(board->scoreCol, eng::c_lime);
        }
        // Returns the ride to its start in state 1, ready for the second score.
        ride->y = ride->startY;
        ride->state = 1;
    }
}

TEST_F(Teacup, ATutorialRideClimbsOnlyOnItsCatches) {
    ride->tutorialRide = true;
    ride->riseSpeed = 1;
    ride->state = 5;
    const double y0 = ride->y;
    // At riseSpeed 1 an ordinary ride would climb in these ten frames; this one must not move
    // until something is caught.
    frame(10);
    EXPECT_EQ(ride->y, y0);
    // Kind 1 at 270 degrees and height 40 is a sure catch, right at the leader's cup. The climb of
    // more than 8 in two frames can't come from riseSpeed alone.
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
    // The first ride ends at the height where the second waits, 300 up, and knows it by its
    // instance id.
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
        // The loop ends on the frame the first ride reaches state 12, so the second is checked at
        // the moment of the hand-over.
        handed = first->state == 12;
    }
    ASSERT_TRUE(handed) << "the first ride finishes at the second one";
    EXPECT_TRUE(second->rideToRide);
    EXPECT_EQ(second->state, 2) << "the party is already jumping into the second ride";
    // -4 is GameMaker's noone, the value for no instance.
    EXPECT_NE(first->crusher, -4) << "the crusher came down near the top";
}

}  // namespace

namespace {

TEST_F(Teacup, TheTeaRidePoursTwentyTimesDuringItsHoldAndFillsTheCups) {
    ride->uniqueRideExperience = 4;
    // The hold begins 20 up, less than one frame's rise at speed 30.
    ride->holdHeight = ride->y - 20;
    ride->holdDistance = 100000;  // the hold outlasts the pour
    ride->riseSpeed = 30;
    ride->cup_char[0] = 1;
    ride->state = 5;
    std::set<int> seen;
    // Bullets already in the room are noted first, so they don't pass for drops of tea.
    eng::with<obj_teacup_bullet>([&](obj_teacup_bullet& b) { seen.insert(b.id); });
    std::vector<int> pours;  // frame of the hold, drops made
    int held_frames = 0, drops = 0;
    for (int i = 0; i < 200; ++i) {
        frame();
        // Counted before the drops are looked for, so a pour carries the number of its hold frame,
        // starting from 1.
        if (ride->held) ++held_frames;
        int fresh = 0;
        eng::with<obj_teacup_bullet>([&](obj_teacup_bullet& b) {
            // The insertion succeeds only for an id not met before, so a drop counts once however
            // long it falls.
            if (seen.insert(b.id).second) {
                ++fresh;
                EXPECT_EQ(b.hitType, 5);
            }
        });
        if (fresh) {
            pours.push_back(held_frames);
            drops += fresh;
            EXPECT_EQ(fresh, 3) << "one drop over each cup";
        }
    }
    ASSERT_EQ(pours.size(), 20u);
    // Twenty pours from frame 3 to frame 60 fit one every third frame, and three drops a pour make
    // the 60 below.
    EXPECT_EQ(pours.front(), 3);
    EXPECT_EQ(pours.back(), 60);
    EXPECT_EQ(drops, 60);
    EXPECT_EQ(ride->spin, 8) << "the platform settles under the streams";
    EXPECT_GT(ride->teaFilled, 0.1);
    EXPECT_EQ(eng::get<eng::Instance>(int(ride->cup_id[0]))->sprite_index,
              eng::sprite_find(ride->teaFilled >= 1 ? "spr_teacup_vrell_tea_full" : "spr_teacup_vrell_tea_some"))
        << "the leader's cup shows its tea";
}

// The shipped screw is ridden by input in the basement's roads (side/secret_basement.txt and the
// explore/basement_screw_* scripts): its thud, its wait at the top, its stillness before the switch,
// the ride down and up and its fall. What stays here no road plays yet: the room entered again with
// the switch already thrown, and the ride after a game over on it.
class Basement : public Teacup {
protected:
    // The base SetUp has to run first, since it makes the ride changed here. Both flags are
    // cleared so that each test sets only the one it is about.
    void SetUp() override {
        Teacup::SetUp();
        ride->uniqueRideExperience = 1;
        global.flag[velflags::basementswitch] = 0;
        global.tempflag[tempflags::teacupgameovers] = 0.0;
    }
};

TEST_F(Basement, AfterTheSwitchTheSettlingScrewIsGone) {
    global.flag[velflags::basementswitch] = 1;
    ride->state = 0;
    // The id is taken before the step, because the ride is expected to be gone after it.
    const int id = ride->id;
    frame();
    EXPECT_EQ(eng::get<obj_teacup>(id), nullptr);
}

TEST_F(Basement, AfterAGameOverItCarriesThePartyDownAtTwelve) {
    // The run without a game over is the control: five frames at riseSpeedReverse 3 give 15, and
    // after a game over five frames at 12 give 60. Starting 400 above startY keeps the bottom out
    // of reach in both.
    for (double deaths : {0.0, 1.0}) {
        global.tempflag[tempflags::teacupgameovers] = deaths;
        ride->reverse = true;
        ride->riseSpeedReverse = 3;
        ride->riseSpeedBoost = 0;
        ride->y = ride->startY - 400;
        ride->spin = 100;
        ride->state = 5;
        const double y0 = ride->y;
        frame(5);
        EXPECT_EQ(ride->y - y0, deaths > 0 ? 60 : 15);
        EXPECT_EQ(ride->spin, 110) << "two degrees a frame, whatever the keys";
    }
}

}  // namespace

namespace {

// The platform's brightness around a point of the room, as the ride alone draws it.
double platform_light(obj_teacup& ride, double px, double py) {
    // Draws the ride alone on a white surface the size of the room and adds up the colours of the
    // 13 by 13 pixels around the point. A darker patch gives a smaller sum; pure white would give
    // 169 * 765 = 129285.
    const int s = eng::surface_create(640, 2000);
    eng::surface_set_target(s);
    eng::draw_clear_alpha(eng::c_white, 1);
    ride.draw();
    eng::surface_reset_target();
    double sum = 0;
    for (int j = -6; j <= 6; ++j)
        for (int i = -6; i <= 6; ++i) {
            const uint32_t p = eng::surface_getpixel_ext(s, int(px) + i, int(py) + j);
            // Adds the three colour bytes and leaves out the top one.
            sum += (p & 0xFF) + ((p >> 8) & 0xFF) + ((p >> 16) & 0xFF);
        }
    eng::surface_free(s);
    return sum;
}

// The ride's shadows are drawn on a surface of its own, which goes with the ride: destroyed, or
// left behind in its room.
TEST_F(Teacup, TheShadowsSurfaceGoesWithTheRideWhenItsRoomIsLeft) {
    for (const bool destroyed : {false, true}) {
        if (destroyed) {
            // The first pass left its ride behind with its room, so the second needs a new room
            // and a new ride.
            enter(room("room_teacup_test_again", 640, 2000));
            ride = eng::instance_create<obj_teacup>(320, 1500);
            frame();
        }
        ride->uniqueBulletPattern = -1;
        ride->remove_bullets();
        scr_tb_make(*ride, 100, 0, 0, 1, false);
        frame();
        const size_t with_shadows = eng::surface_bytes();
        // Without surface memory in use at this point the comparison below would have nothing to
        // show.
        ASSERT_GT(with_shadows, 0u);
        if (destroyed) {
            ride->instance_destroy();
            frame();
        } else {
            enter(room("room_after_the_ride"));
            frame();
        }
        EXPECT_LT(eng::surface_bytes(), with_shadows) << (destroyed ? "destroyed" : "left in its room");
    }
}

TEST_F(Teacup, ABulletCastsAShadowOnThePlatformThatDarkensAsItComesDown) {
    ride->uniqueBulletPattern = -1;
    ride->remove_bullets();
    frame();
    const double px = ride->x + ride->cupDistanceFromCenter, py = ride->y;  // the rim at angle 0
    const double bare = platform_light(*ride, px, py);
    // Starts as the bare platform. The bullet at 320 leaves it there, so the one at 200 is
    // compared with no shadow at all and each later one with the shadow before it.
    double last = bare;
    for (double height : {320.0, 200.0, 100.0, 20.0}) {
        obj_teacup_bullet* b = scr_tb_make(*ride, height, 0, 0, 1, false);
        const int id = b->id;
        frame();
        ASSERT_NE(eng::get<obj_teacup_bullet>(id), nullptr);
        const double lit = platform_light(*ride, px, py);
        if (height > 300) EXPECT_EQ(lit, bare) << "no shadow from a bullet this high";
        else EXPECT_LT(lit, last) << "a lower bullet casts a darker shadow, at " << height;
        last = lit;
        // The opposite point of the rim must match its bare brightness, which shows that the
        // shadow stays under its bullet and the platform as a whole does not darken.
        EXPECT_EQ(platform_light(*ride, ride->x - ride->cupDistanceFromCenter, py), bare)
            << "nothing on the far side of the rim";
        // Removed before the next height, or two shadows would lie on the same spot and darken it
        // together.
        eng::get<obj_teacup_bullet>(id)->instance_destroy();
        frame();
    }
}

}  // namespace
