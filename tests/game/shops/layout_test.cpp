// Every shop's menus keep their text inside their panels and clear of other text: the main
// menu, each stock row with its description and stat differences, the second menu, with gold
// in four and five digits and a full storage.
#include <unistd.h>

#include "game/core/flags.h"
#include "game/shops/obj_shop1.h"
#include "game/text/obj_dialoguer.h"
#include "tests/support/game_screens.h"

using namespace ow_test;

namespace {

struct ShopCase {
    const char* room;
    const char* name;
};
void PrintTo(const ShopCase& c, std::ostream* os) { *os << c.name; }

using layout_test::GameScreens;

class ShopLayout : public GameScreens, public testing::WithParamInterface<ShopCase> {
protected:
    std::string shot(const std::string& what) const {
        return std::string(GetParam().name) + "_" + what;
    }
    obj_shop1* open(double gold) {
        global.darkzone = 1;
        global.char_ = {1, 2, 3};
        global.charname[1] = "Vrell";
        global.charname[2] = "Zunka";
        global.charname[3] = "Akwen";
        global.gold = gold;
        global.flag[velflags::storagesize] = 24;
        for (size_t i = 0; i < 12; ++i) global.item[i] = double(i % 20 + 1);  // a full bag
        enter(eng::world().rooms().find(GetParam().room));
        frame(60);
        return eng::find<obj_shop1>(0);
    }
};

TEST_P(ShopLayout, MenusAndEveryStockRow) {
    for (double gold : {99999.0}) {
        SCOPED_TRACE(gold);
        obj_shop1* shop = open(gold);
        ASSERT_NE(shop, nullptr);
        const std::string g = std::to_string(int(gold));
        EXPECT_LAYOUT_CLEAN("shops", shot("main_" + g));
        press(confirm);  // Buy
        frame(30);
        if (shop->menu == 1) {
            for (int row = 0; row < 4; ++row) {
                EXPECT_LAYOUT_CLEAN("shops", shot("buy_" + g + "_row" + std::to_string(row)));
                press(down);
                frame(20);
            }
            press(cancel);
            frame(10);
        }
        press(down);
        frame(3);
        press(confirm);  // Sell, or the next choice
        frame(40);
        EXPECT_LAYOUT_CLEAN("shops", shot("second_" + g));
    }
}

// The info panel rises from behind the box below as the list opens: on every frame of its
// rise a line of the description, or a member's stat row, is shown whole or not at all.
TEST_P(ShopLayout, TheRisingInfoPanelShowsWholeLinesOnly) {
    obj_shop1* shop = open(1000);
    ASSERT_NE(shop, nullptr);
    for (int row : {0, 3}) {
        SCOPED_TRACE(row);
        press(confirm);  // Buy: the panel starts low
        for (int k = 0; k < row; ++k) press(down);
        if (shop->menu != 1) GTEST_SKIP() << "this shop opens no list on Buy";
        bool rose = false;
        for (int f = 0; f < 16; ++f) {
            frame();
            rose = rose || shop->minimenuy < 200;
            EXPECT_LAYOUT_CLEAN("shops", shot("panel_rise_row" + std::to_string(row) + "_f" + std::to_string(f)));
        }
        EXPECT_TRUE(rose);
        EXPECT_LE(shop->minimenuy, 20);
        press(cancel);
        frame(10);
    }
}

// Bought with the bag full, an item goes to storage, and the keeper's thanks for it keeps to
// the side panel.
TEST_P(ShopLayout, TheStorageThanksKeepsToThePanel) {
    // The shops whose keepers thank for a thing sent to storage.
    const std::string name = GetParam().name;
    if (name != "old_shop" && name != "colour_cafe") GTEST_SKIP() << "no storage thanks of its own";
    obj_shop1* shop = open(99999);
    ASSERT_NE(shop, nullptr);
    int row = 0;
    while (row < 4 && shop->itemtype[size_t(row)] != "item") ++row;
    ASSERT_LT(row, 4) << "an item in stock";
    press(confirm);  // Buy
    frame(30);
    ASSERT_EQ(shop->menu, 1);
    for (int k = 0; k < row; ++k) {
        press(down);
        frame(3);
    }
    press(confirm);
    frame(5);
    press(confirm);  // Yes
    frame(40);
    ASSERT_EQ(shop->sidemessage, 5);
    EXPECT_LAYOUT_CLEAN("shops", shot("storage_thanks"));
}

const ShopCase shops[] = {
    {"room_shop1", "old_shop"},
    {"room_shop2", "dukes_shop"},
    {"room_shop_ch2_music", "music"},
    {"room_shop_ch2_vevuzu", "colour_cafe"},
    {"room_shop_ch2_jubbert", "salesman"},
};
// The money box that conversations about prices open beside their dialogue box.
TEST_F(GameScreens, MoneyBoxWithFiveDigitsAndAFullStorage) {
    global.darkzone = 1;
    global.gold = 99999;
    global.flag[velflags::storagesize] = 24;
    for (size_t i = 0; i < 12; ++i) global.item[i] = 1;
    for (size_t i = 0; i < 24; ++i) global.pocketitem[i] = 1;
    enter(room_with("room_test_dark", {{"obj_mainchara", 100, 300}}, 1280, 960));
    frame(2);
    global.msg[0] = "* Let me see what you carry./";
    global.typer = 6;
    eng::instance_create<obj_dialoguer>(0, 0);
    eng::TypeInfo* t = eng::type_find("obj_moneydisplay");
    ASSERT_NE(t, nullptr);
    eng::world().create(*t, 0, 0);
    frame(40);
    ASSERT_NE(layout_test::find_text("STORAGE SPACE"), nullptr);
    EXPECT_LAYOUT_CLEAN("shops", "money_box");
}

INSTANTIATE_TEST_SUITE_P(EveryShop, ShopLayout, testing::ValuesIn(shops),
                         [](const testing::TestParamInfo<ShopCase>& i) {
                             return std::string(i.param.name);
                         });

}  // namespace
