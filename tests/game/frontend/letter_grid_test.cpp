// The front-end's input device: where the cursor goes on each letter page, how held
// directions repeat, what a choice reports, and the name it builds.
#include <gtest/gtest.h>

#include "frontend_fixture.h"
#include "game/core/flags.h"
#include "game/frontend/device_choice.h"

using fe_test::Frontend;
namespace b = fe_test;

namespace {

class LetterGrid : public Frontend {
protected:
    // The page is set before user_event(0) runs on the new device. Eleven frames are run here so
    // that the caller's first press falls on the twelfth, the first frame that accepts directions
    // and confirm.
    DEVICE_CHOICE* grid(double page) {
        blank_room();
        auto* g = eng::instance_create<DEVICE_CHOICE>(0, 0);
        g->LANGSUBTYPE = page;
        g->user_event(0);
        frames(11);  // the fade-in, during which only cancel reaches it
        return g;
    }
    // Puts the cursor on the cell showing `label`.
    void put(DEVICE_CHOICE* g, const std::string& label) {
        // XMAX and YMAX are the last valid indices, so both loops include them. The search goes
        // column by column and stops at the first match. On a miss, FAIL leaves only this helper:
        // the test goes on with the cursor where it was.
        for (int i = 0; i <= g->XMAX; ++i)
            for (int j = 0; j <= g->YMAX; ++j)
                if (choice_cell_label(g->cell(i, j)) == label) {
                    g->CURX = i;
                    g->CURY = j;
                    return;
                }
        FAIL() << "no cell " << label;
    }
    std::string at(DEVICE_CHOICE* g) {
        return choice_cell_label(g->cell(int(g->CURX), int(g->CURY)));
    }
};

TEST_F(LetterGrid, CursorMovesSkipBlanksAndFollowPointers) {
    struct Case {
        double page;
        const char* from;
        std::vector<int> keys;
        const char* want;
    };
    // Rows wrap: right from Z passes BACK and END and comes round to U. Vertical moves are not
    // always reversible: up from H lands on BACK, but down from BACK lands on G.
    const Case cases[] = {
        {0, "Z", {b::right}, "BACK"},
        {0, "Z", {b::right, b::right}, "END"},
        {0, "Z", {b::right, b::right, b::right}, "U"},
        {0, "H", {b::up}, "BACK"},
        {0, "I", {b::up}, "END"},
        {0, "BACK", {b::down}, "G"},
        {0, "END", {b::down}, "I"},
        {0, "A", {b::left}, "J"},
        {1, "あ", {b::up}, "さくじょ"},
        {1, "ゃ", {b::down}, "カタカナ"},
        {1, "み", {b::down}, "り"},
        {1, "や", {b::right}, "ゆ"},
        {1, "ぉ", {b::right}, "あ"},
        {3, "S", {b::down}, "ひらがな"},
        {3, "Z", {b::right}, "S"},
    };
    for (const auto& c : cases) {
        auto* g = grid(c.page);
        put(g, c.from);
        // With no gap, each press is one frame followed by a release, so every key makes one move
        // and the held repeat never starts.
        for (int k : c.keys) press(k);
        EXPECT_EQ(at(g), c.want) << c.from << " on page " << c.page;
        g->instance_destroy();
    }
}

// The buttons are set by hand because hold() runs all its frames before returning, and the cursor
// has to be read after each one. The first repeat comes five frames after the press, the later
// ones three apart.
TEST_F(LetterGrid, AHeldDirectionRepeatsOnTheSixthFrameThenEveryThird) {
    auto* g = grid(0);
    ASSERT_EQ(at(g), "A");
    std::vector<std::string> seen;
    global.input_pressed[b::right] = 1;
    for (int f = 1; f <= 12; ++f) {
        global.input_held[b::right] = 1;
        frames(1);
        global.input_pressed[b::right] = 0;
        seen.push_back(at(g));
    }
    release_all();
    // Fires on frames 1, 6, 9 and 12.
    const std::vector<std::string> want = {"B", "B", "B", "B", "B", "C",
                                           "C", "C", "D", "D", "D", "E"};
    EXPECT_EQ(seen, want);
}

TEST_F(LetterGrid, DirectionsAndConfirmWaitForTheFadeButCancelDoesNot) {
    blank_room();
    auto* g = eng::instance_create<DEVICE_CHOICE>(0, 0);
    g->user_event(0);
    press(b::cancel);
    EXPECT_EQ(g->backout, 1);  // an empty name, asked to delete on the very first frame
    // The cancel above used frame 1, so these ten frames end at 11. Right and confirm are pressed
    // anew in each, yet the cursor stays on A and the name stays empty.
    for (int f = 2; f <= 11; ++f) {
        global.input_pressed[b::right] = global.input_pressed[b::confirm] = 1;
        frames(1);
    }
    release_all();
    EXPECT_EQ(at(g), "A");
    EXPECT_EQ(g->NAMESTRING, "");
    press(b::confirm);  // the twelfth frame
    EXPECT_EQ(g->NAMESTRING, "A");
}

TEST_F(LetterGrid, TheNameGrowsToItsLimitAndShrinksByOneCharacter) {
    auto* g = grid(1);
    g->STRINGMAX = 7;
    put(g, "ぼ");
    // Two more confirms than STRINGMAX allows; the last two add nothing. Each kana takes three
    // bytes in UTF-8, so the full name is 21 bytes long, and deleting must remove a whole
    // character and not a byte.
    for (int i = 0; i < 9; ++i) press(b::confirm);
    EXPECT_EQ(g->NAMESTRING, "ぼぼぼぼぼぼぼ");  // seven kana, each one character
    press(b::cancel);
    EXPECT_EQ(g->NAMESTRING, "ぼぼぼぼぼぼ");
    put(g, "さくじょ");
    press(b::confirm);
    EXPECT_EQ(g->NAMESTRING, "ぼぼぼぼぼ");
    // Deleting with letters left only shortens the name; backout is set when the name is already
    // empty, as in the fade test above.
    EXPECT_EQ(g->backout, 0);
}

TEST_F(LetterGrid, EndNeedsANameAndThenTheGridFadesOutWithTheCue) {
    auto* g = grid(0);
    // The id is kept because the pointer must not be used once the grid has destroyed itself;
    // looking the id up then gives null.
    const int id = g->id;
    put(g, "END");
    press(b::confirm);
    EXPECT_EQ(g->FINISH, 0);
    EXPECT_EQ(global.choice, -1);
    put(g, "K");
    press(b::confirm);
    put(g, "END");
    press(b::confirm);
    EXPECT_EQ(global.choice, 1);
    EXPECT_EQ(global.flag[writercue], 1);
    press(b::cancel);  // no input once the choice is made
    EXPECT_EQ(g->NAMESTRING, "K");
    // Counting the confirm on END as frame 1, the cancel is frame 2 and these seven reach frame 9
    // with the grid still present. The next one is frame 10, when it goes.
    frames(7);
    EXPECT_NE(eng::get<DEVICE_CHOICE>(id), nullptr);
    frames(1);
    EXPECT_EQ(eng::get<DEVICE_CHOICE>(id), nullptr);  // ten frames after the choice
}

TEST_F(LetterGrid, SwitchingPagesKeepsTheNameAndLandsOnThePagesOwnCommand) {
    struct Case {
        const char* command;
        double page;
    };
    for (const Case& c : {Case{"カタカナ", 2}, Case{"アルファベット", 3}, Case{"ひらがな", 1}}) {
        // Starts on a different page from the target, so LANGSUBTYPE has to change: ひらがな is chosen
        // from page 2, the other two commands from page 1.
        auto* g = grid(c.page == 1 ? 2 : 1);
        g->NAMESTRING = "あ";
        put(g, c.command);
        press(b::confirm);
        EXPECT_EQ(g->LANGSUBTYPE, c.page);
        EXPECT_EQ(at(g), c.command);
        EXPECT_EQ(g->NAMESTRING, "あ");
        g->instance_destroy();
    }
}

TEST_F(LetterGrid, TwoWayChoiceNeedsASideBeforeConfirm) {
    blank_room();
    auto* c = eng::instance_create<DEVICE_CHOICE>(0, 0);
    EXPECT_EQ(global.choice, -1);
    frames(11);
    press(b::confirm);
    EXPECT_EQ(global.choice, -1);
    EXPECT_EQ(c->HEARTX, 150);  // resting between the two
    // Going right and then left shows that the last side chosen counts: left reports 0. The
    // earlier confirm, with no side taken, left the choice at -1.
    press(b::right);
    press(b::left);
    press(b::confirm);
    EXPECT_EQ(global.choice, 0);
    EXPECT_EQ(global.flag[writercue], 1);
}

}  // namespace
