// The previous chapter's battles from the battle tester: Hoxby's bike (a loop of spades, then
// a race), the checker king's leaps and shrapnel, the three Stubbets' diamonds and the three
// Thumpas' diamonds (the densest of the old encounters that keep only the shared patterns). Frames a
// second, allocations a frame, bullets a frame. Goal: 2,000 frames a second or more, no steady
// allocation. The gem rangers (28) fall to the tester's attacks before a second wave here;
// BM_OldFoesWave times their wave.
#include "bench/battle_wave.h"
#include "game/state/globals.h"

namespace {

void BM_PreviousChapterWave(benchmark::State& state) {
    BattleWaveRun run;
    run.before_battle = [] { global.chapter = 1; };
    run_battle_wave(state, int(state.range(0)), "velmorise_bench_legacy", run);
}
BENCHMARK(BM_PreviousChapterWave)
    ->Arg(2)
    ->Arg(9)
    ->Arg(12)
    ->Arg(14)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

}  // namespace
