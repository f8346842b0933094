// Every field room a player walks in ships the menu object of its world, placed after the
// player (it puts the followers beside it), so the menu key always has a menu to open.
#include <gtest/gtest.h>
#include "engine/base/paths.h"

#include <algorithm>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace {

using nlohmann::json;

// Reads the room order file, flattens each field room's layers into one list of object types and
// checks the menu object against that list. types_in_order takes a layer's own objects before
// those of its nested layers, so a position in the list stands for placement order. The test picks
// the wanted menu from the room's area and skips areas that have none.
std::vector<std::string> types_in_order(const json& layers) {
    std::vector<std::string> out;
    for (const auto& l : layers) {
        if (l.value("type", "") == "objectgroup")
            for (const auto& o : l["objects"]) out.push_back(o.value("type", ""));
        if (l.contains("layers")) {
            auto inner = types_in_order(l["layers"]);
            out.insert(out.end(), inner.begin(), inner.end());
        }
    }
    return out;
}

TEST(MenuRooms, EveryFieldRoomHoldsItsWorldsMenuAfterThePlayer) {
    const std::string dir = std::string(eng::source_dir()) + "/data/rooms/";
    std::ifstream in(dir + "room_order.json");
    json order = json::parse(in);
    int checked = 0;
    for (const auto& r : order["rooms"]) {
        if (!r.contains("file")) continue;
        std::string area = r["area"];
        std::string want = area == "lightworld"                             ? "obj_overworldc"
                           : (area == "castletown" || area == "cyberfield") ? "obj_darkcontroller"
                                                                            : "";
        if (want.empty()) continue;
        std::ifstream f(dir + r["file"].get<std::string>());
        auto types = types_in_order(json::parse(f)["layers"]);
        auto player = std::find(types.begin(), types.end(), "obj_mainchara");
        // A room without the player object has nothing to place a menu after, so it is left out of
        // the count.
        if (player == types.end()) continue;
        std::string other = want == "obj_overworldc" ? "obj_darkcontroller" : "obj_overworldc";
        EXPECT_EQ(std::count(types.begin(), types.end(), want), 1) << r["name"];
        // The search starts at the player, so a menu placed before it is not found.
        EXPECT_NE(std::find(player, types.end(), want), types.end())
            << r["name"] << ": after the player";
        EXPECT_EQ(std::count(types.begin(), types.end(), other), 0) << r["name"];
        ++checked;
    }
    // Without this the test would pass with every room skipped.
    EXPECT_GT(checked, 0);
}

}  // namespace
