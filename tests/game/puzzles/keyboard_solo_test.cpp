// The old street's solo keyboard as shipped: the blue button lifts the barrier beside it, the
// keyboard lays out its own keys and the walked word wins it, and the single keys answer only a
// scene's walker, each writing its letter down and clearing or shifting the barrier ahead.
#include <gtest/gtest.h>

#include "game/core/flags.h"
#include "game/core/interact_states.h"
#include "game/cutscene/actor.h"
#include "game/fx/forcefield.h"
#include "game/overworld/obj_mainchara.h"
#include "game/puzzles/keyboard_puzzle.h"
#include "game/puzzles/letterkeys/letterkeys.h"
#include "game/state/globals.h"
#include "tests/game/frontend/frontend_fixture.h"

#include <cmath>
#include <vector>

namespace {

class SoloKeyboard : public fe_test::Frontend {
protected:
    obj_mainchara* p = nullptr;

    void SetUp() override {
        Frontend::SetUp();
        global.darkzone = 1;
        global.lang = "en";
        enter("room_dw_city_monologue_old");
        frames(2);
        p = eng::find<obj_mainchara>();
        ASSERT_NE(p, nullptr);
    }
    template <class T>
    std::vector<T*> all() {
        std::vector<T*> out;
        eng::with<T>([&](T& t) { out.push_back(&t); });
        return out;
    }
    double mid_x() const { return (p->bbox_left() + p->bbox_right()) / 2; }
    // Walks the player by the arrow keys until the middle of his box is at x (or he stops).
    void walk_x(double x) {
        for (int guard = 0; guard < 600 && std::abs(mid_x() - x) > 3; ++guard) {
            const double before = p->x;
            hold(mid_x() < x ? fe_test::right : fe_test::left, 1);
            if (p->x == before) break;
        }
    }
    // The same downwards or upwards, for the bottom of his box.
    void walk_feet(double y) {
        for (int guard = 0; guard < 600 && std::abs(p->bbox_bottom() - y) > 3; ++guard) {
            const double before = p->y;
            hold(p->bbox_bottom() < y ? fe_test::down : fe_test::up, 1);
            if (p->y == before) break;
        }
    }
    obj_forcefield* barrier() { return eng::find<obj_forcefield>(); }
};

TEST_F(SoloKeyboard, TheBlueButtonUnderfootLiftsTheBarrierBesideIt) {
    auto* b = eng::find<obj_ch2_blue_button>();
    ASSERT_NE(b, nullptr);
    ASSERT_NE(barrier(), nullptr);
    const double fx = barrier()->x, fy = barrier()->y;
    frames(2);
    eng::Instance* wall = eng::get<eng::Instance>(int(barrier()->solid1));
    ASSERT_NE(wall, nullptr) << "the barrier stands in a wall";
    // Up onto the button's row, then along it: it is pressed by the feet.
    walk_feet(b->bbox_bottom());
    walk_x(b->x + 20);
    EXPECT_EQ(b->pressed, 1);
    EXPECT_EQ(barrier()->y, fy) << "it rises a moment later";
    frames(31);
    EXPECT_EQ(barrier()->x, fx);
    EXPECT_EQ(barrier()->y, fy - 160);
    EXPECT_EQ(wall->y, fy - 160) << "its wall goes with it";
    EXPECT_EQ(barrier()->stayVisible, 0);
    walk_x(b->x - 100);
    walk_x(b->x + 20);
    frames(31);
    EXPECT_EQ(barrier()->y, fy - 160) << "the button works once";
}

// Two rows of the word's keys; walking the lower row from its first key to its last spells it.
TEST_F(SoloKeyboard, WalkingTheWordWinsTheKeyboardAndOpensTheStreet) {
    auto* kb = eng::find<obj_ch2_keyboard_cutscene_controller>();
    ASSERT_NE(kb, nullptr);
    EXPECT_EQ(kb->idealString, "DECEMBER");
    EXPECT_EQ(kb->ivranaString, "");
    auto tiles = all<obj_ch2_keyboardpuzzle_tile>();
    ASSERT_EQ(tiles.size(), 16u);
    std::string row0, row1;
    for (auto* t : tiles) (t->y == kb->y ? row0 : row1) += t->myString;
    EXPECT_EQ(row0, "DECEMBER");
    EXPECT_EQ(row1, "DECEMBER");
    EXPECT_EQ(tiles[0]->x, kb->x + 60);
    EXPECT_EQ(tiles[1]->x, kb->x);
    EXPECT_EQ(tiles[1]->y, kb->y + 120);
    EXPECT_EQ(tiles[15]->x, kb->x + 1400);

    // Down the left side, past the keys, then along the lower row.
    walk_x(tiles[1]->x - 40);
    walk_feet(tiles[1]->y + 30);
    walk_x(tiles[15]->x + 20);
    EXPECT_EQ(kb->currentString, "DECEMBER");
    EXPECT_EQ(kb->con, 21);
    EXPECT_EQ(global.interact, interact::scene);
    frames(95);
    EXPECT_EQ(kb->won, 1);
    EXPECT_EQ(global.interact, interact::free);
    EXPECT_EQ(barrier(), nullptr) << "the barrier is gone";
    for (auto* t : all<obj_ch2_keyboardpuzzle_tile>()) {
        EXPECT_EQ(t->pressed, 1);
        EXPECT_EQ(t->pressable, 0);
    }
    EXPECT_EQ(flag(velflags::keyboard1solved), 0) << "only the cyber field's keyboards count as solved";
}

TEST_F(SoloKeyboard, AWrongKeyThrowsThePlayerBackToTheKeyboardsStart) {
    auto* kb = eng::find<obj_ch2_keyboard_cutscene_controller>();
    ASSERT_NE(kb, nullptr);
    auto tiles = all<obj_ch2_keyboardpuzzle_tile>();
    // Under the lower row, then up onto its C: the word starts with D.
    walk_x(tiles[1]->x - 40);
    walk_feet(tiles[1]->y + 100);
    walk_x(tiles[5]->x + 20);
    walk_feet(tiles[5]->y + 30);
    EXPECT_EQ(kb->lost, 1);
    EXPECT_EQ(kb->con, 11);
    frames(100);
    EXPECT_EQ(kb->currentString, "");
    EXPECT_EQ(kb->failcount, 1);
    EXPECT_EQ(p->x, kb->vrellStartX);
    EXPECT_EQ(p->y, kb->vrellStartY);
    EXPECT_TRUE(p->visible);
    EXPECT_EQ(global.interact, interact::free);
}

// The single keys spell the month; the player walking over them presses none. A scene's walker
// presses each once: its letter is written down, and half a second later the barrier ahead of
// the first key goes while the barrier ahead of any other shifts down and left.
TEST_F(SoloKeyboard, TheSingleKeysAnswerOnlyASceneWalker) {
    auto keys = all<obj_ch2_keyboardpuzzle_solo_tile>();
    ASSERT_EQ(keys.size(), 8u);
    auto* rec = eng::find<obj_ch2_keyboardpuzzle_monologue_controller>();
    ASSERT_NE(rec, nullptr);
    walk_feet(keys[0]->y + 30);
    walk_x(keys[7]->x + 20);
    for (auto* k : keys) EXPECT_EQ(k->pressed, 0);
    EXPECT_EQ(rec->finalString, "");

    struct Case { size_t key; bool barrier; double dx, dy; bool gone; };
    const Case cases[] = {{0, true, 0, 0, true}, {1, true, -240, 160, false}, {7, true, -240, 160, false}, {2, false, 0, 0, false}};
    std::string typed;
    for (const Case& c : cases) {
        while (auto* f = barrier()) f->instance_destroy();
        obj_ch2_keyboardpuzzle_solo_tile* k = keys[c.key];
        int fid = -1;
        if (c.barrier) fid = eng::instance_create<obj_forcefield>(k->x + 120, k->y - 200)->id;
        frames(2);
        auto* a = eng::instance_create<obj_actor>(k->x, k->y);
        a->sprite_index = p->sprite_index;
        a->y = a->y + (k->y - a->bbox_top());  // its mask box on the key
        frames(1);
        a->instance_destroy();
        typed += k->myString;
        EXPECT_EQ(k->pressed, 1) << c.key;
        EXPECT_EQ(rec->finalString, typed) << c.key;
        EXPECT_EQ(rec->buttonx, k->x) << c.key;
        frames(31);
        if (!c.barrier) continue;
        auto* f = eng::get<obj_forcefield>(fid);
        if (c.gone) {
            EXPECT_EQ(f, nullptr) << c.key;
            continue;
        }
        ASSERT_NE(f, nullptr) << c.key;
        EXPECT_EQ(f->x, k->x + 120 + c.dx) << c.key;
        EXPECT_EQ(f->y, k->y - 200 + c.dy) << c.key;
        eng::Instance* wall = eng::get<eng::Instance>(int(f->solid1));
        ASSERT_NE(wall, nullptr);
        EXPECT_EQ(wall->x, f->x) << c.key;
        EXPECT_EQ(wall->y, f->y) << c.key;
    }
    EXPECT_EQ(typed, "DERC");
}

}  // namespace
