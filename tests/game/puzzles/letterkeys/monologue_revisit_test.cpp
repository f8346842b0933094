// The letter-key street as shipped, walked again after Ivrana's walk there is over: her keys
// no longer register, so Vrell's side must stand open, while his own keys still close the
// way behind him.
#include <gtest/gtest.h>

#include "game/fx/forcefield.h"
#include "game/overworld/obj_mainchara.h"
#include "game/puzzles/letterkeys/letterkeys.h"
#include "tests/game/story/story_fixture.h"

namespace {

using namespace ow_test;

class MonologueRevisit : public story_test::ShippedRooms {
protected:
    void SetUp() override {
        ShippedRooms::SetUp();
        global.darkzone = 1;
        global.chapter = 2;
        global.char_ = {1, 2, 3};
    }
    // Holds right until Vrell is past x (at most `most` frames); how far he got.
    double walk_right_past(double x, int most) {
        hold({right});
        for (int i = 0; i < most && hero()->x <= x; ++i) frame();
        release_all();
        return hero()->x;
    }
};

TEST_F(MonologueRevisit, LaterVisitsWalkTheWholeStreetAndHisKeysCloseTheWayBack) {
    for (double plot : {94.0, 160.0}) {
        global.plot = plot;
        go("room_dw_city_monologue");
        ASSERT_NE(hero(), nullptr);
        EXPECT_GT(walk_right_past(6560, 2400), 6560) << "plot " << plot << ": stopped before the street's end";
        int unpressed = 0;
        eng::with<obj_ch2_ivranapuzzle_key_vrell>([&](obj_ch2_ivranapuzzle_key_vrell& k) { unpressed += k.pressed == 0; });
        EXPECT_EQ(unpressed, 0) << "every one of his keys was walked over";
        EXPECT_EQ(eng::count<obj_forcefield>(), 7) << "each of his keys shut the way behind him";
    }
}

TEST_F(MonologueRevisit, DuringHerWalkHerFirstFieldStillBarsHisWay) {
    global.plot = 93;
    global.char_ = {1, 4, 0};
    go("room_dw_city_monologue");
    frame(2);
    int first = 0;
    eng::with<obj_ch2_ivranapuzzle_forcefield>([&](obj_ch2_ivranapuzzle_forcefield& f) { first += f.forcefield_id == 0; });
    EXPECT_EQ(first, 1);
}

}  // namespace
