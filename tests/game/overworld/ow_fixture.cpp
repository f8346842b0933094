/*
 * Stops the engine's sounds for Field, during both SetUp and TearDown.
 */
#include "tests/game/overworld/ow_fixture.h"

#include "engine/audio/audio.h"

namespace ow_test {

void stop_all_sounds() { eng::sound_stop_all(); }

}  // namespace ow_test
