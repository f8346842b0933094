// UTF-8 <-> code points for the text engine, which counts characters, not bytes.
#pragma once
#include <cstddef>
#include <string>

namespace txt {
std::u32string to_u32(const std::string& s);
std::string to_utf8(const std::u32string& s);
std::string to_utf8(char32_t c);
// The same into a string kept by the caller: once it has held a text that long, no heap ask.
void assign_u32(std::u32string& out, const std::string& s);
void assign_utf8(std::string& out, const std::u32string& s);

// The longest name the naming screen lets a player make, in characters.
constexpr size_t name_max_chars = 12;
// A name read from a file, cut to name_max_chars characters (a hostile file's megabyte name
// would otherwise be drawn whole every frame). Looks at no more of `s` than it keeps.
std::string name_from_file(const std::string& s);
}  // namespace txt
