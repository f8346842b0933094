#include "game/util/held_picture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "engine/assets/sprite.h"
#include "engine/render/draw.h"
#include "engine/render/render_batch.h"
#include "engine/render/surface.h"
#include "engine/assets/image.h"

namespace {

// A 20x20 beam texture with clear, translucent and opaque texels, so every blend case shows.
int held_beam_sprite() {
    eng::Sprite s;
    s.name = "held_test_beam";
    eng::Image im;
    im.w = im.h = 20;
    im.px.resize(400);
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 20; ++x) {
            const uint32_t a = (x + y) % 5 == 0 ? 0 : (x * 13 + y * 7) % 256;
            im.px[size_t(y * 20 + x)] = a << 24 | uint32_t(x * 12) << 16 | uint32_t(y * 12) << 8 | 0x40;
        }
    s.frames.push_back(im);
    s.placeholder = false;
    return eng::sprite_add_runtime(s);
}

// A room frame as the game draws it: the view, a busy background, then the shape.
struct HeldScene {
    double view_x = 0, view_y = 0, view_w = 640, view_h = 480;
    uint32_t seed = 1;  // changes the background under the shape

    void begin() const {
        eng::set_view_transform(view_x, view_y, view_w, view_h, 0, 0, 640, 480);
        eng::draw_clear(eng::c_black);
        for (int i = 0; i < 12; ++i) {
            const double x = view_x + double((seed * 37 + uint32_t(i) * 53) % 600), y = view_y + double((seed * 11 + uint32_t(i) * 41) % 440);
            eng::draw_set_colour(eng::Color((seed * 0x3A17u + uint32_t(i) * 0x1F3Du) & 0xFFFFFF));
            eng::draw_set_alpha(0.7);
            eng::draw_rectangle(x, y, x + 60, y + 45, false);
        }
        eng::draw_set_alpha(1);
        eng::draw_set_colour(eng::c_white);
    }
    std::vector<uint32_t> picture() const {
        eng::draw_set_alpha(1);
        return eng::surface_canvas(eng::application_surface())->px;
    }
};

// The beam from its tip down to a floor span, as the dojo's spotlights are drawn.
struct Beam {
    double cx, floor, width, alpha;
};

void beam_direct(int spr, const Beam& b) {
    eng::draw_sprite_pos(spr, 0, b.cx, b.floor - 280, b.cx, b.floor - 280, b.cx - b.width / 2 + 2, b.floor - 2,
                         b.cx + b.width / 2, b.floor - 2, b.alpha);
}

// The same through a held picture; false when it could not stand in.
bool beam_held(HeldPicture& held, int spr, const Beam& b) {
    double tx, ty, lx, ly, rx, ry;
    if (!held.ready(b.cx, b.floor - 280, tx, ty) || !held.ready(b.cx - b.width / 2 + 2, b.floor - 2, lx, ly) ||
        !held.ready(b.cx + b.width / 2, b.floor - 2, rx, ry))
        return false;
    const HeldPicture::Key key{double(spr), tx, ty, lx, ly, rx, ry, b.alpha};
    if (!held.holds(key)) {
        held.begin_paint(key);
        eng::draw_sprite_pos(spr, 0, tx, ty, tx, ty, lx, ly, rx, ry, b.alpha);
        held.end_paint(std::min({tx, lx, rx}), std::min({ty, ly, ry}), std::max({tx, lx, rx}), std::max({ty, ly, ry}));
    }
    held.draw();
    return true;
}

class HeldPictureTest : public testing::Test {
protected:
    void SetUp() override { eng::render_reset(); }
    void TearDown() override {
        held.release();
        eng::render_reset();
    }
    HeldPicture held;

    std::vector<uint32_t> direct(const HeldScene& s, const std::function<void()>& shape) {
        s.begin();
        shape();
        return s.picture();
    }
};

size_t differing(const std::vector<uint32_t>& a, const std::vector<uint32_t>& b) {
    size_t n = 0;
    for (size_t i = 0; i < std::min(a.size(), b.size()); ++i) n += a[i] != b[i];
    return n + std::max(a.size(), b.size()) - std::min(a.size(), b.size());
}

// Frame after frame, over a changing background, a held beam leaves the very pixels the beam
// drawn afresh leaves: still, moved to where its old box and the new one overlap, shifted
// with the view, and partly off the picture.
TEST_F(HeldPictureTest, FramesMatchDrawingAfresh) {
    const int spr = held_beam_sprite();
    struct Frame {
        const char* what;
        Beam beam;
        double view_x, view_y;
    };
    const Frame frames[] = {
        {"first paint", {200.25, 330.5, 80, 0.25}, 0, 0},
        {"held, new background", {200.25, 330.5, 80, 0.25}, 0, 0},
        {"held again", {200.25, 330.5, 80, 0.25}, 0, 0},
        {"moved a little", {203.75, 333.125, 80, 0.25}, 0, 0},
        {"view shifted by whole pixels", {203.75, 333.125, 80, 0.25}, -3, 2},
        {"wider and fainter", {410, 300, 120, 0.6}, -3, 2},
        {"tip above the picture", {500.5, 150.5, 60, 0.25}, 0, 0},
        {"off the left edge", {10.5, 400, 80, 1}, 0, 0},
        {"back where it began", {200.25, 330.5, 80, 0.25}, 0, 0},
    };
    uint32_t seed = 1;
    for (const Frame& f : frames) {
        HeldScene scene;
        scene.view_x = f.view_x;
        scene.view_y = f.view_y;
        scene.seed = seed++;
        const std::vector<uint32_t> want = direct(scene, [&] { beam_direct(spr, f.beam); });
        scene.begin();
        ASSERT_TRUE(beam_held(held, spr, f.beam)) << f.what;
        const std::vector<uint32_t> got = scene.picture();
        EXPECT_EQ(differing(want, got), 0u) << f.what;
        // The beam really shows: the frame is not the background alone.
        const std::vector<uint32_t> bare = direct(scene, [] {});
        EXPECT_GT(differing(bare, got), 100u) << f.what;
    }
}

// A shaded, translucent triangle (the glow under the dojo's ball) held the same way.
TEST_F(HeldPictureTest, ShadedTriangleMatchesDrawingAfresh) {
    auto direct_glow = [](double x, double y) {
        eng::draw_set_alpha(0.5);
        eng::draw_triangle_colour(x, y + 80, x - 80, y + 200, x + 80, y + 200, eng::c_white, eng::c_black, eng::c_black,
                                  false);
        eng::draw_set_alpha(1);
    };
    auto held_glow = [&](double x, double y) {
        double ax, ay, bx, by, cx, cy;
        if (!held.ready(x, y + 80, ax, ay) || !held.ready(x - 80, y + 200, bx, by) || !held.ready(x + 80, y + 200, cx, cy))
            return false;
        eng::draw_set_alpha(0.5);
        const HeldPicture::Key key{ax, ay, bx, by, cx, cy, eng::draw_get_alpha()};
        if (!held.holds(key)) {
            held.begin_paint(key);
            eng::draw_triangle_colour(ax, ay, bx, by, cx, cy, eng::c_white, eng::c_black, eng::c_black, false);
            held.end_paint(std::min({ax, bx, cx}), std::min({ay, by, cy}), std::max({ax, bx, cx}), std::max({ay, by, cy}));
        }
        held.draw();
        eng::draw_set_alpha(1);
        return true;
    };
    for (uint32_t seed = 1; seed <= 3; ++seed) {
        HeldScene scene;
        scene.seed = seed;
        const std::vector<uint32_t> want = direct(scene, [&] { direct_glow(320.5, -0.5); });
        scene.begin();
        ASSERT_TRUE(held_glow(320.5, -0.5));
        EXPECT_EQ(differing(want, scene.picture()), 0u) << "frame " << seed;
    }
}

// Where a held picture could not give the same pixels it does not stand in: a view that
// scales, or a blend other than the plain one.
TEST_F(HeldPictureTest, RefusesWhereItCouldNotMatch) {
    double tx, ty;
    eng::set_view_transform(0, 0, 640, 480, 0, 0, 640, 480);
    EXPECT_TRUE(held.ready(10, 10, tx, ty));
    eng::set_view_transform(0.5, 0, 640, 480, 0, 0, 640, 480);
    EXPECT_FALSE(held.ready(10, 10, tx, ty)) << "half-pixel view";
    eng::set_view_transform(0, 0, 320, 240, 0, 0, 640, 480);
    EXPECT_FALSE(held.ready(10, 10, tx, ty)) << "scaled view";
    eng::set_view_transform(0, 0, 640, 480, 0, 0, 640, 480);
    eng::set_blend_mode(eng::bm_add);
    EXPECT_FALSE(held.ready(10, 10, tx, ty)) << "additive blend";
    eng::set_blend_mode(eng::bm_normal);
    const int s = eng::surface_create(8, 8);
    eng::surface_set_target(s);
    EXPECT_FALSE(held.ready(1, 1, tx, ty)) << "drawing into a surface of the caller's";
    eng::surface_reset_target();
}

}  // namespace
