// The stall street: the scene starts on its line, each gift answer hands the plush to its own
// friend, and every road ends at 95 with Ivrana at the back of the line outside the party;
// later visits rebuild that line and guard the way back.
#include <algorithm>
#include <gtest/gtest.h>

#include "game/core/flags.h"
#include "game/cutscene/actor.h"
#include "game/core/interact_states.h"
#include "game/items/items.h"
#include "game/overworld/caterpillar.h"
#include "game/state/globals.h"
#include "game/story/city/stall.h"
#include "game/text/obj_choicer.h"
#include "game/text/obj_dialoguer.h"
#include "tests/game/story/story_fixture.h"

using namespace ow_test;
using namespace velflags;

namespace {

// The starting state is the one just before the scene, with plot 90 and Ivrana, number 4, in the
// party's second place. Tests of later visits overwrite the plot before entering the room.
class Stall : public story_test::ShippedRooms {
protected:
    void SetUp() override {
        ShippedRooms::SetUp();
        global.darkzone = 1;
        global.plot = 90;
        global.char_ = {1, 4, 0};
        global.maxhp[1] = 90;
        // Starting at 50 of 90 leaves room for the heal, so the 52 expected later is the real
        // amount and not a value cut off at the maximum.
        global.hp[1] = 50;
    }
    obj_ch2_city07* scene() { return eng::find<obj_ch2_city07>(); }
    // Names the followers in slot order, up to five, skipping empty slots, so it shows who walks
    // in the line even when they are not in the party.
    std::vector<std::string> followers() {
        std::vector<std::string> out;
        for (int k = 0; k < 5; ++k)
            if (auto* c = eng::get<obj_caterpillarchara>(int(global.cinstance[size_t(k)]))) out.push_back(c->name);
        return out;
    }
    // Plays the scene from the line to its end, giving each choice box its answer in turn
    // (0 left, 1 right, 2 up, 3 down).
    void play_through(std::vector<int> answers) {
        // Placing the hero 50 left of the scene object is enough to start it, and con must be 2
        // after a single frame.
        hero()->x = scene()->x - 50;
        frame();
        ASSERT_EQ(scene()->con, 2);
        size_t next = 0;
        bool choosing = false;
        const Button dir[4] = {left, right, up, down};
        for (int i = 0; i < 20000 && global.plot != 95; ++i) {
            const bool box = eng::exists<obj_choicer_neo>();
            // An answer counts as used only once its box has gone. Until then the same answer is
            // given again, so a press that comes too early does not use up the next one.
            if (choosing && !box) {
                choosing = false;
                ++next;
            }
            if (box && next < answers.size()) {
                choosing = true;
                // The direction is held for a frame before confirm, so the choice is already on
                // the wanted side when it is accepted.
                hold({dir[answers[next]]});
                frame();
                press(confirm);
                continue;
            }
            // Outside the choices, presses alternate with plain frames, which moves the dialogue
            // on while leaving time for the parts that wait without a box.
            if (i % 2 == 0)
                press(confirm);
            else
                frame();
        }
        // Reports where the scene stopped before the assertion below leaves the function.
        if (global.plot != 95) ADD_FAILURE() << "stuck at con " << scene()->con;
        ASSERT_EQ(global.plot, 95);
        EXPECT_EQ(next, answers.size()) << "both choices were asked";
    }
};

TEST_F(Stall, BeforeTheSceneTheStallHasNineBottles) {
    go("room_dw_city_baseball");
    ASSERT_NE(scene(), nullptr);
    int bottles = 0;
    for (double b : scene()->bottle) bottles += i_ex(b) ? 1 : 0;
    EXPECT_EQ(bottles, 9);
    EXPECT_EQ(scene()->con, -1);
}

TEST_F(Stall, TheWholeSceneEndsAt95WithIvranaFollowingOutsideTheParty) {
    go("room_dw_city_baseball");
    // The answers are left, then right. The first one gives the plush to Akwen, which sets giftto
    // to 1.
    play_through({0, 1});
    frame(3);
    EXPECT_EQ(global.flag[giftto], 1) << "the first answer gives the plush to Akwen";
    EXPECT_EQ(global.char_[0], 1);
    EXPECT_EQ(global.char_[1], 2);
    EXPECT_EQ(global.char_[2], 3);
    EXPECT_EQ(followers(), (std::vector<std::string>{"zunka", "ivrana", "akwen"}));
    EXPECT_EQ(global.interact, interact::free);
    EXPECT_TRUE(scene()->explore);
    EXPECT_EQ(global.hp[1], 52) << "Zunka's heal gave exactly 2";
    bool knows = false;
    for (double s : global.spell[2]) knows = knows || s == 11;
    EXPECT_TRUE(knows) << "Zunka learned the healing spell";
    EXPECT_FALSE(eng::exists<obj_actor>());
}

TEST_F(Stall, UlwicksPlushBringsHimAndGlimtrotterIntoTheLine) {
    // Glimtrotter joins only behind the rival, so this test needs both the recruited flag and the
    // down answer, number 3, which sets giftto to 4.
    global.flag[walkerrecruited] = 1;
    go("room_dw_city_baseball");
    play_through({3, 0});
    frame(3);
    EXPECT_EQ(global.flag[giftto], 4);
    EXPECT_EQ(followers(), (std::vector<std::string>{"zunka", "ivrana", "akwen", "ulwick", "glimtrotter"}));
    EXPECT_EQ(global.char_[2], 3) << "they follow outside the party";
}

// Each answer of the gift question, chosen as a player does, gives the plush to its own friend,
// and only the rival's plush brings him into the line behind the party.
TEST_F(Stall, EachGiftAnswerGivesThePlushToItsOwnFriend) {
    for (int answer = 0; answer < 4; ++answer) {
        SCOPED_TRACE("answer " + std::to_string(answer));
        // The test framework prepares the fixture once for the whole test, so SetUp and TearDown
        // are called by hand to start each answer from a fresh world at plot 90. Answers 0 to 3
        // must leave giftto at 1 to 4.
        SetUp();
        go("room_dw_city_baseball");
        play_through({answer, 0});
        frame(3);
        EXPECT_EQ(global.flag[giftto], answer + 1);
        const std::vector<std::string> line = followers();
        const bool rival = std::find(line.begin(), line.end(), "ulwick") != line.end();
        EXPECT_EQ(rival, answer == 3) << "the rival follows only when the plush is his";
        EXPECT_EQ(global.plot, 95);
        TearDown();
    }
}

TEST_F(Stall, ALaterVisitRebuildsTheLineAndTheWayBackIsGuarded) {
    global.plot = 95;
    go("room_dw_city_baseball");
    EXPECT_EQ(scene()->con, 99);
    EXPECT_EQ(followers(), (std::vector<std::string>{"zunka", "ivrana", "akwen"}));
    EXPECT_EQ(global.char_[2], 3) << "Ivrana finds no slot in the party";
    int bottles = 0;
    for (double b : scene()->bottle) bottles += i_ex(b) ? 1 : 0;
    EXPECT_EQ(bottles, 0);
    // Each try puts the hero at x 40, past the guarded edge. The counter picks the line, with
    // "came from" for the first and "leader" for the second, and closing the box sets him back at
    // x 50, facing into the street.
    for (int attempt = 1; attempt <= 2; ++attempt) {
        hero()->x = 40;
        frame();
        ASSERT_TRUE(d_ex());
        EXPECT_EQ(scene()->wrongexit, attempt);
        const std::string first = global.msg[0];
        EXPECT_NE(first.find(attempt == 1 ? "came from" : "leader"), std::string::npos) << first;
        ASSERT_TRUE(finish());
        frame();
        EXPECT_EQ(hero()->x, 50);
        EXPECT_EQ(global.facing, 1);
        EXPECT_EQ(global.interact, interact::free);
    }
}

TEST_F(Stall, LongAfterTheStallThePartyWalksPastItAndTheStoryStaysPut) {
    global.plot = 160;
    global.char_ = {1, 2, 3};
    go("room_dw_city_baseball");
    // This is the spot that starts the scene at plot 90. At 160 it must do nothing, and the edge
    // at x 40, guarded at 95, must open no box.
    hero()->x = scene()->x - 50;
    frame(5);
    EXPECT_EQ(global.interact, interact::free) << "no scene takes the player";
    EXPECT_FALSE(eng::exists<obj_actor>());
    EXPECT_EQ(global.plot, 160);
    EXPECT_EQ(global.char_[1], 2);
    EXPECT_EQ(global.char_[2], 3);
    hero()->x = 40;
    frame();
    EXPECT_FALSE(d_ex()) << "the way back is free";
}

}  // namespace
