#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <regex>
#include <set>
#include <sstream>

#include "engine/audio/audio.h"
#include "engine/core/collision.h"
#include "engine/core/set_up_codes.h"
#include "engine/base/random.h"
#include "engine/harness/dump.h"
#include "engine/base/paths.h"
#include "engine/render/surface.h"
#include "game/overworld/doors.h"
#include "game/overworld/interact.h"
#include "game/overworld/markers.h"
#include "game/core/flags.h"
#include "game/core/room_ids.h"
#include "ow_fixture.h"
#include "engine/assets/image.h"

using namespace ow_test;
namespace fs = std::filesystem;

namespace {

// Sets the player down with the top-left corner of his mask box (his feet) at (x, y).
void feet_at(eng::Instance& p, double x, double y) {
    p.x += x - p.bbox_left();
    p.y += y - p.bbox_top();
}

std::set<std::string> order_names() {
    std::ifstream in(std::string(eng::source_dir()) + "/data/rooms/room_order.json");
    auto j = nlohmann::json::parse(in);
    std::set<std::string> out;
    for (const auto& r : j["rooms"]) out.insert(r["name"].get<std::string>());
    return out;
}

TEST(OverworldRoomOrder, EveryRoomNameInTheCodeIsARoom) {
    const std::set<std::string> names = order_names();
    const std::regex lit("\"(room_[A-Za-z0-9_]+)\"");
    std::set<std::string> missing;
    for (const auto& e :
         fs::recursive_directory_iterator(fs::path(eng::source_dir()) / "game")) {
        if (!e.is_regular_file()) continue;
        std::ifstream in(e.path());
        std::string line;
        while (std::getline(in, line)) {
            if (line.find("f.add(") != std::string::npos) continue;  // field names, not rooms
            for (std::sregex_iterator m(line.begin(), line.end(), lit), end; m != end; ++m)
                if (!names.count((*m)[1]))
                    missing.insert((*m)[1].str() + " in " + e.path().filename().string());
        }
    }
    for (const auto& m : missing) ADD_FAILURE() << m;
}

TEST(OverworldRoomOrder, LetteredNeighboursAndSpares) {
    std::ifstream in(std::string(eng::source_dir()) + "/data/rooms/room_order.json");
    auto rooms = nlohmann::json::parse(in)["rooms"];
    std::map<std::string, int> at;
    for (size_t k = 0; k < rooms.size(); ++k) at[rooms[k]["name"]] = int(k);
    // Rooms joined by lettered doors lie next to each other in the order.
    struct Pair {
        const char* a;
        const char* b;
        int step;
    };
    for (Pair p : {Pair{"room_vrellroom", "room_vrellhallway", 1},
                   {"room_vrellhallway", "room_ylvhouse", 1},
                   {"room_ylvhouse", "room_ylvbathroom", 1},
                   {"room_town_north", "room_town_mid", 1},
                   {"room_town_mid", "room_town_south", 1},
                   {"room_hospital_lobby", "room_hospital_hallway", 1},
                   {"room_schoollobby", "room_ylvaneclass", 1},
                   {"room_dw_castle_area_1", "room_dw_castle_area_2", 1}})
        EXPECT_EQ(at[p.b] - at[p.a], p.step) << p.a << " -> " << p.b;
    // The first room holds the start-up.
    EXPECT_EQ(rooms[0]["file"], "room_init.json");
}

class RoomFiles : public Field {
protected:
    void SetUp() override {
        Field::SetUp();
        std::string err;
        ASSERT_TRUE(eng::world().rooms().load(eng::data_path("rooms"), err)) << err;
    }
    int idx(const std::string& name) { return eng::world().rooms().find(name); }
    obj_doorparent* door(const std::string& type_name, int n = 0) {
        eng::TypeInfo* t = eng::type_find(type_name);
        return t ? static_cast<obj_doorparent*>(eng::world().find(*t, n)) : nullptr;
    }
};

TEST_F(RoomFiles, LoadWithoutWarningsAndCarryTheirStableIds) {
    for (const auto& w : eng::world().rooms().warnings()) ADD_FAILURE() << w;
    EXPECT_EQ(eng::world().rooms().count(), 277);
    for (int i = 0; i < eng::world().rooms().count(); ++i) {
        const eng::RoomData* r = eng::world().rooms().get(i);
        ASSERT_NE(r, nullptr) << i;
        EXPECT_EQ(r->stable_id, scr_get_id_by_room_index(i)) << r->name;
    }
}

TEST_F(RoomFiles, EveryPlacedRoutedDoorMatchesARule) {
    for (int i = 0; i < eng::world().rooms().count(); ++i) {
        const eng::RoomData* r = eng::world().rooms().get(i);
        if (!r->loaded) continue;
        for (double plot : {0.0, 100.0, 200.0}) {
            global = Globals();
            global.chapter = 2;
            global.plot = plot;
            enter(i);
            eng::with<obj_doorroutedparent>([&](obj_doorroutedparent& d) {
                int code = -1;
                EXPECT_FALSE(ow_route(d.table(), r->name, d, code).empty())
                    << r->name << " " << d.object_name() << " at " << d.x << "," << d.y;
            });
        }
    }
}

TEST_F(RoomFiles, LightWorldDoorSettings) {
    struct Case {
        const char* room;
        const char* type;
        int n;
        double preset, facing, delay, post;
        bool fades;
    };
    const Case cases[] = {
        {"room_vrellhallway", "obj_doorB", 0, 1, -1, -1, -1, false},
        {"room_vrellhallway", "obj_doorA", 0, 2, 0, -1, -1, false},
        {"room_ylvbathroom", "obj_doorB", 0, -1, 1, 12, 5, false},
        {"room_town_vrellyard", "obj_doorD", 0, -1, 3, -1, 5, false},
        {"room_town_mid", "obj_doorC", 0, 1, -1, -1, -1, true},
        {"room_ylvaneclass", "obj_doorB", 0, 1, 0, -1, -1, false},
        {"room_library", "obj_doorX", 0, 2, -1, -1, -1, false},
        {"room_dw_akwen_castle_1f", "obj_doorW", 0, 2, -1, -1, -1, false},
        {"room_dw_akwen_castle_1f", "obj_doorW", 1, 2, -1, -1, -1, false},
        {"room_dw_akwen_castle_2f", "obj_doorW", 0, 1, -1, -1, -1, false},
        {"room_dw_akwen_castle_2f", "obj_doorW", 2, -1, -1, -1, -1, false},
        {"room_dw_akwen_castle_2f", "obj_doorB", 0, 2, -1, -1, -1, false},
    };
    for (const Case& c : cases) {
        // Before the drive to school the yard's doors are taken away; they stand from then on.
        global.plot = std::string(c.room) == "room_town_vrellyard" ? 2 : 0;
        enter(idx(c.room));
        obj_doorparent* d = door(c.type, c.n);
        ASSERT_NE(d, nullptr) << c.room << " " << c.type;
        EXPECT_EQ(d->doorPreset, c.preset) << c.room;
        EXPECT_EQ(d->doorFacing, c.facing) << c.room;
        EXPECT_EQ(d->doorDelay, c.delay) << c.room;
        EXPECT_EQ(d->doorPostDelay, c.post) << c.room;
        EXPECT_EQ(d->doorFadeMusic.truthy(), c.fades) << c.room;
    }
}

TEST_F(RoomFiles, CastleUpperFloorSplatDoor) {
    enter(idx("room_dw_akwen_castle_2f"));
    obj_doorparent* d = door("obj_doorW", 2);
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->doorSound.str(), "snd_splat");
    global.darkzone = 1;
    auto* p = eng::find<obj_mainchara>(0);
    feet_at(*p, d->bbox_left(), d->bbox_top());
    frame();
    EXPECT_TRUE(played("snd_splat"));
}

TEST_F(RoomFiles, SchoolDoorFadesTheMusicOnlyBeforeTheEnd) {
    for (double plot : {199.0, 200.0}) {
        global.plot = plot;
        enter(idx("room_town_school"));
        obj_doorparent* d = door("obj_doorX");
        ASSERT_NE(d, nullptr);
        EXPECT_EQ(d->doorFadeMusic.truthy(), plot < 200) << plot;
        EXPECT_EQ(ow_entrance_code(d->doorEntrance), 24);
        // Evaluated at set-up: a later plot change does not reach it.
        global.plot = 300;
        EXPECT_EQ(d->doorFadeMusic.truthy(), plot < 200);
    }
}

TEST_F(RoomFiles, TesterDoorPresetOnesOwnDelayAndSounds) {
    enter(idx("room_cutscene_tester"));
    obj_doorparent* d = door("obj_doorAny");
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->doorRoom, idx("room_vrellhallway"));
    EXPECT_EQ(d->doorDelay, 30);
    EXPECT_EQ(d->doorFacing, 2);
    EXPECT_EQ(ow_entrance_code(d->doorEntrance), 1);
}

}  // namespace

namespace {

// Where a door of a loaded room leads and by which code, as its leave alarm would decide.
bool door_target(obj_doorparent& d, const std::string& room, int& target, int& code) {
    auto& order = eng::world().rooms();
    int here = eng::world().room();
    code = -1;
    if (auto* r = dynamic_cast<obj_doorroutedparent*>(&d)) {
        code = r->own_code();
        if (d.doorEntrance.is_string() || d.doorEntrance.num() != -1)
            code = ow_entrance_code(d.doorEntrance);
        int c = -1;
        std::string t = ow_route(r->table(), room, *r, c);
        if (c != -1) code = c;
        target = order.find(t);
        return target >= 0;
    }
    if (d.is<obj_doorAny>()) {
        target = int(d.doorRoom);
        code = d.doorEntrance.is_string() || d.doorEntrance.num() != -1
                   ? ow_entrance_code(d.doorEntrance)
                   : 1;
        return target >= 0;
    }
    static const std::pair<const char*, int> steps[] = {
        {"obj_doorA", 1},         {"obj_doorB", -1},         {"obj_doorC", 2},
        {"obj_doorD", -2},        {"obj_doorE", 3},          {"obj_doorF", -3},
        {"obj_doorA_musfade", 1}, {"obj_doorB_musfade", -1}, {"obj_doorC_musfade", 2},
        {"obj_doorD_musfade", -2}};
    for (auto [name, step] : steps)
        if (d.object_name() == name) {
            int r = here;
            for (int k = 0; k < std::abs(step) && r >= 0; ++k)
                r = step > 0 ? order.next(r) : order.previous(r);
            target = r;
            code = d.own_code();
            if (d.doorEntrance.is_string() || d.doorEntrance.num() != -1)
                code = ow_entrance_code(d.doorEntrance);
            return r >= 0;
        }
    return false;
}

bool has_marker(const eng::RoomData& r, int code) {
    static const char* letters = "ABCDEF";
    std::string want;
    if (code >= 1 && code <= 6) want = std::string("obj_marker") + letters[code - 1];
    if (code >= 18 && code <= 23) want = std::string("obj_marker") + char('r' + (code - 18));
    if (code == 24) want = "obj_markerX";
    for (const auto& pi : r.instances) {
        if (!want.empty() && pi.type == want) return true;
        if (pi.type == "obj_markerAny" && int(pi.frame) == code) return true;
    }
    return false;
}

// Rooms still to be built by their areas (data/pending_names.json): a door may lead there
// before the room has its file; its arrival is checked once the file ships.
const std::set<std::string>& pending_rooms() {
    static const std::set<std::string> names = [] {
        std::set<std::string> out;
        std::ifstream f(std::string(eng::source_dir()) + "/data/pending_names.json");
        const nlohmann::json j = nlohmann::json::parse(f, nullptr, false);
        if (j.is_object() && j.contains("rooms"))
            for (auto it = j["rooms"].begin(); it != j["rooms"].end(); ++it) out.insert(it.key());
        return out;
    }();
    return names;
}

}  // namespace

// Every door of every shipped room, at the stages of the story that change where routed
// doors lead, reaches a room that has a file and a marker for the code it arrives by.
TEST_F(RoomFiles, EveryDoorArrivesOnAMarkerOfTheTargetRoom) {
    for (int i = 0; i < eng::world().rooms().count(); ++i) {
        const eng::RoomData* r = eng::world().rooms().get(i);
        if (!r->loaded) continue;
        for (double plot : {0.0, 100.0, 200.0}) {
            global = Globals();
            global.chapter = 2;
            global.plot = plot;
            enter(i);
            frame();  // obj_doorAny reads its frame in its first step
            eng::with<obj_doorparent>([&](obj_doorparent& d) {
                int target = -1, code = -1;
                const std::string where = r->name + " " + d.object_name() + " at " + std::to_string(int(d.x)) +
                                          "," + std::to_string(int(d.y)) + " plot " + std::to_string(int(plot));
                if (!door_target(d, r->name, target, code)) {
                    ADD_FAILURE() << where << " leads to no room";
                    return;
                }
                const eng::RoomData* t = eng::world().rooms().get(target);
                ASSERT_NE(t, nullptr) << where;
                EXPECT_NE(t->area, "spare") << where << " leads into " << t->name;
                if (t->name == r->name) return;
                if (!t->loaded && pending_rooms().count(t->name)) return;
                EXPECT_TRUE(t->loaded) << where << " leads to " << t->name << ", which has no room file";
                if (t->loaded) {
                    EXPECT_TRUE(has_marker(*t, code)) << where << " -> " << t->name << " code " << code;
                }
            });
        }
    }
}

// Back from Pobaden's room the Zinkat maze takes the player in at its lower door's marker, which
// stood a few pixels into the bottom wall: he could not take a step in any direction.
TEST_F(RoomFiles, BackInTheZinkatMazeThePlayerWalksOnFromTheLowerDoor) {
    global.plot = 40;
    global.darkzone = 1;
    global.entrance = 20;
    global.interact = 3;  // coming through a door
    enter(idx("room_dw_cyber_maze_zinkat"));
    frame(40);
    obj_mainchara* p = eng::find<obj_mainchara>(0);
    ASSERT_NE(p, nullptr);
    const double x0 = p->x, y0 = p->y;
    EXPECT_EQ(x0, 300);
    hold({left});
    frame(10);
    EXPECT_LT(p->x, x0);
    hold({up});
    frame(10);
    EXPECT_LT(p->y, y0);
    release_all();
}

// The mansion was built in two halves; these doors join them, each way, and must keep leading
// across (a door that is missing, or routed by a rule of the wrong room, strands the player).
TEST_F(RoomFiles, TheMansionsHalvesMeetThroughTheirDoors) {
    struct Way {
        const char* room;
        double x, y;
        const char* to;
        int code;
    };
    const Way ways[] = {
        {"room_dw_mansion_entrance", 740, 384, "room_dw_mansion_east_3f", 19},
        {"room_dw_mansion_east_3f", 290, 60, "room_dw_mansion_entrance", 19},
        {"room_dw_mansion_east_3f", 240, 500, "room_dw_mansion_east_teacup_2", 22},
        {"room_dw_mansion_east_teacup_2", 500, 1552, "room_dw_mansion_east_3f", 22},
        {"room_dw_mansion_east_3f", 590, 60, "room_dw_mansion_east_4f_b", 20},
        {"room_dw_mansion_east_2f_transformed_new", 1000, 40, "room_dw_mansion_dining3", 24},
        {"room_dw_mansion_dining3", 600, 1400, "room_dw_mansion_east_2f_transformed_new", 21},
        {"room_dw_mansion_dining3", 600, 100, "room_dw_mansion_dininghall", 21},
        {"room_dw_mansion_dininghall", 440, 1540, "room_dw_mansion_dining3", 21},
        {"room_dw_mansion_zinkatPaintings", 1060, 440, "room_dw_mansion_east_teacup", 1},
        {"room_dw_mansion_east_teacup", 32, 2380, "room_dw_mansion_zinkatPaintings", 19},
        {"room_dw_mansion_east_1f_secret", 960, 120, "room_dw_mansion_b_entrance", 20},
        {"room_dw_mansion_b_entrance", 300, 430, "room_dw_mansion_east_1f_secret", 20},
        {"room_dw_mansion_east_1f_e", 1750, 260, "room_dw_mansion_kitchen", 23},
        {"room_dw_mansion_kitchen", 1180, 300, "room_dw_mansion_east_1f_e", 23},
        {"room_dw_mansion_kitchen", 1180, 120, "room_dw_mansion_east_2f_transformed_new", 22},
        {"room_dw_mansion_east_2f_transformed_new", 200, 40, "room_dw_mansion_kitchen", 22},
        {"room_dw_mansion_east_2f_c", 770, 432, "room_dw_mansion_east_2f_c_b", 21},
        {"room_dw_mansion_east_2f_c_b", 260, 420, "room_dw_mansion_east_2f_c", 24},
        {"room_dw_mansion_east_2f_c_a", 260, 420, "room_dw_mansion_east_2f_c", 23},
        {"room_dw_mansion_east_2f_c_a", 1160, 420, "room_dw_mansion_east_2f_c", 22},
        {"room_dw_mansion_east_teacup_2", 592, 2200, "room_dw_mansion_east_teacup_3", 1},
        {"room_dw_mansion_east_teacup_3", 32, 1600, "room_dw_mansion_east_teacup_2", 2},
        {"room_dw_mansion_east_teacup_3", 592, 2200, "room_dw_mansion_east_teacup_4", 1},
        {"room_dw_mansion_east_teacup_4", 32, 920, "room_dw_mansion_east_teacup_3", 2},
        {"room_dw_mansion_east_teacup_4", 300, 872, "room_dw_mansion_east_3f", 22},
        {"room_dw_mansion_traffic", 1560, 1340, "room_dw_mansion_east_2f_shortcut", 1},
        {"room_dw_mansion_east_2f_shortcut", 592, 260, "room_dw_mansion_traffic", 2},
    };
    for (const Way& w : ways) {
        global = Globals();
        global.chapter = 2;
        global.plot = 120;
        enter(idx(w.room));
        frame();
        obj_doorparent* found = nullptr;
        eng::with<obj_doorparent>([&](obj_doorparent& d) {
            if (d.x == w.x && d.y == w.y) found = &d;
        });
        ASSERT_NE(found, nullptr) << w.room << " has no door at " << w.x << "," << w.y;
        int target = -1, code = -1;
        ASSERT_TRUE(door_target(*found, w.room, target, code)) << w.room;
        EXPECT_EQ(eng::world().rooms().get(target)->name, w.to) << w.room << " at " << w.x << "," << w.y;
        EXPECT_EQ(code, w.code) << w.room << " -> " << w.to;
    }
}

// A door buried in a wall block can never be touched: the player stops at the wall's edge. A
// gate's block is the one exception: it stands over its door until the gate's flag lifts it.
TEST_F(RoomFiles, NoDoorLiesInsideAWall) {
    struct Gate {
        const char* room;
        double x, y;  // the door's place
        int flag;     // set, the block is gone
    };
    static const Gate gates[] = {
        {"room_dw_mansion_entrance", 839, 740, velflags::mansionsecretseen},  // the secret room's door
        {"room_dw_mansion_east_1f_secret", 0, 320, velflags::mansionsecretseen},  // its way back out
    };
    auto buried = [&](int room, int flag_set) {
        std::set<std::pair<double, double>> doors;
        global = Globals();
        global.chapter = 2;
        global.plot = 100;
        if (flag_set >= 0) global.flag[flag_set] = 1;
        enter(room);
        eng::with<obj_doorparent>([&](obj_doorparent& d) {
            const eng::BBox db = eng::instance_bbox(d);
            eng::with<obj_solidblock>([&](obj_solidblock& s) {
                const eng::BBox sb = eng::instance_bbox(s);
                if (!db.empty() && sb.left <= db.left && db.right <= sb.right && sb.top <= db.top &&
                    db.bottom <= sb.bottom)
                    doors.insert({d.x, d.y});
            });
        });
        return doors;
    };
    for (int i = 0; i < eng::world().rooms().count(); ++i) {
        const eng::RoomData* r = eng::world().rooms().get(i);
        if (!r->loaded) continue;
        for (const auto& door : buried(i, -1)) {
            const Gate* g = nullptr;
            for (const Gate& x : gates)
                if (r->name == x.room && door == std::pair{x.x, x.y}) g = &x;
            if (!g) {
                ADD_FAILURE() << r->name << " the door at " << door.first << "," << door.second << " lies inside a wall";
                continue;
            }
            EXPECT_EQ(buried(i, g->flag).count(door), 0u)
                << r->name << " the door at " << door.first << "," << door.second << " stays buried with its gate open";
        }
    }
}

// Set-up code keyed by a placed instance's name runs only if the room still places it.
TEST_F(RoomFiles, EveryInstanceCodeNamesAPlacedInstance) {
    // The castle cafe's customers come with the castle town's people.
    const std::set<std::pair<std::string, std::string>> waiting = {
        {"room_dw_castle_cafe", "npc_cafe_1"}, {"room_dw_castle_cafe", "npc_cafe_2"}, {"room_dw_castle_cafe", "npc_cafe_3"}};
    auto& rooms = eng::world().rooms();
    for (const auto& [room, name] : eng::registered_instance_codes()) {
        if (waiting.count({room, name})) continue;
        const int i = rooms.find(room);
        const eng::RoomData* r = i >= 0 ? rooms.get(i) : nullptr;
        if (!r || !r->loaded) continue;
        bool placed = false;
        for (const auto& pi : r->instances) placed = placed || pi.name == name;
        EXPECT_TRUE(placed) << room << " places no instance named " << name;
    }
}

// Two registrations for the same room, or room and instance, keep only the later: the earlier
// settings are lost without a word. Settings for one instance belong in one registration.
TEST_F(RoomFiles, NoSetUpCodeReplacesAnother) {
    for (const std::string& lost : eng::replaced_set_up_codes()) ADD_FAILURE() << "a second " << lost;
}

// The tester room's props take their settings from the room: belts run four ways, the barrier is mute.
TEST_F(RoomFiles, CutsceneTesterBeltsAndBarrier) {
    enter(eng::world().rooms().find("room_cutscene_tester"));
    std::multiset<std::pair<double, double>> belts;
    int barriers = 0;
    eng::with<eng::Instance>([&](eng::Instance& i) {
        if (i.object_name() == "obj_conveyorbelt") belts.insert({i.field("xspeed").num(), i.field("yspeed").num()});
        if (i.object_name() == "obj_forcefield") {
            ++barriers;
            EXPECT_TRUE(i.field("canttalk").truthy());
        }
    });
    EXPECT_EQ(belts, (std::multiset<std::pair<double, double>>{{-2, 0}, {0, 4}, {0, -2}, {2, 0}}));
    EXPECT_EQ(barriers, 1);
}

TEST_F(RoomFiles, GatedRemovalLeavesNoTrace) {
    enter(idx("room_hospital_gubbo"));
    // Only the patient in the bed is left to talk to.
    EXPECT_EQ(eng::count<obj_interactablesolid>(), 1);
    EXPECT_EQ(eng::count<obj_mainchara>(), 1);
}

TEST_F(RoomFiles, DoorRoomDefaultsToTheNextRoomInOrder) {
    enter(idx("room_town_mid"));
    obj_doorparent* d = door("obj_doorB");
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->doorRoom, idx("room_town_south"));
}

namespace {

// What a player would find in a room just entered: every instance with its fields (ids
// left out: they count up across runs), the room's layers, and the picture.
struct Entered {
    nlohmann::json instances;
    std::string layers;
    uint64_t picture = 0;
};

Entered enter_fresh(int index, const std::string& replacement_file) {
    eng::world().reset();
    eng::audio_reset();
    // Rooms that roll dice in their first frame (a shop's sparkles) roll the same both times.
    eng::random_set_seed(1);
    global = Globals();
    global.chapter = 2;
    // Props that start at a random phase must start at the same one in both runs.
    eng::random_set_seed(1);
    std::string err;
    EXPECT_TRUE(eng::world().rooms().load(eng::data_path("rooms"), err)) << err;
    if (!replacement_file.empty()) {
        std::vector<std::string> notes;
        eng::RoomData* rd = eng::world().rooms().get_mut(index);
        EXPECT_TRUE(eng::load_room_file(replacement_file, *rd, err, &notes)) << err;
        for (const auto& n : notes) ADD_FAILURE() << n;
    }
    eng::world().enter_room_now(index);
    eng::world().step_frame();
    Entered e;
    auto state = nlohmann::json::parse(eng::state_dump_json());
    e.instances = state["instances"];
    // Ids count up across runs: instances and the fields that refer to them are compared
    // by place in creation order instead.
    std::map<double, int> place;
    for (const auto& i : e.instances) place[i["id"].get<double>()] = int(place.size());
    auto by_place = [&](nlohmann::json& v) {
        if (v.is_number() && place.count(v.get<double>())) v = "instance " + std::to_string(place[v.get<double>()]);
    };
    for (auto& i : e.instances) {
        i.erase("id");
        for (auto& [k, v] : i["fields"].items()) {
            by_place(v);
            // A scene's master keeps its actors' ids in a table.
            if (v.is_array())
                for (auto& x : v) by_place(x);
        }
    }
    std::ostringstream l;
    for (const auto& L : eng::world().room_state().layers)
        l << L.name << " kind " << int(L.kind) << " depth " << L.depth << " visible " << L.visible << " at "
          << L.x << "," << L.y << " alpha " << L.alpha << " rects " << L.rects.size() << " tiles "
          << L.tiles.size() << "\n";
    e.layers = l.str();
    const eng::Canvas& c = eng::screen_canvas();
    e.picture = eng::fnv1a64(std::string(reinterpret_cast<const char*>(c.px.data()), c.px.size() * 4));
    return e;
}

// Each shipped room, opened in Tiled and saved again, is the same room to the game.
TEST_F(RoomFiles, TiledSavesEveryShippedRoomBackToTheSameRoom) {
    if (std::system("command -v tiled >/dev/null 2>&1") != 0)
        GTEST_SKIP() << "the map editor `tiled` is not installed (make test's dependency step installs it): "
                        "shipped rooms were not exported through it";
    const fs::path dir =
        fs::temp_directory_path() / ("velmorise_tiled_" + std::to_string(::getpid()));
    fs::create_directories(dir);
    std::vector<std::pair<int, std::string>> rooms;
    for (int i = 0; i < eng::world().rooms().count(); ++i) {
        const eng::RoomData* r = eng::world().rooms().get(i);
        if (r->loaded) rooms.push_back({i, r->source_file});
    }
    ASSERT_FALSE(rooms.empty());
    for (const auto& [index, file] : rooms) {
        // Exported beside its copy, so relative paths in the map keep their meaning.
        fs::copy_file(file, dir / "in.json", fs::copy_options::overwrite_existing);
        fs::remove(dir / "out.json");
        const std::string cmd = "cd '" + dir.string() +
                                "' && QT_QPA_PLATFORM=offscreen tiled --export-map json in.json out.json "
                                ">/dev/null 2>&1";
        ASSERT_EQ(std::system(cmd.c_str()), 0) << "tiled could not export " << file;
        ASSERT_TRUE(fs::exists(dir / "out.json")) << file;
        Entered shipped = enter_fresh(index, "");
        Entered saved = enter_fresh(index, (dir / "out.json").string());
        EXPECT_EQ(saved.instances, shipped.instances) << file;
        EXPECT_EQ(saved.layers, shipped.layers) << file;
        EXPECT_EQ(saved.picture, shipped.picture) << file;
    }
    fs::remove_all(dir);
}

}  // namespace

namespace {

// The castle's stairs down lead into the prison and back, the player arriving on the
// markers each way (once the stairs led into an empty room without a player).
TEST_F(RoomFiles, CastleDungeonAndBackOnFoot) {
    struct Leg {
        const char* from;
        const char* door;
        const char* to;
    };
    for (Leg leg : {Leg{"room_dw_akwen_castle_1f", "door_dungeon", "room_dw_castle_dungeon"},
                    {"room_dw_castle_dungeon", "door_up", "room_dw_akwen_castle_1f"}}) {
        global.darkzone = 1;
        global.plot = 20;  // after the castle tour, whose remark would hold the player
        enter(idx(leg.from));
        const eng::RoomData* from = eng::world().room_data();
        double dx = 0, dy = 0;
        for (const auto& pi : from->instances)
            if (pi.name == leg.door) dx = pi.x, dy = pi.y;
        auto* p = eng::find<obj_mainchara>(0);
        ASSERT_NE(p, nullptr) << leg.from;
        feet_at(*p, dx, dy);
        for (int n = 0; n < 60 && eng::world().room() == idx(leg.from); ++n) frame();
        ASSERT_EQ(eng::world().room(), idx(leg.to)) << leg.from << " " << leg.door;
        frame(30);
        auto* arrived = eng::find<obj_mainchara>(0);
        ASSERT_NE(arrived, nullptr) << leg.to;
        auto* marker = eng::find<obj_markerw>(0);
        ASSERT_NE(marker, nullptr) << leg.to;
        EXPECT_NEAR(arrived->x, marker->x, 20) << leg.to;
        EXPECT_NEAR(arrived->y, marker->y, 40) << leg.to;
        EXPECT_EQ(global.interact, 0) << leg.to;
    }
}

}  // namespace

// A player set down on an arrival marker must not already stand on a door, or he is sent straight
// back through it and can never enter the room.
TEST_F(RoomFiles, NoArrivalMarkerStandsOnADoor) {
    for (int i = 0; i < eng::world().rooms().count(); ++i) {
        const eng::RoomData* r = eng::world().rooms().get(i);
        if (!r->loaded || r->name.rfind("room_dw_", 0) != 0) continue;
        global = Globals();
        global.chapter = 2;
        global.plot = 100;
        global.darkzone = 1;
        enter(i);
        obj_mainchara* p = eng::find<obj_mainchara>();
        if (!p) continue;
        eng::with<obj_markerparent>([&](obj_markerparent& m) {
            p->x = m.x;
            p->y = m.y;
            const eng::BBox pb = eng::instance_bbox(*p);
            eng::with<obj_doorparent>([&](obj_doorparent& d) {
                const eng::BBox db = eng::instance_bbox(d);
                EXPECT_FALSE(!pb.empty() && !db.empty() && pb.left <= db.right && db.left <= pb.right &&
                             pb.top <= db.bottom && db.top <= pb.bottom)
                    << r->name << " " << m.object_name() << " at " << m.x << "," << m.y << " stands on "
                    << d.object_name() << " at " << d.x << "," << d.y;
            });
        });
    }
}
