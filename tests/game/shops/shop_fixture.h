// A shop room and the room outside it, built in code; the shop's menus driven by buttons.
#pragma once
#include <array>
#include <functional>
#include <vector>

#include "game/core/flags.h"
#include "game/shops/obj_shop1.h"
#include "game/text/obj_writer.h"
#include "tests/game/overworld/ow_fixture.h"

namespace ow_test {

class ShopVisit : public Field {
protected:
    obj_shop1* shop = nullptr;
    // Enters `shop_room` holding `type`, with `outside` holding the player and its marker.
    void enter_shop(const std::string& type = "obj_shop1", const std::string& shop_room = "room_shop1",
                    const std::string& outside = "room_dw_castle_area_2_transformed") {
        global.darkzone = 1;
        global.char_ = {1, 2, 3};
        global.flag[velflags::storagesize] = 24;
        int s = room_with(shop_room, {{type, 0, 0}});
        room_with(outside, {{"obj_mainchara", 300, 300}, {"obj_markerv", 560, 100}, {"obj_markerw", 560, 100},
                            {"obj_markers", 560, 100}}, 1280, 1600);
        enter(s);
        shop = eng::find<obj_shop1>(0);
        ASSERT_NE(shop, nullptr);
        frame(3);
    }
    void step(Button b) {
        press(b);
        frame(3);
    }
    // The side or main writer's text, as given to it.
    std::string said() {
        auto* w = eng::get<obj_writer>(int(shop->writer));
        return w ? w->nstring[0] : "<none>";
    }
    // Confirms through a conversation until its writer is gone.
    int talk_through() {
        int pages = 0;
        for (int f = 0; f < 3000 && eng::get<obj_writer>(int(shop->writer)); ++f) {
            if (f % 4 == 0) {
                press(confirm);
                ++pages;
            } else
                frame();
        }
        frame();  // the shop sees its writer gone
        return pages;
    }
    // One stock row as the shop should offer it; desc nullptr leaves the description unchecked.
    struct StockRow {
        const char* kind;
        double id;
        const char* name;
        double price, at, mag, df;
        std::array<double, 4> equip;  // heroes 1-3 (Vrell, Zunka, Akwen) at 1..3
        const char* desc;
    };
    void expect_stock(const std::vector<StockRow>& rows) {
        for (size_t r = 0; r < rows.size(); ++r) {
            const StockRow& e = rows[r];
            EXPECT_EQ(shop->itemtype[r], e.kind) << r;
            EXPECT_EQ(shop->item[r], e.id) << r;
            EXPECT_EQ(shop->shopitemname[r], e.name) << r;
            EXPECT_EQ(shop->buyvalue[r], e.price) << r;
            EXPECT_EQ(shop->itematk[r], e.at) << r;
            EXPECT_EQ(shop->itemmagic[r], e.mag) << r;
            EXPECT_EQ(shop->itemdef[r], e.df) << r;
            EXPECT_EQ(shop->canequip[r], e.equip) << r;
            if (e.desc) { EXPECT_EQ(shop->shopdesc[r], e.desc) << r; }
        }
    }
    // Main-menu choice k (0 Buy, 1 Sell, 2 Talk, 3 Exit).
    void choose(int k) {
        shop->menuc[0] = k;
        step(confirm);
    }
};

}  // namespace ow_test
