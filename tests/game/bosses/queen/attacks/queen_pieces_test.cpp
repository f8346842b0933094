// The pieces of the queen's waves as the player meets them: the wine glass filling until it
// ends the wave (and the untouched mark a hit clears), the electric box's sway and spin, the
// heads' bursts, the rival's tornado volleys, the spade head's jets and the social feed's
// avatars, words and DRAMA; and every wave running without steady heap use.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>

#include "engine/base/mathx.h"
#include "engine/base/random.h"
#include "engine/core/world.h"
#include "game/bosses/queen/attacks/buffer.h"
#include "game/bosses/queen/attacks/feed.h"
#include "game/bosses/queen/attacks/lasers.h"
#include "game/bosses/queen/attacks/older.h"
#include "game/enemies/mansion/nibbet_bullets.h"
#include "game/bosses/queen/attacks/heads.h"
#include "game/bosses/queen/attacks/social.h"
#include "game/bosses/queen/attacks/spadeblow.h"
#include "game/bosses/queen/attacks/tornado.h"
#include "game/bosses/queen/attacks/search.h"
#include "game/bosses/queen/attacks/weapons.h"
#include "game/bosses/queen/attacks/wine.h"
#include "game/battle/bullets/wire_lasers.h"
#include "game/state/globals.h"
#include "tests/engine/core/alloc_counter.h"
#include "tests/game/battle/bullets/pool_check.h"
#include "tests/game/bosses/queen/attacks/queen_wave_fixture.h"

namespace {

using queen_wave_test::QueenWave;

// ---- wine --------------------------------------------------------------------------------------

class QueenWine : public QueenWave {
protected:
    // Her glass flies in for 45 frames; then she tells the controller it has arrived.
    void glass_arrives() {
        // Only 44 frames are stepped here, so the caller's next wave_frame is the forty-fifth and
        // the first to see init at 3. A test that counts frames after this helper therefore counts
        // from the step of the arrival itself.
        wave_frames(44);
        ctl()->init = 3;
        // The glass is shown by hand as well. The lookup has no null check, so the glass must
        // already exist after those 44 frames.
        eng::find<obj_queen_wineglass>()->visible = true;
    }
};

// The test runs in two halves: first the heart is kept aside until a drop has come down near the
// glass, then it is placed on that drop for one frame. beatwine2nodamage is read before and after,
// so the change from 1 to 0 can be pinned on the hit.
TEST_F(QueenWine, TheTiltingGlassMarksTheWaveUntouchedUntilADropHits) {
    launch(2.1, 1);
    wave_frame();
    EXPECT_EQ(the_queen().beatwine2nodamage, 1);
    glass_arrives();
    obj_queen_wine_attack_droplet* d = nullptr;
    const obj_queen_wineglass* g = eng::find<obj_queen_wineglass>();
    // The loop ends once there is both a low enough drop and a heart, with 80 frames as the limit.
    // The two asserts after it tell which of them was lacking if the limit was reached.
    for (int f = 0; f < 80 && !(d && heart()); ++f) {
        if (heart()) heart()->x = g->x + 60;  // kept off the drops' path
        wave_frame();
        // The pointer is cleared and looked up again after each step, because a drop found earlier
        // may have gone during the frame.
        d = nullptr;
        eng::with<obj_queen_wine_attack_droplet>([&](obj_queen_wine_attack_droplet& o) {
            // y grows downward, so this takes the first drop visited that is at most 20 above the
            // glass's y or already below it.
            if (!d && o.y > g->y - 20) d = &o;
        });
    }
    ASSERT_NE(d, nullptr);
    ASSERT_NE(heart(), nullptr) << "the controller sent the heart in";
    EXPECT_EQ(the_queen().beatwine2nodamage, 1) << "no hit yet";
    const double before = global.hp[1];
    // A negative inv makes sure no leftover invulnerability swallows the hit that the next frame
    // is meant to land.
    global.inv = -1;
    // The heart's x and y are 8 up and left of its middle, so subtracting 8 centres it on the
    // drop. The extra 4 sets it slightly lower, on the side toward which the drop is falling.
    heart()->x = d->x - 8;
    heart()->y = d->y - 8 + 4;
    // The id is kept because d could dangle after the step. Looking the drop up by id gives null
    // if it was destroyed, which is what the last check needs to tell.
    const int id = d->id;
    wave_frame();
    EXPECT_EQ(the_queen().beatwine2nodamage, 0);
    EXPECT_LT(global.hp[1], before);
    EXPECT_NE(eng::get<obj_queen_wine_attack_droplet>(id), nullptr) << "a drop is not removed by hitting";
}

TEST_F(QueenWine, TheFirstDropFallsAsTheGlassArrivesAndLaterOnesSlowAsItFills) {
    launch(2);
    glass_arrives();
    std::vector<int> drops;
    for (int f = 1; f <= 160; ++f) {
        // A drop is noticed by the growth of the controller's droplet list over one frame. Two
        // drops added in the same frame would be noted once, so drops holds frames and not a count
        // of drops.
        const size_t made = ctl()->droplet.size();
        wave_frame();
        if (ctl()->droplet.size() > made) drops.push_back(f);
    }
    ASSERT_GE(drops.size(), 12u);
    EXPECT_EQ(drops[0], 1) << "on the step the glass arrives";
    EXPECT_EQ(drops[1] - drops[0], 9) << "nine frames apart before the first lands";
    // The set folds equal gaps together, so the comparison demands that both 9 and 10 occur and
    // that no other gap does. It says nothing of the order, which is why the first gap has a check
    // of its own.
    std::set<int> gaps;
    for (size_t k = 1; k < drops.size(); ++k) gaps.insert(drops[k] - drops[k - 1]);
    EXPECT_EQ(gaps, (std::set<int>{9, 10})) << "one frame more once drops have landed, until twelve have";
}

TEST_F(QueenWine, LandedDropsFillTheGlassUntilItIsFullAndTheWaveEnds) {
    struct Case {
        // sway is the largest tilt in degrees, to either side, that the glass should reach for
        // this type and difficulty.
        double type, difficulty, sway;
    };
    for (const Case& c : {Case{2, 0, 0}, Case{2.1, 1, 12}, Case{2.2, 2, 20}}) {
        // The framework runs SetUp once per test, not once per case, so the room and the fixture
        // are rebuilt by hand here. Without this the second case would start in the world the
        // first one left behind.
        make_room(0, 0);
        SetUp();
        launch(c.type, c.difficulty);
        glass_arrives();
        double widest = 0, fill = 0;
        int frames = 0;
        // The wave counts as ended when turntimer is down to 2. The limit of 400 frames only keeps
        // a glass that never fills from hanging the test.
        while (global.turntimer > 2 && frames < 400) {
            if (obj_heart* h = heart()) {
                // The heart follows the glass as it moves: its middle sits on the glass's x, and
                // its y is 30 above the glass's.
                h->x = eng::find<obj_queen_wineglass>()->x - 8;
                h->y = eng::find<obj_queen_wineglass>()->y - 30;
            }
            wave_frame();
            ++frames;
            // The glass may be gone after the step, so widest and fill keep the last values read
            // while it was there. The fill checked below is thus the last level seen, not one read
            // after the end.
            if (auto* g = eng::find<obj_queen_wineglass>()) {
                widest = std::max(widest, std::fabs(g->image_angle));
                fill = g->fill;
            }
        }
        EXPECT_GT(fill, 88) << c.type;
        EXPECT_LE(global.turntimer, 2) << c.type << ": the full glass ends the wave";
        // This bound is what separates the two ways to end: a turntimer of 2 alone would also be
        // reached by simply waiting the turn out.
        EXPECT_LT(frames, 355) << c.type << ": before its turn would have run out";
        EXPECT_NEAR(widest, c.sway, 0.5) << c.type;
        wave_frames(3);
        EXPECT_FALSE(eng::exists<obj_queen_wineglass>());
        EXPECT_NE(queen_link::first("obj_queenshield_intro"), nullptr) << "the full glass becomes her shield";
    }
}

// ---- the electric box --------------------------------------------------------------------------

TEST_F(QueenWave, TheElectricBoxEndsTheWaveOnceItsSwayHasDiedDown) {
    struct Case {
        double type;
        // spins tells whether the box also turns while it sways. For type 110 the angle must stay
        // exactly 0.
        bool spins;
    };
    for (const Case& c : {Case{110, false}, Case{111, true}}) {
        make_room(0, 0);
        SetUp();
        launch(c.type);
        int ended = 0;
        double furthest = 0;
        for (int f = 1; f <= 300 && !ended; ++f) {
            wave_frame();
            const obj_growtangle* b = eng::find<obj_growtangle>();
            // The sway is measured from xstart, the place where the box was made, and the absolute
            // value takes both sides alike.
            furthest = std::max(furthest, std::fabs(b->x - b->xstart));
            if (global.turntimer <= 2) ended = f;
        }
        // 25 frames plus 230 make 255, which lies within the 2 frames allowed around 256.
        EXPECT_NEAR(ended, 256, 2) << c.type << ": 25 frames to plug in, 230 live";
        EXPECT_GT(furthest, 50) << "the box swayed";
        const double turned = eng::find<obj_growtangle>()->image_angle;
        // At 45/23 degrees a frame, 230 frames turn the box by 450 degrees. The angle is thus
        // expected to run on past 360 without wrapping, and the slack of 4 is worth about two
        // frames of turning.
        if (c.spins) EXPECT_NEAR(turned, 230 * 45.0 / 23.0, 4);
        else EXPECT_EQ(turned, 0);
    }
}

TEST_F(QueenWave, OnlyTheElectricWallsHurtAndTheHeartIsHeldOffThem) {
    launch(110);
    // Forty frames are well past the 25 the box takes to plug in, so the walls are live when the
    // checks begin.
    wave_frames(40);
    const obj_growtangle* b = eng::find<obj_growtangle>();
    const double before = global.hp[1];
    for (int f = 0; f < 10; ++f) {
        heart()->x = b->x - 8;
        heart()->y = b->y - 8;
        // Invulnerability is cleared before each of the ten frames, so a hit in any one of them
        // would show in the hit points.
        global.inv = -1;
        // Sparks are removed before each step so that they cannot touch the heart and blur what is
        // tested, which is the walls alone.
        eng::with<obj_growtangle_spark>([](obj_growtangle_spark& s) { s.instance_destroy(); });
        wave_frame();
    }
    EXPECT_EQ(global.hp[1], before) << "the middle is safe";
    heart()->x = b->x + 75 - 20;
    heart()->y = b->y - 8;
    wave_frames(2);
    EXPECT_LT(global.hp[1], before) << "the wall hurts";
    heart()->x = b->x + 62;  // clear of the inner copy of the box
    // The offset is taken relative to the box because the box sways. Comparing the heart's bare x
    // would mix the box's own movement with the pull toward the middle.
    const double off = heart()->x - b->x;
    wave_frame();
    EXPECT_LT(heart()->x - b->x, off) << "pulled back toward the middle";
}

// ---- heads -------------------------------------------------------------------------------------

TEST_F(QueenWave, AHeadSpiralsInLaughsAndBurstsIntoItsRing) {
    struct Case {
        double type;
        // shots is the least number of buffer bullets that must appear within a single frame for
        // it to count as the burst.
        int shots;
    };
    for (const Case& c : {Case{6, 14}, Case{6.1, 9}}) {
        make_room(0, 0);
        SetUp();
        launch(c.type);
        int first_head = 0;
        for (int f = 1; f <= 60 && !first_head; ++f) {
            wave_frame();
            if (eng::exists<obj_queen_explodinghead>()) first_head = f;
        }
        EXPECT_EQ(first_head, 13) << "the first intro spins in three times as fast";
        auto* h = eng::find<obj_queen_explodinghead>();
        ASSERT_NE(h, nullptr);
        const int id = h->id;
        int laughed = 0, burst = 0;
        int newest = 0;
        // The result of this first call is dropped on purpose: it only moves newest past the shots
        // that already exist, so the loop counts later ones alone.
        newcomers(obj_queen_bufferbullet::static_type(), newest);
        for (int f = 1; f <= 40 && !burst; ++f) {
            wave_frame();
            // The head is fetched again by id after each step, because the old pointer is
            // worthless once the head is gone. The laugh test therefore allows for null.
            h = eng::get<obj_queen_explodinghead>(id);
            if (!laughed && h && h->laugh == 1 && h->image_speed == 1) laughed = f;
            if (newcomers(obj_queen_bufferbullet::static_type(), newest) >= c.shots) burst = f;
        }
        EXPECT_EQ(laughed, 5) << "laughs on its 5th step";
        EXPECT_EQ(burst, 24) << "bursts on its 24th";
    }
}

TEST_F(QueenWave, TheFirstHeadOfTheUltimateHasTheFastFuseAndTenLargeShots) {
    launch(1);
    wave_frame();
    // init is put at 2 by hand before the head is made. The two checks further down run before
    // another frame is stepped, so it must be the creation of the head that claims first and moves
    // init on to 3.
    ctl()->init = 2;
    auto* h = eng::world().create<obj_queen_explodinghead>(200, 200);
    h->ultimate = 1;
    EXPECT_EQ(h->first, 1);
    EXPECT_EQ(ctl()->init, 3);
    const int before = eng::count<obj_queen_bufferbullet>();
    // Twelve frames are half the 24 steps an ordinary head takes to burst, so a head without the
    // fast fuse would have fired nothing yet.
    wave_frames(12);
    EXPECT_EQ(eng::count<obj_queen_bufferbullet>() - before, 10);
    eng::with<obj_queen_bufferbullet>([](obj_queen_bufferbullet& b) { EXPECT_EQ(b.image_xscale, 2); });
}

TEST_F(QueenWave, ABananaShotHealsWhereOtherShotsHurt) {
    launch(6);
    wave_frame();
    // Lowering the hit points leaves room for the healing to show.
    global.hp[1] = 500;
    // Adding 8 both ways places the shot on the heart's middle, so the two overlap in the very
    // next frame.
    auto* banana = eng::world().create<obj_queen_bananabullet>(heart()->x + 8, heart()->y + 8);
    banana->damage = 30;
    wave_frame();
    EXPECT_GT(global.hp[1], 500);
    EXPECT_FALSE(eng::exists<obj_queen_bananabullet>());
}

// ---- the rival's tornadoes ---------------------------------------------------------------------

TEST_F(QueenWave, TheRivalThrowsThreePairsOfTornadoesAtHisPace) {
    struct Case {
        double type;
        // volleys lists the frames on which tornadoes should appear: 61 apart for the first case
        // and 47 for the second. The 160 frames stepped below stop before a fourth volley at the
        // same pace, which would fall on 213 or 166.
        std::vector<int> volleys;
    };
    for (const Case& c : {Case{112, {30, 91, 152}}, Case{113, {25, 72, 119}}}) {
        make_room(0, 0);
        SetUp();
        launch(c.type);
        std::vector<int> at;
        for (int f = 1; f <= 160; ++f) {
            const int before = eng::count<obj_ulwick_tornadomaker_tornado>();
            wave_frame();
            // This is a net change, so a tornado vanishing in the same frame would lower it.
            // Expecting exactly 6 relies on none leaving as a volley arrives.
            const int made = eng::count<obj_ulwick_tornadomaker_tornado>() - before;
            if (made > 0) {
                at.push_back(f);
                EXPECT_EQ(made, 6) << "three pairs";
            }
        }
        EXPECT_EQ(at, c.volleys) << c.type;
    }
}

// ---- the spade head ----------------------------------------------------------------------------

TEST_F(QueenWave, TheSpadeHeadBlowsBurstsOfThreeAndItsSpadesGoWithIt) {
    struct Case {
        double difficulty;
        // per_burst is the number of spades in one blow. Three such blows, 5 frames apart, make
        // the group that is followed by the longer pause.
        int per_burst;
    };
    for (const Case& c : {Case{0, 1}, Case{1, 2}}) {
        make_room(0, 0);
        SetUp();
        launch(5, c.difficulty);
        std::vector<int> at;
        int newest = 0;
        for (int f = 1; f <= 60; ++f) {
            wave_frame();
            const int made = newcomers(obj_queen_spadeblow_bullet::static_type(), newest);
            if (made) {
                at.push_back(f);
                EXPECT_EQ(made, c.per_burst);
            }
        }
        // The checks below index up to at[3], so the test has to stop here if fewer blows came.
        // The expected frames are 20, 25, 30 and 42.
        ASSERT_GE(at.size(), 4u);
        EXPECT_EQ(at[0], 20) << "ten frames of pop-in, then ten more";
        EXPECT_EQ(at[1] - at[0], 5);
        EXPECT_EQ(at[2] - at[1], 5);
        EXPECT_EQ(at[3] - at[2], 12) << "a pause after each three";
        // Cutting the turn to 3 brings the end of the wave within the two frames stepped next. By
        // then the head and its spades must both be gone.
        global.turntimer = 3;
        wave_frame();
        wave_frame();
        EXPECT_FALSE(eng::exists<obj_queen_spadeblow>());
        EXPECT_EQ(eng::count<obj_queen_spadeblow_bullet>(), 0);
    }
}

TEST_F(QueenWave, ASpadeFollowsItsJetSoTheJetStaysAStraightLine) {
    launch(5, 0);
    // At difficulty 0 one spade leaves on each of frames 20, 25, 30 and 42, so 45 frames give
    // enough of them to judge a line, and a single jet to judge.
    wave_frames(45);
    const auto* head = eng::find<obj_queen_spadeblow>();
    ASSERT_NE(head, nullptr);
    // A direction is not negative, so -1 can mark that no spade has been seen yet. The first one
    // visited then sets the ray for the others.
    double ray = -1;
    int spades = 0;
    eng::with<obj_queen_spadeblow_bullet>([&](obj_queen_spadeblow_bullet& s) {
        const double d = eng::point_direction(head->x, head->y, s.x, s.y);
        if (ray < 0) ray = d;
        // angle_difference is used rather than plain subtraction so that directions just either
        // side of 0 and 360 count as close together.
        EXPECT_NEAR(std::fabs(eng::angle_difference(d, ray)), 0, 1e-6) << "one straight ray";
        ++spades;
    });
    EXPECT_GE(spades, 3);
}

// ---- the social feed ---------------------------------------------------------------------------

TEST_F(QueenWave, AnAvatarChattersTwoBeatsInThreeAndWordsCrossTheBox) {
    launch(3);  // only for the box
    wave_frame();
    // The avatar is made by hand 125 to the right of the box's middle, with its offset, speeds and
    // face fixed, so the rhythm measured below does not hang on what a feed wave would choose.
    auto* a = eng::world().create<obj_socialmedia_avatar>(320 + 125, 0);
    a->offset = 3;
    a->myhspeed = 5;
    a->chosen_face = 0;
    a->set_vspeed(1);
    const int id = a->id;
    std::vector<int> words;
    for (int f = 1; f <= 60; ++f) {
        int before = 0;
        // Only words moving left are counted, which is the way from this avatar across the box.
        // The count is taken anew just before the step, so words that left earlier do not upset
        // the comparison.
        eng::with<obj_wordbullet>([&](obj_wordbullet& w) { before += w.hspeed() < 0; });
        wave_frame();
        int now = 0;
        eng::with<obj_wordbullet>([&](obj_wordbullet& w) { now += w.hspeed() < 0; });
        if (now > before) words.push_back(f);
    }
    ASSERT_NE(eng::get<obj_socialmedia_avatar>(id), nullptr);
    // The beats fall on 1, 15, 29, 43 and 57. The third, 29, is the silent one, and the sixth at
    // 71 lies beyond the 60 frames watched.
    EXPECT_EQ(words, (std::vector<int>{1, 15, 43, 57})) << "every 14 frames, the third beat silent";
}

TEST_F(QueenWave, TheQueensAvatarFreezesTheFeedAndDramaTurnsEveryoneAngry) {
    launch(107);
    bool frozen_seen = false, drama_seen = false, angry_words = false, queen_fired = false;
    for (int f = 0; f < 295; ++f) {
        // wave_frame turns false when the wave is over, so the flags gather what was seen on any
        // frame up to then.
        if (!wave_frame()) break;
        eng::with<obj_wordbullet>([&](obj_wordbullet& w) {
            if (w.queenword == 1) drama_seen = true;
            if (w.gray == 1) {
                frozen_seen = true;
                // This runs inside the loop, so a gray word that is active on even one frame fails
                // the test.
                EXPECT_EQ(w.active, 0);
            }
            if (w.angry == 1) angry_words = true;
        });
        eng::with<obj_socialmedia_avatar>([&](obj_socialmedia_avatar& a) {
            // angrycon 3 on the queen's own avatar is taken as her firing; the flag must still be
            // false at the end, although other words do turn angry.
            if (a.isqueen == 1 && a.angrycon == 3) queen_fired = true;
        });
    }
    EXPECT_TRUE(drama_seen);
    EXPECT_TRUE(frozen_seen);
    EXPECT_TRUE(angry_words) << "red symbols at the heart once DRAMA has faded";
    EXPECT_FALSE(queen_fired);
}

TEST_F(QueenWave, TheFeedFadesTheQueenOutAndBringsHerBackAfterTheWave) {
    launch(106);
    wave_frames(15);
    EXPECT_EQ(the_queen().image_alpha, 0);
    // These frames outlast the wave, so the controller is gone before the fade back is looked at.
    // The next twelve are then stepped with frame, as there is no wave left to run.
    wave_frames(300);
    EXPECT_FALSE(eng::exists<obj_queen_bulletcontroller>());
    frame(12);
    EXPECT_EQ(the_queen().image_alpha, 1);
    EXPECT_FALSE(eng::exists<obj_social_media_attack_fade_heroes>());
}

// ---- no steady heap use ------------------------------------------------------------------------

TEST_F(QueenWave, NoWaveAsksTheHeapForAnythingFrameByFrame) {
    // If making a bullet itself takes heap memory, a count of zero is out of reach for waves that
    // keep firing, so the test is skipped instead of failing for a reason outside the waves.
    if (!bullet_test::bullets_come_and_go_without_the_heap())
        GTEST_SKIP() << "the world still asks the heap for each bullet it makes";
    struct Case {
        double type, difficulty;
        // warm is how many frames of the second wave run before counting starts, so that
        // allocations made while it gets going are left out.
        int warm;
    };
    const Case cases[] = {{1, 0, 150},   {3, 0, 60},   {5, 1, 60},   {6, 0, 60},  {6.1, 1, 60}, {100, 0, 60},
                          {115, 4, 60},  {116, 5, 100}, {106, 0, 60}, {110, 0, 60}, {111, 1, 60}, {112, 0, 60},
                          {113, 1, 60}};
    for (const Case& c : cases) {
        make_room(0, 0);
        SetUp();
        // The same seed is set before both waves so that the measured one draws the same random
        // numbers. Other choices could need more room than the first wave left in the pools, and
        // would then allocate.
        eng::random_set_seed(3);
        // A whole first wave fills the pools and lists; the second is measured.
        launch(c.type, c.difficulty);
        // The heart swings between x 272 and 352, one full swing taking about 57 frames. This
        // exercises the parts of a wave that look at where the heart is.
        for (int f = 0; f < 400 && wave_frame(); ++f) heart()->x = 312 + 40 * std::sin(f / 9.0);
        frame(20);
        // The old box and heart are removed so that the second launch starts with its own instead
        // of finding leftovers.
        eng::with<obj_growtangle>([](obj_growtangle& b) { b.instance_destroy(); });
        eng::with<obj_heart>([](obj_heart& h) { h.instance_destroy(); });
        eng::random_set_seed(3);
        launch(c.type, c.difficulty);
        for (int f = 0; f < c.warm; ++f) {
            heart()->x = 312 + 40 * std::sin(f / 9.0);
            wave_frame();
        }
        // A hit's number and sound are the battle's own; the heart is kept from harm here.
        global.inv = 1e9;
        // Counting covers just the 60 frames up to stop. The loop between must not allocate
        // anything itself, or the wave would be blamed for it.
        alloc_counter::start();
        for (int f = 0; f < 60; ++f) {
            heart()->x = 312 + 40 * std::sin(f / 9.0);
            wave_frame();
        }
        EXPECT_EQ(alloc_counter::stop(), 0) << "type " << c.type;
    }
}

}  // namespace

namespace {

using queen_wave_test::QueenWave;

// ---- the image search --------------------------------------------------------------------------

class QueenSearch : public QueenWave {
protected:
    // special is set after the launch but before any frame is stepped, so the controller's first
    // step already sees it. The default turn of 1000 is longer than the 560 frames watched at
    // most, which keeps the turn's end out of the timing tests.
    obj_queen_bulletcontroller* search(double type, double special, double turn = 1000) {
        auto* c = launch({type, turn});
        c->special = special;
        return c;
    }
    // Window openings: (frame, query, x of the window relative to the box).
    struct Opened {
        int frame;
        double query, dx;
    };
    std::vector<Opened> windows(int frames) {
        std::vector<Opened> out;
        int newest = 0;
        for (int f = 1; f <= frames; ++f) {
            wave_frame();
            eng::with<obj_queen_search_window>([&](obj_queen_search_window& w) {
                // newest rises during the pass, so when several windows open in one frame they are
                // each recorded only if they are visited in order of rising id.
                if (w.id > newest) {
                    newest = w.id;
                    // 320 is the x of the box's middle, so a positive dx is a window to its right.
                    out.push_back({f, w.search, w.x - 320});
                }
            });
        }
        return out;
    }
};

TEST_F(QueenSearch, TheFirstSearchIsASlowGunFromTheRightAndEveryLaterOneAQuickGun) {
    search(0, 0);
    // With openings 90 and then 60 frames apart, the windows come on frames 1, 91, 151 and 211, so
    // 250 frames hold more than the three the checks index.
    const std::vector<Opened> w = windows(250);
    ASSERT_GE(w.size(), 3u);
    EXPECT_EQ(w[0].frame, 1);
    EXPECT_EQ(w[0].query, 1);
    EXPECT_EQ(w[0].dx, 150);
    EXPECT_EQ(w[1].frame - w[0].frame, 90) << "the next comes 90 frames later";
    EXPECT_EQ(w[2].frame - w[1].frame, 60);
    for (const Opened& o : w) EXPECT_EQ(o.query, 1) << "all guns";
    for (const Opened& o : w) EXPECT_EQ(o.dx, 150) << "all from the right";
}

TEST_F(QueenSearch, OneOfThreeOpeningWindowsIsTheGunAndTheOthersFindNothing) {
    // Several seeds are tried because the gun's place among the three opening windows is not
    // fixed. The count of one has to hold wherever it lands.
    for (int seed = 1; seed <= 4; ++seed) {
        make_room(0, 0);
        SetUp();
        eng::random_set_seed(uint64_t(seed));
        search(0, 2);
        const std::vector<Opened> w = windows(200);
        ASSERT_GE(w.size(), 5u);
        int guns = 0;
        for (size_t k = 0; k < 3; ++k) guns += w[k].query == 1;
        EXPECT_EQ(guns, 1) << "seed " << seed;
        for (size_t k = 3; k < w.size(); ++k) EXPECT_EQ(w[k].query, 1);
        EXPECT_EQ(w[4].frame - w[3].frame, 40) << "then a quick gun every 40";
    }
}

TEST_F(QueenSearch, TheBirthdaySearchComesOnItsOwnSlowClock) {
    search(8, 5);
    // The five openings fall on frames 1, 128, 255, 435 and 495, which is why this test watches
    // for so long.
    const std::vector<Opened> w = windows(560);
    ASSERT_GE(w.size(), 5u);
    EXPECT_EQ(w[0].frame, 1);
    EXPECT_EQ(w[1].frame, 128);
    EXPECT_EQ(w[2].frame, 255);
    EXPECT_EQ(w[3].frame - w[2].frame, 180);
    EXPECT_EQ(w[4].frame - w[3].frame, 60);
    EXPECT_EQ(w[0].query, 3);
    EXPECT_EQ(w[1].query, 3);
    EXPECT_EQ(w[2].query, 2) << "flails where the first one opened";
    EXPECT_EQ(w[2].dx, w[1].dx);
    EXPECT_EQ(w[3].query, 3);
}

TEST_F(QueenSearch, AFoundGunFiresThreeVolleysOfCurvingBeamsAndThenClosesItsWindow) {
    struct Case {
        double turn_left;
        // beams is the total over the gun's life: three volleys of three make 9. With little of
        // the turn left, the gun must close without firing.
        int beams;
    };
    for (const Case& c : {Case{300, 9}, Case{60, 0}}) {
        make_room(0, 0);
        SetUp();
        search(0, 0);
        wave_frame();
        const int window = eng::find<obj_queen_search_window>()->id;
        // Zero stands for no gun found yet, so the search loop can stop on the first real id and
        // the assert can tell if none came.
        int gun = 0;
        for (int f = 0; f < 80 && !gun; ++f) {
            wave_frame();
            if (auto* g = eng::find<obj_queen_search_gun>()) gun = g->id;
        }
        ASSERT_NE(gun, 0);
        // The turn is cut only once the gun exists, so both cases share the same lead-in and
        // differ just in the time the gun has left.
        global.turntimer = c.turn_left;
        int newest = 0, beams = 0;
        for (int f = 0; f < 80 && eng::get<obj_queen_search_gun>(gun); ++f) {
            wave_frame();
            beams += newcomers(obj_zipcoil_bullet_lasercircle::static_type(), newest);
        }
        EXPECT_EQ(beams, c.beams) << c.turn_left << " frames left";
        EXPECT_EQ(eng::get<obj_queen_search_gun>(gun), nullptr);
        wave_frames(6);
        EXPECT_EQ(eng::get<obj_queen_search_window>(window), nullptr) << "its window closed";
    }
}

TEST_F(QueenSearch, AFlailSwungIntoAGunSmashesItAndEveryFlailBreaksLoose) {
    launch({0, 300});
    // The type is changed before the first frame, so the controller opens no search windows and
    // the hand-made pieces are the only ones in play.
    ctl()->type = 7.5;  // a pattern that makes nothing, for a hand-made gun and flails
    wave_frame();
    auto* g = eng::world().create<obj_queen_search_gun>(170, 170);
    // Clearing loading lets the gun act at once instead of going through its loading frames; the
    // flails get the same below.
    g->loading = 0;
    const int gun = g->id;
    auto* f1 = eng::world().create<obj_queen_search_flail>(170, 170);
    // The second flail is placed far from the gun, so its freeze and its break can only come from
    // the smash of the first.
    auto* f2 = eng::world().create<obj_queen_search_flail>(400, 100);
    f1->loading = f2->loading = 0;
    const int a = f1->id, b = f2->id;
    wave_frame();
    ASSERT_EQ(eng::get<obj_queen_search_gun>(gun)->smashed, 1);
    EXPECT_GT(eng::get<obj_queen_search_flail>(b)->hitstun, 0) << "every flail freezes";
    int spade_at = 0;
    for (int f = 1; f <= 40 && !spade_at; ++f) {
        wave_frame();
        if (eng::exists<obj_regularbullet>()) spade_at = f;
    }
    // The spade appears 30 frames after the step that smashed the gun. The flails are checked one
    // further frame on, when both have reached broken 2.
    EXPECT_EQ(spade_at, 30);
    EXPECT_EQ(eng::get<obj_queen_search_gun>(gun), nullptr);
    wave_frame();
    EXPECT_EQ(eng::get<obj_queen_search_flail>(a)->broken, 2);
    EXPECT_EQ(eng::get<obj_queen_search_flail>(b)->broken, 2);
    EXPECT_GT(eng::get<obj_queen_search_flail>(b)->speed(), 0) << "launched";
}

TEST_F(QueenSearch, AFlailSwingsOutAndBackAndClosesItsWindowAfterTwoHundredFrames) {
    search(0, 1);  // flails
    obj_queen_search_flail* f = nullptr;
    // The flails come out of a window that must open first, so the test waits up to 120 frames for
    // one to exist.
    for (int k = 0; k < 120 && !f; ++k) {
        wave_frame();
        f = eng::find<obj_queen_search_flail>();
    }
    ASSERT_NE(f, nullptr);
    const int id = f->id;
    EXPECT_EQ(eng::count<obj_queen_search_flail>(), 2);
    int life = 0;
    double furthest = 0;
    while (eng::get<obj_queen_search_flail>(id) && life < 300) {
        f = eng::get<obj_queen_search_flail>(id);
        // The distance is read before each step, while the flail is known to be alive, so its last
        // position is still counted. Nine loading frames and two hundred of swinging give the 209
        // expected below.
        furthest = std::max(furthest, eng::point_distance(f->xstart, f->ystart, f->x, f->y));
        wave_frame();
        ++life;
    }
    EXPECT_NEAR(life, 209, 2) << "nine frames loading, two hundred swinging";
    EXPECT_GE(furthest, 135);
    EXPECT_LE(furthest, 200);
}

}  // namespace

namespace {

using queen_wave_test::QueenWave;

// ---- the patterns nothing in her fight picks ---------------------------------------------------

TEST_F(QueenWave, TheOtherStompAndGunPatternsKeepTheirOwnBeats) {
    struct Case {
        double type;
        // A reference to the type's static description lets one loop count legs and guns alike.
        const eng::TypeInfo& piece;
        std::vector<int> first;
        int per_beat;
    };
    const Case cases[] = {
        {3.1, obj_queen_leg::static_type(), {1, 31, 61}, 1},         // a side leg every 30
        {3.2, obj_queen_leg::static_type(), {11, 31, 51}, 1},        // scripted legs from step 11
        {3.4, obj_queen_leg::static_type(), {1, 31, 61}, 2},         // two top legs every 30
        {101, obj_queen_lasergun::static_type(), {1, 32, 63}, 4},    // a row of four every 31
        {102, obj_queen_lasergun::static_type(), {1, 23, 45}, 4},    // every 22
    };
    for (const Case& c : cases) {
        make_room(0, 0);
        SetUp();
        launch({c.type, 1000});
        std::vector<int> at;
        int newest = 0;
        newcomers(c.piece, newest);
        for (int f = 1; f <= 70; ++f) {
            wave_frame();
            const int n = newcomers(c.piece, newest);
            if (n) {
                at.push_back(f);
                EXPECT_EQ(n, c.per_beat) << c.type << " at " << f;
            }
        }
        // Some patterns fit a fourth beat into 70 frames: type 102, every 22, also falls on 67.
        // The list is cut to three for the comparison, but the number of pieces was already
        // checked on the extra beats too.
        if (at.size() > 3) at.resize(3);
        EXPECT_EQ(at, c.first) << c.type;
    }
}

TEST_F(QueenWave, ARowOfGunsComesInOneAfterAnotherAimedStraightAtTheHeart) {
    launch({101, 1000});
    wave_frame();
    std::vector<double> waits;
    eng::with<obj_queen_lasergun>([&](obj_queen_lasergun& g) {
        waits.push_back(g.inittime);
        EXPECT_EQ(g.randomshot, 0);
        EXPECT_EQ(g.shotsize, 0.5);
    });
    // The waits are listed in the order the guns are visited, so this also fixes that order: each
    // gun waits 4 longer than the one before.
    EXPECT_EQ(waits, (std::vector<double>{0, 4, 8, 12}));
}

TEST_F(QueenWave, TheRivalsWireAttackShortensTheTurnAndRainsFeathersUntilItsLastFrames) {
    launch({7, 266});
    wave_frame();
    EXPECT_TRUE(eng::exists<obj_queen_ulwickwireattack>());
    EXPECT_LE(global.turntimer, 170);
    int feathers = 0, late = 0, newest = 0;
    // This loop has no frame limit of its own and relies on wave_frame turning false at the end of
    // the wave. The shortened turn keeps it brief.
    while (wave_frame()) {
        const int n = newcomers(obj_queen_ulwickfeather::static_type(), newest);
        feathers += n;
        // The clock is read after the step, so a feather is judged by the time left once its frame
        // is over.
        if (global.turntimer < 29) late += n;
    }
    EXPECT_GT(feathers, 15);
    EXPECT_EQ(late, 0) << "none in the last 30 frames";
}

// ---- the scrolling feed ------------------------------------------------------------------------

TEST_F(QueenWave, TheFeedScrollsRowsOfPostsDownUnderTheFinger) {
    launch({4, 1000});
    int rows = 0, newest = 0;
    for (int f = 0; f < 200; ++f) {
        wave_frame();
        // A row is counted by its one new obj_queen_pfp, not by its posts.
        rows += newcomers(obj_queen_pfp::static_type(), newest);
    }
    EXPECT_GT(rows, 3);
    EXPECT_TRUE(eng::exists<obj_queen_finger>());
    EXPECT_TRUE(eng::exists<obj_queen_sm_deleter>());
    const double scroll = eng::find<obj_queen_finger>()->scrollSpeed;
    wave_frame();
    // The scroll speed was read one frame earlier and may have changed since, hence the wide
    // slack. The absolute value is needed because the finger's speed is negative while the feed is
    // pulled up, whereas the posts' speed carries no sign.
    eng::with<obj_queen_social_media>([&](obj_queen_social_media& p) { EXPECT_NEAR(p.speed(), std::fabs(scroll), 20); });
    bool pulled_back = false;
    for (int f = 0; f < 600 && !pulled_back; ++f) {
        if (auto* fi = eng::find<obj_queen_finger>()) {
            if (fi->bigscrollcount < 0) fi->bigscrollcount = 0;  // as at her hardest
            pulled_back = fi->scrollSpeed < 0;
        }
        wave_frame();
    }
    EXPECT_TRUE(pulled_back) << "a big scroll first pulls the feed back up";
}

TEST_F(QueenWave, APostHurtsButAHandleHeals) {
    launch({4, 1000});
    wave_frame();
    global.hp[1] = 500;
    auto* post = eng::world().create<obj_queen_social_media>(heart()->x + 8, heart()->y + 8);
    post->damage = 40;
    // Target 0 is the party member whose hit points are read as hp[1] here.
    post->target = 0;
    wave_frame();
    EXPECT_LT(global.hp[1], 500);
    const double after = global.hp[1];
    // The post's hit may have left invulnerability running, so it is cleared before the handle is
    // tried.
    global.inv = -1;
    auto* handle = eng::world().create<obj_queen_social_media>(heart()->x + 8, heart()->y + 8);
    handle->handle = 1;
    handle->target = 0;
    wave_frame();
    EXPECT_EQ(global.hp[1], after + 6);
}

TEST_F(QueenWave, TheFeedsDeleterRemovesPostsOrTurnsThemIntoHandles) {
    launch({4, 1000});
    wave_frame();
    auto* d = eng::find<obj_queen_sm_deleter>();
    int removed = 0, handles = 0;
    for (int k = 0; k < 40; ++k) {
        auto* p = eng::world().create<obj_queen_social_media>(d->x, d->y);
        const int id = p->id;
        // The world is stepped directly, one frame per post, so each post meets the deleter alone
        // and its fate can be read straight away.
        eng::world().step_frame();
        if (auto* q = eng::get<obj_queen_social_media>(id)) handles += q->handle == 1;
        else ++removed;
    }
    // A post that survives without becoming a handle is added to neither count, so the sum of 40
    // proves that the deleter dealt with each one. Removal must then be the outcome at least 21
    // times.
    EXPECT_EQ(removed + handles, 40);
    EXPECT_GT(removed, handles);
}

}  // namespace

namespace {

using queen_wave_test::QueenWave;

// ---- the buffering stall -----------------------------------------------------------------------

TEST_F(QueenWave, AStallFreezesTheMainClockButNotTheTurnAndComesOnlyOnce) {
    auto* c = launch({116, 1000});
    wave_frames(3);
    auto* b = eng::world().create<obj_queen_buffercontroller>(0, 0);
    b->bufferdelay = 5;
    b->bufferduration = 20;
    // Six frames get past the delay of 5, so the three clocks are read just inside the stall, with
    // most of its 20 frames still to run.
    wave_frames(6);
    ASSERT_TRUE(scr_queen_buffercheck());
    const double btimer = c->btimer, ctimer = c->ctimer, turn = global.turntimer;
    wave_frames(10);
    EXPECT_EQ(c->btimer, btimer) << "the main clock stands";
    EXPECT_EQ(c->ctimer, ctimer + 10) << "the others run on";
    EXPECT_EQ(global.turntimer, turn - 10) << "the turn runs on";
    // In all 6 + 10 + 12 = 28 frames have now passed since the stall was made, beyond the 5 + 20
    // it needs to start and finish. buffering then stands at 2, the finished state.
    wave_frames(12);
    EXPECT_FALSE(scr_queen_buffercheck());
    EXPECT_EQ(b->buffering, 2);
    wave_frames(200);
    EXPECT_FALSE(scr_queen_buffercheck()) << "a finished stall stays finished";
}

TEST_F(QueenWave, ShotsTouchedDuringAStallHurtAndStayOrHealWhenItEnds) {
    launch({3, 1000});
    wave_frame();
    auto* b = eng::world().create<obj_queen_buffercontroller>(0, 0);
    b->bufferdelay = 2;
    b->bufferduration = 10;
    // The stall spans a delay of 2 and a length of 10. The next two pairs of frames stay inside it
    // at 7 in all, and the last ten carry the count to 17, past its end.
    wave_frames(3);
    ASSERT_TRUE(scr_queen_buffercheck());
    global.hp[1] = 500;
    const double hx = heart()->x + 8, hy = heart()->y + 8;
    auto* hurt = eng::world().create<obj_queen_bufferbullet>(hx, hy);
    hurt->damage = 20;
    hurt->target = 0;
    const int hurt_id = hurt->id;
    wave_frames(2);
    EXPECT_LT(global.hp[1], 500) << "a frozen shot still hurts";
    EXPECT_NE(eng::get<obj_queen_bufferbullet>(hurt_id), nullptr) << "and stays";
    // The frozen shot stays on the heart, so it has to be removed before low is read, or it could
    // go on hurting while the banana is tested.
    eng::get<obj_queen_bufferbullet>(hurt_id)->instance_destroy();
    const double low = global.hp[1];
    global.inv = -1;
    auto* banana = eng::world().create<obj_queen_bananabullet>(hx, hy);
    banana->damage = 30;
    banana->target = 0;
    const int banana_id = banana->id;
    wave_frames(2);
    EXPECT_EQ(global.hp[1], low) << "the banana waits for the stall to end";
    ASSERT_NE(eng::get<obj_queen_bananabullet>(banana_id), nullptr);
    eng::get<obj_queen_bananabullet>(banana_id)->x = -500;  // touched once is enough
    wave_frames(10);
    EXPECT_FALSE(scr_queen_buffercheck());
    EXPECT_GT(global.hp[1], low) << "then it heals";
    EXPECT_EQ(eng::get<obj_queen_bananabullet>(banana_id), nullptr);
}

TEST_F(QueenWave, ABufferingHeadStartsTheStallAndFiresFastShots) {
    auto* c = launch({6.1, 1000});
    // bufferattack is switched on by hand before the first step, so the stall seen later comes
    // from the heads and not from a controller made by the test.
    c->bufferattack = 1;
    int stall_from = 0;
    double fastest = 0;
    for (int f = 1; f <= 80; ++f) {
        wave_frame();
        if (!stall_from && scr_queen_buffercheck()) stall_from = f;
        // originalspeed is looked at because a shot held by the stall would not show its full
        // speed in its movement. The bound of 12 / 1.5 below is 8.
        eng::with<obj_queen_bufferbullet>([&](obj_queen_bufferbullet& s) { fastest = std::max(fastest, s.originalspeed); });
    }
    EXPECT_GT(stall_from, 0) << "the heads' own stall";
    EXPECT_EQ(eng::count<obj_queen_buffercontroller>(), 1) << "one stall a wave";
    EXPECT_GE(fastest, 12 / 1.5) << "shots frozen with their unslowed speed";
}

}  // namespace

namespace {

using queen_wave_test::QueenWave;

// ---- older pieces ------------------------------------------------------------------------------

class QueenOlder : public QueenWave {
protected:
    void SetUp() override {
        // The base SetUp must come first, as the launch needs the room it builds.
        QueenWave::SetUp();
        launch({7.5, 1000});  // a pattern that makes nothing: the box and the heart only
    }
};

TEST_F(QueenOlder, ABouncingLaserBouncesFourTimesInsideTheBoxThenLeaves) {
    auto* l = eng::world().create<obj_queen_search_laser>(320, 170);
    l->set_direction(30);
    const int id = l->id;
    double most = 0;
    for (int f = 0; f < 200 && eng::get<obj_queen_search_laser>(id); ++f) {
        wave_frame();
        if (auto* q = eng::get<obj_queen_search_laser>(id)) {
            most = q->bounces;
            // At three bounces the entries 0 to 2 of the bounce points are filled, so bx[2] is the
            // third. It must lie between the box's sides, give or take rounding.
            if (q->bounces == 3) {
                EXPECT_GE(q->bx[2], q->left - 1e-6);
                EXPECT_LE(q->bx[2], q->right + 1e-6);
            }
        }
    }
    EXPECT_EQ(most, 4);
    auto* q = eng::get<obj_queen_search_laser>(id);
    ASSERT_NE(q, nullptr) << "it flies on until the wave ends";
    // After the fourth bounce nothing turns the laser back, so by the end it is outside the 640 by
    // 480 view although it still exists.
    EXPECT_TRUE(q->x < 0 || q->x > 640 || q->y < 0 || q->y > 480) << "out of the box and the view";
}

TEST_F(QueenOlder, TheOlderFlailStrikesOnceThrowingFourSpades) {
    auto* f = eng::world().create<obj_queen_search_flail_old>(170, 170);
    f->loading = 0;
    const int id = f->id;
    int newest = 0, spades = 0, at = 0;
    for (int k = 1; k <= 200; ++k) {
        wave_frame();
        const int n = newcomers(obj_regularbullet::static_type(), newest);
        if (n && !at) at = k;
        spades += n;
    }
    EXPECT_EQ(spades, 4);
    // Frame 1 takes the clock at 10, so 165 comes on frame 165 - 10 + 1 = 156. The remaining 44
    // frames show that no second strike follows.
    EXPECT_EQ(at, 156) << "at its clock's 165, counted from 10";
    EXPECT_EQ(eng::get<obj_queen_search_flail_old>(id)->struck, 1);
}

TEST_F(QueenOlder, AFlailSmashesJunkIntoSpades) {
    auto* j = eng::world().create<obj_queen_search_junk>(200, 200);
    const int id = j->id;
    auto* f = eng::world().create<obj_queen_search_flail>(200, 200);
    f->loading = 0;
    int newest = 0;
    wave_frame();
    EXPECT_EQ(eng::get<obj_queen_search_junk>(id), nullptr);
    // newest is still 0 and the pattern makes no bullets, so the four counted are those the junk
    // broke into.
    EXPECT_EQ(newcomers(obj_regularbullet::static_type(), newest), 4);
}

TEST_F(QueenOlder, ACardBouncesOnceLeavingAHurtingTrailAndGoesWhenItHasFallenAway) {
    auto* c = eng::world().create<obj_queen_solitaire>(100, 100);
    const int id = c->id;
    int trails = 0, newest = 0, life = 0;
    double lowest_speed = 0;
    while (eng::get<obj_queen_solitaire>(id) && life < 400) {
        wave_frame();
        ++life;
        trails += newcomers(obj_nibbet_cursor_trail::static_type(), newest);
        // Negative vspeed is upward. The minimum starts at 0, so it goes below that only if the
        // card really rose at some point.
        if (auto* k = eng::get<obj_queen_solitaire>(id)) lowest_speed = std::min(lowest_speed, k->vspeed());
    }
    EXPECT_LT(lowest_speed, 0) << "it bounced up once";
    EXPECT_GT(trails, 20);
    EXPECT_LT(life, 400) << "gone once it fell out and its trail was erased";
    eng::with<obj_nibbet_cursor_trail>([](obj_nibbet_cursor_trail& t) { EXPECT_LE(t.lifetime, 19); });
}

}  // namespace

namespace {

using queen_wave_test::QueenWave;

TEST_F(QueenWave, LegsThatStayInHoldTheBoxForTheRestOfTheWave) {
    launch({3.3, 1000});
    wave_frames(200);
    int staying = 0;
    eng::with<obj_queen_leg>([&](obj_queen_leg& l) {
        // Only legs with special 1 or 2 are the staying kind; other legs may be in the room at the
        // same time and are passed over.
        if (l.special == 1 || l.special == 2) {
            ++staying;
            EXPECT_GT(l.stomplerp, 0.8) << "still in";
        }
    });
    EXPECT_EQ(staying, 3);
}

TEST_F(QueenWave, TheGunAndFlailPatternOpensTwoQuickFlailWindows) {
    launch({114, 1000});
    std::vector<int> at;
    int newest = 0;
    for (int f = 1; f <= 160; ++f) {
        wave_frame();
        eng::with<obj_queen_search_window>([&](obj_queen_search_window& w) {
            if (w.id > newest && w.search == 2) {
                EXPECT_TRUE(w.quick);
                at.push_back(f);
            }
        });
        // newest is raised in a second pass, after the checks, so windows opened together are all
        // compared with the old value whatever order they are visited in. Gun windows raise it
        // too, though only flail windows, search 2, are noted.
        eng::with<obj_queen_search_window>([&](obj_queen_search_window& w) { newest = std::max(newest, w.id); });
    }
    EXPECT_EQ(at, (std::vector<int>{20, 150}));
}

}  // namespace
