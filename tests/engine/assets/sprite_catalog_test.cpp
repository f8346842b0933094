// The sprite catalogue: fragments and overrides, placeholders, PNG strips, lazy pictures,
// and the check that every sprite name in the game's code is catalogued.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/assets/catalog_check.h"
#include "engine/render/font.h"
#include "engine/assets/image_io.h"
#include "engine/assets/sprite.h"
#include "engine/assets/sprite_index.h"
#include "engine/assets/sprite_memory.h"
#include "engine/base/paths.h"
#include "engine/render/draw.h"

using namespace eng;
namespace fs = std::filesystem;

namespace {

class SpriteCatalog : public testing::Test {
protected:
    std::string dir;
    void SetUp() override {
        dir = testing::TempDir() + "/sprite_catalog_" +
              testing::UnitTest::GetInstance()->current_test_info()->name();
        fs::remove_all(dir);
        fs::create_directories(dir + "/sprites.d");
        fs::create_directories(dir + "/sprites");
        write("sprites.json", R"({
            "spr_box": {"width": 16, "height": 8, "frames": 3, "xorigin": 8, "yorigin": 4,
                        "bbox": [2, 1, 13, 6], "mask": "precise", "speed": 0.5,
                        "source": "given"},
            "spr_shared": {"width": 4, "height": 4}
        })");
        write("sprites.d/b_late.json", R"({"spr_shared": {"width": 10, "height": 2}})");
        write("sprites.d/a_early.json", R"({"spr_frag": {"width": 5, "height": 5},
                                            "spr_bad": 7})");
        write("sprites.d/broken.json", "{ not json");
    }
    void TearDown() override { sprite_catalog_load(data_dir()); }
    void write(const std::string& rel, const std::string& text) {
        std::ofstream(dir + "/" + rel) << text;
    }
};

TEST_F(SpriteCatalog, MergesFragmentsLaterOverridesWithWarning) {
    EXPECT_EQ(sprite_catalog_load(dir), 3);  // spr_box, spr_shared, spr_frag
    int shared = sprite_find("spr_shared");
    ASSERT_GE(shared, 0);
    EXPECT_EQ(sprite_get(shared)->width, 10);  // the later fragment wins
    EXPECT_EQ(sprite_get(shared)->height, 2);
    EXPECT_GE(sprite_find("spr_frag"), 0);
    EXPECT_EQ(sprite_find("spr_bad"), -1);
    EXPECT_EQ(sprite_find("spr_missing"), -1);
    EXPECT_EQ(sprite_get(-1), nullptr);
    EXPECT_EQ(sprite_get(99999), nullptr);
    const auto& w = sprite_catalog_warnings();
    auto has = [&](const std::string& needle) {
        return std::any_of(w.begin(), w.end(),
                           [&](const std::string& m) { return m.find(needle) != std::string::npos; });
    };
    EXPECT_TRUE(has("spr_shared overrides"));
    EXPECT_TRUE(has("broken.json"));
    EXPECT_TRUE(has("spr_bad"));
}

TEST_F(SpriteCatalog, FieldsAndLazyPlaceholderPictures) {
    sprite_catalog_load(dir);
    int box = sprite_find("spr_box");
    const Sprite* info = sprite_info(box);
    ASSERT_NE(info, nullptr);
    EXPECT_TRUE(info->frames.empty());  // nothing made until drawn or queried for pixels
    EXPECT_EQ(info->frame_count, 3);
    EXPECT_EQ(info->xorigin, 8);
    EXPECT_EQ(info->bbox_left, 2);
    EXPECT_EQ(info->bbox_bottom, 6);
    EXPECT_EQ(info->mask, MaskKind::precise);
    EXPECT_DOUBLE_EQ(info->speed, 0.5);
    EXPECT_TRUE(info->given);
    const Sprite* s = sprite_get(box);
    ASSERT_EQ(s->frames.size(), 3u);
    EXPECT_TRUE(s->placeholder);
    const Image& f = s->frames[1];
    uint32_t edge = f.at(0, 0), fill = f.at(8, 6);
    EXPECT_EQ(edge >> 24, 255u);
    EXPECT_GT(fill >> 24, 0u);
    EXPECT_LT(fill >> 24, 255u);  // semi-opaque box
    EXPECT_LT(edge & 255, fill & 255);  // darker outline
    EXPECT_NE(s->frames[0].px, s->frames[1].px);  // the frame number differs
    ASSERT_EQ(s->masks.size(), 3u);
    EXPECT_TRUE(std::all_of(s->masks[0].begin(), s->masks[0].end(), [](uint8_t m) { return m; }));
    // Same name, same colour: placeholders are stable between runs.
    uint32_t again = fill;
    sprite_catalog_load(dir);
    EXPECT_EQ(sprite_get(sprite_find("spr_box"))->frames[1].at(8, 6), again);
}

TEST_F(SpriteCatalog, PngStripReplacesThePlaceholder) {
    Image strip;
    strip.w = 6;
    strip.h = 2;
    strip.px.assign(12, 0);
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 6; ++x)
            strip.px[size_t(y * 6 + x)] = x < 3 ? 0xFFFF0000u : (x == 5 ? 0u : 0x800000FFu);
    write("sprites.json", R"({"spr_strip": {"width": 9, "height": 9, "frames": 2,
                                             "mask": "precise"}})");
    ASSERT_TRUE(write_png(strip, dir + "/sprites/spr_strip.png"));
    sprite_catalog_load(dir);
    int i = sprite_find("spr_strip");
    EXPECT_EQ(sprite_info(i)->width, 3);  // the picture decides the size
    const Sprite* s = sprite_get(i);
    EXPECT_FALSE(s->placeholder);
    ASSERT_EQ(s->frames.size(), 2u);
    EXPECT_EQ(s->frames[0].at(2, 1), 0xFFFF0000u);
    EXPECT_EQ(s->frames[1].at(0, 0), 0x800000FFu);
    EXPECT_EQ(s->bbox_right, 2);
    EXPECT_EQ(s->masks[1][2], 0);  // the transparent column
    EXPECT_EQ(s->masks[1][0], 1);
}

TEST_F(SpriteCatalog, RuntimeSpritesDuplicateAndDelete) {
    sprite_catalog_load(dir);
    int box = sprite_find("spr_box");
    int copy = sprite_duplicate(box);
    ASSERT_GE(copy, 0);
    EXPECT_NE(copy, box);
    sprite_get_mutable(copy)->xorigin = 1;
    EXPECT_EQ(sprite_get(box)->xorigin, 8);  // the original is untouched
    EXPECT_EQ(sprite_find("spr_box"), box);
    sprite_delete(copy);
    EXPECT_FALSE(sprite_exists(copy));
    EXPECT_EQ(sprite_get(copy), nullptr);
    EXPECT_EQ(sprite_add_file(dir + "/nope.png", 1, 0, 0), -1);
}

TEST_F(SpriteCatalog, LoadingThousandsIsLazy) {
    std::string big = "{";
    for (int i = 0; i < 5000; ++i)
        big += (i ? ",\"spr_n" : "\"spr_n") + std::to_string(i) +
               "\": {\"width\": 640, \"height\": 480, \"frames\": 4}";
    big += "}";
    write("sprites.json", big);
    EXPECT_EQ(sprite_catalog_load(dir), 5002);
    // Metadata without pictures: nothing of the 5000 × 4 full-screen frames is made.
    EXPECT_TRUE(sprite_info(sprite_find("spr_n4999"))->frames.empty());
}

// A room change lets go of the pictures the room left behind did not ask for; asked for again
// they come back pixel for pixel, and pictures changed at run time are never let go.
TEST_F(SpriteCatalog, PicturesNobodyAskedForGoAndComeBackTheSame) {
    Image strip;
    strip.w = 4;
    strip.h = 2;
    strip.px = {0xFF102030u, 0, 0x80FFFFFFu, 0xFF000001u, 1, 2, 3, 0xFFABCDEFu};
    write("sprites.json", R"({"spr_strip": {"width": 9, "height": 9, "frames": 2, "mask": "precise"},
                              "spr_a": {"width": 32, "height": 16, "frames": 3},
                              "spr_b": {"width": 20, "height": 20, "mask": "precise"}})");
    ASSERT_TRUE(write_png(strip, dir + "/sprites/spr_strip.png"));
    sprite_catalog_load(dir);
    const int st = sprite_find("spr_strip"), a = sprite_find("spr_a"), b = sprite_find("spr_b");
    auto pictures = [](int i) {
        const Sprite* s = sprite_get(i);
        std::vector<uint32_t> px;
        for (const Image& im : s->frames) px.insert(px.end(), im.px.begin(), im.px.end());
        for (const auto& m : s->masks) px.insert(px.end(), m.begin(), m.end());
        px.push_back(uint32_t(s->width) << 16 | uint32_t(s->height));
        px.push_back(uint32_t(s->bbox_right) << 16 | uint32_t(s->bbox_bottom));
        return px;
    };
    const auto strip_was = pictures(st), a_was = pictures(a), b_was = pictures(b);
    const size_t all = sprite_picture_bytes();
    EXPECT_GE(all, (32u * 16 * 3 + 20 * 20 + 2 * 2 * 2) * 4);
    sprite_release_unused();  // the room entered: everything was asked for in the one before
    EXPECT_EQ(sprite_picture_bytes(), all);
    sprite_get(a);
    EXPECT_EQ(sprite_release_unused(), 2);  // the strip and spr_b were not asked for since
    EXPECT_EQ(sprite_picture_bytes(), size_t(32 * 16 * 3 * 4));
    EXPECT_EQ(sprite_info(st)->width, 2);  // what the picture said stays known
    EXPECT_EQ(pictures(st), strip_was);
    EXPECT_EQ(pictures(b), b_was);
    EXPECT_EQ(pictures(a), a_was);
    // A picture written to at run time is the game's own now.
    sprite_get_mutable(a)->frames[0].px[0] = 0xFF00FF00u;
    for (int room = 0; room < 3; ++room) sprite_release_unused();
    EXPECT_EQ(sprite_get(a)->frames[0].px[0], 0xFF00FF00u);
    EXPECT_TRUE(sprite_get(st) && sprite_get(b));
}

// Every sprite named in the game's sources must be catalogued.
TEST(SpriteNamesInCode, AreAllCatalogued) {
    std::string game = std::string(eng::source_dir()) + "/game";
    auto uses = scan_sprite_uses(game);
    if (uses.empty()) GTEST_SKIP() << "no game sources yet";
    std::vector<std::string> names;
    for (const auto& [name, files] : uses) names.push_back(name);
    sprite_catalog_load(data_dir());
    std::vector<std::string> missing = uncatalogued_sprites(names);
    EXPECT_TRUE(missing.empty()) << "(" << names.size() << " names scanned under game/)\n"
                                 << describe_uncatalogued(missing, uses);
}

TEST(SpriteNameScan, MissingNamesAreListedByAreaWithTheirFiles) {
    std::string dir = testing::TempDir() + "/sprite_uses";
    fs::remove_all(dir);
    fs::create_directories(dir + "/overworld");
    fs::create_directories(dir + "/text");
    std::ofstream(dir + "/overworld/a.cpp") << "spr_tree; spr_rock;";
    std::ofstream(dir + "/overworld/b.h") << "spr_tree";
    std::ofstream(dir + "/text/c.cpp") << "spr_rock; spr_face;";
    auto uses = scan_sprite_uses(dir);
    EXPECT_EQ(uses["spr_tree"], (std::vector<std::string>{"overworld/a.cpp", "overworld/b.h"}));
    EXPECT_EQ(uses["spr_rock"], (std::vector<std::string>{"overworld/a.cpp", "text/c.cpp"}));

    std::string msg = describe_uncatalogued({"spr_tree", "spr_rock"}, uses);
    EXPECT_NE(msg.find("2 sprite names are used in code but not catalogued"), std::string::npos)
        << msg;
    EXPECT_NE(msg.find("data/sprites.d/<area>.json"), std::string::npos) << msg;
    // Each owner sees every missing name its files use, with the files, one name a line.
    size_t ow = msg.find("  overworld (2):\n"), tx = msg.find("  text (1):\n");
    ASSERT_NE(ow, std::string::npos) << msg;
    ASSERT_NE(tx, std::string::npos) << msg;
    EXPECT_NE(msg.find("    spr_tree  overworld/a.cpp, overworld/b.h\n"), std::string::npos)
        << msg;
    EXPECT_NE(msg.find("    spr_rock  text/c.cpp\n", tx), std::string::npos) << msg;
    EXPECT_EQ(msg.find("spr_face"), std::string::npos) << msg;  // catalogued names stay out
    EXPECT_EQ(describe_uncatalogued({}, uses), "");
}

TEST(SpriteNameScan, FindsWholeIdentifiersOnly) {
    std::string dir = testing::TempDir() + "/sprite_scan";
    fs::remove_all(dir);
    fs::create_directories(dir + "/sub");
    std::ofstream(dir + "/sub/a.cpp")
        << "draw(\"spr_one\"); int myspr_two; auto k = \"spr_face_\" + n; spr_three;\n";
    std::ofstream(dir + "/b.txt") << "spr_ignored";
    EXPECT_EQ(scan_sprite_names(dir), (std::vector<std::string>{"spr_one", "spr_three"}));
    EXPECT_TRUE(scan_sprite_names(dir + "/none").empty());
}

TEST(Fonts, MissingGlyphSourcesFallBackToBoxes) {
    std::string dir = testing::TempDir() + "/font_fallback";
    fs::create_directories(dir);
    std::ofstream(dir + "/fonts.json")
        << R"({"f_hex": {"hex": ["tiny.hex"], "advance": "glyph"},
               "f_none": {"hex": ["no_such.hex"], "advance": 8}})";
    // A two-glyph hex file: "A" narrow, U+3042 wide.
    std::ofstream(dir + "/tiny.hex") << "0041:0000000018242442427E424242420000\n"
                                        "3042:" + std::string(64, 'F') + "\n";
    font_set_hex_dir(dir);
    font_catalog_load(dir);
    int hex = font_find("f_hex"), none = font_find("f_none");
    ASSERT_GE(hex, 0);
    Glyph a = font_glyph(hex, 'A');
    ASSERT_NE(a.img, nullptr);
    EXPECT_EQ(a.img->w, 8);
    EXPECT_EQ(a.img->h, 16);
    EXPECT_EQ(a.img->at(3, 4) >> 24, 255u);  // row 4 is 0x18: columns 3 and 4
    EXPECT_EQ(a.img->at(0, 4), 0u);
    EXPECT_EQ(a.advance, 8);
    Glyph wide = font_glyph(hex, 0x3042);
    EXPECT_EQ(wide.img->w, 16);
    EXPECT_EQ(wide.advance, 16);
    Glyph box = font_glyph(none, 'Z');
    ASSERT_NE(box.img, nullptr);  // no file: a box, never a crash
    EXPECT_EQ(box.img->w, 8);
    EXPECT_EQ(box.advance, 8);
    EXPECT_EQ(utf8_decode("a\xE3\x81\x82\xFF"), (std::vector<uint32_t>{'a', 0x3042, 0xFFFD}));
    font_set_hex_dir("/usr/share/unifont");
    font_catalog_load(data_dir());
}

}  // namespace
