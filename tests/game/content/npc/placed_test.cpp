// The home town's rooms as shipped: their talkers stand where their lines are, and the
// player reaches them by walking up and pressing confirm.
#include <gtest/gtest.h>

#include "engine/core/world.h"
#include "engine/base/paths.h"
#include "game/content/npc/obj_npc_facing.h"
#include "game/content/npc/obj_npc_room.h"
#include "game/content/npc/obj_npc_room_animated.h"
#include "game/content/npc/obj_npc_sign.h"
#include "game/content/npc/obj_readable_room1.h"
#include "game/core/flags.h"
#include "talk_fixture.h"

using namespace npc_test;

namespace {

class Placed : public Talk {
protected:
    void SetUp() override {
        Talk::SetUp();
        std::string err;
        ASSERT_TRUE(eng::world().rooms().load(eng::data_path("rooms"), err)) << err;
    }
    void go(const char* name) {
        const int i = eng::world().rooms().find(name);
        ASSERT_GE(i, 0) << name;
        enter(i);
    }
};

const char* const kRooms[] = {
    "room_vrellroom",      "room_vrellhallway",    "room_ylvhouse",
    "room_ylvbathroom",    "room_schoollobby",     "room_schooldoor",
    "room_hospital_lobby", "room_hospital_gubbo",  "room_hospital_hallway",
    "room_library",        "room_graveyard",       "room_town_church",
    "room_diner",          "room_town_mid",        "room_town_north",
    "room_town_south",     "room_beach",           "room_ovkinalley",
    "room_flowershop_1f",  "room_lw_frosto_pizza", "room_lw_police",
    "room_lw_conbini",     "room_lw_computer_lab", "room_lw_library_upstairs",
};

// Every examine zone and sign placed in these rooms has something of its own to say.
TEST_F(Placed, EveryPlacedZoneAndSignHasItsOwnText) {
    const std::string zone_default = "what to make of it", sign_default = "can't be read";
    int checked = 0;
    for (const char* r : kRooms) {
        SetUp();
        global.plot = 20;
        go(r);
        std::vector<eng::Instance*> talkers;
        eng::with<obj_readable_room1>([&](obj_readable_room1& z) { talkers.push_back(&z); });
        eng::with<obj_npc_sign>([&](obj_npc_sign& s) { talkers.push_back(&s); });
        for (eng::Instance* t : talkers) {
            const std::string where = std::string(r) + " " + t->object_name() + " at " +
                                      std::to_string(int(t->x)) + "," + std::to_string(int(t->y));
            scr_interact(*t);
            if (global.msc == 0) {
                ASSERT_FALSE(shown().empty()) << where;
                EXPECT_EQ(shown()[0].find(zone_default), std::string::npos) << where;
                EXPECT_EQ(shown()[0].find(sign_default), std::string::npos) << where;
            }
            eng::with<obj_dialoguer>([](obj_dialoguer& d) { d.instance_destroy(); });
            frame();
            ++checked;
        }
        TearDown();
    }
    EXPECT_GT(checked, 100);
}

// The creators' looks hold in the shipped rooms, and the police station's cell lasts only
// until the escape.
TEST_F(Placed, PlacedTalkersTakeTheirLooks) {
    struct Case {
        const char* room;
        double plot;
        std::vector<Set> flags;
        const char* type;
        const char* look;
        int count;  // instances of the type showing that look
    };
    const Case cases[] = {
        {"room_graveyard", 0, {}, "obj_npc_room", "spr_npc_ferrow_back", 1},
        {"room_graveyard", 0, {}, "obj_npc_room", "spr_npc_bench", 1},
        {"room_diner", 0, {}, "obj_npc_room_animated", "spr_npc_vimsy_ukelele", 1},
        {"room_diner", 0, {}, "obj_npc_room", "spr_npc_dwylawaitress", 1},
        {"room_town_south", 20, {}, "obj_npc_room_animated", "spr_azkara_benchpress", 1},
        {"room_town_south", 200, {}, "obj_npc_room_animated", "spr_azkara_benchpress", 0},
        {"room_town_south", 20, {}, "obj_npc_sign", "spr_ovkind", 1},
        {"room_lw_police", 0, {}, "obj_npc_sign", "spr_npc_prisoner_dog_eye", 1},
        {"room_lw_police",
         0,
         {{velflags::policestate, 1}},
         "obj_npc_sign",
         "spr_npc_prisoner_dog_eye",
         0},
        {"room_lw_library_upstairs", 0, {}, "obj_npc_room", "spr_normalnpc", 1},
        {"room_town_north", 0, {}, "obj_npc_sign", "spr_flowershop_sign", 1},
        // The patient lies in bed all this chapter, whether or not his room was visited.
        {"room_hospital_gubbo", 0, {}, "obj_npc_room", "spr_gubbo_l", 1},
        {"room_hospital_gubbo", 0, {{velflags::gubbo_visit, 1}}, "obj_npc_room", "spr_gubbo_l", 1},
        {"room_flowershop_1f", 20, {}, "obj_npc_facing", "spr_ogmund_walk_down", 1},
    };
    for (const Case& c : cases) {
        SetUp();
        global.plot = c.plot;
        apply(c.flags);
        go(c.room);
        int n = 0;
        const eng::TypeInfo* t = eng::type_find(c.type);
        ASSERT_NE(t, nullptr);
        for (eng::Instance* i : eng::world().snapshot(t))
            if (i->is_alive() && i->sprite_index == spr(c.look)) ++n;
        EXPECT_EQ(n, c.count) << c.room << " " << c.look << " plot " << c.plot;
        TearDown();
    }
}

// Walking up to the hallway mirror and pressing confirm shows its line, and the player can
// walk again once the box is closed.
TEST_F(Placed, ThePlayerReadsTheHallwayMirror) {
    go("room_vrellhallway");
    obj_mainchara* pl = eng::find<obj_mainchara>();
    ASSERT_NE(pl, nullptr);
    pl->x = 135;
    pl->y = 95;
    global.facing = 2;
    frame(2);
    press(ow_test::confirm);
    ASSERT_TRUE(d_ex());
    EXPECT_NE(shown()[0].find("mirror"), std::string::npos);
    ASSERT_TRUE(finish());
    EXPECT_EQ(global.interact, 0);
}

}  // namespace
