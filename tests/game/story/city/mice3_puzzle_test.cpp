// The third mouse puzzle as shipped: its opening, Ivrana's first leap, the rival's arrival
// and the tenth letter leading through the closing scene to the solve (story 78), the
// alternate route where Ivrana solves it alone, and the tower platforms' own cycle.
#include <gtest/gtest.h>

#include "engine/assets/sprite_index.h"
#include "engine/core/room.h"
#include "engine/core/world.h"
#include "game/core/flags.h"
#include "game/cutscene/master.h"
#include "game/overworld/caterpillar.h"
#include "game/content/npc/obj_npc_sign.h"
#include "game/overworld/obj_savepoint.h"
#include "game/story/city/mice3_monologue.h"
#include "game/story/city/mice3_puzzle.h"
#include "game/story/city/mice3_towers.h"
#include "game/util/names.h"
#include "tests/game/story/city/mice3_fixture.h"
#include "tests/game/story/story_fixture.h"

using namespace ow_test;

namespace {

// These tests enter the shipped room, so the puzzle, fence, towers and layers come from the room
// itself. What they steer by hand is the score and the story flags.
class MicePuzzle3 : public mice3_test::Mice3Shipped {};

TEST_F(MicePuzzle3, TheOpeningTheFirstLeapTheRivalAndTheTenthLetterSolveIt) {
    // The result is kept and asserted only after the controller is found, so that a failure can
    // report how far con and interact got.
    const bool opened = read_the_opening();
    obj_controller_city_mice3* c = puzzle();
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(eng::count<obj_rotationtile_tower>(), 2);
    ASSERT_TRUE(opened) << "the opening never handed the console over; con " << c->con << " interact " << global.interact;
    EXPECT_EQ(global.interact, 0);
    EXPECT_EQ(global.flag[menulock], 1) << "the menu stays locked through the puzzle";
    for (const char* l : {"BG_Tiles_HiddenPath", "BG_Tiles_HiddenPath_Sidewalk"}) {
        ASSERT_GE(eng::layer_get_id(l), 0) << l;
        EXPECT_FALSE(eng::layer_get_visible(eng::layer_get_id(l))) << l << " shows before the solve";
    }
    EXPECT_GE(c->micescore, 1) << "Ivrana landed on the first switch";
    obj_mouseTowerTrigger* console = take_the_console();
    ASSERT_NE(console, nullptr) << "the console engages";
    EXPECT_TRUE(c->towerinit) << "play began with the console";
    // The platform controller reaches init 2 only through play having begun. TowerPlatforms below
    // writes the same value by hand to start its cycle without a console.
    EXPECT_EQ(eng::find<obj_masterPlatformController>()->init, 2);
    // Ivrana's first leap, as the scared Ivrana reports it.
    c->exttrig = eng::Value("success");
    // The report and the score are set together, as a landing would leave them. From here con has
    // to climb to 22, where the rival arrives, and then settle on 23, where his speech runs.
    c->micescore = 2;
    ASSERT_TRUE(confirm_until([&] { return c->con >= 22; }, 3000)) << "the rival never came";
    ASSERT_TRUE(confirm_until([&] { return c->con == 23; }, 200));
    EXPECT_TRUE(eng::exists<obj_event_mouse3_ulwickmonologue>()) << "his speech runs beside the puzzle";
    // Writing the score straight to 10 skips the remaining switches. One frame is enough for the
    // controller to notice it, set solve to 1 and remove the speech.
    c->micescore = 10;
    frame();
    EXPECT_EQ(c->solve, 1);
    EXPECT_FALSE(eng::exists<obj_event_mouse3_ulwickmonologue>()) << "the solve cuts the speech off";
    // Both conditions are needed: the plot reaching 78 alone would not show that the closing scene
    // has handed control back.
    ASSERT_TRUE(confirm_until([&] { return global.plot >= 78 && global.interact == 0; }, 4000));
    frame(3);
    EXPECT_EQ(global.flag[mice3solved], 1);
    EXPECT_EQ(global.flag[menulock], 0);
    EXPECT_EQ(c->con, 40);
    EXPECT_EQ(c->fakeWall, eng::noone) << "the hidden path is open";
    for (const char* l : {"BG_Tiles_HiddenPath", "BG_Tiles_HiddenPath_Sidewalk"})
        EXPECT_TRUE(eng::layer_get_visible(eng::layer_get_id(l))) << l << " stays hidden after the solve";
    EXPECT_EQ(eng::count<obj_savepoint>(), 1);
    EXPECT_EQ(eng::find<obj_dw_city_mice3Fence>()->image_index, 1);
}

TEST_F(MicePuzzle3, OnTheAlternateRouteIvranaSolvesItAloneInTheDark) {
    // Progress 5 with the failed flag at 0 is what puts the controller on its weird branch. Both
    // are set before the room is entered, so the controller finds them when it starts.
    global.flag[sidebprogress] = 5;
    global.flag[sidebfailed] = 0;
    go("room_dw_city_mice3");
    obj_controller_city_mice3* c = puzzle();
    ASSERT_NE(c, nullptr);
    EXPECT_TRUE(c->weird);
    const bool solved = confirm_until([&] { return global.plot >= 78 && global.interact == 0; }, 4000);
    ASSERT_TRUE(solved) << "con " << c->con << " interact " << global.interact << " solve " << c->solve;
    EXPECT_EQ(global.flag[mice3solved], 1);
    // This route ends with solve at 2, where the ordinary one gives 1 on the tenth letter. With
    // micescore still 0, the score cannot have been what solved it.
    EXPECT_EQ(c->solve, 2);
    EXPECT_EQ(c->micescore, 0) << "she never steps on a switch";
    EXPECT_EQ(eng::count<obj_savepoint>(), 0) << "no save point on this route";
    // Any tower still present must have y at 480 or beyond, well below the 240 at which a platform
    // in play stands.
    eng::with<obj_rotationtile_tower>([](obj_rotationtile_tower& t) { EXPECT_GE(t.y, 480); });
    EXPECT_EQ(eng::find<obj_dw_city_mice3Fence>()->image_index, 1);
}

// With the solved flag set, entering the room makes neither the puzzle nor its platforms, and the
// fence already shows the frame that the solve would give it.
TEST_F(MicePuzzle3, ASolvedRoomComesBackSolved) {
    global.plot = 80;
    global.flag[mice3solved] = 1;
    go("room_dw_city_mice3");
    EXPECT_EQ(puzzle(), nullptr);
    EXPECT_EQ(eng::count<obj_masterPlatformController>(), 0);
    EXPECT_EQ(eng::count<obj_rotationtile_tower>(), 0);
    EXPECT_EQ(eng::find<obj_dw_city_mice3Fence>()->image_index, 1);
    int blocks = 0;
    // The comparison adds 1 for a sign with the solved block sprite and 0 for another sign, so
    // different signs in the room do not disturb the count.
    eng::with<obj_npc_sign>([&](obj_npc_sign& s) { blocks += s.sprite_index == eng::sprite_find("spr_npc_block_solved"); });
    EXPECT_EQ(blocks, 3) << "the readable blocks stand only once it is solved";
}

// This drives the platform controller alone, without the puzzle controller, so platforms change
// only by their own countdown or by a request written in the test.
class TowerPlatforms : public npc_test::Talk {
protected:
    obj_masterPlatformController* pc = nullptr;
    void SetUp() override {
        Talk::SetUp();
        global.darkzone = 1;
        in_room("room_dw_city_mice3", 640, 480, 40);
        pc = eng::instance_create<obj_masterPlatformController>(0, 0);
        // The controller gets one frame of its own before active and init are written, so its
        // start-up comes first and the state forced here follows it.
        frame();
        pc->active = 1;
        pc->init = 2;
    }
};

TEST_F(TowerPlatforms, TheStarterIsAlwaysPatternFourAndOthersNeverLandAt260OnPatternThree) {
    auto* first = static_cast<obj_rotationtile_tower*>(pc->current());
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->pattern, 4);
    EXPECT_EQ(first->patidealy, 260);
    // Sixty platforms are sampled because the pattern and starting turn vary from one to the next.
    // Each is destroyed at once, so the samples do not pile up beside the controller's own pair.
    for (int i = 0; i < 60; ++i) {
        auto* t = eng::instance_create<obj_rotationtile_tower>(380, 240);
        t->set_up();
        if (t->pattern == 3) { EXPECT_NE(t->patidealy, 260); }
        // The offset must stay below tilemax minus 1: with a tilemax of 8, for example, 6 would
        // pass and 7 would fail.
        EXPECT_LT(t->ring_offset, t->tilemax - 1) << "the last starting turn never comes up";
        t->instance_destroy();
    }
}

TEST_F(TowerPlatforms, AFallenPlatformBringsTheNextOneInAndANewOneRises) {
    auto* first = pc->current();
    // Both ids are taken before time runs, since the first platform will be destroyed and the
    // second will have moved up from the waiting place by the time they are compared.
    const int first_id = first->id;
    const double second_id = pc->plat[1];
    // After these 480 frames the first platform must have failed but still exist, which catches it
    // in the middle of its fall.
    frame(480);
    auto* falling = static_cast<obj_rotationtile_tower*>(eng::get<obj_rotationtile_tower>(first_id));
    ASSERT_NE(falling, nullptr);
    EXPECT_EQ(falling->failure, 1) << "the countdown ran out";
    // The wait ends as soon as currentPlatform leaves 1, with 120 frames as the limit, so the
    // fall's exact length is not fixed by the test.
    for (int i = 0; i < 120 && pc->currentPlatform == 1; ++i) frame();
    EXPECT_EQ(eng::get<obj_rotationtile_tower>(first_id), nullptr);
    EXPECT_EQ(pc->currentPlatform, 2);
    // The advance only starts the movement. These frames let the waiting platform reach x 160 and
    // its replacement finish rising at 380, 240 before positions are compared.
    frame(40);
    EXPECT_EQ(pc->current()->id, second_id);
    EXPECT_DOUBLE_EQ(pc->current()->x, 160) << "the waiting platform slid into the left place";
    ASSERT_NE(pc->next(), nullptr);
    EXPECT_DOUBLE_EQ(pc->next()->x, 380) << "a new one rose into the right place";
    EXPECT_DOUBLE_EQ(pc->next()->y, 240);
}

// A request is a flag, not a counter. Two are written five frames apart under the freeze, and
// after 40 frames currentPlatform is still 1; once unfrozen it goes to 2, not 3. By then the pause
// is over, so a third request gives 3 within one frame, while a fourth straight after it is still
// waiting five frames later.
TEST_F(TowerPlatforms, RequestsBeforeAnAdvanceCountOnceAndFreezingHoldsIt) {
    pc->freeze = 1;
    pc->makenewplatform = 1;
    frame(5);
    pc->makenewplatform = 1;
    frame(35);
    EXPECT_EQ(pc->currentPlatform, 1) << "frozen, nothing advances";
    pc->freeze = 0;
    frame(40);
    EXPECT_EQ(pc->currentPlatform, 2) << "two requests, one advance";
    pc->makenewplatform = 1;
    frame();
    EXPECT_EQ(pc->currentPlatform, 3) << "30 frames after the last one, a new request goes through";
    pc->makenewplatform = 1;
    frame(5);
    EXPECT_EQ(pc->currentPlatform, 3) << "the next advance waits 30 frames";
}

TEST_F(TowerPlatforms, ASwitchCountsOnceAndPlaysTheLetterOfItsPoint) {
    auto* c = eng::instance_create<obj_controller_city_mice3>(0, 0);
    // Starting from 2 makes this switch the third point, so the sound to expect is the one for a
    // score of 3.
    c->micescore = 2;
    auto* s = eng::instance_create<obj_mice3_platSwitch>(500, 100);
    // The trigger area takes the place of whoever lands on the switch. It stays there through the
    // later frames, which is what shows that a switch still held adds no second point.
    auto* stand = eng::instance_create<obj_trigger_area>(500, 100);
    frame();
    EXPECT_EQ(c->micescore, 3);
    EXPECT_TRUE(played("snd_speak_and_spell_O"));
    frame(5);
    EXPECT_EQ(c->micescore, 3) << "a switch counts once";
    EXPECT_EQ(s->image_index, 1);
    stand->instance_destroy();
}

}  // namespace

namespace {

// Unlike the tests above, these reach the console with the direction and confirm keys, so walls,
// facing and reach matter as well as the puzzle's state.
class MiceConsoleOnFoot : public mice3_test::Mice3Shipped {};

// Once the opening hands the console over, Vrell walks round the block beside it, up to it, and
// presses confirm facing it: the console takes his keys, and holding right or left turns the
// tower it works.
TEST_F(MiceConsoleOnFoot, VrellWorksTheConsoleByWalkingUpToIt) {
    ASSERT_TRUE(read_the_opening());
    ASSERT_TRUE(hero());
    auto* console = eng::find<obj_mouseTowerTrigger>();
    ASSERT_TRUE(console);
    walk_until_still({ow_test::right}, 11);
    walk_until_still({ow_test::up}, 300);
    // Confirm acts on what he faces, so the facing is asserted first; otherwise a wrong approach
    // would look like a console that does not answer.
    ASSERT_EQ(global.facing, 2);
    press(ow_test::confirm);
    frame(3);
    ASSERT_TRUE(console->rotate) << "confirm facing the console at (" << double(hero()->x) << ","
                                 << double(hero()->y) << ") did nothing";
    EXPECT_TRUE(puzzle()->towerinit) << "play began with the console";
    auto* tower = static_cast<obj_rotationtile_tower*>(eng::find<obj_masterPlatformController>()->current());
    ASSERT_TRUE(tower);
    // His place is recorded after the console has engaged, so any difference later can only come
    // from the keys held below.
    const double x0 = hero()->x, y0 = hero()->y;
    // Right must give the tower a move of 1 and left a move of -1. The release and two idle frames
    // between them keep the first key from mixing with the second.
    for (const auto& [key, move] : {std::pair{ow_test::right, 1.0}, std::pair{ow_test::left, -1.0}}) {
        hold({key});
        frame(3);
        EXPECT_EQ(tower->move, move) << "key " << int(key);
        release_all();
        frame(2);
    }
    EXPECT_EQ(hero()->x, x0) << "Vrell stays at the console while it has his keys";
    EXPECT_EQ(hero()->y, y0);
}

// The only way in is the clikkit street's east stairs. They must land Vrell on the console's side
// of the fake wall: there he reaches the opening's trigger and then the console, by input alone.
TEST_F(MiceConsoleOnFoot, TheStreetStairsLeadToTheConsole) {
    global.plot = 75;
    // The flag is set before the street is entered so that its pop-up does not stand in the way of
    // the walk.
    global.flag[velflags::enc_clikkitroom] = 2;  // its pop-up already spared
    go("room_dw_city_clikkit");
    ASSERT_TRUE(hero());
    hero()->x = 860;  // the stairs' foot
    hero()->y = 200;
    hold({ow_test::up});
    // Up is held until the room changes, for at most 300 frames. The leading :: picks the
    // one-argument room check at global scope.
    for (int i = 0; i < 300 && !::in_room("room_dw_city_mice3"); ++i) frame();
    release_all();
    ASSERT_TRUE(::in_room("room_dw_city_mice3")) << "the stairs lead nowhere";
    frame(60);
    ASSERT_TRUE(puzzle());
    // A con of 12 or more shows that the opening was triggered from where he landed. The walk that
    // follows is the same as in the test above, so both entries must lead to the same spot.
    ASSERT_TRUE(confirm_until([&] { return puzzle()->con >= 12; }, 2000))
        << "Vrell landed at (" << double(hero()->x) << "," << double(hero()->y)
        << ") and the opening never began; con " << puzzle()->con;
    walk_until_still({ow_test::right}, 11);
    walk_until_still({ow_test::up}, 300);
    press(ow_test::confirm);
    frame(3);
    auto* console = eng::find<obj_mouseTowerTrigger>();
    ASSERT_TRUE(console);
    EXPECT_TRUE(console->rotate) << "the console is out of reach from where the stairs land";
}

}  // namespace
