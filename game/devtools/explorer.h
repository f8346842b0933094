// The curious player and the choice sweep: tools that play a road script (`--input`) and, from
// its states, play on by themselves in forked copies of the game, checking every frame that
// the game goes on. Each copy writes what it played as an input script that starts from the
// road's state (`0 branch ROAD DUMP`), so every finding is a reproducer the game plays back.
//
//   --explore SEEDS        at the road's dump lines, one curious player per seed (1,2,3)
//   --explore-dumps NAMES  which dump lines (a,b.json; default every one)
//   --explore-frames N     how long each plays (default 1800)
//   --choice-sweep         at every choice box the road meets, each answer and a cancel
//   --explore-out DIR      where the scripts, findings.jsonl and summary.json go
//   --explore-jobs N       copies at a time (default: the cores we may use)
#pragma once
#include <string>
#include <vector>

#include "engine/harness/run.h"

struct ExploreOptions {
    bool explore = false, sweep = false;
    bool markers = false;  // the census also walks doors reached only from an arrival marker
    std::vector<unsigned long> seeds;
    std::vector<std::string> dumps;  // empty: every dump line
    long frames = 1800;
    std::string out_dir = "explore_out";
    int jobs = 0;
    std::string road;  // the --input script
    bool active() const { return explore || sweep; }
};

// Takes the explorer's options out of `args` (the others stay for the engine). False with
// `error` on bad usage.
bool explore_take_options(std::vector<std::string>& args, ExploreOptions& o, std::string& error);
std::string explore_usage();

// Fills the hooks the run calls; the run then plays the road and forks the players. False, having
// said why, when it cannot start (no folder for its files, a road it cannot read, a dump asked
// for that the road has not).
bool explore_install(const ExploreOptions& o, eng::GameHooks& hooks);

// After the run: waits for every copy, judges what they saw against the road and writes
// summary.json and a line per finding. Returns the run's status (2 when nothing could start).
int explore_finish(int status);
