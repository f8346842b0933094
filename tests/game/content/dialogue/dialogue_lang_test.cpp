// The Japanese lines written beside each English one in the dialogue sources are the lines
// the language file holds, so a line changed in the source cannot go stale in the file
// (tools/dialogue_lang.py copies them over).
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>

#include "engine/base/paths.h"
#include "game/state/globals.h"
#include "game/text/lang.h"

namespace fs = std::filesystem;

namespace {

std::string read(const fs::path& p) {
    std::ifstream f(p);
    std::stringstream ss;
    ss << f.rdbuf();
    return ss.str();
}

// The text of one or more adjacent C++ literals, escapes undone.
std::string literal_text(const std::string& lits) {
    static const std::regex piece("\"((?:[^\"\\\\]|\\\\.)*)\"");
    std::string out;
    for (std::sregex_iterator it(lits.begin(), lits.end(), piece), end; it != end; ++it) {
        const std::string s = (*it)[1];
        for (size_t i = 0; i < s.size(); ++i) {
            if (s[i] == '\\' && i + 1 < s.size()) {
                ++i;
                out += s[i] == 't' ? '\t' : s[i] == 'n' ? '\n' : s[i];
                continue;
            }
            out += s[i];
        }
    }
    return out;
}

TEST(DialogueLanguageFile, HoldsTheJapaneseWrittenInTheSources) {
    const eng::Value table = scr_trel_load_map_json("lang/lang_ja.json");
    ASSERT_TRUE(table.is_map());
    const std::regex entry(
        "\\bL\\(\\s*k\\(([0-9]+)\\)\\s*,\\s*((?:\"(?:[^\"\\\\]|\\\\.)*\"\\s*)+),\\s*((?:\"(?:[^"
        "\"\\\\]|\\\\.)*\"\\s*)+)\\)");
    size_t lines = 0;
    std::string stale;
    for (const auto& e :
         fs::directory_iterator(fs::path(eng::source_dir()) / "game/content/dialogue")) {
        if (e.path().extension() != ".cpp") continue;
        const std::string text = read(e.path());
        for (std::sregex_iterator it(text.begin(), text.end(), entry), end; it != end;
             ++it, ++lines) {
            const std::string key = "scr_text_slash_scr_text_line_" + (*it)[1].str() + "_0";
            const std::string ja = literal_text((*it)[3]);
            const auto found = table.dict().find(key);
            if (found == table.dict().end() || found->second.str() != ja)
                stale += "\n  " + e.path().filename().string() + ": " + key;
        }
    }
    EXPECT_GT(lines, 2000u);  // the scan itself works
    EXPECT_TRUE(stale.empty()) << "run tools/dialogue_lang.py; these lines differ:" << stale;
}

}  // namespace
