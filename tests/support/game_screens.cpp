/*
 * Brings fonts, sprites, sounds and the random seed to one known state, and wraps that in a
 * fixture that also loads the rooms.
 */
#include "tests/support/game_screens.h"

#include "engine/assets/sprite.h"
#include "engine/audio/audio.h"
#include "engine/base/paths.h"
#include "engine/base/random.h"
#include "engine/render/font.h"
#include "engine/render/render_batch.h"
#include "game/core/number_fonts.h"

namespace layout_test {

void load_game_catalogues() {
    eng::render_reset();
    // Set before the loads below, which take their folder from data_dir().
    eng::set_data_dir(std::string(eng::source_dir()) + "/data");
    eng::font_set_hex_dir("/usr/share/unifont");
    eng::font_catalog_load(eng::data_dir());
    eng::sprite_catalog_load(eng::data_dir());
    eng::sound_catalog_load(eng::data_dir());
    scr_number_fonts();
    eng::random_set_seed(7);
}

void GameScreens::SetUp() {
    Field::SetUp();
    load_game_catalogues();
    std::string err;
    // A failed load is fatal, so the test body does not run without rooms.
    ASSERT_TRUE(eng::world().rooms().load(eng::data_path("rooms"), err)) << err;
}
void GameScreens::TearDown() {
    eng::render_reset();
    Field::TearDown();
}

}  // namespace layout_test
