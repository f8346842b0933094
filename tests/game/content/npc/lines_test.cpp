// What each talker and examine zone of the home town says, walked through its conditions:
// room, place, look, story progress, flags, party and how often it was talked to.
#include <gtest/gtest.h>

#include "engine/core/world.h"
#include "game/content/npc/obj_npc_facing.h"
#include "game/content/npc/obj_npc_room.h"
#include "game/content/npc/obj_npc_room_animated.h"
#include "game/content/npc/obj_npc_sign.h"
#include "game/content/npc/obj_readable_room1.h"
#include "game/core/flags.h"
#include "talk_fixture.h"

using namespace npc_test;

namespace {

// Decides which class make() creates for a row and which counter check() presets: sign and zone
// count in "read", while npc, anim and facer count in "talked". A new value needs its own case in
// make(), or its rows end in a null pointer and a failed assertion. If it counts reads, it also
// has to join the condition in check().
enum Kind { npc, sign, anim, facer, zone };

// One row of a table: the state to set up, then what the talk should give. Rows are filled by
// position, so a field put in the middle would shift the values of the rows already written; a new
// one belongs at the end with a default, as prep has. For example {npc, "room_diner", 100, 130,
// nullptr, 0, {}, 1, 1043, 0, ""} stands an npc at 100,130 at plot 0 with one talk behind it and
// expects table id 1043.
struct Line {
    Kind kind;
    // Handed to in_room() before the talker is made. The tables use "room_unlisted" to bring out
    // the fallback line of a kind.
    const char* room;
    // The place often decides who the talker is, so some rows stand right on either side of a
    // limit: in room_graveyard an npc at x 29 opens id 190, and one at x 30 gets the plain "Nice
    // day".
    double x, y;
    const char* look;  // what a creator gives it; null keeps the room's own rule
    // Written to global.plot. Limits in the story are tried from both sides too: spr_npc_snailcar
    // in room_town_south gives "Nice day" at plot 14 and its traffic lines at plot 15.
    double plot;
    // Flag and value pairs laid over the fresh world by apply(). With townlady_greet at 1, the npc
    // at 300,60 in room_diner answers a second talk with 3 messages, the first on "hot chocolate";
    // without it the same talk gives 2, starting with "Sit anywhere".
    std::vector<Set> flags;
    double before;  // talks (or reads) before this one
    double msc;     // the dialogue-table id it opens; 0 when it writes its own lines
    // Compared only where msc is 0, like first. At times it is the one thing that tells two rows
    // apart: the zone at 1860,80 in room_town_mid starts with "You knock" both ways, but gives 3
    // messages, or 4 with shelterevent at 1.
    int messages;
    const char* first;  // text the first message holds
    // For state that a row's flags do not cover, such as the party and item slots. The default
    // lets a row leave it out, and check() skips it when null.
    void (*prep)() = nullptr;
};

// In room_library the zone at 60,60 then gives 4 messages in place of 2, under the same
// "SWORDMASTER" opening, so there it is the count that shows the difference.
void zunka_along() { global.char_[1] = 2; }
// The spr_ovkind sign in room_town_south then opens id 1157 instead of 1028. Like the other
// helpers here, this writes globals directly and never puts them back, so it relies on walk()
// giving the next row a fresh world.
void carry_candy() { global.litem[0] = 10; }
// Fills the same slot as carry_candy(), so a row can have one or the other, not both. In
// room_lw_conbini it turns the 2 messages on "LOOSE EGGS" into 4 on a "pile of eggs". With
// moreeggs at 1 the single "more eggs" message comes either way, which is why the table tries that
// flag with and without this helper.
void carry_egg() { global.litem[0] = 8; }
// Works together with a low plot: the zone at 230,200 in room_vrellroom opens id 402 at plot 5,
// yet answers "Your bed" at plot 10 with this still set.
void chapter_select() { global.tempflag[velflags::tempflags::chapterselect] = 1; }
// Both flags are written, so the row does not lean on what the fresh world holds for the second
// one. In room_hospital_lobby the zone at 100,100 then goes from one message about a "bead toy" to
// two, the first of them about the "waiting room".
void alt_route() {
    global.flag[velflags::sidebprogress] = 2;
    global.flag[velflags::sidebfailed] = 0;
}

// Runs tables of Line rows on the Talk fixture: walk() loops over them, make() builds the talker
// and check() plays the row. One test holds many rows, so a failure is traced by the label that
// check() builds, not by the name of the test.
class Lines : public Talk {
protected:
    // The place goes in at creation, so a class can already use x and y while it sets itself up.
    // The switch has no default on purpose of its shape: a compiler that warns about unhandled
    // enum values can then point at a Kind left out.
    eng::Instance* make(const Line& c) {
        switch (c.kind) {
            case npc:
                return eng::instance_create<obj_npc_room>(c.x, c.y);
            case sign:
                return eng::instance_create<obj_npc_sign>(c.x, c.y);
            case anim:
                return eng::instance_create<obj_npc_room_animated>(c.x, c.y);
            case facer:
                return eng::instance_create<obj_npc_facing>(c.x, c.y);
            case zone:
                return eng::instance_create<obj_readable_room1>(c.x, c.y);
        }
        // Reached only by a value without a case above. check() turns the null into a failed
        // assertion that carries the row's label.
        return nullptr;
    }
    // Every case starts from a fresh world and leaves none behind, however it ends.
    void walk(const std::vector<Line>& table) {
        // Rows run in the order written, and a failed one does not stop those after it. The
        // reference saves copying each row's flags vector; the table is a temporary built in the
        // test's call and lives until walk() returns.
        for (const Line& c : table) {
            // GoogleTest has already called SetUp() once before the test body and calls TearDown()
            // once more after it, so both must bear being run twice in a row. Without the pair in
            // this loop, the flags, items and box of one row could leak into the next and change
            // its answer.
            SetUp();
            // A failed ASSERT inside check() returns from check() alone. That is why the row's
            // work is a function of its own: the TearDown() below is still reached and the loop
            // goes on.
            check(c);
            TearDown();
        }
    }
    // Plays one row: state, room, talker, talk, then the comparisons. It returns void because the
    // ASSERT macros need that. EXPECT lets a bad row report several mismatches at once, while
    // ASSERT is kept for the points where going on would use a null pointer or an empty list.
    void check(const Line& c) {
        // Plot, flags and prep are all set before the talker exists, so that whatever reads them
        // during creation finds the row's values and not those of the fresh world.
        global.plot = c.plot;
        apply(c.flags);
        // Comes after the flags, so prep would win if both wrote the same slot.
        if (c.prep) c.prep();
        // One class serves many rooms, obj_npc_room both room_diner and room_library for instance,
        // so the room has to be in place before the talker is made and spoken to.
        in_room(c.room);
        eng::Instance* t = make(c);
        // Label added to the checks below. The int() casts drop the six decimals to_string prints
        // for a double, so a row reads "room_diner at 300,60 plot 0 before 1". Flags and prep are
        // not part of it: rows that differ only there, such as the first two "SWORDMASTER" ones in
        // room_library, share a label and are told apart by the expected values.
        const std::string where = std::string(c.room) + " at " + std::to_string(int(c.x)) + "," +
                                  std::to_string(int(c.y)) + " plot " + std::to_string(int(c.plot)) + " before " +
                                  std::to_string(int(c.before)) + (c.look ? c.look : "");
        // The null test stands first because is_alive() is called through the pointer. The whole
        // check has to come before the sprite and the counter are written, as both go through t as
        // well.
        ASSERT_TRUE(t && t->is_alive()) << where;
        // Done after creation, so it replaces whatever sprite the instance got there, and the talk
        // sees this one. At 200,158 in room_lw_library_upstairs, spr_normalnpc brings out "best
        // thing", while the same spot without a look gives "Nice day".
        if (c.look) t->sprite_index = spr(c.look);
        // Writes the counter instead of playing the earlier talks, and does so after creation so
        // that a starting value set there cannot overwrite it. The conditional binds more loosely
        // than ||, so either sign or zone picks "read".
        t->set_var(c.kind == sign || c.kind == zone ? "read" : "talked", c.before);
        scr_interact(*t);
        // This covers rows with 0 as well: there msc must read 0 after the talk, so a talker that
        // opens a table id where it should write its own lines fails here.
        EXPECT_EQ(global.msc, c.msc) << where;
        EXPECT_EQ(global.interact, 1) << where;
        // Stands before the early return so that it holds for both sorts of row: the right table
        // id alone does not show that a box was opened.
        EXPECT_TRUE(d_ex()) << where << ": no box";
        // For a row with a table id only the id is compared, not the text behind it, so its
        // messages and first columns are never looked at.
        if (c.msc != 0) return;
        const auto lines = shown();
        // The cast keeps an unsigned size from being compared with the int column. A wrong count
        // does not stop the row, so the first message is still compared.
        EXPECT_EQ(int(lines.size()), c.messages) << where;
        // Guards the lines[0] below, which would be out of range on an empty list.
        ASSERT_FALSE(lines.empty()) << where;
        // A part of the message is enough, so a row names a telling piece of it. find() compares
        // character by character, so marks such as the ^1 in "Books^1, books" and the exact
        // capitals have to be written as the message holds them.
        EXPECT_NE(lines[0].find(c.first), std::string::npos) << where << " shows: " << lines[0];
    }
};

// "Nice day" is what obj_npc_room answers where none of its rules fit. It is expected not only for
// "room_unlisted" but also beside a rule, as at 150,120 in room_lw_conbini, where x 200 and x 300
// have lines of their own. A rule that grows too wide therefore shows up as a failure here.
TEST_F(Lines, RoomNpcsOfTheHomeTown) {
    // Neighbouring rows mostly change one thing. In room_townhall x 100 gives "Teenagers" and x
    // 101 "in a meeting". In room_lw_police the npc at 100,150 gives 4 messages on a first talk,
    // but 2 on the empty cell with policestate at 1 and 2 on the alarm with it at 2. Keep such
    // pairs together when a limit moves, since one side alone does not pin it.
    walk({
        {npc, "room_vrellroom", 200, 300, nullptr, 0, {}, 0, 0, 1, "birdcage"},
        {npc, "room_ylvhouse", 200, 300, nullptr, 0, {}, 0, 0, 1, "beloved chair"},
        {npc, "room_ovkinclass", 200, 300, nullptr, 0, {}, 0, 100, 0, ""},
        {npc, "room_hospital_gubbo", 200, 300, nullptr, 0, {}, 0, 1047, 0, ""},
        {npc, "room_library", 200, 300, nullptr, 0, {}, 0, 0, 2, "every book you could ask"},
        {npc, "room_library", 200, 300, nullptr, 0, {}, 1, 0, 2, "Books^1, books"},
        {npc, "room_graveyard", 29, 200, nullptr, 0, {}, 0, 190, 0, ""},
        {npc, "room_graveyard", 30, 200, nullptr, 0, {}, 0, 0, 1, "Nice day"},
        {npc, "room_graveyard", 87, 50, "spr_npc_ferrow_back", 0, {}, 0, 1045, 0, ""},
        {npc, "room_townhall", 100, 200, nullptr, 0, {}, 0, 0, 5, "Teenagers"},
        {npc, "room_townhall", 100, 200, nullptr, 0, {}, 1, 0, 2, "briefcase"},
        {npc, "room_townhall", 101, 200, nullptr, 0, {}, 0, 0, 2, "in a meeting"},
        {npc, "room_townhall", 201, 200, nullptr, 0, {}, 3, 0, 2, "awfully heavy"},
        {npc, "room_diner", 100, 130, nullptr, 0, {}, 0, 1041, 0, ""},
        {npc, "room_diner", 100, 130, nullptr, 0, {}, 1, 1043, 0, ""},
        {npc, "room_diner", 300, 60, nullptr, 0, {}, 0, 0, 3, "every one of her shifts"},
        {npc, "room_diner", 300, 60, nullptr, 0, {}, 1, 0, 2, "Sit anywhere"},
        {npc,
         "room_diner",
         300,
         60,
         nullptr,
         0,
         {{velflags::townlady_greet, 1}},
         1,
         0,
         3,
         "hot chocolate"},
        {npc, "room_diner", 165, 60, nullptr, 0, {}, 0, 0, 4, "Dwyla works here"},
        {npc, "room_diner", 165, 60, nullptr, 0, {}, 1, 0, 4, "ballgame"},
        {npc, "room_diner", 42, 220, "spr_npc_dwyla_dad_diner", 0, {}, 0, 0, 5, "my daughter"},
        {npc, "room_diner", 55, 310, "spr_npc_ficus", 0, {}, 2, 0, 4, "by mistake"},
        {npc, "room_diner", 185, 200, "spr_npc_most_improved_1997_ch2", 0, {}, 1, 0, 1, "Stronger"},
        {npc, "room_diner", 200, 250, "spr_npc_brawnel", 0, {}, 1, 0, 1, "Do you train"},
        {npc, "room_town_south", 832, 190, "spr_npc_snailcar", 14, {}, 0, 0, 1, "Nice day"},
        {npc,
         "room_town_south",
         832,
         190,
         "spr_npc_snailcar",
         15,
         {},
         0,
         0,
         2,
         "Traffic this slow"},
        {npc, "room_town_south", 832, 190, "spr_npc_snailcar", 200, {}, 1, 0, 2, "traffic jam"},
        {npc, "room_town_south", 750, 190, "spr_npc_donutcar", 100, {}, 0, 0, 3, "rushed"},
        {npc, "room_town_south", 750, 190, "spr_npc_donutcar", 100, {}, 1, 0, 1, "disappointing"},
        {npc,
         "room_town_south",
         847,
         51,
         "spr_lw_car_gray_up",
         100,
         {{velflags::ch1eggman, 2}},
         0,
         0,
         3,
         "a car"},
        {npc,
         "room_town_south",
         847,
         51,
         "spr_lw_car_gray_left",
         100,
         {{velflags::ch1eggman, 2}, {velflags::carmanseen, 1}},
         0,
         0,
         1,
         "a car"},
        {npc,
         "room_town_south",
         847,
         51,
         "spr_lw_car_gray_down",
         100,
         {{velflags::ch1eggman, 1}},
         0,
         0,
         1,
         "a car"},
        {npc, "room_town_mid", 170, 65, "spr_npc_snailcar", 0, {}, 0, 0, 2, "parking spot"},
        {npc, "room_town_mid", 91, 65, "spr_npc_donutcar", 0, {}, 1, 0, 2, "in a line"},
        {npc, "room_town_mid", 1155, 85, "spr_npc_scarflady", 0, {}, 1, 0, 1, "Hmph"},
        {npc, "room_town_north", 1050, 190, "spr_smallfrog", 0, {}, 0, 0, 3, "Ribbit"},
        {npc, "room_town_north", 1135, 105, "spr_npc_bunbun", 0, {}, 4, 0, 2, "boring"},
        {npc, "room_town_north", 1295, 105, "spr_npc_grumbleeye", 0, {}, 1, 0, 1, "fridge"},
        {npc, "room_town_church", 300, 200, nullptr, 0, {}, 0, 0, 3, "Watch this"},
        {npc, "room_town_church", 237, 330, nullptr, 0, {}, 0, 0, 2, "Go^1, go"},
        {npc, "room_town_church", 390, 200, nullptr, 0, {}, 0, 0, 1, "painted the church"},
        {npc, "room_town_church", 401, 200, nullptr, 0, {}, 0, 0, 1, "It's paint"},
        {npc, "room_town_church", 600, 200, nullptr, 0, {}, 1, 0, 1, "dance too"},
        {npc, "room_hospital_lobby", 200, 200, nullptr, 0, {}, 0, 0, 3, "appointment"},
        {npc, "room_hospital_lobby", 200, 200, nullptr, 0, {}, 1, 0, 1, "Still hanging out"},
        {npc, "room_lw_frosto_pizza", 234, 91, "spr_pibblecoat_sit_phone", 0, {}, 0, 1020, 0, ""},
        {npc, "room_lw_frosto_pizza", 77, 52, "spr_npc_gelatto_mop", 0, {}, 0, 0, 4, "co-worker"},
        {npc, "room_lw_frosto_pizza", 73, 133, "spr_npc_glacihound", 0, {}, 1, 0, 2, "FROSTO"},
        {npc, "room_lw_police", 100, 150, nullptr, 0, {}, 0, 0, 4, "by accident"},
        {npc, "room_lw_police", 100, 150, nullptr, 0, {}, 1, 0, 6, "Small crimes"},
        {npc,
         "room_lw_police",
         100,
         150,
         nullptr,
         0,
         {{velflags::policestate, 1}},
         0,
         0,
         2,
         "cell is empty"},
        {npc,
         "room_lw_police",
         100,
         150,
         nullptr,
         0,
         {{velflags::policestate, 2}},
         0,
         0,
         2,
         "alarm"},
        {npc, "room_lw_police", 150, 150, nullptr, 0, {}, 0, 0, 1, "Nice day"},  // the chief has no
                                                                                 // lines
        {npc, "room_lw_conbini", 200, 120, nullptr, 0, {}, 0, 0, 2, "inspect the milk"},
        {npc, "room_lw_conbini", 200, 120, nullptr, 0, {}, 1, 0, 1, "alone with the milk"},
        {npc,
         "room_lw_conbini",
         200,
         120,
         nullptr,
         0,
         {{velflags::conbinivisit, 1}},
         1,
         0,
         1,
         "Your family"},
        {npc, "room_lw_conbini", 300, 120, nullptr, 0, {}, 0, 0, 4, "freezer"},
        {npc, "room_lw_conbini", 150, 120, nullptr, 0, {}, 0, 0, 1, "Nice day"},
        {npc, "room_ovkinalley", 200, 200, nullptr, 0, {}, 0, 1037, 0, ""},
        {npc, "room_lw_library_upstairs", 200, 158, "spr_normalnpc", 0, {}, 0, 0, 2, "best thing"},
        {npc, "room_lw_library_upstairs", 200, 158, nullptr, 0, {}, 0, 0, 1, "Nice day"},
        {npc, "room_flowershop_1f", 200, 158, nullptr, 0, {}, 0, 0, 1, "Nice day"},
        {npc, "room_unlisted", 200, 158, nullptr, 0, {}, 0, 0, 1, "Nice day"},
    });
}

// The fallback of obj_npc_sign is "can't be read". In room_town_north it also answers at 1300,70
// without a look, while spr_flowershop_sign at 1255,70 reads "CLOSED".
TEST_F(Lines, SignsAndPropsOfTheHomeTown) {
    // Here the look can matter as much as the place: at 200,200 in room_ylvhouse,
    // spr_zunka_walk_up_lw gives 5 messages and spr_ylvane_qx gives 7. Both change on a later
    // read, to 3 messages after one read and to 2 after two.
    walk({
        {sign, "room_flowershop_2f", 150, 100, nullptr, 0, {}, 0, 0, 1, "a golden flower"},
        {sign, "room_flowershop_2f", 180, 120, nullptr, 0, {}, 0, 0, 1, "an orange flower"},
        {sign, "room_flowershop_2f", 130, 140, nullptr, 0, {}, 0, 0, 1, "a purple flower"},
        {sign, "room_town_north", 1460, 150, nullptr, 0, {}, 0, 0, 2, "father's truck"},
        {sign, "room_town_north", 1255, 70, "spr_flowershop_sign", 0, {}, 0, 0, 1, "CLOSED"},
        {sign, "room_town_north", 1300, 70, nullptr, 0, {}, 0, 0, 1, "can't be read"},
        {sign, "room_beach", 200, 200, nullptr, 0, {}, 0, 0, 2, "picnic table"},
        {sign, "room_town_vrellyard", 200, 200, nullptr, 0, {}, 3, 0, 1, "mother's van"},
        {sign, "room_town_south", 400, 120, "spr_ovkind", 0, {}, 0, 1028, 0, ""},
        {sign, "room_town_south", 400, 120, "spr_ovkind", 0, {}, 0, 1157, 0, "", carry_candy},
        {sign,
         "room_town_south",
         440,
         120,
         "spr_npc_ovkin_bike_broken",
         0,
         {},
         0,
         0,
         2,
         "battered bike"},
        {sign, "room_lw_police", 200, 100, nullptr, 0, {}, 0, 0, 8, "Burglar Bunch"},
        {sign, "room_lw_police", 240, 100, nullptr, 0, {}, 1, 0, 1, "Free the dogs"},
        {sign, "room_lw_police", 154, 120, nullptr, 0, {}, 0, 1024, 0, ""},
        {sign, "room_ylvhouse", 200, 200, "spr_zunka_walk_up_lw", 0, {}, 0, 0, 5, "weird shapes"},
        {sign, "room_ylvhouse", 200, 200, "spr_zunka_walk_up_lw", 0, {}, 1, 0, 3, "Ivrana"},
        {sign, "room_ylvhouse", 200, 200, "spr_ylvane_qx", 0, {}, 0, 0, 7, "sugar jar"},
        {sign, "room_ylvhouse", 200, 200, "spr_ylvane_qx", 0, {}, 2, 0, 2, "unwashed"},
        {sign, "room_lw_computer_lab", 100, 300, nullptr, 0, {}, 0, 0, 1, "asleep"},
        {sign, "room_unlisted", 100, 300, nullptr, 0, {}, 0, 0, 1, "can't be read"},
    });
}

// Two classes share this table, each with its own fallback: "weakness" for the animated ones and
// "mark on your face" for those that turn to the player. The facer rows all run at plot 20, so
// they tell apart place, count and flags, but no story step.
TEST_F(Lines, AnimatedAndFacingCharactersOfTheHomeTown) {
    // Limits worth knowing before a rule is moved: in room_town_mid x 319 welcomes to FROSTO and x
    // 320 shouts "GO PIZZA"; in room_lw_frosto_pizza x 111 has lines and x 110 falls back;
    // spr_azkara_benchpress speaks from plot 15 and falls back at 14. For the facer in
    // room_town_mid, grocertalk at 1 moves the id from 370 to 371.
    walk({
        {anim, "room_town_mid", 319, 120, nullptr, 0, {}, 0, 0, 8, "WELCOME TO FROSTO"},
        {anim, "room_town_mid", 319, 120, nullptr, 0, {}, 1, 0, 3, "this job"},
        {anim, "room_town_mid", 320, 120, nullptr, 0, {}, 0, 0, 1, "GO PIZZA"},
        {anim, "room_diner", 36, 74, "spr_npc_dwyla_mom_no1", 0, {}, 0, 0, 3, "GO DWYLA"},
        {anim, "room_diner", 240, 152, "spr_npc_vimsy_ukelele", 0, {}, 0, 1039, 0, ""},
        {anim, "room_diner", 500, 300, nullptr, 0, {}, 0, 0, 1, "weakness"},
        {anim, "room_town_south", 910, 57, "spr_azkara_benchpress", 15, {}, 0, 0, 7, "hey kids"},
        {anim, "room_town_south", 910, 57, "spr_azkara_benchpress", 15, {}, 1, 0, 1, "Eleven more"},
        {anim, "room_town_south", 910, 57, "spr_azkara_benchpress", 14, {}, 0, 0, 1, "weakness"},
        {anim, "room_lw_frosto_pizza", 111, 200, nullptr, 0, {}, 0, 0, 4, "THIS SAUCE"},
        {anim, "room_lw_frosto_pizza", 110, 200, nullptr, 0, {}, 0, 0, 1, "weakness"},
        {anim, "room_townhall", 200, 200, nullptr, 0, {}, 0, 0, 2, "HEY YOU"},
        {anim, "room_town_church", 500, 300, nullptr, 0, {}, 0, 0, 2, "Open space"},
        {anim, "room_town_church", 500, 300, nullptr, 0, {}, 1, 0, 1, "So much room"},
        {facer, "room_ovkinclass", 130, 50, nullptr, 20, {}, 0, 1000, 0, ""},
        {facer, "room_ovkinclass", 130, 50, nullptr, 20, {}, 1, 0, 1, "sleep well"},
        {facer, "room_ovkinclass", 130, 150, nullptr, 20, {}, 0, 0, 1, "mark on your face"},
        {facer, "room_flowershop_1f", 300, 160, nullptr, 20, {}, 0, 0, 5, "Caspen"},
        {facer, "room_flowershop_1f", 300, 160, nullptr, 20, {}, 1, 0, 2, "drive"},
        {facer, "room_flowershop_2f", 255, 160, nullptr, 20, {}, 0, 0, 2, "weather"},
        {facer, "room_ovkinalley", 400, 200, nullptr, 20, {}, 0, 285, 0, ""},
        {facer, "room_town_mid", 700, 150, nullptr, 20, {}, 0, 370, 0, ""},
        {facer, "room_town_mid", 700, 150, nullptr, 20, {{velflags::grocertalk, 1}}, 0, 371, 0, ""},
        {facer, "room_unlisted", 700, 150, nullptr, 20, {}, 0, 0, 1, "mark on your face"},
    });
}

// A zone has no look in these rows, so place, plot, flags and reads must decide alone. Where
// nothing fits it says "what to make of it", which also marks gaps between zones: in
// room_hospital_gubbo at x 60, y 100 and y 200 have texts and y 160 between them has none.
TEST_F(Lines, ExamineZonesOfTheHomeSchoolAndHospital) {
    // Some zones follow the story step by step. In room_ylvbathroom the one at x 120 goes from 2
    // messages at plot 200 to "No need" at 210 and "forest" at 211, while x 190 says "can wait" at
    // 200 and opens id 1087 at 210. In room_schoollobby x 530 depends on plot and reads together:
    // at plot 10 it is cool, cold and then freezing after 0, 1 and 5 reads, but at plot 7 it
    // starts with a "long drink".
    walk({
        {zone, "room_unlisted", 100, 100, nullptr, 0, {}, 0, 0, 1, "what to make of it"},
        {zone, "room_vrellroom", 50, 100, nullptr, 0, {}, 0, 0, 2, "cartridge"},
        {zone, "room_vrellroom", 50, 200, nullptr, 0, {}, 0, 0, 4, "folder"},
        {zone, "room_vrellroom", 101, 200, nullptr, 0, {}, 0, 1049, 0, ""},
        {zone, "room_vrellroom", 137, 200, nullptr, 0, {}, 0, 0, 1, "morning sky"},
        {zone, "room_vrellroom", 230, 200, nullptr, 0, {}, 0, 0, 1, "Your bed"},
        {zone, "room_vrellroom", 230, 200, nullptr, 5, {}, 0, 402, 0, "", chapter_select},
        {zone, "room_vrellroom", 230, 200, nullptr, 10, {}, 0, 0, 1, "Your bed", chapter_select},
        {zone, "room_vrellroom", 251, 200, nullptr, 5, {}, 0, 0, 1, "stain", chapter_select},
        {zone, "room_vrellhallway", 100, 100, nullptr, 0, {}, 0, 0, 1, "locked"},
        {zone, "room_vrellhallway", 160, 100, nullptr, 0, {}, 0, 0, 1, "mirror"},
        {zone, "room_vrellhallway", 161, 100, nullptr, 0, {}, 0, 0, 4, "drawing book"},
        {zone, "room_vrellhallway", 321, 100, nullptr, 0, {}, 0, 0, 1, "out of the question"},
        {zone, "room_ylvhouse", 230, 80, nullptr, 0, {}, 0, 0, 1, "fur in the drain"},
        {zone, "room_ylvhouse", 350, 80, nullptr, 0, {}, 0, 0, 1, "faintly of flowers"},
        {zone,
         "room_ylvhouse",
         350,
         80,
         nullptr,
         0,
         {{velflags::flowersgiven, 4}},
         0,
         0,
         1,
         "strongly"},
        {zone, "room_ylvhouse", 600, 80, nullptr, 0, {}, 0, 0, 1, "hymn book"},
        {zone, "room_ylvbathroom", 120, 100, nullptr, 200, {}, 0, 0, 2, "Shampoos"},
        {zone, "room_ylvbathroom", 120, 100, nullptr, 210, {}, 0, 0, 1, "No need"},
        {zone, "room_ylvbathroom", 120, 100, nullptr, 211, {}, 0, 0, 1, "forest"},
        {zone, "room_ylvbathroom", 170, 100, nullptr, 200, {}, 0, 355, 0, ""},
        {zone, "room_ylvbathroom", 170, 100, nullptr, 210, {}, 0, 0, 1, "No need"},
        {zone, "room_ylvbathroom", 190, 100, nullptr, 200, {}, 0, 0, 1, "can wait"},
        {zone, "room_ylvbathroom", 190, 100, nullptr, 210, {}, 0, 1087, 0, ""},
        {zone, "room_ylvbathroom", 200, 100, nullptr, 211, {}, 0, 0, 1, "as clean"},
        {zone, "room_schoollobby", 240, 100, nullptr, 0, {}, 0, 0, 1, "Wexmoor"},
        {zone, "room_schoollobby", 260, 100, nullptr, 0, {}, 0, 0, 1, "what to make of it"},
        {zone, "room_schoollobby", 300, 100, nullptr, 0, {}, 0, 0, 3, "dance"},
        {zone, "room_schoollobby", 100, 100, nullptr, 0, {}, 0, 0, 2, "frosted window"},
        {zone, "room_schoollobby", 530, 100, nullptr, 10, {}, 0, 0, 1, "is cool"},
        {zone, "room_schoollobby", 530, 100, nullptr, 10, {}, 1, 0, 1, "is cold"},
        {zone, "room_schoollobby", 530, 100, nullptr, 10, {}, 5, 0, 1, "freezing"},
        {zone, "room_schoollobby", 530, 100, nullptr, 7, {}, 0, 0, 2, "long drink"},
        {zone, "room_schoollobby", 530, 100, nullptr, 7, {}, 1, 0, 1, "camel"},
        {zone, "room_schoollobby", 570, 100, nullptr, 0, {}, 0, 0, 3, "cross-country"},
        {zone, "room_schoollobby", 700, 100, nullptr, 0, {}, 0, 0, 1, "locked locker"},
        {zone, "room_schoollobby", 760, 100, nullptr, 0, {}, 0, 0, 1, "brother's old locker"},
        {zone, "room_schoollobby", 780, 100, nullptr, 0, {}, 0, 0, 1, "Your own locker"},
        {zone, "room_ovkinclass", 210, 100, nullptr, 0, {}, 0, 0, 2, "clock"},
        {zone, "room_ovkinclass", 250, 100, nullptr, 0, {}, 0, 0, 2, "choose someone"},
        {zone, "room_ovkinclass", 160, 100, nullptr, 0, {}, 0, 0, 4, "computer"},
        {zone, "room_ovkinclass", 120, 100, nullptr, 0, {}, 0, 0, 1, "roses"},
        {zone, "room_ovkinclass", 70, 100, nullptr, 0, {}, 0, 0, 3, "quotes"},
        {zone, "room_ylvaneclass", 50, 100, nullptr, 0, {}, 0, 0, 1, "what to make of it"},
        {zone, "room_ylvaneclass", 150, 100, nullptr, 0, {}, 0, 0, 3, "wallpaper"},
        {zone, "room_ylvaneclass", 260, 240, nullptr, 0, {}, 0, 0, 1, "six arms"},
        {zone, "room_ylvaneclass", 320, 241, nullptr, 0, {}, 0, 0, 1, "sculpture"},
        {zone, "room_ylvaneclass", 321, 300, nullptr, 0, {}, 0, 0, 1, "throne"},
        {zone, "room_schooldoor", 269, 100, nullptr, 0, {}, 0, 0, 1, "locked"},
        {zone, "room_schooldoor", 471, 100, nullptr, 0, {}, 0, 0, 1, "locked"},
        {zone, "room_school_unusedroom", 70, 100, nullptr, 0, {}, 0, 0, 1, "locked"},
        {zone, "room_school_unusedroom", 90, 100, nullptr, 0, {}, 0, 0, 1, "what to make of it"},
        {zone, "room_school_unusedroom", 170, 50, nullptr, 0, {}, 0, 0, 1, "light switch"},
        {zone, "room_school_unusedroom", 170, 100, nullptr, 0, {}, 0, 0, 1, "stuffed animal"},
        {zone, "room_school_unusedroom", 170, 150, nullptr, 0, {}, 0, 0, 1, "checkerboard"},
        {zone, "room_school_unusedroom", 230, 150, nullptr, 0, {}, 0, 0, 1, "closet"},
        {zone, "room_hospital_lobby", 160, 100, nullptr, 0, {}, 0, 1155, 0, ""},
        {zone, "room_hospital_lobby", 100, 100, nullptr, 0, {}, 0, 0, 1, "bead toy"},
        {zone, "room_hospital_lobby", 100, 100, nullptr, 0, {}, 0, 0, 2, "waiting room", alt_route},
        {zone, "room_hospital_gubbo", 60, 100, nullptr, 0, {}, 0, 0, 3, "creepy"},
        {zone, "room_hospital_gubbo", 60, 100, nullptr, 0, {}, 1, 0, 1, "..."},
        {zone, "room_hospital_gubbo", 60, 160, nullptr, 0, {}, 0, 0, 1, "what to make of it"},
        {zone, "room_hospital_gubbo", 60, 200, nullptr, 0, {}, 0, 0, 2, "checking out the sink"},
        {zone, "room_hospital_gubbo", 60, 200, nullptr, 0, {}, 1, 0, 2, "marathon"},
        {zone,
         "room_hospital_gubbo",
         60,
         200,
         nullptr,
         0,
         {{velflags::hospitalsink, 1}},
         0,
         0,
         3,
         "again"},
        {zone, "room_hospital_gubbo", 100, 100, nullptr, 0, {}, 0, 0, 2, "name plaque"},
        {zone, "room_hospital_gubbo", 100, 100, nullptr, 0, {}, 1, 0, 3, "name plaque"},
        {zone, "room_hospital_gubbo", 205, 100, nullptr, 0, {}, 0, 0, 5, "roses"},
        {zone, "room_hospital_gubbo", 205, 100, nullptr, 0, {}, 1, 0, 3, "sneeze"},
        {zone, "room_hospital_gubbo", 220, 100, nullptr, 0, {}, 0, 0, 4, "get-well card"},
        {zone, "room_hospital_gubbo", 231, 100, nullptr, 0, {}, 0, 0, 1, "chair"},
        {zone, "room_hospital_hallway", 300, 100, nullptr, 0, {}, 0, 0, 1, "diagram"},
        {zone, "room_hospital_room2", 100, 100, nullptr, 0, {}, 0, 0, 2, "tiny piano"},
        {zone, "room_hospital_room2", 145, 100, nullptr, 0, {}, 0, 0, 1, "what to make of it"},
        {zone, "room_hospital_room2", 160, 100, nullptr, 0, {}, 0, 0, 2, "pain-scale"},
        {zone, "room_hospital_room2", 250, 100, nullptr, 0, {}, 0, 0, 1, "patient"},
    });
}

// Several doors here open with the same "You knock", so for them the message count is the real
// check: in room_town_mid x 1240 gives 2, x 1500 gives 4 and x 1640 gives 3. Changing a door's
// text by one message therefore needs its row changed too.
TEST_F(Lines, ExamineZonesOfTheTown) {
    // Limits can lie on either axis. In room_town_north at x 1427, y 38 gives 2 messages on the
    // space "behind the flower shop" and y 39 gives "hissing"; in room_ovkinalley x 130 offers
    // "Free milk" and x 131 does not. The zone at 144,52 in room_library turns from "No reason" to
    // "COMPUTER LAB" between plot 205 and 206.
    walk({
        {zone, "room_library", 60, 60, nullptr, 0, {}, 0, 0, 2, "SWORDMASTER"},
        {zone, "room_library", 60, 60, nullptr, 0, {}, 0, 0, 4, "SWORDMASTER", zunka_along},
        {zone, "room_library", 60, 60, nullptr, 0, {}, 1, 0, 1, "words in them", zunka_along},
        {zone, "room_library", 60, 100, nullptr, 0, {}, 0, 1159, 0, ""},
        {zone, "room_library", 75, 60, nullptr, 0, {}, 0, 0, 2, "magic tricks"},
        {zone, "room_library", 90, 100, nullptr, 0, {}, 0, 0, 2, "delicious"},
        {zone, "room_library", 90, 100, nullptr, 0, {}, 0, 0, 3, "lick a page", zunka_along},
        {zone, "room_library", 90, 100, nullptr, 0, {}, 1, 0, 1, "public", zunka_along},
        {zone, "room_library", 120, 70, nullptr, 0, {}, 0, 0, 2, "COMPUTER LAB"},
        {zone, "room_library", 144, 52, nullptr, 205, {}, 0, 0, 1, "No reason"},
        {zone, "room_library", 144, 52, nullptr, 206, {}, 0, 0, 2, "COMPUTER LAB"},
        {zone, "room_library", 200, 70, nullptr, 0, {}, 0, 0, 3, "ice cube"},
        {zone, "room_library", 230, 70, nullptr, 0, {}, 0, 0, 2, "cartoon review"},
        {zone, "room_library", 230, 70, nullptr, 0, {}, 0, 0, 2, "Of all the places", zunka_along},
        {zone, "room_graveyard", 100, 100, nullptr, 0, {}, 0, 0, 1, "historian"},
        {zone, "room_graveyard", 150, 100, nullptr, 0, {}, 0, 0, 1, "gemstone"},
        {zone, "room_graveyard", 200, 100, nullptr, 0, {}, 0, 0, 1, "bone"},
        {zone, "room_graveyard", 290, 100, nullptr, 0, {}, 0, 0, 3, "hanging out"},
        {zone, "room_townhall", 100, 100, nullptr, 0, {}, 0, 0, 1, "what to make of it"},
        {zone, "room_townhall", 180, 100, nullptr, 0, {}, 0, 0, 1, "painting"},
        {zone, "room_townhall", 240, 100, nullptr, 0, {}, 0, 0, 1, "pine tree"},
        {zone, "room_townhall", 100, 160, nullptr, 0, {}, 0, 0, 1, "chair"},
        {zone, "room_beach", 100, 160, nullptr, 0, {}, 0, 192, 0, ""},
        {zone, "room_diner", 100, 160, nullptr, 0, {}, 0, 0, 1, "Rave reviews"},
        {zone, "room_flowershop_1f", 40, 120, nullptr, 0, {}, 0, 0, 1, "catalogue"},
        {zone, "room_flowershop_1f", 60, 120, nullptr, 0, {}, 0, 0, 1, "A flower"},
        {zone, "room_flowershop_1f", 90, 120, nullptr, 0, {}, 0, 0, 1, "cash register"},
        {zone, "room_flowershop_1f", 100, 120, nullptr, 0, {}, 0, 0, 1, "what to make of it"},
        {zone, "room_flowershop_1f", 140, 90, nullptr, 0, {}, 0, 0, 1, "what to make of it"},
        {zone, "room_flowershop_1f", 140, 60, nullptr, 0, {}, 0, 0, 1, "expertly"},
        {zone, "room_flowershop_1f", 141, 60, nullptr, 0, {}, 0, 0, 1, "kinds of flowers"},
        {zone, "room_flowershop_2f", 100, 40, nullptr, 0, {}, 0, 0, 1, "locked door"},
        {zone, "room_flowershop_2f", 50, 80, nullptr, 0, {}, 0, 0, 1, "soil"},
        {zone, "room_flowershop_2f", 60, 80, nullptr, 0, {}, 0, 0, 1, "watering can"},
        {zone, "room_flowershop_2f", 180, 80, nullptr, 0, {}, 0, 0, 1, "fur"},
        {zone, "room_flowershop_2f", 260, 80, nullptr, 0, {}, 0, 0, 1, "small TV"},
        {zone, "room_flowershop_2f", 100, 130, nullptr, 0, {}, 0, 0, 3, "landlord"},
        {zone, "room_flowershop_2f", 200, 130, nullptr, 0, {}, 0, 0, 4, "air mattress"},
        {zone, "room_flowershop_2f", 200, 130, nullptr, 0, {}, 1, 0, 1, "air mattress"},
        {zone, "room_flowershop_2f", 225, 100, nullptr, 0, {}, 0, 210, 0, ""},
        {zone, "room_ovkinalley", 130, 100, nullptr, 0, {}, 0, 0, 2, "Free milk"},
        {zone, "room_ovkinalley", 131, 100, nullptr, 0, {}, 0, 0, 2, "MY trash"},
        {zone, "room_town_south", 100, 80, nullptr, 0, {}, 0, 0, 3, "police tape"},
        {zone, "room_town_south", 100, 80, nullptr, 0, {}, 1, 0, 1, "A lot of"},
        {zone, "room_town_south", 250, 80, nullptr, 0, {}, 0, 0, 3, "You knock"},
        {zone, "room_town_south", 250, 80, nullptr, 0, {}, 1, 0, 1, "in the mood"},
        {zone, "room_town_south", 300, 80, nullptr, 0, {}, 0, 0, 1, "what to make of it"},
        {zone, "room_town_mid", 270, 80, nullptr, 0, {}, 0, 0, 2, "COLD AS ICE"},
        {zone, "room_town_mid", 300, 80, nullptr, 0, {}, 0, 0, 2, "entrance"},
        {zone, "room_town_mid", 360, 80, nullptr, 0, {}, 0, 0, 1, "SAYS"},
        {zone, "room_town_mid", 1240, 80, nullptr, 0, {}, 0, 0, 2, "You knock"},
        {zone, "room_town_mid", 1500, 80, nullptr, 0, {}, 0, 0, 4, "You knock"},
        {zone, "room_town_mid", 1640, 80, nullptr, 0, {}, 0, 0, 3, "You knock"},
        {zone, "room_town_mid", 1860, 80, nullptr, 0, {}, 0, 0, 3, "You knock"},
        {zone,
         "room_town_mid",
         1860,
         80,
         nullptr,
         0,
         {{velflags::shelterevent, 1}},
         0,
         0,
         4,
         "You knock"},
        {zone, "room_town_north", 250, 80, nullptr, 0, {}, 0, 0, 1, "ornate gate"},
        {zone, "room_town_north", 500, 80, nullptr, 0, {}, 0, 0, 3, "cat flap"},
        {zone, "room_town_north", 580, 80, nullptr, 0, {}, 0, 0, 2, "Cat-themed"},
        {zone, "room_town_north", 650, 80, nullptr, 0, {}, 0, 0, 2, "grill"},
        {zone, "room_town_north", 800, 80, nullptr, 0, {}, 0, 0, 1, "scratching noise"},
        {zone, "room_town_north", 920, 60, nullptr, 0, {}, 0, 0, 1, "hissing"},
        {zone, "room_town_north", 1100, 80, nullptr, 0, {}, 0, 1055, 0, ""},
        {zone, "room_town_north", 1427, 38, nullptr, 0, {}, 0, 0, 2, "behind the flower shop"},
        {zone, "room_town_north", 1427, 39, nullptr, 0, {}, 0, 0, 1, "hissing"},
        {zone, "room_town_shelter", 100, 100, nullptr, 0, {}, 0, 0, 1, "locked"},
    });
}

// Close-set shelves make the order of a room's rules matter here. At x 240 in
// room_lw_frosto_pizza, y 60 is the "chocolate pizza", y 80 falls back and y 120 is the
// "Condiments", which x 100 shares.
TEST_F(Lines, ExamineZonesOfTheStoreParlourPoliceAndLab) {
    // In room_lw_conbini the rows at y 60 and those at y 300 are separate sets: x 205 is eggs in
    // the one and a zine in the other. The computer row with salesmanprogress at 8 sees only the
    // first message; what the second one holds is left to the test below.
    walk({
        {zone, "room_lw_frosto_pizza", 60, 100, nullptr, 0, {}, 0, 1022, 0, ""},
        {zone, "room_lw_frosto_pizza", 100, 120, nullptr, 0, {}, 0, 0, 2, "Condiments"},
        {zone, "room_lw_frosto_pizza", 240, 120, nullptr, 0, {}, 0, 0, 2, "Condiments"},
        {zone, "room_lw_frosto_pizza", 240, 60, nullptr, 0, {}, 0, 0, 2, "chocolate pizza"},
        {zone, "room_lw_frosto_pizza", 240, 80, nullptr, 0, {}, 0, 0, 1, "what to make of it"},
        {zone, "room_lw_conbini", 130, 60, nullptr, 0, {}, 0, 0, 4, "Frozen bagels"},
        {zone, "room_lw_conbini", 245, 60, nullptr, 0, {}, 0, 0, 2, "fruit basket"},
        {zone, "room_lw_conbini", 205, 60, nullptr, 0, {}, 0, 0, 2, "LOOSE EGGS"},
        {zone,
         "room_lw_conbini",
         205,
         60,
         nullptr,
         0,
         {{velflags::moreeggs, 1}},
         0,
         0,
         1,
         "more eggs"},
        {zone, "room_lw_conbini", 205, 60, nullptr, 0, {}, 0, 0, 4, "pile of eggs", carry_egg},
        {zone,
         "room_lw_conbini",
         205,
         60,
         nullptr,
         0,
         {{velflags::moreeggs, 1}},
         0,
         0,
         1,
         "more eggs",
         carry_egg},
        {zone, "room_lw_conbini", 290, 60, nullptr, 0, {}, 0, 0, 1, "pineapples"},
        {zone, "room_lw_conbini", 270, 60, nullptr, 0, {}, 0, 0, 1, "palm tree"},
        {zone, "room_lw_conbini", 430, 60, nullptr, 0, {}, 0, 0, 5, "Candy"},
        {zone, "room_lw_conbini", 430, 60, nullptr, 0, {}, 1, 0, 3, "not look"},
        {zone, "room_lw_conbini", 145, 300, nullptr, 0, {}, 0, 0, 2, "pin-up"},
        {zone, "room_lw_conbini", 145, 300, nullptr, 0, {}, 1, 0, 1, "CRUST"},
        {zone, "room_lw_conbini", 175, 300, nullptr, 0, {}, 0, 0, 3, "Car magazines"},
        {zone, "room_lw_conbini", 175, 300, nullptr, 0, {}, 1, 0, 3, "dog magazine"},
        {zone, "room_lw_conbini", 205, 300, nullptr, 0, {}, 0, 0, 1, "zine"},
        {zone, "room_lw_conbini", 250, 300, nullptr, 0, {}, 0, 0, 2, "Get-well"},
        {zone, "room_lw_conbini", 410, 300, nullptr, 0, {}, 0, 0, 3, "used"},
        {zone, "room_lw_conbini", 440, 300, nullptr, 0, {}, 0, 0, 2, "top basket"},
        {zone, "room_lw_conbini", 440, 300, nullptr, 0, {}, 1, 0, 1, "throne"},
        {zone, "room_lw_police", 120, 70, nullptr, 0, {}, 0, 0, 6, "newspaper"},
        {zone, "room_lw_police", 85, 145, nullptr, 0, {}, 0, 0, 3, "Photos"},
        {zone, "room_lw_police", 65, 200, nullptr, 0, {}, 0, 0, 1, "flowers"},
        {zone, "room_lw_police", 65, 170, nullptr, 0, {}, 0, 0, 1, "what to make of it"},
        {zone, "room_lw_computer_lab", 50, 45, nullptr, 0, {}, 0, 0, 2, "closet"},
        {zone, "room_lw_computer_lab", 160, 120, nullptr, 0, {}, 0, 0, 2, "laptop"},
        {zone, "room_lw_computer_lab", 230, 45, nullptr, 0, {}, 0, 0, 1, "maracas"},
        {zone, "room_lw_computer_lab", 80, 120, nullptr, 0, {}, 0, 0, 1, "flickers"},
        {zone, "room_lw_computer_lab", 230, 105, nullptr, 0, {}, 0, 0, 2, "A computer"},
        {zone,
         "room_lw_computer_lab",
         230,
         130,
         nullptr,
         0,
         {{velflags::salesmanprogress, 8}},
         0,
         0,
         2,
         "A computer"},
        {zone, "room_lw_computer_lab", 130, 30, nullptr, 0, {}, 0, 0, 1, "internet safety"},
        {zone, "room_lw_computer_lab", 130, 30, nullptr, 0, {}, 1, 0, 2, "another poster"},
        {zone, "room_lw_computer_lab", 35, 200, nullptr, 0, {}, 0, 0, 2, "trash can"},
        {zone, "room_lw_computer_lab", 240, 180, nullptr, 0, {}, 0, 0, 2, "recycling"},
        {zone, "room_lw_library_upstairs", 240, 100, nullptr, 0, {}, 0, 1149, 0, ""},
        {zone, "room_lw_library_upstairs", 205, 100, nullptr, 0, {}, 0, 1151, 0, ""},
        {zone, "room_lw_library_upstairs", 220, 100, nullptr, 0, {}, 0, 0, 1, "what to make of it"},
    });
}

// The lab's one computer follows the secret route: mail before its end, a crash after.
TEST_F(Lines, LabComputerShowsTheCrashOnlyOnceTheRouteIsDone) {
    // The values on both sides of the limit: at 8 the crash must be absent, at 9 it must be there.
    for (double progress : {8.0, 9.0}) {
        // Written out instead of using walk(), because check() compares only the first message and
        // the difference here lies in the second.
        SetUp();
        // Set before the room and the zone, in the same order as in check(), so that creation
        // already sees it.
        global.flag[velflags::salesmanprogress] = progress;
        in_room("room_lw_computer_lab");
        auto* z = eng::instance_create<obj_readable_room1>(230, 130);
        scr_interact(*z);
        const auto lines = shown();
        // Makes sure lines[1] exists. A failure here leaves the test body itself, so the other
        // value is not tried and the TearDown() below is skipped; GoogleTest's own call after the
        // body still runs.
        ASSERT_EQ(lines.size(), 2u);
        // Compares two truths, so it fails both when the crash is missing and when it comes too
        // early: at 8 both sides are false, at 9 both are true. The streamed progress tells which
        // round failed.
        EXPECT_EQ(lines[1].find("crash") != std::string::npos, progress >= 9) << progress;
        // Ends this round's world, so the box and the flag from 8 do not reach the round for 9.
        TearDown();
    }
}

}  // namespace
