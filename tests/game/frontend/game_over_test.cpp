// The game-over screen, entered by a room change with the state a lost battle leaves: the
// companion's call, CONTINUE back to the checkpoint and GIVE UP to the end of the run.
#include <gtest/gtest.h>

#include "engine/core/world.h"
#include "frontend_fixture.h"
#include "game/core/flags.h"
#include "game/core/sound.h"
#include "game/frontend/device_choice.h"
#include "game/frontend/device_failure.h"
#include "game/save/save_slot.h"
#include "game/text/obj_writer.h"

using fe_test::Frontend;
namespace b = fe_test;

namespace {

class GameOver : public Frontend {
protected:
    // The checkpoint a scene wrote at plot 40 in the town, then a battle lost in the dark.
    void lose(std::array<double, 3> party, bool checkpoint = true) {
        global.plot = 40;
        global.currentroom = 20034;  // room_town_mid
        global.char_ = party;
        if (checkpoint) { ASSERT_TRUE(scr_tempsave()); }
        global.plot = 41;
        global.darkzone = 1;
        global.fighting = 1;
        global.interact = 2;
        global.flag[textlock] = 0;
        enter("PLACE_FAILURE");
    }
    DEVICE_FAILURE* screen() { return eng::find<DEVICE_FAILURE>(); }
    // Confirms through the companion's two messages.
    void read_encouragement() {
        for (int i = 0; i < 40 && eng::exists<obj_writer>(); ++i) press(b::confirm, 3);
    }
    // Frames until the choice shows.
    int until_choice() {
        for (int f = 1; f <= 400; ++f) {
            frames(1);
            if (eng::exists<DEVICE_CHOICE>()) return f;
            if (eng::exists<obj_writer>()) read_encouragement();
        }
        return -1;
    }
    void choose(int side) {
        frames(12);
        press(side == 0 ? b::left : b::right);
        press(b::confirm);
    }
};

TEST_F(GameOver, ContinueReloadsTheCheckpoint) {
    lose({1, 2, 3});
    EXPECT_EQ(global.flag[textlock], 1);
    ASSERT_GT(until_choice(), 0);
    choose(0);
    frames(30 + 120 + 5);
    EXPECT_EQ(room(), "room_town_mid");
    EXPECT_EQ(global.plot, 40);
    EXPECT_EQ(global.tempflag[tempflags::gameoverseen].num(), 1);
}

TEST_F(GameOver, LaterContinuesFadeFasterWithoutTheChime) {
    struct Case {
        double seen;
        int reload_after;  // frames from the white fade's start
        double fadeup;
    };
    for (const Case& c : {Case{0, 120, 0.01}, Case{2, 45, 0.03}}) {
        TearDown();
        SetUp();
        global.tempflag[tempflags::gameoverseen] = c.seen;
        lose({1, 0, 0});
        auto* s = screen();
        s->EVENT = 8;  // straight to the white fade, as the boxing duel's retire does
        frames(1);
        EXPECT_EQ(s->FADEUP, c.fadeup);
        frames(c.reload_after - 2);
        EXPECT_EQ(room(), "PLACE_FAILURE");
        frames(3);
        EXPECT_EQ(room(), "room_town_mid") << c.seen;
        EXPECT_EQ(global.tempflag[tempflags::gameoverseen].num(), c.seen + 1);
    }
}

TEST_F(GameOver, TheCompanionWhoSpeaksIsOneInTheParty) {
    struct Case {
        std::array<double, 3> party;
        double speaker;
    };
    for (const Case& c : {Case{{1, 2, 0}, 0}, Case{{1, 3, 0}, 1}, Case{{1, 0, 0}, -1}}) {
        TearDown();
        SetUp();
        lose(c.party);
        frames(32);
        EXPECT_EQ(screen()->speaker, c.speaker);
        EXPECT_EQ(eng::exists<obj_writer>(), c.speaker >= 0);
    }
}

TEST_F(GameOver, WithNoCompanionTheChoiceComesAfter62Frames) {
    lose({1, 0, 0});
    EXPECT_EQ(until_choice(), 62);
}

TEST_F(GameOver, TheChoiceWaitsForTheEncouragementToBeClosed) {
    lose({1, 2, 3});
    frames(120);
    EXPECT_FALSE(eng::exists<DEVICE_CHOICE>());
    EXPECT_TRUE(eng::exists<obj_writer>());
    read_encouragement();
    frames(2);
    EXPECT_TRUE(eng::exists<DEVICE_CHOICE>());
}

TEST_F(GameOver, GiveUpShowsTheClosingLineThenEndsTheRun) {
    lose({1, 0, 0});
    ASSERT_GT(until_choice(), 0);
    choose(1);
    frames(2);
    EXPECT_FALSE(eng::exists<obj_gameoverbg>());
    EXPECT_TRUE(eng::exists<obj_writer>());
    read_encouragement();  // the closing line waits for confirm too
    frames(2);
    EXPECT_EQ(screen()->EVENT, 28);
    frames(300);  // no key shortens the closing song on PC
    press(b::confirm);
    press(b::cancel);
    EXPECT_FALSE(eng::world().end_requested());
    // The closing song ends the run when it ends, at the latest after 2040 frames.
    for (int i = 0; i < 2100 && !eng::world().end_requested(); ++i) frames(1);
    EXPECT_TRUE(eng::world().end_requested());
    EXPECT_LT(screen()->DARK_WAIT, 2040);  // the 14-second song ran out first
}

TEST_F(GameOver, ContinueWithoutACheckpointStartsTheGameOver) {
    lose({1, 0, 0}, false);
    screen()->EVENT = 8;
    frames(125);
    EXPECT_TRUE(restarted()) << room();
}

}  // namespace
