// Where effects draw, read from the picture. The two shadow painters: a floor shadow hangs from
// the caster's feet down the screen, never above it nor hidden under its body; the teacup sky's
// city lights fill only the band under its horizon.
#include "fx_fixture.h"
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
