// The released heart and the wall train: shots shortening the heart's turn and breaking it at
// the end with mercy or a cut of the boss's HP; the walls' timetable, their pieces against
// normal and big shots, and a bomb's blast along its row.
#include <vector>

#include "game/bosses/finalform/attacks/drum.h"
#include "game/bosses/finalform/attacks/walls.h"
#include "game/bosses/finalform/attacks/wireheart.h"
#include "game/util/names.h"
#include "tests/game/bosses/finalform/attacks/ffa_fixture.h"
#include "engine/base/random.h"

namespace {

using ffa_test::Wave;

// Shots and steps are applied to a wire heart, to wall pieces and bombs, and to the drum of wall
// cells, and the outcome is read from the turn timer, HP, mercy and surviving ids. The wire heart
// fixture keeps one main heart by id and hits it through shoot, which clears the blink first so
// that the hit counts. The wall tests either let the controller run and log arrivals, or build
// single pieces by hand. Since frames_safe leaves the heart invulnerable, a test that expects
// damage must reset global.inv before its plain frames.
class FFAWireHeart : public Wave {
protected:
    int heart_id = eng::noone;
    void SetUp() override {
        // The base set-up comes first because it makes the world and the boss that the wire heart
        // is placed into.
        Wave::SetUp();
        auto* h = eng::instance_create<obj_jneo_wireheart>(530, 240);
        h->type = 0;
        heart_id = h->id;
        frames_safe(1);
    }
    // Looks the heart up afresh on each call, so it must not be dereferenced once the heart has
    // broken.
    obj_jneo_wireheart* wire() { return eng::get<obj_jneo_wireheart>(heart_id); }
    // One shot on the heart where it is now, after its blink has run out.
    void shoot(bool big) {
        wire()->invincibility_timer = 0;
        shot_at(wire()->x, wire()->y, big);
        frames_safe(1);
    }
};

TEST_F(FFAWireHeart, EachShotTakesLessOffTheTurnDownToAFloor) {
    struct Case {
        bool big;
        std::vector<double> cuts;
    };
    for (const Case& c : {Case{true, {80, 70, 60, 50, 50}}, Case{false, {20, 19, 18, 17, 16, 15, 14, 13, 12, 11, 10, 10}}}) {
        // Both cases shoot the same heart, and the size of a cut follows these counts. Zeroing
        // them starts the normal shots at 20 again after the big ones.
        wire()->chargeshothitcount = 0;
        wire()->normalshothitcount = 0;
        for (double cut : c.cuts) {
            // Refilled before each shot so that one cut is read alone, as in 1000 - 80 = 920, and
            // so that the timer stays far above the last 150 frames, where a hit would break the
            // heart.
            global.turntimer = 1000;
            shoot(c.big);
            EXPECT_EQ(global.turntimer, 1000 - cut) << (c.big ? "big" : "normal");
        }
        EXPECT_TRUE(alive(heart_id)) << "shots never break it before the last 150 frames";
        EXPECT_EQ(eng::count<obj_yheart_shot>(), 0) << "every shot is taken";
    }
}

TEST_F(FFAWireHeart, ANormalShotInsideItsBlinkIsAbsorbedButABigShotCounts) {
    global.turntimer = 1000;
    shoot(false);
    ASSERT_EQ(global.turntimer, 980);
    // Placed directly and not through shoot, which would clear the very blink under test.
    shot_at(wire()->x, wire()->y);
    frames_safe(1);
    EXPECT_EQ(global.turntimer, 980);
    EXPECT_EQ(eng::count<obj_yheart_shot>(), 0);
    shot_at(wire()->x, wire()->y, true);
    frames_safe(1);
    // The big shot takes its full first cut, 980 - 80 = 900, because big and normal hits are
    // counted apart.
    EXPECT_EQ(global.turntimer, 900);
}

TEST_F(FFAWireHeart, InTheLastFramesOneHitBreaksItForMercyOrTheBossesHP) {
    struct Case {
        double hp_before, mercy, hp_after;
    };
    // At the full 4809 HP the break pays 3 mercy and leaves HP alone. At 4000 it takes 145 HP and
    // pays no mercy. At 100 the same cut would go below zero, and HP stops at 1.
    for (const Case c : {Case{4809, 3, 4809}, Case{4000, 0, 3855}, Case{100, 0, 1}}) {
        // Rebuilds the world for each case, since the break destroys the hearts and changes the
        // timer, mercy and HP.
        SetUp();
        global.monsterhp[0] = c.hp_before;
        auto* small = eng::instance_create<obj_jneo_wireheart>(530, 200);
        small->type = 1;
        const int small_id = small->id;
        global.turntimer = 140;
        shoot(false);
        EXPECT_FALSE(alive(heart_id));
        EXPECT_FALSE(alive(small_id)) << "every wire heart breaks with the main one";
        EXPECT_EQ(global.turntimer, 20);
        EXPECT_EQ(ctrl_field("mercyaccumulated"), c.mercy);
        EXPECT_EQ(global.monsterhp[0], c.hp_after);
        TearDown();
    }
    // The last case has already torn its world down, so one more is set up for the TearDown that
    // the test framework runs after the body.
    SetUp();
}

TEST_F(FFAWireHeart, SmallHeartsFallToTenNormalShotsOrTwoBigOnes) {
    struct Case {
        bool big;
        int shots;
    };
    for (const Case c : {Case{false, 10}, Case{true, 2}}) {
        global.turntimer = 1000;
        auto* s = eng::instance_create<obj_jneo_wireheart>(560, 100);
        s->type = 1;
        const int id = s->id;
        frames_safe(1);
        for (int i = 0; i < c.shots; ++i) {
            ASSERT_TRUE(alive(id)) << "shot " << i;
            auto* h = eng::get<obj_jneo_wireheart>(id);
            // Cleared before each shot so that none of the ten normal ones is lost to a blink.
            h->invincibility_timer = 0;
            h->con = 3;  // hold it still for the shot
            h->x = 560;
            h->y = 100;
            shot_at(560, 100, c.big);
            frames_safe(1);
        }
        EXPECT_FALSE(alive(id));
        EXPECT_EQ(global.turntimer, 1000) << "small hearts do not shorten the turn";
    }
}

TEST_F(FFAWireHeart, ItDashesOutFiresFansOfDiamondsAndIsPulledBack) {
    global.turntimer = 1000;
    int most = 0;
    double far = 0;
    for (int f = 0; f < 90; ++f) {
        frames_safe(1);
        most = std::max(most, eng::count<obj_regularbullet>());
        // Measures the reach from the boss's side and keeps the largest value, since the heart has
        // been pulled back again by the end of some dashes.
        far = std::max(far, std::abs(wire()->x - wire()->bossx));
    }
    EXPECT_GE(most, 5) << "a fan of five";
    EXPECT_GE(far, 200) << "it reaches into the box";
    EXPECT_EQ(boss_field("heart_release_con"), 1) << "the chest stands open while it is out";
}

// ---- the walls ----------------------------------------------------------------------------

class FFAWalls : public Wave {
protected:
    // Frames (from the controller's creation) at which walls arrive, by their driving pieces.
    std::vector<int> arrivals(double difficulty, int frames) {
        set_boss("difficulty", difficulty);
        eng::instance_create<obj_jneo_wall_controller_new>(0, 0);
        std::vector<int> out;
        int seen = 0;
        for (int f = 1; f <= frames; ++f) {
            // Held at 500 so that the end of the turn does not interfere with the timetable.
            global.turntimer = 500;
            frames_safe(1);
            int drivers = 0;
            eng::with<obj_jneo_wallbullet_new>([&](obj_jneo_wallbullet_new& p) { drivers += p.wallcontroller == 1; });
            // Adds the frame number once for each driving piece beyond those already logged, so
            // two walls in one frame would give two entries. The comparison is with the number of
            // live drivers, so they have to outlast the run for later walls to register.
            for (; seen < drivers; ++seen) out.push_back(f);
        }
        return out;
    }
};

TEST_F(FFAWalls, WallsArriveOnTheTimetableOfTheirDifficulty) {
    // The gaps are 30, 30, 40, 6, 6, 6 and 30, and the round repeats after 148 frames: 1 + 148 =
    // 149. At difficulty 1 it repeats after 170, from 1 to 171.
    EXPECT_EQ(arrivals(0, 330), (std::vector<int>{1, 31, 61, 101, 107, 113, 119, 149, 179, 209, 249, 255, 261, 267}));
    // The second run counts drivers from zero, so the first run's controller and pieces must be
    // gone before it starts.
    eng::with<obj_jneo_wall_controller_new>([](obj_jneo_wall_controller_new& w) { w.instance_destroy(); });
    eng::with<obj_jneo_wallbullet_new>([](obj_jneo_wallbullet_new& w) { w.instance_destroy(); });
    EXPECT_EQ(arrivals(1, 330),
              (std::vector<int>{1, 21, 41, 61, 81, 101, 133, 139, 145, 151, 171, 191, 211, 231, 251, 271}));
}

TEST_F(FFAWalls, TheFirstWallHasNoGapAndGroupCAlwaysFollowsGroupB) {
    for (int seed = 1; seed <= 10; ++seed) {
        eng::random_set_seed(seed);
        set_boss("difficulty", 0);
        auto* w = eng::instance_create<obj_jneo_wall_controller_new>(0, 0);
        // The layout is read without running a frame, so it has to be settled when the controller
        // is created. A kind of 1 marks a gap.
        for (int s = 0; s < 5; ++s) EXPECT_NE(w->kind(0, s), 1) << "seed " << seed;
        // Group B's opening row tells its pick; group C's rows follow it.
        const int b_gap = w->kind(3, 1) == 1 ? 0 : w->kind(3, 3) == 1 && w->kind(3, 4) == 1 ? 1 : 2;
        // Indexed by group B's pick. If slot 1 of row 3 is a gap the pick is 0, and row 7 must
        // then read 0, 0, 0, 0, 2.
        const int c_first[3][5] = {{0, 0, 0, 0, 2}, {0, 2, 0, 0, 0}, {2, 0, 0, 0, 0}};
        for (int s = 0; s < 5; ++s) EXPECT_EQ(w->kind(7, s), c_first[b_gap][s]) << "seed " << seed;
        w->instance_destroy();
    }
}

TEST_F(FFAWalls, PiecesMeetShotsByTheirKind) {
    struct Case {
        const char* sprite;
        double breakable;
        bool big;
        bool piece_stays, shot_flies_on;
    };
    const Case cases[] = {
        {"spr_jneo_mail", 0, false, true, false},       {"spr_jneo_mail", 0, true, true, false},
        {"spr_jneo_bullet_box", 0, false, true, true},  {"spr_jneo_crew", 1, false, false, false},
        {"spr_jneo_crew", 1, true, false, true},
    };
    for (const Case& c : cases) {
        auto* p = eng::instance_create<obj_jneo_wallbullet_new>(520, 136);
        p->sprite_index = spr(c.sprite);
        p->destroyable = c.breakable;
        // The flags are set by hand because no controller built this piece. Wrapping the name in
        // std::string compares the text, where == on two char pointers would compare addresses.
        p->endpiece = std::string(c.sprite) == "spr_jneo_bullet_box";
        p->mail = std::string(c.sprite) == "spr_jneo_mail";
        const int id = p->id, s = shot_at(520, 136, c.big);
        frames_safe(1);
        EXPECT_EQ(alive(id), c.piece_stays) << c.sprite << (c.big ? " big" : " normal");
        EXPECT_EQ(alive(s), c.shot_flies_on) << c.sprite << (c.big ? " big" : " normal");
        if (eng::Instance* i = eng::world().find_id(id)) i->instance_destroy();
        if (eng::Instance* i = eng::world().find_id(s)) i->instance_destroy();
    }
}

TEST_F(FFAWalls, ARedCrewPieceClearsItsWholeWallButLeavesTheBomb) {
    set_boss("difficulty", 0);
    auto* w = eng::instance_create<obj_jneo_wall_controller_new>(0, 0);
    w->wallsetupcount = 0;
    w->scr_jneo_wall_create(0, 4, 3, 0, 2, 1, 1);
    frames_safe(1);
    obj_jneo_wallbullet_new* red = nullptr;
    eng::with<obj_jneo_wallbullet_new>([&](obj_jneo_wallbullet_new& p) {
        // The pointer is used before the next frame runs, while the piece is sure to exist. The
        // later checks go by counts instead.
        if (p.red == 1) red = &p;
    });
    ASSERT_NE(red, nullptr);
    shot_at(red->x, red->y);
    frames_safe(1);
    EXPECT_EQ(eng::count<obj_jneo_wallbullet_new>(), 0);
    EXPECT_EQ(eng::count<obj_jneo_rotatingwall_bomb>(), 1);
}

TEST_F(FFAWalls, AShotBombBlastsItsRowAndColumnSixFramesLater) {
    struct Case {
        double hx, hy;
        bool hurt;
    };
    // With 8 added to each axis, the hearts sit at 308, 160 on the bomb's row, at 360, 208 in its
    // column, and at 308, 218 clear of both.
    for (const Case c : {Case{300, 152, true}, Case{352, 200, true}, Case{300, 210, false}}) {
        auto* b = eng::instance_create<obj_jneo_rotatingwall_bomb>(360, 160);
        const int id = b->id;
        heart_at(c.hx, c.hy);
        shot_at(360, 160);
        frames_safe(1);
        ASSERT_EQ(eng::get<obj_jneo_rotatingwall_bomb>(id)->timer, 1);
        shot_at(360, 160);
        frames_safe(1);
        // The second shot lets the fuse run on from 1 to 2. A relit bomb would have gone back to
        // 1.
        EXPECT_EQ(eng::get<obj_jneo_rotatingwall_bomb>(id)->timer, 2) << "a lit bomb lights once";
        const double hp = global.hp[1];
        // The safe frames above set inv to 5, which could shield the heart from the blast.
        global.inv = -1;
        frame(12);
        EXPECT_EQ(global.hp[1] < hp, c.hurt) << c.hx << "," << c.hy;
        EXPECT_FALSE(alive(id));
        eng::with<obj_yheart_shot>([](obj_yheart_shot& s) { s.instance_destroy(); });
        // Restores HP for the next case, which compares against the value it finds before its own
        // blast.
        global.hp[1] = 100;
    }
}

}  // namespace

namespace {

class FFADrum : public ffa_test::Wave {};

TEST_F(FFADrum, AllFiveWallsAndTenCapsStandFromTheFirstStep) {
    const double t = global.turntimer;
    eng::instance_create<obj_jneo_wall_controller>(0, 0);
    // Making the controller lengthens the turn by 33 at once, before any frame has run.
    EXPECT_EQ(global.turntimer, t + 33);
    frames_safe(1);
    EXPECT_EQ(eng::count<obj_jneo_staticwall>(), 10);
    // The count of wall cells takes in the 10 caps as well, so they are subtracted: 45 - 10 = 35,
    // or seven cells for each of the five walls.
    EXPECT_EQ(eng::count<obj_jneo_wallbullet>() - 10, 35);
    frames_safe(30);
    EXPECT_EQ(eng::count<obj_jneo_wallbullet>() - 10, 35) << "nothing is released later";
}

TEST_F(FFADrum, OnlyTheFrontFaceInsideTheBandTakesShots) {
    struct Case {
        double siner, y;
        bool spent;
    };
    // siner 10 pi: the front face (sin > 0); 30 pi: the back face. y 150 lies inside the band.
    const Case cases[] = {{10 * 3.14159265, 150, true}, {30 * 3.14159265, 150, false}, {10 * 3.14159265, 100, false}};
    heart_at(250, 220);
    for (const Case& c : cases) {
        auto* w = eng::instance_create<obj_jneo_wallbullet>(0, c.y);
        w->siner = c.siner;
        w->image_alpha = 1;
        const int id = w->id;
        frames_safe(1);
        auto* cell = eng::get<obj_jneo_wallbullet>(id);
        // The cell is made at x 0 and has run a frame since, so the shot goes where the cell is
        // now and not where it was created.
        const int s = shot_at(cell->x, cell->y);
        frames_safe(1);
        EXPECT_EQ(!alive(s), c.spent) << c.siner << " at " << c.y;
        // A spent shot is already gone, so it is looked up before being destroyed. The cell
        // outlives the shot in these cases and is removed without a check.
        if (eng::Instance* i = eng::world().find_id(s)) i->instance_destroy();
        eng::world().find_id(id)->instance_destroy();
    }
}

}  // namespace
