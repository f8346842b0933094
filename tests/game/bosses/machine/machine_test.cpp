// The machine duel's contest: the machine's type from the saved parts, the island board's
// claiming rules and scoring, and the knight's own turn of claims.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/base/random.h"
#include "engine/render/layout.h"
#include "game/screen/afterimages.h"
#include "game/bosses/machine/machine.h"
#include "game/core/flags.h"
#include "game/battle/battletext.h"
#include "game/text/msg.h"
#include "game/text/obj_face.h"
#include "game/text/prompts.h"
#include "game/text/obj_writer.h"
#include "game/util/names.h"
#include "tests/game/battle/battle_fixture.h"

namespace {

using namespace velflags;

TEST(MachineType, SharedTopsAndTheDuckOverAllSixtyFourMachines) {
    int shared = 0, duck = 0;
    for (int h = 0; h < 4; ++h)
        for (int b = 0; b < 4; ++b)
            for (int f = 0; f < 4; ++f) {
                const int t = thrash_type(h, b, f);
                shared += t == -1;
                duck += t == 6;
            }
    EXPECT_EQ(shared, 14);
    EXPECT_EQ(duck, 1);
    EXPECT_EQ(thrash_type(3, 3, 3), 6);
    EXPECT_EQ(thrash_type(0, 3, 3), 4);   // stats 5 and 4 once each: the first highest
    EXPECT_EQ(thrash_type(0, 1, 1), 4);   // stat 4 three times
    EXPECT_EQ(thrash_type(1, 0, 0), -1);  // stats 0, 1 and 2 twice each
    EXPECT_EQ(thrash_type(0, 3, 2), 5);   // head 5,4 and feet 0,5: stat 5 twice
    EXPECT_EQ(thrash_type(-1, 3, 3), 6);  // a part never built counts as none
}

class Island : public battle_test::Battle {
protected:
    obj_fyxel_simtown* board = nullptr;
    void SetUp() override {
        Battle::SetUp();
        board = simtown_build(0, 0, 0, 0);
    }
    int land() const {
        int n = 0;
        for (auto& c : board->land)
            for (int t : c) n += t;
        return n;
    }
};

TEST_F(Island, TwoBandsAndANeckWithOneHouseEachToStart) {
    EXPECT_EQ(land(), 38);
    EXPECT_EQ(board->house[4][0], 1);
    EXPECT_EQ(board->house[11][5], 2);
    EXPECT_EQ(board->land[15][2], 0);
    EXPECT_EQ(board->land[6][2], 1);
    EXPECT_EQ(board->land[9][2], 0);
    EXPECT_EQ(board->GameOver, 0);
}

TEST_F(Island, ASideClaimsOnlyLandNextToItsOwn) {
    struct Case {
        int c, r, owner;
        bool ok;
    } cases[] = {
        {6, 0, 1, false},   // two tiles away
        {5, 1, 1, true},    // diagonal to the start
        {3, 0, 1, false},   // acid
        {11, 5, 1, false},  // the knight's own house
        {10, 4, 2, true},
        {4, 1, 2, false},   // next to the party, not to him
    };
    for (const Case& k : cases) EXPECT_EQ(board->claim(k.c, k.r, k.owner), k.ok) << k.c << "," << k.r;
    EXPECT_EQ(board->house[5][1], 1);
    EXPECT_EQ(board->house[6][0], 0);
    EXPECT_EQ(board->count(1), 2);
    EXPECT_EQ(board->count(2), 2);
}

TEST_F(Island, ScoringWritesTheResultTheStoryReads) {
    board->claim(5, 1, 1);
    board->user_event(0);
    EXPECT_EQ(board->actresult, "won");
    EXPECT_EQ(flag(simtownresult), 2);
    board->claim(10, 4, 2);
    board->user_event(0);
    EXPECT_EQ(flag(simtownresult), 3);
    board->claim(10, 5, 2);
    board->user_event(0);
    EXPECT_EQ(board->actresult, "lost");
    EXPECT_EQ(flag(simtownresult), 1);
}

TEST_F(Island, TheContestIsOverWhenASideHasNothingLeftToClaim) {
    // Fill the party's band so the knight is walled in at his corner.
    for (int c = 4; c <= 11; ++c)
        for (int r = 0; r < 6; ++r)
            if (board->land[size_t(c)][size_t(r)] && board->house[size_t(c)][size_t(r)] == 0 &&
                !(c >= 10 && r >= 4))
                board->house[size_t(c)][size_t(r)] = 1;
    board->house[10][4] = board->house[10][5] = board->house[11][4] = 1;
    board->canbuild_check();
    EXPECT_EQ(board->FyxelAvailableTileTotal, 0);
    EXPECT_EQ(board->GameOver, 1);
}

TEST_F(Island, TheKnightBuildsTwoAndOneFewerWhenDistracted) {
    eng::random_set_seed(3);
    board->TurnCon = 2;
    frame(40);
    EXPECT_EQ(board->count(2), 3);
    EXPECT_EQ(board->TurnCon, 5);
    board->AkwenDistract = 1;
    board->TurnCon = 2;
    frame(40);
    EXPECT_EQ(board->count(2), 4);
    EXPECT_EQ(board->AkwenDistractTwice, 1);
}

TEST_F(Island, ThePlayerClaimsWithTheCursorUntilTheActsHousesAreSpent) {
    board->MyTurn = 1;
    board->TurnCon = 0;
    board->HouseCountMax = 2;
    EXPECT_EQ(board->CursorX, 4);
    EXPECT_EQ(board->CursorY, 1);
    press(ow_test::Button::confirm);
    EXPECT_EQ(board->house[4][1], 1);
    press(ow_test::Button::right);
    press(ow_test::Button::right);
    press(ow_test::Button::confirm);  // two tiles from the party: nothing
    EXPECT_EQ(board->house[6][1], 0);
    press(ow_test::Button::left);
    press(ow_test::Button::up);
    press(ow_test::Button::confirm);
    EXPECT_EQ(board->house[5][0], 1);
    EXPECT_EQ(board->MyTurn, 0);
}

TEST_F(Island, TheHelpLineNamesWhatTheCursorStandsOn) {
    struct Case {
        int c, r;
        const char* line;
    } cases[] = {
        {4, 1, "* You can take this tile!"},
        {4, 0, "* Press arrows to move!"},  // the party's own house
        {7, 2, "* Too far from own territory!"},
        {0, 0, "* Can't build on acid!"},
        {11, 5, "* Can't build on enemy territory!"},
        {2, 3, "* Swan is lacking#structural support"},
        {14, 2, "* The machine creaks. It refuses to be zoned."},
        {13, 1, "* Admiring my splendid form, are we?"},
    };
    board->MyTurn = 1;
    for (const Case& k : cases) {
        board->CursorX = k.c;
        board->CursorY = k.r;
        frame();
        EXPECT_EQ(board->StatusMessage, k.line) << k.c << "," << k.r;
    }
    // By the duck's head the machine has eyes only for the swan.
    auto* m = eng::instance_create<obj_thrashmachine>(0, 0);
    m->part[1] = 3;
    m->read_again = 0;
    board->CursorX = 12;
    board->CursorY = 3;
    frame();
    EXPECT_EQ(board->StatusMessage, "* The machine only has eyes for the swan.");
}

TEST_F(Island, DuringTheTurnTheHelpLineAndTheClaimPromptShowUnderTheBoard) {
    eng::layout_record_enable(true);
    auto drawn = [] {
        std::vector<std::string> t;
        const eng::LayoutFrame& f = eng::layout_frame();
        for (size_t i = 0; i < f.text_count; ++i) t.push_back(f.texts[i].text);
        return t;
    };
    frame();
    EXPECT_TRUE(drawn().empty()) << "nothing before the party's turn";
    board->MyTurn = 1;
    frame();
    const std::vector<std::string> texts = drawn();
    eng::layout_record_enable(false);
    EXPECT_NE(std::find(texts.begin(), texts.end(), "* You can take this tile!"), texts.end());
    const std::string prompt = "* Claim with " + scr_get_input_name(4) + "!";
    EXPECT_NE(std::find(texts.begin(), texts.end(), prompt), texts.end()) << prompt;
}

TEST_F(Island, TheCursorMarkerGlidesATileInTwoFramesAndHidesBetweenTurns) {
    auto* marker = eng::get<eng::Instance>(int(board->specialCursor));
    ASSERT_NE(marker, nullptr);
    EXPECT_EQ(marker->depth, -100);
    EXPECT_EQ(marker->image_speed, 0.2);
    board->MyTurn = 1;
    frame();
    EXPECT_EQ(marker->x, 160);
    EXPECT_EQ(marker->y, 120);
    press(ow_test::Button::right);
    EXPECT_EQ(marker->x, 180) << "half way";
    frame();
    EXPECT_EQ(marker->x, 200);
    board->MyTurn = 0;
    frame();
    EXPECT_EQ(marker->y, -999);
    const int id = marker->id;
    board->instance_destroy();
    EXPECT_EQ(eng::get<eng::Instance>(id), nullptr) << "the marker goes with the board";
}

TEST_F(Island, AClaimScattersSpecksOverTheTileAndFlashesSquaresInTheClaimersColour) {
    board->MyTurn = 1;
    press(ow_test::Button::confirm);  // (4, 1)
    ASSERT_EQ(board->house[4][1], 1);
    int specks = 0;
    eng::with<obj_house_placed_effect>([&](obj_house_placed_effect& e) {
        specks += 1;
        EXPECT_GE(e.xstart, 160);
        EXPECT_LE(e.xstart, 200);
        EXPECT_GE(e.ystart, 120);
        EXPECT_LE(e.ystart, 160);
        EXPECT_EQ(e.depth, -1000);
    });
    EXPECT_EQ(specks, 42);
    int red = 0;
    eng::with<obj_fx_growsquare>([&](obj_fx_growsquare& q) { red += q.color == 255; });
    EXPECT_EQ(red, 3);
    frame(12);
    EXPECT_EQ(eng::count<obj_house_placed_effect>(), 0) << "each goes at its animation's end";
    // The knight's claims flash blue.
    eng::with<obj_fx_growsquare>([](obj_fx_growsquare& q) { q.instance_destroy(); });
    board->TurnCon = 2;
    frame(10);
    int blue = 0;
    eng::with<obj_fx_growsquare>([&](obj_fx_growsquare& q) { blue += q.color == 16711680; });
    EXPECT_EQ(blue, 3);
}

TEST_F(Island, TheBridgeFliesAwayEachTileAtItsOwnSpeed) {
    board->flyaway = 1;
    frame(2);
    struct Case {
        int c, r;
        double lift;
    } cases[] = {{6, 2, 16}, {7, 2, 17}, {8, 2, 16}, {7, 3, 18}, {8, 3, 15}, {9, 3, 19}};
    for (const Case& k : cases) EXPECT_EQ(board->house_y[size_t(k.c)][size_t(k.r)], -2 * k.lift) << k.c << "," << k.r;
    for (int c = 0; c < obj_fyxel_simtown::cols; ++c)
        for (int r : {0, 1, 4, 5}) EXPECT_EQ(board->house_y[size_t(c)][size_t(r)], 0) << "the bands stay";
}

}  // namespace

// A contest that ends while the heroes are choosing (the knight's claims ran on past his wave)
// still plays the knight's closing lines and ends the battle: the menu's line must not hold it.
TEST_F(Island, AContestEndingInTheHeroesMenuStillReachesItsClosingLines) {
    party({1, 3, 0});
    global.fighting = 1;
    global.monster = {1, 0, 0};
    const int knight = eng::instance_create<obj_fyxel_enemy>(500, 60)->id;
    global.myfight = 0;
    global.mnfight = 0;
    msgset(0, "* The city needs more parks.");  // the menu's line has no end of its own
    scr_battletext_default(*eng::get<obj_fyxel_enemy>(knight));
    ASSERT_TRUE(eng::exists<obj_writer>());
    // The knight walls the party in: every tile next to it is his.
    board->house[5][0] = board->house[4][1] = board->house[5][1] = 2;
    board->canbuild_check();
    ASSERT_EQ(board->GameOver, 1);
    board->TurnCon = 1;
    frame(2);
    EXPECT_EQ(global.myfight, 3);
    frame(60);
    const auto* e = eng::get<obj_fyxel_enemy>(knight);
    ASSERT_NE(e, nullptr);
    EXPECT_GE(e->actcon, 52) << "the closing lines have begun";
    EXPECT_EQ(flag(simtownresult), 1);
}

// However the contest ends, the knight's closing lines come in one box with one portrait of his:
// a text that closed before them (the party's ACT's empty one, the menu's line) leaves no face of
// its own to be drawn under his.
TEST_F(Island, TheClosingLinesShowOnePortraitHoweverTheContestEnds) {
    enum class End { party_claims_his_last_tile, knight_walls_the_party_in_the_menu };
    for (End end : {End::party_claims_his_last_tile, End::knight_walls_the_party_in_the_menu}) {
        SCOPED_TRACE(end == End::party_claims_his_last_tile ? "on the party's claim" : "in the heroes' menu");
        eng::with<obj_fyxel_enemy>([](obj_fyxel_enemy& e) { e.instance_destroy(); });
        eng::with<obj_writer>([](obj_writer& w) { w.instance_destroy(); });
        eng::with<obj_face>([](obj_face& p) { p.instance_destroy(); });
        board->instance_destroy();
        board = simtown_build(0, 0, 0, 0);
        party({1, 3, 0});
        global.fighting = 1;
        global.monster = {1, 0, 0};
        global.darkzone = 1;
        const int knight = eng::instance_create<obj_fyxel_enemy>(500, 60)->id;
        auto* e = eng::get<obj_fyxel_enemy>(knight);
        global.mnfight = 0;
        if (end == End::party_claims_his_last_tile) {
            // The party's houses leave the knight one free tile, (10, 5), which touches theirs too.
            board->house[10][4] = board->house[11][4] = 1;
            board->canbuild_check();
            ASSERT_EQ(board->FyxelAvailableTileTotal, 1);
            global.myfight = 3;
            e->acting = 3;  // Take House 2: the empty text, then the board opens
            frame(3);
            ASSERT_EQ(board->MyTurn, 1);
            board->CursorX = 10;
            board->CursorY = 5;
            press(ow_test::Button::confirm);
            ASSERT_EQ(board->house[10][5], 1);
        } else {
            global.myfight = 0;
            msgset(0, "* The city needs more parks.");
            scr_battletext_default(*e);
            board->house[5][0] = board->house[4][1] = board->house[5][1] = 2;
            board->canbuild_check();
            board->TurnCon = 1;
        }
        ASSERT_EQ(board->GameOver, 1);
        frame(70);
        ASSERT_EQ(e->actcon, 53) << "the closing box is up";
        eng::layout_record_enable(true);
        frame();
        const eng::LayoutFrame& f = eng::layout_frame();
        int portraits = 0;
        for (size_t i = 0; i < f.box_count; ++i) portraits += f.boxes[i].kind == "portrait" && !f.boxes[i].covered;
        eng::layout_record_enable(false);
        EXPECT_EQ(global.fc, 18);
        EXPECT_EQ(portraits, 1);
    }
}
