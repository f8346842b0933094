#include "engine/assets/image_io.h"

#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#include <stb/stb_image.h>
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>

#include <vector>

namespace eng {

bool load_png(const std::string& path, Image& out) {
    out = Image{};
    int w = 0, h = 0, n = 0;
    unsigned char* data = stbi_load(path.c_str(), &w, &h, &n, 4);
    if (!data) return false;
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
