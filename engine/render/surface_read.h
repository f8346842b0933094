// Reading a surface's pixels back into a buffer the caller keeps (a check made whenever the
// picture changes asks the heap for nothing once the buffer has held one that size).
#pragma once
#include <cstdint>
#include <vector>

namespace eng {
// The pixels of surface `id` as R, G, B, A bytes, row by row, into `out` (empty when there is
// no such surface); the same bytes surface_copy_to_rgba gives.
void surface_copy_to_rgba_into(int id, std::vector<uint8_t>& out);
}  // namespace eng
