#include "game/text/msg.h"

#include <algorithm>
#include <array>
#include <cstdio>

#include "engine/harness/scene_log.h"

#include "game/state/globals.h"
#include "game/text/lang.h"

std::string substringargs(const std::string& text, size_t offset,
                          const std::vector<std::string>& args) {
    if (offset >= args.size()) return text;
    return scr_trel_get_subst_string(
        text, std::vector<std::string>(args.begin() + long(offset), args.end()));
}

// Into the buffer's own string, reusing it.
void msgset(double index, std::string_view text) {
    global.msgno = index;
    if (std::string* slot = msg_slot(index)) {
        // A slot a shorter line was moved into grows once, with room for a long line, not
        // step by step as the lines of a scene lengthen.
        if (slot->capacity() < text.size()) slot->reserve(std::max<size_t>(text.size(), 255));
        slot->assign(text);
    }
}

void msgnext(std::string_view text) {
    global.msgno += 1;
    msgset(global.msgno, text);
}

std::string stringset(const std::string& text) { return text; }

namespace {
// The loaded language's line for `key`, viewed where the table keeps it.
txt::Loc lang_line(std::string_view key) {
    if (global.lang_map.is_map()) {
        static thread_local std::string k;  // the table is keyed by strings
        k.assign(key);
        const auto& d = global.lang_map.dict();
        auto it = d.find(k);
        if (it != d.end()) {
            if (it->second.is_string()) return txt::Loc(std::string_view(it->second.string_ref()));
            return txt::Loc(it->second.str());
        }
    }
    return txt::Loc(scr_trel_get_lang_string(std::string(key)));  // notes the key as missing
}
}  // namespace

// Views, so that a call with literals builds no key string when it is not looked up.
txt::Loc stringsetloc(std::string_view text, std::string_view key) {
    if (is_english()) return txt::Loc(text);
    return lang_line(key);
}

void stringsetloc_into(std::string& out, std::string_view text, std::string_view key) {
    out = stringsetloc(text, key);
}

void msgsetloc(double index, std::string_view text, std::string_view key) {
    global.msgno = index;
    if (std::string* slot = msg_slot(index)) *slot = stringsetloc(text, key);
}

namespace {
// For the box check: the box (writers made so far) each slot was last written for, and what
// the slots held when the last box took them (a line written straight into the buffer is
// seen by its change).
struct SlotEras {
    std::array<long, 100> era{};
    std::array<std::string, 100> seen;
    long now = 1;
};
SlotEras& slot_eras() {
    static SlotEras e;
    return e;
}
}  // namespace

std::string* msg_slot(double index) {
    // Indices past the buffer are never shown; they are dropped rather than written out of
    // bounds.
    if (index >= 0 && index < double(global.msg.size())) {
        if (eng::scene_checks_on()) slot_eras().era[size_t(index)] = slot_eras().now;
        return &global.msg[size_t(index)];
    }
    return nullptr;
}

std::bitset<100> msg_taken_by_box() {
    std::bitset<100> stale;
    if (!eng::scene_checks_on()) return stale;
    SlotEras& e = slot_eras();
    for (size_t j = 0; j < 100; ++j)
        if (global.msg[j] != e.seen[j]) {
            e.era[j] = std::max(e.era[j], e.now);
            e.seen[j] = global.msg[j];
        }
    for (size_t j = 1; j < 100; ++j) stale[j] = e.era[j] < e.era[0];
    ++e.now;
    return stale;
}
double global_msgno() { return global.msgno; }
void global_msgno_set(double index) { global.msgno = index; }

void msgnextloc(std::string_view text, std::string_view key) { msgsetloc(global.msgno + 1, text, key); }

std::string string_hash_to_newline_ex(const std::string& text) {
    std::string out;
    string_hash_to_newline_ex_into(out, text);
    return out;
}

void string_hash_to_newline_ex_into(std::string& out, std::string_view text) {
    out.clear();
    bool escaped_once = false;
    for (size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (c == '#') {
            if (!escaped_once && !out.empty() && out.back() == '`') {
                out.back() = '#';
                escaped_once = true;
            } else {
                out += '\n';
            }
        } else {
            out += c;
        }
    }
}

namespace txt {
std::string subloc(const std::string& format, std::vector<std::string> args_and_key) {
    std::string key = args_and_key.back();
    args_and_key.pop_back();
    return substringargs(stringsetloc(format, key), 0, args_and_key);
}

void subloc_into(std::string& out, std::string_view format, const ArgText* values, size_t count,
                 std::string_view key) {
    // Two kept buffers take the replacements in turn; `out` is written last, so a value or the
    // format may be a view of it.
    static thread_local std::string a, b;
    const Loc line = stringsetloc(format, key);
    a.assign(line.view());
    for (size_t k = 1; k <= count; ++k) {
        char marker[24];
        const int m = std::snprintf(marker, sizeof marker, "~%zu", k);
        const std::string_view mark(marker, size_t(m));
        const std::string_view value = values[k - 1].view();
        b.clear();
        size_t p = 0;
        for (;;) {
            const size_t q = a.find(mark, p);
            if (q == std::string::npos) {
                b.append(a, p, std::string::npos);
                break;
            }
            b.append(a, p, q - p);
            b.append(value);
            p = q + mark.size();
        }
        a.swap(b);
    }
    out.assign(a);
}
}  // namespace txt
