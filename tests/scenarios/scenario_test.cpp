// Runs every input script under tests/scenarios/ through the headless program and checks
// the expectations written in the script itself:
//   #frames N                  how long to run (default 120)
//   #args --platform ps5 ...   extra options
//   #lang en ja                the languages to run it in, each run checked (default English)
//   #seeds 1 2 3               the seeds to start it with, each run checked (default: its own):
//                              each run's frame-0 seed line says the seed instead
//   #file NAME TEXT            a file placed in the empty save directory first ("\n" breaks lines)
//   #after SCRIPT              the game is started afresh after SCRIPT (beside this one) has
//                              played and quit in the same folder, with the save directory as
//                              SCRIPT left it: a player who quits and starts the game again
//   #expect PATH OP VALUE      PATH into the final state dump: room.name, globals.plot,
//                              globals.flag[21], instances[obj_mainchara].x (the first of that
//                              type), count[obj_x], count[audio:song.ogg] (copies playing); OP is == != < <= > >= or ~= (within 0.01)
//   #expect FILE:PATH OP VALUE the same in the dump a `dump FILE` line wrote along the way
//                              (the program runs in its own directory, so FILE is a bare name)
//   #saved NAME                the run left a non-empty file NAME in its save directory
//   #layout FILE               the layout a `layout FILE` line wrote shows text, none of it
//                              off the view, across its box's frame or over other text
//   #sanitizers                a side road that plays under the sanitizers as well (the others,
//                              and the long roads, play in the plain build only)
// Every script also runs with the layout check on (`--layout-check`): a frame that draws a box
// or balloon with a text off the view, across its box's frame or over other text fails it, as
// does a box typing a message an earlier box set or a speaker typing from outside the view.
// A script the scene census has rows for (scene_census.json) is held against them as well.
#include <gtest/gtest.h>

#include "engine/base/paths.h"

#include <atomic>
#include <cctype>
#include <cerrno>
#include <chrono>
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
#include <vector>
#include <unistd.h>

#include "engine/platform/platform.h"
#include "engine/render/layout.h"
#include "tests/scenarios/road_runs.h"
#include "tests/scenarios/road_songs.h"
#include "tests/scenarios/scene_census.h"
#include "tests/support/binary_path.h"
#include "tests/support/known_layout_findings.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>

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
    static const std::regex song(R"(^count\[audio:([\w.]+)\]$)");
    std::smatch m;
    // Copies of one sound heard at once: those playing, not paused.
    if (std::regex_match(path, m, song)) {
        int n = 0;
        if (dump.contains("audio"))
            for (const auto& a : dump["audio"]) n += a["asset"] == m[1].str() && a["paused"] == 0;
        out = n;
        return true;
    }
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
    bool branches = false;  // its first line is `0 branch ROAD DUMP`
    // `#sanitizers`: a side road played under the sanitizers as well (its road's run up to the
    // branch costs seconds there now), the one run there of what it plays.
    bool sanitized = false;
    bool seen_input = false;
    std::vector<long> seeds;  // empty: its own seed only
    std::string args;
    std::vector<std::string> langs;  // empty: English only
    std::vector<std::pair<std::string, std::string>> files;
    std::vector<std::tuple<std::string, std::string, std::string>> expects;
    std::vector<std::string> layouts;
    std::vector<std::string> saved;
    std::string after;  // the script played and quit first, in the same folder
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
        else if (tag == "0") {
            std::string c;
            ws >> c;
            if (c == "branch" && !sc.seen_input) sc.branches = true;
            sc.seen_input = true;
        } else if (!tag.empty() && std::isdigit(static_cast<unsigned char>(tag[0]))) sc.seen_input = true;
        else if (tag == "#args") std::getline(ws, sc.args);
        else if (tag == "#sanitizers") sc.sanitized = true;
        else if (tag == "#lang") {
            sc.langs.clear();
            for (std::string code; ws >> code;) sc.langs.push_back(code);
        }
        else if (tag == "#seeds") {
            sc.seeds.clear();
            for (long n; ws >> n;) sc.seeds.push_back(n);
        }
        else if (tag == "#file") {
            std::string name, rest;
            ws >> name;
            std::getline(ws, rest);
            sc.files.emplace_back(name, unescape(rest.empty() ? rest : rest.substr(1)));
        } else if (tag == "#after") {
            ws >> sc.after;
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

// A script's name in the scene census: its path under tests/scenarios.
std::string census_name(const fs::path& script) {
    return fs::relative(script, fs::path(eng::source_dir()) / "tests/scenarios").generic_string();
}

// One run of the program on a script: the seed it started with (0: its own), its exit status,
// what it printed, where it left its dump.
struct ScriptRun {
    long seed = 0;
    std::string lang;  // "" for English
    int status = -1;
    std::string out;
    fs::path dir;
};

// `env` goes before the program (VAR=value ...); `tag` keeps the run's folder apart from the
// same script's other runs; a `seed` other than 0 starts the script from that seed instead of
// its own (a copy of it, whose frame-0 seed line says so).
// `dir`, when given, is the run's folder; `extra` goes after the script's own options.
ScriptRun run_script_once(const fs::path& script, const Script& sc, long seed, const std::string& env = "",
                          const std::string& tag = "scn", const std::string& lang = "", const fs::path& dir = {},
                          const std::string& extra = "") {
    ScriptRun r;
    r.seed = seed;
    r.lang = lang == "en" ? "" : lang;
    r.dir = !dir.empty() ? dir
                         : fs::temp_directory_path() / ("velmorise_" + tag + "_" + std::to_string(::getpid()) + "_" + test_name(script) +
                                                        (seed ? "_seed" + std::to_string(seed) : "") + (r.lang.empty() ? "" : "_" + r.lang));
    fs::remove_all(r.dir);
    fs::create_directories(r.dir / "save");
    for (const auto& [name, text] : sc.files) std::ofstream(r.dir / "save" / name, std::ios::binary) << text;
    // The game played before this one: its run ends by its quit line or its frames, and what it
    // saved stays for this one.
    if (!sc.after.empty()) {
        const fs::path first = script.parent_path() / sc.after;
        const Script before = read_script(first);
        const std::string cmd = "cd " + r.dir.string() + " && LC_ALL=C " + env + " " + velmorise_binary() + " --headless" +
                                (before.branches ? "" : " --frames " + std::to_string(before.frames)) + " --save-dir " +
                                (r.dir / "save").string() + " --input " + first.string() + " --dump " +
                                (r.dir / "first.json").string() + " --layout-check " + before.args + " 2>&1";
        if (FILE* p = popen(cmd.c_str(), "r")) {
            char buf[512];
            while (fgets(buf, sizeof buf, p)) r.out += buf;
            const int st = pclose(p);
            if (!WIFEXITED(st) || (WEXITSTATUS(st) != 0 && WEXITSTATUS(st) != 3)) {
                r.out += "the game played first (" + sc.after + ") did not end well\n";
                r.status = st;
                return r;
            }
        }
    }
    fs::path input = script;
    if (seed) {
        std::ifstream in(script);
        std::stringstream text;
        text << in.rdbuf();
        input = r.dir / "script.txt";
        std::ofstream(input) << std::regex_replace(text.str(), std::regex("(^|\\n)0 seed -?\\d+"),
                                                   "$01" "0 seed " + std::to_string(seed),
                                                   std::regex_constants::format_first_only);
    }
    // A side road's frames count from its branch point: it ends by its own quit line.
    const std::string frames = sc.branches ? "" : " --frames " + std::to_string(sc.frames);
    // A road the scene census has rows for tells what its scenes showed.
    const std::string scenes =
        scene_census_has_rows(census_name(script)) ? " --scene-log " + (r.dir / "scenes.jsonl").string() : "";
    // The game takes its language from the locale: every run says its own, whatever the machine's is.
    const std::string locale = r.lang.empty() ? "C" : r.lang + ".UTF-8";
    std::string cmd = "cd " + r.dir.string() + " && LC_ALL=" + locale + " " + env + " " + std::string(velmorise_binary()) +
                      " --headless" + frames +
                      " --save-dir " + (r.dir / "save").string() + " --input " + input.string() + " --dump " +
                      (r.dir / "out.json").string() + " --layout-check" + scenes + " " + sc.args + extra + " 2>&1";
    FILE* p = popen(cmd.c_str(), "r");
    if (!p) return r;
    char buf[512];
    while (fgets(buf, sizeof buf, p)) r.out += buf;
    r.status = pclose(p);
    return r;
}

ScriptRun run_script(const fs::path& script, const std::string& env = "", const std::string& tag = "scn") {
    return run_script_once(script, read_script(script), 0, env, tag);
}

// Where the roads' runs are shared: the shard runner's folder, else one of this process's own.
struct SharedRuns {
    fs::path dir;
    bool own = false;
    SharedRuns() {
        const char* e = std::getenv("VELMORISE_SHARED_RUNS");
        own = !(e && *e);
        dir = own ? fs::temp_directory_path() / ("velmorise_roads_" + std::to_string(::getpid())) : fs::path(e);
        fs::create_directories(dir);
    }
    ~SharedRuns() {
        std::error_code ec;
        if (own) fs::remove_all(dir, ec);
    }
};
const fs::path& shared_dir() {
    static SharedRuns s;
    return s.dir;
}

// A road whose one run both the scenario test and the census take: played from its own seed,
// in English, from an empty save folder, with no options of its own.
bool is_shared_road(const fs::path& script, const Script& sc) {
    return (sc.branches || script.filename() == "whole_opening.txt") && sc.seeds.empty() && sc.langs.empty() &&
           sc.after.empty() && sc.files.empty() && sc.args.find_first_not_of(' ') == std::string::npos;
}

// Who plays a road: the first to claim it. The claim file names the process, written whole
// before it is linked into place, so a claim is never seen empty.
bool claim_road(const std::string& key) {
    const fs::path d = shared_dir();
    const fs::path tmp = d / (key + ".claim." + std::to_string(::getpid()) + "." +
                              std::to_string(std::hash<std::thread::id>{}(std::this_thread::get_id())));
    std::ofstream(tmp) << ::getpid() << "\n";
    const bool won = ::link(tmp.c_str(), (d / (key + ".claim")).c_str()) == 0;
    std::error_code ec;
    fs::remove(tmp, ec);
    return won;
}

// The claimant's process is gone and its run never finished: the claim is dropped, to be taken
// again (a shard killed midway).
bool claim_abandoned(const std::string& key) {
    const fs::path claim = shared_dir() / (key + ".claim");
    std::ifstream in(claim);
    long pid = 0;
    if (!(in >> pid) || pid <= 0) return false;
    if (::kill(pid_t(pid), 0) == 0 || errno != ESRCH) return false;
    const fs::path stale = shared_dir() / (key + ".stale." + std::to_string(::getpid()));
    return ::rename(claim.c_str(), stale.c_str()) == 0;
}

// The road's run is played, and told to every test that waits for it: its rooms kept apart (the
// scenario test removes its folder when it has checked it), its status and output last.
ScriptRun play_shared_road(const fs::path& script, const Script& sc) {
    const std::string key = test_name(script);
    const fs::path d = shared_dir();
    fs::remove_all(d / key);
    ScriptRun r = run_script_once(script, sc, 0, "", "scn", "", d / key, " --rooms " + (d / key / "rooms.txt").string());
    std::error_code ec;
    fs::copy_file(d / key / "rooms.txt", d / (key + ".rooms"), fs::copy_options::overwrite_existing, ec);
    const fs::path tmp = d / (key + ".done.tmp");
    std::ofstream(tmp) << json{{"status", r.status}, {"out", r.out}}.dump();
    fs::rename(tmp, d / (key + ".done"));
    return r;
}

// The road's run once it is played, by whoever claimed it; played here if nobody has. With
// `wait` false, a road another is playing is left to it (false back).
bool shared_road_run(const fs::path& script, const Script& sc, bool claimed, ScriptRun& got, bool wait = true) {
    const std::string key = test_name(script);
    const fs::path done = shared_dir() / (key + ".done");
    for (;;) {
        if (claimed) {
            got = play_shared_road(script, sc);
            return true;
        }
        if (fs::exists(done)) {
            std::ifstream in(done);
            const json j = json::parse(in, nullptr, false);
            ScriptRun r;
            r.dir = shared_dir() / key;
            if (j.is_object()) {
                r.status = j.value("status", -1);
                r.out = j.value("out", std::string());
            }
            got = r;
            return true;
        }
        claimed = claim_road(key) || (claim_abandoned(key) && claim_road(key));
        if (!claimed && !wait) return false;
        if (!claimed) std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
}

// Every run a script asks for: from its own seed, or from each of its #seeds. `claimed`: this
// process claimed the road's run already.
std::vector<ScriptRun> run_script_all(const fs::path& script, bool claimed = false) {
    const Script sc = read_script(script);
    std::vector<ScriptRun> runs;
    if (is_shared_road(script, sc)) {
        runs.emplace_back();
        shared_road_run(script, sc, claimed, runs.back());
        return runs;
    }
    const std::vector<std::string> langs = sc.langs.empty() ? std::vector<std::string>{""} : sc.langs;
    for (const std::string& lang : langs) {
        if (sc.seeds.empty()) runs.push_back(run_script_once(script, sc, 0, "", "scn", lang));
        for (long seed : sc.seeds) runs.push_back(run_script_once(script, sc, seed, "", "scn", lang));
    }
    return runs;
}

// The scripts are separate programs, so they all run at once, as many at a time as the
// machine has cores (VELMORISE_SCENARIO_JOBS overrides), when the suite starts; each test then
// waits for its own.
std::map<fs::path, std::shared_future<std::vector<ScriptRun>>>& runs() {
    static std::map<fs::path, std::shared_future<std::vector<ScriptRun>>> m;
    return m;
}

// The main road (and its opening in Japanese) and the alternate route's road are whole chapters
// or long stretches of one, many minutes under the sanitizers; their stretches run there one by
// one in their own scripts, and they run whole in the plain build, as do the side roads that
// branch off them.
bool skipped_here(const fs::path& script) {
#if defined(__SANITIZE_ADDRESS__)
    // A side road replays the main road up to its branch point.
    const Script sc = read_script(script);
    return script.filename() == "whole_opening.txt" || script.filename() == "opening_ja.txt" ||
           script.filename() == "alt_route_road.txt" || (sc.branches && !sc.sanitized) ||
           (!sc.after.empty() && read_script(script.parent_path() / sc.after).branches);
#else
    (void)script;
    return false;
#endif
}

using known_layout::known_finding;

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
        auto promises = std::make_shared<std::map<fs::path, std::promise<std::vector<ScriptRun>>>>();
        // The roads this process plays are claimed at once: a census in another shard waits for
        // them instead of playing them again.
        auto claimed = std::make_shared<std::set<fs::path>>();
        for (const fs::path& s : scripts())
            if (wanted.count(test_name(s)) && !skipped_here(s)) {
                queue->push_back(s);
                runs()[s] = (*promises)[s].get_future().share();
                if (is_shared_road(s, read_script(s)) && claim_road(test_name(s))) claimed->insert(s);
            }
        unsigned jobs = unsigned(eng::cpu_cores_usable());
        if (const char* e = std::getenv("VELMORISE_SCENARIO_JOBS")) jobs = unsigned(std::max(1, std::atoi(e)));
        jobs = std::min<unsigned>(jobs, unsigned(queue->size()));
        auto next = std::make_shared<std::atomic<size_t>>(0);
        for (unsigned j = 0; j < jobs; ++j)
            workers().emplace_back([queue, promises, next, claimed] {
                for (size_t k; (k = (*next)++) < queue->size();)
                    (*promises)[(*queue)[k]].set_value(run_script_all((*queue)[k], claimed->count((*queue)[k]) > 0));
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

// The expectations of one run of the script.
void check_run(const fs::path& script, const Script& sc, const ScriptRun& r) {
    const int st = r.status;
    const std::string& out = r.out;
    const fs::path& dir = r.dir;
    const std::string name = test_name(script);
    for (const std::string& f : layout_findings(out))
        if (!known_finding(name, f)) ADD_FAILURE() << script.filename() << ": " << f;
    // Status 3: the run went well but for its layout findings, told above.
    ASSERT_TRUE(WIFEXITED(st) && (WEXITSTATUS(st) == 0 || WEXITSTATUS(st) == 3)) << out;
    // The census is read in English, where its rows' words are.
    if (r.lang.empty() && !r.seed && scene_census_has_rows(census_name(script)))
        for (const std::string& f : scene_census_findings(census_name(script), dir / "scenes.jsonl"))
            ADD_FAILURE() << script.filename() << ": " << f;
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
    // A road's songs at each of its dumps.
    if (judged_for_songs(script, sc.branches))
        for (const std::string& f : road_song_findings(dir)) ADD_FAILURE() << script.filename() << ": " << f;
    fs::remove_all(dir);
}

TEST_P(Scenario, MeetsItsExpectations) {
    const fs::path script = GetParam();
    if (skipped_here(script)) GTEST_SKIP() << "the whole road runs in the plain build";
    const Script sc = read_script(script);
    ASSERT_TRUE(runs().count(script)) << "not started";
    for (const ScriptRun& r : runs()[script].get()) {
        SCOPED_TRACE((r.seed ? "started from seed " + std::to_string(r.seed) : "from its own seed") +
                     (r.lang.empty() ? "" : ", in " + r.lang));
        check_run(script, sc, r);
    }
}

std::string name_of(const testing::TestParamInfo<fs::path>& info) { return test_name(info.param); }

}  // namespace

std::vector<RoadStep> road_steps_listed(const fs::path& file) {
    std::vector<RoadStep> steps;
    std::ifstream in(file);
    for (std::string line; std::getline(in, line);) {
        const json j = json::parse(line, nullptr, false);
        if (!j.is_object() || !j.contains("room") || !j["room"].is_string()) continue;
        RoadStep s{j["room"].get<std::string>()};
        if (j.contains("globals") && j["globals"].contains("plot") && j["globals"]["plot"].is_number())
            s.plot = j["globals"]["plot"].get<double>();
        if (j.contains("battle") && j["battle"].is_number()) s.battle = j["battle"].get<double>();
        steps.push_back(std::move(s));
    }
    return steps;
}

RoadRooms shared_road_rooms(const fs::path& road, std::vector<RoadStep>& rooms, std::string& log, bool wait) {
    const Script sc = read_script(road);
    if (!is_shared_road(road, sc)) return RoadRooms::not_shared;
    ScriptRun r;
    if (!shared_road_run(road, sc, false, r, wait)) return RoadRooms::being_played;
    log = "exit " + std::to_string(r.status) + "\n" + r.out;
    rooms = road_steps_listed(shared_dir() / (test_name(road) + ".rooms"));
    return RoadRooms::got;
}

namespace {

INSTANTIATE_TEST_SUITE_P(Scripts, Scenario, testing::ValuesIn(scripts()), name_of);
GTEST_ALLOW_UNINSTANTIATED_PARAMETERIZED_TEST(Scenario);

}  // namespace

namespace {
std::string read_text(const fs::path& p) {
    std::ifstream in(p);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// The pages a reader is told to run commands from.
std::vector<fs::path> reader_pages() {
    const fs::path root = fs::path(eng::source_dir());
    return {root / "README.md", root / "docs/WALKTHROUGH.md"};
}
}  // namespace

// A script the README or the walkthrough names ends by itself: run headless, one without a
// `quit` line would never stop.
TEST(ReadmeExamples, EveryScenarioScriptItRunsEnds) {
    const fs::path root = fs::path(eng::source_dir());
    static const std::regex named("(tests/scenarios/[\\w/]+\\.txt)");
    static const std::regex quit_line("^\\s*\\d+\\s+quit\\s*$");
    int seen = 0;
    for (const fs::path& page : reader_pages()) {
        const std::string text = read_text(page);
        for (std::sregex_iterator it(text.begin(), text.end(), named), end; it != end; ++it) {
            const fs::path script = root / (*it)[1].str();
            ASSERT_TRUE(fs::exists(script)) << page.filename() << " names " << script;
            std::ifstream in(script);
            std::string line;
            bool quits = false;
            while (std::getline(in, line)) quits = quits || std::regex_match(line, quit_line);
            EXPECT_TRUE(quits) << script << " has no quit line";
            ++seen;
        }
    }
    EXPECT_GE(seen, 1);
}

// The README's art table names real catalogue entries: a reader copies its example file names
// to drop art in, and a name no catalogue holds is reported and left as a placeholder.
TEST(ReadmeExamples, DropInNamesAreCatalogued) {
    const fs::path root = fs::path(eng::source_dir());
    auto catalogued = [&](const std::string& main, const std::string& extra, const std::string& key) {
        std::vector<fs::path> files{root / "data" / main};
        for (const auto& e : fs::directory_iterator(root / "data" / extra))
            if (e.path().extension() == ".json") files.push_back(e.path());
        for (const fs::path& f : files)
            if (json::parse(read_text(f)).contains(key)) return true;
        return false;
    };
    const std::string text = read_text(root / "README.md");
    static const std::regex sprite("`(spr_\\w+)\\.png`");
    static const std::regex song("`(\\w+\\.ogg)`");
    int seen = 0;
    for (std::sregex_iterator it(text.begin(), text.end(), sprite), end; it != end; ++it, ++seen)
        EXPECT_TRUE(catalogued("sprites.json", "sprites.d", (*it)[1].str())) << "README names sprite " << (*it)[1];
    for (std::sregex_iterator it(text.begin(), text.end(), song), end; it != end; ++it, ++seen)
        EXPECT_TRUE(catalogued("music.json", "music.d", (*it)[1].str())) << "README names song " << (*it)[1];
    EXPECT_GE(seen, 2);
}

// Every shell example of the README and the walkthrough runs as written, from the project's
// root, and leaves the pictures it says it makes. Their scratch folders under /tmp go to the
// test's own; the whole road is left to its scenario test, which runs it the same way.
TEST(ReadmeExamples, CommandsRunAsWritten) {
    const fs::path root = fs::path(eng::source_dir());
    const fs::path work = fs::temp_directory_path() / ("velmorise_readme_" + std::to_string(::getpid()));
    fs::remove_all(work);
    fs::create_directories(work / "root");
    fs::create_symlink(fs::path(velmorise_binary()).parent_path(), work / "root/build");
    fs::create_symlink(root / "tests", work / "root/tests");
    static const std::regex block("```sh\\n([\\s\\S]*?)```");
    static const std::regex picture("([\\w.-]+\\.png)");
    int ran = 0;
    for (const fs::path& page : reader_pages()) {
        const std::string text = read_text(page);
        for (std::sregex_iterator it(text.begin(), text.end(), block), end; it != end; ++it) {
            std::string cmds = (*it)[1].str();
            if (cmds.find("build/velmorise") == std::string::npos || cmds.find("whole_opening") != std::string::npos)
                continue;
            cmds = std::regex_replace(cmds, std::regex("/tmp/"), (work / "out").string() + "/");
            const fs::path sh = work / ("example" + std::to_string(ran) + ".sh");
            std::ofstream(sh) << "set -e\n" << cmds;
            const std::string cmd = "cd " + (work / "root").string() + " && env -u DISPLAY -u WAYLAND_DISPLAY bash " + sh.string() + " >" +
                                    (work / "log").string() + " 2>&1";
            EXPECT_EQ(std::system(cmd.c_str()), 0) << page.filename() << ":\n" << (*it)[1].str() << read_text(work / "log");
            for (std::sregex_iterator p(cmds.begin(), cmds.end(), picture); p != std::sregex_iterator(); ++p) {
                bool found = false;
                for (const auto& e : fs::recursive_directory_iterator(work / "out"))
                    found = found || (e.path().filename() == (*p)[1].str() && fs::file_size(e.path()) > 0);
                EXPECT_TRUE(found) << page.filename() << ": no " << (*p)[1].str() << " after\n" << (*it)[1].str();
            }
            ++ran;
        }
    }
    EXPECT_GE(ran, 5);
    fs::remove_all(work);
}

// A script plays the same however it is launched, the README's bare command included, only if
// it seeds the generator itself before anything else happens (a side road takes its road's).
TEST(ScenarioScripts, EachSeedsItselfFirst) {
    static const std::regex input_line("^\\s*(\\d+)\\s+(\\S+)(.*)$");
    static const std::regex seed_line("^\\s*0\\s+(seed\\s+-?\\d+|branch\\s+\\S+\\s+\\S+)\\s*(#.*)?$");
    static const std::regex quit_line("^\\s*\\d+\\s+quit\\s*$");
    for (const fs::path& script : scripts()) {
        std::ifstream in(script);
        std::string line, first;
        bool quits = false;
        while (std::getline(in, line)) {
            if (first.empty() && std::regex_match(line, input_line)) first = line;
            quits = quits || std::regex_match(line, quit_line);
        }
        EXPECT_TRUE(std::regex_match(first, seed_line))
            << script << ": its first input line is '" << first << "', not '0 seed N' or '0 branch ROAD DUMP'";
        if (first.find("branch") != std::string::npos) {
            EXPECT_TRUE(quits) << script << ": a side road ends by its own quit line";
        }
    }
}

// A player's generator runs on from the start: a script seeds it at frame 0 (or takes its
// road's) and never again, so what it wins it wins from the draws a player meets.
TEST(ScenarioScripts, SeedOnlyAtTheStart) {
    static const std::regex late_seed("^\\s*(\\d+)\\s+seed\\b.*$");
    const fs::path root = fs::path(eng::source_dir()) / "tests/scenarios";
    for (const fs::path& script : scripts()) {
        const std::string name = fs::relative(script, root).generic_string();
        std::ifstream in(script);
        std::string line;
        int n = 0;
        std::smatch m;
        while (std::getline(in, line)) {
            ++n;
            if (std::regex_match(line, m, late_seed) && std::stol(m[1].str()) > 0) {
                ADD_FAILURE() << name << ": line " << n
                              << " seeds the generator again after frame 0; play on from the first seed";
                break;
            }
        }
    }
}

// The game exits clean under the sanitizers with leak detection on, after runs that start and
// end rooms, scenes, battles and saves: a leak checker that reports the world's own memory at
// every exit would hide a real leak.
TEST(GameBinary, ExitsCleanWithLeakDetection) {
#if !defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "the plain build has no leak checker";
#endif
    const std::string env = "ASAN_OPTIONS=detect_leaks=1:abort_on_error=0 LSAN_OPTIONS=exitcode=23";
    const fs::path dir = fs::temp_directory_path() / ("velmorise_leaks_" + std::to_string(::getpid()));
    fs::create_directories(dir / "save");
    const std::string five = "cd " + dir.string() + " && " + env + " " + velmorise_binary() +
                             " --headless --frames 5 --save-dir save 2>&1";
    std::string out;
    FILE* p = popen(five.c_str(), "r");
    ASSERT_NE(p, nullptr);
    char buf[512];
    while (fgets(buf, sizeof buf, p)) out += buf;
    const int st = pclose(p);
    EXPECT_TRUE(WIFEXITED(st) && WEXITSTATUS(st) == 0) << "five frames:\n" << out;
    fs::remove_all(dir);

    const fs::path root = fs::path(eng::source_dir()) / "tests/scenarios";
    for (const char* script : {"overworld/savepoint_saves_slot.txt", "battle/city_ambulance_alone_spared.txt",
                               "cutscene/example_scene_kills_actors.txt",
                               "cutscene/door_fade_survives_room_change.txt", "items/fall_becomes_dark.txt"}) {
        const ScriptRun r = run_script(root / script, env, "leaks");
        EXPECT_TRUE(WIFEXITED(r.status) && WEXITSTATUS(r.status) == 0) << script << ":\n" << r.out;
        EXPECT_EQ(r.out.find("Sanitizer"), std::string::npos) << script << ":\n" << r.out;
        fs::remove_all(r.dir);
    }
}


// A few lines of script played with the layout check on, in a scratch folder of their own.
ScriptRun run_with_layout_check(const std::string& script, long frames) {
    const fs::path dir = fs::temp_directory_path() / ("velmorise_lc_" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir / "save");
    std::ofstream(dir / "s.txt") << script;
    const std::string cmd = "cd " + dir.string() + " && " + velmorise_binary() + " --headless --seed 1 --frames " +
                            std::to_string(frames) + " --save-dir save --input s.txt --layout-check 2>&1";
    ScriptRun r;
    FILE* p = popen(cmd.c_str(), "r");
    if (!p) return r;
    char buf[512];
    while (fgets(buf, sizeof buf, p)) r.out += buf;
    r.status = pclose(p);
    fs::remove_all(dir);
    return r;
}

// The layout check a script runs with: a box whose message runs out of it ends the run with
// status 3 and names the line; the same box with a message that fits passes.
TEST(LayoutCheckRun, AMessageOutOfItsBoxFailsTheRun) {
    auto run = [](const std::string& message) {
        return run_with_layout_check("2 set global.darkzone 1\n2 set global.plot 20\n3 goto room_dw_castle_cafe\n"
                                     "10 set global.msg[0] " + message + "\n10 set global.typer 6\n"
                                     "10 set global.fc 0\n10 create obj_dialoguer 0 0\n", 100);
    };
    const ScriptRun over = run("* One&* Two&* Three&* Four&* Five/%");
    ASSERT_TRUE(WIFEXITED(over.status));
    EXPECT_EQ(WEXITSTATUS(over.status), 3) << over.out;
    // The fourth line stands on the bottom band (its ink ends on the inner edge), the fifth
    // below the view.
    const auto found = layout_findings(over.out);
    ASSERT_EQ(found.size(), 2u) << over.out;
    for (const auto& f : found)
        EXPECT_NE(f.find("\"* One&* Two&* Three&* Four&* Five/%\""), std::string::npos) << f;
    EXPECT_NE(found[0].find("crosses the frame of dark box"), std::string::npos) << found[0];
    EXPECT_NE(found[1].find("leaves the view"), std::string::npos) << found[1];
    const ScriptRun fits = run("* One&* Two&* Three/%");
    ASSERT_TRUE(WIFEXITED(fits.status));
    EXPECT_EQ(WEXITSTATUS(fits.status), 0) << fits.out;
    EXPECT_TRUE(layout_findings(fits.out).empty()) << fits.out;
}

// The layout check also holds where the game hands the player back: a stretch of freedom that
// begins with his box in a wall fails the run and names the room and the spot; the same hand-over
// on open floor passes.
TEST(LayoutCheckRun, AHandOverIntoAWallFailsTheRun) {
    auto run = [](bool wall) {
        // The cafe sets the player down at (620, 700); a scene holds him while a block is made there.
        return run_with_layout_check(std::string("2 set global.darkzone 1\n2 set global.plot 20\n3 goto room_dw_castle_cafe\n"
                                                 "20 set global.interact 1\n") +
                                         (wall ? "21 create obj_solidblock 630 740\n" : "") + "25 set global.interact 0\n",
                                     60);
    };
    const ScriptRun walled = run(true);
    ASSERT_TRUE(WIFEXITED(walled.status));
    EXPECT_EQ(WEXITSTATUS(walled.status), 3) << walled.out;
    const auto found = layout_findings(walled.out);
    ASSERT_EQ(found.size(), 1u) << walled.out;
    EXPECT_NE(found[0].find("set down where he cannot move: room_dw_castle_cafe at x 620 y 700"), std::string::npos)
        << found[0];
    EXPECT_NE(found[0].find("his box overlaps obj_solidblock at x 630 y 740"), std::string::npos) << found[0];
    const ScriptRun open = run(false);
    ASSERT_TRUE(WIFEXITED(open.status));
    EXPECT_EQ(WEXITSTATUS(open.status), 0) << open.out;
    EXPECT_TRUE(layout_findings(open.out).empty()) << open.out;
}
