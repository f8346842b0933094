// The alternate route's late rooms as a player meets them in the shipped rooms: the manhole
// that takes the party under the city to the mansion's front, the bedroom door Zunka goes
// through alone, and the hospital hallway at night where each step towards Ivrana changes
// what she says.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "game/content/npc/obj_npc_sign.h"
#include "game/core/find.h"
#include "game/core/flags.h"
#include "game/core/interact_states.h"
#include "game/overworld/doors.h"
#include "game/overworld/markers.h"
#include "game/story/altroute/bedroom_door.h"
#include "game/story/altroute/hospital_night.h"
#include "game/story/altroute/sewer_entrance.h"
#include "game/text/obj_choicer.h"
#include "game/text/obj_writer.h"
#include "tests/game/story/story_fixture.h"

using namespace velflags;

namespace {

// Drives the alternate route's late rooms by button input and remembers every message line that
// was noted on screen, so a test can ask about a line after its box has closed. SetUp puts a party
// of three in the dark world. Each derived fixture runs it first and then overwrites what its room
// needs, such as the plot, the route stage or the party. The tests write those values before go()
// loads the room, then walk, examine or read, and check the room, the flags and the collected
// lines.
class RouteLateRooms : public story_test::ShippedRooms {
protected:
    void SetUp() override {
        ShippedRooms::SetUp();
        global.darkzone = 1;
        global.char_ = {1, 2, 3};
    }
    std::string room_now() const { return eng::world().room_data()->name; }
    // Tests `done` before each frame, so if it already holds the hero takes no step. The limit
    // turns a blocked walk into a false result instead of an endless loop, and the buttons are
    // released before returning so the direction is not still held in whatever the test does next.
    template <class F>
    bool walk_until(ow_test::Button dir, F done, int limit = 600) {
        for (int i = 0; i < limit && !done(); ++i) {
            hold({dir});
            frame();
        }
        release_all();
        return done();
    }
    // Reads every box and takes answer `answer` at each choice until `done` holds; every line
    // that was on screen is kept in `seen`.
    template <class F>
    bool read_until(F done, int answer = 0, int limit = 8000) {
        // The limit counts passes, not frames. The line on screen is noted before `done` is
        // tested, so the text showing when the condition comes true is kept as well.
        for (int i = 0; i < limit; ++i) {
            note_shown();
            if (done()) return true;
            if (eng::exists<obj_choicer_neo>()) {
                // Answer 0 is the left choice and any other value the right one. A frame passes
                // between the move and the confirm, so the two never fall together.
                press(answer == 0 ? ow_test::left : ow_test::right);
                frame();
                press(ow_test::confirm);
                continue;
            }
            if (i % 2 == 0)
                press(ow_test::confirm);
            else
                frame();
        }
        // The last pass may itself have brought the condition about, so it is tested once more
        // after the loop.
        return done();
    }
    // Keeps the line the writer is on. The message number is a double, so it is checked against
    // both ends of the array before it becomes an index: with three messages only 0, 1 and 2 get
    // through.
    void note_shown() {
        if (!eng::exists<obj_writer>()) return;
        const double n = scr_getmsgno();
        if (n >= 0 && n < double(global.msg.size())) seen.insert(global.msg[size_t(n)]);
    }
    // Matches any part of a kept line, so a test can quote a short fragment and need not know
    // where the box breaks or what else the line holds.
    bool saw(const std::string& part) const {
        for (const std::string& s : seen)
            if (s.find(part) != std::string::npos) return true;
        return false;
    }
    // A set, so a line noted on many frames is stored once and the order of the lines is lost. No
    // SetUp here empties it: a test that calls SetUp again for another case must clear it if it
    // also checks that something was not heard.
    std::set<std::string> seen;
};

// ---- the manhole ----

class Manhole : public RouteLateRooms {
protected:
    // The base SetUp has to run first, because its party of three is replaced here by a party of
    // two. Stage 6 is the lowest at which the manhole is expected to be there.
    void SetUp() override {
        RouteLateRooms::SetUp();
        global.plot = 90;
        global.char_ = {1, 4, 0};
        global.flag[sidebprogress] = 6;
    }
    // Stands over the manhole facing it and examines it.
    void examine() {
        // The hero is placed by coordinates, so this works from wherever the last step left him,
        // and also when there is no manhole, in which case no box is expected to open.
        hero()->x = 590;
        hero()->y = 250;
        global.facing = 0;
        frame(6);
        press(ow_test::confirm);
        frame();
    }
};

TEST_F(Manhole, ClimbingInTakesTheSideStreetsHiddenExitToTheMansionFront) {
    go("room_dw_city_clikkit");
    auto* m = eng::find<obj_weirdroute_sewerEntrance>();
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->image_index, 1) << "drawn open";
    examine();
    ASSERT_TRUE(d_ex()) << "the manhole asks";
    // Answer 0 takes the left choice, which is the one that climbs in.
    ASSERT_TRUE(read_until([] { return !d_ex(); }, 0));
    EXPECT_TRUE(saw("ladder"));
    EXPECT_TRUE(saw("You climb in"));
    frame(2);
    EXPECT_EQ(global.interact, interact::scene) << "no walking off once climbing";
    EXPECT_TRUE(played(altroute::kLadderSound));
    // With the two frames above, this stops three frames short of the descent as counted from the
    // box closing, so a climb that ends clearly too early fails on the next line.
    frame(int(altroute::kSewerDescent) - 5);
    EXPECT_EQ(room_now(), "room_dw_city_clikkit") << "the climb takes its time";
    // The exact frame of the room change is left open: up to 60 more frames are allowed, and the
    // loop stops as soon as the room is another one.
    for (int f = 0; f < 60 && room_now() == "room_dw_city_clikkit"; ++f) frame();
    EXPECT_EQ(room_now(), "room_dw_city_mansion_front");
    frame(2);
    const auto* x = eng::find<obj_markerX>();
    ASSERT_NE(x, nullptr);
    EXPECT_NEAR(hero()->x, x->x, 1) << "out at the marker the route's scene there waits for";
}

TEST_F(Manhole, DecliningLeavesThePartyInTheStreetAndFreeToWalk) {
    go("room_dw_city_clikkit");
    examine();
    // Answer 1 takes the right choice, which declines.
    ASSERT_TRUE(read_until([] { return !d_ex(); }, 1));
    // The wait is there so that a room change coming some time after the box has closed is noticed
    // too, not just one on the same frame.
    frame(200);
    EXPECT_EQ(room_now(), "room_dw_city_clikkit");
    EXPECT_EQ(global.interact, interact::free);
    EXPECT_FALSE(played(altroute::kLadderSound));
    const double x0 = hero()->x;
    // The result of the walk is not used; the comparison below decides. Sixty frames must be
    // enough to cover more than 20 pixels to the left.
    walk_until(ow_test::left, [&] { return hero()->x < x0 - 20; }, 60);
    EXPECT_LT(hero()->x, x0 - 20) << "control came back";
    // And the manhole can be used again.
    examine();
    EXPECT_TRUE(d_ex());
}

TEST_F(Manhole, ThereIsNothingToClimbIntoUntilTheRouteHasPassedTheRival) {
    // The manhole needs both a stage of at least 6 and a route that has not failed. Stage 5 is one
    // short, stage 6 with the failed flag set stays shut, and stage 7 shows that it does not close
    // again right after 6.
    struct Case {
        double progress, failed;
        bool open;
    } cases[] = {{5, 0, false}, {6, 1, false}, {0, 0, false}, {6, 0, true}, {7, 0, true}};
    for (const Case& c : cases) {
        // Each case begins from the fixture's state again. Both flags are then written before the
        // room loads, since the test expects them to decide whether the entrance exists at all.
        SetUp();
        global.flag[sidebprogress] = c.progress;
        global.flag[sidebfailed] = c.failed;
        go("room_dw_city_clikkit");
        EXPECT_EQ(eng::exists<obj_weirdroute_sewerEntrance>(), c.open) << c.progress << " " << c.failed;
        examine();
        EXPECT_EQ(d_ex(), c.open) << c.progress << " " << c.failed;
        // Declines, so that no box stays open into the next case. Where none opened, the condition
        // holds on the first pass and nothing is pressed.
        read_until([] { return !d_ex(); }, 1);
    }
}

// ---- the bedroom door ----

class BedroomDoor : public RouteLateRooms {
protected:
    void SetUp() override {
        RouteLateRooms::SetUp();
        global.plot = 160;
        global.flag[sidebprogress] = 8;
    }
    // Markers are told apart by their sprite, and null means that the shut door is not drawn.
    // Callers look it up again after a scene instead of keeping the pointer.
    static obj_marker* door_picture() {
        obj_marker* found = nullptr;
        eng::with<obj_marker>([&](obj_marker& m) {
            if (m.sprite_index == spr("spr_dw_mansion_door_ivrana")) found = &m;
        });
        return found;
    }
    // Walks up under the bedroom door; whether that led into Ivrana's room.
    bool try_the_door() {
        // Starts from a fixed spot below the door, so the answer does not depend on where the
        // scene left the hero. A shut door uses up the 120 frames with the room unchanged and
        // gives false.
        hero()->x = 555;
        hero()->y = 300;
        frame();
        walk_until(ow_test::up, [&] { return room_now() != "room_dw_mansion_east_4f_b"; }, 120);
        // Lets the room change finish before the name is compared. Ending up in any room other
        // than Ivrana's also counts as false.
        frame(30);
        return room_now() == "room_dw_mansion_ivrana_room";
    }
};

TEST_F(BedroomDoor, ZunkaGoesInAloneAndTheRouteMovesOnWithTheDoorShutBehindHer) {
    go("room_dw_mansion_east_4f_b");
    ASSERT_NE(door_picture(), nullptr);
    auto* scene = eng::find<obj_ch2_scene_sideb_ivranaroom>();
    ASSERT_NE(scene, nullptr);
    // The scene shows that it has begun by taking control away, so the walk ends on the first
    // frame on which the hero is no longer free.
    ASSERT_TRUE(walk_until(ow_test::right, [] { return global.interact != interact::free; }, 600));
    EXPECT_GT(hero()->x, altroute::kBedroomDoorX) << "it waits until Vrell is past the door";
    // The scene's instance goes away when it is over, so its absence serves as the end of the
    // scene.
    ASSERT_TRUE(read_until([] { return !eng::exists<obj_ch2_scene_sideb_ivranaroom>(); }));
    EXPECT_TRUE(saw("Ivrana's room"));
    EXPECT_TRUE(saw("everything is a dream"));
    EXPECT_EQ(global.flag[sidebprogress], 9);
    EXPECT_EQ(global.interact, interact::free);
    EXPECT_EQ(global.facing, 0);
    EXPECT_TRUE(hero()->visible);
    ASSERT_NE(door_picture(), nullptr);
    EXPECT_TRUE(door_picture()->visible) << "the door is shown shut again";
    EXPECT_FALSE(try_the_door()) << "the door stays shut after the scene";
}

TEST_F(BedroomDoor, TheSceneIsOnceButTheDoorStaysShutForTheRestOfTheRoute) {
    global.flag[sidebprogress] = 9;
    go("room_dw_mansion_east_4f_b");
    EXPECT_FALSE(eng::exists<obj_ch2_scene_sideb_ivranaroom>());
    EXPECT_NE(door_picture(), nullptr);
    // The same walk to the right starts the scene at stage 8. Here it must go by with control
    // never taken, which the two checks below confirm.
    walk_until(ow_test::right, [] { return hero()->x > 800; }, 600);
    EXPECT_EQ(global.interact, interact::free);
    EXPECT_EQ(global.flag[sidebprogress], 9);
    EXPECT_FALSE(try_the_door());
}

TEST_F(BedroomDoor, OffTheRouteTheHallwayHasNoSceneAndTheBedroomOpens) {
    for (double failed : {0.0, 1.0}) {
        SetUp();
        // Two ways of being off the route: never on it, at stage 0, and failed at stage 8, the
        // very stage at which the scene would otherwise play. The second shows that the failed
        // flag outweighs the stage.
        global.flag[sidebprogress] = failed == 1 ? 8 : 0;
        global.flag[sidebfailed] = failed;
        go("room_dw_mansion_east_4f_b");
        EXPECT_FALSE(eng::exists<obj_ch2_scene_sideb_ivranaroom>()) << failed;
        EXPECT_EQ(door_picture(), nullptr) << failed;
        EXPECT_TRUE(try_the_door()) << failed;
    }
}

// On the route the Queen never fights on the fourth floor, so nothing there would open the way
// up: the stairs to the roof must stand open from the start.
TEST_F(BedroomDoor, TheStairsToTheRoofStandOpenOnTheRoute) {
    // Stage 9 opens the stairs, but the same stage with the failed flag set does not, and neither
    // does stage 0.
    struct Case {
        double progress, failed;
        bool open;
    } cases[] = {{9, 0, true}, {9, 1, false}, {0, 0, false}};
    for (const Case& c : cases) {
        SetUp();
        global.flag[sidebprogress] = c.progress;
        global.flag[sidebfailed] = c.failed;
        go("room_dw_mansion_east_4f_d");
        hero()->x = 620;
        hero()->y = 150;
        frame();
        walk_until(ow_test::up, [&] { return room_now() != "room_dw_mansion_east_4f_d"; }, 60);
        frame(20);
        // One comparison serves both outcomes: reaching the roof must agree with `open`, so a case
        // that should stay shut fails if the hero gets up there.
        EXPECT_EQ(room_now() == "room_dw_mansion_top", c.open) << c.progress << " " << c.failed;
    }
}

// ---- the route's mansion rooms as shipped ----

class RouteMansion : public RouteLateRooms {
protected:
    void SetUp() override {
        RouteLateRooms::SetUp();
        global.plot = 160;
        global.flag[sidebprogress] = 9;
    }
    // Finds a sign by its sprite, since several signs can share the room, and gives null when none
    // has it. If more than one matched, the last one visited would be returned.
    static eng::Instance* sign_with(const char* sprite) {
        eng::Instance* found = nullptr;
        eng::with<obj_npc_sign>([&](obj_npc_sign& s) {
            if (s.sprite_index == spr(sprite)) found = &s;
        });
        return found;
    }
};

TEST_F(RouteMansion, TheSecretRoomShutsTheBasementAndTheSalesmansDoorSpeaksOnce) {
    // In through a door at the basement side's marker, clear of the room's other doors.
    global.interact = interact::door;
    global.entrance = 20;
    go("room_dw_mansion_east_1f_secret");
    frame(30);
    // Thirty frames after arriving the hero must still be here. Otherwise he was set down on a
    // door that carried him off, and the checks below would look at the wrong room.
    ASSERT_EQ(room_now(), "room_dw_mansion_east_1f_secret");
    EXPECT_FALSE(eng::exists<obj_doorw_musfade>()) << "no way down to the basement";
    eng::Instance* door = sign_with("spr_dw_mansion_door_jubbert");
    ASSERT_NE(door, nullptr);
    // The position is copied once, so both rounds stand at the same spot without going back to the
    // pointer after frames have run.
    const double door_x = door->x, door_y = door->y;
    ASSERT_NE(sign_with("spr_dw_mansion_door_closed"), nullptr);
    // Stand under the salesman's door and examine it, twice.
    std::vector<std::string> first;
    for (int round = 0; round < 2; ++round) {
        hero()->x = door_x;
        hero()->y = door_y + 30;
        global.facing = 2;
        frame(6);
        press(ow_test::confirm);
        ASSERT_TRUE(d_ex()) << "round " << round << " interact " << global.interact;
        const std::vector<std::string> lines = shown();
        // The first round's lines are kept as the measure, and the second examination must show
        // strictly fewer.
        if (round == 0) first = lines;
        else EXPECT_LT(lines.size(), first.size()) << "afterwards only a short refusal";
        read_until([] { return !d_ex(); });
        frame(10);
    }
    // Checked after both rounds, so the flag must stand at 1 and not count the examinations.
    EXPECT_EQ(global.flag[salesmandoor], 1);
}

TEST_F(RouteMansion, OffTheRouteTheSecretRoomKeepsItsWayDown) {
    // Only the stage differs from the test above; the entry is the same, so the way down and the
    // missing door can only come from being off the route.
    global.flag[sidebprogress] = 0;
    global.interact = interact::door;
    global.entrance = 20;
    go("room_dw_mansion_east_1f_secret");
    EXPECT_TRUE(eng::exists<obj_doorw_musfade>());
    EXPECT_EQ(sign_with("spr_dw_mansion_door_jubbert"), nullptr);
}

// ---- the hospital at night ----

class HospitalNight : public RouteLateRooms {
protected:
    // Replaces the base fixture's dark world party with one member in the light world. Stage 19 is
    // the one at which the scene is expected to exist.
    void SetUp() override {
        RouteLateRooms::SetUp();
        global.darkzone = 0;
        global.char_ = {1, 0, 0};
        global.plot = 240;
        global.flag[sidebprogress] = 19;
    }
    // Plays the scene to its end; `steps` lists, for each step, the dialogue it is taken in.
    void play(std::vector<double> steps, int answer = 0) {
        go("room_hospital_hallway");
        // A fatal failure here leaves only this helper; the calling test goes on with its own
        // checks.
        ASSERT_NE(eng::find<obj_ch2_scene_hospital_sideb>(), nullptr);
        // Taken before any button is pressed, so the tests can measure how far the whole scene
        // moved the hero.
        x0 = hero()->x;
        size_t next = 0;
        for (int i = 0; i < 12000 && eng::exists<obj_ch2_scene_hospital_sideb>(); ++i) {
            note_shown();
            // Looked up on each pass, because the scene can end during any frame or press.
            auto* s = eng::find<obj_ch2_scene_hospital_sideb>();
            // In this state nothing is pressed and only time passes.
            if (s->con == -10) {
                frame();
                continue;
            }
            // Steps are used strictly in order, each one only while its dialogue is being written.
            // With {1215, 1216}, right is pressed once during 1215, and the next press to the
            // right waits until 1216 is up. The step comes before the confirm below, which might
            // otherwise close the box first.
            if (next < steps.size() && eng::exists<obj_writer>() && global.msc == steps[next]) {
                press(ow_test::right);
                ++next;
                continue;
            }
            if (eng::exists<obj_choicer_neo>()) {
                press(answer == 0 ? ow_test::left : ow_test::right);
                frame();
                press(ow_test::confirm);
                continue;
            }
            if (i % 2 == 0)
                press(ow_test::confirm);
            else
                frame();
        }
        // Catches a listed dialogue that never came up, which would otherwise look like a scene
        // played with fewer steps.
        EXPECT_EQ(next, steps.size()) << "every step was taken";
    }
    double x0 = 0;
};

TEST_F(HospitalNight, StandingStillHearsHerOutAndTheRouteReachesItsLastStage) {
    play({});
    EXPECT_FALSE(eng::exists<obj_ch2_scene_hospital_sideb>());
    EXPECT_TRUE(saw("Why does Vrell keep coming?"));
    EXPECT_TRUE(saw("something different about Vrell"));
    EXPECT_TRUE(saw("V-Vrell?!"));
    EXPECT_TRUE(saw("A dream is just a dream"));
    EXPECT_TRUE(saw("sound so terrifying")) << "no watch on: the voice";
    EXPECT_TRUE(saw("Hey! Vrell!"));
    EXPECT_TRUE(saw("We should get going"));
    EXPECT_TRUE(saw("Ivrana's favorite things"));
    EXPECT_TRUE(saw("She ran off."));
    EXPECT_FALSE(saw("come any closer"));
    // An exact comparison, since without a step the position must not change at all.
    EXPECT_EQ(hero()->x, x0) << "Vrell never moved";
    EXPECT_EQ(global.flag[hospitalsidebstage], 0);
    EXPECT_EQ(global.flag[sidebprogress], 20);
    EXPECT_EQ(global.interact, interact::free);
}

TEST_F(HospitalNight, EachStepCutsHerOffAndTheSecondMakesHerBegHimToStop) {
    struct Case {
        const char* what;
        std::vector<double> steps;
        double armor;
        double stage;
        const char* heard;   // a line that must be heard
        const char* unheard; // one that must not
        double walked;
    };
    // The stage recorded equals the number of steps taken. One step carries the hero 51 pixels;
    // three carry him 51 + 8.5 + 76.5 = 136. In the one-step cases the armor worn, 14 or 0,
    // decides between the line about the watch and the one about the voice.
    const Case cases[] = {
        {"one step, watch on", {1215}, 14, 1, "wearing my watch", "come any closer", 51},
        {"one step, no watch", {1215}, 0, 1, "sound so terrifying", "come any closer", 51},
        {"two steps, then a third to get past her cry", {1215, 1216, 1217}, 14, 3, "come any closer", "wearing my watch",
         51 + 8.5 + 76.5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        // Without this the third case would fail: "wearing my watch" is heard in the first case
        // and must not be heard in the third.
        seen.clear();
        global.larmor = c.armor;
        play(c.steps);
        EXPECT_TRUE(saw(c.heard));
        EXPECT_FALSE(saw(c.unheard));
        EXPECT_TRUE(saw("Hey! Vrell!"));
        EXPECT_TRUE(saw("She ran off."));
        EXPECT_EQ(global.flag[hospitalsidebstage], c.stage);
        EXPECT_NEAR(hero()->x - x0, c.walked, 0.5);
        EXPECT_EQ(global.flag[sidebprogress], 20);
        EXPECT_EQ(global.interact, interact::free);
    }
}

TEST_F(HospitalNight, HerPleaWaitsForAThirdStepHoweverLongThePlayerReads) {
    go("room_hospital_hallway");
    // Reads on with confirms until the given dialogue is being written, and gives false if it
    // never comes.
    auto until_msc = [&](double msc) {
        return read_until([&] { return eng::exists<obj_writer>() && global.msc == msc; });
    };
    ASSERT_TRUE(until_msc(1215));
    press(ow_test::right);
    ASSERT_TRUE(until_msc(1216));
    press(ow_test::right);
    ASSERT_TRUE(until_msc(1217));
    // Three hundred confirms with a frame after each one, far more than an ordinary box needs to
    // close.
    for (int i = 0; i < 600; ++i) i % 2 ? frame() : press(ow_test::confirm);
    EXPECT_EQ(global.msc, 1217) << "confirming does not close her cry";
    EXPECT_TRUE(d_ex());
    EXPECT_EQ(global.flag[sidebprogress], 19);
}

TEST_F(HospitalNight, OnlyAtItsOwnStepOfTheRoute) {
    // Stages well below 19 and the one just above it, which is where the scene itself leaves the
    // route.
    for (double progress : {0.0, 9.0, 20.0}) {
        SetUp();
        global.flag[sidebprogress] = progress;
        go("room_hospital_hallway");
        // Gives a scene that starts late the time to show itself before its absence is checked.
        frame(150);
        EXPECT_FALSE(eng::exists<obj_ch2_scene_hospital_sideb>()) << progress;
        EXPECT_EQ(global.interact, interact::free) << progress;
        EXPECT_FALSE(d_ex()) << progress;
    }
}

}  // namespace
