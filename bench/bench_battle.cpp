// A full battle turn in the gray-box battle room with the densest shared pattern: the bullet
// tester's endless wave, all three test enemies firing the chain pattern together, the party
// healed between turns. Frames per second, allocations per frame and the peak memory.
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include "engine/base/random.h"
#include "engine/core/world.h"
#include "engine/platform/datetime.h"
#include "engine/render/surface.h"
#include "game/battle/bullets/bullets.h"
#include "game/core/flags.h"
#include "game/state/globals.h"
#include "game/startup/startup.h"
#include "game/devtools/battletesters.h"

long bench_allocations();
bool bench_boot(const std::string& save_name);

namespace {

namespace tf = velflags::tempflags;

// Pattern 4 (rising chains, eight bullets each) emits the most bullets a frame of the shared
// patterns with every enemy firing it.
constexpr double kDensest = 4;

// The bullet tester's battle started afresh in room_battletest, two full turns played so every
// pool and buffer has reached its size. Built by each run of the benchmark: another benchmark
// resets the world. Returns why it could not be built, or "".
std::string start_battle() {
    if (!bench_boot("velmorise_bench_battle")) return "the game did not boot";
    const int room = eng::world().rooms().find("room_battletest");
    if (room < 0) return "no room_battletest";
    global.darkzone = 1;
    for (int s = 0; s < 3; ++s) {
        global.tempflag[size_t(tf::tester_monster0 + s)] = 1;
        global.tempflag[size_t(tf::tester_spawn0 + s)] = kDensest;
    }
    global.tempflag[size_t(tf::tester_keep)] = 1;
    eng::world().goto_room(room);
    eng::world().step_frame();
    eng::world().create<obj_bullettester>(200, 60);
    for (int i = 0; i < 500; ++i) {
        eng::world().step_frame();
        eng::advance_clock(1.0 / 30);
    }
    if (!eng::exists<obj_bullettester>()) return "the bullet tester did not last";
    return "";
}

// Frames per second, allocations and bullets per frame of a timed run.
void report_wave(benchmark::State& state, long allocs_before, double bullets) {
    const double n = double(std::max<int64_t>(1, state.iterations()));
    if (bullets == 0) state.SkipWithError("no bullets in the air while timed");
    state.counters["allocs/frame"] = double(bench_allocations() - allocs_before) / n;
    state.counters["bullets/frame"] = bullets / n;
    state.counters["fps"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
}

void BM_BattleTurn_DensestPattern(benchmark::State& state) {
    const std::string why = start_battle();
    if (!why.empty()) {
        state.SkipWithError(why.c_str());
        return;
    }
    const long before = bench_allocations();
    double bullets = 0;
    for (auto _ : state) {
        eng::world().step_frame();
        eng::advance_clock(1.0 / 30);
        bullets += eng::count<obj_bulletparent>();
    }
    report_wave(state, before, bullets);
    rusage ru{};
    getrusage(RUSAGE_SELF, &ru);
    state.counters["peak_MB"] = double(ru.ru_maxrss) / 1024.0;
}
BENCHMARK(BM_BattleTurn_DensestPattern)->Unit(benchmark::kMicrosecond)->MinTime(2.0);


// The dojo rematch in the dojo itself, at its busiest: the card's dark launchers (three fans
// of three a launcher, one launcher every 21 frames) over the dojo's backdrop and spotlights,
// the wave held open. Frames per second and allocations per frame, and the first timed frames'
// pictures folded together (outside the timing).
std::string start_dojo_battle() {
    if (!bench_boot("velmorise_bench_dojo")) return "the game did not boot";
    // Every run from the same draws, whatever the runs before it left the generator at.
    eng::random_set_seed(1);
    const int room = eng::world().rooms().find("room_dw_castle_dojo");
    if (room < 0) return "no room_dw_castle_dojo";
    global.darkzone = 1;
    global.plot = 20;
    eng::world().goto_room(room);
    eng::world().step_frame();
    global.encounterno = 71;
    eng::instance_create("obj_battleback", 0, 0);
    eng::instance_create("obj_encounterbasic", 0, 0);
    for (int i = 0; i < 90; ++i) eng::world().step_frame();
    eng::TypeInfo* card = eng::type_find("obj_clubsenemy");
    if (!card || !eng::world().exists(*card)) return "the card enemy did not come";
    return "";
}

void keep_dojo_wave() {
    global.turntimer = 240;
    global.mnfight = 2;
    for (int s = 1; s <= 3; ++s) global.hp[size_t(s)] = global.maxhp[size_t(s)];
    eng::TypeInfo* ctl = eng::type_find("obj_dbulletcontroller");
    if (ctl && !eng::world().exists(*ctl)) {
        if (eng::Instance* c = eng::instance_create("obj_dbulletcontroller", 400, 80)) {
            c->set_var("type", 31.0);
            c->set_var("ratio", 0.7);
            c->set_var("damage", 55.0);
            c->set_var("target", 0.0);
        }
    }
}

void BM_DojoBattle_LauncherWave(benchmark::State& state) {
    const std::string why = start_dojo_battle();
    if (!why.empty()) {
        state.SkipWithError(why.c_str());
        return;
    }
    if (eng::TypeInfo* hb = eng::type_find("obj_heart"))
        if (!eng::world().exists(*hb)) eng::instance_create("obj_heart", 310, 160);
    if (eng::TypeInfo* gb = eng::type_find("obj_growtangle"))
        if (!eng::world().exists(*gb)) eng::instance_create("obj_growtangle", 320, 170);
    for (int i = 0; i < 300; ++i) {
        keep_dojo_wave();
        eng::world().step_frame();
        eng::advance_clock(1.0 / 30);
    }
    constexpr int64_t kHashed = 240;
    uint64_t pictures = 1469598103934665603ull;
    int64_t hashed = 0;
    const long before = bench_allocations();
    double bullets = 0;
    for (auto _ : state) {
        keep_dojo_wave();
        eng::world().step_frame();
        eng::advance_clock(1.0 / 30);
        bullets += eng::count<obj_bulletparent>();
        if (hashed < kHashed) {
            state.PauseTiming();
            pictures = (pictures ^ eng::screen_hash()) * 1099511628211ull;
            ++hashed;
            state.ResumeTiming();
        }
    }
    report_wave(state, before, bullets);
    if (hashed == kHashed) state.counters["pictures"] = double(pictures & 0xFFFFFFFFFFFFull);
}
}  // namespace

BENCHMARK(BM_DojoBattle_LauncherWave)->Unit(benchmark::kMicrosecond)->MinTime(2.0);
