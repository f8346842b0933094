// The mansion's puzzles in their shipped rooms: bridge switches and the mouse lottery, the
// hands, the vases and the house-rules room, the cat paintings' quiz, the balance pot, the
// locks and Hoxby's statue, and the vases on wheels.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/assets/sprite.h"
#include "engine/assets/sprite_index.h"
#include "engine/core/collision.h"
#include "engine/assets/image.h"
#include "game/battle/obj_battlecontroller.h"
#include "game/content/npc/mansion_objects.h"
#include "game/content/npc/obj_npc_room.h"
#include "game/content/npc/obj_npc_sign.h"
#include "game/content/npc/obj_readable_room1.h"
#include "game/core/find.h"
#include "game/core/flags.h"
#include "game/core/interact_states.h"
#include "game/cutscene/actor.h"
#include "game/hazards/chase_enemy.h"
#include "game/hazards/mansion/queen_paintings.h"
#include "game/items/items.h"
#include "game/overworld/caterpillar.h"
#include "game/overworld/doors.h"
#include "game/overworld/markers.h"
#include "game/puzzles/balance/balance_pot.h"
#include "game/puzzles/bridges/bridge_rooms.h"
#include "game/puzzles/bridges/bridges.h"
#include "game/puzzles/vases/vase.h"
#include "game/puzzles/vases/vase_wheels.h"
#include "game/story/mansion/paintings.h"
#include "game/story/mansion/statue.h"
#include "game/text/dialogue_table.h"
#include "game/text/obj_choicer.h"
#include "tests/game/story/reach_fixture.h"

using namespace velflags;

namespace {

// Plays the mansion's puzzles by entering a room, driving its objects and stepping frames until
// flags, counts and positions show the outcome. Some tests walk the player and press confirm,
// which also checks that the way is passable; others call an object's user_event(0) directly,
// which skips the walking. Flags and party must be set before go(), because rooms read them while
// loading. Objects looked up in a room belong to that visit, so tests that enter again look them
// up afresh. Open text boxes are cleared with close_boxes() before a test goes on. The default
// party is one member.
class Puzzles : public story_test::Reach {
protected:
    void SetUp() override {
        Reach::SetUp();
        global.darkzone = 1;
        global.char_ = {1, 0, 0};
    }
    // Lists the set name of each bridge tile, solid or walkable, once per tile. Duplicates stay in
    // so that callers can count the tiles of a set, and sorting makes two lists comparable
    // whatever order the instances come in.
    static std::vector<std::string> tile_sets(bool solid) {
        std::vector<std::string> out;
        if (solid)
            eng::with<obj_soliddark>([&](obj_soliddark& s) {
                // Solid tiles that belong to no bridge set give an empty name and are left out.
                if (!bridge_set_of(s).empty()) out.push_back(bridge_set_of(s));
            });
        else
            eng::with<obj_bridgeSwappable>(
                [&](obj_bridgeSwappable& t) { out.push_back(t.bridgetarget); });
        std::sort(out.begin(), out.end());
        return out;
    }
    // Takes the full set name, such as "a_1", and returns null if no switch has it. If several had
    // it, the last one visited would be returned.
    static obj_bridgeSwapper* switch_for(const char* first) {
        obj_bridgeSwapper* out = nullptr;
        eng::with<obj_bridgeSwapper>([&](obj_bridgeSwapper& s) {
            if (s.bridgetarget == first) out = &s;
        });
        return out;
    }
    static int markers_of(const char* sprite) {
        int n = 0;
        const int s = eng::sprite_find(sprite);
        eng::with<obj_marker>([&](obj_marker& m) { n += m.sprite_index == s; });
        return n;
    }
    // Walks up onto the floor switch `s` from below until his feet are just past its lower edge
    // (or something stops him), faces up and presses confirm, as a player stepping on it does.
    void press_on(const eng::Instance& s) {
        obj_mainchara* p = hero();
        // He is aimed by his collision box, not by his origin. With his x at 100 and a box from
        // 110 to 130, the offset is 20, so a switch centred on 300 gives tx 280.
        const double cx = (s.bbox_left() + s.bbox_right()) / 2;
        const double tx = cx - ((p->bbox_left() + p->bbox_right()) / 2 - p->x);
        // The y at which the lower edge of his box lies 8 px below the lower edge of the switch.
        const double ty = s.bbox_bottom() + 8 - (p->bbox_bottom() - p->y);
        // He must come from below. If he stands higher than ty he first walks down to it. A failed
        // ASSERT leaves only this function, so the calling test still runs on to its own checks.
        if (p->y < ty) {
            ASSERT_TRUE(walk_to(tx, ty, false));
        }
        // Being less than 4 px off to the side is accepted. Otherwise he goes to a point 30 px
        // below ty, which leaves a stretch to walk upwards and so turns him to face the switch.
        if (std::abs(p->x - tx) >= 4) {
            ASSERT_TRUE(walk_to(tx, ty + 30)) << p->x << "," << p->y << " for " << tx;
        }
        hold({ow_test::up});
        double last = -1;
        // Stops at ty, after 60 frames, or as soon as a frame leaves his y unchanged, which means
        // something blocks him. The start value -1 keeps that last check from ending the loop
        // before the first step.
        for (int f = 0; f < 60 && p->y > ty && p->y != last; ++f) {
            last = p->y;
            frame();
        }
        release_all();
        frame();
        press(ow_test::confirm);
    }
    // The tiles of bridge set `set` as drawn: walkable ones first, then solid ones, in `blend`.
    static int tiles_of(const char* set, bool walkable, eng::Color blend) {
        // The blend must match exactly, so a tile of the right set in another tint is not counted.
        int n = 0;
        if (walkable)
            eng::with<obj_bridgeSwappable>([&](obj_bridgeSwappable& t) {
                n += t.bridgetarget == set && t.image_blend == blend;
            });
        else
            eng::with<obj_soliddark>(
                [&](obj_soliddark& t) { n += bridge_set_of(t) == set && t.image_blend == blend; });
        return n;
    }
    void close_boxes() {
        // Limited to 600 rounds so that a box that will not close cannot hang the test. Confirm is
        // pressed on even rounds and a plain frame runs on odd ones, so the button is not pressed
        // on every round.
        for (int i = 0; i < 600 && d_ex(); ++i) {
            // A question is answered with its left choice, so any test that clears a question this
            // way takes that branch.
            if (eng::exists<obj_choicer_neo>() || eng::exists<obj_choicer_old>())
                press(ow_test::left);
            if (i % 2 == 0)
                press(ow_test::confirm);
            else
                frame();
        }
        // One more frame lets whatever was waiting for the box notice that it is gone.
        frame();
    }
};

// ---- Bridges ----

TEST_F(Puzzles, TheHallStartsByTheDoorThePartyCameThrough) {
    struct Case {
        double entrance;
        std::vector<std::string> swapped;
    };
    // Entrance 22 starts with four groups already swapped, 23 with two and 24 with none.
    const Case cases[] = {{22, {"a", "e", "f", "h"}}, {23, {"a", "b"}}, {24, {}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.entrance);
        // Set before go(), since the starting layout is chosen from the entrance as the room
        // loads.
        global.entrance = c.entrance;
        go("room_dw_mansion_bridges");
        frame();
        for (const char* g : {"a", "b", "c", "e", "f", "h"}) {
            obj_bridgeSwapper* s = switch_for((std::string(g) + "_1").c_str());
            ASSERT_NE(s, nullptr) << g;
            // Groups outside the list are checked for 0 as well, so a switch swapped by mistake
            // fails too.
            const bool want = std::find(c.swapped.begin(), c.swapped.end(), g) != c.swapped.end();
            EXPECT_EQ(s->swapped, want ? 1 : 0) << g;
        }
        const auto solid = tile_sets(true);
        EXPECT_EQ(std::count(solid.begin(), solid.end(), "shortcut"), 1)
            << "the shortcut waits for the lever";
    }
}

// The hall's switch, stepped on: the blue block above it stops the player until he presses it;
// then the block is red and he walks into its place; pressed again from there, he is walked off
// onto the switch before the block comes back blue.
TEST_F(Puzzles, ASwitchSteppedOnTurnsTheBlockAboveItRedAndWalkableThenBlueAgain) {
    go("room_dw_mansion_bridges_funny");
    frame(10);
    obj_bridgeSwapper* s = switch_for("b_1");
    ASSERT_NE(s, nullptr);
    // The tile may be tinted blue or still be untinted at this point, so both are counted and the
    // sum must be one.
    ASSERT_EQ(tiles_of("b_2", false, bridge_blue) + tiles_of("b_2", false, eng::c_white), 1)
        << "a solid block";
    obj_soliddark* block = nullptr;
    eng::with<obj_soliddark>([&](obj_soliddark& t) {
        if (bridge_set_of(t) == "b_2") block = &t;
    });
    // The edge is copied as a number because the press turns the solid tile into an object of
    // another type, after which the pointer must not be used.
    const double block_bottom = block->bbox_bottom();
    ASSERT_TRUE(walk_to(1400, 282, false)) << "below the first block";
    ASSERT_TRUE(walk_to(s->mtx, s->mty, false)) << "onto the switch";
    lean(ow_test::up, 20);
    // Being stopped means that his box's top edge rests one pixel under the block's lower edge,
    // give or take 2.
    EXPECT_NEAR(hero()->bbox_top(), block_bottom + 1, 2) << "the blue block stops him";
    press_on(*s);
    frame(3);
    EXPECT_EQ(s->swapped, 1);
    EXPECT_EQ(tiles_of("b_2", true, bridge_red), 1)
        << "the block is drawn red and can be walked on";
    EXPECT_FALSE(eng::exists<obj_actor>()) << "nobody stood on it: no walk";
    EXPECT_EQ(global.interact, interact::free);
    lean(ow_test::up, 20);
    // His top edge must get more than 20 px past the block's lower edge, which a player who was
    // merely stopped by it could not reach.
    EXPECT_LT(hero()->bbox_top(), block_bottom - 20) << "he walks into the block's place";

    // Standing on it, he turns to the switch below him and presses it again.
    hold({ow_test::down});
    // Walking down turns him towards the switch. The loop ends once his feet reach the block's
    // lower edge, while his upper part is still over the block's place, which is what makes the
    // next press walk him off.
    for (int f = 0; f < 60 && hero()->bbox_bottom() < block_bottom; ++f) frame();
    release_all();
    frame();
    ASSERT_LT(hero()->bbox_top(), block_bottom) << "he stands on the block's place";
    press(ow_test::confirm);
    // The walk may start on the press itself or one frame later, so if no actor is there yet, one
    // frame runs and the check is repeated.
    EXPECT_TRUE(eng::exists<obj_actor>() || (frame(), eng::exists<obj_actor>()))
        << "a short walk to the safe point";
    // Both conditions matter: the switch must be back at stage 0 and the actor that walks in his
    // place must be gone before positions are read.
    for (int i = 0; i < 60 && (s->con != 0 || eng::exists<obj_actor>()); ++i) frame();
    frame(2);
    EXPECT_EQ(s->swapped, 0);
    EXPECT_NEAR(hero()->x, s->mtx, 1);
    EXPECT_NEAR(hero()->y, s->mty, 1);
    EXPECT_EQ(tiles_of("b_2", false, bridge_blue), 1) << "the block is back, blue";
    EXPECT_EQ(global.interact, interact::free);
    EXPECT_LE(hero()->bbox_bottom(), 360)
        << "walked off onto the switch, not into the wall below it";
    lean(ow_test::up, 20);
    EXPECT_NEAR(hero()->bbox_top(), block_bottom + 1, 2) << "and stops him again";
    // A sideways step proves that he was not set down inside something solid.
    const double x = hero()->x;
    lean(ow_test::left, 10);
    EXPECT_LT(hero()->x, x - 10) << "he walks on";
}

// The rescue switch walks the butler out (side/meast_bridges.txt); the decoy beside it, stepped on, drops a
// vase; the player who walks into it breaks it and brings the chase, and is forgiven.
TEST_F(Puzzles, TheDecoySteppedOnDropsAVaseAndWalkingIntoItBringsTheChase) {
    go("room_dw_mansion_bridges_funny");
    frame(10);
    auto* c = eng::find<obj_controller_dw_mansion_bridges_funny>();
    ASSERT_NE(c, nullptr);
    obj_bridgeSwapper* rescue = switch_for("a_1");
    ASSERT_NE(rescue, nullptr);
    press_on(*rescue);
    // The flag can be set while the scene still holds the player, so the wait also asks for
    // control to be free before he walks on.
    for (int i = 0;
         i < 300 && (global.flag[funnybridges] != 1 || global.interact != interact::free); ++i)
        frame();
    ASSERT_EQ(global.flag[funnybridges], 1);
    ASSERT_TRUE(eng::exists<obj_npc_room>()) << "the butler is out";

    auto* decoy = eng::find<obj_bridgeSwapper_decoy>();
    ASSERT_NE(decoy, nullptr);
    press_on(*decoy);
    frame(3);
    EXPECT_EQ(global.flag[funnybridges], 2);
    EXPECT_EQ(decoy->image_index, 1) << "the decoy shows pressed";
    auto* v = eng::find<obj_queenvase>();
    ASSERT_NE(v, nullptr);
    EXPECT_LT(v->y, 0) << "it falls from above the view";
    frame(60);
    EXPECT_EQ(v->y, 294) << "it lands";
    EXPECT_EQ(global.interact, interact::free);
    const double vx = v->x;
    // The way leads up to y 120, then sideways to 120 px left of the vase, then down to its level.
    // A straight line could touch the vase too early and break it before the last approach.
    for (const auto& [x, y] :
         {std::pair<double, double>{hero()->x, 120.0}, {vx - 120, 120.0}, {vx - 120, 280.0}})
        ASSERT_TRUE(walk_to(x, y, false)) << "round it, to its west: " << x << "," << y
                                          << " stands " << hero()->x << "," << hero()->y;
    // The result is not checked, because the vase breaks on contact and he need not arrive at its
    // centre.
    walk_to(vx, 280);  // into it
    ASSERT_TRUE(eng::exists<obj_chaseenemy>() || (frame(), eng::exists<obj_chaseenemy>()))
        << "broken, it brings the butler";
    // The butler's talk opens boxes in the middle of the chase, so each round either clears them
    // or runs one frame. Stage 5 marks the end of the whole affair.
    for (int i = 0; i < 600 && c->vaseCrackedCon != 5; ++i) {
        if (d_ex())
            close_boxes();
        else
            frame();
    }
    EXPECT_EQ(c->vaseCrackedCon, 5) << "caught, forgiven, gone";
    EXPECT_EQ(global.interact, interact::free);
    EXPECT_FALSE(eng::exists<obj_chaseenemy>());
}

// ---- The lottery ----

TEST_F(Puzzles, OnePressReleasesThreeMiceAndTheSwitchesDecideWhichBridgeTheyRaise) {
    go("room_dw_mansion_mouseLottery");
    auto* trig = eng::find<obj_lotteryMouseTrigger>();
    ASSERT_NE(trig, nullptr);
    trig->user_event(0);
    int most = 0;
    // The first five frames run in any case, so the loop does not end before the trigger has had
    // time to freeze the player.
    for (int i = 0; i < 300 && (trig->freezeplayer || i < 5); ++i) {
        frame();
        // The largest number seen at one time is kept, because the mice come and go during the
        // run.
        most = std::max(most, eng::count<obj_holemouse_lottery>());
        if (d_ex()) close_boxes();
    }
    EXPECT_EQ(most, 3);
    EXPECT_EQ(global.flag[lotterybridge2], 1) << "the first drop leads to the first builder";
    EXPECT_EQ(global.flag[lotterybridge1], 0);
    EXPECT_EQ(global.flag[micegold_b], 1) << "and past the one-dollar chest";
    EXPECT_EQ(global.interact, interact::free);
    const auto walkable = tile_sets(false);
    // Bridge 1 has four tiles, and all of them must have become walkable.
    EXPECT_EQ(std::count(walkable.begin(), walkable.end(), "bridge1"), 4);

    // Close the first drop: the next mice go on to the second builder; the puzzle ends.
    obj_bridgeSwapper* a = switch_for("a_1");
    ASSERT_NE(a, nullptr);
    // Swapping this switch closes the first drop, which sends the second group of mice to the
    // other builder.
    a->user_event(0);
    frame(2);
    ASSERT_EQ(a->swapped, 1);
    trig->user_event(0);
    // The controller removes itself once both bridges are built, so its absence is the sign that
    // the puzzle is over.
    for (int i = 0; i < 400 && eng::exists<obj_lotterymouseController>(); ++i) {
        frame();
        if (d_ex()) close_boxes();
    }
    EXPECT_EQ(global.flag[lotterybridge1], 1);
    EXPECT_FALSE(eng::exists<obj_lotterymouseController>());
    EXPECT_TRUE(eng::exists<obj_mouseLotteryCompleteHint>());
    // Besides the flag itself, a further press is tried below, since what counts is that the
    // bridge cannot be changed any more.
    EXPECT_EQ(a->inert, 1);
    a->user_event(0);
    frame(2);
    EXPECT_EQ(a->swapped, 1) << "an inert switch ignores presses";
}

// ---- The hands ----

// The lever, walked up to and pulled: the block in the way stops the player until the hands
// high-five; then it is a bridge he walks over, on this visit and the next.
TEST_F(Puzzles, TheLeverPulledOnFootMakesTheHandsHighFiveAndOpensTheWay) {
    go("room_dw_mansion_hands");
    frame(10);
    auto* h = eng::find<obj_controller_mansion_hands>();
    ASSERT_NE(h, nullptr);
    EXPECT_EQ(markers_of("spr_dw_mansion_hands_cutscene"), 1)
        << "only the left hand before the lever";
    ASSERT_TRUE(walk_to(200, 330));
    walk_until_still({ow_test::right});
    // His right edge stays left of 560 while the way is shut. Later his left edge must be past
    // 640, so his whole box has crossed the block's place.
    EXPECT_LT(hero()->bbox_right(), 560) << "the block stops him";
    auto* lever = eng::find<obj_npc_sign>();
    ASSERT_NE(lever, nullptr);
    // Up under the lever, into its foot, and pull.
    ASSERT_TRUE(walk_to(lever->x - 6, 340, true));
    hold({ow_test::up});
    // He is walked up until his top edge is 24 px inside the sign's lower edge, close enough for
    // confirm to reach the lever.
    for (int f = 0; f < 40 && hero()->bbox_top() > lever->bbox_bottom() - 24; ++f) frame();
    release_all();
    frame();
    press(ow_test::confirm);
    frame(2);
    EXPECT_EQ(global.flag[handslever], 1);
    EXPECT_EQ(global.plot, 140);
    int swaps = 0;
    // The list of walkable tiles is compared on each frame, so a bridge that opened and closed
    // again would count as more than one change.
    std::vector<std::string> was = tile_sets(false);
    for (int i = 0; i < 400 && h->con != 11; ++i) {
        frame();
        if (tile_sets(false) != was) {
            ++swaps;
            was = tile_sets(false);
        }
        if (d_ex()) close_boxes();
    }
    EXPECT_EQ(h->con, 11);
    EXPECT_EQ(swaps, 1);
    EXPECT_EQ(markers_of("spr_dw_mansion_hands_cutscene"), 2) << "both hands";
    EXPECT_EQ(global.interact, interact::free);
    // Facing 0 is down, the direction the scene leaves him in.
    EXPECT_EQ(global.facing, 0);
    ASSERT_TRUE(walk_to(200, 330, false));
    walk_until_still({ow_test::right});
    EXPECT_GT(hero()->bbox_left(), 640) << "over the bridge where the block stood";

    go("room_dw_mansion_hands");
    frame(10);
    // On a later visit the controller starts at its finished stage, 99, instead of passing through
    // 11 again.
    EXPECT_EQ(eng::find<obj_controller_mansion_hands>()->con, 99);
    EXPECT_EQ(markers_of("spr_dw_mansion_hands_cutscene"), 2);
    ASSERT_TRUE(walk_to(200, 330));
    walk_until_still({ow_test::right});
    EXPECT_GT(hero()->bbox_left(), 640) << "the way stays open";
}

// ---- Vases ----

TEST_F(Puzzles, TheHouseRulesThenABrokenVaseBringTwoButlersAndTheSign) {
    go("room_dw_mansion_single_pot");
    auto* c = eng::find<obj_controller_dw_mansion_single_pot>();
    ASSERT_NE(c, nullptr);
    // Moving him to x 130 sets off the house rules, which raises the room's flag from 0 to 1.
    // Breaking the vase then raises it to 2.
    hero()->x = 130;
    frame(3);
    EXPECT_EQ(global.flag[singlepot], 1);
    ASSERT_TRUE(d_ex());
    EXPECT_NE(global.msg[4].find("POTTERY"), std::string::npos);
    close_boxes();
    frame(3);
    EXPECT_EQ(global.interact, interact::free);
    auto* v = eng::find<obj_queenvase>();
    ASSERT_NE(v, nullptr);
    // Standing on the vase is enough to break it, with no button pressed.
    hero()->x = v->x;
    hero()->y = v->y;
    frame(2);
    EXPECT_FALSE(eng::exists<obj_queenvase>());
    EXPECT_EQ(markers_of("spr_queenvase"), 1) << "the shards stay";
    EXPECT_EQ(global.flag[singlepot], 2);
    EXPECT_EQ(eng::count<obj_chaseenemy>(), 2);

    go("room_dw_mansion_single_pot");
    EXPECT_EQ(c = eng::find<obj_controller_dw_mansion_single_pot>(), c);
    EXPECT_FALSE(eng::exists<obj_queenvase>());
    EXPECT_EQ(markers_of("spr_queenvase"), 1);
    // The stored flag puts the controller straight at stage 5, so the broken vase is not played
    // again.
    EXPECT_EQ(eng::find<obj_controller_dw_mansion_single_pot>()->con, 5);
}

TEST_F(Puzzles, AVaseBrokenOnTheCourseBringsTheChaseAndNoPot) {
    go("room_dw_mansion_potBalance");
    auto* c = eng::find<obj_controller_dw_mansion_potBalance>();
    ASSERT_NE(c, nullptr);
    auto* v = eng::find<obj_queenvase>();
    ASSERT_NE(v, nullptr);
    // Breaks the vase directly, without walking into it.
    v->user_event(0);
    frame(2);
    EXPECT_EQ(c->triggered, 1);
    EXPECT_GT(eng::count<obj_chaseenemy>(), 0);
    EXPECT_FALSE(eng::exists<obj_npc_butler>());
    // This is far enough down the course to bring the pot in an untouched room, so its absence
    // below is due to the broken vase.
    hero()->y = 600;
    frame(5);
    EXPECT_FALSE(eng::exists<obj_balancepot>());
    EXPECT_EQ(global.flag[potbalancedone], 0);
}

// ---- The balance pot ----

TEST_F(Puzzles, ThePotTipsByItselfFallsAt90AndTheButlersGiveChase) {
    go("room_dw_mansion_potBalance");
    hero()->y = 500;  // the bottom edge crosses 520
    frame(2);
    auto* pot = eng::find<obj_balancepot>();
    ASSERT_NE(pot, nullptr);
    // While the pot drops, its falling value is not 0. At 0 it sits on his head and reacts to his
    // steps.
    for (int i = 0; i < 100 && pot->falling != 0; ++i) frame();
    ASSERT_EQ(pot->falling, 0) << "it has landed on his head";
    hold({ow_test::right});
    frame(4);
    release_all();
    // A positive balance is a lean to the left, the result of stepping to the right.
    const double tilt = pot->balance;
    EXPECT_GT(tilt, 0) << "stepping right leaves the top leaning left";
    int frames = 0;
    // The pot destroys itself when it falls, so the loop asks for it by id, which gives null once
    // it is gone.
    const int pot_id = pot->id;
    while (eng::get<obj_balancepot>(pot_id) && frames < 600) {
        frame();
        ++frames;
    }
    EXPECT_LT(frames, 600) << "standing still does not keep it up";
    // The flag's values are 0 for not yet tried, 1 for a dropped pot and 2 for reaching the goal.
    EXPECT_EQ(global.flag[potbalancedone], 1);
    EXPECT_EQ(markers_of("spr_balancepot"), 1) << "the broken pot";
    frame(2);
    EXPECT_GT(eng::count<obj_chaseenemy>(), 0);
    EXPECT_FALSE(eng::exists<obj_npc_butler>());
}

TEST_F(Puzzles, EightTalksOnTheCourseButlersIncludedMakeHimTheMasterOfBalance) {
    go("room_dw_mansion_potBalance");
    frame(2);
    std::vector<obj_npc_room*> butlers, guests;
    // Butlers are also obj_npc_room objects, so one pass finds everybody and the type check sorts
    // them into two lists.
    eng::with<obj_npc_room>(
        [&](obj_npc_room& n) { (n.is<obj_npc_butler>() ? butlers : guests).push_back(&n); });
    ASSERT_GE(butlers.size(), 4u);
    ASSERT_GE(guests.size(), 4u);
    // What the course's people say after a talk with each of the given ones.
    auto line_after = [&](size_t n_butlers, size_t n_guests) {
        for (size_t i = 0; i < n_butlers; ++i) {
            scr_interact(*butlers[i]);
            close_boxes();
        }
        for (size_t i = 0; i < n_guests; ++i) {
            scr_interact(*guests[i]);
            close_boxes();
        }
        frame(2);
        // The line is read from a guest who has already been talked to, so this extra talk adds no
        // new person.
        scr_interact(*guests[0]);
        // Copied before the boxes are closed, since later text can overwrite the message.
        const std::string said = global.msg[0];
        close_boxes();
        return said;
    };
    // Seven of them, every guest among them, are not yet enough.
    ASSERT_LE(guests.size(), 7u);
    // With four guests this talks to three butlers and four guests, seven people in all. The check
    // above also keeps the unsigned subtraction from wrapping round.
    EXPECT_NE(line_after(7 - guests.size(), guests.size()).find("race the pottery"),
              std::string::npos);
    // There are at least four butlers and at most three were used before, so at least one of these
    // talks is with somebody new and brings the count to eight.
    EXPECT_NE(line_after(butlers.size(), 0).find("master of balance"), std::string::npos)
        << "the butlers' talks count with the guests'";
}

TEST_F(Puzzles, CarryingThePotOverTheGoalEarnsApplauseButItBreaksAnyway) {
    global.char_ = {1, 2, 3};
    go("room_dw_mansion_potBalance");
    hero()->y = 500;
    frame(2);
    auto* pot = eng::find<obj_balancepot>();
    ASSERT_NE(pot, nullptr);
    for (int i = 0; i < 100 && pot->falling != 0; ++i) frame();
    ASSERT_EQ(pot->falling, 0);
    // Straight down until his feet stand on the goal line: no sideways step, so nothing tips it.
    const obj_racingline* goal = nullptr;
    eng::with<obj_racingline>([&](obj_racingline& l) {
        // extflag can hold a number or a string, so its type is checked before it is read as text.
        if (l.extflag.is_string() && l.extflag.str() == "goal") goal = &l;
    });
    ASSERT_NE(goal, nullptr);
    // Shifts him by the gap between the two top edges. If the goal's top were at 900 and his at
    // 520, he would move down by 380.
    hero()->y += goal->bbox_top() - hero()->bbox_top();
    frame(3);
    EXPECT_EQ(global.flag[potbalancedone], 2);
    EXPECT_EQ(pot->falling, 3) << "held steady for the applause";
    // The clapping is looked for in every round while the pot exists, because it may be over by
    // the time the pot breaks.
    bool clapped = false;
    const int pot_id = pot->id;
    for (int i = 0; i < 1200 && eng::get<obj_balancepot>(pot_id); ++i) {
        eng::with<obj_npc_butler>([&](obj_npc_butler& b) {
            clapped |= b.sprite_index == eng::sprite_find("spr_npc_butler_clap");
        });
        if (d_ex())
            close_boxes();
        else
            frame();
    }
    EXPECT_TRUE(clapped);
    EXPECT_FALSE(eng::exists<obj_balancepot>()) << "it breaks after the wobble anyway";
    frame(3);
    EXPECT_EQ(global.flag[potbalancedone], 2) << "a broken pot never overwrites the goal";
    EXPECT_GT(eng::count<obj_chaseenemy>(), 0);
    auto* c = eng::find<obj_controller_dw_mansion_potBalance>();
    ASSERT_NE(c, nullptr);
    // The controller goes on through the party's surprise after the pot is gone. Control is
    // checked once it has reached stage 15.
    for (int i = 0; i < 600 && c->con < 15; ++i) frame();
    EXPECT_GE(c->con, 15);
    EXPECT_EQ(global.interact, interact::free)
        << "the party's surprise ends and the player moves again";
}

TEST_F(Puzzles, OnceTheCourseIsOverTheRoomHasNoButlersPotOrLines) {
    global.flag[enc_potbalance] = 2;
    go("room_dw_mansion_potBalance");
    // The flag started at 0, so the room itself sets it to 1 on loading when the encounter is
    // already marked with 2.
    EXPECT_EQ(global.flag[potbalancedone], 1);
    EXPECT_FALSE(eng::exists<obj_npc_butler>());
    EXPECT_FALSE(eng::exists<obj_racingline>());
    EXPECT_TRUE(eng::exists<obj_controller_potparadise>());
    // Walks to where the pot would otherwise appear, to show that crossing the line no longer does
    // anything.
    hero()->y = 600;
    frame(3);
    EXPECT_FALSE(eng::exists<obj_balancepot>());
}

// ---- The cat paintings ----

TEST_F(Puzzles, ThePaintingsLabelsSortFourOneThreeTwoAndTheQuizEndsInTheBattle) {
    go("room_dw_mansion_zinkatPaintings");
    std::vector<std::pair<std::string, double>> labels;
    eng::with<obj_zinkatpainting>([&](obj_zinkatpainting& p) {
        p.user_event(0);
        // The label comes first in the pair, so sorting orders the paintings by name and carries
        // their numbers along.
        labels.emplace_back(global.msg[0], p.extflag.num());
        close_boxes();
    });
    ASSERT_EQ(labels.size(), 4u);
    std::sort(labels.begin(), labels.end());
    std::vector<double> order;
    for (auto& l : labels) order.push_back(l.second);
    // In order of name the paintings have the numbers 4, 1, 3 and 2. The quiz's questions about
    // first, third and fourth rest on this order.
    EXPECT_EQ(order, (std::vector<double>{4, 1, 3, 2}));

    auto* m = eng::find<obj_npc_zinkatmanager>();
    ASSERT_NE(m, nullptr);
    // Starts the quiz. close_boxes() picks the left choice at each question, and the quiz still
    // has to reach the battle.
    m->user_event(0);
    for (int i = 0; i < 600 && global.encounterno != 57; ++i) {
        if (d_ex())
            close_boxes();
        else
            frame();
    }
    EXPECT_EQ(m->con, 4);
    EXPECT_EQ(global.encounterno, 57);
    EXPECT_EQ(global.flag[encounterflagno], enc_zinkat_manager);
    EXPECT_EQ(global.flag[battlemusic], 2);
    eng::with<obj_zinkatpainting>([](obj_zinkatpainting& p) { EXPECT_EQ(p.image_index, 1); });
}

// The quiz's answers are directions, so they only hold if each painting hangs where the
// manager's questions expect it.
TEST_F(Puzzles, TheQuizsAnswersPointAtThePaintingsTheyName) {
    go("room_dw_mansion_zinkatPaintings");
    struct Hung {
        double x, y, number;
        std::string label;
    };
    std::vector<Hung> hung;
    eng::with<obj_zinkatpainting>([&](obj_zinkatpainting& p) {
        p.user_event(0);
        hung.push_back({p.x, p.y, p.extflag.num(), global.msg[0]});
        close_boxes();
    });
    ASSERT_EQ(hung.size(), 4u);
    // Choices 0-3 are Left, Right, Top, Bottom.
    auto at = [&](int choice) {
        // Returns the painting that comes first under the given comparison, so passing "greater
        // than" yields the largest value.
        auto by = [&](auto less) { return *std::min_element(hung.begin(), hung.end(), less); };
        switch (choice) {
            case 0:
                return by([](const Hung& a, const Hung& b) { return a.x < b.x; });
            case 1:
                return by([](const Hung& a, const Hung& b) { return a.x > b.x; });
            case 2:
                // y grows downwards, so the top painting has the smallest y and the bottom one the
                // largest.
                return by([](const Hung& a, const Hung& b) { return a.y < b.y; });
            default:
                return by([](const Hung& a, const Hung& b) { return a.y > b.y; });
        }
    };
    std::vector<Hung> alpha = hung;
    std::sort(alpha.begin(), alpha.end(),
              [](const Hung& a, const Hung& b) { return a.label < b.label; });
    auto* m = eng::find<obj_npc_zinkatmanager>();
    ASSERT_NE(m, nullptr);
    auto answer = [&](int id, int choice) {
        global.choice = choice;
        // Cleared before each answer, so that the value read afterwards comes from this answer and
        // not from the one before.
        global.flag[quizanswer] = 0;
        scr_text(*m, id);
        return global.msg[0];
    };
    // The answer each question takes as correct is the painting the question asks for.
    struct Q {
        int id;
        // A reference into the sorted list, which stays valid because the list is not changed
        // after this point.
        const Hung& wanted;
    };
    // Question 1142 asks for the first painting by name and 1143 for the third, hence indexes 0
    // and 2.
    for (const Q& q : {Q{1142, alpha[0]}, Q{1143, alpha[2]}}) {
        // All four directions are tried. If none is called correct the value stays -1 and the
        // assertion below stops the test.
        int correct = -1;
        for (int c = 0; c < 4; ++c)
            if (answer(q.id, c).find("Correct") != std::string::npos) correct = c;
        ASSERT_NE(correct, -1) << q.id;
        EXPECT_EQ(at(correct).label, q.wanted.label) << q.id;
    }
    // The last: painting number 4 is right; the fourth by name is "number 2, not number 4".
    EXPECT_NE(answer(1144, 0).find("Correct"), std::string::npos);
    EXPECT_EQ(global.flag[quizanswer], 1);
    // The text speaks of numbers while the answer is a direction, so the painting on the left must
    // really be number 4. Likewise the one on the right must be number 2 and last by name.
    EXPECT_EQ(at(0).number, 4);
    EXPECT_NE(answer(1144, 1).find("number 2"), std::string::npos);
    EXPECT_EQ(global.flag[quizanswer], 2);
    EXPECT_EQ(at(1).number, 2);
    EXPECT_EQ(at(1).label, alpha[3].label);
}

TEST_F(Puzzles, AfterTheKeepersBattleThePaintingsAreEmptyAndAPairCircles) {
    global.flag[zinkat_save] = 1;
    global.flag[enc_zinkat_manager] = 2;
    go("room_dw_mansion_zinkatPaintings");
    EXPECT_FALSE(eng::exists<obj_npc_zinkatmanager>());
    auto* p = eng::find<obj_zinkatpainting>();
    ASSERT_NE(p, nullptr);
    p->user_event(0);
    EXPECT_NE(global.msg[0].find("empty"), std::string::npos);
    close_boxes();
    EXPECT_EQ(eng::count<obj_chaseenemy>(), 2);
    frame(40);
    EXPECT_TRUE(eng::exists<obj_zinkatPawPrint>());
    const int prints = eng::count<obj_zinkatPawPrint>();
    global.interact = interact::scene;
    frame(40);
    // The count may fall as old prints vanish, so it is only required not to grow.
    EXPECT_LE(eng::count<obj_zinkatPawPrint>(), prints) << "no prints while control is taken";
}

// ---- Locks and the statue ----

TEST_F(Puzzles, TheLockOpensOnlyToTheDezova) {
    enter(room("room_dw_mansion_b_entrance", 640, 480));
    eng::instance_create<obj_mainchara>(100, 100);
    auto* lock = eng::instance_create<obj_mansion_dezova_lock>(300, 200);
    // Tried twice, since being refused must leave the lock as it was and give control back, ready
    // for another try.
    for (int k = 0; k < 2; ++k) {
        lock->user_event(0);
        EXPECT_NE(global.msg[0].find("impossible"), std::string::npos);
        close_boxes();
        frame(6);
        EXPECT_EQ(global.interact, interact::free);
    }
    // Item 12 in the first key item slot is what the lock accepts.
    global.keyitem[0] = 12;
    lock->user_event(0);
    EXPECT_EQ(global.flag[salesmanprogress], 4);
    EXPECT_EQ(scr_keyitemcheck(12), 0) << "the key is used up";
    close_boxes();
    frame(40);
    EXPECT_FALSE(eng::exists<obj_mansion_dezova_lock>());
    EXPECT_EQ(global.interact, interact::free);
    // The new lock sees the stored progress while it is being created and removes itself at once,
    // so no frame is run before the check.
    eng::instance_create<obj_mansion_dezova_lock>(300, 200);
    EXPECT_FALSE(eng::exists<obj_mansion_dezova_lock>()) << "gone on every later visit";
}

TEST_F(Puzzles, HoxbySlidesWhenPushedSideWaysAndIsServedOnceSeated) {
    enter(room("room_dw_mansion_dining_a", 2200, 480));
    eng::instance_create<obj_mainchara>(1700, 240);
    auto* h = eng::instance_create<obj_pushable_hoxby>(1086, 231);
    // The same event is sent with two facings, so the direction the player looks in decides
    // whether the statue moves. His distance from it does not matter here.
    global.facing = 0;
    h->user_event(0);
    EXPECT_EQ(h->movecourse, 0) << "facing down pushes nothing";
    global.facing = 3;
    h->user_event(0);
    frame(20);
    // From 1086 to 1058 is 28 px. Over 20 frames that makes 8 at 2 px and 12 at 1 px, so the slope
    // begins near x 1070.
    EXPECT_EQ(h->x, 1058) << "2 px a frame to the slope, then 1 px a frame down it";
    EXPECT_EQ(global.interact, interact::scene);
    frame(20);
    // The next 20 frames are all on the slope and cover 20 px, which brings him to his seat.
    EXPECT_EQ(h->x, 1038);
    EXPECT_EQ(h->con, 1) << "seated";
    int held = 0;
    for (int i = 0; i < 300 && global.flag[hoxby_statue] != 1; ++i) {
        frame();
        // Counts the frames in which control is taken, so a scene that let the player go too soon
        // would be noticed.
        held += global.interact == interact::scene;
    }
    EXPECT_EQ(global.flag[hoxby_statue], 1);
    EXPECT_GT(held, 60) << "control stays taken until the bib has landed";
    EXPECT_EQ(global.interact, interact::free);
    EXPECT_FALSE(eng::exists<obj_pushable_hoxby>());
    bool bib = false;
    // The statue that could be pushed is gone by now, and an ordinary room figure with the bib
    // sprite stands in its place.
    eng::with<obj_npc_room>([&](obj_npc_room& n) {
        bib |= n.sprite_index == eng::sprite_find("spr_cutscene_20_hoxby_stone_bib");
    });
    EXPECT_TRUE(bib);
}

// ---- The gallery's false wall ----

TEST_F(Puzzles, TheQueenTauntsThenHerWallFlipsAndThePortraitsStartFiring) {
    global.char_ = {1, 2, 3};
    go("room_dw_mansion_fire_paintings");
    frame(100);
    EXPECT_FALSE(eng::exists<obj_queenartfire>()) << "held still until the wall has flipped";
    hold({ow_test::right});
    // He walks right until the taunt takes control away, so the test finds the trigger point by
    // itself and checks it afterwards.
    for (int i = 0; i < 200 && global.interact == interact::free; ++i) frame();
    release_all();
    // His middle, x plus half his sprite's width, must have reached 460 before the taunt began.
    EXPECT_GE(hero()->x + hero()->sprite_width() / 2, 460);
    for (int i = 0; i < 1500 && global.flag[fakewall] != 1; ++i) {
        if (d_ex())
            close_boxes();
        else
            frame();
    }
    EXPECT_EQ(global.flag[fakewall], 1);
    EXPECT_EQ(global.interact, interact::free);
    EXPECT_EQ(global.facing, 0);
    // Well over the 30 frame delay, so the portraits have had time to become active.
    frame(120);
    int firing = 0;
    eng::with<obj_queenart_mona>([&](obj_queenart_mona& m) { firing += m.active == 1; });
    EXPECT_GT(firing, 0) << "the portraits start 30 frames after control returns";

    go("room_dw_mansion_fire_paintings");
    frame();
    EXPECT_EQ(global.interact, interact::free) << "no second taunt";
    // With the wall already flipped the portraits are active after a single frame, without the
    // delay of the first visit.
    eng::with<obj_queenart_mona>([](obj_queenart_mona& m) { EXPECT_EQ(m.active, 1); });
}

// ---- The basement switch ----

TEST_F(Puzzles, ExaminingTheBasementSwitchTakesTheBlackWallAway) {
    go("room_dw_mansion_b_west_2f");
    hero()->x = 1900;
    frame();
    // The wall is checked before the switch is used, so its absence later is known to come from
    // the switch.
    ASSERT_TRUE(exists_named("obj_forcefield"));
    auto* sw = eng::find<obj_readable_room1>();
    ASSERT_NE(sw, nullptr);
    sw->user_event(0);
    close_boxes();
    EXPECT_EQ(global.flag[basementswitch], 1);
    frame();
    EXPECT_FALSE(exists_named("obj_forcefield"));
}

// ---- The transformed hall's painting switches ----

TEST_F(Puzzles, EachPaintingSwitchOpensItsSideOfTheHallOnce) {
    go("room_dw_mansion_east_2f_transformed_new");
    std::vector<obj_queenart_red*> sw;
    eng::with<obj_queenart_red>([&](obj_queenart_red& r) { sw.push_back(&r); });
    ASSERT_EQ(sw.size(), 2u);
    EXPECT_EQ(sw[0]->dontshine, 0) << "an unused switch sparkles";
    EXPECT_EQ(eng::count<obj_solidblock_destructable>(), 2);
    sw[0]->user_event(0);
    frame(2);
    EXPECT_EQ(global.flag[redartswitch_a], 1);
    EXPECT_EQ(global.flag[redartswitch_b], 0);
    std::vector<double> left;
    eng::with<obj_solidblock_destructable>(
        [&](obj_solidblock_destructable& b) { left.push_back(b.flag); });
    // Each block carries the number of its side. The one left over has 2, so the first switch
    // removed the block of side A.
    EXPECT_EQ(left, (std::vector<double>{2})) << "only side A opened";
    EXPECT_FALSE(sw[0]->isswitch) << "pressed for good";
    close_boxes();
    go("room_dw_mansion_east_2f_transformed_new");
    frame();
    int shining = 0;
    // Counted over both switches, because a new visit need not list them in the same order.
    eng::with<obj_queenart_red>([&](obj_queenart_red& r) { shining += r.dontshine == 0; });
    EXPECT_EQ(shining, 1);
    EXPECT_EQ(eng::count<obj_solidblock_destructable>(), 1) << "side A stays open on a later visit";
}

// The way from the transformed hall to the third dining room stands open only between the
// kitchen's event and the dining hall's: before and after, the door's sign stands in front of it.
TEST_F(Puzzles, TheHallsWayToTheDiningRoomOpensOnlyBetweenTheKitchenAndTheDiningHall) {
    struct Case {
        double kitchen, dininghall;
        bool open;
    };
    // These are the three stages in story order: before the kitchen, after it, and after the
    // dining hall. The door is open only in the middle one.
    for (Case c : {Case{0, 0, false}, Case{1, 0, true}, Case{1, 1, false}}) {
        global.flag[kitchendone] = c.kitchen;
        global.flag[dininghalldone] = c.dininghall;
        go("room_dw_mansion_east_2f_transformed_new");
        obj_doorW* door = nullptr;
        eng::with<obj_doorW>([&](obj_doorW& d) {
            // The hall has more than one door, and the tag picks the one that leads to the dining
            // room. The type check comes first because extflag need not be a string.
            if (d.extflag.is_string() && d.extflag.str() == "topright") door = &d;
        });
        ASSERT_NE(door, nullptr);
        bool blocked = false;
        eng::with<obj_npc_sign>(
            [&](obj_npc_sign& s) { blocked |= eng::instances_overlap(s, *door); });
        // Blocked means that some sign overlaps the door's box, so the player would meet the sign
        // before the door.
        EXPECT_EQ(blocked, !c.open) << "kitchen " << c.kitchen << ", dining hall " << c.dininghall;
    }
}

// ---- Vases on wheels ----

TEST_F(Puzzles, TheHallsTwoVasesRollInOppositeDirectionsEachWithItsButler) {
    go("room_dw_mansion_east_2f_c");
    std::vector<obj_queenvaseonwheels*> vases;
    eng::with<obj_queenvaseonwheels>([&](obj_queenvaseonwheels& v) { vases.push_back(&v); });
    ASSERT_EQ(vases.size(), 2u);
    EXPECT_EQ(eng::count<obj_tuxlet_potchaser>(), 2);
    EXPECT_TRUE(eng::exists<obj_controller_dw_mansion_east_2f_c>());
    const double a0 = vases[0]->x, b0 = vases[1]->x;
    frame(20);
    const double da = vases[0]->x - a0, db = vases[1]->x - b0;
    EXPECT_NE(da, 0);
    // The product of the two shifts is negative only if they have opposite signs. Shifts of 30 and
    // -30 give -900, while 30 and 30 give 900.
    EXPECT_LT(da * db, 0) << "one swings half a cycle behind the other";
}

TEST_F(Puzzles, AVaseOnWheelsSwingsWithItsButlerAndATouchSetsEveryButlerOnTheParty) {
    enter(room("room_dw_mansion_east_2f_c", 2000, 600));
    eng::instance_create<obj_mainchara>(100, 500);
    auto* v = eng::instance_create<obj_queenvaseonwheels>(1000, 400);
    auto* w = eng::instance_create<obj_queenvaseonwheels>(1000, 560);
    // The phase is set before the first frame runs, so this vase starts half a cycle of 360 away
    // from the other.
    w->t = 180;
    frame();
    // The vase stores its butler's id as a number, so it is cast to int for the lookup.
    auto* b = eng::get<obj_tuxlet_potchaser>(int(v->myTuxlet));
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(v->going, "right");
    EXPECT_EQ(b->sprite_index, eng::sprite_find("spr_npc_butler")) << "pushed at phase 0";
    auto* b2 = eng::get<obj_tuxlet_potchaser>(int(w->myTuxlet));
    ASSERT_NE(b2, nullptr);
    EXPECT_EQ(w->going, "left");
    EXPECT_EQ(b2->sprite_index, eng::sprite_find("spr_npc_tuxlet_scared"))
        << "fleeing at phase 180";
    global.interact = interact::scene;
    // The position is noted after control is taken, so any movement in the next ten frames would
    // show as a difference.
    const double stopped = v->x;
    frame(10);
    EXPECT_EQ(v->x, stopped) << "frozen while control is taken";
    global.interact = interact::free;
    auto* p = eng::find<obj_mainchara>();
    p->x = v->x;
    // Lines the top of his box up with the vase's y. If his y is 500 and his box starts at 540,
    // the offset is -40, and a vase at 400 puts him at y 360.
    p->y = v->y + (p->y - p->bbox_top());  // his mask box on it
    frame(2);
    EXPECT_FALSE(v->active);
    EXPECT_EQ(v->image_index, 1);
    EXPECT_FALSE(eng::exists<obj_tuxlet_potchaser>());
    // Only the first vase was touched, yet both butlers have turned into chasers, the second
    // vase's butler included.
    EXPECT_EQ(eng::count<obj_chaseenemy>(), 2) << "every butler of the hall";
}

}  // namespace
