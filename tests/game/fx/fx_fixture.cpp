/*
 * Empties the world, its rooms, the renderer and the globals around each test, so that nothing
 * carries over, and fixes the random seed so that effects repeat. Pixels are read from the
 * application surface.
 */
#include "tests/game/fx/fx_fixture.h"

#include "engine/assets/sprite.h"
#include "engine/audio/audio.h"
#include "engine/base/paths.h"
#include "engine/base/random.h"
#include "engine/render/render_batch.h"
#include "engine/render/surface.h"

namespace fx_test {

void Fx::SetUp() {
    eng::world().reset();
    eng::world().rooms().clear();
    eng::render_reset();
    eng::audio_reset();
    eng::sprite_catalog_load(eng::data_dir());
    eng::random_set_seed(5);
    // Must come before chapter and darkzone, which it would otherwise wipe.
    global = Globals();
    global.chapter = 2;
    global.darkzone = 1;
}
void Fx::TearDown() {
    eng::world().reset();
    eng::world().rooms().clear();
    eng::render_reset();
    global = Globals();
}
eng::Color Fx::pixel(int x, int y) {
    return eng::surface_getpixel(eng::application_surface(), x, y);
}
uint64_t Fx::picture() { return eng::canvas_hash(*eng::surface_canvas(eng::application_surface())); }

}  // namespace fx_test
