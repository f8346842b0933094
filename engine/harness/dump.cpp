#include "engine/harness/dump.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <string_view>
#include <vector>
#include <nlohmann/json.hpp>

#include "engine/assets/sprite.h"
#include "engine/base/random.h"
#include "engine/core/world.h"

namespace eng {
namespace {
AudioDumpFn g_audio = nullptr;

// Names and texts that are not UTF-8 (a save can hold any bytes) keep every byte readable:
// each byte that does not belong to a well-formed character is written as \xHH.
size_t utf8_char_length(const std::string& s, size_t i) {
    const auto b = [&](size_t k) { return k < s.size() ? static_cast<unsigned char>(s[k]) : 0u; };
    const unsigned c = b(i);
    auto cont = [&](size_t k) { return (b(k) & 0xC0) == 0x80; };
    if (c < 0x80) return 1;
    if (c >= 0xC2 && c <= 0xDF) return cont(i + 1) ? 2 : 0;
    if (c >= 0xE0 && c <= 0xEF) {
        unsigned lo = c == 0xE0 ? 0xA0 : 0x80, hi = c == 0xED ? 0x9F : 0xBF;
        return b(i + 1) >= lo && b(i + 1) <= hi && cont(i + 2) ? 3 : 0;
    }
    if (c >= 0xF0 && c <= 0xF4) {
        unsigned lo = c == 0xF0 ? 0x90 : 0x80, hi = c == 0xF4 ? 0x8F : 0xBF;
        return b(i + 1) >= lo && b(i + 1) <= hi && cont(i + 2) && cont(i + 3) ? 4 : 0;
    }
    return 0;
}
std::string readable_text(const std::string& s) {
    size_t i = 0;
    while (i < s.size()) {
        size_t n = utf8_char_length(s, i);
        if (n == 0) break;
        i += n;
    }
    if (i == s.size()) return s;  // the common case: already UTF-8
    std::string out = s.substr(0, i);
    while (i < s.size()) {
        size_t n = utf8_char_length(s, i);
        if (n) {
            out.append(s, i, n);
            i += n;
        } else {
            char hex[8];
            std::snprintf(hex, sizeof hex, "\\x%02X", static_cast<unsigned char>(s[i]));
            out += hex;
            ++i;
        }
    }
    return out;
}

nlohmann::ordered_json to_json(const Value& v) {
    if (v.is_number()) {
        double d = v.num();
        // JSON has no NaN or infinity: they are written as text, so the dump stays valid
        // and its hash still tells them apart from null and from each other.
        if (std::isnan(d)) return std::signbit(d) ? "-nan" : "nan";
        if (std::isinf(d)) return d > 0 ? "inf" : "-inf";
        if (d > -1e15 && d < 1e15 && d == std::trunc(d)) return int64_t(d);
        return d;
    }
    if (v.is_string()) return readable_text(v.string_ref());
    if (v.is_ref()) return v.ref().id;
    if (v.is_array()) {
        auto a = nlohmann::ordered_json::array();
        auto& list = a.get_ref<nlohmann::ordered_json::array_t&>();
        list.reserve(v.arr().size());
        for (const auto& e : v.arr()) list.push_back(to_json(e));
        return a;
    }
    if (v.is_map()) {
        // A map's keys are already distinct and in order: they are appended as they come,
        // not looked up one by one among those before them (which made 10^6 keys take minutes).
        auto o = nlohmann::ordered_json::object();
        auto& members = static_cast<nlohmann::ordered_json::object_t::Container&>(
            o.get_ref<nlohmann::ordered_json::object_t&>());
        members.reserve(v.dict().size());
        for (const auto& [k, e] : v.dict()) members.emplace_back(readable_text(k), to_json(e));
        return o;
    }
    return nullptr;
}

std::string sprite_name(int idx) {
    // Named without its pictures: a dump must not keep a picture the room never draws.
    return sprite_name_of(idx);
}

Value parse_value(const std::string& s) {
    double d = 0;
    auto r = std::from_chars(s.data(), s.data() + s.size(), d);
    if (!s.empty() && r.ec == std::errc() && r.ptr == s.data() + s.size()) return Value(d);
    return Value(s);
}
}  // namespace

void set_audio_dump_provider(AudioDumpFn fn) { g_audio = fn; }

uint64_t fnv1a64(const std::string& s) {
    uint64_t h = 1469598103934665603ull;
    for (unsigned char c : s) {
        h ^= c;
        h *= 1099511628211ull;
    }
    return h;
}

std::string value_to_json(const Value& v, bool pretty) { return to_json(v).dump(pretty ? 1 : -1); }

Value globals_value() {
    ValueMap globals;
    if (const FieldTable* t = game_state_fields())
        for (const auto& f : t->all())
            if (f.get) globals[f.name] = f.get(game_state());
    return Value(std::move(globals));
}

namespace {
Value instance_value(Instance* i) {
    ValueMap m;
    m["id"] = Value(i->id);
    m["type"] = Value(i->object_name());
    m["x"] = Value(i->x);
    m["y"] = Value(i->y);
    m["depth"] = Value(i->depth);
    m["sprite"] = Value(sprite_name(i->sprite_index));
    m["frame"] = Value(i->image_index);
    m["visible"] = Value(i->visible);
    ValueMap fields;
    for (const FieldDesc* f : i->type_info().all_fields())
        if (f->get && i->type_info().find_field(f->name) == f && !Instance::static_type().fields.find(f->name))
            fields[f->name] = f->get(i);
    for (const auto& [k, v] : i->vars()) fields[k] = v;
    m["fields"] = Value(std::move(fields));
    return Value(std::move(m));
}

// The state but its instances, made in the order state_value makes them: the instances are
// asked for between the globals and the audio.
struct StateParts {
    ValueMap head;  // frame, room, room_size, globals
    Value audio, random;
};
void state_head(StateParts& p) {
    World& w = world();
    p.head["frame"] = Value(double(w.frame()));
    const RoomData* rd = w.room_data();
    p.head["room"] = Value(ValueMap{{"name", Value(rd ? rd->name : "")},
                                    {"index", Value(w.room())},
                                    {"id", Value(rd ? rd->stable_id : 0)}});
    p.head["room_size"] = Value(ValueMap{{"width", Value(w.room_width())}, {"height", Value(w.room_height())}});
    p.head["globals"] = globals_value();
}
void state_tail(StateParts& p) {
    p.audio = g_audio ? g_audio() : Value(ValueArray{});
    // As text: JSON numbers cannot hold all 64 bits. A `seed` line takes it back.
    p.random = Value(std::to_string(int64_t(random_get_state())));
}

// A value written into the dump both ways at once: compact (what the hash is taken of) and
// pretty at `depth` (one space an indent; JSON text holds no raw line break, so the value's
// own lines are moved in whole).
void write_both(const Value& v, int depth, std::string& compact, std::string& pretty) {
    const nlohmann::ordered_json j = to_json(v);
    compact += j.dump(-1);
    const std::string p = j.dump(1);
    for (char c : p) {
        pretty += c;
        if (c == '\n') pretty.append(size_t(depth), ' ');
    }
}
}  // namespace

Value state_value() {
    StateParts p;
    state_head(p);
    ValueArray insts;
    for (Instance* i : world().snapshot()) insts.push_back(instance_value(i));
    state_tail(p);
    ValueMap root = std::move(p.head);
    root["instances"] = Value(std::move(insts));
    root["audio"] = std::move(p.audio);
    root["random"] = std::move(p.random);
    return Value(std::move(root));
}

std::string state_dump_json() {
    // Written instance by instance rather than made whole first: a scene of many instances
    // would otherwise hold the state three times over (its values, their JSON and the text)
    // for as long as the dump takes. The text is that of the whole state's value_to_json, the
    // hash (of the compact text without it) in its place among the keys.
    StateParts p;
    state_head(p);
    std::string inst_compact = "[", inst_pretty = "[";
    bool any = false;
    for (Instance* i : world().snapshot()) {
        inst_compact += any ? "," : "";
        inst_pretty += any ? ",\n  " : "\n  ";
        write_both(instance_value(i), 2, inst_compact, inst_pretty);
        any = true;
    }
    inst_compact += "]";
    inst_pretty += any ? "\n ]" : "]";
    state_tail(p);
    // The root's keys in the order of its map.
    std::vector<std::pair<const char*, const Value*>> keys = {
        {"audio", &p.audio},          {"frame", &p.head["frame"]},        {"globals", &p.head["globals"]},
        {"instances", nullptr},       {"random", &p.random},             {"room", &p.head["room"]},
        {"room_size", &p.head["room_size"]}};
    std::string compact = "{", pretty_head = "{", pretty_tail;
    for (const auto& [key, v] : keys) {
        const bool first = compact.size() == 1;
        const bool after_hash = std::string_view(key) > "hash";
        std::string& pretty = after_hash ? pretty_tail : pretty_head;
        compact += first ? "\"" : ",\"";
        compact += key;
        compact += "\":";
        pretty += !after_hash && pretty == "{" ? "\n \"" : ",\n \"";  // the hash goes before the tail
        pretty += key;
        pretty += "\": ";
        if (v) {
            write_both(*v, 1, compact, pretty);
        } else {
            compact += inst_compact;
            pretty += inst_pretty;
            std::string().swap(inst_compact);
            std::string().swap(inst_pretty);
        }
    }
    compact += "}";
    char buf[24];
    std::snprintf(buf, sizeof buf, "%016llx", static_cast<unsigned long long>(fnv1a64(compact)));
    std::string().swap(compact);
    std::string out = std::move(pretty_head);
    out += ",\n \"hash\": \"";
    out += buf;
    out += "\"";
    out += pretty_tail;
    out += "\n}";
    return out;
}

namespace {
// One `set` into a place read and written by `get` and `put`: the value must suit what the
// place holds. Text into a number (which would read as 0, or as the number it starts with),
// a number that is not finite, or a single value over a whole list is refused, and the place
// keeps what it held.
template <class Get, class Put>
bool set_checked(const std::string& name, const Value& v, const std::string& text, Get get, Put put,
                 std::string& error) {
    auto refuse = [&](const std::string& why) {
        error = "set: " + name + ": " + why;
        return false;
    };
    if (v.is_number() && !std::isfinite(v.num())) return refuse("'" + text + "' is not a finite number");
    Value old;
    std::string why;
    const bool had = get(old, why);
    if (had && (old.is_array() || old.is_map()))
        return refuse(std::string("holds a ") + (old.is_array() ? "list" : "map") +
                      "; set one element of it, such as " + name + "[0]");
    if (!put(v, why)) return refuse(why);
    Value now;
    if (v.is_string() && get(now, why) && now.is_number()) {
        std::string ignored;
        if (had) put(old, ignored);
        return refuse("'" + text + "' is not a number");
    }
    return true;
}
}  // namespace

bool harness_set(const std::string& name, const std::string& value, std::string& error) {
    Value v = parse_value(value);
    size_t dot = name.find('.');
    if (dot == std::string::npos) {
        error = "set: expected global.NAME or OBJECT.FIELD, got '" + name + "'";
        return false;
    }
    std::string owner = name.substr(0, dot), path = name.substr(dot + 1);
    if (owner == "global") {
        const FieldTable* t = game_state_fields();
        if (!t) {
            error = "set: " + name + ": no game state";
            return false;
        }
        return set_checked(
            name, v, value, [&](Value& out, std::string& why) { return reflect_get(*t, game_state(), path, out, &why); },
            [&](const Value& x, std::string& why) { return reflect_set(*t, game_state(), path, x, &why); }, error);
    }
    TypeInfo* t = type_find(owner);
    if (!t) {
        error = "set: no object named '" + owner + "'";
        return false;
    }
    for (Instance* i : world().snapshot(t))
        if (!set_checked(
                name, v, value, [&](Value& out, std::string& why) { return i->get_field(path, out, &why); },
                [&](const Value& x, std::string& why) { return i->set_field(path, x, &why); }, error))
            return false;
    return true;
}

}  // namespace eng
