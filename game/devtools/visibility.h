// The visibility census: at a road's dump lines, each thing the room draws (every instance that
// shows and every layer that paints) is taken out of one frame, in a forked copy, and the frame
// compared with the frame that holds it. A thing whose going changes no pixel is said: covered
// (and by what, at which depth), or standing outside the room where no view reaches; one drawn
// in front of a cover that blacks or whites the whole view is said too. Every drawing layer of
// a room file must also carry its own depth.
//
//   --visibility FILE           a JSON line for each finding and each dump looked at
//   --visibility-dumps NAMES    which dump lines (a.json,b.json; default every one)
#pragma once

#include <string>
#include <vector>

#include "engine/harness/run.h"

struct VisibilityOptions {
    std::string out;
    std::vector<std::string> dumps;  // empty: every one
    bool active() const { return !out.empty(); }
};

// Takes the census's options out of `args`. False with `error` on a bad one.
bool visibility_take_options(std::vector<std::string>& args, VisibilityOptions& o, std::string& error);
void visibility_install(const VisibilityOptions& o, eng::GameHooks& hooks);
