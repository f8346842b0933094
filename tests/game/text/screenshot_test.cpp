// Headless pictures of an open dialogue box, checked for what they show: the box spans the
// screen's width, its text lies inside it clear of the portrait, the coloured word is drawn in
// its colour, and the layout record has no text out of its box, off the view or over other
// text; at the top and bottom of the screen, in both worlds and both languages. The PNGs and a
// contact sheet are left in the build folder (layout_artefacts/text/) to be looked at.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/render/font.h"
#include "engine/assets/sprite.h"
#include "engine/base/random.h"
#include "engine/core/world.h"
#include "engine/base/paths.h"
#include "engine/render/render_batch.h"
#include "engine/render/surface.h"
#include "game/state/globals.h"
#include "game/text/lang.h"
#include "game/text/msg.h"
#include "game/text/obj_dialoguer.h"
#include "game/text/obj_writer.h"
#include "game/text/speaker.h"
#include "tests/support/layout_expect.h"
#include "text_fixture.h"

namespace fs = std::filesystem;

namespace {

class TextScreenshot : public TextWorld {
protected:
    layout_test::Recording rec;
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
    // Opens a box on the buffer as it stands (at the top when `top`) and lets the text type out.
    void open_box(bool top = false) {
        auto* d = eng::instance_create<obj_dialoguer>(0, 0);
        if (top) d->side = 0;
        frames(90);
        EXPECT_EQ(eng::count<obj_writer>(), 1);
    }
    // The frame's one box of `kind`, and the writer's lines.
    const eng::LayoutBox* box(const std::string& kind) const {
        const eng::LayoutFrame& f = eng::layout_frame();
        for (size_t i = 0; i < f.box_count; ++i)
            if (f.boxes[i].kind == kind) return &f.boxes[i];
        return nullptr;
    }
    eng::LayoutRect message_ink() const {
        const eng::LayoutFrame& f = eng::layout_frame();
        eng::LayoutRect r{1e9, 1e9, -1e9, -1e9};
        for (size_t i = 0; i < f.text_count; ++i)
            if (f.texts[i].group >= 0) {
                r.x1 = std::min(r.x1, f.texts[i].r.x1), r.y1 = std::min(r.y1, f.texts[i].r.y1);
                r.x2 = std::max(r.x2, f.texts[i].r.x2), r.y2 = std::max(r.y2, f.texts[i].r.y2);
            }
        return r;
    }
    static int count_pixels(const eng::LayoutRect& r, uint32_t argb) {
        int n = 0;
        for (int y = int(r.y1); y < int(r.y2); ++y)
            for (int x = int(r.x1); x < int(r.x2); ++x) n += eng::screen_canvas().at(x, y) == argb;
        return n;
    }
    fs::path save_;
    std::string old_save_;
};

TEST_F(TextScreenshot, EnglishLightWorldBoxWithPortrait) {
    light_view();
    scr_speaker("zunka");
    msgsetloc(0, "* Hello, \\cYtraveller\\c0!&* Press \\*Z when you are ready to go on./",
              "obj_texttest_slash_Other_10_line_3_0");
    open_box();
    EXPECT_LAYOUT_CLEAN("text", "dialogue_light_portrait");
    const eng::LayoutBox* b = box("dialogue box");
    ASSERT_NE(b, nullptr);
    // The light-world box spans the screen's width at twice the view's size, at the bottom.
    EXPECT_DOUBLE_EQ(b->outer.x1, 32);
    EXPECT_DOUBLE_EQ(b->outer.x2, 610);
    EXPECT_GT(b->outer.y1, 240);
    // The text stands right of the portrait (58 view pixels in), two lines of it.
    eng::LayoutRect ink = message_ink();
    EXPECT_GE(ink.x1, b->outer.x1 + 2 * 58);
    EXPECT_GT(ink.h(), 2 * 18);
    // "traveller" is yellow, the rest white.
    EXPECT_GT(count_pixels(ink, 0xFFFFFF00u), 20);
    EXPECT_GT(count_pixels(ink, 0xFFFFFFFFu), 100);
}

TEST_F(TextScreenshot, JapaneseDarkWorldBox) {
    lang_set_system_language("ja");
    scr_trel_init_localization();
    ASSERT_EQ(lang_code(), "ja");
    global.darkzone = 1;
    scr_speaker("zunka");
    msgsetloc(0, "* Hello.&* This is a test./", "obj_texttest_slash_Other_10_line_1_0");
    ASSERT_EQ(global.msg[0].rfind("* こんにちは", 0), 0u) << global.msg[0];
    open_box();
    EXPECT_LAYOUT_CLEAN("text", "dialogue_dark_ja");
    const eng::LayoutBox* b = box("dark box");
    ASSERT_NE(b, nullptr);
    EXPECT_GT(b->outer.y1, 240);
    EXPECT_GT(message_ink().w(), 100);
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
    EXPECT_LAYOUT_CLEAN("text", "dialogue_choice");
    // Both answers are drawn, "No" (marked) in yellow, side by side in the box.
    const eng::LayoutFrame& f = eng::layout_frame();
    const eng::LayoutText *yes = nullptr, *no = nullptr;
    for (size_t i = 0; i < f.text_count; ++i) {
        if (f.texts[i].text.find("Yes") != std::string::npos) yes = &f.texts[i];
        if (f.texts[i].text.find("No") != std::string::npos) no = &f.texts[i];
    }
    ASSERT_TRUE(yes && no);
    EXPECT_LT(yes->r.x2, no->r.x1);
    EXPECT_GT(count_pixels(no->r, 0xFFFFFF00u), 10);
    EXPECT_EQ(count_pixels(yes->r, 0xFFFFFF00u), 0);
}

// The longest lines a box holds (33 cells, 26 beside a portrait, three lines) at the top and
// the bottom of the screen in both worlds.
struct BoxCase {
    bool dark, top, portrait;
    const char* name;
};
void PrintTo(const BoxCase& c, std::ostream* os) { *os << c.name; }
class DialogueLayout : public TextScreenshot, public testing::WithParamInterface<BoxCase> {};

TEST_P(DialogueLayout, TheLongestLinesStayInsideTheBox) {
    const BoxCase& c = GetParam();
    if (c.dark) global.darkzone = 1;
    else light_view();
    if (c.portrait) scr_speaker("zunka");
    else scr_speaker("no_name");
    // Lines of exactly 33 cells (26 beside the portrait), the widest letter throughout.
    const std::string w(c.portrait ? 11 : 15, 'W');
    global.msg[0] = "* " + w + " " + w + " " + w + " " + w + " " + w + " " + w + "/";
    open_box(c.top);
    EXPECT_LAYOUT_CLEAN("text", c.name);
    const eng::LayoutBox* b = box(c.dark ? "dark box" : "dialogue box");
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->outer.y1 < 240, c.top);
    EXPECT_GT(message_ink().h(), c.dark ? 2 * 36 : 2 * 36 - 4);  // three lines
}

const BoxCase box_cases[] = {
    {false, false, false, "light_bottom"}, {false, true, false, "light_top"},
    {false, false, true, "light_bottom_portrait"}, {true, false, false, "dark_bottom"},
    {true, true, false, "dark_top"}, {true, true, true, "dark_top_portrait"},
};
INSTANTIATE_TEST_SUITE_P(BothWorlds, DialogueLayout, testing::ValuesIn(box_cases),
                         [](const testing::TestParamInfo<BoxCase>& i) { return std::string(i.param.name); });

}  // namespace
