// The rival's coaster battle: bump rides (which lanes his cart takes, in what order, and the
// mercy they hand over as one number), his talk and attack order, and the closing of his
// own that ends the battle whatever ended it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/world.h"
#include "game/battle/enemy/enemy.h"
#include "game/battle/enemy/tables.h"
#include "game/battle/present/heroes.h"
#include "game/battle/bullets/obj_dbulletcontroller.h"
#include "game/bosses/rival/coaster.h"
#include "game/bosses/rival/rival.h"
#include "game/core/flags.h"
#include "game/state/globals.h"
#include "game/text/obj_writer.h"
#include "tests/game/battle/enemy/enemy_fixture.h"

namespace {

using be_test::BattleRoom;

// Builds the same battle as a real encounter and adds ride(), which plays a whole bump ride and
// records what happened. The turn and ACT fixtures below derive from it, so they share the rival
// pointer and the cart lookups.
class CoasterRide : public BattleRoom {
protected:
    // Not owned here. It points into the current room and is replaced whenever SetUp runs again.
    obj_ulwickb_enemy* rival = nullptr;
    void SetUp() override {
        BattleRoom::SetUp();
        party({1, 2, 3});
        eng::world().create<obj_herovrell>(80, 140);
        eng::world().create<obj_herozunka>(80, 220);
        eng::world().create<obj_heroakwen>(80, 300);
        global.encounterno = 58;
        global.monster = {0, 0, 0};
        scr_encountersetup(58);
        scr_monster_statreset(0);
        scr_monster_makeinstance(0);
        // The cast is unchecked and relies on encounter 58 putting this enemy type in slot 0; the
        // assertion below catches only an empty slot.
        rival = static_cast<obj_ulwickb_enemy*>(monster_in_slot(0));
        ASSERT_NE(rival, nullptr);
        frame(3);
    }
    o_coaster_hero* cart(int hero) {
        o_coaster_hero* found = nullptr;
        eng::with<o_coaster_hero>([&](o_coaster_hero& h) {
            if (h.HeroID == hero) found = &h;
        });
        return found;
    }
    // Looked up afresh on each call, so it still finds the right instance after a test rebuilds
    // the room.
    o_coaster_controller* controller() { return eng::find<o_coaster_controller>(0); }
    // Runs the ride the accepted Bumps ask for; the order in which the carts set off, the
    // frames until the ride closed, and the mercy seen while it ran.
    struct Ride {
        std::vector<int> order;
        int frames = 0;
        double mercy_while_running = 0;
    };
    // Sets the accepted Bumps by hand, skipping the ACT menu, then steps frames until the
    // controller's actcon leaves 1. It returns in the very frame the ride closes, so callers see
    // values the close has just written.
    Ride ride(bool vrell, bool zunka, bool akwen) {
        rival->vrellcoaster = vrell;
        rival->zuncoaster = zunka;
        rival->akwcoaster = akwen;
        rival->rideactgo = 1;
        rival->start_ride();
        Ride r;
        std::vector<double> was(3, 0);
        // The cap of 600 frames keeps a ride that does not close from hanging the test.
        for (int f = 0; f < 600 && controller()->actcon == 1; ++f) {
            // Sampled before the frame runs, so the mercy added by the closing frame is left out:
            // for Vrell alone this stays 0 while global.mercymod[0] ends at 6.
            r.mercy_while_running = global.mercymod[0];
            frame();
            ++r.frames;
            for (int h = 0; h < 3; ++h) {
                // A cart sets off when its con goes from 0 to 1. Carts starting in the same frame
                // would be listed by hero number, so an expected order of 2, 1, 0 also proves they
                // started in different frames.
                if (was[size_t(h)] == 0 && cart(h)->con == 1) r.order.push_back(h);
                was[size_t(h)] = cart(h)->con;
            }
        }
        return r;
    }
};

TEST_F(CoasterRide, TheBattleStandsTheThreeCartsOnTheirLanesAndTheRivalsCartOnTheRight) {
    const double lanes[3] = {149, 209, 269}, rests[3] = {100, 80, 60};
    for (int h = 0; h < 3; ++h) {
        ASSERT_NE(cart(h), nullptr);
        EXPECT_EQ(cart(h)->y, lanes[h]);
        // The resting place is read from xstart, which does not depend on where the cart is at
        // this moment.
        EXPECT_EQ(cart(h)->xstart, rests[h]);
        EXPECT_TRUE(cart(h)->visible) << "shown one frame after the set-up";
        EXPECT_EQ(controller()->yspot[size_t(h)], lanes[h]);
    }
    auto* u = eng::find<o_coaster_ulwick>(0);
    ASSERT_NE(u, nullptr);
    EXPECT_EQ(u->xstart, 470);
    EXPECT_EQ(u->ystart, 203);
    EXPECT_EQ(u->mode, 0) << "no obstacles in this battle";
}

TEST_F(CoasterRide, VrellAloneBumpsOnceAndTheRideHandsOverSixMercyWhenItCloses) {
    const Ride r = ride(true, false, false);
    EXPECT_EQ(r.order, (std::vector<int>{0}));
    EXPECT_EQ(r.mercy_while_running, 0) << "mercy comes only with the close";
    EXPECT_EQ(global.mercymod[0], 6);
    EXPECT_EQ(controller()->actcon, 0);
    EXPECT_EQ(rival->actcon, 1) << "his ACT handling goes on";
    EXPECT_EQ(rival->rideactgo, 0);
    EXPECT_EQ(rival->bumpwait, 1);
    // Still the full ten, because ride() stops at the close and no later frame has counted it
    // down.
    EXPECT_EQ(rival->alarm[7], 10) << "the talk waits ten frames";
    for (int h = 0; h < 3; ++h) EXPECT_EQ(cart(h)->con, 0) << "every cart back at rest";
}

TEST_F(CoasterRide, AllThreeRideAkwenFirstThenZunkaThenVrellForEighteenAtOnce) {
    const Ride r = ride(true, true, true);
    EXPECT_EQ(r.order, (std::vector<int>{2, 1, 0}));
    EXPECT_EQ(r.mercy_while_running, 0);
    // Six for each of the three carts, handed over in one sum.
    EXPECT_EQ(global.mercymod[0], 18);
    EXPECT_EQ(rival->bumpactfast, 0) << "cleared by the close";
}

TEST_F(CoasterRide, ZunkaAndAkwenRideAndVrellsLaneIsNeverTaken) {
    const Ride r = ride(false, true, true);
    EXPECT_EQ(r.order, (std::vector<int>{2, 1}));
    EXPECT_EQ(cart(0)->con, 0);
    // Two carts at six each; Vrell adds nothing as he did not ride.
    EXPECT_EQ(global.mercymod[0], 12);
}

TEST_F(CoasterRide, AFullyMercifulRideAddsNothingAndARideToAHundredStartsHisClosing) {
    global.mercymod[0] = 100;
    ride(true, false, false);
    EXPECT_EQ(global.mercymod[0], 100);
    EXPECT_EQ(rival->endcon, 1);
    // The first half left endcon at 1, so the room is cleared and SetUp is called by hand. That
    // also points rival at the new enemy, which the second ride needs.
    make_room(0, 0);
    SetUp();
    // 96 plus 6 would be 102, so this ride checks the cap as well as the closing.
    global.mercymod[0] = 96;
    ride(true, false, false);
    EXPECT_EQ(global.mercymod[0], 100) << "kept at its maximum";
    EXPECT_EQ(rival->endcon, 1);
}

TEST_F(CoasterRide, TheFirstBumpOfAnUnhurtRivalThrowsAHeartAndTheCartSmokesOnceWornDown) {
    ride(true, false, false);
    auto* u = eng::find<o_coaster_ulwick>(0);
    EXPECT_EQ(u->kiss, 1);
    // Just under half health, which is enough for the cart to count as worn down on the next
    // frame.
    global.monsterhp[0] = global.monstermaxhp[0] / 2 - 1;
    frame();
    EXPECT_EQ(u->kiss, 0);
    EXPECT_EQ(u->smokestart, 1);
    const int burst = eng::count<obj_ulwick_smoke>();
    EXPECT_EQ(burst, 8);
    // The burst of eight is checked in the frame it appears; after 32 more frames there must still
    // be smoke about, so it goes on beyond the first burst.
    frame(32);
    EXPECT_EQ(u->smokestart, 1);
    EXPECT_GE(eng::count<obj_ulwick_smoke>(), 1);
}

// ---- his turns -------------------------------------------------------------------------------

class RivalTurns : public CoasterRide {
protected:
    // One enemy turn: his talk (every balloon closed as it comes), then his attack.
    std::string turn(std::vector<std::string>* lines = nullptr) {
        // Talk and attack run once per turn behind these marks, so both are reset along with the
        // timer. bumpwait is cleared too, since a closed ride leaves it at 1.
        rival->talked = 0;
        rival->attacked = 0;
        rival->rtimer = 0;
        rival->bumpwait = 0;
        global.mnfight = 1;
        global.myfight = -1;
        for (int f = 0; f < 200 && global.mnfight == 1; ++f) {
            frame();
            eng::with<obj_writer>([&](obj_writer& w) {
                // The text is copied before the writer goes, because the next balloon reuses
                // global.msg[0]. Destroying the writer is what lets the talk move on without
                // button presses.
                if (lines) lines->push_back(global.msg[0]);
                w.instance_destroy();
            });
        }
        for (int f = 0; f < 40 && rival->attacked == 0; ++f) frame();
        // A controller left over would carry its attack into the next turn.
        eng::with<obj_dbulletcontroller>([](obj_dbulletcontroller& c) { c.instance_destroy(); });
        global.mnfight = 0;
        return global.monsterattackname[0];
    }
};

TEST_F(RivalTurns, EightTurnsRunTheRotationAcrossTheCarBreakingTalk) {
    std::vector<std::string> names;
    for (int t = 0; t < 8; ++t) {
        if (t == 6) global.mercymod[0] = 60;  // both follow-ups are due at this talk
        names.push_back(turn());
    }
    // The attacks repeat in threes, so index 6 (6 % 3 = 0) must be Tornado again. The extra talk
    // at that turn may neither skip a step nor repeat one.
    EXPECT_EQ(names, (std::vector<std::string>{"Tornado", "Chirashi", "SpearBlast", "Tornado", "Chirashi",
                                                "SpearBlast", "Tornado", "Chirashi"}));
}

TEST_F(RivalTurns, FiveStoryTalksThenTheBumpLinesEachOnceWithTheCarBreakingPairFirst) {
    std::vector<int> balloons;
    for (int t = 0; t < 5; ++t) {
        std::vector<std::string> lines;
        turn(&lines);
        balloons.push_back(int(lines.size()));
    }
    EXPECT_EQ(balloons, (std::vector<int>{1, 1, 1, 1, 2})) << "the fifth story line has a follow-up";
    // Raised only after the five story talks, so the bump lines become due at the sixth.
    global.mercymod[0] = 60;
    std::vector<std::string> sixth;
    turn(&sixth);
    // Also guards the indexing below: balloons 0 and 1 are the car-breaking pair, 2 and 3 the
    // first-bump pair.
    ASSERT_EQ(sixth.size(), 4u) << "car-breaking pair, then the restarted talk's first-bump pair";
    EXPECT_NE(sixth[0].find("falling apart"), std::string::npos);
    EXPECT_NE(sixth[2].find("No bumping"), std::string::npos);
    EXPECT_EQ(rival->bumpedfirsttime, 1);
    EXPECT_EQ(rival->bumpedpast50percent, 1);
    std::vector<std::string> seventh;
    turn(&seventh);
    // Mercy is still 60 here, so a single balloon shows that the two marks checked above, not the
    // mercy value, keep the pairs from coming back.
    EXPECT_EQ(seventh.size(), 1u) << "each said once";
}

TEST_F(RivalTurns, TheAttacksAskTheControllerForTheirPatternsAndTurnLengths) {
    struct Case {
        const char* name;
        double type, difficulty, timer;
    };
    // The rows must stay in rotation order, because the loop runs one turn per row from a fresh
    // battle and cannot pick an attack.
    const Case cases[3] = {{"Tornado", 8, 0, 210}, {"Chirashi", 10, 2, 180}, {"SpearBlast", 9, 1, 200}};
    for (const Case& c : cases) {
        rival->talked = 0;
        rival->attacked = 0;
        rival->rtimer = 0;
        global.mnfight = 1;
        // Cleared so that an earlier turn cannot satisfy the length check: Tornado's 210 left
        // standing would pass for Chirashi's 180.
        global.turntimer = 0;
        for (int f = 0; f < 50 && global.mnfight == 1; ++f) {
            frame();
            eng::with<obj_writer>([](obj_writer& w) { w.instance_destroy(); });
        }
        obj_dbulletcontroller* made = nullptr;
        int at = 0;
        for (int f = 1; f <= 20 && !made; ++f) {
            frame();
            made = eng::find<obj_dbulletcontroller>(0);
            // Read in the frame the controller first appears, which fixes the moment of the attack
            // at rtimer 16.
            if (made) at = int(rival->rtimer);
        }
        ASSERT_NE(made, nullptr) << c.name;
        EXPECT_EQ(at, 16) << c.name;
        EXPECT_EQ(global.monsterattackname[0], c.name);
        EXPECT_EQ(made->type, c.type) << c.name;
        EXPECT_EQ(made->difficulty, c.difficulty) << c.name;
        EXPECT_EQ(made->damage, 50) << c.name;
        EXPECT_GE(global.turntimer, c.timer) << c.name;
        // Without this the next row's search would find the old controller at once.
        made->instance_destroy();
        global.mnfight = 0;
    }
}

// ---- his ACTs --------------------------------------------------------------------------------

class RivalActs : public CoasterRide {
protected:
    // The ACT phase until the ride starts or the answers move on.
    void answer() {
        global.myfight = 3;
        // Balloons are closed as they come so the answers keep moving; the loop ends when the ride
        // starts, or after 30 frames.
        for (int f = 0; f < 30 && rival->bumpactstarted == 0; ++f) {
            frame();
            eng::with<obj_writer>([](obj_writer& w) { w.instance_destroy(); });
        }
    }
};

TEST_F(RivalActs, BumpXStartsARideOfAllThreeAtOnce) {
    rival->acting = 3;
    answer();
    EXPECT_EQ(rival->bumpactstarted, 1);
    // Bump X sets this, while the two separate Bumps in the next test leave it at 0.
    EXPECT_EQ(rival->bumpactfast, 1);
    EXPECT_EQ(rival->vrellgo, 1);
    EXPECT_EQ(rival->zunkago, 1);
    EXPECT_EQ(controller()->actcon, 1);
}

TEST_F(RivalActs, VrellsBumpWithZunkasWaitsForZunkasAnswerAndShowsOneNarration) {
    rival->acting = 2;
    rival->actingzun = 1;
    global.currentactingchar = 0;
    global.myfight = 3;
    // This frame handles Vrell's answer alone: his Bump is accepted, but the ride has yet to
    // start.
    frame();
    EXPECT_EQ(rival->rideactgo, 1);
    EXPECT_EQ(rival->vrellcoaster, 1);
    // The first narration must be gone, or the check for a second one would find it.
    eng::with<obj_writer>([](obj_writer& w) { w.instance_destroy(); });
    global.currentactingchar = 1;  // the next answer is Zunka's
    rival->actconzun = 1;
    frame();
    EXPECT_FALSE(eng::exists<obj_writer>()) << "the ride was accepted already: no second narration";
    EXPECT_EQ(rival->bumpactstarted, 1);
    EXPECT_EQ(rival->bumpactfast, 0);
    // Two more frames let the first cart leave. Zunka goes before Vrell, the same order as in the
    // ride of all three.
    frame(2);
    EXPECT_EQ(cart(1)->con, 1) << "Zunka's cart set off";
    EXPECT_EQ(cart(0)->con, 0) << "Vrell's waits for the rival's cart";
}

}  // namespace
