/*
 * Turns JSON text into engine Values and back, with a nlohmann document as the step between.
 * Parsed text goes through parse_bounded, which drives BoundedBuilder with the library's parser
 * events; the file readers load the bytes first and then take the same path. json_decode walks the
 * finished document into a Value, while json_encode builds a document from a Value and dumps it.
 * The nesting limit is applied during parsing, so json_to_value recurses no deeper than that on a
 * document read here.
 */
#include "engine/io/json.h"

#include <cmath>
#include <string>
#include <unordered_map>
#include <vector>
#include <nlohmann/json.hpp>

#include "engine/io/files.h"

namespace eng {
namespace {

// Builds the document from the parser's events, as nlohmann's own builder does, but with the
// depth bounded (walking deeper input later would recurse without bound) and in linear time:
// the library's filtering parser and its insertion-ordered objects look up every key among
// the keys before it, which made a flat catalogue of 10^5 entries take minutes.
template <class J>
class BoundedBuilder {
public:
    using number_integer_t = typename J::number_integer_t;
    using number_unsigned_t = typename J::number_unsigned_t;
    using number_float_t = typename J::number_float_t;
    using string_t = typename J::string_t;
    using binary_t = typename J::binary_t;

    // Events write straight into `root`, so it must outlive the builder.
    explicit BoundedBuilder(J& root) : root_(root) {}
    bool too_deep = false;
    // Filled by parse_error; a stop for depth leaves it empty and sets too_deep instead.
    std::string error;

    bool null() { return put(J(nullptr)); }
    bool boolean(bool v) { return put(J(v)); }
    bool number_integer(number_integer_t v) { return put(J(v)); }
    bool number_unsigned(number_unsigned_t v) { return put(J(v)); }
    bool number_float(number_float_t v, const string_t&) { return put(J(v)); }
    bool string(string_t& v) { return put(J(std::move(v))); }
    bool binary(binary_t& v) { return put(J::binary(std::move(v))); }
    bool start_object(size_t) { return open(J::object()); }
    bool start_array(size_t) { return open(J::array()); }
    // The key waits in key_ until its value comes. Nested objects can share the one field, because
    // place() has used the outer key before the inner object's first key arrives.
    bool key(string_t& k) {
        key_ = std::move(k);
        return true;
    }
    bool end_object() {
        stack_.pop_back();
        return true;
    }
    bool end_array() {
        stack_.pop_back();
        return true;
    }
    bool parse_error(size_t, const std::string&, const nlohmann::detail::exception& ex) {
        error = ex.what();
        return false;
    }

private:
    // `value` points into the parent container. It stays valid because only the innermost
    // container grows, so the parent's elements do not move while a child is open.
    struct Open {
        J* value;
        std::unordered_map<std::string, size_t> keys;  // objects: where each key stands
    };
    // Places `v` in the innermost open container (or as the root); gives where it went.
    J* place(J&& v) {
        if (stack_.empty()) {
            root_ = std::move(v);
            return &root_;
        }
        Open& top = stack_.back();
        if (top.value->is_array()) {
            auto& a = top.value->template get_ref<typename J::array_t&>();
            a.push_back(std::move(v));
            return &a.back();
        }
        auto& o = top.value->template get_ref<typename J::object_t&>();
        // The insertion-ordered object type has a Container, a vector of pairs; the plain one is a
        // std::map and takes the other branch.
        if constexpr (requires { typename J::object_t::Container; }) {
            // A repeated key keeps its first place and takes the last value, as the library does.
            auto [at, fresh] = top.keys.try_emplace(key_, o.size());
            // {"a":1,"b":2,"a":3} finds the second "a" at place 0 and overwrites it, giving a=3,
            // b=2.
            if (!fresh) {
                J& slot = (o.begin() + long(at->second))->second;
                slot = std::move(v);
                return &slot;
            }
            // Appending through the vector base skips the ordered map's own search for duplicates;
            // top.keys has just shown that the key is new. The places it holds match the vector
            // because entries are only added at the end.
            auto& vec = static_cast<typename J::object_t::Container&>(o);
            vec.emplace_back(std::move(key_), std::move(v));
            return &vec.back().second;
        } else {
            J& slot = o[std::move(key_)];
            slot = std::move(v);
            return &slot;
        }
    }
    bool put(J&& v) {
        place(std::move(v));
        return true;
    }
    bool open(J&& v) {
        // With 512 containers open the next one is refused before it is placed, and returning
        // false makes the parser stop.
        if (stack_.size() >= size_t(json_max_depth)) {
            too_deep = true;
            return false;
        }
        // This has to come before the push, since place() takes the top of the stack as the
        // parent.
        J* at = place(std::move(v));
        stack_.push_back(Open{at, {}});
        return true;
    }
    J& root_;
    std::vector<Open> stack_;
    std::string key_;
};

template <class J>
bool parse_bounded(const char* b, const char* e, const std::string& what, J& out,
                   std::string& error) {
    out = J();
    try {
        // Built apart and moved to `out` only when whole, so a failed parse leaves a null document
        // there and not half of one.
        J j;
        BoundedBuilder<J> builder(j);
        // sax_parse is strict by default: text after the document is an error, and so is empty
        // input.
        if (J::sax_parse(b, e, &builder)) {
            out = std::move(j);
            return true;
        }
        if (builder.too_deep)
            error = what + ": nested deeper than " + std::to_string(json_max_depth) + " levels";
        else
            error = what + ": not valid JSON" + (builder.error.empty() ? "" : " (" + builder.error + ")");
    } catch (const std::exception& ex) {
        error = what + ": not valid JSON (" + ex.what() + ")";
    }
    out = J();
    return false;
}

template <class J>
bool read_file(const std::string& path, J& out, std::string& error, size_t limit) {
    std::string text, why;
    if (!file_read_all(path, text, limit, &why)) {
        out = J();
        error = path + ": " + why;
        return false;
    }
    return parse_bounded(text.data(), text.data() + text.size(), path, out, error);
}

}  // namespace

bool json_read_file(const std::string& path, nlohmann::json& out, std::string& error,
                    size_t limit) {
    return read_file(path, out, error, limit);
}
// Same reading, but objects keep the key order of the file, where nlohmann::json sorts them by
// name.
bool json_read_file(const std::string& path, nlohmann::ordered_json& out, std::string& error,
                    size_t limit) {
    return read_file(path, out, error, limit);
}
bool json_parse_text(const std::string& text, const std::string& what, nlohmann::json& out,
                     std::string& error) {
    return parse_bounded(text.data(), text.data() + text.size(), what, out, error);
}
bool json_parse_text(const std::string& text, const std::string& what,
                     nlohmann::ordered_json& out, std::string& error) {
    return parse_bounded(text.data(), text.data() + text.size(), what, out, error);
}

// Recurses through arrays and maps. Object keys come out sorted by name, whatever order the map
// gives them in.
nlohmann::json value_to_json(const Value& v) {
    if (v.is_number() || v.is_ref()) {
        double d = v.num();
        if (!std::isfinite(d)) return nullptr;
        // Whole numbers as integers, so files read "3" and not "3.0".
        if (d == std::floor(d) && std::fabs(d) < 9007199254740992.0)
            return nlohmann::json(static_cast<long long>(d));
        // Fractions and magnitudes from 9007199254740992 up stay doubles; a value such as 1e300
        // would not fit the long long cast above.
        return nlohmann::json(d);
    }
    if (v.is_string()) return nlohmann::json(v.string_ref());
    if (v.is_array()) {
        nlohmann::json a = nlohmann::json::array();
        for (const Value& e : v.arr()) a.push_back(value_to_json(e));
        return a;
    }
    if (v.is_map()) {
        nlohmann::json o = nlohmann::json::object();
        for (const auto& [k, e] : v.dict()) o[k] = value_to_json(e);
        return o;
    }
    // Undefined, and any kind not handled above, becomes null.
    return nullptr;
}

// The way back is not exact for every kind: true is read as 1 and would be written again as 1.
Value json_to_value(const nlohmann::json& j) {
    switch (j.type()) {
        case nlohmann::json::value_t::object: {
            ValueMap m;
            for (auto it = j.begin(); it != j.end(); ++it) m[it.key()] = json_to_value(*it);
            return Value(std::move(m));
        }
        case nlohmann::json::value_t::array: {
            ValueArray a;
            a.reserve(j.size());
            for (const auto& e : j) a.push_back(json_to_value(e));
            return Value(std::move(a));
        }
        case nlohmann::json::value_t::string:
            return Value(j.get<std::string>());
        case nlohmann::json::value_t::boolean:
            return Value(j.get<bool>() ? 1.0 : 0.0);
        // The parser reports negative whole numbers as integer and the others as unsigned. Both
        // become doubles, so 9007199254740993 rounds to 9007199254740992.
        case nlohmann::json::value_t::number_integer:
            return Value(double(j.get<long long>()));
        case nlohmann::json::value_t::number_unsigned:
            return Value(double(j.get<unsigned long long>()));
        case nlohmann::json::value_t::number_float:
            return Value(j.get<double>());
        default:
            return Value();
    }
}

std::string json_encode(const Value& v, bool pretty) {
    try {
        return value_to_json(v).dump(pretty ? 2 : -1, ' ', false,
                                     nlohmann::json::error_handler_t::replace);
    } catch (const std::exception&) {
        return "null";
    }
}

bool json_decode(const std::string& text, Value& out) {
    out = Value();
    // Only the part before the zero byte is parsed; a padded buffer would otherwise fail on the
    // bytes after its JSON.
    size_t end = text.find('\0');
    nlohmann::json j;
    std::string err;
    if (!parse_bounded(text.data(), text.data() + (end == std::string::npos ? text.size() : end),
                       "text", j, err))
        return false;
    // Building the Value allocates and can throw, which is reported as a plain false like bad
    // JSON.
    try {
        out = json_to_value(j);
        return true;
    } catch (const std::exception&) {
        out = Value();
        return false;
    }
}

}  // namespace eng
