// The machine's foot attack and the knight's falling blocks: what the feet throw, how the
// wheels bounce, how the missiles come back, and what a landing block does to the box.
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

// Steps a simulated battle frame by frame to check the knight's foot wave and what it throws. The
// fixture puts up a party, a box and a heart; a test then either starts a whole wave and watches
// the bullets it makes, or creates one projectile by hand and drives it alone. Instances are
// mostly held by id and looked up again after frames have passed, since a bullet may be gone by
// then. Tests that loop over cases call SetUp again for each one, and set flags and hit points
// only after it.
class FootAttack : public present_test::Screen {
protected:
    void SetUp() override {
        present_test::Screen::SetUp();
        party({1, 3, 0});
        global.fighting = 1;
        global.monster = {1, 0, 0};
        // The starting height of 170 is the zero point for the landing checks, which expect 174
        // after one block and multiples of 4 above 170 after several. Moving the box here means
        // changing those numbers too.
        box_id = eng::instance_create<obj_growtangle>(320, 170)->id;
        eng::instance_create<obj_heart>(312, 162);
    }
    obj_growtangle* box() { return eng::get<obj_growtangle>(box_id); }
    int box_id = -4;
};

TEST_F(FootAttack, BlocksNeverRepeatAColumnAndEachLandingLowersTheBox) {
    eng::instance_create<obj_fyxel_enemy>(500, 60);
    bullet_test::start_wave(28, 500, 60);
    std::vector<int> seen;
    std::vector<double> columns;
    int first = 0;
    for (int f = 1; f <= 120; ++f) {
        frame();
        eng::with<obj_fyxel_fallingblock>([&](obj_fyxel_fallingblock& b) {
            // A block is still there on later frames, so its id is remembered and its column is
            // taken once, on the frame it first shows up.
            if (std::find(seen.begin(), seen.end(), b.id) != seen.end()) return;
            seen.push_back(b.id);
            columns.push_back(b.x);
            // Frames count from 1, so 0 can mean that no block has been seen yet.
            if (!first) first = f;
        });
    }
    ASSERT_GT(columns.size(), 6u);
    EXPECT_EQ(first, 6) << "the first block falls on the wave's 6th frame";
    // Only neighbours are compared: columns 100, 200, 100 would pass, while 100, 100 would fail.
    for (size_t i = 1; i < columns.size(); ++i) EXPECT_NE(columns[i], columns[i - 1]) << i;
    // Together with the remainder check below, this asks for at least four landings: more than 182
    // and a whole number of 4 px steps from 170 means 186 or lower down the screen.
    EXPECT_GT(box()->y, 170 + 4 * 3) << "landed blocks push the box down 4 px each";
    EXPECT_EQ(std::fmod(box()->y - 170, 4), 0);
}

TEST_F(FootAttack, ALandingBlockStopsAboveTheFloorAndHopsOff) {
    auto* b = eng::instance_create<obj_fyxel_fallingblock>(320, 40);
    const int id = b->id;
    // No wave runs in this test, so the block is given its fall by hand.
    b->set_vspeed(3.5);
    b->gravity = 0.25;
    bool landed = false;
    // The loop ends on the first frame that shows the block landed, so the direction and the box
    // are checked before a second landing could move the box again. The directions allowed, 30 to
    // 150, all point upwards, with 90 straight up.
    for (int i = 0; i < 80 && !landed; ++i) {
        frame();
        auto* g = eng::get<obj_fyxel_fallingblock>(id);
        ASSERT_NE(g, nullptr);
        if (g->landed == 1) {
            landed = true;
            EXPECT_GE(g->direction(), 30);
            EXPECT_LE(g->direction(), 150);
            EXPECT_EQ(box()->y, 174);
        }
    }
    EXPECT_TRUE(landed);
}

TEST_F(FootAttack, AMissileRisesOutOfSightWaitsThenComesBackFurtherLeftAndBursts) {
    auto* m = eng::instance_create<obj_thrash_missiles>(300, 300);
    const int id = m->id;
    m->motion_set(90, 2);
    // A negative pull towards 270, which is down, pushes the missile up, so it gains speed as it
    // rises from its starting 2.
    m->gravity = -0.2;
    m->gravity_direction = 270;
    int turned = 0, still = 0;
    double x_after_turn = 0, x_before_turn = 300;
    for (int f = 1; f <= 400; ++f) {
        frame();
        auto* g = eng::get<obj_thrash_missiles>(id);
        if (!g) break;
        // This is overwritten on every frame of the climb, so it ends up holding the last x before
        // fallspeed changes.
        if (g->fallspeed == 0) x_before_turn = g->x;
        if (g->fallspeed != 0 && !turned) turned = f, x_after_turn = g->x;
        if (turned && g->speed() == 0) ++still;
        if (turned && g->speed() > 0) { EXPECT_LT(g->y, box()->bbox_bottom() - 30 + g->speed() + 1); }
    }
    EXPECT_GT(turned, 0);
    // Out of its launcher it kept pace with the machine for a while, then drifted to a stop.
    EXPECT_NEAR(x_before_turn, 300 - 4 * 6 - (3.5 + 3 + 2.5 + 2 + 1.5 + 1 + 0.5), 4.5);
    // The climb should end near 300 - 24 - 14 = 262. The shift is then exactly 20 px between two
    // successive frames, for example from 262 to 242.
    EXPECT_EQ(x_after_turn, x_before_turn - 20);
    EXPECT_EQ(still, 30) << "it waits 30 frames out of sight";
    EXPECT_EQ(eng::get<obj_thrash_missiles>(id), nullptr) << "it bursts above the floor";
}

TEST_F(FootAttack, EachProjectileHurtsTheHeartAndCanBeGrazed) {
    struct Case {
        const char* name;
        eng::TypeInfo* kind;
        bool stays;
    };
    const Case cases[] = {
        {"star", &obj_thrash_stomp_bullet::static_type(), false},
        {"wheel", &obj_thrash_wheel_bullet::static_type(), false},
        {"missile", &obj_thrash_missiles::static_type(), false},
        {"block", &obj_fyxel_fallingblock::static_type(), true},
    };
    for (const Case& c : cases) {
        SetUp();
        global.inv = -1;
        global.hp[1] = 100;
        // The cast relies on all four kinds deriving from obj_collidebullet. The hit is run
        // directly through its event, so no frame is stepped and the heart need not be touched.
        auto* b = static_cast<obj_collidebullet*>(eng::world().create(*c.kind, 320, 170));
        const int id = b->id;
        b->damage = 40;
        b->target = 0;
        b->user_event(5);
        EXPECT_EQ(global.hp[1], 60) << c.name;
        EXPECT_EQ(eng::get<obj_collidebullet>(id) != nullptr, c.stays) << c.name;
        // The first bullet may have been destroyed by its hit, so the graze gets a new one, and
        // inv is set again so that the result does not depend on what the hit left there.
        b = static_cast<obj_collidebullet*>(eng::world().create(*c.kind, 320, 170));
        b->grazed = 0;
        global.inv = -1;
        global.tension = 0;
        eng::world().create<obj_grazebox>(b->x, b->y)->graze(*b);
        EXPECT_GT(global.tension, 0) << c.name << " grazed";
    }
}


// What each kind of feet throws during one march, and when: stars only while walking, exactly
// eight wheels at the front, missiles only while advancing, nothing from the duck's feet.
TEST_F(FootAttack, EachKindOfFeetThrowsItsOwnProjectilesAtItsMomentsOfTheMarch) {
    struct Case {
        int feet;
        eng::TypeInfo* kind;
        int at_least, at_most;
        std::vector<double> stages;  // the knight's stages in which one may be made
    };
    const Case cases[] = {
        {0, &obj_thrash_stomp_bullet::static_type(), 3, 40, {3, 5}},
        {1, &obj_thrash_wheel_bullet::static_type(), 8, 8, {4}},
        {2, &obj_thrash_missiles::static_type(), 3, 10, {3}},
        {3, &obj_collidebullet::static_type(), 1, 1, {}},  // only the body
    };
    for (const Case& k : cases) {
        SetUp();
        // The flag is set before the knight and the wave exist, so both find it in place from
        // their first frame.
        global.flag[velflags::thrashpart_feet] = k.feet;
        const int knight = eng::instance_create<obj_fyxel_enemy>(500, 60)->id;
        bullet_test::start_wave(27, 500, 60);
        std::vector<int> seen;
        int made = 0;
        bool back_home = false;
        for (int f = 0; f < 400 && !back_home; ++f) {
            frame();
            const auto* e = eng::get<obj_fyxel_enemy>(knight);
            eng::with<obj_collidebullet>([&](obj_collidebullet& b) {
                // is_a also accepts derived types. For feet 3 the kind is the base bullet, so
                // every bullet counts, and a total of exactly 1 leaves room for the body alone.
                if (!b.type_info().is_a(*k.kind) || std::find(seen.begin(), seen.end(), b.id) != seen.end()) return;
                seen.push_back(b.id);
                ++made;
                if (!k.stages.empty()) {
                    // The stage is read after the frame has run, so it is the one the knight holds
                    // at the end of the frame in which the projectile first appears.
                    EXPECT_NE(std::find(k.stages.begin(), k.stages.end(), e->thrashcon), k.stages.end())
                        << "feet " << k.feet << " stage " << e->thrashcon;
                }
            });
            // thrashmode is 0 in the puddle, so the first frames are left out to keep the start of
            // the wave from passing for the return.
            back_home = e->thrashmode == 0 && f > 10;
        }
        EXPECT_TRUE(back_home) << "feet " << k.feet << ": the march ends in the puddle";
        EXPECT_GE(made, k.at_least) << "feet " << k.feet;
        EXPECT_LE(made, k.at_most) << "feet " << k.feet;
        EXPECT_EQ(eng::count<obj_thrash_bodyhitbox>(), 1) << "the body hurts all wave";
    }
}

// The full duck's body does 1 damage and bursts at the first touch; its machine is gone five
// frames later and the knight brings it back by himself. A duck body under another head only
// does 1 damage.
TEST_F(FootAttack, TheFullDuckBurstsAtATouchAndComesBack) {
    for (int head : {3, 0}) {
        SetUp();
        global.flag[velflags::thrashpart_head] = head;
        global.flag[velflags::thrashpart_body] = 3;
        global.flag[velflags::thrashpart_feet] = 3;
        const int knight = eng::instance_create<obj_fyxel_enemy>(500, 60)->id;
        bullet_test::start_wave(27, 500, 60);
        frame(2);
        auto* hb = eng::find<obj_thrash_bodyhitbox>(0);
        ASSERT_NE(hb, nullptr);
        EXPECT_EQ(hb->damage, 1);
        const int hb_id = hb->id;
        global.inv = -1;
        global.hp[1] = 100;
        hb->user_event(5);
        EXPECT_EQ(global.hp[1], 99);
        // Six frames are enough to cover the five between the touch and the machine's going.
        frame(6);
        const auto* e = eng::get<obj_fyxel_enemy>(knight);
        // This pointer is read again after 90 more frames, so the test counts on the knight
        // bringing back the same instance and not a new one.
        const auto* m = eng::get<obj_thrashmachine>(int(e->thrash));
        if (head == 3) {
            EXPECT_EQ(eng::get<obj_thrash_bodyhitbox>(hb_id), nullptr);
            EXPECT_EQ(m->a, 0) << "the machine is gone";
            EXPECT_EQ(e->thrashcon, 7);
            frame(90);
            EXPECT_EQ(m->a, 1) << "and back";
        } else {
            EXPECT_NE(eng::get<obj_thrash_bodyhitbox>(hb_id), nullptr) << "only the full duck bursts";
            EXPECT_EQ(m->a, 1);
        }
    }
}

// The head attack hovers without touching the acid again (no ripples), and goes home once the
// turn is nearly over; the foot attack's hop makes its ripples and its splash going back in.
TEST_F(FootAttack, TheHeadHoversDryWhileTheFeetRippleAndSplash) {
    for (double type : {26.0, 27.0}) {
        SetUp();
        global.flag[velflags::thrashpart_feet] = 0;
        const int knight = eng::instance_create<obj_fyxel_enemy>(500, 60)->id;
        bullet_test::start_wave(type, 500, 60);
        int ripples = 0, lowest = 999;
        std::vector<int> seen;
        for (int f = 0; f < 300; ++f) {
            // Cutting the turn to 30 leaves 100 frames for the knight to get home before the
            // checks after the loop.
            if (f == 200) global.turntimer = 30;
            frame();
            eng::with<obj_fyxel_ripple>([&](obj_fyxel_ripple& r) {
                if (std::find(seen.begin(), seen.end(), r.id) == seen.end()) seen.push_back(r.id), ++ripples;
            });
            const auto* e = eng::get<obj_fyxel_enemy>(knight);
            if (e->thrashmode == 1) lowest = std::min(lowest, int(e->y - cameray()));
        }
        const auto* e = eng::get<obj_fyxel_enemy>(knight);
        EXPECT_EQ(e->thrashmode, 0) << type << ": back in the puddle";
        EXPECT_EQ(e->y, 60);
        if (type == 26) {
            EXPECT_EQ(ripples, 0);
            EXPECT_EQ(e->submerged, 1);
        } else {
            // The total covers all 300 frames, so the way back must add no ripple to the two from
            // the hop.
            EXPECT_EQ(ripples, 2) << "on the hop's frames 8 and 16";
            EXPECT_EQ(e->submerged, 1) << "it splashed back in";
        }
    }
}

}  // namespace
