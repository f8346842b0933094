// The covered plates and the shell game: a peek comes down after its lift, the host deals its
// ring evenly, the key turns every other plate inert and opens the room's lock, a bomb blows
// the ring into bullets, and the plates corridor hides its chest under the last plate.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/core/world.h"
#include "game/core/flags.h"
#include "game/core/interact_states.h"
#include "game/hazards/saucer.h"
#include "game/fx/forcefield.h"
#include "game/overworld/chests.h"
#include "game/util/helpers.h"
#include "game/puzzles/shellgame/saucer.h"
#include "game/state/globals.h"
#include "tests/game/overworld/ow_fixture.h"

using namespace ow_test;

namespace {

class Plates : public Field {
protected:
    obj_mainchara* p = nullptr;
    void make(const char* room, int w = 1920) {
        global.darkzone = 1;
        enter(room_with(room, {}, w, 480));
        p = player(600, 400);
    }
    obj_saucer* plate(double x, double y, double mode) {
        auto* s = eng::instance_create<obj_saucer>(x, y);
        s->mode = mode;
        return s;
    }
    // Plays the host's game up to the pick.
    obj_saucer_monty* dealt_host(double count) {
        auto* h = eng::instance_create<obj_saucer_monty>(170, 240);
        h->saucercount = count;
        h->myinteract = 1;
        for (int i = 0; i < 400 && h->con != 5; ++i) frame();
        return h;
    }
    std::vector<obj_saucer*> ring(obj_saucer_monty& h) {
        std::vector<obj_saucer*> out;
        for (int i = 0; i < int(h.saucercount); ++i) out.push_back(h.plate(i));
        return out;
    }
    ~Plates() override {
        shellgame::lid_landed = nullptr;
        shellgame::lids_locked = nullptr;
    }
};

TEST_F(Plates, APeekComesDownOnItsTwentyFourthFrameAndIsCounted) {
    make("room_dw_mansion_dining3", 1280);
    int landed = 0;
    shellgame::lid_landed = [&] { ++landed; };
    auto* s = plate(300, 200, saucer_mode::peek);
    s->content = 0;
    s->myinteract = 1;
    frame();
    EXPECT_EQ(s->con, 1);
    EXPECT_EQ(global.interact, interact::scene) << "the lift holds the player in the dining room";
    frame(23);
    EXPECT_EQ(s->con, 0);
    EXPECT_EQ(landed, 1);
    EXPECT_EQ(global.interact, interact::free);
    s->myinteract = 1;  // it can be lifted again at once
    frame();
    EXPECT_EQ(s->con, 1);
}

TEST_F(Plates, NoLidOpensWhileTheRideHoldsThem) {
    make("room_dw_mansion_dining3", 1280);
    shellgame::lids_locked = [] { return true; };
    auto* s = plate(300, 200, saucer_mode::peek);
    s->myinteract = 1;
    frame(3);
    EXPECT_EQ(s->con, 0);
}

TEST_F(Plates, TheHostDealsItsRingEvenlyFromStraightAbove) {
    make("room_dw_mansion_east_2f_a");
    const std::pair<int, std::vector<double>> cases[] = {{3, {90, 210, 330}}, {5, {90, 162, 234, 306, 378}}};
    for (const auto& [n, angles] : cases) {
        auto* h = eng::instance_create<obj_saucer_monty>(170, 240);
        h->saucercount = n;
        h->myinteract = 1;
        frame(2);
        ASSERT_EQ(h->con, 2);
        for (int i = 0; i < n; ++i) EXPECT_NEAR(h->saucerangle[size_t(i)], angles[size_t(i)], 1e-9) << n << " " << i;
        int keys = 0;
        for (auto* s : ring(*h)) keys += s->is_key();
        EXPECT_EQ(keys, 1);
        eng::with<obj_saucer>([](obj_saucer& s) { s.instance_destroy(); });
        h->instance_destroy();
        frame();
        global.interact = interact::free;
    }
}

TEST_F(Plates, TheKeyMakesTheOthersInertAndOpensTheHallsDoor) {
    make("room_dw_mansion_east_2f_a");
    const double controller = eng::instance_create<obj_ch2_room_mansion_east_2f_a>(0, 0)->id;
    frame();
    auto* h = eng::find<obj_saucer_monty>();
    ASSERT_NE(h, nullptr);
    h->myinteract = 1;
    for (int i = 0; i < 400 && h->con != 5; ++i) frame();
    ASSERT_EQ(h->con, 5);
    EXPECT_EQ(global.interact, interact::free);
    EXPECT_EQ(eng::count<obj_forcefield>(), 1) << "the way back closes for the game";
    obj_saucer* key = nullptr;
    for (auto* s : ring(*h))
        if (s->is_key()) key = s;
    ASSERT_NE(key, nullptr);
    key->myinteract = 1;
    frame();
    for (auto* s : ring(*h)) {
        if (s != key) {
            EXPECT_EQ(s->mode, saucer_mode::inert);
        }
    }
    for (int i = 0; i < 600 && global.flag[velflags::eastdoor2fa] == 0; ++i) frame();
    EXPECT_EQ(global.flag[velflags::eastdoor2fa], 1);
    EXPECT_FALSE(eng::exists<obj_saucer_monty>());
    EXPECT_FALSE(eng::exists<obj_forcefield>());
    EXPECT_FALSE(i_ex(controller)) << "the controller ends itself";
    int table_plates = 0;
    eng::with<obj_saucer>([&](obj_saucer& s) { table_plates += s.x >= 870; });
    EXPECT_EQ(table_plates, 3) << "the hall's own plates stay";
    EXPECT_EQ(global.interact, interact::free);
}

TEST_F(Plates, ABombBlowsTheWholeRingIntoBulletsAndTheHostComesBack) {
    make("room_dw_mansion_east_2f_a");
    auto* h = dealt_host(3);
    ASSERT_EQ(h->con, 5);
    obj_saucer* bomb = nullptr;
    for (auto* s : ring(*h))
        if (!s->is_key()) bomb = s;
    bomb->myinteract = 1;
    frame();
    EXPECT_EQ(h->con, 6);
    for (auto* s : ring(*h)) EXPECT_EQ(s->mode, saucer_mode::bomb) << "the key plate counts down too";
    frame(61);
    EXPECT_EQ(eng::count<obj_saucer>(), 0);
    EXPECT_EQ(eng::count<obj_saucer_ufo_bullet>(), 24);
    p->x = 900;  // clear of the host's place
    for (int i = 0; i < 400 && h->con != 0; ++i) frame();
    EXPECT_EQ(h->con, 0);
    EXPECT_TRUE(h->visible);
    EXPECT_TRUE(i_ex(h->collider));
}

TEST_F(Plates, TheLastClosedPlateOfTheCorridorHoldsTheChest) {
    make("room_dw_mansion_east_2f_c_a", 1600);
    std::vector<obj_saucer*> plates;
    for (int i = 0; i < 14; ++i) plates.push_back(plate(120 + 100 * i, 200, saucer_mode::ufo));
    eng::instance_create<obj_ch2_room_mansion_east_2f_c_a>(0, 0);
    global.facing = 2;
    for (int i = 0; i < 13; ++i) {
        plates[size_t(i)]->myinteract = 1;
        frame();
    }
    frame();
    obj_saucer* last = nullptr;
    eng::with<obj_saucer>([&](obj_saucer& s) {
        if (s.mode == saucer_mode::reveal) last = &s;
    });
    ASSERT_NE(last, nullptr);
    EXPECT_FALSE(eng::exists<obj_treasure_room>()) << "only opening it shows the chest";
    last->myinteract = 1;
    frame(2);
    auto* chest = eng::find<obj_treasure_room>();
    ASSERT_NE(chest, nullptr);
    EXPECT_EQ(chest->itemidchest, 3);
    EXPECT_EQ(chest->itemflag, velflags::chest_saucers);
}

TEST_F(Plates, ACorridorPlateOpensOnlyWhenThePlayerFacesUp) {
    make("room_dw_mansion_east_2f_c_a", 1600);
    auto* s = plate(300, 200, saucer_mode::ufo);
    global.facing = 0;
    s->myinteract = 1;
    frame();
    EXPECT_EQ(s->con, 0);
    global.facing = 2;
    s->myinteract = 1;
    frame();
    EXPECT_EQ(s->con, 1);
    EXPECT_EQ(eng::count<obj_saucer_ufo>(), 1);
}

}  // namespace
