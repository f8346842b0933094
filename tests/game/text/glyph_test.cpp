// The "\*" button glyph: which picture it draws follows the current binding and pad, and
// the two kinds of glyph that push the text on.
#include <gtest/gtest.h>

#include "engine/render/font.h"
#include "engine/assets/sprite.h"
#include "engine/core/world.h"
#include "engine/platform/console.h"
#include "engine/render/draw_sprite.h"
#include "engine/render/render_batch.h"
#include "engine/render/surface.h"
#include "engine/base/paths.h"
#include "game/state/globals.h"
#include "game/text/prompts.h"
#include "game/text/obj_writer.h"
#include "text_fixture.h"

namespace {

class Glyph : public TextWorld {
protected:
    void SetUp() override {
        TextWorld::SetUp();
        eng::render_reset();
        eng::font_set_hex_dir("/usr/share/unifont");
        eng::font_catalog_load(eng::data_dir());
        eng::sprite_catalog_load(eng::data_dir());
        eng::set_platform_kind(eng::PlatformKind::pc);
        global.gamepad_type = "N/A";
        global.button0 = 32769;
    }
    void TearDown() override {
        eng::set_platform_kind(eng::PlatformKind::pc);
        global.gamepad_type = "N/A";
        global.button0 = 32769;
        eng::render_reset();
        TextWorld::TearDown();
    }
    // The 40 x 40 pixels where a glyph typed at (100, 100) lands.
    static std::vector<uint32_t> glyph_area() {
        std::vector<uint32_t> v;
        const eng::Canvas& c = eng::screen_canvas();
        for (int y = 100; y < 140; ++y)
            for (int x = 100; x < 140; ++x) v.push_back(c.at(x, y) & 0xFFFFFF);
        return v;
    }
    std::vector<uint32_t> typed_glyph(const std::string& msg) {
        global.msg[0] = msg;
        eng::instance_create<obj_writer>(100, 100);
        frames(3);
        return glyph_area();
    }
    // What drawing the sprite itself at twice size at (x, y + 2) gives.
    static std::vector<uint32_t> reference(int spr) {
        eng::set_gui_transform();
        eng::draw_clear(eng::c_black);
        eng::draw_sprite_ext(spr, 0, 100, 102, 2, 2, 0, eng::c_white, 1);
        return glyph_area();
    }
};

TEST_F(Glyph, ConfirmGlyphFollowsTheCurrentBinding) {
    std::vector<std::vector<uint32_t>> seen;
    for (double binding : {32769.0, 32770.0}) {
        SetUp();
        global.button0 = binding;
        const int spr = int(scr_getbuttonsprite("Z", true));
        ASSERT_GE(spr, 0);
        const auto got = typed_glyph("\\*Z /");
        EXPECT_EQ(got, reference(spr)) << "binding " << binding;
        seen.push_back(got);
    }
    EXPECT_NE(seen[0], seen[1]);  // rebinding confirm changes the picture
}

TEST_F(Glyph, GlyphKindFollowsThePad) {
    const int xbox = int(scr_getbuttonsprite("Z", true));
    global.gamepad_type = "Sony DualShock 4";
    const int ds4 = int(scr_getbuttonsprite("Z", true));
    ASSERT_NE(xbox, ds4);
    EXPECT_EQ(typed_glyph("\\*Z /"), reference(ds4));
}

// How far a glyph pushes the following text: the DualShock 4's wide Start glyph by 8, the
// PlayStation d-pad glyphs by 4 in Japanese only, everything else not at all.
TEST_F(Glyph, WideGlyphsMoveTheTextOn) {
    struct Case {
        eng::PlatformKind pad;
        const char* lang;
        double button0;
        const char* letter;
        double extra;
    } cases[] = {
        {eng::PlatformKind::pc, "en", 32769, "Z", 0},
        {eng::PlatformKind::ps4, "en", 32778, "Z", 8},  // confirm bound to Start
        {eng::PlatformKind::ps5, "en", 32778, "Z", 0},
        {eng::PlatformKind::ps4, "ja", 32769, "A", 4},  // d-pad left
        {eng::PlatformKind::ps5, "ja", 32769, "W", 4},
        {eng::PlatformKind::ps4, "en", 32769, "A", 0},
        {eng::PlatformKind::switch_, "ja", 32769, "A", 0},
    };
    for (const Case& c : cases) {
        auto pen_after = [&](const std::string& msg) {
            SetUp();
            eng::set_platform_kind(c.pad);
            global.lang = std::string(c.lang);
            global.button0 = c.button0;
            global.msg[0] = msg;
            auto* w = eng::instance_create<obj_writer>(100, 100);
            w->skipme = 1;
            frames(1);
            return w->pen_x;
        };
        const double plain = pen_after("ab/");
        const double with = pen_after(std::string("\\*") + c.letter + "ab/");
        EXPECT_EQ(with - plain, c.extra) << c.letter << " " << c.lang << " " << c.button0;
    }
}

}  // namespace
