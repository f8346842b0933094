#include "game/text/msg.h"

#include <gtest/gtest.h>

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
