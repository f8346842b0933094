// The shared pattern controller: how crowded waves share one attack, the bounds it reads,
// its spawn rhythm, and the egg's explosion.
#include <gtest/gtest.h>

#include "engine/core/world.h"
#include "game/battle/bullets/bullets.h"
#include "game/battle/bullets/obj_dbulletcontroller.h"
#include "game/battle/enemy/enemy.h"
#include "game/battle/present/growtangle.h"
#include "game/battle/present/heart.h"
#include "tests/game/battle/enemy/enemy_fixture.h"

namespace {

using be_test::BattleRoom;

class PatternController : public BattleRoom {
protected:
    // The type and creator are set after create returns, so nothing computed during creation can
    // depend on them; the tests read what does depend on them after a frame.
    obj_dbulletcontroller* controller(int creator, double type) {
        auto* c = eng::world().create<obj_dbulletcontroller>(500, 100);
        c->creator = creator;
        c->type = type;
        return c;
    }
    // An egg enemy in a slot and its explosion's controller, counting from btimer.
    obj_dbulletcontroller* egg_explosion(obj_monsterparent*& egg, int slot, double btimer) {
        // The controller knows its egg twice over: by slot through creator, which is how the
        // battle's slot gets emptied, and by instance id through creatorid. The egg is handed back
        // through the reference so that a test can watch it vanish.
        eng::world().create<obj_heart>(300, 200);
        egg = eng::world().create<obj_monsterparent>(500, 100);
        egg->myself = slot;
        obj_dbulletcontroller* ctl = controller(slot, 50);
        ctl->creatorid = egg->id;
        ctl->damage = 50;
        ctl->btimer = btimer;
        return ctl;
    }
};

// One row of the sharing table. The names belong to slots 0 to 2, sameattack is how many living
// enemies use the creator's attack, and sameattacker is the creator's place among them, counted
// from 0.
struct Share {
    std::array<double, 3> alive;
    std::array<const char*, 3> names;
    int creator;
    double sameattack, sameattacker;
};

TEST_F(PatternController, EnemiesOfOneAttackShareItInSlotOrder) {
    // Take A, B, A with creator 2: slots 0 and 2 share A, so sameattack is 2, and one sharer
    // stands in an earlier slot, so sameattacker is 1.
    const Share cases[] = {
        {{1, 1, 1}, {"A", "A", "A"}, 0, 3, 0},
        {{1, 1, 1}, {"A", "A", "A"}, 1, 3, 1},
        {{1, 1, 1}, {"A", "A", "A"}, 2, 3, 2},
        {{1, 1, 1}, {"A", "B", "A"}, 0, 2, 0},
        {{1, 1, 1}, {"A", "B", "A"}, 2, 2, 1},
        {{1, 1, 1}, {"B", "A", "A"}, 1, 2, 0},
        {{1, 1, 1}, {"B", "A", "A"}, 2, 2, 1},
        {{1, 0, 1}, {"A", "A", "A"}, 2, 2, 1},  // a departed enemy's name does not count
        {{1, 1, 1}, {"A", "B", "C"}, 1, 1, 0},
    };
    for (const Share& c : cases) {
        global.monster = c.alive;
        for (size_t s = 0; s < 3; ++s) global.monsterattackname[s] = c.names[s];
        obj_dbulletcontroller* ctl = controller(c.creator, 40);
        frame();
        EXPECT_EQ(ctl->sameattack, c.sameattack) << c.names[0] << c.names[1] << c.names[2] << " " << c.creator;
        EXPECT_EQ(ctl->sameattacker, c.sameattacker) << c.names[0] << c.names[1] << c.names[2] << " " << c.creator;
        ctl->instance_destroy();
    }
}

TEST_F(PatternController, TheCrowdAtItsMakingSetsTheRhythm) {
    struct R {
        std::array<double, 3> alive;
        double ratio;
    };
    for (const R& r : {R{{1, 0, 0}, 1}, R{{1, 1, 0}, 1.6}, R{{1, 1, 1}, 2.3}}) {
        global.monster = r.alive;
        obj_dbulletcontroller* ctl = controller(0, 40);
        // Checked before any frame has run, so the ratio has to be fixed during creation. That is
        // why global.monster is filled in before the controller is made.
        EXPECT_DOUBLE_EQ(ctl->ratio, r.ratio);
        global.monster = {1, 0, 0};  // an enemy leaving later changes nothing
        frame();
        EXPECT_DOUBLE_EQ(ctl->ratio, r.ratio);
        ctl->instance_destroy();
    }
}

TEST_F(PatternController, RisingDiamondsComeEveryNineFramesTimesTheCrowd) {
    eng::world().create<obj_heart>(300, 200);
    // Three enemies give a ratio of 2.3, and 9 times 2.3 is 20.7; a counter moving in whole frames
    // first reaches that at 21.
    for (auto [alive, every] : {std::pair{std::array<double, 3>{1, 0, 0}, 9}, std::pair{std::array<double, 3>{1, 1, 1}, 21}}) {
        global.monster = alive;
        obj_dbulletcontroller* ctl = controller(0, 1);
        std::vector<int> spawns;
        for (int f = 1; f <= 50; ++f) {
            frame();
            // A spawn is recognised by btimer falling back to 0, not by counting bullets. Fifty
            // frames are enough for the slow case, whose spawns fall on frames 1, 22 and 43.
            if (ctl->btimer == 0) spawns.push_back(f);
        }
        ASSERT_GE(spawns.size(), 3u);
        EXPECT_EQ(spawns[0], 1);  // btimer starts at 99: the first comes at once
        EXPECT_EQ(spawns[1] - spawns[0], every);
        EXPECT_EQ(spawns[2] - spawns[1], every);
        ctl->instance_destroy();
    }
}

TEST_F(PatternController, BoundsComeFromTheBoxOnTheFirstFrameOnly) {
    // Without a box in the room the first frame leaves the bounds at 999. The second controller is
    // made after the box, so its own first frame finds it.
    obj_dbulletcontroller* bare = controller(0, 40);
    frame();
    EXPECT_EQ(bare->minx, 999);
    EXPECT_EQ(bare->maxy, 999);
    auto* box = eng::world().create<obj_growtangle>(320, 170);
    obj_dbulletcontroller* ctl = controller(0, 40);
    frame();
    // The box's x and y are its middle, so the left edge lies half a sprite width before x and the
    // bottom edge half a height below y.
    EXPECT_EQ(ctl->minx, box->x - box->sprite_width() / 2);
    EXPECT_EQ(ctl->maxy, box->y + box->sprite_height() / 2);
    EXPECT_EQ(ctl->init, 1);
}

TEST_F(PatternController, ATypeWithoutAPatternSpawnsNothing) {
    eng::world().create<obj_heart>(300, 200);
    // The sharing, ratio and bounds tests use type 40 too, and rely on its making no bullets.
    controller(0, 40);
    frame(60);
    EXPECT_EQ(eng::count<obj_bulletparent>(), 0);
}

TEST_F(PatternController, TheEggExplodesIntoTwoRingsAndLeavesTheBattle) {
    global.monster = {1, 1, 0};
    obj_monsterparent* egg = nullptr;
    egg_explosion(egg, 1, 20);
    // The count goes from 20 to 44 here with nothing fired; the next frame brings it to 45, which
    // sets off the explosion.
    frame(24);
    EXPECT_EQ(eng::count<obj_regularbullet>(), 0);
    frame();
    EXPECT_EQ(eng::count<obj_regularbullet>(), 18);
    EXPECT_EQ(global.monster[1], 0);
    EXPECT_FALSE(egg->visible);
    // The two rings differ in speed, 6 and 10, while both carry the damage given to the
    // controller.
    eng::with<obj_regularbullet>([](obj_regularbullet& b) {
        EXPECT_EQ(b.damage, 50);
        EXPECT_TRUE(b.speed() == 6 || b.speed() == 10);
    });
}

TEST_F(PatternController, AnEggWhoseCountStartsAtAFractionStillExplodesOnce) {
    global.monster = {1, 0, 0};
    obj_monsterparent* egg = nullptr;
    // From 17.5 the count passes from 44.5 to 45.5 and never equals 45, so the explosion must test
    // for reaching the mark, and must remember that it has gone off.
    egg_explosion(egg, 0, 17.5);  // 35 less a draw of 17.5
    frame(27);                    // 44.5
    EXPECT_EQ(eng::count<obj_regularbullet>(), 0);
    EXPECT_TRUE(egg->visible);
    frame();  // 45.5
    EXPECT_EQ(eng::count<obj_regularbullet>(), 18);
    EXPECT_EQ(global.monster[0], 0);
    EXPECT_FALSE(egg->visible);
    frame();
    EXPECT_EQ(eng::count<obj_regularbullet>(), 18);
}

// The dojo's challenge leaves the piece its own graze reward unless the enemy set one.
TEST_F(PatternController, TheGrazeChallengesPiecesGiveTPWhenTheEnemySetNoReward) {
    for (double set : {-1.0, 7.0}) {
        SCOPED_TRACE(set);
        // The room is rebuilt for each reward, otherwise the first round's bullet would be found
        // at once in the second.
        make_room(0, 0);
        global.maxtension = 250;
        global.tension = 0;
        global.turntimer = 300;
        global.mnfight = 2;
        global.inv = -1;
        eng::world().create<obj_heart>(300, 300);
        obj_dbulletcontroller* ctl = controller(0, 48);
        ctl->btimer = 135;
        ctl->grazepoints = set;
        ctl->target = 0;
        obj_regularbullet* b = nullptr;
        for (int f = 0; f < 120 && !b; ++f) {
            frame();
            b = eng::find<obj_regularbullet>();
        }
        ASSERT_NE(b, nullptr);
        // The graze is called directly on the bullet, so the result does not hang on the heart's
        // path.
        eng::world().create<obj_grazebox>(b->x, b->y)->graze(*b);
        // A reward of -1 stands for none set, and the piece then gives its own 5; a reward of 7 is
        // given as it is.
        EXPECT_DOUBLE_EQ(global.tension, set == -1 ? 5 : 7);
    }
}

}  // namespace
