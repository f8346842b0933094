// A battle-screen world per test: the game's catalogues (so sprites have their sizes), a
// party, enemy slots filled by hand, and a canvas hash for the pictures.
#pragma once
#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <string>

#include "engine/core/world.h"
#include "game/state/globals.h"
#include "game/battle/present/backdrop.h"
#include "game/battle/present/encounterbasic.h"
#include "game/core/flags.h"
#include "game/core/sound.h"
#include "tests/game/overworld/ow_fixture.h"
#include "tests/support/binary_path.h"

namespace present_test {

// Out of line, so the battle tests see the renderer and the catalogues only where they use them.
void load_screen();   // a clean renderer, the shipped catalogues, a fixed seed
void clear_screen();
uint64_t save_screen(const std::string& name);  // into the artefacts folder; the screen's hash

using ow_test::Button;

class Screen : public ow_test::Field {
protected:
    void SetUp() override {
        Field::SetUp();
        load_screen();
        enter(room("room_battle_present_test"));
        global.inv = -1;
    }
    void TearDown() override {
        clear_screen();
        Field::TearDown();
    }
    // Party slots 0-2 by character id (0 empty) with their HP.
    void party(std::array<double, 3> ids, double hp = 100) {
        for (size_t s = 0; s < 3; ++s) {
            global.char_[s] = ids[s];
            if (ids[s] == 0) continue;
            global.hp[size_t(ids[s])] = hp;
            global.maxhp[size_t(ids[s])] = 100;
        }
    }
    // The Queen's battle as her scene starts it, fought from the field: the player at (200, 200),
    // the encounter's own intro played out.
    void start_queen_battle() {
        global.encounterno = 59;
        global.flag[encounterflagno] = enc_scene25;
        player(200, 200);
        eng::instance_create<obj_battleback>(0, 0);
        eng::instance_create<obj_encounterbasic>(0, 0);
        frame(120);
    }
    void enemies(std::array<double, 3> standing) {
        for (size_t s = 0; s < 3; ++s) {
            global.monster[s] = standing[s];
            global.monsterinstance[s] = eng::noone;
            global.monsterx[s] = 480;
            global.monstery[s] = 100 + 80 * double(s);
        }
    }
    bool playing(const char* snd) const { return snd_is_playing(snd_find(snd)); }
    uint64_t picture(const std::string& name) { return save_screen(name); }
};

}  // namespace present_test
