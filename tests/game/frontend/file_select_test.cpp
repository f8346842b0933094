// The file-select screen: continuing, copying and erasing slots as the files and the slot
// summary show them afterwards, damaged files, the menu's moves and End Program.
#include <gtest/gtest.h>

#include <array>

#include "engine/core/world.h"
#include "engine/io/files.h"
#include "engine/io/ini.h"
#include "engine/platform/console.h"
#include "frontend_fixture.h"
#include "game/frontend/device_menu.h"
#include "game/frontend/device_namer.h"
#include "game/core/ossafe.h"
#include "game/save/save_slot.h"
#include "game/save/save_summary.h"
#include "tests/engine/core/alloc_counter.h"

using fe_test::Frontend;
namespace b = fe_test;

namespace {

// Drives the screen by button presses and reads the result from the live menu object and from the
// files. MENU_NO tells which list is open: 0 the main menu, 1 a chosen slot, 2 the copy's source,
// 3 its target, 4 the overwrite question, 5 the erase list, 6 and 7 its two questions, 10 the
// previous chapter's finished files.
class FileSelect : public Frontend {
protected:
    // A real save in `slot` and its summary section.
    void make_slot(int slot, const std::string& name, double room_id, double plot, double ura = 0,
                   double love = 0, double initlang = 0) {
        // scr_saveprocess writes out the live globals, so they are borrowed for the save and put
        // back whole. What a test finds in them after a load then comes from the file, not from
        // this setup.
        Globals keep = global;
        global.truename = name;
        // The time differs by slot (900, 1800, 2700), so a copied summary shows which slot it came
        // from.
        global.time = 900 * (slot + 1);
        global.currentroom = room_id;
        global.plot = plot;
        ASSERT_TRUE(scr_saveprocess(slot));
        global = keep;
        eng::ini_open("vm.ini");
        const std::string sec = scr_ini_chapter(2, slot);
        eng::ini_write_string(sec, "Name", name);
        eng::ini_write_real(sec, "Time", 900 * (slot + 1));
        eng::ini_write_real(sec, "Room", room_id);
        eng::ini_write_real(sec, "Level", 1);
        eng::ini_write_real(sec, "Love", love);
        eng::ini_write_real(sec, "InitLang", initlang);
        eng::ini_write_real(sec, "Date", 123);
        eng::ini_write_string(sec, "Version", "1.41");
        eng::ini_close();
        if (ura != 0) scr_set_ura_value(2, slot, ura);
    }
    // Tests put the slots' files in place before calling this, and stop using the returned pointer
    // once the room changes.
    DEVICE_MENU* open() {
        enter("PLACE_MENU");
        frames(3);  // confirm is locked for the screen's first three steps
        return eng::find<DEVICE_MENU>();
    }
    // Confirms the main-menu entry `index`, and waits out the locks.
    void choose(DEVICE_MENU* m, int index) {
        // Sets the cursor directly, so a test doesn't depend on how the menu moves. Entries 0 to 2
        // are the slots, 3 copies, 4 erases, 6 switches the language and 8 ends the program. The
        // confirm goes to whichever list is open, so the screen must be back at MENU_NO 0 first.
        m->MENUCOORD[0] = index;
        press(b::confirm, 2);
    }
    // Takes whatever the cursor rests on: a slot in a list, or "Yes" in a question, where the
    // cursor starts. Answering "No" needs a press to the right first.
    void yes() { press(b::confirm, 2); }
};

TEST_F(FileSelect, ContinuingASlotPutsThePlayerInItsRoomWithItsStory) {
    make_slot(1, "Vrell", 20028, 7);
    auto* m = open();
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->NAME[1], "Vrell");
    EXPECT_EQ(m->PLACE[1], "Vrell's Room");
    press(b::down, 0);
    press(b::confirm, 2);
    EXPECT_EQ(m->MENU_NO, 1);
    press(b::confirm);
    EXPECT_EQ(room(), "room_vrellroom");
    EXPECT_EQ(global.plot, 7);
    EXPECT_EQ(global.truename, "Vrell");
    EXPECT_EQ(global.filechoice, 1);
}

// The slots with their names, times and places, frame after frame, without the heap.
TEST_F(FileSelect, TheSlotsDrawWithoutHeapAllocations) {
    make_slot(0, "Vrell", 30, 10);
    make_slot(2, "Ylvane", 40, 20);
    DEVICE_MENU* m = open();
    ASSERT_NE(m, nullptr);
    // Lets whatever is allocated once, on the first draws, happen before the count starts.
    frames(10);
    alloc_counter::start();
    frames(30);
    EXPECT_EQ(alloc_counter::stop(), 0);
    // Shows that the counted frames really drew filled slots; slot 1 stays empty, so both kinds
    // were on screen.
    EXPECT_EQ(m->NAME[0], "Vrell");
    EXPECT_EQ(m->NAME[2], "Ylvane");
}

// FILE says only that a file is there, not that it can be read. The damaged slot keeps FILE at 1,
// and so can still be chosen for erasing; the good save in slot 1 shows that erasing touches
// nothing else.
TEST_F(FileSelect, ADamagedSlotIsRefusedButCanBeErased) {
    write("filech2_0", "not a save\n");
    make_slot(1, "Kept", 20028, 3);
    auto* m = open();
    EXPECT_EQ(m->FILE[0], 1);
    EXPECT_EQ(m->PLACE[0], "This FILE can't be read.");
    choose(m, 0);
    press(b::confirm, 2);  // Continue
    frames(2);
    EXPECT_EQ(room(), "PLACE_MENU");
    EXPECT_EQ(m->MENU_NO, 0);
    EXPECT_EQ(m->TEMPCOMMENT, "This FILE can't be read.");
    // Nor can it be copied, which would spread it.
    choose(m, 3);
    press(b::confirm, 2);
    EXPECT_EQ(m->MENU_NO, 2);
    EXPECT_EQ(m->TEMPCOMMENT, "It can't be copied.");
    // Leaves the source list, which the refusal kept open; otherwise the next choose would confirm
    // in it instead of on the main menu.
    press(b::cancel, 2);
    choose(m, 4);
    yes();  // slot 0
    yes();  // "Yes"
    yes();  // "Yes!"
    EXPECT_FALSE(exists("filech2_0"));
    EXPECT_TRUE(exists("filech2_1"));
    EXPECT_EQ(m->NAME[0], "[EMPTY]");
    EXPECT_EQ(m->FILE[0], 0);
}

TEST_F(FileSelect, CopyingOntoAnEmptySlotCopiesFileSummaryAndBindings) {
    make_slot(0, "Source", 20028, 5, 1, 4, 1);
    eng::ini_open("vm.ini");
    // Slot 2 gets a summary entry but no save file, and still counts as empty: the copy below goes
    // ahead without a question.
    eng::ini_write_real(scr_ini_chapter(2, 2), "Love", 9);
    eng::ini_close();
    scr_set_ura_value(2, 2, 2);
    write("keyconfig_0.ini", "[KEYBOARD_CONTROLS]\n0=\"65\"\n");
    auto* m = open();
    choose(m, 3);
    yes();  // source: slot 0
    EXPECT_EQ(m->MENU_NO, 3);
    press(b::down);
    press(b::down);
    yes();  // target: the empty slot 2, copied at once
    EXPECT_EQ(m->MENU_NO, 0);
    EXPECT_EQ(m->TEMPCOMMENT, "Copy complete.");
    EXPECT_EQ(read("filech2_2"), read("filech2_0"));
    EXPECT_EQ(read("keyconfig_2.ini"), read("keyconfig_0.ini"));
    const std::string t = scr_ini_chapter(2, 2);
    EXPECT_EQ(ini_string("vm.ini", t, "Name"), "Source");
    // The source's time, 900 * (0 + 1).
    EXPECT_EQ(ini_real("vm.ini", t, "Time"), 900);
    EXPECT_EQ(ini_real("vm.ini", t, "Room"), 20028);
    EXPECT_EQ(ini_real("vm.ini", t, "InitLang"), 1);
    EXPECT_EQ(ini_real("vm.ini", t, "Date"), 123);
    EXPECT_EQ(ini_string("vm.ini", t, "Version"), "1.41");
    EXPECT_EQ(ini_real("vm.ini", t, "Love"), 9);  // the target keeps its own
    EXPECT_EQ(scr_get_ura_value(2, 2), 3);        // 1 onto 2 gives both
    // The screen shows the copy without reading the files again.
    EXPECT_EQ(m->FILE[2], 1);
    EXPECT_EQ(m->NAME[2], "Source");
    EXPECT_EQ(m->PLACE[2], "Vrell's Room");
}

// Continuing a slot reads its key-binding file; a file the player could not play with
// leaves that device on the keys it had.
TEST_F(FileSelect, ContinuingKeepsADevicesKeysWhenItsBindingFileIsUnusable) {
    // The keys a device falls back to. The index is the function (0 is down, 4 confirm) and the
    // value is the key's code.
    const std::array<double, 10> keys = {40, 39, 38, 37, 90, 88, 67, 13, 16, 17};
    const std::array<double, 10> pad = {32782, 32784, 32781, 32783, 32769, 32770, 32772, 999, 999, 999};
    struct Case {
        const char* what;
        std::string file;
        std::array<double, 10> keys, pad;
    };
    // Takes the array by value, so the shared defaults stay as they are: with(keys, 4, 65) gives
    // 40, 39, 38, 37, 65, 88 and so on.
    auto with = [](std::array<double, 10> a, int i, double v) {
        a[size_t(i)] = v;
        return a;
    };
    // Each device is judged as a whole and apart from the other: seven functions on Z are refused
    // though 90 is a real key, and a pad without confirm doesn't stop the keyboard from taking 65.
    // The last case shows that a good file does load, so the refusals aren't just a file that was
    // never read.
    const Case cases[] = {
        {"codes that are no key", "[KEYBOARD_CONTROLS]\n0=\"-5\"\n1=\"99999\"\n2=\"1e3\"\n3=\"37.5\"\n", keys, pad},
        {"every function on Z",
         "[KEYBOARD_CONTROLS]\n0=\"90\"\n1=\"90\"\n2=\"90\"\n3=\"90\"\n4=\"90\"\n5=\"90\"\n6=\"90\"\n", keys,
         pad},
        {"Escape walks down", "[KEYBOARD_CONTROLS]\n0=\"27\"\n", keys, pad},
        {"Escape as an extra key", "[KEYBOARD_CONTROLS]\n8=\"27\"\n", keys, pad},
        {"down on no key", "[KEYBOARD_CONTROLS]\n0=\"0\"\n", keys, pad},
        {"a pad without confirm keeps its buttons, the keyboard still loads",
         "[KEYBOARD_CONTROLS]\n4=\"65\"\n[GAMEPAD_CONTROLS]\n4=\"999\"\n", with(keys, 4, 65), pad},
        {"a pad code that is no button", "[GAMEPAD_CONTROLS]\n6=\"5\"\n", keys, pad},
        {"a good file", "[KEYBOARD_CONTROLS]\n4=\"65\"\n[GAMEPAD_CONTROLS]\n6=\"32771\"\n", with(keys, 4, 65),
         with(pad, 6, 32771)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Gives each case a fresh fixture. The framework has already run SetUp once before the
        // loop and runs TearDown once more after it, so both must bear being called twice in a
        // row.
        SetUp();
        make_slot(1, "Vrell", 20028, 7);
        write("keyconfig_1.ini", c.file);
        auto* m = open();
        ASSERT_NE(m, nullptr);
        press(b::down, 0);
        press(b::confirm, 2);
        press(b::confirm);
        ASSERT_EQ(room(), "room_vrellroom");
        EXPECT_EQ(global.input_k, c.keys);
        EXPECT_EQ(global.input_g, c.pad);
        TearDown();
    }
}

TEST_F(FileSelect, OnAConsoleTheCopyKeepsTheTargetsKeyboardAndTakesTheSourcesPad) {
    eng::set_platform_kind(eng::PlatformKind::ps4);
    global.is_console = true;
    // On a console the files are entries of this map under their names, so the test looks there
    // for the copied save rather than in the folder.
    global.savedata = eng::Value::map();
    global.truename = "Pad";
    ASSERT_TRUE(scr_saveprocess(0));
    global.truename = "";
    ossafe_ini_open("vm.ini");
    eng::ini_write_string(scr_ini_chapter(2, 0), "Name", "Pad");
    ossafe_ini_close();
    ossafe_ini_open("keyconfig_0.ini");
    // Codes run from 32769 for function 0 to 32778 for function 9; the checks at the end read both
    // ends of the range.
    for (int i = 0; i < 10; ++i)
        eng::ini_write_real("GAMEPAD_CONTROLS", std::to_string(i), 32769 + i);
    eng::ini_write_real("KEYBOARD_CONTROLS", "0", 65);
    eng::ini_write_string("BORDER", "TYPE", "None");
    ossafe_ini_close();
    // The target's values differ from the source's for both devices, so the result shows where
    // each came from: 99 must stay for the keyboard, while the pad's 1 must become 32769.
    ossafe_ini_open("keyconfig_2.ini");
    eng::ini_write_real("KEYBOARD_CONTROLS", "0", 99);
    eng::ini_write_real("GAMEPAD_CONTROLS", "0", 1);
    ossafe_ini_close();
    auto* m = open();
    choose(m, 3);
    yes();
    press(b::down);
    press(b::down);
    yes();
    ASSERT_EQ(m->TEMPCOMMENT, "Copy complete.");
    const auto& map = global.savedata.dict();
    EXPECT_EQ(map.at("filech2_2").str(), map.at("filech2_0").str());
    ossafe_ini_open("keyconfig_2.ini");
    // The default of -1 is no value written above, so a missing entry can't pass for a copied one.
    EXPECT_EQ(eng::ini_read_real("KEYBOARD_CONTROLS", "0", -1), 99);
    EXPECT_EQ(eng::ini_read_real("GAMEPAD_CONTROLS", "0", -1), 32769);
    EXPECT_EQ(eng::ini_read_real("GAMEPAD_CONTROLS", "9", -1), 32778);
    EXPECT_EQ(eng::ini_read_string("BORDER", "TYPE", ""), "None");
    ossafe_ini_close();
}

TEST_F(FileSelect, CopyingOntoAFullSlotAsksFirst) {
    make_slot(0, "First", 20028, 5);
    make_slot(1, "Second", 20028, 9);
    // The target's exact bytes, to prove later that "No" left the file alone.
    const std::string before = read("filech2_1");
    auto* m = open();
    choose(m, 3);
    yes();
    yes();  // the source itself
    EXPECT_EQ(m->TEMPCOMMENT, "You can't copy there.");
    EXPECT_EQ(m->MENU_NO, 3);
    press(b::down);
    yes();
    EXPECT_EQ(m->MENU_NO, 4);
    // Cancelling the question goes back two lists, not one, so the source has to be confirmed
    // again before a target is picked.
    press(b::cancel, 2);  // back to the source list, the source kept
    EXPECT_EQ(m->MENU_NO, 2);
    EXPECT_EQ(m->MENUCOORD[2], 0);
    yes();
    press(b::down);
    yes();
    press(b::right);
    yes();  // "No"
    EXPECT_EQ(m->MENU_NO, 0);
    EXPECT_EQ(read("filech2_1"), before);
    choose(m, 3);
    yes();
    press(b::down);
    yes();
    yes();  // "Yes"
    EXPECT_EQ(read("filech2_1"), read("filech2_0"));
    EXPECT_EQ(ini_string("vm.ini", scr_ini_chapter(2, 1), "Name"), "First");
}

TEST_F(FileSelect, ErasingClearsTheSlotButKeepsItsLanguageMark) {
    make_slot(1, "Gone", 20028, 5, 0, 4, 1);
    write("keyconfig_1.ini", "[KEYBOARD_CONTROLS]\n0=\"65\"\n");
    // A completion copy is numbered three above its slot: 1 + 3 = 4.
    write("filech2_4", "finished\n");  // the slot's completion copy stays
    auto* m = open();
    choose(m, 4);
    press(b::down);
    yes();
    EXPECT_EQ(m->MENU_NO, 6);
    press(b::cancel, 2);
    EXPECT_EQ(m->MENU_NO, 5);  // either question backs out to the erase list
    yes();
    yes();
    EXPECT_EQ(m->MENU_NO, 7);
    press(b::right);
    yes();  // "No!"
    EXPECT_EQ(m->MENU_NO, 0);
    EXPECT_TRUE(exists("filech2_1"));
    choose(m, 4);
    press(b::down);  // the list starts on the first slot again
    yes();
    yes();
    yes();
    EXPECT_EQ(m->TEMPCOMMENT, "Erase complete.");
    EXPECT_FALSE(exists("filech2_1"));
    EXPECT_FALSE(exists("keyconfig_1.ini"));
    EXPECT_TRUE(exists("filech2_4"));
    const std::string sec = scr_ini_chapter(2, 1);
    EXPECT_EQ(ini_string("vm.ini", sec, "Name"), "[EMPTY]");
    // Love was 4 and the room 20028, so the zeros show a real reset; only the language mark keeps
    // the 1 it was made with.
    EXPECT_EQ(ini_real("vm.ini", sec, "Love"), 0);
    EXPECT_EQ(ini_real("vm.ini", sec, "Room"), 0);
    EXPECT_EQ(ini_real("vm.ini", sec, "InitLang"), 1);
    EXPECT_EQ(m->NAME[1], "[EMPTY]");
}

// In a folder that takes no writes, copying and erasing say they failed and the screen
// shows the slots as the files are.
TEST_F(FileSelect, CopyAndEraseInAReadOnlyFolderSayTheyFailed) {
    // The switch holds for the whole file layer, so the destructor turns it off however the test
    // ends; left on, it would make later tests' saves fail.
    struct ReadOnly {
        ReadOnly() { eng::files_set_read_only(); }
        ~ReadOnly() { eng::files_set_read_only(false); }
    };
    make_slot(0, "Source", 20028, 5);
    make_slot(1, "Kept", 20028, 3);
    const std::string kept = read("filech2_1");
    auto* m = open();
    // Comes after make_slot and open, since the slots themselves have to be written first.
    ReadOnly guard;
    choose(m, 3);
    yes();  // source: slot 0
    press(b::down);
    press(b::down);
    yes();  // target: the empty slot 2
    EXPECT_EQ(m->MENU_NO, 0);
    EXPECT_EQ(m->TEMPCOMMENT, "The copy could not be saved.");
    EXPECT_FALSE(exists("filech2_2"));
    // The screen's own record must not run ahead of the folder: a failed copy leaves the slot
    // empty here as well.
    EXPECT_EQ(m->FILE[2], 0);
    EXPECT_EQ(m->NAME[2], "[EMPTY]");

    choose(m, 4);
    press(b::down);
    yes();  // slot 1
    yes();
    yes();
    EXPECT_EQ(m->MENU_NO, 0);
    EXPECT_EQ(m->TEMPCOMMENT, "The file could not be erased.");
    EXPECT_EQ(read("filech2_1"), kept);
    EXPECT_EQ(m->FILE[1], 1);
    EXPECT_EQ(m->NAME[1], "Kept");
}

TEST_F(FileSelect, HostileFilesInTheSaveFolderNeitherCrashNorHangTheScreen) {
    std::string junk;
    // 37 is odd, so the bytes run through all 256 values before repeating; 5000 of them hold each
    // value at least 19 times, zero bytes included.
    for (int i = 0; i < 5000; ++i) junk += char(i * 37 % 256);
    // An unclosed section header, an unclosed quote, a number that is none, one beyond the range
    // of a double, and a room number far out of range, with the junk after them.
    write(
        "vm.ini",
        std::string("[G_2_0\nName=\"\x01\nRoom=nan\nTime=-1e309\n[G_2_1]\nRoom=99999999\n") + junk);
    write("filech2_0", junk);
    // An empty file is still a file, so the slot must show as unreadable rather than as free.
    write("filech2_1", "");
    write("keyconfig_0.ini", junk);
    std::filesystem::create_directories(file("filech2_2"));
    auto* m = open();
    frames(30);
    // A folder at a slot's name is no empty slot either: it shows as a file that can't be read
    // (and the log says it is a folder), so nothing leads to naming a new game over it unasked.
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(m->FILE[size_t(i)], 1) << i;
        EXPECT_EQ(m->PLACE[size_t(i)], "This FILE can't be read.") << i;
    }
    for (int slot = 0; slot < 3; ++slot) {
        choose(m, slot);
        press(b::confirm, 3);  // Continue is refused
        EXPECT_EQ(room(), "PLACE_MENU");
        EXPECT_EQ(m->MENU_NO, 0);
    }
    choose(m, 4);
    yes();
    yes();
    yes();  // the junk in slot 0 can still be erased
    EXPECT_FALSE(exists("filech2_0"));
    EXPECT_EQ(m->FILE[0], 0);
}

// Both refusals leave the list open with a message, so the player can pick another slot; only
// cancel leads back to the main menu.
TEST_F(FileSelect, AnEmptySlotCannotBeCopiedOrErased) {
    auto* m = open();
    choose(m, 3);
    yes();
    EXPECT_EQ(m->MENU_NO, 2);
    EXPECT_EQ(m->TEMPCOMMENT, "It can't be copied.");
    press(b::cancel, 2);
    choose(m, 4);
    yes();
    EXPECT_EQ(m->MENU_NO, 5);
    EXPECT_EQ(m->TEMPCOMMENT, "There's nothing to erase.");
}

TEST_F(FileSelect, MainMenuMovesOnPcAndConsoles) {
    struct Case {
        bool console;
        int from, key, want;
    };
    // Where there is nothing to move to, the cursor stays (up from 0, down from 5). The platforms
    // part at the bottom row: right from 6 leads to 8 on a PC but to 7 on a console, and down from
    // 7 reaches 8 only on a PC.
    const Case cases[] = {
        {false, 0, b::up, 0},    {false, 2, b::down, 3}, {false, 3, b::right, 4},
        {false, 4, b::right, 7}, {false, 5, b::down, 5}, {false, 6, b::right, 8},
        {false, 7, b::down, 8},  {false, 8, b::left, 6}, {false, 4, b::up, 2},
        {false, 7, b::up, 2},    {true, 6, b::right, 7}, {true, 7, b::down, 7},
        {false, 1, b::left, 1},
    };
    for (const auto& c : cases) {
        global.is_console = c.console;
        // Entering the room again gives each case a new menu, made after is_console is set.
        auto* m = open();
        m->MENUCOORD[0] = c.from;
        press(c.key);
        EXPECT_EQ(m->MENUCOORD[0], c.want)
            << c.from << " key " << c.key << " console " << c.console;
    }
}

TEST_F(FileSelect, OnlyPreviousChapterFilesOpenTheirList) {
    // Section G5 and file number 5 belong to index 2 of the list (5 - 3). With such a file and no
    // save of this chapter, the screen opens on list 10 instead of the main menu.
    write("vm.ini", "[G5]\nName=\"Old\"\nTime=\"60\"\n");
    write("filech1_5", "x\n");
    auto* m = open();
    EXPECT_EQ(m->MENU_NO, 10);
    EXPECT_EQ(m->COMPLETEFILE_PREV[2], 1);
    EXPECT_EQ(m->COMPLETEFILE_PREV_NAME[2], "Old");
    yes();  // slot 0 has no finished file: refused
    EXPECT_EQ(m->MENU_NO, 10);
    press(b::cancel, 2);
    EXPECT_EQ(m->MENU_NO, 0);
    EXPECT_EQ(m->NAME[0], "[EMPTY]");
}

TEST_F(FileSelect, ConfirmIsLockedForTheFirstThreeSteps) {
    // Doesn't use open(), which would wait out the very steps tested here. Three presses fall
    // within the lock and are lost; the fourth is the first to count.
    enter("PLACE_MENU");
    auto* m = eng::find<DEVICE_MENU>();
    for (int i = 0; i < 3; ++i) press(b::confirm);
    EXPECT_EQ(m->MENU_NO, 0);
    press(b::confirm);
    EXPECT_EQ(m->MENU_NO, 1);
}

TEST_F(FileSelect, EndProgramEndsTheRun) {
    auto* m = open();
    // Makes sure the request comes from the menu entry and wasn't already set.
    EXPECT_FALSE(eng::world().end_requested());
    choose(m, 8);
    EXPECT_TRUE(eng::world().end_requested());
}

TEST_F(FileSelect, TheLanguageEntryRereadsTheSlotsInTheOtherLanguage) {
    // Set before the screen opens, because the slots' texts are stored in the language they were
    // read in; switching must therefore read them anew.
    japanese();
    auto* m = open();
    EXPECT_EQ(m->NAME[0], "[からっぽ]");
    choose(m, 6);
    EXPECT_EQ(lang_code(), "en");
    EXPECT_EQ(m->NAME[0], "[EMPTY]");
    EXPECT_EQ(m->MENUCOORD[0], 6);
}

}  // namespace
