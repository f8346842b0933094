#include "engine/render/font.h"

#include <algorithm>
#include <atomic>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <mutex>
#include <nlohmann/json.hpp>
#include <system_error>
#include <thread>
#include <unordered_map>

#include <fcntl.h>
#include <string.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include "engine/assets/catalog_read.h"
#include "engine/assets/sprite.h"
#include "engine/platform/platform.h"
#include "engine/render/pcf.h"
#include "engine/io/json.h"
#include "engine/base/loader_thread.h"
#include "engine/base/paths.h"
#include "engine/render/draw.h"
#include "engine/io/files.h"

namespace eng {
namespace {

// A .hex file mapped into memory as it is on disk. Its lines are sorted by code point, so a
// glyph is found by a binary search over the bytes themselves: opening one costs no read and
// no scan (start-up never waits for the 7 MB of the two files), and only the pages a search
// touches are ever loaded. Installed font files are replaced (a new file), never rewritten in
// place, so the mapping stays whole.
struct HexFile {
    bool ok = false;
    const char* base = nullptr;
    size_t size = 0;
    void* mapped = nullptr;  // the mapping (null when the text was read instead)
    std::string data;        // the text, when it could not be mapped
    HexFile() = default;
    HexFile(const HexFile&) = delete;
    HexFile& operator=(const HexFile&) = delete;
    ~HexFile() {
        if (mapped) munmap(mapped, size);
    }
    bool load(const std::string& path) {
        int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
        if (fd < 0) return false;
        struct stat st {};
        if (fstat(fd, &st) == 0 && st.st_size > 0) {
            size = size_t(st.st_size);
            void* m = mmap(nullptr, size, PROT_READ, MAP_PRIVATE, fd, 0);
            if (m != MAP_FAILED) {
                mapped = m;
                base = static_cast<const char*>(m);
            } else {
                // One read of the whole file.
                data.resize(size);
                size_t got = 0;
                while (got < size) {
                    ssize_t r = ::read(fd, data.data() + got, size - got);
                    if (r <= 0) break;
                    got += size_t(r);
                }
                data.resize(got);
                size = got;
                base = data.data();
            }
        }
        ::close(fd);
        ok = size > 0;
        return ok;
    }
    // The start of the line holding byte p (at least lo).
    size_t line_start(size_t lo, size_t p) const {
        const void* nl = p > lo ? memrchr(base + lo, '\n', p - lo) : nullptr;
        return nl ? size_t(static_cast<const char*>(nl) - base) + 1 : lo;
    }
    size_t next_line(size_t p) const {
        const void* nl = std::memchr(base + p, '\n', size - p);
        return nl ? size_t(static_cast<const char*>(nl) - base) + 1 : size;
    }
    bool is_glyph_line(size_t p) const { return p < size && base[p] != '\n' && base[p] != '#'; }
    uint32_t cp_at(size_t p) const {
        uint32_t v = 0;
        for (size_t i = p; i < size && base[i] != ':'; ++i) {
            int d = base[i] <= '9' ? base[i] - '0' : (base[i] | 32) - 'a' + 10;
            if (d < 0 || d > 15) return UINT32_MAX;
            v = v * 16 + uint32_t(d);
        }
        return v;
    }
    // The hex digits of the glyph, or empty.
    std::string_view find(uint32_t cp) const {
        size_t lo = 0, hi = size;  // both line starts (or the end); the glyph is in [lo, hi)
        while (lo < hi) {
            size_t mid = line_start(lo, lo + (hi - lo) / 2);
            size_t at = mid;  // the first glyph line from mid on (comments and blanks skipped)
            while (at < hi && !is_glyph_line(at)) at = next_line(at);
            if (at >= hi) {
                hi = mid;
                continue;
            }
            uint32_t c = cp_at(at);
            if (c == cp) {
                std::string_view line(base + at, next_line(at) - at);
                size_t b = line.find(':');
                if (b == std::string_view::npos) return {};
                size_t e = line.size();
                while (e > b + 1 && (line[e - 1] == '\n' || line[e - 1] == '\r' || line[e - 1] == ' ')) --e;
                return line.substr(b + 1, e - b - 1);
            }
            if (c < cp) lo = next_line(at);
            else hi = mid;
        }
        return {};
    }
};

std::unique_ptr<Image> decode_hex(std::string_view hex);

void wait_for_faces();

// One place glyphs come from: a Unifont .hex file or a PCF face.
struct GlyphSource {
    const HexFile* hex = nullptr;
    const PcfFont* pcf = nullptr;
    std::unique_ptr<Image> make(uint32_t cp) const {
        if (pcf) {
            wait_for_faces();
            return pcf->glyph(cp);
        }
        auto h = hex->find(cp);
        return h.empty() ? nullptr : decode_hex(h);
    }
};

struct FontRec {
    FontInfo info;
    // Bitmap fonts: sources tried in order for each character.
    std::vector<GlyphSource> sources;
    double advance = -1;  // < 0: each glyph's own width
    std::unordered_map<uint32_t, std::unique_ptr<Image>> cache;
    const Image* ascii[128] = {};  // resolved pictures of the commonest characters
    // Sprite fonts.
    int sprite = -1;
    std::unordered_map<uint32_t, int> frame_of;
    bool proportional = false;
    int separation = 0;
    std::vector<int> left, width;  // opaque columns per frame
};

struct Fonts {
    bool ready = false;
    int catalogued = 0;
    std::vector<std::unique_ptr<FontRec>> list;
    std::unordered_map<std::string, int> by_name;
    std::string hex_dir = "/usr/share/unifont";
    std::string pcf_dir = "/usr/share/fonts/X11/misc";
    std::string dir;
    std::map<std::string, std::unique_ptr<HexFile>> hex;
    std::map<std::string, std::unique_ptr<PcfFont>> pcf;
    std::vector<std::string> warnings;
};

Fonts& fonts() {
    static Fonts f;
    return f;
}

// A helper thread reads the catalogue's PCF faces (un-gzipping them costs milliseconds each)
// after start-up, so neither start-up nor the frame that first draws text pays for them. The
// first glyph asked of a face, and any change to the catalogue, wait for it to finish; from
// then on nothing runs beside the game.
struct FaceReader {
    std::mutex m;
    std::thread t;
    std::atomic<bool> running{false};
    void wait() {
        if (!running.load(std::memory_order_acquire)) return;
        std::lock_guard<std::mutex> hold(m);
        if (t.joinable()) t.join();
        running.store(false, std::memory_order_release);
    }
    ~FaceReader() { wait(); }
};

FaceReader& face_reader() {
    fonts();  // made first, so it outlives the reader at exit
    static FaceReader r;
    return r;
}

void wait_for_faces() { face_reader().wait(); }

// On one core the faces are read a slice a frame instead (font_read_ahead_some), ahead of the
// first text: the frame that first draws text would otherwise pay for them all at once.
std::vector<const PcfFont*>& faces_to_read() {
    static std::vector<const PcfFont*> left;
    return left;
}

void read_faces_ahead() {
    std::vector<const PcfFont*> faces;
    for (const auto& kv : fonts().pcf)
        if (kv.second) faces.push_back(kv.second.get());
    faces_to_read().clear();
    if (faces.empty()) return;
    // A reader thread on one core would only take start-up's time.
    if (cpu_cores_usable() < 2) {
        // Opened now (a few allocations each), so the frames' slices only read.
        for (const PcfFont* p : faces) p->read_some(1);
        faces_to_read() = std::move(faces);
        return;
    }
    FaceReader& r = face_reader();
    r.wait();
    std::lock_guard<std::mutex> hold(r.m);
    try {
        r.t = std::thread([faces = std::move(faces)] {
            eng::on_loader_thread() = true;
            for (const PcfFont* p : faces) p->read_rest();
        });
        r.running.store(true, std::memory_order_release);
    } catch (const std::system_error&) {
        // no thread to be had: each face is read at its first glyph
    }
}

const HexFile* open_hex(const std::string& name) {
    std::string path = name.find('/') == std::string::npos ? fonts().hex_dir + "/" + name : name;
    auto& slot = fonts().hex[path];
    if (slot) return slot.get();
    slot = std::make_unique<HexFile>();
    slot->load(path);
    return slot.get();
}

const PcfFont* open_pcf(const std::string& name) {
    auto& slot = fonts().pcf[fonts().pcf_dir + "/" + name];
    if (!slot) {
        slot = std::make_unique<PcfFont>();
        slot->open(fonts().pcf_dir + "/" + name);
    }
    return slot->ok() ? slot.get() : nullptr;
}

bool is_pcf_name(const std::string& n) {
    auto ends = [&](const char* e) {
        size_t k = std::strlen(e);
        return n.size() > k && n.compare(n.size() - k, k, e) == 0;
    };
    return ends(".pcf") || ends(".pcf.gz");
}

void ensure_fonts() {
    if (!fonts().ready) font_catalog_load(data_dir());
}

FontRec* rec(int font) {
    ensure_fonts();
    if (font < 0 || size_t(font) >= fonts().list.size()) return nullptr;
    return fonts().list[size_t(font)].get();
}

const HexFile* open_hex(const std::string& name);

// What text is drawn in when no font is set: Unifont at its own size, or boxes.
FontRec* default_font() {
    static std::unique_ptr<FontRec> d;
    static std::string made_for;
    if (!d || made_for != fonts().hex_dir) {
        d = std::make_unique<FontRec>();
        d->info.name = "";
        if (const HexFile* hf = open_hex("unifont.hex"); hf && hf->ok) d->sources.push_back({hf, nullptr});
        made_for = fonts().hex_dir;
    }
    return d.get();
}

FontRec* rec_or_default(int font) {
    FontRec* r = rec(font);
    return r ? r : default_font();
}

// The built-in face when no glyph source is readable: an outlined box per character.
const Image* box_glyph(bool blank) {
    static Image box, space;
    if (box.px.empty()) {
        box.w = space.w = 8;
        box.h = space.h = 8;
        space.px.assign(64, 0);
        box.px.assign(64, 0);
        for (int i = 1; i < 7; ++i) {
            box.px[size_t(1 * 8 + i)] = box.px[size_t(6 * 8 + i)] = 0xFFFFFFFFu;
            box.px[size_t(i * 8 + 1)] = box.px[size_t(i * 8 + 6)] = 0xFFFFFFFFu;
        }
    }
    return blank ? &space : &box;
}

std::unique_ptr<Image> decode_hex(std::string_view hex) {
    int w = hex.size() == 64 ? 16 : hex.size() == 32 ? 8 : 0;
    if (!w) return nullptr;
    auto im = std::make_unique<Image>();
    im->w = w;
    im->h = 16;
    im->px.assign(size_t(w) * 16, 0);
    int bytes_per_row = w / 8;
    for (int y = 0; y < 16; ++y)
        for (int b = 0; b < bytes_per_row; ++b) {
            size_t at = size_t(y * bytes_per_row + b) * 2;
            auto nib = [&](char c) { return c <= '9' ? c - '0' : (c | 32) - 'a' + 10; };
            int v = nib(hex[at]) * 16 + nib(hex[at + 1]);
            for (int bit = 0; bit < 8; ++bit)
                if (v >> (7 - bit) & 1) im->px[size_t(y * w + b * 8 + bit)] = 0xFFFFFFFFu;
        }
    return im;
}

void add_font(std::unique_ptr<FontRec> r) {
    auto& f = fonts();
    f.by_name[r->info.name] = int(f.list.size());
    f.list.push_back(std::move(r));
}

}  // namespace

void font_wait_read_ahead() { wait_for_faces(); }

void font_read_ahead_finish() {
    wait_for_faces();
    auto& left = faces_to_read();
    for (const PcfFont* p : left) p->read_rest();
    left.clear();
}

void font_read_ahead_some() {
    // A slice un-gzips in about a tenth of a millisecond; the game's faces take some forty.
    constexpr size_t slice = 64 * 1024;
    auto& left = faces_to_read();
    if (left.empty()) return;
    if (left.back()->read_some(slice)) left.pop_back();
}

void font_set_hex_dir(const std::string& dir) {
    fonts().hex_dir = dir;
    for (auto& r : fonts().list) r->cache.clear();
    if (fonts().ready) font_catalog_load(fonts().dir);
}

void font_set_pcf_dir(const std::string& dir) {
    fonts().pcf_dir = dir;
    for (auto& r : fonts().list) r->cache.clear();
    if (fonts().ready) font_catalog_load(fonts().dir);
}

int font_catalog_load(const std::string& dir) {
    auto& f = fonts();
    face_reader().wait();
    f.dir = dir;
    f.list.clear();
    f.by_name.clear();
    f.ready = true;
    namespace fs = std::filesystem;
    std::vector<fs::path> files{fs::path(dir) / "fonts.json"};
    std::vector<fs::path> frags;
    std::error_code ec;
    f.warnings.clear();
    for (fs::directory_iterator it(fs::path(dir) / "fonts.d", ec), end; !ec && it != end;
         it.increment(ec)) {
        if (it->path().extension() != ".json") continue;
        // A drop-in that leads out of the data folder (a link) is not read.
        if (resolves_inside(dir, it->path().string())) frags.push_back(it->path());
        else f.warnings.push_back("fonts.d/" + it->path().filename().string() +
                                  ": leads out of the data folder (a link); not read");
    }
    std::sort(frags.begin(), frags.end());
    files.insert(files.end(), frags.begin(), frags.end());
    for (const auto& file : files) {
        nlohmann::json j;
        std::string fname = file.filename().string();
        if (!catalog_read_json(file.string(), "fonts", j, f.warnings, catalog_max_entries_fonts)) continue;
        for (auto it = j.begin(); it != j.end(); ++it) {
            const auto& e = it.value();
            if (!e.is_object()) {
                f.warnings.push_back(fname + ": " + it.key() + ": entry is not an object");
                continue;
            }
            auto r = std::make_unique<FontRec>();
            r->info.name = it.key();
            CatalogFields cf(e, fname + ": " + it.key(), f.warnings);
            cf.number("scale", 1.0 / 64, catalog_max_font_scale, r->info.scale);
            r->info.line_height = 16.0 * r->info.scale;
            cf.number("line_height", 0, catalog_max_line_height, r->info.line_height);
            if (auto a = e.find("advance"); a != e.end() && !(a->is_string() && *a == "glyph"))
                cf.number("advance", 0, catalog_max_line_height, r->advance);
            // Glyph sources are font files the engine finds itself: bare file names only, PCF
            // faces ("glyphs") in the X11 font folder, Unifont files ("hex") in Unifont's.
            std::vector<std::string> srcs;
            auto take = [&](const char* key, const nlohmann::json& v) {
                if (!v.is_string()) return cf.bad(key, "must be a file name or a list of them");
                std::string n = v.get<std::string>();
                if (n.empty() || n.find('/') != std::string::npos || n[0] == '.' ||
                    n.find('\0') != std::string::npos)
                    return cf.bad(key, "'" + n + "' must be a bare file name");
                srcs.push_back(n);
                return true;
            };
            for (const char* key : {"glyphs", "hex"})
                if (auto h = e.find(key); h != e.end()) {
                    if (h->is_array())
                        for (const auto& v : *h) take(key, v);
                    else
                        take(key, *h);
                }
            for (const auto& s : srcs) {
                if (is_pcf_name(s)) {
                    if (const PcfFont* pf = open_pcf(s)) r->sources.push_back({nullptr, pf});
                    else f.warnings.push_back(fname + ": " + it.key() + ": cannot read " + s);
                } else if (const HexFile* hf = open_hex(s); hf && hf->ok) {
                    r->sources.push_back({hf, nullptr});
                }
            }
            if (auto it2 = f.by_name.find(r->info.name); it2 != f.by_name.end())
                f.list[size_t(it2->second)] = std::move(r);  // a later file overrides
            else
                add_font(std::move(r));
        }
    }
    f.catalogued = int(f.list.size());
    read_faces_ahead();
    return f.catalogued;
}

const std::vector<std::string>& font_catalog_warnings() {
    ensure_fonts();
    return fonts().warnings;
}

void font_reset_runtime() {
    ensure_fonts();
    auto& f = fonts();
    while (int(f.list.size()) > f.catalogued) {
        f.by_name.erase(f.list.back()->info.name);
        f.list.pop_back();
    }
}

const FontInfo* font_info(int font) { return &rec_or_default(font)->info; }

Glyph font_glyph(int font, uint32_t cp) {
    // A control character is whitespace on screen, never the font's picture of its name.
    if (cp < 0x20 || (cp >= 0x7F && cp < 0xA0)) cp = ' ';
    FontRec* r = rec_or_default(font);
    Glyph g;
    if (r->info.from_sprite) {
        const Sprite* s = sprite_get(r->sprite);
        if (!s || s->frames.empty()) return g;
        auto it = r->frame_of.find(cp);
        if (it == r->frame_of.end() || it->second >= int(s->frames.size())) {
            // Characters outside the glyph string take a blank of the usual width.
            g.advance = (r->proportional ? s->width / 2 : s->width) + r->separation;
            return g;
        }
        int f = it->second;
        g.img = &s->frames[size_t(f)];
        if (r->proportional) {
            g.advance = r->width[size_t(f)] + r->separation;
            g.xoff = -r->left[size_t(f)];
        } else {
            g.advance = s->width + r->separation;
        }
        return g;
    }
    const Image* img = cp < 128 ? r->ascii[cp] : nullptr;
    if (!img) {
        auto it = r->cache.find(cp);
        if (it != r->cache.end()) {
            img = it->second.get();
        } else {
            std::unique_ptr<Image> made;
            for (const GlyphSource& src : r->sources)
                if ((made = src.make(cp))) break;
            if (!made && !r->sources.empty() && cp != 0xFFFD && cp != ' ')
                for (const GlyphSource& src : r->sources)
                    if ((made = src.make(0xFFFD))) break;
            img = made.get();
            r->cache[cp] = std::move(made);
        }
        if (!img) img = box_glyph(cp == ' ');
        if (cp < 128) r->ascii[cp] = img;
    }
    g.img = img;
    g.advance = r->advance >= 0 ? r->advance : img->w * r->info.scale;
    return g;
}

std::vector<uint32_t> utf8_decode(std::string_view s) {
    std::vector<uint32_t> out;
    utf8_decode_into(s, out);
    return out;
}

void utf8_decode_into(std::string_view s, std::vector<uint32_t>& out) {
    out.clear();
    out.reserve(s.size());
    size_t i = 0;
    while (i < s.size()) {
        unsigned char c = uint8_t(s[i]);
        int n = c < 0x80 ? 0 : (c >> 5) == 6 ? 1 : (c >> 4) == 14 ? 2 : (c >> 3) == 30 ? 3 : -1;
        if (n == 0) {
            out.push_back(c);
            ++i;
            continue;
        }
        bool ok = n > 0 && i + size_t(n) < s.size();
        uint32_t cp = ok ? c & (0x3Fu >> n) : 0;
        for (int k = 1; ok && k <= n; ++k) {
            unsigned char cc = uint8_t(s[i + size_t(k)]);
            if ((cc & 0xC0) != 0x80) ok = false;
            else cp = cp << 6 | (cc & 0x3F);
        }
        if (!ok) {
            out.push_back(0xFFFD);
            ++i;
            continue;
        }
        out.push_back(cp);
        i += size_t(n) + 1;
    }
}

// ---- the game-facing part (declared with the drawing API) --------------------------------

int font_find(std::string_view name) {
    ensure_fonts();
    auto it = fonts().by_name.find(std::string(name));
    return it == fonts().by_name.end() ? -1 : it->second;
}

bool font_exists(int font) { return rec(font) != nullptr; }

int font_get_size(int font) {
    FontRec* r = rec(font);
    return r ? int(r->info.line_height) : 0;
}

int font_add_sprite(int spr, std::string_view chars, bool proportional, int separation) {
    const Sprite* s = sprite_get(spr);
    if (!s) return -1;
    ensure_fonts();
    auto r = std::make_unique<FontRec>();
    r->info.name = "__sprite_font_" + std::to_string(fonts().list.size());
    r->info.from_sprite = true;
    r->info.line_height = s->height;
    r->sprite = spr;
    r->proportional = proportional;
    r->separation = separation;
    auto cps = utf8_decode(chars);
    for (size_t k = 0; k < cps.size(); ++k) r->frame_of.emplace(cps[k], int(k));
    for (const Image& f : s->frames) {
        int lo = f.w, hi = -1;
        for (int y = 0; y < f.h; ++y)
            for (int x = 0; x < f.w; ++x)
                if (f.at(x, y) >> 24) {
                    lo = std::min(lo, x);
                    hi = std::max(hi, x);
                }
        if (hi < 0) {  // an empty frame still takes room
            lo = 0;
            hi = f.w / 2 - 1;
        }
        r->left.push_back(lo);
        r->width.push_back(hi - lo + 1);
    }
    int id = int(fonts().list.size());
    add_font(std::move(r));
    return id;
}

}  // namespace eng
