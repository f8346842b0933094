// A battle-screen world per test: the game's catalogues (so sprites have their sizes), a
// party, enemy slots filled by hand, and a canvas hash for the pictures.
#pragma once
#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <string>

#include "engine/render/font.h"
#include "engine/assets/sprite.h"
#include "engine/audio/audio.h"
#include "engine/base/random.h"
#include "engine/core/world.h"
#include "engine/base/paths.h"
#include "engine/render/draw.h"
#include "game/state/globals.h"
#include "game/core/sound.h"
#include "tests/game/overworld/ow_fixture.h"
#include "tests/support/binary_path.h"

namespace present_test {

using ow_test::Button;

class Screen : public ow_test::Field {
protected:
    void SetUp() override {
        Field::SetUp();
        eng::render_reset();
        eng::font_set_hex_dir("/usr/share/unifont");
        eng::font_catalog_load(eng::data_dir());
        eng::sprite_catalog_load(eng::data_dir());
        eng::sound_catalog_load(eng::data_dir());
        eng::random_set_seed(11);
        enter(room("room_battle_present_test"));
        global.inv = -1;
    }
    void TearDown() override {
        eng::render_reset();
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
    void enemies(std::array<double, 3> standing) {
        for (size_t s = 0; s < 3; ++s) {
            global.monster[s] = standing[s];
            global.monsterinstance[s] = eng::noone;
            global.monsterx[s] = 480;
            global.monstery[s] = 100 + 80 * double(s);
        }
    }
    bool playing(const char* snd) const { return snd_is_playing(snd_find(snd)); }
    uint64_t picture(const std::string& name) {
        namespace fs = std::filesystem;
        fs::path d = fs::path(velmorise_binary()).parent_path() / "battle_present_artefacts";
        fs::create_directories(d);
        eng::save_png(eng::screen_canvas(), (d / name).string());
        return eng::screen_hash();
    }
};

}  // namespace present_test
