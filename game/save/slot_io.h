// The value streams behind the slot files: one order of values, walked by a writer or a reader,
// so a file written by this chapter always reads back in the same order.
#pragma once
#include <cmath>
#include <limits>
#include <string>
#include <type_traits>

#include "engine/base/reflect.h"
#include "engine/base/value.h"
#include "engine/io/numtext.h"
#include "game/core/ossafe.h"
#include "game/text/utf8.h"

namespace save_detail {

// What a number in a slot file may be. Every read checks its value's domain: one outside it
// marks the file damaged, so a hostile file never reaches code that turns numbers into
// indices or integers.
enum class Dom {
    count,   // a quantity or state (gold, hit points, a counter): finite, within an int
    number,  // a story flag: finite, within what a double holds exactly
    id,      // an item, spell, song or room id: a whole number, 0 or more, within an int
    party,   // a party member's character id: a whole number indexing the 20 characters
};
inline bool in_domain(Dom d, double v) {
    constexpr double int_max = 2147483647.0;
    switch (d) {
        case Dom::count:
            return v >= -int_max && v <= int_max;
        case Dom::number:
            return v >= -9007199254740992.0 && v <= 9007199254740992.0;
        case Dom::id:
            return v >= 0 && v <= int_max && v == std::floor(v);
        case Dom::party:
            return v >= 0 && v < 20 && v == std::floor(v);
    }
    return false;
}

inline void write_one(ossafe_handle h, const std::string& s) {
    ossafe_file_text_write_string(h, s);
}
inline void write_one(ossafe_handle h, const eng::Value& v) {
    if (v.is_string())
        ossafe_file_text_write_string(h, v.str());
    else
        ossafe_file_text_write_real(h, v.num());
}
template <class T>
requires std::is_arithmetic_v<T>
void write_one(ossafe_handle h, T v) { ossafe_file_text_write_real(h, double(v)); }

// The only texts in a slot file are names. A zero byte is in no name the game writes (and
// would cut the name short wherever it is handed on as C text): the file is damaged.
inline void read_one(ossafe_handle h, std::string& s, bool& damaged, Dom) {
    s = txt::name_from_file(ossafe_file_text_read_string(h));
    if (s.find('\0') != std::string::npos) damaged = true;
}
inline void read_one(ossafe_handle h, eng::Value& v, bool&, Dom) {
    // A mixed-kind global keeps its kind: a number line stays a number.
    std::string s = ossafe_file_text_read_string(h);
    double d = 0;
    if (eng::parse_saved_number(s, d))
        v = eng::Value(d);
    else
        v = eng::Value(s);
}
// A number that does not read (or does not fit the global) falls back to 0 and marks the file.
template <class T>
requires std::is_arithmetic_v<T>
bool number_fits(double d) {
    if constexpr (std::is_integral_v<T>)
        return d >= double(std::numeric_limits<T>::min()) &&
               d <= double(std::numeric_limits<T>::max());
    return true;
}
template <class T>
requires std::is_arithmetic_v<T>
void read_one(ossafe_handle h, T& v, bool& damaged, Dom dom) {
    double d = 0;
    if (!eng::parse_saved_number(ossafe_file_text_read_string(h), d) || !number_fits<T>(d) ||
        !in_domain(dom, d)) {
        damaged = true;
        d = 0;
    }
    v = T(d);
}

// Whether a list entry can go into an element: numbers into numbers, texts into texts.
template <class E>
bool entry_fits(const eng::Value& v, Dom dom) {
    if constexpr (std::is_arithmetic_v<E>)
        return v.is_number() && std::isfinite(v.num()) && number_fits<E>(v.num()) &&
               in_domain(dom, v.num());
    else if constexpr (std::is_same_v<E, std::string>)
        return v.is_string();
    else
        return true;
}

// Element i of an array-like global, or a stand-in when the array is shorter.
template <class A>
auto elem_or_default(const A& a, size_t i) {
    using E = std::decay_t<decltype(a[0])>;
    return i < a.size() ? a[i] : E{};
}

// Writes values in file order; every value but the last is followed by a line end.
struct SlotWriter {
    ossafe_handle h;
    bool console;

    template <class T>
    void val(const T& v, Dom = Dom::count) {
        write_one(h, v);
        ossafe_file_text_writeln(h);
    }
    template <class T>
    void last(const T& v, Dom = Dom::count) {
        write_one(h, v);
    }
    // An array: one list line on consoles, one line per element on PC.
    template <class A>
    void list(const A& a, int n, Dom d = Dom::count) {
        if (console)
            console_list(a, n, d);
        else
            for (int i = 0; i < n; ++i) val(elem_or_default(a, size_t(i)));
    }
    // A list line that only the console road has.
    template <class A>
    void console_list(const A& a, int n, Dom = Dom::count) {
        eng::ValueArray v;
        for (int i = 0; i < n; ++i) v.push_back(eng::to_value(elem_or_default(a, size_t(i))));
        scr_ds_list_write(h, v, n);
        ossafe_file_text_writeln(h);
    }
    // Two arrays: PC interleaves them element by element, consoles write one list each.
    template <class A, class B>
    void pairs(const A& a, const B& b, int n, Dom = Dom::count) {
        if (console) {
            console_list(a, n);
            console_list(b, n);
        } else {
            for (int i = 0; i < n; ++i) {
                val(elem_or_default(a, size_t(i)));
                val(elem_or_default(b, size_t(i)));
            }
        }
    }
};

// Reads values in file order; each single value is followed by a move to the next line.
// `damaged` is set by any line missing or not reading as its value (a number line that is
// text, NaN or an infinity, a list line that is not a list of the right length and kinds);
// complete() also wants nothing after the last value. The values read stay usable as the
// lenient fallback (0, or the array as it was), but a damaged file is not to be trusted.
struct SlotReader {
    ossafe_handle h;
    bool console;
    bool damaged = false;

    template <class T>
    void val(T& v, Dom d = Dom::count) {
        if (ossafe_file_text_eof(h)) damaged = true;
        read_one(h, v, damaged, d);
        ossafe_file_text_readln(h);
    }
    template <class T>
    void last(T& v, Dom d = Dom::count) {
        val(v, d);
    }
    template <class A>
    void list(A& a, int n, Dom d = Dom::count) {
        if (console)
            console_list(a, n, d);
        else
            for (int i = 0; i < n; ++i) {
                if (size_t(i) < a.size())
                    val(a[size_t(i)], d);
                else
                    skip();
            }
    }
    // Entries beyond the array's size are dropped; a missing or empty list leaves the array.
    template <class A>
    void console_list(A& a, int n, Dom d = Dom::count) {
        using E = std::decay_t<decltype(a[0])>;
        if (ossafe_file_text_eof(h)) damaged = true;
        eng::ValueArray l = scr_ds_list_read(h);
        if (l.size() != size_t(n)) damaged = true;
        for (size_t i = 0; i < l.size() && i < a.size(); ++i) {
            if (entry_fits<E>(l[i], d)) {
                eng::from_value(l[i], a[i]);
                if constexpr (std::is_same_v<E, std::string>) {
                    a[i] = txt::name_from_file(a[i]);
                    if (a[i].find('\0') != std::string::npos) damaged = true;
                }
            } else
                damaged = true;
        }
        ossafe_file_text_readln(h);
    }
    template <class A, class B>
    void pairs(A& a, B& b, int n, Dom d = Dom::count) {
        if (console) {
            console_list(a, n, d);
            console_list(b, n, d);
        } else {
            for (int i = 0; i < n; ++i) {
                if (size_t(i) < a.size())
                    val(a[size_t(i)], d);
                else
                    skip();
                if (size_t(i) < b.size())
                    val(b[size_t(i)], d);
                else
                    skip();
            }
        }
    }
    void skip() {
        if (ossafe_file_text_eof(h)) damaged = true;
        ossafe_file_text_readln(h);
    }
    // True when every value read and the file held nothing more.
    bool complete() const { return !damaged && ossafe_file_text_eof(h); }
};

}  // namespace save_detail
