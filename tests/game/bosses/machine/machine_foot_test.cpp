// The machine's foot attack and the knight's falling blocks: what the feet throw, how the
// wheels bounce, how the missiles come back, and what a landing block does to the box.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/world.h"
#include "game/battle/bullets/obj_dbulletcontroller.h"
#include "game/battle/present/growtangle.h"
#include "game/battle/present/heart.h"
#include "game/bosses/machine/machine.h"
#include "game/core/flags.h"
#include "game/core/view.h"
#include "game/state/globals.h"
#include "tests/game/battle/bullets/pool_check.h"
#include "tests/game/battle/present/present_fixture.h"

namespace {

class FootAttack : public present_test::Screen {
protected:
    void SetUp() override {
        present_test::Screen::SetUp();
        party({1, 3, 0});
        global.fighting = 1;
        global.monster = {1, 0, 0};
        box_id = eng::instance_create<obj_growtangle>(320, 170)->id;
        eng::instance_create<obj_heart>(312, 162);
    }
    obj_growtangle* box() { return eng::get<obj_growtangle>(box_id); }
    int box_id = -4;
};

TEST_F(FootAttack, BlocksNeverRepeatAColumnAndEachLandingLowersTheBox) {
    eng::instance_create<obj_fyxel_enemy>(500, 60);
    bullet_test::start_wave(28, 500, 60);
    std::vector<int> seen;
    std::vector<double> columns;
    int first = 0;
    for (int f = 1; f <= 120; ++f) {
        frame();
        eng::with<obj_fyxel_fallingblock>([&](obj_fyxel_fallingblock& b) {
            if (std::find(seen.begin(), seen.end(), b.id) != seen.end()) return;
            seen.push_back(b.id);
            columns.push_back(b.x);
            if (!first) first = f;
        });
    }
    ASSERT_GT(columns.size(), 6u);
    EXPECT_EQ(first, 6) << "the first block falls on the wave's 6th frame";
    for (size_t i = 1; i < columns.size(); ++i) EXPECT_NE(columns[i], columns[i - 1]) << i;
    EXPECT_GT(box()->y, 170 + 4 * 3) << "landed blocks push the box down 4 px each";
    EXPECT_EQ(std::fmod(box()->y - 170, 4), 0);
}

TEST_F(FootAttack, ALandingBlockStopsAboveTheFloorAndHopsOff) {
    auto* b = eng::instance_create<obj_fyxel_fallingblock>(320, 40);
    const int id = b->id;
    b->set_vspeed(3.5);
    b->gravity = 0.25;
    bool landed = false;
    for (int i = 0; i < 80 && !landed; ++i) {
        frame();
        auto* g = eng::get<obj_fyxel_fallingblock>(id);
        ASSERT_NE(g, nullptr);
        if (g->landed == 1) {
            landed = true;
            EXPECT_GE(g->direction(), 30);
            EXPECT_LE(g->direction(), 150);
            EXPECT_EQ(box()->y, 174);
        }
    }
    EXPECT_TRUE(landed);
}

TEST_F(FootAttack, AMissileRisesOutOfSightWaitsThenComesBackFurtherLeftAndBursts) {
    auto* m = eng::instance_create<obj_thrash_missiles>(300, 300);
    const int id = m->id;
    m->motion_set(90, 2);
    m->gravity = -0.2;
    m->gravity_direction = 270;
    int turned = 0, still = 0;
    double x_after_turn = 0;
    for (int f = 1; f <= 400; ++f) {
        frame();
        auto* g = eng::get<obj_thrash_missiles>(id);
        if (!g) break;
        if (g->fallspeed != 0 && !turned) turned = f, x_after_turn = g->x;
        if (turned && g->speed() == 0) ++still;
        if (turned && g->speed() > 0) EXPECT_LT(g->y, box()->bbox_bottom() - 30 + g->speed() + 1);
    }
    EXPECT_GT(turned, 0);
    EXPECT_EQ(x_after_turn, 280);
    EXPECT_EQ(still, 30) << "it waits 30 frames out of sight";
    EXPECT_EQ(eng::get<obj_thrash_missiles>(id), nullptr) << "it bursts above the floor";
}

TEST_F(FootAttack, EachProjectileHurtsTheHeartAndCanBeGrazed) {
    struct Case {
        const char* name;
        eng::TypeInfo* kind;
        bool stays;
    };
    const Case cases[] = {
        {"star", &obj_thrash_stomp_bullet::static_type(), false},
        {"wheel", &obj_thrash_wheel_bullet::static_type(), false},
        {"missile", &obj_thrash_missiles::static_type(), false},
        {"block", &obj_fyxel_fallingblock::static_type(), true},
    };
    for (const Case& c : cases) {
        SetUp();
        global.inv = -1;
        global.hp[1] = 100;
        auto* b = static_cast<obj_collidebullet*>(eng::world().create(*c.kind, 320, 170));
        const int id = b->id;
        b->damage = 40;
        b->target = 0;
        b->user_event(5);
        EXPECT_EQ(global.hp[1], 60) << c.name;
        EXPECT_EQ(eng::get<obj_collidebullet>(id) != nullptr, c.stays) << c.name;
        b = static_cast<obj_collidebullet*>(eng::world().create(*c.kind, 320, 170));
        b->grazed = 0;
        global.inv = -1;
        global.tension = 0;
        eng::world().create<obj_grazebox>(b->x, b->y)->graze(*b);
        EXPECT_GT(global.tension, 0) << c.name << " grazed";
    }
}

}  // namespace
