/*
 * Feeds arbitrary bytes to the game's loaders and checks that whatever they accept obeys a few
 * rules. Each entry in the target table pairs a function that makes well-formed or deliberately
 * mixed starting inputs with a function that runs one input; a refused input is a normal outcome,
 * and a broken rule goes to fail(). Many inputs reach their loader through a file under the
 * scratch folder, so prepare() has to come first: it empties that folder, lays it out and points
 * the engine at it. Runs share the global game state, the engine's own state and fixed file names,
 * so they must not overlap, and many of them reset what they touched for the next one.
 */
#include "tests/fuzz/fuzz_targets.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/render/font.h"
#include "engine/assets/image_io.h"
#include "engine/assets/sprite.h"
#include "engine/audio/audio.h"
#include "engine/audio/audio_source.h"
#include "engine/base/diag.h"
#include "engine/core/room.h"
#include "engine/harness/script.h"
#include "engine/input/input.h"
#include "engine/input/input_state.h"
#include "engine/io/files.h"
#include "engine/io/ini.h"
#include "engine/base/paths.h"
#include "engine/platform/console.h"
#include "engine/platform/messages.h"
#include "game/state/globals.h"
#include "game/core/input.h"
#include "game/menus/keyconfig.h"
#include "game/core/ossafe.h"
#include "game/save/save_load.h"
#include "game/save/save_slot.h"
#include "game/save/save_summary.h"
#include "game/text/lang.h"
#include "game/text/text_bridge.h"

namespace fs = std::filesystem;

namespace fuzz {
namespace {

// Root of everything written here. It is empty until prepare() sets it, and the path helpers below
// read it afresh on each call.
std::string g_scratch;
// While this is null, fail() does nothing, so a broken rule passes unnoticed until a handler is
// set.
FailFn g_fail = nullptr;

fs::path scratch() { return fs::path(g_scratch); }
fs::path save() { return scratch() / "save"; }
fs::path data() { return scratch() / "data"; }
// The repository's own data, read for seeds, as opposed to data(), which is the scratch copy the
// loaders are pointed at.
const std::string& source_data() {
    static const std::string d = std::string(eng::source_dir()) + "/data";
    return d;
}

// The result of the read is not looked at, so callers cannot tell a failed read from the string
// they get back.
std::string slurp(const fs::path& p) {
    std::string s;
    eng::file_read_all(p.string(), s);
    return s;
}
// Binary mode keeps \r\n and zero bytes exactly as given. The stream is a temporary that closes at
// the end of the statement, so a loader called next finds the whole file. Folders are not created
// here; prepare() makes them.
void put(const fs::path& p, const std::string& s) {
    std::ofstream(p, std::ios::binary | std::ios::trunc) << s;
}

// Reports gathered by one run are forgotten, so a long fuzzing run does not keep every
// message it ever caused.
void forget_reports() {
    eng::clear_reports();
    eng::reset_problems(true);
}

// Puts the game back to a blank state on the given platform. The platform must be set before
// is_console is read from it, and the console's savedata must be made a map because slot_run and
// slot_seeds index into it.
void fresh_state(eng::PlatformKind k = eng::PlatformKind::pc) {
    if (eng::ini_is_open()) eng::ini_close();
    eng::set_platform_kind(k);
    global = Globals();
    global.is_console = eng::is_console();
    if (global.is_console) global.savedata = eng::Value::map();
    global.filechoice = 0;
}

// The first `n` entries of a JSON object file, as a file of its own.
std::string first_entries(const std::string& path, size_t n) {
    // With exceptions turned off, text that does not parse gives a value that is not an object,
    // and the result is then an empty object. The ordered type keeps the file's own order; the
    // plain one would sort by key and pick other entries.
    nlohmann::ordered_json j = nlohmann::ordered_json::parse(slurp(path), nullptr, false);
    nlohmann::ordered_json out = nlohmann::ordered_json::object();
    if (j.is_object())
        for (auto it = j.begin(); it != j.end() && out.size() < n; ++it) out[it.key()] = it.value();
    return out.dump(1);
}

// ---- Slot files, through the save layer's loading ----
// The first byte picks the road: PC files or the console container's entry.
std::vector<std::string> slot_seeds() {
    std::vector<std::string> out;
    // One seed per platform, written by the game's own save code so that it starts out loadable.
    // The leading byte, 0 for PC and 1 for console, matches the low bit that slot_run tests.
    for (eng::PlatformKind k : {eng::PlatformKind::pc, eng::PlatformKind::switch_}) {
        fresh_state(k);
        global.truename = "Kris";
        global.gold = 120;
        global.char_ = {1, 2, 3};
        scr_saveprocess(0);
        // The same save lands in a file on PC and in the savedata map on console, so the text is
        // fetched from whichever place was used.
        out.push_back(std::string(1, char(k == eng::PlatformKind::pc ? 0 : 1)) +
                      (global.is_console ? global.savedata.dict()["filech2_0"].str() : slurp(save() / "filech2_0")));
    }
    fresh_state();
    return out;
}
void slot_run(const std::string& bytes) {
    if (bytes.empty()) return;
    // Only the low bit counts: a first byte of 2 takes the PC road and 3 the console one. The rest
    // of the input is the slot text.
    fresh_state(bytes[0] & 1 ? eng::PlatformKind::switch_ : eng::PlatformKind::pc);
    const std::string text = bytes.substr(1);
    if (global.is_console)
        global.savedata.dict()["filech2_0"] = eng::Value(text);
    else
        put(save() / "filech2_0", text);
    // The name is judged only when the summary read succeeds. The limit is 48, so a size of 48
    // passes and 49 fails.
    SlotFileSummary sum;
    if (scr_slot_file_read(0, &sum) && sum.name.size() > 12 * 4) fail("a slot name longer than any a player makes");
    if (scr_load()) {
        // Written as a negated range so that NaN fails too, since every comparison with it is
        // false. 19 passes, while 20, -1 and 2.5 do not.
        for (double c : global.char_)
            if (!(c >= 0 && c < 20 && c == std::floor(c))) fail("a loaded party id outside the characters");
        if (!std::isfinite(global.gold)) fail("loaded gold that is not a number");
    }
    // Leaves no loaded slot or console platform behind for the next run.
    fresh_state();
}

// ---- Settings files (ini) ----
std::vector<std::string> ini_seeds() {
    // The adjacent literals join into a single seed. 2147483648 is one more than a signed 32-bit
    // integer can hold, so a binding of that size is among the starting inputs.
    return {"[G0]\r\nName=\"Kris\"\r\nLevel=\"1.000000\"\r\nTime=\"1234.000000\"\r\nRoom=\"27\"\r\n"
            "[G1]\r\nName=\"\"\r\n[SCREEN]\r\nFULLSCREEN=\"0\"\r\n; a comment\r\n[KEYBOARD_CONTROLS]\r\n"
            "0=\"40\"\r\n1=\"2147483648\"\r\n"};
}
void ini_run(const std::string& text) {
    // Compares the two written forms, not the input with its output: arbitrary text may hold lines
    // the parser drops or rewrites. Once written, though, parsing and writing again must change
    // nothing.
    eng::IniFile ini;
    ini.parse(text);
    (void)ini.find("G0", "Level");
    (void)ini.find("KEYBOARD_CONTROLS", "1");
    eng::IniFile again;
    again.parse(ini.to_string());
    if (again.to_string() != ini.to_string()) fail("an ini file does not read back as it was written");
    // And through the game's open/read path, as vm.ini is read.
    if (eng::ini_is_open()) eng::ini_close();
    // The file goes into the save folder and is opened by its bare name, because prepare() made
    // that folder the engine's save folder.
    put(save() / "vm.ini", text);
    eng::ini_open("vm.ini");
    (void)eng::ini_read_real("G0", "Time", 0);
    (void)eng::ini_read_string("G0", "Name", "");
    // The open ini is engine-wide state, so it is closed before the next run opens another.
    eng::ini_close();
}

// ---- Language files ----
std::vector<std::string> lang_seeds() { return {first_entries(source_data() + "/lang/lang_ja.json", 200)}; }
void lang_run(const std::string& text) {
    // Written below the scratch data folder, which prepare() made the engine's data folder, so the
    // loader is given the path relative to it.
    put(data() / "lang" / "lang_xx.json", text);
    eng::Value v = scr_trel_load_map_json("lang/lang_xx.json");
    // This holds for text that is not JSON at all as well: the loader must still hand back a map.
    // Within it, only the \"date\" entry may be something other than a string.
    if (!v.is_map()) fail("a language file read as something other than a table");
    for (const auto& [k, e] : v.dict())
        if (!e.is_string() && k != "date") fail("a language entry that is not text: " + k);
    forget_reports();
}

// ---- Room files: with tile layers, tilesets (inline and external) and templates ----
std::vector<std::string> room_seeds() {
    std::vector<std::string> out;
    const fs::path fixtures = fs::path(eng::source_dir()) / "tests/fixtures/rooms";
    // Each fixture brings in a different part of the room format, so mutations start from inputs
    // that already reach that code.
    for (const char* f : {"templates.json", "tiles_zlib.json", "tiles_base64.json", "tileset_external.json",
                          "tiles_infinite.json", "groups.json", "tile_objects.json", "tileset_collection.json"})
        out.push_back(slurp(fixtures / f));
    out.push_back(slurp(source_data() + "/rooms/room_diner.json"));
    return out;
}
void room_run(const std::string& text) {
    // The file sits in data/rooms, next to the tilesets and templates folders that prepare()
    // copied, since the seeds refer to those.
    put(data() / "rooms" / "room.json", text);
    eng::RoomData r;
    std::string err;
    std::vector<std::string> notes;
    // A room that is refused is not examined. One that loads must be at least 1 by 1.
    if (eng::load_room_file((data() / "rooms" / "room.json").string(), r, err, &notes)) {
        if (r.width < 1 || r.height < 1) fail("a room without a size loaded");
        // A tile's sheet indexes its own layer's list: with two sheets, 0 and 1 pass and 2 fails.
        for (const auto& l : r.layers)
            for (const auto& t : l.tiles)
                if (t.sheet < 0 || size_t(t.sheet) >= l.tile_sheets.size()) fail("a tile of no sheet");
        for (const auto& p : r.instances)
            if (!std::isfinite(p.x) || !std::isfinite(p.y)) fail("an instance at no position");
    }
    forget_reports();
}

// ---- The console save container ----
std::vector<std::string> console_seeds() {
    // The zero byte is added as a one-character string because a zero inside a literal would end
    // the std::string built from it. The seed therefore has JSON, a zero and then bytes that are
    // not JSON.
    return {std::string(R"({"filech2_0":"Kris\r\n1\r\n","vm.ini":"[G0]\r\nName=\"A\"\r\n",)") +
            R"("trophies":[1,2,3],"nested":{"a":[1.5,-2,"x"]}})" + std::string(1, '\0') + "padding after the zero byte"};
}
void console_run(const std::string& bytes) {
    global = Globals();
    (void)ossafe_savedata_decode(bytes);
    // The decoder's return value is ignored on purpose of this check: accepted or refused, the
    // input must leave savedata a map.
    if (!global.savedata.is_map()) fail("a decoded container that is not a map");
    global = Globals();
}

// ---- Input scripts ----
std::vector<std::string> script_seeds() {
    return {"# a walk\n0 press Right\n10 release Right\n12 hold Z 3\n20 set global.plot 5\n"
            "21 set global.truename[0] some text\n30 goto room_town_mid\n31 create obj_marker 10 20\n"
            "40 dump out.json\n41 shot out.png\n50 quit\n"};
}
void script_run(const std::string& text) {
    std::vector<eng::ScriptEvent> ev;
    std::string err;
    // Events are checked only when the whole script parses. Both ends are allowed, so frame 0 and
    // script_max_frame itself pass.
    if (eng::parse_script(text, ev, err))
        for (const auto& e : ev)
            if (e.frame < 0 || e.frame > eng::script_max_frame) fail("a script event past the last frame");
}

// ---- PNG pictures ----
std::vector<std::string> png_seeds() {
    eng::Image im;
    im.w = 5;
    im.h = 3;
    // Fifteen pixels for the 5 by 3 picture, each different. The largest product, 14 * 0x110D07 =
    // 0xEEB662, fits in 24 bits, so it never disturbs the top byte, which stays 0xFF.
    for (int i = 0; i < 15; ++i) im.px.push_back(0xFF000000u | uint32_t(i * 0x110D07));
    eng::write_png(im, (scratch() / "seed.png").string());
    return {slurp(scratch() / "seed.png")};
}
void png_run(const std::string& bytes) {
    eng::Image out;
    if (eng::load_png_memory(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size(), out)) {
        // The sides are widened before multiplying, so a huge width and height cannot overflow int
        // and hide a mismatch.
        if (out.px.size() != size_t(out.w) * size_t(out.h)) fail("a picture whose pixels do not fill it");
        if (size_t(out.w) * size_t(out.h) > eng::png_max_pixels) fail("a picture beyond the limit");
    } else if (!out.px.empty()) {
        // Refusal must leave the output picture empty, so a caller cannot pick up pixels from a
        // half-read file.
        fail("a refused picture kept pixels");
    }
}

// ---- GIF pictures (the developer GIF viewer's file) ----
std::vector<std::string> gif_seeds() {
    static const unsigned char two_frames[] = {
        'G', 'I', 'F', '8', '9', 'a', 2, 0, 1, 0, 0x80, 0, 0, 0xFF, 0, 0, 0, 0, 0xFF,
        0x21, 0xF9, 4, 0, 10, 0, 0, 0,
        0x2C, 0, 0, 0, 0, 2, 0, 1, 0, 0, 2, 2, 0x04, 0x0A, 0,
        0x2C, 0, 0, 0, 0, 2, 0, 1, 0, 0, 2, 2, 0x4C, 0x0A, 0, 0x3B};
    // The length is passed explicitly because the array holds zero bytes, at which a plain C
    // string would stop.
    return {std::string(reinterpret_cast<const char*>(two_frames), sizeof two_frames)};
}
void gif_run(const std::string& bytes) {
    std::vector<eng::Image> frames;
    if (eng::load_gif_memory(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size(), frames)) {
        // The limit is on the sum over all frames: two frames that each fit still fail if together
        // they exceed png_max_pixels.
        size_t pixels = 0;
        for (const eng::Image& im : frames) {
            if (im.px.size() != size_t(im.w) * size_t(im.h)) fail("a GIF frame whose pixels do not fill it");
            pixels += im.px.size();
        }
        if (frames.empty()) fail("a GIF taken with no frame");
        if (pixels > eng::png_max_pixels) fail("a GIF beyond the limit");
    } else if (!frames.empty()) {
        fail("a refused GIF kept frames");
    }
}

// ---- Sound drop-ins: WAV and Ogg ----
std::string wav(int channels, int bits, int rate, int frames) {
    // Gives the low n bytes of v, lowest first, whatever the machine's own byte order: le(300, 2)
    // is 0x2C, 0x01.
    auto le = [](uint32_t v, int n) {
        std::string s;
        for (int i = 0; i < n; ++i) s += char(v >> (8 * i));
        return s;
    };
    // Block is the bytes in one frame over all channels. For wav(1, 16, 22050, 64) it is 2, so
    // there are 128 sample bytes, the RIFF size field is 36 + 128 = 164 and the file is 172 bytes
    // long.
    const uint32_t block = uint32_t(channels * bits / 8), bytes = block * uint32_t(frames);
    std::string s = "RIFF" + le(36 + bytes, 4) + "WAVEfmt " + le(16, 4) + le(1, 2) + le(uint32_t(channels), 2) +
                    le(uint32_t(rate), 4) + le(uint32_t(rate) * block, 4) + le(block, 2) + le(uint32_t(bits), 2) +
                    "data" + le(bytes, 4);
    // A fixed pattern instead of random samples, so the seed is the same on each run.
    for (uint32_t i = 0; i < bytes; ++i) s += char(i * 37);
    return s;
}
// Shared by the WAV and Ogg runs. A null result means the file was refused and is not a failure;
// anything decoded must have a positive rate and finite samples in left and right pairs, hence the
// even count.
void check_decoded(const std::string& path) {
    std::string why;
    auto pcm = eng::audio_detail::decode_file(path, &why);
    if (pcm) {
        if (pcm->rate <= 0) fail("a decoded sound with no rate");
        if (pcm->data.size() % 2) fail("decoded samples that are not whole stereo frames");
        for (float f : pcm->data)
            if (!std::isfinite(f)) {
                // One report is enough for a sound; without the break a bad file could raise one
                // per sample.
                fail("a decoded sample that is not a number");
                break;
            }
    }
    (void)eng::audio_detail::check_sound_file(path);
}
// One 16-bit mono and one 8-bit stereo sound. Both come to 2 bytes a frame, but by different
// routes.
std::vector<std::string> wav_seeds() { return {wav(1, 16, 22050, 64), wav(2, 8, 8000, 40)}; }
void wav_run(const std::string& bytes) {
    put(scratch() / "drop.wav", bytes);
    check_decoded((scratch() / "drop.wav").string());
}
std::vector<std::string> ogg_seeds() {
    return {slurp(fs::path(eng::source_dir()) / "tests/engine/audio/fixtures/tone.ogg")};
}
void ogg_run(const std::string& bytes) {
    put(scratch() / "drop.ogg", bytes);
    // The probe is checked on its own before the full decode. When it claims success, a rate of 0
    // fails, but a length of 0 frames is allowed.
    auto probe = eng::audio_detail::probe_ogg((scratch() / "drop.ogg").string());
    if (probe.ok && (probe.rate <= 0 || probe.frames < 0 || !std::isfinite(probe.seconds)))
        fail("an ogg probe with an impossible length");
    check_decoded((scratch() / "drop.ogg").string());
}

// ---- The catalogues (sprites, sounds, music, fonts): the first byte picks which ----
const char* const catalogue_files[] = {"sprites.json", "sounds.json", "music.json", "fonts.json"};
std::vector<std::string> catalogue_seeds() {
    std::vector<std::string> out;
    // The leading byte is the index into catalogue_files, the same order the switch in
    // catalogue_run relies on. Reordering that array means changing both its cases and any stored
    // inputs.
    for (int i = 0; i < 4; ++i)
        out.push_back(std::string(1, char(i)) + first_entries(source_data() + "/" + catalogue_files[i], 40));
    return out;
}
void catalogue_run(const std::string& bytes) {
    if (bytes.empty()) return;
    // Plain char may be signed, and a negative byte would give a negative remainder and a bad
    // index. Through unsigned char, 0xFF becomes 255 and picks 255 % 4 = 3.
    const int which = (unsigned char)bytes[0] % 4;
    // All four files are blanked first, so the catalogue under test is not mixed with what an
    // earlier run wrote; then the chosen one is overwritten.
    for (const char* f : catalogue_files) put(data() / f, "{}");
    put(data() / catalogue_files[which], bytes.substr(1));
    switch (which) {
        case 0: {
            int n = eng::sprite_catalog_load(data().string());
            // The load returns a count and ids run from 0 below it. An id with no sprite behind it
            // is skipped.
            for (int i = 0; i < n; ++i)
                if (const eng::Sprite* s = eng::sprite_get(i))
                    if (s->width < 0 || s->height < 0) fail("a catalogued sprite of negative size");
            break;
        }
        case 1:
        // Sounds and music go through the same catalogue loader, which is why they share a case.
        // The negated test also catches a NaN length, while a length of 0 passes.
        case 2: {
            int n = eng::sound_catalog_load(data().string());
            for (int i = 0; i < n; ++i)
                if (!(eng::sound_get_length(i) >= 0)) fail("a catalogued sound of no length");
            break;
        }
        default:
            eng::font_catalog_load(data().string());
            (void)eng::font_glyph(0, 'A');
            break;
    }
    forget_reports();
}

// ---- keyconfig_N.ini, through the validated loader a slot load uses ----
std::vector<std::string> keyconfig_seeds() {
    fresh_state();
    // The defaults must be in place before the write, since the blank state from fresh_state() is
    // what would be saved otherwise.
    scr_controls_default();
    scr_write_keyconfig(0);
    std::string s = slurp(save() / scr_keyconfig_filename(0));
    fresh_state();
    return {s};
}
void keyconfig_run(const std::string& text) {
    fresh_state();
    // Starts from the default bindings, so what is checked below is the file's effect on a known
    // layout and not on an earlier run's.
    scr_controls_default();
    put(save() / scr_keyconfig_filename(0), text);
    (void)scr_load_keyconfig(0);
    // All ten entries must be -1 or a whole number below key_count. Only the first seven must also
    // differ from one another; starting j at i + 1 visits each pair once, so entry 2 is compared
    // with 3 to 6. Any number of them may be -1.
    for (size_t i = 0; i < 10; ++i) {
        const double k = global.input_k[i];
        if (k != -1 && !(k >= 0 && k < eng::key_count && k == std::floor(k))) fail("a binding that is no key");
        if (i < 7)
            for (size_t j = i + 1; j < 7; ++j)
                if (k == global.input_k[j] && k != -1) fail("two functions on one key after loading");
    }
    fresh_state();
}

// ---- true_config.ini ----
std::vector<std::string> true_config_seeds() {
    return {"[LANG]\r\nLANG=\"ja\"\r\n[SCREEN]\r\nFULLSCREEN=\"1\"\r\n"};
}
void true_config_run(const std::string& text) {
    fresh_state();
    put(save() / "true_config.ini", text);
    bool exists = false;
    (void)txt::config_read_lang("en", exists);
    // The same file is read a second time through the general ini calls, since the language reader
    // above looks only for its own setting. Whatever text stands there, the number must come out
    // finite.
    eng::ini_open("true_config.ini");
    double full = eng::ini_read_real("SCREEN", "FULLSCREEN", 0);
    eng::ini_close();
    if (!std::isfinite(full)) fail("a setting read as no number");
}

// ---- Journal recovery: a journal left by a save set a crash cut short ----
// "@SAVE@" stands for the save folder, so inputs do not depend on where the run happens.
std::vector<std::string> journal_seeds() {
    // Each line names a temporary, a tab and the file it should become, and \"end\" closes the
    // list. The first two entries are ordinary; the last two involve sub, which journal_run makes
    // a link leading out of the save folder.
    return {"@SAVE@/filech2_0.aaaaaaaaaaaa.tmp\t@SAVE@/filech2_0\n@SAVE@/vm.ini.bbbbbbbbbbbb.tmp\t@SAVE@/vm.ini\n"
            "@SAVE@/evil.tmp\t@SAVE@/sub/planted\n@SAVE@/sub/x.cccccccccccc.tmp\t@SAVE@/sub/x\nend\n"};
}
void journal_run(const std::string& bytes) {
    std::string text;
    // The loop has no step of its own because a placeholder uses up six input bytes and anything
    // else one. Near the end of the input compare() looks at the shorter remainder, which simply
    // does not match.
    for (size_t i = 0; i < bytes.size();) {
        if (bytes.compare(i, 6, "@SAVE@") == 0) {
            text += eng::save_dir();
            i += 6;
        } else {
            text += bytes[i++];
        }
    }
    const fs::path outside = scratch() / "outside";
    std::error_code ec;
    fs::remove_all(outside, ec);
    fs::create_directories(outside);
    // Removing a symbolic link removes the link and not the folder behind it. It has to go first,
    // or creating it again would fail on every run after the first.
    fs::remove(save() / "sub", ec);
    fs::create_directory_symlink(outside, save() / "sub", ec);
    // Targets hold \"old\" and their temporaries \"new\", so the contents afterwards show whether
    // a replacement took place.
    put(save() / "filech2_0", "old");
    put(save() / "vm.ini", "old");
    put(save() / "filech2_0.aaaaaaaaaaaa.tmp", "new");
    put(save() / "vm.ini.bbbbbbbbbbbb.tmp", "new");
    put(save() / "evil.tmp", "planted");
    put(outside / "x.cccccccccccc.tmp", "new");
    // A player's file named as a temporary is not the game's: it stays, as evil.tmp does.
    put(save() / "mine.txt.0123456789ab.tmp", "mine");
    put(save() / "saveset.journal", text);
    // Tells recovery which base names are the game's own, so it must be set before the call. It is
    // cleared right after, so that later runs do not inherit it.
    eng::files_set_own_names([](std::string_view n) { return n == "filech2_0" || n == "vm.ini"; });
    eng::files_recover_save_dir();
    eng::files_set_own_names(nullptr);
    // An altered journal may be applied or ignored, so either content is accepted; an empty,
    // missing or mixed file is not.
    for (const char* f : {"filech2_0", "vm.ini"}) {
        std::string now = slurp(save() / f);
        if (now != "old" && now != "new") fail(std::string(f) + " holds neither its old nor its new bytes");
    }
    // The temporary planted here may stay or go. Any other name, such as \"planted\" or \"x\",
    // means something was written through the link.
    for (const auto& e : fs::directory_iterator(outside, ec))
        if (e.path().filename() != "x.cccccccccccc.tmp") fail("recovery put a file outside the save folder");
    if (!fs::is_symlink(save() / "sub")) fail("recovery replaced the linked folder");
    if (fs::exists(save() / "saveset.journal")) fail("the journal outlived recovery");
    for (const auto& e : fs::directory_iterator(save(), ec)) {
        const std::string n = e.path().filename().string();
        // The size test comes before the subtraction, which would wrap around for a name shorter
        // than four characters and make compare() throw.
        if (n != "evil.tmp" && n != "mine.txt.0123456789ab.tmp" && n.size() > 4 && n.compare(n.size() - 4, 4, ".tmp") == 0)
            fail("a temporary outlived recovery");
    }
    if (slurp(save() / "mine.txt.0123456789ab.tmp") != "mine") fail("recovery swept a player's own file");
    // A file of that ending the game did not make is the player's own.
    if (!fs::exists(save() / "evil.tmp")) fail("recovery removed a file the game did not make");
}

// ---- gamecontrollerdb.txt ----
std::vector<std::string> gamepad_db_seeds() {
    // Both mappings end in this platform tag, while the last line is no mapping at all, so one
    // seed mixes entries with junk and both kinds of line ending.
    const std::string here = "platform:Linux";
    return {"# community database\n03000000de280000ff11000001000000,Steam Virtual Gamepad,a:b0,b:b1,x:b2,y:b3,"
            "back:b6,start:b7,leftstick:b9,rightstick:b10,leftshoulder:b4,rightshoulder:b5,dpup:h0.1,"
            "dpdown:h0.4,dpleft:h0.8,dpright:h0.2,leftx:a0,lefty:a1,rightx:a3,righty:a4,lefttrigger:a2,"
            "righttrigger:a5," + here + ",\n"
            "33333333333333333333333333333333,Data Pad,a:b0,b:b1," + here + ",\r\n"
            "not a mapping at all\n"};
}
void gamepad_db_run(const std::string& text) {
    // Mappings taken from a file stay in the engine, so they are reset before the run, to judge
    // this text alone, and again after it.
    eng::input_detail::input_reset_mappings();
    put(save() / eng::gamepad_db_name, text);
    (void)eng::gamepad_add_mappings_from_file((save() / eng::gamepad_db_name).string());
    // An empty answer only means the text gave no mapping for this id, which is the one the second
    // seed entry uses.
    std::string m = eng::gamepad_mapping_for_guid("33333333333333333333333333333333");
    if (!m.empty() && !eng::gamepad_mapping_valid(m)) fail("a mapping taken that does not check");
    eng::input_detail::input_reset_mappings();
    forget_reports();
}

}  // namespace

const std::vector<Target>& targets() {
    // Built on the first call and never changed afterwards, so the pointers find_target() hands
    // out stay valid.
    static const std::vector<Target> all = {
        {"slot", slot_seeds, slot_run},
        {"ini", ini_seeds, ini_run},
        {"lang", lang_seeds, lang_run},
        {"room", room_seeds, room_run},
        {"console", console_seeds, console_run},
        {"script", script_seeds, script_run},
        {"png", png_seeds, png_run},
        {"gif", gif_seeds, gif_run},
        {"wav", wav_seeds, wav_run},
        {"ogg", ogg_seeds, ogg_run},
        {"catalogue", catalogue_seeds, catalogue_run},
        {"keyconfig", keyconfig_seeds, keyconfig_run},
        {"true_config", true_config_seeds, true_config_run},
        {"journal", journal_seeds, journal_run},
        {"gamepad_db", gamepad_db_seeds, gamepad_db_run},
    };
    return all;
}

// The name must match exactly; an unknown one gives null, which the caller has to check.
const Target* find_target(const std::string& name) {
    for (const Target& t : targets())
        if (name == t.name) return &t;
    return nullptr;
}

void prepare(const std::string& dir) {
    // Must be set before anything else here, as every path below is built from it. The folder
    // named is then deleted with all it holds, so it has to be one kept for this purpose.
    g_scratch = dir;
    std::error_code ec;
    fs::remove_all(scratch(), ec);
    for (const char* d : {"save", "data/lang", "data/rooms", "data/sprites", "data/snd", "data/mus", "hex"})
        fs::create_directories(scratch() / d);
    // What the room seeds refer to: their tilesets, templates and sheets.
    const fs::path fixtures = fs::path(eng::source_dir()) / "tests/fixtures";
    // Errors from the two copies go into ec and are not acted on, unlike folder creation above,
    // which throws when it fails.
    fs::copy(fixtures / "tilesets", data() / "tilesets", fs::copy_options::recursive, ec);
    fs::copy(fixtures / "templates", data() / "templates", fs::copy_options::recursive, ec);
    // A tiny glyph file, so a fonts catalogue never parses the whole of Unifont per run.
    put(scratch() / "hex" / "unifont.hex", "0041:0000000018242442427E424242420000\n");
    eng::font_set_hex_dir((scratch() / "hex").string());
    eng::set_save_dir(save().string());
    eng::set_data_dir(data().string());
    eng::console_reset();
}

const std::string& scratch_dir() { return g_scratch; }

void set_fail_handler(FailFn fn) { g_fail = fn; }
// Returns to the check that called it if the handler returns, so one input can raise several
// reports.
void fail(const std::string& what) {
    if (g_fail) g_fail(what);
}

}  // namespace fuzz
