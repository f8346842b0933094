// Asynchronous results (save data, pads coming and going, system events) posted from
// anywhere in the engine and handed to instances by the world at the start of the next
// frame. It sits below the world so input and the platform can post without knowing it.
#pragma once
#include <vector>

#include "engine/base/value.h"

namespace eng {

enum class AsyncKind { save_load, system, social, gamepad, audio_group, dialog, http };

struct AsyncEvent {
    AsyncKind kind;
    ValueMap data;
};

// Queues a result for the next frame, after everything posted before it.
void post_async(AsyncKind kind, ValueMap data);
// Moves everything posted so far into `out` (emptied first) in posting order; what is
// posted while `out` is delivered waits for the frame after. The world drains it once a
// frame and keeps `out` between frames, so a steady trickle reuses the same storage.
void take_async(std::vector<AsyncEvent>& out);
bool async_pending();
void clear_async();

}  // namespace eng
