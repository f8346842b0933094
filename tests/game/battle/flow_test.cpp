// A whole battle from the field: entered through the battle-start, heroes and enemies made,
// a turn chosen and played through to the enemies' wave and back to the menu.
#include "battle_fixture.h"
#include "game/battle/battle_start.h"
#include "game/battle/obj_battlecontroller.h"
#include "game/battle/present/heroes.h"
#include "game/core/flags.h"

using namespace battle_test;
using ow_test::confirm;
using ow_test::left;

namespace {

class Flow : public Battle {
protected:
    void SetUp() override {
        Battle::SetUp();
        enter(room_with("room_test_field", {{"obj_mainchara", 300, 240}}, 1280, 960));
        party({{{1, 90, 90}, {}, {}}});
        global.charname[1] = "Vrell";
        global.at[1] = 10;
        global.flag[velflags::battlemusic] = 1;
    }
    obj_battlecontroller* bc() { return battlecontroller(); }
};

TEST_F(Flow, ABattleFromTheFieldReachesTheMenuThenTheEnemiesTurnAndBack) {
    global.flag[velflags::encounterflagno] = 0;
    scr_battle(1, 0, 0, 0, 0);
    EXPECT_EQ(bc(), nullptr);
    frame(30);
    ASSERT_NE(bc(), nullptr);
    EXPECT_EQ(global.fighting, 1);
    EXPECT_EQ(eng::count<obj_heroparent>(), 1);
    EXPECT_GE(global.monster[0] + global.monster[1] + global.monster[2], 1);
    EXPECT_EQ(global.myfight, 0);
    frame(3);
    press(left);
    frame(2);
    press(confirm);  // DEFEND
    EXPECT_EQ(global.tension, 40);
    int n = 0;
    while (global.myfight != -1 && n++ < 200) frame();
    EXPECT_EQ(global.mnfight, 1);
    n = 0;
    while (global.mnfight != 2 && n++ < 400) frame();
    EXPECT_EQ(global.mnfight, 2);
    n = 0;
    while (global.myfight != 0 && n++ < 1000) frame();
    EXPECT_EQ(global.myfight, 0);
    EXPECT_EQ(global.charaction[0], 0);
}

}  // namespace
