// The scene sweep: every room of the room order that has a room file, entered headless from a
// fresh start and run with its scenes and props; and every encounter of the encounter table,
// fought by a fixed input (every hero DEFENDs, confirm tapped to read the texts, the party kept
// standing) so the enemies' turns run their waves. Per room and per encounter: the mean and the
// worst frame on one core (the thread's processor time), the allocations a frame once it has
// settled (and over the last frames alone, once first-use caches are warm), the most bullets at
// once in a battle, and a hash of the pictures drawn (every tenth frame), so a change to the
// renderer can be checked for the same pictures scene by scene. The slowest ten are printed last.
// A new room file or encounter row joins the sweep by existing.
//
// Goals: a room's mean frame within 0.5 ms and its worst within 2 ms; a battle at 2,000 frames
// a second or more; no steady allocation in either.
#include "engine/base/thread_clock.h"
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <string>
#include <vector>

#include "engine/audio/audio.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/platform/datetime.h"
#include "engine/render/raster.h"
#include "engine/render/render_batch.h"
#include "engine/render/surface.h"
#include "game/battle/bullets/bullets.h"
#include "game/battle/enemy/tables.h"
#include "game/battle/obj_battlecontroller.h"
#include "game/battle/present/backdrop.h"
#include "game/battle/present/encounterbasic.h"
#include "game/state/globals.h"
#include "tests/engine/core/alloc_counter.h"

long bench_allocations();
bool bench_boot(const std::string& save_name);
bool bench_has_sixteen_lanes();

namespace {

constexpr int kSettle = 30;       // frames let pass before timing (entry, fades)
constexpr int kRoomFrames = 240;  // eight seconds of a room
constexpr int kBattleFrames = 700;  // the intro, two turns of commands and the waves between
constexpr int kLate = 120;

struct Figures {
    std::string name;
    double mean_ms = 0, worst_ms = 0, allocs = 0;
    double late_allocs = 0;  // over the last kLate frames: what keeps coming once caches are warm
    long frames = 0;
    double most_bullets = 0;
    uint64_t pictures = 1469598103934665603ull;  // the screens' hashes folded together
    std::string note;
};

// One frame as the headless game runs it; its cost in milliseconds.
double timed_frame() {
    eng::input_begin_frame();
    const double t0 = eng::thread_ms();
    eng::world().step_frame();
    const double ms = eng::thread_ms() - t0;
    const double dt = 1.0 / eng::world().game_speed();
    eng::audio_advance_frame(dt);
    eng::advance_clock(dt);
    return ms;
}

// Frames [kSettle, total) timed, each after `before_frame(i)` has had its say. A room that goes
// on to another, or starts or ends a battle, is run on until the new scene has had kSettle frames
// to settle and kLate more, so the late allocations are those of the scene it went on to, not
// its loading; the times and the pictures stay those of frames [kSettle, total).
template <class F>
Figures measure(const std::string& name, int total, F&& before_frame, int room) {
    Figures f;
    f.name = name;
    double sum = 0;
    long allocs_at = 0;
    // Room enough for a change in the last timed frames to be run on in full as well: were the
    // run-on cut short, the new scene's loading would be counted among its late allocations.
    const int most = total + 2 * (kSettle + kLate);
    std::vector<long> allocs_before(size_t(most) + 1, 0);  // made before anything is counted
    int end = total, in_room = eng::world().room();
    bool in_battle = battlecontroller() != nullptr;
    for (int i = 0; i < end; ++i) {
        if (i < total) before_frame(i);
        if (const char* hide = std::getenv("VELMORISE_SWEEP_HIDE")) {
            for (eng::Instance* in : eng::world().snapshot())
                if (std::string(hide).find("," + in->object_name() + ",") != std::string::npos) in->visible = false;
        }
        if (i == total - 1 && std::getenv("VELMORISE_SWEEP_LIST")) {
            for (eng::Instance* in : eng::world().snapshot()) std::printf("INST %s %d %g\n", in->object_name().c_str(), int(in->visible), in->depth);
        }
        if (i == kSettle) allocs_at = bench_allocations();
        // VELMORISE_SWEEP_TRACE=N: the call stacks of the first N late allocations.
        if (i == end - kLate) {
            if (const char* trace = std::getenv("VELMORISE_SWEEP_TRACE")) {
                std::fprintf(stderr, "SCENE %s\n", name.c_str());
                alloc_counter::trace(std::atol(trace));
            }
        }
        const long a0 = allocs_before[size_t(i)] = bench_allocations();
        const double ms = timed_frame();
        if (bench_allocations() != a0 && (std::getenv("VEL_PERFRAME") || (std::getenv("VELMORISE_SWEEP_TRACE") && i >= end - kLate)))
            std::fprintf(stderr, "FRAME %d allocs %ld room %d\n", i, bench_allocations() - a0, eng::world().room());
        if (room >= 0 && (eng::world().room() != in_room || (battlecontroller() != nullptr) != in_battle)) {
            in_room = eng::world().room();
            in_battle = battlecontroller() != nullptr;
            end = std::min(most, std::max(end, i + 1 + kSettle + kLate));
        }
        if (i < kSettle || i >= total) continue;
        sum += ms;
        f.worst_ms = std::max(f.worst_ms, ms);
        ++f.frames;
        f.most_bullets = std::max(f.most_bullets, double(eng::count<obj_bulletparent>()));
        if (i % 10 == 0) f.pictures = (f.pictures ^ eng::screen_hash()) * 1099511628211ull;
        if (room >= 0 && eng::world().room() != room && f.note.empty()) {
            const eng::RoomData* r = eng::world().room_data();
            f.note = "went on to " + (r ? r->name : std::string("?"));
        }
    }
    alloc_counter::trace(0);
    allocs_before[size_t(end)] = bench_allocations();
    f.allocs = double(allocs_before[size_t(total)] - allocs_at) / double(std::max(1L, f.frames));
    f.late_allocs = double(allocs_before[size_t(end)] - allocs_before[size_t(end - kLate)]) / double(kLate);
    f.mean_ms = sum / double(std::max(1L, f.frames));
    return f;
}

// VELMORISE_SWEEP_ONLY=TEXT keeps the scenes whose name holds TEXT (for profiling one of them).
bool wanted(const std::string& name) {
    const char* only = std::getenv("VELMORISE_SWEEP_ONLY");
    if (only && std::getenv("VELMORISE_SWEEP_EXACT")) return name == only;
    return !only || name.find(only) != std::string::npos;
}

bool dark_area(const std::string& area) {
    for (const char* a : {"castletown", "cybercity", "cyberfield", "mansion", "fx", "cutscene"})
        if (area == a) return true;
    return false;
}

std::vector<Figures> sweep_rooms() {
    std::vector<Figures> out;
    if (!bench_boot("velmorise_bench_sweep")) return out;
    std::vector<int> rooms;
    for (int r = eng::world().rooms().first(); r >= 0; r = eng::world().rooms().next(r)) {
        const eng::RoomData* d = eng::world().rooms().get(r);
        if (d && d->loaded && wanted(d->name)) rooms.push_back(r);
    }
    for (int r : rooms) {
        if (!bench_boot("velmorise_bench_sweep")) break;
        eng::render_set_threads(1);
        const eng::RoomData* d = eng::world().rooms().get(r);
        const std::string name = d->name;
        global.chapter = 2;
        global.darkzone = dark_area(d->area) ? 1 : 0;
        eng::world().goto_room(r);
        out.push_back(measure(name, kSettle + kRoomFrames, [](int) {}, r));
    }
    return out;
}

std::vector<Figures> sweep_encounters() {
    std::vector<Figures> out;
    for (int id : encounter_ids()) {
        if (!wanted("encounter " + std::to_string(id))) continue;
        if (!bench_boot("velmorise_bench_sweep")) break;
        eng::render_set_threads(1);
        const int room = eng::world().rooms().find("room_battletest");
        if (room < 0) break;
        global.chapter = 2;
        global.darkzone = 1;
        eng::world().goto_room(room);
        for (int i = 0; i < 8; ++i) timed_frame();
        global.encounterno = id;
        // The whole party, standing for as long as the sweep needs them.
        for (size_t s = 0; s < 3; ++s) {
            const size_t hero = s + 1;
            global.char_[s] = double(hero);
            global.maxhp[hero] = global.hp[hero] = 9999;
        }
        eng::instance_create<obj_battleback>(0, 0);
        eng::instance_create<obj_encounterbasic>(0, 0);
        const int z = eng::key_from_name("Z");
        Figures f = measure("encounter " + std::to_string(id), kBattleFrames,
                            [&](int i) {
                                // The command cursor rests on DEFEND, so confirming ends each
                                // hero's turn and the enemies' wave follows; confirm is tapped
                                // every sixth frame from the first commands on.
                                for (size_t h = 0; h < 3; ++h) global.bmenucoord[0][h] = 4;
                                if (i >= 80 && i % 6 == 0) eng::input_inject_key(z, true);
                                if (i >= 80 && i % 6 == 1) eng::input_inject_key(z, false);
                                for (size_t hero = 1; hero <= 3; ++hero)
                                    global.hp[hero] = std::max(global.hp[hero], 1000.0);
                            },
                            -1);
        if (!battlecontroller()) f.note = "the battle ended";
        out.push_back(f);
    }
    return out;
}

void print_table(const char* title, const std::vector<Figures>& v, bool battles) {
    std::printf("\n%s (%zu), one core, ms a frame:\n", title, v.size());
    std::printf("  %-40s %8s %8s %9s %8s %8s %16s%s\n", "", "mean", "worst", "allocs/f", "late/f", "frames",
                "pictures", battles ? "  bullets  fps" : "");
    for (const Figures& f : v) {
        std::printf("  %-40s %8.3f %8.3f %9.2f %8.2f %8ld %016llx", f.name.c_str(), f.mean_ms, f.worst_ms,
                    f.allocs, f.late_allocs, f.frames, static_cast<unsigned long long>(f.pictures));
        if (battles) std::printf("  %7.0f %6.0f", f.most_bullets, 1000.0 / std::max(1e-9, f.mean_ms));
        std::printf("%s%s\n", f.note.empty() ? "" : "  ", f.note.c_str());
    }
}

void BM_SceneSweep(benchmark::State& state) {
    const int lanes = int(state.range(0));
    if (lanes >= 16 && !bench_has_sixteen_lanes()) {
        state.SkipWithError("this CPU's widest sprite rows are 8 lanes: the lanes:8 sweep is its widest");
        return;
    }
    std::vector<Figures> rooms, battles;
    eng::raster::set_max_lanes(lanes);
    for (auto _ : state) {
        rooms = sweep_rooms();
        battles = sweep_encounters();
    }
    eng::raster::set_max_lanes(16);
    eng::render_set_threads(0);
    if (rooms.empty() && battles.empty()) {
        state.SkipWithError("no room with a room file could be entered");
        return;
    }
    if (battles.empty() && !std::getenv("VELMORISE_SWEEP_ONLY")) {
        state.SkipWithError("no encounter could be fought in room_battletest");
        return;
    }
    std::printf("\nSprite rows at most %d lanes:\n", lanes);
    print_table("Rooms", rooms, false);
    print_table("Encounters", battles, true);
    std::vector<Figures> all = rooms;
    all.insert(all.end(), battles.begin(), battles.end());
    std::sort(all.begin(), all.end(), [](const Figures& a, const Figures& b) { return a.mean_ms > b.mean_ms; });
    all.resize(std::min<size_t>(all.size(), 10));
    print_table("The slowest ten", all, false);

    double room_mean = 0, room_worst = 0, battle_mean = 0, allocs = 0, late = 0;
    int rooms_over = 0, battles_over = 0;
    for (const Figures& f : rooms) {
        room_mean = std::max(room_mean, f.mean_ms);
        room_worst = std::max(room_worst, f.worst_ms);
        rooms_over += f.mean_ms > 0.5 || f.worst_ms > 2.0;
        allocs = std::max(allocs, f.allocs);
        late = std::max(late, f.late_allocs);
    }
    for (const Figures& f : battles) {
        battle_mean = std::max(battle_mean, f.mean_ms);
        battles_over += f.mean_ms > 0.5;
        allocs = std::max(allocs, f.allocs);
        late = std::max(late, f.late_allocs);
    }
    std::printf("\nRooms over their goal: %d of %zu; battles under 2,000 frames a second: %d of %zu\n\n",
                rooms_over, rooms.size(), battles_over, battles.size());
    std::fflush(stdout);
    state.counters["rooms"] = double(rooms.size());
    state.counters["encounters"] = double(battles.size());
    state.counters["room_mean_max_ms"] = room_mean;
    state.counters["room_worst_ms"] = room_worst;
    state.counters["battle_fps_min"] = 1000.0 / std::max(1e-9, battle_mean);
    state.counters["allocs/frame_max"] = allocs;
    // What keeps coming once first-use caches are warm: only first uses inside the last frames
    // should be left (a sprite's or a glyph's first drawing, a wave's new kind of bullet, more
    // of one at once than before, a scene's next step).
    state.counters["late_allocs/frame_max"] = late;
    state.counters["over_goal"] = double(rooms_over + battles_over);
}
// Both row widths: 8 lanes on any machine, then the widest the CPU has.
BENCHMARK(BM_SceneSweep)->ArgName("lanes")->Arg(8)->Arg(16)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace
