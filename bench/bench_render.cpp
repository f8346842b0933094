// The renderer's stress frame: a full-screen background, 1,000 scaled and rotated
// alpha-blended sprites, 200 additive sprites and 2,000 characters of text into the 640×480
// canvas; beside it the same frame through SDL2's software renderer for comparison.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/render/font.h"
#include "engine/assets/sprite.h"
#include "engine/assets/sprite_index.h"
#include "engine/render/draw.h"
#include "engine/render/render_batch.h"
#include "engine/render/surface.h"
#include "engine/render/layout.h"
#include "engine/render/raster.h"

long bench_allocations();

namespace {

using namespace eng;

struct Item {
    double x, y, xs, ys, angle, alpha;
    Color colour;
};

struct Scene {
    Image bg, ball, glow;
    int spr_bg = -1, spr_ball = -1, spr_glow = -1, font = -1;
    std::vector<Item> blended, additive;
    std::string text;

    Scene() {
        auto make = [](int w, int h, auto fn) {
            Image im;
            im.w = w;
            im.h = h;
            im.px.resize(size_t(w) * size_t(h));
            for (int y = 0; y < h; ++y)
                for (int x = 0; x < w; ++x) im.px[size_t(y) * size_t(w) + size_t(x)] = fn(x, y);
            return im;
        };
        bg = make(640, 480, [](int x, int y) {
            return 0xFF000000u | uint32_t((x * 3) & 255) << 16 | uint32_t((y * 5) & 255) << 8 |
                   uint32_t((x ^ y) & 255);
        });
        // A 24×24 ball with a soft edge, and a 32×32 glow: mostly partial alpha.
        ball = make(24, 24, [](int x, int y) {
            double d = std::hypot(x - 11.5, y - 11.5) / 12.0;
            int a = d >= 1 ? 0 : d > 0.8 ? int((1 - d) / 0.2 * 255) : 255;
            return uint32_t(a) << 24 | 0xE08040u;
        });
        glow = make(32, 32, [](int x, int y) {
            double d = std::hypot(x - 15.5, y - 15.5) / 16.0;
            int a = d >= 1 ? 0 : int((1 - d) * 200);
            return uint32_t(a) << 24 | 0x60A0FFu;
        });
        uint32_t seed = 12345;
        auto rnd = [&] {
            seed = seed * 1664525u + 1013904223u;
            return double(seed >> 8) / double(1u << 24);
        };
        for (int i = 0; i < 1000; ++i) {
            double s = 1 + rnd();
            blended.push_back({rnd() * 640, rnd() * 480, s, s, rnd() * 360, 0.5 + rnd() / 2,
                               make_color_rgb(128 + int(rnd() * 127), 255, 200)});
        }
        for (int i = 0; i < 200; ++i)
            additive.push_back({rnd() * 640, rnd() * 480, 1, 1, 0, 1, c_white});
        const std::string line = "The quick brown fox jumps over the lazy dog. 0123456789 !?";
        while (text.size() < 2000) text += line + "\n";
        text.resize(2000);
    }
    // The pictures as run-time sprites, added again whenever a benchmark run before this one
    // reloaded the catalogue (which drops them).
    void add_sprites() {
        auto ours = [](int id, const char* name) {
            const Sprite* s = sprite_get(id);
            return s && s->name == name;
        };
        auto add = [](const Image& im, const char* name, int xo, int yo) {
            Sprite s;
            s.name = name;
            s.frames.push_back(im);
            s.xorigin = xo;
            s.yorigin = yo;
            s.placeholder = false;
            return sprite_add_runtime(s);
        };
        if (!ours(spr_bg, "bench_stress_bg")) spr_bg = add(bg, "bench_stress_bg", 0, 0);
        if (!ours(spr_ball, "bench_stress_ball")) spr_ball = add(ball, "bench_stress_ball", 12, 12);
        if (!ours(spr_glow, "bench_stress_glow")) spr_glow = add(glow, "bench_stress_glow", 16, 16);
        font = font_find("fnt_main");
    }
};

Scene& scene() {
    static Scene s;
    s.add_sprites();
    return s;
}

void ours_frame(const Scene& sc) {
    draw_sprite(sc.spr_bg, 0, 0, 0);
    for (const Item& it : sc.blended)
        draw_sprite_ext(sc.spr_ball, 0, it.x, it.y, it.xs, it.ys, it.angle, it.colour, it.alpha);
    set_blend_mode(bm_add);
    for (const Item& it : sc.additive)
        draw_sprite_ext(sc.spr_glow, 0, it.x, it.y, it.xs, it.ys, it.angle, it.colour, it.alpha);
    set_blend_mode(bm_normal);
    draw_set_font(sc.font);
    draw_set_colour(c_white);
    draw_text(4, 4, sc.text);
}

void BM_StressFrame(benchmark::State& state) {
    Scene& sc = scene();
    render_reset();
    set_gui_transform();
    ours_frame(sc);  // glyphs decoded outside the timing
    for (auto _ : state) {
        ours_frame(sc);
        benchmark::DoNotOptimize(screen_pixels()[1000]);
    }
    state.counters["hash"] = double(screen_hash() & 0xFFFFFF);
}
BENCHMARK(BM_StressFrame)->Unit(benchmark::kMillisecond)->MinTime(1.0);

// The same frame with the row kernels held to 4 or 8 pixels at a time (the default takes the
// widest the CPU has).
void BM_StressFrame_Lanes(benchmark::State& state) {
    Scene& sc = scene();
    render_reset();
    set_gui_transform();
    raster::set_max_lanes(int(state.range(0)));
    ours_frame(sc);
    for (auto _ : state) {
        ours_frame(sc);
        benchmark::DoNotOptimize(screen_pixels()[1000]);
    }
    raster::set_max_lanes(16);
    state.counters["hash"] = double(screen_hash() & 0xFFFFFF);
}
BENCHMARK(BM_StressFrame_Lanes)->Arg(4)->Arg(8)->Unit(benchmark::kMillisecond)->MinTime(0.5);

// The same frame in row bands on the worker pool (all of it, then 2 and 4 threads).
void BM_StressFrame_Threads(benchmark::State& state) {
    Scene& sc = scene();
    render_reset();
    set_gui_transform();
    render_set_threads(int(state.range(0)));
    ours_frame(sc);
    const long before = bench_allocations();
    long frames = 0;
    for (auto _ : state) {
        render_batch_begin();
        ours_frame(sc);
        render_batch_end();
        benchmark::DoNotOptimize(screen_pixels()[1000]);
        ++frames;
    }
    state.counters["allocs/frame"] = double(bench_allocations() - before) / double(frames ? frames : 1);
    render_set_threads(0);
    state.counters["threads"] = state.range(0) ? double(state.range(0)) : render_thread_pool_size();
    state.counters["hash"] = double(screen_hash() & 0xFFFFFF);
}
BENCHMARK(BM_StressFrame_Threads)->Arg(0)->Arg(1)->Arg(2)->Arg(4)->Unit(benchmark::kMillisecond)->MinTime(0.5)->UseRealTime();

// What queueing the frame's draws costs the thread that makes them (the batch is drawn on that
// thread, outside the timing): with the pool, everything past this overlaps the drawing.
void BM_StressFrame_Queue(benchmark::State& state) {
    Scene& sc = scene();
    render_reset();
    set_gui_transform();
    render_set_threads(1);
    ours_frame(sc);
    for (auto _ : state) {
        render_batch_begin();
        ours_frame(sc);
        state.PauseTiming();
        render_batch_end();
        state.ResumeTiming();
    }
    render_set_threads(0);
}
BENCHMARK(BM_StressFrame_Queue)->Unit(benchmark::kMillisecond);

// The floor under the stress frame: the plainest blend of exactly its pixel runs, noted while
// it draws, with no sampling and no per-row set-up.
void blend_floor(benchmark::State& state, int lanes) {
    raster::set_max_lanes(lanes);
    Scene& sc = scene();
    render_reset();
    set_gui_transform();
    std::vector<raster::RowRun> runs;
    raster::set_run_log(&runs);
    ours_frame(sc);
    raster::set_run_log(nullptr);
    // Half-transparent texels that differ from their neighbours: a source of one colour would
    // let the kernels' shortcut for flat stretches blend it, and the floor would not be the
    // plain blend it stands for.
    std::vector<uint32_t> src(640);
    for (size_t i = 0; i < src.size(); ++i) src[i] = 0x80C08040u ^ uint32_t((i * 0x030507u) & 0x1F1F1Fu);
    raster::Target t{screen_canvas().px.data(), 640, 480};
    size_t pixels = 0;
    for (const auto& r : runs) pixels += size_t(r.x1 - r.x0 + 1);
    for (auto _ : state) {
        raster::blend_runs(t, src.data(), runs);
        benchmark::DoNotOptimize(t.px[1000]);
    }
    raster::set_max_lanes(16);
    state.counters["runs"] = double(runs.size());
    state.counters["Mpixels"] = double(pixels) / 1e6;
}
void BM_StressFrame_BlendFloor(benchmark::State& state) { blend_floor(state, 16); }
BENCHMARK(BM_StressFrame_BlendFloor)->Unit(benchmark::kMillisecond)->MinTime(0.5);
// Held to 8 lanes, as BM_StressFrame_Lanes/8 is: that figure's floor.
void BM_StressFrame_BlendFloor_Lanes8(benchmark::State& state) { blend_floor(state, 8); }
BENCHMARK(BM_StressFrame_BlendFloor_Lanes8)->Unit(benchmark::kMillisecond)->MinTime(0.5);

// The floor a frame of turned and scaled sprites has: the same runs, each taking its own texels
// (untinted) by the row kernels' own sampling, with no per-draw or per-row set-up, no tint and
// no text layout. What is left above it is set-up.
void BM_StressFrame_SampleFloor(benchmark::State& state) {
    Scene& sc = scene();
    render_reset();
    set_gui_transform();
    std::vector<raster::RowRun> runs;
    std::vector<raster::RunTexels> texels;
    raster::set_run_log(&runs, &texels);
    ours_frame(sc);
    raster::set_run_log(nullptr);
    raster::Target t{screen_canvas().px.data(), 640, 480};
    size_t pixels = 0;
    for (const auto& r : runs) pixels += size_t(r.x1 - r.x0 + 1);
    for (auto _ : state) {
        raster::sample_runs(t, runs, texels);
        benchmark::DoNotOptimize(t.px[1000]);
    }
    state.counters["runs"] = double(runs.size());
    state.counters["Mpixels"] = double(pixels) / 1e6;
}
BENCHMARK(BM_StressFrame_SampleFloor)->Unit(benchmark::kMillisecond)->MinTime(0.5);

// ---- the same frame through SDL2's software renderer ----

SDL_Texture* texture_of(SDL_Renderer* r, const Image& im, SDL_BlendMode mode) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(
        const_cast<uint32_t*>(im.px.data()), im.w, im.h, 32, im.w * 4, SDL_PIXELFORMAT_ARGB8888);
    SDL_Texture* t = SDL_CreateTextureFromSurface(r, s);
    SDL_FreeSurface(s);
    SDL_SetTextureBlendMode(t, mode);
    return t;
}

void BM_StressFrame_SDL2Software(benchmark::State& state) {
    Scene& sc = scene();
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "nearest");
    SDL_Surface* canvas = SDL_CreateRGBSurfaceWithFormat(0, 640, 480, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* r = SDL_CreateSoftwareRenderer(canvas);
    if (!r) {
        state.SkipWithError("no SDL software renderer");
        return;
    }
    SDL_Texture* bg = texture_of(r, sc.bg, SDL_BLENDMODE_BLEND);
    SDL_Texture* ball = texture_of(r, sc.ball, SDL_BLENDMODE_BLEND);
    SDL_Texture* glow = texture_of(r, sc.glow, SDL_BLENDMODE_ADD);
    // The same glyph pictures in an atlas of the printable ASCII range.
    Image atlas;
    atlas.w = 96 * 8;
    atlas.h = 16;
    atlas.px.assign(size_t(atlas.w) * 16, 0);
    for (int c = 32; c < 128; ++c) {
        Glyph g = font_glyph(sc.font, uint32_t(c));
        if (!g.img) continue;
        for (int y = 0; y < 16 && y < g.img->h; ++y)
            for (int x = 0; x < 8 && x < g.img->w; ++x)
                atlas.px[size_t(y) * size_t(atlas.w) + size_t((c - 32) * 8 + x)] = g.img->at(x, y);
    }
    SDL_Texture* glyphs = texture_of(r, atlas, SDL_BLENDMODE_BLEND);
    auto frame = [&] {
        SDL_RenderCopy(r, bg, nullptr, nullptr);
        // Float rectangles, so both sides place and scale every sprite the same way.
        for (const Item& it : sc.blended) {
            SDL_FRect dst{float(it.x - 12 * it.xs), float(it.y - 12 * it.ys), float(24 * it.xs),
                          float(24 * it.ys)};
            SDL_FPoint centre{float(12 * it.xs), float(12 * it.ys)};
            SDL_SetTextureColorMod(ball, uint8_t(color_get_red(it.colour)),
                                   uint8_t(color_get_green(it.colour)),
                                   uint8_t(color_get_blue(it.colour)));
            SDL_SetTextureAlphaMod(ball, uint8_t(it.alpha * 255));
            // SDL turns clockwise; ours counter-clockwise.
            SDL_RenderCopyExF(r, ball, nullptr, &dst, -it.angle, &centre, SDL_FLIP_NONE);
        }
        for (const Item& it : sc.additive) {
            SDL_FRect dst{float(it.x - 16), float(it.y - 16), 32, 32};
            SDL_RenderCopyF(r, glow, nullptr, &dst);
        }
        int x = 4, y = 4;
        for (char ch : sc.text) {
            if (ch == '\n') {
                x = 4;
                y += 16;
                continue;
            }
            if (ch > 32 && ch < 127) {
                SDL_Rect src{(ch - 32) * 8, 0, 8, 16}, dst{x, y, 8, 16};
                SDL_RenderCopy(r, glyphs, &src, &dst);
            }
            x += 8;
        }
        SDL_RenderFlush(r);
    };
    frame();
    for (auto _ : state) {
        frame();
        benchmark::DoNotOptimize(static_cast<uint32_t*>(canvas->pixels)[1000]);
    }
    SDL_DestroyTexture(glyphs);
    SDL_DestroyTexture(glow);
    SDL_DestroyTexture(ball);
    SDL_DestroyTexture(bg);
    SDL_DestroyRenderer(r);
    SDL_FreeSurface(canvas);
}
BENCHMARK(BM_StressFrame_SDL2Software)->Unit(benchmark::kMillisecond)->MinTime(1.0);

// Kernels on their own, for finding where a frame's time goes.
void BM_Kernel_RotatedSprites(benchmark::State& state) {
    Scene& sc = scene();
    render_reset();
    set_gui_transform();
    for (auto _ : state)
        for (const Item& it : sc.blended)
            draw_sprite_ext(sc.spr_ball, 0, it.x, it.y, it.xs, it.ys, it.angle, it.colour,
                            it.alpha);
}
BENCHMARK(BM_Kernel_RotatedSprites)->Unit(benchmark::kMicrosecond);

void BM_Kernel_Text2000(benchmark::State& state) {
    Scene& sc = scene();
    render_reset();
    set_gui_transform();
    draw_set_font(sc.font);
    for (auto _ : state) draw_text(4, 4, sc.text);
}
BENCHMARK(BM_Kernel_Text2000)->Unit(benchmark::kMicrosecond);

// The same text while the layout record is on (the harness's --layout and the layout tests):
// each glyph's ink is measured as it is drawn.
void BM_Kernel_Text2000_Layout(benchmark::State& state) {
    Scene& sc = scene();
    render_reset();
    set_gui_transform();
    draw_set_font(sc.font);
    layout_record_enable(true);
    for (auto _ : state) {
        layout_frame_begin(0);
        draw_text(4, 4, sc.text);
    }
    layout_record_enable(false);
}
BENCHMARK(BM_Kernel_Text2000_Layout)->Unit(benchmark::kMicrosecond);

// The cyber field's horizon: 160 one-pixel lines, from upright to leaning far over, half
// translucent, as its grid draws them over the top of the screen.
void BM_Kernel_HorizonLines(benchmark::State& state) {
    scene();
    render_reset();
    set_gui_transform();
    draw_set_alpha(0.5);
    draw_set_colour(c_lime);
    for (auto _ : state)
        for (int k = 0; k < 8; ++k)
            for (int j = 0; j < 5; ++j) {
                const double x1 = 8.0 * k * j * j, y1 = -70.0 * j;
                const double x2 = 8.0 * k * (j + 1) * (j + 1), y2 = -70.0 * (j + 1);
                for (double d : {0.0, -1.0}) draw_line(323 + d + x1, 320 + y1, 323 + d + x2, 320 + y2);
                for (double d : {0.0, 1.0}) draw_line(323 + d - x1, 320 + y1, 323 + d - x2, 320 + y2);
            }
    draw_set_alpha(1);
    draw_set_colour(c_white);
}
BENCHMARK(BM_Kernel_HorizonLines)->Unit(benchmark::kMicrosecond);

// The cyber field's dusk: 19 translucent bands from one top, each 15 rows deeper than the
// last, one over another across the whole view, then read (which puts them down).
void BM_Kernel_StackedTranslucentBands(benchmark::State& state) {
    scene();
    render_reset();
    set_gui_transform();
    draw_set_alpha(0.1);
    for (auto _ : state) {
        for (int i = 0; i < 19; ++i) {
            draw_set_colour(make_color_rgb(0, 0, 128 - 6 * i));
            draw_rectangle(-100, 190, 740, 190 + 15 * i, false);
        }
        benchmark::DoNotOptimize(surface_getpixel_ext(application_surface(), 0, 0));
    }
    draw_set_alpha(1);
    draw_set_colour(c_white);
}
BENCHMARK(BM_Kernel_StackedTranslucentBands)->Unit(benchmark::kMicrosecond);

void BM_Kernel_Background(benchmark::State& state) {
    Scene& sc = scene();
    render_reset();
    set_gui_transform();
    for (auto _ : state) draw_sprite(sc.spr_bg, 0, 0, 0);
}
BENCHMARK(BM_Kernel_Background)->Unit(benchmark::kMicrosecond);

// The same background with blending off: a straight copy, which should cost what the blended
// opaque background costs, not the per-pixel path's price.
void BM_Kernel_BackgroundCopy(benchmark::State& state) {
    Scene& sc = scene();
    render_reset();
    set_gui_transform();
    set_blend_enable(false);
    for (auto _ : state) draw_sprite(sc.spr_bg, 0, 0, 0);
    set_blend_enable(true);
}
BENCHMARK(BM_Kernel_BackgroundCopy)->Unit(benchmark::kMicrosecond);

// A battle's darkening: black at three quarters over the whole view, on a picture already drawn.
void BM_Kernel_DarkenWholeView(benchmark::State& state) {
    Scene& sc = scene();
    render_reset();
    set_gui_transform();
    draw_sprite(sc.spr_bg, 0, 0, 0);
    draw_set_colour(c_black);
    draw_set_alpha(0.75);
    for (auto _ : state) draw_rectangle(-40, -40, 680, 520, false);
    draw_set_alpha(1);
    draw_set_colour(c_white);
    state.counters["views/s"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_Kernel_DarkenWholeView)->Unit(benchmark::kMicrosecond);

// Battle backdrop frames on one thread: the view cleared, the backdrop's black, the grid tiled
// over it twice (at half alpha, its offset rounded to whole pixels as the game does when
// `rounded`), the three-quarter darkening layer when `darken`, and the present.
void battle_backdrop_frames(benchmark::State& state, int grid, bool rounded, bool darken) {
    render_reset();
    render_set_threads(1);
    double t = 0;
    for (auto _ : state) {
        render_batch_begin();
        set_view_transform(0, 0, 640, 480, 0, 0, 640, 480);
        draw_clear(c_black);
        draw_set_colour(c_black);
        draw_rectangle(-10, -10, 650, 490, false);
        draw_set_colour(c_white);
        t = t >= 100 ? 0 : t + 1;
        const double half = rounded ? std::round(-100 + t / 2) : -100 + t / 2;
        draw_sprite_tiled_ext(grid, 0, half, half, 1, 1, c_white, 0.5);
        draw_sprite_tiled_ext(grid, 0, -200 - t, -210 - t, 1, 1, c_white, 1);
        if (darken) {
            draw_set_colour(c_black);
            draw_set_alpha(0.75);
            draw_rectangle(-40, -40, 680, 520, false);
            draw_set_alpha(1);
            draw_set_colour(c_white);
        }
        set_screen_transform();
        present_application_surface();
        render_batch_end();
    }
    render_set_threads(0);
    set_gui_transform();
}

// What every battle frame draws before its foes: the view cleared, the backdrop's black, two
// grids tiled over it (mostly clear texels), the darkening layer at three quarters, and the
// present, on one thread. Nothing reads the screen, as in a headless frame nobody looks at.
void BM_Kernel_BattleBackdrop(benchmark::State& state) {
    static int grid = -1;
    if (!sprite_get(grid) || sprite_get(grid)->name != "bench_battle_grid") {
        Image im;
        im.w = im.h = 200;
        im.px.assign(size_t(im.w) * size_t(im.h), 0u);
        for (int y = 0; y < im.h; ++y)
            for (int x = 0; x < im.w; ++x)
                if (x % 50 < 2 || y % 50 < 2)
                    im.px[size_t(y) * size_t(im.w) + size_t(x)] = 0xFF208040u;
        Sprite s;
        s.name = "bench_battle_grid";
        s.frames.push_back(im);
        s.placeholder = false;
        grid = sprite_add_runtime(s);
    }
    battle_backdrop_frames(state, grid, false, true);
}
BENCHMARK(BM_Kernel_BattleBackdrop)->Unit(benchmark::kMicrosecond);

// The backdrop as a battle draws it, with the game's own grid tile: black over the room, then
// the tile over the whole view twice, at half and full alpha, at whole-pixel offsets that move
// every frame.
void BM_Kernel_BattleBackdropGrid(benchmark::State& state) {
    const int grid = sprite_find("spr_battlebg_grid");
    if (grid < 0 || !sprite_get(grid) || sprite_get(grid)->placeholder) {
        state.SkipWithError("no spr_battlebg_grid");
        return;
    }
    battle_backdrop_frames(state, grid, true, false);
}
BENCHMARK(BM_Kernel_BattleBackdropGrid)->Unit(benchmark::kMicrosecond);

// Long thin lines at every slope (a rig of strings across the view): two slivers of
// triangles each, a few pixels a row.
void BM_Kernel_ThinLines(benchmark::State& state) {
    render_reset();
    set_gui_transform();
    draw_set_colour(c_white);
    draw_set_alpha(0.8);
    for (auto _ : state) {
        for (int i = 0; i < 32; ++i) {
            const double t = i / 32.0 * 3.14159265;
            const double dx = std::cos(t) * 400, dy = std::sin(t) * 300;
            draw_line_width(320 - dx, 240 - dy, 320 + dx, 240 + dy, 2 + i % 3);
        }
        benchmark::DoNotOptimize(screen_pixels()[1000]);
    }
    draw_set_alpha(1);
}
BENCHMARK(BM_Kernel_ThinLines)->Unit(benchmark::kMicrosecond);

// Every frame's two whole-picture passes: the application surface cleared (and put down by the
// first draw on it) and presented onto the screen.
void BM_Kernel_ClearAndPresent(benchmark::State& state) {
    render_reset();
    set_view_transform(0, 0, 640, 480, 0, 0, 640, 480);
    for (auto _ : state) {
        draw_clear(c_navy);
        draw_point(1, 1);
        present_application_surface();
    }
    set_gui_transform();
}
BENCHMARK(BM_Kernel_ClearAndPresent)->Unit(benchmark::kMicrosecond);

}  // namespace

namespace {

// Half the screen drawn from a picture with its own alpha, once upright and once mirrored (the
// boxing duel's corridor walls): both should cost what a one-texel-a-pixel blend costs.
void BM_Kernel_HalfScreenSurface(benchmark::State& state) {
    render_reset();
    const int s = surface_create(320, 480);
    surface_set_target(s);
    draw_clear_alpha(c_black, 0);
    draw_set_alpha(0.8);
    draw_set_colour(c_white);
    draw_rectangle(10, 10, 300, 470, false);
    draw_set_alpha(1);
    surface_reset_target();
    set_gui_transform();
    const bool mirrored = state.range(0) == 1;
    const double off = state.range(1) / 4.0;  // a shaken view leaves pictures between pixels
    for (auto _ : state) {
        if (mirrored) draw_surface_ext(s, 640 + off, off, -1, 1, 0, c_white, 1);
        else draw_surface_ext(s, off, off, 1, 1, 0, c_white, 1);
        screen_pixels();
    }
    surface_free(s);
}
BENCHMARK(BM_Kernel_HalfScreenSurface)->Args({0, 0})->Args({1, 0})->Args({0, 1})->Args({1, 1})->Unit(benchmark::kMicrosecond);

}  // namespace

namespace {

// The duel's corridor wall kept on its side (480 x 320) and turned a quarter back onto the
// screen, plain and mirrored: it should cost little more than the upright half screen above.
void BM_Kernel_QuarterTurnedSurface(benchmark::State& state) {
    render_reset();
    const int s = surface_create(480, 320);
    surface_set_target(s);
    draw_clear_alpha(c_black, 0);
    draw_set_alpha(0.8);
    draw_set_colour(c_white);
    draw_triangle(0, 0, 479, 0, 100, 319, false);
    draw_set_alpha(1);
    surface_reset_target();
    set_gui_transform();
    const bool mirrored = state.range(0) == 1;
    for (auto _ : state) {
        if (mirrored) draw_surface_ext(s, 640, 0, 1, 1, 270, c_white, 1);
        else draw_surface_ext(s, 0, 0, 1, -1, 270, c_white, 1);
        screen_pixels();
    }
    surface_free(s);
}
BENCHMARK(BM_Kernel_QuarterTurnedSurface)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// Twenty-five thin strings from far above the view down into it, half of them translucent
// (a marionette's strings): lines drawn as pairs of long, thin triangles.
void BM_Kernel_ThinStrings(benchmark::State& state) {
    render_reset();
    set_gui_transform();
    for (auto _ : state) {
        for (int i = 0; i < 25; ++i) {
            draw_set_alpha(i % 2 ? 0.6 : 1);
            draw_line_width_colour(40 + i * 22, 300 + (i % 5) * 20, 300 + i * 3, -400, 1 + i % 2, c_green, c_green);
        }
        draw_set_alpha(1);
        screen_pixels();
    }
}
BENCHMARK(BM_Kernel_ThinStrings)->Unit(benchmark::kMicrosecond);

}  // namespace
