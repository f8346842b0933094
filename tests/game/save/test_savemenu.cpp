#include <gtest/gtest.h>

#include "engine/base/diag.h"

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <vector>
#include <thread>
#include <chrono>

#include "engine/render/font.h"
#include "engine/assets/sprite.h"
#include "engine/io/files.h"
#include "engine/render/layout.h"
#include "engine/platform/datetime.h"
#include "engine/base/paths.h"
#include "engine/render/render_batch.h"
#include "engine/render/surface.h"
#include "engine/io/ini.h"
#include "game/save/obj_savemenu.h"
#include "game/core/ossafe.h"
#include "game/save/save_load.h"
#include "game/save/save_slot.h"
#include "game/save/save_summary.h"
#include "test_save_fixture.h"
#include "tests/support/binary_path.h"

using save_test::SaveTest;

TEST(SaveFormat, PlayTimeText) {
    struct Case {
        double frames;
        const char* want;
    };
    const Case cases[] = {{0, "0:00:00"},           {1799, "0:00:59"},
                          {1800, "0:01:00"},        {30 * 3600 - 1, "0:59:59"},
                          {30 * 3600, "1:00:00"},   {2000 * 1800, "33:20:00"},
                          {30 * 61 + 15, "0:01:01"},
                          // What a file may hold is held to what the box can show.
                          {-100, "0:00:00"},        {std::nan(""), "0:00:00"},
                          {1e300, "999:59:59"},     {-1e300, "0:00:00"},
                          {1000.0 * 108000, "999:59:59"}, {999.0 * 108000, "999:00:00"}};
    for (const auto& c : cases) EXPECT_EQ(scr_timedisp(c.frames), c.want) << c.frames;
}

TEST(SaveFormat, PlaceNames) {
    struct Case {
        double room;
        const char* want;
    };
    const Case cases[] = {{0, "---"},
                          {18, "Vrell's Room"},
                          {55, "Castle Town"},
                          {62, "My Castle Town"},
                          {75, "Dark World?"},
                          {199, "Queen's Mansion - Rooftop"},
                          {200, "Queen's Mansion - Rooftop"},
                          {196, "Queen's Mansion - 4F"}};
    for (const auto& c : cases) EXPECT_EQ(scr_roomname(c.room), c.want) << c.room;
}

class SaveMenu : public SaveTest {
protected:
    enum Button { down = 0, right = 1, up = 2, left = 3, confirm = 4, cancel = 5 };

    void SetUp() override {
        SaveTest::SetUp();
        for (int i = 0; i < 277; ++i) {
            eng::RoomData r;
            r.index = i;
            r.name = i == 112 ? "room_dw_cyber_intro_1" : "room_test_" + std::to_string(i);
            eng::world().rooms().add(r);
        }
        eng::world().enter_room_now(18);
        global.truename = "Tester";
        global.time = 900;
    }
    obj_savemenu* open() { return eng::world().create<obj_savemenu>(0, 0); }
    obj_savemenu* menu() { return eng::find<obj_savemenu>(); }
    void frame() { eng::world().step_frame(); }
    void idle(int n) {
        for (int i = 0; i < n; ++i) frame();
    }
    void press(Button b) {
        global.input_pressed[b] = 1;
        frame();
        global.input_pressed[b] = 0;
    }
    void summary(int slot, double level, const std::string& name, double room) {
        ossafe_ini_open("vm.ini");
        std::string sec = scr_ini_chapter(2, slot);
        eng::ini_write_real(sec, "Level", level);
        eng::ini_write_string(sec, "Name", name);
        eng::ini_write_real(sec, "Time", 60);
        eng::ini_write_real(sec, "Room", room);
        ossafe_ini_close();
        // and the slot file it sums up
        Globals keep = global;
        global.truename = name;
        global.lv = level;
        global.time = 60;
        global.currentroom = room;
        scr_saveprocess(slot);
        global = keep;
    }
};

TEST_F(SaveMenu, OpeningTakesControlAndReadsTheSlots) {
    summary(1, 2, "Other", 20027);  // room 17: shown as the next room, a save room
    global.filechoice = 2;
    global.currentroom = 0;
    auto* m = open();
    EXPECT_EQ(global.interact, 1);
    EXPECT_EQ(global.currentroom, 20028);
    EXPECT_EQ(m->mpos, 2);
    EXPECT_EQ(m->name_file[1], "Other");
    EXPECT_EQ(m->level_file[1], 2);
    EXPECT_EQ(m->roome_file[1], 18);
    EXPECT_EQ(scr_roomname(m->roome_file[1]), "Vrell's Room");
    EXPECT_EQ(m->level_file[0], 0);
    EXPECT_EQ(m->name_file[0], "Vrell");  // the default name of a slot without one
    EXPECT_EQ(m->roome_file[0], 18);      // a missing room reads as the current one
    EXPECT_EQ(m->room_current, "Vrell's Room");
}

TEST_F(SaveMenu, SecondRowOnlyInTheDarkWorldFromProgress12) {
    struct Case {
        double darkzone, plot, want;
    };
    const Case cases[] = {{0, 50, 0}, {1, 11, 0}, {1, 12, 1}};
    for (const auto& c : cases) {
        global.darkzone = c.darkzone;
        global.plot = c.plot;
        auto* m = open();
        EXPECT_EQ(m->type, c.want) << c.darkzone << " " << c.plot;
        EXPECT_EQ(m->d, c.darkzone + 1);
        press(down);
        EXPECT_EQ(m->ycoord, c.want);
        m->instance_destroy();
        frame();
    }
}

TEST_F(SaveMenu, SavingIntoAnEmptySlotAndClosing) {
    auto* m = open();
    press(confirm);  // within the first three frames: ignored
    EXPECT_EQ(m->menuno, 0);
    idle(3);
    press(confirm);
    EXPECT_EQ(m->menuno, 1);
    press(confirm);  // the list just opened: ignored
    EXPECT_EQ(m->menuno, 1);
    press(down);  // arrows work at once
    EXPECT_EQ(m->mpos, 1);
    idle(3);
    press(confirm);
    EXPECT_EQ(m->menuno, 2);
    EXPECT_EQ(m->saved, 1);
    EXPECT_EQ(global.filechoice, 1);
    EXPECT_TRUE(ossafe_file_exists("filech2_1"));
    EXPECT_EQ(scr_get_ini_value(2, 1, "Time"), global.time);
    double shown = m->time_current;
    idle(3);
    EXPECT_EQ(m->time_current, shown);  // the shown time stands still once saved
    press(confirm);
    EXPECT_FALSE(eng::exists<obj_savemenu>());
    EXPECT_EQ(global.interact, 0);
}

TEST_F(SaveMenu, AnotherFilesSlotAsksBeforeOverwriting) {
    summary(1, 2, "Other", 20028);
    global.filechoice = 0;
    auto* m = open();
    idle(4);
    press(confirm);
    idle(4);
    press(down);
    press(confirm);
    EXPECT_EQ(m->overwrite, 1);  // requested, then shown from the next frame
    EXPECT_EQ(m->saved, 0);
    frame();
    EXPECT_EQ(m->saved, 2);
    double stopped = m->time_current;
    idle(4);
    EXPECT_EQ(m->time_current, stopped);
    press(right);
    EXPECT_EQ(m->overcoord, 1);
    press(confirm);  // "Return"
    EXPECT_EQ(m->overwrite, 0);
    EXPECT_EQ(m->saved, 0);
    SlotFileSummary kept;
    ASSERT_TRUE(scr_slot_file_read(1, &kept));
    EXPECT_EQ(kept.name, "Other");  // the other file's slot is untouched
    idle(4);
    press(confirm);
    frame();
    EXPECT_EQ(m->overwrite, 1);
    idle(4);
    press(confirm);  // "Save"
    EXPECT_EQ(m->menuno, 2);
    EXPECT_EQ(global.filechoice, 1);
    ASSERT_TRUE(scr_slot_file_read(1, &kept));
    EXPECT_EQ(kept.name, "Tester");
    EXPECT_EQ(eng::ini_read_real("G_2_1", "Level", -1), -1);  // nothing left open
}

TEST_F(SaveMenu, TheCurrentFilesSlotIsOverwrittenWithoutAsking) {
    summary(1, 2, "Mine", 20028);
    global.filechoice = 1;
    auto* m = open();
    idle(4);
    press(confirm);
    EXPECT_EQ(m->mpos, 1);
    idle(4);
    press(confirm);
    EXPECT_EQ(m->menuno, 2);
    EXPECT_EQ(m->overwrite, 0);
}

TEST_F(SaveMenu, ListCursorStopsAtBothEnds) {
    global.filechoice = 0;
    auto* m = open();
    idle(4);
    press(confirm);
    press(up);
    EXPECT_EQ(m->mpos, 0);
    for (int i = 0; i < 5; ++i) press(down);
    EXPECT_EQ(m->mpos, 3);
    idle(4);
    press(confirm);  // "Return": back to the top box, cursor back on the current file
    EXPECT_EQ(m->menuno, 0);
    EXPECT_EQ(m->mpos, 0);
    idle(4);
    press(cancel);
    EXPECT_FALSE(eng::exists<obj_savemenu>());
    EXPECT_EQ(global.interact, 0);
}

TEST_F(SaveMenu, RecruitsNeedARecruitInTheCityRooms) {
    global.darkzone = 1;
    global.plot = 20;
    eng::world().enter_room_now(120);  // after the cyber field's intro room
    auto* m = open();
    EXPECT_EQ(m->haverecruited, 0);
    EXPECT_EQ(m->recruitsubtype, 2);
    press(right);
    press(down);
    idle(3);
    press(confirm);
    EXPECT_TRUE(eng::exists<obj_savemenu>());  // greyed out: nothing happens
    m->instance_destroy();
    frame();

    global.flag[600 + 30] = 0.5;
    m = open();
    EXPECT_EQ(m->haverecruited, 1);
    eng::world().enter_room_now(60);
    m = open();
    EXPECT_EQ(m->recruitsubtype, 1);
    EXPECT_EQ(m->haverecruited, 1);
}

TEST_F(SaveMenu, StorageHandsOverToThePagedMenu) {
    global.darkzone = 1;
    global.plot = 20;
    auto* m = open();
    press(down);
    idle(3);
    press(confirm);
    EXPECT_FALSE(eng::exists<obj_savemenu>());
    (void)m;
    if (eng::TypeInfo* t = eng::type_find("obj_fusionmenu")) {
        EXPECT_EQ(eng::world().count(*t), 1);
        EXPECT_EQ(global.interact, 1);
    } else {
        EXPECT_EQ(global.interact, 0);  // no paged menu to give control back: the dialog does
    }
}

TEST_F(SaveMenu, ConsoleOpeningAsksForOneStorePerSlot) {
    use_platform(eng::PlatformKind::ps5);
    summary(0, 2, "A", 20028);
    open();
    EXPECT_TRUE(ossafe_savedata_busy());  // the first request runs; the others are dropped
}

namespace {
// The bytes of every file a save of slot 0 changes ("" for a missing one).
std::vector<std::string> save_set_bytes(const std::filesystem::path& dir) {
    std::vector<std::string> out;
    for (const char* n : {"filech2_0", "filech2_9", "vm.ini", "keyconfig_0.ini"})
        out.push_back(save_test::read_file(dir / n));
    return out;
}
}  // namespace

// Saving into a slot through the dialog: Save, then the current file's slot 0.
class SaveMenuSaving : public SaveMenu {
protected:
    obj_savemenu* save_into_slot0() {
        global.filechoice = 0;
        auto* m = open();
        idle(4);
        press(confirm);
        idle(4);
        press(confirm);
        EXPECT_EQ(m->menuno, 2);
        return m;
    }
    // Frames played until the save's outcome is said, over as long as a loaded disk may take.
    int frames_until_said(obj_savemenu* m) {
        int i = 0;
        for (; i < 2000 && m->save_pending(); ++i) {
            frame();
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        return i;
    }
    void TearDown() override {
        eng::files_hold_writes(false);
        eng::files_set_space_left(-1);
        SaveMenu::TearDown();
    }
};

TEST_F(SaveMenuSaving, AFailedSaveSaysSoAndKeepsTheOldFiles) {
    struct Case {
        const char* what;
        long long space;  // bytes the disk takes, -1 no limit
        bool folder_is_a_file;
    };
    const Case cases[] = {{"a full disk", 0, false},
                          {"a disk that fills up during the save", 9000, false},
                          {"a save folder that is a file", -1, true}};
    global.gold = 1;
    ASSERT_TRUE(scr_save());  // the old save of slot 0
    const auto before = save_set_bytes(dir);
    for (const Case& c : cases) {
        global.gold = 2;
        if (c.folder_is_a_file) eng::set_save_dir((dir / "filech2_0").string());
        eng::files_set_space_left(c.space);
        auto* m = save_into_slot0();
        EXPECT_TRUE(m->save_failed()) << c.what;
        eng::files_set_space_left(-1);
        eng::set_save_dir(dir.string());
        EXPECT_EQ(save_set_bytes(dir), before) << c.what;
        std::vector<std::string> names;
        for (const auto& e : std::filesystem::directory_iterator(dir))
            names.push_back(e.path().filename().string());
        EXPECT_EQ(names.size(), 4u) << c.what;  // no temporary left behind
        m->instance_destroy();
        frame();
    }
    // With room on the disk the same save goes through.
    auto* m = save_into_slot0();
    EXPECT_FALSE(m->save_failed());
    EXPECT_NE(save_set_bytes(dir), before);
}

// "Save Failed" says why when the reason is one a player can act on: a full disk, a save folder
// that takes no change. The reason stands on the row's second line, inside the box, clear of
// every other text; a failure of no such reason says "Save Failed" alone.
TEST_F(SaveMenuSaving, AFailedSaveSaysWhyInsideItsBox) {
    struct Case {
        const char* what;
        long long space;
        bool read_only;
        const char* reason;  // "" for none
    };
    const Case cases[] = {{"a full disk", 0, false, "The disk is full."},
                          {"a folder that takes no change", -1, true, "The save folder cannot be written."},
                          {"a write cut short for no reason told", -1, false, ""}};
    global.gold = 1;
    ASSERT_TRUE(scr_save());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (!*c.reason) eng::files_fail_next_rename();
        eng::files_set_space_left(c.space);
        eng::files_set_read_only(c.read_only);
        auto* m = save_into_slot0();
        frames_until_said(m);
        eng::layout_record_enable(true);
        frame();
        const eng::LayoutFrame f = eng::layout_frame();
        eng::layout_record_enable(false);
        eng::files_set_space_left(-1);
        eng::files_set_read_only(false);
        EXPECT_TRUE(m->save_failed());
        EXPECT_EQ(m->failure_reason(), c.reason);
        const eng::LayoutText* failed = nullptr;
        const eng::LayoutText* why = nullptr;
        for (size_t i = 0; i < f.text_count; ++i) {
            if (f.texts[i].text == "Save Failed") failed = &f.texts[i];
            if (*c.reason && f.texts[i].text == c.reason) why = &f.texts[i];
        }
        ASSERT_NE(failed, nullptr) << "Save Failed is on the screen";
        if (*c.reason) {
            ASSERT_NE(why, nullptr) << "its reason is on the screen";
            EXPECT_GT(why->r.y1, failed->r.y2) << "under Save Failed";
            EXPECT_GE(why->r.x1, 60);
            EXPECT_LE(why->r.x2, 580);
            EXPECT_LT(why->r.y2, 208) << "above the row's divider";
        }
        for (const std::string& p : eng::layout_problems(f, {0, 0, 640, 480})) ADD_FAILURE() << p;
        m->instance_destroy();
        frame();
    }
}

// The save point's files reach the disk on a writer thread while the menu is shown. Whatever
// comes straight after the save frame, a load in the same run or the game ending, meets the
// new save whole: the gold saved, and no temporary or journal left beside it.
TEST_F(SaveMenuSaving, WhatComesRightAfterASaveMeetsTheNewSave) {
    global.gold = 1;
    ASSERT_TRUE(scr_save());  // the old save of slot 0
    auto no_leftovers = [&](const char* what) {
        // The load writes the checkpoint slot itself, on the writer: that write is let finish.
        eng::file_writes_wait();
        for (const auto& e : std::filesystem::directory_iterator(dir)) {
            const std::string n = e.path().filename().string();
            EXPECT_TRUE(n.find(".tmp") == std::string::npos && n != "saveset.journal") << n << " left, " << what;
        }
    };
    {
        global.gold = 77;
        auto* m = save_into_slot0();
        global.gold = 0;
        global.filechoice = 0;
        ASSERT_TRUE(scr_load()) << "a load at once";
        EXPECT_EQ(global.gold, 77) << "a load at once";
        no_leftovers("a load at once");
        m->instance_destroy();
        frame();
    }
    {
        // The game itself, told to quit on the frame after the one its save point saved on.
        const std::filesystem::path script = dir.parent_path() / (dir.filename().string() + "_quit.txt");
        save_test::write_file(script,
                              "40 set global.gold 88\n"
                              "41 create obj_savemenu 0 0\n"
                              "50 press Z\n51 release Z\n"  // Save: the slot list
                              "60 press Z\n"                 // slot 0: saved on this frame
                              "61 quit\n");
        const std::string cmd = std::string(velmorise_binary()) + " --headless --frames 200 --save-dir " +
                                dir.string() + " --input " + script.string() + " > /dev/null 2>&1";
        ASSERT_EQ(std::system(cmd.c_str()), 0);
        std::filesystem::remove(script);
        global.gold = 0;
        global.filechoice = 0;
        ASSERT_TRUE(scr_load()) << "the game ending at once";
        EXPECT_EQ(global.gold, 88) << "the game ending at once";
        no_leftovers("the game ending at once");
    }
}

TEST_F(SaveMenuSaving, AFailedConsoleStoreSaysSo) {
    use_platform(eng::PlatformKind::ps5);
    eng::world().create<save_test_async_sink>(0, 0);  // the frame service
    eng::console_fail_next_savedata(true);
    auto* m = save_into_slot0();
    EXPECT_TRUE(m->save_pending());  // neither "File Saved" nor a failure yet
    idle(2);  // the store's result arrives between frames
    EXPECT_FALSE(m->save_pending());
    EXPECT_TRUE(m->save_failed());
    m->instance_destroy();
    frame();
    m = save_into_slot0();
    idle(2);
    EXPECT_FALSE(m->save_failed());
}

// Slot numbers and cursors that come from outside (scripts, dumps) are held to the list.
TEST_F(SaveMenuSaving, OutOfRangeSlotAndCursorAreHeldToTheList) {
    struct Case {
        double filechoice, mpos;  // mpos < -100: leave it as opening sets it
        int want_slot;
    };
    const double nan = std::nan("");
    const Case cases[] = {{-1, -1000, 0}, {1e300, -1000, 2}, {nan, -1000, 0}, {2.5, -1000, 2},
                          {0, -7, 0},     {0, 1e300, 2},     {0, nan, 0}, {2.5, -1000, 2}};
    eng::clear_reports();
    for (const Case& c : cases) {
        global.filechoice = c.filechoice;
        auto* m = open();
        EXPECT_GE(m->mpos, 0);
        EXPECT_LE(m->mpos, 3);
        idle(4);
        press(confirm);  // the slot list
        if (c.mpos > -100) m->mpos = c.mpos;
        for (int i = 0; i < 3 && m->mpos >= 3; ++i) press(up);  // off "Return"
        m->draw_phase(false);
        idle(4);
        press(confirm);
        if (m->overwrite == 1) {
            idle(4);
            press(confirm);
        }
        EXPECT_EQ(m->menuno, 2) << c.filechoice << " " << c.mpos;
        EXPECT_EQ(global.filechoice, c.want_slot) << c.filechoice << " " << c.mpos;
        EXPECT_TRUE(scr_slot_file_read(global.filechoice));
        m->instance_destroy();
        frame();
    }
    // Each choice that is no slot is said, once however often the menu opens on it.
    auto said = [](const std::string& part) {
        size_t n = 0;
        for (const std::string& r : eng::reports()) n += r.find(part) != std::string::npos;
        return n;
    };
    EXPECT_EQ(said("global.filechoice 2.5 is no slot; the menu starts at slot 2"), 1u);
    EXPECT_EQ(said("global.filechoice -1 is no slot; the menu starts at slot 0"), 1u);
    EXPECT_EQ(said("global.filechoice 1e+300 is no slot"), 1u);
    EXPECT_EQ(said("global.filechoice 0 "), 0u);
}

// A slot is shown as its slot file says: a summary without its file, or with a damaged file,
// is an empty slot; a file whose summary is missing or stale shows what the file holds.
TEST_F(SaveMenu, SlotsAreShownAsTheirSlotFilesSay) {
    summary(0, 2, "Zero", 20028);
    summary(1, 2, "One", 20028);
    std::filesystem::remove(dir / "filech2_1");  // summary without a file
    save_test::write_file(dir / "filech2_2", "garbage");
    ossafe_ini_open("vm.ini");
    eng::ini_write_real("G_2_2", "Level", 2);
    eng::ini_write_string("G_2_0", "Name", "Stale");  // a save cut short before the summary
    ossafe_ini_close();
    auto* m = open();
    EXPECT_EQ(m->name_file[0], "Zero");
    EXPECT_EQ(m->level_file[0], 2);
    EXPECT_EQ(m->level_file[1], 0);
    EXPECT_EQ(m->level_file[2], 0);
    EXPECT_EQ(save_test::read_file(dir / "filech2_2"), "garbage");  // left for the player
}

// A disk slower than the save point's few frames: played in real time, the frames go on and the
// row says nothing until the files are there, then "File Saved"; on a scripted run's fixed clock
// the words come at their fixed frame all the same (that frame waiting for the files).
TEST_F(SaveMenuSaving, ASlowDiskHoldsTheWordsNotTheFrames) {
    const bool was_fixed = eng::clock_is_fixed();
    for (const bool fixed : {false, true}) {
        const char* what = fixed ? "fixed clock" : "real clock";
        if (fixed) eng::use_headless_clock();
        else eng::use_real_clock();
        global.gold = fixed ? 5 : 6;
        eng::files_hold_writes(true);
        // A writer held for good would hang a frame that waits: let it go after a while.
        std::thread release([] {
            std::this_thread::sleep_for(std::chrono::milliseconds(1500));
            eng::files_hold_writes(false);
        });
        const auto before = save_set_bytes(dir);
        auto* m = save_into_slot0();
        const auto t0 = std::chrono::steady_clock::now();
        for (int i = 0; i < 30; ++i) frame();
        const bool pending = m->save_pending();
        const double s = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        if (!fixed) {
            EXPECT_LT(s, 1.0) << what;  // no frame waited for the disk
            EXPECT_TRUE(pending) << what;
            EXPECT_TRUE(save_set_bytes(dir) == before) << what;  // and rightly: the files are not there yet
        } else {
            EXPECT_FALSE(pending) << what;
        }
        release.join();
        frames_until_said(m);
        EXPECT_FALSE(m->save_pending()) << what;
        EXPECT_FALSE(m->save_failed()) << what;
        EXPECT_TRUE(save_set_bytes(dir) != before) << what;
        m->instance_destroy();
        frame();
    }
    if (was_fixed) eng::use_headless_clock();
    else eng::use_real_clock();
}

// What the player sees after a save: "File Saved" in the slot's row, or, when the save
// failed, another text there; the rest of the screen is the same.
TEST_F(SaveMenuSaving, TheSavedScreenShowsAFailedSaveInTheSlotsRow) {
    eng::render_reset();
    eng::font_set_hex_dir("/usr/share/unifont");
    eng::font_catalog_load(eng::data_dir());
    eng::sprite_catalog_load(eng::data_dir());
    auto picture = [&](long long space) {
        eng::files_set_space_left(space);
        // Both shots at the same play time and as many frames after the menu opened (its frame's
        // jewels turn), however long the disk took.
        global.time = 0;
        auto* m = save_into_slot0();
        // The row says nothing until the files are on the disk (or have failed to get there).
        const int waited = frames_until_said(m);
        EXPECT_FALSE(m->save_pending());
        eng::files_set_space_left(-1);
        for (int i = waited; i < 2000; ++i) frame();
        frame();
        eng::Image shot = eng::screen_canvas();
        m->instance_destroy();
        frame();
        return shot;
    };
    const eng::Image saved = picture(-1);
    const eng::Image failed = picture(0);
    const std::filesystem::path out = std::filesystem::path(velmorise_binary()).parent_path();
    eng::save_png(saved, (out / "savemenu_saved.png").string());
    eng::save_png(failed, (out / "savemenu_failed.png").string());
    ASSERT_EQ(saved.px.size(), failed.px.size());
    int row_diff = 0, elsewhere_diff = 0;
    for (int y = 0; y < saved.h; ++y)
        for (int x = 0; x < saved.w; ++x)
            if (saved.at(x, y) != failed.at(x, y)) ++(y >= 140 && y < 200 ? row_diff : elsewhere_diff);
    EXPECT_GT(row_diff, 50);  // a different text in slot 0's row
    EXPECT_EQ(elsewhere_diff, 0);
    eng::render_reset();
}
