// The ring of small eggbos: six round a centre spreading to 36 px, swooping at the heart, each
// popped by one shot, and all gone with their centre.
#include <cmath>

#include "engine/base/mathx.h"
#include "game/battle/present/heart.h"
#include "game/battle/present/yheart.h"
#include "game/bosses/finalform/attacks/eggbo.h"
#include "tests/game/bosses/finalform/attacks/ffa_fixture.h"

namespace {

using ffa_test::Wave;

// The tests make the centre alone; it brings its six eggbos with it on creation, before any frame
// has run.
class FFAEggboRing : public Wave {};

TEST_F(FFAEggboRing, SixSpreadRoundTheCentreThenTheRingSwoopsAtTheHeart) {
    heart_at(200, 160);
    auto* c = eng::instance_create<obj_eggbo_center>(500, 170);
    const int cid = c->id;
    ASSERT_EQ(eng::count<obj_eggbo_bullet>(), 6);
    frames_safe(15);
    // Looked up again by id after the frames rather than trusting the pointer from creation.
    eng::Instance* centre = eng::world().find_id(cid);
    eng::with<obj_eggbo_bullet>([&](obj_eggbo_bullet& b) {
        // Fifteen frames at 2 px each give a radius of 30, still short of the full 36.
        EXPECT_NEAR(eng::point_distance(b.x, b.y, centre->x, centre->y), 30, 1e-6) << "2 px a frame";
    });
    const double d0 = eng::point_distance(centre->x, centre->y, 210, 170);
    // Three frames at 13 px bring the centre 39 px nearer, so asking for more than 30 leaves room
    // for a step's difference in the start.
    frames_safe(3);
    centre = eng::world().find_id(cid);
    EXPECT_LT(eng::point_distance(centre->x, centre->y, 210, 170), d0 - 30) << "it swoops at 13 px a frame";
    eng::with<obj_eggbo_bullet>([&](obj_eggbo_bullet& b) {
        // After 18 frames the radius is 2 * 18 = 36. The tolerance covers one swoop step of 13 px,
        // by which an eggbo can trail its centre.
        EXPECT_NEAR(eng::point_distance(b.x, b.y, centre->x, centre->y), 36, 13.5) << "out to 36 px";
    });
    centre->instance_destroy();
    frames_safe(1);
    EXPECT_EQ(eng::count<obj_eggbo_bullet>(), 0) << "the ring goes with its centre";
}

TEST_F(FFAEggboRing, AShotPopsOneAndANormalShotIsUsedUp) {
    struct Case {
        bool big, shot_lives;
    };
    // A normal shot is spent on the eggbo, a big one pops it and flies on; in both cases exactly
    // one of the six goes.
    for (const Case k : {Case{false, false}, Case{true, true}}) {
        SetUp();
        heart_at(100, 160);
        eng::instance_create<obj_eggbo_center>(500, 170);
        // The ring is then 2 * 12 = 24 px wide in radius, and the shot is set at 34 px along this
        // eggbo's own angle, away from its neighbours.
        frames_safe(12);
        obj_eggbo_bullet* b = eng::find<obj_eggbo_bullet>();
        const int bid = b->id;
        // Just outside the ring, so only this one is touched.
        const int s = shot_at(500 + eng::lengthdir_x(34, b->angle), 170 + eng::lengthdir_y(34, b->angle), k.big);
        frames_safe(1);
        EXPECT_FALSE(alive(bid));
        EXPECT_EQ(eng::count<obj_eggbo_bullet>(), 5);
        EXPECT_EQ(alive(s), k.shot_lives) << (k.big ? "big" : "normal");
    }
}

TEST_F(FFAEggboRing, OneHurtsTheHeartItTouches) {
    heart_at(100, 160);
    eng::instance_create<obj_eggbo_center>(500, 170);
    frames_safe(4);
    obj_eggbo_bullet* b = eng::find<obj_eggbo_bullet>();
    // Placed by its top left corner, so the 8 px centre the heart on the eggbo.
    heart_at(b->x - 8, b->y - 8);
    global.inv = -1;
    const auto before = party_hp();
    frame();
    EXPECT_LT(party_hp()[0], before[0]);
}

}  // namespace
