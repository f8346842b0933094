// UTF-8 <-> code points for the text engine, which counts characters, not bytes.
#pragma once
#include <string>

namespace txt {
std::u32string to_u32(const std::string& s);
std::string to_utf8(const std::u32string& s);
std::string to_utf8(char32_t c);
}  // namespace txt
