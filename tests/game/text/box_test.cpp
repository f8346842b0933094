// What the dialogue box itself draws: the light-world frame's exact edges, the dark-world
// frame's animated corners, and the inside its art leaves to the words.
#include <gtest/gtest.h>
#include "engine/assets/sprite.h"
#include "engine/assets/sprite_index.h"
#include "engine/core/world.h"
#include "engine/render/draw_sprite.h"
#include "engine/render/draw.h"
#include "engine/render/font.h"
#include "engine/render/layout.h"
#include "engine/render/render_batch.h"
#include "engine/render/surface.h"
#include "engine/assets/image.h"
#include "engine/base/paths.h"
#include "game/state/globals.h"
#include "game/text/obj_dialoguer.h"
#include "game/text/obj_face.h"
#include "game/text/obj_writer.h"
#include "text_fixture.h"

namespace {

class Box : public TextWorld {
protected:
    void SetUp() override {
        TextWorld::SetUp();
        eng::render_reset();
        eng::sprite_catalog_load(eng::data_dir());
    }
    void TearDown() override {
        eng::render_reset();
        TextWorld::TearDown();
    }
    static uint32_t px(int x, int y) { return eng::screen_canvas().at(x, y) & 0xFFFFFF; }
};

TEST_F(Box, LightWorldFrameIsThreePixelsOfWhiteAroundBlack) {
    global.msg[0] = " ";
    eng::instance_create<obj_dialoguer>(0, 0);
    frames(3);
    struct Probe {
        int x, y;
        uint32_t want;
    } probes[] = {
        {16, 160, 0xFFFFFF},  {15, 160, 0},         {16, 159, 0},         {18, 162, 0xFFFFFF},
        {19, 163, 0},         {304, 235, 0xFFFFFF}, {305, 235, 0},        {304, 236, 0},
        {302, 233, 0xFFFFFF}, {301, 232, 0},        {160, 161, 0xFFFFFF}, {160, 200, 0},
    };
    for (const Probe& p : probes) EXPECT_EQ(px(p.x, p.y), p.want) << p.x << "," << p.y;
}

// Every portrait, Ylvane's body under her head included, is drawn inside the light-world frame:
// the frame's bottom edge and the screen below it show nothing of it.
TEST_F(Box, EveryPortraitStaysInsideTheLightWorldFrame) {
    for (int fc = 1; fc <= 21; ++fc) {
        int body = -1;
        double frame = 0, dx = 0, dy = 0;
        if (face_sprite_for(fc, 0, false, frame, dx, dy, body) < 0) continue;
        SCOPED_TRACE("portrait " + std::to_string(fc));
        eng::with<obj_dialoguer>([](obj_dialoguer& d) { d.instance_destroy(); });
        eng::with<obj_writer>([](obj_writer& w) { w.instance_destroy(); });
        frames(1);
        global.msg[0] = " ";
        global.fc = fc;
        global.fe = 0;
        eng::instance_create<obj_dialoguer>(0, 0);
        frames(6);
        const uint32_t below = px(8, 238);
        for (int x = 20; x < 300; ++x) {
            for (int y = 233; y <= 235; ++y) ASSERT_EQ(px(x, y), 0xFFFFFFu) << x << "," << y;
            for (int y = 236; y < 240; ++y) ASSERT_EQ(px(x, y), below) << x << "," << y;
        }
    }
}

// The corner jewels step one frame per ten draws, unless effects are simplified.
TEST_F(Box, DarkCornersAnimateUnlessEffectsAreSimplified) {
    const int corner = eng::sprite_find("spr_textbox_topleft");
    ASSERT_GE(corner, 0);
    auto corner_pixels = [](double jewel, double simplify, int frame_for_reference) {
        global.flag[8] = simplify;
        eng::set_gui_transform();
        eng::draw_clear(eng::c_black);
        double cur = jewel;
        scr_darkbox(cur, 100, 100, 300, 300);
        EXPECT_EQ(cur, jewel + 1);
        std::vector<uint32_t> got, want;
        for (int y = 100; y < 132; ++y)
            for (int x = 100; x < 132; ++x) got.push_back(px(x, y));
        eng::draw_clear(eng::c_black);
        eng::draw_sprite_ext(eng::sprite_find("spr_textbox_topleft"), frame_for_reference, 100, 100,
                             2, 2, 0, eng::c_white, 1);
        for (int y = 100; y < 132; ++y)
            for (int x = 100; x < 132; ++x) want.push_back(px(x, y));
        return got == want;
    };
    EXPECT_TRUE(corner_pixels(0, 0, 0));    // the first draw counts 1: frame 0
    EXPECT_TRUE(corner_pixels(14, 0, 1));   // the fifteenth: frame 1
    EXPECT_TRUE(corner_pixels(14, 1, 0));   // simplified: always frame 0
    EXPECT_FALSE(corner_pixels(14, 0, 0));  // frames 0 and 1 really differ
}

// The dark box's inside is what its bands' art leaves. Words 9 pixels in from its edge stand
// clear of the shipped frame; with art that fills its 32-pixel bands they stand on the frame, and
// a face hung to the box's last rows crosses it either way. A box whose art is opaque hides what
// it is drawn over, so a word under it meets nothing drawn on it.
TEST_F(Box, TheDarkBoxsInsideIsWhatItsFrameArtLeaves) {
    eng::font_catalog_load(eng::data_dir());
    const eng::LayoutRect view{0, 0, 640, 480};
    const int top = eng::sprite_find("spr_textbox_top"), left = eng::sprite_find("spr_textbox_left");
    ASSERT_GE(top, 0);
    ASSERT_GE(left, 0);
    auto box_with = [&](double face_bottom, bool word_under) {
        eng::layout_record_enable(true);
        eng::layout_frame_begin(1);
        eng::set_gui_transform();
        eng::draw_set_font(eng::font_find("fnt_main"));
        if (word_under) eng::draw_text(20, 400, "SIGNPOST");
        double cur = 0;
        scr_darkbox(cur, 24, 312, 616, 478);
        eng::draw_text(33, 400, "* Wait!");
        eng::layout_note_picture("small face", 300, face_bottom - 62, 379, face_bottom - 1);
        auto p = eng::layout_problems(eng::layout_frame(), view, eng::LayoutScope::framed);
        eng::layout_record_enable(false);
        return p;
    };
    auto has = [](const std::vector<std::string>& p, const std::string& what) {
        for (const std::string& s : p)
            if (s.find(what) != std::string::npos) return true;
        return false;
    };
    auto shipped = box_with(470, true);
    EXPECT_TRUE(shipped.empty()) << shipped[0];
    EXPECT_TRUE(has(box_with(474, false), "the small face (300, 412)-(380, 474) crosses the frame of dark box"));
    // Art that fills its bands, a little see-through as a generated box is.
    const std::vector<eng::Image> kept_top = eng::sprite_get(top)->frames, kept_left = eng::sprite_get(left)->frames;
    for (int s : {top, left})
        for (eng::Image& im : eng::sprite_get_mutable(s)->frames) std::fill(im.px.begin(), im.px.end(), 0xC0608040u);
    auto thick = box_with(470, true);
    EXPECT_TRUE(has(thick, "\"* Wait!\"")) << (thick.empty() ? "" : thick[0]);
    EXPECT_TRUE(has(thick, "crosses the frame of dark box (inside (56, 344)-(585, 447))"));
    EXPECT_TRUE(has(thick, "overlaps")) << "a see-through box shows the word under it";
    eng::sprite_get_mutable(top)->frames = kept_top;
    eng::sprite_get_mutable(left)->frames = kept_left;
}

}  // namespace
