// The road-finding steering in the boxing duel: her attacks hit where they were telegraphed, so a
// written dodge meets them only when the script was timed for that very attack. Asked to, the
// steering answers each attack as it comes (the robot stays whole) and punches back while she is
// open; a robot left standing is hurt by the same attack, so each case is a real blow.
#include <gtest/gtest.h>

#include <unistd.h>

#include "engine/core/world.h"
#include "engine/input/input.h"
#include "game/bosses/boxing/boxing.h"
#include "game/core/input.h"
#include "game/devtools/dodger.h"
#include "game/state/globals.h"
#include "tests/game/bosses/boxing/duel_fixture.h"

namespace {

class DodgerBoxing : public boxing_test::DuelStage {
protected:
    double poll_timer = 0;

    void SetUp() override {
        DuelStage::SetUp();
        global.input_k = {40, 39, 38, 37, 90, 88, 67, 13, 16, 17};
    }
    void TearDown() override {
        for (const char* k : {"Left", "Right", "Down", "Z", "X"}) eng::input_inject_key(eng::key_from_name(k), false);
        DuelStage::TearDown();
    }
    // Frames with the keys read as the game reads its own, steered or not, until her attack is
    // over and she is back at rest; a copy trying an answer plays on until it ends itself.
    void play(bool steered) {
        eng::GameHooks hooks;
        DodgeOptions o;
        o.from = steered ? 0 : -1;
        dodge_install(o, hooks);
        int after = 0;
        for (int i = 0; (i < 400 && after < 60) || dodge_is_copy(); ++i) {
            hooks.before_input(i);
            eng::input_begin_frame();
            scr_input_poll(poll_timer);
            frame();
            after = queen->state == 3 ? 0 : after + 1;
        }
    }
};

struct Attack {
    const char* name;
    double type, amount, variant;
};
const Attack kAttacks[] = {
    {"punch", 0, 0, 2},      {"punch combo", 0, 0, 4}, {"kick", 1, 0, 2},
    {"splash", 2, 0, 0},     {"pirouette dive", 4, 0, 1}, {"three wheels", 5, 3, 0},
};

TEST_F(DodgerBoxing, EachAttackIsAnsweredAndTheRobotStaysWhole) {
    for (const Attack& a : kAttacks) {
        SCOPED_TRACE(a.name);
        robot->user_event(1);
        global.boxingphase = 0;
        global.hp[1] = 200;
        ASSERT_NO_FATAL_FAILURE(one_attack(a.type, a.amount, a.variant));
        play(true);
        EXPECT_EQ(global.hp[1], 200) << "the robot was hurt";
    }
}

TEST_F(DodgerBoxing, LeftStandingTheRobotIsHurtByEachAttack) {
    for (const Attack& a : kAttacks) {
        SCOPED_TRACE(a.name);
        robot->user_event(1);
        robot->invincible = 0;
        robot->invincibility_timer = 0;
        global.boxingphase = 0;
        global.hp[1] = 200;
        ASSERT_NO_FATAL_FAILURE(one_attack(a.type, a.amount, a.variant));
        play(false);
        EXPECT_LT(global.hp[1], 200) << "standing still came to no harm";
    }
}

TEST_F(DodgerBoxing, ItPunchesBackWhileSheIsOpen) {
    ASSERT_NO_FATAL_FAILURE(one_attack(0, 0, 2));
    play(true);
    EXPECT_LT(queen->health_count, 1000) << "no blow landed on her";
    EXPECT_EQ(global.hp[1], 200);
}

}  // namespace
