// The message buffer's setters: every text the game shows goes through them, written in
// English at the call site with its localisation key as the last argument.
#pragma once
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "game/text/text_bridge.h"

// Replaces "~1" by args[offset], "~2" by args[offset + 1], ... in ascending order, each
// replacement over the text the earlier ones produced.
std::string substringargs(const std::string& text, size_t offset,
                          const std::vector<std::string>& args);

void msgset(double index, const std::string& text);
void msgnext(const std::string& text);
std::string stringset(const std::string& text);
std::string stringsetloc(std::string_view text, std::string_view key);
// The same into `out`, reusing its buffer (code that sets the same text every frame).
void stringsetloc_into(std::string& out, std::string_view text, std::string_view key);
// Views, like stringsetloc: an English line goes straight into the buffer's own string, so the
// lines an enemy sets at every turn cost no copies once the buffer has held lines that long.
void msgsetloc(double index, std::string_view text, std::string_view key);
void msgnextloc(std::string_view text, std::string_view key);
std::string string_hash_to_newline_ex(const std::string& text);

// The forms with substitution take their values as texts; numbers are turned into text the
// way the game prints them.
namespace txt {
inline std::string arg_text(const std::string& s) { return s; }
inline std::string arg_text(const char* s) { return s; }
inline std::string arg_text(std::string_view s) { return std::string(s); }  // a line key, say
template <class N, class = std::enable_if_t<std::is_arithmetic_v<N>>>
std::string arg_text(N n) {
    return num_text(double(n));
}
std::string subloc(const std::string& format, std::vector<std::string> args_and_key);
}  // namespace txt

template <class... A>
std::string stringsetsub(const std::string& format, const A&... args) {
    return substringargs(format, 0, {txt::arg_text(args)...});
}
template <class... A>
void msgsetsub(double index, const std::string& format, const A&... args) {
    msgset(index, stringsetsub(format, args...));
}
template <class... A>
void msgnextsub(const std::string& format, const A&... args) {
    msgnext(stringsetsub(format, args...));
}
// The last argument is the key.
template <class... A>
std::string stringsetsubloc(const std::string& format, const A&... args_then_key) {
    static_assert(sizeof...(A) >= 1, "the key comes last");
    return txt::subloc(format, {txt::arg_text(args_then_key)...});
}
template <class... A>
void msgsetsubloc(double index, const std::string& format, const A&... args_then_key) {
    msgset(index, stringsetsubloc(format, args_then_key...));
}
template <class... A>
void msgnextsubloc(const std::string& format, const A&... args_then_key) {
    msgnext(stringsetsubloc(format, args_then_key...));
}
