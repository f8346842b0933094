// The dark menu's ITEM page as a player uses it: the item, the target, the HP and the list.
#include <set>
#include <string>

#include "engine/render/layout.h"
#include "game/core/flags.h"
#include "game/menus/itemuse.h"
#include "game/menus/obj_darkcontroller.h"
#include "game/text/obj_dialoguer.h"
#include "tests/game/overworld/ow_fixture.h"

using namespace ow_test;

namespace {

class ItemPage : public Field {
protected:
    obj_darkcontroller* dc = nullptr;
    void make(std::vector<double> items, std::array<double, 3> party = {1, 2, 0}) {
        global.darkzone = 1;
        global.char_ = party;
        for (int c = 1; c <= 4; ++c) global.maxhp[size_t(c)] = 100, global.hp[size_t(c)] = 10;
        for (size_t i = 0; i < items.size(); ++i) global.item[i] = items[i];
        enter(room_with("room_test_dark",
                        {{"obj_mainchara", 300, 200}, {"obj_darkcontroller", 0, 0}}, 1280, 960));
        dc = eng::find<obj_darkcontroller>(0);
        frame();
        press(menu);
        frame(3);
        press(confirm);  // ITEM
        frame(3);
    }
    void step(Button b) {
        press(b);
        frame(3);
    }
};

TEST_F(ItemPage, UsingAnItemOnOneMemberHealsItAndShrinksTheList) {
    make({8, 5});   // a Darkburger, a BrokenCake
    step(confirm);  // USE
    EXPECT_EQ(global.submenu, 2);
    step(confirm);  // the Darkburger
    EXPECT_EQ(global.submenu, 5);
    step(right);  // Zunka
    EXPECT_EQ(global.charselect, 1);
    EXPECT_EQ(global.faceaction[1], 7);
    step(confirm);
    EXPECT_EQ(global.hp[2], 80);
    EXPECT_EQ(global.hp[1], 10);
    EXPECT_EQ(global.item[0], 5) << "the list closed up";
    EXPECT_EQ(global.submenu, 2);
    EXPECT_EQ(global.charselect, -1);
}

TEST_F(ItemPage, ItemsActAsTheirRowsSay) {
    struct Case {
        double id;
        int target_slot;  // -1: a whole-party item
        double vrell_hp, zunka_hp, left_in_slot0;
    };
    const Case cases[] = {
        {14, 0, 100, 10, 0},  // Favwich: capped at the maximum
        {22, 1, 10, 70, 8},   // DD-Burger leaves a Darkburger behind
        {11, -1, 80, 80, 0},  // ClubsSandwich heals everyone
        {32, 1, 10, 1, 0},    // S.POISON never goes below 1
        {21, 1, 10, 20, 0},   // one's own tea heals 10
        {18, 1, 10, 100, 0},  // Vrell's tea heals Zunka 120
    };
    for (const Case& c : cases) {
        SetUp();
        make({c.id});
        step(confirm);
        step(confirm);
        if (c.target_slot > 0) step(right);
        step(confirm);
        EXPECT_EQ(global.hp[1], c.vrell_hp) << c.id;
        EXPECT_EQ(global.hp[2], c.zunka_hp) << c.id;
        EXPECT_EQ(global.item[0], c.left_in_slot0) << c.id;
    }
}

TEST_F(ItemPage, TossAsksThenRemovesTheItem) {
    make({5, 8});
    step(right);  // TOSS
    step(confirm);
    EXPECT_EQ(global.submenu, 3);
    step(confirm);
    EXPECT_EQ(global.submenu, 7);
    EXPECT_EQ(global.charselect, 3) << "the whole party is highlighted while asking";
    step(confirm);
    EXPECT_EQ(global.item[0], 8);
    EXPECT_EQ(global.item[1], 0);
    EXPECT_EQ(global.submenu, 3);
}

// The line at the top: the item's long description while choosing, and the toss question
// naming the item as the list shows it.
TEST_F(ItemPage, TheTopLineDescribesTheItemAndTheTossQuestionUsesItsMenuName) {
    make({7});  // a Spincake: "SpinCake" in the menu
    step(confirm);  // USE
    ASSERT_EQ(global.submenu, 2);
    EXPECT_EQ(dc->item_top_line(), "A pastry in the shape of a top.\nHeals 140 HP to the team.");
    step(cancel);
    step(right);    // TOSS
    step(confirm);
    step(confirm);
    ASSERT_EQ(global.submenu, 7);
    EXPECT_EQ(dc->item_top_line(), "Really throw away the\nSpinCake?");
}

// The KEY page keeps its names and descriptions between frames: what it shows follows the key
// items as they are used up or gained, and a description that counts what has been done.
TEST_F(ItemPage, TheKeyPageShowsTheKeyItemsHeldAsTheyChange) {
    global.keyitem = {};
    global.keyitem[0] = 2;   // Egg
    global.keyitem[1] = 10;  // EmptyDisk
    make({5});
    step(right);
    step(right);  // KEY: the list shows the key items
    auto drawn = [&] {
        eng::layout_record_enable(true);
        frame();
        std::set<std::string> seen;
        const eng::LayoutFrame& f = eng::layout_frame();
        for (size_t i = 0; i < f.text_count; ++i) seen.insert(f.texts[i].text);
        eng::layout_record_enable(false);
        return seen;
    };
    std::set<std::string> seen = drawn();
    EXPECT_TRUE(seen.count("Egg"));
    EXPECT_TRUE(seen.count("EmptyDisk"));
    step(confirm);
    ASSERT_EQ(global.submenu, 4);
    EXPECT_EQ(dc->item_top_line(), "Not too important, not too unimportant.");
    step(right);
    EXPECT_EQ(dc->item_top_line(), "A data disk from a strange machine.\nDidn't someone want this?");

    global.keyitem[0] = 0;   // the Egg used up
    global.keyitem[1] = 3;   // a BrokenCake in the disk's place
    global.keyitem[3] = 13;  // and a ShadowCrystal under it
    seen = drawn();
    EXPECT_FALSE(seen.count("Egg"));
    EXPECT_FALSE(seen.count("EmptyDisk"));
    EXPECT_TRUE(seen.count("BrokenCake"));
    EXPECT_TRUE(seen.count("ShadowCrystal"));
    EXPECT_EQ(dc->item_top_line(), "Though broken, it seethes with power.\nA master smith could fix it.");
    step(down);
    ASSERT_EQ(global.submenucoord[4], 3);
    EXPECT_TRUE(drawn().count("A sharp shadow moves like water in the hand.\nYou have collected [0]."));
    global.flag[velflags::jesterprogress] = 6;
    EXPECT_TRUE(drawn().count("A sharp shadow moves like water in the hand.\nYou have collected [1]."));
}

// Each eater of the CD Bagel gets a tune of its own besides the heal.
TEST_F(ItemPage, TheCdBagelPlaysItsEatersOwnTune) {
    struct Case {
        std::array<double, 3> party;
        int target_slot;
        const char* tune;
    };
    const Case cases[] = {{{1, 2, 3}, 0, "snd_cd_bagel_vrell"},
                          {{1, 2, 3}, 1, "snd_cd_bagel_zunka"},
                          {{1, 2, 3}, 2, "snd_cd_bagel_akwen"},
                          {{1, 4, 0}, 1, "snd_cd_bagel_ivrana"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tune);
        SetUp();
        make({16}, c.party);
        step(confirm);
        step(confirm);
        for (int k = 0; k < c.target_slot; ++k) step(right);
        ow::sound_log().clear();
        step(confirm);
        EXPECT_EQ(global.hp[size_t(c.party[size_t(c.target_slot)])], 90);
        int tunes = 0;
        for (const auto& snd : ow::sound_log()) {
            if (snd.rfind("snd_cd_bagel_", 0) != 0) continue;
            ++tunes;
            EXPECT_EQ(snd, c.tune);
        }
        EXPECT_EQ(tunes, 1);
    }
}

TEST_F(ItemPage, NothingToUseOrCannotBeUsedStaysPut) {
    make({});
    step(confirm);
    EXPECT_EQ(global.submenu, 1) << "no items: USE is not entered";
    SetUp();
    make({3});  // a Glowshard has no target
    step(confirm);
    ow::sound_log().clear();
    step(confirm);
    EXPECT_EQ(global.submenu, 2);
    EXPECT_TRUE(ow::sound_log().empty());
}

TEST_F(ItemPage, ATextItemClosesTheMenuAndControlComesBack) {
    make({27});  // TensionBit
    step(confirm);
    step(confirm);
    step(confirm);
    EXPECT_EQ(global.interact, 6);
    EXPECT_EQ(global.item[0], 27) << "it stays";
    for (int i = 0; i < 300 && eng::exists<obj_dialoguer>(); ++i) step(confirm);
    frame();
    EXPECT_EQ(global.interact, 0);
}

TEST_F(ItemPage, CancelWalksBackToTheTopRow) {
    make({8});
    step(confirm);
    step(confirm);
    step(cancel);
    EXPECT_EQ(global.submenu, 2);
    step(cancel);
    EXPECT_EQ(global.submenu, 1);
    step(cancel);
    EXPECT_EQ(global.menuno, 0);
    EXPECT_EQ(global.interact, 5);
}

}  // namespace
