// A short mutation fuzzer over the readers that take files from outside: a slot file through
// the save layer's loading, vm.ini, a language file, a room file, the console container, an
// input script and a PNG. Each starts from a good file, is mutated a fixed number of times
// from a fixed seed (so a failure repeats), and must come back without a crash, a sanitizer
// report or an exception; the sanitizer build is where this earns its keep.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <string>

#include "engine/assets/image_io.h"
#include "engine/core/room.h"
#include "engine/core/world.h"
#include "engine/harness/script.h"
#include "engine/io/files.h"
#include "engine/io/ini.h"
#include "engine/base/paths.h"
#include "engine/platform/console.h"
#include "game/state/globals.h"
#include "game/core/ossafe.h"
#include "game/save/save_load.h"
#include "game/save/save_slot.h"
#include "game/text/lang.h"

namespace fs = std::filesystem;

namespace {

// Mutations that find the faults readers have: flipped bits, bytes that end or open
// structures, numbers at the edges of their types, cut and repeated stretches.
class Mutator {
public:
    explicit Mutator(uint32_t seed) : rng_(seed) {}
    std::string operator()(const std::string& seed_text) {
        std::string s = seed_text;
        int edits = 1 + int(pick(4));
        for (int i = 0; i < edits; ++i) edit(s);
        return s;
    }

private:
    size_t pick(size_t n) { return n ? std::uniform_int_distribution<size_t>(0, n - 1)(rng_) : 0; }
    void edit(std::string& s) {
        static const char* const tokens[] = {
            "9223372036854775807", "-9223372036854775808", "2147483648", "-1", "1e308",
            "-1e308", "nan", "inf", "1e-320", "0", "\"\"", "[[[[[[[[", "]]]]", "{\"a\":",
            "}", "\n", "\r\n", "\r", ",", ":", "\"", "\\", "\\u0000", "../../", "\xff\xfe",
            "[section]", "=", "\x00", "00000000000000000000000000000000000000000001",
        };
        size_t at = pick(s.size() + 1);
        switch (pick(7)) {
            case 0:
                if (!s.empty()) s[pick(s.size())] ^= char(1u << pick(8));
                break;
            case 1:
                if (!s.empty()) s[pick(s.size())] = char(pick(256));
                break;
            case 2: {
                const char* t = tokens[pick(std::size(tokens))];
                s.insert(at, t[0] ? std::string(t) : std::string(1, '\0'));
                break;
            }
            case 3:
                s.erase(at, pick(64) + 1);
                break;
            case 4:
                s.resize(pick(s.size() + 1));
                break;
            case 5: {
                size_t len = pick(std::min<size_t>(s.size() - std::min(at, s.size()) + 1, 256));
                std::string piece = s.substr(std::min(at, s.size()), len);
                s.insert(pick(s.size() + 1), piece);
                break;
            }
            default: {
                // Replace a run of digits (a number of the format) with an extreme one.
                size_t d = s.find_first_of("0123456789", at);
                if (d == std::string::npos) break;
                size_t e = s.find_first_not_of("0123456789.", d);
                s.replace(d, (e == std::string::npos ? s.size() : e) - d,
                          tokens[pick(10)]);
                break;
            }
        }
    }
    std::mt19937 rng_;
};

class ReaderFuzz : public testing::Test {
protected:
    fs::path dir;
    std::string old_data;
    void SetUp() override {
        // Every run rewrites a file: memory-backed storage keeps that cheap where there is some.
        std::error_code ec;
        fs::path base = fs::is_directory("/dev/shm", ec) && ::access("/dev/shm", W_OK) == 0
                            ? fs::path("/dev/shm")
                            : fs::temp_directory_path();
        dir = base / ("velmorise_fuzz_" + std::to_string(::getpid()) + "_" +
                                           testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir / "save");
        fs::create_directories(dir / "data" / "lang");
        eng::set_save_dir((dir / "save").string());
        old_data = eng::data_dir();
        eng::console_reset();
        if (eng::ini_is_open()) eng::ini_close();
        global = Globals();
    }
    void TearDown() override {
        if (eng::ini_is_open()) eng::ini_close();
        eng::set_data_dir(old_data);
        eng::set_platform_kind(eng::PlatformKind::pc);
        global = Globals();
        std::error_code ec;
        fs::remove_all(dir, ec);
    }
    static std::string slurp(const fs::path& p) {
        std::string s;
        eng::file_read_all(p.string(), s);
        return s;
    }
    static void put(const fs::path& p, const std::string& s) {
        std::ofstream(p, std::ios::binary | std::ios::trunc) << s;
    }
    // Runs `read` over `runs` mutations of `seed_text`.
    template <class F>
    static void fuzz(const std::string& seed_text, uint32_t seed, int runs, F read) {
        ASSERT_FALSE(seed_text.empty());
        Mutator m(seed);
        for (int i = 0; i < runs; ++i) {
            std::string input = m(seed_text);
            EXPECT_NO_THROW(read(input)) << "run " << i;
            if (HasFailure()) return;
        }
    }
};

TEST_F(ReaderFuzz, SlotFilesLoadThroughTheSaveLayer) {
    for (eng::PlatformKind k : {eng::PlatformKind::pc, eng::PlatformKind::switch_}) {
        eng::set_platform_kind(k);
        global = Globals();
        global.is_console = eng::is_console();
        if (global.is_console) global.savedata = eng::Value::map();
        global.filechoice = 0;
        scr_saveprocess(0);
        std::string good = global.is_console ? global.savedata.dict()["filech2_0"].str()
                                             : slurp(dir / "save" / "filech2_0");
        fuzz(good, 11 + uint32_t(k), 200, [&](const std::string& text) {
            global = Globals();
            global.is_console = eng::is_console();
            global.filechoice = 0;
            if (global.is_console) {
                global.savedata = eng::Value::map();
                global.savedata.dict()["filech2_0"] = eng::Value(text);
            } else {
                put(dir / "save" / "filech2_0", text);
            }
            scr_load();
        });
    }
}

TEST_F(ReaderFuzz, IniFilesParse) {
    const std::string good =
        "[G0]\r\nName=\"Kris\"\r\nLevel=\"1.000000\"\r\nTime=\"1234.000000\"\r\nRoom=\"27\"\r\n"
        "[G1]\r\nName=\"\"\r\n[SCREEN]\r\nFULLSCREEN=\"0\"\r\n; a comment\r\n[KEYBOARD_CONTROLS]\r\n"
        "0=\"40\"\r\n1=\"2147483648\"\r\n";
    fuzz(good, 21, 3000, [&](const std::string& text) {
        eng::IniFile ini;
        ini.parse(text);
        (void)ini.find("G0", "Level");
        (void)ini.find("KEYBOARD_CONTROLS", "1");
        (void)ini.to_string();
    });
    // And through the game's open/read path, as vm.ini is read.
    fuzz(good, 22, 400, [&](const std::string& text) {
        put(dir / "save" / "vm.ini", text);
        eng::ini_open("vm.ini");
        (void)eng::ini_read_real("G0", "Time", 0);
        (void)eng::ini_read_string("G0", "Name", "");
        eng::ini_close();
    });
}

// The first `entries` lines of a language file's entries, closed again: a good file of a fixed size.
std::string first_entries(const std::string& text, int entries) {
    std::string out;
    size_t at = 0;
    for (int line = 0; line <= entries && at < text.size(); ++line) {
        size_t end = text.find('\n', at);
        if (end == std::string::npos) end = text.size();
        out.append(text, at, end - at);
        out += '\n';
        at = end + 1;
    }
    while (!out.empty() && (out.back() == '\n' || out.back() == ',' || out.back() == '}')) out.pop_back();
    return out + "\n}\n";
}

// The reader is what is tested, so its seed is the file's first entries: mutations land on the
// structure more often, and each load costs the same however much text the game gains.
TEST_F(ReaderFuzz, LanguageFilesLoad) {
    const std::string good = first_entries(slurp(fs::path(old_data) / "lang" / "lang_ja.json"), 300);
    {
        put(dir / "data" / "lang" / "lang_xx.json", good);
        eng::set_data_dir((dir / "data").string());
        ASSERT_GE(scr_trel_load_map_json("lang/lang_xx.json").dict().size(), 250u) << "the seed should be a good file";
    }
    eng::set_data_dir((dir / "data").string());
    fuzz(good, 31, 400, [&](const std::string& text) {
        put(dir / "data" / "lang" / "lang_xx.json", text);
        eng::Value v = scr_trel_load_map_json("lang/lang_xx.json");
        EXPECT_TRUE(v.is_map());
    });
}

TEST_F(ReaderFuzz, RoomFilesLoad) {
    const std::string good = slurp(fs::path(old_data) / "rooms" / "room_diner.json");
    fuzz(good, 41, 1000, [&](const std::string& text) {
        put(dir / "room.json", text);
        eng::RoomData r;
        std::string err;
        (void)eng::load_room_file((dir / "room.json").string(), r, err);
    });
}

TEST_F(ReaderFuzz, ConsoleContainersDecode) {
    const std::string good = std::string(R"({"filech2_0":"Kris\r\n1\r\n","vm.ini":"[G0]\r\nName=\"A\"\r\n",)") +
                             R"("trophies":[1,2,3],"nested":{"a":[1.5,-2,"x"]}})" + std::string(1, '\0') +
                             "padding after the zero byte";
    fuzz(good, 51, 2000, [&](const std::string& bytes) {
        global = Globals();
        bool ok = ossafe_savedata_decode(bytes);
        EXPECT_TRUE(global.savedata.is_map());
        (void)ok;
    });
}

TEST_F(ReaderFuzz, InputScriptsParse) {
    const std::string good =
        "# a walk\n0 press Right\n10 release Right\n12 hold Z 3\n20 set global.plot 5\n"
        "21 set global.truename[0] some text\n30 goto room_town_mid\n31 create obj_marker 10 20\n"
        "40 dump out.json\n41 shot out.png\n50 quit\n";
    fuzz(good, 61, 4000, [&](const std::string& text) {
        std::vector<eng::ScriptEvent> ev;
        std::string err;
        if (eng::parse_script(text, ev, err))
            for (const auto& e : ev) EXPECT_LE(e.frame, eng::script_max_frame);
    });
}

TEST_F(ReaderFuzz, PngPicturesDecode) {
    eng::Image im;
    im.w = 5;
    im.h = 3;
    for (int i = 0; i < 15; ++i) im.px.push_back(0xFF000000u | uint32_t(i * 0x110D07));
    ASSERT_TRUE(eng::write_png(im, (dir / "seed.png").string()));
    const std::string good = slurp(dir / "seed.png");
    fuzz(good, 71, 4000, [&](const std::string& bytes) {
        eng::Image out;
        if (eng::load_png_memory(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size(), out))
            EXPECT_EQ(out.px.size(), size_t(out.w) * size_t(out.h));
    });
}

}  // namespace
