// Fonts: bitmap fonts catalogued in data/fonts.json (PCF faces from the X11 font folder and
// Unifont .hex files), and sprite fonts whose glyphs are a sprite's frames. Glyphs are made on
// first use.
//
// fonts.json: { "fnt_main": { "glyphs": ["6x13.pcf.gz"], "hex": ["unifont.hex"], "scale": 1,
//                             "advance": "glyph", "line_height": 18 }, ... }
// "glyphs" (PCF faces, in /usr/share/fonts/X11/misc) and then "hex" (Unifont files) list the
// sources tried in order for each character; "scale" multiplies the glyph pictures; "advance"
// is the pen step in pixels, or "glyph" for each glyph's own (scaled) width; "line_height" in
// pixels. Control characters (tabs included) draw as blanks a space wide.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/image.h"

namespace eng {

struct Glyph {
    const Image* img = nullptr;  // white with coverage in alpha (hex) or the sprite frame
    double advance = 0;          // pen step in output pixels
    double xoff = 0;             // where the picture starts relative to the pen, output pixels
};

struct FontInfo {
    std::string name;
    double scale = 1;        // picture scale of each glyph
    double line_height = 16; // output pixels
    bool from_sprite = false;
};

// Reads data/fonts.json again from `data_dir` (dropping sprite fonts). Called lazily.
int font_catalog_load(const std::string& data_dir);
// Messages from the last catalogue load (unreadable files, fields of the wrong kind).
const std::vector<std::string>& font_catalog_warnings();
// Unknown fonts (and -1) answer for the built-in default face.
const FontInfo* font_info(int font);
// The glyph for a code point; a missing character gives the font's fallback (a box or blank).
Glyph font_glyph(int font, uint32_t cp);
// The Unifont folder (from `dpkg -L unifont`'s usual place; overridable for tests).
void font_set_hex_dir(const std::string& dir);
// The folder of the PCF faces (the xfonts packages' usual place; overridable for tests).
void font_set_pcf_dir(const std::string& dir);
// Drops the sprite fonts made at run time.
void font_reset_runtime();
// Reads a slice of the catalogue's faces not yet read; the run calls it once a frame.
void font_read_ahead_some();
// Waits until the faces being read ahead on their own thread are read (a count of the heap's
// use then sees only the frames' own).
void font_wait_read_ahead();
// Reads every face not yet read, now. For a process about to fork: a face read a slice a frame
// holds its file open, and a forked copy shares the file's read position, so both would read
// each other's slices; a reader thread would not be there in the copy at all.
void font_read_ahead_finish();

// UTF-8 to code points; bad bytes become U+FFFD.
std::vector<uint32_t> utf8_decode(std::string_view s);
// The same into a buffer the caller keeps (cleared first), so steady drawing allocates nothing.
void utf8_decode_into(std::string_view s, std::vector<uint32_t>& out);

}  // namespace eng
