/*
 * Gives battle-screen tests a freshly reset renderer, loaded fonts, sprites and sounds, and a
 * fixed random seed, so that canvas hashes can repeat between runs.
 */
#include "tests/game/battle/present/present_fixture.h"

#include "engine/assets/sprite.h"
#include "engine/audio/audio.h"
#include "engine/base/paths.h"
#include "engine/base/random.h"
#include "engine/render/render_batch.h"
#include "engine/render/surface.h"
#include "engine/render/font.h"

namespace present_test {

void load_screen() {
    eng::render_reset();
    eng::font_set_hex_dir("/usr/share/unifont");
    eng::font_catalog_load(eng::data_dir());
    eng::sprite_catalog_load(eng::data_dir());
    eng::sound_catalog_load(eng::data_dir());
    eng::random_set_seed(11);
}

void clear_screen() { eng::render_reset(); }

uint64_t save_screen(const std::string& name) {
    namespace fs = std::filesystem;
    // The PNG goes beside the game binary for people to look at; tests compare only the returned
    // hash.
    fs::path d = fs::path(velmorise_binary()).parent_path() / "battle_present_artefacts";
    fs::create_directories(d);
    eng::save_png(eng::screen_canvas(), (d / name).string());
    return eng::screen_hash();
}

}  // namespace present_test
