// The queen's densest waves: encounter 59 fought from the battle tester by a fixed input
// (confirm tapped, the queen kept standing), every turn forced to one attack, timed on one core
// over the frames in which bullets are in the air: the exploding heads at her harder
// difficulty (the most shots in the air at once) and the ultimate attack (pop-ups and nine
// heads). Goal: 2,000 frames a second or more, no steady allocation.
#include <algorithm>

#include "bench/battle_wave.h"
#include "engine/core/world.h"
#include "game/bosses/queen/obj_queen_enemy.h"
#include "game/state/globals.h"

namespace {

void BM_QueenWave(benchmark::State& state) {
    const bool ultimate = state.range(0) == 1;
    BattleWaveRun run;
    run.each_frame = [ultimate] {
        global.monsterhp[0] = std::max(global.monsterhp[0], 1000.0);
        eng::with<obj_queen_enemy>([&](obj_queen_enemy& q) {
            if (q.attackdone != 0) return;
            q.ulwickmercy = 0;
            if (ultimate) {
                q.usefinalattack = 1;
            } else {
                q.phase = 3;
                q.phaseturn = 9;  // her next ordinary attack is the heads at difficulty 1
            }
        });
    };
    run_battle_wave(state, 59, "velmorise_bench_queen", run);
}
// Heads at difficulty 1, the ultimate.
BENCHMARK(BM_QueenWave)->Arg(0)->Arg(1)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
