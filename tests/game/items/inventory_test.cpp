/*
 * Checks the lists of what the party owns: items with their storage, key items, weapons, armor and
 * spells. A test writes ids straight into the global lists, runs a script and reads the lists
 * back. Id 0 is an empty slot, so where the zeros stand shows whether a list was filled, closed up
 * or left alone. Results that are not in the globals, such as noroom or itemcount, are left on the
 * calling instance and read through num and text.
 */
#include <gtest/gtest.h>

#include "game/core/flags.h"
#include "game/state/globals.h"
#include "items_fixture.h"

using namespace items_test;

namespace {

using Inventory = Items;

TEST_F(Inventory, ItemsFillTheFirstGapThenOverflowIntoStorage) {
    set(global.item, {1, 9});
    scr_itemget(*caller, 8);
    EXPECT_EQ(global.item[2], 8);
    // The twelve slots are followed by an end mark. Setting the list above wiped it, so the script
    // has to write it again.
    EXPECT_EQ(global.item[12], 999);
    EXPECT_EQ(num("noroom"), 0);
    EXPECT_EQ(num("_pocketed"), 0);
    EXPECT_EQ(global.itemnameb[2], "Darkburger");  // the cache follows the list

    set(global.item, {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1});
    set(global.pocketitem, {5, 0, 0, 6});
    global.pocketitem[3] = 6;
    // All twelve slots are taken, so the item goes to storage, where slot 0 holds 5 and slot 1 is
    // the first gap.
    scr_itemget(*caller, 8);
    EXPECT_EQ(global.pocketitem[1], 8);
    EXPECT_EQ(num("noroom"), 0);
    EXPECT_EQ(num("_pocketed"), 1);

    // Storage keeps its places: the first gap wins, even before later filled slots.
    global.pocketitem.fill(1);
    global.pocketitem[3] = 0;
    global.pocketitem[10] = 0;
    scr_itemget(*caller, 8);
    EXPECT_EQ(global.pocketitem[3], 8);
    EXPECT_EQ(global.pocketitem[10], 0);
}

TEST_F(Inventory, FullItemsAndStorageStoreNothing) {
    global.item.fill(1);
    global.pocketitem.fill(0);
    // A new game has 24 storage slots. The array is longer, and the zeros behind slot 23 are there
    // to tempt the search.
    for (int s = 0; s < 24; ++s) global.pocketitem[s] = 2;
    const auto before = global.pocketitem;
    const std::string msg = scr_itemget_anytype_text(*caller, 8, "item");
    EXPECT_EQ(num("noroom"), 1);
    EXPECT_EQ(num("_pocketed"), 0);
    EXPECT_EQ(global.pocketitem, before);  // slots past the storage size stay unused
    EXPECT_EQ(msg, "* (You have too many \\cYITEMs\\cW to take \\cYDarkburger\\c0.)/%");
}

// The value is an id for every kind but money, where it is the amount itself.
TEST_F(Inventory, RewardTextNamesWhereTheEntryWent) {
    struct Case {
        double value;
        const char* kind;
        const char* name;
        const char* where;
    } cases[] = {
        {8, "item", "Darkburger", "ITEMs"},       {5, "weapon", "Spookysword", "WEAPONs"},
        {3, "armor", "Pink Ribbon", "ARMORs"},    {10, "key", "EmptyDisk", "KEY ITEMs"},
        {50, "money", "50 Dark Dollars", "MONEY HOLE"},
    };
    for (const Case& c : cases) {
        // Gold is read before the call, so the check does not depend on what a new game starts
        // with.
        const double gold = global.gold;
        const std::string msg = scr_itemget_anytype_text(*caller, c.value, c.kind);
        EXPECT_EQ(msg, std::string("* (\\cY") + c.name + "\\cW was added to your \\cY" + c.where +
                           "\\cW.)/%")
            << c.kind;
        EXPECT_EQ(text("itemname"), c.name);
        EXPECT_EQ(num("noroom"), 0);
        if (std::string(c.kind) == "money") {
            EXPECT_EQ(global.gold, gold + 50);
        }
    }
    EXPECT_EQ(global.weapon[0], 5);
    EXPECT_EQ(global.armor[0], 3);
    EXPECT_EQ(scr_keyitemcheck(10), 1);

    // With the item list full and storage slot 0 taken, the entry lands in storage slot 1 and the
    // text names STORAGE instead of ITEMs.
    global.item.fill(1);
    set(global.pocketitem, {5});
    // The last argument replaces the default ending, so a caller can let more text follow.
    EXPECT_EQ(scr_itemget_anytype_text(*caller, 8, "item", "/"),
              "* (\\cYDarkburger\\cW was added to your \\cYSTORAGE\\cW.)/");
    EXPECT_EQ(global.pocketitem[1], 8);
}

TEST_F(Inventory, RemovalTakesTheFirstCopyAndClosesTheGap) {
    set(global.item, {2, 5, 2, 7});
    scr_itemremove(*caller, 2);
    EXPECT_EQ(num("removed"), 1);
    // Slot 11 is compared too: the items moved down, so the end of the list must be empty.
    EXPECT_EQ((std::array<double, 5>{global.item[0], global.item[1], global.item[2],
                                     global.item[3], global.item[11]}),
              (std::array<double, 5>{5, 2, 7, 0, 0}));
    EXPECT_EQ(global.itemname[1], "ReviveMint");  // the menu names moved too
    EXPECT_EQ(global.itemname[2], "SpinCake");

    // Id 9 is not in the list. The 1 left in removed by the call before must be reset, and no item
    // may move.
    scr_itemremove(*caller, 9);
    EXPECT_EQ(num("removed"), 0);
    EXPECT_EQ(num("haveit"), 0);
    EXPECT_EQ(global.item[0], 5);
}

TEST_F(Inventory, KeyItemsHaveNoStorage) {
    global.keyitem.fill(3);
    scr_keyitemget(*caller, 10);
    EXPECT_EQ(num("noroom"), 1);
    EXPECT_EQ(scr_keyitemcheck(10), 0);
}

// Adding 9 to 5, 0, 7 gives 9, 5, 7, 0: the newcomer takes slot 0, and the old gap disappears in
// the same pass.
TEST_F(Inventory, BagsPutTheNewOneFirstAndCloseGaps) {
    set(global.weapon, {5, 0, 7});
    scr_weaponget(*caller, 9);
    EXPECT_EQ(global.weapon[0], 9);
    EXPECT_EQ(global.weapon[1], 5);
    EXPECT_EQ(global.weapon[2], 7);
    EXPECT_EQ(global.weapon[3], 0);
    EXPECT_EQ(caller->field("weaponname").arr().at(1).str(), "Spookysword");

    scr_weaponremove(*caller, 5);
    EXPECT_EQ(global.weapon[1], 0);  // a gap until the next addition
    EXPECT_EQ(global.weapon[2], 7);

    // With no free slot the new armor is refused, and removing an id that is not there leaves the
    // bag as it was.
    global.armor.fill(4);
    const auto full = global.armor;
    scr_armorget(*caller, 9);
    EXPECT_EQ(num("noroom"), 1);
    EXPECT_EQ(global.armor, full);
    scr_armorremove(*caller, 9);
    EXPECT_EQ(global.armor, full);
}

TEST_F(Inventory, TestsCountCopiesAndFreeSpace) {
    set(global.item, {3, 3, 4});
    // Looking for id 0 counts the free slots: 12 - 3 = 9.
    EXPECT_EQ(scr_itemcheck(*caller, 0), 1);
    EXPECT_EQ(num("itemcount"), 9);
    EXPECT_EQ(scr_getitemspace("pocket"), 9);
    set(global.pocketitem, {3});
    EXPECT_EQ(scr_itemcheck_inventory_and_pocket(*caller, 3), 1);
    // Two copies among the items and one in storage make 3.
    EXPECT_EQ(num("itemcount"), 3);

    global.char_ = {1, 2, 3};
    global.chararmor1[1] = 8;
    global.chararmor2[1] = 8;
    global.chararmor1[2] = 8;
    global.chararmor2[3] = 1;
    // Both armor slots of each member count: two on character 1 and one on character 2. The 1 worn
    // by character 3 does not match.
    EXPECT_EQ(scr_armorcheck_equipped_party(8), 3);
}

TEST_F(Inventory, SpellsLandInTheLowestGapAndNeverTwice) {
    global.spell[3] = {3, 0, 2};
    scr_spellget(3, 9);
    EXPECT_EQ(global.spell[3][1], 9);
    // Spell 2 is already in slot 2, so the free slot 3 must stay empty.
    scr_spellget(3, 2);
    EXPECT_EQ(global.spell[3][3], 0);
    // A full row keeps its last slot, 11, instead of losing it to the new spell.
    global.spell[3].fill(1);
    scr_spellget(3, 9);
    EXPECT_EQ(global.spell[3][11], 1);
}

TEST_F(Inventory, UnknownKindWordsChangeNothing) {
    const auto item = global.item;
    const double gold = global.gold;
    scr_itemget_anytype(*caller, 5, "shoe");
    // Money can be given by this kind word but is not taken by it.
    scr_itemremove_anytype(*caller, 1, "money");
    EXPECT_EQ(global.item, item);
    EXPECT_EQ(global.gold, gold);
}

TEST_F(Inventory, NewGameCarriesThePhoneAndTheStartingSpells) {
    EXPECT_EQ(global.keyitem[0], 1);
    EXPECT_EQ(global.flag[storagesize], 24);
    EXPECT_EQ(global.spell[4][1], 8);
    EXPECT_EQ(global.spellnameb[4][2], "IceShock");
    // A cost of 0 shows that the slot holds a spell, since the blank one costs -1.
    EXPECT_EQ(global.spellcost[1][0], 0);
}

}  // namespace
