/*
 * Keeps a catalogue of sounds and songs read from the data folder, and a software mixer that plays
 * them as voices into interleaved stereo floats. Exported functions take one mutex and work on a
 * single shared state, which is also what the SDL callback locks on its own thread. Playing copies
 * what a voice needs from its sound or stream; one advance routine then moves voices, gain ramps
 * and the clock on, mixing when it is given a buffer. With an open device the callback drives that
 * routine, and without one the game's frame step does. The catalogue loads itself on first use,
 * and files that are absent or damaged are replaced by generated placeholders.
 */
#include "engine/audio/audio.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <map>
#include <set>
#include <unordered_set>
#include <mutex>
#include <nlohmann/json.hpp>
#ifdef __SSE2__
#include <emmintrin.h>
#endif

#include "engine/assets/catalog_flat.h"
#include "engine/assets/catalog_read.h"
#include "engine/audio/audio_source.h"
#include "engine/io/files.h"
#include "engine/io/json.h"
#include "engine/base/paths.h"

namespace eng {

using namespace audio_detail;

namespace {

constexpr int chunk_frames = 256;  // gain ramps are linear within one chunk
// The lower bound is above zero, so a voice can be slowed a great deal but not stopped or reversed
// by its pitch.
constexpr double min_pitch = 1.0 / 256, max_pitch = 256;

// A linear move of a gain on the mixer clock.
struct Ramp {
    double from = 1, to = 1;
    int64_t total = 0, done = 0;
    // Reads the value without moving the ramp. From 1 to 0 over 100 samples with 25 done gives
    // 0.75, and looking 25 further ahead gives 0.5. A ramp of no length is at its target.
    double at(int64_t ahead = 0) const {
        int64_t d = done + ahead;
        if (total <= 0 || d >= total) return to;
        return from + (to - from) * double(d) / double(total);
    }
    // A new move starts from the value reached so far, so changing the target halfway causes no
    // jump. Zero samples or fewer sets the value at once.
    void set(double target, int64_t samples) {
        double cur = at();
        if (samples <= 0) {
            from = to = target;
            total = done = 0;
        } else {
            from = cur;
            to = target;
            total = samples;
            done = 0;
        }
    }
    void advance(int64_t n) {
        // Stopping at total keeps a finished ramp on its target however long it goes on being
        // advanced.
        if (done < total) done = std::min(total, done + n);
    }
};

// A playable thing, either a catalogued sound or a stream made at run time. Its gain and pitch are
// shared by the voices playing it and are looked up while mixing, so a change is heard in voices
// already started.
struct Asset {
    int id = -1;
    std::string name;
    bool stream = false;
    bool placeholder = true;
    bool given = false;
    int group = 0;
    Ramp gain;
    double pitch = 1;
    double cat_length = 0.15;  // placeholder length
    std::string path;          // the file to read; empty for placeholders
    // Sounds: the decoded data (made at group load or first play).
    std::shared_ptr<const Pcm> pcm;
    // Streams: length and rate from the file's headers, or the catalogue.
    int rate = audio_mix_rate;
    // Stays 0 for sounds, whose length comes from the decoded data instead.
    int64_t frames = 0;
    std::shared_ptr<const std::vector<int64_t>> beats;  // placeholder click positions
};

// One playing instance. Length, rate and the shared data are copied from the asset at the start.
// What it reads from is the first one present of pcm, stream_path and beats, with silence when
// none is.
struct Voice {
    int handle = -1;
    int asset = -1;
    double priority = 0;
    bool loop = false;
    bool paused = false;
    Ramp gain;
    double pitch = 1;
    // The upper half is the whole frame and the lower half the fraction, so frame 1.5 is held as
    // 6442450944. Integer steps add up without drift.
    uint64_t pos = 0;  // 32.32 fixed-point source frame
    int64_t frames = 0;
    int rate = audio_mix_rate;
    std::shared_ptr<const Pcm> pcm;
    std::string stream_path;
    std::unique_ptr<OggReader> ogg;
    std::shared_ptr<const std::vector<int64_t>> beats;
};

// The loaded flag reports that a group's sounds are decoded in advance. It does not gate playing:
// a sound of an unloaded group is decoded when first played.
struct Group {
    bool loaded = false;
    int pending = 0;  // frames until a started load completes
    Ramp gain;
};

// Everything the mixer and the catalogue know. It is reached through st() with g_mutex held.
struct State {
    bool catalog_ready = false;
    std::string data_dir;
    std::vector<Asset> sounds;
    std::map<std::string, int, std::less<>> by_name;  // found by any string, no copy
    std::map<std::string, SongInfo> songs;
    std::vector<std::string> warnings;
    std::map<int, Asset> streams;
    int next_stream = audio_stream_base;

    // The order matters: voice() does a binary search on the handles. New voices get the highest
    // number and go at the end, and removals keep the order of the rest.
    std::vector<Voice> voices;  // in handle order
    int next_handle = audio_handle_base;
    int voice_limit = audio_default_voices;
    Group groups[audio_group_count];
    double master = 1;

    bool headless = true;
    SDL_AudioDeviceID device = 0;
    bool sdl_audio_inited = false;
    int rate = audio_mix_rate;
    // Output frames advanced since the last mixer reset, whether or not they were mixed into a
    // buffer.
    long long clock = 0;
    // The fraction of an output frame that headless stepping has not yet been able to advance.
    double carry = 0;
    std::vector<float> tmp;  // source frames of one voice for one chunk
};

// Not recursive: an exported function that holds it must not call another exported one, or it
// would wait for itself. The helpers above the exported functions expect it to be held already.
std::mutex g_mutex;
State& st() {
    static State s;
    return s;
}
using Lock = std::lock_guard<std::mutex>;

// ---- catalogues ----

std::string last_component(std::string_view file) {
    // Both kinds of slash count, so mus/a.ogg and mus\a.ogg give a.ogg. A name without a slash
    // comes back whole.
    size_t slash = file.find_last_of("/\\");
    return std::string(slash == std::string_view::npos ? file : file.substr(slash + 1));
}

std::string lower(std::string t) {
    // The cast is needed because tolower is undefined for negative values, which a plain char can
    // hold for bytes above 127.
    for (char& c : t) c = char(std::tolower(static_cast<unsigned char>(c)));
    return t;
}

// The drop-in file of a song: as named, or the same name as .oga (the usual extension of
// Ogg Vorbis sound files). Empty when there is none.
std::filesystem::path song_file(const std::filesystem::path& dir, const std::string& file) {
    namespace fs = std::filesystem;
    // The error_code forms report trouble in ec instead of throwing, so an unreadable folder
    // counts as no file.
    std::error_code ec;
    fs::path p = dir / file;
    if (fs::exists(p, ec)) return p;
    if (lower(p.extension().string()) == ".ogg") {
        fs::path alt = p;
        alt.replace_extension(".oga");
        if (fs::exists(alt, ec)) return alt;
    }
    return {};
}

// A drop-in that leads out of the data folder (a link) is not read, and said in `warn`.
std::vector<std::filesystem::path> catalogue_files(const std::string& dir, const char* base,
                                                   const char* folder, std::vector<std::string>& warn) {
    namespace fs = std::filesystem;
    // The base file comes first, so entries in the drop-in files can override its entries.
    std::vector<fs::path> files{fs::path(dir) / base};
    std::vector<fs::path> frags;
    std::error_code ec;
    for (fs::directory_iterator it(fs::path(dir) / folder, ec), end; !ec && it != end;
         it.increment(ec)) {
        if (it->path().extension() != ".json") continue;
        if (resolves_inside(dir, it->path().string())) frags.push_back(it->path());
        else warn.push_back(std::string(folder) + "/" + it->path().filename().string() +
                            ": leads out of the data folder (a link); not read");
    }
    // Folder order is not defined by the file system. Sorting settles which of two drop-ins wins
    // when both name the same entry: the later path.
    std::sort(frags.begin(), frags.end());
    files.insert(files.end(), frags.begin(), frags.end());
    return files;
}

// A drop-in folder: files of the wrong kind and names nothing asks for are said once, with the
// nearest catalogued name when one is close. `by_stem` matches names without extension.
void check_folder(const std::filesystem::path& dir, const std::string& shown,
                  std::initializer_list<const char*> exts, const std::vector<std::string>& names,
                  const std::set<std::string>& used, std::vector<std::string>& warn,
                  bool by_stem) {
    namespace fs = std::filesystem;
    std::error_code ec;
    std::vector<fs::path> files;
    for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec))
        files.push_back(it->path());
    // Sorted so the warnings come out in the same order on each run.
    std::sort(files.begin(), files.end());
    for (const auto& p : files) {
        std::string fname = p.filename().string();
        if (used.count(fname)) continue;
        std::string ext = p.extension().string();
        if (std::none_of(exts.begin(), exts.end(), [&](const char* x) { return ext == x; })) {
            std::string kinds;
            for (const char* x : exts) kinds += std::string(kinds.empty() ? "" : ", ") + x;
            warn.push_back(shown + fname + ": not a " + kinds + " file, ignored");
            continue;
        }
        // Sounds are catalogued without an extension, so jmp.wav is compared as jmp. Songs are
        // catalogued by file name, extension included, so there the whole name is compared.
        std::string key = by_stem ? p.stem().string() : fname;
        std::string near = closest_name(key, names);
        warn.push_back(shown + fname + ": nothing of that name is catalogued" +
                       (near.empty() ? std::string() : " (did you mean " + near + "?)") +
                       "; ignored");
    }
}

void load_sounds(State& s) {
    namespace fs = std::filesystem;
    // Files an entry took, good or damaged: a damaged one has had its message already.
    std::set<std::string> used;
    // What snd/ holds, listed once: a name it lacks needs no look of its own (most sounds are
    // placeholders, and each would cost three failed looks). Unlisted, every name is looked at.
    const fs::path snd = fs::path(s.data_dir) / "snd";
    std::unordered_set<std::string> in_snd;
    bool listed = false;
    {
        std::error_code ec;
        fs::directory_iterator it(snd, ec), end;
        // A folder that does not exist is a complete listing of nothing, so no lookups are made in
        // it at all. Other errors leave the listing unknown.
        if (ec == std::errc::no_such_file_or_directory) listed = true;
        else if (!ec) {
            for (; it != end && !ec; it.increment(ec)) in_snd.insert(it->path().filename().string());
            // An error partway leaves an incomplete set, which must not be used to rule a file
            // out.
            listed = !ec;
        }
    }
    auto may_be_there = [&](const fs::path& t) {
        // The listing holds only direct children of snd/, so a path into a subfolder is always
        // looked up on disk.
        return !listed || t.parent_path().native() != snd.native() || in_snd.count(t.filename().string()) > 0;
    };
    // One entry, from a plain file or the JSON reader's document.
    auto take = [&](const std::string& file, const std::string& key, const auto& e) {
        Asset* a;
        if (auto f = s.by_name.find(key); f != s.by_name.end()) {
            s.warnings.push_back(file + ": " + key + " overrides an earlier entry");
            // The entry is reset but keeps its id. Nothing from the earlier entry carries over,
            // and the sound's number stays that of its first appearance.
            a = &s.sounds[size_t(f->second)];
            *a = Asset{};
            a->id = f->second;
        } else {
            // Ids are positions in the vector, and one value is reserved to mean no sound. When
            // that position comes up an empty element fills it, which asset() refuses to return.
            // It still counts in the vector's size, and so in sound_count.
            if (int(s.sounds.size()) == audio_no_sound) s.sounds.emplace_back();  // the gap
            s.sounds.emplace_back();
            a = &s.sounds.back();
            a->id = int(s.sounds.size()) - 1;
            s.by_name[key] = a->id;
        }
        a->name = key;
        CatalogFields f(e, file + ": " + a->name, s.warnings);
        double g = 1;
        if (f.number("gain", 0, catalog_max_gain, g)) a->gain.set(g, 0);
        // Effects and voices live in group 1, whose gain is the effect volume.
        int grp = 1;
        f.integer("group", 0, audio_group_count - 1, grp);
        a->group = grp;
        f.number("length", 0.001, catalog_max_sound_seconds, a->cat_length);
        std::string src;
        if (f.text("source", src)) a->given = src == "given";
        std::string rel;
        if (auto fi = e.find("file"); fi != e.end() && !fi->is_null()) f.relative_path("file", rel);
        // The first regular file wins: the one the entry names, then the sound's own name as .wav,
        // .ogg and .oga.
        std::vector<fs::path> tries;
        if (!rel.empty()) tries.push_back(snd / rel);
        tries.push_back(snd / (a->name + ".wav"));
        tries.push_back(snd / (a->name + ".ogg"));
        tries.push_back(snd / (a->name + ".oga"));
        std::error_code ec;
        for (const auto& t : tries) {
            if (!may_be_there(t)) continue;
            // status follows links, so a link is judged by what it points to.
            const fs::file_status st = fs::status(t, ec);
            if (fs::is_regular_file(st)) {
                a->path = t.string();
                break;
            }
            // Something of the name that is no file: said as such, not as a stray name.
            if (fs::exists(st)) {
                // Marked as used so that check_folder does not report the same name a second time.
                used.insert(t.filename().string());
                s.warnings.push_back("snd/" + t.filename().string() + ": " +
                                     (fs::is_directory(st) ? "is a folder, not a file"
                                      : fs::is_fifo(st)    ? "is a pipe, not a regular file"
                                      : fs::is_character_file(st) || fs::is_block_file(st)
                                          ? "is a device, not a regular file"
                                          : "is not a regular file") +
                                     "; using the placeholder");
            }
        }
        if (!rel.empty() && a->path.empty())
            s.warnings.push_back(file + ": " + a->name + ": " + rel +
                                 " not found, placeholder");
        if (!a->path.empty()) {
            used.insert(fs::path(a->path).filename().string());
            std::string bad = check_sound_file(a->path);
            if (!bad.empty()) {
                s.warnings.push_back("snd/" + fs::path(a->path).filename().string() + ": " +
                                     bad + "; using the placeholder");
                // Without a path the entry becomes a placeholder, and decode_sound does not try
                // the damaged file later.
                a->path.clear();
            }
        }
        a->placeholder = a->path.empty();
    };
    for (const auto& p : catalogue_files(s.data_dir, "sounds.json", "sounds.d", s.warnings)) {
        std::string file = p.filename().string(), text;
        FlatCatalog flat;
        // When the quick reader accepts a file, its entries are final and the JSON reader is not
        // run on it.
        if (file_read_all(p.string(), text, catalog_max_bytes) &&
            flat.read(std::move(text), catalog_max_entries_sounds, "sounds", false)) {
            for (const FlatEntry& fe : flat.entries) take(file, std::string(fe.name), fe.fields);
            continue;
        }
        // Not of the plain shape (or not readable): the JSON reader says what is wrong.
        nlohmann::ordered_json j;
        // A file that cannot be read is skipped by itself, and the remaining catalogue files still
        // load.
        if (!catalog_read_json(p.string(), "sounds", j, s.warnings, catalog_max_entries_sounds)) continue;
        for (auto it = j.begin(); it != j.end(); ++it) {
            if (!it.value().is_object()) {
                s.warnings.push_back(file + ": " + it.key() + ": entry is not an object");
                continue;
            }
            take(file, it.key(), it.value());
        }
    }
    // Files in snd/ that no entry takes are most likely misspelt names.
    std::vector<std::string> names;
    for (const auto& kv : s.by_name) names.push_back(kv.first);
    check_folder(fs::path(s.data_dir) / "snd", "snd/", {".wav", ".ogg", ".oga"}, names, used,
                 s.warnings, true);
}

void load_music(State& s) {
    // Entries from all the files are merged first and the sound files probed afterwards, so a song
    // that is overridden is probed once.
    for (const auto& p : catalogue_files(s.data_dir, "music.json", "music.d", s.warnings)) {
        nlohmann::ordered_json j;
        if (!catalog_read_json(p.string(), "music", j, s.warnings, catalog_max_entries_sounds)) continue;
        std::string file = p.filename().string();
        for (auto it = j.begin(); it != j.end(); ++it) {
            SongInfo song;
            song.file = it.key();
            const auto& e = it.value();
            CatalogFields f(e, file + ": " + it.key(), s.warnings);
            // A bare number is short for an entry that gives only a length, such as "a.ogg": 93.5.
            if (e.is_number()) {
                double len = e.get<double>();
                if (len > 0 && len <= catalog_max_sound_seconds) song.length = len;
                else f.bad("length", "must be between 0 and " +
                                         std::to_string(int(catalog_max_sound_seconds)));
            } else if (e.is_object()) {
                f.number("length", 0.001, catalog_max_sound_seconds, song.length);
                f.number("bpm", 0, 10000, song.bpm);
                f.integer("group", 0, audio_group_count - 1, song.group);
                if (auto b = e.find("beats"); b != e.end() && b->is_array()) {
                    // Times that are not numbers, are negative or lie past the limit are left out
                    // without a message.
                    for (const auto& t : *b)
                        if (t.is_number() && t.get<double>() >= 0 &&
                            t.get<double>() <= catalog_max_sound_seconds)
                            song.beats.push_back(t.get<double>());
                } else if (b != e.end()) {
                    f.bad("beats", "must be a list of times in seconds");
                }
                // Mixing finds the clicks near a position by binary search, which needs the times
                // in rising order.
                std::sort(song.beats.begin(), song.beats.end());
                std::string src;
                if (f.text("source", src)) song.given = src == "given";
            } else {
                s.warnings.push_back(file + ": " + it.key() + ": entry is not an object");
                continue;
            }
            // Written as a negation so that a length that is not a number is caught as well.
            if (!(song.length > 0)) {
                s.warnings.push_back(file + ": " + it.key() +
                                     ": length must be positive, using 60");
                song.length = 60;
            }
            // The group is used as an index into State::groups without another check, so it has to
            // be in range from here on.
            if (song.group < 0 || song.group >= audio_group_count) song.group = 0;
            if (s.songs.count(song.file))
                s.warnings.push_back(file + ": " + song.file + " overrides an earlier entry");
            // The key is copied into the map before the assignment moves the song, so song.file is
            // still whole when it is looked up.
            s.songs[song.file] = std::move(song);
        }
    }
    namespace fs = std::filesystem;
    fs::path mus = fs::path(s.data_dir) / "mus";
    std::vector<std::string> names;
    std::set<std::string> used;
    std::error_code ec;
    for (const auto& [name, song] : s.songs) {
        names.push_back(name);
        fs::path p = song_file(mus, name);
        if (p.empty()) continue;
        used.insert(p.filename().string());
        // Only the warning is kept from this probe. stream_create probes the file again when the
        // song is opened.
        StreamProbe probe = probe_ogg(p.string());
        if (!probe.ok) s.warnings.push_back("mus/" + p.filename().string() + ": " + probe.why +
                                            "; playing the placeholder");
    }
    check_folder(mus, "mus/", {".ogg", ".oga"}, names, used, s.warnings, false);
}

void stop_voices_where(State& s, auto pred) {
    // remove_if keeps the remaining voices in order, which the search in voice() depends on.
    // Pointers to voices are not valid after this.
    s.voices.erase(std::remove_if(s.voices.begin(), s.voices.end(), pred), s.voices.end());
}

// Voices and streams go along with the old tables because they refer to them by id. Group state,
// master gain, the clock and the handle and stream counters are left alone; reset_mix_state deals
// with those.
void catalog_load_locked(State& s, const std::string& dir) {
    s.voices.clear();
    s.streams.clear();
    s.sounds.clear();
    s.by_name.clear();
    s.songs.clear();
    s.warnings.clear();
    s.data_dir = dir;
    s.catalog_ready = true;
    load_sounds(s);
    load_music(s);
}

void ensure(State& s) {
    // Loads from the default folder unless some folder has been loaded already, so a catalogue
    // chosen by sound_catalog_load is kept.
    if (!s.catalog_ready) catalog_load_locked(s, data_dir());
}

// Turns an id into its asset. Low ids index the sounds, ids from audio_stream_base up to
// audio_handle_base are streams, and anything else, voice handles included, gives null. The
// pointer lasts until the catalogue is reloaded or the stream destroyed.
Asset* asset(State& s, int id) {
    ensure(s);
    if (id >= 0 && id < int(s.sounds.size()) && id != audio_no_sound) return &s.sounds[size_t(id)];
    if (id >= audio_stream_base && id < audio_handle_base) {
        auto it = s.streams.find(id);
        if (it != s.streams.end()) return &it->second;
    }
    return nullptr;
}

// Null for asset ids and for voices that have ended, since handles keep counting up and are not
// given out again until a mixer reset. The pointer is good only until a voice is added or removed.
Voice* voice(State& s, int handle) {
    if (handle < audio_handle_base) return nullptr;
    auto it = std::lower_bound(s.voices.begin(), s.voices.end(), handle,
                               [](const Voice& v, int h) { return v.handle < h; });
    return it != s.voices.end() && it->handle == handle ? &*it : nullptr;
}

// Every voice a target names: the one instance, or all instances of an asset.
template <class F>
void each_target(State& s, int target, F f) {
    // Handles and asset ids lie in separate number ranges, so one target cannot mean both. f must
    // not add or remove voices, because the loop below runs over them.
    if (Voice* v = voice(s, target)) {
        f(*v);
        return;
    }
    if (target < 0 || target >= audio_handle_base) return;
    for (auto& v : s.voices)
        if (v.asset == target) f(v);
}

void decode_sound(Asset& a) {
    // Makes the data once and keeps it. After this call a sound has pcm, real or generated, and
    // callers use it without a null check. Streams are left as they are.
    if (a.stream || a.pcm) return;
    if (!a.path.empty()) {
        std::string why;
        a.pcm = decode_file(a.path, &why);
        if (a.pcm && a.pcm->frames() > 0) return;
        // An unreadable file plays as its placeholder rather than not at all.
    }
    // Set here as well as at load time, because a file can pass the catalogue's check and still
    // fail to decode.
    a.placeholder = true;
    a.pcm = placeholder_tone(a.name, a.cat_length, audio_mix_rate);
}

// Seconds at normal pitch: 22050 frames at a rate of 44100 give 0.5. Asking a sound for its length
// decodes it, while a stream already knows its frame count.
double length_of(Asset& a) {
    if (a.stream) return a.rate > 0 ? double(a.frames) / a.rate : 0;
    decode_sound(a);
    return double(a.pcm->frames()) / a.pcm->rate;
}

double clamp_pitch(double p) {
    // Only a value that is not a number differs from itself. Clamping would let it through, so it
    // becomes normal pitch.
    if (!(p == p)) return 1;
    return std::clamp(p, min_pitch, max_pitch);
}

int64_t ms_to_samples(const State& s, double ms) {
    // Negative times and values that are not numbers give 0, which Ramp::set takes as at once. At
    // a rate of 48000, 10 ms is 480 samples.
    if (!(ms > 0)) return 0;
    return int64_t(std::llround(ms * s.rate / 1000.0));
}

double heard_gain(const State& s, const Voice& v, const Asset* a, int64_t ahead) {
    if (!a) return 0;
    // A paused voice's own ramp stands still, since advance_locked skips it, while the ramps of
    // its asset and group go on. Gains of 0.5, 0.5 and 1 with a master of 0.8 are heard as 0.2.
    int64_t inst_ahead = v.paused ? 0 : ahead;
    return v.gain.at(inst_ahead) * a->gain.at(ahead) * s.groups[a->group].gain.at(ahead) * s.master;
}

// Fills tmp with `count` source frames of `v` from frame `start` (wrapping when looping).
void fetch(Voice& v, int64_t start, int count, float* dst) {
    int64_t len = v.frames;
    // Each pass copies one unbroken run. With a loop of 100 frames, a start of 98 and a count of
    // 5, the first pass gives frames 98 and 99 and the second gives 0 to 2.
    while (count > 0) {
        int64_t j = start;
        if (v.loop && len > 0) j %= len;
        int run;
        if (j >= len) {
            // Past the end of a voice that does not loop there is silence. The mixer regularly
            // asks for a frame beyond the last one in order to interpolate.
            std::fill(dst, dst + size_t(count) * 2, 0.0f);
            return;
        }
        run = int(std::min<int64_t>(count, len - j));
        if (v.pcm) {
            std::memcpy(dst, v.pcm->samples(j, run), size_t(run) * 2 * sizeof(float));
        } else if (!v.stream_path.empty()) {
            // The file is opened when the voice is first heard, and each voice has its own reader,
            // so two instances of a stream keep separate places in it.
            if (!v.ogg) {
                v.ogg = std::make_unique<OggReader>();
                v.ogg->open(v.stream_path);
            }
            v.ogg->read(j, run, dst);
        } else {
            std::fill(dst, dst + size_t(run) * 2, 0.0f);
            if (v.beats && !v.beats->empty()) {
                const auto& b = *v.beats;
                // Starts at the earliest click that can still be sounding at j. If a click lasted
                // 100 frames, then at j = 1000 the search begins at 901, because a click from 900
                // ends with frame 999.
                auto it = std::lower_bound(b.begin(), b.end(), j - click_frames + 1);
                for (; it != b.end() && *it < j + run; ++it)
                    for (int64_t k = std::max(*it, j); k < std::min(*it + click_frames, j + run);
                         ++k) {
                        float c = click_sample(int(k - *it));
                        // Added rather than stored, so clicks that overlap are both heard.
                        dst[size_t(k - j) * 2] += c;
                        dst[size_t(k - j) * 2 + 1] += c;
                    }
            }
        }
        dst += size_t(run) * 2;
        start += run;
        count -= run;
    }
}

uint64_t step_of(const State& s, const Voice& v, const Asset& a) {
    // Source frames per output frame. A 22050 source on a 44100 output at normal pitch moves 0.5,
    // held as 2147483648. The product of the two pitches is clamped again, as each may be in range
    // when their product is not.
    double r = clamp_pitch(v.pitch * a.pitch) * double(v.rate) / double(s.rate);
    return uint64_t(std::llround(r * 4294967296.0));
}

// Adds m frames of src, read at fixed-point position p moving by step, with a linear gain.
void resample_add(float* __restrict out, const float* __restrict src, uint64_t p, uint64_t step,
                  int m, float g, float dg) {
    // Needs both an exact step of one frame and no fraction in the position. Otherwise samples
    // fall between source frames and have to be interpolated.
    if (step == (uint64_t(1) << 32) && uint32_t(p) == 0) {
        // Same rate, on a frame: a plain scaled add.
        src += size_t(p >> 32) * 2;
#ifdef __SSE2__
        int i = 0;
        const __m128 step_g = _mm_set1_ps(2 * dg);
        // Four lanes hold two stereo frames, left and right of each sharing a gain. Hence the
        // pairs here and the step of twice dg.
        __m128 gv = _mm_setr_ps(g, g, g + dg, g + dg);
        for (; i + 2 <= m; i += 2) {
            __m128 o = _mm_loadu_ps(out + 2 * i);
            o = _mm_add_ps(o, _mm_mul_ps(_mm_loadu_ps(src + 2 * i), gv));
            _mm_storeu_ps(out + 2 * i, o);
            gv = _mm_add_ps(gv, step_g);
        }
        // Takes the last frame when m is odd.
        for (; i < m; ++i) {
            float gi = g + dg * float(i);
            out[2 * i] += src[2 * i] * gi;
            out[2 * i + 1] += src[2 * i + 1] * gi;
        }
#else
        for (int i = 0; i < m; ++i) {
            float gi = g + dg * float(i);
            out[2 * i] += src[2 * i] * gi;
            out[2 * i + 1] += src[2 * i + 1] * gi;
        }
#endif
        return;
    }
    const float g0 = g;
    for (int i = 0; i < m; ++i) {
        // Two floats per frame. The frame after this one is read too, so src must hold one more
        // frame than the last position reaches.
        size_t k = size_t(p >> 32) * 2;
        // Through a signed 32-bit value: the fast conversion to float.
        float fr = float(int32_t(uint32_t(p) >> 1)) * (1.0f / 2147483648.0f);
        g = g0 + dg * float(i);  // from i, not from the last sample: no chain of float adds
#ifdef __SSE2__
        // One load holds this frame and the next: interpolate both channels at once.
        __m128 ab = _mm_loadu_ps(src + k);
        __m128 a = ab;
        // Moves the next frame's two channels into the low lanes, beside the current ones. The
        // high lanes hold nothing of use from here on.
        __m128 b = _mm_movehl_ps(ab, ab);
        __m128 v = _mm_add_ps(a, _mm_mul_ps(_mm_sub_ps(b, a), _mm_set1_ps(fr)));
        v = _mm_mul_ps(v, _mm_set1_ps(g));
        // Loads and stores one stereo frame of 8 bytes as a double, so nothing beyond frame i of
        // the output is touched.
        __m128 o = _mm_castpd_ps(_mm_load_sd(reinterpret_cast<const double*>(out + 2 * i)));
        _mm_store_sd(reinterpret_cast<double*>(out + 2 * i), _mm_castps_pd(_mm_add_ps(o, v)));
#else
        float l = src[k] + (src[k + 2] - src[k]) * fr;
        float r = src[k + 1] + (src[k + 3] - src[k + 1]) * fr;
        out[2 * i] += l * g;
        out[2 * i + 1] += r * g;
#endif
        p += step;
    }
}

// Advances every voice and ramp by n output frames, mixing into out when given.
void advance_locked(State& s, int64_t n, float* out) {
    while (n > 0) {
        // With a buffer the work goes in short chunks so that gains follow their ramps closely.
        // Without one nothing is heard, and the whole span is taken in a single step.
        int m = int(out ? std::min<int64_t>(n, chunk_frames) : n);
        // Voices are added on top of one another, so the chunk has to start from silence.
        if (out) std::fill(out, out + size_t(m) * 2, 0.0f);
        bool ended = false;
        for (auto& v : s.voices) {
            if (v.paused) continue;
            Asset* a = asset(s, v.asset);
            if (!a) {
                // Only marked here and removed after the loop, since erasing now would disturb the
                // iteration.
                v.handle = -1;
                ended = true;
                continue;
            }
            uint64_t step = step_of(s, v, *a);
            if (out) {
                // The gain at both ends of the chunk is joined by a straight line, so the next
                // chunk starts where this one stops and no step is heard.
                float g0 = float(heard_gain(s, v, a, 0));
                float g1 = float(heard_gain(s, v, a, m));
                // A voice that is silent throughout the chunk is not read or decoded, but its
                // position still moves below, so it is in the right place when it becomes audible.
                if (g0 > 0 || g1 > 0) {
                    int64_t first = int64_t(v.pos >> 32);
                    uint64_t last_pos = v.pos + step * uint64_t(m - 1);
                    // From the first frame touched to the last, plus one for interpolation. From
                    // position 10.5 with a step of 1.5 and m = 4, the last position is 15, so
                    // frames 10 to 16 are needed: 15 - 10 + 2 = 7.
                    int count = int(int64_t(last_pos >> 32) - first + 2);
                    const float* src;
                    // Near the end of the data, or where a loop wraps, the span runs past what is
                    // stored and has to go through fetch, which wraps or pads it.
                    if (v.pcm && first + count <= v.frames) {
                        src = v.pcm->samples(first, count);  // resident: read in place
                    } else {
                        if (s.tmp.size() < size_t(count) * 2) s.tmp.resize(size_t(count) * 2);
                        fetch(v, first, count, s.tmp.data());
                        src = s.tmp.data();
                    }
                    // src begins at frame first, so the position is made relative to it and keeps
                    // its fraction.
                    uint64_t p = v.pos - (uint64_t(first) << 32);
                    resample_add(out, src, p, step, m, g0, (g1 - g0) / float(m));
                }
            }
            v.pos += step * uint64_t(m);
            v.gain.advance(m);
            uint64_t len_fx = uint64_t(v.frames) << 32;
            if (v.pos >= len_fx) {
                if (v.loop && len_fx > 0) {
                    // The remainder keeps the overshoot, so loops stay in time: in a sound of 100
                    // frames, position 102.25 becomes 2.25. It also holds when one step passes the
                    // end several times.
                    v.pos %= len_fx;
                } else {
                    v.handle = -1;  // finished
                    ended = true;
                }
            }
        }
        if (ended) stop_voices_where(s, [](const Voice& v) { return v.handle < 0; });
        // Asset and group ramps move after the voices, once per chunk. Moved inside the loop, they
        // would give voices sharing them different gains.
        for (auto& a : s.sounds) a.gain.advance(m);
        for (auto& [id, a] : s.streams) a.gain.advance(m);
        for (auto& g : s.groups) g.gain.advance(m);
        s.clock += m;
        n -= m;
        if (out) out += size_t(m) * 2;
    }
}

// Runs on SDL's audio thread. len is in bytes, and a stereo float frame takes 8 of them, so 4096
// bytes are 512 frames.
void SDLCALL device_callback(void*, Uint8* stream, int len) {
    Lock lk(g_mutex);
    advance_locked(st(), len / int(2 * sizeof(float)), reinterpret_cast<float*>(stream));
}

// Returns to headless running at the default rate, and does no harm when nothing is open. The
// subsystem is quit only if audio_init started it, which keeps SDL's count of users balanced.
void close_device(State& s) {
    if (s.device) SDL_CloseAudioDevice(s.device);
    s.device = 0;
    if (s.sdl_audio_inited) SDL_QuitSubSystem(SDL_INIT_AUDIO);
    s.sdl_audio_inited = false;
    s.headless = true;
    s.rate = audio_mix_rate;
}

// Puts the mixer back to its starting state but leaves the catalogue, together with gains and
// pitches set on its sounds. The output rate is not touched either.
void reset_mix_state(State& s) {
    s.voices.clear();
    s.streams.clear();
    s.next_stream = audio_stream_base;
    s.next_handle = audio_handle_base;  // so repeated headless runs number alike
    s.voice_limit = audio_default_voices;
    for (auto& g : s.groups) g = Group{};
    // Group 0 counts as loaded from the start; the others wait for group_load.
    s.groups[0].loaded = true;
    s.master = 1;
    s.clock = 0;
    s.carry = 0;
}

int play_locked(State& s, int id, double priority, bool loop, double gain, double offset,
                double pitch) {
    Asset* a = asset(s, id);
    if (!a) return -1;
    if (int(s.voices.size()) >= s.voice_limit) {
        // The lowest priority yields (the oldest of equals), and only to a higher one.
        auto low = std::min_element(
            s.voices.begin(), s.voices.end(),
            [](const Voice& x, const Voice& y) { return x.priority < y.priority; });
        // With the limit reached and priorities 5, 3 and 3 playing, a new sound of priority 3 is
        // refused, while one of 4 takes the place of the first 3.
        if (low == s.voices.end() || !(low->priority < priority)) return -1;
        s.voices.erase(low);
    }
    Voice v;
    // Handles only rise, so adding the voice at the end keeps the list sorted.
    v.handle = s.next_handle++;
    v.asset = id;
    v.priority = priority;
    v.loop = loop;
    v.gain.set(std::max(0.0, gain), 0);
    v.pitch = clamp_pitch(pitch);
    if (a->stream) {
        v.frames = a->frames;
        v.rate = a->rate;
        v.stream_path = a->path;
        v.beats = a->beats;
    } else {
        // The first play of a sound decodes it here, with the lock held. Loading its group
        // beforehand moves that work elsewhere.
        decode_sound(*a);
        v.pcm = a->pcm;
        v.frames = a->pcm->frames();
        v.rate = a->pcm->rate;
    }
    if (v.frames <= 0) return -1;
    if (offset > 0) {
        uint64_t p = uint64_t(std::llround(offset * v.rate * 4294967296.0));
        uint64_t len_fx = uint64_t(v.frames) << 32;
        // An offset past the end wraps for a loop: 5 s into a 2 s sound starts at 1 s. Without a
        // loop the voice starts just short of the end and finishes at the next advance.
        if (p >= len_fx) p = loop ? p % len_fx : len_fx - 1;
        v.pos = p;
    }
    int h = v.handle;
    // Room for the most voices at once from the first: a busy scene's sounds then never move.
    if (s.voices.capacity() < size_t(std::max(1, s.voice_limit))) s.voices.reserve(size_t(std::max(1, s.voice_limit)));
    s.voices.push_back(std::move(v));
    return h;
}

}  // namespace

// ---- device and clock ----

bool audio_init(bool headless) {
    Lock lk(g_mutex);
    State& s = st();
    close_device(s);
    ensure(s);
    reset_mix_state(s);
    // Headless running does not touch SDL's audio at all. If opening a device fails further down,
    // the state is left headless as well and still usable.
    if (headless) return true;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
    s.sdl_audio_inited = true;
    SDL_AudioSpec want{}, have{};
    want.freq = audio_mix_rate;
    want.format = AUDIO_F32SYS;
    want.channels = 2;
    want.samples = 512;
    want.callback = device_callback;
    // Only the frequency may differ from what was asked. The callback relies on stereo floats, so
    // a change of format or channels is not allowed.
    s.device = SDL_OpenAudioDevice(nullptr, 0, &want, &have, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
    if (!s.device) {
        close_device(s);
        return false;
    }
    // The rate is taken before the device is unpaused. SDL opens devices paused, so the callback
    // first runs with the true rate in place.
    s.rate = have.freq;
    s.headless = false;
    SDL_PauseAudioDevice(s.device, 0);
    return true;
}

void audio_shutdown() {
    SDL_AudioDeviceID dev;
    {
        Lock lk(g_mutex);
        dev = st().device;
    }
    // Closing waits for the callback, which takes the lock: close outside it.
    if (dev) SDL_CloseAudioDevice(dev);
    Lock lk(g_mutex);
    State& s = st();
    // The device is closed already, and a zero here keeps close_device from closing it a second
    // time.
    s.device = 0;
    close_device(s);
    s.voices.clear();
    s.streams.clear();
}

void audio_advance_frame(double seconds) {
    Lock lk(g_mutex);
    State& s = st();
    ensure(s);
    // Loads that were asked for are finished here, with or without a device, which makes a group's
    // loading take frames rather than happen inside group_load.
    for (int g = 0; g < audio_group_count; ++g) {
        Group& gr = s.groups[g];
        if (gr.loaded || gr.pending <= 0) continue;
        if (--gr.pending == 0) {
            for (auto& a : s.sounds)
                if (a.group == g) decode_sound(a);
            gr.loaded = true;
        }
    }
    // With a device open its callback moves the clock, and advancing here too would run the voices
    // twice as fast.
    if (!s.headless || !(seconds > 0)) return;
    // Frame times seldom make whole samples. If each were worth 16.7, the first call would advance
    // 16 and carry 0.7, and the second would have 17.4, advance 17 and carry 0.4.
    s.carry += seconds * s.rate;
    // The small allowance lets a sum just under a whole number, from rounding, count as whole. It
    // can leave the carry slightly below zero, which is put right below.
    auto n = int64_t(std::floor(s.carry + 1e-6));
    if (n <= 0) return;
    s.carry -= double(n);
    if (s.carry < 0) s.carry = 0;
    advance_locked(s, n, nullptr);
}

bool audio_is_headless() {
    Lock lk(g_mutex);
    return st().headless;
}
int audio_output_rate() {
    Lock lk(g_mutex);
    return st().rate;
}
long long audio_clock_samples() {
    Lock lk(g_mutex);
    return st().clock;
}

Value audio_state_dump() {
    Lock lk(g_mutex);
    State& s = st();
    ensure(s);
    ValueArray out;
    // Six decimals hide the last-digit noise of floating point, so dumps can be compared as
    // values.
    auto r6 = [](double d) { return std::round(d * 1e6) / 1e6; };
    for (const auto& v : s.voices) {
        const Asset* a = asset(s, v.asset);
        ValueMap m;
        m["asset"] = a ? a->name : std::string();
        m["handle"] = v.handle;
        // Position and length are in seconds of the source, not of listening time, so pitch does
        // not enter into them.
        m["position"] = r6(double(v.pos) / 4294967296.0 / v.rate);
        m["length"] = r6(double(v.frames) / v.rate);
        m["gain"] = r6(v.gain.at());
        m["heard_gain"] = r6(heard_gain(s, v, a, 0));
        m["pitch"] = r6(a ? v.pitch * a->pitch : v.pitch);
        m["paused"] = v.paused;
        m["loop"] = v.loop;
        m["priority"] = v.priority;
        out.push_back(Value(std::move(m)));
    }
    return Value(std::move(out));
}

void audio_reset() {
    Lock lk(g_mutex);
    State& s = st();
    // Reads the default folder again even if another had been loaded, which also drops gains and
    // pitches set on sounds. An open device stays open.
    catalog_load_locked(s, data_dir());
    reset_mix_state(s);
}

void audio_mix(float* out, int frames) {
    if (frames <= 0 || !out) return;
    Lock lk(g_mutex);
    State& s = st();
    ensure(s);
    // Mixing moves voices, ramps and the clock on, so two calls give consecutive stretches and not
    // the same one twice.
    advance_locked(s, frames, out);
}

void audio_set_voice_limit(int n) {
    Lock lk(g_mutex);
    State& s = st();
    // At least one voice is always allowed.
    s.voice_limit = std::max(1, n);
    // Voices over a lowered limit go, lowest priority first.
    while (int(s.voices.size()) > s.voice_limit) {
        auto low = std::min_element(
            s.voices.begin(), s.voices.end(),
            [](const Voice& x, const Voice& y) { return x.priority < y.priority; });
        s.voices.erase(low);
    }
}
int audio_voice_limit() {
    Lock lk(g_mutex);
    return st().voice_limit;
}
int audio_voices_in_use() {
    Lock lk(g_mutex);
    return int(st().voices.size());
}

// ---- catalogues ----

int sound_catalog_load(const std::string& dir) {
    Lock lk(g_mutex);
    State& s = st();
    // Stops all voices and drops all streams. The count returned includes the reserved gap when
    // the catalogue reaches that far.
    catalog_load_locked(s, dir);
    return int(s.sounds.size());
}

const std::vector<std::string>& sound_catalog_warnings() {
    Lock lk(g_mutex);
    ensure(st());
    return st().warnings;
}

int sound_find(std::string_view name) {
    Lock lk(g_mutex);
    State& s = st();
    ensure(s);
    auto it = s.by_name.find(name);
    return it == s.by_name.end() ? -1 : it->second;
}

std::string sound_get_name(int id) {
    Lock lk(g_mutex);
    Asset* a = asset(st(), id);
    return a ? a->name : std::string();
}
bool sound_exists(int id) {
    Lock lk(g_mutex);
    return asset(st(), id) != nullptr;
}
int sound_count() {
    Lock lk(g_mutex);
    ensure(st());
    return int(st().sounds.size());
}
int sound_get_group(int id) {
    Lock lk(g_mutex);
    Asset* a = asset(st(), id);
    return a ? a->group : -1;
}
bool sound_is_stream(int id) {
    Lock lk(g_mutex);
    Asset* a = asset(st(), id);
    return a && a->stream;
}
bool sound_is_placeholder(int id) {
    Lock lk(g_mutex);
    Asset* a = asset(st(), id);
    if (a) decode_sound(*a);  // a file that will not decode plays as a placeholder
    return a && a->placeholder;
}

const SongInfo* music_info(std::string_view file) {
    Lock lk(g_mutex);
    State& s = st();
    ensure(s);
    // Songs are catalogued by bare file name, so any folder in front is ignored. The pointer is
    // into the map and lasts until the next catalogue load.
    auto it = s.songs.find(last_component(file));
    return it == s.songs.end() ? nullptr : &it->second;
}

// ---- streams ----

int stream_create(const std::string& file, int group) {
    namespace fs = std::filesystem;
    Lock lk(g_mutex);
    State& s = st();
    ensure(s);
    Asset a;
    a.stream = true;
    a.name = last_component(file);
    fs::path p(file);
    // Relative names are taken from the loaded data folder, not from the working directory.
    if (p.is_relative()) p = fs::path(s.data_dir) / p;
    if (!file.empty())
        if (fs::path alt = song_file(p.parent_path(), p.filename().string()); !alt.empty()) p = alt;
    const SongInfo* song = nullptr;
    if (auto it = s.songs.find(a.name); it != s.songs.end()) song = &it->second;
    std::error_code ec;
    StreamProbe probe;
    // Without a usable file the probe stays not ok, and the stream becomes a placeholder of the
    // catalogued length, so timing still works.
    if (!file.empty() && fs::is_regular_file(p, ec)) probe = probe_ogg(p.string());
    if (probe.ok) {
        a.placeholder = false;
        a.path = p.string();
        a.rate = probe.rate;
        a.frames = probe.frames;
    } else {
        a.placeholder = true;
        a.rate = audio_mix_rate;
        double len = song ? song->length : 60.0;
        // At least one frame, because play_locked refuses an asset with none.
        a.frames = std::max<int64_t>(1, std::llround(len * a.rate));
        if (song) {
            auto beats = std::make_shared<std::vector<int64_t>>();
            for (double t : song->beats) beats->push_back(std::llround(t * a.rate));
            // A listed set of beats takes precedence over the tempo. At 120 bpm and a rate of
            // 44100 the clicks fall 22050 frames apart.
            if (song->beats.empty() && song->bpm > 0) {
                double period = 60.0 / song->bpm * a.rate;
                for (double t = 0; t < double(a.frames); t += period)
                    beats->push_back(std::llround(t));
            }
            if (!beats->empty()) a.beats = beats;
        }
    }
    a.given = song && song->given;
    // A valid group from the caller wins, then the song's own, then group 0.
    a.group = group >= 0 && group < audio_group_count ? group : song ? song->group : 0;
    // Stream ids must stay below the handles, since the number's range is what tells the two
    // apart.
    if (s.next_stream >= audio_handle_base) return -1;
    a.id = s.next_stream++;
    int id = a.id;
    s.streams.emplace(id, std::move(a));
    return id;
}

bool stream_destroy(int id) {
    Lock lk(g_mutex);
    State& s = st();
    ensure(s);
    auto it = s.streams.find(id);
    if (it == s.streams.end()) return false;
    // Voices go first, so none is left naming an asset that no longer exists.
    stop_voices_where(s, [id](const Voice& v) { return v.asset == id; });
    s.streams.erase(it);
    return true;
}

// ---- playing ----

int sound_play(int id, double priority, bool loop) {
    Lock lk(g_mutex);
    return play_locked(st(), id, priority, loop, 1, 0, 1);
}
int sound_play(int id, double priority, bool loop, double gain, double offset_s, double pitch) {
    Lock lk(g_mutex);
    return play_locked(st(), id, priority, loop, gain, offset_s, pitch);
}

void sound_stop(int target) {
    Lock lk(g_mutex);
    State& s = st();
    // A handle stops that one voice, an asset id stops every instance of it, and a negative target
    // does nothing.
    if (target >= audio_handle_base)
        stop_voices_where(s, [target](const Voice& v) { return v.handle == target; });
    else if (target >= 0)
        stop_voices_where(s, [target](const Voice& v) { return v.asset == target; });
}
void sound_stop_all() {
    Lock lk(g_mutex);
    st().voices.clear();
}
bool sound_is_playing(int target) {
    Lock lk(g_mutex);
    bool any = false;
    // Paused voices count as playing, since they still hold their place.
    each_target(st(), target, [&](Voice&) { any = true; });
    return any;
}
void sound_pause(int target) {
    Lock lk(g_mutex);
    each_target(st(), target, [](Voice& v) { v.paused = true; });
}
void sound_resume(int target) {
    Lock lk(g_mutex);
    each_target(st(), target, [](Voice& v) { v.paused = false; });
}
void sound_pause_all() {
    Lock lk(g_mutex);
    // Affects the voices present now; one started afterwards plays at once.
    for (auto& v : st().voices) v.paused = true;
}
void sound_resume_all() {
    Lock lk(g_mutex);
    for (auto& v : st().voices) v.paused = false;
}
bool sound_is_paused(int target) {
    Lock lk(g_mutex);
    bool any = false;
    // For an asset id, one paused instance is enough.
    each_target(st(), target, [&](Voice& v) { any = any || v.paused; });
    return any;
}

// ---- gain ----

void sound_gain(int target, double gain, double time_ms) {
    Lock lk(g_mutex);
    State& s = st();
    // A gain that is not a number is ignored, and a negative one becomes silence.
    if (!(gain == gain)) return;
    gain = std::max(0.0, gain);
    int64_t n = ms_to_samples(s, time_ms);
    // A handle changes that voice alone. An asset id changes the shared gain, which multiplies
    // with each voice's own and also applies to instances started later.
    if (Voice* v = voice(s, target))
        v->gain.set(gain, n);
    else if (Asset* a = asset(s, target))
        a->gain.set(gain, n);
}
double sound_get_gain(int target) {
    Lock lk(g_mutex);
    State& s = st();
    // During a ramp this is the value reached so far, not the target.
    if (Voice* v = voice(s, target)) return v->gain.at();
    if (Asset* a = asset(s, target)) return a->gain.at();
    return 0;
}
double sound_get_heard_gain(int handle) {
    Lock lk(g_mutex);
    State& s = st();
    Voice* v = voice(s, handle);
    return v ? heard_gain(s, *v, asset(s, v->asset), 0) : 0;
}
void master_gain(double g) {
    Lock lk(g_mutex);
    // Takes effect without a ramp, from the next chunk mixed.
    if (g == g) st().master = std::max(0.0, g);
}
double master_get_gain() {
    Lock lk(g_mutex);
    return st().master;
}

// ---- audio groups ----

void group_load(int group) {
    Lock lk(g_mutex);
    if (group < 0 || group >= audio_group_count) return;
    Group& g = st().groups[group];
    // The next audio_advance_frame completes the load. Asking again while it is waiting or done
    // changes nothing.
    if (!g.loaded && g.pending <= 0) g.pending = 1;
}
bool group_is_loaded(int group) {
    Lock lk(g_mutex);
    return group >= 0 && group < audio_group_count && st().groups[group].loaded;
}
void group_set_gain(int group, double gain, double time_ms) {
    Lock lk(g_mutex);
    State& s = st();
    if (group < 0 || group >= audio_group_count || !(gain == gain)) return;
    s.groups[group].gain.set(std::max(0.0, gain), ms_to_samples(s, time_ms));
}
double group_get_gain(int group) {
    Lock lk(g_mutex);
    if (group < 0 || group >= audio_group_count) return 0;
    return st().groups[group].gain.at();
}

// ---- pitch ----

void sound_pitch(int target, double pitch) {
    Lock lk(g_mutex);
    State& s = st();
    // Unlike a gain, a pitch that is not a number is not ignored: it sets normal pitch.
    pitch = clamp_pitch(pitch);
    if (Voice* v = voice(s, target))
        v->pitch = pitch;
    else if (Asset* a = asset(s, target))
        a->pitch = pitch;
}
double sound_get_pitch(int target) {
    Lock lk(g_mutex);
    State& s = st();
    if (Voice* v = voice(s, target)) return v->pitch;
    if (Asset* a = asset(s, target)) return a->pitch;
    return 1;
}

// ---- position and length ----

double sound_get_position(int handle) {
    Lock lk(g_mutex);
    Voice* v = voice(st(), handle);
    // Counted in source time: at pitch 2 the position moves two seconds for each second heard.
    return v ? double(v->pos) / 4294967296.0 / v->rate : 0;
}
bool sound_set_position(int handle, double secs) {
    Lock lk(g_mutex);
    Voice* v = voice(st(), handle);
    if (!v || !(secs == secs)) return false;
    uint64_t len_fx = uint64_t(v->frames) << 32;
    double fx = std::max(0.0, secs) * v->rate * 4294967296.0;
    // Times past the end are caught before the conversion to an integer, which they might not fit.
    // They stop just short of the end even for a loop, where the offset given to sound_play would
    // wrap. play_locked admits no voice without frames, so len_fx - 1 cannot go below zero.
    uint64_t p = fx >= double(len_fx) ? len_fx - 1 : uint64_t(std::llround(fx));
    v->pos = std::min(p, len_fx - 1);
    return true;
}
double sound_get_length(int id) {
    Lock lk(g_mutex);
    State& s = st();
    // A voice answers from its own copy of the length, so nothing needs decoding.
    if (Voice* v = voice(s, id)) return double(v->frames) / v->rate;
    Asset* a = asset(s, id);
    return a ? length_of(*a) : 0;
}

}  // namespace eng
