#include "game/screen/screen_fx.h"

#include <algorithm>
#include <cmath>

#include "engine/core/world.h"
#include "engine/render/draw.h"
#include "game/core/flags.h"
#include "game/state/globals.h"
#include "game/core/view.h"
#include "game/util/names.h"

namespace {

void view_set(double x, double y) {
    camerax_set(x);
    cameray_set(y);
}


// The cover reaches 20 pixels past every edge of the room: a 4-pixel square stretched.
void cover_size(double& length, double& height) {
    length = 10 + eng::world().room_width() / 4.0;
    height = 10 + eng::world().room_height() / 4.0;
}

void cover_draw(const eng::Instance& self, double length, double height) {
    if (self.image_alpha <= 0) return;
    const eng::Color c = eng::draw_get_colour();
    const double a = eng::draw_get_alpha();
    eng::draw_set_colour(self.image_blend);
    eng::draw_set_alpha(std::min(1.0, self.image_alpha));
    eng::draw_rectangle(self.x, self.y, self.x + 4 * length - 1, self.y + 4 * height - 1, false);
    eng::draw_set_colour(c);
    eng::draw_set_alpha(a);
}

void cover_init(eng::Instance& self, double& length, double& height, double alpha) {
    self.x = -20;
    self.y = -20;
    self.image_blend = eng::c_black;
    self.image_alpha = alpha;
    // Created without a depth (doors, shops), a cover still lies over every character.
    self.depth = -100;
    cover_size(length, height);
}

// Fades count in steps of 1/n; a sum that should reach 0 may stop a hair above it.
constexpr double alpha_gone = 1e-9;

// One drawn frame of a cover: the alpha moves, the cover is painted, a clear one goes.
void cover_frame(eng::Instance& self, double fadespeed, double length, double height, bool paint,
                 bool ends_when_clear) {
    self.image_alpha += fadespeed;
    if (paint) cover_draw(self, length, height);
    if (ends_when_clear && self.image_alpha <= alpha_gone) self.instance_destroy();
}

bool shake_off() { return global.flag[size_t(noshake)] == 1; }

}  // namespace


// ---- Covers ----

VEL_REGISTER(obj_fadeout) {
}
void obj_fadeout::create() { cover_init(*this, length, height, 0); }
// Headless runs skip drawing; the cover still counts its frames.
void obj_fadeout::end_step() {
    if (drawing_off()) cover_frame(*this, fadespeed, length, height, false, fadein == 1);
}
void obj_fadeout::draw() { cover_frame(*this, fadespeed, length, height, true, fadein == 1); }

VEL_REGISTER(obj_fadein) {
}
void obj_fadein::create() { cover_init(*this, length, height, 1); }
void obj_fadein::end_step() {
    if (drawing_off()) cover_frame(*this, fadespeed, length, height, false, true);
}
void obj_fadein::draw() { cover_frame(*this, fadespeed, length, height, true, true); }

VEL_REGISTER(obj_persistentfadein) {
}
void obj_persistentfadein::create() {
    cover_init(*this, length, height, 1);
    persistent = true;
}
void obj_persistentfadein::room_start() { cover_size(length, height); }
void obj_persistentfadein::end_step() {
    if (drawing_off()) cover_frame(*this, fadespeed, length, height, false, true);
}
void obj_persistentfadein::draw() { cover_frame(*this, fadespeed, length, height, true, true); }

VEL_REGISTER(obj_screen_color) {}
void obj_screen_color::create() {
    image_blend = eng::c_white;
    image_alpha = 0;
    depth = -999;
}
void obj_screen_color::draw() {
    const eng::Color c = eng::draw_get_colour();
    eng::draw_set_colour(image_blend);
    eng::draw_set_alpha(image_alpha);
    if (blend_mode != 0) eng::set_blend_mode(eng::BlendMode(int(blend_mode)));
    eng::draw_rectangle(camerax(), cameray(), camerax() + 639, cameray() + 479, false);
    if (blend_mode != 0) eng::set_blend_mode(eng::bm_normal);
    eng::draw_set_alpha(1);
    eng::draw_set_colour(c);
}

eng::Instance* scr_fadeout(double frames) {
    auto* f = eng::instance_create<obj_fadeout>(0, 0);
    f->fadespeed = frames != 0 ? 1 / frames : 1;
    f->depth = 3;
    return f;
}

eng::Instance* scr_fadein(double frames) {
    auto* f = eng::instance_create<obj_fadein>(0, 0);
    f->fadespeed = frames != 0 ? -1 / frames : -1;
    f->depth = 3;
    return f;
}

// ---- Screen shake ----

VEL_REGISTER(obj_shake) {
}

void obj_shake::create() {
    visible = false;
    for (eng::Instance* o : eng::world().snapshot(&static_type()))
        if (o != this) {
            active = -1;
            instance_destroy();
            return;
        }
}

void obj_shake::step() {
    if (active != 0) return;
    mycamerax = camerax();
    mycameray = cameray();
    beenset = 1;
    if (!shake_off()) view_set(mycamerax + shakex, mycameray + shakey);
    shakesign = -1;
    active = 1;
    alarm[0] = int(shakespeed);
}

void obj_shake::alarm_event(int n) {
    if (n != 0) return;
    if (ending == 1) {
        instance_destroy();
        return;
    }
    if (!shake_off()) view_set(mycamerax + shakex * shakesign, mycameray + shakey * shakesign);
    if (permashake != 1) {
        if (shakex > 0) shakex -= 1;
        if (shakey > 0) shakey -= 1;
    }
    shakesign = -shakesign;
    alarm[0] = int(shakespeed);
    // The last offset shows as long as the others; the view comes back at the next swing.
    if (shakex <= 0 && shakey <= 0) ending = 1;
}

void obj_shake::restore() {
    if (beenset == 1) view_set(mycamerax, mycameray);
    beenset = 0;
}
void obj_shake::destroy() { restore(); }
void obj_shake::cleanup() { restore(); }

// ---- Object shake ----

VEL_REGISTER(obj_shakeobj) {
}

void obj_shakeobj::create() {
    visible = false;
    const bool light = global.darkzone == 0;
    shakeamt = light ? 5 : 10;
    shakereduct = light ? 1 : 2;
}

void obj_shakeobj::user_event(int n) {
    if (n != 0) return;
    eng::Instance* t = eng::world().find_active_id(int(target));
    if (!t) return;
    nowx = t->x;
    nowy = t->y;
    active = 1;
}

void obj_shakeobj::step() {
    if (active != 1) {
        instance_destroy();
        return;
    }
    eng::Instance* t = eng::world().find_active_id(int(target));
    if (!t) {
        instance_destroy();
        return;
    }
    shakeamt -= shakereduct;
    on = -on;
    t->x = nowx + shakeamt * on;
    if (shakeamt <= 0) instance_destroy();
}

// ---- Panner ----

VEL_REGISTER(obj_panner) {
}

void obj_panner::create() {
    visible = false;
    startx = camerax();
    starty = cameray();
    finalx = x;
    finaly = y;
}

void obj_panner::step() {
    if (type == 0) view_set(camerax() + panx, cameray() + pany);
    pantimer += 1;
    if (type == 1) {
        const double p = panmax != 0 ? pantimer / panmax : 1;
        view_set(startx + (finalx - startx) * p, starty + (finaly - starty) * p);
    }
    if (pantimer >= panmax) instance_destroy();
}

double scr_pan(eng::Instance* self, double dx, double dy, double frames) {
    auto* p = eng::instance_create<obj_panner>(0, 0);
    p->panx = dx;
    p->pany = dy;
    p->panmax = frames;
    if (self) self->set_var("panner", eng::Value(double(p->id)));
    return p->id;
}

double scr_pan_lerp(eng::Instance* self, double x, double y, double frames) {
    auto* p = eng::instance_create<obj_panner>(x, y);
    p->type = 1;
    p->panmax = frames;
    if (self) self->set_var("panner", eng::Value(double(p->id)));
    return p->id;
}

double scr_pan_to_obj(eng::Instance* self, const eng::Instance& target, double frames) {
    const eng::View& v = view0();
    double x = target.x - std::floor(v.w / 2 - target.sprite_width() / 2);
    double y = target.y - std::floor(v.h / 2 - target.sprite_height() / 2);
    const double rw = eng::world().room_width(), rh = eng::world().room_height();
    if (x < 0) x = 0;
    if (x >= rw - v.w) x = rw - v.w;
    if (y < 0) y = 0;
    if (y >= rh - v.h) y = rh - v.h;
    return scr_pan_lerp(self, x, y, frames);
}

// ---- Iris ----

VEL_REGISTER(obj_circlezoom) {
}

// It is created without a depth and must cover the scene's characters.
void obj_circlezoom::create() { depth = -200; }

void obj_circlezoom::end_step() {
    if (type == 0) {
        siner += 1;
        x += std::sin(siner / 8) / 2;
        y += std::cos(siner / 8) / 2;
        zoomtimer = std::min(zoomtimer + zoomtimer / 5 + 16, zoomtime);
        const double p = std::min(1.0, zoomtimer / zoomtime);
        radius = startradius + (endradius - startradius) * p;
    } else if (radius > endradius) {
        radius = std::max(0.0, radius - 8);
    }
    if (finish == 1) {
        type = 1;
        endradius = 0;
        zoomtime += 100;
    }
}

// The cover is drawn straight each frame rather than kept in an off-screen image, so there
// is nothing for the platform to discard between frames: black everywhere but the disc.
void obj_circlezoom::draw() {
    const double rw = eng::world().room_width(), rh = eng::world().room_height();
    const eng::Color c = eng::draw_get_colour();
    eng::draw_set_colour(eng::c_black);
    eng::draw_set_alpha(1);
    const double r = std::max(0.0, radius);
    // A band whose far edge lies past the room's edge is empty: drawn anyway, the rectangle
    // would turn round and blacken the edge row or column inside the opening.
    // The rows split on whole pixels, so a centre between pixels leaves no row between the
    // bands and the disc's own rows.
    const double first = std::floor(y - r), last = std::floor(y + r);
    if (first - 1 >= 0) eng::draw_rectangle(0, 0, rw, first - 1, false);
    if (last + 1 <= rh) eng::draw_rectangle(0, last + 1, rw, rh, false);
    for (double yy = std::max(first, 0.0); yy <= std::min(last, rh); yy += 1) {
        const double dy = yy + 0.5 - y;
        const double half = r * r - dy * dy > 0 ? std::sqrt(r * r - dy * dy) : 0;
        if (x - half - 1 >= 0) eng::draw_rectangle(0, yy, x - half - 1, yy, false);
        if (x + half <= rw) eng::draw_rectangle(x + half, yy, rw, yy, false);
    }
    eng::draw_set_colour(c);
}
