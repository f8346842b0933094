// The cutscene step editor: what its clicks and keys lay out, and the scene commands it writes.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/room.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/platform/platform.h"
#include "game/cutscene/actor.h"
#include "game/devtools/cutscene_maker.h"
#include "game/devtools/cutscene_test.h"
#include "game/overworld/obj_mainchara.h"
#include "game/state/globals.h"
#include "tests/game/battle/enemy/enemy_fixture.h"

namespace {

// The pointer never moves in these tests. A walk is laid out by placing a cell's start relative to
// it and clicking, so the offset from start to pointer decides the direction.
class CutsceneMaker : public be_test::BattleRoom {
protected:
    obj_cutscene_maker* m = nullptr;
    double mx = 0, my = 0;
    void SetUp() override {
        BattleRoom::SetUp();
        m = eng::world().create<obj_cutscene_maker>(0, 0);
        eng::input_inject_mouse(200, 150, 0);
        eng::input_begin_frame();
        // Read back after the injected position has taken effect, because the tests need room
        // coordinates and the injection takes window ones.
        mx = eng::mouse_x();
        my = eng::mouse_y();
    }
    // One editor frame with these keys pressed and, when `click`, the left button.
    void frame(std::initializer_list<int> keys, bool click = false) {
        // Keys and button go down before the frame begins and are let go in a further frame, so
        // each call counts as a fresh press.
        for (int k : keys) eng::input_inject_key(k, true);
        eng::input_inject_mouse(200, 150, click ? 1 : 0);
        eng::input_begin_frame();
        m->step();
        for (int k : keys) eng::input_inject_key(k, false);
        eng::input_inject_mouse(200, 150, 0);
        eng::input_begin_frame();
    }
    static int key(char c) { return eng::vk_a + (c - 'A'); }
};

TEST_F(CutsceneMaker, NothingMovedWritesAnEmptyText) {
    // Old text is put there first, so an empty clipboard afterwards shows that Space overwrites it
    // even with nothing to write.
    eng::platform_set_clipboard("old");
    frame({eng::vk_space});
    EXPECT_EQ(eng::platform_get_clipboard(), "");
    EXPECT_EQ(m->written, "");
}

TEST_F(CutsceneMaker, AClickToTheRightIsWrittenOnceItsStepIsClosed) {
    // The start lies 61 to the left and 3 below the pointer. The horizontal distance is larger, so
    // the walk goes right and the end stays on the start's row.
    m->cell(0, 0).startx = mx - 61;
    m->cell(0, 0).starty = my + 3;
    frame({}, true);
    // The end point keeps the start's row and snaps to the grid.
    EXPECT_EQ(m->cell(0, 0).endx, std::round(mx / 20) * 20);
    EXPECT_EQ(m->cell(0, 0).endy, std::round((my + 3) / 20) * 20);
    EXPECT_EQ(m->cell(0, 0).cardinal, "r");
    frame({eng::vk_space});
    EXPECT_EQ(m->written, "");  // the open step is not written
    frame({key('N')});
    EXPECT_EQ(m->step_max, 1);
    // Closing a step begins the next one where the actor arrived, so walks join up.
    EXPECT_EQ(m->cell(1, 0).startx, m->cell(0, 0).endx);
    frame({eng::vk_space});
    const std::string want = "c_sel(\"zu\")#c_walk(\"zu\",\"r\",3,30)#";
    EXPECT_EQ(eng::platform_get_clipboard(), want);
    // A walk laid out in the new step waits for the next N.
    m->cell(1, 0).startx = mx + 5;
    // Now the pointer is 80 below the start and only 5 to its left, so the vertical distance wins
    // and the walk goes down.
    m->cell(1, 0).starty = my - 80;
    frame({}, true);
    EXPECT_EQ(m->cell(1, 0).cardinal, "d");
    frame({eng::vk_space});
    // The new walk belongs to the open step, so the text must still be the first step's alone.
    EXPECT_EQ(m->written, want);
    frame({key('N')});
    frame({eng::vk_space});
    EXPECT_EQ(m->written, want + "c_sel(\"zu\")#c_walk(\"zu\",\"d\",3,30)#");
}

TEST_F(CutsceneMaker, HiddenActorsAreWrittenAndTheSelectionStopsAtEight) {
    // Twelve presses are more than the range allows, so the selection has to stop at 8 rather than
    // wrap. The twelve presses of key 1 further down test the stop at 0.
    for (int i = 0; i < 12; ++i) frame({eng::vk_0 + 2});
    EXPECT_EQ(m->actor_selected, 8);
    m->cell(0, 8).startx = mx;
    m->cell(0, 8).starty = my + 100;
    frame({}, true);
    EXPECT_EQ(m->cell(0, 8).cardinal, "u");
    frame({key('N')});
    frame({eng::vk_space});
    // Actor 8 is written under the same name as actor 0 in the test above.
    EXPECT_EQ(m->written, "c_sel(\"zu\")#c_walk(\"zu\",\"u\",3,30)#");
    for (int i = 0; i < 12; ++i) frame({eng::vk_0 + 1});
    EXPECT_EQ(m->actor_selected, 0);
}

TEST_F(CutsceneMaker, GhostsSetOffEveryTenFramesForAMovedActor) {
    m->cell(0, 0).startx = mx - 61;
    m->cell(0, 0).starty = my;
    frame({}, true);
    // Only draw is called here, so the ghost timing must advance with drawing and not with step.
    // Nine draws make nothing and the tenth makes one half-transparent actor.
    for (int f = 0; f < 9; ++f) m->draw();
    EXPECT_EQ(eng::count<obj_actor>(), 0);
    m->draw();
    EXPECT_EQ(eng::count<obj_actor>(), 1);
    EXPECT_EQ(eng::find<obj_actor>()->image_alpha, 0.5);
}

}  // namespace

namespace {

TEST_F(CutsceneMaker, TheTestSceneWaitsForControlToBeFree) {
    // The player already stands to the right of the scene, 800 against 760, so between the two
    // steps only global.interact changes. Once it is free, a single step carries con from 0 to 2
    // and takes control again.
    eng::world().create<obj_mainchara>(800, 200);
    auto* t = eng::world().create<obj_cutscene_test>(760, 200);
    global.interact = 1;
    t->step();
    EXPECT_EQ(t->con, 0);
    global.interact = 0;
    t->step();
    EXPECT_EQ(t->con, 2);
    EXPECT_EQ(global.interact, 1);
}

}  // namespace
