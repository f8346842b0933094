// Every layer of a room file that paints (a gray box, tiles, a picture) says its own depth: one
// left to the order of the file lands in front of the room's walkers and covers, wherever the
// file happens to list it. A layer that only holds instances paints nothing: each instance
// carries its own depth.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/base/paths.h"

namespace {

using json = nlohmann::json;

bool says_depth(const json& l) {
    if (!l.contains("properties") || !l["properties"].is_array()) return false;
    for (const json& p : l["properties"])
        if (p.value("name", "") == "depth") return true;
    return false;
}

bool paints(const json& l) {
    const std::string type = l.value("type", "");
    if (type == "tilelayer" || type == "imagelayer") return true;
    if (type != "objectgroup" || !l.contains("properties")) return false;
    for (const json& p : l["properties"])
        if (p.value("name", "") == "graybox" && p.value("value", false)) return true;
    return false;
}

void walk(const json& layers, const std::string& room, std::vector<std::string>& out) {
    if (!layers.is_array()) return;
    for (const json& l : layers) {
        if (l.value("type", "") == "group") {
            walk(l.value("layers", json::array()), room, out);
            continue;
        }
        if (paints(l) && !says_depth(l)) out.push_back(room + ": layer \"" + l.value("name", "") + "\"");
    }
}

TEST(RoomLayers, EveryLayerThatPaintsHasADepthOfItsOwn) {
    std::vector<std::string> missing;
    int rooms = 0;
    for (const auto& e : std::filesystem::directory_iterator(std::string(eng::source_dir()) + "/data/rooms")) {
        if (e.path().extension() != ".json" || e.path().filename() == "room_order.json") continue;
        std::ifstream in(e.path());
        const json j = json::parse(in, nullptr, false);
        if (!j.is_object() || !j.contains("layers")) continue;
        ++rooms;
        walk(j["layers"], e.path().stem().string(), missing);
    }
    EXPECT_GT(rooms, 200);
    for (const std::string& m : missing) ADD_FAILURE() << m << " has no depth of its own";
}

}  // namespace
