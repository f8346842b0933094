// Glyphs found in .hex files: first and last lines, comments and blank lines between them,
// Windows line ends, wide cells, a second source for what the first lacks, and nothing found
// where nothing is.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include <unistd.h>

#include "engine/render/font.h"
#include "engine/base/paths.h"
#include "engine/render/draw_basic.h"

namespace {

// A cell whose row y has its top bit set when (y + seed) is even: easy to tell apart.
std::string cell(int seed, bool wide = false) {
    std::string s;
    for (int y = 0; y < 16; ++y) s += (y + seed) % 2 ? (wide ? "0001" : "01") : (wide ? "8000" : "80");
    return s;
}

// Row y's first pixel is set exactly where cell(seed) says.
bool looks_like(const eng::Glyph& g, int seed, bool wide = false) {
    if (!g.img || g.img->w != (wide ? 16 : 8) || g.img->h != 16) return false;
    for (int y = 0; y < 16; ++y) {
        bool first = (g.img->at(0, y) >> 24) != 0, last = (g.img->at(g.img->w - 1, y) >> 24) != 0;
        if (first != ((y + seed) % 2 == 0) || last != ((y + seed) % 2 == 1)) return false;
    }
    return true;
}

class HexFiles : public testing::Test {
protected:
    std::string dir;
    void SetUp() override {
        dir = testing::TempDir() + "/hex_fonts_" + std::to_string(::getpid());
        std::filesystem::create_directories(dir);
        std::ofstream(dir + "/main.hex", std::ios::binary)
            << "0020:" << cell(0) << "\n"
            << "# a comment between glyphs\n"
            << "\n"
            << "0041:" << cell(1) << "\r\n"
            << "0042:" << cell(2) << "\n"
            << "4E00:" << cell(3, true) << "\n"
            << "FFFD:" << cell(4) << "\n"
            << "1F600:" << cell(5, true);  // the last line has no line end
        std::ofstream(dir + "/extra.hex", std::ios::binary) << "0043:" << cell(6) << "\n";
        std::ofstream(dir + "/fonts.json") << R"({
            "t_hex": {"hex": ["main.hex", "extra.hex"], "scale": 1, "advance": 8, "line_height": 16},
            "t_none": {"hex": ["missing.hex"], "scale": 1, "advance": 8, "line_height": 16}})";
        eng::font_set_hex_dir(dir);
        eng::font_catalog_load(dir);
    }
    void TearDown() override {
        eng::font_set_hex_dir("/usr/share/unifont");
        eng::font_catalog_load(eng::data_dir());
        std::filesystem::remove_all(dir);
    }
};

TEST_F(HexFiles, GlyphsAreFoundWhereverTheyStandInTheFile) {
    int f = eng::font_find("t_hex");
    ASSERT_GE(f, 0);
    struct Case {
        uint32_t cp;
        int seed;
        bool wide;
    };
    const Case cases[] = {
        {0x20, 0, false},    // the first line
        {0x41, 1, false},    // after a comment and a blank line, with a Windows line end
        {0x42, 2, false},
        {0x4E00, 3, true},   // a wide cell
        {0x1F600, 5, true},  // the last line, no line end
        {0x43, 6, false},    // only in the second source
        {0x44, 4, false},    // nowhere: the replacement character
        {0x10FFFF, 4, false},  // past the last line
    };
    for (const Case& c : cases)
        EXPECT_TRUE(looks_like(eng::font_glyph(f, c.cp), c.seed, c.wide)) << std::hex << c.cp;
}

TEST_F(HexFiles, AMissingFileGivesTheBuiltInBoxes) {
    int f = eng::font_find("t_none");
    ASSERT_GE(f, 0);
    eng::Glyph g = eng::font_glyph(f, 'A');
    ASSERT_NE(g.img, nullptr);
    EXPECT_EQ(g.img->w, 8);
    EXPECT_EQ(g.img->h, 8);  // the outlined box, not a cell from some file
}

}  // namespace
