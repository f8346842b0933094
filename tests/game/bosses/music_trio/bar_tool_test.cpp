// The bar-pattern tool's file: what a pattern file means line by line, a missing or damaged
// file that leaves an empty chart with a message instead of a crash, the recorder's heights,
// and playback that never plays the last entry read.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/audio/audio.h"
#include "engine/base/paths.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "game/battle/bullets/bullets.h"
#include "game/bosses/music_trio/bar_tool.h"
#include "game/core/ossafe.h"
#include "tests/game/overworld/ow_fixture.h"

namespace {

namespace fs = std::filesystem;
using bar_pattern::Entry;

// Damage is judged for the file as a whole: one bad line drops the entries already read, so
// "10,0,1" followed by "twenty,1,1" gives nothing, and the reason string is filled in exactly
// those cases. A file without lines is not damaged.
TEST(BarPattern, LinesGiveFrameLaneAndHeightUntilAnXLine) {
    struct Case {
        std::vector<std::string> lines;
        std::vector<double> frames;  // empty: no entries
        bool damaged;
    };
    const Case cases[] = {
        {{"10,0,1", " 20 , 2 , 5.5 ", "30,1,2,ignored"}, {10, 20, 30}, false},
        {{"10,0,1", "x", "20,1,1"}, {10}, false},
        {{"10,0,1", "20,1,1", ""}, {10, 20}, false},  // a file without "x" is read to its end
        {{}, {}, false},
        {{"10,0"}, {}, true},
        {{"10,0,1", "twenty,1,1"}, {}, true},
        {{"10,3,1"}, {}, true},  // there are only three lanes
    };
    for (const Case& c : cases) {
        std::string why;
        const std::vector<Entry> e = bar_pattern::parse(c.lines, &why);
        std::vector<double> frames;
        for (const Entry& x : e) frames.push_back(x.frame);
        EXPECT_EQ(frames, c.frames) << (c.lines.empty() ? "(empty)" : c.lines.back());
        EXPECT_EQ(!why.empty(), c.damaged) << why;
    }
    const std::vector<Entry> e = bar_pattern::parse({" 20 , 2 , 5.5 "}, nullptr);
    ASSERT_EQ(e.size(), 1u);
    EXPECT_EQ(e[0].lane, 2);
    EXPECT_EQ(e[0].height, 5.5);
    // The chart is capped: 2500 good lines come back as 2000 entries.
    std::vector<std::string> many(2500, "1,1,1");
    EXPECT_EQ(bar_pattern::parse(many, nullptr).size(), 2000u);
}

class BarTool : public ow_test::Field {
protected:
    fs::path dir;
    std::string saved;
    void SetUp() override {
        Field::SetUp();
        saved = eng::save_dir();
        // The process id keeps test processes that run at once out of each other's directory;
        // whatever an earlier process with the same id left behind is cleared first.
        dir = fs::temp_directory_path() / ("velmorise_bars_" + std::to_string(::getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir);
        // Must come before a tool is made, because the tool has read its entries by the time
        // instance_create returns.
        eng::set_save_dir(dir.string());
        enter(room("room_bars"));
    }
    void TearDown() override {
        eng::set_save_dir(saved);
        fs::remove_all(dir);
        Field::TearDown();
    }
    // The temporary stream closes at the end of the statement, so the text is written out before a
    // tool opens the file.
    void write(const std::string& text) { std::ofstream(dir / bar_pattern::kFile) << text; }
};

TEST_F(BarTool, AMissingOrDamagedFileLeavesAnEmptyChartThatMakesNoBars) {
    // The empty text means no file at all, as write is skipped for it. It has to come first: the
    // damaged file written in the second pass stays in the directory.
    for (const char* text : {"", "10,0,1\nnot a line\n"}) {
        if (*text) write(text);
        auto* t = eng::instance_create<obj_musicguys_thingy>(320, 200);
        EXPECT_TRUE(t->entries.empty());
        t->mode = 3;
        frame(200);
        EXPECT_EQ(eng::count<obj_collidebullet>(), 0);
        t->instance_destroy();
        frame();
    }
}

TEST_F(BarTool, PlaybackRaisesEachEntrysBarsButNeverTheLastRead) {
    write("160,0,2\n170,1,3\n180,2,1\nx\n");
    auto* t = eng::instance_create<obj_musicguys_thingy>(320, 200);
    ASSERT_EQ(t->entries.size(), 3u);
    t->mode = 3;
    std::vector<long> rises;
    int seen = 0;
    for (int i = 0; i < 60; ++i) {
        frame();
        const int n = eng::count<obj_collidebullet>();
        // A growing count marks an entry being played; seen follows the count down too, so bars
        // that vanish do not hide the next rise.
        if (n > seen) rises.push_back(long(eng::world().frame()));
        seen = n;
    }
    ASSERT_GE(rises.size(), 3u);
    EXPECT_EQ(rises[1] - rises[0], 10) << "the second entry ten frames after the first";
    // Had the third entry been played, this gap would be 180 - 170 = 10 frames.
    EXPECT_EQ(rises[2] - rises[1], 16) << "then the pass starts over and plays the first entry at its frame 15";
}

TEST_F(BarTool, AKeyHeldTenFramesAfterItsPressIsRecordedWithHeightFivePointFive) {
    auto* t = eng::instance_create<obj_musicguys_thingy>(320, 200);
    t->input_memorizer = 1;
    // One frame passes without a key, which puts the press on frame 2 instead of frame 1.
    frame();
    // Eleven frames down are the press itself and ten held; input_begin_frame runs between each
    // injected key and the frame that reads it.
    for (int i = 0; i < 11; ++i) {
        eng::input_inject_key('Z', true);
        eng::input_begin_frame();
        frame();
    }
    eng::input_inject_key('Z', false);
    eng::input_begin_frame();
    frame();
    eng::input_inject_key(eng::vk_space, true);
    eng::input_begin_frame();
    frame();
    eng::input_inject_key(eng::vk_space, false);
    eng::input_begin_frame();
    std::ifstream f(dir / bar_pattern::kFile);
    std::string line;
    ASSERT_TRUE(std::getline(f, line));
    // The line may end in CRLF, and getline takes off just the line feed.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    // Pressed on the recording's second frame, held ten more.
    EXPECT_EQ(line, "2,0,5.5");
    EXPECT_FALSE(std::getline(f, line)) << "one press, one line";
}

}  // namespace

namespace {

class SyncTest : public ow_test::Field {
protected:
    void SetUp() override {
        Field::SetUp();
        eng::audio_init(true);
        eng::sound_catalog_load(eng::data_dir());
        enter(room("room_sync"));
    }
    void TearDown() override {
        // The instances go while the audio is still up, since they hold handles to its sounds.
        eng::world().reset();
        eng::audio_reset();
        Field::TearDown();
    }
};

TEST_F(SyncTest, ItRealignsOnItsFirstFrameAndWheneverTheBackingLoops) {
    auto* t = eng::instance_create<obj_musical_sync_test>(0, 0);
    EXPECT_EQ(t->backing_length, 110);
    // Moved off its start on purpose, so that the position 0 below proves a realignment and not an
    // untouched track.
    eng::sound_set_position(int(t->solo), 5);
    frame();
    EXPECT_EQ(t->realigns, 1) << "the loop count 0 differs from the -1 it starts with";
    EXPECT_EQ(eng::sound_get_position(int(t->solo)), 0) << "both tracks back at their start";
    EXPECT_EQ(eng::sound_get_position(int(t->backing)), 0);
    frame(20);
    EXPECT_EQ(t->realigns, 1) << "nothing looped";
}

}  // namespace
