/*
 * Checks how a speaker's name becomes a face, a text style, a markup message or a small-face
 * position. Those helpers leave their results in the shared global, so each test sets the world,
 * battle or language fields first, calls, then reads global back. The Japanese string conversions
 * return their result instead and run without the fixture.
 */
#include "game/text/speaker.h"

#include <gtest/gtest.h>

#include "game/state/globals.h"
#include "game/text/jp_text.h"
#include "game/text/lang.h"
#include "game/text/msg.h"
#include "game/text/obj_face.h"
#include "game/text/typer.h"
#include "text_fixture.h"

using Speakers = TextWorld;

// The same name gives a different typer by place: zunka has 10 in the light world, in battle or
// not, 30 in the dark world and 47 in a dark battle. Names are case-sensitive here, so "Zunka"
// gets no face.
TEST_F(Speakers, SpeakerTableByWorldAndBattle) {
    struct Case {
        const char* name;
        double dark, battle, hood;
        double fc, typer;
    } cases[] = {
        {"zunka", 0, 0, 0, 1, 10}, {"zunka", 0, 1, 0, 1, 10},  {"zunka", 1, 0, 0, 1, 30},
        {"zunka", 1, 1, 0, 1, 47}, {"silent", 1, 1, 0, 0, 36}, {"Zunka", 0, 0, 0, 0, 5},
        {"akwen", 1, 1, 1, 2, 6},  {"wib", 0, 0, 0, 0, 5},     {"jubbert", 1, 1, 0, 0, 68},
        {"ivr", 1, 0, 0, 3, 56},   {"no_name", 1, 1, 0, 0, 4},
    };
    for (const Case& c : cases) {
        global.darkzone = c.dark;
        global.fighting = c.battle;
        // Written for every case, because a value left from the akwen row would carry into the
        // rows after it.
        global.flag[30] = c.hood;
        scr_speaker(c.name);
        EXPECT_EQ(global.fc, c.fc) << c.name;
        EXPECT_EQ(global.typer, c.typer) << c.name << c.dark << c.battle;
    }
}

TEST_F(Speakers, AnyfaceMessagesAndExpressionCodes) {
    // Expression 36 must come out as one character, a: digits and capitals cover 0 to 35. A string
    // is used as given, as K shows below.
    scr_anyface("akwen", 3, 36);
    EXPECT_EQ(global.msg[3], "\\TX \\F0 \\Ea \\FR \\TR %");
    scr_anyface("Akwen", 3, std::string("K"));
    EXPECT_EQ(global.msg[3], "\\TX \\F0 \\EK \\FR \\TR %");
    global.msg[4] = "keep";
    // These names write no message, so the marker text in slot 4 must survive.
    for (const char* n : {"pib", "silent", "wexmoor", "hexrin"}) scr_anyface(n, 4, 1);
    EXPECT_EQ(global.msg[4], "keep");
    scr_anyface("queen2", 4, 0);
    EXPECT_EQ(global.msg[4], "\\TX \\F0 \\E0 \\F0 \\Tq %");

    msgsetloc(0, "* Hi./", "k");
    // The face message takes slot 1 and leaves msgno there, so the following text lands in slot 2.
    scr_anyface_next("zunka", 2);
    EXPECT_EQ(global.msgno, 1);
    EXPECT_EQ(global.msg[1], "\\TX \\F0 \\E2 \\FS \\TS %");
    msgnextloc("* Next./%", "k2");
    EXPECT_EQ(global.msg[2], "* Next./%");
}

TEST_F(Speakers, SmallFacePresetsAndTyperJapaneseSpacing) {
    global.darkzone = 1;
    global.fighting = 1;
    scr_smallface(0, std::string("akwen"), 2, std::string("right"), std::string("bottom"), "hi");
    EXPECT_EQ(global.smxx[0], 420);
    EXPECT_EQ(global.smyy[0], 96);
    EXPECT_EQ(global.smdir[0], 90);
    EXPECT_EQ(global.smspeed[0], 4);
    EXPECT_EQ(global.smalarm[0], 10);
    // Outside battle the same two words mean another place: 400, 68 instead of 420, 96.
    global.fighting = 0;
    scr_smallface(0, std::string("akwen"), 2, std::string("right"), std::string("bottom"), "hi");
    EXPECT_EQ(global.smxx[0], 400);
    EXPECT_EQ(global.smyy[0], 68);
    EXPECT_EQ(global.smdir[0], 180);

    EXPECT_EQ(typer_row(16), nullptr);
    ASSERT_NE(typer_row(30), nullptr);
    // Holds only for an hspace of 16: 16 * 13 / 8 + 1 = 27.
    EXPECT_EQ(typer_row(30)->hspace * 13 / 8 + 1, 27);
    EXPECT_EQ(typer_row(47)->vspace + typer_row(47)->ja_extra, 30);
}

TEST(JapaneseHelpers, KanaAndWidthConversions) {
    struct Case {
        const char* in;
        const char* want;
    } hira[] = {
        {"ｶﾞ", "が"}, {"ﾊﾟ", "ぱ"},     {"ｳﾞ", "う゛"},   {"ﾞ", "゛"}, {"ｬﾞ", "ャ゛"},
        {"ガ", "が"}, {"か゛", "か゛"}, {"ーあ", "ーあ"}, {"", ""},    {"ヴヶァ", "ゔゖぁ"},
    };
    // A half-width kana and its voicing mark merge into one character, while a full-width pair
    // stays two.
    for (const Case& c : hira) EXPECT_EQ(string_to_hiragana(c.in), c.want) << c.in;
    EXPECT_EQ(string_to_ascii_from_full_width("ＡＺ０！\u3000ｶあ"), "AZ0! ｶあ");
}

// Face messages are markup only: the shipped Japanese file must give every one of them back
// unchanged, or a Japanese conversation would show the missing-string mark instead of
// switching speaker.
TEST_F(Speakers, FaceMessagesReadTheSameFromTheShippedJapaneseFile) {
    const char* names[] = {"zunka", "akwen",  "ivrana", "ylvane", "ogmund",    "king",
                           "gubbo", "hoxby",  "fyxel",  "none",   "ulwick",    "ovkin",
                           "queen", "queen2", "wibb",   "azkara", "pibblecoat"};
    std::vector<std::string> english;
    for (const char* n : names) {
        scr_anyface(n, 0, 7);
        english.push_back(global.msg[0]);
    }
    global.lang = std::string("ja");
    global.lang_map = scr_trel_load_map_json("lang/lang_ja.json");
    ASSERT_TRUE(global.lang_map.is_map());
    for (size_t i = 0; i < std::size(names); ++i) {
        // Blanked so that the previous message cannot pass for this one.
        global.msg[0] = " ";
        scr_anyface(names[i], 0, 7);
        EXPECT_EQ(global.msg[0], english[i]) << names[i];
    }
}
