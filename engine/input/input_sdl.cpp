/*
 * Binds SDL controllers to gamepad slots and turns SDL events into changes of the shared input
 * state. Key events pass through vk_from_sdl to input_inject_key, mouse events go to mouse_move
 * and mouse_button, and pad events find their slot by SDL instance id before they reach the
 * pad_set functions. open_device stores that id and the SDL handle in the Pad, which is what lets
 * later events, close_instance and input_sdl_stop find the device again.
 */
#include "engine/input/input_sdl.h"

#include <algorithm>
#include <cstdio>

#include "engine/input/input.h"
#include "engine/input/input_state.h"

namespace eng {
using namespace input_detail;

namespace {

// Virtual pads are skipped because no SDL device stands behind them. A controller that was never
// given a slot yields -1, and the callers drop its events.
int slot_of_instance(SDL_JoystickID id) {
    for (int s = 0; s < gamepad_slot_count; ++s) {
        const Pad* p = pad(s);
        if (p->connected && !p->is_virtual && p->instance_id == id) return s;
    }
    return -1;
}

// Triggers are absent because SDL reports them as axes. 0 means no game code, which cannot clash
// with a real one since those start at 32769.
int code_of_button(int b) {
    switch (b) {
        case SDL_CONTROLLER_BUTTON_A:
            return gp_face1;
        case SDL_CONTROLLER_BUTTON_B:
            return gp_face2;
        case SDL_CONTROLLER_BUTTON_X:
            return gp_face3;
        case SDL_CONTROLLER_BUTTON_Y:
            return gp_face4;
        case SDL_CONTROLLER_BUTTON_LEFTSHOULDER:
            return gp_shoulderl;
        case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER:
            return gp_shoulderr;
        case SDL_CONTROLLER_BUTTON_BACK:
            return gp_select;
        case SDL_CONTROLLER_BUTTON_START:
            return gp_start;
        case SDL_CONTROLLER_BUTTON_LEFTSTICK:
            return gp_stickl;
        case SDL_CONTROLLER_BUTTON_RIGHTSTICK:
            return gp_stickr;
        case SDL_CONTROLLER_BUTTON_DPAD_UP:
            return gp_padu;
        case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
            return gp_padd;
        case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
            return gp_padl;
        case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
            return gp_padr;
        default:
            return 0;
    }
}

// The negative side reaches -32768, which divides to slightly below -1, hence the clamp.
double axis_unit(int16_t v) { return std::clamp(double(v) / 32767.0, -1.0, 1.0); }

// Takes a device index, not an instance id. SDL_IsGameController accepts only devices that have a
// mapping, so mappings must be loaded beforehand.
void open_device(int device_index) {
    if (!SDL_IsGameController(device_index)) return;
    SDL_JoystickID id = SDL_JoystickGetDeviceInstanceID(device_index);
    if (id >= 0 && slot_of_instance(id) >= 0) return;  // already ours
    // The slot is chosen before the device is opened, so a full table leaves no handle to close.
    int slot = free_pad_slot();
    if (slot < 0) return;
    SDL_GameController* gc = SDL_GameControllerOpen(device_index);
    if (!gc) {
        std::fprintf(stderr, "gamepad: cannot open device %d: %s\n", device_index, SDL_GetError());
        return;
    }
    char guid[64] = {};
    SDL_JoystickGetGUIDString(SDL_JoystickGetGUID(SDL_GameControllerGetJoystick(gc)), guid,
                              sizeof guid);
    const char* name = SDL_GameControllerName(gc);
    // SDL may have no name for the controller and return null. The post comes last, when the
    // handle and instance id are already in the Pad.
    pad_attach(slot, name ? name : "Unknown controller", guid);
    Pad* p = pad(slot);
    p->controller = gc;
    p->instance_id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(gc));
    pad_post(slot, true);
}

void close_instance(SDL_JoystickID id) {
    int slot = slot_of_instance(id);
    if (slot < 0) return;
    // The handle is closed before the detach because the Pad is where it is kept.
    if (auto* gc = static_cast<SDL_GameController*>(pad(slot)->controller))
        SDL_GameControllerClose(gc);
    pad_detach(slot);
    pad_post(slot, false);
}

}  // namespace

// Mappings go in first, otherwise a controller known only through them would be passed over by
// open_device.
void input_sdl_start() {
    gamepad_add_mappings_from_folders();
    gamepad_add_mappings_from_env();
    // Controllers present at start-up also arrive as device-added events; open_device
    // ignores one that is open already.
    for (int i = 0; i < SDL_NumJoysticks(); ++i) open_device(i);
}

// Unlike close_instance this posts nothing for the pads it drops, and virtual pads stay connected.
void input_sdl_stop() {
    for (int s = 0; s < gamepad_slot_count; ++s) {
        Pad* p = pad(s);
        if (!p->connected || p->is_virtual) continue;
        if (auto* gc = static_cast<SDL_GameController*>(p->controller)) SDL_GameControllerClose(gc);
        pad_detach(s);
    }
}

// True means the event type belongs to input, even if the event itself was dropped, as with an
// unmapped key or an unknown pad.
bool input_sdl_event(const SDL_Event& e) {
    switch (e.type) {
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            // Auto-repeat is not a new press; a key still held after keyboard_clear has to stay
            // unseen until it is pressed anew.
            if (e.key.repeat) return true;
            int vk = vk_from_sdl(e.key.keysym.sym, e.key.keysym.scancode);
            if (vk) input_inject_key(vk, e.type == SDL_KEYDOWN);
            return true;
        }
        case SDL_MOUSEMOTION:
            mouse_move(e.motion.x, e.motion.y);
            return true;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            // The position is updated before the button, so the click lands where it happened even
            // without a motion event just before it.
            mouse_move(e.button.x, e.button.y);
            int mb = e.button.button == SDL_BUTTON_LEFT     ? mb_left
                     : e.button.button == SDL_BUTTON_RIGHT  ? mb_right
                     : e.button.button == SDL_BUTTON_MIDDLE ? mb_middle
                                                            : 0;
            if (mb) mouse_button(mb, e.type == SDL_MOUSEBUTTONDOWN);
            return true;
        }
        case SDL_CONTROLLERDEVICEADDED:
            // SDL passes a device index in the added event but an instance id in the removed and
            // remapped ones.
            open_device(e.cdevice.which);
            return true;
        case SDL_CONTROLLERDEVICEREMOVED:
            close_instance(e.cdevice.which);
            return true;
        case SDL_CONTROLLERDEVICEREMAPPED: {
            int slot = slot_of_instance(e.cdevice.which);
            if (slot >= 0) {
                const char* name =
                    SDL_GameControllerName(static_cast<SDL_GameController*>(pad(slot)->controller));
                // A mapping carries its own controller name, so a remap can change the
                // description; with no name the old one stays.
                if (name) pad(slot)->description = name;
            }
            return true;
        }
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP: {
            int slot = slot_of_instance(e.cbutton.which);
            int code = code_of_button(e.cbutton.button);
            if (slot >= 0 && code) pad_set_button(slot, code, e.type == SDL_CONTROLLERBUTTONDOWN);
            return true;
        }
        case SDL_CONTROLLERAXISMOTION: {
            int slot = slot_of_instance(e.caxis.which);
            if (slot < 0) return true;
            double v = axis_unit(e.caxis.value);
            switch (e.caxis.axis) {
                case SDL_CONTROLLER_AXIS_LEFTX:
                    pad_set_axis(slot, gp_axislh, v);
                    break;
                case SDL_CONTROLLER_AXIS_LEFTY:
                    // SDL's vertical axis is positive downwards, as gp_axislv is, so no sign flip
                    // is needed.
                    pad_set_axis(slot, gp_axislv, v);
                    break;
                case SDL_CONTROLLER_AXIS_RIGHTX:
                    pad_set_axis(slot, gp_axisrh, v);
                    break;
                case SDL_CONTROLLER_AXIS_RIGHTY:
                    pad_set_axis(slot, gp_axisrv, v);
                    break;
                case SDL_CONTROLLER_AXIS_TRIGGERLEFT:
                    // Triggers run from 0 upwards, so negatives are cut off. A raw 16384 becomes
                    // about 0.50002, just over the default button threshold of 0.5.
                    pad_set_trigger(slot, gp_shoulderlb, std::max(0.0, v));
                    break;
                case SDL_CONTROLLER_AXIS_TRIGGERRIGHT:
                    pad_set_trigger(slot, gp_shoulderrb, std::max(0.0, v));
                    break;
                default:
                    break;
            }
            return true;
        }
        default:
            return false;
    }
}

}  // namespace eng
