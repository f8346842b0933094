// The alley after the rival's scene: what a later visit finds there, by how his battle ended.
#include <gtest/gtest.h>

#include "engine/core/world.h"
#include "game/content/npc/obj_npc_sign.h"
#include "game/core/flags.h"
#include "game/overworld/markers.h"
#include "game/overworld/obj_mainchara.h"
#include "game/overworld/obj_savepoint.h"
#include "game/state/globals.h"
#include "game/story/city/rival_alley.h"
#include "tests/game/battle/enemy/enemy_fixture.h"

namespace {

// The scene object is created in a battle room rather than the shipped alley, so the wall, statue,
// cones and save point counted here are those it makes itself.
class RivalAlley : public be_test::BattleRoom {
protected:
    // Flags and plot must be set before this call, because the object decides what to build within
    // this one frame and, on a later visit, is gone by its end.
    void visit() {
        eng::world().create<obj_ch2_city_ulwick>(0, 0);
        frame();
    }
    const obj_savepoint* save() { return eng::find<obj_savepoint>(0); }
};

TEST_F(RivalAlley, AfterTheNormalRouteTheWallStandsWithTheSavePointAndNoRival) {
    global.plot = 79;
    visit();
    EXPECT_FALSE(eng::exists<obj_ch2_city_ulwick>());
    EXPECT_EQ(eng::count<obj_soliddark>(), 1) << "the wall between the props";
    ASSERT_NE(save(), nullptr);
    EXPECT_EQ(save()->x, 460);
    EXPECT_EQ(save()->y, 100);
    EXPECT_FALSE(eng::exists<obj_npc_sign>());
}

// Three values choose this version: the frozen flag, progress 6 and a failed flag left unset. The
// save point then stands at x 386 instead of 460.
TEST_F(RivalAlley, AfterTheFreezingTheStatueConesAndTheOtherSavePointStand) {
    global.plot = 79;
    global.flag[velflags::rivalfrozen] = 1;
    global.flag[velflags::sidebprogress] = 6;
    visit();
    const obj_npc_sign* statue = eng::find<obj_npc_sign>(0);
    ASSERT_NE(statue, nullptr);
    EXPECT_EQ(statue->x, 607);
    EXPECT_EQ(statue->y, 97);
    EXPECT_EQ(eng::count<obj_soliddark>(), 0) << "the wall is gone";
    EXPECT_EQ(eng::count<obj_marker>(), 8) << "two props and six cones";
    ASSERT_NE(save(), nullptr);
    EXPECT_EQ(save()->x, 386);
}

// The statue and the rest of the alley are decided separately. The frozen flag alone keeps the
// statue, while the failed flag brings back the wall and the save point at 460.
TEST_F(RivalAlley, AFrozenRivalWhoseRouteFailedLaterKeepsTheNormalAlley) {
    global.plot = 79;
    global.flag[velflags::rivalfrozen] = 1;
    global.flag[velflags::sidebprogress] = 6;
    global.flag[velflags::sidebfailed] = 1;
    visit();
    EXPECT_TRUE(eng::exists<obj_npc_sign>()) << "the ice stays";
    EXPECT_EQ(eng::count<obj_soliddark>(), 1);
    ASSERT_NE(save(), nullptr);
    EXPECT_EQ(save()->x, 460);
}

// The player is made before the scene so that it finds him on its first frame. At x 300 it waits
// with con at -1; at 310 it has moved to 2 within two frames and taken control from the player.
TEST_F(RivalAlley, TheMeetingStartsOnlyOnceVrellIsPastTheCorner) {
    global.plot = 75;
    auto* p = eng::world().create<obj_mainchara>(300, 140);
    visit();
    auto* s = eng::find<obj_ch2_city_ulwick>(0);
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->con, -1);
    p->x = 310;
    frame(2);
    EXPECT_EQ(s->con, 2) << "the meeting is queued";
    EXPECT_EQ(global.interact, 1);
}

}  // namespace
