// Whether the target still holds only its fill: when it says so, every pixel is that colour.
#include <gtest/gtest.h>

#include <functional>

#include "engine/assets/sprite.h"
#include "engine/render/draw.h"
#include "engine/render/render_batch.h"
#include "engine/render/surface.h"
#include "engine/assets/image.h"

namespace {

int bare_fill_dot() {
    eng::Sprite s;
    s.placeholder = false;
    eng::Image im;
    im.w = im.h = 4;
    im.px.assign(16, 0x80FF8040u);
    s.frames.push_back(im);
    return eng::sprite_add_runtime(s);
}

TEST(TargetHoldsOnlyFill, SaysSoExactlyWhenEveryPixelIsTheFill) {
    struct Case {
        const char* what;
        std::function<void(int dot)> after_clear;
        bool holds;
    };
    const Case cases[] = {
        {"nothing drawn", [](int) {}, true},
        {"a small rectangle", [](int) { eng::draw_rectangle(10, 10, 20, 20, false); }, false},
        {"a sprite", [](int dot) { eng::draw_sprite(dot, 0, 100, 100); }, false},
        {"a translucent layer over all of it",
         [](int) {
             eng::draw_set_alpha(0.5);
             eng::draw_rectangle(-5, -5, 700, 500, false);
             eng::draw_set_alpha(1);
         },
         true},
        {"a line", [](int) { eng::draw_line(0, 0, 50, 30); }, false},
        {"a line wholly off the picture", [](int) { eng::draw_line(-40, -40, -20, -30); }, true},
    };
    for (bool queued : {false, true}) {
        for (const Case& c : cases) {
            eng::render_reset();
            const int dot = bare_fill_dot();
            eng::set_view_transform(0, 0, 640, 480, 0, 0, 640, 480);
            if (queued) eng::render_batch_begin();
            eng::draw_clear(eng::make_color_rgb(30, 60, 90));
            eng::draw_set_colour(eng::c_white);
            c.after_clear(dot);
            uint32_t argb = 0;
            const bool holds = eng::target_holds_only_fill(argb);
            if (queued) eng::render_batch_end();
            EXPECT_EQ(holds, c.holds) << c.what << (queued ? ", queued" : "");
            const eng::Canvas* app = eng::surface_canvas(eng::application_surface());
            ASSERT_NE(app, nullptr);
            size_t other = 0;
            for (uint32_t p : app->px) other += p != argb;
            if (holds) EXPECT_EQ(other, 0u) << c.what << (queued ? ", queued" : "");
            else EXPECT_GT(other, 0u) << c.what << (queued ? ", queued" : "");
        }
    }
    eng::render_reset();
}

// A surface of one's own as the target answers for itself, not for the application surface.
TEST(TargetHoldsOnlyFill, AnswersForTheCurrentTarget) {
    eng::render_reset();
    eng::set_view_transform(0, 0, 640, 480, 0, 0, 640, 480);
    eng::draw_clear(eng::c_black);
    const int s = eng::surface_create(16, 16);
    eng::surface_set_target(s);
    uint32_t argb = 0;
    EXPECT_FALSE(eng::target_holds_only_fill(argb)) << "a new surface was never filled";
    eng::draw_clear_alpha(eng::c_red, 1);
    ASSERT_TRUE(eng::target_holds_only_fill(argb));
    EXPECT_EQ(argb, 0xFFFF0000u);
    eng::surface_reset_target();
    EXPECT_FALSE(eng::target_holds_only_fill(argb)) << "the application surface's fill went down";
    eng::surface_free(s);
    eng::render_reset();
}

}  // namespace

namespace {

// A wide line whose centre runs just off an edge of the picture still paints the edge rows or
// columns its width reaches; one wholly off paints nothing.
TEST(LinesAtTheEdge, AWideLineJustOffAnEdgeStillPaintsWhatItsWidthReaches) {
    struct Line {
        const char* what;
        double x1, y1, x2, y2, width;
        int px, py;  // a pixel it must paint (-1: none anywhere)
    };
    const Line lines[] = {
        {"above the top", 100, -1.2, 300, -1.6, 5, 200, 0},
        {"below the bottom", 100, 481.2, 300, 481.5, 5, 200, 479},
        {"left of the left edge", -1.5, 100, -1.1, 300, 5, 0, 200},
        {"right of the right edge", 641.3, 100, 641.6, 300, 5, 639, 200},
        {"a thin one, wholly above", 100, -8, 300, -9, 1, -1, -1},
    };
    for (const Line& l : lines) {
        eng::render_reset();
        eng::set_view_transform(0, 0, 640, 480, 0, 0, 640, 480);
        eng::draw_clear(eng::c_black);
        eng::draw_line_width_colour(l.x1, l.y1, l.x2, l.y2, l.width, eng::c_white, eng::c_white);
        const eng::Canvas* app = eng::surface_canvas(eng::application_surface());
        ASSERT_NE(app, nullptr);
        if (l.px >= 0) {
            EXPECT_EQ(app->at(l.px, l.py) & 0xFFFFFFu, 0xFFFFFFu) << l.what;
        } else {
            size_t lit = 0;
            for (uint32_t p : app->px) lit += (p & 0xFFFFFFu) != 0;
            EXPECT_EQ(lit, 0u) << l.what;
        }
    }
    eng::render_reset();
}

}  // namespace

// A fill dropped as unseen is the current target's only: another picture's fill waiting at the
// time still goes down, and so does one under rows the room is still to paint.
TEST(TargetFillUnseen, DropsOnlyTheCurrentPicturesWholeFill) {
    struct Case {
        const char* what;
        bool from_other_picture;  // asked while another picture is the target
        int hidden_from;          // -1: no rows hidden
        bool dropped;
    };
    const Case cases[] = {
        {"the view's own fill", false, -1, true},
        {"asked from another picture", true, -1, false},
        {"rows hidden under the fill", false, 200, false},
    };
    const uint32_t green = 0xFF00FF00u, red = 0xFFFF0000u;
    for (const Case& c : cases) {
        eng::render_reset();
        eng::set_view_transform(0, 0, 640, 480, 0, 0, 640, 480);
        eng::draw_clear(eng::make_color_rgb(0, 255, 0));
        ASSERT_EQ(eng::surface_canvas(eng::application_surface())->px[0], green);  // written
        eng::draw_clear(eng::make_color_rgb(255, 0, 0));  // waits
        eng::render_hide_rows_from(c.hidden_from);
        const int other = eng::surface_create(32, 32);
        if (c.from_other_picture) eng::surface_set_target(other);
        eng::target_fill_unseen();
        if (c.from_other_picture) eng::surface_reset_target();
        eng::render_hide_rows_from(-1);
        eng::surface_set_target(other);
        eng::draw_clear(eng::c_black);  // another picture's fill: whatever waited goes down first
        eng::surface_reset_target();
        const eng::Canvas* app = eng::surface_canvas(eng::application_surface());
        ASSERT_NE(app, nullptr);
        size_t reds = 0;
        for (uint32_t p : app->px) reds += p == red;
        EXPECT_EQ(reds, c.dropped ? 0u : app->px.size()) << c.what;
        eng::surface_free(other);
    }
}
