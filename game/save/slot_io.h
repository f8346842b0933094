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

namespace save_detail {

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

inline void read_one(ossafe_handle h, std::string& s, bool&) {
    s = ossafe_file_text_read_string(h);
}
inline void read_one(ossafe_handle h, eng::Value& v, bool&) {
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
void read_one(ossafe_handle h, T& v, bool& damaged) {
    double d = 0;
    if (!eng::parse_saved_number(ossafe_file_text_read_string(h), d) || !number_fits<T>(d)) {
        damaged = true;
        d = 0;
    }
    v = T(d);
}

// Whether a list entry can go into an element: numbers into numbers, texts into texts.
template <class E>
bool entry_fits(const eng::Value& v) {
    if constexpr (std::is_arithmetic_v<E>)
        return v.is_number() && std::isfinite(v.num()) && number_fits<E>(v.num());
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
    void val(const T& v) {
        write_one(h, v);
        ossafe_file_text_writeln(h);
    }
    template <class T>
    void last(const T& v) {
        write_one(h, v);
    }
    // An array: one list line on consoles, one line per element on PC.
    template <class A>
    void list(const A& a, int n) {
        if (console)
            console_list(a, n);
        else
            for (int i = 0; i < n; ++i) val(elem_or_default(a, size_t(i)));
    }
    // A list line that only the console road has.
    template <class A>
    void console_list(const A& a, int n) {
        eng::ValueArray v;
        for (int i = 0; i < n; ++i) v.push_back(eng::to_value(elem_or_default(a, size_t(i))));
        scr_ds_list_write(h, v, n);
        ossafe_file_text_writeln(h);
    }
    // Two arrays: PC interleaves them element by element, consoles write one list each.
    template <class A, class B>
    void pairs(const A& a, const B& b, int n) {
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
    void val(T& v) {
        if (ossafe_file_text_eof(h)) damaged = true;
        read_one(h, v, damaged);
        ossafe_file_text_readln(h);
    }
    template <class T>
    void last(T& v) {
        val(v);
    }
    template <class A>
    void list(A& a, int n) {
        if (console)
            console_list(a, n);
        else
            for (int i = 0; i < n; ++i) {
                if (size_t(i) < a.size())
                    val(a[size_t(i)]);
                else
                    skip();
            }
    }
    // Entries beyond the array's size are dropped; a missing or empty list leaves the array.
    template <class A>
    void console_list(A& a, int n) {
        using E = std::decay_t<decltype(a[0])>;
        if (ossafe_file_text_eof(h)) damaged = true;
        eng::ValueArray l = scr_ds_list_read(h);
        if (l.size() != size_t(n)) damaged = true;
        for (size_t i = 0; i < l.size() && i < a.size(); ++i) {
            if (entry_fits<E>(l[i]))
                eng::from_value(l[i], a[i]);
            else
                damaged = true;
        }
        ossafe_file_text_readln(h);
    }
    template <class A, class B>
    void pairs(A& a, B& b, int n) {
        if (console) {
            console_list(a, n);
            console_list(b, n);
        } else {
            for (int i = 0; i < n; ++i) {
                if (size_t(i) < a.size())
                    val(a[size_t(i)]);
                else
                    skip();
                if (size_t(i) < b.size())
                    val(b[size_t(i)]);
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
