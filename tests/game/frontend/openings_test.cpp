// The screens before the file select and after the story: the title logo and its skip, the
// chapter intro, the opening legend's skip, the credits roll and the chapter-continue choice.
#include <gtest/gtest.h>

#include "engine/core/world.h"
#include "engine/platform/console.h"
#include "frontend_fixture.h"
#include "game/core/chapter.h"
#include "game/core/flags.h"
#include "game/frontend/credits.h"
#include "game/frontend/legend.h"
#include "game/frontend/logo_intro.h"

using fe_test::Frontend;
namespace b = fe_test;

namespace {

class Openings : public Frontend {
protected:
    // Frames until the room is `name`, at most `limit`.
    int until(const std::string& name, int limit) {
        // Steps before it looks, so the result is the number of frames run since the call, 1 at
        // the least. Frames a test spends beforehand are not included, which is why some expected
        // values below subtract them. Reaching the limit gives -1, which matches no expected
        // count.
        for (int f = 1; f <= limit; ++f) {
            frames(1);
            if (room() == name) return f;
        }
        return -1;
    }
};

TEST_F(Openings, TheLogoRunsAtHalfSpeedAndGoesOnToTheFileSelect) {
    enter("PLACE_LOGO");
    EXPECT_EQ(eng::world().game_speed(), 15);
    global.tempflag[tempflags::chapterdone_start] = 0;
    // A count of step() calls, each running one world frame whatever game_speed says, so the half
    // speed does not double it.
    EXPECT_EQ(until("PLACE_MENU", 400), 184);
    EXPECT_EQ(eng::world().game_speed(), 30);
    EXPECT_EQ(global.tempflag[tempflags::chapterdone_start].num(), 1);
}

TEST_F(Openings, ConfirmSkipsTheLogoOnTheThirtiethFrame) {
    enter("PLACE_LOGO");
    frames(20);
    press(b::confirm);  // counted as the first frame of the skip
    press(b::confirm);  // a second press changes nothing
    // The two presses are frames 1 and 2 of the skip, and 28 more make 30. Had the second press
    // restarted the count, this would come out one higher.
    EXPECT_EQ(until("PLACE_MENU", 100), 28);
    EXPECT_EQ(eng::world().game_speed(), 30);
}

TEST_F(Openings, WithAStoryUnderWayTheLogoCannotBeSkippedAndEndsInTheCredits) {
    global.plot = 50;
    enter("PLACE_LOGO");
    press(b::confirm, 5);
    // The press and its gap use 6 of the usual 184 frames, leaving 178: the same total as a logo
    // nobody touched, so confirm had no effect.
    EXPECT_EQ(until("room_ed", 400), 184 - 6);
}

TEST_F(Openings, TheIntroTakesItsTimeWhicheverSavesThereAre) {
    struct Case {
        const char* file;
        int frames;
    };
    // A file called filech2_1 or filech2_3 shortens the intro to 200 frames. With filech2_4 alone
    // it lasts 315, as with no save. The name is enough, since the content written is only "x".
    const Case cases[] = {
        {nullptr, 315}, {"filech2_1", 200}, {"filech2_3", 200}, {"filech2_4", 315}};
    for (const auto& c : cases) {
        // Each case needs its own empty save folder, or the file written by the case before would
        // still be found.
        TearDown();
        SetUp();
        if (c.file) write(c.file, "x\n");
        enter("room_opening");
        global.input_pressed[b::confirm] = 1;  // no input changes it
        EXPECT_EQ(until("PLACE_MENU", 400), c.frames) << (c.file ? c.file : "no save");
    }
}

TEST_F(Openings, TheLegendSkipsOnlyAfterTenQuietFrames) {
    enter("room_opening_complete");
    for (int i = 0; i < 15; ++i) press(b::confirm);  // each press puts the quiet frames back
    EXPECT_EQ(eng::find<obj_legend>()->skipped, 0);
    // The fifteen presses had no gap, so they were fifteen frames without a quiet one. Ten quiet
    // frames in a row are enough for the next confirm to skip.
    frames(10);
    press(b::confirm);
    EXPECT_EQ(eng::find<obj_legend>()->skipped, 1);
    EXPECT_EQ(until("PLACE_LOGO", 60), 19);
    EXPECT_EQ(global.flag[textlock], 0);
}

TEST_F(Openings, TheInGameLegendIgnoresConfirm) {
    global.plot = 20;
    enter("room_opening_complete");
    // Twice the quiet time that lets the other legend skip, so the ignored confirm is due to the
    // plot and not to pressing too early.
    frames(20);
    press(b::confirm);
    frames(30);
    EXPECT_EQ(eng::find<obj_legend>()->skipped, 0);
    EXPECT_EQ(room(), "room_opening_complete");
}

TEST_F(Openings, TheCreditsRollIntoTheChapterContinueScreen) {
    enter("room_ed");
    auto* roll = eng::find<obj_credits_2>();
    frames(1);
    EXPECT_EQ(roll->line[0], "VELMORISE");
    EXPECT_EQ(roll->creditalpha, 1);
    frames(1620);
    EXPECT_EQ(roll->line[3], "To be continued");
    EXPECT_LT(roll->creditalpha, 0.01);
    press(b::confirm);
    press(b::cancel);
    // 1 + 1620 frames and the two presses make 1623, leaving 251 of the roll's 1874. The presses
    // neither shorten nor lengthen it.
    EXPECT_EQ(until("room_chapter_continue", 400), 1874 - 1623);
}

TEST_F(Openings, TheLocalisationPageHasItsNoteOnALineOfItsOwnOutsideEnglish) {
    for (bool ja : {false, true}) {
        TearDown();
        SetUp();
        // Has to follow the restart, because TearDown sets the system language back to empty.
        if (ja) japanese();
        enter("room_ed");
        frames(810);
        auto* roll = eng::find<obj_credits_2>();
        EXPECT_EQ(roll->line[7] == " ", !ja) << roll->line[7];
    }
}

TEST_F(Openings, ChapterContinueWaitsForItsEntranceThenKeepsPlaying) {
    enter("room_chapter_continue");
    auto* s = eng::find<obj_chapter_continue>();
    for (int i = 0; i < 40; ++i) press(b::confirm);
    EXPECT_FALSE(s->confirmed_selection);
    press(b::up);
    press(b::down);
    // press() drives a single button, so the pair is set by hand for one frame.
    global.input_pressed[b::up] = global.input_pressed[b::down] = 1;
    frames(1);
    release_all();
    EXPECT_EQ(s->choice_index, 0);  // both at once leave it
    press(b::down);
    press(b::confirm);
    EXPECT_TRUE(s->confirmed_selection);
    // Confirm was frame 1, so the room still stands at frame 29 and the restart has come by frame
    // 31.
    frames(28);
    EXPECT_EQ(room(), "room_chapter_continue");
    frames(2);
    EXPECT_TRUE(restarted());
}

TEST_F(Openings, ChapterContinueOnAConsoleHandsOverToTheNextChapter) {
    // SetUp selects pc, so the console is chosen after it; TearDown puts pc back and clears
    // is_console with the other globals.
    eng::set_platform_kind(eng::PlatformKind::ps4);
    global.is_console = true;
    platform_forget_program_switch();
    enter("room_chapter_continue");
    // One frame more than the forty confirms that the entrance ignored in the test above.
    frames(41);
    press(b::confirm);
    frames(200);
    EXPECT_TRUE(platform_last_program_switch().ok);
    EXPECT_NE(platform_last_program_switch().arguments.find("chapter3"), std::string::npos)
        << platform_last_program_switch().arguments;
}

}  // namespace
