// A headless overworld frame in the busiest town room, started the way the game starts: the
// real start-up, then the room, then frames timed once everything has settled. Beside it, the
// three full-screen passes such a frame makes (room colour, clear, present) on their own.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/audio/audio.h"
#include "engine/base/random.h"
#include "engine/core/world.h"
#include "engine/io/files.h"
#include "engine/platform/datetime.h"
#include "engine/base/paths.h"
#include "engine/platform/platform.h"
#include "engine/render/draw_basic.h"
#include "engine/render/render_batch.h"
#include "engine/render/surface.h"
#include "engine/base/thread_clock.h"
#include "game/overworld/obj_mainchara.h"
#include "game/startup/startup.h"
#include "tests/engine/core/alloc_counter.h"

// Allocations are counted for the whole program (by the counter the tests use), so a benchmark
// can report them per frame.
long bench_allocations() { return alloc_counter::total(); }

// The real start-up, headless, with a save folder of its own; then five frames.
bool bench_boot(const std::string& save_name) {
    std::filesystem::path save = std::filesystem::temp_directory_path() / save_name;
    // A save the scene before made may still be going down: the folder goes once it is.
    eng::file_writes_wait();
    std::filesystem::remove_all(save);
    std::filesystem::create_directories(save);
    eng::set_save_dir(save.string());
    std::string err;
    eng::world().reset();
    if (!eng::world().rooms().load(eng::data_path("rooms"), err)) return false;
    eng::PlatformConfig cfg;
    cfg.headless = true;
    if (!eng::platform_init(cfg, &err)) return false;
    eng::audio_init(true);
    eng::use_headless_clock();
    // Each boot draws the same numbers, as a run with --seed 1 does: a scene of the sweep then
    // plays (and pictures) the same alone as among the others.
    eng::random_restart(1);
    game_boot();
    for (int i = 0; i < 5; ++i) eng::world().step_frame();
    return true;
}

namespace {

// The real start-up, then room_town_mid, let settle (fades, the camera). Built by each run of
// the benchmark: another benchmark resets the world. Returns why it could not be built, or "".
std::string enter_town() {
    if (!bench_boot("velmorise_bench_save")) return "the game did not boot";
    int room = eng::world().rooms().find("room_town_mid");
    if (room < 0) return "no room_town_mid";
    eng::world().goto_room(room);
    for (int i = 0; i < 120; ++i) {
        eng::world().step_frame();
        eng::advance_clock(1.0 / 30);
    }
    if (eng::world().room() != room) return "room_town_mid was left";
    // The town's people, props and the player: a room that came up empty times nothing.
    if (eng::world().snapshot().size() < 20) return "room_town_mid came up nearly empty";
    return "";
}

void BM_OverworldFrame_TownMid(benchmark::State& state) {
    const std::string why = enter_town();
    if (!why.empty()) {
        state.SkipWithError(why.c_str());
        return;
    }
    long before = bench_allocations();
    for (auto _ : state) {
        eng::world().step_frame();
        eng::advance_clock(1.0 / 30);
    }
    state.counters["allocs/frame"] =
        double(bench_allocations() - before) / double(std::max<int64_t>(1, state.iterations()));
    state.counters["fps"] =
        benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["instances"] = double(eng::world().snapshot().size());
}
BENCHMARK(BM_OverworldFrame_TownMid)->Unit(benchmark::kMicrosecond)->MinTime(1.0);

// `range(0)` more of the game's own walls (obj_solidblock, invisible, as room files place them)
// standing in the busiest town room, the frame drawn: they should cost next to nothing a frame
// (compare the room alone, range 0), and the first frame after they came (their lists and the
// collision grid filed) within a frame's room; its time and allocations are counted apart.
void BM_InvisibleStandingSolids(benchmark::State& state) {
    const int solids = int(state.range(0));
    const std::string why = enter_town();
    if (!why.empty()) {
        state.SkipWithError(why.c_str());
        return;
    }
    eng::render_set_threads(1);
    const double w = eng::world().room_state().width, h = eng::world().room_state().height;
    eng::random_set_seed(5);
    for (int i = 0; i < solids; ++i) eng::world().create<obj_solidblock>(eng::random(w), eng::random(h));
    const long first_at = bench_allocations();
    const double t0 = eng::thread_ms();
    eng::world().step_frame();
    eng::advance_clock(1.0 / 30);
    state.counters["first_frame_ms"] = eng::thread_ms() - t0;
    state.counters["first_frame_allocs"] = double(bench_allocations() - first_at);
    for (int k = 0; k < 3; ++k) {
        eng::world().step_frame();
        eng::advance_clock(1.0 / 30);
    }
    const long before = bench_allocations();
    for (auto _ : state) {
        eng::world().step_frame();
        eng::advance_clock(1.0 / 30);
    }
    state.counters["allocs/frame"] =
        double(bench_allocations() - before) / double(std::max<int64_t>(1, state.iterations()));
    eng::render_set_threads(0);
}
BENCHMARK(BM_InvisibleStandingSolids)->Arg(0)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMicrosecond);

// The full-screen passes of one overworld frame, for comparison with the frame itself.
void BM_FullScreenPasses(benchmark::State& state) {
    eng::render_reset();
    for (auto _ : state) {
        eng::set_view_transform(0, 0, 640, 480, 0, 0, 640, 480);
        eng::draw_clear(eng::make_color_rgb(10, 20, 30));
        eng::draw_set_colour(eng::make_color_rgb(40, 50, 60));
        eng::draw_rectangle(0, 0, 639, 479, false);
        eng::set_gui_transform();
        eng::present_application_surface();
        benchmark::DoNotOptimize(eng::screen_pixels()[1000]);
    }
}
BENCHMARK(BM_FullScreenPasses)->Unit(benchmark::kMicrosecond);

}  // namespace
