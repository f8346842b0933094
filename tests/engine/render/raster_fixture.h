// Random pixels for the rasteriser's tests.
#pragma once

#include <cstdint>
#include <vector>

namespace raster_test {

inline uint32_t next(uint32_t& seed) {
    seed = seed * 1664525u + 1013904223u;
    return seed ^ (seed >> 15);
}

// A picture of unrelated colours and alphas to draw over.
inline std::vector<uint32_t> backdrop(int w, int h, uint32_t seed) {
    std::vector<uint32_t> px(size_t(w) * size_t(h));
    for (auto& p : px) p = next(seed);
    return px;
}

}  // namespace raster_test
