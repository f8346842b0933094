#include "engine/harness/dump.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <nlohmann/json.hpp>

#include "engine/assets/sprite.h"
#include "engine/core/world.h"

namespace eng {
namespace {
AudioDumpFn g_audio = nullptr;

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
    if (v.is_string()) return v.string_ref();
    if (v.is_ref()) return v.ref().id;
    if (v.is_array()) {
        auto a = nlohmann::ordered_json::array();
        for (const auto& e : v.arr()) a.push_back(to_json(e));
        return a;
    }
    if (v.is_map()) {
        auto o = nlohmann::ordered_json::object();
        for (const auto& [k, e] : v.dict()) o[k] = to_json(e);
        return o;
    }
    return nullptr;
}

std::string sprite_name(int idx) {
    const Sprite* s = sprite_get(idx);
    return s ? s->name : "";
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

Value state_value() {
    World& w = world();
    ValueMap root;
    root["frame"] = Value(double(w.frame()));
    const RoomData* rd = w.room_data();
    root["room"] = Value(ValueMap{{"name", Value(rd ? rd->name : "")},
                                  {"index", Value(w.room())},
                                  {"id", Value(rd ? rd->stable_id : 0)}});
    root["room_size"] = Value(ValueMap{{"width", Value(w.room_width())}, {"height", Value(w.room_height())}});
    ValueMap globals;
    if (const FieldTable* t = game_state_fields())
        for (const auto& f : t->all())
            if (f.get) globals[f.name] = f.get(game_state());
    root["globals"] = Value(std::move(globals));
    ValueArray insts;
    for (Instance* i : w.snapshot()) {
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
            if (f->get && i->type_info().find_field(f->name) == f &&
                !Instance::static_type().fields.find(f->name))
                fields[f->name] = f->get(i);
        for (const auto& [k, v] : i->vars()) fields[k] = v;
        m["fields"] = Value(std::move(fields));
        insts.push_back(Value(std::move(m)));
    }
    root["instances"] = Value(std::move(insts));
    root["audio"] = g_audio ? g_audio() : Value(ValueArray{});
    return Value(std::move(root));
}

std::string state_dump_json() {
    Value v = state_value();
    uint64_t h = fnv1a64(value_to_json(v));
    char buf[24];
    std::snprintf(buf, sizeof buf, "%016llx", static_cast<unsigned long long>(h));
    v["hash"] = Value(std::string(buf));
    return value_to_json(v, true);
}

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
        std::string why = "no game state";
        if (!t || !reflect_set(*t, game_state(), path, v, &why)) {
            error = "set: global." + path + ": " + why;
            return false;
        }
        return true;
    }
    TypeInfo* t = type_find(owner);
    if (!t) {
        error = "set: no object named '" + owner + "'";
        return false;
    }
    std::string why;
    bool ok = true;
    for (Instance* i : world().snapshot(t)) ok = i->set_field(path, v, &why) && ok;
    if (!ok) {
        error = "set: " + owner + "." + path + ": " + why;
        return false;
    }
    return true;
}

}  // namespace eng
