// Command-line options of the program, shared by the window and headless runs.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace eng {

struct Options {
    bool headless = false;
    long frames = -1;  // -1: until the game ends
    uint64_t seed = 0;
    bool seed_given = false;
    std::string save_dir, data_dir, platform = "pc", input, record, dump, screenshot;
    std::string layout;  // the last frame's texts and boxes as JSON
    std::string sheet;   // every `shot` of the run tiled into one PNG
    std::string scene_log;  // the boxes, songs, actors and camera moves the scenes showed
    std::string rooms;   // one JSON line per room entered: frame, room, globals
    std::string trace;   // one line per frame: the frame and the game's trace line
    // Check the layout of every frame that draws a box or balloon; findings make the run fail.
    bool layout_check = false;
    // A headless run paints the screen only on the frames before a shot; this paints every one.
    bool draw_every_frame = false;
    int scale = 0;  // 0: chosen from the display
    bool help = false, version = false;
    bool report = false;  // print start-up and frame cost at exit
    std::vector<std::string> launch_parameters;  // words that are not options, handed to the game
};

// 0: run; 1: print and exit successfully (help, version); 2: bad usage (message in `error`).
int parse_options(const std::vector<std::string>& args, Options& o, std::string& error);
std::string usage_text(const std::string& program);

}  // namespace eng
