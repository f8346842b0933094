// The paged grid menu: moves within and across pages, auto-repeat, confirm and cancel.
#include "game/menus/obj_custommenu.h"
#include "tests/game/overworld/ow_fixture.h"

using namespace ow_test;

namespace {

class CustomMenu : public Field {
protected:
    obj_custommenu* m = nullptr;
    // `options` is a count, while `maximum` holds the last index, hence the minus one. For `hedge`
    // and `vedge`, 0 stops the cursor at the edge, 1 wraps it within the row or column, and 2
    // turns the page.
    void make(double options, double w, double h, double page, double add, double hedge,
              double vedge, double interact = 1) {
        enter(room("room_test_menu"));
        global.interact = interact;
        m = eng::instance_create<obj_custommenu>(0, 0);
        m->menuMax = 1;
        CustomSubMenu& s = m->sub[0];
        s.maximum = options - 1;
        s.width = w;
        s.height = h;
        s.pagesize = page;
        s.scrolladd = add;
        s.hedge = hedge;
        s.vedge = vedge;
        scr_custommenu_optionxy(*m);
        m->init = 1;
    }
    // The cursor counts through all pages: with 10 options to a page, the fourth row of page 3 is
    // 23 and the scroll offset is 20.
    double at() const { return m->sub[0].coord; }
    double off() const { return m->sub[0].scrollcurrent; }
};

TEST_F(CustomMenu, MovesAcrossPageEdges) {
    struct Case {
        const char* what;
        double options, w, h, page, add, hedge, vedge;
        double from, from_off;
        Button key;
        double to, to_off;
    };
    // In the first case a page is 2 by 6, and option 4 is the left column of row 2. Left from
    // there wraps to page 2, same row, right column: 12 + 2 * 2 + 1 = 17. With 25 options in pages
    // of 10, row 7 of the last page would be 27, so the cursor lands on 24. The vertical turn
    // keeps the place within the page: 11 becomes 23.
    const Case cases[] = {
        {"two columns: left of page 1 to the right column of page 2", 24, 2, 6, 12, 12, 2, 0, 4, 0, left, 17, 12},
        {"two columns: right of page 2 to the left column of page 1", 24, 2, 6, 12, 12, 2, 0, 17, 12, right, 4, 0},
        {"two columns: left of page 2 to the right column of page 1", 24, 2, 6, 12, 12, 2, 0, 16, 12, left, 5, 0},
        {"one column: left on page 1 to page 3 same row", 30, 1, 10, 10, 10, 2, 0, 3, 0, left, 23, 20},
        {"one column: left on page 1, row missing on the last page", 25, 1, 10, 10, 10, 2, 0, 7, 0, left, 24, 20},
        {"one column: right on the last page back to page 1", 30, 1, 10, 10, 10, 2, 0, 23, 20, right, 3, 0},
        {"one column: right onto a short last page", 25, 1, 10, 10, 10, 2, 0, 17, 10, right, 24, 20},
        {"down in the last row wraps to the top row", 24, 4, 6, 24, 0, 0, 1, 21, 0, down, 1, 0},
        {"up in the top row wraps to the bottom row", 24, 4, 6, 24, 0, 0, 1, 2, 0, up, 22, 0},
        {"up from a partial page's first option goes to its last", 6, 4, 3, 12, 0, 0, 1, 0, 0, up, 5, 0},
        {"left at a row's start wraps to its end", 8, 4, 2, 8, 0, 1, 0, 4, 0, left, 7, 0},
        {"no edge behaviour: nothing moves", 8, 4, 2, 8, 0, 0, 0, 4, 0, left, 4, 0},
        {"vertical page turn", 48, 2, 6, 12, 12, 0, 2, 11, 0, down, 23, 12},
    };
    for (const Case& c : cases) {
        SetUp();
        make(c.options, c.w, c.h, c.page, c.add, c.hedge, c.vedge);
        // Cursor and scroll offset must name the same page, so both are set before the key.
        m->sub[0].coord = c.from;
        m->sub[0].scrollcurrent = c.from_off;
        press(c.key);
        EXPECT_EQ(at(), c.to) << c.what;
        EXPECT_EQ(off(), c.to_off) << c.what;
    }
}

TEST_F(CustomMenu, HeldDirectionRepeatsOnTheEleventhFrameThenEveryFourth) {
    // A single column of 100 with no edge behaviour keeps the cursor clear of the end for all 20
    // frames.
    make(100, 1, 100, 100, 0, 0, 0);
    hold({down});
    // The press lasts one frame, so the flag is cleared after the first; from then on only the
    // held state can move the cursor.
    global.input_pressed[down] = 1;
    std::vector<int> moves;
    double last = at();
    for (int f = 1; f <= 20; ++f) {
        frame();
        global.input_pressed[down] = 0;
        if (at() != last) moves.push_back(f);
        last = at();
    }
    EXPECT_EQ(moves, (std::vector<int>{1, 11, 15, 19}));
}

TEST_F(CustomMenu, ConfirmIsIgnoredAtCreationAndTakenOnceInARow) {
    make(4, 4, 1, 4, 0, 0, 0);
    // A second sub-menu gives confirm somewhere to go.
    m->menuMax = 2;
    press(confirm);  // the step the menu appears in
    EXPECT_EQ(m->menu, 0);
    press(confirm);
    EXPECT_EQ(m->menu, 1);
    EXPECT_EQ(m->confirm_moved, 1);
    press(confirm);  // the very next step
    EXPECT_EQ(m->menu, 1);
    m->sub[0].option[0].selectable = 0;
    press(cancel);
    EXPECT_EQ(m->menu, 0);
    EXPECT_EQ(m->sub[0].option[0].selected, 0) << "going back clears the mark";
    // These frames let the block on repeated confirms run out, so the next one can fail only
    // because the option is not selectable.
    frame(2);
    press(confirm);
    EXPECT_EQ(m->menu, 0) << "an option that cannot be chosen does nothing";
}

TEST_F(CustomMenu, CancelOutOfTheFirstSubMenuClosesAndFreesThePlayerOnlyIfItWasHeld) {
    for (double held : {1.0, 0.0}) {
        for (bool by_option : {false, true}) {
            SetUp();
            make(4, 4, 1, 4, 0, 0, 0, held);
            // Effect 2 makes confirming the option close the menu just as cancel does.
            if (by_option) m->sub[0].option[0].effect = 2;
            // Confirm is ignored in the step the menu appears in, so the press has to come later.
            frame(2);
            press(by_option ? confirm : cancel);
            EXPECT_FALSE(eng::exists<obj_custommenu>());
            EXPECT_EQ(global.interact, held == 1 ? 0 : held);
        }
    }
}

TEST_F(CustomMenu, KeepsThePlayerLockedWhileItLives) {
    make(4, 4, 1, 4, 0, 0, 0, 1);
    global.interact = 0;  // the dialogue that opened it let go
    frame();
    EXPECT_EQ(global.interact, 1);
}

// A small value such as 0.5 is taken as the scale itself, a large one as the widest the text may
// be: 40 / 80 gives 0.5. The result is held between 0.5 and 1, so 20 / 80 = 0.25 becomes 0.5 and
// 200 / 80 = 2.5 becomes 1.
TEST(CustomMenuWidth, ScaleOrMaximumWidth) {
    EXPECT_EQ(custommenu_xscale(0, 80), 1);
    EXPECT_EQ(custommenu_xscale(0.5, 80), 0.5);
    EXPECT_EQ(custommenu_xscale(40, 80), 0.5);
    EXPECT_EQ(custommenu_xscale(20, 80), 0.5) << "never below half";
    EXPECT_EQ(custommenu_xscale(200, 80), 1) << "never stretched";
}

}  // namespace
