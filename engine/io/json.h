// JSON <-> eng::Value: objects are ValueMaps, arrays ValueArrays; numbers and strings as
// themselves; true/false become 1/0 and null becomes undefined. References are written as
// their id. Nothing here throws.
#pragma once
#include <nlohmann/json_fwd.hpp>
#include <string>

#include "engine/base/value.h"

namespace eng {

// Texts that are not valid UTF-8 have their bad bytes replaced, never an exception.
// Non-finite numbers are written as null.
std::string json_encode(const Value& v, bool pretty = false);
// Reads up to the first zero byte (the console container ends its text with one).
// False for text that is not JSON; `out` is then left undefined.
bool json_decode(const std::string& text, Value& out);

// Reads a JSON file whole: a regular file of at most `limit` bytes, nested at most
// json_max_depth deep. False with a message naming the file in `error` (unreadable, too big,
// not JSON, too deep); never throws.
constexpr int json_max_depth = 512;
bool json_read_file(const std::string& path, nlohmann::json& out, std::string& error,
                    size_t limit = size_t(64) << 20);
bool json_read_file(const std::string& path, nlohmann::ordered_json& out, std::string& error,
                    size_t limit = size_t(64) << 20);
// The same over a text in memory; `what` names it in the message.
bool json_parse_text(const std::string& text, const std::string& what, nlohmann::json& out,
                     std::string& error);
bool json_parse_text(const std::string& text, const std::string& what,
                     nlohmann::ordered_json& out, std::string& error);

nlohmann::json value_to_json(const Value& v);
Value json_to_value(const nlohmann::json& j);

}  // namespace eng
