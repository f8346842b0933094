// The salesman's three attacks: encounter 60 fought from the battle tester by a fixed input
// (confirm tapped, the party and the salesman kept standing), every turn forced to one attack,
// timed on one core over the frames in which bullets are in the air. Per attack: frames a
// second, allocations a frame, bullets a frame. Goal: 2,000 frames a second or more, no
// steady allocation.
#include <algorithm>

#include "bench/battle_wave.h"
#include "engine/core/world.h"
#include "game/bosses/salesman/salesman.h"
#include "game/state/globals.h"

namespace {

void BM_SalesmanWave(benchmark::State& state) {
    const double attack = double(state.range(0));
    run_battle_wave(state, 60, "velmorise_bench_salesman", [attack] {
        global.monsterhp[0] = std::max(global.monsterhp[0], 500.0);
        eng::with<obj_jubbert_enemy>([&](obj_jubbert_enemy& e) {
            e.bulletoverride = attack;
            e.party_heal = true;
        });
    });
}
// Minions, words, the money vacuum.
BENCHMARK(BM_SalesmanWave)->Arg(0)->Arg(1)->Arg(2)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
