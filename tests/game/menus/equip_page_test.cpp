// The dark menu's EQUIP page: who may wear what, the swap with the bag, the preview, the list.
#include <functional>

#include "game/items/item_tables.h"
#include "game/menus/menu_writers.h"
#include "tests/game/menus/dark_pages_fixture.h"

using namespace ow_test;

namespace {

// Walks the EQUIP lists by button presses and checks what a confirm does to the worn item, the bag
// row, the sounds, the remark and the preview. A test builds the menu with make, sets the worn ids
// and the bag rows in the globals, then calls to_list to reach a list, since the press acts on
// whatever those globals hold by then. Worn ids are indexed by character, 1 for the protagonist,
// while to_list counts party slots from 0.
class EquipPage : public DarkPages {
protected:
    // EQUIP for party slot `member`, on slot row `slot` (0 weapon, 1 armor 1, 2 armor 2).
    void to_list(int member, int slot) {
        choose(1);
        for (int k = 0; k < member; ++k) step(right);
        step(confirm);
        for (int k = 0; k < slot; ++k) step(down);
        step(confirm);
        // Submenu 12 is the weapon list, 13 and 14 are the armor lists. The helper has to return
        // void, because a failed ASSERT does a bare return.
        ASSERT_EQ(global.submenu, 12 + slot);
    }
    std::string remark() {
        obj_menuwriter* w = eng::find<obj_menuwriter>(0);
        return w ? w->msg : "<none>";
    }
};

TEST_F(EquipPage, EquippingSwapsTheWornItemIntoTheBagRow) {
    make();
    global.charweapon[1] = 1;  // Wood Blade
    global.weapon[0] = 0;
    global.weapon[1] = 5;  // Spookysword
    global.at[1] = 10;
    to_list(0, 0);
    step(down);
    EquipPreview pv = equip_preview(12);
    EXPECT_TRUE(pv.may);
    // A gain is already in the value: 10 attack plus the difference of 2 makes 12.
    EXPECT_EQ(pv.value[0], 12);
    EXPECT_EQ(pv.diff[0], 2);
    auto s = sounds_of([&] { step(confirm); });
    EXPECT_NE(std::find(s.begin(), s.end(), "snd_equip"), s.end());
    EXPECT_EQ(global.charweapon[1], 5);
    EXPECT_EQ(global.weapon[1], 1);
    EXPECT_EQ(global.weapon[0], 0) << "the bag is not compacted";
    EXPECT_EQ(global.itemat[1][0], weapon_record(5).at);
    EXPECT_EQ(global.submenu, 11);
    EXPECT_EQ(remark(), " ") << "the protagonist's remark is blank";
}

TEST_F(EquipPage, WhoMayWearAnEntryDecidesAndTheMemberAlwaysRemarks) {
    struct Case {
        int member;  // party slot
        int slot;    // 0 weapon, 1 armor 1
        double bag;  // the bag row's id
        bool equips;
    };
    const Case cases[] = {
        {0, 0, 0, false},  // an empty weapon row: nobody takes a weapon off
        {1, 0, 0, false},
        {0, 1, 0, true},   // an empty armor row takes the worn armor off
        {1, 1, 0, false},  // ...except for Zunka
        {1, 0, 5, false},  // Spookysword is Vrell's
        {1, 0, 6, true},   // Brave Ax is Zunka's
    };
    for (const Case& c : cases) {
        // gtest calls SetUp once per test, and a case ends on a list or on the slot row, so each
        // case starts the fixture afresh.
        SetUp();
        make({1, 2, 0});
        global.charweapon[1] = 1;
        global.charweapon[2] = 2;
        global.chararmor1[1] = global.chararmor1[2] = 1;
        if (c.slot == 0)
            global.weapon[0] = c.bag;
        else
            global.armor[0] = c.bag;
        to_list(c.member, c.slot);
        // Holds because the party above is 1, 2: slot 0 is character 1, slot 1 is character 2.
        int ch = c.member + 1;
        double worn = c.slot == 0 ? global.charweapon[size_t(ch)] : global.chararmor1[size_t(ch)];
        auto s = sounds_of([&] { step(confirm); });
        double now = c.slot == 0 ? global.charweapon[size_t(ch)] : global.chararmor1[size_t(ch)];
        double row = c.slot == 0 ? global.weapon[0] : global.armor[0];
        if (c.equips) {
            EXPECT_EQ(now, c.bag) << ch << " " << c.bag;
            EXPECT_EQ(row, worn);
            EXPECT_EQ(global.submenu, 11);
        } else {
            EXPECT_EQ(now, worn) << ch << " " << c.bag;
            EXPECT_EQ(row, c.bag);
            EXPECT_NE(std::find(s.begin(), s.end(), "snd_cantselect"), s.end());
            EXPECT_EQ(global.submenu, 12 + c.slot);
        }
        std::string expect = " ";
        // Zunka's remark belongs to the entry tried, even when it is refused; an empty row takes
        // the message of record 0.
        if (ch == 2)
            expect = c.slot == 0 ? weapon_record(c.bag).message[0] : armor_record(c.bag).message[0];
        EXPECT_EQ(remark(), expect) << ch << " " << c.bag;
    }
}

TEST_F(EquipPage, TakingArmorOffPreviewsTheDropInRed) {
    make();
    global.chararmor1[1] = 1;  // Amber Card, defense 1
    global.df[1] = 3;
    global.armor[0] = 0;
    to_list(0, 1);
    EquipPreview pv = equip_preview(13);
    EXPECT_TRUE(pv.may);
    // A loss shows only in diff: the value stays at the current 3, while the gain in the weapon
    // test is already added to it.
    EXPECT_EQ(pv.value[1], 3);
    EXPECT_EQ(pv.diff[1], -armor_record(1).df);
}

TEST_F(EquipPage, ListHoldsFortyEightRowsAndScrollsWithHeldKeys) {
    make();
    to_list(0, 0);
    auto s = sounds_of([&] { step(up); });
    EXPECT_EQ(global.submenucoord[12], 0);
    EXPECT_TRUE(s.empty()) << "up at row 0 is silent";
    // Held down: a move on the press, on the 8th held frame, then every 2nd.
    hold({down});
    global.input_pressed[down] = 1;
    std::vector<double> rows;
    for (int f = 0; f < 12; ++f) {
        frame();
        global.input_pressed[down] = 0;
        rows.push_back(global.submenucoord[12]);
    }
    release_all();
    // Counting frames from 0, the press moves to row 1, and the repeats at frames 7, 9 and 11 move
    // to rows 2, 3 and 4.
    EXPECT_EQ(rows, (std::vector<double>{1, 1, 1, 1, 1, 1, 1, 2, 2, 3, 3, 4}));
    global.submenucoord[12] = 5;
    dc->pagemax[0] = 0;
    step(down);
    EXPECT_EQ(global.submenucoord[12], 6);
    EXPECT_EQ(dc->pagemax[0], 1) << "the seventh row scrolls the view";
    global.submenucoord[12] = 47;
    s = sounds_of([&] { step(down); });
    EXPECT_EQ(global.submenucoord[12], 47);
    EXPECT_TRUE(s.empty());
}

TEST_F(EquipPage, BothArmorListsKeepOneRow) {
    make();
    to_list(0, 1);
    step(down);
    step(down);
    step(cancel);
    // Moving in list 13 has set the row of list 14 too, though that list was not opened yet.
    EXPECT_EQ(global.submenucoord[14], 2);
    step(down);
    step(confirm);
    EXPECT_EQ(global.submenu, 14);
    EXPECT_EQ(global.submenucoord[14], 2);
}

}  // namespace
