#include "engine/assets/image_io.h"

#include <zlib.h>

#include <cstring>

#include "engine/io/files.h"

#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#define STBI_ONLY_GIF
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

// The bytes a PNG's image data inflates to, by what its header says (size, bit depth,
// colour type, interlacing); 0 for a header no decoder takes.
uint64_t png_inflated_size(const unsigned char* ihdr) {
    uint64_t w = be32(ihdr), h = be32(ihdr + 4);
    int depth = ihdr[8], colour = ihdr[9], interlace = ihdr[12];
    int channels = colour == 0 ? 1 : colour == 2 ? 3 : colour == 3 ? 1 : colour == 4 ? 2 : colour == 6 ? 4 : 0;
    if (channels == 0 || !(depth == 1 || depth == 2 || depth == 4 || depth == 8 || depth == 16)) return 0;
    auto rows = [&](uint64_t pw, uint64_t ph) {
        return pw && ph ? ph * ((pw * uint64_t(depth) * uint64_t(channels) + 7) / 8 + 1) : 0;
    };
    if (interlace == 0) return rows(w, h);
    // Adam7: seven reduced pictures, each row with its own filter byte.
    static const int x0[7] = {0, 4, 0, 2, 0, 1, 0}, y0[7] = {0, 0, 4, 0, 2, 0, 1};
    static const int dx[7] = {8, 8, 4, 4, 2, 2, 1}, dy[7] = {8, 8, 8, 4, 4, 2, 2};
    uint64_t total = 0;
    for (int p = 0; p < 7; ++p)
        total += rows((w + uint64_t(dx[p] - x0[p]) - 1) / uint64_t(dx[p]),
                      (h + uint64_t(dy[p] - y0[p]) - 1) / uint64_t(dy[p]));
    return total;
}

// Inflates the image data into a small scratch buffer only to count it: data that inflates
// past what the header promises (a few bytes of file that would grow to gigabytes) is refused
// before the decoder allocates anything for it.
bool png_data_within_header(const unsigned char* d, size_t n, std::string* why) {
    const uint64_t promised = png_inflated_size(d + 16);
    if (promised == 0) return say(why, "damaged PNG (unknown bit depth or colour type)");
    z_stream z{};
    if (inflateInit(&z) != Z_OK) return say(why, "PNG: out of memory");
    unsigned char scratch[16384];
    uint64_t total = 0;
    int rc = Z_OK;
    // The same chunks the walk in load_png_memory checked, up to the end chunk (what follows
    // it was never checked, nor does the decoder read it).
    for (size_t pos = 8; pos + 12 <= n && rc != Z_STREAM_END;) {
        uint32_t len = be32(d + pos);
        if (len > n - pos - 12 || std::memcmp(d + pos + 4, "IEND", 4) == 0) break;
        if (std::memcmp(d + pos + 4, "IDAT", 4) == 0) {
            z.next_in = const_cast<unsigned char*>(d + pos + 8);
            z.avail_in = len;
            while (z.avail_in > 0 && rc != Z_STREAM_END) {
                z.next_out = scratch;
                z.avail_out = sizeof scratch;
                rc = inflate(&z, Z_NO_FLUSH);
                total += sizeof scratch - z.avail_out;
                if (total > promised) {
                    inflateEnd(&z);
                    return say(why, "damaged PNG (image data inflates beyond the size its header gives)");
                }
                if (rc != Z_OK && rc != Z_STREAM_END) {
                    inflateEnd(&z);
                    return say(why, "damaged PNG (image data does not inflate)");
                }
            }
        }
        pos += 12 + size_t(len);
    }
    inflateEnd(&z);
    return true;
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
    // The decoder believes a chunk's length before reading it: the walk above must have seen
    // every chunk whole, up to the end chunk.
    if (!ended) return say(why, "damaged PNG (truncated: no end chunk)");
    if (n > size_t(INT32_MAX)) return say(why, "PNG file too large");
    if (!png_data_within_header(d, n, why)) return false;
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

namespace {

uint16_t le16(const unsigned char* p) { return uint16_t(p[0] | p[1] << 8); }

// Skips a run of data sub-blocks (each a length byte and that many bytes, ended by a zero
// length); false when the run does not end inside the file.
bool skip_sub_blocks(const unsigned char* d, size_t n, size_t& pos) {
    while (pos < n) {
        const size_t len = d[pos++];
        if (len == 0) return true;
        if (len > n - pos) return false;
        pos += len;
    }
    return false;
}

}  // namespace

bool load_gif_memory(const unsigned char* d, size_t n, std::vector<Image>& frames, std::string* why) {
    frames.clear();
    if (n < 13 || (std::memcmp(d, "GIF87a", 6) != 0 && std::memcmp(d, "GIF89a", 6) != 0))
        return say(why, "not a GIF");
    const int w = le16(d + 6), h = le16(d + 8);
    if (w == 0 || h == 0) return say(why, "damaged GIF (empty screen)");
    // The decoder makes a whole screen for every frame: count the frames first, so that a small
    // file cannot ask for more pixels than the limit by holding many tiny ones.
    // The decoder is handed a copy whose "restore the frame before" disposals read "restore the
    // background": its own restore reads in front of the frames it has made.
    std::vector<unsigned char> copy(d, d + n);
    size_t pos = 13, count = 0;
    if (d[10] & 0x80) pos += size_t(3) << ((d[10] & 7) + 1);
    for (bool ended = false; !ended;) {
        if (pos >= n) return say(why, "damaged GIF (truncated)");
        switch (d[pos++]) {
        case 0x21:  // an extension: its label, then sub-blocks
            if (pos >= n) return say(why, "damaged GIF (truncated)");
            if (d[pos] == 0xF9) {
                // The decoder reads any other length differently from the blocks walked here.
                if (pos + 2 >= n || d[pos + 1] != 4) return say(why, "damaged GIF (bad frame control)");
                if (((d[pos + 2] >> 2) & 7) == 3) copy[pos + 2] = (unsigned char)((d[pos + 2] & ~0x1C) | (2 << 2));
            }
            ++pos;
            if (!skip_sub_blocks(d, n, pos)) return say(why, "damaged GIF (truncated extension)");
            break;
        case 0x2C: {  // an image: its descriptor, a local colour table, the code size, the data
            if (n - pos < 10) return say(why, "damaged GIF (truncated image)");
            const unsigned char flags = d[pos + 8];
            pos += 9;
            if (flags & 0x80) pos += size_t(3) << ((flags & 7) + 1);
            if (pos >= n) return say(why, "damaged GIF (truncated image)");
            ++pos;
            if (!skip_sub_blocks(d, n, pos)) return say(why, "damaged GIF (truncated image data)");
            ++count;
            break;
        }
        case 0x3B: ended = true; break;
        default: return say(why, "damaged GIF (unknown block)");
        }
    }
    if (count == 0) return say(why, "damaged GIF (no image)");
    if (w > png_max_side || h > png_max_side || count * size_t(w) * size_t(h) > png_max_pixels)
        return say(why, "GIF beyond the size limit");
    if (n > size_t(INT32_MAX)) return say(why, "GIF file too large");
    int* delays = nullptr;
    int gw = 0, gh = 0, layers = 0, comp = 0;
    unsigned char* data = stbi_load_gif_from_memory(copy.data(), int(n), &delays, &gw, &gh, &layers, &comp, 4);
    if (delays) STBI_FREE(delays);
    if (!data) return say(why, "damaged GIF (cannot be decoded)");
    if (gw != w || gh != h || layers <= 0 || size_t(layers) > count) {
        stbi_image_free(data);
        return say(why, "damaged GIF (frames do not match its blocks)");
    }
    frames.resize(size_t(layers));
    for (int f = 0; f < layers; ++f) {
        Image& im = frames[size_t(f)];
        im.w = w;
        im.h = h;
        im.px.resize(size_t(w) * size_t(h));
        const unsigned char* src = data + size_t(f) * im.px.size() * 4;
        for (size_t i = 0; i < im.px.size(); ++i) {
            const unsigned char* p = src + i * 4;
            im.px[i] = uint32_t(p[3]) << 24 | uint32_t(p[0]) << 16 | uint32_t(p[1]) << 8 | p[2];
        }
    }
    stbi_image_free(data);
    return true;
}

bool load_gif(const std::string& path, std::vector<Image>& frames, std::string* why) {
    frames.clear();
    std::string bytes;
    if (!file_read_all(path, bytes, file_limit_data, why)) return false;
    return load_gif_memory(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size(), frames, why);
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
    // Encoded in memory and written as every file is (checked to the last byte, then renamed
    // into place), so a full disk is a failure and never a cut picture.
    int len = 0;
    unsigned char* png = stbi_write_png_to_mem(rgba.data(), im.w * 4, im.w, im.h, 4, &len);
    if (!png) return false;
    bool ok = file_write_atomic_existing_dir(path, std::string_view(reinterpret_cast<const char*>(png), size_t(len)));
    STBIW_FREE(png);
    return ok;
}

}  // namespace eng
