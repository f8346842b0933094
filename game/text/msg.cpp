#include "game/text/msg.h"

#include "game/state/globals.h"
#include "game/text/lang.h"

std::string substringargs(const std::string& text, size_t offset,
                          const std::vector<std::string>& args) {
    if (offset >= args.size()) return text;
    return scr_trel_get_subst_string(
        text, std::vector<std::string>(args.begin() + long(offset), args.end()));
}

void msgset(double index, const std::string& text) {
    global.msgno = index;
    // Indices past the buffer are never shown; they are dropped rather than written
    // out of bounds.
    if (index >= 0 && index < double(global.msg.size())) global.msg[size_t(index)] = text;
}

void msgnext(const std::string& text) {
    global.msgno += 1;
    msgset(global.msgno, text);
}

std::string stringset(const std::string& text) { return text; }

// Views, so that a call with literals builds no key string when it is not looked up.
std::string stringsetloc(std::string_view text, std::string_view key) {
    if (is_english()) return std::string(text);
    return scr_trel_get_lang_string(std::string(key));
}

void stringsetloc_into(std::string& out, std::string_view text, std::string_view key) {
    if (is_english()) out.assign(text);
    else out = scr_trel_get_lang_string(std::string(key));
}

void msgsetloc(double index, std::string_view text, std::string_view key) {
    if (!is_english()) {
        msgset(index, stringsetloc(text, key));
        return;
    }
    global.msgno = index;
    if (index >= 0 && index < double(global.msg.size())) global.msg[size_t(index)].assign(text);
}

void msgnextloc(std::string_view text, std::string_view key) { msgsetloc(global.msgno + 1, text, key); }

std::string string_hash_to_newline_ex(const std::string& text) {
    std::string out;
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
    return out;
}

namespace txt {
std::string subloc(const std::string& format, std::vector<std::string> args_and_key) {
    std::string key = args_and_key.back();
    args_and_key.pop_back();
    return substringargs(stringsetloc(format, key), 0, args_and_key);
}
}  // namespace txt
