// The road-finding steering at the FIGHT bar: the bolts come where the generator deals them, so a
// written press meets them only by luck. Asked to, the steering strikes each bolt on its spot (the
// best blow, 150 points); left unasked, it presses nothing there and the bolts run out unstruck.
#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/base/random.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "game/battle/present/attackpress.h"
#include "game/core/input.h"
#include "game/devtools/dodger.h"
#include "game/state/globals.h"
#include "tests/game/battle/present/present_fixture.h"

namespace {

class DodgerBolts : public present_test::Screen {
protected:
    double poll_timer = 0;

    void TearDown() override {
        eng::input_inject_key(eng::key_from_name("Z"), false);
        unsetenv("VELMORISE_DODGE_BOLTS");
        Screen::TearDown();
    }
    // The bar for Vrell and Zunka on FIGHT, played with the steering's keys read as the game reads
    // its own, until no bolt is left running; the points each hero's blow scored.
    std::array<double, 3> struck(unsigned seed) {
        party({1, 2, 3}, 100);
        global.input_k = {40, 39, 38, 37, 90, 88, 67, 13, 16, 17};
        global.charaction[0] = global.charaction[1] = 1;
        global.charaction[2] = 0;
        eng::random_set_seed(seed);
        auto* bar = eng::instance_create<obj_attackpress>(0, 0);
        eng::GameHooks hooks;
        DodgeOptions o;
        o.from = 0;
        dodge_install(o, hooks);
        for (int i = 0; i < 150; ++i) {
            bool live = false;
            for (size_t k = 0; k < size_t(bar->bolttotal); ++k) live = live || bar->boltalive[k] == 1;
            if (!live) break;
            hooks.before_input(i);
            eng::input_begin_frame();
            scr_input_poll(poll_timer);
            frame();
        }
        return bar->points;
    }
};

TEST_F(DodgerBolts, EachBoltIsStruckOnItsSpot) {
    setenv("VELMORISE_DODGE_BOLTS", "1", 1);
    for (unsigned seed : {1u, 2u, 3u, 4u}) {
        const auto points = struck(seed);
        EXPECT_EQ(points[0], 150) << "Vrell's blow, seed " << seed;
        EXPECT_EQ(points[1], 150) << "Zunka's blow, seed " << seed;
        EXPECT_EQ(points[2], 0) << "Akwen did not fight";
        eng::with<obj_attackpress>([](obj_attackpress& b) { b.instance_destroy(); });
    }
}

TEST_F(DodgerBolts, UnaskedItLeavesTheBarAlone) {
    const auto points = struck(1);
    EXPECT_EQ(points[0], 0);
    EXPECT_EQ(points[1], 0);
}

}  // namespace
