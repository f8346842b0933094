// Every message the game can show uses its markup on purpose: a bare "%" in the middle of a
// message starts the next one at once (a "100%" once left a battle waiting on an empty box for
// ever), a "/" in the middle waits and then drops the rest, and "^" wants a digit. Texts that
// mean the characters themselves escape them with a grave accent.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/base/paths.h"
#include "game/state/globals.h"
#include "game/text/obj_writer.h"
#include "text_fixture.h"

namespace fs = std::filesystem;

namespace markup_scan {

// A text the typewriter shows: a paragraph ("* ", perhaps after codes), or a message that
// closes.
bool writer_message(const std::string& t) {
    if (t.rfind("* ", 0) == 0 || (t.rfind("\\", 0) == 0 && t.find("* ") != std::string::npos)) return true;
    return t.size() > 2 && t.compare(t.size() - 2, 2, "/%") == 0;
}

// The markup a message holds that it cannot mean, or "".
std::string unmeant_markup(const std::string& t) {
    for (size_t i = 0; i < t.size(); ++i) {
        const char c = t[i];
        const char prev = i ? t[i - 1] : 0, next = i + 1 < t.size() ? t[i + 1] : 0;
        if (prev == '`') continue;
        if (c == '%' && prev != '/' && prev != '%' && next != '%' && next != 0)
            return "a bare % in the middle starts the next message";
        if (c == '/' && next != '%' && next != 0) return "a / in the middle waits and drops the rest";
        if (c == '^' && !(next >= '0' && next <= '9')) return "a ^ without its digit";
    }
    return "";
}

struct Text {
    std::string where, text;
};

std::vector<Text> every_message() {
    std::vector<Text> out;
    const fs::path root = eng::source_dir();
    static const std::regex literal(R"re("((?:[^"\\]|\\.)*)")re");
    for (const auto& e : fs::recursive_directory_iterator(root / "game")) {
        if (!e.is_regular_file() || e.path().extension() != ".cpp") continue;
        std::ifstream f(e.path());
        std::string line;
        for (int n = 1; std::getline(f, line); ++n)
            for (std::sregex_iterator it(line.begin(), line.end(), literal), end; it != end; ++it) {
                std::string t = (*it)[1].str();
                // The source's escapes: a backslash code is written "\\F".
                t = std::regex_replace(t, std::regex(R"re(\\\\)re"), "\\");
                if (writer_message(t))
                    out.push_back({fs::relative(e.path(), root).string() + ":" + std::to_string(n), t});
            }
    }
    std::ifstream lf(root / "data" / "lang" / "lang_ja.json");
    const nlohmann::json ja = nlohmann::json::parse(lf, nullptr, false);
    if (ja.is_object())
        for (const auto& [k, v] : ja.items())
            if (v.is_string() && writer_message(v.get<std::string>())) out.push_back({"ja " + k, v.get<std::string>()});
    return out;
}

}  // namespace markup_scan

TEST(MessageMarkup, EveryMessageOfTheGameMeansItsMarkup) {
    const auto all = markup_scan::every_message();
    EXPECT_GT(all.size(), 3000u);  // the scan reads the game's messages at all
    for (const auto& t : all) {
        const std::string why = markup_scan::unmeant_markup(t.text);
        EXPECT_TRUE(why.empty()) << t.where << ": \"" << t.text << "\": " << why;
    }
}

TEST(MessageMarkup, TheScanTellsMeantMarkupFromUnmeant) {
    struct Case {
        const char* text;
        bool fine;
    } cases[] = {
        {"* Nibbetwheel reached 100% MERCY!/%", false},
        {"* Nibbetwheel reached 100`% MERCY!/%", true},
        {"* ~2 / ~3: TURN./%", false},
        {"* Wait^1, what?/", true},
        {"* Oh^ no./", false},
        {"\\m1* Thanks!%", true},
        {"* Boom!%%", true},
    };
    for (const Case& c : cases) EXPECT_EQ(markup_scan::unmeant_markup(c.text).empty(), c.fine) << c.text;
}

using CarryOffText = TextWorld;

// The carry-off message shows its percent sign and waits for the player to close it, instead
// of moving on to an empty message that never ends.
TEST_F(CarryOffText, AnEscapedPercentWaitsToClose) {
    global.msg[0] = "* Nibbetwheel reached 100`% MERCY!/%";
    auto* w = eng::instance_create<obj_writer>(10, 20);
    w->skipme = 1;
    frames(2);
    ASSERT_NE(eng::get<obj_writer>(w->id), nullptr);
    EXPECT_EQ(w->msgno, 0);
    EXPECT_EQ(w->halt, writer_halt::close);
}
