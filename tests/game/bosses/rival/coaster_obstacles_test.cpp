// What the worn-down coaster ride throws onto the track: barricades that blink, roll in and stun
// or send back the carts they meet, big cars that take two hits, and lightning that warns,
// strikes a lane and scatters sparks that burn only a dashing cart.
#include <gtest/gtest.h>

#include "engine/core/world.h"
#include "game/battle/enemy/enemy.h"
#include "game/battle/enemy/tables.h"
#include "game/battle/present/heroes.h"
#include "game/bosses/rival/coaster.h"
#include "game/bosses/rival/coaster_obstacles.h"
#include "game/bosses/rival/rival.h"
#include "tests/game/battle/enemy/enemy_fixture.h"

namespace {

// Each test starts from encounter 58 set up in slot 0, with the party placed and three frames
// already run. The carts come out of that set-up rather than being made here, so the helpers below
// look them up among live instances.
class CoasterObstacles : public be_test::BattleRoom {
protected:
    void SetUp() override {
        BattleRoom::SetUp();
        party({1, 2, 3});
        eng::world().create<obj_herovrell>(80, 140);
        eng::world().create<obj_herozunka>(80, 220);
        eng::world().create<obj_heroakwen>(80, 300);
        global.encounterno = 58;
        global.monster = {0, 0, 0};
        scr_encountersetup(58);
        scr_monster_statreset(0);
        scr_monster_makeinstance(0);
        // A failed assertion here stops the set-up, and gtest then skips the test body, so the
        // tests don't run against an empty slot.
        ASSERT_NE(monster_in_slot(0), nullptr);
        frame(3);
    }
    // Walks the live carts and gives null when no cart carries that HeroID. The callers in this
    // fixture use the result unchecked, so they rely on the set-up having made all three.
    o_coaster_hero* cart(int hero) {
        o_coaster_hero* found = nullptr;
        eng::with<o_coaster_hero>([&](o_coaster_hero& h) {
            if (h.HeroID == hero) found = &h;
        });
        return found;
    }
    // An obstacle right on Vrell's cart (lane 0).
    o_coaster_jama* on_vrells_cart() {
        o_coaster_hero* c = cart(0);
        return eng::world().create<o_coaster_jama>(c->x, c->y);
    }
};

TEST_F(CoasterObstacles, ABarricadeBlinksForItsWaitThenRollsInAndLeaves) {
    auto* b = eng::world().create<o_coaster_jama>(400, 40);
    // The id outlives the instance: looking it up gives null once the barricade is gone, while the
    // raw pointer must not be read after that.
    const int id = b->id;
    int shown = 0, hidden = 0;
    for (int f = 0; f < 19; ++f) {
        frame();
        (b->image_alpha == 1 ? shown : hidden) += 1;
        EXPECT_EQ(b->con, 0) << "still warning at frame " << f;
    }
    EXPECT_GT(shown, 0);
    EXPECT_GT(hidden, 0) << "it blinks";
    // Nineteen frames of warning have passed, and up to four more are allowed, so the roll must
    // begin between frame 20 and frame 23.
    for (int f = 0; f < 4 && b->con == 0; ++f) frame();
    ASSERT_EQ(b->con, 1);
    const double x0 = b->x;
    frame(10);
    EXPECT_LT(b->x, x0 - 20) << "rolling left, faster and faster";
    for (int f = 0; f < 200 && eng::get<o_coaster_jama>(id); ++f) frame();
    EXPECT_EQ(eng::get<o_coaster_jama>(id), nullptr) << "gone once off the left of the screen";
}

TEST_F(CoasterObstacles, WhatEachObstacleDoesToTheCartItMeets) {
    // One row gives the obstacle's state, then the cart's state before the meeting, then what the
    // cart must hold afterwards and whether the obstacle survives.
    struct Case {
        const char* what;
        double type, con, bigcar;
        double cart_con, nitro;
        double damaged, disabled, disabledtimer, disabledtype;
        bool obstacle_stays;
    };
    // A rolling barricade has three outcomes: a resting cart is disabled for 95, a riding one (con
    // 1) gets damaged 1 instead, and one on nitro gets neither. The plain barricade goes away in
    // all four of its rows, while the big car and the sparks stay.
    const Case cases[] = {
        {"rolling barricade, cart at rest", 0, 1, 0, 0, 0, 0, 1, 95, 0, false},
        {"rolling barricade, cart riding", 0, 1, 0, 1, 0, 1, 0, 0, 0, false},
        {"rolling barricade, cart on nitro", 0, 1, 0, 1, 1, 0, 0, 0, 0, false},
        {"blinking barricade", 0, 0, 0, 0, 0, 0, 0, 0, 0, false},
        {"blinking big car", 0, 0, 1, 0, 0, 0, 0, 0, 0, true},
        {"spark, cart dashing", 1, 0, 0, 1, 0, 1, 1, 125, 1, true},
        {"spark, cart at rest", 1, 0, 0, 0, 0, 0, 0, 0, 0, true},
    };
    for (const Case& c : cases) {
        o_coaster_hero* h = cart(0);
        h->con = c.cart_con;
        h->nitro = c.nitro;
        // The same cart serves all the rows, so marks from the previous row must be wiped before
        // the next meeting.
        h->damaged = h->disabled = h->disabledtimer = h->disabledtype = 0;
        auto* o = on_vrells_cart();
        if (c.type == 1) o->make_spark(60);
        if (c.bigcar == 1) o->make_big_car();
        // Set after the make calls, so the row's con holds whatever those calls put there.
        o->con = c.con;
        const int id = o->id;
        // Called directly, with no frame in between, so the timers are read before they can count
        // down: 95 and 125 are the full starting values.
        o->on_hero(*h);
        EXPECT_EQ(h->damaged, c.damaged) << c.what;
        EXPECT_EQ(h->disabled, c.disabled) << c.what;
        EXPECT_EQ(h->disabledtimer, c.disabledtimer) << c.what;
        EXPECT_EQ(h->disabledtype, c.disabledtype) << c.what;
        EXPECT_EQ(eng::get<o_coaster_jama>(id) != nullptr, c.obstacle_stays) << c.what;
        // A surviving obstacle would still sit on the cart when the next row places its own.
        if (auto* left = eng::get<o_coaster_jama>(id)) left->instance_destroy();
        h->con = 0;
        h->disabled = 0;
        frame();
    }
}

TEST_F(CoasterObstacles, ABigCarTakesTwoHitsAndASparkBreaksARollingBarricade) {
    auto* car = eng::world().create<o_coaster_jama>(300, 100);
    car->make_big_car();
    const int car_id = car->id;
    car->user_event(1);
    // This must stop the test if the first hit destroyed the car, because the lines below read
    // through the pointer.
    ASSERT_NE(eng::get<o_coaster_jama>(car_id), nullptr);
    EXPECT_EQ(car->bigcarhp, 1);
    EXPECT_EQ(car->image_index, 1) << "its damaged look";
    EXPECT_GT(car->hspeed(), 0) << "thrown back to the right";
    car->user_event(1);
    EXPECT_EQ(eng::get<o_coaster_jama>(car_id), nullptr);
    EXPECT_GE(eng::count<o_coastersmoke>(), 3);

    auto* b = eng::world().create<o_coaster_jama>(200, 200);
    // Puts the barricade straight into its roll, skipping the blinking wait.
    b->con = 1;
    const int b_id = b->id;
    // Both stand on the same spot, so a single frame is enough for them to meet.
    eng::world().create<o_coaster_jama>(200, 200)->make_spark(60);
    frame();
    EXPECT_EQ(eng::get<o_coaster_jama>(b_id), nullptr);
}

TEST_F(CoasterObstacles, LightningWarnsStrikesTheLaneAndScattersSparks) {
    auto* l = eng::world().create<o_coaster_lightning>(330, 209);
    const int id = l->id;
    EXPECT_EQ(l->y, 209 - 300) << "it starts high above its lane";
    double brightest = 0;
    for (int f = 0; f < 30; ++f) {
        frame();
        // The peak is kept because the glow has to be caught on its way up and down; the value
        // after the loop would say little.
        brightest = std::max(brightest, l->fakealpha);
    }
    EXPECT_GE(brightest, 0.9) << "the warning glows up and fades";
    EXPECT_EQ(l->con, 0);
    // The strike must fall between frame 31 and frame 90 after the lightning was made.
    for (int f = 0; f < 60 && l->con == 0; ++f) frame();
    ASSERT_EQ(l->con, 1) << "it struck";
    int sparks = 0, hidden = 0;
    // The unseen spark is counted in both totals, so it is one of the four and not a fifth.
    eng::with<o_coaster_jama>([&](o_coaster_jama& s) {
        sparks += s.type == 1;
        hidden += s.type == 1 && !s.visible && s.moveulwi == 1;
    });
    EXPECT_EQ(sparks, 4);
    EXPECT_EQ(hidden, 1) << "one unseen spark nudges the rival's cart";
    for (int f = 0; f < 20 && eng::get<o_coaster_lightning>(id); ++f) frame();
    EXPECT_EQ(eng::get<o_coaster_lightning>(id), nullptr);
    frame(80);
    EXPECT_EQ(eng::count<o_coaster_jama>(), 0) << "the sparks burn out";
}

TEST_F(CoasterObstacles, TheWornDownRideSendsABarricadeEveryTwoSeconds) {
    auto* u = eng::find<o_coaster_ulwick>(0);
    ASSERT_NE(u, nullptr);
    EXPECT_EQ(u->mode, 0) << "the battle makes its cart in the plain ride";
    // Far longer than the 60 frames the first barricade takes in mode 1, so a count of zero shows
    // that mode 0 sends none.
    frame(200);
    EXPECT_EQ(eng::count<o_coaster_jama>(), 0);
    u->mode = 1;
    // Zeroed together with the mode change so that loop frame 1 is the first frame of the count.
    u->modetimer = 0;
    int made = 0, before = 0;
    std::vector<int> at;
    for (int f = 1; f <= 300; ++f) {
        frame();
        const int now = eng::count<o_coaster_jama>();
        // A rise in the count marks a new barricade. Traced through, the first comes at frame 60
        // and the second at frame 180, well inside the 300 frames.
        if (now > before) at.push_back(f), ++made;
        before = now;
    }
    ASSERT_GE(at.size(), 2u);
    EXPECT_EQ(at[0], 60);
    EXPECT_EQ(at[1] - at[0], 120);
    auto* b = eng::find<o_coaster_jama>(0);
    ASSERT_NE(b, nullptr);
    const double lanes[3] = {u->yspot[0], u->yspot[1], u->yspot[2]};
    // Compared for exact equality: the barricade must sit precisely on a lane, but the test leaves
    // open which one.
    EXPECT_TRUE(b->y == lanes[0] || b->y == lanes[1] || b->y == lanes[2]) << "on a lane";
}

}  // namespace
