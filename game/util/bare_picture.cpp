/*
 * Copies a freshly drawn box of the application surface aside and puts it back on later draws
 * while its key, fill and box stay the same. Both put_back calls first run place, which refuses a
 * view or draw state that a plain copy cannot stand in for and records the box. When the caller
 * has to draw, the key and fill wait as pending until keep copies the box and makes them current.
 * The box members are shared, so keep must follow its own put_back call with no other placement in
 * between.
 */
#include "game/util/bare_picture.h"

#include <algorithm>
#include <cmath>

#include "engine/render/draw.h"
#include "engine/render/surface.h"

bool BarePicture::place(double x0, double y0, double x1, double y1, uint32_t& fill, bool& same_box) {
    // Cleared before any test, so a keep after a refused placement, or after put_back has restored
    // the copy, does nothing.
    drawing_ = false;
    if (eng::surface_get_target() != eng::application_surface()) return false;
    if (eng::get_blend_mode() != eng::bm_normal || !eng::get_blend_enable() ||
        eng::get_texture_filter() || eng::pal_swap_active())
        return false;
    // The view: room point (x, y) lands on (ex + s x, ey + s y), s a power of two and the
    // shift whole, so a box corner on a whole pixel maps back onto the room exactly.
    double ex, ey, ax, ay, cx, cy;
    if (!eng::draw_to_target_pixels(0, 0, ex, ey)) return false;
    eng::draw_to_target_pixels(1, 0, ax, ay);
    eng::draw_to_target_pixels(0, 1, cx, cy);
    const double s = ax - ex;
    if (!(s == 1 || s == 2 || s == 4) || ay != ey || cx != ex || cy != ey + s) return false;
    if (ex != std::floor(ex) || ey != std::floor(ey) || std::fabs(ex) > 1e6 || std::fabs(ey) > 1e6)
        return false;
    if (!eng::target_holds_only_fill(fill)) return false;
    const int tw = eng::surface_get_width(eng::application_surface()),
              th = eng::surface_get_height(eng::application_surface());
    const int l = std::max(0, int(std::floor(ex + s * std::min(x0, x1))));
    const int t = std::max(0, int(std::floor(ey + s * std::min(y0, y1))));
    // Right and bottom are exclusive and get a spare pixel: at scale 2 with no shift, a box ending
    // at room x 10 gives 21, if the target is that wide.
    const int r = std::min(tw, int(std::ceil(ex + s * std::max(x0, x1))) + 1);
    const int b = std::min(th, int(std::ceil(ey + s * std::max(y0, y1))) + 1);
    if (l >= r || t >= b) return false;
    same_box = l == l_ && t == t_ && r - l == w_ && b - t == h_ && s == scale_;
    if (!same_box) valid_ = false;  // the copy is of another box
    l_ = l;
    t_ = t;
    w_ = r - l;
    h_ = b - t;
    scale_ = s;
    room_x_ = (l - ex) / s;
    room_y_ = (t - ey) / s;
    return true;
}

bool BarePicture::holds_box() const {
    return valid_ && eng::surface_exists(surface_) && eng::surface_get_width(surface_) == w_ &&
           eng::surface_get_height(surface_) == h_;
}

void BarePicture::draw_copy() const {
    // With blending off the copied pixels replace what is there instead of mixing with it.
    eng::set_blend_enable(false);
    eng::draw_surface_part_ext(surface_, 0, 0, w_, h_, room_x_, room_y_, 1 / scale_, 1 / scale_,
                               eng::c_white, 1);
    eng::set_blend_enable(true);
}

bool BarePicture::put_back(const Key& key, double x0, double y0, double x1, double y1) {
    uint32_t fill = 0;
    bool same_box = false;
    if (!place(x0, y0, x1, y1, fill, same_box)) return false;
    if (key == key_ && fill == fill_ && holds_box()) {
        draw_copy();
        return true;
    }
    drawing_ = true;
    drawn_key_ = key;
    drawn_fill_ = fill;
    return false;
}

bool BarePicture::put_back_as(const Key& key, double x0, double y0, double x1, double y1) {
    uint32_t fill = 0;
    bool same_box = false;
    if (!place(x0, y0, x1, y1, fill, same_box)) return false;
    // Set before the copy is tested, because the caller draws something in either case and its
    // keep must then store the new picture.
    drawing_ = true;
    drawn_key_ = key;
    drawn_fill_ = fill;
    if (fill != fill_ || !holds_box()) return false;
    draw_copy();
    return true;
}

void BarePicture::keep() {
    if (!drawing_) return;
    drawing_ = false;
    // A surface of the right size is reused; another size is freed first, which also marks the
    // copy invalid until the new one is complete.
    if (eng::surface_exists(surface_) &&
        (eng::surface_get_width(surface_) != w_ || eng::surface_get_height(surface_) != h_))
        release();
    if (!eng::surface_exists(surface_)) surface_ = eng::surface_create(w_, h_);
    if (!eng::surface_set_target(surface_)) return;
    eng::set_blend_enable(false);
    eng::draw_surface_part_ext(eng::application_surface(), l_, t_, w_, h_, 0, 0, 1, 1,
                               eng::c_white, 1);
    eng::set_blend_enable(true);
    eng::surface_reset_target();
    key_ = drawn_key_;
    fill_ = drawn_fill_;
    valid_ = true;
}

void BarePicture::release() {
    if (surface_ >= 0 && eng::surface_exists(surface_)) eng::surface_free(surface_);
    surface_ = -1;
    valid_ = false;
}
