// An authoring tool of the music battle: rising bars through the box, and a recorder that
// turns Z, X and C presses into a file of timed bar patterns ("bulletpattern.txt") and plays
// such a file back. The file is shipped data: a missing or damaged one says so once and
// leaves the chart empty.
#pragma once
#include <array>
#include <string>
#include <vector>

#include "engine/core/instance.h"

namespace bar_pattern {

struct Entry {
    double frame;  // frames after the recording started
    double lane;   // the bar left out: 0 left, 1 middle, 2 right
    double height;
};

constexpr const char* kFile = "bulletpattern.txt";
constexpr size_t kMaxEntries = 2000;

// The entries of a pattern file's lines (read to an "x" line, the end, or 2000 entries).
// A line that is not frame,lane,height empties the chart and leaves why in `error`.
std::vector<Entry> parse(const std::vector<std::string>& lines, std::string* error);

}  // namespace bar_pattern

#define OBJ_MUSICGUYS_THINGY_FIELDS(X)                \
    X(double, mode, 4)                                \
    X(double, input_memorizer, 0)                     \
    X(double, bulletmax, -1)                          \
    X(double, bulletcount, 0)                         \
    X(double, remframe, 0)                            \
    X(double, mframecount, 0)                         \
    X(double, timer, 0)                               \
    X(double, framecount, 0)                          \
    X((std::array<double, 3>), pressed, {})           \
    X((std::array<double, 3>), remframecount, {})     \
    X((std::array<double, 9>), mybul, {})             \
    X((std::array<double, 3>), lastbars, {})

class obj_musicguys_thingy : public eng::Instance {
    VEL_OBJECT(obj_musicguys_thingy, eng::Instance)
public:
    VEL_FIELDS(obj_musicguys_thingy, OBJ_MUSICGUYS_THINGY_FIELDS)
    void create() override;
    void step() override;
    void draw() override;
    // 0: three bars rise from the bottom of the screen.
    void user_event(int n) override;
    void cleanup() override;

    std::vector<bar_pattern::Entry> entries;  // frame already less 150

private:
    int file_ = -1;
    void record();
    void play();
};

#define OBJ_MUSICAL_SYNC_TEST_FIELDS(X)       \
    X(double, partfocus, 0)                   \
    X(std::string, typetext, " frames")       \
    X(double, solotimer, 0)                   \
    X(double, backingtimer, 0)                \
    X(double, remlooped, -1)                  \
    X(double, loopbuffer, 0)                  \
    X(double, backing_stream, -1)             \
    X(double, solo_stream, -1)                \
    X(double, backing, -1)                    \
    X(double, solo, -1)                       \
    X(double, backing_length, 0)              \
    X(double, solo_length, 0)                 \
    X(double, realigns, 0)

// Plays the battle's two stems side by side, shows both positions, lets the author nudge
// either and realigns the solo to the backing whenever the backing loops.
class obj_musical_sync_test : public eng::Instance {
    VEL_OBJECT(obj_musical_sync_test, eng::Instance)
public:
    VEL_FIELDS(obj_musical_sync_test, OBJ_MUSICAL_SYNC_TEST_FIELDS)
    void create() override;
    void draw() override;
    void cleanup() override;

private:
    void realign(double loops);
};
