// The bullet contract as the player meets it: a hit costs HP unless the heart is
// invulnerable, a graze fills TP and shortens the wave, and spawners hand on what they set.
#include <gtest/gtest.h>

#include "engine/core/world.h"
#include "game/battle/bullets/bullets.h"
#include "game/battle/bullets/obj_dbulletcontroller.h"
#include "game/battle/obj_battlecontroller.h"
#include "game/battle/present/heart.h"
#include "game/state/globals.h"
#include "tests/game/battle/enemy/enemy_fixture.h"

namespace {

using be_test::BattleRoom;

// Starts from empty TP, a maximum of 250 and 100 on the turn timer; the expected values below are
// counted from these.
class BulletContract : public BattleRoom {
protected:
    void SetUp() override {
        BattleRoom::SetUp();
        global.maxtension = 250;
        global.tension = 0;
        global.turntimer = 100;
        global.mnfight = 2;
    }
    // The bullet goes through scr_bullet_init, which gives it the one point of TP and one of time
    // that tests rely on when they set neither.
    obj_collidebullet* bullet() {
        auto* b = eng::world().create<obj_collidebullet>(300, 200);
        scr_bullet_init(*b);
        return b;
    }
    // It lies on the same spot as bullet(), but the tests call graze() themselves, so no collision
    // step has to run.
    obj_grazebox* graze_area() { return eng::world().create<obj_grazebox>(300, 200); }
};

// The three numbers are set up before the hit, and the two flags are what must follow. An inv of
// -1 is a vulnerable heart, 5 an invulnerable one.
struct HitCase {
    const char* what;
    double active, destroyonhit, inv;
    bool hurts, stays;
};

TEST_F(BulletContract, TheHitHurtsOnlyAnActiveBulletOnAVulnerableHeart) {
    const HitCase cases[] = {
        {"plain hit", 1, 1, -1, true, false},
        {"heart invulnerable: no damage, the bullet still goes", 1, 1, 5, false, false},
        {"a lasting bullet on an invulnerable heart stays", 1, 0, 5, false, true},
        {"a lasting bullet hurts and stays", 1, 0, -1, true, true},
        {"an inactive bullet does nothing", 0, 1, -1, false, true},
    };
    for (const HitCase& c : cases) {
        SCOPED_TRACE(c.what);
        // Restored for every case, so that damage from an earlier one cannot pass for a new hit.
        global.hp[1] = 100;
        global.inv = c.inv;
        obj_collidebullet* b = bullet();
        b->active = c.active;
        b->destroyonhit = c.destroyonhit;
        b->target = 0;
        b->damage = 20;
        // Event 5 is the bullet's hit, raised directly instead of through a collision.
        b->user_event(5);
        // Compares with the full 100 and not with 80, so the test does not fix how much of the 20
        // damage gets through.
        EXPECT_EQ(global.hp[1] < 100, c.hurts);
        EXPECT_EQ(b->is_alive(), c.stays);
        if (b->is_alive()) b->instance_destroy();
    }
}

TEST_F(BulletContract, ALongGrazeGivesTheFirstRewardThenAThirtiethAFrame) {
    global.inv = -1;
    obj_grazebox* g = graze_area();
    obj_collidebullet* b = bullet();
    // The first call pays 1 in full and the other 30 pay 1/30 each: 1 + 30/30 = 2 TP, and the
    // timer drops by the same amount, from 100 to 98.
    for (int i = 0; i < 31; ++i) g->graze(*b);
    EXPECT_NEAR(global.tension, 2.0, 1e-9);
    EXPECT_NEAR(global.turntimer, 98.0, 1e-9);
    EXPECT_EQ(b->grazed, 1);
}

TEST_F(BulletContract, GrazingWhileInvulnerableCountsForNothingAndKeepsTheFirstReward) {
    obj_grazebox* g = graze_area();
    obj_collidebullet* b = bullet();
    b->grazepoints = 5;
    global.inv = 3;
    g->graze(*b);
    EXPECT_EQ(global.tension, 0);
    EXPECT_EQ(global.turntimer, 100);
    // The graze is not marked as used, so the next one on a vulnerable heart still pays the full 5
    // rather than a thirtieth.
    EXPECT_EQ(b->grazed, 0);
    global.inv = -1;
    g->graze(*b);
    EXPECT_EQ(global.tension, 5);
}

TEST_F(BulletContract, TheTurnTimerIsNotCutBelowTen) {
    global.inv = -1;
    global.turntimer = 10;
    obj_grazebox* g = graze_area();
    obj_collidebullet* b = bullet();
    b->timepoints = 4;
    g->graze(*b);
    // The limit looks at the timer before the cut, not after it: at 10 the full 4 still comes off
    // and leaves 6. From there the ten further grazes take nothing.
    EXPECT_EQ(global.turntimer, 6);
    for (int i = 0; i < 10; ++i) g->graze(*b);
    EXPECT_EQ(global.turntimer, 6);
}

TEST_F(BulletContract, TPNeverPassesTheMaximum) {
    global.inv = -1;
    global.tension = 249;
    obj_collidebullet* b = bullet();
    b->grazepoints = 10;
    graze_area()->graze(*b);
    // 249 + 10 would be 259, so the sum is clamped to maxtension.
    EXPECT_EQ(global.tension, 250);
}

TEST_F(BulletContract, AFirstGrazeAsksTheControllerForTheGrazeSound) {
    global.inv = -1;
    auto* bc = eng::world().create<obj_battlecontroller>(0, 0);
    bc->grazenoise = 0;
    graze_area()->graze(*bullet());
    EXPECT_EQ(bc->grazenoise, 1);
}

TEST_F(BulletContract, ASpawnerHandsOnOnlyWhatItSet) {
    // A regular bullet destroys itself when there is no heart, so the heart must exist before the
    // spawner makes any.
    eng::world().create<obj_heart>(300, 200);
    auto* ctl = eng::world().create<obj_dbulletcontroller>(0, 0);
    ctl->type = 40;
    // Every value unset: the bullet keeps its own.
    auto* child = static_cast<obj_collidebullet*>(scr_childbullet(*ctl, 10, 10, obj_regularbullet::static_type()));
    ASSERT_NE(child, nullptr);
    EXPECT_EQ(child->damage, 10);
    EXPECT_EQ(child->grazepoints, 1);
    ctl->damage = 35;
    ctl->grazepoints = 7;
    child = static_cast<obj_collidebullet*>(scr_childbullet(*ctl, 10, 10, obj_regularbullet::static_type()));
    EXPECT_EQ(child->damage, 35);
    EXPECT_EQ(child->grazepoints, 7);
    // The spawner never set timepoints, so the child's own 1 survives even though damage and
    // grazepoints were replaced.
    EXPECT_EQ(child->timepoints, 1);
}

// The two ways of passing state on differ in grazed: scr_childbullet copies the parent's 1, while
// scr_bullet_inherit leaves the receiver at 0, able to give its first reward again.
TEST_F(BulletContract, InheritingReArmsTheGrazeWhileAChildTakesItsParentsState) {
    eng::world().create<obj_heart>(300, 200);
    obj_collidebullet* parent = bullet();
    parent->grazed = 1;
    auto* child = static_cast<obj_collidebullet*>(scr_childbullet(*parent, 0, 0, obj_regularbullet::static_type()));
    EXPECT_EQ(child->grazed, 1);
    obj_collidebullet* other = bullet();
    other->grazed = 1;
    scr_bullet_inherit(*parent, other->id);
    EXPECT_EQ(other->grazed, 0);
    scr_bullet_inherit(*parent, 999999);  // gone: nothing happens
}

TEST_F(BulletContract, ABoxlessRoomReadsAllBoundsAs999) {
    auto* ctl = eng::world().create<obj_dbulletcontroller>(0, 0);
    scr_getboxbounds(*ctl);
    for (const char* f : {"minx", "maxx", "miny", "maxy"}) EXPECT_EQ(ctl->field(f).num(), 999) << f;
}

TEST_F(BulletContract, TheRegularBulletLeavesWellOutsideTheView) {
    eng::world().create<obj_heart>(300, 200);
    struct Place {
        double x, y;
        bool stays;
    };
    // Each pair lies one unit either side of an edge: x at -80 and 760, y at 580. The upper edge
    // is tried from outside only, at -81.
    const Place places[] = {{-79, 100, true}, {-81, 100, false}, {759, 100, true}, {761, 100, false},
                            {300, -81, false}, {300, 579, true}, {300, 581, false}};
    for (const Place& p : places) {
        // Keeps the id instead of the pointer, because frame() may destroy the bullet; find_id
        // then gives null.
        const int id = eng::world().create<obj_regularbullet>(p.x, p.y)->id;
        frame();
        eng::Instance* b = eng::world().find_id(id);
        EXPECT_EQ(b != nullptr, p.stays) << p.x << "," << p.y;
        if (b) b->instance_destroy();
    }
}

TEST_F(BulletContract, ARegularBulletWithoutAHeartIsGoneAtOnce) {
    auto* b = eng::world().create<obj_regularbullet>(300, 200);
    // The bullet is destroyed during create(), which still returns a pointer to it, so the check
    // is is_alive() and not null.
    EXPECT_FALSE(b->is_alive());
}

TEST_F(BulletContract, YellowTurnsTheHeartWithoutNeedingAGrazeBox) {
    auto* h = eng::world().create<obj_heart>(300, 200);
    // Removes any graze box present, so the colour change has to work with the heart alone.
    eng::with<obj_grazebox>([](obj_grazebox& g) { g.instance_destroy(); });
    scr_heartcolor("yellow");
    EXPECT_EQ(h->color, 1);
    scr_heartcolor("green");
    // A name that is not handled leaves the colour as it was, here 1 from "yellow"; the number 0.0
    // does set it back to 0.
    EXPECT_EQ(h->color, 1);
    scr_heartcolor(0.0);
    EXPECT_EQ(h->color, 0);
}

}  // namespace
