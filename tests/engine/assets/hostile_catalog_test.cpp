// Catalogues and drop-ins that are wrong: fields of the wrong kind or far out of range, paths
// that leave the data folder, pictures and sounds that are damaged, huge, misnamed or not
// files at all. Each leaves one message naming the file and the key, and the game goes on
// with the default or the placeholder.
#include <gtest/gtest.h>
#include <zlib.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/render/font.h"
#include "engine/assets/catalog_read.h"
#include "engine/assets/image_io.h"
#include "engine/assets/sprite.h"
#include "engine/assets/sprite_index.h"
#include "engine/audio/audio.h"
#include "engine/audio/audio_source.h"
#include "engine/base/paths.h"
#include "engine/render/draw_basic.h"
#include "tests/engine/core/alloc_counter.h"
#include "tests/support/test_dir.h"
#include <cmath>

using namespace eng;
namespace fs = std::filesystem;

namespace {

// What a refusal may cost since alloc_counter::start(): far less than reading what was refused
// (an endless stream, a file at its size limit, a nesting walked to its depth) would.
void expect_little_work(const std::string& what) {
    const long allocs = alloc_counter::stop(), bytes = alloc_counter::bytes();
    EXPECT_LT(allocs, 20000) << what;
    EXPECT_LT(bytes, 4L << 20) << what;
}

class HostileData : public testing::Test {
protected:
    fs::path dir;
    void SetUp() override {
        dir = fresh_test_dir("hostile_data_");
        for (const char* d : {"sprites", "sprites.d", "snd", "mus", "sounds.d", "music.d", "fonts.d"})
            fs::create_directories(dir / d);
    }
    void TearDown() override {
        sprite_catalog_load(data_dir());
        font_set_hex_dir("/usr/share/unifont");
        font_catalog_load(data_dir());
        audio_reset();
        fs::remove_all(dir);
    }
    void write(const std::string& rel, const std::string& bytes) const {
        std::ofstream(dir / rel, std::ios::binary) << bytes;
    }
    static bool said(const std::vector<std::string>& warnings, const std::string& a,
                     const std::string& b = "") {
        return std::any_of(warnings.begin(), warnings.end(), [&](const std::string& w) {
            return w.find(a) != std::string::npos && w.find(b) != std::string::npos;
        });
    }
    static std::string all(const std::vector<std::string>& w) {
        std::string s;
        for (const auto& l : w) s += l + "\n";
        return s;
    }
};

TEST_F(HostileData, SpriteFieldsAreReadByKindAndBounded) {
    write("sprites.json", R"({
        "spr_wide":   {"width": 1e9, "height": 30000, "frames": 1e8},
        "spr_words":  {"width": "sixteen", "height": [4], "frames": {"n": 2}, "mask": 3},
        "spr_far":    {"width": 8, "height": 8, "xorigin": 1e308, "yorigin": -1e308,
                       "bbox": [0, 0, 1e308, 4], "speed": "fast"},
        "spr_nan":    {"width": 8, "height": 8, "frames": -5},
        "spr_heavy":  {"width": 4096, "height": 4096, "frames": 1000},
        "spr_fine":   {"width": 12, "height": 6, "frames": 2, "xorigin": -3},
        "spr_half":   {"width": 8, "height": 8, "frames": 2.5}
    })");
    sprite_catalog_load(dir.string());
    const auto& w = sprite_catalog_warnings();
    struct Case {
        const char* sprite;
        const char* key;  // the key its message names ("" for no message)
        int width, height, frames, xorigin;
    };
    const Case cases[] = {
        {"spr_wide", "width", 1, 1, 1, 0},
        {"spr_words", "width", 1, 1, 1, 0},
        {"spr_far", "xorigin", 8, 8, 1, 0},
        {"spr_nan", "frames", 8, 8, 1, 0},
        {"spr_heavy", "frames", 4096, 4096, 4, 0},
        {"spr_fine", "", 12, 6, 2, -3},
        {"spr_half", "frames", 8, 8, 1, 0},
    };
    for (const Case& c : cases) {
        const Sprite* s = sprite_info(sprite_find(c.sprite));
        ASSERT_NE(s, nullptr) << c.sprite;
        EXPECT_EQ(s->width, c.width) << c.sprite;
        EXPECT_EQ(s->height, c.height) << c.sprite;
        EXPECT_EQ(s->frame_count, c.frames) << c.sprite;
        EXPECT_EQ(s->xorigin, c.xorigin) << c.sprite;
        if (*c.key) {
            EXPECT_TRUE(said(w, std::string("sprites.json: ") + c.sprite, std::string("\"") + c.key + "\""))
                << c.sprite << "\n" << all(w);
        } else {
            EXPECT_FALSE(said(w, c.sprite)) << all(w);
        }
    }
    EXPECT_TRUE(said(w, "spr_words", "\"height\" must be a number")) << all(w);
    EXPECT_TRUE(said(w, "spr_far", "\"bbox\"")) << all(w);
    EXPECT_TRUE(said(w, "spr_far", "\"speed\"")) << all(w);
    // The placeholder of the capped sprite is made without trouble.
    EXPECT_EQ(sprite_get(sprite_find("spr_far"))->frames.size(), 1u);
}

TEST_F(HostileData, UnreadableCatalogueFilesAreSkippedWithAMessage) {
    fs::create_directories(dir / "sprites.d" / "folder.json");
    ASSERT_EQ(::mkfifo((dir / "sprites.d" / "pipe.json").c_str(), 0600), 0);
    write("sprites.d/deep.json", std::string(5000, '[') + std::string(5000, ']'));
    write("sprites.json", R"({"spr_ok": {"width": 3, "height": 3}})");
    // Refused before it is read or walked to its depth: the work is the small catalogue's.
    alloc_counter::start();
    EXPECT_EQ(sprite_catalog_load(dir.string()), 1);
    expect_little_work("unreadable catalogue files");
    const auto& w = sprite_catalog_warnings();
    EXPECT_TRUE(said(w, "folder.json", "folder")) << all(w);
    EXPECT_TRUE(said(w, "pipe.json", "regular")) << all(w);
    EXPECT_TRUE(said(w, "deep.json", "nested deeper")) << all(w);

    // A catalogue that is itself a folder.
    fs::remove(dir / "sprites.json");
    fs::create_directories(dir / "sprites.json");
    EXPECT_EQ(sprite_catalog_load(dir.string()), 0);
    EXPECT_TRUE(said(sprite_catalog_warnings(), "sprites.json", "folder"));
}

TEST_F(HostileData, FontFieldsAreReadByKindAndHexNamesStayInTheUnifontFolder) {
    write("tiny.hex", "0041:0000000018242442427E424242420000\n");
    write("fonts.json", R"({
        "f_scale":  {"hex": "tiny.hex", "scale": "big", "line_height": [1]},
        "f_sizes":  {"hex": ["tiny.hex"], "scale": 1e300, "line_height": 1e300, "advance": {}},
        "f_paths":  {"hex": ["", "/dev/zero", "../../etc/passwd", ".", 5]},
        "f_good":   {"hex": ["tiny.hex"], "scale": 2, "line_height": 40, "advance": "glyph"}
    })");
    font_set_hex_dir(dir.string());
    alloc_counter::start();
    font_catalog_load(dir.string());
    expect_little_work("font paths");  // /dev/zero is not read
    const auto& w = font_catalog_warnings();
    struct Case {
        const char* font;
        const char* key;
        double scale, line_height;
    };
    const Case cases[] = {
        {"f_scale", "scale", 1, 16},
        {"f_scale", "line_height", 1, 16},
        {"f_sizes", "scale", 1, 16},
        {"f_sizes", "advance", 1, 16},
        {"f_paths", "hex", 1, 16},
        {"f_good", "", 2, 40},
    };
    for (const Case& c : cases) {
        int f = font_find(c.font);
        ASSERT_GE(f, 0) << c.font;
        EXPECT_EQ(font_info(f)->scale, c.scale) << c.font;
        EXPECT_EQ(font_info(f)->line_height, c.line_height) << c.font;
        if (*c.key) {
            EXPECT_TRUE(said(w, std::string("fonts.json: ") + c.font, std::string("\"") + c.key + "\""))
                << c.font << " " << c.key << "\n" << all(w);
        }
    }
    EXPECT_FALSE(said(w, "f_good")) << all(w);
    for (const char* bad : {"/dev/zero", "../../etc/passwd"})
        EXPECT_TRUE(said(w, "f_paths", bad)) << bad << "\n" << all(w);
    // Text in the path-less font still draws (boxes), and the good font has its glyph.
    EXPECT_NE(font_glyph(font_find("f_paths"), 'A').img, nullptr);
    EXPECT_EQ(font_glyph(font_find("f_good"), 'A').img->w, 8);
}

TEST_F(HostileData, SoundAndMusicFieldsAreBoundedAndFilesConfined) {
    write("sounds.json", R"({
        "snd_group":  {"group": 1e30},
        "snd_long":   {"length": 1e12},
        "snd_up":     {"file": "../../sounds.json"},
        "snd_abs":    {"file": "/etc/passwd"},
        "snd_kinds":  {"gain": "loud", "length": "short", "file": 7},
        "snd_fine":   {"group": 2, "length": 0.5}
    })");
    write("music.json", R"({
        "huge.ogg":  {"length": 1e12, "group": 1e30, "beats": "many"},
        "neg.ogg":   -4,
        "fine.ogg":  {"length": 12, "bpm": 100}
    })");
    audio_init(true);
    sound_catalog_load(dir.string());
    const auto& w = sound_catalog_warnings();
    struct Case {
        const char* sound;
        const char* key;
        int group;
        double length;
    };
    const Case cases[] = {
        {"snd_group", "group", 1, 0.15}, {"snd_long", "length", 1, 0.15},
        {"snd_up", "file", 1, 0.15},     {"snd_abs", "file", 1, 0.15},
        {"snd_kinds", "gain", 1, 0.15},  {"snd_fine", "", 2, 0.5},
    };
    for (const Case& c : cases) {
        int id = sound_find(c.sound);
        ASSERT_GE(id, 0) << c.sound;
        EXPECT_EQ(sound_get_group(id), c.group) << c.sound;
        EXPECT_NEAR(sound_get_length(id), c.length, 1e-3) << c.sound;
        EXPECT_TRUE(sound_is_placeholder(id)) << c.sound;
        if (*c.key) {
            EXPECT_TRUE(said(w, std::string("sounds.json: ") + c.sound, std::string("\"") + c.key + "\""))
                << c.sound << "\n" << all(w);
        }
    }
    EXPECT_TRUE(said(w, "snd_kinds", "\"file\" must be text")) << all(w);
    const SongInfo* huge = music_info("huge.ogg");
    ASSERT_NE(huge, nullptr);
    EXPECT_EQ(huge->length, 60);
    EXPECT_EQ(huge->group, 0);
    EXPECT_TRUE(said(w, "music.json: huge.ogg", "\"length\"")) << all(w);
    EXPECT_TRUE(said(w, "music.json: huge.ogg", "\"group\"")) << all(w);
    EXPECT_TRUE(said(w, "music.json: huge.ogg", "\"beats\"")) << all(w);
    EXPECT_EQ(music_info("neg.ogg")->length, 60);
    EXPECT_EQ(music_info("fine.ogg")->length, 12);
    // A placeholder stream of a capped song is made at once, not an hour of silence later.
    int s = stream_create("mus/huge.ogg");
    EXPECT_NEAR(sound_get_length(s), 60, 1e-3);
}

// ---- PNG ----

uint32_t crc32_of(const std::string& s) {
    uint32_t c = 0xFFFFFFFFu;
    for (unsigned char ch : s) {
        c ^= ch;
        for (int k = 0; k < 8; ++k) c = c & 1 ? 0xEDB88320u ^ (c >> 1) : c >> 1;
    }
    return ~c;
}
std::string be32(uint32_t v) {
    return {char(v >> 24), char(v >> 16), char(v >> 8), char(v)};
}
std::string chunk(const std::string& type, const std::string& data, int32_t len = -1) {
    std::string body = type + data;
    return be32(len < 0 ? uint32_t(data.size()) : uint32_t(len)) + body + be32(crc32_of(body));
}
std::string png(uint32_t w, uint32_t h, const std::string& rest) {
    std::string ihdr = be32(w) + be32(h) + std::string("\x08\x06\x00\x00\x00", 5);
    return std::string("\x89PNG\r\n\x1a\n", 8) + chunk("IHDR", ihdr) + rest;
}

TEST(HostilePng, DamagedAndHugePicturesAreRefusedBeforeDecoding) {
    Image good;
    good.w = 3;
    good.h = 2;
    good.px.assign(6, 0xFF336699u);
    std::string good_path = testing::TempDir() + "/hostile_good.png";
    ASSERT_TRUE(write_png(good, good_path));
    std::string real;
    {
        std::ifstream in(good_path, std::ios::binary);
        real.assign(std::istreambuf_iterator<char>(in), {});
    }
    const std::string iend = chunk("IEND", "");
    struct Case {
        const char* what;
        std::string bytes;
        bool ok;
        const char* reason;
    };
    const Case cases[] = {
        {"a real picture", real, true, ""},
        {"empty image data first", png(4, 4, chunk("IDAT", "") + chunk("IDAT", "xxxxx") + iend),
         false, "empty image data"},
        {"no image data", png(4, 4, iend + iend), false, "no image data"},
        {"16000 x 16000", png(16000, 16000, chunk("IDAT", "x") + iend), false, "beyond the limit"},
        {"4 x 2^31", png(4, 0x80000000u, chunk("IDAT", "x") + iend), false, "beyond the limit"},
        {"zero wide", png(0, 4, chunk("IDAT", "x") + iend), false, "zero size"},
        {"a chunk longer than the file", png(4, 4, chunk("IDAT", "x", 0x7FFFFFF0) + iend), false,
         "truncated"},
        {"cut in half", real.substr(0, real.size() / 2), false, "damaged"},
        // A last chunk whose header is there but not its 2 GiB of data: the decoder would
        // allocate for it before finding the file short.
        {"a last chunk cut after its header", real.substr(0, real.size() - 12) + be32(0x7FFFFFF0u) + "IDAT", false,
         "no end chunk"},
        // Found by the libFuzzer run: image data cut short by the end chunk, then more "image
        // data" after it that runs past the end of the file, which must not be read (the
        // sanitizer build sees the over-read).
        {"image data after the end chunk", std::string("\x89\x50\x4e\x47\x0d\x0a\x1a\x0a\x00\x00\x00\x0d\x49\x48\x44\x52"
            "\x00\x00\x00\x09\x00\x00\x00\x03\x10\x06\x00\x00\x01\x5b\x36\xc5"
            "\xf8\x00\x00\x00\x1a\x49\x44\x41\x54\x78\x5e\x62\x64\x60\x60\xf8"
            "\x77\x2f\xce\xcb\xc8\x42\x59\x80\x95\xe7\x1d\x88\xeb\x07\x00\xff"
            "\xff\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x49\x45\x4e\x44\xae"
            "\x42\xc5\xf8\x00\x00\x00\x1a\x49\x44\x41\x54\x78\x5e\x63\x64\x60"
            "\xa2\x07\xd8\x37\x34\x31\x7f\xdc\x60\x82", 106), false, "damaged"},
        {"the signature alone", real.substr(0, 8), false, "damaged"},
        {"not a PNG", "GIF89a and so on, long enough to be a header of something", false,
         "not a PNG"},
        {"nothing", "", false, "not a PNG"},
    };
    for (const Case& c : cases) {
        Image out;
        std::string why;
        alloc_counter::start();
        bool ok = load_png_memory(reinterpret_cast<const unsigned char*>(c.bytes.data()),
                                  c.bytes.size(), out, &why);
        expect_little_work(c.what);
        EXPECT_EQ(ok, c.ok) << c.what << ": " << why;
        if (ok) {
            EXPECT_EQ(out.w, 3);
            EXPECT_EQ(out.at(2, 1), 0xFF336699u);
        } else {
            EXPECT_TRUE(out.px.empty()) << c.what;
            EXPECT_NE(why.find(c.reason), std::string::npos) << c.what << ": " << why;
        }
    }
}

// Image data that inflates to more than the header's size promises is refused before the
// decoder allocates for it; data of exactly that size (plain or interlaced) decodes.
TEST(HostilePng, ImageDataInflatingBeyondItsHeaderIsRefused) {
    auto deflated = [](size_t bytes) {
        std::string raw(bytes, '\0');
        uLongf size = compressBound(uLong(raw.size()));
        std::string z(size, '\0');
        EXPECT_EQ(compress2(reinterpret_cast<Bytef*>(z.data()), &size,
                            reinterpret_cast<const Bytef*>(raw.data()), uLong(raw.size()), 9), Z_OK);
        z.resize(size);
        return z;
    };
    auto picture = [&](uint32_t w, uint32_t h, bool interlaced, size_t inflated) {
        std::string ihdr = be32(w) + be32(h) + std::string("\x08\x06\x00\x00", 4) + char(interlaced);
        return std::string("\x89PNG\r\n\x1a\n", 8) + chunk("IHDR", ihdr) +
               chunk("IDAT", deflated(inflated)) + chunk("IEND", "");
    };
    // 7 x 5 interlaced: passes of 1x1, 1x1, 2x1, 2x2, 4x1, 3x3 and 7x2 pixels, each row with
    // its filter byte.
    const size_t adam7 = (1 * 4 + 1) * 2 + (2 * 4 + 1) * 3 + (4 * 4 + 1) + (3 * 4 + 1) * 3 + (7 * 4 + 1) * 2;
    struct Case {
        const char* what;
        std::string bytes;
        bool ok;
    } cases[] = {
        {"76 x 38, exactly its rows", picture(76, 38, false, 38 * (76 * 4 + 1)), true},
        {"76 x 38 inflating to 24 MiB", picture(76, 38, false, size_t(24) << 20), false},
        {"one byte more than its rows", picture(76, 38, false, 38 * (76 * 4 + 1) + 1), false},
        {"7 x 5 interlaced, exactly", picture(7, 5, true, adam7), true},
        {"7 x 5 interlaced, one row more", picture(7, 5, true, adam7 + 29), false},
    };
    for (const Case& c : cases) {
        Image out;
        std::string why;
        bool ok = load_png_memory(reinterpret_cast<const unsigned char*>(c.bytes.data()),
                                  c.bytes.size(), out, &why);
        EXPECT_EQ(ok, c.ok) << c.what << ": " << why;
        if (!c.ok) {
            EXPECT_NE(why.find("inflates beyond"), std::string::npos) << c.what << ": " << why;
        }
    }
}

// GIFs for the developer viewer: frames that restore the one before, many tiny frames on a big
// screen, and damaged blocks are read safely or refused before the decoder makes their screens.
TEST(HostileGif, FramesAreReadWithinTheirScreensOrRefusedBeforeDecoding) {
    auto le16 = [](int v) { return std::string{char(v & 0xFF), char(v >> 8)}; };
    auto frame = [](int dispose, const std::string& lzw) {
        return std::string{'\x21', '\xF9', 4, char(dispose << 2), 0, 0, 0, 0} +
               std::string{'\x2C', 0, 0, 0, 0, 2, 0, 1, 0, 0, 2, char(lzw.size())} + lzw + std::string(1, '\0');
    };
    auto gif = [&](int w, int h, const std::string& body) {
        return "GIF89a" + le16(w) + le16(h) + std::string{'\x80', 0, 0} + std::string("\xFF\0\0\0\0\xFF", 6) + body + ";";
    };
    const std::string red = std::string("\x04\x0A", 2), blue = std::string("\x4C\x0A", 2);
    std::string many;
    for (int i = 0; i < 300; ++i) many += frame(0, red);
    struct Case {
        const char* what;
        std::string bytes;
        size_t frames;  // 0: refused
    };
    const Case cases[] = {
        {"two frames", gif(2, 1, frame(0, red) + frame(0, blue)), 2},
        {"the second restores the one before", gif(2, 1, frame(3, red) + frame(3, blue) + frame(3, red)), 3},
        {"300 tiny frames on a 16384 x 16384 screen", gif(16384, 16384, many), 0},
        {"a frame control of the wrong length", gif(2, 1, std::string("\x21\xF9\x03\x00\x00\x00\x00", 7) + frame(0, red)), 0},
        {"cut inside a frame", gif(2, 1, frame(0, red)).substr(0, 30), 0},
        {"no frame at all", gif(2, 1, ""), 0},
        {"not a GIF", "GIF00a and then some bytes", 0},
    };
    for (const Case& c : cases) {
        std::vector<Image> out;
        std::string why;
        const bool ok = load_gif_memory(reinterpret_cast<const unsigned char*>(c.bytes.data()), c.bytes.size(), out, &why);
        EXPECT_EQ(ok, c.frames > 0) << c.what << ": " << why;
        EXPECT_EQ(out.size(), c.frames) << c.what;
        if (ok) {
            EXPECT_EQ(out[0].w, 2) << c.what;
            EXPECT_EQ(out[0].px[0], 0xFFFF0000u) << c.what;
        } else {
            EXPECT_FALSE(why.empty()) << c.what;
        }
    }
}

// WAV drop-ins whose headers promise more than the file holds, or ADPCM blocks that would
// decode to hours of sound, are refused before the decoder allocates for them.
TEST(HostileWav, HeadersThatPromiseTooMuchAreRefusedBeforeDecoding) {
    auto le = [](uint32_t v, int n) {
        std::string s;
        for (int i = 0; i < n; ++i) s += char(v >> (8 * i));
        return s;
    };
    auto wav = [&](uint32_t format, uint32_t block, uint32_t per_block, uint32_t data_len, size_t data_bytes) {
        std::string fmt = le(format, 2) + le(1, 2) + le(8000, 4) + le(16000, 4) + le(block, 2) +
                          le(format == 1 ? 16 : 4, 2) + le(2, 2) + le(per_block, 2);
        return "RIFF" + le(uint32_t(4 + 8 + fmt.size() + 8 + data_bytes), 4) + "WAVEfmt " + le(uint32_t(fmt.size()), 4) +
               fmt + "data" + le(data_len, 4) + std::string(data_bytes, '\x11');
    };
    const fs::path dir = fs::temp_directory_path() / ("velmorise_hostile_wav_" + std::to_string(::getpid()));
    fs::create_directories(dir);
    struct Case {
        const char* what;
        std::string bytes;
        const char* reason;  // "" when it plays
    } cases[] = {
        {"a good 16-bit file", wav(1, 2, 0, 400, 400), ""},
        {"a data chunk of 4 GB in 400 bytes", wav(1, 2, 0, 0xFFF60050u, 400), "runs past the end"},
        {"an empty data chunk", wav(1, 2, 0, 0, 0), "no sound data"},
        {"ADPCM blocks of 65535 samples from 8 bytes each", wav(0x11, 8, 65535, 1 << 20, 1 << 20), "length limit"},
        // The first format chunk and the first data chunk are what the decoder takes: a good
        // one after them does not make the file good.
        {"a rate of 2^32-1 before a good format chunk",
         [&] {
             std::string w = wav(1, 2, 0, 400, 400);
             const std::string bad_fmt = "fmt " + le(16, 4) + le(1, 2) + le(1, 2) + le(0xFFFFFFFFu, 4) + le(0, 4) +
                                         le(2, 2) + le(16, 2);
             w.insert(12, bad_fmt);
             w.replace(4, 4, le(uint32_t(w.size() - 8), 4));
             return w;
         }(),
         "rate out of range"},
        {"an empty data chunk before one with sound",
         [&] {
             std::string w = wav(1, 2, 0, 400, 400);
             w.insert(w.size() - 400 - 8, "data" + le(0, 4));
             w.replace(4, 4, le(uint32_t(w.size() - 8), 4));
             return w;
         }(),
         "no sound data"},
    };
    // A float file holding NaN and infinities (found by the libFuzzer run) plays as silence there.
    std::string floats = wav(3, 4, 0, 16, 16);
    floats.replace(floats.size() - 16, 16, std::string("\x00\x00\xc0\x7f\x00\x00\x80\x7f\x00\x00\x80\xff\x00\x00\x00\x3f", 16));
    floats[34] = 32;  // 32-bit samples
    {
        const fs::path p = dir / "floats.wav";
        std::ofstream(p, std::ios::binary | std::ios::trunc) << floats;
        std::string why;
        auto pcm = eng::audio_detail::decode_file(p.string(), &why);
        ASSERT_NE(pcm, nullptr) << why;
        ASSERT_FALSE(pcm->data.empty());
        for (float f : pcm->data) EXPECT_TRUE(std::isfinite(f)) << f;
        EXPECT_FLOAT_EQ(pcm->data.back(), 0.5f);
    }
    // Six channels of float with less data than one sample of them (found by the libFuzzer run).
    {
        std::string short_one = wav(3, 24, 0, 18, 18);
        short_one[22] = 6;   // channels
        short_one[34] = 32;  // 32-bit samples
        const fs::path p = dir / "short.wav";
        std::ofstream(p, std::ios::binary | std::ios::trunc) << short_one;
        std::string why;
        EXPECT_EQ(eng::audio_detail::decode_file(p.string(), &why), nullptr);
        EXPECT_NE(why.find("damaged WAV"), std::string::npos) << why;
    }
    for (const Case& c : cases) {
        const fs::path p = dir / "drop.wav";
        std::ofstream(p, std::ios::binary | std::ios::trunc) << c.bytes;
        std::string why;
        auto pcm = eng::audio_detail::decode_file(p.string(), &why);
        EXPECT_EQ(pcm != nullptr, std::string(c.reason).empty()) << c.what << ": " << why;
        if (*c.reason) {
            EXPECT_NE(why.find(c.reason), std::string::npos) << c.what << ": " << why;
        }
    }
    fs::remove_all(dir);
}

// A catalogue file of more entries than any catalogue has is cut at the bound for its kind,
// and says so; loading it costs no more than the bound.
TEST_F(HostileData, CataloguesOfMoreEntriesThanAnyAreCutAndSaySo) {
    std::string many = "{";
    for (int k = 0; k < 1030; ++k) many += std::string(k ? "," : "") + "\"f" + std::to_string(k) + "\": {}";
    write("fonts.d/many.json", many + "}");
    EXPECT_LE(font_catalog_load(dir.string()), 1024);
    EXPECT_TRUE(said(font_catalog_warnings(), "many.json: holds 1030 entries, more than the 1024")) << all(font_catalog_warnings());

    std::string sounds = "{";
    for (size_t k = 0; k < catalog_max_entries_sounds + 3; ++k)
        sounds += std::string(k ? "," : "") + "\"snd_" + std::to_string(k) + "\": {}";
    write("sounds.d/many.json", sounds + "}");
    sound_catalog_load(dir.string());
    EXPECT_TRUE(said(sound_catalog_warnings(), "many.json: holds 8195 entries, more than the 8192"))
        << all(sound_catalog_warnings());
}

// A sound's file that is there but no file (a pipe, a folder) is said as such, and the
// placeholder plays; it is not taken for a misspelt drop-in.
TEST_F(HostileData, ASoundFileThatIsNoFileIsSaidAsSuch) {
    write("sounds.json", R"({"snd_pipe": {}, "snd_dir": {}})");
    ASSERT_EQ(::mkfifo((dir / "snd" / "snd_pipe.wav").c_str(), 0600), 0);
    fs::create_directories(dir / "snd" / "snd_dir.ogg");
    sound_catalog_load(dir.string());
    const auto& w = sound_catalog_warnings();
    EXPECT_TRUE(said(w, "snd/snd_pipe.wav: is a pipe", "placeholder")) << all(w);
    EXPECT_TRUE(said(w, "snd/snd_dir.ogg: is a folder", "placeholder")) << all(w);
    EXPECT_FALSE(said(w, "nothing of that name")) << all(w);
}

TEST_F(HostileData, DropInSpritesThatCannotBeUsedAreSaidAtLoad) {
    write("sprites.json", R"({
        "spr_box": {"width": 4, "height": 4, "frames": 3},
        "spr_cut": {"width": 4, "height": 4},
        "spr_pipe": {"width": 4, "height": 4},
        "spr_folder": {"width": 4, "height": 4},
        "spr_strip": {"width": 4, "height": 4, "frames": 2}
    })");
    Image im;
    im.w = 7;  // 7 does not divide into 3 frames
    im.h = 4;
    im.px.assign(28, 0xFFFF0000u);
    ASSERT_TRUE(write_png(im, (dir / "sprites" / "spr_box.png").string()));
    im.w = 8;
    im.px.assign(32, 0xFF00FF00u);
    ASSERT_TRUE(write_png(im, (dir / "sprites" / "spr_strip.png").string()));
    ASSERT_TRUE(write_png(im, (dir / "sprites" / "spr_bxo.png").string()));  // misspelt
    ASSERT_TRUE(write_png(im, (dir / "sprites" / "spr_strip.PNG").string()));
    write("sprites/spr_cut.png", "\x89PNG\r\n\x1a\n");
    write("sprites/notes.txt", "art to do");
    ASSERT_EQ(::mkfifo((dir / "sprites" / "spr_pipe.png").c_str(), 0600), 0);
    fs::create_directories(dir / "sprites" / "spr_folder.png");
    alloc_counter::start();
    sprite_catalog_load(dir.string());
    expect_little_work("pictures that are not pictures");  // the pipe and the folder are not read
    const auto& w = sprite_catalog_warnings();
    struct Case {
        const char* file;
        const char* says;
    };
    const Case cases[] = {
        {"sprites/spr_box.png", "does not divide into 3 frames"},
        {"sprites/spr_bxo.png", "did you mean spr_box.png"},
        {"sprites/spr_strip.PNG", "did you mean spr_strip.png"},
        {"sprites/spr_cut.png", "damaged"},
        {"sprites/notes.txt", "not a .png"},
        {"sprites/spr_pipe.png", "regular"},
        {"sprites/spr_folder.png", "folder"},
    };
    for (const Case& c : cases) EXPECT_TRUE(said(w, c.file, c.says)) << c.file << "\n" << all(w);
    EXPECT_FALSE(said(w, "sprites/spr_strip.png")) << all(w);
    // What the player sees: the good strip is drawn, the others are placeholders.
    EXPECT_FALSE(sprite_get(sprite_find("spr_strip"))->placeholder);
    EXPECT_EQ(sprite_get(sprite_find("spr_strip"))->frame_count, 2);
    for (const char* n : {"spr_cut", "spr_pipe", "spr_folder"})
        EXPECT_TRUE(sprite_get(sprite_find(n))->placeholder) << n;
    const Sprite* box = sprite_get(sprite_find("spr_box"));
    EXPECT_FALSE(box->placeholder);
    EXPECT_EQ(box->frame_count, 1);  // shown whole rather than cut wrong
}

TEST_F(HostileData, DamagedOggDropInsPlayTheirPlaceholderAndOgaIsTaken) {
    const fs::path tone = fs::path(eng::source_dir()) / "tests/engine/audio/fixtures/tone.ogg";
    std::string bytes;
    {
        std::ifstream in(tone, std::ios::binary);
        bytes.assign(std::istreambuf_iterator<char>(in), {});
    }
    ASSERT_GT(bytes.size(), 4000u);
    write("sounds.json", R"({"snd_noise": {"length": 0.4}, "snd_cut": {"length": 0.4},
                             "snd_oga": {}, "snd_headers": {"length": 0.4}, "snd_wave": {"length": 0.4}})");
    write("snd/snd_wave.wav", "RIFF\x10\0\0\0WAVEfmt garbage that is no sound");
    write("snd/snd_noise.ogg", std::string(3000, 'x'));
    write("snd/snd_cut.ogg", bytes.substr(0, 200));
    std::string mangled = bytes;
    for (size_t i = 4000; i < mangled.size(); ++i) mangled[i] = char(i * 7);
    write("snd/snd_headers.ogg", mangled.substr(0, 4000) + std::string(3000, '\0'));
    write("snd/snd_oga.oga", bytes);
    write("snd/snd_noize.ogg", bytes);  // misspelt
    write("music.json", R"({"broken.ogg": 30, "other.ogg": 20})");
    write("mus/broken.ogg", bytes.substr(0, 300));
    write("mus/other.oga", bytes);
    audio_init(true);
    sound_catalog_load(dir.string());
    const auto& w = sound_catalog_warnings();
    for (const char* f : {"snd/snd_noise.ogg", "snd/snd_cut.ogg", "snd/snd_wave.wav", "mus/broken.ogg"}) {
        EXPECT_TRUE(said(w, f, "placeholder")) << f << "\n" << all(w);
        // One message, the right one: a damaged file is not also called a stray name.
        EXPECT_EQ(std::count_if(w.begin(), w.end(), [&](const std::string& m) { return m.find(f) != std::string::npos; }), 1)
            << f << "\n" << all(w);
    }
    EXPECT_TRUE(said(w, "snd/snd_noize.ogg", "did you mean snd_noise")) << all(w);
    EXPECT_FALSE(said(w, "snd_oga")) << all(w);
    EXPECT_FALSE(said(w, "other.oga")) << all(w);
    for (const char* n : {"snd_noise", "snd_cut"}) {
        int id = sound_find(n);
        EXPECT_TRUE(sound_is_placeholder(id)) << n;
        EXPECT_NEAR(sound_get_length(id), 0.4, 1e-3) << n;
    }
    EXPECT_FALSE(sound_is_placeholder(sound_find("snd_oga")));
    // A file with good headers and bad sound data never plays garbage: the placeholder does.
    int hd = sound_find("snd_headers");
    EXPECT_TRUE(sound_is_placeholder(hd)) << all(w);
    EXPECT_NEAR(sound_get_length(hd), 0.4, 1e-3);
    int broken = stream_create("mus/broken.ogg"), other = stream_create("mus/other.ogg");
    EXPECT_TRUE(sound_is_placeholder(broken));
    EXPECT_NEAR(sound_get_length(broken), 30, 1e-3);
    EXPECT_FALSE(sound_is_placeholder(other));
    EXPECT_LT(sound_get_length(other), 20);  // the file's own length
}

}  // namespace

namespace {
// A drop-in catalogue that leads out of the data folder (a link to a file elsewhere, or a
// drop-in folder that is itself such a link) is not read, and says so; one that links to a
// file inside the data folder is read as any other.
TEST_F(HostileData, DropInsThatLeadOutOfTheDataFolderAreNotRead) {
    const fs::path outside = dir.string() + "_outside";
    fs::create_directories(outside);
    std::ofstream(outside / "spr.json") << R"({"spr_from_outside": {"width": 3, "height": 3}})";
    std::ofstream(outside / "snd.json") << R"({"snd_from_outside": {}})";
    write("sprites.json", R"({"spr_ok": {"width": 3, "height": 3}})");
    write("kept.json", R"({"spr_linked_inside": {"width": 3, "height": 3}})");
    fs::create_symlink(outside / "spr.json", dir / "sprites.d" / "away.json");
    fs::create_symlink(dir / "kept.json", dir / "sprites.d" / "inside.json");
    fs::create_symlink(outside / "snd.json", dir / "sounds.d" / "away.json");
    std::ofstream(outside / "font.json") << R"({"f_from_outside": {}})";
    fs::create_symlink(outside / "font.json", dir / "fonts.d" / "away.json");
    font_catalog_load(dir.string());
    EXPECT_TRUE(said(font_catalog_warnings(), "fonts.d/away.json: leads out of the data folder"))
        << all(font_catalog_warnings());
    sprite_catalog_load(dir.string());
    EXPECT_EQ(sprite_find("spr_from_outside"), -1);
    EXPECT_GE(sprite_find("spr_linked_inside"), 0);
    EXPECT_GE(sprite_find("spr_ok"), 0);
    EXPECT_TRUE(said(sprite_catalog_warnings(), "sprites.d/away.json: leads out of the data folder"))
        << all(sprite_catalog_warnings());
    sound_catalog_load(dir.string());
    EXPECT_EQ(sound_find("snd_from_outside"), -1);
    EXPECT_TRUE(said(sound_catalog_warnings(), "sounds.d/away.json: leads out of the data folder"))
        << all(sound_catalog_warnings());

    // The drop-in folder itself a link out of the data folder.
    fs::remove_all(dir / "sprites.d");
    fs::create_directory_symlink(outside, dir / "sprites.d");
    fs::rename(outside / "spr.json", outside / "x.json");
    sprite_catalog_load(dir.string());
    EXPECT_EQ(sprite_find("spr_from_outside"), -1);
    EXPECT_TRUE(said(sprite_catalog_warnings(), "sprites.d/x.json: leads out of the data folder"))
        << all(sprite_catalog_warnings());
    fs::remove(dir / "sprites.d");
    fs::remove_all(outside);
}
}  // namespace

namespace {

// A catalogue file far larger than any the game has (tens of megabytes of entries) is refused
// unread, at a cost far below its size, and says why: it is not taken in only to be cut.
TEST_F(HostileData, ACatalogueFileOfManyMegabytesIsRefusedUnread) {
    std::string big = "{";
    for (size_t k = 0; big.size() < size_t(30) << 20; ++k)
        big += std::string(k ? "," : "") + "\"spr_" + std::to_string(k) + "\": {\"width\": 4, \"height\": 4, \"frames\": 1}";
    write("sprites.d/big.json", big + "}");
    write("sounds.d/big.json", big + "}");
    std::string().swap(big);
    alloc_counter::start();
    sprite_catalog_load(dir.string());
    sound_catalog_load(dir.string());
    expect_little_work("a 30 MB drop-in");
    EXPECT_TRUE(said(sprite_catalog_warnings(), "big.json", "larger than the 4 MiB limit")) << all(sprite_catalog_warnings());
    EXPECT_TRUE(said(sound_catalog_warnings(), "big.json", "larger than the 4 MiB limit")) << all(sound_catalog_warnings());
}

}  // namespace
