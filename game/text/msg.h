// The message buffer's setters: every text the game shows goes through them, written in
// English at the call site with its localisation key as the last argument.
#pragma once
#include <bitset>
#include <cstddef>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "game/text/text_bridge.h"

namespace txt {
// A line in the player's language as the setters hand it out: a view of the English text at the
// call site, or of the loaded language's line. Assigned or appended to a string it is copied into
// that string's own buffer, so a line an enemy sets every turn asks the heap for nothing once the
// string has held one that long; it becomes a std::string wherever one is asked for.
class Loc {
public:
    explicit Loc(std::string_view v) : view_(v) {}
    explicit Loc(std::string owned) : own_(std::move(owned)), owned_(true) {}
    std::string_view view() const { return owned_ ? std::string_view(own_) : view_; }
    operator std::string_view() const { return view(); }
    operator std::string() const { return std::string(view()); }
    std::size_t size() const { return view().size(); }
    bool empty() const { return view().empty(); }

private:
    std::string_view view_;
    std::string own_;  // a language's line that was no plain text in its table
    bool owned_ = false;
};

inline bool operator==(const Loc& a, std::string_view b) { return a.view() == b; }
inline std::string operator+(const Loc& a, const Loc& b) {
    std::string s(a.view());
    s += b.view();
    return s;
}
template <class T>
std::string operator+(const Loc& a, T&& b) {
    std::string s(a.view());
    s += std::forward<T>(b);
    return s;
}
template <class T, class = std::enable_if_t<!std::is_same_v<std::decay_t<T>, Loc>>>
std::string operator+(T&& a, const Loc& b) {
    std::string s(std::forward<T>(a));
    s += b.view();
    return s;
}
}  // namespace txt

// Replaces "~1" by args[offset], "~2" by args[offset + 1], ... in ascending order, each
// replacement over the text the earlier ones produced.
std::string substringargs(const std::string& text, size_t offset,
                          const std::vector<std::string>& args);

void msgset(double index, std::string_view text);
void msgnext(std::string_view text);
std::string stringset(const std::string& text);
txt::Loc stringsetloc(std::string_view text, std::string_view key);
// The same into `out`, reusing its buffer (code that sets the same text every frame).
void stringsetloc_into(std::string& out, std::string_view text, std::string_view key);
// Views, like stringsetloc: an English line goes straight into the buffer's own string, so the
// lines an enemy sets at every turn cost no copies once the buffer has held lines that long.
void msgsetloc(double index, std::string_view text, std::string_view key);
void msgnextloc(std::string_view text, std::string_view key);
std::string string_hash_to_newline_ex(const std::string& text);
// The same into `out`, reusing its buffer (text drawn every frame); `text` must not view `out`.
void string_hash_to_newline_ex_into(std::string& out, std::string_view text);
// The buffer's place, for the setters above (msg.h does not see the globals).
double global_msgno();
void global_msgno_set(double index);

// The forms with substitution take their values as texts; numbers are turned into text the
// way the game prints them.
namespace txt {
inline std::string arg_text(const std::string& s) { return s; }
inline std::string arg_text(const char* s) { return s; }
inline std::string arg_text(std::string_view s) { return std::string(s); }  // a line key, say
inline std::string arg_text(const Loc& s) { return std::string(s.view()); }
template <class N, class = std::enable_if_t<std::is_arithmetic_v<N>>>
std::string arg_text(N n) {
    return num_text(double(n));
}
std::string subloc(const std::string& format, std::vector<std::string> args_and_key);

// One value of a substitution (or its key) as text without a copy on the heap: a view of a text,
// or a number written into the value's own small buffer.
class ArgText {
public:
    ArgText(std::string_view s) : text_(s) {}
    ArgText(const char* s) : text_(s) {}
    template <class N, class = std::enable_if_t<std::is_arithmetic_v<N>>>
    ArgText(N n) : num_size_(num_text_into(num_, double(n))), is_num_(true) {}
    std::string_view view() const { return is_num_ ? std::string_view(num_, num_size_) : text_; }

private:
    std::string_view text_;
    char num_[64];
    std::size_t num_size_ = 0;
    bool is_num_ = false;
};
// `format` in the player's language (the key's line when not English) with "~1", "~2", ... by
// `values` in turn, each over the text the earlier ones made; into `out`, reusing its buffer.
void subloc_into(std::string& out, std::string_view format, const ArgText* values, std::size_t count,
                 std::string_view key);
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
// The last argument is the key. The _into form writes into `out`, reusing its buffer: a line
// with values set every turn asks the heap for nothing once `out` has held one that long.
template <class... A>
void stringsetsubloc_into(std::string& out, std::string_view format, const A&... args_then_key) {
    static_assert(sizeof...(A) >= 1, "the key comes last");
    const txt::ArgText parts[] = {txt::ArgText(args_then_key)...};
    txt::subloc_into(out, format, parts, sizeof...(A) - 1, parts[sizeof...(A) - 1].view());
}
template <class... A>
std::string stringsetsubloc(std::string_view format, const A&... args_then_key) {
    std::string out;
    stringsetsubloc_into(out, format, args_then_key...);
    return out;
}
// Straight into the message buffer's own strings.
std::string* msg_slot(double index);  // nullptr past the buffer
// A box takes the buffer: the slots it copies that were written for an earlier box than its
// first message was (empty unless the box checks run).
std::bitset<100> msg_taken_by_box();
template <class... A>
void msgsetsubloc(double index, std::string_view format, const A&... args_then_key) {
    global_msgno_set(index);
    if (std::string* slot = msg_slot(index)) stringsetsubloc_into(*slot, format, args_then_key...);
}
template <class... A>
void msgnextsubloc(std::string_view format, const A&... args_then_key) {
    msgsetsubloc(global_msgno() + 1, format, args_then_key...);
}
