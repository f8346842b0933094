// Every localisation key the code uses has a text in every shipped language file, so no
// player of another language meets the missing-string mark.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>

#include "engine/io/paths.h"
#include "game/core/globals.h"
#include "game/core/prompts.h"
#include "game/save/obj_savemenu.h"
#include "game/text/lang.h"
#include "text_fixture.h"

namespace fs = std::filesystem;

namespace {

const fs::path kRoot = VELMORISE_SOURCE_DIR;

std::map<std::string, std::string> game_sources() {
    std::map<std::string, std::string> out;
    for (const auto& e : fs::recursive_directory_iterator(kRoot / "game")) {
        const auto ext = e.path().extension();
        if (!e.is_regular_file() || (ext != ".cpp" && ext != ".h")) continue;
        std::ifstream f(e.path());
        std::stringstream ss;
        ss << f.rdbuf();
        out[fs::relative(e.path(), kRoot).string()] = ss.str();
    }
    return out;
}

// Language code -> the shipped file's table.
std::map<std::string, eng::Value> shipped_languages() {
    std::map<std::string, eng::Value> out;
    for (const auto& e : fs::directory_iterator(kRoot / "data" / "lang")) {
        const std::string n = e.path().filename().string();
        if (n.rfind("lang_", 0) != 0 || e.path().extension() != ".json") continue;
        const std::string code = n.substr(5, n.size() - 10);
        out[code] = scr_trel_load_map_json("lang/" + n);
        EXPECT_GT(out[code].dict().size(), 1u) << n << " does not read as a table";
    }
    return out;
}

// Keys written out whole, and keys a small helper builds from a number at its call sites:
// std::string key(int n) { return "PREFIX" + std::to_string(n) + "_0"; } ... key(3).
std::set<std::string> keys_in_code() {
    const std::regex whole("\"([A-Za-z0-9_]+_slash_[A-Za-z0-9_]+_line_[A-Za-z0-9]+_[0-9]+)\"");
    const std::regex helper(
        "std::string ([a-z_]+)\\(int n\\) \\{ return \"([A-Za-z0-9_]+_line_)\" \\+ "
        "std::to_string\\(n\\) \\+ \"(_[0-9]+)\"; \\}");
    std::set<std::string> out;
    for (const auto& [path, text] : game_sources()) {
        for (std::sregex_iterator it(text.begin(), text.end(), whole), end; it != end; ++it)
            out.insert((*it)[1]);
        for (std::sregex_iterator it(text.begin(), text.end(), helper), end; it != end; ++it) {
            const std::regex call("\\b" + (*it)[1].str() + "\\(([0-9]+)\\)");
            for (std::sregex_iterator c(text.begin(), text.end(), call); c != end; ++c)
                out.insert((*it)[2].str() + (*c)[1].str() + (*it)[3].str());
        }
    }
    return out;
}

// The key prefixes the code completes at run time with something other than a helper above;
// each needs its run in KeysBuiltAtRunTime.
std::set<std::string> run_time_prefixes() {
    const std::regex open("\"([A-Za-z0-9_]+_slash_[A-Za-z0-9_]+_line_)\" \\+ std::to_string");
    std::set<std::string> out;
    for (const auto& [path, text] : game_sources())
        for (std::sregex_iterator it(text.begin(), text.end(), open), end; it != end; ++it)
            out.insert((*it)[1]);
    return out;
}

TEST(LocalisationKeys, EveryKeyWrittenInTheCodeIsInEveryLanguageFile) {
    const auto keys = keys_in_code();
    ASSERT_GT(keys.size(), 40u);  // the scan itself works
    for (const auto& [code, table] : shipped_languages()) {
        std::string missing;
        for (const auto& k : keys)
            if (!table.dict().count(k)) missing += "\n  " + k;
        EXPECT_TRUE(missing.empty()) << "keys missing from lang_" << code << ".json:" << missing;
    }
}

class LocalisationKeysAtRunTime : public TextWorld {};

TEST_F(LocalisationKeysAtRunTime, KeysBuiltAtRunTimeAreInEveryLanguageFile) {
    const std::set<std::string> exercised = {
        "scr_roomname_slash_scr_roomname_line_",
        "scr_ascii_input_names_slash_scr_ascii_input_names_line_",
        "obj_savemenu_slash_Draw_0_line_",  // through its helper, checked by the scan
    };
    for (const auto& p : run_time_prefixes())
        EXPECT_TRUE(exercised.count(p)) << p << " is built at run time: run it here";
    for (auto& [code, table] : shipped_languages()) {
        SCOPED_TRACE(code);
        global.lang = code;
        global.lang_map = table;
        global.lang_missing_map = eng::Value::map();
        scr_ascii_input_names();
        for (int r = -1; r <= 300; ++r) scr_roomname(r);
        std::string missing;
        for (const auto& [k, v] : global.lang_missing_map.dict()) missing += "\n  " + k;
        EXPECT_TRUE(missing.empty()) << "looked up and missing:" << missing;
    }
}

}  // namespace
