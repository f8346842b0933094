// A purchase that goes to the storage because the bag is full is thanked for in the side panel,
// inside its frame, in the old shop and in the colour cafe.
#include "game/core/flags.h"
#include "game/shops/obj_shop1.h"
#include "game/text/lang.h"
#include "game/text/lang_system.h"
#include "tests/support/game_screens.h"

using namespace ow_test;

namespace {

struct StorageShop {
    const char* room;
    const char* lang;
};
void PrintTo(const StorageShop& c, std::ostream* os) { *os << c.room << "_" << c.lang; }

class StorageThanks : public layout_test::GameScreens, public testing::WithParamInterface<StorageShop> {
protected:
    void TearDown() override {
        lang_set_system_language("");
        GameScreens::TearDown();
    }
};

TEST_P(StorageThanks, FitsTheSidePanel) {
    if (std::string(GetParam().lang) == "ja") {
        lang_set_system_language("ja");
        scr_trel_init_localization();
    }
    global.darkzone = 1;
    global.char_ = {1, 2, 3};
    global.gold = 9999;
    global.flag[velflags::storagesize] = 24;
    for (size_t i = 0; i < 12; ++i) global.item[i] = double(i % 20 + 1);  // a full bag
    enter(eng::world().rooms().find(GetParam().room));
    frame(60);
    obj_shop1* shop = eng::find<obj_shop1>(0);
    ASSERT_NE(shop, nullptr);
    press(confirm);  // Buy
    frame(30);
    press(confirm);  // the first row
    frame(10);
    press(confirm);  // yes
    frame(30);
    EXPECT_EQ(shop->sidemessage, 5);
    EXPECT_LAYOUT_CLEAN("shops", std::string(GetParam().room) + "_" + GetParam().lang + "_storage_thanks");
}

const StorageShop storage_shops[] = {
    {"room_shop1", "en"},
    {"room_shop1", "ja"},
    {"room_shop_ch2_vevuzu", "en"},
    {"room_shop_ch2_vevuzu", "ja"},
};
INSTANTIATE_TEST_SUITE_P(Shops, StorageThanks, testing::ValuesIn(storage_shops));

}  // namespace
