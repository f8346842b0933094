// Room files are Tiled maps: what the loader makes of each feature of the format, from
// small fixture maps under tests/fixtures/ (written by tests/fixtures/rooms/make_fixtures.py).
#include <gtest/gtest.h>
#include "engine/base/paths.h"

#include <algorithm>
#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

#include "engine/assets/sprite.h"
#include "engine/assets/sprite_index.h"
#include "engine/core/room.h"
#include "engine/core/world.h"
#include "engine/render/render_batch.h"
#include "engine/render/surface.h"
#include "engine/assets/image.h"

namespace {

// Built from the source folder, so the tests do not depend on the folder they are started from.
std::string fixture(const std::string& name) {
    return std::string(eng::source_dir()) + "/tests/fixtures/rooms/" + name;
}

// The error explains a load that failed. The notes collect what was skipped or ignored in a load
// that still succeeded, so a test for a clean load has to look at both.
struct Loaded {
    bool ok = false;
    std::string error;
    std::vector<std::string> notes;
    eng::RoomData room;
};

// Calls the file loader directly, with no room order around it, so a test that wants the room to
// have a certain name sets it itself.
Loaded load(const std::string& name) {
    Loaded l;
    l.ok = eng::load_room_file(fixture(name), l.room, l.error, &l.notes);
    return l;
}

// One line per tile, sorted by position (chunks may come in any order).
std::string describe(const eng::Layer& layer) {
    std::vector<std::string> lines;
    for (const eng::Tile& t : layer.tiles) {
        std::ostringstream o;
        // A tile keeps only an index into its layer's list of sheets, so it means nothing without
        // that layer.
        o << layer.tile_sheets[size_t(t.sheet)] << " " << t.x << "," << t.y << " from " << t.src_x << ","
          << t.src_y << " " << t.w << "x" << t.h;
        if (t.flip_h) o << " h";
        if (t.flip_v) o << " v";
        if (t.flip_d) o << " d";
        // The drawn size is written only if it is set; a dw of 0 means the tile is drawn at its
        // source size.
        if (t.dw > 0) o << " drawn " << t.dw << "x" << t.dh;
        lines.push_back(o.str());
    }
    // Sorts by row, then column, as numbers. Sorted as text, "16,8" would come before "8,8". The
    // position is read after the first space, so sheet names here must not contain one.
    std::sort(lines.begin(), lines.end(), [](const std::string& a, const std::string& b) {
        auto key = [](const std::string& s) {
            int x = 0, y = 0;
            std::sscanf(s.c_str() + s.find(' ') + 1, "%d,%d", &x, &y);
            return std::pair(y, x);
        };
        return key(a) < key(b);
    });
    std::string out;
    for (const auto& l : lines) out += l + "\n";
    return out;
}

// Gives the first layer of that name, or null. The pointer reaches into the room, so the room must
// outlive it and its layer list must not change meanwhile.
const eng::Layer* layer(const eng::RoomData& r, const std::string& name) {
    for (const auto& l : r.layers)
        if (l.name == name) return &l;
    return nullptr;
}

// Works like layer() above: first match or null, pointing into the room passed in.
const eng::PlacedInstance* placed(const eng::RoomData& r, const std::string& name) {
    for (const auto& p : r.instances)
        if (p.name == name) return &p;
    return nullptr;
}

// The fixtures' 4×2 grid of 8×8 tiles from a 2×2 sheet, with every kind of flip.
const char* const kGrid =
    "tiles_fixture 0,0 from 0,0 8x8\n"
    "tiles_fixture 8,0 from 8,0 8x8\n"
    "tiles_fixture 24,0 from 8,8 8x8\n"
    "tiles_fixture 0,8 from 0,8 8x8 h\n"
    "tiles_fixture 8,8 from 8,8 8x8 v\n"
    "tiles_fixture 16,8 from 0,0 8x8 d\n"
    "tiles_fixture 24,8 from 8,0 8x8 h d\n";

TEST(RoomTiled, TileDataReadsTheSameInEveryEncoding) {
    // All seven files must give the same seven tiles. The grid has eight cells, but the one at
    // 16,0 is empty and yields no line.
    for (const char* name : {"tiles_csv.json", "tiles_base64.json", "tiles_zlib.json", "tiles_gzip.json",
                             "tiles_zstd.json", "tiles_infinite.json", "tileset_external.json"}) {
        Loaded l = load(name);
        ASSERT_TRUE(l.ok) << name << ": " << l.error;
        // A load can succeed and still have skipped something, so any note counts as a failure
        // here.
        for (const auto& n : l.notes) ADD_FAILURE() << name << ": " << n;
        const eng::Layer* g = layer(l.room, "ground");
        ASSERT_NE(g, nullptr) << name;
        EXPECT_EQ(g->kind, eng::LayerKind::tiles) << name;
        EXPECT_EQ(describe(*g), kGrid) << name;
        // The tiles cover only 32 by 16 pixels, so the room's size cannot come from how far they
        // reach.
        EXPECT_EQ(l.room.width, 320) << name;
        EXPECT_EQ(l.room.height, 240) << name;
    }
}

TEST(RoomTiled, ImageCollectionTilesStandOnTheirCellsBottomLeft) {
    Loaded l = load("tileset_collection.json");
    ASSERT_TRUE(l.ok) << l.error;
    // These tiles are larger than their 8-pixel cells and grow upwards from the cell's bottom
    // edge. In the first row that edge is at 8, so the lamp's top is 8 - 32 = -24 and the crate's
    // is 8 - 16 = -8.
    EXPECT_EQ(describe(*layer(l.room, "ground")),
              "spr_lamp 0,-24 from 0,0 16x32\n"
              "spr_crate 8,-8 from 0,0 24x16\n");
}

TEST(RoomTiled, ATilesetOutsideTheDataFolderIsNotRead) {
    Loaded l = load("tileset_outside.json");
    // A refused tileset does not fail the room: the layer is kept without tiles and a note says
    // why.
    ASSERT_TRUE(l.ok) << l.error;
    EXPECT_TRUE(layer(l.room, "ground")->tiles.empty());
    ASSERT_FALSE(l.notes.empty());
    EXPECT_NE(l.notes[0].find("outside the data folder"), std::string::npos) << l.notes[0];
}

TEST(RoomTiled, GroupsAddOffsetsMultiplyOpacityAndHideTheirChildren) {
    Loaded l = load("groups.json");
    ASSERT_TRUE(l.ok) << l.error;
    struct Case {
        const char* name;
        double x, y, alpha;
        bool visible;
    };
    // The expected values are those after the groups are applied. The second case is hidden
    // although the groups' opacity still gives it an alpha, so the two are carried separately.
    for (Case c : {Case{"shown", 10, 20, 0.25, true}, {"deep", 11, 22, 0.5, false}}) {
        const eng::Layer* L = layer(l.room, c.name);
        ASSERT_NE(L, nullptr) << c.name;
        EXPECT_EQ(L->x, c.x) << c.name;
        EXPECT_EQ(L->y, c.y) << c.name;
        EXPECT_DOUBLE_EQ(L->alpha, c.alpha) << c.name;
        EXPECT_EQ(L->visible, c.visible) << c.name;
    }
    EXPECT_EQ(layer(l.room, "outer"), nullptr);  // groups themselves are not layers
    const eng::PlacedInstance* guard = placed(l.room, "guard");
    ASSERT_NE(guard, nullptr);
    EXPECT_EQ(guard->x, 111);
    EXPECT_EQ(guard->y, 72);
    EXPECT_DOUBLE_EQ(guard->alpha, 0.5);
    // An instance has no flag of its own for being hidden in these checks; it arrives as a setting
    // named visible. It has to be present before its value can be read.
    ASSERT_TRUE(guard->settings.count("visible"));
    EXPECT_FALSE(guard->settings.at("visible").truthy());
    // Layer order is drawing order: later layers in front (smaller depth).
    EXPECT_GT(layer(l.room, "shown")->depth, layer(l.room, "deep")->depth);
}

TEST(RoomTiled, TemplatesGiveTypeAndPropertiesThatObjectsOverride) {
    Loaded l = load("templates.json");
    ASSERT_TRUE(l.ok) << l.error;
    for (const auto& n : l.notes) ADD_FAILURE() << n;
    ASSERT_EQ(l.room.instances.size(), 2u);
    const eng::PlacedInstance& a = l.room.instances[0];
    EXPECT_EQ(a.type, "obj_doorA");
    EXPECT_EQ(a.name, "door_1");
    EXPECT_EQ(a.x, 300);
    // doorFacing is 3 here and 1 for the second door, so settings have to be kept per object and
    // an override may not reach the other one.
    EXPECT_EQ(a.settings.at("doorFacing").num(), 3);
    EXPECT_EQ(a.settings.at("doorPreset").num(), 2);
    EXPECT_EQ(a.size_w, 40);  // the template's size
    const eng::PlacedInstance& b = l.room.instances[1];
    EXPECT_EQ(b.name, "door");
    EXPECT_EQ(b.settings.at("doorFacing").num(), 1);
    // The lamp's tile comes from the template's own tileset.
    EXPECT_EQ(describe(*layer(l.room, "Instances")), "tiles_fixture 64,64 from 8,0 8x8\n");
}

TEST(RoomTiled, TileObjectsStandOnTheirBottomLeftCornerAndFlipInPlace) {
    Loaded l = load("tile_objects.json");
    ASSERT_TRUE(l.ok) << l.error;
    // Decorations: drawn where the editor shows them; the hidden one is not drawn.
    EXPECT_EQ(describe(*layer(l.room, "Decor")),
              "tiles_fixture 32,8 from 0,8 8x8 h drawn 16x16\n"
              "tiles_fixture 16,16 from 8,0 8x8\n");
    struct Case {
        const char* name;
        double x, y, xscale;
        bool hidden;
    };
    // A mirrored object is a negative xscale, not a flip flag as on tiles.
    for (Case c : {Case{"statue", 80, 32, 1, false}, {"mirrored", 108, 32, -1, false}, {"ghost", 120, 40, 1, true}}) {
        const eng::PlacedInstance* p = placed(l.room, c.name);
        ASSERT_NE(p, nullptr) << c.name;
        EXPECT_EQ(p->type, "obj_statue");
        EXPECT_EQ(p->x, c.x) << c.name;
        EXPECT_EQ(p->y, c.y) << c.name;
        EXPECT_EQ(p->xscale, c.xscale) << c.name;
        // The visible setting is there only for the hidden object. One that is shown gets no such
        // setting, so its own default is left alone.
        EXPECT_EQ(p->settings.count("visible") == 1, c.hidden) << c.name;
    }
}

TEST(RoomTiled, HiddenLayersStayAndOpacityZeroDrawsNothing) {
    Loaded l = load("hidden_and_opacity.json");
    ASSERT_TRUE(l.ok) << l.error;
    const eng::Layer* tiles = layer(l.room, "hidden_tiles");
    ASSERT_NE(tiles, nullptr);
    EXPECT_FALSE(tiles->visible);
    // Hiding a layer must not drop its tiles, or there would be nothing to draw if it were shown
    // later.
    EXPECT_EQ(tiles->tiles.size(), 7u);
    const eng::Layer* faded = layer(l.room, "faded");
    ASSERT_NE(faded, nullptr);
    EXPECT_EQ(faded->kind, eng::LayerKind::background);
    EXPECT_EQ(faded->sprite, "bg_fixture");
    EXPECT_EQ(faded->alpha, 0);
    EXPECT_TRUE(faded->htiled);
    EXPECT_EQ(faded->x, 4);
    EXPECT_EQ(faded->y, 6);
    const eng::Layer* gray = layer(l.room, "GrayBox");
    ASSERT_EQ(gray->rects.size(), 1u);  // the hidden rectangle is not drawn
    EXPECT_EQ(gray->rects[0].fill, eng::c_red);
    const eng::PlacedInstance* ghost = placed(l.room, "ghost");
    ASSERT_NE(ghost, nullptr);
    EXPECT_FALSE(ghost->settings.at("visible").truthy());
    EXPECT_FALSE(layer(l.room, "Ghosts")->visible);
}

TEST(RoomTiled, WhatTheGameCannotUseIsReportedOnceByName) {
    Loaded l = load("unusable.json");
    ASSERT_TRUE(l.ok) << l.error;
    for (const char* what : {"parallax scrolling", "hexagonal tile rotation", "layer type \"wavelayer\"",
                             "animated tiles", "room property \"weather\"", "objects without a type"}) {
        // Counts the notes that mention the feature. Zero means it was dropped in silence, and two
        // or more means the note is repeated for each use.
        int n = int(std::count_if(l.notes.begin(), l.notes.end(),
                                  [&](const std::string& s) { return s.find(what) != std::string::npos; }));
        EXPECT_EQ(n, 1) << what;
    }
    for (const auto& n : l.notes) EXPECT_NE(n.find("unusable.json"), std::string::npos) << n;
    // What it can use still loads.
    EXPECT_EQ(layer(l.room, "far")->tiles.size(), 7u);
}

// The picture: each tile's pixels land where the editor shows them, every flip included.
class RoomTiledPicture : public testing::Test {
protected:
    // World, rooms and canvas are shared by the whole process. Clearing the rooms also makes the
    // room added by the test number 0, the one it enters.
    void SetUp() override {
        eng::render_reset();
        eng::world().reset();
        eng::world().rooms().clear();
    }
    void TearDown() override {
        eng::world().reset();
        eng::world().rooms().clear();
        eng::render_reset();
    }
};

// Gives each pixel of the 16x16 sheet its own colour, so a wrong flip cannot pass by chance. From
// 9 on the products spill over their byte (15 * 31 = 465, or 0x1D1), but since 31 is odd the low
// bytes still differ. The spill from v only sets red's lowest bit, and the one from u lands in
// alpha, which is already full.
uint32_t sheet_pixel(int u, int v) { return 0xFF000000u | uint32_t(u * 31) << 16 | uint32_t(v * 31) << 8 | 0x40; }

TEST_F(RoomTiledPicture, FlippedTilesShowTheirSheetMirroredAndTurned) {
    eng::Sprite s;
    s.name = "tiles_fixture";
    eng::Image img;
    img.w = img.h = 16;
    img.px.resize(256);
    for (int v = 0; v < 16; ++v)
        for (int u = 0; u < 16; ++u) img.px[size_t(v * 16 + u)] = sheet_pixel(u, v);
    s.frames.push_back(img);
    s.placeholder = false;
    int spr = eng::sprite_add_runtime(s);
    // Tiles refer to their sheet by name, so the name has to lead to this sprite and not to
    // another one.
    ASSERT_EQ(eng::sprite_find("tiles_fixture"), spr);

    Loaded l = load("tiles_zstd.json");
    ASSERT_TRUE(l.ok) << l.error;
    l.room.name = "tiles";
    eng::world().rooms().add(l.room);
    eng::world().enter_room_now(0);
    // Entering the room alone is not relied on to draw it; the frame is stepped before the canvas
    // is read.
    eng::world().step_frame();
    const eng::Layer& g = *layer(l.room, "ground");
    for (const eng::Tile& t : g.tiles)
        for (int j = 0; j < 8; ++j)
            for (int i = 0; i < 8; ++i) {
                // Tiled's order: swap the axes, then mirror across, then down.
                int a = t.flip_h ? 7 - i : i, b = t.flip_v ? 7 - j : j;
                // Works back from a screen pixel to the sheet, so the mirroring is undone first
                // and the axes are swapped last. For a tile flipped h and d, screen pixel 2,1
                // gives a = 5 and b = 1, and so sheet pixel 1,5.
                int u = t.flip_d ? b : a, v = t.flip_d ? a : b;
                // Compares colour without alpha. Room and canvas positions are taken to be the
                // same, so the view has to start at 0,0 and be unscaled.
                ASSERT_EQ(eng::screen_canvas().at(t.x + i, t.y + j) & 0xFFFFFF,
                          sheet_pixel(t.src_x + u, t.src_y + v) & 0xFFFFFF)
                    << "tile at " << t.x << "," << t.y << " pixel " << i << "," << j;
            }
    eng::sprite_delete(spr);
}

}  // namespace

// Named pictures on a gray box: found by name in the live room, changed there, and read afresh
// from the file when the room is entered again.
class RoomLayerSprites : public testing::Test {
protected:
    void SetUp() override {
        eng::world().reset();
        eng::world().rooms().clear();
    }
    void TearDown() override {
        eng::world().reset();
        eng::world().rooms().clear();
    }
    // An ASSERT cannot be used in a function that returns a value, so a missing element is
    // recorded as a failure and an empty one is returned. That one is static, so the reference
    // stays good and the test can go on without touching null.
    static const eng::SpriteElement& get(int element) {
        const eng::SpriteElement* e = eng::layer_sprite_get(element);
        EXPECT_NE(e, nullptr);
        static const eng::SpriteElement none;
        return e ? *e : none;
    }
};

TEST_F(RoomLayerSprites, TheFileGivesEachNamedPictureItsSpritePlaceAndSpeed) {
    Loaded l = load("layer_sprites.json");
    ASSERT_TRUE(l.ok) << l.error;
    const eng::Layer* signs = layer(l.room, "Signs");
    ASSERT_NE(signs, nullptr);
    EXPECT_EQ(signs->rects.size(), 1u);  // the floor stays a rectangle
    // The elements are read by position next, so a wrong count has to end the test here.
    ASSERT_EQ(signs->sprites.size(), 2u);
    const eng::SpriteElement& sign = signs->sprites[0];
    EXPECT_EQ(sign.name, "sign");
    EXPECT_EQ(sign.sprite, "spr_fixture_sign");
    EXPECT_EQ(sign.x, 24);
    EXPECT_EQ(sign.y, -16);
    EXPECT_EQ(sign.speed, 0.25);
    const eng::SpriteElement& poster = signs->sprites[1];
    EXPECT_EQ(poster.name, "poster");
    EXPECT_EQ(poster.xscale, 2);
    EXPECT_EQ(poster.yscale, 2);
    EXPECT_EQ(poster.speed, 0);
    // The streamed text is evaluated only when the expectation fails, which means there is a note,
    // so the first one is never read from an empty list.
    EXPECT_TRUE(l.notes.empty()) << l.notes[0];
}

TEST_F(RoomLayerSprites, ARoomChangesAPictureFoundByNameUntilItIsEnteredAgain) {
    Loaded l = load("layer_sprites.json");
    ASSERT_TRUE(l.ok) << l.error;
    const int room = eng::world().rooms().add(l.room);
    eng::world().enter_room_now(room);
    // Ids are found in two steps, the layer first and then the picture within it. They are never
    // negative when found; -1 means there is none.
    const int signs = eng::layer_get_id("Signs");
    const int sign = eng::layer_sprite_get_id(signs, "sign");
    const int poster = eng::layer_sprite_get_id(signs, "poster");
    ASSERT_GE(sign, 0);
    ASSERT_GE(poster, 0);
    EXPECT_NE(sign, poster);
    EXPECT_EQ(eng::layer_sprite_get_id(signs, "nobody"), -1);
    // An empty name matches nothing, not the first picture without a name. A layer id of -1 is
    // accepted too, so a failed layer lookup can be passed straight on.
    EXPECT_EQ(eng::layer_sprite_get_id(signs, ""), -1);
    EXPECT_EQ(eng::layer_sprite_get_id(-1, "sign"), -1);

    // The sign animates at its speed; at speed 0 it holds its frame.
    for (int i = 0; i < 4; ++i) eng::world().step_frame();
    // Four steps at 0.25 a frame make exactly 1.0, and the poster's speed of 0 leaves it on frame
    // 0.
    EXPECT_DOUBLE_EQ(get(sign).frame, 1.0);
    EXPECT_DOUBLE_EQ(get(poster).frame, 0.0);
    eng::layer_sprite_speed(sign, 0);
    for (int i = 0; i < 4; ++i) eng::world().step_frame();
    // Speed 0 stops the animation where it is; it does not go back to frame 0.
    EXPECT_DOUBLE_EQ(get(sign).frame, 1.0);

    eng::layer_sprite_change(poster, "spr_fixture_poster_closed");
    eng::layer_sprite_x(poster, 216);
    eng::layer_sprite_y(poster, -120);
    EXPECT_EQ(get(poster).sprite, "spr_fixture_poster_closed");
    EXPECT_EQ(get(poster).x, 216);
    EXPECT_EQ(get(poster).y, -120);
    EXPECT_EQ(get(sign).sprite, "spr_fixture_sign");  // only the one named

    // A removed picture is not found, and changing it by its old id changes nothing.
    eng::layer_sprite_destroy(sign);
    EXPECT_EQ(eng::layer_sprite_get_id(signs, "sign"), -1);
    EXPECT_EQ(eng::layer_sprite_get(sign), nullptr);
    // A script may still hold the old id, so these calls have to accept it and do nothing.
    eng::layer_sprite_speed(sign, 3);
    eng::layer_sprite_change(sign, "spr_other");

    // The changes above were made to the live room and not to the stored one. Entering again
    // brings back the poster's first sprite and place, and even the sign that was removed. The ids
    // are looked up anew, as the old ones belong to the earlier visit.
    eng::world().enter_room_now(room);
    const int again = eng::layer_sprite_get_id(eng::layer_get_id("Signs"), "poster");
    ASSERT_GE(again, 0);
    EXPECT_EQ(get(again).sprite, "spr_fixture_poster");
    EXPECT_EQ(get(again).x, 100);
    EXPECT_GE(eng::layer_sprite_get_id(eng::layer_get_id("Signs"), "sign"), 0);
}
