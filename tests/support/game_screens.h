// The game's own rooms and catalogues for tests that look at its screens, with the layout
// record on: fonts, sprites and sounds as the game draws them, a fixed seed.
#pragma once
#include "engine/render/font.h"
#include "engine/assets/sprite.h"
#include "engine/audio/audio.h"
#include "engine/base/random.h"
#include "engine/base/paths.h"
#include "engine/render/render_batch.h"
#include "game/core/number_fonts.h"
#include "tests/game/overworld/ow_fixture.h"
#include "tests/support/layout_expect.h"

namespace layout_test {

inline void load_game_catalogues() {
    eng::render_reset();
    eng::set_data_dir(std::string(eng::source_dir()) + "/data");
    eng::font_set_hex_dir("/usr/share/unifont");
    eng::font_catalog_load(eng::data_dir());
    eng::sprite_catalog_load(eng::data_dir());
    eng::sound_catalog_load(eng::data_dir());
    scr_number_fonts();
    eng::random_set_seed(7);
}

class GameScreens : public ow_test::Field {
protected:
    Recording rec;
    void SetUp() override {
        Field::SetUp();
        load_game_catalogues();
        std::string err;
        ASSERT_TRUE(eng::world().rooms().load(eng::data_path("rooms"), err)) << err;
    }
    void TearDown() override {
        eng::render_reset();
        Field::TearDown();
    }
};

}  // namespace layout_test
