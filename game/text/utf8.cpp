/*
 * Converts text between UTF-8 bytes and code points, and cuts a name to a character limit without
 * splitting a character. The functions returning a new string pass it to the matching assign
 * function, which clears it and appends one character at a time. Malformed input does not stop the
 * decoding: a bad byte becomes U+FFFD.
 */
#include "game/text/utf8.h"

namespace txt {

std::u32string to_u32(const std::string& s) {
    std::u32string out;
    assign_u32(out, s);
    return out;
}

void assign_u32(std::u32string& out, const std::string& s) {
    out.clear();
    out.reserve(s.size());
    size_t i = 0;
    while (i < s.size()) {
        unsigned char c = static_cast<unsigned char>(s[i]);
        // n is the number of continuation bytes the lead byte promises, or -1 for a byte that
        // cannot start a character: 0xE2 >> 4 is 14, so n is 2.
        int n = c < 0x80 ? 0 : (c >> 5) == 6 ? 1 : (c >> 4) == 14 ? 2 : (c >> 3) == 30 ? 3 : -1;
        if (n < 0 || i + size_t(n) >= s.size()) {
            if (n != 0) {
                out += U'\uFFFD';
                // One byte is skipped, not the whole promised sequence, so a good character right
                // after the bad byte is still read.
                ++i;
                continue;
            }
        }
        char32_t cp = n == 0 ? c : n == 1 ? (c & 0x1F) : n == 2 ? (c & 0x0F) : (c & 0x07);
        bool ok = true;
        for (int k = 1; k <= n; ++k) {
            unsigned char d = static_cast<unsigned char>(s[i + size_t(k)]);
            if ((d >> 6) != 2) {
                ok = false;
                break;
            }
            // Six bits join per continuation byte: E2 82 AC goes 0x2, 0x82, 0x20AC.
            cp = (cp << 6) | (d & 0x3F);
        }
        if (!ok) {
            out += U'\uFFFD';
            ++i;
            continue;
        }
        out += cp;
        i += size_t(n) + 1;
    }
}

namespace {
void append_utf8(std::string& o, char32_t c) {
    if (c < 0x80) {
        o += char(c);
    } else if (c < 0x800) {
        o += char(0xC0 | (c >> 6));
        o += char(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        o += char(0xE0 | (c >> 12));
        o += char(0x80 | ((c >> 6) & 0x3F));
        o += char(0x80 | (c & 0x3F));
    } else {
        o += char(0xF0 | (c >> 18));
        o += char(0x80 | ((c >> 12) & 0x3F));
        o += char(0x80 | ((c >> 6) & 0x3F));
        o += char(0x80 | (c & 0x3F));
    }
}
}  // namespace

std::string to_utf8(char32_t c) {
    std::string o;
    append_utf8(o, c);
    return o;
}

std::string to_utf8(const std::u32string& s) {
    std::string o;
    assign_utf8(o, s);
    return o;
}

void assign_utf8(std::string& o, const std::u32string& s) {
    o.clear();
    o.reserve(s.size());
    for (char32_t c : s) append_utf8(o, c);
}

std::string name_from_file(const std::string& s) {
    size_t chars = 0, end = 0;
    for (; end < s.size(); ++end) {
        // A character starts at every byte that is not a continuation byte.
        if ((static_cast<unsigned char>(s[end]) & 0xC0) != 0x80 && chars++ == name_max_chars) break;
    }
    return end == s.size() ? s : s.substr(0, end);
}

}  // namespace txt
