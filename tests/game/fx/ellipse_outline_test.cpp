// A ring outline mostly off the picture still draws the part of it that is on it.
#include <gtest/gtest.h>

#include "engine/render/draw_basic.h"
#include "engine/render/render_batch.h"
#include "engine/render/surface.h"
#include "game/fx/fx_util.h"
#include "engine/assets/image.h"

namespace {

TEST(FxEllipseOutline, DrawsWhateverPartOfItLandsOnThePicture) {
    struct Ring {
        const char* what;
        double x1, y1, x2, y2;
        int px, py;  // a pixel of it on the picture (-1: none at all)
    };
    // The expected pixel lies at the ring's extreme point. For the first row the middle of 100 and
    // 300 gives x 200, and the bottom at y -0.3 only just reaches row 0.
    const Ring rings[] = {
        {"its bottom a little above the top edge", 100, -300, 300, -0.3, 200, 0},
        {"its left end just inside the right edge", 639.4, 100, 900, 200, 639, 150},
        {"drawn with its corners swapped", 300, 0.6, 100, -300, 200, 0},
        {"wholly below the picture", 100, 490, 300, 700, -1, -1},
    };
    for (const Ring& r : rings) {
        eng::render_reset();
        // Both rectangles are the same 640 x 480, so the table's coordinates are also pixel
        // positions.
        eng::set_view_transform(0, 0, 640, 480, 0, 0, 640, 480);
        eng::draw_clear(eng::c_black);
        eng::draw_set_colour(eng::c_white);
        fx::ellipse_outline(r.x1, r.y1, r.x2, r.y2);
        const eng::Canvas* app = eng::surface_canvas(eng::application_surface());
        ASSERT_NE(app, nullptr);
        size_t lit = 0;
        // The mask drops the top byte, so a pixel counts as lit by its colour alone and black
        // never counts.
        for (uint32_t p : app->px) lit += (p & 0xFFFFFFu) != 0;
        if (r.px < 0) {
            EXPECT_EQ(lit, 0u) << r.what;
        } else {
            EXPECT_GT(lit, 0u) << r.what;
            int near = 0;
            // The outline may fall up to two pixels from the expected spot. At (639, 150) columns
            // 640 and 641 are skipped, which leaves 637 to 639.
            for (int dy = -2; dy <= 2; ++dy)
                for (int dx = -2; dx <= 2; ++dx) {
                    const int x = r.px + dx, y = r.py + dy;
                    if (x >= 0 && y >= 0 && x < 640 && y < 480) near += (app->at(x, y) & 0xFFFFFFu) != 0;
                }
            EXPECT_GT(near, 0) << r.what;
        }
    }
    eng::render_reset();
}

}  // namespace
