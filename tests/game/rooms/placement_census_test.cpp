// The placement census: every talker, sign, prop, scene, save point, puzzle piece, music
// starter and named layer the rooms are meant to hold, read from placement_census.json, is
// looked for in the shipped rooms. A thing counts when its room's file places it, or when
// entering the room at the entry's story state (its set-up code, its scenes and controllers
// having run for a few frames) leaves one standing. Nothing here creates what it looks for.
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/assets/sprite_index.h"
#include "engine/base/paths.h"
#include "engine/core/world.h"
#include "game/core/find.h"
#include "game/state/globals.h"
#include "tests/game/story/story_fixture.h"

namespace {

const nlohmann::json& census() {
    static const nlohmann::json j = [] {
        std::ifstream in(std::string(eng::source_dir()) + "/tests/game/rooms/placement_census.json");
        nlohmann::json r;
        in >> r;
        return r;
    }();
    return j;
}

// Whether `type` is `want` or one of its children.
bool census_is_a(const eng::TypeInfo* t, const std::string& want) {
    for (; t; t = t->parent)
        if (t->name == want) return true;
    return false;
}

class PlacementCensus : public story_test::ShippedRooms {
protected:
    static bool layer_in_file(const eng::RoomData& r, const std::string& name) {
        for (const eng::Layer& l : r.layers)
            if (l.name == name) return true;
        return false;
    }
    static bool placed_in_file(const eng::RoomData& r, const nlohmann::json& e) {
        const std::string type = e.at("object");
        const eng::TypeInfo* want = eng::type_find(type);
        for (const eng::PlacedInstance& p : r.instances) {
            const eng::TypeInfo* t = eng::type_find(p.type);
            if (!(p.type == type || (want && census_is_a(t, type)))) continue;
            if (e.contains("at") && (p.x != e["at"][0].get<double>() || p.y != e["at"][1].get<double>()))
                continue;
            if (e.contains("sprite")) continue;  // a look is chosen at creation: only a live one shows it
            return true;
        }
        return false;
    }
    // Enters the room at the entry's state and looks for a live one.
    bool standing_after_entering(const nlohmann::json& e) {
        global.plot = e.value("plot", 20.0);
        global.darkzone = e.value("dark", 1.0);
        if (e.contains("flags"))
            for (auto it = e["flags"].begin(); it != e["flags"].end(); ++it)
                global.flag[size_t(std::stoi(it.key()))] = it.value().get<double>();
        if (e.contains("party"))
            for (size_t k = 0; k < e["party"].size(); ++k) global.char_[k] = e["party"][k].get<double>();
        go(e.at("room").get<std::string>().c_str());
        frame(e.value("frames", 3));
        const std::string type = e.at("object");
        const int sprite = e.contains("sprite") ? eng::sprite_find(e["sprite"].get<std::string>()) : -1;
        bool found = false;
        eng::with<eng::Instance>([&](eng::Instance& i) {
            if (found || !census_is_a(&i.type_info(), type)) return;
            if (sprite >= 0 && i.sprite_index != sprite) return;
            if (e.contains("at") && (i.x != e["at"][0].get<double>() || i.y != e["at"][1].get<double>()))
                return;
            found = true;
        });
        return found;
    }
};

TEST_F(PlacementCensus, EveryThingTheRoomsAreMeantToHoldStandsThere) {
    const nlohmann::json& entries = census().at("entries");
    ASSERT_GT(entries.size(), 0u);
    std::vector<std::string> missing;
    for (const nlohmann::json& e : entries) {
        const std::string room = e.at("room");
        SCOPED_TRACE(room + " " + e.value("object", e.value("layer", std::string())));
        const int index = eng::world().rooms().find(room);
        const eng::RoomData* r = index >= 0 ? eng::world().rooms().get(index) : nullptr;
        // A thing its room makes only when the player earns it (a chest's screen, a solved
        // puzzle's check mark) counts when its maker stands there; the road meets the thing.
        nlohmann::json look = e;
        if (e.contains("made_by")) {
            look["object"] = e["made_by"];
            look.erase("sprite");
            look.erase("at");
        }
        bool here = false;
        if (r && e.contains("layer"))
            here = layer_in_file(*r, e["layer"]);
        else if (r)
            here = (!e.contains("made_by") || eng::type_find(e.at("object").get<std::string>())) &&
                   (placed_in_file(*r, look) || standing_after_entering(look));
        const std::string key = room + " " + e.value("object", e.value("layer", std::string())) +
                                (e.contains("sprite") ? " " + e["sprite"].get<std::string>() : "");
        bool open = false;
        for (const auto& o : census().value("open", nlohmann::json::array())) open = open || o == key;
        // The open list names what is known to be still missing; it only shrinks.
        if (here && open) missing.push_back(key + " stands now: take it off the open list");
        if (!here && !open) missing.push_back(key + " (" + e.value("what", std::string()) + ")");
        if (r && !e.contains("layer")) {
            TearDown();
            SetUp();
        }
    }
    std::string list;
    for (const std::string& m : missing) list += "\n  " + m;
    EXPECT_TRUE(missing.empty()) << missing.size() << " of " << entries.size() << " not as the census says:" << list;
}

// What the game's design names in a room but the census does not hold as an entry says why, names a
// registered type and is not an entry as well.
TEST_F(PlacementCensus, EachThingLeftOutSaysWhy) {
    for (const nlohmann::json& n : census().value("not_entries", nlohmann::json::array())) {
        const std::string room = n.at("room"), object = n.at("object");
        SCOPED_TRACE(room + " " + object);
        EXPECT_FALSE(n.value("why", std::string()).empty());
        EXPECT_NE(eng::type_find(object), nullptr) << "not a registered object type";
        for (const nlohmann::json& e : census().at("entries"))
            EXPECT_FALSE(e.value("room", std::string()) == room && e.value("object", std::string()) == object)
                << "both an entry and left out";
    }
}

}  // namespace
