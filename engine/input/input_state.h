// Internal to the input layer and the platform's event pump: the per-device state behind
// the queries of input.h.
#pragma once
#include <array>
#include <cstdint>
#include <string>

#include "engine/input/input.h"

namespace eng::input_detail {

// One digital control: `live` follows the events as they come; the frame copies are what
// the queries see, taken at input_begin_frame. Edges are latched between frames so a tap
// shorter than a frame still reads as pressed (and released), and it is held for that one
// frame too: code that watches only the held state (the game's own button edges) would
// otherwise never see it.
struct Button {
    bool live = false, went_down = false, went_up = false;
    bool held = false, pressed = false, released = false;
    // True when the live state changed.
    bool set(bool down) {
        if (down == live) return false;
        live = down;
        (down ? went_down : went_up) = true;
        return true;
    }
    void latch() {
        held = live || went_down;
        pressed = went_down;
        released = went_up;
        went_down = went_up = false;
    }
    void clear() { *this = Button{}; }
};

struct Pad {
    bool connected = false;
    bool is_virtual = false;
    std::string description, guid;
    void* controller = nullptr;  // SDL_GameController* for a real device
    int32_t instance_id = -1;    // SDL joystick instance id
    std::array<Button, gamepad_button_count> buttons{};
    std::array<double, 4> axis_live{}, axis{};
    std::array<double, 2> trigger_live{}, trigger{};
};

Pad* pad(int slot);       // null out of range
int pad_index(int code);  // 0..15 for gp_face1..gp_padr, -1 otherwise
int free_pad_slot();      // -1 when all are taken
void pad_attach(int slot, const std::string& description, const std::string& guid);
void pad_detach(int slot);
void pad_set_button(int slot, int code, bool down);
void pad_set_axis(int slot, int axis, double v);
void pad_set_trigger(int slot, int code, double v);
void pad_post(int slot, bool discovered);

// Forgets every mapping added at run time (tests).
void input_reset_mappings();

void mouse_move(double wx, double wy);
void mouse_button(int mb, bool down);

}  // namespace eng::input_detail
