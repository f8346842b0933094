// ACTs recorded while choosing and played hero by hero: partners drawn into the protagonist's
// ACT lose their turn, simultaneous ACTs gather into one group of lines.
#include "battle_fixture.h"
#include "game/battle/act.h"
#include "game/battle/enemy/enemy.h"
#include "game/battle/hero_order.h"
#include "game/text/obj_writer.h"

using namespace battle_test;

namespace {

// The party fills slots 0 to 2 with characters 1 to 3, so arrays indexed by slot are one below the
// character id, and the single enemy stands in slot 0.
class Acts : public Battle {
protected:
    obj_monsterparent* foe = nullptr;
    void SetUp() override {
        Battle::SetUp();
        party({{{1, 90, 90}, {2, 90, 110}, {3, 70, 70}}});
        foe = eng::instance_create<obj_monsterparent>(500, 200);
        enemies({1, 0, 0});
        // This has to follow enemies(), which resets every monsterinstance to noone.
        global.monsterinstance[0] = foe->id;
    }
    double on_foe(const char* f) const { return foe->field(f).num(); }
    // The hero in `slot` chooses ACT `row` against enemy 0.
    void choose(double slot, double row) {
        global.charturn = slot;
        scr_actinfo_temp(*caller, 0);
        scr_actselect(*caller, 0, row);
    }
};

TEST_F(Acts, AnActWithBothCompanionsEndsTheChoosingRightAfterTheProtagonist) {
    global.canact[0][0] = 1;
    // The value decides who joins the act: 4 draws in both companions, 3 in the next test takes
    // slot 2 alone, and 1 leaves the protagonist acting by himself.
    global.actactor[0][0] = 4;
    global.myfight = 0;
    choose(0, 0);
    EXPECT_EQ(on_foe("acting"), 1);
    for (size_t s = 0; s < 3; ++s) {
        EXPECT_EQ(global.acting[s], 1);
        EXPECT_EQ(global.faceaction[s], 6);
        EXPECT_EQ(global.charaction[s], 9);
    }
    scr_nexthero();
    EXPECT_EQ(global.myfight, 3);  // straight to the ACT phase
    // One past the last slot, so no hero is left to choose.
    EXPECT_EQ(global.charturn, 3);
}

TEST_F(Acts, AnActWithOneCompanionLeavesTheOtherHerTurn) {
    global.canact[0][1] = 1;
    global.actactor[0][1] = 3;  // with Akwen
    choose(0, 1);
    EXPECT_EQ(global.acting[2], 1);
    EXPECT_EQ(global.acting[1], 0);
    scr_nexthero();
    EXPECT_EQ(global.charturn, 1);
}

TEST_F(Acts, SimultaneousActsAfterASingleOneArePlayedTogetherAsOneGroup) {
    global.canact[0][0] = 1;
    global.actactor[0][0] = 1;
    global.canactzun[0][0] = global.actsimulzun[0][0] = 1;
    global.canactakw[0][0] = global.actsimulakw[0][0] = 1;
    choose(0, 0);
    global.actingchoice[1] = 0;
    choose(1, 0);
    global.actingchoice[2] = 0;
    choose(2, 0);
    EXPECT_EQ(global.actingsimul[1], 1);
    // Moves by hand from choosing to the ACT phase, with slot 0 as the one acting, so that
    // scr_nextact has a finished single ACT to move on from.
    global.myfight = 3;
    global.currentactingchar = 0;
    scr_nextact();  // Vrell's single ACT is over
    // Places in the group count from 0, so two companions get 0 and 1 with a total of 2. Both
    // actcon fields become 1 in the same call, which starts them together.
    EXPECT_EQ(on_foe("simulorderzun"), 0);
    EXPECT_EQ(on_foe("simulorderakw"), 1);
    EXPECT_EQ(on_foe("simultotal"), 2);
    EXPECT_EQ(on_foe("actconzun"), 1);
    EXPECT_EQ(on_foe("actconakw"), 1);
    EXPECT_EQ(global.actingsingle[1], 0);
    EXPECT_EQ(global.actingsingle[2], 0);
}

TEST_F(Acts, SteppingBackToTheProtagonistFreesTheCompanionsHeDrewIn) {
    global.canact[0][0] = 1;
    global.actactor[0][0] = 3;
    global.charmove = {1, 1, 1};
    choose(0, 0);
    global.charturn = 0;
    scr_nexthero();
    // Stepping back proves something only if slot 1 really had the turn, hence the ASSERT.
    ASSERT_EQ(global.charturn, 1);
    scr_prevhero();
    EXPECT_EQ(global.acting[2], 0);
    EXPECT_EQ(on_foe("acting"), 0);
    EXPECT_EQ(global.faceaction[2], 0);
}

TEST_F(Acts, GroupLinesCloseOnlyWhenEveryLineIsTypedAndConfirmIsPressed) {
    EXPECT_EQ(scr_terminate_writer(), 1);  // nothing to close
    foe->set_var("simulorderzun", eng::Value(1.0));
    auto* a = eng::world().create<obj_writer>(0, 0);
    auto* b = eng::world().create<obj_writer>(0, 0);
    a->reachedend = 1;
    b->reachedend = 0;
    // The press stays set for both calls below, so the unfinished writer b is all that holds back
    // the first one. The second call destroys both writers as well as returning 1.
    global.input_pressed[ow_test::confirm] = 1;
    EXPECT_EQ(scr_terminate_writer(), 0);
    b->reachedend = 1;
    EXPECT_EQ(scr_terminate_writer(), 1);
    EXPECT_EQ(eng::count<obj_writer>(), 0);
}

}  // namespace
