/*
 * Hands damage, target and graze values from spawner to bullet, and carries out hits and grazes.
 * The helpers write straight into the fields of an obj_collidebullet and use named variables on
 * other objects, with -1 standing for a value that is not set. The defaults come from
 * scr_bullet_init during creation, so a spawner's own values have to be written after the instance
 * exists. Hits enter through user event 5 and grazes through the collision registered for the
 * graze box; both pass over a bullet whose active is 0.
 */
#include "game/battle/bullets/bullets.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/assets/sprite_index.h"
#include "engine/base/mathx.h"
#include "engine/core/world.h"
#include "engine/render/draw_basic.h"
#include "engine/render/draw_sprite.h"
#include "game/battle/damage.h"
#include "game/battle/heal.h"
#include "game/battle/obj_battlecontroller.h"
#include "game/battle/present/dmgwriter.h"
#include "game/battle/present/growtangle.h"
#include "game/battle/present/heart.h"
#include "game/battle/present/heroes.h"
#include "game/state/globals.h"
#include "game/core/view.h"
#include "game/screen/afterimages.h"
#include "game/items/items.h"

VEL_REGISTER(obj_bulletparent) {}

VEL_REGISTER(obj_collidebullet) {}
VEL_REGISTER(obj_bulletgenparent) {}
VEL_REGISTER(obj_regularbullet) {}
VEL_REGISTER(obj_chasebullet) {}
VEL_REGISTER(obj_grazebox) { f.collision<obj_collidebullet>(&obj_grazebox::graze); }
VEL_REGISTER(obj_heartburst) {}

namespace {

obj_collidebullet* as_bullet(eng::Instance* i) {
    return i && i->is<obj_collidebullet>() ? static_cast<obj_collidebullet*>(i) : nullptr;
}

// A number read by name, or -1 when the instance has no such value (a spawner that is no
// bullet passes nothing it does not hold).
double named_or_unset(const eng::Instance& i, const char* name) {
    eng::Value v = i.field(name);
    return v.is_number() ? v.num() : -1;
}

// On a bullet only the names listed here are written and any other is dropped without notice. A
// new contract value has to be added both here and in bullet_value.
void copy_if_set(eng::Instance& to, const char* name, double v) {
    if (v == -1) return;
    if (obj_collidebullet* b = as_bullet(&to)) {
        std::string_view n(name);
        if (n == "damage") b->damage = v;
        else if (n == "grazepoints") b->grazepoints = v;
        else if (n == "timepoints") b->timepoints = v;
        else if (n == "inv") b->inv = v;
        else if (n == "target") b->target = v;
        else if (n == "grazed") b->grazed = v;
        else if (n == "grazetimer") b->grazetimer = v;
        return;
    }
    to.set_var(name, v);
}

eng::Value element_of(const eng::Instance& i) {
    if (const obj_collidebullet* b = dynamic_cast<const obj_collidebullet*>(&i)) return b->element;
    return i.field("element");
}

void set_element(eng::Instance& to, const eng::Value& e) {
    if (obj_collidebullet* b = as_bullet(&to)) b->element = e;
    else to.set_var("element", e);
}

}  // namespace

// On a bullet, a name outside this list falls through to the lookup by name.
double bullet_value(const eng::Instance& i, const char* name) {
    if (const obj_collidebullet* b = dynamic_cast<const obj_collidebullet*>(&i)) {
        std::string_view n(name);
        if (n == "damage") return b->damage;
        if (n == "grazepoints") return b->grazepoints;
        if (n == "timepoints") return b->timepoints;
        if (n == "inv") return b->inv;
        if (n == "target") return b->target;
        if (n == "grazed") return b->grazed;
        if (n == "grazetimer") return b->grazetimer;
    }
    return named_or_unset(i, name);
}

// The two branches must keep the same values. Calling this on a bullet already in flight would
// wipe the damage and target it was given and let it be grazed afresh.
void scr_bullet_init(eng::Instance& self) {
    if (obj_collidebullet* b = as_bullet(&self)) {
        b->active = 1;
        b->damage = 10;
        b->target = 0;
        b->element = 0.0;
        b->destroyonhit = 1;
        b->grazepoints = 1;
        b->timepoints = 1;
        b->grazed = 0;
        b->grazetimer = 0;
        b->inv = 60;
        b->updateimageangle = 0;
        return;
    }
    self.set_var("active", 1);
    self.set_var("damage", 10);
    self.set_var("target", 0);
    self.set_var("element", 0);
    self.set_var("destroyonhit", 1);
    self.set_var("grazepoints", 1);
    self.set_var("timepoints", 1);
    self.set_var("grazed", 0);
    self.set_var("grazetimer", 0);
    self.set_var("inv", 60);
    self.set_var("updateimageangle", 0);
}

eng::Instance* scr_bulletspawner(eng::Instance& self, double x, double y, eng::TypeInfo& object) {
    eng::Instance* b = eng::world().create(object, x, y);
    if (!b) return nullptr;
    const int slot = int(named_or_unset(self, "myself"));
    // A caller without a valid enemy slot gets attack 0, and so a bullet with damage 0. An attack
    // of 8 gives 40.
    const double at = slot >= 0 && slot < 3 ? global.monsterat[size_t(slot)] : 0;
    b->set_var("creator", slot);
    b->set_var("target", named_or_unset(self, "mytarget"));
    b->set_var("damage", at * 5);
    return b;
}

// There is no -1 filter as in scr_childbullet: the caller must hold damage and target, or the new
// bullet gets -1 in place of its defaults.
eng::Instance* scr_bullet_create(eng::Instance& self, double x, double y, eng::TypeInfo& object) {
    eng::Instance* b = eng::world().create(object, x, y);
    if (!b) return nullptr;
    const double dmg = bullet_value(self, "damage"), tgt = bullet_value(self, "target");
    if (obj_collidebullet* cb = as_bullet(b)) {
        cb->damage = dmg;
        cb->target = tgt;
    } else {
        b->set_var("damage", dmg);
        b->set_var("target", tgt);
    }
    eng::Value e = element_of(self);
    // A caller without an element leaves the bullet's own default in place.
    if (!e.is_undefined()) set_element(*b, e);
    return b;
}

// grazed is copied too, so the child of a bullet that was already grazed pays only the small
// reward per frame. When the parent lacks one of the numbers, the child keeps its default.
eng::Instance* scr_childbullet(eng::Instance& self, double x, double y, eng::TypeInfo& object,
                               eng::Instance* parent) {
    eng::Instance& p = parent ? *parent : self;
    eng::Instance* b = eng::world().create(object, x, y);
    if (!b) return nullptr;
    for (const char* n : {"damage", "grazepoints", "timepoints", "inv", "target", "grazed", "grazetimer"})
        copy_if_set(*b, n, bullet_value(p, n));
    set_element(*b, element_of(p));
    return b;
}

// The bullet is looked up by id, and nothing happens if it no longer exists. Its position and
// motion are left alone.
void scr_bullet_inherit(eng::Instance& self, int bullet) {
    eng::Instance* b = eng::world().find_id(bullet);
    if (!b) return;
    for (const char* n : {"damage", "grazepoints", "timepoints", "inv", "target"})
        copy_if_set(*b, n, bullet_value(self, n));
    // These two are reset to 0 rather than copied, and only when the caller has them, so the
    // bullet can pay its full graze reward again.
    for (const char* n : {"grazed", "grazetimer"})
        if (bullet_value(self, n) != -1) copy_if_set(*b, n, 0);
    set_element(*b, element_of(self));
}

void scr_getboxbounds(eng::Instance& self) {
    double minx = 999, maxx = 999, miny = 999, maxy = 999;
    // The box's x and y are taken as its centre: at x 320 with a width of 150 the edges are 245
    // and 395.
    if (obj_growtangle* box = eng::find<obj_growtangle>()) {
        minx = box->x - box->sprite_width() / 2;
        maxx = box->x + box->sprite_width() / 2;
        miny = box->y - box->sprite_height() / 2;
        maxy = box->y + box->sprite_height() / 2;
    }
    self.set_var("minx", minx);
    self.set_var("maxx", maxx);
    self.set_var("miny", miny);
    self.set_var("maxy", maxy);
}

void scr_destroyoutside(eng::Instance& self) {
    // Outside the phase where mnfight is 2 the caller goes at once, wherever it is on the screen.
    if (global.mnfight != 2) {
        self.instance_destroy();
        return;
    }
    const double vx = camerax(), vy = cameray();
    const double w = self.sprite_width(), h = self.sprite_height();
    // The margin is the sprite's own size, so a 20-wide one is removed once x is past 660 or below
    // -20, counted from the view's left edge.
    if (self.x < vx - w || self.x > vx + 640 + w || self.y < vy - h || self.y > vy + 480 + h)
        self.instance_destroy();
}

eng::Instance* scr_moveheart() {
    // graze() pays nothing while global.inv is 0 or more, so this value also holds grazing off
    // until something lowers it.
    global.inv = 0;
    return eng::world().create<obj_moveheart>(0, 0);
}

void scr_heartcolor(const eng::Value& colour) {
    int c = -1;
    if (colour.is_string()) {
        if (colour.str() == "red") c = 0;
        else if (colour.str() == "yellow") c = 1;
    } else if (colour.is_number()) {
        if (colour.num() == 0) c = 0;
        else if (colour.num() == 1) c = 1;
    }
    if (c < 0) return;
    eng::with<obj_heart>([&](obj_heart& h) {
        h.color = c;
        h.sprite_index = eng::sprite_find(c == 0 ? "spr_heart" : "spr_yellowheart");
    });
    if (c == 1)
        eng::with<obj_grazebox>([](obj_grazebox& g) { g.sprite_index = eng::sprite_find("spr_grazeappear_yellow"); });
}

// Each step of tu lifts the number by 20 pixels, so several hits do not overlap. With a height of
// 60 and tu at 2 it appears 4 pixels above the hero's y. A hero without tu reads as -1, which is
// raised to 0.
eng::Instance* scr_dmgwriter_selfchar(eng::Instance& hero) {
    const double myheight = named_or_unset(hero, "myheight");
    const double tu = std::max(0.0, named_or_unset(hero, "tu"));
    return eng::world().create<obj_dmgwriter>(hero.x, hero.y + myheight - 24 - tu * 20);
}

// ---- the hit ------------------------------------------------------------------------------

void obj_collidebullet::bullet_hit() {
    if (active != 1) return;
    if (target == 3) scr_damage_all(*this);
    else scr_damage(*this);
    if (destroyonhit == 1) instance_destroy();
}

void obj_collidebullet::user_event(int n) {
    if (n == 5) bullet_hit();
}

// ---- grazing ------------------------------------------------------------------------------

namespace {
double armour_count(double id) { return scr_armorcheck_equipped_party(id); }
}  // namespace

void obj_grazebox::create() {
    sprite_index = eng::sprite_find("spr_grazeappear");
    // The factors are fixed when the box is made; armour changed later counts only for the next
    // box. Two pieces of item 15 give 1.2, and each factor stops at 3.
    grazetpfactor = std::min(3.0, 1 + 0.1 * armour_count(15));
    grazetimefactor = std::min(3.0, 1 + 0.1 * armour_count(14));
    grazesizefactor = std::min(3.0, 1 + 0.2 * armour_count(3) + 0.25 * armour_count(9));
    image_xscale = image_yscale = grazesizefactor;
    image_speed = 0;
}

// Follows the heart from the end step, after movement, so the box does not trail a frame behind.
// When the heart is gone the box removes itself.
void obj_grazebox::end_step() {
    obj_heart* h = eng::find<obj_heart>();
    if (!h) {
        instance_destroy();
        return;
    }
    x = h->x + 10;
    y = h->y + 10;
}

// The first frame of contact pays the full points and marks the bullet; each later frame pays a
// thirtieth. A bullet with 3 points and factor 1 gives 3 tension, then 0.1 a frame for as long as
// the overlap lasts.
void obj_grazebox::graze(obj_collidebullet& b) {
    if (b.active == 0) return;
    if (global.inv >= 0) return;
    if (b.grazed == 1) {
        scr_tensionheal(b.grazepoints / 30 * grazetpfactor);
        // Grazing shortens the turn only while at least 10 remains on the timer, so the last
        // stretch always runs at its own pace.
        if (global.turntimer >= 10) global.turntimer -= b.timepoints / 30 * grazetimefactor;
        // Keeps a dim glow alive during a long graze. A timer above 3 is left to run down from the
        // first contact's 10, so the bright flash is not cut short.
        if (grazetimer >= 0 && grazetimer <= 3) grazetimer = 3;
        else if (grazetimer < 0) grazetimer = 2;
        return;
    }
    b.grazed = 1;
    scr_tensionheal(b.grazepoints * grazetpfactor);
    if (global.turntimer >= 10) global.turntimer -= b.timepoints * grazetimefactor;
    if (obj_battlecontroller* bc = battlecontroller()) bc->grazenoise = 1;
    grazetimer = 10;
}

void obj_grazebox::draw() {
    if (grazetimer > 0) {
        const double a = grazetimer / 6;
        eng::draw_sprite_ext(sprite_index, 0, x, y, 1, 1, 0, eng::c_white, a);
        eng::draw_sprite_ext(sprite_index, 3, x, y, 1, 1, 0, eng::c_white, a - 0.2);
        if (image_xscale > 1) {
            eng::draw_sprite_ext(sprite_index, 0, x, y, image_xscale, image_yscale, 0, eng::c_white, a);
            eng::draw_sprite_ext(sprite_index, 3, x, y, image_xscale, image_yscale, 0, eng::c_white, a - 0.2);
        }
    }
    // Counts down even when nothing is drawn and so goes below 0, which is how graze() tells an
    // ended glow from one still fading.
    grazetimer -= 1;
}

// ---- the regular bullet -------------------------------------------------------------------

void obj_regularbullet::create() {
    scr_bullet_init(*this);
    spin = 0;
    spinspeed = 0;
    image_alpha = 1;
    wall_destroy = 1;
    bottomfade = 0;
    // Without a heart the bullet is gone before its maker gets it back, so makers should test
    // is_alive before using it.
    if (!eng::exists<obj_heart>()) instance_destroy();
}

void obj_regularbullet::step() {
    const double vx = camerax(), vy = cameray();
    // The bounds reach well past the 640 by 480 view, so a bullet may start off screen and fly in.
    // Any wall_destroy other than 1 turns this off.
    if (wall_destroy == 1 && (x < vx - 80 || x > vx + 760 || y < vy - 80 || y > vy + 580)) {
        instance_destroy();
        return;
    }
    // The order matters: with both flags on, the angle is reset to the direction each step and the
    // spin adds only one step's worth.
    if (updateimageangle == 1) image_angle = direction();
    if (spin == 1) image_angle += spinspeed;
    // The fade multiplies, so alpha nears 0 without reaching it (0.51 after three steps), and the
    // bullet is not removed by it.
    if (bottomfade != 0 && y > vy + bottomfade) image_alpha *= 0.8;
}

// ---- the chase bullet ---------------------------------------------------------------------


void obj_chasebullet::create() {
    scr_bullet_init(*this);
    // Must come after scr_bullet_init, which sets active to 1. While the diamond forms it can
    // neither hit nor be grazed.
    active = 0;
    image_alpha = 0;
    double hx, hy;
    if (!heart_centre(hx, hy)) {
        instance_destroy();
        return;
    }
    futuredir = eng::point_direction(x, y, hx, hy);
}

// Aiming and launching happen here rather than in a step, so the bullet only progresses on frames
// in which it is drawn. The flag dont skips the first of them.
void obj_chasebullet::draw() {
    if (dont == 1) {
        dont = 0;
        return;
    }
    if (active == 0) {
        double hx, hy;
        if (heart_centre(hx, hy)) futuredir = eng::point_direction(x, y, hx, hy);
        // While image_alpha rises by 0.08 a draw, this outline shrinks from three times its size
        // and fades as the real sprite appears. Thirteen draws bring it to 1.04, and the next one
        // launches.
        eng::draw_sprite_ext(eng::sprite_find("spr_diamondbullet_form"), 0, x, y, 3 - 2 * image_alpha,
                             3 - 2 * image_alpha, futuredir, eng::c_white, 1 - image_alpha);
        if (image_alpha >= 1) {
            // The last aim before launch; from here on futuredir stays fixed. The negative
            // friction makes the bullet gain speed from 4 upwards.
            if (heart_centre(hx, hy)) futuredir = eng::point_direction(x, y, hx, hy);
            motion_set(futuredir, 4);
            active = 1;
            friction = -0.1;
        } else {
            image_alpha += 0.08;
        }
    }
    eng::draw_sprite_ext(sprite_index, image_index, x, y, 2 - image_alpha, 2 - image_alpha, futuredir,
                         eng::c_white, image_alpha);
    const double vx = camerax(), vy = cameray();
    if (x < vx - 40 || x > vx + 680 || y < vy - 40 || y > vy + 520) instance_destroy();
}

// Only a launched bullet leaves an afterimage. It takes futuredir as its angle because that is
// what the bullet was drawn with.
void obj_chasebullet::destroy() {
    if (active != 1) return;
    if (obj_afterimage* a = eng::world().create<obj_afterimage>(x, y)) {
        a->sprite_index = sprite_index;
        a->depth = depth;
        a->image_angle = futuredir;
    }
}

// ---- the outline burst --------------------------------------------------------------------

void obj_heartburst::draw() {
    burst += 1;
    const int o2 = eng::sprite_find("spr_heartoutline2"), o = eng::sprite_find("spr_heartoutline");
    const double cx = xstart + 9, cy = ystart + 9;
    eng::draw_sprite_ext(o2, 0, cx, cy, 0.25 + burst, 0.25 + burst / 2, 0, eng::c_white, 0.8 - burst / 6);
    eng::draw_sprite_ext(o, 0, cx, cy, 0.25 + burst / 1.5, 0.25 + burst / 3, 0, eng::c_white, 1 - burst / 6);
    eng::draw_sprite_ext(o, 0, cx, cy, 0.2 + burst / 2.5, 0.2 + burst / 5, 0, eng::c_white, 1.2 - burst / 6);
    // The slowest outline has faded out by burst 7.2, where 1.2 - burst / 6 reaches 0, so nothing
    // visible is cut off here.
    if (burst > 10) instance_destroy();
}
