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
#include "tests/game/battle/bullets/pool_check.h"
#include "tests/game/battle/present/present_fixture.h"

namespace {

class SteadyCityWave : public present_test::Screen {
protected:
    void SetUp() override {
        present_test::Screen::SetUp();
        if (!bullet_test::bullets_come_and_go_without_the_heap())
            GTEST_SKIP() << "the world still asks the heap for each bullet it makes";
    }
    void wave(std::initializer_list<std::pair<double, const char*>> patterns) {
        party({1, 2, 3});
        global.fighting = 1;
        global.monster = {1, 1, 1};
        for (int c = 0; c < 3; ++c) global.maxhp[size_t(c + 1)] = global.hp[size_t(c + 1)] = 99999;
        eng::instance_create<obj_growtangle>(320, 170);
        eng::instance_create<obj_heart>(312, 162);
        int slot = 0;
        for (auto [type, name] : patterns) global.monsterattackname[size_t(slot++ % 3)] = name;
        slot = 0;
        for (auto [type, name] : patterns) {
            auto* c = eng::world().create<obj_dbulletcontroller>(500, 60 + 60 * slot);
            c->creator = slot++ % 3;
            c->type = type;
            c->damage = 1;
            c->target = 0;
        }
    }
    // The heart sweeps side to side so it meets bullets, as a player would.
    void play(int frames) {
        for (int i = 0; i < frames; ++i) {
            hold({(i / 20) % 2 ? ow_test::Button::left : ow_test::Button::right});
            frame();
        }
    }
};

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
