// Into and out of a battle: the backdrop, the battle-start transition, the way back into the
// room, and the game-over heart break.
#include <gtest/gtest.h>

#include "game/battle/obj_battlecontroller.h"
#include "game/battle/present/backdrop.h"
#include "game/battle/present/encounterbasic.h"
#include "game/battle/present/gameover.h"
#include "game/core/flags.h"
#include "game/core/interact_states.h"
#include "game/overworld/markers.h"
#include "game/overworld/obj_mainchara.h"
#include "present_fixture.h"

namespace {
using present_test::Screen;
using ow_test::Button;

// These tests cover the way into and out of a battle. They use the Screen helpers as they are and
// create each object directly, so no whole battle has to be played.
class BattleEnds : public Screen {};

TEST_F(BattleEnds, TheBackdropFadesInAndOutAgain) {
    auto* b = eng::instance_create<obj_battleback>(0, 0);
    const int id = b->id;
    frame(12);
    EXPECT_GE(b->image_alpha, 1);
    // The fade out is bracketed, not pinned: the backdrop must survive 10 frames and be gone by
    // 12. It is looked up by id since the pointer may be dead by then.
    b->destroy_ = 1;
    frame(10);
    EXPECT_NE(eng::get<obj_battleback>(id), nullptr);
    frame(2);
    EXPECT_EQ(eng::get<obj_battleback>(id), nullptr);
}

TEST_F(BattleEnds, TheDojoAlwaysShowsItsOwnBackdrop) {
    enter(room("room_dw_castle_dojo"));
    auto* b = eng::instance_create<obj_battleback>(0, 0);
    // The type is set to 0 after creation, so the 1 read back must come from the frame run in the
    // dojo room.
    b->bgtype = 0;
    frame();
    EXPECT_EQ(b->bgtype, 1);
}

TEST_F(BattleEnds, HowTheWayBackHandsControlBack) {
    struct Case {
        double special;
        double cutscene_after, interact_after;
        int frames;
    };
    // Special 2 only takes longer, 15 frames instead of 10. Special 3 shows the player again but
    // leaves the cutscene and the interact state as they were, so control is not handed back.
    const Case cases[] = {{0, 0, interact::free, 10}, {2, 0, interact::free, 15}, {3, 1, interact::battle_start, 10}};
    for (const Case& c : cases) {
        auto* mc = player(300, 300);
        mc->visible = false;
        mc->cutscene = 1;
        global.interact = interact::battle_start;
        global.specialbattle = c.special;
        auto* e = eng::instance_create<obj_endbattle>(0, 0);
        const int id = e->id;
        // Stopping one frame short pins the exact length: for 10 frames the object is still there
        // after 9 and gone after the 10th.
        frame(c.frames - 1);
        EXPECT_NE(eng::get<obj_endbattle>(id), nullptr) << c.special;
        frame();
        EXPECT_EQ(eng::get<obj_endbattle>(id), nullptr) << c.special;
        EXPECT_TRUE(mc->visible);
        EXPECT_EQ(mc->cutscene, c.cutscene_after) << c.special;
        EXPECT_EQ(global.interact, c.interact_after) << c.special;
        EXPECT_EQ(eng::count<obj_marker>(), 0) << "the stand-ins are gone";
        // Each case creates its own player, so this one has to go first.
        mc->instance_destroy();
    }
}

TEST_F(BattleEnds, TheTransitionMakesTheControllerAfter25Frames) {
    party({1, 0, 0});
    global.encounterno = 1;
    auto* mc = player(200, 200);
    eng::instance_create<obj_encounterbasic>(0, 0);
    // Both checks run before any frame, so creating the transition alone must lock the controls
    // and hide the player.
    EXPECT_EQ(global.interact, interact::battle_start);
    EXPECT_FALSE(mc->visible);
    frame(10);
    EXPECT_TRUE(playing("snd_impact"));
    // 10 + 14 = 24 frames without a controller; the 25th creates it and removes the transition.
    frame(14);
    EXPECT_FALSE(eng::exists<obj_battlecontroller>());
    frame();
    EXPECT_TRUE(eng::exists<obj_battlecontroller>());
    EXPECT_FALSE(eng::exists<obj_encounterbasic>());
}

TEST_F(BattleEnds, Encounter84StartsSilently) {
    party({1, 0, 0});
    global.encounterno = 84;
    player(200, 200);
    eng::instance_create<obj_encounterbasic>(0, 0);
    // One frame more than the test above needs to hear the impact, so silence here is not just a
    // matter of being early.
    frame(11);
    EXPECT_FALSE(playing("snd_impact"));
}

TEST_F(BattleEnds, PictureOfThePartyFlyingIn) {
    party({1, 0, 0});
    global.encounterno = 1;
    player(200, 300);
    eng::instance_create<obj_battleback>(0, 0);
    eng::instance_create<obj_encounterbasic>(0, 0);
    frame(6);
    EXPECT_EQ(picture("battle_start.png"), 2282277898980855238u);
}

// The heart's position and the failure room are set up before any test calls start(), since the
// break has to appear where the heart last was.
class HeartBreak : public Screen {
protected:
    void SetUp() override {
        Screen::SetUp();
        failure_ = room("PLACE_FAILURE");
        global.heartx = 300;
        global.hearty = 220;
    }
    int failure_ = -1;
    obj_gameover_init* start() { return eng::instance_create<obj_gameover_init>(0, 0); }
};

TEST_F(HeartBreak, TheHeartBreaksWhereItWasThenTheFailureScreen) {
    auto* g = start();
    frame(30);
    EXPECT_TRUE(g->visible);
    EXPECT_DOUBLE_EQ(g->x, 300);
    EXPECT_DOUBLE_EQ(g->y, 220);
    frame(20);
    EXPECT_TRUE(playing("snd_break1"));
    frame(40);
    EXPECT_FALSE(g->visible);
    EXPECT_EQ(eng::count<obj_marker>(), 6) << "six shards";
    // 30 + 20 + 40 + 59 = 149 frames still in room 0; the 150th changes the room.
    frame(59);
    EXPECT_EQ(eng::world().room(), 0);
    frame();
    EXPECT_EQ(eng::world().room(), failure_);
}

TEST_F(HeartBreak, ASecondGameOverComesFifteenFramesSooner) {
    global.tempflag[tempflags::gameoverseen] = eng::Value(1);
    start();
    // 150 - 15 = 135, so after 134 frames the room must still be the old one.
    frame(134);
    EXPECT_EQ(eng::world().room(), 0);
    frame();
    EXPECT_EQ(eng::world().room(), failure_);
}

TEST_F(HeartBreak, PressesCountOnlyFromFrame80) {
    auto* g = start();
    for (int i = 0; i < 4; ++i) press(Button::confirm);
    EXPECT_EQ(g->Z_COUNT, 0);
    // The four early presses take a frame each, so 4 + 75 = 79 frames have passed and the next
    // press falls on frame 80. All three presses below must count, which proves frame 80 itself is
    // included.
    frame(80 - 4 - 1);
    for (int i = 0; i < 3; ++i) {
        press(Button::confirm);
        frame();
    }
    EXPECT_EQ(g->Z_COUNT, 3);
}
}  // namespace
