// The choice sweep and the curious player, run over the main road as `make test` runs them:
// every choice box the road meets answered each way and by cancel, and a fixed sample of the
// road's states played on by seeded players. A finding not listed below with its reason fails;
// every finding names the input script that shows it, which the game plays back the same.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <future>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <unistd.h>
#include <utility>
#include <vector>

#include "engine/base/paths.h"
#include "tests/support/binary_path.h"

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

// Findings known and being mended elsewhere: a kind, a room ("" for any) and why it stays.
struct ExplorerKnown {
    const char* kind;
    const char* room;
    const char* why;
};
const ExplorerKnown kExplorerKnown[] = {
    {"walked_through_person", "room_dw_castle_west_cliff",
     "the society's man flies up off the cliff after his talk, through where Vrell stands: he moves onto Vrell, "
     "who is let step off him"},
    {"story_room", "room_dw_cyber_battle_maze_2",
     "the second battle maze is open from the cyber field at story 51; every road walks it at 55 (for the integrator)"},
    {"story_room", "room_dw_cyber_maze_rhythm",
     "the rhythm maze is open from the cyber field at story 51; every road walks it at 55 (for the integrator)"},
    {"story_room", "room_castle_tutorial",
     "the castle town is walked freely from the arrival (story 8): the square's own routes before story 12 lead "
     "there; the road walks it at 15"},
    {"story_room", "room_dw_castle_east_door",
     "the square's east door is open from the arrival (story 8), as the square is; the road walks it at 15"},
    {"walked_through_wall", "room_dw_cyber_post_music_boss_slide",
     "the slide sets the party down across the floor's edge blocks at its foot: the slide moves them there, not the "
     "walk (for the integrator)"},
    {"layout", "room_dw_city_traffic_3",
     "on the alternate route two lines of a frozen foe talked to in the third crossing stand one over the other "
     "(a layout finding for the room's owner)"},
    {"layout", "room_dw_mansion_darkbulb_3",
     "a button's control hints stay drawn while the rival's taunt about the held blue piece opens its box over them "
     "(met once the room's plaque drew a curious player to the buttons; a layout finding for the puzzle's owner)"},
    {"layout", "room_ylvbathroom",
     "after running the tap, the mother's line read on at once lies under the small face (a layout finding for the "
     "integrator)"},
};

bool explorer_known(const json& f) {
    for (const ExplorerKnown& k : kExplorerKnown)
        if (f.value("kind", "") == k.kind && (k.room[0] == 0 || f.value("room", "") == k.room)) return true;
    return false;
}

fs::path explorer_work(const std::string& name) {
    fs::path d = fs::temp_directory_path() / ("velmorise_explorer_" + name + "_" + std::to_string(getpid()));
    fs::remove_all(d);
    fs::create_directories(d / "save");
    return d;
}

// Plays `road` (under tests/scenarios) with the explorer's `mode`; the run ends by itself once the
// road's input, or its last dump asked for, is over.
json explorer_run(const fs::path& dir, const std::string& road_name, const std::string& mode) {
    const fs::path road = fs::path(eng::source_dir()) / "tests/scenarios" / road_name;
    const std::string cmd = "cd " + dir.string() + " && " + velmorise_binary() + " --headless --save-dir save" +
                            " --input " + road.string() +
                            " --layout-check --explore-jobs 4 --explore-out out " + mode + " > run.log 2>&1";
    const int st = std::system(cmd.c_str());
    EXPECT_EQ(st, 0) << cmd;
    std::ifstream in(dir / "out/summary.json");
    return json::parse(in, nullptr, false);
}

std::string explorer_unlisted(const json& summary) {
    std::ostringstream o;
    for (const json& f : summary["findings"])
        if (!explorer_known(f))
            o << f.value("kind", "") << " in " << f.value("room", "") << " at frame " << f.value("frame", 0L) << ": "
              << f.value("detail", "") << "\n  " << f.value("script", "") << "\n";
    return o.str();
}

}  // namespace

TEST(ChoiceSweep, EveryAnswerOfEveryBoxOnTheMainRoadLeadsOn) {
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "the whole road runs in the plain build";
#endif
    // The main road, and beside it the alternate route, whose roads each branch from the one
    // before and sweep only their own stretch.
    const char* alt_roads[] = {"altroute/alt_city_road.txt", "altroute/alt_rival_road.txt", "altroute/alt_road.txt",
                               "altroute/alt_final.txt", "altroute/alt_route_road.txt"};
    const fs::path main_dir = explorer_work("sweep_main");
    auto alt = std::async(std::launch::async, [&] {
        std::vector<json> out;
        for (const char* road : alt_roads) {
            const fs::path dir = explorer_work("sweep_alt");
            out.push_back(explorer_run(dir, road, "--choice-sweep"));
            fs::remove_all(dir);
        }
        return out;
    });
    const json main = explorer_run(main_dir, "story/whole_opening.txt", "--choice-sweep");
    const std::vector<json> route = alt.get();
    ASSERT_TRUE(main.is_object()) << "no summary";
    auto say = [](const json& s) {
        std::printf("choice sweep: %s: %ld boxes, %ld answers, %zu findings\n", s["road"].get<std::string>().c_str(),
                    long(s["choices"]), long(s["answers"]), s["findings"].size());
    };
    say(main);
    long route_choices = 0, route_answers = 0;
    for (const json& s : route) {
        ASSERT_TRUE(s.is_object()) << "no summary";
        say(s);
        route_choices += long(s["choices"]);
        route_answers += long(s["answers"]);
    }
    const std::pair<long, long> sums[] = {{long(main["choices"]), long(main["answers"])}, {route_choices, route_answers}};
    for (const auto& [choices, answers] : sums) {
        // The roads meet the closet's question, the library's, the shops', the battles' and more.
        EXPECT_GE(choices, 10);
        // Each box at least two ways and by cancel.
        EXPECT_GE(answers, 3 * choices);
    }
    EXPECT_EQ(explorer_unlisted(main), "");
    for (const json& s : route) EXPECT_EQ(explorer_unlisted(s), "");
    fs::remove_all(main_dir);
}

TEST(Explorer, ASampleOfTheMainRoadsStatesHoldsTogether) {
    // Under the sanitizers, where the whole road is too slow, the chapter's first states: there a
    // sanitizer's report ends the player's copy, which is a finding.
#if defined(__SANITIZE_ADDRESS__)
    const char* sample = "wakeup,yard,lobby,arrival_done";
    const long dumps = 4, frames = 600;
#else
    const char* sample = "arrival_done,castle_2f,street,cyber_kb3_check,cyber_musical_door,city_arrival,"
                         "ca_m2,ca_q4,cb_saved,cb_maze_far_side,mc_solved2,roof_arrive,ending_bathroom";
    const long dumps = 13, frames = 1800;
#endif
    const fs::path dir = explorer_work("sample");
    const json s = explorer_run(dir, "story/whole_opening.txt",
                                "--explore 1,2 --explore-frames " + std::to_string(frames) + " --explore-dumps " + sample);
    ASSERT_TRUE(s.is_object()) << "no summary in " << dir;
    std::printf("explorer: %ld dumps, %ld players, %ld frames, %zu findings\n", long(s["dumps"]), long(s["copies"]),
                long(s["frames"]), s["findings"].size());
    EXPECT_EQ(long(s["dumps"]), dumps);
    EXPECT_EQ(long(s["copies"]), 2 * dumps);
    EXPECT_EQ(long(s["frames"]), 2 * dumps * frames);
    EXPECT_EQ(explorer_unlisted(s), "");

    // What a player played plays back the same: the script leaves Vrell where the player left him.
    int replayed = 0;
    for (const json& f : s["played"]) {
        if (!f.contains("player") || replayed >= 2) continue;
        ++replayed;
        const std::string script = f["script"];
        const fs::path play = dir / ("replay" + std::to_string(replayed));
        fs::create_directories(play / "save");
        const std::string cmd = "cd " + fs::path(script).parent_path().string() + " && " + velmorise_binary() +
                                " --headless --save-dir " + (play / "save").string() + " --input " + script +
                                " --trace " + (play / "trace.txt").string() + " > " + (play / "run.log").string() +
                                " 2>&1";
        ASSERT_EQ(std::system(cmd.c_str()), 0) << cmd;
        std::ifstream tr(play / "trace.txt");
        std::string line, last;
        while (std::getline(tr, line))
            if (!line.empty()) last = line;
        std::istringstream ls(last);
        long frame = 0;
        std::string room;
        double x = 0, y = 0;
        ls >> frame >> room >> x >> y;
        EXPECT_EQ(room, f.value("room", "")) << script;
        EXPECT_DOUBLE_EQ(x, f["player"][0].get<double>()) << script;
        EXPECT_DOUBLE_EQ(y, f["player"][1].get<double>()) << script;
    }
    EXPECT_EQ(replayed, 2) << "no play to play back";
    fs::remove_all(dir);
}
