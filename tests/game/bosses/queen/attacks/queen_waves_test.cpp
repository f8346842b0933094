// The queen's waves launched from her controller: when each pattern brings its pieces, the
// stomping leg's and the laser gun's frame-exact life, the pop-ups' doubling clock, the
// ultimate attack's two forms, and every wave hitting and grazing the heart.
#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "engine/base/mathx.h"
#include "engine/base/random.h"
#include "engine/core/world.h"
#include "game/battle/present/dmgwriter.h"
#include "game/bosses/queen/attacks/heads.h"
#include "game/bosses/queen/attacks/lasers.h"
#include "game/bosses/queen/attacks/search.h"
#include "game/bosses/queen/attacks/social.h"
#include "game/bosses/queen/attacks/spadeblow.h"
#include "game/bosses/queen/attacks/tornado.h"
#include "game/bosses/queen/attacks/ultimate.h"
#include "game/bosses/queen/attacks/wine.h"
#include "game/state/globals.h"
#include "tests/game/bosses/queen/attacks/queen_wave_fixture.h"

VEL_REGISTER(t_queen_standin) {}

namespace {

using queen_wave_test::QueenWave;
using queen_wave_test::launch_of;

// ---- rhythm ------------------------------------------------------------------------------------

TEST_F(QueenWave, EachPatternBringsItsPiecesOnItsOwnBeat) {
    // piece refers to a class's type record, so one table can list unrelated classes and arrivals
    // can count whichever it is given.
    struct Case {
        double type;
        const eng::TypeInfo& piece;
        std::vector<int> first_three;
    };
    // Pieces of one pattern keep separate clocks: type 116 brings legs on 5, 5 + 94 = 99 and 99 +
    // 94 = 193 while its guns come on 6, 56 and 106. The counts run 200 frames, below the shortest
    // timer here (240 for type 3), so no wave is cleared before its third arrival.
    const Case cases[] = {
        {3, obj_queen_leg::static_type(), {1, 22, 43}},                        // a stomp every 21
        {6, obj_queen_explodinghead_intro::static_type(), {1, 17, 46}},        // 1 and 17, then every 29
        {6.1, obj_queen_explodinghead_intro::static_type(), {1, 17, 33}},      // every 16
        {100, obj_queen_lasergun::static_type(), {1, 16, 31}},                 // every 15
        {115, obj_queen_lasergun::static_type(), {1, 31, 61}},                 // every 30
        {115, obj_queen_leg::static_type(), {50, 100, 150}},                   // and a leg every 50
        {116, obj_queen_explodinghead_intro::static_type(), {1, 66, 131}},     // heads every 65
        {116, obj_queen_leg::static_type(), {5, 99, 193}},                     // legs every 94
        {116, obj_queen_lasergun::static_type(), {6, 56, 106}},                // guns every 50
        {106, obj_socialmedia_avatar::static_type(), {1, 21, 41}},             // every 20
        {107, obj_socialmedia_avatar::static_type(), {1, 16, 31}},             // every 15
    };
    // The room is made anew and SetUp run again for each case, because a finished case leaves its
    // controller, box and pieces in the world.
    for (const Case& c : cases) {
        make_room(0, 0);
        SetUp();
        launch(c.type);
        // Frames are listed, not pieces: several made on the same frame give one entry.
        std::vector<int> at = arrivals(c.piece, 200);
        // Only a longer list is cut. Resizing a shorter one would pad it with zeros and blur which
        // arrivals were lacking.
        if (at.size() > 3) at.resize(3);
        EXPECT_EQ(at, c.first_three) << "type " << c.type << " " << c.piece.name;
    }
}

// Equality with {1} asks for two things: a piece on the first frame, and no new one on the other
// 59.
TEST_F(QueenWave, OneShotPatternsMakeTheirPieceOnTheFirstStepOnly) {
    struct Case {
        double type;
        const eng::TypeInfo& piece;
    };
    const Case cases[] = {
        {1, obj_queen_ultimate_attack_controller::static_type()},
        {5, obj_queen_spadeblow::static_type()},
        {110, obj_growtangle_electric::static_type()},
        {111, obj_growtangle_electric::static_type()},
        {112, obj_ulwick_tornadomaker::static_type()},
        {113, obj_ulwick_tornadomaker::static_type()},
    };
    for (const Case& c : cases) {
        make_room(0, 0);
        SetUp();
        launch(c.type);
        EXPECT_EQ(arrivals(c.piece, 60), std::vector<int>{1}) << "type " << c.type;
    }
}

// A leg made on frame 1 + 21k is gone on frame 37 + 21k, so no leg leaves on a frame that brings
// another and a rise in the count shows each stomp. The 130 frames hold seven of them, the last on
// 127.
TEST_F(QueenWave, ThreeStompsInARowTakeAllThreeColumns) {
    auto* c = launch(3);
    std::vector<double> xs;
    eng::random_set_seed(11);
    for (int f = 0; f < 130; ++f) {
        const int before = count_of(obj_queen_leg::static_type());
        wave_frame();
        if (count_of(obj_queen_leg::static_type()) > before) xs.push_back(c->chooselocation);
    }
    ASSERT_GE(xs.size(), 6u);
    // The stomps are judged in groups of three from the first. Stomps 3 and 4 belong to different
    // groups and may share a column.
    EXPECT_EQ(std::set<double>(xs.begin(), xs.begin() + 3).size(), 3u);
    EXPECT_EQ(std::set<double>(xs.begin() + 3, xs.begin() + 6).size(), 3u);
}

// ---- the leg ------------------------------------------------------------------------------------

TEST_F(QueenWave, ALegWarnsForFifteenFramesThenStampsAndWithdraws) {
    launch(3);
    wave_frame();
    obj_queen_leg* leg = eng::find<obj_queen_leg>();
    ASSERT_NE(leg, nullptr);
    const int id = leg->id;
    int harmless = 1, landed = 0, gone = 0;
    // The leg was made on frame 1, so the count goes on from 2. It is looked up by id each time
    // because it destroys itself at the end, and that lookup giving null is how its last frame is
    // found.
    for (int f = 2; f <= 60 && !gone; ++f) {
        wave_frame();
        leg = eng::get<obj_queen_leg>(id);
        // harmless is overwritten while the warning lasts and ends as its last frame; landed is
        // guarded and keeps the first frame at full stomp.
        if (!leg) gone = f;
        else if (leg->active == 0) harmless = f;
        else if (!landed && leg->stomplerp == 1) landed = f;
    }
    EXPECT_EQ(harmless, 14) << "fifteen frames of warning: it turns harmful in the draw of the 15th";
    EXPECT_EQ(landed, 26) << "ten frames to come down";
    EXPECT_EQ(gone, 37) << "one frame in, ten out, gone on the next";
}

TEST_F(QueenWave, ALegHurtsOnlyOnceItsWarningIsOverAndStaysOnHitting) {
    launch(3);
    wave_frame();
    const int id = eng::find<obj_queen_leg>()->id;
    const double before = global.hp[1];
    obj_heart* h = heart();
    // These are frames 2 to 15. The leg turns harmful only in the draw of the 15th, so health is
    // still whole afterwards. The heart is put back on the leg before each frame.
    for (int f = 0; f < 14; ++f) {
        obj_queen_leg* leg = eng::get<obj_queen_leg>(id);
        h->x = leg->x - 8;
        h->y = leg->y - 20;
        wave_frame();
    }
    EXPECT_EQ(global.hp[1], before) << "the warning does not hurt";
    // Frames 16 to 23, well before the leg leaves on 37, so the lookup needs no null check.
    for (int f = 0; f < 8; ++f) {
        obj_queen_leg* leg = eng::get<obj_queen_leg>(id);
        h->x = leg->x - 8;
        h->y = leg->y - 20;
        wave_frame();
    }
    EXPECT_LT(global.hp[1], before);
    // Unlike the beam further down, the leg is not used up by its hit.
    EXPECT_NE(eng::get<obj_queen_leg>(id), nullptr);
}

// ---- the laser gun ------------------------------------------------------------------------------

TEST_F(QueenWave, AGunSpinsIntoAimAtTheHeartAndFiresOnItsTwentyNinthStep) {
    launch(100);
    wave_frame();
    obj_queen_lasergun* g = eng::find<obj_queen_lasergun>();
    ASSERT_NE(g, nullptr);
    g->randomshot = 0;
    g->started = 0;  // aim again without the random offset
    const int id = g->id;
    int fired = 0;
    for (int f = 2; f <= 40 && !fired; ++f) {
        wave_frame();
        if (eng::exists<obj_queen_laser>()) fired = f;
    }
    EXPECT_EQ(fired, 30) << "its 29th step: made in the controller's step, it first steps on the next frame";
    g = eng::get<obj_queen_lasergun>(id);
    ASSERT_NE(g, nullptr);
    const obj_heart* h = heart();
    // The gun aims at a point 10 right of and 10 below the heart's position, and still holds that
    // angle after the shot.
    EXPECT_NEAR(g->image_angle, eng::point_direction(g->x, g->y, h->x + 10, h->y + 10), 1e-6);
}

TEST_F(QueenWave, ABeamHurtsTheHeartAndBreaksOnItButGunsGoWithTheController) {
    launch(100);
    wave_frame();
    // Set right on the heart, so the very next frame must bring the hit. Its damage is already
    // filled in on creation: SetUp gives the queen an attack of 10, hence 50.
    auto* beam = eng::world().create<obj_queen_laser>(heart()->x + 8, heart()->y + 8);
    const int id = beam->id;
    EXPECT_EQ(beam->damage, 50) << "her attack x 5";
    const double before = global.hp[1];
    wave_frame();
    EXPECT_LT(global.hp[1], before);
    EXPECT_EQ(eng::get<obj_queen_laser>(id), nullptr);
    ctl()->instance_destroy();
    wave_frame();
    EXPECT_EQ(eng::count<obj_queen_lasergun>(), 0);
}

TEST_F(QueenWave, AGunMadeWithNoHeartAimsStraightDown) {
    launch(100);
    // The heart goes before the first wave frame, so the gun made on that frame never had one to
    // aim at.
    heart()->instance_destroy();
    wave_frames(16);
    obj_queen_lasergun* g = eng::find<obj_queen_lasergun>();
    ASSERT_NE(g, nullptr);
    // The spin may leave whole turns in the angle; wrapping makes -90 and 270 compare as the same
    // direction.
    EXPECT_NEAR(eng::wrap_angle(g->image_angle), 270, 1e-6);
}

// ---- the doubling clock -------------------------------------------------------------------------

TEST_F(QueenWave, PopUpsOpenOnTheDoublingClock) {
    launch(1);
    auto* e = eng::world().create<obj_queen_clikkit_error>(320, 200);
    const int id = e->id;
    std::vector<double> ticks, heights;
    for (int f = 0; f < 8; ++f) {
        wave_frame();
        e = eng::get<obj_queen_clikkit_error>(id);
        ticks.push_back(e->timer);
        heights.push_back(e->image_yscale);
    }
    EXPECT_EQ(ticks, (std::vector<double>{1, 3, 7, 15, 1, 3, 7, 15}));
    EXPECT_NEAR(heights[3], 2, 1e-9) << "15 of 30 on the way to 4";
    EXPECT_NEAR(heights[4], 4 - 2.0 / 15, 1e-9) << "the second phase starts within the frame";
    EXPECT_EQ(e->con, 2);
    EXPECT_EQ(e->image_xscale, 2);
    EXPECT_EQ(e->image_yscale, 2);
}

TEST_F(QueenWave, AGunsEmptySearchFrameOpensShowsNothingAndClosesAgain) {
    launch(100);
    wave_frame();
    obj_queen_search_window* w = eng::find<obj_queen_search_window>();
    ASSERT_NE(w, nullptr);
    const int id = w->id;
    EXPECT_EQ(w->search, 99);
    int typing_from = 0, closing_from = 0, gone = 0;
    for (int f = 2; f <= 80 && !gone; ++f) {
        wave_frame();
        w = eng::get<obj_queen_search_window>(id);
        if (!w) gone = f;
        else if (w->state == 2 && !typing_from) typing_from = f;
        else if (w->state == 5 && !closing_from) closing_from = f;
    }
    // The window takes its first step on frame 1: 15 comes on frame 4, 31 rolls over to 1 on frame
    // 5, and 15 comes again on frame 8. Closing runs the same way from 1 on frame 52 to 31 on
    // frame 56.
    EXPECT_EQ(typing_from, 8) << "1, 3, 7, 15, 31 then 1, 3, 7, 15";
    EXPECT_EQ(closing_from, 52) << "45 frames of an empty field";
    EXPECT_EQ(gone, 56) << "closing: 1, 3, 7, 15, 31";
}

// ---- the ultimate attack ------------------------------------------------------------------------

TEST_F(QueenWave, TheUltimateMarksItselfUsedAndRunsItsFullFormTheFirstTime) {
    struct Case {
        double used_before;
        double bar;
        int fail_frame;
    };
    // An ultimate not used before runs to 88 in 91 frames; a repeat stops at 84 after 31. The
    // limit of 120 covers both.
    for (const Case& c : {Case{0, 88, 91}, Case{1, 84, 31}}) {
        make_room(0, 0);
        SetUp();
        the_queen().ultimateattackused = c.used_before;
        launch(1);
        wave_frame();
        auto* u = eng::find<obj_queen_ultimate_attack_controller>();
        ASSERT_NE(u, nullptr);
        EXPECT_EQ(the_queen().ultimateattackused, 1);
        int failed = 0;
        for (int f = 2; f <= 120 && !failed; ++f) {
            wave_frame();
            if (u->con == 1) failed = f;
        }
        EXPECT_EQ(u->barprogress, c.bar);
        // The controller is made on frame 1, so a failure seen on frame 92 is 91 frames after it.
        EXPECT_EQ(failed - 1, c.fail_frame) << "frames of download, counted from its own first";
        EXPECT_EQ(the_queen().image_alpha, 0) << "the queen faded out";
    }
}

TEST_F(QueenWave, TheFailureBurstsFourteenPopUpsAndNineHeadsAndHidesEveryNumber) {
    launch(1);
    // Frame 92 is where the full form fails, so the burst is watched from its start.
    wave_frames(92);
    auto* u = eng::find<obj_queen_ultimate_attack_controller>();
    ASSERT_EQ(u->con, 1);
    int heads = 0;
    for (int f = 0; f < 160; ++f) {
        const int before = count_of(obj_queen_explodinghead_intro::static_type());
        // A new damage number is put in before each frame and must be gone after it, which shows
        // that the hiding goes on through the whole burst.
        eng::world().create<obj_dmgwriter>(100, 100);
        wave_frame();
        EXPECT_EQ(eng::count<obj_dmgwriter>(), 0);
        // Counts the frames on which the number of heads rose, so heads that have left since do
        // not lower the result.
        heads += count_of(obj_queen_explodinghead_intro::static_type()) > before;
    }
    EXPECT_EQ(eng::count<obj_queen_clikkit_error>(), 14);
    EXPECT_EQ(heads, 9);
    // 252 frames have passed and the timer was 371, so these 400 run through the end of the wave
    // and beyond.
    wave_frames(400);
    EXPECT_FALSE(eng::exists<obj_queen_ultimate_attack_controller>());
    EXPECT_EQ(the_queen().image_alpha, 1) << "she is back after the wave";
}

// ---- every wave hits and grazes -----------------------------------------------------------------

// The heart swept about the box as a player would, through the whole wave.
TEST_F(QueenWave, EveryWaveSheLaunchesHurtsAndIsGrazed) {
    struct Case {
        double type, queen_difficulty;
    };
    const Case cases[] = {{1, 0},   {2, 0},   {2.1, 1}, {2.2, 2}, {3, 0},   {5, 0},   {5, 1},   {6, 0},   {6.1, 1},
                          {100, 0}, {115, 4}, {116, 5}, {106, 0}, {107, 1}, {110, 0}, {111, 1}, {112, 0}, {113, 1}};
    for (const Case& c : cases) {
        make_room(0, 0);
        SetUp();
        eng::random_set_seed(5);
        auto* ctl_ = launch(c.type, c.queen_difficulty);
        const bool wine = c.type >= 2 && c.type < 3;
        global.tension = 0;
        const double before = global.hp[1];
        double bx = 320, by = launch_of(c.type).box_y;
        // Longer than the longest timer used, 400, so the loop ends when wave_frame reports the
        // wave over.
        for (int f = 0; f < 420; ++f) {
            if (wine && f == 45) {  // her glass has flown in
                if (auto* k = ctl()) k->init = 3;
                if (auto* g = eng::find<obj_queen_wineglass>()) g->visible = true;
            }
            if (obj_heart* h = heart()) {
                // Sine and cosine run at different rates, so the heart's path crosses the box
                // along changing lines. It reaches 50 sideways and 30 up or down; for the wine it
                // is 40 and 24 around a point 30 lower.
                const double r = wine ? 40 : 50;
                h->x = bx - 8 + r * std::sin(f / 9.0);
                h->y = by - 8 + (wine ? 30 : 0) + r * 0.6 * std::cos(f / 13.0);
            }
            // The value SetUp gave goes back before each frame, so what a hit does to it does not
            // carry over.
            global.inv = -1;
            if (!wave_frame()) break;
        }
        (void)ctl_;
        EXPECT_LT(global.hp[1], before) << "type " << c.type << " hurts";
        EXPECT_GT(global.tension, 0) << "type " << c.type << " is grazed";
    }
}

}  // namespace
