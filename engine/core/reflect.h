// Named access to typed fields: tweens, scene commands, room settings, dumps and the
// harness address fields by name, so each type (and the game state) lists its fields once.
#pragma once
#include <array>
#include <functional>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/value.h"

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
inline void from_value(const Value& v, int& i) { i = int(v.num()); }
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

// Element access into array-like members, so "global.flag[21]" can be read and set
// without copying the whole array.
template <class T>
struct is_indexable : std::false_type {};
template <class T>
struct is_indexable<std::vector<T>> : std::true_type {};
template <class T, size_t N>
struct is_indexable<std::array<T, N>> : std::true_type {};

struct FieldDesc {
    std::string name;
    std::function<Value(const void*)> get;
    std::function<void(void*, const Value&)> set;
    // Only for array-like members; null otherwise.
    std::function<Value(const void*, size_t)> get_at;
    std::function<void(void*, size_t, const Value&)> set_at;
    std::function<size_t(const void*)> size;
};

class FieldTable {
public:
    template <class C, class M>
    void add(const std::string& name, M C::*mp) {
        FieldDesc d;
        d.name = name;
        d.get = [mp](const void* o) { return to_value(static_cast<const C*>(o)->*mp); };
        d.set = [mp](void* o, const Value& v) { from_value(v, static_cast<C*>(o)->*mp); };
        if constexpr (is_indexable<M>::value) {
            d.get_at = [mp](const void* o, size_t i) -> Value {
                const auto& a = static_cast<const C*>(o)->*mp;
                return i < a.size() ? to_value(a[i]) : Value();
            };
            d.set_at = [mp](void* o, size_t i, const Value& v) {
                auto& a = static_cast<C*>(o)->*mp;
                if constexpr (requires { a.resize(1); }) {
                    if (i >= a.size()) a.resize(i + 1);
                }
                if (i < a.size()) from_value(v, a[i]);
            };
            d.size = [mp](const void* o) { return (static_cast<const C*>(o)->*mp).size(); };
        }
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
    const FieldDesc* find(const std::string& name) const;
    const std::vector<FieldDesc>& all() const { return fields_; }

private:
    void add_desc(FieldDesc d);
    std::vector<FieldDesc> fields_;
};

// "name", "name[3]" or "name[3][1]" split into the field and its indices.
struct FieldPath {
    std::string name;
    std::vector<size_t> index;
    bool ok = true;
};
FieldPath parse_field_path(const std::string& s);

// Reads and writes through a table by path; false when the path names nothing.
bool reflect_get(const FieldTable& t, const void* obj, const std::string& path, Value& out);
bool reflect_set(const FieldTable& t, void* obj, const std::string& path, const Value& v);

}  // namespace eng

namespace eng {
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
