// The arcade version of the robot boxing duel inside the giant machine: the queen robot's wheel
// attack (three octagon wheels) over and over while the robot ducks, the arcade screen drawing
// the fight at half size with its clock and bars, and the watching props copying every move.
// Frames per second and allocations per frame.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <string>

#include "engine/base/random.h"
#include "engine/core/world.h"
#include "engine/render/surface.h"
#include "engine/platform/datetime.h"
#include "game/bosses/boxing/boxing.h"
#include "game/bosses/boxing/o_boxingcontroller.h"
#include "game/bosses/boxing/o_boxingqueen.h"
#include "game/bosses/boxing/wheels.h"
#include "game/bosses/boxing/wireframe.h"
#include "game/state/globals.h"
#include "game/story/arcade/arcade_frame.h"

long bench_allocations();
bool bench_boot(const std::string& save_name);

namespace {

void arcade_step() {
    eng::world().step_frame();
    eng::advance_clock(1.0 / 30);
}

void keep_rolling(o_boxingqueen& q, o_boxingcontroller& r) {
    if (q.attackcount >= q.attackcountmax) {
        q.attackcount = 0;
        q.attackcountmax = 1;
        q.list_attacktype[0] = 5;
        q.list_attackamount[0] = 3;
        q.list_attackwait[0] = 0;
    }
    q.health_count = std::max(q.health_count, 900.0);
    r.health_count = 500;
    global.hp[1] = global.maxhp[1];
}

std::string start_arcade() {
    if (!bench_boot("velmorise_bench_arcade")) return "the game did not boot";
    const int room = eng::world().rooms().find("room_dw_cyber_queen_boxing");
    if (room < 0) return "no arcade room";
    global.darkzone = 1;
    global.plot = 55;  // the room without its scene: the frame alone runs the game
    eng::world().goto_room(room);
    arcade_step();
    eng::instance_create<obj_ch2_scene10_arcade_bg>(320, 240);
    for (int i = 0; i < 300 && !(boxing::robot() && boxing::queen()); ++i) arcade_step();
    if (!boxing::robot() || !boxing::queen()) return "the frame made no duel";
    // Every run plays the same duel from here (the queen's start-up reseeds from a count that
    // goes on from run to run), so its pictures can be compared.
    eng::random_set_seed(55);
    for (int i = 0; i < 600; ++i) {
        keep_rolling(*boxing::queen(), *boxing::robot());
        arcade_step();
    }
    return "";
}

void BM_ArcadeDuel_Wheels(benchmark::State& state) {
    const std::string why = start_arcade();
    if (!why.empty()) {
        state.SkipWithError(why.c_str());
        return;
    }
    const long before = bench_allocations();
    double wheels = 0;
    // The first frames' pictures folded together, outside the timing (a fixed count, as the
    // number of frames timed varies): a drawing change meant to keep the pictures keeps this.
    constexpr int64_t kHashed = 240;
    uint64_t pictures = 1469598103934665603ull;
    int64_t frame = 0;
    for (auto _ : state) {
        o_boxingqueen* q = boxing::queen();
        o_boxingcontroller* r = boxing::robot();
        if (!q || !r) break;
        keep_rolling(*q, *r);
        arcade_step();
        wheels += eng::count<o_boxing_wheel>();
        if (frame++ < kHashed) {
            state.PauseTiming();
            pictures = (pictures ^ eng::screen_hash()) * 1099511628211ull;
            state.ResumeTiming();
        }
    }
    if (frame >= kHashed) state.counters["pictures"] = double(pictures & 0xFFFFFFFFFFFFull);
    const double n = double(std::max<int64_t>(1, state.iterations()));
    state.counters["allocs/frame"] = double(bench_allocations() - before) / n;
    state.counters["wheels/frame"] = wheels / n;
    state.counters["fps"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_ArcadeDuel_Wheels)->Unit(benchmark::kMicrosecond)->MinTime(2.0);

}  // namespace
