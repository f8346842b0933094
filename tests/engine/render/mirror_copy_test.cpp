// A picture's two halves about a column: told apart pixel for pixel, and one copied across.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "engine/render/draw.h"
#include "engine/assets/image.h"
#include "engine/render/render_batch.h"
#include "engine/render/surface.h"

namespace {

// A pattern no two neighbours share, in room pixels [x0, x1) x [y0, y1).
void mirror_pattern(int x0, int y0, int x1, int y1, int seed) {
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) {
            // Red moves by 37 for a step in x and green by 53 for a step in y, both modulo 256, so
            // adjacent pixels differ. With seed 0, (100, 40) gives (116, 72, 160).
            eng::draw_set_colour(eng::make_color_rgb((x * 37 + seed) & 255, (y * 53 + seed) & 255, (x * y) & 255));
            eng::draw_point(x, y);
        }
    // The draw colour is shared state, so it is put back for whatever is drawn next.
    eng::draw_set_colour(eng::c_white);
}

// The application surface with the room seen from (vx, vy): a gray fill and the pattern at
// [100, 113) x [40, 50) with its mirror across x = 320 at [527, 540).
void mirror_scene(double vx, double vy) {
    eng::render_reset();
    // View and port are both 640 by 480, so nothing is scaled: room column x lands on target
    // column x - vx.
    eng::set_view_transform(vx, vy, 640, 480, 0, 0, 640, 480);
    eng::draw_clear(eng::make_color_rgb(40, 40, 40));
    mirror_pattern(100, 40, 113, 50, 0);
    for (int y = 40; y < 50; ++y)
        for (int x = 100; x < 113; ++x) {
            // Reading takes target coordinates and drawing takes room ones, so only the read
            // subtracts the view. With the view at (6, 3), room pixel (100, 40) is read at (94,
            // 37) and drawn again at room column 539.
            eng::draw_set_colour(eng::surface_getpixel(eng::application_surface(), x - int(vx), y - int(vy)));
            eng::draw_point(639 - x, y);
        }
    eng::draw_set_colour(eng::c_white);
}

std::vector<uint32_t> app_pixels() {
    eng::surface_getpixel(eng::application_surface(), 0, 0);  // everything drawn lands first
    const eng::Canvas* app = eng::surface_canvas(eng::application_surface());
    // The pixels are returned by value, so a snapshot keeps its contents while later calls draw on
    // the surface.
    return app ? app->px : std::vector<uint32_t>{};
}

TEST(TargetMirrors, TellsWhetherARectangleReadsAsItsMirror) {
    struct Case {
        const char* what;
        double vx, vy;
        double x0, y0, x1, y1;
        // Runs after the scene is drawn; null leaves the scene as it is.
        void (*spoil)();
        bool mirrors;
    };
    // About 320 a span [x0, x1) reflects to [640 - x1, 640 - x0): 100 to 113 gives 527 to 540, 300
    // to 330 overlaps its own image, and 600 to 700 gives -60 to 40.
    const Case cases[] = {
        {"the pattern and its mirror", 0, 0, 100, 40, 113, 50, nullptr, true},
        {"seen from a view moved by whole pixels", 6, 3, 100, 40, 113, 50, nullptr, true},
        {"a wider stretch of the fill around them", 0, 0, 90, 30, 200, 60, nullptr, true},
        {"one mirrored pixel changed at the far end", 0, 0, 100, 40, 113, 50,
         [] {
             eng::draw_set_colour(eng::c_red);
             // Column 527 mirrors column 112, the last of the thirteen, and 49 is the last row, so
             // a comparison that stops one short would miss it.
             eng::draw_point(527, 49);
         },
         false},
        {"one pixel changed in the first eight", 0, 0, 100, 40, 113, 50,
         [] {
             eng::draw_set_colour(eng::c_red);
             eng::draw_point(101, 40);
         },
         false},
        {"a rectangle across the axis", 0, 0, 300, 40, 330, 50, nullptr, false},
        {"a mirror past the target's left edge", 0, 0, 600, 40, 700, 50, nullptr, false},
        {"a view between pixels", 0.5, 0, 100, 40, 113, 50, nullptr, false},
        {"an edge between pixels", 0, 0, 100.5, 40, 113, 50, nullptr, false},
    };
    for (const Case& c : cases) {
        mirror_scene(c.vx, c.vy);
        if (c.spoil) c.spoil();
        const std::vector<uint32_t> before = app_pixels();
        EXPECT_EQ(eng::target_mirrors(320, c.x0, c.y0, c.x1, c.y1), c.mirrors) << c.what;
        EXPECT_TRUE(app_pixels() == before) << c.what << ": looking changes nothing";
    }
}

TEST(TargetCopyMirrored, PutsTheRectangleMirroredAcrossAndTouchesNothingElse) {
    struct Case {
        const char* what;
        double vx;
        int hidden_from;  // rows from here are the room's to paint later; -1 none
        bool copies;
    };
    const Case cases[] = {
        {"at rest", 0, -1, true},
        {"a view moved by whole pixels", 4, -1, true},
        {"rows from the middle of it hidden", 0, 45, true},
        {"a view between pixels", 0.25, -1, false},
    };
    for (const Case& c : cases) {
        eng::render_reset();
        eng::set_view_transform(c.vx, 0, 640, 480, 0, 0, 640, 480);
        eng::draw_clear(eng::make_color_rgb(40, 40, 40));
        // No mirror is drawn here, so the destination is plain gray and a copy has to show.
        mirror_pattern(100, 40, 113, 50, 9);
        eng::render_hide_rows_from(c.hidden_from);
        const std::vector<uint32_t> before = app_pixels();
        EXPECT_EQ(eng::target_copy_mirrored(320, 100, 40, 113, 50), c.copies) << c.what;
        // Lifted before the next case, which uses the same render state.
        eng::render_hide_rows_from(-1);
        const std::vector<uint32_t> after = app_pixels();
        const int w = eng::surface_get_width(eng::application_surface());
        const int h = eng::surface_get_height(eng::application_surface());
        const int shift = c.copies ? int(c.vx) : 0;
        size_t changed = 0, wrong = 0;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                const size_t i = size_t(y) * size_t(w) + size_t(x);
                // Room column rx mirrors to 639 - rx; target column x is rx - shift.
                const int rx = x + shift, mx = 639 - rx - shift;
                // With a view of 4, target column 523 is room column 527, whose source is room
                // column 112, so mx is 108. The room rows need no shift because this view moves
                // only in x.
                const bool in_mirror = c.copies && rx >= 527 && rx < 540 && y >= 40 && y < 50 &&
                                       (c.hidden_from < 0 || y < c.hidden_from);
                // The source is read from the earlier snapshot, and pixels outside the mirror, the
                // source rectangle included, must equal what they were.
                const uint32_t want = in_mirror ? before[size_t(y) * size_t(w) + size_t(mx)] : before[i];
                changed += after[i] != before[i];
                wrong += after[i] != want;
            }
        EXPECT_EQ(wrong, 0u) << c.what;
        // Guards the check above against passing merely because source and destination already
        // matched.
        if (c.copies) EXPECT_GT(changed, 0u) << c.what << ": the gray under the mirror took the pattern";
        else EXPECT_EQ(changed, 0u) << c.what;
    }
    eng::render_reset();
}

}  // namespace
