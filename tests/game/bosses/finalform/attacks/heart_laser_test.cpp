// A biting heart's laser: made at the heart's pause, it aims near the yellow heart, charges for
// 14 frames and leaves a beam flying along its line that hurts what it reaches.
#include <cmath>

#include "engine/base/mathx.h"
#include "game/battle/present/heart.h"
#include "game/bosses/finalform/attacks/wireheart.h"
#include "game/core/find.h"
#include "tests/game/bosses/finalform/attacks/ffa_fixture.h"

namespace {

using ffa_test::Wave;

class FFAHeartLaser : public Wave {};

TEST_F(FFAHeartLaser, ABitingHeartLeavesALaserAtItsPause) {
    auto* h = eng::instance_create<obj_jneo_wireheart>(530, 200);
    h->type = 3;
    h->altbiter = 3;
    int t = 0;
    while (!eng::exists<obj_jneo_heart_laser>() && t < 120) {
        frames_safe(1);
        ++t;
    }
    ASSERT_TRUE(eng::exists<obj_jneo_heart_laser>());
    EXPECT_EQ(eng::count<obj_jneo_heart_laser>(), 1);
    frames_safe(5);
    EXPECT_LE(eng::count<obj_jneo_heart_laser>(), 1) << "one laser a pause";
}

TEST_F(FFAHeartLaser, ItChargesFourteenFramesThenABeamFliesAtTheHeart) {
    heart_at(200, 160);
    auto* l = eng::instance_create<obj_jneo_heart_laser>(500, 160);
    const int lid = l->id;
    const double aim = eng::point_direction(500, 160, 210, 170);
    EXPECT_LE(std::abs(eng::angle_difference(l->image_angle, aim)), 20);
    const double angle = l->image_angle;
    frames_safe(13);
    ASSERT_TRUE(alive(lid));
    EXPECT_NEAR(eng::get<obj_jneo_heart_laser>(lid)->image_xscale, 0.1 + 13 * 0.025, 1e-9);
    EXPECT_EQ(find_named("obj_queen_laser"), nullptr);
    frames_safe(1);
    EXPECT_FALSE(alive(lid));
    eng::Instance* beam = find_named("obj_queen_laser");
    ASSERT_NE(beam, nullptr);
    EXPECT_EQ(beam->image_angle, angle);
    EXPECT_NEAR(eng::angle_difference(beam->direction(), angle), 0, 1e-9);
    // Along its line it reaches the heart and hurts.
    heart_at(beam->x + eng::lengthdir_x(80, angle) - 8, beam->y + eng::lengthdir_y(80, angle) - 8);
    global.inv = -1;
    const auto before = party_hp();
    for (int i = 0; i < 12 && party_hp() == before; ++i) frame();
    EXPECT_LT(party_hp()[0], before[0]);
}

}  // namespace
