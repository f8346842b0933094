// A save made by one headless run of the program, read back by another process.
#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/io/json.h"
#include "engine/base/paths.h"
#include "game/core/ossafe.h"
#include "game/save/save_load.h"
#include "game/save/save_summary.h"
#include "test_save_fixture.h"
#include "tests/support/binary_path.h"

using save_test::read_file;
using save_test::SaveTest;
using save_test::write_file;

TEST_F(SaveTest, HeadlessRunSavesThroughTheDialogAndAnotherProcessLoadsIt) {
    std::filesystem::path run_dir = dir / "run";
    std::filesystem::create_directories(run_dir);
    write_file(dir / "script.txt",
               "40 set global.gold 4321\n"
               "40 set global.truename Tester\n"
               "40 set global.flag[21] 0.85\n"
               "40 set global.plot 65.5\n"
               "40 set global.time 5400\n"
               "41 create obj_savemenu 0 0\n"
               "50 press Z\n51 release Z\n"  // Save: the slot list
               "60 press Z\n61 release Z\n"  // slot 1, empty: saved at once
               "70 press Z\n71 release Z\n"  // closes the dialog
               "80 dump dump.json\n"
               "81 quit\n");
    std::string cmd = "cd " + dir.string() + " && " + std::string(velmorise_binary()) + " --headless --frames 200 --save-dir " +
                      run_dir.string() + " --input " + (dir / "script.txt").string() + " > " +
                      (dir / "log.txt").string() + " 2>&1";
    ASSERT_EQ(std::system(cmd.c_str()), 0) << read_file(dir / "log.txt");
    ASSERT_TRUE(std::filesystem::exists(run_dir / "filech2_0")) << read_file(dir / "log.txt");
    EXPECT_TRUE(std::filesystem::exists(run_dir / "filech2_9"));
    EXPECT_TRUE(std::filesystem::exists(run_dir / "keyconfig_0.ini"));

    eng::set_save_dir(run_dir.string());
    // The play time kept counting from 5400 while the dialog was open.
    double saved_time = scr_get_ini_value(2, 0, "Time");
    EXPECT_GT(saved_time, 5400);
    EXPECT_LT(saved_time, 5400 + 60);
    global.filechoice = 0;
    scr_load();
    EXPECT_EQ(global.gold, 4321);
    EXPECT_EQ(global.truename, "Tester");
    EXPECT_EQ(global.flag[21], 0.85);
    EXPECT_EQ(global.plot, 65.5);
    EXPECT_EQ(global.time, saved_time);
}

namespace {
// Runs the program headless on a console stand-in over `save_dir`; its final state dump as text.
std::string run_console(const std::filesystem::path& save_dir, const std::filesystem::path& work,
                        const char* platform) {
    std::string cmd = std::string(velmorise_binary()) + " --headless --frames 60 --platform " +
                      platform + " --save-dir " + save_dir.string() + " --dump " +
                      (work / "dump.json").string() + " > " + (work / "log.txt").string() + " 2>&1";
    EXPECT_EQ(std::system(cmd.c_str()), 0) << read_file(work / "log.txt");
    return read_file(work / "dump.json");
}
}  // namespace

TEST_F(SaveTest, ConsoleStartUpTakesThePreviousChaptersContainerAndStoresItAsItsOwn) {
    std::filesystem::path run_dir = dir / "run";
    std::string old = std::string(
                          "{\"filech1_3\":\"Tester1\\r\\n\",\"vm.ini\":"
                          "\"[G3]\\r\\nName=\\\"Tester1\\\"\\r\\n\"}") +
                      '\0';
    write_file(run_dir / "console" / "velmorise_ch1.sav", old);
    std::string dump = run_console(run_dir, dir, "ps5");
    EXPECT_NE(dump.find("filech1_3"), std::string::npos);
    // The slot-row refresh found "vm.ini" and stored the container under this chapter's name.
    eng::Value v;
    ASSERT_TRUE(eng::json_decode(read_file(run_dir / "console" / "velmorise.sav"), v));
    ASSERT_TRUE(v.is_map());
    EXPECT_EQ(v.dict().at("filech1_3").str(), "Tester1\r\n");
}

TEST_F(SaveTest, ConsoleContainerThatIsNotJsonStartsWithNoFiles) {
    std::filesystem::path run_dir = dir / "run";
    write_file(run_dir / "console" / "velmorise.sav", "{garbage");
    eng::Value dump;
    ASSERT_TRUE(eng::json_decode(run_console(run_dir, dir, "switch"), dump));
    EXPECT_EQ(dump["room"]["id"].num(), 20002);  // the opening for a player with no saves
    EXPECT_TRUE(dump["globals"]["savedata"].is_map());
    EXPECT_TRUE(dump["globals"]["savedata"].dict().empty());
    EXPECT_EQ(read_file(run_dir / "console" / "velmorise.sav"), "{garbage");  // never overwritten
}
// A damaged container is treated as a missing one: the older container is taken, and the
// damaged bytes are kept aside before the next store writes the container anew.
TEST_F(SaveTest, ConsoleDamagedContainerFallsBackToTheOlderOneAndIsKeptAside) {
    const std::string good = std::string("{\"filech2_0\":\"Tester2\\r\\n\",\"vm.ini\":\"\"}") + '\0';
    const std::string cases[] = {"{garbage", good.substr(0, 12), "[1,2]"};
    int n = 0;
    for (const std::string& damaged : cases) {
        std::filesystem::path run_dir = dir / ("run" + std::to_string(n++));
        write_file(run_dir / "console" / "velmorise.sav", damaged);
        write_file(run_dir / "console" / "velmorise_ch1.sav",
                   std::string("{\"filech1_3\":\"Tester1\\r\\n\",\"vm.ini\":\"\"}") + '\0');
        eng::Value dump;
        ASSERT_TRUE(eng::json_decode(run_console(run_dir, dir, "ps4"), dump)) << damaged;
        const eng::Value& files = dump["globals"]["savedata"];
        ASSERT_TRUE(files.is_map()) << damaged;
        EXPECT_EQ(files.dict().count("filech1_3"), 1u) << damaged;
        EXPECT_EQ(read_file(run_dir / "console" / "velmorise_damaged.sav"), damaged);
    }
}
