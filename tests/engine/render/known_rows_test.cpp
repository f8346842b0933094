// Rows known to repeat: while one thread draws a run of queued draws, what each draw leaves
// equal to the row above spares the next draws comparing those rows. Whatever is drawn between
// (a sprite over a few rows or a few columns, a copy, a fill, something off the picture), a
// batch drawn on one thread shows exactly what drawing each sprite at once shows.
#include <gtest/gtest.h>

#include <functional>

#include "engine/assets/sprite.h"
#include "engine/render/draw.h"

using namespace eng;

namespace {

// Flat art, as placeholder pictures are: one translucent colour inside an opaque border, and a
// band of another colour across rows band0..band1 - 1 (none when equal).
int flat_sprite(int w, int h, uint32_t inside, uint32_t border, int band0 = 0, int band1 = 0) {
    Sprite s;
    s.bbox_right = w - 1;
    s.bbox_bottom = h - 1;
    s.placeholder = false;
    Image im;
    im.w = w;
    im.h = h;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const bool edge = x < 2 || y < 2 || x >= w - 2 || y >= h - 2;
            im.px.push_back(edge ? border : y >= band0 && y < band1 ? 0x9060A0E0u : inside);
        }
    s.frames.push_back(im);
    return sprite_add_runtime(s);
}

void expect_batch_draws_the_same(const std::function<void()>& draw, const char* what) {
    render_set_threads(1);
    render_reset();
    set_gui_transform();
    draw();
    const uint64_t want = screen_hash();
    render_reset();
    set_gui_transform();
    render_batch_begin();
    draw();
    render_batch_end();
    EXPECT_EQ(screen_hash(), want) << what;
    render_reset();
}

TEST(KnownRows, LayersOverLayersDrawWhatEachDrawnAtOnceDraws) {
    const int tile = flat_sprite(320, 240, 0x6040A060u, 0xFF203040u);
    const int wide = flat_sprite(640, 480, 0x50A08040u, 0xFF402010u, 200, 230);
    const int head = flat_sprite(200, 150, 0x80806070u, 0xFF101010u);
    const int chip = flat_sprite(24, 20, 0xFFE0E020u, 0xFF000000u);
    const int strip = flat_sprite(300, 40, 0x70FF2020u, 0xFF00FF00u);
    const int veil = flat_sprite(320, 240, 0x5030C0F0u, 0x5030C0F0u);  // no border
    auto layers = [&](double dy) {
        for (double y : {dy - 240, dy, dy + 240})
            for (double x : {-320.0, 0.0, 320.0, 640.0}) draw_sprite(tile, 0, x, y);
        draw_sprite(wide, 0, 0, dy - 480);
        draw_sprite(wide, 0, 0, dy);
    };
    expect_batch_draws_the_same([&] {
        draw_clear(make_color_rgb(40, 60, 90));
        layers(-8);
        draw_sprite_ext(head, 0, 120, -15, 2, 2, 0, c_white, 1);
        draw_sprite_ext(head, 0, 120, -15, 2, 2, 0, c_white, 1);
    }, "a fill, tiles, a wide layer and a magnified one twice");
    expect_batch_draws_the_same([&] {
        draw_clear(make_color_rgb(40, 60, 90));
        layers(30);
        // A few rows and a few columns changed between the layers and the next.
        draw_sprite(chip, 0, 100, 101);
        draw_sprite(chip, 0, 500, 300);
        draw_sprite(strip, 0, 330, 250);  // the right half only, over a band of rows
        draw_sprite_ext(chip, 0, 640, 120, 1, 1, 0, c_white, 1);  // just off the right edge
        draw_sprite_ext(chip, 0, -24, 140, 1, 1, 0, c_white, 1);  // just off the left edge
        draw_sprite(wide, 0, 0, 10);
        draw_sprite_ext(head, 0, 520, 20, -2, 2, 0, c_white, 1);  // mirrored
        draw_sprite(wide, 0, 0, 0);
    }, "sprites over a few rows and columns between layers");
    expect_batch_draws_the_same([&] {
        draw_clear(make_color_rgb(40, 60, 90));
        draw_sprite(strip, 0, 0, 100);
        draw_sprite(strip, 0, 340, 100);  // the same rows, alike, but a gap between
        draw_sprite(wide, 0, 0, 0);       // over the gap as well
        draw_sprite_ext(tile, 0, 0, 0, 1, 1, 0, make_color_rgb(255, 128, 0), 0.5);
        draw_sprite(wide, 0, 0, 0);
    }, "rows alike over part of their width only");
    expect_batch_draws_the_same([&] {
        draw_clear(make_color_rgb(40, 60, 90));
        draw_sprite(wide, 0, 0, 0);
        draw_sprite(wide, 0, 0, 0);
        // A chip at either side; a veil after them ends on the chip's first or last column.
        draw_sprite(chip, 0, 600, 100);
        draw_sprite(veil, 0, 281, 0);
        draw_sprite(chip, 0, 10, 300);
        draw_sprite(veil, 0, 33, 240);
    }, "a layer ending on a column a sprite changed");
}

// A copy with blending off (a picture kept and put back whole) says which of its rows repeat.
TEST(KnownRows, LayersOverAPictureCopiedWholeDrawWhatEachDrawnAtOnceDraws) {
    const int tile = flat_sprite(320, 240, 0x6040A060u, 0xFF203040u);
    const int wide = flat_sprite(640, 480, 0x50A08040u, 0xFF402010u, 300, 302);
    const int chip = flat_sprite(40, 20, 0xFFE0E020u, 0xFF000000u);
    auto kept_picture = [&] {
        const int kept = surface_create(640, 480);
        surface_set_target(kept);
        draw_clear(make_color_rgb(90, 30, 60));
        draw_set_colour(make_color_rgb(10, 200, 40));
        draw_rectangle(0, 150, 639, 160, false);    // rows alike but unlike the fill
        draw_rectangle(200, 300, 260, 420, false);  // columns unlike the rest
        draw_sprite(chip, 0, 600, 50);
        surface_reset_target();
        draw_set_colour(c_white);
        return kept;
    };
    for (double shift : {0.0, 3.0}) {
        expect_batch_draws_the_same([&] {
            const int kept = kept_picture();
            set_blend_enable(false);
            draw_surface(kept, 0, shift);
            set_blend_enable(true);
            for (double y : {-240.0 + shift, shift, 240.0 + shift})
                for (double x : {0.0, 320.0}) draw_sprite(tile, 0, x, y);
            draw_sprite(chip, 0, 300, 200);
            draw_sprite(wide, 0, 0, 0);
            set_blend_enable(false);
            draw_surface_part(kept, 0, 100, 320, 200, 0, 100);  // a copy over part of the rows
            set_blend_enable(true);
            draw_sprite(wide, 0, 0, 0);
            surface_free(kept);
        }, shift ? "the copy three rows down" : "the copy in place");
    }
}

}  // namespace
