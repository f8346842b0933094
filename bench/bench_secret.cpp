// The basement ride at its busiest outside the battle: the racing track rows, the three-layer
// cityscape scrolling behind them, and the shot lesson's fifteen heads with the yellow heart
// firing at them. Frames per second and allocations per frame, drawn and undrawn.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>

#include "engine/base/random.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/render/surface.h"
#include "game/core/flags.h"
#include "game/state/globals.h"
#include "game/story/secret/secret.h"
#include "bench/scene_frame.h"

long bench_allocations();

namespace {

void frame() { bench_scene_frame(); }

constexpr int vk_z = 90;

std::string start() {
    if (!bench_boot("velmorise_bench_secret")) return "the game did not boot";
    const int room = eng::world().rooms().find("room_dw_mansion_b_east");
    if (room < 0) return "no room_dw_mansion_b_east";
    global.darkzone = 1;
    global.plot = 160;
    global.char_ = {1, 2, 3};
    global.flag[velflags::salesmanprogress] = 7;
    eng::world().goto_room(room);
    frame();
    frame();
    auto* ride = eng::find<obj_ch2_sceneex2>();
    if (!ride) return "no ride scene in the hall";
    ride->trackspeed = -15;
    ride->cityscape_active = true;
    const int lesson = eng::instance_create<obj_ch2_sceneex2_special>(0, 0)->id;
    for (int i = 0; i < 2000; ++i) {
        auto* l = eng::get<obj_ch2_sceneex2_special>(lesson);
        if (!l || l->con == 15) break;
        frame();
    }
    auto* l = eng::get<obj_ch2_sceneex2_special>(lesson);
    if (!l || l->con != 15) return "the lesson never armed the heart";
    return "";
}

// Every fourth picture of the ride's first 400 frames from the lesson's start, folded together:
// a drawing change that should leave the ride alone must leave this alone too.
double ride_pictures() {
    uint64_t pictures = 1469598103934665603ull;
    eng::random_set_seed(61);
    if (!start().empty()) return 0;
    for (int k = 1; k <= 400; ++k) {
        eng::input_inject_key(vk_z, k % 40 == 0);
        frame();
        if (k % 4 == 0) pictures = (pictures ^ eng::screen_hash()) * 1099511628211ull;
    }
    eng::input_inject_key(vk_z, false);
    return double(pictures & 0xFFFFFFFFFFFFull);  // 48 bits fit a double
}

void BM_SecretRideLesson(benchmark::State& state) {
    if (state.range(0) != 0) state.counters["pictures"] = ride_pictures();
    const std::string why = start();
    if (!why.empty()) {
        state.SkipWithError(why.c_str());
        return;
    }
    eng::world().draw_enabled = state.range(0) != 0;
    const long before = bench_allocations();
    int i = 0;
    for (auto _ : state) {
        // Taps now and then: the small rows fall and the big head's row stays for the rest.
        eng::input_inject_key(vk_z, ++i % 40 == 0);
        frame();
    }
    eng::input_inject_key(vk_z, false);
    const double n = double(std::max<int64_t>(1, state.iterations()));
    state.counters["allocs/frame"] = double(bench_allocations() - before) / n;
    state.counters["fps"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
    eng::world().draw_enabled = true;
}
BENCHMARK(BM_SecretRideLesson)->Arg(1)->Arg(0)->Unit(benchmark::kMicrosecond)->MinTime(1.0);

}  // namespace
