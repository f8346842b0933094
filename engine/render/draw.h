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
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/color.h"

namespace eng {

// A drawable picture: the screen canvas and every surface are Canvases. Declared only: the
// code that reads pixels includes engine/assets/image.h.
struct Image;
using Canvas = Image;

constexpr int screen_width = 640, screen_height = 480;

// ---- draw state --------------------------------------------------------------------------

enum HAlign : int { fa_left = 0, fa_center = 1, fa_right = 2 };
enum VAlign : int { fa_top = 0, fa_middle = 1, fa_bottom = 2 };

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

void draw_sprite(int spr, double frame, double x, double y);
void draw_sprite_ext(int spr, double frame, double x, double y, double xscale, double yscale,
                     double angle, Color colour, double alpha);
// A rectangle of the frame, placed with its top-left at (x, y) (the origin is ignored).
void draw_sprite_part(int spr, double frame, double left, double top, double w, double h,
                      double x, double y);
void draw_sprite_part_ext(int spr, double frame, double left, double top, double w, double h,
                          double x, double y, double xscale, double yscale, Color colour,
                          double alpha);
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
void draw_line(double x1, double y1, double x2, double y2);
void draw_line_width(double x1, double y1, double x2, double y2, double width);
void draw_line_colour(double x1, double y1, double x2, double y2, Color c1, Color c2);
void draw_line_width_colour(double x1, double y1, double x2, double y2, double width,
                            Color c1, Color c2);
// Inclusive corners; outline is one pixel wide along the edge pixels.
void draw_rectangle(double x1, double y1, double x2, double y2, bool outline);
// c1 top-left, c2 top-right, c3 bottom-right, c4 bottom-left.
void draw_rectangle_colour(double x1, double y1, double x2, double y2, Color c1, Color c2,
                           Color c3, Color c4, bool outline);
void draw_circle(double x, double y, double r, bool outline);
void draw_circle_colour(double x, double y, double r, Color centre, Color edge, bool outline);
// Ellipse inscribed in the box.
void draw_ellipse(double x1, double y1, double x2, double y2, bool outline);
void draw_ellipse_colour(double x1, double y1, double x2, double y2, Color centre, Color edge,
                         bool outline);
void draw_triangle(double x1, double y1, double x2, double y2, double x3, double y3,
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

void draw_text(double x, double y, std::string_view s);
void draw_text_ext(double x, double y, std::string_view s, double sep, double width);
void draw_text_transformed(double x, double y, std::string_view s, double xscale,
                           double yscale, double angle);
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
// Whether a glyph is drawn over its visible texels alone where that shows the same (on by
// default; off for tests comparing the two).
void set_glyph_inking(bool on);
// Unscaled sizes in the current font.
double string_width(std::string_view s);
double string_height(std::string_view s);
double string_width_ext(std::string_view s, double sep, double width);
double string_height_ext(std::string_view s, double sep, double width);

// Fonts: catalogued ones (data/fonts.json) by name; -1 when unknown.
int font_find(std::string_view name);
bool font_exists(int font);
// A font from a sprite whose frames are the glyphs of `chars` (UTF-8) in order. Proportional
// fonts advance by each glyph's opaque width + separation, others by the sprite width.
int font_add_sprite(int spr, std::string_view chars, bool proportional, int separation);
int font_get_size(int font);  // line height in pixels

// ---- surfaces ----------------------------------------------------------------------------
// Ids are >= 0; -1 is none. A new surface is transparent black. Surfaces are never lost.

int surface_create(int w, int h);
void surface_free(int id);
bool surface_exists(int id);
int surface_get_width(int id);   // -1 when it does not exist
int surface_get_height(int id);
// Pushes a target (false when the surface does not exist). Drawing uses its own pixels.
bool surface_set_target(int id);
// Pops one target; the base target (application surface or screen) stays.
void surface_reset_target();
int surface_get_target();  // -1 while drawing to the screen
void draw_clear(Color c);  // the whole current target, opaque
// The current target holds one colour all over (argb set to it): filled whole, and nothing
// drawn onto it since. A picture composed over that colour before can be put back as it was.
bool target_holds_only_fill(uint32_t& argb);
// Like target_holds_only_fill, but rectangles drawn over the fill since, still waiting with
// it, are allowed: how many there are.
bool target_holds_fill_and_rects(uint32_t& argb, int& rects);
void draw_clear_alpha(Color c, double alpha);
// The caller is about to replace every pixel of the current target, before anything else
// draws on it (blending off, every channel written): a fill still waiting to go down on it
// would never be seen, so it is dropped. Other pictures may be drawn into meanwhile.
void target_fill_unseen();
// A picture drawn symmetrically about the column x = axis (a corridor's two walls): where the
// target under its two halves is already the same mirrored, the second half can be the first
// copied across instead of drawn again. The rectangle [x0, x1) x [y0, y1) is in drawing
// coordinates, whole pixels; its mirror across the axis must not meet it. Both are false,
// reading or writing nothing, unless drawing maps onto the target's pixels one to one at whole
// pixels and both rectangles lie across the target's columns (rows past its bottom are left out).
// Whether the rectangle's pixels equal those of its mirror, pixel for mirrored pixel.
bool target_mirrors(double axis, double x0, double y0, double x1, double y1);
// Puts the rectangle's pixels into its mirror, mirrored.
bool target_copy_mirrored(double axis, double x0, double y0, double x1, double y1);

void draw_surface(int id, double x, double y);
void draw_surface_ext(int id, double x, double y, double xscale, double yscale, double angle,
                      Color colour, double alpha);
void draw_surface_part(int id, double left, double top, double w, double h, double x, double y);
void draw_surface_part_ext(int id, double left, double top, double w, double h, double x,
                           double y, double xscale, double yscale, Color colour, double alpha);
// Part + scale + rotation about the part's top-left at (x, y), as draw_sprite_general.
void draw_surface_general(int id, double left, double top, double w, double h, double x, double y,
                          double xscale, double yscale, double angle, Color colour, double alpha);
void draw_surface_stretched(int id, double x, double y, double w, double h);
void draw_surface_stretched_ext(int id, double x, double y, double w, double h, Color colour,
                                double alpha);

// 0 outside the surface or for a missing one.
Color surface_getpixel(int id, int x, int y);
// 0xAABBGGRR.
uint32_t surface_getpixel_ext(int id, int x, int y);
// 8-bit RGBA, row-major, w*h*4 bytes (empty for a missing surface).
std::vector<uint8_t> surface_copy_to_rgba(int id);
// A new run-time sprite of one frame from a rectangle of the surface (clipped); -1 on failure.
int sprite_create_from_surface(int id, int x, int y, int w, int h, int xorigin, int yorigin);
// The pixels of a surface (null when missing), for tools and tests.
const Canvas* surface_canvas(int id);

// The 640×480 canvas the room draws into.
int application_surface();
// When off, present_application_surface does nothing and the game draws it itself.
void application_surface_draw_enable(bool on);
bool application_surface_is_draw_enabled();
// Copies the application surface onto the screen canvas (opaque), when enabled. The copy waits
// until the screen is drawn on or looked at, and is dropped when nobody does before the surface
// is cleared again (the two may trade buffers then).
void present_application_surface();

// ---- the screen --------------------------------------------------------------------------

Canvas& screen_canvas();
// Straight 0xAARRGGBB, row-major, stride screen_get_width() (640 unless resized). Valid until
// the next draw: a present may hand the screen another buffer.
const uint32_t* screen_pixels();
// The screen canvas is 640×480 unless the game composes a whole console window on it (the
// screen border); resizing clears it to black, and keeping the size does nothing.
void screen_set_size(int w, int h);
int screen_get_width();
int screen_get_height();
// Where GUI drawing's 640×480 lands on the screen canvas: scaled by `scale` with its top-left
// at (x, y). The default is (1, 0, 0): the GUI is the screen.
void set_gui_placement(double scale, double x, double y);
// false when the file could not be written.
bool save_png(const Canvas& c, const std::string& path);
bool surface_save(int id, const std::string& path);
// FNV-1a over the size and pixels: stable across runs and machines.
uint64_t canvas_hash(const Canvas& c);
uint64_t screen_hash();

// ---- views -------------------------------------------------------------------------------

// Room drawing: maps the view rectangle onto the port rectangle of the application surface,
// and makes the application surface the base target.
void set_view_transform(double view_x, double view_y, double view_w, double view_h,
                        double port_x, double port_y, double port_w, double port_h);
// Where a point of the current drawing coordinates lands in the target's pixels; false when
// the target is an off-screen surface (true for the screen and the application surface).
bool draw_to_target_pixels(double x, double y, double& tx, double& ty);
// The rectangle of drawing coordinates over the whole current target grown by `margin` of its
// pixels on every side (its bounding box where the transform turns): what lies outside draws
// nothing. False when the transform has no inverse.
bool draw_target_bounds(double margin, double& x0, double& y0, double& x1, double& y1);
// GUI drawing: the GUI placement onto the screen canvas, which becomes the base target.
void set_gui_transform();
// Post-draw: the screen canvas's own pixels (whole-window composing), as the base target.
void set_screen_transform();

// ---- row bands ---------------------------------------------------------------------------
// Between render_batch_begin and render_batch_end, sprites, surfaces and text are queued and
// drawn by a pool of threads (made once, as many as the machine's cores up to 8; none on one
// core), each taking a band of rows while the queue is still being filled: the pixels are
// exactly those one thread draws. Anything that reads pixels or draws another way (shapes,
// clears, palette swaps), and any change to a sprite's pictures, draws the queue first. Each
// stretch of queued draws between two such breaks is a run: a run wakes the pool at once when
// the same run of the last batch was heavy (four screens of pixels or more), otherwise only once
// it grows that heavy itself. The world's draw phase is one batch.
void render_batch_begin();
void render_batch_end();
// Threads a batch may use (0: as the runs' work decides, up to all of the pool; 1: the calling
// thread only; more: that many for every run worth a tenth of a screen).
void render_set_threads(int n);
// Rows of the application surface from `row` down will be painted over opaquely before the
// frame reads them (a room's floor over its backdrop): until it is called with -1, draws into
// the surface may leave them as they are.
void render_hide_rows_from(int row);
int render_thread_pool_size();
// The most threads the current or last batch has drawn with (1: the calling thread alone).
int render_batch_threads();

// Frees every surface and run-time font, empties the target stack, clears the screen and
// application surface, resets the draw state and transform. For tests.
void render_reset();

// ---- sprite queries (-1 / 0 for unknown sprites) ------------------------------------------

int sprite_get_width(int spr);
int sprite_get_height(int spr);
int sprite_get_number(int spr);
// While on, every draw that asks a sprite for a frame past its catalogued count (which the
// renderer wraps round) is noted: sprite index -> the highest frame asked for. For tests that
// check the catalogue against what the code draws.
void frame_audit_start();
std::map<int, long> frame_audit_stop();
int sprite_get_xoffset(int spr);
int sprite_get_yoffset(int spr);
int sprite_get_bbox_left(int spr);
int sprite_get_bbox_top(int spr);
int sprite_get_bbox_right(int spr);
int sprite_get_bbox_bottom(int spr);
// Changes a sprite's origin (run-time copies in the developer tools).
void sprite_set_offset(int spr, int xorigin, int yorigin);

}  // namespace eng
