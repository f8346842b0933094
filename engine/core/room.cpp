/*
 * Loads rooms from map files and holds the functions that act on the current room's layers.
 * RoomOrder::load reads the list of rooms and remembers their file names; a room's own file is
 * read on the first get() for it, through read_pending, load_room_file and Loader. Loader reads
 * tilesets before layers, because tile numbers are resolved against them, and fills RoomData with
 * layers, tiles and placed instances, noting what it leaves out. Set-up code is kept apart in
 * registries keyed by room and instance name. The layer functions further down work on
 * world().room_state(), not on the loaded RoomData.
 */
#include "engine/core/room.h"
#include "engine/core/set_up_codes.h"

#include "engine/base/diag.h"

#include <zlib.h>
#include <zstd.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iomanip>
#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <optional>
#include <sstream>

#include "engine/core/world.h"
#include "engine/input/input.h"

namespace eng {

using nlohmann::json;

// The first layer of that name wins when several share it. The pointer goes into the layers
// vector, so it must not be kept across adding or removing a layer.
Layer* RoomState::layer(std::string_view name) {
    for (auto& l : layers)
        if (l.name == name) return &l;
    return nullptr;
}
Layer* RoomState::layer(int id) {
    for (auto& l : layers)
        if (l.id == id) return &l;
    return nullptr;
}

// ---- Reading files from the data folder ----

namespace {

namespace fs = std::filesystem;

// Only regular files, and only up to `cap` bytes: a folder, a FIFO or a device never
// reaches the JSON parser.
bool read_regular_file(const std::string& path, size_t cap, std::string& out, std::string& error) {
    // The error_code forms are used so that a missing or unreadable path comes back as an error
    // text and not as an exception.
    std::error_code ec;
    fs::file_status st = fs::status(path, ec);
    if (ec || !fs::exists(st)) {
        error = "cannot open " + path;
        return false;
    }
    if (!fs::is_regular_file(st)) {
        error = path + " is not a regular file";
        return false;
    }
    auto size = fs::file_size(path, ec);
    // The size is checked before the buffer is made, so the cap also bounds the memory taken. The
    // message shifts bytes to megabytes: 8 << 20 prints as 8.
    if (ec || size > cap) {
        error = path + " is larger than " + std::to_string(cap >> 20) + " MB";
        return false;
    }
    std::ifstream f(path, std::ios::binary);
    if (!f) {
        error = "cannot open " + path;
        return false;
    }
    out.assign(size_t(size), '\0');
    f.read(out.data(), std::streamsize(size));
    // Keeps just what was read, in case the file became shorter after its size was taken.
    out.resize(size_t(f.gcount()));
    return true;
}

// The deepest bracket nesting outside strings, so nothing recursive meets a hostile file.
int json_depth(const std::string& text) {
    // Counts brackets without checking that they match; the parser does that later. {"a":[1]}
    // gives 2, and {"a":"[["} gives 1, because brackets inside strings are skipped.
    int depth = 0, deepest = 0;
    bool in_string = false, escaped = false;
    for (char c : text) {
        if (in_string) {
            // The character after a backslash is passed over whatever it is, so an escaped quote
            // does not end the string.
            if (escaped) escaped = false;
            else if (c == '\\') escaped = true;
            else if (c == '"') in_string = false;
        } else if (c == '"') {
            in_string = true;
        } else if (c == '[' || c == '{') {
            deepest = std::max(deepest, ++depth);
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
    return deepest;
}

bool read_json_file(const std::string& path, size_t cap, json& j, std::string& error) {
    std::string text;
    if (!read_regular_file(path, cap, text, error)) return false;
    // Must come before the parse, and before anything that walks the result recursively, such as
    // json_to_value, merge_template's data or nested layer groups.
    if (json_depth(text) > kMaxJsonDepth) {
        error = path + " nests deeper than " + std::to_string(kMaxJsonDepth) + " levels";
        return false;
    }
    // With exceptions turned off, a syntax error gives a discarded value. The top level must be an
    // object, which lets callers look up keys without testing for it again.
    j = json::parse(text, nullptr, false);
    if (j.is_discarded() || !j.is_object()) {
        error = path + " is not valid JSON";
        return false;
    }
    return true;
}

// `path` (already joined) lies inside `root` (or is it), links and ".." resolved.
bool inside(const std::string& root, const std::string& path) {
    std::error_code ec;
    // weakly_canonical resolves the part of the path that exists and tidies the rest, so a file
    // that is not there can still be judged.
    fs::path r = fs::weakly_canonical(root, ec);
    if (ec) return false;
    fs::path p = fs::weakly_canonical(path, ec);
    if (ec) return false;
    auto rs = r.native(), ps = p.native();
    // Dropping the last slash makes the root "/" an empty prefix, which the comparison below then
    // handles like other roots.
    if (!rs.empty() && rs.back() == '/') rs.pop_back();
    // The character after the prefix must be a slash: for root /data, /data/a.json is inside, but
    // /database/a.json is not although it begins with the same letters.
    return ps.compare(0, rs.size(), rs) == 0 && (ps.size() == rs.size() || ps[rs.size()] == '/');
}

// `name`, a plain relative name (see below), lies inside the folder whose resolved path is
// `canon_dir`: a bare file name that is not a link cannot lead out of it, so only names with
// folders in them or links pay for resolving their whole path.
bool inside_resolved(const std::optional<std::string>& canon_dir, const std::string& dir, const std::string& name) {
    if (!canon_dir) return false;
    // "." names the folder itself and not an entry in it, so it takes the full route.
    if (name.find('/') == std::string::npos && name != ".") {
        std::error_code ec;
        const fs::file_status st = fs::symlink_status(dir + "/" + name, ec);
        // symlink_status looks at the entry itself and does not follow it. A name that does not
        // exist counts as inside; reading it later reports that it cannot be opened.
        if (st.type() == fs::file_type::not_found || (!ec && st.type() != fs::file_type::symlink)) return true;
    }
    std::error_code ec;
    fs::path p = fs::weakly_canonical(dir + "/" + name, ec);
    if (ec) return false;
    const std::string& ps = p.native();
    const std::string& rs = *canon_dir;
    return ps.compare(0, rs.size(), rs) == 0 && (ps.size() == rs.size() || ps[rs.size()] == '/');
}

// A room-order file name: a plain relative name, no "..", no absolute path.
bool plain_relative(const std::string& name) {
    // Backslashes are refused because some systems take them as separators.
    if (name.empty() || name[0] == '/' || name.find('\\') != std::string::npos) return false;
    // Compares whole path parts, so "a/../b.json" is refused while "a..b.json" is accepted.
    for (const auto& part : fs::path(name))
        if (part == "..") return false;
    return true;
}

// ---- Decoding tile data ----

bool base64_decode(const std::string& in, std::string& out) {
    // Returns the character's six-bit value, or -1 for one outside the alphabet.
    auto val = [](char c) -> int {
        if (c >= 'A' && c <= 'Z') return c - 'A';
        if (c >= 'a' && c <= 'z') return c - 'a' + 26;
        if (c >= '0' && c <= '9') return c - '0' + 52;
        if (c == '+') return 62;
        if (c == '/') return 63;
        return -1;
    };
    out.clear();
    out.reserve(in.size() / 4 * 3);
    unsigned acc = 0;
    int bits = 0;
    // Each character adds six bits and a byte leaves when eight are there: four characters give 6,
    // then 12, 10 and 8 waiting bits, which makes three bytes with nothing left over. Bits short
    // of a byte at the end are dropped.
    for (char c : in) {
        // Padding ends the data; what follows it is not looked at.
        if (c == '=' ) break;
        if (c == ' ' || c == '\n' || c == '\r' || c == '\t') continue;
        int v = val(c);
        if (v < 0) return false;
        // acc is unsigned, so old bits fall off the top; only the lowest waiting bits are ever
        // read.
        acc = (acc << 6) | unsigned(v);
        bits += 6;
        if (bits >= 8) {
            bits -= 8;
            out.push_back(char((acc >> bits) & 0xFF));
        }
    }
    return true;
}

// Inflates zlib or gzip data to exactly `expect` bytes (more is refused, so a small file
// cannot unpack into a huge one).
bool inflate_exact(const std::string& in, size_t expect, std::string& out) {
    out.assign(expect, '\0');
    z_stream zs{};
    // 15 is zlib's largest window and the added 32 makes it recognise a zlib or gzip header by
    // itself, so one function serves both compressions.
    if (inflateInit2(&zs, 15 + 32) != Z_OK) return false;
    zs.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(in.data()));
    zs.avail_in = uInt(in.size());
    zs.next_out = reinterpret_cast<Bytef*>(out.data());
    zs.avail_out = uInt(expect);
    // The output buffer holds just `expect` bytes, so longer data cannot reach Z_STREAM_END and is
    // refused; shorter data ends early and fails the size test.
    int rc = inflate(&zs, Z_FINISH);
    size_t got = zs.total_out;
    inflateEnd(&zs);
    return rc == Z_STREAM_END && got == expect;
}

bool unzstd_exact(const std::string& in, size_t expect, std::string& out) {
    unsigned long long size = ZSTD_getFrameContentSize(in.data(), in.size());
    // When the frame states its size, a wrong one is refused before the buffer is made. A frame
    // that cannot be read gives a different marker value, which fails this comparison too. An
    // unstated size is left to the decompressor, which may write at most `expect` bytes.
    if (size != ZSTD_CONTENTSIZE_UNKNOWN && size != expect) return false;
    out.assign(expect, '\0');
    size_t got = ZSTD_decompress(out.data(), expect, in.data(), in.size());
    return !ZSTD_isError(got) && got == expect;
}

// ---- Numbers and properties ----

// "#RRGGBB" or "#AARRGGBB" (as Tiled writes them) to the game's BGR.
Color parse_colour(const std::string& s, Color fallback) {
    std::string h = s;
    if (!h.empty() && h[0] == '#') h = h.substr(1);
    // The eight-digit form begins with alpha, which is dropped: "#80FF8000" becomes FF8000, that
    // is red 255, green 128, blue 0.
    if (h.size() == 8) h = h.substr(2);
    // Any other length, the empty text included, gives the fallback, so callers can pass a missing
    // key's "" straight in.
    if (h.size() != 6) return fallback;
    unsigned v = 0;
    for (char c : h) {
        int d = std::isdigit(static_cast<unsigned char>(c)) ? c - '0'
                : (c >= 'a' && c <= 'f')                    ? c - 'a' + 10
                : (c >= 'A' && c <= 'F')                    ? c - 'A' + 10
                                                            : -1;
        if (d < 0) return fallback;
        v = v * 16 + unsigned(d);
    }
    return make_color_rgb(int(v >> 16 & 255), int(v >> 8 & 255), int(v & 255));
}

// Depth is bounded by the pre-scan of the file.
Value json_to_value(const json& j) {
    // Numbers become doubles whether the file wrote them whole or not. JSON null, and what no
    // branch takes, becomes an empty Value.
    if (j.is_boolean()) return Value(j.get<bool>());
    if (j.is_number()) return Value(j.get<double>());
    if (j.is_string()) return Value(j.get<std::string>());
    if (j.is_array()) {
        ValueArray a;
        for (const auto& e : j) a.push_back(json_to_value(e));
        return Value(std::move(a));
    }
    if (j.is_object()) {
        ValueMap m;
        for (auto it = j.begin(); it != j.end(); ++it) m[it.key()] = json_to_value(it.value());
        return Value(std::move(m));
    }
    return Value();
}

// A property's value as the game uses it: colours become the game's colour numbers.
Value property_value(const json& p) {
    const json* v = p.contains("value") ? &p["value"] : nullptr;
    if (!v) return Value();
    // Colour text that cannot be read becomes 0 here, without a note.
    if (p.value("type", "") == "color" && v->is_string()) return Value(double(parse_colour(v->get<std::string>(), 0)));
    return json_to_value(*v);
}

// A property whose value is not of the kind its own "type" names (an "int" holding text, a
// "bool" holding a number): the kind it should have been, else null.
const char* declared_kind_mismatch(const json& p) {
    if (!p.contains("value") || !p.contains("type") || !p["type"].is_string()) return nullptr;
    const json& v = p["value"];
    const std::string t = p["type"].get<std::string>();
    // A number written 3.0 passes as an int because it equals its floor; 3.5 does not. Types not
    // listed here are left unchecked.
    if (t == "int") return v.is_number() && v.get<double>() == std::floor(v.get<double>()) ? nullptr : "a whole number";
    if (t == "float" || t == "object") return v.is_number() ? nullptr : "a number";
    if (t == "bool") return v.is_boolean() ? nullptr : "true or false";
    if (t == "string" || t == "file" || t == "color") return v.is_string() ? nullptr : "text";
    return nullptr;
}

using Props = std::map<std::string, json>;

// Tiled's typed property list, by name; `base` (a template's) first so the object overrides it.
Props props(const json& node, Props base = {}) {
    // `base` is a copy that the entries are laid over by name, so a name given twice keeps its
    // last entry. Entries without a text name are skipped.
    if (node.contains("properties") && node["properties"].is_array())
        for (const auto& p : node["properties"])
            if (p.is_object() && p.contains("name") && p["name"].is_string())
                base[p["name"].get<std::string>()] = p;
    return base;
}

// Says nothing when the key has the wrong kind; Loader::text is the one that leaves a note.
std::string str_or(const json& j, const char* k, const std::string& d = "") {
    return j.contains(k) && j[k].is_string() ? j[k].get<std::string>() : d;
}
// A number counts as true unless it is 0; text or another kind gives the default without a note.
bool bool_or(const json& j, const char* k, bool d) {
    if (!j.contains(k)) return d;
    if (j[k].is_boolean()) return j[k].get<bool>();
    if (j[k].is_number()) return j[k].get<double>() != 0;
    return d;
}

std::string num_text(double v) {
    std::ostringstream o;
    // Up to 15 significant digits without padding zeros, so 0.1 is printed as 0.1 and not
    // 0.100000.
    o << std::setprecision(15) << v;
    return o.str();
}

// A sprite name from an image path: the file's stem, as drop-in pictures are named.
std::string sheet_name(const std::string& image) {
    // "tiles/ground.png" gives "ground". The folder is lost, so two images with the same stem in
    // different folders get the same sprite name.
    return fs::path(image).stem().string();
}

// ---- One room file ----

struct Tileset {
    // The first global tile number of this set. A tile's number within the set is its global
    // number minus this one.
    long firstgid = 1;
    // Pixels, except columns. For a single sheet columns must end up at least 1, since resolve()
    // divides by it; load_tileset sees to that.
    int tilewidth = 0, tileheight = 0, columns = 0, margin = 0, spacing = 0;
    long tilecount = 0;
    std::string image;                         // sprite name for the whole sheet
    std::map<long, std::pair<std::string, std::pair<int, int>>> images;  // collections: id -> image, size
    int offset_x = 0, offset_y = 0;
};

// One tile number worked out: which sheet, which rectangle of it, how to flip it and the tileset's
// drawing offset. Filled by Loader::resolve for tile layers and tile objects alike.
struct GidTile {
    std::string sheet;
    int src_x = 0, src_y = 0, w = 0, h = 0;
    int offset_x = 0, offset_y = 0;
    bool flip_h = false, flip_v = false, flip_d = false;
};

// The top four bits of a tile number are marks and the other 28 the number itself: 0x80000005 is
// tile 5 flipped horizontally.
constexpr uint32_t kFlipH = 0x80000000u, kFlipV = 0x40000000u, kFlipD = 0x20000000u,
                   kFlipHex = 0x10000000u;

// Turns one parsed map into the RoomData it was given by reference. An object of this class serves
// one load(): the tilesets, the depth counter and the set of notes already said build up as it
// runs. Problems with single parts become notes and the rest is still read; just a room size that
// cannot be used makes load() fail.
class Loader {
public:
    Loader(const std::string& path, RoomData& r, std::vector<std::string>& notes, std::string root)
        : path_(path), dir_(fs::path(path).parent_path().string()), root_(std::move(root)), r_(r),
          notes_(notes) {
        // A bare file name has no parent folder, and an empty one would turn joined paths absolute
        // or wrong, so the current folder stands in.
        if (dir_.empty()) dir_ = ".";
        // Without a given root, files may come from the folder above the room's: for
        // data/rooms/a.json that is data, which lets rooms share tilesets beside their own folder.
        if (root_.empty()) root_ = (fs::path(dir_) / "..").lexically_normal().string();
    }

    bool load(const json& j, std::string& error);

private:
    std::string path_, dir_, root_;
    RoomData& r_;
    std::vector<std::string>& notes_;
    // Messages already said for this file, so a problem repeated on thousands of tiles gives one
    // note.
    std::set<std::string> told_;
    std::vector<Tileset> tilesets_;
    int tile_w_ = 1, tile_h_ = 1;
    // Depth for the next layer that names none. It falls by 100 a layer, giving 0, -100, -200 in
    // file order.
    double auto_depth_ = 0;

    // Something in the file the game cannot use, reported once by name.
    void unused(const std::string& what) {
        if (told_.insert(what).second) notes_.push_back(path_ + ": " + what + " is not used");
    }
    void note(const std::string& what) {
        if (told_.insert(what).second) notes_.push_back(path_ + ": " + what);
    }

    // A number that must lie in [lo, hi] (finite); out of range it is reported by key.
    bool in_range(double v, double lo, double hi, const std::string& key) {
        // The finite test comes first because NaN and infinity can come out of arithmetic on file
        // values; load() uses NaN on purpose to make this fail.
        if (std::isfinite(v) && v >= lo && v <= hi) return true;
        note(key + " = " + num_text(v) + " is out of range [" + num_text(lo) + ", " + num_text(hi) + "]");
        return false;
    }
    // A value of the wrong kind is said once, by key, and the default used in its place.
    void wrong_kind(const std::string& key, const json& v, const char* want) {
        note(key + " is " + v.type_name() + ", not " + want + "; the default is used");
    }
    // A numeric key of `j`, range-checked; `d` when absent, not a number or out of range.
    double num(const json& j, const char* k, double d, double lo, double hi, const std::string& where) {
        // The default itself is not checked against the range. Callers rely on that to tell a
        // missing or bad value from a good one: a tile id defaults to -1 with range 0 and up, a
        // firstgid to 0 with range 1 and up, and an object's position to NaN.
        if (!j.contains(k)) return d;
        if (!j[k].is_number()) {
            wrong_kind(where + k, j[k], "a number");
            return d;
        }
        double v = j[k].get<double>();
        return in_range(v, lo, hi, where + k) ? v : d;
    }
    // A text key of `j`; `d` when absent or not text (said).
    std::string text(const json& j, const char* k, const std::string& where, const std::string& d = "") {
        if (!j.contains(k)) return d;
        if (!j[k].is_string()) {
            wrong_kind(where + k, j[k], "text");
            return d;
        }
        return j[k].get<std::string>();
    }
    double prop_num(const Props& p, const std::string& k, double d, double lo, double hi,
                    const std::string& where) {
        auto it = p.find(k);
        if (it == p.end() || !it->second.contains("value")) return d;
        const json& v = it->second["value"];
        // A boolean is accepted as 1 or 0, the counterpart of prop_bool taking a number.
        if (!v.is_number() && !v.is_boolean()) {
            wrong_kind(where + "property \"" + k + "\"", v, "a number");
            return d;
        }
        double x = v.is_number() ? v.get<double>() : (v.get<bool>() ? 1 : 0);
        return in_range(x, lo, hi, where + k) ? x : d;
    }
    bool prop_bool(const Props& p, const std::string& k, bool d, const std::string& where) {
        auto it = p.find(k);
        if (it == p.end() || !it->second.contains("value")) return d;
        const json& v = it->second["value"];
        if (v.is_boolean()) return v.get<bool>();
        if (v.is_number()) return v.get<double>() != 0;
        wrong_kind(where + "property \"" + k + "\"", v, "true or false");
        return d;
    }
    std::string prop_str(const Props& p, const std::string& k, const std::string& where,
                         const std::string& d = "") {
        auto it = p.find(k);
        if (it == p.end() || !it->second.contains("value")) return d;
        if (!it->second["value"].is_string()) {
            wrong_kind(where + "property \"" + k + "\"", it->second["value"], "text");
            return d;
        }
        return it->second["value"].get<std::string>();
    }
    // Tells the map's author about properties this kind of layer does not read, such as a misspelt
    // one. A property newly read from a layer or a room must be added to the matching list, or it
    // is reported as unused though it works.
    void unknown_props(const Props& p, std::initializer_list<const char*> known, const std::string& where) {
        for (const auto& kv : p)
            if (const std::string& k = kv.first;
                std::none_of(known.begin(), known.end(), [&](const char* n) { return k == n; }))
                unused(where + "property \"" + k + "\"");
    }

    bool read_external(const std::string& rel, const char* what, json& out) {
        std::string full = (fs::path(dir_) / rel).string();
        // `rel` is taken from the room file's folder. The check comes before the file is opened,
        // so a path leading outside the root is never read.
        if (!inside(root_, full)) {
            note(std::string(what) + " \"" + rel + "\" lies outside the data folder and is not read");
            return false;
        }
        std::string err;
        if (!read_json_file(full, 8u << 20, out, err)) {
            note(err);
            return false;
        }
        return true;
    }

    bool load_tileset(const json& tj, Tileset& ts);
    bool read_tilesets(const json& j);
    bool resolve(uint32_t raw, GidTile& out, const std::vector<Tileset>& sets);
    int sheet_index(Layer& L, const std::string& sheet);
    bool decode_data(const json& data, const json& layer, size_t count, std::vector<uint32_t>& out,
                     const std::string& where);
    void place_tiles(Layer& L, const std::vector<uint32_t>& gids, int x0, int y0, int w, int h);
    bool view_from(const std::string& s, View& v);

    // What a layer group hands down to the layers in it: offsets add up, opacities multiply and
    // one hidden group hides everything below it.
    struct Inherit {
        double x = 0, y = 0, opacity = 1;
        bool visible = true;
    };
    void read_layers(const json& list, const Inherit& in);
    void tile_layer(const json& lj, Layer& L, const Inherit& in);
    void image_layer(const json& lj, const Props& lp, Layer& L, const Inherit& in);
    void object_layer(const json& lj, const Props& lp, Layer& L, const Inherit& in);
    bool merge_template(const json& o, json& merged, std::vector<Tileset>& sets);
};

// Fills everything but firstgid, which belongs to the map's reference and not to the tileset's own
// data. A false result means that the set cannot supply tiles and should be dropped by the caller.
bool Loader::load_tileset(const json& tj, Tileset& ts) {
    const std::string w = "tileset \"" + str_or(tj, "name") + "\" ";
    ts.tilewidth = int(num(tj, "tilewidth", 0, 0, 4096, w));
    ts.tileheight = int(num(tj, "tileheight", 0, 0, 4096, w));
    ts.columns = int(num(tj, "columns", 0, 0, 65536, w));
    ts.margin = int(num(tj, "margin", 0, 0, 4096, w));
    ts.spacing = int(num(tj, "spacing", 0, 0, 4096, w));
    ts.tilecount = long(num(tj, "tilecount", 0, 0, 1 << 22, w));
    if (tj.contains("tileoffset") && tj["tileoffset"].is_object()) {
        ts.offset_x = int(num(tj["tileoffset"], "x", 0, -4096, 4096, w + "tileoffset."));
        ts.offset_y = int(num(tj["tileoffset"], "y", 0, -4096, 4096, w + "tileoffset."));
    }
    ts.image = tj.contains("image") && tj["image"].is_string() ? sheet_name(tj["image"].get<std::string>()) : "";
    if (tj.contains("tiles") && tj["tiles"].is_array())
        for (const auto& t : tj["tiles"]) {
            if (!t.is_object()) continue;
            if (t.contains("animation")) unused("animated tiles");
            if (t.contains("image") && t["image"].is_string()) {
                long id = long(num(t, "id", -1, 0, 1 << 22, w + "tile "));
                int iw = int(num(t, "imagewidth", 0, 0, 16384, w + "tile "));
                int ih = int(num(t, "imageheight", 0, 0, 16384, w + "tile "));
                // An id that is missing or out of range came back as -1, and such a tile is passed
                // over. A tile here may have its own image and size, used when the set has no
                // single sheet.
                if (id >= 0) ts.images[id] = {sheet_name(t["image"].get<std::string>()), {iw, ih}};
            }
        }
    if (ts.image.empty() && ts.images.empty()) {
        note(w + "has no image and no tile images");
        return false;
    }
    if (!ts.image.empty() && (ts.tilewidth <= 0 || ts.tileheight <= 0)) {
        note(w + "has no tile size");
        return false;
    }
    if (!ts.image.empty() && ts.columns <= 0) {
        int iw = int(num(tj, "imagewidth", 0, 0, 65536, w));
        // Works the columns out of the sheet's width when the file gives none. A sheet 271 wide
        // with 16-pixel tiles, spacing 1 and no margin has (271 + 1) / 17 = 16; the spacing is
        // added once because the last column has none after it. The outer max keeps the result
        // usable as a divisor.
        ts.columns = std::max(1, (iw - 2 * ts.margin + ts.spacing) / std::max(1, ts.tilewidth + ts.spacing));
    }
    return true;
}

bool Loader::read_tilesets(const json& j) {
    if (!j.contains("tilesets") || !j["tilesets"].is_array()) return true;
    for (const auto& e : j["tilesets"]) {
        if (!e.is_object()) continue;
        Tileset ts;
        ts.firstgid = long(num(e, "firstgid", 0, 1, 1 << 29, "tileset "));
        // The default 0 lies outside the allowed range, so this drops sets with a missing, wrong
        // or too small first number.
        if (ts.firstgid < 1) continue;
        if (e.contains("source") && e["source"].is_string()) {
            json ext;
            // A set that cannot be read has already left its note; the others are still loaded.
            if (!read_external(e["source"].get<std::string>(), "tileset", ext)) continue;
            if (!load_tileset(ext, ts)) continue;
        } else if (!load_tileset(e, ts)) {
            continue;
        }
        tilesets_.push_back(std::move(ts));
    }
    // resolve() walks the sets in this order and keeps the last one that fits, so they must be
    // sorted by first number.
    std::sort(tilesets_.begin(), tilesets_.end(),
              [](const Tileset& a, const Tileset& b) { return a.firstgid < b.firstgid; });
    return true;
}

// False means there is nothing to draw, either because the cell is empty or because of a problem
// that has been noted. `sets` is passed in because a template's tile is looked up in the
// template's own tileset instead of the map's.
bool Loader::resolve(uint32_t raw, GidTile& out, const std::vector<Tileset>& sets) {
    if (raw & kFlipHex) unused("hexagonal tile rotation");
    uint32_t gid = raw & ~(kFlipH | kFlipV | kFlipD | kFlipHex);
    // Zero is an empty cell and needs no note, unless flip marks are left on it.
    if (gid == 0) {
        if (raw != 0) note("tiles turned or flipped but with no tile are left out");
        return false;
    }
    const Tileset* ts = nullptr;
    // The set with the highest first number not above the tile's: with sets starting at 1 and 101,
    // tile 105 belongs to the second and has id 4 there.
    for (const auto& t : sets)
        if (long(gid) >= t.firstgid) ts = &t;
    if (!ts) {
        note("tiles that belong to no tileset are left out");
        return false;
    }
    long id = long(gid) - ts->firstgid;
    out = GidTile{};
    out.flip_h = raw & kFlipH;
    out.flip_v = raw & kFlipV;
    out.flip_d = raw & kFlipD;
    out.offset_x = ts->offset_x;
    out.offset_y = ts->offset_y;
    if (!ts->image.empty()) {
        // A count of 0 means the file gave none that could be used, and then the end of the set is
        // not checked.
        if (ts->tilecount > 0 && id >= ts->tilecount) {
            note("tiles past their tileset's last tile are left out");
            return false;
        }
        out.sheet = ts->image;
        out.w = ts->tilewidth;
        out.h = ts->tileheight;
        // With 8 columns, 16-pixel tiles, spacing 1 and margin 2, id 18 is column 2 of row 2 and
        // begins at 2 + 2 * 17 = 36 both ways.
        out.src_x = ts->margin + int(id % ts->columns) * (ts->tilewidth + ts->spacing);
        out.src_y = ts->margin + int(id / ts->columns) * (ts->tileheight + ts->spacing);
        return true;
    }
    // In a set of separate images the ids may have gaps, so they are looked up by key. The source
    // corner stays at 0, 0 because the tile is the whole image.
    auto it = ts->images.find(id);
    if (it == ts->images.end()) {
        note("tiles without an image in their tileset are left out");
        return false;
    }
    out.sheet = it->second.first;
    out.w = it->second.second.first;
    out.h = it->second.second.second;
    return true;
}

int Loader::sheet_index(Layer& L, const std::string& sheet) {
    // Tiles hold an index into the layer's own list of sheet names, so one sheet must keep one
    // entry, and the entries must not be reordered afterwards.
    for (size_t k = 0; k < L.tile_sheets.size(); ++k)
        if (L.tile_sheets[k] == sheet) return int(k);
    L.tile_sheets.push_back(sheet);
    return int(L.tile_sheets.size()) - 1;
}

// Gives exactly `count` tile numbers or returns false with a note; place_tiles indexes the result
// without checking and relies on that.
bool Loader::decode_data(const json& data, const json& layer, size_t count, std::vector<uint32_t>& out,
                         const std::string& where) {
    out.clear();
    if (data.is_array()) {
        if (data.size() != count) {
            note(where + "data holds " + std::to_string(data.size()) + " tiles, not " + std::to_string(count));
            return false;
        }
        out.reserve(count);
        bool bad = false;
        for (const auto& g : data) {
            // Something other than a number becomes -1, which the range test on the next line
            // turns down.
            double v = g.is_number() ? g.get<double>() : -1;
            const bool ok = std::isfinite(v) && v >= 0 && v <= 4294967295.0 && v == std::floor(v);
            bad = bad || !ok;
            // A bad entry becomes an empty cell and is not skipped, so the tiles after it keep
            // their places.
            out.push_back(ok ? uint32_t(v) : 0);
        }
        if (bad) note(where + "data holds tiles that are not whole numbers from 0 to 4294967295; they are left out");
        return true;
    }
    if (!data.is_string()) {
        note(where + "data is neither a list nor a string");
        return false;
    }
    // The encoding stands on the layer, also for the data of its chunks, which is why the layer is
    // passed along. Text without a stated encoding counts as "csv" and is refused below.
    std::string enc = str_or(layer, "encoding", "csv"), comp = str_or(layer, "compression");
    if (enc != "base64") {
        note(where + "encoding \"" + enc + "\" is not a tile list");
        return false;
    }
    std::string bytes, raw;
    if (!base64_decode(data.get<std::string>(), bytes)) {
        note(where + "data is not base64");
        return false;
    }
    bool ok = true;
    if (comp.empty()) raw = std::move(bytes);
    else if (comp == "zlib" || comp == "gzip") ok = inflate_exact(bytes, count * 4, raw);
    else if (comp == "zstd") ok = unzstd_exact(bytes, count * 4, raw);
    else {
        note(where + "compression \"" + comp + "\" is not known");
        return false;
    }
    // The unpackers check the size themselves; this also covers data that came without
    // compression.
    if (!ok || raw.size() != count * 4) {
        note(where + "data does not unpack to " + std::to_string(count) + " tiles");
        return false;
    }
    out.resize(count);
    for (size_t k = 0; k < count; ++k) {
        const auto* b = reinterpret_cast<const unsigned char*>(raw.data() + k * 4);
        // The bytes are stored lowest first and put together by hand, so the result does not
        // depend on the machine's byte order: 05 00 00 80 becomes 0x80000005. The casts keep the
        // top byte from being shifted into a sign bit.
        out[k] = uint32_t(b[0]) | uint32_t(b[1]) << 8 | uint32_t(b[2]) << 16 | uint32_t(b[3]) << 24;
    }
    return true;
}

// `x0` and `y0` are in cells and may be negative, as for a chunk left of or above the origin.
void Loader::place_tiles(Layer& L, const std::vector<uint32_t>& gids, int x0, int y0, int w, int h) {
    for (int row = 0; row < h; ++row)
        for (int col = 0; col < w; ++col) {
            GidTile g;
            if (!resolve(gids[size_t(row) * size_t(w) + size_t(col)], g, tilesets_)) continue;
            Tile t;
            // Tiles taller or wider than the grid stand on their cell's bottom-left corner.
            t.x = (x0 + col) * tile_w_ + g.offset_x;
            // On a 16-pixel grid a tile 32 high in row 3 gets y = 48 + 16 - 32 = 32, so its foot
            // is at 64, the cell's bottom. A diagonal flip swaps the sides, and then the tile's
            // width is what stands upright.
            t.y = (y0 + row) * tile_h_ + tile_h_ - (g.flip_d ? g.w : g.h) + g.offset_y;
            t.src_x = g.src_x, t.src_y = g.src_y, t.w = g.w, t.h = g.h;
            t.flip_h = g.flip_h, t.flip_v = g.flip_v, t.flip_d = g.flip_d;
            t.sheet = sheet_index(L, g.sheet);
            L.tiles.push_back(t);
        }
}

void Loader::tile_layer(const json& lj, Layer& L, const Inherit& in) {
    const std::string w = "layer \"" + L.name + "\" ";
    L.kind = LayerKind::tiles;
    L.alpha = in.opacity;
    if (lj.contains("tintcolor") && lj["tintcolor"].is_string())
        L.tint = parse_colour(lj["tintcolor"].get<std::string>(), c_white);
    // Maps without a fixed size store their tiles as chunks, each with its own place and size in
    // cells.
    if (lj.contains("chunks") && lj["chunks"].is_array()) {
        size_t total = 0;
        for (const auto& c : lj["chunks"]) {
            if (!c.is_object()) continue;
            int cx = int(num(c, "x", 0, -(1 << 16), 1 << 16, w + "chunk "));
            int cy = int(num(c, "y", 0, -(1 << 16), 1 << 16, w + "chunk "));
            int cw = int(num(c, "width", 0, 0, 4096, w + "chunk "));
            int ch = int(num(c, "height", 0, 0, 4096, w + "chunk "));
            // Added up before the chunk is decoded, so the limit of 4194304 tiles holds for the
            // layer as a whole and not for single chunks. Chunks placed before the limit was
            // passed stay.
            total += size_t(cw) * size_t(ch);
            if (total > (1u << 22)) {
                note(w + "holds more than " + std::to_string(1 << 22) + " tiles");
                return;
            }
            std::vector<uint32_t> gids;
            if (c.contains("data") && decode_data(c["data"], lj, size_t(cw) * size_t(ch), gids, w))
                place_tiles(L, gids, cx, cy, cw, ch);
        }
        return;
    }
    int lw = int(num(lj, "width", 0, 0, 1 << 16, w));
    int lh = int(num(lj, "height", 0, 0, 1 << 16, w));
    int lx = int(num(lj, "x", 0, -(1 << 16), 1 << 16, w));
    int ly = int(num(lj, "y", 0, -(1 << 16), 1 << 16, w));
    // Widened before multiplying: two sides of up to 65536 could overflow an int.
    size_t count = size_t(lw) * size_t(lh);
    if (count > (1u << 22)) {
        note(w + "holds more than " + std::to_string(1 << 22) + " tiles");
        return;
    }
    std::vector<uint32_t> gids;
    if (lj.contains("data") && decode_data(lj["data"], lj, count, gids, w)) place_tiles(L, gids, lx, ly, lw, lh);
}

void Loader::image_layer(const json& lj, const Props& lp, Layer& L, const Inherit& in) {
    const std::string w = "layer \"" + L.name + "\" ";
    L.kind = LayerKind::background;
    std::string image = text(lj, "image", w);
    // Only the file's stem is used, as a sprite name, and the image is not opened here; a path
    // that leads outside the root still leaves the layer without a sprite.
    if (!image.empty() && !inside(root_, (fs::path(dir_) / image).string())) {
        note("image \"" + image + "\" lies outside the data folder and is not read");
        image.clear();
    }
    L.sprite = image.empty() ? "" : sheet_name(image);
    L.alpha = in.opacity;
    // Tiling can come from the editor's own repeat switch or from a property; either one turns it
    // on, and a property set to false does not turn the switch off.
    L.htiled = bool_or(lj, "repeatx", false) || prop_bool(lp, "htiled", false, w);
    L.vtiled = bool_or(lj, "repeaty", false) || prop_bool(lp, "vtiled", false, w);
    L.stretch = prop_bool(lp, "stretch", false, w);
    L.xscale = prop_num(lp, "xscale", 1, -1e4, 1e4, w);
    L.yscale = prop_num(lp, "yscale", 1, -1e4, 1e4, w);
    Color tint = lj.contains("tintcolor") && lj["tintcolor"].is_string()
                     ? parse_colour(lj["tintcolor"].get<std::string>(), c_white)
                     : c_white;
    // The "colour" property wins over the layer's tint. When it is missing or cannot be read the
    // tint is used, and white when there is none.
    L.colour = parse_colour(prop_str(lp, "colour", w, ""), tint);
    L.image_index = prop_num(lp, "image_index", 0, -1e6, 1e6, w);
    L.image_speed = prop_num(lp, "image_speed", 0, -1e4, 1e4, w);
}

// Builds the object as if it had been written out in full: the template's object first, then the
// keys the object gives itself, with properties merged one by one by name. `sets` is filled when
// the tile must be looked up in the template's tileset and is left empty to mean the map's. On
// false the caller drops the object.
bool Loader::merge_template(const json& o, json& merged, std::vector<Tileset>& sets) {
    json tj;
    if (!read_external(o["template"].get<std::string>(), "template", tj)) return false;
    if (!tj.contains("object") || !tj["object"].is_object()) {
        note("template \"" + o["template"].get<std::string>() + "\" holds no object");
        return false;
    }
    merged = tj["object"];
    if (merged.contains("template")) {
        // A template names no template of its own (one that named itself would never end).
        note("template \"" + o["template"].get<std::string>() + "\" refers to a template in turn; that is not read");
        merged.erase("template");
    }
    // A template's tile refers to the template's own tileset.
    if (tj.contains("tileset") && tj["tileset"].is_object() && tj["tileset"].contains("source") &&
        tj["tileset"]["source"].is_string()) {
        // The tileset's path is relative to the template's folder, while read_external starts from
        // the room's: template "t/box.json" with source "../s.json" is looked up as "t/../s.json".
        fs::path tdir = fs::path(o["template"].get<std::string>()).parent_path();
        json ext;
        Tileset ts;
        ts.firstgid = long(num(tj["tileset"], "firstgid", 1, 1, 1 << 29, "template tileset "));
        if (read_external((tdir / tj["tileset"]["source"].get<std::string>()).string(), "tileset", ext) &&
            load_tileset(ext, ts))
            sets = {ts};
    }
    // Taken before the keys are copied over. The copying leaves "properties" out, since taking the
    // object's list whole would lose those properties that just the template gives.
    Props base = props(merged);
    for (auto it = o.begin(); it != o.end(); ++it)
        if (it.key() != "template" && it.key() != "properties") merged[it.key()] = it.value();
    Props all = props(o, base);
    merged["properties"] = json::array();
    for (auto& [k, p] : all) merged["properties"].push_back(p);
    if (o.contains("gid")) sets.clear();  // the object's own tile is one of the map's
    return true;
}

// An object with a type becomes a placed instance. One without becomes a tile when it has a
// picture, and otherwise a sprite or a rectangle, those two on a layer marked "graybox" alone.
// Objects that fit none of these are noted and dropped.
void Loader::object_layer(const json& lj, const Props& lp, Layer& L, const Inherit& in) {
    const bool graybox = prop_bool(lp, "graybox", false, "layer \"" + L.name + "\" ");
    L.kind = graybox ? LayerKind::assets : LayerKind::instances;
    L.alpha = in.opacity;
    if (!lj.contains("objects")) return;
    if (!lj["objects"].is_array()) {
        wrong_kind("layer \"" + L.name + "\" objects", lj["objects"], "a list");
        return;
    }
    for (const auto& raw : lj["objects"]) {
        if (!raw.is_object()) continue;
        // Counts the instances of the whole room so far and not those of this layer, so a later
        // layer may find no room left.
        if (r_.instances.size() >= kMaxRoomInstances) {
            note("holds more than " + std::to_string(kMaxRoomInstances) +
                 " instances; the rest are left out");
            break;
        }
        json merged;
        std::vector<Tileset> own_sets;
        const json* op = &raw;
        if (raw.contains("template") && raw["template"].is_string()) {
            if (!merge_template(raw, merged, own_sets)) continue;
            op = &merged;
        }
        const json& o = *op;
        const std::vector<Tileset>& sets = own_sets.empty() ? tilesets_ : own_sets;
        std::string oname = str_or(o, "name");
        const std::string w = "object " + std::to_string(long(num(o, "id", 0, 0, 1e12, ""))) +
                              (oname.empty() ? "" : " \"" + oname + "\"") + " ";
        // A position out of range is reported and its object left out.
        double x = num(o, "x", NAN, -kMaxCoordinate, kMaxCoordinate, w);
        double y = num(o, "y", NAN, -kMaxCoordinate, kMaxCoordinate, w);
        // A position of the wrong kind is said by num() and its object left out, as one out of
        // range is; a missing one is 0, as the editor reads it.
        if (std::isnan(x) && !o.contains("x")) x = 0;
        if (std::isnan(y) && !o.contains("y")) y = 0;
        // What is still NaN here was given but could not be used, and num() has said so.
        if (std::isnan(x) || std::isnan(y)) continue;
        double ow = num(o, "width", 0, 0, kMaxCoordinate, w);
        double oh = num(o, "height", 0, 0, kMaxCoordinate, w);
        double rot = num(o, "rotation", 0, -1e6, 1e6, w);
        const bool visible = bool_or(o, "visible", true);
        std::string type = text(o, "type", w);
        if (type.empty()) type = text(o, "class", w);  // the name some editor versions write
        GidTile g;
        bool has_tile = false;
        if (o.contains("gid") && o["gid"].is_number()) {
            // Checked as a double first, because converting a negative or too large number to
            // uint32_t is undefined.
            double gv = o["gid"].get<double>();
            if (in_range(gv, 0, 4294967295.0, w + "gid")) has_tile = resolve(uint32_t(gv), g, sets);
        }
        if (o.value("ellipse", false) || o.contains("polygon") || o.contains("polyline") || o.contains("text"))
            if (graybox || type.empty()) unused("shapes other than rectangles on layer \"" + L.name + "\"");
        if (type.empty()) {
            if (!visible) continue;  // hidden decoration: not drawn, as in the editor
            if (has_tile) {
                if (rot != 0) unused("rotated tile objects");
                Tile t;
                // An object without a size of its own takes the tile's.
                double dw = ow > 0 ? ow : g.w, dh = oh > 0 ? oh : g.h;
                t.x = int(std::lround(x + g.offset_x));
                // The file's y is the foot of the picture: y = 100 with a height of 32 puts the
                // top at 68.
                t.y = int(std::lround(y - dh + g.offset_y));  // tile objects stand on their bottom-left corner
                t.src_x = g.src_x, t.src_y = g.src_y, t.w = g.w, t.h = g.h;
                t.flip_h = g.flip_h, t.flip_v = g.flip_v, t.flip_d = g.flip_d;
                // The drawn size is set just for a stretched tile; the others leave it at its
                // default.
                if (dw != g.w || dh != g.h) t.dw = dw, t.dh = dh;
                t.sheet = sheet_index(L, g.sheet);
                L.tiles.push_back(t);
                continue;
            }
            if (!graybox) {
                unused("objects without a type on layer \"" + L.name + "\"");
                continue;
            }
            auto opp = props(o);
            if (opp.count("sprite")) {
                // A named picture on the gray box: the room's code finds it by name to change it.
                SpriteElement e;
                e.name = oname;
                e.sprite = prop_str(opp, "sprite", w);
                e.x = x, e.y = y;
                e.xscale = prop_num(opp, "image_xscale", 1, -1e4, 1e4, w);
                e.yscale = prop_num(opp, "image_yscale", 1, -1e4, 1e4, w);
                e.frame = prop_num(opp, "image_index", 0, -1e6, 1e6, w);
                e.speed = prop_num(opp, "image_speed", 0, -1e4, 1e4, w);
                // The sign is turned because the file and the game count angles in opposite
                // directions.
                e.angle = -rot;
                L.sprites.push_back(e);
                continue;
            }
            GrayRect gr;
            gr.x = x, gr.y = y, gr.w = ow, gr.h = oh;
            gr.fill = parse_colour(prop_str(opp, "fill", w, "#404040"), 0x404040);
            std::string ol = prop_str(opp, "outline", w);
            // An outline is drawn only if the property gives some text; text that is no colour
            // makes it black.
            gr.has_outline = !ol.empty();
            gr.outline = parse_colour(ol, 0);
            L.rects.push_back(gr);
            continue;
        }
        PlacedInstance pi;
        pi.type = type;
        pi.name = oname;
        // Instances remember their layer by name, not by position in the list.
        pi.layer = L.name;
        pi.angle = -rot;
        // Instances carry the layer's offset in their position (the layer itself draws nothing).
        pi.x = x + L.x;
        pi.y = y + L.y;
        if (has_tile) {
            // The instance sits on the tile's top-left corner, turned with the object.
            double dh = oh > 0 ? oh : g.h, dw = ow > 0 ? ow : g.w;
            // The tile's foot is the pivot, so the way to its top corner turns with it. With
            // height 32, no rotation moves the point up by 32, and 90 degrees moves it 32 to the
            // right instead.
            double a = rot * M_PI / 180;
            pi.x += dh * std::sin(a);
            pi.y -= dh * std::cos(a);
            // A negative scale draws to the other side of the position, so the position moves
            // across by the tile's width, and by its height for the flip below, to keep covering
            // the same area.
            if (g.flip_h) pi.xscale = -1, pi.x += dw * std::cos(a), pi.y += dw * std::sin(a);
            if (g.flip_v) pi.yscale = -1, pi.x -= dh * std::sin(a), pi.y += dh * std::cos(a);
            if (g.flip_d) unused("diagonally flipped tile objects");
        }
        bool scaled = false;
        for (const auto& kp : props(o)) {
            const std::string& k = kp.first;  // named, not bound: lambdas below capture it
            const json& p = kp.second;
            const json v = p.contains("value") ? p["value"] : json();
            // Returns the property as a number, or `d` with a note when it is of another kind or
            // out of range.
            auto number = [&](double d, double lo, double hi) {
                if (!v.is_number()) {
                    wrong_kind(w + "property \"" + k + "\"", v, "a number");
                    return d;
                }
                double n = v.get<double>();
                return in_range(n, lo, hi, w + k) ? n : d;
            };
            // Multiplied and not assigned, so a flip survives: a flipped tile object with
            // image_xscale 2 ends up at -2. A setting of the wrong declared kind is left out
            // further down this chain, which keeps the type's own default.
            if (k == "image_xscale") pi.xscale *= number(1, -1e4, 1e4), scaled = true;
            else if (k == "image_yscale") pi.yscale *= number(1, -1e4, 1e4), scaled = true;
            else if (k == "image_index") pi.frame = number(0, -1e6, 1e6);
            else if (k == "image_angle") pi.angle = number(0, -1e6, 1e6);
            else if (k == "image_alpha") pi.alpha = number(1, -1e4, 1e4);
            else if (k == "image_blend")
                pi.blend = v.is_string() ? parse_colour(v.get<std::string>(), c_white)
                                         : Color(number(0xFFFFFF, 0, 0xFFFFFF));
            else if (const char* want = declared_kind_mismatch(p))
                wrong_kind(w + "property \"" + k + "\"", v, want);
            else pi.settings[k] = property_value(p);
        }
        // The layer's opacity, with that of its groups, goes into the instance: 0.5 on the layer
        // and 0.8 on the object give 0.4.
        pi.alpha *= in.opacity;
        // The rectangle's size is handed on only when nothing else sets the scale. With a tile, or
        // with an explicit image_xscale or image_yscale, it stays at its default.
        if (!scaled && !has_tile) {
            pi.size_w = ow;
            pi.size_h = oh;
        }
        // Hidden in the editor, hidden in the game: set before create, which may show it.
        if (!visible || !in.visible || !bool_or(lj, "visible", true)) pi.settings["visible"] = Value(false);
        r_.instances.push_back(std::move(pi));
    }
}

bool Loader::view_from(const std::string& s, View& v) {
    std::istringstream in(s);
    double a[8];
    // Reads numbers parted by white space and fails at the first that is missing or out of range.
    // The fifth and sixth may be negative, the other six may not. Text after the eighth is not
    // looked at.
    for (int k = 0; k < 8; ++k)
        if (!(in >> a[k]) || !in_range(a[k], k < 4 || k > 5 ? 0 : -kMaxRoomSide, kMaxRoomSide, "view number"))
            return false;
    v = View{true, a[0], a[1], a[2], a[3], a[4], a[5], a[6], a[7], 0};
    return true;
}

// Walks the layer list in file order and calls itself for groups, which add no layer of their own.
// `in` holds what the groups around this list contribute.
void Loader::read_layers(const json& list, const Inherit& in) {
    if (list.is_null()) return;
    if (!list.is_array()) {
        wrong_kind("layers", list, "a list");
        return;
    }
    for (const auto& lj : list) {
        if (!lj.is_object()) continue;
        Props lp = props(lj);
        std::string type = str_or(lj, "type");
        Layer L;
        L.name = str_or(lj, "name");
        const std::string w = "layer \"" + L.name + "\" ";
        Inherit here = in;
        // A layer at 0.5 in a group at 0.5 comes out at 0.25.
        here.opacity *= std::clamp(num(lj, "opacity", 1, 0, 1, w), 0.0, 1.0);
        here.visible = in.visible && bool_or(lj, "visible", true);
        double ox = num(lj, "offsetx", 0, -kMaxCoordinate, kMaxCoordinate, w);
        double oy = num(lj, "offsety", 0, -kMaxCoordinate, kMaxCoordinate, w);
        if (num(lj, "parallaxx", 1, -1e4, 1e4, w) != 1 || num(lj, "parallaxy", 1, -1e4, 1e4, w) != 1)
            unused("parallax scrolling");
        if (type == "group") {
            // A group's offset is added to what its layers inherit; a plain layer's own offset
            // goes into L.x and L.y below instead.
            here.x += ox;
            here.y += oy;
            unknown_props(lp, {}, w);
            if (lj.contains("layers") && lj["layers"].is_null()) wrong_kind(w + "layers", lj["layers"], "a list");
            // A missing list is passed on as null, which returns at once; null written in the file
            // is said just above.
            read_layers(lj.contains("layers") ? lj["layers"] : json(), here);
            continue;
        }
        L.depth = prop_num(lp, "depth", auto_depth_, -1e9, 1e9, w);
        // Steps down even when the layer gives its own depth, so adding that property to one layer
        // does not shift the automatic depths of those after it.
        auto_depth_ -= 100;
        L.visible = here.visible;
        L.x = in.x + ox;
        L.y = in.y + oy;
        L.hspeed = prop_num(lp, "hspeed", 0, -4096, 4096, w);
        L.vspeed = prop_num(lp, "vspeed", 0, -4096, 4096, w);
        if (type == "imagelayer") {
            // The list of names here must match what image_layer and the lines above read.
            unknown_props(lp, {"depth", "hspeed", "vspeed", "htiled", "vtiled", "stretch", "xscale", "yscale",
                               "colour", "image_index", "image_speed"},
                          w);
            image_layer(lj, lp, L, here);
        } else if (type == "tilelayer") {
            unknown_props(lp, {"depth", "hspeed", "vspeed"}, w);
            tile_layer(lj, L, here);
        } else if (type == "objectgroup") {
            unknown_props(lp, {"depth", "hspeed", "vspeed", "graybox"}, w);
            object_layer(lj, lp, L, here);
        } else {
            unused("layer type \"" + type + "\"");
            continue;
        }
        // Added after it is filled, so a layer of unknown type never reaches the room.
        r_.layers.push_back(std::move(L));
    }
}

// The size is settled first, because a bad one ends the load with an error. Properties, tilesets
// and layers follow, and trouble in those leaves notes only.
bool Loader::load(const json& j, std::string& error) {
    const std::string orientation = str_or(j, "orientation", "orthogonal");
    if (orientation != "orthogonal") unused("orientation \"" + orientation + "\" (drawn as orthogonal)");
    tile_w_ = int(num(j, "tilewidth", 1, 1, 4096, ""));
    tile_h_ = int(num(j, "tileheight", 1, 1, 4096, ""));
    // A size out of range leaves the whole room without geometry rather than guess at it.
    double w = num(j, "width", 40, 0, kMaxRoomSide, ""), h = num(j, "height", 30, 0, kMaxRoomSide, "");
    // The number as the file has it, or 0 when there is none, to compare with what num() returned.
    auto given = [&](const char* k) { return j.contains(k) && j[k].is_number() ? j[k].get<double>() : 0.0; };
    // num() swaps an out-of-range value for the default, which would quietly make a room of
    // another size. A width of 1e9, say, comes back as 40 and differs from what was given, so it
    // is made NaN and the range test below fails.
    if (given("width") != 0 && w != given("width")) w = NAN;
    if (given("height") != 0 && h != given("height")) h = NAN;
    // A size of the wrong kind (said by num) is no size to guess from either.
    if (j.contains("width") && !j["width"].is_number()) w = NAN;
    if (j.contains("height") && !j["height"].is_number()) h = NAN;
    // Checks the size in pixels, since two sides that each pass can multiply to too much; 40 cells
    // of 16 pixels give 640. A side of 0 fails here as well.
    if (!in_range(w * tile_w_, 1, kMaxRoomSide, "width × tilewidth") ||
        !in_range(h * tile_h_, 1, kMaxRoomSide, "height × tileheight")) {
        error = path_ + ": the room's size is out of range";
        return false;
    }
    r_.source_file = path_;
    r_.width = int(w * tile_w_);
    r_.height = int(h * tile_h_);
    r_.colour = parse_colour(str_or(j, "backgroundcolor", "#000000"), 0);
    Props rp = props(j);
    r_.persistent = prop_bool(rp, "persistent", false, "room ");
    r_.show_colour = prop_bool(rp, "show_colour", true, "room ");
    r_.views.clear();
    r_.views_enabled = false;
    for (int v = 0; v < 8; ++v) {
        View view;
        std::string s = prop_str(rp, "view" + std::to_string(v), "room ");
        if (s.empty()) continue;
        if (!view_from(s, view)) {
            note("view" + std::to_string(v) + " is not eight numbers in range");
            continue;
        }
        // A view keeps its number as its index, so gaps are filled with default views: "view0" and
        // "view2" alone make a list of three. One usable view is enough to turn views on.
        r_.views.resize(size_t(v) + 1);
        r_.views[size_t(v)] = view;
        r_.views_enabled = true;
    }
    unknown_props(rp, {"persistent", "show_colour", "view0", "view1", "view2", "view3", "view4", "view5", "view6",
                       "view7"},
                  "room ");
    // Before the layers, which need the tilesets to resolve their tile numbers.
    read_tilesets(j);
    r_.layers.clear();
    r_.instances.clear();
    // A room without layers may leave the key out; one that gives it must give a list.
    if (j.contains("layers") && j["layers"].is_null()) wrong_kind("layers", j["layers"], "a list");
    read_layers(j.contains("layers") ? j["layers"] : json(), Inherit{});
    r_.loaded = true;
    return true;
}

}  // namespace

// Fills `r` from a map file. A file that cannot be read or parsed leaves `r` as it was; one that
// parses clears the old contents before loading.
bool load_room_file(const std::string& path, RoomData& r, std::string& error, std::vector<std::string>* notes,
                    const std::string& root) {
    json j;
    if (!read_json_file(path, kMaxRoomFileBytes, j, error)) return false;
    // Takes the notes when the caller does not want them, as the loader holds a reference and
    // needs a list.
    std::vector<std::string> local;
    Loader loader(path, r, notes ? *notes : local, root);
    // Only what the room order says survives a file that cannot be used.
    RoomData fresh;
    fresh.index = r.index, fresh.stable_id = r.stable_id, fresh.name = r.name, fresh.area = r.area;
    r = fresh;
    if (loader.load(j, error)) return true;
    // Loading may have stopped half way, so what was filled in is dropped again.
    r = fresh;
    return false;
}

// ---- Room order ----

bool RoomOrder::load(const std::string& dir, std::string& error) {
    // Clearing first means that a failed load leaves the order empty and not with its former
    // rooms.
    clear();
    std::string path = dir + "/room_order.json";
    json j;
    if (!read_json_file(path, 4u << 20, j, error)) return false;
    if (!j.contains("rooms") || !j["rooms"].is_array()) {
        error = path + " is not a room order (expected {\"rooms\": [...]})";
        return false;
    }
    // Room files may refer to data anywhere in the folder above the rooms folder. This is handed
    // to the loader when a room is read.
    root_ = (fs::path(dir) / "..").lexically_normal().string();
    std::vector<RoomData> rooms;
    std::vector<std::string> files;
    std::optional<std::string> canon_dir;  // the rooms folder resolved once, not once a room
    {
        std::error_code ec;
        fs::path c = fs::weakly_canonical(dir, ec);
        if (!ec) {
            canon_dir = c.native();
            if (!canon_dir->empty() && canon_dir->back() == '/') canon_dir->pop_back();
        }
    }
    size_t k = 0;
    for (const auto& e : j["rooms"]) {
        const std::string where = path + ": room " + std::to_string(k++) + " ";
        if (!e.is_object()) continue;
        RoomData r;
        // A missing key gives the default and a number that does not fit gives NaN with a warning,
        // so the caller can tell the two apart: the first may be fine, the second drops the entry.
        auto whole = [&](const char* key, double lo, double hi, double d) {
            if (!e.contains(key) || !e[key].is_number()) return d;
            double v = e[key].get<double>();
            if (std::isfinite(v) && v >= lo && v <= hi && v == std::floor(v)) return v;
            warnings_.push_back(where + key + " = " + num_text(v) + " is not a whole number in [" + num_text(lo) +
                                ", " + num_text(hi) + "]");
            return std::nan("");
        };
        // The default -1 lies outside the allowed range and marks an entry without an index, which
        // is refused further down.
        double index = whole("index", 0, kMaxRoomIndex, -1);
        double id = whole("id", 0, 2147483647.0, 0);
        r.name = str_or(e, "name");
        r.area = str_or(e, "area");
        if (std::isnan(index) || std::isnan(id)) continue;
        r.index = int(index);
        r.listed = true;
        r.stable_id = int(id);
        if (r.index < 0 || r.name.empty()) {
            warnings_.push_back(path + ": room entry without index or name skipped");
            continue;
        }
        std::string file = str_or(e, "file"), pending;
        if (!file.empty()) {
            // The cheap test of the name comes first and the one that looks at the disk second. A
            // refused file costs the room its contents but not its place in the order.
            if (!plain_relative(file) || !inside_resolved(canon_dir, dir, file))
                warnings_.push_back(path + ": room file \"" + file + "\" of " + r.name +
                                    " lies outside the rooms folder and is not read");
            else
                pending = dir + "/" + file;
        }
        rooms.push_back(std::move(r));
        // Pushed in step with `rooms`, so the same position in both lists means the same room.
        files.push_back(std::move(pending));
    }
    int max_index = -1;
    for (const auto& r : rooms) max_index = std::max(max_index, r.index);
    // The list is addressed by room index, so indices 0 and 5 make six slots. Slots that no entry
    // claims keep a negative index, which is how get() knows them. The limit on the index bounds
    // the size.
    rooms_.assign(size_t(max_index + 1), RoomData{});
    pending_.assign(size_t(max_index + 1), std::string());
    for (size_t n = 0; n < rooms.size(); ++n) {
        RoomData& r = rooms[n];
        int idx = r.index;
        // The first entry to claim an index keeps it.
        if (rooms_[size_t(idx)].index >= 0) {
            warnings_.push_back(path + ": room index " + std::to_string(idx) + " used twice");
            continue;
        }
        by_name_[r.name] = idx;
        // The order of play is the order in the file, whatever the indices are.
        order_.push_back(idx);
        rooms_[size_t(idx)] = std::move(r);
        pending_[size_t(idx)] = std::move(files[n]);
    }
    return true;
}

// Reads the file a room has been waiting for. It is const because get() and warnings() are, so the
// lists it changes have to be mutable.
void RoomOrder::read_pending(int index) const {
    std::string file = std::move(pending_[size_t(index)]);
    // Emptied before the load, so the file is tried once: a room whose file fails stays empty and
    // is not read again at every get(). A moved-from string has no promised contents, hence the
    // explicit clear.
    pending_[size_t(index)].clear();
    RoomData& r = rooms_[size_t(index)];
    size_t before = warnings_.size();
    std::string err;
    if (!load_room_file(file, r, err, &warnings_, root_)) warnings_.push_back(err);
    // Reports just the warnings this file added; the older ones have had their turn.
    for (size_t k = before; k < warnings_.size(); ++k) report_once("room file: " + warnings_[k], warnings_[k]);
}

// The list is complete only after every waiting file has been read, so this call may load many
// rooms at once.
const std::vector<std::string>& RoomOrder::warnings() const {
    for (size_t i = 0; i < pending_.size(); ++i)
        if (!pending_[i].empty()) read_pending(int(i));
    return warnings_;
}

// A room without an index goes to the end. Adding at an index in use replaces that room.
int RoomOrder::add(RoomData r) {
    int idx = r.index >= 0 ? r.index : int(rooms_.size());
    if (idx >= int(rooms_.size())) rooms_.resize(size_t(idx) + 1);
    r.index = idx;
    if (idx >= int(pending_.size())) pending_.resize(size_t(idx) + 1);
    // A file still waiting for this index would overwrite the added room at the next get().
    pending_[size_t(idx)].clear();
    by_name_[r.name] = idx;
    // The index is taken out first, so it stands in the order once, now as the last.
    order_.erase(std::remove(order_.begin(), order_.end(), idx), order_.end());
    order_.push_back(idx);
    rooms_[size_t(idx)] = std::move(r);
    return idx;
}

void RoomOrder::clear() {
    rooms_.clear();
    pending_.clear();
    order_.clear();
    by_name_.clear();
    warnings_.clear();
}

// Null for an index outside the list and for a gap in it. Otherwise the room comes back with its
// file read; if that failed, it comes back without contents.
const RoomData* RoomOrder::get(int index) const {
    if (index < 0 || index >= int(rooms_.size()) || rooms_[size_t(index)].index < 0) return nullptr;
    if (!pending_[size_t(index)].empty()) read_pending(index);
    return &rooms_[size_t(index)];
}
RoomData* RoomOrder::get_mut(int index) {
    // Goes through the const version so that the file is read before the caller changes the room,
    // and not on top of those changes later.
    return const_cast<RoomData*>(static_cast<const RoomOrder*>(this)->get(index));
}
// Looks at the name alone and does not cause the room's file to be read.
int RoomOrder::find(std::string_view name) const {
    auto it = by_name_.find(name);
    return it == by_name_.end() ? -1 : it->second;
}
int RoomOrder::position(int index) const {
    auto it = std::find(order_.begin(), order_.end(), index);
    return it == order_.end() ? -1 : int(it - order_.begin());
}
// Follows the order of play: with order 3, 1, 7 the room after 1 is 7, and the one before it is 3.
// Both functions give -1 at the ends and for a room that is not in the order.
int RoomOrder::next(int index) const {
    int p = position(index);
    return p < 0 || p + 1 >= int(order_.size()) ? -1 : order_[size_t(p) + 1];
}
int RoomOrder::previous(int index) const {
    int p = position(index);
    return p <= 0 ? -1 : order_[size_t(p) - 1];
}

// ---- Set-up code registries ----

namespace {
// Created on first use, so code that registers itself while the program is still starting finds
// the map ready whatever the order of initialisation. The other registries work the same way.
std::map<std::string, RoomCode>& room_codes() {
    static std::map<std::string, RoomCode> m;
    return m;
}
std::map<std::pair<std::string, std::string>, InstanceCode>& inst_codes() {
    static std::map<std::pair<std::string, std::string>, InstanceCode> m;
    return m;
}
std::map<std::pair<std::string, std::string>, InstanceCode>& pre_codes() {
    static std::map<std::pair<std::string, std::string>, InstanceCode> m;
    return m;
}
std::vector<std::string>& duplicate_codes() {
    static std::vector<std::string> v;
    return v;
}
// Records that a registration is about to replace one, so it must run before the entry is written.
// The later function still wins.
template <class Map, class Key>
void note_if_taken(const Map& m, const Key& key, const std::string& what) {
    if (m.count(key)) duplicate_codes().push_back(what);
}
}  // namespace

void register_room_creation_code(const std::string& room, RoomCode fn) {
    note_if_taken(room_codes(), room, "room code of " + room);
    room_codes()[room] = std::move(fn);
}
void register_instance_creation_code(const std::string& room, const std::string& instance, InstanceCode fn) {
    note_if_taken(inst_codes(), std::pair{room, instance}, "creation code of " + room + "/" + instance);
    inst_codes()[{room, instance}] = std::move(fn);
}
void register_instance_precreate_code(const std::string& room, const std::string& instance, InstanceCode fn) {
    note_if_taken(pre_codes(), std::pair{room, instance}, "pre-create code of " + room + "/" + instance);
    pre_codes()[{room, instance}] = std::move(fn);
}
const std::vector<std::string>& replaced_set_up_codes() { return duplicate_codes(); }
// A name with both a creation code and a pre-create code appears twice.
std::vector<std::pair<std::string, std::string>> registered_instance_codes() {
    std::vector<std::pair<std::string, std::string>> out;
    for (const auto& [key, fn] : inst_codes()) out.push_back(key);
    for (const auto& [key, fn] : pre_codes()) out.push_back(key);
    return out;
}
const RoomCode* find_room_creation_code(const std::string& room) {
    auto it = room_codes().find(room);
    return it == room_codes().end() ? nullptr : &it->second;
}
const InstanceCode* find_instance_creation_code(const std::string& room, const std::string& instance) {
    // Instances without a name share the empty one, so code is never looked up for them.
    if (instance.empty()) return nullptr;
    auto it = inst_codes().find({room, instance});
    return it == inst_codes().end() ? nullptr : &it->second;
}
const InstanceCode* find_instance_precreate_code(const std::string& room, const std::string& instance) {
    if (instance.empty()) return nullptr;
    auto it = pre_codes().find({room, instance});
    return it == pre_codes().end() ? nullptr : &it->second;
}

// ---- Layers of the current room ----

namespace {
// Finds a layer of the current room by id, or null. The setters below do nothing for an unknown
// id, and the getters return false or 0.
Layer* L(int id) { return world().room_state().layer(id); }
}  // namespace

int layer_get_id(std::string_view name) {
    Layer* l = world().room_state().layer(name);
    return l ? l->id : -1;
}
bool layer_exists(int id) { return L(id) != nullptr; }
void layer_set_visible(int id, bool v) {
    if (Layer* l = L(id)) l->visible = v;
}
bool layer_get_visible(int id) {
    Layer* l = L(id);
    return l && l->visible;
}
void layer_depth(int id, double d) {
    if (Layer* l = L(id)) l->depth = d;
}
double layer_get_depth(int id) {
    Layer* l = L(id);
    return l ? l->depth : 0;
}
// The layer's sprites, tiles and rectangles go with it. Pointers to the layers that came after it
// no longer fit, since those move up.
void layer_destroy(int id) {
    auto& ls = world().room_state().layers;
    ls.erase(std::remove_if(ls.begin(), ls.end(), [id](const Layer& l) { return l.id == id; }), ls.end());
}
void layer_x(int id, double x) {
    if (Layer* l = L(id)) l->x = x;
}
void layer_y(int id, double y) {
    if (Layer* l = L(id)) l->y = y;
}
void layer_hspeed(int id, double v) {
    if (Layer* l = L(id)) l->hspeed = v;
}
void layer_vspeed(int id, double v) {
    if (Layer* l = L(id)) l->vspeed = v;
}
int layer_create(double depth, const std::string& name) {
    RoomState& st = world().room_state();
    Layer l;
    // Ids come from a counter in the room state, so an id is not handed out again when its layer
    // is destroyed. A layer made without a name as number 7 is called "_layer_7".
    l.id = st.next_layer_id++;
    l.name = name.empty() ? "_layer_" + std::to_string(l.id) : name;
    l.depth = depth;
    l.kind = LayerKind::assets;
    st.layers.push_back(l);
    return l.id;
}
void layer_background_set(int id, const std::string& sprite, Color colour, double alpha, bool htiled,
                          bool vtiled, bool stretch) {
    if (Layer* l = L(id)) {
        // Turns whatever layer it is given into a background layer; sprites or tiles it already
        // holds are not removed.
        l->kind = LayerKind::background;
        l->sprite = sprite;
        l->colour = colour;
        l->alpha = alpha;
        l->htiled = htiled;
        l->vtiled = vtiled;
        l->stretch = stretch;
    }
}
void layer_background_alpha(int id, double alpha) {
    if (Layer* l = L(id)) l->alpha = alpha;
}
void layer_background_blend(int id, Color c) {
    if (Layer* l = L(id)) l->colour = c;
}
void layer_background_xscale(int id, double s) {
    if (Layer* l = L(id)) l->xscale = s;
}
void layer_background_yscale(int id, double s) {
    if (Layer* l = L(id)) l->yscale = s;
}
void layer_background_stretch(int id, bool stretch) {
    if (Layer* l = L(id)) l->stretch = stretch;
}
int layer_sprite_create(int layer, double x, double y, const std::string& sprite) {
    Layer* l = L(layer);
    if (!l) return -1;
    SpriteElement e;
    // Counted for the room and not for the layer, which is why the element functions below need no
    // layer.
    e.id = world().room_state().next_element_id++;
    e.sprite = sprite;
    e.x = x;
    e.y = y;
    l->sprites.push_back(e);
    return e.id;
}
// Marks the element dead and leaves it in its list, so the others keep their places; the lookups
// here skip it from then on.
void layer_sprite_destroy(int element) {
    for (auto& l : world().room_state().layers)
        for (auto& s : l.sprites)
            if (s.id == element) s.alive = false;
}
std::vector<int> layer_get_sprite_elements(int layer) {
    std::vector<int> out;
    if (Layer* l = L(layer))
        for (const auto& s : l->sprites)
            if (s.alive) out.push_back(s.id);
    return out;
}
// An empty name matches nothing, or it would find the first element that was never given one.
int layer_sprite_get_id(int layer, std::string_view name) {
    if (Layer* l = L(layer))
        for (const auto& s : l->sprites)
            if (s.alive && !name.empty() && s.name == name) return s.id;
    return -1;
}
namespace {
// Searches every layer for a living element. The pointer holds until sprites or layers are added
// or removed.
SpriteElement* element_of(int element) {
    for (auto& l : world().room_state().layers)
        for (auto& s : l.sprites)
            if (s.id == element && s.alive) return &s;
    return nullptr;
}
}  // namespace
const SpriteElement* layer_sprite_get(int element) { return element_of(element); }
void layer_sprite_change(int element, const std::string& sprite) {
    if (SpriteElement* s = element_of(element)) s->sprite = sprite;
}
void layer_sprite_x(int element, double x) {
    if (SpriteElement* s = element_of(element)) s->x = x;
}
void layer_sprite_y(int element, double y) {
    if (SpriteElement* s = element_of(element)) s->y = y;
}
void layer_sprite_speed(int element, double speed) {
    if (SpriteElement* s = element_of(element)) s->speed = speed;
}

// Maps a point on the canvas to the room. With a port of 640 by 480 at 0, 0 showing a 320 by 240
// part of the room from 100, 50, canvas point 320, 240 becomes 100 + 160 = 260 and 50 + 120 = 170.
// Without views the point is returned unchanged.
void room_from_canvas(const RoomState& rs, double cx, double cy, double& rx, double& ry) {
    rx = cx;
    ry = cy;
    if (!rs.views_enabled || rs.views.empty()) return;
    const View* use = nullptr;
    for (const View& v : rs.views) {
        if (!v.visible) continue;
        // The right and bottom edges are left out, so a point on the border of two ports belongs
        // to one of them. Where ports overlap, the first visible view wins.
        if (cx >= v.port_x && cx < v.port_x + v.port_w && cy >= v.port_y &&
            cy < v.port_y + v.port_h) {
            use = &v;
            break;
        }
    }
    // Outside all ports the first view is used, visible or not, so the position runs on past the
    // port's edge.
    if (!use) use = &rs.views[0];
    const View& v = *use;
    // A port without a size would mean dividing by zero; the scale is 1 then.
    double sx = v.port_w > 0 ? v.w / v.port_w : 1;
    double sy = v.port_h > 0 ? v.h / v.port_h : 1;
    rx = v.x + (cx - v.port_x) * sx;
    ry = v.y + (cy - v.port_y) * sy;
}

// Worked out afresh on each call, so the result follows a view that moves while the pointer rests.
double mouse_x() {
    double rx, ry;
    room_from_canvas(world().room_state(), mouse_screen_x(), mouse_screen_y(), rx, ry);
    return rx;
}
double mouse_y() {
    double rx, ry;
    room_from_canvas(world().room_state(), mouse_screen_x(), mouse_screen_y(), rx, ry);
    return ry;
}

}  // namespace eng
