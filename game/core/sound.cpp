/*
 * Plays effects and music through the engine by numeric handles, where -1 stands for nothing and
 * names_something drops calls on it. A song is opened by snd_init, which leaves an obj_astream
 * owning the stream, and then started by mus_play or mus_loop, which return a second handle for
 * the playing sound. Destroying the holder frees the stream. Pitch glides run as obj_lerppitch
 * instances that move one step at a time. Without the engine's audio header only three stubs are
 * built.
 */
#include "game/core/sound.h"
#include "engine/harness/scene_log.h"

#if __has_include("engine/audio/audio.h")

#include <cmath>

#include "engine/audio/audio.h"
#include "engine/core/world.h"
#include "game/core/flags.h"
#include "game/state/globals.h"

namespace {
constexpr int prio_sfx = 50;
constexpr int prio_music = 90;

// Read from the flag at each call, so a changed setting reaches music already playing only when
// its gain is next set.
double musvol() { return global.flag[musicvolume]; }
int h(double v) { return int(std::lround(v)); }
// The placeholder (259) and ended handles name nothing; the engine ignores what it does
// not know, so calls on them have no effect.
bool names_something(double target) { return target >= 0 && h(target) != 259; }
}  // namespace

double snd_frames_to_ms(double frames) {
    double fps = eng::world().game_speed();
    // A speed of zero or less would break the division, so 30 is used: 15 frames are then 500 ms.
    if (fps <= 0) fps = 30;
    return frames * 1000.0 / fps;
}

double snd_find(std::string_view name) { return eng::sound_find(name); }

double snd_placeholder_sound() {
    int s = eng::sound_find("snd_text");
    return s;
}

void snd_set_master_gain(double g) { eng::master_gain(g); }

double snd_play(double snd) {
    if (!names_something(snd)) return -1;
    return eng::sound_play(h(snd), prio_sfx, false);
}
double snd_loop(double snd) {
    if (!names_something(snd)) return -1;
    return eng::sound_play(h(snd), prio_sfx, true);
}
double snd_play_pitch(double snd, double pitch) {
    double i = snd_play(snd);
    // A refused play returns -1, which snd_pitch ignores, so no check is needed here.
    snd_pitch(i, pitch);
    return i;
}
double snd_play_volume(double snd, double gain) {
    double i = snd_play(snd);
    snd_volume(i, gain, 0);
    return i;
}
double snd_play_x(double snd, double gain, double pitch) {
    double i = snd_play(snd);
    snd_volume(i, gain, 0);
    snd_pitch(i, pitch);
    return i;
}
double snd_play_name(std::string_view name) {
    const double snd = snd_find(name);
    return snd >= 0 ? snd_play(snd) : -1;
}
double snd_play_name_x(std::string_view name, double gain, double pitch) {
    const double snd = snd_find(name);
    return snd >= 0 ? snd_play_x(snd, gain, pitch) : -1;
}
double snd_loop_name(std::string_view name) {
    const double snd = snd_find(name);
    return snd >= 0 ? snd_loop(snd) : -1;
}
void snd_stop(double target) {
    if (names_something(target)) eng::sound_stop(h(target));
}
void snd_stop_all() { eng::sound_stop_all(); }
bool snd_is_playing(double target) {
    return names_something(target) && eng::sound_is_playing(h(target));
}
void snd_volume(double target, double gain, double frames) {
    if (names_something(target)) eng::sound_gain(h(target), gain, snd_frames_to_ms(frames));
}
void snd_pitch(double target, double pitch) {
    if (names_something(target)) eng::sound_pitch(h(target), pitch);
}

void snd_pitch_time(double target, double pitch, double frames) {
    // An earlier glide on the same target is removed first, or two would set its pitch in turn.
    // The new one starts from the pitch reached so far, so there is no jump.
    eng::with<obj_lerppitch>([&](obj_lerppitch& g) {
        if (g.sndtarget == target) g.instance_destroy();
    });
    auto* g = eng::world().create<obj_lerppitch>(0, 0, [&](obj_lerppitch& n) {
        n.sndtarget = target;
        n.targetpitch = pitch;
        n.maxframes = frames < 1 ? 1 : frames;
        n.initpitch = names_something(target) ? eng::sound_get_pitch(h(target)) : 1;
    });
    (void)g;
}

void snd_pause(double target) {
    if (!names_something(target)) return;
    // On consoles the gain is also taken to 0 at once; snd_resume sets it to 1 under the same
    // condition.
    if (global.is_console) eng::sound_gain(h(target), 0, 0);
    eng::sound_pause(h(target));
}
void snd_resume(double target) {
    if (!names_something(target)) return;
    if (global.is_console) eng::sound_gain(h(target), 1, 0);
    eng::sound_resume(h(target));
}

double snd_init(const std::string& file) {
    const std::string folder = global.launcher ? "../mus/" : "mus/";
    int stream = eng::stream_create(folder + file);
    if (eng::scene_log_on()) eng::scene_log("\"song\":" + eng::scene_log_quote(file));
    eng::world().create<obj_astream>(0, 0, [&](obj_astream& a) {
        a.mystream = stream;
        a.songname = file;
    });
    return stream;
}

void snd_free(double stream) {
    eng::with<obj_astream>([&](obj_astream& a) {
        a.bstream = a.mystream;
        if (a.bstream == stream) a.instance_destroy();
    });
}
void snd_free_all() {
    if (eng::scene_log_on()) eng::scene_log("\"songs_freed\":1");
    eng::with<obj_astream>([](obj_astream& a) { a.instance_destroy(); });
}

double mus_play(double stream) {
    if (!names_something(stream)) return -1;
    int i = eng::sound_play(h(stream), prio_music, false);
    // The gain is set on the playing handle, not on the stream, and only if the engine gave one.
    if (i >= 0) eng::sound_gain(i, musvol(), 0);
    return i;
}
double mus_loop(double stream) {
    if (!names_something(stream)) return -1;
    int i = eng::sound_play(h(stream), prio_music, true);
    if (i >= 0) eng::sound_gain(i, musvol(), 0);
    return i;
}
double mus_loop_ext(double stream, double gain, double pitch) {
    if (names_something(stream)) {
        eng::sound_gain(h(stream), gain * musvol(), 0);
        eng::sound_pitch(h(stream), pitch);
    }
    return mus_loop(stream);
}
void mus_initloop(const std::string& file) {
    // Slot 0 keeps the stream, the handle snd_free takes, and slot 1 the playing sound, which
    // obj_musictracker reads. The stream has to exist before it can be looped.
    global.currentsong[0] = snd_init(file);
    global.currentsong[1] = mus_loop(global.currentsong[0]);
}
void mus_initplay(const std::string& file) {
    global.currentsong[0] = snd_init(file);
    global.currentsong[1] = mus_play(global.currentsong[0]);
}
void mus_volume(double target, double gain, double frames) {
    snd_volume(target, gain * musvol(), frames);
}
// The target is silence, so musicvolume has no part in it. This only lowers the gain; it neither
// stops the music nor frees its stream.
void mus_fade(double target, double frames) { snd_volume(target, 0, frames); }

// ---- obj_astream ----
VEL_REGISTER(obj_astream) {}
void obj_astream::create() {
    persistent = true;  // music plays on across rooms until freed
    visible = false;
}
void obj_astream::free_stream() {
    // destroy and cleanup both come here, and the mark lets only the first call destroy the
    // stream. 999 is the field's default, for a holder that was given no stream.
    if (freed_) return;
    freed_ = true;
    if (mystream >= 0 && mystream != 999) eng::stream_destroy(h(mystream));
}
void obj_astream::destroy() { free_stream(); }
void obj_astream::cleanup() { free_stream(); }

// ---- obj_lerppitch ----
VEL_REGISTER(obj_lerppitch) {}
void obj_lerppitch::step() {
    frames += 1;
    // The last frame sets targetpitch itself, with no rounding left over. From 1 to 0.5 over 10
    // frames, frame 5 gives 0.75.
    double p = frames >= maxframes ? targetpitch
                                   : initpitch + (targetpitch - initpitch) * frames / maxframes;
    snd_pitch(sndtarget, p);
    if (frames >= maxframes) instance_destroy();
}

// ---- obj_musictracker ----
VEL_REGISTER(obj_musictracker) {}
void obj_musictracker::create() { visible = false; }
void obj_musictracker::step() {
    trackpos = names_something(global.currentsong[1])
                   ? eng::sound_get_position(h(global.currentsong[1]))
                   : 0;
}

#else
// Until the engine's audio layer is in the tree.
double snd_placeholder_sound() { return -1; }
// With no audio layer there is no gain to set and no stream to free, so these do nothing.
void snd_set_master_gain(double) {}
void snd_free_all() {}
#endif
