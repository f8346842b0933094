/*
 * Reads and writes an object's fields by a textual path. The path is split into a field name and
 * indices, the name is looked up in a FieldTable, and the functions stored in that entry do the
 * access. Both reflect_get and reflect_set return false before touching the object when the path
 * is malformed or names no field.
 */
#include "engine/core/reflect.h"

#include <cctype>

namespace eng {

// A name added again replaces the earlier entry in its place, so names stay unique and the order
// holds.
void FieldTable::add_desc(FieldDesc d) {
    for (auto& f : fields_)
        if (f.name == d.name) {
            f = std::move(d);
            return;
        }
    fields_.push_back(std::move(d));
}

// The pointer is into the table's vector; adding a field later can invalidate it.
const FieldDesc* FieldTable::find(const std::string& name) const {
    for (const auto& f : fields_)
        if (f.name == name) return &f;
    return nullptr;
}

FieldPath parse_field_path(const std::string& s) {
    FieldPath p;
    size_t b = s.find('[');
    p.name = s.substr(0, b);
    while (b != std::string::npos) {
        size_t e = s.find(']', b);
        // Catches a bracket left open and an empty pair, as in "flag[" and "flag[]".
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
            v = v * 10 + size_t(s[i] - '0');
        }
        p.index.push_back(v);
        // Goes on only when another '[' follows directly: "a[3][1]" gives 3 and 1, while "a[3]x"
        // is marked not ok.
        b = e + 1 < s.size() ? (s[e + 1] == '[' ? e + 1 : std::string::npos) : std::string::npos;
        if (b == std::string::npos && e + 1 < s.size()) p.ok = false;
    }
    return p;
}

bool reflect_get(const FieldTable& t, const void* obj, const std::string& path, Value& out) {
    FieldPath p = parse_field_path(path);
    if (!p.ok) return false;
    const FieldDesc* f = t.find(p.name);
    if (!f) return false;
    if (p.index.empty()) {
        out = f->get(obj);
        return true;
    }
    // An index past the end reads as an empty Value, and the call still returns true.
    Value v = f->get_at ? f->get_at(obj, p.index[0]) : f->get(obj).arr().size() > p.index[0]
                                                          ? f->get(obj).arr()[p.index[0]]
                                                          : Value();
    for (size_t k = 1; k < p.index.size(); ++k)
        v = p.index[k] < v.arr().size() ? v.arr()[p.index[k]] : Value();
    out = v;
    return true;
}

bool reflect_set(const FieldTable& t, void* obj, const std::string& path, const Value& v) {
    FieldPath p = parse_field_path(path);
    if (!p.ok) return false;
    const FieldDesc* f = t.find(p.name);
    if (!f || !f->set) return false;
    if (p.index.empty()) {
        f->set(obj, v);
        return true;
    }
    if (p.index.size() == 1 && f->set_at) {
        f->set_at(obj, p.index[0], v);
        return true;
    }
    // Nested or Value-held arrays: read, change, write back.
    Value whole = f->get(obj);
    Value* cur = &whole;
    for (size_t idx : p.index) cur = &(*cur)[idx];
    *cur = v;
    if (f->set_at && p.index.size() > 1) {
        // Just the one outer element is fetched, changed and stored: for "a[3][1]" that is a[3],
        // with its entry 1 replaced.
        Value outer = f->get_at(obj, p.index[0]);
        Value* c = &outer;
        for (size_t k = 1; k < p.index.size(); ++k) c = &(*c)[p.index[k]];
        *c = v;
        f->set_at(obj, p.index[0], outer);
    } else {
        f->set(obj, whole);
    }
    return true;
}

}  // namespace eng
