// The mansion's first scenes in their shipped rooms: the capsule that opens only when Hoxby
// is used from the pocket, the hallway reunion, the rivals at the boards, the stone in the
// dining room; and the spelling bee of the flashback.
#include <gtest/gtest.h>

#include <set>

#include "engine/base/random.h"
#include "game/content/npc/mansion_objects.h"
#include "game/cutscene/scenes.h"
#include "game/fx/mansion_props.h"
#include "game/text/obj_dialoguer.h"
#include "game/core/flags.h"
#include "game/core/interact_states.h"
#include "game/items/items.h"
#include "game/menus/itemuse.h"
#include "game/overworld/caterpillar.h"
#include "game/menus/obj_darkcontroller.h"
#include "game/puzzles/shapes/shapepuzzle.h"
#include "game/story/mansion/captive.h"
#include "game/story/mansion/darkbulb.h"
#include "game/story/mansion/hallway.h"
#include "game/story/mansion/statue.h"
#include "game/story/mansion/stone.h"
#include "tests/game/story/story_fixture.h"

namespace {

// Follows the story through the mansion scene by scene, from 99 over 100, 101, 105, 110 and 115 to
// 120, where the value one scene sets is the one the next needs to start. Each scene keeps its
// step in con; tests confirm through boxes until con reaches a waiting step or the scene object is
// gone, and set con to 20 by hand where a solved board would. Other tests enter the same rooms at
// later values to see how they are furnished afterwards. The spelling bee has its own fixture,
// which creates the display directly and drives its fields.
class Mansion : public story_test::ShippedRooms {
protected:
    void SetUp() override {
        ShippedRooms::SetUp();
        global.darkzone = 1;
        global.char_ = {1, 2, 3};
    }
    // Confirms through boxes until the scene `T` is gone or `done` holds.
    template <class F>
    bool play_until(F done, int limit = 6000) {
        return confirm_until(done, limit);
    }
    // Control can be free while a cutscene is still running, so both are asked. Together with con
    // at 0 this marks the point where a scene waits for the player.
    static bool free_to_walk() { return global.interact == interact::free && !eng::exists<obj_cutscene_master>(); }
};

// ---- The captive room ----

TEST_F(Mansion, TheCapsuleOpensOnlyWhenHoxbyIsUsed) {
    global.plot = 99;
    go("room_dw_mansion_vrellroom");
    auto* s = eng::find<obj_ch2_scene17b>();
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(scr_keyitemcheck(8), 1) << "Hoxby rides in the pocket";
    EXPECT_EQ(global.char_[1], 0) << "Vrell is alone";
    // Step 6 is where the scene waits for Hoxby to be used; the reminders test waits for the same
    // step.
    ASSERT_TRUE(play_until([&] { return s->con == 6; }));
    EXPECT_EQ(global.interact, interact::free);
    // Walking does not get him out: the capsule's walls hold.
    const double x0 = hero()->x;
    hold({ow_test::right});
    frame(30);
    release_all();
    // Thirty frames of walking right may shift him by 12 pixels at most.
    EXPECT_NEAR(hero()->x, x0, 12);
    EXPECT_EQ(global.plot, 99);

    auto* dc = eng::find<obj_darkcontroller>();
    ASSERT_NE(dc, nullptr);
    // The item is used by a direct call, without going through the menu. He is 8 as a key item and
    // 308 to this call.
    scr_itemuse(*dc, 308);
    ASSERT_TRUE(play_until([&] { return s->con == 0 && free_to_walk(); }));
    EXPECT_EQ(global.plot, 100);
    EXPECT_EQ(scr_keyitemcheck(8), 0) << "Hoxby has climbed out of the pocket";
    auto* d = eng::find<obj_ch2_scene17b_hoxby_type>();
    ASSERT_NE(d, nullptr);
    EXPECT_TRUE(d->overload) << "the monitor stays red";
    EXPECT_GT(d->l_amount, 0);
    // Now he steps off the capsule's ledge and down the gap between the pods; the scene lets go
    // of the room.
    hold({ow_test::left});
    // Left comes first, to x 250, because the way down is the gap between the pods. Each leg gives
    // up after 60 frames, and the check on y below then tells whether he got through.
    for (int f = 0; f < 60 && hero()->x > 250; ++f) frame();
    hold({ow_test::down});
    for (int f = 0; f < 60 && hero()->y <= 300; ++f) frame();
    release_all();
    EXPECT_EQ(room_name(), "room_dw_mansion_vrellroom");
    EXPECT_GT(hero()->y, 300);
    EXPECT_FALSE(eng::exists<obj_ch2_scene17b>());
}

TEST_F(Mansion, RemindersComeAfterTheirWaitOnlyWithTheMenuClosed) {
    global.plot = 99;
    go("room_dw_mansion_vrellroom");
    auto* s = eng::find<obj_ch2_scene17b>();
    ASSERT_TRUE(play_until([&] { return s->con == 6; }));
    global.interact = interact::field_menu;
    // 500 frames are more than both waits, 300 and 450, so a clock that ran on behind the menu
    // would show in either field.
    frame(500);
    EXPECT_EQ(s->reminder, 0) << "the menu open stops the clock";
    EXPECT_EQ(s->hoxbycon, 0);
    global.interact = interact::free;
    const double start = s->hoxbytimer;
    while (s->hoxbycon == 0 && s->hoxbytimer < 1000) frame();
    // The loop stops on the first frame that changes hoxbycon, so the timer still shows the exact
    // frame. The bound of 1000 ends the wait when the call does not come.
    EXPECT_EQ(s->hoxbytimer, 300) << "Hoxby starts calling after 300 frames";
    while (s->reminder == 0 && s->hoxbytimer < 1000) frame();
    EXPECT_EQ(s->hoxbytimer, 450) << "the first reminder falls due at 450";
    // The clock was still at its beginning when the menu closed, so 300 and 450 are full waits.
    EXPECT_LE(start, 1);
    EXPECT_TRUE(eng::exists<obj_cutscene_master>()) << "Zunka speaks through the tube";
    // After the reminder the scene goes back to the same waiting step, and the capsule still waits
    // for Hoxby.
    ASSERT_TRUE(play_until([&] { return s->con == 6; }));
    EXPECT_EQ(s->reminder, 1);
}

TEST_F(Mansion, HoxbyInAnotherRoomDoesNotStartTheRescue) {
    global.plot = 100;
    go("room_dw_mansion_vrellroom");
    EXPECT_FALSE(eng::exists<obj_ch2_scene17b>()) << "the scene is over at 100";
    // He is put back in the pocket by hand, so that the use below is tried with the item at hand
    // but without the scene.
    scr_keyitemget(8);
    auto* dc = eng::find<obj_darkcontroller>();
    ASSERT_NE(dc, nullptr);
    scr_itemuse(*dc, 308);
    frame(5);
    EXPECT_EQ(global.plot, 100);
}

// ---- The hallway ----

TEST_F(Mansion, TheHallwayReunionEndsWithVrellAloneAndTheDoorShut) {
    global.plot = 100;
    global.char_ = {1, 0, 0};  // as the captive room leaves the party
    go("room_dw_mansion_sunborn_hallway");
    auto* s = eng::find<obj_ch2_scene18>();
    ASSERT_NE(s, nullptr);
    // At least 4 and not exactly 4, as con may move on between two looks.
    ASSERT_TRUE(play_until([&] { return s->con >= 4; }));
    auto* hox = eng::get<obj_actor>(int(s->hx_actor));
    ASSERT_NE(hox, nullptr);
    EXPECT_EQ(hox->current_pal, 1.0) << "fully pale before the scene goes on";
    ASSERT_TRUE(play_until([] { return !eng::exists<obj_ch2_scene18>(); }, 8000));
    EXPECT_EQ(global.plot, 101);
    EXPECT_EQ(global.interact, interact::free);
    EXPECT_EQ(global.char_[1], 0);
    EXPECT_TRUE(hero()->visible);
    int open = 0;
    // Two checks in one pass: the doors standing open are counted, and the one between x 770 and
    // 800 must be shut.
    eng::with<obj_mansion_door>([&](obj_mansion_door& d) {
        if (d.door_type == 1) ++open;
        if (d.x > 770 && d.x < 800) {
            EXPECT_EQ(d.door_type, 0) << "Ulwick's door closed behind him";
        }
    });
    EXPECT_EQ(open, 1) << "only the thirteenth door stands open";
}

TEST_F(Mansion, HoxbysPallorEndsExactlyAtOne) {
    double pal = 0, fade = 0;
    // pale_at is given the fade, the frame and the last result, so the test can run it without a
    // room. After these 59 steps the fade is about 5.9.
    for (int t = 1; t < 60; ++t) {
        fade += 0.1;
        pal = obj_ch2_scene18::pale_at(fade, t, pal);
    }
    int more = 0;
    while (pal < 1 && more < 20) pal = obj_ch2_scene18::pale_at(fade, 60 + more++, pal);
    // The fade now stands still while the frame runs on from 60, to 79 at most. The value must
    // land on 1 itself, neither short of it nor over, as the hallway test compares for equality
    // too.
    EXPECT_EQ(pal, 1.0);
}

TEST_F(Mansion, TheHallwayAfterwards) {
    global.plot = 110;
    go("room_dw_mansion_sunborn_hallway");
    EXPECT_FALSE(eng::exists<obj_ch2_scene18>());
    EXPECT_EQ(eng::count<obj_npc_butler>(), 0);
    global.plot = 120;
    go("room_dw_mansion_sunborn_hallway");
    // A set, so the order in which the butlers are visited does not matter.
    std::set<std::pair<double, double>> at;
    eng::with<obj_npc_butler>([&](obj_npc_butler& b) { at.insert({b.x, b.y}); });
    EXPECT_EQ(at, (std::set<std::pair<double, double>>{{1055, 165}, {1335, 165}}));
}

// ---- The boards ----

TEST_F(Mansion, TheFirstBoardsSceneWaitsForTheSolveAndOpensTheWay) {
    global.plot = 101;
    go("room_dw_mansion_darkbulb_1");
    auto* s = eng::find<obj_ch2_scene19a>();
    ASSERT_NE(s, nullptr);
    ASSERT_TRUE(play_until([&] { return s->con == 0 && free_to_walk(); }));
    EXPECT_EQ(global.plot, 101);
    EXPECT_TRUE(i_ex(s->exitcollider));
    // Taken while the scene waits, to show that its second half leaves the player where he stood.
    const double px = hero()->x, py = hero()->y;
    s->con = 20;  // what the board does when it is solved
    ASSERT_TRUE(play_until([] { return !eng::exists<obj_ch2_scene19a>(); }));
    EXPECT_EQ(global.plot, 105);
    EXPECT_EQ(hero()->x, px) << "the scene plays around the player";
    EXPECT_EQ(hero()->y, py);
    EXPECT_EQ(global.interact, interact::free);
}

TEST_F(Mansion, TheFirstRoomLaterShowsAllThreeBoardsSolved) {
    global.plot = 120;
    go("room_dw_mansion_darkbulb_1");
    std::vector<double> xs;
    eng::with<obj_shapepuzzle>([&](obj_shapepuzzle& b) {
        xs.push_back(b.x);
        EXPECT_TRUE(b.goalHit);
    });
    // The list is compared as visited, so the boards must also come in this order, 140 pixels
    // apart.
    EXPECT_EQ(xs, (std::vector<double>{120, 260, 400}));
}

// The entrance's back ornament always stands; the alternate route's two props only from its
// sixth step on, and never once the route has failed.
TEST_F(Mansion, TheEntrancesAlternateRoutePropsFollowTheRoutesProgress) {
    // Steps 5 and 6 stand on either side of the threshold, and the last row shows that failure
    // outweighs progress.
    const struct {
        double progress, failed;
        int sideb;
    } cases[] = {{0, 0, 0}, {5, 0, 0}, {6, 0, 2}, {9, 0, 2}, {6, 1, 0}};
    for (const auto& c : cases) {
        global.flag[velflags::sidebprogress] = c.progress;
        global.flag[velflags::sidebfailed] = c.failed;
        go("room_dw_mansion_entrance");
        int back = 0, sideb = 0;
        // The props are found by sprite among all instances. One at the wrong depth is not
        // counted, so it shows up as missing.
        eng::with<eng::Instance>([&](eng::Instance& i) {
            if (i.sprite_index == spr("spr_dw_mansion_entrance_back")) back += i.depth == 500000;
            if (i.sprite_index == spr("spr_dw_mansion_entrance_sideb")) sideb += i.depth == 5000;
        });
        EXPECT_EQ(back, 1) << c.progress << "/" << c.failed;
        EXPECT_EQ(sideb, c.sideb) << c.progress << "/" << c.failed;
    }
}

TEST_F(Mansion, ASolveDuringAFiguresTalkWaitsForItsBox) {
    global.plot = 105;
    go("room_dw_mansion_darkbulb_2");
    auto* s = eng::find<obj_ch2_scene19b>();
    ASSERT_NE(s, nullptr);
    // The scene's own x is its trigger line, and one pixel past it is enough to start.
    hero()->x = s->x + 1;
    ASSERT_TRUE(play_until([&] { return s->con == 0 && free_to_walk(); }));
    // This box takes the place of a figure's talk. With it open, con has to stay at 20 and the
    // second half must not begin.
    eng::instance_create<obj_dialoguer>(0, 0);
    s->con = 20;
    frame(5);
    EXPECT_EQ(s->con, 20) << "the second half waits for the box";
    ASSERT_TRUE(play_until([] { return !eng::exists<obj_ch2_scene19b>(); }));
    EXPECT_EQ(global.plot, 110);
}

TEST_F(Mansion, TheConfessionRunsThroughTheSpellingBee) {
    global.plot = 110;
    go("room_dw_mansion_darkbulb_3");
    auto* s = eng::find<obj_ch2_scene19c>();
    ASSERT_NE(s, nullptr);
    ASSERT_TRUE(play_until([&] { return s->con == 0 && free_to_walk(); }));
    s->con = 20;
    // The confession and the bee together run long, hence a limit well above the usual 6000.
    ASSERT_TRUE(play_until([] { return !eng::exists<obj_ch2_scene19c>(); }, 20000));
    EXPECT_EQ(global.plot, 115);
    auto* bee = eng::find<obj_ch2_scene19c_spelling_bee>();
    ASSERT_NE(bee, nullptr) << "the display stays until the room is left";
    // 99 is the step on which the bee rests once it is over; the test of the last word ends on it
    // too.
    EXPECT_EQ(bee->sb_con, 99);
}

// ---- The spelling bee ----

class Bee : public ow_test::Field {
protected:
    obj_ch2_scene19c_spelling_bee* bee = nullptr;
    void SetUp() override {
        Field::SetUp();
        global.lang = "en";
        enter(room("room_dw_mansion_darkbulb_3"));
        // Created after the room is entered, so that it belongs to that room, and after the
        // language is set, as the tests compare English words.
        bee = eng::instance_create<obj_ch2_scene19c_spelling_bee>(0, 0);
    }
};

TEST_F(Bee, WordsNeverRepeatAndEveryOneShows) {
    // A fixed seed makes the words come in the same order on each run.
    eng::random_set_seed(7);
    std::set<std::string> seen;
    std::string last = bee->sb_word_current;
    bee->sb_con = 1;
    // A word that comes back later adds nothing to the set, so this runs until six different ones
    // have shown or 6000 frames have passed.
    for (int i = 0; i < 6000 && seen.size() < 6; ++i) {
        frame();
        if (bee->sb_word_current != last) {
            EXPECT_NE(bee->sb_word_current, bee->sb_word_previous);
            seen.insert(bee->sb_word_current);
            last = bee->sb_word_current;
        }
    }
    EXPECT_EQ(seen.size(), 6u);
}

TEST_F(Bee, IvranaFallsSilentAndUlwickSpellsDecemberAlone) {
    // The scene is made by hand and put at step 21, so that the test can see it stand at 25 when
    // the bee is over.
    auto* scene = eng::instance_create<obj_ch2_scene19c>(0, 0);
    scene->con = 21;
    bee->sb_con = 1;
    // The round runs for 40 frames with both spelling before she is made to lose.
    frame(40);
    bee->ivrana_lose = true;
    bool saw_december = false;
    for (int i = 0; i < 2000 && bee->sb_con == 1; ++i) {
        frame();
        if (bee->sb_word_current == "DECEMBER") {
            saw_december = true;
            // Checked on every frame that shows the word, so a letter that appeared only briefly
            // would be caught.
            EXPECT_EQ(bee->sb_ivrana, "") << "her line stays empty";
        }
    }
    EXPECT_TRUE(saw_december);
    EXPECT_EQ(bee->sb_con, 99);
    EXPECT_EQ(bee->sb_ulwick, "DECEMBER");
    EXPECT_EQ(scene->con, 25);
}

TEST_F(Bee, BoastingWordsPopUpEveryFifteenFramesWhileSmart) {
    bee->ulwick_smart = true;
    bee->ulwick_show_word = true;
    frame();
    EXPECT_EQ(eng::count<obj_ch2_scene19c_ulwick_smart_word>(), 1);
    frame(15);
    // The first frame made one word and the fifteen after it the second. This field counts words
    // made, while the instance count gives those still on screen.
    EXPECT_EQ(bee->ulwick_word_count, 2);
    bee->ulwick_smart = false;
    // At one word every 15 frames, 60 frames would bring four more if the boasting went on.
    frame(60);
    EXPECT_EQ(bee->ulwick_word_count, 2) << "a pending boast runs out without effect";
    frame(120);
    EXPECT_EQ(eng::count<obj_ch2_scene19c_ulwick_smart_word>(), 0) << "shown words fade by themselves";
}

// ---- The stone ----

TEST_F(Mansion, HoxbyTurnsToStoneAndThePartyOfThreeWalksOn) {
    global.plot = 115;
    global.char_ = {1, 0, 0};
    go("room_dw_mansion_dining_a");
    auto* s = eng::find<obj_ch2_scene20>();
    ASSERT_NE(s, nullptr);
    // The player has not reached the scene's x yet, and these frames show that it does not start
    // by itself.
    frame(10);
    EXPECT_EQ(s->con, -1) << "short of the trigger line nothing happens";
    hero()->x = s->x + 1;
    ASSERT_TRUE(play_until([] { return !eng::exists<obj_ch2_scene20>(); }, 20000));
    EXPECT_EQ(global.plot, 120);
    // The hero came in alone, so both places must have been filled by the scene, with a follower
    // on the map for each.
    EXPECT_EQ(global.char_[1], 2);
    EXPECT_EQ(global.char_[2], 3);
    EXPECT_EQ(eng::count<obj_caterpillarchara>(), 2);
    EXPECT_EQ(global.facing, 0);
    auto* statue = eng::find<obj_pushable_hoxby>();
    ASSERT_NE(statue, nullptr);
    // The scene leaves the statue at 1606, 236, while a later visit sets it at 1605, 231, so the
    // next test expects other numbers.
    EXPECT_EQ(statue->x, 1606);
    EXPECT_EQ(statue->y, 236);
}

TEST_F(Mansion, TheDiningRoomLaterHasTheStatueUntilItIsAtTheTable) {
    global.plot = 120;
    go("room_dw_mansion_dining_a");
    auto* statue = eng::find<obj_pushable_hoxby>();
    ASSERT_NE(statue, nullptr);
    EXPECT_EQ(statue->x, 1605);
    EXPECT_EQ(statue->y, 231);
    EXPECT_EQ(eng::count<obj_soliddark>(), 0) << "no plate before he sits at the table";
    global.flag[velflags::hoxby_statue] = 1;
    go("room_dw_mansion_dining_a");
    EXPECT_FALSE(eng::exists<obj_pushable_hoxby>());
    int plates = 0;
    // Matched by its exact place, so other blocks of the same type in the room are not taken for
    // the plate.
    eng::with<obj_soliddark>([&](obj_soliddark& p) { plates += p.x == 1004 && p.y == 294; });
    EXPECT_EQ(plates, 1);
}

}  // namespace
