// The last journey's first puzzle master in its field: Akwen's talk about sparing comes once as
// the party first comes up past it, and any sale (or the third refusal) lets the party by for
// good as it scurries off with its wall.
#include <gtest/gtest.h>

#include "engine/core/world.h"
#include "game/core/flags.h"
#include "game/core/interact_states.h"
#include "game/overworld/obj_mainchara.h"
#include "game/save/newgame.h"
#include "game/story/castletown/puzzlemaster1.h"
#include "game/text/obj_choicer.h"
#include "game/text/obj_dialoguer.h"
#include "tests/game/story/story_fixture.h"

using namespace velflags;

namespace {

class PuzzleMaster1 : public story_test::ShippedRooms {
protected:
    void SetUp() override {
        ShippedRooms::SetUp();
        scr_gamestart();
        global.darkzone = 1;
        global.char_ = {1, 2, 3};
    }
    void read_out() {
        read_until([] { return !eng::exists<obj_dialoguer>(); }, 3000);
    }
};

TEST_F(PuzzleMaster1, AkwensTalkComesOnceAsThePartyComesUp) {
    global.plot = 30;
    go("room_field3");
    ASSERT_TRUE(eng::exists<obj_npc_puzzlemaster1>());
    frame(2);
    EXPECT_EQ(global.interact, interact::scene) << "the party's y is under 270 at once here";
    read_out();
    frame(2);
    EXPECT_EQ(global.plot, 42);
    EXPECT_EQ(global.flag[puzzlelecture], 3);
    EXPECT_EQ(global.interact, interact::free);
    TearDown();
    SetUp();
    global.plot = 50;  // past it: no talk
    go("room_field3");
    frame(5);
    EXPECT_EQ(global.interact, interact::free);
    EXPECT_EQ(global.plot, 50);
}

TEST_F(PuzzleMaster1, ASaleOrTheLastRefusalLetsThePartyByForGood) {
    struct Case {
        double gold;
        int refusals;  // before agreeing; 3 = refuse every price
        double gold_after;
    };
    const Case cases[] = {{100, 0, 50}, {100, 1, 80}, {100, 2, 99}, {10, 0, 10}, {100, 3, 100}};
    for (const Case& c : cases) {
        global.plot = 50;
        global.gold = c.gold;
        go("room_field3");
        frame(2);
        auto* pm = eng::find<obj_npc_puzzlemaster1>();
        ASSERT_NE(pm, nullptr);
        const int id = pm->id;
        const double start_x = pm->x;
        pm->user_event(0);
        // Through each box: Right picks "No", Left "Buy", until the wanted number of refusals.
        int refused = 0;
        for (int f = 0; f < 3000 && eng::exists<obj_dialoguer>(); ++f) {
            auto* ch = eng::find<obj_choicer_neo>();
            if (ch && ch->canchoose == 1) {
                const bool refuse = refused < c.refusals;
                press(refuse ? ow_test::right : ow_test::left);
                refused += refuse;
                press(ow_test::confirm);
                frame(4);
            } else if (f % 3 == 0) {
                press(ow_test::confirm);
            } else {
                frame();
            }
        }
        frame(10);
        if (auto* still = eng::get<obj_npc_puzzlemaster1>(id)) {
            EXPECT_LT(still->x, start_x) << "it scurries left";
        }
        frame(40);
        EXPECT_EQ(eng::get<obj_npc_puzzlemaster1>(id), nullptr) << c.gold << " " << c.refusals;
        EXPECT_EQ(global.flag[puzzlemaster1done], 1);
        EXPECT_EQ(global.gold, c.gold_after) << c.gold << " " << c.refusals;
        EXPECT_EQ(global.interact, interact::free);
        EXPECT_EQ(eng::count<obj_soliddark>(), 0) << "its wall went with it";
        TearDown();
        SetUp();
    }
    global.flag[puzzlemaster1done] = 1;
    go("room_field3");
    EXPECT_FALSE(eng::exists<obj_npc_puzzlemaster1>()) << "gone for good";
}

}  // namespace
