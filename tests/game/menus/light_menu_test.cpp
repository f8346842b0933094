// The light-world menu: its pages, what USE, INFO, DROP and a call leave behind, and that
// every close gives control back.
#include "game/core/flags.h"
#include "game/items/items.h"
#include "game/menus/obj_overworldc.h"
#include "game/text/obj_dialoguer.h"
#include "tests/game/overworld/ow_fixture.h"

using namespace ow_test;

namespace {

// Takes the light menu from its opening press to its close and checks the page, the bag, the HP
// and who has control. make fills the bag and enters the room, open starts the sound log afresh
// and brings up the top row, and finish_text confirms through a text box until it is gone. The
// page is global.menuno: -1 closed, 0 the top row, 1 the items, 3 the calls, 5 an item's actions,
// 9 the wait for a text. global.interact is 5 while the menu holds control and 0 once the player
// has it back.
class LightMenu : public Field {
protected:
    obj_mainchara* p = nullptr;
    void make(std::vector<double> items = {}) {
        global.darkzone = 0;
        for (size_t i = 0; i < items.size(); ++i) global.litem[i] = items[i];
        scr_litemname();
        enter(room_with("room_test_light", {{"obj_mainchara", 300, 200}, {"obj_overworldc", 0, 0}},
                        1280, 960));
        p = eng::find<obj_mainchara>(0);
        frame();
    }
    void open() {
        ow::sound_log().clear();
        press(menu);
        ASSERT_EQ(global.interact, 5);
        ASSERT_EQ(global.menuno, 0);
    }
    // Lets the text box run out by confirming through it.
    void finish_text() {
        // The bound of 400 turns a box that never closes into a failed assertion below instead of
        // a hang.
        for (int i = 0; i < 400 && eng::exists<obj_dialoguer>(); ++i) {
            press(confirm);
            frame();
        }
        ASSERT_FALSE(eng::exists<obj_dialoguer>());
        // One more frame lets the menu see that the box is gone and hand back control.
        frame();
    }
};

TEST_F(LightMenu, OpensWithTheMoveSoundAndClosesOnCancelOrMenu) {
    make();
    for (Button b : {cancel, menu}) {
        frame(3);
        open();
        EXPECT_TRUE(played("snd_menumove"));
        frame(3);
        press(b);
        EXPECT_EQ(global.interact, 0) << b;
        EXPECT_EQ(global.menuno, -1);
        frame();
        EXPECT_EQ(global.interact, 0) << "the closing press does not reopen";
    }
}

TEST_F(LightMenu, ItemCannotBeEnteredWithoutItems) {
    make();
    open();
    ow::sound_log().clear();
    press(confirm);
    EXPECT_EQ(global.menuno, 0);
    EXPECT_FALSE(played("snd_select"));
}

TEST_F(LightMenu, UsingAnItemHealsRemovesItAndGivesControlBack) {
    make({3, 1});  // the bandage, then the hot chocolate
    global.lhp = 10;
    open();
    press(confirm);  // ITEM
    EXPECT_EQ(global.menuno, 1);
    EXPECT_TRUE(played("snd_select"));
    press(confirm);  // the bandage
    EXPECT_EQ(global.menuno, 5);
    press(confirm);  // USE
    EXPECT_EQ(global.menuno, 9);
    EXPECT_EQ(global.lhp, 11);
    EXPECT_EQ(global.litem[0], 1) << "the list closed up";
    EXPECT_TRUE(eng::exists<obj_dialoguer>());
    EXPECT_EQ(global.interact, 5) << "the menu waits for its text";
    finish_text();
    EXPECT_EQ(global.menuno, -1);
    EXPECT_EQ(global.interact, 0);
}

TEST_F(LightMenu, DropFollowsTheItemsOwnRule) {
    struct Case {
        double id;
        bool removed;
        const char* line_start;
        double egg_flag;
    };
    const Case cases[] = {
        {9, false, "* (You fumbled", 0},
        {11, false, "* (You didn't quite", 0},
        {8, true, "* What Egg?", 1},
        {1, true, "* ", 0},
    };
    for (const Case& c : cases) {
        SetUp();
        // Item 4 behind the one dropped shows the outcome: row 0 reads 4 after a removal and the
        // first id after a refusal.
        make({c.id, 4});
        open();
        press(confirm);
        press(confirm);
        press(right);
        press(right);
        EXPECT_EQ(global.menucoord[5], 2);
        press(right);
        EXPECT_EQ(global.menucoord[5], 2) << "no wrapping";
        press(confirm);
        EXPECT_EQ(global.menuno, 9);
        // A backward search from position 0 can match only there, so this tests the beginning of
        // the line.
        EXPECT_EQ(global.msg[0].rfind(c.line_start, 0), 0u) << global.msg[0];
        EXPECT_EQ(global.litem[0], c.removed ? 4 : c.id) << c.id;
        EXPECT_EQ(global.flag[fridgeegg], c.egg_flag);
        finish_text();
        EXPECT_EQ(global.interact, 0);
    }
}

TEST_F(LightMenu, CallingHomeRunsTheCallAndGivesControlBack) {
    make();
    open();
    press(down);
    press(down);
    // CELL is row 2, the last, and can be entered with an empty bag, unlike ITEM.
    EXPECT_EQ(global.menucoord[0], 2);
    press(down);
    EXPECT_EQ(global.menucoord[0], 2);
    press(confirm);  // CELL
    EXPECT_EQ(global.menuno, 3);
    press(confirm);
    EXPECT_EQ(global.menuno, 9);
    EXPECT_TRUE(eng::exists<obj_dialoguer>());
    finish_text();
    EXPECT_EQ(global.interact, 0);
}

TEST_F(LightMenu, CancelBacksOutOnePageAndPlaysMoveOnlyWhenTheCursorDiffers) {
    make({1, 1, 1, 1, 1});
    open();
    press(confirm);
    for (int i = 0; i < 4; ++i) press(down);
    EXPECT_EQ(global.menucoord[1], 4);
    press(confirm);
    ow::sound_log().clear();
    press(cancel);
    EXPECT_EQ(global.menuno, 1);
    EXPECT_EQ(global.menucoord[1], 4);
    // The first cancel's sounds must not count for the second.
    ow::sound_log().clear();
    press(cancel);
    EXPECT_EQ(global.menuno, 0);
    EXPECT_TRUE(played("snd_menumove")) << "row 4 differs from the choice cursor";
}

TEST_F(LightMenu, NextLevelNeedsTheThresholdLessExperience) {
    struct Case {
        double lv, xp, next;
    };
    // Threshold minus experience: level 1 needs 10, so 4 leaves 6; level 10 needs 1700, so 1000
    // leaves 700. At levels 20 and 25 the result is 0 whatever the experience.
    const Case cases[] = {{1, 0, 10},       {1, 4, 6},  {10, 1000, 700},
                          {19, 99000, 999}, {20, 5, 0}, {25, 0, 0}};
    for (const Case& c : cases) EXPECT_EQ(lw_next_exp(c.lv, c.xp), c.next) << c.lv;
    EXPECT_EQ(lw_weapon_name(13), "Mech. Pencil");
    // An id that names no weapon reads None.
    EXPECT_EQ(lw_weapon_name(99), "None");
    EXPECT_EQ(lw_armor_name(14), "Wristwatch");
}

}  // namespace
