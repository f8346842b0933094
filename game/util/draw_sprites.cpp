/*
 * Draws sprites in ways a single plain engine call does not cover: scaled about another point,
 * cropped, outlined, scrolled, skewed or tiled, and also draws beams and rings. Most functions
 * read the sprite's size and origin through dims, work out positions from them and hand the result
 * to the engine, keeping nothing between calls. Those that use fog, a surface target or subtract
 * blending end with fog off, the target reset and normal blending. The beam is different: it
 * leaves its colour and alpha set.
 */
#include "game/util/draw_sprites.h"

#include <algorithm>
#include <cmath>

#include "engine/assets/sprite.h"
#include "engine/base/mathx.h"
#include "engine/core/world.h"
#include "engine/render/draw.h"
#include "engine/render/surface.h"

namespace {

// Size and origin in sprite pixels. For an unknown sprite ok stays false and the numbers stay 0,
// so code that divides by a size has to test first.
struct SprDims {
    double w = 0, h = 0, ox = 0, oy = 0;
    bool ok = false;
};
SprDims dims(double spr) {
    SprDims d;
    if (const eng::Sprite* s = eng::sprite_info(int(spr))) {
        d.w = s->width;
        d.h = s->height;
        d.ox = s->xorigin;
        d.oy = s->yorigin;
        d.ok = true;
    }
    return d;
}

// Draws four shifted copies and not the sprite itself. The copies are tinted white, which keeps
// the sprite's own colours, so a caller that wants a flat outline turns fog on around the call.
void outline_copies(double spr, double frame, double x, double y, double xs, double ys,
                    double angle, double alpha, double d) {
    // For multiples of 90 degrees the copies go d pixels right, left, down and up.
    double ax = d, ay = 0, bx = 0, by = d;
    // At other angles the two pairs lie on the screen diagonals: at 45 degrees with d = 2 the
    // offsets are about (1.41, -1.41) and (-1.41, -1.41), each with its opposite.
    if (std::fmod(angle, 90) != 0) {
        const double c = eng::dcos(angle), s = std::sin(eng::deg2rad(angle));
        ax = d * c;
        ay = -d * c;
        bx = -d * s;
        by = -d * s;
    }
    const int sp = int(spr);
    eng::draw_sprite_ext(sp, frame, x + ax, y + ay, xs, ys, angle, eng::c_white, alpha);
    eng::draw_sprite_ext(sp, frame, x - ax, y - ay, xs, ys, angle, eng::c_white, alpha);
    eng::draw_sprite_ext(sp, frame, x + bx, y + by, xs, ys, angle, eng::c_white, alpha);
    eng::draw_sprite_ext(sp, frame, x - bx, y - by, xs, ys, angle, eng::c_white, alpha);
}

// The frame mapped onto a quad given by its corners relative to (x, y), before turning by
// `angle` (clockwise on screen for positive angles).
void textured_quad(double spr, double frame, double x, double y, double angle, eng::Color col,
                   double alpha, const double cx[4], const double cy[4]) {
    const double a = eng::deg2rad(angle), c = std::cos(a), s = std::sin(a);
    // The corners run top left, top right, bottom left, bottom right, the order in which a strip
    // of two triangles fills the quad. cx and cy must be given in that same order.
    static const double u[4] = {0, 1, 0, 1}, v[4] = {0, 0, 1, 1};
    eng::prim_begin(eng::pr_trianglestrip, int(spr), frame);
    for (int k = 0; k < 4; ++k)
        eng::prim_vertex(x + cx[k] * c - cy[k] * s, y + cx[k] * s + cy[k] * c, u[k], v[k], col,
                         alpha);
    eng::prim_end();
}

// Brings a scroll offset into the range from 0 up to size. fmod keeps the sign of off, so a
// negative result is moved up by one size: -3 in 20 becomes 17. The size must not be 0, which the
// callers check.
double wrap_offset(double off, double size) {
    double r = std::fmod(off, size);
    if (r < 0) r += size;
    return r;
}

// Fills the band between radius ri and radius ro with the current draw colour and alpha, as a ring
// of flat segments. The step count is cut to a whole number, and below 1 nothing is drawn.
void ring(double x, double y, double ri, double ro, double steps) {
    const int n = int(steps);
    if (n <= 0) return;
    const eng::Color col = eng::draw_get_colour();
    const double al = eng::draw_get_alpha();
    auto px = [&](double r, double phi) { return x + eng::lengthdir_x(r, phi); };
    auto py = [&](double r, double phi) { return y + eng::lengthdir_y(r, phi); };
    eng::prim_begin(eng::pr_trianglelist);
    for (int k = 0; k < n; ++k) {
        // Both edges come from the index rather than a running sum, so neighbouring segments share
        // the same angle and no error builds up: 4 steps give 0 to 90, 90 to 180, 180 to 270 and
        // 270 to 360.
        const double a = 360.0 * k / n, b = 360.0 * (k + 1) / n;
        // Two triangles make one segment, sharing the diagonal from the inner point at a to the
        // outer point at b.
        eng::prim_vertex(px(ri, a), py(ri, a), col, al);
        eng::prim_vertex(px(ro, a), py(ro, a), col, al);
        eng::prim_vertex(px(ro, b), py(ro, b), col, al);
        eng::prim_vertex(px(ro, b), py(ro, b), col, al);
        eng::prim_vertex(px(ri, b), py(ri, b), col, al);
        eng::prim_vertex(px(ri, a), py(ri, a), col, al);
    }
    eng::prim_end();
}

}  // namespace

// ---- Scaling about the middle or a pivot ----

void draw_sprite_ext_centerscale(const eng::Instance& self, double spr, double frame, double x,
                                 double y, double xscale, double yscale, double angle,
                                 eng::Color colour, double alpha) {
    const SprDims d = dims(spr);
    const double sx = self.image_xscale, sy = self.image_yscale;
    const double xo = d.ox * sx, yo = d.oy * sy, w = d.w * sx, h = d.h * sy;
    // The shift grows with the difference from the instance's own scale, so drawing at that scale
    // leaves the position alone. For a sprite 20 wide with its origin at the left edge, going from
    // scale 1 to 2 moves it 10 left: it spans x - 10 to x + 30 and its middle stays at x + 10.
    eng::draw_sprite_ext(int(spr), frame, x - (w - xo) * (xscale - sx) / 2,
                         y - (h - yo) * (yscale - sy) / 2, xscale, yscale, angle, colour, alpha);
}

void draw_sprite_ext_pivotscale(const eng::Instance& self, double spr, double frame, double x,
                                double y, double xscale, double yscale, double angle,
                                eng::Color colour, double alpha, double pivot_x, double pivot_y) {
    // The pivot is measured in sprite pixels from the origin. With pivot_x 10 and a scale going
    // from 1 to 3, the sprite moves 20 left and the pivot lands at x - 20 + 30, still x + 10. The
    // shift is not turned by angle, so this holds for an unrotated sprite.
    eng::draw_sprite_ext(int(spr), frame, x - pivot_x * (xscale - self.image_xscale),
                         y - pivot_y * (yscale - self.image_yscale), xscale, yscale, angle, colour,
                         alpha);
}

// ---- Pieces of a rotated sprite ----

namespace {
void drawpart_rotate(const eng::Instance& self, double spr, double frame, double left, double top,
                     double width, double height, double dx, double dy) {
    const SprDims d = dims(spr);
    if (!d.ok) return;
    // Polar form of the piece's corner about the origin, in the sprite's own pixels.
    const double r = eng::point_distance(d.ox, d.oy, left, top);
    // Adding image_angle swings the corner round the origin along with the sprite. With the origin
    // at (10, 10) and a corner at (10, 0), the distance is 10 and the direction 90; an image_angle
    // of 90 makes it 180, so the piece starts 10 pixels left of the instance.
    const double theta = eng::point_direction(d.ox, d.oy, left, top) + self.image_angle;
    const eng::Color b = self.image_blend;
    eng::draw_sprite_general(int(spr), frame, left, top, width, height,
                             self.x + eng::lengthdir_x(r, theta) + dx,
                             self.y + eng::lengthdir_y(r, theta) + dy, self.image_xscale,
                             self.image_yscale, self.image_angle, b, b, b, b, self.image_alpha);
}
}  // namespace

void scr_drawpart_rotate(const eng::Instance& self, double left, double top, double width,
                         double height, double dx, double dy) {
    drawpart_rotate(self, self.sprite_index, self.image_index, left, top, width, height, dx, dy);
}

void scr_drawpart_rotate_ext(const eng::Instance& self, double spr, double frame, double left,
                             double top) {
    // As the game has it: the piece is `left` wide and `top` high.
    drawpart_rotate(self, spr, frame, left, top, left, top, 0, 0);
}

// ---- Crops to a room rectangle ----

namespace {
// The part of a box that lies within a rectangle, with edges measured from the box's top left
// corner. When inside is set the edges stay 0 and would read as an empty crop, so callers test
// inside first.
struct Crop {
    bool inside = false;
    double l = 0, t = 0, r = 0, b = 0;
};
Crop crop_of(double ax, double ay, double w, double h, double x1, double y1, double x2, double y2) {
    Crop c;
    // The comparisons are strict, so a box that just touches the rectangle's edge takes the
    // clamped path below, which then yields the full box.
    if (ax > x1 && ax + w < x2 && ay > y1 && ay + h < y2) {
        c.inside = true;
        return c;
    }
    const double aw = std::fabs(w), ah = std::fabs(h);
    // Clamping to the box also covers the case of no overlap. A box 20 wide at 90 against a right
    // edge of 100 keeps 0 to 10; at 120 both edges clamp to 0, leaving no width for the caller to
    // draw.
    c.l = std::clamp(x1 - ax, 0.0, aw);
    c.t = std::clamp(y1 - ay, 0.0, ah);
    c.r = std::clamp(x2 - ax, 0.0, aw);
    c.b = std::clamp(y2 - ay, 0.0, ah);
    return c;
}
}  // namespace

void scr_drawpart_crop(eng::Instance& self, double x1, double y1, double x2, double y2) {
    const SprDims d = dims(self.sprite_index);
    if (!d.ok) return;
    const double w = d.w * self.image_xscale, h = d.h * self.image_yscale;
    const Crop c =
        crop_of(self.x - std::fabs(d.ox), self.y - std::fabs(d.oy), w, h, x1, y1, x2, y2);
    if (c.inside) {
        self.draw_self();
        return;
    }
    // No overlap in one direction is enough to draw nothing.
    if (c.r - c.l <= 0 || c.b - c.t <= 0) return;
    // A part is placed by its own top left corner, so the origin is taken off and the trimmed
    // amount added back to keep the visible pixels where they were. At scale 1, with x 100, origin
    // 10 and 5 pixels trimmed on the left, the part starts at 95.
    eng::draw_sprite_part_ext(self.sprite_index, self.image_index, c.l, c.t, c.r - c.l, c.b - c.t,
                              self.x - d.ox + c.l, self.y - d.oy + c.t, self.image_xscale,
                              self.image_yscale, self.image_blend, self.image_alpha);
}

void scr_drawpart_crop_ext(eng::Instance& self, double x1, double y1, double x2, double y2) {
    scr_drawpart_crop(self, x1, y1, x2, y2);
}

void scr_draw_sprite_crop(const eng::Instance& self, double spr, double frame, double x1, double y1,
                          double x2, double y2, double dx, double dy) {
    const SprDims d = dims(spr);
    if (!d.ok) return;
    // What gets cut depends on where the instance stands, while dx and dy only say where the
    // result is drawn. The two positions may differ, for instance when drawing onto a surface.
    const Crop c =
        crop_of(self.x - std::fabs(d.ox), self.y - std::fabs(d.oy), d.w, d.h, x1, y1, x2, y2);
    if (c.inside) {
        eng::draw_sprite(int(spr), frame, dx, dy);
        return;
    }
    if (c.r - c.l <= 0 || c.b - c.t <= 0) return;
    eng::draw_sprite_part(int(spr), frame, c.l, c.t, c.r - c.l, c.b - c.t, dx - d.ox + c.l,
                          dy - d.oy + c.t);
}

void scr_draw_sprite_crop_ext(const eng::Instance& self, double spr, double frame, double x1,
                              double y1, double x2, double y2, double dx, double dy, double xscale,
                              double yscale, eng::Color colour, double alpha) {
    const SprDims d = dims(spr);
    if (!d.ok) return;
    // The box is measured with the scales passed in, not with the instance's own.
    const Crop c = crop_of(self.x - std::fabs(d.ox * xscale), self.y - std::fabs(d.oy * yscale),
                           d.w * xscale, d.h * yscale, x1, y1, x2, y2);
    if (c.inside) {
        eng::draw_sprite_ext(int(spr), frame, dx, dy, xscale, yscale, 0, colour, alpha);
        return;
    }
    if (c.r - c.l <= 0 || c.b - c.t <= 0) return;
    eng::draw_sprite_part_ext(int(spr), frame, c.l, c.t, c.r - c.l, c.b - c.t, dx - d.ox + c.l,
                              dy - d.oy + c.t, xscale, yscale, colour, alpha);
}

// ---- Outlines ----

void scr_draw_outline(const eng::Instance& self, double width, eng::Color colour,
                      double alpha_factor) {
    // Fog turns the copies into flat shapes of the given colour. It is global draw state, so it
    // has to go off again before anything else is drawn.
    eng::set_fog(true, colour);
    outline_copies(self.sprite_index, self.image_index, self.x, self.y, self.image_xscale,
                   self.image_yscale, self.image_angle, self.image_alpha * alpha_factor, width);
    eng::set_fog(false);
}

void scr_draw_outline_ext(double spr, double frame, double x, double y, double xscale,
                          double yscale, double angle, eng::Color colour, double alpha,
                          double width) {
    eng::set_fog(true, colour);
    outline_copies(spr, frame, x, y, xscale, yscale, angle, alpha, width);
    eng::set_fog(false);
}

void scr_draw_hard_outline(double spr, double frame, double x, double y, double xscale,
                           double yscale, double angle, eng::Color colour, double alpha,
                           double width) {
    // The game sizes the surface by the position; no surface can be made below one pixel.
    const int side = int(2 * x);
    if (side < 1) return;
    // The surface is a square twice x on a side, so an x of 40 gives 80 by 80 and the sprite's
    // origin sits halfway across.
    const int surf = eng::surface_create(side, side);
    if (surf < 0) return;
    if (eng::surface_set_target(surf)) {
        // A new surface has no defined contents, so it is cleared to full transparency before the
        // copies go in.
        eng::draw_clear_alpha(eng::c_black, 0);
        const int sp = int(spr);
        // The copies are drawn unrotated and at full alpha. Angle and alpha are applied once, when
        // the whole surface is drawn, so the places where copies overlap do not come out denser
        // than the rest.
        eng::draw_sprite_ext(sp, frame, x + width, y, xscale, yscale, 0, eng::c_white, 1);
        eng::draw_sprite_ext(sp, frame, x - width, y, xscale, yscale, 0, eng::c_white, 1);
        eng::draw_sprite_ext(sp, frame, x, y + width, xscale, yscale, 0, eng::c_white, 1);
        eng::draw_sprite_ext(sp, frame, x, y - width, xscale, yscale, 0, eng::c_white, 1);
        eng::surface_reset_target();
    }
    eng::set_fog(true, colour);
    eng::draw_surface_ext(surf, x, y, 1, 1, angle, eng::c_white, alpha);
    eng::set_fog(false);
    // The surface lives for this one call, so it must be freed here, after the draw that reads it.
    eng::surface_free(surf);
}

void scr_fx_housesquare(const eng::Instance& self, double x, double y, eng::Color colour) {
    // Values for alarm 0, counted in steps, so the alarms of the three squares go off three steps
    // apart.
    static const int delays[3] = {1, 4, 7};
    for (int delay : delays) {
        eng::Instance* sq = eng::instance_create("obj_fx_growsquare", x, y);
        if (!sq) return;  // the effect object is not built in
        sq->set_var("color", eng::Value(double(colour)));
        // A lower depth draws later, which puts the squares in front of the instance.
        sq->depth = self.depth - 10;
        sq->alarm[0] = delay;
    }
}

// ---- Parallax windows ----

void draw_sprite_part_parallax(const eng::Instance& self, double spr, double frame, double xoff,
                               double yoff, double alpha) {
    // Shows the sprite at double size, scrolled by the offsets with wrap-around, in a window of 2W
    // by 2H starting at the instance. The size test matters because wrap_offset divides by the
    // size.
    const SprDims d = dims(spr);
    if (!d.ok || d.w <= 0 || d.h <= 0) return;
    const double W = d.w, H = d.h, X = wrap_offset(xoff, W), Y = wrap_offset(yoff, H);
    const int sp = int(spr);
    const eng::Color t = self.image_blend;
    const double x = self.x, y = self.y;
    // Without an offset three of the four pieces would be empty, so one draw of the whole sprite
    // is enough.
    if (X == 0 && Y == 0) {
        eng::draw_sprite_ext(sp, frame, x, y, 2, 2, 0, t, alpha);
        return;
    }
    auto part = [&](double l, double tp, double w, double h, double px, double py) {
        if (w <= 0 || h <= 0) return;
        eng::draw_sprite_part_ext(sp, frame, l, tp, w, h, px, py, 2, 2, t, alpha);
    };
    // The wrap splits the sprite into four pieces that trade places. With W = 100 and X = 30,
    // columns 0 to 70 fill the window from x + 60 to x + 200, and columns 70 to 100 fill x to x +
    // 60.
    part(0, 0, W - X, H - Y, x + 2 * X, y + 2 * Y);
    part(W - X, H - Y, X, Y, x, y);
    part(0, H - Y, W - X, Y, x + 2 * X, y);
    part(W - X, 0, X, H - Y, x, y + 2 * Y);
}

void draw_sprite_part_parallax_scale(const eng::Instance& self, double spr, double frame,
                                     double xoff, double yoff, double alpha, double scale) {
    const SprDims d = dims(spr);
    // Written as a negated test so that a NaN scale is refused along with zero and negative ones;
    // the scale is a divisor below.
    if (!d.ok || d.w <= 0 || d.h <= 0 || !(scale > 0)) return;
    const double W = d.w, H = d.h, X = wrap_offset(xoff, W), Y = wrap_offset(yoff, H);
    // The window stays 2W by 2H whatever the scale, so Ws and Hs say how many sprite pixels fit
    // across and down it: a sprite 100 wide at scale 4 shows 50 columns.
    const double s = scale, Ws = 2 * W / s, Hs = 2 * H / s;
    const int sp = int(spr);
    const eng::Color t = self.image_blend;
    const double x = self.x, y = self.y;
    auto part = [&](double l, double tp, double w, double h, double px, double py) {
        if (w <= 0 || h <= 0) return;
        eng::draw_sprite_part_ext(sp, frame, l, tp, w, h, px, py, s, s, t, alpha);
    };
    // An offset past the visible width makes this piece's width negative and part skips it. With W
    // = 100, scale 4 and X = 60, Ws - X is -10.
    part(0, 0, Ws - X, Hs - Y, x + s * X, y + s * Y);
    // The minimum stops the wrapped piece at the window's edge. In that same case it is 50 columns
    // wide instead of 60, and 50 times 4 fills the 200 pixels exactly.
    part(W - X, H - Y, std::min(Ws, X), std::min(Hs, Y), x, y);
    part(0, H - Y, std::min(Ws, Ws - X), std::min(Hs, Y), x + s * X, y);
    part(W - X, 0, std::min(Ws, X), std::min(Hs, Hs - Y), x, y + s * Y);
}

// ---- Skewed and corner-pushed quads ----

void draw_sprite_skew_ext(double spr, double frame, double x, double y, double xscale,
                          double yscale, double angle, eng::Color colour, double alpha,
                          double hskew, double vskew) {
    const SprDims d = dims(spr);
    if (!d.ok || d.w <= 0 || d.h <= 0) return;
    const double W = d.w, H = d.h, ox = d.ox, oy = d.oy, h = hskew, v = vskew;
    // The horizontal skew is shared out about the origin's row, which does not move. With H = 40,
    // an origin 10 down and hskew 8, the top edge goes 2 right and the bottom edge 6 left, before
    // scaling and turning.
    const double cx[4] = {(-ox + h * oy / H) * xscale, (W - ox + h * oy / H) * xscale,
                          (-ox - h * (1 - oy / H)) * xscale, (W - ox - h * (1 - oy / H)) * xscale};
    // Likewise the origin's column stays put: with W = 20, an origin 5 across and vskew 4, the
    // left edge rises by 1 and the right edge drops by 3.
    const double cy[4] = {(-oy - v * ox / W) * yscale, (-oy + v * (1 - ox / W)) * yscale,
                          (H - oy - v * ox / W) * yscale, (H - oy + v * (1 - ox / W)) * yscale};
    textured_quad(spr, frame, x, y, angle, colour, alpha, cx, cy);
}

void draw_sprite_skew_ext_cute(double spr, double frame, double x, double y, double xscale,
                               double yscale, double angle, eng::Color colour, double alpha,
                               double hskew, double vskew) {
    const SprDims d = dims(spr);
    if (!d.ok) return;
    const double l = -d.ox * xscale, r = (d.w - d.ox) * xscale;
    const double t = -d.oy * yscale, b = (d.h - d.oy) * yscale;
    const double h = hskew, v = vskew;
    // The top corners move inwards and the bottom ones outwards, giving a trapezoid rather than a
    // slant. Edges at 0 and 20 with hskew 3 become 3 to 17 at the top and -3 to 23 at the bottom.
    // The push is added after scaling, so it is in drawn pixels.
    const double cx[4] = {l + h, r - h, l - h, r + h};
    // Vertically the left side moves down by v and the right side up by v, so top and bottom edges
    // stay parallel.
    const double cy[4] = {t + v, t - v, b + v, b - v};
    textured_quad(spr, frame, x, y, angle, colour, alpha, cx, cy);
}

void draw_sprite_ext_mode(double spr, double frame, double x, double y, double xscale,
                          double yscale, double angle, eng::Color colour, double alpha,
                          double hskew, double vskew) {
    draw_sprite_skew_ext_cute(spr, frame, x, y, xscale, yscale, angle, colour, alpha, hskew, vskew);
}

void draw_sprite_skew(const eng::Instance& self, double spr, double frame, double x, double y,
                      double hskew, double vskew) {
    draw_sprite_skew_ext(spr, frame, x, y, self.image_xscale, self.image_yscale, self.image_angle,
                         self.image_blend, self.image_alpha, hskew, vskew);
}

// ---- Tiling ----

double scr_draw_sprite_tiled_area(double spr, double frame, double x, double y, double x1,
                                  double y1, double x2, double y2, double xscale, double yscale,
                                  eng::Color colour, double alpha) {
    const SprDims d = dims(spr);
    const double sw = d.w * xscale, sh = d.h * yscale;
    // A tile of no size (or a mirrored one) would never step past the rectangle.
    if (!d.ok || !(sw > 0) || !(sh > 0)) return 0;
    // Finds the last tile column at or before x1 on the grid that passes through x. With tiles 20
    // wide, x = 5 and x1 = 50, the remainders are 10 and 5, so i0 is 45, which is 5 + 2 * 20.
    double i0 = x1 - (std::fmod(x1, sw) - std::fmod(x, sw));
    // When x1 has the smaller remainder the result lies past x1 and one tile is taken off: for x1
    // = 42 the first step gives 45, then 25. Without this a strip at the left would stay empty.
    if (std::fmod(x1, sw) < std::fmod(x, sw)) i0 -= sw;
    double j0 = y1 - (std::fmod(y1, sh) - std::fmod(y, sh));
    if (std::fmod(y1, sh) < std::fmod(y, sh)) j0 -= sh;
    for (double i = i0; i <= x2; i += sw) {
        for (double j = j0; j <= y2; j += sh) {
            const double left = i <= x1 ? x1 - i : 0;
            const double top = j <= y1 ? y1 - j : 0;
            // x2 is the last pixel covered, hence the + 1. For x1 = 50, x2 = 70 and tiles 20 wide,
            // the tile at 45 loses 5 on the left and covers 50 to 64, and the tile at 65 keeps 6
            // pixels, 65 to 70.
            const double width = x2 <= i + sw ? x2 - i + 1 - left : sw - left;
            const double height = y2 <= j + sh ? y2 - j + 1 - top : sh - top;
            if (width <= 0 || height <= 0) continue;
            // The trims are in drawn pixels and the source rectangle in sprite pixels, so they are
            // divided by the scale: 6 drawn pixels at scale 2 are 3 of the sprite.
            eng::draw_sprite_part_ext(int(spr), frame, left / xscale, top / yscale, width / xscale,
                                      height / yscale, i + left, j + top, xscale, yscale, colour,
                                      alpha);
        }
    }
    return 0;
}

// ---- Beams and rings ----

void scr_draw_beam(double x, double y, double length, double width, double angle, eng::Color colour,
                   double alpha, bool round) {
    const double tx = x + eng::lengthdir_x(length, angle), ty = y + eng::lengthdir_y(length, angle);
    // For the triangle the width is an angle in degrees: width 20 at angle 90 puts the sides at
    // 100 and 80. The round end uses the same number as its diameter in pixels.
    const double a1 = angle + width / 2, a2 = angle - width / 2;
    // Colour and alpha are not restored, so whatever the caller draws next uses them unless it
    // sets its own.
    eng::draw_set_colour(colour);
    eng::draw_set_alpha(alpha);
    if (round) eng::draw_circle(tx, ty, width / 2, false);
    eng::draw_triangle(x, y, x + eng::lengthdir_x(length, a1), y + eng::lengthdir_y(length, a1),
                       x + eng::lengthdir_x(length, a2), y + eng::lengthdir_y(length, a2), false);
}

void scr_draw_circle_width_qb(double x, double y, double radius, double width, double steps) {
    // Here radius is the middle of the band: radius 50 with width 10 fills 45 to 55.
    ring(x, y, radius - width / 2, radius + width / 2, steps);
}

void scr_draw_circle_width_radius(double x, double y, double radius, double inner, double steps) {
    // Here radius is the outer edge. A negative inner radius would put points on the far side of
    // the centre, so it is raised to 0, which gives a full disc.
    ring(x, y, std::max(inner, 0.0), radius, steps);
}

void scr_draw_circle_width(double x, double y, double radius, double width) {
    // A band of one pixel or less is drawn as a plain outline. One at least as wide as the radius
    // leaves no hole, so it becomes a filled disc.
    if (width <= 1 || width >= radius) {
        eng::draw_circle(x, y, radius, width < radius);
        return;
    }
    const int side = int(std::ceil(2 * radius));
    const int surf = eng::surface_create(side, side);
    if (surf < 0) return;
    if (eng::surface_set_target(surf)) {
        eng::draw_clear_alpha(eng::c_black, 0);
        eng::draw_circle(radius, radius, radius, false);
        // Subtract blending takes the smaller disc out of the larger one: radius 50 with width 10
        // cuts a hole of radius 40. Doing this on a separate surface leaves the picture behind the
        // ring untouched.
        eng::set_blend_mode(eng::bm_subtract);
        eng::draw_circle(radius, radius, radius - width, false);
        // Normal blending must be back before the surface is drawn, or the ring would be
        // subtracted from the target.
        eng::set_blend_mode(eng::bm_normal);
        eng::surface_reset_target();
    }
    // The surface is placed by its corner, so the radius is taken off to put the ring's centre at
    // (x, y).
    eng::draw_surface(surf, x - radius, y - radius);
    eng::surface_free(surf);
}
