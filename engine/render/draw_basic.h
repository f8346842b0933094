// The drawing calls most objects make besides sprites (draw_sprite.h): the current colour,
// alpha, font and alignment; a rectangle, line, circle or triangle; a string and its size.
// draw.h is the whole API (blending, fog, palettes, vertex batches, gradients, fonts made from
// sprites) and holds the rules every call here follows (pixels, coverage, coordinates).
// Sources that need no more include this one and draw_sprite.h, so a change to the rest of the
// API rebuilds far less.
#pragma once
#include <string_view>

#include "engine/base/color.h"

namespace eng {

enum HAlign : int { fa_left = 0, fa_center = 1, fa_right = 2 };
enum VAlign : int { fa_top = 0, fa_middle = 1, fa_bottom = 2 };

void draw_set_colour(Color c);
Color draw_get_colour();
void draw_set_alpha(double a);  // clamped to 0..1
double draw_get_alpha();
void draw_set_font(int font);  // -1 or unknown: the built-in fallback font
int draw_get_font();
void draw_set_halign(HAlign h);
void draw_set_valign(VAlign v);
HAlign draw_get_halign();
VAlign draw_get_valign();

// In the current colour and alpha.
void draw_line(double x1, double y1, double x2, double y2);
void draw_line_width(double x1, double y1, double x2, double y2, double width);
// Inclusive corners; outline is one pixel wide along the edge pixels.
void draw_rectangle(double x1, double y1, double x2, double y2, bool outline);
void draw_circle(double x, double y, double r, bool outline);
void draw_triangle(double x1, double y1, double x2, double y2, double x3, double y3,
                   bool outline);

// Strings are UTF-8; only "\n" breaks a line.
void draw_text(double x, double y, std::string_view s);
void draw_text_transformed(double x, double y, std::string_view s, double xscale,
                           double yscale, double angle);
// Unscaled sizes in the current font.
double string_width(std::string_view s);
double string_height(std::string_view s);
// Fonts catalogued in data/fonts.json, by name; -1 when unknown.
int font_find(std::string_view name);

}  // namespace eng
