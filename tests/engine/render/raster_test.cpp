// The sprite row kernels: every lane width and the general per-pixel pipeline agree exactly,
// and no lane reads texels outside the drawn rectangle.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "engine/render/raster.h"
#include "tests/engine/render/raster_fixture.h"

using namespace eng::raster;

namespace {

using raster_test::next;

// Every alpha from 0 to 255 somewhere, with unrelated colours.
std::vector<uint32_t> texture(int w, int h, uint32_t seed) {
    std::vector<uint32_t> px(size_t(w) * size_t(h));
    for (size_t i = 0; i < px.size(); ++i) {
        uint32_t a = i % 5 == 0 ? 255u : i % 7 == 0 ? 0u : uint32_t(i * 37 % 256);
        px[i] = a << 24 | (next(seed) & 0xFFFFFFu);
    }
    return px;
}

std::vector<uint32_t> backdrop(int w, int h) { return raster_test::backdrop(w, h, 99); }

enum Mode { blended, additive, copied };  // copied: blending off

// The pipeline of a mode; per_pixel forces the per-pixel pipeline without changing what it
// should produce: an alpha test at ref 0 only drops clear fragments, which blending leaves
// alone anyway, and an empty palette swaps nothing.
Pipe pipe_of(Mode mode, bool per_pixel) {
    static const Palette none;
    Pipe p;
    if (mode == additive) p.df = 1;  // one: src*a + dst
    p.blend = mode != copied;
    if (per_pixel && mode == copied)
        p.pal = &none;
    else
        p.atest = per_pixel;
    p.classify();
    return p;
}

struct Case {
    const char* name;
    double ox, oy;       // where texel (0, 0) lands
    double sx, sy, deg;  // scale and rotation
    Rgba tint;
    Mode mode;
};

void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

const Rgba white{255, 255, 255, 255};
const Rgba tinted{200, 90, 255, 160};

const Case cases[] = {
    {"unit", 3, 2, 1, 1, 0, white, blended},
    {"unit tinted", 3.25, 2.75, 1, 1, 0, tinted, blended},
    {"unit at the right edge", 61, 5, 1, 1, 0, white, blended},
    {"unit additive", 3, 2, 1, 1, 0, tinted, additive},
    {"scaled", -4.5, 1.2, 2.5, 1.75, 0, tinted, blended},
    {"mirrored", 50, 40, -1.5, -2, 0, white, blended},
    {"rotated", 30, 4, 1.5, 1.5, 33, tinted, blended},
    {"rotated additive", 30, 4, 2, 1.25, 210, white, additive},
    {"rotated off every edge", 32, -20, 5, 5, 45, tinted, blended},
    {"shrunk", 10, 10, 0.3, 0.45, 12, white, blended},
    {"a sliver", 20.499, 20, 5e-4, 3, 0, white, blended},  // steps too big for the lanes
    // Rows are set up four at a time: tall quads, row counts that are not a multiple of four,
    // quads starting above the target, a quarter turn (one step is zero).
    {"rotated tall", 40, -3, 3.3, 3.9, 17, tinted, blended},
    {"rotated tall additive", 12, 7, 2.9, 4.1, 301, tinted, additive},
    {"upright above the top edge", 20.25, -4.5, 1, 1, 0, tinted, blended},
    {"upright stretched down", 5, 3.5, 1, 3.7, 0, white, blended},
    {"a quarter turn", 40, 10, 2, 2, 90, tinted, blended},
    {"upside down", 50, 45, 1, 1, 180, white, blended},
    // A tinted draw over more pixels than its texels tints them first; one over fewer does not.
    {"rotated tinted, a little over a pixel a texel", 30, 4, 1.02, 1.02, 27, tinted, blended},
    {"rotated tinted, a little under a pixel a texel", 30, 4, 0.98, 0.98, 27, tinted, blended},
    {"rotated tinted additive", 25, 3, 1.7, 1.4, 133, tinted, additive},
    // The last lane group of a row crossing the target's right edge; quads clipped elsewhere.
    {"rotated tinted at the right edge", 66, 10, 1.3, 1.6, 21, tinted, blended},
    {"rotated at the right edge", 67.5, 30, 1.8, 1.2, 300, white, blended},
    {"rotated additive at the right edge", 64, 12, 1.1, 1.9, 200, white, additive},
    {"rotated clipped above and left", -6, -5, 2.2, 2.2, 340, tinted, blended},
    {"tiny rotated", 35.3, 20.7, 0.15, 0.2, 41, tinted, blended},
    // Magnified upright pictures (the light world's twice-size view): whole and fractional
    // places, every mode, rows cut by every edge.
    {"doubled", 4, 3, 2, 2, 0, white, blended},
    {"doubled at a fraction", 3.25, 2.75, 2, 2, 0, white, blended},
    {"doubled tinted", 5.5, 1, 2, 2, 0, tinted, blended},
    {"doubled additive", 4, 3, 2, 2, 0, tinted, additive},
    {"doubled past the left and top edges", -7.25, -5.5, 2, 2, 0, white, blended},
    {"doubled past the right edge", 55.75, 20, 2, 2, 0, white, blended},
    {"tripled wide, stretched a little down", 2.6, 4.4, 3, 1.3, 0, white, blended},
    {"doubled copied", 4.5, 3, 2, 2, 0, white, copied},
    // Mirrored the same: the run is spread from its right end.
    {"doubled mirrored", 40, 3, -2, 2, 0, white, blended},
    {"doubled mirrored at a fraction", 40.75, 2.25, -2, 2, 0, tinted, blended},
    {"doubled mirrored additive", 33, 5, -2, 2, 0, tinted, additive},
    {"doubled mirrored past the left edge", 9.5, 4, -2, 2, 0, white, blended},
    {"doubled mirrored past the right edge", 75.25, 20, -2, 2, 0, white, blended},
    {"tripled wide mirrored, upside down", 44.6, 40.4, -3, -1.3, 0, tinted, blended},
    {"doubled mirrored copied", 41.5, 3, -2, 2, 0, white, copied},
    // Stretched eight times its width or more (a tile drawn across the view): each texel is
    // a run of pixels, cut at the edges and at a fraction of a texel.
    {"stretched eight times wide", 2.3, 4, 8, 1, 0, white, blended},
    {"stretched across at a fraction", -30.6, 5.5, 21.7, 0.9, 0, white, blended},
    {"stretched sixty-four times, additive", -200.25, 2, 64, 1.5, 0, white, additive},
    {"stretched far past both edges, copied", -400.75, 7, 64, 1, 0, white, copied},
    // Blending off writes clear texels too, and only the covered pixels.
    {"unit copied", 3, 2, 1, 1, 0, white, copied},
    {"unit copied tinted at the right edge", 61.5, 5, 1, 1, 0, tinted, copied},
    {"scaled copied", -4.5, 1.2, 2.5, 1.75, 0, white, copied},
    {"rotated copied tinted", 30, 4, 1.5, 1.5, 33, tinted, copied},
};

class RasterKernels : public testing::TestWithParam<Case> {
protected:
    static constexpr int W = 70, H = 50, TW = 13, TH = 11;
    void TearDown() override { set_max_lanes(16); }

    // Draws the case's texture rectangle onto the backdrop (per_pixel: see pipe_of).
    std::vector<uint32_t> draw(int lanes, bool per_pixel) const {
        const Case& c = GetParam();
        set_max_lanes(lanes);
        std::vector<uint32_t> img = texture(TW, TH, 5);
        std::vector<uint32_t> out = backdrop(W, H);
        const Pipe p = pipe_of(c.mode, per_pixel);
        if (!per_pixel) {
            EXPECT_NE(p.fast, Pipe::generic);
        }
        double r = c.deg * M_PI / 180, cs = std::cos(r), sn = std::sin(r);
        Rgba col[4] = {c.tint, c.tint, c.tint, c.tint};
        draw_para({out.data(), W, H}, p, {img.data(), TW, 1, 2, TW - 3, TH - 4}, {c.ox, c.oy},
                  {c.sx * cs, -c.sx * sn}, {c.sy * sn, c.sy * cs}, col);
        return out;
    }
};

TEST_P(RasterKernels, EveryLaneWidthDrawsTheSamePixels) {
    std::vector<uint32_t> four = draw(4, false);
    EXPECT_NE(four, backdrop(W, H)) << "the case should draw something";
    EXPECT_EQ(draw(8, false), four);
    EXPECT_EQ(draw(16, false), four);
}

TEST_P(RasterKernels, MatchThePerPixelPipeline) {
    std::vector<uint32_t> general = draw(16, true);
    for (int lanes : {4, 16}) {
        std::vector<uint32_t> fast = draw(lanes, false);
        ASSERT_EQ(fast.size(), general.size());
        int differ = 0, first = -1;
        for (size_t i = 0; i < fast.size(); ++i)
            if (fast[i] != general[i] && differ++ == 0) first = int(i);
        EXPECT_EQ(differ, 0) << lanes << " lanes; first at (" << first % W << ", " << first / W
                             << ")";
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, RasterKernels, testing::ValuesIn(cases),
                         [](const testing::TestParamInfo<Case>& i) {
                             std::string n = i.param.name;
                             for (char& ch : n)
                                 if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
                             return n;
                         });

// Gathered rows index texels through 16-bit halves up to a stride of 32767 and take another
// path beyond it; a whole picture (stride = width) is tinted in one run. Rectangles at the far
// right of wide pictures give the biggest indices.
TEST(RasterKernelsEdges, PicturesOfAnyStrideDrawLikeThePerPixelPipeline) {
    const int W = 48, H = 40, TW = 12, TH = 10;
    struct Pic {
        const char* name;
        int stride, x0;
    };
    const Pic pics[] = {
        {"whole picture", TW, 0},
        {"a sub-rectangle", 40, 7},
        {"widest the halves take", 32767, 32767 - TW},
        {"a texel wider", 32768, 32768 - TW},
        {"wider still", 40000, 40000 - TW - 3},
    };
    struct Look {
        double scale;
        Rgba tint;
    };
    // Tinted and enlarged: tinted once; tinted and shrunk: tinted per pixel; white.
    const Look looks[] = {{1.6, tinted}, {0.8, tinted}, {1.4, white}};
    for (const Pic& pic : pics) {
        const int rows = TH + 2;
        std::vector<uint32_t> img = texture(pic.stride, rows, 11);
        for (const Look& look : looks) {
            auto draw = [&](int lanes, bool per_pixel) {
                set_max_lanes(lanes);
                std::vector<uint32_t> out = backdrop(W, H);
                Pipe p;
                p.atest = per_pixel;
                p.classify();
                double r = 38 * M_PI / 180, cs = std::cos(r), sn = std::sin(r), s = look.scale;
                Rgba col[4] = {look.tint, look.tint, look.tint, look.tint};
                draw_para({out.data(), W, H}, p, {img.data(), pic.stride, pic.x0, 1, TW, TH},
                          {20.3, 2.6}, {s * cs, -s * sn}, {s * sn, s * cs}, col);
                return out;
            };
            std::vector<uint32_t> general = draw(16, true);
            EXPECT_NE(general, backdrop(W, H)) << pic.name;
            for (int lanes : {4, 8, 16})
                EXPECT_EQ(draw(lanes, false), general)
                    << pic.name << ", scale " << look.scale << ", " << lanes << " lanes";
        }
    }
    set_max_lanes(16);
}

// Turned sprites taller than a batch of rows (the kernels work a sprite's rows out several at a
// time and hand them on a batch at a time), standing off the top, the bottom or both: rows
// that cover nothing, at the sprite's corners and past the target's edges, draw nothing, and
// every other row as the per-pixel pipeline draws it.
TEST(RasterKernelsEdges, TallTurnedSpritesDrawLikeThePerPixelPipeline) {
    const int W = 90, H = 200, TW = 12, TH = 10;
    struct Look {
        const char* name;
        double ox, oy, scale, deg;
        Rgba tint;
        Mode mode;
    };
    const Look looks[] = {
        {"several batches", 45.3, -3.1, 14, 27, tinted, blended},
        {"off the top", 20.6, 60.4, 13.5, 71, white, blended},
        {"off the bottom", 70.2, 230.7, 12.25, 152, tinted, additive},
        {"off the top and the bottom", 44.9, -60.2, 30, 8, white, additive},
        {"a sliver of rows", 10.5, 190.5, 9, 300, tinted, blended},
    };
    std::vector<uint32_t> img = texture(TW + 3, TH + 2, 21);
    for (const Look& look : looks) {
        auto draw = [&](int lanes, bool per_pixel) {
            set_max_lanes(lanes);
            std::vector<uint32_t> out = backdrop(W, H);
            const double r = look.deg * M_PI / 180, cs = std::cos(r), sn = std::sin(r), s = look.scale;
            const Rgba col[4] = {look.tint, look.tint, look.tint, look.tint};
            draw_para({out.data(), W, H}, pipe_of(look.mode, per_pixel), {img.data(), TW + 3, 2, 1, TW, TH},
                      {look.ox, look.oy}, {s * cs, -s * sn}, {s * sn, s * cs}, col);
            return out;
        };
        const std::vector<uint32_t> general = draw(16, true);
        EXPECT_NE(general, backdrop(W, H)) << look.name;
        for (int lanes : {4, 8, 16}) EXPECT_EQ(draw(lanes, false), general) << look.name << ", " << lanes << " lanes";
    }
    set_max_lanes(16);
}

// A picture copied one texel a pixel with blending off (a held picture laid over the view):
// many whole lane groups a row, which replace the target outright, and rows cut by every edge.
TEST(RasterKernelsEdges, WideUprightCopiesDrawLikeThePerPixelPipeline) {
    const int W = 90, H = 30, TW = 53, TH = 9;
    std::vector<uint32_t> img = texture(TW + 4, TH, 23);
    struct Place {
        const char* name;
        double ox, oy;
        Rgba tint;
    };
    const Place places[] = {
        {"inside", 5, 3, white},
        {"past the left and top edges", -17, -4, white},
        {"past the right edge", 61, 20, white},
        {"wider than what is left of a row", 40, 0, white},
        {"tinted past the right edge", 58, 7, tinted},
        {"at a fraction", 12.5, 6.25, white},
    };
    for (const Place& pl : places) {
        auto draw = [&](int lanes, bool per_pixel) {
            set_max_lanes(lanes);
            std::vector<uint32_t> out = backdrop(W, H);
            const Rgba col[4] = {pl.tint, pl.tint, pl.tint, pl.tint};
            draw_para({out.data(), W, H}, pipe_of(copied, per_pixel), {img.data(), TW + 4, 2, 0, TW, TH},
                      {pl.ox, pl.oy}, {1, 0}, {0, 1}, col);
            return out;
        };
        const std::vector<uint32_t> general = draw(16, true);
        EXPECT_NE(general, backdrop(W, H)) << pl.name;
        for (int lanes : {4, 8, 16}) EXPECT_EQ(draw(lanes, false), general) << pl.name << ", " << lanes << " lanes";
    }
    set_max_lanes(16);
}

// A rectangle cut from a bigger picture: whatever the transform, nothing around it shows.
TEST(RasterKernelsEdges, NeverSampleOutsideTheRectangle) {
    const int IW = 20, IH = 20, W = 64, H = 64;
    std::vector<uint32_t> img(size_t(IW) * IH, 0xFFFF00FFu);  // opaque magenta around it
    for (int y = 5; y < 13; ++y)
        for (int x = 6; x < 15; ++x) img[size_t(y) * IW + size_t(x)] = 0x80204060u;
    for (int lanes : {4, 8, 16}) {
        set_max_lanes(lanes);
        for (double deg = 0; deg < 360; deg += 7.5) {
            // Half scale at a whole origin puts pixel centres exactly on the far edges.
            for (double s : {1.0, 0.5, -0.5, 0.7, 2.3, -1.6}) {
                Vec2 o = s == 0.5 || s == -0.5 ? Vec2{31, 30} : Vec2{31.3, 30.6};
                std::vector<uint32_t> out(size_t(W) * H, 0xFF000000u);
                Pipe p;
                p.classify();
                double r = deg * M_PI / 180, cs = std::cos(r), sn = std::sin(r);
                Rgba col[4];
                draw_para({out.data(), W, H}, p, {img.data(), IW, 6, 5, 9, 8}, o,
                          {s * cs, -s * sn}, {s * sn, s * cs}, col);
                for (uint32_t px : out)
                    ASSERT_NE(px & 0xFF00FFu, 0xFF00FFu)
                        << "magenta at " << deg << " degrees, scale " << s << ", " << lanes
                        << " lanes";
            }
        }
    }
    set_max_lanes(16);
}

}  // namespace

namespace {

// Positions from run-away game maths must not wrap into the target or trip the conversions.
TEST(RasterKernelsEdges, QuadsFarOffOrUndefinedDrawNothing) {
    const int W = 16, H = 16;
    std::vector<uint32_t> img(16, 0xFFFFFFFFu);
    const double inf = INFINITY, nan = NAN;
    const Vec2 origins[] = {{1e12, 3}, {-1e12, 3}, {3, 5e15}, {3, -5e15}, {nan, 3}, {inf, 3}};
    for (int lanes : {4, 16}) {
        set_max_lanes(lanes);
        for (Vec2 o : origins) {
            for (double deg : {0.0, 30.0}) {
                std::vector<uint32_t> out(size_t(W) * H, 0xFF000000u);
                Pipe p;
                p.classify();
                double r = deg * M_PI / 180, cs = std::cos(r), sn = std::sin(r);
                Rgba col[4];
                draw_para({out.data(), W, H}, p, {img.data(), 4, 0, 0, 4, 4}, o, {cs, -sn},
                          {sn, cs}, col);
                EXPECT_EQ(out, std::vector<uint32_t>(size_t(W) * H, 0xFF000000u))
                    << o.x << ", " << o.y << " at " << deg << " degrees";
            }
        }
    }
    set_max_lanes(16);
}

}  // namespace

namespace {

// The full-screen passes: flat rectangles (opaque, translucent, blending off) over whole rows
// and parts of rows, clears through a write mask, and presenting, against one pixel at a time.
TEST(RasterRows, FlatFillsMatchThePerPixelPipeline) {
    const int W = 37, H = 9;  // rows that are no whole number of lanes
    struct Fill {
        const char* name;
        double x0, x1;
        Rgba c;
        bool blend;
    };
    const Fill fills[] = {
        {"opaque whole rows", 0, W, {10, 200, 30, 255}, true},
        {"translucent whole rows", 0, W, {250, 100, 3, 77}, true},
        {"translucent part rows", 3.5, 30.2, {1, 2, 255, 200}, true},
        {"clear", 2, 20, {90, 90, 90, 0}, true},
        {"blending off, half clear", 1, 36, {120, 5, 60, 128}, false},
        {"blending off, clear", 0, W, {120, 5, 60, 0}, false},
    };
    static const Palette none;
    for (const Fill& f : fills) {
        Rgba col[4] = {f.c, f.c, f.c, f.c};
        Pipe fast, slow;
        fast.blend = slow.blend = f.blend;
        slow.pal = &none;
        fast.classify();
        slow.classify();
        ASSERT_NE(fast.fast, Pipe::generic) << f.name;
        ASSERT_EQ(slow.fast, Pipe::generic) << f.name;
        std::vector<uint32_t> a = backdrop(W, H), b = a;
        fill_rect({a.data(), W, H}, fast, f.x0, 1, f.x1, H - 1, col);
        fill_rect({b.data(), W, H}, slow, f.x0, 1, f.x1, H - 1, col);
        EXPECT_EQ(a, b) << f.name;
    }
}

// A translucent layer over a picture of long runs of one colour (a dark backdrop) with odd
// pixels and colour changes at and between lane edges: lanes that repeat a run's colour must
// still match the per-pixel pipeline, never take a colour seen earlier.
TEST(RasterRows, TranslucentLayerOverRunsMatchesThePerPixelPipeline) {
    const int W = 203, H = 3;
    std::vector<uint32_t> picture(size_t(W) * H, 0xFF000000u);
    const struct {
        int at, len;
        uint32_t argb;
    } marks[] = {
        {5, 1, 0xFF203040u},    // one pixel inside a run
        {16, 16, 0xFF000001u},  // a whole-lane run differing in one bit
        {40, 9, 0x80FFFFFFu},   // straddling a lane edge
        {63, 2, 0xFF000000u},   // the backdrop again, then another colour at once
        {65, 31, 0x00000000u},  // clear pixels
        {140, 1, 0xFF000002u},
        {215, 40, 0xFFA0A0A0u},  // across a row end
    };
    for (const auto& m : marks)
        for (int k = 0; k < m.len; ++k) picture[size_t(m.at + k)] = m.argb;
    static const Palette none;
    for (const Rgba c : {Rgba{0, 0, 0, 191}, Rgba{255, 40, 7, 1}, Rgba{9, 9, 9, 254}}) {
        Rgba col[4] = {c, c, c, c};
        Pipe slow;
        slow.pal = &none;
        slow.classify();
        std::vector<uint32_t> want = picture;
        fill_rect({want.data(), W, H}, slow, 0, 0, W, H, col);
        Pipe fast;
        fast.classify();
        std::vector<uint32_t> got = picture;
        fill_rect({got.data(), W, H}, fast, 0, 0, W, H, col);
        EXPECT_EQ(got, want) << "alpha " << c.a;
    }
}

TEST(RasterRows, ClearAndPresentTouchEveryPixelOnce) {
    const int W = 29, H = 3;
    for (uint32_t mask : {0xFFFFFFFFu, 0x00FF00FFu, 0xFF000000u, 0u}) {
        std::vector<uint32_t> a = backdrop(W, H), want = a;
        clear({a.data(), W, H}, 0x12345678u, mask);
        for (uint32_t& p : want) p = (0x12345678u & mask) | (p & ~mask);
        EXPECT_EQ(a, want) << std::hex << mask;
    }
    std::vector<uint32_t> src = backdrop(W, H), dst(src.size() + 1, 7u);
    copy_opaque(dst.data(), src.data(), src.size());
    for (size_t i = 0; i < src.size(); ++i) ASSERT_EQ(dst[i], src[i] | 0xFF000000u) << i;
    EXPECT_EQ(dst.back(), 7u) << "wrote past the end";
}

}  // namespace

// Blending off (an opaque picture copied over the target) goes through the row kernels, which
// note their runs, and never the per-pixel path.
TEST(RasterRows, CopyingWithBlendingOffTakesTheRowKernels) {
    const int W = 40, H = 30;
    std::vector<uint32_t> img(size_t(W) * H), out(size_t(W) * H, 0xFF102030u);
    for (size_t i = 0; i < img.size(); ++i) img[i] = 0xFF000000u | uint32_t(i * 2654435761u >> 8);
    Pipe p;
    p.blend = false;
    p.classify();
    ASSERT_EQ(p.fast, Pipe::copy);
    std::vector<RowRun> runs;
    set_run_log(&runs);
    const Rgba col[4] = {white, white, white, white};
    draw_para({out.data(), W, H}, p, {img.data(), W, 0, 0, W, H}, {0, 0}, {1, 0}, {0, 1}, col);
    set_run_log(nullptr);
    EXPECT_EQ(runs.size(), size_t(H)) << "one run per row";
    for (const RowRun& r : runs) EXPECT_TRUE(r.x0 == 0 && r.x1 == W - 1) << "row " << r.y;
    EXPECT_EQ(out, img);
}

namespace {

// Enlarged tinted draws tint their texels into a scratch copy and trim each row to where the
// copy has visible texels (by both diagonals). Only clear texels may fall away: shapes whose
// visible texels sit at the corners, edges and diagonals of the rectangle, at every angle,
// must draw what the per-pixel pipeline draws; blending off still writes the clear ones.
TEST(RasterKernelsEdges, RowsTrimmedToVisibleTexelsDrawLikeThePerPixelPipeline) {
    const int W = 48, H = 44, IW = 20, IH = 17, X0 = 3, Y0 = 2, TW = 14, TH = 12;
    struct Shape {
        const char* name;
        bool (*visible)(int x, int y);
    };
    const Shape shapes[] = {
        {"one texel at the top left", [](int x, int y) { return x == 0 && y == 0; }},
        {"one texel at the top right", [](int x, int y) { return x == TW - 1 && y == 0; }},
        {"one texel at the bottom left", [](int x, int y) { return x == 0 && y == TH - 1; }},
        {"one texel at the bottom right", [](int x, int y) { return x == TW - 1 && y == TH - 1; }},
        {"a disc", [](int x, int y) { return std::hypot(x - 6.5, y - 5.5) < 5.8; }},
        {"the falling diagonal", [](int x, int y) { return x == y; }},
        {"the rising diagonal", [](int x, int y) { return x + y == TH - 1; }},
        {"a clear border", [](int x, int y) { return x > 1 && y > 0 && x < TW - 1 && y < TH - 3; }},
        {"all clear", [](int, int) { return false; }},
    };
    struct Look {
        double sx, sy;
        Rgba tint;
    };
    // A faint tint turns the fainter texels clear as well.
    const Look looks[] = {{1.3, 1.3, tinted},
                          {2.2, 1.6, {255, 40, 90, 255}},
                          {-1.7, 1.9, tinted},
                          {1.5, 2.5, {90, 255, 255, 1}}};
    // Inside the target, and cut by its right and bottom edges, and by its top and left.
    const Vec2 origins[] = {{23.3, 20.6}, {44.5, 40.2}, {-6.2, -3.7}};
    for (const Shape& shape : shapes) {
        // Opaque magenta around the rectangle: it must never show.
        std::vector<uint32_t> img(size_t(IW) * IH, 0xFFFF00FFu);
        uint32_t seed = 7;
        for (int y = 0; y < TH; ++y)
            for (int x = 0; x < TW; ++x) {
                uint32_t a = shape.visible(x, y) ? 1 + next(seed) % 255 : 0;
                img[size_t(Y0 + y) * IW + size_t(X0 + x)] = a << 24 | (next(seed) & 0xFFFFFFu);
            }
        for (Mode mode : {blended, additive, copied}) {
            for (const Look& look : looks) {
                for (int turn = 0; turn < 28 * 3; ++turn) {
                    const double deg = turn / 3 * 13;
                    const Vec2 o = origins[turn % 3];
                    auto draw = [&](int lanes, bool per_pixel) {
                        set_max_lanes(lanes);
                        std::vector<uint32_t> out = backdrop(W, H);
                        const Pipe p = pipe_of(mode, per_pixel);
                        double r = deg * M_PI / 180, cs = std::cos(r), sn = std::sin(r);
                        Rgba col[4] = {look.tint, look.tint, look.tint, look.tint};
                        draw_para({out.data(), W, H}, p, {img.data(), IW, X0, Y0, TW, TH}, o,
                                  {look.sx * cs, -look.sx * sn}, {look.sy * sn, look.sy * cs}, col);
                        return out;
                    };
                    const std::vector<uint32_t> general = draw(16, true);
                    for (int lanes : {4, 8, 16})
                        ASSERT_EQ(draw(lanes, false), general)
                            << shape.name << ", mode " << mode << ", scale " << look.sx
                            << ", tint alpha " << look.tint.a << ", " << deg << " degrees at "
                            << o.x << ", " << o.y << ", " << lanes << " lanes";
                }
            }
        }
    }
    set_max_lanes(16);
}

}  // namespace

namespace {

// Upright quads one texel a pixel at whole pixels (glyphs) skip the general set-up; they must
// draw what the per-pixel pipeline draws wherever they land, fractional positions (which take
// the general set-up) beside them, and in row bands what they draw whole.
TEST(RasterKernelsEdges, UprightQuadsDrawLikeThePerPixelPipelineAnywhere) {
    const int W = 40, H = 30, IW = 16, IH = 13, X0 = 2, Y0 = 1, TH = 11;
    std::vector<uint32_t> img = texture(IW, IH, 3);
    // Slivers a few texels wide (bars) too, whose rows fill no lane group.
    for (int TW : {9, 1, 2, 4, 5}) {
        const Vec2 origins[] = {{3, 2},          {0, 0},           {-4, -3},
                                {W - 5, H - 4},  {double(W - TW), H - TH}, {double(W - TW + 1), 9},
                                {6, H - TH + 1}, {double(1 - TW), 4}, {5, -TH + 1},
                                {double(-TW), 4},  {W, 4},           {5, H},
                                {5, -TH},        {3.5, 2},         {3, 2.5},
                                {3.25, 2.75},    {-0.5, 7},        {W - 5.5, 8},
                                {-1e12, 3},      {3, 2e9},         {-2147483648.0, 1}};
        const Rgba tints[] = {white, tinted};
        for (Mode mode : {blended, additive, copied}) {
            for (const Rgba& tint : tints) {
                for (Vec2 o : origins) {
                    auto draw = [&](int lanes, bool per_pixel, int row0, int row1,
                                    std::vector<uint32_t> out) {
                        set_max_lanes(lanes);
                        const Pipe p = pipe_of(mode, per_pixel);
                        Rgba col[4] = {tint, tint, tint, tint};
                        draw_para({out.data(), W, H}, p, {img.data(), IW, X0, Y0, TW, TH}, o, {1, 0},
                                  {0, 1}, col, row0, row1);
                        return out;
                    };
                    const std::vector<uint32_t> general = draw(16, true, 0, H, backdrop(W, H));
                    for (int lanes : {4, 8, 16}) {
                        ASSERT_EQ(draw(lanes, false, 0, H, backdrop(W, H)), general)
                            << TW << " wide at " << o.x << ", " << o.y << ", mode " << mode << ", tint alpha "
                            << tint.a << ", " << lanes << " lanes";
                        std::vector<uint32_t> banded = backdrop(W, H);
                        for (int r : {0, 3, 7, 20}) {
                            const int end = r == 20 ? H : r == 7 ? 20 : r == 3 ? 7 : 3;
                            banded = draw(lanes, false, r, end, banded);
                        }
                        ASSERT_EQ(banded, general) << "in bands, at " << o.x << ", " << o.y;
                    }
                }
            }
        }
    }
    set_max_lanes(16);
}

}  // namespace

namespace {

// Quarter-turned pictures (a wall kept on its side and turned back onto the screen, the thin
// slices drawn into it) gather each texel column once: exact quarter turns either way,
// mirrored, one texel a pixel or stretched along the rows, at whole and fractional places and
// cut by every edge, drawn in row bands or whole, must draw what the per-pixel pipeline draws.
TEST(RasterKernelsEdges, QuarterTurnedQuadsDrawLikeThePerPixelPipeline) {
    const int W = 44, H = 38, IW = 17, IH = 15, X0 = 2, Y0 = 3, TW = 11, TH = 9;
    std::vector<uint32_t> img = texture(IW, IH, 11);
    struct Turn {
        const char* name;
        Vec2 du, dv;
    };
    const Turn turns[] = {
        {"a quarter turn", {0, -1}, {1, 0}},
        {"the other quarter turn", {0, 1}, {-1, 0}},
        {"a quarter turn mirrored", {0, 1}, {1, 0}},
        {"the other mirrored", {0, -1}, {-1, 0}},
        {"stretched along the rows", {0, 2}, {1.7, 0}},
        {"stretched and mirrored", {0, -2}, {-2.35, 0}},
        {"squeezed along the rows", {0, 1.5}, {0.6, 0}},
        {"a single column stretched", {0, 2}, {1.3, 0}},
    };
    const Vec2 origins[] = {{20, 19}, {20.5, 18.25}, {-3.5, -2}, {W - 4, H - 3}, {41.75, -5.5}};
    const Rgba tints[] = {white, tinted};
    for (const Turn& turn : turns) {
        const bool single = std::string(turn.name) == "a single column stretched";
        const Tex tex{img.data(), IW, X0, Y0, single ? 1 : TW, TH};
        for (Mode mode : {blended, additive, copied}) {
            for (const Rgba& tint : tints) {
                for (Vec2 o : origins) {
                    auto draw = [&](int lanes, bool per_pixel, int row0, int row1,
                                    std::vector<uint32_t> out) {
                        set_max_lanes(lanes);
                        Rgba col[4] = {tint, tint, tint, tint};
                        draw_para({out.data(), W, H}, pipe_of(mode, per_pixel), tex, o, turn.du,
                                  turn.dv, col, row0, row1);
                        return out;
                    };
                    const std::vector<uint32_t> general = draw(16, true, 0, H, backdrop(W, H));
                    for (int lanes : {4, 8, 16}) {
                        ASSERT_EQ(draw(lanes, false, 0, H, backdrop(W, H)), general)
                            << turn.name << " at " << o.x << ", " << o.y << ", mode " << mode
                            << ", tint alpha " << tint.a << ", " << lanes << " lanes";
                        std::vector<uint32_t> banded = backdrop(W, H);
                        for (int r : {0, 5, 17}) {
                            const int end = r == 17 ? H : r == 5 ? 17 : 5;
                            banded = draw(lanes, false, r, end, banded);
                        }
                        ASSERT_EQ(banded, general) << "in bands: " << turn.name << " at " << o.x
                                                   << ", " << o.y << ", mode " << mode;
                    }
                }
            }
        }
    }
    set_max_lanes(16);
}

// Fog (a sprite flashed one colour) over the usual blends takes the row kernels on a fogged
// copy of the texels; it must draw what the per-pixel pipeline draws, the tint's alpha kept
// and its colour dropped, at any angle and scale; other blends keep the per-pixel pipeline.
// A picture's rectangle drawn at a scale, a turn and a place, every corner one tint.
struct QuadLook {
    double sx, sy, deg;
    Vec2 o;
};
std::vector<uint32_t> draw_quad_look(const Pipe& p, const std::vector<uint32_t>& img, int IW,
                                     int IH, int W, int H, const QuadLook& look, const Rgba& tint) {
    std::vector<uint32_t> out = backdrop(W, H);
    double r = look.deg * M_PI / 180, cs = std::cos(r), sn = std::sin(r);
    if (look.deg == 90) cs = 0, sn = 1;
    Rgba col[4] = {tint, tint, tint, tint};
    draw_para({out.data(), W, H}, p, {img.data(), IW, 1, 2, IW - 3, IH - 4}, look.o,
              {look.sx * cs, -look.sx * sn}, {look.sy * sn, look.sy * cs}, col);
    return out;
}

TEST(RasterKernelsEdges, FoggedQuadsDrawLikeThePerPixelPipeline) {
    const int W = 50, H = 44, IW = 16, IH = 14;
    std::vector<uint32_t> img = texture(IW, IH, 23);
    const QuadLook looks[] = {{1, 1, 0, {4, 5}},        {2, 2, 0, {3.5, 2.25}},  {-2, 2.8, 0, {40, 3}},
                          {1.6, 1.3, 33, {20, 4}},  {2, 2, 90, {30, 10}},    {0.5, 0.5, 0, {6, 6}},
                          {3, 3, 200, {46, 40}},    {1, 1, 0, {-5, -4}}};
    const Rgba tints[] = {white, tinted, {10, 20, 30, 0}};
    for (Mode mode : {blended, additive}) {
        for (const Rgba& tint : tints) {
            for (const QuadLook& look : looks) {
                auto draw = [&](bool per_pixel) {
                    Pipe p = pipe_of(mode, per_pixel);
                    p.fog = true;
                    p.fog_rgb = 0xF0E0D0u;
                    p.classify();
                    return draw_quad_look(p, img, IW, IH, W, H, look, tint);
                };
                const std::vector<uint32_t> general = draw(true);
                if (tint.a > 0) {
                    EXPECT_NE(general, backdrop(W, H)) << "the look should draw something";
                }
                ASSERT_EQ(draw(false), general) << "mode " << mode << ", tint alpha " << tint.a
                                                << ", scale " << look.sx << ", " << look.deg
                                                << " degrees";
            }
        }
    }
    // Subtracting with fog is not one of them, and still draws the fog colour.
    Pipe sub = pipe_of(blended, false);
    sub.df = 1;
    sub.rev_sub = true;
    sub.fog = true;
    sub.fog_rgb = 0x808080u;
    sub.classify();
    std::vector<uint32_t> out(size_t(W) * H, 0xFFFFFFFFu);
    const Rgba col[4] = {white, white, white, white};
    const std::vector<uint32_t> opaque(size_t(IW) * IH, 0xFF123456u);
    draw_para({out.data(), W, H}, sub, {opaque.data(), IW, 0, 0, IW, IH}, {0, 0}, {1, 0}, {0, 1}, col);
    EXPECT_EQ(out[0], 0x007F7F7Fu);
}

// An enemy drawn in its own colours (a palette swap) under the usual blend takes a row loop of
// its own: tinted or not, turned, scaled, cut by the edges, it must draw what the per-pixel
// pipeline draws (an alpha test at ref 0 keeps the reference on it, changing nothing).
TEST(RasterKernelsEdges, PaletteSwappedQuadsDrawLikeThePerPixelPipeline) {
    const int W = 50, H = 44, IW = 16, IH = 14;
    std::vector<uint32_t> img = texture(IW, IH, 31);
    Palette swap;
    for (size_t i = 0; i < img.size(); i += 3)
        swap.map.push_back({img[i] & 0xFFFFFFu, (img[i] ^ 0x5A3C96u) & 0xFFFFFFu});
    std::sort(swap.map.begin(), swap.map.end());
    swap.map.erase(std::unique(swap.map.begin(), swap.map.end(),
                               [](const auto& a, const auto& b) { return a.first == b.first; }),
                   swap.map.end());
    const QuadLook looks[] = {{1, 1, 0, {4, 5}}, {2, 2, 0, {3.5, 2.25}}, {-2, 2.8, 0, {40, 3}},
                          {1.6, 1.3, 33, {20, 4}}, {1, 1, 0, {-5, -4}}, {3, 3, 200, {46, 40}}};
    for (const Rgba& tint : {white, tinted, Rgba{10, 20, 30, 0}}) {
        for (const QuadLook& look : looks) {
            auto draw = [&](bool per_pixel) {
                Pipe p;
                p.pal = &swap;
                p.atest = per_pixel;
                p.classify();
                return draw_quad_look(p, img, IW, IH, W, H, look, tint);
            };
            const std::vector<uint32_t> general = draw(true);
            if (tint.a > 0) {
                EXPECT_NE(general, backdrop(W, H)) << "the look should draw something";
            }
            ASSERT_EQ(draw(false), general) << "tint alpha " << tint.a << ", scale " << look.sx
                                            << ", " << look.deg << " degrees";
        }
    }
    // The swap really changes what is drawn (a row loop that skipped it would differ).
    Pipe plain;
    plain.classify();
    Pipe swapped;
    swapped.pal = &swap;
    swapped.classify();
    std::vector<uint32_t> a = backdrop(W, H), b = a;
    const Rgba col[4] = {white, white, white, white};
    for (auto [out, p] : {std::pair{&a, &plain}, std::pair{&b, &swapped}})
        draw_para({out->data(), W, H}, *p, {img.data(), IW, 0, 0, IW, IH}, {2, 2}, {1.5, 0},
                  {0, 1.5}, col);
    EXPECT_NE(a, b);
}

}  // namespace

namespace {

// Colours that change only from top to bottom (gradient text) give each upright row one tint
// and take the row kernels row by row: at every scale, mirrored, at fractional places, cut by
// the edges, one texel a pixel or magnified, they must draw what the per-pixel pipeline draws;
// gradients across the row and turned quads keep the per-pixel mix and must draw it too.
TEST(RasterKernelsEdges, TopToBottomGradientsDrawLikeThePerPixelPipeline) {
    const int W = 46, H = 40, IW = 15, IH = 14;
    std::vector<uint32_t> img = texture(IW, IH, 31);
    struct Look {
        double sx, sy, deg;
        Vec2 o;
    };
    const Look looks[] = {{1, 1, 0, {3, 4}},       {2, 2, 0, {5, 2}},       {2, 2, 0, {4.5, 3.25}},
                          {-2, 2, 0, {40, 6}},     {2.5, 1.5, 0, {-6, -3}}, {1, 3.3, 0, {38, 30}},
                          {0.6, 0.8, 0, {10, 10}}, {1.5, 1.5, 30, {20, 5}}};
    struct Colours {
        Rgba c[4];
    };
    const Colours colours[] = {
        {{{255, 255, 255, 255}, {255, 255, 255, 255}, {40, 90, 200, 255}, {40, 90, 200, 255}}},
        {{{64, 64, 64, 255}, {64, 64, 64, 255}, {200, 10, 0, 90}, {200, 10, 0, 90}}},
        {{{0, 0, 0, 0}, {0, 0, 0, 0}, {255, 255, 255, 255}, {255, 255, 255, 255}}},
        {{{255, 0, 0, 255}, {0, 255, 0, 255}, {0, 0, 255, 255}, {255, 255, 0, 128}}},  // across
    };
    for (Mode mode : {blended, additive, copied}) {
        for (const Colours& cs : colours) {
            for (const Look& look : looks) {
                auto draw = [&](int lanes, bool per_pixel) {
                    set_max_lanes(lanes);
                    std::vector<uint32_t> out = backdrop(W, H);
                    double r = look.deg * M_PI / 180, c = std::cos(r), s = std::sin(r);
                    draw_para({out.data(), W, H}, pipe_of(mode, per_pixel),
                              {img.data(), IW, 1, 2, IW - 3, IH - 4}, look.o, {look.sx * c, -look.sx * s},
                              {look.sy * s, look.sy * c}, cs.c);
                    return out;
                };
                const std::vector<uint32_t> general = draw(16, true);
                EXPECT_NE(general, backdrop(W, H)) << "the look should draw something";
                for (int lanes : {4, 8, 16})
                    ASSERT_EQ(draw(lanes, false), general)
                        << "mode " << mode << ", bottom alpha " << cs.c[3].a << ", scale " << look.sx
                        << " x " << look.sy << " at " << look.o.x << ", " << look.o.y << ", " << lanes
                        << " lanes";
            }
        }
    }
    set_max_lanes(16);
}

}  // namespace

// A filtered enlargement mixes each channel on its own from the four nearest texels (weights
// of 8 bits, rounded), however far apart neighbouring channels are: full and empty channels
// side by side, and values one off the ends.
TEST(RasterFilter, EachChannelMixesOnItsOwn) {
    const uint32_t tex[4] = {0xFF00FF00u, 0x00FF00FFu, 0x80FF0001u, 0x7F00FFFEu};
    const int S = 4, W = 2 * S, H = 2 * S;
    std::vector<uint32_t> out(size_t(W) * H, 0);
    Pipe p;
    p.blend = false;
    p.bilinear = true;
    p.classify();
    const Rgba col[4] = {white, white, white, white};
    draw_para({out.data(), W, H}, p, {tex, 2, 0, 0, 2, 2}, {0, 0}, {double(S), 0}, {0, double(S)}, col);
    auto mix = [](uint32_t a, uint32_t b, uint32_t w) { return (a * (256 - w) + b * w + 128) >> 8; };
    auto at = [&](int tx, int ty) { return tex[std::clamp(ty, 0, 1) * 2 + std::clamp(tx, 0, 1)]; };
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x) {
            // Texel coordinates of the pixel's centre, less half a texel, in 16.16.
            const int64_t uf = int64_t((x + 0.5) / S * 65536) - 0x8000;
            const int64_t vf = int64_t((y + 0.5) / S * 65536) - 0x8000;
            const int xi = int(uf >> 16), yi = int(vf >> 16);
            const uint32_t wx = uint32_t(uf & 0xFFFF) >> 8, wy = uint32_t(vf & 0xFFFF) >> 8;
            uint32_t want = 0;
            for (int sh = 0; sh < 32; sh += 8) {
                const uint32_t top = mix(at(xi, yi) >> sh & 255, at(xi + 1, yi) >> sh & 255, wx);
                const uint32_t bot = mix(at(xi, yi + 1) >> sh & 255, at(xi + 1, yi + 1) >> sh & 255, wx);
                want |= mix(top, bot, wy) << sh;
            }
            ASSERT_EQ(out[size_t(y) * W + size_t(x)], want) << "pixel " << x << "," << y;
        }
}

// A filtered enlargement copied with blending off (a frame enlarged once, to be drawn many
// times) takes a row loop of its own: what the per-fragment pipeline gives (an empty palette
// keeps a draw on it), upright or mirrored, whole or between pixels, turned, with its
// rectangle inside a wider picture and its samples clamped at the rectangle's edges.
TEST(RasterFilter, UnblendedEnlargementsMatchThePerFragmentPipeline) {
    const int W = 64, H = 56, IW = 17, IH = 13;
    const std::vector<uint32_t> img = texture(IW, IH, 31);
    static const Palette none;
    struct Place {
        double ox, oy, sx, sy, deg;
    };
    const Place places[] = {{3, 2, 2, 2, 0},        {2.5, 4.75, 2, 2, 0},   {60.25, 1.5, -2, 2, 0},
                            {4, 50.5, 3, -2.5, 0},  {-9.5, -7.25, 4, 4, 0}, {30, 3, 2, 2, 37},
                            {40.5, 20, 2, 2, 90},   {50, 45, 1.5, 2.25, 200}};
    const Rgba col[4] = {white, white, white, white};
    for (const Place& at : places) {
        auto draw = [&](bool per_fragment) {
            Pipe p;
            p.blend = false;
            p.bilinear = true;
            if (per_fragment) p.pal = &none;
            p.classify();
            std::vector<uint32_t> out = backdrop(W, H);
            const double r = at.deg * M_PI / 180, cs = std::cos(r), sn = std::sin(r);
            draw_para({out.data(), W, H}, p, {img.data(), IW, 2, 1, IW - 5, IH - 3}, {at.ox, at.oy},
                      {at.sx * cs, -at.sx * sn}, {at.sy * sn, at.sy * cs}, col);
            return out;
        };
        const std::vector<uint32_t> want = draw(true);
        EXPECT_NE(want, backdrop(W, H)) << "the place should draw something";
        EXPECT_EQ(draw(false), want) << "at " << at.ox << ", " << at.oy << " scaled " << at.sx << " x " << at.sy
                                     << ", " << at.deg << " degrees";
    }
}

namespace {

// Blending off through a write mask or an alpha test (a mask's alpha drawn on its own), upright
// or turned, tinted or not: the rows give what the per-fragment pipeline gives (an empty
// palette keeps a draw on it without changing what it should produce).
TEST(RasterMaskedRows, UnblendedMaskedDrawsMatchThePerFragmentPipeline) {
    const int W = 60, H = 44, IW = 15, IH = 12;
    const std::vector<uint32_t> img = texture(IW, IH, 11);
    static const Palette none;
    struct Look {
        const char* name;
        uint32_t mask;
        bool atest;
        int aref;
        bool fog;
    };
    const Look looks[] = {
        {"alpha only", 0xFF000000u, false, 0, false},
        {"alpha only, clear texels dropped", 0xFF000000u, true, 0, false},
        {"alpha only, faint texels dropped", 0xFF000000u, true, 100, false},
        {"colour only, fogged", 0x00FFFFFFu, true, 0, true},
        {"every channel, fogged", 0xFFFFFFFFu, true, 40, true},
    };
    struct Place {
        double ox, oy, sx, sy, deg;
        Rgba tint;
    };
    const Place places[] = {
        {4, 3, 1, 1, 0, white},          {3.25, 2.5, 2, 2, 0, white},  {50, 6, -1.5, 2, 0, white},
        {-5.5, -4, 2, 3, 0, white},      {52.5, 30, 2, 2, 0, white},   {10, 8, 0.5, 0.75, 0, white},
        {4, 3, 2, 2, 0, tinted},         {30, 4, 1.5, 1.5, 33, white},
    };
    for (const Look& look : looks)
        for (const Place& at : places) {
            auto draw = [&](bool per_fragment) {
                Pipe p;
                p.blend = false;
                p.mask = look.mask;
                p.atest = look.atest;
                p.aref = look.aref;
                p.fog = look.fog;
                p.fog_rgb = 0x3366CC;
                if (per_fragment) p.pal = &none;
                p.classify();
                std::vector<uint32_t> out = backdrop(W, H);
                const double r = at.deg * M_PI / 180, cs = std::cos(r), sn = std::sin(r);
                const Rgba col[4] = {at.tint, at.tint, at.tint, at.tint};
                draw_para({out.data(), W, H}, p, {img.data(), IW, 1, 1, IW - 2, IH - 2}, {at.ox, at.oy},
                          {at.sx * cs, -at.sx * sn}, {at.sy * sn, at.sy * cs}, col);
                return out;
            };
            EXPECT_EQ(draw(false), draw(true))
                << look.name << " at " << at.ox << ", " << at.oy << " scaled " << at.sx << " x " << at.sy
                << ", " << at.deg << " degrees";
        }
}

// A tinted draw over more pixels than its texture has texels, drawn a few rows at a time (as a
// queue under a pending fill is): each band reaches only some texel rows, and the bands
// together give what the whole draw gives.
TEST(RasterMaskedRows, TintedMagnifiedDrawsInRowBandsMatchTheWholeDraw) {
    const int W = 64, H = 60, IW = 13, IH = 9;
    const std::vector<uint32_t> img = texture(IW, IH, 21);
    struct Place {
        double ox, oy, sx, sy, deg;
    };
    const Place places[] = {{3, 2, 4, 4, 0},      {2.5, 57, 3, -5, 0},    {30, 1, 3.5, 4.5, 29},
                            {40, 30, 4, 4, 90},   {60, 50, 3, 4, 200},    {-8, -6, 5, 6, 0}};
    const Pipe p = pipe_of(blended, false);
    for (const Place& at : places)
        for (int band : {1, 3, 8, 32}) {
            const double r = at.deg * M_PI / 180, cs = std::cos(r), sn = std::sin(r);
            const Rgba col[4] = {tinted, tinted, tinted, tinted};
            auto draw = [&](int rows) {
                std::vector<uint32_t> out = backdrop(W, H);
                for (int y = 0; y < H; y += rows)
                    draw_para({out.data(), W, H}, p, {img.data(), IW, 0, 0, IW, IH}, {at.ox, at.oy},
                              {at.sx * cs, -at.sx * sn}, {at.sy * sn, at.sy * cs}, col, y, y + rows);
                return out;
            };
            EXPECT_EQ(draw(band), draw(H)) << "at " << at.ox << ", " << at.oy << ", " << at.deg
                                           << " degrees, bands of " << band << " rows";
        }
}

}  // namespace

namespace {

// Pictures of flat translucent stretches (placeholder art, painted backdrops) blend each
// stretch with its constant half worked out once, and added (a glow) add what a stretch adds
// worked out once: runs of every kind of alpha, broken by odd texels and changing mid-row, over
// a flat and a busy target, tinted or not, at whole and fractional places and against the
// target's right edge, as the per-pixel pipeline draws them.
std::vector<uint32_t> flat_runs_texture(int w, int h) {
    const uint32_t alphas[] = {0xC0, 0x01, 0xFE, 0x00, 0xFF, 0x80, 0x3F};
    const int lengths[] = {40, 3, 8, 17, 9, 64, 1};
    std::vector<uint32_t> px(size_t(w) * size_t(h));
    uint32_t seed = 11;
    for (int y = 0; y < h; ++y) {
        int x = 0, k = y;
        while (x < w) {
            const uint32_t a = alphas[k % 7], rgb = raster_test::next(seed) & 0xFFFFFFu;
            for (int n = lengths[(k * 3) % 7]; n > 0 && x < w; --n, ++x) px[size_t(y) * size_t(w) + size_t(x)] = a << 24 | rgb;
            ++k;
        }
        // Lone texels in a stretch: a label's pixels, an outline.
        if (y % 3 == 1) px[size_t(y) * size_t(w) + size_t((y * 7) % w)] = 0xFF102030u;
    }
    return px;
}

TEST(RasterKernelsEdges, FlatTranslucentStretchesBlendLikeThePerPixelPipeline) {
    const int W = 150, H = 20, IW = 140, IH = 16;
    const std::vector<uint32_t> img = flat_runs_texture(IW, IH);
    const std::vector<uint32_t> busy = backdrop(W, H), flat(size_t(W) * H, 0xFF4A3A5Au);
    const Rgba tints[] = {white, tinted, {163, 183, 255, 255}, {0, 128, 128, 102}};
    const Vec2 origins[] = {{0, 0}, {5, 2}, {3.5, 1.25}, {W - 61, 3}, {-17, -2}};
    for (Mode mode : {blended, additive}) {
        for (const std::vector<uint32_t>* under : {&busy, &flat}) {
            for (const Rgba& tint : tints) {
                for (Vec2 o : origins) {
                    auto draw = [&](int lanes, bool per_pixel) {
                        set_max_lanes(lanes);
                        std::vector<uint32_t> out = *under;
                        const Rgba col[4] = {tint, tint, tint, tint};
                        draw_para({out.data(), W, H}, pipe_of(mode, per_pixel), {img.data(), IW, 0, 0, IW, IH}, o,
                                  {1, 0}, {0, 1}, col);
                        return out;
                    };
                    const std::vector<uint32_t> general = draw(16, true);
                    for (int lanes : {4, 8, 16})
                        ASSERT_EQ(draw(lanes, false), general)
                            << (mode == additive ? "added" : "blended") << " at " << o.x << ", " << o.y
                            << ", tint alpha " << tint.a << ", " << (under == &flat ? "flat" : "busy")
                            << " target, " << lanes << " lanes";
                }
            }
        }
    }
    set_max_lanes(16);
}

}  // namespace

namespace {

// Upright draws whose rows repeat (flat art over a flat backdrop) copy a row that takes the same
// texels over the same pixels as the row before: rows that differ from the last by one texel or
// one target pixel, long runs of equal rows after differing ones, rows wider than the copies
// kept, tinted or not, shown at their size or magnified, as the per-pixel pipeline draws them.
std::vector<uint32_t> repeating_rows(int w, int h, uint32_t seed, int odd_every) {
    std::vector<uint32_t> px(size_t(w) * size_t(h));
    std::vector<uint32_t> row(static_cast<size_t>(w));
    for (auto& p : row) p = raster_test::next(seed);
    for (int y = 0; y < h; ++y) {
        // The first rows all differ (a border and a label); later ones come in runs.
        if (y < 12 || y % 17 == 0)
            for (auto& p : row) p = raster_test::next(seed);
        std::copy(row.begin(), row.end(), px.begin() + ptrdiff_t(y) * w);
        if (y % odd_every == 3) px[size_t(y) * size_t(w) + size_t((y * 13) % w)] ^= 0x01000001u;
    }
    return px;
}

TEST(RasterKernelsEdges, RepeatingRowsDrawLikeThePerPixelPipeline) {
    const Rgba tints[] = {white, tinted};
    for (int W : {90, 600, 1100}) {
        const int H = 120, IW = W - 6, IH = 110;
        std::vector<uint32_t> img = repeating_rows(IW, IH, 5, 7);
        // Rows that differ from the last only at their first or last texel.
        for (int y : {40, 41, 44, 45, 60})
            img[size_t(y) * size_t(IW) + (y % 2 ? size_t(IW) - 1 : 0)] ^= 0x02000002u;
        const std::vector<uint32_t> busy = backdrop(W, H), rowed = repeating_rows(W, H, 9, 11);
        for (const std::vector<uint32_t>* under : {&busy, &rowed}) {
            for (const Rgba& tint : tints) {
                // Magnified too: each texel row is spread once and drawn twice, and a texel row
                // that repeats the last keeps its run; mirrored, the run goes right to left.
                // Blending off, rows are the texels as they are.
                for (Mode mode : {blended, copied}) {
                    for (double scale : {1.0, 2.0, 3.0, -2.0}) {
                        // The last: the picture's right end (mirrored, its left end) at the
                        // target's right edge.
                        const double end = scale < 0 ? IW * -scale + 1 - W : W - 1 - IW * scale;
                        for (Vec2 o : {Vec2{0, 0}, Vec2{4, 3}, Vec2{9, -5}, Vec2{-3, 12}, Vec2{end, 2}}) {
                            if (scale < 0) o.x += W;
                            auto draw = [&](int lanes, bool per_pixel) {
                                set_max_lanes(lanes);
                                std::vector<uint32_t> out = *under;
                                const Rgba col[4] = {tint, tint, tint, tint};
                                draw_para({out.data(), W, H}, pipe_of(mode, per_pixel),
                                          {img.data(), IW, 0, 0, IW, IH}, o, {scale, 0},
                                          {0, std::fabs(scale)}, col);
                                return out;
                            };
                            const std::vector<uint32_t> general = draw(16, true);
                            for (int lanes : {4, 8, 16})
                                ASSERT_EQ(draw(lanes, false), general)
                                    << W << " wide at " << o.x << ", " << o.y << " times " << scale
                                    << ", tint alpha " << tint.a << ", " << (under == &rowed ? "rowed" : "busy")
                                    << " target, " << (mode == copied ? "copied, " : "") << lanes << " lanes";
                        }
                    }
                }
            }
        }
    }
    set_max_lanes(16);
}

}  // namespace

namespace {

// A picture's table of equal rows: each row names the first row of the run of rows equal to it
// across the whole width, and a row equal to an earlier one further up starts a run of its own.
TEST(RasterRowRuns, NameTheFirstRowOfEachRunOfEqualRows) {
    const int W = 5, stride = 7;
    // Rows by content: the letters say which rows hold the same texels.
    const char* rows = "aabbbabcc";
    const int H = int(std::strlen(rows));
    std::vector<uint32_t> px(size_t(stride) * size_t(H), 0xDEADBEEFu);
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x) px[size_t(y) * stride + size_t(x)] = uint32_t(rows[y]) * 1000u + uint32_t(x);
    // Past the width the rows differ: only the width counts.
    for (int y = 0; y < H; ++y) px[size_t(y) * stride + size_t(W)] = uint32_t(y);
    std::vector<int32_t> runs(static_cast<size_t>(H), -7);
    find_row_runs(px.data(), W, H, stride, runs.data());
    EXPECT_EQ(runs, (std::vector<int32_t>{0, 0, 2, 2, 2, 5, 6, 7, 7}));
    // One texel of a row changed parts it from the row above.
    px[size_t(3) * stride + 4] ^= 1;
    find_row_runs(px.data(), W, H, stride, runs.data());
    EXPECT_EQ(runs, (std::vector<int32_t>{0, 0, 2, 3, 4, 5, 6, 7, 7}));
}

TEST(RasterVisibleDiagonals, BoundTheVisibleTexelsAlongBothDiagonals) {
    const int W = 6, H = 5, stride = 8;
    struct Case {
        const char* name;
        std::vector<std::pair<int, int>> shown;  // visible texels (x, y)
        int32_t want[4];
    };
    const Case cases[] = {
        {"all clear", {}, {1, 0, 1, 0}},
        {"one texel", {{3, 2}}, {5, 5, 1, 1}},
        {"the four corners", {{0, 0}, {5, 0}, {0, 4}, {5, 4}}, {0, 9, -4, 5}},
        {"a falling diagonal", {{0, 0}, {1, 1}, {2, 2}, {3, 3}}, {0, 6, 0, 0}},
        {"a rising diagonal", {{4, 0}, {3, 1}, {2, 2}, {1, 3}}, {4, 4, -2, 4}},
    };
    for (const Case& c : cases) {
        // Opaque texels past the width, in the stride, are not the picture's.
        std::vector<uint32_t> px(size_t(stride) * H, 0xFF102030u);
        for (int y = 0; y < H; ++y)
            for (int x = 0; x < W; ++x) px[size_t(y) * stride + size_t(x)] = 0x00FFFFFFu;
        for (auto [x, y] : c.shown) px[size_t(y) * stride + size_t(x)] = 0x01FFFFFFu;
        int32_t d[4] = {-9, -9, -9, -9};
        find_visible_diagonals(px.data(), W, H, stride, d);
        EXPECT_EQ(std::vector<int32_t>(d, d + 4), std::vector<int32_t>(c.want, c.want + 4)) << c.name;
    }
}

// Turned and scaled draws that take the picture's own visible extent (texels counted from the
// whole picture's corner, the drawn rectangle away from it) narrow their rows to it, tinted or
// not, where the tint clears faint texels too, and draw what the per-pixel pipeline draws.
TEST(RasterKernelsEdges, RowsNarrowedToThePicturesOwnVisibleTexelsDrawLikeThePerPixelPipeline) {
    const int W = 48, H = 44, IW = 21, IH = 18, X0 = 4, Y0 = 3, TW = 14, TH = 12;
    struct Shape {
        const char* name;
        bool (*visible)(int x, int y);  // in the rectangle
        bool stray;                     // a visible texel outside the rectangle too
    };
    const Shape shapes[] = {
        {"one texel at the top left", [](int x, int y) { return x == 0 && y == 0; }, false},
        {"one texel at the bottom right", [](int x, int y) { return x == TW - 1 && y == TH - 1; }, false},
        {"one texel at the top right", [](int x, int y) { return x == TW - 1 && y == 0; }, false},
        {"one texel at the bottom left", [](int x, int y) { return x == 0 && y == TH - 1; }, false},
        {"a disc", [](int x, int y) { return std::hypot(x - 6.5, y - 5.5) < 5.8; }, false},
        {"a disc and a texel outside", [](int x, int y) { return std::hypot(x - 6.5, y - 5.5) < 4; }, true},
        {"all clear", [](int, int) { return false; }, false},
    };
    const Rgba looks[] = {white, tinted, {255, 40, 90, 255}, {90, 255, 255, 1}};
    const double scales[][2] = {{1.3, 1.3}, {2.2, 1.6}, {-1.7, 1.9}, {0.6, 0.8}};
    const Vec2 origins[] = {{23.3, 20.6}, {44.5, 40.2}, {-6.2, -3.7}};
    for (const Shape& shape : shapes) {
        std::vector<uint32_t> img(size_t(IW) * IH, 0x00FF00FFu);
        uint32_t seed = 11;
        for (int y = 0; y < TH; ++y)
            for (int x = 0; x < TW; ++x) {
                // Faint texels among them: a faint tint clears those.
                const uint32_t a = shape.visible(x, y) ? (x + y) % 3 ? 1 + next(seed) % 255 : 1 : 0;
                img[size_t(Y0 + y) * IW + size_t(X0 + x)] = a << 24 | (next(seed) & 0xFFFFFFu);
            }
        if (shape.stray) img[size_t(IH - 1) * IW + 1] = 0xFF00FF00u;
        int32_t diag[4];
        find_visible_diagonals(img.data(), IW, IH, IW, diag);
        for (Mode mode : {blended, additive, copied}) {
            for (const Rgba& tint : looks) {
                for (int turn = 0; turn < 24 * 3; ++turn) {
                    const double deg = turn / 3 * 15 + 4;
                    const Vec2 o = origins[turn % 3];
                    const double* sc = scales[turn / 3 % 4];
                    auto draw = [&](int lanes, bool per_pixel, const int32_t* own) {
                        set_max_lanes(lanes);
                        std::vector<uint32_t> out = backdrop(W, H);
                        double r = deg * M_PI / 180, cs = std::cos(r), sn = std::sin(r);
                        Rgba col[4] = {tint, tint, tint, tint};
                        Tex tex{img.data(), IW, X0, Y0, TW, TH};
                        tex.diag = own;
                        draw_para({out.data(), W, H}, pipe_of(mode, per_pixel), tex, o,
                                  {sc[0] * cs, -sc[0] * sn}, {sc[1] * sn, sc[1] * cs}, col);
                        return out;
                    };
                    const std::vector<uint32_t> general = draw(16, true, nullptr);
                    for (int lanes : {4, 8, 16})
                        ASSERT_EQ(draw(lanes, false, diag), general)
                            << shape.name << ", mode " << mode << ", scale " << sc[0] << ", tint alpha "
                            << tint.a << ", " << deg << " degrees at " << o.x << ", " << o.y << ", "
                            << lanes << " lanes";
                }
            }
        }
    }
    set_max_lanes(16);
}

// Drawn with the picture's table of equal rows, upright rows skip comparing texel rows the table
// says are equal: a part of the picture away from its top-left corner (the table counts the
// whole picture's rows), tinted or not, at its size or magnified, mirrored, over a busy target
// and one of equal rows, as the per-pixel pipeline (which takes no table) draws it.
TEST(RasterKernelsEdges, RowRunTablesDrawLikeThePerPixelPipeline) {
    const Rgba tints[] = {white, tinted};
    const int W = 600, H = 130, IW = 420, IH = 120;
    std::vector<uint32_t> img = repeating_rows(IW, IH, 21, 5);
    // Rows that differ from the last only at one end.
    for (int y : {40, 41, 70, 71})
        img[size_t(y) * size_t(IW) + (y % 2 ? size_t(IW) - 1 : 0)] ^= 0x02000002u;
    std::vector<int32_t> runs(static_cast<size_t>(IH));
    find_row_runs(img.data(), IW, IH, IW, runs.data());
    const std::vector<uint32_t> busy = backdrop(W, H), rowed = repeating_rows(W, H, 9, 11);
    struct Part {
        int x0, y0, w, h;
    };
    for (const Part& part : {Part{0, 0, IW, IH}, Part{6, 9, 300, 100}, Part{0, 30, IW, 90}}) {
        for (const std::vector<uint32_t>* under : {&busy, &rowed}) {
            for (const Rgba& tint : tints) {
                for (double scale : {1.0, 2.0, -2.0}) {
                    for (Vec2 o : {Vec2{0, 0}, Vec2{7, -4}, Vec2{-5, 11}}) {
                        if (scale < 0) o.x += W;
                        auto draw = [&](int lanes, bool per_pixel) {
                            set_max_lanes(lanes);
                            std::vector<uint32_t> out = *under;
                            const Rgba col[4] = {tint, tint, tint, tint};
                            draw_para({out.data(), W, H}, pipe_of(blended, per_pixel),
                                      {img.data(), IW, part.x0, part.y0, part.w, part.h, runs.data()}, o,
                                      {scale, 0}, {0, std::fabs(scale)}, col);
                            return out;
                        };
                        const std::vector<uint32_t> general = draw(16, true);
                        for (int lanes : {4, 8, 16})
                            ASSERT_EQ(draw(lanes, false), general)
                                << "part from " << part.x0 << ", " << part.y0 << " at " << o.x << ", " << o.y
                                << " times " << scale << ", tint alpha " << tint.a << ", "
                                << (under == &rowed ? "rowed" : "busy") << " target, " << lanes << " lanes";
                    }
                }
            }
        }
    }
    set_max_lanes(16);
}

}  // namespace

namespace {

// A cut-out: the texels' colour taken away by their alpha (one: dst - src*a), through the
// per-pixel sums when `per_pixel` (an alpha test at ref 0, which changes nothing), else the kernels.
Pipe cut_out(bool per_pixel, uint32_t mask = 0xFFFFFFFFu) {
    Pipe p;
    p.df = 1;
    p.rev_sub = true;
    p.atest = per_pixel;
    p.mask = mask;
    p.classify();
    return p;
}

// A cut-out (subtracting the texels' colour by their alpha) over flat pixels keeps each result
// for the next pixel taking the same texel over the same pixel: runs of equal texels over runs
// of equal pixels, either breaking off alone, tinted or not, at its size, scaled and turned,
// must take away what the per-pixel sums take away (an alpha test at ref 0 keeps the draw on
// them, changing nothing: a clear texel takes nothing away).
TEST(RasterKernelsEdges, CutOutsOverFlatPixelsTakeAwayWhatThePerPixelSumsTakeAway) {
    const int W = 70, H = 40, IW = 33, IH = 17;
    std::vector<uint32_t> img(size_t(IW) * IH), under(size_t(W) * H);
    for (int y = 0; y < IH; ++y)
        for (int x = 0; x < IW; ++x)
            img[size_t(y) * IW + size_t(x)] = x % 11 == 5 ? 0x00FFFFFFu : x < 20 ? 0xC0A05030u : 0xFF2080F0u;
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x)
            under[size_t(y) * W + size_t(x)] = (x / 7 + y / 5) % 3 == 0 ? 0xFF8090A0u : x % 13 == 2 ? 0x40FF00FFu : 0xFFF0E0D0u;
    struct Look {
        double ox, oy, sx, sy, deg;
    };
    const Rgba tints[] = {white, tinted};
    for (const Rgba& tint : tints) {
        for (const Look& l : {Look{3, 2, 1, 1, 0}, Look{-4.5, 6.25, 1.5, 2, 0}, Look{30, -3, 1.25, 1.25, 20}}) {
            auto draw = [&](bool per_pixel) {
                std::vector<uint32_t> out = under;
                const double c = std::cos(l.deg * M_PI / 180), s = std::sin(l.deg * M_PI / 180);
                const Rgba col[4] = {tint, tint, tint, tint};
                draw_para({out.data(), W, H}, cut_out(per_pixel), {img.data(), IW, 0, 0, IW, IH}, {l.ox, l.oy},
                          {l.sx * c, l.sx * s}, {-l.sy * s, l.sy * c}, col);
                return out;
            };
            const std::vector<uint32_t> general = draw(true);
            EXPECT_NE(general, under) << "the cut should take something away";
            ASSERT_EQ(draw(false), general) << "at " << l.ox << ", " << l.oy << " scaled " << l.sx << " turned "
                                            << l.deg << ", tint alpha " << tint.a;
        }
    }
}

// The same cut-outs of unrelated texels over unrelated pixels (every alpha on both sides, as a
// surface taken out of a surface), through a write mask or not, in rows of every length: four
// pixels at a time must take away what the per-pixel sums take away, tails included.
TEST(RasterKernelsEdges, CutOutsOfAnyTexelsOverAnyPixelsTakeAwayWhatThePerPixelSumsTakeAway) {
    const int W = 71, H = 37, IW = 29, IH = 19;
    const std::vector<uint32_t> img = raster_test::backdrop(IW, IH, 5), under = raster_test::backdrop(W, H, 9);
    struct Look {
        double ox, oy, sx, sy, deg;
    };
    const Rgba tints[] = {white, tinted, Rgba{255, 255, 255, 0}};
    for (uint32_t mask : {0xFFFFFFFFu, 0x00FFFFFFu, 0xFF00FF00u}) {
        for (const Rgba& tint : tints) {
            for (const Look& l : {Look{0, 0, 1, 1, 0}, Look{5, 3, 1, 1, 0}, Look{-7.5, 2.25, 2, 2, 0},
                                  Look{40, 1, 1, 1, 0}, Look{12, -4, 1.5, 0.75, 0}, Look{30, -3, 1.25, 1.25, 25}}) {
                auto draw = [&](bool per_pixel) {
                    std::vector<uint32_t> out = under;
                    const double c = std::cos(l.deg * M_PI / 180), s = std::sin(l.deg * M_PI / 180);
                    const Rgba col[4] = {tint, tint, tint, tint};
                    draw_para({out.data(), W, H}, cut_out(per_pixel, mask), {img.data(), IW, 0, 0, IW, IH},
                              {l.ox, l.oy}, {l.sx * c, l.sx * s}, {-l.sy * s, l.sy * c}, col);
                    return out;
                };
                const std::vector<uint32_t> general = draw(true);
                if (tint.a > 0) {
                    EXPECT_NE(general, under) << "the cut should take something away";
                }
                ASSERT_EQ(draw(false), general) << "at " << l.ox << ", " << l.oy << " scaled " << l.sx << " turned "
                                                << l.deg << ", tint alpha " << tint.a << ", mask " << std::hex << mask;
            }
        }
    }
}

}  // namespace

namespace {

// Narrow pictures shown magnified (glyphs at twice their size) spread every texel row they show
// one after another and draw all their rows at once: at two and three times, mirrored, squashed
// or stretched down the rows (texel rows skipped or repeated), at fractional positions, cut by
// the target's edges, tinted or not, they must draw what the per-pixel pipeline draws.
TEST(RasterKernelsEdges, NarrowMagnifiedPicturesDrawLikeThePerPixelPipeline) {
    const int W = 60, H = 70, IW = 6, IH = 13;
    uint32_t seed = 77;
    std::vector<uint32_t> img(size_t(IW) * IH);
    for (size_t i = 0; i < img.size(); ++i) {
        const uint32_t v = raster_test::next(seed);
        // Mostly clear or solid, as a glyph is, with some rows repeating the one above.
        img[i] = (v & 3) == 0 ? 0u : (v & 3) == 1 ? (v | 0xFF000000u) : v;
    }
    for (int y : {4, 5, 9})
        std::copy_n(img.begin() + ptrdiff_t(y - 1) * IW, IW, img.begin() + ptrdiff_t(y) * IW);
    const std::vector<uint32_t> under = backdrop(W, H);
    struct Look {
        double ox, oy, sx, sy;
    };
    const Rgba tints[] = {white, tinted, Rgba{64, 64, 64, 255}};
    for (const Rgba& tint : tints) {
        for (const Look& l : {Look{3, 4, 2, 2}, Look{10.5, 7.25, 3, 3}, Look{40, 2, -2, 2}, Look{5, 3, 2, 0.75},
                              Look{5, 3, 2, 4.5}, Look{-5, -6, 2, 2}, Look{W - 7.5, H - 10, 2, 2.5}}) {
            auto draw = [&](int lanes, bool per_pixel) {
                set_max_lanes(lanes);
                std::vector<uint32_t> out = under;
                const Rgba col[4] = {tint, tint, tint, tint};
                draw_para({out.data(), W, H}, pipe_of(blended, per_pixel), {img.data(), IW, 0, 0, IW, IH},
                          {l.ox, l.oy}, {l.sx, 0}, {0, l.sy}, col);
                return out;
            };
            const std::vector<uint32_t> general = draw(16, true);
            EXPECT_NE(general, under) << "the picture should show";
            for (int lanes : {4, 8, 16})
                ASSERT_EQ(draw(lanes, false), general) << "at " << l.ox << ", " << l.oy << " times " << l.sx << " by "
                                                       << l.sy << ", tint " << tint.r << "/" << tint.a << ", "
                                                       << lanes << " lanes";
        }
    }
    set_max_lanes(16);
}

}  // namespace
