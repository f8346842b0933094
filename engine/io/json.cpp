#include "engine/io/json.h"

#include <cmath>
#include <nlohmann/json.hpp>

namespace eng {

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
    try {
        // Deeply nested input is refused: converting it would recurse without bound.
        auto limit = [](int depth, nlohmann::json::parse_event_t, nlohmann::json&) {
            if (depth > 512) throw std::runtime_error("too deep");
            return true;
        };
        auto j = nlohmann::json::parse(
            text.begin(), end == std::string::npos ? text.end() : text.begin() + long(end), limit,
            false);
        if (j.is_discarded()) return false;
        out = json_to_value(j);
        return true;
    } catch (const std::exception&) {
        out = Value();
        return false;
    }
}

}  // namespace eng
