/*
 * Paints a shape into a surface the size of the current target, then blends just its box back for
 * as long as the key, the target size and the surface stay the same. The calls go in order:
 * `ready`, then `holds`; on a miss `begin_paint`, the caller's own drawing and `end_paint` refill
 * the surface; `draw` then shows it. The box kept by `end_paint` bounds both the copy in `draw`
 * and the clearing in the next `begin_paint`.
 */
#include "game/util/held_picture.h"

#include <algorithm>
#include <cmath>

#include "engine/render/draw.h"
#include "engine/render/surface.h"

namespace {

// The current target's size, or false while a surface of the caller's own is the target.
bool target_size(int& w, int& h) {
    const int id = eng::surface_get_target();
    if (id < 0) {
        w = eng::screen_get_width();
        h = eng::screen_get_height();
    } else {
        w = eng::surface_get_width(id);
        h = eng::surface_get_height(id);
    }
    return w > 0 && h > 0;
}

}  // namespace

// Probes the origin and one step along each axis: a scaled, turned or mirrored view fails because
// a step of 1 no longer moves exactly one target pixel. The outputs are written only on success.
bool whole_pixel_shift(double& sx, double& sy) {
    double ex, ey, ax, ay, cx, cy;
    if (!eng::draw_to_target_pixels(0, 0, ex, ey)) return false;
    eng::draw_to_target_pixels(1, 0, ax, ay);
    eng::draw_to_target_pixels(0, 1, cx, cy);
    // NaN never equals itself, so it fails the floor test; the size limit also turns away
    // infinities.
    if (ex != std::floor(ex) || ey != std::floor(ey) || std::fabs(ex) > 1e6 || std::fabs(ey) > 1e6) return false;
    if (ax != ex + 1 || ay != ey || cx != ex || cy != ey + 1) return false;
    sx = ex;
    sy = ey;
    return true;
}

bool HeldPicture::ready(double x, double y, double& tx, double& ty) const {
    double sx, sy;
    int w, h;
    if (!whole_pixel_shift(sx, sy) || !target_size(w, h)) return false;
    if (eng::get_blend_mode() != eng::bm_normal || !eng::get_blend_enable() || eng::get_texture_filter() ||
        eng::pal_swap_active())
        return false;
    eng::draw_to_target_pixels(x, y, tx, ty);
    return true;
}

bool HeldPicture::holds(const Key& key) const {
    if (!valid_ || !eng::surface_exists(surface_)) return false;
    int w, h;
    if (!target_size(w, h) || eng::surface_get_width(surface_) != w || eng::surface_get_height(surface_) != h)
        return false;
    return key == key_;
}

void HeldPicture::begin_paint(const Key& key) {
    int w = 0, h = 0;
    target_size(w, h);
    const bool fresh = !eng::surface_exists(surface_) || eng::surface_get_width(surface_) != w ||
                       eng::surface_get_height(surface_) != h;
    if (fresh) {
        release();
        surface_ = eng::surface_create(w, h);
    }
    // Read before valid_ is dropped below, since it tells whether an earlier picture left pixels
    // to wipe.
    const bool was_clear = !valid_ || r_ < l_ || b_ < t_;
    key_ = key;
    valid_ = false;
    eng::surface_set_target(surface_);
    eng::set_blend_enable(false);
    if (fresh) {
        eng::draw_clear_alpha(eng::c_black, 0);
    } else if (!was_clear) {
        // Only the last picture's box holds anything: clearing that is enough.
        const eng::Color colour = eng::draw_get_colour();
        const double alpha = eng::draw_get_alpha();
        eng::draw_set_colour(eng::c_black);
        eng::draw_set_alpha(0);
        eng::draw_rectangle(l_, t_, r_, b_, false);
        eng::draw_set_colour(colour);
        eng::draw_set_alpha(alpha);
    }
}

void HeldPicture::end_paint(double x0, double y0, double x1, double y1) {
    eng::set_blend_enable(true);
    const int w = eng::surface_get_width(surface_), h = eng::surface_get_height(surface_);
    eng::surface_reset_target();
    // Rounded outwards and clipped to the surface: 10.2 to 20.5 becomes columns 10 to 21. A shape
    // wholly off the target leaves r_ < l_ or b_ < t_: still valid, with nothing to draw or clear.
    l_ = std::max(0, int(std::floor(std::min(x0, x1))));
    t_ = std::max(0, int(std::floor(std::min(y0, y1))));
    r_ = std::min(w - 1, int(std::ceil(std::max(x0, x1))));
    b_ = std::min(h - 1, int(std::ceil(std::max(y0, y1))));
    valid_ = surface_ >= 0;
}

void HeldPicture::draw() const {
    double sx, sy;
    if (!valid_ || r_ < l_ || b_ < t_ || !whole_pixel_shift(sx, sy)) return;
    // The view adds the shift back: with sx = -320, column 10 is drawn at room x 330 and lands on
    // pixel 10 again.
    eng::draw_surface_part(surface_, l_, t_, r_ - l_ + 1, b_ - t_ + 1, l_ - sx, t_ - sy);
}

void HeldPicture::release() {
    if (surface_ >= 0 && eng::surface_exists(surface_)) eng::surface_free(surface_);
    surface_ = -1;
    valid_ = false;
}
