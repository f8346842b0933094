// The road sweep: the main road played whole, headless, as its scenario test plays it, then every
// side road (each `*_road.txt` under tests/scenarios, from its branch point on: the frames it
// replays of the road it branches from are that road's), and every frame's cost noted against the
// room it ends in: each room's mean and worst frame on one core (the thread's time) as play meets
// it, story scenes and room entries included, then the slowest ten rooms and the worst ten
// frames; the worst frames again as a player waits for them (the wall clock over the frame's
// whole work: input, the step, the letting go after it, the sound); and the frames that allocate once a room is
// entered, room by room (a room's first frames may fill caches; a room that allocates frame
// after frame is a fault). `lanes` holds the sprite rows to 8 lanes, or lets them take the
// widest the CPU has (16 where it has AVX-512), so both paths are measured on any machine.
// VELMORISE_ROAD=path plays that road alone; VELMORISE_ROAD_SIDE=0 leaves the side roads out;
// VELMORISE_ROAD_SHOW=N,N... prints those frames' figures wherever they rank.
// Goals: a room's mean within 0.5 ms, every frame within 4 ms of the wall clock.
// To profile chosen frames alone (numbered over the whole sweep, as the tables give them):
//   mkfifo ctl ack; VELMORISE_ROAD_FRAMES=41211,41212 VELMORISE_ROAD_CTL=ctl VELMORISE_ROAD_ACK=ack
//     perf record -D -1 --control fifo:ctl,ack -g ./velmorise_bench --benchmark_filter=RoadSweep/lanes:8
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "engine/base/paths.h"
#include "engine/core/frame_probe.h"
#include "engine/core/world.h"
#include "engine/io/files.h"
#include "engine/harness/options.h"
#include "engine/harness/run.h"
#include "engine/render/raster.h"
#include "engine/render/render_batch.h"
#include "game/startup/startup.h"
#include "tests/engine/core/alloc_counter.h"

long bench_allocations();

// Whether this CPU has the 16-lane row kernels (the sweeps skip their lanes:16 run where not).
bool bench_has_sixteen_lanes() {
#if defined(__GNUC__) && defined(__x86_64__)
    return __builtin_cpu_supports("avx512f") && __builtin_cpu_supports("avx512bw");
#else
    return false;
#endif
}

namespace {

struct RoadRoom {
    long frames = 0;
    double total = 0, worst = 0;
    long worst_at = 0;
    long allocating = 0, allocs = 0;  // frames after the entry that allocated, and how much
    long last_allocating = 0;         // the last such frame
    long peak_kb = 0;                 // the process's resident memory at most while in it
};
struct RoadFrame {
    double ms;
    long frame;
    int room;
    bool entered;
    long allocs;
    long rss_kb;
    double release_ms = 0;  // the loop's letting go after the step (a room change's, mostly)
    double wall_ms = 0;     // input, step, letting go and sound, by the wall clock
    int road = 0;           // which of the sweep's roads played it
    long road_frame = 0;    // its frame in that road (a side road's counted from the main road's start)
    long waits = 0;         // times the thread gave up the core in it (a file, a lock, another thread)
    long taken = 0;         // times the system took the core from it (other work on the machine)
    long faults = 0;        // pages first touched in it (a new block's, a file's)
    double book_ms = 0;     // the sweep's own record keeping in it, taken off wall_ms
};

std::vector<RoadFrame>* g_road_frames = nullptr;
// Names noted as the road meets each room: the world is taken down when the run ends.
std::map<int, std::string> g_road_names;

long g_road_allocs_at = 0;
long g_road_waits_at = 0, g_road_taken_at = 0, g_road_faults_at = 0;
void road_switches(long& waits, long& taken, long& faults) {
    rusage u{};
    ::getrusage(RUSAGE_THREAD, &u);
    waits = u.ru_nvcsw;
    taken = u.ru_nivcsw;
    faults = u.ru_minflt + u.ru_majflt;
}
// The wall clock the sweep's own probes spend inside a frame (reading the memory, noting the
// frame): the game does not pay it, so it comes off the frame's wall figure.
using RoadClock = std::chrono::steady_clock;
double g_road_book_ms = 0;
double road_since(RoadClock::time_point t0) {
    return std::chrono::duration<double, std::milli>(RoadClock::now() - t0).count();
}
// The road playing now, and its frame count before its own frames start (its branch point):
// frames before it are the road it branches from, measured with that road.
int g_road_now = 0;
long g_road_frame = 0, g_road_from = 0;

// A profiler's control pipe, told to sample only the chosen frames.
struct RoadProfiler {
    std::set<long> frames;
    int ctl = -1, ack = -1;
    bool on = false;
    void say(const char* what) {
        if (ctl < 0) return;
        if (::write(ctl, what, std::strlen(what)) < 0) return;
        char buf[8];
        if (ack >= 0 && ::read(ack, buf, sizeof buf) < 0) return;
    }
} g_road_profiler;

// Resident memory now, read without touching the heap (the frames' allocations are counted).
long road_rss_kb() {
    static const long page_kb = ::sysconf(_SC_PAGESIZE) / 1024;
    const int fd = ::open("/proc/self/statm", O_RDONLY);
    if (fd < 0) return 0;
    char buf[128];
    const ssize_t n = ::read(fd, buf, sizeof buf - 1);
    ::close(fd);
    if (n <= 0) return 0;
    buf[n] = 0;
    const char* p = std::strchr(buf, ' ');
    return p ? std::atol(p + 1) * page_kb : 0;
}

// VELMORISE_ROAD_TRACE=ROOM,ROOM...:N: the call stacks of the first N allocations made in each
// ROOM's frames once it has been entered for 60 frames (to find what a room keeps asking for);
// ROOM "*" traces every room.
struct RoadTrace {
    std::map<std::string, long> left;  // by room
    long* on = nullptr;                // the room being traced this frame
    int last_room = -1;
    long in_room = 0;
    long every = 0;   // ROOM "*": every room, each with this many
    long after = 60;  // VELMORISE_ROAD_TRACE_AFTER: frames in a room before its tracing starts
} g_road_trace;

bool road_counted() { return g_road_frame >= g_road_from; }

void road_probe_begin() {
    if (!road_counted()) return;
    const auto book_t0 = RoadClock::now();
    g_road_book_ms = 0;
    road_switches(g_road_waits_at, g_road_taken_at, g_road_faults_at);
    if (g_road_profiler.frames.count(long(g_road_frames->size()) + 1)) {
        g_road_profiler.say("enable\n");
        g_road_profiler.on = true;
    }
    if (!g_road_trace.left.empty() || g_road_trace.every > 0) {
        const int room = eng::world().room();
        g_road_trace.in_room = room == g_road_trace.last_room ? g_road_trace.in_room + 1 : 0;
        g_road_trace.last_room = room;
        const eng::RoomData* rd = eng::world().rooms().get(room);
        auto it = rd ? g_road_trace.left.find(rd->name) : g_road_trace.left.end();
        if (rd && it == g_road_trace.left.end() && g_road_trace.every > 0)
            it = g_road_trace.left.emplace(rd->name, g_road_trace.every).first;
        if (it != g_road_trace.left.end() && it->second > 0 && g_road_trace.in_room > g_road_trace.after) {
            std::fprintf(stderr, "TRACE %s frame %ld\n", rd->name.c_str(), long(g_road_frames->size()) + 1);
            alloc_counter::trace(it->second);
            g_road_trace.on = &it->second;
        }
    }
    g_road_allocs_at = bench_allocations();
    g_road_book_ms += road_since(book_t0);
}

void road_probe(double ms, int room, bool entered) {
    if (!road_counted()) return;
    const long allocs = bench_allocations() - g_road_allocs_at;
    const auto book_t0 = RoadClock::now();
    if (g_road_trace.on) {
        alloc_counter::trace(0);
        *g_road_trace.on -= allocs;
        g_road_trace.on = nullptr;
    }
    if (g_road_profiler.on) {
        g_road_profiler.say("disable\n");
        g_road_profiler.on = false;
    }
    // The game's memory, not the sweep's: this record of every frame grows with the road (some
    // ten megabytes over the main road), and counted in it would pass for memory the road keeps.
    const long record_kb = long(g_road_frames->size() * sizeof(RoadFrame) / 1024);
    g_road_frames->push_back({ms, long(g_road_frames->size()) + 1, room, entered, allocs, road_rss_kb() - record_kb, 0,
                              0, g_road_now, g_road_frame + 1});
    if (!g_road_names.count(room)) {
        const eng::RoomData* rd = eng::world().rooms().get(room);
        g_road_names[room] = rd ? rd->name : "(none)";
    }
    g_road_frames->back().book_ms = g_road_book_ms + road_since(book_t0);
}

void road_release_probe(double ms) {
    if (road_counted() && !g_road_frames->empty()) g_road_frames->back().release_ms += ms;
}

// The loop's own wall clock over the frame's whole work (input, step, letting go, sound).
void road_done_probe(double ms) {
    const bool counted = road_counted();
    ++g_road_frame;
    if (!counted || g_road_frames->empty()) return;
    RoadFrame& f = g_road_frames->back();
    f.wall_ms = ms - f.book_ms;
    road_switches(f.waits, f.taken, f.faults);
    f.waits -= g_road_waits_at;
    f.taken -= g_road_taken_at;
    f.faults -= g_road_faults_at;
    // The record grows here, past the frame's wall clock: grown inside a frame, its copy (tens of
    // megabytes once the side roads play, every page of them new) passed for a 20-60 ms frame.
    if (g_road_frames->size() + 1 >= g_road_frames->capacity()) g_road_frames->reserve(g_road_frames->capacity() * 2);
}

// The frame count the road's header gives (#frames N).
long road_frames(const std::string& path) {
    std::ifstream in(path);
    std::string line;
    while (std::getline(in, line))
        if (line.rfind("#frames ", 0) == 0) return std::atol(line.c_str() + 8);
    return 0;
}


// A side road's first line, `0 branch ROAD DUMP`: the road it branches from (by its path) and
// the frame of that road's dump, counted from the start of the main road; none for a road
// that starts from a new game.
struct RoadBranch {
    std::string from;
    long at = 0;
};
bool road_branch(const std::filesystem::path& road, RoadBranch& out, int depth = 0) {
    std::ifstream in(road);
    std::string line;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#') continue;
        std::istringstream words(line);
        long frame = -1;
        std::string command, from, dump;
        words >> frame >> command >> from >> dump;
        if (frame != 0 || command != "branch") return false;
        const std::filesystem::path parent = road.parent_path() / from;
        RoadBranch above;
        const bool deeper = depth < 4 && road_branch(parent, above, depth + 1);
        std::ifstream pin(parent);
        for (std::string l; std::getline(pin, l);) {
            std::istringstream w(l);
            long f = -1;
            std::string c, name;
            w >> f >> c >> name;
            if (c == "dump" && name == dump) {
                out.from = std::filesystem::weakly_canonical(parent).string();
                out.at = (deeper ? above.at : 0) + f;
                return true;
            }
        }
        return false;
    }
    return false;
}

// The roads the sweep plays: the main road, then the side roads in name order; a side road
// another one branches from is played as that one's start (its last frames past the branch
// point are few).
std::vector<std::string> sweep_roads() {
    const std::filesystem::path scenarios = std::filesystem::path(eng::source_dir()) / "tests/scenarios";
    std::vector<std::string> roads{std::filesystem::weakly_canonical(scenarios / "story/whole_opening.txt").string()};
    if (const char* side = std::getenv("VELMORISE_ROAD_SIDE"); side && std::string(side) == "0") return roads;
    std::vector<std::string> side;
    std::error_code ec;
    for (const auto& e : std::filesystem::recursive_directory_iterator(scenarios, ec)) {
        const std::string name = e.path().filename().string();
        if (e.is_regular_file() && name.size() > 9 && name.compare(name.size() - 9, 9, "_road.txt") == 0)
            side.push_back(std::filesystem::weakly_canonical(e.path()).string());
    }
    std::sort(side.begin(), side.end());
    std::set<std::string> branched_from;
    for (const std::string& r : side) {
        RoadBranch b;
        if (road_branch(r, b)) branched_from.insert(b.from);
    }
    for (const std::string& r : side)
        if (!branched_from.count(r)) roads.push_back(r);
    return roads;
}

std::string road_room_name(int room) {
    auto it = g_road_names.find(room);
    return it != g_road_names.end() ? it->second : "(none)";
}

// Plays one road through eng::run as its scenario test does; false (with why) when it fails.
bool play_road(const std::string& road, const std::filesystem::path& dir, std::string& why) {
    RoadBranch branch;
    const bool branches = road_branch(road, branch);
    const long frames = branches ? -1 : road_frames(road);
    if (!branches && frames <= 0) {
        why = "no #frames in " + road;
        return false;
    }
    eng::file_writes_wait();
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir / "save");
    const std::filesystem::path was = std::filesystem::current_path();
    std::filesystem::current_path(dir);  // the road's dumps land here
    eng::Options o;
    // Painted every frame: the frame cost measured is a player's, drawing and all.
    std::vector<std::string> args{"--headless", "--draw-every-frame", "--seed", "1", "--save-dir", (dir / "save").string(), "--input", road};
    // A side road's frames count from its branch point: it ends by its own quit line.
    if (!branches) args.insert(args.end(), {"--frames", std::to_string(frames)});
    if (eng::parse_options(args, o, why) != 0) {
        std::filesystem::current_path(was);
        return false;
    }
    eng::GameHooks hooks;
    hooks.boot = [] {
        eng::render_set_threads(1);  // drawn on the measured thread alone: one core
        game_boot();
    };
    g_road_frame = 0;
    g_road_from = branches ? branch.at : 0;
    eng::frame_probe = road_probe;
    eng::frame_probe_begin = road_probe_begin;
    eng::release_probe = road_release_probe;
    eng::frame_done_probe = road_done_probe;
    const int status = eng::run(o, hooks);
    eng::frame_probe = nullptr;
    eng::frame_probe_begin = nullptr;
    eng::release_probe = nullptr;
    eng::frame_done_probe = nullptr;
    std::filesystem::current_path(was);
    if (status != 0) why = road + " did not play through (status " + std::to_string(status) + ")";
    return status == 0;
}

void BM_RoadSweep(benchmark::State& state) {
    const int lanes = int(state.range(0));
    if (lanes >= 16 && !bench_has_sixteen_lanes()) {
        state.SkipWithError("this CPU's widest sprite rows are 8 lanes: the lanes:8 sweep is its widest");
        return;
    }
    const char* given = std::getenv("VELMORISE_ROAD");
    const std::vector<std::string> roads = given ? std::vector<std::string>{given} : sweep_roads();
    // A folder of this run's own: two sweeps side by side must not clear each other's saves.
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("velmorise_road_sweep_" + std::to_string(::getpid()));
    if (const char* list = std::getenv("VELMORISE_ROAD_FRAMES")) {
        std::stringstream in(list);
        for (std::string n; std::getline(in, n, ',');) g_road_profiler.frames.insert(std::atol(n.c_str()));
        if (const char* c = std::getenv("VELMORISE_ROAD_CTL")) g_road_profiler.ctl = ::open(c, O_WRONLY);
        if (const char* a = std::getenv("VELMORISE_ROAD_ACK")) g_road_profiler.ack = ::open(a, O_RDONLY);
    }
    if (const char* t = std::getenv("VELMORISE_ROAD_TRACE")) {
        const std::string spec = t;
        const size_t colon = spec.rfind(':');
        const long n = colon == std::string::npos ? 20 : std::atol(spec.c_str() + colon + 1);
        std::stringstream names(spec.substr(0, colon));
        for (std::string r; std::getline(names, r, ',');) {
            if (r == "*") g_road_trace.every = n;
            else g_road_trace.left[r] = n;
        }
        if (const char* a = std::getenv("VELMORISE_ROAD_TRACE_AFTER")) g_road_trace.after = std::atol(a);
    }
    std::vector<RoadFrame> seen;
    seen.reserve(size_t(road_frames(roads.front())) + 16);
    eng::raster::set_max_lanes(lanes);
    for (auto _ : state) {
        seen.clear();
        g_road_frames = &seen;
        for (size_t k = 0; k < roads.size(); ++k) {
            g_road_now = int(k);
            std::string why;
            if (!play_road(roads[k], dir, why)) {
                state.SkipWithError(why.c_str());
                break;
            }
        }
    }
    eng::raster::set_max_lanes(16);
    eng::file_writes_wait();
    std::filesystem::remove_all(dir);
    if (seen.empty()) return;
    auto road_name = [&](int k) { return std::filesystem::path(roads[size_t(k)]).stem().string(); };
    std::map<int, RoadRoom> rooms;
    std::set<int> main_rooms;
    for (const RoadFrame& f : seen) {
        if (f.road == 0) main_rooms.insert(f.room);
        RoadRoom& r = rooms[f.room];
        ++r.frames;
        r.total += f.ms;
        if (f.ms > r.worst) r.worst = f.ms, r.worst_at = f.frame;
        if (!f.entered && f.allocs > 0) ++r.allocating, r.allocs += f.allocs, r.last_allocating = f.frame;
        r.peak_kb = std::max(r.peak_kb, f.rss_kb);
    }
    std::vector<std::pair<int, RoadRoom>> by_mean(rooms.begin(), rooms.end());
    std::sort(by_mean.begin(), by_mean.end(), [](const auto& a, const auto& b) {
        return a.second.total / double(a.second.frames) > b.second.total / double(b.second.frames);
    });
    std::printf("\nThe roads' rooms (%zu, %zu of them on the main road; %zu roads, %zu frames), sprite rows at most %d "
                "lanes, one core, ms a frame as play meets them:\n",
                rooms.size(), main_rooms.size(), roads.size(), seen.size(), lanes);
    std::printf("  %-44s %8s %8s %8s %8s\n", "", "mean", "worst", "at", "frames");
    for (const auto& [room, r] : by_mean)
        std::printf("  %-44s %8.3f %8.3f %8ld %8ld\n", road_room_name(room).c_str(), r.total / double(r.frames),
                    r.worst, r.worst_at, r.frames);
    std::printf("\nThe slowest ten rooms:\n");
    for (size_t k = 0; k < by_mean.size() && k < 10; ++k)
        std::printf("  %-44s mean %.3f ms, worst %.3f ms at frame %ld\n", road_room_name(by_mean[k].first).c_str(),
                    by_mean[k].second.total / double(by_mean[k].second.frames), by_mean[k].second.worst,
                    by_mean[k].second.worst_at);
    std::vector<RoadFrame> worst = seen;
    std::sort(worst.begin(), worst.end(), [](const RoadFrame& a, const RoadFrame& b) { return a.ms > b.ms; });
    std::printf("\nThe worst ten frames:\n");
    for (size_t k = 0; k < worst.size() && k < 10; ++k)
        std::printf("  frame %8ld  %7.3f ms  %s%s (%s, its frame %ld)\n", worst[k].frame, worst[k].ms,
                    road_room_name(worst[k].room).c_str(), worst[k].entered ? " (entering it)" : "",
                    road_name(worst[k].road).c_str(), worst[k].road_frame);
    // What a player waits for: the frame's whole work by the wall clock, the letting go after it
    // included (a shared machine's other work shows here too: compare the thread's time beside it).
    std::sort(worst.begin(), worst.end(), [](const RoadFrame& a, const RoadFrame& b) { return a.wall_ms > b.wall_ms; });
    std::printf("\nThe worst ten frames by the wall clock (the thread's own time, and the letting go, beside):\n");
    for (size_t k = 0; k < worst.size() && k < 10; ++k)
        std::printf("  frame %8ld  %7.3f ms (%.3f own, %.3f letting go; waited %ld, preempted %ld, %ld pages new)  %s%s (%s, its frame %ld)\n",
                    worst[k].frame, worst[k].wall_ms, worst[k].ms, worst[k].release_ms, worst[k].waits, worst[k].taken,
                    worst[k].faults,
                    road_room_name(worst[k].room).c_str(), worst[k].entered ? " (entering it)" : "",
                    road_name(worst[k].road).c_str(), worst[k].road_frame);
    // Frames over 4 ms by the wall clock; those the machine's other work took the core from apart
    // from those that waited on something of the game's own.
    long wall_over = 0, wall_over_waiting = 0, wall_over_own = 0;
    for (const RoadFrame& f : seen) {
        if (f.wall_ms <= 4.0) continue;
        ++wall_over;
        if (f.waits > 0) ++wall_over_waiting;
        if (f.waits == 0 && f.taken == 0) ++wall_over_own;
    }
    std::printf("  frames over 4 ms by the wall clock: %ld; of them %ld waited on something, %ld neither waited nor "
                "were preempted\n",
                wall_over, wall_over_waiting, wall_over_own);
    // Those that waited, and those the game alone made slow: the frames to look into first.
    for (const bool waited : {true, false}) {
        int shown = 0;
        for (const RoadFrame& f : worst) {
            if (f.wall_ms <= 4.0 || shown >= 10) break;
            if (waited ? f.waits == 0 : f.waits != 0 || f.taken != 0) continue;
            std::printf("    %s frame %8ld  %7.3f ms (%.3f own)  %s%s (%s, its frame %ld)\n", waited ? "waited" : "alone ",
                        f.frame, f.wall_ms, f.ms, road_room_name(f.room).c_str(), f.entered ? " (entering it)" : "",
                        road_name(f.road).c_str(), f.road_frame);
            ++shown;
        }
    }
    // VELMORISE_ROAD_SHOW=N,N...: those frames (numbered as above) as the tables give them,
    // wherever they rank, to follow one frame from run to run.
    if (const char* show = std::getenv("VELMORISE_ROAD_SHOW")) {
        std::stringstream in(show);
        for (std::string n; std::getline(in, n, ',');) {
            const long at = std::atol(n.c_str());
            if (at < 1 || size_t(at) > seen.size()) continue;
            const RoadFrame& f = seen[size_t(at - 1)];
            std::printf("  shown frame %8ld  %7.3f ms (%.3f own, %.3f letting go; waited %ld, preempted %ld, %ld pages new, "
                        "%.3f ms the sweep's record)  %s%s\n",
                        f.frame, f.wall_ms, f.ms, f.release_ms, f.waits, f.taken, f.faults, f.book_ms,
                        road_room_name(f.room).c_str(),
                        f.entered ? " (entering it)" : "");
        }
    }
    // A room's entry with what the loop then let go of the room left (pictures, the heap's trim).
    std::vector<RoadFrame> entries;
    double entry_total = 0, release_worst = 0;
    for (const RoadFrame& f : seen) {
        release_worst = std::max(release_worst, f.release_ms);
        if (f.entered) entries.push_back(f), entry_total += f.ms + f.release_ms;
    }
    std::sort(entries.begin(), entries.end(),
              [](const RoadFrame& a, const RoadFrame& b) { return a.ms + a.release_ms > b.ms + b.release_ms; });
    std::printf("\nThe worst ten room entries (%zu), with the letting go after them:\n", entries.size());
    for (size_t k = 0; k < entries.size() && k < 10; ++k)
        std::printf("  frame %8ld  %7.3f ms (%.3f letting go)  %s\n", entries[k].frame, entries[k].ms + entries[k].release_ms,
                    entries[k].release_ms, road_room_name(entries[k].room).c_str());
    std::vector<std::pair<int, RoadRoom>> by_allocating;
    for (const auto& rr : rooms)
        if (rr.second.allocating > 0) by_allocating.push_back(rr);
    std::sort(by_allocating.begin(), by_allocating.end(),
              [](const auto& a, const auto& b) { return a.second.allocating > b.second.allocating; });
    std::printf("\nRooms with frames that allocate after their entry (%zu):\n", by_allocating.size());
    for (const auto& [room, r] : by_allocating)
        std::printf("  %-44s %6ld frames of %6ld, %7ld allocations, the last at frame %ld\n",
                    road_room_name(room).c_str(), r.allocating, r.frames, r.allocs, r.last_allocating);
    // Memory as the main road meets it (the side roads play on in the same process after it).
    std::map<int, long> main_peak;
    long first_frames_kb = 0;  // the most over the road's first 150 frames, as `make run` plays them
    long main_frames = 0;
    for (const RoadFrame& f : seen) {
        if (f.road != 0) continue;
        main_peak[f.room] = std::max(main_peak[f.room], f.rss_kb);
        if (++main_frames <= 150) first_frames_kb = std::max(first_frames_kb, f.rss_kb);
    }
    std::vector<std::pair<int, long>> by_peak(main_peak.begin(), main_peak.end());
    std::sort(by_peak.begin(), by_peak.end(), [](const auto& a, const auto& b) { return a.second > b.second; });
    std::printf("\nThe main road's rooms of the most resident memory:\n");
    for (size_t k = 0; k < by_peak.size() && k < 10; ++k)
        std::printf("  %-44s %8.1f MB\n", road_room_name(by_peak[k].first).c_str(), by_peak[k].second / 1024.0);
    long peak_kb = 0;
    for (const auto& [room, kb] : main_peak) peak_kb = std::max(peak_kb, kb);
    {
        const RoadFrame* top = nullptr;
        for (const RoadFrame& f : seen)
            if (f.road == 0 && (!top || f.rss_kb > top->rss_kb)) top = &f;
        if (top)
            std::printf("  the most at frame %ld (%s), %.1f MB; over its first 150 frames %.1f MB\n", top->frame,
                        road_room_name(top->room).c_str(), top->rss_kb / 1024.0, first_frames_kb / 1024.0);
    }
    double mean_max = 0, worst_max = 0, wall_max = 0;
    long allocating = 0;
    for (const auto& [room, r] : rooms) {
        mean_max = std::max(mean_max, r.total / double(r.frames));
        worst_max = std::max(worst_max, r.worst);
        allocating += r.allocating;
    }
    for (const RoadFrame& f : seen) wall_max = std::max(wall_max, f.wall_ms);
    state.counters["peak_MB"] = double(peak_kb) / 1024.0;
    // The whole main road against its first 150 frames (what `make run` plays headless): what
    // passing room after room keeps, the figure the memory goal is set against.
    if (first_frames_kb > 0) state.counters["peak_over_first_150_frames"] = double(peak_kb) / double(first_frames_kb);
    state.counters["allocating_frames"] = double(allocating);
    state.counters["rooms"] = double(rooms.size());
    state.counters["rooms_main_road"] = double(main_rooms.size());
    state.counters["roads"] = double(roads.size());
    state.counters["wall_worst_ms"] = wall_max;
    state.counters["wall_frames_over_4ms"] = double(wall_over);
    state.counters["wall_frames_over_4ms_waiting"] = double(wall_over_waiting);
    state.counters["frames"] = double(seen.size());
    state.counters["room_mean_max_ms"] = mean_max;
    state.counters["worst_ms"] = worst_max;
    if (!entries.empty()) {
        state.counters["entry_worst_ms"] = entries.front().ms + entries.front().release_ms;
        state.counters["entry_mean_ms"] = entry_total / double(entries.size());
    }
    state.counters["release_worst_ms"] = release_worst;
}
// Both row widths: 8 lanes on any machine, then the widest the CPU has.
BENCHMARK(BM_RoadSweep)->ArgName("lanes")->Arg(8)->Arg(16)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace
