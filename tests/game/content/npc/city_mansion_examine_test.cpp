// What the examine zones of the cyber city and the Queen's mansion say, walked through their
// conditions, and what their talks change: Ivrana's remarks, the moss, the ride, the secret
// passages, the basement switch and the last bed. Each case reads the zone its shipped room
// holds at that place, in the room as the road enters it at the case's story value.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/base/paths.h"
#include "engine/core/world.h"
#include "game/core/flags.h"
#include "game/overworld/caterpillar.h"
#include "game/overworld/ow_bridge.h"
#include "game/screen/screen_fx.h"
#include "lines_fixture.h"
#include "tests/game/overworld/world_check.h"

using namespace npc_test;
using namespace velflags;

namespace {

void on_route() {
    global.flag[sidebprogress] = 2;
    global.flag[sidebfailed] = 0;
}
void salesman_back() { global.flag[salesmanprogress] = 8; }
void empty_disk() { global.keyitem[0] = 10; }
void both_disks() {
    global.keyitem[0] = 10;
    global.keyitem[1] = 11;
}
void vrell_alone() { global.char_[1] = global.char_[2] = 0; }
void four_beds_inspector() {
    for (int f : {bed_a, bed_zunka, bed_c, bed_dojo}) global.flag[size_t(f)] = 1;
    global.flag[bedinspector] = 1;
}

class CityMansionExamine : public Lines {
protected:
    void SetUp() override {
        Lines::SetUp();
        darkzone = 1;
        ow::sound_log().clear();
    }
    static int played(const char* name) {
        int n = 0;
        for (const std::string& s : ow::sound_log()) n += s == name;
        return n;
    }
    // The shipped room as the road enters it at story value `plot`, with the case's flags and
    // party; the examine zone it holds at (x, y) (its place), or null when it holds none there.
    obj_readable_room1* shipped_zone(const char* room, double plot, double x, double y,
                                     const std::vector<Set>& flags = {}, void (*prep)() = nullptr) {
        eng::World& w = eng::world();
        std::string err;
        if (w.rooms().find(room) < 0 && !w.rooms().load(eng::data_path("rooms"), err)) return nullptr;
        if (!world_check::enter_as_the_road_meets(room, plot)) return nullptr;
        global.darkzone = 1;
        global.lang = "en";
        apply(flags);
        if (prep) prep();
        w.enter_room_now(w.rooms().find(room));
        off_the_doors();
        frame(2);
        // What the room's own set-up writes on entering gives way to what the case reads under.
        apply(flags);
        for (std::string& m : global.msg) m.clear();
        global.msc = 0;
        global.interact = 0;
        obj_readable_room1* found = nullptr;
        eng::with<obj_readable_room1>([&](obj_readable_room1& z) {
            if (z.x == x && z.y == y) found = &z;
        });
        return found;
    }
    // A table of cases, each read from its shipped zone.
    void read_all(const std::vector<Line>& table) {
        for (const Line& c : table) {
            SetUp();
            const std::string where = std::string(c.room) + " at " + std::to_string(int(c.x)) + "," +
                                      std::to_string(int(c.y)) + " plot " + std::to_string(int(c.plot)) +
                                      " before " + std::to_string(int(c.before)) + " (" + c.first + ")";
            obj_readable_room1* z = shipped_zone(c.room, c.plot, c.x, c.y, c.flags, c.prep);
            if (!z) {
                ADD_FAILURE() << where << ": the shipped room holds no zone there";
                TearDown();
                continue;
            }
            z->read = c.before;
            scr_interact(*z);
            EXPECT_EQ(global.msc, c.msc) << where;
            EXPECT_EQ(global.interact, 1) << where;
            EXPECT_TRUE(d_ex()) << where << ": no box";
            if (c.msc == 0) {
                const auto lines = shown();
                EXPECT_EQ(int(lines.size()), c.messages) << where;
                if (!lines.empty()) EXPECT_NE(lines[0].find(c.first), std::string::npos) << where << " shows: " << lines[0];
                else ADD_FAILURE() << where << ": nothing shown";
            }
            TearDown();
        }
    }
};

// The variants of each room's text by its conditions; that a player's walk reaches each zone
// is the talk census's check.
TEST_F(CityMansionExamine, CityZonesSayTheirLines) {
    read_all({
        // The cones: Ivrana's flustered thoughts once, then her hurry; Zunka's joke.
        {zone, "room_dw_city_zunka_akwen_fun_1", 300, 140, nullptr, 80, {{zunka_spotted, 1}}, 0, 0, 1,
         "can we go", ivrana_along},
        {zone, "room_dw_city_zunka_akwen_fun_1", 300, 140, nullptr, 80, {}, 0, 0, 1, "traffic cones", vrell_alone},
        // The posters, read alone.
        {zone, "room_dw_city_treasure", 380, 150, nullptr, 80, {}, 0, 0, 2, "cleaning spray", vrell_alone},
        // The salesman's door: locked, Ivrana's unease once, then open.
        {zone, "room_dw_city_jubbert_shop_exterior", 281, 297, nullptr, 80, {}, 0, 0, 6, "locked",
         ivrana_along},
        {zone, "room_dw_city_jubbert_shop_exterior", 281, 297, nullptr, 80, {{shopexterior_ivrana, 1}}, 0, 0,
         1, "locked", ivrana_along},
        {zone, "room_dw_city_jubbert_shop_exterior", 281, 297, nullptr, 80, {{salesmanprogress, 1}}, 0, 1081,
         0, ""},
        // The moss once found (the first look hands the find to the dumpster): the party's
        // remark, Zunka's winning over Ivrana's; on the route, plain moss.
        {zone, "room_dw_city_moss", 110, 196, nullptr, 80, {{mossfound, 1}}, 0, 0, 2, "Moss", ivrana_along},
        {zone, "room_dw_city_moss", 110, 196, nullptr, 80, {{mossfound, 1}}, 0, 0, 1, "make of it", vrell_alone},
        {zone, "room_dw_city_moss", 110, 196, nullptr, 80, {}, 0, 0, 1, "Some moss", on_route},
        // The hidden man.
        {zone, "room_dw_city_man", 280, 150, nullptr, 80, {{citymanroom, 2}}, 0, 1173, 0, ""},
        {zone, "room_dw_city_man", 280, 150, nullptr, 80, {{citymanroom, 3}}, 0, 0, 1, "never a man"},
        // The first mouse puzzle's holes once its mice are home.
        {zone, "room_dw_city_mice", 320, 180, nullptr, 72, {}, 0, 0, 1, "scamper"},
        {zone, "room_dw_city_mice", 200, 40, nullptr, 72, {}, 0, 0, 1, "empty"},
        {zone, "room_dw_city_mice", 200, 40, nullptr, 71, {}, 0, 0, 1, "come out of"},
        // The second mouse puzzle's holes and rules.
        {zone, "room_dw_city_mice2", 524, 40, nullptr, 76, {}, 0, 0, 1, "come out of"},
        {zone, "room_dw_city_mice2", 524, 40, nullptr, 77, {{mice2solved, 1}}, 0, 0, 1, "empty"},
        {zone, "room_dw_city_mice2", 684, 160, nullptr, 80, {{mice2solved, 1}}, 0, 0, 1, "scamper"},
        // The teacup ride before the riddle, and after the ride.
        {zone, "room_dw_city_postbaseball_1", 600, 600, nullptr, 95, {}, 1, 0, 1, "deer"},
        {zone, "room_dw_city_postbaseball_1", 600, 600, nullptr, 95, {{airtreasure, 2}}, 0, 0, 1,
         "squeezing"},
    });
}

TEST_F(CityMansionExamine, MansionZonesSayTheirLines) {
    read_all({
        // The old machine through its states: the disk shining inside, taken, both disks, the
        // salesman back.
        {zone, "room_dw_mansion_b_east_b", 1420, 160, nullptr, 110, {}, 0, 1131, 0, ""},
        {zone, "room_dw_mansion_b_east_b", 1420, 160, nullptr, 110, {}, 0, 0, 1, "..", empty_disk},
        {zone, "room_dw_mansion_b_east_b", 1420, 160, nullptr, 110, {}, 0, 1133, 0, "", both_disks},
        {zone, "room_dw_mansion_b_east_b", 1420, 160, nullptr, 110, {}, 0, 0, 7, "pressed a button",
         salesman_back},
        {zone, "room_dw_mansion_b_east_b", 1420, 160, nullptr, 110, {}, 1, 0, 1, "..", salesman_back},
        {zone, "room_dw_mansion_b_west_2f", 300, 2260, nullptr, 110, {{basementswitch, 1}}, 0, 0, 1,
         "Nothing happened"},
        {zone, "room_dw_mansion_east_3f_projection", 240, 180, nullptr, 110, {}, 0, 0, 2, "smoke"},
        {zone, "room_dw_mansion_dining3", 560, 165, nullptr, 110, {}, 1, 0, 1, "door is locked"},
        {zone, "room_dw_mansion_darkbulb_1", 100, 100, nullptr, 119, {}, 0, 0, 2, "DARKNESS"},
        {zone, "room_dw_mansion_darkbulb_1", 100, 100, nullptr, 120, {}, 0, 0, 2, "REMOVED"},
        // The bed asks to sleep until it is the last of five.
        {zone, "room_dw_mansion_ivrana_room", 650, 140, nullptr, 150, {}, 0, 0, 3, "Ivrana's bed",
         four_beds_inspector},
        {zone, "room_dw_mansion_traffic", 300, 400, nullptr, 150, {}, 0, 0, 1, "make of it"},
        {zone, "room_dw_mansion_bridges", 300, 60, nullptr, 150, {}, 0, 0, 1, "at peace"},
    });
}

// The ones keyed by a tag the room gives them, read in their shipped rooms.
TEST_F(CityMansionExamine, TaggedZonesSayTheirLines) {
    struct Case {
        const char* room;
        double plot, x, y;
        const char* tag;
        std::vector<Set> flags;
        int messages;
        const char* first;
        void (*prep)() = nullptr;
    };
    for (const Case& c : std::vector<Case>{
             {"room_dw_city_big_2", 80, 1000, 170, "ferris", {}, 1, "ferris wheel", vrell_alone},
             {"room_dw_mansion_east_2f_transformed_new", 120, 60, 600, "shortcut", {}, 1, "SHORTCUT"},
             {"room_dw_mansion_traffic", 150, 1240, 360, "trafficjam", {{mansiontrafficdone, 1}}, 1, "traffic jam"},
         }) {
        SetUp();
        obj_readable_room1* z = shipped_zone(c.room, c.plot, c.x, c.y, c.flags, c.prep);
        ASSERT_NE(z, nullptr) << c.room << " holds no zone at " << c.x << "," << c.y;
        ASSERT_TRUE(z->extflag.is_string() && z->extflag.str() == c.tag) << c.room;
        scr_interact(*z);
        const auto lines = shown();
        EXPECT_EQ(int(lines.size()), c.messages) << c.room << " " << c.tag;
        ASSERT_FALSE(lines.empty());
        EXPECT_NE(lines[0].find(c.first), std::string::npos) << c.tag << " shows " << lines[0];
        TearDown();
    }
}

// Ivrana's waiting spot on the alternate route, the zone the big street's controller makes
// where she waits (480, 1120): her thoughts by the way the player faces, then a fifth line.
TEST_F(CityMansionExamine, IvranasWaitingSpotAnswersTheWayThePlayerLooks) {
    struct Case {
        double read, facing;
        int messages;
        const char* first;
    } cases[] = {{0, 3, 1, "staring at me"}, {0, 0, 1, "looking at"}, {3, 1, 2, "Vrell"}, {4, 3, 1, "switch"}};
    for (const Case& c : cases) {
        SetUp();
        ASSERT_NE(shipped_zone("room_dw_city_big_2", 80, 1000, 170, {}, on_route), nullptr);
        auto* z = eng::instance_create<obj_readable_room1>(480, 1120);
        z->image_xscale = z->image_yscale = 2;
        z->extflag = std::string("weird");
        z->read = c.read;
        global.facing = c.facing;
        scr_interact(*z);
        const auto lines = shown();
        EXPECT_EQ(int(lines.size()), c.messages) << c.read << " facing " << c.facing;
        ASSERT_FALSE(lines.empty());
        EXPECT_NE(lines[0].find(c.first), std::string::npos) << lines[0];
        TearDown();
    }
}

TEST_F(CityMansionExamine, IvranaSpotsZunkaOnceAtTheBottomOfTheView) {
    obj_readable_room1* z = shipped_zone("room_dw_city_zunka_akwen_fun_1", 80, 300, 140, {}, ivrana_along);
    ASSERT_NE(z, nullptr);
    scr_interact(*z);
    EXPECT_EQ(global.flag[zunka_spotted], 1);
    auto* box = eng::get<eng::Instance>(int(z->mydialoguer));
    ASSERT_NE(box, nullptr);
    frame();
    EXPECT_EQ(box->field("side").num(), 1);
    EXPECT_EQ(z->read, 1);
    ASSERT_TRUE(finish());
    EXPECT_EQ(global.interact, 0);
    scr_interact(*z);
    EXPECT_EQ(shown().size(), 1u);
}

TEST_F(CityMansionExamine, TheQueenPosterRecordsIvranasThoughtsOnce) {
    struct Case {
        double progress, failed;
        int messages;
        const char* first;
    };
    for (const Case& c : std::vector<Case>{{0, 0, 5, "takes care"}, {2, 0, 1, ".."}, {2, 1, 2, "spray"}}) {
        SetUp();
        obj_readable_room1* z = shipped_zone("room_dw_city_treasure", 80, 80, 150,
                                             {{sidebprogress, c.progress}, {sidebfailed, c.failed}}, ivrana_along);
        ASSERT_NE(z, nullptr);
        scr_interact(*z);
        EXPECT_EQ(int(shown().size()), c.messages) << c.progress << " " << c.failed;
        EXPECT_NE(shown()[0].find(c.first), std::string::npos) << shown()[0];
        EXPECT_EQ(global.flag[ivrana_sideb_note], 1);
        TearDown();
    }
}

TEST_F(CityMansionExamine, TheFerrisAdvertMakesThePartyLookUp) {
    obj_readable_room1* z = shipped_zone("room_dw_city_big_2", 80, 1000, 170, {}, ivrana_along);
    ASSERT_NE(z, nullptr);
    obj_caterpillarchara* f = eng::find<obj_caterpillarchara>();
    ASSERT_NE(f, nullptr) << "Ivrana follows";
    scr_interact(*z);
    EXPECT_EQ(f->sprite_index, f->usprite);
    EXPECT_EQ(global.msc, 1191);
    EXPECT_EQ(global.flag[ferriswheeltalk], 1);
}

// The ride zone gives the talk to the ride: no box, the player kept, and the riddle spent.
TEST_F(CityMansionExamine, TheTeacupRideTakesTheTalkOnceTheRiddleIsRead) {
    obj_readable_room1* z = shipped_zone("room_dw_city_postbaseball_1", 95, 600, 600, {{airtreasure, 1}});
    ASSERT_NE(z, nullptr);
    scr_interact(*z);
    EXPECT_FALSE(d_ex());
    EXPECT_EQ(global.flag[airtreasure], 2);
    EXPECT_EQ(global.interact, 1);
    EXPECT_EQ(z->myinteract, 0);
    EXPECT_EQ(z->read, 0);
    frame(3);
    EXPECT_EQ(global.interact, 1) << "held for the ride";
}

TEST_F(CityMansionExamine, ZonesThatOnlySound) {
    struct Case {
        const char* room;
        double plot, x, y;
        const char* sound;
    };
    for (const Case& c : std::vector<Case>{{"room_dw_city_split", 66, 340, 280, "snd_city_split_ping"},
                                           {"room_dw_city_traffic_4", 80, 2000, 140, "snd_city_hum"}}) {
        SetUp();
        obj_readable_room1* z = shipped_zone(c.room, c.plot, c.x, c.y);
        ASSERT_NE(z, nullptr) << c.room;
        ow::sound_log().clear();
        scr_interact(*z);
        EXPECT_FALSE(d_ex()) << c.room;
        EXPECT_EQ(global.interact, 0) << c.room;
        EXPECT_EQ(played(c.sound), 1) << c.room;
        TearDown();
    }
}

TEST_F(CityMansionExamine, TheEastWingSwitchOpensOnceAndGoes) {
    obj_readable_room1* z = shipped_zone("room_dw_mansion_east_1f_e", 120, 700, 155, {{hackerwig, 0}});
    ASSERT_NE(z, nullptr);
    const int id = z->id;
    ow::sound_log().clear();
    scr_interact(*z);
    EXPECT_EQ(played("snd_switch"), 1);
    EXPECT_EQ(eng::count<obj_shake>(), 1);
    ASSERT_TRUE(finish());
    frame(4);
    EXPECT_EQ(eng::get<eng::Instance>(id), nullptr) << "the switch is gone";
}

TEST_F(CityMansionExamine, TheSecretRoomOpensThenOnlyChimes) {
    obj_readable_room1* z = shipped_zone("room_dw_mansion_east_1f_secret", 160, 300, 170, {{mansionsecretseen, 0}});
    ASSERT_NE(z, nullptr);
    ow::sound_log().clear();
    scr_interact(*z);
    EXPECT_FALSE(d_ex());
    EXPECT_EQ(played("snd_switch"), 1);
    EXPECT_EQ(played("snd_secret_chime"), 1);
    EXPECT_EQ(eng::count<obj_shake>(), 1);
    const int id = z->id;
    for (int i = 0; i < 21; ++i) {
        frame(6);
        auto* again = eng::get<obj_readable_room1>(id);
        ASSERT_NE(again, nullptr) << "the zone stays to be read again, in " << eng::world().room_data()->name;
        scr_interact(*again);
    }
    EXPECT_EQ(played("snd_switch"), 1) << "the passage opens once";
    EXPECT_EQ(played("snd_secret_chime"), 22);
    EXPECT_EQ(global.interact, 0);
}

TEST_F(CityMansionExamine, TheBasementSwitchTurnsTheForcefieldOffOnce) {
    obj_readable_room1* z = shipped_zone("room_dw_mansion_b_west_2f", 160, 300, 2260, {{basementswitch, 0}});
    ASSERT_NE(z, nullptr);
    ow::sound_log().clear();
    scr_interact(*z);
    EXPECT_EQ(global.flag[basementswitch], 1);
    EXPECT_EQ(played("snd_forcefield_off"), 1);
    ASSERT_TRUE(finish());
    scr_interact(*z);
    EXPECT_EQ(played("snd_forcefield_off"), 1);
    EXPECT_NE(shown()[0].find("Nothing happened"), std::string::npos);
}

// Ivrana's bed is the fifth: it completes the tour only with the inspector's title.
TEST_F(CityMansionExamine, IvranasBedCompletesTheBedInspection) {
    struct Case {
        bool four, inspector;
        double bedsall;
    };
    for (const Case& c : std::vector<Case>{{true, true, 1}, {true, false, 0}, {false, true, 0}}) {
        SetUp();
        std::vector<Set> flags = {{bedinspector, c.inspector ? 1.0 : 0.0}, {bed_e, 0}, {bedsall, 0}};
        for (int f : {bed_a, bed_zunka, bed_c, bed_dojo}) flags.push_back({f, c.four ? 1.0 : 0.0});
        obj_readable_room1* z = shipped_zone("room_dw_mansion_ivrana_room", 150, 650, 140, flags);
        ASSERT_NE(z, nullptr);
        scr_interact(*z);
        EXPECT_EQ(global.flag[bed_e], 1);
        EXPECT_EQ(global.flag[bedsall], c.bedsall) << c.four << c.inspector;
        TearDown();
    }
    // The wardrobe beside it leaves the beds alone.
    SetUp();
    obj_readable_room1* w = shipped_zone("room_dw_mansion_ivrana_room", 150, 900, 140, {{bed_e, 0}});
    ASSERT_NE(w, nullptr);
    scr_interact(*w);
    EXPECT_EQ(global.flag[bed_e], 0);
}

}  // namespace
