// The machine duel's three attacks: encounter 63 fought from the battle tester by a fixed
// input (confirm tapped, the knight kept standing), every turn forced to one attack, timed on
// one core over the frames in which bullets are in the air: falling blocks, the head attack
// (the flame head, its densest) and the foot attack (the wheels, its densest legs). Goal: 2,000 frames a
// second or more, no steady allocation.
#include <algorithm>

#include "bench/battle_wave.h"
#include "engine/core/world.h"
#include "game/bosses/machine/machine.h"
#include "game/core/flags.h"
#include "game/state/globals.h"

namespace {

void BM_MachineDuelWave(benchmark::State& state) {
    const double order = double(state.range(0));
    BattleWaveRun run;
    run.before_battle = [] {
        global.flag[velflags::thrashpart_head] = 2;
        global.flag[velflags::thrashpart_feet] = 1;
    };
    run.each_frame = [order] {
        global.monsterhp[0] = std::max(global.monsterhp[0], 500.0);
        eng::with<obj_fyxel_enemy>([&](obj_fyxel_enemy& e) {
            if (e.talked == 0) e.attackorder = order;
        });
    };
    run_battle_wave(state, 63, "velmorise_bench_machine", run);
}
// Blocks, head, foot.
BENCHMARK(BM_MachineDuelWave)->Arg(0)->Arg(1)->Arg(2)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
