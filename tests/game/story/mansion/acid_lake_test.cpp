// The acid lake in the shipped room, played by input: Akwen finds the lake, the lever raises the
// swan boat, and the Queen heckles from her monitors as the boat rides past, by whether the
// player steers into the banana.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/world.h"
#include "game/core/flags.h"
#include "game/core/interact_states.h"
#include "game/cutscene/actor.h"
#include "game/fx/screens.h"
#include "game/overworld/obj_mainchara.h"
#include "game/story/mansion/acid_scenes.h"
#include "tests/game/story/story_fixture.h"

namespace {

using story_test::ShownLines;
using story_test::akwen_face;
using story_test::queen_face;

class AcidLake : public story_test::ShippedRooms {
protected:
    // From the third floor's hall, story 125, Vrell and Akwen.
    void arrive() {
        global.darkzone = 1;
        global.plot = 125;
        global.char_ = {1, 3, 0};
        global.entrance = 24;
        go("room_dw_mansion_acid_tunnel");
    }
    obj_ch2_scene21* scene() const { return eng::find<obj_ch2_scene21>(); }
    void watch_frames(ShownLines& seen, int n) {
        for (int i = 0; i < n; ++i) {
            seen.look();
            frame();
        }
    }
    void watch_press(ShownLines& seen) {
        seen.look();
        press(ow_test::confirm);
    }
};

TEST_F(AcidLake, TheQueenHecklesFromEachMonitorInTurnAndTheBananaDecidesHerLastWord) {
    struct Case {
        const char* what;
        bool steer_to_banana;
    } cases[] = {{"banana missed", false}, {"banana taken", true}};
    for (const Case& c : cases) {
        SetUp();
        arrive();
        ASSERT_NE(scene(), nullptr);
        ShownLines seen;
        // A few steps in, Akwen sees the lake.
        hold({ow_test::right});
        for (int i = 0; i < 120 && scene()->con == -1; ++i) frame();
        release_all();
        ASSERT_NE(scene()->con, -1) << c.what;
        // Akwen leaps back from the edge as he cries out, and steps up to it again.
        double akwen_x0 = -1, akwen_x_at_cry = -1;
        bool startled_at_cry = false;
        for (int i = 0; i < 600 && scene()->con != 99; ++i) {
            if (i % 20 == 0) watch_press(seen);
            else watch_frames(seen, 1);
            if (auto* a = eng::get<obj_actor>(int(scene()->ak_actor))) {
                if (akwen_x0 < 0) akwen_x0 = a->x;
                if (akwen_x_at_cry < 0 && seen.shows("lake... of acid")) {
                    akwen_x_at_cry = a->x;
                    startled_at_cry = a->sprite_index == spr("spr_akwen_startled");
                }
            }
        }
        ASSERT_EQ(scene()->con, 99) << c.what;
        EXPECT_TRUE(startled_at_cry) << c.what;
        // Seen first a frame into the leap, so give or take a frame's worth.
        EXPECT_NEAR(akwen_x_at_cry, akwen_x0 - 30, 4) << c.what;
        EXPECT_EQ(global.interact, interact::free) << c.what;
        // Up to the lever and pull it; the boat rises and Akwen speaks.
        hold({ow_test::up});
        frame(8);
        hold({ow_test::right});
        frame(18);
        release_all();
        watch_press(seen);
        ASSERT_TRUE(scene()->release_swan) << c.what << ": the lever was reached";
        for (int i = 0; i < 400 && scene()->con != 6; ++i) {
            if (i % 20 == 0) watch_press(seen);
            else watch_frames(seen, 1);
        }
        ASSERT_EQ(scene()->con, 6) << c.what;
        // Aboard, and away across the lake; the boat reads its own boxes on. The lever stands in
        // his way, so he steps up past it first.
        hold({ow_test::up});
        frame(15);
        hold({ow_test::right});
        frame(19);
        release_all();
        watch_press(seen);
        ASSERT_TRUE(scene()->queen_heckle_start) << c.what << ": boarded";
        eng::Instance* boat = inst(scene()->swanboat);
        ASSERT_NE(boat, nullptr);
        const double ride_y = boat->y;
        for (int i = 0; i < 2400 && scene() && scene()->con != 99; ++i) {
            // The banana floats at y 250, lower than the boat rides: steer down into it, or up
            // and clear of it.
            const bool near = boat->x > 2300 && boat->x < 2700;
            if (near && c.steer_to_banana && boat->y < ride_y + 70) hold({ow_test::down});
            else if (near && !c.steer_to_banana && boat->y > ride_y - 60) hold({ow_test::up});
            else release_all();
            watch_frames(seen, 1);
        }
        release_all();
        ASSERT_NE(scene(), nullptr) << c.what;
        EXPECT_EQ(scene()->con, 99) << c.what << ": the tunnel reached";
        EXPECT_EQ(scene()->got_banana, c.steer_to_banana) << c.what;
        EXPECT_EQ(seen.missing({{akwen_face, "lake... of acid"},
                                {queen_face, "Free Pool"},
                                {akwen_face, "Why do you even have this"},
                                {queen_face, "Fun To Drink"},
                                {akwen_face, "get across"},
                                {akwen_face, "This will do"},
                                {akwen_face, "keep the Queen busy"},
                                {queen_face, "Terribly Distracted"},
                                {akwen_face, "little houses"},
                                {queen_face, "Tropical Villas"},
                                {akwen_face, "fit in those"},
                                {queen_face, "Shrink From The Acid"},
                                {queen_face, "Get The Banana"},
                                {akwen_face, "won't do what you say"}}),
                  "")
            << c.what << seen.dump();
        if (c.steer_to_banana)
            EXPECT_EQ(seen.missing({{akwen_face, "good for you"}, {akwen_face, "tunnel ahead"}}), "") << c.what;
        else
            EXPECT_EQ(seen.missing({{queen_face, "Potassium"}, {akwen_face, "tunnel ahead"}}), "") << c.what;
        EXPECT_FALSE(seen.shows(c.steer_to_banana ? "Potassium" : "good for you")) << c.what;
        // Every monitor that spoke has gone dark again; once the banana is taken the fourth
        // is never approached.
        int lit = 0;
        for (double m : scene()->monitor)
            if (auto* q = eng::get<obj_queenmonitor>(int(m))) lit += q->xscale > 0;
        EXPECT_EQ(lit, 0) << c.what;
        EXPECT_EQ(scene()->queen_heckle_index, c.steer_to_banana ? 3 : 4) << c.what;
        TearDown();
    }
}

}  // namespace
