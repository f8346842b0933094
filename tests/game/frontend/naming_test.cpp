// The naming screen over the file select: a new file named on the grid begins the story in
// the first room; backing out, "NO", the restart name and the Japanese grid.
#include <gtest/gtest.h>

#include "engine/core/world.h"
#include "frontend_fixture.h"
#include "game/core/flags.h"
#include "game/frontend/device_choice.h"
#include "game/frontend/device_menu.h"
#include "game/frontend/device_namer.h"
#include "game/text/obj_writer.h"

using fe_test::Frontend;
namespace b = fe_test;

namespace {

class Naming : public Frontend {
protected:
    DEVICE_MENU* menu = nullptr;
    // From the file select, the empty slot `slot` is started: the grid is up and ready.
    DEVICE_CHOICE* start(int slot = 0) {
        enter("PLACE_MENU");
        frames(3);
        menu = eng::find<DEVICE_MENU>();
        menu->MENUCOORD[0] = slot;
        press(b::confirm, 2);
        press(b::confirm);  // "Start"
        EXPECT_EQ(menu->MENU_NO, -1);
        frames(12);
        return eng::find<DEVICE_CHOICE>();
    }
    void put(DEVICE_CHOICE* g, const std::string& label) {
        for (int i = 0; i <= g->XMAX; ++i)
            for (int j = 0; j <= g->YMAX; ++j)
                if (choice_cell_label(g->cell(i, j)) == label) {
                    g->CURX = i;
                    g->CURY = j;
                    return;
                }
        FAIL() << "no cell " << label;
    }
    void type(DEVICE_CHOICE* g, const std::vector<std::string>& letters) {
        for (const auto& l : letters) {
            put(g, l);
            press(b::confirm);
        }
    }
    // END, then the confirmation comes up; returns the two-way choice.
    DEVICE_CHOICE* end(DEVICE_CHOICE* g, const std::string& end_label) {
        put(g, end_label);
        press(b::confirm);
        frames(10);
        auto* c = eng::find<DEVICE_CHOICE>();
        EXPECT_NE(c, g);
        frames(12);
        return c;
    }
};

TEST_F(Naming, YesBeginsTheStoryInTheFirstRoom) {
    struct Case {
        bool ja;
        std::vector<std::string> letters;
        const char* end;
        const char* want;
    };
    const Case cases[] = {{false, {"K", "A", "I"}, "END", "KAI"},
                          {true, {"か", "い"}, "けってい", "かい"}};
    for (const auto& c : cases) {
        if (c.ja) japanese();
        global.plot = 12;
        auto* g = start(1);
        ASSERT_NE(g, nullptr);
        EXPECT_EQ(g->STRINGMAX, c.ja ? 7 : 12);
        type(g, c.letters);
        end(g, c.end);
        EXPECT_EQ(global.truename, c.want);
        press(b::right);
        press(b::confirm);  // "YES"
        frames(128);
        EXPECT_EQ(room(), "PLACE_MENU");
        frames(2);
        EXPECT_EQ(room(), "room_vrellroom") << c.want;
        EXPECT_EQ(global.plot, 0);
        EXPECT_EQ(global.flag[writercue], 0);
        EXPECT_EQ(global.filechoice, 1);
        EXPECT_EQ(global.flag[initlang], c.ja ? 1 : 0);
    }
}

TEST_F(Naming, NoBringsBackAnEmptyGrid) {
    auto* g = start();
    type(g, {"A", "B"});
    auto* c = end(g, "END");
    ASSERT_NE(c, nullptr);
    press(b::left);
    press(b::confirm);  // "NO"
    frames(2);
    auto* again = eng::find<DEVICE_CHOICE>();
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->TYPE, 3);
    EXPECT_EQ(again->NAMESTRING, "");
    EXPECT_EQ(menu->MENU_NO, -1);
}

TEST_F(Naming, DeletingOnAnEmptyNameReturnsToTheMenuWithItsLocksSet) {
    auto* g = start(2);
    (void)g;
    press(b::cancel);
    EXPECT_FALSE(eng::exists<DEVICE_NAMER>());
    EXPECT_FALSE(eng::exists<DEVICE_CHOICE>());
    EXPECT_EQ(menu->MENU_NO, 0);
    EXPECT_EQ(menu->MENUCOORD[0], 2);  // still on the chosen slot
    EXPECT_EQ(global.truename, "");
    for (int i = 0; i < 4; ++i) press(b::confirm);
    EXPECT_EQ(menu->MENU_NO, 0);  // confirm waits for the locks
    press(b::confirm);
    EXPECT_EQ(menu->MENU_NO, 1);
}

TEST_F(Naming, TheRestartNameRestartsTheGameAsItIsTyped) {
    struct Case {
        bool ja;
        double page;
        std::vector<std::string> letters;
    };
    const Case cases[] = {
        {false, 0, {"V", "O", "R", "R", "I", "C", "K"}},
        {true, 1, {"ぼ", "り", "っ", "く"}},
        {true, 2, {"ボ", "リ", "ッ", "ク"}},
        {true, 3, {"V", "O", "R", "R", "I", "C", "K"}},
    };
    for (const auto& c : cases) {
        // The restart starts the game's own services, which read the real keyboard.
        TearDown();
        SetUp();
        if (c.ja) japanese();
        auto* g = start();
        g->LANGSUBTYPE = c.page;
        g->user_event(0);
        for (size_t i = 0; i + 1 < c.letters.size(); ++i) {
            put(g, c.letters[i]);
            press(b::confirm);
        }
        EXPECT_EQ(room(), "PLACE_MENU");
        put(g, c.letters.back());
        press(b::confirm);
        frames(1);
        EXPECT_TRUE(restarted()) << c.page;  // without an END
    }
}

}  // namespace
