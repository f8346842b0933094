// Where effects draw, read from the picture. The two shadow painters: a floor shadow hangs from
// the caster's feet down the screen, never above it nor hidden under its body; the teacup sky's
// city lights fill only the band under its horizon.
#include "fx_fixture.h"
#include "game/fx/fireworks.h"
#include "game/fx/parallax.h"
#include "game/fx/shadows.h"
#include "game/overworld/markers.h"
#include "engine/assets/sprite_index.h"
#include "engine/render/surface.h"
#include "engine/assets/image.h"

namespace {

class ShadowPictures : public fx_test::Fx {};

int grey(eng::Color c) { return int(c & 0xFF); }

TEST_F(ShadowPictures, TheLongShadowLiesBelowItsCaster) {
    room("room_fx_test", 640, 480, 0x808080);
    auto* crate = eng::instance_create<obj_marker>(300, 200);
    crate->sprite_index = eng::sprite_find("spr_fx_graybox_crate");
    crate->image_xscale = crate->image_yscale = 2;
    crate->depth = 50000;
    eng::instance_create<obj_shadowMaker>(0, 0);
    frame(2);
    const double h = crate->sprite_height();  // 40: 20 px at the dark-world scale
    const int cx = int(crate->x + crate->sprite_width() / 2);
    // Flipped from the feet: from y + H - 4 down to y + 2H - 4.
    for (double y : {crate->y + h + 8, crate->y + 1.5 * h, crate->y + 2 * h - 8})
        EXPECT_LT(grey(pixel(cx, int(y))), 0x40) << "no shadow at " << y;
    for (double y : {crate->y - 8, crate->y - h, crate->y - 2.5 * h, crate->y + 2 * h + 4})
        EXPECT_EQ(grey(pixel(cx, int(y))), 0x80) << "shadow at " << y;
}

// In the fireworks maze the floor takes shadows in its lit corridor; the player's lies below
// the body at the dark-world size, where the corridor shows it.
TEST_F(ShadowPictures, TheFireworksShadowLiesBelowThePlayerNotUnderHim) {
    room("room_dw_cyber_maze_fireworks", 640, 480, 0x808080);
    obj_mainchara* p = player(290, 282);
    frame();
    auto* painter = eng::instance_create<obj_cyber_shadowMaker_fireworks>(0, 0);
    painter->is_active = true;
    painter->frontshadOpacity = 0.6;
    p->image_xscale = p->image_yscale = 2;
    frame();
    painter->frontshadOpacity = 0.6;
    frame();
    const double h = p->sprite_height();
    ASSERT_GT(h, 40);
    const int cx = int(p->x + p->sprite_width() / 2);
    ASSERT_GE(cx, 282);
    ASSERT_LE(cx, 356);  // inside the maze's middle corridor
    const int shadowed = grey(pixel(cx, int(p->y + 1.5 * h))), open = grey(pixel(cx, 476));
    EXPECT_LT(shadowed, open) << "the floor below the feet is not darker than the open corridor";
}

// The slide room's party walks two floors, the corridor along the top (y 60) on the way in and
// the lower floor (y 2612) on the way back: on each the rockets rise inside the view, and the
// floor below the party takes a shadow no darker than the shading's strength allows, never a
// black copy of the walkers.
TEST_F(ShadowPictures, OnBothFloorsOfTheSlideTheRocketsRiseInViewAndNoShadowIsABlackSlab) {
    struct Case {
        double y, view_y;
    } cases[] = {{60, 0}, {2612, 2240}};
    for (const Case& c : cases) {
        SCOPED_TRACE("the party at y " + std::to_string(int(c.y)));
        room("room_dw_cyber_post_music_boss_slide", 3200, 2720, 0x808080);
        // The floor is painted opaque, as the room's picture is.
        auto* floor = eng::instance_create<obj_marker>(0, 0);
        floor->sprite_index = eng::sprite_find("spr_pxwhite");
        floor->image_xscale = 3200;
        floor->image_yscale = 2720;
        floor->image_blend = eng::Color(0x808080);
        floor->depth = 999000;
        obj_mainchara* p = player(1700, c.y);
        p->image_xscale = p->image_yscale = 2;
        auto* painter = eng::instance_create<obj_cyber_shadowMaker_fireworks>(0, 0);
        eng::instance_create<obj_fireworks_manager>(0, 0);
        bool rose_in_view = false;
        for (int k = 0; k < 60; ++k) {
            view_at(1380, c.view_y);
            frame();
            eng::with<obj_firework>([&](obj_firework& r) {
                rose_in_view = rose_in_view || (r.y > c.view_y && r.y < c.view_y + 480);
            });
        }
        EXPECT_TRUE(rose_in_view) << "a rocket rises where the party walks";
        painter->is_active = true;
        painter->fade_in = false;
        painter->frontshadOpacity = 0.6;
        view_at(1380, c.view_y);
        frame();
        const eng::View& v = eng::world().room_state().views[0];
        const double h = p->sprite_height();
        const int cx = int(p->x + p->sprite_width() / 2 - v.x);
        for (double y : {p->y + h + 8, p->y + 1.5 * h, p->y + 2 * h - 8})
            if (y < v.y + 480) {  // the lower floor's view ends with the room
                EXPECT_GT(grey(pixel(cx, int(y - v.y))), 0x20) << "a black slab at " << y;
            }
    }
}

}  // namespace

namespace {

// The city lights pulse (their alpha follows a sine), so two frames apart only the lights band
// differs; it starts 8 px under the horizon, not at the buildings' own anchor 184 px higher.
class TeacupSky : public fx_test::Fx {};

TEST_F(TeacupSky, TheLightsBandStartsUnderTheHorizon) {
    room("room_fx_test", 640, 6000);
    view_at(0, 5000);
    eng::instance_create<obj_cyber_teacup_parallaxer>(0, 0);
    frame();
    const eng::Canvas first = *eng::surface_canvas(eng::application_surface());
    frame(18);
    const eng::Canvas& later = *eng::surface_canvas(eng::application_surface());
    const int horizon = int(0.92 * 5000 + 680 + 8 - 5000);  // 288 on the screen
    int above = 0, below = 0;
    for (int y = 0; y < 480; ++y)
        for (int x = 0; x < 640; x += 2)
            (y < horizon ? above : below) += first.at(x, y) != later.at(x, y);
    EXPECT_EQ(above, 0) << "the lights pulse above the horizon";
    EXPECT_GT(below, 0) << "the lights do not pulse at all";
}

}  // namespace
