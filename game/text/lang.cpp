/*
 * Chooses the language and serves everything that depends on it: texts, fonts and sprites.
 * Initialisation settles the code from the system and the saved setting, then refills the global
 * tables; the getters only read those tables and have fallbacks for a missing entry. Switching
 * language saves the new code and runs the same initialisation again. The rest is a nested text
 * menu drawn from a flat list, a small value stack, and a room helper that removes layers and
 * sprites tagged for another language.
 */
#include "game/text/lang.h"

#include <array>
#include <cctype>
#include <cmath>
#include <filesystem>
#include <stdexcept>

#include "engine/base/mathx.h"
#include "engine/core/world.h"
#include "engine/io/files.h"
#include "engine/io/ini.h"
#include "engine/io/json.h"
#include "engine/base/paths.h"
#include "engine/platform/console.h"
#include "engine/platform/messages.h"
#include "engine/platform/platform.h"
#include "engine/render/draw_basic.h"
#include "game/state/globals.h"
#include "game/text/prompts.h"
#include "game/core/ossafe.h"
#include "game/core/time.h"
#include "game/text/lang_system.h"
#include "game/text/msg.h"
#include "game/text/text_bridge.h"

namespace {
std::string& system_lang_override() {
    static std::string s;
    return s;
}
}  // namespace

void lang_set_system_language(const std::string& code) { system_lang_override() = code; }

// An empty override means none is set, so setting an empty code returns to the platform's
// language.
std::string lang_system_language() {
    if (!system_lang_override().empty()) return system_lang_override();
    return eng::platform_language();
}

// The flag is same_in_both: true means the plain sprite name serves Japanese too and gets no
// suffix.
const std::vector<LocalisedSprite>& localised_sprites() {
    static const std::vector<LocalisedSprite> t = {
        {"spr_btfight", false},
        {"spr_btact", false},
        {"spr_bttech", false},
        {"spr_btitem", false},
        {"spr_btspare", false},
        {"spr_btdefend", false},
        {"spr_bnamevrell", false},
        {"spr_bnamezunka", false},
        {"spr_bnameakwen", false},
        {"spr_bnameivrana", false},
        {"spr_bnamethrash", false},
        {"spr_darkmenudesc", false},
        {"spr_dmenu_captions", false},
        {"spr_quitmessage", false},
        {"spr_face_queen", false},
        {"spr_queenscreen", false},
        {"spr_battlemsg", false},
        {"spr_city_mice_sign_01", false},
        {"spr_city_mice_sign_02", false},
        {"spr_city_mice_sign_03", false},
        {"spr_ch2_cityscreen", false},
        {"spr_zipcoil_zzt_text", false},
        {"spr_jneo_playback", false},
        {"spr_acrade_retire", false},
        {"spr_cutscene_27_tender_goodbye", false},
        {"spr_thrashbody_b", true},
        {"spr_thrashfoot_b", true},
        {"spr_fieldmuslogo", true},
    };
    return t;
}

const std::vector<std::string>& font_keys() {
    static const std::vector<std::string> k = {"main",     "mainbig",   "tinyivrana",
                                               "dotumche", "comicsans", "small"};
    return k;
}

// The key main gives fnt_main, or fnt_ja_main for Japanese.
std::string font_name(const std::string& key, bool japanese) {
    return (japanese ? "fnt_ja_" : "fnt_") + key;
}

std::string lang_code() {
    if (global.lang.is_string()) return global.lang.string_ref();
    return "en";
}

bool is_english() { return !global.lang.is_string() || global.lang.string_ref() == "en"; }

// The result is a map in every case, so callers need no check of their own. A missing file passes
// silently, while other read failures are reported.
eng::Value scr_trel_load_map_json(const std::string& path) {
    std::string text, why;
    if (!eng::file_read_all(eng::data_path(path), text, eng::file_limit_text, &why)) {
        if (why != eng::file_missing) eng::report_problem(path + ": " + why + ", not used");
        return eng::Value::map();
    }
    eng::Value v;
    // A file that is not one JSON object reads as an empty table: every text then shows
    // the missing-string mark, and the game goes on.
    if (!eng::json_decode(text, v) || !v.is_map()) {
        eng::report_problem(path + ": not a JSON object, not used");
        return eng::Value::map();
    }
    // Every entry is a text (the file's date aside): another kind is said by key and left out,
    // so that string shows its missing mark rather than something made of a number or list.
    auto& m = v.dict();
    size_t bad = 0;
    for (auto it = m.begin(); it != m.end();) {
        if (it->second.is_string() || it->first == "date") {
            ++it;
            continue;
        }
        // At most 20 entries are named one by one: with 25 bad ones, 20 lines are followed by a
        // single line for the other 5.
        if (++bad <= 20)
            eng::report_problem(path + ": entry \"" + it->first.substr(0, 80) + "\" is " +
                                (it->second.is_number() ? "a number" : it->second.is_map() ? "an object" : it->second.is_array() ? "a list" : "null") + ", not text; not used");
        // Erasing invalidates the iterator, so the loop goes on from the one that erase returns.
        it = m.erase(it);
    }
    if (bad > 20)
        eng::report_problem(path + ": " + std::to_string(bad - 20) + " more entries are not text; not used");
    return v;
}

namespace {
// Anything without a usable date counts as 0 and thus loses to any positive one. A string is read
// by its leading number, so "12b" counts as 12; one with no number or one too large throws and
// also gives 0.
double date_of(const eng::Value& m) {
    if (!m.is_map()) return 0;
    auto it = m.dict().find("date");
    if (it == m.dict().end()) return 0;
    const eng::Value& d = it->second;
    if (d.is_number()) return d.num();
    if (d.is_string()) {
        try {
            size_t used = 0;
            double r = std::stod(d.string_ref(), &used);
            return r;
        } catch (...) {
            return 0;
        }
    }
    return 0;
}
}  // namespace

// For English it returns without touching lang_map, so the caller has to empty the table
// beforehand.
void scr_trel_lang_load() {
    if (is_english()) return;
    // The code comes from the settings file: it names a file, so it stays a plain code.
    const std::string code = lang_code();
    bool plain = !code.empty() && code.size() <= 16;
    // The cast matters: isalnum is undefined for negative values, which a plain char can hold for
    // non-ASCII bytes.
    for (char c : code) plain = plain && (std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '_');
    if (!plain) {
        eng::report_problem("language code '" + code.substr(0, 40) + "' is not a plain code; no table loaded");
        return;
    }
    const std::string name = "lang_" + lang_code() + ".json";
    eng::Value t = scr_trel_load_map_json("lang/" + name);
    std::error_code ec;
    // The overload with an error code reports failure as false instead of throwing.
    if (std::filesystem::is_regular_file(eng::data_path("lang-new/" + name), ec)) {
        eng::Value n = scr_trel_load_map_json("lang-new/" + name);
        // The newer table replaces the other one whole; entries are not merged. On equal dates, or
        // when neither has one, the table from lang stays.
        if (date_of(n) > date_of(t)) t = n;
    }
    global.lang_map = t;
}

// Can be called again at little cost: the tables are rebuilt only when the chosen language differs
// from the loaded one.
void scr_trel_init_localization() {
    std::string base;
    bool on_switch = eng::platform_kind() == eng::PlatformKind::switch_;
    std::string sys = lang_system_language();
    // On Switch the first two letters of the system language are taken as they are; elsewhere
    // everything but Japanese falls back to English. A saved setting overrides both.
    if (on_switch)
        base = sys.substr(0, 2);
    else
        base = sys.substr(0, 2) == "ja" ? "ja" : "en";
    global.lang = base;
    bool exists = false;
    std::string chosen = txt::config_read_lang(base, exists);
    if (exists) global.lang = chosen;

    if (!global.lang_loaded.is_string()) global.lang_loaded = std::string();
    if (global.lang.string_ref() == global.lang_loaded.string_ref()) return;
    // Marked as loaded before the tables are read, so a table that fails to load is not tried
    // again until the language changes.
    global.lang_loaded = global.lang;
    // Emptied first because loading can return early; a switch from Japanese to English would
    // otherwise keep the Japanese texts.
    global.lang_map = eng::Value::map();
    global.lang_missing_map = eng::Value::map();
    global.font_map = eng::Value::map();
    global.vorbl_sprite_map = eng::Value::map();
    global.vorbl_sound_map = eng::Value::map();
    scr_trel_lang_load();
    scr_ascii_input_names();

    const bool ja = lang_code() == "ja";
    for (const std::string& k : font_keys()) {
        int f = eng::font_find(font_name(k, ja));
        global.font_map.dict()[k] = eng::Value(double(f));
    }
    for (const LocalisedSprite& s : localised_sprites()) {
        std::string n = s.name;
        if (ja && !s.same_in_both) n += "_ja";
        // Stored under the plain name, so callers ask for spr_btact in any language and get the
        // index of spr_btact_ja when Japanese is on.
        global.vorbl_sprite_map.dict()[s.name] = eng::Value(double(txt::sprite(n)));
    }
}

std::string scr_trel_get_lang_string(const std::string& key) {
    if (global.lang_map.is_map()) {
        auto it = global.lang_map.dict().find(key);
        if (it != global.lang_map.dict().end()) return it->second.str();
    }
    if (!global.lang_missing_map.is_map()) global.lang_missing_map = eng::Value::map();
    // emplace keeps one entry per key however often the text is asked for.
    global.lang_missing_map.dict().emplace(key, eng::Value(true));
    return missing_string;
}

// Replaces ~1, ~2 and so on, one pass per value, and every occurrence of each. Text just inserted
// is skipped within its own pass but seen by later ones: if the first value contains ~2, the
// second value lands there.
std::string scr_trel_get_subst_string(const std::string& text,
                                      const std::vector<std::string>& values) {
    std::string s = text;
    for (size_t k = 1; k <= values.size(); ++k) {
        const std::string marker = "~" + std::to_string(k);
        std::string out;
        size_t p = 0;
        for (;;) {
            size_t q = s.find(marker, p);
            if (q == std::string::npos) {
                out.append(s, p, std::string::npos);
                break;
            }
            out.append(s, p, q - p);
            out += values[k - 1];
            p = q + marker.size();
        }
        s = std::move(out);
    }
    return s;
}

int scr_trel_get_font(const std::string& key) {
    if (global.font_map.is_map()) {
        auto it = global.font_map.dict().find(key);
        if (it != global.font_map.dict().end()) return eng::to_int(it->second.num());
    }
    // Before the first initialisation: the English font by name.
    return eng::font_find(font_name(key, false));
}

void scr_trel_set_draw_font(const std::string& key) { eng::draw_set_font(scr_trel_get_font(key)); }

// Gives -1 for a name not in the table, so it answers only for the sprites listed above. Before
// the first initialisation the same list is checked and the plain sprite used.
int scr_trel_get_sprite(const std::string& name) {
    if (global.vorbl_sprite_map.is_map()) {
        auto it = global.vorbl_sprite_map.dict().find(name);
        if (it != global.vorbl_sprite_map.dict().end()) return eng::to_int(it->second.num());
        return -1;
    }
    for (const LocalisedSprite& s : localised_sprites())
        if (name == s.name) return txt::sprite(name);
    return -1;
}
// The frame service below asks for the quit message through its hook.
static const bool g_sprite_handed_over = (frame_text_calls().language_sprite = &scr_trel_get_sprite, true);

double scr_trel_get_sound(const std::string&) { return -1; }

// Toggles between English and Japanese; any code but en leads to en. The setting has to be written
// before the initialisation, which reads it back and would otherwise return to the old language.
void scr_change_language() {
    const std::string next = lang_code() == "en" ? "ja" : "en";
    global.lang = next;
    txt::config_write_lang(next);
    ossafe_savedata_save();
    scr_trel_init_localization();
}

// Draws four black copies, one pixel off on each diagonal, then the text over them in the caller's
// colour, which is also left set afterwards.
void scr_trel_draw_text_outline(double x, double y, const std::string& text) {
    eng::Color c = eng::draw_get_colour();
    eng::draw_set_colour(eng::c_black);
    eng::draw_text(x - 1, y - 1, text);
    eng::draw_text(x + 1, y - 1, text);
    eng::draw_text(x - 1, y + 1, text);
    eng::draw_text(x + 1, y + 1, text);
    eng::draw_set_colour(c);
    eng::draw_text(x, y, text);
}

// The list is flat, three values per entry in the order type, item, name; scr_trel_draw_menu reads
// them back by that stride.
void scr_trel_add_menu_item(eng::Value& list, const eng::Value& type, const eng::Value& item,
                            const eng::Value& name) {
    if (!list.is_array()) list = eng::Value::array();
    list.arr().push_back(type);
    list.arr().push_back(item);
    list.arr().push_back(name);
}

// Draws one level and, below the selected entry, its sublist indented by 20. The returned y is the
// next free line, which pushes later entries down beneath an opened group. An item that is not a
// list draws nothing and returns y unchanged.
double scr_trel_draw_menu(const eng::Value& list, double x, double y, double vspacing,
                          const std::vector<double>& selection, int depth, int menu_depth) {
    if (!list.is_array()) return y;
    const auto& a = list.arr();
    const double sel = size_t(depth) < selection.size() ? selection[size_t(depth)] : -1;
    // An incomplete triple at the end is ignored: seven values give two entries.
    for (size_t k = 0; 3 * k + 2 < a.size(); ++k) {
        const eng::Value& type = a[3 * k];
        const eng::Value& item = a[3 * k + 1];
        std::string name = a[3 * k + 2].str();
        if (type.is_string() && type.string_ref() == "[group]") name = "[ " + name + "... ]";
        const bool selected = double(k) == sel;
        eng::draw_set_colour(selected ? 65535 : 16777215);
        scr_trel_draw_text_outline(x, y, (selected ? "> " : "  ") + name);
        // Keeps the y of the deepest selected entry. The recursion comes afterwards, so a selected
        // entry one level down takes it over.
        if (selected && depth > global.vorbl_max_depth) {
            global.vorbl_max_depth = depth;
            global.vorbl_cursor_y = y;
        }
        y += vspacing;
        if (selected && depth < menu_depth)
            y = scr_trel_draw_menu(item, x + 20, y, vspacing, selection, depth + 1, menu_depth);
    }
    return y;
}

// Slot 0 holds the count and the values start at 1: pushing a and b on an empty stack gives 2, a,
// b.
void scr_trel_push(const std::vector<eng::Value>& values) {
    if (!global.vorbl_stack.is_array()) global.vorbl_stack = eng::Value(eng::ValueArray{0.0});
    auto& s = global.vorbl_stack.arr();
    size_t count = size_t(s[0].num());
    for (const eng::Value& v : values) {
        ++count;
        // Grows only when needed, since popping lowers the count without shrinking the array; old
        // slots are simply overwritten.
        if (s.size() <= count) s.resize(count + 1);
        s[count] = v;
    }
    s[0] = double(count);
}

eng::Value scr_trel_pop() {
    if (!global.vorbl_stack.is_array()) global.vorbl_stack = eng::Value(eng::ValueArray{0.0});
    auto& s = global.vorbl_stack.arr();
    size_t count = size_t(s[0].num());
    // Without this check slot 0, the count itself, would be handed out as a value.
    if (count == 0) throw std::runtime_error("stack empty");
    eng::Value v = s[count];
    s[0] = double(count - 1);
    return v;
}

bool scr_trel_is_digit(const std::string& c) { return c.size() == 1 && c[0] >= '0' && c[0] <= '9'; }

void UNUSED(eng::Instance& self) {
    // A monologue nobody calls; kept with its keys so the language file stays complete.
    static const char* lines[8][2] = {
        {"* (It's an old note.)/", "UNUSED_slash_UNUSED_line_1_0"},
        {"* (Someone wrote a list of plans.)/", "UNUSED_slash_UNUSED_line_2_0"},
        {"* (Most are crossed out.)/", "UNUSED_slash_UNUSED_line_3_0"},
        {"* (One is circled twice.)/", "UNUSED_slash_UNUSED_line_4_0"},
        {"* (\"Stay together.\")/", "UNUSED_slash_UNUSED_line_5_0"},
        {"* (The rest is smudged.)/", "UNUSED_slash_UNUSED_line_6_0"},
        {"* (You fold it up.)/", "UNUSED_slash_UNUSED_line_7_0"},
        {"* (...)/%", "UNUSED_slash_UNUSED_line_8_0"},
    };
    for (int i = 0; i < 8; ++i)
        self.set_var("unused_line[" + std::to_string(i) + "]",
                       eng::Value(stringsetloc(lines[i][0], lines[i][1])));
}

std::string lang_tag_of(const std::string& name) {
    size_t p = name.find("_lang_");
    if (p == std::string::npos) return "";
    // The tag is two letters and must be followed by at least two more characters: bg_lang_ja_1
    // gives ja, while bg_lang_ja gives an empty tag and counts as untagged.
    if (name.size() < p + 6 + 2 + 2) return "";
    return name.substr(p + 6, 2);
}

VEL_REGISTER(obj_trel_lang_helper) {}

// A layer tagged for another language is hidden whole. In the remaining layers single sprites with
// a foreign tag are destroyed, and whatever has no tag stays.
void obj_trel_lang_helper::create() {
    const std::string cur = lang_code();
    for (eng::Layer& layer : eng::world().room_state().layers) {
        std::string tag = lang_tag_of(layer.name);
        if (!tag.empty() && tag != cur) {
            layer.visible = false;
            continue;
        }
        // Ids are gathered first and destroyed after the loop, so the list is not changed while it
        // is being walked.
        std::vector<int> doomed;
        for (const eng::SpriteElement& e : layer.sprites) {
            std::string st = lang_tag_of(e.sprite);
            if (e.alive && !st.empty() && st != cur) doomed.push_back(e.id);
        }
        for (int id : doomed) eng::layer_sprite_destroy(id);
    }
}
