// The last night's heaviest frame: Vrell's fountain in its ceiling phase, one pair of balls
// rising every frame and a few hundred alive, with the black ceiling and its twelve balls,
// stepped and drawn headless in the living room. Balls alive and allocations per frame are
// reported beside it; a run in which the ceiling never came fails rather than time an empty room.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <string>

#include "engine/audio/audio.h"
#include "engine/base/paths.h"
#include "engine/base/random.h"
#include "engine/core/world.h"
#include "game/state/globals.h"
#include "game/story/light/epilogue_night.h"

long bench_allocations();

namespace {

std::string enter_night_fountain() {
    std::string err;
    eng::world().reset();
    if (!eng::world().rooms().load(eng::data_path("rooms"), err)) return "no room order: " + err;
    eng::audio_init(true);
    eng::random_set_seed(5);
    global = Globals();
    global.chapter = 2;
    global.plot = 300;  // past every scene of the house: the room stands empty
    const int room = eng::world().rooms().find("room_ylvhouse");
    if (room < 0) return "no room_ylvhouse";
    eng::world().enter_room_now(room);
    auto* f = eng::instance_create<obj_vrell_fountain>(500, 240);
    f->active = 1;
    f->x = 478;
    f->y = 118;
    // Past the release and long enough for the rising balls to fill the room.
    for (int i = 0; i < 550; ++i) eng::world().step_frame();
    if (!eng::exists<obj_vrell_fountain>() || eng::find<obj_vrell_fountain>()->ballcon != 3)
        return "the fountain never reached its ceiling";
    return "";
}

void BM_NightFountainCeiling(benchmark::State& state) {
    const std::string why = enter_night_fountain();
    if (!why.empty()) {
        state.SkipWithError(why.c_str());
        return;
    }
    long frames = 0, balls = 0;
    const long before = bench_allocations();
    for (auto _ : state) {
        eng::world().step_frame();
        balls += eng::count<obj_fountainball>();
        ++frames;
    }
    const double n = double(std::max(1L, frames));
    state.counters["allocs/frame"] = double(bench_allocations() - before) / n;
    state.counters["balls"] = double(balls) / n;
    state.counters["fps"] =
        benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
    if (balls < 100 * n) state.SkipWithError("fewer than a hundred balls in the air");
}
BENCHMARK(BM_NightFountainCeiling)->Unit(benchmark::kMillisecond)->MinTime(1.0);

}  // namespace
