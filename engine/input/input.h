// Raw input: keyboard by virtual-key code, up to twelve gamepads, the mouse and a sprite
// cursor. Real devices (fed by the platform's event pump) and injected input (the headless
// harness, tests) go through the same state, and every query answers from the state as it
// stood at the start of the frame (input_begin_frame), so one frame reads one consistent
// picture: "pressed"/"released" are the edges since the previous frame, "held" is the state.
#pragma once
#include <cstdint>
#include <functional>
#include <string>

namespace eng {

// ---- Keyboard: the game's key numbers (virtual-key codes) ----
constexpr int vk_nokey = 0;
constexpr int vk_anykey = 1;
constexpr int vk_backspace = 8;
constexpr int vk_tab = 9;
constexpr int vk_enter = 13;
constexpr int vk_return = 13;
constexpr int vk_shift = 16;
constexpr int vk_control = 17;
constexpr int vk_alt = 18;
constexpr int vk_pause = 19;
constexpr int vk_capslock = 20;
constexpr int vk_escape = 27;
constexpr int vk_space = 32;
constexpr int vk_pageup = 33;
constexpr int vk_pagedown = 34;
constexpr int vk_end = 35;
constexpr int vk_home = 36;
constexpr int vk_left = 37;
constexpr int vk_up = 38;
constexpr int vk_right = 39;
constexpr int vk_down = 40;
constexpr int vk_printscreen = 44;
constexpr int vk_insert = 45;
constexpr int vk_delete = 46;
constexpr int vk_0 = 48;        // '0'..'9' are 48..57
constexpr int vk_a = 65;        // 'A'..'Z' are 65..90
constexpr int vk_numpad0 = 96;  // numpad 0..9 are 96..105
constexpr int vk_multiply = 106;
constexpr int vk_add = 107;
constexpr int vk_subtract = 109;
constexpr int vk_decimal = 110;
constexpr int vk_divide = 111;
constexpr int vk_f1 = 112;  // F1..F12 are 112..123
constexpr int vk_f4 = 115;
constexpr int vk_f12 = 123;
constexpr int vk_numlock = 144;
constexpr int vk_scrolllock = 145;
constexpr int vk_lshift = 160;
constexpr int vk_rshift = 161;
constexpr int vk_lcontrol = 162;
constexpr int vk_rcontrol = 163;
constexpr int vk_lalt = 164;
constexpr int vk_ralt = 165;
// Punctuation (US layout positions).
constexpr int vk_semicolon = 186, vk_equals = 187, vk_comma = 188, vk_minus = 189, vk_period = 190,
              vk_slash = 191, vk_backquote = 192, vk_lbracket = 219, vk_backslash = 220,
              vk_rbracket = 221, vk_quote = 222;
constexpr int key_count = 256;

// vk_anykey: any key; vk_nokey: no key at all. The generic shift/control/alt (16/17/18)
// are held while either side is. Out-of-range codes are never held.
bool keyboard_check(int vk);
bool keyboard_check_pressed(int vk);
bool keyboard_check_released(int vk);
bool keyboard_any();          // some key is held
bool keyboard_any_pressed();  // some key went down this frame
int keyboard_lastkey();       // last key that went down (0 before any)
void keyboard_set_lastkey(int vk);
// Forgets the key's state until it goes down again (a key held on through a clear is
// not seen again until it is released and pressed anew).
void keyboard_clear(int vk);

// Windows virtual-key code for an SDL key event (keycode first, scancode for keys whose
// keycode depends on the layout or lock state, e.g. the numpad); 0 when it has none.
int vk_from_sdl(int32_t sdl_keycode, int sdl_scancode);

// ---- Gamepads ----
constexpr int gamepad_slot_count = 12;
constexpr int gp_face1 = 32769;  // bottom (A / cross)
constexpr int gp_face2 = 32770;  // right (B / circle)
constexpr int gp_face3 = 32771;  // left (X / square)
constexpr int gp_face4 = 32772;  // top (Y / triangle)
constexpr int gp_shoulderl = 32773;
constexpr int gp_shoulderr = 32774;
constexpr int gp_shoulderlb = 32775;  // left trigger, as a button
constexpr int gp_shoulderrb = 32776;  // right trigger, as a button
constexpr int gp_select = 32777;
constexpr int gp_start = 32778;
constexpr int gp_stickl = 32779;
constexpr int gp_stickr = 32780;
constexpr int gp_padu = 32781;
constexpr int gp_padd = 32782;
constexpr int gp_padl = 32783;
constexpr int gp_padr = 32784;
constexpr int gp_axislh = 32785;  // left stick horizontal, + right
constexpr int gp_axislv = 32786;  // left stick vertical, + down
constexpr int gp_axisrh = 32787;
constexpr int gp_axisrv = 32788;
constexpr int gp_none = 999;
constexpr int gamepad_button_count = 16;  // gp_face1 .. gp_padr

bool gamepad_is_supported();
int gamepad_get_device_count();  // number of slots
bool gamepad_is_connected(int slot);
std::string gamepad_get_description(int slot);  // "" when not connected
std::string gamepad_get_guid(int slot);         // 32 hex digits, "" when not connected
bool gamepad_button_check(int slot, int button);
bool gamepad_button_check_pressed(int slot, int button);
bool gamepad_button_check_released(int slot, int button);
// 0..1 for triggers, 0 or 1 for the other buttons.
double gamepad_button_value(int slot, int button);
// -1..1 for gp_axislh .. gp_axisrv; 0 otherwise.
double gamepad_axis_value(int slot, int axis);
// How far a trigger must be pulled to count as held (default 0.5).
void gamepad_set_button_threshold(double t);
double gamepad_get_button_threshold();
// A mapping line in the SDL game-controller database format
// ("GUID,name,a:b0,b:b1,...[,platform:Linux][,]"). 1 added, 0 replaced an existing
// mapping for that GUID, -1 rejected (malformed).
int gamepad_add_mapping(const std::string& mapping);
// Every line of SDL_GAMECONTROLLERCONFIG (newline separated); returns how many were taken.
int gamepad_add_mappings_from_env();
// SDL's community controller database (gamecontrollerdb.txt): every good line for this system.
// -1 when the file cannot be read (missing, not a regular file, over file_limit_config).
constexpr const char* gamepad_db_name = "gamecontrollerdb.txt";
int gamepad_add_mappings_from_file(const std::string& path);
// The database from the data folder, then from the save folder (a later line for the same
// controller wins); called at start-up before SDL_GAMECONTROLLERCONFIG, which wins over both.
int gamepad_add_mappings_from_folders();
// The mapping we hold for a GUID, "" when none.
std::string gamepad_mapping_for_guid(const std::string& guid);
// Syntax check only, as gamepad_add_mapping applies it.
bool gamepad_mapping_valid(const std::string& mapping);

// ---- Mouse ----
constexpr int mb_any = -1, mb_none = 0, mb_left = 1, mb_right = 2, mb_middle = 3;

// Position on the 640x480 screen canvas and in window pixels (the position in the room is
// the room's: mouse_x()/mouse_y() in engine/core/room.h).
double mouse_screen_x();
double mouse_screen_y();
int window_mouse_get_x();
int window_mouse_get_y();
bool mouse_check_button(int mb);
bool mouse_check_button_pressed(int mb);
bool mouse_check_button_released(int mb);
// What the world asks when it decides "left pressed over an instance": the pressed edge of
// this frame, with the room's mouse_x()/mouse_y() as the point to test.
inline bool mouse_pressed(int mb) { return mouse_check_button_pressed(mb); }
void mouse_clear(int mb);

// Where the canvas sits inside the window (letterboxed); the platform keeps it current.
struct CanvasPlacement {
    int x = 0, y = 0;  // top-left of the canvas picture in the window
    double scale = 1;  // window pixels per canvas pixel
    int canvas_w = 640, canvas_h = 480;
};
void input_set_canvas_placement(const CanvasPlacement& p);
const CanvasPlacement& input_canvas_placement();
// Window pixel -> canvas pixel.
void canvas_from_window(const CanvasPlacement& p, double wx, double wy, double& cx, double& cy);

// Sprite cursor: drawn over the finished frame at the pointer; -1 restores the system
// pointer. While a sprite cursor is set the system pointer is hidden.
void cursor_set_sprite(int sprite);
int cursor_get_sprite();
// Composites the cursor sprite (frame 0, origin at the pointer) onto a canvas.
void cursor_draw_onto(uint32_t* argb, int w, int h);

// ---- Frame edges ----
// Called by the world at the start of each frame, after the platform's events are pumped
// and the harness's input is injected.
void input_begin_frame();
// Everything back to nothing held, no pads, no mappings, no cursor (tests).
void input_reset();

// ---- Feeding and injection ----
// Real events from the platform's pump and injected ones land in the same place. Pad input
// into an empty slot first connects a virtual pad there ("Virtual Gamepad"), as a player
// plugging one in would, so scripts can press pad buttons straight away.
void input_inject_key(int vk, bool down);
void input_inject_pad_button(int slot, int code, bool down);
void input_inject_pad_axis(int slot, int axis, double v);  // gp_axislh..gp_axisrv
// Triggers: 0..1; held as a button past the threshold.
void input_inject_pad_trigger(int slot, int code, double v);
// Connects a pad in a slot without a device; posts "gamepad discovered". An empty GUID
// gives a made-up but stable one.
void input_connect_virtual_pad(int slot, const std::string& description,
                               const std::string& guid = "");
// Posts "gamepad lost".
void input_disconnect_virtual_pad(int slot);
// Window coordinates; buttons: bit 0 left, bit 1 right, bit 2 middle.
void input_inject_mouse(double x, double y, int buttons);
// The same with the position on the 640x480 screen canvas (the harness's coordinates).
void input_inject_mouse_screen(double cx, double cy, int buttons);

// Script names: "Z", "Left", "Return", "Escape", "F4", "Space", "Shift", ... -> vk, -1 when
// unknown (case-insensitive). key_to_name gives the canonical name back ("" when none).
int key_from_name(const std::string& name);
std::string key_to_name(int vk);
// "pad:a" .. "pad:right" -> 32769 .. 32784, -1 when unknown.
int pad_button_from_name(const std::string& name);
std::string pad_button_to_name(int code);

// One raw change as it arrives (for recording input as a script).
struct InputChange {
    enum Kind { key, pad_button } kind = key;
    int code = 0;
    int slot = 0;
    bool down = false;
};
void input_set_listener(std::function<void(const InputChange&)> fn);

}  // namespace eng
