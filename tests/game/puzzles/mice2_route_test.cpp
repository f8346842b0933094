// The second mouse room on the alternate route, as shipped: five times "Proceed" walks Vrell and
// Ivrana into the wall and ends the puzzle in ice without a mouse; any other answer loses the
// route and hands the plain puzzle over from where they stand.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <iostream>
#include <set>
#include <string>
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
#include "tests/game/overworld/world_check.h"
#include "tests/game/story/story_fixture.h"

namespace {

using namespace velflags;
using namespace ow_test;

// Fixture for the alternate route. Rooms are entered only after the state is set, so a test that
// wants other flags changes them between SetUp and walk_in or go. Some tests call SetUp again
// inside a loop to start each case from the same state.
class Mice2Route : public story_test::ShippedRooms {
protected:
    void SetUp() override {
        ShippedRooms::SetUp();
        global.darkzone = 1;
        global.chapter = 2;
        global.plot = 75;
        global.char_ = {1, 4, 0};
        // Progress 4 with failed 0 is one of the pairs that make the controller come up with weird
        // at 1; OnlyTheRoutesSecondPhaseChangesTheRoom checks others on both sides.
        global.flag[sidebprogress] = 4;
        global.flag[sidebfailed] = 0;
    }
    static obj_controller_city_mice2* ctl() { return eng::find<obj_controller_city_mice2>(); }
    // Enters the room and steps Vrell over the line that starts the scene.
    void walk_in() {
        go("room_dw_city_mice2");
        frame(3);
        // Only x is changed, so Vrell keeps the height at which he came in. The frames before let
        // the room settle, and those after let the controller notice him.
        if (obj_mainchara* p = hero()) p->x = 290;
        frame(2);
    }
    // Reads every box and answers each choice in turn (0 the first label, 1 "Proceed"); the
    // labels of every choice box met are kept. Stops once the scene is over either way.
    std::vector<std::string> answer(const std::vector<int>& answers) {
        std::vector<std::string> first_labels;
        size_t next = 0;
        bool choosing = false;
        // The cap keeps a stuck scene from hanging the test; the count of answers checked after
        // the loop then reports it.
        for (int i = 0; i < 12000; ++i) {
            obj_controller_city_mice2* c = ctl();
            // Three ways out: the controller is gone, the route is lost and the plain puzzle is
            // running (weird 0, icon 3), or the frozen ending is reached (victory 2).
            if (!c || (c->weird == 0 && c->icon == 3) || c->victory == 2) break;
            const bool box = eng::exists<obj_choicer_neo>();
            // An answer counts as given only once its box has closed. A box can stay up for
            // several passes, and counting it on sight would use up several answers on one
            // question.
            if (choosing && !box) {
                choosing = false;
                release_all();
                ++next;
            }
            // A box with no answer left for it stops the loop and stays open, its label not
            // recorded. With {1, 1} the scene is thus left standing at the third question.
            if (box && next >= answers.size()) break;
            if (box && next < answers.size()) {
                // choosing is still false on the first pass that sees a box, so each answered box
                // adds one label however long it stays up.
                if (!choosing) first_labels.push_back(global.choicemsg[0]);
                choosing = true;
                // The direction gets a frame of its own before confirm is pressed, and stays held
                // until the box has closed.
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
        // EXPECT and not ASSERT, because gtest's ASSERT macros return without a value and cannot
        // be used in a function that returns one.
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
    // The first label tells the questions apart: the opening one offers to solve the puzzle, the
    // four after it begin from an apology.
    EXPECT_NE(labels[0].find("solve"), std::string::npos) << labels[0];
    for (size_t i = 1; i < labels.size(); ++i) EXPECT_NE(labels[i].find("Sorry"), std::string::npos) << labels[i];
    // answer stops on the pass that sees victory at 2, so one more frame runs before the end state
    // is read.
    frame();
    EXPECT_EQ(ctl()->victory, 2);
    EXPECT_EQ(global.flag[sidebprogress], 5);
    EXPECT_EQ(global.flag[sidebfailed], 0);
    EXPECT_EQ(global.flag[mice2solved], 1);
    EXPECT_EQ(global.plot, 77);
    EXPECT_EQ(global.flag[menulock], 0);
    EXPECT_EQ(global.interact, interact::free);
    // The switch and the three levers stand as ice; the wall and the way back are open.
    EXPECT_EQ(count_of("obj_frozennpc"), 4);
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
    // ivranamarker holds a handle, not a pointer; inst looks it up and gives null once that
    // instance no longer exists.
    EXPECT_EQ(inst(ctl()->ivranamarker), nullptr) << "the stand-in for Ivrana is gone";
}

TEST_F(Mice2Route, EveryProceedStepsThePartyTowardsTheWall) {
    walk_in();
    answer({1, 1});
    // Stopped at the third question: two steps taken from (410, 240) and (484, 222).
    ASSERT_EQ(ctl()->icon, 7);
    // Each of these two steps is 80 wide, so 410 becomes 570. Ivrana moves by the same amount,
    // from 484 to 644, which keeps the gap of 74 between them.
    EXPECT_EQ(hero()->x, 410 + 160);
    auto* f = eng::find<obj_caterpillarchara>();
    ASSERT_TRUE(f);
    EXPECT_EQ(f->x, 484 + 160);
    EXPECT_TRUE(f->visible);
    EXPECT_EQ(global.interact, interact::scene) << "Vrell is held while she asks";
    // Progress moves on to 5 at the frozen ending, not with each answer.
    EXPECT_EQ(global.flag[sidebprogress], 4);
}

TEST_F(Mice2Route, TheFirstAnswerAtAnyQuestionLosesTheRouteAndGivesThePlainPuzzleBack) {
    struct Case {
        int proceeds;
        double vrell_x;
    } cases[] = {{0, 410}, {4, 716}};
    for (const Case& c : cases) {
        // gtest runs SetUp once per test, so each case calls it again; otherwise the second would
        // start with the route already lost.
        SetUp();
        walk_in();
        std::vector<int> answers(size_t(c.proceeds), 1);
        // Four proceeds give {1, 1, 1, 1, 0}: the refusal comes at the fifth and last question.
        answers.push_back(0);
        answer(answers);
        frame();
        ASSERT_TRUE(ctl());
        EXPECT_EQ(ctl()->weird, 0) << c.proceeds;
        EXPECT_EQ(ctl()->icon, 3);
        EXPECT_EQ(global.flag[sidebfailed], 1);
        // Losing the route leaves progress where it was; sidebfailed alone records the loss.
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
        // The interaction is called directly, so Vrell need not stand at the lever; the walk
        // itself is tested in Mice2Tracks.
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
        // Must follow SetUp, which writes 4 and 0 into these two flags.
        global.flag[sidebprogress] = c.progress;
        global.flag[sidebfailed] = c.failed;
        walk_in();
        ASSERT_TRUE(ctl());
        EXPECT_EQ(ctl()->weird, c.weird) << c.progress << " " << c.failed;
    }
}

}  // namespace

// ---- The plain puzzle's three tracks, as shipped ----

namespace {

using namespace velflags;

// The plain puzzle, off the route, with Vrell alone: no Ivrana for the mice to run into.
class Mice2Tracks : public Mice2Route {
protected:
    void SetUp() override {
        // Runs first because it sets the party and the progress that the next lines replace.
        Mice2Route::SetUp();
        global.char_ = {1, 0, 0};
        global.flag[sidebprogress] = 0;
    }
};

TEST_F(Mice2Tracks, EachOfTheThreeLeversTurnsItsOwnTrack) {
    go("room_dw_city_mice2");
    std::set<std::string> driven;
    int levers = 0;
    eng::with<obj_rotationController_track>([&](obj_rotationController_track& l) {
        ++levers;
        driven.insert(l.controlled);
        EXPECT_NE(l.track(), nullptr) << l.controlled;
    });
    EXPECT_EQ(levers, 3);
    // Three levers and three different names together mean that no two levers drive the same
    // track.
    EXPECT_EQ(driven, (std::set<std::string>{"obj_rotationTile_track1", "obj_rotationTile_track2",
                                             "obj_rotationTile_track3"}));
    for (const char* t : {"obj_rotationTile_track1", "obj_rotationTile_track2", "obj_rotationTile_track3"}) {
        int n = 0;
        eng::with<rotation_track>([&](rotation_track& r) { n += r.object_name() == t; });
        EXPECT_EQ(n, 1) << t;
    }
}

TEST_F(Mice2Tracks, VrellWalksToEachLeverAndTurnsItsTrackOneSlot) {
    go("room_dw_city_mice2");
    if (auto* c = eng::find<obj_controller_city_mice2>()) c->instance_destroy();  // no intro
    // The ids are gathered first and looked up again later, so no frame runs while the instances
    // are being walked through.
    std::vector<int> levers;
    eng::with<obj_rotationController_track>([&](obj_rotationController_track& l) { levers.push_back(l.id); });
    ASSERT_EQ(levers.size(), 3u);
    for (int id : levers) {
        auto* l = eng::get<obj_rotationController_track>(id);
        world_check::Reach at;
        ASSERT_TRUE(world_check::find_by_search(*l, at)) << l->controlled << " stands where no walk reaches it";
        hero()->x = at.x;
        hero()->y = at.y;
        global.facing = at.facing;
        frame(3);
        press(confirm);
        frame(4);
        ASSERT_TRUE(l->rotate) << l->controlled;
        rotation_track* t = l->track();
        eng::Value before;
        // The first tile's slot stands for the rotation of the whole ring.
        inst(t->tile[0])->get_field("__currentposition", before);
        hold({right});
        frame();
        release_all();
        // The turn takes several frames; the slot is read only after it has had time to finish.
        frame(12);
        eng::Value after;
        inst(t->tile[0])->get_field("__currentposition", after);
        // Slots wrap round: on a ring of 10, slot 9 plus 1 gives fmod(10, 10) = 0.
        EXPECT_EQ(after.num(), std::fmod(before.num() + 1, double(t->tile.size()))) << l->controlled;
        press(cancel);
        frame(4);
        EXPECT_FALSE(l->rotate) << l->controlled;
    }
}

// Every rotation of the three rings is tried with the room's own mice, then from every start the
// tracks can draw the nearest solved rotation is counted in lever turns (one slot each).
TEST_F(Mice2Tracks, FromEveryStartTheMiceCanBeSteeredHomeAndEveryTrackTakesPart) {
    go("room_dw_city_mice2");
    if (auto* c = eng::find<obj_controller_city_mice2>()) c->instance_destroy();  // no intro, no ending
    obj_mainchara* p = hero();
    ASSERT_TRUE(p);
    const obj_rotationController_track* first = nullptr;
    eng::with<obj_rotationController_track>([&](obj_rotationController_track& l) {
        if (l.controlled == "obj_rotationTile_track1") first = &l;
    });
    ASSERT_TRUE(first);
    p->x = first->x - 40;  // where Vrell stands at the first lever: the camera follows him
    p->y = first->y - 10;
    frame(3);
    std::vector<rotation_track*> tracks;
    // Going by name fixes the order, so index 0 is track 1 whatever order the instances are
    // visited in.
    for (const char* name : {"obj_rotationTile_track1", "obj_rotationTile_track2", "obj_rotationTile_track3"})
        eng::with<rotation_track>([&](rotation_track& r) {
            if (r.object_name() == name) tracks.push_back(&r);
        });
    ASSERT_EQ(tracks.size(), 3u);
    std::vector<int> n;
    for (rotation_track* t : tracks) n.push_back(int(t->tile.size()));
    // The run count of 640 and the 9 * 7 * 7 starts below rest on these sizes.
    ASSERT_EQ(n, (std::vector<int>{10, 8, 8}));
    auto rotation = [&](int k) {
        eng::Value v;
        inst(tracks[size_t(k)]->tile[0])->get_field("__currentposition", v);
        return int(v.num());
    };
    auto* hole = eng::find<obj_holemouse_generator>();
    ASSERT_TRUE(hole);
    // Lets the mice out and watches them until the last is gone: did one enter the goal?
    auto run = [&] {
        hole->release(20);
        bool home = false;
        for (int f = 0; f < 400; ++f) {
            frame();
            // The result is latched, since the mouse that got home may be gone by the time the run
            // ends.
            eng::with<obj_holemouse>([&](obj_holemouse& m) { home = home || m.con == 2; });
            // The run cannot end in its first 31 frames, so a room that is still empty just after
            // the release is not taken for a finished one.
            if (f > 30 && !eng::exists<obj_holemouse>() && hole->desIndex == 5) break;
        }
        return home;
    };
    // Drives the track without its lever: move is set for one frame, then cleared while the ring
    // travels on to the next slot.
    auto turn = [&](int k) {
        tracks[size_t(k)]->move = 1;
        frame();
        tracks[size_t(k)]->move = 0;
        frame(11);
    };
    std::set<std::array<int, 3>> solved;
    int runs = 0;
    // A ring turned as often as it has slots is back where it began, so the inner loops leave
    // their rings as they found them and 10 * 8 * 8 different rotations are met.
    for (int a = 0; a < n[0]; ++a, turn(0))
        for (int b = 0; b < n[1]; ++b, turn(1))
            for (int c = 0; c < n[2]; ++c, turn(2)) {
                ++runs;
                // The rotation is read from the tiles because a, b and c only count turns from
                // wherever the rings happened to start.
                if (run()) solved.insert({rotation(0), rotation(1), rotation(2)});
            }
    ASSERT_EQ(runs, 640);
    ASSERT_FALSE(solved.empty());
    // For each solved rotation one ring at a time is put through all its slots while the other two
    // stay. If every slot still solved it, that ring would not matter; kept is at least 1, for the
    // solution itself.
    for (const auto& s : solved)
        for (int k = 0; k < 3; ++k) {
            int kept = 0;
            for (int v = 0; v < n[size_t(k)]; ++v) {
                auto o = s;
                o[size_t(k)] = v;
                kept += solved.count(o) ? 1 : 0;
            }
            EXPECT_LT(kept, n[size_t(k)]) << "track " << k + 1 << " plays no part in a solved rotation";
        }
    // The tracks start anywhere but their last slot.
    int worst = 0, already = 0;
    for (int a = 0; a < n[0] - 1; ++a)
        for (int b = 0; b < n[1] - 1; ++b)
            for (int c = 0; c < n[2] - 1; ++c) {
                const std::array<int, 3> start{a, b, c};
                int best = 1 << 20;
                for (const auto& s : solved) {
                    int turns = 0;
                    for (int k = 0; k < 3; ++k) {
                        // Distance on a ring, by the shorter way round: from slot 1 to slot 9 of
                        // 10, d is 8 and the cost is min(8, 2) = 2 turns.
                        const int d = std::abs(start[size_t(k)] - s[size_t(k)]);
                        turns += std::min(d, n[size_t(k)] - d);
                    }
                    best = std::min(best, turns);
                }
                worst = std::max(worst, best);
                already += best == 0;
            }
    EXPECT_LE(worst, 8) << "lever turns the worst start needs";
    // Integer division makes this 441 / 20 = 22, so at most 21 of the 441 starts may be solved
    // already.
    EXPECT_LT(already, 9 * 7 * 7 / 20) << "most starts need turning";
    std::cout << "solved rotations " << solved.size() << ", worst start " << worst << " turns, " << already
              << " starts already solved\n";
}

}  // namespace
