#include "engine/core/room.h"

#include <algorithm>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/core/world.h"
#include "engine/input/input.h"

namespace eng {

using nlohmann::json;

Layer* RoomState::layer(const std::string& name) {
    for (auto& l : layers)
        if (l.name == name) return &l;
    return nullptr;
}
Layer* RoomState::layer(int id) {
    for (auto& l : layers)
        if (l.id == id) return &l;
    return nullptr;
}

// ---- Room files ----

namespace {

// "#RRGGBB" or "#AARRGGBB" (as map editors write them) to the game's BGR.
Color parse_colour(const std::string& s, Color fallback) {
    std::string h = s;
    if (!h.empty() && h[0] == '#') h = h.substr(1);
    if (h.size() == 8) h = h.substr(2);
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

Value json_to_value(const json& j) {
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

std::map<std::string, json> props(const json& node) {
    std::map<std::string, json> out;
    if (node.contains("properties") && node["properties"].is_array())
        for (const auto& p : node["properties"])
            if (p.is_object() && p.contains("name") && p["name"].is_string())
                out[p["name"].get<std::string>()] = p;
    return out;
}

double num_or(const json& j, const char* k, double d) {
    return j.contains(k) && j[k].is_number() ? j[k].get<double>() : d;
}
std::string str_or(const json& j, const char* k, const std::string& d = "") {
    return j.contains(k) && j[k].is_string() ? j[k].get<std::string>() : d;
}
double prop_num(const std::map<std::string, json>& p, const std::string& k, double d) {
    auto it = p.find(k);
    if (it == p.end() || !it->second.contains("value")) return d;
    const json& v = it->second["value"];
    if (v.is_number()) return v.get<double>();
    if (v.is_boolean()) return v.get<bool>() ? 1 : 0;
    return d;
}
bool prop_bool(const std::map<std::string, json>& p, const std::string& k, bool d) {
    return prop_num(p, k, d ? 1 : 0) != 0;
}
std::string prop_str(const std::map<std::string, json>& p, const std::string& k,
                     const std::string& d = "") {
    auto it = p.find(k);
    if (it == p.end() || !it->second.contains("value") || !it->second["value"].is_string()) return d;
    return it->second["value"].get<std::string>();
}

bool parse_view(const std::string& s, View& v) {
    std::istringstream in(s);
    double a[8];
    for (double& d : a)
        if (!(in >> d)) return false;
    v = View{true, a[0], a[1], a[2], a[3], a[4], a[5], a[6], a[7], 0};
    return true;
}

}  // namespace

bool load_room_file(const std::string& path, RoomData& r, std::string& error) {
    std::ifstream f(path, std::ios::binary);
    if (!f) {
        error = "cannot open room file " + path;
        return false;
    }
    json j = json::parse(f, nullptr, false);
    if (j.is_discarded() || !j.is_object()) {
        error = "room file " + path + " is not valid JSON";
        return false;
    }
    r.source_file = path;
    double tw = num_or(j, "tilewidth", 1), th = num_or(j, "tileheight", 1);
    r.width = int(num_or(j, "width", 40) * tw);
    r.height = int(num_or(j, "height", 30) * th);
    r.colour = parse_colour(str_or(j, "backgroundcolor", "#000000"), 0);
    auto rp = props(j);
    r.persistent = prop_bool(rp, "persistent", false);
    r.show_colour = prop_bool(rp, "show_colour", true);
    r.views.clear();
    for (int v = 0; v < 8; ++v) {
        View view;
        std::string s = prop_str(rp, "view" + std::to_string(v));
        if (!s.empty() && parse_view(s, view)) {
            r.views.resize(size_t(v) + 1);
            r.views[size_t(v)] = view;
            r.views_enabled = true;
        }
    }
    r.layers.clear();
    r.instances.clear();
    if (j.contains("layers") && j["layers"].is_array()) {
        double auto_depth = 0;
        for (const auto& lj : j["layers"]) {
            if (!lj.is_object()) continue;
            auto lp = props(lj);
            std::string type = str_or(lj, "type");
            Layer L;
            L.name = str_or(lj, "name");
            L.depth = prop_num(lp, "depth", auto_depth);
            auto_depth -= 100;
            L.visible = !lj.contains("visible") || !lj["visible"].is_boolean() || lj["visible"].get<bool>();
            L.x = num_or(lj, "offsetx", 0);
            L.y = num_or(lj, "offsety", 0);
            L.hspeed = prop_num(lp, "hspeed", 0);
            L.vspeed = prop_num(lp, "vspeed", 0);
            if (type == "imagelayer") {
                L.kind = LayerKind::background;
                L.sprite = str_or(lj, "image");
                L.alpha = num_or(lj, "opacity", 1);
                L.htiled = prop_bool(lp, "htiled", false);
                L.vtiled = prop_bool(lp, "vtiled", false);
                L.stretch = prop_bool(lp, "stretch", false);
                L.xscale = prop_num(lp, "xscale", 1);
                L.yscale = prop_num(lp, "yscale", 1);
                L.colour = parse_colour(prop_str(lp, "colour", "#FFFFFF"), c_white);
                L.image_speed = prop_num(lp, "image_speed", 0);
            } else if (type == "tilelayer") {
                L.kind = LayerKind::tiles;
                L.tileset = prop_str(lp, "tileset");
                if (lj.contains("tiles") && lj["tiles"].is_array())
                    for (const auto& t : lj["tiles"])
                        if (t.is_object())
                            L.tiles.push_back({int(num_or(t, "x", 0)), int(num_or(t, "y", 0)),
                                               int(num_or(t, "src_x", 0)), int(num_or(t, "src_y", 0)),
                                               int(num_or(t, "w", tw)), int(num_or(t, "h", th))});
            } else if (type == "objectgroup" && prop_bool(lp, "graybox", false)) {
                L.kind = LayerKind::assets;
                if (lj.contains("objects") && lj["objects"].is_array())
                    for (const auto& o : lj["objects"]) {
                        if (!o.is_object()) continue;
                        auto op = props(o);
                        GrayRect g;
                        g.x = num_or(o, "x", 0);
                        g.y = num_or(o, "y", 0);
                        g.w = num_or(o, "width", 0);
                        g.h = num_or(o, "height", 0);
                        g.fill = parse_colour(prop_str(op, "fill", "#404040"), 0x404040);
                        std::string ol = prop_str(op, "outline");
                        g.has_outline = !ol.empty();
                        g.outline = parse_colour(ol, 0);
                        L.rects.push_back(g);
                    }
            } else if (type == "objectgroup") {
                L.kind = LayerKind::instances;
                if (lj.contains("objects") && lj["objects"].is_array())
                    for (const auto& o : lj["objects"]) {
                        if (!o.is_object()) continue;
                        PlacedInstance pi;
                        pi.type = str_or(o, "type", str_or(o, "class"));
                        if (pi.type.empty()) continue;
                        pi.name = str_or(o, "name");
                        pi.x = num_or(o, "x", 0);
                        pi.y = num_or(o, "y", 0);
                        pi.angle = -num_or(o, "rotation", 0);
                        pi.layer = L.name;
                        bool scaled = false;
                        for (const auto& [k, p] : props(o)) {
                            const json& v = p.contains("value") ? p["value"] : json();
                            if (k == "image_xscale") pi.xscale = v.is_number() ? v.get<double>() : 1, scaled = true;
                            else if (k == "image_yscale") pi.yscale = v.is_number() ? v.get<double>() : 1, scaled = true;
                            else if (k == "image_index") pi.frame = v.is_number() ? v.get<double>() : 0;
                            else if (k == "image_angle") pi.angle = v.is_number() ? v.get<double>() : 0;
                            else if (k == "image_alpha") pi.alpha = v.is_number() ? v.get<double>() : 1;
                            else if (k == "image_blend")
                                pi.blend = v.is_string() ? parse_colour(v.get<std::string>(), c_white)
                                                         : Color(v.is_number() ? v.get<double>() : 0xFFFFFF);
                            else pi.settings[k] = json_to_value(v);
                        }
                        if (!scaled) {
                            pi.size_w = num_or(o, "width", 0);
                            pi.size_h = num_or(o, "height", 0);
                        }
                        r.instances.push_back(std::move(pi));
                    }
            } else {
                continue;
            }
            r.layers.push_back(std::move(L));
        }
    }
    r.loaded = true;
    return true;
}

// ---- Room order ----

bool RoomOrder::load(const std::string& dir, std::string& error) {
    clear();
    std::string path = dir + "/room_order.json";
    std::ifstream f(path, std::ios::binary);
    if (!f) {
        error = "cannot open " + path;
        return false;
    }
    json j = json::parse(f, nullptr, false);
    if (j.is_discarded() || !j.is_object() || !j.contains("rooms") || !j["rooms"].is_array()) {
        error = path + " is not a room order (expected {\"rooms\": [...]})";
        return false;
    }
    int chapter = int(num_or(j, "chapter", 0));
    std::vector<RoomData> rooms;
    for (const auto& e : j["rooms"]) {
        if (!e.is_object()) continue;
        RoomData r;
        r.index = int(num_or(e, "index", -1));
        r.stable_id = int(num_or(e, "id", 0));
        r.name = str_or(e, "name");
        r.area = str_or(e, "area");
        if (r.index < 0 || r.name.empty()) {
            warnings_.push_back(path + ": room entry without index or name skipped");
            continue;
        }
        std::string file = str_or(e, "file");
        if (!file.empty()) {
            std::string err;
            if (!load_room_file(dir + "/" + file, r, err)) warnings_.push_back(err);
        }
        rooms.push_back(std::move(r));
    }
    (void)chapter;
    int max_index = -1;
    for (const auto& r : rooms) max_index = std::max(max_index, r.index);
    rooms_.assign(size_t(max_index + 1), RoomData{});
    for (auto& r : rooms) {
        int idx = r.index;
        if (rooms_[size_t(idx)].index >= 0) {
            warnings_.push_back(path + ": room index " + std::to_string(idx) + " used twice");
            continue;
        }
        by_name_[r.name] = idx;
        order_.push_back(idx);
        rooms_[size_t(idx)] = std::move(r);
    }
    return true;
}

int RoomOrder::add(RoomData r) {
    int idx = r.index >= 0 ? r.index : int(rooms_.size());
    if (idx >= int(rooms_.size())) rooms_.resize(size_t(idx) + 1);
    r.index = idx;
    by_name_[r.name] = idx;
    order_.erase(std::remove(order_.begin(), order_.end(), idx), order_.end());
    order_.push_back(idx);
    rooms_[size_t(idx)] = std::move(r);
    return idx;
}

void RoomOrder::clear() {
    rooms_.clear();
    order_.clear();
    by_name_.clear();
    warnings_.clear();
}

const RoomData* RoomOrder::get(int index) const {
    return index >= 0 && index < int(rooms_.size()) && rooms_[size_t(index)].index >= 0
               ? &rooms_[size_t(index)]
               : nullptr;
}
RoomData* RoomOrder::get_mut(int index) {
    return const_cast<RoomData*>(static_cast<const RoomOrder*>(this)->get(index));
}
int RoomOrder::find(const std::string& name) const {
    auto it = by_name_.find(name);
    return it == by_name_.end() ? -1 : it->second;
}
int RoomOrder::position(int index) const {
    auto it = std::find(order_.begin(), order_.end(), index);
    return it == order_.end() ? -1 : int(it - order_.begin());
}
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
}  // namespace

void register_room_creation_code(const std::string& room, RoomCode fn) { room_codes()[room] = std::move(fn); }
void register_instance_creation_code(const std::string& room, const std::string& instance, InstanceCode fn) {
    inst_codes()[{room, instance}] = std::move(fn);
}
void register_instance_precreate_code(const std::string& room, const std::string& instance, InstanceCode fn) {
    pre_codes()[{room, instance}] = std::move(fn);
}
const RoomCode* find_room_creation_code(const std::string& room) {
    auto it = room_codes().find(room);
    return it == room_codes().end() ? nullptr : &it->second;
}
const InstanceCode* find_instance_creation_code(const std::string& room, const std::string& instance) {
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
Layer* L(int id) { return world().room_state().layer(id); }
}  // namespace

int layer_get_id(const std::string& name) {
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
int layer_sprite_create(int layer, double x, double y, const std::string& sprite) {
    Layer* l = L(layer);
    if (!l) return -1;
    SpriteElement e;
    e.id = world().room_state().next_element_id++;
    e.sprite = sprite;
    e.x = x;
    e.y = y;
    l->sprites.push_back(e);
    return e.id;
}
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

void room_from_canvas(const RoomState& rs, double cx, double cy, double& rx, double& ry) {
    rx = cx;
    ry = cy;
    if (!rs.views_enabled || rs.views.empty()) return;
    const View* use = nullptr;
    for (const View& v : rs.views) {
        if (!v.visible) continue;
        if (cx >= v.port_x && cx < v.port_x + v.port_w && cy >= v.port_y &&
            cy < v.port_y + v.port_h) {
            use = &v;
            break;
        }
    }
    if (!use) use = &rs.views[0];
    const View& v = *use;
    double sx = v.port_w > 0 ? v.w / v.port_w : 1;
    double sy = v.port_h > 0 ? v.h / v.port_h : 1;
    rx = v.x + (cx - v.port_x) * sx;
    ry = v.y + (cy - v.port_y) * sy;
}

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
