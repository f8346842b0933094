// Scenery that keeps its own clock: the rushing backdrop's sounds and pieces, the city's
// signs, light bars, traffic glows, bridges and street, the skewed prop, the mansion's
// vase, doors and passing face.
#include <algorithm>
#include <cmath>

#include "fx_fixture.h"
#include "game/core/sound.h"
#include "game/fx/city_props.h"
#include "game/fx/fx_util.h"
#include "game/fx/mansion_props.h"
#include "game/fx/parallax.h"
#include "game/fx/screens.h"
#include "game/fx/speedlines.h"
#include "tests/engine/core/alloc_counter.h"
#include "engine/assets/sprite_index.h"
#include "engine/render/sprite_query.h"

using namespace fx_test;

namespace {

// Runs scenery objects in a test room and checks their fields, the pixels they draw and the sounds
// they start after an exact number of frames. Tests create an object, set its fields by hand and
// call frame(), which is when those settings take effect. The sign and light-bar test is
// different: it sets the scale inside the create call and reads the result with no frame in
// between.
class Dressing : public Fx {};

TEST_F(Dressing, TheRushingBackdropSoundsOnlyOnceItShowsAndHandsItsDroneOver) {
    room();
    auto* quiet = eng::instance_create<obj_anime_bg_controller>(0, 0);
    frame(10);
    EXPECT_EQ(quiet->init, 0);
    EXPECT_FALSE(snd_is_playing(snd_find("snd_anime_bg_drone")));
    // The first controller goes before the second is made, because the sound checks ask only
    // whether a sound is playing, not which object started it.
    quiet->instance_destroy();
    EXPECT_FALSE(eng::exists<obj_anime_bg_ending>()) << "never shown: nothing to fade";
    auto* c = eng::instance_create<obj_anime_bg_controller>(0, 0);
    c->image_alpha = 0.15;
    frame(4);
    EXPECT_EQ(c->init, 1);
    EXPECT_TRUE(snd_is_playing(snd_find("snd_anime_bg_drone")));
    EXPECT_TRUE(snd_is_playing(snd_find("snd_anime_bg_whoosh")));
    frame(20);
    eng::with<obj_anime_bg_ellipse>(
        [](obj_anime_bg_ellipse& e) { EXPECT_LE(e.image_alpha, 0) << "invisible below 0.5"; });
    EXPECT_GT(eng::count<obj_anime_bg_piece>(), 5);
    c->instance_destroy();
    EXPECT_TRUE(eng::exists<obj_anime_bg_ending>());
    // The ending object has 31 frames to silence the drone and remove itself.
    frame(31);
    EXPECT_FALSE(snd_is_playing(snd_find("snd_anime_bg_drone")));
    EXPECT_FALSE(eng::exists<obj_anime_bg_ending>());
}

// Its pieces come and go every frame and its whoosh plays every fourth: all without the heap.
TEST_F(Dressing, TheRushingBackdropRunsWithoutHeapAllocations) {
    room();
    auto* c = eng::instance_create<obj_anime_bg_controller>(0, 0);
    c->image_alpha = 0.15;
    frame(90);  // pieces made and gone, the most there will be at once reached
    // The highest live id stands in for a count of pieces made: it rises only if new ones were
    // created, so zero allocations cannot come from an idle backdrop.
    auto newest = [] {
        int id = 0;
        eng::with<obj_anime_bg_piece>([&](obj_anime_bg_piece& p) { id = std::max(id, p.id); });
        return id;
    };
    const int newest_before = newest();
    alloc_counter::start();
    frame(30);
    EXPECT_EQ(alloc_counter::stop(), 0);
    EXPECT_GT(newest(), newest_before + 10) << "pieces kept coming";
    EXPECT_GT(eng::count<obj_anime_bg_piece>(), 5);
    EXPECT_TRUE(snd_is_playing(snd_find("snd_anime_bg_whoosh")));
}

TEST_F(Dressing, SignsAndLightBarsCountTheirCellsAndBarsFromTheirScale) {
    room();
    // A sign has half as many cells as its scale, but at least one: 3 gives 1.5, while 0.5 would
    // give 0.25 and is held at 1.
    struct Case {
        double xscale;
        double cells;
    } cases[] = {{1, 1}, {0.5, 1}, {3, 1.5}, {4, 2}};
    for (const Case& c : cases) {
        auto* s = eng::world().create<obj_cybercity_bg_sign>(
            0, 0, [&](obj_cybercity_bg_sign& g) { g.image_xscale = c.xscale; });
        EXPECT_EQ(s->l, c.cells) << c.xscale;
    }
    auto* bars = eng::world().create<obj_cybercity_bg_lightset>(
        0, 0, [](obj_cybercity_bg_lightset& b) { b.image_xscale = 5; });
    ASSERT_EQ(bars->color.size(), 5u);
    // The hues split 255 evenly among the bars, 255 / 5 = 51 apart, so bar 3 has 3 * 51 = 153.
    const double hues[5] = {0, 51, 102, 153, 204};
    for (int i = 0; i < 5; ++i) EXPECT_EQ(bars->color[size_t(i)], fx::hsv(hues[i], 128, 255)) << i;
}

TEST_F(Dressing, AStoppedTrafficGlowNeitherSwingsNorBlinksAndResumesWhereItWas) {
    room();
    auto* t = eng::instance_create<obj_cybercity_bg_trafficlight_shine>(100, 100);
    frame(10);
    EXPECT_EQ(t->image_angle, 15);
    t->stop = 1;
    const double siner = t->siner, swing = t->swingtimer;
    frame(25);
    EXPECT_EQ(t->image_angle, 0);
    EXPECT_EQ(t->siner, siner);
    t->stop = 0;
    frame();
    // One more than the value saved before the stop shows that the 25 stopped frames added
    // nothing.
    EXPECT_EQ(t->swingtimer, swing + 1);
}

TEST_F(Dressing, ABridgeWithHiddenCarsKeepsItsOverlay) {
    room("room_fx_test", 640, 480, 0);
    auto* b = eng::instance_create<obj_cybercity_bg_carbridge>(100, 200);
    b->dontdraw = 1;
    b->extflag = std::string("big3Right");
    frame();
    EXPECT_EQ(b->timer, 0) << "the cars do not move while hidden";
    EXPECT_NE(pixel(105, 195), eng::Color(0)) << "the overlay 10 px above";
}

TEST_F(Dressing, TheStreetsCarsKeepDrivingWhileHidden) {
    room("room_fx_test", 640, 480);
    auto* s = eng::instance_create<obj_city_parallaxStreet>(0, 0);
    EXPECT_EQ(s->max_cars, 9);
    s->nocars = true;
    frame(100);
    // 500 after 100 frames is 5 a frame, counted although nocars is set.
    EXPECT_EQ(s->car_timer[0][1], 500);
    frame(160);
    EXPECT_LT(s->car_pos[8][0] + s->car_timer[8][0], 2 * 640 + 51)
        << "restarts past twice the room width";
    // The starting offset stays at -50; the distance driven is kept in car_timer alone.
    EXPECT_EQ(s->car_pos[8][0], -50);
}

TEST_F(Dressing, TheSkewedPropJerksEveryEighthFrameAfterAnimatingSlowly) {
    room();
    auto* s = eng::instance_create<obj_skewed_sprite_speciall>(100, 100);
    frame(7);
    EXPECT_NEAR(s->image_index, 0.7, 1e-9);
    frame();
    EXPECT_EQ(s->image_speed, 0);
    const double jump = s->idealhskew;
    // Halving the gap seven times leaves 1/128 of it: a jump of 64 may be off by 0.5. Seven frames
    // also stop short of the next jerk.
    frame(7);
    EXPECT_NEAR(s->hskew, jump, std::fabs(jump) / 128 + 1e-9);
}

TEST_F(Dressing, TheVaseNeverShowsBelowItsRestingEdge) {
    room("room_fx_test", 640, 480, 0);
    auto* v = eng::instance_create<obj_mansion_vase>(100, 100);
    // The sprite height is unscaled, so the factor 2 matches the scale set on the next line.
    const double bottom = 100 + 2 * eng::sprite_get_height(v->sprite_index);
    v->image_xscale = v->image_yscale = 2;
    bool seen = false;
    for (int k = 0; k < 300; k += 7) {
        frame(7);
        // Without this, a vase that never draws would also pass the check for black rows below the
        // edge.
        seen = seen || pixel(110, int(bottom) - 4) != eng::Color(0);
        for (int y = int(bottom) + 1; y < int(bottom) + 20; ++y)
            ASSERT_EQ(pixel(110, y), eng::Color(0)) << k << " " << y;
    }
    EXPECT_TRUE(seen) << "above its edge it shows";
}

TEST_F(Dressing, ADoorFollowsItsTypeAndThePassingFaceFadesOnceSeen) {
    room();
    auto* d = eng::instance_create<obj_mansion_door>(100, 100);
    d->door_type = 1;
    frame();
    EXPECT_EQ(d->sprite_index, eng::sprite_find("spr_dw_mansion_door_open"));
    EXPECT_EQ(d->image_xscale, 2);
    auto* f = eng::instance_create<DEVICE_FRIEND>(-200, 100);
    frame(5);
    EXPECT_EQ(f->image_alpha, 0.8) << "not yet in view";
    f->x = 10;
    // Twelve frames in view must leave it alive; the thirteenth removes it.
    frame(12);
    EXPECT_TRUE(eng::exists<DEVICE_FRIEND>());
    frame();
    EXPECT_FALSE(eng::exists<DEVICE_FRIEND>()) << "13 frames";
}

}  // namespace
