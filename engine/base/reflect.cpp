/*
 * Reads and writes a typed field, or an element inside it, by a text path such as "spell[1][3]".
 * The path is split into a name and indices, the name is looked up in a FieldTable, and the
 * functions of the FieldDesc found there work on the untyped object, which must be of the type the
 * table was built for. Indices into a dynamic Value are walked by value_get_path and
 * value_set_path. Failures return false and give the reason in `why` unless it is null.
 */
#include "engine/base/reflect.h"

#include <cctype>
#include <climits>
#include <cmath>

#include "engine/base/mathx.h"

namespace eng {

void from_value(const Value& v, int& i) {
    i = to_int(v.num());
}

namespace detail {
void index_error(std::string* why, size_t i, size_t size) {
    if (why) *why = "index " + std::to_string(i) + " is outside the array (size " + std::to_string(size) + ")";
}
void not_array_error(std::string* why) {
    if (why) *why = "an index on something that is not an array";
}
}  // namespace detail

bool value_set_path(Value& root, const size_t* idx, size_t n, const Value& v, std::string* why) {
    // Check the whole path first, so a refused write leaves nothing half-grown.
    const Value* look = &root;
    for (size_t k = 0; k < n; ++k) {
        // A null `look` stands for an element that does not exist yet, which the write below can
        // make into an array. A string, map or reference would lose its content, so it is refused.
        if (look && !look->is_array() && !look->is_undefined() && !look->is_number()) {
            detail::not_array_error(why);
            return false;
        }
        size_t size = look && look->is_array() ? look->arr().size() : 0;
        // Only growth is limited: index 70000 is accepted in an array that already has 70001
        // elements, but refused in a shorter one.
        if (idx[k] >= size && idx[k] >= max_grown_array) {
            if (why)
                *why = "index " + std::to_string(idx[k]) + " would grow the array past " +
                       std::to_string(max_grown_array) + " elements";
            return false;
        }
        look = idx[k] < size ? &look->arr()[idx[k]] : nullptr;
    }
    Value* cur = &root;
    // operator[] makes the missing arrays and elements, so writing at [2][0] of an undefined value
    // leaves three elements, the last a one-element array.
    for (size_t k = 0; k < n; ++k) cur = &(*cur)[idx[k]];
    *cur = v;
    return true;
}

bool value_get_path(const Value& root, const size_t* idx, size_t n, Value& out, std::string* why) {
    const Value* cur = &root;
    for (size_t k = 0; k < n; ++k) {
        // A number, undefined or a reference gives undefined under an index, as an unwritten
        // element does; text and maps are errors.
        if (!cur->is_array()) {
            if (cur->is_string() || cur->is_map()) {
                detail::not_array_error(why);
                return false;
            }
            out = Value();
            return true;
        }
        if (idx[k] >= cur->arr().size()) {
            out = Value();
            return true;
        }
        cur = &cur->arr()[idx[k]];
    }
    out = *cur;
    return true;
}

void FieldTable::add_desc(FieldDesc d) {
    // A name added again replaces the earlier entry in its old position, so names stay unique.
    for (auto& f : fields_)
        if (f.name == d.name) {
            f = std::move(d);
            return;
        }
    fields_.push_back(std::move(d));
}

// The pointer goes into the vector, so adding a field later can leave it dangling.
const FieldDesc* FieldTable::find(std::string_view name) const {
    for (const auto& f : fields_)
        if (f.name == name) return &f;
    return nullptr;
}

FieldPath parse_field_path(const std::string& s) {
    // Longer indices saturate here (far past any array) instead of wrapping around.
    constexpr size_t saturated = size_t(1) << 60;
    FieldPath p;
    size_t b = s.find('[');
    p.name = s.substr(0, b);
    if (p.name.empty()) p.ok = false;
    while (b != std::string::npos) {
        size_t e = s.find(']', b);
        if (e == std::string::npos || e == b + 1) {
            p.ok = false;
            return p;
        }
        size_t v = 0;
        for (size_t i = b + 1; i < e; ++i) {
            if (!std::isdigit(static_cast<unsigned char>(s[i]))) {
                p.ok = false;
                return p;
            }
            // Testing before multiplying keeps the product in range, and a value that reaches 2^60
            // stays there for the remaining digits.
            v = v >= saturated / 10 ? saturated : v * 10 + size_t(s[i] - '0');
        }
        p.index.push_back(v);
        // After a ']' comes the end or another '['. In "a[1]x" the loop stops and the next line
        // marks the path bad.
        b = e + 1 < s.size() ? (s[e + 1] == '[' ? e + 1 : std::string::npos) : std::string::npos;
        if (b == std::string::npos && e + 1 < s.size()) p.ok = false;
    }
    return p;
}

namespace {
bool bad_path(std::string* why, const std::string& path) {
    if (why) *why = "malformed field path '" + path + "'";
    return false;
}
bool no_field(std::string* why, const std::string& name) {
    if (why) *why = "no field named '" + name + "'";
    return false;
}
}  // namespace

bool reflect_get(const FieldDesc& f, const void* obj, const FieldPath& p, Value& out, std::string* why) {
    if (p.index.empty()) {
        out = f.get(obj);
        return true;
    }
    if (!f.get_path) {
        detail::not_array_error(why);
        return false;
    }
    return f.get_path(obj, p.index.data(), p.index.size(), out, why);
}

bool reflect_set(const FieldDesc& f, void* obj, const FieldPath& p, const Value& v, std::string* why) {
    // Tested before the indices, so a read-only field gives this reason with or without an index.
    if (!f.set) {
        if (why) *why = "'" + f.name + "' is read-only";
        return false;
    }
    if (p.index.empty()) {
        f.set(obj, v);
        return true;
    }
    if (!f.set_path) {
        detail::not_array_error(why);
        return false;
    }
    return f.set_path(obj, p.index.data(), p.index.size(), v, why);
}

bool reflect_get(const FieldTable& t, const void* obj, const std::string& path, Value& out, std::string* why) {
    FieldPath p = parse_field_path(path);
    if (!p.ok) return bad_path(why, path);
    const FieldDesc* f = t.find(p.name);
    if (!f) return no_field(why, p.name);
    return reflect_get(*f, obj, p, out, why);
}

bool reflect_set(const FieldTable& t, void* obj, const std::string& path, const Value& v, std::string* why) {
    FieldPath p = parse_field_path(path);
    if (!p.ok) return bad_path(why, path);
    const FieldDesc* f = t.find(p.name);
    if (!f) return no_field(why, p.name);
    return reflect_set(*f, obj, p, v, why);
}

}  // namespace eng
