// The old shopkeeper's shop as a player uses it: stock, buying, selling, talk and leaving.
#include "engine/core/world.h"
#include "game/state/globals.h"
#include "game/items/item_tables.h"
#include "game/items/items.h"
#include "tests/game/shops/shop_fixture.h"

using namespace ow_test;
using namespace velflags;

namespace {

// Exercises the plain shop through the fixture's menu helpers: stock, buying, selling, talking and
// leaving. State usually goes into global first, then enter_shop builds the room and points shop
// at the keeper, and choose and step drive the menus. Results are read from two sides: the goods,
// gold and flags in global, and the shop's own menu number and message code. A sidemessage code
// depends on the menu: in the buy list 2 means the offer was declined, in the kind menu 2 means
// nothing of that kind is held.
class OldShop : public ShopVisit {};

TEST_F(OldShop, StockRowsEntryByEntry) {
    enter_shop();
    expect_stock({
        {"item", 1, "Dodi Ruzuz", 40, 0, 0, 0, {0, 0, 0, 0}, "ITEM#Star-shape#candy that#heals 40HP"},
        {"item", 8, "Darkburger", 70, 0, 0, 0, {0, 0, 0, 0}, nullptr},
        {"armor", 1, "Amber Card", 100, 0, 0, 1, {0, 1, 1, 1}, nullptr},
        {"weapon", 5, "Spookysword", 200, 2, 0, 0, {0, 1, 0, 0}, nullptr},
    });
}

TEST_F(OldShop, LateStockSellsTheBagelOnceEnoughRecruitsCame) {
    for (double recruits : {8.0, 9.0}) {
        SetUp();
        global.plot = 200;
        // Sets one recruit flag for each id from 30 on: 8 leave the Dodi Ruzuz at 40 in row 0, 9
        // put item 16 there at 100, so the switch lies exactly at nine.
        for (int id = 30; id < 30 + int(recruits); ++id) global.flag[600 + id] = 1;
        enter_shop();
        bool bagel = recruits >= 9;
        EXPECT_EQ(shop->item[0], bagel ? 16 : 1);
        EXPECT_EQ(shop->buyvalue[0], bagel ? 100 : 40);
    }
}

TEST_F(OldShop, BuyingTakesMoneyOnlyWhenTheThingFits) {
    struct Case {
        const char* what;
        double gold;
        int fill_items, fill_storage;  // slots filled
        int row;
        double code, gold_after;
        double items_after, storage_after;
    };
    // Code 1 is a sale into the item list, 5 a sale into storage, 4 no room and 3 too little gold.
    // The fourth case fails both ways and must report 3, which fixes the order of the checks. In
    // the second, 100 - 40 leaves 60 and the thing lands in storage.
    const Case cases[] = {
        {"exact price", 40, 0, 0, 0, 1, 0, 1, 0},
        {"full list, room in storage", 100, 12, 0, 0, 5, 60, 12, 1},
        {"list and storage full", 100, 12, 24, 0, 4, 100, 12, 24},
        {"too little money and no room: money first", 10, 12, 24, 0, 3, 10, 12, 24},
        {"too little money", 39, 0, 0, 0, 3, 39, 0, 0},
    };
    for (const Case& c : cases) {
        SetUp();
        global.gold = c.gold;
        for (int i = 0; i < c.fill_items; ++i) global.item[size_t(i)] = 5;
        for (int i = 0; i < c.fill_storage; ++i) global.pocketitem[size_t(i)] = 5;
        enter_shop();
        choose(0);
        shop->menuc[1] = c.row;
        step(confirm);
        ASSERT_EQ(shop->menu, 2) << c.what;
        EXPECT_EQ(shop->menuc[2], 0) << "the question opens on Yes";
        step(confirm);
        EXPECT_EQ(shop->menu, 1) << c.what;
        EXPECT_EQ(shop->sidemessage, c.code) << c.what;
        EXPECT_EQ(global.gold, c.gold_after) << c.what;
        double held = 0, stored = 0;
        for (int i = 0; i < 12; ++i) held += global.item[size_t(i)] != 0;
        for (int i = 0; i < 24; ++i) stored += global.pocketitem[size_t(i)] != 0;
        EXPECT_EQ(held, c.items_after) << c.what;
        EXPECT_EQ(stored, c.storage_after) << c.what;
        const char* line = c.code == 1 ? "\\E2Thanks for&that."
                           : c.code == 5 ? "\\E2Thanks, it'll&be in your&STORAGE."
                           : c.code == 4 ? "\\E3You're&carrying&too much."
                                         : "\\E3Not&enough&money.";
        EXPECT_EQ(said(), line) << c.what;
    }
}

TEST_F(OldShop, DecliningOrCancellingTheQuestionChangesNothing) {
    // Both ways of saying no must end alike: cancel backs out of the question, while confirm first
    // needs the cursor moved off Yes.
    for (Button b : {cancel, confirm}) {
        SetUp();
        global.gold = 500;
        enter_shop();
        choose(0);
        step(confirm);
        if (b == confirm) step(down);  // No
        step(b);
        EXPECT_EQ(shop->menu, 1);
        EXPECT_EQ(shop->sidemessage, 2);
        EXPECT_EQ(global.gold, 500);
        EXPECT_EQ(global.item[0], 0);
        EXPECT_EQ(said(), "\\E0What,&not good&enough?");
    }
}

TEST_F(OldShop, RoomLineCountsThePlacesOfTheRowsKind) {
    enter_shop();
    // The bags are filled after entering, so free_space has to count when called rather than
    // remember what it saw on arrival. Armor leaves 48 - 43 = 5, and a full item list still leaves
    // the 24 storage places.
    for (int i = 0; i < 48; ++i) global.weapon[size_t(i)] = 1;
    for (int i = 0; i < 43; ++i) global.armor[size_t(i)] = 1;
    for (int i = 0; i < 12; ++i) global.item[size_t(i)] = 1;
    EXPECT_EQ(shop->free_space(0), 24) << "items count storage too";
    EXPECT_EQ(shop->free_space(2), 5);
    EXPECT_EQ(shop->free_space(3), 0);
}

TEST_F(OldShop, SellingAnItemPaysHalfRoundedUpAndShrinksTheList) {
    global.item = {1, 1, 0};  // Dodi Ruzuz, value 25
    global.gold = 0;
    enter_shop();
    choose(1);
    ASSERT_EQ(shop->menu, 10);
    step(confirm);  // Sell Items
    ASSERT_EQ(shop->menu, 11);
    EXPECT_EQ(shop->menumax, 1);
    // Picks the second of two, the row that vanishes with the sale; the cursor has to drop from 1
    // to 0 or it would point past the one item left.
    step(down);
    step(confirm);
    ASSERT_EQ(shop->menu, 15);
    // Half of 25 is 12.5, rounded up to 13; selling both gives 26.
    EXPECT_EQ(shop->sellvalue, 13);
    step(confirm);
    EXPECT_EQ(global.gold, 13);
    EXPECT_EQ(global.item[1], 0);
    EXPECT_EQ(shop->menu, 11);
    EXPECT_EQ(shop->menuc[11], 0) << "the cursor follows the shorter list";
    step(confirm);
    step(confirm);
    EXPECT_EQ(global.gold, 26);
    EXPECT_EQ(global.item[0], 0);
    EXPECT_EQ(shop->menu, 10) << "nothing left to sell";
    EXPECT_EQ(said(), "\\E0That's it&for that.");
}

TEST_F(OldShop, RowsThatCannotBeSoldSayWhy) {
    struct Case {
        double weapon;  // in bag row 0
        double code;
    };
    // TwistedSwd is worth 1; an empty row is nothing.
    for (const Case& c : {Case{11, 3}, Case{0, 4}}) {
        SetUp();
        global.weapon[0] = c.weapon;
        // Keeps the weapon kind from being empty, since with nothing in the bag the kind menu
        // would refuse and the weapon list in menu 12 would not open for the 0 case.
        global.weapon[5] = 1;
        enter_shop();
        choose(1);
        step(down);
        step(confirm);
        ASSERT_EQ(shop->menu, 12);
        step(confirm);
        EXPECT_EQ(shop->menu, 12);
        EXPECT_EQ(shop->sidemessage2, c.code);
        EXPECT_EQ(global.weapon[0], c.weapon);
    }
}

TEST_F(OldShop, SoldWeaponsLeaveAGapAndStorageRowsEmptyInPlace) {
    global.weapon[0] = 5;
    global.weapon[1] = 1;
    global.pocketitem[0] = 8;
    global.pocketitem[1] = 8;
    enter_shop();
    choose(1);
    step(down);
    step(confirm);
    step(confirm);
    step(confirm);
    EXPECT_EQ(global.weapon[0], 0);
    EXPECT_EQ(global.weapon[1], 1) << "the bag is not compacted";
    EXPECT_EQ(global.gold, 100);
    step(cancel);
    ASSERT_EQ(shop->menu, 10);
    shop->menuc[10] = 3;
    step(confirm);
    ASSERT_EQ(shop->menu, 11);
    // Storage shares menu 11 with the item list, and selltype is what tells the two apart.
    EXPECT_EQ(shop->selltype, "pocket");
    step(confirm);
    step(confirm);
    EXPECT_EQ(global.pocketitem[0], 0);
    EXPECT_EQ(global.pocketitem[1], 8);
    // The cursor stays on the row just emptied, so the next confirm meets nothing to sell while
    // row 1 still holds its item.
    EXPECT_EQ(shop->menuc[11], 0);
    step(confirm);
    EXPECT_EQ(shop->sidemessage2, 4) << "a sold storage row is nothing";
}

TEST_F(OldShop, NothingOfAKindStaysOnTheKindMenu) {
    enter_shop();
    choose(1);
    for (int k : {0, 1, 2, 3}) {
        shop->menuc[10] = k;
        step(confirm);
        EXPECT_EQ(shop->menu, 10) << k;
        EXPECT_EQ(shop->sidemessage, 2) << k;
    }
}

TEST_F(OldShop, CursorsWrapAndCancelIsIgnoredInTheMainMenu) {
    enter_shop();
    step(up);
    EXPECT_EQ(shop->menuc[0], 3);
    step(down);
    EXPECT_EQ(shop->menuc[0], 0);
    step(cancel);
    EXPECT_EQ(shop->menu, 0);
    EXPECT_EQ(said(), "\\E0* Hee hee..^1.&* Welcome, travellers.");
    choose(0);
    step(cancel);
    EXPECT_EQ(shop->menu, 0);
    frame();
    EXPECT_EQ(said(), "\\E0* Take your time..^1.&* Ain't like it's&better spent.");
}

TEST_F(OldShop, ExitSaysFarewellThenTakesThePlayerBackOutside) {
    enter_shop();
    choose(3);
    EXPECT_EQ(shop->menu, 4);
    EXPECT_EQ(said(), "\\E0* See you again..^1.&* Or not^1.&* Ha ha ha ha.../%");
    talk_through();
    ASSERT_EQ(shop->selling, 2);
    EXPECT_EQ(global.interact, 3);
    frame(41);
    EXPECT_EQ(room_name(), "room_dw_castle_area_2_transformed");
    EXPECT_EQ(global.entrance, 22);
    EXPECT_EQ(global.facing, 0);
}

TEST_F(OldShop, TalkFollowsTheStoryState) {
    struct Case {
        const char* what;
        std::function<void()> set;
        const char* first;  // the key's text of the first line
        bool takes;
        std::function<bool()> after;
    };
    // Each case starts with key item 13 in hand, and takes says whether the talk uses it up.
    // Either jesterprogress at 6 or the jesterchest flag brings the appraisal. In the last case,
    // with plot 200 and both progress flags set, a single talk has to set crystaltalk_old and
    // crystaltalk together.
    const Case cases[] = {
        {"first talk, jester not beaten: the arrival", [] {}, "* Oh^1? New faces", false,
         [] { return global.flag[oldshop_newtown] == 1 && global.flag[crystaltalk_old] == 0; }},
        {"first talk, jester beaten: the appraisal", [] { global.flag[jesterprogress] = 6; },
         "* Hm^1? What's that glimmer", true, [] { return global.flag[crystaltalk_old] == 1; }},
        {"later talk before the end", [] { global.flag[oldshop_newtown] = 1; global.plot = 20; },
         "* You kids have somewhere", false, [] { return true; }},
        {"the chest counts as the jester", [] { global.flag[oldshop_newtown] = 1; global.flag[jesterchest] = 1; },
         "* Hm^1? What's that glimmer", true, [] { return global.flag[crystaltalk_old] == 1; }},
        {"the salesman's crystal", [] { global.plot = 200; global.flag[salesmanprogress] = 9; global.flag[crystaltalk_old] = 1; global.flag[oldshop_newtown] = 1; },
         "* Oh ho^1!", true, [] { return global.flag[crystaltalk] == 1; }},
        {"no second crystal", [] { global.plot = 200; global.flag[crystaltalk_old] = 1; global.flag[oldshop_newtown] = 1; },
         "* I kept hoping", false, [] { return global.flag[crystalmissing] == 1; }},
        {"the jester's found at last", [] { global.plot = 200; global.flag[salesmanprogress] = 9; global.flag[jesterprogress] = 7; global.flag[oldshop_newtown] = 1; },
         "* Wait^1, what's this", true, [] { return global.flag[crystaltalk_old] == 1 && global.flag[crystaltalk] == 1; }},
    };
    for (const Case& c : cases) {
        SetUp();
        global.keyitem[0] = 13;
        c.set();
        enter_shop();
        choose(2);
        ASSERT_EQ(shop->menu, 4) << c.what;
        EXPECT_NE(global.msg[0].find(c.first), std::string::npos) << c.what << ": " << global.msg[0];
        // Flags and key item are settled as soon as the talk opens, so they are checked before any
        // page is confirmed; the locker sound comes later.
        EXPECT_TRUE(c.after()) << c.what;
        EXPECT_EQ(scr_keyitemcheck(13) == 0, c.takes) << c.what;
        // Clearing the log here means the sound must come from the conversation itself and not
        // from entering or the menus.
        ow::sound_log().clear();
        talk_through();
        frame(2);
        EXPECT_EQ(shop->menu, 0) << c.what;
        EXPECT_EQ(played("snd_locker"), c.takes) << c.what;
    }
}

TEST_F(OldShop, OrdinaryLinesCountTalksWithinAVisit) {
    global.plot = 200;
    // Marks the arrival talk as already given, so the first choice lands on an ordinary line.
    global.flag[oldshop_newtown] = 1;
    enter_shop();
    choose(2);
    EXPECT_NE(global.msg[0].find("new faces"), std::string::npos);
    talk_through();
    frame(2);
    choose(2);
    EXPECT_NE(global.msg[0].find("musicians"), std::string::npos);
    // Two talks gave two different lines; the counter lives on the shop object, so it lasts no
    // longer than the visit.
    EXPECT_EQ(shop->talk_counter, 2);
}

}  // namespace
