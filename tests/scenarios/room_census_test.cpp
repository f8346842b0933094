// Which rooms a player walks into on the roads: the main road from a new file, and the side
// roads that branch off it (`0 branch ROAD DUMP`) and so start from its own state. Every room
// with a file is walked by one of them, or stands on the census list: rooms only the developer
// title reaches (entered here through its room picker, by input), rooms no player can enter
// (with the reason), and rooms no side road walks yet (a list that only shrinks).
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <future>
#include <map>
#include <nlohmann/json.hpp>
#include <regex>
#include <set>
#include <sstream>
#include <thread>
#include <unistd.h>

#include "engine/base/paths.h"
#include "engine/platform/platform.h"
#include "tests/scenarios/road_runs.h"
#include "tests/support/binary_path.h"

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

// The roads: the main road and every script that branches off a road.
const std::vector<fs::path>& census_roads() {
    static const std::vector<fs::path> roads = [] {
        const fs::path root = fs::path(eng::source_dir()) / "tests/scenarios";
        std::vector<fs::path> out{root / "story/whole_opening.txt"};
        static const std::regex input_line("^\\s*(\\d+)\\s+(\\S+).*$");
        for (const auto& e : fs::recursive_directory_iterator(root)) {
            if (!e.is_regular_file() || e.path().extension() != ".txt") continue;
            std::ifstream in(e.path());
            std::smatch m;
            for (std::string line; std::getline(in, line);)
                if (std::regex_match(line, m, input_line)) {
                    if (m[1] == "0" && m[2] == "branch") out.push_back(e.path());
                    break;
                }
        }
        std::sort(out.begin() + 1, out.end());
        return out;
    }();
    return roads;
}

// The rooms one road enters, in order, as the game's --rooms list gives them.
std::vector<RoadStep> rooms_entered(const fs::path& road, const fs::path& work, std::string& log) {
    const fs::path dir = work / road.stem();
    fs::create_directories(dir / "save");
    const std::string cmd = "cd " + dir.string() + " && " + velmorise_binary() +
                            " --headless --save-dir save --input " + road.string() +
                            " --rooms rooms.txt > run.log 2>&1";
    const int st = std::system(cmd.c_str());
    std::ifstream rl(dir / "run.log");
    std::stringstream ss;
    ss << rl.rdbuf();
    log = "exit " + std::to_string(st) + "\n" + ss.str();
    return road_steps_listed(dir / "rooms.txt");
}

// Rooms only the developer title reaches are entered through its room picker, by input: the
// list (L), down to the picker, right to the room, confirm. `steps` is how many rooms to the right
// of the first one offered it stands.
std::string picker_script(int steps) {
    std::string s = "0 seed 1\n10 press L\n11 release L\n";
    int f = 13;
    for (int k = 0; k < 5; ++k, f += 2) s += std::to_string(f) + " hold Down 1\n";
    for (int k = 0; k < steps; ++k, f += 2) s += std::to_string(f) + " hold Right 1\n";
    s += std::to_string(f + 2) + " press Z\n" + std::to_string(f + 3) + " release Z\n";
    s += std::to_string(f + 90) + " quit\n";
    return s;
}

std::string room_entered_from_picker(const std::string& room, int steps, const fs::path& work) {
    const fs::path dir = work / ("picker_" + room);
    fs::create_directories(dir / "save");
    std::ofstream(dir / "pick.txt") << picker_script(steps);
    const std::string cmd =
        "cd " + dir.string() + " && " + velmorise_binary() +
        " --headless --save-dir save --input pick.txt --rooms rooms.txt debug_title > run.log 2>&1";
    if (std::system(cmd.c_str()) != 0) return "";
    const std::vector<RoadStep> rooms = road_steps_listed(dir / "rooms.txt");
    return rooms.empty() ? "" : rooms.back().room;
}

// Runs the tasks a few at a time: all at once, with other tests running beside them, they would
// crowd the machine.
void run_few_at_a_time(std::vector<std::packaged_task<void()>>& tasks) {
    const unsigned most = std::clamp(eng::cpu_cores_usable() / 2, 2, 8);
    std::atomic<size_t> next{0};
    std::vector<std::thread> pool;
    for (unsigned j = 0; j < most; ++j)
        pool.emplace_back([&] {
            for (size_t k; (k = next++) < tasks.size();) tasks[k]();
        });
    for (std::thread& t : pool) t.join();
}

// What each road entered and fought, with its log, played once a process. A road the scenario
// test plays is taken from its run: one another shard is playing now is waited for once the rest
// are done.
using Runs = std::vector<std::pair<std::vector<RoadStep>, std::string>>;
const Runs& road_runs() {
    static const Runs runs = [] {
        const std::vector<fs::path>& roads = census_roads();
        const fs::path work =
            fs::temp_directory_path() / ("velmorise_census_roads_" + std::to_string(::getpid()));
        fs::remove_all(work);
        Runs out(roads.size());
        std::vector<char> later(roads.size(), 0);
        std::vector<std::packaged_task<void()>> tasks;
        for (size_t k = 0; k < roads.size(); ++k) {
            tasks.emplace_back([&, k] {
                auto& [rooms, log] = out[k];
                const RoadRooms got = shared_road_rooms(roads[k], rooms, log, false);
                if (got == RoadRooms::not_shared) rooms = rooms_entered(roads[k], work, log);
                later[k] = got == RoadRooms::being_played;
            });
        }
        run_few_at_a_time(tasks);
        for (size_t k = 0; k < roads.size(); ++k)
            if (later[k]) shared_road_rooms(roads[k], out[k].first, out[k].second, true);
        fs::remove_all(work);
        return out;
    }();
    return runs;
}

}  // namespace

TEST(RoomCensus, EveryRoomWithAFileIsWalkedByARoadOrListed) {
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "the whole road runs in the plain build";
#endif
    const fs::path src = fs::path(eng::source_dir());
    std::ifstream of(src / "data/rooms/room_order.json");
    const json order = json::parse(of);
    std::set<std::string> with_file;
    for (const json& r : order["rooms"])
        if (r.contains("file")) with_file.insert(r["name"].get<std::string>());

    std::ifstream lf(src / "tests/scenarios/room_census.json");
    const json listed = json::parse(lf);
    const json& never = listed["no_player_enters"];
    const json& pending = listed["no_road_walks_yet"];
    const json& developer = listed["developer_list"];
    // The picker offers the rooms with a file in index order, from the one after the title's.
    std::vector<std::string> offered;
    int title_at = -1;
    for (const json& r : order["rooms"]) {
        if (r["name"] == "room_title_placeholder") title_at = int(offered.size());
        if (r.contains("file")) offered.push_back(r["name"].get<std::string>());
    }
    ASSERT_GE(title_at, 0);

    const fs::path work =
        fs::temp_directory_path() / ("velmorise_census_" + std::to_string(::getpid()));
    fs::remove_all(work);
    const std::vector<fs::path>& roads = census_roads();
    const Runs& runs = road_runs();

    std::vector<std::packaged_task<void()>> tasks;
    std::vector<std::pair<std::string, std::future<std::string>>> picks;
    for (const auto& [room, why] : developer.items()) {
        const auto at = std::find(offered.begin(), offered.end(), room);
        ASSERT_NE(at, offered.end()) << room << " is on the developer list but has no file";
        const int n = int(offered.size());
        const int steps = ((int(at - offered.begin()) - (title_at + 1)) % n + n) % n;
        std::packaged_task<std::string()> t(
            [room = room, steps, &work] { return room_entered_from_picker(room, steps, work); });
        picks.emplace_back(room, t.get_future());
        tasks.emplace_back(std::move(t));
    }
    run_few_at_a_time(tasks);

    std::map<std::string, std::string> walked_by;  // room -> the first road that walks it
    std::ostringstream report;
    for (size_t k = 0; k < roads.size(); ++k) {
        const auto& [rooms, log] = runs[k];
        const std::string name = fs::relative(roads[k], src / "tests/scenarios").string();
        EXPECT_FALSE(rooms.empty()) << name << " entered no room:\n" << log;
        std::set<std::string> distinct;
        for (const RoadStep& r : rooms) distinct.insert(r.room);
        report << name << ": " << distinct.size() << " rooms\n";
        for (const RoadStep& r : rooms) walked_by.emplace(r.room, name);
    }
    for (auto& [room, entered] : picks) {
        const std::string got = entered.get();
        EXPECT_EQ(got, room)
            << room << ": the developer title's room picker does not take the player there";
        if (got == room) walked_by.emplace(room, "the developer title's room picker");
    }
    size_t walked = 0;
    for (const std::string& room : with_file) {
        const bool is_walked = walked_by.count(room) > 0;
        walked += is_walked;
        if (is_walked) {
            EXPECT_FALSE(pending.contains(room))
                << room << " is walked by " << walked_by[room] << ": take it off no_road_walks_yet";
            EXPECT_FALSE(never.contains(room)) << room << " is walked by " << walked_by[room]
                                               << ", yet listed as a room no player enters";
            EXPECT_FALSE(developer.contains(room) &&
                         walked_by[room].find(".txt") != std::string::npos)
                << room << " is walked by " << walked_by[room] << ": take it off developer_list";
        } else {
            EXPECT_TRUE(never.contains(room) || pending.contains(room))
                << room << " has a file, no road walks it, and the census list does not name it";
        }
    }
    for (const auto& [room, why] : never.items()) {
        EXPECT_TRUE(with_file.count(room)) << room << " is listed but has no file";
        EXPECT_FALSE(why.get<std::string>().empty()) << room << " is listed with no reason";
    }
    for (const auto& [room, why] : pending.items())
        EXPECT_TRUE(with_file.count(room)) << room << " is listed but has no file";

    report << "\nrooms with a file: " << with_file.size() << "; entered by input: " << walked
           << " (of them " << developer.size()
           << " through the developer title's room picker); no player enters: " << never.size()
           << "; no road walks yet: " << pending.size() << "\n\nentered:\n";
    for (const auto& [room, road] : walked_by) report << "  " << room << "  (" << road << ")\n";
    report << "\nnot walked:\n";
    for (const std::string& room : with_file)
        if (!walked_by.count(room))
            report << "  " << room << "  "
                   << (never.contains(room) ? "no player enters: " + never[room].get<std::string>()
                       : pending.contains(room) ? "no road walks it yet"
                                                : "NOT LISTED")
                   << "\n";
    // A maintainer reads where the roads go here.
    std::ofstream(fs::path(velmorise_binary()).parent_path() / "room_census.txt") << report.str();
    fs::remove_all(work);
}

namespace {

// What a script that writes its own state sets out to show: the encounters it starts, else the
// rooms it goes to with the story value it wrote before going (NaN: none written).
struct Aim {
    double battle = 0;
    std::string room;
    double plot = std::nan("");
};

std::vector<Aim> aims_of(const fs::path& script, bool& writes) {
    static const std::regex set_line("^\\s*\\d+\\s+set\\s+(\\S+)\\s+(\\S+).*$");
    static const std::regex goto_line("^\\s*\\d+\\s+goto\\s+(\\S+).*$");
    std::vector<Aim> battles, rooms;
    double plot = std::nan("");
    writes = false;
    std::ifstream in(script);
    std::smatch m;
    for (std::string line; std::getline(in, line);) {
        if (std::regex_match(line, m, set_line)) {
            writes = true;
            char* end = nullptr;
            const double v = std::strtod(m[2].str().c_str(), &end);
            if (*end != '\0') continue;
            if (m[1] == "global.plot") plot = v;
            if (m[1] == "global.encounterno") {
                Aim a;
                a.battle = v;
                battles.push_back(a);
            }
        } else if (std::regex_match(line, m, goto_line)) {
            writes = true;
            Aim a;
            a.room = m[1].str();
            a.plot = plot;
            rooms.push_back(a);
        }
    }
    return battles.empty() ? rooms : battles;
}

// Whether some road meets the aim, and which.
std::string road_meeting(const Aim& a, const std::vector<fs::path>& roads, const Runs& runs,
                         const fs::path& root) {
    for (size_t k = 0; k < roads.size(); ++k)
        for (const RoadStep& s : runs[k].first) {
            const bool met = a.battle != 0
                                 ? s.battle == a.battle
                                 : s.room == a.room && (std::isnan(a.plot) || s.plot == a.plot);
            if (met) return fs::relative(roads[k], root).generic_string();
        }
    return "";
}

// The story values at which the roads enter a room, for the report.
std::string story_values_entered(const std::string& room, const Runs& runs) {
    std::set<double> plots;
    for (const auto& [steps, log] : runs)
        for (const RoadStep& s : steps)
            if (s.room == room && s.battle == 0) plots.insert(s.plot);
    if (plots.empty()) return "no road enters it";
    std::ostringstream o;
    o << "roads enter it at story";
    for (double p : plots) o << " " << p;
    return o.str();
}

std::string aim_text(const Aim& a) {
    std::ostringstream o;
    if (a.battle != 0)
        o << "encounter " << a.battle;
    else if (std::isnan(a.plot))
        o << a.room;
    else
        o << a.room << " at story " << a.plot;
    return o.str();
}

}  // namespace

// A script that writes its own state (`set`, `goto`) shows a scene, a battle or a screen at an
// exact state; a player still has to reach that scene by input. So each such script's battle
// is fought, or its rooms entered at the story value it writes, on some road, or the script is
// listed with the reason no road gets there (a developer tool, a state no player meets).
TEST(RoomCensus, WhatEachWrittenStateScriptShowsIsReachedByARoadOrListed) {
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "the whole road runs in the plain build";
#endif
    const fs::path src = fs::path(eng::source_dir()), root = src / "tests/scenarios";
    std::ifstream lf(root / "written_state.json");
    const json ledger = json::parse(lf);
    const json& unmet = ledger["no_player_reaches"];
    const json& pending = ledger["no_road_walks_yet"];
    const std::vector<fs::path>& roads = census_roads();
    const Runs& runs = road_runs();

    std::vector<fs::path> scripts;
    for (const auto& e : fs::recursive_directory_iterator(root))
        if (e.is_regular_file() && e.path().extension() == ".txt") scripts.push_back(e.path());
    std::sort(scripts.begin(), scripts.end());

    std::ostringstream reached, not_reached;
    size_t writing = 0, met = 0;
    std::set<std::string> writers;
    for (const fs::path& script : scripts) {
        bool writes = false;
        const std::vector<Aim> aims = aims_of(script, writes);
        if (!writes) continue;
        ++writing;
        const std::string name = fs::relative(script, root).generic_string();
        writers.insert(name);
        std::string by, missed;
        for (const Aim& a : aims) {
            const std::string road = road_meeting(a, roads, runs, root);
            if (road.empty())
                missed += (missed.empty() ? "" : "; ") + aim_text(a) +
                          (a.battle != 0 ? "" : " (" + story_values_entered(a.room, runs) + ")");
            else if (by.find(road) == std::string::npos)
                by += (by.empty() ? "" : ", ") + road;
        }
        const bool all_met = !aims.empty() && missed.empty();
        met += all_met;
        if (all_met) {
            EXPECT_FALSE(unmet.contains(name) || pending.contains(name))
                << name << ": a road reaches what it shows (" << by << "): take it off written_state.json";
            reached << "  " << name << "  (" << by << ")\n";
        } else {
            const std::string what = aims.empty() ? "no battle or room of its own" : missed;
            EXPECT_TRUE(unmet.contains(name) || pending.contains(name))
                << name << " writes its own state, and no road reaches " << what
                << ": play it from a road's state, or list it in written_state.json";
            not_reached << "  " << name << "  " << what
                        << (unmet.contains(name) ? "\n      no player reaches it: " + unmet[name].get<std::string>()
                                                 : pending.contains(name) ? "\n      no road walks it yet" : "")
                        << "\n";
        }
    }
    for (const json* list : {&unmet, &pending})
        for (const auto& [name, why] : list->items()) {
            EXPECT_TRUE(writers.count(name)) << name << " is listed but does not write its own state";
            EXPECT_FALSE(list == &unmet && why.get<std::string>().empty()) << name << " is listed with no reason";
        }
    std::map<double, std::string> fought;  // encounter -> the first road that fights it
    for (size_t k = 0; k < roads.size(); ++k)
        for (const RoadStep& s : runs[k].first)
            if (s.battle != 0) fought.emplace(s.battle, fs::relative(roads[k], root).generic_string());
    std::ofstream out(fs::path(velmorise_binary()).parent_path() / "written_state.txt");
    out << "scripts that write their own state: " << writing << "; what they show is reached by a road: " << met
        << "; not reached, each with its reason: " << writing - met << "\n\nreached:\n"
        << reached.str() << "\nnot reached:\n"
        << not_reached.str() << "\nencounters fought on the roads:\n";
    for (const auto& [n, road] : fought) out << "  " << n << "  (" << road << ")\n";
}
