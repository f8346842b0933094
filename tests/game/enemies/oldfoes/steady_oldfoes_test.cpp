// The older enemies' waves, stepped and drawn once a first wave has grown the pools, ask the
// heap for nothing beyond the engine's listing of each new instance: the rangers' slashers and
// swords, the three Stubbets' eyes and diamonds, the king's shrapnel as it flies.
#include "game/enemies/oldfoes/checkers.h"
#include "game/enemies/oldfoes/gemlitranger.h"
#include "game/enemies/oldfoes/stubbet.h"
#include "tests/game/enemies/steady_wave.h"
#include "engine/assets/sprite_index.h"

namespace {
using SteadyOldFoesWave = steady_test::SteadyWave;

TEST_F(SteadyOldFoesWave, TwoRangersSlashersAndSwords) {
    to_second_wave(28, 45);
    ASSERT_EQ(eng::count<obj_dknight_slasher>(), 2);
    steady();
}

TEST_F(SteadyOldFoesWave, ThreeStubbetsDiamonds) {
    to_second_wave(14, 30);
    ASSERT_EQ(eng::count<obj_stubbet_enemy>(), 3);
    // The measured frames are of a wave with the eyes' diamonds in the air.
    int diamonds = 0;
    eng::with<obj_regularbullet>([&](obj_regularbullet& b) { diamonds += b.sprite_index == eng::sprite_find("spr_diamondbullet"); });
    ASSERT_GT(diamonds, 0);
    steady();
}

// Its flight, the densest of its attacks: shrapnel every third frame while it soars.
TEST_F(SteadyOldFoesWave, TheKingsFlightShrapnel) {
    to_second_wave(12, 40, [] {
        eng::with<obj_checkers_enemy>([](obj_checkers_enemy& k) { k.attacktype = 3; });
    });
    ASSERT_TRUE(eng::exists<obj_checkers_leap>());
    ASSERT_EQ(eng::find<obj_checkers_leap>()->leapmode, 2);
    steady(30);
}

}  // namespace
