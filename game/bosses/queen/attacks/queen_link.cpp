/*
 * Looks up the queen's battle by type name and, where an object is absent, answers with null or a
 * fallback or does nothing. queen(), shield() and plug() all go through first(), and the field
 * helpers work on what these return. The name behind queen() is one shared setting, so changing it
 * redirects damage, field access and fading alike. Nothing is cached: each call searches again.
 */
#include "game/bosses/queen/attacks/queen_link.h"

#include <algorithm>

#include "engine/core/world.h"
#include "game/battle/present/growtangle.h"
#include "game/battle/present/heart.h"
#include "game/battle/present/heroes.h"
#include "game/bosses/queen/attacks/obj_queen_bulletcontroller.h"
#include "game/core/view.h"
#include "game/state/globals.h"

namespace queen_link {

// The walk does not stop at a match; it visits the remaining instances and ignores them.
eng::Instance* first(const char* type_name) {
    eng::TypeInfo* t = eng::type_find(type_name);
    if (!t) return nullptr;
    eng::Instance* found = nullptr;
    eng::with_ref(t->id, [&](eng::Instance& i) {
        if (!found) found = &i;
    });
    return found;
}

namespace {
const char* queen_type = "obj_queen_enemy";
}

// Keeps the pointer, not a copy, so the string must outlive its use. Null restores the default
// name.
void set_queen_type(const char* type_name) { queen_type = type_name ? type_name : "obj_queen_enemy"; }

eng::Instance* make(const char* type_name, double x, double y) {
    if (!eng::type_find(type_name)) return nullptr;
    return eng::instance_create(type_name, x, y);
}

eng::Instance* queen() { return first(queen_type); }
eng::Instance* shield() { return first("obj_queenshield_enemy"); }
eng::Instance* plug() { return first("obj_ulwickplug_enemy"); }

// The fallback also covers a field that exists but does not hold a number.
double num_of(const eng::Instance* i, const char* field, double fallback) {
    if (!i) return fallback;
    eng::Value v;
    if (!i->get_field(field, v) || !v.is_number()) return fallback;
    return v.num();
}

void set_if(eng::Instance* i, const char* field, double v) {
    if (!i) return;
    // A name that set_field refuses is passed to set_var, so only a null instance makes this do
    // nothing.
    if (!i->set_field(field, eng::Value(v))) i->set_var(field, eng::Value(v));
}

double queen_num(const char* field, double fallback) { return num_of(queen(), field, fallback); }
void queen_set(const char* field, double v) { set_if(queen(), field, v); }

double queen_damage(double fallback) {
    eng::Instance* q = queen();
    if (!q) return fallback;
    // Clamped because the slot indexes monsterat: a missing field reads slot 0, and an attack of 8
    // there gives 40.
    const double slot = std::clamp(num_of(q, "myself", 0), 0.0, 2.0);
    return global.monsterat[size_t(slot)] * 5;
}

double controller_target(double fallback) {
    if (const auto* c = eng::find<obj_queen_bulletcontroller>()) return c->target;
    return fallback;
}

void box_centre(double& bx, double& by) {
    if (const obj_growtangle* b = eng::find<obj_growtangle>()) {
        bx = b->x;
        by = b->y;
    } else {
        bx = camerax() + 320;
        by = cameray() + 170;
    }
}

bool box_exists() { return eng::exists<obj_growtangle>(); }

bool heart_at(double& hx, double& hy) {
    if (const obj_heart* h = eng::find<obj_heart>()) {
        hx = h->x;
        hy = h->y;
        return true;
    }
    return false;
}

namespace {
template <class F>
void each_cast(F&& fn) {
    eng::with<obj_heroparent>([&](obj_heroparent& h) { fn(h); });
    if (eng::Instance* q = queen()) fn(*q);
}
}  // namespace

void fade_cast(double d) {
    each_cast([&](eng::Instance& i) { i.image_alpha = std::clamp(i.image_alpha + d, 0.0, 1.0); });
}

void show_cast() {
    each_cast([](eng::Instance& i) { i.image_alpha = 1; });
}

}  // namespace queen_link
