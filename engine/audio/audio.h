// The engine's audio layer: sound assets from data/sounds.json (decoded PCM, or a generated
// tone where no file exists), music streams opened from .ogg files (or silent placeholder
// streams of the catalogued length), playing instances with gain ramps, pitch, priorities
// and positions, audio groups, and our own float stereo mixer.
//
// Numbers that name things:
//   sound assets   0 .. sound_count()-1 (catalogue order)
//   streams        audio_stream_base and up (each stream_create makes a new one)
//   playing        audio_handle_base and up (not reused until audio_init / audio_reset)
//   -1             nothing (unknown sound, a sound that could not get a voice)
// Every call accepts any int: what it does not know it ignores (false / 0 / -1 results).
//
// Clock: with a device the mixer advances in the device callback; headless (or when no
// device opens) it advances only through audio_advance_frame, so positions, fades and loop
// wraps are exact and repeatable. Positions are computed from the mixer clock in both modes.
//
// Thread-safety: every function may be called from the game thread while the device
// callback runs; they lock the mixer.
#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/value.h"

namespace eng {

constexpr int audio_stream_base = 50000;
constexpr int audio_handle_base = 200000;
// The game's number for "no sound": no catalogued sound takes it (the catalogue leaves a gap),
// so a call on it is ignored like any other unknown number.
constexpr int audio_no_sound = 259;
constexpr int audio_default_voices = 128;
constexpr int audio_mix_rate = 48000;  // headless and preferred device rate
constexpr int audio_group_count = 16;

// ---- device and clock ----

// Loads the catalogues (lazily done on first use otherwise) and, unless headless, opens
// the SDL audio device. Returns false only when a device was wanted and could not be
// opened; the layer then runs on the frame clock as if headless.
bool audio_init(bool headless);
void audio_shutdown();
// Once per game frame. Headless: advances the mixer clock by `seconds` (1/30 s is exactly
// 1600 samples at 48 kHz; fractions carry over). With a device the clock is the device's.
// Either way, pending group loads complete here.
void audio_advance_frame(double seconds);
// True when no device is open (positions move only with audio_advance_frame).
bool audio_is_headless();
// The mixer's output rate (48000 headless; the device's otherwise).
int audio_output_rate();
// Samples mixed since audio_init / audio_reset.
long long audio_clock_samples();
// What plays, for the state dump: an array of {asset, handle, position, length, gain,
// heard_gain, pitch, paused, loop, priority}, in handle order.
Value audio_state_dump();
// Stops everything, frees every stream, resets gains, pitches, groups (0 loaded, others
// not), the voice limit and the clock, and reloads the catalogues from data_dir().
// For tests; keeps the headless/device mode.
void audio_reset();

// Mixes `frames` stereo frames (interleaved float L R) into `out`, overwriting it, and
// advances the clock. The device callback uses this; tests and benchmarks call it
// directly in headless mode.
void audio_mix(float* out, int frames);

// Voice limit (default audio_default_voices; at least 1).
void audio_set_voice_limit(int n);
int audio_voice_limit();
// Playing instances that hold a voice (paused ones included).
int audio_voices_in_use();

// ---- catalogues ----

// Reads data/sounds.json plus data/sounds.d/*.json (in name order; a later entry of the same
// name replaces the whole earlier entry and warns) and data/music.json plus
// data/music.d/*.json. Stops everything and frees every stream first. Returns the number of
// catalogued sounds. Called lazily with data_dir().
//
// sounds.json (optionally wrapped in {"sounds": {...}}); sound ids follow file order:
//   "snd_name": {"file": "name.wav" | null, "group": 1, "gain": 1, "length": 0.15,
//                "source": "given" | "placeholder"}
//   file: under data/snd/; without it data/snd/<name>.wav or .ogg is used when present.
//   group: audio group (default 1, the effects, whose gain is the effect volume).
//   length: seconds of the generated tone when no file exists (default 0.15).
// music.json (optionally wrapped in {"music": {...}}), by file name with extension:
//   "song.ogg": {"length": 83.5, "bpm": 120, "beats": [0.5, 1.0], "group": 0,
//                "source": "given" | "placeholder"}      or simply  "song.ogg": 83.5
//   length: seconds of the silent placeholder stream when data/mus/<file> is missing (a
//   real file's own length wins); bpm or beats put a soft click on each beat.
int sound_catalog_load(const std::string& data_dir);
const std::vector<std::string>& sound_catalog_warnings();

int sound_find(std::string_view name);  // -1 when not catalogued
std::string sound_get_name(int id);     // streams: their file name; "" when unknown
bool sound_exists(int id);              // a catalogued sound or an open stream
int sound_count();                      // catalogued sounds
int sound_get_group(int id);            // -1 when unknown
bool sound_is_stream(int id);
bool sound_is_placeholder(int id);  // no file: generated tone / silent stream

// A song of data/music.json, by file name with extension ("battle.ogg").
struct SongInfo {
    std::string file;
    double length = 60;         // seconds
    double bpm = 0;             // 0: none known
    std::vector<double> beats;  // beat times in seconds, where the game gives them
    int group = 0;
    bool given = false;  // the length is the game's own number
};
// Null when the song is not catalogued. Matches on the last path component. The pointer
// stays valid until the catalogue is loaded again.
const SongInfo* music_info(std::string_view file);

// ---- streams ----

// Opens a music stream. A relative path is taken under data_dir() ("mus/battle.ogg" is
// data_dir()/mus/battle.ogg); an absolute one as given. A missing or unreadable file gives a
// silent placeholder stream whose length comes from data/music.json (60 s if uncatalogued).
// Every call makes a new stream. Returns its id.
int stream_create(const std::string& file, int group = -1);  // -1: the song's catalogued group
// Stops every instance playing from the stream, then frees it. False for a non-stream.
bool stream_destroy(int id);

// ---- playing ----

// Starts a playback; returns its handle, or -1 (unknown asset, or no voice could be had:
// when every voice is taken, the lowest-priority voice yields if its priority is lower
// than `priority`, else nothing plays).
int sound_play(int id, double priority, bool loop);
// The same with the instance's gain, start offset (seconds) and pitch given.
int sound_play(int id, double priority, bool loop, double gain, double offset_s = 0,
               double pitch = 1);

// `target` is a playing handle, or a sound/stream id meaning all its playing instances.
void sound_stop(int target);
void sound_stop_all();
bool sound_is_playing(int target);  // a paused instance still counts as playing
void sound_pause(int target);
void sound_resume(int target);
void sound_pause_all();
void sound_resume_all();
bool sound_is_paused(int target);  // an asset: any of its instances paused

// ---- gain ----

// Moves the gain from its current value (also mid-move) to `gain` over `time_ms` of mixer
// time (<= 0: at once). A handle moves the instance's gain; a sound or stream id moves the
// asset's own gain, which is separate. Negative gains are taken as 0.
void sound_gain(int target, double gain, double time_ms);
double sound_get_gain(int target);  // the current (mid-move) value; 0 when unknown
// What a playing instance is heard at now: instance × asset × group × master.
double sound_get_heard_gain(int handle);
void master_gain(double g);
double master_get_gain();

// ---- audio groups ----

// Starts loading a group (decodes its sounds). Completes at the next audio_advance_frame.
// Group 0, the default group, is loaded from the start. Out-of-range groups are ignored.
void group_load(int group);
bool group_is_loaded(int group);
void group_set_gain(int group, double gain, double time_ms);
double group_get_gain(int group);

// ---- pitch ----

// A handle sets the instance's pitch, an asset id the asset's; playback rate is their
// product. Pitch is clamped to [1/256, 256].
void sound_pitch(int target, double pitch);
double sound_get_pitch(int target);  // 1 when unknown

// ---- position and length ----

double sound_get_position(int handle);          // seconds into the source; 0 when not playing
bool sound_set_position(int handle, double s);  // clamped to [0, length); false when not playing
double sound_get_length(int id);                // seconds, sounds and streams; 0 when unknown

}  // namespace eng
