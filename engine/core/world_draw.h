// For tests of the draw phase: tile layers drawn whole, every tile in view or not (the picture a
// culled draw must equal).
#pragma once

namespace eng {
void draw_tiles_whole(bool on);
}  // namespace eng
