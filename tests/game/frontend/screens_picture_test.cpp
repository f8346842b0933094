// Pictures of the file-select screen and the naming screen, checked for what they show: each
// slot's name and time inside its frame, the prompts, the typed name, no text out of place.
// The PNGs are left in the build folder (frontend_artefacts/) to be looked at.
#include <gtest/gtest.h>

#include "engine/core/world.h"
#include "engine/io/ini.h"
#include "engine/render/surface.h"
#include "frontend_fixture.h"
#include "game/frontend/device_choice.h"
#include "game/frontend/device_menu.h"
#include "game/save/save_slot.h"
#include "game/save/save_summary.h"
#include "tests/support/layout_expect.h"
#include "tests/support/binary_path.h"

using fe_test::Frontend;
namespace b = fe_test;
namespace fs = std::filesystem;

namespace {

fs::path artefact_dir() {
    fs::path d = fs::path(velmorise_binary()).parent_path() / "frontend_artefacts";
    fs::create_directories(d);
    return d;
}

class ScreenPictures : public Frontend {
protected:
    layout_test::Recording rec;
    void shoot(const std::string& name) {
        EXPECT_TRUE(eng::save_png(eng::screen_canvas(), (artefact_dir() / (name + ".png")).string()));
        EXPECT_LAYOUT_CLEAN("frontend", name);
    }
    // The slot frame (counted from the top) that holds the text with `words`.
    static int slot_of(const std::string& words) {
        const eng::LayoutText* t = layout_test::find_text(words);
        if (!t) return -1;
        const eng::LayoutFrame& f = eng::layout_frame();
        int k = 0;
        for (size_t i = 0; i < f.box_count; ++i) {
            if (f.boxes[i].kind != "file slot") continue;
            const eng::LayoutRect& b = f.boxes[i].inner;
            if (t->r.x1 >= b.x1 && t->r.x2 <= b.x2 && t->r.y1 >= b.y1 && t->r.y2 <= b.y2) return k;
            ++k;
        }
        return -1;
    }
    // Slot 0 empty, slot 1 saved in Vrell's room, slot 2 saved and its chapter finished.
    void three_slots() {
        for (int slot : {1, 2}) {
            Globals keep = global;
            global.truename = slot == 1 ? "Vrell" : "Kai";
            global.time = 30 * 60 * (slot == 1 ? 12 : 95);
            global.currentroom = slot == 1 ? 20028 : 20065;
            ASSERT_TRUE(scr_saveprocess(slot));
            global = keep;
            eng::ini_open("vm.ini");
            const std::string sec = scr_ini_chapter(2, slot);
            eng::ini_write_string(sec, "Name", slot == 1 ? "Vrell" : "Kai");
            eng::ini_write_real(sec, "Time", 30 * 60 * (slot == 1 ? 12 : 95));
            eng::ini_write_real(sec, "Room", slot == 1 ? 20028 : 20065);
            eng::ini_close();
        }
        write("filech2_5", "finished\n");
    }
};

TEST_F(ScreenPictures, FileSelectWithAnEmptyASavedAndAFinishedSlot) {
    three_slots();
    enter("PLACE_MENU");
    frames(40);
    auto* m = eng::find<DEVICE_MENU>();
    ASSERT_EQ(m->SUBTYPE, 1);  // a finished chapter: the wave backdrop
    EXPECT_EQ(m->NAME[0], "[EMPTY]");
    EXPECT_EQ(m->TIME_STRING[1], "0:12:00");
    EXPECT_EQ(m->PLACE[2], "Castle Town");
    press(b::down, 6);
    shoot("file_select");
    EXPECT_EQ(slot_of("[EMPTY]"), 0);
    EXPECT_EQ(slot_of("Vrell"), 1);
    EXPECT_EQ(slot_of("0:12:00"), 1);
    EXPECT_EQ(slot_of("Kai"), 2);
    EXPECT_EQ(slot_of("Castle Town"), 2);
}

TEST_F(ScreenPictures, FileSelectCopyTargetInJapanese) {
    japanese();
    three_slots();
    enter("PLACE_MENU");
    frames(4);
    auto* m = eng::find<DEVICE_MENU>();
    m->MENUCOORD[0] = 3;
    press(b::confirm, 2);
    press(b::down, 0);
    press(b::confirm, 2);  // source: slot 1
    frames(10);
    ASSERT_EQ(m->MENU_NO, 3);
    shoot("file_select_copy_ja");
    // The prompt in Japanese above the slots; the source slot's name in its frame.
    const eng::LayoutText* prompt = layout_test::find_text("えらんで");
    ASSERT_NE(prompt, nullptr);
    EXPECT_LT(prompt->r.y2, 110);
    EXPECT_EQ(slot_of("Vrell"), 1);
}

TEST_F(ScreenPictures, NamingScreenWithANameTyped) {
    auto* g = open_naming();
    ASSERT_NE(g, nullptr);
    for (const char* l : {"K", "A", "I"}) {
        for (int i = 0; i <= g->XMAX; ++i)
            for (int j = 0; j <= g->YMAX; ++j)
                if (g->cell(i, j) == l) g->CURX = i, g->CURY = j;
        press(b::confirm);
    }
    frames(8);
    shoot("naming");
    // The typed name stands above the letter grid, in white.
    const eng::LayoutText* name = layout_test::find_text("KAI");
    const eng::LayoutText* a = layout_test::find_text("A");
    ASSERT_TRUE(name && a);
    EXPECT_LT(name->r.y2, 150);
    EXPECT_GT(layout_test::count_pixels(name->r, 0xFFFFFFFFu) + layout_test::count_pixels(name->r, 0xFFFFFF00u), 20);
}

}  // namespace
