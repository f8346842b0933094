#include "game/util/bare_picture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <vector>

#include "engine/assets/sprite.h"
#include "engine/render/draw.h"
#include "engine/render/render_batch.h"
#include "engine/render/surface.h"
#include "engine/assets/image.h"

namespace {

// A 24x16 door with clear, faint and opaque texels, so every blend case shows.
int bare_door_sprite() {
    eng::Sprite s;
    s.name = "bare_test_door";
    eng::Image im;
    im.w = 24;
    im.h = 16;
    im.px.resize(size_t(im.w * im.h));
    for (int y = 0; y < im.h; ++y)
        for (int x = 0; x < im.w; ++x) {
            const uint32_t a = (x + 2 * y) % 7 == 0 ? 0 : uint32_t(x * 11 + y * 17) % 256;
            im.px[size_t(y * im.w + x)] = a << 24 | uint32_t(x * 10) << 16 | uint32_t(y * 15) << 8 | 0x30;
        }
    s.frames.push_back(im);
    s.xorigin = 3;
    s.yorigin = 2;
    s.placeholder = false;
    return eng::sprite_add_runtime(s);
}

// A 16x12 panel at its corner; `changed` alters one 4x4 block of texels.
int bare_panel_sprite(bool changed) {
    eng::Sprite s;
    s.name = changed ? "bare_test_panel_b" : "bare_test_panel_a";
    eng::Image im;
    im.w = 16;
    im.h = 12;
    im.px.resize(size_t(im.w * im.h));
    for (int y = 0; y < im.h; ++y)
        for (int x = 0; x < im.w; ++x) {
            uint32_t a = uint32_t(x * 13 + y * 29) % 256;
            if (changed && x >= 8 && x < 12 && y >= 4 && y < 8) a = 255 - a;
            im.px[size_t(y * im.w + x)] = a << 24 | uint32_t(x * 15) << 16 | uint32_t(y * 20) << 8 | 0x60;
        }
    s.frames.push_back(im);
    s.placeholder = false;
    return eng::sprite_add_runtime(s);
}

struct BareFrame {
    const char* what;
    double view_w;         // 640: one pixel a room point; 320: two
    eng::Color fill;       // the room's clear colour
    double alpha;          // the faint copies'
    bool under;            // something drawn before the door
    bool expect_put_back;  // the kept copy stands in
};

class BarePictureTest : public testing::Test {
protected:
    void SetUp() override {
        eng::render_reset();
        door = bare_door_sprite();
    }
    void TearDown() override {
        kept.release();
        eng::render_reset();
    }

    void begin(const BareFrame& f) const {
        eng::set_view_transform(0, 0, f.view_w, f.view_w * 0.75, 0, 0, 640, 480);
        eng::draw_clear(f.fill);
        if (f.under) {
            eng::draw_set_colour(eng::c_red);
            eng::draw_rectangle(60, 50, 90, 70, false);
            eng::draw_set_colour(eng::c_white);
        }
    }
    void door_layers(double alpha) const {
        for (double dx : {0.0, 4.0})
            for (double dy : {0.0, 4.0}) eng::draw_sprite_ext(door, 0, 50 + dx, 40 + dy, 2, 2, 0, eng::c_white, alpha);
        eng::draw_sprite_ext(door, 0, 52, 42, 2, 2, 0, eng::c_white, 0.25);
    }
    static std::vector<uint32_t> picture() { return eng::surface_canvas(eng::application_surface())->px; }

    BarePicture kept;
    int door = -1;
};

size_t bare_differing(const std::vector<uint32_t>& a, const std::vector<uint32_t>& b) {
    size_t n = a.size() > b.size() ? a.size() - b.size() : b.size() - a.size();
    for (size_t i = 0; i < std::min(a.size(), b.size()); ++i) n += a[i] != b[i];
    return n;
}

// Frame after frame, the kept door leaves the very pixels the door drawn afresh leaves, and it
// stands in only when the same layers go over the same bare fill: an alpha a step apart, a
// new fill colour, a scaled view or something drawn under it make the door drawn again.
TEST_F(BarePictureTest, FramesMatchDrawingAfresh) {
    const eng::Color navy = eng::make_color_rgb(10, 20, 60);
    const BareFrame frames[] = {
        {"first", 640, eng::c_black, 0.05, false, false},
        {"the same again", 640, eng::c_black, 0.05, false, true},
        {"an alpha within the same step", 640, eng::c_black, 0.0505, false, true},
        {"an alpha a step away", 640, eng::c_black, 0.06, false, false},
        {"another fill colour", 640, navy, 0.06, false, false},
        {"kept over that fill", 640, navy, 0.06, false, true},
        {"something under the door", 640, navy, 0.06, true, false},
        {"bare again", 640, navy, 0.06, false, true},
        {"the view scaled by two", 320, navy, 0.06, false, false},
        {"kept at that scale", 320, navy, 0.06, false, true},
        {"an alpha of nothing", 320, navy, -0.01, false, false},
    };
    // Drawn at once and through the draw queue, as a room frame draws.
    for (bool queued : {false, true}) {
        kept.release();
        for (const BareFrame& f : frames) {
            if (queued) eng::render_batch_begin();
            begin(f);
            door_layers(f.alpha);
            if (queued) eng::render_batch_end();
            const std::vector<uint32_t> want = picture();
            if (queued) eng::render_batch_begin();
            begin(f);
            const BarePicture::Key key{double(door), double(BarePicture::alpha_byte(f.alpha))};
            const bool put_back = kept.put_back(key, 40, 30, 110, 90);
            if (!put_back) {
                door_layers(f.alpha);
                kept.keep();
            }
            if (queued) eng::render_batch_end();
            EXPECT_EQ(put_back, f.expect_put_back) << f.what << (queued ? ", queued" : "");
            EXPECT_EQ(bare_differing(want, picture()), 0u) << f.what << (queued ? ", queued" : "");
        }
    }
}

// Where a kept copy could not give the same pixels it never stands in: into a surface of the
// caller's own, under a view shifted by half a pixel, or with another blend.
TEST_F(BarePictureTest, RefusesWhereItCouldNotMatch) {
    const BareFrame plain{"plain", 640, eng::c_black, 0.05, false, false};
    const BarePicture::Key key{double(door), 13};
    auto prime = [&] {
        kept.release();
        begin(plain);
        ASSERT_FALSE(kept.put_back(key, 40, 30, 110, 90));
        door_layers(0.05);
        kept.keep();
        begin(plain);
    };
    prime();
    ASSERT_TRUE(kept.put_back(key, 40, 30, 110, 90)) << "the plain case stands in";

    prime();
    eng::set_view_transform(0.5, 0, 640, 480, 0, 0, 640, 480);
    eng::draw_clear(eng::c_black);
    EXPECT_FALSE(kept.put_back(key, 40, 30, 110, 90)) << "half-pixel view";

    prime();
    eng::set_blend_mode(eng::bm_add);
    EXPECT_FALSE(kept.put_back(key, 40, 30, 110, 90)) << "additive blend";
    eng::set_blend_mode(eng::bm_normal);

    prime();
    const int s = eng::surface_create(64, 64);
    eng::surface_set_target(s);
    eng::draw_clear(eng::c_black);
    EXPECT_FALSE(kept.put_back(key, 4, 4, 20, 20)) << "a surface of the caller's";
    eng::surface_reset_target();
}

// A copy kept for one picture goes back for the next, and the caller lays again only the
// part that differs: the result is the next picture drawn afresh, and the copy then kept
// stands in for it. It is never put back over another fill or for another box.
TEST_F(BarePictureTest, AnotherPicturesCopyTakesOnlyTheChangedPart) {
    const int a = bare_panel_sprite(false), b = bare_panel_sprite(true);
    const BareFrame plain{"plain", 640, eng::c_black, 1, false, false};
    const BarePicture::Key key_a{double(a)}, key_b{double(b)};
    auto fresh = [&](int spr) {
        begin(plain);
        eng::draw_sprite_ext(spr, 0, 50, 40, 2, 2, 0, eng::c_white, 1);
        return picture();
    };
    const std::vector<uint32_t> want_a = fresh(a), want_b = fresh(b);
    ASSERT_NE(bare_differing(want_a, want_b), 0u);

    begin(plain);
    BarePicture::Key held{};
    EXPECT_FALSE(kept.held(held)) << "nothing kept yet";
    EXPECT_FALSE(kept.put_back_as(key_a, 50, 40, 82, 64));
    EXPECT_EQ(bare_differing(fresh(b), want_b), 0u);
    begin(plain);
    ASSERT_FALSE(kept.put_back(key_a, 50, 40, 82, 64));
    eng::draw_sprite_ext(a, 0, 50, 40, 2, 2, 0, eng::c_white, 1);
    kept.keep();

    begin(plain);
    ASSERT_TRUE(kept.held(held));
    EXPECT_EQ(held, key_a);
    ASSERT_TRUE(kept.put_back_as(key_b, 50, 40, 82, 64));
    EXPECT_EQ(bare_differing(picture(), want_a), 0u) << "the kept picture, as it was";
    // Texels [8, 12) x [4, 8) differ: room [66, 74) x [48, 56), cleared and laid again.
    eng::set_blend_enable(false);
    eng::draw_set_colour(eng::c_black);
    eng::draw_rectangle(66, 48, 73, 55, false);
    eng::set_blend_enable(true);
    eng::draw_set_colour(eng::c_white);
    eng::draw_sprite_part_ext(b, 0, 8, 4, 4, 4, 66, 48, 2, 2, eng::c_white, 1);
    kept.keep();
    EXPECT_EQ(bare_differing(picture(), want_b), 0u);

    begin(plain);
    ASSERT_TRUE(kept.put_back(key_b, 50, 40, 82, 64)) << "kept for the new key";
    EXPECT_EQ(bare_differing(picture(), want_b), 0u);

    begin({"navy", 640, eng::make_color_rgb(10, 20, 60), 1, false, false});
    const std::vector<uint32_t> bare_navy = picture();
    EXPECT_FALSE(kept.put_back_as(key_a, 50, 40, 82, 64)) << "another fill";
    EXPECT_EQ(bare_differing(picture(), bare_navy), 0u) << "nothing put back";
    begin(plain);
    EXPECT_FALSE(kept.put_back_as(key_a, 40, 40, 82, 64)) << "another box";
}

}  // namespace
