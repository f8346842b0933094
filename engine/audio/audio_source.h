// Internal to the audio layer: decoded sound data, generated placeholders and the
// streaming .ogg reader the mixer pulls from.
#pragma once
#include <vorbis/vorbisfile.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace eng::audio_detail {

// Stereo interleaved float frames at their own rate. A generated placeholder fills its frames
// only as playback reaches them, so a long placeholder costs nothing until it is heard.
struct Pcm {
    int rate = 48000;
    mutable std::vector<float> data;  // a placeholder grows it as it is heard
    int64_t frames() const { return tone_frames >= 0 ? tone_frames : int64_t(data.size() / 2); }
    // The frames [first, first + count) in place, generated first where they are not yet.
    const float* samples(int64_t first, int64_t count) const;

    // Placeholder tone: its length, pitch and envelope, and how far it has been generated.
    int64_t tone_frames = -1;
    mutable int64_t tone_ready = 0;
    double tone_freq = 0, tone_attack = 1;
};

// Sounds decoded whole are at most this long; songs stream and may be longer.
constexpr double sound_max_decoded_seconds = 600;
constexpr size_t stream_max_file_bytes = size_t(256) << 20;

// Opens an Ogg Vorbis file: only a regular file of at most `limit` bytes. False (with the
// reason) when it is not one or its headers are damaged.
bool open_ogg(const std::string& path, size_t limit, OggVorbis_File& vf, std::string* why);

// Decodes a .wav (SDL) or .ogg/.oga (vorbisfile) file whole. Null when it cannot be read
// (damaged, truncated, too long), with the reason in `why`.
std::shared_ptr<Pcm> decode_file(const std::string& path, std::string* why = nullptr);

// A short soft tone whose pitch comes from the name, so different placeholders differ.
std::shared_ptr<Pcm> placeholder_tone(const std::string& name, double seconds, int rate);

uint32_t name_hash(const std::string& s);

// What a stream file holds, read from its headers without decoding.
struct StreamProbe {
    bool ok = false;
    int rate = 0;
    int64_t frames = 0;
    double seconds = 0;
    std::string why;  // when not ok
};
StreamProbe probe_ogg(const std::string& path);
// "" when a drop-in sound file can be played; else what is wrong with it.
std::string check_sound_file(const std::string& path);

// Sequential reader of an .ogg file by frame index; seeks only when playback jumps.
class OggReader {
public:
    OggReader() = default;
    ~OggReader();
    OggReader(const OggReader&) = delete;
    OggReader& operator=(const OggReader&) = delete;
    bool open(const std::string& path);
    // Fills `count` stereo frames starting at `start` (past the end: silence).
    void read(int64_t start, int count, float* dst);

private:
    OggVorbis_File vf_{};
    bool open_ = false;
    int channels_ = 2;
    int64_t next_ = 0;        // frame index the decoder returns next
    float last_[2] = {0, 0};  // frame next_-1, which block boundaries ask for again
    bool have_last_ = false;
};

// The click drawn at each beat of a placeholder song.
constexpr int click_frames = 384;  // 8 ms at 48 kHz
float click_sample(int i);

}  // namespace eng::audio_detail
