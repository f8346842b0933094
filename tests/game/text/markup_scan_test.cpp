// Every message the game can show uses its markup on purpose: a bare "%" in the middle of a
// message starts the next one at once (a "100%" once left a battle waiting on an empty box for
// ever), a "/" in the middle waits and then drops the rest, and "^" wants a digit. Texts that
// mean the characters themselves escape them with a grave accent.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <map>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/base/paths.h"
#include "engine/assets/sprite.h"
#include "engine/render/font.h"
#include "engine/render/layout.h"
#include "game/battle/present/blcon.h"
#include "game/state/globals.h"
#include "game/text/obj_choicer.h"
#include "game/text/obj_dialoguer.h"
#include "game/text/obj_writer.h"
#include "game/text/speaker.h"
#include "game/text/utf8.h"
#include "tests/support/layout_expect.h"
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
        // The mini-face sets fill the writer's pictures 1 to 3; picture 0 is the battle's button.
        if (c == '\\' && next == 'm' && i + 2 < t.size() && !(t[i + 2] >= '1' && t[i + 2] <= '3'))
            return "a mini face from a picture no mini-face set fills";
    }
    return "";
}

struct Text {
    std::string where, text;
    bool battle = false;  // said in a battle's message box (an enemy's, a boss's or the battle's own file)
    char name = 0;        // its ~1 is a name: 'p' the player's own, 'h' a hero's
    // Who the lines above it in its file last gave the box: "speaker NAME" or "anyface NAME"
    // (the portrait that speaker has, if any), "face" (a portrait set by number), or "".
    std::string face_by;
    std::string file;  // the source file that says it (for a Japanese line, its English line's)
};

// The speaker a source line gives the box from here on, or `state` when it names none. A
// function's first line (at the file's left edge) starts without one.
std::string face_after(const std::string& line, const std::string& state) {
    static const std::regex named(
        R"re(\b(scr_speaker|c_speaker|scr_anyface_next|scr_anyface|c_facenext|c_msgfacenext|c_msgface)\(\s*(?:[0-9]+\s*,\s*)?"([^"]*)")re");
    static const std::regex by_number(
        R"re(\bscr_(zun|akw|ivr|ylv|ogm|king|gub|hox|fyxel)face\(|\bglobal\.fc = (?!0\b|global\.fe = 0)|\bc_fefc\(|\bakwen_voice\(|\btalk_voice\(\s*[0-9]+\s*,\s*[1-9])re");
    static const std::regex none(
        R"re(\bscr_noface\(|\bglobal\.fc = (0\b|global\.fe = 0)|\btalk_voice\(\s*[0-9]+\s*,\s*0\b|\bno_portraits\()re");
    // A scene's queued box names its speaker first, then its messages.
    static const std::regex queued(R"re(\bqueue_box\(\s*"([^"]*)"\s*,\s*\{)re");
    if (!line.empty() && (std::isalpha(static_cast<unsigned char>(line[0])) || line[0] == '}')) return "";
    std::string out = state;
    size_t best = std::string::npos;
    // The last call on the line wins.
    auto take = [&](const std::regex& re, auto&& value) {
        for (std::sregex_iterator it(line.begin(), line.end(), re), end; it != end; ++it)
            if (best == std::string::npos || size_t(it->position()) >= best) {
                best = size_t(it->position());
                out = value(*it);
            }
    };
    take(named, [](const std::smatch& m) {
        const std::string fn = m[1].str();
        return (fn.find("speaker") != std::string::npos ? "speaker " : "anyface ") + m[2].str();
    });
    take(by_number, [](const std::smatch&) { return std::string("face"); });
    take(queued, [](const std::smatch& m) { return "speaker " + m[1].str(); });
    take(none, [](const std::smatch&) { return std::string(); });
    return out;
}

// The longest names a message can be given: the naming screen's twelve letters, and the
// longest of the heroes' names, in each language.
std::string longest_name(char kind, bool ja) {
    if (kind == 'p') {
        std::string n;
        for (int i = 0; i < 12; ++i) n += ja ? "\xE3\x83\xAF" : "W";  // ワ
        return n;
    }
    if (!ja) return "Ivrana";
    std::ifstream lf(fs::path(eng::source_dir()) / "data" / "lang" / "lang_ja.json");
    const nlohmann::json j = nlohmann::json::parse(lf, nullptr, false);
    std::string best;
    for (int i = 3; i <= 6; ++i) {
        const std::string k = "scr_initialize_charnames_slash_scr_initialize_charnames_line_" + std::to_string(i) + "_0";
        if (j.is_object() && j.contains(k) && j[k].is_string() && j[k].get<std::string>().size() > best.size())
            best = j[k].get<std::string>();
    }
    return best;
}

bool battle_source(const std::string& rel) {
    return rel.rfind("game/enemies/", 0) == 0 || rel.rfind("game/bosses/", 0) == 0 ||
           rel.rfind("game/battle/", 0) == 0;
}

// The language keys a source line gives its lines: its literal keys, and those its file's key
// makers build from a number ("key(12)" for "PREFIX12_0", "key(20, 1)" for "PREFIX20_1").
std::vector<std::string> keys_on(const std::string& line, const std::map<std::string, std::string>& makers,
                                 const std::string& pair_prefix) {
    static const std::regex literal_key(R"re("([A-Za-z][A-Za-z0-9_]*_[0-9]+)")re");
    static const std::regex made(R"re(\b([a-z_]+)\(\s*([0-9]+)\s*(?:,\s*([0-9]+)\s*)?\))re");
    std::vector<std::string> out;
    for (std::sregex_iterator it(line.begin(), line.end(), literal_key), end; it != end; ++it)
        out.push_back((*it)[1].str());
    for (std::sregex_iterator it(line.begin(), line.end(), made), end; it != end; ++it) {
        const std::smatch& m = *it;
        if (m[3].matched) {
            if (m[1].str() == "key" && !pair_prefix.empty())
                out.push_back(pair_prefix + m[2].str() + "_" + m[3].str());
        } else if (auto k = makers.find(m[1].str()); k != makers.end()) {
            out.push_back(k->second + m[2].str() + "_0");
        }
    }
    return out;
}

std::vector<Text> every_message() {
    std::vector<Text> out;
    std::set<std::string> battle_keys;  // the keys a battle's file says its lines by
    std::map<std::string, char> named_keys;  // the keys of lines given a name, and whose
    std::map<std::string, std::string> face_keys;  // the keys of lines said with a speaker set, and who
    std::map<std::string, std::string> key_files;  // the keys of lines, and the file that says them
    const fs::path root = eng::source_dir();
    static const std::regex literal(R"re("((?:[^"\\]|\\.)*)")re");
    static const std::regex maker(
        R"re(\b([a-z_]+)\(int [a-z]+\)\s*\{\s*return\s*(?:txt::line_key\()?(?:std::string\()?"([A-Za-z0-9_]+)")re");
    static const std::regex pair_maker(R"re(const char\* K = "([A-Za-z0-9_]+)")re");
    for (const auto& e : fs::recursive_directory_iterator(root / "game")) {
        if (!e.is_regular_file() || e.path().extension() != ".cpp") continue;
        std::ifstream f(e.path());
        std::vector<std::string> src;
        for (std::string l; std::getline(f, l);) src.push_back(l);
        // A literal continued on the next line is one text: it is read on its first line.
        for (size_t n = 0; n + 1 < src.size(); ++n) {
            const size_t end = src[n].find_last_not_of(" \t");
            const size_t start = src[n + 1].find_first_not_of(" \t");
            if (end == std::string::npos || start == std::string::npos || src[n][end] != '"' ||
                src[n + 1][start] != '"' || (end > 0 && src[n][end - 1] == '\\'))
                continue;
            src[n] = src[n].substr(0, end) + src[n + 1].substr(start + 1);
            src[n + 1].clear();
        }
        const std::string rel = fs::relative(e.path(), root).string();
        std::map<std::string, std::string> makers;
        std::string pair_prefix;
        for (const std::string& l : src) {
            std::smatch m;
            if (std::regex_search(l, m, maker)) makers[m[1].str()] = m[2].str();
            if (std::regex_search(l, m, pair_maker)) pair_prefix = m[1].str();
        }
        std::string face_by;
        for (size_t n = 0; n < src.size(); ++n) {
            const std::string& line = src[n];
            face_by = face_after(line, face_by);
            // A placeholder filled with a name: the call on this line and the next gives it the
            // player's name, or a spell's line names its caster.
            const std::string call = line + (n + 1 < src.size() ? src[n + 1] : "");
            const char name = call.find("truename") != std::string::npos ? 'p'
                              : rel == "game/battle/spelltext.cpp"       ? 'h'
                                                                         : 0;
            for (std::sregex_iterator it(line.begin(), line.end(), literal), end; it != end; ++it) {
                std::string t = (*it)[1].str();
                // The source's escapes: a backslash code is written "\\F".
                t = std::regex_replace(t, std::regex(R"re(\\\\)re"), "\\");
                const bool named = name && t.find("~1") != std::string::npos;
                if (writer_message(t)) {
                    // A line table's row names its speaker before its words: {"zunka", "3", "* ...", key}.
                    static const std::regex row(R"re(\{\s*"([a-z_]+)"\s*,\s*(?:"[^"]*"\s*,\s*)?$)re");
                    std::smatch who;
                    const std::string before = line.substr(0, size_t(it->position()));
                    const std::string said_by = std::regex_search(before, who, row) ? "speaker " + who[1].str() : face_by;
                    out.push_back({rel + ":" + std::to_string(n + 1), t, battle_source(rel), named ? name : char(0),
                                   said_by, rel});
                    std::vector<std::string> keys = keys_on(line, makers, pair_prefix);
                    if (keys.empty() && n + 1 < src.size()) keys = keys_on(src[n + 1], makers, pair_prefix);
                    for (const std::string& k : keys) {
                        if (!said_by.empty()) face_keys.emplace(k, said_by);
                        key_files.emplace(k, rel);
                    }
                    if (named)
                        for (std::sregex_iterator k(call.begin(), call.end(), literal); k != end; ++k)
                            if ((*k)[1].str().find(' ') == std::string::npos) named_keys[(*k)[1].str()] = name;
                } else if (battle_source(rel) && t.find(' ') == std::string::npos) {
                    battle_keys.insert(t);
                }
            }
        }
    }
    std::ifstream lf(root / "data" / "lang" / "lang_ja.json");
    const nlohmann::json ja = nlohmann::json::parse(lf, nullptr, false);
    if (ja.is_object())
        for (const auto& [k, v] : ja.items())
            if (v.is_string() && writer_message(v.get<std::string>()))
                out.push_back({"ja " + k, v.get<std::string>(), battle_keys.count(k) > 0,
                               named_keys.count(k) ? named_keys[k] : char(0),
                               face_keys.count(k) ? face_keys[k] : std::string(),
                               key_files.count(k) ? key_files[k] : std::string()});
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
        {"\\m3* Thanks!%", true},
        {"\\m0* On your quest!/", false},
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
    "game/shops/obj_shop_ch2_jubbert.cpp:157",
    "game/shops/obj_shop_ch2_jubbert.cpp:169",
    "game/shops/obj_shop_ch2_vevuzu.cpp:125",
    "ja obj_ridodazuz_enemy_slash_Step_0_gml_23_0",
    "ja obj_shop_ch2_jubbert_slash_Draw_0_line_10_0",
    "ja obj_shop_ch2_jubbert_slash_Draw_0_line_2_0",
};

// Files whose texts are broken by hand for a box narrower than the dialogue box: the shops'
// counters and the card balloons of the dojo's three heads.
bool own_narrow_box(const std::string& file) {
    return file.rfind("game/shops/", 0) == 0 || file == "game/enemies/dojo/obj_clubsenemy.cpp";
}

// The files of the light world's texts: its scenes, townsfolk, signs, examined things, its
// own conversations, items and menu.
bool light_world_file(const std::string& file) {
    static const char* const prefixes[] = {
        "game/story/light/",
        "game/content/dialogue/light_world_town.cpp",
        "game/content/dialogue/first_town_talks.cpp",
        "game/content/dialogue/first_town_visits.cpp",
        "game/content/npc/npc_room_lightworld.cpp",
        "game/content/npc/npc_sign_lightworld.cpp",
        "game/content/npc/examine_home.cpp",
        "game/content/npc/examine_store.cpp",
        "game/content/npc/examine_town.cpp",
        "game/items/light_items.cpp",
        "game/menus/obj_overworldc.cpp",
    };
    for (const char* p : prefixes)
        if (file.rfind(p, 0) == 0) return true;
    return false;
}
}  // namespace markup_scan

namespace markup_scan {
// The portrait a message's own codes give the box before its first words: 1 a face, 0 none,
// -1 when they name none (the last face code wins).
int own_face(const std::string& t) {
    int face = -1;
    for (size_t i = 0; i + 2 < t.size() && t[i] != '*'; ++i)
        if (t[i] == '\\' && t[i + 1] == 'F') face = t[i + 2] == '0' ? 0 : 1;
    return face;
}

// Whether the speaker the lines above a message set shows a portrait, as the game's own
// speaker calls set it.
bool speaker_has_face(const std::string& face_by) {
    static std::map<std::string, bool> known;
    if (face_by.empty()) return false;
    if (face_by == "face") return true;
    if (auto k = known.find(face_by); k != known.end()) return k->second;
    const std::string who = face_by.substr(face_by.find(' ') + 1);
    bool face = false;
    global.fc = 0;
    if (face_by.rfind("speaker ", 0) == 0) {
        scr_speaker(who);
        face = global.fc != 0;
    } else {
        global.msg[0] = "";
        scr_anyface(who, 0, eng::Value(0.0));
        face = own_face(global.msg[0]) == 1;
    }
    global.fc = 0;
    return known[face_by] = face;
}

// What the wrap made of a message's page, line by line: a later line of a "* " paragraph that
// does not start under its text (left under the star, or pushed past the wrap's own indent), or
// in Japanese a line of punctuation alone. `given` is the
// message as written, `laid` as the writer laid it out; "" when the page wraps well. A last word
// the wrap sets alone on its line is the wrap's rule, not a fault.
std::string wrap_fault(const std::string& given, const std::string& laid, bool ja, double limit = 0) {
    const std::u32string in = txt::to_u32(given), out = txt::to_u32(laid);
    enum Edge { start, wrap, hand, page_end };
    struct Line {
        std::u32string text;
        Edge from = start, to = page_end;
    };
    std::vector<Line> lines(1);
    size_t i = 0, j = 0;
    auto is_space = [](char32_t c) { return c == U' ' || c == U'\u3000'; };
    while (j < out.size() && out[j] != U'/') {
        const char32_t o = out[j], g = i < in.size() ? in[i] : 0;
        Edge e;
        if (o == g && (o == U'&' || o == U'\n')) {
            e = hand, ++i, ++j;
        } else if (o == U'&' && is_space(g)) {
            e = wrap, ++i, ++j;
        } else if (o == U'&') {
            e = wrap, ++j;
        } else if (o == g) {
            // An escaped character is the author's own, whatever it is.
            const size_t n = o == U'`' && j + 1 < out.size() ? 2 : 1;
            lines.back().text += out.substr(j, n);
            i += n, j += n;
            continue;
        } else {
            return "?";  // laid out in a way this reading does not follow
        }
        lines.back().to = e;
        lines.push_back({});
        lines.back().from = e;
        // The bars the writer puts at the start of a line to indent it.
        if (j + 1 < out.size() && out[j] == U'|' && out[j + 1] == U'|' && !(i + 1 < in.size() && in[i] == U'|'))
            lines.back().text += U"||", j += 2;
    }
    // A line's words, its codes and pauses left out, the cells of blank it starts with and the
    // cells it takes.
    auto words = [&](const std::u32string& t, double* lead, double* width = nullptr) {
        int n = 0;
        bool in_word = false, leading = true;
        if (lead) *lead = 0;
        if (width) *width = 0;
        for (size_t k = 0; k < t.size(); ++k) {
            const char32_t c = t[k];
            if (c == U'\\') {
                k += 2;
                continue;
            }
            if (c == U'^') {
                ++k;
                continue;
            }
            const bool narrow = c < 256 || (c >= 0xFF61 && c <= 0xFF9F);
            if (width) *width += ja && narrow && c != U'|' ? 0.5 : 1;
            if (c == U'|' || is_space(c)) {
                if (leading && lead) *lead += c == U' ' && ja ? 0.5 : 1;
                in_word = false;
                continue;
            }
            leading = false;
            if (!in_word) ++n;
            in_word = true;
            if (c == U'`') ++k;
        }
        return n;
    };
    auto shown = [](const std::u32string& t) { return txt::to_utf8(t); };
    // A question that lays its answers out in the text itself is its own box's to lay out.
    if (given.find("\\C") != std::string::npos) return "";
    // A line's words as the wrap sees them: the cells each takes, its codes and pauses left
    // out, and the text of each.
    struct Word {
        std::u32string text;
        double cells = 0;
    };
    auto split = [&](const std::u32string& t) {
        std::vector<Word> out;
        bool in_word = false;
        for (size_t k = 0; k < t.size(); ++k) {
            const char32_t c = t[k];
            if (c == U'\\') {
                k += 2;
                continue;
            }
            if (c == U'^') {
                ++k;
                continue;
            }
            if (c == U'|' || is_space(c)) {
                in_word = false;
                continue;
            }
            if (!in_word) out.push_back({});
            in_word = true;
            const bool narrow = c < 256 || (c >= 0xFF61 && c <= 0xFF9F);
            out.back().text += c;
            out.back().cells += ja && narrow ? 0.5 : 1;
            if (c == U'`' && k + 1 < t.size()) out.back().text += t[++k];
        }
        return out;
    };
    const double space = ja ? 0.5 : 1;
    std::vector<bool> opens_at(lines.size());
    bool paragraph = false;
    for (size_t k = 0; k < lines.size(); ++k) {
        const Line& l = lines[k];
        double lead = 0, width = 0;
        const int n = words(l.text, &lead, &width);
        std::u32string bare = l.text;
        while (!bare.empty() && (bare[0] == U'|' || is_space(bare[0]))) bare.erase(0, 1);
        // Codes before the star still open a paragraph; a mini-face opens one of its own (its
        // picture takes the star's place).
        size_t at = 0;
        bool mini = false;
        while (at + 2 < bare.size() && bare[at] == U'\\') mini |= bare[at + 1] == U'm', at += 3;
        const bool opens = mini || (at < bare.size() && bare[at] == U'*');
        opens_at[k] = opens;
        if (opens) {
            paragraph = true;
        } else if (paragraph && n > 0 && k > 0) {
            // "* " takes two cells in English and one in Japanese, where the half-width star
            // and space take half a cell each; the wrap's own indent is two cells in both.
            const double star = ja ? 1 : 2;
            if (lead < star || lead > 2)
                return "line " + std::to_string(k + 1) + " \"" + shown(l.text) + "\" starts " +
                       (lead < star ? "under the star" : "past the text");
        }
    }
    // A button's picture set on a line of its own is the author's layout.
    if (limit <= 0 || given.find("\\I") != std::string::npos) return "";
    // The wrap breaks only a full line: where it broke, the next word would not have fitted.
    for (size_t k = 0; !ja && k + 1 < lines.size(); ++k) {
        if (lines[k].to != wrap) continue;
        const std::vector<Word> next = split(lines[k + 1].text);
        double width = 0;
        words(lines[k].text, nullptr, &width);
        if (!next.empty() && width + space + next[0].cells <= limit + 1e-9)
            return "line " + std::to_string(k + 1) + " breaks before \"" + shown(next[0].text) +
                   "\", which fits beside it";
    }
    // The paragraphs of the page, each from the line that opens it.
    for (size_t a = 0; a < lines.size(); ++a) {
        if (!opens_at[a]) continue;
        size_t b = a + 1;
        while (b < lines.size() && !opens_at[b]) ++b;
        // Each line's words.
        std::vector<std::vector<Word>> para;
        for (size_t k = a; k < b; ++k) {
            // A line left empty at the page's end is no line of the paragraph.
            if (split(lines[k].text).empty() && k > a) continue;
            para.push_back(split(lines[k].text));
        }
        // Japanese lines hold no spaces to wrap at and break between phrases by hand: there
        // only a line of punctuation alone reads as a bad break.
        auto punctuation = [](const std::u32string& t) {
            for (char32_t c : t)
                if (!(c == U'!' || c == U'?' || c == U'.' || c == U',' || c == U')' || c == U'`' ||
                      (c >= 0x3000 && c <= 0x303F) || (c >= 0xFF01 && c <= 0xFF0F) || c == 0xFF1F ||
                      c == 0x2026 || c == 0xFF09 || c == 0x300D))
                    return false;
            return true;
        };
        for (size_t k = 0; k < para.size(); ++k) {
            // The star is no word of its own.
            const size_t first = k == 0 && !para[k].empty() && para[k][0].text == U"*" ? 1 : 0;
            if (para[k].size() != first + 1) continue;
            const Word& w = para[k][first];
            if (ja && k > 0 && punctuation(w.text))
                return "line " + std::to_string(a + k + 1) + " holds \"" + shown(w.text) + "\" alone";
        }
    }
    return "";
}
}  // namespace markup_scan

// Every message laid out in the dark-world box it is shown in (a battle's lines in the battle's
// message box), with the portrait it is shown beside: the one its own codes give it, or the
// one of the speaker its scene or table set before it; a message that starts with an
// expression and names no speaker is laid out both ways. In the language of its words it keeps
// to the box's three lines, no line is indented twice, the wrap breaks only a full line, and a
// paragraph's later lines start under its text.
TEST_F(TextSweep, EveryMessageFitsItsBox) {
    const auto all = markup_scan::every_message();
    int laid = 0, too_long = 0, indent = 0, badly_wrapped = 0, unread = 0, named = 0, with_face = 0, by_speaker = 0;
    int light_laid = 0;
    std::string report;
    for (const auto& t : all) {
        const bool ja = t.where.rfind("ja ", 0) == 0;
        std::vector<int> faces;
        const int own = markup_scan::own_face(t.text);
        const bool expression_first = t.text.rfind("\\E", 0) == 0;
        if (own >= 0) {
            faces = {own};
        } else if (markup_scan::speaker_has_face(t.face_by)) {
            faces = {1};
            ++by_speaker;
        } else if (expression_first) {
            faces = {0, 1};
        } else {
            faces = {0};
        }
        // A scene's line may be said in the light world's box too, whose Japanese letters take
        // more of its width: its wraps are read there as well.
        std::vector<std::pair<int, bool>> layouts;
        for (int face : faces) {
            layouts.push_back({face, true});
            if (!t.battle) layouts.push_back({face, false});
        }
        for (auto [face, dark] : layouts) {
            SetUp();
            if (dark) with_face += face;
            global.darkzone = dark ? 1 : 0;
            global.typer = dark ? 6 : 5;
            global.fc = face ? 1 : 0;
            if (ja) global.lang = std::string("ja");
            global.msg[0] = t.text;
            if (t.name) {
                global.msg[0] = std::regex_replace(t.text, std::regex("~1"), markup_scan::longest_name(t.name, ja));
                ++named;
            }
            obj_writer* w = nullptr;
            if (t.battle) {
                // As the battle's message box types it: its own typer, under the enemies.
                global.fighting = 1;
                global.typer = 4;
                w = eng::instance_create<obj_writer>(30, 376);
                w->facer = 1;
                if (face) w->charline = 26;
            } else {
                w = dark ? eng::instance_create<obj_writer>(58, 340) : eng::instance_create<obj_writer>(29, 170);
            }
            w->dialoguer = 1;
            w->f = dark ? 2 : 1;
            w->skipme = 1;
            const int writer = w->id;
            frames(1);
            // A message that closes at once (a lone `%`) shows nothing to lay out.
            w = eng::get<obj_writer>(writer);
            if (!w) continue;
            ++laid;
            // The cells a line holds, in the language's own cells.
            double limit = w->charline;
            if (ja && w->hspace > w->cell_en + 1e-9 && w->cell_en > 0)
                limit = std::floor((w->charline + 1) * w->cell_en / w->hspace);
            if (markup_scan::own_narrow_box(t.file)) limit = 0;
            const std::string fault = markup_scan::wrap_fault(global.msg[0], w->mystring, ja, limit);
            if (fault == "?") {
                ++unread;
            } else if (!fault.empty()) {
                ++badly_wrapped;
                const std::string box = std::string(face ? "face" : "") + (dark ? "" : face ? ", light" : "light");
                report += "\n  " + t.where + (box.empty() ? "" : " (" + box + ")") + ": " + fault + ": " + w->mystring;
            }
            // the message's own pages: up to its first wait
            std::string m = w->mystring;
            const size_t wait = m.find('/');
            if (wait != std::string::npos) m = m.substr(0, wait);
            int lines = 1;
            for (char c : m) lines += c == '&';
            // The light world's own texts keep to its box's three lines as well.
            if (!dark && !markup_scan::light_world_file(t.file)) {
                w->instance_destroy();
                continue;
            }
            if (lines > 3 && !markup_scan::own_box_lines.count(t.where)) {
                ++too_long;
                report += "\n  " + t.where + (face ? " (face" : "") + (dark ? "" : face ? ", light" : " (light") +
                          (face || !dark ? ")" : "") + ": " + w->mystring;
            }
            if (!dark) {
                ++light_laid;
                w->instance_destroy();
                continue;
            }
            if (m.find("&||  ") != std::string::npos) {
                ++indent;
                report += "\n  indented twice: " + t.where + ": " + w->mystring;
            }
            w->instance_destroy();
        }
    }
    std::printf("text sweep: %d layouts of %zu messages (%d beside a portrait, %d of them by the speaker set "
                "before; %d with the longest name; %d in the light world's box), %zu in boxes of their own, %d wraps "
                "not read\n",
                laid, all.size(), with_face, by_speaker, named, light_laid, markup_scan::own_box_lines.size(), unread);
    EXPECT_GT(by_speaker, 1000);  // the speakers set before their lines are found at all
    EXPECT_GT(light_laid, 1000);  // the light world's texts are found at all
    EXPECT_EQ(too_long, 0) << report.substr(0, 20000);
    EXPECT_EQ(indent, 0) << report.substr(0, 20000);
    EXPECT_EQ(badly_wrapped, 0) << report.substr(0, 2000000);
    EXPECT_LT(unread, laid / 100);  // the wraps are read at all
}

// What reads as a bad wrap and what is the author's own short line.
TEST(WrapReading, StrandedWordsAndMisplacedIndentsFailAndShortLinesByHandPass) {
    struct Case {
        const char* given;
        const char* laid;
        bool ja;
        const char* fault;  // a part of the finding, or "" for a page that wraps well
        double limit = 0;   // the cells a line holds, when the reading may count them
    } cases[] = {
        // A last word the wrap sets alone on its line is the wrap's rule.
        {"* Vrell^1, that heart is your&  SOUL./", "* Vrell^1, that heart is&||your&  SOUL./", false, ""},
        {"* Every enemy has ACTs that&  satisfy it./", "* Every enemy has ACTs&||that&  satisfy it./", false, ""},
        {"* Vrell^1, that heart is your&  SOUL./", "* Vrell^1, that heart&||is your&  SOUL./", false, ""},
        // The page's last line, an exclamation of its own, a line the author broke.
        {"* The sword icon is ATTACK./", "* The sword icon is&||ATTACK./", false, ""},
        {"* Wow!&* That hurt./", "* Wow!&* That hurt./", false, ""},
        {"* Move it with the arrow&  keys./", "* Move it with the arrow&  keys./", false, ""},
        {"Press&START/", "Press&START/", false, ""},
        // Later lines of a paragraph: under the text, not the star, and indented once.
        {"* ab cd&  ef/", "* ab cd&  ef/", false, ""},
        {"* ab cd&ef/", "* ab cd&ef/", false, "under the star"},
        {"* ab cd&  ef/", "* ab cd&||  ef/", false, "past the text"},
        {"* \xE3\x81\x82\xE3\x81\x84&\xE3\x81\x86/", "* \xE3\x81\x82\xE3\x81\x84&\xE3\x81\x86/", true,
         "under the star"},
        {"* \xE3\x81\x82\xE3\x81\x84&  \xE3\x81\x86/", "* \xE3\x81\x82\xE3\x81\x84&  \xE3\x81\x86/", true, ""},
        {"* \xE3\x81\x82 \xE3\x81\x84/", "* \xE3\x81\x82&||\xE3\x81\x84/", true, ""},
        {"* \xE3\x81\x82 \xE3\x81\x84 \xE3\x81\x86&  \xE3\x81\x88/",
         "* \xE3\x81\x82 \xE3\x81\x84&||\xE3\x81\x86&  \xE3\x81\x88/", true, ""},
        // Beside a portrait (26 cells): a wrap that breaks before the line is full; the author's
        // own short lines and the wrap's last word alone are no fault.
        {"* Good morning, sleepyhead./", "* Good&||morning, sleepyhead./", false, "breaks before \"morning,\"", 26},
        {"* Vrell^1, that heart is your&  SOUL./", "* Vrell^1, that heart is&||your&  SOUL./", false, "", 26},
        {"* They can't hurt you if they&  don't touch you./", "* They can't hurt you if&||they&  don't touch you./",
         false, "", 26},
        {"* Good morning, sleepyhead./", "* Good morning,&||sleepyhead./", false, "", 26},
        {"* They can't hurt you if they don't touch you./", "* They can't hurt you if&||they don't touch you./",
         false, "", 26},
        {"* Let's try FIGHTing!&  (\\I0    )", "* Let's try FIGHTing!&  (\\I0    )", false, "", 33},
        {"* Wow!&* That hurt./", "* Wow!&* That hurt./", false, "", 26},
        // In Japanese a phrase may stand alone; a closing mark may not.
        {"* \xE3\x81\x82\xE3\x81\x82&  \xE3\x81\x84/", "* \xE3\x81\x82\xE3\x81\x82&  \xE3\x81\x84/", true, "",
         15},
        {"* \xE3\x81\x82\xE3\x81\x82\xEF\xBC\x81/", "* \xE3\x81\x82\xE3\x81\x82&||\xEF\xBC\x81/", true,
         "\"\xEF\xBC\x81\" alone", 15},
    };
    for (const Case& c : cases) {
        const std::string fault = markup_scan::wrap_fault(c.given, c.laid, c.ja, c.limit);
        if (*c.fault == 0)
            EXPECT_EQ(fault, "") << c.laid;
        else
            EXPECT_NE(fault.find(c.fault), std::string::npos) << c.laid << ": " << fault;
    }
}

// Lines spoken beside a portrait that the sweep lays out without one (their expression is
// given apart from the text), and the trio's turn message, which joins three lines into one
// page: in Japanese each keeps to the three lines of its box.
TEST_F(TextSweep, PortraitLinesAndJoinedTurnLinesKeepToThreeLinesInJapanese) {
    std::ifstream lf(std::filesystem::path(eng::source_dir()) / "data" / "lang" / "lang_ja.json");
    const nlohmann::json ja = nlohmann::json::parse(lf);
    auto text = [&](const char* key) { return ja.value(key, std::string("(missing ") + key + ")"); };
    struct Case {
        std::string what, msg;
        bool face, battle;
    } cases[] = {
        {"the Queen's order in the car", text("obj_ch2_city_car_b_slash_Step_0_gml_146_0"), true, false},
        {"Ivrana's dream of Zunka", text("obj_ch2_scene23b_slash_Step_0_gml_never"), true, false},
        {"Ulwick's apology", text("obj_ch2_scene23d_slash_Step_0_gml_apologise"), true, false},
        {"Ivrana's chant", text("obj_ch2_scene23d_slash_Step_0_gml_shout"), true, false},
        {"Fyxel's boast", text("obj_ch2_scene21_loop_slash_Step_0_gml_destroyer"), true, false},
        {"Fyxel's plan", text("obj_ch2_scene21_loop_slash_Step_0_gml_lefthand"), true, false},
        {"the Queen on teenagers", text("obj_ch2_scene9_slash_Step_0_gml_42_0"), true, false},
        {"the trio at ease", text("obj_qq_enemy_slash_Step_0_line_10_0") + "&" + text("obj_qq_enemy_slash_Step_0_line_11_0") +
             "&" + text("obj_qq_enemy_slash_Step_0_line_12_0"), false, true},
        {"the trio in the groove", text("obj_qq_enemy_slash_Step_0_line_20_0") + "&" + text("obj_qq_enemy_slash_Step_0_line_21_0") +
             "&" + text("obj_qq_enemy_slash_Step_0_line_22_0"), false, true},
    };
    for (const Case& c : cases) {
        SetUp();
        global.darkzone = 1;
        global.lang = std::string("ja");
        global.typer = c.battle ? 4 : 6;
        global.fc = c.face ? 1 : 0;
        global.fighting = c.battle ? 1 : 0;
        // A line that closes by itself (`%%`) is laid out as it stands typed out.
        global.msg[0] = std::regex_replace(c.msg, std::regex("%%$"), "/");
        obj_writer* w = eng::instance_create<obj_writer>(c.battle ? 30 : 58, c.battle ? 376 : 340);
        w->dialoguer = 1;
        w->f = 2;
        w->skipme = 1;
        const int id = w->id;
        frames(1);
        w = eng::get<obj_writer>(id);
        ASSERT_NE(w, nullptr) << c.what;
        std::string m = w->mystring;
        m = m.substr(0, m.find('/'));
        EXPECT_LE(std::count(m.begin(), m.end(), '&') + 1, 3) << c.what << ": " << w->mystring;
        w->instance_destroy();
    }
}

// Japanese lines long enough to wrap break between their phrases, at the spaces, and never
// inside a word ("読み" / "ます。").
TEST_F(TextSweep, LongJapaneseLinesBreakBetweenPhrases) {
    std::ifstream lf(std::filesystem::path(eng::source_dir()) / "data" / "lang" / "lang_ja.json");
    const nlohmann::json ja = nlohmann::json::parse(lf);
    struct Case {
        const char* key;
        bool dark, battle;
    } cases[] = {
        {"obj_classscene_slash_Step_0_gml_34_0", false, false},
        {"obj_classscene_slash_Step_0_gml_38_0", false, false},
        {"obj_classscene_slash_Step_0_gml_39_0", false, false},
        {"scr_text_slash_scr_text_line_111701_0", false, false},
        {"scr_encountersetup_slash_scr_encountersetup_line_56_0", true, true},
        {"scr_encountersetup_slash_scr_encountersetup_line_100_0", true, true},
    };
    for (const Case& c : cases) {
        SetUp();
        const std::string msg = ja.value(c.key, std::string());
        ASSERT_FALSE(msg.empty()) << c.key;
        global.darkzone = c.dark ? 1 : 0;
        global.lang = std::string("ja");
        global.typer = c.battle ? 4 : c.dark ? 6 : 5;
        global.fighting = c.battle ? 1 : 0;
        global.msg[0] = std::regex_replace(msg, std::regex("%$"), "");
        obj_writer* w = eng::instance_create<obj_writer>(c.battle ? 30 : 58, c.battle ? 376 : 340);
        w->dialoguer = 1;
        w->skipme = 1;
        const int id = w->id;
        frames(1);
        w = eng::get<obj_writer>(id);
        ASSERT_NE(w, nullptr) << c.key;
        // A break at a space takes the space's place; one inside a word adds to the line.
        const std::u32string laid = txt::to_u32(std::regex_replace(w->mystring, std::regex("&(\\|\\|)?"), ""));
        const long breaks = long(std::count(w->mystring.begin(), w->mystring.end(), '&'));
        EXPECT_GT(breaks, 0) << c.key << " does not wrap: " << w->mystring;
        EXPECT_EQ(long(laid.size()), long(txt::to_u32(global.msg[0]).size()) - breaks)
            << c.key << " breaks inside a word: " << w->mystring;
        w->instance_destroy();
    }
}

namespace markup_scan {

// A source literal's text with the source's escapes undone.
std::string unescaped(const std::string& s) {
    std::string t = std::regex_replace(s, std::regex(R"re(\\\\)re"), "\\");
    return std::regex_replace(t, std::regex(R"re(\\")re"), "\"");
}

// The lines enemies say in their speech balloons, in both languages: the texts a battle's file
// sets as the message or keeps with line breaks that are no paragraph of the battle box, each
// with the voice its file last gave the typewriter.
struct Balloon {
    std::string where, text;
    double typer = 50;
};

// A Japanese line said rather than named: it breaks its lines or ends as a sentence does.
bool balloon_like_ja(const std::string& t) {
    if (t.find('&') != std::string::npos) return true;
    for (const char* end : {"。", "！", "？", "～", "…", "!", "?"}) {
        const std::string e = end;
        if (t.size() >= e.size() && t.compare(t.size() - e.size(), e.size(), e) == 0) return true;
    }
    return false;
}

// Not a line for a balloon: a paragraph of the box, a code, or markup alone.
bool no_balloon_text(const std::string& t) {
    if (t.find('*') != std::string::npos || t.rfind("\\", 0) == 0) return true;
    return t.find_first_not_of("%/&^0123456789 ") == std::string::npos;
}

std::vector<Balloon> every_balloon_line() {
    std::vector<Balloon> out;
    std::map<std::string, double> stems;  // the key stems the battles' files name their lines by
    const fs::path root = eng::source_dir();
    static const std::regex literal(R"re("((?:[^"\\]|\\.)*)")re");
    static const std::regex set_call(R"re(\b(?:msgsetloc|msgset|msgnextloc)\(\s*(?:[0-9]+\s*,\s*)?"((?:[^"\\]|\\.)*)")re");
    static const std::regex voice(R"re(global\.typer = ([0-9]+);)re");
    static const std::regex key(R"re(^obj_[A-Za-z0-9_]+$)re");
    for (const auto& e : fs::recursive_directory_iterator(root / "game")) {
        if (!e.is_regular_file() || e.path().extension() != ".cpp") continue;
        const std::string rel = fs::relative(e.path(), root).string();
        if (!battle_source(rel)) continue;
        std::ifstream f(e.path());
        std::string line;
        double typer = 50;
        for (int n = 1; std::getline(f, line); ++n) {
            std::smatch v;
            if (std::regex_search(line, v, voice)) typer = std::stod(v[1].str());
            std::set<std::string> set_texts;
            for (std::sregex_iterator it(line.begin(), line.end(), set_call), end; it != end; ++it)
                set_texts.insert((*it)[1].str());
            for (std::sregex_iterator it(line.begin(), line.end(), literal), end; it != end; ++it) {
                const std::string raw = (*it)[1].str();
                if (std::regex_match(raw, key)) stems.emplace(raw, typer);
                const std::string t = unescaped(raw);
                if (no_balloon_text(t) || (t.find('&') == std::string::npos && !set_texts.count(raw))) continue;
                out.push_back({rel + ":" + std::to_string(n), t, typer});
            }
        }
    }
    std::ifstream lf(root / "data" / "lang" / "lang_ja.json");
    const nlohmann::json ja = nlohmann::json::parse(lf, nullptr, false);
    if (ja.is_object())
        for (const auto& [k, v] : ja.items()) {
            if (!v.is_string()) continue;
            const std::string t = v.get<std::string>();
            if (no_balloon_text(t) || !balloon_like_ja(t)) continue;
            auto p = stems.upper_bound(k);
            if (p == stems.begin() || k.rfind(std::prev(p)->first, 0) != 0) continue;
            out.push_back({"ja " + k, t, std::prev(p)->second});
        }
    return out;
}

}  // namespace markup_scan

// Every balloon line laid out in the balloon an enemy says it in, beside each of the three
// places enemies stand: the words stay inside the white balloon, and the balloon in the view.
TEST_F(TextSweep, EveryBalloonLineFitsItsBalloon) {
    eng::font_set_hex_dir("/usr/share/unifont");
    eng::font_catalog_load(eng::data_dir());
    eng::sprite_catalog_load(eng::data_dir());
    const auto all = markup_scan::every_balloon_line();
    EXPECT_GT(all.size(), 200u);  // the scan finds the enemies' lines at all
    std::printf("balloon sweep: %zu lines\n", all.size());
    // Where the enemies of a battle stand, as the balloon is put beside them.
    const double places[][2] = {{490, 90}, {510, 180}, {530, 270}};
    std::string report;
    int bad = 0;
    for (const auto& t : all) {
        for (const auto& p : places) {
            SetUp();
            global.darkzone = 1;
            global.fighting = 1;
            global.typer = t.typer;
            if (t.where.rfind("ja ", 0) == 0) global.lang = std::string("ja");
            global.msg[0] = t.text;
            layout_test::Recording rec;
            auto* b = eng::instance_create<obj_battleblcon>(p[0], p[1]);
            b->auto_length = 1;
            if (auto* w = eng::get<obj_writer>(int(b->mywriter))) w->skipme = 1;
            frames(3);
            const auto problems = eng::layout_problems(eng::layout_frame(), {0, 0, 640, 480},
                                                       eng::LayoutScope::framed);
            const bool drawn = eng::layout_frame().box_count > 0 && eng::layout_frame().text_count > 0;
            if (!problems.empty() || !drawn) {
                ++bad;
                report += "\n  " + t.where + " \"" + t.text + "\" at " + std::to_string(int(p[1])) + ":" +
                          (problems.empty() ? std::string(" no balloon or no words") : problems[0]);
                break;
            }
        }
    }
    EXPECT_EQ(bad, 0) << report.substr(0, 20000);
}

namespace markup_scan {

struct Choices {
    std::string where;
    std::vector<std::string> en, ja;
};

// The labels of every question the dialogue table asks, as its entries give them.
std::vector<Choices> every_choice() {
    std::vector<Choices> out;
    const fs::path root = eng::source_dir();
    static const std::regex label(R"re(L\(\s*k\([0-9]+\)\s*,\s*"((?:[^"\\]|\\.)*)"\s*,\s*"((?:[^"\\]|\\.)*)"\s*\))re");
    for (const auto& e : fs::recursive_directory_iterator(root / "game" / "content" / "dialogue")) {
        if (!e.is_regular_file() || e.path().extension() != ".cpp") continue;
        std::ifstream f(e.path());
        std::stringstream ss;
        ss << f.rdbuf();
        const std::string src = ss.str();
        for (size_t at = src.find("labels("); at != std::string::npos; at = src.find("labels(", at + 1)) {
            if (at && (std::isalnum(static_cast<unsigned char>(src[at - 1])) || src[at - 1] == '_')) continue;
            const size_t stop = src.find(");", at);
            if (stop == std::string::npos) break;
            const std::string call = src.substr(at, stop - at + 2);
            if (call.find("const T&") != std::string::npos) continue;
            Choices c;
            c.where = fs::relative(e.path(), root).string() + ":" +
                      std::to_string(1 + std::count(src.begin(), src.begin() + long(at), '\n'));
            // Its answers, each of them perhaps one of two a condition picks between: every
            // question it can ask.
            std::vector<std::string> args(1);
            int depth = 0;
            bool quoted = false;
            for (size_t i = call.find('(') + 1; i < call.size(); ++i) {
                const char ch = call[i];
                if (quoted) {
                    if (ch == '\\') args.back() += call[i++];
                    else if (ch == '"') quoted = false;
                } else if (ch == '"') {
                    quoted = true;
                } else if (ch == '(') {
                    ++depth;
                } else if (ch == ')' && --depth < 0) {
                    break;
                } else if (ch == ',' && depth == 0) {
                    args.emplace_back();
                    continue;
                }
                args.back() += ch;
            }
            std::vector<Choices> asked(1, c);
            for (const std::string& a : args) {
                std::vector<Choices> more;
                for (std::sregex_iterator it(a.begin(), a.end(), label), end; it != end; ++it)
                    for (Choices q : asked) {
                        q.en.push_back(unescaped((*it)[1].str()));
                        q.ja.push_back(unescaped((*it)[2].str()));
                        more.push_back(q);
                    }
                if (!more.empty()) asked = more;
            }
            for (const Choices& q : asked)
                if (q.en.size() >= 2) out.push_back(q);
        }
    }
    return out;
}

}  // namespace markup_scan

// Every question's labels in its choice box over the dialogue box, at the top of the view and
// at the bottom, in the light world and the dark, in both languages: each label inside the box
// and clear of the others.
TEST_F(TextSweep, EveryChoiceLabelFitsItsBox) {
    eng::font_set_hex_dir("/usr/share/unifont");
    eng::font_catalog_load(eng::data_dir());
    const auto all = markup_scan::every_choice();
    EXPECT_GT(all.size(), 100u);  // the scan finds the questions at all
    std::set<size_t> counts;
    std::string report;
    int bad = 0;
    for (const auto& c : all) {
        counts.insert(c.en.size());
        bool failed = false;
        for (int ja = 0; ja < 2 && !failed; ++ja)
            for (int dark = 0; dark < 2 && !failed; ++dark)
                for (int side = 0; side < 2 && !failed; ++side) {
                    SetUp();
                    global.darkzone = dark;
                    if (ja) global.lang = std::string("ja");
                    const auto& labels = ja ? c.ja : c.en;
                    for (size_t i = 0; i < 4; ++i) global.choicemsg[i] = i < labels.size() ? labels[i] : " ";
                    global.msg[0] = "\\C" + std::to_string(labels.size()) + " ";
                    layout_test::Recording rec;
                    auto* box = eng::instance_create<obj_dialoguer>(0, 0);
                    box->side = side;
                    obj_choicer_neo* ch = nullptr;
                    for (int i = 0; i < 20 && !(ch && ch->canchoose == 1); ++i) {
                        frames(1);
                        ch = eng::find<obj_choicer_neo>();
                    }
                    frames(1);
                    const auto& f = eng::layout_frame();
                    auto problems = eng::layout_problems(f, {0, 0, 640, 480}, eng::LayoutScope::framed);
                    // Each label is drawn, inside the view's box.
                    const eng::LayoutBox* frame = nullptr;
                    for (size_t i = 0; i < f.box_count; ++i)
                        if (f.boxes[i].kind == "dialogue box" || f.boxes[i].kind == "dark box") frame = &f.boxes[i];
                    size_t drawn = 0;
                    for (size_t i = 0; i < f.text_count; ++i)
                        for (const auto& l : labels) {
                            if (l == " " || f.texts[i].text != std::regex_replace(l, std::regex("#"), "\n")) continue;
                            ++drawn;
                            const eng::LayoutRect& r = f.texts[i].r;
                            if (frame && (r.x1 < frame->inner.x1 || r.x2 > frame->inner.x2 ||
                                          r.y1 < frame->inner.y1 || r.y2 > frame->inner.y2))
                                problems.push_back("\"" + l + "\" leaves the box");
                        }
                    const size_t shown = size_t(std::count_if(labels.begin(), labels.end(),
                                                              [](const std::string& l) { return l != " "; }));
                    if (!ch || !frame || drawn < shown) problems.push_back("labels not all drawn");
                    if (!problems.empty()) {
                        ++bad;
                        failed = true;
                        report += "\n  " + c.where + (ja ? " ja" : " en") + (dark ? " dark" : " light") +
                                  (side ? " bottom: " : " top: ") + problems[0];
                    }
                }
    }
    EXPECT_TRUE(counts.count(2) && counts.count(4));  // boxes of two answers and of four
    EXPECT_EQ(bad, 0) << report.substr(0, 20000);
}
