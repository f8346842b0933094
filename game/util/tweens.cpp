/*
 * Creates helper instances that act on another instance over time: variable tweens, delayed
 * destruction, shakes, animations and fading copies. The `scr_` functions fill in a helper and
 * usually leave its id in a variable on the caller; the helper then runs through its own events.
 * `obj_lerpvar` and `obj_doom` hold their target as a number and look it up again when they act,
 * so a target that has gone is no error. Effects that live in other layers are made by type name,
 * and an unknown name yields noone or no effect. Only `scr_flip` changes the caller at once and
 * creates nothing.
 */
#include "game/util/tweens.h"

#include <cmath>

#include "engine/assets/sprite.h"
#include "engine/core/world.h"
#include "engine/assets/image.h"
#include "game/core/user_events.h"
#include "game/util/easing.h"
#include "game/util/helpers.h"

namespace {

// An instance id, or an object type id standing for its first instance.
eng::Instance* resolve(double ref) {
    // Negative values such as noone stop here. From first_instance_id upwards a number is one
    // instance's id; below that it is a type id.
    if (ref < 0) return nullptr;
    const int r = int(ref);
    if (r >= eng::first_instance_id) return eng::world().find_active_id(r);
    const eng::TypeInfo* t = eng::type_by_id(r);
    return t ? eng::world().find(*t, 0) : nullptr;
}

// The effect objects sit with the screen effects above this layer: made by name.
eng::Instance* create_named(std::string_view type, double x, double y) {
    eng::TypeInfo* t = eng::type_find(type);
    return t ? eng::world().create(*t, x, y) : nullptr;
}

void copy_looks(eng::Instance& copy, const eng::Instance& src) {
    copy.sprite_index = src.sprite_index;
    copy.image_index = src.image_index;
    copy.image_blend = src.image_blend;
    copy.image_xscale = src.image_xscale;
    copy.image_yscale = src.image_yscale;
    copy.image_angle = src.image_angle;
    // Holds the copy on the frame it was given, so that it doesn't animate on from there.
    copy.image_speed = 0;
}

// Returns noone, leaving self untouched, when the type name is unknown. Otherwise self's
// `afterimage` variable names the newest copy, replacing the id of the one before.
double make_afterimage(eng::Instance& self, std::string_view type, double depth_offset) {
    eng::Instance* a = create_named(type, self.x, self.y);
    if (!a) return eng::noone;
    copy_looks(*a, self);
    a->depth = self.depth + depth_offset;
    self.set_var("afterimage", eng::Value(double(a->id)));
    return a->id;
}

}  // namespace

// ---- obj_lerpvar ----

VEL_REGISTER(obj_lerpvar) {}

// Each step finds the target anew, advances the clock, works out the value and writes it; the
// tween destroys itself when the target is gone or the time is up.
void obj_lerpvar::step() {
    eng::Instance* t = i_ex(target) ? resolve(target) : nullptr;
    if (!t) {
        instance_destroy();
        return;
    }
    if (init == 0) {
        // A string as start, whatever its text, means "from the current value". It is read on the
        // first step, not at creation, so changes made to the variable in between count.
        if (pointa.is_string()) pointa = t->field(varname).num();
        init = 1;
    }
    // Advanced before use, so the first write has already moved: with time at 0, going from 0 to
    // 10 over 5 steps writes 2, 4, 6, 8, 10.
    time += 1;
    // A zero or negative duration would divide by zero; it ends at the end value at once.
    const double p = maxtime >= 1 ? time / maxtime : 1.0;
    const double a = pointa.num();
    bool write = true;
    double value = 0;
    if (easetype == 0) {
        value = a + (pointb - a) * p;
    } else if (easeinout == "out") {
        value = lerp_ease_out(a, pointb, p, easetype);
    } else if (easeinout == "in") {
        value = lerp_ease_in(a, pointb, p, easetype);
    } else if (easeinout == "inout") {
        value = lerp_ease_inout(a, pointb, p, easetype);
    } else {
        // With a nonzero easetype, an unrecognised direction writes nothing, yet the tween still
        // lives out its time.
        write = false;
    }
    if (write) {
        const eng::Value v(value);
        const std::string& name = varname;
        eng::with_ref(int(target), [&](eng::Instance& i) { i.set_var(name, v); });
    }
    // Comes after the write, so a linear tween with a whole maxtime has put pointb in place before
    // it goes.
    if (time >= maxtime) instance_destroy();
}

// ---- obj_doom ----

VEL_REGISTER(obj_doom) {}

// The target may have been destroyed before the alarm rings; the timer removes itself either way.
void obj_doom::alarm_event(int n) {
    if (n != 0) return;
    if (i_ex(target)) eng::with_ref(int(target), [](eng::Instance& i) { i.instance_destroy(); });
    instance_destroy();
}

// ---- Tweens ----

double scr_lerpvar_instance(double target, const std::string& varname, const eng::Value& pointa,
                            double pointb, double maxtime) {
    auto* l = eng::instance_create<obj_lerpvar>(0, 0);
    l->target = target;
    l->varname = varname;
    l->pointa = pointa;
    l->pointb = pointb;
    l->maxtime = maxtime;
    return l->id;
}
// An easetype without a direction eases "out".
double scr_lerpvar_instance(double target, const std::string& varname, const eng::Value& pointa,
                            double pointb, double maxtime, double easetype) {
    return scr_lerpvar_instance(target, varname, pointa, pointb, maxtime, easetype, "out");
}
double scr_lerpvar_instance(double target, const std::string& varname, const eng::Value& pointa,
                            double pointb, double maxtime, double easetype,
                            const std::string& easeinout) {
    // Easing is added to the finished tween by id, before this call returns and so before the
    // caller can go on with it.
    const double id = scr_lerpvar_instance(target, varname, pointa, pointb, maxtime);
    if (auto* l = eng::get<obj_lerpvar>(int(id))) {
        l->easetype = easetype;
        l->easeinout = easeinout;
    }
    return id;
}
// The forms taking self tween `target` but leave the tween's id on self, in __lerpvar; the two may
// be different instances. A second call overwrites the id, though the first tween keeps running.
double scr_lerpvar_instance(eng::Instance& self, double target, const std::string& varname,
                            const eng::Value& pointa, double pointb, double maxtime) {
    const double id = scr_lerpvar_instance(target, varname, pointa, pointb, maxtime);
    self.set_var("__lerpvar", eng::Value(id));
    return id;
}
double scr_lerpvar_instance(eng::Instance& self, double target, const std::string& varname,
                            const eng::Value& pointa, double pointb, double maxtime,
                            double easetype) {
    const double id = scr_lerpvar_instance(target, varname, pointa, pointb, maxtime, easetype);
    self.set_var("__lerpvar", eng::Value(id));
    return id;
}
double scr_lerpvar_instance(eng::Instance& self, double target, const std::string& varname,
                            const eng::Value& pointa, double pointb, double maxtime,
                            double easetype, const std::string& easeinout) {
    const double id =
        scr_lerpvar_instance(target, varname, pointa, pointb, maxtime, easetype, easeinout);
    self.set_var("__lerpvar", eng::Value(id));
    return id;
}

// Tweens self's own variable. The id goes into ___lerpvar with three underscores, apart from the
// __lerpvar of scr_lerpvar_instance, so neither overwrites the other.
double scr_lerpvar(eng::Instance& self, const std::string& varname, const eng::Value& pointa,
                   double pointb, double maxtime) {
    const double id = scr_lerpvar_instance(self.id, varname, pointa, pointb, maxtime);
    self.set_var("___lerpvar", eng::Value(id));
    return id;
}
double scr_lerpvar(eng::Instance& self, const std::string& varname, const eng::Value& pointa,
                   double pointb, double maxtime, double easetype, const std::string& easeinout) {
    const double id =
        scr_lerpvar_instance(self.id, varname, pointa, pointb, maxtime, easetype, easeinout);
    self.set_var("___lerpvar", eng::Value(id));
    return id;
}

// ---- Timed destroy ----

void scr_doom(double ref, double frames) {
    auto* d = eng::instance_create<obj_doom>(0, 0);
    d->target = ref;
    d->alarm[0] = int(frames);
}

// ---- Mirror in place ----

void scr_flip(eng::Instance& self, const std::string& axis) {
    const eng::Sprite* s = eng::sprite_info(self.sprite_index);
    const double w = s ? s->width : 0, h = s ? s->height : 0;
    const double ox = s ? s->xorigin : 0, oy = s ? s->yorigin : 0;
    if (axis == "h" || axis == "x") {
        // Uses the old scale, so it must run before the sign changes; afterwards the shift would
        // go the wrong way.
        self.x += (w - 2 * ox) * self.image_xscale;
        self.image_xscale = -self.image_xscale;
    } else {
        self.y += (h - 2 * oy) * self.image_yscale;
        self.image_yscale = -self.image_yscale;
    }
}

// ---- Shakes and frame animations ----

void scr_shakeobj(eng::Instance& self) {
    eng::Instance* s = create_named("obj_shakeobj", self.x, self.y);
    if (!s) return;
    s->set_var("target", eng::Value(double(self.id)));
    self.set_var("shakeobj", eng::Value(double(s->id)));
    eng::event_user(*s, uev::effect::start);
}

void scr_minishakeobj(eng::Instance& self) {
    eng::Instance* s = create_named("obj_shakeobj", self.x, self.y);
    if (!s) return;
    s->set_var("target", eng::Value(double(self.id)));
    // Set ahead of the start event, in place of the amounts scr_shakeobj leaves to the effect
    // itself.
    s->set_var("shakeamt", eng::Value(4.0));
    s->set_var("shakereduct", eng::Value(1.0));
    self.set_var("shakeobj", eng::Value(double(s->id)));
    eng::event_user(*s, uev::effect::start);
}

// The animation gets its own sprite and speed and self's position; self's sprite is left as it is,
// and hiding it is up to the caller.
void scr_anim(eng::Instance& self, double sprite, double framespeed) {
    eng::Instance* a = create_named("obj_anim", self.x, self.y);
    if (!a) return;
    a->set_var("target", eng::Value(double(self.id)));
    a->sprite_index = int(sprite);
    a->set_var("framespeed", eng::Value(framespeed));
    self.set_var("objanim", eng::Value(double(a->id)));
    eng::event_user(*a, uev::effect::start);
}

// ---- Afterimages ----

double scr_afterimage(eng::Instance& self) { return make_afterimage(self, "obj_afterimage", 0); }

// The same copy as scr_afterimage makes, with its fadeSpeed replaced once it exists.
double scr_afterimagefast(eng::Instance& self) {
    const double id = make_afterimage(self, "obj_afterimage", 0);
    if (eng::Instance* a = eng::world().find_id(int(id)))
        a->set_var("fadeSpeed", eng::Value(0.08));
    return id;
}

double scr_afterimage_grow(eng::Instance& self) {
    return make_afterimage(self, "obj_afterimage_grow", 0);
}

double scr_afterimage_cut(eng::Instance& self) {
    const double id = make_afterimage(self, "obj_afterimage_cut", 0);
    // The copy measures the sprite it was just given.
    if (eng::Instance* a = eng::world().find_id(int(id))) eng::event_user(*a, uev::effect::start);
    return id;
}

// Just the type's name is passed on, and the type is found again from it. Custom copies sit at
// self's depth plus 1, where the standard ones share self's depth.
double scr_custom_afterimage(eng::Instance& self, const eng::TypeInfo& object) {
    return make_afterimage(self, object.name, 1);
}
double scr_custom_afterimage(eng::Instance& self, const std::string& object) {
    return make_afterimage(self, object, 1);
}

// Sprite, frame, place and scale come from the arguments; blend, angle and depth still come from
// self, so set those on self beforehand.
double scr_custom_afterimage_ext(eng::Instance& self, const std::string& object, double sprite,
                                 double frame, double x, double y, double xscale, double yscale) {
    eng::Instance* a = create_named(object, x, y);
    if (!a) return eng::noone;
    a->sprite_index = int(sprite);
    a->image_index = frame;
    a->image_blend = self.image_blend;
    a->image_xscale = xscale;
    a->image_yscale = yscale;
    a->image_angle = self.image_angle;
    a->image_speed = 0;
    a->depth = self.depth + 1;
    self.set_var("afterimage", eng::Value(double(a->id)));
    return a->id;
}
double scr_custom_afterimage_ext(eng::Instance& self, const eng::TypeInfo& object, double sprite,
                                 double frame, double x, double y, double xscale, double yscale) {
    return scr_custom_afterimage_ext(self, object.name, sprite, frame, x, y, xscale, yscale);
}

// Looks, place and depth all come from the source, which the copy then keeps as `parent`; self
// merely receives the copy's id. `source` may be a type id, standing for its first instance. If
// either the source or the type is missing, noone is returned and self's `afterimage` keeps its
// old value.
double scr_following_afterimage(eng::Instance& self, const std::string& object, double source) {
    eng::Instance* src = resolve(source);
    if (!src) return eng::noone;
    eng::Instance* a = create_named(object, src->x, src->y);
    if (!a) return eng::noone;
    copy_looks(*a, *src);
    a->depth = src->depth;
    a->set_var("parent", eng::Value(double(src->id)));
    self.set_var("afterimage", eng::Value(double(a->id)));
    return a->id;
}
// Without a source, self is both the one copied and the parent.
double scr_following_afterimage(eng::Instance& self, const std::string& object) {
    return scr_following_afterimage(self, object, self.id);
}
double scr_following_afterimage(eng::Instance& self, const eng::TypeInfo& object, double source) {
    return scr_following_afterimage(self, object.name, source);
}
double scr_following_afterimage(eng::Instance& self, const eng::TypeInfo& object) {
    return scr_following_afterimage(self, object.name, self.id);
}
