// The ring salesman of the alternate route: who may meet him, what pressing Ivrana five times
// gives, and what any refusal costs.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "engine/core/collision.h"
#include "engine/core/world.h"
#include "game/core/find.h"
#include "game/core/flags.h"
#include "game/state/globals.h"
#include "game/story/altroute/ring_event.h"
#include "game/text/obj_choicer.h"
#include "tests/game/overworld/ow_fixture.h"

namespace {

using namespace velflags;
using namespace ow_test;

// Plays the ring salesman's pitch by stepping the player into a trigger and answering the choice
// boxes, then checks the ring, the route flags and the gold. The fixture starts with every
// condition for the meeting met, and tests spoil one or change the answers. Progress is followed
// through the event's con: 0 is waiting, 9 the end with the ring and 74 the end after a refusal.
// The calls go in order: enter_big_2, walk_in, then answer.
class AltRing : public ow_test::Field {
protected:
    void SetUp() override {
        Field::SetUp();
        global.darkzone = 1;
        global.plot = 70;
        global.char_ = {1, 4, 0};
        global.flag[sidebprogress] = 2;
        global.flag[sidebreply] = 1;
        // A known sum above zero, so that a payment would show up in the gold check.
        global.gold = 40;
    }
    void enter_big_2() {
        enter(room_with("room_dw_city_big_2", {{"obj_npc_room", 1130, 240},
                                                {"obj_weirdEvent_pitchel_city_big_2", 0, 0}},
                        1600, 600));
        // The trigger is added after entering and begins at x 1000. The player is put at 900,
        // outside it, so the event cannot start before walk_in.
        auto* t = eng::instance_create<obj_triggervolume>(1000, 160);
        t->image_xscale = 2;
        t->image_yscale = 13;
        player(900, 260);
    }
    static obj_weirdEvent_pitchel_city_big_2* ring() { return eng::find<obj_weirdEvent_pitchel_city_big_2>(); }
    void walk_in() {
        if (obj_mainchara* p = eng::find<obj_mainchara>()) p->x = 1010;
        frame(3);
    }
    // Answers each choice box in turn (0 "Get it", 1 "We're fine") and reads every box, until
    // the event stops at one of its ends.
    void answer(std::vector<int> answers) {
        // Counts boxes that have closed, not key presses. A box may stay up for several passes,
        // and choosing makes sure it uses up one answer however long it stays.
        size_t next = 0;
        bool choosing = false;
        // The limit ends the loop if the event gets stuck, and the count of answers or the
        // caller's check of con then reports it.
        for (int i = 0; i < 8000; ++i) {
            const double c = ring()->con;
            if (c == 9 || c == 74) break;
            const bool box = eng::exists<obj_choicer_neo>();
            if (choosing && !box) {
                choosing = false;
                ++next;
            }
            if (box && next < answers.size()) {
                choosing = true;
                hold({answers[next] == 0 ? left : right});
                frame();
                press(confirm);
                continue;
            }
            // Confirm is pressed on alternate passes with an idle frame between, so that a new
            // press is seen each time and no key stays held.
            if (i % 2 == 0)
                press(confirm);
            else
                frame();
        }
        EXPECT_EQ(next, answers.size()) << "every choice was asked";
    }
    static int rings() { return int(std::count(global.weapon.begin(), global.weapon.end(), altroute::kFreezeRing)); }
};

TEST_F(AltRing, PressingHerFiveTimesGivesTheRingAndMovesTheRouteOn) {
    enter_big_2();
    walk_in();
    ASSERT_NE(ring()->con, 0) << "the pitch began";
    answer({0, 0, 0, 0, 0});
    EXPECT_EQ(ring()->con, 9);
    EXPECT_EQ(global.flag[sidebprogress], 3);
    EXPECT_EQ(global.flag[sidebfailed], 0);
    EXPECT_EQ(rings(), 1);
    EXPECT_FALSE(exists_named("obj_npc_room")) << "the salesman is gone";
    EXPECT_EQ(global.gold, 40) << "nothing was paid";
    EXPECT_EQ(global.interact, 0);
}

// The scene walks Vrell to his mark below the salesman; in a street whose south wall runs
// higher than the mark he must still end up on the street and able to walk off.
TEST_F(AltRing, AfterTheRingVrellStandsFreeAndCanWalkAway) {
    struct Case {
        // A wall_y of 0 means no wall, and Vrell stands on the mark at y 364. Otherwise he ends 76
        // above the wall's top: 420 gives 344 and 400 gives 324.
        double wall_y, stand_y;
    } cases[] = {{0, 364}, {420, 344}, {400, 324}};
    for (const Case& c : cases) {
        SetUp();
        enter_big_2();
        if (c.wall_y > 0) {
            auto* w = eng::instance_create<obj_solidblock>(340, c.wall_y);
            w->image_xscale = 63;
            w->image_yscale = 3;
        }
        walk_in();
        answer({0, 0, 0, 0, 0});
        ASSERT_EQ(ring()->con, 9) << "wall at " << c.wall_y;
        obj_mainchara* p = eng::find<obj_mainchara>();
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(p->y, c.stand_y) << "wall at " << c.wall_y;
        EXPECT_FALSE(eng::place_meeting<obj_solidblock>(*p, p->x, p->y)) << "wall at " << c.wall_y;
        // Lets go of anything held while answering, so that the walk to the left is the test's own
        // input.
        release_all();
        frame(5);
        hold({left});
        frame(20);
        release_all();
        p = eng::find<obj_mainchara>();
        EXPECT_LT(p->x, 1100) << "he walks off, wall at " << c.wall_y;
    }
}

TEST_F(AltRing, AnyRefusalLosesTheRouteWithoutTheRing) {
    // The step of 4 tries the first choice and the fifth, the two ends of the pitch. For the
    // fifth, the answers are four times 0 and then 1.
    for (int refuse_at = 0; refuse_at < 5; refuse_at += 4) {
        SetUp();
        enter_big_2();
        walk_in();
        std::vector<int> answers(size_t(refuse_at), 0);
        answers.push_back(1);
        answer(answers);
        EXPECT_EQ(ring()->con, 74) << "refused at choice " << refuse_at + 1;
        EXPECT_EQ(global.flag[sidebfailed], 1);
        EXPECT_EQ(global.flag[sidebprogress], 2);
        EXPECT_EQ(rings(), 0);
        EXPECT_EQ(global.interact, 0);
    }
}

TEST_F(AltRing, TheSalesmanWaitsForTheRightMoment) {
    struct Case {
        // Each row breaks one condition of the fixture: no reply, progress too low, route lost, or
        // progress already past the meeting.
        double progress, failed, reply;
    } cases[] = {{2, 0, 0}, {1.75, 0, 1}, {2, 1, 1}, {3, 0, 1}};
    for (const Case& c : cases) {
        SetUp();
        global.flag[sidebprogress] = c.progress;
        global.flag[sidebfailed] = c.failed;
        global.flag[sidebreply] = c.reply;
        enter_big_2();
        walk_in();
        frame(30);
        EXPECT_EQ(ring()->con, 0) << c.progress << " " << c.failed << " " << c.reply;
        EXPECT_EQ(global.interact, 0);
    }
}

}  // namespace
