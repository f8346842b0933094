// The boxing duel's stage for tests: the robot and the giant queen on the test room, the robot
// at 200 HP, and a way to make her next turn one chosen attack.
#pragma once

#include <gtest/gtest.h>

#include "engine/assets/sprite.h"
#include "engine/audio/audio.h"
#include "engine/base/paths.h"
#include "engine/core/world.h"
#include "game/bosses/boxing/boxing.h"
#include "game/bosses/boxing/o_boxingcontroller.h"
#include "game/bosses/boxing/o_boxingqueen.h"
#include "game/state/globals.h"
#include "tests/game/overworld/ow_fixture.h"

namespace boxing_test {

class DuelStage : public ow_test::Field {
protected:
    o_boxingcontroller* robot = nullptr;
    o_boxingqueen* queen = nullptr;
    void SetUp() override {
        Field::SetUp();
        eng::sprite_catalog_load(eng::data_dir());
        eng::sound_catalog_load(eng::data_dir());
        enter(room("room_test_duel"));
        global.hp[1] = global.maxhp[1] = 200;
        robot = eng::instance_create<o_boxingcontroller>(320, 390);
        queen = eng::instance_create<o_boxingqueen>(320, 300);
    }
    // The boxing turn started as the giant queen starts it; the robot is on its place.
    // She waits: a test that wants an attack gives her a shorter wait.
    void start_turn() {
        queen->attackthreshold = 9999;
        robot->user_event(0);
        frame();
        ASSERT_EQ(global.boxingphase, 2);
    }
    // Her list holds one attack; returns once she has entered it (frame 1 of it).
    void one_attack(double type, double amount, double variant) {
        ASSERT_NO_FATAL_FAILURE(start_turn());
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
};

}  // namespace boxing_test
