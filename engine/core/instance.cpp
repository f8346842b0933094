/*
 * Holds the registry of instance types and gives instances their motion, sizes and access to
 * fields by name. Types link to a parent, and both is_a and field lookup walk that chain upward.
 * Reading or writing by name tries declared fields first and falls back to the instance's own
 * variables in vars_. Velocity is stored twice, as hspeed_/vspeed_ and as speed_/direction_, so
 * changes go through setters that update both. Instances also tell the world when they wake and
 * the collision grid when their box changes or they are destroyed.
 */
#include "engine/core/instance.h"

#include <cmath>
#include <map>

#include "engine/assets/sprite.h"
#include "engine/assets/sprite_memory.h"
#include "engine/core/collision_grid.h"
#include "engine/base/diag.h"
#include "engine/base/mathx.h"
#include "engine/core/world.h"

namespace eng {
namespace {

// A type's id is its position in by_id, so entries must never be removed or reordered.
struct Registry {
    std::vector<TypeInfo*> by_id;
    std::map<std::string, TypeInfo*, std::less<>> by_name;  // found by any string, no copy
};
// Built on first use because types register during static initialisation, whose order across
// source files is not fixed.
Registry& registry() {
    static Registry r;
    return r;
}

const FieldTable* g_state_fields = nullptr;
void* g_state = nullptr;

}  // namespace

// Only the two pointers are kept, so table and state must outlive their use. Both read as null
// until this is called.
void set_game_state(const FieldTable* fields, void* state) {
    g_state_fields = fields;
    g_state = state;
}
const FieldTable* game_state_fields() { return g_state_fields; }
void* game_state() { return g_state; }

// Compares addresses, not names, and a type counts as its own kind.
bool TypeInfo::is_a(const TypeInfo& t) const {
    for (const TypeInfo* p = this; p; p = p->parent)
        if (p == &t) return true;
    return false;
}

// The nearest declaration wins: a field a type declares itself hides one of the same name in a
// parent.
const FieldDesc* TypeInfo::find_field(std::string_view n) const {
    for (const TypeInfo* p = this; p; p = p->parent)
        if (const FieldDesc* f = p->fields.find(n)) return f;
    return nullptr;
}

// Walks up to the root, then lists backwards, so root fields come first and the type's own last. A
// name declared at two levels appears twice, unlike in find_field.
std::vector<const FieldDesc*> TypeInfo::all_fields() const {
    std::vector<const TypeInfo*> chain;
    for (const TypeInfo* p = this; p; p = p->parent) chain.push_back(p);
    std::vector<const FieldDesc*> out;
    for (auto it = chain.rbegin(); it != chain.rend(); ++it)
        for (const auto& f : (*it)->fields.all()) out.push_back(&f);
    return out;
}

// Registering a name again returns the existing type and ignores the new parent and maker. The
// parent has to be registered already, since the new type is added to its children here. Ids
// follow registration order.
TypeInfo& register_type_info(const char* name, TypeInfo* parent,
                             std::function<std::unique_ptr<Instance>()> make) {
    auto& r = registry();
    auto it = r.by_name.find(name);
    if (it != r.by_name.end()) return *it->second;
    auto* t = new TypeInfo;  // lives for the whole run
    t->id = int(r.by_id.size());
    t->name = name;
    t->parent = parent;
    t->make = std::move(make);
    if (parent) parent->children.push_back(t);
    r.by_id.push_back(t);
    r.by_name[name] = t;
    return *t;
}

TypeInfo* type_find(std::string_view name) {
    auto& r = registry();
    auto it = r.by_name.find(name);
    return it == r.by_name.end() ? nullptr : it->second;
}
// Any id out of range, negative ones included, gives null.
TypeInfo* type_by_id(int id) {
    auto& r = registry();
    return id >= 0 && id < int(r.by_id.size()) ? r.by_id[size_t(id)] : nullptr;
}
const std::vector<TypeInfo*>& all_types() { return registry().by_id; }

// ---- The root type and its built-in fields ----

namespace {
// Makes the built-in members reachable by name. Members that need a conversion or a setter call
// are added as computed fields, not as plain member pointers.
void add_builtins(FieldTable& t) {
    t.add("x", &Instance::x);
    t.add("y", &Instance::y);
    t.add("xstart", &Instance::xstart);
    t.add("ystart", &Instance::ystart);
    t.add("xprevious", &Instance::xprevious);
    t.add("yprevious", &Instance::yprevious);
    t.add("depth", &Instance::depth);
    t.add("sprite_index", &Instance::sprite_index);
    t.add("image_index", &Instance::image_index);
    t.add("image_speed", &Instance::image_speed);
    t.add("image_xscale", &Instance::image_xscale);
    t.add("image_yscale", &Instance::image_yscale);
    t.add("image_angle", &Instance::image_angle);
    // The colour travels as a plain number in both directions.
    t.add_computed(
        "image_blend", [](const void* o) { return Value(double(static_cast<const Instance*>(o)->image_blend)); },
        [](void* o, const Value& v) { static_cast<Instance*>(o)->image_blend = Color(v.num()); });
    t.add("image_alpha", &Instance::image_alpha);
    t.add("mask_index", &Instance::mask_index);
    t.add("visible", &Instance::visible);
    t.add("solid", &Instance::solid);
    t.add("persistent", &Instance::persistent);
    t.add("alarm", &Instance::alarm);
    t.add("gravity", &Instance::gravity);
    t.add("gravity_direction", &Instance::gravity_direction);
    t.add("friction", &Instance::friction);
    t.add("path_position", &Instance::path_position);
    t.add("path_speed", &Instance::path_speed);
    t.add("path_scale", &Instance::path_scale);
    t.add("path_endaction", &Instance::path_endaction);
    // Writes by name go through the real setters, so the other half of the velocity follows. `get`
    // and `set` are captured by value because the stored functions outlive this call.
    auto motion = [&](const char* n, double (Instance::*get)() const, void (Instance::*set)(double)) {
        t.add_computed(
            n, [get](const void* o) { return Value((static_cast<const Instance*>(o)->*get)()); },
            [set](void* o, const Value& v) { (static_cast<Instance*>(o)->*set)(v.num()); });
    };
    motion("hspeed", &Instance::hspeed, &Instance::set_hspeed);
    motion("vspeed", &Instance::vspeed, &Instance::set_vspeed);
    motion("speed", &Instance::speed, &Instance::set_speed);
    motion("direction", &Instance::direction, &Instance::set_direction);
    // These last three are derived or fixed, so they are given no setter.
    t.add_computed(
        "id", [](const void* o) { return Value(static_cast<const Instance*>(o)->id); }, nullptr);
    t.add_computed(
        "object_index",
        [](const void* o) { return Value(static_cast<const Instance*>(o)->object_index()); }, nullptr);
    t.add_computed(
        "image_number",
        [](const void* o) { return Value(static_cast<const Instance*>(o)->image_number()); }, nullptr);
}
}  // namespace

// The initialiser runs once, on the first call, so the built-in fields are added a single time
// however many callers ask for the root.
TypeInfo& Instance::static_type() {
    static TypeInfo& ti = []() -> TypeInfo& {
        TypeInfo& t = register_type_info("Instance", nullptr, {});
        t.events = 0;
        add_builtins(t.fields);
        return t;
    }();
    return ti;
}
// Makes the root type register at start-up even if nothing else asks for it.
[[maybe_unused]] static const bool vel_registered_root = (Instance::static_type(), true);

Instance::Instance() = default;

Value to_value(const Alarms& a) { return to_value(a.v_); }
// The values are written straight into the array, so the wake call has to be made here.
void from_value(const Value& v, Alarms& a) {
    a.wake();
    from_value(v, a.v_);
}

void Instance::wake(unsigned w) {
    // The lowest bit of `w` is dropped: 2 passes 1 and 4 passes 2. An instance that is not alive
    // is not enlisted.
    if (alive_) world().enlist(*this, w >> 1);
}
// The grid holds raw pointers to its members, so a listed instance must leave before its memory
// goes.
Instance::~Instance() {
    if (grid_.member_at >= 0) collision_grid().remove(*this);
}
// Only queues the instance; its cells are worked out again at the next grid query. Further writes
// before then cost little, as a queued or unlisted instance is skipped.
void Instance::box_changed() { collision_grid().note(*this); }

// ---- Motion ----

void Instance::set_hspeed(double h) {
    motion_woken();
    hspeed_ = h;
    speed_ = std::hypot(hspeed_, vspeed_);
    // vspeed_ is negated because room y grows downward while angles turn upward: hspeed 0 and
    // vspeed -4 give 90. At a standstill the direction is kept, since atan2 of two zeros would
    // reset the heading to 0.
    if (speed_ != 0) direction_ = wrap_angle(rad2deg(std::atan2(-vspeed_, hspeed_)));
}
void Instance::set_vspeed(double v) {
    motion_woken();
    vspeed_ = v;
    speed_ = std::hypot(hspeed_, vspeed_);
    if (speed_ != 0) direction_ = wrap_angle(rad2deg(std::atan2(-vspeed_, hspeed_)));
}
// A negative speed is stored as given and the direction stays: -3 at direction 0 moves left with
// speed_ -3. Setting hspeed or vspeed afterwards makes the speed positive again, as it comes from
// hypot.
void Instance::set_speed(double s) {
    motion_woken();
    speed_ = s;
    hspeed_ = lengthdir_x(s, direction_);
    vspeed_ = lengthdir_y(s, direction_);
}
// The new angle is kept even at speed 0, so a later set_speed starts off that way.
void Instance::set_direction(double d) {
    motion_woken();
    direction_ = wrap_angle(d);
    hspeed_ = lengthdir_x(speed_, direction_);
    vspeed_ = lengthdir_y(speed_, direction_);
}
void Instance::motion_set(double dir, double spd) {
    // The direction goes first because set_speed derives both components from it, and it also does
    // the waking.
    direction_ = wrap_angle(dir);
    set_speed(spd);
}
void Instance::motion_add(double dir, double spd) {
    hspeed_ += lengthdir_x(spd, dir);
    vspeed_ += lengthdir_y(spd, dir);
    // Both components are already final; passing hspeed_ back in only recomputes speed and
    // direction and wakes the motion. From hspeed 3, adding 4 at direction 90 gives vspeed -4,
    // speed 5 and a direction of about 53.
    set_hspeed(hspeed_);
}

// ---- Derived ----

int Instance::image_number() const {
    // A missing sprite counts as having no frames.
    const Sprite* s = sprite_info_in_use(sprite_index);
    return s ? s->frame_count : 0;
}
// Mirroring does not make the size negative: width 32 at xscale -2 gives 64. Rotation is not
// considered.
double Instance::sprite_width() const {
    const Sprite* s = sprite_info_in_use(sprite_index);
    return s ? s->width * std::fabs(image_xscale) : 0;
}
double Instance::sprite_height() const {
    const Sprite* s = sprite_info_in_use(sprite_index);
    return s ? s->height * std::fabs(image_yscale) : 0;
}

void Instance::instance_destroy(bool run_destroy_event) {
    world().destroy(*this, run_destroy_event);
}

// A path without an index is its own name. Splitting it would copy the name, and the
// variables scripts leave on an instance are read and written every frame by name.
static bool plain_name(const std::string& path) {
    return !path.empty() && path.find('[') == std::string::npos;
}

// Returns false with `out` undefined when the name is neither a declared field nor a variable.
// `why` is not filled in that case, only for a malformed path or by the calls it is passed to.
bool Instance::get_field(const std::string& path, Value& out, std::string* why) const {
    if (plain_name(path)) {
        if (const FieldDesc* f = type_info().find_field(path)) return reflect_get(*f, this, FieldPath{}, out, why);
        auto it = vars_.find(path);
        if (it == vars_.end()) {
            out = Value();
            return false;
        }
        // No indexes: the variable is read whole.
        return value_get_path(it->second, nullptr, 0, out, why);
    }
    FieldPath p = parse_field_path(path);
    if (!p.ok) {
        if (why) *why = "malformed field path '" + path + "'";
        return false;
    }
    if (const FieldDesc* f = type_info().find_field(p.name)) return reflect_get(*f, this, p, out, why);
    auto it = vars_.find(p.name);
    if (it == vars_.end()) {
        out = Value();
        return false;
    }
    return value_get_path(it->second, p.index.data(), p.index.size(), out, why);
}
Value Instance::field(const std::string& path) const {
    Value v;
    (void)get_field(path, v);  // a name found nowhere reads as undefined
    return v;
}
// Writing an unknown name creates a variable, so a misspelt field name succeeds silently. A
// declared field always takes the write before a variable of the same name.
bool Instance::set_field(const std::string& path, const Value& v, std::string* why) {
    if (plain_name(path)) {
        if (const FieldDesc* f = type_info().find_field(path)) return reflect_set(*f, this, FieldPath{}, v, why);
        auto it = vars_.find(path);
        if (it != vars_.end()) it->second = v;
        else vars_.emplace(path, v);
        return true;
    }
    FieldPath p = parse_field_path(path);
    if (!p.ok) {
        if (why) *why = "malformed field path '" + path + "'";
        return false;
    }
    if (const FieldDesc* f = type_info().find_field(p.name)) return reflect_set(*f, this, p, v, why);
    if (p.index.empty()) {
        vars_[p.name] = v;
        return true;
    }
    // Look before creating the entry, so a refused write leaves no empty variable behind.
    auto it = vars_.find(p.name);
    // An indexed write to a new name is built up here and moved into vars_ only once it has
    // succeeded; an existing variable is changed in place.
    Value fresh;
    Value& root = it != vars_.end() ? it->second : fresh;
    if (!value_set_path(root, p.index.data(), p.index.size(), v, why)) return false;
    if (it == vars_.end()) vars_[p.name] = std::move(fresh);
    return true;
}
// For callers that do not check a result: a refusal is reported instead of returned. The report's
// key is type and path without the value, so the same failing write with changing values keeps one
// key.
void Instance::set_var(const std::string& path, const Value& v) {
    std::string why;
    if (!set_field(path, v, &why))
        report_once("set_var " + object_name() + "." + path,
                    "cannot set " + object_name() + "." + path + ": " + why);
}

// A declared field by a plain name needs no string; anything else goes the general way.
static const FieldDesc* declared_plain(const TypeInfo& t, const char* path) {
    // A null path is treated as an empty name, which yields null and sends the caller the general
    // way.
    const std::string_view name(path ? path : "");
    if (name.empty() || name.find('[') != std::string_view::npos) return nullptr;
    return t.find_field(name);
}
bool Instance::get_field(const char* path, Value& out, std::string* why) const {
    if (const FieldDesc* f = declared_plain(type_info(), path)) return reflect_get(*f, this, FieldPath{}, out, why);
    // The explicit std::string picks the other overload; passing `path` itself would call this one
    // again without end.
    return get_field(std::string(path ? path : ""), out, why);
}
Value Instance::field(const char* path) const {
    Value v;
    (void)get_field(path, v);
    return v;
}
bool Instance::set_field(const char* path, const Value& v, std::string* why) {
    if (const FieldDesc* f = declared_plain(type_info(), path)) return reflect_set(*f, this, FieldPath{}, v, why);
    return set_field(std::string(path ? path : ""), v, why);
}
void Instance::set_var(const char* path, const Value& v) {
    if (const FieldDesc* f = declared_plain(type_info(), path)) {
        // Calls the setter directly, with no result to check. A declared field without one, such
        // as "id", drops through to the string version, where a refusal gets reported.
        if (f->set) {
            f->set(this, v);
            return;
        }
    }
    set_var(std::string(path ? path : ""), v);
}

}  // namespace eng
