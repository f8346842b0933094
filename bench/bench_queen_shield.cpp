// The queen's shield turn: encounter 59 fought from the battle tester by a fixed input with
// every wave forced to the wine attack, so each turn throws the glass, pours, flies it back
// to her hand and forms the twelve-piece shield again (its draw runs several passes a frame).
// Goal: 2,000 frames a second or more, no steady allocation.
#include <algorithm>

#include "bench/battle_wave.h"
#include "engine/core/world.h"
#include "game/bosses/queen/obj_queen_enemy.h"
#include "game/state/globals.h"

namespace {

void BM_QueenShieldTurn(benchmark::State& state) {
    BattleWaveRun run;
    run.each_frame = [] {
        global.monsterhp[0] = std::max(global.monsterhp[0], 1000.0);
        eng::with<obj_queen_enemy>([](obj_queen_enemy& q) {
            q.ulwickmercy = 80;  // phase 4: the largest shield
            if (q.attackdone == 0) q.usewineattack = 1;
            if (q.shieldhp < 100) q.shieldhp = 500;
        });
    };
    run_battle_wave(state, 59, "velmorise_bench_queen_shield", run);
}
BENCHMARK(BM_QueenShieldTurn)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
