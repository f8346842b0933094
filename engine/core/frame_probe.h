// For benchmarks: told of every frame the world steps, with its cost (the stepping thread's
// processor time, ms) and the room it ended in
// (`entered` when it changed room), so a run can be measured room by room as play meets it.
#pragma once

namespace eng {
extern void (*frame_probe)(double ms, int room, bool entered);
// Told just before each such frame begins (to count what the frame alone does).
extern void (*frame_probe_begin)();
}  // namespace eng
