// The covered plates and the shell game: a peek comes down after its lift, the host deals its
// ring evenly, the key turns every other plate inert and opens the room's lock, a bomb blows
// the ring into bullets, and the plates corridor hides its chest under the last plate.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/base/random.h"
#include "engine/core/world.h"
#include "game/core/flags.h"
#include "game/core/interact_states.h"
#include "game/hazards/saucer.h"
#include "game/fx/forcefield.h"
#include "game/overworld/chests.h"
#include "game/util/helpers.h"
#include "game/util/names.h"
#include "game/puzzles/shellgame/saucer.h"
#include "game/puzzles/shellgame/saucer_activator.h"
#include "game/content/npc/obj_npc_room.h"
#include "game/state/globals.h"
#include "tests/game/overworld/ow_fixture.h"
#include "tests/game/story/reach_fixture.h"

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

// The mirrored guest stands where its place says, facing the other way, not a width to the left.
TEST_F(Plates, TheHallsMirroredGuestCoversItsOwnPlace) {
    make("room_dw_mansion_east_2f_a");
    eng::instance_create<obj_ch2_room_mansion_east_2f_a>(0, 0);
    frame();
    obj_npc_room* guest = nullptr;
    eng::with<obj_npc_room>([&](obj_npc_room& n) {
        if (n.sprite_index == spr("spr_npc_yesman")) guest = &n;
    });
    ASSERT_NE(guest, nullptr);
    EXPECT_LT(guest->image_xscale, 0);
    EXPECT_NEAR(guest->bbox_left(), 1120, 2);
    EXPECT_NEAR(guest->bbox_right(), 1160, 2);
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

// The plates corridor as shipped, played by the buttons: a plate is lifted only by a player who
// stands under it facing up, and the last one left shut holds a chest he can open.
class PlatesCorridor : public story_test::Reach {
protected:
    void SetUp() override {
        Reach::SetUp();
        global.darkzone = 1;
        // The saucers let out shoot at him while he walks from plate to plate; he is not here to dodge.
        global.hp[1] = global.maxhp[1] = 9999;
        go("room_dw_mansion_east_2f_c_a");
        frame(5);
    }
    // The corridor's plates that are still shut, west to east.
    static std::vector<obj_saucer*> shut() {
        std::vector<obj_saucer*> out;
        eng::with<obj_saucer>([&](obj_saucer& s) {
            if (s.con == 0) out.push_back(&s);
        });
        std::sort(out.begin(), out.end(), [](auto* a, auto* b) { return a->x < b->x; });
        return out;
    }
    static int item_count(double id) {
        int n = 0;
        for (double i : global.item) n += i == id;
        return n;
    }
    // Steps down clear of the feet of the plates' lower row, walks across under the plate's foot
    // and up against it, and presses confirm there.
    void lift(obj_saucer& s) {
        eng::Instance* foot = inst(s.collider);
        ASSERT_NE(foot, nullptr);
        obj_mainchara* p = hero();
        const double clear = foot->bbox_bottom() + 60 - (p->bbox_top() - p->y);
        if (p->y < clear) walk_to(p->x, clear, false);
        // A saucer's shot that hits him holds him a few frames; he walks on after it.
        bool under = false;
        for (int t = 0; t < 5 && !(under = up_against(*foot)); ++t) frame(10);
        ASSERT_TRUE(under) << "under the plate at " << s.x;
        press(ow_test::confirm);
        frame(2);
    }
};

TEST_F(PlatesCorridor, APlateFacedFromTheSideStaysShut) {
    auto plates = shut();
    ASSERT_EQ(plates.size(), 14u);
    // Up against the wall west of the first plate, then turned east: the plate is right in
    // front of him, but he faces its side.
    walk_to(70, 160);
    lean(ow_test::right);
    const double x = hero()->x;
    ASSERT_LE(hero()->bbox_right(), inst(plates[0]->collider)->bbox_left() + 1) << "stopped by its foot";
    press(ow_test::confirm);
    frame(3);
    EXPECT_EQ(hero()->x, x);
    EXPECT_EQ(plates[0]->con, 0);
    EXPECT_EQ(eng::count<obj_saucer_ufo>(), 0) << "no saucer flies out";
}

TEST_F(PlatesCorridor, EveryPlateLiftedFromBelowLetsOutASaucerAndTheLastShutOneHoldsTheChest) {
    ASSERT_EQ(shut().size(), 14u);
    for (int n = 1; n <= 13; ++n) {
        auto plates = shut();
        ASSERT_EQ(plates.size(), size_t(15 - n));
        obj_saucer* s = plates.front();
        lift(*s);
        EXPECT_EQ(s->con, 1) << "plate " << n;
        EXPECT_TRUE(i_ex(s->ufo)) << "plate " << n << " lets out its saucer";
    }
    frame(2);
    auto last = shut();
    ASSERT_EQ(last.size(), 1u);
    EXPECT_FALSE(eng::exists<obj_treasure_room>()) << "the chest shows only once its plate is lifted";
    const int before = item_count(3);
    lift(*last.front());
    ASSERT_TRUE(read_until([] { return eng::exists<obj_treasure_room>(); }, 60));
    ASSERT_TRUE(read_until([&] { return item_count(3) > before && !d_ex(); }, 600)) << "the chest's item reaches the bag";
    EXPECT_EQ(global.flag[velflags::chest_saucers], 1);
    EXPECT_TRUE(read_until([] { return eng::count<obj_saucer_ufo>() == 0; }, 120))
        << "the saucers fly off once the chest is found";
}

// The hall's shell game played by the buttons: Vrell walks up to the host and asks, the ring is
// dealt and spun, and he lifts a plate by walking up beside it.
class PlatesHall : public story_test::Reach {
protected:
    obj_saucer_monty* host = nullptr;
    void deal(uint64_t seed) {
        global.darkzone = 1;
        go("room_dw_mansion_east_2f_a");
        eng::random_set_seed(seed);
        frame(5);
        host = eng::find<obj_saucer_monty>();
        ASSERT_NE(host, nullptr);
        lean(ow_test::right);  // from the door, up against the host's table
        press(ow_test::confirm);
        ASSERT_TRUE(read_until([&] { return host->con == 5; }, 600)) << "the ring is dealt and spun";
        frame(2);
    }
    // A plate of the ring that stands beside the host (not above him), with or without the key.
    obj_saucer* beside(bool key) const {
        for (int i = 0; i < int(host->saucercount); ++i)
            if (obj_saucer* s = host->plate(i); s && s->is_key() == key && s->y > host->y + 20) return s;
        return nullptr;
    }
    // Walks clear of the plates' feet to the plate's side and presses confirm facing it.
    void lift(const obj_saucer& s) {
        const bool east = s.x > host->x;
        eng::Instance* foot = inst(s.collider);
        ASSERT_NE(foot, nullptr);
        const double y = foot->bbox_top() - hero()->sprite_height() - 1;
        ASSERT_TRUE(walk_to(hero()->x, y, false));
        ASSERT_TRUE(walk_to(east ? s.bbox_left() - 40 : s.bbox_right() - 10, y)) << s.x;
        hold({east ? ow_test::right : ow_test::left});
        frame();
        release_all();
        press(ow_test::confirm);
        frame(2);
    }
};

TEST_F(PlatesHall, TheKeyPlateLiftedOpensTheDoorAndEndsTheGame) {
    deal(1);
    obj_saucer* key = beside(true);
    ASSERT_NE(key, nullptr) << "the key ended above the host: another seed is needed";
    EXPECT_EQ(eng::count<obj_forcefield>(), 1) << "the way back is shut for the game";
    lift(*key);
    ASSERT_TRUE(read_until([] { return global.flag[velflags::eastdoor2fa] == 1; }, 600)) << "the key flies to the lock";
    frame(2);
    EXPECT_FALSE(eng::exists<obj_saucer_monty>());
    EXPECT_FALSE(eng::exists<obj_forcefield>());
    EXPECT_EQ(global.interact, interact::free);
}

TEST_F(PlatesHall, ABombPlateLiftedBlowsTheRingIntoBullets) {
    deal(1);
    obj_saucer* bomb = beside(false);
    ASSERT_NE(bomb, nullptr);
    lift(*bomb);
    frame(62);
    EXPECT_EQ(eng::count<obj_saucer_ufo_bullet>(), 24);
    EXPECT_EQ(global.flag[velflags::eastdoor2fa], 0) << "the door stays locked";
}

}  // namespace

// The saucer activator arms every UFO plate once exactly six of them are still shut, and an armed
// plate stays armed; peek plates are never counted nor armed.
class SaucerArming : public Plates {};

TEST_F(SaucerArming, SixShutUfoPlatesArmThemAllAndTheyStayArmed) {
    make("room_dw_mansion_east_2f_transformed_new");
    std::vector<obj_saucer*> ufo;
    for (int i = 0; i < 8; ++i) ufo.push_back(plate(100 + 120 * i, 100, saucer_mode::ufo));
    obj_saucer* peek = plate(100, 300, saucer_mode::peek);
    auto* a = eng::instance_create<obj_activator_mansion_east_2f_transformed_new>(0, 0);
    frame();
    EXPECT_EQ(a->count, 8);
    ufo[0]->con = 1;  // opened
    frame();
    EXPECT_EQ(a->count, 7);
    for (obj_saucer* s : ufo) EXPECT_FALSE(s->activated);
    ufo[1]->con = 1;
    frame();
    EXPECT_EQ(a->count, 6);
    for (obj_saucer* s : ufo) EXPECT_TRUE(s->activated);
    EXPECT_FALSE(peek->activated);
    ufo[2]->con = 1;
    frame();
    EXPECT_EQ(a->count, 5);
    for (obj_saucer* s : ufo) EXPECT_TRUE(s->activated) << "armed for good";
}
