// The one reading of a number written in a saved file (slot files, ini values), the same on
// every platform: optional blanks, an optional sign, decimal digits with an optional fraction
// and exponent, optional blanks, and nothing else. NaN, infinities, numbers too large for a
// double, hexadecimal ("0x10") and trailing text are refused, so the caller uses its fallback.
#pragma once
#include <string_view>

namespace eng {

bool parse_saved_number(std::string_view text, double& out);

}  // namespace eng
