// A helper for finding a battle's inputs again when the waves it meets change: from a frame on,
// it steers the heart itself whenever the heart is free in the box, away from what is coming
// (every hurting bullet's box, carried on by how it moved the frame before, or for the rival's
// tornadoes by the surge their timers will start; where every plain way meets one, it weighs a
// wait or a turn part-way, for the gap a row leaves behind its first ones); in the mouse-catching
// game it walks the bucket on Vrell's head under each falling mouse; and it throws at the Queen's
// wires when the swinging aim will cut the most of them where they will be (the script's own
// throw key goes unheard, and the script waits at it until the throw goes). Run with --record,
// the run's own keys, its steering among them, become the script to keep.
//
//   --dodge-from FRAME   steer from this frame of the run on (the script's own arrow keys and
//                        slow key go unheard while the heart is free, and its shoot key too
//                        while a heart that shoots is steered and fired; VELMORISE_DODGE_DEBUG
//                        in the environment prints what it sees each frame)
//   --moments-out FILE   write the frames a battle starts, a turn comes back to the party and a
//                        battle ends (from the run that played the script as written)
//   --moments-in FILE    from --dodge-from on, play the script's lines so that each such moment
//                        comes when FILE says it did: the script waits while the battle runs
//                        longer, and skips on when it comes sooner; a confirm it presses
//                        between a wave's end and the menu's coming back goes unheard, so
//                        a wave that ends sooner than written does not choose on the menu
// A steering that loses a fight can be asked for other ways round the same waves:
// VELMORISE_DODGE_NOISE=N (N > 0) adds a little noise of its own to each way's cost, and
// VELMORISE_DODGE_HORIZON=T looks T frames ahead instead of 18; unset, it steers as it always did.
// VELMORISE_DODGE_LOG=turns prints each turn's actions and battle lines (=throws, the throw too).
// VELMORISE_DODGE_ALIGN_ONLY=1 lines the moments up but steers nothing (a road that loses a fight).
// VELMORISE_DODGE_TALK=1 presses confirm now and then while the script waits on a battle run long
// and the heart is not in play (a foe's balloon it was not written to answer).
// VELMORISE_DODGE_BOLTS=1 strikes each FIGHT bolt on its spot, the script's own confirm unheard meanwhile.
// VELMORISE_DODGE_STOP_HURT=1 ends the run, its recording kept, at the first turn that finds
// the party hurt.
// In the boxing duel's turns it boxes: on each frame the robot is free it forks a copy of the
// run for every answer (wait, a dodge either way, a duck, either fist, a dodge or duck held) and
// plays it on ahead, keeping the one not hurt before it can answer again, then the one that
// hurts the Queen most, waiting on a tie; the script's arrows and fists go unheard meanwhile
// (VELMORISE_BOX_HORIZON, frames looked ahead, 40; VELMORISE_BOX_MARGIN, frames to spare, 6;
// VELMORISE_BOX_HOLD, how long a held answer holds, 20).
#pragma once
#include <string>
#include <vector>

#include "engine/harness/run.h"

struct DodgeOptions {
    long from = -1;  // -1: no steering
    std::string moments_out, moments_in;
    bool active() const { return from >= 0 || !moments_out.empty(); }
};

// Takes the options above out of `args`; false with `error` on bad usage.
bool dodge_take_options(std::vector<std::string>& args, DodgeOptions& o, std::string& error);

// Adds the steering and the moments to the hooks (an existing before_input runs first).
void dodge_install(const DodgeOptions& o, eng::GameHooks& hooks);

// True in a copy of the run that tries one boxing answer ahead: it ends itself once it knows
// what came of it, so a loop that plays frames keeps going while this holds.
bool dodge_is_copy();

// After the run: its status, or 2 when the moments could not all be written (said as it happened).
int dodge_finish(int status);
