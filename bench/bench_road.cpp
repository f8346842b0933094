// The road sweep: the main road played whole, headless, as its scenario test plays it, and every
// frame's cost (one core) noted against the room it ends in: each room's mean and worst frame as play meets
// it, story scenes and room entries included, then the slowest ten rooms and the worst ten
// frames; and the frames that allocate once a room is entered, room by room (a room's first
// frames may fill caches; a room that allocates frame after frame is a fault).
// VELMORISE_ROAD=path plays another road. To profile chosen frames alone:
//   mkfifo ctl ack; VELMORISE_ROAD_FRAMES=41211,41212 VELMORISE_ROAD_CTL=ctl VELMORISE_ROAD_ACK=ack
//     perf record -D -1 --control fifo:ctl,ack -g ./velmorise_bench --benchmark_filter=RoadSweep
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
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
#include "engine/harness/options.h"
#include "engine/harness/run.h"
#include "engine/render/render_batch.h"
#include "game/startup/startup.h"
#include "tests/engine/core/alloc_counter.h"

long bench_allocations();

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
};

std::vector<RoadFrame>* g_road_frames = nullptr;
// Names noted as the road meets each room: the world is taken down when the run ends.
std::map<int, std::string> g_road_names;

long g_road_allocs_at = 0;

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

void road_probe_begin() {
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
}

void road_probe(double ms, int room, bool entered) {
    const long allocs = bench_allocations() - g_road_allocs_at;
    if (g_road_trace.on) {
        alloc_counter::trace(0);
        *g_road_trace.on -= allocs;
        g_road_trace.on = nullptr;
    }
    if (g_road_profiler.on) {
        g_road_profiler.say("disable\n");
        g_road_profiler.on = false;
    }
    g_road_frames->push_back({ms, long(g_road_frames->size()) + 1, room, entered, allocs, road_rss_kb()});
    if (!g_road_names.count(room)) {
        const eng::RoomData* rd = eng::world().rooms().get(room);
        g_road_names[room] = rd ? rd->name : "(none)";
    }
}

void road_release_probe(double ms) {
    if (!g_road_frames->empty()) g_road_frames->back().release_ms += ms;
}

// The frame count the road's header gives (#frames N).
long road_frames(const std::string& path) {
    std::ifstream in(path);
    std::string line;
    while (std::getline(in, line))
        if (line.rfind("#frames ", 0) == 0) return std::atol(line.c_str() + 8);
    return 0;
}


std::string road_room_name(int room) {
    auto it = g_road_names.find(room);
    return it != g_road_names.end() ? it->second : "(none)";
}

void BM_RoadSweep(benchmark::State& state) {
    const char* given = std::getenv("VELMORISE_ROAD");
    const std::string road =
        given ? given : std::string(eng::source_dir()) + "/tests/scenarios/story/whole_opening.txt";
    const long frames = road_frames(road);
    if (frames <= 0) {
        state.SkipWithError(("no #frames in " + road).c_str());
        return;
    }
    // A folder of this run's own: two sweeps side by side must not clear each other's saves.
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("velmorise_road_sweep_" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir / "save");
    const std::filesystem::path was = std::filesystem::current_path();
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
    seen.reserve(size_t(frames) + 16);
    for (auto _ : state) {
        seen.clear();
        std::filesystem::current_path(dir);  // the road's dumps land here
        eng::Options o;
        std::string err;
        if (eng::parse_options({"--headless", "--seed", "1", "--frames", std::to_string(frames), "--save-dir",
                                (dir / "save").string(), "--input", road},
                               o, err) != 0) {
            std::filesystem::current_path(was);
            state.SkipWithError(err.c_str());
            return;
        }
        eng::GameHooks hooks;
        hooks.boot = [] {
            eng::render_set_threads(1);  // drawn on the measured thread alone: one core
            game_boot();
        };
        g_road_frames = &seen;
        eng::frame_probe = road_probe;
        eng::frame_probe_begin = road_probe_begin;
        eng::release_probe = road_release_probe;
        const int status = eng::run(o, hooks);
        eng::frame_probe = nullptr;
        eng::frame_probe_begin = nullptr;
        eng::release_probe = nullptr;
        std::filesystem::current_path(was);
        if (status != 0) state.SkipWithError("the road did not play through");
    }
    std::map<int, RoadRoom> rooms;
    for (const RoadFrame& f : seen) {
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
    std::printf("\nThe road's rooms (%zu), one core, ms a frame as play meets them:\n", rooms.size());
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
        std::printf("  frame %8ld  %7.3f ms  %s%s\n", worst[k].frame, worst[k].ms, road_room_name(worst[k].room).c_str(),
                    worst[k].entered ? " (entering it)" : "");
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
    std::vector<std::pair<int, RoadRoom>> by_peak(rooms.begin(), rooms.end());
    std::sort(by_peak.begin(), by_peak.end(),
              [](const auto& a, const auto& b) { return a.second.peak_kb > b.second.peak_kb; });
    std::printf("\nThe rooms of the most resident memory:\n");
    for (size_t k = 0; k < by_peak.size() && k < 10; ++k)
        std::printf("  %-44s %8.1f MB\n", road_room_name(by_peak[k].first).c_str(), by_peak[k].second.peak_kb / 1024.0);
    if (!seen.empty()) {
        const RoadFrame& top = *std::max_element(seen.begin(), seen.end(),
                                                 [](const RoadFrame& a, const RoadFrame& b) { return a.rss_kb < b.rss_kb; });
        std::printf("  the most at frame %ld (%s), %.1f MB; after the first frame %.1f MB\n", top.frame,
                    road_room_name(top.room).c_str(), top.rss_kb / 1024.0, seen.front().rss_kb / 1024.0);
    }
    double mean_max = 0, worst_max = 0;
    long allocating = 0, peak_kb = 0;
    for (const auto& [room, r] : rooms) {
        mean_max = std::max(mean_max, r.total / double(r.frames));
        worst_max = std::max(worst_max, r.worst);
        allocating += r.allocating;
        peak_kb = std::max(peak_kb, r.peak_kb);
    }
    state.counters["peak_MB"] = double(peak_kb) / 1024.0;
    // The whole road against its first room alone: what passing room after room keeps.
    if (!seen.empty() && rooms[seen.front().room].peak_kb > 0)
        state.counters["peak_over_first_room"] = double(peak_kb) / double(rooms[seen.front().room].peak_kb);
    state.counters["allocating_frames"] = double(allocating);
    state.counters["rooms"] = double(rooms.size());
    state.counters["frames"] = double(seen.size());
    state.counters["room_mean_max_ms"] = mean_max;
    state.counters["worst_ms"] = worst_max;
    if (!entries.empty()) {
        state.counters["entry_worst_ms"] = entries.front().ms + entries.front().release_ms;
        state.counters["entry_mean_ms"] = entry_total / double(entries.size());
    }
    state.counters["release_worst_ms"] = release_worst;
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_RoadSweep)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace
