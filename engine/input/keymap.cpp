// Translation between SDL's keys, the game's virtual-key numbers and the names input
// scripts use.
#include <SDL2/SDL.h>

#include <cctype>
#include <string>
#include <utility>

#include "engine/input/input.h"

namespace eng {

// Tries the numpad by position, then the character or named key, then punctuation and finally
// letters and digits by position. The character comes before the position so that letters follow
// the layout: on a French keyboard M sits where US layouts have the semicolon, and it must give
// 77, not 186.
int vk_from_sdl(int32_t keycode, int scancode) {
    // The numpad by position: its keycodes change with Num Lock.
    if (scancode >= SDL_SCANCODE_KP_1 && scancode <= SDL_SCANCODE_KP_9)
        return vk_numpad0 + 1 + (scancode - SDL_SCANCODE_KP_1);
    switch (scancode) {
        // SDL numbers these scancodes 1 to 9 and then 0, so numpad 0 falls outside the range test
        // above.
        case SDL_SCANCODE_KP_0:
            return vk_numpad0;
        case SDL_SCANCODE_KP_PERIOD:
            return vk_decimal;
        case SDL_SCANCODE_KP_MULTIPLY:
            return vk_multiply;
        case SDL_SCANCODE_KP_PLUS:
            return vk_add;
        case SDL_SCANCODE_KP_MINUS:
            return vk_subtract;
        case SDL_SCANCODE_KP_DIVIDE:
            return vk_divide;
        // Shares its code with the main Return key, so the game cannot tell the two apart.
        case SDL_SCANCODE_KP_ENTER:
            return vk_enter;
        default:
            break;
    }
    // Letter keycodes are the lower-case characters while the game's codes are the upper-case
    // ones: 'c' is 99, giving 65 + 2 = 67.
    if (keycode >= SDLK_a && keycode <= SDLK_z) return vk_a + (keycode - SDLK_a);
    if (keycode >= SDLK_0 && keycode <= SDLK_9) return vk_0 + (keycode - SDLK_0);
    // F13 and above match nothing here or further down and end up as 0.
    if (keycode >= SDLK_F1 && keycode <= SDLK_F12) return vk_f1 + (keycode - SDLK_F1);
    switch (keycode) {
        case SDLK_BACKSPACE:
            return vk_backspace;
        case SDLK_TAB:
            return vk_tab;
        case SDLK_RETURN:
            return vk_enter;
        case SDLK_PAUSE:
            return vk_pause;
        case SDLK_CAPSLOCK:
            return vk_capslock;
        case SDLK_ESCAPE:
            return vk_escape;
        case SDLK_SPACE:
            return vk_space;
        case SDLK_PAGEUP:
            return vk_pageup;
        case SDLK_PAGEDOWN:
            return vk_pagedown;
        case SDLK_END:
            return vk_end;
        case SDLK_HOME:
            return vk_home;
        case SDLK_LEFT:
            return vk_left;
        case SDLK_UP:
            return vk_up;
        case SDLK_RIGHT:
            return vk_right;
        case SDLK_DOWN:
            return vk_down;
        case SDLK_PRINTSCREEN:
            return vk_printscreen;
        case SDLK_INSERT:
            return vk_insert;
        case SDLK_DELETE:
            return vk_delete;
        case SDLK_NUMLOCKCLEAR:
            return vk_numlock;
        case SDLK_SCROLLLOCK:
            return vk_scrolllock;
        // Modifiers are returned by side only. The generic codes 16 to 18 never come from here;
        // the keyboard queries derive them from the two sides.
        case SDLK_LSHIFT:
            return vk_lshift;
        case SDLK_RSHIFT:
            return vk_rshift;
        case SDLK_LCTRL:
            return vk_lcontrol;
        case SDLK_RCTRL:
            return vk_rcontrol;
        case SDLK_LALT:
            return vk_lalt;
        case SDLK_RALT:
            return vk_ralt;
        default:
            break;
    }
    // Punctuation by position, so every layout reaches the same numbers.
    switch (scancode) {
        case SDL_SCANCODE_SEMICOLON:
            return vk_semicolon;
        case SDL_SCANCODE_EQUALS:
            return vk_equals;
        case SDL_SCANCODE_COMMA:
            return vk_comma;
        case SDL_SCANCODE_MINUS:
            return vk_minus;
        case SDL_SCANCODE_PERIOD:
            return vk_period;
        case SDL_SCANCODE_SLASH:
            return vk_slash;
        case SDL_SCANCODE_GRAVE:
            return vk_backquote;
        case SDL_SCANCODE_LEFTBRACKET:
            return vk_lbracket;
        case SDL_SCANCODE_BACKSLASH:
            return vk_backslash;
        case SDL_SCANCODE_RIGHTBRACKET:
            return vk_rbracket;
        case SDL_SCANCODE_APOSTROPHE:
            return vk_quote;
        default:
            break;
    }
    // A layout whose letter keys give other characters still reaches A..Z and 0..9.
    if (scancode >= SDL_SCANCODE_A && scancode <= SDL_SCANCODE_Z)
        return vk_a + (scancode - SDL_SCANCODE_A);
    // On a French layout the unshifted top row gives characters such as '&' rather than digits;
    // the key in the position of 1 still becomes 49 here. As on the numpad, 0 follows 9 in SDL's
    // numbering and needs its own test.
    if (scancode >= SDL_SCANCODE_1 && scancode <= SDL_SCANCODE_9)
        return vk_0 + 1 + (scancode - SDL_SCANCODE_1);
    if (scancode == SDL_SCANCODE_0) return vk_0;
    // Equals vk_nokey; input_sdl_event injects nothing for it.
    return 0;
}

namespace {

// The cast matters because std::tolower is undefined for negative values, which a plain char can
// hold for non-ASCII bytes.
std::string lower(std::string s) {
    for (char& c : s) c = char(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

// Canonical name first for each code; aliases after.
const std::pair<const char*, int> named_keys[] = {
    {"Backspace", vk_backspace},
    {"Tab", vk_tab},
    {"Return", vk_enter},
    {"Enter", vk_enter},
    {"Shift", vk_shift},
    {"Ctrl", vk_control},
    {"Control", vk_control},
    {"Alt", vk_alt},
    {"Pause", vk_pause},
    {"CapsLock", vk_capslock},
    {"Escape", vk_escape},
    {"Esc", vk_escape},
    {"Space", vk_space},
    {"PageUp", vk_pageup},
    {"PageDown", vk_pagedown},
    {"End", vk_end},
    {"Home", vk_home},
    {"Left", vk_left},
    {"Up", vk_up},
    {"Right", vk_right},
    {"Down", vk_down},
    {"PrintScreen", vk_printscreen},
    {"Insert", vk_insert},
    {"Delete", vk_delete},
    {"Del", vk_delete},
    {"Multiply", vk_multiply},
    {"Add", vk_add},
    {"Subtract", vk_subtract},
    {"Decimal", vk_decimal},
    {"Divide", vk_divide},
    {"NumLock", vk_numlock},
    {"ScrollLock", vk_scrolllock},
    {"LShift", vk_lshift},
    {"RShift", vk_rshift},
    {"LCtrl", vk_lcontrol},
    {"RCtrl", vk_rcontrol},
    {"LAlt", vk_lalt},
    {"RAlt", vk_ralt},
    {"Semicolon", vk_semicolon},
    {"Equals", vk_equals},
    {"Comma", vk_comma},
    {"Minus", vk_minus},
    {"Period", vk_period},
    {"Slash", vk_slash},
    {"Backquote", vk_backquote},
    {"LBracket", vk_lbracket},
    {"Backslash", vk_backslash},
    {"RBracket", vk_rbracket},
    {"Quote", vk_quote},
};

// Indexed by code minus gp_face1, so the order must follow the gp_ constants: "pad:lt" is entry 6,
// and 32769 + 6 is gp_shoulderlb. Entries must stay lower case, because pad_button_from_name
// compares them unchanged with lowered input.
const char* pad_names[gamepad_button_count] = {
    "pad:a",    "pad:b",     "pad:x",  "pad:y",  "pad:lb", "pad:rb",   "pad:lt",   "pad:rt",
    "pad:back", "pad:start", "pad:ls", "pad:rs", "pad:up", "pad:down", "pad:left", "pad:right",
};

// Accepts one to three decimal digits and nothing else, so the value stays at 999 or below and
// cannot overflow. On failure out may hold a partial value: "1x" leaves 1 in it, so use it only
// after a true result.
bool parse_uint(const std::string& s, int& out) {
    if (s.empty() || s.size() > 3) return false;
    out = 0;
    for (char c : s) {
        if (!std::isdigit(static_cast<unsigned char>(c))) return false;
        out = out * 10 + (c - '0');
    }
    return true;
}

}  // namespace

// Matches without regard to case, going from single characters through numbered forms to the name
// table. An empty name passes every test unmatched and gives -1, since n[0] of an empty string
// reads as the terminator.
int key_from_name(const std::string& name) {
    std::string n = lower(name);
    // Single characters are settled here, so "f" is the letter key and never the start of a
    // function key name.
    if (n.size() == 1) {
        char c = n[0];
        if (c >= 'a' && c <= 'z') return vk_a + (c - 'a');
        if (c >= '0' && c <= '9') return vk_0 + (c - '0');
        return -1;
    }
    int k = 0;
    // "F10" gives 112 + 10 - 1 = 121. "F13" fails the range test, finds no entry in the table and
    // returns -1.
    if (n[0] == 'f' && parse_uint(n.substr(1), k) && k >= 1 && k <= 12) return vk_f1 + k - 1;
    // "Numpad7" gives 96 + 7 = 103.
    if (n.rfind("numpad", 0) == 0 && parse_uint(n.substr(6), k) && k <= 9) return vk_numpad0 + k;
    // Any code by number, for keys without a name.
    if (n.rfind("vk:", 0) == 0 && parse_uint(n.substr(3), k) && k >= 2 && k < key_count) return k;
    for (const auto& [nm, vk] : named_keys)
        if (lower(nm) == n) return vk;
    return -1;
}

// Whatever this returns for codes 2 to 255 is read back by key_from_name as the same code, so
// recorded scripts replay the same keys. A change to a form here needs the matching change there.
std::string key_to_name(int vk) {
    if (vk >= vk_a && vk < vk_a + 26) return std::string(1, char('A' + (vk - vk_a)));
    if (vk >= vk_0 && vk <= vk_0 + 9) return std::string(1, char('0' + (vk - vk_0)));
    if (vk >= vk_f1 && vk <= vk_f12) return "F" + std::to_string(vk - vk_f1 + 1);
    if (vk >= vk_numpad0 && vk <= vk_numpad0 + 9) return "Numpad" + std::to_string(vk - vk_numpad0);
    // The first entry for a code wins, which is why the table order matters: 13 becomes "Return",
    // not "Enter".
    for (const auto& [nm, code] : named_keys)
        if (code == vk) return nm;
    // Codes 0 and 1 are left out because they stand for no key and any key, not for a key of their
    // own; key_from_name refuses "vk:0" and "vk:1" as well.
    if (vk >= 2 && vk < key_count) return "vk:" + std::to_string(vk);
    return "";
}

// The "pad:" prefix is part of the name, so "a" alone is unknown.
int pad_button_from_name(const std::string& name) {
    std::string n = lower(name);
    for (int i = 0; i < gamepad_button_count; ++i)
        if (n == pad_names[i]) return gp_face1 + i;
    return -1;
}

std::string pad_button_to_name(int code) {
    // Keeps the table index within 0 to 15; stick axis codes, which start at 32785, and gp_none
    // therefore give an empty name.
    if (code < gp_face1 || code > gp_padr) return "";
    return pad_names[code - gp_face1];
}

}  // namespace eng
