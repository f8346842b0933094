// The rival at the walk button on the long road: he turns up only after the first ride, boasts
// when Vrell passes his spot (82), and begs for silence past the far line (83), the whole scene
// moved along the street by the room's shift.
#include <gtest/gtest.h>

#include "engine/core/world.h"
#include "game/content/npc/obj_npc_sign.h"
#include "game/core/interact_states.h"
#include "game/overworld/caterpillar.h"
#include "game/state/globals.h"
#include "game/story/city/city_scenes.h"
#include "game/util/helpers.h"
#include "tests/game/overworld/ow_fixture.h"
#include "tests/game/story/story_fixture.h"

using namespace ow_test;

namespace {

class RivalAtTheButton : public Field {
protected:
    obj_mainchara* p = nullptr;
    void SetUp() override {
        Field::SetUp();
        global.darkzone = 1;
        global.chapter = 2;
        enter(room("room_dw_city_traffic_4", 4800, 480));
        p = player(2165, 268);
    }
    // The one placed, and its id, which outlives it when it removes itself in its first frame.
    obj_ch2_city04* place(double plot, double shift) {
        global.plot = plot;
        auto* s = eng::world().create<obj_ch2_city04>(920 + shift, 0, [&](obj_ch2_city04& i) { i.shift = shift; });
        placed_id = s->id;
        frame();
        return s;
    }
    double placed_id = -1;
    const obj_npc_sign* figure() { return eng::find<obj_npc_sign>(0); }
};

class RivalOnTheStreet : public story_test::ShippedRooms {};

// Walking into the long street: before the first ride it holds no rival and the party keeps
// Ivrana for the ride; from the ride's end on he stands at the walk button and Vrell walks alone
// from the moment he is there.
TEST_F(RivalOnTheStreet, HeStandsAtTheButtonOnlyAfterTheFirstRideAndCutsThePartyAtOnce) {
    struct Case {
        double plot;
        bool rival;
        double follower;  // party slot 1 on the first frame
    } cases[] = {{79, false, 4}, {80, true, 0}, {82, true, 0}, {83, false, 0}};
    for (const Case& c : cases) {
        SetUp();
        global.darkzone = 1;
        global.plot = c.plot;
        global.char_ = {1, c.plot < 83 ? 4.0 : 0.0, 0};
        go("room_dw_city_traffic_4");
        EXPECT_EQ(eng::count<obj_ch2_city04>(), c.rival ? 1 : 0) << c.plot;
        EXPECT_EQ(global.char_[1], c.follower) << c.plot;
        const obj_npc_sign* figure = nullptr;
        eng::with<obj_npc_sign>([&](obj_npc_sign& n) {
            if (n.sprite_index == spr("spr_ulwick_walk_down_dw")) figure = &n;
        });
        EXPECT_EQ(figure != nullptr, c.rival) << c.plot;
        if (figure) {
            EXPECT_EQ(figure->x, 833 + 1500) << c.plot;
            EXPECT_EQ(figure->y, 171);
        }
        TearDown();
    }
}

TEST_F(RivalAtTheButton, BothScenesPlayAtTheShiftedLinesAndEndAt83) {
    auto* s = place(80, 1500);
    ASSERT_NE(figure(), nullptr);
    p->x = s->x;
    frame(3);
    EXPECT_EQ(s->con, -1) << "standing on his line is not passing it";
    p->x = s->x + 1;
    ASSERT_TRUE(confirm_until([&] { return global.plot == 82 && global.interact == interact::free; }, 3000));
    EXPECT_TRUE(figure()->visible) << "he waits at his spot again";
    p->x = 1440 + 1500;
    frame(3);
    EXPECT_EQ(s->con, 20) << "the far line itself does not start it";
    p->x = 1441 + 1500;
    frame();
    EXPECT_EQ(global.plot, 83) << "written as the second scene starts";
    ASSERT_TRUE(confirm_until([&] { return s->con == 0; }, 4000));
    EXPECT_EQ(global.interact, interact::free);
    EXPECT_NEAR(p->x, 1477 + 1500, 30) << "Vrell stands where the scene walked him";
    EXPECT_FALSE(figure()->visible) << "he has run off";
}

TEST_F(RivalAtTheButton, From83OnHeIsGoneAndThePartyIsUntouched) {
    global.char_ = {1, 4, 0};
    place(83, 1500);
    EXPECT_FALSE(i_ex(placed_id));
    EXPECT_EQ(global.char_[1], 4);
    EXPECT_EQ(figure(), nullptr);
}

}  // namespace
