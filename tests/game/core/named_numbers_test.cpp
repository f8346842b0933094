// Numbers with names are written by name: game code holds no literal flag index, no literal
// state of global.interact and no literal writer halt code, and the flag table gives each
// number one name and one owning area.
#include <gtest/gtest.h>
#include "engine/base/paths.h"

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

const fs::path kRoot = eng::source_dir();

std::string read_text(const fs::path& p) {
    std::ifstream f(p);
    std::stringstream ss;
    ss << f.rdbuf();
    return ss.str();
}

// Comments may quote an index ("flag[20] is the cue"); code may not.
std::string without_comments(const std::string& s) {
    static const std::regex line_comment("//[^\n]*"), block_comment("/\\*[\\s\\S]*?\\*/");
    return std::regex_replace(std::regex_replace(s, block_comment, " "), line_comment, " ");
}

// Every match of `literal` in game code outside `table` (the file that names the numbers).
std::vector<std::string> literals_outside(const std::regex& literal, const std::string& table) {
    std::vector<std::string> found;
    for (const auto& e : fs::recursive_directory_iterator(kRoot / "game")) {
        if (!e.is_regular_file() || e.path().filename() == table) continue;
        const auto ext = e.path().extension();
        if (ext != ".cpp" && ext != ".h") continue;
        const std::string text = without_comments(read_text(e.path()));
        for (std::sregex_iterator it(text.begin(), text.end(), literal), end; it != end; ++it)
            found.push_back(fs::relative(e.path(), kRoot).string() + ": " + (*it)[0].str());
    }
    return found;
}

std::string lines(const std::vector<std::string>& v) {
    std::string list;
    for (const auto& f : v) list += "\n  " + f;
    return list;
}

TEST(FlagNames, GameCodeIndexesFlagsByName) {
    const auto found =
        literals_outside(std::regex("\\b(flag|tempflag)\\s*\\[\\s*([0-9]+)\\s*\\]"), "flags.h");
    EXPECT_TRUE(found.empty()) << "literal flag indices (name them in game/core/flags.h):" << lines(found);
}

TEST(StateNames, InteractStatesAndHaltCodesAreWrittenByName) {
    const auto interact = literals_outside(
        std::regex("global\\.interact\\s*(==|!=|<=|>=|=|<|>)\\s*[0-9]"), "interact_states.h");
    EXPECT_TRUE(interact.empty()) << "literal states of global.interact (game/core/interact_states.h):"
                                  << lines(interact);
    const auto halt = literals_outside(std::regex("\\bhalt\\s*(==|!=|=)\\s*[0-9]"), "obj_writer.h");
    EXPECT_TRUE(halt.empty()) << "literal writer halt codes (writer_halt in game/text/obj_writer.h):"
                              << lines(halt);
}

TEST(FlagNames, EachNumberHasOneName) {
    // Numbers the game itself knows under two names, where both are in use.
    const std::set<std::string> both_given = {};
    const std::string text = read_text(kRoot / "game" / "core" / "flags.h");
    ASSERT_FALSE(text.empty());
    // The run's temporary flags are a table of their own.
    const size_t temp = text.find("namespace tempflags");
    const std::regex entry("constexpr int (\\w+) = ([0-9]+);");
    std::map<std::string, std::vector<std::string>> by_number;
    for (std::sregex_iterator it(text.begin(), text.end(), entry), end; it != end; ++it) {
        const bool is_temp = temp != std::string::npos && size_t(it->position()) > temp;
        by_number[(is_temp ? "tempflag " : "flag ") + (*it)[2].str()].push_back((*it)[1]);
    }
    ASSERT_GT(by_number.size(), 100u);
    std::string dup;
    for (const auto& [number, names] : by_number)
        if (names.size() > 1 && !both_given.count(number)) {
            dup += "\n  " + number + ":";
            for (const auto& n : names) dup += " " + n;
        }
    EXPECT_TRUE(dup.empty()) << "one number, several names:" << dup;

    // The alternate route's encounter flags are a list of their own: a name on one of them other
    // than its encounter's would write into the route's record of that battle.
    const std::regex route("sideb_encounter_flags\\[[0-9]+\\] = \\{([^}]*)\\}");
    std::smatch list;
    ASSERT_TRUE(std::regex_search(text, list, route));
    const std::string numbers = list[1];
    const std::regex number("[0-9]+");
    std::string taken;
    for (std::sregex_iterator it(numbers.begin(), numbers.end(), number), end; it != end; ++it)
        for (const auto& n : by_number["flag " + it->str()])
            if (n.rfind("enc_", 0) != 0) taken += "\n  flag " + it->str() + ": " + n;
    EXPECT_TRUE(taken.empty()) << "an alternate-route encounter's flag kept for something else:" << taken;
}

// The game's areas: the folders under game/ and the areas LAYERS names for game code.
std::set<std::string> game_areas() {
    std::set<std::string> areas;
    for (const auto& e : fs::directory_iterator(kRoot / "game"))
        if (e.is_directory()) areas.insert(e.path().filename().string());
    std::istringstream layers(read_text(kRoot / "LAYERS"));
    static const std::regex game_area("^game/(\\w+)/");
    std::smatch m;
    for (std::string line; std::getline(layers, line);)
        if (std::regex_search(line, m, game_area)) areas.insert(m[1]);
    return areas;
}

TEST(FlagNames, EachEntryNamesTheAreaThatOwnsIt) {
    const std::set<std::string> areas = game_areas();
    ASSERT_TRUE(areas.count("battle") && areas.count("story") && areas.count("core"));
    const std::string text = read_text(kRoot / "game" / "core" / "flags.h");
    ASSERT_FALSE(text.empty());
    // An entry's line ends in "// area" or "// area: what it holds".
    const std::regex entry("constexpr int (\\w+) = [0-9]+;([^\\n]*)");
    const std::regex owner("^\\s*//\\s*([a-z]+)(:|\\s*$)");
    std::string missing, unknown;
    size_t entries = 0;
    for (std::sregex_iterator it(text.begin(), text.end(), entry), end; it != end;
         ++it, ++entries) {
        const std::string rest = (*it)[2];
        std::smatch m;
        if (!std::regex_search(rest, m, owner))
            missing += "\n  " + (*it)[1].str();
        else if (!areas.count(m[1]))
            unknown += "\n  " + (*it)[1].str() + ": " + m[1].str();
    }
    ASSERT_GT(entries, 100u);
    EXPECT_TRUE(missing.empty()) << "flag entries without their owning area (// area):" << missing;
    EXPECT_TRUE(unknown.empty()) << "flag entries owned by an area that is not in game/ or LAYERS:"
                                 << unknown;
}

}  // namespace
