// The one-line text form of a list of numbers and texts, used where a save file holds a
// whole array on one line.
//
// Form: "L1:" followed by the entries, each ended by ';'.
//   n<number>;   a number in its shortest exact form ("nan", "inf", "-inf" allowed)
//   s<text>;     a text, with '\' written "\\", ';' "\s", CR "\r", LF "\n", NUL "\0"
//   u;           undefined
//   j<json>;     an array or a map, as JSON, escaped like a text
// References are written as their id number. The line never holds CR, LF or NUL, so it
// survives any line-based file. "L1:" alone is the empty list.
#pragma once
#include <string>

#include "engine/base/value.h"

namespace eng {

std::string list_write(const ValueArray& list);
// False (and `out` empty) for any text that is not a list line; the empty text gives an
// empty list and true. Never throws.
bool list_read(const std::string& text, ValueArray& out);

}  // namespace eng
