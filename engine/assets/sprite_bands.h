// Where a sprite strip's frames have visible texels: runs of rows that share the same first and
// last visible texel. Blending leaves the target alone under clear texels, so a draw may skip
// what lies outside them (a grid tile is two thin lines in a clear square).
#pragma once
#include <cstddef>
#include <vector>

namespace eng {

struct Image;

struct VisibleBand {
    int y0, y1, x0, x1;  // rows [y0, y1), texels [x0, x1)
};

// The bands of one frame of a sprite, or null when they are not known (placeholders, pictures
// made or changed at run time). At most a few; a frame too ragged for that has its bounding box.
const std::vector<VisibleBand>* sprite_frame_bands(int sprite, size_t frame);

// Works them out for a picture.
std::vector<VisibleBand> visible_bands(const Image& im);

}  // namespace eng
