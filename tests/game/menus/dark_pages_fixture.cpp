/*
 * Adds real drawing to the dark-page fixture: a cleared renderer, the fonts and sprites, and a
 * fixed random seed that makes pictures repeatable, with the renderer cleared again before the
 * base fixture's teardown.
 */
#include "tests/game/menus/dark_pages_fixture.h"

#include "engine/assets/sprite.h"
#include "engine/base/paths.h"
#include "engine/base/random.h"
#include "engine/render/font.h"
#include "engine/render/render_batch.h"
#include "game/core/number_fonts.h"

namespace ow_test {

void DrawnDarkPages::SetUp() {
    DarkPages::SetUp();
    eng::render_reset();
    eng::font_set_hex_dir("/usr/share/unifont");
    eng::font_catalog_load(eng::data_dir());
    eng::sprite_catalog_load(eng::data_dir());
    scr_number_fonts();
    eng::random_set_seed(7);
}
void DrawnDarkPages::TearDown() {
    eng::render_reset();
    DarkPages::TearDown();
}

}  // namespace ow_test
