// The road-finding steering in the boxing duel: her attacks hit where they were telegraphed, so a
// written dodge meets them only when the script was timed for that very attack. Asked to, the
// steering answers each attack as it comes (the robot stays whole) and punches back while she is
// open; a robot left standing is hurt by the same attack, so each case is a real blow.
#include <gtest/gtest.h>

#include <unistd.h>

#include "engine/assets/sprite.h"
#include "engine/audio/audio.h"
#include "engine/base/paths.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "game/bosses/boxing/boxing.h"
#include "game/bosses/boxing/o_boxingcontroller.h"
#include "game/bosses/boxing/o_boxingqueen.h"
#include "game/core/input.h"
#include "game/devtools/dodger.h"
#include "game/state/globals.h"
#include "tests/game/overworld/ow_fixture.h"

namespace {

class DodgerBoxing : public ow_test::Field {
protected:
    o_boxingcontroller* robot = nullptr;
    o_boxingqueen* queen = nullptr;
    double poll_timer = 0;

    void SetUp() override {
        Field::SetUp();
        eng::sprite_catalog_load(eng::data_dir());
        eng::sound_catalog_load(eng::data_dir());
        enter(room("room_test_duel"));
        global.hp[1] = global.maxhp[1] = 200;
        global.input_k = {40, 39, 38, 37, 90, 88, 67, 13, 16, 17};
        robot = eng::instance_create<o_boxingcontroller>(320, 390);
        queen = eng::instance_create<o_boxingqueen>(320, 300);
    }
    void TearDown() override {
        for (const char* k : {"Left", "Right", "Down", "Z", "X"}) eng::input_inject_key(eng::key_from_name(k), false);
        Field::TearDown();
    }
    // A boxing turn whose list holds her one attack, entered (its first frame).
    void attack(double type, double amount, double variant) {
        queen->attackthreshold = 9999;
        robot->user_event(0);
        frame();
        ASSERT_EQ(global.boxingphase, 2);
        queen->list_attacktype[0] = type;
        queen->list_attackamount[0] = amount;
        queen->list_attackvariant[0] = variant;
        queen->attackcount = 0;
        queen->attackcountmax = 1;
        queen->attackthreshold = 0;
        robot->attackintrocon = 0;
        robot->boxingtimer = 9999;
        for (int i = 0; i < 10 && !(queen->state == 3 && queen->attacktype == type); ++i) frame();
        ASSERT_EQ(queen->attacktype, type);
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
        ASSERT_NO_FATAL_FAILURE(attack(a.type, a.amount, a.variant));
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
        ASSERT_NO_FATAL_FAILURE(attack(a.type, a.amount, a.variant));
        play(false);
        EXPECT_LT(global.hp[1], 200) << "standing still came to no harm";
    }
}

TEST_F(DodgerBoxing, ItPunchesBackWhileSheIsOpen) {
    ASSERT_NO_FATAL_FAILURE(attack(0, 0, 2));
    play(true);
    EXPECT_LT(queen->health_count, 1000) << "no blow landed on her";
    EXPECT_EQ(global.hp[1], 200);
}

}  // namespace
