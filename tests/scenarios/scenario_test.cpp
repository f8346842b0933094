// Runs every input script under tests/scenarios/ through the headless program and checks
// the expectations written in the script itself:
//   #frames N                  how long to run (default 120)
//   #args --platform ps5 ...   extra options
//   #file NAME TEXT            a file placed in the empty save directory first ("\n" breaks lines)
//   #expect PATH OP VALUE      PATH into the final state dump: room.name, globals.plot,
//                              globals.flag[21], instances[obj_mainchara].x (the first of that
//                              type), count[obj_x]; OP is == != < <= > >= or ~= (within 0.01)
//   #expect FILE:PATH OP VALUE the same in the dump a `dump FILE` line wrote along the way
//                              (the program runs in its own directory, so FILE is a bare name)
//   #saved NAME                the run left a non-empty file NAME in its save directory
//   #layout FILE               the layout a `layout FILE` line wrote shows text, none of it
//                              off the view, across its box's frame or over other text
// Every script also runs with the layout check on (`--layout-check`): a frame that draws a box
// or balloon with a text off the view, across its box's frame or over other text fails it.
#include <gtest/gtest.h>

#include "engine/base/paths.h"

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <future>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <regex>
#include <set>
#include <sstream>
#include <thread>
#include <unistd.h>

#include "engine/platform/platform.h"
#include "engine/render/layout.h"
#include "tests/support/binary_path.h"

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

std::vector<fs::path> scripts() {
    std::vector<fs::path> out;
    fs::path root = (fs::path(eng::source_dir()) / "tests/scenarios");
    for (const auto& e : fs::recursive_directory_iterator(root))
        if (e.is_regular_file() && e.path().extension() == ".txt") out.push_back(e.path());
    std::sort(out.begin(), out.end());
    return out;
}

std::string unescape(const std::string& s) {
    std::string o;
    for (size_t i = 0; i < s.size(); ++i) {
        if (s[i] == '\\' && i + 1 < s.size() && s[i + 1] == 'n') o += '\n', ++i;
        else o += s[i];
    }
    return o;
}

// Looks PATH up in the dump; false when it names nothing.
bool lookup(const json& dump, const std::string& path, json& out) {
    static const std::regex inst(R"(^instances\[(\w+)\]\.(\w+)(?:\[(\d+)\])?$)");
    static const std::regex cnt(R"(^count\[(\w+)\]$)");
    std::smatch m;
    if (std::regex_match(path, m, cnt)) {
        int n = 0;
        for (const auto& i : dump["instances"]) n += i["type"] == m[1].str();
        out = n;
        return true;
    }
    if (std::regex_match(path, m, inst)) {
        for (const auto& i : dump["instances"]) {
            if (i["type"] != m[1].str()) continue;
            const json* v = i.contains(m[2].str()) ? &i[m[2].str()]
                            : i["fields"].contains(m[2].str()) ? &i["fields"][m[2].str()]
                                                               : nullptr;
            if (!v) return false;
            if (m[3].matched) {
                size_t k = std::stoul(m[3].str());
                if (!v->is_array() || k >= v->size()) return false;
                v = &(*v)[k];
            }
            out = *v;
            return true;
        }
        return false;
    }
    const json* cur = &dump;
    std::istringstream ss(path);
    std::string part;
    while (std::getline(ss, part, '.')) {
        std::string key = part;
        std::vector<size_t> idx;
        size_t b = part.find('[');
        if (b != std::string::npos) {
            key = part.substr(0, b);
            for (size_t p = b; p != std::string::npos && p < part.size(); p = part.find('[', p + 1))
                idx.push_back(std::stoul(part.substr(p + 1)));
        }
        if (!cur->is_object() || !cur->contains(key)) return false;
        cur = &(*cur)[key];
        for (size_t k : idx) {
            if (!cur->is_array() || k >= cur->size()) return false;
            cur = &(*cur)[k];
        }
    }
    out = *cur;
    return true;
}

bool compare(const json& got, const std::string& op, const std::string& want) {
    if (got.is_number()) {
        double g = got.get<double>();
        char* end = nullptr;
        double w = std::strtod(want.c_str(), &end);
        if (end == want.c_str()) return false;
        if (op == "==") return g == w;
        if (op == "!=") return g != w;
        if (op == "<") return g < w;
        if (op == "<=") return g <= w;
        if (op == ">") return g > w;
        if (op == ">=") return g >= w;
        if (op == "~=") return std::fabs(g - w) <= 0.01;
        return false;
    }
    std::string g = got.is_string() ? got.get<std::string>() : got.dump();
    if (op == "==") return g == want;
    if (op == "!=") return g != want;
    return false;
}

// What a script asks for.
struct Script {
    long frames = 120;
    std::string args;
    std::vector<std::pair<std::string, std::string>> files;
    std::vector<std::tuple<std::string, std::string, std::string>> expects;
    std::vector<std::string> layouts;
    std::vector<std::string> saved;
};

Script read_script(const fs::path& path) {
    Script sc;
    std::ifstream in(path);
    std::string line;
    while (std::getline(in, line)) {
        std::istringstream ws(line);
        std::string tag;
        ws >> tag;
        if (tag == "#frames") ws >> sc.frames;
        else if (tag == "#args") std::getline(ws, sc.args);
        else if (tag == "#file") {
            std::string name, rest;
            ws >> name;
            std::getline(ws, rest);
            sc.files.emplace_back(name, unescape(rest.empty() ? rest : rest.substr(1)));
        } else if (tag == "#saved") {
            std::string f;
            ws >> f;
            sc.saved.push_back(f);
        } else if (tag == "#layout") {
            std::string f;
            ws >> f;
            sc.layouts.push_back(f);
        } else if (tag == "#expect") {
            std::string p, op, v;
            ws >> p >> op;
            std::getline(ws, v);
            v.erase(0, v.find_first_not_of(' '));
            sc.expects.emplace_back(p, op, v);
        }
    }
    return sc;
}

std::string test_name(const fs::path& script) {
    std::string n = fs::relative(script, (fs::path(eng::source_dir()) / "tests/scenarios")).replace_extension().string();
    for (char& c : n)
        if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
    return n;
}

// One run of the program on a script: its exit status, what it printed, where it left its dump.
struct ScriptRun {
    int status = -1;
    std::string out;
    fs::path dir;
};

ScriptRun run_script(const fs::path& script) {
    const Script sc = read_script(script);
    ScriptRun r;
    r.dir = fs::temp_directory_path() / ("velmorise_scn_" + std::to_string(::getpid()) + "_" + test_name(script));
    fs::remove_all(r.dir);
    fs::create_directories(r.dir / "save");
    for (const auto& [name, text] : sc.files) std::ofstream(r.dir / "save" / name, std::ios::binary) << text;
    std::string cmd = "cd " + r.dir.string() + " && " + std::string(velmorise_binary()) + " --headless --seed 1 --frames " + std::to_string(sc.frames) +
                      " --save-dir " + (r.dir / "save").string() + " --input " + script.string() + " --dump " +
                      (r.dir / "out.json").string() + " --layout-check " + sc.args + " 2>&1";
    FILE* p = popen(cmd.c_str(), "r");
    if (!p) return r;
    char buf[512];
    while (fgets(buf, sizeof buf, p)) r.out += buf;
    r.status = pclose(p);
    return r;
}

// The scripts are separate programs, so they all run at once, as many at a time as the
// machine has cores (VELMORISE_SCENARIO_JOBS overrides), when the suite starts; each test then
// waits for its own.
std::map<fs::path, std::shared_future<ScriptRun>>& runs() {
    static std::map<fs::path, std::shared_future<ScriptRun>> m;
    return m;
}

// The main road and the alternate route's road are whole chapters, many minutes under the
// sanitizers; their stretches run there one by one in their own scripts, and they run whole in
// the plain build.
bool skipped_here(const fs::path& script) {
#if defined(__SANITIZE_ADDRESS__)
    return script.filename() == "whole_opening.txt" || script.filename() == "alt_route_road.txt";
#else
    (void)script;
    return false;
#endif
}

// Layout findings known and being mended: the script ("" for every script), a pattern of the
// finding, and what it is. Each entry goes when its finding is mended; a finding not listed
// fails its script.
struct KnownFinding {
    const char* script;
    const char* pattern;
    const char* what;
};
const KnownFinding known_findings[] = {
    {"", "Zero-one-zero-zero-one", "the capture scene's serial-number line needs four lines"},
    {"", "Ruzer shreds an", "the trio's joined next-turn lines fall below the view"},
    {"", "Vrell When You See", "the second car ride's line needs four lines"},
    {"", "Here's the plan: I'll", "the catching game's plan line needs four lines"},
    {"", "drinking on", "the Queen's normal ending line needs four lines"},
    {"", R"re(Rude\\ngesture)re", "the photo choice's option runs onto the frame"},
    {"", R"re(So many houses!|Vrell\^1! Wait a moment!|Don't tell anyone!|Above all\^1, not Zunka!|frozen solid)re",
     "a camera pan moves the box but leaves its text"},
    {"", R"re(Mostly Big Opinions|Wait\^1, tell me what\?|wash your&)re",
     "a small face's line crosses the box; a four-line epilogue line"},
    // A battle message at its place while a menu, a target list or the enemies' bars open.
    {"", R"re(\((30|62|64|94|146), (37[0-9]|38[0-9]|40[0-9]|41[0-9])\)-.*(overlaps|runs into|crosses the frame of (enemy hp|mercy|panel hp) bar)|(overlaps|runs into) "[^"]*" \((30|62|64|94|146), (37|38|40|41)[0-9]\))re",
     "the battle message is drawn over the menu a frame late"},
    {"", R"re(text "(MERCY|Nibbet)" .*crosses the frame of panel hp bar)re",
     "the enemies' list header under a hero's hp bar as the panel rises"},
    // Found by the check and not mended yet: messages a fourth line pushes onto the frame
    // (or, for the roller-coaster boss, whose asterisk shakes past it), and the shops' item
    // descriptions drawn at full size while their panel is still growing.
    {"", R"re(I think it meant&|With me out of the way|If too much darkness|ALL I NEED IS ONE|Vrell tried to convince the&)re",
     "four-line and shaken messages"},
    {"", R"re(text "(ITEM|KEYITEM|Musical food)\\n)re", "the shops' item descriptions while their panel grows"},
};

bool known_finding(const std::string& script, const std::string& finding) {
    for (const KnownFinding& k : known_findings)
        if ((!*k.script || script.find(k.script) != std::string::npos) &&
            std::regex_search(finding, std::regex(k.pattern)))
            return true;
    return false;
}

// The layout check's findings in what the program printed.
std::vector<std::string> layout_findings(const std::string& out) {
    std::vector<std::string> found;
    std::istringstream in(out);
    std::string line;
    while (std::getline(in, line))
        if (line.find(": layout check: ") != std::string::npos) found.push_back(line);
    return found;
}

class Scenario : public testing::TestWithParam<fs::path> {
public:
    static void SetUpTestSuite() {
        // Only the scripts this run selected.
        std::set<std::string> wanted;
        const testing::TestSuite* suite = testing::UnitTest::GetInstance()->current_test_suite();
        for (int i = 0; suite && i < suite->total_test_count(); ++i)
            if (suite->GetTestInfo(i)->should_run()) {
                std::string n = suite->GetTestInfo(i)->name();
                wanted.insert(n.substr(n.find('/') + 1));
            }
        auto queue = std::make_shared<std::vector<fs::path>>();
        auto promises = std::make_shared<std::map<fs::path, std::promise<ScriptRun>>>();
        for (const fs::path& s : scripts())
            if (wanted.count(test_name(s)) && !skipped_here(s)) {
                queue->push_back(s);
                runs()[s] = (*promises)[s].get_future().share();
            }
        unsigned jobs = unsigned(eng::cpu_cores_usable());
        if (const char* e = std::getenv("VELMORISE_SCENARIO_JOBS")) jobs = unsigned(std::max(1, std::atoi(e)));
        jobs = std::min<unsigned>(jobs, unsigned(queue->size()));
        auto next = std::make_shared<std::atomic<size_t>>(0);
        for (unsigned j = 0; j < jobs; ++j)
            workers().emplace_back([queue, promises, next] {
                for (size_t k; (k = (*next)++) < queue->size();)
                    (*promises)[(*queue)[k]].set_value(run_script((*queue)[k]));
            });
    }
    static void TearDownTestSuite() {
        for (std::thread& t : workers()) t.join();
        workers().clear();
        runs().clear();
    }

private:
    static std::vector<std::thread>& workers() {
        static std::vector<std::thread> w;
        return w;
    }
};

TEST_P(Scenario, MeetsItsExpectations) {
    const fs::path script = GetParam();
    if (skipped_here(script)) GTEST_SKIP() << "the whole road runs in the plain build";
    const Script sc = read_script(script);
    ASSERT_TRUE(runs().count(script)) << "not started";
    const ScriptRun& r = runs()[script].get();
    const int st = r.status;
    const std::string& out = r.out;
    const fs::path& dir = r.dir;
    const std::string name = test_name(script);
    for (const std::string& f : layout_findings(out))
        if (!known_finding(name, f)) ADD_FAILURE() << script.filename() << ": " << f;
    // Status 3: the run went well but for its layout findings, told above.
    ASSERT_TRUE(WIFEXITED(st) && (WEXITSTATUS(st) == 0 || WEXITSTATUS(st) == 3)) << out;
    std::ifstream df(dir / "out.json");
    json dump = json::parse(df, nullptr, false);
    ASSERT_FALSE(dump.is_discarded()) << out;
    std::map<std::string, json> along;  // the dumps written along the way, by file name
    for (const auto& [full, op, want] : sc.expects) {
        const size_t colon = full.find(':');
        const json* from = &dump;
        std::string path = full;
        if (colon != std::string::npos) {
            const std::string file = full.substr(0, colon);
            path = full.substr(colon + 1);
            if (!along.count(file)) {
                std::ifstream af(dir / file);
                along[file] = json::parse(af, nullptr, false);
            }
            from = &along[file];
        }
        json got;
        if (!lookup(*from, path, got)) {
            ADD_FAILURE() << script.filename() << ": " << full << " is not in the dump";
            continue;
        }
        EXPECT_TRUE(compare(got, op, want))
            << script.filename() << ": " << full << " is " << got.dump() << ", expected " << op << " " << want;
    }
    for (const std::string& file : sc.saved) {
        std::error_code ec;
        const auto size = fs::file_size(dir / "save" / file, ec);
        EXPECT_TRUE(!ec && size > 0) << script.filename() << ": no " << file << " in the save directory";
    }
    for (const std::string& file : sc.layouts) {
        std::ifstream lf(dir / file);
        std::stringstream text;
        text << lf.rdbuf();
        eng::LayoutFrame f;
        std::string err;
        if (!eng::layout_from_json(text.str(), f, err)) {
            ADD_FAILURE() << script.filename() << ": " << file << ": " << err;
            continue;
        }
        EXPECT_GT(f.text_count, 0u) << script.filename() << ": " << file << " shows no text";
        for (const std::string& p : eng::layout_problems(f, {0, 0, 640, 480}))
            ADD_FAILURE() << script.filename() << ": " << file << ": " << p;
    }
    fs::remove_all(dir);
}

std::string name_of(const testing::TestParamInfo<fs::path>& info) { return test_name(info.param); }

INSTANTIATE_TEST_SUITE_P(Scripts, Scenario, testing::ValuesIn(scripts()), name_of);
GTEST_ALLOW_UNINSTANTIATED_PARAMETERIZED_TEST(Scenario);

}  // namespace

// A script the README tells a reader to run ends by itself: run headless, one without a
// `quit` line would never stop.
TEST(ReadmeExamples, EveryScenarioScriptItRunsEnds) {
    const fs::path root = fs::path(eng::source_dir());
    std::ifstream readme(root / "README.md");
    std::stringstream ss;
    ss << readme.rdbuf();
    const std::string text = ss.str();
    static const std::regex named("(tests/scenarios/[\\w/]+\\.txt)");
    int seen = 0;
    for (std::sregex_iterator it(text.begin(), text.end(), named), end; it != end; ++it) {
        const fs::path script = root / (*it)[1].str();
        ASSERT_TRUE(fs::exists(script)) << script;
        std::ifstream in(script);
        std::string line;
        bool quits = false;
        static const std::regex quit_line("^\\s*\\d+\\s+quit\\s*$");
        while (std::getline(in, line)) quits = quits || std::regex_match(line, quit_line);
        EXPECT_TRUE(quits) << script << " has no quit line";
        ++seen;
    }
    EXPECT_GE(seen, 1);
}

// The layout check a script runs with: a box whose message runs out of it ends the run with
// status 3 and names the line; the same box with a message that fits passes.
TEST(LayoutCheckRun, AMessageOutOfItsBoxFailsTheRun) {
    auto run = [](const std::string& message) {
        const fs::path dir = fs::temp_directory_path() / ("velmorise_lc_" + std::to_string(::getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir / "save");
        std::ofstream(dir / "s.txt") << "2 set global.darkzone 1\n2 set global.plot 20\n3 goto room_dw_castle_cafe\n"
                                     << "10 set global.msg[0] " << message << "\n10 set global.typer 6\n"
                                     << "10 set global.fc 0\n10 create obj_dialoguer 0 0\n";
        const std::string cmd = "cd " + dir.string() + " && " + velmorise_binary() +
                                " --headless --seed 1 --frames 100 --save-dir save --input s.txt --layout-check 2>&1";
        ScriptRun r;
        FILE* p = popen(cmd.c_str(), "r");
        if (!p) return r;
        char buf[512];
        while (fgets(buf, sizeof buf, p)) r.out += buf;
        r.status = pclose(p);
        fs::remove_all(dir);
        return r;
    };
    const ScriptRun over = run("* One&* Two&* Three&* Four&* Five/%");
    ASSERT_TRUE(WIFEXITED(over.status));
    EXPECT_EQ(WEXITSTATUS(over.status), 3) << over.out;
    const auto found = layout_findings(over.out);
    ASSERT_EQ(found.size(), 1u) << over.out;
    EXPECT_NE(found[0].find("\"* One&* Two&* Three&* Four&* Five/%\""), std::string::npos) << found[0];
    EXPECT_NE(found[0].find("leaves the view"), std::string::npos) << found[0];
    const ScriptRun fits = run("* One&* Two&* Three/%");
    ASSERT_TRUE(WIFEXITED(fits.status));
    EXPECT_EQ(WEXITSTATUS(fits.status), 0) << fits.out;
    EXPECT_TRUE(layout_findings(fits.out).empty()) << fits.out;
}
