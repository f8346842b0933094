// The road sweep: the main road played whole, headless, as its scenario test plays it, and every
// frame's cost (one core) noted against the room it ends in: each room's mean and worst frame as play meets
// it, story scenes and room entries included, then the slowest ten rooms and the worst ten
// frames. VELMORISE_ROAD=path plays another road.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "engine/base/paths.h"
#include "engine/core/frame_probe.h"
#include "engine/core/world.h"
#include "engine/harness/options.h"
#include "engine/harness/run.h"
#include "engine/render/draw.h"
#include "game/startup/startup.h"

namespace {

struct RoadRoom {
    long frames = 0;
    double total = 0, worst = 0;
    long worst_at = 0;
};
struct RoadFrame {
    double ms;
    long frame;
    int room;
    bool entered;
};

std::vector<RoadFrame>* g_road_frames = nullptr;

void road_probe(double ms, int room, bool entered) {
    g_road_frames->push_back({ms, long(g_road_frames->size()) + 1, room, entered});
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
    const eng::RoomData* rd = eng::world().rooms().get(room);
    return rd ? rd->name : "(none)";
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
    const std::filesystem::path dir = std::filesystem::temp_directory_path() / "velmorise_road_sweep";
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir / "save");
    const std::filesystem::path was = std::filesystem::current_path();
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
        const int status = eng::run(o, hooks);
        eng::frame_probe = nullptr;
        std::filesystem::current_path(was);
        if (status != 0) state.SkipWithError("the road did not play through");
    }
    std::map<int, RoadRoom> rooms;
    for (const RoadFrame& f : seen) {
        RoadRoom& r = rooms[f.room];
        ++r.frames;
        r.total += f.ms;
        if (f.ms > r.worst) r.worst = f.ms, r.worst_at = f.frame;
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
    double mean_max = 0, worst_max = 0;
    for (const auto& [room, r] : rooms) {
        mean_max = std::max(mean_max, r.total / double(r.frames));
        worst_max = std::max(worst_max, r.worst);
    }
    state.counters["rooms"] = double(rooms.size());
    state.counters["frames"] = double(seen.size());
    state.counters["room_mean_max_ms"] = mean_max;
    state.counters["worst_ms"] = worst_max;
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_RoadSweep)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace
