/*
 * Shooters launch growing spears at the player, and a spear that flies into a lined-up screen
 * breaks it and sets off what that screen's picture or extflag calls for. The walking shooter goes
 * through scr_poba_shooter_fire, while the maze virus and the rings keep their own timers, and all
 * of them make obj_pobaspear. Its step is where screens get broken, and from there solve_ring and
 * reveal_platform record progress in global.flag. The controllers read those flags, on creation
 * and while running, to rebuild the platform and to raise or drop forcefields. Most actors are
 * small state machines on con, and the rings treat con 99 as the order to flee.
 */
#include "game/hazards/virus.h"

#include <algorithm>
#include <cmath>

#include "engine/assets/sprite_index.h"
#include "engine/core/collision.h"
#include "engine/base/mathx.h"
#include "engine/base/random.h"
#include "engine/core/room.h"
#include "engine/core/world.h"
#include "engine/render/draw.h"
#include "game/core/flags.h"
#include "game/state/globals.h"
#include "game/core/interact_states.h"
#include "game/core/view.h"
#include "game/screen/screen_fx.h"
#include "game/hazards/chase_enemy.h"
#include "game/hazards/queen_screens.h"
#include "game/overworld/chests.h"
#include "game/overworld/field_helpers.h"
#include "game/overworld/markers.h"
#include "game/overworld/obj_mainchara.h"
#include "game/overworld/ow_bridge.h"
#include "game/util/helpers.h"
#include "game/util/names.h"

VEL_REGISTER(obj_pobaspear) {}
VEL_REGISTER(obj_ow_enemy_pobapobaden) {}
VEL_REGISTER(obj_ow_pobamaze2_poba) {}
VEL_REGISTER(obj_ow_pobaringTrig) {}
VEL_REGISTER(obj_ow_pobaring) {}
VEL_REGISTER(obj_traffic_road_trigger) {}

// The sprite supplies the collision shape that obj_pobaring_controller::step tests the player
// against.
obj_traffic_road_trigger::obj_traffic_road_trigger() { sprite_index = eng::sprite_find("spr_solidblock"); }
VEL_REGISTER(obj_pobaring_controller) {}
VEL_REGISTER(obj_controller_dw_cyber_pobamaze2) {}
VEL_REGISTER(obj_ow_pobapobadenswitch) {}
VEL_REGISTER(obj_pobapobaden_needle) {}

namespace {


// True if any part of the bounding box lies in the 640 by 480 view widened by margin on all sides.
// Touching the edge counts: with the camera at x 100 and margin 0, a box whose right side is at
// 100 is still in view.
bool in_view(const eng::Instance& i, double margin) {
    const double l = camerax(), t = cameray();
    return i.bbox_right() >= l - margin && i.bbox_left() <= l + 640 + margin && i.bbox_bottom() >= t - margin &&
           i.bbox_top() <= t + 480 + margin;
}

// Fires a screen's answer from the screen's own position. A dancer animates, while other bullets
// hold the given frame.
eng::Instance* return_bullet(const eng::Instance& at, bool dancer, double frame) {
    auto* b = eng::instance_create<obj_overworldbulletparent>(at.x, at.y);
    if (dancer) {
        b->sprite_index = eng::sprite_find("spr_queenscreen_bullet_dance");
        b->image_speed = 0.25;
    } else {
        b->sprite_index = eng::sprite_find("spr_queenscreen_bullets");
        b->image_index = frame;
        b->image_speed = 0;
    }
    b->tolerance = 10;
    b->active = 1;
    b->target = 3;
    b->damage = 16;
    b->depth = 200;
    b->image_xscale = b->image_yscale = 2;
    // The aim is taken once, at launch. The negative friction below then adds speed along that
    // heading, so the bullet starts at 4 and gets faster. With no player it is given no heading.
    if (obj_mainchara* p = player()) b->motion_set(eng::point_direction(at.x, at.y, p->x + 2, p->y + 4), 4);
    b->friction = -0.2;
    return b;
}

void shake_at(const eng::Instance& at) { eng::instance_create<obj_shake>(at.x, at.y); }

// Ends the ring fight in one go: rings flee, spears burst, and the forcefields, bullet areas and
// battle mode go. The flag set at the end is what obj_pobaring_controller waits for, and what
// keeps the fight from starting again on a later visit.
void solve_ring() {
    eng::with<obj_ow_pobaring>([](obj_ow_pobaring& r) { r.con = 99; });
    eng::with<obj_pobaspear>([](obj_pobaspear& s) { s.burst(); });
    ow::destroy_all("obj_forcefield");
    eng::with<obj_overworld_bulletarea>([](obj_overworld_bulletarea& z) { z.instance_destroy(); });
    hz_set_battlemode(0);
    eng::instance_create<obj_shake>(0, 0);
    ow::sound("snd_checkmark");
    global.flag[virusring_done] = 1;
}

// The flag lets obj_pobaring_controller::create rebuild the platform on a later visit. The shake
// and the sound stay here, so they belong to the first reveal and not to the rebuild.
void reveal_platform(const eng::Instance& spear) {
    global.flag[virusring_spear] = 1;
    scr_pobaring_platform();
    shake_at(spear);
    ow::sound("snd_platform_reveal");
}

}  // namespace

// Slot 0 keeps its old value when there is no player, while slots 1 and 2 are overwritten from
// cinstance 0 and 1 regardless.
void scr_poba_point_party() {
    if (obj_mainchara* p = player()) global.charinstance[0] = p->id;
    global.charinstance[1] = global.cinstance[0];
    global.charinstance[2] = global.cinstance[1];
}

// Shared by the first reveal and by the rebuild on room entry, so it sets no flag and makes no
// sound. The sweeps over rings and bullet areas reach just the instances that exist at the time of
// the call.
void scr_pobaring_platform() {
    obj_marker* plat = scr_dark_marker(758, 1150, eng::sprite_find("spr_cyber_hidden_platform"));
    plat->depth = 998000;
    auto light = [&](const char* type, double x, double d) {
        if (eng::Instance* l = ow::create_named(type, x, 1200)) {
            // A lower depth draws in front, so subtracting d puts the lights over the platform
            // they belong to.
            l->depth = plat->depth - d;
            l->image_xscale = 1;
        }
    };
    light("obj_cyber_wall_lights_left", 760, 10);
    light("obj_cyber_wall_lights", 802, 10);
    light("obj_cyber_wall_lights", 842, 10);
    light("obj_cyber_wall_lights_right", 864, 12);
    eng::instance_create<obj_treasure_room>(844, 1144);
    eng::with<obj_ow_pobaring>([](obj_ow_pobaring& r) {
        if (r.trigNum == 3) r.con = 99;
    });
    eng::with<obj_overworld_bulletarea>([](obj_overworld_bulletarea& z) { z.image_yscale = 22; });
}

// ---- Spear ----

void obj_pobaspear::create() {
    sprite_index = eng::sprite_find("spr_pobaspear");
    target = 3;
    damage = 8;
    active = 1;
    destroyoffscreen = 1;
    tolerance = 32;
    image_xscale = image_yscale = 0.25;
    image_speed = 0;
    if (obj_mainchara* p = player()) {
        const double d = eng::point_direction(x, y, p->x + 20, p->y + 48);
        motion_set(d, 1);
        image_angle = d;
    }
    friction = idealFriction;
}

// Stops the spear and makes it harmless at once, but leaves it alive so that step can play the
// break. Calling it on a spear that has already burst changes nothing, which matters because
// solve_ring bursts them all, including the one that triggered it.
void obj_pobaspear::burst() {
    exploded = 1;
    active = 0;
    set_speed(0);
}

void obj_pobaspear::step() {
    // Grows by 1.3 a step from 0.25, each axis up to its own cap: the height reaches 2 on the 8th
    // step and the length reaches 3 on the 10th.
    image_xscale = std::min(3.0, image_xscale * 1.3);
    image_yscale = std::min(2.0, image_yscale * 1.3);
    if (exploded == 1) {
        active = 0;
        // image_speed is 0, so the break is advanced by hand. From frame 0 and full alpha the
        // spear is gone on the fourth step, having faded to 0.2.
        image_index += 1;
        image_alpha -= 0.2;
        if (image_index >= 4) {
            instance_destroy();
            return;
        }
    }
    // With battle mode off, leftover spears fade out instead of vanishing. From full alpha they
    // drop below 0.01 after 44 steps.
    if (hz_battlemode() == 0) image_alpha *= 0.9;
    if (image_alpha < 0.01) {
        instance_destroy();
        return;
    }
    if (hit != 0 && exploded == 0) burst();

    // A spear lured into a screen breaks it, and the screen answers by its picture.
    if (active != 1 || !in_view(*this, 0)) return;
    const int red = eng::sprite_find("spr_queenscreen_red");
    bool done = false;
    // One spear answers one screen: done makes the rest of the loop skip. A plain return inside
    // the lambda just moves on to the next screen.
    eng::with<obj_queenscreen>([&](obj_queenscreen& s) {
        if (done || !is_alive() || !eng::instances_overlap(*this, s)) return;
        const double pic = s.image_index;
        if (s.is<obj_queenscreen_dance>()) {
            auto& d = static_cast<obj_queenscreen_dance&>(s);
            // A dance screen must be in view and aligned. One that is already red, or shows
            // picture 27 or 9, is passed over, and since breaking it sets both the red sprite and
            // picture 27, it cannot answer twice.
            if (!in_view(d, 0) || d.aligned != 1 || pic == 27 || pic == 9 || d.sprite_index == red) return;
            burst();
            d.extflag = 0.0;
            return_bullet(d, true, 0);
            d.dance_active = 0;
            d.sprite_index = red;
            d.image_speed = 0;
            d.image_index = 27;
            ow::sound_x("snd_zinkat_leap", 1, 2.5);
            done = true;
            return;
        }
        // In this room picture 9 starts a scene instead of a counterattack. The screen's origin
        // must be inside the view, otherwise the spear flies on. Control is taken from the player
        // and the battle is cleared first, so nothing can hit him during the scene.
        if (pic == 9 && in_room("room_dw_mansion_east_1f_d")) {
            const double l = camerax(), t = cameray();
            if (s.x >= l && s.x <= l + 640 && s.y >= t && s.y <= t + 480) {
                s.zinkatcon = 1;
                global.interact = interact::scene;
                ow::set_on_all("obj_ow_pobaden_mansion_east_1f_d", "con", 1.5);
                hz_set_battlemode(0);
                eng::with<obj_overworld_bulletarea>([](obj_overworld_bulletarea& z) { z.instance_destroy(); });
                s.sprite_index = red;
                eng::with<obj_overworldbulletparent>([](obj_overworldbulletparent& b) { b.instance_destroy(); });
                done = true;
            }
            return;
        }
        // The margin of 64 lets an ordinary screen break while it is just outside the view, which
        // a dance screen does not allow.
        if (!in_view(s, 64) || s.aligned != 1 || pic == 26 || pic == 9 || s.sprite_index == red) return;
        burst();
        // An extflag that is not a number becomes -1, which matches none of the cases below.
        const double f = s.extflag.is_number() ? s.extflag.num() : -1;
        double ef = f;
        bool dancer = false, virus = false, bomb = false, triple = false;
        if (pic == 27 || pic == 31) {
            s.extflag = 0.0;
            // Clearing ef here, before the bomb test, makes the dancer win over an extflag.
            // Picture 27 with extflag 6 sends out a dancer and no bomb.
            ef = 0;
            dancer = true;
        }
        if (pic == 28) virus = true;
        if (pic == 29 || ef == 6) bomb = true;
        // The triple shot replaces the bomb, so this has to come after the bomb test. Picture 37
        // with extflag 6 sets bomb on the line above and clears it here.
        if (pic == 37) triple = true, bomb = false;
        if (ef == 11 && in_room("room_dw_cyber_poba_ring")) solve_ring();
        if (ef == 10) reveal_platform(*this);
        if (dancer) return_bullet(s, true, 0);
        if (virus) return_bullet(s, false, 2);
        if (bomb) ow::create_named("obj_pobaroom_bomb", s.x, s.y);
        if (triple) ow::create_named("obj_pobaroom_tribullet", s.x, s.y);
        // The screen that solves the ring keeps its own sprite and changes picture, while the
        // others turn red.
        if (ef == 11) s.image_index = 42;
        else s.sprite_index = red;
        ow::sound_x("snd_zinkat_leap", 1, 2.5);
        done = true;
    });
}

// ---- The shared firing pattern ----

bool scr_poba_shooter_fire(eng::Instance& self, double& timer, double& timermax, double& shotcount,
                           double gentimer, double multiplier, double& spear) {
    timer += 1;
    const double vx = camerax();
    // Turns back at the edges of the view, not of the room, so the shooter keeps up with a
    // scrolling camera. Testing the direction as well as the position stops it from flipping back
    // and forth while it is still past the edge.
    if ((self.x >= vx + 580 && self.hspeed() > 0) || (self.x <= vx && self.hspeed() < 0))
        self.set_hspeed(-self.hspeed());
    if (timer < timermax) return false;
    shotcount += 1;
    static const double speeds[3] = {4, 6, 7};
    double h = speeds[eng::irandom_range(0, 2)];
    obj_mainchara* p = player();
    // Heads toward the player's side after a shot. The run to the left is scaled by multiplier,
    // the run to the right is not.
    if (p && p->x < self.x) h *= -multiplier;
    self.set_hspeed(h);
    // The spear appears four steps' travel ahead of the shooter's middle, on the side it is about
    // to move to.
    auto* s = eng::instance_create<obj_pobaspear>(self.x + self.sprite_width() / 2 + 4 * h, self.y + 65);
    // Leads a moving player by an eighth of his last step: 8 pixels to the right add 1 to the
    // spear's horizontal speed.
    if (p && p->x != p->xprevious) s->set_hspeed(s->hspeed() + (p->x - p->xprevious) / 8);
    // Two random draws of up to 15 degrees are subtracted, so the error stays within 15 either way
    // and small errors are the more common.
    s->set_direction(s->direction() + eng::random_range(0, 15) - eng::random_range(0, 15));
    s->image_angle = s->direction();
    s->depth = self.depth - 20;
    spear = s->id;
    timer = 0;
    static const double waits[3] = {16, 22, 26};
    timermax = waits[eng::irandom_range(0, 2)];
    // The bobbing speed is sampled at the shot and held until the next one. It never exceeds 1.25
    // up or down.
    self.set_vspeed(-std::sin(gentimer / 12) * 1.25);
    return true;
}

void obj_ow_enemy_pobapobaden::create() {
    sprite_index = eng::sprite_find("spr_pobapobaden_idle");
    image_xscale = image_yscale = 2;
    image_speed = 0.25;
    scr_poba_point_party();
}

void obj_ow_enemy_pobapobaden::step() {
    gentimer += 1;
    obj_mainchara* p = player();
    if (!p) return;
    static const double speeds[3] = {4, 6, 7};
    if (con == 0) {
        if (p->x >= 360) {
            con = 1;
            set_hspeed(speeds[eng::irandom_range(0, 2)]);
        }
    } else if (con == 1) {
        // The firing call comes first in the test so that it runs on every step of this state. The
        // player's position therefore counts on a shot step, and the fight ends right after a
        // spear.
        if (scr_poba_shooter_fire(*this, timer, timermax, shotcount, gentimer, multiplier, spear) &&
            p->x >= battleEndPos) {
            con = 2;
            x = std::floor(x);
            y = std::floor(y);
        }
    } else if (con == 2) {
        set_hspeed(0);
        // Vertical speed left over from the firing pattern still acts here, but at 1.25 or less it
        // cannot cancel the climb of 2 a step. The clamp to 142 below then absorbs any overshoot,
        // and the shooter waits there until the player comes above 360.
        if (y > 142) y -= 2;
        if (x > 1560) x -= 2;
        if (y <= 142) {
            y = 142;
            set_speed(0);
            if (p->y < 360) con = 3;
        }
    } else if (con == 3) {
        if (y < 156) y += 2;
        if (x > 1560) x -= 2;
        if (y >= 156) {
            sprite_index = eng::sprite_find("spr_pobapobaden_hurt");
            y = 156;
            con = 4;
        }
    } else if (con == 4) {
        x -= 2;
        // Keeps the fleeing shooter to the left of the player. When he closes in, it is put back
        // at the allowed gap, which shrinks by 0.5 each time: a gap of 40 would become 39.5 and
        // reach the floor of 10 after 60 such steps.
        if (x + nottooclose > p->x) {
            nottooclose = std::max(10.0, nottooclose - 0.5);
            x = p->x - nottooclose;
        }
        if (x <= 180) con = 5;
    } else if (con == 5) {
        // A chase enemy takes over at the same spot. Its fields are set only if it survived its
        // own creation, but this object goes away either way.
        auto* e = eng::instance_create<obj_chaseenemy>(x, y);
        if (e->is_alive()) {
            e->myencounter = 55;
            e->sprite_index = eng::sprite_find("spr_pobapobaden_idle");
            e->touchsprite = eng::sprite_find("spr_pobapobaden_touch");
            e->radius = 1;
            e->moveradius = 0;
            e->pacetype = 9;
            e->chasetype = 3;
            e->alertskip = 1;
            e->ignoresolid = 0;
        }
        instance_destroy();
    }
}

// ---- The herding virus of the second maze ----

void obj_ow_pobamaze2_poba::create() {
    sprite_index = eng::sprite_find("spr_pobapobaden_idle");
    image_speed = 0.25;
    depth = 100000;
    shotSpeed = 50 + eng::random_range(0, 20);
}

void obj_ow_pobamaze2_poba::step() {
    obj_mainchara* p = player();
    if (!p) return;
    if (eng::instances_overlap(*this, *p)) {
        // The bullet areas are pushed to the far corner of the room instead of being destroyed.
        eng::with<obj_overworld_bulletarea>([](obj_overworld_bulletarea& z) {
            z.x = eng::world().room_width();
            z.y = eng::world().room_height();
        });
        auto* e = eng::instance_create<obj_chaseenemy>(x, y);
        // Sprite and scale are copied so that the swap to the chase enemy does not show.
        if (e->is_alive()) {
            e->myencounter = 55;
            e->sprite_index = sprite_index;
            e->image_xscale = image_xscale;
            e->image_yscale = image_yscale;
            e->touchsprite = eng::sprite_find("spr_pobapobaden_touch");
            e->radius = 1;
            e->moveradius = 0;
            e->pacetype = 9;
            e->chasetype = 3;
            e->alertskip = 1;
            e->ignoresolid = 0;
        }
        instance_destroy();
        return;
    }
    if (con == 0) {
        if (p->x >= 740 && p->x <= 780 && p->y >= 280 && p->y <= 440) {
            con = 1;
            x += image_xscale < 0 ? -sprite_width() : sprite_width();
            image_xscale = 2;
            // Makes the first spear come almost at once. With a shotSpeed of 60 the timer starts
            // at 58 and fires on the second step of the chase.
            timer = shotSpeed - 2;
            set_speed(1);
        }
    } else if (con == 1) {
        const double cx = x + sprite_width() / 2, cy = y + sprite_height() / 2;
        motion_set(eng::point_direction(cx, cy, p->x + 10, p->y + 20), 4);
        timer += 1;
        // shotSpeed is a random fraction between 50 and 70, so the whole-number timer must be
        // compared with >= and not with ==.
        if (timer >= shotSpeed) {
            auto* s = eng::instance_create<obj_pobaspear>(x + sprite_width() / 2, y + 65);
            // Replaces the aim the spear took in its own create with a point higher on the player.
            const double d = eng::point_direction(s->x, s->y, p->x + 10, p->y + 20);
            s->set_direction(d);
            s->image_angle = d;
            s->depth = depth - 20;
            spear = s->id;
            shotSpeed = 50 + eng::random_range(0, 20);
            timer = 0;
        }
    }
}

// ---- Rings ----

void obj_ow_pobaring::create() {
    sprite_index = eng::sprite_find("spr_pobaring");
    image_speed = 0.25;
    image_xscale = image_yscale = 2;
    // Step rewrites x whenever the ring turns, so the unturned position has to be remembered here.
    startingX = x;
    scr_depth(*this);
}

void obj_ow_pobaring::step() {
    obj_mainchara* p = player();
    // Worked out afresh each step: it is 1 while the player stands in a trigger with this ring's
    // trigNum.
    active = 0;
    if (p)
        eng::with<obj_ow_pobaringTrig>([&](obj_ow_pobaringTrig& t) {
            if (t.trigNum == trigNum && eng::instances_overlap(t, *p)) active = 1;
        });
    if (con == 0 && active == 1) {
        timer = 0;
        con = 1;
    }
    if (con == 1 && p) {
        const double half = sprite_width() / 2;
        const double pcx = p->x + p->sprite_width() / 2;
        // A mirrored sprite extends to the left of x, so x moves one width right to keep the ring
        // in place. With startingX 100 and a width of 80, the mirrored ring sits at 180 and still
        // covers 100 to 180.
        if (startingX + half < pcx) {
            image_xscale = -2;
            x = startingX + sprite_width();
        } else {
            image_xscale = 2;
            x = startingX;
        }
        // The ring stays awake for a while after the player leaves its trigger. With a
        // cooldownAmount of 30 it goes idle on the 30th step outside, and stepping back in refills
        // the count.
        if (active == 1) cooldown = cooldownAmount;
        else cooldown -= 1;
        if (cooldown <= 0) {
            con = 0;
            return;
        }
        timer += 1;
        // The exact test depends on both values being whole, which the count by one and
        // irandom_range provide. Out of view the timer restarts without a shot.
        if (timer == shotSpeed) {
            if (in_view(*this, 0)) {
                ow::sound_x("snd_poba_shot", 1, 0.6);
                const double signed_half = image_xscale < 0 ? -half : half;
                auto* s = eng::instance_create<obj_pobaspear>(x + signed_half, y + 65);
                s->depth = depth - 20;
                spear = s->id;
                shotSpeed = eng::irandom_range(20, 40);
            }
            timer = 0;
        }
    } else if (con == 99) {
        // Flees straight away from the player and is removed once out of view, so a ring that is
        // off screen when the order comes disappears at once.
        if (p) motion_set(eng::point_direction(x, y, p->x, p->y) + 180, 8);
        x += std::sin(timer / 4);
        if (!in_view(*this, 0)) instance_destroy();
    }
}

void obj_ow_pobaring::draw() {
    draw_self();
    if (con == 1 && active == 1 && timer >= shotSpeed - 10)
        flashamt += ((timer - (shotSpeed - 10)) / 10 - flashamt) * 0.5;
    else
        flashamt += (0 - flashamt) * 0.4;
    if (flashamt <= 0) return;
    eng::set_blend_mode(eng::bm_add);
    // Additive passes pile up, so five of them at 0.2 already add the sprite's full colour. The
    // blend mode must be put back afterwards or later drawing would be additive too.
    for (int k = 0; k < 5; ++k)
        eng::draw_sprite_ext(sprite_index, image_index, x, y, image_xscale, image_yscale, image_angle, eng::c_white,
                             flashamt);
    eng::set_blend_mode(eng::bm_normal);
}

void obj_pobaring_controller::create() {
    const int slide = eng::layer_get_id("SLIDE_TILES");
    if (slide >= 0) eng::layer_set_visible(slide, global.plot >= 64);
    // Comes before the controller may destroy itself, so a platform once found is still there
    // after the ring is solved.
    if (global.flag[virusring_spear] == 1) scr_pobaring_platform();
    if (global.flag[virusring_done] == 1) instance_destroy();
}

void obj_pobaring_controller::step() {
    obj_mainchara* p = player();
    // noleave goes from 0, waiting, to 1, trigger touched, to 2, barrier up. The triggers are
    // destroyed on the way, so the barrier is raised once.
    if (noleave == 0 && p && eng::instance_place<obj_traffic_road_trigger>(*p, p->x, p->y)) noleave = 1;
    if (noleave == 1) {
        eng::with<obj_traffic_road_trigger>([](obj_traffic_road_trigger& t) { t.instance_destroy(); });
        if (eng::Instance* b = scr_forcefield(200, 240, 2, 8, 1, 0)) barrier = b->id;
        noleave = 2;
    }
    if (noleave == 2 && global.flag[virusring_done] != 0) {
        // The null test covers a barrier that was never made or is already gone.
        if (auto* b = eng::get<eng::Instance>(int(barrier))) b->instance_destroy();
        instance_destroy();
    }
}

void obj_controller_dw_cyber_pobamaze2::create() {
    if (global.flag[virusring_done] == 1) ow::destroy_all("obj_forcefield");
}

void obj_controller_dw_cyber_pobamaze2::step() {
    obj_mainchara* p = player();
    if (noleavefield == 0 && global.flag[virusring_done] != 1 && p && p->x >= 240) {
        eng::Instance* f = scr_forcefield(200, 240, 1, 1, 0, 0);
        // The field doubles as a latch: it holds the barrier's id, or 1 if none was made, so it is
        // no longer 0 and the barrier is not requested again.
        noleavefield = f ? f->id : 1;
    }
}

void obj_ow_pobapobadenswitch::create() {
    sprite_index = eng::sprite_find("spr_pobapobaden_switch");
    depth = 100000;
    image_speed = 0;
}

// The flag's value is the frame number, so the picture follows the puzzle without any event
// between them.
void obj_ow_pobapobadenswitch::step() { image_index = global.flag[keyboard2solved]; }

void obj_ow_pobapobadenswitch::draw() {
    // Rotation is fixed at 0, so changing image_angle has no effect on how the switch looks.
    eng::draw_sprite_ext(sprite_index, image_index, x, y, image_xscale, image_yscale, 0, eng::c_white, image_alpha);
}

// Unlike the spear, the needle gets no motion, damage or target here, so the code that makes one
// must set whatever should differ from the field defaults.
void obj_pobapobaden_needle::create() {
    sprite_index = eng::sprite_find("spr_pobapobaden_needle");
    destroyoffscreen = 1;
    tolerance = 32;
    image_speed = 0;
    image_xscale = image_yscale = 3;
}
