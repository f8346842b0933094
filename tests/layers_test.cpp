// The areas of the engine and the game stand in one order (LAYERS at the top of the tree):
// a file includes only its own area and the areas below it, so no two areas can depend on
// each other and the engine never reaches into the game.
#include <gtest/gtest.h>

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
    std::vector<std::string> order;                          // bottom first
    std::vector<std::pair<std::string, std::string>> rules;  // pattern, area
    std::vector<std::string> errors;                         // problems in the file itself

    int rank(const std::string& area) const {
        auto it = std::find(order.begin(), order.end(), area);
        return it == order.end() ? -1 : int(it - order.begin());
    }
    // The area of the longest pattern that matches; "" when none does.
    std::string area_of(const std::string& path) const {
        const std::pair<std::string, std::string>* best = nullptr;
        for (const auto& r : rules) {
            const std::string& p = r.first;
            bool match = p.find('*') != std::string::npos
                             ? fnmatch((p + "*").c_str(), path.c_str(), 0) == 0
                             : path.compare(0, p.size(), p) == 0;
            if (match && (!best || p.size() > best->first.size())) best = &r;
        }
        return best ? best->second : std::string();
    }
};

Layers read_layers(const std::string& text) {
    Layers l;
    std::istringstream in(text);
    std::string line;
    int n = 0;
    while (std::getline(in, line)) {
        ++n;
        line = line.substr(0, line.find('#'));
        std::istringstream words(line);
        std::string area, pattern;
        if (!(words >> area)) continue;
        if (l.rank(area) < 0) {
            l.order.push_back(area);
        } else if (l.order.back() != area) {
            // An area listed again further up would stand in two places of the order.
            l.errors.push_back("line " + std::to_string(n) + ": " + area +
                               " continues after another area");
        }
        bool any = false;
        while (words >> pattern) {
            l.rules.emplace_back(pattern, area);
            any = true;
        }
        if (!any) l.errors.push_back("line " + std::to_string(n) + ": " + area + " has no paths");
    }
    return l;
}

std::string slurp(const fs::path& p) {
    std::ifstream in(p);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// Every include of a file in an area above the includer, every source file no pattern
// places, as "file:line ..." messages.
std::vector<std::string> check_tree(const fs::path& root, const Layers& l) {
    static const std::regex include_re(R"(^\s*#\s*include\s*"([^"]+)\")");
    std::vector<std::string> out;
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
    for (const std::string& f : files) {
        const std::string area = l.area_of(f);
        if (area.empty()) {
            out.push_back(f + ": in no area of LAYERS");
            continue;
        }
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
            const std::string to = l.area_of(target);
            if (to.empty()) continue;
            if (l.rank(to) > l.rank(area))
                out.push_back(f + ":" + std::to_string(n) + " (" + area + ") includes " + target +
                              " (" + to + ")");
        }
    }
    return out;
}

// Headers that reach themselves through their own includes (which #pragma once hides from
// the compiler), each cycle as "a.h -> b.h -> a.h".
std::vector<std::string> header_cycles(const fs::path& root) {
    static const std::regex include_re(R"(^\s*#\s*include\s*"([^"]+)\")");
    std::map<std::string, std::vector<std::string>> graph;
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
    "engine.base  engine/core/value.\n"
    "engine.world engine/core/\n"
    "game.core    game/core/ game/*/*_globals.h\n"
    "game.text    game/text/\n"
    "game.field   game/field/\n";

}  // namespace

TEST(Layers, TheTreeFollowsTheWrittenOrder) {
    const fs::path root = VELMORISE_SOURCE_DIR;
    Layers l = read_layers(slurp(root / "LAYERS"));
    EXPECT_TRUE(l.errors.empty()) << joined(l.errors);
    const std::vector<std::string> problems = check_tree(root, l);
    EXPECT_TRUE(problems.empty()) << "includes against the order in LAYERS:\n" << joined(problems);
}

TEST(Layers, NoHeaderReachesItself) {
    const auto cycles = header_cycles(VELMORISE_SOURCE_DIR);
    EXPECT_TRUE(cycles.empty()) << joined(cycles);
}

TEST(Layers, TheEngineStandsBelowEveryGameArea) {
    Layers l = read_layers(slurp(fs::path(VELMORISE_SOURCE_DIR) / "LAYERS"));
    int top_engine = -1, bottom_game = int(l.order.size());
    for (size_t i = 0; i < l.order.size(); ++i) {
        if (l.order[i].rfind("engine.", 0) == 0) top_engine = int(i);
        if (l.order[i].rfind("game.", 0) == 0) bottom_game = std::min(bottom_game, int(i));
    }
    ASSERT_GE(top_engine, 0);
    EXPECT_LT(top_engine, bottom_game);
    // Every pattern of an engine area is an engine path and the other way round, so a
    // placement cannot smuggle a game file under the engine.
    for (const auto& [pattern, area] : l.rules)
        EXPECT_EQ(pattern.rfind("engine/", 0) == 0, area.rfind("engine.", 0) == 0) << pattern;
}

TEST_F(LayerFixture, ReportsAnIncludeOfAHigherAreaWithItsLine) {
    put("game/text/box.cpp", "#include \"game/core/g.h\"\n\n#include \"game/field/camera.h\"\n");
    put("game/core/g.h", "#include \"engine/core/world.h\"\n");
    put("game/field/camera.h", "#include \"game/text/box.h\"\n");
    put("engine/core/world.h", "#include \"engine/core/value.h\"\n");
    put("engine/core/value.h", "");
    const auto p = check_tree(root, read_layers(kSmall));
    ASSERT_EQ(p.size(), 1u) << joined(p);
    EXPECT_EQ(p[0], "game/text/box.cpp:3 (game.text) includes game/field/camera.h (game.field)");
}

TEST_F(LayerFixture, TheLongestPatternPlacesAFile) {
    struct Case {
        const char* file;
        const char* includes;
        bool allowed;
    };
    // A globals part in the text folder belongs to core: it may not include text, and core
    // may include it; a value file in the engine's core folder sits below the world.
    const Case cases[] = {
        {"game/core/globals.h", "game/text/text_globals.h", true},
        {"game/text/text_globals.h", "game/text/lang.h", false},
        {"engine/core/value.h", "engine/core/world.h", false},
        {"engine/core/world.h", "engine/core/value.h", true},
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
    EXPECT_EQ(p[0], "game/core/a.cpp:1 (game.core) includes game/field/b.h (game.field)");
}

TEST_F(LayerFixture, AFileInNoAreaAndABrokenListAreReported) {
    put("game/newarea/thing.cpp", "");
    const auto p = check_tree(root, read_layers(kSmall));
    ASSERT_EQ(p.size(), 1u) << joined(p);
    EXPECT_EQ(p[0], "game/newarea/thing.cpp: in no area of LAYERS");

    const Layers bad = read_layers("a x/\nb y/\na z/\nc\n");
    ASSERT_EQ(bad.errors.size(), 2u) << joined(bad.errors);
    EXPECT_NE(bad.errors[0].find("a continues after another area"), std::string::npos);
    EXPECT_NE(bad.errors[1].find("c has no paths"), std::string::npos);
}

TEST_F(LayerFixture, AHeaderCycleInsideOneAreaIsReported) {
    put("game/text/a.h", "#pragma once\n#include \"game/text/b.h\"\n");
    put("game/text/b.h", "#pragma once\n#include \"game/text/a.h\"\n");
    put("game/text/c.h", "#pragma once\n#include \"game/text/a.h\"\n");
    EXPECT_TRUE(check_tree(root, read_layers(kSmall)).empty());  // the order alone allows it
    const auto c = header_cycles(root);
    ASSERT_EQ(c.size(), 1u) << joined(c);
    EXPECT_EQ(c[0], "game/text/a.h -> game/text/b.h -> game/text/a.h");
}
