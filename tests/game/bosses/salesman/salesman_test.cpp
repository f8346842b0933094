// The salesman's battle piece by piece: his deals and what each answer costs or gives, his
// announced attacks, the help key and its cherubs, the head's three attacks frame by frame,
// the warped box's pull and fling, and every bullet hitting and grazing the heart.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "engine/assets/sprite_index.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "game/battle/bullets/obj_dbulletcontroller.h"
#include "game/battle/enemy/enemy.h"
#include "game/battle/enemy/tables.h"
#include "game/battle/present/growtangle.h"
#include "game/battle/present/heart.h"
#include "game/battle/present/heroes.h"
#include "game/battle/spells.h"
#include "game/bosses/salesman/salesman.h"
#include "game/core/flags.h"
#include "game/screen/screen_fx.h"
#include "game/text/obj_choicer.h"
#include "game/text/obj_writer.h"
#include "tests/game/battle/present/present_fixture.h"
#include "engine/base/random.h"
#include "engine/render/sprite_query.h"
#include "engine/base/mathx.h"

namespace {

using velflags::enc_salesmanalley;
using velflags::salesmanprogress;

// ---- the enemy ---------------------------------------------------------------------------

class Salesman : public present_test::Screen {
protected:
    // The enemy under test. SetUp fills it again on each call, so a test that calls SetUp a second
    // time must not keep the old pointer.
    obj_jubbert_enemy* j = nullptr;
    // Builds a battle with one hero and the salesman in slot 0. Some tests call it again by hand
    // to start a fresh battle between cases, so everything they rely on has to be set here.
    void SetUp() override {
        present_test::Screen::SetUp();
        party({1, 0, 0});
        global.charinstance[0] = eng::world().create<obj_herovrell>(90, 170)->id;
        global.encounterno = 60;
        global.monster = {0, 0, 0};
        scr_encountersetup(60);
        scr_monster_statreset(0);
        scr_monster_makeinstance(0);
        j = static_cast<obj_jubbert_enemy*>(monster_in_slot(0));
        ASSERT_NE(j, nullptr);
        // One flag holds the number of another: the battle's outcome is written to the flag named
        // here. The tests below read 2 there after the final deal and 1 after he is beaten down.
        global.flag[velflags::encounterflagno] = enc_salesmanalley;
    }
    // Every text and choice box closes as if the player had read it.
    static void read_all() {
        eng::with<obj_writer>([](obj_writer& w) { w.instance_destroy(); });
        eng::with<obj_choicer_neo>([](obj_choicer_neo& c) { c.instance_destroy(); });
        eng::with<obj_choicer_old>([](obj_choicer_old& c) { c.instance_destroy(); });
    }
    // The enemy alone, its ACT phase stepped until the ACT is over (actcon leaves the machine).
    void act_frames(int n) {
        global.myfight = 3;
        global.mnfight = -1;
        for (int i = 0; i < n; ++i) {
            j->step();
            read_all();
        }
    }
    // One Deal answered with `side` (0 left, 1 right); runs the ACT to its end, or up to the
    // final offer's choice once the fifth deal is passed. A final offer still open is answered.
    void deal(int side) {
        // Taken before the loop, because stepping changes actcon. A value of 20 on entry means the
        // final offer is open and this call is the answer to it.
        const bool final_answer = j->actcon == 20;
        j->acting = 2;
        // An ordinary deal starts from the top. A final offer must keep its 20, or the call would
        // begin another deal instead of answering.
        if (!final_answer) j->actcon = 0;
        global.myfight = 3;
        // The loop ends once acting leaves 2. The 200 steps only stop a deal that never finishes
        // from hanging the test.
        for (int i = 0; i < 200 && j->acting == 2; ++i) {
            // Leaves acting at 2 and actcon at 20, so the next call to deal() sees the open offer
            // and answers it.
            if (!final_answer && j->actcon == 20) return;
            // Set again before each step, so that the answer is in place whichever step reads it.
            global.choice = side;
            j->step();
            if (j->actcon == 26) {
                j->actcon = 27;  // the alarm's minute of silence
                continue;
            }
            read_all();
            // An actcon of 1 marks the end of the ACT here. Clearing acting is what lets the loop
            // stop.
            if (j->actcon == 1) {
                j->acting = 0;  // the next hero's ACT would run now
                j->actcon = 0;
            }
        }
    }
    double mercy() const { return global.mercymod[0]; }
};

// The first deal is passed with the left answer and the other four with the right one. Each pass
// is worth 20 mercy except the last, which goes from 80 to 99 and so stays one short of 100.
TEST_F(Salesman, PassingTheFiveDealsGivesNinetyNineMercyThenOffersTheFinalDeal) {
    const int pass[5] = {0, 1, 1, 1, 1};
    const double after[5] = {20, 40, 60, 80, 99};
    for (int s = 0; s < 5; ++s) {
        EXPECT_EQ(j->deal_counter, s);
        deal(pass[s]);
        EXPECT_EQ(mercy(), after[s]) << "stage " << s;
    }
    EXPECT_EQ(j->deal_counter, 5);
    EXPECT_EQ(j->final_offer, 1);
    // The offer's box is already closed by read_all(), but its two answers stay in the globals and
    // can still be read.
    EXPECT_EQ(global.choicemsg[0], "#NO DEAL");
    EXPECT_EQ(global.choicemsg[1], "#YES DEAL");
    EXPECT_EQ(global.monster[0], 1) << "SPARE can never succeed below 100";
}

TEST_F(Salesman, FailingAStageCostsMoneyOnlyWhereItDrainsAndNeverBelowZero) {
    struct Case {
        int stage;
        double gold_before, gold_after;
    };
    // A draining stage takes 25 and stops at zero: 100 becomes 75 and 30 becomes 5, while 10 and
    // 24 both become 0. Stages 0 and 2 leave the purse alone.
    const Case cases[] = {{0, 100, 100}, {1, 100, 75}, {1, 10, 0}, {2, 100, 100}, {3, 30, 5}, {4, 24, 0}};
    const int pass[5] = {0, 1, 1, 1, 1};
    for (const Case& c : cases) {
        SetUp();
        for (int s = 0; s < c.stage; ++s) deal(pass[s]);
        // Set after the earlier stages have been passed, so nothing that happened in them can
        // change the sum being checked.
        global.gold = c.gold_before;
        const double m = mercy();
        // Turns the passing answer into the failing one: stage 0 passes on 0, so 1 is given, and
        // the others pass on 1, so 0 is given.
        deal(1 - pass[c.stage]);
        EXPECT_EQ(global.gold, c.gold_after) << "stage " << c.stage;
        EXPECT_EQ(mercy(), m) << "a wrong answer gives nothing";
        EXPECT_EQ(j->deal_counter, c.stage) << "the stage does not move on";
    }
}

TEST_F(Salesman, AFailedStageComesBackWithItsShortPitchAndAPassResetsIt) {
    // Peeks at the pitch without playing the deal: one step is enough to write the text, then
    // acting and actcon are put back to 0 before any answer is read. The stage stays where it was,
    // so a peek can be followed by a real deal().
    auto pitch_of_next_deal = [&] {
        j->acting = 2;
        j->actcon = 0;
        global.myfight = 3;
        j->step();
        const std::string m = global.msg[0];
        read_all();
        j->acting = 0;
        j->actcon = 0;
        return m;
    };
    EXPECT_NE(pitch_of_next_deal().find("HEART-SHAPED"), std::string::npos) << "the long pitch first";
    deal(1);  // not interested
    EXPECT_EQ(j->deal_counter, 0);
    const std::string again = pitch_of_next_deal();
    EXPECT_NE(again.find("IN BUSINESS"), std::string::npos) << again;
    deal(0);
    EXPECT_EQ(j->deal_counter, 1);
    EXPECT_NE(pitch_of_next_deal().find("BIG SHOT"), std::string::npos) << "the next stage opens with its long pitch";
}

// Plays twelve refusals by hand rather than through deal(), which would hide the rounds from each
// other, and notes his extra width after each.
TEST_F(Salesman, RefusingTheFinalOfferWidensHimUntilEightPixelsAndKeepsAsking) {
    const int pass[5] = {0, 1, 1, 1, 1};
    for (int p : pass) deal(p);
    const double rest = j->remx;
    j->acting = 2;
    j->actcon = 20;
    global.myfight = 3;
    std::vector<double> widths;
    // Twelve refusals take many steps each, so the loop counts widths, with 200 steps as the
    // limit. The assertion after it catches a run that fell short.
    for (int i = 0; i < 200 && widths.size() < 12; ++i) {
        global.choice = 0;
        const double before = j->actcon;
        j->step();
        read_all();
        // Going from 25 back to 20 happens once per refusal, when the offer is put again, so each
        // round adds exactly one width.
        if (before == 25 && j->actcon == 20) widths.push_back(j->expand_spam);
    }
    ASSERT_EQ(widths.size(), 12u);
    const double step = eng::sprite_get_width(eng::sprite_find("spr_jubbert_idle")) / 8.0;
    EXPECT_DOUBLE_EQ(widths[0], step);
    EXPECT_GE(widths.back(), 8);
    // He adds a whole step as long as he is under 8, so the last width may overshoot by less than
    // one step. With a step of 3 the widths would run 3, 6, 9 and stay at 9, between 8 and 11.
    EXPECT_LT(widths.back(), 8 + step) << "he stops widening once he is 8 wider";
    EXPECT_DOUBLE_EQ(j->remx, rest - widths.back()) << "he grows about his middle";
    EXPECT_EQ(j->acting, 2) << "no way out but yes";
    EXPECT_EQ(global.monster[0], 1);
}

TEST_F(Salesman, TakingTheFinalDealEndsHisBattleAsSparedAndOpensTheRoute) {
    const int pass[5] = {0, 1, 1, 1, 1};
    for (int p : pass) deal(p);
    // Fakes a salesman already widened by refusals: 12 wider and moved 12 to the left. Accepting
    // must undo both, so the resting place is worked out as remx plus 12.
    j->expand_spam = 12;
    j->remx -= 12;
    const double rest = j->remx + 12;
    deal(1);
    EXPECT_EQ(global.flag[salesmanprogress], 1);
    EXPECT_EQ(global.monster[0], 0);
    EXPECT_EQ(global.flag[velflags::battleresult], 2);
    EXPECT_EQ(global.flag[enc_salesmanalley], 2);
    EXPECT_EQ(mercy(), 0) << "the +100 is taken back at once";
    EXPECT_EQ(j->image_xscale, 2);
    EXPECT_EQ(j->remx, rest);
}

TEST_F(Salesman, BeatenDownHeLeavesAsKilledAndTheRouteStaysShut) {
    global.flag[salesmanprogress] = 0;
    global.monsterhp[0] = 5;
    scr_damage_enemy(*j, 0, 50);
    // The blow of 50 against 5 HP only starts his defeat; the frames let it play out before the
    // flags are read.
    frame(60);
    EXPECT_EQ(global.monster[0], 0);
    EXPECT_EQ(global.flag[enc_salesmanalley], 1);
    EXPECT_EQ(global.flag[salesmanprogress], 0);
}

// Three passed deals bring him to stage 3. The heal then turns acting from 3 to 2 by itself, which
// hands the turn over to the ordinary deal.
TEST_F(Salesman, HealDealHealsSixtyThenOffersTheStageItReached) {
    for (int p : {0, 1, 1}) deal(p);
    // 10 + 60 is 70, well under the maximum of 100, so the cap cannot hide a wrong amount.
    global.hp[1] = 10;
    global.maxhp[1] = 100;
    j->acting = 3;
    j->actcon = 0;
    global.myfight = 3;
    j->step();
    EXPECT_EQ(global.hp[1], 70);
    EXPECT_EQ(j->acting, 2);
    EXPECT_EQ(j->actcon, 0) << "the deal starts on the next frame";
    // Emptied so that the pitch found below can only have been written by the second step.
    global.msg = {};
    j->step();
    EXPECT_NE((global.msg[0] + global.msg[1]).find("INSURANCE"), std::string::npos) << "the stage-3 long pitch";
}

TEST_F(Salesman, EachAttackIsAnnouncedOnceAndTheAnnouncedOneFollows) {
    std::vector<double> forced;
    // Each pass stands for one enemy turn: the talk and attack marks are cleared, and a single
    // step lets him choose. bulletoverride is then the announced attack, or -1 when there is none.
    for (int t = 0; t < 12; ++t) {
        j->talked = 0;
        j->attacked = 0;
        global.mnfight = 1;
        global.myfight = -1;
        j->step();
        forced.push_back(j->bulletoverride);
        read_all();
    }
    EXPECT_NE(forced[0], -1) << "the first turn is always an announcement";
    // Twelve turns are far more than three attacks need, so a repeated announcement would show up
    // as a count of 2.
    for (double a : {0.0, 1.0, 2.0}) EXPECT_LE(std::count(forced.begin(), forced.end(), a), 1) << a;
    // The announced attack is the one the turn runs.
    SetUp();
    // SetUp has made a new enemy, so the announcements of the twelve turns above do not count
    // against this one.
    j->talked = 0;
    global.mnfight = 1;
    j->step();
    const double announced = j->bulletoverride;
    read_all();
    global.mnfight = 2;
    eng::world().create<obj_growtangle>(320, 170);
    for (int i = 0; i < 16; ++i) j->step();
    const char* names[3] = {"Minitons", "WordBullets", "MoneyVacuum"};
    EXPECT_EQ(global.monsterattackname[0], names[int(announced)]);
    obj_dbulletcontroller* c = eng::find<obj_dbulletcontroller>();
    ASSERT_NE(c, nullptr);
    // The announced number is an offset from wave type 23: 0 gives 23, 1 gives 24 and 2 gives 25.
    EXPECT_EQ(c->type, 23 + announced);
    EXPECT_GE(global.turntimer, 270);
}

TEST_F(Salesman, TheHelpKeyCallsOneHealingCherubPerHeroOncePerBattle) {
    party({1, 2, 3});
    // Slot 0 already has its hero from SetUp; the other two need instances of their own.
    for (int s = 1; s < 3; ++s)
        global.charinstance[size_t(s)] = eng::world().create<obj_herovrell>(90, 170 + 50 * s)->id;
    global.mnfight = -1;
    global.myfight = 0;
    // A full press and release. input_begin_frame() has to follow each injected change for the
    // game to see it, and the release makes the next call count as a new press.
    auto f1 = [&] {
        eng::input_inject_key(eng::vk_f1, true);
        eng::input_begin_frame();
        frame();
        eng::input_inject_key(eng::vk_f1, false);
        eng::input_begin_frame();
        frame();
    };
    f1();
    EXPECT_EQ(eng::count<obj_jubbert_cherub>(), 3);
    eng::with<obj_jubbert_cherub>([](obj_jubbert_cherub& c) { EXPECT_TRUE(c.healer); });
    // The first cherubs are still in flight two frames later, so a second call for help would
    // raise the count to 6.
    f1();
    EXPECT_EQ(eng::count<obj_jubbert_cherub>(), 3) << "once per battle";
}

TEST_F(Salesman, TheHelpKeyDuringHisTalkClosesTheBalloonAndTheWaveWaitsForTheCherubs) {
    global.mnfight = 1;
    global.myfight = -1;
    j->talked = 0;
    // Long enough for his balloon to be open, which the next line insists on before the key is
    // tried.
    frame(20);
    ASSERT_TRUE(eng::exists<obj_writer>());
    eng::input_inject_key(eng::vk_f1, true);
    eng::input_begin_frame();
    frame();
    eng::input_inject_key(eng::vk_f1, false);
    eng::input_begin_frame();
    EXPECT_EQ(j->talktimer, j->talkmax);
    EXPECT_FALSE(eng::exists<obj_writer>());
    int frames = 0;
    while (eng::exists<obj_jubbert_cherub>() && frames < 100) {
        EXPECT_EQ(global.mnfight, 1) << "the talk holds while a cherub flies";
        frame();
        ++frames;
    }
    // About one cherub's whole flight, which the cherub tests put at 63 frames. The margin of 2
    // covers the frames around the key press.
    EXPECT_NEAR(frames, 63, 2);
}

// ---- the cherubs -------------------------------------------------------------------------

class Cherub : public present_test::Screen {};

TEST_F(Cherub, TheHealIsHalfTheMaximumRoundedUpAndRevivesADownedHero) {
    struct Case {
        double hp, max, after;
    };
    // Half of 121 rounds up to 61, and 1 + 61 is 62. A downed hero at -20 gets 50 and stands at
    // 30. At 90 the same 50 would give 140, so the maximum of 100 holds.
    for (const Case& c : {Case{1, 121, 62}, Case{-20, 100, 30}, Case{90, 100, 100}}) {
        party({1, 0, 0});
        global.hp[1] = c.hp;
        global.maxhp[1] = c.max;
        scr_jubbert_heal(0);
        EXPECT_EQ(global.hp[1], c.after) << c.hp << "/" << c.max;
    }
}

TEST_F(Cherub, AHealerHealsAtFortyEightAndGoesAtSixtyThreeADelayedOneLater) {
    party({1, 0, 0});
    global.hp[1] = 1;
    global.maxhp[1] = 100;
    auto* a = eng::world().create<obj_jubbert_cherub>(100, 200);
    a->healer = true;
    auto* b = eng::world().create<obj_jubbert_cherub>(100, 200);
    b->timer = -10;
    // The ids are kept because the cherubs destroy themselves during the test. Looking them up by
    // id is valid afterwards; using the pointers would not be.
    const int aid = a->id, bid = b->id;
    frame(47);
    EXPECT_EQ(global.hp[1], 1);
    frame();
    EXPECT_EQ(global.hp[1], 51);
    EXPECT_FALSE(eng::get<obj_jubbert_cherub>(bid)) << "a non-healer goes once it has shown itself";
    // 48 frames have passed, so these bring it to 62, the last frame on which the healer still
    // exists.
    frame(14);
    EXPECT_TRUE(eng::get<obj_jubbert_cherub>(aid));
    frame();
    EXPECT_FALSE(eng::get<obj_jubbert_cherub>(aid));
}

TEST_F(Cherub, ThreeArrivingHealersHealThreeTimesInOneFrame) {
    party({1, 2, 3}, 1);
    // Each healer heals the party and not just one hero, which is why hero 1 can go past 51 and
    // hero 2 is full as well.
    for (int i = 0; i < 3; ++i) eng::world().create<obj_jubbert_cherub>(100, 100 + 50 * i)->healer = true;
    frame(48);
    EXPECT_EQ(global.hp[1], 100) << "1 + 50 + 50, then capped";
    EXPECT_EQ(global.hp[2], 100);
}

// ---- the head and its bullets ------------------------------------------------------------

class HeadAttacks : public present_test::Screen {
protected:
    obj_growtangle* box = nullptr;
    obj_heart* heart = nullptr;
    void SetUp() override {
        present_test::Screen::SetUp();
        party({1, 0, 0});
        // Plenty of HP, so stray hits during a long wave do not end the battle.
        global.hp[1] = global.maxhp[1] = 999;
        global.monster = {1, 0, 0};
        box = eng::world().create<obj_growtangle>(320, 170);
        frame(16);  // grown
        heart = eng::world().create<obj_heart>(250, 100);
        global.turntimer = 270;
    }
    obj_dbulletcontroller* wave(double type) {
        auto* c = eng::world().create<obj_dbulletcontroller>(490, 180);
        c->creator = 0;
        c->type = type;
        c->damage = 40;
        c->target = 0;
        return c;
    }
    // Looked up on each call, so it gives null once the head is gone and callers can test for
    // that.
    obj_jubbert_attack_mode* head() { return eng::find<obj_jubbert_attack_mode>(); }
    // Frames pass with the turn timer running down as in a wave.
    void run(int n) {
        // The countdown is done here by hand, after the frame. Tests that want the turn timer to
        // stand still call frame() directly.
        for (int i = 0; i < n; ++i) {
            frame();
            global.turntimer -= 1;
        }
    }
    // Also stops when the head is gone or the limit runs out, without failing, so the caller's own
    // checks must notice that the state was not reached.
    void run_until_state(double s, int limit = 200) {
        for (int i = 0; i < limit && head() && head()->state != s; ++i) run(1);
    }
    // Returns the frames, counted from 1, on which the number of T went up: counts of 0, 0, 1, 1,
    // 2 give 3 and 5. Several made in one frame are one entry, and one made as another disappears
    // is missed.
    template <class T>
    std::vector<int> spawns(int frames) {
        std::vector<int> at;
        int before = eng::count<T>();
        for (int f = 1; f <= frames; ++f) {
            run(1);
            const int now = eng::count<T>();
            if (now > before) at.push_back(f);
            before = now;
        }
        return at;
    }
};

TEST_F(HeadAttacks, MinionsComeEveryTenFramesAlternatingCeilingAndFloor) {
    wave(23);
    run(1);
    ASSERT_NE(head(), nullptr);
    EXPECT_EQ(head()->firingspeed, 10);
    run_until_state(2);
    const std::vector<int> at = spawns<obj_jubbert_jumper>(40);
    ASSERT_GE(at.size(), 3u);
    EXPECT_LE(at[0], 11);
    EXPECT_EQ(at[1] - at[0], 10);
    EXPECT_EQ(at[2] - at[1], 10);
    std::vector<double> gravities;
    // truegravity holds twice the minion's gravity, so -0.38 is read as -0.19. Negative pulls to
    // the ceiling and positive to the floor.
    eng::with<obj_jubbert_jumper>([&](obj_jubbert_jumper& m) { gravities.push_back(m.truegravity / 2); });
    EXPECT_DOUBLE_EQ(gravities[0], -0.19);
    EXPECT_DOUBLE_EQ(gravities[1], 0.12);
    EXPECT_DOUBLE_EQ(gravities[2], -0.19);
}

TEST_F(HeadAttacks, OneMinionInTwoOrThreeJumpsAndAGapOfOneNeverThriceInARow) {
    for (int seed = 1; seed <= 4; ++seed) {
        SetUp();
        // Seeded after SetUp, so random numbers drawn while setting up do not shift the sequence
        // under test.
        eng::random_set_seed(seed);
        // Keeps the wave from running out. It is put back after each run(1), which takes 1 away.
        global.turntimer = 100000;
        wave(23);
        std::string marks;
        int last = -1;
        for (int f = 0; f < 700; ++f) {
            run(1);
            global.turntimer = 100000;
            eng::with<obj_jubbert_jumper>([&](obj_jubbert_jumper& m) {
                // Ids grow as instances are made, so this skips minions already noted. Each is
                // marked in the frame it first appears, because jumper drops to 0 once it
                // crouches.
                if (m.id <= last) return;
                last = m.id;
                marks += m.jumper == 1 ? 'J' : '.';
            });
        }
        ASSERT_GE(marks.size(), 60u);
        // Read with the two checks below: jumpers never stand side by side, at most two plain
        // minions come between them, and the one-minion gap never comes three times running.
        // "J.J.J..J" is allowed.
        EXPECT_EQ(marks.find("J.J.J.J"), std::string::npos) << marks;
        EXPECT_EQ(marks.find("..."), std::string::npos) << marks;
        EXPECT_EQ(marks.find("JJ"), std::string::npos) << marks;
    }
}

TEST_F(HeadAttacks, AJumperCrouchesBeforeTheHeartAndLeapsLeftEvenWhenTheHeartIsBehind) {
    auto* m = eng::world().create<obj_jubbert_jumper>(330, 100);
    m->grav = 0.12;
    m->jumper = 1;
    m->mouth = 400;
    // The first frame has to see the gravity of 0.12. It is remembered doubled, so the leap brings
    // back 0.24 although grav is set to 0 just below.
    run(1);
    // Puts the minion on the floor by hand, sliding left with no fall left in it, as if it had
    // just landed.
    m->y = 245 - 24;
    m->jumpstate = 0;
    m->set_vspeed(0);
    m->grav = 0;
    m->set_hspeed(-4);
    heart->x = 300;
    heart->y = 150;
    run(1);
    EXPECT_EQ(m->jumpstate, -1);
    // The leap is used up as soon as the crouch begins, so a minion jumps only once.
    EXPECT_EQ(m->jumper, 0);
    heart->x = 500;  // behind it now
    run(10);
    EXPECT_EQ(m->jumpstate, 1);
    EXPECT_DOUBLE_EQ(m->hspeed(), -1);
    EXPECT_LT(m->vspeed(), 0) << "up, away from the floor";
    EXPECT_DOUBLE_EQ(m->grav, 0.24);
}

TEST_F(HeadAttacks, WordsAreEightLettersFifteenApartAndStraightAndHomingAlternate) {
    wave(24);
    run(2);
    EXPECT_EQ(head()->firingspeed, 25);
    run_until_state(2);
    std::vector<int> at = spawns<obj_jubbert_wordbullet>(60);
    // The eight letters of a word appear in one frame, so each entry is a whole word.
    ASSERT_GE(at.size(), 2u);
    EXPECT_GE(at[0], 15);
    EXPECT_LE(at[0], 26);
    EXPECT_EQ(at[1] - at[0], 25);
    std::vector<double> types, xs;
    eng::with<obj_jubbert_wordbullet>([&](obj_jubbert_wordbullet& l) {
        // xstart, not x, because the letters have been moving since they were made.
        types.push_back(l.type);
        xs.push_back(l.xstart);
    });
    // Two words of eight. A third cannot be there yet: the first comes at frame 15 at the
    // earliest, and two gaps of 25 put the third at 65, past the 60 frames played.
    ASSERT_EQ(types.size(), 16u);
    for (int i = 1; i < 8; ++i) EXPECT_DOUBLE_EQ(xs[size_t(i)] - xs[size_t(i - 1)], 15);
    EXPECT_EQ(types[0], types[7]);
    EXPECT_NE(types[0], types[8]) << "straight and homing words alternate";
}

TEST_F(HeadAttacks, AHomingLetterAimsWhereTheHeartWasWhenItWasMade) {
    auto* h = eng::world().create<obj_jubbert_attack_mode>(490, 180);
    auto* l = eng::world().create<obj_jubbert_wordbullet>(400, 150);
    l->type = 1;
    l->creator = h->id;
    l->mouthx = 410;
    l->truey = 150;
    l->targetx = 200;
    l->targety = 250;
    // Moved away from the stored target of 200, 250, so a letter that followed the live heart
    // would point somewhere else.
    heart->x = 100;
    heart->y = 20;
    for (int i = 0; i < 30 && l->tracked == 0; ++i) run(1);
    ASSERT_EQ(l->tracked, 1);
    // Measured from where the letter is when it locks on, as it has already travelled from its
    // starting place.
    const double want = eng::point_direction(l->x, l->truey, 200, 250);
    EXPECT_NEAR(l->fauxdirection, want, 1) << "locked on the old place, not the heart's new one";
    const double x0 = l->x;
    run(1);
    EXPECT_DOUBLE_EQ(x0 - l->x, 5) << "5 pixels left a frame";
}

TEST_F(HeadAttacks, TheHeadClosesOnlyNineFramesAfterAShotDueAtThirty) {
    wave(23);
    run(1);
    run_until_state(2);
    obj_jubbert_attack_mode* h = head();
    global.turntimer = 31;
    // This frame takes the count from 9 to the firing speed of 10, which fires and starts it again
    // from 0.
    h->btimer = 9;  // the next shot is due as the timer reaches 30
    run(1);
    EXPECT_EQ(h->btimer, 0);
    EXPECT_EQ(h->state, 2);
    int frames = 0;
    while (h->state == 2 && frames < 20) run(1), ++frames;
    // The head shuts with the count at 9, one frame before another shot would be due.
    EXPECT_EQ(frames, 9);
    EXPECT_EQ(h->state, 3);
}

TEST_F(HeadAttacks, TheVacuumMakesBanknotesFromFrameEighteenEveryEightUntilFifty) {
    wave(25);
    const std::vector<int> at = spawns<obj_jubbert_dollar>(60);
    ASSERT_GE(at.size(), 3u);
    EXPECT_EQ(at[0], 19) << "18 frames after the wave's first";
    EXPECT_EQ(at[1] - at[0], 8);
    EXPECT_EQ(eng::count<obj_jubbert_warped_box>(), 1);
    EXPECT_EQ(box->image_alpha, 0) << "the warped box stands in for the box";
    global.turntimer = 50;
    const int n = eng::count<obj_jubbert_dollar>();
    // Uses frame() rather than run(), so the helper's countdown does not move the timer off 50.
    // Notes may leave meanwhile, hence a check for no more than before.
    for (int i = 0; i < 20; ++i) frame();
    EXPECT_LE(eng::count<obj_jubbert_dollar>(), n) << "none once the timer is 50 or less";
    // Destroying the warped box must give the real one back: visible, kept, and at its full scale
    // of 2.
    eng::with<obj_jubbert_warped_box>([](obj_jubbert_warped_box& w) { w.instance_destroy(); });
    EXPECT_EQ(box->image_alpha, 1);
    EXPECT_EQ(box->keep, 1);
    EXPECT_EQ(box->image_xscale, 2);
}

TEST_F(HeadAttacks, BanknotesDriftRightUntilTheHeadInhales) {
    auto* h = eng::world().create<obj_jubbert_attack_mode>(490, 180);
    auto* d = eng::world().create<obj_jubbert_dollar>(200, 170);
    run(5);
    // Five frames at a tenth of a pixel each take it from 200 to 200.5.
    EXPECT_NEAR(d->x, 200.5, 1e-9);
    h->state = 2;
    run(5);
    EXPECT_GT(d->speed(), 0.5) << "drawn toward the mouth, faster and faster";
}

TEST_F(HeadAttacks, AHeartAtTheTipIsFlungLeftWhenTheFunnelSpringsBack) {
    auto* w = eng::world().create<obj_jubbert_warped_box>(320, 170);
    global.turntimer = 200;
    for (int i = 0; i < 70; ++i) frame();
    EXPECT_DOUBLE_EQ(w->suckpower, w->timer / 60);
    // Far beyond the funnel's right end, so the next frame has to push the heart back to the tip
    // and between the funnel's edges.
    heart->x = 500;  // pressed against the tip
    heart->y = 170;
    frame();
    const double tip = heart->x;
    EXPECT_NEAR(tip, w->rborder - 20, 1e-9);
    EXPECT_GE(heart->y, w->upper_sucky + 3 - 1e-9);
    EXPECT_LE(heart->y, w->lower_sucky - 20 + 1e-9);
    // Lowering the timer makes the funnel spring back, and the heart is thrown from the place
    // noted as tip.
    global.turntimer = 30;
    double shake = 0;
    for (int i = 0; i < 12; ++i) {
        frame();
        // The shake may fade or vanish within these frames, so the strongest value seen is kept
        // instead of the last.
        if (obj_shake* s = eng::find<obj_shake>()) shake = std::max(shake, double(s->shakex));
    }
    EXPECT_NEAR(tip - heart->x, 77, 6) << "flung from the tip of a full funnel";
    EXPECT_EQ(shake, 4);
}

TEST_F(HeadAttacks, EveryBulletOfTheHeadHurtsTheHeartAndCanBeGrazed) {
    struct Maker {
        // The makers return the base type, so one loop can set damage and graze points on all
        // three bullets. Each maker fills in only what its own kind needs.
        const char* name;
        std::function<obj_collidebullet*(double, double)> make;
    };
    const Maker makers[] = {
        {"minion", [](double x, double y) { return eng::world().create<obj_jubbert_jumper>(x, y); }},
        {"letter", [](double x, double y) {
             auto* l = eng::world().create<obj_jubbert_wordbullet>(x, y);
             l->mouthx = x + 100;
             l->truey = y;
             return l;
         }},
        {"banknote", [](double x, double y) {
             auto* d = eng::world().create<obj_jubbert_dollar>(x, y);
             d->image_alpha = 1;
             return d;
         }},
    };
    for (const Maker& m : makers) {
        SetUp();
        global.hp[1] = 500;
        // No invulnerability left over, which could swallow the hit.
        global.inv = 0;
        obj_collidebullet* b = m.make(heart->x + 8, heart->y + 8);
        b->damage = 40;
        b->target = 0;
        b->grazepoints = 4;
        frame(2);
        EXPECT_LT(global.hp[1], 500) << m.name << " hurts on contact";
        // Grazed: a fresh one just outside the heart.
        SetUp();
        global.tension = 0;
        obj_collidebullet* g = m.make(heart->x + 8, heart->y - 20);
        g->damage = 40;
        g->grazepoints = 4;
        // Held still, so the bullet stays beside the heart and the tension comes from grazing.
        g->set_speed(0);
        frame(2);
        EXPECT_GT(global.tension, 0) << m.name << " grazed";
    }
}

}  // namespace
