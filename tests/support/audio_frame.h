#pragma once

#include "engine/audio/audio.h"
#include "engine/core/world.h"

namespace test_support {

// Frames as the game's runner plays them: the step, then the audio clock that music-timed
// waves and rides follow.
inline void step_with_audio(int n = 1) {
    for (int i = 0; i < n; ++i) {
        eng::world().step_frame();
        eng::audio_advance_frame(1.0 / 30);
    }
}

}  // namespace test_support
