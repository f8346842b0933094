/*
 * Turns control bindings into something a text box can show. scr_ascii_input_names fills
 * global.asc_def, indexed by key code, and a static initialiser hands that function to the frame
 * service as a hook. scr_get_input_name reads the table for keyboard slots, so it has to be filled
 * first; for a gamepad it returns "\*" letter markup instead. Those letters come back through the
 * string form of scr_getbuttonsprite, which maps them to button numbers, and button_image then
 * picks the picture for the platform or pad. The letters used on both sides must stay in step.
 */
#include "game/text/prompts.h"
#include "engine/base/mathx.h"
#include "engine/core/world.h"
#include "engine/platform/console.h"
#include "game/state/globals.h"
#include "game/core/input.h"
#include "game/core/time.h"
#include "game/text/loc_bridge.h"
#include "game/util/names.h"

// Word-like names go through core_loc under a key that ends in the key code, so code 8 asks for
// "..._line_8_0"; digits, letters, F keys and punctuation are stored untranslated.
void scr_ascii_input_names() {
    auto& a = global.asc_def;
    // Codes not filled below stay empty, and scr_get_input_name relies on that to answer "[?]" for
    // them.
    for (auto& s : a) s.clear();
    auto L = [](const char* t, int code) {
        return core_loc(t, "scr_ascii_input_names_slash_scr_ascii_input_names_line_" +
                               std::to_string(code) + "_0");
    };
    const std::pair<int, const char*> words[] = {
        {8, "Backspace"}, {9, "Tab"}, {12, "Numpad 5 (nmlk off)"}, {13, "Enter"},
        {16, "Shift"}, {17, "Control"}, {18, "Alt"}, {19, "Pause"}, {20, "Caps lock"},
        {27, "Escape"}, {32, "Space"}, {33, "Page up"}, {34, "Page down"}, {35, "End"},
        {36, "Home"}, {37, "Left"}, {38, "Up"}, {39, "Right"}, {40, "Down"}, {45, "Insert"},
        {46, "Delete"}, {91, "Windows"}, {106, "Numpad *"}, {107, "Numpad +"},
        {109, "Numpad -"}, {110, "Numpad ."}, {111, "Numpad /"}, {144, "Num Lock"},
        {145, "Scroll Lock"}, {160, "Shift (left)"}, {161, "Shift (right)"},
        {162, "Ctrl (left)"}, {163, "Ctrl (right)"}, {164, "Alt (left)"}, {165, "Alt (right)"}};
    for (auto& [code, name] : words) a[size_t(code)] = L(name, code);
    for (int c = 48; c <= 57; ++c) a[size_t(c)] = std::string(1, char(c));
    for (int c = 65; c <= 90; ++c) a[size_t(c)] = std::string(1, char(c));
    // The numpad digits start at 96, so n = 5 fills entry 101 with the text for "Numpad 5".
    for (int n = 0; n <= 9; ++n)
        a[size_t(96 + n)] = L(("Numpad " + std::to_string(n)).c_str(), 96 + n);
    // F1 lands on 112 and F12 on 123, just past 111, which holds "Numpad /".
    for (int n = 1; n <= 12; ++n) a[size_t(111 + n)] = "F" + std::to_string(n);
    const char* punct[] = {";", "=", ",", "-", ".", "?", "~"};
    // Fills codes 186 to 192 in array order, ";" first and "~" last; the bound of 7 must match the
    // length of punct.
    for (int i = 0; i < 7; ++i) a[size_t(186 + i)] = punct[i];
    a[219] = "[";
    a[220] = "\\";
    a[221] = "]";
    a[222] = "'";
}
// The frame service below asks for the key names through its hook.
static const bool g_names_handed_over = (frame_text_calls().input_names = &scr_ascii_input_names, true);

// The gamepad path wins on a console or while the controller object reports an active pad; without
// a controller object, only is_console can choose it.
std::string scr_get_input_name(double slot) {
    const size_t s = size_t(slot);
    // Slots run from 0 to 9, and this test guards both input_g and input_k below.
    if (s >= 10) return "[?]";
    auto* gc = eng::find<obj_gamecontroller>();
    if (global.is_console || (gc && gc->gamepad_active == 1)) {
        const double b = global.input_g[s];
        // The d-pad numbers are tested before button0 to button2, so a d-pad binding shows its
        // direction even if one of those globals holds the same number. A button that matches none
        // of the tests falls through to the keyboard name.
        if (b == 32784) return "\\*D  ";
        if (b == 32783) return "\\*A  ";
        if (b == 32781) return "\\*W  ";
        if (b == 32782) return "\\*S  ";
        if (b == global.button0) return "\\*Z  ";
        if (b == global.button1) return "\\*X  ";
        if (b == global.button2) return "\\*C  ";
    }
    // An unbound slot such as -1, or a code without a name, gives "[?]"; code 90 gives "[Z]".
    const int k = eng::to_int(global.input_k[s]);
    if (k < 0 || k >= 256 || global.asc_def[size_t(k)].empty()) return "[?]";
    return "[" + global.asc_def[size_t(k)] + "]";
}

namespace {
// Gives the tail shared by the sprite names of the pad families, or nullptr outside 32769 to
// 32784, which button_image turns into the generic picture.
const char* button_suffix(int b) {
    switch (b) {
        case 32769: return "a";
        case 32770: return "b";
        case 32771: return "x";
        case 32772: return "y";
        case 32773: return "lb";
        case 32774: return "rb";
        case 32775: return "lt";
        case 32776: return "rt";
        case 32777: return "select";
        case 32778: return "start";
        case 32779: return "lstick_press";
        case 32780: return "rstick_press";
        case 32781: return "up";
        case 32782: return "down";
        case 32783: return "left";
        case 32784: return "right";
        default: return nullptr;
    }
}

double button_image(int b, bool stick_l, bool stick_r) {
    const auto k = eng::platform_kind();
    const bool sw = k == eng::PlatformKind::switch_;
    // Either the console itself or the reported pad name selects a PlayStation set, so a DualShock
    // 4 on a PC gets its own pictures too; the Switch set depends on the platform alone.
    const bool ds4 = k == eng::PlatformKind::ps4 || global.gamepad_type == "Sony DualShock 4";
    const bool dse =
        k == eng::PlatformKind::ps5 || global.gamepad_type == "DualSense Wireless Controller";
    // Typers 50, 70 and 71 write in colour 0 (see typer.cpp), and their d-pad pictures come from a
    // separate black set on the DualShock 4.
    const bool black = ds4 && (global.typer == 50 || global.typer == 70 || global.typer == 71);
    // Sticks are settled before b is looked at, which is why callers can pass 0 as the button
    // number with a stick flag.
    if (stick_l || stick_r) {
        if (sw) return spr(stick_l ? "button_switch_lStick" : "button_switch_rStick");
        if (ds4 || dse) return spr(stick_l ? "button_ps4_l" : "button_ps4_r");
        return spr(stick_l ? "button_xbox_l" : "button_xbox_r");
    }
    const char* suf = button_suffix(b);
    if (!suf) return spr("button_generic");
    const std::string s = suf;
    const bool dpad = b >= 32781 && b <= 32784;
    if (dpad) {
        if (sw) return spr("button_switch_" + s);
        if (ds4 || dse) {
            if (black) return spr("button_ps_black_" + s);
            return spr((dse ? "button_ps5_" : "button_ps4_") + s);
        }
        return spr("button_xbox_" + s);
    }
    if (b == 32777) {
        if (sw) return spr("button_switch_" + s);
        if (ds4) return spr("button_ps4_" + s);
        if (dse) return spr("button_ps5_" + s);
        return spr("button_xbox_" + s);
    }
    if (b == 32778) {
        if (ds4) return spr("button_ps4_" + s);
        double img = spr((dse ? "button_ps5_" : "button_xbox_") + s);
        return sw ? spr("button_switch_" + s) : img;
    }
    // Later matches overwrite earlier ones: Xbox is the default, then DualShock 4, DualSense and
    // last Switch. Button 32769 on a DualShock 4 ends as "button_ps4_a".
    double img = spr("button_xbox_" + s);
    if (ds4 || dse) img = spr("button_ps4_" + s);
    if (dse) img = spr("button_ps5_" + s);
    if (sw) img = spr("button_switch_" + s);
    return img;
}
}  // namespace

double scr_getbuttonsprite(double control, bool is_text) {
    (void)is_text;
    return button_image(int(control), false, false);
}

// Without is_text the string is parsed as a decimal button number; text that isn't a number parses
// as 0 and gets the generic picture.
double scr_getbuttonsprite(const std::string& c, bool is_text) {
    if (!is_text) return button_image(std::atoi(c.c_str()), false, false);
    // Z, X and C follow the current button0 to button2 settings, while A, D, W and S are fixed
    // d-pad directions.
    if (c == "Z") return button_image(eng::to_int(global.button0), false, false);
    if (c == "X") return button_image(eng::to_int(global.button1), false, false);
    if (c == "C") return button_image(eng::to_int(global.button2), false, false);
    if (c == "A") return button_image(32783, false, false);
    if (c == "D") return button_image(32784, false, false);
    if (c == "W") return button_image(32781, false, false);
    if (c == "S") return button_image(32782, false, false);
    // Case matters here: "l" is button 32773 (lb) but "L" is 32775 (lt).
    if (c == "l") return button_image(32773, false, false);
    if (c == "L") return button_image(32775, false, false);
    if (c == "r") return button_image(32774, false, false);
    if (c == "R") return button_image(32776, false, false);
    if (c == "j") return button_image(0, true, false);
    if (c == "J") return button_image(0, false, true);
    return spr("button_generic");
}
