/*
 * Plays out the elevator attack as three groups of objects that signal each other. A button passes
 * its direction to the car and calls the car's user_event(0), and the car then moves itself and
 * the heart one stop. An arm creates one laser and names itself as its parent; the laser follows
 * the arm, charges, and releases the giant heart. Arms also clear their lane's slot on the boss's
 * bullet controller, which is how a lane becomes free again. An orb starts as a harmless growing
 * object that replaces itself with the live one.
 */
#include "game/bosses/finalform/attacks/elevator.h"

#include <algorithm>
#include <cmath>
#include "engine/base/mathx.h"
#include "engine/base/random.h"
#include "engine/core/world.h"
#include "engine/render/draw_basic.h"
#include "engine/render/draw_sprite.h"
#include "game/battle/damage.h"
#include "game/battle/present/growtangle.h"
#include "game/battle/present/heart.h"
#include "game/battle/present/yheart.h"
#include "game/bosses/finalform/finalform.h"
#include "game/core/sound.h"
#include "game/screen/afterimages.h"
#include "game/state/globals.h"
#include "game/util/names.h"

VEL_REGISTER(obj_jneo_elevator_test) {}
// The button is a plain instance and not a bullet with shot_hit(), so it registers its own
// collision with shots.
VEL_REGISTER(obj_jneo_elevator_test_button) {
    f.collision<obj_yheart_shot>(&obj_jneo_elevator_test_button::on_shot);
}
VEL_REGISTER(obj_jneo_elevator_arm) {}
VEL_REGISTER(obj_jneo_biglaser_elevator) {}
VEL_REGISTER(obj_jneo_laser_bullet) {}
VEL_REGISTER(obj_jneo_elevator_electric_ball_appear) {}
VEL_REGISTER(obj_jneo_elevator_electric_ball) {}

namespace {
// Pixels per step. Stops are 115 apart, so a trip is seven full steps and an eighth that snaps the
// last 10 pixels.
constexpr double kCarSpeed = 15;
// Where the buttons sit on the car: its right wall, high and low, so the heart shoots the
// one it wants by standing level with it.
constexpr double kButtonDx = 30, kButtonDy = 30;
}  // namespace

// ---- the car ----

obj_jneo_elevator_test::obj_jneo_elevator_test() { sprite_index = spr("spr_jneo_elevator_car"); }

void obj_jneo_elevator_test::create() {
    image_speed = 0;
    const double vy = ffa::vy();
    // Stops from top to bottom, indexed by pos; the car's default is 1, the middle one.
    ypos = {vy + 50, vy + 165, vy + 280};
    if (obj_heart* h = ffa::heart()) heartobj = h->id;
    // In front of the box it rides in; it is an open frame, so the heart shows inside it.
    obj_heart* h = ffa::heart();
    obj_growtangle* g = eng::find<obj_growtangle>();
    if (h) depth = h->depth - 1;
    // A smaller depth is drawn in front, so the car takes the lower of the two and its buttons go
    // one lower still.
    if (g) depth = std::min(double(depth), g->depth - 1.0);
    for (int k = 0; k < 2; ++k) {
        auto* b = eng::world().create<obj_jneo_elevator_test_button>(x + kButtonDx, y + (k == 0 ? -kButtonDy : kButtonDy));
        b->my_direction = k == 0 ? "up" : "down";
        if (k == 1) b->sprite_index = spr("spr_jneo_elevator_buttonb");
        b->depth = depth - 1;
        (k == 0 ? buttona : buttonb) = b->id;
    }
}

void obj_jneo_elevator_test::step() {
    // movecon is 0 when idle, 1 when a move was asked for and 2 when under way. 1 turns into 2
    // without a return, so the car already moves in this step.
    if (movecon == 1) movecon = 2;
    if (movecon != 2) return;
    const size_t to = size_t(std::clamp(idealpos, 0.0, 2.0));
    const double goal = ypos[to];
    auto* h = eng::get<obj_heart>(int(heartobj));
    if (std::abs(y - goal) > kCarSpeed) {
        const double dir = goal > y ? 1 : -1;
        y += dir * kCarSpeed;
        // The heart is carried at 12.5 pixels a step against the car's 15; end_step() then pushes
        // it back inside if it lags too far.
        if (h) h->y += dir * kCarSpeed / 1.2;
    } else {
        // Snapping to the exact stop avoids overshooting and keeps rounding from building up over
        // many trips.
        y = goal;
        pos = idealpos;
        movecon = 0;
    }
}

// Holds the heart inside the frame after the movement of step(). The far margins are larger than
// the near ones because the heart's position is not its centre: a car 60 wide at x 320 allows 298
// to 326.
void obj_jneo_elevator_test::end_step() {
    auto* h = eng::get<obj_heart>(int(heartobj));
    if (!h) return;
    const double w = sprite_width(), hh = sprite_height();
    h->x = std::clamp(double(h->x), x - w / 2 + 8, x + w / 2 - 24);
    h->y = std::clamp(double(h->y), y - hh / 2 + 8, y + hh / 2 - 24);
}

// Draws two nested outlines in place of the sprite, which here only supplies the size. The colour
// is put back because it is shared by later drawing.
void obj_jneo_elevator_test::draw() {
    const double w = sprite_width(), h = sprite_height();
    eng::draw_set_colour(eng::make_color_rgb(96, 200, 180));
    for (int k = 0; k < 2; ++k)
        eng::draw_rectangle(x - w / 2 + k, y - h / 2 + k, x + w / 2 - 1 - k, y + h / 2 - 1 - k, true);
    eng::draw_set_colour(eng::c_white);
}

void obj_jneo_elevator_test::user_event(int n) {
    // Requests during a trip are dropped, not queued.
    if (n != 0 || movecon != 0) return;
    // At the top or bottom stop the clamp makes the goal the current stop, so the request ends on
    // the next step without movement.
    idealpos = std::clamp(my_direction == "up" ? pos - 1 : pos + 1, 0.0, 2.0);
    movecon = 1;
}

// The ids are looked up again because a button may already be gone.
void obj_jneo_elevator_test::destroy() {
    for (double b : {buttona, buttonb})
        if (auto* i = eng::world().find_id(int(b))) i->instance_destroy();
}

// ---- its buttons ----

obj_jneo_elevator_test_button::obj_jneo_elevator_test_button() { sprite_index = spr("spr_jneo_elevator_button"); }

void obj_jneo_elevator_test_button::step() {
    obj_jneo_elevator_test* car = eng::find<obj_jneo_elevator_test>();
    if (!car) {
        instance_destroy();
        return;
    }
    // Buttons are placed from the car each step, so they ride along with it, and they remove
    // themselves if it is gone.
    x = car->x + kButtonDx;
    y = car->y + (my_direction == "up" ? -kButtonDy : kButtonDy);
    invincible -= 1;
    // The tint shows whether the next shot will count.
    image_blend = invincible > 0 ? eng::Color(8421504) : eng::Color(15245824);
}

void obj_jneo_elevator_test_button::on_shot(obj_yheart_shot& s) {
    if (!s.is_alive()) return;
    if (invincible <= 0) {
        // The pause keeps a stream of shots from calling the car on every step. Shots that land
        // during it are still used up unless they are big.
        invincible = 4;
        if (obj_jneo_elevator_test* car = eng::find<obj_jneo_elevator_test>()) {
            // The direction must be set before the event, since user_event() reads it from the
            // car.
            car->my_direction = my_direction;
            car->user_event(0);
        }
        snd_play_name("snd_bump");
    }
    if (!ffa::is_big(s)) ffa::spend(s);
}

// ---- the arms ----

obj_jneo_elevator_arm::obj_jneo_elevator_arm() { sprite_index = spr("spr_jneo_elevator_arm"); }

void obj_jneo_elevator_arm::create() {
    image_speed = 0;
    image_index = 1;
    image_xscale = 2;
    image_yscale = 2.3;
    image_angle = 270;
    siner = eng::random(20);
}

// Safe to call twice: the check on con means the lane is freed once, so a late second call can't
// clear a slot that a newer arm has since taken.
void obj_jneo_elevator_arm::leave() {
    if (con == 2) return;
    con = 2;
    movetimer = 0;
    if (obj_jneo_bulletcontroller* c = jneo::controller()) {
        // lastType -1, 0 and 1 stand for the three lanes, and -1 in a slot marks it free.
        if (lastType == -1) c->arm1 = -1;
        if (lastType == 0) c->arm2 = -1;
        if (lastType == 1) c->arm3 = -1;
    }
}

void obj_jneo_elevator_arm::step() {
    obj_jneo_bulletcontroller* c = jneo::controller();
    if (!c) {
        instance_destroy();
        return;
    }
    siner += 1;
    image_angle = 270 + 8 * std::sin(siner / 6);
    const double r = ffa::vx() + 640;
    if (con == 0) {
        movetimer += 1;
        // Ten steps of 9 pixels, from 100 to 10 pixels beyond the view's right edge; con 2 runs
        // the same path backwards.
        x = r + 100 - 90 * std::min(1.0, movetimer / 10);
        if (movetimer >= 10) con = 1;
    } else if (con == 1) {
        x = r + 10;
    } else {
        movetimer += 1;
        x = r + 10 + 90 * std::min(1.0, movetimer / 10);
        if (movetimer >= 10) {
            instance_destroy();
            return;
        }
    }
    timer += 1;
    const bool slow = c->difficulty == 0;
    // The laser starts at step 6, or 20 at difficulty 0, and leave() follows 19 steps later in
    // both cases. The laser fires on its 20th run, so the arm pulls back just about as the giant
    // heart appears.
    if (timer == (slow ? 20 : 6)) {
        auto* l = eng::world().create<obj_jneo_biglaser_elevator>(x - 90, y);
        l->set_direction(-180);
        l->image_angle = -180;
        l->parent = id;
        l->damage = c->damage;
        l->target = c->target;
    }
    if (timer == (slow ? 39 : 25)) leave();
}

void obj_jneo_elevator_arm::destroy() {
    // An arm taken away early frees its lane too.
    if (con != 2) leave();
}

// ---- the charge laser ----

void obj_jneo_biglaser_elevator::create() {
    obj_jneo_bulletparent::create();
    sprite_index = spr("spr_jneo_biglaser_elevator");
    image_speed = 0;
    image_xscale = 2;
    image_yscale = 0.05;
    active = 0;
    destroyonhit = 0;
    grazepoints = 8;
    destroyable = 0;
}

void obj_jneo_biglaser_elevator::step() {
    // Flattens the instance itself; draw() passes its own height, so the visible beam is not
    // affected.
    image_yscale = 0.001;
    // A heart on the beam is pushed along it.
    if (obj_heart* h = ffa::heart(); h && firecon == 1 && std::abs(h->y + 8 - y) <= 8 && h->x + 8 <= x) h->x -= 2;
}

// firecon 0 charges, 1 fires and 2 is spent. It is called from end_step(), after the arm has
// moved, so the laser doesn't trail a step behind, and it goes away together with its arm.
void obj_jneo_biglaser_elevator::run() {
    auto* arm = eng::get<obj_jneo_elevator_arm>(int(parent));
    if (!arm) {
        instance_destroy();
        return;
    }
    // 85 pixels out from the arm, swinging with it: at an angle of 270 the direction is 178,
    // nearly straight left.
    x = arm->x + eng::lengthdir_x(85, arm->image_angle + 268);
    y = arm->y + eng::lengthdir_y(85, arm->image_angle + 268);
    if (firecon == 0) {
        if (effecttimer == 0 || effecttimer == 6) {
            // The orb type is looked up by name and its lifetime set by name, so the sparks are
            // simply skipped if no such type is registered.
            if (eng::TypeInfo* t = eng::type_find("obj_fyxel_power_up_orb"))
                for (int i = 0; i < 6; ++i) {
                    eng::Instance* p = eng::world().create(*t, x, y);
                    p->set_direction(i * 60 + eng::random(60));
                    p->set_var("lifetime", eng::Value(12.0));
                    p->depth = depth + 1;
                    p->image_blend = image_blend;
                }
        }
        // The glow grows to 30 over 15 runs, then shrinks through 22, 14 and 6 to 0 just as
        // firecon turns to 1.
        if (effecttimer <= 14) orbsize += 2;
        else orbsize = std::max(0.0, orbsize - 8);
        if (effecttimer == 18) firecon = 1;
        effecttimer += 1;
        siner += 1;
    } else if (firecon == 1) {
        active = 1;
        effecttimer += 1;
        if (effecttimer == 20) {
            // Uses ystart and not y, so the giant heart flies along the height where the laser was
            // made, whatever the arm's swing.
            auto* b = eng::world().create<obj_jneo_laser_bullet>(x + 30, ystart);
            b->damage = damage;
            b->target = target;
            snd_play_name("snd_laser");
        }
        if (effecttimer == 27) firecon = 2;
    } else {
        active = 0;
    }
}

void obj_jneo_biglaser_elevator::end_step() { run(); }

void obj_jneo_biglaser_elevator::draw() {
    if (firecon == 0) {
        eng::draw_set_colour(eng::c_white);
        eng::draw_circle(x, y, std::max(2.0, orbsize / 2 + 2 * std::sin(siner / 2)), false);
    } else {
        eng::draw_sprite_ext(sprite_index, 0, x, y, image_xscale, firecon == 1 ? 0.5 : 0.05, image_angle,
                             eng::c_white, 1);
    }
}

// ---- the giant heart ----

void obj_jneo_laser_bullet::create() {
    obj_jneo_bulletparent::create();
    sprite_index = spr("spr_neo_heart_bullet_elevator");
    image_speed = 0;
    image_angle = 180;
    image_xscale = image_yscale = 1;
    destroyable = 0;
    destroyonhit = 0;
    grazepoints = 10;
    set_hspeed(-2);
}

void obj_jneo_laser_bullet::step() {
    // Speeds up all the way, while the size grows by 1 a step and reaches 8 after seven steps.
    set_hspeed(hspeed() - 0.35);
    if (con == 0) {
        image_xscale = image_yscale = std::min(8.0, image_xscale + 1);
        if (image_xscale >= 8) con = 1;
    }
    if (global.turntimer < 1 || x < ffa::vx() - 200) instance_destroy();
}

// ---- the electric orbs ----

void obj_jneo_elevator_electric_ball_appear::create() {
    obj_jneo_bulletparent::create();
    sprite_index = spr("spr_jneo_electric_orb_idle");
    image_speed = 0.5;
    image_xscale = image_yscale = 0.01;
    siner = eng::random(40);
    active = 0;  // harmless while it grows in
}

void obj_jneo_elevator_electric_ball_appear::step() {
    // Grows from 0.01 to the live orb's 1.25 in a little over 30 steps, so the swap doesn't show
    // as a jump in size.
    image_xscale = image_yscale = image_xscale + 0.04;
    if (type == 1) {
        x = xstart + 50 * std::sin(siner / 6);
        siner += 0.5;
    }
    if (image_xscale > 1.25) {
        auto* o = eng::world().create<obj_jneo_elevator_electric_ball>(x, y);
        o->type = type;
        o->siner = siner;
        // The new orb's own xstart would include the current sway. Passing on the centre and the
        // phase lets the swing go on without a jump.
        o->xstart = xstart;
        o->damage = damage;
        o->target = target;
        instance_destroy();
    }
}

void obj_jneo_elevator_electric_ball::create() {
    obj_jneo_bulletparent::create();
    sprite_index = spr("spr_jneo_electric_orb_idle");
    image_speed = 0.5;
    image_xscale = image_yscale = 1.25;
    destroyable = 1;
    if (obj_growtangle* g = eng::find<obj_growtangle>()) depth = g->depth - 20;
    // The random part also staggers type 2 orbs, which set off when this alarm reaches 179.
    alarm[0] = 180 + eng::irandom(8);
}

// The sprite itself is the state, so anything that changes it also changes whether the orb counts
// as ending.
bool obj_jneo_elevator_electric_ball::ending() const { return sprite_index == spr("spr_jneo_electric_orb_destroy"); }

// The empty mask takes the orb out of collisions while the animation plays. A negative `a` leaves
// the alarm off, so the end of the animation removes it.
void obj_jneo_elevator_electric_ball::fade_out(int a) {
    sprite_index = spr("spr_jneo_electric_orb_destroy");
    mask_index = spr("spr_nothing");
    image_index = 0;
    image_speed = 0.5;
    alarm[0] = a;
}

void obj_jneo_elevator_electric_ball::end_step() {
    // Moves vertically towards the box's y from whichever side it is on, at 2 pixels a step.
    if (type == 2 && alarm[0] == 179) set_vspeed(y < ffa::box().y ? 2 : -2);
    if (type == 1) {
        x = xstart + 50 * std::sin(siner / 6);
        siner += 0.5;
    }
}

// Serves two alarms: the first ends the orb's life with the animation, and one set by fade_out()
// removes an orb that is still there.
void obj_jneo_elevator_electric_ball::alarm_event(int n) {
    if (n != 0) return;
    if (!ending()) fade_out(-1);
    else instance_destroy();
}

void obj_jneo_elevator_electric_ball::animation_end() {
    if (ending()) instance_destroy();
}

// Event 5 is the hit on the party. An orb already ending does no damage, and one that hits fades
// instead of vanishing at once.
void obj_jneo_elevator_electric_ball::user_event(int n) {
    if (n != 5) return obj_jneo_attackbullet::user_event(n);
    if (active != 1 || ending()) return;
    if (target == 3) scr_damage_all(*this);
    else scr_damage(*this);
    if (destroyonhit == 1) fade_out(99);
}

void obj_jneo_elevator_electric_ball::shot_hit(obj_yheart_shot& s) {
    if (!s.is_alive()) return;
    if (destroyable == 1) {
        if (!ffa::is_big(s)) ffa::spend(s);
        ffa::hit_anim(*this);
        // A second shot must not restart the animation, or repeated hits could keep the orb
        // around.
        if (!ending()) fade_out(99);
    } else if (destroyable == -1) {
        ffa::spend(s);
    }
}
