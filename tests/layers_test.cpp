// The folders of the engine and the game stand in one order (LAYERS at the top of the tree):
// a file includes only its own folder and the folders below it, so no two folders can depend
// on each other and the engine never reaches into the game.
#include <gtest/gtest.h>
#include "engine/base/paths.h"

#include <algorithm>
#include <filesystem>
#include <functional>
#include <fnmatch.h>
#include <unistd.h>
#include <fstream>
#include <map>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

struct Layers {
    std::vector<std::string> order;   // folders, bottom first
    std::vector<std::string> errors;  // problems in the file itself

    int rank(const std::string& folder) const {
        auto it = std::find(order.begin(), order.end(), folder);
        return it == order.end() ? -1 : int(it - order.begin());
    }
    // The listed folder the path lies in; "" when none does. No listed folder lies inside
    // another, so there is at most one.
    std::string area_of(const std::string& path) const {
        for (const auto& f : order)
            if (path.compare(0, f.size(), f) == 0) return f;
        return std::string();
    }
};

// One folder a line ("engine/base/"), bottom first; '#' starts a comment.
Layers read_layers(const std::string& text) {
    Layers l;
    std::istringstream in(text);
    std::string line;
    int n = 0;
    while (std::getline(in, line)) {
        ++n;
        line = line.substr(0, line.find('#'));
        std::istringstream words(line);
        std::string folder, extra;
        if (!(words >> folder)) continue;
        const std::string at = "line " + std::to_string(n) + ": ";
        if (words >> extra) l.errors.push_back(at + "more than one folder on a line");
        if (folder.back() != '/') {
            l.errors.push_back(at + folder + " is not a folder (it ends without /)");
            continue;
        }
        bool ok = true;
        for (const auto& f : l.order) {
            if (f == folder) {
                l.errors.push_back(at + folder + " is listed twice");
                ok = false;
            } else if (folder.compare(0, f.size(), f) == 0 || f.compare(0, folder.size(), folder) == 0) {
                // A folder inside another would give the files of one folder two places.
                l.errors.push_back(at + folder + " and " + f + " lie one inside the other");
                ok = false;
            }
        }
        if (ok) l.order.push_back(folder);
    }
    return l;
}

std::string slurp(const fs::path& p) {
    std::ifstream in(p);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// The sources of the engine and the game, as paths from the root, sorted.
std::vector<std::string> source_files(const fs::path& root) {
    std::vector<std::string> files;
    for (const char* top : {"engine", "game"}) {
        if (!fs::exists(root / top)) continue;
        for (const auto& e : fs::recursive_directory_iterator(root / top)) {
            const std::string ext = e.path().extension().string();
            if (e.is_regular_file() && (ext == ".h" || ext == ".cpp" || ext == ".c"))
                files.push_back(fs::relative(e.path(), root).generic_string());
        }
    }
    std::sort(files.begin(), files.end());
    return files;
}

// The quoted includes of our own files in `f`, as (line, path from the root).
std::vector<std::pair<int, std::string>> includes_of(const fs::path& root, const std::string& f) {
    static const std::regex include_re(R"(^\s*#\s*include\s*"([^"]+)\")");
    std::vector<std::pair<int, std::string>> out;
    std::istringstream in(slurp(root / f));
    std::string line;
    int n = 0;
    while (std::getline(in, line)) {
        ++n;
        std::smatch m;
        if (!std::regex_search(line, m, include_re)) continue;
        std::string target = m[1];
        if (target.rfind("engine/", 0) != 0 && target.rfind("game/", 0) != 0) {
            // Relative to the including file; anything else is not ours.
            fs::path rel = fs::path(f).parent_path() / target;
            if (!fs::exists(root / rel)) continue;
            target = rel.lexically_normal().generic_string();
        }
        out.emplace_back(n, target);
    }
    return out;
}

// Every include of a file in a folder above the includer, every source file in no listed
// folder, as "file:line ..." messages.
std::vector<std::string> check_tree(const fs::path& root, const Layers& l) {
    std::vector<std::string> out;
    for (const std::string& f : source_files(root)) {
        const std::string area = l.area_of(f);
        if (area.empty()) {
            out.push_back(f + ": in no folder of LAYERS");
            continue;
        }
        for (const auto& [n, target] : includes_of(root, f)) {
            const std::string to = l.area_of(target);
            if (!to.empty() && l.rank(to) > l.rank(area))
                out.push_back(f + ":" + std::to_string(n) + " (" + area + ") includes " + target +
                              " (" + to + ")");
        }
    }
    return out;
}

using Graph = std::map<std::string, std::vector<std::string>>;

// Every cycle among the graph's nodes (edges to anything not a node are ignored), each as
// "a -> b -> a".
std::vector<std::string> cycles_of(Graph& graph) {
    std::vector<std::string> cycles;
    std::map<std::string, int> state;  // 1 on the path, 2 done
    std::vector<std::string> path;
    std::function<void(const std::string&)> visit = [&](const std::string& h) {
        state[h] = 1;
        path.push_back(h);
        for (const std::string& next : graph[h]) {
            if (!graph.count(next)) continue;
            if (state[next] == 1) {
                std::string c;
                for (auto it = std::find(path.begin(), path.end(), next); it != path.end(); ++it)
                    c += *it + " -> ";
                cycles.push_back(c + next);
            } else if (state[next] == 0) {
                visit(next);
            }
        }
        path.pop_back();
        state[h] = 2;
    };
    for (const auto& [h, _] : graph)
        if (state[h] == 0) visit(h);
    return cycles;
}

// Headers that reach themselves through their own includes (which #pragma once hides from
// the compiler), each cycle as "a.h -> b.h -> a.h".
std::vector<std::string> header_cycles(const fs::path& root) {
    static const std::regex include_re(R"(^\s*#\s*include\s*"([^"]+)\")");
    Graph graph;
    for (const char* top : {"engine", "game"}) {
        if (!fs::exists(root / top)) continue;
        for (const auto& e : fs::recursive_directory_iterator(root / top)) {
            if (!e.is_regular_file() || e.path().extension() != ".h") continue;
            const std::string h = fs::relative(e.path(), root).generic_string();
            std::istringstream in(slurp(e.path()));
            std::string line;
            auto& out = graph[h];
            while (std::getline(in, line)) {
                std::smatch m;
                if (std::regex_search(line, m, include_re)) out.push_back(m[1]);
            }
        }
    }
    return cycles_of(graph);
}

// The folder graph read from the includes alone, whatever LAYERS says: a folder is the first
// two parts of a path (game/battle/enemy/x.cpp is in game/battle). Each cycle as
// "a -> b -> a".
std::vector<std::string> folder_cycles(const fs::path& root) {
    auto folder = [](const std::string& path) {
        const size_t a = path.find('/');
        const size_t b = a == std::string::npos ? a : path.find('/', a + 1);
        return b == std::string::npos ? std::string() : path.substr(0, b);
    };
    Graph graph;
    for (const std::string& f : source_files(root)) {
        const std::string from = folder(f);
        for (const auto& [n, target] : includes_of(root, f)) {
            const std::string to = folder(target);
            if (from.empty() || to.empty() || to == from) continue;
            auto& out = graph[from];
            if (std::find(out.begin(), out.end(), to) == out.end()) out.push_back(to);
            graph[to];
        }
    }
    return cycles_of(graph);
}

std::string joined(const std::vector<std::string>& v) {
    std::string s;
    for (const auto& x : v) s += "  " + x + "\n";
    return s;
}

// A small tree of its own per test, removed afterwards.
class LayerFixture : public ::testing::Test {
protected:
    fs::path root;
    void SetUp() override {
        root = fs::temp_directory_path() /
               ("velmorise_layers_" + std::to_string(::getpid()) + "_" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(root);
    }
    void TearDown() override { fs::remove_all(root); }
    void put(const std::string& rel, const std::string& text) {
        fs::create_directories((root / rel).parent_path());
        std::ofstream(root / rel) << text;
    }
};

const char* kSmall =
    "engine/base/   # values\n"
    "engine/core/\n"
    "game/core/\n"
    "game/text/\n"
    "game/field/\n";

}  // namespace

TEST(Layers, TheTreeFollowsTheWrittenOrder) {
    const fs::path root = eng::source_dir();
    Layers l = read_layers(slurp(root / "LAYERS"));
    EXPECT_TRUE(l.errors.empty()) << joined(l.errors);
    const std::vector<std::string> problems = check_tree(root, l);
    EXPECT_TRUE(problems.empty()) << "includes against the order in LAYERS:\n" << joined(problems);
}

TEST(Layers, NoHeaderReachesItself) {
    const auto cycles = header_cycles(eng::source_dir());
    EXPECT_TRUE(cycles.empty()) << joined(cycles);
}

TEST(Layers, NoFolderReachesItself) {
    const auto cycles = folder_cycles(eng::source_dir());
    EXPECT_TRUE(cycles.empty()) << joined(cycles);
}

TEST(Layers, TheEngineStandsBelowEveryGameFolder) {
    Layers l = read_layers(slurp(fs::path(eng::source_dir()) / "LAYERS"));
    int top_engine = -1, bottom_game = int(l.order.size());
    for (size_t i = 0; i < l.order.size(); ++i) {
        if (l.order[i].rfind("engine/", 0) == 0) top_engine = int(i);
        else if (l.order[i].rfind("game/", 0) == 0) bottom_game = std::min(bottom_game, int(i));
        else ADD_FAILURE() << l.order[i] << " is neither the engine's nor the game's";
    }
    ASSERT_GE(top_engine, 0);
    EXPECT_LT(top_engine, bottom_game);
}

TEST_F(LayerFixture, ReportsAnIncludeOfAHigherFolderWithItsLine) {
    put("game/text/box.cpp", "#include \"game/core/g.h\"\n\n#include \"game/field/camera.h\"\n");
    put("game/core/g.h", "#include \"engine/core/world.h\"\n");
    put("game/field/camera.h", "#include \"game/text/box.h\"\n");
    put("engine/core/world.h", "#include \"engine/base/value.h\"\n");
    put("engine/base/value.h", "");
    const auto p = check_tree(root, read_layers(kSmall));
    ASSERT_EQ(p.size(), 1u) << joined(p);
    EXPECT_EQ(p[0], "game/text/box.cpp:3 (game/text/) includes game/field/camera.h (game/field/)");
}

TEST_F(LayerFixture, AFileBelongsToItsFolder) {
    struct Case {
        const char* file;
        const char* includes;
        bool allowed;
    };
    // A file deep in a folder is that folder's; the engine never reaches the game.
    const Case cases[] = {
        {"game/field/deep/camera.cpp", "game/text/box.h", true},
        {"game/text/box.cpp", "game/field/deep/camera.h", false},
        {"engine/base/value.h", "engine/core/world.h", false},
        {"engine/core/world.h", "engine/base/value.h", true},
        {"engine/core/world.h", "game/core/globals.h", false},
    };
    const Layers l = read_layers(kSmall);
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.file) + " -> " + c.includes);
        fs::remove_all(root);
        put(c.file, std::string("#include \"") + c.includes + "\"\n");
        put(c.includes, "");
        const auto p = check_tree(root, l);
        EXPECT_EQ(p.empty(), c.allowed) << joined(p);
    }
}

TEST_F(LayerFixture, RelativeIncludesAndCommentsAreReadAsTheCompilerReadsThem) {
    put("game/core/a.cpp",
        "#include \"../field/b.h\"\n"      // relative: really the field's
        "// #include \"game/field/b.h\"\n"  // a comment includes nothing
        "#include <game/field/b.h>\n");    // not one of our quoted includes
    put("game/field/b.h", "");
    const auto p = check_tree(root, read_layers(kSmall));
    ASSERT_EQ(p.size(), 1u) << joined(p);
    EXPECT_EQ(p[0], "game/core/a.cpp:1 (game/core/) includes game/field/b.h (game/field/)");
}

TEST_F(LayerFixture, AFileInNoFolderAndABrokenListAreReported) {
    put("game/newarea/thing.cpp", "");
    put("game/loose.cpp", "");
    const auto p = check_tree(root, read_layers(kSmall));
    ASSERT_EQ(p.size(), 2u) << joined(p);
    EXPECT_EQ(p[0], "game/loose.cpp: in no folder of LAYERS");
    EXPECT_EQ(p[1], "game/newarea/thing.cpp: in no folder of LAYERS");

    const Layers bad = read_layers("a/\nb/ c/\na/\nd\nb/e/\n");
    ASSERT_EQ(bad.errors.size(), 4u) << joined(bad.errors);
    EXPECT_NE(bad.errors[0].find("line 2: more than one folder"), std::string::npos);
    EXPECT_NE(bad.errors[1].find("line 3: a/ is listed twice"), std::string::npos);
    EXPECT_NE(bad.errors[2].find("line 4: d is not a folder"), std::string::npos);
    EXPECT_NE(bad.errors[3].find("line 5: b/e/ and b/ lie one inside the other"), std::string::npos);
    EXPECT_EQ(bad.order, (std::vector<std::string>{"a/", "b/"}));
}

TEST_F(LayerFixture, AHeaderCycleInsideOneFolderIsReported) {
    put("game/text/a.h", "#pragma once\n#include \"game/text/b.h\"\n");
    put("game/text/b.h", "#pragma once\n#include \"game/text/a.h\"\n");
    put("game/text/c.h", "#pragma once\n#include \"game/text/a.h\"\n");
    EXPECT_TRUE(check_tree(root, read_layers(kSmall)).empty());  // the order alone allows it
    const auto c = header_cycles(root);
    ASSERT_EQ(c.size(), 1u) << joined(c);
    EXPECT_EQ(c[0], "game/text/a.h -> game/text/b.h -> game/text/a.h");
}

TEST_F(LayerFixture, AFolderCycleIsReportedThroughAnyFile) {
    // No header reaches itself, yet the two folders lean on each other.
    put("game/core/a.cpp", "#include \"game/text/b.h\"\n");
    put("game/text/b.h", "");
    put("game/text/deep/c.cpp", "#include \"../../core/d.h\"\n");
    put("game/core/d.h", "");
    EXPECT_TRUE(header_cycles(root).empty());
    const auto c = folder_cycles(root);
    ASSERT_EQ(c.size(), 1u) << joined(c);
    EXPECT_EQ(c[0], "game/core -> game/text -> game/core");
}
