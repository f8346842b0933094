// The dark-world field controller: followers at room start, the top row, closing, the strips.
#include <vector>

#include "engine/base/diag.h"
#include "game/menus/obj_darkcontroller.h"
#include "game/overworld/caterpillar.h"
#include "tests/game/overworld/ow_fixture.h"

using namespace ow_test;

namespace {

class DarkMenu : public Field {
protected:
    obj_mainchara* p = nullptr;
    obj_darkcontroller* dc = nullptr;
    // A dark room as the room files place it: the player first, then the controller.
    void make(std::array<double, 3> party = {1, 0, 0}) {
        // The globals are set before the room is entered, because the followers and the
        // controller's party tables are made from them at room start.
        global.darkzone = 1;
        global.char_ = party;
        enter(room_with("room_test_dark",
                        {{"obj_mainchara", 300, 200}, {"obj_darkcontroller", 0, 0}}, 1280, 960));
        p = eng::find<obj_mainchara>(0);
        dc = eng::find<obj_darkcontroller>(0);
        frame();  // the fresh player's buffers run out
    }
    // Interact is 5 while the menu is open. The three frames outlast the two in which the menu
    // takes no further press, so callers can press a key straight away.
    void open() {
        press(menu);
        ASSERT_EQ(global.interact, 5);
        frame(3);
    }
};

TEST_F(DarkMenu, FollowersWalkBehindForEachCompanionSlot) {
    struct Case {
        std::array<double, 3> party;
        std::vector<std::string> names;  // followers in slot order
        double chartotal;
    };
    // Party entries are character numbers and 0 is an empty slot. In {1, 4, 3} the first follower
    // is ivrana, 12 steps behind, and the second akwen, 24 behind.
    const Case cases[] = {
        {{1, 0, 0}, {}, 1},
        {{1, 2, 0}, {"zunka"}, 2},
        {{1, 2, 3}, {"zunka", "akwen"}, 3},
        {{1, 4, 3}, {"ivrana", "akwen"}, 3},
        {{2, 1, 0}, {}, 2},  // the protagonist in slot 1 never follows
    };
    for (const Case& c : cases) {
        SetUp();
        make(c.party);
        ASSERT_NE(dc, nullptr);
        EXPECT_EQ(dc->chartotal, c.chartotal);
        EXPECT_EQ(eng::count<obj_caterpillarchara>(), int(c.names.size()));
        for (size_t i = 0; i < c.names.size(); ++i) {
            auto* f = eng::get<obj_caterpillarchara>(int(global.cinstance[i]));
            ASSERT_NE(f, nullptr) << c.names[i];
            EXPECT_EQ(f->name, c.names[i]);
            EXPECT_EQ(f->target, 12.0 * double(i + 1));
            // Index 0 belongs to the player, so the followers sit one place higher here than in
            // cinstance.
            EXPECT_EQ(global.charinstance[i + 1], f->id);
        }
        EXPECT_EQ(global.charinstance[0], p->id);
        // The controller's tables go by character number less one, not by slot. For {1, 4, 3},
        // charpos[3] is 1, charpos[2] is 2 and havechar[1] is 0. The position is checked only for
        // characters in the party.
        for (int ch = 1; ch <= 4; ++ch) {
            bool in = false;
            for (int s = 0; s < 3; ++s)
                if (c.party[size_t(s)] == ch) {
                    in = true;
                    EXPECT_EQ(dc->charpos[size_t(ch - 1)], s);
                }
            EXPECT_EQ(dc->havechar[size_t(ch - 1)], in ? 1 : 0) << ch;
        }
    }
}

// The two bounds say that the follower has moved well away from its start yet is still behind the
// player, without tying the test to an exact walking speed.
TEST_F(DarkMenu, FollowersTrailThePlayerWhenItWalks) {
    make({1, 2, 0});
    auto* z = eng::get<obj_caterpillarchara>(int(global.cinstance[0]));
    ASSERT_NE(z, nullptr);
    double x0 = z->x;
    hold({right});
    frame(40);
    release_all();
    EXPECT_GT(z->x, x0 + 40);
    EXPECT_LT(z->x, p->x);
}

TEST_F(DarkMenu, TopRowCursorSkipsTheEmptyPositionAndWraps) {
    make();
    open();
    struct Step {
        Button b;
        double want;
    };
    // Position 2 of the row is empty, so the cursor goes between 1 and 3 directly. Each step
    // starts where the one before it ended: four to the left come back to 0, then four to the
    // right do the same.
    const Step steps[] = {{left, 4},  {left, 3},  {left, 1},  {left, 0},
                          {right, 1}, {right, 3}, {right, 4}, {right, 0}};
    for (const Step& s : steps) {
        ow::sound_log().clear();
        press(s.b);
        EXPECT_EQ(global.menucoord[0], s.want);
        EXPECT_TRUE(played("snd_menumove"));
    }
}

TEST_F(DarkMenu, OpeningPressCannotCloseAndClosingPressDoesNotReopen) {
    make();
    press(menu);
    ASSERT_EQ(global.interact, 5);
    press(menu);  // within the two blocked frames
    EXPECT_EQ(global.interact, 5);
    frame(2);
    for (Button b : {cancel, menu}) {
        // The first pass finds the menu still open from above; the second has to open it again, as
        // the first closed it.
        if (global.interact != 5) open();
        ow::sound_log().clear();
        press(b);
        EXPECT_EQ(global.interact, 0) << b;
        EXPECT_EQ(global.menuno, -1);
        EXPECT_TRUE(ow::sound_log().empty()) << "closing is silent";
        // Holding the key on: the player neither reopens nor starts a run.
        hold({b});
        double x = p->x;
        frame();
        release_all();
        EXPECT_EQ(global.interact, 0);
        EXPECT_EQ(p->x, x);
        frame(3);
    }
}

TEST_F(DarkMenu, EachChoiceOpensItsPageAndCancelComesBackToTheRow) {
    struct Case {
        int rights;  // presses of right from ITEM
        double menuno, page;
    };
    // The first number counts presses, not positions: two presses from ITEM pass over the empty
    // place and land on 3. The menu number is the position plus one, so that choice gives 4.
    const Case cases[] = {{0, 1, 1}, {1, 2, 10}, {2, 4, 20}, {3, 5, 30}};
    make({1, 2, 0});
    for (const Case& c : cases) {
        open();
        global.menucoord[0] = 0;  // the row keeps its cursor between openings
        for (int k = 0; k < c.rights; ++k) press(right);
        press(confirm);
        EXPECT_EQ(global.menuno, c.menuno);
        EXPECT_EQ(global.submenu, c.page);
        frame(3);
        press(cancel);
        EXPECT_EQ(global.menuno, 0) << c.menuno;
        EXPECT_EQ(global.interact, 5);
        EXPECT_EQ(global.charselect, -1);
        frame(3);
        press(cancel);
        EXPECT_EQ(global.interact, 0);
        frame(3);
    }
    // A page that opens but has no code behind it would leave this message in the reports, which
    // the checks above would not notice.
    for (const auto& r : eng::reports())
        EXPECT_EQ(r.find("not built yet: dark menu"), std::string::npos) << r;
}

TEST_F(DarkMenu, StripsSlideAlongTheirCurves) {
    // Collects the height after each step until it rests on its end value, or for eight steps at
    // most, so a curve that never arrives ends in a failed comparison and not an endless loop.
    auto run = [](double h, double target, bool grow, double from) {
        std::vector<double> out;
        for (int i = 0; i < 8 && (out.empty() || out.back() != (grow ? target : 0)); ++i)
            out.push_back(h = grow ? menu_strip_grow(h, target) : menu_strip_shrink(h, from));
        return out;
    };
    EXPECT_EQ(run(0, 80, true, 0), (std::vector<double>{30, 60, 68, 73, 76, 78, 79, 80}));
    EXPECT_EQ(run(0, 60, true, 0), (std::vector<double>{30, 42, 49, 53, 56, 58, 59, 60}));
    // A shrinking strip passes below zero for one step before it settles, as in 18, -12, 0, so a
    // height read in mid-slide can be negative.
    EXPECT_EQ(run(80, 0, false, 80), (std::vector<double>{48, 18, -12, 0}));
    EXPECT_EQ(run(60, 0, false, 40), (std::vector<double>{36, 6, -24, 0}));
}

TEST_F(DarkMenu, PanelAskedForOutsideTheMenuSlidesInAloneAndBackOut) {
    make();
    dc->charcon = 1;
    // Ten frames outlast the eight steps a strip needs to grow to 60, and the five further down
    // outlast the four it needs to shrink back.
    frame(10);
    EXPECT_EQ(dc->bp, 60);
    EXPECT_EQ(dc->tp, 0) << "the top strip is the menu's";
    EXPECT_EQ(dc->drawchar, 1);
    dc->charcon = 0;
    frame(5);
    EXPECT_EQ(dc->bp, 0);
    EXPECT_EQ(dc->drawchar, 0);
}

TEST_F(DarkMenu, NewRoomPutsCursorsBack) {
    make();
    open();
    press(left);
    global.submenucoord[12] = 5;
    ASSERT_EQ(global.menucoord[0], 4);
    press(cancel);
    // The room is entered again without a new SetUp, so the globals carry over and the zeros below
    // can come only from the room start.
    make();
    EXPECT_EQ(global.menucoord[0], 0);
    EXPECT_EQ(global.submenucoord[12], 0);
}

}  // namespace
