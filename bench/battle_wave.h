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
