// The battle tester's wave timing that the bosses' and areas' benchmarks share.
#include "engine/base/thread_clock.h"
#include "bench/battle_wave.h"

#include <algorithm>
#include <cstdlib>
#include <cstdint>
#include <ctime>
#include <string>

#include "engine/audio/audio.h"
#include "engine/base/random.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/platform/datetime.h"
#include "engine/render/render_batch.h"
#include "engine/render/surface.h"
#include "game/battle/bullets/bullets.h"
#include "game/battle/present/backdrop.h"
#include "game/battle/present/encounterbasic.h"
#include "tests/support/sweep_battle.h"
#include "game/state/globals.h"
#include "tests/engine/core/alloc_counter.h"

long bench_allocations();
bool bench_boot(const std::string& save_name);

void run_battle_wave(benchmark::State& state, int encounter, const std::string& save_name,
                     const std::function<void()>& each_frame) {
    BattleWaveRun run;
    run.each_frame = each_frame;
    run_battle_wave(state, encounter, save_name, run);
}

void run_battle_wave(benchmark::State& state, int encounter, const std::string& save_name,
                     const BattleWaveRun& run) {
    double wave_ms = 0, bullets = 0, most = 0;
    long wave_frames = 0, allocs = 0, timed = 0;
    // Every fourth timed frame's picture folded together, outside the timing: a drawing change
    // that should leave the wave's pictures alone must leave this alone too. Each run reseeds,
    // so a repetition, or the benchmarks run before it in one process, play the same wave.
    uint64_t pictures = 0;
    for (auto _ : state) {
        if (!bench_boot(save_name)) {
            state.SkipWithError("the game did not boot");
            return;
        }
        eng::random_set_seed(uint64_t(encounter));
        pictures = 1469598103934665603ull;
        eng::render_set_threads(1);
        const int room = eng::world().rooms().find("room_battletest");
        if (room < 0) {
            state.SkipWithError("no room_battletest");
            return;
        }
        global.chapter = 2;
        global.darkzone = 1;
        eng::world().goto_room(room);
        for (int i = 0; i < 8; ++i) eng::world().step_frame();
        begin_sweep_battle(encounter, run.before_battle);
        const int z = eng::key_from_name("Z");
        bool warmed = false;
        long allocs_at = 0;
        for (int i = 0; i < run.frames; ++i) {
            if (i >= 80 && i % 6 == 0) eng::input_inject_key(z, true);
            if (i >= 80 && i % 6 == 1) eng::input_inject_key(z, false);
            for (size_t h = 1; h <= 3; ++h) global.hp[h] = std::max(global.hp[h], 1000.0);
            if (run.each_frame) run.each_frame();
            // The first wave fills the pools; the ones after it are timed.
            if (!warmed && i > run.warm_after) {
                warmed = true;
                allocs_at = bench_allocations();
                // VELMORISE_WAVE_TRACE=N: the call stacks of the first N timed allocations.
                if (const char* trace = std::getenv("VELMORISE_WAVE_TRACE")) alloc_counter::trace(std::atol(trace));
            }
            eng::input_begin_frame();
            const double t0 = eng::thread_ms();
            eng::world().step_frame();
            const double ms = eng::thread_ms() - t0;
            eng::audio_advance_frame(1.0 / 30);
            eng::advance_clock(1.0 / 30);
            if (warmed) ++timed;
            if (warmed && timed % 4 == 0) pictures = (pictures ^ eng::screen_hash()) * 1099511628211ull;
            const double n = double(eng::count<obj_collidebullet>());
            if (warmed && n > 0) {
                wave_ms += ms;
                ++wave_frames;
                bullets += n;
                most = std::max(most, n);
            }
        }
        allocs = bench_allocations() - allocs_at;
    }
    eng::render_set_threads(0);
    if (wave_frames == 0) {
        state.SkipWithError("no wave was timed");
        return;
    }
    state.counters["fps"] = 1000.0 / (wave_ms / double(wave_frames));
    state.counters["bullets/frame"] = bullets / double(wave_frames);
    state.counters["bullets_max"] = most;
    state.counters["allocs/frame"] = double(allocs) / double(std::max(1L, timed));
    state.counters["wave_frames"] = double(wave_frames);
    state.counters["pictures"] = double(pictures & 0xFFFFFFFFFFFFull);  // 48 bits fit a double
}
