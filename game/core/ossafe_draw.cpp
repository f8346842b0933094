/*
 * Draws shapes through the engine after adding the platform's offset from ossafe_draw_offset to
 * their coordinates. The plain wrappers are a single engine call each; arrows, paths and rounded
 * rectangles are built here from lines, triangles and primitives. The three simpler rounded
 * rectangle calls all end in d_roundrect_color_ext, the only one of the four that adds the offset.
 * Nothing is stored between calls.
 */
#include "game/core/ossafe_draw.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/core/path.h"
#include "engine/platform/console.h"
#include "engine/render/draw.h"

namespace {
bool playstation() {
    auto k = eng::platform_kind();
    return k == eng::PlatformKind::ps4 || k == eng::PlatformKind::ps5;
}

// The engine has no rounded rectangle: a polygon of four quarter ellipses, filled as a fan from
// the centre (centre colour there, edge colour round the rim) or drawn as its rim.
void roundrect(double x1, double y1, double x2, double y2, double rx, double ry, eng::Color c1,
               eng::Color c2, bool outline) {
    if (x1 > x2) std::swap(x1, x2);
    if (y1 > y2) std::swap(y1, y2);
    // The corners are sorted first, so the upper bounds here cannot be negative, as std::clamp
    // needs. Radii over half a side shrink to it: 10 on a box 12 wide becomes 6, and the two arcs
    // meet in the middle.
    rx = std::clamp(rx, 0.0, (x2 - x1) / 2);
    ry = std::clamp(ry, 0.0, (y2 - y1) / 2);
    const int steps = 6;
    // Each row is an ellipse centre and the angle its quarter starts at. With y growing downwards
    // the rim runs top right, bottom right, bottom left, top left, and a straight side joins each
    // arc to the next.
    const double corners[4][3] = {{x2 - rx, y1 + ry, -M_PI / 2},
                                  {x2 - rx, y2 - ry, 0},
                                  {x1 + rx, y2 - ry, M_PI / 2},
                                  {x1 + rx, y1 + ry, M_PI}};
    double a = eng::draw_get_alpha();
    if (outline) {
        eng::prim_begin(eng::pr_linestrip);
    } else {
        eng::prim_begin(eng::pr_trianglefan);
        eng::prim_vertex((x1 + x2) / 2, (y1 + y2) / 2, c1, a);
    }
    double fx = 0, fy = 0;
    // Seven points a corner, 15 degrees apart with both ends included, make 28 rim points. With
    // the closing point an outline has 29 vertices, and a fill has 30 with its centre.
    for (int c = 0; c < 4; ++c)
        for (int s = 0; s <= steps; ++s) {
            double t = corners[c][2] + (M_PI / 2) * s / steps;
            double px = corners[c][0] + rx * std::cos(t), py = corners[c][1] + ry * std::sin(t);
            if (c == 0 && s == 0) fx = px, fy = py;
            eng::prim_vertex(px, py, outline ? c1 : c2, a);
        }
    // Repeating the first rim point closes the shape; without it the top side would be left open.
    eng::prim_vertex(fx, fy, outline ? c1 : c2, a);
    eng::prim_end();
}
}  // namespace

double ossafe_draw_offset() { return playstation() ? 1 : 0; }

// Sorting comes before growing, so the extra pixel lands on the right and bottom edges whichever
// way the corners were given: (10, 10) to (4, 4) is filled as (4, 4) to (11, 11) on a PS4.
void ossafe_fill_rectangle(double x1, double y1, double x2, double y2) {
    if (x1 > x2) std::swap(x1, x2);
    if (y1 > y2) std::swap(y1, y2);
    // The handheld PlayStation grows it too, but it is not one of our platforms.
    if (playstation()) {
        x2 += 1;
        y2 += 1;
    }
    eng::draw_rectangle(x1, y1, x2, y2, false);
}

void d_arrow(double x1, double y1, double x2, double y2, double size) {
    double o = ossafe_draw_offset();
    x1 += o, y1 += o, x2 += o, y2 += o;
    eng::draw_line(x1, y1, x2, y2);
    double len = std::hypot(x2 - x1, y2 - y1);
    // With both ends on one spot there is no direction to point in, and the division below would
    // be by zero.
    if (len <= 0) return;
    double ux = (x2 - x1) / len, uy = (y2 - y1) / len;
    // The head's base is centred size behind the tip and reaches size / 3 to each side. From (0,
    // 0) to (10, 0) with size 6 and no offset, the base centre is (4, 0) and its ends are (4, 2)
    // and (4, -2).
    double bx = x2 - ux * size, by = y2 - uy * size;
    eng::draw_triangle(x2, y2, bx - uy * size / 3, by + ux * size / 3, bx + uy * size / 3,
                       by - ux * size / 3, false);
}

void d_circle(double x, double y, double r, bool outline) {
    double o = ossafe_draw_offset();
    eng::draw_circle(x + o, y + o, r, outline);
}
void d_circle_color(double x, double y, double r, eng::Color c1, eng::Color c2, bool outline) {
    double o = ossafe_draw_offset();
    eng::draw_circle_colour(x + o, y + o, r, c1, c2, outline);
}
void d_ellipse(double x1, double y1, double x2, double y2, bool outline) {
    double o = ossafe_draw_offset();
    eng::draw_ellipse(x1 + o, y1 + o, x2 + o, y2 + o, outline);
}
void d_ellipse_color(double x1, double y1, double x2, double y2, eng::Color c1, eng::Color c2,
                     bool outline) {
    double o = ossafe_draw_offset();
    eng::draw_ellipse_colour(x1 + o, y1 + o, x2 + o, y2 + o, c1, c2, outline);
}
void d_line(double x1, double y1, double x2, double y2) {
    double o = ossafe_draw_offset();
    eng::draw_line(x1 + o, y1 + o, x2 + o, y2 + o);
}
void d_line_color(double x1, double y1, double x2, double y2, eng::Color c1, eng::Color c2) {
    double o = ossafe_draw_offset();
    eng::draw_line_colour(x1 + o, y1 + o, x2 + o, y2 + o, c1, c2);
}
void d_line_width(double x1, double y1, double x2, double y2, double w) {
    double o = ossafe_draw_offset();
    eng::draw_line_width(x1 + o, y1 + o, x2 + o, y2 + o, w);
}
void d_line_width_color(double x1, double y1, double x2, double y2, double w, eng::Color c1,
                        eng::Color c2) {
    double o = ossafe_draw_offset();
    eng::draw_line_width_colour(x1 + o, y1 + o, x2 + o, y2 + o, w, c1, c2);
}
void d_point(double x, double y) {
    double o = ossafe_draw_offset();
    eng::draw_point(x + o, y + o);
}
void d_point_color(double x, double y, eng::Color c) {
    double o = ossafe_draw_offset();
    eng::draw_point_colour(x + o, y + o, c);
}
void d_rectangle(double x1, double y1, double x2, double y2, bool outline) {
    double o = ossafe_draw_offset();
    eng::draw_rectangle(x1, y1, x2 + o, y2 + o, outline);
}
void d_rectangle_color(double x1, double y1, double x2, double y2, eng::Color c1, eng::Color c2,
                       eng::Color c3, eng::Color c4, bool outline) {
    double o = ossafe_draw_offset();
    eng::draw_rectangle_colour(x1, y1, x2 + o, y2 + o, c1, c2, c3, c4, outline);
}
void d_roundrect(double x1, double y1, double x2, double y2, bool outline) {
    // The current colour serves for both centre and rim, which makes the fill even. No offset is
    // added here, since the call below adds it.
    eng::Color c = eng::draw_get_colour();
    d_roundrect_color_ext(x1, y1, x2, y2, 10, 10, c, c, outline);
}
void d_roundrect_color(double x1, double y1, double x2, double y2, eng::Color c1, eng::Color c2,
                       bool outline) {
    d_roundrect_color_ext(x1, y1, x2, y2, 10, 10, c1, c2, outline);
}
void d_roundrect_ext(double x1, double y1, double x2, double y2, double rx, double ry,
                     bool outline) {
    eng::Color c = eng::draw_get_colour();
    d_roundrect_color_ext(x1, y1, x2, y2, rx, ry, c, c, outline);
}
void d_roundrect_color_ext(double x1, double y1, double x2, double y2, double rx, double ry,
                           eng::Color c1, eng::Color c2, bool outline) {
    double o = ossafe_draw_offset();
    roundrect(x1 + o, y1 + o, x2 + o, y2 + o, rx, ry, c1, c2, outline);
}
void d_triangle(double x1, double y1, double x2, double y2, double x3, double y3, bool outline) {
    double o = ossafe_draw_offset();
    eng::draw_triangle(x1 + o, y1 + o, x2 + o, y2 + o, x3 + o, y3 + o, outline);
}
void d_triangle_color(double x1, double y1, double x2, double y2, double x3, double y3,
                      eng::Color c1, eng::Color c2, eng::Color c3, bool outline) {
    double o = ossafe_draw_offset();
    eng::draw_triangle_colour(x1 + o, y1 + o, x2 + o, y2 + o, x3 + o, y3 + o, c1, c2, c3, outline);
}

void d_path(int path, double x, double y, bool absolute) {
    if (!eng::path_exists(path) || eng::path_get_number(path) < 1) return;
    double o = ossafe_draw_offset();
    // Relative: the path's start is moved to (x, y).
    double dx = absolute ? 0 : x - eng::path_get_x(path, 0);
    double dy = absolute ? 0 : y - eng::path_get_y(path, 0);
    // One segment for about every 4 units of length, and at least 8: a length of 100 gives 25, a
    // length of 20 gives 8.
    const int steps = std::max(8, int(eng::path_get_length(path) / 4));
    // The offset is already in these points, so the segments go straight to the engine; d_line
    // would add it again.
    double px = eng::path_get_x(path, 0) + dx + o, py = eng::path_get_y(path, 0) + dy + o;
    for (int i = 1; i <= steps; ++i) {
        double t = double(i) / steps;
        double nx = eng::path_get_x(path, t) + dx + o, ny = eng::path_get_y(path, t) + dy + o;
        eng::draw_line(px, py, nx, ny);
        px = nx, py = ny;
    }
}
