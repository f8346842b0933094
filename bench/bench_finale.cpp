// The climax on the mansion's top at its busiest: the giant head up behind the roof, both rock
// layers and the rising rock, the wine laser sweeping with its trail, its explosions and its
// drops under a lasting shake. The scene is played from its trigger up to the laser, then a
// fresh laser is fired whenever the last one has ended; after two lasers every frame is timed. Frames per
// second, the worst frame and allocations per frame, drawn and undrawn, and the first frames'
// pictures folded together.
#include "engine/base/thread_clock.h"
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <ctime>
#include <string>

#include "engine/base/random.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/render/surface.h"
#include "game/overworld/obj_mainchara.h"
#include "game/state/globals.h"
#include "game/story/finale/props.h"
#include "game/story/finale/scene26.h"
#include "bench/scene_frame.h"

long bench_allocations();

namespace {

void frame() { bench_scene_frame(); }

constexpr int vk_z = 90;

std::string start() {
    if (!bench_boot("velmorise_bench_finale")) return "the game did not boot";
    // Every run from the same draws, whatever the runs before it left the generator at.
    eng::random_set_seed(1);
    const int room = eng::world().rooms().find("room_dw_mansion_top");
    if (room < 0) return "no room_dw_mansion_top";
    global.darkzone = 1;
    global.plot = 165;
    global.char_ = {1, 2, 3};
    eng::world().goto_room(room);
    frame();
    frame();
    if (auto* p = eng::find<obj_mainchara>()) p->x = obj_ch2_scene26::trigger_x + 10;
    for (int i = 0; i < 6000 && !eng::exists<obj_ch2_scene26_wine_laser>(); ++i) {
        eng::input_inject_key(vk_z, i % 12 == 0);
        frame();
    }
    eng::input_inject_key(vk_z, false);
    if (!eng::exists<obj_ch2_scene26_wine_laser>()) return "the wine laser never fired";
    return "";
}

// A fresh laser whenever the last one has ended.
void keep_firing() {
    if (eng::exists<obj_ch2_scene26_wine_laser>()) return;
    auto* l = eng::instance_create<obj_ch2_scene26_wine_laser>(1600, 149);
    l->timer = -10;
    l->ivrana_x = 2125;
}

void BM_FinaleWineLaser(benchmark::State& state) {
    const std::string why = start();
    if (!why.empty()) {
        state.SkipWithError(why.c_str());
        return;
    }
    // Two whole lasers before the timing, so the pools have grown to what the beat needs.
    for (int i = 0; i < 240; ++i) {
        keep_firing();
        frame();
    }
    const bool drawn = state.range(0) != 0;
    eng::world().draw_enabled = drawn;
    // The first frames' pictures folded together, outside the timing (a fixed count, as the
    // number of frames timed varies): a drawing change meant to keep the pictures keeps this.
    constexpr int64_t kHashed = 240;
    uint64_t pictures = 1469598103934665603ull;
    int64_t hashed = 0;
    double worst = 0;
    const long before = bench_allocations();
    for (auto _ : state) {
        keep_firing();
        const double t0 = eng::thread_ms();
        frame();
        worst = std::max(worst, eng::thread_ms() - t0);
        if (drawn && hashed < kHashed) {
            state.PauseTiming();
            pictures = (pictures ^ eng::screen_hash()) * 1099511628211ull;
            ++hashed;
            state.ResumeTiming();
        }
    }
    const double n = double(std::max<int64_t>(1, state.iterations()));
    if (hashed == kHashed) state.counters["pictures"] = double(pictures & 0xFFFFFFFFFFFFull);
    state.counters["worst_ms"] = worst;
    state.counters["allocs/frame"] = double(bench_allocations() - before) / n;
    state.counters["fps"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
    eng::world().draw_enabled = true;
}
BENCHMARK(BM_FinaleWineLaser)->Arg(1)->Arg(0)->Unit(benchmark::kMicrosecond)->MinTime(1.0);

}  // namespace
