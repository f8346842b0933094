/*
 * Runs the save, key-file and outcome functions against a per-test save folder and checks what
 * ends up on disk and what the query functions read back. The fixture puts the same player state
 * in place for each test, so the literals expected further down come from its SetUp. Written
 * values are mostly read back as raw ini text through one helper, which catches a change of number
 * format as well as a wrong value. Tests of damaged or foreign files plant the file first and then
 * call the code under test.
 */
#include <gtest/gtest.h>

#include "engine/base/diag.h"
#include "engine/io/ini.h"
#include "game/core/input.h"
#include "game/core/ossafe.h"
#include "game/save/save_summary.h"
#include "test_save_fixture.h"

using save_test::fixture_path;
using save_test::read_file;
using save_test::SaveTest;
using save_test::write_file;

namespace {


std::string ini_value(const std::string& file, const std::string& sec, const std::string& key) {
    ossafe_ini_open(file);
    std::string v = eng::ini_key_exists(sec, key) ? eng::ini_read_string(sec, key, "") : "<none>";
    ossafe_ini_close();
    return v;
}

}  // namespace

class SaveSummary : public SaveTest {
protected:
    void SetUp() override {
        SaveTest::SetUp();
        save_test::add_rooms();
        // The rooms must be added before this. Summaries hold the stable id, so the Room key is
        // expected as 20028, not 18.
        eng::world().enter_room_now(18);  // stable id 20028
        global.truename = "Tester";
        global.lv = 2;
        global.llv = 3;
        global.time = 5400;
        global.flag[912] = 1;
    }
};

TEST_F(SaveSummary, FullSaveWritesSlotCheckpointSummaryAndKeys) {
    global.filechoice = 1;
    global.input_k[4] = 65;
    global.input_g[9] = 32775;
    scr_save();
    EXPECT_TRUE(ossafe_file_exists("filech2_1"));
    EXPECT_TRUE(ossafe_file_exists("filech2_9"));
    // The save also writes slot 9. The player's choice must still be 1 afterwards, or the next
    // save would go to another slot.
    EXPECT_EQ(global.filechoice, 1);

    struct Key {
        const char* key;
        const char* want;
    };
    // Compared as text: a time written as "5400.000000" would fail even though the number is
    // equal.
    const Key keys[] = {{"Name", "Tester"}, {"Level", "2"},     {"Love", "3"},
                        {"Time", "5400"},   {"Room", "20028"},  {"InitLang", "1"},
                        {"UraBoss", "0"},   {"Version", "1.41"}};
    for (const auto& k : keys) EXPECT_EQ(ini_value("vm.ini", "G_2_1", k.key), k.want) << k.key;
    // The date depends on when the test runs, so only its presence is checked.
    EXPECT_NE(ini_value("vm.ini", "G_2_1", "Date"), "<none>");

    EXPECT_EQ(ini_value("keyconfig_1.ini", "KEYBOARD_CONTROLS", "4"), "65");
    // Entry 0 was not touched above, so this shows that unchanged bindings are written too.
    EXPECT_EQ(ini_value("keyconfig_1.ini", "KEYBOARD_CONTROLS", "0"), "40");
    EXPECT_EQ(ini_value("keyconfig_1.ini", "GAMEPAD_CONTROLS", "9"), "32775");
    EXPECT_EQ(ini_value("keyconfig_1.ini", "SHOULDERLB_REASSIGN", "SHOULDERLB_REASSIGN"), "0");
    // No secret-boss outcome: nothing recorded.
    EXPECT_EQ(ini_value("vm.ini", "URA", "2_1"), "<none>");
    EXPECT_FALSE(ossafe_savedata_busy());  // nothing to store on PC
}

TEST_F(SaveSummary, ConsoleSaveStartsOneContainerStore) {
    use_platform(eng::PlatformKind::switch_);
    global.version = "1.29";
    global.filechoice = 0;
    scr_save();
    EXPECT_TRUE(ossafe_savedata_busy());
    EXPECT_FALSE(global.savedata_async_load);
    // Seen through ossafe the files exist at once, even though the store is still busy.
    for (const char* f : {"filech2_0", "filech2_9", "vm.ini", "keyconfig_0.ini"})
        EXPECT_TRUE(ossafe_file_exists(f)) << f;
    EXPECT_EQ(ini_value("vm.ini", "G_2_0", "Version"), "1.29");
    EXPECT_FALSE(std::filesystem::exists(dir / "filech2_0"));  // no plain files on a console
}

// Slot 5 is the completion copy of slot 2 (2 + 3). The summary section is G_2_5, but the outcome
// is recorded for slot 2, and asking for slot 5 gives 0. A completion copy alone counts as a
// completed chapter, not as an ordinary chapter save.
TEST_F(SaveSummary, CompletionCopyRecordsTheOutcomeUnderItsBaseSlot) {
    global.filechoice = 5;
    global.flag[571] = 2;  // salesmanresult
    scr_save();
    EXPECT_TRUE(ossafe_file_exists("filech2_5"));
    EXPECT_TRUE(ossafe_file_exists("keyconfig_5.ini"));
    EXPECT_EQ(ini_value("vm.ini", "G_2_5", "UraBoss"), "2");
    EXPECT_EQ(scr_get_ura_value(2, 2), 2);
    EXPECT_EQ(scr_get_ura_value(2, 5), 0);
    EXPECT_TRUE(scr_completed_chapter_in_slot(2, 2));
    EXPECT_TRUE(scr_completed_chapter_any_slot(2));
    EXPECT_FALSE(scr_chapter_save_file_exists(2));
    EXPECT_TRUE(scr_fought_secret_boss_any_slot(2));
}

TEST_F(SaveSummary, OutcomesMergeIntoTheRecord) {
    struct Case {
        double stored, result, want;
    };
    // A result of 0 leaves the record alone, and 2 on top of a stored 1 gives 3. Otherwise the new
    // result replaces the old: 3 then 1 gives 1, where a bitwise OR would have kept 3.
    const Case cases[] = {{1, 2, 3}, {3, 1, 1}, {0, 2, 2}, {2, 2, 2}, {1, 0, 1}, {3, 0, 3}};
    for (const auto& c : cases) {
        // Overwrites the record outright, so no case depends on the one before it.
        scr_set_ura_value(2, 0, c.stored);
        scr_store_ura_result(2, 0, c.result);
        EXPECT_EQ(scr_get_ura_value(2, 0), c.want) << c.stored << " + " << c.result;
    }
}

TEST_F(SaveSummary, SectionNames) {
    // Chapter 1 sections have no underscores and no chapter number, unlike those of later
    // chapters.
    EXPECT_EQ(scr_ini_chapter(1, 4), "G4");
    EXPECT_EQ(scr_ini_chapter(2, 4), "G_2_4");
    EXPECT_EQ(scr_ini_chapter(3, 0), "G_3_0");
    EXPECT_EQ(scr_keyconfig_filename(2), "keyconfig_2.ini");
}

TEST_F(SaveSummary, AllSlotsQueryDefaultsMissingSlotsToZero) {
    global.filechoice = 0;
    scr_save();
    auto v = scr_get_ini_value_all_slots(2, "Time");
    // Three slots plus their three completion copies. This is an ASSERT because the loop below
    // indexes all six.
    ASSERT_EQ(v.size(), 6u);
    for (int s = 0; s < 6; ++s) {
        EXPECT_EQ(v[s].first, s);
        EXPECT_EQ(v[s].second, s == 0 ? 5400 : 0);
    }
    EXPECT_EQ(scr_get_ini_value(2, 0, "Level"), 2);
    EXPECT_EQ(scr_get_ini_value(2, 1, "Level"), 0);
    EXPECT_TRUE(scr_chapter_save_file_exists_in_slot(2, 0));
    EXPECT_FALSE(scr_chapter_save_file_exists_in_slot(2, 1));
}

TEST_F(SaveSummary, GarbledSummaryReadsWhatItCanAndSavingKeepsOtherSlots) {
    write_file(dir / "vm.ini", read_file(fixture_path("vm_garbled.ini")));
    EXPECT_EQ(scr_get_ini_value(2, 1, "Level"), 0);  // not a number
    // Same section as the unreadable Level: one bad value must not cost the slot its other keys.
    EXPECT_EQ(scr_get_ini_value(2, 1, "Time"), 900);
    EXPECT_EQ(scr_get_ura_value(2, 1), 2);
    EXPECT_EQ(scr_get_ini_value(2, 5, "Time"), 0);

    global.filechoice = 0;
    // Saving slot 0 has to merge into the damaged file. Rewriting it from scratch would lose slot
    // 1's time and outcome, checked again below.
    scr_save();
    EXPECT_EQ(scr_get_ini_value(2, 0, "Time"), 5400);
    EXPECT_EQ(scr_get_ini_value(2, 1, "Time"), 900);
    EXPECT_EQ(scr_get_ura_value(2, 1), 2);
}

TEST_F(SaveSummary, EmptySummaryFileGivesDefaults) {
    write_file(dir / "vm.ini", "");
    EXPECT_EQ(scr_get_ini_value(2, 0, "Room"), 0);
    EXPECT_FALSE(scr_fought_secret_boss_any_slot(2));
}

TEST_F(SaveSummary, KeyFileKeepsSectionsItDoesNotOwn) {
    write_file(dir / "keyconfig_0.ini", read_file(fixture_path("keyconfig_unknown.ini")));
    // Differs from the default 40, so the check on key 0 proves the file took the current binding.
    global.input_k[0] = 87;
    scr_write_keyconfig(0);
    EXPECT_EQ(ini_value("keyconfig_0.ini", "BORDER", "TYPE"), "Simple");
    EXPECT_EQ(ini_value("keyconfig_0.ini", "MYSTERY", "foo"), "bar");
    EXPECT_EQ(ini_value("keyconfig_0.ini", "KEYBOARD_CONTROLS", "0"), "87");
    for (int i = 0; i < 10; ++i)
        EXPECT_EQ(ini_value("keyconfig_0.ini", "GAMEPAD_CONTROLS", std::to_string(i)),
                  eng::number_to_string(global.input_g[i]));
}

TEST_F(SaveSummary, ShoulderSettingComesFromTheGamepadService) {
    eng::TypeInfo* t = eng::type_find("obj_gamecontroller");
    if (!t) GTEST_SKIP() << "gamepad service not linked";
    eng::Instance* gc = eng::world().create(*t, 0, 0);
    // The setting is read from a live instance's variable. The first test creates no such instance
    // and gets "0".
    gc->set_var("gamepad_shoulderlb_reassign", eng::Value(1));
    scr_write_keyconfig(1);
    EXPECT_EQ(ini_value("keyconfig_1.ini", "SHOULDERLB_REASSIGN", "SHOULDERLB_REASSIGN"), "1");
}

// A key file's entries that bind nothing (keys other than "0" to "9", codes that are no key)
// leave the bindings as they were and are said once however often the file is read; -1, the
// file's own "no change", is said of nowhere.
TEST_F(SaveSummary, KeyFileEntriesThatBindNothingAreSaidOnce) {
    // Three kinds of entry: key names that are no button (-1, 99999999, 1e308), codes that are no
    // key (1e308 for key 1, 99999999 for pad button 2), and the valid "-1" for key 0.
    write_file(dir / "keyconfig_0.ini",
               "[KEYBOARD_CONTROLS]\n-1=\"65\"\n99999999=\"65\"\n1e308=\"65\"\n0=\"-1\"\n1=\"1e308\"\n"
               "[GAMEPAD_CONTROLS]\n2=\"99999999\"\n");
    scr_controls_default();
    const auto keys = global.input_k;
    const auto pad = global.input_g;
    // Reports from earlier code would otherwise be counted below.
    eng::clear_reports();
    for (int round = 0; round < 3; ++round) {
        EXPECT_TRUE(scr_load_keyconfig(0));
        EXPECT_EQ(global.input_k, keys);
        EXPECT_EQ(global.input_g, pad);
    }
    std::vector<std::string> said;
    for (const std::string& r : eng::reports())
        if (r.rfind("keyconfig_0.ini", 0) == 0) said.push_back(r);
    // Three reads yield two reports, one gathering the bad codes and one the bad key names, rather
    // than one per entry or per read.
    ASSERT_EQ(said.size(), 2u) << testing::PrintToString(said);
    EXPECT_NE(said[0].find("KEYBOARD_CONTROLS 1 = \"1e308\", GAMEPAD_CONTROLS 2 = \"99999999\": not a key or button number"),
              std::string::npos) << said[0];
    EXPECT_EQ(said[0].find("KEYBOARD_CONTROLS 0 "), std::string::npos) << said[0];
    EXPECT_NE(said[1].find("KEYBOARD_CONTROLS \"-1\", KEYBOARD_CONTROLS \"99999999\", KEYBOARD_CONTROLS \"1e308\": no button"),
              std::string::npos) << said[1];
}
