// The final form's attacks: encounter 61 fought from the battle tester by a fixed input (confirm
// tapped, party and boss kept standing), every turn held to one attack of the boss's schedule,
// timed on one core over the frames in which bullets are in the air. Per attack: frames a
// second, allocations a frame, bullets a frame. Goal: 2,000 frames a second or more, no steady
// allocation.
#include "bench/battle_wave.h"
#include "engine/core/world.h"
#include "game/bosses/finalform/finalform.h"
#include "game/state/globals.h"

namespace {

// range(0): the schedule's turn of the first phases (1 heads, 2 walls, 3 released heart,
// 4 phone call, 5 phone hands, 6 face), or 100 + the late schedule's turn (103 the finale).
void BM_FinalFormAttackWave(benchmark::State& state) {
    const double turn = double(state.range(0));
    BattleWaveRun run;
    run.frames = 3000;
    run.warm_after = 1200;
    run.each_frame = [turn] {
        global.monsterhp[0] = global.monstermaxhp[0];
        global.mercymod[0] = 0;
        eng::with<obj_jubbert_neo_enemy>([&](obj_jubbert_neo_enemy& b) {
            b.haveusedfinalattack = 1;
            // Held one turn short, so every talk phase picks the same attack again.
            if (global.mnfight != 2) {
                b.phase = turn > 100 ? 4 : 1;
                b.phaseturn = (turn > 100 ? turn - 100 : turn) - 1;
            }
        });
    };
    run_battle_wave(state, 61, "velmorise_bench_finalform", run);
}
BENCHMARK(BM_FinalFormAttackWave)
    ->Arg(1)
    ->Arg(2)
    ->Arg(3)
    ->Arg(4)
    ->Arg(5)
    ->Arg(6)
    ->Arg(103)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

}  // namespace

namespace {

// The attacks the schedule never picks, run by turning each wave's controller to them before
// its first step: range(0) is the attack x 10 + its level (26 the crushers with headless
// columns, 73 the elevator with orbs).
void BM_FinalFormHandCalledWave(benchmark::State& state) {
    const double type = double(state.range(0) / 10), level = double(state.range(0) % 10);
    BattleWaveRun run;
    run.frames = 3000;
    run.warm_after = 1200;
    run.each_frame = [type, level] {
        global.monsterhp[0] = global.monstermaxhp[0];
        global.mercymod[0] = 0;
        eng::with<obj_jubbert_neo_enemy>([&](obj_jubbert_neo_enemy& b) {
            b.haveusedfinalattack = 1;
            if (global.mnfight != 2) {
                b.phase = 1;
                b.phaseturn = 0;
            }
        });
        eng::with<obj_jneo_bulletcontroller>([&](obj_jneo_bulletcontroller& c) {
            if (c.init != 0) return;
            c.type = type;
            c.difficulty = level;
        });
    };
    run_battle_wave(state, 61, "velmorise_bench_finalform", run);
}
BENCHMARK(BM_FinalFormHandCalledWave)->Arg(26)->Arg(73)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
