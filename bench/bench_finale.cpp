// The climax on the mansion's top at its busiest: the giant head up behind the roof, both rock
// layers and the rising rock, the wine laser sweeping with its trail, its explosions and its
// drops under a lasting shake. The scene is played from its trigger up to the laser, then a
// fresh laser is fired whenever the last one has ended, and every frame is timed. Frames per
// second and allocations per frame, drawn and undrawn.
#include <benchmark/benchmark.h>

#include <string>

#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/platform/datetime.h"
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

void BM_FinaleWineLaser(benchmark::State& state) {
    const std::string why = start();
    if (!why.empty()) {
        state.SkipWithError(why.c_str());
        return;
    }
    eng::world().draw_enabled = state.range(0) != 0;
    const long before = bench_allocations();
    for (auto _ : state) {
        if (!eng::exists<obj_ch2_scene26_wine_laser>()) {
            auto* l = eng::instance_create<obj_ch2_scene26_wine_laser>(1600, 149);
            l->timer = -10;
            l->ivrana_x = 2125;
        }
        frame();
    }
    const double n = double(std::max<int64_t>(1, state.iterations()));
    state.counters["allocs/frame"] = double(bench_allocations() - before) / n;
    state.counters["fps"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
    eng::world().draw_enabled = true;
}
BENCHMARK(BM_FinaleWineLaser)->Arg(1)->Arg(0)->Unit(benchmark::kMicrosecond)->MinTime(1.0);

}  // namespace
