// The file-select and naming screens in both languages keep every text inside its frame and
// clear of the others, with the longest name the naming screen makes and a ten-hour time.
#include <gtest/gtest.h>

#include "engine/core/world.h"
#include "engine/io/ini.h"
#include "frontend_fixture.h"
#include "game/frontend/device_choice.h"
#include "game/frontend/device_menu.h"
#include "game/save/save_slot.h"
#include "game/save/save_summary.h"
#include "tests/support/layout_expect.h"

using fe_test::Frontend;
namespace b = fe_test;

namespace {

struct Lang {
    bool ja;
    const char* tag;
};
const Lang langs[] = {{false, "en"}, {true, "ja"}};

class FrontLayout : public Frontend, public testing::WithParamInterface<Lang> {
protected:
    layout_test::Recording rec;
    std::string name(const std::string& n) const { return n + "_" + GetParam().tag; }
    void SetUp() override {
        Frontend::SetUp();
        if (GetParam().ja) japanese();
    }
    // Slot 0 the longest English name at ten hours, slot 1 the longest Japanese one at 99,
    // slot 2 a name longer than the naming screen makes, written into the file by hand.
    void long_slots() {
        const char* names[3] = {"Bartholomewz", "あいうえおかき", "Maximilianbartholomew"};
        const double hours[3] = {10, 99, 1};
        for (int slot : {0, 1, 2}) {
            Globals keep = global;
            global.truename = names[slot];
            global.time = 30 * 60 * 60 * hours[slot] + 30 * 59 * 60;
            global.currentroom = 20028;
            ASSERT_TRUE(scr_saveprocess(slot));
            global = keep;
            eng::ini_open("vm.ini");
            const std::string sec = scr_ini_chapter(2, slot);
            eng::ini_write_string(sec, "Name", names[slot]);
            eng::ini_write_real(sec, "Time", 30 * 60 * 60 * hours[slot] + 30 * 59 * 60);
            eng::ini_write_real(sec, "Room", 20028);
            eng::ini_close();
        }
    }
};

TEST_P(FrontLayout, FileSelectWithTheLongestNamesAndTimes) {
    long_slots();
    enter("PLACE_MENU");
    frames(40);
    auto* m = eng::find<DEVICE_MENU>();
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->NAME[0], "Bartholomewz");
    EXPECT_EQ(m->TIME_STRING[0], "10:59:00");
    EXPECT_LAYOUT_CLEAN("frontend", name("file_select"));
    // The hand-made name is cut to the twelve letters the naming screen allows.
    EXPECT_NE(layout_test::find_text("Maximilianba"), nullptr);
    EXPECT_EQ(layout_test::find_text("Maximilianbar"), nullptr);
    // The slot's question and answers.
    press(b::confirm, 4);
    ASSERT_EQ(m->MENU_NO, 1);
    EXPECT_LAYOUT_CLEAN("frontend", name("file_select_open_slot"));
}

TEST_P(FrontLayout, CopyEraseAndThePreviousChapterList) {
    long_slots();
    enter("PLACE_MENU");
    frames(4);
    auto* m = eng::find<DEVICE_MENU>();
    m->MENUCOORD[0] = 3;
    press(b::confirm, 2);
    press(b::confirm, 4);  // copy from slot 0: the target list
    EXPECT_LAYOUT_CLEAN("frontend", name("file_select_copy"));
    press(b::cancel, 2);
    press(b::cancel, 2);
    m->MENU_NO = 0;
    m->MENUCOORD[0] = 5;  // the chapter 1 files: none exist
    press(b::confirm, 6);
    ASSERT_EQ(m->MENU_NO, 10);
    EXPECT_LAYOUT_CLEAN("frontend", name("file_select_previous_chapter"));
}

TEST_P(FrontLayout, NamingScreenWithAFullName) {
    auto* g = open_naming();
    ASSERT_NE(g, nullptr);
    for (int k = 0; k < int(g->STRINGMAX); ++k) {
        g->CURX = k % 3;
        g->CURY = 0;
        press(b::confirm);
    }
    frames(8);
    EXPECT_LAYOUT_CLEAN("frontend", name("naming"));
}

INSTANTIATE_TEST_SUITE_P(BothLanguages, FrontLayout, testing::ValuesIn(langs),
                         [](const testing::TestParamInfo<Lang>& i) {
                             return std::string(i.param.tag);
                         });

}  // namespace
