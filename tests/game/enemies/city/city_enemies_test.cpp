// The city enemies' own rules: the attack each chooses and when, what their ACTs give, the
// pop-up's copies, the wire enemies' staggered volleys and their talk with the city rival.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/base/diag.h"
#include "engine/base/random.h"
#include "engine/core/world.h"
#include "game/battle/bullets/obj_dbulletcontroller.h"
#include "game/battle/enemy/enemy.h"
#include "game/battle/enemy/tables.h"
#include "game/battle/present/growtangle.h"
#include "game/battle/present/heroes.h"
#include "game/battle/spells.h"
#include "game/enemies/city/clikkit.h"
#include "game/enemies/city/obj_pobapobaden_enemy.h"
#include "game/enemies/city/obj_ufozzle_enemy.h"
#include "game/enemies/city/zipcoil.h"
#include "game/text/obj_writer.h"
#include "tests/game/battle/enemy/enemy_fixture.h"

namespace {

using be_test::BattleRoom;

// Builds an encounter by its number and steps its enemies directly. The list e skips empty slots,
// so e[i] is slot i only while the filled slots come first, which the tests that index it by slot
// rely on.
class CityEnemies : public BattleRoom {
protected:
    std::vector<obj_monsterparent*> e;
    // Can be called again in one test after make_room, as it clears the slot flags and the list.
    // encounterno is written before the stats are reset and the instances made, so that whatever
    // differs by encounter can read it there.
    void encounter(double id) {
        eng::world().create<obj_herovrell>(80, 140);
        global.encounterno = id;
        global.monster = {0, 0, 0};
        scr_encountersetup(id);
        e.clear();
        for (int s = 0; s < 3; ++s) {
            if (global.monstertype[size_t(s)] == 0) continue;
            scr_monster_statreset(s);
            scr_monster_makeinstance(s);
            e.push_back(static_cast<obj_monsterparent*>(monster_in_slot(s)));
        }
    }
    // Calls add up: wave_frames(15) and then wave_frames(1) make sixteen steps of one wave,
    // because only the two phase globals are written again. Controllers that appear are not
    // stepped, so they send no bullets here.
    void wave_frames(int n) {
        global.mnfight = 2;
        global.myfight = -1;
        for (int i = 0; i < n; ++i)
            for (auto* x : e) x->step();
    }
    // Matches by the slot number kept in creator, and gives null when that slot has no controller
    // yet.
    obj_dbulletcontroller* controller_of(int slot) {
        obj_dbulletcontroller* found = nullptr;
        eng::with<obj_dbulletcontroller>([&](obj_dbulletcontroller& c) {
            if (c.creator == slot) found = &c;
        });
        return found;
    }
};

TEST_F(CityEnemies, AnAmbulanceAttacksOnTheSixteenthFrameAndChasesAfterAvoid) {
    int vaccines = 0;
    for (int seed = 1; seed <= 12; ++seed) {
        make_room(0, 0);
        // Seeded before the encounter is built, so random draws during set-up repeat from run to
        // run as well.
        eng::random_set_seed(seed);
        encounter(97);
        auto* amb = static_cast<obj_ufozzle_enemy*>(e[0]);
        // Odd seeds play the wave after Avoid and must give the chase; even seeds leave the choice
        // open.
        amb->chasecheck = seed % 2 ? 1 : 0;
        wave_frames(15);
        EXPECT_EQ(eng::count<obj_dbulletcontroller>(), 0);
        wave_frames(1);
        obj_dbulletcontroller* c = controller_of(0);
        ASSERT_NE(c, nullptr);
        if (seed % 2) {
            EXPECT_EQ(global.monsterattackname[0], "CarChase");
            EXPECT_EQ(c->type, 16);
            EXPECT_EQ(c->special, 1);
        }
        // Counts the vaccine waves. Odd seeds have to be type 16, so only the six even ones can
        // raise this, and at least one of them must.
        vaccines += c->type == 15;
        EXPECT_EQ(amb->chasecheck, 0) << "used up by the attack";
        EXPECT_GE(global.turntimer, 140);
    }
    EXPECT_GT(vaccines, 0) << "without Avoid it also sends vaccines";
}

TEST_F(CityEnemies, UltimatHealInTheAmbulancePairMakesBothAmbulancesAnswer) {
    encounter(50);
    ASSERT_EQ(e.size(), 2u);
    eng::Instance* hero = eng::find<obj_herovrell>(0);
    ASSERT_NE(hero, nullptr);
    // No enemy is stepped after the spell, so the prompt has to be set by the cast itself, and on
    // both ambulances although the target given is slot 0.
    scr_spell(*hero, 11, 0);
    for (auto* x : e) EXPECT_EQ(static_cast<obj_ufozzle_enemy*>(x)->ultimatehealprompt, 1);
}

TEST_F(CityEnemies, TakeCareOnAVirusAtFullMercyGivesNothingAndTakeCareXSparesAmbulancesLess) {
    encounter(68);
    global.myfight = 3;
    global.mercymod[0] = 100;
    auto* virus = e[0];
    virus->acting = 2;
    virus->step();
    EXPECT_EQ(global.mercymod[0], 100);
    // A new room and encounter put the second ACT on fresh enemies, since the virus above already
    // stands at 100 and could show no gain.
    make_room(0, 0);
    encounter(68);
    global.myfight = 3;
    e[0]->acting = 3;
    e[0]->step();
    EXPECT_EQ(global.mercymod[0], 100) << "the virus";
    EXPECT_EQ(global.mercymod[1], 50) << "the ambulance";
}

TEST_F(CityEnemies, ClickWithOnePopupMakesAFreshCopyInTheNextSlot) {
    encounter(51);
    // Turns a two pop-up encounter into one with a free slot 1 by clearing its flag, its instance
    // and its type. From here e[1] points at a destroyed instance and must not be used.
    global.monster = {1, 0, 0};
    eng::Instance* second = monster_in_slot(1);
    second->instance_destroy();
    global.monstertype[1] = 0;
    frame();
    global.myfight = 3;
    auto* c = static_cast<obj_clikkit_enemy*>(e[0]);
    c->acting = 2;
    c->step();
    EXPECT_EQ(c->actcon, 5);
    // Takes the place of the player reading the text away. The copy is expected on the step after
    // the writers are gone, not on the one that started the ACT.
    eng::with<obj_writer>([](obj_writer& w) { w.instance_destroy(); });
    frame();
    c->step();
    EXPECT_EQ(global.monster[1], 1);
    eng::Instance* copy = monster_in_slot(1);
    ASSERT_NE(copy, nullptr);
    EXPECT_TRUE(copy->is<obj_clikkit_enemy>());
    // The copy starts afresh, with no mercy and full health, whatever state the clicked one is in.
    EXPECT_EQ(global.mercymod[1], 0);
    EXPECT_EQ(global.monsterhp[1], global.monstermaxhp[1]);
    EXPECT_EQ(copy->x, c->x) << "it comes out of the clicked one";
}

TEST_F(CityEnemies, BeRuzerRaisesEveryDoubleWiresMultiplierUpToTen) {
    encounter(65);
    global.myfight = 3;
    auto* a = static_cast<obj_zipzipcoil_enemy*>(e[0]);
    auto* b = static_cast<obj_zipzipcoil_enemy*>(e[1]);
    std::vector<double> mercy;
    for (int i = 0; i < 11; ++i) {
        // Mercy goes back to 0 before every ACT, so each value noted is that ACT's gain alone: 5,
        // then 10, and on the eleventh still 50 where an unlimited multiplier would give 55.
        global.mercymod[0] = 0;
        a->acting = 4;
        // The ACT only starts from actcon 0, so it is put back before each repeat.
        a->actcon = 0;
        a->step();
        mercy.push_back(global.mercymod[0]);
    }
    EXPECT_EQ(mercy[0], 5);
    EXPECT_EQ(mercy[1], 10);
    EXPECT_EQ(mercy[10], 50) << "the multiplier stops at 10";
    // This enemy has not acted yet; its multiplier rose with the ACTs used on the other one.
    EXPECT_EQ(b->mercy_act, 10);
    b->acting = 3;
    b->actcon = 0;
    b->step();
    EXPECT_EQ(global.mercymod[1], 100) << "160, capped";
}

TEST_F(CityEnemies, ThreeWireEnemiesFireTheNewestFirstAndTheOthersThirtyAndSixtyLater) {
    encounter(75);
    // Read through a lambda because the number runs against the slots: the last enemy made has 1
    // and the first has 3.
    auto id = [&](int s) { return static_cast<obj_zipcoil_enemy*>(e[size_t(s)])->initid; };
    EXPECT_EQ(id(0), 3);
    EXPECT_EQ(id(1), 2);
    EXPECT_EQ(id(2), 1);
    wave_frames(15);
    EXPECT_GE(global.turntimer, 210);
    // Raised well above the 80 frames watched, so the wave cannot run out before the last enemy's
    // volley.
    global.turntimer = 300;
    // Holds the frame of each slot's first volley. A slot that never fires keeps -1 and fails the
    // lower bound below, even the one that may start at 0.
    std::array<int, 3> first = {-1, -1, -1};
    for (int f = 1; f <= 80; ++f) {
        wave_frames(1);
        for (int s = 0; s < 3; ++s)
            if (first[size_t(s)] < 0 && static_cast<obj_zipcoil_enemy*>(e[size_t(s)])->shootcon != 0) first[size_t(s)] = f;
    }
    for (int s = 0; s < 3; ++s) {
        // The delay is 30 frames for each step of initid: slot 2 from frame 0, slot 1 from 30,
        // slot 0 from 60, each with six frames of leeway. The latest limit is 66, inside the 80
        // watched.
        EXPECT_GE(first[size_t(s)], 30 * (id(s) - 1)) << "slot " << s;
        EXPECT_LE(first[size_t(s)], 30 * (id(s) - 1) + 6) << "slot " << s;
    }
}

TEST_F(CityEnemies, ALoneWireEnemyClimbsForAHundredAndSeventyFrames) {
    encounter(95);
    wave_frames(15);
    auto* w = static_cast<obj_zipcoil_enemy*>(e[0]);
    EXPECT_EQ(w->hangcon, 1);
    // Exact here, while the three wire enemies above get at least 210 to fit their staggered
    // volleys.
    EXPECT_EQ(global.turntimer, 170);
    EXPECT_EQ(w->shootmode, 2) << "no volleys alone";
}

TEST_F(CityEnemies, WireEnemiesWithTalkwaitTwoAndNoRivalStandingStillBringTheirWave) {
    // Reports gathered by earlier tests would otherwise be counted below.
    eng::clear_reports();
    encounter(53);
    for (auto* x : e) static_cast<obj_zipcoil_enemy*>(x)->talkwait = 2;
    global.mnfight = 1;
    global.myfight = -1;
    for (auto* x : e) x->step();
    EXPECT_EQ(eng::count<obj_zipcoil_zzt_balloon>(), 2) << "they still talk";
    // Removing both balloons ends the talk by hand, and the frame lets that take effect before the
    // enemies look again.
    eng::with<obj_zipcoil_zzt_balloon>([](obj_zipcoil_zzt_balloon& b) { b.instance_destroy(); });
    frame();
    for (auto* x : e) x->step();
    const auto& r = eng::reports();
    EXPECT_EQ(std::count(r.begin(), r.end(), "not built yet: obj_ulwickb2_enemy"), 0) << "the rival is built";
    EXPECT_EQ(global.mnfight, 2) << "with the rival gone the talk still ends";
}

TEST_F(CityEnemies, AWireEnemyWithTalkwaitOneNeitherTalksNorEndsTheTalk) {
    encounter(53);
    // Set on both enemies, because one that still talked would make a balloon and could end the
    // talk for the other.
    for (auto* x : e) static_cast<obj_zipcoil_enemy*>(x)->talkwait = 1;
    global.mnfight = 1;
    global.myfight = -1;
    for (int i = 0; i < 5; ++i)
        for (auto* x : e) x->step();
    EXPECT_EQ(eng::count<obj_zipcoil_zzt_balloon>(), 0);
    EXPECT_EQ(global.mnfight, 1);
}

TEST_F(CityEnemies, AWireEnemyIsTiredFromItsFirstFrame) {
    encounter(95);
    global.mnfight = 0;
    e[0]->step();
    EXPECT_EQ(global.monsterstatus[0], 1);
}

}  // namespace

// Ivrana's first battle: a weak virus, her own help worthless before the lesson, and her
// fall on every "TakeCareX" she joins.
class IvranaFirstBattle : public CityEnemies {
protected:
    obj_pobapobaden_enemy* virus = nullptr;
    obj_heroivrana* ivrana = nullptr;
    // The party and Ivrana's figure are in place before encounter 73 builds the virus. myfight is
    // set last, so each test starts in the ACT phase.
    void SetUp() override {
        CityEnemies::SetUp();
        party({1, 4, 0});
        ivrana = eng::world().create<obj_heroivrana>(80, 200);
        encounter(73);
        virus = static_cast<obj_pobapobaden_enemy*>(e[0]);
        global.myfight = 3;
    }
    // No player is there to close the text, and an ACT waits for its writers, so the tests remove
    // them to let it go on.
    void drop_writers() {
        eng::with<obj_writer>([](obj_writer& w) { w.instance_destroy(); });
    }
};

TEST_F(IvranaFirstBattle, TheVirusHasNinetyHealthAfterItsSetUpOnlyInThisEncounter) {
    EXPECT_EQ(global.monsterhp[0], 90);
    EXPECT_EQ(global.monstermaxhp[0], 90);
    EXPECT_EQ(virus->ivrana_special, 1);
    // The new room leaves the fixture's virus and ivrana pointers stale, so the second half reads
    // the enemy from e[0].
    make_room(0, 0);
    encounter(96);
    EXPECT_EQ(global.monstermaxhp[0], 240);
    EXPECT_EQ(static_cast<obj_pobapobaden_enemy*>(e[0])->ivrana_special, 0);
}

TEST_F(IvranaFirstBattle, IvranasOwnActGivesMercyOnlyOnceTheLessonIsOver) {
    // Holds the value of ivrana_special, then the mercy and the actconivr expected after one step.
    // During the lesson (1) her ACT gives nothing and goes to 20; afterwards (0) it gives 50 and
    // ends at 0.
    struct Case { double special; double mercy; double counter; };
    for (const Case c : {Case{1, 0, 20}, Case{0, 50, 0}}) {
        SCOPED_TRACE(c.special);
        global.mercymod[0] = 0;
        virus->ivrana_special = c.special;
        virus->simultotal = 1;
        virus->actingivr = 1;
        virus->actconivr = 1;
        virus->step();
        EXPECT_EQ(global.mercymod[0], c.mercy);
        EXPECT_EQ(virus->actconivr, c.counter);
        drop_writers();
        // Both values and actcon go back to 0, so the second case starts from the same state as
        // the first.
        virus->actingivr = 0;
        virus->actconivr = 0;
        virus->actcon = 0;
    }
}

TEST_F(IvranaFirstBattle, TheFirstTakeCareXTalksBeforeItCaresAndHoldsTheActOpen) {
    virus->acting = 3;
    virus->step();
    EXPECT_EQ(global.mercymod[0], 0) << "the lesson comes first";
    EXPECT_EQ(virus->actcon, 0);
    EXPECT_EQ(virus->ivrana_special_con, 1);
    EXPECT_TRUE(eng::exists<obj_writer>()) << "Ivrana speaks";
    EXPECT_FALSE(virus->ivrana_fall);
    // Nothing moves on by itself while she is speaking.
    virus->ivrana_special_con = 2;
    // The writer from the first step is still there, as nothing has dropped it, so this step has
    // to leave the counter at 2.
    virus->step();
    EXPECT_EQ(virus->ivrana_special_con, 2);
}

TEST_F(IvranaFirstBattle, SheFallsAndTheActWaitsForHerToLand) {
    // Passes over the lesson, so the care and the fall come in the very first step.
    virus->ivrana_special = 0;
    virus->acting = 3;
    virus->step();
    EXPECT_EQ(global.mercymod[0], 100);
    EXPECT_EQ(virus->ivrana_splat, 1);
    ASSERT_TRUE(virus->ivrana_fall);
    // The figure is found by the id the virus keeps. Her own instance stays alive but invisible,
    // and is shown again once the figure is gone.
    auto* fig = eng::world().find_id(int(virus->nise_ivrana));
    ASSERT_NE(fig, nullptr) << "a falling figure takes her place";
    EXPECT_EQ(ivrana->image_alpha, 0);
    const double start = fig->x;
    // With the text gone, only the fall can still hold the ACT open, and that is what the next 79
    // frames test.
    drop_writers();
    frame(79);
    EXPECT_EQ(fig->image_index, 2) << "landed on the last frame";
    EXPECT_GT(fig->x, start) << "she skids to the right";
    EXPECT_EQ(virus->actcon, 1) << "the text is gone but she is still falling";
    frame(2);
    EXPECT_EQ(virus->actcon, 0) << "the next ACT runs";
    // Looked up by id again, because the pointer held in fig is no longer valid once the figure
    // has been removed.
    EXPECT_EQ(eng::world().find_id(int(virus->nise_ivrana)), nullptr);
    EXPECT_EQ(ivrana->image_alpha, 1);
}
