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

// Each encounter's second wave, entered `into` frames, then stepped `frames` more: `setup`
// readies the battle, `each_turn` sets what every turn asks for, `present` is what must be on
// the screen for the wave to count.
TEST_F(SteadyMansionWave, EveryMansionEncountersWave) {
    struct Case {
        const char* what;
        double encounter;
        int into, frames;
        void (*setup)();
        void (*each_turn)();
        bool (*present)();
    } cases[] = {
        // Not the first meeting: a drawn variant.
        {"the butlers' birds, platters and cannonball", 56, 50, 30, [] { global.flag[541] = 1; }, nullptr, nullptr},
        {"two cats' yarn and meows", 52, 45, 30, nullptr, nullptr, nullptr},
        {"three cats", 87, 45, 30, nullptr, nullptr, nullptr},
        {"the cat manager's whip", 57, 45, 30, nullptr, nullptr, [] { return eng::exists<obj_zm_whip_attack>(); }},
        // As if ordered each turn: her waves are quizzes, one after another, the quiz driving the
        // whip's puppet.
        {"the cat manager's quiz", 57, 100, 60, nullptr,
         [] { eng::with<obj_zinkat_manager_enemy>([](obj_zinkat_manager_enemy& m) { m.overrideAttack = 1; }); },
         [] { return eng::exists<obj_zm_whip_animation>(); }},
        {"three mice's holes and cursor", 79, 45, 30, nullptr, nullptr, nullptr},
        {"two mice", 54, 45, 30, nullptr, nullptr, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.setup) c.setup();
        to_second_wave(c.encounter, c.into, c.each_turn);
        if (c.present) {
            EXPECT_TRUE(c.present());
        }
        steady(c.frames);
        TearDown();
        SetUp();
    }
}

TEST_F(SteadyMansionWave, TheWheelsLightning) {
    // From its second attack turn on the wheel's waves carry lightning orbs; after the first
    // one's charge the orb flies with its balls.
    to_second_wave(83, 60);
    ASSERT_TRUE(eng::exists<obj_nibbethwheel_lightning_orb>());
    steady(35);
}

}  // namespace
