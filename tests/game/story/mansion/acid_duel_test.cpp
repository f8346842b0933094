// The tunnel ride and the duke's duel on the acid river as the player meets them in the shipped
// tunnel room: the wall band that scrolls while the boat stands, what the duke and Akwen say once
// the duel is over, by how it ended, and the ride on to the landing.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "game/battle/obj_battlecontroller.h"
#include "game/bosses/machine/machine.h"
#include "game/core/flags.h"
#include "game/core/interact_states.h"
#include "game/cutscene/actor.h"
#include "game/fx/parallax.h"
#include "game/overworld/obj_mainchara.h"
#include "game/story/mansion/acid_scenes.h"
#include "tests/game/story/story_fixture.h"

namespace {

using namespace velflags;
using story_test::ShownLines;
using story_test::akwen_face;
using story_test::fyxel_face;

class AcidDuel : public story_test::ShippedRooms {
protected:
    // Story 140, Vrell and Akwen, the machine's parts as given; the ride begins on entry.
    void ride_in(double head, double body, double feet) {
        global.darkzone = 1;
        global.plot = 140;
        global.char_ = {1, 3, 0};
        global.flag[thrashpart_head] = head;
        global.flag[thrashpart_body] = body;
        global.flag[thrashpart_feet] = feet;
        go("room_dw_mansion_acid_tunnel_loop_fyxel");
    }
    obj_ch2_scene21_loop* scene() const { return eng::find<obj_ch2_scene21_loop>(); }
};

TEST_F(AcidDuel, TheTunnelWallScrollsWhileAkwenTalksAndStopsOnAWholeTileBeforeTheIsland) {
    ride_in(1, 1, 1);
    auto band_x = [] {
        const obj_looping_tiled_area* b = eng::find<obj_looping_tiled_area>();
        return b ? b->x_pos : -1e9;
    };
    ASSERT_NE(band_x(), -1e9) << "the band is there from the start";
    // Still while the boat rides in; once it stops, the wall slides left 2 pixels a frame.
    const double before = band_x();
    bool still = true;
    for (int i = 0; i < 600 && scene()->con < 10; ++i) {
        frame();
        still &= scene()->con >= 10 || band_x() == before;
    }
    ASSERT_GE(scene()->con, 10);
    EXPECT_TRUE(still);
    frame(2);
    const double moving = band_x();
    frame(10);
    EXPECT_NEAR(band_x() - moving, -20, 1e-9);
    // Read through the talk; when the glide to the island starts the band stands on a tile.
    for (int i = 0; i < 6000 && scene()->con != 300; ++i) read_on(i);
    ASSERT_EQ(scene()->con, 300);
    const double stopped = band_x();
    EXPECT_EQ(std::fmod(stopped, 40), 0) << stopped;  // its tiles start at x 0
    frame(30);
    EXPECT_EQ(band_x(), stopped);
}

// The duel's own course is the battle's business; here it ends the moment its victory text has
// been read, with the island's houses and the battle's outcome the case gives.
TEST_F(AcidDuel, TheDukeAnswersTheWayTheDuelEndedAndTheRideGoesOnToTheLanding) {
    struct Case {
        const char* what;
        double battleresult;
        int mine, his;        // houses on the island when the duel ends
        double machine_part;  // 3 on every part makes the duck
        std::initializer_list<ShownLines::Line> lines;
    } cases[] = {
        {"beaten down, the contest ignored", 1, 1, 4, 1,
         {{fyxel_face, "you have beaten me"}, {akwen_face, "Morally"}, {fyxel_face, "true power"}}},
        {"the contest won", 2, 4, 1, 1, {{fyxel_face, "You triumphed"}, {fyxel_face, "one percent"}}},
        {"the contest won against the duck", 2, 3, 2, 3,
         {{fyxel_face, "You triumphed"}, {fyxel_face, "appetiser"}}},
        {"a tie", 2, 2, 2, 1,
         {{fyxel_face, "equal number of houses"}, {akwen_face, "Which abilities"}, {fyxel_face, "one percent"}}},
        {"the contest lost", 2, 1, 3, 1,
         {{fyxel_face, "duke of puzzles"}, {akwen_face, "what happens now"}, {fyxel_face, "What?"},
          {akwen_face, "more houses"}, {fyxel_face, "so glad you asked"}, {akwen_face, "have a plan"},
          {fyxel_face, "Shut up"}}},
        {"the contest lost against the duck", 2, 0, 2, 3,
         {{fyxel_face, "duke of puzzles"}, {akwen_face, "what happens now"}, {fyxel_face, "Shut up"}}},
    };
    for (const Case& c : cases) {
        SetUp();
        ride_in(c.machine_part, c.machine_part, c.machine_part);
        ASSERT_NE(scene(), nullptr) << c.what;
        // Through the tunnel's talk and the duke's entrance to the duel.
        for (int i = 0; i < 6000 && !eng::exists<obj_battlecontroller>(); ++i) read_on(i);
        release_all();
        for (int i = 0; i < 200 && scene()->con < 40; ++i) frame();
        obj_battlecontroller* b = eng::find<obj_battlecontroller>();
        ASSERT_NE(b, nullptr) << c.what << ", stage " << scene()->con << ", room " << room_name();
        obj_fyxel_simtown* board = eng::find<obj_fyxel_simtown>();
        ASSERT_NE(board, nullptr) << c.what;
        int mine = c.mine, his = c.his;
        for (int col = 0; col < obj_fyxel_simtown::cols; ++col)
            for (int row = 0; row < obj_fyxel_simtown::rows; ++row) {
                int& h = board->house[size_t(col)][size_t(row)];
                h = 0;
                if (board->land[size_t(col)][size_t(row)] != 1) continue;
                if (mine > 0) h = 1, --mine;
                else if (his > 0) h = 2, --his;
            }
        global.flag[battleresult] = c.battleresult;
        b->intro = 2;
        ShownLines seen;
        int machines_after = -1;
        for (int i = 0; i < 8000 && global.plot < 150; ++i) {
            seen.look();
            if (machines_after < 0 && scene()->con >= 49 && eng::exists<obj_dialoguer>())
                machines_after = eng::count<obj_thrashmachine>();
            read_on(i);
        }
        EXPECT_EQ(seen.missing(c.lines), "") << c.what << seen.dump();
        // The same close for every outcome: the power-up, the statue's cry, the blast, the way on.
        EXPECT_EQ(seen.missing({{fyxel_face, "real power"},
                                {fyxel_face, "Curses"},
                                {fyxel_face, "Drat"},
                                {akwen_face, "fit this world"}}),
                  "")
            << c.what;
        EXPECT_EQ(machines_after, 1) << c.what << ": the scene's machine alone, the duel's gone";
        EXPECT_FALSE(seen.shows(c.battleresult == 1 ? "duke of puzzles" : "Morally")) << c.what;
        EXPECT_EQ(global.plot, 150) << c.what << ": landed";
        EXPECT_EQ(global.interact, interact::free) << c.what;
        EXPECT_EQ(eng::count<obj_battlecontroller>(), 0) << c.what;
        TearDown();
    }
}

}  // namespace
