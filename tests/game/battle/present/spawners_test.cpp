// The spawners of the shared patterns: when each fires and how it ends.
#include <gtest/gtest.h>

#include "game/battle/bullets/bullets.h"
#include "game/battle/present/heart.h"
#include "game/battle/present/spawners.h"
#include "present_fixture.h"

namespace {
using present_test::Screen;

class Spawners : public Screen {
protected:
    // The heart is kept still so that spawners aim at a fixed point, (310, 160).
    obj_heart* heart() {
        auto* h = eng::instance_create<obj_heart>(310, 160);
        h->canmove = 0;
        return h;
    }
};

// These spawners look for a heart as they are created and remove themselves if there is none, so
// no frame is needed before the check.
TEST_F(Spawners, WithoutAHeartNothingIsMade) {
    EXPECT_FALSE(eng::instance_create<obj_dbullet_maker>(300, 100)->is_alive());
    EXPECT_FALSE(eng::instance_create<obj_dbullet_vert>(300, 300)->is_alive());
    EXPECT_FALSE(eng::instance_create<obj_ch2_dojo_puzzlebullet_maker>(300, 40)->is_alive());
}

TEST_F(Spawners, AChainWithFiringSpeedTwoFiresOnEvenFramesUntil16) {
    heart();
    auto* c = eng::instance_create<obj_chainbullet>(300, 300);
    c->firingSpeed = 2;
    c->totalBullets = 8;
    c->set_direction(90);
    // The chain destroys itself after its last bullet, so it is looked up by id afterwards instead
    // of through the old pointer.
    const int id = c->id;
    std::vector<int> fired;
    for (int f = 1; f <= 20; ++f) {
        const int before = eng::count<obj_regularbullet>();
        frame();
        // A frame counts as firing when there are more bullets after it than before. Eight bullets
        // at two frames each put the last on frame 16.
        if (eng::count<obj_regularbullet>() > before) fired.push_back(f);
    }
    EXPECT_EQ(fired, (std::vector<int>{2, 4, 6, 8, 10, 12, 14, 16}));
    EXPECT_EQ(eng::get<obj_chainbullet>(id), nullptr);
}

TEST_F(Spawners, ADiamondMakerFiresOnceOnItsFifthActiveFrame) {
    heart();
    auto* m = eng::instance_create<obj_dbullet_maker>(300, 60);
    // Set on the maker after creation, and expected to be handed on to the bullet it fires.
    m->damage = 7;
    std::vector<int> fired;
    for (int f = 1; f <= 40; ++f) {
        const int before = eng::count<obj_regularbullet>();
        frame();
        if (eng::count<obj_regularbullet>() > before) {
            fired.push_back(f);
            EXPECT_EQ(eng::find<obj_regularbullet>()->damage, 7);
        }
    }
    // One waiting frame, ten frames forming (the tenth locks the aim), then four more.
    EXPECT_EQ(fired, std::vector<int>{1 + 10 + 4});
    EXPECT_FALSE(eng::exists<obj_dbullet_maker>());
}

// It winds up away from the heart, then rushes at it.
TEST_F(Spawners, AVerticalDiamondBelowTheHeartDipsThenClimbsAtIt) {
    heart();
    auto* below = eng::instance_create<obj_dbullet_vert>(318, 330);
    auto* above = eng::instance_create<obj_dbullet_vert>(318, 40);
    EXPECT_EQ(below->active, 0);
    // Positive vspeed is downward. The lower diamond first moves down and the upper one up, both
    // away from the heart at y 160, and by frame 20 both have turned back.
    frame(12);
    EXPECT_EQ(below->active, 1);
    EXPECT_GT(below->vspeed(), 0) << "dips first";
    EXPECT_LT(above->vspeed(), 0) << "rises first";
    frame(8);
    EXPECT_LT(below->vspeed(), 0) << "then climbs at the heart";
    EXPECT_GT(above->vspeed(), 0) << "then falls at the heart";
}

TEST_F(Spawners, APuzzleVolleyIsSixtyFramesLongAtTimetargTen) {
    heart();
    auto* m = eng::instance_create<obj_ch2_dojo_puzzlebullet_maker>(320, 40);
    m->times = 7;
    m->timetarg = 10;
    std::vector<int> fired;
    for (int f = 1; f <= 100; ++f) {
        const int before = eng::count<obj_regularbullet>();
        frame();
        if (eng::count<obj_regularbullet>() > before) fired.push_back(f);
    }
    // Checked with ASSERT because front() and back() below must not be called on an empty list.
    ASSERT_EQ(fired.size(), 7u);
    // Seven shots have six gaps between them, and 6 x 10 = 60 frames from first to last.
    EXPECT_EQ(fired.back() - fired.front(), 60);
}
}  // namespace
