// A full battle turn in the gray-box battle room with the densest shared pattern: the bullet
// tester's endless wave, all three test enemies firing the chain pattern together, the party
// healed between turns. Frames per second, allocations per frame and the peak memory.
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <algorithm>
#include <filesystem>
#include <string>

#include "engine/audio/audio.h"
#include "engine/core/world.h"
#include "engine/platform/datetime.h"
#include "engine/base/paths.h"
#include "engine/platform/platform.h"
#include "game/battle/bullets/bullets.h"
#include "game/core/flags.h"
#include "game/state/globals.h"
#include "game/startup/startup.h"
#include "game/devtools/battletesters.h"

long bench_allocations();
bool bench_boot(const std::string& save_name);

namespace {

namespace tf = velflags::tempflags;

// Pattern 4 (rising chains, eight bullets each) emits the most bullets a frame of the shared
// patterns with every enemy firing it.
constexpr double kDensest = 4;

// The bullet tester's battle started afresh in room_battletest, two full turns played so every
// pool and buffer has reached its size. Built by each run of the benchmark: another benchmark
// resets the world. Returns why it could not be built, or "".
std::string start_battle() {
    if (!bench_boot("velmorise_bench_battle")) return "the game did not boot";
    const int room = eng::world().rooms().find("room_battletest");
    if (room < 0) return "no room_battletest";
    global.darkzone = 1;
    for (int s = 0; s < 3; ++s) {
        global.tempflag[size_t(tf::tester_monster0 + s)] = 1;
        global.tempflag[size_t(tf::tester_spawn0 + s)] = kDensest;
    }
    global.tempflag[size_t(tf::tester_keep)] = 1;
    eng::world().goto_room(room);
    eng::world().step_frame();
    eng::world().create<obj_bullettester>(200, 60);
    for (int i = 0; i < 500; ++i) {
        eng::world().step_frame();
        eng::advance_clock(1.0 / 30);
    }
    if (!eng::exists<obj_bullettester>()) return "the bullet tester did not last";
    return "";
}

void BM_BattleTurn_DensestPattern(benchmark::State& state) {
    const std::string why = start_battle();
    if (!why.empty()) {
        state.SkipWithError(why.c_str());
        return;
    }
    const long before = bench_allocations();
    double bullets = 0;
    for (auto _ : state) {
        eng::world().step_frame();
        eng::advance_clock(1.0 / 30);
        bullets += eng::count<obj_bulletparent>();
    }
    const double n = double(std::max<int64_t>(1, state.iterations()));
    if (bullets == 0) state.SkipWithError("no bullets in the air while timed");
    state.counters["allocs/frame"] = double(bench_allocations() - before) / n;
    state.counters["bullets/frame"] = bullets / n;
    state.counters["fps"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
    rusage ru{};
    getrusage(RUSAGE_SELF, &ru);
    state.counters["peak_MB"] = double(ru.ru_maxrss) / 1024.0;
}
BENCHMARK(BM_BattleTurn_DensestPattern)->Unit(benchmark::kMicrosecond)->MinTime(2.0);

}  // namespace
