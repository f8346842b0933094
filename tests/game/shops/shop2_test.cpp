// The duke's shop in the card castle: stock, his two moods, buying into storage with a full
// item list, the sell side without storage, his topics and the way out to the fifth floor.
#include "engine/core/world.h"
#include "game/state/globals.h"
#include "game/items/items.h"
#include "game/shops/shop2.h"
#include "tests/game/shops/shop_fixture.h"

using namespace ow_test;
using namespace velflags;

namespace {

// Plays through the duke's shop and checks what he says, charges and stores. enter_duke sets the
// plot value before the shop object exists, because his mood is settled on arrival; the tests then
// move through the menus with choose and step and read back the writer's text, the gold and the
// item slots. Several scenarios are tables whose cases call SetUp again, so nothing held or said
// carries over between them. Cursor positions sit in menuc, indexed by menu number: 0 main, 1 buy
// list, 3 topics, 10 the kinds to sell.
class DukeShop : public ShopVisit {
protected:
    void enter_duke(double plot = 0) {
        global.plot = plot;
        enter_shop("obj_shop2", "room_shop2", "room_cc_5f");
    }
    obj_shop2* duke() { return eng::find<obj_shop2>(0); }
    // Lets the open writer type its whole text.
    void type_out() { frame(60); }
    int items_held() {
        int n = 0;
        for (int i = 0; i < 12; ++i) n += global.item[size_t(i)] != 0;
        return n;
    }
    // The 24 slots match the storage size that enter_shop writes to the flags; raising that
    // without this loop would miss items.
    int stored() {
        int n = 0;
        for (int i = 0; i < 24; ++i) n += global.pocketitem[size_t(i)] != 0;
        return n;
    }
};

TEST_F(DukeShop, StockRowsEntryByEntry) {
    enter_duke();
    expect_stock({
        {"item", 15, "FyxelRoux", 50, 0, 0, 0, {0, 0, 0, 0}, "ITEM#Fragrant#sauce#heals 50HP"},
        {"weapon", 6, "Brave Ax", 150, 2, 0, 0, {0, 0, 1, 0}, "WEAPON#Heroic &#Cool"},
        {"weapon", 10, "DaintyScarf", 200, 0, 2, 0, {0, 0, 0, 1}, "WEAPON#Homemade#Healing up"},
        {"armor", 1, "Amber Card", 100, 0, 0, 1, {0, 1, 1, 1}, "ARMOR#Defensive#charm"},
    });
}

TEST_F(DukeShop, FromPlot175HeGreetsThanksAndPartsAsAFriend) {
    struct Case {
        double plot;
        const char *greeting, *thanks, *farewell;
    };
    // 174 and 175 sit on either side of the switch, so a threshold off by one fails one of the
    // cases.
    const Case cases[] = {
        {174, "\\E0* Welcome to my&shop^1, you&ungrateful worms.", "\\E2Thanks,&worm.",
         "\\E5* See thou in the Dungeon^1, Worms!/%"},
        {175, "\\E0* Welcome^1, welcome^1,&my Heroick Comrades!", "\\E2Thanks,&hero!",
         "\\E5* Come by any time^1, my good Worms!/%"},
    };
    for (const Case& c : cases) {
        SetUp();
        global.gold = 100;
        enter_duke(c.plot);
        EXPECT_EQ(said(), c.greeting) << c.plot;
        global.plot = c.plot == 174 ? 175 : 174;  // the mood was fixed on arrival
        choose(0);
        step(confirm);  // FyxelRoux
        step(confirm);  // Yes
        EXPECT_EQ(said(), c.thanks) << c.plot;
        EXPECT_EQ(global.item[0], 15) << c.plot;
        EXPECT_EQ(global.gold, 50) << c.plot;
        step(cancel);
        frame();
        EXPECT_EQ(said(), "\\E0* Anything else?") << c.plot;
        choose(3);
        EXPECT_EQ(said(), c.farewell) << c.plot;
    }
}

TEST_F(DukeShop, BuyingTakesMoneyOnlyWhenTheWareFitsAndStorageGetsThePlainThanks) {
    struct Case {
        const char* what;
        double gold;
        int fill_items, fill_storage;
        double gold_after;
        int items_after, storage_after;
        const char* line;
        double face;
    };
    // The roux costs 50, so gold of 50 and 49 mark the edge of affordable. In the second case 100
    // drops to 50 while the 12 held items stay and storage goes from 0 to 1; in the third nothing
    // is charged because neither place has a free slot.
    const Case cases[] = {
        {"room in the item list", 50, 0, 0, 0, 1, 0, "\\E2Thanks,&worm.", 2},
        {"full list, room in storage", 100, 12, 0, 50, 12, 1, "\\E2Thanks,&worm.", 2},
        {"list and storage full", 100, 12, 24, 100, 12, 24, "\\E3Thou doth&carry&too much!", 3},
        {"too little money", 49, 0, 0, 49, 0, 0, "\\E6Your&funds are&lacking.", 6},
    };
    for (const Case& c : cases) {
        SetUp();
        global.gold = c.gold;
        for (int i = 0; i < c.fill_items; ++i) global.item[size_t(i)] = 1;
        for (int i = 0; i < c.fill_storage; ++i) global.pocketitem[size_t(i)] = 1;
        enter_duke();
        choose(0);
        EXPECT_EQ(shop->free_space(0), 12 - c.fill_items) << c.what << ": the item list alone, before";
        step(confirm);
        step(confirm);
        ASSERT_EQ(shop->menu, 1) << c.what;
        EXPECT_EQ(global.gold, c.gold_after) << c.what;
        EXPECT_EQ(items_held(), c.items_after) << c.what;
        EXPECT_EQ(stored(), c.storage_after) << c.what;
        EXPECT_EQ(said(), c.line) << c.what;
        // said reads the text as handed over, so it needs no wait; global.fe follows the line as
        // it is typed, so it is read after that.
        type_out();
        EXPECT_EQ(global.fe, c.face) << c.what << ": the face follows the line's expression";
        EXPECT_EQ(shop->free_space(0), 12 - c.items_after) << c.what << ": after";
    }
}

TEST_F(DukeShop, SpaceLineOfAFullItemListReadsNoSpaceWhileStorageHasRoom) {
    for (int i = 0; i < 12; ++i) global.item[size_t(i)] = 1;
    global.gold = 500;
    enter_duke();
    choose(0);
    // This shop's free_space leaves storage out although buying uses it, so 0 here does not mean
    // the purchase will be refused.
    EXPECT_EQ(shop->free_space(0), 0);
    step(confirm);
    step(confirm);
    EXPECT_EQ(global.pocketitem[0], 15) << "the roux went to storage";
    EXPECT_EQ(shop->free_space(0), 0);
    EXPECT_EQ(shop->free_space(1), 48) << "weapons count the weapon bag";
}

TEST_F(DukeShop, SellTypeMenuOffersNoStorageAndSaysNoneForAnEmptyKind) {
    struct Case {
        const char* what;
        std::function<void()> hold;
        int row;
        double menu_after;
        const char* line;
    };
    // The single weapon and armor lie in slots 7 and 40, so a check that looked at the first slot
    // alone would wrongly answer none. Menus 11, 12 and 13 are the item, weapon and armor lists.
    const Case cases[] = {
        {"no weapon held", [] {}, 1, 10, "\\E6You have&none!"},
        {"one weapon held", [] { global.weapon[7] = 6; }, 1, 12, "\\E0What WEAPON&shalt thou&proffer?"},
        {"no item held", [] {}, 0, 10, "\\E6You have&none!"},
        {"storage alone is not the item list", [] { global.pocketitem[0] = 1; }, 0, 10, "\\E6You have&none!"},
        {"an item held", [] { global.item[0] = 1; }, 0, 11, "\\E0What ITEM&shalt thou&proffer?"},
        {"no armor held", [] {}, 2, 10, "\\E6You have&none!"},
        {"one armor held", [] { global.armor[40] = 1; }, 2, 13, "\\E0What ARMOR&shalt thou&proffer?"},
        {"Returnst", [] { global.item[0] = 1; }, 3, 0, "\\E0* Anything else?"},
    };
    for (const Case& c : cases) {
        SetUp();
        // Runs after SetUp, which would wipe the goods, and before entering, so the shop opens
        // with them already held.
        c.hold();
        enter_duke();
        choose(1);
        ASSERT_EQ(shop->menu, 10) << c.what;
        // The highest row index, not a count: rows 0 to 3 are the three kinds and Returnst.
        EXPECT_EQ(shop->menumax, 3) << c.what;
        EXPECT_EQ(said(), "\\E0Showeth&me your&treasure!") << c.what;
        shop->menuc[10] = c.row;
        step(confirm);
        frame();
        EXPECT_EQ(shop->menu, c.menu_after) << c.what;
        EXPECT_EQ(said(), c.line) << c.what;
    }
}

TEST_F(DukeShop, SellTypeCursorWrapsBetweenItemsAndReturnst) {
    enter_duke();
    choose(1);
    step(up);
    EXPECT_EQ(shop->menuc[10], 3);
    step(down);
    EXPECT_EQ(shop->menuc[10], 0);
}

TEST_F(DukeShop, SellingPaysHalfAndSaysAllGoneAfterTheLast) {
    global.item = {1, 1, 1, 0};  // three Dodi Ruzuz, worth 25 each
    global.gold = 0;
    enter_duke();
    choose(1);
    step(confirm);
    ASSERT_EQ(shop->menu, 11);
    EXPECT_EQ(shop->menumax, 2) << "the cursor reaches as many rows as items held";
    step(confirm);
    ASSERT_EQ(shop->menu, 15);
    step(confirm);
    // Half of 25 is 12.5, paid as 13. Each sale is rounded by itself, so the three bring 39 and
    // not the 38 that half of 75 would give.
    EXPECT_EQ(global.gold, 13);
    EXPECT_EQ(items_held(), 2);
    EXPECT_EQ(said(), "\\E5I shall&make use&of this!");
    step(confirm);
    step(down);  // No
    step(confirm);
    EXPECT_EQ(said(), "\\E6What?");
    EXPECT_EQ(items_held(), 2);
    step(confirm);
    step(up);  // the question opens on the answer last chosen
    step(confirm);
    step(confirm);
    step(confirm);
    EXPECT_EQ(global.gold, 39);
    EXPECT_EQ(items_held(), 0);
    EXPECT_EQ(shop->menu, 10);
    EXPECT_EQ(said(), "\\E2That seems&to be all,&no?");
}

TEST_F(DukeShop, TopicsShowTheirRunInEitherMood) {
    struct Case {
        int topic;
        double plot;
        std::vector<int> faces;  // the expression opening each message, in order
    };
    const Case cases[] = {
        {0, 0, {0, 4, 1, 5}}, {0, 175, {0, 4, 1, 5}},  {1, 0, {4, 1, 6, 5}},
        {1, 175, {2, 5, 6}},  {2, 0, {6, 2, 6, 4}},    {2, 175, {6, 2, 3, 5, 6}},
        {3, 0, {0, 1, 3, 6, 6, 3, 2}}, {3, 175, {3, 6, 3, 6}},
    };
    // Holds the scornful closing line from the plot 0 case, so that case has to stand before the
    // plot 175 one in the table. Topic 0 shows the same four faces in either mood, and the text is
    // what tells them apart.
    std::string scornful_about_end;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "topic " << c.topic << " plot " << c.plot);
        SetUp();
        enter_duke(c.plot);
        choose(2);
        ASSERT_EQ(shop->menu, 3);
        EXPECT_EQ(said(), "\\E5Ah^1, what is&thine&Intereste?");
        shop->menuc[3] = c.topic;
        step(confirm);
        ASSERT_EQ(shop->menu, 4);
        size_t n = 0;
        while (n < global.msg.size() && global.msg[n] != " ") ++n;
        // An assert, because the loop below indexes c.faces up to n and would run past its end if
        // the shop queued more messages.
        ASSERT_EQ(n, c.faces.size());
        for (size_t i = 0; i < n; ++i) {
            EXPECT_EQ(global.msg[i].substr(0, 3), "\\E" + std::to_string(c.faces[i])) << i;
            const std::string& m = global.msg[i];
            if (i + 1 == n)
                EXPECT_EQ(m.substr(m.size() - 2), "/%") << "the last closes the box";
            else
                EXPECT_TRUE(m.back() == '/' && m.find('%') == std::string::npos) << i << ": " << m;
        }
        if (c.topic == 0 && c.plot == 0) scornful_about_end = global.msg[3];
        if (c.topic == 0 && c.plot == 175) {
            EXPECT_NE(global.msg[3], scornful_about_end) << "a friendly last line";
        }
        talk_through();
        EXPECT_EQ(shop->menu, 3) << "a topic returns to the topic list";
    }
}

TEST_F(DukeShop, ExitLeavesToTheFifthFloorAtEntrance24FacingDown) {
    enter_duke();
    // Starts from another direction, so the 0 at the end proves that leaving turned the player.
    global.facing = 2;
    choose(3);
    EXPECT_EQ(shop->menu, 4);
    talk_through();
    ASSERT_EQ(shop->selling, 2);
    EXPECT_EQ(global.entrance, 24);
    frame(41);
    EXPECT_EQ(room_name(), "room_cc_5f");
    EXPECT_EQ(global.entrance, 24);
    EXPECT_EQ(global.facing, 0);
}

TEST_F(DukeShop, WormsCreepOnlyInTheSecondHalfOfTheirCycle) {
    enter_duke();
    obj_shop2* d = duke();
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->worm_max, 4);
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_GE(d->worm_y[i], -4);
        EXPECT_LE(d->worm_y[i], 4);
    }
    // The animation moves 0.2 a frame and wraps before 6, so 90 frames cover three cycles of 30.
    for (int f = 0; f < 90; ++f) {
        const double before_siner = d->worm_siner[0], before_image = d->worm_image[0];
        frame();
        d = duke();
        const double moved = d->worm_siner[0] - before_siner;
        // The step depends on the image after its advance: from 2.6 it becomes 2.8 and the worm
        // stays put, from 3.4 it becomes 3.6 and the worm moves 1.2. The 1e-9 margin keeps a sum
        // that lands a hair under 3 in the moving half.
        const double image = before_image + 0.2;
        if (image < 3 - 1e-9)
            EXPECT_EQ(moved, 0) << f;
        else
            EXPECT_NEAR(moved, image / 3, 1e-9) << f;
        EXPECT_LT(d->worm_image[0], 6);
    }
}

}  // namespace
