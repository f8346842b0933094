// Examine texts of the castle town and the cyber field that change the world: the cliff's
// prize, the beds, the field's switches and secret passages, and the counters that pass the
// talk to whoever stands behind them.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/world.h"
#include "game/content/npc/castletown_objects.h"
#include "game/content/npc/obj_npc_room.h"
#include "game/content/npc/obj_readable_room1.h"
#include "game/core/flags.h"
#include "game/overworld/ow_bridge.h"
#include "game/screen/screen_fx.h"
#include "game/text/obj_choicer.h"
#include "talk_fixture.h"

using namespace npc_test;
using namespace velflags;

namespace {

// Each test sets the story state, enters a room, makes readable zones and interacts with them,
// then checks the flags, the dialogue entry in global.msc, the bags, the sound log or the shown
// text. The answer depends on the room, the flags and where the player stands, so all of these are
// set before scr_interact. Tests that loop over a table call SetUp and TearDown by hand for each
// case, on top of the pair gtest runs around the body, so both must bear being run repeatedly on
// one fixture.
class Examine : public Talk {
protected:
    void SetUp() override {
        Talk::SetUp();
        global.darkzone = 1;
        ow::sound_log().clear();
    }
    obj_readable_room1* zone(double x, double y) {
        return eng::instance_create<obj_readable_room1>(x, y);
    }
    static bool holds(const std::array<double, 48>& bag, double id) {
        return std::find(bag.begin(), bag.end(), id) != bag.end();
    }
    // Reads up to the choice box and takes the answer that `dir` points at.
    bool answer(ow_test::Button dir) {
        // The bound of 400 presses makes a talk without a choice end in false instead of looping
        // for ever. The caller also gets false when finish() fails after the choice.
        for (int i = 0; i < 400 && !eng::exists<obj_choicer_neo>(); ++i) press(ow_test::confirm);
        if (!eng::exists<obj_choicer_neo>()) return false;
        frame(4);
        hold({dir});
        frame(2);
        // Confirm is written into the input array directly so that the direction is still held on
        // the frame that takes the choice; release_all comes only after that frame.
        global.input_pressed[ow_test::confirm] = 1;
        frame();
        release_all();
        return finish();
    }
    // Counts from the last clearing of the log, which SetUp does, so each case of a table test
    // starts at zero.
    static int played(const char* name) {
        int n = 0;
        for (const std::string& s : ow::sound_log()) n += s == name;
        return n;
    }
};

// Taking the prize gives it, the crystal beside it, and the glint goes at once.
TEST_F(Examine, TheCliffHoleGivesTheSecretBossPrizeOnce) {
    // A 0 means that bag must not hold item 7: {1, 7, 0} wants it among the armour and not among
    // the weapons, {2, 0, 7} the reverse.
    struct Case {
        double reward, armour, weapon;
    };
    for (const Case& c : std::vector<Case>{{1, 7, 0}, {2, 0, 7}}) {
        SetUp();
        global.plot = 20;
        global.tempflag[tempflags::cliffshine] = 1;
        global.tempflag[tempflags::jesterreward] = c.reward;
        in_room("room_dw_castle_west_cliff");
        p->x = 300;
        auto* cliff = eng::instance_create<obj_npc_castle_cliff>(0, 0);
        ASSERT_GE(cliff->shine, 0);
        // The id is copied before the talk because the lookup below needs it once the instance is
        // gone, whatever the cliff then keeps in shine.
        const int glint = int(cliff->shine);
        scr_interact(*zone(320, 220));
        EXPECT_EQ(global.msc, 1240);
        ASSERT_TRUE(answer(ow_test::left));  // "Yes"
        EXPECT_EQ(holds(global.armor, 7), c.armour == 7);
        EXPECT_EQ(holds(global.weapon, 7), c.weapon == 7);
        EXPECT_NE(std::find(global.keyitem.begin(), global.keyitem.end(), 13), global.keyitem.end());
        EXPECT_EQ(global.tempflag[tempflags::jesterreward].num(), 3);
        // Reward 1 ends at progress 7 and reward 2 at 6, while both leave the reward flag at 3,
        // the value for a prize already taken.
        EXPECT_EQ(global.flag[jesterprogress], c.reward == 1 ? 7 : 6);
        EXPECT_EQ(eng::get<eng::Instance>(glint), nullptr) << "the glint is gone";
        // A new zone at the same spot has no reading of its own behind it, so the empty hole has
        // to come from global state.
        scr_interact(*zone(320, 220));
        EXPECT_EQ(global.msc, 0) << "an empty hole the second time";
        ASSERT_TRUE(finish());
        TearDown();
    }
}

TEST_F(Examine, TheCliffHoleKeepsThePrizeWhenTheBagIsFull) {
    global.plot = 20;
    global.tempflag[tempflags::jesterreward] = 1;
    // Reward 1 is the armour, and this leaves no slot for it. The reward flag must then stay 1 and
    // key item 13 stay out of the bag, or the prize would be lost or half given.
    global.armor.fill(1);
    in_room("room_dw_castle_west_cliff");
    p->x = 300;
    scr_interact(*zone(320, 220));
    ASSERT_TRUE(answer(ow_test::left));
    EXPECT_EQ(global.tempflag[tempflags::jesterreward].num(), 1);
    EXPECT_EQ(std::find(global.keyitem.begin(), global.keyitem.end(), 13), global.keyitem.end());
}

TEST_F(Examine, TheHoleAnswersWhereThePlayerStandsAndWithdrawsAfterTheStory) {
    struct Case {
        double player_x, plot, salesman;
        double msc;
    };
    // The zone stays at (320, 220) throughout; only the player moves, and x 400 gets no answer
    // where 300 does. Plot 9 is too early, and from plot 200 the hole answers only with salesman
    // progress 9, not 8.
    for (const Case& c : std::vector<Case>{{300, 20, 0, 1240},
                                           {400, 20, 0, 0},
                                           {300, 9, 0, 0},
                                           {300, 200, 8, 0},
                                           {300, 200, 9, 1240}}) {
        SetUp();
        global.plot = c.plot;
        global.tempflag[tempflags::jesterreward] = 2;
        global.flag[salesmanprogress] = c.salesman;
        in_room("room_dw_castle_west_cliff");
        p->x = c.player_x;
        scr_interact(*zone(320, 220));
        EXPECT_EQ(global.msc, c.msc) << c.player_x << " " << c.plot << " " << c.salesman;
        // Only the {300, 200, 8} row turns the waiting 2 into 3. The rows that open entry 1240
        // keep 2, since no choice is made here.
        EXPECT_EQ(global.tempflag[tempflags::jesterreward].num(), c.plot >= 200 && c.salesman < 9 ? 3 : 2);
        TearDown();
    }
}

TEST_F(Examine, CastleBedsAreMarkedInspected) {
    struct Case {
        const char* room;
        double x, y;
        int flag;
    };
    for (const Case& c : std::vector<Case>{{"room_dw_castle_rooms_vrell", 420, 200, bed_a},
                                           {"room_dw_castle_rooms_zunka", 200, 200, bed_zunka},
                                           {"room_cc_hoxby", 100, 200, bed_c},
                                           {"room_dw_castle_dojo", 300, 200, bed_dojo}}) {
        SetUp();
        in_room(c.room);
        scr_interact(*zone(c.x, c.y));
        // Checked with the text not yet read through, so the flag has to be set by the interaction
        // itself and not by the end of the talk.
        EXPECT_EQ(global.flag[size_t(c.flag)], 1) << c.room;
        TearDown();
    }
}

// Each switch sounds and shakes the view once; its flag keeps it pressed.
TEST_F(Examine, FieldSwitchesPressOnceAndStayPressed) {
    struct Case {
        const char* room;
        int flag;
    };
    for (const Case& c : std::vector<Case>{{"room_dw_cyber_battle_maze_2", mazeswitch2},
                                           {"room_dw_cyber_zinkat_battle", zinkat_switch},
                                           {"room_dw_cyber_pobapobaden_fight", keyboard2solved}}) {
        SetUp();
        in_room(c.room);
        auto* z = zone(300, 400);
        scr_interact(*z);
        EXPECT_EQ(global.flag[size_t(c.flag)], 1) << c.room;
        EXPECT_EQ(played("snd_switch"), 1) << c.room;
        EXPECT_EQ(eng::count<obj_shake>(), 1) << c.room;
        ASSERT_TRUE(finish());
        // The same zone is used again after finish() has closed the first talk. The sound count
        // staying at 1 shows that the second try presses nothing.
        scr_interact(*z);
        EXPECT_EQ(played("snd_switch"), 1) << c.room << ": pressed again";
        EXPECT_NE(shown()[0].find("Nothing happened"), std::string::npos) << c.room;
        ASSERT_TRUE(finish());
        TearDown();
    }
}

TEST_F(Examine, TheShopDoorIsShortOnceAnyDoorOfTheSquareWasRead) {
    in_room("room_dw_castle_area_2");
    auto* a = zone(100, 100);
    // This zone is not read before the other one, so its own count cannot explain the short text;
    // the square as a whole has to remember. One interaction leaves the first zone's count at 2.
    auto* b = zone(300, 100);
    scr_interact(*a);
    EXPECT_NE(shown()[0].find("nothing inside"), std::string::npos);
    ASSERT_TRUE(finish());
    EXPECT_EQ(a->read, 2);
    scr_interact(*b);
    EXPECT_NE(shown()[0].find("It's shut.)"), std::string::npos);
    ASSERT_TRUE(finish());
}

// The counter zone hands the talk to the chef behind it: his own dialogue-table entry, and
// the counter's count does not move.
TEST_F(Examine, TheBakeryCounterPassesTheTalkToTheChef) {
    global.plot = 20;
    in_room("room_dw_castle_restaurant");
    eng::instance_create<obj_npc_castle_bakery>(0, 0);
    obj_readable_room1* chef_counter = nullptr;
    obj_readable_room1* smith_counter = nullptr;
    // The chef's counter is known by its x of 285 and any other zone is taken for the smith's, so
    // the bakery object must build just these two for the pointers to mean what they say.
    eng::with<obj_readable_room1>([&](obj_readable_room1& z) {
        (z.x == 285 ? chef_counter : smith_counter) = &z;
    });
    ASSERT_TRUE(chef_counter && smith_counter);
    scr_interact(*chef_counter);
    EXPECT_EQ(global.msc, 1103);
    EXPECT_EQ(chef_counter->read, 0);
    ASSERT_TRUE(answer(ow_test::right));
    EXPECT_EQ(global.interact, 0);
    // The smith's counter hands the talk to the smith behind it: his services' menu.
    scr_interact(*smith_counter);
    EXPECT_EQ(global.msc, 1101);
    EXPECT_EQ(smith_counter->read, 0);
    EXPECT_TRUE(d_ex());
}

TEST_F(Examine, TheLeggedCarHonksWithoutABox) {
    in_room("room_dw_castle_east_door");
    auto* car = zone(280, 330);
    // The sprite is set by hand, as the car here is a plain zone made without the object that
    // furnishes this room.
    car->sprite_index = spr("spr_traffic_car_side_legs_small_left");
    scr_interact(*car);
    EXPECT_FALSE(d_ex());
    EXPECT_EQ(global.interact, 0);
    EXPECT_EQ(played("snd_car_honk"), 1);
}

}  // namespace
