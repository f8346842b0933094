// The fire-paintings gallery as the player sees it in a bullet zone: the battle-mode shade dims
// the floor to half, once, not twice over.
#include <gtest/gtest.h>

#include "engine/render/render_batch.h"
#include "engine/render/surface.h"
#include "game/hazards/bullet_zone.h"
#include "game/overworld/obj_mainchara.h"
#include "tests/game/story/story_fixture.h"
#include "engine/assets/image.h"

namespace {

class FirePaintings : public story_test::ShippedRooms {
protected:
    void SetUp() override {
        ShippedRooms::SetUp();
        eng::render_reset();
    }
    void TearDown() override {
        eng::render_reset();
        ShippedRooms::TearDown();
    }
};

TEST_F(FirePaintings, InABulletZoneTheFloorIsDimmedToHalfNotToBlack) {
    global.darkzone = 1;
    global.plot = 120;
    go("room_dw_mansion_fire_paintings");
    obj_mainchara* p = hero();
    ASSERT_NE(p, nullptr);
    // Into the exit's zone, and long enough for the shade to settle.
    const obj_overworld_bulletarea* zone = nullptr;
    eng::with<obj_overworld_bulletarea>([&](obj_overworld_bulletarea& z) {
        if (!zone || z.x > zone->x) zone = &z;
    });
    ASSERT_NE(zone, nullptr);
    p->x = zone->x + 10;
    p->y = zone->y + 10;
    frame(60);
    ASSERT_EQ(p->battlemode, 1) << "the player stands in the zone";
    EXPECT_EQ(eng::count<obj_battlealphaer>(), 1) << "one shade";
    // A bare stretch of floor at the view's bottom left (58, 58, 72 unshaded).
    const uint32_t c = eng::screen_canvas().at(8, 470) & 0xFFFFFF;
    const int r = int(c >> 16 & 0xFF), g = int(c >> 8 & 0xFF), b = int(c & 0xFF);
    EXPECT_GE(r, 26) << std::hex << c;
    EXPECT_LE(r, 31) << std::hex << c;
    EXPECT_GE(g, 26);
    EXPECT_GE(b, 32);
}

}  // namespace
