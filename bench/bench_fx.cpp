// An effects-heavy frame: the effects gray-box room with fireworks bursting over the cyber
// field's far city, long shadows on everything standing, the glows, lights and props, plus
// a steady shower of confetti, stepped and drawn headless. Compare with the renderer's
// stress frame; allocations per frame are reported beside it.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <filesystem>
#include <string>

#include "engine/assets/sprite.h"
#include "engine/audio/audio.h"
#include "engine/base/random.h"
#include "engine/core/world.h"
#include "engine/base/paths.h"
#include "engine/render/draw.h"
#include "game/state/globals.h"
#include "game/fx/fireworks.h"
#include "game/fx/particles.h"

long bench_allocations();

namespace {

bool fx_room_ready() {
    static bool ready = [] {
        std::string err;
        eng::world().reset();
        if (!eng::world().rooms().load(eng::data_path("rooms"), err)) return false;
        eng::audio_init(true);
        eng::random_set_seed(3);
        global = Globals();
        global.chapter = 2;
        global.darkzone = 1;
        const int room = eng::world().rooms().find("room_fx_graybox");
        if (room < 0) return false;
        eng::world().enter_room_now(room);
        // Long enough for rockets and bursts of every shape to be in the air together.
        for (int i = 0; i < 300; ++i) eng::world().step_frame();
        return eng::world().room() == room;
    }();
    return ready;
}

void BM_EffectsFrame_Graybox(benchmark::State& state) {
    if (!fx_room_ready()) {
        state.SkipWithError("could not reach room_fx_graybox");
        return;
    }
    long frames = 0, bursts = 0;
    const long before = bench_allocations();
    for (auto _ : state) {
        // A popper every second keeps about a hundred pieces of confetti in the air.
        if (frames % 30 == 0) {
            auto* p = eng::instance_create<obj_confetti_popper>(900, 440);
            p->set_direction(90);
        }
        eng::world().step_frame();
        bursts += eng::count<obj_firework_explosion>();
        ++frames;
    }
    state.counters["allocs/frame"] =
        double(bench_allocations() - before) / double(std::max(1L, frames));
    state.counters["bursts"] = double(bursts) / double(std::max(1L, frames));
    state.counters["instances"] = double(eng::world().snapshot().size());
    state.counters["fps"] =
        benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_EffectsFrame_Graybox)->Unit(benchmark::kMillisecond)->MinTime(1.0);

}  // namespace
