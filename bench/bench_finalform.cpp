// The final form's waves: encounter 61 fought from the battle tester by a fixed input (confirm
// tapped, the party and the boss kept standing), every turn held to one attack of his
// schedule, timed on one core over the frames in which bullets are in the air. Per attack:
// frames a second, allocations a frame, bullets a frame. Goal: 2,000 frames a second or more,
// no steady allocation.
#include <algorithm>

#include "bench/battle_wave.h"
#include "engine/core/world.h"
#include "game/bosses/finalform/finalform.h"
#include "game/state/globals.h"

namespace {

void BM_FinalFormScheduleTurn(benchmark::State& state) {
    const double turn = double(state.range(0));
    run_battle_wave(state, 61, "velmorise_bench_finalform", [turn] {
        global.monsterhp[0] = std::max(global.monsterhp[0], 4000.0);
        global.mercymod[0] = 0;
        eng::with<obj_jubbert_neo_enemy>([&](obj_jubbert_neo_enemy& e) {
            e.party_heal = true;
            e.phase = 1;
            if (e.talked == 0) e.phaseturn = turn - 1;  // the next talk picks this turn's attack
        });
    });
}
// Flying heads, walls, the released heart, the phone hands, the face, the heads' dance.
BENCHMARK(BM_FinalFormScheduleTurn)->Arg(1)->Arg(2)->Arg(3)->Arg(5)->Arg(6)->Arg(8)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
