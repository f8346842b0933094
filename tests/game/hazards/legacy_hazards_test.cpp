// The previous chapter's field hazards: the Glimtrotter and its bell, the dancers, the dark
// stubbets and the checker tiles, each in a small room built in code.
#include "game/hazards/legacy_hazards.h"

#include <string>

#include "../overworld/ow_fixture.h"
#include "engine/base/mathx.h"
#include "engine/base/random.h"
#include "engine/core/collision.h"
#include "game/core/interact_states.h"
#include "game/overworld/caterpillar.h"

using namespace ow_test;

namespace {

class OldHazards : public Field {
protected:
    void SetUp() override {
        Field::SetUp();
        global.darkzone = 1;
        eng::random_set_seed(3);
    }
    void in(const std::string& name, int w = 2640, int h = 1440) { enter(room(name, w, h)); }
    int bullets() {
        return eng::count<obj_overworldbulletparent>() - eng::count<obj_ob_checkertile>();
    }
};

// ---- The Glimtrotter ----

TEST_F(OldHazards, GlimtrotterLeadsAPlayerWalkingAwayAndNotOneComingAtIt) {
    struct Row {
        double start, v;  // the player's start and steady speed; the Glimtrotter stands at 400
        double lead;
    };
    const Row rows[] = {{600, 1, 2}, {600, 3, 6},  {200, 1, 0},
                        {200, 4, 0}, {600, -1, 0}, {200, -2, -4}};
    for (const Row& r : rows) {
        SCOPED_TRACE("from " + std::to_string(int(r.start)) + " at " + std::to_string(int(r.v)));
        SetUp();
        in("room_forest_somewhere");
        auto* p = player(r.start, 200);
        auto* g = eng::instance_create<obj_glimtrotter_overworld>(400, 100);
        g->introcon = 9;  // no intro: only the tracking runs
        for (int f = 0; f < 8; ++f) {
            p->x = p->x + r.v;
            frame();
        }
        EXPECT_DOUBLE_EQ(g->lead, r.lead);
        // The aim point lies ten times the lead ahead of the player's centre.
        EXPECT_DOUBLE_EQ(g->aim_x(), p->x + 10 * r.lead + p->sprite_width() / 2);
    }
}

TEST_F(OldHazards, GlimtrotterShootsOnlyInBattleModeAndClearsTheLastVolleyAtTheWindUp) {
    in("room_forest_somewhere");
    auto* p = player(500, 300);
    auto* g = eng::instance_create<obj_glimtrotter_overworld>(400, 260);
    frame();  // the player is within 200: the intro begins and battle mode goes on
    ASSERT_EQ(p->battlemode, 1);
    frame(25);
    EXPECT_EQ(g->introcon, 3);
    // Battle mode off: the timer stands still and no volley comes however long it waits.
    p->battlemode = 0;
    const double held = g->attacktimer;
    frame(120);
    EXPECT_EQ(g->attacktimer, held);
    EXPECT_EQ(bullets(), 0);
    p->battlemode = 1;
    while (g->attackcon != 2) frame();
    EXPECT_EQ(g->attacktimer, 60);
    EXPECT_EQ(bullets(), 3);
    const double first = g->starbullet[0];
    // The next wind-up removes the old volley before the new one is fired.
    while (g->attackcon != 1) frame();
    EXPECT_EQ(g->attacktimer, 42);
    EXPECT_EQ(eng::world().find_id(int(first)), nullptr);
    EXPECT_EQ(bullets(), 0);
}

TEST_F(OldHazards, TheBellDrivesTheGlimtrotterOffAndGivesControlBackOnceItIsGone) {
    in("room_forest_glimtrotter");
    auto* p = player(100, 300);
    auto* g = eng::instance_create<obj_glimtrotter_overworld>(300, 260);
    auto* bell = eng::instance_create<obj_glimtrotter_offswitch>(140, 300);
    while (g->attackcon != 2) frame();
    ASSERT_GT(bullets(), 0);
    const int gid = g->id;
    bell->user_event(0);
    EXPECT_EQ(bullets(), 0);
    EXPECT_EQ(g->beatcon, 1);
    EXPECT_EQ(p->battlemode, 0);
    EXPECT_EQ(eng::count<obj_glimtrotter_battle>(), 1);
    frame();
    EXPECT_EQ(global.interact, interact::scene);
    // A second ring while it leaves does nothing.
    bell->user_event(0);
    EXPECT_EQ(eng::count<obj_glimtrotter_battle>(), 1);
    int f = 0;
    while (eng::world().find_id(gid) && f++ < 400) frame();
    EXPECT_EQ(eng::world().find_id(gid), nullptr);
    EXPECT_EQ(eng::count<obj_glimtrotter_battle>(), 0);
    EXPECT_EQ(global.interact, interact::free);
}

// ---- The dancers ----

TEST_F(OldHazards, TheDancerRoomFillsWithDancersEachTwoFramesBehindTheLast) {
    in("room_forest_dancers1", 1440, 1440);
    player(60, 60);
    eng::instance_create<obj_dancer_gen>(0, 0);
    std::vector<int> ids;
    eng::with<obj_scissordancer>([&](obj_scissordancer& d) { ids.push_back(d.id); });
    ASSERT_EQ(ids.size(), 23u);
    auto* first = eng::get<obj_scissordancer>(ids.front());
    auto* last = eng::get<obj_scissordancer>(ids.back());
    EXPECT_EQ(first->dancetimer - last->dancetimer, 44);
    EXPECT_EQ(first->speed(), 5);
    // Each dancer carries an invisible hitbox bullet, kept even while the dancer is out of view.
    frame();
    EXPECT_EQ(bullets(), 23);
}

TEST_F(OldHazards, TheDancerAreasAndTheStubbetBoxesHaveStrictEdges) {
    in("room_forest_area_x", 1600, 1440);
    auto* p = player(0, 0);
    auto* gen = eng::instance_create<obj_dancer_gen>(0, 0);
    struct Row {
        double x, y;
        bool inside;
    } rows[] = {{120, 300, false},
                {121, 300, true},
                {760, 300, false},
                {759, 579, true},
                {800, 300, false}};
    for (const Row& r : rows) {
        p->x = r.x;
        p->y = r.y;
        frame();
        EXPECT_EQ(gen->inside(r.x, r.y), r.inside) << r.x << "," << r.y;
        EXPECT_EQ(p->battlemode, r.inside ? 1 : 0) << r.x << "," << r.y;
    }
    gen->instance_destroy();
    // Two stubbets: battle mode near either; exactly on the box's edge is outside.
    auto* a = eng::instance_create<obj_darkstubbet_ow>(400, 300);
    auto* b = eng::instance_create<obj_darkstubbet_ow>(1200, 900);
    EXPECT_EQ(a->boss, 1);
    EXPECT_EQ(b->boss, 0);
    const double spots[][3] = {
        {1150, 900, 1}, {420, 320, 1}, {700, 300, 0}, {699, 300, 1}, {800, 600, 0}};
    for (const auto& s : spots) {
        p->x = s[0];
        p->y = s[1];
        frame();
        EXPECT_EQ(p->battlemode, s[2]) << s[0] << "," << s[1];
    }
}

TEST_F(OldHazards, DarkStubbetArmGrowsOutAndSkipsBulletsThatAreGone) {
    in("room_forest_area5", 1600, 960);
    player(100, 100);
    auto* s = eng::instance_create<obj_darkstubbet_ow>(1500, 900);  // far outside the view
    frame();
    EXPECT_EQ(s->bmax, 11);
    ASSERT_EQ(bullets(), 11);
    eng::get<eng::Instance>(int(s->fb[3]))->instance_destroy();
    frame(12);
    EXPECT_EQ(s->con, 1);
    EXPECT_EQ(s->eyer, 11);
    // The farthest diamond stands 22 x bmax from the eye (its bend turns it, not moves it out).
    auto* far = eng::get<eng::Instance>(int(s->fb[10]));
    ASSERT_NE(far, nullptr);
    EXPECT_NEAR(eng::point_distance(s->x + 30, s->y + 30, far->x, far->y), 11 * (2 + 2 * 10), 1e-6);
}

// ---- The checker tiles ----

TEST_F(OldHazards, ACheckerTileSendsThePartyBackAndStandsStillWhileControlIsTaken) {
    in("room_field_checkers1", 1280, 480);
    auto* p = player(700, 240);
    auto* gen = eng::instance_create<obj_ob_gen>(0, 0);
    auto* t = eng::instance_create<obj_ob_checkertile>(p->bbox_left(), p->bbox_top());  // under his mask box
    global.hp[1] = 90;
    // A menu open: the cycle stands still and a touch does nothing.
    global.interact = interact::field_menu;
    frame(15);
    EXPECT_EQ(t->timer, 0);
    EXPECT_EQ(t->active, 0);
    global.interact = interact::free;
    frame(10);
    EXPECT_EQ(t->active, 1);
    EXPECT_EQ(global.interact, interact::scene);
    EXPECT_EQ(gen->whitecon, 1);
    // Twenty frames of white up (the touch's own frame the first), then the party stands at
    // 340, twenty down, control back.
    frame(18);
    EXPECT_EQ(p->x, 700);
    frame();
    EXPECT_EQ(p->x, 340);
    EXPECT_EQ(gen->whitecon, 2);
    frame(19);
    EXPECT_EQ(global.interact, interact::scene);
    frame();
    EXPECT_EQ(global.interact, interact::free);
    EXPECT_EQ(global.hp[1], 90);  // a tile does no damage
}

}  // namespace
