// The second mouse room on the alternate route, as shipped: five times "Proceed" walks Vrell and
// Ivrana into the wall and ends the puzzle in ice without a mouse; any other answer loses the
// route and hands the plain puzzle over from where they stand.
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/world.h"
#include "game/core/flags.h"
#include "game/core/interact_states.h"
#include "game/overworld/caterpillar.h"
#include "game/overworld/markers.h"
#include "game/overworld/musicers.h"
#include "game/puzzles/mice/holemouse.h"
#include "game/puzzles/mice/mice_rooms.h"
#include "game/puzzles/mice/rotation.h"
#include "game/text/obj_choicer.h"
#include "tests/game/story/story_fixture.h"

namespace {

using namespace velflags;
using namespace ow_test;

class Mice2Route : public story_test::ShippedRooms {
protected:
    void SetUp() override {
        ShippedRooms::SetUp();
        global.darkzone = 1;
        global.chapter = 2;
        global.plot = 75;
        global.char_ = {1, 4, 0};
        global.flag[sidebprogress] = 4;
        global.flag[sidebfailed] = 0;
    }
    static obj_controller_city_mice2* ctl() { return eng::find<obj_controller_city_mice2>(); }
    // Enters the room and steps Vrell over the line that starts the scene.
    void walk_in() {
        go("room_dw_city_mice2");
        frame(3);
        if (obj_mainchara* p = hero()) p->x = 290;
        frame(2);
    }
    // Reads every box and answers each choice in turn (0 the first label, 1 "Proceed"); the
    // labels of every choice box met are kept. Stops once the scene is over either way.
    std::vector<std::string> answer(const std::vector<int>& answers) {
        std::vector<std::string> first_labels;
        size_t next = 0;
        bool choosing = false;
        for (int i = 0; i < 12000; ++i) {
            obj_controller_city_mice2* c = ctl();
            if (!c || (c->weird == 0 && c->icon == 3) || c->victory == 2) break;
            const bool box = eng::exists<obj_choicer_neo>();
            if (choosing && !box) {
                choosing = false;
                release_all();
                ++next;
            }
            if (box && next >= answers.size()) break;
            if (box && next < answers.size()) {
                if (!choosing) first_labels.push_back(global.choicemsg[0]);
                choosing = true;
                hold({answers[next] == 0 ? left : right});
                frame();
                press(confirm);
                continue;
            }
            if (i % 2 == 0)
                press(confirm);
            else
                frame();
        }
        EXPECT_EQ(next, answers.size()) << "every choice was asked";
        return first_labels;
    }
    static int count_of(const char* type) {
        int n = 0;
        eng::with<eng::Instance>([&](eng::Instance& i) { n += i.object_name() == type; });
        return n;
    }
};

TEST_F(Mice2Route, FiveProceedsFreezeThePuzzleWithoutAMouseAndMoveTheRouteOn) {
    walk_in();
    ASSERT_TRUE(ctl());
    EXPECT_EQ(ctl()->weird, 1);
    const std::vector<std::string> labels = answer({1, 1, 1, 1, 1});
    ASSERT_EQ(labels.size(), 5u);
    EXPECT_NE(labels[0].find("solve"), std::string::npos) << labels[0];
    for (size_t i = 1; i < labels.size(); ++i) EXPECT_NE(labels[i].find("Sorry"), std::string::npos) << labels[i];
    frame();
    EXPECT_EQ(ctl()->victory, 2);
    EXPECT_EQ(global.flag[sidebprogress], 5);
    EXPECT_EQ(global.flag[sidebfailed], 0);
    EXPECT_EQ(global.flag[mice2solved], 1);
    EXPECT_EQ(global.plot, 77);
    EXPECT_EQ(global.flag[menulock], 0);
    EXPECT_EQ(global.interact, interact::free);
    // The switch and the two levers stand as ice; the wall and the way back are open.
    EXPECT_EQ(count_of("obj_frozennpc"), 3);
    EXPECT_FALSE(eng::exists<obj_mice2_switch>());
    EXPECT_FALSE(eng::exists<obj_rotationController_track>());
    EXPECT_EQ(count_of("obj_forcefield"), 0);
    EXPECT_FALSE(eng::exists<obj_holemouse>()) << "no mouse was ever let out";
    EXPECT_EQ(hero()->x, 708);
    EXPECT_EQ(hero()->y, 258);
    auto* f = eng::find<obj_caterpillarchara>();
    ASSERT_TRUE(f);
    EXPECT_EQ(f->x, 760);
    EXPECT_EQ(f->y, 240);
    EXPECT_TRUE(f->visible);
    EXPECT_EQ(inst(ctl()->ivranamarker), nullptr) << "the stand-in for Ivrana is gone";
}

TEST_F(Mice2Route, EveryProceedStepsThePartyTowardsTheWall) {
    walk_in();
    answer({1, 1});
    // Stopped at the third question: two steps taken from (410, 240) and (484, 222).
    ASSERT_EQ(ctl()->icon, 7);
    EXPECT_EQ(hero()->x, 410 + 160);
    auto* f = eng::find<obj_caterpillarchara>();
    ASSERT_TRUE(f);
    EXPECT_EQ(f->x, 484 + 160);
    EXPECT_TRUE(f->visible);
    EXPECT_EQ(global.interact, interact::scene) << "Vrell is held while she asks";
    EXPECT_EQ(global.flag[sidebprogress], 4);
}

TEST_F(Mice2Route, TheFirstAnswerAtAnyQuestionLosesTheRouteAndGivesThePlainPuzzleBack) {
    struct Case {
        int proceeds;
        double vrell_x;
    } cases[] = {{0, 410}, {4, 716}};
    for (const Case& c : cases) {
        SetUp();
        walk_in();
        std::vector<int> answers(size_t(c.proceeds), 1);
        answers.push_back(0);
        answer(answers);
        frame();
        ASSERT_TRUE(ctl());
        EXPECT_EQ(ctl()->weird, 0) << c.proceeds;
        EXPECT_EQ(ctl()->icon, 3);
        EXPECT_EQ(global.flag[sidebfailed], 1);
        EXPECT_EQ(global.flag[sidebprogress], 4);
        EXPECT_EQ(global.flag[mice2solved], 0);
        EXPECT_EQ(global.interact, interact::free);
        EXPECT_EQ(global.facing, 0);
        EXPECT_EQ(global.flag[menulock], 1) << "held until the plain puzzle's ending";
        EXPECT_EQ(hero()->x, c.vrell_x) << "the steps already taken stay";
        EXPECT_TRUE(eng::exists<obj_musicer_city>());
        EXPECT_EQ(count_of("obj_forcefield"), 2) << "the way back is shut, the wall still up";
        // The levers work at once.
        auto* lever = eng::find<obj_rotationController_track>();
        ASSERT_TRUE(lever);
        frame(3);
        scr_interact(*lever);
        EXPECT_TRUE(lever->rotate);
    }
}

TEST_F(Mice2Route, OnlyTheRoutesSecondPhaseChangesTheRoom) {
    struct Case {
        double progress, failed, weird;
    } cases[] = {{4, 0, 1}, {6.5, 0, 1}, {3, 0, 0}, {7, 0, 0}, {5, 1, 0}, {0, 0, 0}};
    for (const Case& c : cases) {
        SetUp();
        global.flag[sidebprogress] = c.progress;
        global.flag[sidebfailed] = c.failed;
        walk_in();
        ASSERT_TRUE(ctl());
        EXPECT_EQ(ctl()->weird, c.weird) << c.progress << " " << c.failed;
    }
}

}  // namespace
