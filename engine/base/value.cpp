/*
 * Converts, compares and gives access to the content of a Value, which holds one of six kinds. The
 * const readers fall back to a default, such as 0 or an empty array, when the content is of
 * another kind. The non-const arr, dict and operator[] instead replace such content with a new
 * empty container, so even looking through them can change the value.
 */
#include "engine/base/value.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace eng {

std::string number_to_string(double d) {
    if (std::isnan(d)) return "nan";
    if (std::isinf(d)) return d > 0 ? "inf" : "-inf";
    // The size test also keeps the cast in range. 2.0 gives "2", while 1e15 takes the general path
    // below and gives "1e+15".
    if (d == std::floor(d) && std::fabs(d) < 1e15) {
        // Exact as a 64-bit integer (and -0 comes out "0"); far cheaper than printf, which a
        // save file of thousands of numbers feels.
        char buf[32];
        auto r = std::to_chars(buf, buf + sizeof buf, static_cast<long long>(d));
        return std::string(buf, r.ptr);
    }
    char buf[64];
    auto r = std::to_chars(buf, buf + sizeof buf, d);
    return std::string(buf, r.ptr);
}

double Value::num() const {
    // The case numbers follow the order of the variant's types: undefined, number, string,
    // reference, array, map. Reordering those types would break the switches here.
    switch (v_.index()) {
        case 1: return std::get<double>(v_);
        case 2: {
            const auto& s = std::get<std::string>(v_);
            char* end = nullptr;
            double d = std::strtod(s.c_str(), &end);
            // A leading number counts and the rest is ignored: "12abc" gives 12, "abc" gives 0.
            return end == s.c_str() ? 0.0 : d;
        }
        case 3: return std::get<Ref>(v_).id;
        default: return 0.0;
    }
}

std::string Value::str() const {
    switch (v_.index()) {
        case 0: return "undefined";
        case 1: return number_to_string(std::get<double>(v_));
        case 2: return std::get<std::string>(v_);
        case 3: return number_to_string(std::get<Ref>(v_).id);
        case 4: {
            std::string s = "[";
            const auto& a = arr();
            for (size_t i = 0; i < a.size(); ++i) s += (i ? "," : "") + a[i].str();
            return s + "]";
        }
        default: {
            std::string s = "{";
            bool first = true;
            for (const auto& [k, v] : dict()) {
                s += (first ? "" : ",") + k + ":" + v.str();
                first = false;
            }
            return s + "}";
        }
    }
}

const std::string& Value::string_ref() const {
    static const std::string empty;
    return is_string() ? std::get<std::string>(v_) : empty;
}

ValueArray& Value::arr() {
    if (!is_array()) v_ = std::make_shared<ValueArray>();
    return *std::get<4>(v_);
}
const ValueArray& Value::arr() const {
    static const ValueArray empty;
    return is_array() ? *std::get<4>(v_) : empty;
}
ValueMap& Value::dict() {
    if (!is_map()) v_ = std::make_shared<ValueMap>();
    return *std::get<5>(v_);
}
const ValueMap& Value::dict() const {
    static const ValueMap empty;
    return is_map() ? *std::get<5>(v_) : empty;
}

Value& Value::operator[](size_t i) {
    auto& a = arr();
    // Index 3 on an empty array makes four elements. Growing may move them, so references taken
    // earlier can dangle.
    if (i >= a.size()) a.resize(i + 1);
    return a[i];
}
Value& Value::operator[](const std::string& k) { return dict()[k]; }

bool Value::operator==(const Value& o) const {
    // Other kinds do not mix: the string "1" is not equal to the number 1.
    if (v_.index() != o.v_.index()) {
        // A number and a reference with the same id compare equal, as ids are numbers.
        if ((is_number() || is_ref()) && (o.is_number() || o.is_ref())) return num() == o.num();
        return false;
    }
    switch (v_.index()) {
        case 0: return true;
        case 1: return std::get<double>(v_) == std::get<double>(o.v_);
        case 2: return std::get<std::string>(v_) == std::get<std::string>(o.v_);
        case 3: return std::get<Ref>(v_) == std::get<Ref>(o.v_);
        // Compares the elements, not the shared pointers, so two arrays built separately can be
        // equal.
        case 4: return arr() == o.arr();
        default: return dict() == o.dict();
    }
}

}  // namespace eng
