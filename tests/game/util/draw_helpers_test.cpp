#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "engine/assets/sprite.h"
#include "engine/render/draw.h"
#include "engine/render/render_batch.h"
#include "engine/render/surface.h"
#include "engine/assets/image.h"
#include "game/util/draw_sprites.h"
#include "game/util/draw_text.h"

namespace {

// Pixels are straight-alpha 0xAARRGGBB in sprite frames.
constexpr uint32_t opaque_red = 0xFFFF0000, opaque_white = 0xFFFFFFFF;

int make_sprite(const std::string& name, int w, int h, int ox, int oy,
                const std::function<uint32_t(int, int)>& px = nullptr) {
    eng::Sprite s;
    s.name = name;
    s.xorigin = ox;
    s.yorigin = oy;
    eng::Image im;
    im.w = w;
    im.h = h;
    im.px.resize(size_t(w * h));
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) im.px[size_t(y * w + x)] = px ? px(x, y) : opaque_red;
    s.frames.push_back(im);
    s.placeholder = false;
    return eng::sprite_add_runtime(s);
}

class UtilDraw : public testing::Test {
protected:
    int surf = -1;
    eng::Instance self;
    void SetUp() override {
        eng::render_reset();
        surf = eng::surface_create(64, 64);
        eng::surface_set_target(surf);
        eng::draw_clear_alpha(eng::c_black, 0);
    }
    void TearDown() override {
        eng::surface_reset_target();
        eng::render_reset();
    }
    uint32_t at(int x, int y) { return eng::surface_getpixel_ext(surf, x, y); }
    bool lit(int x, int y) { return (at(x, y) >> 24) != 0; }
    // Columns of row y that were drawn.
    std::vector<int> lit_columns(int y) {
        std::vector<int> out;
        for (int x = 0; x < 64; ++x)
            if (lit(x, y)) out.push_back(x);
        return out;
    }
    uint64_t hash() { return eng::canvas_hash(*eng::surface_canvas(surf)); }
    void clear() { eng::draw_clear_alpha(eng::c_black, 0); }
};

// ---- Text ----

TEST_F(UtilDraw, TextWidthSqueezesOnlyWhenTooWide) {
    const std::string text = "WWWWWWWW";
    const double w = eng::string_width(text);
    ASSERT_GT(w, 8);
    auto extent = [&](double max) {
        clear();
        draw_text_width(0, 0, text, max);
        int right = -1;
        for (int y = 0; y < 64; ++y)
            for (int x = 0; x < 64; ++x)
                if (lit(x, y)) right = std::max(right, x);
        return right + 1;
    };
    const int full = extent(1000);
    EXPECT_EQ(extent(w), full);  // exactly the width: scale 1
    EXPECT_NEAR(extent(w / 2), full / 2.0, 1.5);
}

TEST_F(UtilDraw, ShadowTextKeepsTheColourAndBreaksAtHash) {
    eng::draw_set_colour(eng::c_red);
    draw_text_shadow(self, 4, 4, "I#I");
    EXPECT_EQ(eng::draw_get_colour(), eng::c_red);
    // Left on the caller, even a plain instance, as the colour the text was drawn in.
    EXPECT_EQ(self.field("__txtcolor__").num(), double(eng::c_red));
    const double line = eng::string_height("I");
    bool second_line = false;
    for (int x = 0; x < 64; ++x) second_line |= lit(x, int(4 + line + line / 2));
    EXPECT_TRUE(second_line);
    // Somewhere the black shadow shows beside the red text.
    bool shadow = false;
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x) shadow |= at(x, y) == 0xFF000000;
    EXPECT_TRUE(shadow);

    eng::draw_set_colour(eng::c_lime);
    draw_text_outline(4, 4, "I", eng::c_blue);
    EXPECT_EQ(eng::draw_get_colour(), eng::c_lime);
}

// ---- Clipping ----

TEST_F(UtilDraw, DrawInBoxShowsOnlyTheInnerPart) {
    self.sprite_index = make_sprite("spr_util_box20", 20, 10, 0, 0);
    self.x = 10;
    self.y = 10;
    // Box from x 19 to 39: the sprite (10..29) is half inside.
    scr_drawinbox(self, 30, 15, 20, 40);
    EXPECT_EQ(lit_columns(12).front(), 21);
    EXPECT_EQ(lit_columns(12).back(), 29);
    clear();
    scr_drawinbox(self, 55, 15, 10, 10);  // wholly outside
    EXPECT_TRUE(lit_columns(12).empty());
}

TEST_F(UtilDraw, BoxMaskHelpersWithoutABoxChangeNothing) {
    eng::draw_set_alpha(0.7);
    scr_draw_in_box_begin();
    EXPECT_TRUE(eng::get_blend_enable());
    EXPECT_NEAR(eng::draw_get_alpha(), 0.7, 1e-9);
    scr_draw_set_mask(false);
    EXPECT_NEAR(eng::draw_get_alpha(), 0.7, 1e-9);
    scr_draw_in_box_end();
    EXPECT_EQ(eng::get_blend_mode(), eng::bm_normal);
}

TEST_F(UtilDraw, MaskLetsLaterDrawingThroughOnlyWhereMarked) {
    eng::draw_clear_alpha(eng::c_blue, 1);
    scr_maskdraw_start(0, 0, 63, 63);
    eng::draw_rectangle(10, 10, 19, 19, false);  // the visible area
    scr_draw_in_mask_begin();
    eng::draw_set_colour(eng::c_red);
    eng::draw_rectangle(0, 0, 63, 63, false);
    scr_maskdraw_end();
    EXPECT_EQ(eng::surface_getpixel(surf, 15, 15), eng::c_red);
    EXPECT_EQ(eng::surface_getpixel(surf, 5, 15), eng::c_blue);
    EXPECT_EQ(eng::surface_getpixel(surf, 25, 25), eng::c_blue);
    EXPECT_TRUE(eng::get_blend_enable());
}

// ---- Crops ----

TEST_F(UtilDraw, CropToARoomRectangle) {
    self.sprite_index = make_sprite("spr_util_crop", 20, 10, 0, 0);
    self.x = 10;
    self.y = 10;
    const struct {
        double x1, y1, x2, y2;
        int first, last;  // lit columns of row 12; -1: none
    } cases[] = {
        {0, 0, 100, 100, 10, 29},   // wholly inside: a normal draw
        {0, 0, 20, 100, 10, 19},    // right edge through the middle: the left half in place
        {15, 0, 100, 100, 15, 29},  // left edge through it
        {40, 0, 60, 100, -1, -1},   // wholly to the right
        {30, 0, 20, 100, -1, -1},   // x2 left of x1
        {10, 10, 30, 20, 10, 29},   // touching the edges exactly takes the piece path
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.x1);
        clear();
        scr_drawpart_crop(self, c.x1, c.y1, c.x2, c.y2);
        const auto cols = lit_columns(12);
        if (c.first < 0) {
            EXPECT_TRUE(cols.empty());
        } else {
            ASSERT_FALSE(cols.empty());
            EXPECT_EQ(cols.front(), c.first);
            EXPECT_EQ(cols.back(), c.last);
        }
    }
    // Turned a quarter upwards, the sprite lies above row 12: a roomy rectangle draws it
    // turned, a rectangle touching its edges draws the unturned piece.
    self.image_angle = 90;
    clear();
    scr_drawpart_crop(self, 0, -20, 100, 100);
    EXPECT_TRUE(lit_columns(12).empty());
    EXPECT_FALSE(lit_columns(5).empty());
    clear();
    scr_drawpart_crop(self, 10, 10, 30, 20);
    EXPECT_EQ(lit_columns(12).size(), 20u);
}

TEST_F(UtilDraw, GivenSpriteCropsAreWorkedOutAtTheCallerButDrawnElsewhere) {
    const int spr = make_sprite("spr_util_crop2", 20, 10, 0, 0);
    self.x = 10;
    self.y = 10;
    // The rectangle cuts the sprite as if it stood at the caller (10..29): keep 10..19.
    scr_draw_sprite_crop(self, spr, 0, 0, 0, 20, 100, 30, 40);
    EXPECT_EQ(lit_columns(42).front(), 30);
    EXPECT_EQ(lit_columns(42).back(), 39);
    EXPECT_TRUE(lit_columns(12).empty());
    clear();
    scr_draw_sprite_crop(self, spr, 0, 0, 0, 100, 100, 30, 40);  // wholly inside
    EXPECT_EQ(lit_columns(42).size(), 20u);
    clear();
    // At scale 2 the sprite counts as 40 wide from the caller: cut at 30, keeping 20 pixels.
    scr_draw_sprite_crop_ext(self, spr, 0, 0, 0, 30, 100, 5, 40, 2, 1, eng::c_white, 1);
    const auto cols = lit_columns(42);
    ASSERT_FALSE(cols.empty());
    EXPECT_EQ(cols.front(), 5);
    EXPECT_EQ(cols.back(), 44);  // 20 sprite pixels drawn at scale 2
}

TEST_F(UtilDraw, RotatedPiecesSitWhereTheyLieInTheTurnedSprite) {
    const int spr = make_sprite("spr_util_rot", 20, 10, 4, 2,
                                [](int x, int y) { return 0xFF000000u | uint32_t(x * 12 + y); });
    self.sprite_index = spr;
    self.x = 32;
    self.y = 32;
    for (double angle : {0.0, 90.0, 180.0}) {
        SCOPED_TRACE(angle);
        self.image_angle = angle;
        clear();
        eng::draw_sprite_ext(spr, 0, 32, 32, 1, 1, angle, eng::c_white, 1);
        const uint64_t whole = hash();
        clear();
        scr_drawpart_rotate(self, 0, 0, 12, 10, 0, 0);
        scr_drawpart_rotate(self, 12, 0, 8, 10, 0, 0);
        EXPECT_EQ(hash(), whole);
    }
}

TEST_F(UtilDraw, CenterScaleGrowsAboutTheMiddle) {
    const int spr = make_sprite("spr_util_center", 20, 10, 0, 0);
    self.image_xscale = self.image_yscale = 1;
    draw_sprite_ext_centerscale(self, spr, 0, 30, 30, 2, 2, 0, eng::c_white, 1);
    EXPECT_FALSE(lit(19, 26));
    EXPECT_TRUE(lit(20, 25));  // drawn at (30 - 10, 30 - 5)
    EXPECT_TRUE(lit(59, 44));
    EXPECT_FALSE(lit(60, 44));
    clear();
    draw_sprite_ext_centerscale(self, spr, 0, 30, 30, 1, 1, 0, eng::c_white, 1);
    EXPECT_TRUE(lit(30, 30));
    EXPECT_FALSE(lit(29, 30));
    // About a pivot 4 pixels in: the corner moves out by 4 per unit of scale.
    clear();
    draw_sprite_ext_pivotscale(self, spr, 0, 30, 30, 2, 2, 0, eng::c_white, 1, 4, 2);
    EXPECT_FALSE(lit(25, 29));
    EXPECT_TRUE(lit(26, 28));
    EXPECT_FALSE(lit(26, 27));
}

TEST_F(UtilDraw, OutlineCopiesSitAroundTheSprite) {
    const int dot = make_sprite("spr_util_dot", 1, 1, 0, 0, [](int, int) { return opaque_white; });
    self.sprite_index = dot;
    self.x = 30;
    self.y = 30;
    for (double angle : {0.0, 90.0}) {
        SCOPED_TRACE(angle);
        clear();
        self.image_angle = angle;
        scr_draw_outline(self, 3, eng::c_red, 1);
        int count = 0;
        for (int y = 0; y < 64; ++y)
            for (int x = 0; x < 64; ++x)
                if (lit(x, y)) {
                    ++count;
                    EXPECT_EQ(eng::surface_getpixel(surf, x, y), eng::c_red);
                }
        EXPECT_EQ(count, 4);  // four separate copies, none on the sprite itself
    }
    clear();
    self.image_angle = 0;
    scr_draw_outline(self, 3, eng::c_red, 1);
    for (auto [x, y] : {std::pair{33, 30}, {27, 30}, {30, 33}, {30, 27}}) EXPECT_TRUE(lit(x, y));

    // At 45 degrees the copies go to the diagonals.
    const int sq = make_sprite("spr_util_sq", 4, 4, 2, 2, [](int, int) { return opaque_white; });
    self.sprite_index = sq;
    self.image_angle = 45;
    clear();
    scr_draw_outline(self, 8 * std::sqrt(0.5), eng::c_red, 1);
    for (auto [x, y] : {std::pair{34, 26}, {26, 26}, {34, 34}, {26, 34}}) EXPECT_TRUE(lit(x, y));
    EXPECT_FALSE(lit(30, 30));
    EXPECT_FALSE(lit(34, 30));
}

// ---- Parallax, skew, tiling ----

TEST_F(UtilDraw, ParallaxWrapsAndScaleTwoMatchesThePlainWindow) {
    // Four columns told apart by colour.
    const int spr = make_sprite("spr_util_par", 4, 4, 0, 0,
                                [](int x, int) { return 0xFF000000u | uint32_t(x + 1) * 40u; });
    self.x = 0;
    self.y = 0;
    // Read back as 0xAABBGGRR: the blue byte holds the column's number.
    auto column_at = [&](int px) { return (at(px, 0) >> 16) & 0xFF; };
    draw_sprite_part_parallax(self, spr, 0, 1, 0, 1);
    EXPECT_EQ(column_at(0), 4 * 40u);  // the last column wrapped round to the left
    EXPECT_EQ(column_at(2), 1 * 40u);
    const uint64_t plus_one = hash();
    clear();
    draw_sprite_part_parallax(self, spr, 0, -3, 0, 1);
    EXPECT_EQ(hash(), plus_one);  // -3 wraps to 1
    for (double off : {1.0, 2.0, 3.0, -1.0, 5.0}) {
        SCOPED_TRACE(off);
        clear();
        draw_sprite_part_parallax(self, spr, 0, off, off, 1);
        const uint64_t plain = hash();
        clear();
        draw_sprite_part_parallax_scale(self, spr, 0, off, off, 1, 2);
        EXPECT_EQ(hash(), plain);
    }
    clear();
    draw_sprite_part_parallax(self, spr, 0, 8, 4, 1);  // whole turns: one piece
    const uint64_t whole = hash();
    clear();
    draw_sprite_part_parallax(self, spr, 0, 0, 0, 1);
    EXPECT_EQ(hash(), whole);
}

TEST_F(UtilDraw, ScaledParallaxAtThreeShowsTwoThirdsAndKeepsItsSize) {
    const int spr = make_sprite("spr_util_par3", 6, 6, 0, 0,
                                [](int x, int) { return 0xFF000000u | uint32_t(x + 1) * 30u; });
    self.x = 0;
    self.y = 0;
    auto column_at = [&](int px) { return (at(px, 0) >> 16) & 0xFF; };
    for (double off : {0.0, 1.0, 5.0, -1.0, 6.0}) {
        SCOPED_TRACE(off);
        clear();
        draw_sprite_part_parallax_scale(self, spr, 0, off, 0, 1, 3);
        EXPECT_EQ(lit_columns(0).size(), 12u);  // 4 of the 6 sprite columns, 3 pixels each
        const double x = std::fmod(std::fmod(off, 6) + 6, 6);
        // The leftmost column shown is the one the offset wrapped round.
        EXPECT_EQ(column_at(0), uint32_t(x == 0 ? 1 : 6 - x + 1) * 30u);
    }
}

TEST_F(UtilDraw, UnskewedQuadIsThePlainSprite) {
    const int spr = make_sprite("spr_util_skew", 8, 6, 2, 3,
                                [](int x, int y) { return 0xFF000000u | uint32_t(x * 20 + y); });
    draw_sprite_skew_ext(spr, 0, 20, 20, 2, 3, 0, eng::c_white, 1, 0, 0);
    const uint64_t skewed = hash();
    clear();
    eng::draw_sprite_ext(spr, 0, 20, 20, 2, 3, 0, eng::c_white, 1);
    EXPECT_EQ(hash(), skewed);
    // Turned the other way round from a plain sprite's angle.
    clear();
    draw_sprite_skew_ext(spr, 0, 30, 30, 2, 3, 90, eng::c_white, 1, 0, 0);
    const uint64_t turned = hash();
    clear();
    eng::draw_sprite_ext(spr, 0, 30, 30, 2, 3, -90, eng::c_white, 1);
    EXPECT_EQ(hash(), turned);
    clear();
    // A horizontal shear moves the top edge right and keeps the origin's row.
    draw_sprite_skew_ext(spr, 0, 20, 20, 1, 1, 0, eng::c_white, 1, 6, 0);
    EXPECT_FALSE(lit(18, 17));
    EXPECT_TRUE(lit(18 + 3, 17));  // the top row shifted by 6 * oy / H = 3
    EXPECT_TRUE(lit(18, 20));      // the origin's row in place
}

TEST_F(UtilDraw, CornerPushTiltsTheQuadInDepth) {
    const int spr = make_sprite("spr_util_cute", 8, 6, 0, 0);
    draw_sprite_skew_ext_cute(spr, 0, 20, 20, 1, 1, 0, eng::c_white, 1, 2, 0);
    const size_t top = lit_columns(20).size(), bottom = lit_columns(25).size();
    EXPECT_LE(top, 5u);      // 8 - 2 x 2 at the top edge
    EXPECT_GE(bottom, 11u);  // 8 + 2 x 2 at the bottom edge
    clear();
    draw_sprite_ext_mode(spr, 0, 20, 20, 1, 1, 0, eng::c_white, 1, 2, 0);
    EXPECT_EQ(lit_columns(20).size(), top);
}

TEST_F(UtilDraw, TiledAreaCoversExactlyTheRectangle) {
    const int spr = make_sprite("spr_util_tile", 4, 4, 0, 0);
    for (double scale : {1.0, 2.0}) {
        SCOPED_TRACE(scale);
        clear();
        EXPECT_EQ(scr_draw_sprite_tiled_area(spr, 0, 3, 3, 1, 2, 40, 30, scale, scale), 0);
        const auto cols = lit_columns(10);
        ASSERT_FALSE(cols.empty());
        EXPECT_EQ(cols.front(), 1);
        EXPECT_EQ(cols.back(), 40);
        EXPECT_EQ(cols.size(), 40u);
        EXPECT_TRUE(lit(20, 2));
        EXPECT_TRUE(lit(20, 30));
        EXPECT_FALSE(lit(20, 31));
        EXPECT_FALSE(lit(20, 1));
    }
    clear();
    // Narrower than one tile: one cropped part.
    scr_draw_sprite_tiled_area(spr, 0, 0, 0, 5, 5, 6, 6, 1, 1);
    EXPECT_EQ(lit_columns(5), (std::vector<int>{5, 6}));
    // A tile of no size draws nothing and must not loop for ever.
    EXPECT_EQ(scr_draw_sprite_tiled_area(spr, 0, 0, 0, 0, 0, 40, 40, 0, 1), 0);
    EXPECT_EQ(scr_draw_sprite_tiled_area(spr, 0, 0, 0, 0, 0, 40, 40, -1, 1), 0);
}

// ---- Beams and rings ----

TEST_F(UtilDraw, BeamLeavesItsColourAndAlphaSet) {
    scr_draw_beam(10, 30, 40, 20, 0, eng::c_lime, 0.5, true);
    EXPECT_EQ(eng::draw_get_colour(), eng::c_lime);
    EXPECT_NEAR(eng::draw_get_alpha(), 0.5, 1e-9);
    EXPECT_TRUE(lit(40, 30));
    EXPECT_FALSE(lit(10, 50));
}

TEST_F(UtilDraw, RingsAndDiscs) {
    eng::draw_set_colour(eng::c_white);
    scr_draw_circle_width_qb(32, 32, 20, 6, 36);
    EXPECT_FALSE(lit(32, 32));
    EXPECT_TRUE(lit(52, 32));
    clear();
    scr_draw_circle_width_radius(32, 32, 20, -5, 36);  // negative inner: a filled disc
    EXPECT_TRUE(lit(32, 32));
    clear();
    scr_draw_circle_width(32, 32, 20, 20);  // width = radius: a filled disc
    EXPECT_TRUE(lit(32, 32));
    clear();
    scr_draw_circle_width(32, 32, 20, 1);  // an outline
    EXPECT_FALSE(lit(32, 32));
    EXPECT_TRUE(lit(52, 32) || lit(51, 32));
    // A real ring: what lay behind shows through the hole.
    eng::draw_clear_alpha(eng::c_blue, 1);
    scr_draw_circle_width(32, 32, 20, 6);
    EXPECT_EQ(eng::surface_getpixel(surf, 32, 32), eng::c_blue);
    EXPECT_EQ(eng::surface_getpixel(surf, 50, 32), eng::c_white);
    EXPECT_EQ(eng::surface_get_target(), surf);  // the caller's target is back
}

}  // namespace
