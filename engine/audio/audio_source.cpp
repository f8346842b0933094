#include "engine/audio/audio_source.h"

#include <SDL.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <filesystem>

#include "engine/io/files.h"

namespace eng::audio_detail {

// The unsigned multiply wraps on purpose. The result depends only on the bytes of the name, so a
// placeholder keeps its pitch from run to run.
uint32_t name_hash(const std::string& s) {
    uint32_t h = 2166136261u;
    for (unsigned char ch : s) h = (h ^ ch) * 16777619u;
    return h;
}

// Ownership passes along a chain: the descriptor belongs to this function until fdopen, then to
// the FILE, and after a successful ov_open to vf. On true the caller must end with ov_clear, which
// also closes the file; on false there is nothing to clear.
bool open_ogg(const std::string& path, size_t limit, OggVorbis_File& vf, std::string* why) {
    auto fail = [&](const char* w) {
        if (why) *why = w;
        return false;
    };
    // Opened by the game's rules for what it reads (a regular file, never waited on, inside its
    // folder): the decoder would block on a pipe.
    std::string refused;
    int fd = file_open_read(path, &refused);
    if (fd < 0) {
        if (why) *why = refused == file_missing ? "cannot be opened" : refused;
        return false;
    }
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return fail("is not a regular file");
    }
    if (uint64_t(st.st_size) > uint64_t(limit)) {
        ::close(fd);
        return fail("larger than the size limit for sound files");
    }
    FILE* f = ::fdopen(fd, "rb");
    if (!f) {
        ::close(fd);
        return fail("cannot be opened");
    }
    if (ov_open(f, &vf, nullptr, 0) != 0) {
        std::fclose(f);  // not taken over by the decoder when the open fails
        return fail("not a readable Ogg Vorbis file (damaged or truncated)");
    }
    return true;
}

namespace {

std::string lower_ext(const std::string& path) {
    std::string e = std::filesystem::path(path).extension().string();
    for (auto& c : e) c = char(std::tolower(static_cast<unsigned char>(c)));
    return e;
}

// What a WAV file's chunks say before SDL reads them: SDL believes a chunk's length (and an
// ADPCM header's samples per block) and allocates for it first, so a few bytes could ask for
// gigabytes. Every chunk must lie within the file, and what the data decodes to must be a
// sound of bounded length. "" when the file may go to SDL.
std::string wav_problem(const std::string& b) {
    // Reads n little-endian bytes with no bounds check of its own, so callers first make sure that
    // at + n lies within b.
    auto le = [&](size_t at, int n) {
        uint32_t v = 0;
        for (int i = n - 1; i >= 0; --i) v = v << 8 | uint8_t(b[at + size_t(i)]);
        return v;
    };
    if (b.size() < 12 || b.compare(0, 4, "RIFF") != 0 || b.compare(8, 4, "WAVE") != 0)
        return "damaged WAV file (not a RIFF WAVE file)";
    uint32_t format = 0, channels = 0, rate = 0, block = 0, bits = 0, per_block = 0;
    uint64_t data = 0;
    bool have_fmt = false, have_data = false;
    for (size_t pos = 12; pos + 8 <= b.size();) {
        const uint32_t len = le(pos + 4, 4);
        // The loop condition guarantees pos + 8 <= b.size(), so this subtraction cannot wrap,
        // while adding len to pos first could on a 32-bit size_t.
        if (len > b.size() - pos - 8) return "damaged WAV file (a chunk runs past the end of the file)";
        // The first format and the first data chunk are the ones the decoder uses.
        if (b.compare(pos, 4, "fmt ") == 0 && len >= 16 && !have_fmt) {
            have_fmt = true;
            format = le(pos + 8, 2);
            channels = le(pos + 10, 2);
            rate = le(pos + 12, 4);
            block = le(pos + 20, 2);
            bits = le(pos + 22, 2);
            // The sub-format sits at bytes 24 and 25 of the chunk body, hence pos + 32 once the
            // 8-byte chunk header is counted. The length test keeps the read inside the chunk.
            if (format == 0xFFFE && len >= 40) format = le(pos + 32, 2);  // the extensible form's sub-format
            if (len >= 20) per_block = le(pos + 26, 2);
        } else if (b.compare(pos, 4, "data") == 0 && !have_data) {
            have_data = true;
            data = len;
        }
        // RIFF pads chunks to an even length without counting the pad byte: a chunk of 5 bytes
        // advances pos by 8 + 5 + 1 = 14. A final odd chunk without its pad just ends the loop.
        pos += 8 + size_t(len) + (len & 1);
    }
    if (!have_fmt || !have_data || data == 0) return "damaged WAV file (no format or no sound data)";
    // Also keeps zero out of the divisions by channels and rate below.
    if (channels == 0 || channels > 8 || rate == 0 || rate > 384000)
        return "damaged WAV file (channels or rate out of range)";
    // Bytes of 16-bit samples the data decodes to, by format.
    uint64_t decoded = data * 2;  // 8-bit and companded samples
    // At 24 bits each sample takes 3 bytes, so 6000 bytes of data count as 2000 samples, or 4000
    // decoded bytes.
    if ((format == 1 || format == 3) && bits >= 16) decoded = data / (bits / 8) * 2;
    if (format == 2 || format == 0x11) {  // MS and IMA ADPCM: whole blocks of samples
        if (block == 0) return "damaged WAV file (no block size)";
        // An upper estimate of samples per channel in a block, used when the header's own figure
        // is smaller. A 1024-byte stereo block at 4 bits gives 8192 / 8 + 2 = 1026. The max with 1
        // guards against a header that says 0 bits.
        uint64_t from_block = uint64_t(block) * 8 / std::max<uint32_t>(1, bits * channels) + 2;
        uint64_t per = std::max<uint64_t>(per_block, from_block);
        // The extra block covers a partial one at the end, so the estimate errs on the long side.
        decoded = (data / block + 1) * per * channels * 2;
    }
    if (double(decoded) / 2 / channels / rate > sound_max_decoded_seconds) return "longer than the sound length limit";
    return {};
}

std::shared_ptr<Pcm> decode_wav(const std::string& path, std::string* why) {
    std::string file_bytes;
    if (!file_read_all(path, file_bytes, file_limit_data, why)) return nullptr;
    if (std::string bad = wav_problem(file_bytes); !bad.empty()) {
        if (why) *why = bad;
        return nullptr;
    }
    SDL_AudioSpec spec;
    Uint8* buf = nullptr;
    Uint32 len = 0;
    // The stream reads straight from file_bytes without copying, so that string must outlive the
    // load. The 1 passed to SDL_LoadWAV_RW makes SDL close rw, even when loading fails.
    SDL_RWops* rw = SDL_RWFromConstMem(file_bytes.data(), int(file_bytes.size()));
    if (!rw || !SDL_LoadWAV_RW(rw, 1, &spec, &buf, &len)) {
        if (why) *why = std::string("damaged WAV file (") + SDL_GetError() + ")";
        return nullptr;
    }
    // What the decoder itself took, whichever chunks it chose: a rate out of range or no sound.
    if (spec.freq <= 0 || spec.freq > 384000 || spec.channels == 0 || len == 0) {
        SDL_FreeWAV(buf);
        if (why) *why = len == 0 ? "damaged WAV file (no sound data)" : "damaged WAV file (channels or rate out of range)";
        return nullptr;
    }
    if (double(len) / (spec.freq > 0 ? spec.freq : 1) > 8 * sound_max_decoded_seconds) {
        SDL_FreeWAV(buf);
        if (why) *why = "longer than the sound length limit";
        return nullptr;
    }
    SDL_AudioCVT cvt;
    // The rate is the same on both sides, so only sample format and channel count change;
    // resampling is left to whoever plays the Pcm.
    if (SDL_BuildAudioCVT(&cvt, spec.format, spec.channels, spec.freq, AUDIO_F32SYS, 2, spec.freq) <
        0) {
        if (why) *why = SDL_GetError();
        SDL_FreeWAV(buf);
        return nullptr;
    }
    // SDL converts in place, so the buffer needs room for the largest intermediate size, not just
    // the input. 16-bit mono grows fourfold on its way to float stereo.
    std::vector<Uint8> work(size_t(len) * size_t(cvt.len_mult) + 16);
    if (len) std::memcpy(work.data(), buf, len);
    SDL_FreeWAV(buf);
    cvt.buf = work.data();
    cvt.len = int(len);
    if (cvt.needed && SDL_ConvertAudio(&cvt) < 0) {
        if (why) *why = SDL_GetError();
        return nullptr;
    }
    auto p = std::make_shared<Pcm>();
    p->rate = spec.freq;
    // When the file is already float stereo no conversion runs and len_cvt is not the size to use;
    // the copied input is the result.
    int bytes = cvt.needed ? cvt.len_cvt : int(len);
    // Rounds down to whole stereo frames: 28 bytes make 7 floats, of which 6 are kept as 3 frames.
    p->data.resize(size_t(bytes) / sizeof(float) / 2 * 2);
    if (p->data.empty()) {
        if (why) *why = "damaged WAV file (not one whole sample)";
        return nullptr;
    }
    std::memcpy(p->data.data(), work.data(), p->data.size() * sizeof(float));
    // A float WAV may hold NaN or infinities, which would poison every voice mixed with them.
    for (float& f : p->data)
        if (!std::isfinite(f)) f = 0;
    return p;
}

std::shared_ptr<Pcm> decode_ogg(const std::string& path, std::string* why) {
    OggVorbis_File vf;
    if (!open_ogg(path, file_limit_data, vf, why)) return nullptr;
    vorbis_info* vi = ov_info(&vf, -1);
    auto p = std::make_shared<Pcm>();
    p->rate = vi ? int(vi->rate) : 48000;
    int ch = vi ? vi->channels : 2;
    ogg_int64_t total = ov_pcm_total(&vf, -1);
    if (total > 0 && double(total) / p->rate > sound_max_decoded_seconds) {
        ov_clear(&vf);
        if (why) *why = "longer than the sound length limit";
        return nullptr;
    }
    if (total > 0) p->data.reserve(size_t(total) * 2);
    // Counted in floats, two per frame: 600 s at 48000 Hz gives 57,600,000. Checked again while
    // decoding, since the total above may be unknown (negative) and then limits nothing.
    const size_t cap = size_t(sound_max_decoded_seconds * p->rate) * 2;
    int bs = 0;
    for (;;) {
        float** pcm = nullptr;
        long got = ov_read_float(&vf, &pcm, 4096, &bs);
        // A hole is a gap in the data, not the end; decoding picks up after it.
        if (got == OV_HOLE) continue;
        if (got < 0) {
            ov_clear(&vf);
            if (why) *why = "damaged Ogg Vorbis data";
            return nullptr;
        }
        if (got == 0) break;
        for (long i = 0; i < got; ++i) {
            // The pcm arrays belong to the decoder and last only until its next call, so frames
            // are copied out now. Mono goes to both sides, and channels past the second are
            // dropped.
            float l = pcm[0][i];
            float r = ch > 1 ? pcm[1][i] : l;
            p->data.push_back(l);
            p->data.push_back(r);
        }
        if (p->data.size() > cap) {
            ov_clear(&vf);
            if (why) *why = "longer than the sound length limit";
            return nullptr;
        }
    }
    ov_clear(&vf);
    if (p->data.empty()) {
        if (why) *why = "Ogg Vorbis file without sound";
        return nullptr;
    }
    return p;
}

}  // namespace

std::shared_ptr<Pcm> decode_file(const std::string& path, std::string* why) {
    std::string e = lower_ext(path);
    if (e == ".wav") return decode_wav(path, why);
    if (e == ".ogg" || e == ".oga") return decode_ogg(path, why);
    if (why) *why = "unknown sound file kind";
    return nullptr;
}

std::shared_ptr<Pcm> placeholder_tone(const std::string& name, double seconds, int rate) {
    auto p = std::make_shared<Pcm>();
    p->rate = rate;
    // Written as a negated comparison so that NaN also takes the default length.
    if (!(seconds > 0)) seconds = 0.15;
    p->tone_frames = std::max<int64_t>(1, int64_t(std::llround(seconds * rate)));
    uint32_t h = name_hash(name);
    // Two octaves from A3 up, on semitones, so placeholders sound like notes, not noise.
    p->tone_freq = 220.0 * std::pow(2.0, double(h % 25) / 12.0);
    p->tone_attack = 0.004 * rate;
    return p;
}

// Const to callers, yet it may grow data and move tone_ready, so calls on one placeholder must not
// overlap. The range must lie within frames(), because nothing here clips it. Decoded sounds have
// tone_frames at -1 and skip straight to the pointer.
const float* Pcm::samples(int64_t first, int64_t count) const {
    int64_t end = first + count;
    if (tone_frames >= 0 && end > tone_ready) {
        // Whole blocks at a time, so a playing placeholder grows its buffer rarely.
        constexpr int64_t block = 16384;
        // An end of 20000 rounds up to 32768, then is cut to the tone's length.
        int64_t upto = std::min(tone_frames, (end + block - 1) / block * block);
        // Reserving the full length once means later growth never moves the buffer, so pointers
        // handed out earlier stay valid.
        if (data.capacity() < size_t(tone_frames) * 2) data.reserve(size_t(tone_frames) * 2);
        data.resize(size_t(upto) * 2);
        const int64_t n = tone_frames;
        for (int64_t i = tone_ready; i < upto; ++i) {
            // A linear rise over the attack times a linear fall to the end, which avoids clicks at
            // both. With 7200 frames and an attack of 192, frame 96 gets 0.5 * 0.987, about 0.49.
            double env = std::min(1.0, double(i) / tone_attack) * (1.0 - double(i) / double(n));
            float v = float(0.18 * env * std::sin(2.0 * M_PI * tone_freq * double(i) / rate));
            data[size_t(i) * 2] = v;
            data[size_t(i) * 2 + 1] = v;
        }
        tone_ready = upto;
    }
    return data.data() + size_t(first) * 2;
}

// Expects i from 0 to click_frames - 1 at 48000 Hz. At i = 12 the sine is at its peak and the fade
// at 0.969, giving about 0.078.
float click_sample(int i) {
    double t = double(i) / click_frames;
    return float(0.08 * (1.0 - t) * std::sin(2.0 * M_PI * 1000.0 * i / 48000.0));
}

StreamProbe probe_ogg(const std::string& path) {
    StreamProbe r;
    OggVorbis_File vf;
    if (!open_ogg(path, stream_max_file_bytes, vf, &r.why)) return r;
    vorbis_info* vi = ov_info(&vf, -1);
    ogg_int64_t total = ov_pcm_total(&vf, -1);
    if (vi && vi->rate > 0 && vi->rate <= 384000 && total > 0) {
        r.ok = true;
        r.rate = int(vi->rate);
        r.frames = total;
        r.seconds = ov_time_total(&vf, -1);
        // The headers can be whole while the sound is not: decode the start to be sure.
        float** pcm = nullptr;
        int bs = 0;
        long got;
        while ((got = ov_read_float(&vf, &pcm, 1024, &bs)) == OV_HOLE) {
        }
        // Zero counts as failure too: the headers promised frames but none came out.
        if (got <= 0) {
            r.ok = false;
            r.why = "damaged Ogg Vorbis data";
        }
    } else {
        r.why = "Ogg Vorbis file without sound";
    }
    ov_clear(&vf);
    return r;
}

// An .ogg is held to the stream size limit and has only its start decoded, while a .wav is decoded
// whole and the samples thrown away.
std::string check_sound_file(const std::string& path) {
    std::string e = lower_ext(path);
    if (e == ".ogg" || e == ".oga") {
        StreamProbe p = probe_ogg(path);
        return p.ok ? std::string() : p.why;
    }
    std::string why;
    if (e == ".wav") return decode_wav(path, &why) ? std::string() : why;
    return "not a .wav, .ogg or .oga file";
}

OggReader::~OggReader() {
    if (open_) ov_clear(&vf_);
}

// May be called again on an open reader; the old file is released first and the position starts
// over at 0.
bool OggReader::open(const std::string& path) {
    if (open_) ov_clear(&vf_);
    open_ = open_ogg(path, stream_max_file_bytes, vf_, nullptr);
    if (open_) {
        vorbis_info* vi = ov_info(&vf_, -1);
        channels_ = vi ? vi->channels : 2;
    }
    next_ = 0;
    have_last_ = false;
    return open_;
}

void OggReader::read(int64_t start, int count, float* dst) {
    if (count <= 0) return;
    if (!open_) {
        std::fill(dst, dst + size_t(count) * 2, 0.0f);
        return;
    }
    // If the last read ended at frame 99, next_ is 100 and a read from 99 takes that frame from
    // last_, sparing a backward seek.
    if (have_last_ && start == next_ - 1) {
        dst[0] = last_[0];
        dst[1] = last_[1];
        ++start;
        dst += 2;
        if (--count == 0) return;
    }
    // A small skip ahead (high pitch) decodes through; anything else seeks.
    if (start != next_) {
        if (start > next_ && start - next_ < 8192) {
            float scratch[2 * 1024];
            while (next_ < start) {
                // From 1000 to 4000 this discards 1024, 1024 and 952 frames. The nested read
                // starts exactly at next_, so it neither skips nor recurses further.
                int n = int(std::min<int64_t>(1024, start - next_));
                read(next_, n, scratch);
                if (!have_last_) break;  // the file ended
            }
        }
        if (start != next_) {
            // last_ describes the frame before the old position and would be wrong after the jump.
            have_last_ = false;
            if (ov_pcm_seek(&vf_, start) != 0) {
                std::fill(dst, dst + size_t(count) * 2, 0.0f);
                return;
            }
            next_ = start;
        }
    }
    int bs = 0;
    int done = 0;
    while (done < count) {
        float** pcm = nullptr;
        // The decoder may return fewer frames than asked, so the loop goes on until the count is
        // met, the data ends or an error stops it.
        long got = ov_read_float(&vf_, &pcm, count - done, &bs);
        if (got == OV_HOLE) continue;
        if (got <= 0) break;
        for (long i = 0; i < got; ++i) {
            float l = pcm[0][i];
            float r = channels_ > 1 ? pcm[1][i] : l;
            dst[size_t(done + i) * 2] = l;
            dst[size_t(done + i) * 2 + 1] = r;
        }
        done += int(got);
        next_ += got;
    }
    if (done > 0) {
        last_[0] = dst[size_t(done - 1) * 2];
        last_[1] = dst[size_t(done - 1) * 2 + 1];
        have_last_ = true;
    } else {
        have_last_ = false;
    }
    // Whatever could not be decoded becomes silence, so dst is filled to count in any case.
    std::fill(dst + size_t(done) * 2, dst + size_t(count) * 2, 0.0f);
}

}  // namespace eng::audio_detail
