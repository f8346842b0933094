// The money box beside a purchase offered in a dialogue: one at a time, on the side away from
// the player, gone with the dialogue.
#include "engine/core/world.h"
#include "game/core/flags.h"
#include "game/shops/obj_shop1.h"
#include "game/text/obj_dialoguer.h"
#include "tests/game/overworld/ow_fixture.h"

using namespace ow_test;

namespace {

class MoneyBox : public Field {
protected:
    void make(double player_x) {
        global.darkzone = 1;
        global.flag[velflags::storagesize] = 24;
        enter(room_with("room_test_box", {{"obj_mainchara", player_x, 200}}, 640, 480));
    }
};

TEST_F(MoneyBox, StandsOnTheSideAwayFromThePlayer) {
    struct Case {
        double player_x, box_left;
    };
    for (const Case& c : {Case{500, -72}, Case{320, 248}, Case{100, 248}}) {
        SetUp();
        make(c.player_x);
        eng::instance_create<obj_dialoguer>(0, 0);
        auto* m = eng::instance_create<obj_moneydisplay>(0, 0);
        frame();
        EXPECT_EQ(m->xx, c.box_left) << c.player_x;
    }
}

TEST_F(MoneyBox, OneBoxAtATimeAndGoneWithTheDialogue) {
    make(100);
    eng::instance_create<obj_dialoguer>(0, 0);
    eng::instance_create<obj_moneydisplay>(0, 0);
    eng::instance_create<obj_moneydisplay>(0, 0);
    frame();
    EXPECT_EQ(eng::count<obj_moneydisplay>(), 1);
    eng::with<obj_dialoguer>([](obj_dialoguer& d) { d.instance_destroy(); });
    frame();
    EXPECT_EQ(eng::count<obj_moneydisplay>(), 0);
}

}  // namespace
