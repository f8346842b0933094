// The software renderer: blending, pipeline state, sprite placement, shapes, surfaces, text.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include <filesystem>
#include <fstream>

#include "engine/render/font.h"
#include "engine/render/raster.h"
#include "engine/base/paths.h"
#include "engine/assets/sprite.h"
#include "engine/assets/sprite_bands.h"
#include "engine/assets/sprite_index.h"
#include "engine/render/draw.h"
#include "engine/render/render_batch.h"
#include "engine/render/sprite_query.h"
#include "engine/render/surface.h"
#include "../core/alloc_counter.h"

using namespace eng;

namespace {

uint32_t argb(int a, int r, int g, int b) {
    return uint32_t(a) << 24 | uint32_t(r) << 16 | uint32_t(g) << 8 | uint32_t(b);
}

// A run-time sprite from rows of pixels (one frame per entry of `frames`).
int make_sprite(int w, int h, const std::vector<std::vector<uint32_t>>& frames, int xo = 0,
                int yo = 0) {
    Sprite s;
    s.xorigin = xo;
    s.yorigin = yo;
    s.bbox_right = w - 1;
    s.bbox_bottom = h - 1;
    s.placeholder = false;
    for (const auto& px : frames) {
        Image im;
        im.w = w;
        im.h = h;
        im.px = px;
        s.frames.push_back(im);
    }
    return sprite_add_runtime(s);
}

// A texel that says where it came from: x in red, y in green, frame in blue.
uint32_t coded(int x, int y, int f = 0) { return argb(255, 10 + x * 20, 10 + y * 20, f * 50); }

int coded_sprite(int w, int h, int frames, int xo, int yo) {
    std::vector<std::vector<uint32_t>> fr;
    for (int f = 0; f < frames; ++f) {
        std::vector<uint32_t> px;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) px.push_back(coded(x, y, f));
        fr.push_back(px);
    }
    return make_sprite(w, h, fr, xo, yo);
}

class Render : public testing::Test {
protected:
    // Text tests use their own font catalogue so the game's spacing choices don't move them.
    static void SetUpTestSuite() {
        std::string dir = testing::TempDir() + "/render_fonts";
        std::filesystem::create_directories(dir);
        std::ofstream(dir + "/fonts.json") << R"({
            "t_main": {"hex": ["unifont.hex"], "scale": 1, "advance": 8, "line_height": 16},
            "t_big": {"hex": ["unifont.hex"], "scale": 2, "advance": 16, "line_height": 32}})";
        font_catalog_load(dir);
    }
    static void TearDownTestSuite() { font_catalog_load(data_dir()); }
    void SetUp() override { render_reset(); }
    void TearDown() override { render_reset(); }
    // A w×h surface as the target, cleared to transparent black.
    int target(int w, int h) {
        int s = surface_create(w, h);
        EXPECT_TRUE(surface_set_target(s));
        return s;
    }
    static uint32_t px(int s, int x, int y) { return surface_canvas(s)->at(x, y); }
    static int painted(int s) {
        int n = 0;
        for (uint32_t p : surface_canvas(s)->px) n += p != 0;
        return n;
    }
};

// ---- blending ----

struct BlendCase {
    const char* name;
    bool ext;
    BlendMode mode;
    BlendFactor sf, df;
    uint32_t expect;
};

TEST_F(Render, BlendFactorsMatchHandComputedPixels) {
    // Source texel r255 g0 b100 a51 (0.2) over destination r0 g200 b100 a102 (0.4).
    int spr = make_sprite(1, 1, {{argb(51, 255, 0, 100)}});
    const BlendCase cases[] = {
        {"normal", false, bm_normal, bm_zero, bm_zero, argb(92, 51, 160, 100)},
        {"add", false, bm_add, bm_zero, bm_zero, argb(112, 51, 200, 120)},
        {"subtract", false, bm_subtract, bm_zero, bm_zero, argb(92, 0, 200, 80)},
        {"max", false, bm_max, bm_zero, bm_zero, argb(92, 51, 200, 81)},
        {"dest_alpha", true, bm_normal, bm_dest_alpha, bm_inv_dest_alpha, argb(82, 102, 120, 100)},
        {"zero_srccol", true, bm_normal, bm_zero, bm_src_colour, argb(20, 0, 0, 39)},
        {"one_zero", true, bm_normal, bm_one, bm_zero, argb(51, 255, 0, 100)},
        {"saturate", true, bm_normal, bm_src_alpha_saturate, bm_one, argb(153, 51, 200, 120)},
        {"invsrca_destcol", true, bm_normal, bm_inv_src_alpha, bm_dest_colour,
         argb(82, 204, 157, 119)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        render_reset();
        int s = target(1, 1);
        draw_clear_alpha(make_color_rgb(0, 200, 100), 0.4);
        if (c.ext) set_blend_ext(c.sf, c.df);
        else set_blend_mode(c.mode);
        draw_sprite(spr, 0, 0, 0);
        EXPECT_EQ(px(s, 0, 0), c.expect);
    }
}

TEST_F(Render, AlphaOnlyWritesKeepColour) {
    int s = target(2, 1);
    draw_clear(make_color_rgb(10, 20, 30));
    // The clipping mask trick: zero the alpha, then mark one pixel visible.
    set_colour_write(false, false, false, true);
    draw_clear_alpha(c_white, 0);
    EXPECT_EQ(px(s, 0, 0), argb(0, 10, 20, 30));
    set_blend_mode(bm_normal);
    set_blend_enable(false);
    draw_set_colour(c_red);
    draw_point(1, 0);
    EXPECT_EQ(px(s, 0, 0), argb(0, 10, 20, 30));
    EXPECT_EQ(px(s, 1, 0), argb(255, 10, 20, 30));
    // Later drawing blended by destination alpha shows only where the mask is set.
    set_blend_enable(true);
    set_colour_write(true, true, true, true);
    set_blend_ext(bm_dest_alpha, bm_inv_dest_alpha);
    draw_rectangle(0, 0, 1, 0, false);
    EXPECT_EQ(px(s, 0, 0) & 0xFFFFFF, 0x0A141Eu);
    EXPECT_EQ(px(s, 1, 0) & 0xFFFFFF, 0xFF0000u);
}

TEST_F(Render, AlphaTestDiscardsAtOrBelowReference) {
    int spr = make_sprite(4, 1, {{argb(0, 255, 0, 0), argb(10, 255, 0, 0), argb(11, 255, 0, 0),
                                  argb(255, 255, 0, 0)}});
    int s = target(4, 1);
    draw_clear_alpha(c_blue, 1);
    set_blend_enable(false);  // so even faint pixels would land
    set_alpha_test(true, 10);
    draw_sprite(spr, 0, 0, 0);
    EXPECT_EQ(px(s, 0, 0), argb(255, 0, 0, 255));
    EXPECT_EQ(px(s, 1, 0), argb(255, 0, 0, 255));
    EXPECT_EQ(px(s, 2, 0), argb(11, 255, 0, 0));
    EXPECT_EQ(px(s, 3, 0), argb(255, 255, 0, 0));
    set_alpha_test(false);
    draw_sprite(spr, 0, 0, 0);
    EXPECT_EQ(px(s, 0, 0), argb(0, 255, 0, 0));
}

TEST_F(Render, FogTakesOneColourKeepsAlpha) {
    int spr = make_sprite(2, 1, {{argb(255, 255, 0, 0), argb(128, 0, 255, 0)}});
    int s = target(2, 1);
    draw_clear(c_black);
    set_fog(true, c_blue);
    draw_sprite(spr, 0, 0, 0);
    EXPECT_EQ(px(s, 0, 0), argb(255, 0, 0, 255));
    EXPECT_EQ(px(s, 1, 0) & 0xFFFFFF, 0x000080u);
    set_fog(false);
    draw_sprite(spr, 0, 0, 0);
    EXPECT_EQ(px(s, 0, 0), argb(255, 255, 0, 0));
}

TEST_F(Render, PaletteRowsSwapWholeAndFractional) {
    // Rows: red -> green -> blue; white -> black -> yellow.
    int pal = make_sprite(3, 2, {{argb(255, 255, 0, 0), argb(255, 0, 255, 0), argb(255, 0, 0, 255),
                                  argb(255, 255, 255, 255), argb(255, 0, 0, 0),
                                  argb(255, 255, 255, 0)}});
    int spr = make_sprite(3, 1, {{argb(255, 255, 0, 0), argb(255, 255, 255, 255),
                                  argb(255, 50, 60, 70)}});
    struct Case {
        double index;
        uint32_t a, b;
    } cases[] = {
        {0, argb(255, 255, 0, 0), argb(255, 255, 255, 255)},
        {1, argb(255, 0, 255, 0), argb(255, 0, 0, 0)},
        {2, argb(255, 0, 0, 255), argb(255, 255, 255, 0)},
        {1.5, argb(255, 0, 128, 128), argb(255, 128, 128, 0)},
        {9, argb(255, 0, 0, 255), argb(255, 255, 255, 0)},  // clamps to the last palette
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.index);
        render_reset();
        int s = target(3, 1);
        pal_swap_set(pal, 0, c.index);
        draw_sprite(spr, 0, 0, 0);
        EXPECT_EQ(px(s, 0, 0), c.a);
        EXPECT_EQ(px(s, 1, 0), c.b);
        EXPECT_EQ(px(s, 2, 0), argb(255, 50, 60, 70));  // not in the palette
    }
    pal_swap_reset();
    EXPECT_FALSE(pal_swap_active());
}

// ---- sprites ----

struct Place {
    const char* name;
    double xs, ys, angle;
    // Texel (tx, ty) expected at pixel (px, py).
    int tx, ty, px, py;
    int count;  // pixels painted in all
};

TEST_F(Render, SpritePlacementScaleMirrorRotateOrigin) {
    int spr = coded_sprite(4, 2, 1, 1, 1);  // origin (1, 1)
    const Place cases[] = {
        {"plain", 1, 1, 0, 0, 0, 4, 4, 8},
        {"plain far corner", 1, 1, 0, 3, 1, 7, 5, 8},
        {"mirror x", -1, 1, 0, 0, 0, 5, 4, 8},
        {"mirror x far", -1, 1, 0, 3, 0, 2, 4, 8},
        {"mirror y", 1, -1, 0, 0, 0, 4, 5, 8},
        {"mirror y far", 1, -1, 0, 0, 1, 4, 4, 8},
        {"scale 2", 2, 2, 0, 0, 0, 3, 3, 32},
        {"scale 2 last", 2, 2, 0, 3, 1, 10, 6, 32},
        {"rotate 90 ccw", 1, 1, 90, 0, 0, 4, 5, 8},
        {"rotate 90 ccw far", 1, 1, 90, 3, 0, 4, 2, 8},
        {"rotate 180", 1, 1, 180, 0, 0, 5, 5, 8},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        render_reset();
        int s = target(12, 12);
        draw_sprite_ext(spr, 0, 5, 5, c.xs, c.ys, c.angle, c_white, 1);
        EXPECT_EQ(px(s, c.px, c.py), coded(c.tx, c.ty));
        EXPECT_EQ(painted(s), c.count);
    }
}

TEST_F(Render, RotatedSpriteCoversItsArea) {
    int spr = make_sprite(10, 10, {std::vector<uint32_t>(100, argb(255, 255, 255, 255))}, 5, 5);
    int s = target(32, 32);
    draw_sprite_ext(spr, 0, 16, 16, 1, 1, 45, c_white, 1);
    // The diamond |x|+|y| < 5√2 around a pixel corner holds 4·(1+…+7) pixel centres.
    EXPECT_EQ(painted(s), 112);
    EXPECT_NE(px(s, 16, 16), 0u);
    EXPECT_NE(px(s, 16, 16 - 6), 0u);  // the diamond's top reaches 7 pixels up
    EXPECT_EQ(px(s, 16 - 5, 16 - 5), 0u);  // the unrotated corner is empty
}

TEST_F(Render, FrameIndexWrapsWithFloor) {
    int spr = coded_sprite(1, 1, 3, 0, 0);
    const struct {
        double frame;
        int expect;
    } cases[] = {{0, 0}, {2.9, 2}, {3, 0}, {4.5, 1}, {-1, 2}, {-0.5, 2}, {-3, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.frame);
        render_reset();
        int s = target(1, 1);
        draw_sprite(spr, c.frame, 0, 0);
        EXPECT_EQ(px(s, 0, 0), coded(0, 0, c.expect));
    }
}

TEST_F(Render, MissingSpriteDrawsNothing) {
    int s = target(4, 4);
    draw_sprite(-1, 0, 0, 0);
    draw_sprite_ext(123456, 0, 0, 0, 1, 1, 0, c_white, 1);
    draw_sprite_stretched(-1, 0, 0, 0, 4, 4);
    draw_sprite_tiled(-1, 0, 0, 0);
    EXPECT_EQ(painted(s), 0);
}

TEST_F(Render, PartStretchedAndTiled) {
    int spr = coded_sprite(4, 2, 1, 1, 1);
    {
        int s = target(8, 8);
        draw_sprite_part(spr, 0, 1, 0, 2, 2, 0, 0);  // origin ignored
        EXPECT_EQ(px(s, 0, 0), coded(1, 0));
        EXPECT_EQ(px(s, 1, 1), coded(2, 1));
        EXPECT_EQ(painted(s), 4);
        // A part hanging off the frame is clipped, the rest stays in place.
        render_reset();
        s = target(8, 8);
        draw_sprite_part(spr, 0, -1, 0, 3, 1, 2, 2);
        EXPECT_EQ(px(s, 2, 2), 0u);
        EXPECT_EQ(px(s, 3, 2), coded(0, 0));
        EXPECT_EQ(painted(s), 2);
    }
    {
        render_reset();
        int s = target(8, 8);
        draw_sprite_stretched(spr, 0, 0, 0, 8, 6);
        EXPECT_EQ(px(s, 0, 0), coded(0, 0));
        EXPECT_EQ(px(s, 7, 5), coded(3, 1));
        EXPECT_EQ(px(s, 2, 3), coded(1, 1));
        EXPECT_EQ(painted(s), 48);
    }
    {
        render_reset();
        int s = target(9, 5);
        draw_sprite_tiled(spr, 0, 1, 1);  // a copy's origin at (1, 1): its top-left at (0, 0)
        EXPECT_EQ(painted(s), 45);
        EXPECT_EQ(px(s, 0, 0), coded(0, 0));
        EXPECT_EQ(px(s, 4, 0), coded(0, 0));
        EXPECT_EQ(px(s, 7, 3), coded(3, 1));
    }
}

// Where a picture shows: runs of rows sharing their first and last visible texel; a picture
// too ragged for a few runs has its bounding box.
TEST(VisibleBands, RunsOfRowsWithTheSameVisibleTexels) {
    const uint32_t o = 0xFF102030u, c = 0x00FFFFFFu;  // shown; clear (colour without alpha)
    struct Case {
        const char* name;
        int w, h;
        std::vector<uint32_t> px;
        std::vector<VisibleBand> bands;
    } cases[] = {
        {"all clear", 3, 2, {c, c, c, c, c, c}, {}},
        {"all shown", 2, 2, {o, o, o, o}, {{0, 2, 0, 2}}},
        {"a grid tile's corner", 4, 4, {o, o, o, o, o, c, c, c, o, c, c, c, o, c, c, c},
         {{0, 1, 0, 4}, {1, 4, 0, 1}}},
        {"clear rows between", 3, 4, {c, o, c, c, c, c, c, c, c, o, c, o}, {{0, 1, 1, 2}, {3, 4, 0, 3}}},
        {"a staircase", 8, 8, {}, {{0, 8, 0, 8}}},
    };
    cases[4].px.assign(64, c);
    for (int y = 0; y < 8; ++y) cases[4].px[size_t(y * 8 + y)] = o;
    for (const Case& k : cases) {
        Image im;
        im.w = k.w;
        im.h = k.h;
        im.px = k.px;
        const std::vector<VisibleBand> got = visible_bands(im);
        ASSERT_EQ(got.size(), k.bands.size()) << k.name;
        for (size_t i = 0; i < got.size(); ++i) {
            EXPECT_EQ(got[i].y0, k.bands[i].y0) << k.name << " band " << i;
            EXPECT_EQ(got[i].y1, k.bands[i].y1) << k.name << " band " << i;
            EXPECT_EQ(got[i].x0, k.bands[i].x0) << k.name << " band " << i;
            EXPECT_EQ(got[i].x1, k.bands[i].x1) << k.name << " band " << i;
        }
    }
}

// A strip's frame is drawn only where its texels show, and the pixels are those of the whole
// frame drawn: tiled, at two alphas, added, in part, over a backdrop of every colour.
TEST_F(Render, PicturesFromAStripDrawOnlyWhereTheyShowWithTheSamePixels) {
    const int grid = sprite_find("spr_battlebg_grid");
    ASSERT_NE(sprite_get(grid), nullptr);
    const std::vector<VisibleBand>* bands = sprite_frame_bands(grid, 0);
    ASSERT_NE(bands, nullptr) << "a picture from a strip has its bands";
    ASSERT_FALSE(bands->empty());
    int shown = 0;
    for (const VisibleBand& b : *bands) shown += (b.y1 - b.y0) * (b.x1 - b.x0);
    EXPECT_LT(shown, sprite_get(grid)->width * sprite_get(grid)->height / 4) << "mostly clear";
    const int whole = sprite_duplicate(grid);  // made at run time: drawn whole
    ASSERT_EQ(sprite_frame_bands(whole, 0), nullptr);
    auto picture = [&](int spr) {
        render_reset();
        const int s = target(260, 190);
        draw_rectangle_colour(0, 0, 260, 190, make_color_rgb(250, 10, 30), make_color_rgb(20, 240, 90),
                              make_color_rgb(5, 60, 250), make_color_rgb(200, 200, 0), false);
        draw_sprite_tiled_ext(spr, 0, -37, -21, 1, 1, c_white, 0.5);
        draw_sprite_tiled_ext(spr, 0, 13, 8, 1, 1, make_color_rgb(255, 128, 0), 1);
        set_blend_mode(bm_add);
        draw_sprite_ext(spr, 0, 120, 60, 1, 1, 0, c_white, 0.75);
        set_blend_mode(bm_normal);
        draw_sprite_part(spr, 0, 1, 1, 40, 30, 200, 150);
        draw_sprite_ext(spr, 0, 30.5, 100, 1, 1, 0, c_white, 1);  // between pixels: drawn whole
        return surface_canvas(s)->px;
    };
    const std::vector<uint32_t> trimmed = picture(grid), drawn_whole = picture(whole);
    EXPECT_TRUE(trimmed == drawn_whole);
}

TEST_F(Render, ColourBlendAndAlphaTintTheSprite) {
    int spr = make_sprite(1, 1, {{argb(255, 200, 100, 50)}});
    int s = target(1, 1);
    draw_sprite_ext(spr, 0, 0, 0, 1, 1, 0, make_color_rgb(128, 255, 0), 1);
    EXPECT_EQ(px(s, 0, 0), argb(255, 100, 100, 0));
    draw_clear_alpha(c_black, 1);
    draw_sprite_ext(spr, 0, 0, 0, 1, 1, 0, c_white, 0.5);
    EXPECT_EQ(px(s, 0, 0) & 0xFFFFFF, 0x643219u);  // half of 200, 100, 50
}

TEST_F(Render, SpritePosAndGeneralCornerColours) {
    int spr = make_sprite(2, 2, {std::vector<uint32_t>(4, argb(255, 255, 255, 255))});
    int s = target(8, 8);
    draw_sprite_pos(spr, 0, 0, 0, 8, 0, 8, 8, 0, 8, 1);
    EXPECT_EQ(painted(s), 64);
    render_reset();
    s = target(4, 4);
    draw_sprite_general(spr, 0, 0, 0, 2, 2, 0, 0, 2, 2, 0, c_red, c_red, c_blue, c_blue, 1);
    EXPECT_GT(px(s, 0, 0) >> 16 & 255, 150u);  // red at the top
    EXPECT_GT(px(s, 0, 3) & 255, 150u);        // blue at the bottom
}

// ---- primitives ----

TEST_F(Render, RectanglesTakeInclusiveCornersAndDrawEachPixelOnce) {
    int s = target(8, 8);
    draw_rectangle(1, 1, 3, 2, false);
    EXPECT_EQ(painted(s), 6);
    EXPECT_NE(px(s, 3, 2), 0u);
    EXPECT_EQ(px(s, 4, 2), 0u);
    // Outline at half alpha: every edge pixel once (corners not doubled), the inside empty.
    render_reset();
    s = target(8, 8);
    draw_set_alpha(0.5);
    draw_rectangle(0, 0, 3, 3, true);
    EXPECT_EQ(painted(s), 12);
    EXPECT_EQ(px(s, 1, 1), 0u);
    for (auto [x, y] : {std::pair{0, 0}, {3, 0}, {3, 3}, {0, 3}, {1, 0}, {0, 2}})
        EXPECT_EQ(px(s, x, y), px(s, 2, 0)) << x << "," << y;
    // Reversed corners are the same rectangle.
    render_reset();
    s = target(8, 8);
    draw_rectangle(3, 2, 1, 1, false);
    EXPECT_EQ(painted(s), 6);
}

TEST_F(Render, RectangleCornerColours) {
    int s = target(2, 2);
    draw_rectangle_colour(0, 0, 1, 1, c_red, c_lime, c_blue, c_white, false);
    EXPECT_GT(px(s, 0, 0) >> 16 & 255, px(s, 1, 0) >> 16 & 255);
    EXPECT_GT(px(s, 1, 0) >> 8 & 255, px(s, 0, 0) >> 8 & 255);
    EXPECT_GT(px(s, 1, 1) & 255, px(s, 1, 0) & 255);
}

TEST_F(Render, LinesIncludeBothEnds) {
    int s = target(8, 8);
    draw_line(0, 2, 4, 2);
    EXPECT_EQ(painted(s), 5);
    for (int x = 0; x <= 4; ++x) EXPECT_NE(px(s, x, 2), 0u) << x;
    render_reset();
    s = target(8, 8);
    draw_line(2, 6, 2, 1);
    EXPECT_EQ(painted(s), 6);
    render_reset();
    s = target(8, 8);
    draw_line(0, 0, 7, 7);  // a diagonal passes through every diagonal pixel
    for (int i = 0; i < 8; ++i) EXPECT_NE(px(s, i, i), 0u) << i;
    EXPECT_EQ(px(s, 7, 0), 0u);
}

TEST_F(Render, TrianglesSharingAnEdgeDrawEachPixelOnce) {
    int s = target(8, 8);
    draw_set_alpha(0.5);
    draw_triangle(0, 0, 8, 0, 8, 8, false);
    draw_triangle(0, 0, 8, 8, 0, 8, false);
    EXPECT_EQ(painted(s), 64);
    for (uint32_t p : surface_canvas(s)->px) EXPECT_EQ(p, px(s, 0, 7));
    // The same with a triangle strip of a textured quad.
    render_reset();
    s = target(8, 8);
    int spr = make_sprite(1, 1, {{argb(128, 255, 255, 255)}});
    prim_begin(pr_trianglestrip, spr, 0);
    prim_vertex(0, 0, 0, 0, c_white, 1);
    prim_vertex(8, 0, 1, 0, c_white, 1);
    prim_vertex(0, 8, 0, 1, c_white, 1);
    prim_vertex(8, 8, 1, 1, c_white, 1);
    prim_end();
    EXPECT_EQ(painted(s), 64);
    for (uint32_t p : surface_canvas(s)->px) EXPECT_EQ(p, px(s, 0, 0));
}

TEST_F(Render, CirclesAndEllipses) {
    int s = target(17, 17);
    draw_set_circle_precision(64);
    draw_circle(8.5, 8.5, 6, false);
    // Area close to pi r^2, symmetric, centred.
    EXPECT_NEAR(painted(s), M_PI * 36, 6);
    EXPECT_NE(px(s, 8, 8), 0u);
    EXPECT_EQ(px(s, 1, 1), 0u);
    EXPECT_EQ(px(s, 8, 3) != 0, px(s, 8, 13) != 0);
    render_reset();
    s = target(17, 17);
    draw_set_circle_precision(64);
    draw_circle(8.5, 8.5, 6, true);
    EXPECT_EQ(px(s, 8, 8), 0u);  // outline only
    EXPECT_NE(px(s, 14, 8), 0u);
    render_reset();
    s = target(20, 10);
    draw_ellipse_colour(0, 0, 20, 10, c_white, c_black, false);
    EXPECT_GT(px(s, 10, 5) & 255, 200u);  // white centre
    EXPECT_EQ(px(s, 0, 0), 0u);
    EXPECT_NE(px(s, 2, 5), 0u);
}

TEST_F(Render, UntexturedPrimsAndPoints) {
    int s = target(4, 4);
    prim_begin(pr_pointlist);
    prim_vertex(0, 0, c_red, 1);
    prim_vertex(3.7, 2.2, c_blue, 1);
    prim_end();
    EXPECT_EQ(px(s, 0, 0), argb(255, 255, 0, 0));
    EXPECT_EQ(px(s, 3, 2), argb(255, 0, 0, 255));
    EXPECT_EQ(painted(s), 2);
    prim_vertex(1, 1, c_red, 1);  // outside a batch: ignored
    EXPECT_EQ(px(s, 1, 1), 0u);
}

// ---- surfaces ----

TEST_F(Render, SurfaceTargetStackAndReadBack) {
    int a = surface_create(4, 4), b = surface_create(2, 2);
    EXPECT_EQ(surface_get_target(), -1);
    ASSERT_TRUE(surface_set_target(a));
    ASSERT_TRUE(surface_set_target(b));
    draw_clear(make_color_rgb(1, 2, 3));
    surface_reset_target();
    EXPECT_EQ(surface_get_target(), a);
    draw_clear_alpha(make_color_rgb(10, 20, 30), 0.5);
    surface_reset_target();
    EXPECT_EQ(surface_get_target(), -1);
    surface_reset_target();  // popping an empty stack is harmless
    EXPECT_EQ(surface_getpixel(b, 1, 1), make_color_rgb(1, 2, 3));
    EXPECT_EQ(surface_getpixel_ext(a, 0, 0), 0x801E140Au);
    EXPECT_EQ(surface_getpixel(a, 9, 9), 0u);
    std::vector<uint8_t> rgba = surface_copy_to_rgba(a);
    ASSERT_EQ(rgba.size(), 4u * 4 * 4);
    EXPECT_EQ((std::vector<uint8_t>{rgba[0], rgba[1], rgba[2], rgba[3]}),
              (std::vector<uint8_t>{10, 20, 30, 128}));
    EXPECT_EQ(surface_get_width(b), 2);
}

TEST_F(Render, FreedSurfacesAreGoneForGood) {
    int a = surface_create(2, 2);
    ASSERT_TRUE(surface_set_target(a));
    surface_free(a);
    EXPECT_FALSE(surface_exists(a));
    EXPECT_EQ(surface_get_target(), -1);  // freeing a target pops it
    EXPECT_FALSE(surface_set_target(a));
    EXPECT_EQ(surface_get_width(a), -1);
    EXPECT_TRUE(surface_copy_to_rgba(a).empty());
    int b = surface_create(2, 2);
    EXPECT_NE(a, b);  // ids are not reused
    EXPECT_EQ(surface_create(0, 5), -1);
    surface_free(application_surface());
    EXPECT_TRUE(surface_exists(application_surface()));
}

TEST_F(Render, SurfacesDrawAndBecomeSprites) {
    int a = surface_create(3, 2);
    surface_set_target(a);
    draw_clear(c_red);
    draw_set_colour(c_blue);
    draw_point(2, 1);
    surface_reset_target();
    int spr = sprite_create_from_surface(a, 1, 0, 5, 5, 1, 0);  // clipped to 2×2
    ASSERT_GE(spr, 0);
    EXPECT_EQ(sprite_get_width(spr), 2);
    EXPECT_EQ(sprite_get_height(spr), 2);
    int s = target(4, 4);
    draw_sprite(spr, 0, 1, 0);
    EXPECT_EQ(px(s, 1, 1), argb(255, 0, 0, 255));
    EXPECT_EQ(px(s, 0, 0), argb(255, 255, 0, 0));
    draw_clear_alpha(c_black, 0);
    draw_surface_stretched(a, 0, 0, 4, 4);
    EXPECT_EQ(px(s, 3, 3), argb(255, 0, 0, 255));
    EXPECT_EQ(sprite_create_from_surface(a, 5, 5, 2, 2, 0, 0), -1);
    // A surface drawn onto itself reads what it held before.
    surface_set_target(a);
    draw_surface(a, 1, 0);
    EXPECT_EQ(surface_canvas(a)->at(2, 1), argb(255, 255, 0, 0));
}

// A fill over the whole of a picture hides what was drawn under it, whether queued or written,
// and what is drawn or read after it sees the fill, never what it hid.
TEST_F(Render, FillsOverAWholePictureShowInTheirPlaceAmongTheDraws) {
    const int spr = coded_sprite(2, 2, 1, 0, 0);
    const int a = target(4, 4);
    const int b = surface_create(2, 2), c = surface_create(2, 2), d = surface_create(1, 1);
    render_batch_begin();
    draw_sprite(spr, 0, 0, 0);  // hidden by the red below
    draw_set_colour(c_red);
    draw_rectangle(-1, -1, 9, 9, false);
    draw_sprite(spr, 0, 2, 2);  // over the red
    // Cleared, then read as a picture before anything else touches it.
    surface_set_target(b);
    draw_clear(c_blue);
    surface_reset_target();
    draw_surface(b, 0, 2);
    // Read while it holds lime, then filled all over in yellow: what read it keeps the lime.
    surface_set_target(c);
    draw_clear(c_lime);
    surface_reset_target();
    draw_surface(c, 2, 0);
    surface_set_target(c);
    draw_set_colour(c_yellow);
    draw_rectangle(0, 0, 1, 1, false);
    surface_reset_target();
    // A half-clear fill over everything blends with the clear under it.
    surface_set_target(d);
    draw_clear(c_white);
    draw_set_colour(c_black);
    draw_set_alpha(0.5);
    draw_rectangle(0, 0, 0, 0, false);
    draw_set_alpha(1);
    surface_reset_target();
    render_batch_end();
    EXPECT_EQ(px(a, 0, 0), argb(255, 255, 0, 0));
    EXPECT_EQ(px(a, 1, 0), argb(255, 255, 0, 0));
    EXPECT_EQ(px(a, 2, 2), coded(0, 0));
    EXPECT_EQ(px(a, 3, 3), coded(1, 1));
    EXPECT_EQ(px(a, 0, 2), argb(255, 0, 0, 255));
    EXPECT_EQ(px(a, 1, 3), argb(255, 0, 0, 255));
    EXPECT_EQ(px(a, 2, 0), argb(255, 0, 255, 0));
    EXPECT_EQ(px(a, 3, 1), argb(255, 0, 255, 0));
    EXPECT_EQ(px(c, 0, 0), argb(255, 255, 255, 0));
    EXPECT_EQ(px(d, 0, 0) & 0xFFFFFFu, 0x7F7F7Fu);
}

// A picture filled over again and again drops the draws queued for it; the queue's record of
// how they draw must go with them, or it runs past its end after a few hundred such fills
// (within a batch or over many frames' batches).
TEST_F(Render, APictureFilledOverAndOverKeepsTheQueueSound) {
    const int spr = coded_sprite(2, 2, 1, 0, 0);
    const int a = target(4, 4);
    render_batch_begin();
    for (int i = 0; i < 700; ++i) {
        draw_clear(c_black);
        set_blend_mode(bm_add);
        draw_sprite(spr, 0, 0, 0);
        set_blend_mode(bm_normal);
        draw_sprite(spr, 0, 2, 2);
    }
    render_batch_end();
    EXPECT_EQ(px(a, 0, 0), coded(0, 0));
    EXPECT_EQ(px(a, 3, 3), coded(1, 1));
    EXPECT_EQ(px(a, 3, 0), argb(255, 0, 0, 0));
}

// Solid rectangles drawn onto a freshly cleared picture land in order over the clear, under
// whatever is drawn after them, and are what a read of the picture sees; a later fill over
// the whole picture hides them; a clear of another picture first puts them down.
TEST_F(Render, RectanglesOverAClearShowInOrderUnderLaterDraws) {
    const int spr = coded_sprite(2, 2, 1, 0, 0);
    const int a = target(40, 4);
    const int b = surface_create(3, 1), c = surface_create(2, 1), d = surface_create(1, 1);
    render_batch_begin();
    draw_clear(c_blue);
    for (int k = 0; k < 40; ++k) {  // more than ever wait at once
        draw_set_colour(k % 2 ? c_lime : c_red);
        draw_rectangle(k, 0, k, 3, false);
    }
    draw_set_colour(c_black);
    draw_set_alpha(0.5);
    draw_rectangle(0, 0, 1, 0, false);  // over the first two columns' top pixels
    draw_set_alpha(1);
    draw_rectangle_colour(4, 1, 5, 1, c_white, c_white, c_white, c_white, false);
    draw_sprite(spr, 0, 0, 2);
    // Read as a picture right after its rectangles.
    surface_set_target(b);
    draw_clear(c_black);
    draw_set_colour(c_yellow);
    draw_rectangle(1, 0, 1, 0, false);
    surface_reset_target();
    draw_surface(b, 10, 3);
    // Filled all over again: the rectangle under the new fill is never seen.
    surface_set_target(c);
    draw_clear(c_black);
    draw_set_colour(c_red);
    draw_rectangle(0, 0, 0, 0, false);
    draw_clear(c_white);
    surface_reset_target();
    // Waiting on d when d's clear comes: put down first.
    surface_set_target(d);
    draw_clear(c_black);
    draw_set_colour(c_lime);
    draw_rectangle(0, 0, 0, 0, false);
    surface_reset_target();
    surface_set_target(c);
    draw_clear_alpha(c_white, 1);
    surface_reset_target();
    // Dimming layers over the whole of a clear: blended, added, and after a rectangle.
    const int e = surface_create(2, 1), f = surface_create(2, 1), g = surface_create(2, 1);
    surface_set_target(e);
    draw_clear(make_color_rgb(200, 100, 40));
    draw_set_colour(c_black);
    draw_set_alpha(0.25);
    draw_rectangle(-5, -5, 9, 9, false);
    draw_set_colour(c_white);
    draw_rectangle(-5, -5, 9, 9, false);
    surface_reset_target();
    surface_set_target(f);
    draw_clear(make_color_rgb(200, 100, 40));
    set_blend_mode(bm_add);
    draw_set_colour(make_color_rgb(100, 100, 100));
    draw_set_alpha(0.5);
    draw_rectangle(-5, -5, 9, 9, false);
    set_blend_mode(bm_normal);
    surface_reset_target();
    surface_set_target(g);
    draw_clear(c_white);
    draw_set_colour(c_red);
    draw_set_alpha(1);
    draw_rectangle(0, 0, 0, 0, false);
    draw_set_colour(c_black);
    draw_set_alpha(0.5);
    draw_rectangle(-5, -5, 9, 9, false);
    draw_set_alpha(1);
    surface_reset_target();
    render_batch_end();
    // Black at 64/255 (rgb 150 75 30, alpha 191 + 16), then white at 64/255 over that; the
    // alpha channel blends the same way.
    EXPECT_EQ(px(e, 1, 0), argb(171, 176, 120, 86)) << std::hex << px(e, 1, 0);
    EXPECT_EQ(px(f, 0, 0), argb(255, 250, 150, 90)) << std::hex << px(f, 0, 0);
    EXPECT_EQ(px(g, 0, 0) & 0xFFFFFFu, 0x7F0000u);
    EXPECT_EQ(px(g, 1, 0) & 0xFFFFFFu, 0x7F7F7Fu);
    const uint32_t red = argb(255, 255, 0, 0), lime = argb(255, 0, 255, 0);
    for (int k = 2; k < 40; ++k) {
        SCOPED_TRACE(k);
        if (k == 4 || k == 5 || k == 10 || k == 11 || k == 12) continue;
        EXPECT_EQ(px(a, k, 0), k % 2 ? lime : red);
        EXPECT_EQ(px(a, k, 3), k % 2 ? lime : red);
    }
    EXPECT_EQ(px(a, 0, 0) & 0xFFFFFFu, 0x7F0000u);
    EXPECT_EQ(px(a, 1, 0) & 0xFFFFFFu, 0x007F00u);
    EXPECT_EQ(px(a, 0, 1), red);
    EXPECT_EQ(px(a, 4, 1), 0xFFFFFFFFu);
    EXPECT_EQ(px(a, 4, 0), red);
    EXPECT_EQ(px(a, 0, 2), coded(0, 0));
    EXPECT_EQ(px(a, 1, 3), coded(1, 1));
    EXPECT_EQ(px(a, 10, 3), argb(255, 0, 0, 0));
    EXPECT_EQ(px(a, 11, 3), argb(255, 255, 255, 0));
    EXPECT_EQ(px(a, 11, 2), lime);
    EXPECT_EQ(px(c, 0, 0), 0xFFFFFFFFu);
    EXPECT_EQ(px(d, 0, 0), lime);
}

// A clear with rectangles waiting on it, under a queue heavy enough to go down a few rows at a
// time: each stretch of rows takes the clear, the rectangles and the draws, and the picture
// must come out as it does with every draw put down in turn. The rectangles cross the
// stretches' edges (whole, shaded top to bottom, shaded at four corners, translucent, added,
// their edges off pixel centres) and the draws stack over them.
TEST_F(Render, RectanglesOnAClearGoDownWithTheQueueRowsAtATime) {
    const int W = 80, H = 100;
    std::vector<uint32_t> stripes;
    for (int y = 0; y < 10; ++y)
        for (int x = 0; x < W / 2; ++x) stripes.push_back(y < 5 ? argb(120, 200, 40, 90) : argb(255, x * 6, 30, 200));
    const int tall = make_sprite(W / 2, 10, {stripes});  // drawn twice its size
    const int spr = coded_sprite(3, 3, 1, 0, 0);
    const int a = surface_create(W, H);
    auto play = [&](bool read_each, bool batched, int threads) {
        render_set_threads(threads);
        if (batched) render_batch_begin();
        surface_set_target(a);
        draw_clear(make_color_rgb(30, 60, 90));
        draw_set_colour(c_red);
        draw_rectangle(2, 20, 70, 40, false);  // over the first stretch's last rows
        draw_rectangle_colour(0, 10, 79, 70, c_lime, c_lime, c_blue, c_blue, false);
        draw_rectangle_colour(5, 28, 75, 99, c_white, c_red, c_blue, c_black, false);
        draw_set_alpha(0.4);
        draw_set_colour(c_yellow);
        draw_rectangle(-4, -4, 60, 150, false);
        set_blend_mode(bm_add);
        draw_set_colour(make_color_rgb(60, 20, 10));
        draw_rectangle(10.5, 31.5, 78.25, 64.5, false);
        set_blend_mode(bm_normal);
        draw_set_alpha(1);
        if (read_each) (void)surface_getpixel(a, 0, 0);
        draw_set_alpha(0.5);
        for (int i = 0; i < 6; ++i) draw_sprite_ext(tall, 0, 0, 25, 2, 2, 0, c_white, 0.5);  // stacked
        for (int y = -10; y < H; y += 13) draw_sprite_ext(tall, 0, 0, y, 2, 2, 0, c_white, 0.5);
        draw_set_alpha(1);
        for (int y = 0; y < H; y += 9) draw_sprite(spr, 0, y % W, y);
        surface_reset_target();
        if (batched) render_batch_end();
        render_set_threads(0);
        return surface_canvas(a)->px;
    };
    for (const int lanes : {16, 8}) {
        SCOPED_TRACE(lanes);
        eng::raster::set_max_lanes(lanes);
        const std::vector<uint32_t> apart = play(true, false, 1);
        ASSERT_NE(apart[size_t(50) * W + 7], apart[size_t(50) * W + 79]);  // the rectangles show
        EXPECT_EQ(play(false, false, 1), apart);
        EXPECT_EQ(play(false, true, 1), apart);
        EXPECT_EQ(play(false, true, 0), apart);
        EXPECT_EQ(play(true, true, 1), apart);
    }
    eng::raster::set_max_lanes(16);
}

// Translucent rectangles one after another wait to go down together; whatever comes between
// them (a sprite, a line, another picture, a fill, a read) must still see them in their place,
// as a read after every draw does.
TEST_F(Render, TranslucentRectanglesThatWaitShowInTheirPlaceAmongOtherDraws) {
    const int spr = coded_sprite(3, 3, 1, 0, 0);
    const int a = surface_create(24, 12), other = surface_create(6, 6);
    auto play = [&](bool read_each, bool batched) {
        auto step = [&] {
            if (read_each) (void)surface_getpixel(a, 0, 0);
        };
        if (batched) render_batch_begin();
        surface_set_target(other);
        draw_clear(c_black);
        surface_reset_target();
        surface_set_target(a);
        draw_clear(make_color_rgb(30, 60, 90));
        draw_set_colour(c_red);
        draw_rectangle(2, 2, 20, 9, false);
        draw_sprite(spr, 0, 0, 0);
        step();
        draw_set_alpha(0.3);
        for (int i = 0; i < 6; ++i) {
            draw_set_colour(make_color_rgb(40 * i, 255 - 30 * i, 7 * i));
            draw_rectangle(-3, i, 30, 2 * i + 3, false);
            step();
        }
        draw_set_alpha(1);
        draw_sprite(spr, 0, 4, 4);
        step();
        draw_set_alpha(0.45);
        draw_set_colour(c_white);
        draw_rectangle(3, 3, 9, 9, false);
        draw_rectangle(2, 4, 8, 10, false);
        draw_rectangle(1, 1, 16, 7, false);
        step();
        surface_set_target(other);
        draw_rectangle(0, 0, 5, 5, false);
        step();
        surface_reset_target();
        draw_set_colour(c_black);
        draw_rectangle(1, 5, 22, 6, false);
        step();
        draw_line(0, 11, 23, 0);
        step();
        draw_rectangle(5, 0, 12, 11, false);
        step();
        draw_set_alpha(1);
        draw_surface(other, 15, 2);
        step();
        draw_set_alpha(0.6);
        draw_rectangle(0, 0, 23, 11, false);
        draw_set_alpha(1);
        surface_reset_target();
        if (batched) render_batch_end();
        return surface_canvas(a)->px;
    };
    const std::vector<uint32_t> apart = play(true, false);
    EXPECT_EQ(play(false, false), apart);
    EXPECT_EQ(play(false, true), apart);
    EXPECT_EQ(play(true, true), apart);
}

TEST_F(Render, ViewTransformAndPresent) {
    set_view_transform(10, 20, 320, 240, 0, 0, 640, 480);
    draw_clear(c_black);
    draw_set_colour(c_white);
    draw_rectangle(10, 20, 10, 20, false);  // one room pixel = 2×2 on the surface
    const Canvas* app = surface_canvas(application_surface());
    EXPECT_EQ(app->at(1, 1), 0xFFFFFFFFu);
    EXPECT_EQ(app->at(2, 0), 0xFF000000u);
    // A surface target draws in its own pixels, not through the view.
    int s = surface_create(2, 2);
    surface_set_target(s);
    draw_point(0, 0);
    EXPECT_EQ(surface_canvas(s)->at(0, 0), 0xFFFFFFFFu);
    EXPECT_EQ(surface_canvas(s)->at(1, 1), 0u);
    surface_reset_target();
    application_surface_draw_enable(false);
    present_application_surface();
    EXPECT_EQ(screen_pixels()[1 * 640 + 1], 0xFF000000u);
    application_surface_draw_enable(true);
    present_application_surface();
    EXPECT_EQ(screen_pixels()[1 * 640 + 1], 0xFFFFFFFFu);
    set_gui_transform();
    draw_set_colour(c_red);
    draw_point(5, 5);
    EXPECT_EQ(screen_pixels()[5 * 640 + 5], 0xFFFF0000u);
}

// Whatever happens after a present, the screen shows the presented picture, made opaque,
// until the next present: a new frame clearing or drawing on the application surface must not
// reach the screen, and must not lose what it drew on the surface either.
TEST_F(Render, ThePresentedPictureStaysOnTheScreenUntilTheNextPresent) {
    const uint32_t white = 0xFFFFFFFFu;
    struct Case {
        const char* name;
        void (*next)();
        uint32_t surface_at_20;  // what the surface then holds at (20, 20)
        bool gui_dot;            // a white dot drawn on the screen at (10, 10)
    };
    const Case cases[] = {
        {"nothing", [] {}, 0xFF0000FFu, false},
        {"the surface cleared", [] { draw_clear(c_lime); }, 0xFF00FF00u, false},
        {"the surface cleared and drawn on",
         [] {
             draw_clear(c_lime);
             draw_set_colour(c_red);
             draw_rectangle(15, 15, 25, 25, false);
         },
         0xFFFF0000u, false},
        {"a rectangle on the surface, no clear",
         [] {
             draw_set_colour(c_red);
             draw_rectangle(15, 15, 25, 25, false);
         },
         0xFFFF0000u, false},
        {"the surface's colours alone cleared",
         [] {
             set_colour_write(true, true, true, false);
             draw_clear(c_lime);
             set_colour_write(true, true, true, true);
         },
         0xFF00FF00u, false},
        {"the GUI drawn on the screen",
         [] {
             set_gui_transform();
             draw_set_colour(c_white);
             draw_point(10, 10);
         },
         0xFF0000FFu, true},
        {"the surface cleared, then the GUI drawn",
         [] {
             draw_clear(c_lime);
             set_gui_transform();
             draw_set_colour(c_white);
             draw_point(10, 10);
         },
         0xFF00FF00u, true},
    };
    for (const Case& c : cases) {
        render_reset();
        set_view_transform(0, 0, 640, 480, 0, 0, 640, 480);
        draw_clear(c_blue);
        draw_set_colour(c_red);
        draw_set_alpha(0.5);  // the surface's own alpha is no longer opaque there
        draw_rectangle(0, 0, 3, 3, false);
        draw_set_alpha(1);
        std::vector<uint32_t> want = surface_canvas(application_surface())->px;
        ASSERT_NE(want[1 * 640 + 1] >> 24, 255u);
        for (uint32_t& p : want) p |= 0xFF000000u;
        present_application_surface();
        set_view_transform(0, 0, 640, 480, 0, 0, 640, 480);
        c.next();
        EXPECT_EQ(surface_canvas(application_surface())->at(20, 20), c.surface_at_20) << c.name;
        if (c.gui_dot) want[10 * 640 + 10] = white;
        const uint32_t* got = screen_pixels();
        EXPECT_TRUE(std::equal(want.begin(), want.end(), got)) << c.name;
        EXPECT_EQ(got[1 * 640 + 1], want[1 * 640 + 1]) << c.name;
        // The next present shows the new frame.
        present_application_surface();
        EXPECT_EQ(screen_pixels()[20 * 640 + 20], c.surface_at_20) << c.name;
    }
}

// ---- text ----

TEST_F(Render, TextWidthsAndLines) {
    int f = font_find("t_main");
    ASSERT_GE(f, 0);
    draw_set_font(f);
    EXPECT_EQ(string_width("abc"), 24);
    EXPECT_EQ(string_width("ab\ncdef"), 32);
    EXPECT_EQ(string_height("ab\ncdef"), 32);
    EXPECT_EQ(string_height("a#b"), 16);  // "#" is an ordinary character here
    EXPECT_EQ(string_width(""), 0);
    // Wrapping breaks at spaces; a long word stays whole.
    EXPECT_EQ(string_height_ext("aa bb cc", -1, 40), 32);
    EXPECT_EQ(string_width_ext("aa bb cc", -1, 40), 40);
    EXPECT_EQ(string_height_ext("abcdefghijkl", -1, 16), 16);
    EXPECT_EQ(string_height_ext("a\nb", 20, -1), 40);
    int big = font_find("t_big");
    draw_set_font(big);
    EXPECT_EQ(string_width("ab"), 32);
    EXPECT_EQ(font_find("fnt_nope"), -1);
}

// A text box redrawn every frame: once its longest line has been laid out (and, at twice its
// font's size, its glyphs enlarged), drawing it again (and measuring it) takes nothing from the
// heap, and draws the same pixels.
TEST_F(Render, RedrawingTextAllocatesNothing) {
    for (const char* font : {"t_main", "t_big"}) {
        SCOPED_TRACE(font);
        render_reset();
        draw_set_font(font_find(font));
        const std::string box = "* Three lines of text,\n* the longest one here in the middle,\n* and one more.";
        draw_text_ext(8, 8, box, -1, 200);
        const uint64_t first = screen_hash();
        render_reset();
        draw_set_font(font_find(font));
        alloc_counter::start();
        draw_text_ext(8, 8, box, -1, 200);
        const double w = string_width_ext(box, -1, 200);
        const long allocs = alloc_counter::stop();
        EXPECT_EQ(allocs, 0);
        EXPECT_EQ(screen_hash(), first);
        EXPECT_GT(w, 0);
    }
}

TEST_F(Render, TextGradientAndAlignment) {
    draw_set_font(font_find("t_main"));
    int s = target(32, 32);
    // U+2588 full block fills its whole cell.
    draw_text_colour(0, 0, "\u2588", c_red, c_blue, 1);
    uint32_t top = px(s, 3, 0), bottom = px(s, 3, 15);
    EXPECT_GT(top >> 16 & 255, 200u);
    EXPECT_LT(top & 255, 50u);
    EXPECT_GT(bottom & 255, 200u);
    EXPECT_LT(bottom >> 16 & 255, 50u);
    render_reset();
    s = target(32, 32);
    draw_set_font(font_find("t_main"));
    draw_set_halign(fa_right);
    draw_set_valign(fa_bottom);
    draw_text(32, 32, "\u2588");
    EXPECT_NE(px(s, 24, 16), 0u);
    EXPECT_NE(px(s, 31, 31), 0u);
    EXPECT_EQ(px(s, 23, 31), 0u);
}

TEST_F(Render, SpriteFontsProportionalAndFixed) {
    // Glyph "1" is one column wide in a 3-wide frame, "2" full width.
    uint32_t o = argb(255, 255, 255, 255), t = 0;
    int spr = make_sprite(3, 1, {{t, o, t}, {o, o, o}});
    int prop = font_add_sprite(spr, "12", true, 1);
    int fixed = font_add_sprite(spr, "12", false, 2);
    ASSERT_GE(prop, 0);
    draw_set_font(prop);
    EXPECT_EQ(string_width("12"), 2 + 4);
    draw_set_font(fixed);
    EXPECT_EQ(string_width("12"), 10);
    draw_set_font(prop);
    int s = target(8, 1);
    draw_text(0, 0, "12");
    EXPECT_NE(px(s, 0, 0), 0u);  // the thin glyph starts at the pen
    EXPECT_EQ(px(s, 1, 0), 0u);
    EXPECT_NE(px(s, 2, 0), 0u);
    EXPECT_NE(px(s, 4, 0), 0u);
    EXPECT_EQ(font_add_sprite(-1, "x", true, 0), -1);
}

TEST_F(Render, TransformedTextScales) {
    draw_set_font(font_find("t_main"));
    int s = target(64, 64);
    draw_text_transformed(0, 0, "\u2588", 2, 3, 0);
    EXPECT_NE(px(s, 15, 47), 0u);
    EXPECT_EQ(px(s, 16, 47), 0u);
    EXPECT_EQ(px(s, 15, 48), 0u);
}

// A 96 x 64 surface, the target now, with a backdrop of every colour and strength (so every
// blend shows) and the font set for text.
int text_surface(const char* font) {
    const int s = surface_create(96, 64);
    surface_set_target(s);
    for (int y = 0; y < 64; y += 4)
        for (int x = 0; x < 96; x += 4) {
            draw_set_colour(make_color_rgb(x * 2 + 40, y * 3 + 20, (x + y) & 255));
            draw_set_alpha(((x + y) % 12) / 11.0);
            draw_rectangle(x, y, x + 3, y + 3, false);
        }
    draw_set_alpha(1);
    draw_set_font(font_find(font));
    return s;
}

// Text at twice or four times its font's size on whole pixels is drawn from glyphs enlarged
// once: the pixels must be those of each glyph magnified as it is drawn, for every colour,
// shade, blend and cut at the picture's edge, and where a shade is kept per glyph, many
// shades queued at once must not take each other's place.
TEST_F(Render, EnlargedGlyphsLandTheMagnifiedPixels) {
    struct Case {
        const char* what;
        const char* font;
        double x, y, scale;
        Color top, bottom;
        double alpha;
        BlendMode mode;
    };
    const Case cases[] = {
        {"big font, white", "t_big", 3, 2, 1, c_white, c_white, 1, bm_normal},
        {"big font, tinted and faded", "t_big", 5, 1, 1, make_color_rgb(200, 120, 30), make_color_rgb(200, 120, 30),
         0.6, bm_normal},
        {"big font, shaded down (a shadow)", "t_big", 4, 3, 1, make_color_rgb(64, 64, 64), make_color_rgb(0, 0, 128),
         1, bm_normal},
        {"big font, shaded and faded, added", "t_big", 2, 0, 1, c_red, c_lime, 0.7, bm_add},
        {"four times, shaded", "t_main", 1, 2, 4, c_yellow, c_blue, 1, bm_normal},
        {"cut by the left and top edges", "t_big", -9, -7, 1, c_white, make_color_rgb(10, 200, 90), 1, bm_normal},
        {"cut by the right and bottom edges", "t_big", 62, 34, 1, c_aqua, c_fuchsia, 0.9, bm_normal},
        {"between pixels (drawn as it is)", "t_big", 3.5, 2.25, 1, c_white, c_blue, 1, bm_normal},
    };
    auto draw = [](const Case& c, bool enlarging) {
        render_reset();
        set_glyph_enlarging(enlarging);
        const int s = text_surface(c.font);
        set_blend_mode(c.mode);
        draw_text_transformed_colour(c.x, c.y, "Ag#\n\u2588y", c.scale, c.scale, 0, c.top, c.bottom, c.alpha);
        set_blend_mode(bm_normal);
        surface_reset_target();
        std::vector<uint32_t> out = surface_canvas(s)->px;
        set_glyph_enlarging(true);
        return out;
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::vector<uint32_t> once = draw(c, true), each = draw(c, false);
        ASSERT_EQ(once.size(), each.size());
        size_t differ = 0, text = 0;
        for (size_t i = 0; i < once.size(); ++i) differ += once[i] != each[i];
        // The text landed at all: pixels it drew differ from the backdrop alone.
        Case none = c;
        none.alpha = 0;
        const std::vector<uint32_t> bare = draw(none, true);
        for (size_t i = 0; i < once.size(); ++i) text += once[i] != bare[i];
        EXPECT_EQ(differ, 0u);
        EXPECT_GT(text, 100u);
    }

    // Many shades queued in one frame: more glyph-and-shade pairs than the store holds places.
    auto frame = [](bool enlarging) {
        render_reset();
        set_glyph_enlarging(enlarging);
        render_batch_begin();
        const int s = surface_create(160, 160);
        surface_set_target(s);
        draw_set_font(font_find("t_big"));
        for (int i = 0; i < 2600; ++i)
            draw_text_colour((i * 37) % 140, (i * 13) % 130, "e", make_color_rgb(i & 255, (i >> 8) * 60, 90),
                             make_color_rgb(255 - (i & 255), 40, (i * 7) & 255), 0.5);
        surface_reset_target();
        render_batch_end();
        std::vector<uint32_t> out = surface_canvas(s)->px;
        set_glyph_enlarging(true);
        return out;
    };
    const std::vector<uint32_t> once = frame(true), each = frame(false);
    size_t differ = 0;
    for (size_t i = 0; i < once.size(); ++i) differ += once[i] != each[i];
    EXPECT_EQ(differ, 0u);
}

// The enlarged glyphs are let go on a room change, perhaps with draws that read them still
// queued: those draws land as they were queued, and text after it enlarges its glyphs again.
TEST_F(Render, EnlargedGlyphsLetGoMidFrameLandTheSamePixels) {
    auto frame = [](bool enlarging, bool let_go) {
        render_reset();
        set_glyph_enlarging(enlarging);
        render_batch_begin();
        const int s = surface_create(160, 120);
        surface_set_target(s);
        draw_set_font(font_find("t_big"));
        for (int i = 0; i < 40; ++i)
            draw_text_colour((i * 37) % 140, (i * 13) % 100, "Ag", make_color_rgb(i * 6, 200, 90),
                             make_color_rgb(255, 40, i * 5), 1);
        bool held = false, again = true;
        if (let_go) {
            held = enlarged_glyphs_release();
            again = enlarged_glyphs_release();
        }
        for (int i = 0; i < 40; ++i)
            draw_text_colour((i * 23) % 140, (i * 29) % 100, "gA", make_color_rgb(90, i * 6, 200),
                             make_color_rgb(i * 5, 255, 40), 1);
        surface_reset_target();
        render_batch_end();
        std::vector<uint32_t> out = surface_canvas(s)->px;
        set_glyph_enlarging(true);
        if (let_go) {
            EXPECT_TRUE(held);    // the first half's glyphs were there to let go
            EXPECT_FALSE(again);  // and nothing was made between the two
        }
        return out;
    };
    const std::vector<uint32_t> kept = frame(true, false), let_go = frame(true, true), each = frame(false, false);
    ASSERT_EQ(kept.size(), each.size());
    ASSERT_EQ(let_go.size(), each.size());
    size_t differ_let_go = 0, differ_kept = 0, inked = 0;
    for (size_t i = 0; i < each.size(); ++i) {
        differ_let_go += let_go[i] != each[i];
        differ_kept += kept[i] != each[i];
        inked += each[i] != 0u;
    }
    EXPECT_EQ(differ_let_go, 0u);
    EXPECT_EQ(differ_kept, 0u);
    EXPECT_GT(inked, 500u);  // the text landed at all
}

// A glyph is drawn over its visible texels alone where the rest would change nothing: every
// colour, blend, size, mirror and cut at the picture's edge must land the whole glyph's pixels,
// and where clear texels do change the picture (blending off) or the shade runs down the whole
// glyph, the whole glyph is drawn.
TEST_F(Render, GlyphsDrawnOverTheirInkLandTheWholeGlyphsPixels) {
    struct Case {
        const char* what;
        const char* font;
        double x, y, xscale, yscale, angle;
        Color top, bottom;
        double alpha;
        BlendMode mode;
        bool blending;
    };
    const Case cases[] = {
        {"white", "t_main", 3, 2, 1, 1, 0, c_white, c_white, 1, bm_normal, true},
        {"tinted and faded", "t_big", 5, 1, 1, 1, 0, make_color_rgb(200, 120, 30), make_color_rgb(200, 120, 30), 0.6,
         bm_normal, true},
        {"added", "t_big", 2, 0, 1, 1, 0, c_lime, c_lime, 0.7, bm_add, true},
        {"twice the size", "t_big", 4, 3, 2, 2, 0, c_aqua, c_aqua, 1, bm_normal, true},
        {"mirrored", "t_big", 80, 3, -1, 1, 0, c_white, c_white, 1, bm_normal, true},
        {"upside down, three times", "t_main", 6, 60, 3, -3, 0, c_yellow, c_yellow, 0.8, bm_normal, true},
        {"shaded down (a shadow)", "t_big", 4, 3, 1, 1, 0, make_color_rgb(64, 64, 64), make_color_rgb(0, 0, 128), 1,
         bm_normal, true},
        {"turned", "t_big", 40, 10, 1, 1, 90, c_white, c_white, 1, bm_normal, true},
        {"between pixels", "t_big", 3.5, 2.25, 1, 1, 0, c_white, c_white, 1, bm_normal, true},
        {"cut by the left and top edges", "t_big", -9, -7, 1, 1, 0, c_fuchsia, c_fuchsia, 0.9, bm_normal, true},
        {"cut by the right and bottom edges", "t_big", 62, 34, 2, 2, 0, c_white, c_white, 1, bm_normal, true},
        {"blending off", "t_big", 3, 2, 1, 1, 0, c_white, c_white, 1, bm_normal, false},
    };
    auto draw = [](const Case& c, bool inking, bool enlarging) {
        render_reset();
        set_glyph_inking(inking);
        set_glyph_enlarging(enlarging);
        const int s = text_surface(c.font);
        set_blend_mode(c.mode);
        set_blend_enable(c.blending);
        draw_text_transformed_colour(c.x, c.y, "Ag#\n.y", c.xscale, c.yscale, c.angle, c.top, c.bottom, c.alpha);
        set_blend_enable(true);
        set_blend_mode(bm_normal);
        surface_reset_target();
        std::vector<uint32_t> out = surface_canvas(s)->px;
        set_glyph_inking(true);
        set_glyph_enlarging(true);
        return out;
    };
    for (const Case& c : cases)
        for (bool enlarging : {true, false}) {
            SCOPED_TRACE(std::string(c.what) + (enlarging ? ", enlarged once" : ", magnified as drawn"));
            const std::vector<uint32_t> inked = draw(c, true, enlarging), whole = draw(c, false, enlarging);
            ASSERT_EQ(inked.size(), whole.size());
            size_t differ = 0;
            for (size_t i = 0; i < inked.size(); ++i) differ += inked[i] != whole[i];
            EXPECT_EQ(differ, 0u);
            Case none = c;
            none.alpha = 0;
            const std::vector<uint32_t> bare = draw(none, true, enlarging);
            size_t text = 0;
            for (size_t i = 0; i < inked.size(); ++i) text += inked[i] != bare[i];
            EXPECT_GT(text, 40u);  // the text landed at all
        }
}

// ---- hashing and files ----

TEST_F(Render, CanvasHashIsStableAndSensitive) {
    Canvas c;
    c.w = 2;
    c.h = 1;
    c.px = {0x11223344u, 0x11223344u};
    EXPECT_EQ(canvas_hash(c), 0xa4a22eb988fff296ull);  // FNV-1a of size and pixels
    c.px[1] ^= 1;
    EXPECT_NE(canvas_hash(c), 0xa4a22eb988fff296ull);
    auto scene = [] {
        render_reset();
        set_gui_transform();
        draw_set_colour(c_orange);
        draw_circle(100, 100, 40, false);
        draw_set_font(font_find("t_main"));
        draw_text(10, 10, "Hash me");
        return screen_hash();
    };
    EXPECT_EQ(scene(), scene());
}

TEST_F(Render, SavePngRoundTripsAndFailsCleanly) {
    int a = surface_create(3, 2);
    surface_set_target(a);
    draw_clear_alpha(make_color_rgb(1, 2, 3), 0.5);
    surface_reset_target();
    std::string path = testing::TempDir() + "/render_save_test.png";
    ASSERT_TRUE(surface_save(a, path));
    int spr = sprite_add_file(path, 1, 0, 0);
    ASSERT_GE(spr, 0);
    EXPECT_EQ(sprite_get(spr)->frames[0].at(2, 1), surface_canvas(a)->at(2, 1));
    EXPECT_FALSE(save_png(screen_canvas(), "/nonexistent-dir/x/y.png"));
    EXPECT_FALSE(surface_save(9999, path));
}

}  // namespace

// A part of a surface turned a quarter and mirrored lands where the whole turned surface puts
// those texels, and leaves the rest alone.
TEST_F(Render, SurfacePartsTurnedLandWhereTheWholeSurfacePutsThem) {
    const int src = surface_create(6, 4);
    Canvas* pic = const_cast<Canvas*>(surface_canvas(src));
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 6; ++x) pic->px[size_t(y) * 6 + size_t(x)] = coded(x, y);
    struct Case {
        double x, y, xscale, yscale, angle;
    };
    const Case cases[] = {{0, 0, 1, -1, 270}, {12, 0, 1, 1, 270}, {3, 9, -1, 1, 90}, {2, 1, 1, 1, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "angle " << c.angle << " yscale " << c.yscale);
        const int whole = target(16, 16);
        draw_surface_ext(src, c.x, c.y, c.xscale, c.yscale, c.angle, c_white, 1);
        const int parts = target(16, 16);
        // Texels (l, t) of the part are where the whole draw's texel (l, t) went.
        for (const int l : {0, 2, 5}) {
            for (const int t : {0, 3}) {
                const double rad = c.angle * M_PI / 180;
                const double co = std::round(std::cos(rad)), si = std::round(std::sin(rad));
                const double ox = c.x + l * c.xscale * co + t * c.yscale * si;
                const double oy = c.y - l * c.xscale * si + t * c.yscale * co;
                draw_surface_general(src, l, t, l == 0 ? 2 : l == 2 ? 3 : 1, t == 3 ? 1 : 3, ox, oy, c.xscale, c.yscale, c.angle,
                                     c_white, 1);
            }
        }
        surface_reset_target();
        surface_reset_target();
        EXPECT_EQ(surface_canvas(parts)->px, surface_canvas(whole)->px);
        EXPECT_GT(std::count(surface_canvas(parts)->px.begin(), surface_canvas(parts)->px.end(), 0u), 0);
    }
}

namespace {

// A turned or scaled frame's rows narrow to where its texels show: a frame changed at run time
// to show texels where it was clear must show them, turned, scaled and tinted, drawn at once and
// in row bands.
TEST_F(Render, TurnedFramesShowWhatTheyHoldAfterAChange) {
    const int W = 20, H = 16;
    std::vector<uint32_t> disc(size_t(W) * H, 0);
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x)
            if (std::hypot(x - 9.5, y - 7.5) < 5) disc[size_t(y) * W + size_t(x)] = argb(220, 40 + x * 9, 200, 30 + y * 11);
    const int spr = make_sprite(W, H, {disc}, 10, 8);
    auto draw_with = [&](int sprite) {
        draw_clear(make_color_rgb(30, 60, 90));
        for (int k = 0; k < 6; ++k)
            draw_sprite_ext(sprite, 0, 20 + k * 17.3, 22 + k * 9.1, 1 + k * 0.3, 1.2 + k * 0.2, 17.0 + k * 29,
                            k % 2 ? make_color_rgb(255, 120, 200) : c_white, k % 3 ? 0.7 : 1);
    };
    auto picture = [&](int sprite, bool banded) {
        render_reset();
        const int s = target(128, 80);
        if (banded) {
            render_set_threads(2);
            render_batch_begin();
        }
        draw_with(sprite);
        if (banded) {
            render_batch_end();
            render_set_threads(1);
        }
        surface_reset_target();
        return surface_canvas(s)->px;
    };
    // What the frame draws, worked out afresh: a copy of it as a new sprite.
    auto fresh = [&](bool banded) {
        const int copy = make_sprite(W, H, {sprite_get(spr)->frames[0].px}, 10, 8);
        std::vector<uint32_t> out = picture(copy, banded);
        sprite_delete(copy);
        return out;
    };
    for (bool banded : {false, true}) {
        const std::vector<uint32_t> before = picture(spr, banded);
        Sprite* m = sprite_get_mutable(spr);
        ASSERT_NE(m, nullptr);
        // Corners that were clear now show.
        m->frames[0].px[0] = argb(255, 250, 250, 0);
        m->frames[0].px[size_t(H) * W - 1] = argb(255, 0, 250, 250);
        const std::vector<uint32_t> after = picture(spr, banded);
        EXPECT_NE(after, before) << "the corners should show" << (banded ? ", in row bands" : "");
        EXPECT_EQ(after, fresh(banded)) << (banded ? "in row bands" : "");
        m = sprite_get_mutable(spr);
        m->frames[0].px[0] = 0;
        m->frames[0].px[size_t(H) * W - 1] = 0;
        EXPECT_EQ(picture(spr, banded), before) << "changed back" << (banded ? ", in row bands" : "");
    }
}

// A wide frame whose rows repeat (flat art) keeps a table of its equal rows, which spares
// comparing them when a row is copied from the one above: a frame changed at run time, or
// another picture added, must still draw what the frame holds now, at its size and magnified.
TEST_F(Render, FramesWhoseRowsRepeatDrawWhatTheyHoldAfterAChange) {
    const int W = 96, H = 40;
    std::vector<uint32_t> flat(size_t(W) * H, argb(160, 40, 120, 200));
    for (int x = 0; x < W; ++x) flat[size_t(x)] = argb(255, 0, 0, 0);  // a top edge
    const int spr = make_sprite(W, H, {flat});
    auto picture = [&](double scale) {
        render_reset();
        const int s = target(2 * W + 10, 2 * H + 10);
        draw_clear(make_color_rgb(30, 200, 90));
        draw_sprite_ext(spr, 0, 3, 2, scale, scale, 0, c_white, 1);
        return surface_canvas(s)->px;
    };
    // What a frame draws, worked out afresh: a copy of it as a new sprite has no table yet.
    auto fresh = [&](double scale) {
        const int copy = make_sprite(W, H, {sprite_get(spr)->frames[0].px});
        render_reset();
        const int s = target(2 * W + 10, 2 * H + 10);
        draw_clear(make_color_rgb(30, 200, 90));
        draw_sprite_ext(copy, 0, 3, 2, scale, scale, 0, c_white, 1);
        std::vector<uint32_t> out = surface_canvas(s)->px;
        sprite_delete(copy);
        return out;
    };
    for (double scale : {1.0, 2.0}) {
        const std::vector<uint32_t> before = picture(scale);
        // One row of the flat run becomes another colour in the middle: it no longer repeats
        // the row above, nor does the row under it repeat it.
        Sprite* m = sprite_get_mutable(spr);
        ASSERT_NE(m, nullptr);
        for (int x = 20; x < 60; ++x) m->frames[0].px[size_t(17) * W + size_t(x)] = argb(255, 250, 250, 0);
        const std::vector<uint32_t> after = picture(scale);
        EXPECT_NE(after, before) << "the changed row should show, times " << scale;
        EXPECT_EQ(after, fresh(scale)) << "times " << scale;
        m = sprite_get_mutable(spr);
        for (int x = 20; x < 60; ++x) m->frames[0].px[size_t(17) * W + size_t(x)] = flat[size_t(17) * W + size_t(x)];
        EXPECT_EQ(picture(scale), before) << "changed back, times " << scale;
    }
}

}  // namespace
