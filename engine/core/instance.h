// Instances of object types. Object types are C++ classes derived (ultimately) from
// eng::Instance, registered by name with their parent so rooms, scripts and tools can
// create and find them by name.
#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/color.h"
#include "engine/base/reflect.h"
#include "engine/base/value.h"
#include "engine/core/instance_storage.h"

namespace eng {

constexpr int noone = -4;
constexpr int all_instances = -3;
constexpr int first_instance_id = 100000;
constexpr int alarm_count = 12;

class Instance;
class World;
struct TypeInfo;
class CollisionGrid;
// What an async result is (engine/base/events.h, where they are posted and taken).
enum class AsyncKind;

// What a write to a built-in field may start: the collision box to find again, or a pass of the
// frame that must now look at the instance (it then costs that pass nothing until it does).
enum Wakes : unsigned {
    wake_box = 1,       // the collision box (position, sprite, mask, scale, angle)
    wake_moved = 2,     // the note of where it was (begin step)
    wake_alarm = 4,     // an alarm may be running
    wake_motion = 8,    // built-in motion and paths
    wake_anim = 16,     // the animation advance
    wake_visible = 32,  // drawn
};
// The passes of the frame that follow instances by what they hold rather than visiting all;
// pass r is woken by bit 1 << (r + 1).
enum Roll : int { roll_moved, roll_alarm, roll_motion, roll_anim, roll_visible, roll_count };

// A built-in field that reads as its value and takes every write like a plain number, but a
// write that changes it tells whoever `W` names: the collision grid that the owner's box must be
// found again, the frame's passes that the owner now has something for them. A copy
// (`auto px = inst.x`) is a plain value owned by nobody: writes to it note nothing.
template <class T, unsigned W = wake_box>
class tracked {
public:
    tracked(Instance* owner, T v) : v_(v), owner_(owner) {}
    explicit tracked(T v = T()) : v_(v) {}
    tracked(const tracked& o) : v_(o.v_) {}
    tracked& operator=(const tracked& o) { return *this = o.v_; }
    tracked& operator=(T v) { return set(v); }
    operator T() const { return v_; }
    T get() const { return v_; }
    template <class U>
    tracked& operator+=(const U& d) {
        return set(T(v_ + d));
    }
    template <class U>
    tracked& operator-=(const U& d) {
        return set(T(v_ - d));
    }
    template <class U>
    tracked& operator*=(const U& d) {
        return set(T(v_ * d));
    }
    template <class U>
    tracked& operator/=(const U& d) {
        return set(T(v_ / d));
    }
    tracked& operator++() { return *this += 1; }
    tracked& operator--() { return *this -= 1; }
    T operator++(int) {
        T old = v_;
        *this += 1;
        return old;
    }
    T operator--(int) {
        T old = v_;
        *this -= 1;
        return old;
    }

private:
    friend class Instance;
    friend class CollisionGrid;
    friend class World;
    // A write that leaves the value as it was (a step at speed 0, a sprite set again) moves no
    // box, so it tells the grid nothing: thousands of standing solids stay where they are filed.
    tracked& set(T v) {
        const bool same = v == v_;
        v_ = v;
        if (!same) touch();
        return *this;
    }
    inline void touch();
    T v_;
    Instance* owner_ = nullptr;
};

// The alarms: an element reached for writing may be set, so the alarm pass is told to look.
class Alarms {
public:
    explicit Alarms(Instance* owner) : owner_(owner) { v_.fill(-1); }
    Alarms(const Alarms& o) : v_(o.v_) {}
    Alarms& operator=(const Alarms& o) {
        wake();
        v_ = o.v_;
        return *this;
    }
    int& operator[](size_t i) {
        wake();
        return v_[i];
    }
    const int& operator[](size_t i) const { return v_[i]; }
    static constexpr size_t size() { return alarm_count; }
    void fill(int v) {
        wake();
        v_.fill(v);
    }
    int* begin() {
        wake();
        return v_.data();
    }
    int* end() { return v_.data() + alarm_count; }
    const int* begin() const { return v_.data(); }
    const int* end() const { return v_.data() + alarm_count; }

private:
    friend class World;
    friend Value to_value(const Alarms& a);
    friend void from_value(const Value& v, Alarms& a);
    inline void wake();
    std::array<int, alarm_count> v_;
    Instance* owner_ = nullptr;
};
Value to_value(const Alarms& a);
void from_value(const Value& v, Alarms& a);
namespace detail {
template <>
struct is_std_array<Alarms> : std::true_type {};
}  // namespace detail

// The events a type (or an ancestor) overrides; a pass for an event only visits instances of
// types that have it.
enum TypeEvents : unsigned {
    ev_begin_step = 1,
    ev_step = 2,
    ev_end_step = 4,
    ev_animation_end = 8,
    ev_pre_draw = 16,
    ev_draw_begin = 32,
    ev_draw_end = 64,
    ev_post_draw = 128,
    ev_draw_gui_begin = 256,
    ev_draw_gui = 512,
    ev_draw_gui_end = 1024,
    ev_all = 2047,
};

struct CollisionHandler {
    TypeInfo* target;  // a type or a family (parent type)
    std::function<void(Instance& self, Instance& other)> fn;
};

struct TypeInfo {
    int id = -1;  // object-type ids are small; instance ids start at 100000
    std::string name;
    TypeInfo* parent = nullptr;
    std::function<std::unique_ptr<Instance>()> make;  // null for abstract roots
    FieldTable fields;                                 // this type's own fields
    std::vector<CollisionHandler> collisions;
    std::vector<TypeInfo*> children;
    unsigned events = ev_all;  // the events it overrides (all, until its registration says)

    // True for this type and every descendant of `t`.
    bool is_a(const TypeInfo& t) const;
    // Looks a field up here, then in the parents.
    const FieldDesc* find_field(std::string_view name) const;
    // Every field of the chain, parents first.
    std::vector<const FieldDesc*> all_fields() const;
};

// The registry of object types.
TypeInfo* type_find(std::string_view name);
TypeInfo* type_by_id(int id);
const std::vector<TypeInfo*>& all_types();

template <class T>
class FieldBuilder {
public:
    explicit FieldBuilder(TypeInfo& t) : t_(t) {}
    template <class C, class M>
    FieldBuilder& add(const std::string& name, M C::*mp) {
        t_.fields.add(name, mp);
        return *this;
    }
    // Collision event with every instance of `Other` (or its children) it overlaps.
    template <class Other>
    FieldBuilder& collision(void (T::*fn)(Other& other)) {
        t_.collisions.push_back(
            {&Other::static_type(), [fn](Instance& s, Instance& o) {
                 (static_cast<T&>(s).*fn)(static_cast<Other&>(o));
             }});
        return *this;
    }
    TypeInfo& type_info() { return t_; }

private:
    TypeInfo& t_;
};

TypeInfo& register_type_info(const char* name, TypeInfo* parent,
                             std::function<std::unique_ptr<Instance>()> make);

// Whether an event named through `T` is declared below the root, by the type or an ancestor.
template <class C, class R, class... A>
constexpr bool declared_below_root(R (C::*)(A...)) {
    return !std::is_same_v<C, Instance>;
}
// The events T overrides, known from the class alone. One T hides from this context (a private
// override) counts as overridden.
template <class T>
constexpr unsigned type_events() {
    unsigned e = 0;
#define VEL_EVENT_BIT_(NAME, BIT)                                 \
    if constexpr (requires { &T::NAME; }) {                       \
        if (declared_below_root(&T::NAME)) e |= BIT;              \
    } else {                                                      \
        e |= BIT;                                                 \
    }
    VEL_EVENT_BIT_(begin_step, ev_begin_step)
    VEL_EVENT_BIT_(step, ev_step)
    VEL_EVENT_BIT_(end_step, ev_end_step)
    VEL_EVENT_BIT_(animation_end, ev_animation_end)
    VEL_EVENT_BIT_(pre_draw, ev_pre_draw)
    VEL_EVENT_BIT_(draw_begin, ev_draw_begin)
    VEL_EVENT_BIT_(draw_end, ev_draw_end)
    VEL_EVENT_BIT_(post_draw, ev_post_draw)
    VEL_EVENT_BIT_(draw_gui_begin, ev_draw_gui_begin)
    VEL_EVENT_BIT_(draw_gui, ev_draw_gui)
    VEL_EVENT_BIT_(draw_gui_end, ev_draw_gui_end)
#undef VEL_EVENT_BIT_
    return e;
}

template <class T>
TypeInfo& register_type(const char* name, TypeInfo* parent, void (*fields)(FieldBuilder<T>&)) {
    std::function<std::unique_ptr<Instance>()> make;
    if constexpr (!std::is_abstract_v<T>) make = [] { return std::unique_ptr<Instance>(new T()); };
    TypeInfo& ti = register_type_info(name, parent, std::move(make));
    ti.events = type_events<T>();
    // The type's own field list (a child without one inherits its parent's list, which the
    // parent registers).
    if constexpr (requires { typename T::vel_fields_self_; })
        if constexpr (std::is_same_v<typename T::vel_fields_self_, T>) T::template vel_add_fields_<T>(ti.fields);
    FieldBuilder<T> b(ti);
    fields(b);
    return ti;
}

// In the class body: VEL_OBJECT(obj_name, parent_class)
#define VEL_OBJECT(T, PARENT)                                                        \
public:                                                                              \
    using parent_type = PARENT;                                                      \
    static ::eng::TypeInfo& static_type();                                           \
    ::eng::TypeInfo& type_info() const override { return static_type(); }                 \
    static void reflect_fields_(::eng::FieldBuilder<T>& f);                          \
                                                                                     \
private:

// In one source file, followed by the registration body (collision handlers, computed
// fields); the fields themselves come from the class's VEL_FIELDS list:
//   VEL_REGISTER(obj_name) { f.collision<obj_other>(&obj_name::on_other); }
#define VEL_REGISTER(T)                                                              \
    ::eng::TypeInfo& T::static_type() {                                              \
        static ::eng::TypeInfo& ti = ::eng::register_type<T>(                        \
            #T, &T::parent_type::static_type(), &T::reflect_fields_);                \
        return ti;                                                                   \
    }                                                                                \
    [[maybe_unused]] static const bool vel_registered_##T = (T::static_type(), true); \
    void T::reflect_fields_([[maybe_unused]] ::eng::FieldBuilder<T>& f)

class Instance {
public:
    using parent_type = void;
    Instance();
    virtual ~Instance();
    Instance(const Instance&) = delete;
    Instance& operator=(const Instance&) = delete;
    // Every type's instances are kept in the engine's own storage (engine/core/instance_storage.h).
    static void* operator new(std::size_t n) { return instance_storage::take(n); }
    static void operator delete(void* p, std::size_t n) noexcept { instance_storage::give(p, n); }
    static void* operator new(std::size_t n, std::align_val_t a) { return ::operator new(n, a); }
    static void operator delete(void* p, std::size_t, std::align_val_t a) noexcept { ::operator delete(p, a); }

    static TypeInfo& static_type();
    virtual TypeInfo& type_info() const { return static_type(); }
    const std::string& object_name() const { return type_info().name; }
    int object_index() const { return type_info().id; }
    template <class T>
    bool is() const {
        return type_info().is_a(T::static_type());
    }

    // ---- Built-in fields ----
    int id = noone;
    tracked<double, wake_box | wake_moved> x{this, 0}, y{this, 0};
    double xstart = 0, ystart = 0;
    tracked<double, wake_moved> xprevious{this, 0}, yprevious{this, 0};
    double depth = 0;
    tracked<int, wake_box | wake_anim> sprite_index{this, -1};
    tracked<double, wake_anim> image_index{this, 0}, image_speed{this, 1};
    tracked<double> image_xscale{this, 1}, image_yscale{this, 1}, image_angle{this, 0};
    Color image_blend = c_white;
    double image_alpha = 1;
    tracked<int> mask_index{this, -1};  // -1: the sprite's own mask
    tracked<bool, wake_visible> visible{this, true};
    bool solid = false, persistent = false;
    // Kept, with all its state, through a game restart: services that live for the whole run.
    bool survives_restart = false;
    Alarms alarm{this};
    tracked<double, wake_motion> gravity{this, 0};
    double gravity_direction = 270, friction = 0;

    // Motion: speed/direction and hspeed/vspeed are kept consistent through the setters.
    double hspeed() const { return hspeed_; }
    double vspeed() const { return vspeed_; }
    double speed() const { return speed_; }
    double direction() const { return direction_; }
    void set_hspeed(double h);
    void set_vspeed(double v);
    void set_speed(double s);
    void set_direction(double d);
    void motion_set(double dir, double spd);
    void motion_add(double dir, double spd);

    // Paths (see engine/core/path.h).
    tracked<int, wake_motion> path_index{this, -1};
    tracked<double, wake_moved> path_position{this, 0}, path_positionprevious{this, 0};
    double path_speed = 0, path_scale = 1, path_orientation = 0;
    int path_endaction = 0;  // 0 stop, 1 restart, 2 continue from here, 3 reverse
    double path_xstart_ = 0, path_ystart_ = 0;  // origin of a relative path
    bool path_absolute_ = true;

    // Derived.
    int image_number() const;
    double sprite_width() const;   // drawn size (scaled)
    double sprite_height() const;
    double bbox_left() const;
    double bbox_top() const;
    double bbox_right() const;
    double bbox_bottom() const;

    // ---- Events ----
    virtual void create() {}
    virtual void destroy() {}
    virtual void cleanup() {}
    virtual void begin_step() {}
    virtual void step() {}
    virtual void end_step() {}
    virtual void alarm_event(int) {}
    virtual void user_event(int) {}
    virtual void pre_draw() {}
    virtual void draw_begin() {}
    virtual void draw() { draw_self(); }
    virtual void draw_end() {}
    virtual void post_draw() {}
    virtual void draw_gui_begin() {}
    virtual void draw_gui() {}
    virtual void draw_gui_end() {}
    virtual void room_start() {}
    virtual void room_end() {}
    virtual void game_start() {}
    virtual void animation_end() {}
    virtual void path_end() {}
    virtual void mouse_pressed() {}
    virtual void async_event(AsyncKind, const ValueMap&) {}

    // Has the sprite drawn at the instance's position, frame, scale, angle, blend, alpha.
    void draw_self();

    // Destroys at once for queries; memory is reclaimed at the end of the frame.
    void instance_destroy(bool run_destroy_event = true);
    bool is_alive() const { return alive_; }
    bool is_active() const { return active_; }

    // Named access: built-ins and every reflected field of the type chain, then the store of
    // variables the class does not declare (scripts leave results on whoever calls them).
    // A name found nowhere reads as undefined. A write to an undeclared name goes to the store;
    // it fails (false, and `why` says why) only on a malformed path, an index outside a
    // fixed-size array or into something that is not an array, or a read-only field.
    bool get_field(const std::string& path, Value& out, std::string* why = nullptr) const;
    Value field(const std::string& path) const;
    [[nodiscard]] bool set_field(const std::string& path, const Value& v, std::string* why = nullptr);
    // For code that names a variable it knows is writable: a failure is a fault in the caller,
    // reported once with the type and the name.
    void set_var(const std::string& path, const Value& v);
    // The same for a name written in the code: a declared field is reached without making a
    // string of its name (bullets read and write theirs every frame, many past the short-string size).
    bool get_field(const char* path, Value& out, std::string* why = nullptr) const;
    Value field(const char* path) const;
    [[nodiscard]] bool set_field(const char* path, const Value& v, std::string* why = nullptr);
    void set_var(const char* path, const Value& v);
    // True when the type chain declares `name` (no store lookup).
    bool declares(const std::string& name) const { return type_info().find_field(name) != nullptr; }
    // The undeclared variables, by name (dumps and tools). Their entries come from the
    // instances' free lists: instances made every turn with a variable or two of their own
    // then ask the heap for nothing.
    using VarMap = std::map<std::string, Value, std::less<std::string>,
                            instance_storage::NodeAllocator<std::pair<const std::string, Value>>>;
    const VarMap& vars() const { return vars_; }

    uint64_t creation_order() const { return creation_order_; }

private:
    friend class World;
    friend class CollisionGrid;
    template <class T, unsigned W>
    friend class tracked;
    friend class Alarms;
    // Tells the world's passes named by `w` (wake_* bits past the box) to look at it; out of line.
    void wake(unsigned w);
    void motion_woken() {
        if (in_world_ && !(rolled_ & (1u << roll_motion))) wake(wake_motion);
    }
    unsigned rolled_ = 0;     // the passes (1 << Roll) that list it
    unsigned events_ = 0;     // its type's events
    bool in_world_ = false;   // listed by the world (not made yet, or kept by a room left)
    // Activeness when a pass began, for an instance that the pass did not list then.
    uint32_t toggled_in_ = 0;
    bool active_when_toggled_ = true;
    // The collision grid's record of this instance (engine/core/collision_grid.cpp).
    struct GridSlot {
        int cx0 = 0, cy0 = 0, cx1 = -1, cy1 = -1;  // cells it is listed in; none when cx1 < cx0
        int dirty_at = -1;                         // place in the grid's dirty list
        int big_at = -1;                           // place in the list of boxes too big for cells
        int member_at = -1;                        // place in the grid's members: box writes are noted
        uint32_t stamp = 0;                        // last query that met it
    } grid_;
    void box_changed();  // the slow path, out of line
    int draw_at_ = -1;   // its place in the world's kept draw order, if it has one
    uint32_t drawn_ = 0;  // the last draw phase that saw it visible
    double hspeed_ = 0, vspeed_ = 0, speed_ = 0, direction_ = 0;
    VarMap vars_;
    bool alive_ = true;
    bool active_ = true;
    bool created_ = false;
    uint64_t creation_order_ = 0;
};

// True while the collision grid lists instances: until a query needs it, a write costs one test.
extern bool collision_grid_on;

template <class T, unsigned W>
inline void tracked<T, W>::touch() {
    if constexpr ((W & wake_box) != 0)
        if (collision_grid_on && owner_ && owner_->grid_.member_at >= 0 && owner_->grid_.dirty_at < 0)
            owner_->box_changed();
    // A pass's bit in `rolled_` is its wake bit shifted down by one.
    constexpr unsigned rolls = (W & ~unsigned(wake_box)) >> 1;
    if constexpr (rolls != 0)
        if (owner_ && owner_->in_world_ && (owner_->rolled_ & rolls) != rolls) owner_->wake(W & ~unsigned(wake_box));
}
inline void Alarms::wake() {
    if (owner_ && owner_->in_world_ && !(owner_->rolled_ & (1u << roll_alarm))) owner_->wake(wake_alarm);
}

// Reflection: the field reads and writes as its value.
template <class T, unsigned W>
inline Value to_value(const tracked<T, W>& t) {
    return to_value(t.get());
}
template <class T, unsigned W>
inline void from_value(const Value& v, tracked<T, W>& t) {
    T x;
    from_value(v, x);
    t = x;
}

}  // namespace eng
