#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/io/files.h"
#include "engine/io/ini.h"
#include "engine/io/paths.h"
#include "game/core/globals.h"
#include "game/text/lang.h"
#include "game/text/msg.h"
#include "text_fixture.h"

namespace fs = std::filesystem;

class Localisation : public TextWorld {
protected:
    void SetUp() override {
        TextWorld::SetUp();
        old_data_ = eng::data_dir();
        old_save_ = eng::save_dir();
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
    void write(const std::string& rel, const std::string& text) {
        fs::create_directories((root_ / "data" / rel).parent_path());
        std::ofstream(root_ / "data" / rel) << text;
    }
    void config(const std::string& code) {
        eng::ini_open("true_config.ini");
        eng::ini_write_string("LANG", "LANG", code);
        eng::ini_close();
    }
    fs::path root_;
    std::string old_data_, old_save_;
};

TEST_F(Localisation, SystemLanguageAndConfigChooseLanguage) {
    write("lang/lang_ja.json", R"({"date": 1, "k": "ja-text"})");
    lang_set_system_language("ja");
    scr_trel_init_localization();
    EXPECT_EQ(lang_code(), "ja");
    EXPECT_EQ(scr_trel_get_lang_string("k"), "ja-text");
    EXPECT_EQ(langopt(10, 14), 14);

    global.lang_loaded = eng::Value();
    config("en");
    scr_trel_init_localization();
    EXPECT_EQ(lang_code(), "en");
    EXPECT_TRUE(is_english());
    EXPECT_TRUE(global.lang_map.dict().empty());  // English reads no file
    EXPECT_EQ(langopt(10, 14), 10);
}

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
        global.lang_loaded = eng::Value();
        scr_trel_init_localization();
        EXPECT_EQ(scr_trel_get_lang_string("k"), c.want) << c.newer;
    }
}

TEST_F(Localisation, MissingOrBrokenFileGivesMissingStringRecordedOnce) {
    lang_set_system_language("ja");
    scr_trel_init_localization();  // no lang/ file at all
    for (int i = 0; i < 3; ++i) EXPECT_EQ(stringsetloc("* Hi.", "nokey"), missing_string);
    EXPECT_EQ(global.lang_missing_map.dict().size(), 1u);
    // Initialising again without a change rebuilds nothing.
    scr_trel_init_localization();
    EXPECT_EQ(global.lang_missing_map.dict().size(), 1u);

    write("lang/lang_ja.json", "{ truncated");
    global.lang_loaded = eng::Value();
    scr_trel_init_localization();
    EXPECT_EQ(stringsetloc("* Hi.", "k"), missing_string);
}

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
    scr_trel_push({1.0, std::string("b")});
    EXPECT_EQ(scr_trel_pop().str(), "b");
    EXPECT_EQ(scr_trel_pop().num(), 1);
    EXPECT_THROW(scr_trel_pop(), std::runtime_error);
    EXPECT_EQ(lang_tag_of("bg_lang_ja_sign"), "ja");
    EXPECT_EQ(lang_tag_of("bg_lang_ja"), "");  // ends right after the code
    EXPECT_TRUE(scr_trel_is_digit("7"));
    EXPECT_FALSE(scr_trel_is_digit("x"));
}
