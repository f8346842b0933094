// Choice boxes: where the hearts and labels sit, how directions pick an answer, and when
// confirm counts.
#include <gtest/gtest.h>

#include "engine/render/font.h"
#include "engine/core/world.h"
#include "engine/base/paths.h"
#include "game/state/globals.h"
#include "game/text/obj_choicer.h"
#include "game/text/obj_dialoguer.h"
#include "text_fixture.h"

namespace {

class Choice : public TextWorld {
protected:
    void SetUp() override {
        TextWorld::SetUp();
        eng::font_set_hex_dir("/usr/share/unifont");
        eng::font_catalog_load(eng::data_dir());
        global.choicemsg = {"#Yes", "#No", "Maybe", " "};
    }
    // A box on `msg`, run until its writer has made the choice box and it has stepped once.
    template <class T>
    T* open(const std::string& msg, double side = 1) {
        global.msg[0] = msg;
        auto* box = eng::instance_create<obj_dialoguer>(0, 0);
        box->side = side;
        for (int i = 0; i < 10 && !eng::find<T>(); ++i) frames(1);
        frames(1);
        return eng::find<T>();
    }
    void hold_dirs(std::initializer_list<int> dirs) {
        for (int d : dirs) global.input_held[size_t(d)] = 1;
        frames(1);
        release_all();
    }
};

TEST_F(Choice, TwoWayHeartJumpsBetweenItsTwoPlaces) {
    struct Case {
        double dark;
        double side;
        double x0, x1, y;
    } cases[] = {
        {0, 1, 89, 185, 210},
        {1, 1, 178, 370, 420},
        {0, 0, 89, 185, 210 - 155},
        {1, 0, 178, 370, 420 - 310},
    };
    for (const Case& c : cases) {
        SetUp();
        global.darkzone = c.dark;
        auto* ch = open<obj_choicer_old>("\\C1 Yes    No", c.side);
        ASSERT_NE(ch, nullptr);
        EXPECT_EQ(ch->x, c.x0);
        EXPECT_EQ(ch->y, c.y);
        press(1);  // right
        EXPECT_EQ(ch->x, c.x1);
        press(1);
        EXPECT_EQ(ch->x, c.x0);
        press(3);  // left toggles as well
        EXPECT_EQ(ch->x, c.x1);
    }
}

TEST_F(Choice, LabelledBoxLaysOutTheCrossByLabelWidths) {
    auto* ch = open<obj_choicer_neo>("\\C3 ");
    ASSERT_NE(ch, nullptr);
    // Two lines of six-pixel letters: the labels' widths are 18 ("Yes"), 12 ("No"), 30.
    EXPECT_EQ(ch->heartposx[0], 30);
    EXPECT_EQ(ch->heartposy[0], 189);
    EXPECT_EQ(ch->textposx[0], 46);
    EXPECT_EQ(ch->textposy[0], 168);
    EXPECT_EQ(ch->heartposx[1], 276 - 12);
    EXPECT_EQ(ch->heartposy[1], 189);
    // Up: centred between the end of the left label (64) and the right heart (264).
    EXPECT_EQ(ch->heartposx[2], 64 + (264 - 64) / 2 - (30 + 16) / 2);
    EXPECT_EQ(ch->heartposy[2], 16 + 155);

    SetUp();
    ch = open<obj_choicer_neo>("\\C2 ");
    ASSERT_NE(ch, nullptr);
    // With two answers the light-world box sits 2 pixels higher.
    EXPECT_EQ(ch->heartposy[0], 187);
    EXPECT_EQ(ch->textposy[0], 166);
}

TEST_F(Choice, DirectionsPickTheLaterHeldAnswer) {
    struct Case {
        const char* code;
        std::initializer_list<int> held;  // logical buttons 0 down, 1 right, 2 up, 3 left
        double want;
    } cases[] = {
        {"\\C4 ", {2, 0}, 3}, {"\\C4 ", {3, 1}, 1}, {"\\C2 ", {2}, -1},
        {"\\C3 ", {0}, -1},   {"\\C3 ", {2}, 2},    {"\\C2 ", {3}, 0},
    };
    for (const Case& c : cases) {
        SetUp();
        auto* ch = open<obj_choicer_neo>(c.code);
        ASSERT_NE(ch, nullptr);
        frames(3);  // answerable from now on
        hold_dirs(c.held);
        EXPECT_EQ(ch->mychoice, c.want) << c.code;
    }
}

TEST_F(Choice, ConfirmCountsOnlyOnceAnswerableAndMarked) {
    auto* ch = open<obj_choicer_neo>("\\C2 ");
    ASSERT_NE(ch, nullptr);
    EXPECT_EQ(global.flag[33], 1);  // choiceframes: one step since it opened
    press(4);                       // too early, and nothing is marked
    frames(3);
    EXPECT_EQ(ch->choiced, 0);
    // The first direction and confirm in the same frame: the press is ignored.
    global.input_held[1] = 1;
    global.input_pressed[4] = 1;
    frames(1);
    release_all();
    EXPECT_EQ(ch->mychoice, 1);
    EXPECT_EQ(ch->choiced, 0);
    EXPECT_EQ(global.choice, -1);
    press(4);
    EXPECT_EQ(global.choice, 1);
    EXPECT_EQ(global.flag[33], 7);
}

}  // namespace
