// A battle tester's encounter fought by a fixed input (confirm tapped, the party kept
// standing), timed on one core over the frames in which bullets are in the air: frames a
// second, allocations a frame and bullets a frame, left in the benchmark's counters.
#pragma once
#include <benchmark/benchmark.h>

#include <functional>
#include <string>

// `each_frame` runs before every frame (to hold a wave to one kind, say); may be empty.
void run_battle_wave(benchmark::State& state, int encounter, const std::string& save_name,
                     const std::function<void()>& each_frame);

// The same with its own length: `frames` in all, timed after `warm_after` (the first waves fill
// the pools); `before_battle` runs just before the encounter starts (battle music, say).
struct BattleWaveRun {
    int frames = 2400;
    int warm_after = 900;
    std::function<void()> before_battle;
    std::function<void()> each_frame;
};
void run_battle_wave(benchmark::State& state, int encounter, const std::string& save_name,
                     const BattleWaveRun& run);
