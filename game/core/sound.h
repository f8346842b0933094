// The game's sound and music layer: effects at priority 50, music at 90 with every music
// gain scaled by musicvolume (global.flag[musicvolume]), streams owned by obj_astream holders, fades
// given in frames, and a per-frame pitch glide.
#pragma once
#include <string>
#include <string_view>

#include "engine/core/instance.h"

double snd_play(double snd);
double snd_loop(double snd);
double snd_play_pitch(double snd, double pitch);
double snd_play_volume(double snd, double gain);
double snd_play_x(double snd, double gain, double pitch);
void snd_stop(double target);
void snd_stop_all();
bool snd_is_playing(double target);
void snd_volume(double target, double gain, double frames);
void snd_pitch(double target, double pitch);
void snd_pitch_time(double target, double pitch, double frames);
void snd_pause(double target);
void snd_resume(double target);
double snd_init(const std::string& file);
void snd_free(double stream);
void snd_free_all();
double mus_play(double stream);
double mus_loop(double stream);
double mus_loop_ext(double stream, double gain, double pitch);
void mus_initloop(const std::string& file);
void mus_initplay(const std::string& file);
void mus_volume(double target, double gain, double frames);
void mus_fade(double target, double frames);

// Sound by catalogue name (-1 when unknown).
double snd_find(std::string_view name);
// An effect played by catalogue name; -1 (and nothing plays) when the name is unknown.
double snd_play_name(std::string_view name);
double snd_play_name_x(std::string_view name, double gain, double pitch);
double snd_loop_name(std::string_view name);
// A fade of n frames in milliseconds at the measured frame rate.
double snd_frames_to_ms(double frames);
void snd_set_master_gain(double g);
// The sound that stands in where the game fills a table with "some sound".
double snd_placeholder_sound();

#define OBJ_ASTREAM_FIELDS(X)               \
    X(double, mystream, 999)                \
    X(double, bstream, 0)                   \
    X(std::string, songname, "nosong.ogg")

class obj_astream : public eng::Instance {
    VEL_OBJECT(obj_astream, eng::Instance)
public:
    VEL_FIELDS(obj_astream, OBJ_ASTREAM_FIELDS)
    void create() override;
    void destroy() override;
    void cleanup() override;
    void draw() override {}

private:
    bool freed_ = false;
    void free_stream();
};

#define OBJ_LERPPITCH_FIELDS(X)  \
    X(double, sndtarget, -1)     \
    X(double, targetpitch, 1)    \
    X(double, frames, 0)         \
    X(double, maxframes, 10)     \
    X(double, initpitch, 1)

class obj_lerppitch : public eng::Instance {
    VEL_OBJECT(obj_lerppitch, eng::Instance)
public:
    VEL_FIELDS(obj_lerppitch, OBJ_LERPPITCH_FIELDS)
    void step() override;
    void draw() override {}
};

#define OBJ_MUSICTRACKER_FIELDS(X)  \
    X(double, trackpos, 0)

class obj_musictracker : public eng::Instance {
    VEL_OBJECT(obj_musictracker, eng::Instance)
public:
    VEL_FIELDS(obj_musictracker, OBJ_MUSICTRACKER_FIELDS)
    void create() override;
    void step() override;
    void draw() override {}
};
