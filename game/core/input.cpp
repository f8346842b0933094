/*
 * Turns keyboard and gamepad state into ten button slots kept in global: 0 to 3 are down, right,
 * up and left, 4 to 6 the three action buttons, and 7 to 9 second bindings for those three.
 * scr_controls_default and scr_load_keyconfig fill the bindings, scr_input_poll compares them with
 * the devices, and the query functions read the resulting arrays. obj_gamecontroller follows pads
 * through async events and supplies the pad number the poll uses. obj_switchAsyncHelper separately
 * pauses and resumes sound on the Switch.
 */
#include "game/core/input.h"

#include <array>
#include <cmath>
#include <cstdio>

#include "engine/audio/audio.h"
#include "engine/base/diag.h"
#include "engine/base/events.h"
#include "engine/base/mathx.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/io/ini.h"
#include "engine/platform/console.h"
#include "game/state/globals.h"
#include "game/core/time.h"
#include "game/core/trophies.h"
#include "game/core/ossafe.h"

namespace {
// Null when no controller instance exists, so callers test the result.
obj_gamecontroller* service() { return eng::find<obj_gamecontroller>(); }
// Codes come from settings files too: anything outside an int is no key at all.
int b(double v) { return v >= -2147483648.0 && v <= 2147483647.0 ? int(v) : 0; }
}  // namespace

void scr_controls_default() {
    global.button0 = eng::gp_face1;
    global.button1 = eng::gp_face2;
    global.button2 = eng::gp_face4;
    auto k = eng::platform_kind();
    if (k == eng::PlatformKind::ps4 || k == eng::PlatformKind::ps5) {
        // A result of 0 exchanges the confirm and cancel buttons. Any exchange must come before
        // input_g is built below, which copies button0 to button2 into slots 4 to 6.
        if (eng::ps_enter_button_assign() == 0) {
            global.button0 = eng::gp_face2;
            global.button1 = eng::gp_face1;
        }
    }
    if (k == eng::PlatformKind::switch_) {
        global.button0 = eng::gp_face2;
        global.button1 = eng::gp_face1;
    }
    global.input_k = {40, 39, 38, 37, 90, 88, 67, 13, 16, 17};
    global.input_g = {eng::gp_padd,   eng::gp_padr,   eng::gp_padu, eng::gp_padl, global.button0,
                      global.button1, global.button2, eng::gp_none, eng::gp_none, eng::gp_none};
    obj_gamecontroller* gc = service();
    if (!gc) gc = eng::instance_create<obj_gamecontroller>(0, 0);
    if (gc && gc->is_alive()) gc->gamepad_shoulderlb_reassign = 0;
}

namespace {

// A keyboard set the player can still walk, confirm and stay in the game with.
bool keyboard_usable(const std::array<double, 10>& k) {
    // Slots 0 to 6 each need a key of their own: the same code in slots 0 and 2 fails at i = 0, j
    // = 2. Slots 7 to 9 are only second keys, so they may be empty or repeat another; escape is
    // barred from them too.
    for (int i = 0; i < 10; ++i) {
        const double v = k[size_t(i)];
        if (v == eng::vk_escape) return false;
        if (i < 7 && v < 2) return false;  // every function keeps a key; 0 and 1 are no key
        for (int j = i + 1; j < 7; ++j)
            if (v >= 0 && v == k[size_t(j)]) return false;
    }
    return true;
}

bool pad_usable(const std::array<double, 10>& g) {
    // Slots 5 to 9 may be unbound, and two unbound slots do not count as a clash. As on the
    // keyboard, only the first seven slots are compared with each other.
    for (int i = 0; i < 10; ++i) {
        const double v = g[size_t(i)];
        if (v != eng::gp_none && (v < eng::gp_face1 || v > eng::gp_padr)) return false;
        if (i < 5 && v == eng::gp_none) return false;  // movement and confirm
        for (int j = i + 1; j < 7; ++j)
            if (v != eng::gp_none && v == g[size_t(j)]) return false;
    }
    return true;
}

}  // namespace

// False means only that the slot has no file. A file whose bindings were refused still returns
// true, so the result does not tell whether anything changed.
bool scr_load_keyconfig(double slot, bool with_shoulder) {
    const std::string file = "keyconfig_" + eng::number_to_string(slot) + ".ini";
    if (!ossafe_file_exists(file)) return false;
    // Edits go to copies that start from the current bindings. An entry absent from the file
    // therefore keeps its binding, and the live set changes only once the complete result has
    // passed its check.
    auto k = global.input_k;
    auto g = global.input_g;
    ossafe_ini_open(file);
    std::string refused;
    for (int i = 0; i < 10; ++i) {
        // A code that is not a whole key or button number reads as -1: that entry keeps its
        // binding, and is named below. -1 itself is the file's own "no change".
        const double kv = eng::ini_read_whole("KEYBOARD_CONTROLS", std::to_string(i), -1, 0, eng::key_count - 1);
        if (kv != -1) k[size_t(i)] = kv;
        const double gv = eng::ini_read_whole("GAMEPAD_CONTROLS", std::to_string(i), -1, 0, 65535);
        if (gv != -1) g[size_t(i)] = gv;
        // A -1 from the whole-number read may mean a missing entry, a written -1 or a refused
        // value. Only the last is reported: a gamepad entry of 70000 reads as -1, yet its key
        // exists and its real value is not -1.
        for (const char* sec : {"KEYBOARD_CONTROLS", "GAMEPAD_CONTROLS"})
            if ((sec[0] == 'K' ? kv : gv) == -1 && eng::ini_key_exists(sec, std::to_string(i)) &&
                eng::ini_read_real(sec, std::to_string(i), 0) != -1)
                refused += std::string(refused.empty() ? "" : ", ") + sec + " " + std::to_string(i) + " = \"" +
                           eng::ini_read_string(sec, std::to_string(i), "") + "\"";
    }
    // Keys other than the ten buttons' "0" to "9" bind nothing.
    std::string unknown;
    for (const char* sec : {"KEYBOARD_CONTROLS", "GAMEPAD_CONTROLS"})
        for (const std::string& key : eng::ini_section_keys(sec))
            if (key.size() != 1 || key[0] < '0' || key[0] > '9')
                unknown += std::string(unknown.empty() ? "" : ", ") + sec + " \"" + key + "\"";
    // Each load reads the file again (a new pad, a load): what is wrong with it is said once.
    if (!refused.empty())
        eng::report_once(file + " refused " + refused,
                         file + ": " + refused + ": not a key or button number; kept as bound before");
    if (!unknown.empty())
        eng::report_once(file + " unknown " + unknown,
                         file + ": " + unknown + ": no button of that number (0 to 9); left out");
    // Read before the file is closed; -1 stands for absent or refused and leaves the controller's
    // setting alone.
    const double lb = eng::ini_read_whole("SHOULDERLB_REASSIGN", "SHOULDERLB_REASSIGN", -1, 0, 1);
    ossafe_ini_close();
    // The two sets are judged separately, so an unusable keyboard section does not discard good
    // gamepad bindings, or the reverse.
    if (keyboard_usable(k)) global.input_k = k;
    else std::fprintf(stderr, "%s: keyboard bindings unusable; the keyboard keeps its keys\n", file.c_str());
    if (pad_usable(g)) global.input_g = g;
    else std::fprintf(stderr, "%s: gamepad bindings unusable; the gamepad keeps its buttons\n", file.c_str());
    if (with_shoulder && lb != -1)
        if (obj_gamecontroller* gc = service()) gc->gamepad_shoulderlb_reassign = lb;
    return true;
}

// Directions are numbered like slots 0 to 3, which lets the poll pass its slot index straight in.
// The threshold is inclusive: with 0.4, a vertical value of 0.4 answers 1 for direction 0 (down)
// and 0 for direction 2 (up).
double scr_gamepad_axis_check(double pad, double direction) {
    double t = 0.4;
    if (auto* tm = eng::find<obj_time>()) t = tm->axis_value;
    const int p = b(pad);
    const double v = eng::gamepad_axis_value(p, eng::gp_axislv);
    const double hz = eng::gamepad_axis_value(p, eng::gp_axislh);
    switch (b(direction)) {
        case 0:
            return v >= t ? 1 : 0;
        case 1:
            return hz >= t ? 1 : 0;
        case 2:
            return v <= -t ? 1 : 0;
        case 3:
            return hz <= -t ? 1 : 0;
        default:
            return 0;
    }
}

// Press and release marks last for one poll only, so a second call in the same step would wipe
// them before they are read. The caller owns the timer and must keep it between calls.
void scr_input_poll(double& gamepad_check_timer) {
    for (int i = 0; i < 10; ++i) {
        global.input_pressed[i] = 0;
        global.input_released[i] = 0;
    }
    obj_gamecontroller* gc = service();
    gamepad_check_timer += 1;
    // Every 90th poll tests whether the current pad is still there. If not, the lowest-numbered
    // connected pad takes over; with none, gamepad_active stays 0 and the loop below reads the
    // keyboard alone.
    if (gamepad_check_timer >= 90) {
        gamepad_check_timer = 0;
        if (gc && !eng::gamepad_is_connected(b(gc->gamepad_id))) {
            gc->gamepad_active = 0;
            for (int s = 0; s < eng::gamepad_get_device_count(); ++s) {
                if (eng::gamepad_is_connected(s)) {
                    gc->gamepad_id = s;
                    gc->gamepad_active = 1;
                    break;
                }
            }
        }
    }
    const bool pad = gc && gc->gamepad_active == 1;
    const int pid = gc ? b(gc->gamepad_id) : 0;
    for (int i = 0; i < 10; ++i) {
        const int key = b(global.input_k[i]);
        // An unbound or out-of-range code is zero or negative here and is not looked up. The pad
        // is asked only when the key is up, and its stick can drive only the four directions.
        bool down = key > 0 && eng::keyboard_check(key);
        if (!down && pad) {
            const int g = b(global.input_g[i]);
            if (g != eng::gp_none && eng::gamepad_button_check(pid, g)) down = true;
            if (!down && i < 4 && scr_gamepad_axis_check(pid, i) == 1) down = true;
        }
        if (down) {
            // The old held value must be tested before it is overwritten. A key down for polls 1
            // to 3 gives pressed in poll 1, held in 1 to 3 and released in poll 4. Moving from key
            // to pad without a gap makes no new press.
            if (global.input_held[i] == 0) global.input_pressed[i] = 1;
            global.input_held[i] = 1;
        } else {
            if (global.input_held[i] == 1) global.input_released[i] = 1;
            global.input_held[i] = 0;
        }
    }
}

bool button1_p() {
    // Slot 7 repeats slot 4. The shoulder button, asked directly from the engine while its
    // reassign setting is 0, adds only a press: button1_h and button1_r do not see it.
    if (global.input_pressed[4] || global.input_pressed[7]) return true;
    obj_gamecontroller* gc = service();
    return gc && gc->gamepad_shoulderlb_reassign == 0 &&
           eng::gamepad_button_check_pressed(b(gc->gamepad_id), eng::gp_shoulderlb);
}
bool button1_h() { return global.input_held[4] || global.input_held[7]; }
bool button1_r() { return global.input_released[4] || global.input_released[7]; }
bool button2_p() { return global.input_pressed[5] || global.input_pressed[8]; }
bool button2_h() { return global.input_held[5] || global.input_held[8]; }
bool button3_p() { return global.input_pressed[6] || global.input_pressed[9]; }
bool button3_h() { return global.input_held[6] || global.input_held[9]; }
bool down_p() { return global.input_pressed[0]; }
bool down_h() { return global.input_held[0]; }
bool right_p() { return global.input_pressed[1]; }
bool right_h() { return global.input_held[1]; }
bool up_p() { return global.input_pressed[2]; }
bool up_h() { return global.input_held[2]; }
bool left_p() { return global.input_pressed[3]; }
bool left_h() { return global.input_held[3]; }

bool scr_gamepad_check_any() {
    obj_gamecontroller* gc = service();
    if (!gc) return false;
    const int p = b(gc->gamepad_id);
    for (int d = 0; d < 4; ++d)
        if (scr_gamepad_axis_check(p, d) == 1) return true;
    for (double g : global.input_g)
        if (b(g) != eng::gp_none && eng::gamepad_button_check(p, b(g))) return true;
    return false;
}
// Only bound buttons count; a stick pushed past the threshold satisfies scr_gamepad_check_any but
// not this.
bool scr_gamepad_check_pressed_any() {
    obj_gamecontroller* gc = service();
    if (!gc) return false;
    const int p = b(gc->gamepad_id);
    for (double g : global.input_g)
        if (b(g) != eng::gp_none && eng::gamepad_button_check_pressed(p, b(g))) return true;
    return false;
}

// ---- obj_gamecontroller ----
VEL_REGISTER(obj_gamecontroller) {}

void obj_gamecontroller::create() {
    // The count includes this new instance, so above 1 means an earlier controller exists. The
    // newcomer goes, and the earlier one keeps its pad state.
    if (eng::count<obj_gamecontroller>() > 1) {
        instance_destroy();
        return;
    }
    persistent = true;
    visible = false;
    // global.gamepad_type starts as "N/A" and is never reset, so it survives restarts.
}

void obj_gamecontroller::alarm_event(int n) {
    // Until this alarm fires, state 1 blocks further discoveries, and any state above 0 blocks
    // losses.
    if (n == 0) is_connecting_controller = 0;
}

void obj_gamecontroller::async_event(eng::AsyncKind kind, const eng::ValueMap& data) {
    if (kind != eng::AsyncKind::gamepad && kind != eng::AsyncKind::system) return;
    auto it = data.find("event_type");
    if (it == data.end()) return;
    const std::string type = it->second.str();
    std::printf("***** Event = %s\n", type.c_str());
    auto pi = data.find("pad_index");
    const int pad = pi == data.end() ? -1 : eng::to_int(pi->second.num());
    if (type == "gamepad discovered")
        pad_discovered(pad);
    else if (type == "gamepad lost")
        pad_lost(pad);
}

void obj_gamecontroller::pad_discovered(int pad) {
    if (is_connecting_controller == 1 || !eng::gamepad_is_connected(pad)) return;
    gamepad_id = pad;
    // The Switch controller-support screen: the stand-in confirms the pad that connected.
    if (eng::platform_kind() == eng::PlatformKind::switch_ && is_connecting_controller < 2) {
        is_connecting_controller = 1;
        gamepad_active = 1;
        gamepad_id = pad;
    }
    alarm[0] = 1;
    gamepad_active = 1;
    std::string desc = eng::gamepad_get_description(b(gamepad_id));
    std::printf("***** Connected controller: %s | %s\n", gamepad_type.c_str(), desc.c_str());
    // The mapping must be composed while desc still holds the device's own description; afterwards
    // desc becomes the fixed name stored as gamepad_type.
    if (eng::gamepad_get_guid(b(gamepad_id)) == dualsense_guid) {
        std::printf("***** Remap controller: %s to DualSense Wireless Controller\n", desc.c_str());
        // Appended in place: GCC 12 warns falsely on a moved temporary string here.
        std::string mapping = dualsense_guid;
        mapping.append(",").append(desc).append(
            ",a:b1,b:b2,x:b0,y:b3,back:b8,start:b9,leftstick:b10,"
            "rightstick:b11,leftshoulder:b4,rightshoulder:b5,dpup:h0.1,"
            "dpdown:h0.4,dpleft:h0.8,dpright:h0.2,leftx:a0,lefty:a1,"
            "rightx:a2,righty:a5,lefttrigger:a3,righttrigger:a4,");
        eng::gamepad_add_mapping(mapping);
        desc = "DualSense Wireless Controller";
    }
    gamepad_type = desc;
    // Bindings are reset only when the pad type changes. The defaults replace the keyboard keys as
    // well, so the player's file is loaded after them to bring both sets back.
    if (gamepad_type != global.gamepad_type) {
        global.gamepad_type = gamepad_type;
        scr_controls_default();
        if (_load_enabled && scr_load_keyconfig(global.filechoice)) {
            // The load changes input_g but not these three copies, so they are brought into line
            // here.
            global.button0 = global.input_g[4];
            global.button1 = global.input_g[5];
            global.button2 = global.input_g[6];
        }
    }
    if (auto* em = eng::find<obj_event_manager>()) em->load_trophies(pad);
}

void obj_gamecontroller::pad_lost(int pad) {
    // Losing a pad that is not in use changes nothing, nor does a loss while alarm 0 has yet to
    // clear the connecting state.
    if (pad != b(gamepad_id) || is_connecting_controller > 0) return;
    gamepad_active = 0;
    if (eng::platform_kind() == eng::PlatformKind::switch_) {
        // Stand-in screen: the first connected pad replaces the lost one, if any.
        for (int s = 0; s < eng::gamepad_get_device_count(); ++s) {
            if (eng::gamepad_is_connected(s)) {
                gamepad_active = 1;
                gamepad_id = s;
                is_connecting_controller = 2;
                alarm[0] = 2;
                break;
            }
        }
    }
    // With the type forgotten, the next discovery counts as a change, so even the same pad gets
    // its defaults and saved bindings applied again.
    global.gamepad_type = "N/A";
}

// ---- The Switch audio guard ----

void switch_asyncPause(const eng::ValueMap& event) {
    if (eng::platform_kind() != eng::PlatformKind::switch_) return;
    auto field = [&](const char* k) {
        auto it = event.find(k);
        return it == event.end() ? std::string() : it->second.str();
    };
    const std::string type = field("event_type");
    // Any pad change pauses sound, but a focus change does so only when focus is lost.
    if (type == "gamepad lost" || type == "gamepad discovered" ||
        (type == "focus state changed" && field("focus_state") == "out_focus"))
        eng::sound_pause_all();
}

void switch_asyncResume() {
    if (eng::platform_kind() != eng::PlatformKind::switch_) return;
    eng::sound_resume_all();
}

VEL_REGISTER(obj_switchAsyncHelper) {}

void obj_switchAsyncHelper::create() {
    docheck = true;
    visible = true;  // its post-draw must run
}

void obj_switchAsyncHelper::async_event(eng::AsyncKind kind, const eng::ValueMap& data) {
    if (kind == eng::AsyncKind::system || kind == eng::AsyncKind::gamepad) switch_asyncPause(data);
}

void obj_switchAsyncHelper::post_draw() {
    // On the Switch this resumes all sounds at each post-draw, so a pause made by an event lasts
    // only until the next frame is drawn.
    if (docheck) switch_asyncResume();
}
