// What the field code needs from neighbouring subsystems, in one place: sounds by name
// (recorded so tests can see what played), existence tests and creation of object types
// that other areas register by name.
#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/instance.h"

namespace ow {

// Sound effects by asset name; every call is recorded so tests can see what played.
// Returns the playing instance (-1 when the sound is not catalogued).
double sound(std::string_view name);
double sound_x(std::string_view name, double gain, double pitch);
double sound_loop(std::string_view name);
std::vector<std::string>& sound_log();

// Creates an object type by name when some area has registered it; null otherwise.
eng::Instance* create_named(std::string_view type, double x, double y);
bool type_has_instances(std::string_view type);
void destroy_all(std::string_view type);
// Runs user event n on every instance of a type registered by name.
void user_event_all(std::string_view type, int n);
void set_on_all(std::string_view type, const std::string& field, const eng::Value& v);

// Music calls the field makes; forwarded to the sound layer and recorded for tests.
struct MusicCall {
    std::string what;  // "volume" or "free"
    double handle = 0, value = 0, frames = 0;
};
void mus_volume(double instance, double gain, double frames);
// A negative stream frees every stream.
void snd_free(double stream);
std::vector<MusicCall>& music_log();

// Stable-id helpers for rooms.
int room_index_by_name(std::string_view name);
int current_room_id();

}  // namespace ow
