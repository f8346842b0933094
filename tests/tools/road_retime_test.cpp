// tools/road_retime.py lines a road script up again after a change in how the player moves:
// here the change is the walking sprites' mask box (the whole sprite before, the feet after),
// which makes a walk up into a door in the top wall take longer.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <regex>
#include <sstream>
#include <string>
#include <unistd.h>

#include "engine/base/paths.h"
#include "tests/support/binary_path.h"
#include "tests/support/test_dir.h"

namespace {

namespace rt_fs = std::filesystem;

// A few frames after the whole sprite has touched the door.
constexpr int kRetimeRelease = 88;

const char* const kRetimeWalkers[] = {"spr_vrelld", "spr_vrellr", "spr_vrellu", "spr_vrelll"};

// A copy of the game's data whose light-world walking sprites have `bbox` (none: the whole sprite).
void retime_data_copy(const rt_fs::path& to, const nlohmann::json& bbox) {
    rt_fs::copy(rt_fs::path(eng::source_dir()) / "data", to, rt_fs::copy_options::recursive);
    const rt_fs::path cat = to / "sprites.d" / "overworld.json";
    nlohmann::json j;
    std::ifstream(cat) >> j;
    for (const char* s : kRetimeWalkers) {
        if (bbox.is_null()) j[s].erase("bbox");
        else j[s]["bbox"] = bbox;
    }
    std::ofstream(cat) << j.dump(1);
}

std::string retime_read(const rt_fs::path& p) {
    std::ifstream in(p);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// The frame of the script's first line `<frame> WHAT`, -1 without one.
long retime_frame_of(const std::string& script, const std::string& what) {
    std::smatch m;
    if (!std::regex_search(script, m, std::regex("(^|\\n)(\\d+) " + what + "(\\n|$)"))) return -1;
    return std::stol(m[2].str());
}

struct RetimeRun {
    int status = -1;
    std::string out;
};

class RoadRetime : public ::testing::Test {
protected:
    void SetUp() override {
        top = fresh_test_dir("velmorise_retime_");
        dir = top / "scenarios";  // a scenario tree of its own: the game follows roads only within one
        rt_fs::create_directories(dir);
        retime_data_copy(dir / "old_data", nullptr);
        retime_data_copy(dir / "new_data", nlohmann::json::array({3, 24, 15, 37}));
    }
    void TearDown() override { rt_fs::remove_all(top); }

    void write(const std::string& name, const std::string& text) { std::ofstream(dir / name) << text; }

    // Its trial runs follow the suite's bound on games at a time, as the scenario scripts do.
    static std::string jobs() {
        const char* e = std::getenv("VELMORISE_SCENARIO_JOBS");
        return e && std::atoi(e) >= 1 ? " --jobs " + std::to_string(std::atoi(e)) : "";
    }

    RetimeRun retime(const std::string& script, const std::string& old_script, const std::string& old_data = "old_data",
                     const std::string& new_data = "new_data", const std::string& more = "") {
        const std::string cmd = "python3 " + (rt_fs::path(eng::source_dir()) / "tools" / "road_retime.py").string() + " " +
                                (dir / script).string() + " --old-script " + (dir / old_script).string() +
                                " --old-data " + (dir / old_data).string() + " --new-data " + (dir / new_data).string() +
                                " --binary " + velmorise_binary() + jobs() + more + " 2>&1";
        RetimeRun r;
        FILE* p = popen(cmd.c_str(), "r");
        if (!p) return r;
        char buf[512];
        while (fgets(buf, sizeof buf, p)) r.out += buf;
        const int st = pclose(p);
        r.status = WIFEXITED(st) ? WEXITSTATUS(st) : -1;
        return r;
    }

    rt_fs::path top, dir;
};

// Vrell stands under the hospital hallway's door in the top wall and walks up; the release
// comes a few frames after the whole sprite's top has touched the door.
const char* const kRetimeWalkUp =
    "#frames 260\n"
    "0 seed 1\n"
    "2 goto room_hospital_hallway\n"
    "20 set obj_mainchara.x 300\n"
    "20 set obj_mainchara.y 200\n"
    "40 press Up\n"
    "REL release Up\n"
    "200 dump through.json\n"
    "250 dump later.json\n"
    "#expect through.json:room.name != room_hospital_hallway\n"
    "#expect through.json:globals.interact == 0\n";

std::string retime_walk_up(int release) {
    return std::regex_replace(kRetimeWalkUp, std::regex("REL"), std::to_string(release));
}

TEST_F(RoadRetime, AWalkThatNoLongerReachesTheDoorIsStretchedAndTheRestMovesWithIt) {
    const std::string road = retime_walk_up(kRetimeRelease);
    write("old.txt", road);
    write("road.txt", road);
    const RetimeRun r = retime("road.txt", "old.txt");
    EXPECT_EQ(r.status, 0) << r.out;
    const std::string after = retime_read(dir / "road.txt");
    const long by = retime_frame_of(after, "release Up") - kRetimeRelease;
    EXPECT_GT(by, 0) << after << r.out;
    // Everything after the walk moved by as much; the checks name dumps, so they stay.
    EXPECT_EQ(retime_frame_of(after, "dump through.json"), 200 + by) << after;
    EXPECT_EQ(retime_frame_of(after, "dump later.json"), 250 + by) << after;
    EXPECT_NE(after.find("#frames " + std::to_string(260 + by)), std::string::npos) << after;
    EXPECT_NE(after.find("#expect through.json:room.name != room_hospital_hallway"), std::string::npos);
    EXPECT_EQ(retime_frame_of(after, "press Up"), 40);
}

// A re-timing cut off after its first move carries on from its state file: the move it made
// stands, and is not made a second time.
TEST_F(RoadRetime, ARetimingCutOffCarriesOnWithoutMovingTwice) {
    const std::string road = retime_walk_up(kRetimeRelease);
    write("old.txt", road);
    write("road.txt", road);
    const std::string state = " --state " + (dir / "state.json").string();
    const RetimeRun cut = retime("road.txt", "old.txt", "old_data", "new_data", " --tries 1" + state);
    const std::string after_cut = retime_read(dir / "road.txt");
    ASSERT_GT(retime_frame_of(after_cut, "release Up"), kRetimeRelease) << cut.out;
    const RetimeRun on = retime("road.txt", "old.txt", "old_data", "new_data", state);
    EXPECT_EQ(on.status, 0) << on.out;
    EXPECT_NE(on.out.find("carrying on"), std::string::npos) << on.out;
    EXPECT_EQ(retime_read(dir / "road.txt"), after_cut) << on.out;
    // A script changed since (a line mended by hand) is said to have changed.
    write("road.txt", after_cut + "# mended\n");
    EXPECT_NE(retime("road.txt", "old.txt", "old_data", "new_data", state).out.find("changed since"), std::string::npos);
}

TEST_F(RoadRetime, AScriptTheChangeDoesNotMoveIsLeftAsItIs) {
    const std::string road = retime_walk_up(kRetimeRelease);
    write("old.txt", road);
    write("road.txt", road);
    const RetimeRun r = retime("road.txt", "old.txt", "old_data", "old_data");
    EXPECT_EQ(r.status, 0) << r.out;
    EXPECT_EQ(retime_read(dir / "road.txt"), road);
}

TEST_F(RoadRetime, AMomentTheNewRunNeverMeetsFailsTheTool) {
    // The old run went through the door; the new one walks into the wall beside it.
    write("old.txt", retime_walk_up(kRetimeRelease));
    std::string road = retime_walk_up(kRetimeRelease);
    road = std::regex_replace(road, std::regex("obj_mainchara.x 300"), "obj_mainchara.x 100");
    write("road.txt", road);
    const RetimeRun r = retime("road.txt", "old.txt");
    EXPECT_EQ(r.status, 1) << r.out;
    EXPECT_NE(r.out.find("is not met in the new run"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("#expect fails: through.json:room.name"), std::string::npos) << r.out;
}

TEST_F(RoadRetime, AMomentNeverMetFailsTheToolEvenWhenNoExpectationNamesIt) {
    const std::string unchecked = std::regex_replace(retime_walk_up(kRetimeRelease), std::regex("#expect[^\n]*\n"), "");
    write("old.txt", unchecked);
    write("road.txt", std::regex_replace(unchecked, std::regex("obj_mainchara.x 300"), "obj_mainchara.x 100"));
    const RetimeRun r = retime("road.txt", "old.txt");
    EXPECT_EQ(r.status, 1) << r.out;
    EXPECT_NE(r.out.find("not lined up"), std::string::npos) << r.out;
}

TEST_F(RoadRetime, ASideRoadCountsItsFramesFromItsBranchInEachRun) {
    // The side road branches in the room the walk led to and walks back down through its door:
    // once its road is re-timed, its own lines need nothing moved, and its checks hold.
    const std::string old_road = retime_walk_up(kRetimeRelease);
    write("old.txt", old_road);
    write("road.txt", old_road);
    ASSERT_EQ(retime("road.txt", "old.txt").status, 0);
    const std::string side = "0 branch road.txt through.json\n"
                             "10 press Down\n"
                             "20 release Down\n"
                             "60 dump side.json\n"
                             "70 quit\n"
                             "#expect side.json:room.name == room_hospital_hallway\n"
                             "#expect side.json:instances[obj_mainchara].y == 90\n";
    write("side.txt", side);
    std::string old_side = side;
    old_side.replace(old_side.find("road.txt"), 8, "old.txt");
    write("old_side.txt", old_side);
    const RetimeRun r = retime("side.txt", "old_side.txt");
    EXPECT_EQ(r.status, 0) << r.out;
    EXPECT_EQ(retime_read(dir / "side.txt"), side);
}

}  // namespace
