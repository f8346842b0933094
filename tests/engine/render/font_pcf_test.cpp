// The game's faces as the layout needs them: PCF glyphs from the xfonts package with their own
// advances, the Japanese face behind the Latin one, Unifont behind both for what
// they lack, control characters blank, and a damaged face reported instead of read.
#include <gtest/gtest.h>
#include <sched.h>
#include <sys/wait.h>
#include <unistd.h>
#include <zlib.h>

#include <filesystem>
#include <fstream>

#include "engine/render/font.h"
#include "engine/render/pcf.h"
#include "engine/base/paths.h"
#include "engine/render/draw_basic.h"
#include "engine/render/layout.h"

namespace {

class GameFaces : public testing::Test {
protected:
    void SetUp() override {
        eng::set_data_dir(std::string(eng::source_dir()) + "/data");
        eng::font_catalog_load(eng::data_dir());
    }
    static int font(const char* n) {
        int f = eng::font_find(n);
        EXPECT_GE(f, 0) << n;
        return f;
    }
    static bool inked(const eng::Glyph& g) { return g.img && !eng::layout_ink_of(*g.img).empty(); }
};

TEST_F(GameFaces, EachFontHasTheAdvanceAndHeightItsScreensAreLaidOutFor) {
    struct Case {
        const char* font;
        uint32_t cp;
        double advance;
        int max_height;  // of the ink, in output pixels
    };
    const Case cases[] = {
        {"fnt_main", 'W', 6, 13},          {"fnt_mainbig", 'W', 12, 26},
        {"fnt_small", '9', 5, 9},          {"fnt_dotumche", 'W', 7, 13},
        {"fnt_ja_main", U'あ', 12, 13},    {"fnt_ja_main", 'A', 6, 13},
        {"fnt_ja_mainbig", U'名', 24, 26},
    };
    for (const Case& c : cases) {
        int f = font(c.font);
        eng::Glyph g = eng::font_glyph(f, c.cp);
        ASSERT_TRUE(inked(g)) << c.font << " " << c.cp;
        EXPECT_DOUBLE_EQ(g.advance, c.advance) << c.font << " " << c.cp;
        eng::LayoutRect ink = eng::layout_ink_of(*g.img);
        EXPECT_LE(ink.h() * eng::font_info(f)->scale, c.max_height) << c.font << " " << c.cp;
    }
    // Nine-pixel steps of small print (the light menu's status lines) never touch.
    EXPECT_LE(eng::font_info(font("fnt_small"))->line_height, 9);
}

TEST_F(GameFaces, WhatAFaceLacksComesFromUnifont) {
    eng::Glyph g = eng::font_glyph(font("fnt_main"), U'丁');
    ASSERT_TRUE(inked(g));
    EXPECT_EQ(g.img->h, 16);  // a Unifont cell
}

TEST_F(GameFaces, ControlCharactersAreBlankSpaces) {
    for (const char* n : {"fnt_main", "fnt_mainbig", "fnt_ja_main"}) {
        int f = font(n);
        double space = eng::font_glyph(f, ' ').advance;
        for (uint32_t cp : {uint32_t('\t'), uint32_t(0x01), uint32_t(0x7F)}) {
            eng::Glyph g = eng::font_glyph(f, cp);
            EXPECT_FALSE(inked(g)) << n << " " << cp;
            EXPECT_DOUBLE_EQ(g.advance, space) << n << " " << cp;
        }
    }
}

TEST(PcfFiles, DamagedOrMissingFacesAreRefused) {
    std::string dir = testing::TempDir() + "/pcf_" + std::to_string(::getpid());
    std::filesystem::create_directories(dir);
    std::ofstream(dir + "/bad.pcf", std::ios::binary) << std::string("\1fcp\x05\0\0\0garbage", 15);
    std::string good;
    {
        std::ifstream in("/usr/share/fonts/X11/misc/6x13.pcf.gz", std::ios::binary);
        good.assign(std::istreambuf_iterator<char>(in), {});
    }
    std::ofstream(dir + "/cut.pcf.gz", std::ios::binary) << good.substr(0, good.size() / 3);
    // The face cut short anywhere is refused or still answers glyphs within its own bytes
    // (the sanitizer build checks the reads).
    std::string plain;
    {
        gzFile g = gzopen("/usr/share/fonts/X11/misc/6x13.pcf.gz", "rb");
        ASSERT_NE(g, nullptr);
        char buf[65536];
        for (int n; (n = gzread(g, buf, sizeof buf)) > 0;) plain.append(buf, size_t(n));
        gzclose(g);
    }
    for (size_t k = 1; k <= 24; ++k) {
        std::ofstream(dir + "/part.pcf", std::ios::binary) << plain.substr(0, plain.size() * k / 25);
        eng::PcfFont part;
        if (part.load(dir + "/part.pcf"))
            for (uint32_t cp : {uint32_t('A'), uint32_t(0x263A), uint32_t(0xFFFF), uint32_t(0x10000)}) part.glyph(cp);
    }
    eng::PcfFont p;
    EXPECT_FALSE(p.load(dir + "/bad.pcf"));
    EXPECT_FALSE(p.load(dir + "/cut.pcf.gz"));
    EXPECT_FALSE(p.load(dir + "/none.pcf"));
    EXPECT_EQ(p.glyph('A'), nullptr);
    std::ofstream(dir + "/fonts.json")
        << R"({"t": {"glyphs": ["bad.pcf"], "hex": ["unifont.hex"]}})";
    eng::font_set_pcf_dir(dir);
    eng::font_catalog_load(dir);
    bool said = false;
    for (const auto& w : eng::font_catalog_warnings())
        said |= w.find("cannot read bad.pcf") != std::string::npos;
    EXPECT_TRUE(said);
    // The font still draws, from Unifont.
    EXPECT_NE(eng::font_glyph(eng::font_find("t"), 'A').img, nullptr);
    eng::font_set_pcf_dir("/usr/share/fonts/X11/misc");
    eng::font_catalog_load(std::string(eng::source_dir()) + "/data");
    std::filesystem::remove_all(dir);
}

// A process that forks (the explorer's copies) while the faces are read a slice a frame: a face
// half read holds its file open, and the copy shares the file's read position, so whichever side
// read on second got the end of the file and drew every later text in Unifont. Read whole before
// the fork, both sides draw with the game's faces.
TEST(PcfFiles, AFaceHalfReadWhenTheGameForksDrawsItsOwnGlyphsOnBothSides) {
    // On one core the catalogue's faces are read a slice a frame, as in the explorer's road.
    cpu_set_t all, one;
    ASSERT_EQ(sched_getaffinity(0, sizeof all, &all), 0);
    CPU_ZERO(&one);
    const int here = sched_getcpu();
    CPU_SET(here >= 0 && CPU_ISSET(here, &all) ? here : 0, &one);
    ASSERT_EQ(sched_setaffinity(0, sizeof one, &one), 0);
    // Faces of a folder of their own, so none of them has been read in this process yet.
    const std::string misc = "/usr/share/fonts/X11/misc", dir = testing::TempDir() + "/pcf_fork_" + std::to_string(::getpid());
    std::filesystem::create_directories(dir);
    for (const char* face : {"5x8.pcf.gz", "6x13.pcf.gz", "7x13.pcf.gz", "12x13ja.pcf.gz"})
        std::filesystem::copy_file(misc + "/" + face, dir + "/" + face, std::filesystem::copy_options::overwrite_existing);
    eng::set_data_dir(std::string(eng::source_dir()) + "/data");
    eng::font_set_pcf_dir(dir);
    eng::font_catalog_load(eng::data_dir());
    eng::font_read_ahead_some();  // one slice: a face is open and part read
    eng::font_read_ahead_finish();
    // Each face's own advance; Unifont's would be 8.
    struct Case {
        const char* font;
        uint32_t cp;
        double advance;
    };
    const Case cases[] = {{"fnt_main", 'W', 6}, {"fnt_small", '9', 5}, {"fnt_dotumche", 'W', 7}, {"fnt_ja_main", U'あ', 12}};
    auto own_faces = [&] {
        int wrong = 0;
        for (const Case& c : cases) {
            const eng::Glyph g = eng::font_glyph(eng::font_find(c.font), c.cp);
            wrong += !g.img || eng::layout_ink_of(*g.img).empty() || g.advance != c.advance;
        }
        return wrong;
    };
    const pid_t pid = ::fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) ::_exit(own_faces());
    int st = 0;
    ASSERT_EQ(::waitpid(pid, &st, 0), pid);
    // The copy first, then this side, reading after it.
    EXPECT_TRUE(WIFEXITED(st) && WEXITSTATUS(st) == 0) << "faces wrong in the copy: " << WEXITSTATUS(st);
    EXPECT_EQ(own_faces(), 0) << "faces wrong after the copy read";
    ASSERT_EQ(sched_setaffinity(0, sizeof all, &all), 0);
    eng::font_set_pcf_dir(misc);
    eng::font_catalog_load(eng::data_dir());
    std::filesystem::remove_all(dir);
}

// A face can be read a slice at a time (the frames share its reading): the glyphs come out as
// from a face read whole, however the slices fall and whenever the first glyph is asked, and a
// damaged face is refused the same way.
TEST(PcfFiles, AFaceReadInSlicesDrawsAsOneReadWhole) {
    const std::string dir = "/usr/share/fonts/X11/misc/";
    const uint32_t cps[] = {'A', 'W', 'g', '~', U'é', U'あ', U'名', 0x263A, 0xFFFF};
    auto same = [&](const eng::PcfFont& a, const eng::PcfFont& b, const std::string& what) {
        for (uint32_t cp : cps) {
            auto ga = a.glyph(cp), gb = b.glyph(cp);
            ASSERT_EQ(ga == nullptr, gb == nullptr) << what << " " << cp;
            if (!ga) continue;
            EXPECT_EQ(ga->w, gb->w) << what << " " << cp;
            EXPECT_EQ(ga->h, gb->h) << what << " " << cp;
            EXPECT_EQ(ga->px, gb->px) << what << " " << cp;
        }
    };
    for (const char* face : {"6x13.pcf.gz", "12x13ja.pcf.gz"}) {
        eng::PcfFont whole;
        ASSERT_TRUE(whole.load(dir + face)) << face;
        ASSERT_NE(whole.glyph('A'), nullptr) << face;
        for (size_t slice : {size_t(1000), size_t(65536), size_t(64) << 20}) {
            const std::string what = std::string(face) + " in slices of " + std::to_string(slice);
            eng::PcfFont part;
            ASSERT_TRUE(part.open(dir + face)) << what;
            int slices = 1;
            while (!part.read_some(slice)) ++slices;
            // Each slice un-gzips no more than it is given: a 1,000-byte slice takes hundreds.
            if (slice == 1000) {
                EXPECT_GT(slices, 200) << what;
            }
            EXPECT_TRUE(part.ok()) << what;
            same(whole, part, what);
            // Asked for a glyph part way through, the face reads the rest there and then.
            eng::PcfFont midway;
            ASSERT_TRUE(midway.open(dir + face)) << what;
            EXPECT_FALSE(midway.read_some(slice == 1000 ? 1000 : 4096)) << what;
            same(whole, midway, what + ", asked midway");
            EXPECT_TRUE(midway.read_some(slice)) << what;  // nothing left to read
        }
    }
    // A face cut short after its opening is refused at its end, slice by slice or whole.
    std::string tmp = testing::TempDir() + "/pcf_slices_" + std::to_string(::getpid());
    std::filesystem::create_directories(tmp);
    std::string good;
    {
        std::ifstream in(dir + "6x13.pcf.gz", std::ios::binary);
        good.assign(std::istreambuf_iterator<char>(in), {});
    }
    std::ofstream(tmp + "/cut.pcf.gz", std::ios::binary) << good.substr(0, good.size() / 2);
    eng::PcfFont cut;
    ASSERT_TRUE(cut.open(tmp + "/cut.pcf.gz"));
    while (!cut.read_some(4096)) {
    }
    EXPECT_FALSE(cut.ok());
    EXPECT_EQ(cut.glyph('A'), nullptr);
    std::filesystem::remove_all(tmp);
}

}  // namespace
