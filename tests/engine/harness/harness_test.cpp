// Command line, input scripts, state dumps and repeatable headless runs.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <unistd.h>

#include "engine/core/world.h"
#include "engine/harness/dump.h"
#include "engine/harness/options.h"
#include "engine/harness/script.h"
#include "engine/base/paths.h"
#include "tests/support/binary_path.h"

namespace fs = std::filesystem;

namespace {

TEST(HarnessOptions, ParsesEveryOptionAndRejectsBadOnes) {
    struct Case {
        std::vector<std::string> args;
        int status;
    };
    const Case cases[] = {
        {{"--headless", "--frames", "300", "--seed", "7", "--platform", "ps5"}, 0},
        {{"launcher", "--save-dir", "/tmp/x", "returning_1"}, 0},
        {{"--help"}, 1},
        {{"--version"}, 1},
        {{"--frames"}, 2},
        {{"--frames", "ten"}, 2},
        {{"--frames", "-3"}, 2},
        {{"--platform", "dreamcast"}, 2},
        {{"--bogus"}, 2},
        {{"--save-dir", ""}, 2},  // not silently the player's own save folder
        // A value forgotten never swallows the option after it.
        {{"--save-dir", "--screenshot", "shot.png"}, 2},
        {{"--dump", "--headless"}, 2},
        {{"--input", "--", "x"}, 2},
        {{"--save-dir", "./--screenshot"}, 0},  // a folder of that name, asked for so
        // No launch parameter starts with a dash: a short option the game lacks is a mistake.
        {{"-x"}, 2},
        {{"--headless", "-frames", "3"}, 2},
        {{"-h"}, 1},
        // Empty names would quietly mean the game's own data, or no script.
        {{"--data-dir", ""}, 2},
        {{"--input", ""}, 2},
    };
    for (const auto& c : cases) {
        eng::Options o;
        std::string err;
        EXPECT_EQ(eng::parse_options(c.args, o, err), c.status) << c.args[0] << " " << (c.args.size() > 1 ? c.args[1] : "");
        if (c.status == 2) {
            EXPECT_FALSE(err.empty());
        }
    }
    {
        eng::Options o;
        std::string err;
        ASSERT_EQ(eng::parse_options({"--save-dir", "--screenshot", "shot.png"}, o, err), 2);
        EXPECT_EQ(err, "option --save-dir needs a value, not the option --screenshot (for a file of that name, write ./--screenshot)");
        EXPECT_TRUE(o.save_dir.empty());
    }
    eng::Options o;
    std::string err;
    ASSERT_EQ(eng::parse_options({"launcher", "--frames", "12", "--seed", "9", "switch_42"}, o, err), 0);
    EXPECT_EQ(o.frames, 12);
    EXPECT_EQ(o.seed, 9u);
    EXPECT_EQ(o.launch_parameters, (std::vector<std::string>{"launcher", "switch_42"}));
}

TEST(HarnessScript, ParsesEventsInFrameOrderAndExpandsHold) {
    std::vector<eng::ScriptEvent> ev;
    std::string err;
    ASSERT_TRUE(eng::parse_script("# a comment\n"
                                  "5 hold Z 3\n"
                                  "2 press Left\r\n"
                                  "6 set global.flag[21] hello there\n"
                                  "7 seed 41\n"
                                  "\n"
                                  "9 quit\n",
                                  ev, err))
        << err;
    ASSERT_EQ(ev.size(), 6u);
    EXPECT_EQ(ev[0].frame, 2);
    EXPECT_EQ(ev[1].command, "press");
    EXPECT_EQ(ev[1].frame, 5);
    EXPECT_EQ(ev[2].command, "set");
    EXPECT_EQ(ev[2].args[1], "hello there");
    EXPECT_EQ(ev[3].command, "seed");
    EXPECT_EQ(ev[3].args[0], "41");
    EXPECT_EQ(ev[4].command, "release");
    EXPECT_EQ(ev[4].frame, 8);
    EXPECT_EQ(ev[5].command, "quit");
    // Lines that go back in frame are played in frame order, and the script says where, once.
    eng::Script sc;
    ASSERT_TRUE(eng::parse_script("0 seed 1\n5 press Z\n2 press Left\n1 press Up\n", sc, err)) << err;
    EXPECT_EQ(sc.note(), "line 3: frame 2 comes after frame 5 (line 2); the lines are played in frame order");
    ASSERT_TRUE(eng::parse_script("0 seed 1\n5 hold Z 3\n6 press Left\n", sc, err)) << err;
    EXPECT_EQ(sc.note(), "") << "a hold's release is no line of the file";
}

// A run keeps its script packed and spells each event out into one event as it plays it: every
// event must come out as its own line says, whatever the one before it left in that event, and
// arguments shared by many lines (a road's keys) or too long or too many to share alike.
TEST(HarnessScript, EventsPlayedOneByOneComeOutAsTheirLinesSay) {
    const std::string long_value(300, 'v');
    std::string text = "0 seed 3\n"
                       "1 create obj_marker 12.5 -4\n"
                       "1 quit\n"
                       "2 set global.flag[9] " + long_value + " and more\n"
                       "3 press Z\n"
                       "4 dump a_rather_long_name_for_a_dump_file.json\n"
                       "4 hold Z 2\n"
                       "5 goto room_b\n";
    struct Want {
        long frame;
        std::string command;
        std::vector<std::string> args;
    };
    std::vector<Want> want = {{0, "seed", {"3"}},
                              {1, "create", {"obj_marker", "12.5", "-4"}},
                              {1, "quit", {}},
                              {2, "set", {"global.flag[9]", long_value + " and more"}},
                              {3, "press", {"Z"}},
                              {4, "dump", {"a_rather_long_name_for_a_dump_file.json"}},
                              {4, "press", {"Z"}},
                              {5, "goto", {"room_b"}},
                              {6, "release", {"Z"}}};
    // More distinct keys than are remembered for sharing, then the first again.
    for (int k = 0; k < 40; ++k) {
        text += std::to_string(10 + k) + " press K" + std::to_string(k) + "\n";
        want.push_back({10 + k, "press", {"K" + std::to_string(k)}});
    }
    text += "60 release K0\n61 release Z\n";
    want.push_back({60, "release", {"K0"}});
    want.push_back({61, "release", {"Z"}});

    eng::Script script;
    std::string err;
    ASSERT_TRUE(eng::parse_script(text, script, err)) << err;
    ASSERT_EQ(script.size(), want.size());
    EXPECT_TRUE(script.has_command("create"));
    EXPECT_FALSE(script.has_command("layout"));
    eng::ScriptEvent e;
    for (size_t i = 0; i < want.size(); ++i) {
        script.get(i, e);
        EXPECT_EQ(script.frame(i), want[i].frame) << i;
        EXPECT_EQ(e.frame, want[i].frame) << i;
        EXPECT_EQ(e.command, want[i].command) << i;
        EXPECT_EQ(e.args, want[i].args) << i;
    }
}

// The main road as a run keeps it gives back each of its lines' events as written.
TEST(HarnessScript, TheMainRoadKeptPackedPlaysEveryLineAsWritten) {
    const std::string path = std::string(eng::source_dir()) + "/tests/scenarios/story/whole_opening.txt";
    eng::Script script;
    std::string err;
    ASSERT_TRUE(eng::load_script(path, script, err)) << err;
    // Read here the plain way: every line's words, holds as a press and a later release.
    std::ifstream in(path);
    std::vector<std::pair<long, std::string>> want;
    for (std::string line; std::getline(in, line);) {
        std::istringstream ws(line.substr(0, line.find('#')));
        std::vector<std::string> w;
        for (std::string t; ws >> t;) w.push_back(t);
        if (w.empty()) continue;
        const long frame = std::stol(w[0]);
        if (w[1] == "hold") {
            want.emplace_back(frame, "press " + w[2]);
            want.emplace_back(frame + std::stol(w[3]), "release " + w[2]);
            continue;
        }
        std::string s = w[1];
        for (size_t k = 2; k < w.size(); ++k) s += " " + w[k];
        want.emplace_back(frame, s);
    }
    std::stable_sort(want.begin(), want.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    ASSERT_GT(want.size(), 30000u);
    ASSERT_EQ(script.size(), want.size());
    eng::ScriptEvent e;
    size_t differ = 0;
    for (size_t i = 0; i < want.size(); ++i) {
        script.get(i, e);
        std::string s = e.command;
        for (const std::string& a : e.args) s += " " + a;
        if (e.frame != want[i].first || s != want[i].second) {
            if (++differ < 5) ADD_FAILURE() << "event " << i << ": " << e.frame << " " << s;
        }
    }
    EXPECT_EQ(differ, 0u);
}

TEST(HarnessScript, BadLinesAreReportedWithTheirNumber) {
    const std::pair<const char*, const char*> cases[] = {
        {"0 press Z\nx press Z\n", "line 2"},
        {"0 jump\n", "line 1"},
        {"0 press\n", "line 1"},
        {"0 hold Z zero\n", "line 1"},
        {"0 create obj_x 1\n", "line 1"},
        {"1 quit\n3\n", "line 2"},
        {"0 seed\n", "line 1"},
        {"0 press Z\n1 seed 7 8\n", "line 2"},
        {"0 seed -3x\n", "line 1"},
    };
    for (const auto& [text, where] : cases) {
        std::vector<eng::ScriptEvent> ev;
        std::string err;
        EXPECT_FALSE(eng::parse_script(text, ev, err)) << text;
        EXPECT_NE(err.find(where), std::string::npos) << err;
    }
}

// A side road plays its road up to the named dump, then its own lines counted from that frame.
class ScriptBranch : public testing::Test {
protected:
    // A scenario tree of its own: roads are followed only within it.
    fs::path top = fs::temp_directory_path() / ("velmorise_branch_" + std::to_string(::getpid()));
    fs::path dir = top / "scenarios";
    void SetUp() override {
        fs::remove_all(top);
        fs::create_directories(dir / "story");
        fs::create_directories(dir / "side");
        write("story/road.txt",
              "0 seed 7\n3 goto room_a\n10 press Z\n11 release Z\n11 dump at_door.json\n11 press Down\n"
              "12 shot later.png\n40 dump later.json\n50 quit\n");
    }
    void TearDown() override { fs::remove_all(top); }
    void write(const std::string& name, const std::string& text) { std::ofstream(dir / name) << text; }
    static std::string flat(const std::vector<eng::ScriptEvent>& ev) {
        std::string s;
        for (const auto& e : ev) {
            s += std::to_string(e.frame) + " " + e.command;
            for (const auto& a : e.args) s += " " + a;
            s += "\n";
        }
        return s;
    }
};

TEST_F(ScriptBranch, PlaysTheRoadToItsDumpThenItsOwnLinesFromThere) {
    write("side/shop.txt", "0 branch ../story/road.txt at_door.json\n0 press Left\n5 dump shop.json\n9 quit\n");
    std::vector<eng::ScriptEvent> ev;
    std::string err;
    ASSERT_TRUE(eng::load_script((dir / "side/shop.txt").string(), ev, err)) << err;
    // The road's own outputs and everything of it from the dump line on are left out.
    EXPECT_EQ(flat(ev), "0 seed 7\n3 goto room_a\n10 press Z\n11 release Z\n11 press Left\n16 dump shop.json\n20 quit\n");
}

TEST_F(ScriptBranch, ABranchOfABranchCountsFromEachBranchPoint) {
    write("side/shop.txt", "0 branch ../story/road.txt at_door.json\n4 dump inside.json\n6 press C\n");
    write("side/counter.txt", "0 branch shop.txt inside.json\n1 press X\n2 quit\n");
    std::vector<eng::ScriptEvent> ev;
    std::string err;
    ASSERT_TRUE(eng::load_script((dir / "side/counter.txt").string(), ev, err)) << err;
    EXPECT_EQ(flat(ev), "0 seed 7\n3 goto room_a\n10 press Z\n11 release Z\n16 press X\n17 quit\n");
}

// The keys down after every event up to `upto` (exclusive), in the order the events leave them.
std::vector<std::string> keys_down(const eng::Script& s, size_t upto) {
    std::vector<std::string> down;
    eng::ScriptEvent e;
    for (size_t i = 0; i < upto && i < s.size(); ++i) {
        s.get(i, e);
        if (e.command != "press" && e.command != "release") continue;
        const auto k = std::find(down.begin(), down.end(), e.args[0]);
        if (e.command == "press" && k == down.end()) down.push_back(e.args[0]);
        if (e.command == "release" && k != down.end()) down.erase(k);
    }
    std::sort(down.begin(), down.end());
    return down;
}

// A branch holds what the road holds at its dump: a hold that spans the dump ends where the
// road's own does, a press on the dump's frame is let go when the road lets it go, and a key
// the branch takes over is the branch's alone.
TEST_F(ScriptBranch, KeysTheRoadHoldsAcrossItsDumpAreLetGoWhenTheRoadLetsThemGo) {
    write("story/holds.txt",
          "0 seed 7\n2 hold Right 20\n10 press Z\n10 dump mid.json\n10 press Down\n11 release Z\n"
          "13 release Down\n30 press Right\n31 release Right\n40 quit\n");
    const std::pair<const char*, const char*> cases[] = {
        {"0 branch ../story/holds.txt mid.json\n5 press X\n6 release X\n",
         "0 seed 7\n2 press Right\n10 press Z\n11 release Z\n15 press X\n16 release X\n22 release Right\n"},
        // The branch lets Right go itself, then holds it again past the road's end of it.
        {"0 branch ../story/holds.txt mid.json\n3 release Right\n6 press Right\n20 release Right\n",
         "0 seed 7\n2 press Right\n10 press Z\n11 release Z\n13 release Right\n16 press Right\n30 release Right\n"},
        // A press of Z on the branch's first frame after the road's own: the road's release comes,
        // then the branch's own keys.
        {"0 branch ../story/holds.txt mid.json\n1 press Z\n2 release Z\n",
         "0 seed 7\n2 press Right\n10 press Z\n11 release Z\n11 press Z\n12 release Z\n22 release Right\n"},
    };
    for (const auto& [text, want] : cases) {
        write("side/held.txt", text);
        std::vector<eng::ScriptEvent> ev;
        std::string err;
        ASSERT_TRUE(eng::load_script((dir / "side/held.txt").string(), ev, err)) << err;
        EXPECT_EQ(flat(ev), want) << text;
    }
}

// Over every dump of the main road: a branch that adds nothing holds, on each later frame, the
// keys the road held at its dump and has not let go of since; once the road has let them all go,
// nothing.
TEST(HarnessScriptBranch, EveryDumpOfTheMainRoadHandsOverTheRoadsKeys) {
    const fs::path road = fs::path(eng::source_dir()) / "tests/scenarios/story/whole_opening.txt";
    eng::Script whole;
    std::string err;
    ASSERT_TRUE(eng::load_script(road.string(), whole, err)) << err;
    const fs::path top = fs::temp_directory_path() / ("velmorise_branches_" + std::to_string(::getpid()));
    fs::create_directories(top / "scenarios");
    const fs::path side = top / "scenarios" / "side.txt";
    eng::ScriptEvent e;
    size_t dumps = 0, holding = 0;
    for (size_t at = 0; at < whole.size(); ++at) {
        whole.get(at, e);
        if (e.command != "dump") continue;
        ++dumps;
        const long start = e.frame;
        const std::string name = e.args[0];
        std::ofstream(side) << "0 branch " << road.string() << " " << name << "\n";
        eng::Script branch;
        ASSERT_TRUE(eng::load_script(side.string(), branch, err)) << name << ": " << err;
        // The road's keys at its dump line, less those it lets go of by the end of each frame
        // from there on, against the branch's at the end of that frame.
        std::vector<std::string> road_keys = keys_down(whole, at);
        holding += !road_keys.empty();
        size_t b = 0;
        long t = start;
        for (size_t i = at + 1; i <= whole.size(); ++i) {
            if (i < whole.size()) whole.get(i, e);
            if (i == whole.size() || e.frame > t) {
                while (b < branch.size() && branch.frame(b) <= t) ++b;
                ASSERT_EQ(keys_down(branch, b), road_keys) << name << " at frame " << t;
                if (road_keys.empty() || i == whole.size()) break;
                t = e.frame;
            }
            if (e.command != "release") continue;
            const auto k = std::find(road_keys.begin(), road_keys.end(), e.args[0]);
            if (k != road_keys.end()) road_keys.erase(k);
        }
        EXPECT_TRUE(keys_down(branch, branch.size()).empty()) << name;
    }
    fs::remove_all(top);
    EXPECT_GT(dumps, 200u);
    EXPECT_GT(holding, 30u);  // dumps taken while a key is down, which the check is for
}

TEST_F(ScriptBranch, RefusesWhatItCannotFollow) {
    const std::pair<const char*, const char*> cases[] = {
        {"0 branch ../story/road.txt no_such.json\n", "has no line 'dump no_such.json'"},
        {"0 branch ../story/none.txt at_door.json\n", "cannot read input script"},
        {"0 press Z\n0 branch ../story/road.txt at_door.json\n", "first line"},
        {"2 branch ../story/road.txt at_door.json\n", "first line"},
        {"0 branch ../story/road.txt\n", "line 1"},
        {"0 branch self.txt x.json\n", "deep"},
        // Out of the scenario tree: not read, so nothing of what lies there is printed.
        {"0 branch ../../../../../../../../etc/passwd x\n", "not outside it"},
        {"0 branch ../../outside.txt x\n", "not outside it"},
        {"0 branch ../link/road.txt at_door.json\n", "not outside it"},
    };
    std::ofstream(top / "outside.txt") << "root:x:0:0:secret line\n";
    fs::create_directories(top / "elsewhere");
    std::ofstream(top / "elsewhere" / "road.txt") << "0 seed 1\n1 dump at_door.json\n";
    fs::create_directory_symlink(top / "elsewhere", dir / "link");
    for (const auto& [text, why] : cases) {
        write("side/self.txt", text);
        std::vector<eng::ScriptEvent> ev;
        std::string err;
        EXPECT_FALSE(eng::load_script((dir / "side/self.txt").string(), ev, err)) << text;
        EXPECT_NE(err.find(why), std::string::npos) << text << ": " << err;
        EXPECT_EQ(err.find("root:"), std::string::npos) << err;
    }
    // A script with no scenario tree above it keeps its roads in its own folder; a file that
    // is no script is refused without a word of it quoted.
    fs::create_directories(top / "loose");
    std::ofstream(top / "loose" / "road.txt") << "0 seed 1\n1 dump here.json\n";
    std::ofstream(top / "loose" / "side.txt") << "0 branch road.txt here.json\n2 quit\n";
    std::ofstream(top / "loose" / "out.txt") << "0 branch ../outside.txt x\n";
    std::ofstream(top / "loose" / "notes.txt") << "0 branch secret.txt x\n";
    std::ofstream(top / "loose" / "secret.txt") << "root:x:0:0:secret line\n";
    std::vector<eng::ScriptEvent> ev;
    std::string err;
    EXPECT_TRUE(eng::load_script((top / "loose" / "side.txt").string(), ev, err)) << err;
    EXPECT_FALSE(eng::load_script((top / "loose" / "out.txt").string(), ev, err));
    EXPECT_NE(err.find("not outside it"), std::string::npos) << err;
    EXPECT_FALSE(eng::load_script((top / "loose" / "notes.txt").string(), ev, err));
    EXPECT_NE(err.find("not an input script"), std::string::npos) << err;
    EXPECT_EQ(err.find("root:"), std::string::npos) << err;
}

#define T_SETTABLE_FIELDS(X)   \
    X(double, level, 0)        \
    X(std::string, label, {})

class t_settable : public eng::Instance {
    VEL_OBJECT(t_settable, eng::Instance)
public:
    VEL_FIELDS(t_settable, T_SETTABLE_FIELDS)
};
VEL_REGISTER(t_settable) {}

TEST(HarnessSet, SetsAFieldOnEveryInstanceOfAnObject) {
    eng::RoomData r;
    r.name = "r";
    eng::world().rooms().add(r);
    eng::world().enter_room_now(0);
    auto* a = eng::world().create<t_settable>(0, 0);
    auto* b = eng::world().create<t_settable>(0, 0);
    std::string err;
    EXPECT_TRUE(eng::harness_set("t_settable.level", "4.5", err));
    EXPECT_TRUE(eng::harness_set("t_settable.label", "bare text", err));
    EXPECT_TRUE(eng::harness_set("t_settable.x", "12", err));
    EXPECT_EQ(a->level, 4.5);
    EXPECT_EQ(b->label, "bare text");
    EXPECT_EQ(b->x, 12);
    // A name the type does not declare goes to the instance's own variables.
    EXPECT_TRUE(eng::harness_set("t_settable.nothing", "1", err));
    EXPECT_EQ(a->field("nothing").num(), 1);
    EXPECT_FALSE(eng::harness_set("t_settable.level[2]", "1", err));
    EXPECT_FALSE(eng::harness_set("obj_unknown.x", "1", err));
    EXPECT_FALSE(eng::harness_set("plain", "1", err));
}

TEST(HarnessDump, HashChangesWithStateAndNotOtherwise) {
    eng::RoomData r;
    r.name = "r";
    eng::world().rooms().add(r);
    eng::world().enter_room_now(0);
    eng::world().create<t_settable>(3, 4);
    std::string a = eng::state_dump_json(), b = eng::state_dump_json();
    EXPECT_EQ(a, b);
    eng::find<t_settable>()->level = 1;
    EXPECT_NE(eng::state_dump_json(), a);
    EXPECT_NE(a.find("\"t_settable\""), std::string::npos);
}

// The dump is written instance by instance; its text must be the whole state's, made at once,
// with the hash of its compact text: with no instance, one, and several holding texts with
// quotes, line breaks and bad bytes, numbers that are not finite and variables of their own.
TEST(HarnessDump, WrittenInstanceByInstanceItIsTheWholeStatesText) {
    eng::RoomData r;
    r.name = "r";
    eng::world().rooms().add(r);
    eng::world().enter_room_now(0);
    auto whole = [] {
        eng::Value v = eng::state_value();
        char buf[24];
        std::snprintf(buf, sizeof buf, "%016llx",
                      static_cast<unsigned long long>(eng::fnv1a64(eng::value_to_json(v))));
        v["hash"] = eng::Value(std::string(buf));
        return eng::value_to_json(v, true);
    };
    EXPECT_EQ(eng::state_dump_json(), whole()) << "no instance";
    auto* a = eng::world().create<t_settable>(3, 4);
    EXPECT_EQ(eng::state_dump_json(), whole()) << "one instance";
    a->label = "a \"quoted\"\nline\tand \xFF byte";
    a->level = std::nan("");
    auto* b = eng::world().create<t_settable>(-1.5, 1e300);
    b->set_var("own", eng::Value(eng::ValueArray{eng::Value(1), eng::Value(std::string("two")), eng::Value()}));
    b->set_var("empty", eng::Value(eng::ValueArray{}));
    b->set_var("nested", eng::Value(eng::ValueMap{{"k", eng::Value(eng::ValueMap{})}}));
    eng::world().create<t_settable>(0, 0);
    const std::string streamed = eng::state_dump_json();
    EXPECT_EQ(streamed, whole()) << "several instances";
    EXPECT_NE(streamed.find("\"own\""), std::string::npos);
}

// ---- The program itself, headless ----

struct RunResult {
    int status = -1;
    std::string out;
};

RunResult run_binary(const std::string& args) {
    RunResult r;
    std::string cmd = std::string(velmorise_binary()) + " " + args + " 2>&1";
    FILE* p = popen(cmd.c_str(), "r");
    if (!p) return r;
    char buf[512];
    while (fgets(buf, sizeof buf, p)) r.out += buf;
    int st = pclose(p);
    r.status = WIFEXITED(st) ? WEXITSTATUS(st) : -1;
    return r;
}

std::string slurp(const fs::path& p) {
    std::ifstream f(p, std::ios::binary);
    std::stringstream ss;
    ss << f.rdbuf();
    return ss.str();
}

std::string hash_of(const std::string& dump) {
    size_t k = dump.find("\"hash\"");
    return k == std::string::npos ? "" : dump.substr(k, 30);
}

class HarnessBinary : public testing::Test {
protected:
    void SetUp() override {
        dir = fs::temp_directory_path() / ("velmorise_harness_" + std::to_string(::getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir / "save");
        data = (fs::path(eng::source_dir()) / "tests/engine/harness") / "data";
        std::ofstream(dir / "in.txt") << "3 press Right\n20 release Right\n25 set eng_demo_bouncer.bounces 5\n";
    }
    void TearDown() override { fs::remove_all(dir); }
    std::string base(int seed, const std::string& tag) {
        return "--headless --frames 60 --seed " + std::to_string(seed) + " --data-dir " + data.string() +
               " --save-dir " + (dir / ("save" + tag)).string() + " --input " + (dir / "in.txt").string() +
               " --dump " + (dir / (tag + ".json")).string() + " --screenshot " + (dir / (tag + ".png")).string();
    }
    fs::path dir, data;
};

TEST_F(HarnessBinary, SameSeedAndInputGiveIdenticalDumpsAndScreenshots) {
    ASSERT_EQ(run_binary(base(7, "a")).status, 0);
    ASSERT_EQ(run_binary(base(7, "b")).status, 0);
    ASSERT_EQ(run_binary(base(8, "c")).status, 0);
    std::string a = slurp(dir / "a.json"), b = slurp(dir / "b.json"), c = slurp(dir / "c.json");
    ASSERT_FALSE(a.empty());
    EXPECT_EQ(a, b);
    EXPECT_EQ(slurp(dir / "a.png"), slurp(dir / "b.png"));
    EXPECT_FALSE(slurp(dir / "a.png").empty());
    EXPECT_NE(hash_of(a), hash_of(c));
    EXPECT_NE(a.find("\"bounces\": 5"), std::string::npos);
}

// A headless run leaves unpainted the frames no shot looks at: what it plays, and what its
// shots show, are those of a run that paints every frame.
TEST_F(HarnessBinary, FramesLeftUnpaintedChangeNeitherTheStateNorTheShots) {
    for (const std::string tag : {"painted", "unpainted"}) {
        const fs::path d = dir / tag;
        fs::create_directories(d / "save");
        std::ofstream(d / "in.txt") << "3 press Right\n5 shot early.png\n20 release Right\n1500 shot late.png\n"
                                       "1700 dump end.json\n1701 quit\n";
        // A script writes where the game runs.
        const std::string cmd = "cd " + d.string() + " && " + velmorise_binary() + " --headless --seed 4 --data-dir " +
                                data.string() + " --save-dir save --input in.txt" +
                                (tag == "painted" ? " --draw-every-frame" : "") + " >/dev/null 2>&1";
        ASSERT_EQ(std::system(cmd.c_str()), 0) << cmd;
    }
    for (const char* f : {"early.png", "late.png", "end.json"}) {
        const std::string a = slurp(dir / "painted" / f), b = slurp(dir / "unpainted" / f);
        ASSERT_FALSE(a.empty()) << f;
        EXPECT_TRUE(a == b) << f << " differs";
    }
    EXPECT_TRUE(slurp(dir / "painted" / "early.png") != slurp(dir / "painted" / "late.png"));
}

TEST_F(HarnessBinary, ARecordingReplaysToTheSameState) {
    std::ofstream(dir / "keys.txt") << "2 press Left\n4 hold Z 3\n9 release Left\n";
    std::string common = "--headless --frames 30 --seed 3 --data-dir " + data.string();
    ASSERT_EQ(run_binary(common + " --save-dir " + (dir / "s1").string() + " --input " + (dir / "keys.txt").string() +
                         " --record " + (dir / "rec.txt").string() + " --dump " + (dir / "r1.json").string())
                  .status,
              0);
    std::string rec = slurp(dir / "rec.txt");
    EXPECT_NE(rec.find("2 press Left"), std::string::npos) << rec;
    EXPECT_NE(rec.find("7 release Z"), std::string::npos) << rec;
    ASSERT_EQ(run_binary(common + " --save-dir " + (dir / "s2").string() + " --input " + (dir / "rec.txt").string() +
                         " --dump " + (dir / "r2.json").string())
                  .status,
              0);
    EXPECT_EQ(slurp(dir / "r1.json"), slurp(dir / "r2.json"));
}

TEST_F(HarnessBinary, BadUsageAndBadScriptsExitWithStatusTwo) {
    RunResult r = run_binary("--headless --no-such-option");
    EXPECT_EQ(r.status, 2);
    EXPECT_NE(r.out.find("--no-such-option"), std::string::npos);
    std::ofstream(dir / "bad.txt") << "0 press Z\n1 press Z\n2 fly away\n";
    r = run_binary("--headless --frames 5 --data-dir " + data.string() + " --input " + (dir / "bad.txt").string());
    EXPECT_EQ(r.status, 2);
    EXPECT_NE(r.out.find("line 3"), std::string::npos) << r.out;
    r = run_binary("--headless --frames 5 --data-dir " + (dir / "nowhere").string());
    EXPECT_EQ(r.status, 2);
    EXPECT_NE(r.out.find("room_order.json"), std::string::npos) << r.out;
    EXPECT_EQ(run_binary("--version").status, 0);
}

}  // namespace
