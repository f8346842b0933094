/*
 * Draws text with a shadow, an outline or a horizontal squeeze, and confines drawing to an area
 * either by cutting out part of a sprite or by testing against alpha stored in the target. Masked
 * drawing is a sequence: write alpha with colour locked, switch to blending by that stored alpha,
 * draw the contents, then run the matching end call. These steps change global render state, which
 * stays in force until a later call changes it, so their order matters. Most of the box helpers
 * look the bullet box up afresh and do nothing when there is none.
 */
#include "game/util/draw_text.h"

#include <cmath>

#include "engine/assets/sprite.h"
#include "engine/core/world.h"
#include "engine/render/draw.h"
#include "game/core/find.h"
#include "game/core/view.h"

namespace {

// Edits its own copy, so the caller's string keeps its "#" marks.
std::string hash_lines(std::string s) {
    for (char& c : s)
        if (c == '#') c = '\n';
    return s;
}

eng::Instance* bullet_box() { return find_named("obj_growtangle"); }

// Covers the 640 by 480 view from the camera's corner. Drawn with alpha 0 under mask_only, it
// wipes the mask over the whole view.
void view_rect() {
    const double cx = camerax(), cy = cameray();
    eng::draw_rectangle(cx, cy, cx + 640, cy + 480, false);
}

// The last reference our helpers gave the alpha test; the engine keeps no getter.
int g_alpha_ref = 0;

// Later drawing lands only where the target's alpha is 1.
void blend_by_destination_alpha() {
    eng::set_blend_enable(true);
    // New colour is weighted by the alpha already in the target and old colour by the rest, so
    // where the mask holds 0 the picture stays as it was.
    eng::set_blend_ext(eng::bm_dest_alpha, eng::bm_inv_dest_alpha);
    // mask_only leaves the colour channels locked; without unlocking them here nothing drawn
    // inside the mask would show.
    eng::set_colour_write(true, true, true, true);
    eng::set_alpha_test(true, 1);
    g_alpha_ref = 1;
}

// With blending off the drawn alpha is stored as it is, even 0, and with colour locked the visible
// picture is untouched.
void mask_only() {
    eng::set_blend_enable(false);
    eng::set_colour_write(false, false, false, true);
}

// Closes the mask over the view, then opens it inside the box frame; dx and dy widen the opening
// on both sides. A box 150 wide at x 320 with dx 0 opens from 320 - 75 + 5 = 250 to 320 + 75 - 4 =
// 391.
void box_mask(double dx, double dy) {
    eng::Instance* b = bullet_box();
    if (!b) return;
    mask_only();
    eng::draw_set_alpha(0);
    view_rect();
    eng::draw_set_alpha(1);
    const double hw = b->sprite_width() / 2, hh = b->sprite_height() / 2;
    eng::draw_rectangle(b->x - hw + 5 - dx, b->y - hh + 5 - dy, b->x + hw - 4 + dx,
                        b->y + hh - 4 + dy, false);
    blend_by_destination_alpha();
}

}  // namespace

// ---- Text ----

void draw_text_width(double x, double y, const std::string& text, double max_width) {
    // Text is squeezed but never stretched: 200 pixels into 150 gives a scale of 0.75, while
    // shorter text keeps 1. The w > 0 test keeps empty text from dividing by zero.
    const double w = eng::string_width(text);
    const double sx = (w > 0 && w >= max_width) ? max_width / w : 1;
    eng::draw_text_transformed(x, y, text, sx, 1, 0);
}

void draw_text_shadow(double x, double y, const std::string& text) {
    // The current colour is saved because black replaces it for the shadow; it is back before the
    // text is drawn, so the caller's colour survives the call.
    const eng::Color c = eng::draw_get_colour();
    const std::string s = hash_lines(text);
    eng::draw_set_colour(eng::c_black);
    eng::draw_text(x + 1, y + 1, s);
    eng::draw_set_colour(c);
    eng::draw_text(x, y, s);
}

void draw_text_shadow_width(double x, double y, const std::string& text, double max_width) {
    const eng::Color c = eng::draw_get_colour();
    const std::string s = hash_lines(text);
    eng::draw_set_colour(eng::c_black);
    draw_text_width(x + 1, y + 1, s, max_width);
    eng::draw_set_colour(c);
    draw_text_width(x, y, s, max_width);
}

void draw_text_outline(double x, double y, const std::string& text, eng::Color colour) {
    const eng::Color c = eng::draw_get_colour();
    eng::draw_set_colour(colour);
    // All eight neighbours are drawn, diagonals included, so the outline closes at corners. The
    // text itself must come last to cover the copies.
    static const int around[8][2] = {{-1, 0}, {-1, -1}, {-1, 1}, {1, 0},
                                     {1, 1},  {1, -1},  {0, 1},  {0, -1}};
    for (const auto& o : around) eng::draw_text(x + o[0], y + o[1], text);
    eng::draw_set_colour(c);
    eng::draw_text(x, y, text);
}

void draw_text_shadow(eng::Instance& self, double x, double y, const std::string& text) {
    self.set_var("__txtcolor__", eng::Value(double(eng::draw_get_colour())));
    draw_text_shadow(x, y, text);
}
void draw_text_shadow_width(eng::Instance& self, double x, double y, const std::string& text,
                            double max_width) {
    self.set_var("__txtcolor__", eng::Value(double(eng::draw_get_colour())));
    draw_text_shadow_width(x, y, text, max_width);
}
void draw_text_outline(eng::Instance& self, double x, double y, const std::string& text,
                       eng::Color colour) {
    self.set_var("resetcolor", eng::Value(double(eng::draw_get_colour())));
    draw_text_outline(x, y, text, colour);
}

// ---- Clipping by sprite part ----

void scr_drawinbox(const eng::Instance& self, double cx, double cy, double w, double h) {
    const eng::Sprite* s = eng::sprite_info(self.sprite_index);
    if (!s) return;
    const double left = cx - w / 2, top = cy - h / 2;
    // Turns the box edge into a position inside the sprite. With origin 10 at x 100 the sprite
    // starts at 90, so a box edge at 95 gives 95 - 90 + 1 = 6, drawn at 96, where that column
    // already lies.
    const double sl = left - (self.x - s->xorigin) + 1;
    const double st = top - (self.y - s->yorigin) + 1;
    // The scales contribute just their sign, so the piece is drawn at natural size, and
    // image_angle is not used.
    eng::draw_sprite_part_ext(self.sprite_index, self.image_index, sl, st, w, h, left + 1, top + 1,
                              self.image_xscale < 0 ? -1 : 1, self.image_yscale < 0 ? -1 : 1,
                              self.image_blend, self.image_alpha);
}

// Uncalled by the game; kept with the same box arithmetic as scr_drawinbox.
void scr_drawinbox_ext(const eng::Instance& self, double cx, double cy, double w, double h) {
    scr_drawinbox(self, cx, cy, w, h);
}

void scr_drawinbulletbox(const eng::Instance& self) {
    eng::Instance* b = bullet_box();
    if (!b) return;
    // Taking 8 off each dimension keeps the piece 4 pixels inside every edge of the box.
    scr_drawinbox(self, b->x, b->y, b->sprite_width() - 8, b->sprite_height() - 8);
}

// ---- Clipping by alpha mask ----

void scr_draw_in_box_begin() { box_mask(0, 0); }
void scr_draw_in_box_ext_begin(double dx, double dy) { box_mask(dx, dy); }

void scr_draw_in_box_end() {
    if (!bullet_box()) return;
    g_alpha_ref = 128;
    eng::set_alpha_test(false, g_alpha_ref);
    eng::set_blend_mode(eng::bm_normal);
}

// Starts a mask of free shape. With clear, the view is closed and draw alpha is left at 1, so
// shapes drawn next open it; without clear, draw alpha stays 0 and shapes drawn next close parts
// of the existing mask.
void scr_draw_set_mask(bool clear) {
    if (!bullet_box()) return;
    mask_only();
    eng::draw_set_alpha(0);
    if (clear) {
        view_rect();
        eng::draw_set_alpha(1);
    }
}

// Call this once the mask shapes are drawn. Draw alpha goes back to 1 first because mask drawing
// may have left it at 0, and the alpha test judges what is drawn.
void scr_draw_in_mask_begin() {
    eng::draw_set_alpha(1);
    blend_by_destination_alpha();
}

// Closes the mask in the given rectangle alone and needs no bullet box. Colour stays locked on
// return, so shapes drawn next go to the mask until scr_draw_in_mask_begin unlocks it.
void scr_maskdraw_start(double x1, double y1, double x2, double y2) {
    mask_only();
    eng::draw_set_alpha(0);
    eng::draw_rectangle(x1, y1, x2, y2, false);
    eng::draw_set_alpha(1);
}

void scr_maskdraw_end() {
    eng::set_alpha_test(false, g_alpha_ref);
    eng::set_blend_mode(eng::bm_normal);
}
