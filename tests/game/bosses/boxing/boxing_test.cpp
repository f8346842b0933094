// The robot boxing duel without a battle around it: the two robots in a plain room, the HUD
// and graze box they make, hitboxes placed by hand.
#include <gtest/gtest.h>

#include "engine/assets/sprite.h"
#include "engine/assets/sprite_index.h"
#include "engine/audio/audio.h"
#include "engine/base/paths.h"
#include "engine/base/random.h"
#include "engine/core/world.h"
#include "game/bosses/boxing/boxing.h"
#include "game/bosses/boxing/backdrop.h"
#include "game/bosses/boxing/fx.h"
#include "game/bosses/boxing/intro.h"
#include "game/bosses/boxing/loss.h"
#include "game/bosses/boxing/modes.h"
#include "game/bosses/boxing/move_precise.h"
#include "game/bosses/boxing/o_boxingcontroller.h"
#include "game/bosses/boxing/o_boxingqueen.h"
#include "game/bosses/boxing/scaled_pictures.h"
#include "game/bosses/boxing/obj_ridodazuz_enemy.h"
#include "game/bosses/boxing/wheels.h"
#include "game/bosses/boxing/baseball.h"
#include "game/bosses/boxing/bg_attack.h"
#include "game/bosses/boxing/bullet_turns.h"
#include "game/bosses/boxing/final.h"
#include "game/battle/bullets/obj_dbulletcontroller.h"
#include "game/battle/present/growtangle.h"
#include "game/battle/present/dmgwriter.h"
#include "game/battle/present/heart.h"
#include "game/core/find.h"
#include "game/core/view.h"
#include "game/screen/afterimages.h"
#include "engine/base/mathx.h"
#include "game/core/flags.h"
#include "game/core/sound.h"
#include "game/frontend/device_failure.h"
#include "game/text/obj_writer.h"
#include "game/util/names.h"
#include "tests/engine/core/alloc_counter.h"
#include "tests/game/bosses/boxing/duel_fixture.h"
#include "tests/game/overworld/ow_fixture.h"
#include "engine/render/draw_basic.h"
#include "engine/render/surface.h"
#include "engine/assets/image.h"

namespace {

using ow_test::Button;

// Plays the boxing duel one frame at a time: a test writes state straight into the robot, the
// queen or the HUD, steps frames, and compares the result with exact frame numbers and damage.
// DuelStage supplies the two fighters, and this class adds a hitbox dropped on the robot and
// lookups for the HUD and sounds. Loss builds the duel through the giant enemy instead, Attacks
// and Wheels start one chosen attack, and BoxingBackdrop leaves the fighters out and compares
// pictures. Since the state lives in fields and global, cases that share a test must reset what
// the previous one left.
class Duel : public boxing_test::DuelStage {
protected:
    o_boxing_hitbox* box_on_robot(double damage) {
        // Placed 60 pixels above the robot's origin, so that it lies over the body. The box is
        // returned before any collision has run, which lets the caller change its timer or its
        // hit_ flags first.
        auto* b = make_hitbox(robot->x, robot->y - 60, 2.8, 5);
        b->damage = damage;
        return b;
    }
    o_boxinghud* hud() { return boxing::hud(); }
    static bool sounding(const char* name) { return snd_is_playing(snd_find(name)); }
};

// ---- the moves, frame by frame ----

TEST_F(Duel, APunchStrikesThreeFramesAfterItsPressAndOnlyOnce) {
    start_turn();
    press(Button::confirm);
    EXPECT_EQ(robot->punchcon, 2);
    EXPECT_EQ(robot->drawflip, 0) << "confirm is the left punch";
    frame(2);
    EXPECT_EQ(robot->punchcon, 2);
    // press() has already stepped one frame, the one that takes the button. These two frames are
    // still wind-up, so her bar must be untouched.
    EXPECT_EQ(queen->health_count, 1000);
    frame(1);
    EXPECT_EQ(robot->punchcon, 4.5) << "the strike came 3 frames after the press";
    EXPECT_EQ(queen->health_count, 1000 - 35) << "round 1: 28 x 1.25";
    // Long enough for the whole punch to play out; a second strike from the same press would show
    // as 930 instead of 965.
    frame(40);
    EXPECT_EQ(queen->health_count, 1000 - 35) << "one press, one blow";
}

TEST_F(Duel, PressesTogetherStartTheMoveTheOrderPicks) {
    struct Case {
        std::vector<Button> keys;
        double punchcon, dodgecon, duckcon, drawflip;
    };
    // Each row lists buttons that go down in the same frame, then the one move that may start. A
    // zero in the other columns matters as much as the 2: two moves must not run side by side.
    const Case cases[] = {
        {{Button::confirm, Button::cancel}, 2, 0, 0, 0},      // both punches: the left one
        {{Button::left, Button::right, Button::down}, 0, 2, 0, 1},  // a left dodge
        {{Button::right, Button::down}, 0, 2, 0, 0},          // a right dodge
        {{Button::down}, 0, 0, 2, 1},                         // a duck keeps the facing
        {{Button::cancel, Button::left}, 2, 0, 0, 1},         // a punch beats a move
    };
    start_turn();
    queen->invincible_l = queen->invincible_r = 1;  // the punches miss: she never answers
    for (const Case& c : cases) {
        // Event 1 puts the robot back to rest, so a move from the previous row cannot block this
        // one.
        robot->user_event(1);
        // Written into the input arrays by hand because press() steps a frame for one button, and
        // the buttons of a row have to arrive together.
        for (Button b : c.keys) global.input_pressed[size_t(b)] = global.input_held[size_t(b)] = 1;
        frame();
        release_all();
        SCOPED_TRACE(&c - cases);
        EXPECT_EQ(robot->punchcon, c.punchcon) << c.keys.size() << " keys";
        EXPECT_EQ(robot->dodgecon, c.dodgecon) << c.keys.size() << " keys";
        EXPECT_EQ(robot->duckcon, c.duckcon) << c.keys.size() << " keys";
        EXPECT_EQ(robot->drawflip, c.drawflip) << c.keys.size() << " keys";
        frame(60);
    }
}

TEST_F(Duel, TheLastTwoFramesOfTheTurnTakeNoPunchWhileSheIsNotAttacking) {
    start_turn();
    // The timer loses one each frame, so the punch is tried with 2 left and the dodge with 1 left.
    // Neither may start, nor stay buffered for later.
    robot->boxingtimer = 2;
    press(Button::confirm);
    EXPECT_EQ(robot->punchcon, 0);
    press(Button::left);
    EXPECT_EQ(robot->dodgecon, 0) << "the move buffer is cleared as well";
}

TEST_F(Duel, APunchCancelsIntoADodgeOnlyNearTheGround) {
    start_turn();
    queen->invincible_l = 1;  // the punch misses and falls back
    press(Button::confirm);
    while (robot->punchcon != 5) frame();
    // y grows downwards, so a value below 370 means the robot is still high up. The assertion
    // makes sure the next press really tests the refused cancel.
    ASSERT_LT(robot->y, 370);
    press(Button::right);
    EXPECT_EQ(robot->dodgecon, 0) << "high above the ground the fall goes on";
    while (robot->y <= 370 && robot->punchcon == 5) frame();
    // The robot is now past 370 and still falling in state 5, so the same button that was refused
    // above must end the punch and start the dodge in a single frame.
    global.input_pressed[size_t(Button::right)] = 1;
    frame();
    release_all();
    EXPECT_EQ(robot->punchcon, 0);
    EXPECT_EQ(robot->dodgecon, 2);
}

// ---- hits on the robot ----

TEST_F(Duel, TheDamageTiersFollowTheLossesAndTheTurnsDamage) {
    struct Case {
        double losses, damage, defend;
        std::vector<double> taken;
    };
    // With no losses a box of 25 deals full damage until 75 has been taken, then 60 percent (15)
    // three times up to 120, then 10. With five losses 30 drops to 18 after 60 taken. Defending
    // turns 40 into 30, three quarters.
    const Case cases[] = {
        {0, 25, 0, {25, 25, 25, 15, 15, 15, 10}},
        {7, 20, 0, {20, 20, 12, 10, 10}},
        {5, 30, 0, {30, 30, 18, 18, 10}},
        {0, 40, 1, {30}},
    };
    for (const Case& c : cases) {
        global.flag[velflags::boxinglosses] = c.losses;
        global.hp[1] = global.maxhp[1] = 250;
        // The tiers are chosen by this running total, so it has to start from zero in each row and
        // is left to grow within the row.
        robot->damagetakenthisturn = 0;
        robot->defend = c.defend;
        for (double want : c.taken) {
            // A hit leaves the robot invincible, and the next box of the row would otherwise do
            // nothing.
            robot->invincible = 0;
            const double before = global.hp[1];
            auto* b = box_on_robot(c.damage);
            // Called directly instead of through a frame's collisions, so that exactly one hit is
            // measured; the box is then destroyed before it can touch the robot again.
            robot->on_hitbox(*b);
            b->instance_destroy();
            EXPECT_EQ(before - global.hp[1], want) << "losses " << c.losses << ", box " << c.damage;
        }
    }
}

TEST_F(Duel, DodgingAndDuckingProtectOnlyFromBoxesThatAllowIt) {
    struct Case {
        double dodging, ducking, hit_dodging, hit_ducking;
        bool hurt;
    };
    // A dodge or a duck protects unless the box carries the matching hit_ flag: rows two and four
    // set the flag and hurt, rows one and three leave it clear and do not. The last row has no
    // protection at all.
    const Case cases[] = {
        {1, 0, 0, 0, false}, {1, 0, 1, 0, true}, {0, 1, 0, 0, false},
        {0, 1, 0, 1, true},  {0, 0, 0, 0, true},
    };
    for (const Case& c : cases) {
        robot->user_event(1);
        robot->invincible = 0;
        global.hp[1] = 200;
        robot->dodging = c.dodging;
        robot->ducking = c.ducking;
        auto* b = box_on_robot(25);
        b->hit_dodging = c.hit_dodging;
        b->hit_ducking = c.hit_ducking;
        robot->on_hitbox(*b);
        b->instance_destroy();
        EXPECT_EQ(global.hp[1] < 200, c.hurt) << c.dodging << c.ducking << c.hit_dodging << c.hit_ducking;
        // The hurt state is checked next to the HP, so a blocked box must not make the robot
        // flinch either.
        EXPECT_EQ(robot->hurtcon == 1, c.hurt);
    }
}

TEST_F(Duel, AHitGivesEighteenFramesOfInvincibility) {
    start_turn();
    auto* b = box_on_robot(25);
    frame();  // touched in this frame's collisions
    EXPECT_EQ(global.hp[1], 175);
    EXPECT_EQ(robot->invincible, 1);
    b = box_on_robot(25);
    // The second box has to outlive the invincibility, so that it is still in contact at the
    // moment the protection ends. Its hit then takes the HP from 175 to 150.
    b->timer = 100;
    frame(17);
    EXPECT_EQ(global.hp[1], 175) << "the next 17 frames are safe";
    frame(2);
    EXPECT_EQ(global.hp[1], 150) << "the 18th frame of invincibility is its last";
}

TEST_F(Duel, AnEmptiedRobotIsDefeatedWithOneHpLeftAndTheLossCounterStopsAtTen) {
    start_turn();
    global.flag[velflags::boxinglosses] = 9;
    // A box of 25 against 20 HP would go below zero; the defeat leaves 1 instead. The loss counter
    // starts at 9, one short of its limit.
    global.hp[1] = 20;
    box_on_robot(25);
    frame();
    EXPECT_EQ(global.hp[1], 1);
    EXPECT_EQ(robot->dead, 0.5);
    EXPECT_EQ(global.flag[velflags::boxinglosses], 10);
    frame();
    EXPECT_EQ(robot->dead, 1);
    EXPECT_EQ(robot->cancontrol, 0);
    // Event 3 is the defeat itself. Running it once more would count an eleventh loss if the
    // counter had no limit.
    robot->user_event(3);
    EXPECT_EQ(global.flag[velflags::boxinglosses], 10) << "never past ten";
    frame(40);
    EXPECT_GT(robot->y, 480) << "it fell out of the picture";
    EXPECT_EQ(queen->state, 0) << "and she no longer attacks";
}

// ---- punches landing ----

TEST_F(Duel, ALandedPunchTakesByRoundModeAndOverride) {
    struct Case {
        double rounds, override_damage, defend, hurt_sprite, expected;
    };
    // The first column is the HUD's count of rounds still to come, so 2 means round 1 and 1 means
    // round 2. DEFEND gives 28 x 0.8 = 22.4, rounded up to 23, and an override of 100 in round 1
    // gives 125 even while defending.
    const Case cases[] = {
        {2, 0, 0, 0, 35},       // round 1: 28 × 1.25
        {1, 0, 0, 0, 28},       // round 2
        {1, 0, 0, 1, 14},       // on her hurt sprite: half
        {1, 0, 1, 0, 23},       // DEFEND: 28 × 0.8 rounded up
        {2, 1, 1, 0, 1},        // a FIGHT of 0 points deals exactly 1
        {2, 100, 1, 0, 125},    // an override takes the round factor, not DEFEND
    };
    for (const Case& c : cases) {
        hud()->sub_healthbar_count = c.rounds;
        queen->health_count = 1000;
        queen->user_event(1);
        // Half damage depends on the sprite she shows when the punch lands, so it is chosen here,
        // after the event that brings her back from the previous row.
        queen->sprite_index = eng::sprite_find(c.hurt_sprite ? "spr_bqueen_hurt" : "spr_bqueen_idle");
        robot->defend = c.defend;
        robot->damageoverride = c.override_damage;
        robot->drawflip = 1;
        // State 3 is the strike. Starting there skips the wind-up, and the punch is settled within
        // the one frame below.
        robot->punchcon = 3;
        robot->hitattempt = 0;
        frame();
        EXPECT_EQ(1000 - queen->health_count, c.expected)
            << "round " << 3 - c.rounds << ", override " << c.override_damage;
        // An override is good for one punch: landing must clear it, or the next ordinary punch
        // would deal its damage again.
        EXPECT_EQ(robot->damageoverride, 0);
        robot->actpunchtimer = 0;
        robot->user_event(1);
    }
}

TEST_F(Duel, EveryLandedPunchGivesTwoAndAHalfTpAndAPerfectFightFiveMore) {
    // Gives the gauge room, so that the sums below are not cut off by a lower maximum.
    global.maxtension = 250;
    robot->punchcon = 3;
    frame();
    EXPECT_EQ(global.tension, 2.5);
    robot->user_event(1);
    queen->user_event(1);
    robot->damageoverride = 50;
    robot->tpoverride = 5;
    robot->punchcon = 3;
    robot->hitattempt = 0;
    frame();
    // 2.5 from the first punch, then 2.5 + 5 from the second, whose tpoverride adds to the usual
    // gain and does not replace it.
    EXPECT_EQ(global.tension, 10);
}

TEST_F(Duel, APunchFromTheSideSheGuardsMisses) {
    // The robot facing 1 throws the right punch, and this is the guard for that side. The miss
    // must leave her bar alone and still let the robot fall back.
    queen->invincible_r = 1;
    robot->drawflip = 1;
    robot->punchcon = 3;
    frame();
    EXPECT_EQ(queen->health_count, 1000);
    EXPECT_EQ(robot->punchcon, 4) << "a miss falls back from state 4";
}

// ---- her reactions ----

TEST_F(Duel, ACounterInHerLaughMakesHerDizzyAndSheReturnsToIdle52FramesLater) {
    start_turn();
    // A list of a single entry whose wait is zero: attack 3, the laugh, starts as soon as her turn
    // steps. Clearing attackintrocon on the robot keeps its opening from holding the attack back.
    queen->list_attacktype[0] = 3;
    queen->attackcountmax = 1;
    queen->attackcount = 0;
    queen->attackthreshold = 0;
    robot->attackintrocon = 0;
    frame(3);
    ASSERT_EQ(queen->attacktype, 3);
    // Checked before the punch because the dizziness depends on this value: 90 is above the limit
    // of 60, while the 45 used in the next test is not.
    ASSERT_EQ(queen->makedizzy, 90);
    robot->punchcon = 3;  // lands in this frame's robot step
    frame();
    EXPECT_EQ(queen->state, 1);
    EXPECT_EQ(queen->hurttimer, 1) << "the punch's frame is her first hurt frame";
    frame(15);
    EXPECT_EQ(queen->state, 4) << "dizzy on hurt frame 16";
    int frames = 16;  // counted from the punch's frame, frame 1
    while (queen->state != 0 && frames < 200) frame(), ++frames;
    // The loop ends with frames at 53, counting the punch's own frame as 1, so she is idle 52
    // frames after it.
    EXPECT_EQ(frames - 1, 52);
}

TEST_F(Duel, APunchInThePlainPunchRecoveryGivesNoDizziness) {
    queen->makedizzy = 45;
    queen->state = 3;
    queen->attacktype = 0;
    queen->attackcon = 3;
    robot->punchcon = 3;
    frame();
    EXPECT_LE(queen->dizzytimer, 0) << "45 is not above 60";
    // One frame has passed since the punch; these fifteen complete her 16 frames of hurt.
    frame(15);
    EXPECT_EQ(queen->state, 0) << "16 frames of hurt, then idle";
}

TEST_F(Duel, PreciseMotionStepsItsTableFrameByFrame) {
    auto* t = eng::instance_create<o_boxinghud>(100, 100);  // any instance will do
    t->x = 100;
    t->y = 100;
    scr_move_precise(*t, 1, 2, 2);  // step 0 at once
    frame();                        // the frame of the call applies nothing more
    // The steps of type 1 add up to -20 + 10 - 6 + 4 - 2 + 2 = -12 across and to 0 down. From 100
    // the target visits 80, 90, 84, 88, 86 and 88 and then rests.
    const double xs[8] = {-20, 10, -6, 4, -2, 2, 0, 0}, ys[8] = {-6, -2, 2, 6, 0, 0, 0, 0};
    double x = 100, y = 100;
    for (int k = 0; k < 8; ++k) {
        x += xs[k], y += ys[k];
        EXPECT_EQ(t->x, x) << "step " << k;
        EXPECT_EQ(t->y, y) << "step " << k;
        frame();
    }
    EXPECT_EQ(t->x, 88) << "type 1 ends 12 pixels away";
    // The mover has to remove itself after its last step; one left behind would go on acting on
    // the target.
    EXPECT_FALSE(eng::exists<obj_move_precise>());
    auto* m = scr_move_precise(*t, 0, 0, 0);
    EXPECT_EQ(m->xOrientation, 1) << "an orientation of 0 means 1";
    EXPECT_EQ(t->x, 88 - 12);
    EXPECT_EQ(t->image_index, 0);
    frame(3);
    EXPECT_EQ(t->image_index, 1) << "frame 1 at step 2";
}

TEST_F(Duel, AWaitOfZeroLeftFromACutShortTurnStartsNoAttackUnderTheMenu) {
    // The turn ended by its timer with entries left and the last wait 0.
    queen->list_attacktype[0] = 0;
    queen->attackcountmax = 2;
    // One entry of two is played and the wait is already zero, so the only thing holding the
    // second attack back is myturn being 0.
    queen->attackcount = 1;
    queen->attackthreshold = 0;
    queen->myturn = 0;
    frame(5);
    EXPECT_EQ(queen->state, 0);
    EXPECT_EQ(queen->attackcount, 1) << "the rest of the list waits for her next turn";
}

// ---- her lists ----

TEST_F(Duel, RoundOnePlaysItsPatternsInOrderAndAUsedUpListEndsTheTurn) {
    hud()->sub_healthbar_count = 2;
    // Event 6 builds the attack list for the waiting pattern, sets the turn's length and moves on
    // to the next pattern. The order is therefore read before each build and the length after it;
    // from the third entry on, 1.4 and 1.8 alternate.
    const double order[] = {0, 1, 1.4, 1.8, 1.4, 1.8};
    const double lengths[] = {400, 400, 270, 400, 270, 400};
    for (size_t i = 0; i < std::size(order); ++i) {
        ASSERT_EQ(queen->attackpattern, order[i]) << "turn " << i;
        queen->user_event(6);
        EXPECT_EQ(robot->boxingtimer, lengths[i]) << "turn " << i;
    }
    EXPECT_EQ(queen->usedbaseball, 1);
    // A count equal to the maximum marks the list as used up. The timer is set to 100 so that the
    // 0 expected below can only come from event 2 ending the turn.
    queen->attackcount = queen->attackcountmax;
    robot->boxingtimer = 100;
    queen->user_event(2);
    EXPECT_EQ(queen->state, 0);
    EXPECT_EQ(robot->boxingtimer, 0) << "the used-up list ends the turn";
}

TEST_F(Duel, RoundTwoSettlesIntoItsLoopWithAMissileTurnAfterEachWheelAndPattern7Turn) {
    robot->instance_destroy();
    queen->instance_destroy();
    // Creating the giant enemy makes a new queen, so the fixture's own fighters are removed first
    // and the pointer is fetched again.
    auto* giant = eng::world().create<obj_ridodazuz_enemy>(0, 0);
    queen = boxing::queen();
    ASSERT_NE(queen, nullptr);
    hud()->sub_healthbar_count = 1;
    // Entry i is the pattern left waiting after build i, so build i itself plays entry i - 1. The
    // missile flags at 3 and 11 thus belong to builds of 3.5 and 7; build 9 plays 3.5 again and
    // brings none.
    const double next[] = {2, 3, 3.5, 4, 5, 6, 4, 5, 3.5, 6, 7, 4};
    const bool missile_after[] = {false, false, false, true, false, false, false, false, false, false, false, true};
    for (size_t i = 0; i < std::size(next); ++i) {
        // Cleared before each build, so a flag raised by an earlier one cannot be counted twice.
        giant->missleattack = 0;
        queen->user_event(6);
        EXPECT_EQ(queen->attackpattern, next[i]) << "build " << i;
        EXPECT_EQ(giant->missleattack == 1, missile_after[i]) << "build " << i;
    }
}

// ---- the bar and the graze box ----

TEST_F(Duel, ABarEmptiedByAPunchStartsTheNextRoundAtItsNewMaximum) {
    hud()->sub_healthbar_count = 2;
    // The punch deals 35 against the 10 left. The 25 beyond zero must not be taken from the new
    // bar, which starts at its full 1000.
    queen->health_count = 10;
    robot->punchcon = 3;
    frame();
    EXPECT_EQ(hud()->sub_healthbar_count, 1);
    EXPECT_EQ(queen->health_count, 1000) << "what the punch did beyond 0 is lost";
    EXPECT_EQ(queen->attackpattern, 1.4) << "round 2 opens with the baseball not yet thrown";
    // Zero rounds to come means round 3. Here an empty bar goes back to 1 and the list is cleared,
    // in place of another round change.
    hud()->sub_healthbar_count = 0;
    queen->health_count = 0;
    queen->attackpattern = 8;
    queen->attackcountmax = 3;
    frame();
    EXPECT_EQ(queen->health_count, 1) << "round 3 never ends by punches";
    EXPECT_EQ(queen->attackcountmax, 0) << "and her list empties";
    EXPECT_EQ(hud()->sub_healthbar_count, 0);
}

TEST_F(Duel, AnEmptiedBarPlaysTheRoundChangeThenTheCardsAndEndsHerTurn) {
    start_turn();
    hud()->sub_healthbar_count = 2;
    queen->health_count = 10;
    robot->punchcon = 3;
    frame();
    ASSERT_EQ(hud()->sub_healthbar_count, 1);
    EXPECT_TRUE(sounding("snd_boxing_round_change"));
    EXPECT_EQ(queen->phase_transition, 1);
    int frames = 0;
    while (queen->sprite_index != spr("spr_bqueen_stomp") && frames < 200) frame(), ++frames;
    // The timer stands at 98 on the landing frame although fewer frames have gone by. The later
    // checks therefore follow the timer and not the frames stepped so far.
    EXPECT_EQ(queen->phase_transition_timer, 98) << "the landing skips ahead";
    EXPECT_EQ(queen->y, queen->basey);
    EXPECT_LT(queen->x, queen->basex) << "the spin carried her to the left";
    EXPECT_TRUE(sounding("snd_boxing_landing"));
    while (queen->phase_transition_timer < 179) frame();
    EXPECT_FALSE(eng::exists<obj_ridodazuz_intro_round>());
    EXPECT_EQ(queen->x, queen->basex) << "back home before the card";
    frame();
    auto* card = eng::find<obj_ridodazuz_intro_round>();
    ASSERT_NE(card, nullptr) << "the card comes at 180";
    EXPECT_EQ(card->sprite_index, spr("spr_ridodazuz_intro_round2"));
    // The first card came at 180, so these frames lead to 229 and the next one to 230, where FIGHT
    // appears. Fifty more reach 280, and the animation ends on 281.
    frame(49);
    EXPECT_FALSE(eng::exists<obj_ridodazuz_intro_fight>());
    frame();
    EXPECT_TRUE(eng::exists<obj_ridodazuz_intro_fight>()) << "and FIGHT 50 frames after it";
    EXPECT_EQ(global.boxingphase, 2) << "the turn waits for the animation";
    frame(50);
    EXPECT_EQ(queen->phase_transition, 2) << "the stomping slows down by now";
    EXPECT_EQ(queen->state, 1);
    frame();
    EXPECT_EQ(queen->phase_transition, 0) << "281 frames of animation, counted with the skips";
    EXPECT_EQ(queen->state, 0) << "her turn has nothing left";
    EXPECT_EQ(queen->sprite_index, spr("spr_bqueen_idle"));
    frame(12);
    EXPECT_NE(global.boxingphase, 2) << "the boxing turn ends after the animation";
    EXPECT_EQ(queen->health_count, 1000);
    EXPECT_EQ(queen->attackpattern, 1.4);
}

TEST_F(Duel, ARobotThatNeverPunchesSitsOutEachRoundAfterThreeLoopedTurns) {
    // Each list played to its end, as her turn plays it.
    auto play_list = [&] {
        // Event 6 builds the list, the count is then pushed to its end, and event 2 closes the
        // turn as if the last attack had finished. The frame lets the HUD and the queen act on the
        // result.
        queen->user_event(6);
        queen->attackcount = queen->attackcountmax;
        queen->user_event(2);
        frame();
    };
    hud()->sub_healthbar_count = 2;
    global.flag[velflags::duelunhit] = 0;
    struct Round {
        double rounds_after;
        int lists;
        double next_pattern;
    };
    // Round 1 comes round at its 4th list, round 2 at its 6th, round 3 at its 8th; three turns more.
    const Round rounds[] = {{1, 7, 2}, {0, 9, 15}};
    for (const Round& r : rounds) {
        // One list fewer than needed: the round must hold through all of these and change on the
        // list after them.
        for (int i = 1; i < r.lists; ++i) {
            play_list();
            ASSERT_EQ(hud()->sub_healthbar_count, r.rounds_after + 1) << "list " << i;
        }
        play_list();
        EXPECT_EQ(hud()->sub_healthbar_count, r.rounds_after);
        EXPECT_EQ(queen->attackpattern, r.next_pattern);
        EXPECT_EQ(queen->phase_transition, 0) << "the quiet change has no animation";
        EXPECT_EQ(queen->health_count, queen->health_count_max);
        EXPECT_FALSE(sounding("snd_boxing_round_change"));
    }
    EXPECT_EQ(queen->health_count_max, 1800);
    EXPECT_EQ(global.flag[velflags::duelunhit], 1) << "never hit";
    for (int i = 0; i < 10; ++i) play_list();
    EXPECT_EQ(queen->health_count, 1800);
    play_list();
    EXPECT_EQ(queen->health_count, 1) << "the third looped turn of round 3 leaves her at 1";
    play_list();
    EXPECT_EQ(queen->attackpattern, 99) << "and the next turn opens her last attack";
}

TEST_F(Duel, OneLandedPunchKeepsTheLoopedOrderGoingForever) {
    hud()->sub_healthbar_count = 2;
    // With pacifist cleared the queen counts as having been punched. Thirty lists are far more
    // than the seven that would end round 1 otherwise, and the looped-turn counter must still read
    // 0.
    queen->pacifist = 0;
    for (int i = 0; i < 30; ++i) {
        queen->user_event(6);
        queen->attackcount = queen->attackcountmax;
        queen->user_event(2);
        frame();
    }
    EXPECT_EQ(hud()->sub_healthbar_count, 2);
    EXPECT_EQ(queen->attackorderlooping, 1);
    EXPECT_EQ(queen->attackorderloopingturn, 0);
}

// ---- the backdrop ----

TEST_F(Duel, TheRingDimsToHalfOverTenFramesOfABoxingTurnAndLiftsAfterIt) {
    auto* dim = eng::find<o_boxing_black_battle_bg>();
    ASSERT_NE(dim, nullptr) << "she brings it";
    // A greater depth is drawn earlier, so the dimming sheet lies directly behind her and darkens
    // the ring without darkening the queen.
    EXPECT_EQ(dim->depth, queen->depth + 1);
    start_turn();
    frame(9);
    EXPECT_LT(dim->image_alpha, 0.5);
    frame(5);
    EXPECT_DOUBLE_EQ(dim->image_alpha, 0.5);
    global.boxingphase = 0;
    frame(10);
    EXPECT_NEAR(dim->image_alpha, 0, 1e-9);
    queen->instance_destroy();
    frame();
    EXPECT_FALSE(eng::exists<o_boxing_black_battle_bg>()) << "and takes it with her";
}

TEST_F(Duel, TheCorridorSendsABlueSheetEveryFifteenFramesUnlessHeldOrSimplified) {
    struct Case {
        bool simplify, intro;
        int sheets;
        bool scrolls;
    };
    const Case cases[] = {{false, false, 4, true}, {true, false, 0, true}, {false, true, 0, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(&c - cases);
        global.flag[velflags::simplifyvfx] = c.simplify ? 1 : 0;
        // The intro object is what holds the corridor in the third case; it is placed far above
        // the picture and exists before the corridor takes its first step.
        auto* hold = c.intro ? eng::instance_create<obj_thrash_intro>(320, -2000) : nullptr;
        auto* corridor = eng::instance_create<obj_3d_bg_effect>(0, 0);
        frame(60);
        int live = 0;
        // Sheets with parked set are left out, so the count covers those in use. In 60 frames, one
        // every 15 makes 4.
        eng::with<obj_bg_square>([&](obj_bg_square& s) { live += s.parked == 0; });
        EXPECT_EQ(live, c.sheets);
        // siner stays at 500 while the corridor is held. With simplified effects it still moves,
        // so that setting drops the sheets but not the scrolling.
        EXPECT_EQ(corridor->siner != 500, c.scrolls);
        corridor->instance_destroy();
        if (hold) hold->instance_destroy();
        eng::with<obj_bg_square>([](obj_bg_square& s) { s.instance_destroy(); });
        frame();
    }
    global.flag[velflags::simplifyvfx] = 0;
}

// ---- the effects ----

TEST_F(Duel, ALandedLeftPunchThrowsOneSparkUpToTheRightTurningAgainstTheClock) {
    start_turn();
    press(Button::confirm);  // confirm is the left punch: the robot faces 0
    frame(3);
    ASSERT_EQ(eng::count<obj_boxing_hit_fx>(), 1);
    auto* s = eng::find<obj_boxing_hit_fx>();
    EXPECT_EQ(s->sprite_index, spr("spr_boxing_bqueen_hurt_fx"));
    // Angles run against the clock from 0 at the right to 90 at the top, so 25 to 75 is a spread
    // up and to the right.
    EXPECT_GE(s->direction(), 25);
    EXPECT_LE(s->direction(), 75);
    EXPECT_LT(s->y, robot->y - 150) << "off her head, above the robot";
    const double angle = s->image_angle;
    frame();
    EXPECT_EQ(s->image_angle, angle + 4);
    EXPECT_GT(s->x, robot->x) << "it flies to the right";
    // The spark has lived through the strike's frame and one more. These twenty are followed by
    // the single frame in which it disappears.
    frame(20);
    EXPECT_EQ(eng::count<obj_boxing_hit_fx>(), 1);
    frame();
    EXPECT_EQ(eng::count<obj_boxing_hit_fx>(), 0) << "gone after 22 frames";
}

TEST_F(Duel, AHitRobotThrowsThreeSparksAndSheShedsFiveDustPuffsInTheirOwnColours) {
    start_turn();
    box_on_robot(10);
    frame();
    EXPECT_EQ(eng::count<obj_boxing_hit_fx>(), 3);
    // Outlasts the 22 frames of the hit's sparks and lets the robot recover, so that the punch is
    // accepted and its effects are counted alone.
    frame(30);
    press(Button::confirm);
    for (int i = 0; i < 10 && !eng::exists<o_boxingflame>(); ++i) frame();
    int puffs = 0;
    eng::with<o_boxingflame>([&](o_boxingflame& f) {
        ++puffs;
        EXPECT_EQ(f.dustmode, 1);
        // White leaves a sprite's colours as they are; any other blend would tint the dust.
        EXPECT_EQ(f.image_blend, eng::c_white);
    });
    EXPECT_EQ(puffs, 5);
    frame(20);
    EXPECT_EQ(eng::count<o_boxingflame>(), 0) << "they shrink away in 20 frames";
}

TEST_F(Duel, TheRoundChangeFlashesAWhiteBarAcrossTheFistLine) {
    start_turn();
    queen->health_count = 10;
    robot->punchcon = 3;
    frame();
    auto* f = eng::find<obj_bq_fist_flash>();
    ASSERT_NE(f, nullptr);
    // Ten widenings at three a frame take four frames, the last with a single one. The bar then
    // stays for 14 more and is gone on the 19th.
    frame(4);
    EXPECT_EQ(f->half_width, 300) << "ten widenings, three a frame";
    frame(14);
    EXPECT_TRUE(eng::exists<obj_bq_fist_flash>());
    frame();
    EXPECT_FALSE(eng::exists<obj_bq_fist_flash>());
}

// ---- the loss screen ----

class Loss : public Duel {
protected:
    obj_ridodazuz_enemy* giant = nullptr;
    void SetUp() override {
        Duel::SetUp();
        // The giant enemy brings its own pair of fighters, so the plain ones go first; otherwise
        // the lookups below could return the wrong ones.
        robot->instance_destroy();
        queen->instance_destroy();
        // The item has to be in place before the giant is created and emptied afterwards: a
        // restart is expected to bring back the inventory as it was when the battle began.
        global.item[0] = 5;
        giant = eng::world().create<obj_ridodazuz_enemy>(0, 0);
        queen = boxing::queen();
        robot = boxing::robot();
        global.item[0] = 0;  // eaten during the battle
        // Round 3 with a partly emptied bar, so that a reset to round 1 and a full bar can be told
        // apart from the state before it.
        hud()->sub_healthbar_count = 0;
        queen->health_count = 300;
    }
    // The robot beaten; her celebration runs until the blocks come.
    void beat_robot() {
        // Marks the robot as beaten outright, without its fall. The wait is bounded, so a
        // celebration that never ends fails the caller's checks and does not hang the test.
        robot->health_count = 0;
        robot->dead = 1;
        for (int i = 0; i < 300 && !eng::exists<obj_closing_block_left>(); ++i) frame();
    }
    obj_boxing_loss_controller* wait_for_choices() {
        // The choices are open once fade has passed 2.2. A null result means the loss screen was
        // not there, which callers have to check before using it.
        auto* c = eng::find<obj_boxing_loss_controller>();
        while (c && c->fade <= 2.2) frame();
        return c;
    }
};

TEST_F(Loss, SheCelebratesThenTheBlocksShutOverTheRingAndTheScreenWaitsForItsTexts) {
    // The same two fields that beat_robot() sets, written here so that the first frame of the
    // celebration can be seen before the rest is played through.
    robot->health_count = 0;
    robot->dead = 1;
    frame();
    EXPECT_EQ(queen->sprite_index, spr("spr_bqueen_pirouette"));
    beat_robot();
    ASSERT_TRUE(eng::exists<obj_closing_block_left>());
    EXPECT_EQ(queen->player_dead_timer, 170);
    EXPECT_EQ(queen->sprite_index, spr("spr_bqueen_laugh"));
    EXPECT_EQ(queen->y, queen->basey + 100) << "she landed low after the spin";
    EXPECT_TRUE(eng::exists<obj_boxing_loss_controller>());
    // Stops one frame short of the meeting point: the left block must still be under way and in
    // state 0, with its dust and sound yet to come.
    frame(33);
    auto* l = eng::find<obj_closing_block_left>();
    auto* r = eng::find<obj_closing_block_right>();
    EXPECT_LT(l->x, 320);
    EXPECT_EQ(l->state, 0);
    frame();
    EXPECT_EQ(l->x, 320) << "they meet on their 34th frame";
    EXPECT_EQ(r->x, 320);
    EXPECT_EQ(l->state, 1);
    EXPECT_EQ(eng::count<obj_boxing_closing_block_dust>(), 48);
    EXPECT_TRUE(sounding("snd_impact"));
    auto* c = eng::find<obj_boxing_loss_controller>();
    frame(70);
    EXPECT_EQ(c->state, 1);
    // A confirm this early must be dropped; otherwise a player still pressing buttons from the
    // fight would pick an answer unseen.
    press(Button::confirm);
    EXPECT_EQ(c->state, 1) << "no choice before the texts are in";
    wait_for_choices();
    EXPECT_EQ(c->timer, 100 + 110) << "100 frames of black, 110 of fading in";
}

TEST_F(Loss, FightAgainRestartsRoundOneWithTheBattlesInventoryUnderAWhiteSheet) {
    beat_robot();
    auto* c = wait_for_choices();
    ASSERT_NE(c, nullptr);
    press(Button::confirm);
    EXPECT_EQ(c->state, 2);
    EXPECT_TRUE(eng::exists<o_bq_whitefade>());
    // Counted from the frame after the choice until the controller removes itself. Everything
    // checked below, from the bars to the inventory, has been reset by then.
    int frames = 0;
    while (eng::exists<obj_boxing_loss_controller>() && frames < 100) frame(), ++frames;
    EXPECT_EQ(frames, 41) << "the reset comes under the white, the fade past 2.6";
    EXPECT_EQ(hud()->sub_healthbar_count, 2);
    EXPECT_EQ(queen->health_count, 1500);
    EXPECT_EQ(queen->health_count_max, 1500);
    EXPECT_EQ(queen->attackpattern, 0);
    EXPECT_EQ(queen->sprite_index, spr("spr_bqueen_idle"));
    EXPECT_EQ(queen->y, queen->basey);
    EXPECT_EQ(robot->dead, 0);
    EXPECT_EQ(robot->health_count, 200);
    EXPECT_EQ(global.hp[1], global.maxhp[1]);
    EXPECT_EQ(global.item[0], 5) << "the item eaten in the lost duel is back";
    EXPECT_FALSE(eng::exists<obj_closing_block_left>());
    EXPECT_TRUE(eng::exists<o_bq_whitefade_persistent>());
    // The second white sheet outlives the loss screen and covers the new duel's first frames; it
    // too must be gone after its fade.
    frame(51);
    EXPECT_FALSE(eng::exists<o_bq_whitefade_persistent>());
}

TEST_F(Loss, FightAgainClearsTheRingOfHerLastAttackAndBringsTheViewDown) {
    // One leftover from each kind of attack, plus a raised view, as if the robot had been beaten
    // in the middle of them. The restart must remove the attack objects with their hitboxes and
    // return the view to 0.
    eng::instance_create<o_boxing_wheel>(-215, 255);
    eng::instance_create<obj_bq_baseball>(325, 100);
    eng::instance_create<obj_bg_attack>(0, 0);
    cameray_set(-300);
    beat_robot();
    auto* c = wait_for_choices();
    ASSERT_NE(c, nullptr);
    press(Button::confirm);
    while (eng::exists<obj_boxing_loss_controller>()) frame();
    EXPECT_EQ(eng::count<o_boxing_wheel>() + eng::count<obj_bq_baseball>() + eng::count<obj_bgattack_piece>(), 0);
    EXPECT_FALSE(eng::exists<obj_bg_attack>());
    EXPECT_EQ(eng::count<o_boxing_hitbox>(), 0);
    EXPECT_EQ(cameray(), 0);
}

TEST_F(Loss, RetireChosenWithTheSameFramesButtonMakesOneFailureScreen) {
    beat_robot();
    wait_for_choices();
    // Confirm is written in by hand and goes down in the same frame as the right button that
    // press() sends, so the choice moves and is taken at once.
    global.input_pressed[size_t(Button::confirm)] = global.input_held[size_t(Button::confirm)] = 1;
    press(Button::right);
    release_all();
    for (int i = 0; i < 60 && !eng::exists<DEVICE_FAILURE>(); ++i) frame();
    ASSERT_TRUE(eng::exists<DEVICE_FAILURE>());
    EXPECT_EQ(eng::find<DEVICE_FAILURE>()->EVENT, 8) << "its continue step";
    // Three more frames with the controller still alive: a choice acted on again would make a
    // second failure screen here.
    frame(3);
    EXPECT_EQ(eng::count<DEVICE_FAILURE>(), 1);
    EXPECT_TRUE(eng::exists<obj_boxing_loss_controller>()) << "it stays until the reload";
}

TEST_F(Duel, TheBarSlidesInOverSevenFramesAndOutOverEleven) {
    hud()->topyy = 0;
    global.boxingphase = 2;
    // Keeps the boxing turn from running out while the bar is still sliding in.
    robot->boxingtimer = 9999;
    int in = 0;
    while (hud()->topyy < 50 && in < 50) frame(), ++in;
    EXPECT_EQ(in, 7);
    global.boxingphase = 0;
    int out = 0;
    while (hud()->topyy > 0 && out < 50) frame(), ++out;
    EXPECT_EQ(out, 11);
}

TEST_F(Duel, GrazesGiveTenTpTwoFramesLaterAndShortenTheTurn) {
    start_turn();
    global.maxtension = 250;
    robot->boxingtimer = 200;
    // The box's hit_dodging is not set, so a dodging robot touches it without being hurt, which is
    // the contact a graze needs.
    robot->dodging = 1;  // touched but not hurt
    auto* b = box_on_robot(25);
    b->timer = 2;  // one frame of contact
    frame();
    // One for the frame itself and four for the graze, from 200 to 195. The TP is still owed at
    // this point.
    EXPECT_EQ(robot->boxingtimer, 200 - 1 - 4);
    EXPECT_EQ(global.tension, 0);
    frame(2);
    EXPECT_EQ(global.tension, 10);
    robot->dodging = 1;
    auto* again = box_on_robot(25);
    // A timer of 3 gives two frames of contact, one more than the first box had. Ten more TP and
    // not twenty shows that the contact is counted per box.
    again->timer = 3;
    frame(4);
    EXPECT_EQ(global.tension, 20) << "a second box, a second graze; one box grazes once";
    robot->invincible = 1;
    // Set well below zero so that the invincibility does not run out during the three frames that
    // follow.
    robot->invincibility_timer = -50;
    box_on_robot(25)->timer = 2;  // one frame of contact
    frame(3);
    EXPECT_EQ(global.tension, 20) << "an invincible robot does not graze";
}

TEST_F(Duel, AGrazeFollowedByAHitGivesNoTp) {
    start_turn();
    robot->dodging = 1;
    box_on_robot(25)->timer = 2;  // one frame of contact
    frame();
    // The graze waits two frames before it pays. This hit falls inside that delay, and it has to
    // cancel the TP that was owed.
    robot->dodging = 0;
    box_on_robot(25)->timer = 2;  // one frame of contact
    frame(3);
    EXPECT_EQ(global.hp[1], 175);
    EXPECT_EQ(global.tension, 0);
}

// ---- the giant queen ----

TEST_F(Duel, TheRobotsHpIsTwoHundredAndFivePerRecruitUpToFifty) {
    const int recruits[] = {velflags::walkerrecruited,    velflags::hackerrecruited,     velflags::recruit_wezzolance,
                            velflags::recruit_clikkit,    velflags::recruit_zinkat,      velflags::recruit_zipcoil,
                            velflags::recruit_nibbet,     velflags::recruit_pobapobaden, velflags::recruit_tuxlet,
                            velflags::recruit_zipzipcoil, velflags::recruit_zinkat_manager, velflags::recruit_nibbetwheel};
    struct Case {
        int whole;
        double partial;
        double hp;
    };
    // Nine recruits give 200 + 45, and twelve would give 260 but stop at 250. Three with a fourth
    // at 0.5 give 215, so a half-finished recruit adds nothing.
    const Case cases[] = {{0, 0, 200}, {9, 0, 245}, {10, 0, 250}, {12, 0, 250}, {3, 0.5, 215}};
    for (const Case& c : cases) {
        for (size_t i = 0; i < std::size(recruits); ++i)
            global.flag[size_t(recruits[i])] = int(i) < c.whole ? 1 : (int(i) == c.whole ? c.partial : 0);
        EXPECT_EQ(obj_ridodazuz_enemy::robot_hp(), c.hp) << c.whole << " recruits";
    }
}

TEST_F(Duel, SelfFixHealsAHundredAndCostsMoreOnItsFirstThreeUsesUntilADefeat) {
    robot->instance_destroy();
    queen->instance_destroy();
    auto* giant = eng::world().create<obj_ridodazuz_enemy>(0, 0);
    robot = boxing::robot();
    global.myfight = 3;
    // The cost rises by 25 from its base of 50 and stops at 125, which is why the fourth use
    // repeats the third.
    const double costs[] = {75, 100, 125, 125};
    for (double cost : costs) {
        global.hp[1] = 120;
        // Chooses the third act and starts its sequence from the beginning. The cost changes in
        // the first frame, the healing comes in the second.
        giant->acting = 3;
        giant->actcon = 0;
        frame();
        EXPECT_EQ(global.actcost[0][2], cost) << "use " << giant->healcount;
        frame();
        EXPECT_EQ(global.hp[1], 200) << "healed to its maximum, 120 + 100 capped at 200";
        double shown = -1;
        eng::with<obj_dmgwriter>([&shown](obj_dmgwriter& w) { shown = w.damage; });
        EXPECT_EQ(shown, 80) << "the green number shows only what was restored";
        // Closes the act's text and removes the number, so the next round of the loop reads its
        // own and not this one.
        eng::with<obj_writer>([](obj_writer& w) { w.instance_destroy(); });
        eng::with<obj_dmgwriter>([](obj_dmgwriter& w) { w.instance_destroy(); });
        frame(30);  // the healing aura plays out
        EXPECT_EQ(robot->specialcon, 0);
        giant->actcon = 0;
    }
    robot->user_event(3);
    EXPECT_EQ(global.actcost[0][2], 50) << "a defeat makes it cheap again";
    EXPECT_EQ(giant->healcount, 0);
}

TEST_F(Duel, TheDuckHeadsModeActPunchesForItsFixedDamageAndHeals35) {
    robot->instance_destroy();
    queen->instance_destroy();
    // This part number gives the robot its duck head. It has to be set before the giant is
    // created, since the giant builds the robot and its acts.
    global.flag[velflags::thrashpart_head] = 3;
    auto* giant = eng::world().create<obj_ridodazuz_enemy>(0, 0);
    robot = boxing::robot();
    queen = boxing::queen();
    // The transformation scene is taken away so that the act can start on the next frame.
    eng::with<obj_thrash_transformation_transition>([](auto& i) { i.instance_destroy(); });
    global.myfight = 3;
    global.battleat[0] = 10;
    global.hp[1] = 100;
    giant->acting = 1;
    frame();
    EXPECT_EQ(giant->acting, 1.5);
    eng::with<obj_writer>([](obj_writer& w) { w.instance_destroy(); });
    frame();
    EXPECT_EQ(giant->acting, 4);
    EXPECT_EQ(giant->extradamage, -30);
    for (int i = 0; i < 40 && giant->acting != 7; ++i) frame();
    ASSERT_EQ(giant->acting, 7);
    // The act's 150 with an extradamage of -30 leaves 120. The round factor is added only when the
    // punch lands: 120 x 1.25 = 150.
    EXPECT_EQ(robot->damageoverride, 150 - 30);
    EXPECT_EQ(robot->healoverride, 35);
    const double before = queen->health_count;
    for (int i = 0; i < 20 && robot->damageoverride != 0; ++i) frame();
    EXPECT_EQ(before - queen->health_count, 150) << "120 times round 1's 1.25";
    EXPECT_EQ(global.hp[1], 135);
}

// ---- the robot's modes ----

// What each mode's aura switches on in its 30 frames, and that the last one engaged sets the
// shared counters for every mode on.
TEST_F(Duel, AModeAuraSwitchesItsModeOnAndTheLastOneSetsTheCounters) {
    struct Case {
        double con;
        // A pointer to the mode's own field, so one loop can check five different switches on the
        // robot.
        double o_boxingcontroller::*active;
        double factor, speed, punches;
    };
    const Case cases[] = {
        {1, &o_boxingcontroller::flameactive, 1.5, 1, 16},
        {2, &o_boxingcontroller::swordactive, 1.2, 1, 16},
        {3, &o_boxingcontroller::laseractive, 1.1, 1.3, 32},
        {4, &o_boxingcontroller::duckactive, 1, 1, 16},
        {5, &o_boxingcontroller::turboactive, 1, 1, 999},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.con);
        robot->specialcon = c.con;
        frame();
        EXPECT_EQ(robot->*c.active, 1) << "on from the aura's first frame";
        EXPECT_EQ(robot->image_index, 1);
        // One frame has run already; with these 28 the aura is on its 29th, and the single frame
        // below ends it.
        frame(28);
        EXPECT_EQ(robot->specialcon, c.con) << "still playing on frame 29";
        frame();
        EXPECT_EQ(robot->specialcon, 0) << "over after 30 frames";
        EXPECT_EQ(robot->image_index, 0);
        EXPECT_DOUBLE_EQ(robot->damage_multiplier, c.factor);
        EXPECT_DOUBLE_EQ(robot->punch_speed_multiplier, c.speed);
        EXPECT_EQ(robot->special_punch_count, c.punches);
        EXPECT_EQ(robot->special_punch_turns, 3);
        // Modes stay on together and share their factors and counters, so they are switched off by
        // hand before the next row, along with the ring sprites.
        robot->flameactive = robot->swordactive = robot->laseractive = robot->duckactive = robot->turboactive = 0;
        robot->damage_multiplier = robot->punch_speed_multiplier = 1;
        eng::with<obj_rotating_sprites_controller>([](auto& i) { i.instance_destroy(); });
        eng::with<obj_rotating_sprite>([](auto& i) { i.instance_destroy(); });
    }
    // Turbo after flame: both on with turbo's 999; flame after turbo: both on with 16.
    robot->specialcon = 1;
    frame(30);
    robot->specialcon = 5;
    frame(30);
    EXPECT_EQ(robot->flameactive, 1);
    EXPECT_EQ(robot->turboactive, 1);
    // The counter belongs to the mode engaged last: 999 from turbo here, and 16 again once flame
    // follows. The switches of both stay on either way.
    EXPECT_EQ(robot->special_punch_count, 999);
    robot->specialcon = 1;
    frame(30);
    EXPECT_EQ(robot->turboactive, 1);
    EXPECT_EQ(robot->special_punch_count, 16);
}

TEST_F(Duel, ModesRunOutWithTheirPunchesOrTurnsButNeverMidDodge) {
    robot->specialcon = 2;
    frame(30);
    ASSERT_EQ(robot->swordactive, 1);
    robot->special_punch_turns = 1;
    frame();
    EXPECT_EQ(robot->swordactive, 1);
    robot->dodgecon = 1;  // a dodge under way
    robot->drawflip = 0;
    // No punches left means the mode has run out, but dodgecon is not 0, so the end has to wait.
    robot->special_punch_count = 0;
    frame();
    EXPECT_EQ(robot->swordactive, 1) << "not in the middle of the dodge";
    while (robot->dodgecon != 0) frame();
    frame();
    EXPECT_EQ(robot->swordactive, 0) << "the first frame after the dodge";
    EXPECT_EQ(robot->damage_multiplier, 1);
    ASSERT_EQ(eng::count<obj_rotating_sprites_controller>(), 1);
    EXPECT_EQ(eng::find<obj_rotating_sprites_controller>()->state, 1) << "the ring fades out";
    frame(26);
    EXPECT_EQ(eng::count<obj_rotating_sprite>(), 0) << "the ring is gone 26 frames later";
    EXPECT_EQ(eng::count<obj_rotating_sprites_controller>(), 0);
}

// Sword punches grow stronger with every landing: 1.2, 1.3, then by 0.05 to 1.6, then by 0.02.
TEST_F(Duel, SwordPunchesGrowStrongerWithEveryLanding) {
    robot->specialcon = 2;
    frame(30);
    // The aura leaves the factor at 1.2. The first landing adds 0.1, the next six add 0.05 each up
    // to 1.6, and from there it grows by 0.02.
    const double expected[] = {1.3, 1.35, 1.4, 1.45, 1.5, 1.55, 1.6, 1.62, 1.64};
    for (double e : expected) {
        boxing::mode_punch_landed(*robot, false);
        EXPECT_NEAR(robot->damage_multiplier, e, 1e-9);
    }
}

TEST_F(Duel, TheModeRingCirclesTheHeadFollowsTheRobotAndIsNotDoubled) {
    robot->specialcon = 3;
    frame(30);
    ASSERT_EQ(eng::count<obj_rotating_sprite>(), 6);
    int behind = 0, in_front = 0;
    eng::with<obj_rotating_sprite>([&](obj_rotating_sprite& s) {
        EXPECT_EQ(s.sprite_index, spr("spr_rotating_sprite2"));
        EXPECT_EQ(s.image_xscale, 1) << "grown to full size";
        EXPECT_GE(s.x, robot->x + 38 - 165);
        EXPECT_LE(s.x, robot->x + 38 + 5);
        EXPECT_NEAR(s.y, robot->y - 96, 30);
        // The far half of the ring lies one depth behind the robot and is greyed, the near half
        // one in front, which makes a flat circle look round.
        if (s.depth == robot->depth + 1) {
            ++behind;
            EXPECT_EQ(s.image_blend, eng::make_color_rgb(128, 128, 128)) << "the far side is grey";
        } else {
            ++in_front;
            EXPECT_EQ(s.depth, robot->depth - 1);
        }
    });
    EXPECT_GE(behind, 1);
    EXPECT_GE(in_front, 3);
    std::vector<double> dx;
    // Offsets from the robot, in the order the sprites are visited. The second pass reads them
    // back by index, so no sprite may be added or removed in between.
    eng::with<obj_rotating_sprite>([&](obj_rotating_sprite& s) { dx.push_back(s.x - robot->x); });
    robot->x += 100;  // knocked aside
    frame();
    size_t k = 0;
    eng::with<obj_rotating_sprite>([&](obj_rotating_sprite& s) {
        // The robot has moved by 100 but the ring may turn a little in that frame; 8 pixels allow
        // for the turning and not for a ring left behind.
        EXPECT_NEAR(s.x - robot->x, dx[k++], 8) << "the ring keeps its place around the head";
    });
    robot->specialcon = 4;  // another mode while the ring is up
    frame(30);
    EXPECT_EQ(eng::count<obj_rotating_sprite>(), 6) << "no second ring";
}

// The pink flash of a duck punch and the laser's white head fade over ten frames.
TEST_F(Duel, ADuckPunchFlashesTheRobotPinkAndTheFlashFadesInTenFrames) {
    const int w = eng::screen_get_width();
    auto pink_distance = [w](int x, int y) {
        const uint32_t p = eng::screen_pixels()[size_t(y) * size_t(w) + size_t(x)];
        // Adds up how far the red, green and blue of one pixel are from the flash colour (255, 90,
        // 195). Zero is pure pink, and the number grows as the flash fades.
        return std::abs(int(p >> 16 & 255) - 255) + std::abs(int(p >> 8 & 255) - 90) + std::abs(int(p & 255) - 195);
    };
    robot->specialcon = 4;
    frame(60);  // the aura over and the robot settled where it waits
    // A point 60 pixels above the origin lies on the robot's body. Its colour without a flash is
    // measured first, as the value to compare with.
    const int px = int(robot->x), py = int(robot->y) - 60;
    const int plain = pink_distance(px, py);
    const double hp = global.hp[1] = 150;
    boxing::mode_punch_landed(*robot, false);
    EXPECT_EQ(global.hp[1], hp + 2);
    int last = plain;
    for (int i = 0; i < 9; ++i) {
        frame();
        const int d = pink_distance(px, py);
        if (i == 0) EXPECT_LT(d, plain / 2) << "nearly all pink on its first frame";
        else EXPECT_GT(d, last) << "fading, frame " << i + 1;
        last = d;
    }
    frame();
    EXPECT_LE(robot->color_fade_alpha, 1e-9) << "gone after ten frames";
    // With true the punch counts as an ACT punch, and the HP stays where the first landing put it.
    boxing::mode_punch_landed(*robot, true);
    EXPECT_EQ(global.hp[1], hp + 2) << "the ACT punch carries its own heal";
}

// A laser punch jumps 30 pixels higher with eight white copies trailing below, comes
// sooner, and throws eight laser squares from the fist when it lands.
TEST_F(Duel, ALaserPunchLeapsWithATrailAndThrowsSquaresWhenItLands) {
    robot->specialcon = 3;
    frame(30);
    start_turn();
    const int squares = spr("spr_boxing_laser_square");
    auto count_squares = [squares] {
        int n = 0;
        eng::with<o_boxingflame>([&](o_boxingflame& f) { n += f.sprite_index == squares ? 1 : 0; });
        return n;
    };
    // Squares that are already on screen are counted before the punch, so only those thrown by the
    // landing make up the difference.
    const int before = count_squares();
    press(Button::confirm);
    frame(1);
    EXPECT_EQ(robot->punchcon, 4.5) << "the strike two frames after the press, not three";
    EXPECT_GE(count_squares(), before + 8) << "a burst of eight as it lands";
    // The round's bonus and the laser's factor are added, not multiplied: 28 x (0.25 + 1.1) =
    // 37.8, rounded up to 38. Multiplying would give 38.5 and so 39.
    EXPECT_EQ(queen->health_count, 1000 - std::ceil(28 * (1.25 - 1 + 1.1)));
    int white = 0;
    double lowest = -1e9, highest = 1e9;
    eng::with<obj_afterimage>([&](obj_afterimage& a) {
        if (a.sprite_index != spr("spr_bhero_white")) return;
        ++white;
        lowest = std::max(lowest, double(a.y));
        highest = std::min(highest, double(a.y));
    });
    EXPECT_EQ(white, 8);
    // Eight copies spread over 70 pixels stand 8.75 apart, and seven gaps lie between the lowest
    // and the highest: 61.25.
    EXPECT_NEAR(lowest - highest, 70.0 * 7 / 8, 1e-6);
    EXPECT_EQ(robot->laserpunchfadetimer, 9) << "the white head fades from its first picture";
    frame(9);
    EXPECT_EQ(robot->laserpunchfadetimer, 0);
}

// ---- the queen's picture ----

TEST_F(Duel, HerPunchFlashWeakensByAFifthEachDrawnFrameAndHerChargeFlameLastsThirtyFrames) {
    queen->sprite_index = spr("spr_bqueen_punch");
    queen->image_index = 5;
    // Holds the punch sprite on one picture, so the flash is the only thing that changes from
    // frame to frame.
    queen->image_speed = 0;
    queen->white_flash = 120;
    const double expected[] = {100, 80, 60};
    for (double e : expected) {
        frame();
        EXPECT_EQ(queen->white_flash, e);
    }
    queen->sprite_index = spr("spr_bqueen_idle");
    queen->specialcon = 1;
    frame(29);
    EXPECT_EQ(queen->specialcon, 1);
    frame();
    EXPECT_EQ(queen->specialcon, 0) << "the flame is out after 30 frames";
    EXPECT_EQ(queen->specialcontimer, 0);
}

TEST_F(Duel, HerAuraSendsATealCopyUpEveryFrameAndKeepsToHer) {
    auto* aura = eng::instance_create<obj_boxingqueen_aura>(queen->x, queen->y);
    const int aura_id = aura->id;
    frame(5);
    int copies = 0;
    eng::with<o_boxingqueen_aura_image>([&](o_boxingqueen_aura_image& a) {
        ++copies;
        EXPECT_EQ(a.image_blend, eng::make_color_rgb(0, 128, 128));
        EXPECT_EQ(a.sprite_index, queen->sprite_index);
        EXPECT_EQ(a.vspeed(), -0.5) << "rising";
        // A copy starts at 0.4 or more and loses 0.025 a frame, so after five frames the oldest
        // can be no weaker than 0.275.
        EXPECT_GE(a.image_alpha, 0.4 - 5 * 0.025 - 1e-9);
        EXPECT_LT(a.image_alpha, 0.65);
    });
    EXPECT_EQ(copies, 5);
    queen->x += 40;
    frame();
    EXPECT_EQ(eng::get<obj_boxingqueen_aura>(aura_id)->x, queen->x) << "it keeps to her";
    if (auto* a = eng::get<obj_boxingqueen_aura>(aura_id)) a->instance_destroy();
    // Starting below 0.65 and losing 0.025 a frame, a copy is used up within 26 frames; the extra
    // one covers the frame of the aura's own removal.
    frame(27);
    EXPECT_EQ(eng::count<o_boxingqueen_aura_image>(), 0) << "each copy fades within 26 frames";
}

TEST_F(Duel, HerGlowFromFramesFilteredOnceLooksAsFilteringEachCopy) {
    // The same duel twice, each from a fresh start: her copies filtered one by one, then drawn
    // from her frames filtered once. The copies are pushed between pixels now and then, as
    // those she sends off while moving are, so they land at many cuts.
    auto play = [this](bool composed) {
        // The whole stage is taken down and built again, and the random numbers are seeded
        // afterwards, so the two runs differ in nothing but enlarge_once.
        TearDown();
        SetUp();
        eng::random_set_seed(7);
        boxing::enlarge_once = composed;
        eng::world().draw_enabled = true;
        start_turn();
        eng::instance_create<obj_boxingqueen_aura>(queen->x, queen->y);
        std::vector<uint64_t> pictures;
        for (int i = 0; i < 80; ++i) {
            if (i % 9 == 4)
                eng::with<o_boxingqueen_aura_image>([](o_boxingqueen_aura_image& a) { a.x += 0.37; });
            frame();
            // A hash of each finished picture is enough to compare the runs, and it avoids keeping
            // 80 screens in memory.
            pictures.push_back(eng::screen_hash());
        }
        boxing::enlarge_once = true;
        return pictures;
    };
    const std::vector<uint64_t> plain = play(false);
    EXPECT_GE(eng::count<o_boxingqueen_aura_image>(), 15);
    const std::vector<uint64_t> composed = play(true);
    EXPECT_GE(eng::count<o_boxingqueen_aura_image>(), 15);
    EXPECT_EQ(composed, plain);
    // Guards the comparison above: two runs that showed one still picture would be equal as well.
    EXPECT_NE(plain.front(), plain.back()) << "the pictures move";
}

// ---- the frame's cost ----

TEST_F(Duel, ABoxingTurnAtRestAsksTheHeapForNothing) {
    eng::instance_create<obj_3d_bg_effect>(0, 0);  // its blue sheets come and go all the time
    start_turn();
    frame(150);  // the hop, the bar, the graze box and the stream of sheets settled
    alloc_counter::start();
    frame(60);
    EXPECT_EQ(alloc_counter::stop(), 0);
    // The turn must still be running at the end of the measured frames, or the zero would describe
    // the menu and not the boxing.
    EXPECT_EQ(global.boxingphase, 2);
}

TEST_F(Duel, HerGlowAsksTheHeapForNothingOnceHerFramesAreFiltered) {
    eng::random_set_seed(3);  // her hops the same whatever ran before
    start_turn();
    const int aura = eng::instance_create<obj_boxingqueen_aura>(queen->x, queen->y)->id;
    // A copy a frame, each fading in under 26; her hops put her between pixels, so her frames
    // are filtered at many cuts until every place for them holds one.
    for (int i = 0; i < 3000 && eng::get<obj_boxingqueen_aura>(aura)->pictures.held() < boxing::ScaledPictures::kEntries;
         ++i)
        frame();
    ASSERT_EQ(eng::get<obj_boxingqueen_aura>(aura)->pictures.held(), boxing::ScaledPictures::kEntries);
    // Until the copies alive at once (some 20 to 27, as their strength falls at random) have
    // been at their most, the pool they are kept in may still grow.
    frame(900);
    alloc_counter::start();
    frame(60);
    EXPECT_EQ(alloc_counter::stop(), 0);
    EXPECT_GE(eng::count<o_boxingqueen_aura_image>(), 15);
}


// ---- the wheels ----

class Attacks : public Duel {
protected:
    void enter(double type, double amount, double variant) { one_attack(type, amount, variant); }
    // True when no punch, dodge, duck or hurt is under way, so a press made now starts a move and
    // is not lost.
    bool robot_free() const { return robot->punchcon == 0 && robot->dodgecon == 0 && robot->duckcon == 0 && robot->hurtcon == 0; }
    // A punch thrown as the ball comes into reach above the bat line.
    void bat_when_near() {
        obj_bq_baseball* b = eng::find<obj_bq_baseball>();
        // The window is checked on a ball not yet hit. press() steps a frame just like the other
        // branch, so one call is one frame either way.
        if (b && b->hit == 0 && b->y > 130 && b->y < 200 && robot_free()) press(Button::confirm);
        else frame();
    }
};

class Wheels : public Attacks {
protected:
    void enter_wheels(double variant) { enter(5, 3, variant); }
    // The nearest wheel's distance from the robot (a large number without wheels).
    double nearest_wheel() const {
        double d = 1e9;
        // Measured from x = 320, the middle of the picture where the robot stands, and not from
        // its current position.
        eng::with<o_boxing_wheel>([&](o_boxing_wheel& w) { d = std::min(d, std::fabs(w.x - 320)); });
        return d;
    }
};

TEST_F(Wheels, PairsRollInOnTheirFramesAndSheReturnsToIdleOnTime) {
    struct Case {
        double variant;
        std::vector<int> pairs;  // frames of the attack on which a pair appears
        int idle_at;
    };
    // Variant 0 sends a pair every 40 frames, variant 1 every 36 and variant 2 every 31, so the
    // faster ones also finish throwing a pair sooner.
    const Case cases[] = {
        {0, {15, 55, 95}, 154},
        {1, {11, 47, 83}, 142},
        {2, {6, 37, 68, 99, 130}, 189},  // variant 2 throws two pairs more
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.variant);
        enter_wheels(c.variant);
        std::vector<int> pairs;
        int idle_at = 0, made = 0, was = eng::count<o_boxing_wheel>();
        for (int f = 1; f <= 260 && idle_at == 0; ++f) {
            robot->invincible = 1;  // no hit shortens her recovery here
            robot->invincibility_timer = -100;
            // enter() has already played the attack's first frame, so the first pass only looks
            // and the later ones step.
            if (f > 1) frame();
            const int now = eng::count<o_boxing_wheel>();
            if (now > was) pairs.push_back(f), made += now - was;
            was = now;
            if (queen->state == 0) idle_at = f;
        }
        EXPECT_EQ(pairs, c.pairs);
        EXPECT_EQ(made, 2 * int(c.pairs.size())) << "two wheels a pair";
        EXPECT_EQ(idle_at, c.idle_at);
        frame(60);
        EXPECT_EQ(eng::count<o_boxing_wheel>(), 0) << "every wheel rolls off";
        EXPECT_EQ(eng::count<o_boxing_hitbox>(), 0) << "and takes its boxes along";
        robot->invincible = 0;
        robot->user_event(1);
    }
}

TEST_F(Wheels, ADuckingRobotLetsThemPassButADodgingOneIsHitAndSheRecoversSooner) {
    struct Case {
        Button move;
        bool hurt;
        int idle_at;
    };
    // Being hit brings her back to idle 12 frames sooner, 142 against 154. The dodge takes that
    // hit because the wheels' boxes reach a dodging robot.
    const Case cases[] = {{Button::down, false, 154}, {Button::left, true, 142}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.hurt);
        global.hp[1] = 200;
        enter_wheels(0);
        int idle_at = 0;
        for (int f = 2; f <= 200 && idle_at == 0; ++f) {
            const bool free = robot->duckcon == 0 && robot->dodgecon == 0 && robot->hurtcon == 0;
            if (free && nearest_wheel() < 110) press(c.move);
            else frame();
            if (queen->state == 0) idle_at = f;
        }
        EXPECT_EQ(global.hp[1] < 200, c.hurt);
        EXPECT_EQ(idle_at, c.idle_at);
        frame(60);
        robot->user_event(1);
    }
}

TEST_F(Wheels, PunchesMissWhileSheHangsAndOneInTheOpeningMakesHerDizzy) {
    enter_wheels(0);
    frame(40);  // in the air in front of the robot, throwing
    robot->punchcon = 3;
    frame();
    EXPECT_EQ(queen->health_count, 1000) << "every punch misses while she throws";
    EXPECT_EQ(queen->state, 3);
    // The last pair comes on frame 95; she opens on frame 95 + 28.
    while (queen->invincible_l == 1) frame();
    EXPECT_EQ(queen->makedizzy, 90);
    // The missed punch is cleared away before the robot is put at the strike again; the second
    // punch meets an open guard.
    robot->user_event(1);
    robot->punchcon = 3;
    frame();
    EXPECT_LT(queen->health_count, 1000);
    EXPECT_EQ(queen->state, 1) << "hurt, then dizzy";
}

TEST_F(Wheels, TheChainSoundsWhileAnyWheelRollsAndThePairWhooshesAsItPasses) {
    enter_wheels(0);
    bool chained_while_rolling = true, whooshed = false;
    for (int f = 0; f < 40; ++f) {
        robot->invincible = 1;
        robot->invincibility_timer = -100;
        frame();
        // One silent frame with a wheel on screen turns this false for good, so a gap in the sound
        // is caught wherever it falls.
        if (eng::count<o_boxing_wheel>() > 0) chained_while_rolling = chained_while_rolling && sounding("snd_chain_extend");
        if (sounding("snd_boxing_wheel_pass") && !whooshed) {
            whooshed = true;
            EXPECT_LT(nearest_wheel(), 130) << "the whoosh comes as the pair reaches the robot";
        }
    }
    EXPECT_TRUE(chained_while_rolling);
    EXPECT_TRUE(whooshed);
    while (eng::count<o_boxing_wheel>() > 0) frame();
    EXPECT_FALSE(sounding("snd_chain_extend")) << "it stops with the last wheel";
}


// ---- the backdrop's picture ----

// Drawn before the backdrop: every fifth frame it shifts and brightens the sheets after their
// step, as anything drawn before them may.
class t_boxing_sheet_nudger : public eng::Instance {
    VEL_OBJECT(t_boxing_sheet_nudger, eng::Instance)
public:
    void create() override { depth = 5000; }
    void draw() override {
        // Acts on its 5th, 10th and 15th drawing and so on. The 30th frame is one of these, which
        // is why the test below compares the pictures at index 29.
        if (++drawn % 5 != 0) return;
        eng::with<obj_bg_square>([](obj_bg_square& s) {
            s.y += 3;
            s.image_alpha = std::min(s.image_alpha + 0.04, 1.0);
        });
    }
    int drawn = 0;
};
VEL_REGISTER(t_boxing_sheet_nudger) {}

// Drawn between the sheets and the corridor: a mark on the left side only, under its wall.
class t_boxing_left_mark : public eng::Instance {
    VEL_OBJECT(t_boxing_left_mark, eng::Instance)
public:
    // Between the depth of the sheets and that of the corridor, so the wall is painted over the
    // mark afterwards.
    void create() override { depth = 998.5; }
    void draw() override {
        eng::draw_set_colour(eng::make_color_rgb(250, 200, 40));
        eng::draw_rectangle(30, 240, 70, 330, false);
        // The colour is shared drawing state; left yellow, it would tint whatever is drawn after
        // this.
        eng::draw_set_colour(eng::c_white);
    }
};
VEL_REGISTER(t_boxing_left_mark) {}

class BoxingBackdrop : public ow_test::Field {
protected:
    void SetUp() override {
        Field::SetUp();
        eng::sprite_catalog_load(eng::data_dir());
        eng::sound_catalog_load(eng::data_dir());
        enter(room("room_test_backdrop"));
    }
    void TearDown() override {
        // A shared switch that the runs change: it is set back here even when a check has stopped
        // the test half way.
        boxing::compose_backdrop = true;
        Field::TearDown();
    }
    // The screen of every frame of a fresh backdrop seen through view (vx, vy).
    std::vector<std::vector<uint32_t>> run(bool compose, double vx, double vy, int frames, bool nudged = false,
                                           bool marked = false) {
        boxing::compose_backdrop = compose;
        if (nudged) eng::instance_create<t_boxing_sheet_nudger>(0, 0);
        if (marked) eng::instance_create<t_boxing_left_mark>(0, 0);
        eng::RoomState& st = eng::world().room_state();
        st.views_enabled = true;
        st.views[0].visible = true;
        st.views[0].x = vx;
        st.views[0].y = vy;
        eng::instance_create<obj_boxingqueen_black_bg>(-1000, -1000);
        eng::instance_create<obj_3d_bg_effect>(0, 0);
        std::vector<std::vector<uint32_t>> shots;
        const size_t n = size_t(eng::screen_get_width()) * size_t(eng::screen_get_height());
        for (int i = 0; i < frames; ++i) {
            frame();
            // The pixels are copied out, since the next frame overwrites the screen they are read
            // from.
            shots.emplace_back(eng::screen_pixels(), eng::screen_pixels() + n);
        }
        eng::with<obj_boxingqueen_black_bg>([](auto& b) { b.instance_destroy(); });
        eng::with<obj_3d_bg_effect>([](auto& b) { b.instance_destroy(); });
        eng::with<obj_bg_square>([](auto& b) { b.instance_destroy(); });
        eng::with<t_boxing_sheet_nudger>([](auto& b) { b.instance_destroy(); });
        eng::with<t_boxing_left_mark>([](auto& b) { b.instance_destroy(); });
        // A frame after the removals lets them take effect, so the next run starts from an empty
        // room.
        frame();
        return shots;
    }
};

// The sheets in bands and the walls kept on their side are the layers drawn one by one, to the
// pixel; a difference in the middle of the corridor, where only the sheets show, is theirs.
TEST_F(BoxingBackdrop, TheComposedBackdropLooksLikeTheLayersDrawnOneByOne) {
    struct Case {
        double vx, vy;
    };
    // At rest; shaken aside; looking up during the last attack; between pixels.
    const Case cases[] = {{0, 0}, {2, -2}, {0, -400}, {0, 0.5}};
    const int w = eng::screen_get_width(), h = eng::screen_get_height();
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.vx << "," << c.vy);
        const auto composed = run(true, c.vx, c.vy, 130);
        const auto layered = run(false, c.vx, c.vy, 130);
        ASSERT_EQ(composed.size(), layered.size());
        size_t worst = 0;
        for (size_t f = 0; f < layered.size(); ++f) {
            size_t off = 0;
            for (int y = 0; y < h; ++y)
                for (int x = 0; x < w; ++x) {
                    const size_t i = size_t(y) * size_t(w) + size_t(x);
                    if (composed[f][i] == layered[f][i]) continue;
                    ++off;
                    // Only the sheets show in columns 300 to 339. A difference there stops the
                    // test with its position, while one under the walls is just counted for the
                    // check below.
                    ASSERT_FALSE(x >= 300 && x < 340) << "the sheets differ at " << x << "," << y << " frame " << f + 1;
                }
            worst = std::max(worst, off);
        }
        EXPECT_EQ(worst, 0u) << "the walls kept on their side are the upright walls to the pixel";
        EXPECT_NE(layered.front(), layered.back()) << "the sheets did come down";
    }
}

// The bands are worked out before the frame is drawn; a sheet moved after that is painted
// where it is when the frame is drawn.
TEST_F(BoxingBackdrop, ASheetMovedAfterItsStepIsPaintedWhereItIsDrawn) {
    const auto composed = run(true, 0, 0, 60, true);
    const auto layered = run(false, 0, 0, 60, true);
    const auto unmoved = run(true, 0, 0, 60);
    ASSERT_EQ(composed.size(), layered.size());
    for (size_t f = 0; f < layered.size(); ++f) ASSERT_TRUE(composed[f] == layered[f]) << "frame " << f + 1;
    EXPECT_FALSE(composed[29] == unmoved[29]) << "the nudged sheets show on the frame they are moved";
}

// The right wall is the left one copied across only where the picture under the two is the
// same mirrored: something drawn on one side between the sheets and the corridor keeps the
// other side as it is.
TEST_F(BoxingBackdrop, AMarkUnderOneWallIsNotCopiedUnderTheOther) {
    const auto composed = run(true, 0, 0, 40, false, true);
    const auto layered = run(false, 0, 0, 40, false, true);
    ASSERT_EQ(composed.size(), layered.size());
    for (size_t f = 0; f < layered.size(); ++f) ASSERT_TRUE(composed[f] == layered[f]) << "frame " << f + 1;
    // The mark shows through the left wall and not at its mirror under the right one.
    const size_t w = size_t(eng::screen_get_width()), row = 300 * w;
    const std::vector<uint32_t>& last = composed.back();
    // Column 50 and row 300 lie inside the mark, which covers 30 to 70 across and 240 to 330 down.
    // Its mirror is column w - 1 - 50. Column 10 is outside the mark, and there the two sides must
    // still agree.
    EXPECT_NE(last[row + 50], last[row + w - 1 - 50]);
    EXPECT_EQ(last[row + 10], last[row + w - 1 - 10]) << "beside the mark the walls are mirrored";
}

// ---- the baseballs, the rows and the final ball ----


TEST_F(Attacks, ABattedBallFallsBackOnHerForAThirdOfTheRoundAndLeavesHerDizzy) {
    enter(8, 0, 1);  // one ball
    for (int f = 0; f < 200 && queen->state == 3; ++f) bat_when_near();
    EXPECT_EQ(robot->hit_baseball, 1);
    EXPECT_EQ(global.hp[1], 200) << "the ball went back up";
    // 300 is three tenths of the 1000 set for the bar; the ball's damage does not take the 1.25
    // that round 1 gives to punches.
    EXPECT_EQ(queen->health_count, 1000 - 300) << "round 1: the ball takes 300";
    EXPECT_EQ(queen->first_normal_baseball_throw, 1) << "her later throws are the fast form";
    for (int f = 0; f < 40 && queen->state != 4; ++f) frame();
    EXPECT_EQ(queen->state, 4) << "dizzy once her hurt time is over";
    EXPECT_EQ(cameray(), 0) << "the view came back down";
    EXPECT_EQ(eng::count<o_boxing_splash>(), 0) << "the bat's splashes are long gone";
}

TEST_F(Attacks, ABallLeftAloneHurtsTheRobotAndSheLandsAndSlidesHomeUnhurt) {
    enter(8, 0, 2);  // two balls, one after the other
    int balls = 0, was = 0;
    for (int f = 0; f < 300 && queen->state == 3; ++f) {
        frame();
        const int now = eng::count<obj_bq_baseball>();
        // Counts new balls by the rise from one frame to the next, so a ball that stays on screen
        // is counted once.
        if (now > was) balls += now - was;
        EXPECT_LE(now, 1) << "one ball at a time";
        was = now;
    }
    EXPECT_EQ(balls, 2);
    EXPECT_LT(global.hp[1], 200);
    EXPECT_EQ(queen->health_count, 1000);
    EXPECT_EQ(queen->state, 0);
    EXPECT_EQ(queen->x, 320);
    EXPECT_EQ(cameray(), 0);
}

TEST_F(Attacks, EveryRowOfKickersReachesAStandingRobotAndSheReturnsAfterTheLast) {
    enter(6, 0, 0);  // five rows, 30 frames apart
    int hits = 0, rows = 0;
    double hp = global.hp[1];
    int pieces_seen = 0;
    for (int f = 0; f < 400 && queen->state == 3; ++f) {
        const int before = eng::count<obj_bgattack_piece>();
        frame();
        const int after = eng::count<obj_bgattack_piece>();
        // A row brings five figures at once, and a rise of five within one frame marks its
        // arrival.
        if (after >= before + 5) ++rows, pieces_seen += 5;
        if (global.hp[1] < hp) ++hits;
        hp = global.hp[1];
        robot->invincible = 0;  // each row is a new chance to be hit
    }
    EXPECT_EQ(rows, 5);
    EXPECT_EQ(hits, 5) << "a kick or the tall figure meets a robot that stays put";
    EXPECT_EQ(eng::count<obj_bgattack_piece>(), 0) << "she returns only after the last row";
    EXPECT_FALSE(eng::exists<obj_bg_attack>());
    EXPECT_EQ(queen->state, 0);
    EXPECT_EQ(queen->x, 320);
}

TEST_F(Attacks, EachRowHasOneGapOrATallMiddleFigure) {
    enter(6, 0, 2);  // pairs of rows share their gap
    std::vector<int> gaps;  // per row: 1..3 the missing figure, 2 also the tall middle one
    for (int f = 0; f < 160; ++f) {
        const int before = eng::count<obj_bgattack_piece>();
        frame();
        if (eng::count<obj_bgattack_piece>() < before + 5) continue;
        std::vector<obj_bgattack_piece*> row;
        if (auto* spawner = eng::find<obj_bg_attack>())
            for (int id : spawner->piece)
                if (auto* p = eng::get<obj_bgattack_piece>(id)) row.push_back(p);
        ASSERT_EQ(row.size(), 5u);
        int hidden = 0, tall = 0, gap = 0;
        for (auto* p : row) {
            // The five figures sit at 0.1, 0.3, 0.5, 0.7 and 0.9 of the width. (0.5 - 0.1) / 0.2 =
            // 2 is the middle one, and rounding absorbs the small error of the division.
            const int i = int(std::lround((p->xrange - 0.1) / 0.2));
            if (!p->visible) ++hidden, gap = i;
            if (p->tall == 1) ++tall, gap = i;
        }
        // A row holds either one missing figure or one tall one, not both and not neither, so
        // there is a single way through.
        EXPECT_EQ(hidden + tall, 1);
        EXPECT_TRUE(gap >= 1 && gap <= 3);
        EXPECT_TRUE(tall == 0 || gap == 2) << "only the middle one is ever tall";
        gaps.push_back(gap);
    }
    ASSERT_EQ(gaps.size(), 10u);
    for (size_t i = 0; i + 1 < gaps.size(); i += 2) EXPECT_EQ(gaps[i], gaps[i + 1]) << "pair " << i / 2;
}

TEST_F(Attacks, TheFinalBallBattedBackEndsInTheRocketPunchAndHandsTheBattleBack) {
    hud()->sub_healthbar_count = 0;
    queen->health_count = 1;
    enter(9, 0, 0);
    bool batted = false, spoke = false, rocket = false;
    int lines = 0;
    // The battle's end clears the duel's pieces: they are looked up again after every frame.
    const int robot_id = int(robot->id), queen_id = int(queen->id);
    double text_state = 0, red_alpha = 0;
    for (int f = 0; f < 3000 && !exists_named("obj_endbattle"); ++f) {
        auto* ball = eng::find<obj_bq_baseball_final>();
        if (!batted && ball && ball->hit == 0 && ball->y > 120 && ball->y < 180 && robot_free()) {
            press(Button::confirm);
            // press() has already stepped this frame. Going on would step a second one and pass
            // over the checks.
            continue;
        }
        if (eng::exists<obj_writer>() && f % 10 == 0) {
            spoke = true;
            ++lines;
            press(Button::confirm);
            continue;
        }
        rocket = rocket || eng::exists<obj_rocketpunch_bhero>();
        frame();
        if (auto* q = eng::get<o_boxingqueen>(queen_id)) {
            text_state = q->text_state;
            red_alpha = q->final_sequence_red_alpha;
        }
        auto* r = eng::get<o_boxingcontroller>(robot_id);
        if (!r) break;
        // From the frame after the bat (the bat itself lands in the frame's collisions).
        if (batted) {
            EXPECT_EQ(r->cancontrol, 0);
            EXPECT_GE(global.turntimer, 99) << "the enemy turn never runs out";
        }
        // Updated after the checks, so they begin on the frame following the bat.
        batted = batted || r->hit_baseball > 0;
    }
    EXPECT_TRUE(batted);
    EXPECT_TRUE(spoke);
    EXPECT_GE(text_state, 7) << "all six lines of her speech";
    EXPECT_DOUBLE_EQ(red_alpha, 0.5);
    EXPECT_TRUE(rocket) << "the robot flew up to meet her fist";
    EXPECT_TRUE(exists_named("obj_endbattle")) << "without the mansion-top scene the duel closes its battle";
    EXPECT_GE(lines, 7);
}

TEST_F(Attacks, AFinalBallNotBattedHurtsHardAndSheThrowsItAgainNextTurn) {
    hud()->sub_healthbar_count = 0;
    global.hp[1] = 200;
    enter(9, 0, 0);
    for (int f = 0; f < 400 && queen->state == 3; ++f) {
        // Event 1 on every frame keeps the robot at rest, so no punch or dodge can meet the ball.
        robot->user_event(1);  // stands and takes it
        frame();
    }
    EXPECT_EQ(robot->hit_baseball, 0);
    EXPECT_EQ(global.hp[1], 100) << "half the robot's HP";
    EXPECT_EQ(queen->state, 0);
    EXPECT_FALSE(eng::exists<obj_bq_baseball_final>());
}

// ---- the giant queen's bullet turns ----

TEST_F(Duel, TheMissileLauncherFiresFourVolleysOfFiveWithTheLowerLeftPlaceEmpty) {
    global.turntimer = 400;
    auto* heart = eng::instance_create<obj_heart>(320, 250);
    (void)heart;
    auto* l = eng::instance_create<::obj_bqueen_missle_controller>(320, 120);
    std::vector<double> xs;
    int made = 0;
    for (int f = 0; f < 260; ++f) {
        // Topped up on each frame, so the turn cannot end before the last volley.
        global.turntimer = 400;
        const int before = eng::count<obj_bqueen_missle_homing>();
        frame();
        eng::with<obj_bqueen_missle_homing>([&](obj_bqueen_missle_homing& m) {
            // A missile has a timer of 1 on one frame of its life, so each is taken down once,
            // with its starting place measured from the launcher's x.
            if (m.timer == 1) xs.push_back(m.xstart - 320), ++made;
        });
        (void)before;
    }
    EXPECT_EQ(made, 20) << "four volleys of five";
    ASSERT_GE(xs.size(), 5u);
    const std::vector<double> first(xs.begin(), xs.begin() + 5);
    // The volley stands in two lines, -30, 0, 30 and then 0, 30; the place left out is the -30 of
    // the second line.
    EXPECT_EQ(first, (std::vector<double>{-30, 0, 30, 0, 30}));
    global.turntimer = 2;
    frame();
    EXPECT_FALSE(eng::exists<::obj_bqueen_missle_controller>()) << "gone as the turn ends";
    (void)l;
}

TEST_F(Duel, TheBreathSweepsFlamesInBurstsAlongOneSwingingLine) {
    global.turntimer = 400;
    auto* n = eng::instance_create<::obj_bqueen_breath_controller>(320, 120);
    const int id = n->id;
    int flames = 0;
    for (int f = 0; f < 60; ++f) {
        global.turntimer = 400;
        // Read before the frame, because the flames are moved along the angle the nozzle had then
        // and the nozzle turns during the frame.
        const double aim = eng::get<::obj_bqueen_breath_controller>(id)->place1;  // the flames step on it
        frame();
        eng::with<obj_bqueen_breath>([&](obj_bqueen_breath& b) {
            auto* c = eng::get<::obj_bqueen_breath_controller>(id);
            ASSERT_NE(c, nullptr);
            // A flame that has hardly left the nozzle is too close for a direction to mean
            // anything.
            if (b.dist > 2) {
                EXPECT_NEAR(eng::point_direction(c->x, c->y, b.x, b.y), std::fmod(aim + 360, 360), 1e-6);
            }
        });
        flames = std::max(flames, eng::count<obj_bqueen_breath>());
        if (f == 20) {
            EXPECT_NEAR(eng::get<::obj_bqueen_breath_controller>(id)->place1, 306, 2) << "held down and right";
        }
    }
    EXPECT_GE(flames, 3);
    EXPECT_LT(eng::get<::obj_bqueen_breath_controller>(id)->place1, 300) << "then it swings";
    global.turntimer = 2;
    frame(2);
    EXPECT_EQ(eng::count<obj_bqueen_breath>(), 0) << "the flames go with their nozzle";
}



TEST_F(Duel, TheGiantQueensBulletTurnsPutTheirLauncherAboveTheBox) {
    struct Case {
        double type;
        const char* launcher;
    };
    const Case cases[] = {{46, "obj_bqueen_missle_controller"}, {47, "obj_bqueen_breath_controller"}};
    auto* box = eng::world().create<obj_growtangle>(320, 250);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.launcher);
        global.turntimer = 200;
        auto* ctl = eng::world().create<obj_dbulletcontroller>(0, 0);
        ctl->creator = 0;
        ctl->type = c.type;
        // An odd value on purpose of being recognised: finding 37.5 on the launcher shows that the
        // wave handed its own damage on.
        ctl->damage = 37.5;
        ctl->target = 0;
        frame();
        eng::TypeInfo* t = eng::type_find(c.launcher);
        ASSERT_NE(t, nullptr);
        eng::Instance* l = eng::world().find(*t, 0);
        ASSERT_NE(l, nullptr) << "the wave made its launcher";
        EXPECT_EQ(eng::world().count(*t), 1) << "one for the whole turn";
        EXPECT_DOUBLE_EQ(l->xstart, 320);
        // 130 above the box's top edge as it was then: the box grows from its middle.
        EXPECT_LE(l->ystart, box->y - 130);
        // The box may have grown since the launcher was placed, so the height is checked as a
        // range: no lower than 130 above the middle and no higher than 130 above the present top
        // edge.
        EXPECT_GE(l->ystart, box->y - box->sprite_height() / 2 - 130);
        EXPECT_EQ(l->field("damage").num(), 37.5);
        frame(5);
        EXPECT_EQ(eng::world().count(*t), 1);
        ctl->instance_destroy();
        global.turntimer = 2;
        frame(2);
        EXPECT_EQ(eng::world().count(*t), 0);
    }
}

TEST_F(Wheels, ARepeatedWheelAttackAsksTheHeapForNothing) {
    enter_wheels(2);
    // Variant 2 is over on frame 189, and the rest of the 250 lets its last wheels roll off, so
    // their places are free again for the measured attack.
    frame(250);  // the first attack fills the pools
    robot->user_event(1);
    // Rewinds the list to its single entry and gives the turn time to spare, which starts the same
    // attack once more without building a new list.
    queen->attackcount = 0;
    queen->attackcountmax = 1;
    robot->boxingtimer = 9999;
    alloc_counter::start();
    for (int f = 0; f < 250; ++f) {
        robot->invincible = 1;
        robot->invincibility_timer = -100;
        frame();
    }
    EXPECT_EQ(alloc_counter::stop(), 0);
    // Shows that the measured frames did contain an attack; an idle queen would ask for no memory
    // either.
    EXPECT_GT(queen->wheel_count, 0) << "she did throw again";
}

}  // namespace
