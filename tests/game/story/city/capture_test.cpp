// Before the mansion: on the main road the party walks in three behind Vrell, the scene
// cages them and the story reaches 99 on the way to the captive room; at 99 the street is
// quiet; on the side route Vrell is found and the story value is left alone.
#include <gtest/gtest.h>

#include "engine/core/world.h"
#include "game/core/flags.h"
#include "game/cutscene/actor.h"
#include "game/overworld/caterpillar.h"
#include "game/screen/screen_fx.h"
#include "game/state/globals.h"
#include "game/story/city/capture.h"
#include "game/story/cyber/capsule.h"
#include "tests/game/story/story_fixture.h"

using namespace ow_test;
using namespace velflags;

namespace {

// Plays the capture street in its shipped room, starting from story value 95 unless a test
// overrides it. A test sets flags and story value, enters the room, puts the hero at a chosen x
// instead of walking him there, and lets confirm_until press on until a global shows that the
// scene has finished. Things that come and go during the scene are noted inside the polling
// condition, because they can be gone when it ends.
class Capture : public story_test::ShippedRooms {
protected:
    void SetUp() override {
        ShippedRooms::SetUp();
        global.darkzone = 1;
        global.plot = 95;
    }
    obj_ch2_city08* scene() { return eng::find<obj_ch2_city08>(); }
};

TEST_F(Capture, TheMainRoadCagesThePartyAndReaches99) {
    go("room_dw_city_mansion_front");
    EXPECT_EQ(global.char_[1], 2);
    EXPECT_EQ(global.char_[2], 3);
    EXPECT_EQ(eng::count<obj_caterpillarchara>(), 3);
    // One pixel past the scene object's own x is enough to start the capture: the capsules are
    // counted after a single frame.
    hero()->x = scene()->x + 1;
    frame();
    EXPECT_EQ(eng::count<obj_ch2_capsule>(), 4);
    bool iris_seen = false, border_window = false;
    ASSERT_TRUE(confirm_until(
        [&] {
            // The scene object is looked up again on each poll and may be null, so nothing is read
            // from it unless it is still there.
            if (obj_ch2_city08* s = scene()) {
                iris_seen = iris_seen || eng::exists<obj_circlezoom>();
                border_window = border_window || s->circle_zoom_timer >= 50;
            }
            return global.plot == 99;
        },
        20000));
    EXPECT_TRUE(iris_seen);
    EXPECT_TRUE(border_window);
    EXPECT_TRUE(eng::exists<obj_persistentfadein>()) << "the way into the mansion fades";
}

TEST_F(Capture, UlwickHavingThePlushChangesExactlyTwoPassages) {
    for (double gift : {1.0, 4.0}) {
        global.flag[giftto] = gift;
        // The previous pass left the story value at 99, where the street stays quiet, so it goes
        // back to 95 before the room is entered again.
        global.plot = 95;
        go("room_dw_city_mansion_front");
        hero()->x = scene()->x + 1;
        bool thought = false, apology = false, searched = false;
        ASSERT_TRUE(confirm_until(
            [&] {
                // Each passage is recognised by a fragment and remembered once seen. With gift 4
                // the first two must turn up and the third must not; with gift 1 it is the
                // reverse.
                for (const std::string& m : global.msg) {
                    thought = thought || m.find("with us just now") != std::string::npos;
                    apology = apology || m.find("thought I saw you") != std::string::npos;
                    searched = searched || m.find("every used game store") != std::string::npos;
                }
                return global.plot == 99;
            },
            20000));
        EXPECT_EQ(thought, gift == 4) << gift;
        EXPECT_EQ(apology, gift == 4) << gift;
        EXPECT_EQ(searched, gift != 4) << gift;
    }
}

TEST_F(Capture, At99TheStreetShowsNothing) {
    global.plot = 99;
    go("room_dw_city_mansion_front");
    hero()->x = 1000;
    frame(10);
    EXPECT_EQ(scene()->con, 999);
    EXPECT_FALSE(eng::exists<obj_actor>());
    EXPECT_FALSE(eng::exists<obj_ch2_capsule>());
}

TEST_F(Capture, TheSideRouteFindsVrellAndLeavesTheStoryValue) {
    global.flag[sidebprogress] = 6;
    global.plot = 97;
    go("room_dw_city_mansion_front");
    EXPECT_TRUE(scene()->weird);
    // The hero spends two frames at 1300 before he is put back at 1190, so the scene first runs
    // with him further east.
    hero()->x = 1300;
    frame(2);
    hero()->x = 1190;
    ASSERT_TRUE(confirm_until([&] { return global.flag[sidebprogress] == 7; }, 20000));
    EXPECT_EQ(global.plot, 97);
    bool knows = false;
    // The whole row is searched, so the test does not depend on which slot the 11 lands in.
    for (double s : global.spell[2]) knows = knows || s == 11;
    EXPECT_TRUE(knows);
}

}  // namespace
