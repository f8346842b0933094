/*
 * Measures which pixels the drawing helpers cover on each platform. drawn() sets the platform,
 * runs one drawing call on a small surface and returns the box of changed pixels, which the tests
 * compare between platforms. On ps4 and ps5 filled rectangles reach one pixel further right and
 * down, while lines and circles move by one. The platform kind is shared by the whole program, so
 * it is set back to pc after use.
 */
#include <gtest/gtest.h>

#include "engine/core/world.h"
#include "engine/platform/console.h"
#include "engine/render/draw_basic.h"
#include "engine/render/surface.h"
#include "game/core/chapter.h"
#include "game/frontend/chapter_screens.h"
#include "game/core/ossafe_draw.h"

namespace {

// Draws into a small surface in white on black and gives the covered box
// (min x, min y, max x, max y), or {-1...} when nothing was drawn.
struct Box {
    // Both corners are covered pixels, so a box from 0 to 10 is 11 pixels wide.
    int x1 = -1, y1 = -1, x2 = -1, y2 = -1;
    bool operator==(const Box&) const = default;
};

template <class F>
Box drawn(eng::PlatformKind k, F&& f) {
    eng::set_platform_kind(k);
    int s = eng::surface_create(32, 32);
    eng::surface_set_target(s);
    eng::draw_clear(eng::c_black);
    eng::draw_set_colour(eng::c_white);
    // Colour and alpha outlast a call, so both are set here to keep an earlier drawing from
    // changing the result.
    eng::draw_set_alpha(1);
    f();
    eng::surface_reset_target();
    Box b;
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x)
            if (eng::surface_getpixel(s, x, y) != eng::c_black) {
                // A later row can start further left than the first one, as in a circle, so the
                // left edge is tested in every row.
                if (b.x1 < 0 || x < b.x1) b.x1 = x;
                if (b.y1 < 0 || y < b.y1) b.y1 = y;
                b.x2 = std::max(b.x2, x);
                b.y2 = std::max(b.y2, y);
            }
    eng::surface_free(s);
    eng::set_platform_kind(eng::PlatformKind::pc);
    return b;
}

}  // namespace

TEST(OssafeDraw, FillRectangleOrdersCornersAndGrowsOnPlayStation) {
    using K = eng::PlatformKind;
    for (K k : {K::pc, K::switch_, K::ps4, K::ps5}) {
        // Drawn from 0 to 10, the box is 0 to 10 on pc and switch_, and 0 to 11 on the other two.
        int grow = (k == K::ps4 || k == K::ps5) ? 1 : 0;
        Box want{0, 0, 10 + grow, 10 + grow};
        EXPECT_EQ(drawn(k, [] { ossafe_fill_rectangle(10, 10, 0, 0); }), want)
            << eng::platform_kind_name(k);
        EXPECT_EQ(drawn(k, [] { ossafe_fill_rectangle(0, 0, 10, 10); }), want);
    }
}

TEST(OssafeDraw, ShapesMoveAndRectanglesGrowOnPlayStation) {
    using K = eng::PlatformKind;
    // The line lies on row 0, so a top edge of 1 means it was moved down.
    EXPECT_EQ(drawn(K::ps4, [] { d_line(0, 0, 10, 0); }).y1, 1);
    EXPECT_EQ(drawn(K::ps4, [] { d_line(0, 0, 10, 0); }).x1, 1);
    EXPECT_EQ(drawn(K::pc, [] { d_line(0, 0, 10, 0); }).y1, 0);
    EXPECT_EQ(drawn(K::ps5, [] { d_rectangle(0, 0, 10, 10, false); }), (Box{0, 0, 11, 11}));
    EXPECT_EQ(drawn(K::switch_, [] { d_rectangle(0, 0, 10, 10, false); }), (Box{0, 0, 10, 10}));
    Box pc = drawn(K::pc, [] { d_circle(10, 10, 4, false); });
    Box ps = drawn(K::ps4, [] { d_circle(10, 10, 4, false); });
    // Measured against the pc box, so the test does not depend on how a circle's edge is rounded.
    EXPECT_EQ(ps.x1, pc.x1 + 1);
    EXPECT_EQ(ps.y2, pc.y2 + 1);
    EXPECT_EQ(ps.x2 - ps.x1, pc.x2 - pc.x1);  // moved, not widened
    Box rr = drawn(K::pc, [] { d_roundrect(2, 2, 20, 12, false); });
    EXPECT_EQ(rr.x1, 2);
    EXPECT_GE(rr.x2, 19);
    // A left edge of -1 would mean that nothing was drawn.
    EXPECT_NE(drawn(K::pc, [] { d_arrow(2, 2, 20, 20, 6); }).x1, -1);
}

// The chapter loading screen fills its room through the layer, so on PlayStation the fill
// reaches one pixel further right and down.
TEST(OssafeDraw, LoadingScreenFillsTheRoomThroughTheLayer) {
    eng::world().reset();
    eng::RoomData r;
    r.index = 0;
    r.name = "room_test_small";
    r.width = 20;
    r.height = 12;
    eng::world().rooms().add(r);
    eng::world().enter_room_now(0);
    auto* screen = eng::world().create<obj_screen_loading>(0, 0);
    screen->_init = true;
    screen->_initialize_text = "";
    using K = eng::PlatformKind;
    for (K k : {K::pc, K::ps4}) {
        int grow = k == K::ps4 ? 1 : 0;
        // The surface starts black: paint it white and look for the black fill.
        eng::set_platform_kind(k);
        int s = eng::surface_create(32, 32);
        eng::surface_set_target(s);
        eng::draw_clear(eng::c_white);
        screen->draw();
        eng::surface_reset_target();
        // The fill includes its far corner: a 20 by 12 room is black up to pixel (20, 12) on both
        // platforms, and (21, 13) is reached only with the extra pixel.
        EXPECT_EQ(eng::surface_getpixel(s, 20, 12), eng::c_black);
        EXPECT_EQ(eng::surface_getpixel(s, 21, 13), grow ? eng::c_black : eng::c_white)
            << eng::platform_kind_name(k);
        eng::surface_free(s);
    }
    eng::set_platform_kind(K::pc);
    eng::world().reset();
}
