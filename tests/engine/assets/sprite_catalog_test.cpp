// The sprite catalogue: fragments and overrides, placeholders, PNG strips, lazy pictures,
// the check that every sprite name in the game's code is catalogued, and catalogue files of
// the plain shape read without the JSON reader.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/assets/catalog_check.h"
#include "engine/assets/catalog_flat.h"
#include "engine/audio/audio.h"
#include "engine/io/json.h"
#include "engine/render/font.h"
#include "engine/assets/image_io.h"
#include "engine/assets/sprite.h"
#include "engine/assets/sprite_index.h"
#include "engine/assets/sprite_memory.h"
#include "engine/base/paths.h"
#include "engine/render/draw_basic.h"
#include "engine/render/sprite_query.h"
#include "tests/engine/core/alloc_counter.h"
#include "tests/support/test_dir.h"

using namespace eng;
namespace fs = std::filesystem;

namespace {

// The catalogue is shared by the whole process, so each test loads one from a folder named after
// itself. SetUp clears what an earlier run left there and writes one base file and three
// fragments; a test that needs other entries overwrites sprites.json before it loads.
class SpriteCatalog : public testing::Test {
protected:
    std::string dir;
    void SetUp() override {
        dir = testing::TempDir() + "/sprite_catalog_" +
              testing::UnitTest::GetInstance()->current_test_info()->name();
        fs::remove_all(dir);
        fs::create_directories(dir + "/sprites.d");
        fs::create_directories(dir + "/sprites");
        // The bbox list runs left, top, right, bottom: [2, 1, 13, 6] must come out as bbox_left 2
        // and bbox_bottom 6. spr_shared is here so that a fragment has something to override.
        write("sprites.json", R"({
            "spr_box": {"width": 16, "height": 8, "frames": 3, "xorigin": 8, "yorigin": 4,
                        "bbox": [2, 1, 13, 6], "mask": "precise", "speed": 0.5,
                        "source": "given"},
            "spr_shared": {"width": 4, "height": 4}
        })");
        write("sprites.d/b_late.json", R"({"spr_shared": {"width": 10, "height": 2}})");
        // spr_bad is a number where an object belongs. The entry must be dropped with a warning
        // while its neighbour spr_frag in the same file still loads.
        write("sprites.d/a_early.json", R"({"spr_frag": {"width": 5, "height": 5},
                                            "spr_bad": 7})");
        // This text does not parse at all. It must cost a warning, not the load of the other
        // files.
        write("sprites.d/broken.json", "{ not json");
    }
    // Loads the shipped catalogue again, so that later tests in the process do not meet this
    // test's sprites.
    void TearDown() override { sprite_catalog_load(data_dir()); }
    void write(const std::string& rel, const std::string& text) {
        // The stream is a temporary, so the file is flushed and closed at the end of this
        // statement and a load right after it sees the whole text.
        std::ofstream(dir + "/" + rel) << text;
    }
};

TEST_F(SpriteCatalog, MergesFragmentsLaterOverridesWithWarning) {
    // The count is of distinct names: spr_shared is defined twice but counts once, and spr_bad
    // does not count.
    EXPECT_EQ(sprite_catalog_load(dir), 3);  // spr_box, spr_shared, spr_frag
    int shared = sprite_find("spr_shared");
    ASSERT_GE(shared, 0);
    EXPECT_EQ(sprite_get(shared)->width, 10);  // the later fragment wins
    EXPECT_EQ(sprite_get(shared)->height, 2);
    EXPECT_GE(sprite_find("spr_frag"), 0);
    EXPECT_EQ(sprite_find("spr_bad"), -1);
    EXPECT_EQ(sprite_find("spr_missing"), -1);
    // Ids outside the catalogue, below or above, give a null pointer instead of reading out of
    // range.
    EXPECT_EQ(sprite_get(-1), nullptr);
    EXPECT_EQ(sprite_get(99999), nullptr);
    const auto& w = sprite_catalog_warnings();
    // Looks for a part of a message in all warnings, so the tests fix the key words and not the
    // full wording or the order.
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
    // sprite_info gives the catalogue data without making pictures; sprite_get further down makes
    // them. The order matters here, since the empty frames can only be seen before the first
    // sprite_get.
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
    // Pixels are 0xAARRGGBB, so a shift by 24 leaves the alpha. In the 16 by 8 box (0, 0) lies on
    // the outline and (8, 6) inside it, one row above the bottom edge at row 7.
    uint32_t edge = f.at(0, 0), fill = f.at(8, 6);
    EXPECT_EQ(edge >> 24, 255u);
    EXPECT_GT(fill >> 24, 0u);
    EXPECT_LT(fill >> 24, 255u);  // semi-opaque box
    EXPECT_LT(edge & 255, fill & 255);  // darker outline
    EXPECT_NE(s->frames[0].px, s->frames[1].px);  // the frame number differs
    ASSERT_EQ(s->masks.size(), 3u);
    // The mask of a placeholder is solid over the whole box, although its fill is only
    // semi-opaque.
    EXPECT_TRUE(std::all_of(s->masks[0].begin(), s->masks[0].end(), [](uint8_t m) { return m; }));
    // Same name, same colour: placeholders are stable between runs.
    uint32_t again = fill;
    // The reload may invalidate info, s and f, which point into the catalogue. From here on only
    // the colour copied into again is compared.
    sprite_catalog_load(dir);
    EXPECT_EQ(sprite_get(sprite_find("spr_box"))->frames[1].at(8, 6), again);
}

TEST_F(SpriteCatalog, PngStripReplacesThePlaceholder) {
    // Two frames of 3 by 2 lie side by side in one picture of 6 by 2. Columns 0 to 2 are opaque
    // red, 3 and 4 half-transparent blue, and 5 is empty, which makes it column 2 of the second
    // frame.
    Image strip;
    strip.w = 6;
    strip.h = 2;
    strip.px.assign(12, 0);
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 6; ++x)
            strip.px[size_t(y * 6 + x)] = x < 3 ? 0xFFFF0000u : (x == 5 ? 0u : 0x800000FFu);
    // The entry claims 9 by 9 on purpose. The true frame width is 6 / 2 = 3, so a 9 anywhere later
    // would mean the catalogue had won over the picture.
    write("sprites.json", R"({"spr_strip": {"width": 9, "height": 9, "frames": 2,
                                             "mask": "precise"}})");
    ASSERT_TRUE(write_png(strip, dir + "/sprites/spr_strip.png"));
    sprite_catalog_load(dir);
    int i = sprite_find("spr_strip");
    // The picture's size is already known here, before sprite_get has been called for this sprite.
    EXPECT_EQ(sprite_info(i)->width, 3);  // the picture decides the size
    const Sprite* s = sprite_get(i);
    EXPECT_FALSE(s->placeholder);
    ASSERT_EQ(s->frames.size(), 2u);
    EXPECT_EQ(s->frames[0].at(2, 1), 0xFFFF0000u);
    EXPECT_EQ(s->frames[1].at(0, 0), 0x800000FFu);
    // Box edges are inclusive: a frame 3 pixels wide ends at column 2.
    EXPECT_EQ(s->bbox_right, 2);
    // A mask holds one byte a pixel, so index 2 of frame 1 is x = 2 in the top row. The next check
    // shows that alpha 0x80 still counts as solid.
    EXPECT_EQ(s->masks[1][2], 0);  // the transparent column
    EXPECT_EQ(s->masks[1][0], 1);
}

TEST_F(SpriteCatalog, RuntimeSpritesDuplicateAndDelete) {
    sprite_catalog_load(dir);
    int box = sprite_find("spr_box");
    // A copy gets an id of its own, and looking up the name must go on giving the original, not
    // the copy.
    int copy = sprite_duplicate(box);
    ASSERT_GE(copy, 0);
    EXPECT_NE(copy, box);
    // Changing the origin of the copy shows whether the two share their data: the original has to
    // keep 8.
    sprite_get_mutable(copy)->xorigin = 1;
    EXPECT_EQ(sprite_get(box)->xorigin, 8);  // the original is untouched
    EXPECT_EQ(sprite_find("spr_box"), box);
    sprite_delete(copy);
    // After the delete the id must answer as unknown, with a null pointer from sprite_get like an
    // id that never existed.
    EXPECT_FALSE(sprite_exists(copy));
    EXPECT_EQ(sprite_get(copy), nullptr);
    // A file that cannot be read adds no sprite and gives -1, the same answer as a failed
    // sprite_find.
    EXPECT_EQ(sprite_add_file(dir + "/nope.png", 1, 0, 0), -1);
}

TEST_F(SpriteCatalog, LoadingThousandsIsLazy) {
    // Builds one large object by hand, with a comma before each entry but the first. Made in full,
    // its pictures would take 5000 x 4 x 640 x 480 x 4 bytes, about 24 GB, so an eager load could
    // hardly go unnoticed.
    std::string big = "{";
    for (int i = 0; i < 5000; ++i)
        big += (i ? ",\"spr_n" : "\"spr_n") + std::to_string(i) +
               "\": {\"width\": 640, \"height\": 480, \"frames\": 4}";
    big += "}";
    write("sprites.json", big);
    // The 5000 entries replace the base file, so spr_box is gone; the other two are spr_shared and
    // spr_frag from the fragments.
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
    // Two frames of 2 by 2. The values 1, 2 and 3 have alpha 0 but a non-zero blue byte, so the
    // strip mixes opaque, half-transparent and clear pixels.
    strip.px = {0xFF102030u, 0, 0x80FFFFFFu, 0xFF000001u, 1, 2, 3, 0xFFABCDEFu};
    write("sprites.json", R"({"spr_strip": {"width": 9, "height": 9, "frames": 2, "mask": "precise"},
                              "spr_a": {"width": 32, "height": 16, "frames": 3},
                              "spr_b": {"width": 20, "height": 20, "mask": "precise"}})");
    ASSERT_TRUE(write_png(strip, dir + "/sprites/spr_strip.png"));
    sprite_catalog_load(dir);
    const int st = sprite_find("spr_strip"), a = sprite_find("spr_a"), b = sprite_find("spr_b");
    // Flattens frames, masks, size and the far corner of the box into one list, so that a single
    // comparison covers everything a remade picture could get wrong. Its sprite_get makes the
    // pictures if need be and also counts as asking for them.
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
    // That is (1536 + 400 + 8) pixels of 4 bytes, 7776 bytes at least. It is a lower bound, as the
    // total may hold more than the frames.
    EXPECT_GE(all, (32u * 16 * 3 + 20 * 20 + 2 * 2 * 2) * 4);
    // A release keeps what was asked for since the previous release. All three sprites were asked
    // for just above, so this one frees nothing and only starts a new period.
    sprite_release_unused();  // the room entered: everything was asked for in the one before
    EXPECT_EQ(sprite_picture_bytes(), all);
    // This call is the only request in the new period, which is why spr_a alone outlives the next
    // release.
    sprite_get(a);
    EXPECT_EQ(sprite_release_unused(), 2);  // the strip and spr_b were not asked for since
    EXPECT_EQ(sprite_picture_bytes(), size_t(32 * 16 * 3 * 4));
    // The width stays 4 / 2 = 2 and does not fall back to the 9 of the catalogue entry when the
    // pixels go.
    EXPECT_EQ(sprite_info(st)->width, 2);  // what the picture said stays known
    // Asking again remakes the strip and spr_b from their sources; spr_a was kept and must not
    // have changed either.
    EXPECT_EQ(pictures(st), strip_was);
    EXPECT_EQ(pictures(b), b_was);
    EXPECT_EQ(pictures(a), a_was);
    // A picture written to at run time is the game's own now.
    sprite_get_mutable(a)->frames[0].px[0] = 0xFF00FF00u;
    // Nothing asks for a sprite between these releases. An unchanged picture would pass the first
    // and be gone after the second, so the third leaves no doubt that the written one is kept.
    for (int room = 0; room < 3; ++room) sprite_release_unused();
    EXPECT_EQ(sprite_get(a)->frames[0].px[0], 0xFF00FF00u);
    EXPECT_TRUE(sprite_get(st) && sprite_get(b));
}

// Boxes, sizes and frame counts are what collisions and animation read every frame of every
// instance: once a picture has gone they must not make it again (nor allocate) to answer.
TEST_F(SpriteCatalog, LetGoPicturesAreNotMadeAgainForTheirBoxOrSize) {
    Image strip;
    strip.w = 6;
    strip.h = 3;
    strip.px.assign(18, 0xFF204060u);
    write("sprites.json", R"({"spr_strip": {"width": 9, "height": 9, "frames": 2},
                              "spr_plain": {"width": 20, "height": 10, "frames": 4, "xorigin": 3,
                                            "bbox": [1, 2, 17, 8], "source": "given"}})");
    ASSERT_TRUE(write_png(strip, dir + "/sprites/spr_strip.png"));
    sprite_catalog_load(dir);
    const int st = sprite_find("spr_strip"), pl = sprite_find("spr_plain");
    // Makes both pictures. Letting them go then takes two releases: the first ends the period in
    // which they were asked for, the second frees them.
    ASSERT_TRUE(sprite_get(st) && sprite_get(pl));
    sprite_release_unused();
    EXPECT_EQ(sprite_release_unused(), 2);
    ASSERT_EQ(sprite_picture_bytes(), 0u);
    // Holds only ints, so filling one allocates nothing and can be done while allocations are
    // counted. The defaulted comparison lets a check take all eight answers at once.
    struct Seen {
        int w, h, n, xo, l, t, r, b;
        bool operator==(const Seen&) const = default;
    };
    auto ask = [](int i) {
        return Seen{sprite_get_width(i),  sprite_get_height(i),      sprite_get_number(i),      sprite_get_xoffset(i),
                    sprite_get_bbox_left(i), sprite_get_bbox_top(i), sprite_get_bbox_right(i), sprite_get_bbox_bottom(i)};
    };
    // Only the queries run between start and stop. The checks come afterwards, because the test
    // library may allocate for itself.
    alloc_counter::start();
    const Seen strip_seen = ask(st), plain_seen = ask(pl);
    EXPECT_EQ(alloc_counter::stop(), 0);
    EXPECT_EQ(sprite_picture_bytes(), 0u);
    // The strip's size is the picture's (3 × 3 a frame), not the catalogue's 9 × 9.
    EXPECT_EQ(strip_seen, (Seen{3, 3, 2, 0, 0, 0, 2, 2}));
    // Without a picture file the answers are those of the entry: size, origin 3 and the box as
    // given.
    EXPECT_EQ(plain_seen, (Seen{20, 10, 4, 3, 1, 2, 17, 8}));
    // Made again when drawn, they answer alike.
    ASSERT_TRUE(sprite_get(st) && sprite_get(pl));
    EXPECT_EQ(ask(st), strip_seen);
    EXPECT_EQ(ask(pl), plain_seen);
}

// Naming a sprite (as a state dump does for every instance) makes none of its pictures and
// does not keep them past the next room change.
TEST_F(SpriteCatalog, NamingASpriteKeepsNoPicture) {
    write("sprites.json", R"({"spr_a": {"width": 32, "height": 16, "frames": 3},
                              "spr_b": {"width": 20, "height": 20}})");
    sprite_catalog_load(dir);
    const int a = sprite_find("spr_a"), b = sprite_find("spr_b");
    EXPECT_EQ(sprite_name_of(a), "spr_a");
    EXPECT_EQ(sprite_name_of(-1), "");
    // spr_a has been looked up and named but has no pixels yet.
    EXPECT_EQ(sprite_picture_bytes(), 0u);
    sprite_get(b);
    // spr_b was asked for just before, so this release keeps it. It goes at the next one unless
    // something asks for it in between, and naming it does not count.
    sprite_release_unused();  // the room entered
    EXPECT_EQ(sprite_name_of(b), "spr_b");
    EXPECT_EQ(sprite_release_unused(), 1);  // named only since: let go all the same
    EXPECT_EQ(sprite_picture_bytes(), 0u);
}

// Every sprite named in the game's sources must be catalogued.
TEST(SpriteNamesInCode, AreAllCatalogued) {
    std::string game = std::string(eng::source_dir()) + "/game";
    // Maps each sprite name to the files that use it. The names go to the check, the files into
    // the failure message.
    auto uses = scan_sprite_uses(game);
    // With no names found there is nothing to check, so the test is reported as skipped and not as
    // passed.
    if (uses.empty()) GTEST_SKIP() << "no game sources yet";
    std::vector<std::string> names;
    for (const auto& [name, files] : uses) names.push_back(name);
    // The check is against the shipped catalogue, so it has to be loaded first.
    sprite_catalog_load(data_dir());
    std::vector<std::string> missing = uncatalogued_sprites(names);
    EXPECT_TRUE(missing.empty()) << "(" << names.size() << " names scanned under game/)\n"
                                 << describe_uncatalogued(missing, uses);
}

// The area is the first folder below the scanned root. spr_rock is used in two areas, so it must
// be listed under both, each time with that area's files.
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

    // spr_face is used too but not passed as missing, so the message must leave it out.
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
    // The search starts at the text heading, so a match proves that the line stands in that
    // section and not under overworld.
    EXPECT_NE(msg.find("    spr_rock  text/c.cpp\n", tx), std::string::npos) << msg;
    EXPECT_EQ(msg.find("spr_face"), std::string::npos) << msg;  // catalogued names stay out
    EXPECT_EQ(describe_uncatalogued({}, uses), "");
}

// A quoted name and a bare identifier both count. myspr_two does not, as spr_ is not at its start;
// spr_face_ does not, as it is only a prefix to which code adds the rest; and the .txt file is not
// scanned. A folder that does not exist gives an empty list.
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
    // f_none names a file that does not exist, yet the font is still in the catalogue and answers
    // with box glyphs.
    int hex = font_find("f_hex"), none = font_find("f_none");
    ASSERT_GE(hex, 0);
    Glyph a = font_glyph(hex, 'A');
    ASSERT_NE(a.img, nullptr);
    // The A has 32 hex digits for 16 rows, two digits or 8 pixels a row. U+3042 has 64 digits, so
    // four digits or 16 pixels a row.
    EXPECT_EQ(a.img->w, 8);
    EXPECT_EQ(a.img->h, 16);
    EXPECT_EQ(a.img->at(3, 4) >> 24, 255u);  // row 4 is 0x18: columns 3 and 4
    EXPECT_EQ(a.img->at(0, 4), 0u);
    // With "advance" set to "glyph" the step follows the width of each glyph, 8 here and 16 for
    // the wide one. f_none has a fixed 8.
    EXPECT_EQ(a.advance, 8);
    Glyph wide = font_glyph(hex, 0x3042);
    EXPECT_EQ(wide.img->w, 16);
    EXPECT_EQ(wide.advance, 16);
    Glyph box = font_glyph(none, 'Z');
    ASSERT_NE(box.img, nullptr);  // no file: a box, never a crash
    EXPECT_EQ(box.img->w, 8);
    EXPECT_EQ(box.advance, 8);
    // E3 81 82 decodes to 0x3000 + 0x40 + 0x02 = 0x3042. The byte FF cannot occur in UTF-8 and
    // becomes one replacement character U+FFFD.
    EXPECT_EQ(utf8_decode("a\xE3\x81\x82\xFF"), (std::vector<uint32_t>{'a', 0x3042, 0xFFFD}));
    // The hex folder and the font catalogue are shared with other tests, so both are pointed away
    // from the test folder at the end.
    font_set_hex_dir("/usr/share/unifont");
    font_catalog_load(data_dir());
}

}  // namespace

// ---- catalogue files of the plain shape, read without the JSON reader ----
// What they give must be what the JSON reader gives (names, order, numbers to the bit, texts,
// lists), anything else must be left to the JSON reader, and a catalogue must come out the same
// whichever reader took a file.

namespace {

// Compares the bytes because == holds 0.0 and -0.0 equal. The JSON reader takes the text -0 as the
// integer 0, so the flat reader has to give a positive zero there.
bool same_bits(double a, double b) { return std::memcmp(&a, &b, sizeof a) == 0; }

// Every entry and field of `flat` against the JSON reader's document of the same text.
template <class J>
void expect_as_json_reads(const FlatCatalog& flat, const std::string& text, const std::string& what) {
    J j;
    std::string err;
    ASSERT_TRUE(json_parse_text(text, what, j, err)) << err;
    ASSERT_EQ(flat.entries.size(), j.size()) << what;
    size_t k = 0;
    for (auto it = j.begin(); it != j.end(); ++it, ++k) {
        const FlatEntry& fe = flat.entries[k];
        ASSERT_EQ(fe.name, it.key()) << what << " entry " << k;
        const auto& obj = it.value();
        for (auto f = obj.begin(); f != obj.end(); ++f) {
            const FlatValue* v = fe.fields.find(f.key());
            ASSERT_NE(v, fe.fields.end()) << what << ": " << it.key() << "." << f.key();
            // Numbers are compared as doubles, since a flat value keeps just that:
            // 123456789012345678 has to round to 123456789012345680 in both readers. The word
            // template before get is needed because J is a template parameter.
            auto same = [&](const FlatValue& a, const J& b) {
                if (b.is_number()) return a.is_number() && same_bits(a.d, b.template get<double>());
                if (b.is_string()) return a.is_string() && a.s == b.template get<std::string>();
                if (b.is_null()) return a.is_null();
                return b.is_boolean() && a.kind == FlatValue::boolean;
            };
            if (f.value().is_array()) {
                ASSERT_TRUE(v->is_array()) << what << ": " << f.key();
                ASSERT_EQ(v->size(), f.value().size());
                for (size_t i = 0; i < v->size(); ++i)
                    EXPECT_TRUE(same((*v)[i], f.value()[i])) << what << ": " << f.key() << "[" << i << "]";
            } else {
                EXPECT_TRUE(same(*v, f.value())) << what << ": " << it.key() << "." << f.key();
            }
        }
        // A field that is not there gives the end position, which callers must test for before
        // they read the value.
        EXPECT_EQ(fe.fields.find("no_such_field"), fe.fields.end());
    }
}

TEST(FlatCatalogue, PlainFilesReadAsTheJsonReaderReadsThem) {
    // Each text is one the flat reader must accept. Among the numbers are the largest double, the
    // smallest subnormal, one just below the smallest normal, and 9007199254740993.0, which lies
    // halfway between two doubles and rounds to 9007199254740992.
    const char* plain[] = {
        "{}",
        " \n\t{ } \r\n",
        R"({"spr_b": {"width": 16, "height": 8}, "spr_a": {"frames": 3}})",
        // numbers: signs, fractions, exponents, the shortest and the nearest doubles
        R"({"s": {"a": -0, "b": 0.1, "c": 1e-7, "d": -2.5E+3, "e": 123456789012345678,
                  "f": 0.30000000000000004, "g": 1.7976931348623157e308, "h": 5e-324,
                  "i": 2.2250738585072011e-308, "j": 9007199254740993.0}})",
        R"({"s": {"bbox": [0, 24, 18, 37], "empty": [], "mixed": [1, "two", true, null]}})",
        R"({"s": {"file": null, "on": true, "off": false, "source": "placeholder", "t": ""}})",
        R"({"x": {}, "y": {"k": 1}})",
    };
    for (const char* text : plain) {
        FlatCatalog by_name, in_file;
        // The arguments after the text are the most entries allowed, the name of a wrapper object
        // that is to be declined, and whether entries are sorted by name. In the third text spr_b
        // comes first in the file, so only the sorted read puts spr_a first.
        ASSERT_TRUE(by_name.read(text, 100, "sprites", true)) << text;
        ASSERT_TRUE(in_file.read(text, 100, "sprites", false)) << text;
        expect_as_json_reads<nlohmann::json>(by_name, text, text);
        expect_as_json_reads<nlohmann::ordered_json>(in_file, text, text);
    }
    // The shipped catalogues, where they are plain (they all are today).
    for (const char* folder : {"sprites.d", "sounds.d", "music.d"}) {
        for (const auto& p : fs::directory_iterator(fs::path(source_dir()) / "data" / folder)) {
            // Opened as binary so that both readers get the exact bytes of the file, line ends
            // included.
            std::ifstream in(p.path(), std::ios::binary);
            std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
            FlatCatalog by_name, in_file;
            // A shipped file may be declined without failing the test. If it is accepted, it has
            // to read just as the JSON reader reads it.
            if (by_name.read(text, 1u << 20, "sprites", true))
                expect_as_json_reads<nlohmann::json>(by_name, text, p.path().string());
            if (in_file.read(text, 1u << 20, "sounds", false))
                expect_as_json_reads<nlohmann::ordered_json>(in_file, text, p.path().string());
        }
    }
}

TEST(FlatCatalogue, OtherShapesAreLeftToTheJsonReader) {
    // Some of these are valid JSON and some are broken. The flat reader need not tell them apart:
    // it declines both and leaves the verdict to the JSON reader.
    const struct {
        const char* why;
        std::string text;
    } declined[] = {
        {"empty", ""},
        {"a list at the top", "[]"},
        {"cut short", R"({"s": {"w": 1})"},
        {"an escape", R"({"s": {"t": "a\"b"}})"},
        {"an escaped name", R"({"s\u0041": {}})"},
        {"text beyond ASCII", "{\"s\": {\"t\": \"caf\xc3\xa9\"}}"},
        {"a control character", "{\"s\": {\"t\": \"a\tb\"}}"},
        {"a nested object", R"({"s": {"o": {"w": 1}}})"},
        {"a nested list", R"({"s": {"l": [[1]]}})"},
        {"an entry not an object", R"({"s": 7})"},
        {"a repeated entry", R"({"s": {"w": 1}, "t": {}, "s": {"w": 2}})"},
        {"a repeated field", R"({"s": {"w": 1, "w": 2}})"},
        {"the wrapper", R"({"sprites": {"w": 1}})"},
        {"a byte-order mark", "\xEF\xBB\xBF{}"},
        {"text after the object", R"({} {})"},
        {"a trailing comma", R"({"s": {"w": 1,}})"},
        {"a leading zero", R"({"s": {"w": 01}})"},
        {"a bare sign", R"({"s": {"w": -}})"},
        {"a bare point", R"({"s": {"w": 1.}})"},
        {"a whole number past 64 bits", R"({"s": {"w": 123456789012345678901}})"},
        {"a number past the doubles", R"({"s": {"w": 1e400}})"},
        {"a comment", "{/* c */}"},
        {"a misspelt word", R"({"s": {"w": nul}})"},
        {"more entries than allowed", R"({"a": {}, "b": {}, "c": {}, "d": {}})"},
    };
    for (const auto& c : declined) {
        FlatCatalog by_name, in_file;
        // The limit is 3 entries. The repeated entry case has exactly three, so it is the second
        // "s" that is declined and not the count; the last case, with four, is over the limit.
        EXPECT_FALSE(by_name.read(c.text, 3, "sprites", true)) << c.why;
        EXPECT_FALSE(in_file.read(c.text, 3, "sprites", false)) << c.why;
        // A text can go wrong after good entries, as the one cut short does. Those must not be
        // left behind, or a caller could take half a file for a whole one.
        EXPECT_TRUE(by_name.entries.empty()) << c.why;
    }
}

// The same entries in a plain file and in one the JSON reader takes (an escaped text in a
// field nobody reads) give the same sprites and sounds, and the same messages.
class EitherReader : public testing::Test {
protected:
    fs::path dir;
    void SetUp() override {
        dir = fresh_test_dir("flat_catalogue_");
        for (const char* d : {"sprites.d", "sprites", "sounds.d", "snd"}) fs::create_directories(dir / d);
        // Writes an empty file, so snd_real has a file under its name while snd_b and snd_a have
        // none.
        std::ofstream(dir / "snd" / "snd_real.wav") << "";
    }
    void TearDown() override {
        // The shared sprite and sound state is put back before the folder goes, so nothing is left
        // pointing into it.
        sprite_catalog_load(data_dir());
        audio_reset();
        fs::remove_all(dir);
    }
    void write(const std::string& rel, const std::string& text) const {
        std::ofstream(dir / rel, std::ios::binary) << text;
    }
};

TEST_F(EitherReader, ACatalogueComesOutTheSame) {
    // spr_z is well formed. The other two carry odd values: a fractional width, a huge height, a
    // box of two numbers, text for a speed, a box beyond the sprite. How they are corrected is not
    // fixed here, only that both readers lead to the same result.
    const std::string sprites = R"(
        "spr_z": {"width": 16, "height": 8, "frames": 3, "xorigin": -8, "yorigin": 4,
                  "bbox": [2, 1, 13, 6], "mask": "precise", "speed": 0.25, "source": "given"},
        "spr_a": {"width": 2.5, "height": 9999999, "bbox": [1, 2], "mask": 3, "speed": "fast"},
        "spr_m": {"width": 40, "height": 30, "bbox": [-5, 0, 99, 12], "frames": 2})";
    // Mixed in the same way: a path that leaves the folder, a negative gain and text for a length.
    // The names are not in alphabetical order, so a difference in ordering would show in the ids.
    const std::string sounds = R"(
        "snd_b": {"file": null, "group": 1, "gain": 0.5, "length": 0.12, "source": "placeholder"},
        "snd_a": {"file": "../out.wav", "group": 9, "gain": -1, "length": "long"},
        "snd_real": {"gain": 2})";
    struct Seen {
        std::vector<std::string> sprites, sounds, warnings;
    };
    // Writes the catalogue, loads it and copies all that can be seen into plain strings. The copy
    // is needed because the second call replaces both the files and the loaded catalogues.
    auto load = [&](bool plain) {
        fs::remove_all(dir / "sprites.d");
        fs::remove_all(dir / "sounds.d");
        fs::create_directories(dir / "sprites.d");
        fs::create_directories(dir / "sounds.d");
        // One escaped quote makes the flat reader decline the whole file, so all its entries go
        // through the JSON reader. The extra entry is last both in the file and by name
        // (spr_zz_note sorts after spr_z), so it does not shift the ids of the others.
        const std::string extra = plain ? "" : R"(, "spr_zz_note": {"note": "say \"hi\""})";
        const std::string extra_snd = plain ? "" : R"(, "snd_zz_note": {"note": "say \"hi\""})";
        write("sprites.json", "{" + sprites + extra + "}");
        // This fragment stays plain in both runs. It overrides spr_m, which also brings a warning
        // to compare.
        write("sprites.d/late.json", R"({"spr_m": {"width": 12, "height": 6}})");
        write("sounds.json", "{" + sounds + extra_snd + "}");
        Seen seen;
        sprite_catalog_load(dir.string());
        for (const char* name : {"spr_z", "spr_a", "spr_m"}) {
            const int id = sprite_find(name);
            const Sprite* s = sprite_info(id);
            // A missing sprite is noted as a line of text, so a name lost by one reader shows up
            // as a difference and not as a null access.
            if (!s) {
                seen.sprites.push_back(std::string(name) + " missing");
                continue;
            }
            // One line per sprite, so a failure prints readable text. The speed 0.25 appears as
            // 0.250000, as std::to_string writes six decimals. The id is included to catch a
            // change in order.
            seen.sprites.push_back(name + (" #" + std::to_string(id)) + " " + std::to_string(s->width) + "x" +
                                   std::to_string(s->height) + "x" + std::to_string(s->frame_count) + " o" +
                                   std::to_string(s->xorigin) + "," + std::to_string(s->yorigin) + " b" +
                                   std::to_string(s->bbox_left) + "," + std::to_string(s->bbox_top) + "," +
                                   std::to_string(s->bbox_right) + "," + std::to_string(s->bbox_bottom) +
                                   " m" + std::to_string(int(s->mask)) + " v" + std::to_string(s->speed) +
                                   (s->given ? " given" : ""));
        }
        sound_catalog_load(dir.string());
        for (const char* name : {"snd_b", "snd_a", "snd_real"}) {
            const int id = sound_find(name);
            seen.sounds.push_back(std::string(name) + " #" + std::to_string(id) + " g" +
                                  std::to_string(sound_get_group(id)) + " " +
                                  std::to_string(sound_get_length(id)) +
                                  (sound_is_placeholder(id) ? " placeholder" : " file"));
        }
        // Sprite warnings come first and sound warnings after, in the order given, so the
        // comparison covers their order as well as their text.
        for (const auto& w : sprite_catalog_warnings()) seen.warnings.push_back(w);
        for (const auto& w : sound_catalog_warnings()) seen.warnings.push_back(w);
        return seen;
    };
    const Seen plain = load(true), other = load(false);
    EXPECT_EQ(plain.sprites, other.sprites);
    EXPECT_EQ(plain.sounds, other.sounds);
    EXPECT_EQ(plain.warnings, other.warnings);
    // Guards the check above: two empty lists would be equal too and prove nothing about the
    // messages.
    EXPECT_FALSE(plain.warnings.empty());
}

}  // namespace
