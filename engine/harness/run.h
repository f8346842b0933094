// The program's main loop for window and headless runs alike.
#pragma once
#include <functional>
#include <string>

#include "engine/harness/options.h"

namespace eng {

struct GameHooks {
    std::function<void()> boot;        // starts the game (enters its first room)
    std::function<void()> on_restart;  // game restart: the game re-runs its start-up
    // One line of the game's own state for --trace (where the player stands, who steers him).
    std::function<std::string()> trace_line;
    // The encounter the party is fighting now (0: none): --rooms writes a line as each begins.
    std::function<double()> battle_now;
    // For tools that play on their own from a point of a script (the game's explorer): told as
    // a `dump` line is reached (before it is written) and before each frame's input is taken;
    // true from either: the script is played no further. Told after each frame; true: the run ends.
    std::function<bool(long frame, const std::string& dump)> at_dump;
    std::function<bool(long frame)> before_input;
    std::function<bool(long frame)> after_frame;
    // For a tool that re-times a script as it plays: how many frames later than written the
    // script's lines play from this frame on (asked before each frame's lines).
    std::function<long(long frame)> script_offset;
    // With script_offset: false for a key the script's lines may not press or release now
    // (the tool holds it itself).
    std::function<bool(const std::string& key, bool press)> script_key_heard;
    // A tool that looks at the screen's pixels (the visibility census): every frame is painted.
    bool watches_pictures = false;
    const char* name = "velmorise";
    const char* version = "0";
};

// Parses argv, runs the game, returns the exit status (2 for bad usage or data).
int run_main(int argc, char** argv, const GameHooks& hooks);
int run(const Options& o, const GameHooks& hooks);

// For benchmarks: told, after each frame, the processor time (ms, this thread) the loop spent
// past the world's step letting go of what rooms left behind. Null: not measured.
extern void (*release_probe)(double ms);
// Told the frame's whole work by the wall clock (ms): input, the step, the letting go, the sound.
extern void (*frame_done_probe)(double ms);

}  // namespace eng
