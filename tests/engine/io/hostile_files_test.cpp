// What the generic readers do with files that are not what they should be: folders, pipes,
// devices, files beyond the size limit, JSON that is broken or nested without end. Each is
// refused at once with a reason, never a hang, an exception or a huge allocation.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>

#include "engine/assets/image_io.h"
#include "engine/audio/audio_source.h"
#include "engine/base/diag.h"
#include "engine/input/input.h"
#include "engine/io/files.h"
#include "engine/io/json.h"
#include "io_fixture.h"
#include "tests/engine/core/alloc_counter.h"

namespace fs = std::filesystem;

namespace {

class HostileFiles : public SaveDirTest {
protected:
    void SetUp() override {
        SaveDirTest::SetUp();
        fs::create_directories(dir_);
    }
    std::string make(const std::string& name, const std::string& bytes) const {
        std::ofstream(path(name), std::ios::binary) << bytes;
        return path(name);
    }
    std::string fifo(const std::string& name) const {
        EXPECT_EQ(::mkfifo(path(name).c_str(), 0600), 0);
        return path(name);
    }
};

TEST_F(HostileFiles, OnlyRegularFilesWithinTheLimitAreRead) {
    fs::create_directories(dir_ / "folder");
    struct Case {
        const char* what;
        std::string path;
        size_t limit;
        bool ok;
        const char* reason;  // part of the reason given
    };
    const Case cases[] = {
        {"a small file", make("small.txt", "hello"), eng::file_limit_data, true, ""},
        {"an empty file", make("empty.txt", ""), eng::file_limit_data, true, ""},
        {"exactly the limit", make("edge.txt", std::string(1000, 'x')), 1000, true, ""},
        {"one byte over", make("over.txt", std::string(1001, 'x')), 1000, false, "limit"},
        {"a folder", path("folder"), eng::file_limit_data, false, "folder"},
        {"a pipe with no writer", fifo("pipe"), eng::file_limit_data, false, "regular"},
        {"an endless device", "/dev/zero", eng::file_limit_data, false, "regular"},
        {"a missing file", path("nothing"), eng::file_limit_data, false, eng::file_missing},
        {"an empty path", "", eng::file_limit_data, false, eng::file_missing},
        {"a zero byte in the name", std::string("a\0b", 3), eng::file_limit_data, false,
         eng::file_missing},
    };
    for (const Case& c : cases) {
        std::string out = "untouched", why;
        alloc_counter::start();
        bool ok = eng::file_read_all(c.path, out, c.limit, &why);
        // A refusal reads nothing; a read takes the file's own size, never the limit's.
        EXPECT_LE(alloc_counter::bytes(), long(out.size()) + (64L << 10)) << c.what;
        EXPECT_EQ(ok, c.ok) << c.what;
        if (c.ok) {
            EXPECT_EQ(out, read(fs::path(c.path).filename().string())) << c.what;
        } else {
            EXPECT_EQ(out, "untouched") << c.what;
            EXPECT_NE(why.find(c.reason), std::string::npos) << c.what << ": " << why;
        }
    }
}

TEST_F(HostileFiles, TextHandlesRefuseWhatTheReaderRefuses) {
    fs::create_directories(dir_ / "folder");
    fifo("pipe");
    for (const char* name : {"folder", "pipe", "../escape", "/etc/passwd"})
        EXPECT_EQ(eng::file_text_open_read(name), -1) << name;
    EXPECT_EQ(eng::file_text_open_count(), 0);
}

TEST_F(HostileFiles, JsonFilesGiveAMessageNamingTheFile) {
    fs::create_directories(dir_ / "folder.json");
    std::string deep(5000, '[');
    struct Case {
        const char* what;
        std::string path;
        bool ok;
        const char* reason;
    };
    const Case cases[] = {
        {"an object", make("ok.json", R"({"a": [1, 2, {"b": "c"}]})"), true, ""},
        {"a folder", path("folder.json"), false, "folder"},
        {"a pipe", fifo("pipe.json"), false, "regular"},
        {"cut short", make("cut.json", R"({"a": [1, 2)"), false, "not valid JSON"},
        {"not JSON at all", make("junk.json", "\x89PNG\r\n"), false, "not valid JSON"},
        {"nested 5000 deep", make("deep.json", deep), false, "nested deeper"},
        {"deep objects", make("deepobj.json", [] {
             std::string s;
             for (int i = 0; i < 100000; ++i) s += "{\"a\":";
             return s;
         }()),
         false, "nested deeper"},
    };
    for (const Case& c : cases) {
        nlohmann::json j;
        std::string err;
        bool ok = false;
        EXPECT_NO_THROW(ok = eng::json_read_file(c.path, j, err)) << c.what;
        EXPECT_EQ(ok, c.ok) << c.what;
        if (!c.ok) {
            EXPECT_NE(err.find(c.path), std::string::npos) << c.what << ": " << err;
            EXPECT_NE(err.find(c.reason), std::string::npos) << c.what << ": " << err;
            EXPECT_TRUE(j.is_null()) << c.what;
        }
    }
    // The same bound holds for texts decoded into values (saves, language tables).
    eng::Value v;
    EXPECT_FALSE(eng::json_decode(deep, v));
    EXPECT_TRUE(eng::json_decode(std::string(500, '[') + std::string(500, ']'), v));
}

TEST(ConfinedDataPaths, NamesFromDataStayInTheDataFolder) {
    struct Case {
        std::string rel;
        bool ok;
    };
    const Case cases[] = {
        {"snd/a.wav", true},    {"a.ogg", true},          {"../a.ogg", false},
        {"x/../../a", false},   {"/etc/passwd", false},   {"", false},
        {"..", false},          {std::string("a\0b", 3), false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(eng::confined_relative(c.rel), c.ok) << c.rel;
        EXPECT_EQ(eng::confined_data_path(c.rel).empty(), !c.ok) << c.rel;
    }
}

}  // namespace

namespace {

// Every kind of file the game reads from its data folder and its save folder, through the
// reader it is read by: a link out of the folder (to the file itself, or a folder on the way
// that leads out) is never followed, and says so; a link that stays inside is read as before.
TEST(HostileReads, NothingIsReadThroughALinkOutOfTheDataOrTheSaveFolder) {
    const fs::path dir = fs::temp_directory_path() / ("velmorise_readsout_" + std::to_string(::getpid()));
    fs::remove_all(dir);
    const fs::path outside = dir / "outside";
    fs::create_directories(outside);
    eng::Image im;
    im.w = im.h = 4;
    im.px.assign(16, 0xFF00FF00u);
    ASSERT_TRUE(eng::write_png(im, (outside / "spr_a.png").string()));
    fs::copy_file(fs::path(eng::source_dir()) / "tests/engine/audio/fixtures/tone.ogg", outside / "snd_a.ogg");
    std::ofstream(outside / "lang_ja.json") << R"({"date": 1, "k": "secret"})";
    std::ofstream(outside / "gamecontrollerdb.txt")
        << "03000000de2800000112000001000000,Outside Pad,a:b0,b:b1,platform:Linux,\n";
    const fs::path data = dir / "data", save = dir / "save";
    const std::string old_data = eng::data_dir(), old_save = eng::save_dir();
    eng::set_data_dir(data.string());
    eng::set_save_dir(save.string());
    struct File {
        std::string rel;  // below the folder
        std::function<bool(const std::string&, std::string&)> read;  // true when read; why when not
    };
    const std::vector<File> files = {
        {"sprites/spr_a.png", [](const std::string& p, std::string& why) {
             eng::Image got;
             return eng::load_png(p, got, &why);
         }},
        {"sounds/snd_a.ogg", [](const std::string& p, std::string& why) { return eng::audio_detail::decode_file(p, &why) != nullptr; }},
        {"lang/lang_ja.json", [](const std::string& p, std::string& why) {
             std::string text;
             return eng::file_read_all(p, text, eng::file_limit_text, &why);
         }},
        {"gamecontrollerdb.txt", [](const std::string& p, std::string& why) {
             eng::clear_reports();
             const int n = eng::gamepad_add_mappings_from_file(p);
             for (const std::string& r : eng::reports()) why += r;
             return n > 0;
         }},
    };
    for (const fs::path& root : {data, save})
        for (const File& f : files) {
            SCOPED_TRACE(root.filename().string() + "/" + f.rel);
            const fs::path at = root / f.rel, name = at.filename();
            fs::remove_all(root);
            fs::create_directories(at.parent_path());
            std::string why;
            fs::create_symlink(outside / name, at);  // the file itself a link out
            EXPECT_FALSE(f.read(at.string(), why));
            EXPECT_NE(why.find("is a link leading out of its folder"), std::string::npos) << why;
            if (at.parent_path() != root) {  // a folder on the way a link out
                fs::remove_all(at.parent_path());
                fs::create_directory_symlink(outside, at.parent_path());
                why.clear();
                EXPECT_FALSE(f.read(at.string(), why));
                EXPECT_NE(why.find("is a link leading out of its folder"), std::string::npos) << why;
                fs::remove(at.parent_path());
                fs::create_directories(at.parent_path());
            }
            // A link that stays in the folder is followed.
            fs::remove(at);
            fs::copy_file(outside / name, root / ("own_" + name.string()));
            fs::create_symlink(root / ("own_" + name.string()), at);
            why.clear();
            EXPECT_TRUE(f.read(at.string(), why)) << why;
            // What is no file of the game's is refused at once, never waited on nor read whole.
            const struct {
                const char* what;
                std::function<void()> make;
                const char* says;
            } kinds[] = {
                {"a pipe", [&] { ASSERT_EQ(::mkfifo(at.c_str(), 0600), 0); }, "pipe"},
                {"a folder", [&] { fs::create_directory(at); }, "folder"},
                {"past every limit", [&] {
                     fs::copy_file(outside / name, at);
                     fs::resize_file(at, eng::file_limit_data + 1);  // sparse: nothing written
                 }, "limit"},
                {"cut short", [&] {
                     fs::copy_file(outside / name, at);
                     fs::resize_file(at, fs::file_size(at) / 2);
                 }, ""},
            };
            for (const auto& k : kinds) {
                SCOPED_TRACE(k.what);
                fs::remove_all(at);
                k.make();
                why.clear();
                // A language file cut short still reads (its words are the table's to judge); a
                // picture, a sound or a mapping cut short does not, and says why.
                const bool reads_cut = f.rel.find("lang") != std::string::npos;
                const bool ok = f.read(at.string(), why);
                EXPECT_EQ(ok, !*k.says && reads_cut) << why;
                if (!ok) {
                    EXPECT_NE(why.find(k.says), std::string::npos) << why;
                    EXPECT_FALSE(why.empty());
                }
            }
        }
    eng::set_data_dir(old_data);
    eng::set_save_dir(old_save);
    fs::remove_all(dir);
}

}  // namespace

namespace {

// Two games on one save folder, saving at once, while a third starts up again and again (each
// start-up finishes a save a crash cut short and sweeps the temporaries of writes that never
// finished): no save fails, none is torn, and a start-up never touches the save another game
// is making. Each save is a set of two files that must stay together.
TEST_F(HostileFiles, TwoGamesSavingAtOnceAsAThirdStartsLoseNothing) {
    constexpr int saves = 200;
    auto content = [](int game, int i, const char* file) {
        std::string s = std::to_string(game) + ":" + std::to_string(i) + ":" + file + ":";
        s.resize(48 << 10, char('a' + game));  // far more than one write's worth
        return s;
    };
    auto game = [&](int g) {
        int failed = 0;
        for (int i = 0; i < saves; ++i) {
            eng::file_set_begin();
            eng::file_write_atomic(path("filech2_0"), content(g, i, "slot"));
            eng::file_write_atomic(path("vm.ini"), content(g, i, "ini"));
            eng::SetOutcome how{};
            if (!eng::file_set_commit(&how)) ++failed;
        }
        return failed;
    };
    std::vector<pid_t> kids;
    for (int g = 1; g <= 2; ++g) {
        const pid_t pid = ::fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) ::_exit(std::min(game(g), 255));
        kids.push_back(pid);
    }
    const pid_t starts = ::fork();
    ASSERT_GE(starts, 0);
    if (starts == 0) {
        for (int i = 0; i < saves; ++i) eng::files_recover_save_dir();
        ::_exit(0);
    }
    // What a loader meets meanwhile is always a whole file of one save.
    int torn = 0, reads = 0;
    for (bool running = true; running;) {
        running = false;
        for (pid_t k : kids) {
            siginfo_t info{};
            running = running || (::waitid(P_PID, id_t(k), &info, WEXITED | WNOHANG | WNOWAIT) == 0 && info.si_pid == 0);
        }
        std::string s;
        if (eng::file_read_all(path("filech2_0"), s)) {
            ++reads;
            const size_t a = s.find(':'), b = s.find(':', a + 1);
            torn += !(s.size() == size_t(48 << 10) && a != std::string::npos && b != std::string::npos &&
                      s == content(std::stoi(s.substr(0, a)), std::stoi(s.substr(a + 1, b - a - 1)), "slot"));
        }
    }
    for (pid_t k : kids) {
        int st = 0;
        ASSERT_EQ(::waitpid(k, &st, 0), k);
        EXPECT_TRUE(WIFEXITED(st) && WEXITSTATUS(st) == 0) << "saves that failed: " << WEXITSTATUS(st);
    }
    int st = 0;
    ASSERT_EQ(::waitpid(starts, &st, 0), starts);
    EXPECT_EQ(torn, 0) << "of " << reads << " reads";
    EXPECT_GT(reads, 0);
    // The last save is whole: both its files from one save, and nothing left beside them.
    const std::string slot = read("filech2_0"), ini = read("vm.ini");
    ASSERT_GT(slot.find(':'), 0u);
    const std::string who = slot.substr(0, slot.find(':', slot.find(':') + 1));
    EXPECT_EQ(ini.substr(0, who.size()), who);
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(dir_)) names.push_back(e.path().filename().string());
    EXPECT_EQ(names.size(), 2u) << testing::PrintToString(names);
}

}  // namespace
