// The older enemies' own rules: the ranger's slashers throw on a fixed beat that slows with
// their number, and its Compliment exchange comes once per save; the Stubbet's eye fires
// bursts sized by who still fights, and its Lullaby alternates songs and puts Zunka to sleep
// only in a crowd.
#include <gtest/gtest.h>

#include <vector>

#include "engine/assets/sprite.h"
#include "engine/audio/audio.h"
#include "engine/base/paths.h"
#include "engine/core/world.h"
#include "engine/base/mathx.h"
#include "engine/assets/image.h"
#include "game/battle/bullets/bullets.h"
#include "game/battle/enemy/enemy.h"
#include "game/battle/enemy/tables.h"
#include "game/battle/present/attackpress.h"
#include "game/battle/present/heart.h"
#include "game/battle/present/heroes.h"
#include "game/enemies/oldfoes/checkers.h"
#include "game/enemies/oldfoes/gemlitranger.h"
#include "game/enemies/oldfoes/stubbet.h"
#include "game/text/obj_writer.h"
#include "tests/game/battle/enemy/enemy_fixture.h"

namespace {
using be_test::BattleRoom;

// Shared ground for every fixture below: stand() fills the battle slots without a full encounter,
// act() plays one ACT to its end, and throw_frames() turns live bullet counts into a list of throw
// times.
class OldFoes : public BattleRoom {
protected:
    // Sprites with their frame counts, so the slashers' throwing frames run out as drawn.
    void SetUp() override {
        BattleRoom::SetUp();
        eng::sprite_catalog_load(eng::data_dir());
        eng::sound_catalog_load(eng::data_dir());
    }
    // Slot s of the battle matches index s of the returned vector, which the tests rely on when
    // they read global.mercymod or global.monstercomment beside it. The cast is unchecked, so T
    // has to be the type the encounter places in those slots.
    template <class T>
    std::vector<T*> stand(double encounter, int n) {
        scr_encountersetup(encounter);
        std::vector<T*> v;
        for (int s = 0; s < n; ++s) {
            scr_monster_statreset(s);
            scr_monster_makeinstance(s);
            v.push_back(static_cast<T*>(monster_in_slot(s)));
        }
        // Slots from n on are marked empty, so code that looks through the three slots meets only
        // the n enemies made here.
        for (int s = n; s < 3; ++s) global.monster[size_t(s)] = 0;
        return v;
    }
    // Frames (counted from the first step) on which a new bullet appeared.
    // Each sword's speed goes to `speeds`.
    std::vector<int> throw_frames(int frames, std::vector<double>* speeds = nullptr) {
        std::vector<int> at;
        int seen = 0;
        for (int f = 1; f <= frames; ++f) {
            // Refilled before every frame, so the wave can't run out of time while the beat is
            // being measured.
            global.turntimer = 180;
            frame();
            const int now = eng::count<obj_regularbullet>();
            // Only a rise in the number of live bullets marks a throw. Several bullets appearing
            // in one frame make one entry, and one speed is read for it, from the bullet at index
            // now - 1.
            if (now > seen) {
                at.push_back(f);
                if (speeds) speeds->push_back(eng::find<obj_regularbullet>(now - 1)->speed());
            }
            seen = now;
        }
        return at;
    }
    // Plays one ACT of one enemy. Afterwards the caller can read the mercy, flags and comments it
    // left, and may call it again on the same enemy.
    void act(obj_monsterparent& e, int acting) {
        global.myfight = 3;
        global.mnfight = 0;
        // As the battle does each turn, only the chosen enemy is acted on.
        eng::with<obj_monsterparent>([](obj_monsterparent& m) { m.acting = 0; });
        // Set after the loop above, which would otherwise wipe it along with the other enemies'
        // choices.
        e.acting = acting;
        e.actcon = 0;
        // The act is over when actcon is back at 0 and myfight has left 3. Both are needed,
        // because actcon also starts at 0. An actcon of 50 or more ends the wait too, and 400
        // frames is the limit.
        for (int i = 0; i < 400 && !(e.actcon == 0 && global.myfight != 3) && e.actcon < 50; ++i) {
            frame();

            // No key is pressed here to read the text through, so each writer is removed as soon
            // as it has had its frame.
            eng::with<obj_writer>([](obj_writer& w) { w.instance_destroy(); });
        }
        // The heroes' attacks that would follow are not this test's.
        eng::with<obj_attackpress>([](obj_attackpress& a) { a.instance_destroy(); });
    }
};

// Each extra slasher adds 3 frames to the gap and takes 0.15 off the pace. With three, throws are
// 26 frames apart and speeds lie between 5 * 0.7 = 3.5 and 13 * 0.7 = 9.1.
TEST_F(OldFoes, SlashersThrowOnABeatThatSlowsWithTheirNumber) {
    struct Case {
        int slashers;
        int gap;
        double pace;
    };
    for (const Case c : {Case{1, 20, 1}, Case{2, 23, 0.85}, Case{3, 26, 0.7}}) {
        // A new room for each case, since the counts below must not include slashers or bullets of
        // the case before.
        make_room(0, 0);
        eng::world().create<obj_heart>(100, 240);
        for (int i = 0; i < c.slashers; ++i) eng::world().create<obj_dknight_slasher>(300, 100 + 60 * i);
        std::vector<double> speeds;
        const std::vector<int> at = throw_frames(120, &speeds);
        for (double v : speeds) {
            EXPECT_GE(v, 5 * c.pace - 1e-9) << c.slashers << " slashers";
            EXPECT_LE(v, 13 * c.pace + 1e-9) << c.slashers << " slashers";
        }
        // Two gaps need three throws. The assertion also guards the reads of at[1] and at[2].
        ASSERT_GE(at.size(), 3u) << c.slashers << " slashers";
        EXPECT_EQ(at[1] - at[0], c.gap) << c.slashers << " slashers";
        EXPECT_EQ(at[2] - at[1], c.gap) << c.slashers << " slashers";
        EXPECT_EQ(eng::count<obj_regularbullet>() % c.slashers, 0) << "each throws in turn";
    }
}

TEST_F(OldFoes, NoSlasherStartsAThrowOnceTheWaveIsEnding) {
    eng::world().create<obj_heart>(100, 240);
    auto* s = eng::world().create<obj_dknight_slasher>(300, 100);
    frame(30);
    const int before = eng::count<obj_regularbullet>();
    // Set once and not refilled as throw_frames does, so the slasher is put at con 10 with the
    // wave nearly over.
    global.turntimer = 15;
    s->con = 10;
    frame(40);
    EXPECT_EQ(eng::count<obj_regularbullet>(), before);
}

TEST_F(OldFoes, ClearingTheSlasherShowsItsRangerAgain) {
    auto r = stand<obj_gemlitranger>(28, 1);
    r[0]->visible = false;
    auto* s = eng::world().create<obj_dknight_slasher>(300, 100);
    // The slasher knows its ranger only by this id, so it has to be set before the slasher is
    // destroyed.
    s->creator = r[0]->id;
    s->instance_destroy();
    EXPECT_TRUE(r[0]->visible);
}

TEST_F(OldFoes, TheLongComplimentComesOncePerSaveAndLaterOnesStillFlatter) {
    party({1, 2, 3});
    auto r = stand<obj_gemlitranger>(28, 2);
    act(*r[0], 3);
    EXPECT_EQ(global.flag[503], 1) << "the first compliment ever";
    EXPECT_EQ(r[0]->complimented, 1);
    EXPECT_EQ(global.mercymod[0], 100);
    // Cleared so that the 100 expected next can only come from the second compliment.
    global.mercymod[0] = 0;
    act(*r[0], 3);
    EXPECT_EQ(r[0]->complimented, 2) << "Zunka refuses the second time";
    EXPECT_EQ(global.mercymod[0], 100) << "but it still counts";
    // Flag 503 is already 1, yet this ranger's own count starts from nothing: the flag belongs to
    // the save, complimented to each ranger.
    act(*r[1], 3);
    EXPECT_EQ(r[1]->complimented, 1);
    EXPECT_EQ(global.mercymod[1], 100);
}

// Steps a single frame by hand instead of calling act(), because the point is that the effect
// doesn't wait for the text.
TEST_F(OldFoes, ConvinceTiresTheRangerAtOnce) {
    auto r = stand<obj_gemlitranger>(28, 1);
    global.myfight = 3;
    r[0]->acting = 2;
    frame();
    EXPECT_EQ(global.monsterstatus[0], 1);
    EXPECT_EQ(global.mercymod[0], 50);
    EXPECT_EQ(global.monstercomment[0], "(Tired)");
}

// The wave's start with `awake` of the `standing` Stubbets not yet at full mercy.
class StubbetWave : public OldFoes {
protected:
    std::vector<obj_stubbet_enemy*> start(int standing, int awake) {
        auto s = stand<obj_stubbet_enemy>(standing == 3 ? 14 : 13, standing);
        // Full mercy is given from the last slot backwards, before any frame runs, so the wave's
        // start already sees it. With 3 standing and 2 awake only slot 2 gets 100, and slot 0 is
        // awake whenever anyone is.
        for (int i = awake; i < standing; ++i) global.mercymod[size_t(i)] = 100;
        global.mnfight = 2;
        for (auto* e : s) e->talked = 2;
        frame(12);
        return s;
    }
};

// The expected size is 6 less the number awake, however many stand: two awake give 4 both among
// two and among three. With none awake the turn is cut to 10.
TEST_F(StubbetWave, BurstsAreSizedByWhoStillFights) {
    struct Case {
        int standing, awake;
        double maxshot, turntimer;
    };
    for (const Case c : {Case{2, 2, 4, 150}, Case{2, 1, 5, 150}, Case{3, 3, 3, 150}, Case{3, 2, 4, 150},
                         Case{2, 0, 6, 10}}) {
        make_room(0, 0);
        auto s = start(c.standing, c.awake);
        EXPECT_EQ(s[0]->maxshot, c.maxshot) << c.standing << " standing, " << c.awake << " awake";
        EXPECT_EQ(global.turntimer, c.turntimer) << c.standing << " standing, " << c.awake << " awake";
        EXPECT_EQ(s[0]->eyecon, c.awake > 0 ? 20 : 0) << "only an awake one shoots";
    }
}

// One awake Stubbet has a burst limit of 5, and 5 bursts of 3 bullets give the ceiling of 15.
TEST_F(StubbetWave, ALoneStubbetFiresAtMostFiveBurstsOfThree) {
    auto s = start(1, 1);
    eng::world().create<obj_heart>(s[0]->x - 120, s[0]->y + 24);
    int seen = 0, fired = 0;
    for (int f = 0; f < 138; ++f) {
        // The timer is driven by hand from 150 down to 13, one a frame, so the length of the turn
        // doesn't depend on the rest of the battle.
        global.turntimer = 150 - f;
        frame();
        const int now = eng::count<obj_regularbullet>();
        // Bullets that leave lower the count, and the max keeps that from being taken off the
        // total.
        fired += std::max(0, now - seen);
        seen = now;
    }
    EXPECT_GT(fired, 0) << "the eye found the heart";
    EXPECT_LE(fired, 15);
    EXPECT_LE(s[0]->totalshotcount, 5);
}

// Each song is sung to one Stubbet and lullabied is read from the other, which shows that the
// value is shared. It goes to 1 with the first song and back to 0 with the second.
TEST_F(StubbetWave, TheLullabyAlternatesSongsAndSendsZunkaToSleepOnlyInACrowd) {
    party({1, 2, 3});
    auto s = stand<obj_stubbet_enemy>(13, 2);
    act(*s[1], 3);
    EXPECT_EQ(s[0]->lullabied, 1) << "shared by every Stubbet";
    EXPECT_EQ(s[1]->sleeping, 1);
    EXPECT_EQ(global.charcond[1], 5) << "Zunka fell asleep too";
    EXPECT_EQ(global.monstercomment[0], "(Sleepy)");
    act(*s[0], 3);
    EXPECT_EQ(s[1]->lullabied, 0) << "the second song";

    make_room(0, 0);
    party({1, 2, 3});
    auto lone = stand<obj_stubbet_enemy>(13, 1);
    act(*lone[0], 3);
    EXPECT_EQ(global.charcond[1], 0) << "against one Stubbet she stays awake";
}

TEST_F(StubbetWave, AHitWakesASleeperAndTakesItsSleepAway) {
    auto s = stand<obj_stubbet_enemy>(13, 1);
    act(*s[0], 2);
    ASSERT_EQ(global.mercymod[0], 100);
    // A hit is imitated by setting the hurt state and its timer directly. The mercy of 100
    // asserted above makes the later 0 a real loss.
    s[0]->state = 3;
    s[0]->hurttimer = 10;
    frame();
    EXPECT_EQ(s[0]->sleeping, 0);
    EXPECT_EQ(global.mercymod[0], 0);
}

TEST_F(StubbetWave, WarningMakesEveryLaterAttackMiss) {
    auto s = stand<obj_stubbet_enemy>(13, 1);
    act(*s[0], 4);
    // All three slots are checked although one Stubbet stands, so the miss isn't tied to the enemy
    // that was warned.
    for (size_t i = 0; i < 3; ++i) EXPECT_EQ(global.automiss[i], 1) << "slot " << i;
}

}  // namespace

namespace {

// A lone king with a throw target on him and the two heroes of the throwing act in place. Tests
// skip the aiming and launch Akwen themselves with fly().
class KingThrow : public OldFoes {
protected:
    obj_checkers_enemy* k = nullptr;
    void SetUp() override {
        OldFoes::SetUp();
        party({1, 3, 2});
        k = stand<obj_checkers_enemy>(27, 1)[0];
        eng::world().create<obj_heroakwen>(100, 200);
        eng::world().create<obj_herozunka>(100, 300);
        eng::world().create<obj_throwtarget>(k->x, k->y);
    }
    // Akwen thrown from the release point at that angle and power, flown until he is back.
    void fly(double angle, double power, double gravity = 1) {
        auto* a = eng::world().create<obj_akwenthrown>(170, 330);
        a->set_speed(power);
        a->set_direction(angle);
        a->gravity = gravity;
        for (int i = 0; i < 300 && eng::exists<obj_akwenthrown>(); ++i) {
            frame();
            eng::with<obj_writer>([](obj_writer& w) { w.instance_destroy(); });
        }
        ASSERT_FALSE(eng::exists<obj_akwenthrown>()) << "Akwen came back";
    }
};

// Angles above zero point up. Eighty frames are enough for the arrow to reach both ends, and the
// exact comparisons require it to stop on 30 and -16 without passing them.
TEST_F(KingThrow, TheArrowSweepsFromThirtyUpToSixteenDown) {
    auto* t = eng::world().create<obj_throwakwen>(100, 300);
    double lo = 0, hi = 0;
    for (int i = 0; i < 80; ++i) {
        frame();
        lo = std::min(lo, t->angle);
        hi = std::max(hi, t->angle);
    }
    EXPECT_EQ(hi, 30);
    EXPECT_EQ(lo, -16);
    EXPECT_EQ(t->throwready, 0) << "nothing pressed, still aiming";
}

TEST_F(KingThrow, AMissAddsNothingAndEndsTheAct) {
    // Starts from a value other than zero, so a reset would show as well as an addition.
    k->crown = 36;
    fly(-10, 15);  // low: under the king, off the bottom
    EXPECT_EQ(k->crown, 36);
    EXPECT_EQ(k->actcon, 1);
    EXPECT_TRUE(k->visible);
    EXPECT_EQ(eng::count<obj_throwtarget>(), 0) << "the targets go with him";
}

TEST_F(KingThrow, OnlyTheFirstContactCounts) {
    // Straight (no fall) through the king's middle, where crown and body overlap: one hit only.
    const double angle = eng::point_direction(170, 330, k->x + 30, k->y + 20);
    fly(angle, 30, 0);
    // Either part may be touched first, so both 20 and 35 pass. Counting both contacts would give
    // 55.
    EXPECT_TRUE(k->crown == 20 || k->crown == 35) << k->crown;
    EXPECT_EQ(k->actcon, 1);
}

}  // namespace

namespace {

class King : public OldFoes {
protected:
    obj_checkers_enemy* k = nullptr;
    void SetUp() override {
        OldFoes::SetUp();
        k = stand<obj_checkers_enemy>(12, 1)[0];
        eng::world().create<obj_herovrell>(100, 200);
    }
};

// Each bow loosens the crown by 15: six make 90, which still holds, and the seventh makes 105,
// which brings it down.
TEST_F(King, SevenBowsTakeTheCrownOff) {
    for (int i = 0; i < 6; ++i) act(*k, 2);
    EXPECT_EQ(k->crown, 90);
    EXPECT_FALSE(eng::exists<obj_checker_animtest>()) << "not loose enough yet";
    act(*k, 2);
    EXPECT_EQ(k->crown, 105);
    EXPECT_EQ(global.mercymod[0], 999);
    ASSERT_TRUE(eng::exists<obj_checker_animtest>()) << "the crown falls";
    EXPECT_EQ(eng::find<obj_checker_animtest>()->type, 1);
}

TEST_F(King, ATurnStartingLowOnHPIsSpentOnMilk) {
    global.monsterhp[0] = 1000;
    global.mnfight = 1;
    // Stops as soon as scon reaches 5, so the HP is read after one glass: 1000 + 300 = 1300.
    for (int i = 0; i < 200 && k->scon != 5; ++i) {
        frame();
        eng::with<obj_writer>([](obj_writer& w) { w.instance_destroy(); });
    }
    EXPECT_FALSE(eng::exists<obj_checkers_leap>()) << "no attack this turn";
    EXPECT_EQ(global.monsterhp[0], 1300) << "the first glass heals 300";
    EXPECT_EQ(global.monsterat[0], 8) << "and its attack rose by half";
}

}  // namespace
