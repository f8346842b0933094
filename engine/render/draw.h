// The game-facing drawing API: a CPU renderer with one stateful draw context.
//
// Pixels everywhere (screen, surfaces, sprite frames) are straight-alpha 0xAARRGGBB
// (SDL_PIXELFORMAT_ARGB8888 on little-endian machines). Colours passed in are eng::Color
// (0x00BBGGRR); alphas are 0..1 reals. Blending applies the same factors to the alpha channel
// as to the colour channels, so a surface's alpha records how it was drawn.
//
// Coverage: a pixel is drawn when its centre (px + 0.5, py + 0.5) lies inside the shape, with
// left/top edges inclusive and right/bottom exclusive. Rectangles take inclusive corners:
// draw_rectangle(0, 0, 9, 9, false) fills 10×10 pixels. Sampling is nearest-neighbour unless
// texture filtering is switched on.
//
// Coordinates: while the room draws, they are room coordinates mapped by the view transform
// into the application surface; in the GUI they are screen pixels (640×480). While a surface
// is the target (surface_set_target), they are that surface's own pixels.
#pragma once
#include <string_view>

#include "engine/base/color.h"
#include "engine/render/draw_basic.h"
#include "engine/render/draw_sprite.h"

// The calls most objects make are declared in draw_basic.h (colour, alpha, font, alignment,
// rectangles, lines, plain text) and draw_sprite.h (plain and scaled sprite frames), which this
// includes; the rest are declared here.
// What the pictures are drawn into (surfaces, the screen, views) is in surface.h, the row-band
// batches in render_batch.h and sprite sizes and boxes in sprite_query.h: far fewer sources
// need those, so changing them rebuilds far less.

namespace eng {

// ---- draw state --------------------------------------------------------------------------

enum BlendMode : int { bm_normal = 0, bm_add, bm_subtract, bm_max };
// Factors for set_blend_ext: result = src * sf + dst * df per channel, clamped to 0..1.
enum BlendFactor : int {
    bm_zero = 0,
    bm_one,
    bm_src_colour,
    bm_inv_src_colour,
    bm_src_alpha,
    bm_inv_src_alpha,
    bm_dest_alpha,
    bm_inv_dest_alpha,
    bm_dest_colour,
    bm_inv_dest_colour,
    bm_src_alpha_saturate,
};

// normal: src*a + dst*(1-a); add: src*a + dst; subtract: dst - src*a; max: src*a + dst*(1-src).
void set_blend_mode(BlendMode m);
void set_blend_ext(BlendFactor src, BlendFactor dst);
BlendMode get_blend_mode();  // the last named mode (bm_normal after set_blend_ext)
// Off: source pixels replace the target's (all four channels, through the write mask).
void set_blend_enable(bool on);
bool get_blend_enable();
// Channels left off keep the target's value.
void set_colour_write(bool r, bool g, bool b, bool a);
// When on, source pixels whose final alpha (0..255) is <= ref are discarded.
void set_alpha_test(bool on, int ref = 0);
// When on, every drawn pixel takes colour c and keeps its own alpha.
void set_fog(bool on, Color c = c_black);
// Bilinear sampling of sprites and surfaces (nearest when off, the default).
void set_texture_filter(bool bilinear);
bool get_texture_filter();
// Segments used for circles and ellipses (default 24, at least 4).
void draw_set_circle_precision(int n);

// Palette swap. A palette sprite's frame is a strip: row r, column 0 holds a source colour;
// row r, column k holds that colour's replacement in palette k. While set, every drawn
// source pixel whose RGB equals column 0 of some row takes the RGB of column `palette` of that
// row (its alpha is kept); other pixels pass through. A fractional palette mixes columns
// floor(p) and floor(p)+1 linearly. Palette 0 is the identity. Out-of-range columns clamp.
void pal_swap_set(int palette_sprite, int palette_frame, double palette);
void pal_swap_reset();
bool pal_swap_active();

// Puts every piece of draw state back to its defaults (white, alpha 1, left/top, normal
// blend, all channels, no alpha test, no fog, nearest, no palette, font -1).
void draw_reset_state();

// ---- sprites -----------------------------------------------------------------------------
// Frames wrap modulo the frame count (floor, negatives too). Sprite -1 draws nothing.
// Scales may be negative (mirror about the origin); angles are degrees, counter-clockwise on
// screen (y down). Colours blend (multiply) the picture.

// The whole frame stretched to w×h with its top-left at (x, y) (the origin is ignored).
void draw_sprite_stretched(int spr, double frame, double x, double y, double w, double h);
void draw_sprite_stretched_ext(int spr, double frame, double x, double y, double w, double h,
                               Color colour, double alpha);
// Repeats the frame over the whole current target, one copy's origin at (x, y).
void draw_sprite_tiled(int spr, double frame, double x, double y);
void draw_sprite_tiled_ext(int spr, double frame, double x, double y, double xscale,
                           double yscale, Color colour, double alpha);
// The frame mapped onto a quad: corners top-left, top-right, bottom-right, bottom-left.
void draw_sprite_pos(int spr, double frame, double x1, double y1, double x2, double y2,
                     double x3, double y3, double x4, double y4, double alpha);
// Part + scale + rotation (about the part's top-left at (x, y)) + corner colours
// (c1 top-left, c2 top-right, c3 bottom-right, c4 bottom-left).
void draw_sprite_general(int spr, double frame, double left, double top, double w, double h,
                         double x, double y, double xscale, double yscale, double angle,
                         Color c1, Color c2, Color c3, Color c4, double alpha);

// ---- primitives (current colour and alpha unless colours are given) -----------------------

void draw_point(double x, double y);
void draw_point_colour(double x, double y, Color c);
void draw_line_colour(double x1, double y1, double x2, double y2, Color c1, Color c2);
void draw_line_width_colour(double x1, double y1, double x2, double y2, double width,
                            Color c1, Color c2);
// c1 top-left, c2 top-right, c3 bottom-right, c4 bottom-left.
void draw_rectangle_colour(double x1, double y1, double x2, double y2, Color c1, Color c2,
                           Color c3, Color c4, bool outline);
void draw_circle_colour(double x, double y, double r, Color centre, Color edge, bool outline);
// Ellipse inscribed in the box.
void draw_ellipse(double x1, double y1, double x2, double y2, bool outline);
void draw_ellipse_colour(double x1, double y1, double x2, double y2, Color centre, Color edge,
                         bool outline);
void draw_triangle_colour(double x1, double y1, double x2, double y2, double x3, double y3,
                          Color c1, Color c2, Color c3, bool outline);

enum PrimKind : int {
    pr_pointlist = 0,
    pr_linelist,
    pr_linestrip,
    pr_trianglelist,
    pr_trianglestrip,
    pr_trianglefan,
};
// Vertex batches. With a sprite, (u, v) are 0..1 across that frame; sprite -1 is untextured.
void prim_begin(PrimKind kind, int spr = -1, double frame = 0);
void prim_vertex(double x, double y, double u, double v, Color colour, double alpha);
void prim_vertex(double x, double y, Color colour, double alpha);  // untextured vertex
void prim_end();

// ---- text --------------------------------------------------------------------------------
// Strings are UTF-8; only "\n" breaks a line. sep < 0 uses the font's line height; width < 0
// never wraps (wrapping breaks at spaces, a longer word stays whole). Gradients run from top to
// bottom within each line.

void draw_text_ext(double x, double y, std::string_view s, double sep, double width);
void draw_text_colour(double x, double y, std::string_view s, Color top, Color bottom,
                      double alpha);
void draw_text_transformed_colour(double x, double y, std::string_view s, double xscale,
                                  double yscale, double angle, Color top, Color bottom,
                                  double alpha);
// Everything at once.
void draw_text_general(double x, double y, std::string_view s, double sep, double width,
                       double xscale, double yscale, double angle, Color top, Color bottom,
                       double alpha);
// Off, glyphs at twice or four times their size are enlarged as they are drawn instead of
// once (the same pixels; for the tests that compare the two).
void set_glyph_enlarging(bool on);
// Lets go of the enlarged glyphs kept so far (they are made again as text asks for them); true
// when there were any.
bool enlarged_glyphs_release();
// Whether a glyph is drawn over its visible texels alone where that shows the same (on by
// default; off for tests comparing the two).
void set_glyph_inking(bool on);
// Unscaled sizes in the current font, wrapped as draw_text_ext wraps.
double string_width_ext(std::string_view s, double sep, double width);
double string_height_ext(std::string_view s, double sep, double width);

bool font_exists(int font);
// A font from a sprite whose frames are the glyphs of `chars` (UTF-8) in order. Proportional
// fonts advance by each glyph's opaque width + separation, others by the sprite width.
int font_add_sprite(int spr, std::string_view chars, bool proportional, int separation);
int font_get_size(int font);  // line height in pixels

}  // namespace eng
