// Triangles and flat rectangles are filled a row span at a time; they must draw exactly the
// pixels (and colours) of the one-pixel-at-a-time test they replace, edge ties included.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/render/raster.h"
#include "tests/engine/render/raster_fixture.h"

using namespace eng::raster;

namespace {

using raster_test::next;

std::vector<uint32_t> shapes_backdrop(int w, int h) { return raster_test::backdrop(w, h, 7); }

// The triangle test as it is written for one pixel: every centre against every edge, top and
// left edges owning the centres exactly on them; colours mixed from the corners.
void reference_tri(const Target& t, const Pipe& p, const Vtx& a, const Vtx& b0, const Vtx& c0) {
    auto edge = [](double ax, double ay, double bx, double by, double px, double py) {
        return (bx - ax) * (py - ay) - (by - ay) * (px - ax);
    };
    const Vtx* v[3] = {&a, &b0, &c0};
    double area = edge(a.x, a.y, b0.x, b0.y, c0.x, c0.y);
    if (area == 0 || !std::isfinite(area)) return;
    if (area < 0) {
        std::swap(v[1], v[2]);
        area = -area;
    }
    double minx = std::min({a.x, b0.x, c0.x}), maxx = std::max({a.x, b0.x, c0.x});
    double miny = std::min({a.y, b0.y, c0.y}), maxy = std::max({a.y, b0.y, c0.y});
    int x0 = std::max(0, int(std::floor(minx))), x1 = std::min(t.w - 1, int(std::ceil(maxx)));
    int y0 = std::max(0, int(std::floor(miny))), y1 = std::min(t.h - 1, int(std::ceil(maxy)));
    bool incl[3];
    for (int k = 0; k < 3; ++k) {
        const Vtx& e0 = *v[(k + 1) % 3];
        const Vtx& e1 = *v[(k + 2) % 3];
        double dx = e1.x - e0.x, dy = e1.y - e0.y;
        incl[k] = dy < 0 || (dy == 0 && dx > 0);
    }
    for (int py = y0; py <= y1; ++py)
        for (int px = x0; px <= x1; ++px) {
            double cx = px + 0.5, cy = py + 0.5, w[3];
            bool inside = true;
            for (int k = 0; k < 3 && inside; ++k) {
                const Vtx& e0 = *v[(k + 1) % 3];
                const Vtx& e1 = *v[(k + 2) % 3];
                w[k] = edge(e0.x, e0.y, e1.x, e1.y, cx, cy);
                inside = w[k] > 0 || (w[k] == 0 && incl[k]);
            }
            if (!inside) continue;
            auto at = [&](int Rgba::*m) {
                double x = v[0]->c.*m * (w[0] / area) + v[1]->c.*m * (w[1] / area) +
                           v[2]->c.*m * (w[2] / area);
                return uint32_t(std::clamp(int(std::lround(x)), 0, 255));
            };
            put(p, t.px + size_t(py) * size_t(t.w) + size_t(px), at(&Rgba::r), at(&Rgba::g),
                at(&Rgba::b), at(&Rgba::a));
        }
}

struct Look {
    const char* name;
    Pipe p;
};

std::vector<Look> looks() {
    static const Palette none;
    std::vector<Look> out;
    auto add = [&](const char* name, auto&& set) {
        Pipe p;
        set(p);
        p.classify();
        out.push_back({name, p});
    };
    add("normal", [](Pipe&) {});
    add("additive", [](Pipe& p) { p.df = 1; });
    add("blending off", [](Pipe& p) { p.blend = false; });
    add("per-pixel normal", [](Pipe& p) { p.pal = &none; });
    add("subtract", [](Pipe& p) { p.rev_sub = true; });
    add("alpha-only mask, blending off", [](Pipe& p) {
        p.blend = false;
        p.mask = 0xFF000000u;
    });
    add("fog and alpha test, blending off", [](Pipe& p) {
        p.blend = false;
        p.fog = true;
        p.fog_rgb = 0x123456;
        p.atest = true;
        p.aref = 100;
    });
    add("fog, normal", [](Pipe& p) {
        p.fog = true;
        p.fog_rgb = 0xABCDEF;
    });
    return out;
}

struct Tri {
    std::string name;
    Vtx v[3];
};

// Corners on pixel centres and pixel edges (the tie cases), anywhere, far off the target,
// slivers and near-flat edges, in both windings, with flat and mixed colours.
std::vector<Tri> triangles(int W, int H) {
    std::vector<Tri> out;
    uint32_t seed = 12345;
    auto real = [&](double lo, double hi) { return lo + (hi - lo) * double(next(seed) % 100000) / 1e5; };
    auto colour = [&] {
        return Rgba{int(next(seed) % 256), int(next(seed) % 256), int(next(seed) % 256),
                    int(next(seed) % 256)};
    };
    auto add = [&](std::string name, double ax, double ay, double bx, double by, double cx,
                   double cy, bool mixed) {
        Rgba c = colour();
        Tri t{name, {{ax, ay, 0, 0, c}, {bx, by, 0, 0, mixed ? colour() : c}, {cx, cy, 0, 0, mixed ? colour() : c}}};
        out.push_back(t);
        std::swap(t.v[1], t.v[2]);
        t.name += ", other winding";
        out.push_back(t);
    };
    for (int i = 0; i < 60; ++i) {
        const bool mixed = i % 3 == 0;
        const std::string n = std::to_string(i);
        add("anywhere " + n, real(-10, W + 10), real(-10, H + 10), real(-10, W + 10),
            real(-10, H + 10), real(-10, W + 10), real(-10, H + 10), mixed);
        auto half = [&](int lim) { return std::floor(real(-3, lim + 3)) + (i % 2 ? 0.5 : 0); };
        add("on centres or edges " + n, half(W), half(H), half(W), half(H), half(W), half(H), mixed);
        const double x = real(0, W), y = real(0, H), dx = real(-40, 40), dy = real(-0.3, 0.3);
        add("sliver " + n, x, y, x + dx, y + dy, x + dx * 0.5, y + dy * 0.5 + real(0.01, 2), mixed);
        add("steep " + n, x, y, x + real(-0.2, 0.2), y + real(-60, 60), x + real(-3, 3), y, mixed);
        // A string's half: a band a pixel or two wide from low in the box to far above it,
        // leaning up to a few pixels, its ends on centres or edges now and then.
        const double bx = i % 4 == 1 ? half(W) : x, lean = i % 4 == 2 ? std::round(real(-4, 4)) : real(-4, 4);
        const double width = 1 + i % 2, top = i % 5 == 0 ? -400 : real(-20, 10);
        add("string " + n, bx, y, bx + lean, top, bx + lean + width, top, mixed);
    }
    add("huge", -1e6, -1e6, 3e6, 10, -10, 4e6, false);
    add("huge mixed", -1e5, -3e5, 2e5, 10, -10, 4e5, true);
    add("far off", 1e4, 1e4, 1e4 + 50, 1e4, 1e4, 1e4 + 50, false);
    add("left of the target", -50, 5, -1, 8, -20, 30, false);
    return out;
}

TEST(RasterShapes, TrianglesDrawThePixelsOfThePerPixelTest) {
    const int W = 61, H = 43;
    const std::vector<Tri> tris = triangles(W, H);
    for (const Look& l : looks())
        for (const Tri& t : tris) {
            std::vector<uint32_t> got = shapes_backdrop(W, H), want = got;
            draw_tri({got.data(), W, H}, l.p, nullptr, t.v[0], t.v[1], t.v[2]);
            reference_tri({want.data(), W, H}, l.p, t.v[0], t.v[1], t.v[2]);
            ASSERT_EQ(got, want) << t.name << ", " << l.name;
        }
}

// Long thin one-colour triangles (a string's halves, down a tall picture): each column's rows
// are found by search there, so where a column starts and stops must be the pixel test's own,
// ties on centres and pixel edges included, in both windings and every pipeline.
TEST(RasterShapes, LongThinTrianglesDrawThePixelsOfThePerPixelTest) {
    const int W = 23, H = 300;
    uint32_t seed = 777;
    auto real = [&](double lo, double hi) { return lo + (hi - lo) * double(next(seed) % 100000) / 1e5; };
    struct Case {
        const char* name;
        double bx, by, lean, width, top;
    };
    std::vector<Case> cases = {
        {"upright, ends on centres", 10.5, 250.5, 0, 1, -400},
        {"upright, ends on pixel edges", 10, 250, 0, 2, -400},
        {"leaning a pixel over the whole height", 9.5, 299.5, 1, 1, -0.5},
        {"leaning the width of its box", 3.25, 280.75, 7, 1, 4.5},
        {"a hair's lean", 12.0000001, 200, -1e-7, 1, -400},
        {"past both ends of the picture", 11, 900, -2, 2, -900},
        {"short of the picture's top", 6.5, 120.25, 3, 2, 40.5},
    };
    for (int i = 0; i < 40; ++i)
        cases.push_back({"anywhere", real(0, W), real(30, H + 20), real(-5, 5), double(1 + i % 2), real(-500, 20)});
    const Rgba colours[] = {{0, 51, 0, 255}, {0, 128, 0, 140}};
    for (const Look& l : looks())
        for (const Case& k : cases)
            for (const Rgba& c : colours) {
                const Vtx a{k.bx, k.by, 0, 0, c}, b{k.bx + k.lean, k.top, 0, 0, c},
                    d{k.bx + k.lean + k.width, k.top, 0, 0, c};
                for (bool flip : {false, true}) {
                    std::vector<uint32_t> got = shapes_backdrop(W, H), want = got;
                    draw_tri({got.data(), W, H}, l.p, nullptr, a, flip ? d : b, flip ? b : d);
                    reference_tri({want.data(), W, H}, l.p, a, flip ? d : b, flip ? b : d);
                    ASSERT_EQ(got, want) << k.name << " from x " << k.bx << ", " << l.name
                                         << (flip ? ", other winding" : "");
                }
            }
}

// One-pixel lines as the drawing API makes them (a band's two halves), many rows of a few
// pixels each: the two-row search must find the pixel test's own runs, at ties on centres and
// pixel edges, where a line leaves the picture on any side, and for every colour's alpha.
TEST(RasterShapes, ThinLinesDrawThePixelsOfThePerPixelTest) {
    const int W = 160, H = 90;
    struct Case {
        const char* name;
        double x1, y1, x2, y2;
    };
    std::vector<Case> cases = {
        {"near level, long", 3.2, 40.7, 150.9, 47.1},
        {"a pixel's fall over the picture", 0.5, 20.5, 159.5, 21.5},
        {"leaning over, as a horizon's far spokes", 80.5, 80.5, 150.5, 10.5},
        {"steep", 40.3, 2.1, 47.8, 88.6},
        {"on the diagonal", 10, 10, 80, 80},
        {"ends on pixel centres", 20.5, 30.5, 120.5, 60.5},
        {"ends on pixel edges", 20, 30, 120, 60},
        {"off the left edge", -60.25, 10.5, 70.5, 50.25},
        {"off the right edge", 100.5, 70.5, 400.5, 20.5},
        {"off the top", 60.5, -80.5, 90.5, 40.5},
        {"off the bottom", 30.5, 50.5, 300.5, 200.5},
        {"across the whole picture and past it", -200, 120, 360, -40},
        {"wholly off to the right", 170, 10, 400, 60},
    };
    uint32_t seed = 4242;
    auto real = [&](double lo, double hi) { return lo + (hi - lo) * double(next(seed) % 100000) / 1e5; };
    for (int i = 0; i < 30; ++i)
        cases.push_back({"anywhere", real(-40, W + 40), real(-40, H + 40), real(-40, W + 40), real(-40, H + 40)});
    const Rgba colours[] = {{0, 255, 0, 255}, {0, 255, 0, 128}, {200, 10, 90, 1}, {9, 9, 9, 0}};
    for (const Look& l : looks())
        for (const Case& k : cases)
            for (const Rgba& c : colours)
                for (bool back : {false, true}) {
                    // The band of a line one pixel wide, its ends pushed out by half a pixel.
                    double x1 = k.x1, y1 = k.y1, x2 = k.x2, y2 = k.y2;
                    if (back) std::swap(x1, x2), std::swap(y1, y2);
                    const double len = std::hypot(x2 - x1, y2 - y1), ux = (x2 - x1) / len, uy = (y2 - y1) / len;
                    const double nx = -uy * 0.5, ny = ux * 0.5;
                    x1 -= ux * 0.5, y1 -= uy * 0.5, x2 += ux * 0.5, y2 += uy * 0.5;
                    const Vtx a{x1 + nx, y1 + ny, 0, 0, c}, b{x2 + nx, y2 + ny, 0, 0, c},
                        cc{x2 - nx, y2 - ny, 0, 0, c}, d{x1 - nx, y1 - ny, 0, 0, c};
                    std::vector<uint32_t> got = shapes_backdrop(W, H), want = got;
                    draw_tri({got.data(), W, H}, l.p, nullptr, a, b, cc);
                    draw_tri({got.data(), W, H}, l.p, nullptr, a, cc, d);
                    reference_tri({want.data(), W, H}, l.p, a, b, cc);
                    reference_tri({want.data(), W, H}, l.p, a, cc, d);
                    ASSERT_EQ(got, want) << k.name << " (" << k.x1 << ", " << k.y1 << ")-(" << k.x2 << ", "
                                         << k.y2 << "), " << l.name << ", alpha " << c.a
                                         << (back ? ", drawn backwards" : "");
                }
}

// Lines down a tall picture, over thousands of rows: the rows' runs are walked from the top,
// so a walk whose step is not a whole number of fixed-point units (a third of a pixel a row),
// one passing a hair from every pixel centre it meets, one far off to the side and one leaning
// a long way over must all still end each row where the per-pixel test ends it.
TEST(RasterShapes, LinesOverThousandsOfRowsDrawThePixelsOfThePerPixelTest) {
    const int W = 96, H = 3000;
    // A quad's halves: a to b, its far side w to the right and half a row down.
    struct Case {
        const char* name;
        double x1, y1, x2, y2, w;
    };
    const Case cases[] = {
        {"through a centre every third row", 10.5, 0.5, 1010.5, 3000.5, 1},
        {"through a centre every third row, back", 90.5, 0.5, -909.5, 3000.5, 2},
        {"a hair past a centre every seventh row", 20.5 + 1e-9, -9.5, 450.5 + 1e-9, 3000.5, 1},
        {"just short of a centre every ninth row", 60.5 - 3e-7, -4.5, -274.5 - 3e-7, 3010.5, 2},
        {"from far off to the side", -20000.25, -40, 300.75, 2990, 1},
        {"leaning a long way over", -1500, 100, 1600, 2900, 3},
        {"upright but for a hair", 47.5, -100, 47.5 + 1e-6, 3100, 1},
    };
    const Rgba colours[] = {{0, 255, 0, 128}, {255, 255, 255, 255}};
    for (const Look& l : looks())
        for (const Case& k : cases)
            for (const Rgba& c : colours) {
                const Vtx a{k.x1, k.y1, 0, 0, c}, b{k.x2, k.y2, 0, 0, c}, cc{k.x2 + k.w, k.y2 + 0.5, 0, 0, c},
                    d{k.x1 + k.w, k.y1 + 0.5, 0, 0, c};
                std::vector<uint32_t> got = shapes_backdrop(W, H), want = got;
                draw_tri({got.data(), W, H}, l.p, nullptr, a, b, cc);
                draw_tri({got.data(), W, H}, l.p, nullptr, a, cc, d);
                reference_tri({want.data(), W, H}, l.p, a, b, cc);
                reference_tri({want.data(), W, H}, l.p, a, cc, d);
                ASSERT_EQ(got, want) << k.name << ", " << l.name << ", alpha " << c.a;
            }
}

// Triangles on one edge (a quad's halves, a fan around a centre) cover each pixel once where
// the edge's sums are exact (corners on quarter pixels): drawn additively, a pixel taken twice
// would show.
TEST(RasterShapes, TrianglesSharingAnEdgeTakeEachPixelOnce) {
    const int W = 64, H = 48;
    Pipe p;
    p.df = 1;
    p.classify();
    const Rgba c{40, 40, 40, 255};
    std::vector<uint32_t> px(size_t(W) * H, 0xFF000000u);
    const Target t{px.data(), W, H};
    // A fan of eight around a centre on a pixel corner, its rim through pixel centres.
    const double cx = 20, cy = 20;
    const double rim[8][2] = {{15.5, 0}, {10.5, 10.75}, {0, 15.5}, {-10.25, 10.5},
                              {-15.5, 0}, {-10.5, -10.25}, {0, -15.5}, {10.75, -10.5}};
    for (int k = 0; k < 8; ++k) {
        const auto& a = rim[k];
        const auto& b = rim[(k + 1) % 8];
        draw_tri(t, p, nullptr, {cx, cy, 0, 0, c}, {cx + a[0], cy + a[1], 0, 0, c},
                 {cx + b[0], cy + b[1], 0, 0, c});
    }
    draw_tri(t, p, nullptr, {40.5, 4.5, 0, 0, c}, {60.5, 10.5, 0, 0, c}, {44.5, 40.5, 0, 0, c});
    draw_tri(t, p, nullptr, {40.5, 4.5, 0, 0, c}, {44.5, 40.5, 0, 0, c}, {38.5, 30.5, 0, 0, c});
    int once = 0;
    for (uint32_t v : px) {
        const uint32_t g = v >> 8 & 255;
        ASSERT_TRUE(g == 0 || g == 40) << "a pixel drawn " << g / 40 << " times";
        once += g == 40;
    }
    EXPECT_GT(once, 600);
}

// Flat rectangles through every pipeline, as rows, against one pixel at a time.
TEST(RasterShapes, FlatRectanglesInEveryPipelineMatchThePerPixelPipeline) {
    const int W = 37, H = 11;
    const Rgba colours[] = {{10, 200, 30, 255}, {250, 100, 3, 77}, {90, 90, 90, 0}, {1, 2, 3, 150}};
    const double spans[][4] = {{0, 0, W, H}, {3.5, 1.2, 30.2, 9.7}, {-10, -10, W + 10, H + 10}};
    for (const Look& l : looks())
        for (const Rgba& c : colours)
            for (const auto& s : spans) {
                const Rgba col[4] = {c, c, c, c};
                std::vector<uint32_t> got = shapes_backdrop(W, H), want = got;
                fill_rect({got.data(), W, H}, l.p, s[0], s[1], s[2], s[3], col);
                for (int y = 0; y < H; ++y)
                    for (int x = 0; x < W; ++x)
                        if (s[0] <= x + 0.5 && x + 0.5 < s[2] && s[1] <= y + 0.5 && y + 0.5 < s[3])
                            put(l.p, &want[size_t(y) * W + size_t(x)], uint32_t(c.r), uint32_t(c.g),
                                uint32_t(c.b), uint32_t(c.a));
                ASSERT_EQ(got, want) << l.name << ", alpha " << c.a << ", from x " << s[0];
            }
}

// Rectangles shaded from their corners (a wash from top to bottom, one across, one from four
// corners), through every pipeline, against each pixel's own mix of the corners.
TEST(RasterShapes, ShadedRectanglesInEveryPipelineMatchEachPixelsMix) {
    const int W = 41, H = 23;
    const Rgba white{255, 255, 255, 128}, blue{0, 0, 255, 128}, red{250, 10, 3, 200}, clear{9, 90, 200, 0};
    struct Shade {
        const char* name;
        Rgba c[4];  // top left, top right, bottom right, bottom left
    };
    const Shade shades[] = {{"top to bottom", {white, white, blue, blue}},
                            {"top to bottom, clear below", {red, red, clear, clear}},
                            {"across", {white, blue, blue, white}},
                            {"four corners", {white, blue, red, clear}}};
    const double spans[][4] = {{0, 0, W, H}, {3.5, 1.2, 30.2, 19.7}, {-10, -10, W + 10, H + 10}};
    auto round_away = [](double v) { return v < 0 ? -std::floor(-v + 0.5) : std::floor(v + 0.5); };
    for (const Look& l : looks())
        for (const Shade& sh : shades)
            for (const auto& s : spans) {
                std::vector<uint32_t> got = shapes_backdrop(W, H), want = got;
                fill_rect({got.data(), W, H}, l.p, s[0], s[1], s[2], s[3], sh.c);
                const double w = s[2] - s[0], h = s[3] - s[1];
                for (int y = 0; y < H; ++y)
                    for (int x = 0; x < W; ++x) {
                        if (!(s[0] <= x + 0.5 && x + 0.5 < s[2] && s[1] <= y + 0.5 && y + 0.5 < s[3])) continue;
                        const double fu = std::clamp((x + 0.5 - s[0]) / w, 0.0, 1.0);
                        const double fv = std::clamp((y + 0.5 - s[1]) / h, 0.0, 1.0);
                        auto mix = [&](int Rgba::*m) {
                            const double top = sh.c[0].*m + (sh.c[1].*m - sh.c[0].*m) * fu;
                            const double bot = sh.c[3].*m + (sh.c[2].*m - sh.c[3].*m) * fu;
                            return uint32_t(round_away(top + (bot - top) * fv));
                        };
                        put(l.p, &want[size_t(y) * W + size_t(x)], mix(&Rgba::r), mix(&Rgba::g), mix(&Rgba::b),
                            mix(&Rgba::a));
                    }
                ASSERT_EQ(got, want) << l.name << ", " << sh.name << ", from x " << s[0];
            }
}

// Translucent rectangles drawn together: where they overlap a pixel takes all its colours at
// once, which must leave what drawing them one after another leaves, for stacks deep and
// shallow, colours from clear to opaque, edges on and off pixel centres, rectangles reaching
// past the picture or turned inside out, on pictures narrower and wider than the lanes, with
// the widest lanes and with none.
TEST(RasterShapes, TranslucentRectanglesDrawnTogetherLeaveWhatEachInTurnLeaves) {
    struct Case {
        const char* name;
        int w, h;
        std::vector<SolidRect> rects;
        // Over the noisy backdrop, a picture flat in places, or one whose rows repeat down the
        // picture but for a pixel here and there.
        enum Under { noisy, flat, repeating } under = noisy;
    };
    // Rows of one colour, rows of a few long runs with a short one between, and noisy rows: a
    // stack over a cleared view, a panel and a gradient meets all three.
    auto flat_backdrop = [](int w, int h) {
        std::vector<uint32_t> px = shapes_backdrop(w, h);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                uint32_t& d = px[size_t(y) * size_t(w) + size_t(x)];
                if (y % 3 == 0) d = 0xFF000000u | uint32_t(y * 9);
                else if (y % 3 == 1) d = x < w / 3 ? 0xFF203040u : x < w / 3 + 5 ? 0x80FFFFFFu : 0xFF102030u;
            }
        return px;
    };
    // Rows in runs of one to four alike; now and then a row differs from the one above in one
    // pixel only, at its first, a middle or its last column.
    auto repeating_backdrop = [](int w, int h) {
        std::vector<uint32_t> noise = shapes_backdrop(w, h), px(size_t(w) * size_t(h));
        int from = 0;
        for (int y = 0; y < h; ++y) {
            if (y % 4 == 0 || y % 7 == 3) from = y;
            std::copy_n(noise.begin() + ptrdiff_t(from) * w, w, px.begin() + ptrdiff_t(y) * w);
            if (y % 5 == 2) px[size_t(y) * size_t(w) + size_t((y * 13) % w)] ^= 0x00010000u;
            if (y % 6 == 1) px[size_t(y) * size_t(w) + size_t(w - 1)] ^= 0x01000000u;
            if (y % 9 == 4) px[size_t(y) * size_t(w)] ^= 0x00000001u;
        }
        return px;
    };
    auto backdrop = [&](const Case& c) {
        return c.under == Case::flat        ? flat_backdrop(c.w, c.h)
               : c.under == Case::repeating ? repeating_backdrop(c.w, c.h)
                                            : shapes_backdrop(c.w, c.h);
    };
    std::vector<Case> cases;
    {
        Case c{"nineteen bands from one top, past both sides", 83, 64, {}};
        for (int i = 0; i < 19; ++i)
            c.rects.push_back({-100, 2, 300, 2 + 3.0 * i, {0, 0, 128 - 6 * i, 26}});
        cases.push_back(c);
    }
    cases.push_back({"overlapping, every alpha kind",
                     40,
                     30,
                     {{2, 3, 30, 25, {200, 10, 90, 1}},
                      {10, 0, 40, 30, {5, 250, 60, 254}},
                      {0, 10, 25, 20, {90, 90, 90, 255}},
                      {5, 5, 35, 28, {255, 255, 255, 0}},
                      {8, 2, 33, 27, {17, 140, 230, 128}},
                      {1, 1, 39, 29, {60, 0, 200, 77}}}});
    cases.push_back({"edges on and off centres, inside out, outside",
                     37,
                     23,
                     {{3.5, 1.2, 30.2, 9.7, {250, 100, 3, 77}},
                      {30.5, 20.5, 0.5, 0.5, {1, 2, 3, 150}},
                      {2.49, 2.51, 35.5, 21.49, {80, 170, 40, 200}},
                      {-50, -50, -1, -1, {9, 9, 9, 100}},
                      {10, 10, 10, 20, {9, 9, 9, 100}},
                      {0, 0, 37, 23, {33, 66, 99, 40}},
                      {4, 4, 36, 22, {200, 30, 30, 90}}}});
    {
        Case c{"many narrow layers, tails of every length", 131, 19, {}};
        for (int i = 0; i < 24; ++i)
            c.rects.push_back({double(i % 7), double(i % 5), 131.0 - i, 19.0 - (i % 3),
                               {(i * 37) % 256, (i * 91) % 256, (i * 53) % 256, 20 + 9 * i}});
        cases.push_back(c);
    }
    for (const int layers : {2, 5, 19}) {
        Case c{"a stack over a picture flat in places", 97, 41, {}, Case::flat};
        for (int i = 0; i < layers; ++i)
            c.rects.push_back({-10.0 + i, 1, 120, 3.0 + 2 * i, {(i * 41) % 256, 200 - 7 * i, 60, 25 + 3 * i}});
        cases.push_back(c);
    }
    // Upright lines a pixel or a few wide standing in a deep stack, over pictures flat and noisy.
    for (const auto under : {Case::flat, Case::noisy}) {
        Case c{"thin upright lines in a stack", 97, 41, {}, under};
        for (int i = 0; i < 12; ++i)
            c.rects.push_back({-10, 0, 120, 8.0 + 2.5 * i, {(i * 23) % 256, 90 + 11 * i, 200 - 13 * i, 20 + 5 * i}});
        for (int i = 0; i < 6; ++i)
            c.rects.push_back({30.0 + 9 * i, -5, 31.0 + 9 * i + (i % 3), 50, {0, 255, 0, 60 + 30 * i}});
        cases.push_back(c);
    }
    // Each column run under its own layers, so what one run's rows held says nothing of the
    // next run's.
    for (const int layers : {3, 7, 19}) {
        Case c{"a stack over rows that repeat down the picture", 101, 47, {}, Case::repeating};
        for (int i = 0; i < layers; ++i)
            c.rects.push_back({-5.0 + 4 * (i % 3), 0.5 + (i % 4), i % 3 ? 60.0 + (i % 5) : 200.0, 20.0 + 2 * i,
                               {(i * 67) % 256, (i * 29) % 256, 250 - 9 * i, 30 + 7 * i}});
        cases.push_back(c);
    }
    const int lanes[] = {16, 8, 4};
    for (const int n : lanes) {
        set_max_lanes(n);
        for (const Look& l : looks())
            for (const Case& c : cases) {
                std::vector<uint32_t> got = backdrop(c), want = got;
                fill_rects({got.data(), c.w, c.h}, l.p, c.rects.data(), int(c.rects.size()));
                for (const SolidRect& r : c.rects) {
                    const double x0 = std::min(r.x0, r.x1), x1 = std::max(r.x0, r.x1);
                    const double y0 = std::min(r.y0, r.y1), y1 = std::max(r.y0, r.y1);
                    for (int y = 0; y < c.h; ++y)
                        for (int x = 0; x < c.w; ++x)
                            if (x0 <= x + 0.5 && x + 0.5 < x1 && y0 <= y + 0.5 && y + 0.5 < y1)
                                put(l.p, &want[size_t(y) * size_t(c.w) + size_t(x)], uint32_t(r.c.r),
                                    uint32_t(r.c.g), uint32_t(r.c.b), uint32_t(r.c.a));
                }
                // Twice: the second finds its tables made.
                std::vector<uint32_t> again = backdrop(c);
                fill_rects({again.data(), c.w, c.h}, l.p, c.rects.data(), int(c.rects.size()));
                EXPECT_EQ(got, want) << c.name << ", " << l.name << ", " << n << " lanes";
                EXPECT_EQ(again, want) << c.name << ", " << l.name << ", " << n << " lanes, again";
            }
    }
    set_max_lanes(16);
}

// One picture drawn over and over (a translucent strip stacked to darken the view): drawn in one
// pass it must leave what the draws leave one after another, for pictures stretched, shrunk,
// mirrored and turned, tinted or not, shaded top to bottom, over noisy and flat pictures, in row
// bands, with the widest lanes and with none; any pipe but the plain blend is left to the draws.
TEST(RasterShapes, AStackOfOneDrawLeavesWhatEachDrawInTurnLeaves) {
    // A placeholder's look (a translucent fill, an opaque edge, white letters), clear texels and
    // texels of every alpha.
    const int TW = 20, TH = 20;
    std::vector<uint32_t> texels(size_t(TW) * TH, 0xC0507090u);
    uint32_t seed = 99;
    for (int y = 0; y < TH; ++y)
        for (int x = 0; x < TW; ++x) {
            uint32_t& t = texels[size_t(y) * TW + size_t(x)];
            if (x == 0 || y == 0 || x == TW - 1 || y == TH - 1) t = 0xFF28384Au;
            else if (y >= 2 && y <= 6 && (x * 7 + y) % 3 == 0) t = 0xFFFFFFFFu;
            else if (y >= 12 && y <= 14) t = next(seed);
            else if (y == 16 && x % 2) t = 0x00FFFFFFu;
        }
    int32_t runs[TH], diag[4];
    find_row_runs(texels.data(), TW, TH, TW, runs);
    find_visible_diagonals(texels.data(), TW, TH, TW, diag);
    struct Place {
        const char* name;
        Vec2 o, du, dv;
    };
    const double c30 = std::cos(0.5236), s30 = std::sin(0.5236);
    const Place places[] = {
        {"a tile stretched across the view", {-3.25, 10}, {64, 0}, {0, 1}},
        {"stretched and squashed", {1.5, 2.3}, {9.5, 0}, {0, 0.9}},
        {"one texel a pixel", {5, 7}, {1, 0}, {0, 1}},
        {"twice the size", {4.5, 3}, {2, 0}, {0, 2}},
        {"mirrored", {70.3, 3}, {-3, 0}, {0, 2}},
        {"turned", {40, 2}, {1.5 * c30, 1.5 * s30}, {-1.5 * s30, 1.5 * c30}},
        {"reaching past every edge", {-30, -12}, {8, 0}, {0, 4}},
    };
    struct Tint {
        const char* name;
        Rgba c[4];
    };
    const Rgba white{255, 255, 255, 255}, half{255, 255, 255, 128}, warm{200, 100, 50, 200}, dim{20, 40, 90, 60};
    const Tint tints[] = {{"untinted", {white, white, white, white}},
                          {"half faded", {half, half, half, half}},
                          {"tinted", {warm, warm, warm, warm}},
                          {"shaded top to bottom", {warm, warm, dim, dim}}};
    const int W = 97, H = 61;
    auto flat = [&] {
        std::vector<uint32_t> px(size_t(W) * H);
        for (int y = 0; y < H; ++y)
            for (int x = 0; x < W; ++x)
                px[size_t(y) * W + size_t(x)] = x < 40 ? 0xFF000010u : x == 40 + y % 5 ? 0xFF30F030u : 0xFF101020u;
        return px;
    };
    Pipe normal;
    normal.classify();
    for (const int n : {16, 8, 4}) {
        set_max_lanes(n);
        for (const bool known : {false, true})
            for (const Place& pl : places)
                for (const Tint& tn : tints)
                    for (const int times : {2, 5, 9})
                        for (const bool noisy : {true, false}) {
                            const Tex tex{texels.data(), TW, 0, 0, TW, TH, known ? runs : nullptr, known ? diag : nullptr};
                            const std::vector<uint32_t> under = noisy ? shapes_backdrop(W, H) : flat();
                            std::vector<uint32_t> want = under, got = under, banded = under;
                            for (int k = 0; k < times; ++k) draw_para({want.data(), W, H}, normal, tex, pl.o, pl.du, pl.dv, tn.c);
                            ASSERT_TRUE(draw_para_times({got.data(), W, H}, normal, tex, pl.o, pl.du, pl.dv, tn.c, times));
                            ASSERT_TRUE(draw_para_times({banded.data(), W, H}, normal, tex, pl.o, pl.du, pl.dv, tn.c, times, 0, 23));
                            ASSERT_TRUE(draw_para_times({banded.data(), W, H}, normal, tex, pl.o, pl.du, pl.dv, tn.c, times, 23, H));
                            const std::string at = std::string(pl.name) + ", " + tn.name + ", " + std::to_string(times) +
                                                   " times, " + (noisy ? "noisy" : "flat") + ", " + std::to_string(n) +
                                                   " lanes" + (known ? ", runs and extent known" : "");
                            ASSERT_NE(want, under) << at;
                            ASSERT_EQ(got, want) << at;
                            ASSERT_EQ(banded, want) << at << ", in two bands";
                        }
    }
    set_max_lanes(16);
    for (const Look& l : looks()) {
        if (l.p.fast == Pipe::normal) continue;
        std::vector<uint32_t> px = shapes_backdrop(W, H);
        const std::vector<uint32_t> before = px;
        const Tex tex{texels.data(), TW, 0, 0, TW, TH};
        EXPECT_FALSE(draw_para_times({px.data(), W, H}, l.p, tex, {1, 1}, {3, 0}, {0, 2}, tints[2].c, 4)) << l.name;
        EXPECT_EQ(px, before) << l.name;
    }
}

}  // namespace

// A backdrop's lines are drawn at the same corners frame after frame, and the rows they took
// are taken again: drawn over and over, in other colours and pipelines, on a target of another
// size (where the edges cut them elsewhere) and between other triangles, every drawing must
// still be the per-pixel test's.
TEST(RasterShapes, TrianglesDrawnAgainDrawThePixelsOfThePerPixelTest) {
    struct Size {
        int w, h;
    };
    const Size sizes[] = {{160, 90}, {97, 41}, {160, 90}};
    uint32_t seed = 99;
    auto real = [&](double lo, double hi) { return lo + (hi - lo) * double(next(seed) % 100000) / 1e5; };
    struct Line {
        Vtx a, b, c, d;
    };
    std::vector<Line> lines;
    for (int i = 0; i < 40; ++i) {
        double x1 = real(-40, 200), y1 = real(-40, 130), x2 = real(-40, 200), y2 = real(-40, 130);
        if (i % 4 == 0) x2 = x1 + real(-6, 6);  // steep: a column search
        const double len = std::hypot(x2 - x1, y2 - y1), ux = (x2 - x1) / len, uy = (y2 - y1) / len;
        const double nx = -uy * 0.5, ny = ux * 0.5;
        x1 -= ux * 0.5, y1 -= uy * 0.5, x2 += ux * 0.5, y2 += uy * 0.5;
        const Rgba c{0, 0, 0, 0};
        lines.push_back({{x1 + nx, y1 + ny, 0, 0, c}, {x2 + nx, y2 + ny, 0, 0, c},
                         {x2 - nx, y2 - ny, 0, 0, c}, {x1 - nx, y1 - ny, 0, 0, c}});
    }
    const Rgba colours[] = {{0, 255, 0, 128}, {200, 10, 90, 255}, {0, 255, 0, 140}, {9, 9, 9, 1}};
    const std::vector<Look> ls = looks();
    for (int frame = 0; frame < 5; ++frame)
        for (const Size& s : sizes) {
            const Look& l = ls[size_t(frame) % ls.size()];
            const Rgba c = colours[size_t(frame) % 4];
            std::vector<uint32_t> got = shapes_backdrop(s.w, s.h), want = got;
            for (const Line& ln : lines) {
                Vtx a = ln.a, b = ln.b, cc = ln.c, d = ln.d;
                a.c = b.c = cc.c = d.c = c;
                draw_tri({got.data(), s.w, s.h}, l.p, nullptr, a, b, cc);
                draw_tri({got.data(), s.w, s.h}, l.p, nullptr, a, cc, d);
                reference_tri({want.data(), s.w, s.h}, l.p, a, b, cc);
                reference_tri({want.data(), s.w, s.h}, l.p, a, cc, d);
            }
            ASSERT_EQ(got, want) << "frame " << frame << ", " << s.w << "x" << s.h << ", " << l.name;
        }

    // More rows than are kept at once (strings down a tall picture): the oldest are let go,
    // and the triangles whose rows went are searched again.
    const int W = 24, H = 1000;
    std::vector<Line> tall;
    for (int i = 0; i < 80; ++i) {
        const double x = real(2, W - 2), lean = real(-3, 3);
        const Rgba c{0, 0, 0, 0};
        tall.push_back({{x, -5, 0, 0, c}, {x + lean, H + 5.5, 0, 0, c}, {x + lean + 1, H + 5.5, 0, 0, c},
                        {x + 1, -5, 0, 0, c}});
    }
    for (int frame = 0; frame < 4; ++frame) {
        const Rgba c = colours[size_t(frame) % 4];
        std::vector<uint32_t> got = shapes_backdrop(W, H), want = got;
        for (const Line& ln : tall) {
            Vtx a = ln.a, b = ln.b, cc = ln.c, d = ln.d;
            a.c = b.c = cc.c = d.c = c;
            draw_tri({got.data(), W, H}, ls[0].p, nullptr, a, b, cc);
            draw_tri({got.data(), W, H}, ls[0].p, nullptr, a, cc, d);
            reference_tri({want.data(), W, H}, ls[0].p, a, b, cc);
            reference_tri({want.data(), W, H}, ls[0].p, a, cc, d);
        }
        ASSERT_EQ(got, want) << "tall, frame " << frame;
    }
}
