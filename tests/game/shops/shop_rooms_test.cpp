// The shops through the shipped rooms: in by the door outside, out to the fixed entrance,
// and pictures of the buy and sell menus checked for what they show.
#include <unistd.h>

#include <filesystem>

#include "engine/render/font.h"
#include "engine/assets/sprite.h"
#include "engine/base/random.h"
#include "engine/base/paths.h"
#include "engine/render/render_batch.h"
#include "engine/render/surface.h"
#include "game/shops/obj_shop1.h"
#include "game/text/obj_writer.h"
#include "tests/engine/core/alloc_counter.h"
#include "tests/game/overworld/ow_fixture.h"
#include "tests/support/layout_expect.h"
#include "tests/support/binary_path.h"

using namespace ow_test;
namespace fs = std::filesystem;

namespace {

class ShopRooms : public Field {
protected:
    void SetUp() override {
        Field::SetUp();
        std::string err;
        ASSERT_TRUE(eng::world().rooms().load(eng::data_path("rooms"), err)) << err;
    }
    int idx(const std::string& name) { return eng::world().rooms().find(name); }
    void walk_into(const std::string& room, const std::string& door) {
        enter(idx(room));
        double dx = 0, dy = 0;
        for (const auto& pi : eng::world().room_data()->instances)
            if (pi.name == door) dx = pi.x, dy = pi.y;
        auto* p = eng::find<obj_mainchara>(0);
        ASSERT_NE(p, nullptr);
        // His mask box (his lower body) onto the door.
        p->x = dx;
        p->y = dy - (p->bbox_top() - p->y);
        for (int n = 0; n < 90 && eng::world().room() == idx(room); ++n) frame();
    }
};

TEST_F(ShopRooms, TheOldShopIsEnteredFromTheSquareAndLeftToItsEntrance) {
    struct Visit {
        const char* outside;
        const char* door;
        const char* shop_room;
        const char* marker;
    };
    for (const Visit& v : {Visit{"room_dw_castle_area_2_transformed", "door_shop1", "room_shop1", "obj_markerv"}}) {
        global.darkzone = 1;
        global.plot = 100;
        global.char_ = {1, 2, 3};
        walk_into(v.outside, v.door);
        ASSERT_EQ(room_name(), v.shop_room);
        frame(5);
        auto* shop = eng::find<obj_shop1>(0);
        ASSERT_NE(shop, nullptr);
        shop->menuc[0] = 3;
        press(confirm);
        for (int f = 0; f < 600 && room_name() == v.shop_room; ++f) {
            if (f % 4 == 0) press(confirm); else frame();
        }
        ASSERT_EQ(room_name(), v.outside);
        frame(30);
        auto* p = eng::find<obj_mainchara>(0);
        ASSERT_NE(p, nullptr);
        eng::TypeInfo* t = eng::type_find(v.marker);
        ASSERT_NE(t, nullptr);
        eng::Instance* m = eng::world().find(*t, 0);
        ASSERT_NE(m, nullptr);
        EXPECT_NEAR(p->x, m->x, 20);
        EXPECT_NEAR(p->y, m->y, 40);
        EXPECT_EQ(global.facing, 0);
        EXPECT_EQ(global.interact, 0) << "control is back";
    }
}

class ShopPicture : public ShopRooms {
protected:
    std::string old_save_;
    fs::path save_;
    void SetUp() override {
        ShopRooms::SetUp();
        eng::render_reset();
        eng::font_set_hex_dir("/usr/share/unifont");
        eng::font_catalog_load(eng::data_dir());
        eng::sprite_catalog_load(eng::data_dir());
        eng::random_set_seed(7);
        old_save_ = eng::save_dir();
        save_ = fs::temp_directory_path() / ("vel_shopshot_" + std::to_string(::getpid()));
        fs::create_directories(save_);
        eng::set_save_dir(save_.string());
    }
    void TearDown() override {
        eng::set_save_dir(old_save_);
        fs::remove_all(save_);
        eng::render_reset();
        ShopRooms::TearDown();
    }
    // Enters a shop room with the whole party and `gold`; the shop object, or nullptr.
    obj_shop1* open_shop(const char* room, double gold) {
        global.darkzone = 1;
        global.char_ = {1, 2, 3};
        global.gold = gold;
        enter(idx(room));
        frame(3);
        return eng::find<obj_shop1>(0);
    }
    layout_test::Recording rec;
    // Keeps the screen beside the test binary for a look, and checks its layout.
    void shot(const std::string& file) {
        fs::path dir = fs::path(velmorise_binary()).parent_path() / "shop_artefacts";
        fs::create_directories(dir);
        EXPECT_TRUE(eng::save_png(eng::screen_canvas(), (dir / (file + ".png")).string()));
        EXPECT_LAYOUT_CLEAN("shops", file);
    }
    // The text holding `words` lies in the dark box whose outer rectangle holds point (x, y).
    static void in_box_at(const std::string& words, double x, double y) {
        const eng::LayoutText* t = layout_test::find_text(words);
        ASSERT_NE(t, nullptr) << words;
        const eng::LayoutFrame& f = eng::layout_frame();
        const eng::LayoutBox* best = nullptr;
        for (size_t i = 0; i < f.box_count; ++i) {
            const eng::LayoutRect& o = f.boxes[i].outer;
            if (x >= o.x1 && x < o.x2 && y >= o.y1 && y < o.y2 && (!best || o.w() * o.h() < best->outer.w() * best->outer.h()))
                best = &f.boxes[i];
        }
        ASSERT_NE(best, nullptr) << words;
        EXPECT_TRUE(t->r.x1 >= best->inner.x1 && t->r.x2 <= best->inner.x2 && t->r.y1 >= best->inner.y1 &&
                    t->r.y2 <= best->inner.y2)
            << words;
    }
};

TEST_F(ShopPicture, BuyMenuOfTheOldShop) {
    auto* shop = open_shop("room_shop1", 321);
    ASSERT_NE(shop, nullptr);
    press(confirm);  // Buy
    frame(3);
    press(down);     // the Darkburger: the panel rises with its description
    frame(60);       // the side line types out
    ASSERT_EQ(shop->menu, 1);
    shot("shop1_buy");
    // The panel raised with the row's description, the stock below, the money beside it.
    in_box_at("hamburger", 500, 100);
    in_box_at("Darkburger", 100, 300);
    in_box_at("$321", 500, 400);
}

TEST_F(ShopPicture, SellTypeMenuOfTheDukesShop) {
    auto* shop = open_shop("room_shop2", 123);
    ASSERT_NE(shop, nullptr);
    press(down);
    frame(1);
    press(confirm);  // Sell
    frame(60);       // the side line types out; the worms creep
    ASSERT_EQ(shop->menu, 10);
    shot("shop2_sell");
    // Four kinds to sell (no storage) and the money, in the lower boxes.
    in_box_at("Sell", 100, 300);
    EXPECT_EQ(layout_test::find_text("Pocket"), nullptr);
    in_box_at("$123", 500, 400);
}


// The shop's screen at its main menu (the keeper, the boxes, the choices, the money) is drawn
// every frame without asking the heap for anything.
TEST_F(ShopRooms, TheMainMenuDrawsWithoutHeapAllocations) {
    global.darkzone = 1;
    global.gold = 1234;
    enter(idx("room_shop1"));
    frame(60);  // the greeting typed out
    auto* shop = eng::find<obj_shop1>(0);
    ASSERT_NE(shop, nullptr);
    ASSERT_EQ(shop->menu, 0);
    alloc_counter::start();
    frame(30);
    EXPECT_EQ(alloc_counter::stop(), 0);
}
}  // namespace
