// Tile layers are drawn only where the view reaches, and the picture is the one the whole layer
// makes: views at many offsets and scales, layer offsets, flipped, turned and scaled tiles, tiles
// across the view's edge, a layer too big to look through whole.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "engine/assets/sprite.h"
#include "engine/core/world.h"
#include "engine/core/world_draw.h"
#include "engine/render/render_batch.h"
#include "engine/render/surface.h"
#include "engine/assets/image.h"

namespace {

// A 64×64 sheet whose every texel differs from its neighbours, so a tile drawn from the wrong
// place, flipped the wrong way or left out shows.
int tiles_sheet() {
    eng::Sprite s;
    s.name = "test_culled_tiles_sheet";
    eng::Image im;
    im.w = im.h = 64;
    im.px.resize(64 * 64);
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x)
            im.px[size_t(y * 64 + x)] = 0xFF000000u | uint32_t(x * 4) << 16 | uint32_t(y * 4) << 8 | uint32_t((x ^ y) * 4);
    s.frames.push_back(im);
    s.placeholder = false;
    return eng::sprite_add_runtime(s);
}

// A 120×90 grid of 16-pixel tiles (10,800 of them, so the layer is filed by cells) taken from
// all over the sheet with every flip, a few odd ones on top: scaled tiles bigger than a cell,
// tiles off the grid, and tiles past the room's left and top edges.
eng::Layer culled_tiles_layer(double ox, double oy) {
    eng::Layer l;
    l.name = "tiles";
    l.kind = eng::LayerKind::tiles;
    l.x = ox;
    l.y = oy;
    l.tile_sheets = {"test_culled_tiles_sheet"};
    uint32_t seed = 7;
    auto rnd = [&](int n) {
        seed = seed * 1664525u + 1013904223u;
        return int((seed >> 8) % uint32_t(n));
    };
    for (int row = 0; row < 90; ++row)
        for (int col = 0; col < 120; ++col) {
            eng::Tile t;
            t.x = col * 16;
            t.y = row * 16;
            t.src_x = rnd(4) * 16;
            t.src_y = rnd(4) * 16;
            t.flip_h = rnd(2), t.flip_v = rnd(2), t.flip_d = rnd(3) == 0;
            l.tiles.push_back(t);
        }
    for (int k = 0; k < 60; ++k) {
        eng::Tile t;
        t.x = rnd(1900) - 40;
        t.y = rnd(1400) - 40;
        t.w = 8 + rnd(24);
        t.h = 8 + rnd(24);
        t.src_x = rnd(64 - t.w);
        t.src_y = rnd(64 - t.h);
        if (k % 3 == 0) t.dw = 150 + rnd(200), t.dh = 20 + rnd(300);  // wider than a cell
        if (k % 3 == 1) t.dw = 5 + rnd(20), t.dh = 5 + rnd(20);
        t.flip_h = rnd(2), t.flip_v = rnd(2), t.flip_d = rnd(4) == 0;
        l.tiles.push_back(t);
    }
    return l;
}

struct CulledView {
    double x, y, w, h, port_w, port_h;
    double layer_x, layer_y;
};

uint64_t culled_picture(const CulledView& c, bool whole) {
    eng::world().reset();
    eng::render_reset();
    tiles_sheet();
    eng::RoomData r;
    r.name = "tiles_room";
    r.width = 2000;
    r.height = 1500;
    r.views_enabled = true;
    eng::View v;
    v.visible = true;
    v.x = c.x, v.y = c.y, v.w = c.w, v.h = c.h;
    v.port_w = c.port_w, v.port_h = c.port_h;
    r.views.push_back(v);
    r.layers.push_back(culled_tiles_layer(c.layer_x, c.layer_y));
    eng::world().rooms().add(r);
    eng::world().enter_room_now(0);
    eng::draw_tiles_whole(whole);
    eng::world().step_frame();
    eng::draw_tiles_whole(false);
    return eng::canvas_hash(eng::screen_canvas());
}

TEST(CulledTiles, TheViewShowsWhatTheWholeLayerDraws) {
    const CulledView views[] = {
        {0, 0, 640, 480, 640, 480, 0, 0},
        {333.25, 217.5, 640, 480, 640, 480, 0, 0},        // off the grid: tiles across every edge
        {-70, -55, 640, 480, 640, 480, 0, 0},             // past the room's corner
        {1300, 990, 640, 480, 640, 480, 0, 0},            // the far corner, half empty
        {400, 300, 320, 240, 640, 480, 0, 0},             // magnified
        {100, 50, 1280, 960, 640, 480, 0, 0},             // shrunk: four screens of tiles
        {517.7, 411.3, 213, 160, 640, 480, 0, 0},         // magnified by an odd factor
        {200, 150, 640, 480, 640, 480, 37.5, -21.25},     // the layer moved
        {900, 700, 400, 300, 640, 480, -333, 250.5},
    };
    for (const CulledView& c : views) {
        const uint64_t culled = culled_picture(c, false);
        const uint64_t whole = culled_picture(c, true);
        EXPECT_EQ(culled, whole) << "view at " << c.x << "," << c.y << " size " << c.w << "x" << c.h
                                 << ", layer at " << c.layer_x << "," << c.layer_y;
    }
    // The pictures are of tiles, not of an empty room.
    const uint64_t empty = [] {
        eng::world().reset();
        eng::render_reset();
        eng::RoomData r;
        r.name = "tiles_room";
        eng::world().rooms().add(r);
        eng::world().enter_room_now(0);
        eng::world().step_frame();
        return eng::canvas_hash(eng::screen_canvas());
    }();
    EXPECT_NE(culled_picture(views[1], false), empty);
    eng::world().reset();
    eng::render_reset();
}

// A tile layer drawn by the game onto a surface of its own is cut to that surface too.
TEST(CulledTiles, ALayerDrawnOntoASurfaceShowsTheSameAsWhole) {
    auto draw_onto_surface = [](bool whole) {
        eng::world().reset();
        eng::render_reset();
        tiles_sheet();
        eng::RoomData r;
        r.name = "tiles_room";
        r.layers.push_back(culled_tiles_layer(-250.5, -130));
        eng::world().rooms().add(r);
        eng::world().enter_room_now(0);
        const int surf = eng::surface_create(300, 200);
        eng::surface_set_target(surf);
        eng::draw_clear(eng::c_black);
        eng::draw_tiles_whole(whole);
        eng::layer_draw_tiles(eng::layer_get_id("tiles"));
        eng::draw_tiles_whole(false);
        eng::surface_reset_target();
        eng::draw_surface(surf, 0, 0);
        const uint64_t h = eng::canvas_hash(eng::screen_canvas());
        eng::surface_free(surf);
        return h;
    };
    EXPECT_EQ(draw_onto_surface(false), draw_onto_surface(true));
    eng::world().reset();
    eng::render_reset();
}

}  // namespace
