// Each mansion battle's bullet wave, drawn and stepped frame after frame once a first wave has
// grown its pools and caches, asks the heap for nothing beyond what the engine itself takes
// to list each new instance: the butlers' birds and platters, the cats' yarn and meows, the
// manager's whip and quiz, the mice's holes and cursor, the wheel's cursor and lightning.
#include <gtest/gtest.h>

#include "engine/core/world.h"
#include "game/battle/bullets/bullets.h"
#include "game/battle/obj_battlecontroller.h"
#include "game/battle/present/backdrop.h"
#include "game/battle/present/encounterbasic.h"
#include "game/battle/present/heart.h"
#include "game/enemies/mansion/nibbetwheel.h"
#include "game/enemies/mansion/zinkat_manager.h"
#include "game/enemies/mansion/zm_attacks.h"
#include "tests/game/enemies/steady_wave.h"

namespace {
using SteadyMansionWave = steady_test::SteadyWave;

TEST_F(SteadyMansionWave, ButlersBirdsPlattersAndCannonball) {
    global.flag[541] = 1;  // not the first meeting: a drawn variant
    to_second_wave(56, 50);
    steady();
}

TEST_F(SteadyMansionWave, TwoCatsYarnAndMeows) {
    to_second_wave(52, 45);
    steady();
}

TEST_F(SteadyMansionWave, ThreeCats) {
    to_second_wave(87, 45);
    steady();
}

TEST_F(SteadyMansionWave, TheCatManagersWhip) {
    to_second_wave(57, 45);
    ASSERT_TRUE(eng::exists<obj_zm_whip_attack>());
    steady();
}

TEST_F(SteadyMansionWave, TheCatManagersQuiz) {
    // As if ordered each turn: her waves are quizzes, one after another.
    to_second_wave(57, 100, [] {
        eng::with<obj_zinkat_manager_enemy>([](obj_zinkat_manager_enemy& m) { m.overrideAttack = 1; });
    });
    ASSERT_TRUE(eng::exists<obj_zm_whip_animation>()) << "the quiz drives the whip's puppet";
    steady(60);
}

TEST_F(SteadyMansionWave, ThreeMiceHolesAndCursor) {
    to_second_wave(79, 45);
    steady();
}

TEST_F(SteadyMansionWave, TwoMice) {
    to_second_wave(54, 45);
    steady();
}

TEST_F(SteadyMansionWave, TheWheelsLightning) {
    // From its second attack turn on the wheel's waves carry lightning orbs; after the first
    // one's charge the orb flies with its balls.
    to_second_wave(83, 60);
    ASSERT_TRUE(eng::exists<obj_nibbethwheel_lightning_orb>());
    steady(35);
}

}  // namespace
