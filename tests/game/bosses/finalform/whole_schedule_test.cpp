// The final form fought through from the battle tester's start to the spare, turn after turn
// by the menu a player uses (ACT on him, Snap or SnapAll), texts and waves read through with
// confirm. The party is kept standing in code: what is checked is his side, every wave of his
// schedule in its turn, his phases, the finale and the spare, not whether a player lives
// through it (the roads fight him by input at the party's own HP).
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/world.h"
#include "game/battle/obj_battlecontroller.h"
#include "game/battle/present/backdrop.h"
#include "game/battle/present/encounterbasic.h"
#include "game/bosses/finalform/finalform.h"
#include "game/core/flags.h"
#include "game/state/globals.h"
#include "tests/game/battle/present/present_fixture.h"
#include "tests/game/bosses/finalform/tester_fight.h"

namespace {

using ow_test::Button;

struct ScheduledWave {
    std::vector<std::string> names;  // the attacks named through the bullet phase, in turn
    double phase;                    // his phase while it runs
    double finale_used;
};

class WholeSchedule : public finalform_test::TesterFight {
protected:
    void start() {
        begin_tester_fight();
        for (int f = 0; f < 120 && !boss(); ++f) frame();
    }
    void step(Button b, bool pressed) {
        if (pressed) press(b);
        else frame();
        for (double c : {1, 2, 3}) global.hp[size_t(c)] = 999;
    }
    // The heroes' menu as a player works it: ACT on him, then Snap (the companions DEFEND) or
    // SnapAll (the whole party's turn), as `plan` says for this turn. Other times confirm is
    // tapped, which reads texts and fires the yellow heart's shots.
    void play_frame(int f, char plan) {
        if (f % 4 != 0) return step(Button::confirm, false);
        if (global.myfight != 0 || global.charturn > 2) return step(Button::confirm, true);
        const double menu = global.bmenuno;
        const size_t hero = size_t(global.charturn);
        const double choice = hero > 0 ? 4 : 1;  // DEFEND for the companions, ACT for him
        if (menu == 0 && global.bmenucoord[0][hero] != choice)
            return step(hero > 0 ? Button::left : Button::right, true);
        const double act = plan == 'A' ? 2 : 1;  // SnapAll or Snap
        if (menu == 9 && global.bmenucoord[9][hero] != act)
            return step(act == 2 ? Button::down : Button::right, true);
        step(Button::confirm, true);
    }
    // Plays until the battle is over; the waves in the order they came.
    std::vector<ScheduledWave> fight(const std::string& plan, int most) {
        std::vector<ScheduledWave> waves;
        int into = -1;  // frames into the current bullet phase
        for (int f = 0; f < most && eng::exists<obj_battlecontroller>(); ++f) {
            play_frame(f, plan[std::min(waves.size(), plan.size() - 1)]);
            if (global.mnfight != 2) {
                into = -1;
                continue;
            }
            ++into;
            obj_jubbert_neo_enemy* b = boss();
            if (!b) continue;
            if (into == 0) waves.push_back({{}, b->phase, b->haveusedfinalattack});
            // Named once it is launched, 15 frames in.
            const std::string& name = global.monsterattackname[0];
            if (into >= 20 && (waves.back().names.empty() || waves.back().names.back() != name))
                waves.back().names.push_back(name);
        }
        return waves;
    }
};

TEST_F(WholeSchedule, SnappedTurnAfterTurnHeRunsHisWholeScheduleThenTheLatePhaseAndIsSpared) {
    start();
    ASSERT_NE(boss(), nullptr);
    // Mostly single snaps, so that mercy (with what the waves pay in) passes 25, 50 and 70 only
    // after the schedule has come round three times, then paced so the late phase has seven turns.
    const std::vector<ScheduledWave> waves = fight("SSSASSSASSSASSSASSSASASSASSASSA", 30000);
    EXPECT_FALSE(eng::exists<obj_battlecontroller>()) << "the battle ended";
    // Heads, walls, the released heart, the phone call and the egg arm, phone hands, the face;
    // then from the second heads on the last five turns over and over. Mercy past 25 and 50
    // harden him (phases 2 and 3) without breaking the round; past 70 the late phase begins,
    // whose finale comes on its third turn and again three turns on.
    const ScheduledWave expected[] = {
        {{"FlyingHeads"}, 1, 0}, {{"RECREWColumns"}, 1, 0}, {{"HeartAttackNeo"}, 1, 0},
        {{"Phonecall", "FootballEggbo"}, 1, 0}, {{"Phonehands"}, 1, 0}, {{"JneoFaceAttack"}, 1, 0},
        {{"HeartAttackNeo"}, 1, 0}, {{"FlyingHeads"}, 2, 0}, {{"JneoFaceAttack"}, 2, 0},
        {{"Phonehands"}, 2, 0}, {{"Phonecall", "FootballEggbo"}, 2, 0}, {{"RECREWColumns"}, 2, 0},
        {{"FlyingHeads"}, 2, 0}, {{"JneoFaceAttack"}, 2, 0}, {{"Phonehands"}, 2, 0},
        {{"Phonecall", "FootballEggbo"}, 3, 0}, {{"RECREWColumns"}, 3, 0}, {{"FlyingHeads"}, 3, 0},
        {{"JneoFaceAttack"}, 3, 0}, {{"Phonehands"}, 3, 0}, {{"Phonecall", "FootballEggbo"}, 3, 0},
        {{"RECREWColumns"}, 3, 0}, {{"FlyingHeads"}, 3, 0}, {{"HeartAttackNeo"}, 4, 0},
        {{"Phonecall"}, 4, 0}, {{"NeoFinale"}, 4, 1}, {{"HeartAttackNeo"}, 4, 1},
        {{"JneoFaceAttack"}, 4, 1}, {{"NeoFinale"}, 4, 1}, {{"HeartAttackNeo"}, 4, 1},
    };
    ASSERT_EQ(waves.size(), std::size(expected));
    for (size_t i = 0; i < waves.size(); ++i) {
        SCOPED_TRACE("wave " + std::to_string(i + 1));
        EXPECT_EQ(waves[i].names, expected[i].names);
        EXPECT_EQ(waves[i].phase, expected[i].phase);
        EXPECT_EQ(waves[i].finale_used, expected[i].finale_used);
    }
    EXPECT_EQ(global.flag[velflags::salesmanresult], 2) << "a spare";
    EXPECT_EQ(global.mercymod[0], 100);
    EXPECT_EQ(eng::count<obj_jneo_bulletcontroller>(), 0);
}

}  // namespace
