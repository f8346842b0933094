// What the signs and still figures of the cyber city and the Queen's mansion say, and what
// their switches, levers and statues change.
#include <gtest/gtest.h>

#include "engine/core/world.h"
#include <algorithm>

#include "game/core/flags.h"
#include "game/core/trophies.h"
#include "game/overworld/caterpillar.h"
#include "game/overworld/ow_bridge.h"
#include "lines_fixture.h"

using namespace npc_test;
using namespace velflags;

namespace {

// Key item 11 in the first slot changes only what the mannequin in room_dw_city_big_3 gives in the
// table below: talk 1238 with no text to match, instead of its one line. Once diskrejected is 1,
// the same item gives the plain line again.
void loaded_disk() { global.keyitem[0] = 11; }
// On the alternate route with Ivrana, and some of its fights still to go.
void route_with_ivrana() {
    // The dumpster rows need the party slot and the route flags together. With ivrana_along and no
    // route flags the table expects the single pillow line; with this set it expects six lines at
    // the first reading and four at the second.
    global.char_[1] = 4;
    global.flag[sidebprogress] = 2;
    global.flag[sidebfailed] = 0;
}

// Signs here are made by hand through put() or described by a table row, not looked up in a
// shipped room. A test therefore has to enter the right room first and then supply the position,
// sprite and tag that the sign's text depends on.
class CityMansionSigns : public Lines {
protected:
    void SetUp() override {
        Lines::SetUp();
        // This is a separate variable from global.darkzone, so both are set. They come after the
        // base set-up so that it can't overwrite them.
        darkzone = 1;
        global.darkzone = 1;
        ow::sound_log().clear();
    }
    // Makes a sign in the current room, so call it after in_room. A null look keeps the sprite the
    // object was created with. Position can matter as much as sprite: in room_dw_city_queen_drunk
    // the sign at (100, 200) is the boxes and the one at (1232, 30) is the statue.
    obj_npc_sign* put(double x, double y, const char* look = nullptr) {
        auto* s = eng::instance_create<obj_npc_sign>(x, y);
        if (look) s->sprite_index = spr(look);
        return s;
    }
};

// Neighbouring rows often differ in a single value, to pin down the condition that picks the text.
// The sign in room_dw_city_traffic_2 says "get hurt" at story value 99 and "soldiers" at 100, then
// "wonder" at 100 when it has been read once. Keep such pairs together when changing a row, or the
// boundary is no longer tested.
TEST_F(CityMansionSigns, CitySignsSayTheirLines) {
    // After the sprite, a row gives the story value, the flags, the reading count before the talk,
    // the expected talk number, the number of messages, a piece of the first message and an
    // optional set-up function. A talk number other than 0 goes with 0 messages and an empty text,
    // as in the 1238 row.
    walk({
        {sign, "room_dw_city_hacker", 150, 158, "spr_npc_cursor_walk_right", 70, {}, 0, 0, 4, "signature"},
        {sign, "room_dw_city_traffic_2", 300, 200, nullptr, 99, {}, 0, 0, 2, "get hurt"},
        {sign, "room_dw_city_traffic_2", 300, 200, nullptr, 100, {}, 0, 0, 2, "soldiers"},
        {sign, "room_dw_city_traffic_2", 300, 200, nullptr, 100, {}, 1, 0, 2, "wonder"},
        {sign, "room_dw_city_traffic_4", 2075, 208, "spr_queen_car_right", 85, {}, 0, 0, 2, "Music Disc"},
        {sign, "room_dw_city_traffic_4", 3103, 250, "spr_trafficswitch", 85, {}, 0, 0, 1, "can't be read"},
        {sign, "room_dw_city_big_3", 300, 200, nullptr, 80, {}, 0, 0, 1, "mannequin"},
        {sign, "room_dw_city_big_3", 300, 200, nullptr, 80, {}, 0, 1238, 0, "", loaded_disk},
        {sign, "room_dw_city_big_3", 300, 200, nullptr, 80, {{diskrejected, 1}}, 0, 0, 1, "mannequin",
         loaded_disk},
        // The dumpster: the pillow off the route or without Ivrana; the salesman on it.
        {sign, "room_dw_city_moss", 300, 200, nullptr, 80, {}, 0, 0, 1, "pillow", ivrana_along},
        {sign, "room_dw_city_moss", 300, 200, nullptr, 80, {}, 0, 0, 6, "WEAKLINGS", route_with_ivrana},
        {sign, "room_dw_city_moss", 300, 200, nullptr, 80, {}, 1, 0, 4, "GET STRONGER", route_with_ivrana},
        {sign, "room_dw_city_ulwick", 607, 97, nullptr, 80, {}, 0, 0, 1, "cloudy"},
        // The boxes: narration, then Zunka's remarks overwrite it.
        {sign, "room_dw_city_queen_drunk", 100, 200, nullptr, 80, {}, 0, 0, 2, "admiring the boxes"},
        {sign, "room_dw_city_queen_drunk", 100, 200, nullptr, 80, {}, 0, 0, 1, "Nice boxes", zunka_along},
        {sign, "room_dw_city_queen_drunk", 100, 200, nullptr, 80, {}, 1, 0, 1, "without us", zunka_along},
        {sign, "room_dw_city_queen_drunk", 1232, 30, nullptr, 80, {}, 0, 0, 1, "craftsmanship"},
        {sign, "room_dw_city_queen_drunk", 1232, 30, nullptr, 74, {}, 0, 0, 1, "craftsmanship", ivrana_along},
        {sign, "room_dw_city_queen_drunk", 1232, 30, nullptr, 80, {}, 0, 0, 5, "PFFAHAHAHA", ivrana_along},
        {sign, "room_dw_city_queen_drunk", 1232, 30, nullptr, 80, {{statuecraft, 6}}, 0, 0, 2, "statue is bad",
         ivrana_along},
        {sign, "room_dw_city_queen_drunk", 1232, 30, nullptr, 80, {{statuecraft, 7}}, 0, 0, 1, "no reason",
         ivrana_along},
        {sign, "room_dw_city_queen_drunk", 1232, 30, nullptr, 80, {{statuecraft, 20}}, 0, 0, 1, "no reason",
         ivrana_along},
        {sign, "room_dw_city_jubbert_alley", 560, 106, nullptr, 85, {}, 0, 0, 1, "pillow"},
        {sign, "room_dw_city_mice", 480, 360, nullptr, 80, {}, 0, 0, 1, "like a pest"},
        {sign, "room_dw_city_mice3", 300, 200, nullptr, 80, {}, 0, 0, 1, "wrecked"},
        {sign, "room_dw_city_postbaseball_1", 300, 200, nullptr, 95, {}, 0, 0, 3, "TREASURE OF AIR"},
        {sign, "room_dw_city_postbaseball_1", 300, 200, nullptr, 95, {{airtreasure, 1}}, 0, 0, 1,
         "TREASURE OF AIR"},
        {sign, "room_dw_city_clikkit", 300, 200, nullptr, 80, {}, 0, 0, 1, "manhole"},
    });
}

// Several rows share a room and position and are told apart by sprite alone: at (300, 200) in
// room_dw_mansion_darkbulb_1 one figure has five lines and the other four. The two signs of
// room_dw_mansion_east_3f differ by x instead, 250 against 590.
TEST_F(CityMansionSigns, MansionSignsSayTheirLines) {
    // The tunnel lever rows cover both sides of story value 150. At 149 a lever already read once
    // is "stuck"; at 150 the first reading mentions the swan boat and the next the boat ride.
    walk({
        {sign, "room_dw_mansion_darkbulb_1", 300, 200, "spr_ulwick_walk_right_dw", 110, {}, 0, 0, 5, "Stuck"},
        {sign, "room_dw_mansion_darkbulb_1", 300, 200, "spr_ulwick_walk_right_dw", 110, {}, 1, 0, 2, "thinking"},
        {sign, "room_dw_mansion_darkbulb_1", 300, 200, "spr_cutscene_18_zunka_hoxby_carry_walk_left", 110, {}, 0,
         0, 4, "my dad"},
        {sign, "room_dw_mansion_darkbulb_1", 300, 200, "spr_cutscene_18_zunka_hoxby_carry_walk_left", 110, {}, 1,
         0, 1, "Hurry up"},
        {sign, "room_dw_mansion_darkbulb_1", 98, 320, "spr_npc_cursor_walk_right", 110, {}, 0, 0, 4, "machine's code"},
        {sign, "room_dw_mansion_darkbulb_2", 300, 200, "spr_ulwick_walk_left_dw", 110, {}, 0, 0, 4, "controls"},
        {sign, "room_dw_mansion_darkbulb_2", 300, 200, "spr_cutscene_18_zunka_hoxby_carry_walk_right", 110, {}, 0,
         0, 5, "sweat"},
        {sign, "room_dw_mansion_darkbulb_2", 300, 200, "spr_cutscene_18_zunka_hoxby_carry_walk_right", 110, {}, 1,
         0, 2, "enough jokes"},
        {sign, "room_dw_mansion_darkbulb_3", 300, 200, "spr_ulwick_walk_left_dw", 110, {}, 0, 0, 5, "good at puzzles"},
        {sign, "room_dw_mansion_darkbulb_3", 300, 200, "spr_ulwick_walk_left_dw", 110, {}, 1, 0, 3, "Listen"},
        {sign, "room_dw_mansion_darkbulb_3", 300, 200, "spr_cutscene_18_zunka_hoxby_carry_walk_right", 110, {}, 0,
         0, 6, "corner"},
        {sign, "room_dw_mansion_darkbulb_3", 300, 200, "spr_cutscene_18_zunka_hoxby_carry_walk_right", 110, {}, 1,
         0, 2, "pale"},
        // The acid tunnel's lever after the boat ride.
        {sign, "room_dw_mansion_acid_tunnel", 240, 290, nullptr, 149, {}, 1, 0, 1, "stuck"},
        {sign, "room_dw_mansion_acid_tunnel", 240, 290, nullptr, 150, {}, 0, 0, 2, "swan boat"},
        {sign, "room_dw_mansion_acid_tunnel", 240, 290, nullptr, 150, {}, 1, 0, 1, "boat ride"},
        {sign, "room_dw_mansion_acid_tunnel_puzzle_entrance", 300, 200, "spr_dw_mansion_hand", 140, {}, 0, 0, 2,
         "giant hand"},
        {sign, "room_dw_mansion_acid_tunnel_puzzle_entrance", 300, 200, nullptr, 140, {}, 0, 0, 1, "bird"},
        {sign, "room_dw_mansion_east_3f", 250, 200, nullptr, 140, {}, 0, 0, 1, "Way Back"},
        {sign, "room_dw_mansion_east_3f", 590, 200, nullptr, 140, {}, 0, 0, 1, "Hidden Passages"},
        {sign, "room_dw_mansion_entrance", 616, 400, "spr_dw_mansion_bookcase", 140, {}, 0, 0, 2, "bookshelf"},
        {sign, "room_dw_mansion_east_4f_d", 300, 200, "spr_ulwick_hurt_kneel", 160, {}, 0, 0, 3, "worried"},
        {sign, "room_dw_mansion_east_4f_d", 300, 200, "spr_ulwick_hurt_kneel_burnt", 160, {}, 1, 0, 2, "picked Zunka"},
        {sign, "room_dw_mansion_hands", 300, 200, nullptr, 140, {{handslever, 1}}, 0, 0, 2, "high-five"},
        {sign, "room_dw_mansion_mouseLottery", 300, 200, nullptr, 140, {}, 0, 0, 2, "NOTICE TO GUESTS"},
        {sign, "room_dw_mansion_vrellroom", 437, 150, "spr_dw_mansion_room_vrell_talk_tube", 100, {}, 0, 1185, 0,
         ""},
        {sign, "room_dw_mansion_vrellroom", 437, 150, "spr_dw_mansion_room_vrell_talk_tube", 100, {}, 1, 0, 1,
         "pranks"},
        {sign, "room_dw_mansion_sunborn_hallway", 300, 200, nullptr, 140, {}, 0, 0, 2, "shovels"},
        {sign, "room_dw_mansion_sunborn_hallway", 300, 200, nullptr, 140, {}, 1, 0, 1, "no way through"},
        {sign, "room_dw_mansion_east_2f_transformed_new", 300, 200, nullptr, 140, {}, 0, 0, 1, "KITCHEN PESTS"},
        {sign, "room_dw_mansion_east_2f_transformed_new", 300, 200, nullptr, 140, {{dininghalldone, 1}}, 0, 0, 1,
         "HATERS"},
        {sign, "room_dw_mansion_east_1f_e", 300, 200, nullptr, 140, {}, 0, 0, 1, "craftsmanship"},
        {sign, "room_dw_mansion_east_1f_secret", 960, 120, "spr_dw_mansion_door_jubbert", 140,
         {{salesmandoor, 1}}, 0, 0, 2, "NOT NOW"},
        {sign, "room_dw_mansion_east_1f_secret", 240, 120, "spr_dw_mansion_door_closed", 140, {}, 0, 0, 1, "locked"},
        {sign, "room_dw_mansion_top", 2030, 170, "spr_queen_walk_up", 170, {}, 0, 0, 1, ".."},
        {sign, "room_dw_mansion_top", 2030, 170, "spr_queen_walk_down", 170, {}, 0, 0, 2, "Make Yourself"},
        {sign, "room_dw_mansion_top", 2042, 245, "spr_akwen_walk_up", 170, {}, 0, 0, 1, "fountain"},
    });
}

// Looking at the craft statue counts every look; the eighth and later say the same.
TEST_F(CityMansionSigns, TheCraftStatueCountsEveryLook) {
    // Ivrana and the story value are both needed for the remarks that change with the count. The
    // city table expects only the craftsmanship line without her at 80, and also with her at 74.
    ivrana_along();
    global.plot = 80;
    in_room("room_dw_city_queen_drunk", 1400, 480);
    auto* s = put(1232, 30);
    // Look i starts with the flag at i - 1. Look 7 thus reads 6, the "statue is bad" row of the
    // city table, and look 8 reads 7, the first "no reason". The ninth look shows that the flag
    // keeps counting after the text has settled.
    for (int i = 1; i <= 9; ++i) {
        scr_interact(*s);
        EXPECT_EQ(global.flag[statuecraft], i);
        // Each box must be closed before the next look. The text of the ninth is still there to be
        // compared after its box has gone.
        ASSERT_TRUE(finish());
    }
    EXPECT_NE(shown()[0].find("no reason"), std::string::npos);
}

TEST_F(CityMansionSigns, TheRiddleIsReadOnceAndTheToiletReportsItsTrophy) {
    in_room("room_dw_city_postbaseball_1");
    scr_interact(*put(300, 200));
    EXPECT_EQ(global.flag[airtreasure], 1);
    ASSERT_TRUE(finish());
    // The teacup ride leaves this flag at 2 when it takes the talk at 1. If reading the riddle
    // again wrote 1, the ride zone would be ready to take the talk a second time.
    global.flag[airtreasure] = 2;
    // A new sign is used so that the result rests on the flag and not on what the first sign
    // remembers of being read.
    scr_interact(*put(300, 200));
    EXPECT_EQ(global.flag[airtreasure], 2) << "never back to 1";
    ASSERT_TRUE(finish());

    in_room("room_dw_city_mice2");
    auto* em = eng::instance_create<obj_event_manager>(0, 0);
    em->enable_trophies();
    // Emptied after trophies are enabled, so that a 25 found below was put there by the toilet.
    em->trophies_queue.clear();
    auto* toilet = put(300, 200);
    // The tag is what marks this sign as the toilet; put() doesn't set it, so it has to be given
    // before the interaction.
    toilet->extflag = "toilet";
    scr_interact(*toilet);
    EXPECT_NE(shown()[0].find("giant toilet"), std::string::npos);
    const auto& q = em->trophies_queue;
    // Looks for 25 anywhere in the queue, so other entries beside it don't fail the test.
    EXPECT_NE(std::find(q.begin(), q.end(), 25), q.end());
}

// The hands lever: the first pull is silent and sets the story on; the second shows why not.
TEST_F(CityMansionSigns, TheHandsLeverPullsOnceSilently) {
    global.plot = 130;
    in_room("room_dw_mansion_hands");
    auto* s = put(300, 200);
    scr_interact(*s);
    EXPECT_EQ(global.flag[handslever], 1);
    // The story moves from 130 to 140 on the first pull, along with the flag that makes the next
    // pull speak.
    EXPECT_EQ(global.plot, 140);
    EXPECT_EQ(s->image_index, 2);
    EXPECT_FALSE(d_ex());
    EXPECT_EQ(global.interact, 0);
    frame(6);
    scr_interact(*s);
    EXPECT_TRUE(d_ex()) << "the second pull shows its box";
    EXPECT_NE(shown()[0].find("high-five"), std::string::npos);
    // The same sign object served both pulls, so this fails if state from the silent one lingers.
    EXPECT_EQ(s->skip, 0);
}

TEST_F(CityMansionSigns, IvranasStatuesAreTakenEachByItsOwnFlag) {
    in_room("room_dw_mansion_ivrana_room");
    scr_interact(*put(137, 176, "spr_dw_zunka_statue"));
    EXPECT_EQ(int(shown().size()), 4);
    EXPECT_EQ(global.flag[statuelook_zunka], 1);
    // Looking at one statue must leave the other's flag alone, otherwise the second could count as
    // seen before the player reaches it.
    EXPECT_EQ(global.flag[statuelook_vrell], 0);
    ASSERT_TRUE(finish());
    scr_interact(*put(373, 194, "spr_dw_frosto_cushion"));
    EXPECT_EQ(int(shown().size()), 5);
    EXPECT_EQ(global.flag[statuelook_vrell], 1);
}

TEST_F(CityMansionSigns, TheSalesmansDoorBoastsOnce) {
    in_room("room_dw_mansion_east_1f_secret", 1280, 480);
    auto* s = put(960, 120, "spr_dw_mansion_door_jubbert");
    scr_interact(*s);
    // The eight lines belong to the flag at 0. With salesmandoor already 1, the mansion table
    // expects two lines beginning with "NOT NOW".
    EXPECT_EQ(int(shown().size()), 8);
    EXPECT_EQ(global.flag[salesmandoor], 1);
}

// The kneeling rival answers to Zunka following, not to the party's slots.
TEST_F(CityMansionSigns, TheKneelingRivalAnswersToZunkaFollowing) {
    struct Case {
        double follow, read;
        int messages;
        const char* first;
    };
    // The first and last cases both expect three messages, so only the text tells them apart. The
    // reading count is preset rather than reached by talking twice.
    for (const Case& c : std::vector<Case>{{1, 0, 3, "check on your knight"},
                                           {1, 1, 4, "mumbling"},
                                           {0, 0, 3, "worried"}}) {
        // The framework has already run SetUp once before the body and runs TearDown once after
        // it. This pair gives each case a fresh start, so both must bear being repeated.
        SetUp();
        global.darkzone = 1;
        // The slot holds 2 in all three cases while follow changes. The last case, with follow at
        // 0, still gets the "worried" text, which shows that the slot doesn't decide it.
        global.char_[1] = 2;
        in_room("room_dw_mansion_east_4f_d");
        auto* z = eng::instance_create<obj_caterpillarchara>(40, 400);
        z->name = "zunka";
        z->follow = c.follow;
        auto* s = put(300, 200, "spr_ulwick_hurt_kneel");
        s->read = c.read;
        scr_interact(*s);
        EXPECT_EQ(int(shown().size()), c.messages) << c.follow << " " << c.read;
        EXPECT_NE(shown()[0].find(c.first), std::string::npos) << shown()[0];
        TearDown();
    }
}

// Silent signs give control back at once.
TEST_F(CityMansionSigns, SilentSignsOpenNoBox) {
    struct Case {
        const char* room;
        const char* look;
    };
    // A further silent sign can be added as a row, but each one is placed at (221, 40), so a sign
    // recognised by another position would need coordinates in the struct too.
    for (const Case& c : std::vector<Case>{{"room_dw_mansion_east_2f_shortcut", "spr_dw_mansion_bookcase"}}) {
        SetUp();
        global.darkzone = 1;
        in_room(c.room);
        scr_interact(*put(221, 40, c.look));
        EXPECT_FALSE(d_ex()) << c.room;
        // There is no box whose closing could free the player, so interact must already be 0 when
        // the call returns.
        EXPECT_EQ(global.interact, 0) << c.room;
        TearDown();
    }
}

}  // namespace
