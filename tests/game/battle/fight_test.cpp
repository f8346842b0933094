// FIGHT presses on the bars: points by how far the bolt is from the line, one press striking
// two bolts on the same frame, and what the points become.
#include "battle_fixture.h"
#include "game/battle/fight.h"

using namespace battle_test;

namespace {

// The bars live as named variables on caller, where the bolt checks find them. Bolts are indexed
// by their order in the list, points by party slot, so alive(2) and points(2) can concern
// different heroes.
class Bars : public Battle {
protected:
    // One bolt per entry: {slot, frame on the line}; the bar stands at frame `now`.
    void bolts(std::initializer_list<std::pair<double, double>> list, double now) {
        size_t i = 0;
        for (auto [slot, frame] : list) {
            caller->set_var("boltchar[" + std::to_string(i) + "]", eng::Value(slot));
            caller->set_var("boltframe[" + std::to_string(i) + "]", eng::Value(frame));
            caller->set_var("boltalive[" + std::to_string(i) + "]", eng::Value(1.0));
            ++i;
        }
        set("bolttotal", double(i));
        set("boltx", now);
        set("boltspeed", 8);
        // Points are zeroed with each new set of bolts, or a miss would still show the score of
        // the case before it.
        for (int s = 0; s < 3; ++s) caller->set_var("points[" + std::to_string(s) + "]", eng::Value(0.0));
    }
    double points(int s) { return caller->field("points[" + std::to_string(s) + "]").num(); }
    double alive(int i) { return caller->field("boltalive[" + std::to_string(i) + "]").num(); }
};

TEST_F(Bars, APressScoresByTheBoltsDistanceFromTheLine) {
    party({{{1, 90, 90}, {}, {}}});
    struct Case {
        double d, points;
    };
    // d is the bolt's frame minus the bar's, so a positive d is an early press. The window is
    // lopsided: 14 early still scores, 15 does not, and late presses end at 4. From 3 frames out
    // the values fit 100 - 2 x |d|: 94 at 3, 72 at 14, 92 at -4.
    const Case cases[] = {{0, 150}, {1, 120}, {-1, 120}, {2, 110}, {3, 94}, {14, 72}, {-4, 92}, {15, 0}, {-5, 0}};
    for (const Case& c : cases) {
        bolts({{0, 100}}, 100 - c.d);
        scr_boltcheck_onebutton(*caller);
        EXPECT_EQ(points(0), c.points) << "d " << c.d;
        // Only a press that scores uses up the bolt; after a miss it stays alive and can still be
        // struck.
        EXPECT_EQ(alive(0), c.points > 0 ? 0 : 1) << "d " << c.d;
    }
}

TEST_F(Bars, OnePressStrikesTwoHeroesBoltsOnTheSameFrame) {
    party({{{1, 90, 90}, {2, 90, 90}, {3, 90, 90}}});
    // Slot 1's bolt is 12 frames off, inside the window that would score it alone, but the press
    // takes only the two sharing frame 40. It is third in the list, hence alive(2) below.
    bolts({{0, 40}, {2, 40}, {1, 52}}, 40);
    scr_boltcheck_onebutton(*caller);
    EXPECT_EQ(points(0), 150);
    EXPECT_EQ(points(2), 150);
    EXPECT_EQ(points(1), 0);
    EXPECT_EQ(alive(2), 1);
    EXPECT_EQ(eng::count<obj_burstbolt>(), 2);
}

TEST_F(Bars, PerHeroPressesScoreOnlyThatHerosBolts) {
    party({{{1, 90, 90}, {2, 90, 90}, {}}});
    bolts({{0, 40}, {1, 60}}, 40);
    scr_boltcheck(*caller, 1);  // slot 1's bolt is 20 frames away
    EXPECT_EQ(points(0), 0);
    EXPECT_EQ(points(1), 0);
    scr_boltcheck(*caller, 0);
    EXPECT_EQ(points(0), 150);
    // Slot 1's press scored nothing, yet its pressbuffer stands at 5, even with slot 0's press
    // coming after it.
    EXPECT_EQ(caller->field("pressbuffer[1]").num(), 5);
}

TEST_F(Battle, FightDamageComesFromAttackPointsAndDefence) {
    struct Case {
        double at, df, points, type, want;
    };
    // The first row is 10 x 150 / 20 = 75, less 3 for a defence of 1. The second is 2 x 72 / 20 =
    // 7.2, which a defence of 5 pushes below zero, and the result stops at 0. Type 19 takes 15
    // where the plain sum gives 50.
    const Case cases[] = {
        {10, 1, 150, 1, 72}, {2, 5, 72, 1, 0}, {10, 0, 100, 19, 15},
    };
    for (const Case& c : cases) {
        global.battleat[0] = c.at;
        global.monsterdf[1] = c.df;
        global.monstertype[1] = c.type;
        EXPECT_EQ(scr_fight_damage(0, c.points, 1), c.want);
    }
}

}  // namespace
