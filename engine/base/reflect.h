// Named access to typed fields: tweens, scene commands, room settings, dumps and the
// harness address fields by name, so each type (and the game state) lists its fields once.
#pragma once
#include <array>
#include <functional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/base/value.h"

namespace eng {

// Conversions between typed members and Value.
inline Value to_value(double d) { return Value(d); }
inline Value to_value(float d) { return Value(double(d)); }
inline Value to_value(int i) { return Value(i); }
inline Value to_value(bool b) { return Value(b); }
inline Value to_value(const std::string& s) { return Value(s); }
inline Value to_value(const Value& v) { return v; }
template <class T>
Value to_value(const std::vector<T>& v) {
    ValueArray a;
    a.reserve(v.size());
    for (const auto& e : v) a.push_back(to_value(e));
    return Value(std::move(a));
}
template <class T, size_t N>
Value to_value(const std::array<T, N>& v) {
    ValueArray a;
    a.reserve(N);
    for (const auto& e : v) a.push_back(to_value(e));
    return Value(std::move(a));
}

inline void from_value(const Value& v, double& d) { d = v.num(); }
inline void from_value(const Value& v, float& d) { d = float(v.num()); }
// Out-of-range and NaN numbers land on the nearest int (0 for NaN) instead of an undefined cast.
void from_value(const Value& v, int& i);
inline void from_value(const Value& v, bool& b) { b = v.num() > 0.5; }
inline void from_value(const Value& v, std::string& s) { s = v.str(); }
inline void from_value(const Value& v, Value& out) { out = v; }
template <class T>
void from_value(const Value& v, std::vector<T>& out) {
    const auto& a = v.arr();
    out.resize(a.size());
    for (size_t i = 0; i < a.size(); ++i) from_value(a[i], out[i]);
}
template <class T, size_t N>
void from_value(const Value& v, std::array<T, N>& out) {
    const auto& a = v.arr();
    for (size_t i = 0; i < N && i < a.size(); ++i) from_value(a[i], out[i]);
}

// Longest array a write past the end may grow a dynamic array to; a script cannot grow a
// fixed-size member at all.
constexpr size_t max_grown_array = size_t(1) << 16;

// Walks `idx` into a dynamic value and writes `v` there; a number or undefined on the way
// becomes an array (the game's arrays grow on write), up to max_grown_array elements.
bool value_set_path(Value& root, const size_t* idx, size_t n, const Value& v, std::string* why);
// Reads through `idx`; past the end is undefined. False (with why) when something on the way
// is not an array.
bool value_get_path(const Value& root, const size_t* idx, size_t n, Value& out, std::string* why);

namespace detail {
template <class T>
struct is_std_array : std::false_type {};
template <class T, size_t N>
struct is_std_array<std::array<T, N>> : std::true_type {};
template <class T>
struct is_std_vector : std::false_type {};
template <class T>
struct is_std_vector<std::vector<T>> : std::true_type {};

void index_error(std::string* why, size_t i, size_t size);
void not_array_error(std::string* why);

template <class M>
bool set_path(M& m, const size_t* idx, size_t n, const Value& v, std::string* why) {
    if (n == 0) {
        from_value(v, m);
        return true;
    }
    if constexpr (is_std_array<M>::value || is_std_vector<M>::value) {
        if (idx[0] >= m.size()) {
            index_error(why, idx[0], m.size());
            return false;
        }
        return set_path(m[idx[0]], idx + 1, n - 1, v, why);
    } else if constexpr (std::is_same_v<M, Value>) {
        return value_set_path(m, idx, n, v, why);
    } else {
        not_array_error(why);
        return false;
    }
}
template <class M>
bool get_path(const M& m, const size_t* idx, size_t n, Value& out, std::string* why) {
    if (n == 0) {
        out = to_value(m);
        return true;
    }
    if constexpr (is_std_array<M>::value || is_std_vector<M>::value) {
        if (idx[0] >= m.size()) {
            out = Value();
            return true;
        }
        return get_path(m[idx[0]], idx + 1, n - 1, out, why);
    } else if constexpr (std::is_same_v<M, Value>) {
        return value_get_path(m, idx, n, out, why);
    } else {
        not_array_error(why);
        return false;
    }
}
}  // namespace detail

struct FieldDesc {
    std::string name;
    std::function<Value(const void*)> get;
    std::function<void(void*, const Value&)> set;  // null for read-only fields
    // Element access through indices ("flag[21]", "spell[1][3]") without copying the whole
    // member; null for computed fields, which take no index.
    std::function<bool(const void*, const size_t*, size_t, Value&, std::string*)> get_path;
    std::function<bool(void*, const size_t*, size_t, const Value&, std::string*)> set_path;
};

class FieldTable {
public:
    template <class C, class M>
    void add(const std::string& name, M C::*mp) {
        FieldDesc d;
        d.name = name;
        d.get = [mp](const void* o) { return to_value(static_cast<const C*>(o)->*mp); };
        d.set = [mp](void* o, const Value& v) { from_value(v, static_cast<C*>(o)->*mp); };
        d.get_path = [mp](const void* o, const size_t* idx, size_t n, Value& out, std::string* why) {
            return detail::get_path(static_cast<const C*>(o)->*mp, idx, n, out, why);
        };
        d.set_path = [mp](void* o, const size_t* idx, size_t n, const Value& v, std::string* why) {
            return detail::set_path(static_cast<C*>(o)->*mp, idx, n, v, why);
        };
        add_desc(std::move(d));
    }
    // A computed field (a setter that keeps other fields consistent, e.g. speed).
    void add_computed(const std::string& name, std::function<Value(const void*)> get,
                      std::function<void(void*, const Value&)> set) {
        FieldDesc d;
        d.name = name;
        d.get = std::move(get);
        d.set = std::move(set);
        add_desc(std::move(d));
    }
    const FieldDesc* find(std::string_view name) const;
    const std::vector<FieldDesc>& all() const { return fields_; }

private:
    void add_desc(FieldDesc d);
    std::vector<FieldDesc> fields_;
};

// "name", "name[3]" or "name[3][1]" split into the field and its indices.
// A path's indices: game code reads "name[k]" paths every frame, so the first few are kept
// in place and only deeper paths use the heap.
class FieldPathIndex {
public:
    void push_back(size_t v) {
        if (heap_.empty() && n_ < kInline) {
            inline_[n_++] = v;
            return;
        }
        if (heap_.empty()) heap_.assign(inline_, inline_ + n_);
        heap_.push_back(v);
        ++n_;
    }
    bool empty() const { return n_ == 0; }
    size_t size() const { return n_; }
    const size_t* data() const { return heap_.empty() ? inline_ : heap_.data(); }

private:
    static constexpr size_t kInline = 4;
    size_t inline_[kInline] = {};
    size_t n_ = 0;
    std::vector<size_t> heap_;
};

struct FieldPath {
    std::string name;
    FieldPathIndex index;
    bool ok = true;
};
FieldPath parse_field_path(const std::string& s);

// Reads and writes through a table by path; false when the path names nothing in the table,
// is malformed, indexes past the end of a fixed-size array or into something that is not an
// array, or writes a read-only field. `why` (when given) says which.
bool reflect_get(const FieldTable& t, const void* obj, const std::string& path, Value& out,
                 std::string* why = nullptr);
bool reflect_set(const FieldTable& t, void* obj, const std::string& path, const Value& v,
                 std::string* why = nullptr);
// The same on an already split path whose name the table holds.
bool reflect_get(const FieldDesc& f, const void* obj, const FieldPath& p, Value& out, std::string* why);
bool reflect_set(const FieldDesc& f, void* obj, const FieldPath& p, const Value& v, std::string* why);

}  // namespace eng

// ---- Fields declared once ----
// A type lists its reflected fields in one X-macro, each entry X(type, name, initial value); a
// type holding a comma goes in parentheses:
//   #define OBJ_THING_FIELDS(X) X(double, con, 0) X((std::array<double, 3>), spot, {})
// and the class body says VEL_FIELDS(obj_thing, OBJ_THING_FIELDS), which declares the typed
// members and the table entries from the same list, so the two cannot drift. A trailing
// underscore keeps a name that is a C++ keyword ("char_" is the field "char").
#define VEL_UNPAREN(...) VEL_UNPAREN_A_(VEL_UNPAREN_EAT_ __VA_ARGS__)
#define VEL_UNPAREN_EAT_(...) VEL_UNPAREN_EAT_ __VA_ARGS__
#define VEL_UNPAREN_A_(...) VEL_UNPAREN_B_(__VA_ARGS__)
#define VEL_UNPAREN_B_(...) VEL_UNPAREN_NO_##__VA_ARGS__
#define VEL_UNPAREN_NO_VEL_UNPAREN_EAT_

#define VEL_DECLARE_FIELD_(TYPE, NAME, ...) VEL_UNPAREN(TYPE) NAME = __VA_ARGS__;
#define VEL_ADD_FIELD_(TYPE, NAME, ...) \
    ::eng::add_field<Owner_>(table_, ::eng::reflected_name(#NAME), &vel_fields_self_::NAME);

#define VEL_FIELDS(SELF, LIST)                                     \
    LIST(VEL_DECLARE_FIELD_)                                       \
    using vel_fields_self_ = SELF;                                 \
    template <class Owner_>                                        \
    static void vel_add_fields_(::eng::FieldTable& table_) {       \
        LIST(VEL_ADD_FIELD_)                                       \
    }

namespace eng {
// The field name a member stands for: "char_" is "char".
inline std::string reflected_name(const char* member) {
    std::string s(member);
    if (s.size() > 1 && s.back() == '_') s.pop_back();
    return s;
}

// Registers a member of a base part `C` of the struct `Owner` in Owner's table.
template <class Owner, class C, class M>
void add_field(FieldTable& t, const std::string& name, M C::*mp) {
    t.add(name, static_cast<M Owner::*>(mp));
}

// The game's global state, reachable by name from the harness, dumps and tweens.
void set_game_state(const FieldTable* fields, void* state);
const FieldTable* game_state_fields();
void* game_state();
}  // namespace eng
