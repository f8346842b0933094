// Bitmap faces in the X11 PCF format (as the Debian xfonts packages install them, gzipped or
// not). Only what drawing needs is read: the glyph pictures, their advances, the font's ascent
// and descent, and its encoding table, which for the ISO 10646 faces is by code point.
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/image.h"

namespace eng {

class PcfFont {
public:
    // False when the file is missing or not a PCF font.
    bool load(const std::string& path);
    // Reads no more than the file's opening to see that it is a PCF font, and the rest at the
    // first glyph asked for (a face of thousands of glyphs costs start-up nothing); false when
    // it is missing or not one.
    bool open(const std::string& path);
    bool ok() const { return ok_; }
    int ascent() const { return ascent_; }
    int descent() const { return descent_; }
    // The glyph as a picture one advance wide and ascent + descent tall, white with coverage in
    // alpha, its baseline `ascent()` rows down; null when the font has no such character.
    std::unique_ptr<Image> glyph(uint32_t cp) const;
    // Reads the rest of an opened face now rather than at its first glyph.
    void read_rest() const {
        if (!path_.empty()) load_now();
    }
    // Un-gzips at most `bytes` more of an opened face, so a face's reading can be shared among
    // frames; true once it is all read. A glyph asked before then reads the rest at once.
    bool read_some(size_t bytes) const;

    PcfFont() = default;
    PcfFont(const PcfFont&) = delete;
    PcfFont& operator=(const PcfFont&) = delete;
    ~PcfFont();

private:
    bool load_now() const;
    bool parse();
    mutable std::string path_;  // read at the first glyph; empty once read
    mutable void* gz_ = nullptr;  // the opened face while it is part read
    struct Metric {
        int lsb = 0, rsb = 0, width = 0, ascent = 0, descent = 0;
    };
    bool ok_ = false;
    std::string data_;
    int ascent_ = 0, descent_ = 0;
    std::vector<Metric> metrics_;
    std::vector<uint32_t> offsets_;
    size_t bitmap_base_ = 0;
    int pad_ = 1;
    bool msb_bit_ = true, msb_byte_ = true;
    int unit_ = 1;
    int min2_ = 0, max2_ = 0, min1_ = 0, max1_ = 0;
    std::vector<uint16_t> index_;
    int glyph_index(uint32_t code) const;
};

}  // namespace eng
