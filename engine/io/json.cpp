#include "engine/io/json.h"

#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/io/files.h"

namespace eng {
namespace {

struct TooDeep : std::runtime_error {
    TooDeep() : std::runtime_error("nested too deeply") {}
};

template <class J>
bool parse_bounded(const char* b, const char* e, const std::string& what, J& out,
                   std::string& error) {
    out = J();
    try {
        // Deeply nested input is refused: walking it later would recurse without bound.
        auto limit = [](int depth, typename J::parse_event_t, J&) {
            if (depth > json_max_depth) throw TooDeep();
            return true;
        };
        J j = J::parse(b, e, limit, false);
        if (j.is_discarded()) {
            // Parse again without the callback for the reason (where the text goes wrong).
            try {
                J again = J::parse(b, e, nullptr, true);
                (void)again;
            } catch (const std::exception& ex) {
                error = what + ": not valid JSON (" + ex.what() + ")";
                return false;
            }
            error = what + ": not valid JSON";
            return false;
        }
        out = std::move(j);
        return true;
    } catch (const TooDeep&) {
        error = what + ": nested deeper than " + std::to_string(json_max_depth) + " levels";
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

nlohmann::json value_to_json(const Value& v) {
    if (v.is_number() || v.is_ref()) {
        double d = v.num();
        if (!std::isfinite(d)) return nullptr;
        // Whole numbers as integers, so files read "3" and not "3.0".
        if (d == std::floor(d) && std::fabs(d) < 9007199254740992.0)
            return nlohmann::json(static_cast<long long>(d));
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
    return nullptr;
}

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
    size_t end = text.find('\0');
    nlohmann::json j;
    std::string err;
    if (!parse_bounded(text.data(), text.data() + (end == std::string::npos ? text.size() : end),
                       "text", j, err))
        return false;
    try {
        out = json_to_value(j);
        return true;
    } catch (const std::exception&) {
        out = Value();
        return false;
    }
}

}  // namespace eng
