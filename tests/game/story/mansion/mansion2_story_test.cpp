// The mansion's kitchen, third-floor hall, fourth-floor corridor and projection room in
// their shipped rooms, walked into and played forward the way a player would.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "game/battle/obj_battlecontroller.h"
#include "game/cutscene/actor.h"
#include "game/battle/turns.h"
#include "game/content/npc/mansion_objects.h"
#include "game/content/npc/obj_npc_sign.h"
#include "game/content/npc/obj_readable_room1.h"
#include "game/core/find.h"
#include "game/core/flags.h"
#include "game/core/gamestart.h"
#include "game/core/interact_states.h"
#include "game/core/view.h"
#include "game/hazards/chase_enemy.h"
#include "game/overworld/caterpillar.h"
#include "game/overworld/markers.h"
#include "game/overworld/obj_savepoint.h"
#include "game/story/mansion/floor3.h"
#include "game/story/mansion/floor4.h"
#include "game/story/mansion/kitchen.h"
#include "game/text/obj_choicer.h"
#include "tests/game/story/story_fixture.h"
#include "engine/assets/sprite_index.h"

using namespace velflags;

namespace {

// Plays four mansion rooms forward from a chosen story state and checks what each scene, or its
// absence, leaves behind. The story value, flags and party are set before go(), because the room
// is furnished from them on entry. From there walk_until moves the hero and play_until answers
// boxes; both run frames until a condition holds and return whether it did. Checks then read the
// global state and look up instances by type, or by sprite through markers_of.
class Mansion2 : public story_test::ShippedRooms {
protected:
    void SetUp() override {
        ShippedRooms::SetUp();
        global.darkzone = 1;
        global.char_ = {1, 2, 3};
    }
    // Walks with `dir` held until `done` holds; false when it never does.
    template <class F>
    bool walk_until(ow_test::Button dir, F done, int limit = 600) {
        // The condition is tested before each frame, so one that already holds moves nobody. A
        // condition that comes true on the very last frame still counts, because it is asked once
        // more after the loop.
        for (int i = 0; i < limit && !done(); ++i) {
            hold({dir});
            frame();
        }
        // Without this the direction would stay held into whatever the test does next.
        release_all();
        return done();
    }
    // Confirms through boxes (and picks the first answer of a choice) until `done` holds.
    template <class F>
    bool play_until(F done, int limit = 6000) {
        // The limit counts passes of this loop, not frames: a pass that meets a choice runs two
        // more frames before it confirms.
        for (int i = 0; i < limit; ++i) {
            if (done()) return true;
            if (eng::exists<obj_choicer_neo>() || eng::exists<obj_choicer_old>()) {
                // The answer has to be picked before the confirm below, or the choice would be
                // confirmed with nothing chosen.
                press(ow_test::left);  // the first answer
                frame(2);
            }
            if (i % 2 == 0)
                press(ow_test::confirm);
            else
                frame();
        }
        return done();
    }
    // Call this after go(), since the places are measured from the hero: with him at x 100 the
    // followers start at 80 and 60, on his own height.
    void party_follows() {
        obj_mainchara* p = hero();
        scr_makecaterpillar(p->x - 20, p->y, 2, 0);
        scr_makecaterpillar(p->x - 40, p->y, 3, 1);
    }
    // The list is a snapshot of bare pointers matched on the current sprite. Ask again after
    // running frames, as a marker may have gone or changed its sprite.
    static std::vector<obj_marker*> markers_of(const char* sprite) {
        std::vector<obj_marker*> out;
        const int s = eng::sprite_find(sprite);
        eng::with<obj_marker>([&](obj_marker& m) {
            if (m.sprite_index == s) out.push_back(&m);
        });
        return out;
    }
};

// ---- The kitchen ----

TEST_F(Mansion2, TheKitchenMiceSpinIntoTheWheelAndThePartyFightsIt) {
    go("room_dw_mansion_kitchen");
    auto* k = eng::find<obj_ch2_room_mansion_kitchen>();
    ASSERT_NE(k, nullptr);
    ASSERT_EQ(markers_of("spr_nibbet_idle").size(), 3u);
    ASSERT_TRUE(walk_until(ow_test::left, [] { return global.interact == interact::scene; }));
    // The two bounds pin the trigger line to within a step: a scene starting at 285 fails the
    // first, one starting at 265 fails the second.
    EXPECT_LT(hero()->x, 280);
    EXPECT_GE(hero()->x, 270) << "the mice notice the player as soon as x drops below 280";
    EXPECT_TRUE(played("snd_b"));
    for (obj_marker* m : markers_of("spr_nibbet_idle")) EXPECT_LT(m->image_xscale, 0) << "they turn round";

    // The white-out must cover the change: the wheel appears only once the screen is white.
    double white_when_wheel = -1;
    // Nothing is pressed here, so the scene must reach encounter 83 by itself within 400 frames.
    for (int i = 0; i < 400 && global.encounterno != 83; ++i) {
        frame();
        // Only the first reading is kept. If wheel and white marker are never seen together the
        // value stays -1, which fails the check for at least 1 below.
        if (white_when_wheel < 0 && !markers_of("spr_nibbetwheel_idle").empty())
            for (obj_marker* w : markers_of("spr_whitepx")) white_when_wheel = w->image_alpha;
    }
    ASSERT_EQ(global.encounterno, 83);
    EXPECT_GE(white_when_wheel, 1);
    EXPECT_EQ(global.flag[encounterflagno], enc_nibbetwheel);
    EXPECT_EQ(global.flag[battlemusic], 2) << "the kitchen's music plays on through the battle";
    for (obj_marker* m : markers_of("spr_nibbet_idle")) EXPECT_FALSE(m->visible);
    EXPECT_TRUE(markers_of("spr_whitepx").empty()) << "the white-out is gone before the battle";

    ASSERT_TRUE(play_until([] { return eng::exists<obj_battlecontroller>(); }, 200));
    // The battle is not fought out. It is ended as soon as its controller exists, and the scene
    // has to pick up from there and set kitchendone.
    scr_endcombat();
    ASSERT_TRUE(play_until([] { return global.flag[kitchendone] == 1; }, 600));
    EXPECT_EQ(global.flag[battlemusic], 0);
    auto plates = markers_of("spr_dw_mansion_cheese_plate");
    ASSERT_EQ(plates.size(), 3u);
    for (obj_marker* pl : plates) {
        EXPECT_TRUE(pl->visible);
        EXPECT_EQ(pl->image_index, 1) << "the cheese is eaten";
    }
    // The room object keeps the butler as an id in a number, so it is cast and looked up again.
    auto* yellow = eng::get<obj_npc_tuxlet_scared>(int(k->yellowbutler));
    ASSERT_NE(yellow, nullptr);
    EXPECT_EQ(yellow->sprite_index, eng::sprite_find("spr_npc_tuxlet_down"));
}

TEST_F(Mansion2, TheKitchenStaysCalmOnceTheWheelIsDealtWith) {
    global.flag[kitchendone] = 1;
    go("room_dw_mansion_kitchen");
    EXPECT_TRUE(markers_of("spr_nibbet_idle").empty());
    for (obj_marker* pl : markers_of("spr_dw_mansion_cheese_plate")) EXPECT_EQ(pl->image_index, 1);
    // The two timer sprites are counted together, so how the 26 divide between them does not
    // matter.
    EXPECT_EQ(markers_of("spr_dw_mansion_kitchen_timer").size() + markers_of("spr_dw_mansion_kitchen_timer_b").size(),
              26u);
    // Below 200 the player is well past 280, where the mice would have noticed him.
    walk_until(ow_test::left, [] { return hero()->x < 200; });
    EXPECT_LT(hero()->x, 200);
    EXPECT_EQ(global.interact, interact::free);
    // An encounter might start with a delay, so the room gets 60 frames more before the check.
    frame(60);
    EXPECT_NE(global.encounterno, 83);
}

// ---- The third floor ----

TEST_F(Mansion2, TheRivalTakesZunkaThroughTheBookcaseAndTheStoryReaches125) {
    global.plot = 124;
    go("room_dw_mansion_east_3f");
    party_follows();
    auto* c = eng::find<obj_ch2_room_mansion_3f>();
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(markers_of("spr_ulwick_walk_left_dw").size(), 1u);
    EXPECT_FALSE(eng::exists<obj_soliddark>()) << "the way back is open while Zunka is here";
    ASSERT_TRUE(walk_until(ow_test::right, [] { return global.interact == interact::scene; }));
    EXPECT_GE(hero()->x, 415);

    ASSERT_TRUE(play_until([] { return global.plot == 125; }));
    EXPECT_EQ(global.interact, interact::free);
    EXPECT_EQ(scr_havechar("zunka"), 0);
    EXPECT_EQ(scr_havechar("akwen"), 1);
    ASSERT_NE(caterpillar_named("akwen"), nullptr);
    EXPECT_EQ(caterpillar_named("zunka"), nullptr);
    EXPECT_FALSE(eng::exists<obj_actor>());
    auto* save = eng::find<obj_savepoint>();
    ASSERT_NE(save, nullptr);
    EXPECT_EQ(save->x, 260);
    EXPECT_EQ(save->y, 300);
    auto* block = eng::find<obj_soliddark>();
    ASSERT_NE(block, nullptr) << "the way back shut during the scene";
    EXPECT_EQ(block->x, 240);
    EXPECT_EQ(block->y, 360);
    // The bookcase slid back over the passage.
    std::vector<double> shelves;
    eng::with<obj_npc_sign>([&](obj_npc_sign& s) { shelves.push_back(s.x); });
    // Sorted so that the check does not depend on the order in which instances are visited.
    std::sort(shelves.begin(), shelves.end());
    // These are the places the hall gets when it is entered afresh at 125, as the first row of the
    // next test expects, so leaving and coming back changes nothing.
    EXPECT_EQ(shelves, (std::vector<double>{250, 590}));
}

// The first three fields are set before the room is entered; the rest is what must then be found
// in it.
struct HallCase {
    double plot, door;
    std::array<double, 3> party;
    std::vector<double> shelves;
    size_t signs;
    bool exit_shut;
};

TEST_F(Mansion2, TheHallIsFurnishedByStoryValueDoorFlagAndParty) {
    // From the first row to the second the right-hand shelf moves from 590 to 520. In the last,
    // with three in the party again, the left one stands at 180 and the exit is open.
    const HallCase cases[] = {
        {125, 0, {1, 3, 0}, {250, 590}, 0, true},
        {130, 1, {1, 3, 0}, {250, 520}, 0, true},
        {150, 0, {1, 2, 3}, {180, 520}, 4, false},
    };
    for (const HallCase& hc : cases) {
        SCOPED_TRACE(hc.plot);
        global.plot = hc.plot;
        global.flag[mansion3fdoor] = hc.door;
        global.char_ = hc.party;
        go("room_dw_mansion_east_3f");
        EXPECT_FALSE(eng::exists<obj_ch2_room_mansion_3f>());
        EXPECT_TRUE(markers_of("spr_ulwick_walk_left_dw").empty());
        std::vector<double> shelves;
        eng::with<obj_npc_sign>([&](obj_npc_sign& s) { shelves.push_back(s.x); });
        std::sort(shelves.begin(), shelves.end());
        EXPECT_EQ(shelves, hc.shelves);
        EXPECT_EQ(markers_of("spr_dw_mansion_floor_number").size() + markers_of("spr_dw_mansion_floor_arrow").size(),
                  hc.signs);
        EXPECT_EQ(eng::exists<obj_soliddark>(), hc.exit_shut);
        // The scene at 124 starts from x 415, so walking on to 430 would set it off if it were
        // still there.
        walk_until(ow_test::right, [] { return hero()->x >= 430; }, 200);
        EXPECT_EQ(global.interact, interact::free) << "no scene after it has played";
        EXPECT_FALSE(eng::exists<obj_savepoint>());
    }
}

// ---- The fourth floor ----

TEST_F(Mansion2, TheCoilRushesInOnceFromBeyondTheRightOfTheView) {
    go("room_dw_mansion_east_4f_b");
    ASSERT_TRUE(walk_until(ow_test::right, [] { return eng::exists<obj_chaseenemy>(); }, 400));
    auto* e = eng::find<obj_chaseenemy>();
    EXPECT_EQ(e->y, 290);
    EXPECT_GT(e->x, camerax() + 600) << "it starts out of sight";
    EXPECT_EQ(e->myencounter, 81);
    EXPECT_TRUE(played("snd_b"));
    // Back to the left of 300 and forward past 420, which crosses the carpet a second time. None
    // at all is accepted too, as the first coil may be gone by then.
    walk_until(ow_test::left, [] { return hero()->x < 300; }, 200);
    walk_until(ow_test::right, [] { return hero()->x > 420; }, 200);
    EXPECT_LE(eng::count<obj_chaseenemy>(), 1) << "stepping on the carpet again brings no second one";
}

TEST_F(Mansion2, NoAmbushOnceItsBattleWasFoughtWhateverTheOutcome) {
    // Each of these values must keep the ambush away, so the flag counts as fought for more than a
    // single outcome.
    for (double outcome : {1.0, 2.0, 3.0, 6.0}) {
        SCOPED_TRACE(outcome);
        global.flag[enc_east4fb] = outcome;
        go("room_dw_mansion_east_4f_b");
        walk_until(ow_test::right, [] { return hero()->x > 500; }, 300);
        EXPECT_FALSE(eng::exists<obj_chaseenemy>());
        EXPECT_EQ(markers_of("spr_dw_mansion_bookcase").size(), 1u);
    }
}

TEST_F(Mansion2, TheProjectionRoomHasThreeWatchersAndAScreenToExamine) {
    go("room_dw_mansion_east_3f_projection");
    std::vector<std::pair<double, double>> seen;
    eng::with<obj_npc_butler>([&](obj_npc_butler& b) {
        EXPECT_EQ(b.sprite_index, eng::sprite_find("spr_npc_tuxlet_up"));
        seen.emplace_back(b.x, b.current_pal);
    });
    // Each pair is x and palette. The list is not sorted, so the order in which the butlers are
    // visited is part of the check.
    EXPECT_EQ(seen, (std::vector<std::pair<double, double>>{{135, 3}, {265, 5}, {395, 4}}));
    auto* screen = eng::find<obj_readable_room1>();
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->image_xscale, 8);
    EXPECT_EQ(screen->image_yscale, 1.5);
}

}  // namespace
