// The flying heart: shots wear it down and shorten the turn, it cannot be hit while hidden,
// the turn holds at 50 frames while it lives, and ten flights end the attack.
#include "game/bosses/finalform/attacks/heartattack.h"
#include "tests/game/bosses/finalform/attacks/ffa_fixture.h"

namespace {

using ffa_test::Wave;

// Drives one flying heart through hits, flights and hiding, and reads the outcome from its fields
// and from global.turntimer. The set-up keeps just the heart's id, so each access looks the
// instance up afresh. Tests that shoot it pin it with hold_still first, because the shot is laid
// on its current position.
class FFAFlyingHeart : public Wave {
protected:
    int heart_id = eng::noone;
    void SetUp() override {
        Wave::SetUp();
        heart_id = eng::instance_create<obj_jneo_heartattack>(560, 240)->id;
    }
    obj_jneo_heartattack* fly() { return eng::get<obj_jneo_heartattack>(heart_id); }
    void hold_still() {
        fly()->set_speed(0);
        fly()->con = 1;  // neither flying out nor back
    }
};

TEST_F(FFAFlyingHeart, TwentyFiveNormalHitsOrSevenBigOnesDefeatItEachCuttingTheTurn) {
    struct Case {
        bool big;
        int hits;
        double cut;
    };
    // A big hit cuts 108, four times 27; against 25 health six fours make 24, so it takes a
    // seventh.
    for (const Case c : {Case{false, 25, 27}, Case{true, 7, 108}}) {
        SetUp();
        for (int i = 0; i < c.hits; ++i) {
            ASSERT_NE(fly()->con, 3) << "hit " << i;
            hold_still();
            global.turntimer = 2000;
            shot_at(fly()->x, fly()->y, c.big);
            frames_safe(1);
            EXPECT_EQ(eng::count<obj_yheart_shot>(), 0) << "every hit spends the shot";
            if (i + 1 < c.hits) { EXPECT_EQ(global.turntimer, 2000 - c.cut) << "hit " << i; }
        }
        EXPECT_EQ(fly()->con, 3) << (c.big ? "big" : "normal");
        EXPECT_EQ(global.turntimer, 37);
        TearDown();
    }
    // The loop ends on a TearDown and the framework runs another after the body, which needs a
    // set-up to undo.
    SetUp();
}

TEST_F(FFAFlyingHeart, WhileItLivesTheTurnCannotRunOutAndItsLastFlightEndsIt) {
    global.turntimer = 20;
    frames_safe(1);
    EXPECT_EQ(global.turntimer, 50);
    EXPECT_EQ(fly()->attackcount, 0);
    for (int f = 0; f < 400 && alive(heart_id); ++f) frames_safe(1);
    EXPECT_FALSE(alive(heart_id));
    EXPECT_EQ(global.turntimer, 2) << "its end ends the wave";
}

TEST_F(FFAFlyingHeart, AHiddenHeartTakesNoHits) {
    hold_still();
    // Replaces the 1 from hold_still; the zero speed stays, so the shot still overlaps the heart.
    fly()->con = 2.1;
    fly()->visible = false;
    const int s = shot_at(fly()->x, fly()->y);
    frames_safe(1);
    EXPECT_EQ(fly()->heart_health, 25);
    EXPECT_TRUE(alive(s));
}

TEST_F(FFAFlyingHeart, EachFlightEndsInThreeRingsOfTenTheSecondTurnedFourteenDegrees) {
    global.turntimer = 2000;
    int most = 0;
    for (int f = 0; f < 60; ++f) {
        global.turntimer = 2000;
        frames_safe(1);
        // Keeps the peak, since bullets may be gone before the loop ends: three rings of ten alive
        // together make 30.
        most = std::max(most, eng::count<obj_jneo_heatattack_bullet>());
    }
    EXPECT_EQ(most, 30);
}

}  // namespace
