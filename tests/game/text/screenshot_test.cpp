// Headless pictures of an open dialogue box, compared by hash so that any change to how the
// box, the text or the portrait is drawn is noticed. The PNGs are left in the build folder
// (text_artefacts/) to be looked at.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/render/font.h"
#include "engine/assets/sprite.h"
#include "engine/base/random.h"
#include "engine/core/world.h"
#include "engine/base/paths.h"
#include "engine/render/draw.h"
#include "game/state/globals.h"
#include "game/text/lang.h"
#include "game/text/msg.h"
#include "game/text/obj_dialoguer.h"
#include "game/text/obj_writer.h"
#include "game/text/speaker.h"
#include "text_fixture.h"

namespace fs = std::filesystem;

namespace {

fs::path artefact_dir() {
    fs::path d = fs::path(VELMORISE_BINARY).parent_path() / "text_artefacts";
    fs::create_directories(d);
    return d;
}

class TextScreenshot : public TextWorld {
protected:
    void SetUp() override {
        TextWorld::SetUp();
        eng::render_reset();
        // Other suites load catalogues from their own folders; the pictures use the game's.
        eng::font_set_hex_dir("/usr/share/unifont");
        eng::font_catalog_load(eng::data_dir());
        eng::sprite_catalog_load(eng::data_dir());
        eng::random_set_seed(7);
        old_save_ = eng::save_dir();
        save_ = fs::temp_directory_path() / ("vel_textshot_" + std::to_string(::getpid()));
        fs::remove_all(save_);
        fs::create_directories(save_);
        eng::set_save_dir(save_.string());
        global.button0 = 32769;
    }
    void TearDown() override {
        eng::set_save_dir(old_save_);
        fs::remove_all(save_);
        eng::render_reset();
        TextWorld::TearDown();
    }
    // The light world looks through a 320 x 240 view blown up to the 640 x 480 screen.
    void light_view() {
        eng::View& v = eng::world().room_state().views[0];
        v.w = 320;
        v.h = 240;
    }
    // Opens a box on the buffer as it stands and lets the text type out.
    uint64_t shoot(const std::string& name) {
        eng::instance_create<obj_dialoguer>(0, 0);
        frames(90);
        EXPECT_EQ(eng::count<obj_writer>(), 1) << name;
        EXPECT_TRUE(eng::save_png(eng::screen_canvas(), (artefact_dir() / name).string()));
        return eng::screen_hash();
    }
    fs::path save_;
    std::string old_save_;
};

TEST_F(TextScreenshot, EnglishLightWorldBoxWithPortrait) {
    light_view();
    scr_speaker("zunka");
    msgsetloc(0, "* Hello, \\cYtraveller\\c0!&* Press \\*Z when you are ready to go on./",
              "obj_texttest_slash_Other_10_line_3_0");
    const uint64_t h = shoot("dialogue_en.png");
    // A box with a portrait, yellow and white text and the confirm glyph.
    // Placeholder sprites carry their short names, so the portrait box reads "face_zunk...".
    EXPECT_EQ(h, 13086203090772248532ull) << h;
}

TEST_F(TextScreenshot, JapaneseDarkWorldBox) {
    lang_set_system_language("ja");
    scr_trel_init_localization();
    ASSERT_EQ(lang_code(), "ja");
    global.darkzone = 1;
    scr_speaker("zunka");
    msgsetloc(0, "* Hello.&* This is a test./", "obj_texttest_slash_Other_10_line_1_0");
    ASSERT_EQ(global.msg[0].rfind("* こんにちは", 0), 0u) << global.msg[0];
    const uint64_t h = shoot("dialogue_ja.png");
    EXPECT_EQ(h, 11790194416729775749ull) << h;
}

TEST_F(TextScreenshot, LightWorldChoiceWithTheRightAnswerMarked) {
    light_view();
    global.choicemsg = {"#Yes", "#No", " ", " "};
    global.msg[0] = "\\C2 ";
    eng::instance_create<obj_dialoguer>(0, 0);
    frames(6);
    global.input_held[1] = 1;  // right
    frames(1);
    release_all();
    frames(2);
    EXPECT_TRUE(
        eng::save_png(eng::screen_canvas(), (artefact_dir() / "dialogue_choice.png").string()));
    const uint64_t h = eng::screen_hash();
    EXPECT_EQ(h, 10675613266457426900ull) << h;
}

}  // namespace
