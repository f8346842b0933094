/*
 * Plays the fall into the dark world and the pillar of light back out frame by frame, and checks
 * the frame numbers at which the room and control change hands. The fixture registers both rooms
 * and enters the first. It then creates the transition object, which carries on through the room
 * change and disappears when control returns. Party, plot and darkzone are globals read along the
 * way, so tests set them before creating the objects that depend on them. Several tests repeat
 * with drawing off, since the timing must not depend on the draw events. The last tests cover
 * separate helpers and need no rooms.
 */
#include "game/overworld/camera.h"
#include "game/overworld/caterpillar.h"
#include "game/overworld/dw_crossing.h"
#include "game/overworld/field_helpers.h"
#include "game/overworld/markers.h"
#include "game/core/room_ids.h"
#include "game/text/obj_dialoguer.h"
#include "ow_fixture.h"
#include "engine/assets/sprite_index.h"

using namespace ow_test;

namespace {

class Crossing : public Field {
protected:
    int light = -1, landing = -1;
    void TearDown() override {
        // This switch belongs to the world, not to the test, so a test that turned drawing off
        // would otherwise pass that on to the next one.
        eng::world().draw_enabled = true;
        Field::TearDown();
    }
    // The school's doorway room and a landing room whose player is placed last.
    void rooms(const std::string& landing_name = "room_dw_castle_area_1") {
        light = room_with("room_schooldoor", {{"obj_mainchara", 300, 200}});
        landing = room_with(landing_name, {{"obj_dw_leave", 600, 500}, {"obj_mainchara", 630, 461}},
                            1280, 960);
    }
    obj_dw_transition* start_fall() {
        enter(light);
        global.interact = 1;
        auto* t = eng::instance_create<obj_dw_transition>(0, 0);
        // Set after the creation, because the creation can choose a target of its own, as it does
        // at plot 9.
        t->nextroom = landing;
        return t;
    }
    // Frames until the room changes, then until control returns.
    std::pair<int, int> run_fall(int limit = 800) {
        int change = -1, control = -1;
        for (int n = 1; n <= limit; ++n) {
            frame();
            if (change < 0 && eng::world().room() == landing) change = n;
            // Control counts only after the room change, so a transition that dies early is not
            // mistaken for a finished one.
            if (change > 0 && !eng::exists<obj_dw_transition>()) {
                control = n;
                break;
            }
        }
        return {change, control};
    }
};

TEST_F(Crossing, FullFallTimelineDrawnOrNot) {
    for (bool drawn : {true, false}) {
        SetUp();
        // Both passes expect identical frame numbers, so no timer of the fall may advance in a
        // draw event.
        eng::world().draw_enabled = drawn;
        rooms();
        global.char_ = {1, 2, 0};
        global.flag[302] = 1;  // the head prop's state
        start_fall();
        auto [change, control] = run_fall();
        // The landing moves the flag from 1 to 2. The test that ends a fall midway relies on it
        // still being 1 before that.
        EXPECT_EQ(global.flag[302], 2);
        EXPECT_TRUE(played("snd_locker"));  // the door slam
        EXPECT_EQ(change, 410) << drawn;
        // Control follows the room change by 29 frames.
        EXPECT_EQ(control, 439) << drawn;
        EXPECT_EQ(global.interact, 0);
        EXPECT_EQ(global.facing, 0);
        auto* p = eng::find<obj_mainchara>(0);
        ASSERT_NE(p, nullptr);
        EXPECT_TRUE(p->visible);
        EXPECT_EQ(p->cutscene, 1);  // the fall leaves the view held...
        frame(22);
        EXPECT_EQ(p->cutscene, 0);  // ...and the landing room gives it back
        EXPECT_GT(p->x, 0);
        EXPECT_EQ(eng::count<obj_dw_leave>(), 0);  // no pillar during the arrival
        EXPECT_EQ(eng::count<obj_marker>(), 0);    // the black cover is gone
    }
}

TEST_F(Crossing, FallLandsHigherWithAFinalYOf60) {
    rooms();
    auto* t = start_fall();
    t->finaly = 60;
    t->skiprunback = 1;
    int landed = -1;
    for (int n = 1; n <= 500 && eng::exists<obj_dw_transition>(); ++n) {
        frame();
        // Step 34 of the sequence is the landing. Keeping the first frame that shows it matters,
        // as the state may last for several frames.
        if (landed < 0 && t->con == 34) landed = n;
    }
    // No run-back: the slam jumps from frame 1 to 45 (44 frames saved), and the higher
    // landing comes 6 frames sooner than frame 385.
    EXPECT_EQ(landed, 385 - 44 - 6);
    EXPECT_TRUE(played("snd_impact"));
    EXPECT_FALSE(played("snd_locker"));  // no slam without the run-back
}

TEST_F(Crossing, QuickFallIsShorterAndTheSameWithoutDrawing) {
    int results[2][2];
    int k = 0;
    for (bool drawn : {true, false}) {
        SetUp();
        eng::world().draw_enabled = drawn;
        rooms();
        auto* t = start_fall();
        t->quick_mode = 1;
        t->vrell_only = 1;
        auto [change, control] = run_fall();
        results[k][0] = change;
        results[k][1] = control;
        ++k;
    }
    // The two passes are compared with each other and not with fixed numbers, so the quick fall
    // may be retimed within the bounds below.
    EXPECT_EQ(results[0][0], results[1][0]);
    EXPECT_EQ(results[0][1], results[1][1]);
    EXPECT_GT(results[0][0], 100);
    EXPECT_LT(results[0][1], 250);  // about six seconds
}

TEST_F(Crossing, OnlyOneFallAndThePlotNineLanding) {
    rooms();
    enter(light);
    auto* a = eng::instance_create<obj_dw_transition>(0, 0);
    auto* b = eng::instance_create<obj_dw_transition>(0, 0);
    EXPECT_TRUE(a->is_alive());
    // While one fall exists, a second one ends itself during its creation.
    EXPECT_FALSE(b->is_alive());
    global.plot = 9;
    // The first fall has to go before the next creation, or c would end itself just as b did.
    a->instance_destroy();
    auto* c = eng::instance_create<obj_dw_transition>(0, 0);
    // The target is chosen at creation, which is why the plot was set beforehand.
    EXPECT_EQ(c->nextroom, scr_get_room_by_id(20071));
    EXPECT_EQ(c->vrell_x, camerax() + 134);
    EXPECT_EQ(c->zun_y, cameray() + 86);
}

TEST_F(Crossing, FollowersAfterTheLanding) {
    for (bool with_zunka : {true, false}) {
        SetUp();
        rooms("room_test_landing");
        // Runs when the landing room is entered, after its player is placed, so the lookup finds
        // him. Characters 2 and 3 are put in follower slots 0 and 1.
        eng::register_room_creation_code("room_test_landing", [] {
            auto* q = eng::find<obj_mainchara>(0);
            scr_makecaterpillar(q->x, q->y, 2, 0);
            scr_makecaterpillar(q->x, q->y, 3, 1);
        });
        auto* t = start_fall();
        t->vrell_only = with_zunka ? 0 : 1;
        run_fall();
        auto* z = eng::get<obj_caterpillarchara>(int(global.cinstance[0]));
        ASSERT_NE(z, nullptr);
        // The creation code did make this second follower, but it is no longer there after the
        // landing in either pass.
        EXPECT_EQ(eng::get<obj_caterpillarchara>(int(global.cinstance[1])), nullptr);
        if (with_zunka) {
            EXPECT_TRUE(z->visible);
            EXPECT_EQ(z->sprite_index, z->dsprite);
            EXPECT_EQ(z->facing[12], 0);
        } else {
            EXPECT_FALSE(z->visible);  // only a fall with Zunka shows and re-trails them
        }
    }
}

TEST_F(Crossing, ClosetSpotRefusesAtPlotSeventeen) {
    enter(room("room_schooldoor"));
    auto* p = player(300, 200);
    frame();
    global.plot = 17;
    auto* spot = eng::instance_create<obj_dw_transition_interactable>(280, 150);
    // The spot brings its own solid block.
    EXPECT_EQ(eng::count<obj_solidblock>(), 1);
    spot->user_event(0);
    EXPECT_EQ(global.interact, 1);
    EXPECT_EQ(eng::count<obj_dialoguer>(), 1);
    EXPECT_EQ(global.msg[0], "* (Can't go back there for now.)/%");
    // Turning the player first makes the reset to 0 visible when the message closes.
    global.facing = 2;
    eng::with<obj_dialoguer>([](obj_dialoguer& d) { d.instance_destroy(); });
    frame();
    EXPECT_EQ(global.interact, 0);
    EXPECT_EQ(global.facing, 0);
    EXPECT_FALSE(eng::exists<obj_dw_transition>());
    (void)p;
}

TEST_F(Crossing, ClosetSpotStartsTheQuickFallAlone) {
    enter(room("room_schooldoor"));
    auto* p = player(300, 200);
    frame();
    // With nobody else in the party, the spot must ask for the fall that has vrell_only set.
    global.char_ = {1, 0, 0};
    auto* spot = eng::instance_create<obj_dw_transition_interactable>(280, 150);
    spot->user_event(0);
    EXPECT_EQ(global.interact, 1);
    frame(9);  // con 1, then alarm 4 seven frames later, then con 3
    auto* t = eng::find<obj_dw_transition>(0);
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->quick_mode, 1);
    EXPECT_EQ(t->vrell_only, 1);
    EXPECT_FALSE(p->visible);
    EXPECT_EQ(p->cutscene, 1);
}

TEST_F(Crossing, AFallEndedMidwayNeverChangesTheRoom) {
    rooms();
    global.char_ = {1, 2, 0};
    global.flag[302] = 1;
    obj_dw_transition* t = start_fall();
    // Frame 300 lies before the landing at 385 and the room change at 410. The 200 frames after
    // the destruction run to 500, so a leftover timer would have fired.
    frame(300);
    ASSERT_EQ(t->con, 31);  // falling, the colours running down
    t->instance_destroy();
    frame(200);  // well past the frame the room would have changed in
    EXPECT_EQ(eng::world().room(), light);
    EXPECT_EQ(global.flag[302], 1);  // the landing's changes never ran
    EXPECT_FALSE(eng::exists<obj_dw_transition>());
}

// ---- The pillar of light ----

class Pillar : public Crossing {
protected:
    int dark = -1, back = -1;
    obj_dw_leave* bottom = nullptr;
    void make(std::vector<double> party) {
        // The pillar works out its figures' positions from the party as it is created, so these
        // globals come first.
        global.darkzone = 1;
        global.char_ = {party[0], party[1], party[2]};
        dark = room("room_dw_castle_area_1", 1280, 960);
        // The player is placed away from the marker, so finding him at 300, 300 proves that the
        // marker was used.
        back = room_with("room_schooldoor", {{"obj_markerX", 300, 300}, {"obj_mainchara", 10, 10}});
        enter(dark);
        bottom = eng::instance_create<obj_dw_leave>(600, 500);
        // Creating one part also creates the other, so the target is given to both.
        eng::with<obj_dw_leave>([this](obj_dw_leave& l) { l.nextroom = back; });
    }
};

TEST_F(Pillar, TwoPartsAndRisePositions) {
    make({1, 2, 3});
    ASSERT_EQ(eng::count<obj_dw_leave>(), 2);
    auto* top = eng::find<obj_dw_leave>(1);
    EXPECT_EQ(top->top, 1);
    EXPECT_EQ(top->depth, 5000);
    EXPECT_EQ(bottom->depth, 500000);
    // The figures are placed relative to the pillar at 600, 500: here 12 to the right, and for the
    // other figure 60 to the left and 94 up. Without character 2 in the party, the lone figure
    // moves to 24 left and 80 up.
    EXPECT_EQ(bottom->vrell_x, 612);
    EXPECT_EQ(bottom->zun_x, 540);
    EXPECT_EQ(bottom->zun_y, 406);
    SetUp();
    make({1, 3, 0});
    EXPECT_EQ(bottom->vrell_only, 1);
    EXPECT_EQ(bottom->vrell_x, 576);
    EXPECT_EQ(bottom->vrell_y, 420);
}

TEST_F(Pillar, TouchLiftsThePartyAndReturnsToTheLightWorld) {
    make({1, 2, 3});
    auto* p = player(590, 450);
    auto* z = scr_makecaterpillar(p->x, p->y, 2, 0);
    auto* a = scr_makecaterpillar(p->x, p->y, 3, 1);
    frame();  // touched after the step
    EXPECT_EQ(global.interact, 1);
    EXPECT_EQ(bottom->con, 10);
    frame();
    EXPECT_FALSE(p->visible);
    EXPECT_FALSE(z->visible);
    EXPECT_FALSE(a->visible);
    ASSERT_EQ(eng::count<obj_marker>(), 1);  // only Akwen stays behind, waving
    auto* m = eng::find<obj_marker>(0);
    // The marker takes the place of the third member, who was hidden with the others but does not
    // rise.
    EXPECT_EQ(m->sprite_index, eng::sprite_find("spr_akwen_wave_start"));
    EXPECT_EQ(m->depth, 510000);
    frame(10);
    EXPECT_EQ(bottom->figures, 0);
    frame();  // frame 13: the 11th step of con 11, and the lift-off
    EXPECT_EQ(bottom->figures, 1);
    auto* top = eng::find<obj_dw_leave>(1);
    EXPECT_EQ(top->con, 2);
    EXPECT_TRUE(played("snd_dtrans_lw"));
    double y13 = bottom->vrell_y;
    frame(3);
    EXPECT_EQ(m->sprite_index, eng::sprite_find("spr_akwen_wave_start"));
    frame();  // frame 17: fifteen frames after the marker was made
    EXPECT_EQ(m->sprite_index, eng::sprite_find("spr_akwen_wave"));
    // Screen y grows downwards, so a gain of 2 is a small sink.
    EXPECT_NEAR(bottom->vrell_y - y13, 2, 1e-9);  // the dip before the rise
    // Stops at frame 93, the last one in the dark room. The lift-off was at frame 13, so the
    // change in frame 94 is 81 frames later.
    frame(93 - 17);
    EXPECT_EQ(eng::world().room(), dark);
    EXPECT_EQ(global.interact, 1);
    frame();  // the 81st frame of the flash
    EXPECT_EQ(eng::world().room(), back);
    EXPECT_EQ(global.entrance, 24);
    auto* q = eng::find<obj_mainchara>(0);
    EXPECT_EQ(q->x, 300);
    EXPECT_EQ(q->y, 300);
}

TEST_F(Pillar, PlotSixteenBlocksWithAnExchange) {
    // Set before make(), so that the pillar already finds this plot when it is created.
    global.plot = 16;
    make({1, 2, 3});
    auto* mx = eng::instance_create<obj_markerX>(100, 300);
    auto* p = player(100, 320);
    frame();
    hold({up});
    frame(10);
    EXPECT_EQ(global.interact, 1);
    // He is held at 296, four pixels above the marker.
    EXPECT_EQ(p->y, mx->y - 4);
    EXPECT_EQ(global.facing, 0);
    EXPECT_EQ(eng::count<obj_dialoguer>(), 1);
    // The keys are let go before control returns, or he would walk on at once.
    release_all();
    eng::with<obj_dialoguer>([](obj_dialoguer& d) { d.instance_destroy(); });
    frame();
    EXPECT_EQ(global.interact, 0);
    // Records that the exchange has been held.
    EXPECT_EQ(bottom->stopcon, 1);
}

TEST_F(Pillar, TopPartShedsAParticleEverySecondFrame) {
    make({1, 0, 0});
    eng::world().draw_enabled = false;
    frame(10);
    // Drawing is off, so the particles have to come from the step.
    EXPECT_EQ(eng::count<obj_dw_transition_particle>(), 5);  // every second frame
}

// ---- Field helpers ----

TEST(FieldHelpers, FountainLevelUp) {
    struct Case {
        double chapter, given;
        double maxhp1_before, maxhp1_after, at_gain;
    };
    // The attack gain is 2 minus the number already given, never below 0: given 1 adds 1, given 5
    // adds nothing. Maximum health is raised to a floor, 160 for character 1, so 100 becomes 160
    // and 170 stays, and it is capped at 999. Chapter 1 changes nothing.
    const Case cases[] = {{2, 0, 100, 160, 2},
                          {2, 1, 170, 170, 1},
                          {2, 2, 1200, 999, 0},
                          {2, 5, 100, 160, 0},
                          {1, 0, 100, 100, 0}};
    for (const Case& c : cases) {
        // There is no fixture here, so each case resets the globals itself, and the reset after
        // the loop keeps the last case from reaching later tests.
        global = Globals();
        global.chapter = c.chapter;
        global.flag[66] = c.given;
        global.maxhp[1] = c.maxhp1_before;
        global.maxhp[2] = 10;
        global.maxhp[3] = 500;
        global.hp[1] = 7;
        global.at = {};
        global.mag = {};
        scr_fountain_levelup();
        EXPECT_EQ(global.maxhp[1], c.maxhp1_after) << c.chapter << " " << c.given;
        if (c.chapter == 2) {
            EXPECT_EQ(global.maxhp[2], 190);
            EXPECT_EQ(global.maxhp[3], 500);
        }
        // Only the maximum rises. Current health is not refilled.
        EXPECT_EQ(global.hp[1], 7);
        EXPECT_EQ(global.at[1], c.at_gain);
        EXPECT_EQ(global.at[3], c.at_gain);
        EXPECT_EQ(global.mag[2], c.at_gain);
        EXPECT_EQ(global.mag[1], 0);
        EXPECT_EQ(global.at[4], 0);
        // The helper reads this count but leaves updating it to its caller.
        EXPECT_EQ(global.flag[66], c.given);
    }
    global = Globals();
}

}  // namespace

namespace {

TEST(FieldHelpers, CreateFrozenRemovesTheCaller) {
    // Without a fixture the test has to empty the world itself, before and after.
    eng::world().reset();
    auto* s = eng::instance_create<obj_solidblock>(10, 10);
    scr_createFrozen(*s, 0);
    EXPECT_FALSE(s->is_alive());
    // Without the effects area there is no forcefield to make.
    if (!eng::type_find("obj_forcefield")) {
        EXPECT_EQ(scr_forcefield(0, 0, 2, 2, 1, 0), nullptr);
    }
    eng::world().reset();
}

}  // namespace
