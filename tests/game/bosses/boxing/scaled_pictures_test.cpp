// Enlarged frames made once: every draw must come out as the enlarged draw of the frame would,
// to the pixel, over any picture under it: the queen's glow (filtered, added) and the arcade
// screen's grid (blended plainly).
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "engine/assets/sprite.h"
#include "engine/base/paths.h"
#include "engine/render/draw.h"
#include "engine/render/render_batch.h"
#include "engine/render/surface.h"
#include "engine/assets/image.h"
#include "game/bosses/boxing/scaled_pictures.h"
#include "game/util/names.h"

namespace {

class ScaledPicture : public ::testing::Test {
protected:
    void SetUp() override {
        eng::render_reset();
        eng::sprite_catalog_load(eng::data_dir());
        sprite = spr("spr_bqueen_pirouette");
        ASSERT_GE(sprite, 0);
    }
    void TearDown() override {
        pictures.clear();
        eng::render_reset();
    }
    // Something under the glow that is not one colour, and bright enough in places to clip.
    static void ground() {
        eng::set_view_transform(0, 0, 640, 480, 0, 0, 640, 480);
        eng::set_blend_mode(eng::bm_normal);
        eng::draw_clear(eng::make_color_rgb(20, 40, 60));
        eng::draw_set_alpha(1);
        for (int k = 0; k < 12; ++k) {
            eng::draw_set_colour(eng::make_color_rgb(40 * k % 256, 250 - 13 * k, 90 + 11 * k));
            eng::draw_rectangle(k * 53, 0, k * 53 + 30, 479, false);
        }
    }
    std::vector<uint32_t> picture() const {
        const eng::Canvas* c = eng::surface_canvas(eng::application_surface());
        return c ? c->px : std::vector<uint32_t>{};
    }
    int sprite = -1;
    boxing::ScaledPictures pictures;
};

struct Copy {
    double frame, x, y, xscale, yscale, alpha;
    bool filtered = true;  // added filtered (her glow), else blended plainly
    const char* sprite = "spr_bqueen_pirouette";
};

TEST_F(ScaledPicture, EveryDrawMatchesTheEnlargedDrawToThePixel) {
    const Copy copies[] = {
        {0, 320, 300, 2, 2, 0.55},     // her place
        {1, 320, 299.5, 2, 2, 0.4},    // risen half a pixel
        {2.6, 301, 288, -2, 2, 0.62},  // mirrored, a fractional frame
        {3, 200.25, 150.75, 2, 2, 1},  // a quarter-pixel cut, full strength
        {5, 30, 120, -2, 2, 0.5},      // past the left edge, a frame that wraps
        {0, 610.5, 470, 2, 2, 0.3},    // past the right and bottom edges
        {1, 320, 300, 4, 1, 0.45},     // other enlargements
        {2, 324.32384199690279, 297.9419717450873, 2, 2, 0.5},   // between pixels, as she moves
        {3, 291.05266731659333, 305.4419717450873, -2, 2, 0.6},  // and mirrored
        {0, 0, 0, 2, 2, 0.3, false, "bg_boxing_wireframe"},        // the arcade screen's grid
        {1, 100.5, 37.25, -2, 4, 0.7, false},
        {2, 320, 300, 2, 2, 1, false},
    };
    for (const Copy& c : copies) {
        SCOPED_TRACE(testing::Message() << "copy at " << c.x << "," << c.y << " scale " << c.xscale
                                        << (c.filtered ? " filtered" : ""));
        const int frames = spr(c.sprite);
        ASSERT_GE(frames, 0);
        const eng::BlendMode mode = c.filtered ? eng::bm_add : eng::bm_normal;
        for (int pass = 0; pass < 2; ++pass) {  // made, then found again
            eng::render_batch_begin();
            ground();
            eng::set_blend_mode(mode);
            eng::set_texture_filter(c.filtered);
            eng::draw_sprite_ext(frames, c.frame, c.x, c.y, c.xscale, c.yscale, 0, eng::make_color_rgb(0, 128, 128),
                                 c.alpha);
            eng::set_texture_filter(false);
            eng::set_blend_mode(eng::bm_normal);
            eng::render_batch_end();
            const std::vector<uint32_t> filtered = picture();

            eng::render_batch_begin();
            ground();
            eng::set_blend_mode(mode);
            ASSERT_TRUE(pictures.draw(frames, c.frame, c.x, c.y, c.xscale, c.yscale, eng::make_color_rgb(0, 128, 128),
                                 c.alpha, c.filtered));
            eng::set_blend_mode(eng::bm_normal);
            eng::render_batch_end();
            const std::vector<uint32_t> composed = picture();
            ASSERT_EQ(composed.size(), filtered.size());
            size_t differ = 0, first = 0;
            for (size_t i = 0; i < composed.size(); ++i)
                if (composed[i] != filtered[i] && differ++ == 0) first = i;
            EXPECT_EQ(differ, 0u) << "first at " << first % 640 << "," << first / 640 << ": "
                                  << std::hex << composed[first] << " for " << filtered[first];
        }
    }
}

TEST_F(ScaledPicture, ItDeclinesWhereThePictureCouldDiffer) {
    eng::render_batch_begin();
    ground();
    eng::set_blend_mode(eng::bm_add);
    EXPECT_FALSE(pictures.draw(sprite, 0, 1e-9, 300, 2, 2, eng::c_white, 1, true)) << "distances that would round";
    EXPECT_FALSE(pictures.draw(sprite, 0, 320, 300, 1.5, 2, eng::c_white, 1, true)) << "a scale that would round";
    eng::set_view_transform(0, 0, 320, 240, 0, 0, 640, 480);
    EXPECT_FALSE(pictures.draw(sprite, 0, 160, 150, 2, 2, eng::c_white, 1, true)) << "a view that scales";
    eng::set_view_transform(0, 0, 640, 480, 0, 0, 640, 480);
    const int s = eng::surface_create(64, 64);
    eng::surface_set_target(s);
    EXPECT_FALSE(pictures.draw(sprite, 0, 32, 32, 2, 2, eng::c_white, 1, true)) << "a surface as the target";
    eng::surface_reset_target();
    eng::set_blend_mode(eng::bm_normal);
    eng::render_batch_end();
    const std::vector<uint32_t> after = picture();
    eng::render_batch_begin();
    ground();
    eng::render_batch_end();
    EXPECT_EQ(after, picture()) << "declining draws nothing";
}

}  // namespace
