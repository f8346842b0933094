// The road-finding steering in a yellow-heart wave: a wall of shootable bullets fills the box from
// top to bottom, so there is no way round it. The steering that shoots opens the heart's row and
// lets the wall pass; a heart that cannot shoot is steered as before and is hit. And the rival's
// rows of tornadoes, which fill the box's height and stand still until they surge: the heart
// waits beside the first ones of a row and slips into their lanes behind them.
#include "game/devtools/dodger.h"

#include "engine/input/input.h"
#include "game/bosses/finalform/jneo_bullet.h"
#include "game/bosses/rival/rival_attacks.h"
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

// Rows of four straight tornadoes, one a lane from the box's top to its bottom, spawned right of
// the box as the rival's "Tornado" makes them: each waits out its own delay, then surges left.
class DodgerTornadoes : public DodgerShooting {
protected:
    void SetUp() override {
        DodgerShooting::SetUp();
        heart()->color = 0;
    }
    void row(const std::array<double, 4>& delays, bool from_top) {
        const double top = 170 - 75, bottom = 170 + 75, x = 320 + 75 + 30, shift = 150.0 / 3 - 14;
        for (int i = 0; i < 4; ++i) {
            auto* t = eng::instance_create<obj_ulwickb_tornado>(x, from_top ? top + 22 + shift * i : bottom - 22 - shift * i);
            t->set_direction(180);
            t->timer = delays[size_t(i)];
            t->damage = 20;
        }
    }
};

TEST_F(DodgerTornadoes, ThePlainHeartGetsThroughEachKindOfRowUnhurt) {
    struct Case {
        const char* what;
        std::array<double, 4> delays;
        bool from_top;
    };
    const Case cases[] = {
        {"two leading, two behind", {-10, -20, -10, -20}, true},
        {"two leading, two behind, from the bottom", {-10, -20, -10, -20}, false},
        {"one after another down the box", {-10, -20, -30, -40}, true},
        {"one after another up the box", {-10, -20, -30, -40}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        eng::with<obj_ulwickb_tornado>([](obj_ulwickb_tornado& t) { t.instance_destroy(); });
        heart_at(312, 162);
        const auto hp = party_hp();
        // Three rows as the rival sends them, 36 frames apart, each met where the last left it.
        for (int r = 0; r < 3; ++r) {
            row(c.delays, c.from_top);
            steered(36);
        }
        steered(60);
        EXPECT_EQ(party_hp(), hp) << "a tornado reached the heart";
    }
}

}  // namespace
