// The shape puzzle: the board is judged by the exact pixels the pieces paint inside the goal
// silhouette, pieces slide on a 10-pixel grid inside their band and turn about their square,
// and the room's scene hears of the solve.
#include <gtest/gtest.h>

#include <algorithm>

#include <cmath>
#include <vector>

#include "engine/core/world.h"
#include "engine/render/layout.h"
#include "game/core/input.h"
#include "game/core/interact_states.h"
#include "game/puzzles/shapes/shapepuzzle.h"
#include "game/state/globals.h"
#include "game/story/mansion/darkbulb.h"
#include "tests/engine/core/alloc_counter.h"
#include "tests/game/overworld/ow_fixture.h"

using namespace ow_test;

namespace {

struct Offset {
    double dx, dy;  // where a piece's square sits relative to the board, in room pixels
};
// The goal pictures are made of the pieces moved by these amounts from the board's corner.
const std::vector<Offset> room1_solution = {{-30, -30}, {30, -30}, {0, 30}};
const std::vector<Offset> room3_solution = {{-40, -40}, {40, -40}, {-40, 40}, {40, 40}, {0, 0}};

class Shapes : public Field {
protected:
    obj_shapepuzzle* board = nullptr;
    std::vector<obj_shapepuzzlebutton*> buttons;
    obj_mainchara* p = nullptr;

    void make(int room_no, int count, double plot = 101) {
        global.darkzone = 1;
        global.plot = plot;
        std::vector<Placed> list = {{"obj_shapepuzzle", 260, 250, 0, "board"}};
        for (int i = 0; i < count; ++i)
            list.push_back({"obj_shapepuzzlebutton", 80.0 + 120 * i, 60, 0, "button_" + std::to_string(i + 1)});
        enter(room_with("room_dw_mansion_darkbulb_" + std::to_string(room_no), list));
        board = eng::find<obj_shapepuzzle>();
        ASSERT_NE(board, nullptr);
        board->image_xscale = 2;  // as the room file places it; the size was read at creation
        board->image_yscale = 2;
        board->puzzleSize = 120;
        buttons.clear();
        eng::with<obj_shapepuzzlebutton>([&](obj_shapepuzzlebutton& b) { buttons.push_back(&b); });
        p = player(300, 300);
    }
    obj_shapepuzzlepiece* piece(size_t i) { return eng::get<obj_shapepuzzlepiece>(int(buttons[i]->myPiece)); }
    // Puts piece i with its square at the board's corner plus `o`, turned `quarter` times.
    void place(size_t i, Offset o, int quarters = 0) {
        obj_shapepuzzlepiece* pc = piece(i);
        pc->image_angle = 0;
        pc->x = board->x + o.dx;
        pc->y = board->y + o.dy;
        for (int q = 0; q < quarters; ++q) buttons[i]->turn(false);
        board->goalCheck = true;
    }
    void judge() {
        board->judge();
        frame();
    }
};

TEST_F(Shapes, TheCoveredSilhouetteSolvesTheBoardAndWakesTheScene) {
    make(1, 3);
    auto* scene = eng::instance_create<obj_ch2_scene19a>(0, 0);
    scene->con = 0;
    for (size_t i = 0; i < 3; ++i) place(i, room1_solution[i]);
    judge();
    EXPECT_TRUE(board->goalHit);
    EXPECT_EQ(scene->con, 21) << "the scene plays its solved half";
    EXPECT_TRUE(piece(0)->slowOff) << "the pieces fade once it is solved";
}

TEST_F(Shapes, ABoardOnePixelStepShortIsNotSolved) {
    make(1, 3);
    place(0, room1_solution[0]);
    place(1, room1_solution[1]);
    place(2, {room1_solution[2].dx + 10, room1_solution[2].dy});  // one grid step off
    judge();
    EXPECT_FALSE(board->goalHit);
    // Two pieces only: the silhouette keeps an uncovered part.
    place(2, {-200, 100});
    judge();
    EXPECT_FALSE(board->goalHit);
}

// The board is judged every frame: while no piece moves the answer stands without drawing
// anything again, and the first move is judged afresh.
TEST_F(Shapes, TheBoardIsJudgedAfreshOnlyOnceAPieceMoves) {
    make(1, 3);
    place(0, room1_solution[0]);
    place(1, room1_solution[1]);
    place(2, {room1_solution[2].dx + 10, room1_solution[2].dy});
    judge();
    EXPECT_FALSE(board->goalHit);
    alloc_counter::start();
    const bool again = board->pieces_match_goal();
    EXPECT_EQ(alloc_counter::stop(), 0);
    EXPECT_FALSE(again);
    place(2, room1_solution[2]);
    judge();
    EXPECT_TRUE(board->goalHit);
}

// While the board is in hand its prompts name the keys as they are bound now (a key rebound
// while it is shown is named at once), and drawing them frame after frame asks the heap for
// nothing.
TEST_F(Shapes, ThePromptsNameTheKeysAsBoundNowAndCostNoHeapOnceShown) {
    make(1, 3);
    global.asc_def[90] = "Z";
    global.asc_def[88] = "X";
    global.asc_def[67] = "C";
    global.input_k[4] = 90;
    global.input_k[5] = 88;
    board->inUse = true;
    for (int i = 0; i < 12; ++i) frame();  // the prompts slide fully in
    alloc_counter::start();
    board->draw();  // the board and its prompts, as each frame draws them
    board->draw();
    EXPECT_EQ(alloc_counter::stop(), 0);
    auto right_prompt = [&] {
        eng::layout_record_enable(true);
        frame();
        std::string seen;
        const eng::LayoutFrame& f = eng::layout_frame();
        for (size_t i = 0; i < f.text_count; ++i)
            if (f.texts[i].text.find("Rotate") != std::string::npos) seen = f.texts[i].text;
        eng::layout_record_enable(false);
        return seen;
    };
    EXPECT_EQ(right_prompt(), "[Z] Rotate\n[X] Quit");
    global.input_k[4] = 67;  // confirm rebound while the prompts are up
    EXPECT_EQ(right_prompt(), "[C] Rotate\n[X] Quit");
}

// With a pad in use the prompts show the pad's own buttons: "Move" under the direction glyphs
// and "Rotate" and "Quit" beside confirm's and cancel's, no key names.
TEST_F(Shapes, WithAPadThePromptsShowItsButtons) {
    make(1, 3);
    auto* gc = eng::find<obj_gamecontroller>();
    if (!gc) gc = eng::instance_create<obj_gamecontroller>(0, 0);
    gc->gamepad_active = 1;
    board->inUse = true;
    for (int i = 0; i < 12; ++i) frame();
    eng::layout_record_enable(true);
    frame();
    std::vector<std::string> seen;
    const eng::LayoutFrame& f = eng::layout_frame();
    for (size_t i = 0; i < f.text_count; ++i) seen.push_back(f.texts[i].text);
    eng::layout_record_enable(false);
    auto shown = [&](const std::string& t) { return std::find(seen.begin(), seen.end(), t) != seen.end(); };
    EXPECT_TRUE(shown("\nMove")) << testing::PrintToString(seen);
    EXPECT_TRUE(shown("Rotate\nQuit")) << testing::PrintToString(seen);
    for (const std::string& t : seen) EXPECT_EQ(t.find("Arrows"), std::string::npos) << t;
}

TEST_F(Shapes, ATurnedPieceCoversTheSameSquare) {
    make(1, 3);
    // The first room's pieces look the same every quarter turn, so any turn fits.
    place(0, room1_solution[0], 1);
    place(1, room1_solution[1], 2);
    place(2, room1_solution[2], 3);
    judge();
    EXPECT_TRUE(board->goalHit);
}

TEST_F(Shapes, TheLastRoomWantsEveryPieceInsideTheBoard) {
    make(3, 5, 110);
    // Corner pieces lie half outside the board: only the turn that brings their origin inside
    // counts, even though the picture is covered either way.
    const int good_turns[4] = {2, 3, 1, 0};
    for (size_t i = 0; i < 4; ++i) place(i, room3_solution[i], 0);
    place(4, room3_solution[4]);
    judge();
    EXPECT_FALSE(board->goalHit) << "pieces outside the board block the solve";
    for (size_t i = 0; i < 4; ++i) place(i, room3_solution[i], good_turns[i]);
    judge();
    EXPECT_TRUE(board->goalHit);
}

TEST_F(Shapes, AQuarterTurnKeepsTheSquareInPlace) {
    make(1, 3);
    place(0, {0, 0});
    double cx0, cy0;
    buttons[0]->piece_centre(cx0, cy0);
    for (int q = 1; q <= 4; ++q) {
        buttons[0]->turn(false);
        double cx, cy;
        buttons[0]->piece_centre(cx, cy);
        EXPECT_NEAR(cx, cx0, 1e-6) << q;
        EXPECT_NEAR(cy, cy0, 1e-6) << q;
        EXPECT_DOUBLE_EQ(piece(0)->image_angle, -90.0 * q) << "the angle only ever goes down";
    }
}

TEST_F(Shapes, TheSecondRoomsFourthPieceFlipsBetweenTwoTurns) {
    make(2, 4, 105);
    obj_shapepuzzlebutton* trouble = nullptr;
    for (auto* b : buttons)
        if (b->troublePiece) trouble = b;
    ASSERT_NE(trouble, nullptr);
    auto* pc = eng::get<obj_shapepuzzlepiece>(int(trouble->myPiece));
    EXPECT_EQ(int(pc->image_index), 5);
    EXPECT_DOUBLE_EQ(pc->image_angle, -90) << "made turned once";
    std::vector<double> angles;
    for (int i = 0; i < 4; ++i) {
        trouble->turn(false);
        angles.push_back(pc->image_angle);
    }
    EXPECT_EQ(angles, (std::vector<double>{0, -90, 0, -90}));
}

TEST_F(Shapes, HoldingADirectionStepsAtOnceThenEveryThirdFrame) {
    make(1, 3);
    place(0, {0, 0});
    buttons[0]->user_event(0);
    EXPECT_EQ(global.interact, interact::scene);
    frame(3);  // the press that took the button is not read again
    const double x0 = piece(0)->x;
    hold({right});
    std::vector<double> xs;
    for (int i = 0; i < 7; ++i) {
        frame();
        xs.push_back(piece(0)->x - x0);
    }
    EXPECT_EQ(xs, (std::vector<double>{10, 10, 10, 20, 20, 20, 30}));
    release_all();
    frame();
    EXPECT_DOUBLE_EQ(buttons[0]->holdDelay, 0);
}

TEST_F(Shapes, TheBandStopsOneAxisAndLetsTheOtherMove) {
    make(1, 3);
    obj_shapepuzzlepiece* pc = piece(0);
    pc->image_angle = 0;
    pc->x = 560;  // centre at 620: one more step right would leave the room
    pc->y = 200;  // centre at 260
    buttons[0]->user_event(0);
    frame(3);
    hold({right, down});
    frame();
    EXPECT_DOUBLE_EQ(pc->x, 570);
    EXPECT_DOUBLE_EQ(pc->y, 210);
    frame(3);
    EXPECT_DOUBLE_EQ(pc->x, 580) << "the centre may stand on the edge itself";
    frame(3);
    EXPECT_DOUBLE_EQ(pc->x, 580);
    EXPECT_DOUBLE_EQ(pc->y, 230) << "the free axis keeps moving";
    release_all();
}

TEST_F(Shapes, CancelWithConfirmLetsGoWithoutTurning) {
    make(1, 3);
    place(0, {0, 0});
    buttons[0]->user_event(0);
    frame(3);
    global.input_pressed[confirm] = global.input_pressed[cancel] = 1;
    frame();
    release_all();
    EXPECT_FALSE(buttons[0]->active);
    EXPECT_DOUBLE_EQ(piece(0)->image_angle, 0);
    EXPECT_EQ(global.interact, interact::free);
    EXPECT_EQ(global.facing, 0);
}

TEST_F(Shapes, ABoardSolvedAlreadyCannotBeTakenUpAgain) {
    make(1, 3, 105);
    EXPECT_TRUE(board->goalHit);
    EXPECT_DOUBLE_EQ(board->finalGlow, 0.7);
    EXPECT_DOUBLE_EQ(buttons[0]->image_index, 8);
    EXPECT_FALSE(piece(0)->visible);
    buttons[0]->user_event(0);
    EXPECT_FALSE(buttons[0]->active);
    EXPECT_EQ(global.interact, interact::free);
}

TEST_F(Shapes, EachRoomGivesItsBoardAndIconsAndColoursFollowCreation) {
    make(2, 4, 105);
    EXPECT_EQ(int(board->sprite_index), spr("spr_darkbulb_puzzle1"));
    for (size_t i = 0; i < buttons.size(); ++i) {
        EXPECT_EQ(int(buttons[i]->puzzle_icon), spr("spr_darkbulb_icon_" + std::to_string(4 + i)));
        EXPECT_EQ(piece(i)->sprite_index, board->sprite_index) << "pieces share the board's sprite";
        EXPECT_EQ(int(piece(i)->image_index), int(2 + i));
        EXPECT_EQ(eng::Color(buttons[i]->icon_color), shapepuzzle_colour(int(i + 1)));
    }
}

TEST(ShapeDirections, APushShowsTheFrameOfItsDirection) {
    const struct {
        int h, v, frame;
    } cases[] = {{1, 0, 1}, {0, -1, 2}, {-1, 0, 3}, {0, 1, 4}, {1, -1, 1}, {-1, -1, 3}, {-1, 1, 3}, {1, 1, 4}};
    for (auto c : cases) EXPECT_EQ(shapepuzzle_direction_frame(c.h, c.v), c.frame) << c.h << "," << c.v;
}

}  // namespace
