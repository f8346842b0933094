/*
 * Decides when the player carries a sword and what a slash does. Each zone clears the player's
 * swordmode and sets it again if the player and an active sword object are both inside; the zone
 * that holds the player silences the others through their ignorebuffer. A slash's hitbox passes
 * its hits on as user event 1, and the struck object chooses its own answer, as the example does
 * by exploding.
 */
#include "game/hazards/sword.h"

#include "engine/assets/sprite_index.h"
#include "engine/core/collision.h"
#include "engine/core/world.h"
#include "game/screen/afterimages.h"
#include "game/overworld/obj_mainchara.h"
#include "game/overworld/ow_bridge.h"
#include "game/util/helpers.h"

VEL_REGISTER(obj_swordobjparent) {}
VEL_REGISTER(obj_swordarea) {}
VEL_REGISTER(obj_swordhitbox) { f.collision<obj_swordobjparent>(&obj_swordhitbox::on_swordobj); }
VEL_REGISTER(obj_swordobj_example) {}

eng::Instance* hz_explosion(double x, double y) {
    auto* a = eng::instance_create<obj_animation>(x, y);
    a->sprite_index = eng::sprite_find("spr_realisticexplosion");
    a->image_xscale = a->image_yscale = 2;
    a->image_speed = 0.75;
    a->depth = -10;
    return a;
}

namespace {

// Edges count: a box touching the zone is inside it.
bool boxes_touch(const eng::Instance& a, double l, double t, double r, double b) {
    return a.bbox_right() >= l && a.bbox_left() <= r && a.bbox_bottom() >= t && a.bbox_top() <= b;
}

}  // namespace

// Zones are sized by their scales over a 20-pixel square.
void obj_swordarea::create() {
    if (sprite_index < 0) sprite_index = eng::sprite_find("spr_swordarea");
}

void obj_swordarea::step() {
    image_alpha = 0.05;
    obj_mainchara* p = eng::find<obj_mainchara>();
    // ignorebuffer starts at 0 and must be below it, so a new zone does nothing in its first step.
    if (p && ignorebuffer < 0) {
        p->swordmode = 0;
        const double l = x, t = y, r = x + sprite_width(), b = y + sprite_height();
        if (eng::exists<obj_swordobjparent>() && boxes_touch(*p, l, t, r, b)) {
            const double me = id;
            // Every zone clears swordmode, so one that ran later would undo this zone's result.
            // Setting the others back to 2 each step keeps them from dropping below 0 while the
            // player stays here.
            eng::with<obj_swordarea>([&](obj_swordarea& z) {
                z.checkid = me;
                if (&z != this) z.ignorebuffer = 2;
            });
            // The first sword object in the zone decides.
            auto* o = static_cast<obj_swordobjparent*>(
                eng::collision_rectangle(l, t, r, b, obj_swordobjparent::static_type(), false, true, this));
            // The cast holds because the search is limited to obj_swordobjparent; with nothing
            // found, swordmode stays 0.
            if (o && o->active == 1) p->swordmode = 1;
        }
    }
    ignorebuffer -= 1;
}

void obj_swordhitbox::create() {
    sprite_index = eng::sprite_find("spr_swordhitbox");
    image_alpha = 0.2;
}

void obj_swordhitbox::step() {
    life += 1;
    if (life >= 3) instance_destroy();
}

void obj_swordhitbox::draw() { draw_self(); }

void obj_swordhitbox::on_swordobj(obj_swordobjparent& other) {
    // used stops a hitbox that has spent its one strike from hitting a second object it overlaps.
    if (used == 1 || !is_alive()) return;
    // Read before the strike, because user_event may destroy the other object, as the example's
    // does.
    if (other.destroyhitbox == 1) used = 1;
    other.user_event(1);
    if (used == 1) instance_destroy();
}

void obj_swordobj_example::create() {
    // Keeps a sprite that has been set already.
    if (sprite_index < 0) sprite_index = eng::sprite_find("spr_swordobj_example");
}

void obj_swordobj_example::step() { scr_depth(*this); }

void obj_swordobj_example::user_event(int n) {
    if (n != 1) return;
    hz_explosion(x + 15, y + 15);
    ow::sound("snd_badexplosion");
    instance_destroy();
}
