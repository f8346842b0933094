/*
 * Runs language start-up, string look-up and language switching against small files the tests
 * write themselves, then checks the globals and strings that result. The main fixture points the
 * engine's data and save folders at a throwaway tree. A typical test writes a language table
 * there, sets the system code or the stored configuration, calls scr_trel_init_localization and
 * reads strings back. That call rebuilds nothing while the language is unchanged, so
 * global.lang_loaded is emptied to force a fresh load. The two drawing tests at the end use the
 * plain base fixture, as they need no such folders.
 */
#include "game/text/lang.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include "engine/render/font.h"
#include "engine/assets/sprite.h"
#include "engine/assets/sprite_index.h"
#include "engine/io/files.h"
#include "engine/platform/messages.h"
#include "engine/io/ini.h"
#include "engine/base/paths.h"
#include "engine/platform/console.h"
#include "engine/render/draw_basic.h"
#include "game/state/globals.h"
#include "game/core/room_ids.h"
#include "game/core/ossafe.h"
#include "game/save/trel_ini.h"
#include "game/text/msg.h"
#include "tests/engine/core/alloc_counter.h"
#include "text_fixture.h"

namespace fs = std::filesystem;

// Gives each test its own empty data and save folders, so the language files and configuration it
// reads are the ones it wrote. The engine's folder settings outlive a test, so the previous ones
// are kept and put back.
class Localisation : public TextWorld {
protected:
    // Must run once per test: a second call would store the throwaway folder as the old one, and
    // TearDown would then leave the engine pointing at a deleted folder. A test that wants a fresh
    // world half-way calls TextWorld::SetUp instead.
    void SetUp() override {
        TextWorld::SetUp();
        old_data_ = eng::data_dir();
        old_save_ = eng::save_dir();
        // The process id keeps test processes running side by side out of each other's files. Ids
        // are reused, so a tree left by an earlier run is removed before the folders are made.
        root_ = fs::temp_directory_path() / ("vel_lang_" + std::to_string(::getpid()));
        fs::remove_all(root_);
        fs::create_directories(root_ / "data" / "lang");
        fs::create_directories(root_ / "save");
        eng::set_data_dir((root_ / "data").string());
        eng::set_save_dir((root_ / "save").string());
    }
    void TearDown() override {
        eng::set_data_dir(old_data_);
        eng::set_save_dir(old_save_);
        fs::remove_all(root_);
        TextWorld::TearDown();
    }
    // Writes a file under the data folder, replacing one already there and making parent folders
    // such as lang-new on the way. The stream is a temporary, so the file is flushed and closed
    // when the statement ends and a loader can read it at once.
    void write(const std::string& rel, const std::string& text) {
        fs::create_directories((root_ / "data" / rel).parent_path());
        std::ofstream(root_ / "data" / rel) << text;
    }
    // Stores a language choice the way a player's setting is stored. It goes through the ini
    // layer, not write(), because the configuration belongs to the save folder and not to the data
    // folder.
    void config(const std::string& code) {
        eng::ini_open("true_config.ini");
        eng::ini_write_string("LANG", "LANG", code);
        eng::ini_close();
    }
    fs::path root_;
    std::string old_data_, old_save_;
};

// With no configuration stored, the system code "ja" decides. Once the configuration says "en" it
// wins, although the system code is still "ja". langopt gives its first argument in English and
// its second in Japanese, hence 14 and then 10.
TEST_F(Localisation, SystemLanguageAndConfigChooseLanguage) {
    write("lang/lang_ja.json", R"({"date": 1, "k": "ja-text"})");
    lang_set_system_language("ja");
    scr_trel_init_localization();
    EXPECT_EQ(lang_code(), "ja");
    EXPECT_EQ(scr_trel_get_lang_string("k"), "ja-text");
    EXPECT_EQ(langopt(10, 14), 14);

    global.lang_loaded = eng::Value();
    write("lang/lang_en.json", R"({"date": 1, "k": "en-file"})");
    config("en");
    scr_trel_init_localization();
    EXPECT_EQ(lang_code(), "en");
    EXPECT_TRUE(is_english());
    EXPECT_TRUE(global.lang_map.dict().empty());  // English reads no file
    EXPECT_EQ(langopt(10, 14), 10);
}

// The installed table has date 5. An equal date 5 and an older 4 leave it in place, the text "6"
// counts as the number 6 and replaces it, and a file that does not parse is ignored.
TEST_F(Localisation, LangNewReplacesOnlyWhenStrictlyNewer) {
    struct Case {
        std::string newer;
        std::string want;
    } cases[] = {
        {R"({"date": 5, "k": "new"})", "old"},
        {R"({"date": "6", "k": "new"})", "new"},
        {R"({"date": 4, "k": "new"})", "old"},
        {"not json at all", "old"},
    };
    write("lang/lang_ja.json", R"({"date": 5, "k": "old"})");
    lang_set_system_language("ja");
    for (const Case& c : cases) {
        write("lang-new/lang_ja.json", c.newer);
        // The code stays "ja" through all the cases, so without this the next call would see no
        // change and keep the table of the case before.
        global.lang_loaded = eng::Value();
        scr_trel_init_localization();
        EXPECT_EQ(scr_trel_get_lang_string("k"), c.want) << c.newer;
    }
}

TEST_F(Localisation, MissingOrBrokenFileGivesMissingStringRecordedOnce) {
    lang_set_system_language("ja");
    scr_trel_init_localization();  // no lang/ file at all
    // The key-name table is rebuilt with the new language, so its words are missing too.
    EXPECT_EQ(global.asc_def[13], missing_string);
    // Counted after start-up, because rebuilding the key names has already recorded words of its
    // own. Only growth from here on belongs to "nokey".
    const size_t before = global.lang_missing_map.dict().size();
    for (int i = 0; i < 3; ++i) EXPECT_EQ(stringsetloc("* Hi.", "nokey"), missing_string);
    EXPECT_EQ(global.lang_missing_map.dict().size(), before + 1);
    EXPECT_EQ(global.lang_missing_map.dict().count("nokey"), 1u);
    // Initialising again without a change rebuilds nothing.
    scr_trel_init_localization();
    // Had the second call begun again with an empty record, "nokey" would be gone and the count
    // would be back at its earlier value.
    EXPECT_EQ(global.lang_missing_map.dict().size(), before + 1);

    write("lang/lang_ja.json", "{ truncated");
    global.lang_loaded = eng::Value();
    scr_trel_init_localization();
    EXPECT_EQ(stringsetloc("* Hi.", "k"), missing_string);
}

TEST_F(Localisation, HostileLanguageFilesAndCodesLoadNoTable) {
    write("lang/lang_ja.json", R"({"date": 1, "k": "ja-text"})");
    // Holds the same key "k" with a text of its own, so loading this file by way of a climbing
    // code would show as "outside" in the last check of the loop.
    write("secret.json", R"({"date": 1, "k": "outside"})");
    struct Case {
        const char* what;
        std::function<void()> arrange;
        std::string code;
    };
    // In the first case the path is lang/lang_/../../secret.json: lang_/.. leads back to lang, and
    // the next .. to data. The folder lang_ is created because the file system can only step up
    // out of a folder that exists; without it the open would fail by itself and prove nothing.
    const Case cases[] = {
        // "lang/lang_" + code + ".json" would be data/secret.json.
        {"a code that climbs out of the folder",
         [&] { fs::create_directories(root_ / "data" / "lang" / "lang_"); }, "/../../secret"},
        {"a code with a slash", [] {}, "ja/../../secret"},
        {"a language file that is a folder",
         [&] {
             fs::remove(root_ / "data" / "lang" / "lang_ko.json");
             fs::create_directories(root_ / "data" / "lang" / "lang_ko.json");
         },
         "ko"},
        {"a 50 MB language file",
         [&] {
             std::ofstream f(root_ / "data" / "lang" / "lang_de.json", std::ios::binary);
             // The content is well-formed JSON with a text under "k", 52,428,800 letters long, so
             // its size is the only ground for turning it down.
             f << "{\"k\": \"";
             f << std::string(size_t(50) << 20, 'a');
             f << "\"}";
         },
         "de"},
        {"a language file nested without end",
         [&] { write("lang/lang_fr.json", "{\"k\":" + std::string(100000, '[')); }, "fr"},
    };
    for (const Case& c : cases) {
        c.arrange();
        config(c.code);
        global.lang_loaded = eng::Value();
        // Refused before it is read whole or walked to its depth: bounded work, whatever the file.
        alloc_counter::start();
        // The case's own file and configuration are written before counting starts, so only the
        // loader's work is measured. The nested file has 100,000 levels, so even one allocation
        // per level would break the limit of 20,000.
        EXPECT_NO_THROW(scr_trel_init_localization()) << c.what;
        // The two initialisers run from left to right, so counting has stopped before the byte
        // total is read.
        const long allocs = alloc_counter::stop(), bytes = alloc_counter::bytes();
        EXPECT_LT(allocs, 20000) << c.what;
        EXPECT_LE(size_t(bytes), eng::file_limit_text + (size_t(4) << 20)) << c.what;
        EXPECT_EQ(scr_trel_get_lang_string("k"), missing_string) << c.what;
    }
}

// An entry that is not text is said by file and key and shows the missing mark; the good
// entries beside it load.
TEST_F(Localisation, EntriesOfTheWrongKindAreSaidByKey) {
    write("lang/lang_ja.json", R"({"date": 1, "good": "ja-text", "count": 5, "list": ["a"], "obj": {"x": "y"}})");
    // Clears earlier reports before the load, so that the exact counts below concern this file
    // alone.
    eng::reset_problems(true);
    eng::Value m = scr_trel_load_map_json("lang/lang_ja.json");
    EXPECT_EQ(m.dict().count("good"), 1u);
    EXPECT_EQ(m.dict().count("count"), 0u);
    // A reference to the engine's own list, so it is checked in full before the same file is
    // loaded again further down.
    const auto& said = eng::reported_problems();
    for (const char* key : {"\"count\" is a number", "\"list\" is a list", "\"obj\" is an object"})
        EXPECT_EQ(std::count_if(said.begin(), said.end(),
                                [&](const std::string& p) {
                                    return p.find("lang/lang_ja.json: entry " + std::string(key)) != std::string::npos;
                                }),
                  1)
            << key;
    // "date" is a number too, yet it draws no report: the three are for "count", "list" and "obj".
    EXPECT_EQ(said.size(), 3u);
    lang_set_system_language("ja");
    config("ja");
    global.lang_loaded = eng::Value();
    scr_trel_init_localization();
    EXPECT_EQ(scr_trel_get_lang_string("good"), "ja-text");
    EXPECT_EQ(scr_trel_get_lang_string("count"), missing_string);
}

// No English file is written. In English stringsetloc hands back the text given in the call, so
// "en" comes from the argument and "ja" from the table. The configuration is read back between the
// switches to show that the choice was stored.
TEST_F(Localisation, SwitchingTwiceRoundTripsAndPersists) {
    write("lang/lang_ja.json", R"({"date": 1, "k": "ja"})");
    lang_set_system_language("en");
    scr_trel_init_localization();
    msgsetloc(0, "en", "k");
    scr_change_language();
    EXPECT_EQ(lang_code(), "ja");
    EXPECT_EQ(global.msg[0], "en");  // only later look-ups change
    EXPECT_EQ(stringsetloc("en", "k"), "ja");
    eng::ini_open("true_config.ini");
    EXPECT_EQ(eng::ini_read_string("LANG", "LANG", "?"), "ja");
    eng::ini_close();
    scr_change_language();
    EXPECT_EQ(lang_code(), "en");
    EXPECT_EQ(stringsetloc("en", "k"), "en");
}

TEST_F(Localisation, StackAndLangTags) {
    // Values come off in reverse order of the list, "b" before 1, and a pop from the empty stack
    // throws instead of returning an empty value.
    scr_trel_push({1.0, std::string("b")});
    EXPECT_EQ(scr_trel_pop().str(), "b");
    EXPECT_EQ(scr_trel_pop().num(), 1);
    EXPECT_THROW(scr_trel_pop(), std::runtime_error);
    EXPECT_EQ(lang_tag_of("bg_lang_ja_sign"), "ja");
    EXPECT_EQ(lang_tag_of("bg_lang_ja"), "");  // ends right after the code
    EXPECT_TRUE(scr_trel_is_digit("7"));
    EXPECT_FALSE(scr_trel_is_digit("x"));
}

// On consoles the configuration is an entry of the save container, reached through the file
// layer; nothing is read from or written to the save folder.
TEST_F(Localisation, ConsoleConfigLivesInTheSaveContainer) {
    write("lang/lang_ja.json", R"({"date": 1, "k": "ja"})");
    eng::set_platform_kind(eng::PlatformKind::ps4);
    // The platform kind, the console flag and an empty container are all in place before the first
    // ossafe call, which needs them to reach the container entry and not a file.
    global.is_console = 1;
    global.savedata = eng::Value::map();
    lang_set_system_language("en");
    ossafe_ini_open("true_config.ini");
    eng::ini_write_string("LANG", "LANG", "ja");
    ossafe_ini_close();
    scr_trel_init_localization();
    EXPECT_EQ(lang_code(), "ja");
    EXPECT_EQ(stringsetloc("en", "k"), "ja");

    scr_change_language();
    EXPECT_EQ(lang_code(), "en");
    const std::string stored = global.savedata.dict()["true_config.ini"].str();
    EXPECT_NE(stored.find("en"), std::string::npos) << stored;
    EXPECT_FALSE(fs::exists(root_ / "save" / "true_config.ini"));
    // This fixture's TearDown does not restore the platform kind or the console flag, so the test
    // does it for those that follow in the same process.
    eng::set_platform_kind(eng::PlatformKind::pc);
    global.is_console = 0;
}

// Each X gives a field's type, name and initial value. The names matter as text, since at() finds
// the fields by spelling, so they must match what the summary refresh fills.
#define OBJ_TEXTTEST_SLOTS_FIELDS(X)        \
    X(eng::Value, FILE, {})                 \
    X(eng::Value, NAME, {})                 \
    X(eng::Value, TIME, {})                 \
    X(eng::Value, PLACE, {})                \
    X(eng::Value, LEVEL, {})                \
    X(eng::Value, TIME_STRING, {})          \
    X(eng::Value, INITLANG, {})             \
    X(eng::Value, TIME_SECONDS_TOTAL, {})   \
    X(eng::Value, TIME_MINUTES, {})         \
    X(eng::Value, TIME_SECONDS, {})         \
    X(eng::Value, TIME_SECONDS_STRING, {})

// Stands in for the file-select screen: the slot arrays the summary refresh fills.
class obj_texttest_slots : public eng::Instance {
    VEL_OBJECT(obj_texttest_slots, eng::Instance)
public:
    VEL_FIELDS(obj_texttest_slots, OBJ_TEXTTEST_SLOTS_FIELDS)
    void draw() override {}
    // Reads one array element through the field's name: at("FILE", 1) asks for "FILE[1]".
    std::string at(const char* f, int i) const {
        return field(std::string(f) + "[" + std::to_string(i) + "]").str();
    }
};
VEL_REGISTER(obj_texttest_slots) {}

// The file name filech2_1 and the section G_2_1 both carry chapter 2 and slot 1. The first refresh
// has only the save file to go on and falls back to "FILE1"; the second also finds the summary.
// Slots 0 and 2 have no save file and stay empty.
TEST_F(Localisation, SlotSummaryRefreshReadsFilesAndSummary) {
    global.chapter = 2;
    std::ofstream(root_ / "save" / "filech2_1") << "x";
    auto* s = eng::instance_create<obj_texttest_slots>(0, 0);
    scr_trel_load_ini(*s);
    EXPECT_EQ(s->at("FILE", 1), "1");
    EXPECT_EQ(s->at("NAME", 1), "FILE1");
    EXPECT_EQ(s->at("NAME", 0), "[EMPTY]");
    EXPECT_EQ(s->at("PLACE", 2), "------------");
    EXPECT_EQ(s->at("TIME_STRING", 1), "--:--");  // no summary file: nothing more is read
    // The refresh must not create the summary file merely by looking for it.
    EXPECT_FALSE(fs::exists(root_ / "save" / "vm.ini"));

    eng::ini_open("vm.ini");
    eng::ini_write_real("G_2_1", "Room", scr_get_id_by_room_index(55));
    // Play time is kept in frames, 30 to the second: 109,860 frames are 3,662 seconds, or 1 hour,
    // 1 minute and 2 seconds, shown as "1:01:02".
    eng::ini_write_real("G_2_1", "Time", 30 * (3600 + 62));
    eng::ini_write_string("G_2_1", "Name", "VRELL");
    eng::ini_close();
    scr_trel_load_ini(*s);
    EXPECT_EQ(s->at("NAME", 1), "VRELL");
    EXPECT_EQ(s->at("PLACE", 1), "Castle Town");
    EXPECT_EQ(s->at("TIME_STRING", 1), "1:01:02");
    EXPECT_EQ(s->at("TIME_SECONDS_STRING", 1), "02");
    // The section written above holds no level, so this is the value the refresh supplies itself.
    EXPECT_EQ(s->at("LEVEL", 1), "1");
    EXPECT_EQ(s->at("NAME", 2), "[EMPTY]");  // no file, so its summary is not read
}

TEST_F(Localisation, FontsAndSpritesFollowTheLanguage) {
    // The catalogues come from the real data folder, because the throwaway one has no fonts or
    // sprites. No language table is written either: the choice of font and sprite follows the
    // language code alone.
    eng::sprite_catalog_load(old_data_);
    eng::font_catalog_load(old_data_);
    struct Case {
        const char* sys;
        const char* font;    // the "mainbig" font's catalogue name
        const char* fight;   // what spr_btfight draws
        const char* thrash;  // the same picture in both languages
    } cases[] = {
        {"en", "fnt_mainbig", "spr_btfight", "spr_thrashbody_b"},
        {"ja", "fnt_ja_mainbig", "spr_btfight_ja", "spr_thrashbody_b"},
    };
    for (const Case& c : cases) {
        global.lang_loaded = eng::Value();
        lang_set_system_language(c.sys);
        scr_trel_init_localization();
        EXPECT_EQ(scr_trel_get_font("mainbig"), eng::font_find(c.font)) << c.sys;
        // The equality above would also hold if both look-ups failed with the same negative
        // number; this rules that out.
        EXPECT_GE(scr_trel_get_font("mainbig"), 0) << c.sys;
        EXPECT_EQ(scr_trel_get_sprite("spr_btfight"), eng::sprite_find(c.fight)) << c.sys;
        EXPECT_EQ(scr_trel_get_sprite("spr_thrashbody_b"), eng::sprite_find(c.thrash)) << c.sys;
        EXPECT_EQ(scr_trel_get_sprite("spr_heart"), -1) << c.sys;  // not a localised sprite
        EXPECT_EQ(scr_trel_get_sound("snd_text"), -1);
    }
}

// Room decoration made for one language: a tagged layer is hidden, a tagged sprite removed,
// in the other language only.
TEST_F(Localisation, LangHelperHidesTheOtherLanguagesDecoration) {
    for (const char* lang : {"en", "ja"}) {
        TextWorld::SetUp();  // a fresh world; the folders stay as this fixture set them
        eng::RoomData r;
        r.name = "room_texttest_signs";
        auto layer = [](const char* name, const char* sprite) {
            eng::Layer l;
            l.name = name;
            l.kind = eng::LayerKind::assets;
            eng::SpriteElement e;
            e.sprite = sprite;
            l.sprites.push_back(e);
            return l;
        };
        // The first two layers carry the tag in their own name, and the third in its sprite's
        // name, so hiding a layer and removing a sprite are tested apart.
        r.layers.push_back(layer("deco_lang_ja_signs", "spr_sign_plain"));
        r.layers.push_back(layer("deco_lang_en_signs", "spr_sign_plain"));
        r.layers.push_back(layer("deco", "spr_sign_lang_ja_a"));
        r.layers.push_back(layer("deco_lang_ja", "spr_sign_plain"));  // no name after the code
        eng::world().enter_room_now(eng::world().rooms().add(r));
        global.lang = std::string(lang);
        // The helper does its work as it is created, since no frame runs before the checks. The
        // room must therefore be entered and the language set first.
        eng::instance_create<obj_trel_lang_helper>(0, 0);
        const bool ja = std::string(lang) == "ja";
        auto& layers = eng::world().room_state().layers;
        EXPECT_EQ(layers[0].visible, ja) << lang;
        EXPECT_EQ(layers[1].visible, !ja) << lang;
        // Accepts either form of removal, the element erased from the list or left there marked as
        // not alive.
        const bool sign_alive = !layers[2].sprites.empty() && layers[2].sprites[0].alive;
        EXPECT_EQ(sign_alive, ja) << lang;
        EXPECT_TRUE(layers[3].visible) << lang;
    }
}

// Only the Switch takes the system's code as it is; elsewhere anything but Japanese is English.
TEST_F(Localisation, BaseLanguageByPlatform) {
    struct Case {
        eng::PlatformKind kind;
        const char* sys;
        const char* want;
    } cases[] = {
        {eng::PlatformKind::pc, "fr", "en"},      {eng::PlatformKind::pc, "ja", "ja"},
        {eng::PlatformKind::ps5, "fr", "en"},     {eng::PlatformKind::switch_, "fr", "fr"},
        {eng::PlatformKind::switch_, "ja", "ja"},
    };
    for (const Case& c : cases) {
        eng::set_platform_kind(c.kind);
        global.is_console = eng::is_console();
        // A new container for each case holds no stored language, so the system code is what
        // decides.
        global.savedata = eng::Value::map();
        global.lang_loaded = eng::Value();
        lang_set_system_language(c.sys);
        scr_trel_init_localization();
        EXPECT_EQ(lang_code(), c.want) << c.sys;
        EXPECT_EQ(is_english(), std::string(c.want) == "en") << c.sys;
    }
    eng::set_platform_kind(eng::PlatformKind::pc);
    global.is_console = 0;
}

using TrelDraw = TextWorld;

// The menu is a flat array with three values per entry, so three entries make 9. The path {1, 0}
// picks entry 1, the group G, and then entry 0 inside it, X.
TEST_F(TrelDraw, NestedMenuOpensTheSelectedGroupAndRemembersTheDeepestCursor) {
    eng::Value sub, menu;
    scr_trel_add_menu_item(sub, std::string("item"), std::string("x"), std::string("X"));
    scr_trel_add_menu_item(sub, std::string("item"), std::string("y"), std::string("Y"));
    scr_trel_add_menu_item(menu, std::string("item"), std::string("a"), std::string("A"));
    scr_trel_add_menu_item(menu, std::string("[group]"), sub, std::string("G"));
    scr_trel_add_menu_item(menu, std::string("item"), std::string("c"), std::string("C"));
    ASSERT_EQ(menu.arr().size(), 9u);
    // Drawing leaves the deepest cursor's depth and height in these globals. Starting from 0 shows
    // that the 1 and 90 below come from the draw.
    global.vorbl_max_depth = 0;
    global.vorbl_cursor_y = 0;
    // Lines A, G, then G's X and Y, then C: five lines of 20 from 50.
    EXPECT_EQ(scr_trel_draw_menu(menu, 10, 50, 20, {1, 0}, 0, 1), 150);
    EXPECT_EQ(global.vorbl_max_depth, 1);
    // A stands at 50, G at 70 and X at 90, so this is the cursor inside the group and not the one
    // on G.
    EXPECT_EQ(global.vorbl_cursor_y, 90);
    // Not opened below the deepest depth asked for.
    EXPECT_EQ(scr_trel_draw_menu(menu, 10, 50, 20, {1, 0}, 0, 0), 110);
}

TEST_F(TrelDraw, OutlinedTextKeepsTheColourThatWasCurrent) {
    // Red is set beforehand so that an outline or fill colour left behind by the function would
    // show up as a difference.
    eng::draw_set_colour(eng::c_red);
    scr_trel_draw_text_outline(100, 100, "Hint");
    EXPECT_EQ(eng::draw_get_colour(), eng::c_red);
}
