/*
 * Gives each test a fresh game and takes it down again. SetUp resets the world, loads rooms and
 * catalogues from the source tree, seeds the random generator, points saves at a new folder and
 * runs scr_gamestart on cleared globals; TearDown closes any open ini, clears the state and
 * removes the folder. Every helper in the header that lets time pass goes through step, which runs
 * input, world and mixer once, in that order.
 */
#include "tests/game/frontend/frontend_fixture.h"

#include "engine/assets/sprite.h"
#include "engine/audio/audio.h"
#include "engine/base/paths.h"
#include "engine/base/random.h"
#include "engine/input/input.h"
#include "engine/platform/console.h"
#include "engine/render/font.h"
#include "engine/render/render_batch.h"
#include "tests/support/test_dir.h"

namespace fe_test {

void Frontend::SetUp() {
    eng::world().reset();
    eng::set_data_dir(std::string(eng::source_dir()) + "/data");
    std::string err;
    ASSERT_TRUE(eng::world().rooms().load(eng::data_path("rooms"), err)) << err;
    eng::render_reset();
    eng::font_set_hex_dir("/usr/share/unifont");
    eng::font_catalog_load(eng::data_dir());
    eng::sprite_catalog_load(eng::data_dir());
    eng::sound_catalog_load(eng::data_dir());
    eng::random_set_seed(3);
    // Read before set_save_dir below replaces it, because TearDown puts this value back.
    old_save_ = eng::save_dir();
    dir = fresh_test_dir("velmorise_fe_");
    eng::set_save_dir(dir.string());
    eng::console_reset();
    eng::set_platform_kind(eng::PlatformKind::pc);
    if (eng::ini_is_open()) eng::ini_close();
    global = Globals();
    scr_gamestart();
    release_all();
}
void Frontend::TearDown() {
    if (eng::ini_is_open()) eng::ini_close();
    lang_set_system_language("");
    eng::set_platform_kind(eng::PlatformKind::pc);
    global = Globals();
    eng::world().reset();
    eng::file_writes_wait();  // the checkpoint a test saved lands before its folder goes
    eng::set_save_dir(old_save_);
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
    eng::render_reset();
}
void Frontend::step() {
    eng::input_begin_frame();
    eng::world().step_frame();
    eng::audio_advance_frame(1.0 / 30);
}

}  // namespace fe_test
