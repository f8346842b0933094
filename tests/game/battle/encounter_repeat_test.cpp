// A battle fought a second time in one process, from a fresh start each time (as the scene
// sweep fights every encounter at each row width), looks the same both times: nothing the first
// fight left behind (a reseed count, a drawing sequence of an attack's own) reaches the second.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/audio/audio.h"
#include "engine/base/random.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/platform/datetime.h"
#include "engine/platform/platform.h"
#include "engine/render/render_batch.h"
#include "engine/render/surface.h"
#include "game/battle/obj_battlecontroller.h"
#include "game/battle/present/backdrop.h"
#include "game/battle/present/encounterbasic.h"
#include "game/startup/startup.h"
#include "game/state/globals.h"
#include "tests/game/core/core_world_fixture.h"
#include "tests/support/sweep_battle.h"

namespace {

class EncounterRepeat : public core_test::CoreWorld {
protected:
    void frame() {
        step();
        eng::advance_clock(1.0 / eng::world().game_speed());
    }
    // The encounter from a new start, fought by the sweep's input (every hero DEFENDs, confirm
    // tapped through the texts, the party kept standing); its screens every tenth frame folded
    // together.
    uint64_t fight(int encounter) {
        eng::world().reset();
        load_rooms();
        eng::PlatformConfig cfg;
        cfg.headless = true;
        std::string err;
        EXPECT_TRUE(eng::platform_init(cfg, &err)) << err;
        eng::audio_init(true);
        eng::use_headless_clock();
        eng::random_restart(1);
        game_boot();
        eng::render_set_threads(1);
        for (int i = 0; i < 5; ++i) frame();
        const int room = eng::world().rooms().find("room_battletest");
        EXPECT_GE(room, 0);
        global.chapter = 2;
        global.darkzone = 1;
        eng::world().goto_room(room);
        for (int i = 0; i < 8; ++i) frame();
        begin_sweep_battle(encounter);
        const int z = eng::key_from_name("Z");
        uint64_t pictures = 1469598103934665603ull;
        int fought = 0;
        for (int i = 0; i < 700; ++i) {
            for (size_t h = 0; h < 3; ++h) global.bmenucoord[0][h] = 4;
            if (i >= 80 && i % 6 == 0) eng::input_inject_key(z, true);
            if (i >= 80 && i % 6 == 1) eng::input_inject_key(z, false);
            for (size_t hero = 1; hero <= 3; ++hero) global.hp[hero] = std::max(global.hp[hero], 1000.0);
            frame();
            fought += battlecontroller() != nullptr;
            if (i >= 30 && i % 10 == 0) pictures = (pictures ^ eng::screen_hash()) * 1099511628211ull;
        }
        EXPECT_GT(fought, 300) << "encounter " << encounter << " was hardly fought";
        eng::render_set_threads(0);
        return pictures;
    }
};

TEST_F(EncounterRepeat, AnEncounterFoughtAgainInOneProcessLooksTheSame) {
    struct Case {
        int encounter;
        const char* who;
    } cases[] = {
        {84, "the duel on the mansion roof (its start reseeds)"},
        {89, "the cat manager's graze lesson (its zaps flicker)"},
        {57, "the cat manager"},
    };
    for (const Case& c : cases) {
        const uint64_t first = fight(c.encounter);
        const uint64_t again = fight(c.encounter);
        EXPECT_EQ(first, again) << c.who << ": the second fight drew other pictures";
    }
}

}  // namespace
