// The FIGHT bars: how bolts are dealt, when the phase ends, and misses.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "game/battle/present/attackpress.h"
#include "game/battle/present/heroes.h"
#include "game/core/flags.h"
#include "present_fixture.h"
#include "engine/base/random.h"

namespace {
using present_test::Screen;

// Each test fills the party, enemies and chosen actions first, then creates the bars by hand at
// (2, 365) and steps frames, reading the result from the object or from global.
class FightBars : public Screen {
protected:
    // One action per party slot. Slots given 1 are dealt bolts; the 10 and 2 in the next test
    // count as not fighting.
    void fighters(std::array<double, 3> actions) {
        for (size_t s = 0; s < 3; ++s) global.charaction[s] = actions[s];
    }
};

TEST_F(FightBars, NobodyFightingEndsTheStepOnTheFourthFrame) {
    party({1, 2, 0});
    enemies({1, 0, 0});
    fighters({10, 2, 0});
    global.myfight = 1;
    auto* b = eng::instance_create<obj_attackpress>(2, 365);
    // With timermax at 3, three frames leave mnfight at 0, and the fourth sets it to 1 and myfight
    // to -1.
    EXPECT_EQ(b->timermax, 3);
    frame(3);
    EXPECT_EQ(global.mnfight, 0);
    frame();
    EXPECT_EQ(global.mnfight, 1);
    EXPECT_EQ(global.myfight, -1);
}

TEST_F(FightBars, BoltsArriveWithGapsOfZeroOneOrOneAndAHalfDiff) {
    party({1, 2, 3});
    enemies({1, 0, 0});
    fighters({1, 1, 1});
    for (double mode : {0.0, 1.0}) {
        global.flag[velflags::boltmode] = mode;
        // Mode 0 allows gaps of 0, 12 or 18 frames, mode 1 gaps of 0, 10 or 15.
        const double diff = mode == 0 ? 12 : 10;
        for (int seed = 0; seed < 60; ++seed) {
            // A fixed seed makes a failing deal repeatable; 60 seeds in two modes check 120 deals.
            eng::random_set_seed(seed);
            auto* b = eng::instance_create<obj_attackpress>(2, 365);
            ASSERT_EQ(b->bolttotal, 3);
            EXPECT_EQ(b->boltframe[0], 29);
            // The set drops duplicates, so a fighter dealt two bolts would leave fewer than three
            // entries.
            std::set<double> slots(b->boltchar.begin(), b->boltchar.end());
            EXPECT_EQ(slots.size(), 3u) << "one bolt for each fighter";
            const double g1 = b->boltframe[1] - b->boltframe[0], g2 = b->boltframe[2] - b->boltframe[1];
            for (double g : {g1, g2}) EXPECT_TRUE(g == 0 || g == diff || g == 1.5 * diff) << g;
            EXPECT_FALSE(g1 == 0 && g2 == 0) << "at most two bolts arrive together";
            b->instance_destroy();
        }
    }
}

TEST_F(FightBars, AnUnstruckBoltIsAMissSixFramesPastTheSpot) {
    party({1, 0, 0});
    enemies({1, 0, 0});
    fighters({1, 0, 0});
    global.monsterhp[0] = 500;
    auto* v = eng::world().create(*battle_hero_type(1), 100, 100);
    // The bars reach the hero through this id, and the miss is read from the hero's state and
    // points.
    global.charinstance[0] = v->id;
    auto* b = eng::instance_create<obj_attackpress>(2, 365);
    // A first bolt due on frame 29, as in the test above, is 6 frames past at 35. Nothing has
    // happened yet; the next frame records the miss.
    frame(35);
    EXPECT_EQ(static_cast<obj_heroparent*>(v)->state, 0);
    frame();
    EXPECT_EQ(b->attacked[0], 1);
    EXPECT_EQ(static_cast<obj_heroparent*>(v)->state, 1);
    EXPECT_EQ(static_cast<obj_heroparent*>(v)->points, 0);
}

TEST_F(FightBars, WithTheEnemiesGoneThePhaseFadesAndEnds) {
    party({1, 0, 0});
    enemies({0, 0, 0});
    fighters({1, 0, 0});
    auto* b = eng::instance_create<obj_attackpress>(2, 365);
    // The id is kept because the object is expected to be gone after the fade, when its pointer
    // must not be used.
    const int id = b->id;
    frame();
    EXPECT_EQ(b->fakefade, 1);
    frame(40);
    EXPECT_EQ(eng::get<obj_attackpress>(id), nullptr);
}

TEST_F(FightBars, PictureOfThreeBars) {
    party({1, 2, 3});
    enemies({1, 0, 0});
    fighters({1, 1, 1});
    // The gaps are random, so the picture's hash only repeats with a fixed seed.
    eng::random_set_seed(3);
    eng::instance_create<obj_attackpress>(2, 365);
    frame(10);
    EXPECT_EQ(picture("fight_bars.png"), 17870953528109852708u);
}
}  // namespace
