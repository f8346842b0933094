// The first mouse room's watch on its exits, walked into by the player while the mice are out:
// Ivrana pleads three times and sets Vrell back a little further each time;
// the way back up is met with its own lines.
#include <gtest/gtest.h>

#include <string>

#include "game/core/interact_states.h"
#include "game/overworld/obj_mainchara.h"
#include "game/puzzles/mice/mice_rooms.h"
#include "game/text/obj_dialoguer.h"
#include "tests/game/story/story_fixture.h"

namespace {

using namespace ow_test;

class MiceRoom1Exits : public story_test::ShippedRooms {
protected:
    void SetUp() override {
        ShippedRooms::SetUp();
        global.darkzone = 1;
        global.chapter = 2;
        global.plot = 70;
        global.char_ = {1, 4, 0};
    }
    static obj_mouseSpawnSwitch* watch() { return eng::find<obj_mouseSpawnSwitch>(); }
    // Into the room as the player stands once Ivrana's first scare is over and the mice are
    // still out: the watch is on and the player walks.
    void settle_in() {
        go("room_dw_city_mice");
        ASSERT_NE(watch(), nullptr);
        frame(5);
        watch()->introCon = 6;
        watch()->introFinished = 1;
        global.interact = interact::free;
        frame();
    }
    // Walks the player until a box opens (at most `frames`); what it says first.
    std::string walk_until_told(Button b, int frames = 200) {
        hold({b});
        for (int i = 0; i < frames && !eng::exists<obj_dialoguer>(); ++i) frame();
        release_all();
        std::string all;
        if (eng::exists<obj_dialoguer>())
            for (const std::string& m : global.msg) all += m;
        return all;
    }
};

TEST_F(MiceRoom1Exits, WalkingOutPleadsThreeTimesAndSetsThePlayerBackEachALittleFurther) {
    settle_in();
    obj_mainchara* p = hero();
    const char* pleas[3] = {"leave yet", "really leaving", "homework"};
    double line = watch()->leaveTrigger;
    for (const char* plea : pleas) {
        const std::string said = walk_until_told(down);
        EXPECT_NE(said.find(plea), std::string::npos) << said;
        ASSERT_TRUE(read_until([] { return !eng::exists<obj_dialoguer>() && global.interact == interact::free; }, 600));
        EXPECT_EQ(p->y, line - 1) << plea << ": set back just above the line";
        EXPECT_EQ(room_name(), "room_dw_city_mice");
        EXPECT_GT(watch()->leaveTrigger, line) << "the line moves down";
        line = watch()->leaveTrigger;
    }
}

TEST_F(MiceRoom1Exits, GoingBackUpIsTurnedAroundWithItsOwnLines) {
    settle_in();
    obj_mainchara* p = hero();
    const char* lines[2] = {"came from", "scared of mice"};
    for (const char* l : lines) {
        p->y = 90;
        const std::string said = walk_until_told(up);
        EXPECT_NE(said.find(l), std::string::npos) << said;
        ASSERT_TRUE(read_until([] { return !eng::exists<obj_dialoguer>() && global.interact == interact::free; }, 600));
        EXPECT_EQ(p->y, 81) << l;
        EXPECT_EQ(room_name(), "room_dw_city_mice");
    }
}

}  // namespace
