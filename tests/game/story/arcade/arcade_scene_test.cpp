// The arcade challenge in its shipped room: the later visits, the Queen's dare closing the room,
// the machine used facing the wrong way and the right way, the game won (the machine blows up,
// her choice, the story moved on and the room opened) and lost (you-lose, retire refused,
// fight again), the fighter's props copying the player's moves, the Queen's wait until the
// first punch or ten seconds, time up, the hints that go once heeded, and her last baseballs.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "game/bosses/boxing/backdrop.h"
#include "game/bosses/boxing/baseball.h"
#include "game/bosses/boxing/boxing.h"
#include "game/bosses/boxing/o_boxingcontroller.h"
#include "game/bosses/boxing/o_boxingqueen.h"
#include "game/bosses/boxing/wireframe.h"
#include "game/content/npc/obj_npc_facing.h"
#include "game/content/npc/obj_npc_room_animated.h"
#include "game/content/npc/obj_npc_sign.h"
#include "game/core/interact_states.h"
#include "game/cutscene/actor.h"
#include "game/fx/forcefield.h"
#include "game/overworld/markers.h"
#include "game/overworld/obj_savepoint.h"
#include "game/story/arcade/arcade_frame.h"
#include "game/story/arcade/scene10.h"
#include "game/text/obj_dialoguer.h"
#include "tests/game/story/story_fixture.h"

namespace {

// Takes the arcade challenge from entering its room to the bout by real input, in stages that
// build on each other: dared() reads the opening until the scene's `con` is 3, use_machine()
// examines the machine from a given spot, and into_game() joins the two and goes on until `con` is
// 9 with both fighters present. Most tests then wait for the wireframe's `introcon` to reach 1,
// when the robot begins to obey, and read the robot, the Queen and the wireframe directly.
class ArcadeScene : public story_test::ShippedRooms {
protected:
    void SetUp() override {
        ShippedRooms::SetUp();
        global.darkzone = 1;
        global.char_ = {1, 2, 3};
        global.hp[1] = global.maxhp[1] = 120;
    }
    // Looked up on each call instead of being kept, so it follows the scene through room loads and
    // is null once the scene is gone.
    static obj_ch2_scene10* scene() { return eng::find<obj_ch2_scene10>(); }
    // Without a scene this gives -99, a value none of the tests wait for, so a condition such as
    // con() == 3 is simply false and nothing is read through a null pointer.
    static double con() { return scene() ? scene()->con : -99; }
    // Takes whichever sign is found, without looking at its sprite; the tests that care check the
    // sprite themselves.
    static obj_npc_sign* machine() { return eng::find<obj_npc_sign>(); }

    // Enters with the story where the field leaves it and reads the dare through.
    void dared() {
        // The room is entered at plot 51, but the scene sets it to 33 by the time the dare is
        // over, so tests that come after this call compare with 33.
        global.plot = 51;
        go("room_dw_cyber_queen_boxing");
        ASSERT_TRUE(confirm_until([] { return con() == 3; }, 6000));
    }
    // Uses the machine from (x, y), facing `facing`.
    void use_machine(double facing, double x = 307, double y = 151) {
        obj_mainchara* h = hero();
        h->x = x;
        h->y = y;
        global.facing = facing;
        frame(5);
        // Written a second time because five frames have run since the first; the press is then
        // made with the facing asked for, whatever those frames did to it.
        global.facing = facing;
        press(ow_test::confirm);
        frame();
    }
    // From the dare into the game.
    void into_game() {
        dared();
        use_machine(2);
        // Waits for the fighters as well as for the state, because the tests use both pointers
        // without checking them. A failure here ends this helper but not the calling test.
        ASSERT_TRUE(confirm_until([] { return con() == 9 && boxing::robot() && boxing::queen(); }, 8000));
    }
    void wait_for(const std::function<bool()>& done, int most = 2000) {
        // Only lets time pass and presses nothing, unlike the confirming helpers, so waiting
        // cannot throw a punch by accident.
        for (int i = 0; i < most && !done(); ++i) frame();
        ASSERT_TRUE(done());
    }
};

TEST_F(ArcadeScene, LaterVisitsShowTheAftermath) {
    struct Case {
        double plot;
        bool rubble;
    };
    // Plots 55 and 64 still show the rubble and 65 no longer does, which fixes the edge between
    // the two. The save point and the sweeper are expected in all three.
    for (const Case c : {Case{55, true}, Case{64, true}, Case{65, false}}) {
        SCOPED_TRACE(c.plot);
        global.plot = c.plot;
        go("room_dw_cyber_queen_boxing");
        EXPECT_FALSE(eng::exists<obj_ch2_scene10>());
        obj_savepoint* s = eng::find<obj_savepoint>();
        ASSERT_NE(s, nullptr);
        EXPECT_EQ(s->x, 458);
        EXPECT_EQ(s->y, 127);
        obj_npc_sign* m = machine();
        // Ties the sign's presence to the case in both directions, so a machine left over at plot
        // 65 fails as well as one missing at 55. Its sprite is looked at only if there is one.
        EXPECT_EQ(m != nullptr, c.rubble);
        if (m) { EXPECT_EQ(m->sprite_index, spr("spr_cutscene_10_arcade_rubble")); }
        auto* sw = eng::find<obj_npc_room_animated>();
        ASSERT_NE(sw, nullptr);
        EXPECT_EQ(sw->sprite_index, spr("spr_npc_tuxlet_sweep"));
        EXPECT_FALSE(eng::exists<obj_forcefield>());
        EXPECT_EQ(global.interact, interact::free);
    }
}

TEST_F(ArcadeScene, TheDareClosesTheRoomAndLeavesThePartyToTalkTo) {
    dared();
    EXPECT_EQ(global.plot, 33);
    EXPECT_EQ(global.interact, interact::free);
    std::vector<double> fields;
    eng::with<obj_forcefield>([&](obj_forcefield& f) { fields.push_back(f.x); });
    // Sorted so that the comparison does not depend on the order in which the instances are
    // visited.
    std::sort(fields.begin(), fields.end());
    EXPECT_EQ(fields, (std::vector<double>{20, 580}));
    // Akwen, Zunka and the Queen by their bands in the room.
    std::vector<double> xs;
    eng::with<obj_npc_facing>([&](obj_npc_facing& n) { xs.push_back(n.x); });
    std::sort(xs.begin(), xs.end());
    // After sorting, the limits 310 and 438 put exactly one of the three in each band, without
    // fixing the exact places where they stand.
    ASSERT_EQ(xs.size(), 3u);
    EXPECT_LT(xs[0], 310);
    EXPECT_GT(xs[1], 310);
    EXPECT_LT(xs[1], 438);
    EXPECT_GT(xs[2], 438);
    ASSERT_NE(machine(), nullptr);
    EXPECT_EQ(machine()->sprite_index, spr("spr_cutscene_10_arcade_on"));
    EXPECT_DOUBLE_EQ(machine()->image_yscale, 2);  // the spring has settled
    // The scene's actors must be gone by now, or they would stand in the room together with the
    // characters the player can talk to.
    EXPECT_FALSE(eng::exists<obj_actor>());
}

TEST_F(ArcadeScene, TheMachineOnlyWorksFacingIt) {
    dared();
    struct Side {
        double facing, x, y;
    };
    for (const Side side : {Side{1, 240, 100}}) {
        SCOPED_TRACE(side.facing);
        use_machine(side.facing, side.x, side.y);
        EXPECT_TRUE(d_ex());
        // The wrong side still gets an answer in a box, but the scene does not advance, and the
        // plot must be the same once the box has closed.
        EXPECT_EQ(con(), 3);
        ASSERT_TRUE(finish());
        EXPECT_EQ(global.plot, 33);
    }
    frame(20);
    use_machine(2);
    // A lower bound, because the scene may already have moved past 5 in the frames that
    // use_machine() runs.
    EXPECT_GE(con(), 5);
    EXPECT_EQ(global.interact, interact::scene);
}

// Losing, the refused retire, the restarts and Zunka's line from the second loss on are played
// by input in arcade/arcade_lost_and_fought_again.txt.
TEST_F(ArcadeScene, TheFightersPropsCopyAPunchThenADodge) {
    into_game();
    auto* bg = eng::find<obj_ch2_scene10_arcade_bg>();
    ASSERT_NE(bg, nullptr);
    // The timers are written only once the backdrop has reached state 2. It is looked up again on
    // each frame of the wait and once more after it, so no old pointer is carried through.
    wait_for([] { return eng::find<obj_ch2_scene10_arcade_bg>()->con == 2; }, 300);
    bg = eng::find<obj_ch2_scene10_arcade_bg>();
    // Both timers start at 5 together, yet the dodge is expected only after the punch. The dodge
    // timer must therefore stand still while the punch shows, or it would have run out unseen.
    bg->punch_l_timer = 5;
    bg->dodge_r_timer = 5;
    const double zx = bg->zu_x_save;
    std::vector<int> sprites;
    std::vector<double> xs;
    // Eleven frames are five of the punch, five of the dodge and one back at rest.
    for (int i = 0; i < 11; ++i) {
        frame();
        eng::Instance* z = inst(scene()->zu_actor);
        sprites.push_back(z->sprite_index);
        xs.push_back(z->x - zx);
    }
    const int punch = spr("spr_cutscene_10_zunka_vrell_t_pose_back_punch_left");
    const int dodge = spr("spr_cutscene_10_zunka_vrell_t_pose_back_dodge_right");
    const int rest = spr("spr_cutscene_10_zunka_vrell_t_pose_back");
    EXPECT_EQ(sprites, (std::vector<int>{punch, punch, punch, punch, punch, dodge, dodge, dodge, dodge, dodge, rest}));
    // The offset from the saved position follows what is left of the dodge timer after each frame:
    // 5 becomes 4 on the first dodge frame, then 3, 2, 1 and 0. The punch does not move her.
    EXPECT_EQ(xs, (std::vector<double>{0, 0, 0, 0, 0, 4, 3, 2, 1, 0, 0}));
}

TEST_F(ArcadeScene, TheMachinesOpaqueScreenHidesTheDuelsBackdropWhichGoesOnUnseen) {
    into_game();
    wait_for([] { return eng::find<obj_ch2_scene10_arcade_bg>()->con == 2; }, 300);
    auto* bg = eng::find<obj_ch2_scene10_arcade_bg>();
    auto* corridor = eng::find<obj_3d_bg_effect>();
    ASSERT_NE(corridor, nullptr);
    EXPECT_TRUE(boxing::hidden_at(999)) << "the blue sheets, under the black box";
    // A greater depth is drawn earlier, so what lies deeper than the box is covered by it, while
    // the box's own depth and anything nearer are not.
    EXPECT_TRUE(boxing::hidden_at(corridor->depth));
    EXPECT_FALSE(boxing::hidden_at(bg->depth)) << "drawn after the box, or with it";
    EXPECT_FALSE(boxing::hidden_at(bg->depth - 1));
    // Hiding may only skip the drawing. The corridor's phase has to keep moving, or it would be at
    // the wrong point when it is seen again.
    const double siner = corridor->siner;
    frame(3);
    EXPECT_NE(corridor->siner, siner) << "the corridor runs on while unseen";
    bg->opacity = 0.9;
    EXPECT_FALSE(boxing::hidden_at(999)) << "through a box that is not opaque the backdrop shows";
    // Made opaque again first, so that the last check fails or passes on the box's width alone.
    bg->opacity = 1;
    bg->x2 -= 40;
    EXPECT_FALSE(boxing::hidden_at(999)) << "nor beside a box short of the view";
}

TEST_F(ArcadeScene, ThePlayersPunchAndDodgeShowOnTheFighterOutside) {
    into_game();
    // Until `introcon` is 1 the cards are up and a press throws nothing, so the moves below would
    // be lost.
    wait_for([] { return eng::find<o_boxing_wireframe>() && eng::find<o_boxing_wireframe>()->introcon == 1; });
    struct Move {
        ow_test::Button button;
        const char* pose;
    };
    for (const Move m : {Move{ow_test::confirm, "spr_cutscene_10_zunka_vrell_t_pose_back_punch_left"},
                         Move{ow_test::cancel, "spr_cutscene_10_zunka_vrell_t_pose_back_punch_right"},
                         Move{ow_test::left, "spr_cutscene_10_zunka_vrell_t_pose_back_dodge_left"}}) {
        SCOPED_TRACE(m.pose);
        // Gives the move before it time to end, so each pose can only come from its own button.
        frame(20);
        press(m.button);
        // Read straight after the press with no frame in between, so the pose must already show by
        // the time the press returns. Both actors have to wear the same one.
        EXPECT_EQ(inst(scene()->zu_actor)->sprite_index, spr(m.pose));
        EXPECT_EQ(inst(scene()->vr_actor)->sprite_index, spr(m.pose));
    }
}

TEST_F(ArcadeScene, UnpunchedTheQueenWaitsOutTheClocksFirstTenSeconds) {
    into_game();
    wait_for([] { return eng::find<o_boxing_wireframe>() && eng::find<o_boxing_wireframe>()->introcon == 1; });
    auto* w = eng::find<o_boxing_wireframe>();
    double first = -1;  // the clock as her step saw it
    for (int i = 0; i < 700 && first < 0; ++i) {
        // Read before the frame, because the clock may move on within it. The expected 301 is thus
        // the first value past the 300 frames of waiting, and not one more.
        const double clock = w->pacifist_timer;
        frame();
        if (boxing::queen()->state == 3) first = clock;
    }
    EXPECT_EQ(first, 301) << "her first attack comes once 300 frames of clock are over";
    // Zero means that no punch has been thrown; the first one turns it to -1, as the next test
    // shows.
    EXPECT_EQ(w->pacifist_state, 0);
    EXPECT_NE(w->text, boxing::robot()->default_string) << "the punch hint still stands";
}

TEST_F(ArcadeScene, ThePlayersFirstPunchEndsTheQueensWaitAndTheHint) {
    into_game();
    wait_for([] { return eng::find<o_boxing_wireframe>() && eng::find<o_boxing_wireframe>()->introcon == 1; });
    auto* w = eng::find<o_boxing_wireframe>();
    frame(20);
    press(ow_test::confirm);
    EXPECT_EQ(w->pacifist_state, -1);
    EXPECT_EQ(w->text, boxing::robot()->default_string);
    double first = -1;
    for (int i = 0; i < 300 && first < 0; ++i) {
        frame();
        // Here the clock is read after the frame, which is close enough: the check only asks that
        // the attack comes before 301, the value reached when she is left unpunched.
        if (boxing::queen()->state == 3) first = w->pacifist_timer;
    }
    EXPECT_GT(first, 0);
    EXPECT_LT(first, 301) << "she attacks as soon as her turn allows";
    // No more dares once the player has punched, even with her health untouched.
    boxing::queen()->health_count = boxing::queen()->health_count_max;
    // With her health full and the talk put back to its start, a dare would have room to begin
    // again, so its absence can be laid to the punch already thrown.
    w->introtalk = 0;
    w->talking = false;
    frame(5);
    EXPECT_FALSE(w->talking);
}

TEST_F(ArcadeScene, AtTimeUpNeitherRobotFightsUntilTheBoutIsStartedAgain) {
    into_game();
    wait_for([] { return eng::find<o_boxing_wireframe>() && eng::find<o_boxing_wireframe>()->introcon == 1; });
    auto* w = eng::find<o_boxing_wireframe>();
    frame(20);
    press(ow_test::confirm);
    // The last two seconds of the clock.
    w->pacifist_timer = 2910;
    // Ten seconds are 300 frames, so the two seconds left on the clock are about 60, and 80 leaves
    // a little to spare.
    wait_for([&] { return w->pacifist_state == 1; }, 80);
    const double clock = w->pacifist_timer;
    for (int i = 0; i < 20; ++i) {
        // An attack that was under way when time ran out may still finish. Only a change into
        // state 3 counts as a new one, so her state is taken before each press.
        const double before = boxing::queen()->state;
        press(i % 2 ? ow_test::cancel : ow_test::confirm);  // too early to start again
        EXPECT_EQ(boxing::robot()->cancontrol, 0);
        EXPECT_EQ(boxing::robot()->punchcon, 0) << "no punch";
        EXPECT_FALSE(before != 3 && boxing::queen()->state == 3) << "no new attack";
    }
    // Twenty presses later the clock must read exactly the same, which shows that neither time nor
    // early presses move it.
    EXPECT_EQ(w->pacifist_timer, clock) << "the clock stands";
    EXPECT_EQ(w->pacifist_state, 1);
    frame(10);
    // The same button that did nothing during the first presses now starts the bout again: the
    // state and the clock both go back to 0.
    press(ow_test::confirm);
    EXPECT_EQ(w->pacifist_state, 0);
    EXPECT_EQ(w->pacifist_timer, 0);
    // Control is checked one frame after the restart, not on the press itself.
    frame();
    EXPECT_EQ(boxing::robot()->cancontrol, 1);
    EXPECT_EQ(boxing::robot()->health_count, 500);
}

TEST_F(ArcadeScene, AHintGoesOnceThePlayerDoesWhatItAsks) {
    struct Case {
        const char* attack;
        double health, attacktype;  // her health as the fight has left it, and the attack
        bool duck;                  // the duck hint, else the dodge hint
        const char* balloon;        // what her balloon says of it
        ow_test::Button wrong, right;
    };
    // The health picks the attack that is waited for: 740 leads to type 1, which asks for a dodge,
    // and 490 to type 5, which asks for a duck. Each case's wrong button is the other one's right
    // button.
    const Case cases[] = {
        {"kick", 740, 1, false, "DODGE", ow_test::down, ow_test::left},
        {"wheels", 490, 5, true, "Duck", ow_test::left, ow_test::down},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.attack);
        into_game();
        wait_for([] { return eng::find<o_boxing_wireframe>() && eng::find<o_boxing_wireframe>()->introcon == 1; });
        auto* w = eng::find<o_boxing_wireframe>();
        o_boxingcontroller* r = boxing::robot();
        o_boxingqueen* q = boxing::queen();
        press(ow_test::confirm);  // the first punch ends her wait
        // Written after the press, so anything the press itself did to her health is overwritten.
        q->health_count = c.health;
        wait_for([&] { return q->state == 3 && q->attacktype == c.attacktype; }, 1500);
        const std::string& hint = c.duck ? r->duck_string : r->dodge_string;
        EXPECT_EQ(w->text, hint);
        EXPECT_TRUE(w->talking);
        EXPECT_EQ(w->talktype, 1) << "her own line, which Zunka may answer";
        EXPECT_NE(w->talk_line.find(c.balloon), std::string::npos) << w->talk_line;
        // The robot takes a new move only when it is neither punching, dodging, ducking nor hurt.
        // Waiting for this keeps the presses below from being lost in an earlier move.
        auto free = [r] { return r->punchcon == 0 && r->dodgecon == 0 && r->duckcon == 0 && r->hurtcon == 0; };
        wait_for(free, 60);
        press(c.wrong);
        EXPECT_TRUE(r->dodgecon != 0 || r->duckcon != 0) << "the other move is made";
        // The hint must answer to the right move and not to just any move, so it is compared after
        // the wrong one has really been made.
        EXPECT_EQ(w->text, hint) << "but it is not what the hint asks";
        wait_for(free, 60);
        press(c.right);
        EXPECT_TRUE(c.duck ? r->duckcon != 0 : r->dodgecon != 0);
        EXPECT_EQ(w->text, r->default_string) << "the hint has gone";
        // Done by hand so that the second case enters a fresh room. The framework's own TearDown
        // then closes the state set up after the last case.
        TearDown();
        SetUp();
    }
}

TEST_F(ArcadeScene, PunchesPressedWhileTheCardsAreUpThrowNothingAndKeepHerWaiting) {
    into_game();
    wait_for([] { return eng::find<o_boxing_wireframe>() && eng::find<o_boxing_wireframe>()->draw_timer > 5; });
    auto* w = eng::find<o_boxing_wireframe>();
    o_boxingcontroller* r = boxing::robot();
    int presses = 0;
    // Confirm and cancel take turns so that both punches are tried. The limit keeps the loop
    // finite if the cards never go, and the assertion after it reports that.
    while (w->introcon == 0 && presses < 200) {
        press(presses % 2 ? ow_test::cancel : ow_test::confirm);
        ++presses;
        EXPECT_EQ(r->punchcon, 0) << "press " << presses;
    }
    ASSERT_EQ(w->introcon, 1);
    EXPECT_EQ(w->pacifist_state, 0) << "she still waits out the clock";
    EXPECT_NE(boxing::queen()->state, 3);
    EXPECT_EQ(r->health_count, 500);
    press(ow_test::confirm);
    frame();
    // The same press that did nothing a moment ago now works, which shows that the earlier ones
    // were held back by the cards and not by a robot that cannot punch.
    EXPECT_NE(r->punchcon, 0) << "once the cards are down the robot punches";
    EXPECT_EQ(w->pacifist_state, -1);
}

TEST_F(ArcadeScene, EachOfHerLastBaseballsComesDownAndBattingItShattersItAndTheHint) {
    into_game();
    wait_for([] { return eng::find<o_boxing_wireframe>() && eng::find<o_boxing_wireframe>()->introcon == 1; });
    auto* w = eng::find<o_boxing_wireframe>();
    o_boxingcontroller* r = boxing::robot();
    o_boxingqueen* q = boxing::queen();
    press(ow_test::confirm);
    q->health_count = 240;  // her last quarter: nothing but baseballs
    for (int ball = 1; ball <= 2; ++ball) {
        SCOPED_TRACE(ball);
        wait_for([] { return eng::exists<obj_bq_baseball>(); }, 400);
        // Put up by hand so there is surely a hint to clear; otherwise the check below could pass
        // with the default text never having changed.
        w->text = r->dodge_string;  // a hint still up from earlier
        bool batted = false;
        for (int i = 0; i < 200 && !batted; ++i) {
            obj_bq_baseball* b = eng::find<obj_bq_baseball>();
            const bool free = r->punchcon == 0 && r->hurtcon == 0 && r->dodgecon == 0 && r->duckcon == 0;
            // Swings only while the ball is between heights 150 and 230 and the robot is free to
            // move. On all other passes a plain frame goes by, including those on which there is
            // no ball.
            if (b && b->y > 150 && b->y < 230 && free) press(ow_test::confirm);
            else frame();
            // The triangles are the pieces of the shattered ball, so the first of them marks the
            // hit; the full nine are checked after the loop.
            batted = eng::count<obj_octagon_triangle>() > 0;
        }
        ASSERT_TRUE(batted);
        EXPECT_EQ(eng::count<obj_octagon_triangle>(), 9);
        EXPECT_FALSE(eng::exists<obj_bq_baseball>()) << "the ball is gone";
        EXPECT_EQ(w->text, r->default_string) << "and with it the hint";
        EXPECT_EQ(q->health_count, 240) << "no ball strikes her in the arcade";
        // The pieces must be gone before the second ball. If any were left, the loop would take
        // them for a new hit on its first pass.
        wait_for([] { return eng::count<obj_octagon_triangle>() == 0; }, 200);
    }
}

TEST(ArcadeSpring, TheHeightSettlesExactlyAtItsEnd) {
    // Exactly 1 and not merely near it, because the machine's height is expected to stand at its
    // full value once the spring is over.
    EXPECT_EQ(arcade_ease_out_elastic(20, 0, 1, 20), 1);
    EXPECT_NE(arcade_ease_out_elastic(19, 0, 1, 20), 1);
    EXPECT_EQ(arcade_ease_out_elastic(0, 0, 1, 20), 0);
    double most = 0;
    // Covers only the steps between the two ends, 1 to 19, so the overshoot has to come from the
    // curve itself.
    for (int t = 1; t < 20; ++t) most = std::max(most, arcade_ease_out_elastic(t, 0, 1, 20));
    EXPECT_GT(most, 1);  // it overshoots before settling
}

}  // namespace
