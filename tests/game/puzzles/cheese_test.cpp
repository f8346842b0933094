// The cheeses and the cheese maze: which cheese asks and which reacts to touch, the mouse
// that runs in and the battle it starts, what a battle spends, and the maze's far side.
#include <gtest/gtest.h>

#include "engine/core/world.h"
#include "game/core/flags.h"
#include "game/core/user_events.h"
#include "game/overworld/markers.h"
#include "game/puzzles/cheese/mazecheese.h"
#include "game/text/obj_choicer.h"
#include "tests/game/content/npc/talk_fixture.h"
#include "tests/game/story/story_fixture.h"

using namespace ow_test;

namespace {

// Places cheeses by hand in a room, steps frames, and reads the outcome from the global flags,
// global.encounterno and each cheese's type and con. Flags that choose a cheese's kind are set
// before the cheese is created, because the kind is checked straight after creation with no frame
// between. A battle starts either by touch, with the player's box moved onto the cheese, or by the
// talk event and a choice. The maze's controller is created after the cheeses and spends those
// already behind the player.
class MazeCheese : public story_test::ShippedRooms {
protected:
    void SetUp() override {
        ShippedRooms::SetUp();
        global.darkzone = 1;
        global.char_ = {1, 0, 0};
        // Zero means no battle asked for. The waits below stop at the first nonzero value, so a
        // number left over would end them at once.
        global.encounterno = 0;
    }
    void maze(double player_x = 40) {
        in_room("room_dw_city_cheesemaze", 1600, 480, 300);
        p->x = player_x;
    }
    obj_mazecheese* cheese(double x, double y = 300) { return eng::instance_create<obj_mazecheese>(x, y); }
    // Reads the question up to its choice and answers with the direction held.
    void answer(Button b) {
        // Presses confirm once a frame, so pages of any length are read through, but gives up
        // after 300 frames. The assert after it ends only this helper, not the calling test.
        for (int i = 0; i < 300 && !eng::exists<obj_choicer_neo>(); ++i) {
            press(confirm);
            frame();
        }
        ASSERT_TRUE(eng::exists<obj_choicer_neo>());
        frame(4);
        hold({b});
        frame(2);
        // Confirm is written straight into the input arrays while the direction is still held, so
        // one frame sees both the chosen side and the confirmation.
        global.input_pressed[confirm] = 1;
        global.input_held[confirm] = 1;
        frame();
        release_all();
    }
    // Frames until the cheese asks for its battle; -1 when it never does.
    int frames_to_battle(int limit = 200) {
        // Counting starts at 1, so the result is the number of frames run and can't be mistaken
        // for the -1 of a battle that never came.
        for (int i = 1; i <= limit; ++i) {
            frame();
            if (global.encounterno != 0) return i;
        }
        return -1;
    }
};

TEST_F(MazeCheese, ItsPlaceAndTheFlagsChooseWhatKindItIs) {
    const struct {
        double x;
        int cleared, placed;
        double type, frame;
    } cases[] = {
        {300, 0, 0, 1, 0}, {900, 0, 0, 2, 0}, {300, 1, 0, 4, 1},
        {900, 1, 0, 2, 0}, {900, 0, 1, 4, 1}, {300, 0, 1, 1, 0},
    };
    // Both flags are rewritten each round, so no case inherits from the one before. The cleared
    // flag spends the cheese at 300 but not the one at 900, and the placed flag does the reverse:
    // {900, 1, 0} stays type 2, while {900, 0, 1} gives type 4 with frame 1.
    for (const auto& c : cases) {
        global.flag[cheesemazecleared] = c.cleared;
        global.flag[cheeseplaced] = c.placed;
        maze();
        obj_mazecheese* m = cheese(c.x);
        EXPECT_EQ(m->type, c.type) << "x " << c.x << " cleared " << c.cleared << " placed " << c.placed;
        EXPECT_EQ(m->image_index, c.frame);
    }
}

TEST_F(MazeCheese, TouchingAFarCheeseSendsAMouseAndTwoMiceAndSpendsEveryCheese) {
    maze(880);
    obj_mazecheese* near = cheese(300);
    obj_mazecheese* far = cheese(900);
    p->x = far->x;
    // The bracket is the distance from the top of his box to his origin. With y 300 and a box top
    // of 320 it is -20, so a cheese at 300 puts him at 280 and his box top exactly on 300.
    p->y = far->y + (p->y - p->bbox_top());  // his mask box on it
    const int at = frames_to_battle();
    ASSERT_GT(at, 0) << "touching the cheese started no battle";
    EXPECT_EQ(global.encounterno, 54) << "two mice";
    EXPECT_EQ(global.flag[encounterflagno], enc_cheese_touch);
    EXPECT_EQ(global.flag[cheeseplaced], 1);
    EXPECT_GE(at, 30) << "the mouse runs in first";
    // The cheeses are checked some frames after the battle is asked for. The one at 300 was never
    // touched, yet it is spent too.
    frame(30);
    EXPECT_EQ(global.flag[cheesemazeend], 1);
    EXPECT_EQ(near->type, 4);
    EXPECT_EQ(near->image_index, 1);
    EXPECT_EQ(far->type, 4);
}

TEST_F(MazeCheese, TheMouseNeverComesFromAboveTheLane) {
    maze(880);
    // Placed at 100, well above the lane, so a mouse that simply took the cheese's height would
    // fail the 240 bound below.
    obj_mazecheese* far = cheese(900, 100);
    p->x = far->x;
    p->y = far->y + (p->y - p->bbox_top());  // his mask box on it
    frame(3);
    const int mouse = spr("spr_nibbet_idle");
    const obj_marker* figure = nullptr;
    // The mouse is a plain marker, so it is told from other markers by its sprite. The pointer is
    // used before another frame can destroy the marker.
    eng::with<obj_marker>([&](obj_marker& m) {
        if (m.sprite_index == mouse) figure = &m;
    });
    ASSERT_NE(figure, nullptr);
    EXPECT_GE(figure->y, 240);
    EXPECT_LT(figure->hspeed(), 0) << "it dashes in from the right";
}

TEST_F(MazeCheese, ANearCheeseAsksFirstAndItsBattleClearsTheMaze) {
    maze(280);
    obj_mazecheese* near = cheese(300);
    obj_mazecheese* other = cheese(500);
    // The talk event is sent directly, so he needn't face the cheese. Left accepts the offer;
    // right, in the next test, declines it.
    near->user_event(uev::interactable::talk);
    EXPECT_EQ(near->con, 1);
    answer(left);
    EXPECT_TRUE(confirm_until([&] { return global.encounterno != 0; }, 600));
    EXPECT_EQ(global.encounterno, 66) << "one mouse for a cheese that asked";
    EXPECT_EQ(global.flag[encounterflagno], enc_cheese_question);
    frame(30);
    EXPECT_EQ(near->type, 4) << "only the touched cheese is spent";
    EXPECT_EQ(other->type, 1);
    EXPECT_EQ(other->con, 0);
}

TEST_F(MazeCheese, DecliningTheQuestionLeavesEveryCheeseAsItWas) {
    maze(280);
    obj_mazecheese* near = cheese(300);
    obj_mazecheese* other = cheese(500);
    near->user_event(uev::interactable::talk);
    answer(right);
    for (int i = 0; i < 120 && d_ex(); ++i) frame();
    // Runs on after the dialogue has closed, so a mouse or battle that came late would still be
    // caught.
    frame(60);
    EXPECT_EQ(global.encounterno, 0) << "no mouse, no battle";
    EXPECT_EQ(global.interact, 0);
    for (obj_mazecheese* c : {near, other}) {
        EXPECT_EQ(c->con, 0);
        EXPECT_EQ(c->type, 1);
    }
}

TEST_F(MazeCheese, ASpentCheeseOnlyGivesItsRemark) {
    global.flag[cheesemazecleared] = 1;
    maze(280);
    obj_mazecheese* spent = cheese(300);
    spent->user_event(uev::interactable::talk);
    EXPECT_TRUE(d_ex());
    // Must be fatal, since the next line reads the first entry.
    ASSERT_FALSE(shown().empty());
    EXPECT_NE(shown()[0].find("heat of battle"), std::string::npos);
    EXPECT_TRUE(finish());
    EXPECT_EQ(global.interact, 0);
    EXPECT_EQ(global.encounterno, 0) << "no battle from a spent cheese";
}

// Adds nothing to the fixture; the new name only groups the controller's tests apart.
class CheeseMaze : public MazeCheese {};

TEST_F(CheeseMaze, PassingWithoutTheBattleCrushesTheCheesesBehindSilently) {
    maze(1200);
    obj_mazecheese* behind = cheese(900);
    obj_mazecheese* ahead = cheese(1400);
    eng::instance_create<obj_controller_city_cheesemaze>(0, 0);
    frame();
    // The controller has already run one frame with him at 1200. From 1290 the cheese at 900 lies
    // behind and is spent, while the one at 1400 keeps type 2.
    p->x = 1290;
    frame();
    EXPECT_FALSE(d_ex());
    EXPECT_EQ(global.flag[cheesemazepassed], 1);
    EXPECT_EQ(global.flag[cheesemazecleared], 1);
    EXPECT_EQ(behind->type, 4);
    EXPECT_EQ(ahead->type, 2);
    EXPECT_EQ(eng::count<obj_controller_city_cheesemaze>(), 0);
}

TEST_F(CheeseMaze, PassingAfterTheBattleIvranaCriesOutOnce) {
    global.flag[cheesemazecleared] = 1;
    maze(1200);
    auto* block = eng::instance_create<obj_solidblock_destructable>(600, 100);
    // The block is gone after the next frame, so its id is kept and looked up instead of touching
    // the old pointer.
    const int bid = block->id;
    eng::instance_create<obj_controller_city_cheesemaze>(0, 0);
    frame();
    EXPECT_EQ(eng::get<obj_solidblock_destructable>(bid), nullptr) << "the breakable walls go";
    p->x = 1290;
    frame();
    EXPECT_TRUE(d_ex());
    EXPECT_EQ(global.interact, 1);
    EXPECT_TRUE(finish());
    EXPECT_EQ(global.interact, 0);
    EXPECT_EQ(eng::count<obj_controller_city_cheesemaze>(), 0);
}

TEST_F(CheeseMaze, ARevisitAfterPassingHasNoControllerAndTheCheesesBehindAreSpent) {
    global.flag[cheesemazepassed] = 1;
    maze();
    obj_mazecheese* behind = cheese(900);
    obj_mazecheese* ahead = cheese(1400);
    eng::instance_create<obj_controller_city_cheesemaze>(0, 0);
    // No frame has run since it was created, so the controller goes during its own creation.
    EXPECT_EQ(eng::count<obj_controller_city_cheesemaze>(), 0);
    EXPECT_EQ(behind->type, 4);
    EXPECT_EQ(behind->con, 999);
    EXPECT_EQ(ahead->type, 2);
}

}  // namespace

namespace {

// Built on the talk fixture, not MazeCheese, so the test sets the dark zone and clears the
// encounter number itself.
class DroppedCheese : public npc_test::Talk {};

TEST_F(DroppedCheese, TheBalloonsCheeseFallsToTheLaneAndSendsThreeMice) {
    global.darkzone = 1;
    global.encounterno = 0;
    global.flag[cheeseplaced] = 1;  // would spend a maze cheese; this one always starts whole
    in_room("room_dw_city_postbaseball_2", 4000, 480, 100);
    auto* c = eng::instance_create<obj_mazecheese>(300, 150);
    EXPECT_EQ(c->type, 2);
    EXPECT_EQ(c->image_index, 0);
    // It falls from 150 to 312, and fallcon 2 marks the landing. The player is placed only
    // afterwards, because his position is worked out from the cheese's final y.
    for (int i = 0; i < 60 && c->fallcon != 2; ++i) frame();
    EXPECT_EQ(c->fallcon, 2);
    EXPECT_DOUBLE_EQ(c->y, 312);
    p->x = c->x;
    p->y = c->y + (p->y - p->bbox_top());  // his mask box on it
    for (int i = 0; i < 120 && global.encounterno == 0; ++i) frame();
    EXPECT_EQ(global.encounterno, 79) << "three mice";
    EXPECT_EQ(global.flag[encounterflagno], enc_cheese_touch);
}

}  // namespace
