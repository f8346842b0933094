/*
 * Writes a ValueArray as one line of tagged entries and reads it back. escape_into keeps raw ';'
 * out of the bodies, so list_read can end an entry at the first unescaped ';' and unescape in the
 * same pass, then decode the body by its tag. Nested arrays and maps travel as JSON through
 * json_encode and json_decode. The escapes and tags of the two directions must be changed
 * together.
 */
#include "engine/io/listtext.h"

#include <charconv>
#include <cmath>
#include <system_error>

#include "engine/io/json.h"

namespace eng {
namespace {

// list_read refuses lines that start otherwise, so changing this makes lines already saved
// unreadable.
constexpr std::string_view kHeader = "L1:";

void escape_into(std::string& out, std::string_view s) {
    for (char c : s) {
        switch (c) {
            case '\\':
                out += "\\\\";
                break;
            case ';':
                out += "\\s";
                break;
            case '\r':
                out += "\\r";
                break;
            case '\n':
                out += "\\n";
                break;
            case '\0':
                out += "\\0";
                break;
            default:
                out += c;
        }
    }
}

bool parse_number(std::string_view s, double& d) {
    if (s == "nan") {
        d = std::nan("");
        return true;
    }
    if (s == "inf") {
        d = INFINITY;
        return true;
    }
    if (s == "-inf") {
        d = -INFINITY;
        return true;
    }
    if (s.empty()) return false;
    auto r = std::from_chars(s.data(), s.data() + s.size(), d);
    // The whole body must be used up: "1.5x" is refused, and so is "1e999", which is out of range
    // for a double.
    return r.ec == std::errc() && r.ptr == s.data() + s.size();
}

}  // namespace

// The list {"a;b", undefined} gives L1:sa\sb;u; with the text's own ';' escaped.
std::string list_write(const ValueArray& list) {
    std::string out(kHeader);
    for (const Value& v : list) {
        if (v.is_number() || v.is_ref()) {
            out += 'n';
            out += number_to_string(v.num());
        } else if (v.is_string()) {
            out += 's';
            escape_into(out, v.string_ref());
        } else if (v.is_array() || v.is_map()) {
            out += 'j';
            // Escaped twice: a quote inside a string is \" in the JSON and \\" in the line.
            // list_read undoes the layers in reverse order.
            escape_into(out, json_encode(v));
        } else {
            out += 'u';
        }
        out += ';';
    }
    return out;
}

bool list_read(const std::string& text, ValueArray& out) {
    // Cleared first and filled only at the end, so each failing return leaves `out` empty, even
    // after good entries.
    out.clear();
    if (text.empty()) return true;
    if (text.compare(0, kHeader.size(), kHeader) != 0) return false;
    ValueArray result;
    size_t i = kHeader.size();
    const size_t n = text.size();
    while (i < n) {
        // The tag is taken unchecked; a stray ';' lands here as a tag and the entry is refused
        // further down.
        char tag = text[i++];
        // Unescape up to the entry's ';'.
        std::string body;
        bool closed = false;
        while (i < n) {
            char c = text[i++];
            if (c == ';') {
                closed = true;
                break;
            }
            if (c != '\\') {
                body += c;
                continue;
            }
            // A lone backslash at the end of the text has lost its second half.
            if (i >= n) return false;
            switch (text[i++]) {
                case '\\':
                    body += '\\';
                    break;
                case 's':
                    body += ';';
                    break;
                case 'r':
                    body += '\r';
                    break;
                case 'n':
                    body += '\n';
                    break;
                case '0':
                    body += '\0';
                    break;
                default:
                    return false;
            }
        }
        // An entry without its ';' fails the whole line, so n123; cut short to n12 is not read as
        // 12.
        if (!closed) return false;
        switch (tag) {
            case 'n': {
                double d = 0;
                if (!parse_number(body, d)) return false;
                result.emplace_back(d);
                break;
            }
            case 's':
                result.emplace_back(std::move(body));
                break;
            case 'u':
                // An undefined entry carries no body, so "ux;" is refused.
                if (!body.empty()) return false;
                result.emplace_back();
                break;
            case 'j': {
                Value v;
                if (!json_decode(body, v)) return false;
                result.push_back(std::move(v));
                break;
            }
            default:
                return false;
        }
    }
    out = std::move(result);
    return true;
}

}  // namespace eng
