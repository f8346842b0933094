#include "engine/assets/image_io.h"

#include <cstring>

#include "engine/io/files.h"

#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
// The header check runs first, but the decoder keeps its own bound as well.
#define STBI_MAX_DIMENSIONS 16384
#include <stb/stb_image.h>
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>

#include <vector>

namespace eng {

namespace {

uint32_t be32(const unsigned char* p) {
    return uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | p[3];
}

bool say(std::string* why, const char* w) {
    if (why) *why = w;
    return false;
}

}  // namespace

bool png_probe_memory(const unsigned char* d, size_t n, int& w, int& h, std::string* why) {
    static const unsigned char sig[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    // Signature, then the IHDR chunk: length 13, type, width, height, depth, colour type...
    if (n < 8 || std::memcmp(d, sig, 8) != 0) return say(why, "not a PNG file");
    if (n < 8 + 8 + 13 + 4 || be32(d + 8) != 13 || std::memcmp(d + 12, "IHDR", 4) != 0)
        return say(why, "damaged PNG (no image header)");
    uint32_t pw = be32(d + 16), ph = be32(d + 20);
    if (pw == 0 || ph == 0) return say(why, "damaged PNG (zero size)");
    if (pw > uint32_t(png_max_side) || ph > uint32_t(png_max_side) ||
        uint64_t(pw) * ph > png_max_pixels) {
        if (why)
            *why = std::to_string(pw) + " x " + std::to_string(ph) +
                   " pixels is beyond the limit (" + std::to_string(png_max_side) +
                   " a side, " + std::to_string(png_max_pixels) + " pixels)";
        return false;
    }
    // The smallest whole image is the header, one data chunk and the end chunk.
    if (n < 8 + 25 + 12 + 12) return say(why, "damaged PNG (truncated)");
    w = int(pw);
    h = int(ph);
    return true;
}

bool png_probe(const std::string& path, int& w, int& h, std::string* why) {
    std::string bytes;
    if (!file_read_all(path, bytes, file_limit_data, why)) return false;
    return png_probe_memory(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size(), w,
                            h, why);
}

bool load_png_memory(const unsigned char* d, size_t n, Image& out, std::string* why) {
    out = Image{};
    int pw = 0, ph = 0;
    if (!png_probe_memory(d, n, pw, ph, why)) return false;
    // Walk the chunks before the decoder does: each must fit the file, and image data must
    // not start with an empty chunk (the decoder would copy into a buffer it never made).
    bool have_data = false, ended = false;
    for (size_t pos = 8; pos + 12 <= n && !ended;) {
        uint32_t len = be32(d + pos);
        if (len > n - pos - 12) return say(why, "damaged PNG (truncated chunk)");
        const unsigned char* type = d + pos + 4;
        if (std::memcmp(type, "IDAT", 4) == 0) {
            if (len == 0 && !have_data) return say(why, "damaged PNG (empty image data)");
            have_data = true;
        }
        ended = std::memcmp(type, "IEND", 4) == 0;
        pos += 12 + size_t(len);
    }
    if (!have_data) return say(why, "damaged PNG (no image data)");
    if (n > size_t(INT32_MAX)) return say(why, "PNG file too large");
    int w = 0, h = 0, comp = 0;
    unsigned char* data = stbi_load_from_memory(d, int(n), &w, &h, &comp, 4);
    if (!data) return say(why, "damaged PNG (cannot be decoded)");
    if (w != pw || h != ph) {
        stbi_image_free(data);
        return say(why, "damaged PNG (size does not match its header)");
    }
    out.w = w;
    out.h = h;
    out.px.resize(size_t(w) * size_t(h));
    for (size_t i = 0; i < out.px.size(); ++i) {
        const unsigned char* p = data + i * 4;
        out.px[i] = uint32_t(p[3]) << 24 | uint32_t(p[0]) << 16 | uint32_t(p[1]) << 8 | p[2];
    }
    stbi_image_free(data);
    return true;
}

bool load_png(const std::string& path, Image& out, std::string* why) {
    out = Image{};
    std::string bytes;
    if (!file_read_all(path, bytes, file_limit_data, why)) return false;
    return load_png_memory(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size(), out,
                           why);
}

bool write_png(const Image& im, const std::string& path) {
    if (im.w <= 0 || im.h <= 0 || im.px.size() < size_t(im.w) * size_t(im.h)) return false;
    std::vector<unsigned char> rgba(size_t(im.w) * size_t(im.h) * 4);
    for (size_t i = 0; i < size_t(im.w) * size_t(im.h); ++i) {
        uint32_t c = im.px[i];
        rgba[i * 4] = uint8_t(c >> 16);
        rgba[i * 4 + 1] = uint8_t(c >> 8);
        rgba[i * 4 + 2] = uint8_t(c);
        rgba[i * 4 + 3] = uint8_t(c >> 24);
    }
    return stbi_write_png(path.c_str(), im.w, im.h, 4, rgba.data(), im.w * 4) != 0;
}

}  // namespace eng
