// What the player reads and watches between turns: the enemies' balloons, the spell-and-item
// phase handing heroes on one by one, and the dojo's grazing lesson.
#include <gtest/gtest.h>

#include "game/battle/present/blcon.h"
#include "game/battle/present/growtangle.h"
#include "game/battle/present/heroes.h"
#include "game/battle/present/spellphase.h"
#include "game/battle/present/tutorial_graze.h"
#include "game/text/obj_dialoguer.h"
#include "game/text/obj_writer.h"
#include "present_fixture.h"
#include "tests/support/layout_expect.h"
#include "engine/render/surface.h"

namespace {
using present_test::Screen;

class BattleTalk : public Screen {};

TEST_F(BattleTalk, JapaneseBalloonsCountNarrowCharactersAsHalfACell) {
    struct Case {
        const char* msg;
        double width;
    };
    const Case cases[] = {
        {"abcd", 4 * 4 + 10},               // four half cells
        {"あいう", 3 * 8 + 10},              // three full cells
        {"あa&abcdef", 6 * 4 + 10},          // the longer second line
        {"^1あい\\E2う/%", 3 * 8 + 10},       // markup adds nothing
        {"ｱｲｳ", 3 * 4 + 10},                 // half-width katakana
    };
    for (const Case& c : cases) EXPECT_DOUBLE_EQ(blcon_ja_width(c.msg, 8), c.width) << c.msg;
}

TEST_F(BattleTalk, ABalloonGoesTheStepAfterItsTypewriter) {
    global.msg[0] = "* Hello./%";
    auto* b = eng::instance_create<obj_battleblcon>(400, 120);
    const int id = b->id;
    auto* w = eng::get<obj_writer>(int(b->mywriter));
    ASSERT_NE(w, nullptr);
    frame(2);
    EXPECT_EQ(w->depth, b->depth - 5);
    w->instance_destroy();
    EXPECT_NE(eng::get<obj_battleblcon>(id), nullptr);
    frame();
    EXPECT_EQ(eng::get<obj_battleblcon>(id), nullptr);
}

TEST_F(BattleTalk, ASizingBalloonFitsItsText) {
    global.msg[0] = "Hi there./%";
    global.typer = 50;  // the enemies' balloon voice
    layout_test::Recording rec;
    auto* b = eng::instance_create<obj_battleblcon>(400, 120);
    b->auto_length = 1;
    frame(20);
    auto* w = eng::get<obj_writer>(int(b->mywriter));
    ASSERT_NE(w, nullptr);
    EXPECT_DOUBLE_EQ(b->balloonheight, (w->linecount + 1) * w->vspace + 5);
    EXPECT_DOUBLE_EQ(b->balloonwidth, w->stringmax * w->hspace + 10);
    EXPECT_DOUBLE_EQ(w->writingx, b->initwritingx - (b->balloonwidth + 20));
    // The words are drawn inside the white balloon, and it is no wider than they need.
    EXPECT_LAYOUT_CLEAN("battle", "balloon");
    const eng::LayoutFrame& f = eng::layout_frame();
    ASSERT_EQ(f.box_count, 1u);
    ASSERT_GE(f.text_count, 1u);
    const eng::LayoutRect &ink = f.texts[0].r, &box = f.boxes[0].outer;
    EXPECT_GE(ink.x1, box.x1);
    EXPECT_LE(ink.x2, box.x2);
    EXPECT_LE(box.w() - ink.w(), 2 * w->hspace + 10);
    EXPECT_EQ(eng::screen_canvas().at(int(box.x1) + 6, int(box.y1) + 6), 0xFFFFFFFFu);
}

// Two enemies close together talk at once (the mouse beside a pop-up's copy): the later
// balloon stands clear of the earlier one, below it, or above it where the panel leaves no
// room below, and neither's words are written over the other's.
TEST_F(BattleTalk, BalloonsOpenedTogetherStandClearOfEachOther) {
    struct Case {
        const char* name;
        double x1, y1, x2, y2;
        bool below;
    };
    const Case cases[] = {
        {"room_below", 450, 190, 428, 222, true},
        {"panel_below", 450, 270, 440, 285, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        eng::with<obj_battleblcon>([](obj_battleblcon& b) { b.instance_destroy(); });
        eng::with<obj_writer>([](obj_writer& w) { w.instance_destroy(); });
        frame();
        global.typer = 50;
        layout_test::Recording rec;
        auto open = [](double x, double y, const char* text) {
            global.msg[0] = text;
            auto* b = eng::instance_create<obj_battleblcon>(x, y);
            b->auto_length = 1;
            return b->id;
        };
        const int first = open(c.x1, c.y1, "Click here&for crumbs!/%");
        const int second = open(c.x2, c.y2, "Click&me!/%");
        frame(30);
        const auto* a = eng::get<obj_battleblcon>(first);
        const auto* b = eng::get<obj_battleblcon>(second);
        ASSERT_NE(a, nullptr);
        ASSERT_NE(b, nullptr);
        EXPECT_LAYOUT_CLEAN("battle", std::string("balloons_") + c.name);
        if (c.below)
            EXPECT_GE(b->writingy - 10, a->writingy + a->balloonheight);
        else
            EXPECT_LE(b->writingy + b->balloonheight, a->writingy - 10);
        EXPECT_LE(b->writingy + b->balloonheight, 325);
    }
}

// Three enemies close together talk at once, the later balloons standing in front (drawn
// first): on every frame, the first included, no balloon stands on another or on its words.
TEST_F(BattleTalk, ThreeBalloonsOpenedTogetherNeverStandOnEachOther) {
    eng::with<obj_battleblcon>([](obj_battleblcon& b) { b.instance_destroy(); });
    eng::with<obj_writer>([](obj_writer& w) { w.instance_destroy(); });
    frame();
    global.typer = 50;
    layout_test::Recording rec;
    std::vector<int> ids;
    // Where the third crossing's three cars stand: the lowest one's balloon would touch the
    // middle one's, and above it there is only the top one's.
    const double at[3][2] = {{490, 226 - 182}, {412, 318 - 182}, {490, 384 - 182}};
    const char* lines[3] = {"WEE-OO&WEE-OO/%", "Take two&naps and&call me&never/%", "Take two&naps and&call me&never/%"};
    for (int k = 0; k < 3; ++k) {
        global.msg[0] = lines[k];
        auto* b = eng::instance_create<obj_battleblcon>(at[k][0], at[k][1]);
        b->auto_length = 1;
        b->depth = 10 * k;  // the later ones deeper: drawn before the first
        ids.push_back(b->id);
    }
    for (int f = 0; f < 30; ++f) {
        frame();
        const auto found = eng::layout_problems(eng::layout_frame(), {0, 0, 640, 480}, eng::LayoutScope::framed);
        EXPECT_TRUE(found.empty()) << "frame " << f << ": " << layout_test::joined(found);
        for (int i = 0; i < 3; ++i)
            for (int j = i + 1; j < 3; ++j) {
                const auto* a = eng::get<obj_battleblcon>(ids[size_t(i)]);
                const auto* b = eng::get<obj_battleblcon>(ids[size_t(j)]);
                ASSERT_TRUE(a && b);
                if (a->init == 0 || b->init == 0) continue;
                const bool apart = a->writingx + a->balloonwidth <= b->writingx - 10 ||
                                   b->writingx + b->balloonwidth <= a->writingx - 10 ||
                                   a->writingy + a->balloonheight <= b->writingy - 10 ||
                                   b->writingy + b->balloonheight <= a->writingy - 10;
                EXPECT_TRUE(apart) << "frame " << f << ": balloons " << i << " and " << j;
            }
    }
}

TEST_F(BattleTalk, TheSpellPhasePassesOverASlotThatUsesNothing) {
    party({1, 2, 3});
    enemies({1, 0, 0});
    global.charaction = {2, 1, 4};
    global.charspecial = {100, 0, 201, 0};
    obj_heroparent* heroes[3];
    for (int s = 0; s < 3; ++s) {
        heroes[s] = static_cast<obj_heroparent*>(
            eng::world().create(*battle_hero_type(int(global.char_[size_t(s)])), 100, 100 + 60 * s));
        heroes[s]->myself = s;
        global.charinstance[size_t(s)] = heroes[s]->id;
    }
    auto* p = eng::instance_create<obj_spellphase>(0, 0);
    frame(4);
    EXPECT_EQ(p->active, 0) << "five idle frames first";
    frame();
    EXPECT_EQ(p->active, 1);
    EXPECT_EQ(p->spelltotal, 2);
    EXPECT_EQ(heroes[0]->state, 2) << "the first user casts at once";
    EXPECT_EQ(heroes[2]->state, 0);
    EXPECT_EQ(p->char_, 1);
}

TEST_F(BattleTalk, TheGrazingLessonLastsAsLongAsItsDialogue) {
    auto* box = eng::instance_create<obj_dialoguer>(0, 0);
    scr_tutorial_graze_start();
    frame(3);
    EXPECT_TRUE(eng::exists<obj_growtangle>());
    EXPECT_TRUE(eng::exists<obj_tutorial_puzboy>());
    box->instance_destroy();
    if (auto* w = eng::find<obj_writer>()) w->instance_destroy();
    frame();
    EXPECT_FALSE(eng::exists<obj_tutorial_graze>());
    frame(40);
    EXPECT_FALSE(eng::exists<obj_growtangle>()) << "the box shrinks away";
    EXPECT_FALSE(eng::exists<obj_tutorial_puzboy>()) << "even before it had faded in";
}

TEST_F(BattleTalk, NoVolleyWhileTheFigureIsOutsideTheMiddleBand) {
    eng::instance_create<obj_dialoguer>(0, 0);
    scr_tutorial_graze_start();
    frame(2);
    auto* boy = eng::find<obj_tutorial_puzboy>();
    ASSERT_NE(boy, nullptr);
    boy->x = 370;
    boy->con = 1;
    frame(8);
    EXPECT_FALSE(eng::exists<obj_tutorial_bullet>());
    boy->x = 320;
    frame();
    EXPECT_EQ(eng::count<obj_tutorial_bullet>(), 3) << "three at once";
    frame(4);
    EXPECT_EQ(eng::count<obj_tutorial_bullet>(), 3);
    frame();
    EXPECT_EQ(eng::count<obj_tutorial_bullet>(), 6) << "the next volley five frames later";
}
}  // namespace
