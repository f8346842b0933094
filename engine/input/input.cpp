/*
 * Holds the keyboard, gamepad, mouse and cursor state of the game in one shared State and answers
 * the game's queries about it. Device reports and injected input change the live side as they
 * arrive, and a listener may hear of key and pad button changes. input_begin_frame then copies the
 * live side to the frame side, which the check and value functions read, so answers stay the same
 * through a frame. It has to run once per frame, after that frame's input has been fed in and
 * before the game asks.
 */
#include "engine/input/input.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>

#include "engine/assets/sprite.h"
#include "engine/base/events.h"
#include "engine/input/input_state.h"
#include "engine/assets/image.h"

namespace eng {
namespace input_detail {
namespace {

struct State {
    // Keys by vk. raw: as reported; the generic shift/control/alt entries are derived from
    // their own raw state and both sides.
    std::array<bool, key_count> raw{};
    // What the game sees, indexed like raw. A side key and its generic key have separate entries,
    // so both can be held at once.
    std::array<Button, key_count> keys{};
    int lastkey = 0;
    std::array<Pad, gamepad_slot_count> pads{};
    // How far a trigger must be pulled to count as a pressed button.
    double trigger_threshold = 0.5;
    // Window coordinates: mouse_wx and mouse_wy follow each move, while frame_wx and frame_wy are
    // the copy taken at the start of the frame.
    double mouse_wx = 0, mouse_wy = 0, frame_wx = 0, frame_wy = 0;
    // Indexed by button code minus one, from mb_left to mb_middle.
    std::array<Button, 3> mouse{};
    CanvasPlacement placement;
    int cursor = -1;
    std::function<void(const InputChange&)> listener;
};

State& st() {
    // Built on first use, so input functions work even when called while other globals are still
    // being set up.
    static State s;
    return s;
}

// Entries 0 and 1 never hold a key, which is why the scans over all keys start at 2.
bool valid_vk(int vk) { return vk >= 2 && vk < key_count; }

void notify(InputChange::Kind kind, int code, int slot, bool down) {
    // The listener is called directly, inside the call that changed the input, after the new state
    // has been stored.
    if (st().listener) st().listener(InputChange{kind, code, slot, down});
}

// Which generic key a side key feeds (0 for none).
int generic_of(int vk) {
    switch (vk) {
        case vk_lshift:
        case vk_rshift:
            return vk_shift;
        case vk_lcontrol:
        case vk_rcontrol:
            return vk_control;
        case vk_lalt:
        case vk_ralt:
            return vk_alt;
        default:
            return 0;
    }
}

// The generic key's own raw state or either side's.
bool generic_raw(int g) {
    const State& s = st();
    // The right side's code is taken to be the left's plus one, so each pair must stay adjacent in
    // the key numbering. Anything but shift or control is treated as alt.
    int left = g == vk_shift ? vk_lshift : g == vk_control ? vk_lcontrol : vk_lalt;
    return s.raw[size_t(g)] || s.raw[size_t(left)] || s.raw[size_t(left + 1)];
}

// With both shifts down, letting go of the left one still leaves the generic key down through the
// right one, so it is released only with the last of them.
void refresh_generic(int g) { st().keys[size_t(g)].set(generic_raw(g)); }

}  // namespace

Pad* pad(int slot) {
    if (slot < 0 || slot >= gamepad_slot_count) return nullptr;
    return &st().pads[size_t(slot)];
}

// Button codes run without a break from gp_face1 to gp_padr, and the offset is the place in
// Pad::buttons. Other codes, the stick axes among them, give -1.
int pad_index(int code) { return code >= gp_face1 && code <= gp_padr ? code - gp_face1 : -1; }

int free_pad_slot() {
    for (int i = 0; i < gamepad_slot_count; ++i)
        if (!st().pads[size_t(i)].connected) return i;
    return -1;
}

// Replaces the whole slot, so no button, axis or virtual mark of an earlier pad survives. The game
// is not told here; that is pad_post's part.
void pad_attach(int slot, const std::string& description, const std::string& guid) {
    Pad* p = pad(slot);
    if (!p) return;
    *p = Pad{};
    p->connected = true;
    p->description = description;
    p->guid = guid;
}

void pad_detach(int slot) {
    if (Pad* p = pad(slot)) *p = Pad{};
}

void pad_set_button(int slot, int code, bool down) {
    Pad* p = pad(slot);
    int b = pad_index(code);
    if (!p || !p->connected || b < 0) return;
    if (code == gp_shoulderlb || code == gp_shoulderrb) {
        // A trigger reported as a plain button also gets a full or zero pull, so
        // gamepad_button_value agrees with the button check.
        p->trigger_live[size_t(code - gp_shoulderlb)] = down ? 1.0 : 0.0;
    }
    if (p->buttons[size_t(b)].set(down)) notify(InputChange::pad_button, code, slot, down);
}

void pad_set_axis(int slot, int axis, double v) {
    Pad* p = pad(slot);
    // NaN is refused because std::clamp would pass it through.
    if (!p || !p->connected || axis < gp_axislh || axis > gp_axisrv || std::isnan(v)) return;
    p->axis_live[size_t(axis - gp_axislh)] = std::clamp(v, -1.0, 1.0);
}

void pad_set_trigger(int slot, int code, double v) {
    Pad* p = pad(slot);
    if (!p || !p->connected || (code != gp_shoulderlb && code != gp_shoulderrb) || std::isnan(v))
        return;
    v = std::clamp(v, 0.0, 1.0);
    p->trigger_live[size_t(code - gp_shoulderlb)] = v;
    // The pull is turned into a button here, when it is reported: at a threshold of 0.5, 0.6 is
    // down and 0.4 is up. A changed threshold therefore takes effect with the next report.
    bool down = v >= st().trigger_threshold;
    if (p->buttons[size_t(pad_index(code))].set(down))
        notify(InputChange::pad_button, code, slot, down);
}

void pad_post(int slot, bool discovered) {
    post_async(
        AsyncKind::gamepad,
        ValueMap{{"event_type", Value(discovered ? "gamepad discovered" : "gamepad lost")},
                 {"pad_index", Value(slot)}});
}

void mouse_move(double wx, double wy) {
    st().mouse_wx = wx;
    st().mouse_wy = wy;
}

void mouse_button(int mb, bool down) {
    // Other codes are ignored, and mouse changes are not passed to the listener.
    if (mb >= mb_left && mb <= mb_middle) st().mouse[size_t(mb - 1)].set(down);
}

}  // namespace input_detail

using namespace input_detail;

// ---- Keyboard ----

bool keyboard_check(int vk) {
    State& s = st();
    if (vk == vk_anykey) return keyboard_any();
    // The "no key" code is true exactly when the "any key" code is false; in the pressed and
    // released checks it means no key had that edge this frame.
    if (vk == vk_nokey) return !keyboard_any();
    return valid_vk(vk) && s.keys[size_t(vk)].held;
}

bool keyboard_check_pressed(int vk) {
    State& s = st();
    if (vk == vk_anykey) return keyboard_any_pressed();
    if (vk == vk_nokey) return !keyboard_any_pressed();
    return valid_vk(vk) && s.keys[size_t(vk)].pressed;
}

bool keyboard_check_released(int vk) {
    State& s = st();
    auto any_released = [&] {
        return std::any_of(s.keys.begin() + 2, s.keys.end(),
                           [](const Button& b) { return b.released; });
    };
    if (vk == vk_anykey) return any_released();
    if (vk == vk_nokey) return !any_released();
    return valid_vk(vk) && s.keys[size_t(vk)].released;
}

bool keyboard_any() {
    const State& s = st();
    return std::any_of(s.keys.begin() + 2, s.keys.end(), [](const Button& b) { return b.held; });
}

bool keyboard_any_pressed() {
    const State& s = st();
    return std::any_of(s.keys.begin() + 2, s.keys.end(), [](const Button& b) { return b.pressed; });
}

int keyboard_lastkey() { return st().lastkey; }
void keyboard_set_lastkey(int vk) { st().lastkey = vk; }

void keyboard_clear(int vk) {
    State& s = st();
    auto clear_one = [&](int k) {
        // The raw state has to go too: otherwise a later down report would look unchanged to
        // input_inject_key and be dropped, and refresh_generic would bring a cleared generic key
        // back.
        s.raw[size_t(k)] = false;
        s.keys[size_t(k)].clear();
    };
    if (vk == vk_anykey) {
        for (int k = 2; k < key_count; ++k) clear_one(k);
        return;
    }
    if (!valid_vk(vk)) return;
    clear_one(vk);
    // A generic key is fed by both sides, so they are cleared with it; left as they were, the next
    // refresh would show it held again.
    if (vk == vk_shift) {
        clear_one(vk_lshift);
        clear_one(vk_rshift);
    }
    if (vk == vk_control) {
        clear_one(vk_lcontrol);
        clear_one(vk_rcontrol);
    }
    if (vk == vk_alt) {
        clear_one(vk_lalt);
        clear_one(vk_ralt);
    }
    if (int g = generic_of(vk)) {
        // The generic key stays held while the other side is, but shows no new edge.
        Button& gb = s.keys[size_t(g)];
        // Live and held are set together, so the next latch sees no difference to turn into a
        // press or release.
        gb.live = gb.held = generic_raw(g);
        gb.pressed = gb.released = gb.went_down = gb.went_up = false;
    }
}

void input_inject_key(int vk, bool down) {
    State& s = st();
    if (!valid_vk(vk)) return;
    // Repeated reports of the same state, such as a keyboard's auto-repeat, stop here: they make
    // no new press, leave the last key alone and do not reach the listener.
    if (s.raw[size_t(vk)] == down) return;
    s.raw[size_t(vk)] = down;
    if (vk == vk_shift || vk == vk_control || vk == vk_alt) {
        // A generic code may be reported directly, yet its entry still depends on both sides: an
        // up report for shift does not release it while a side key is down.
        refresh_generic(vk);
    } else {
        s.keys[size_t(vk)].set(down);
        if (int g = generic_of(vk)) refresh_generic(g);
    }
    // This is the code as reported, so pressing the left shift records vk_lshift and not vk_shift.
    if (down) s.lastkey = vk;
    notify(InputChange::key, vk, 0, down);
}

// ---- Gamepads ----

bool gamepad_is_supported() { return true; }
// The number of slots, not of connected pads; callers go through them with gamepad_is_connected.
int gamepad_get_device_count() { return gamepad_slot_count; }

bool gamepad_is_connected(int slot) {
    const Pad* p = pad(slot);
    return p && p->connected;
}

std::string gamepad_get_description(int slot) {
    const Pad* p = pad(slot);
    return p && p->connected ? p->description : std::string();
}

std::string gamepad_get_guid(int slot) {
    const Pad* p = pad(slot);
    return p && p->connected ? p->guid : std::string();
}

namespace {
// Null for a bad slot, an empty slot or a code that is no button, which the three checks below
// turn into false.
const Button* pad_button(int slot, int code) {
    const Pad* p = pad(slot);
    int b = pad_index(code);
    if (!p || !p->connected || b < 0) return nullptr;
    return &p->buttons[size_t(b)];
}
}  // namespace

bool gamepad_button_check(int slot, int button) {
    const Button* b = pad_button(slot, button);
    return b && b->held;
}
bool gamepad_button_check_pressed(int slot, int button) {
    const Button* b = pad_button(slot, button);
    return b && b->pressed;
}
bool gamepad_button_check_released(int slot, int button) {
    const Button* b = pad_button(slot, button);
    return b && b->released;
}

double gamepad_button_value(int slot, int button) {
    const Pad* p = pad(slot);
    if (!p || !p->connected) return 0;
    // Only the two triggers have an analog value, taken at the start of the frame; other buttons
    // give 1 or 0.
    if (button == gp_shoulderlb || button == gp_shoulderrb)
        return p->trigger[size_t(button - gp_shoulderlb)];
    return gamepad_button_check(slot, button) ? 1.0 : 0.0;
}

double gamepad_axis_value(int slot, int axis) {
    const Pad* p = pad(slot);
    if (!p || !p->connected || axis < gp_axislh || axis > gp_axisrv) return 0;
    return p->axis[size_t(axis - gp_axislh)];
}

void gamepad_set_button_threshold(double t) {
    if (!std::isnan(t)) st().trigger_threshold = std::clamp(t, 0.0, 1.0);
}
double gamepad_get_button_threshold() { return st().trigger_threshold; }

namespace {
// Scripts press pad buttons without plugging a pad in first; give them one.
void ensure_pad(int slot) {
    const Pad* p = pad(slot);
    // A slot out of range is left alone, and a connected pad, real or virtual, is used as it is.
    if (p && !p->connected) input_connect_virtual_pad(slot, "Virtual Gamepad");
}
}  // namespace

void input_inject_pad_button(int slot, int code, bool down) {
    // The code is checked before ensure_pad, so a wrong one does not plug in a pad and post its
    // discovery. The axis and trigger versions keep the same order.
    if (pad_index(code) < 0) return;
    ensure_pad(slot);
    pad_set_button(slot, code, down);
}
void input_inject_pad_axis(int slot, int axis, double v) {
    if (axis < gp_axislh || axis > gp_axisrv) return;
    ensure_pad(slot);
    pad_set_axis(slot, axis, v);
}
void input_inject_pad_trigger(int slot, int code, double v) {
    if (code != gp_shoulderlb && code != gp_shoulderrb) return;
    ensure_pad(slot);
    pad_set_trigger(slot, code, v);
}

void input_connect_virtual_pad(int slot, const std::string& description, const std::string& guid) {
    Pad* p = pad(slot);
    // A real pad is never replaced. A virtual one may be connected again, which resets it and
    // posts another discovery.
    if (!p || (p->connected && !p->is_virtual)) return;
    std::string g = guid;
    if (g.empty()) {
        char buf[40];
        // The slot fills the last digits, so virtual pads get different default ids: slot 3 ends
        // in 000003.
        std::snprintf(buf, sizeof buf, "76656c6d766972747561000000%06x", unsigned(slot));
        g = buf;
    }
    pad_attach(slot, description, g);
    // Set after pad_attach, which overwrites the whole slot. The mark lets
    // input_disconnect_virtual_pad remove this pad and makes input_reset drop it.
    p->is_virtual = true;
    pad_post(slot, true);
}

void input_disconnect_virtual_pad(int slot) {
    Pad* p = pad(slot);
    if (!p || !p->connected || !p->is_virtual) return;
    pad_detach(slot);
    pad_post(slot, false);
}

// ---- Mouse ----

void input_inject_mouse(double x, double y, int buttons) {
    mouse_move(x, y);
    // Bit 0 of buttons is button code 1, bit 1 is code 2 and bit 2 is code 3. All three are set on
    // each call, so a clear bit lets its button go.
    for (int b = 0; b < 3; ++b) mouse_button(b + 1, (buttons >> b) & 1);
}

void input_inject_mouse_screen(double cx, double cy, int buttons) {
    const CanvasPlacement& p = st().placement;
    // The reverse of canvas_from_window: with the canvas at x 100 and scale 2, canvas x 30 becomes
    // window x 160, and (160 - 100) / 2 leads back to 30.
    input_inject_mouse(p.x + cx * p.scale, p.y + cy * p.scale, buttons);
}

// Floor rounds left of the window too: -0.5 gives -1, where a plain cast would give 0 and seem to
// be inside.
int window_mouse_get_x() { return int(std::floor(st().frame_wx)); }
int window_mouse_get_y() { return int(std::floor(st().frame_wy)); }

double mouse_screen_x() {
    double cx, cy;
    // Uses the frame's mouse position with the current placement, so a new placement shows at once
    // even when the mouse has not moved.
    canvas_from_window(st().placement, st().frame_wx, st().frame_wy, cx, cy);
    return cx;
}
double mouse_screen_y() {
    double cx, cy;
    canvas_from_window(st().placement, st().frame_wx, st().frame_wy, cx, cy);
    return cy;
}


namespace {
// Applies one test, held, pressed or released, to a single button or to all three; mb_none is true
// when none of them passes.
template <class F>
bool mouse_query(int mb, F get) {
    const auto& m = st().mouse;
    if (mb == mb_any) return get(m[0]) || get(m[1]) || get(m[2]);
    if (mb == mb_none) return !(get(m[0]) || get(m[1]) || get(m[2]));
    if (mb < mb_left || mb > mb_middle) return false;
    return get(m[size_t(mb - 1)]);
}
}  // namespace

bool mouse_check_button(int mb) {
    return mouse_query(mb, [](const Button& b) { return b.held; });
}
bool mouse_check_button_pressed(int mb) {
    return mouse_query(mb, [](const Button& b) { return b.pressed; });
}
bool mouse_check_button_released(int mb) {
    return mouse_query(mb, [](const Button& b) { return b.released; });
}

void mouse_clear(int mb) {
    auto& m = st().mouse;
    if (mb == mb_any) {
        for (auto& b : m) b.clear();
    } else if (mb >= mb_left && mb <= mb_middle) {
        m[size_t(mb - 1)].clear();
    }
}

void input_set_canvas_placement(const CanvasPlacement& p) {
    CanvasPlacement q = p;
    // Written as a negated test so that NaN, as well as zero and negative scales, becomes 1.
    if (!(q.scale > 0)) q.scale = 1;
    st().placement = q;
}
const CanvasPlacement& input_canvas_placement() { return st().placement; }

void canvas_from_window(const CanvasPlacement& p, double wx, double wy, double& cx, double& cy) {
    double s = p.scale > 0 ? p.scale : 1;
    cx = (wx - p.x) / s;
    cy = (wy - p.y) / s;
}


// ---- Cursor ----

void cursor_set_sprite(int sprite) { st().cursor = sprite < 0 ? -1 : sprite; }
// -1 means no sprite is set.
int cursor_get_sprite() { return st().cursor; }

void cursor_draw_onto(uint32_t* argb, int w, int h) {
    if (st().cursor < 0 || !argb) return;
    // The sprite is looked up at each draw, so an index that names no sprite, or one without
    // frames, draws nothing.
    const Sprite* spr = sprite_get(st().cursor);
    if (!spr || spr->frames.empty()) return;
    const Image& img = spr->frames[0];
    if (img.px.size() < size_t(img.w) * size_t(img.h)) return;
    // The sprite's origin is its hot spot: that pixel lands on the mouse position. Only the first
    // frame is drawn.
    int ox = int(std::floor(mouse_screen_x())) - spr->xorigin;
    int oy = int(std::floor(mouse_screen_y())) - spr->yorigin;
    for (int y = 0; y < img.h; ++y) {
        int dy = oy + y;
        // Clipped pixel by pixel, so a cursor partly off the canvas still shows its visible part.
        if (dy < 0 || dy >= h) continue;
        for (int x = 0; x < img.w; ++x) {
            int dx = ox + x;
            if (dx < 0 || dx >= w) continue;
            uint32_t s = img.at(x, y);
            uint32_t a = s >> 24;
            if (a == 0) continue;
            uint32_t& d = argb[size_t(dy) * size_t(w) + size_t(dx)];
            if (a == 255) {
                d = s;
                continue;
            }
            auto mix = [&](int shift) {
                uint32_t sc = (s >> shift) & 255, dc = (d >> shift) & 255;
                // Adding 127 rounds to the nearest value: source 200 over 100 at alpha 128 gives
                // (25600 + 12700 + 127) / 255 = 150.
                return ((sc * a + dc * (255 - a) + 127) / 255) << shift;
            };
            // A blended pixel keeps the canvas's own alpha; only the three colour channels are
            // mixed.
            d = (d & 0xff000000u) | mix(16) | mix(8) | mix(0);
        }
    }
}

// ---- Frame ----

void input_begin_frame() {
    State& s = st();
    // Reports that arrive after this point change only the live side and show in the next frame.
    for (auto& k : s.keys) k.latch();
    for (auto& p : s.pads) {
        if (!p.connected) continue;
        for (auto& b : p.buttons) b.latch();
        p.axis = p.axis_live;
        p.trigger = p.trigger_live;
    }
    for (auto& m : s.mouse) m.latch();
    s.frame_wx = s.mouse_wx;
    s.frame_wy = s.mouse_wy;
}

void input_reset() {
    State& s = st();
    // Real devices stay attached; their state is dropped with everything else.
    std::array<Pad, gamepad_slot_count> keep{};
    // Only what identifies a device is carried over, copied out before the state is replaced.
    // Virtual pads go without a "gamepad lost" event.
    for (size_t i = 0; i < s.pads.size(); ++i)
        if (s.pads[i].connected && !s.pads[i].is_virtual) {
            keep[i].connected = true;
            keep[i].description = s.pads[i].description;
            keep[i].guid = s.pads[i].guid;
            keep[i].controller = s.pads[i].controller;
            keep[i].instance_id = s.pads[i].instance_id;
        }
    CanvasPlacement placement = s.placement;
    // This also removes the listener and the cursor sprite and puts the trigger threshold back to
    // 0.5. The canvas placement is restored below, as it describes the window and not the input.
    s = State{};
    s.pads = keep;
    s.placement = placement;
    input_reset_mappings();
}

void input_set_listener(std::function<void(const InputChange&)> fn) {
    // Replaces the earlier listener; an empty function turns notices off.
    st().listener = std::move(fn);
}

}  // namespace eng
