// The ride's lesson and the rewards behind it, in their shipped rooms: one charged shot clears a
// row, the middle row waits for its big head, the prompt comes after eight idle seconds, and the
// rewards go to the bag, or to the chest when the bag is full.
#include <gtest/gtest.h>

#include "game/battle/present/heart.h"
#include "game/battle/present/yheart.h"
#include "game/bosses/finalform/attacks/heads.h"
#include "game/core/flags.h"
#include "game/core/interact_states.h"
#include "game/story/secret/secret.h"
#include "game/text/obj_writer.h"
#include "game/text/obj_choicer.h"
#include "game/text/obj_dialoguer.h"
#include "tests/game/story/story_fixture.h"

using namespace velflags;

namespace {

// Starts the lesson by hand in its shipped room and follows it by its stage number, con. Only the
// id is kept, since the lesson object is gone at the end; it() looks it up anew each time and
// gives null from then on.
class SecretLesson : public story_test::ShippedRooms {
protected:
    void SetUp() override {
        ShippedRooms::SetUp();
        global.darkzone = 1;
        global.plot = 160;
        global.flag[salesmanprogress] = 7;
        go("room_dw_mansion_b_east");
        lesson = eng::instance_create<obj_ch2_sceneex2_special>(0, 0)->id;
    }
    obj_ch2_sceneex2_special* it() { return eng::get<obj_ch2_sceneex2_special>(lesson); }
    // Waits for an exact stage, looking before each frame and once more at the end, so a stage
    // reached on the last frame counts. It gives up early when the lesson is gone. A stage entered
    // and left within one frame would be missed.
    bool until_stage(double con, int most = 1500) {
        for (int i = 0; i < most; ++i) {
            if (!it() || it()->con == con) break;
            frame();
        }
        return it() && it()->con == con;
    }
    // Plays a charge across 26 frames: the press edge is up for the first, the button stays held
    // for 24 more, and the release edge is up for the last. The edges are written by hand around
    // frame(), so each lasts a single frame.
    void charged_shot() {
        hold({ow_test::confirm});
        global.input_pressed[size_t(ow_test::confirm)] = 1;
        frame();
        global.input_pressed[size_t(ow_test::confirm)] = 0;
        frame(24);
        release_all();
        global.input_released[size_t(ow_test::confirm)] = 1;
        frame();
        global.input_released[size_t(ow_test::confirm)] = 0;
    }
    int lesson = -4;
};

TEST_F(SecretLesson, OneChargedShotClearsTheFirstRowAndTheHeartMovesOn) {
    ASSERT_TRUE(until_stage(15)) << "the first row armed";
    EXPECT_EQ(it()->heads_left(0), 3);
    obj_heart* h = eng::find<obj_heart>();
    ASSERT_NE(h, nullptr);
    EXPECT_EQ(h->color, 1) << "yellow: it shoots";
    EXPECT_EQ(h->canmove, 0) << "but stays where it is put";
    const double hx = h->x;
    charged_shot();
    bool big = false;
    eng::with<obj_yheart_shot>([&](obj_yheart_shot& s) { big = big || s.big == 1; });
    EXPECT_TRUE(big);
    ASSERT_TRUE(until_stage(16, 120)) << "the row is cleared by the big shot";
    EXPECT_EQ(it()->heads_left(0), 0);
    EXPECT_EQ(it()->heads_left(1), 9) << "the other rows are untouched";
    EXPECT_EQ(it()->heads_left(2), 3);
    frame(12);
    EXPECT_EQ(eng::find<obj_heart>()->x, hx) << "the next row lies straight down";
}

TEST_F(SecretLesson, ThePromptComesAfterEightIdleSecondsAndGoesWithAShot) {
    ASSERT_TRUE(until_stage(15));
    // Stops just short of the limit, 240 frames or eight seconds at 30 a second; the two frames
    // after the first check cross it, which pins the prompt's start to that narrow gap.
    frame(238);  // the frame it is armed counts as the first
    EXPECT_LT(it()->input_timer, 240);
    frame(2);
    EXPECT_GE(it()->input_timer, 240) << "the prompt shows";
    press(ow_test::confirm);
    frame();
    EXPECT_EQ(it()->input_timer, 0) << "a shot in flight hides it";
}

TEST_F(SecretLesson, TheLessonEndsOnlyWhenEveryHeadIsGoneAndTakesTheHeartWithIt) {
    // The bound counts passes, not frames: a charged shot alone takes 26 frames. In stage 22, with
    // heads left in the middle row, every 60th pass fires a charged shot; otherwise every sixth
    // pass taps confirm and the rest let one frame go by. The loop ends early once the lesson is
    // gone.
    for (int i = 0; i < 4000 && it(); ++i) {
        if (it()->con == 22 && it()->heads_left(1) > 0 && i % 60 == 0) charged_shot();
        else if (i % 6 == 0) press(ow_test::confirm);
        else frame();
    }
    EXPECT_EQ(it(), nullptr) << "gone once every head is down";
    EXPECT_FALSE(eng::exists<obj_jneo_lilguy>());
    EXPECT_FALSE(eng::exists<obj_heart>());
}

class SecretRewards : public story_test::ShippedRooms {
protected:
    void SetUp() override {
        ShippedRooms::SetUp();
        global.darkzone = 1;
        global.plot = 160;
        global.char_ = {1, 0, 0};
        global.flag[salesmanprogress] = 8;
    }
    // Enters the reward room and reads on until progress goes from the 8 set above to 9. A failed
    // ASSERT_TRUE leaves only this helper, not the test that called it.
    void play() {
        go("room_dw_mansion_b_east_a");
        ASSERT_TRUE(read_until([] { return global.flag[salesmanprogress] == 9; }, 6000));
    }
};

TEST_F(SecretRewards, AFullBagLeavesTheSecondRewardForTheChest) {
    struct Case {
        double result;
        bool weapons_full;
        double flag454;
    };
    // Result 1 pays with a weapon and result 2 with armour, so each case fills the list its own
    // reward would go to. Only the second expects the gotdealmaker flag.
    for (const Case c : {Case{1, true, 0}, Case{2, false, 1}}) {
        // Needed on each pass: the case before leaves progress at 9, the very value play() waits
        // for, so without the reset to 8 the wait would be over at once.
        SetUp();
        global.flag[salesmanresult] = c.result;
        for (auto& w : (c.weapons_full ? global.weapon : global.armor)) w = 3;
        play();
        EXPECT_EQ(global.flag[rewardleft], 1);
        EXPECT_EQ(global.flag[gotdealmaker], c.flag454);
        const auto& bag = c.weapons_full ? global.weapon : global.armor;
        // Every slot held 3, so finding a 21 here would mean that it had replaced something. The
        // crystal, 13, goes to the separate key item list, which was not filled.
        EXPECT_EQ(std::count(bag.begin(), bag.end(), 21), 0) << "nothing pushed out";
        EXPECT_EQ(std::count(global.keyitem.begin(), global.keyitem.end(), 13), 1) << "the crystal still fits";
        EXPECT_EQ(global.interact, interact::free);
        TearDown();
    }
}

TEST_F(SecretRewards, AHeldCrystalIsNotGivenTwiceAndTheMembersComeBack) {
    global.flag[salesmanresult] = 1;
    global.keyitem[3] = 13;
    play();
    EXPECT_EQ(std::count(global.keyitem.begin(), global.keyitem.end(), 13), 1);
    EXPECT_EQ(global.weapon[0], 21);
    EXPECT_EQ(global.flag[rewardleft], 0);
    EXPECT_EQ(global.char_[1], 2);
    EXPECT_EQ(global.char_[2], 3);
}

// The salesman's last words and his complaint at a full bag are each one box read through,
// not a box closing and opening again after every line.
TEST_F(SecretRewards, TheSalesmanSaysEachSpeechInOneBox) {
    const std::vector<std::string> last_words = {"only ever a puppet", "you're STRONG", "snip your own strings",
                                                 "be your strength", "No charge"};
    const std::vector<std::string> complaint = {"keep me OUT", "FORTY-EIGHT things", "not one spot",
                                                "back to my trailer", "tidied up", "Hmph!"};
    struct Case {
        double result;
        bool bag_full;
    };
    for (const Case c : {Case{1, false}, Case{2, true}}) {
        SetUp();
        global.flag[salesmanresult] = c.result;
        if (c.bag_full)
            for (auto& a : global.armor) a = 3;
        // Which box each message was shown in, in the order they were shown.
        std::vector<std::pair<int, std::string>> shown;
        go("room_dw_mansion_b_east_a");
        ASSERT_TRUE(read_until([&] {
            const obj_writer* w = eng::find<obj_writer>();
            const obj_dialoguer* d = eng::find<obj_dialoguer>();
            if (w && d) {
                // msgno is clamped at 0 because a negative value has no valid index. A message is
                // recorded when its text differs from the last one recorded, so one that stays up
                // for many frames gives a single entry.
                const std::string& t = w->nstring[size_t(std::max(0.0, w->msgno))];
                if (shown.empty() || shown.back().second != t) shown.push_back({d->id, t});
            }
            return global.flag[salesmanprogress] == 9;
        }, 6000));
        // Gives the box id for each fragment: five fragments all shown in box 40 give {40, 40, 40,
        // 40, 40}. The search only moves forward, so a fragment out of order is not found, and a
        // single miss turns the whole result into an empty list.
        auto box_of = [&](const std::vector<std::string>& speech) {
            std::vector<int> boxes;
            size_t at = 0;
            for (const std::string& words : speech) {
                while (at < shown.size() && shown[at].second.find(words) == std::string::npos) ++at;
                if (at == shown.size()) return std::vector<int>{};
                boxes.push_back(shown[at].first);
            }
            return boxes;
        };
        const std::vector<int> first = box_of(last_words);
        // Has to stop the test before first[0] is read, since a missed fragment leaves the list
        // empty.
        ASSERT_EQ(first.size(), last_words.size()) << "his last words in order, bag full " << c.bag_full;
        EXPECT_EQ(std::count(first.begin(), first.end(), first[0]), 5) << "one box for the five";
        const std::vector<int> angry = box_of(complaint);
        if (c.bag_full) {
            ASSERT_EQ(angry.size(), complaint.size()) << "the complaint in order";
            EXPECT_EQ(std::count(angry.begin(), angry.end(), angry[0]), 6) << "one box for the six";
            EXPECT_NE(angry[0], first[0]) << "the complaint comes after the announcements, in a box of its own";
        } else {
            EXPECT_TRUE(angry.empty()) << "no complaint when the scarf fits";
        }
        TearDown();
    }
}

}  // namespace

namespace {

class SecretAftermath : public story_test::ShippedRooms {
protected:
    void SetUp() override {
        ShippedRooms::SetUp();
        global.darkzone = 1;
        global.plot = 160;
        global.char_ = {1, 2, 3};
        global.flag[salesmanprogress] = 9;
    }
    // Walks west into the scene and answers its question with the left (Yes) or right (No) choice.
    void answer(ow_test::Button side) {
        go("room_dw_mansion_b_central");
        hero()->x = 560;
        hold({ow_test::left});
        frame(5);
        release_all();
        ASSERT_TRUE(read_until([] { return eng::exists<obj_choicer_neo>(); }, 3000));
        frame(10);
        press(side);
        frame(2);
        press(ow_test::confirm);
        // The scene can end with control back in the same room or by leaving for another one, so
        // either stops the reading; the checks in the test tell which it was.
        read_until([] { return global.interact == interact::free || eng::world().room_data()->name != "room_dw_mansion_b_central"; }, 6000);
        frame(40);
    }
};

TEST_F(SecretAftermath, NoWithTheHugPhotoTakesThePartyUpstairsOtherAnswersStayInTheBasement) {
    struct Case {
        ow_test::Button side;
        double photo;
        double stage;
        const char* room;
    };
    // The stage follows the answer alone, 2 for No and 1 for Yes, while the room needs both: No
    // with photo 1 leads upstairs, and changing either the photo to 3 or the answer to Yes keeps
    // the party here.
    for (const Case c : {Case{ow_test::right, 1, 2, "room_dw_mansion_east_1f_secret"},
                         Case{ow_test::right, 3, 2, "room_dw_mansion_b_central"},
                         Case{ow_test::left, 1, 1, "room_dw_mansion_b_central"}}) {
        SetUp();
        global.flag[photoresult] = c.photo;
        answer(c.side);
        EXPECT_EQ(global.flag[sceneex3stage], c.stage) << c.photo;
        EXPECT_EQ(eng::world().room_data()->name, c.room) << c.photo << " " << c.stage;
        EXPECT_EQ(global.char_[1], 2) << "Zunka stays in the party";
        EXPECT_EQ(global.char_[2], 3);
        EXPECT_EQ(global.interact, interact::free);
        TearDown();
    }
}

TEST_F(SecretAftermath, OnceAnsweredTheSceneIsGoneAndBeforeTheBattleItOnlyLetsVrellWalkAlone) {
    global.flag[sceneex3stage] = 1;
    go("room_dw_mansion_b_central");
    EXPECT_FALSE(eng::exists<obj_ch2_sceneex3>());
    EXPECT_EQ(global.char_[1], 2) << "a played scene changes nothing";
    // Puts the full party back for the second half, where progress 7 in place of 9 empties the
    // companions' places: {1, 2, 3} goes in and place 1 comes out as 0.
    SetUp();
    global.flag[salesmanprogress] = 7;
    go("room_dw_mansion_b_central");
    EXPECT_FALSE(eng::exists<obj_ch2_sceneex3>());
    EXPECT_EQ(global.char_[1], 0) << "on the way to the battle Vrell is alone";
}

}  // namespace
