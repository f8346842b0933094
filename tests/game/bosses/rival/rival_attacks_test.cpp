// The rival's attacks in the shared controller: the rhythm of each form frame by frame, every
// bullet kind hitting the heart and grazed, and the waves running without steady heap use.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "engine/core/path.h"
#include "engine/core/world.h"
#include "game/battle/bullets/bullets.h"
#include "game/battle/bullets/obj_dbulletcontroller.h"
#include "game/battle/present/growtangle.h"
#include "game/battle/present/heart.h"
#include "game/bosses/rival/rival_attacks.h"
#include "tests/engine/core/alloc_counter.h"
#include "tests/game/battle/enemy/enemy_fixture.h"
#include "tests/game/enemies/steady_wave.h"

namespace {

using be_test::BattleRoom;

// Shared room for the one-attack tests: a battle box, the heart, one monster in slot 0, and a
// helper that starts a chosen attack. Tests that loop over several forms call SetUp again after
// make_room, so whatever is added here must bear being run more than once per test.
class RivalAttacks : public BattleRoom {
protected:
    obj_heart* heart = nullptr;
    void SetUp() override {
        BattleRoom::SetUp();
        eng::world().create<obj_growtangle>(320, 170);
        // The heart's position is 8 less than the box's on both axes, which centres it; the hit
        // test uses the same offset. Running SetUp again replaces this pointer, so don't keep a
        // copy across rooms.
        heart = eng::world().create<obj_heart>(312, 162);
        global.inv = -1;
        global.monster = {1, 0, 0};
    }
    obj_dbulletcontroller* controller(double type, double difficulty) {
        // The name follows the type: 8 and 9 have their own, and every other number falls through
        // to "Chirashi".
        global.monsterattackname[0] = type == 8 ? "Tornado" : type == 9 ? "SpearBlast" : "Chirashi";
        auto* c = eng::world().create<obj_dbulletcontroller>(480, 100);
        c->creator = 0;
        c->type = type;
        c->difficulty = difficulty;
        c->damage = 50;
        c->target = 0;
        return c;
    }
};

TEST_F(RivalAttacks, StraightTornadoRowsOfFourComeThirtySixOrFortySixFramesApart) {
    controller(8, 0);
    // Even at the slowest rhythm the third row comes on frame 1 + 46 + 46 = 93, so 140 frames
    // always hold the three rows asked for below.
    const std::vector<int> rows = spawn_frames<obj_ulwickb_tornado>(140);
    ASSERT_GE(rows.size(), 3u);
    EXPECT_EQ(rows[0], 1);
    for (size_t k = 1; k < rows.size(); ++k) {
        const int gap = rows[k] - rows[k - 1];
        EXPECT_TRUE(gap == 36 || gap == 46) << "gap " << gap;
    }
    int row = 0;
    eng::with<obj_ulwickb_tornado>([&](obj_ulwickb_tornado& t) {
        // Only the first four tornadoes visited are checked, which is the opening row.
        if (row++ < 4) { EXPECT_EQ(t.direction(), 180); }
    });
}

TEST_F(RivalAttacks, SpinningTornadoesComeAsTwoRingsOnConsecutiveFramesAndVanishAtTheCentre) {
    controller(8, 1);
    // Zeroed first, so the 200 read below can only have been set while the wave ran.
    global.turntimer = 0;
    // A frame is listed once however many bullets it brings: two entries here, sixteen tornadoes.
    EXPECT_EQ(spawn_frames<obj_ulwickb_tornado>(2), (std::vector<int>{1, 2}));
    EXPECT_EQ(global.turntimer, 200);
    ASSERT_EQ(eng::count<obj_ulwickb_tornado>(), 16);
    double first = 0, second = 0;
    int k = 0;
    // Dividing by 8 makes each sum its ring's average distance. The split relies on the first
    // ring's eight being visited before the second's.
    eng::with<obj_ulwickb_tornado>([&](obj_ulwickb_tornado& t) { (k++ < 8 ? first : second) += t.traveldistance / 8; });
    EXPECT_NEAR(first - second, 103.6, 1) << "the first ring starts about 104 px further in";
    // Frames are counted afresh in each call, so 46 here means 46 frames after the second ring.
    EXPECT_EQ(spawn_frames<obj_ulwickb_tornado>(92), (std::vector<int>{46, 92})) << "then one ring every 46 frames";
    eng::with<obj_ulwickb_tornado>([](obj_ulwickb_tornado& t) { EXPECT_LT(t.traveldistance, 240) << "gone at the centre"; });
}

TEST_F(RivalAttacks, SpearBlastsComeEveryFortyOneFramesAndNeverMoreThanSix) {
    controller(9, 1);
    // 1 + 5 * 41 = 206 is the sixth blast; a seventh would fall on 247, well inside the 400
    // frames.
    EXPECT_EQ(spawn_frames<obj_ulwickb_spearblast>(400), (std::vector<int>{1, 42, 83, 124, 165, 206}));
    EXPECT_EQ(eng::count<obj_ulwickb_spearblaster>(), 1) << "his jump stands in for him";
    int minis = 0;
    eng::with<obj_ulwickb_spearblast>([&](obj_ulwickb_spearblast& s) { EXPECT_EQ(s.firedShots, 10); });
    minis = eng::count<obj_ulwickb_spearblast_mini>();
    EXPECT_GT(minis, 0) << "the second spear of each blast drops mini spears";
}

TEST_F(RivalAttacks, ChirashiMakesTwoStormsAtDifficultyTwoAndThreeAtOne) {
    // Each pair is a difficulty and the number of storms it should make.
    const double forms[2][2] = {{2, 2}, {1, 3}};
    for (const auto& f : forms) {
        make_room(0, 0);
        SetUp();
        controller(9 + 1, f[0]);
        frame(300);
        EXPECT_EQ(eng::count<obj_ulwickb_chirashistorm>(), f[1]) << "difficulty " << f[0];
    }
}

TEST_F(RivalAttacks, EveryBulletKindHurtsTheHeartItTouchesAndCanBeGrazed) {
    struct Case {
        const char* name;
        double type, difficulty;
        std::function<obj_collidebullet*()> pick;
        // Whether the bullet is still in the world after touching the heart.
        bool stays;
    };
    // Brings the different bullet pointers to one base type; null stays null, which keeps the
    // search below going.
    auto first = [](auto* t) -> obj_collidebullet* { return t; };
    auto active_chirashi = [] {
        obj_collidebullet* found = nullptr;
        eng::with<obj_ulwickb_chirashibullet>([&](obj_ulwickb_chirashibullet& b) {
            // Papers that are not yet active are passed over, so the wave runs on until one can
            // hurt.
            if (!found && b.active == 1) found = &b;
        });
        return found;
    };
    const Case cases[] = {
        {"tornado", 8, 0, [&] { return first(eng::find<obj_ulwickb_tornado>(0)); }, true},
        {"spear", 9, 1, [&] { return first(eng::find<obj_ulwickb_spearblast_bullet>(0)); }, false},
        {"mini spear", 9, 1, [&] { return first(eng::find<obj_ulwickb_spearblast_mini>(0)); }, false},
        {"paper", 10, 2, active_chirashi, false},
    };
    // A fresh wave of the case's pattern, up to its first bullet of the kind.
    auto first_bullet = [&](const Case& c) {
        make_room(0, 0);
        SetUp();
        global.hp[1] = 1000;
        controller(c.type, c.difficulty);
        obj_collidebullet* b = nullptr;
        for (int f = 0; f < 200 && !b; ++f) {
            frame();
            b = c.pick();
        }
        return b;
    };
    for (const Case& c : cases) {
        obj_collidebullet* b = first_bullet(c);
        ASSERT_NE(b, nullptr) << c.name;
        // Path, speed, gravity and friction are all stopped so the bullet stays where the heart is
        // about to be put.
        eng::path_end(*b);
        b->set_speed(0);
        b->gravity = 0;
        b->friction = 0;
        if (auto* t = dynamic_cast<obj_ulwickb_tornado*>(b)) t->timer = -1000;
        // Taken before the frame runs, because a bullet that breaks on the heart is gone
        // afterwards and its pointer must not be used.
        const int id = b->id;
        heart->x = b->x - 8;
        heart->y = b->y - 8;
        frame();
        EXPECT_LT(global.hp[1], 1000) << c.name << " hurts";
        EXPECT_EQ(eng::world().find_active_id(id) != nullptr, c.stays) << c.name;
        if (!c.stays) continue;
        global.inv = -1;
        global.tension = 0;
        // With the gauge and the graze mark both cleared, a gain in tension can only come from the
        // direct call below.
        b->grazed = 0;
        eng::world().create<obj_grazebox>(b->x, b->y)->graze(*b);
        EXPECT_GT(global.tension, 0) << c.name << " grazed";
    }
    // The bullets that break on the heart are grazed as they pass.
    for (const Case& c : cases) {
        if (c.stays) continue;
        // These bullets broke in the first pass, so each needs a new wave.
        obj_collidebullet* b = first_bullet(c);
        ASSERT_NE(b, nullptr) << c.name;
        global.tension = 0;
        b->grazed = 0;
        eng::world().create<obj_grazebox>(b->x, b->y)->graze(*b);
        EXPECT_GT(global.tension, 0) << c.name << " grazed";
    }
}

// ---- steady waves ----------------------------------------------------------------------------

class SteadyRivalWave : public steady_test::SteadyPatterns {};

TEST_F(SteadyRivalWave, TornadoRingsAskTheHeapForNothing) {
    wave({{8, "Tornado", 1}}, {1, 0, 0});
    play(60);
    ASSERT_GT(eng::count<obj_collidebullet>(), 0);
    alloc_counter::start();
    // Rings come every 46 frames, so 60 counted frames include the making of at least one.
    play(60);
    EXPECT_EQ(alloc_counter::stop(), 0);
}

// A storm lays out its twelve papers at once, and the world lists each new one; once the last
// of the wave's three storms is out, the papers aim, launch and fly without the heap.
TEST_F(SteadyRivalWave, PaperStormsAskTheHeapForNothingOnceTheLastStormIsOut) {
    wave({{10, "Chirashi", 1}}, {1, 0, 0});
    play(110);
    // Without bullets in play, a count of zero would prove nothing.
    ASSERT_GT(eng::count<obj_collidebullet>(), 0);
    alloc_counter::start();
    play(60);
    EXPECT_EQ(alloc_counter::stop(), 0);
}

}  // namespace
