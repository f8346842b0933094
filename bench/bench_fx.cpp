// An effects-heavy frame: the effects gray-box room with fireworks bursting over the cyber
// field's far city, long shadows on everything standing, the glows, lights and props, plus
// confetti from a popper every second, stepped and drawn headless. Compare with the renderer's
// stress frame; allocations per frame, bursts and confetti pieces in the air are reported
// beside it, and a run without them fails rather than time an empty room.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include "engine/audio/audio.h"
#include "engine/base/random.h"
#include "engine/core/world.h"
#include "engine/base/paths.h"
#include "engine/render/render_batch.h"
#include "game/state/globals.h"
#include "game/fx/fireworks.h"
#include "game/fx/particles.h"

long bench_allocations();

namespace {

// The effects gray-box room entered afresh and run long enough for rockets and bursts of every
// shape to be in the air together. Built by each run of the benchmark, so whatever ran before
// it (another benchmark resets the world) cannot leave it with an empty room.
std::string enter_fx_room() {
    std::string err;
    eng::world().reset();
    if (!eng::world().rooms().load(eng::data_path("rooms"), err)) return "no room order: " + err;
    eng::audio_init(true);
    eng::random_set_seed(3);
    global = Globals();
    global.chapter = 2;
    // The room's effects are the cyber field's, so it is measured as the dark world draws it.
    global.darkzone = 1;
    const int room = eng::world().rooms().find("room_fx_graybox");
    if (room < 0) return "no room_fx_graybox";
    eng::world().enter_room_now(room);
    for (int i = 0; i < 300; ++i) eng::world().step_frame();
    if (eng::world().room() != room) return "room_fx_graybox was left";
    return "";
}

void BM_EffectsFrame_Graybox(benchmark::State& state) {
    const std::string why = enter_fx_room();
    if (!why.empty()) {
        state.SkipWithError(why.c_str());
        return;
    }
    // The workload this frame stands for: the room's instances, fireworks in the air, and a
    // shower of confetti from a popper every second.
    if (eng::world().snapshot().size() < 30 || eng::count<obj_firework_explosion>() == 0) {
        state.SkipWithError("room_fx_graybox has no fireworks bursting after 300 frames");
        return;
    }
    long frames = 0, bursts = 0, confetti = 0, threaded = 0;
    const long before = bench_allocations();
    for (auto _ : state) {
        if (frames % 30 == 0) {
            // Where the room's own popper stands, inside the first view: pieces thrown off the
            // view die at once and would leave nothing to time.
            auto* p = eng::instance_create<obj_confetti_popper>(300, 520);
            p->set_direction(90);
        }
        eng::world().step_frame();
        bursts += eng::count<obj_firework_explosion>();
        confetti += eng::count<obj_confetti_overworld>();
        threaded += eng::render_batch_threads() > 1;
        ++frames;
    }
    const double n = double(std::max(1L, frames));
    state.counters["allocs/frame"] = double(bench_allocations() - before) / n;
    state.counters["bursts"] = double(bursts) / n;
    state.counters["confetti"] = double(confetti) / n;
    state.counters["threaded"] = double(threaded) / n;  // frames the render pool drew in
    state.counters["instances"] = double(eng::world().snapshot().size());
    state.counters["fps"] =
        benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
    if (bursts == 0) state.SkipWithError("no fireworks burst while timed");
    else if (confetti < n) state.SkipWithError("the poppers' confetti did not stay in the air");
}
BENCHMARK(BM_EffectsFrame_Graybox)->Unit(benchmark::kMillisecond)->MinTime(1.0);

}  // namespace
