// The checker king's field scene: the warnings, the king's birth and battle, and the aftermath
// that leaves the party with the protagonist and Akwen in the next room.
#include "../../overworld/ow_fixture.h"
#include "game/battle/present/encounterbasic.h"
#include "game/core/flags.h"
#include "game/enemies/oldfoes/checkers.h"
#include "game/text/obj_dialoguer.h"

using namespace ow_test;

namespace {

// Puts the story just before the scene: plot 50, a party of 1, 2 and 3, and the rooms it plays in
// and leaves for. After start(), the tests follow the scene by waiting on its state with
// read_until. SetUp is also called again inside a test to begin another case.
class CheckerField : public Field {
protected:
    void SetUp() override {
        Field::SetUp();
        global.darkzone = 1;
        global.plot = 50;
        global.char_[0] = 1;
        global.char_[1] = 2;
        global.char_[2] = 3;
        room("room_field_checkers6");
        here = room("room_field_checkersboss", 1280, 480);
        next = room("room_forest_area2", 1600, 960);
    }
    int here = -1, next = -1;
    obj_checker_animtest* scene() { return eng::find<obj_checker_animtest>(); }
    void start() {
        enter(here);
        player(60, 240);
        eng::instance_create<obj_checker_animtest>(0, 0);
    }
};

// 60 is also the plot the aftermath leaves behind, so a finished scene does not play again.
TEST_F(CheckerField, NothingHappensOnceTheStoryHasPassed) {
    global.plot = 60;
    start();
    EXPECT_EQ(scene(), nullptr);
}

TEST_F(CheckerField, HoxbyGreetsThePartyByItsGangName) {
    // 0 and 7 both give the plain name, so a value without a gang name of its own falls back to
    // Guys.
    const struct {
        double gang;
        const char* name;
    } rows[] = {{0, "Guys"}, {2, "Hoxby Fan Club."}, {3, "Friendly Fun Gang."}, {7, "Guys"}};
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        SetUp();
        // Set after SetUp and before start(), so the value is in place when the scene is created.
        global.flag[velflags::gangname] = r.gang;
        start();
        ASSERT_TRUE(read_until([] { return eng::exists<obj_dialoguer>(); }, 200));
        EXPECT_EQ(scene()->name, r.name);
        EXPECT_NE(global.msg[1].find(r.name), std::string::npos) << global.msg[1];
    }
}

TEST_F(CheckerField, TheKingIsBornAndTheBattleOfTwelveBegins) {
    start();
    ASSERT_TRUE(read_until([] { return eng::exists<obj_encounterbasic>(); }));
    EXPECT_EQ(global.encounterno, 12);
    EXPECT_EQ(global.specialbattle, 3);
    EXPECT_EQ(global.flag[velflags::battlemusic], 1);
    EXPECT_EQ(scene()->warnpitch, 2);  // Hoxby warned three times
    // The encounter object can appear before type reaches 2, hence a second wait and not a direct
    // check.
    ASSERT_TRUE(read_until([this] { return scene()->type == 2; }, 100));
    EXPECT_FALSE(scene()->visible);
}

TEST_F(CheckerField, TheAftermathWaitsForTheBattleAndLeavesWithAkwen) {
    for (double solved : {0.0, 1.0}) {
        SCOPED_TRACE(solved);
        SetUp();
        global.flag[velflags::puzzlemaster1done] = solved;
        start();
        ASSERT_TRUE(read_until([] { return eng::exists<obj_encounterbasic>(); }));
        ASSERT_TRUE(read_until([this] { return scene()->type == 2; }, 100));
        // However the battle runs, the aftermath stands still until it has ended.
        eng::with<obj_encounterbasic>([](obj_encounterbasic& e) { e.instance_destroy(); });
        // With the encounter object gone, this flag alone stands for a battle under way; con has
        // to hold at 0 through all 200 frames.
        global.fighting = 1;
        frame(200);
        EXPECT_EQ(scene()->con, 0);
        global.fighting = 0;
        global.interact = 1;
        ASSERT_TRUE(read_until([this] { return eng::world().room() == next; }, 8000));
        EXPECT_EQ(global.plot, 60);
        // The mark takes the puzzle flag's value, 0 for 0 and 1 for 1, which is why the scene is
        // run with both.
        EXPECT_EQ(global.flag[velflags::checkertestmark], solved);
        EXPECT_EQ(global.char_[0], 1);
        // Member 2 leaves and 3 moves up a slot, so {1, 2, 3} ends as {1, 3, 0}.
        EXPECT_EQ(global.char_[1], 3);
        EXPECT_EQ(global.char_[2], 0);
        EXPECT_EQ(global.entrance, 1);
    }
}

}  // namespace
