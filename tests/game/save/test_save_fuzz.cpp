// A short mutation fuzzer over the save readers, with a fixed seed and a bounded number of
// runs, so that the slot file, the summary file and the console container stay safe on
// damaged input as they change: no crash, no sanitizer report, and a refused slot file
// changes nothing.
#include <gtest/gtest.h>

#include <random>
#include <string>

#include "engine/io/ini.h"
#include "game/core/ossafe.h"
#include "game/save/save_load.h"
#include "game/save/save_slot.h"
#include "test_save_fixture.h"

using save_test::SaveTest;

namespace {

// One random damage: a changed, removed or added byte, a cut, a repeated or dropped stretch,
// or one of the words that trip number readers.
std::string mutate(std::string s, std::mt19937& rng) {
    static const char* words[] = {"nan", "inf", "-inf", "1e300", "0x10", "2147483648", "\r\n",
                                  "\n", "\"", "[", "]", "=", ";", "L1:", "\\", "\0"};
    auto pick = [&](size_t n) { return n == 0 ? 0 : size_t(rng() % n); };
    int ops = 1 + int(rng() % 4);
    for (int i = 0; i < ops; ++i) {
        size_t at = pick(s.size() + 1);
        switch (rng() % 6) {
            case 0:
                if (!s.empty()) s[pick(s.size())] = char(rng() & 0xff);
                break;
            case 1:
                s.erase(at, 1 + pick(64));
                break;
            case 2:
                s.insert(at, words[pick(std::size(words))]);
                break;
            case 3:
                s.resize(at);
                break;
            case 4: {
                size_t len = pick(200);
                s.insert(at, s.substr(pick(s.size() + 1), len));
                break;
            }
            default:
                s.insert(at, 1, char(rng() & 0xff));
        }
    }
    return s;
}

}  // namespace

TEST_F(SaveTest, DamagedSlotFilesAreReadSafely) {
    std::mt19937 rng(7);
    for (auto road : {eng::PlatformKind::pc, eng::PlatformKind::ps4}) {
        global = Globals();
        use_platform(road);
        global.truename = "Fuzz";
        global.gold = 99;
        global.time = 600;
        ASSERT_TRUE(scr_saveprocess(0));
        const std::string good =
            global.is_console ? stored("filech2_0") : save_test::read_file(dir / "filech2_0");
        for (int run = 0; run < 150; ++run) {
            std::string text = mutate(good, rng);
            if (global.is_console)
                global.savedata.dict()["filech2_0"] = eng::Value(text);
            else
                save_test::write_file(dir / "filech2_0", text);
            global.filechoice = 0;
            global.gold = 55;
            if (!scr_load()) { EXPECT_EQ(global.gold, 55) << "run " << run; }
        }
    }
}

TEST_F(SaveTest, DamagedSummaryFilesAreReadSafelyAndWriteBackAsRead) {
    std::mt19937 rng(11);
    const std::string good =
        "[G_2_0]\r\nName=\"Tester\"\r\nLevel=\"2\"\r\nTime=\"600\"\r\nRoom=\"20028\"\r\n"
        "[URA]\r\n2_0=\"1\"\r\n[G_2_1]\r\nName=\"B\"\r\nLevel=\"1e300\"\r\n";
    for (int run = 0; run < 400; ++run) {
        std::string text = mutate(good, rng);
        eng::IniFile ini;
        ini.parse(text);
        const std::string once = ini.to_string();
        eng::IniFile again;
        again.parse(once);
        EXPECT_EQ(again.to_string(), once) << "run " << run;  // what is kept reads back the same
        eng::ini_open_from_string(text);
        for (const char* k : {"Name", "Level", "Time", "Room"}) eng::ini_read_real("G_2_0", k, 0);
        eng::ini_close();
    }
}

TEST_F(SaveTest, DamagedConsoleContainersDecodeSafely) {
    std::mt19937 rng(13);
    const std::string good =
        std::string("{\"filech2_0\":\"Tester\\r\\n2\",\"vm.ini\":\"[G_2_0]\\r\\nLevel=\\\"2\\\"\"}") +
        '\0';
    for (int run = 0; run < 400; ++run) {
        if (ossafe_savedata_decode(mutate(good, rng))) {
            ASSERT_TRUE(global.savedata.is_map());
            for (const auto& [k, v] : global.savedata.dict()) EXPECT_TRUE(v.is_string()) << k;
        } else {
            EXPECT_TRUE(global.savedata.is_map());
            EXPECT_TRUE(global.savedata.dict().empty());
        }
    }
}
