#include "game/bosses/boxing/scaled_pictures.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "engine/render/draw.h"
#include "engine/render/sprite_query.h"
#include "engine/render/surface.h"

namespace boxing {

bool enlarge_once = true;

namespace {

// v split into whole pixels and a fraction, when every distance from v to a pixel centre that
// the rasteriser works out, within `size` pixels, comes out exact in doubles on the target and
// on a surface alike: then both take the same texels and weights. v is a multiple of some
// power of two g (at most a half, as pixel centres are); sums of such below 2^53 g are exact.
bool split_exact(double v, double size, double& whole, double& frac) {
    if (!(std::fabs(v) < 1 << 20)) return false;
    whole = std::floor(v);
    frac = v - whole;
    double g = 0.5;
    if (frac != 0) {
        int e = 0;
        const double m = std::frexp(v, &e);
        const auto bits = uint64_t(std::fabs(std::ldexp(m, 53)));
        g = std::min(0.5, std::ldexp(1.0, e - 53 + __builtin_ctzll(bits)));
    }
    return size + 4 < std::ldexp(g, 53);
}

bool power_of_two(double s) {
    int e = 0;
    return std::fabs(std::frexp(s, &e)) == 0.5;
}

}  // namespace

void ScaledPictures::clear() {
    for (Entry& e : entries_) {
        if (e.surface >= 0 && eng::surface_exists(e.surface)) eng::surface_free(e.surface);
        e = Entry{};
    }
}

int ScaledPictures::held() const {
    int n = 0;
    for (const Entry& e : entries_) n += e.sprite >= 0 && e.surface >= 0;
    return n;
}

const ScaledPictures::Entry* ScaledPictures::picture(int sprite, int frame, double xscale, double yscale,
                                                 double cut_x, double cut_y, bool filtered) {
    // The enlarged frame spans width * |xscale| pixels from its origin, rightwards or (mirrored)
    // leftwards, starting within a pixel of it: one pixel more each way holds all of it.
    const double sw = eng::sprite_get_width(sprite) * std::fabs(xscale);
    const double sh = eng::sprite_get_height(sprite) * std::fabs(yscale);
    if (!(sw > 0 && sh > 0 && sw < 4096 && sh < 4096)) return nullptr;
    const int w = int(std::ceil(sw)) + 2, h = int(std::ceil(sh)) + 2;
    // Made over: a place never used, else the least recently used whose surface has the size
    // (no surface to make anew), else the least recently used.
    Entry *oldest = &entries_[0], *oldest_sized = nullptr, *unused = nullptr;
    for (Entry& e : entries_) {
        const bool made = e.surface >= 0 && eng::surface_exists(e.surface) &&
                          eng::surface_get_width(e.surface) == e.w && eng::surface_get_height(e.surface) == e.h;
        if (made && e.sprite == sprite && e.frame == frame && e.xscale == xscale && e.yscale == yscale &&
            e.filtered == filtered && e.cut_x == cut_x && e.cut_y == cut_y) {
            e.used = ++clock_;
            return &e;
        }
        if (!made && !unused) unused = &e;
        if (made && e.w == w && e.h == h && (!oldest_sized || e.used < oldest_sized->used)) oldest_sized = &e;
        if (e.used < oldest->used) oldest = &e;
    }
    Entry& e = unused ? *unused : oldest_sized ? *oldest_sized : *oldest;
    if (e.surface < 0 || !eng::surface_exists(e.surface) || eng::surface_get_width(e.surface) != w ||
        eng::surface_get_height(e.surface) != h) {
        if (e.surface >= 0 && eng::surface_exists(e.surface)) eng::surface_free(e.surface);
        e.surface = eng::surface_create(w, h);
        if (e.surface < 0) {
            e = Entry{};
            return nullptr;
        }
    }
    e.sprite = sprite;
    e.frame = frame;
    e.xscale = xscale;
    e.yscale = yscale;
    e.filtered = filtered;
    e.cut_x = cut_x;
    e.cut_y = cut_y;
    e.w = w;
    e.h = h;
    e.left = xscale < 0 ? w - 1 : 1;
    e.top = yscale < 0 ? h - 1 : 1;
    e.used = ++clock_;
    // The enlarged frame itself, untinted and unblended: the texels every draw is tinted from.
    const bool blend = eng::get_blend_enable(), filter = eng::get_texture_filter();
    eng::surface_set_target(e.surface);
    eng::draw_clear_alpha(eng::c_black, 0);
    eng::set_blend_enable(false);
    eng::set_texture_filter(filtered);
    const double ox = e.left + cut_x, oy = e.top + cut_y;
    eng::draw_sprite_ext(sprite, frame, ox + eng::sprite_get_xoffset(sprite) * xscale,
                         oy + eng::sprite_get_yoffset(sprite) * yscale, xscale, yscale, 0, eng::c_white, 1);
    eng::set_texture_filter(filter);
    eng::set_blend_enable(blend);
    eng::surface_reset_target();
    return &e;
}

bool ScaledPictures::draw(int sprite, double frame, double x, double y, double xscale, double yscale,
                          eng::Color colour, double alpha, bool filtered) {
    const int frames = eng::sprite_get_number(sprite);
    if (!enlarge_once || frames <= 0 || !std::isfinite(frame) || !power_of_two(xscale) || !power_of_two(yscale))
        return false;
    // The view must move the room by whole pixels and scale it not at all.
    double tx, ty, ax, ay, bx, by;
    if (!eng::draw_to_target_pixels(0, 0, tx, ty)) return false;
    eng::draw_to_target_pixels(1, 0, ax, ay);
    eng::draw_to_target_pixels(0, 1, bx, by);
    if (ax - tx != 1 || ay != ty || bx != tx || by - ty != 1 || tx != std::floor(tx) || ty != std::floor(ty))
        return false;
    // Where the frame's top-left corner lands on the target, summed as the plain draw sums it;
    // and where it must land on the surface to meet the same pixel centres.
    const double xo = eng::sprite_get_xoffset(sprite), yo = eng::sprite_get_yoffset(sprite);
    const double cx = (x + -xo * xscale) + tx, cy = (y + -yo * yscale) + ty;
    const double sw = eng::sprite_get_width(sprite) * std::fabs(xscale) + 2;
    const double sh = eng::sprite_get_height(sprite) * std::fabs(yscale) + 2;
    double px, py, fx, fy;
    if (!split_exact(cx, sw + std::fabs(xo * xscale), px, fx) || !split_exact(cy, sh + std::fabs(yo * yscale), py, fy))
        return false;
    long f = long(std::floor(frame)) % frames;
    if (f < 0) f += frames;
    const Entry* e = picture(sprite, int(f), xscale, yscale, fx, fy, filtered);
    if (!e) return false;
    const bool filter = eng::get_texture_filter();
    eng::set_texture_filter(false);
    eng::draw_surface_ext(e->surface, px - e->left - tx, py - e->top - ty, 1, 1, 0, colour, alpha);
    eng::set_texture_filter(filter);
    return true;
}

}  // namespace boxing
