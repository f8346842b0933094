// The choice sweep and the curious player, run over the main road as `make test` runs them:
// every choice box the road meets answered each way and by cancel, and a fixed sample of the
// road's states played on by seeded players. A finding not listed below with its reason fails;
// every finding names the input script that shows it, which the game plays back the same.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <future>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/wait.h>
#include <unistd.h>
#include <utility>
#include <vector>

#include "engine/base/paths.h"
#include "tests/support/binary_path.h"
#include "tests/support/known_layout_findings.h"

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
     "at story 51 the second battle maze is entered only into its south passage, from keyboard room 3's door, and "
     "the passage's block keeps the party off the floor; every road walks the floor at 55"},
    {"story_room", "room_dw_cyber_maze_rhythm",
     "the rhythm maze is open from the cyber field at story 51; every road walks it at 55 (for the integrator)"},
    {"story_room", "room_castle_tutorial",
     "the castle town is walked freely from the arrival (story 8): the square's own routes before story 12 lead "
     "there; the road walks it at 15"},
    {"story_room", "room_dw_castle_west_cliff",
     "the changed square's west door has no story condition: from the reunion (story 12) the cliff is open, and "
     "the south line holds only the way south until the castle has been shown; the road walks the cliff at 15 "
     "(explore/west_cliff_open_before_the_castle.txt)"},
    {"story_room", "room_dw_castle_east_door",
     "the square's east door is open from the arrival (story 8), as the square is; the road walks it at 15"},
    {"census_door", "room_dw_cyber_keyboard_puzzle_3",
     "the south door leads into the second battle maze's south passage, which the maze's block shuts off from its "
     "floor until a panel on the floor's side is examined: at 51 the party gets no further than the passage (the "
     "roads walk the maze's floor from 55)"},
    {"census_door", "room_dw_akwen_castle_2f",
     "the upper floor at story 14 holds the party back only from walking back left of its trigger line, to see "
     "Zunka's room first; Vrell's and Hoxby's doors stand right of that line beside hers and nothing closes them "
     "(the road enters them at 15)"},
    {"census_door", "room_dw_akwen_castle_1f",
     "once the arrival remark is over (13) the ground floor closes no door: its room events are that remark and "
     "the cake, so the dungeon stairs stand open before the tour upstairs (the road goes down at 15)"},
    {"census_door", "room_dw_cyber_musical_shop",
     "the street's door into the music shop stands open from the street's first visit: nothing closes it before "
     "the trio invite the party (the road goes in at 60)"},
    {"census_door", "room_dw_mansion_east_3f",
     "the projection room's door at the hall's west end stands left of the rival's trigger line (x 415); the hall "
     "closes only the exit behind the party, so the door is open before the scene (the road goes in at 125)"},
    {"census_boxed_in", "room_dw_mansion_vrellroom",
     "captive: Vrell stands in the capsule's block, which keeps him from walking until Hoxby is used from the "
     "menu and the block goes"},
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
    int st = std::system(cmd.c_str());
    // The road's own layout findings that are known and being mended end its run with 3; any
    // other finding still fails.
    if (WIFEXITED(st) && WEXITSTATUS(st) == 3) {
        std::ifstream log(dir / "run.log");
        bool all_known = true;
        for (std::string line; std::getline(log, line);)
            if (line.find(": layout check: ") != std::string::npos && !known_layout::known_finding(road_name, line)) {
                ADD_FAILURE() << road_name << ": " << line;
                all_known = false;
            }
        if (all_known) st = 0;
    }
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
#if !defined(__SANITIZE_ADDRESS__)
    // The census walks to every door the player's step touches, by input: at the castle's upper
    // floor at story 13 the way to the bedrooms crosses Akwen's surprise, which takes the story
    // on before any door, so none of them is a door before the road; the stairs back down are
    // walked through.
    const json& census = s["census"];
    EXPECT_LE(long(census["walked"]), long(census["doors"]));
    EXPECT_GT(long(census["through"]), 0);
    EXPECT_LT(long(census["through"]), long(census["walked"]));
    for (const json& f : s["findings"])
        EXPECT_FALSE(f.value("kind", "") == "census_door" && f.value("tag", "").find("-castle_2f-") != std::string::npos)
            << f.dump();
#endif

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

namespace {

// The program run in `dir` on its little road (`as`: as another account); its status and what it printed.
int run_in(const fs::path& dir, const std::string& args, std::string& out, const std::string& as = "") {
    const std::string cmd = "cd " + dir.string() + " && timeout 60 " + as + velmorise_binary() +
                            " --headless --frames 50 --save-dir save --input road.txt " + args + " 2>&1";
    FILE* p = popen(cmd.c_str(), "r");
    char buf[512];
    while (p && fgets(buf, sizeof buf, p)) out += buf;
    const int st = p ? pclose(p) : -1;
    return WIFEXITED(st) ? WEXITSTATUS(st) : -1;
}

// The explorer's files and the steering tool's moments go by the tool outputs' rules: a link
// at their path is neither followed nor replaced, a folder is kept, a pipe nobody reads is
// refused at once, a folder for the explorer's files that is no folder is refused before the
// road plays, and each such failure is said and fails the run.
// A door the floor reaches only from an arrival marker is walked by input the way that sets the
// player down there: in the second battle maze at story 55 keyboard room 3's door stands in the
// south passage, which the party enters at marker w; out by the maze's west door and back in
// there, the walk reaches keyboard room 3, and it is no finding (the road has been there).
TEST(Explorer, ADoorReachedOnlyFromAMarkerIsWalkedByWayOfIt) {
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "the whole road runs in the plain build";
#endif
    const fs::path dir = explorer_work("markers");
    const json s = explorer_run(dir, "story/whole_opening.txt",
                                "--explore 1 --explore-frames 30 --explore-markers --explore-dumps cyber_shortcut_closed");
    ASSERT_TRUE(s.is_object()) << "no summary in " << dir;
    const json& census = s["census"];
    EXPECT_GT(long(census["marker_doors"]), 0) << census.dump();
    EXPECT_GT(long(census["marker_through"]), 0) << census.dump();
    EXPECT_EQ(explorer_unlisted(s), "");
    fs::remove_all(dir);
}

TEST(ExplorerFiles, WhatStandsAtItsPathsIsKeptAndAFailureFailsTheRun) {
    const fs::path dir = fs::temp_directory_path() / ("velmorise_explorefiles_" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    std::ofstream(dir / "road.txt") << "0 seed 1\n5 dump a.json\n40 quit\n";
    std::ofstream(dir / "victim") << "keep";
    std::ofstream(dir / "a_file") << "x";
    const std::string explore = "--explore 1 --explore-frames 30 --explore-out out";
    enum Kind { link, folder, deaf_pipe, full_device };
    const struct Case {
        const char* what;
        std::string args;  // the run
        const char* at;    // what is planted, under the run's folder ("" for nothing)
        Kind kind;
        const char* says;
    } cases[] = {
        {"an empty folder name", "--explore 1 --explore-out ''", "", link, "option --explore-out needs a folder"},
        {"a file as the folder", "--explore 1 --explore-out a_file", "", link, "--explore-out a_file is not a folder"},
        {"a device as the folder", "--explore 1 --explore-out /dev/full", "", link, "is not a folder"},
        {"a link at the summary", explore, "out/summary.json", link, "summary.json: is a link"},
        {"a folder at the summary", explore, "out/summary.json", folder, "summary.json: is a folder"},
        {"a link at the findings", explore, "out/findings.jsonl", link, "findings.jsonl: is a link"},
        {"a link at a player's log", explore, "out/road-a-s1.log", link, "road-a-s1.log: is a link"},
        {"a link at a player's script", explore, "out/road-a-s1.input", link, "road-a-s1.input: is a link"},
        {"a pipe nobody reads at a player's script", explore, "out/road-a-s1.input", deaf_pipe,
         "road-a-s1.input: is a pipe that nothing reads"},
        {"a full device at the summary", explore, "out/summary.json", full_device, "summary.json: No space left"},
        {"a full device at a player's script", explore, "out/road-a-s1.input", full_device,
         "road-a-s1.input: No space left"},
        {"a link at the moments", "--moments-out moments.txt", "moments.txt", link, "moments.txt: is a link"},
        {"a folder at the moments", "--moments-out moments.txt", "moments.txt", folder, "moments.txt: is a folder"},
        {"a pipe nobody reads at the moments", "--moments-out moments.txt", "moments.txt", deaf_pipe,
         "moments.txt: is a pipe that nothing reads"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove_all(dir / "out");
        fs::remove_all(dir / "moments.txt");
        fs::create_directories(dir / "out");
        const fs::path at = dir / c.at;
        if (*c.at) {
            if (c.kind == link) {
                fs::create_symlink(dir / "victim", at);
            } else if (c.kind == folder) {
                fs::create_directories(at);
            } else if (c.kind == deaf_pipe) {
                ASSERT_EQ(::mkfifo(at.c_str(), 0600), 0);
            } else if (::mknod(at.c_str(), S_IFCHR | 0666, ::makedev(1, 7)) != 0) {
                continue;  // no device of our own where we may not make one
            }
        }
        std::string out;
        EXPECT_EQ(run_in(dir, c.args, out), 2) << out;
        EXPECT_NE(out.find(c.says), std::string::npos) << out;
        EXPECT_EQ(out.find("terminate"), std::string::npos) << out;
        if (*c.at) {
            const fs::file_type want = c.kind == link        ? fs::file_type::symlink
                                       : c.kind == folder    ? fs::file_type::directory
                                       : c.kind == deaf_pipe ? fs::file_type::fifo
                                                             : fs::file_type::character;
            EXPECT_EQ(fs::symlink_status(at).type(), want);
        }
        std::ifstream v(dir / "victim");
        EXPECT_EQ(std::string(std::istreambuf_iterator<char>(v), {}), "keep");
    }
    // With nothing in the way the same runs are clean.
    fs::remove_all(dir / "out");
    fs::remove_all(dir / "moments.txt");
    std::string out;
    EXPECT_EQ(run_in(dir, explore, out), 0) << out;
    EXPECT_TRUE(fs::is_regular_file(dir / "out" / "summary.json"));
    EXPECT_TRUE(fs::is_regular_file(dir / "out" / "road-a-s1.input"));
    EXPECT_EQ(run_in(dir, "--moments-out moments.txt", out), 0) << out;
    // A device at the summary takes it as it is, and stays a device.
    fs::remove_all(dir / "out");
    fs::create_directories(dir / "out");
    if (::mknod((dir / "out" / "summary.json").c_str(), S_IFCHR | 0666, ::makedev(1, 3)) == 0) {
        out.clear();
        EXPECT_EQ(run_in(dir, explore, out), 0) << out;
        EXPECT_EQ(fs::symlink_status(dir / "out" / "summary.json").type(), fs::file_type::character);
    }
    // A folder for its files that nobody may write in: refused before the road plays (as root,
    // run as an account that may not write there).
    if (::geteuid() == 0 && ::access("/usr/bin/setpriv", X_OK) == 0) {
        fs::remove_all(dir / "out");
        fs::create_directories(dir / "out");
        fs::permissions(dir, fs::perms::all);
        fs::permissions(dir / "road.txt", fs::perms::all);
        fs::permissions(dir / "out", fs::perms::owner_read | fs::perms::owner_exec | fs::perms::others_read |
                                         fs::perms::others_exec);
        out.clear();
        EXPECT_EQ(run_in(dir, explore, out, "setpriv --reuid=65534 --regid=65534 --clear-groups "), 2) << out;
        EXPECT_NE(out.find("findings.jsonl: " + std::string(std::strerror(EACCES))), std::string::npos) << out;
        EXPECT_TRUE(fs::is_empty(dir / "out"));
    }
    fs::remove_all(dir);
}

// The explorer's options that cannot mean what they say are refused by name before the road
// plays: a count past any machine's, a dump line the road has not, its own options without it.
TEST(ExplorerFiles, OptionsThatCannotBeMetAreRefusedSayingWhy) {
    const fs::path dir = fs::temp_directory_path() / ("velmorise_exploreopts_" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    std::ofstream(dir / "road.txt") << "0 seed 1\n5 dump a.json\n40 quit\n";
    const struct {
        std::string args, says;
    } cases[] = {
        {"--explore 1 --explore-jobs 2147483648", "option --explore-jobs needs a whole number from 1 to 4096"},
        {"--explore 1 --explore-jobs 0", "option --explore-jobs needs a whole number"},
        {"--explore 1 --explore-dumps a,b", "--explore-dumps: road.txt has no line 'dump b'"},
        {"--explore-out out", "option --explore-out is the explorer's: give it with --explore SEEDS"},
        {"--explore-frames 30", "option --explore-frames is the explorer's"},
    };
    for (const auto& c : cases) {
        std::string out;
        EXPECT_EQ(run_in(dir, c.args, out), 2) << c.args << "\n" << out;
        EXPECT_NE(out.find(c.says), std::string::npos) << c.args << "\n" << out;
        EXPECT_FALSE(fs::exists(dir / "a.json")) << c.args << ": the road did not play";
    }
    fs::remove_all(dir);
}

}  // namespace
