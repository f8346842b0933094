#include "game/bosses/boxing/backdrop.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <vector>

#include "engine/core/room.h"
#include "engine/core/world.h"
#include "engine/render/draw.h"
#include "engine/render/sprite_query.h"
#include "engine/render/surface.h"
#include "game/bosses/boxing/intro.h"
#include "game/core/flags.h"
#include "game/state/globals.h"
#include "game/util/names.h"

VEL_REGISTER(obj_boxingqueen_black_bg) {}
VEL_REGISTER(obj_3d_bg_effect) {}
VEL_REGISTER(obj_bg_square) {}
VEL_REGISTER(o_boxing_black_battle_bg) {}

namespace boxing {
bool (*covered_later)(double depth) = nullptr;
bool compose_backdrop = true;
}

namespace {
// The frame whose sheets the black sheet painted already.
uint64_t sheets_painted_frame = ~uint64_t(0);
// The frame whose sheets went down as bands across the whole picture drawn into, each row
// one colour from edge to edge.
uint64_t whole_rows_frame = ~uint64_t(0);

// The one view the room is drawn through, when it maps room pixels to whole screen pixels.
bool whole_view(eng::View& out) {
    const eng::RoomState& st = eng::world().room_state();
    if (!st.views_enabled) {
        out = eng::View{};
        return true;
    }
    int shown = 0;
    for (const eng::View& v : st.views)
        if (v.visible) ++shown, out = v;
    const eng::View& v = out;
    return shown == 1 && v.x == std::floor(v.x) && v.y == std::floor(v.y) && v.angle == 0 && v.w == v.port_w &&
           v.h == v.port_h && v.port_x == 0 && v.port_y == 0;
}
}  // namespace

void obj_boxingqueen_black_bg::create() { depth = 1002; }

void obj_boxingqueen_black_bg::cleanup() {
    if (column >= 0 && eng::surface_exists(int(column))) eng::surface_free(int(column));
    column = -1;
}

void obj_boxingqueen_black_bg::draw() {
    // Whatever an earlier picture of this frame left says nothing about this one.
    sheets_painted_frame = whole_rows_frame = ~uint64_t(0);
    eng::View v;
    const bool whole = whole_view(v) && x <= v.x && y <= v.y;
    // The sheets span room x 0 to 640; beyond that only black shows.
    if (!whole || v.x != 0 || v.w > 641) {
        eng::draw_set_colour(eng::c_black);
        eng::draw_set_alpha(1);
        eng::draw_rectangle(x, y, x + 9999, y + 9999, false);
    }
    if (whole && paint_sheets()) {
        sheets_painted_frame = eng::world().frame();
        return;
    }
    if (whole && v.x == 0 && v.w <= 641) {
        eng::draw_set_colour(eng::c_black);
        eng::draw_set_alpha(1);
        eng::draw_rectangle(x, y, x + 9999, y + 9999, false);
    }
}

double obj_boxingqueen_black_bg::sheets_key(int h, double view_y) {
    // FNV over the bits of everything the column is painted from.
    uint64_t k = 1469598103934665603ull;
    auto mix = [&k](double d) {
        uint64_t b;
        std::memcpy(&b, &d, sizeof b);
        k = (k ^ b) * 1099511628211ull;
    };
    mix(h);
    mix(view_y);
    eng::with<obj_bg_square>([&mix](obj_bg_square& s) {
        mix(s.visible ? 1 : 0);
        if (s.visible) mix(s.y), mix(s.image_alpha);
    });
    return double(k >> 11);
}

void obj_boxingqueen_black_bg::work_out_runs(double key, int h, double view_y) {
    if (column < 0 || !eng::surface_exists(int(column)) || eng::surface_get_height(int(column)) != h) {
        cleanup();
        column = eng::surface_create(1, h);
    }
    const int col = int(column);
    // The stack in one column, sheet by sheet in their drawing order.
    eng::surface_set_target(col);
    eng::draw_clear(eng::c_black);
    eng::draw_set_colour(eng::make_color_rgb(0, 0, 255));
    eng::with<obj_bg_square>([view_y](obj_bg_square& s) {
        if (!s.visible) return;
        eng::draw_set_alpha(s.image_alpha);
        eng::draw_rectangle(0, s.y - view_y, 640, s.y - view_y + 640, false);
    });
    eng::draw_set_alpha(1);
    eng::surface_reset_target();
    // Each run of equal rows.
    runs_.n = 0;
    runs_.top[0] = 0;
    eng::Color run = eng::surface_getpixel(col, 0, 0);
    for (int r = 1; r <= h; ++r) {
        const eng::Color c = r < h ? eng::surface_getpixel(col, 0, r) : ~run;
        if (c == run) continue;
        runs_.colour[runs_.n] = run;
        runs_.top[++runs_.n] = r;
        run = c;
    }
    runs_.key = key;
}

void obj_boxingqueen_black_bg::end_step() {
    eng::View v;
    if (drawing_off() || !boxing::compose_backdrop || !whole_view(v) || v.h < 1 || v.h > kRows) return;
    const int h = int(v.h);
    work_out_runs(sheets_key(h, v.y), h, v.y);
}

bool obj_boxingqueen_black_bg::paint_sheets() {
    if (!boxing::compose_backdrop) return false;
    double sheet_depth = -1;
    bool ok = true;
    for (eng::Instance* i : eng::world().snapshot()) {
        if (!i->is_alive() || !i->visible || i == this) continue;
        if (i->is<obj_bg_square>()) {
            if (sheet_depth < 0) sheet_depth = i->depth;
            ok = ok && i->depth == sheet_depth && i->x == 0;
        } else if (i->depth <= depth && i->depth >= 999) {
            ok = false;  // drawn among the sheets
        }
    }
    eng::View v;
    if (!ok || sheet_depth > depth || !whole_view(v) || v.h < 1 || v.h > kRows) return false;
    const int h = int(v.h);
    // Something moved a sheet since the step: worked out again now.
    const double key = sheets_key(h, v.y);
    if (key != runs_.key) work_out_runs(key, h, v.y);
    // Each run as one opaque band as wide as a sheet. Where the bands cover the whole picture
    // drawn into, its clear is never seen and each band goes down once; elsewhere the tallest
    // goes down first over the whole view, so that the clear takes its colour instead of being
    // written and then covered.
    const int app = eng::application_surface(), target = eng::surface_get_target();
    const int tw = eng::surface_get_width(app), th = eng::surface_get_height(app);
    if ((target < 0 || target == app) && v.x == 0 && tw >= 1 && tw <= 641 && th == h && v.w == tw &&
        v.h == th) {
        eng::target_fill_unseen();
        for (int k = 0; k < runs_.n; ++k) {
            eng::draw_set_colour(runs_.colour[k]);
            eng::draw_rectangle(0, v.y + runs_.top[k], 640, v.y + runs_.top[k + 1] - 1, false);
        }
        whole_rows_frame = eng::world().frame();
        return true;
    }
    int tallest = 0;
    for (int k = 1; k < runs_.n; ++k)
        if (runs_.top[k + 1] - runs_.top[k] > runs_.top[tallest + 1] - runs_.top[tallest]) tallest = k;
    for (int j = -1; j < runs_.n; ++j) {
        const int k = j < 0 ? tallest : j;
        if (j == tallest) continue;
        eng::draw_set_colour(runs_.colour[k]);
        if (j < 0) eng::draw_rectangle(0, v.y, 640, v.y + h - 1, false);
        else eng::draw_rectangle(0, v.y + runs_.top[k], 640, v.y + runs_.top[k + 1] - 1, false);
    }
    return true;
}

namespace {

// The wall's slices, far end first: where each sits and how much of the strip it shows.
template <class F>
void for_each_slice(F&& fn) {
    double prev = 0;
    auto slice = [&](double i) {
        const double len = i - i * i / 48;
        const double w = std::fabs(prev - len) / 2;
        prev = len;
        fn(i, len, w, i / 16 - i * i / 100 + 120, 0.9 * i * i * i / 819200);
    };
    for (int i = 45; i <= 90; ++i) slice(i);
    for (double i = 91; i <= 143.5; i += 0.5) slice(i);
}

}  // namespace

// ---- the corridor ----

namespace {

// Whether the picture under the corridor is still the sheets' bands across it, each row one
// colour from edge to edge: they went down this frame, and nothing drew since but the sheets
// themselves, which the black sheet painted. Then every rectangle of it is the same as its
// mirror across the middle.
bool on_whole_rows(const eng::Instance& corridor) {
    const uint64_t frame = eng::world().frame();
    if (whole_rows_frame != frame || sheets_painted_frame != frame) return false;
    const eng::Instance* bg = eng::find<obj_boxingqueen_black_bg>();
    for (const eng::Instance* i = bg ? eng::world().drawn_after(*bg) : nullptr; i; i = eng::world().drawn_after(*i)) {
        if (i == &corridor) return true;
        if (!i->is<obj_bg_square>()) return false;
    }
    return false;
}

}  // namespace

void obj_3d_bg_effect::create() { depth = 1000; }

void obj_3d_bg_effect::cleanup() {
    if (wall >= 0 && eng::surface_exists(int(wall))) eng::surface_free(int(wall));
    wall = -1;
    if (strip >= 0 && eng::surface_exists(int(strip))) eng::surface_free(int(strip));
    strip = -1;
}

int obj_3d_bg_effect::turned_strip(int sprite) {
    const int w = eng::sprite_get_width(sprite), h = eng::sprite_get_height(sprite);
    if (w <= 0 || h <= 0) return -1;
    if (strip >= 0 && eng::surface_exists(int(strip)) && eng::surface_get_width(int(strip)) == h &&
        eng::surface_get_height(int(strip)) == w)
        return int(strip);
    if (strip >= 0 && eng::surface_exists(int(strip))) eng::surface_free(int(strip));
    strip = eng::surface_create(h, w);
    if (strip < 0) return -1;
    // Texel (u, v) of the strip becomes texel (v, u), already faded as a slice fades it: a slice
    // drawn upright from here takes the same texels at the same pixel centres as one turned from
    // the strip (the same sums, in the other order), without a column gathered for every row.
    const bool blend = eng::get_blend_enable();
    eng::surface_set_target(int(strip));
    eng::draw_clear_alpha(eng::c_black, 0);
    eng::set_blend_enable(false);
    eng::draw_sprite_general(sprite, 0, 0, 0, w, h, 0, 0, 1, -1, 270, eng::c_white, eng::c_white, eng::c_white,
                             eng::c_white, 0.8);
    eng::set_blend_enable(blend);
    eng::surface_reset_target();
    return int(strip);
}

void obj_3d_bg_effect::end_step() {
    if (drawing_off()) update(false);
}

void obj_3d_bg_effect::draw() { update(true); }

void obj_3d_bg_effect::update(bool paint) {
    if (paint && drawn == 0) {
        drawn = 1;
        depth = 998;
        cleanup();
    }
    if (!eng::exists<obj_thrash_intro>() && !eng::exists<obj_thrash_transformation_transition>()) {
        if (flag(velflags::simplifyvfx) == 1) slow_down = 1;
        else rectsiner += 1.4;
        siner += 1.4;
    }
    const double sd = slow_down;
    eng::with<obj_bg_square>([sd](obj_bg_square& s) { s.slow_down = sd; });
    if (rectsiner >= 20) {
        obj_bg_square* sheet = nullptr;
        eng::with<obj_bg_square>([&sheet](obj_bg_square& s) {
            if (!sheet && s.parked == 1) sheet = &s;
        });
        if (!sheet) sheet = eng::instance_create<obj_bg_square>(0, 115);
        sheet->restart();
        sheet->slow_down = slow_down;
        sheet->depth = depth + 1;
        rectsiner = 0;
    }
    if (siner >= 1000) siner -= 500;
    if (!paint) return;
    const int strip_sprite = spr("spr_boxing_corridor_strip");
    if (!boxing::compose_backdrop) {
        // Layer by layer as first written: the left wall upright, then mirrored.
        if (wall < 0 || !eng::surface_exists(int(wall)) || eng::surface_get_width(int(wall)) != 320) {
            cleanup();
            wall = eng::surface_create(320, 480);
        }
        eng::surface_set_target(int(wall));
        double src = siner;
        for_each_slice([&](double, double len, double w, double top, double yscale) {
            src -= w;
            eng::draw_sprite_part_ext(strip_sprite, 0, src, 0, w, 142, 275 + len, top, 2, yscale, eng::c_white, 0.8);
        });
        eng::surface_reset_target();
        if (boxing::hidden_at(depth)) return;
        eng::draw_surface_ext(int(wall), 0, 0, 1, 1, 0, eng::c_white, 1);
        eng::draw_surface_ext(int(wall), 640, 0, -1, 1, 0, eng::c_white, 1);
        return;
    }
    // The wall is kept on its side (rows for columns): its slices are tall and a few pixels
    // wide, and on their side each is a few long rows instead of hundreds of short ones.
    if (wall < 0 || !eng::surface_exists(int(wall)) || eng::surface_get_width(int(wall)) != 480) {
        cleanup();
        wall = eng::surface_create(480, 320);
    }
    // Each band of the wall's columns (the screen's rows) keeps which of its rows (the screen's
    // columns) its slices reach: elsewhere the wall was never drawn, so its texels are clear
    // and drawing them onto the screen changes nothing.
    constexpr int kBand = 16, kBands = 480 / kBand;
    double from[kBands], to[kBands];
    for (int k = 0; k < kBands; ++k) from[k] = 320, to[k] = 0;
    // Faded beforehand, the strip's texels can only stand in for the fade where the fade
    // would be applied to them as they are: unfiltered, in their own colours.
    const int turned =
        !eng::get_texture_filter() && !eng::pal_swap_active() ? turned_strip(strip_sprite) : -1;
    eng::surface_set_target(int(wall));
    double src = siner;
    for_each_slice([&](double, double len, double w, double top, double yscale) {
        src -= w;
        if (turned >= 0)
            eng::draw_surface_general(turned, 0, src, 142, w, top, 275 + len, yscale, 2, 0, eng::c_white, 1);
        else
            eng::draw_sprite_general(strip_sprite, 0, src, 0, w, 142, top, 275 + len, 2, -yscale, 270, eng::c_white,
                                     eng::c_white, eng::c_white, eng::c_white, 0.8);
        // Along the rows from `top` for the strip's height scaled; its texels (at most one more
        // than its width) go two rows each from row 275 + len.
        const double a = top - 1, b = top + 142 * yscale + 1;
        const double r0 = 275 + len - 1, r1 = 275 + len + 2 * (std::ceil(w) + 1) + 1;
        for (int k = std::max(0, int(std::floor(a / kBand))); k < kBands && k * kBand < b; ++k)
            from[k] = std::min(from[k], r0), to[k] = std::max(to[k], r1);
    });
    eng::surface_reset_target();
    // The wall keeps what its slices leave from frame to frame, so it is painted even unseen.
    if (boxing::hidden_at(depth)) return;
    // The right wall is the left one mirrored, drawn over the same picture mirrored (the black
    // and its full-width sheets): there it is the left one's pixels copied across. Unfiltered,
    // every pixel takes one texel, the one its mirror takes.
    bool copied[kBands] = {};
    if (!eng::get_texture_filter()) {
        const bool rows = on_whole_rows(*this);
        for (int k = 0; k < kBands; ++k) {
            const double y0 = std::max(0.0, std::floor(from[k])), y1 = std::min(320.0, std::ceil(to[k]));
            copied[k] = y0 < y1 && (rows || eng::target_mirrors(320, y0, k * kBand, y1, k * kBand + kBand));
        }
    }
    for (int side = 0; side < 2; ++side) {
        for (int k = 0; k < kBands; ++k) {
            const double y0 = std::max(0.0, std::floor(from[k])), y1 = std::min(320.0, std::ceil(to[k]));
            if (y0 >= y1) continue;
            const double x0 = k * kBand;
            // Where the whole wall turned onto the screen puts this part: left, and mirrored right.
            if (side == 0)
                eng::draw_surface_general(int(wall), x0, y0, kBand, y1 - y0, y0, x0, 1, -1, 270, eng::c_white, 1);
            else if (!copied[k] || !eng::target_copy_mirrored(320, y0, x0, y1, x0 + kBand))
                eng::draw_surface_general(int(wall), x0, y0, kBand, y1 - y0, 640 - y0, x0, 1, 1, 270, eng::c_white, 1);
        }
    }
}

// ---- the blue sheets ----

void obj_bg_square::create() {
    depth = 999;
    image_alpha = 0;
}

void obj_bg_square::restart() {
    parked = siner = 0;
    image_alpha = 0;
    x = 0;
    y = 115;
    visible = true;
}

void obj_bg_square::step() {
    if (parked == 1) return;
    image_alpha = std::min(image_alpha + 0.01, 0.15);
    if (slow_down != 1) siner += 1;
    y = 115 + siner * siner * siner / 2048;
    if (y >= 640) parked = 1, visible = false;
}

void obj_bg_square::draw() {
    if (sheets_painted_frame == eng::world().frame() || boxing::hidden_at(depth)) return;
    eng::draw_set_colour(eng::make_color_rgb(0, 0, 255));
    eng::draw_set_alpha(image_alpha);
    eng::draw_rectangle(x, y, x + 640, y + 640, false);
    eng::draw_set_alpha(1);
}

// ---- the dimming ----

void o_boxing_black_battle_bg::create() { image_alpha = 0; }

void o_boxing_black_battle_bg::end_step() {
    if (drawing_off()) update(false);
}

void o_boxing_black_battle_bg::draw() { update(!boxing::hidden_at(depth)); }

void o_boxing_black_battle_bg::update(bool paint) {
    if (global.boxingphase == 2) image_alpha = std::min(image_alpha + 0.05, 0.5);
    else if (image_alpha > 0) image_alpha = std::max(image_alpha - 0.05, 0.0);
    if (!paint) return;
    eng::draw_set_colour(eng::c_black);
    eng::draw_set_alpha(image_alpha);
    eng::draw_rectangle(0, -2000, 2000, 2000, false);
    eng::draw_set_alpha(1);
}
