// Input scripts and state dumps at their limits: frame numbers and counts that would overflow,
// lines and files without end, numbers JSON cannot hold. Each is refused with its line or
// written in a form JSON allows, and the program never hangs on what it is given to read.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <poll.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <map>
#include <set>
#include <thread>

#include "engine/assets/image_io.h"
#include "engine/core/world.h"
#include "engine/harness/dump.h"
#include "engine/io/files.h"
#include "engine/base/paths.h"
#include "engine/harness/script.h"
#include "tests/support/binary_path.h"

namespace fs = std::filesystem;

namespace {

TEST(HostileScript, FrameNumbersAndCountsAreBounded) {
    struct Case {
        std::string text;
        bool ok;
        const char* says;
    };
    const Case cases[] = {
        {"1000000000 press Z", true, ""},
        {"1000000001 press Z", false, "line 1: expected a frame number from 0"},
        {"9223372036854775807 press Z", false, "expected a frame number"},
        {"99999999999999999999999 press Z", false, "expected a frame number"},
        {"-1 press Z", false, "expected a frame number"},
        {"0 hold Z 9223372036854775807", false, "line 1: hold takes"},
        {"# fine\n999999999 hold Z 2", false, "line 2: hold takes"},
        {"999999999 hold Z 1", true, ""},
        {"0 hold Z 0", false, "hold takes"},
        {"5 press Z\n" + std::string(70000, 'x'), false, "line 2: longer than"},
        {"0 create obj_x 1e308 0", false, "create takes an object and a position"},
        {"0 create obj_x 0 nan", false, "create takes"},
        {"0 create obj_x 12 junk", false, "create takes"},
        {"0 create obj_x -320.5 1000000", true, ""},
        {std::string(eng::script_max_bytes + 1, '\n'), false, "MiB limit"},
    };
    for (const Case& c : cases) {
        std::vector<eng::ScriptEvent> ev;
        std::string err;
        EXPECT_EQ(eng::parse_script(c.text, ev, err), c.ok) << c.text.substr(0, 60);
        if (!c.ok) { EXPECT_NE(err.find(c.says), std::string::npos) << err; }
    }
    std::vector<eng::ScriptEvent> ev;
    std::string err;
    ASSERT_TRUE(eng::parse_script("999999999 hold Z 1", ev, err));
    ASSERT_EQ(ev.size(), 2u);
    EXPECT_EQ(ev[1].frame, 1000000000);
}

TEST(HostileDump, NumbersJsonCannotHoldAreWrittenAsTextAndHashedApart) {
    eng::RoomData r;
    r.name = "r";
    eng::world().rooms().add(r);
    eng::world().enter_room_now(0);
    std::string err;
    struct Case {
        const char* value;
        nlohmann::json expect;
    };
    const Case cases[] = {
        {"nan", "nan"},       {"inf", "inf"},         {"-inf", "-inf"},
        {"1e300", 1e300},     {"-1e300", -1e300},     {"9.3e18", 9.3e18},
        {"4", 4},             {"2.5", 2.5},
    };
    std::set<std::string> hashes;
    const eng::FieldTable* globals = eng::game_state_fields();
    ASSERT_NE(globals, nullptr);
    for (const Case& c : cases) {
        // Set as the game would compute it: a script's `set` refuses what is not finite.
        ASSERT_TRUE(eng::reflect_set(*globals, eng::game_state(), "plot", eng::Value(std::strtod(c.value, nullptr))));
        std::string text = eng::state_dump_json();
        nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
        ASSERT_FALSE(j.is_discarded()) << c.value;
        EXPECT_EQ(j["globals"]["plot"], c.expect) << c.value;
        hashes.insert(j["hash"].get<std::string>());
    }
    EXPECT_EQ(hashes.size(), std::size(cases));
    ASSERT_TRUE(eng::harness_set("global.plot", "0", err));
}

// Texts that are not UTF-8 (a name from a damaged save) are written with their bad bytes as
// \xHH, keys and values alike; the dump stays valid JSON and good characters stay as they are.
TEST(HostileDump, TextsThatAreNotUtf8AreWrittenReadably) {
    eng::RoomData r;
    r.name = "r";
    eng::world().rooms().add(r);
    eng::world().enter_room_now(0);
    const eng::FieldTable* globals = eng::game_state_fields();
    ASSERT_NE(globals, nullptr);
    ASSERT_TRUE(eng::reflect_set(*globals, eng::game_state(), "truename", eng::Value(std::string("\xFF\xFEKr\xC3\xA9s\xE3\x82"))));
    eng::ValueMap container{{std::string("file\xC0\x80"), eng::Value(std::string("\xED\xA0\x80"))}};
    ASSERT_TRUE(eng::reflect_set(*globals, eng::game_state(), "savedata", eng::Value(container)));
    std::string text;
    ASSERT_NO_THROW(text = eng::state_dump_json());
    nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
    ASSERT_FALSE(j.is_discarded());
    EXPECT_EQ(j["globals"]["truename"], "\\xFF\\xFEKr\xC3\xA9s\\xE3\\x82");
    EXPECT_EQ(j["globals"]["savedata"]["file\\xC0\\x80"], "\\xED\\xA0\\x80");
    ASSERT_TRUE(eng::reflect_set(*globals, eng::game_state(), "truename", eng::Value(std::string())));
    ASSERT_TRUE(eng::reflect_set(*globals, eng::game_state(), "savedata", eng::Value()));
}

// The program's status and what it printed, run in `cwd` when one is given.
int run_status(const std::string& args, std::string& out, const fs::path& cwd = {}) {
    std::string cmd = (cwd.empty() ? "" : "cd " + cwd.string() + " && ") + std::string(velmorise_binary()) + " " +
                      args + " 2>&1";
    FILE* p = popen(cmd.c_str(), "r");
    if (!p) return -1;
    char buf[512];
    while (fgets(buf, sizeof buf, p)) out += buf;
    int st = pclose(p);
    return WIFEXITED(st) ? WEXITSTATUS(st) : -1;
}

// `set` refuses what the place cannot hold, naming why, and the place keeps its value:
// text for a number, a number with text after it, a number that is not finite, one value
// over a whole list.
TEST(HostileSet, ValuesThatDoNotSuitThePlaceAreRefused) {
    eng::RoomData r;
    r.name = "r";
    int room = eng::world().rooms().add(r);
    eng::world().enter_room_now(room);
    const eng::FieldTable* globals = eng::game_state_fields();
    ASSERT_NE(globals, nullptr);
    std::string err;
    ASSERT_TRUE(eng::harness_set("global.gold", "40", err)) << err;
    ASSERT_TRUE(eng::harness_set("global.char[0]", "2", err)) << err;
    auto get = [&](const std::string& path) {
        eng::Value v;
        EXPECT_TRUE(eng::reflect_get(*globals, eng::game_state(), path, v)) << path;
        return v;
    };
    const size_t flags = get("flag").arr().size();
    struct Case {
        const char* name;
        const char* value;
        const char* why;
    } cases[] = {
        {"global.char[0]", "abc", "'abc' is not a number"},
        {"global.gold", "5zz", "'5zz' is not a number"},
        {"global.gold", "nan", "not a finite number"},
        {"global.gold", "-inf", "not a finite number"},
        {"global.gold", "1e400", "is not a number"},
        {"global.flag", "5", "holds a list"},
    };
    for (const Case& c : cases) {
        err.clear();
        EXPECT_FALSE(eng::harness_set(c.name, c.value, err)) << c.name << " " << c.value;
        EXPECT_NE(err.find(c.why), std::string::npos) << err;
        EXPECT_NE(err.find(c.name), std::string::npos) << err;
    }
    EXPECT_EQ(get("gold").num(), 40);
    EXPECT_EQ(get("char[0]").num(), 2);
    EXPECT_EQ(get("flag").arr().size(), flags);
    ASSERT_TRUE(eng::harness_set("global.flag[3]", "7", err)) << err;  // one element is fine
    EXPECT_EQ(get("flag[3]").num(), 7);
    ASSERT_TRUE(eng::harness_set("global.flag[3]", "0", err));
}

// Screenshots reach the disk whole or are a failure: a full disk never leaves a cut picture.
TEST(HostileWrites, APictureThatDoesNotFitTheDiskIsAFailure) {
    const fs::path dir = fs::temp_directory_path() / ("velmorise_fullpng_" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    eng::Image im;
    im.w = 64;
    im.h = 64;
    for (int i = 0; i < 64 * 64; ++i) im.px.push_back(0xFF000000u | uint32_t(i * 2654435761u >> 8));
    eng::files_set_space_left(100);
    EXPECT_FALSE(eng::write_png(im, (dir / "shot.png").string()));
    eng::files_set_space_left(-1);
    EXPECT_TRUE(fs::is_empty(dir)) << "no cut picture, no temporary";
    EXPECT_TRUE(eng::write_png(im, (dir / "shot.png").string()));
    fs::remove_all(dir);
}

// Every output the game writes, as an option and as a script line, against everything that
// may stand at its path: what stands there is kept (a pipe or a device takes the bytes as they
// are, a link or a folder is refused with its reason), a pipe nobody reads and a full or
// read-only place are a failed run that says why, and nothing ever waits for ever or dies of a
// signal. The options written while the game runs refuse before its first frame.
TEST(HostileWrites, EveryOutputKeepsWhatStandsAtItsPathAndSaysWhyItFailed) {
    const fs::path dir = fs::temp_directory_path() / ("velmorise_outkinds_" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir / "save");
    fs::permissions(dir, fs::perms::all);
    fs::permissions(dir / "save", fs::perms::all);
    struct Output {
        std::string name;  // an option, or "line_" + a script command
        char first;        // what the bytes start with: '{' JSON, 'P' a picture, '0' a frame line, 0 anything
    };
    const std::vector<Output> outputs = {{"dump", '{'},      {"screenshot", 'P'}, {"layout", '{'},
                                         {"sheet", 'P'},     {"record", 0},       {"rooms", '{'},
                                         {"trace", '0'},     {"line_dump", '{'},  {"line_shot", 'P'},
                                         {"line_layout", '{'}};
    // One run writing `o` to `path`; `as` runs it as another user (a read-only folder binds root too).
    auto run_one = [&](const Output& o, const fs::path& path, std::string& out, const std::string& as = "") {
        const fs::path script = dir / ("in_" + o.name + ".txt");
        {
            std::ofstream s(script);
            s << "0 seed 1\n1 press Z\n2 release Z\n";  // keys, so the recording has lines
            // A script's lines write inside the folder the game runs in: there, by a name from it.
            if (o.name.rfind("line_", 0) == 0) {
                const fs::path rel = path.lexically_relative(dir);
                s << "2 " << o.name.substr(5) << " " << (*rel.begin() == ".." ? path : rel).string() << "\n";
            }
        }
        fs::permissions(script, fs::perms::all);
        std::string args = "--headless --frames 4 --save-dir " + (dir / "save").string() + " --input " + script.string();
        if (o.name.rfind("line_", 0) != 0) args += " --" + o.name + " " + path.string();
        const std::string cmd = "cd " + dir.string() + " && " + as + "timeout 60 " + std::string(velmorise_binary()) +
                                " " + args + " 2>&1";
        FILE* p = popen(cmd.c_str(), "r");
        if (!p) return -1;
        char buf[512];
        while (fgets(buf, sizeof buf, p)) out += buf;
        const int st = pclose(p);
        return WIFEXITED(st) ? WEXITSTATUS(st) : -1;
    };
    auto mode_of = [](const fs::path& p) {
        struct stat st {};
        return ::lstat(p.c_str(), &st) == 0 ? st.st_mode & S_IFMT : 0u;
    };
    auto says = [&](const std::string& out, const fs::path& p, const std::string& why) {
        return out.find("cannot write " + p.string() + ": " + why) != std::string::npos ||
               out.find("cannot write " + p.lexically_relative(dir).string() + ": " + why) != std::string::npos;
    };
    std::ofstream(dir / "outside") << "keep";
    // A null device of our own where we may make one (a shared /dev/null may be broken by others).
    const bool own_null = ::mknod((dir / "null").c_str(), S_IFCHR | 0666, ::makedev(1, 3)) == 0;
    const fs::path null_dev = own_null ? dir / "null" : fs::path("/dev/null");
    const bool have_full = mode_of("/dev/full") == S_IFCHR;
    // A folder nobody may write in; root writes anywhere, so as root the run is made as nobody.
    fs::create_directories(dir / "readonly");
    fs::permissions(dir / "readonly", fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                                          fs::perms::group_exec | fs::perms::others_read | fs::perms::others_exec);
    const std::string as_nobody =
        ::geteuid() == 0 ? (::access("/usr/bin/setpriv", X_OK) == 0
                                ? "setpriv --reuid=65534 --regid=65534 --clear-groups "
                                : "-")
                         : "";

    for (const Output& o : outputs) {
        SCOPED_TRACE(o.name);
        const bool picture = o.first == 'P';
        {  // A link: refused, the link and what it points at as they were.
            const fs::path p = dir / ("link_" + o.name);
            fs::create_symlink(dir / "outside", p);
            std::string out;
            EXPECT_EQ(run_one(o, p, out), 2) << out;
            EXPECT_EQ(mode_of(p), unsigned(S_IFLNK));
            EXPECT_TRUE(says(out, p, "is a link (neither followed nor replaced)")) << out;
        }
        {  // A folder: refused, kept with what it held.
            const fs::path p = dir / ("folder_" + o.name);
            fs::create_directories(p);
            std::ofstream(p / "inside") << "x";
            std::string out;
            EXPECT_EQ(run_one(o, p, out), 2) << out;
            EXPECT_EQ(mode_of(p), unsigned(S_IFDIR));
            EXPECT_TRUE(fs::exists(p / "inside"));
            EXPECT_TRUE(says(out, p, "is a folder")) << out;
        }
        {  // A pipe nobody reads: refused at once, never waited on.
            const fs::path p = dir / ("deaf_" + o.name);
            ASSERT_EQ(::mkfifo(p.c_str(), 0666), 0);
            std::string out;
            const auto t0 = std::chrono::steady_clock::now();
            EXPECT_EQ(run_one(o, p, out), 2) << out;
            EXPECT_LT(std::chrono::steady_clock::now() - t0, std::chrono::seconds(30));
            EXPECT_TRUE(says(out, p, "is a pipe that nothing reads")) << out;
            EXPECT_EQ(mode_of(p), unsigned(S_IFIFO));
        }
        {  // A pipe read while the game runs: it gets the whole output.
            const fs::path p = dir / ("pipe_" + o.name);
            ASSERT_EQ(::mkfifo(p.c_str(), 0666), 0);
            std::atomic<bool> finished{false};
            std::string got;
            std::thread reader([&] {
                int fd = ::open(p.c_str(), O_RDONLY | O_NONBLOCK);
                if (fd < 0) return;
                char buf[65536];
                for (bool seen = false;;) {
                    pollfd pf{fd, POLLIN, 0};
                    if (::poll(&pf, 1, 50) <= 0) {
                        if (finished) break;
                        continue;
                    }
                    ssize_t r = ::read(fd, buf, sizeof buf);
                    if (r > 0) got.append(buf, size_t(r)), seen = true;
                    else if (r == 0 && (seen || finished)) break;
                    else if (r == 0) std::this_thread::sleep_for(std::chrono::milliseconds(5));
                }
                ::close(fd);
            });
            std::this_thread::sleep_for(std::chrono::milliseconds(20));  // the reader is there first
            std::string out;
            const int st = run_one(o, p, out);
            finished = true;
            reader.join();
            EXPECT_EQ(st, 0) << out;
            EXPECT_EQ(mode_of(p), unsigned(S_IFIFO));
            if (o.first == 'P') EXPECT_EQ(got.substr(0, 4), "\x89PNG");
            else if (o.first) EXPECT_EQ(got.substr(0, 1), std::string(1, o.first)) << got.substr(0, 80);
            else EXPECT_NE(got.find("1 press Z"), std::string::npos) << got;
        }
        // A script's line names nothing outside the folder it runs in (the shared devices among it).
        const bool line = o.name.rfind("line_", 0) == 0;
        const std::string outside = "a script writes only inside the folder the game runs in";
        {  // A device takes the bytes as they are, and stays a device.
            std::string out;
            const bool refused = line && !own_null;
            EXPECT_EQ(run_one(o, null_dev, out), refused ? 2 : 0) << out;
            if (refused) {
                EXPECT_NE(out.find(outside), std::string::npos) << out;
            }
            EXPECT_EQ(mode_of(null_dev), unsigned(S_IFCHR));
        }
        if (have_full) {  // A full device: the run fails, saying why.
            std::string out;
            EXPECT_EQ(run_one(o, "/dev/full", out), 2) << out;
            if (line) {
                EXPECT_NE(out.find("line 4: /dev/full: " + outside), std::string::npos) << out;
            } else {
                EXPECT_TRUE(says(out, "/dev/full", std::strerror(ENOSPC))) << out;
            }
        }
        if (as_nobody != "-") {  // A folder nobody may write in: the run fails, the folder stays empty.
            const fs::path p = dir / "readonly" / o.name;
            std::string out;
            EXPECT_EQ(run_one(o, p, out, as_nobody), 2) << out;
            EXPECT_TRUE(says(out, p, std::strerror(EACCES))) << out;
            EXPECT_TRUE(fs::is_empty(dir / "readonly"));
        }
        (void)picture;
    }
    std::ifstream in(dir / "outside");
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "keep");
    fs::permissions(dir / "readonly", fs::perms::all);
    fs::remove_all(dir);
}

// A reader that goes away while a log is written costs the run a message and its status,
// never its life by the broken pipe's signal.
TEST(HostileWrites, ALogWhoseReaderGoesAwayFailsTheRunWithAMessage) {
    const fs::path dir = fs::temp_directory_path() / ("velmorise_logpipe_" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    const fs::path pipe = dir / "rooms";
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    std::thread reader([&] {
        int fd = ::open(pipe.c_str(), O_RDONLY);
        char buf[16];
        if (fd >= 0 && ::read(fd, buf, sizeof buf) > 0) ::close(fd);  // a little, then gone
    });
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    std::string out;
    const int st = run_status("--headless --frames 4000 --save-dir " + (dir / "save").string() + " --rooms " +
                                  pipe.string() + " --trace " + pipe.string(),
                              out);
    reader.join();
    EXPECT_EQ(st, 2) << out;
    EXPECT_NE(out.find("cannot write " + pipe.string() + ": " + std::strerror(EPIPE)), std::string::npos) << out;
    fs::remove_all(dir);
}

// The standard output whose reader has gone (`velmorise ... | head -1`) costs the run a message
// and its status, never its life by the broken pipe's signal: the dump asked for at exit is
// written all the same.
TEST(HostileWrites, AStandardOutputWhoseReaderIsGoneFailsTheRunOnly) {
    const fs::path dir = fs::temp_directory_path() / ("velmorise_stdoutgone_" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    {
        std::ofstream s(dir / "f4.txt");  // F4 again and again: a line on the standard output each time
        for (int i = 0; i < 240; ++i) s << 4 * i + 1 << " press F4\n" << 4 * i + 3 << " release F4\n";
    }
    const std::string cmd = "cd " + dir.string() + " && (" + velmorise_binary() +
                            " --headless --frames 1000 --save-dir save --input f4.txt --dump out.json 2>err.txt; "
                            "echo $? >status.txt) | true";
    ASSERT_EQ(std::system(cmd.c_str()), 0);
    auto text = [&](const char* name) {
        std::ifstream in(dir / name);
        return std::string(std::istreambuf_iterator<char>(in), {});
    };
    EXPECT_EQ(text("status.txt"), "2\n") << text("err.txt");
    EXPECT_NE(text("err.txt").find(std::string("cannot write the standard output: ") + std::strerror(EPIPE)),
              std::string::npos)
        << text("err.txt");
    const nlohmann::json dump = nlohmann::json::parse(text("out.json"), nullptr, false);
    EXPECT_TRUE(dump.is_object()) << "the exit dump is written";
    fs::remove_all(dir);
}

// A pipe whose reader goes away mid-way is a failed write with its reason, never the end of
// the program; a pipe nobody reads is refused at once rather than waited on.
TEST(HostileWrites, APipeThatStopsReadingFailsTheWriteOnly) {
    const fs::path dir = fs::temp_directory_path() / ("velmorise_pipegone_" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    const fs::path pipe = dir / "pipe";
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    EXPECT_FALSE(eng::file_write_atomic_existing_dir(pipe.string(), "nobody reads this"));
    EXPECT_EQ(eng::file_output_problem(), "is a pipe that nothing reads");
    int fd = ::open(pipe.c_str(), O_RDONLY | O_NONBLOCK);
    ASSERT_GE(fd, 0);
    std::thread reader([&] {
        // Takes a little, then goes away.
        char buf[16];
        for (int tries = 0; tries < 2000; ++tries) {
            if (::read(fd, buf, sizeof buf) > 0) break;
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        ::close(fd);
    });
    EXPECT_FALSE(eng::file_write_atomic_existing_dir(pipe.string(), std::string(4 << 20, 'x')));
    reader.join();
    EXPECT_EQ(eng::file_output_problem(), std::strerror(EPIPE));
    EXPECT_EQ(fs::symlink_status(pipe).type(), fs::file_type::fifo);
    fs::remove_all(dir);
}

// A script is a file people share: its dump, shot and layout lines write only inside the folder
// the game runs in. One that points out of it (an absolute path, "..", a link to a folder
// outside) is refused with its line number before the first frame, and nothing is written.
TEST(HostileScriptLines, WhatAScriptWritesStaysInTheFolderTheGameRunsIn) {
    const fs::path dir = fs::temp_directory_path() / ("velmorise_confine_" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir / "outside");
    fs::create_directories(dir / "run" / "sub");
    std::ofstream(dir / "outside" / "victim.txt") << "keep";
    fs::create_symlink(dir / "outside", dir / "run" / "away");
    const struct {
        std::string line;  // the script's third line
        bool ok;
    } cases[] = {
        {"5 shot ../outside/victim.txt", false},
        {"5 dump " + (dir / "outside" / "victim.txt").string(), false},
        {"5 layout sub/../../outside/victim.txt", false},
        {"5 shot away/victim.txt", false},
        {"5 dump /dev/null", false},
        {"5 dump sub/../inside.json", false},  // a ".." is refused as a branch's is, wherever it leads
        {"5 shot sub/inside.png", true},
        {"5 dump inside.json", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        std::ofstream(dir / "run" / "in.txt") << "0 seed 1\n1 press Z\n" << c.line << "\n6 quit\n";
        std::string out;
        const int st = run_status("--headless --frames 8 --save-dir save --input in.txt --dump last.json", out,
                                  dir / "run");
        std::ifstream v(dir / "outside" / "victim.txt");
        EXPECT_EQ(std::string(std::istreambuf_iterator<char>(v), {}), "keep");
        if (c.ok) {
            EXPECT_EQ(st, 0) << out;
            continue;
        }
        EXPECT_EQ(st, 2) << out;
        EXPECT_NE(out.find("in.txt: line 3: "), std::string::npos) << out;
        EXPECT_NE(out.find("a script writes only inside the folder the game runs in"), std::string::npos) << out;
        EXPECT_FALSE(fs::exists(dir / "run" / "last.json")) << "refused before the first frame";
    }
    fs::remove_all(dir);
}

// Two outputs given one file would keep whichever landed last, and a recording over the script
// being played would write over it: both are refused before the first frame, the files as they
// were. A pipe or a device takes what it is given, so outputs may share one.
TEST(HostileScriptLines, OutputsThatShareAFileOrWriteOverTheScriptAreRefused) {
    const fs::path dir = fs::temp_directory_path() / ("velmorise_clash_" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir / "sub");
    const std::string script = "0 seed 1\n1 press Z\n2 release Z\n";
    std::ofstream(dir / "in.txt") << script;
    fs::create_symlink(dir / "in.txt", dir / "in_link.txt");
    fs::create_hard_link(dir / "in.txt", dir / "in_hard.txt");
    std::ofstream(dir / "shared.json") << "old";
    const struct {
        std::string args, says;
    } cases[] = {
        {"--input in.txt --record in.txt", "--record in.txt is the script given with --input"},
        {"--input in.txt --record ./sub/../in.txt", "is the script given with --input"},
        {"--input in.txt --record in_hard.txt", "is the script given with --input"},
        {"--input in_link.txt --record in.txt", "is the script given with --input"},
        {"--dump shared.json --screenshot shared.json", "--dump and --screenshot name one file (shared.json)"},
        {"--dump new.json --layout ./new.json", "--dump and --layout name one file"},
        {"--sheet a.png --screenshot sub/../a.png", "--screenshot and --sheet name one file"},
        {"--rooms r.txt --trace r.txt", "--rooms and --trace name one file"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.args);
        std::string out;
        EXPECT_EQ(run_status("--headless --frames 4 --save-dir save " + c.args, out, dir), 2) << out;
        EXPECT_NE(out.find(c.says), std::string::npos) << out;
        std::ifstream in(dir / "in.txt"), sh(dir / "shared.json");
        EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), script);
        EXPECT_EQ(std::string(std::istreambuf_iterator<char>(sh), {}), "old");
        for (const char* made : {"new.json", "a.png", "r.txt"}) EXPECT_FALSE(fs::exists(dir / made)) << made;
    }
    std::string out;
    EXPECT_EQ(run_status("--headless --frames 4 --save-dir save --dump /dev/null --screenshot /dev/null", out, dir), 0)
        << out;
    fs::remove_all(dir);
}

// A save folder that is no folder is said at start-up, once, whatever stands there.
TEST(HostileScriptFile, ASaveFolderThatCannotBeUsedIsSaidAtStartUp) {
    const fs::path dir = fs::temp_directory_path() / ("velmorise_badsave_" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    std::ofstream(dir / "file") << "x";
    ASSERT_EQ(::mkfifo((dir / "pipe").c_str(), 0600), 0);
    // A null device of our own where we may make one.
    const bool device = ::mknod((dir / "null").c_str(), S_IFCHR | 0666, ::makedev(1, 3)) == 0;
    const struct {
        std::string path, said;
    } cases[] = {
        {(dir / "file").string(), "is not a folder (a file)"},
        {(dir / "pipe").string(), "is not a folder (a pipe)"},
        {(dir / "null").string(), "is not a folder (a device)"},
        {(dir / "file" / "below").string(), "could not be made"},
    };
    for (const auto& c : cases) {
        if (!device && c.path == (dir / "null").string()) continue;
        std::string out;
        run_status("--headless --frames 2 --save-dir " + c.path, out);
        const std::string line = "save: the save folder " + c.path + " " + c.said;
        const size_t at = out.find(line);
        EXPECT_NE(at, std::string::npos) << c.path << "\n" << out;
        EXPECT_EQ(out.find(line, at + 1), std::string::npos) << "said twice\n" << out;
    }
    if (device) {
        struct stat st {};
        ASSERT_EQ(::stat((dir / "null").c_str(), &st), 0);
        EXPECT_TRUE(S_ISCHR(st.st_mode));
    }
    fs::remove_all(dir);
}

// Without --save-dir the per-user folder is found under HOME; a HOME that is no folder (a file,
// one that is not there) is said as what it is and passed over, and nothing is made above the
// per-user folder, least of all a HOME from the root down. Run as an account without a home
// folder of its own, so the fallback is a folder beside the working one.
TEST(HostileScriptFile, AHomeThatIsNoFolderIsSaidAndNeverMade) {
    if (::geteuid() != 0 || ::access("/usr/bin/setpriv", X_OK) != 0) GTEST_SKIP() << "needs an account of no home";
    const fs::path dir = fs::temp_directory_path() / ("velmorise_home_" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir / "home");
    fs::permissions(dir, fs::perms::all);
    fs::permissions(dir / "home", fs::perms::all);
    std::ofstream(dir / "a_file") << "x";
    const struct {
        std::string home, says;
        fs::path saves;
    } cases[] = {
        {(dir / "a_file").string(), "HOME (" + (dir / "a_file").string() + ") is not a folder", dir / "save"},
        {(dir / "nowhere" / "x").string(), "HOME (" + (dir / "nowhere" / "x").string() + ") is not a folder", dir / "save"},
        {"", "HOME is not set", dir / "save"},
        {(dir / "home").string(), "", dir / "home" / ".local" / "share" / "velmorise"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.home);
        fs::remove_all(dir / "save");
        const std::string cmd = "cd " + dir.string() + " && env -u XDG_DATA_HOME " +
                                (c.home.empty() ? std::string("-u HOME") : "HOME=" + c.home) +
                                " setpriv --reuid=65534 --regid=65534 --clear-groups " + velmorise_binary() +
                                " --headless --frames 3 2>&1";
        std::string out;
        FILE* p = popen(cmd.c_str(), "r");
        char buf[512];
        while (p && fgets(buf, sizeof buf, p)) out += buf;
        const int st = p ? pclose(p) : -1;
        EXPECT_TRUE(WIFEXITED(st) && WEXITSTATUS(st) == 0) << out;
        if (!c.says.empty()) {
            EXPECT_NE(out.find("save: " + c.says), std::string::npos) << out;
            EXPECT_NE(out.find("saves go to " + c.saves.string()), std::string::npos) << out;
        } else {
            EXPECT_EQ(out.find("HOME"), std::string::npos) << out;
        }
        EXPECT_TRUE(fs::is_directory(c.saves)) << out;
        EXPECT_FALSE(fs::exists(dir / "nowhere")) << "nothing made from the root down";
        EXPECT_TRUE(fs::is_regular_file(dir / "a_file"));
    }
    fs::remove_all(dir);
}

// In a run: a refused `set` names its script line; a recording that could not be written
// (the disk is full) is a failure of the run; an empty save folder is refused.
TEST(HostileScriptFile, RefusedSetsAndFailedWritesAreSaidWithTheirLine) {
    const fs::path dir = fs::temp_directory_path() / ("velmorise_setline_" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    std::ofstream(dir / "in.txt") << "# comment\n1 set global.gold 5zz\n2 set global.flag 5\n2 press Right\n";
    std::string out;
    int st = run_status("--headless --frames 4 --save-dir " + (dir / "save").string() + " --input " +
                            (dir / "in.txt").string() + " --record /dev/full",
                        out);
    EXPECT_NE(out.find("line 2: set: global.gold: '5zz' is not a number"), std::string::npos) << out;
    EXPECT_NE(out.find("line 3: set: global.flag: holds a list"), std::string::npos) << out;
    EXPECT_NE(out.find("cannot write /dev/full"), std::string::npos) << out;
    EXPECT_EQ(st, 2) << out;
    out.clear();
    EXPECT_EQ(run_status("--headless --frames 1 --save-dir \"\"", out), 2);
    EXPECT_NE(out.find("--save-dir"), std::string::npos) << out;
    fs::remove_all(dir);
}

// Settings the game cannot use are said once at start-up, and the game goes on with its
// fallback: a window mode that is no number opens windowed; a setting the file has no place
// for (a volume: it holds the window mode and the language only) is named and sets nothing; a
// summary file of a great many sections past the limit opens empty, however often the title
// screen reads it.
TEST(HostileScriptFile, SettingsThatCannotBeUsedAreSaidOnce) {
    const fs::path dir = fs::temp_directory_path() / ("velmorise_badsettings_" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir / "save");
    std::ofstream(dir / "save" / "true_config.ini")
        << "[SCREEN]\nFULLSCREEN=\"nan\"\nVOLUME=\"-inf\"\n[SOUND]\nVOLUME=\"1e308\"\n[LANG]\nLANG=\"en\"\n";
    {
        std::ofstream vm(dir / "save" / "vm.ini");
        size_t n = 0;
        for (int i = 0; n <= eng::file_limit_ini; ++i) {
            const std::string sec = "[S" + std::to_string(i) + "]\nk=\"v\"\n";
            vm << sec;
            n += sec.size();
        }
    }
    std::string out;
    EXPECT_EQ(run_status("--headless --frames 400 --save-dir " + (dir / "save").string(), out), 0) << out;
    for (const std::string& line : {std::string("true_config.ini: FULLSCREEN \"nan\" is not 0 or 1; the game opens windowed"),
                                   std::string("true_config.ini: [SCREEN] VOLUME, [SOUND] VOLUME: no such setting"),
                                   std::string("vm.ini cannot be read (larger than the 1 MiB limit")}) {
        const size_t at = out.find(line);
        EXPECT_NE(at, std::string::npos) << line << "\n" << out;
        EXPECT_EQ(out.find(line, at + 1), std::string::npos) << "said twice: " << line << "\n" << out;
    }
    fs::remove_all(dir);
}

TEST(HostileScriptFile, InputThatIsNotAFileIsRefusedAtOnce) {
    fs::path dir = fs::temp_directory_path() / ("velmorise_hostile_in_" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir / "folder");
    ASSERT_EQ(::mkfifo((dir / "pipe").c_str(), 0600), 0);
    const std::string common = "--headless --frames 2 --save-dir " + (dir / "save").string() + " --input ";
    for (const std::string& in : {std::string("/dev/zero"), (dir / "pipe").string(), (dir / "folder").string()}) {
        std::string out;
        EXPECT_EQ(run_status(common + in, out), 2) << in;
        // Refused without reading it: no run so far held anything near the endless stream's
        // worth (the biggest child's peak).
        struct rusage ru {};
        ASSERT_EQ(::getrusage(RUSAGE_CHILDREN, &ru), 0);
#if defined(__SANITIZE_ADDRESS__)
        const long most_kb = 4L << 20;  // the sanitizers' shadow memory comes on top of every run
#else
        const long most_kb = 1L << 20;
#endif
        EXPECT_LT(ru.ru_maxrss, most_kb) << in << ": a child held " << ru.ru_maxrss << " KB";
        EXPECT_NE(out.find("cannot read input script"), std::string::npos) << out;
    }
    fs::remove_all(dir);
}

TEST(HostileScriptFile, WithoutADisplayTheGameRunsHeadlessAndSaysSo) {
    fs::path dir = fs::temp_directory_path() / ("velmorise_nodisplay_" + std::to_string(::getpid()));
    fs::remove_all(dir);
    std::string cmd = "env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER " +
                      std::string(velmorise_binary()) + " --frames 3 --save-dir " + dir.string() + " 2>&1";
    std::string out;
    FILE* p = popen(cmd.c_str(), "r");
    ASSERT_NE(p, nullptr);
    char buf[512];
    while (fgets(buf, sizeof buf, p)) out += buf;
    int status = pclose(p);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << out;
    EXPECT_NE(out.find("no display found"), std::string::npos) << out;
    EXPECT_NE(out.find("running headless"), std::string::npos) << out;
    fs::remove_all(dir);
}

TEST(HostileScriptFile, AssetProblemsAreSaidOnceAndLoggedInTheSaveFolder) {
    fs::path dir = fs::temp_directory_path() / ("velmorise_problems_" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir / "data");
    fs::copy((fs::path(eng::source_dir()) / "tests/engine/harness") / "data", dir / "data", fs::copy_options::recursive);
    fs::create_directories(dir / "data" / "sprites");
    std::ofstream(dir / "data" / "sprites.json") << R"({"spr_lamp": {"width": 4, "height": 4}})";
    std::ofstream(dir / "data" / "sprites" / "spr_lmap.png") << "not even a picture";
    std::string out;
    EXPECT_EQ(run_status("--headless --frames 3 --data-dir " + (dir / "data").string() +
                             " --save-dir " + (dir / "save").string(),
                         out),
              0)
        << out;
    const std::string line = "sprites/spr_lmap.png: no sprite of that name is catalogued (did you mean spr_lamp.png?)";
    size_t first = out.find(line);
    EXPECT_NE(first, std::string::npos) << out;
    EXPECT_EQ(out.find(line, first + 1), std::string::npos) << "said twice:\n" << out;
    std::ifstream log(dir / "save" / "velmorise.log");
    std::string logged((std::istreambuf_iterator<char>(log)), {});
    EXPECT_NE(logged.find(line), std::string::npos) << logged;
    // The parts of the game this data folder lacks are named too, each once.
    const std::string gap = "the data folder " + (dir / "data").string() + " has no sprites.d (";
    first = out.find(gap);
    EXPECT_NE(first, std::string::npos) << out;
    EXPECT_EQ(out.find(gap, first + 1), std::string::npos) << "said twice:\n" << out;
    EXPECT_NE(logged.find(gap), std::string::npos) << logged;
    fs::remove_all(dir);
}

}  // namespace
