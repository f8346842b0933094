// The music trio's densest wave: encounter 62 from the battle tester by a fixed input (confirm
// tapped, the party kept standing), each wave started where the three dancers throw their
// trailing notes all at once (solo frames 490 to 559). Frames a second on one core over the
// frames with bullets in the air, allocations a frame, bullets a frame. Goal: 2,000 frames a
// second or more, no steady allocation.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <ctime>
#include <string>

#include "engine/audio/audio.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/platform/datetime.h"
#include "engine/render/draw.h"
#include "game/battle/bullets/bullets.h"
#include "game/battle/present/backdrop.h"
#include "game/battle/present/encounterbasic.h"
#include "game/bosses/music_trio/trio.h"
#include "game/bosses/music_trio/wave.h"
#include "game/core/flags.h"
#include "game/state/globals.h"

long bench_allocations();
bool bench_boot(const std::string& save_name);

namespace {

double thread_ms() {
    timespec ts{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return double(ts.tv_sec) * 1e3 + double(ts.tv_nsec) * 1e-6;
}

void BM_MusicTrioWave(benchmark::State& state) {
    double wave_ms = 0, bullets = 0, most = 0;
    long wave_frames = 0, allocs = 0, timed = 0;
    for (auto _ : state) {
        if (!bench_boot("velmorise_bench_music_trio")) {
            state.SkipWithError("the game did not boot");
            return;
        }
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
        global.encounterno = 62;
        global.flag[velflags::battlemusic] = 2;
        global.batmusic[0] = -1;
        for (size_t s = 0; s < 3; ++s) {
            global.char_[s] = double(s + 1);
            global.maxhp[s + 1] = global.hp[s + 1] = 9999;
        }
        eng::instance_create<obj_battleback>(0, 0);
        eng::instance_create<obj_encounterbasic>(0, 0);
        const int z = eng::key_from_name("Z");
        bool warmed = false, seeked = false;
        long allocs_at = 0;
        for (int i = 0; i < 3000; ++i) {
            if (i >= 80 && i % 6 == 0) eng::input_inject_key(z, true);
            if (i >= 80 && i % 6 == 1) eng::input_inject_key(z, false);
            for (size_t h = 1; h <= 3; ++h) global.hp[h] = std::max(global.hp[h], 1000.0);
            // Every member stays up, so no turn turns into a milk turn.
            for (size_t s = 0; s < 3; ++s) global.monsterhp[s] = std::max(global.monsterhp[s], 100.0);
            const bool wave = eng::exists<obj_musicalbullet_controller>();
            if (wave && !seeked)
                if (obj_ruzer_enemy* l = trio_leader()) eng::sound_set_position(int(l->solo_music), 480.0 / 30);
            seeked = wave;
            if (!warmed && i > 1200) {
                warmed = true;
                allocs_at = bench_allocations();
            }
            eng::input_begin_frame();
            const double t0 = thread_ms();
            eng::world().step_frame();
            const double ms = thread_ms() - t0;
            eng::audio_advance_frame(1.0 / 30);
            eng::advance_clock(1.0 / 30);
            if (warmed) ++timed;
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
}
BENCHMARK(BM_MusicTrioWave)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
