// A picture in memory: what sprites' frames, surfaces and the screen are made of. Apart from
// sprite.h so that code drawing pictures need not see the sprite catalogue.
#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

namespace eng {

// Straight-alpha 0xAARRGGBB pixels.
struct Image {
    int w = 0, h = 0;
    std::vector<uint32_t> px;
    uint32_t at(int x, int y) const { return px[size_t(y) * size_t(w) + size_t(x)]; }
};

}  // namespace eng
