// Shape drawing with the PlayStation one-pixel correction: on PS4 and PS5 a rectangle grows by
// one pixel to the right and down, every other shape moves one pixel right and down. Sizes,
// widths, radii and colours are never adjusted. Everywhere else the shapes are drawn as given.
#pragma once
#include "engine/base/color.h"
#include "game/core/ossafe.h"

// 1 on PS4 and PS5, else 0.
double ossafe_draw_offset();

// The tip is at (x2, y2) and size is the length of the head, whose base is two thirds of that
// wide. When both ends are the same point no head is drawn.
void d_arrow(double x1, double y1, double x2, double y2, double size);
void d_circle(double x, double y, double r, bool outline);
void d_circle_color(double x, double y, double r, eng::Color c1, eng::Color c2, bool outline);
void d_ellipse(double x1, double y1, double x2, double y2, bool outline);
void d_ellipse_color(double x1, double y1, double x2, double y2, eng::Color c1, eng::Color c2,
                     bool outline);
void d_line(double x1, double y1, double x2, double y2);
void d_line_color(double x1, double y1, double x2, double y2, eng::Color c1, eng::Color c2);
void d_line_width(double x1, double y1, double x2, double y2, double w);
void d_line_width_color(double x1, double y1, double x2, double y2, double w, eng::Color c1,
                        eng::Color c2);
void d_point(double x, double y);
void d_point_color(double x, double y, eng::Color c);
// The offset goes on (x2, y2) as passed, without sorting, so the growth is to the right and down
// when that is the bottom right corner.
void d_rectangle(double x1, double y1, double x2, double y2, bool outline);
void d_rectangle_color(double x1, double y1, double x2, double y2, eng::Color c1, eng::Color c2,
                       eng::Color c3, eng::Color c4, bool outline);
// Corner radii are fixed at 10 by 10, cut down on boxes less than 20 wide or high, and the colour
// is the current draw colour.
void d_roundrect(double x1, double y1, double x2, double y2, bool outline);
void d_roundrect_color(double x1, double y1, double x2, double y2, eng::Color c1, eng::Color c2,
                       bool outline);
// rx and ry are clamped between 0 and half the width or height, so two oversized radii turn the
// box into an ellipse. The corners may come in any order.
void d_roundrect_ext(double x1, double y1, double x2, double y2, double rx, double ry,
                     bool outline);
// A fill blends from c1 at the centre to c2 on the rim; an outline uses c1 alone. The other three
// rounded rectangle calls end here.
void d_roundrect_color_ext(double x1, double y1, double x2, double y2, double rx, double ry,
                           eng::Color c1, eng::Color c2, bool outline);
void d_triangle(double x1, double y1, double x2, double y2, double x3, double y3, bool outline);
void d_triangle_color(double x1, double y1, double x2, double y2, double x3, double y3,
                      eng::Color c1, eng::Color c2, eng::Color c3, bool outline);
// With absolute false the whole path is shifted so that it starts at (x, y); with true, x and y
// are not used. Nothing is drawn for a path that does not exist or has no points.
void d_path(int path, double x, double y, bool absolute);

// The same operations under their other spelling.
inline void d_circle_colour(double x, double y, double r, eng::Color c1, eng::Color c2, bool o) {
    d_circle_color(x, y, r, c1, c2, o);
}
// Like its neighbours, this calls the function above and not the engine, so the offset is still
// added just once.
inline void d_ellipse_colour(double x1, double y1, double x2, double y2, eng::Color c1,
                             eng::Color c2, bool o) {
    d_ellipse_color(x1, y1, x2, y2, c1, c2, o);
}
inline void d_line_colour(double x1, double y1, double x2, double y2, eng::Color c1,
                          eng::Color c2) {
    d_line_color(x1, y1, x2, y2, c1, c2);
}
inline void d_line_width_colour(double x1, double y1, double x2, double y2, double w, eng::Color c1,
                                eng::Color c2) {
    d_line_width_color(x1, y1, x2, y2, w, c1, c2);
}
inline void d_point_colour(double x, double y, eng::Color c) { d_point_color(x, y, c); }
inline void d_rectangle_colour(double x1, double y1, double x2, double y2, eng::Color c1,
                               eng::Color c2, eng::Color c3, eng::Color c4, bool o) {
    d_rectangle_color(x1, y1, x2, y2, c1, c2, c3, c4, o);
}
inline void d_roundrect_colour(double x1, double y1, double x2, double y2, eng::Color c1,
                               eng::Color c2, bool o) {
    d_roundrect_color(x1, y1, x2, y2, c1, c2, o);
}
inline void d_roundrect_colour_ext(double x1, double y1, double x2, double y2, double rx, double ry,
                                   eng::Color c1, eng::Color c2, bool o) {
    d_roundrect_color_ext(x1, y1, x2, y2, rx, ry, c1, c2, o);
}
inline void d_triangle_colour(double x1, double y1, double x2, double y2, double x3, double y3,
                              eng::Color c1, eng::Color c2, eng::Color c3, bool o) {
    d_triangle_color(x1, y1, x2, y2, x3, y3, c1, c2, c3, o);
}
