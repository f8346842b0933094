// Fireworks: the manager's pixel cache read once from a sprite of known pixels, bursts built
// from copies of it, the launch schedule of the rooms that know it, and the shadow flare.
#include "game/fx/fireworks.h"

#include <cmath>
#include <set>

#include "fx_fixture.h"
#include "game/core/flags.h"
#include "game/fx/parallax.h"
#include "game/fx/shadows.h"
#include "engine/assets/sprite_index.h"
#include "engine/render/draw.h"
#include "engine/render/surface.h"
#include "engine/assets/image.h"

using namespace fx_test;

namespace {

class Fireworks : public Fx {
protected:
    // A 3 x 2 sprite, origin (1, 0): red at (0, 0), green at (1, 1), blue at (2, 0), the
    // rest transparent.
    int known_sprite() {
        const int s = eng::surface_create(3, 2);
        eng::surface_set_target(s);
        // Clearing with alpha 0 leaves the three undrawn pixels transparent, so exactly three of
        // the six can enter the cache.
        eng::draw_clear_alpha(eng::c_black, 0);
        eng::draw_point_colour(0, 0, eng::c_red);
        eng::draw_point_colour(1, 1, eng::c_lime);
        eng::draw_point_colour(2, 0, eng::c_blue);
        // The target is put back before the surface is turned into a sprite and freed, so later
        // drawing does not go to a freed surface.
        eng::surface_reset_target();
        const int spr = eng::sprite_create_from_surface(s, 0, 0, 3, 2, 1, 0);
        eng::surface_free(s);
        return spr;
    }
    obj_fireworks_manager* manager() { return eng::instance_create<obj_fireworks_manager>(0, 0); }
};

TEST_F(Fireworks, TheCacheHoldsTheOpaquePixelsColumnByColumnFromTheOrigin) {
    room();
    auto* m = manager();
    const int spr = known_sprite();
    ASSERT_GE(spr, 0);
    EXPECT_EQ(fx::firework_pixels(spr), nullptr);
    m->current_sprites[0] = spr;
    // The counter is already above zero, because the manager read its own shapes when it was made,
    // so the test compares the rise and not the total.
    const int reads = fx::firework_cache_reads();
    m->user_event(0);
    const FireworkPixels* r = fx::firework_pixels(spr);
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->count, 3);
    EXPECT_EQ(r->width, 3);
    EXPECT_EQ(r->height, 2);
    // Offsets are pixel minus origin (1, 0): red (0, 0) gives (-1, 0), green (1, 1) gives (0, 1),
    // blue (2, 0) gives (1, 0). Reading row by row would put blue before green, so the order
    // proves the scan goes by columns.
    EXPECT_EQ(r->xoff, (std::vector<int>{-1, 0, 1}));
    EXPECT_EQ(r->yoff, (std::vector<int>{0, 1, 0}));
    EXPECT_EQ(r->colour, (std::vector<uint32_t>{eng::c_red, eng::c_lime, eng::c_blue}));
    EXPECT_EQ(r->alpha, (std::vector<int>{255, 255, 255}));
    EXPECT_EQ(fx::firework_cache_reads(), reads + 1);
    m->user_event(0);
    EXPECT_EQ(fx::firework_cache_reads(), reads + 1) << "a cached sprite is never read again";
}

TEST_F(Fireworks, TheManagerCachesItsThreeShapesBeforeTheFirstLaunchAndFreesThemWithTheRoom) {
    room();
    manager();
    for (const char* s : {"spr_firework_shape_0", "spr_firework_shape_1", "spr_firework_shape_2"})
        EXPECT_NE(fx::firework_pixels(eng::sprite_find(s)), nullptr) << s;
    EXPECT_EQ(fx::firework_cache_reads(), 3);
    // Entering another room ends the first one and its manager with it.
    room();
    EXPECT_EQ(fx::firework_pixels(eng::sprite_find("spr_firework_shape_0")), nullptr)
        << "the cache went with its manager";
}

TEST_F(Fireworks, ABurstSpreadsCopiesOfTheCacheSixTimesWiderAndLeavesTheRecordAlone) {
    room();
    manager();
    const int spr = known_sprite();
    auto make = [&](double profile) {
        // Sprite, profile and tint are set in the creation callback, so they are in place before
        // user_event(0) runs and the parts are looked at.
        auto* e =
            eng::world().create<obj_firework_explosion>(300, 200, [&](obj_firework_explosion& x) {
                x.sprite_index = spr;
                x.colorProfile = profile;
                x.image_blend = eng::c_aqua;
            });
        e->user_event(0);
        return e;
    };
    auto* a = make(0);  // not cached: caches it on the spot
    ASSERT_EQ(a->parts.size(), 3u);
    // The cached offset times six: red's x of -1 becomes -6, and below, green's y of 1 becomes 6.
    EXPECT_EQ(a->parts[0].xo, -6);
    EXPECT_EQ(a->parts[1].yo, 6);
    EXPECT_EQ(a->parts[2].colour, eng::c_blue) << "profile 0 keeps the shape's colours";
    auto* b = make(1);
    for (const auto& p : b->parts) EXPECT_EQ(p.colour, eng::c_aqua) << "profile 1: one tint";
    auto* c = make(2);
    // Red and blue both come from row 0 and green from row 1, so under profile 2 parts 0 and 2
    // must agree while part 1 differs.
    EXPECT_NE(c->parts[0].colour, c->parts[1].colour) << "profile 2: hue by height";
    EXPECT_EQ(c->parts[0].colour, c->parts[2].colour) << "the same height, the same hue";
    frame(20);
    const FireworkPixels* r = fx::firework_pixels(spr);
    EXPECT_EQ(r->yoff, (std::vector<int>{0, 1, 0})) << "the record never changes";
    // Red starts left of the origin, so its offset times its spread must stay negative; a positive
    // product would mean it had crossed to the other side.
    EXPECT_LT(a->parts[0].xo * a->parts[0].hexp, -5) << "opened outward";
    // With the 20 frames above this makes 120.
    frame(100);
    EXPECT_FALSE(eng::exists<obj_firework_explosion>()) << "gone at frame 120";
}

TEST_F(Fireworks, ARocketBurstsAtTheTopOfItsClimbButNotWhenItsRoomEnds) {
    room();
    manager();
    auto* painter = eng::instance_create<obj_cyber_shadowMaker_fireworks>(0, 0);
    auto* r = eng::instance_create<obj_firework>(300, 400);
    r->mySprite = eng::sprite_find("spr_firework_shape_1");
    int frames = 0;
    // The cap of 60 keeps a rocket that never bursts from looping forever; the count then fails
    // the upper bound of 41 below.
    while (eng::exists<obj_firework>() && frames < 60) {
        frame();
        ++frames;
    }
    EXPECT_GE(frames, 32);
    EXPECT_LE(frames, 41);
    auto* e = eng::find<obj_firework_explosion>();
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->sprite_index, eng::sprite_find("spr_firework_shape_1"));
    EXPECT_TRUE(painter->fade_in) << "the burst lights the shadows";
    // This second rocket has had no frame to climb when the room changes. Its removal must not be
    // taken for the end of a climb.
    eng::instance_create<obj_firework>(300, 400);
    room();
    EXPECT_FALSE(eng::exists<obj_firework_explosion>()) << "no burst from a room change";
}

TEST_F(Fireworks, TheShapesCycleInAFixedOrderWhateverTheColouring) {
    room("room_dw_cyber_maze_fireworks");
    // The flag and the room's name are both set before the manager is made, since is_active is
    // checked straight after.
    global.flag[hackerrecruited] = 1;
    auto* m = manager();
    EXPECT_TRUE(m->is_active);
    std::vector<int> shapes;
    std::set<int> seen;
    for (int k = 0; k < 360 && shapes.size() < 4; ++k) {
        frame();
        eng::with<obj_firework>([&](obj_firework& r) {
            // A rocket stays alive for many frames and is visited in each one. Keeping its id in
            // the set records its shape once, in the order of launch.
            if (seen.insert(r.id).second) shapes.push_back(int(r.mySprite));
        });
    }
    ASSERT_EQ(shapes.size(), 4u);
    EXPECT_EQ(shapes[0], m->fireworksprite[0]);
    EXPECT_EQ(shapes[1], m->fireworksprite[1]);
    EXPECT_EQ(shapes[2], m->fireworksprite[2]);
    // The fourth launch wraps round to slot 0 of the three.
    EXPECT_EQ(shapes[3], m->fireworksprite[0]);
}

TEST_F(Fireworks, TheSlideRoomLaunchesOnlyInsideItsBandAndSwitchesTheShadowsWithIt) {
    // The room is made 3200 wide so that x 1500, inside the band, and x 2400, outside it, are both
    // in the room.
    room("room_dw_cyber_post_music_boss_slide", 3200, 2800);
    auto* painter = eng::instance_create<obj_cyber_shadowMaker_fireworks>(0, 0);
    auto* m = manager();
    EXPECT_TRUE(m->is_active);
    auto* p = player(1500, 2500);
    frame(40);
    EXPECT_TRUE(painter->is_active);
    EXPECT_EQ(eng::count<obj_firework>(), 1);
    p->x = 2400;
    frame();
    EXPECT_FALSE(painter->is_active);
    EXPECT_TRUE(painter->inactive_cleanup);
    // A rocket already in the air may still turn into a burst after the player leaves, so both
    // kinds are added up to give the most bursts that can remain.
    const int before = eng::count<obj_firework>() + eng::count<obj_firework_explosion>();
    // Eighty frames outlast a climb, which the rocket test above bounds at 41, so a rocket still
    // found here would have to be a new launch.
    frame(80);
    EXPECT_EQ(eng::count<obj_firework>(), 0) << "no launch outside the band";
    EXPECT_LE(eng::count<obj_firework_explosion>(), before);
}

TEST_F(Fireworks, TwoBurstsCloseTogetherMakeOneFlare) {
    room("room_dw_cyber_maze_fireworks");
    global.flag[hackerrecruited] = 1;
    auto* painter = eng::instance_create<obj_cyber_shadowMaker_fireworks>(0, 0);
    ASSERT_TRUE(painter->is_active);
    painter->fade_in = true;
    // Ten frames are enough for the flare to reach its full 0.6.
    frame(10);
    EXPECT_NEAR(painter->frontshadOpacity, 0.6, 1e-6);
    painter->fade_in = true;  // a second burst while the flare runs
    // This is frame 25 of the flare. The opacity must still be near 0.6, neither restarted from
    // zero nor raised further by the second request.
    frame(15);
    EXPECT_NEAR(painter->frontshadOpacity, 0.6, 0.05) << "held";
    frame(20);
    EXPECT_NEAR(painter->frontshadOpacity, 0, 1e-6) << "one flare, faded";
    // The painter clears the request itself, so the second one does not wait to start another
    // flare.
    EXPECT_FALSE(painter->fade_in);
}

TEST_F(Fireworks, TheSkylineCopyAnchorsToTheCityStripOnceFound) {
    room();
    auto* c = eng::instance_create<obj_firework_cityscape>(0, 0);
    frame();
    EXPECT_EQ(c->layer_y_pos, 0) << "no strip yet: keeps looking";
    auto* strip = eng::instance_create<obj_parallaxer_layer_cyber>(0, -80);
    // The strip gets its sprite after it is made but before the next frame, when the skyline looks
    // for it.
    strip->sprite_index = eng::sprite_find("spr_bg_cyber_parallax_buildings");
    frame();
    EXPECT_EQ(c->layer_y_pos, -80);
    // Moving the strip afterwards shows that the height was copied once and is not followed.
    strip->y = -200;
    frame();
    EXPECT_EQ(c->layer_y_pos, -80) << "taken once";
}

}  // namespace
