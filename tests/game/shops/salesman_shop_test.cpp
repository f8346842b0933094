// The salesman's shop: what the signs say and what the bag gets, the jumping prices, the
// DezOva sold once, the deal, and the grey shop it leaves behind.
#include "engine/core/world.h"
#include "game/items/items.h"
#include "game/shops/shops_ch2.h"
#include "tests/game/shops/shop_fixture.h"

using namespace ow_test;
using namespace velflags;

namespace {

// Drives the salesman's shop through its buy list, talk topics and farewell, checking the shop
// object's fields against the gold, inventory and flags in global. Whatever a visit should start
// with is set first; then enter_jub builds the room and sets the shop pointer that jub, buy and
// choose rely on. The salesmanprogress flag links the scenarios: buying the DezOva raises it to 3,
// and handing over the disk ends at 7. Calling SetUp again inside a test begins another game.
class SalesmanShop : public ShopVisit {
protected:
    obj_shop_ch2_jubbert* jub() { return static_cast<obj_shop_ch2_jubbert*>(shop); }
    void enter_jub() {
        enter_shop("obj_shop_ch2_jubbert", "room_shop_ch2_jubbert", "room_dw_city_jubbert_shop_exterior");
    }
    // The first confirm opens the yes/no question (menu 2) and the second takes Yes. Whether the
    // sale went through is left to the caller, so this also serves purchases that get refused.
    void buy(int row) {
        shop->menuc[1] = row;
        step(confirm);
        ASSERT_EQ(shop->menu, 2);
        step(confirm);
    }
};

TEST_F(SalesmanShop, SignsShowOneThingAndTheBagGetsAnother) {
    struct Row {
        const char* kind;
        double id;
        const char* shown;
        double price;
    };
    const Row rows[] = {
        {"keyitem", 12, "DezOva", 100}, {"item", 32, "S. POTION", 110},
        {"weapon", 20, "''THE BIG ONE''", 2}, {"armor", 20, "BSHOT BOWTIE", 100}};
    global.gold = 10000;
    enter_jub();
    for (int r = 0; r < 4; ++r) {
        EXPECT_EQ(shop->itemtype[size_t(r)], rows[r].kind) << r;
        EXPECT_EQ(shop->item[size_t(r)], rows[r].id) << r;
        EXPECT_EQ(shop->shopitemname[size_t(r)], rows[r].shown) << r;
        EXPECT_EQ(shop->buyvalue[size_t(r)], rows[r].price) << r;
    }
    EXPECT_EQ(shop->itematk[2], 5.324823492384348e24);
    EXPECT_EQ(shop->itemdef[3], 50);
    choose(0);
    buy(1);
    EXPECT_EQ(global.item[0], 32) << "S.POISON";
    buy(2);
    EXPECT_EQ(global.weapon[0], 20) << "BrokenSwd";
    // Both sales are charged at the opening prices, 110 + 2, leaving 9888, so they have to be made
    // before the list jumps.
    EXPECT_EQ(global.gold, 10000 - 110 - 2);
}

TEST_F(SalesmanShop, PricesJumpEveryFifteenFramesOfTheList) {
    enter_jub();
    choose(0);
    shop->menuc[1] = 4;  // on RUN AWAY: nothing to buy by accident
    double v = shop->buyvalue[1];
    double t = jub()->moneytimer;
    // Entering and choosing have already run the timer to t, so the wait is counted from there:
    // with t = 4, ten frames bring it to 14, and the next one makes the first jump and resets it
    // to 0.
    frame(int(15 - t) - 1);
    EXPECT_EQ(shop->buyvalue[1], v) << "the opening prices for the first frames";
    frame(1);
    EXPECT_EQ(jub()->moneytimer, 0);
    EXPECT_GE(shop->buyvalue[1], 50);
    EXPECT_LE(shop->buyvalue[1], 149);
    // Nine more jumps of 15 frames, which put this check right on the tenth.
    frame(15 * 9);
    EXPECT_LE(shop->buyvalue[0], 59) << "every tenth jump the DezOva is cheap";
}

TEST_F(SalesmanShop, TheDezOvaSellsOnceForGood) {
    global.gold = 200;
    enter_jub();
    choose(0);
    buy(0);
    EXPECT_EQ(scr_keyitemcheck(12) > 0, true);
    EXPECT_EQ(global.flag[salesmanprogress], 3);
    EXPECT_EQ(jub()->soldout[0], 1);
    EXPECT_EQ(global.gold, 100);
    shop->menuc[1] = 0;
    // Pressed directly because buy asserts that menu 2 opens, which a sold-out row must not do.
    step(confirm);
    EXPECT_EQ(shop->menu, 1) << "a sold-out row cannot be confirmed";
    SetUp();
    global.flag[salesmanprogress] = 3;
    enter_jub();
    EXPECT_EQ(jub()->soldout[0], 1) << "and stays sold out on the next visit";
}

TEST_F(SalesmanShop, AFullKeyItemListKeepsTheDezOvaOnSale) {
    global.gold = 200;
    for (int i = 0; i < 12; ++i) global.keyitem[size_t(i)] = 2;
    enter_jub();
    choose(0);
    buy(0);
    EXPECT_EQ(shop->sidemessage, 4);
    EXPECT_EQ(global.gold, 200);
    EXPECT_EQ(global.flag[salesmanprogress], 0);
    EXPECT_EQ(jub()->soldout[0], 0);
}

TEST_F(SalesmanShop, FarewellFollowsTheDeal) {
    struct Case {
        double progress;
        bool disk;
        const char* starts;
    };
    for (const Case& c : {Case{0, false, "\\E2* DON'T FORGET"}, Case{3, false, "\\E2* MANSION"},
                          Case{4, true, "\\E2* YOU'RE LEAVING"}, Case{7, false, " /%"}}) {
        SetUp();
        global.flag[salesmanprogress] = c.progress;
        if (c.disk) global.keyitem[0] = 10;
        enter_jub();
        // At progress 7 entering alone must lead to menu 4, with no main-menu choice made.
        if (c.progress < 7) choose(3);
        EXPECT_EQ(shop->menu, 4);
        EXPECT_EQ(global.msg[0].rfind(c.starts, 0), 0u) << c.progress << ": " << global.msg[0];
        talk_through();
        frame(41);
        EXPECT_EQ(room_name(), "room_dw_city_jubbert_shop_exterior");
        EXPECT_EQ(global.entrance, 19);
    }
}

TEST_F(SalesmanShop, HandingOverTheDiskClosesTheShop) {
    global.keyitem = {10, 12, 0};
    enter_jub();
    choose(2);
    EXPECT_EQ(shop->topic_label(0), "GIVE DISK");
    EXPECT_EQ(shop->topic_colour(0), 65535);
    step(confirm);
    ASSERT_EQ(shop->sell, 15);
    talk_through();
    EXPECT_EQ(jub()->selling, 3) << "the transfer screen";
    frame(5);
    step(confirm);  // TRANSFER
    talk_through();
    frame(2);
    EXPECT_EQ(shop->menu, 999);
    EXPECT_EQ(global.flag[salesmanprogress], 7);
    EXPECT_EQ(scr_keyitemcheck(10), 0);
    EXPECT_EQ(scr_keyitemcheck(12), 0);
    EXPECT_GT(scr_keyitemcheck(11), 0) << "the loaded disk";
    frame(125);
    EXPECT_EQ(jub()->greybgtimer, 121);
    EXPECT_EQ(shop->menu, 4);
    EXPECT_EQ(shop->sell, 2);
}

TEST_F(SalesmanShop, DealTalkComesOncePerVisitAndKnightOncePerGame) {
    enter_jub();
    choose(2);
    step(confirm);
    int n = 0;
    while (n < 100 && global.msg[size_t(n)] != " ") ++n;
    EXPECT_EQ(n, 16);
    EXPECT_EQ(global.flag[salesmandeal], 1);
    talk_through();
    step(confirm);
    // The cursor is still on the same topic, so the second confirm asks for it again: 16 messages
    // the first time, 2 the second.
    n = 0;
    while (n < 100 && global.msg[size_t(n)] != " ") ++n;
    EXPECT_EQ(n, 2);
    talk_through();
    shop->menuc[3] = 2;
    step(confirm);
    EXPECT_EQ(global.flag[salesmanknight], 1);
    talk_through();
    EXPECT_EQ(shop->topic_label(2), "FRIENDS");
}

}  // namespace
