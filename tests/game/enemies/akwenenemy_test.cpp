// The sparring battle's bullet: it grows in harmless, turns solid on its fifth step, and
// the last try's bullet flies away from the heart.
#include <gtest/gtest.h>

#include "engine/core/world.h"
#include "game/battle/present/heart.h"
#include "game/enemies/obj_akwenenemy.h"
#include "tests/game/battle/enemy/enemy_fixture.h"

namespace {

using be_test::BattleRoom;

class SparringBullet : public BattleRoom {
protected:
    void SetUp() override {
        // The base fixture is set up first, because the heart is created in the world and the
        // globals it prepares.
        BattleRoom::SetUp();
        global.mnfight = 2;
        heart = eng::world().create<obj_heart>(300, 200);
    }
    obj_heart* heart = nullptr;
};

TEST_F(SparringBullet, ItTurnsSolidOnItsFifthStep) {
    auto* b = eng::world().create<obj_akwenbullet>(450, 200);
    EXPECT_EQ(b->active, 0);
    EXPECT_EQ(b->damage, 1);
    EXPECT_EQ(b->grazepoints, 5);
    // Four steps leave the bullet harmless; the one after the loop is the fifth and turns it
    // solid.
    for (int i = 0; i < 4; ++i) b->step();
    EXPECT_EQ(b->active, 0);
    b->step();
    EXPECT_EQ(b->active, 1);
}

TEST_F(SparringBullet, ItAimsAtTheHeartOrAwayFromIt) {
    auto* at = eng::world().create<obj_akwenbullet>(450, 208);
    auto* away = eng::world().create<obj_akwenbullet>(450, 208, [](obj_akwenbullet& b) { b.special = 1; });
    // The alarm is fired by hand to launch both bullets at once, without waiting for its
    // countdown.
    at->alarm_event(0);
    away->alarm_event(0);
    // One start value serves both, as they begin at x 450. The heart is at 300, so aiming at it
    // lowers x and fleeing raises it.
    const double x0 = at->x;
    frame();
    EXPECT_LT(at->x, x0);
    EXPECT_GT(away->x, x0);
}

TEST_F(SparringBullet, ItNeverStartsAboveTheTopMargin) {
    // A bullet asked for at y 10 is placed at 50 on creation.
    auto* b = eng::world().create<obj_akwenbullet>(300, 10);
    EXPECT_EQ(b->y, 50);
}

TEST_F(SparringBullet, ItGoesWhenTheWaveEnds) {
    auto* b = eng::world().create<obj_akwenbullet>(400, 200);
    // The bullet looks at mnfight in its step, so it goes at the first step after the value leaves
    // 2 for 0.
    global.mnfight = 0;
    b->step();
    EXPECT_FALSE(b->is_alive());
}

}  // namespace
