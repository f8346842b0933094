// Music calls the field makes, recorded by the bridge until the sound layer takes them.
#pragma once
#include <string>
#include <vector>

namespace ow {
struct MusicCall {
    std::string what;  // "volume" or "free"
    double handle = 0, value = 0, frames = 0;
};
void mus_volume(double instance, double gain, double frames);
void snd_free(double stream);
std::vector<MusicCall>& music_log();
bool is_macos();
double sideb_phase();
}  // namespace ow
