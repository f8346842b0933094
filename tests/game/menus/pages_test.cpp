// The paged menu's pages: fusion, dojo challenges, storage, jukebox and recruits, driven by
// the buttons as a player would, and what each leaves in the inventory, the flags and the music.
#include "game/core/flags.h"
#include "game/core/sound.h"
#include "game/items/items.h"
#include "game/menus/obj_fusionmenu.h"
#include "game/menus/obj_npc_cafe.h"
#include "game/menus/obj_npc_dojo.h"
#include "game/save/newgame.h"
#include "game/save/save_load.h"
#include "game/save/save_slot.h"
#include "engine/base/paths.h"
#include <filesystem>
#include <unistd.h>
#include "tests/game/overworld/ow_fixture.h"

using namespace ow_test;

namespace {

// Opens the paged menu in a bare room, presses buttons on it and reads the result back from the
// globals, the menu's own rows and nearby characters. The type given to open() picks the page: 1
// fusion, 2 dojo, 3 recruits, 4 storage, 5 jukebox. In most tests inventory and flags are set
// before open(), because the menu builds its rows in its first step. sub[0] is the first list and
// sub[1] the one a confirm leads to, with menu telling which has the cursor. Several tests let two
// frames pass between presses that change the list.
class Pages : public Field {
protected:
    obj_fusionmenu* open(double type, double subtype = 0) {
        // A room already entered is kept, so objects a test has placed in it, such as the cafe
        // seats, stay there.
        if (!eng::world().room_data()) enter(room("room_test_pages"));
        // Control is held while the menu is up. What becomes of this 1 differs by page: fusion
        // leaves it set on closing, the recruit page ends at 0.
        global.interact = 1;
        global.flag[storagesize] = 24;
        obj_fusionmenu* m = eng::instance_create<obj_fusionmenu>(0, 0);
        m->type = type;
        m->subtype = subtype;
        frame(2);  // set up in its first step; a press in that step does nothing
        return m;
    }
    bool open_now() const { return eng::exists<obj_fusionmenu>(); }
};

// ---- fusion ----

TEST_F(Pages, FusionNeedsBothIngredientsHeldAndTurnsThemIntoTheResult) {
    global.item[0] = 8;
    obj_fusionmenu* m = open(1);
    // The recipe asks for the same item twice and each ingredient has its own count, so a single
    // burger fills the first and leaves the second at 0.
    EXPECT_EQ(m->fusion[0].have[0], 1);
    EXPECT_EQ(m->fusion[0].have[1], 0) << "one Darkburger is not two";
    EXPECT_EQ(m->sub[0].option[0].comment[1].color, 0x808080);
    press(confirm);
    EXPECT_EQ(m->menu, 0) << "a recipe that cannot be made does nothing";
    m->instance_destroy();
    frame();

    global.item[1] = 8;
    m = open(1);
    ASSERT_EQ(m->sub[0].option[0].selectable, 1);
    press(confirm);
    EXPECT_EQ(m->menu, 1);
    frame(2);
    press(confirm);  // "Yes"
    EXPECT_FALSE(open_now());
    // Both ingredients leave before the list settles, so the result sits in slot 0 and slot 1 is
    // empty.
    EXPECT_EQ(global.item[0], 22) << "two Darkburgers became a DD-Burger";
    EXPECT_EQ(global.item[1], 0);
    EXPECT_EQ(global.interact, 1) << "held for the smith's scene";
}

TEST_F(Pages, AWornIngredientDoesNotCountAndKeyItemsAndWeaponsFuse) {
    // One card is in the bag and one is on a character; a recipe that counted worn armor would
    // come out as makeable here.
    global.armor[0] = 1;
    global.chararmor1[1] = 1;  // the second Amber Card is worn
    global.weapon[0] = 13;
    global.keyitem[0] = 15;
    obj_fusionmenu* m = open(1);
    EXPECT_EQ(m->fusion[1].canmake, 0);
    EXPECT_EQ(m->fusion[5].canmake, 1);
    m->sub[0].coord = 5;
    // The cursor and the page start must agree when set by hand: pages hold two rows, so row 5 is
    // on the page that starts at 4.
    m->sub[0].scrollcurrent = 4;
    press(confirm);
    frame(2);
    press(confirm);
    EXPECT_EQ(global.weapon[0], 11) << "the ThornRing became the TwistedSwd";
    EXPECT_EQ(scr_keyitemcheck(15), 0) << "the PureCrystal is used up";
}

TEST_F(Pages, FusionListTurnsPagesOfTwoAndWrapsFromTheLast) {
    obj_fusionmenu* m = open(1);
    m->sub[0].coord = 4;
    m->sub[0].scrollcurrent = 4;
    // Rows 4 and 5 form the last page; turning right from it goes back to row 0 instead of to a
    // page at 6.
    press(right);
    EXPECT_EQ(m->sub[0].scrollcurrent, 0);
    EXPECT_EQ(m->sub[0].coord, 0);
}

// ---- dojo ----

TEST_F(Pages, DojoRowsUnlockWithRecruitsAndClaimedPrizesShowSo) {
    // The value 2 in a prize flag means the prize has been paid out.
    global.flag[dojoprize0] = 2;
    obj_fusionmenu* m = open(2);
    // A locked row keeps its place in the list, so the rows below it do not shift; its name is
    // dashes and it cannot be picked.
    EXPECT_EQ(m->sub[0].option[3].text, "-------------");
    EXPECT_EQ(m->sub[0].option[3].selectable, 0);
    EXPECT_EQ(m->sub[0].option[1].comment[0].text, "Claimed!");
    EXPECT_EQ(m->sub[0].option[1].comment[0].color, 0x00FFFF);
    EXPECT_EQ(m->sub[0].option[1].selectable, 1) << "a claimed challenge can still be fought";
    EXPECT_EQ(m->sub[0].option[2].comment[0].text, "ClubsSandwich");
    m->instance_destroy();

    // This one recruit opens row 3 but not row 4, whose encounter stays 0 as the sign of a locked
    // row.
    global.flag[642] = 1;
    const auto t = dojo_table();
    EXPECT_EQ(t[3].name, "Zinkat Manager Says");
    EXPECT_EQ(t[3].prizename, "$250");
    EXPECT_EQ(t[4].encounter, 0) << "all ten recruits open the last row";
    // These nine flags and 642 set above make the ten that row 4 asks for.
    for (int f : {630, 631, 632, 633, 634, 635, 636, 640, 644}) global.flag[size_t(f)] = 1;
    EXPECT_EQ(dojo_table()[4].encounter, 90);
}

TEST_F(Pages, ChoosingAChallengeSetsTheDojoRulesAndHandsThePrizeToTheMaster) {
    obj_npc_dojo* master = eng::instance_create<obj_npc_dojo>(290, 220);
    obj_fusionmenu* m = open(2);
    press(down);
    // The cursor starts on row 0, so two presses reach row 2, the row whose prize is the
    // ClubsSandwich.
    press(down);  // "Duvudu Rematch"
    frame();
    press(confirm);
    frame(2);
    press(confirm);
    EXPECT_FALSE(open_now());
    EXPECT_EQ(global.encounterno, 71);
    EXPECT_EQ(global.ambush, 0);
    for (int f : {gameovermode, norewards, novictorytext, norecruit}) EXPECT_EQ(global.flag[size_t(f)], 1) << f;
    // State 10 is where the master begins to judge the fight; the next test starts him there
    // directly.
    EXPECT_EQ(master->con, 10);
    EXPECT_EQ(master->dojoFlag, dojoprize1);
    EXPECT_EQ(master->dojoPrizeType, "item");
    EXPECT_EQ(master->dojoPrizeValue, 11);
    (void)m;
}

// The master's result once the fight is over, by outcome and prize flag.
TEST_F(Pages, TheMasterPaysEachPrizeOnceAndSaysWhenItIsClaimed) {
    // The fields from flag_before to full set up the fight's outcome, those from flag_after to
    // item0 are what must hold afterwards, and line must be among the messages he queued.
    struct Case {
        const char* what;
        int flag;
        double value;
        const char* kind;
        double flag_before, failed, result, full;
        double flag_after, gold, item0;
        const char* line;
    };
    const Case cases[] = {
        {"graze won", dojoprize0, 100, "money", 0, 0, 2, 0, 2, 100, 0, "* (You received $100!)/%"},
        {"graze won twice", dojoprize0, 100, "money", 2, 0, 2, 0, 2, 0, 0,
         "* You already claimed this prize^1, so there's no more reward./%"},
        {"graze lost", dojoprize0, 100, "money", 0, 1, 0, 0, 0, 0, 0,
         "* Against aimed bullets^1, try \\cYmoving one way\\cW^1, bit by bit./%"},
        {"rematch won", dojoprize1, 11, "item", 0, 0, 2, 0, 2, 0, 11, "* (You received ClubsSandwich!)/%"},
        {"rematch won, no room anywhere", dojoprize1, 11, "item", 0, 0, 2, 1, 0, 0, 1,
         "* You'll just have to try again^1, boss!/%"},
        {"spare lesson won by force", dojoprize4, 1, "money", 0, 0, 1, 0, 2, 1, 0,
         "* ... but a win is a win./"},
    };
    for (const Case& c : cases) {
        // Each case starts from a fresh fixture. The 100 gold of the first row would otherwise
        // spoil the 0 expected in the second.
        SetUp();
        enter(room("room_test_pages"));
        global.flag[storagesize] = 24;
        if (c.full == 1) {
            // All 12 item slots and all 24 storage slots are filled, since free room in either
            // could take the prize. Slot 0 therefore still holds 1 at the end.
            for (int i = 0; i < 12; ++i) global.item[size_t(i)] = 1;
            for (int i = 0; i < 24; ++i) global.pocketitem[size_t(i)] = 1;
        }
        global.flag[size_t(c.flag)] = c.flag_before;
        global.flag[battlefailed] = c.failed;
        global.flag[battleresult] = c.result;
        global.fighting = 0;
        obj_npc_dojo* d = eng::instance_create<obj_npc_dojo>(290, 220);
        d->dojoFlag = c.flag;
        d->dojoPrizeValue = c.value;
        d->dojoPrizeType = c.kind;
        // The name is used for the spoken line, not for the amount: the last case pays 1 while
        // named $100, and its expected line does not mention the prize.
        d->dojoPrizeName = c.kind == std::string("money") ? "$100" : "ClubsSandwich";
        d->con = 10;
        frame(70);
        // The master must have run from state 10 to 15 by himself within the 70 frames; the checks
        // below mean nothing before that.
        ASSERT_EQ(d->con, 15) << c.what;
        // With no room for the item the flag stays 0, so the prize can still be won later. A win
        // by force, result 1, pays and marks the flag as a proper win does.
        EXPECT_EQ(global.flag[size_t(c.flag)], c.flag_after) << c.what;
        EXPECT_EQ(global.gold, c.gold) << c.what;
        EXPECT_EQ(global.item[0], c.item0) << c.what;
        bool said = false;
        // The line may be in any message slot, as the number of lines before it differs by
        // outcome.
        for (const std::string& m : global.msg) said = said || m == c.line;
        EXPECT_TRUE(said) << c.what;
    }
}

// ---- storage ----

TEST_F(Pages, StorageMovesItemsWithoutGapsAndExchangesThem) {
    // Slots 0 to 4 hold items 1 to 5, so each value shows which slot it came from.
    for (int i = 0; i < 5; ++i) global.item[size_t(i)] = 1 + i;
    obj_fusionmenu* m = open(4);
    m->sub[0].coord = 2;
    press(confirm);
    ASSERT_EQ(m->menu, 1);
    frame(2);
    press(confirm);  // storage slot 0
    EXPECT_EQ(m->menu, 0);
    // Slot 2 held item 3. Once that is stored the bag reads 1, 2, 4, 5, 0.
    EXPECT_EQ(global.pocketitem[0], 3);
    EXPECT_EQ(global.item[2], 4) << "the items after it move up";
    EXPECT_EQ(global.item[4], 0);

    // Exchange: item slot 0 with the stored one.
    frame(2);
    // Both chosen slots are filled this time: item 1 from the bag and item 3 from storage change
    // places, and nothing moves up.
    m->sub[0].coord = 0;
    press(confirm);
    frame(2);
    press(confirm);
    EXPECT_EQ(global.item[0], 3);
    EXPECT_EQ(global.pocketitem[0], 1);

    // Taking out lands in the first empty item slot whatever slot was chosen.
    global.pocketitem[5] = 9;
    // Storage was changed behind the open menu, so the item details it keeps have to be read
    // again.
    m->scr_custommenu_item_info_refresh();
    frame(2);
    // Bag slot 7 is empty. The bag holds 3, 2, 4, 5, so the stored 9 goes to slot 4 and leaves no
    // gap.
    m->sub[0].coord = 7;
    press(confirm);
    frame(2);
    m->sub[1].coord = 5;
    press(confirm);
    EXPECT_EQ(global.item[4], 9);
    EXPECT_EQ(global.pocketitem[5], 0);
    EXPECT_TRUE(played("snd_select"));
}

TEST_F(Pages, StorageIsKeptByASaveAndALoad) {
    global.item[0] = 8;
    obj_fusionmenu* m = open(4);
    press(confirm);
    frame(2);
    m->sub[1].coord = 13;  // second page
    press(confirm);
    ASSERT_EQ(global.pocketitem[13], 8);
    // The process id in the name keeps test runs at the same time out of each other's folder.
    const auto dir = std::filesystem::temp_directory_path() / ("velmorise_pages_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    eng::set_save_dir(dir.string());
    ASSERT_TRUE(scr_saveprocess(0));
    // Everything in memory is wiped, so the 8 found below can only have come from the file. The
    // choice of file 0 matches the slot just saved.
    global = Globals();
    global.filechoice = 0;
    scr_load();
    EXPECT_EQ(global.pocketitem[13], 8);
    // The item was moved to storage, not copied, and the load must not bring it back to the bag.
    EXPECT_EQ(global.item[0], 0);
    std::error_code ec;
    // With an error code passed in, a failed removal does not throw and so does not fail the test.
    std::filesystem::remove_all(dir, ec);
}

// ---- jukebox ----

TEST(JukeboxTicker, StandsStillThenScrollsLongEntries) {
    EXPECT_EQ(jukebox_ticker(" ", 0), std::string(20, ' '));
    EXPECT_EQ(jukebox_ticker("1 - My Castle", 500), "1 - My Castle    ") << "short entries stand still";
    // This entry has 23 characters and the window shows 20. It waits until frame 60, then moves
    // one character every 3 frames: at 63 it starts at character 1. With 4 blanks behind it the
    // loop is 27 characters long, so at 60 + 81 = 141 it is back at the start.
    const std::string six = "6 - Welcome To The City";
    EXPECT_EQ(jukebox_ticker(six, 60), six.substr(0, 20));
    EXPECT_EQ(jukebox_ticker(six, 63), six.substr(1, 20));
    EXPECT_EQ(jukebox_ticker(six, 60 + 3 * 27), six.substr(0, 20)) << "round and round";
}

TEST_F(Pages, JukeboxPlaysThePickAndPagesWrap) {
    obj_fusionmenu* m = open(5, 1);
    EXPECT_EQ(m->songName[0], "1 - My Castle");
    press(left);
    // Pages hold six songs, so the three pages start at 0, 6 and 12.
    EXPECT_EQ(m->sub[0].scrollcurrent, 12) << "left on page 1 shows page 3";
    EXPECT_EQ(m->sub[0].coord, 12);
    press(confirm);
    EXPECT_EQ(m->songPlaying, "mansion.ogg");
    EXPECT_EQ(global.tempflag[tempflags::jukeboxsong].str(), "mansion.ogg");
    frame(2);
    press(cancel);
    EXPECT_FALSE(open_now());
}

// ---- recruits and the cafe seats ----

TEST_F(Pages, RecruitDetailStepsRoundAndASeatTakesTheRecruit) {
    scr_gamestart_chapter_override();
    enter(room("room_test_pages"));
    obj_npc_cafe* seats[4];
    for (int s = 0; s < 4; ++s) {
        seats[s] = eng::instance_create<obj_npc_cafe>(100 * s, 200);
        seats[s]->seat = s;
        // The seat number is given after creation, so this event has to come after it for the seat
        // to know which one it is.
        seats[s]->user_event(6);
    }
    obj_fusionmenu* m = open(3, 0);
    const int n = int(m->allrecruits);
    ASSERT_EQ(n, 8) << "the first chapter's recruits but Hexrin";
    press(confirm);
    ASSERT_EQ(m->menu, 1);
    press(left);
    EXPECT_EQ(m->sub[1].coord, n - 1) << "left on the first shows the last";
    press(right);
    EXPECT_EQ(m->sub[1].coord, 0);
    // Read before seating, as this id is what the seat's flag has to hold afterwards.
    const double id = m->recruit[0].id;
    frame(2);
    press(confirm);
    ASSERT_EQ(m->menu, 2);
    press(right);  // seat 1
    // Mode 1 marks the seat under the cursor; it must fall back to 0 once the choice is made.
    EXPECT_EQ(seats[1]->mode, 1);
    frame(2);
    press(confirm);
    EXPECT_EQ(global.flag[cafeseat1], id);
    EXPECT_EQ(m->menu, 1);
    EXPECT_EQ(seats[1]->mode, 0);
    frame(2);
    press(cancel);
    press(cancel);
    frame(2);
    press(cancel);
    EXPECT_FALSE(open_now());
    EXPECT_EQ(global.interact, 0);
}

TEST_F(Pages, TheProgressListShowsPartRecruitsAndItsDetailPageTakesNoConfirm) {
    // A recruit flag holds the share of spares reached: 0.4 of 5 is 2, shown as "2 / 5", and 1 is
    // a full recruit.
    global.flag[632] = 0.4;  // two of Zinkat's five spares
    global.flag[633] = 1;
    obj_fusionmenu* m = open(3, 2);
    ASSERT_EQ(m->allrecruits, 2);
    EXPECT_EQ(m->sub[0].option[0].comment[0].text, "2 / 5");
    EXPECT_EQ(m->sub[0].option[0].comment[0].color, 0xC0C0C0);
    EXPECT_EQ(m->sub[0].option[1].comment[0].text, "Recruited!");
    EXPECT_EQ(m->recruit[0].desc, "Not yet fully recruited");
    press(confirm);
    ASSERT_EQ(m->menu, 1);
    frame(2);
    press(confirm);
    EXPECT_EQ(m->menu, 1) << "nobody is seated from the save dialog";
}

TEST_F(Pages, CafeSeatsGivePairLinesByWhoSitsAtTheSouthernTable) {
    scr_gamestart_chapter_override();
    enter(room("room_test_pages"));
    EXPECT_EQ(cafe_seat_line(2, "stored"), "* (Thumpa seems fine.)/%");
    EXPECT_EQ(cafe_seat_line(3, "stored"), "* Sitting with my best friend Thumpa! Everything sparkles!/%");
    EXPECT_EQ(cafe_seat_line(0, "stored"), "stored") << "seats 0 and 1 have no partner";
    // The same recruit in every seat leaves no pair at the table, so his own line comes in place
    // of the stored one.
    for (int s = 0; s < 4; ++s) global.flag[size_t(800 + s)] = 36;
    EXPECT_EQ(cafe_seat_line(1, "stored"), "* Are you enjoying \\cYThe Castle Cafe\\cW, boss?/%");
    // Seat 0 has a line about the pair in seats 2 and 3, but it needs cafepairtalk as well as the
    // right two sitters.
    global.flag[cafeseat0] = 40;
    global.flag[cafeseat2] = 23;
    global.flag[cafeseat3] = 5;
    EXPECT_EQ(cafe_seat_line(0, "stored"), "stored") << "until the two have met";
    global.flag[cafepairtalk] = 1;
    EXPECT_EQ(cafe_seat_line(0, "stored"), "* (It stares at the southern seats, crushing its drink.)/%");
}

}  // namespace
