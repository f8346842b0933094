// The queen's battle started from the battle tester as a player reaches it there: how her
// phases move, which wave she picks, what each ACT does to the hostage's mercy and to her
// shield, the throw at the wires, and both ways the battle ends with the flags they leave.
#include <gtest/gtest.h>

#include <map>
#include <utility>

#include <algorithm>
#include <cmath>
#include <vector>
#include <string>

#include "engine/base/random.h"
#include "engine/core/world.h"
#include "game/battle/enemy/enemy.h"
#include "game/battle/obj_battlecontroller.h"
#include "game/battle/present/backdrop.h"
#include "game/battle/present/dmgwriter.h"
#include "game/battle/present/encounterbasic.h"
#include "game/battle/present/growtangle.h"
#include "game/battle/present/heroes.h"
#include "game/battle/victory.h"
#include "game/bosses/queen/obj_queen_enemy.h"
#include "game/bosses/queen/obj_queen_wine.h"
#include "game/bosses/queen/obj_queenshield_enemy.h"
#include "game/bosses/queen/obj_ulwickplug_enemy.h"
#include "game/bosses/queen/throw.h"
#include "game/core/find.h"
#include "game/core/flags.h"
#include "game/core/view.h"
#include "game/state/globals.h"
#include "game/util/names.h"
#include "game/text/obj_writer.h"
#include "tests/game/battle/present/present_fixture.h"

using namespace velflags;

namespace {

using ow_test::Button;

// Plays the queen's battle from its opening and checks her fields, the shared globals and the live
// objects. start opens the battle with a party of three; act and enemy_turn then write the turn
// globals that mark an ACT or the enemy's turn, and until steps on with confirm presses until a
// condition holds. Some tests call her events directly, 0 to pick a wave and 2 to judge her phase,
// while others let frames run. Tables that need a new battle per case call TearDown and SetUp
// between cases, so object pointers must not be kept across them. The double-throw tests at the
// end build on the same helpers.
class QueenBattle : public present_test::Screen {
protected:
    int queen_id = -4;
    // Returns void because the ASSERT macros leave the function they stand in with a plain return.
    // HP and its maximum are raised together so that the party is at full strength.
    void start() {
        party({1, 2, 3}, 999);
        global.maxhp[1] = global.maxhp[2] = global.maxhp[3] = 999;
        start_queen_battle();
        ASSERT_TRUE(eng::exists<obj_battlecontroller>());
        ASSERT_NE(q(), nullptr);
        queen_id = q()->id;
    }
    // Looked up anew on each call and null once she is gone, which the ending test relies on.
    static obj_queen_enemy* q() { return eng::find<obj_queen_enemy>(0); }
    static obj_ulwickplug_enemy* hostage() { return eng::find<obj_ulwickplug_enemy>(0); }
    // Removes open texts outright instead of confirming through them. Whatever waits for a text to
    // close can go on in the next frame.
    void menu_done() {
        eng::with<obj_writer>([](obj_writer& w) { w.instance_destroy(); });
    }
    // The protagonist's ACT (and the companions' own) run as the battle runs them.
    void act(double acting, double zun = 0, double akw = 0) {
        // acting counts the menu rows from 1, so 3 is actname[0][2], the throw. A partner given 0
        // gets an actcon of 0 and stays out; any other value sets that partner's actcon to 1.
        // Texts are cleared first so that an old one does not hold up the new ACT. No frame is run
        // here.
        menu_done();
        global.myfight = 3;
        q()->acting = acting;
        q()->actcon = 0;
        q()->actingzun = zun;
        q()->actconzun = zun ? 1 : 0;
        q()->actingakw = akw;
        q()->actconakw = akw ? 1 : 0;
    }
    // Confirms through the texts until `done` holds.
    template <class F>
    bool until(F done, int limit = 900) {
        // Confirm goes down on steps 0, 4, 8 and so on, with plain frames between. The condition
        // is checked before each step and once more after the last, so a result that arrives on
        // the final step still counts.
        for (int i = 0; i < limit; ++i) {
            if (done()) return true;
            if (i % 4 == 0) press(Button::confirm);
            else frame();
        }
        return done();
    }
    // The enemy turn's first frame as the battle opens it.
    void enemy_turn() {
        // Clearing talked lets her begin a turn's talk again even if she has had one. The single
        // frame is enough for what the turn's opening does, such as breaking a weak shield or
        // judging the end of the battle.
        menu_done();
        global.myfight = -1;
        global.mnfight = 1;
        q()->talked = 0;
        frame();
    }
    // A standing phase-2 shield, as the wine wave leaves it.
    obj_queenshield_enemy* phase2_shield() {
        // Gives the numbers that moving to phase 2 sets: 400 strength, 6 toasts and 7 pieces, so
        // that one toast is worth 400 / 6. The 60 frames let the shield finish appearing before a
        // test touches it.
        q()->phase = 2;
        q()->shieldhp = q()->shieldmaxhp = 400;
        q()->shieldacthp = q()->shieldactmaxhp = 6;
        q()->shieldsize = 7;
        auto* s = eng::instance_create<obj_queenshield_enemy>(q()->x - 82, q()->y - 100);
        s->appearcon = 1;
        frame(60);
        return s;
    }
};

TEST_F(QueenBattle, SheFightsAloneInSlotZeroWithTheHostageBesideHer) {
    start();
    EXPECT_EQ(global.monster[0], 1);
    // The hostage is an object of his own and takes up no monster slot.
    EXPECT_EQ(global.monster[1] + global.monster[2], 0);
    EXPECT_EQ(global.monstermaxhp[0], 1510);
    ASSERT_NE(hostage(), nullptr);
    EXPECT_EQ(eng::count<obj_ulwickplug_enemy>(), 1);
    EXPECT_NEAR(hostage()->x, q()->x + 42, 1) << "he hangs at her shoulder";
    EXPECT_EQ(global.actname[0][0], "Loosen");
    EXPECT_EQ(global.actname[0][2], "Throw");
    EXPECT_EQ(global.actname[0][3], "RedBuster");
    EXPECT_EQ(global.actnamezun[0][0], "Loosen");
}

TEST_F(QueenBattle, PhasesMoveByTheHostagesMercyOrByHerHp) {
    start();
    struct Case {
        double mercy, hp;
        double phase, shieldhp, acthp, size;
    };
    // The rows sit on both sides of each mark. Mercy counts on reaching 25, 50 or 75. HP counts
    // only below three quarters, half or one quarter of 1510: 1132.5 lies between 1133 and 1132,
    // exactly 755 still gives phase 2 and 754 gives phase 3, and 377.5 lies between 378 and 377.
    const Case cases[] = {
        {24, 1510, 1, 0, 0, 7},    {25, 1510, 2, 400, 6, 7},  {0, 1133, 1, 0, 0, 7},
        {0, 1132, 2, 400, 6, 7},   {50, 1510, 3, 500, 8, 10}, {0, 754, 3, 500, 8, 10},
        {0, 755, 2, 400, 6, 7},    {75, 1510, 4, 500, 8, 12}, {0, 377, 4, 500, 8, 12},
        {0, 378, 3, 500, 8, 10},   {100, 1510, 4, 500, 8, 12},
    };
    for (const Case& c : cases) {
        obj_queen_enemy* e = q();
        // Her phase only moves up, so each row has to start again from phase 1. From there one
        // call may skip phases: 377 HP leads straight to 4.
        e->phase = 1;
        e->shieldhp = e->shieldmaxhp = e->shieldacthp = e->shieldactmaxhp = 0;
        e->shieldsize = 7;
        e->usewineattack = 0;
        // A leftover value that tells the two outcomes apart: a new phase sets the count to 0,
        // staying in phase 1 keeps the 2.
        e->wirescut = 2;
        e->ulwickmercy = c.mercy;
        global.monsterhp[0] = c.hp;
        e->user_event(2);
        const std::string at = "mercy " + std::to_string(c.mercy) + " hp " + std::to_string(c.hp);
        EXPECT_EQ(e->phase, c.phase) << at;
        EXPECT_EQ(e->shieldhp, c.shieldhp) << at;
        EXPECT_EQ(e->shieldmaxhp, c.shieldhp) << at;
        EXPECT_EQ(e->shieldacthp, c.acthp) << at;
        EXPECT_EQ(e->shieldsize, c.size) << at;
        EXPECT_EQ(e->usewineattack, c.phase > 1 ? 1 : 0) << at;
        EXPECT_EQ(e->wirescut, c.phase > 1 ? 0 : 2) << at;
    }
    // No way back: a phase-3 queen with full HP and no mercy stays in phase 3.
    q()->phase = 3;
    // The state asks for phase 1 by both measures, so keeping 3 shows that the phase is never
    // lowered.
    q()->ulwickmercy = 0;
    global.monsterhp[0] = 1510;
    q()->user_event(2);
    EXPECT_EQ(q()->phase, 3);
}

TEST_F(QueenBattle, HerWavesFollowTheScriptAndTheSpecialTurnsComeFirst) {
    start();
    struct Case {
        // The first five values are what she starts from and the last three what event 0 must
        // leave. rr is the chosen wave and difficulty its variant.
        double phase, phaseturn, wine, final_, beat;
        double rr, difficulty, phaseturn_after;
    };
    // With the wine pending, the variant is 0 in phase 2 and 1 in phases 3 and 4, or 2 in phase 4
    // once beatwine2nodamage is set. In the last row the wine and the ultimate are both pending:
    // the ultimate is chosen and the script goes back a step, from 5 to 4.
    const Case cases[] = {
        {1, 0, 0, 0, 0, 7, 0, 1},  {1, 1, 0, 0, 0, 3, 0, 2},  {1, 2, 0, 0, 0, 6, 0, 3},
        {1, 3, 0, 0, 0, 8, 0, 4},  {1, 4, 0, 0, 0, 4, 0, 5},  {1, 5, 0, 0, 0, 9, 0, 6},
        {1, 6, 0, 0, 0, 8, 4, 7},  {3, 7, 0, 0, 0, 4, 1, 8},  {3, 8, 0, 0, 0, 7, 1, 9},
        {4, 11, 0, 0, 0, 8, 5, 12},
        // The wine raises the new shield and does not use up a step of the script.
        {2, 3, 1, 0, 0, 2, 0, 3},  {3, 3, 1, 0, 0, 2, 1, 3},  {4, 3, 1, 0, 1, 2, 2, 3},
        {4, 3, 1, 0, 0, 2, 1, 3},
        // The ultimate wins over a pending wine.
        {4, 5, 0, 1, 0, 1, 0, 5},  {4, 5, 1, 1, 0, 1, 0, 4},
    };
    for (const Case& c : cases) {
        obj_queen_enemy* e = q();
        e->phase = c.phase;
        e->phaseturn = c.phaseturn;
        e->usewineattack = c.wine;
        e->usefinalattack = c.final_;
        e->beatwine2nodamage = c.beat;
        e->user_event(0);
        const std::string at = "phase " + std::to_string(c.phase) + " step " + std::to_string(c.phaseturn);
        EXPECT_EQ(e->rr, c.rr) << at;
        EXPECT_EQ(e->difficulty, c.difficulty) << at;
        EXPECT_EQ(e->phaseturn, c.phaseturn_after) << at;
        // The request turns from 1 to 2 when the ultimate is picked, so it is no longer pending on
        // the next turn.
        if (c.final_ == 1) {
            EXPECT_EQ(e->usefinalattack, 2) << at;
        }
    }
    // Without the hostage the tornado becomes the spade-blowing head.
    eng::with<obj_ulwickplug_enemy>([](obj_ulwickplug_enemy& h) { h.instance_destroy(); });
    // The table has this same step, phase 3 at 8, giving wave 7 with variant 1. Without the
    // hostage only the wave changes, to 5.
    q()->phase = 3;
    q()->phaseturn = 8;
    q()->user_event(0);
    EXPECT_EQ(q()->rr, 5);
    EXPECT_EQ(q()->difficulty, 1);
}

// Past her script each turn draws one whole number and the band it falls in is the attack:
// 0-120 in phases 1 and 2 (six bands, the count set back to 7), 0-100 in phases 3 and 4 (five
// bands, the count rising on). The turn's draw is compared with the same generator's draw, so
// a band's edge or the range moved by one shows; over the turns each attack comes by its share.
TEST_F(QueenBattle, PastHerScriptEachPhaseDrawsItsAttacksByTheirBandsAndShares) {
    start();
    // Both ends belong to the band. The last band holds 21 numbers where the others hold 20,
    // because the draw can also give the top number itself.
    struct Band {
        int from, to;
        double rr, difficulty;
    };
    const std::vector<Band> early = {{0, 19, 7, 0},  {20, 39, 3, 0},  {40, 59, 6, 0},
                                     {60, 79, 8, 0}, {80, 99, 4, 0}, {100, 120, 8, 4}};
    const std::vector<Band> late = {{0, 19, 4, 1}, {20, 39, 7, 1}, {40, 59, 6, 1}, {60, 79, 9, 1}, {80, 100, 8, 5}};
    struct Case {
        double phase, phaseturn, phaseturn_after;
        int top;
        const std::vector<Band>* bands;
    };
    // In phases 1 and 2 the count comes out as 7 whether it was 7, 8 or 30; in phases 3 and 4 it
    // goes up by one.
    const Case cases[] = {
        {1, 8, 7, 120, &early},
        {2, 7, 7, 120, &early},  // the count already set back
        {2, 30, 7, 120, &early},
        {3, 12, 13, 100, &late},
        {4, 40, 41, 100, &late},
    };
    const int turns = 4000;
    for (const Case& c : cases) {
        const std::string at = "phase " + std::to_string(int(c.phase)) + " step " + std::to_string(int(c.phaseturn));
        std::vector<int> seen(c.bands->size(), 0);
        int edges = 0;
        for (int t = 0; t < turns; ++t) {
            // The generator is seeded twice with the same number, once for the test's own draw and
            // once for hers. The two agree only while the attack draw is the first random number
            // event 0 takes, so another draw ahead of it would fail this test.
            eng::random_set_seed(uint64_t(1000 + t));
            const int r = eng::irandom(c.top);
            eng::random_set_seed(uint64_t(1000 + t));
            obj_queen_enemy* e = q();
            e->phase = c.phase;
            e->phaseturn = c.phaseturn;
            // A pending wine or ultimate would be chosen before the draw, so both are cleared on
            // each turn.
            e->usewineattack = e->usefinalattack = 0;
            e->user_event(0);
            ASSERT_EQ(e->phaseturn, c.phaseturn_after) << at;
            // Finds the band by its upper end. A draw of 45 passes 19 and 39, stops at 59 and
            // gives k = 2; the last band takes what remains.
            size_t k = 0;
            while (k + 1 < c.bands->size() && r > (*c.bands)[k].to) ++k;
            const Band& want = (*c.bands)[k];
            // ASSERT rather than EXPECT, so one wrong band stops the test instead of reporting
            // thousands of turns.
            ASSERT_EQ(e->rr, want.rr) << at << " draw " << r;
            ASSERT_EQ(e->difficulty, want.difficulty) << at << " draw " << r;
            seen[k] += 1;
            // A moved band edge shows only on a draw that lands on it, so the test also makes sure
            // that such draws came up.
            if (r == want.from || r == want.to) ++edges;
        }
        EXPECT_GT(edges, 0) << at << ": the bands' edges were drawn";
        // Each band's share of the draws: 20 numbers of the range's 121 or 101, the last 21.
        for (size_t k = 0; k < seen.size(); ++k) {
            const Band& band = (*c.bands)[k];
            // In the early range 20 of 121 numbers give 4000 * 20 / 121, about 661 turns, and the
            // last band about 694. In the late range 20 of 101 give about 792. The 15 percent
            // margin leaves room for chance, and the fixed seeds make the counts repeat from run
            // to run.
            const double want = turns * double(band.to - band.from + 1) / double(c.top + 1);
            EXPECT_NEAR(seen[k], want, want * 0.15) << at << " attack " << band.rr << "/" << band.difficulty;
        }
    }
}

TEST_F(QueenBattle, LoosenRaisesTheHostagesMercyNeverPastAHundred) {
    struct Case {
        double acting, zun, akw, before;
        bool partners_down;
        double after;
    };
    // Row 1 gives 5, or 8 when both partners are down; the group row gives 15, from 10 to 25; a
    // partner's own Loosen gives 5. From 98 the sum would be 103 and is held at 100.
    const Case cases[] = {
        {1, 0, 0, 0, false, 5},   {1, 0, 0, 0, true, 8},   {2, 0, 0, 10, false, 25},
        {0, 1, 0, 0, false, 5},   {0, 0, 1, 0, false, 5},  {1, 0, 0, 98, false, 100},
        {1, 0, 0, 100, false, 100},
    };
    for (const Case& c : cases) {
        start();
        if (c.partners_down) global.hp[2] = global.hp[3] = 0;
        q()->ulwickmercy = c.before;
        // Old damage numbers are removed so that the one found below belongs to this ACT.
        eng::with<obj_dmgwriter>([](obj_dmgwriter& d) { d.instance_destroy(); });
        act(c.acting, c.zun, c.akw);
        frame();
        const std::string at = "act " + std::to_string(c.acting) + " from " + std::to_string(c.before);
        EXPECT_EQ(q()->ulwickmercy, c.after) << at;
        EXPECT_GT(hostage()->shake, 8) << at << ": he shakes, even at full mercy";
        obj_dmgwriter* n = eng::find<obj_dmgwriter>(0);
        ASSERT_NE(n, nullptr) << at << ": the gain shows, also when it is 0";
        // The number shows what was really gained: 2 from 98, and 0 from 100.
        EXPECT_EQ(n->damage, c.after - c.before) << at;
        EXPECT_EQ(n->type, 5) << at;
        // Run after the last case as well, so the framework's closing TearDown again finds a room
        // that is set up.
        TearDown();
        SetUp();
    }
}

TEST_F(QueenBattle, ToastsUnderTheShieldEndInOneSipThatDrainsIt) {
    struct Case {
        double acting, zun, akw;
        bool partners_down;
        double drained;
        bool toasted_before = false;
    };
    // The shield takes 6 toasts, so one drains about 66.67 of 400, 2.5 about 166.67 and 3 exactly
    // 200.
    const Case cases[] = {
        {1, 0, 0, false, 400.0 / 6},      // one toast
        {1, 0, 0, true, 2.5 * 400.0 / 6}, // alone on their feet: 2.5
        {2, 0, 0, false, 200},            // the group toast weighs 3
        {1, 1, 1, false, 200},            // three toasts, one sip
        {1, 1, 1, false, 200, true},      // three repeat toasts: rows that one confirm closes
    };
    for (const Case& c : cases) {
        start();
        phase2_shield();
        ASSERT_EQ(global.actname[0][0], "Toast") << "the menu turns to toasts while the shield stands";
        EXPECT_EQ(global.actname[0][2], "RedBuster");
        if (c.partners_down) global.hp[2] = global.hp[3] = 0;
        // Counts above 0 mark the toasts as repeats, which have shorter texts shown together in
        // rows.
        if (c.toasted_before) q()->vrellflattercount = q()->zunkaflattercount = q()->akwenflattercount = 1;
        // simultotal is the number of those acting and the order fields give their places from 0,
        // with -1 for one who is not acting. All three together give 3 with places 0, 1 and 2; the
        // protagonist alone gives 1 with 0, -1 and -1.
        q()->simultotal = 1 + c.zun + c.akw;
        q()->simulordervre = 0;
        q()->simulorderzun = c.zun ? 1 : -1;
        q()->simulorderakw = c.akw ? 2 : -1;
        act(c.acting, c.zun, c.akw);
        int sips = 0, drops = 0, texts = 0;
        double was = 0;
        // The condition also does the measuring, since until calls it on each step. A sip is
        // counted on the change to wineglasscon 10, not for as long as it stays there, and the
        // largest numbers of texts and droplets are kept.
        ASSERT_TRUE(until([&] {
            texts = std::max(texts, eng::count<obj_writer>());
            if (q()->wineglasscon == 10 && was != 10) ++sips;
            was = q()->wineglasscon;
            drops = std::max(drops, eng::count<obj_queen_drink_droplet>());
            // The wait lasts until the last text and droplet are gone, not just until she has
            // drunk, so that the shield's strength has settled before it is compared.
            return q()->drunk == 1 && q()->wineglasscon == 0 && !eng::exists<obj_writer>() &&
                   !eng::exists<obj_queen_drink_droplet>();
        })) << "act " << c.acting;
        EXPECT_EQ(sips, 1) << "act " << c.acting;
        if (c.toasted_before) {
            EXPECT_EQ(texts, 3) << "the three row lines stand together";
        }
        EXPECT_GT(drops, 2) << "she drinks in droplets";
        EXPECT_NEAR(q()->shieldhp, 400 - c.drained, 1e-6) << "act " << c.acting;
        // Nothing is left waiting to be taken off, so the whole drain has reached shieldhp.
        EXPECT_EQ(q()->shield_damage_buffer, 0);
        TearDown();
        SetUp();
    }
}

TEST_F(QueenBattle, TheShieldCracksFromTheTopAsItsStrengthFalls) {
    start();
    obj_queenshield_enemy* s = phase2_shield();
    struct Case {
        double hp;
        int cracked;
    };
    // 7 pieces: the top one below 6/7, then one more per seventh; the bottom one at 0.
    const Case cases[] = {{400, 0}, {400.0 * 6 / 7, 0}, {400.0 * 5 / 6, 1}, {200, 3}, {1, 6}, {0, 7}};
    for (const Case& c : cases) {
        q()->shieldhp = c.hp;
        frame();
        s = eng::find<obj_queenshield_enemy>(0);
        ASSERT_NE(s, nullptr);
        int n = 0;
        for (int k = 0; k < 7; ++k) n += s->shieldpiece_sprite_index[size_t(k)] == spr("spr_queenshield_pieces_cracked");
        EXPECT_EQ(n, c.cracked) << "hp " << c.hp;
        // Piece 0 is the top one, so it has to be cracked as soon as any piece is. The count alone
        // would not show the order.
        EXPECT_EQ(s->shieldpiece_sprite_index[0] == spr("spr_queenshield_pieces_cracked"), c.cracked > 0) << "hp " << c.hp;
    }
}

TEST_F(QueenBattle, TheShieldBreaksAtTheEnemyTurnOnlyAtFiveOrLess) {
    struct Case {
        double hp, phase;
        bool breaks;
    };
    // 5 and 6 stand on either side of the limit, and -40 is a shield driven below zero by one
    // large hit. The phase 4 row is there for the ultimate, which only a break in that phase makes
    // pending.
    for (const Case c : {Case{5, 2, true}, Case{6, 2, false}, Case{-40, 2, true}, Case{5, 4, true}}) {
        start();
        phase2_shield();
        q()->phase = c.phase;
        q()->shieldhp = c.hp;
        // Mercy of 80 is past the mark of 75 for phase 4, and 30 lies between 25 and 50, so
        // judging the phase again during the turn changes nothing.
        const double mercy = c.phase == 4 ? 80 : 30;  // keeps her in that phase
        q()->ulwickmercy = mercy;
        enemy_turn();
        const std::string at = "hp " + std::to_string(c.hp);
        EXPECT_EQ(eng::exists<obj_queenshield_enemy>(), !c.breaks) << at;
        EXPECT_EQ(eng::exists<obj_queen_vector_explosion>(), c.breaks) << at;
        if (c.breaks) {
            // The break sets the strength to exactly 0, from 5 and from -40 alike.
            EXPECT_EQ(q()->shieldhp, 0) << at;
            // The recoil shows one frame after the break itself.
            frame();
            EXPECT_EQ(q()->shieldbrokecon, 2) << at << ": she recoils";
            EXPECT_GT(q()->hspeed(), 0) << at;
            EXPECT_EQ(q()->usefinalattack, c.phase == 4 ? 1 : 0) << at;
        } else {
            EXPECT_GE(eng::find<obj_queenshield_enemy>(0)->movecon, 10) << "it gathers away for the wave";
        }
        // After the break the menu offers the wire again.
        frame();
        EXPECT_EQ(global.actname[0][0], c.breaks ? "Loosen" : "Toast") << at;
        TearDown();
        SetUp();
    }
}

TEST_F(QueenBattle, FightHitsGoToTheShieldWhileItStands) {
    start();
    phase2_shield();
    const double hp = global.monsterhp[0];
    ASSERT_NE(find_named("obj_queenshield_enemy"), nullptr);
    // The hit is played by hand in two parts: the strength is lowered, then the shield's event 0
    // makes it react. 280 of 400 remain, so the shield stands.
    q()->shieldhp -= 120;  // what a hit takes, as the FIGHT hit does it
    eng::find<obj_queenshield_enemy>(0)->user_event(0);
    frame();
    EXPECT_EQ(global.monsterhp[0], hp) << "her HP is untouched";
    EXPECT_EQ(eng::find<obj_queenshield_enemy>(0)->shieldhurt, 1) << "the shield jitters";
}

TEST_F(QueenBattle, AThrowThatCutsAWireHandsOverItsMercyRoundedUp) {
    struct Case {
        double phase, before;
        int hits;
        double after;
    };
    // Three cuts of the second phase, 25 / 3 each, hand over 25.
    const Case cases[] = {{1, 0, 1, 13}, {2, 0, 1, 9}, {2, 0, 3, 25}, {1, 95, 1, 100}, {1, 20, 0, 20}};
    for (const Case& c : cases) {
        start();
        q()->phase = c.phase;
        q()->ulwickmercy = c.before;
        act(3);
        // The aimer waits for the menu button once the targets hang.
        ASSERT_TRUE(until([] { return eng::exists<obj_queen_throwvrell>() && eng::exists<obj_queen_throwtarget>(); }, 120));
        EXPECT_FALSE(eng::find<obj_herovrell>(0)->visible) << "Vrell is in Zunka's hands";
        // Two targets hang in phase 1 and three in phase 2, one for each wire.
        EXPECT_EQ(eng::count<obj_queen_throwtarget>(), int(c.phase) + 1) << "a phase's first throw";
        frame(3);
        press(Button::menu);
        ASSERT_TRUE(eng::exists<obj_queen_vrellthrown>());
        // The targets are stopped so that they stay where the loop below puts them.
        eng::with<obj_queen_throwtarget>([](obj_queen_throwtarget& t) { t.stopmoving = 1; });
        // The targets meant to be hit are chosen once, by id, so the same ones are steered through
        // the whole flight.
        std::vector<int> aimed;
        eng::with<obj_queen_throwtarget>([&](obj_queen_throwtarget& t) {
            if (int(aimed.size()) < c.hits) aimed.push_back(t.id);
        });
        int cuts_seen = 0;
        for (int i = 0; i < 40 && eng::exists<obj_queen_vrellthrown>(); ++i) {
            auto* r = eng::find<obj_queen_vrellthrown>(0);
            // con 0 is the flight itself; the targets are left alone once it is over.
            if (r->con == 0) {
                eng::with<obj_queen_throwtarget>([&](obj_queen_throwtarget& t) {
                    if (t.collided == 1) return;
                    // One target in the runner's path when it should hit; the rest well away.
                    if (std::find(aimed.begin(), aimed.end(), t.id) != aimed.end()) {
                        // The target is put where the runner will be after the coming frame's
                        // move, so the two meet then. The target's own x_offset is taken off
                        // because it counts toward its place on the screen.
                        t.x = r->x + r->hspeed() - t.x_offset;
                        t.y = r->y + r->vspeed();
                    } else {
                        t.x = r->x - 400;
                        t.y = r->y + 300;
                    }
                });
            }
            frame();
            // Read while the runner still exists and kept, since the check comes only after the
            // throw has been cleared away.
            cuts_seen = int(q()->wirescut);
        }
        ASSERT_TRUE(until([] { return q()->actcon == 0 || global.myfight != 3; }, 400)) << "the throw ends the ACT";
        frame(10);
        const std::string at = "phase " + std::to_string(c.phase) + " from " + std::to_string(c.before);
        EXPECT_EQ(cuts_seen, c.hits) << at;
        EXPECT_EQ(q()->ulwickmercy, c.after) << at;
        EXPECT_TRUE(eng::find<obj_herovrell>(0)->visible) << at;
        EXPECT_FALSE(eng::exists<obj_queen_throw_controller>()) << at;
        TearDown();
        SetUp();
    }
}

// The plug hands over what the throw gathered rounded up to a whole number, and a sum that the
// arithmetic leaves a hair over a whole number gives that number, not the next.
TEST_F(QueenBattle, TheHandOverRoundsUpButNotAHairOverAWholeNumber) {
    // The first value is the next double above 25, which plain rounding up would turn into 26. The
    // others show that real fractions still go up: 8.33 to 9, 16.67 to 17 and 12.5 to 13.
    const std::pair<double, double> cases[] = {
        {std::nextafter(25.0, 26.0), 25}, {25.0 / 3, 9}, {2 * 25.0 / 3, 17}, {12.5, 13}};
    for (const auto& [gathered, given] : cases) {
        start();
        auto* plug = eng::find<obj_ulwickplug_enemy>(0);
        ASSERT_NE(plug, nullptr);
        q()->ulwickmercy = 0;
        // Two fields share this name: the plug's holds what the throw gathered, the queen's holds
        // the total. Alarm 0 moves the one into the other, and calling it directly spares the test
        // a throw.
        plug->ulwickmercy = gathered;
        plug->alarm_event(0);
        EXPECT_EQ(q()->ulwickmercy, given) << gathered;
        TearDown();
        SetUp();
    }
}

TEST_F(QueenBattle, BothEndingsCloseTheBattleWithTheirResult) {
    struct Case {
        double mercy, hp, coaster, city;
        double result, version;
    };
    // version is 1 only for the freed case with the flags 2 and 3. The last row has no HP left and
    // mercy of 40, and must close with result 1 and version 0.
    const Case cases[] = {
        {100, 800, 2, 3, 2, 1},  // freed, and spared in both earlier battles
        {100, 800, 2, 1, 2, 0},  // freed, but beaten in the city
        {40, 0, 2, 2, 1, 0},     // by HP: always the ordinary closing
    };
    for (const Case& c : cases) {
        start();
        global.flag[enc_rivalcoaster] = c.coaster;
        global.flag[enc_rivalcity] = c.city;
        // The counters are read before the ending so that the checks below compare the change: one
        // more spare for result 2, one more violent kill for result 1.
        const double spares = global.flag[sparecount], kills = global.flag[violentkills];
        q()->ulwickmercy = c.mercy;
        global.monsterhp[0] = c.hp;
        // The ending is decided as the enemy turn opens, so mercy or HP set just before it is
        // enough.
        enemy_turn();
        EXPECT_EQ(q()->talked, -1) << "no balloons, no wave";
        bool handed_over = false;
        int seen_frames = 0;
        // The limit is far above the usual one because the wait has to pass through the whole
        // closing, with confirm pressed through its texts.
        ASSERT_TRUE(until([&] {
            if (q() && q()->endcon == 4 && q()->endtimer == 1) {
                handed_over = true;
                ++seen_frames;
            }
            return global.fighting == 0;
        }, 3000)) << "mercy " << c.mercy;
        // Looks once more after three further frames. A hand-over that did not move on from
        // endtimer 1 would be counted a second time here.
        frame(3);
        if (q() && q()->endcon == 4 && q()->endtimer == 1) ++seen_frames;
        const std::string at = "mercy " + std::to_string(c.mercy) + " city " + std::to_string(c.city);
        EXPECT_TRUE(handed_over) << at;
        EXPECT_EQ(seen_frames, 1) << at << ": the scene sees the hand-over in exactly one frame";
        EXPECT_EQ(global.flag[enc_scene25], c.result) << at;
        EXPECT_EQ(global.flag[encounterflagno], 0) << at;
        EXPECT_EQ(global.flag[sparecount], spares + (c.result == 2 ? 1 : 0)) << at;
        EXPECT_EQ(global.flag[violentkills], kills + (c.result == 1 ? 1 : 0)) << at;
        ASSERT_NE(q(), nullptr) << "she stays for the scene";
        EXPECT_EQ(q()->defeat_cutscene_version, c.version) << at;
        EXPECT_EQ(eng::exists<obj_battlecontroller>(), c.version == 0) << at << ": the long ending removes the controller itself";
        TearDown();
        SetUp();
    }
}

TEST_F(QueenBattle, TheFirstTurnsTalkIsAkwenTwiceThenHerAndTheWaveFollows) {
    start();
    enemy_turn();
    const double voices[3] = {74, 74, 70};
    // Removing the writer closes a balloon, and two frames bring up the next. mnfight stays at 1
    // through all three balloons.
    for (int b = 0; b < 3; ++b) {
        frame(2);
        ASSERT_TRUE(eng::exists<obj_writer>()) << "balloon " << b;
        EXPECT_EQ(global.typer, voices[b]) << "balloon " << b;
        EXPECT_EQ(global.mnfight, 1) << "still her talk at balloon " << b;
        menu_done();
        frame(2);
    }
    // After the last balloon no new text opens and mnfight goes to 2. balloonorder has moved from
    // 0 to 1, so the next turn has the next talk.
    frame(3);
    EXPECT_EQ(global.mnfight, 2) << "closing the last balloon starts the wave at once";
    EXPECT_EQ(q()->balloonorder, 1);
    frame(20);
    EXPECT_EQ(global.monsterattackname[0], "UlwickTornado") << "the script's first wave";
}

TEST_F(QueenBattle, EachWaveGetsItsNameLengthAndBoxAndTheHostageFadesButForTheTornado) {
    struct Case {
        double phase, phaseturn, wine;
        const char* name;
        double timer, boxy;
        bool fades, box_shown;
    };
    // The steps 0, 1 and 5 of phase 1 lead to waves 7, 3 and 9 of the script tested above. The
    // fourth row gets its wave from the pending wine, whatever its step.
    const Case cases[] = {
        {1, 0, 0, "UlwickTornado", 266, 200, false, true},
        {1, 1, 0, "Stomp", 240, 170, true, true},
        {1, 5, 0, "Plug", 300, 200, true, true},
        {2, 3, 1, "Wine", 400, 170, true, false},
    };
    for (const Case& c : cases) {
        start();
        q()->phase = c.phase;
        // Mercy of 30 fits phase 2, so the phase check keeps the phase set above.
        q()->ulwickmercy = c.phase == 2 ? 30 : 0;
        q()->phaseturn = c.phaseturn;
        q()->balloonorder = 14;  // one balloon of her own
        enemy_turn();
        // Set after the turn has opened but before the wave is picked, which comes only when her
        // talk is over.
        if (c.wine == 1) q()->usewineattack = 1;
        int peak = 0;
        // Stops on the first step that finds the attack launched, while the timer is still within
        // two frames of its full length. Balloons are removed on the way so that the talk does not
        // use up the 80 steps.
        for (int i = 0; i < 80 && q()->attacked == 0; ++i) {
            menu_done();
            frame();
            peak = std::max(peak, int(global.turntimer));
        }
        ASSERT_EQ(q()->attacked, 1) << c.name;
        EXPECT_EQ(global.monsterattackname[0], c.name);
        EXPECT_GE(global.turntimer, c.timer - 2) << c.name;
        EXPECT_LE(global.turntimer, c.timer) << c.name;
        auto* box = eng::find<obj_growtangle>(0);
        ASSERT_NE(box, nullptr) << c.name;
        EXPECT_NEAR(box->y, cameray() + c.boxy, 1) << c.name;
        EXPECT_EQ(box->sprite_index != spr("spr_nothing"), c.box_shown) << c.name;
        // Compares two truth values, so the tornado row also demands that the hostage does not
        // fade.
        EXPECT_EQ(hostage()->alphacon == 1, c.fades) << c.name;
        if (c.wine == 1) {
            EXPECT_EQ(q()->wineglasscon, 1) << "she throws the glass";
        }
        TearDown();
        SetUp();
    }
}

TEST_F(QueenBattle, HerLastSpeechDropsPlugsAndZunkasAnswerCallsThemBack) {
    start();
    // 13 is the last step of her monologue before the single random lines that start at 14.
    q()->balloonorder = 13;
    enemy_turn();
    frame(2);
    EXPECT_EQ(eng::count<obj_queen_battle_plug>(), 3);
    EXPECT_EQ(global.typer, 70);
    // The plugs need some frames to drop before they hang at con 1. Their number was checked
    // above, since this loop would pass with none.
    frame(20);
    eng::with<obj_queen_battle_plug>([](obj_queen_battle_plug& p) { EXPECT_EQ(p.con, 1) << "they hang"; });
    menu_done();
    frame();
    EXPECT_EQ(global.typer, 75) << "Zunka answers";
    eng::with<obj_queen_battle_plug>([](obj_queen_battle_plug& p) { EXPECT_EQ(p.con, 2) << "called back as she speaks"; });
    // Ten frames are enough for the called-back plugs to leave and be destroyed.
    frame(10);
    EXPECT_EQ(eng::count<obj_queen_battle_plug>(), 0);
}

TEST_F(QueenBattle, AfterHerMonologueShePicksTheFinalRemarksOrTheDrinkRemarkOnce) {
    struct Case {
        double balloonorder, final_, finalcon, drunk, drunkcount;
        int balloons;
        const char* says;  // a word of the first balloon
        double finalcon_after, drunkcount_after;
    };
    // With balloonorder 5 and the ultimate pending, the four closing balloons replace step 5 and
    // the order jumps to 14 or more. In the second row she has also drunk, but the remark is used
    // and drunkcount stays 0. In the last row the monologue step is spoken and the drink remark is
    // lost, not put off.
    const Case cases[] = {
        {5, 1, 0, 0, 0, 4, "Drank", 1, 0},    // the break in phase 4 cuts the monologue short
        {14, 2, 1, 1, 0, 1, "Still", 2, 0},   // remarks win over the drink
        {14, 0, 0, 1, 0, 1, "Too Many", 0, 1},
        {14, 0, 0, 1, 1, 1, nullptr, 0, 1},   // only once: a random line
        {13, 0, 0, 1, 0, 2, "Plugs", 0, 0},   // a monologue step due: no drink remark
    };
    for (const Case& c : cases) {
        start();
        q()->balloonorder = c.balloonorder;
        q()->usefinalattack = c.final_;
        q()->finalattackdialoguecon = c.finalcon;
        q()->drunk = c.drunk;
        q()->drunkcount = c.drunkcount;
        enemy_turn();
        frame(2);
        // The text is copied while the first balloon stands, because later balloons replace it.
        const std::string first = global.msg[0];
        if (c.says) {
            EXPECT_NE(first.find(c.says), std::string::npos) << first;
        }
        int shown = 1;
        // shown starts at 1 for the balloon already up. After each closing another is added only
        // if the talk is still going and a new text stands, so closing the last one, which starts
        // the wave, adds nothing.
        for (int i = 0; i < 300 && global.mnfight == 1; ++i) {
            if (eng::exists<obj_writer>() && i > 2) {
                menu_done();
                frame(2);
                if (global.mnfight == 1 && eng::exists<obj_writer>()) ++shown;
            } else {
                frame();
            }
        }
        EXPECT_EQ(shown, c.balloons) << first;
        EXPECT_EQ(q()->finalattackdialoguecon, c.finalcon_after) << first;
        EXPECT_EQ(q()->drunkcount, c.drunkcount_after) << first;
        EXPECT_EQ(q()->drunk, 0) << "the drink is forgotten after the turn's first balloon";
        if (c.final_ >= 1) {
            EXPECT_GE(q()->balloonorder, 14) << "the monologue never resumes";
        }
        TearDown();
        SetUp();
    }
}

TEST_F(QueenBattle, OnTheAlternateRouteSheFightsWithoutAHostageAndOffersOnlyCheck) {
    // Has to be set before start, because whether a hostage is made and which ACTs are offered is
    // settled as the battle opens.
    global.flag[sidebprogress] = 5;  // the route's second phase
    start();
    EXPECT_EQ(eng::count<obj_ulwickplug_enemy>(), 0);
    EXPECT_EQ(global.actname[0][0], "Check");
    EXPECT_EQ(global.canact[0][1], 0);
    // Row 1 is Check on this route, where the ordinary menu has Loosen.
    act(1);
    frame();
    ASSERT_TRUE(eng::exists<obj_writer>()) << "Check describes her";
    EXPECT_EQ(q()->actcon, 1);
    // Her script's first wave, the rival's tornado, becomes the spade-blowing head.
    q()->phaseturn = 0;
    // The same step, phase 1 at 0, gives wave 7 when the hostage is there.
    q()->user_event(0);
    EXPECT_EQ(q()->rr, 5);
}

TEST_F(QueenBattle, TheSoulActsHandZunkaHerBusterAndAkwenHisHealOneRowHigherUnderTheShield) {
    struct Case {
        bool shield;
        double acting;
        size_t slot;
        double spell;
    };
    // The shield's menu has no throw, so both soul ACTs move up a row: 4 and 5 become 3 and 4.
    // Slot 1 is Zunka with spell 5 and slot 2 is Akwen with spell 6.
    const Case cases[] = {{false, 4, 1, 5}, {false, 5, 2, 6}, {true, 3, 1, 5}, {true, 4, 2, 6}};
    for (const Case& c : cases) {
        start();
        if (c.shield) phase2_shield();
        // Cleared first, so a spell found later was put there by this ACT.
        global.charaction[c.slot] = 0;
        global.charspecial[c.slot] = 0;
        act(c.acting);
        ASSERT_TRUE(until([&] { return global.charspecial[c.slot] != 0; }, 120)) << "acting " << c.acting;
        const std::string at = std::string(c.shield ? "shield " : "no shield ") + std::to_string(c.acting);
        EXPECT_EQ(global.charaction[c.slot], 2) << at << ": a spell";
        EXPECT_EQ(global.charspecial[c.slot], c.spell) << at;
        EXPECT_EQ(global.chartarget[c.slot], 0) << at;
        EXPECT_EQ(c.slot == 1 ? q()->actingzun : q()->actingakw, 0) << at << ": the partner's own ACT is used up";
        TearDown();
        SetUp();
    }
}

TEST_F(QueenBattle, NinetyNineMercyDoesNotEndTheBattle) {
    start();
    // One short of the 100 that ends the battle. talked must not become -1, the value an ending
    // gives it, and 200 further frames must not start one.
    q()->ulwickmercy = 99;
    enemy_turn();
    EXPECT_NE(q()->talked, -1);
    frame(200);
    EXPECT_EQ(q()->endcon, 0);
    EXPECT_EQ(global.fighting, 1);
}

// Asked for a double throw, Zunka hurls Vrell and then Akwen; each flight is steered into
// `hits` uncut targets or clear of them all.
class QueenDoubleThrow : public QueenBattle {
protected:
    // Compares all three heroes at once, so a figure that is wrongly shown fails as surely as one
    // that is wrongly hidden.
    static bool figure_shown(bool vrell, bool zunka, bool akwen) {
        return eng::find<obj_herovrell>(0)->visible == vrell && eng::find<obj_herozunka>(0)->visible == zunka &&
               eng::find<obj_heroakwen>(0)->visible == akwen;
    }
    // A thrown hero stays in the world after the flight, so only one with con 0 counts. Null means
    // that nobody is in the air.
    static obj_queen_vrellthrown* flying() {
        obj_queen_vrellthrown* r = nullptr;
        eng::with<obj_queen_vrellthrown>([&](obj_queen_vrellthrown& x) {
            if (x.con == 0) r = &x;
        });
        return r;
    }
    void fly(int hits) {
        // The goal is a total, counted from the wires already cut, so the second flight does not
        // count the cuts of the first.
        const double goal = q()->wirescut + hits;
        eng::with<obj_queen_throwtarget>([](obj_queen_throwtarget& t) { t.stopmoving = 1; });
        for (int i = 0; i < 40; ++i) {
            obj_queen_vrellthrown* r = flying();
            if (!r) return;
            bool aimed = false;
            eng::with<obj_queen_throwtarget>([&](obj_queen_throwtarget& t) {
                if (t.collided == 1) return;
                // At most one target is put in the path per frame, and none once the goal is
                // reached. Lining up several at once could cut more wires than asked for.
                if (q()->wirescut < goal && !aimed) {
                    t.x = r->x + r->hspeed() - t.x_offset;
                    t.y = r->y + r->vspeed();
                    aimed = true;
                } else {
                    t.x = r->x - 400;
                    t.y = r->y + 300;
                }
            });
            frame();
        }
    }
    // throwX set to 1 before the ACT is what asks for the double throw. Phase 1 has two wires, so
    // one cut beforehand leaves a single target.
    void begin(double wirescut_before) {
        start();
        q()->phase = 1;
        q()->wirescut = wirescut_before;
        q()->throwX = 1;
        act(3);
        ASSERT_TRUE(until([] { return eng::exists<obj_queen_throwvrell>() && eng::exists<obj_queen_throwtarget>(); }, 120));
    }
};

TEST_F(QueenDoubleThrow, VrellThenAkwenAreThrownAndAkwensReturnEndsTheAct) {
    struct Case {
        int first, second;
        double mercy;
    };
    // Phase 1 starts with two wires worth 12.5 each; the hand-over rounds up.
    for (const Case c : {Case{1, 1, 25}, Case{0, 1, 13}, Case{0, 0, 0}}) {
        begin(0);
        const std::string at = std::to_string(c.first) + "+" + std::to_string(c.second);
        EXPECT_TRUE(figure_shown(false, false, false)) << at << ": all three are in the throw";
        obj_queen_throwvrell* aimer = eng::find<obj_queen_throwvrell>(0);
        EXPECT_EQ(aimer->throwXcon, 1) << at;
        frame(3);
        press(Button::menu);
        ASSERT_NE(flying(), nullptr) << at;
        EXPECT_EQ(eng::count<obj_queen_akwenthrown>(), 0) << at << ": Vrell goes first";
        fly(c.first);
        // Vrell runs home; Akwen stays in the throw and is readied while the text is read.
        ASSERT_TRUE(until([] {
            auto* a = eng::find<obj_queen_throwvrell>(0);
            return a && a->throwXcon == 3;
        }, 300)) << at;
        EXPECT_TRUE(figure_shown(true, false, false)) << at;
        EXPECT_EQ(eng::find<obj_queen_throwvrell>(0)->sprite_index, spr("spr_zunkab_throwakwenready")) << at;
        EXPECT_EQ(q()->actcon, 34) << at << ": the ACT waits for the second throw";
        // The text is closed first so that the press goes to the throw.
        menu_done();
        press(Button::menu);
        obj_queen_vrellthrown* second = flying();
        ASSERT_NE(second, nullptr) << at;
        EXPECT_EQ(second->hero, 1) << at << ": Akwen is thrown second";
        EXPECT_EQ(second->sprite_index, spr("spr_akwenb_thrown")) << at;
        fly(c.second);
        // Both flights add to the same count of cut wires.
        EXPECT_EQ(q()->wirescut, c.first + c.second) << at;
        ASSERT_TRUE(until([] { return q()->actcon == 0 || global.myfight != 3; }, 400)) << at;
        frame(10);
        EXPECT_EQ(q()->ulwickmercy, c.mercy) << at;
        EXPECT_TRUE(figure_shown(true, true, true)) << at;
        EXPECT_FALSE(eng::exists<obj_queen_throwvrell>()) << at;
        EXPECT_FALSE(eng::exists<obj_queen_throwtarget>()) << at;
        EXPECT_FALSE(eng::exists<obj_queen_throw_controller>()) << at;
        TearDown();
        SetUp();
    }
}

TEST_F(QueenDoubleThrow, WhenVrellCutsTheLastWireAkwenIsNotThrown) {
    begin(1);  // one wire fewer: a single target
    ASSERT_EQ(eng::count<obj_queen_throwtarget>(), 1);
    frame(3);
    press(Button::menu);
    fly(1);
    bool akwen_thrown = false;
    // The flag is kept up to date inside the wait, because Akwen could be thrown and gone again
    // before the ACT ends.
    ASSERT_TRUE(until([&] {
        akwen_thrown = akwen_thrown || eng::exists<obj_queen_akwenthrown>();
        return q()->actcon == 0 || global.myfight != 3;
    }, 400));
    frame(10);
    EXPECT_FALSE(akwen_thrown);
    EXPECT_EQ(q()->ulwickmercy, 13);
    EXPECT_TRUE(figure_shown(true, true, true));
    EXPECT_FALSE(eng::exists<obj_queen_throwvrell>());
    EXPECT_FALSE(eng::exists<obj_queen_throw_controller>());
}

TEST_F(QueenDoubleThrow, HerOwnThrowActStaysASingleThrow) {
    // Uses start rather than begin, so throwX keeps the value the battle gives it and the aimer's
    // throwXcon stays 0.
    start();
    act(3);
    ASSERT_TRUE(until([] { return eng::exists<obj_queen_throwvrell>(); }, 120));
    EXPECT_EQ(eng::find<obj_queen_throwvrell>(0)->throwXcon, 0);
    EXPECT_TRUE(eng::find<obj_heroakwen>(0)->visible) << "Akwen watches";
}

TEST_F(QueenDoubleThrow, WithManualAimUpAndDownSteerTheAimAndNothingSweeps) {
    start();
    // Has to be set before the ACT, whose text and aimer both depend on it.
    q()->aimact = 1;
    act(3);
    ASSERT_TRUE(until([] { return eng::exists<obj_queen_throwvrell>(); }, 120));
    obj_writer* w = eng::find<obj_writer>(0);
    ASSERT_NE(w, nullptr);
    EXPECT_NE(w->mystring.find("UP and DOWN"), std::string::npos) << w->mystring;
    const int aimer = eng::find<obj_queen_throwvrell>(0)->id;
    // The aimer is looked up by id on each reading, so no pointer is kept while frames run.
    auto angle = [&] { return eng::get<obj_queen_throwvrell>(aimer)->angle; };
    frame(10);
    EXPECT_EQ(angle(), 0) << "no sweep";
    hold({Button::up});
    // Thirty frames are more than the way from 0 to 42 needs, so the value read is the stop and
    // not a point on the way. The same time covers the 44 down to -2.
    frame(30);
    EXPECT_EQ(angle(), 42) << "up stops at the top of the range";
    // Up is let go before down is held, so the two never pull against each other.
    release_all();
    hold({Button::down});
    frame(30);
    EXPECT_EQ(angle(), -2) << "down stops at the bottom";
    release_all();
}

}  // namespace
