// The one heal rule: the cap at max HP, revival of a downed hero at a sixth of its max, and
// tension that never passes its cap.
#include <vector>

#include "battle_fixture.h"
#include "engine/base/random.h"
#include "game/battle/heal.h"

using namespace battle_test;

namespace {

TEST_F(Battle, HealCapsAtMaxAndRevivesADownedHeroAtASixth) {
    struct Case {
        double hp, amount, want_hp, want_gain;
        bool downed_after;
    };
    const Case cases[] = {
        {-45, 40, -5, 40, true},  // not enough: still down
        {-45, 46, 15, 60, false}, // reaches 1: lifted to the floor, revived
        {0, 0, 15, 15, false},    // 0 counts as downed; a heal of nothing still raises it
        {80, 40, 90, 10, false},  // capped at max
        {-10, 100, 90, 100, false},  // the cap wins over the floor
        {100, 20, 100, 0, false},    // above max gains nothing
    };
    for (const Case& c : cases) {
        party({{{1, c.hp, 90}, {}, {}}});
        global.charmove[0] = global.charcantarget[0] = c.hp > 0;
        const double gain = scr_heal(0, c.amount);
        EXPECT_EQ(hp(1), c.want_hp) << c.hp << " + " << c.amount;
        EXPECT_EQ(gain, c.want_gain) << c.hp << " + " << c.amount;
        EXPECT_EQ(global.charcantarget[0] == 1, !c.downed_after) << c.hp << " + " << c.amount;
        EXPECT_EQ(global.charmove[0] == 1, !c.downed_after) << c.hp << " + " << c.amount;
    }
}

TEST_F(Battle, HealAllSkipsEmptySlotsAndPlaysTheHealSound) {
    party({{{1, 10, 90}, {}, {3, -20, 60}}});
    scr_healall(30);
    EXPECT_EQ(hp(1), 40);
    EXPECT_EQ(hp(3), 10);  // -20 + 30 reaches 10, above the floor of 10
    EXPECT_EQ(global.charmove[2], 1);
    EXPECT_TRUE(played("snd_power"));
}

TEST_F(Battle, TensionGainsStopAtTheMaximumAndLossesLowerIt) {
    struct Case {
        double tp, gain, want;
    };
    for (const Case& c : {Case{245, 40, 250}, Case{0, 40, 40}, Case{100, -30, 70}, Case{250, 125, 250}}) {
        global.tension = c.tp;
        scr_tensionheal(c.gain);
        EXPECT_EQ(global.tension, c.want) << c.tp << " + " << c.gain;
    }
}

TEST_F(Battle, AHealBurstSendsThreeSparklesThatRiseGrowAndFadeOut) {
    // The sparkles take nothing from the game's shared generator: what it draws next (a target,
    // a bullet, an enemy's pick) is the same with a burst on screen as without.
    eng::random_set_seed(7);
    const uint64_t before_burst = eng::random_get_state();
    auto* e = eng::instance_create<obj_healeffect>(100, 200);
    const int burst = e->id;
    std::vector<int> born;
    for (int f = 1; f <= 8; ++f) {
        const int before = eng::count<obj_healsparkle>();
        frame();
        if (eng::count<obj_healsparkle>() > before) born.push_back(f);
    }
    EXPECT_EQ(born, (std::vector<int>{1, 4, 7}));
    EXPECT_EQ(eng::get<obj_healeffect>(burst), nullptr) << "gone after the third";
    EXPECT_EQ(eng::random_get_state(), before_burst) << "the burst drew from the shared generator";
    eng::with<obj_healsparkle>([](obj_healsparkle& s) {
        EXPECT_GE(s.xstart, 130);
        EXPECT_LT(s.xstart, 150);
        EXPECT_GE(s.ystart, 230);
        EXPECT_LT(s.ystart, 250);
    });
    // The first sparkle after its seventh step: higher up, larger and fainter; it lasts 21.
    obj_healsparkle* first = eng::find<obj_healsparkle>();
    const int id = first->id;
    EXPECT_LT(first->y, first->ystart);
    EXPECT_NEAR(first->image_xscale, 1 + 7 * 0.08, 1e-9);
    EXPECT_NEAR(first->image_alpha, 1 - 7 * 0.05, 1e-9);
    frame(13);
    EXPECT_NE(eng::get<obj_healsparkle>(id), nullptr);
    frame(1);
    EXPECT_EQ(eng::get<obj_healsparkle>(id), nullptr);
}

}  // namespace
