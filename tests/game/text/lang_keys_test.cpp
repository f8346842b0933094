// Every localisation key the code uses has a text in every shipped language file, so no
// player of another language meets the missing-string mark.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/base/paths.h"
#include "game/state/globals.h"
#include "game/text/prompts.h"
#include "game/save/obj_savemenu.h"
#include "game/text/lang.h"
#include "game/text/speaker.h"
#include "text_fixture.h"

namespace fs = std::filesystem;

namespace {

const fs::path kRoot = eng::source_dir();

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

// The arguments of the call whose opening parenthesis is just before `i`, split at the top
// level (string and character literals kept whole), trimmed.
std::vector<std::string> call_arguments(const std::string& t, size_t i) {
    std::vector<std::string> out;
    std::string cur;
    int depth = 0;
    for (size_t j = i; j < t.size(); ++j) {
        const char c = t[j];
        if (c == '"' || c == '\'') {
            size_t k = j + 1;
            while (k < t.size() && t[k] != c) k += t[k] == '\\' ? 2 : 1;
            cur += t.substr(j, k - j + 1);
            j = k;
            continue;
        }
        if (c == '(' || c == '[' || c == '{') ++depth;
        if (c == ')' || c == ']' || c == '}') {
            if (depth == 0) {
                out.push_back(cur);
                break;
            }
            --depth;
        }
        if (c == ',' && depth == 0) {
            out.push_back(cur);
            cur.clear();
        } else {
            cur += c;
        }
    }
    for (auto& a : out) {
        const auto b = a.find_first_not_of(" \n\t"), e = a.find_last_not_of(" \n\t");
        a = b == std::string::npos ? "" : a.substr(b, e - b + 1);
    }
    return out;
}

struct KeyScan {
    std::set<std::string> keys;
    // Call sites whose key is built at run time: "file: expression".
    std::set<std::string> dynamic;
};

// Every localised setter's last argument is its key. Written out at the call, it is taken as
// it stands; taken from a table of {text, key} pairs, the file's pairs give the keys; built by
// a small helper (std::string key(int n) { return "PREFIX" + std::to_string(n) + "_0"; }, or
// txt::LineKey key(int n) { return txt::line_key("PREFIX", n); }), the helper's calls give
// them. Anything else is dynamic, for the run-time test below.
KeyScan keys_in_code() {
    const std::regex setter(
        "\\b(stringsetloc|msgsetloc|msgnextloc|stringsetsubloc|msgsetsubloc|msgnextsubloc|core_loc)"
        "\\s*\\(");
    const std::regex literal("\"([A-Za-z0-9_]+)\"");
    const std::regex pair(
        "\\{\\s*\"(?:[^\"\\\\]|\\\\.)*\"\\s*,\\s*\"([A-Za-z][A-Za-z0-9_]*)\"\\s*\\}");
    const std::regex helper(
        "std::string ([a-z_]+)\\(int n\\) \\{ return \"([A-Za-z0-9_]+_line_)\" \\+ "
        "std::to_string\\(n\\) \\+ \"(_[0-9]+)\"; \\}"
        "|txt::LineKey ([a-z_]+)\\(int n\\) \\{ return txt::line_key\\(\"([A-Za-z0-9_]+_line_)\", n\\); \\}");
    // A setter's own definition, or one setter passing its key on to another.
    const std::regex forwarded("(const [A-Za-z:&. ]+ |std::string_view )?(key|args_then_key)(\\.\\.\\.)?");
    KeyScan out;
    for (const auto& [path, text] : game_sources()) {
        std::vector<std::string> helpers;
        for (std::sregex_iterator it(text.begin(), text.end(), helper), end; it != end; ++it) {
            // The second form, made on the stack, always ends in "_0".
            const bool on_stack = (*it)[4].matched;
            const std::string name = (*it)[on_stack ? 4 : 1].str();
            const std::string prefix = (*it)[on_stack ? 5 : 2].str();
            const std::string suffix = on_stack ? "_0" : (*it)[3].str();
            helpers.push_back(name + "(");
            const std::regex call("\\b" + name + "\\(([0-9]+)\\)");
            for (std::sregex_iterator c(text.begin(), text.end(), call); c != end; ++c)
                out.keys.insert(prefix + (*c)[1].str() + suffix);
        }
        bool tables = false;
        for (std::sregex_iterator it(text.begin(), text.end(), setter), end; it != end; ++it) {
            const auto args = call_arguments(text, size_t(it->position() + it->length()));
            if (args.empty()) continue;
            const std::string& last = args.back();
            std::smatch m;
            bool by_helper = false;
            for (const auto& h : helpers) by_helper = by_helper || last.rfind(h, 0) == 0;
            if (std::regex_match(last, m, literal))
                out.keys.insert(m[1]);
            else if (by_helper || std::regex_match(last, forwarded))
                continue;
            else if (last.find('"') == std::string::npos &&
                     (last.find('.') != std::string::npos || last.find('[') != std::string::npos))
                tables = true;
            else
                out.dynamic.insert(path + ": " + last);
        }
        if (tables)
            for (std::sregex_iterator it(text.begin(), text.end(), pair), end; it != end; ++it)
                out.keys.insert((*it)[1]);
    }
    return out;
}

// Reading keeps the last of two equal keys, so a second copy with another text would win unseen.
struct KeyRepeats : nlohmann::json_sax<nlohmann::json> {
    std::vector<std::set<std::string>> open;
    std::vector<std::string> repeated;
    bool null() override { return true; }
    bool boolean(bool) override { return true; }
    bool number_integer(number_integer_t) override { return true; }
    bool number_unsigned(number_unsigned_t) override { return true; }
    bool number_float(number_float_t, const string_t&) override { return true; }
    bool string(string_t&) override { return true; }
    bool binary(binary_t&) override { return true; }
    bool start_object(std::size_t) override {
        open.emplace_back();
        return true;
    }
    bool key(string_t& k) override {
        if (!open.back().insert(k).second) repeated.push_back(k);
        return true;
    }
    bool end_object() override {
        open.pop_back();
        return true;
    }
    bool start_array(std::size_t) override { return true; }
    bool end_array() override { return true; }
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) override {
        return false;
    }
};

TEST(LocalisationKeys, NoLanguageFileGivesAKeyTwice) {
    for (const auto& e : fs::directory_iterator(kRoot / "data" / "lang")) {
        if (e.path().extension() != ".json") continue;
        std::ifstream f(e.path());
        KeyRepeats sax;
        ASSERT_TRUE(nlohmann::json::sax_parse(f, &sax)) << e.path();
        EXPECT_TRUE(sax.repeated.empty()) << e.path().filename() << " repeats " << sax.repeated.size()
                                          << " keys, the first " << sax.repeated.front();
    }
}

TEST(LocalisationKeys, EveryKeyWrittenInTheCodeIsInEveryLanguageFile) {
    const auto keys = keys_in_code().keys;
    ASSERT_GT(keys.size(), 100u);  // the scan itself works
    for (const auto& [code, table] : shipped_languages()) {
        std::string missing;
        for (const auto& k : keys)
            if (!table.dict().count(k)) missing += "\n  " + k;
        EXPECT_TRUE(missing.empty()) << "keys missing from lang_" << code << ".json:" << missing;
    }
}

class LocalisationKeysAtRunTime : public TextWorld {};

TEST_F(LocalisationKeysAtRunTime, KeysBuiltAtRunTimeAreInEveryLanguageFile) {
    // Each call site that builds its key at run time, and how it is run below.
    const std::set<std::string> exercised = {
        "game/save/obj_savemenu.cpp: \"scr_roomname_slash_scr_roomname_line_\" + "
        "std::to_string(e.room) + \"_0\"",
        "game/text/prompts.cpp: \"scr_ascii_input_names_slash_scr_ascii_input_names_line_\" +\n"
        "                               std::to_string(code) + \"_0\"",
        "game/text/speaker.cpp: key",
    };
    for (const auto& d : keys_in_code().dynamic)
        EXPECT_TRUE(exercised.count(d)) << "a key built at run time; run it here:\n  " << d;
    for (auto& [code, table] : shipped_languages()) {
        SCOPED_TRACE(code);
        global.lang = code;
        global.lang_map = table;
        global.lang_missing_map = eng::Value::map();
        scr_ascii_input_names();
        for (int r = -1; r <= 300; ++r) scr_roomname(r);
        for (auto face : {scr_zunface, scr_akwface, scr_ivrface, scr_ylvface, scr_ogmface,
                          scr_kingface, scr_gubface, scr_hoxface, scr_fyxelface})
            face(0, eng::Value(1));
        std::string missing;
        for (const auto& [k, v] : global.lang_missing_map.dict()) missing += "\n  " + k;
        EXPECT_TRUE(missing.empty()) << "looked up and missing:" << missing;
    }
}

}  // namespace
