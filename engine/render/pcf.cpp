#include "engine/render/pcf.h"

#include <sys/stat.h>
#include <unistd.h>
#include <zlib.h>

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "engine/io/files.h"

namespace eng {
namespace {

constexpr uint32_t t_accelerators = 2, t_metrics = 4, t_bitmaps = 8, t_encodings = 32,
                   t_bdf_accelerators = 256;
constexpr uint32_t f_compressed_metrics = 0x100;

constexpr size_t face_limit = size_t(64) << 20;

// The size a file un-gzips to, from the length gzip notes at its end (the file's own size when
// it is not gzipped), so the text it is read into is made once rather than grown and copied.
size_t unzipped_size(int fd, size_t limit) {
    struct stat st {};
    if (::fstat(fd, &st) != 0) return 0;
    const off_t end = st.st_size;
    unsigned char head[2] = {0, 0}, tail[4] = {0, 0, 0, 0};
    size_t n = 0;
    if (::pread(fd, head, 2, 0) == 2) {
        if (head[0] == 0x1f && head[1] == 0x8b) {
            if (end >= 4 && ::pread(fd, tail, 4, end - 4) == 4)
                n = size_t(tail[0]) | size_t(tail[1]) << 8 | size_t(tail[2]) << 16 | size_t(tail[3]) << 24;
        } else if (end > 0) {
            n = size_t(end);
        }
    }
    return n <= limit ? n : 0;
}

// The face's file by the game's rules for what it reads (a regular file, inside its folder),
// for zlib to read; nullptr when refused. `size` is what it un-gzips to, if it says.
gzFile open_face(const std::string& path, size_t limit, size_t& size) {
    const int fd = file_open_read(path);
    if (fd < 0) return nullptr;
    size = unzipped_size(fd, limit);
    gzFile f = gzdopen(fd, "rb");
    if (!f) ::close(fd);
    return f;
}

// The whole file, un-gzipped when it is gzipped (zlib reads plain files through as they are).
bool read_gz(const std::string& path, std::string& out, size_t limit) {
    size_t size = 0;
    gzFile f = open_face(path, limit, size);
    if (!f) return false;
    char buf[65536];
    int n;
    out.clear();
    out.reserve(size + 1);
    while ((n = gzread(f, buf, sizeof buf)) > 0) {
        out.append(buf, size_t(n));
        if (out.size() > limit) break;
    }
    int err = Z_OK;
    gzerror(f, &err);
    bool good = n >= 0 && (err == Z_OK || err == Z_STREAM_END) && out.size() <= limit;
    gzclose(f);
    return good;
}

// A reader over one table, in the byte order its format names; reads past the end give 0 and
// mark it bad, so a damaged file is refused rather than read out of bounds.
struct Reader {
    const std::string* d;
    size_t at, end;
    bool msb = false, bad = false;
    uint32_t u(int bytes) {
        if (at + size_t(bytes) > end) {
            bad = true;
            at = end;
            return 0;
        }
        uint32_t v = 0;
        for (int i = 0; i < bytes; ++i) {
            uint32_t b = uint8_t((*d)[at + size_t(i)]);
            v |= msb ? b << (8 * (bytes - 1 - i)) : b << (8 * i);
        }
        at += size_t(bytes);
        return v;
    }
    int32_t i32() { return int32_t(u(4)); }
    int16_t i16() { return int16_t(u(2)); }
    int u8() { return int(u(1)); }
};

}  // namespace

bool PcfFont::load(const std::string& path) {
    ok_ = false;
    if (gz_) gzclose(static_cast<gzFile>(gz_));
    gz_ = nullptr;
    path_.clear();
    return read_gz(path, data_, face_limit) && parse();
}

bool PcfFont::parse() {
    ok_ = false;
    if (data_.size() < 8 || data_.compare(0, 4, "\1fcp") != 0) return false;
    struct Toc {
        uint32_t type, format, size, offset;
    };
    Reader head{&data_, 4, data_.size()};
    uint32_t count = head.u(4);
    if (count > 64) return false;
    std::vector<Toc> toc;
    for (uint32_t i = 0; i < count; ++i)
        toc.push_back({head.u(4), head.u(4), head.u(4), head.u(4)});
    if (head.bad) return false;
    auto table = [&](uint32_t type, uint32_t& format) -> Reader {
        for (const Toc& t : toc)
            if (t.type == type && size_t(t.offset) + t.size <= data_.size() && t.size >= 4) {
                Reader r{&data_, t.offset, size_t(t.offset) + t.size};
                format = r.u(4);  // always least significant byte first
                r.msb = format & 4;
                return r;
            }
        format = 0;
        return Reader{&data_, 0, 0, false, true};
    };
    uint32_t fmt = 0;

    // Ascent and descent.
    Reader acc = table(t_bdf_accelerators, fmt);
    if (acc.bad) acc = table(t_accelerators, fmt);
    for (int i = 0; i < 8; ++i) acc.u8();
    ascent_ = acc.i32();
    descent_ = acc.i32();
    if (acc.bad || ascent_ < 0 || descent_ < 0 || ascent_ + descent_ > 256) return false;

    // Metrics.
    Reader m = table(t_metrics, fmt);
    if (m.bad) return false;
    size_t n = (fmt & f_compressed_metrics) ? size_t(uint16_t(m.i16())) : size_t(uint32_t(m.i32()));
    if (n > 70000) return false;
    metrics_.resize(n);
    for (Metric& g : metrics_) {
        if (fmt & f_compressed_metrics) {
            g.lsb = m.u8() - 0x80;
            g.rsb = m.u8() - 0x80;
            g.width = m.u8() - 0x80;
            g.ascent = m.u8() - 0x80;
            g.descent = m.u8() - 0x80;
        } else {
            g.lsb = m.i16();
            g.rsb = m.i16();
            g.width = m.i16();
            g.ascent = m.i16();
            g.descent = m.i16();
            m.i16();
        }
    }
    if (m.bad) return false;

    // Bitmaps.
    Reader b = table(t_bitmaps, fmt);
    uint32_t nb = b.u(4);
    if (b.bad || nb != n) return false;
    offsets_.resize(n);
    for (auto& o : offsets_) o = b.u(4);
    for (int i = 0; i < 4; ++i) b.u(4);
    if (b.bad) return false;
    bitmap_base_ = b.at;
    pad_ = 1 << (fmt & 3);
    msb_bit_ = fmt & 8;
    msb_byte_ = fmt & 4;
    unit_ = 1 << ((fmt >> 4) & 3);
    size_t bitmap_end = b.end;

    // Encoding.
    Reader e = table(t_encodings, fmt);
    min2_ = e.i16();
    max2_ = e.i16();
    min1_ = e.i16();
    max1_ = e.i16();
    e.i16();  // default char
    if (e.bad || max2_ < min2_ || max1_ < min1_) return false;
    size_t cells = size_t(max2_ - min2_ + 1) * size_t(max1_ - min1_ + 1);
    if (cells > 70000) return false;
    index_.resize(cells);
    for (auto& v : index_) v = uint16_t(e.i16());
    if (e.bad) return false;
    for (size_t i = 0; i < n; ++i)
        if (bitmap_base_ + offsets_[i] > bitmap_end) return false;

    // Only the bitmaps are read from here on: the file's other tables (names, ink metrics,
    // widths) need not stay for the rest of the run.
    data_ = data_.substr(bitmap_base_, bitmap_end - bitmap_base_);
    bitmap_base_ = 0;
    ok_ = true;
    return true;
}

int PcfFont::glyph_index(uint32_t code) const {
    int b1 = int(code >> 8), b2 = int(code & 0xFF);
    if (code > 0xFFFF || b1 < min1_ || b1 > max1_ || b2 < min2_ || b2 > max2_) return -1;
    uint16_t v = index_[size_t(b1 - min1_) * size_t(max2_ - min2_ + 1) + size_t(b2 - min2_)];
    return v == 0xFFFF || v >= metrics_.size() ? -1 : int(v);
}

bool PcfFont::open(const std::string& path) {
    ok_ = false;
    path_.clear();
    if (gz_) gzclose(static_cast<gzFile>(gz_));
    gz_ = nullptr;
    gzFile f = gzopen(path.c_str(), "rb");
    if (!f) return false;
    // The magic and a table of contents that is all there: a file cut short or of another
    // kind is refused here, a face damaged further in when it is read.
    unsigned char head[8];
    bool pcf = gzread(f, head, 8) == 8 && std::memcmp(head, "\1fcp", 4) == 0;
    const uint32_t count = pcf ? uint32_t(head[4]) | uint32_t(head[5]) << 8 | uint32_t(head[6]) << 16 | uint32_t(head[7]) << 24 : 0;
    pcf = pcf && count >= 1 && count <= 64;
    unsigned char toc[64 * 16];
    pcf = pcf && gzread(f, toc, unsigned(count * 16)) == int(count * 16);
    gzclose(f);
    if (!pcf) return false;
    path_ = path;
    ok_ = true;
    return true;
}

bool PcfFont::load_now() const {
    while (!read_some(face_limit + 1)) {
    }
    return ok_;
}

bool PcfFont::read_some(size_t bytes) const {
    if (path_.empty()) return true;
    PcfFont& self = *const_cast<PcfFont*>(this);
    if (!gz_) {
        size_t size = 0;
        gz_ = open_face(path_, face_limit, size);
        self.data_.clear();
        if (!gz_) {
            path_.clear();
            self.ok_ = false;
            return true;
        }
        self.data_.reserve(size + 1);
    }
    gzFile f = static_cast<gzFile>(gz_);
    char buf[65536];
    size_t got = 0;
    int n = 1;
    while (got < bytes && self.data_.size() <= face_limit) {
        n = gzread(f, buf, unsigned(std::min(sizeof buf, bytes - got)));
        if (n <= 0) break;
        self.data_.append(buf, size_t(n));
        got += size_t(n);
    }
    if (n > 0 && self.data_.size() <= face_limit) return false;  // more to come
    int err = Z_OK;
    gzerror(f, &err);
    const bool good = n >= 0 && (err == Z_OK || err == Z_STREAM_END) && self.data_.size() <= face_limit;
    gzclose(f);
    gz_ = nullptr;
    path_.clear();
    self.ok_ = good && self.parse();
    return true;
}

PcfFont::~PcfFont() {
    if (gz_) gzclose(static_cast<gzFile>(gz_));
}

std::unique_ptr<Image> PcfFont::glyph(uint32_t cp) const {
    if (!path_.empty()) load_now();
    if (!ok_) return nullptr;
    int gi = glyph_index(cp);
    if (gi < 0) return nullptr;
    const Metric& g = metrics_[size_t(gi)];
    auto im = std::make_unique<Image>();
    im->w = std::max(1, g.width);
    im->h = std::max(1, ascent_ + descent_);
    im->px.assign(size_t(im->w) * size_t(im->h), 0);
    int bw = g.rsb - g.lsb, bh = g.ascent + g.descent;
    if (bw <= 0 || bh <= 0) return im;
    size_t row = size_t((bw + pad_ * 8 - 1) / (pad_ * 8) * pad_);
    size_t base = bitmap_base_ + offsets_[size_t(gi)];
    if (base + row * size_t(bh) > data_.size()) return im;
    for (int y = 0; y < bh; ++y)
        for (int x = 0; x < bw; ++x) {
            size_t byte = size_t(x / 8);
            // Bytes stored in the other order within each scan unit.
            if (unit_ > 1 && msb_byte_ != msb_bit_)
                byte =
                    byte / size_t(unit_) * size_t(unit_) + size_t(unit_ - 1) - byte % size_t(unit_);
            uint8_t v = uint8_t(data_[base + size_t(y) * row + byte]);
            int bit = msb_bit_ ? 7 - x % 8 : x % 8;
            if (!(v >> bit & 1)) continue;
            int px = g.lsb + x, py = ascent_ - g.ascent + y;
            if (px >= 0 && py >= 0 && px < im->w && py < im->h)
                im->px[size_t(py) * size_t(im->w) + size_t(px)] = 0xFFFFFFFFu;
        }
    return im;
}

}  // namespace eng
