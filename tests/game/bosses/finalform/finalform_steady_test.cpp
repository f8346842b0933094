// The final form's puppet, strings and guards, drawn frame after frame, ask the heap for
// nothing once they run.
#include <gtest/gtest.h>

#include "engine/core/world.h"
#include "game/battle/present/heart.h"
#include "game/bosses/finalform/finalform.h"
#include "game/bosses/finalform/guards.h"
#include "game/state/globals.h"
#include "tests/engine/core/alloc_counter.h"
#include "tests/game/battle/present/present_fixture.h"

namespace {

class SteadyFinalForm : public present_test::Screen {};

TEST_F(SteadyFinalForm, ThePuppetItsStringsAndTheGuardsDrawWithoutHeapAllocations) {
    party({1, 2, 3});
    global.fighting = 1;
    global.monster = {1, 0, 0};
    global.monstermaxhp[0] = global.monsterhp[0] = 4809;
    auto* b = eng::instance_create<obj_jubbert_neo_enemy>(460, 80);
    eng::instance_create<obj_heart>(300, 200);
    for (int k = 0; k < 3; ++k) eng::instance_create<obj_jneo_tiny_akwen>(460, 80);
    // Each pose the battle holds for long: idle, the shock, the laugh, frozen. (The dance's
    // shots and charge glows are the attacks' and are measured with the waves.)
    for (double mode : {1.0, 40.0, 41.0, 99.0}) {
        b->partmode = mode;
        b->hurttimer2 = 0;
        frame(30);
        alloc_counter::start();
        frame(60);
        EXPECT_EQ(alloc_counter::stop(), 0) << "pose " << mode;
    }
}

}  // namespace
