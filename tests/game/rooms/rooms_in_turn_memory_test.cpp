// Walking through many rooms keeps the memory of a few: the pictures a room left behind are let
// go at the next room change, so what the sprites hold follows the rooms at hand.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <regex>
#include <string>
#include <vector>

#include "engine/base/paths.h"
#include "tests/support/binary_path.h"

namespace {

namespace fs = std::filesystem;

// What --report says the sprite pictures held: at most, and at the end (KiB).
bool rooms_in_turn_pictures(const std::vector<std::string>& rooms, long& peak, long& end) {
    const fs::path dir = fs::path(testing::TempDir()) / "rooms_in_turn_memory";
    fs::create_directories(dir / "save");
    std::ofstream script(dir / "walk.txt");
    script << "0 seed 1\n";
    long frame = 2;
    for (const std::string& r : rooms) {
        script << frame << " goto " << r << "\n";
        frame += 4;
    }
    script.close();
    const std::string cmd = std::string(velmorise_binary()) + " --headless --report --frames " +
                            std::to_string(frame + 2) + " --save-dir " + (dir / "save").string() +
                            " --input " + (dir / "walk.txt").string() + " 2>&1";
    FILE* p = popen(cmd.c_str(), "r");
    if (!p) return false;
    std::string out;
    char buf[512];
    while (fgets(buf, sizeof buf, p)) out += buf;
    const int st = pclose(p);
    std::smatch m;
    static const std::regex said(R"(sprite pictures (\d+) KiB at most, (\d+) KiB at the end)");
    if (!WIFEXITED(st) || WEXITSTATUS(st) != 0 || !std::regex_search(out, m, said)) {
        ADD_FAILURE() << out.substr(0, 2000);
        return false;
    }
    peak = std::stol(m[1]);
    end = std::stol(m[2]);
    return true;
}

TEST(RoomsInTurn, PicturesHeldFollowTheRoomsAtHandNotEveryRoomSeen) {
    std::vector<std::string> all;
    for (const auto& e : fs::directory_iterator(fs::path(eng::source_dir()) / "data" / "rooms"))
        if (e.path().extension() == ".json" && e.path().stem().string().rfind("room_", 0) == 0)
            all.push_back(e.path().stem().string());
    std::sort(all.begin(), all.end());
    ASSERT_GE(all.size(), 100u);
    // Fifty rooms from all over the world, and the heaviest of them on its own.
    std::vector<std::string> fifty;
    for (size_t i = 0; i < 50; ++i) fifty.push_back(all[i * all.size() / 50]);
    long peak = 0, end = 0;
    ASSERT_TRUE(rooms_in_turn_pictures(fifty, peak, end));
    long single = 0;
    for (const std::string& r : fifty) {
        long p = 0, e = 0;
        ASSERT_TRUE(rooms_in_turn_pictures({r}, p, e));
        single = std::max(single, p);
    }
    // Two rooms' pictures stand together at a change (the one left, the one entered), never the
    // fifty rooms' all at once; the walk's end holds no more than one room does.
    EXPECT_LE(peak, 2 * single) << "one room at most " << single << " KiB";
    EXPECT_LE(end, single) << "one room at most " << single << " KiB";
}

}  // namespace
