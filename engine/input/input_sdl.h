// The input layer's side of the SDL event pump (used by the platform layer only).
#pragma once
#include <SDL2/SDL.h>

namespace eng {

// Opens the controllers already attached and takes SDL_GAMECONTROLLERCONFIG; call once the
// game-controller subsystem is up.
void input_sdl_start();
// Closes every controller and forgets the real pads.
void input_sdl_stop();
// Keys, mouse and controller events into the input layer; false for events it ignores.
bool input_sdl_event(const SDL_Event& e);

}  // namespace eng
