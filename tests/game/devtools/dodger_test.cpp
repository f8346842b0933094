// The road-finding steering in a yellow-heart wave: a wall of shootable bullets fills the box from
// top to bottom, so there is no way round it. The steering that shoots opens the heart's row and
// lets the wall pass; a heart that cannot shoot is steered as before and is hit.
#include "game/devtools/dodger.h"

#include "engine/input/input.h"
#include "game/bosses/finalform/jneo_bullet.h"
#include "game/core/input.h"
#include "tests/game/bosses/finalform/attacks/ffa_fixture.h"

namespace {

class DodgerShooting : public ffa_test::Wave {
protected:
    eng::GameHooks hooks;
    double poll_timer = 0;

    void SetUp() override {
        Wave::SetUp();
        global.input_k = {40, 39, 38, 37, 90, 88, 67, 13, 16, 17};
        global.fighting = 1;
        DodgeOptions o;
        o.from = 0;
        dodge_install(o, hooks);
    }
    void TearDown() override {
        for (const char* k : {"Left", "Right", "Up", "Down", "X", "Z"}) eng::input_inject_key(eng::key_from_name(k), false);
        Wave::TearDown();
    }
    // A column of one-hit bullets from above the box to below it, coming at the heart.
    void wall(double x) {
        for (double y = 60; y <= 290; y += 14) {
            auto* b = eng::instance_create<obj_basicbullet_jneo>(x, y);
            b->destroyable = 1;
            b->set_hspeed(-3);
        }
    }
    // Steered frames: the steering's keys are read the way the game reads its own.
    void steered(int n) {
        for (int i = 0; i < n; ++i) {
            hooks.before_input(i);
            eng::input_begin_frame();
            scr_input_poll(poll_timer);
            frame();
        }
    }
};

TEST_F(DodgerShooting, AYellowHeartShootsThroughAWallItCannotGoRound) {
    const double hp = global.hp[1];
    wall(heart()->x + 180);
    steered(120);
    EXPECT_EQ(global.hp[1], hp) << "the wall reached the heart";
    EXPECT_LT(eng::count<obj_basicbullet_jneo>(), 17) << "no bullet of the wall was shot";
}

TEST_F(DodgerShooting, AHeartThatCannotShootIsOnlySteeredAndTheWallHitsIt) {
    heart()->color = 0;
    const double hp = global.hp[1];
    wall(heart()->x + 180);
    steered(120);
    EXPECT_LT(global.hp[1], hp);
    EXPECT_EQ(eng::count<obj_yheart_shot>(), 0);
}

}  // namespace
