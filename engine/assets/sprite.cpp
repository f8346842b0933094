#include "engine/assets/sprite.h"

#if defined(__linux__)
#include <sched.h>
#endif

#include <algorithm>
#include <atomic>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <nlohmann/json.hpp>
#include <set>
#include <system_error>
#include <thread>
#include <unordered_map>

#include "engine/assets/catalog_flat.h"
#include "engine/assets/catalog_read.h"
#include "engine/assets/image_io.h"
#include "engine/assets/sprite_bands.h"
#include "engine/assets/sprite_index.h"
#include "engine/assets/sprite_memory.h"
#include "engine/io/files.h"
#include "engine/io/json.h"
#include "engine/base/loader_thread.h"
#include "engine/base/paths.h"

namespace eng {
namespace {

struct Entry {
    Sprite s;
    std::vector<std::vector<VisibleBand>> bands;  // per frame, for pictures from a strip
    bool loaded = false;   // pictures made
    bool deleted = false;
    bool has_png = false;  // data/sprites/<name>.png exists
    bool bbox_given = false;
    // Pictures that only this run holds (added, or written to at run time): never let go.
    bool kept = false;
    bool warned = false;   // a strip that would not load was said once
    // The picture's size (and the box it decides) has been read: it stays when the pictures go.
    bool sized = false;
    uint64_t used = 0;     // the last room stretch its pictures were asked for in
};

struct NameHash {
    using is_transparent = void;
    size_t operator()(std::string_view v) const { return std::hash<std::string_view>{}(v); }
};

struct Catalog {
    bool ready = false;
    std::string dir;
    std::vector<std::unique_ptr<Entry>> entries;
    std::unordered_map<std::string, int, NameHash, std::equal_to<>> by_name;  // found by view, no copy
    std::vector<std::string> warnings;
};

Catalog& cat() {
    static Catalog c;
    return c;
}

// Counts the stretches of play between two sprite_release_unused calls (a room's stay).
uint64_t g_stretch = 1;

void ensure_catalog() {
    if (!cat().ready) sprite_catalog_load(data_dir());
}

MaskKind parse_mask(const std::string& m) {
    if (m == "precise") return MaskKind::precise;
    if (m == "ellipse") return MaskKind::ellipse;
    if (m == "diamond") return MaskKind::diamond;
    if (m == "rotated_rectangle" || m == "rotated") return MaskKind::rotated_rectangle;
    return MaskKind::rectangle;
}

int clampi(int v, int lo, int hi) { return v < lo ? lo : v > hi ? hi : v; }

void fix_bbox(Sprite& s) {
    s.bbox_left = clampi(s.bbox_left, 0, s.width - 1);
    s.bbox_top = clampi(s.bbox_top, 0, s.height - 1);
    s.bbox_right = clampi(s.bbox_right, s.bbox_left, s.width - 1);
    s.bbox_bottom = clampi(s.bbox_bottom, s.bbox_top, s.height - 1);
}

// Pixels one sprite may hold over all its frames (256 MiB of pictures); far above any real one.
constexpr double kMaxSpritePixels = double(1 << 26);

// One catalogue entry (a JSON object, or a plain file's entry) onto a sprite; bad fields keep
// defaults and say so.
template <class J>
void apply_entry(Entry& e, const J& j, const std::string& file, std::vector<std::string>& warn) {
    Sprite& s = e.s;
    CatalogFields f(j, file + ": " + s.name, warn);
    f.integer("width", 1, catalog_max_sprite_side, s.width);
    f.integer("height", 1, catalog_max_sprite_side, s.height);
    f.integer("frames", 1, catalog_max_sprite_frames, s.frame_count);
    if (double(s.width) * s.height * s.frame_count > kMaxSpritePixels) {
        f.bad("frames", "makes the sprite larger than " +
                            std::to_string(int64_t(kMaxSpritePixels)) + " pixels");
        s.frame_count = std::max(1, int(kMaxSpritePixels / (double(s.width) * s.height)));
    }
    const int lim = int(catalog_max_origin);
    f.integer("xorigin", -lim, lim, s.xorigin);
    f.integer("yorigin", -lim, lim, s.yorigin);
    auto bb = j.find("bbox");
    if (bb != j.end() && bb->is_array() && bb->size() == 4 &&
        std::all_of(bb->begin(), bb->end(), [](const auto& v) {
            return v.is_number() && std::fabs(v.template get<double>()) <= catalog_max_origin;
        })) {
        s.bbox_left = int((*bb)[0].template get<double>());
        s.bbox_top = int((*bb)[1].template get<double>());
        s.bbox_right = int((*bb)[2].template get<double>());
        s.bbox_bottom = int((*bb)[3].template get<double>());
        e.bbox_given = true;
    } else if (bb != j.end()) {
        f.bad("bbox", "must be [left, top, right, bottom] within " + std::to_string(lim));
    }
    if (!e.bbox_given) {
        s.bbox_left = s.bbox_top = 0;
        s.bbox_right = s.width - 1;
        s.bbox_bottom = s.height - 1;
    }
    fix_bbox(s);
    std::string m;
    if (f.text("mask", m)) s.mask = parse_mask(m);
    f.number("speed", -1000, 1000, s.speed);
    std::string src;
    if (f.text("source", src)) s.given = src == "given";
}

// One catalogue file read and its entries made, apart from the catalogue, so the files can be
// read side by side; `merge` then takes them in file order, so names, overrides and messages
// come out as if read one after another.
struct ParsedFile {
    struct One {
        std::string name;
        bool object = false;
        Entry e;
        std::vector<std::string> warnings;
    };
    std::vector<std::string> warnings;  // the file's own (unreadable, not an object, cut)
    std::vector<One> entries;
};

void parse_file(const std::filesystem::path& p, ParsedFile& out) {
    std::string file = p.filename().string();
    {
        std::string text;
        FlatCatalog flat;
        if (file_read_all(p.string(), text, catalog_max_bytes) &&
            flat.read(std::move(text), catalog_max_entries_sprites, "sprites", true)) {
            out.entries.reserve(flat.entries.size());
            for (const FlatEntry& fe : flat.entries) {
                ParsedFile::One& one = out.entries.emplace_back();
                one.name = std::string(fe.name);
                one.object = true;
                one.e.s.name = one.name;
                apply_entry(one.e, fe.fields, file, one.warnings);
            }
            return;
        }
    }
    // Not of the plain shape (or not readable): the JSON reader reads it and says what is wrong.
    nlohmann::json j;
    if (!catalog_read_json(p.string(), "sprites", j, out.warnings, catalog_max_entries_sprites)) return;
    out.entries.reserve(j.size());
    for (auto it = j.begin(); it != j.end(); ++it) {
        ParsedFile::One& one = out.entries.emplace_back();
        one.name = it.key();
        one.object = it.value().is_object();
        if (!one.object) continue;
        one.e.s.name = one.name;
        apply_entry(one.e, it.value(), file, one.warnings);
    }
}

void merge(Catalog& c, const std::filesystem::path& p, ParsedFile& parsed) {
    std::string file = p.filename().string();
    for (auto& w : parsed.warnings) c.warnings.push_back(std::move(w));
    for (ParsedFile::One& one : parsed.entries) {
        if (!one.object) {
            c.warnings.push_back(file + ": " + one.name + ": entry is not an object");
            continue;
        }
        auto found = c.by_name.find(one.name);
        if (found != c.by_name.end()) {
            c.warnings.push_back(file + ": " + one.name + " overrides an earlier entry");
            *c.entries[size_t(found->second)] = std::move(one.e);
        } else {
            c.entries.push_back(std::make_unique<Entry>(std::move(one.e)));
            c.by_name[one.name] = int(c.entries.size()) - 1;
        }
        for (auto& w : one.warnings) c.warnings.push_back(std::move(w));
    }
    parsed = ParsedFile{};
}

// The cores this process may run on, at most `most`.
unsigned usable_cores(unsigned most) {
    unsigned n = std::max(1u, std::thread::hardware_concurrency());
#if defined(__linux__)
    cpu_set_t set;
    CPU_ZERO(&set);
    if (sched_getaffinity(0, sizeof set, &set) == 0) n = unsigned(std::max(1, CPU_COUNT(&set)));
#endif
    return std::min(n, most);
}

// Reads every file, on a few threads when there are several files and cores for them (the
// catalogue is the bulk of start-up).
std::vector<ParsedFile> parse_files(const std::vector<std::filesystem::path>& files) {
    std::vector<ParsedFile> parsed(files.size());
    const unsigned threads = std::min<unsigned>(usable_cores(4), unsigned(files.size()));
    if (threads > 1) {
        std::atomic<size_t> next{0};
        auto work = [&] {
            for (size_t k; (k = next.fetch_add(1)) < files.size();) parse_file(files[k], parsed[k]);
        };
        std::vector<std::thread> pool;
        pool.reserve(threads - 1);
        try {
            const bool loader = eng::on_loader_thread();  // the helpers read for whoever asked
            for (unsigned t = 1; t < threads; ++t)
                pool.emplace_back([&work, loader] {
                    eng::on_loader_thread() = loader;
                    work();
                });
        } catch (const std::system_error&) {
            // no thread to be had: this one reads the rest
        }
        work();
        for (auto& t : pool) t.join();
    } else {
        for (size_t k = 0; k < files.size(); ++k) parse_file(files[k], parsed[k]);
    }
    return parsed;
}

// The catalogue files of a data folder: sprites.json, then sprites.d/*.json in name order. A
// drop-in that leads out of the data folder (a link) is not read: said in `refused`.
std::vector<std::filesystem::path> catalogue_files(const std::string& dir, std::vector<std::string>& refused) {
    namespace fs = std::filesystem;
    std::error_code ec;
    std::vector<fs::path> frags;
    for (fs::directory_iterator it(fs::path(dir) / "sprites.d", ec), end; !ec && it != end; it.increment(ec)) {
        if (it->path().extension() != ".json") continue;
        if (resolves_inside(dir, it->path().string())) frags.push_back(it->path());
        else refused.push_back("sprites.d/" + it->path().filename().string() +
                               ": leads out of the data folder (a link); not read");
    }
    std::sort(refused.begin(), refused.end());
    std::sort(frags.begin(), frags.end());
    frags.insert(frags.begin(), fs::path(dir) / "sprites.json");
    return frags;
}

// A catalogue read ahead on a helper thread while start-up does other things; taken by the
// load of the same folder, which waits for it.
struct ReadAhead {
    std::thread t;
    std::string dir;
    std::vector<std::filesystem::path> files;
    std::vector<std::string> refused;
    std::vector<ParsedFile> parsed;
    void wait() {
        if (t.joinable()) t.join();
    }
    void reset() {
        wait();
        dir.clear();
        files.clear();
        refused.clear();
        parsed.clear();
    }
    ~ReadAhead() { wait(); }
};

ReadAhead& read_ahead() {
    static ReadAhead r;
    return r;
}

uint32_t name_hash(const std::string& s) {
    uint32_t h = 2166136261u;
    for (unsigned char ch : s) h = (h ^ ch) * 16777619u;
    return h;
}

// A 3×5 face for placeholder labels, one row of 3 bits each: digits, then a-z, then _ : -.
constexpr uint8_t kDigits[10][5] = {
    {7, 5, 5, 5, 7}, {2, 6, 2, 2, 7}, {7, 1, 7, 4, 7}, {7, 1, 7, 1, 7}, {5, 5, 7, 1, 1},
    {7, 4, 7, 1, 7}, {7, 4, 7, 5, 7}, {7, 1, 1, 1, 1}, {7, 5, 7, 5, 7}, {7, 5, 7, 1, 7},
};
constexpr uint8_t kLetters[26][5] = {
    {2, 5, 7, 5, 5}, {6, 5, 6, 5, 6}, {3, 4, 4, 4, 3}, {6, 5, 5, 5, 6}, {7, 4, 6, 4, 7},
    {7, 4, 6, 4, 4}, {3, 4, 5, 5, 3}, {5, 5, 7, 5, 5}, {7, 2, 2, 2, 7}, {1, 1, 1, 5, 2},
    {5, 5, 6, 5, 5}, {4, 4, 4, 4, 7}, {5, 7, 7, 5, 5}, {6, 5, 5, 5, 5}, {2, 5, 5, 5, 2},
    {6, 5, 6, 4, 4}, {2, 5, 5, 6, 3}, {6, 5, 6, 5, 5}, {3, 4, 2, 1, 6}, {7, 2, 2, 2, 2},
    {5, 5, 5, 5, 7}, {5, 5, 5, 5, 2}, {5, 5, 7, 7, 5}, {5, 5, 2, 5, 5}, {5, 5, 2, 2, 2},
    {7, 1, 2, 4, 7},
};

const uint8_t* label_glyph(char ch) {
    static constexpr uint8_t underscore[5] = {0, 0, 0, 0, 7}, colon[5] = {0, 2, 0, 2, 0},
                             dash[5] = {0, 0, 7, 0, 0}, blank[5] = {0, 0, 0, 0, 0};
    char c = char(std::tolower(uint8_t(ch)));
    if (c >= '0' && c <= '9') return kDigits[c - '0'];
    if (c >= 'a' && c <= 'z') return kLetters[c - 'a'];
    if (c == '_') return underscore;
    if (c == ':') return colon;
    if (c == '-') return dash;
    return blank;
}

// Writes `text` at (x, y) in the 3×5 face, as many characters as fit in the picture.
void draw_label(Image& im, int x, int y, const std::string& text, uint32_t colour) {
    for (size_t k = 0; k < text.size() && x + 3 <= im.w - 1; ++k, x += 4) {
        const uint8_t* g = label_glyph(text[k]);
        for (int row = 0; row < 5 && y + row < im.h - 1; ++row)
            for (int col = 0; col < 3; ++col)
                if (g[row] >> (2 - col) & 1) im.px[size_t(y + row) * size_t(im.w) + size_t(x + col)] = colour;
    }
}

// The name a tester reads on a placeholder: without the "spr_" every sprite name starts with.
std::string short_name(const std::string& name) {
    return name.rfind("spr_", 0) == 0 ? name.substr(4) : name;
}

Image placeholder_frame(const Sprite& s, int frame) {
    Image im;
    im.w = s.width;
    im.h = s.height;
    uint32_t h = name_hash(s.name);
    // A bright-ish colour from the name so neighbouring sprites differ.
    int r = 64 + int(h & 127), g = 64 + int(h >> 8 & 127), b = 64 + int(h >> 16 & 127);
    uint32_t fill = 0xC0000000u | uint32_t(r) << 16 | uint32_t(g) << 8 | uint32_t(b);
    uint32_t edge = 0xFF000000u | uint32_t(r / 2) << 16 | uint32_t(g / 2) << 8 | uint32_t(b / 2);
    im.px.assign(size_t(im.w) * size_t(im.h), fill);
    for (int x = 0; x < im.w; ++x) {
        im.px[size_t(x)] = edge;
        im.px[size_t(im.h - 1) * size_t(im.w) + size_t(x)] = edge;
    }
    for (int y = 0; y < im.h; ++y) {
        im.px[size_t(y) * size_t(im.w)] = edge;
        im.px[size_t(y) * size_t(im.w) + size_t(im.w - 1)] = edge;
    }
    if (im.h < 8 || im.w < 7) return im;
    // The short name on the first line and the frame number under it; a low box puts the
    // frame number after the name so both still show.
    std::string name = short_name(s.name), num = std::to_string(frame);
    if (im.h >= 14) {
        draw_label(im, 2, 2, name, 0xFFFFFFFFu);
        draw_label(im, 2, 8, num, 0xFFFFFFFFu);
    } else {
        int room = (im.w - 3) / 4 - int(num.size()) - 1;
        draw_label(im, 2, 2, (room > 0 ? name.substr(0, size_t(room)) + ":" : "") + num,
                   0xFFFFFFFFu);
    }
    return im;
}

void make_masks(Sprite& s) {
    s.masks.clear();
    if (s.mask != MaskKind::precise) return;
    for (const Image& f : s.frames) {
        std::vector<uint8_t> m(size_t(s.width) * size_t(s.height), 0);
        for (int y = 0; y < s.height && y < f.h; ++y)
            for (int x = 0; x < s.width && x < f.w; ++x) m[size_t(y) * size_t(s.width) + size_t(x)] = (f.at(x, y) >> 24) != 0;
        s.masks.push_back(std::move(m));
    }
}

bool load_strip(Sprite& s, const std::string& path, int frames, std::string* why) {
    Image strip;
    std::string err;
    if (!load_png(path, strip, &err)) {
        if (why) *why = path + ": " + err + "; using the placeholder";
        return false;
    }
    frames = std::max(1, frames);
    if (strip.w % frames != 0) {
        if (why)
            *why = path + ": width " + std::to_string(strip.w) + " does not divide into " +
                   std::to_string(frames) + " frames; shown as one frame";
        frames = 1;
    }
    int fw = strip.w / frames;
    if (fw <= 0 || strip.h <= 0) return false;
    s.width = fw;
    s.height = strip.h;
    s.frame_count = frames;
    s.frames.clear();
    for (int f = 0; f < frames; ++f) {
        Image im;
        im.w = fw;
        im.h = strip.h;
        im.px.resize(size_t(fw) * size_t(strip.h));
        for (int y = 0; y < strip.h; ++y)
            std::copy_n(&strip.px[size_t(y) * size_t(strip.w) + size_t(f * fw)], fw,
                        &im.px[size_t(y) * size_t(fw)]);
        s.frames.push_back(std::move(im));
    }
    s.placeholder = false;
    return true;
}

void materialise(Entry& e) {
    e.used = g_stretch;
    if (e.loaded) return;
    e.loaded = true;
    e.sized = true;
    Sprite& s = e.s;
    if (e.has_png) {
        int w0 = s.width, h0 = s.height;
        std::string why;
        // A strip that does not divide was reported when the catalogue was read.
        if (load_strip(s, cat().dir + "/sprites/" + s.name + ".png", s.frame_count, &why)) {
            e.bands.clear();
            for (const Image& im : s.frames) e.bands.push_back(visible_bands(im));
            if (!e.bbox_given || s.width != w0 || s.height != h0) {
                if (!e.bbox_given) {
                    s.bbox_left = s.bbox_top = 0;
                    s.bbox_right = s.width - 1;
                    s.bbox_bottom = s.height - 1;
                }
                fix_bbox(s);
            }
            make_masks(s);
            return;
        }
        if (!e.warned) cat().warnings.push_back(why);
        e.warned = true;
    }
    s.placeholder = true;
    s.frames.clear();
    for (int f = 0; f < s.frame_count; ++f) s.frames.push_back(placeholder_frame(s, f));
    make_masks(s);
    if (s.mask == MaskKind::precise)  // the placeholder's mask is the whole box
        for (auto& m : s.masks) std::fill(m.begin(), m.end(), 1);
}

// Drop-in pictures: data/sprites/<name>.png, a strip of the catalogued frames side by side.
// What cannot be used is said once here, at start-up, rather than silently drawn as a box.
void check_drop_ins(Catalog& c, const std::filesystem::path& folder) {
    namespace fs = std::filesystem;
    std::error_code ec;
    std::vector<fs::path> files;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec))
        files.push_back(it->path());
    std::sort(files.begin(), files.end());
    for (const auto& p : files) {
        std::string shown = "sprites/" + p.filename().string();
        std::string ext = p.extension().string();
        for (char& ch : ext) ch = char(std::tolower(uint8_t(ch)));
        if (ext != ".png") {
            c.warnings.push_back(shown + ": not a .png file, ignored");
            continue;
        }
        std::string stem = p.stem().string();
        auto found = c.by_name.find(stem);
        if (found == c.by_name.end() || p.extension() != ".png") {
            std::string near = stem;
            if (found == c.by_name.end()) {
                std::vector<std::string> names;
                names.reserve(c.by_name.size());
                for (const auto& kv : c.by_name) names.push_back(kv.first);
                near = closest_name(stem, names);
            }
            c.warnings.push_back(shown + ": no sprite of that name is catalogued" +
                                 (near.empty() ? std::string() : " (did you mean " + near + ".png?)") +
                                 "; ignored");
            continue;
        }
        Entry& e = *c.entries[size_t(found->second)];
        int w = 0, h = 0;
        std::string why;
        if (!png_probe(p.string(), w, h, &why)) {
            c.warnings.push_back(shown + ": " + why + "; using the placeholder");
            continue;
        }
        e.has_png = true;
        if (w % e.s.frame_count != 0)
            c.warnings.push_back(shown + ": width " + std::to_string(w) + " does not divide into " +
                                 std::to_string(e.s.frame_count) + " frames; shown as one frame");
    }
}

Entry* entry(int index) {
    ensure_catalog();
    auto& c = cat();
    if (index < 0 || size_t(index) >= c.entries.size()) return nullptr;
    Entry* e = c.entries[size_t(index)].get();
    return e->deleted ? nullptr : e;
}

uint64_t g_generation = 0;
void (*g_before_change)() = nullptr;

void before_change() {
    if (g_before_change) g_before_change();
}

}  // namespace

void sprite_set_change_hook(void (*fn)()) { g_before_change = fn; }

uint64_t sprite_generation() { return g_generation; }

int sprite_catalog_load(const std::string& dir) {
    namespace fs = std::filesystem;
    before_change();
    ++g_generation;
    Catalog& c = cat();
    c = Catalog{};
    c.ready = true;
    c.dir = dir;
    ReadAhead& ahead = read_ahead();
    ahead.wait();
    std::vector<fs::path> files;
    std::vector<std::string> refused;
    std::vector<ParsedFile> parsed;
    if (!ahead.dir.empty() && ahead.dir == dir) {
        files = std::move(ahead.files);
        refused = std::move(ahead.refused);
        parsed = std::move(ahead.parsed);
    } else {
        files = catalogue_files(dir, refused);
        parsed = parse_files(files);
    }
    ahead.reset();
    for (std::string& r : refused) c.warnings.push_back(std::move(r));
    for (size_t k = 0; k < files.size(); ++k) merge(c, files[k], parsed[k]);
    int catalogued = int(c.entries.size());
    check_drop_ins(c, fs::path(dir) / "sprites");
    return catalogued;
}

void sprite_catalog_read_ahead(const std::string& dir) {
    ReadAhead& ahead = read_ahead();
    ahead.reset();
    if (cat().ready) return;  // read already: a later load reads for itself
    ahead.dir = dir;
    try {
        ahead.t = std::thread([&ahead] {
            eng::on_loader_thread() = true;
            ahead.files = catalogue_files(ahead.dir, ahead.refused);
            ahead.parsed = parse_files(ahead.files);
        });
    } catch (const std::system_error&) {
        ahead.dir.clear();  // read when first needed, as without it
    }
}

const std::vector<std::string>& sprite_catalog_warnings() { return cat().warnings; }

int sprite_find(std::string_view name) {
    ensure_catalog();
    auto it = cat().by_name.find(name);
    if (it == cat().by_name.end() || cat().entries[size_t(it->second)]->deleted) return -1;
    return it->second;
}

std::vector<VisibleBand> visible_bands(const Image& im) {
    constexpr size_t kMost = 6;
    std::vector<VisibleBand> out;
    int bx0 = im.w, bx1 = 0, by0 = im.h, by1 = 0;  // the bounding box, for a ragged picture
    for (int y = 0; y < im.h; ++y) {
        const uint32_t* row = im.px.data() + size_t(y) * size_t(im.w);
        int a = 0, b = im.w;
        while (a < b && (row[a] >> 24) == 0) ++a;
        while (b > a && (row[b - 1] >> 24) == 0) --b;
        if (a == b) continue;
        bx0 = std::min(bx0, a), bx1 = std::max(bx1, b), by0 = std::min(by0, y), by1 = y + 1;
        if (!out.empty() && out.back().y1 == y && out.back().x0 == a && out.back().x1 == b) out.back().y1 = y + 1;
        else out.push_back({y, y + 1, a, b});
    }
    if (out.size() > kMost) out.assign(1, VisibleBand{by0, by1, bx0, bx1});
    return out;
}

const std::vector<VisibleBand>* sprite_frame_bands(int index, size_t frame) {
    Entry* e = entry(index);
    if (e) e->used = g_stretch;
    return e && e->loaded && frame < e->bands.size() ? &e->bands[frame] : nullptr;
}

const Sprite* sprite_get(int index) {
    Entry* e = entry(index);
    if (!e) return nullptr;
    materialise(*e);
    return &e->s;
}

Sprite* sprite_get_mutable(int index) {
    Entry* e = entry(index);
    if (!e) return nullptr;
    before_change();
    ++g_generation;
    materialise(*e);
    e->kept = true;
    e->bands.clear();  // its pictures may change from here on
    return &e->s;
}

const Sprite* sprite_info(int index) {
    Entry* e = entry(index);
    if (!e) return nullptr;
    if (e->has_png && !e->sized) materialise(*e);  // the picture decides the size
    return &e->s;
}

const Sprite* sprite_info_in_use(int index) {
    Entry* e = entry(index);
    if (!e) return nullptr;
    if (e->has_png && !e->sized) materialise(*e);
    e->used = g_stretch;
    return &e->s;
}

std::string sprite_name_of(int index) {
    const Entry* e = entry(index);
    return e ? e->s.name : std::string();
}

int sprite_count() {
    ensure_catalog();
    return int(cat().entries.size());
}

int sprite_add_runtime(Sprite s) {
    ensure_catalog();
    ++g_generation;
    auto e = std::make_unique<Entry>();
    if (!s.frames.empty()) {
        s.frame_count = int(s.frames.size());
        s.width = s.frames[0].w;
        s.height = s.frames[0].h;
    } else {
        s.frame_count = std::max(1, s.frame_count);
    }
    s.width = std::max(1, s.width);
    s.height = std::max(1, s.height);
    fix_bbox(s);
    e->s = std::move(s);
    e->bbox_given = true;
    e->kept = true;
    if (e->s.frames.empty()) {
        materialise(*e);
    } else {
        e->loaded = true;
        if (e->s.mask == MaskKind::precise && e->s.masks.size() != e->s.frames.size())
            make_masks(e->s);
    }
    cat().entries.push_back(std::move(e));
    int idx = int(cat().entries.size()) - 1;
    // Run-time sprites are found by name only when nothing catalogued has it.
    const std::string& nm = cat().entries.back()->s.name;
    if (!nm.empty() && !cat().by_name.count(nm)) cat().by_name[nm] = idx;
    return idx;
}

void sprite_delete(int index) {
    Entry* e = entry(index);
    if (!e) return;
    before_change();
    ++g_generation;
    e->deleted = true;
    e->s.frames.clear();
    e->s.masks.clear();
}

bool sprite_exists(int index) { return entry(index) != nullptr; }

int sprite_duplicate(int index) {
    const Sprite* s = sprite_get(index);
    if (!s) return -1;
    Sprite copy = *s;
    copy.name.clear();
    return sprite_add_runtime(std::move(copy));
}

int sprite_add_file(const std::string& path, int frames, int xorigin, int yorigin) {
    Sprite s;
    const std::string ext = std::filesystem::path(path).extension().string();
    if (ext == ".gif" || ext == ".GIF") {
        // A GIF brings its own frames, whatever count the caller asks for.
        if (!load_gif(path, s.frames) || s.frames.empty()) return -1;
        s.width = s.frames[0].w;
        s.height = s.frames[0].h;
        s.frame_count = int(s.frames.size());
        s.placeholder = false;
    } else if (!load_strip(s, path, frames, nullptr)) {
        return -1;
    }
    s.name = std::filesystem::path(path).stem().string();
    s.xorigin = xorigin;
    s.yorigin = yorigin;
    s.bbox_right = s.width - 1;
    s.bbox_bottom = s.height - 1;
    std::string keep = s.name;
    s.name.clear();  // never shadows a catalogued name
    int idx = sprite_add_runtime(std::move(s));
    if (Sprite* m = sprite_get_mutable(idx)) m->name = keep;
    return idx;
}

namespace {

size_t picture_bytes(const Entry& e) {
    size_t n = 0;
    for (const Image& im : e.s.frames) n += im.px.capacity() * sizeof(uint32_t);
    for (const auto& m : e.s.masks) n += m.capacity();
    for (const auto& b : e.bands) n += b.capacity() * sizeof(VisibleBand);
    return n;
}

}  // namespace

int sprite_release_unused() {
    if (!cat().ready) return 0;
    bool any = false;
    for (const auto& e : cat().entries)
        if (e->loaded && !e->kept && !e->deleted && e->used != g_stretch) any = true;
    int released = 0;
    if (any) {
        before_change();  // a queued draw may still read them
        for (const auto& e : cat().entries) {
            if (!e->loaded || e->kept || e->deleted || e->used == g_stretch) continue;
            // Made again from the same file or name when next asked for, so the same pixels.
            e->loaded = false;
            std::vector<Image>().swap(e->s.frames);
            std::vector<std::vector<uint8_t>>().swap(e->s.masks);
            std::vector<std::vector<VisibleBand>>().swap(e->bands);
            ++released;
        }
        // Made again, a picture may land where another stood: what was kept about the old
        // one (its rows, its bands) must not be taken for the new.
        if (released) ++g_generation;
    }
    ++g_stretch;
    return released;
}

size_t sprite_picture_bytes() {
    if (!cat().ready) return 0;
    size_t n = 0;
    for (const auto& e : cat().entries) n += picture_bytes(*e);
    return n;
}

}  // namespace eng
