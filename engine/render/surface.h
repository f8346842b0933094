// Where drawing lands: surfaces (off-screen canvases that can be drawn to and drawn), the
// application surface the room draws into, the screen canvas, and the transforms that map
// drawing coordinates onto them. The drawing calls themselves are in draw.h.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/base/color.h"

namespace eng {

// A drawable picture: the screen canvas and every surface are Canvases. Declared only: the
// code that reads pixels includes engine/assets/image.h.
struct Image;
using Canvas = Image;

constexpr int screen_width = 640, screen_height = 480;

// ---- surfaces ----------------------------------------------------------------------------
// Ids are >= 0; -1 is none. A new surface is transparent black. Surfaces are never lost.

int surface_create(int w, int h);
void surface_free(int id);
bool surface_exists(int id);
// The pixels' bytes of every surface made and not freed, the application surface's left out:
// what surfaces a room left behind still hold.
size_t surface_bytes();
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

}  // namespace eng
