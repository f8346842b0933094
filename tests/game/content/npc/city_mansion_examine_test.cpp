// What the examine zones of the cyber city and the Queen's mansion say, walked through their
// conditions, and what their talks change: Ivrana's remarks, the moss, the ride, the secret
// passages, the basement switch and the last bed.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/world.h"
#include "game/core/flags.h"
#include "game/overworld/caterpillar.h"
#include "game/overworld/ow_bridge.h"
#include "game/screen/screen_fx.h"
#include "lines_fixture.h"

using namespace npc_test;
using namespace velflags;

namespace {

void both_along() {
    global.char_[1] = 2;
    global.char_[2] = 4;
}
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
};

// The variants of each room's text by its conditions, on zones made where the rules key them;
// that each room holds its zones where a player reads them is the talk census's check.
TEST_F(CityMansionExamine, CityZonesSayTheirLines) {
    walk({
        // The cones: Ivrana's flustered thoughts once, then her hurry; Zunka's joke.
        {zone, "room_dw_city_zunka_akwen_fun_1", 300, 200, nullptr, 80, {{zunka_spotted, 1}}, 0, 0, 1,
         "can we go", ivrana_along},
        {zone, "room_dw_city_zunka_akwen_fun_1", 300, 200, nullptr, 80, {}, 0, 0, 1, "traffic cones"},
        // Posters; without a follower Ivrana has no say.
        {zone, "room_dw_city_treasure", 300, 200, nullptr, 80, {}, 0, 0, 2, "cleaning spray", ivrana_along},
        // The salesman's door: locked, Ivrana's unease once, then open.
        {zone, "room_dw_city_jubbert_shop_exterior", 300, 200, nullptr, 80, {}, 0, 0, 6, "locked",
         ivrana_along},
        {zone, "room_dw_city_jubbert_shop_exterior", 300, 200, nullptr, 80, {{shopexterior_ivrana, 1}}, 0, 0,
         1, "locked", ivrana_along},
        {zone, "room_dw_city_jubbert_shop_exterior", 300, 200, nullptr, 80, {{salesmanprogress, 1}}, 0, 1081,
         0, ""},
        // The moss: found already, the party's remark; Zunka's wins over Ivrana's.
        {zone, "room_dw_city_moss", 100, 200, nullptr, 80, {{mossfound, 1}}, 0, 0, 2, "Moss", ivrana_along},
        {zone, "room_dw_city_moss", 100, 200, nullptr, 80, {{mossfound, 1}}, 0, 0, 1, "make of it"},
        {zone, "room_dw_city_moss", 100, 200, nullptr, 80, {}, 0, 0, 1, "make of it"},
        {zone, "room_dw_city_moss", 100, 200, nullptr, 80, {}, 0, 0, 1, "Some moss", on_route},
        // The hidden man.
        {zone, "room_dw_city_man", 300, 200, nullptr, 80, {{citymanroom, 2}}, 0, 1173, 0, ""},
        {zone, "room_dw_city_man", 300, 200, nullptr, 80, {{citymanroom, 3}}, 0, 0, 1, "never a man"},
        // The alley's posters by place.
        {zone, "room_dw_city_jubbert_alley", 100, 200, nullptr, 80, {}, 0, 0, 1, "make of it"},
        {zone, "room_dw_city_jubbert_alley", 800, 200, nullptr, 80, {}, 0, 0, 3, "torn"},
        {zone, "room_dw_city_jubbert_alley", 800, 200, nullptr, 80, {}, 1, 0, 1, "A torn poster"},
        // The first mouse puzzle's holes once its mice are home.
        {zone, "room_dw_city_mice", 320, 180, nullptr, 72, {}, 0, 0, 1, "scamper"},
        {zone, "room_dw_city_mice", 200, 40, nullptr, 72, {}, 0, 0, 1, "empty"},
        {zone, "room_dw_city_mice", 200, 40, nullptr, 71, {}, 0, 0, 1, "come out of"},
        // The second mouse puzzle's holes and rules.
        {zone, "room_dw_city_mice2", 524, 200, nullptr, 76, {}, 0, 0, 1, "come out of"},
        {zone, "room_dw_city_mice2", 524, 200, nullptr, 77, {}, 0, 0, 1, "empty"},
        {zone, "room_dw_city_mice2", 684, 200, nullptr, 80, {{mice2solved, 1}}, 0, 0, 1, "scamper"},
        // The teacup ride before the riddle, and after the ride.
        {zone, "room_dw_city_postbaseball_1", 300, 200, nullptr, 95, {}, 1, 0, 1, "deer"},
        {zone, "room_dw_city_postbaseball_1", 300, 200, nullptr, 95, {{airtreasure, 2}}, 0, 0, 1,
         "squeezing"},
    });
}

TEST_F(CityMansionExamine, MansionZonesSayTheirLines) {
    walk({
        {zone, "room_dw_mansion_east_1f_e", 300, 300, nullptr, 110, {}, 0, 0, 2, "backdoor"},
        // The old machine through its states.
        {zone, "room_dw_mansion_b_east_b", 1500, 200, nullptr, 110, {}, 0, 0, 1, "make of it"},
        {zone, "room_dw_mansion_b_east_b", 1500, 200, nullptr, 110, {}, 0, 0, 1, "..", empty_disk},
        {zone, "room_dw_mansion_b_east_b", 1500, 200, nullptr, 110, {}, 0, 1133, 0, "", both_disks},
        {zone, "room_dw_mansion_b_east_b", 1500, 200, nullptr, 110, {}, 0, 0, 7, "pressed a button",
         salesman_back},
        {zone, "room_dw_mansion_b_east_b", 1500, 200, nullptr, 110, {}, 1, 0, 1, "..", salesman_back},
        {zone, "room_dw_mansion_b_west_2f", 300, 200, nullptr, 110, {{basementswitch, 1}}, 0, 0, 1,
         "Nothing happened"},
        {zone, "room_dw_mansion_east_2f_transformed_new", 300, 200, nullptr, 110, {}, 0, 0, 1, "make of it"},
        {zone, "room_dw_mansion_east_3f_projection", 240, 180, nullptr, 110, {}, 0, 0, 2, "smoke"},
        {zone, "room_dw_mansion_dining3", 300, 200, nullptr, 110, {}, 1, 0, 1, "door is locked"},
        {zone, "room_dw_mansion_darkbulb_1", 300, 200, nullptr, 119, {}, 0, 0, 2, "DARKNESS"},
        {zone, "room_dw_mansion_darkbulb_1", 300, 200, nullptr, 120, {}, 0, 0, 2, "REMOVED"},
        // Ivrana's bedroom by place; the bed asks to sleep until it is the last of five.
        {zone, "room_dw_mansion_ivrana_room", 200, 200, nullptr, 150, {}, 0, 0, 1, "make of it"},
        {zone, "room_dw_mansion_ivrana_room", 600, 200, nullptr, 150, {}, 0, 0, 3, "Ivrana's bed",
         four_beds_inspector},
        {zone, "room_dw_mansion_traffic", 300, 200, nullptr, 150, {}, 0, 0, 1, "make of it"},
        {zone, "room_dw_mansion_bridges", 300, 200, nullptr, 150, {}, 0, 0, 1, "at peace"},
    });
}

// The ones keyed by a tag the room gives them.
TEST_F(CityMansionExamine, TaggedZonesSayTheirLines) {
    struct Case {
        const char* room;
        const char* tag;
        double read, facing;
        int messages;
        const char* first;
    };
    for (const Case& c : std::vector<Case>{
             {"room_dw_city_big_2", "ferris", 0, 0, 1, "ferris wheel"},
             {"room_dw_city_big_2", "weird", 0, 3, 1, "staring at me"},
             {"room_dw_city_big_2", "weird", 0, 0, 1, "looking at"},
             {"room_dw_city_big_2", "weird", 3, 1, 2, "Vrell"},
             {"room_dw_city_big_2", "weird", 4, 3, 1, "switch"},
             {"room_dw_mansion_east_2f_transformed_new", "shortcut", 0, 0, 1, "SHORTCUT"},
             {"room_dw_mansion_traffic", "trafficjam", 0, 0, 1, "traffic jam"},
         }) {
        SetUp();
        global.darkzone = 1;
        in_room(c.room);
        auto* z = eng::instance_create<obj_readable_room1>(300, 200);
        z->extflag = c.tag;
        z->read = c.read;
        global.facing = c.facing;
        scr_interact(*z);
        const auto lines = shown();
        EXPECT_EQ(int(lines.size()), c.messages) << c.room << " " << c.tag << " " << c.read;
        ASSERT_FALSE(lines.empty());
        EXPECT_NE(lines[0].find(c.first), std::string::npos) << c.tag << " shows " << lines[0];
        TearDown();
    }
}

TEST_F(CityMansionExamine, IvranaSpotsZunkaOnceAtTheBottomOfTheView) {
    ivrana_along();
    in_room("room_dw_city_zunka_akwen_fun_1", 640, 480, 60);
    auto* z = eng::instance_create<obj_readable_room1>(300, 40);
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
        global.darkzone = 1;
        global.flag[sidebprogress] = c.progress;
        global.flag[sidebfailed] = c.failed;
        in_room("room_dw_city_treasure");
        auto* ivr = eng::instance_create<obj_caterpillarchara>(40, 400);
        ivr->name = "ivrana";
        scr_interact(*eng::instance_create<obj_readable_room1>(300, 200));
        EXPECT_EQ(int(shown().size()), c.messages) << c.progress << " " << c.failed;
        EXPECT_NE(shown()[0].find(c.first), std::string::npos) << shown()[0];
        EXPECT_EQ(global.flag[ivrana_sideb_note], 1);
        TearDown();
    }
}

TEST_F(CityMansionExamine, TheFerrisAdvertMakesThePartyLookUp) {
    in_room("room_dw_city_big_2");
    auto* f = eng::instance_create<obj_caterpillarchara>(40, 400);
    f->usprite = spr("spr_readable_zone");
    auto* z = eng::instance_create<obj_readable_room1>(300, 200);
    z->extflag = "ferris";
    ivrana_along();
    scr_interact(*z);
    EXPECT_EQ(f->sprite_index, f->usprite);
    EXPECT_EQ(global.msc, 1191);
    EXPECT_EQ(global.flag[ferriswheeltalk], 1);
}

// The ride zone gives the talk to the ride: no box, the player kept, and the riddle spent.
TEST_F(CityMansionExamine, TheTeacupRideTakesTheTalkOnceTheRiddleIsRead) {
    global.flag[airtreasure] = 1;
    in_room("room_dw_city_postbaseball_1");
    auto* z = eng::instance_create<obj_readable_room1>(300, 200);
    scr_interact(*z);
    EXPECT_FALSE(d_ex());
    EXPECT_EQ(global.flag[airtreasure], 2);
    EXPECT_EQ(global.interact, 1);
    EXPECT_EQ(z->myinteract, 0);
    EXPECT_EQ(z->read, 0);
    frame(3);
    EXPECT_EQ(global.interact, 1) << "held for the ride";
}

// Without a dumpster to take the find, the moss shows the default line and finds nothing.
TEST_F(CityMansionExamine, TheMossWithoutItsDumpsterFindsNothing) {
    in_room("room_dw_city_moss");
    scr_interact(*eng::instance_create<obj_readable_room1>(100, 200));
    EXPECT_TRUE(d_ex());
    EXPECT_EQ(global.flag[mossfound], 0);
}

TEST_F(CityMansionExamine, ZonesThatOnlySound) {
    struct Case {
        const char* room;
        double x;
        const char* sound;
    };
    for (const Case& c : std::vector<Case>{{"room_dw_city_split", 300, "snd_city_split_ping"},
                                           {"room_dw_city_traffic_4", 300, "snd_city_hum"},
                                           {"room_dw_city_mice2", 600, nullptr}}) {
        SetUp();
        global.darkzone = 1;
        in_room(c.room);
        scr_interact(*eng::instance_create<obj_readable_room1>(c.x, 200));
        EXPECT_FALSE(d_ex()) << c.room;
        EXPECT_EQ(global.interact, 0) << c.room;
        if (c.sound) { EXPECT_EQ(played(c.sound), 1) << c.room; }
        TearDown();
    }
}

TEST_F(CityMansionExamine, TheEastWingSwitchOpensOnceAndGoes) {
    in_room("room_dw_mansion_east_1f_e");
    auto* z = eng::instance_create<obj_readable_room1>(300, 100);
    const int id = z->id;
    scr_interact(*z);
    EXPECT_EQ(played("snd_switch"), 1);
    EXPECT_EQ(eng::count<obj_shake>(), 1);
    ASSERT_TRUE(finish());
    frame(4);
    EXPECT_EQ(eng::get<eng::Instance>(id), nullptr) << "the switch is gone";
}

TEST_F(CityMansionExamine, TheSecretRoomOpensThenOnlyChimes) {
    in_room("room_dw_mansion_east_1f_secret");
    auto* z = eng::instance_create<obj_readable_room1>(300, 200);
    scr_interact(*z);
    EXPECT_FALSE(d_ex());
    EXPECT_EQ(played("snd_switch"), 1);
    EXPECT_EQ(played("snd_secret_chime"), 1);
    EXPECT_EQ(eng::count<obj_shake>(), 1);
    for (int i = 0; i < 21; ++i) {
        frame(6);
        scr_interact(*z);
    }
    EXPECT_EQ(played("snd_switch"), 1) << "the passage opens once";
    EXPECT_EQ(played("snd_secret_chime"), 22);
    EXPECT_EQ(global.interact, 0);
}

TEST_F(CityMansionExamine, TheBasementSwitchTurnsTheForcefieldOffOnce) {
    in_room("room_dw_mansion_b_west_2f");
    auto* z = eng::instance_create<obj_readable_room1>(300, 200);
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
        global.darkzone = 1;
        if (c.four)
            for (int f : {bed_a, bed_zunka, bed_c, bed_dojo}) global.flag[size_t(f)] = 1;
        global.flag[bedinspector] = c.inspector ? 1 : 0;
        in_room("room_dw_mansion_ivrana_room");
        scr_interact(*eng::instance_create<obj_readable_room1>(700, 200));
        EXPECT_EQ(global.flag[bed_e], 1);
        EXPECT_EQ(global.flag[bedsall], c.bedsall) << c.four << c.inspector;
        TearDown();
    }
    // The wardrobe beside it leaves the beds alone.
    SetUp();
    in_room("room_dw_mansion_ivrana_room");
    scr_interact(*eng::instance_create<obj_readable_room1>(900, 200));
    EXPECT_EQ(global.flag[bed_e], 0);
}

}  // namespace
