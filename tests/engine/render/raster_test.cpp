// The sprite row kernels: every lane width and the general per-pixel pipeline agree exactly,
// and no lane reads texels outside the drawn rectangle.
#include <gtest/gtest.h>

#include <cctype>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/render/raster.h"

using namespace eng::raster;

namespace {

uint32_t next(uint32_t& seed) {
    seed = seed * 1664525u + 1013904223u;
    return seed ^ (seed >> 15);
}

// Every alpha from 0 to 255 somewhere, with unrelated colours.
std::vector<uint32_t> texture(int w, int h, uint32_t seed) {
    std::vector<uint32_t> px(size_t(w) * size_t(h));
    for (size_t i = 0; i < px.size(); ++i) {
        uint32_t a = i % 5 == 0 ? 255u : i % 7 == 0 ? 0u : uint32_t(i * 37 % 256);
        px[i] = a << 24 | (next(seed) & 0xFFFFFFu);
    }
    return px;
}

std::vector<uint32_t> backdrop(int w, int h) {
    std::vector<uint32_t> px(size_t(w) * size_t(h));
    uint32_t seed = 99;
    for (auto& p : px) p = next(seed);
    return px;
}

struct Case {
    const char* name;
    double ox, oy;       // where texel (0, 0) lands
    double sx, sy, deg;  // scale and rotation
    Rgba tint;
    bool additive;
};

void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

const Rgba white{255, 255, 255, 255};
const Rgba tinted{200, 90, 255, 160};

const Case cases[] = {
    {"unit", 3, 2, 1, 1, 0, white, false},
    {"unit tinted", 3.25, 2.75, 1, 1, 0, tinted, false},
    {"unit at the right edge", 61, 5, 1, 1, 0, white, false},
    {"unit additive", 3, 2, 1, 1, 0, tinted, true},
    {"scaled", -4.5, 1.2, 2.5, 1.75, 0, tinted, false},
    {"mirrored", 50, 40, -1.5, -2, 0, white, false},
    {"rotated", 30, 4, 1.5, 1.5, 33, tinted, false},
    {"rotated additive", 30, 4, 2, 1.25, 210, white, true},
    {"rotated off every edge", 32, -20, 5, 5, 45, tinted, false},
    {"shrunk", 10, 10, 0.3, 0.45, 12, white, false},
    {"a sliver", 20.499, 20, 5e-4, 3, 0, white, false},  // steps too big for the lanes
};

class RasterKernels : public testing::TestWithParam<Case> {
protected:
    static constexpr int W = 70, H = 50, TW = 13, TH = 11;
    void TearDown() override { set_max_lanes(16); }

    // Draws the case's texture rectangle onto the backdrop; alpha_test forces the per-pixel
    // pipeline without changing what it should produce (ref 0 only drops clear fragments).
    std::vector<uint32_t> draw(int lanes, bool alpha_test) const {
        const Case& c = GetParam();
        set_max_lanes(lanes);
        std::vector<uint32_t> img = texture(TW, TH, 5);
        std::vector<uint32_t> out = backdrop(W, H);
        Pipe p;
        if (c.additive) p.df = 1;  // one: src*a + dst
        p.atest = alpha_test;
        p.classify();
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
