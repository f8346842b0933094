// The cyber field's wall lights: a strip glows along as much wall as its maker gives it and no
// further, and the hidden platform's wall gets its strip and both end pieces.
#include <gtest/gtest.h>
#include "engine/render/sprite_query.h"
#include "game/fx/cyber_wall_lights.h"
#include "game/hazards/virus.h"
#include "tests/game/fx/fx_fixture.h"

namespace {

using WallLights = fx_test::Fx;

TEST_F(WallLights, AStripGlowsAlongTheWallItWasGiven) {
    room();
    auto* w = eng::instance_create<obj_cyber_wall_lights>(100, 100);
    const double tile = eng::sprite_get_width(w->sprite_index);
    ASSERT_EQ(w->total_width, tile) << "one light until it is stretched";
    w->total_width = 4 * tile;
    frame();
    const eng::Color floor = pixel(600, 400);
    EXPECT_NE(pixel(100 + int(3.5 * tile), 105), floor) << "lit along its length";
    EXPECT_EQ(pixel(100 + int(4 * tile) + 2, 105), floor) << "and not beyond it";
}

TEST_F(WallLights, TheHiddenPlatformsWallHasItsStripAndBothEnds) {
    room("room_fx_test", 2000, 2000);
    scr_pobaring_platform();
    ASSERT_EQ(eng::count<obj_cyber_wall_lights_left>(), 1);
    ASSERT_EQ(eng::count<obj_cyber_wall_lights>(), 2);
    ASSERT_EQ(eng::count<obj_cyber_wall_lights_right>(), 1);
    auto* left = eng::find<obj_cyber_wall_lights_left>();
    auto* right = eng::find<obj_cyber_wall_lights_right>();
    EXPECT_EQ(left->x, 760);
    EXPECT_EQ(right->x, 864);
    EXPECT_LT(right->depth, left->depth) << "the right end is drawn over the strip";
    EXPECT_EQ(eng::find<obj_cyber_wall_lights>(0)->depth, left->depth);
}

}  // namespace
