// Conversations played through the real boxes: the Ball of Junk dropped from the light-world
// menu, and a haggle whose every answer continues inside one box.
#include "game/text/dialogue_table.h"
#include "game/core/flags.h"
#include "game/items/items.h"
#include "game/menus/obj_overworldc.h"
#include "game/overworld/interact.h"
#include "game/text/obj_choicer.h"
#include "game/text/obj_dialoguer.h"
#include "tests/game/overworld/ow_fixture.h"

using namespace ow_test;

namespace {

class JunkBallDrop : public Field {
protected:
    void make() {
        global.darkzone = 0;
        global.chapter = 2;
        global.litem.fill(0);
        global.litem[0] = 3;
        global.litem[1] = 5;  // the Ball of Junk
        global.litem[2] = 7;
        scr_litemname();
        global.item[0] = 2;
        global.item[11] = 4;
        global.weapon[5] = 3;
        global.armor[40] = 6;
        global.keyitem[0] = 6;
        global.gold = 12;
        enter(room_with("room_test_light", {{"obj_mainchara", 300, 200}, {"obj_overworldc", 0, 0}},
                        1280, 960));
        frame();
    }
    // Menu, ITEM, the second item, DROP.
    void drop_the_ball() {
        press(menu);
        press(confirm);
        press(down);
        press(confirm);
        press(right);
        press(right);
        press(confirm);
    }
    // Confirms through the box until the choice box is up.
    void read_until_choice() {
        for (int i = 0; i < 300 && !eng::exists<obj_choicer_neo>(); ++i) {
            press(confirm);
            frame();
        }
        ASSERT_TRUE(eng::exists<obj_choicer_neo>());
        frame(4);
    }
    void answer(Button b) {
        hold({b});
        frame(2);
        global.input_pressed[confirm] = 1;
        global.input_held[confirm] = 1;
        frame();
        release_all();
        frame(2);
    }
    void finish_text() {
        for (int i = 0; i < 400 && eng::exists<obj_dialoguer>(); ++i) {
            press(confirm);
            frame();
        }
        ASSERT_FALSE(eng::exists<obj_dialoguer>());
        frame(2);
    }
};

TEST_F(JunkBallDrop, ThrowingItAwayEmptiesTheDarkWorldBagsOnly) {
    make();
    drop_the_ball();
    ASSERT_TRUE(eng::exists<obj_dialoguer>()) << "the warning opens";
    read_until_choice();
    answer(left);
    EXPECT_EQ(global.choice, 0);
    finish_text();
    EXPECT_EQ(global.flag[junkdropped], 1);
    EXPECT_EQ(global.litem[0], 3);
    EXPECT_EQ(global.litem[1], 7) << "the later items moved up";
    for (size_t i = 0; i < 12; ++i) EXPECT_EQ(global.item[i], 0) << i;
    EXPECT_EQ(global.weapon[5], 0);
    EXPECT_EQ(global.armor[40], 0);
    EXPECT_EQ(global.keyitem[0], 6) << "key items stay";
    EXPECT_EQ(global.gold, 12);
    EXPECT_TRUE(played("snd_junkbreak"));
    EXPECT_EQ(global.interact, 0) << "control comes back";
}

TEST_F(JunkBallDrop, KeepingItChangesNothing) {
    make();
    drop_the_ball();
    read_until_choice();
    answer(right);
    EXPECT_EQ(global.choice, 1);
    finish_text();
    EXPECT_EQ(global.flag[junkdropped], 0);
    EXPECT_EQ(global.litem[1], 5);
    EXPECT_EQ(global.item[0], 2);
    EXPECT_EQ(global.weapon[5], 3);
    EXPECT_EQ(global.interact, 0);
}

}  // namespace

namespace {

// One box holds the seller's whole haggle: each answer continues at the next id inside it.
class ChainedChoices : public JunkBallDrop {};

TEST_F(ChainedChoices, TheSellersHaggleRunsInOneBoxDownToADollar) {
    make();
    global.gold = 1;
    global.msc = 225;
    scr_text(*eng::find<obj_mainchara>(0), global.msc);
    const double box = d_make()->id;
    const int prices[] = {226, 227, 228};
    for (int next : prices) {
        read_until_choice();
        EXPECT_EQ(eng::count<obj_dialoguer>(), 1);
        EXPECT_EQ(eng::find<obj_dialoguer>()->id, box) << "still the first box";
        answer(next == 228 ? left : right);
        EXPECT_EQ(global.msc, next);
    }
    finish_text();
    EXPECT_EQ(global.gold, 0) << "the last dollar paid";
}

}  // namespace

namespace {

// The fridge upstairs in the flower shop, examined as a player would: the first look has
// Ogmund's invitation, opening it with an Egg in the pocket leaves the Egg inside, and the
// next look no longer offers the Egg.
class Fridge : public JunkBallDrop {
protected:
    eng::Instance* zone = nullptr;
    void make_room() {
        global.darkzone = 0;
        global.litem.fill(0);
        global.litem[0] = 8;  // an Egg
        global.litem[1] = 3;
        scr_litemname();
        enter(room_with("room_flowershop_2f", {{"obj_mainchara", 225, 140}}, 640, 480));
        zone = eng::instance_create("obj_readable_room1", 225, 100);
        ASSERT_NE(zone, nullptr);
        frame();
    }
    int labelled_choices() const {
        const auto* c = eng::find<obj_choicer_neo>();
        return c ? int(c->choicetotal) + 1 : 0;
    }
};

TEST_F(Fridge, TheEggGoesInOnceAndTheFridgeRemembers) {
    make_room();
    scr_interact(*zone);
    ASSERT_TRUE(eng::exists<obj_dialoguer>());
    EXPECT_NE(global.msg[1].find("\\F"), std::string::npos) << "Ogmund speaks on the first look";
    read_until_choice();
    EXPECT_EQ(labelled_choices(), 3);
    answer(left);  // open it
    finish_text();
    EXPECT_EQ(global.flag[fridgeegg], 2);
    EXPECT_EQ(global.litem[0], 3) << "the Egg left the pocket";
    EXPECT_EQ(global.interact, 0);

    scr_interact(*zone);
    EXPECT_EQ(global.msg[1].rfind("\\C3", 0), 0u)
        << "a later look is the narrator alone: " << global.msg[1];
    read_until_choice();
    answer(left);
    finish_text();
    EXPECT_EQ(global.flag[fridgeegg], 2);
    EXPECT_EQ(global.litem[0], 3);
}

}  // namespace
