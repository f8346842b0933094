// JSON <-> eng::Value: objects are ValueMaps, arrays ValueArrays; numbers and strings as
// themselves; true/false become 1/0 and null becomes undefined. References are written as
// their id. Nothing here throws.
#pragma once
#include <nlohmann/json_fwd.hpp>
#include <string>

#include "engine/core/value.h"

namespace eng {

// Texts that are not valid UTF-8 have their bad bytes replaced, never an exception.
// Non-finite numbers are written as null.
std::string json_encode(const Value& v, bool pretty = false);
// Reads up to the first zero byte (the console container ends its text with one).
// False for text that is not JSON; `out` is then left undefined.
bool json_decode(const std::string& text, Value& out);

nlohmann::json value_to_json(const Value& v);
Value json_to_value(const nlohmann::json& j);

}  // namespace eng
