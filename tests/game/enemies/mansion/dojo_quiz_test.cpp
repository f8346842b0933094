// The dojo's quiz test (encounter 89): rounds of four quizzes that get harder with each pass;
// three passes win, three strikes fail whatever the HP left, and a strike starts its round over.
#include <gtest/gtest.h>

#include "engine/core/world.h"
#include "game/battle/bullets/obj_dbulletcontroller.h"
#include "game/battle/enemy/enemy.h"
#include "game/battle/enemy/tables.h"
#include "game/battle/present/growtangle.h"
#include "game/core/flags.h"
#include "game/enemies/mansion/zinkat_manager.h"
#include "game/enemies/mansion/zm_attacks.h"
#include "tests/game/battle/enemy/enemy_fixture.h"

namespace {

using be_test::BattleRoom;

class DojoQuiz : public BattleRoom {
protected:
    obj_dbulletcontroller* c = nullptr;
    obj_zinkat_manager_enemy* m = nullptr;
    void SetUp() override {
        BattleRoom::SetUp();
        global.encounterno = 89;
        scr_encountersetup(89);
        scr_monster_statreset(0);
        scr_monster_makeinstance(0);
        m = static_cast<obj_zinkat_manager_enemy*>(monster_in_slot(0));
        eng::world().create<obj_growtangle>(320, 170);
        frame(20);
        c = static_cast<obj_dbulletcontroller*>(scr_bulletspawner(*m, m->x, m->y, obj_dbulletcontroller::static_type()));
        c->type = 32;
        c->special = 1;
        c->difficulty = 4;
        c->element = 6;
    }
    // Frames until the test is over (special -5 won, -6 failed), hitting the heart in the
    // quizzes `hit` says.
    int run(bool (*hit)(int quiz)) {
        int quizzes = 0, last = -4;
        for (int f = 0; f < 6000; ++f) {
            if (auto* q = eng::find<obj_zm_quizzler>(); q && q->id != last) last = q->id, ++quizzes;
            global.inv = eng::exists<obj_zm_quizzler>() && hit(quizzes) ? 5 : -1;
            frame();
            if (c->special <= -5) return f;
        }
        return -1;
    }
};

TEST_F(DojoQuiz, ThreeCleanRoundsAtDifficultyFourFiveAndSixWin) {
    EXPECT_GT(run([](int) { return false; }), 0);
    EXPECT_EQ(c->special, -5);
    EXPECT_EQ(c->difficulty, 7) << "one step harder after each pass";
    EXPECT_EQ(global.flag[velflags::forcewin], 1);
    EXPECT_EQ(global.flag[velflags::battlefailed], 0);
    EXPECT_EQ(global.turntimer, 10 - 0) << "the turn ends at once";
    EXPECT_EQ(m->hspeed(), 10) << "she slides off to the right";
    EXPECT_EQ(c->field("phase").num(), 3);
}

TEST_F(DojoQuiz, ThreeStrikesFailWhateverTheHpLeft) {
    EXPECT_GT(run([](int) { return true; }), 0);
    EXPECT_EQ(c->special, -6);
    EXPECT_EQ(global.flag[velflags::battlefailed], 1);
    EXPECT_EQ(global.flag[velflags::forcewin], 1);
    EXPECT_EQ(c->field("strikes").num(), 3);
    EXPECT_EQ(c->difficulty, 4) << "a strike starts the round over at the same difficulty";
}

TEST_F(DojoQuiz, AStrikeInTheFourthQuizStillRestartsTheRound) {
    // The first round's fourth quiz is hit; every other quiz is clean.
    EXPECT_GT(run([](int q) { return q == 4; }), 0);
    EXPECT_EQ(c->special, -5);
    EXPECT_EQ(c->field("strikes").num(), 1);
    EXPECT_EQ(c->field("phase").num(), 3);
}

}  // namespace
