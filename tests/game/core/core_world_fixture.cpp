/*
 * Brings the engine's shared state to a known start before a test, clears it afterwards and drives
 * frames by hand. A frame begins input, steps the world and then advances audio by one game frame,
 * so the world reacts to a key before the song moves on.
 */
#include "tests/game/core/core_world_fixture.h"

#include <unistd.h>

#include "engine/audio/audio.h"
#include "engine/base/paths.h"
#include "engine/input/input.h"
#include "engine/platform/console.h"
#include "engine/platform/platform.h"
#include "engine/render/render_batch.h"
#include "tests/support/test_dir.h"

namespace core_test {

void CoreWorld::SetUp() {
    dir = fresh_test_dir("velmorise_core_");
    eng::set_save_dir(dir.string());
    eng::set_platform_kind(eng::PlatformKind::pc);
    eng::console_reset();
    if (eng::ini_is_open()) eng::ini_close();
    eng::input_reset();
    eng::audio_reset();
    eng::render_reset();
    eng::set_launch_parameters({});
    global = Globals();
    eng::world().reset();
}
void CoreWorld::TearDown() {
    eng::world().reset();
    if (eng::ini_is_open()) eng::ini_close();
    eng::set_platform_kind(eng::PlatformKind::pc);
    eng::set_launch_parameters({});
    eng::input_reset();
    eng::audio_reset();
    // A console's border leaves the window its own size; the next fixture draws in the PC's.
    eng::render_reset();
    global = Globals();
    // With an error_code, a failed deletion is not thrown out of TearDown.
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
}

void CoreWorld::load_rooms() {
    std::string err;
    ASSERT_TRUE(eng::world().rooms().load(eng::data_path("rooms"), err)) << err;
}
void CoreWorld::step(int n) {
    for (int i = 0; i < n; ++i) {
        eng::input_begin_frame();
        eng::world().step_frame();
        eng::audio_advance_frame(1.0 / eng::world().game_speed());
        // Once the end is requested the remaining frames are skipped, so step(30) may run fewer
        // than 30.
        if (eng::world().end_requested()) break;
    }
}

}  // namespace core_test
