// Row bands: a batch drawn by the worker pool gives exactly the pixels of one thread, also when
// its draws feed each other through surfaces or mix with shapes, clears and read-backs.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <vector>

#include "engine/assets/sprite.h"
#include "engine/render/draw.h"
#include "engine/render/render_batch.h"
#include "engine/render/surface.h"
#include "engine/assets/image.h"

using namespace eng;

namespace {

int soft_ball(int size) {
    Sprite s;
    s.xorigin = s.yorigin = size / 2;
    s.bbox_right = s.bbox_bottom = size - 1;
    s.placeholder = false;
    Image im;
    im.w = im.h = size;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            double d = std::hypot(x - size / 2.0 + 0.5, y - size / 2.0 + 0.5) / (size / 2.0);
            uint32_t a = d >= 1 ? 0 : uint32_t((1 - d) * 255);
            im.px.push_back(a << 24 | uint32_t(x * 9 & 255) << 16 | uint32_t(y * 7 & 255) << 8 | 0x40);
        }
    s.frames.push_back(im);
    return sprite_add_runtime(s);
}

// A batch heavy enough that the next one wakes the pool at once.
void heavy_batch() {
    static const int back = soft_ball(64);
    render_batch_begin();
    for (int i = 0; i < 5; ++i) draw_sprite_stretched(back, 0, 0, 0, 640, 480);
    render_batch_end();
}

// A busy picture: many rotated, scaled, tinted and additive sprites, a surface drawn to and then
// drawn from, shapes and a read-back in the middle, text last.
struct Scene {
    int ball = soft_ball(24), big = soft_ball(96);
    uint32_t mid_read = 0;
    void draw() {
        draw_sprite_stretched(big, 0, 0, 0, 640, 480);
        uint32_t seed = 3;
        auto rnd = [&] {
            seed = seed * 1664525u + 1013904223u;
            return double(seed >> 8) / double(1u << 24);
        };
        for (int i = 0; i < 400; ++i)
            draw_sprite_ext(ball, 0, rnd() * 640, rnd() * 480, 0.5 + rnd() * 2, 0.5 + rnd() * 2, rnd() * 360,
                            make_color_rgb(int(rnd() * 255), 255, int(rnd() * 255)), 0.3 + rnd() * 0.7);
        int surf = surface_create(200, 150);
        surface_set_target(surf);
        draw_clear_alpha(c_black, 0);
        for (int i = 0; i < 50; ++i) draw_sprite_ext(ball, 0, rnd() * 200, rnd() * 150, 2, 2, rnd() * 90, c_white, 1);
        surface_reset_target();
        draw_surface_ext(surf, 320, 240, 1.5, 1.5, 20, c_white, 0.8);
        draw_set_colour(c_red);
        draw_rectangle(10, 10, 300, 40, false);
        mid_read = surface_getpixel_ext(surf, 100, 75);
        set_blend_mode(bm_add);
        for (int i = 0; i < 100; ++i) draw_sprite(ball, 0, rnd() * 640, rnd() * 480);
        set_blend_mode(bm_normal);
        set_blend_enable(false);
        draw_sprite(ball, 0, 600, 20);
        set_blend_enable(true);
        draw_set_colour(c_white);
        draw_text(8, 300, "Row bands draw the same pixels.\nEvery one of them.");
        surface_free(surf);
    }
};

TEST(RowBands, EveryThreadCountDrawsTheSamePixelsAsNoBatch) {
    Scene sc;
    render_reset();
    set_gui_transform();
    sc.draw();
    const uint64_t want = screen_hash();
    const uint32_t want_read = sc.mid_read;
    for (int threads : {1, 2, 3, 0}) {
        render_set_threads(threads);
        heavy_batch();
        render_reset();
        set_gui_transform();
        render_batch_begin();
        sc.draw();
        render_batch_end();
        EXPECT_EQ(screen_hash(), want) << threads << " threads (0: the whole pool of "
                                       << render_thread_pool_size() << ")";
        EXPECT_EQ(sc.mid_read, want_read) << threads << " threads";
    }
    render_set_threads(1);
    render_reset();
}

// Draws the same pixels with the pool and without, for each thread count.
void expect_same_with_bands(const std::function<void()>& draw, const char* what) {
    render_reset();
    set_gui_transform();
    draw();
    const uint64_t want = screen_hash();
    for (int threads : {2, 0}) {
        render_set_threads(threads);
        heavy_batch();
        render_reset();
        set_gui_transform();
        render_batch_begin();
        draw();
        render_batch_end();
        EXPECT_EQ(render_batch_threads(), threads ? threads : render_thread_pool_size()) << what;
        EXPECT_EQ(screen_hash(), want) << what << ", " << threads << " threads";
    }
    render_set_threads(1);
    render_reset();
}

// Draws the same pixels in a batch on the calling thread alone as drawing each at once.
void expect_one_thread_batch_same(const std::function<void()>& draw, const char* what) {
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

// Batches that outgrow what one queue holds, change the pipeline more often than it keeps, or
// draw into a surface between draws from it.
TEST(RowBands, LongAndVariedBatchesDrawTheSamePixels) {
    int ball = soft_ball(16), back = soft_ball(64);
    expect_same_with_bands([&] {
        draw_sprite_stretched(back, 0, 0, 0, 640, 480);
        for (int i = 0; i < 9000; ++i)
            draw_sprite_ext(ball, 0, (i * 37) % 640, (i * 53) % 480, 1 + (i % 3) * 0.5, 1, i * 7.0,
                            make_color_rgb(i & 255, 200, 255 - (i & 255)), 0.6);
    }, "more draws than a queue holds");
    expect_same_with_bands([&] {
        draw_sprite_stretched(back, 0, 0, 0, 640, 480);
        for (int i = 0; i < 700; ++i) {
            set_blend_mode(i % 2 ? bm_add : bm_normal);
            set_colour_write(true, i % 3 != 0, true, true);
            draw_sprite_ext(ball, 0, (i * 37) % 640, (i * 53) % 480, 3, 3, i * 11.0, c_white, 0.8);
        }
        set_blend_mode(bm_normal);
        set_colour_write(true, true, true, true);
    }, "a pipeline change between every draw");
    expect_same_with_bands([&] {
        draw_sprite_stretched(back, 0, 0, 0, 640, 480);
        int surf = surface_create(128, 128);
        for (int round = 0; round < 4; ++round) {
            surface_set_target(surf);
            for (int i = 0; i < 30; ++i)
                draw_sprite_ext(ball, 0, (i * 29 + round * 7) % 128, (i * 17) % 128, 2, 2, i * 13.0,
                                make_color_rgb(60 * round, 255, 128), 0.7);
            surface_reset_target();
            for (int i = 0; i < 20; ++i)
                draw_surface_ext(surf, (i * 97 + round * 50) % 600, (i * 61) % 440, 1.2, 1.2, i * 9.0,
                                 c_white, 0.6);
        }
        surface_free(surf);
    }, "a surface drawn into between draws from it");
}

// Clears and whole-picture fills between queued draws and rectangles, on the screen and on a
// surface read back: the fills, sprites and rectangles land in the order drawn.
TEST(RowBands, FillsBetweenQueuedDrawsLandInOrder) {
    int ball = soft_ball(48);
    expect_same_with_bands([&] {
        draw_clear(c_navy);
        for (int i = 0; i < 40; ++i) draw_sprite_ext(ball, 0, (i * 53) % 640, (i * 31) % 480, 3, 3, i * 9.0, c_white, 0.7);
        draw_set_colour(c_maroon);
        draw_rectangle(100, 100, 400, 300, false);  // over the sprites queued before it
        draw_clear(c_black);  // hides all of it
        for (int i = 0; i < 40; ++i) draw_sprite_ext(ball, 0, (i * 71) % 640, (i * 13) % 480, 4, 2, i * 5.0, c_lime, 0.8);
        draw_set_colour(c_olive);
        draw_set_alpha(0.4);
        draw_rectangle(-10, -10, 700, 500, false);  // a darkening over everything
        draw_set_alpha(1);
        int surf = surface_create(256, 256);
        surface_set_target(surf);
        draw_clear(c_teal);
        draw_set_colour(c_purple);
        draw_rectangle(10, 10, 60, 60, false);  // waits with the surface's clear
        for (int i = 0; i < 20; ++i) draw_sprite_ext(ball, 0, i * 12, i * 12, 2, 2, i * 3.0, c_white, 0.9);
        draw_rectangle(100, 0, 120, 255, false);  // after the sprites
        surface_reset_target();
        draw_clear(c_gray);  // another picture's fill: the surface's draws go down first
        draw_surface_ext(surf, 100, 50, 2, 1.5, 10, c_white, 1);
        for (int i = 0; i < 30; ++i) draw_sprite_ext(ball, 0, (i * 97) % 640, (i * 43) % 480, 2, 2, 0, c_yellow, 0.5);
        surface_free(surf);
    }, "fills and rectangles between queued draws");
}

// A sprite deleted while draws of it wait in the queue: they are drawn first.
TEST(RowBands, DeletingASpriteDrawsItsQueuedDrawsFirst) {
    int back = soft_ball(64);
    auto draw = [&] {
        draw_sprite_stretched(back, 0, 0, 0, 640, 480);
        int temp = soft_ball(40);
        for (int i = 0; i < 50; ++i) draw_sprite_ext(temp, 0, 12.0 * i, 240, 2, 2, i * 5.0, c_white, 1);
        sprite_delete(temp);
        draw_sprite_ext(back, 0, 320, 240, 1, 1, 30, c_aqua, 0.5);
    };
    expect_same_with_bands(draw, "a sprite deleted mid-batch");
}

TEST(RowBands, ReadingPixelsDrawsTheQueueFirst) {
    int ball = soft_ball(32);
    auto draw = [&] {
        render_reset();
        set_gui_transform();
        for (int i = 0; i < 200; ++i)
            draw_sprite_ext(ball, 0, 320, 240, 10, 10, i, make_color_rgb(i, 255 - i, 128), 0.5);
    };
    draw();
    const uint32_t want = screen_canvas().at(320, 240);
    ASSERT_NE(want, 0xFF000000u) << "the draws should show";
    render_batch_begin();
    draw();
    EXPECT_EQ(screen_canvas().at(320, 240), want) << "the screen was read before its draws";
    render_batch_end();
    render_reset();
}

}  // namespace

namespace {

// The pool wakes for a run of draws worth it, not for a frame that is heavy only in sum: many
// small runs between shapes (an effects room's sprites between its sparks) stay on the calling
// thread however many frames come, and one heavy run takes the pool from the next frame on.
TEST(RowBands, ThePoolWakesForHeavyRunsNotForManySmallOnes) {
    if (render_thread_pool_size() < 2) GTEST_SKIP() << "one usable core: there is no pool";
    const int back = soft_ball(64);
    render_set_threads(0);
    render_reset();
    set_gui_transform();
    for (int frame = 0; frame < 3; ++frame) {
        render_batch_begin();
        for (int k = 0; k < 40; ++k) {  // 40 runs of a quarter screen: 3 million pixels in all
            draw_sprite_stretched(back, 0, k % 4 * 160, k / 4 % 2 * 240, 320, 240);
            draw_triangle(1, 1, 5, 1, 1, 5, false);
        }
        render_batch_end();
        // The first frame still follows the last batch drawn before it (another test's).
        if (frame > 0) {
            EXPECT_EQ(render_batch_threads(), 1) << "frame " << frame << " woke the pool for small runs";
        }
    }
    for (int frame = 0; frame < 2; ++frame) {
        render_batch_begin();
        for (int k = 0; k < 5; ++k) draw_sprite_stretched(back, 0, 0, 0, 640, 480);
        draw_triangle(1, 1, 5, 1, 1, 5, false);
        render_batch_end();
    }
    EXPECT_EQ(render_batch_threads(), render_thread_pool_size()) << "a heavy run stayed on one thread";
    render_set_threads(1);
    render_reset();
}

}  // namespace

namespace {

// On the calling thread alone, a clear with rectangles waiting on it goes down a stretch of rows
// at a time together with the sprites queued over it: the same pixels as drawn one by one.
TEST(RowBands, OneThreadDrawsAClearsWaitingRectanglesWithItsQueue) {
    const int back = soft_ball(64), ball = soft_ball(20);
    auto draw = [&] {
        draw_clear(c_navy);
        draw_set_colour(c_black);
        draw_rectangle(0, 200, 80, 420, false);  // rows across several stretches
        draw_set_alpha(0.5);
        draw_set_colour(c_maroon);
        draw_rectangle(-30, 17.25, 700, 31.75, false);  // translucent, past both sides
        draw_set_alpha(1);
        draw_rectangle_colour(300.5, 60, 420, 470.5, c_red, c_lime, c_blue, c_yellow, false);  // a gradient
        for (int i = 0; i < 3; ++i) draw_sprite_ext(back, 0, 320, 240 + i, 10, 7.5, 0, c_white, 0.75);
        for (int i = 0; i < 60; ++i)
            draw_sprite_ext(ball, 0, (i * 53) % 640, (i * 31) % 480, 2, 2, i * 9.0, c_white, 0.8);
    };
    expect_one_thread_batch_same(draw, "a clear's waiting rectangles with its queue");
}

// A sprite faded all the way out leaves the picture as it was, upright or turned, blended
// normally or additively, in a batch or not; a little alpha still shows.
TEST(RowBands, ASpriteAtAlphaZeroLeavesThePictureAlone) {
    const int ball = soft_ball(40);
    for (bool batched : {false, true})
        for (BlendMode mode : {bm_normal, bm_add}) {
            render_reset();
            set_gui_transform();
            if (batched) render_batch_begin();
            draw_clear(c_teal);
            draw_sprite_ext(ball, 0, 200, 200, 3, 3, 0, c_white, 1);
            const uint64_t before = screen_hash();
            set_blend_mode(mode);
            draw_sprite_ext(ball, 0, 200, 200, 1, 1, 0, c_white, 0);
            draw_sprite_ext(ball, 0, 210, 190, 4, 2, 33, c_yellow, 0);
            EXPECT_EQ(screen_hash(), before) << (batched ? "batched, " : "") << "blend " << int(mode);
            draw_sprite_ext(ball, 0, 210, 190, 4, 2, 33, c_yellow, 0.05);
            EXPECT_NE(screen_hash(), before) << (batched ? "batched, " : "") << "blend " << int(mode);
            set_blend_mode(bm_normal);
            if (batched) render_batch_end();
        }
    render_reset();
}

// Rows known to repeat: while one thread draws a run of queued draws, what each draw leaves
// equal to the row above spares the next draws comparing those rows. Whatever is drawn between
// (a sprite over a few rows or a few columns, a copy, a fill, something off the picture), a
// batch drawn on one thread shows exactly what drawing each sprite at once shows.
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
    expect_one_thread_batch_same([&] {
        draw_clear(make_color_rgb(40, 60, 90));
        layers(-8);
        draw_sprite_ext(head, 0, 120, -15, 2, 2, 0, c_white, 1);
        draw_sprite_ext(head, 0, 120, -15, 2, 2, 0, c_white, 1);
    }, "a fill, tiles, a wide layer and a magnified one twice");
    expect_one_thread_batch_same([&] {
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
    expect_one_thread_batch_same([&] {
        draw_clear(make_color_rgb(40, 60, 90));
        draw_sprite(strip, 0, 0, 100);
        draw_sprite(strip, 0, 340, 100);  // the same rows, alike, but a gap between
        draw_sprite(wide, 0, 0, 0);       // over the gap as well
        draw_sprite_ext(tile, 0, 0, 0, 1, 1, 0, make_color_rgb(255, 128, 0), 0.5);
        draw_sprite(wide, 0, 0, 0);
    }, "rows alike over part of their width only");
    expect_one_thread_batch_same([&] {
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
        expect_one_thread_batch_same([&] {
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
