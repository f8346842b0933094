// The mansion enemies' waves, each held open in the battle tester's gray-box room: the butlers'
// birds and platters, the cats, the cat manager's whip and her quiz, the mice, the wheel with its
// lightning. Vrell defends every turn; once the second wave is under way its turn timer is
// kept from running out, and every frame is timed. Frames per second, bullets in the air,
// allocations per frame.
#include <benchmark/benchmark.h>

#include <string>

#include "engine/core/world.h"
#include "engine/input/input.h"
#include "game/battle/bullets/bullets.h"
#include "game/enemies/mansion/nibbetwheel.h"
#include "game/enemies/mansion/zinkat_manager.h"
#include "game/state/globals.h"
#include "bench/scene_frame.h"

long bench_allocations();

namespace {

void frame() { bench_scene_frame(); }

// A key down for one frame, as a player's tap.
void press(int vk) {
    eng::input_inject_key(vk, true);
    frame();
    eng::input_inject_key(vk, false);
}

constexpr int vk_right = 39, vk_z = 90;

// Vrell's DEFEND from the menu, then the enemies' talk skipped into their wave.
bool defend_into_wave(bool quiz) {
    for (int i = 0; i < 900 && !(global.myfight == 0 && global.mnfight == 0); ++i) frame();
    if (quiz) eng::with<obj_zinkat_manager_enemy>([](obj_zinkat_manager_enemy& m) { m.overrideAttack = 1; });
    for (int i = 0; i < 4; ++i) press(vk_right), frame(), frame();
    press(vk_z);
    for (int i = 0; i < 600 && global.mnfight != 2; ++i) {
        if (i % 20 == 19) press(vk_z);
        else frame();
    }
    return global.mnfight == 2;
}

std::string start(double encounter, bool quiz) {
    if (!bench_boot("velmorise_bench_mansion")) return "the game did not boot";
    const int room = eng::world().rooms().find("room_battletest");
    if (room < 0) return "no room_battletest";
    global.darkzone = 1;
    global.flag[541] = 1;
    eng::world().goto_room(room);
    frame();
    global.encounterno = encounter;
    eng::TypeInfo* back = eng::type_find("obj_battleback");
    eng::TypeInfo* basic = eng::type_find("obj_encounterbasic");
    if (!back || !basic) return "no battle tester";
    eng::world().create(*back, 0, 0);
    eng::world().create(*basic, 0, 0);
    for (int i = 0; i < 120; ++i) frame();
    global.hp[1] = global.maxhp[1] = 99999;
    if (!defend_into_wave(quiz)) return "the first wave did not begin";
    for (int i = 0; i < 900 && global.mnfight == 2; ++i) frame();
    if (!defend_into_wave(quiz)) return "the second wave did not begin";
    for (int i = 0; i < 60; ++i) frame();
    return "";
}

void BM_MansionWave(benchmark::State& state) {
    const double encounter = double(state.range(0));
    const bool quiz = state.range(1) != 0;
    const std::string why = start(encounter, quiz);
    if (!why.empty()) {
        state.SkipWithError(why.c_str());
        return;
    }
    const bool drawn = state.range(2) != 0;
    eng::world().draw_enabled = drawn;
    const long before = bench_allocations();
    double bullets = 0;
    for (auto _ : state) {
        global.turntimer = std::max(global.turntimer, 200.0);
        global.hp[1] = 99999;
        frame();
        bullets += eng::count<obj_bulletparent>();
    }
    const double n = double(std::max<int64_t>(1, state.iterations()));
    if (global.mnfight != 2) state.SkipWithError("the wave ended while timed");
    state.counters["allocs/frame"] = double(bench_allocations() - before) / n;
    state.counters["bullets/frame"] = bullets / n;
    state.counters["fps"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
    eng::world().draw_enabled = true;
}
// Encounter, whether the cat manager is ordered (her wave is the quiz), and whether frames are
// drawn (the software renderer is most of a frame's cost; undrawn shows the waves' own).
BENCHMARK(BM_MansionWave)
    ->Args({56, 0, 1})
    ->Args({52, 0, 1})
    ->Args({87, 0, 1})
    ->Args({57, 0, 1})
    ->Args({57, 1, 1})
    ->Args({54, 0, 1})
    ->Args({79, 0, 1})
    ->Args({83, 0, 1})
    ->Args({57, 1, 0})
    ->Args({79, 0, 0})
    ->Unit(benchmark::kMicrosecond)
    ->MinTime(1.0);
// The older enemies held the same way: two rangers' swords, three Stubbets' diamonds (the
// densest of them), the king's kicked shrapnel; drawn, and the Stubbets undrawn.
BENCHMARK(BM_MansionWave)
    ->Name("BM_OldFoesWave")
    ->Args({28, 0, 1})
    ->Args({14, 0, 1})
    ->Args({12, 0, 1})
    ->Args({14, 0, 0})
    ->Unit(benchmark::kMicrosecond)
    ->MinTime(1.0);

}  // namespace
