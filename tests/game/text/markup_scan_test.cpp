// Every message the game can show uses its markup on purpose: a bare "%" in the middle of a
// message starts the next one at once (a "100%" once left a battle waiting on an empty box for
// ever), a "/" in the middle waits and then drops the rest, and "^" wants a digit. Texts that
// mean the characters themselves escape them with a grave accent.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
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
    bool battle = false;  // said in a battle's message box (an enemy's, a boss's or the battle's own file)
};

bool battle_source(const std::string& rel) {
    return rel.rfind("game/enemies/", 0) == 0 || rel.rfind("game/bosses/", 0) == 0 ||
           rel.rfind("game/battle/", 0) == 0;
}

std::vector<Text> every_message() {
    std::vector<Text> out;
    std::set<std::string> battle_keys;  // the keys a battle's file says its lines by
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
                const std::string rel = fs::relative(e.path(), root).string();
                if (writer_message(t))
                    out.push_back({rel + ":" + std::to_string(n), t, battle_source(rel)});
                else if (battle_source(rel) && t.find(' ') == std::string::npos)
                    battle_keys.insert(t);
            }
    }
    std::ifstream lf(root / "data" / "lang" / "lang_ja.json");
    const nlohmann::json ja = nlohmann::json::parse(lf, nullptr, false);
    if (ja.is_object())
        for (const auto& [k, v] : ja.items())
            if (v.is_string() && writer_message(v.get<std::string>()))
                out.push_back({"ja " + k, v.get<std::string>(), battle_keys.count(k) > 0});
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

using TextSweep = TextWorld;

namespace markup_scan {
// Messages typed in a box of their own screen (a shop's counter, the arcade duel's controls),
// whose layout those screens' own tests and scripts check; in a dialogue box they would need a
// fourth line.
const std::set<std::string> own_box_lines = {
    "game/bosses/boxing/obj_ridodazuz_enemy.cpp:75",
    "game/shops/obj_shop_ch2_jubbert.cpp:156",
    "game/shops/obj_shop_ch2_jubbert.cpp:168",
    "game/shops/obj_shop_ch2_vevuzu.cpp:125",
    "ja obj_ridodazuz_enemy_slash_Step_0_gml_23_0",
    "ja obj_shop_ch2_jubbert_slash_Draw_0_line_10_0",
    "ja obj_shop_ch2_jubbert_slash_Draw_0_line_2_0",
};
}  // namespace markup_scan

// Every message laid out in the dark-world box it is shown in (a battle's lines in the battle's
// message box; with a face when it starts with an expression code, as portrait speakers' lines
// do), in the language of its words: it keeps to the box's three lines, and no line is
// indented twice.
TEST_F(TextSweep, EveryMessageFitsItsBox) {
    const auto all = markup_scan::every_message();
    int laid = 0, too_long = 0, lone = 0, indent = 0;
    std::string report;
    for (const auto& t : all) {
        const bool ja = t.where.rfind("ja ", 0) == 0;
        for (int face = 0; face < (t.text.rfind("\\E", 0) == 0 ? 2 : 1); ++face) {
            SetUp();
            global.darkzone = 1;
            global.typer = 6;
            global.fc = face ? 1 : 0;
            if (ja) global.lang = std::string("ja");
            global.msg[0] = t.text;
            obj_writer* w = nullptr;
            if (t.battle) {
                // As the battle's message box types it: its own typer, under the enemies.
                global.fighting = 1;
                global.typer = 4;
                w = eng::instance_create<obj_writer>(30, 376);
                w->facer = 1;
                if (face) w->charline = 26;
            } else {
                w = eng::instance_create<obj_writer>(58, 340);
            }
            w->dialoguer = 1;
            w->f = 2;
            w->skipme = 1;
            const int writer = w->id;
            frames(1);
            // A message that closes at once (a lone `%`) shows nothing to lay out.
            w = eng::get<obj_writer>(writer);
            if (!w) continue;
            ++laid;
            // the message's own pages: up to its first wait
            std::string m = w->mystring;
            const size_t wait = m.find('/');
            if (wait != std::string::npos) m = m.substr(0, wait);
            int lines = 1;
            for (char c : m) lines += c == '&';
            if (lines > 3 && !markup_scan::own_box_lines.count(t.where)) {
                ++too_long;
                report += "\n  " + t.where + (face ? " (face)" : "") + ": " + w->mystring;
            }
            if (m.find("&||  ") != std::string::npos) {
                ++indent;
                report += "\n  indented twice: " + t.where + ": " + w->mystring;
            }
            // A word the wrap left alone as its paragraph's last line, after a line of several.
            std::vector<std::string> ls;
            for (size_t a = 0, b; a <= m.size(); a = b + 1) {
                b = m.find('&', a);
                if (b == std::string::npos) b = m.size();
                ls.push_back(m.substr(a, b - a));
            }
            for (size_t k = 1; k < ls.size(); ++k) {
                const bool last = k + 1 == ls.size() || ls[k + 1].rfind("*", 0) == 0;
                const std::string body = ls[k].rfind("||", 0) == 0 ? ls[k].substr(2) : "";
                const std::string before = ls[k - 1].rfind("* ", 0) == 0 ? ls[k - 1].substr(2) : ls[k - 1];
                if (last && !body.empty() && body.find(' ') == std::string::npos &&
                    before.find(' ') != std::string::npos) {
                    ++lone;
                }
            }
            w->instance_destroy();
        }
    }
    // Words left alone next to a pause or a code stay: moving the break there would change how
    // long the message types, and the recorded roads with it. They are counted, not failed.
    std::printf("text sweep: %d layouts of %zu messages, %zu in boxes of their own, %d lone words kept\n", laid,
                all.size(), markup_scan::own_box_lines.size(), lone);
    EXPECT_EQ(too_long, 0) << report.substr(0, 20000);
    EXPECT_EQ(indent, 0) << report.substr(0, 20000);
}
