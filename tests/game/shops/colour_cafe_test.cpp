// The colour cafe: its stock, its fourth topic that follows the secret route, and its door out.
#include "engine/core/world.h"
#include "game/screen/afterimages.h"
#include "game/shops/shops_ch2.h"
#include "tests/game/shops/shop_fixture.h"

using namespace ow_test;
using namespace velflags;

namespace {

class ColourCafe : public ShopVisit {
protected:
    // The third argument is the room the farewell is later expected to lead to; the last test
    // checks that by name.
    void enter_cafe() { enter_shop("obj_shop_ch2_vevuzu", "room_shop_ch2_vevuzu", "room_dw_mansion_entrance"); }
};

TEST_F(ColourCafe, StockRowsEntryByEntry) {
    struct Row {
        const char* kind;
        double id, price, df;
        const char* desc;
    };
    const Row rows[] = {
        {"item", 24, 200, 0, "ITEM#Short for#ButlerJuice#+100HP"},
        {"item", 25, 180, 0, "ITEM#Spaghetti#woven by#master coders#Party +30HP"},
        {"armor", 12, 300, 2, "ARMOR#A handsome#bowtie."},
        {"armor", 22, 1000, 3, "ARMOR#Luxurious#brooch."},
    };
    enter_cafe();
    for (int r = 0; r < 4; ++r) {
        EXPECT_EQ(shop->itemtype[size_t(r)], rows[r].kind) << r;
        EXPECT_EQ(shop->item[size_t(r)], rows[r].id) << r;
        EXPECT_EQ(shop->buyvalue[size_t(r)], rows[r].price) << r;
        EXPECT_EQ(shop->itemdef[size_t(r)], rows[r].df) << r;
        EXPECT_EQ(shop->shopdesc[size_t(r)], rows[r].desc) << r;
    }
}

TEST_F(ColourCafe, FourthTopicFollowsTheSalesmansProgress) {
    struct Case {
        double progress;
        const char* label;
        bool yellow;
        int messages;
    };
    // The values sit on both sides of each change: 4 still gives "Outfit" and 5 gives "Basement",
    // while 8 keeps "Basement" and 9 adds "Robot" with eleven messages instead of three.
    for (const Case& c : {Case{4, "Outfit", false, 4}, Case{5, "Basement", true, 3},
                          Case{8, "Basement", true, 3}, Case{9, "Basement Robot", true, 11}}) {
        // The framework runs SetUp once per test, so each case calls it again to start from a
        // newly prepared world; the flag must be set after it and before entering.
        SetUp();
        global.flag[salesmanprogress] = c.progress;
        enter_cafe();
        EXPECT_EQ(shop->topic_label(3), c.label);
        // 65535 is 0x00FFFF, yellow with red in the low byte. The comparison is with a bool, so
        // the "Outfit" case only requires some other colour.
        EXPECT_EQ(shop->topic_colour(3) == 65535, c.yellow);
        choose(2);
        ASSERT_EQ(shop->menu, 3);
        // The cursor of menu 3 is set directly to its fourth entry, counted from 0, so one confirm
        // opens that topic.
        shop->menuc[3] = 3;
        step(confirm);
        ASSERT_EQ(shop->menu, 4);
        // Counts messages up to the first single-space entry, which marks the end; the limit of
        // 100 stops the scan if no such entry turns up.
        int n = 0;
        while (n < 100 && global.msg[size_t(n)] != " ") ++n;
        EXPECT_EQ(n, c.messages) << c.label;
        EXPECT_EQ(global.msg[size_t(n - 1)].substr(global.msg[size_t(n - 1)].size() - 2), "/%");
        talk_through();
        EXPECT_EQ(shop->menu, 3) << "a topic returns to the topic list";
    }
}

TEST_F(ColourCafe, SparklesStayClearOfTheInfoPanelWhileBuying) {
    enter_cafe();
    choose(0);
    // Starting from 0 lets the later check above 0 prove that a sparkle was really seen; with
    // none, the limit of 390 would pass without testing anything.
    double widest = 0;
    for (int f = 0; f < 300; ++f) {
        frame();
        eng::with<obj_animation>([&](obj_animation& a) { widest = std::max(widest, a.x.get()); });
    }
    EXPECT_GT(widest, 0);
    EXPECT_LT(widest, 390);
}

TEST_F(ColourCafe, FarewellLeavesToTheMansionEntrance) {
    enter_cafe();
    choose(3);
    talk_through();
    frame(41);
    EXPECT_EQ(room_name(), "room_dw_mansion_entrance");
    EXPECT_EQ(global.entrance, 22);
}

}  // namespace
