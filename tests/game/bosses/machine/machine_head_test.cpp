// The machine's head attacks: the head the player built decides the attack, its timings follow
// the knight's difficulty, the difficulty drops after a touch, and each shot hurts and grazes.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/world.h"
#include "game/battle/bullets/obj_dbulletcontroller.h"
#include "game/battle/present/growtangle.h"
#include "game/battle/present/heart.h"
#include "game/bosses/machine/machine.h"
#include "game/core/flags.h"
#include "game/core/view.h"
#include "game/state/globals.h"
#include "tests/game/battle/bullets/pool_check.h"
#include "tests/game/battle/present/present_fixture.h"

namespace {

// Each test runs a small battle: a party of 1 and 3, one monster, the box and the heart, with the
// knight added by build. Tests that loop over cases call SetUp again for each, so no bullet, flag
// or timer of one case reaches the next. Objects are kept by id and looked up when needed, since a
// frame may destroy them.
class HeadAttack : public present_test::Screen {
protected:
    void SetUp() override {
        present_test::Screen::SetUp();
        party({1, 3, 0});
        global.fighting = 1;
        global.monster = {1, 0, 0};
        eng::instance_create<obj_growtangle>(320, 170);
        heart_id = eng::instance_create<obj_heart>(312, 162)->id;
    }
    // The flag is written before the knight is created, because the machine he brings takes its
    // parts from the flags.
    void build(int head) {
        global.flag[velflags::thrashpart_head] = head;
        knight_id = eng::instance_create<obj_fyxel_enemy>(500, 60)->id;
    }
    obj_fyxel_enemy* knight() { return eng::get<obj_fyxel_enemy>(knight_id); }
    // The attack object as the controller would hand it over, outside any frame.
    template <class T>
    T* attack(double difficulty) {
        // Needs build first, as it reads the knight's machine. It skips the controller, so the
        // fields a wave would fill are set here, before the first frame runs.
        auto* a = eng::instance_create<T>(0, 0);
        a->thrash = knight()->thrash;
        a->difficulty = difficulty;
        a->damage = 30;
        return a;
    }
    // The frames (counted from 1) on which a new bullet of type T appears.
    template <class T>
    std::vector<int> shots(int frames) {
        std::vector<int> at;
        // Ids already met, so a bullet counts only on the frame it is first found. Two bullets
        // born on one frame give that frame's number twice.
        std::vector<int> seen;
        for (int f = 1; f <= frames; ++f) {
            frame();
            eng::with<T>([&](T& b) {
                if (std::find(seen.begin(), seen.end(), b.id) != seen.end()) return;
                seen.push_back(b.id);
                at.push_back(f);
            });
        }
        return at;
    }
    // SetUp renews heart_id but not knight_id, so after another SetUp the knight's id is stale
    // until build runs.
    int heart_id = -4, knight_id = -4;
};

TEST_F(HeadAttack, TheBuiltHeadPicksItsAttackWithItsDamageAndGraze) {
    struct Case {
        int head;
        eng::TypeInfo* kind;
        double damage, graze;
        bool rises;
    };
    // The first three heads pass on the wave's damage of 30. The duck puts its own 1 in its place
    // and gives 24 graze points instead of 8.
    const Case cases[] = {
        {0, &obj_thrash_laserattack::static_type(), 30, 8, true},
        {1, &obj_thrash_swordattack::static_type(), 30, 8, true},
        {2, &obj_thrash_flameattack::static_type(), 30, 8, true},
        {3, &obj_thrash_duck_attack::static_type(), 1, 24, false},
    };
    for (const Case& c : cases) {
        SetUp();
        build(c.head);
        obj_dbulletcontroller* w = bullet_test::start_wave(26, 500, 60);
        // Set before the first frame, so it is in place when the controller makes the attack
        // object.
        w->damage = 30;
        frame(2);
        // The search is by the base type, so it finds whichever attack was made; type_info then
        // tells which one it is.
        obj_thrash_headattack* a = eng::find<obj_thrash_headattack>(0);
        ASSERT_NE(a, nullptr) << c.head;
        EXPECT_EQ(&a->type_info(), c.kind) << c.head;
        EXPECT_EQ(a->damage, c.damage) << c.head;
        EXPECT_EQ(a->grazepoints, c.graze) << c.head;
        EXPECT_EQ(eng::count<obj_thrash_headattack>(), 1) << "one attack object per wave";
        // Compares two truth values, so the duck's row also proves that thrashmode is not 1.
        EXPECT_EQ(knight()->thrashmode == 1, c.rises) << "the duck keeps the machine in its puddle";
        EXPECT_EQ(knight()->head_difficulty, 1);
    }
}

TEST_F(HeadAttack, ShotsComeOnTheirFramesAndFasterAtDifficultyOne) {
    struct Case {
        int head;
        double difficulty;
        std::vector<int> want;
    };
    // At difficulty 1 the laser's gap falls from 25 frames to 13 and its first shot comes at 8
    // instead of 15. The sword's gap falls from 14 to 11 but its first shot stays at 22. The duck
    // comes once, at 20, either way.
    const Case cases[] = {
        {0, 0, {15, 40, 65}},
        {0, 1, {8, 21, 34, 47, 60}},
        {1, 0, {22, 36, 50, 64}},
        {1, 1, {22, 33, 44, 55}},
        {3, 0, {20}},
        {3, 1, {20}},
    };
    for (const Case& c : cases) {
        SetUp();
        build(c.head);
        knight()->y = 40;  // a level head keeps the lasers' muzzle still
        std::vector<int> got;
        if (c.head == 0) {
            attack<obj_thrash_laserattack>(c.difficulty);
            // Watching three frames past the last expected shot catches a stray one, yet stops
            // before the next is due: 65 + 3 = 68, while another gap of 25 would give 90.
            got = shots<obj_thrash_laserbullet>(int(c.want.back()) + 3);
        } else if (c.head == 1) {
            attack<obj_thrash_swordattack>(c.difficulty);
            got = shots<obj_thrash_sword_bullet>(int(c.want.back()) + 3);
        } else {
            attack<obj_thrash_duck_attack>(c.difficulty);
            // The long watch shows that no second duck follows the first.
            got = shots<obj_thrash_duck_bullet>(200);
        }
        EXPECT_EQ(got, c.want) << "head " << c.head << " difficulty " << c.difficulty;
    }
}

TEST_F(HeadAttack, FlameBurstsAreFourOrSixAndNeverFireWhileTheHeadSwingsWide) {
    for (double difficulty : {0.0, 1.0}) {
        SetUp();
        build(2);
        auto* a = attack<obj_thrash_flameattack>(difficulty);
        const int id = a->id;
        std::vector<int> seen, at;
        for (int f = 1; f <= 200; ++f) {
            frame();
            eng::with<obj_thrash_flames>([&](obj_thrash_flames& b) {
                if (std::find(seen.begin(), seen.end(), b.id) != seen.end()) return;
                seen.push_back(b.id);
                at.push_back(f);
                // Checked on the frame a flame is first seen, so it is the head's angle at the
                // shot that counts, not the angle while the flame flies.
                EXPECT_LT(std::abs(eng::get<obj_thrash_flameattack>(id)->attackangle), 26);
                EXPECT_EQ(b.lifetime, 70);
            });
        }
        // An ASSERT, because the lines below read at[0] and would have nothing to read if no flame
        // came.
        ASSERT_GE(at.size(), 6u);
        EXPECT_EQ(at[0], 15) << "the first flame waits 14 frames";
        // A burst is the run of flames three frames apart.
        size_t burst = 1;
        while (burst < at.size() && at[burst] - at[burst - 1] == 3) ++burst;
        // A gap of at least 3 also rules out two flames on one frame, which would give a gap of 0.
        for (size_t i = 1; i < at.size(); ++i) EXPECT_GE(at[i] - at[i - 1], 3) << i;
        EXPECT_LE(burst, difficulty >= 1 ? 6u : 4u);
    }
}

TEST_F(HeadAttack, LasersNeverComeFromTheSameSideTwiceAndStrikeAtTheHeartsColumn) {
    build(0);
    knight()->y = 40;
    attack<obj_thrash_laserattack>(1);
    std::vector<int> seen;
    std::vector<double> sides;
    // Moved off its starting x of 312, so the column of 300 checked below can only come from where
    // the heart is now.
    eng::get<obj_heart>(heart_id)->x = 290;
    bool struck = false;
    for (int f = 1; f <= 400; ++f) {
        frame();
        eng::with<obj_thrash_laserbullet>([&](obj_thrash_laserbullet& b) {
            if (std::find(seen.begin(), seen.end(), b.id) == seen.end()) {
                seen.push_back(b.id);
                sides.push_back(b.attackdirection);
            }
            if (b.attackdirection != 1 && b.nextpoint == 2 && b.lasertimer == 15) {
                EXPECT_EQ(b.x, 300) << "the heart's x + 10";
                struck = true;
            }
        });
    }
    // Enough shots for the checks on neighbours and on all three sides to mean something.
    ASSERT_GT(sides.size(), 20u);
    for (size_t i = 1; i < sides.size(); ++i) EXPECT_NE(sides[i], sides[i - 1]) << i;
    // The column check sits inside a condition; without this flag the test would pass even if no
    // laser ever reached that moment.
    EXPECT_TRUE(struck);
    for (double s : {0.0, 1.0, 2.0}) EXPECT_NE(std::count(sides.begin(), sides.end(), s), 0) << s;
}

TEST_F(HeadAttack, ATouchOfItsFireMakesTheNextOneEasierButTheDuckAndASpentSwordDoNot) {
    struct Case {
        const char* name;
        eng::TypeInfo* kind;
        double active, inv;
        double after;
    };
    // The knight starts each row at difficulty 1, so 0 means the touch lowered it. The second row
    // shows that the drop does not wait for a hit that hurts, and the third that a faded flame
    // still counts where a spent sword does not.
    const Case cases[] = {
        {"laser", &obj_thrash_laserbullet::static_type(), 1, -1, 0},
        {"laser while invulnerable", &obj_thrash_laserbullet::static_type(), 1, 20, 0},
        {"faded flame", &obj_thrash_flames::static_type(), 0, -1, 0},
        {"flame", &obj_thrash_flames::static_type(), 1, -1, 0},
        {"sword", &obj_thrash_sword_bullet::static_type(), 1, -1, 0},
        {"spent sword", &obj_thrash_sword_bullet::static_type(), 0, -1, 1},
        {"duck", &obj_thrash_duck_bullet::static_type(), 1, -1, 1},
    };
    for (const Case& c : cases) {
        SetUp();
        build(0);
        knight()->head_difficulty = 1;
        global.inv = c.inv;
        auto* b = static_cast<obj_collidebullet*>(eng::world().create(*c.kind, 320, 170));
        b->active = c.active;
        // Event 5 is the bullet's touch, called directly so that no frame or real collision is
        // needed.
        b->user_event(5);
        EXPECT_EQ(knight()->head_difficulty, c.after) << c.name;
    }
}

TEST_F(HeadAttack, EachShotHurtsTheHeartAndCanBeGrazed) {
    struct Case {
        const char* name;
        eng::TypeInfo* kind;
        bool stays;
    };
    const Case cases[] = {
        {"laser", &obj_thrash_laserbullet::static_type(), true},
        {"sword", &obj_thrash_sword_bullet::static_type(), false},
        {"flame", &obj_thrash_flames::static_type(), false},
        {"duck", &obj_thrash_duck_bullet::static_type(), true},
    };
    for (const Case& c : cases) {
        SetUp();
        build(0);
        global.inv = -1;
        global.hp[1] = 100;
        auto* b = static_cast<obj_collidebullet*>(eng::world().create(*c.kind, 320, 170));
        const int id = b->id;
        b->active = 1;
        b->damage = 40;
        // Target 0 is the first place in the party {1, 3, 0}, hence hp[1]: 100 - 40 = 60.
        b->target = 0;
        b->user_event(5);
        EXPECT_EQ(global.hp[1], 60) << c.name << " hurts by its damage";
        EXPECT_EQ(eng::get<obj_collidebullet>(id) != nullptr, c.stays) << c.name;
        // A new bullet for the graze, since the sword and the flame are gone after their hit.
        b = static_cast<obj_collidebullet*>(eng::world().create(*c.kind, 320, 170));
        b->active = 1;
        b->grazed = 0;
        // Put back so that the hit above has no say in the graze.
        global.inv = -1;
        global.tension = 0;
        eng::world().create<obj_grazebox>(b->x, b->y)->graze(*b);
        EXPECT_GT(global.tension, 0) << c.name << " grazed";
    }
}

TEST_F(HeadAttack, TheDuckTurnsBackWhenItHitsAndHurtsOnlyOnce) {
    build(3);
    global.inv = -1;
    global.hp[1] = 100;
    auto* d = eng::instance_create<obj_thrash_duck_bullet>(320, 170);
    d->damage = 1;
    d->motion_set(180, 2);
    d->user_event(5);
    // With the heart open to harm again, only the duck itself can stop the second touch from
    // hurting: 100 - 1 = 99, not 98.
    global.inv = -1;
    d->user_event(5);
    EXPECT_EQ(global.hp[1], 99);
    // Still 0 after two touches, so the second did not turn it round again.
    EXPECT_EQ(d->direction(), 0);
    EXPECT_EQ(d->gravity, 0.6);
}

TEST_F(HeadAttack, AFlameHarmsForSeventyFramesThenFadesInTen) {
    build(2);
    auto* f = eng::instance_create<obj_thrash_flames>(100, 100);
    const int id = f->id;
    f->lifetime = 70;
    int harmful = 0, alive = 0;
    for (int i = 0; i < 120; ++i) {
        frame();
        auto* g = eng::get<obj_thrash_flames>(id);
        // The 120 frames are only an upper bound; the count ends on the frame the flame is gone.
        // That frame is not counted, so 70 harmful and 9 fading frames make 79.
        if (!g) break;
        ++alive;
        if (g->active == 1) ++harmful;
    }
    EXPECT_EQ(harmful, 70);
    EXPECT_EQ(alive, 79) << "ten frames of fading, gone on the tenth";
}

TEST_F(HeadAttack, TheHeadTurnsBackToLevelWhenItsAttackGoes) {
    build(1);
    auto* a = attack<obj_thrash_swordattack>(0);
    frame(5);
    auto* m = eng::get<obj_thrashmachine>(int(knight()->thrash));
    EXPECT_NE(m->headangle, 0);
    a->instance_destroy();
    // No frame runs after the destroy, so the attack must level the head as it goes and not leave
    // it to the machine's next step.
    EXPECT_EQ(m->headangle, 0);
}

TEST_F(HeadAttack, TheTryOutLaserPatternFiresOneLaserAFrameFromTheController) {
    build(0);
    obj_dbulletcontroller* w = bullet_test::start_wave(29, 420, 150);
    // Differs from the 4 expected below, which shows that these lasers do not take the
    // controller's graze points.
    w->grazepoints = 9;
    frame(12);
    int lasers = 0;
    eng::with<obj_thrash_laserbullet>([&](obj_thrash_laserbullet& b) {
        ++lasers;
        EXPECT_EQ(b.grazepoints, 4);
        EXPECT_GE(b.attackdirection, 0);
        EXPECT_LE(b.attackdirection, 2);
    });
    EXPECT_GE(lasers, 11) << "one a frame, none gone yet";
    EXPECT_LE(lasers, 12);
}

TEST_F(HeadAttack, TheFacePatternTurnsTheHeartYellowAndNarrowsTheBox) {
    // The walls start on either side of the box at 200 and 440, and the pattern must bring both to
    // the same x.
    for (double wx : {200.0, 440.0}) eng::instance_create<obj_battlesolid>(wx, 170);
    bullet_test::start_wave(49, 420, 150);
    frame(2);
    EXPECT_EQ(eng::get<obj_heart>(heart_id)->color, 1);
    eng::with<obj_battlesolid>([](obj_battlesolid& w) { EXPECT_EQ(w.x, camerax() + 260); });
}


// The final form's last eggs end their wave by themselves, 65 to 95 frames after the pattern
// starts, whatever turn the enemy gave it.
TEST_F(HeadAttack, TheLastEggsPatternEndsItsOwnWave) {
    for (double start : {5.0, 20.0, 35.0}) {
        SetUp();
        obj_dbulletcontroller* w = bullet_test::start_wave(51, 420, 150);
        const int id = w->id;
        // Three different starting timers must all end within the same span of frames.
        w->btimer = start;
        int ended = 0;
        // If the turn never ends, ended stays 0 and fails the lower bound below.
        for (int f = 1; f <= 120 && !ended; ++f) {
            frame();
            if (global.turntimer <= 1) ended = f;
        }
        EXPECT_GE(ended, 65) << start;
        EXPECT_LE(ended, 96) << start;
        // The controller may already be gone when its wave ends, so its timer is read only if it
        // is still there.
        if (auto* c = eng::get<obj_dbulletcontroller>(id)) { EXPECT_GE(c->btimer, 120); }
    }
}

// The controller's own lasers hurt the heart and are grazed like the head's.
TEST_F(HeadAttack, TheTryOutLasersHurtAndAreGrazed) {
    build(0);
    bullet_test::start_wave(29, 420, 150);
    frame(3);
    auto* b = eng::find<obj_thrash_laserbullet>(0);
    ASSERT_NE(b, nullptr);
    global.inv = -1;
    global.hp[1] = 100;
    // Set by hand so the sum does not depend on the wave's own damage: 100 - 30 = 70.
    b->damage = 30;
    b->target = 0;
    b->user_event(5);
    EXPECT_EQ(global.hp[1], 70);
    // The same laser serves for the graze, as a laser stays after it hits; its grazed mark and the
    // heart's inv are reset first.
    b->grazed = 0;
    global.inv = -1;
    global.tension = 0;
    eng::world().create<obj_grazebox>(b->x, b->y)->graze(*b);
    EXPECT_GT(global.tension, 0);
}

}  // namespace
