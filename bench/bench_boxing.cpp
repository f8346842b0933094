// The robot boxing duel of encounter 84 at its densest moment: the queen robot's pirouette dive
// with seven pairs of falling decoys (each with its own hitbox) played again and again inside
// the battle, the robot dodging in place, the boss bar and graze box drawn every frame.
// Frames per second, allocations per frame and the duel's objects alive per frame.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <string>

#include "engine/base/random.h"
#include "engine/core/world.h"
#include "engine/platform/datetime.h"
#include "engine/render/surface.h"
#include "game/battle/obj_battlecontroller.h"
#include "game/battle/present/backdrop.h"
#include "game/battle/present/encounterbasic.h"
#include "game/bosses/boxing/backdrop.h"
#include "game/bosses/boxing/scaled_pictures.h"
#include "game/bosses/boxing/intro.h"
#include "game/bosses/boxing/o_boxingcontroller.h"
#include "game/bosses/boxing/o_boxingqueen.h"
#include "game/state/globals.h"

long bench_allocations();
bool bench_boot(const std::string& save_name);

namespace {

void step() {
    eng::world().step_frame();
    eng::advance_clock(1.0 / 30);
}

// Keeps the turn going and the list on the dive with seven decoy pairs.
void keep_diving(o_boxingqueen& q, o_boxingcontroller& r) {
    if (q.attackcount >= q.attackcountmax) {
        q.attackcount = 0;
        q.attackcountmax = 1;
        q.list_attacktype[0] = 4;
        q.list_attackamount[0] = 7;
        q.list_attackwait[0] = 0;
    }
    r.boxingtimer = 9999;
    global.hp[1] = global.maxhp[1];
}

std::string start_duel() {
    if (!bench_boot("velmorise_bench_boxing")) return "the game did not boot";
    const int room = eng::world().rooms().find("room_battletest");
    if (room < 0) return "no room_battletest";
    global.darkzone = 1;
    global.char_ = {1, 0, 0};
    global.encounterno = 84;
    eng::world().goto_room(room);
    step();
    eng::instance_create<obj_battleback>(0, 0);
    eng::instance_create<obj_encounterbasic>(0, 0);
    for (int i = 0; i < 60 && !boxing::robot(); ++i) step();
    o_boxingcontroller* r = boxing::robot();
    o_boxingqueen* q = boxing::queen();
    if (!r || !q) return "encounter 84 made no duel";
    // Every run of a case plays the same duel from here (her start-up reseeds from a count that
    // goes on from run to run), so its pictures can be compared.
    eng::random_set_seed(84);
    // The intro is not what is measured: it goes at once.
    eng::with<obj_bqueen_intro>([](obj_bqueen_intro& i) { i.instance_destroy(); });
    eng::with<obj_thrash_intro>([](obj_thrash_intro& i) { i.instance_destroy(); });
    eng::with<obj_thrash_transformation_transition>([](auto& i) { i.instance_destroy(); });
    if (auto* b = eng::find<obj_battlecontroller>()) b->gigaqueencon = 0;
    r->user_event(0);
    for (int i = 0; i < 10 && global.boxingphase != 2; ++i) step();
    if (global.boxingphase != 2) return "the boxing turn did not start";
    q->attackcount = q->attackcountmax = 0;
    for (int i = 0; i < 600; ++i) {
        keep_diving(*q, *r);
        step();
    }
    // Timing starts with decoys in the air.
    for (int i = 0; i < 400 && eng::count<o_fallingqueen>() < 2; ++i) {
        keep_diving(*q, *r);
        step();
    }
    if (eng::count<o_fallingqueen>() < 2) return "no decoys fell";
    return "";
}

// Folds the first frames' pictures together, outside the timing (a fixed count, as the number of
// frames timed varies): a drawing change meant to keep the pictures keeps this.
struct PictureFold {
    static constexpr int64_t kHashed = 240;
    uint64_t pictures = 1469598103934665603ull;
    int64_t frame = 0;
    void take(benchmark::State& state) {
        if (frame++ >= kHashed) return;
        state.PauseTiming();
        pictures = (pictures ^ eng::screen_hash()) * 1099511628211ull;
        state.ResumeTiming();
    }
    void report(benchmark::State& state) const {
        if (frame >= kHashed) state.counters["pictures"] = double(pictures & 0xFFFFFFFFFFFFull);
    }
};

// The duel started as start_duel leaves it, with its two robots; false (the case skipped with
// the reason) when it could not be.
bool duel_started(benchmark::State& state, o_boxingqueen*& q, o_boxingcontroller*& r) {
    const std::string why = start_duel();
    if (!why.empty()) {
        state.SkipWithError(why.c_str());
        return false;
    }
    q = boxing::queen();
    r = boxing::robot();
    return true;
}

// state.range(0): 1 draws every frame, 0 runs the duel's logic alone. state.range(1): 1 paints
// the backdrop composed, 0 layer by layer as it was first written (the same picture, for the
// comparison).
void BM_BoxingDuel_PirouetteDecoys(benchmark::State& state) {
    boxing::compose_backdrop = state.range(1) == 1;
    o_boxingqueen* q = nullptr;
    o_boxingcontroller* r = nullptr;
    if (!duel_started(state, q, r)) return;
    eng::world().draw_enabled = state.range(0) == 1;
    const long before = bench_allocations();
    double alive = 0;
    PictureFold fold;
    for (auto _ : state) {
        keep_diving(*q, *r);
        step();
        alive += eng::count<o_fallingqueen>() + eng::count<o_boxing_hitbox>();
        if (state.range(0) == 1) fold.take(state);
    }
    fold.report(state);
    const double n = double(std::max<int64_t>(1, state.iterations()));
    if (alive == 0) state.SkipWithError("no decoys fell while timed");
    state.counters["allocs/frame"] = double(bench_allocations() - before) / n;
    state.counters["decoys+boxes/frame"] = alive / n;
    state.counters["fps"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
    eng::world().draw_enabled = true;
    boxing::compose_backdrop = true;
}
BENCHMARK(BM_BoxingDuel_PirouetteDecoys)
    ->Args({1, 1})
    ->Args({1, 0})
    ->Args({0, 1})
    ->Unit(benchmark::kMicrosecond)
    ->MinTime(2.0);

// The third round of a robot not hit in the second: the queen glows (a teal copy of her rising
// off her every frame, some twenty alive at once) while she dives with her decoys.
// state.range(0): 1 draws her copies from her frames filtered once, 0 filters every copy as it
// is drawn (the same picture, for the comparison).
void BM_BoxingDuel_ThirdRoundGlow(benchmark::State& state) {
    boxing::enlarge_once = state.range(0) == 1;
    o_boxingqueen* q = nullptr;
    o_boxingcontroller* r = nullptr;
    if (!duel_started(state, q, r)) return;
    o_boxinghud* h = boxing::hud();
    if (!h) {
        state.SkipWithError("the duel has no bars");
        return;
    }
    h->sub_healthbar_count = 0;
    q->health_count = q->health_count_max = 1800;
    r->beat_phase2_no_damage_taken = 1;
    // As she starts her glowing list.
    eng::instance_create<obj_boxingqueen_aura>(q->x, q->y);
    for (int i = 0; i < 120; ++i) {
        keep_diving(*q, *r);
        q->health_count = 1800;
        step();
    }
    const long before = bench_allocations();
    double copies = 0, decoys = 0;
    PictureFold fold;
    for (auto _ : state) {
        keep_diving(*q, *r);
        q->health_count = 1800;
        step();
        copies += eng::count<o_boxingqueen_aura_image>();
        decoys += eng::count<o_fallingqueen>();
        fold.take(state);
    }
    fold.report(state);
    const double n = double(std::max<int64_t>(1, state.iterations()));
    if (boxing::rounds_left() != 0) state.SkipWithError("the duel left its third round");
    if (copies / n < 10) state.SkipWithError("she did not glow while timed");
    if (decoys == 0) state.SkipWithError("no decoys fell while timed");
    state.counters["allocs/frame"] = double(bench_allocations() - before) / n;
    state.counters["glow copies/frame"] = copies / n;
    state.counters["decoys/frame"] = decoys / n;
    state.counters["fps"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
    boxing::enlarge_once = true;
}
BENCHMARK(BM_BoxingDuel_ThirdRoundGlow)->Arg(1)->Arg(0)->Unit(benchmark::kMicrosecond)->MinTime(2.0);

}  // namespace
