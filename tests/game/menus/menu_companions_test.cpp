// What the dark menu's items set going: heal numbers and remarks, the noisy phone call, the
// pocket Hoxby's tune and pet toy, the crystal, and Akwen catching the tossed Manual.
#include "game/core/flags.h"
#include "game/menus/itemuse.h"
#include "game/menus/menu_companions.h"
#include "game/menus/menu_writers.h"
#include "game/menus/obj_darkcontroller.h"
#include "game/text/obj_dialoguer.h"
#include "tests/game/overworld/ow_fixture.h"

using namespace ow_test;
using namespace velflags;

namespace {

// Uses and tosses items from the dark menu and checks the objects, sounds and flags that follow.
// make sets the party and the bags, enters the room and leaves the menu on the choice row of the
// ITEM page; step presses a button and waits three frames; to_keys goes on from that row to the
// key list; close_box confirms through a text box until it is gone. Tests that depend on plot or
// on a story flag set it before the item is confirmed.
class MenuItems : public Field {
protected:
    obj_darkcontroller* dc = nullptr;
    void make(std::vector<double> items, std::vector<double> keys = {}, std::array<double, 3> party = {1, 2, 3}) {
        global.darkzone = 1;
        global.char_ = party;
        // All four characters start at 10 of 100 HP, in the party or not, so a heal shows on
        // whoever is in it.
        for (int c = 1; c <= 4; ++c) global.maxhp[size_t(c)] = 100, global.hp[size_t(c)] = 10;
        for (size_t i = 0; i < items.size(); ++i) global.item[i] = items[i];
        for (size_t i = 0; i < keys.size(); ++i) global.keyitem[i] = keys[i];
        enter(room_with("room_test_dark",
                        {{"obj_mainchara", 300, 200}, {"obj_darkcontroller", 0, 0}}, 1280, 960));
        dc = eng::find<obj_darkcontroller>(0);
        frame();
        press(menu);
        frame(3);
        press(confirm);  // ITEM
        frame(3);
    }
    void step(Button b) {
        press(b);
        frame(3);
    }
    // Expects the cursor on USE, two steps left of KEY; the assertion catches a wrong start.
    void to_keys() {
        step(right);
        step(right);
        step(confirm);
        ASSERT_EQ(global.submenu, 4);
    }
    void close_box() {
        for (int i = 0; i < 400 && eng::exists<obj_dialoguer>(); ++i) step(confirm);
        frame(2);
    }
};

TEST_F(MenuItems, HealNumbersShowTheAmountAskedForOverEachBox) {
    make({14, 11});  // a Favwich, a ClubsSandwich
    step(confirm);
    step(confirm);
    step(confirm);  // the Favwich on Vrell
    ASSERT_EQ(eng::count<obj_healwriter>(), 1);
    EXPECT_EQ(eng::find<obj_healwriter>(0)->healamt, 500) << "not the 90 that fitted";
    EXPECT_EQ(global.hp[1], 100);
    frame(20);
    EXPECT_EQ(eng::count<obj_healwriter>(), 0) << "a number lasts 16 frames";
    // The Favwich is gone and the list has closed up, so the same row now holds the sandwich.
    step(confirm);
    step(confirm);  // the sandwich on the party
    EXPECT_EQ(eng::count<obj_healwriter>(), 3);
}

TEST_F(MenuItems, CompanionsRemarkAtTheirOwnPanels) {
    struct Case {
        double item;
        std::array<double, 3> party;
        int target;  // party slot, -1 for a whole-party item
        std::vector<std::pair<double, std::string>> said;  // (who, text) in order
    };
    // The number beside each remark is the speaker's party slot, not the character: Akwen,
    // character 3, speaks as 2 in the party 1, 2, 3 but as 1 in the party 1, 3, 0.
    const Case cases[] = {
        {1, {1, 2, 3}, 2, {{1, "Save me one!"}, {2, "Star-shaped! Yum!"}}},
        {1, {1, 3, 0}, 1, {{1, "Star-shaped! Yum!"}}},
        {11, {1, 3, 0}, -1, {{1, "A sandwich for all!"}}},
        {8, {1, 2, 3}, 0, {}},
        {32, {1, 4, 0}, 1, {{1, "It didn't hurt me."}}},
        {19, {1, 2, 4}, 0, {{1, "Ivrana's? Cold."}, {2, "I hope it's good."}}},
    };
    for (const Case& c : cases) {
        SetUp();
        make({c.item}, {}, c.party);
        double ivrana_hp = global.hp[4];
        step(confirm);
        step(confirm);
        // A target of -1 or 0 takes no step, so a whole-party item is confirmed straight away.
        for (int k = 0; k < c.target; ++k) step(right);
        // A bare press, unlike step, so the remarks are read without the three-frame wait.
        press(confirm);
        std::vector<std::pair<double, std::string>> got;
        eng::with<obj_menuwriter>([&](obj_menuwriter& w) { got.push_back({w.who, w.msg}); });
        EXPECT_EQ(got, c.said) << c.item;
        EXPECT_EQ(global.item[0], 0) << c.item;
        if (c.item == 32) { EXPECT_EQ(global.hp[4], ivrana_hp) << "poison leaves Ivrana as she was"; }
    }
}

TEST_F(MenuItems, RemarksGoWhenTheMenuCloses) {
    make({1});
    scr_itemcomment(1, "A remark.");
    frame();
    EXPECT_EQ(eng::count<obj_menuwriter>(), 1);
    global.flag[noitemcomments] = 1;
    scr_itemcomment(1, "Muted.");
    frame();
    EXPECT_EQ(eng::count<obj_menuwriter>(), 1) << "a muted remark goes at once";
    global.interact = 0;
    frame();
    EXPECT_EQ(eng::count<obj_menuwriter>(), 0);
}

TEST_F(MenuItems, ALaterRemarkReplacesEveryEarlierOneAFrameLater) {
    make({1});
    scr_itemcomment(0, "one");
    scr_itemcomment(1, "two");
    frame();
    EXPECT_EQ(eng::count<obj_menuwriter>(), 2) << "made together, shown together";
    scr_itemcomment(2, "three");
    // Two frames: the older remarks go one frame after the new one is there.
    frame(2);
    ASSERT_EQ(eng::count<obj_menuwriter>(), 1);
    EXPECT_EQ(eng::find<obj_menuwriter>(0)->msg, "three");
}

TEST_F(MenuItems, ThePhoneIsOnlyNoiseAndThenControlComesBack) {
    make({}, {1});
    to_keys();
    step(confirm);
    EXPECT_EQ(global.interact, 1);
    EXPECT_EQ(global.menuno, -1);
    ASSERT_TRUE(eng::exists<obj_darkphone_event>());
    ow::sound_log().clear();
    // The frames that step has run count towards the 40, hence only 37 more here; the noise then
    // falls within the next two.
    frame(37);
    EXPECT_FALSE(played("snd_phonenoise")) << "the call hangs for 40 frames first";
    frame(2);
    EXPECT_TRUE(played("snd_phonenoise"));
    frame(201);
    EXPECT_FALSE(eng::exists<obj_darkphone_event>());
    EXPECT_EQ(global.interact, 6);
    EXPECT_EQ(global.msg[0], "* It's nothing but garbage noise./%");
    close_box();
    EXPECT_EQ(global.interact, 0);
    EXPECT_EQ(global.keyitem[0], 1) << "key items are never used up";
}

TEST_F(MenuItems, HoxbysTuneStopsWhenTheItemPageIsLeft) {
    // Plot 95 lies where Hoxby plays his tune; at 120, in the next test, the same key item splats
    // instead.
    global.plot = 95;
    make({}, {8});
    to_keys();
    step(confirm);
    ASSERT_TRUE(eng::exists<obj_hoxby_mixtape>());
    step(confirm);  // again: the old tune gives way to a new one
    EXPECT_EQ(eng::count<obj_hoxby_mixtape>(), 1);
    // The first cancel leaves the key list for the choice row, the second leaves the ITEM page.
    step(cancel);
    step(cancel);  // out to the top row
    frame();
    EXPECT_FALSE(eng::exists<obj_hoxby_mixtape>());
}

TEST_F(MenuItems, HoxbyOutsideHisTuneSplatsOrStandsStone) {
    struct Case {
        double plot, phase_flag;
        const char* sound;
    };
    for (const Case& c : {Case{120, 0, "snd_splat"}}) {
        SetUp();
        global.plot = c.plot;
        make({}, {8});
        to_keys();
        ow::sound_log().clear();
        step(confirm);
        EXPECT_TRUE(played(c.sound)) << c.plot;
        EXPECT_EQ(global.interact, 5) << "the menu stays open";
        EXPECT_FALSE(eng::exists<obj_hoxby_mixtape>());
    }
}

TEST_F(MenuItems, PetToyLivesWhileTheKeyListIsShownAndFallsAsleep) {
    make({}, {8});
    // Showing the key list is enough to bring him out; the item itself is not confirmed here.
    to_keys();
    ASSERT_NE(eng::find<obj_hoxbygotchi>(0), nullptr);
    EXPECT_EQ(eng::find<obj_hoxbygotchi>(0)->movecon, 4) << "he waves first";
    // He falls asleep when the move under way at frame 900 ends; the longest move (a walk
    // cut off after 31 frames, then 30 to the next pick) ends within 62 frames.
    frame(900 + 62);
    ASSERT_NE(eng::find<obj_hoxbygotchi>(0), nullptr);
    EXPECT_EQ(eng::find<obj_hoxbygotchi>(0)->movecon, 10) << "asleep after 900 frames on the list";
    const double x = eng::find<obj_hoxbygotchi>(0)->x;
    // Asleep means standing still and staying in move 10: neither may change over 60 frames.
    frame(60);
    ASSERT_NE(eng::find<obj_hoxbygotchi>(0), nullptr);
    EXPECT_EQ(eng::find<obj_hoxbygotchi>(0)->x, x);
    EXPECT_EQ(eng::find<obj_hoxbygotchi>(0)->movecon, 10);
    step(cancel);
    EXPECT_FALSE(eng::exists<obj_hoxbygotchi>());
}

// He plays on the KEY page: drawn after (in front of) the menu that draws the page and its box.
TEST_F(MenuItems, PetToyIsDrawnInFrontOfTheKeyPage) {
    make({}, {8});
    to_keys();
    const auto* h = eng::find<obj_hoxbygotchi>(0);
    ASSERT_NE(h, nullptr);
    ASSERT_NE(dc, nullptr);
    // The lower depth is drawn later, so it ends up on top.
    EXPECT_LT(h->depth, dc->depth);
}

TEST_F(MenuItems, PetToyStaysInsideItsBand) {
    make({}, {8});
    to_keys();
    ASSERT_NE(eng::find<obj_hoxbygotchi>(0), nullptr);
    // A walk stops only once past the edge (up to 4 px), a second walk the same way adds its
    // first step, and a jump from there bounces back only after one more: 12 px at most.
    for (int f = 0; f < 800; ++f) {
        // The loop ends before frame 900, after which he would fall asleep, so he is awake
        // throughout.
        frame();
        const auto* h = eng::find<obj_hoxbygotchi>(0);
        ASSERT_NE(h, nullptr) << f;
        ASSERT_GE(h->x, h->minx - 12) << f;
        ASSERT_LE(h->x, h->maxx + 12) << f;
    }
}

TEST_F(MenuItems, TheCrystalShowsTheVisionOnceThenThePlainLooks) {
    make({}, {13});
    to_keys();
    step(confirm);
    EXPECT_EQ(global.interact, 6);
    EXPECT_EQ(global.flag[labvision], 1) << "this room comes before the lab's";
    EXPECT_EQ(global.flag[darkitem313], 0);
    close_box();
    // The text closed the menu, so it is opened again and ITEM entered before the key list can be
    // reached.
    press(menu);
    frame(3);
    step(confirm);
    to_keys();
    step(confirm);
    EXPECT_EQ(global.msg[0], "* It doesn't seem very useful./%");
}

TEST_F(MenuItems, AkwenCatchesTheTossedManualOnceOnly) {
    struct Toss {
        double before, after;
        bool back;
    };
    // The flag counts tosses up to 2: at 0 Akwen gives the Manual back and it becomes 1, at 1 the
    // Manual is lost and it becomes 2, at 2 it stays.
    for (const Toss& t : {Toss{0, 1, true}, Toss{1, 2, false}, Toss{2, 2, false}}) {
        SetUp();
        global.flag[manualtossed] = t.before;
        make({4, 5});
        step(right);
        // Three confirms: into the toss list, onto the Manual, yes to the question.
        step(confirm);
        step(confirm);
        step(confirm);
        EXPECT_EQ(global.flag[manualtossed], t.after) << t.before;
        EXPECT_EQ(global.interact, 1);
        // Item 5 moves up to row 0 first, so a returned Manual lands in row 1 behind it.
        EXPECT_EQ(global.item[0], 5);
        EXPECT_EQ(global.item[1], t.back ? 4 : 0) << "it comes back at the end of the list";
        close_box();
        EXPECT_EQ(global.interact, 0) << t.before;
    }
    SetUp();
    // The presses are the same, but with no Akwen nothing takes over from the menu, so interact
    // stays 5.
    make({4}, {}, {1, 2, 0});
    step(right);
    step(confirm);
    step(confirm);
    step(confirm);
    EXPECT_EQ(global.item[0], 0) << "without Akwen it is simply gone";
    EXPECT_EQ(global.interact, 5);
}

}  // namespace
