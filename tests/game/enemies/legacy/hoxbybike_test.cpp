// Hoxby's bike: its two runs around and across the screen, its softer hits on a weak
// protagonist, and its waves in the battle tester without steady heap use.
#include "game/enemies/legacy/hoxbybike.h"

#include "tests/game/enemies/steady_wave.h"

namespace {

using SteadyBikeWave = steady_test::SteadyWave;

class HoxbyBike : public ow_test::Field {
protected:
    void SetUp() override {
        Field::SetUp();
        enter(room("room_battletest"));
        global.hp[1] = global.maxhp[1] = 90;
    }
    // Runs a ride to its end; the frames it took, or -1 when it never ended.
    int ride(obj_hoxbybike* b, int most = 900) {
        const int id = b->id;
        for (int f = 0; f < most; ++f) {
            if (!eng::world().find_id(id)) return f;
            frame();
        }
        return -1;
    }
};

TEST_F(HoxbyBike, ALoopAroundTheScreenFiresSpadesAndEndsTheWave) {
    eng::instance_create<obj_heart>(320, 300);  // spades live only while there is a heart to aim at
    auto* b = eng::instance_create<obj_hoxbybike>(500, 300);
    b->lcon = 1;
    int spades = 0;
    const int id = b->id;
    for (int f = 0; f < 900 && eng::world().find_id(id); ++f) {
        frame();
        spades = std::max(spades, eng::count<obj_regularbullet>());
    }
    EXPECT_EQ(eng::world().find_id(id), nullptr);
    EXPECT_GE(spades, 4);  // one every ten frames along three sides of the screen
    EXPECT_EQ(global.turntimer, 2);
}

TEST_F(HoxbyBike, ARaceEndsWhereItBegan) {
    auto* b = eng::instance_create<obj_hoxbybike>(500, 300);
    b->racecon = 1;
    EXPECT_GT(ride(b), 0);
    EXPECT_EQ(global.turntimer, 2);
    EXPECT_EQ(eng::count<obj_regularbullet>(), 0);
}

TEST_F(HoxbyBike, AWeakProtagonistTakesAThirdOfWhatIsLeft) {
    const struct {
        double hp, target, damage;
    } rows[] = {{90, 0, 20}, {46, 0, 20}, {45, 0, 15}, {44, 0, 15}, {10, 0, 4}, {10, 1, 20}};
    for (const auto& r : rows) {
        global.hp[1] = r.hp;
        EXPECT_EQ(obj_hoxbybike::weak_damage(r.target, 20), r.damage)
            << r.hp << " target " << r.target;
    }
    // Made while weak, the bike itself hits softer.
    global.hp[1] = 40;
    EXPECT_EQ(eng::instance_create<obj_hoxbybike>(0, 0)->damage, 10);
    global.hp[1] = 20;
    EXPECT_EQ(eng::instance_create<obj_hoxbybike>(0, 0)->damage, 5);
}

// The loop, the denser ride: a spade every ten frames along three sides of the screen.
TEST_F(SteadyBikeWave, HoxbysLoopInTheTester) {
    to_second_wave(2, 40,
                   [] { eng::with<obj_hoxbyboss>([](obj_hoxbyboss& h) { h.bikeride = 0; }); });
    ASSERT_TRUE(eng::exists<obj_hoxbybike>());
    ASSERT_GE(eng::find<obj_hoxbybike>()->lcon, 5);
    steady();
}

}  // namespace

// The older test battle's set-up: it makes its own number fonts, and its small faces are
// the older ones (purple and rising; the second white and fast from the right).
TEST_F(HoxbyBike, TheTestBattlesSetUpMakesItsNumberFontsAndItsOwnSmallFaces) {
    global.damagefont = global.damagefontgold = -1;
    eng::instance_create<obj_initializer>(0, 0);
    EXPECT_GE(global.damagefont, 0);
    EXPECT_GE(global.damagefontgold, 0);
    EXPECT_EQ(global.smcolor[0], eng::make_color_rgb(128, 0, 128));
    EXPECT_EQ(global.smcolor[9], eng::make_color_rgb(128, 0, 128));
    EXPECT_EQ(global.smcolor[1], eng::c_white);
    EXPECT_EQ(global.smxx[1], 700);
    EXPECT_EQ(global.smspeed[1], 40);
    EXPECT_NE(global.smsprite[0], global.smsprite[1]);
    EXPECT_GE(global.smsprite[0], 0);
    EXPECT_EQ(global.bmenucoord[19][19], 0);
}
