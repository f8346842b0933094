// PNG in and out for sprites, surfaces and screenshots (straight 0xAARRGGBB pixels).
#pragma once
#include <cstddef>
#include <string>
#include <vector>

#include "engine/assets/image.h"

namespace eng {

// Pictures larger than this are refused before they are decoded: the side, and the pixel
// count (64 MiB of decoded pixels), far above any strip the game draws.
constexpr int png_max_side = 16384;
constexpr size_t png_max_pixels = size_t(1) << 24;

// What a PNG's header says, read without decoding. False (with the reason) for a file that
// is missing, not a regular file, too big, not a PNG or beyond the size limits.
bool png_probe(const std::string& path, int& w, int& h, std::string* why = nullptr);
// The same checks over bytes in memory.
bool png_probe_memory(const unsigned char* data, size_t size, int& w, int& h,
                      std::string* why = nullptr);

// false when the file is missing, not an image or beyond the limits; `out` is left empty then.
bool load_png(const std::string& path, Image& out, std::string* why = nullptr);
bool load_png_memory(const unsigned char* data, size_t size, Image& out,
                     std::string* why = nullptr);
// Every frame of a GIF, each a whole screen as the frames build on one another. False (with the
// reason) for a file that is missing, not a GIF, damaged or beyond the pixel limit over all frames.
bool load_gif(const std::string& path, std::vector<Image>& frames, std::string* why = nullptr);
bool load_gif_memory(const unsigned char* data, size_t size, std::vector<Image>& frames,
                     std::string* why = nullptr);
// false when the file could not be written.
bool write_png(const Image& im, const std::string& path);

}  // namespace eng
