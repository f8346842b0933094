#include "game/text/msg.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/state/globals.h"
#include "game/text/lang.h"
#include "game/text/line_key.h"
#include "tests/engine/core/alloc_counter.h"
#include "text_fixture.h"

using MsgBuffer = TextWorld;

TEST_F(MsgBuffer, SettersFillFromIndexAndTrackMsgno) {
    msgsetloc(0, "* One./", "k0");
    msgnextloc("* Two./", "k1");
    msgnextloc("* Three./%", "k2");
    EXPECT_EQ(global.msg[0], "* One./");
    EXPECT_EQ(global.msg[1], "* Two./");
    EXPECT_EQ(global.msg[2], "* Three./%");
    EXPECT_EQ(global.msgno, 2);
    msgset(150, "never shown");  // past the buffer: dropped, no overrun
    EXPECT_EQ(global.msgno, 150);
}

// Enemies set their lines at every turn: in English a line goes into the slot's own string, so
// once the slots have held lines that long the heap is not asked again; a slot past the buffer
// still only moves msgno, and the next line follows whichever was set last.
TEST_F(MsgBuffer, LocalisedLinesReuseTheirSlotsAndKeepTheBufferBounds) {
    const std::string key = "a_key_long_enough_to_need_the_heap_0";
    for (int turn = 0; turn < 2; ++turn) {
        if (turn == 1) alloc_counter::start();
        msgsetloc(0, "* A line rather longer than a short string./", key);
        msgnextloc("* And a second one,&just as long as that./%", "another_rather_long_key_1");
    }
    EXPECT_EQ(alloc_counter::stop(), 0);
    EXPECT_EQ(global.msg[0], "* A line rather longer than a short string./");
    EXPECT_EQ(global.msg[1], "* And a second one,&just as long as that./%");
    EXPECT_EQ(global.msgno, 1);

    const double past = double(global.msg.size());
    msgsetloc(past, "never shown", "k_past");
    EXPECT_EQ(global.msgno, past);
    msgsetloc(-1, "never shown either", "k_before");
    EXPECT_EQ(global.msgno, -1);
    msgnextloc("* From the start.", "k_next");  // -1 + 1: the first slot
    EXPECT_EQ(global.msg[0], "* From the start.");
    EXPECT_EQ(global.msgno, 0);
    for (const std::string& s : global.msg) EXPECT_NE(s.find("never shown"), 0u);
}

TEST_F(MsgBuffer, SubstitutionRules) {
    struct Case {
        std::string got, want;
    } cases[] = {
        {stringsetsub("~1 and ~2", "A", "B"), "A and B"},
        {stringsetsub("~1 and ~2", "A"), "A and ~2"},
        {stringsetsub("~2 then ~1", "A", "B"), "B then A"},
        {stringsetsub("n=~1", 3), "n=3"},
        {stringsetsub("~1/~2", "x~2", "y"), "xy/y"},  // replacements run over earlier ones
        {stringsetsub("~10", 1, 2, 3, 4, 5, 6, 7, 8, 9, "T"), "10"},
    };
    for (const Case& c : cases) EXPECT_EQ(c.got, c.want);
    EXPECT_EQ(substringargs("~1~2", 2, {"i", "t", "A", "B"}), "AB");
}

TEST_F(MsgBuffer, LocalisedFormsFollowLanguageOnlyWhenLookedUp) {
    EXPECT_EQ(stringsetloc("* Hello.", "absent_key"), "* Hello.");  // English: inline text
    global.lang = std::string("ja");
    global.lang_map = eng::Value::map();
    global.lang_map.dict()["k_hi"] = std::string("* やあ。");
    global.lang_map.dict()["k_order"] = std::string("~2と~1");
    EXPECT_EQ(stringsetloc("* Hi.", "k_hi"), "* やあ。");
    EXPECT_EQ(stringsetloc("* Hi.", "absent"), missing_string);
    EXPECT_EQ(stringsetsubloc("~1 and ~2", "A", "B", "k_order"), "BとA");
    EXPECT_EQ(stringset("raw"), "raw");
    EXPECT_EQ(stringsetsub("raw ~1", "x"), "raw x");  // never consults the table
    msgsetloc(0, "* Hi.", "k_hi");
    global.lang = std::string("en");
    EXPECT_EQ(global.msg[0], "* やあ。");  // already written: keeps its language
}

TEST_F(MsgBuffer, HashToNewlineEscapesOnlyFirst) {
    EXPECT_EQ(string_hash_to_newline_ex("a#b"), "a\nb");
    EXPECT_EQ(string_hash_to_newline_ex("a`#b`#c"), "a#b`\nc");
}

// An enemy's line key, made without the heap, is the one the language files are keyed by.
TEST_F(MsgBuffer, LineKeysMatchTheLanguageFilesKeys) {
    const std::string very_long(200, 'k');
    struct Case {
        std::string prefix;
        int n;
        std::string want;
    } cases[] = {
        {"obj_tuxlet_enemy_slash_Step_0_line_", 41, "obj_tuxlet_enemy_slash_Step_0_line_41_0"},
        {"obj_nibbet_enemy_slash_Step_0_line_", 0, "obj_nibbet_enemy_slash_Step_0_line_0_0"},
        {"k_", -3, "k_-3_0"},
        {"", 7, "7_0"},
        {very_long, 1, std::string(119, 'k')},  // cut to its room, never past it
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.want);
        EXPECT_EQ(std::string_view(txt::line_key(c.prefix, c.n)), c.want);
    }
    msgsetloc(0, "* Tea will be served.", txt::line_key("obj_tuxlet_enemy_slash_Step_0_line_", 3));
    EXPECT_EQ(global.msg[0], "* Tea will be served.");
}

// A battle sets its text every turn: a line picked from an enemy's table, a line with a number
// or a name put in, a balloon's line straight into the message buffer. Each is written into the
// string it goes to, so once a turn has been shown the next ones ask the heap for nothing, and
// every turn still reads as its own values make it.
TEST_F(MsgBuffer, ATurnsTextSetAgainAndAgainAsksTheHeapForNothingAfterTheFirst) {
    static const char* const kWishes[] = {"a bigger screen", "a five-star review", "free shipping"};
    constexpr int kTurns = 6;
    std::vector<std::string> wish_text, damage_text, balloon_text;
    for (int turn = 0; turn < kTurns; ++turn) {
        wish_text.push_back(std::string("* Clikkit wishes for ") + kWishes[turn % 3] + ".");
        damage_text.push_back("* Vrell took " + txt::num_text(100 + turn * 37.5) + " damage from the Vrell!");
        balloon_text.push_back("Take " + std::to_string(turn + 2) + "&naps and&call me&never");
    }
    std::string shown_flavour;
    bool every_turn_right = true;
    for (int turn = 0; turn < kTurns; ++turn) {
        if (turn == 2) alloc_counter::start();  // two turns take up what earlier tests left
        global.battlemsg[0] = stringsetloc("* The smell of fresh toner fills the room.",
                                           txt::line_key("obj_clikkit_enemy_slash_Step_0_line_", 20));
        stringsetsubloc_into(global.battlemsg[1], "* Clikkit wishes for ~1.", kWishes[turn % 3],
                             txt::line_key("obj_clikkit_enemy_slash_Step_0_line_", 22));
        stringsetsubloc_into(global.battlemsg[2], "* ~1 took ~2 damage from the ~1!", "Vrell",
                             100 + turn * 37.5, "a_key_long_enough_to_need_the_heap_0");
        msgsetsubloc(0, "Take ~1&naps and&call me&never", turn + 2, "another_rather_long_key_1");
        shown_flavour = global.battlemsg[0];
        every_turn_right = every_turn_right && global.battlemsg[1] == wish_text[size_t(turn)] &&
                           global.battlemsg[2] == damage_text[size_t(turn)] &&
                           global.msg[0] == balloon_text[size_t(turn)];
    }
    EXPECT_EQ(alloc_counter::stop(), 0);
    EXPECT_TRUE(every_turn_right);
    EXPECT_EQ(shown_flavour, "* The smell of fresh toner fills the room.");
    EXPECT_EQ(wish_text[3], "* Clikkit wishes for a bigger screen.");
    EXPECT_EQ(damage_text[3], "* Vrell took 212.50 damage from the Vrell!");
    EXPECT_EQ(global.msg[0], "Take 7&naps and&call me&never");
    EXPECT_EQ(global.msgno, 0);
}

// The form that writes into a kept string follows the same rules as the one that returns a new
// one, in either language, and may be handed the string it writes as one of its values.
TEST_F(MsgBuffer, SubstitutionIntoAKeptStringFollowsTheSameRules) {
    struct Case {
        std::string got, want;
    } cases[] = {
        {stringsetsubloc("~1 and ~2", "A", "B", "k"), "A and B"},
        {stringsetsubloc("~1 and ~2", "A", "k"), "A and ~2"},
        {stringsetsubloc("~2 then ~1, ~2 again", "A", "B", "k"), "B then A, B again"},
        {stringsetsubloc("~1/~2", "x~2", "y", "k"), "xy/y"},  // replacements run over earlier ones
        {stringsetsubloc("~10", 1, 2, 3, 4, 5, 6, 7, 8, 9, "T", "k"), "10"},
        {stringsetsubloc("~1 HP, ~2 left", 2.5, -3, "k"), "2.50 HP, -3 left"},
        {stringsetsubloc("no marks", "A", "k"), "no marks"},
        {stringsetsubloc("~1~1~1", std::string(40, 'z'), "k"), std::string(120, 'z')},
    };
    for (const Case& c : cases) EXPECT_EQ(c.got, c.want);

    std::string kept = "Vrell";
    stringsetsubloc_into(kept, "* ~1 and ~1's shadow", kept, "k");
    EXPECT_EQ(kept, "* Vrell and Vrell's shadow");

    global.lang = std::string("ja");
    global.lang_map = eng::Value::map();
    global.lang_map.dict()["k_order"] = std::string("~2と~1");
    stringsetsubloc_into(kept, "~1 and ~2", "A", "B", "k_order");
    EXPECT_EQ(kept, "BとA");
    msgsetsubloc(1, "~1 and ~2", "C", "D", "k_order");
    EXPECT_EQ(global.msg[1], "DとC");
    stringsetsubloc_into(kept, "~1 and ~2", "A", "B", "k_absent");
    EXPECT_EQ(kept, missing_string);
    global.lang = std::string("en");
}
