/*
 * Measures and draws for the effects objects without keeping state between calls. Curves are built
 * from straight segments, and the ellipse and tile helpers first drop work that cannot show on the
 * current target. tiled and rect take their colour and alpha as arguments, while the ellipse and
 * the disc use the current draw state.
 */
#include "game/fx/fx_util.h"

#include <algorithm>
#include "engine/core/collision.h"
#include "engine/render/draw_basic.h"
#include "engine/render/surface.h"
#include "game/overworld/obj_mainchara.h"
#include "game/util/draw_sprites.h"
#include "game/util/helpers.h"

namespace fx {

eng::Color hsv(double h, double s, double v) { return eng::Color(scr_make_color_hsv(h, s, v)); }

// On each axis at most one of the two differences is positive, and overlap leaves 0. Gaps of 30
// across and 40 down give a distance of 50.
double box_distance(const eng::Instance& a, const eng::Instance& b) {
    const eng::BBox p = eng::instance_bbox(a), q = eng::instance_bbox(b);
    const double dx = std::max({0.0, q.left - p.right, p.left - q.right});
    const double dy = std::max({0.0, q.top - p.bottom, p.top - q.bottom});
    return std::sqrt(dx * dx + dy * dy);
}

void ask_player_for_bg() {
    eng::with<obj_mainchara>([](obj_mainchara& p) { p.bg = 1; });
}

void ellipse_outline(double x1, double y1, double x2, double y2) {
    // A ring wholly off the picture (the horizon's far rings) draws nothing: none of its
    // segments is worked out.
    if (eng::surface_get_target() == eng::application_surface()) {
        const double l = std::min(x1, x2) - 2, r = std::max(x1, x2) + 2;
        const double t = std::min(y1, y2) - 2, b = std::max(y1, y2) + 2;
        const double w = eng::surface_get_width(eng::application_surface()),
                     h = eng::surface_get_height(eng::application_surface());
        // A flag stays true only if all four corners lie beyond that one edge, so a box larger
        // than the picture is still drawn. A corner that cannot be mapped turns the test off.
        bool left = true, right = true, above = true, below = true, mapped = true;
        for (const double cx : {l, r})
            for (const double cy : {t, b}) {
                double tx = 0, ty = 0;
                mapped = mapped && eng::draw_to_target_pixels(cx, cy, tx, ty);
                left = left && tx < 0;
                right = right && tx > w;
                above = above && ty < 0;
                below = below && ty > h;
            }
        if (mapped && (left || right || above || below)) return;
    }
    constexpr int segments = 32;
    const double cx = (x1 + x2) / 2, cy = (y1 + y2) / 2, rx = (x2 - x1) / 2, ry = (y2 - y1) / 2;
    double px = cx + rx, py = cy;
    // The last step, k = 32, returns to the first point and closes the ring.
    for (int k = 1; k <= segments; ++k) {
        const double a = 2 * M_PI * k / segments;
        const double nx = cx + rx * std::cos(a), ny = cy + ry * std::sin(a);
        eng::draw_line(px, py, nx, ny);
        px = nx;
        py = ny;
    }
}

void disc(double x, double y, double r) {
    if (r <= 0) return;
    constexpr int segments = 16;
    double px = x + r, py = y;
    for (int k = 1; k <= segments; ++k) {
        const double a = 2 * M_PI * k / segments;
        const double nx = x + r * std::cos(a), ny = y + r * std::sin(a);
        eng::draw_triangle(x, y, px, py, nx, ny, false);
        px = nx;
        py = ny;
    }
}

}  // namespace fx

namespace fx {

void tiled(int sprite, double frame, double ax, double ay, double x1, double y1, double x2,
           double y2, double xscale, double yscale, eng::Color colour, double alpha) {
    if (sprite < 0) return;
    const eng::View& v = view();
    // Drawing into a surface has its own pixels; only the room's picture is cut to the view.
    if (eng::surface_get_target() < 0) {
        // The rectangle is cut but the anchor is not, so the tiles keep their places as the view
        // moves. A view at x 100.5 cuts the left side to 98.
        x1 = std::max(x1, std::floor(v.x) - 2);
        y1 = std::max(y1, std::floor(v.y) - 2);
        x2 = std::min(x2, std::ceil(v.x + v.w) + 2);
        y2 = std::min(y2, std::ceil(v.y + v.h) + 2);
    }
    // A band wholly outside the view has its sides crossed by now.
    if (x2 < x1 || y2 < y1) return;
    scr_draw_sprite_tiled_area(sprite, frame, ax, ay, x1, y1, x2, y2, xscale, yscale, colour,
                               alpha);
}

void rect(double x1, double y1, double x2, double y2, eng::Color c, double alpha) {
    // Blend mode and colour write mask stay as the caller set them, which the vase's mask pass
    // relies on.
    const eng::Color oc = eng::draw_get_colour();
    const double oa = eng::draw_get_alpha();
    eng::draw_set_colour(c);
    eng::draw_set_alpha(alpha);
    eng::draw_rectangle(x1, y1, x2, y2, false);
    eng::draw_set_colour(oc);
    eng::draw_set_alpha(oa);
}

}  // namespace fx
