// The visibility census over a fixed sample of the main road's states and the teacup tower's, as
// `make test` runs it (about 35 s: the road is played to the lab once, the tower's side road
// beside it, each thing drawn at each sampled dump taken out of one frame in a forked copy). Every thing the room draws there must change the frame:
// a thing covered by another, standing outside the room, or drawn over the whole-view cover is
// a finding, and one not listed below with its reason fails. `tools/visibility_census.py` runs
// every dump of every road.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

#include "engine/base/paths.h"
#include "tests/support/binary_path.h"

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

// The road's states sampled: the rooms whose scenery a gray box or a cover once hid, each where
// the party stands on the road.
const char* const kSample[] = {
    "cyber_after_capture.json",   // the arrival's second room: its backdrop
    "cyber_cup_ride.json",        // the first battle maze, its floor under the backdrop's black
    "cyber_cup_top.json",         // and its top, under the open sky
    "cyber_queenscreen.json",     // the queen-screen maze's backdrop
    "cyber_pobaden.json",         // the virus maze's blinking arrows
    "cyber_musical_door.json",    // the coaster layers
    "cyber_zinkat_battle.json",   // the zinkat battle room's floor
    "cyber_post_music.json",      // the slide's corridor: backdrop, fireworks, their shadows
    "cyber_post_music_slide.json",  // the slide's lower floor
    "cb_road_in.json",            // the fountain street's skyline
    "cb_ride_two_done.json",      // the jam's line of cars, driven back behind the scenery
    "cb_pb1_scene1.json",         // the first post-baseball room's rising balloons
    "cb_pb1_far.json",            // and its fireworks
    "cb_pb2_in.json",             // the second's
    "acid_rejoined.json",         // the acid lake's exit: the fountain and mansion skylines
    "acid_upstairs.json",         // the mansion's 4F-C skyline
    "queen_queen_room.json",      // 4F-D's
    "ending_lab.json",            // the lab's furniture under the scene's covers
};

// Findings that stand, with the words that say why: the kind, the room ("" for any), the thing
// and what covers it ("" for any).
struct Standing {
    const char* kind;
    const char* room;
    const char* thing;
    const char* by;
    const char* why;
};
const Standing kStanding[] = {
    {"outside the view", "room_dw_cyber_battle_maze_1", "obj_parallaxer_layer_cyber", "",
     "the ground strip's band starts at the room's setting (ymodifier -100) and rises with the camera above the "
     "room's top; its black below y + 440 stands behind the backdrop's own black from y 360"},
    {"outside the view", "room_dw_cyber_maze_queenscreen", "obj_marker", "",
     "the fireworks' shadow painter's front markers wait at the painter's place until they are lit; the room's "
     "painter stands at its corner"},
    {"outside the view", "room_dw_city_traffic_4", "obj_caradventure_car", "",
     "the Queen's car waits left of the room until the ride's scene drives it in"},
    {"outside the view", "room_dw_city_traffic_4", "obj_npc_sign", "",
     "the car's sign is made 200 above the camera and waits there until the car parks"},
    {"outside the view", "room_dw_city_traffic_4", "obj_marker", "",
     "the bridge's two girders scroll left as the second ride stops on the bridge, and keep moving off the room"},
    {"outside the view", "room_dw_mansion_east_4f_d", "obj_actor", "",
     "the scene makes Ulwick's actor 200 above the camera, to walk him down into the view"},
    {"covered", "room_dw_city_traffic_4", "obj_ch2_room_city_traffic_jam", "layer GrayBox",
     "when the second ride ends, the jam's line of cars reappears behind the scenery (depth 9001250) and stays "
     "there"},
    {"covered", "room_dw_city_postbaseball_1", "obj_cybercity_balloon", "layer GrayBox",
     "the rising balloons are made behind the room (depth 1100000): they show over the open void beside the west "
     "walkway and pass behind the floor above it"},
    {"covered", "room_dw_city_postbaseball_1", "obj_firework", "layer GrayBox",
     "that room's rockets and bursts are drawn behind the room too (depth 1100000), each launched at a random "
     "column: one that bursts over the floor rather than the void is hidden by it"},
    {"covered", "room_dw_cyber_teacup_final", "obj_parallaxer_layer_cyber", "obj_parallaxer_layer_cyber",
     "the tower's sky is black above y 2100, over the cloud strip: the top of the climb opens on the dark, the far "
     "city alone at its right"},
    {"covered", "room_lw_computer_lab", "", "obj_marker",
     "the wake-up scene starts white: the overlay at depth 100 covers the room until its 30-frame fade"},
    {"covered", "", "", "obj_fadeout", "the screen fades to black between rooms"},
};

bool standing(const json& f) {
    for (const Standing& s : kStanding)
        if (f.value("kind", "") == s.kind && (!*s.room || f.value("room", "") == s.room) &&
            (!*s.thing || f.value("thing", "") == s.thing) && (!*s.by || f.value("by", "") == s.by))
            return true;
    return false;
}

// Side roads' states, each run beside the road: the teacup tower's foot and top, where the party
// leaves the last cup, and the police station's cell with its dogs behind the bars.
struct SideSample {
    const char* script;
    std::vector<const char*> dumps;
};
const SideSample kSideSamples[] = {
    {"side/cyber_slide_ring.txt", {"teacups.json", "teacups_top.json"}},
    {"side/town_rooms.txt", {"police.json"}},
};

std::string joined(const char* const* names, size_t n) {
    std::string out;
    for (size_t i = 0; i < n; ++i) out += (out.empty() ? "" : ",") + std::string(names[i]);
    return out;
}

// The last frame at which `road` dumps one of `names` (0 when none stands there).
long last_dump(const fs::path& road, const char* const* names, size_t n) {
    long last = 0;
    std::ifstream r(road);
    for (std::string line; std::getline(r, line);) {
        std::istringstream ls(line);
        long frame = 0;
        std::string cmd, name;
        if (!(ls >> frame >> cmd >> name) || cmd != "dump") continue;
        for (size_t i = 0; i < n; ++i)
            if (name == names[i]) last = std::max(last, frame);
    }
    return last;
}

// Reads one run's census: each finding not standing fails; returns the things looked at and
// adds each dump looked at to `seen`.
long read_census(const fs::path& file, std::set<std::string>& seen) {
    std::ifstream in(file);
    long things = 0;
    for (std::string line; std::getline(in, line);) {
        const json f = json::parse(line, nullptr, false);
        if (!f.is_object()) continue;
        if (f.contains("looked")) {
            seen.insert(f.value("dump", ""));
            things += f.value("looked", 0L);
            continue;
        }
        if (f.contains("kind") && !standing(f)) ADD_FAILURE() << line;
    }
    return things;
}

TEST(VisibilityCensus, EveryThingDrawnAtTheSampledRoadStatesIsSeen) {
    const fs::path dir = fs::temp_directory_path() / ("velmorise_visibility_" + std::to_string(getpid()));
    fs::remove_all(dir);
    const fs::path scenarios = fs::path(eng::source_dir()) / "tests/scenarios";
    const fs::path road = scenarios / "story/whole_opening.txt";
    const size_t n_road = std::size(kSample);
    // The road plays only as far as its last sampled dump, wherever a re-timing has moved it.
    const long last = last_dump(road, kSample, n_road);
    ASSERT_GT(last, 0) << "no sampled dump stands in the road";
    auto run = [&](const std::string& name, const fs::path& script, const std::string& dumps,
                   const std::string& frames) {
        fs::create_directories(dir / name / "save");
        return "(cd " + (dir / name).string() + " && " + velmorise_binary() + " --headless --save-dir save" +
               frames + " --input " + script.string() + " --visibility census.jsonl --visibility-dumps " + dumps +
               " > run.log 2>&1) & p" + name + "=$!; ";
    };
    // The runs go side by side, so the side roads cost the test little time of their own.
    std::string cmd = "r=0; " + run("road", road, joined(kSample, n_road), " --frames " + std::to_string(last + 5));
    std::string waits;
    for (size_t i = 0; i < std::size(kSideSamples); ++i) {
        const SideSample& side = kSideSamples[i];
        const fs::path script = scenarios / side.script;
        ASSERT_GT(last_dump(script, side.dumps.data(), side.dumps.size()), 0) << "no sampled dump in " << side.script;
        const std::string name = "side" + std::to_string(i);
        cmd += run(name, script, joined(side.dumps.data(), side.dumps.size()), "");
        waits += "wait $p" + name + " || r=1; ";
    }
    cmd += "wait $proad || r=1; " + waits + "exit $r";
    ASSERT_EQ(std::system(cmd.c_str()), 0) << cmd;
    std::set<std::string> seen;
    const long things = read_census(dir / "road/census.jsonl", seen);
    for (const char* d : kSample) EXPECT_TRUE(seen.count(d)) << "the census never looked at " << d;
    EXPECT_GT(things, 200) << "things drawn at the sampled states";
    for (size_t i = 0; i < std::size(kSideSamples); ++i) {
        std::set<std::string> side_seen;
        read_census(dir / ("side" + std::to_string(i)) / "census.jsonl", side_seen);
        for (const char* d : kSideSamples[i].dumps)
            EXPECT_TRUE(side_seen.count(d)) << "the census never looked at " << kSideSamples[i].script << " " << d;
    }
    fs::remove_all(dir);
}

}  // namespace
