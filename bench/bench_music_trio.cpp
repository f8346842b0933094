// The music trio's densest wave: encounter 62 from the battle tester by a fixed input (confirm
// tapped, the party kept standing), each wave started where the three dancers throw their
// trailing notes all at once (solo frames 490 to 559). Frames a second on one core over the
// frames with bullets in the air, allocations a frame, bullets a frame. Goal: 2,000 frames a
// second or more, no steady allocation.
#include <benchmark/benchmark.h>

#include <algorithm>

#include "bench/battle_wave.h"
#include "engine/audio/audio.h"
#include "engine/core/world.h"
#include "game/bosses/music_trio/trio.h"
#include "game/bosses/music_trio/wave.h"
#include "game/core/flags.h"
#include "game/state/globals.h"

namespace {

void BM_MusicTrioWave(benchmark::State& state) {
    BattleWaveRun run;
    run.frames = 3000;
    run.warm_after = 1200;
    run.before_battle = [] {
        global.flag[velflags::battlemusic] = 2;
        global.batmusic[0] = -1;
    };
    bool seeked = false;
    run.each_frame = [&seeked] {
        // Every member stays up, so no turn turns into a milk turn.
        for (size_t s = 0; s < 3; ++s) global.monsterhp[s] = std::max(global.monsterhp[s], 100.0);
        const bool wave = eng::exists<obj_musicalbullet_controller>();
        if (wave && !seeked)
            if (obj_ruzer_enemy* l = trio_leader()) eng::sound_set_position(int(l->solo_music), 480.0 / 30);
        seeked = wave;
    };
    run_battle_wave(state, 62, "velmorise_bench_music_trio", run);
}
BENCHMARK(BM_MusicTrioWave)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
