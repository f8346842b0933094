// The third mouse room on the real walker: the console turns a tower's ring slot by slot,
// real mice let out of the tower's hole ride it, fall off its rim, and one that reaches
// Ivrana sends her leaping onto the next platform's switch; played at the console in the
// shipped room, real mice score every letter and solve it.
#include <gtest/gtest.h>

#include "engine/core/world.h"
#include "game/puzzles/mice/holemouse.h"
#include "game/puzzles/mice/ivrana_scared.h"
#include "game/core/flags.h"
#include "game/state/globals.h"
#include "game/story/city/mice3_puzzle.h"
#include "game/story/city/mice3_towers.h"
#include "game/text/obj_dialoguer.h"
#include "tests/game/content/npc/talk_fixture.h"
#include "tests/game/story/city/mice3_fixture.h"

namespace {

class Mice3Join : public npc_test::Talk {
protected:
    obj_masterPlatformController* pc = nullptr;
    obj_rotationtile_tower* tower = nullptr;
    void SetUp() override {
        Talk::SetUp();
        global.darkzone = 1;
        global.chapter = 2;
        in_room("room_dw_city_mice3", 640, 480, 40);
        pc = eng::instance_create<obj_masterPlatformController>(0, 0);
        frame();
        tower = static_cast<obj_rotationtile_tower*>(pc->current());
    }
    // Where each ring tile stands, relative to the tower's ring corner.
    std::vector<std::pair<double, double>> ring_places() const {
        std::vector<std::pair<double, double>> at;
        const double top = tower->rottype == 0 ? tower->y + 40 : tower->y + 80;
        for (double id : tower->tile)
            if (const eng::Instance* t = eng::get<eng::Instance>(int(id))) at.push_back({t->x - tower->x, t->y - top});
        return at;
    }
    void turn(double dir) {
        tower->move = dir;
        frame();
        tower->move = 0;
        frame(12);
    }
    obj_holemouse_generator* hole() const { return eng::get<obj_holemouse_generator>(int(tower->hole)); }
};

TEST_F(Mice3Join, TheConsoleTurnsTheRingOneSlotAndNeverWhileAMouseIsOut) {
    ASSERT_NE(tower, nullptr);
    ASSERT_EQ(tower->tile.size(), 8u);
    const auto before = ring_places();
    ASSERT_EQ(before.size(), 8u);
    const std::vector<std::pair<double, double>> slots = {{0, 0},   {40, 0},  {80, 0},  {80, 40},
                                                          {80, 80}, {40, 80}, {0, 80},  {0, 40}};
    auto slot_of = [&](std::pair<double, double> p) {
        for (size_t k = 0; k < slots.size(); ++k)
            if (slots[k] == p) return int(k);
        return -1;
    };
    for (const auto& p : before) EXPECT_GE(slot_of(p), 0) << "a ring tile stands on a slot: " << p.first << "," << p.second;
    turn(1);
    const auto after = ring_places();
    for (size_t i = 0; i < before.size(); ++i)
        EXPECT_EQ(slot_of(after[i]), (slot_of(before[i]) + 1) % 8) << "tile " << i << " moved one slot clockwise";
    EXPECT_EQ(tower->moving, 0) << "the turn has finished";
    turn(-1);
    EXPECT_EQ(ring_places(), before) << "turning back undoes it";

    ASSERT_NE(hole(), nullptr);
    hole()->release(20);
    for (int f = 0; f < 30 && !eng::exists<obj_holemouse>(); ++f) frame();
    ASSERT_TRUE(eng::exists<obj_holemouse>()) << "the tower's hole lets real mice out";
    EXPECT_EQ(eng::find<obj_holemouse>()->target, tower->id) << "a mouse rides the tower of its hole";
    turn(1);
    EXPECT_EQ(ring_places(), before) << "the ring stays still while a mouse is out";
}

TEST_F(Mice3Join, SomeTurnOfTheRingSendsAMouseToIvranaAndSheLeapsOntoTheNextSwitch) {
    pc->init = 1;  // play begins: she stands on the first platform
    pc->active = 1;
    frame();
    auto* ivrana = eng::find<obj_ivrana_scared>();
    ASSERT_NE(ivrana, nullptr);
    ASSERT_EQ(ivrana->jumppuzzle, 1);
    auto* next = static_cast<obj_rotationtile_tower*>(pc->next());
    ASSERT_NE(next, nullptr);
    const int next_id = next->id;
    bool leapt = false;
    for (int turns = 0; turns < 8 && !leapt; ++turns) {
        hole()->release(20);
        for (int f = 0; f < 400 && !leapt; ++f) {
            tower->falltimer = 0;  // the platform holds while we look for the turn that works
            frame();
            leapt = ivrana->con != 0;
            if (f > 10 && !eng::exists<obj_holemouse>()) break;
        }
        if (!leapt) {
            EXPECT_TRUE(eng::exists<obj_holemouse_descend>()) << "mice that miss her fall off the tower";
            turn(1);
        }
    }
    ASSERT_TRUE(leapt) << "no turn of the ring lets a mouse reach her";
    for (int f = 0; f < 60 && ivrana->con != 0; ++f) frame();
    auto* landed_on = eng::get<obj_rotationtile_tower>(next_id);
    ASSERT_NE(landed_on, nullptr);
    auto* sw = eng::get<obj_mice3_platSwitch>(int(landed_on->puzSwitch));
    ASSERT_NE(sw, nullptr);
    EXPECT_EQ(sw->image_index, 1) << "she landed on the next platform's switch";
    EXPECT_EQ(ivrana->target, next_id) << "she rides the platform she landed on";
    frame(40);
    EXPECT_EQ(pc->currentPlatform, 2) << "her landing brought the next platform in";
}

}  // namespace

namespace {

class Mice3Room : public mice3_test::Mice3Shipped {
protected:
    // Plays the console as a player would, turning the current ring one slot at a time and
    // letting mice out, until a point is scored; text boxes are read on. The platform is kept
    // from falling meanwhile (the search over turns is slower than a player who sees the ring).
    bool score_a_point(obj_controller_city_mice3& c, obj_masterPlatformController& pc) {
        const double from = c.micescore;
        for (int turns = 0; turns < 16; ++turns) {
            for (int f = 0; f < 40 && (d_ex() || (c.con < 20 && c.con != 12)); ++f) {
                if (f % 2 == 0) press(ow_test::confirm);
                else frame();
            }
            if (auto* t = static_cast<obj_rotationtile_tower*>(pc.current())) t->falltimer = 0;
            press(ow_test::down);
            release_all();
            for (int f = 0; f < 300; ++f) {
                if (auto* t = static_cast<obj_rotationtile_tower*>(pc.current())) t->falltimer = 0;
                frame();
                if (c.micescore > from || c.solve == 1) return true;
                if (f > 20 && !eng::exists<obj_holemouse>() && eng::find<obj_ivrana_scared>() &&
                    eng::find<obj_ivrana_scared>()->con == 0)
                    break;
            }
            hold({ow_test::right});  // two frames: the console and the tower may step in either order
            frame(2);
            release_all();
            frame(12);
        }
        return c.micescore > from;
    }
};

TEST_F(Mice3Room, RealMiceScoreEveryLetterAndTheRoomIsSolved) {
    ASSERT_TRUE(read_the_opening());
    auto* c = puzzle();
    ASSERT_NE(take_the_console(), nullptr);
    auto* pc = eng::find<obj_masterPlatformController>();
    ASSERT_NE(pc, nullptr);
    ASSERT_TRUE(score_a_point(*c, *pc)) << "no turn of the first ring lets a mouse reach Ivrana";
    EXPECT_TRUE(c->exttrig.is_string() && c->exttrig.str() == "success") << "her leap reported to the room";
    while (c->solve == 0 && c->micescore < 10)
        ASSERT_TRUE(score_a_point(*c, *pc)) << "stuck at " << c->micescore << " points, con " << c->con;
    ASSERT_TRUE(confirm_until([&] { return global.plot >= 78 && global.interact == 0; }, 4000));
    EXPECT_EQ(global.flag[velflags::mice3solved], 1);
}

}  // namespace
