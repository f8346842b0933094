// The city's waves, drawn frame after frame, ask the heap for nothing once their pools are
// warm: the ambulance and virus bullets acting on each other, the pop-ups' birds and ads, the
// snake lasers and the wire lasers.
#include <gtest/gtest.h>

#include "game/battle/bullets/obj_dbulletcontroller.h"
#include "game/battle/bullets/wire_lasers.h"
#include "game/battle/present/growtangle.h"
#include "game/battle/present/heart.h"
#include "game/enemies/city/city_bullets.h"
#include "tests/engine/core/alloc_counter.h"
#include "tests/game/enemies/steady_wave.h"

namespace {

class SteadyCityWave : public steady_test::SteadyPatterns {};

TEST_F(SteadyCityWave, InvadersCarsVaccinesAndNeedlesWithoutHeapAllocations) {
    wave({{13, "Invader"}, {16, "CarChase"}, {15, "Vaccine"}, {14, "Viruses"}});
    play(150);
    ASSERT_GT(eng::count<obj_collidebullet>(), 0);
    alloc_counter::start();
    play(60);
    EXPECT_EQ(alloc_counter::stop(), 0);
}

TEST_F(SteadyCityWave, BirdsAdsAndSnakeLasersWithoutHeapAllocations) {
    wave({{11, "Birds"}, {12, "Popups"}, {34, ""}});
    // A wire enemy's beams every ten frames, as long as the pieces take to fly off.
    auto beams = [&](int frames) {
        for (int i = 0; i < frames; ++i) {
            if (i % 10 == 0) eng::world().create<obj_zipcoil_bullet_lasercircle>(560, 170)->my_length = 4;
            play(1);
        }
    };
    beams(300);
    alloc_counter::start();
    beams(60);
    EXPECT_EQ(alloc_counter::stop(), 0);
}

}  // namespace
