/*
 * Runs the bullets and hazards of the city fights: syringes, needles, viruses and poison rings, a
 * scrolling street with police cars, and a fleet of invaders. They act on one another by looking
 * each other up in the world by type. Needles turn bullets into viruses, syringes break needles,
 * shots and viruses, rings set off needles, and invader shots blow up cars. Car hits are counted
 * on the street, which turns them into mercy. The car and the fleet finish their setup in their
 * first step, from the values they hold by then. The battle box, the heart and the globals are
 * shared by them.
 */
#include "game/enemies/city/city_bullets.h"

#include <cmath>

#include "engine/assets/sprite.h"
#include "engine/assets/sprite_index.h"
#include "engine/base/mathx.h"
#include "engine/base/random.h"
#include "engine/core/collision.h"
#include "engine/core/world.h"
#include "engine/render/draw_sprite.h"
#include "game/battle/damage.h"
#include "game/battle/enemy/enemy.h"
#include "game/battle/mercy.h"
#include "game/battle/present/heart.h"
#include "game/core/view.h"
#include "game/enemies/city/city_kit.h"
#include "game/enemies/city/obj_ufozzle_enemy.h"
#include "game/state/globals.h"

VEL_REGISTER(obj_ufozzle_vaccine) {}
VEL_REGISTER(obj_ufozzle_street) {}
VEL_REGISTER(obj_ufozzle_policecar) {}
VEL_REGISTER(obj_ufozzle_cactus) {}
VEL_REGISTER(obj_ufozzle_explosion) {}
VEL_REGISTER(obj_poba_invaderfleet) {}
VEL_REGISTER(obj_poba_invader) {}
VEL_REGISTER(obj_poba_invaderbullet) {}
VEL_REGISTER(obj_poba_needle) {}
VEL_REGISTER(obj_pobapobaden_virus) {}
VEL_REGISTER(obj_poba_poison_effect) {}

// A one-shot effect of these bullets; it leaves with the wave like them.
class obj_city_burst : public obj_bulletparent {
    VEL_OBJECT(obj_city_burst, obj_bulletparent)
public:
    void animation_end() override { instance_destroy(); }
};
VEL_REGISTER(obj_city_burst) {}

namespace {

void burst(double x, double y, const char* sprite, double depth, double colour, double alpha = 1) {
    auto* b = eng::world().create<obj_city_burst>(x, y);
    b->sprite_index = eng::sprite_find(sprite);
    // One of four quarter turns, 0 to 270 degrees, so repeated bursts look different.
    b->image_angle = 90 * eng::irandom(3);
    b->image_blend = eng::Color(unsigned(colour));
    b->image_alpha = alpha;
    // Lands one step in front of the given depth. Callers that want the burst at their own depth
    // pass depth + 1.
    b->depth = depth - 1;
}

// Draws the part of the instance's picture that lies inside the box's inner area (4 px in).
void draw_in_box(eng::Instance& i, const city::Box& b) {
    const eng::Sprite* s = eng::sprite_get(i.sprite_index);
    // Without a sprite or a box there is nothing to clip against, so the whole picture is drawn.
    if (!s || !b.ok) {
        i.draw_self();
        return;
    }
    // Works on the upright, unmirrored picture: image_angle and the sign of the scales are
    // ignored.
    const double xs = std::fabs(i.image_xscale), ys = std::fabs(i.image_yscale);
    const double left = i.x - s->xorigin * xs, top = i.y - s->yorigin * ys;
    const double il = b.l + 4, ir = b.r - 4, it = b.t + 4, ib = b.b - 4;
    const double x0 = std::max(left, il), x1 = std::min(left + s->width * xs, ir);
    const double y0 = std::max(top, it), y1 = std::min(top + s->height * ys, ib);
    // Nothing lies inside; going on would ask for a part of zero or negative size.
    if (x1 <= x0 || y1 <= y0) return;
    // Screen lengths are divided by the scale to get sprite pixels. A 40 px sprite at scale 2 with
    // its left at 100 and the inner edge at 120 is cut from source x 10, 30 px wide.
    eng::draw_sprite_part_ext(i.sprite_index, i.image_index, (x0 - left) / xs, (y0 - top) / ys, (x1 - x0) / xs,
                              (y1 - y0) / ys, x0, y0, xs, ys, i.image_blend, i.image_alpha);
}

void hurt(obj_collidebullet& b) {
    if (b.target == 3) scr_damage_all(b);
    else scr_damage(b);
}

// Mercy to every enemy still short of its maximum.
void soothe_all(double amount) {
    for (int k = 0; k < 3; ++k)
        if (global.monster[size_t(k)] == 1 && global.mercymod[size_t(k)] < 100) scr_mercyadd(k, amount);
}

void reward_ambulances() {
    // The 100 is given before soothe_all() reads mercymod, which passes over any slot already at
    // 100.
    eng::with<obj_ufozzle_enemy>([](obj_ufozzle_enemy& u) { scr_mercyadd(double(u.slot()), 100); });
    soothe_all(50);
}

}  // namespace

// ---- the syringe ------------------------------------------------------------------------

void obj_ufozzle_vaccine::create() {
    scr_bullet_init(*this);
    sprite_index = eng::sprite_find("spr_ufozzle_vaccine");
    image_speed = 0.25;
    // Starts unseen; step() fades it in by 0.1 a frame, and a needle ignores it until its alpha is
    // above 0.5.
    image_alpha = 0;
    if (!eng::exists<obj_heart>()) instance_destroy();
}

void obj_ufozzle_vaccine::begin_step() {
    // Regains speed after a stop at 0.25 a frame: 20 frames back to a top speed of 5.
    if (speed() < topspeed) set_speed(speed() + 0.25);
}

void obj_ufozzle_vaccine::stop(bool remember) {
    // The speed must be noted before it is cleared, or begin_step() would have nothing to climb
    // back to. A topspeed that is already set is kept.
    if (remember && topspeed == 0) topspeed = speed();
    set_speed(0);
}

void obj_ufozzle_vaccine::step() {
    image_angle = direction();
    // Plays frames 0 to 2 once and holds the last.
    if (image_index >= 2) {
        image_index = 2;
        image_speed = 0;
    }
    // It swerves only for the nearest needle, and only one ahead to its right.
    if (obj_poba_needle* n = eng::nearest<obj_poba_needle>(x, y)) {
        const double d = eng::point_distance(x, y, n->x, n->y);
        if (n->active == 1 && n->x > x && d <= 80) {
            // The pull towards the needle's height grows as it nears: at most 1 px a frame at
            // distance 75, 10 px at 30.
            const double most = (80 - d) / 5;
            y += eng::clamp(n->y - y, -most, most);
        }
    }
    const city::Box b = city::box();
    const bool right = std::fabs(eng::angle_difference(direction(), 0)) < 90;
    // The side it leaves by depends on its heading. Once 10 px past that edge it turns inactive
    // and fades over about ten frames before it is destroyed.
    const bool past = b.ok && (right ? x > b.r + 10 : x < b.l - 10);
    if (past) {
        active = 0;
        image_alpha -= 0.1;
        if (image_alpha <= 0) {
            instance_destroy();
            return;
        }
    } else {
        image_alpha = std::min(1.0, image_alpha + 0.1);
    }
    // A syringe breaks every invader shot it passes through.
    eng::with<obj_poba_invaderbullet>([&](obj_poba_invaderbullet& s) {
        if (s.active == 1 && eng::instances_overlap(*this, s)) s.instance_destroy();
    });
}

// ---- the street -------------------------------------------------------------------------

void obj_ufozzle_street::create() {
    sprite_index = eng::sprite_find("spr_ufozzle_street");
    image_speed = 0;
    boxTop = y - 71;
    boxLeft = x - 71;
    nexty = y;
    double hx = 0, hy = 0;
    // Takes 8 off the heart's centre to get the x that step() compares with the heart's own.
    if (heart_centre(hx, hy)) heart_xstart = hx - 8;
}

void obj_ufozzle_street::step() {
    const city::Box b = city::box();
    nexty += driveSpeed;
    // Wraps by one inner height once past the inner bottom. With the centre at 170 and a height of
    // 150 the limit is 241, so 243 becomes 101. One wrap a frame is enough while driveSpeed stays
    // below that height.
    if (b.ok && nexty > b.cy + b.h() / 2 - 4) nexty -= b.h() - 8;
    y = nexty;
    // 0 is still watching, 1 means the heart has kept its x for 45 frames, -1 that it has moved. A
    // move also turns 1 into -1, after which the watch ends.
    if (anti_cheese == 0 || anti_cheese == 1) {
        cheese_timer += 1;
        obj_heart* h = eng::find<obj_heart>();
        if (h && h->x != heart_xstart) anti_cheese = -1;
        else if (cheese_timer >= 45 && anti_cheese == 0) anti_cheese = 1;
    }
    // Pays once, since hitcheck is cleared. With -1 a car hit earns the ufozzle enemies 100; with
    // 1 a hit brings only the 50 and cancels the larger reward in destroy().
    if (carhit > 0 && hitcheck != 0) {
        if (hitcheck == -1) eng::with<obj_ufozzle_enemy>([](obj_ufozzle_enemy& u) { scr_mercyadd(double(u.slot()), 100); });
        soothe_all(50);
        hitcheck = 0;
    }
}

void obj_ufozzle_street::draw() {
    const city::Box b = city::box();
    if (!b.ok) return;
    // Two copies one inner height apart, so the road repeats as it runs down.
    const double ih = b.h() - 8;
    for (int k = 0; k < 2; ++k) {
        const double saved = y;
        // draw_in_box() reads the instance's own y, so it is moved for the call and put back
        // after.
        y = nexty - k * ih;
        draw_in_box(*this, b);
        y = saved;
    }
}

void obj_ufozzle_street::destroy() {
    // Reached with hitcheck still 1 only if no car hit was paid for: the full reward for a street
    // without one.
    if (carhit == 0 && hitcheck == 1) reward_ambulances();
}

// ---- the police car ---------------------------------------------------------------------

void obj_ufozzle_policecar::create() {
    scr_bullet_init(*this);
    sprite_index = eng::sprite_find("spr_ufozzle_policecar");
    image_speed = 0;
    const city::Box b = city::box();
    // Kept from the moment of creation; draw() uses these edges to decide when clipping is needed.
    boxTop = b.t + 4;
    boxBottom = b.b - 4;
    boxLeft = b.l + 4;
    previousLane = lane = x;
    if (!eng::exists<obj_heart>()) instance_destroy();
}

void obj_ufozzle_policecar::step() {
    const double vx = camerax(), vy = cameray();
    if (wall_destroy == 1 && (x < vx - 80 || y < vy - 80 || x > vx + 760 || y > vy + 580)) {
        instance_destroy();
        return;
    }
    const city::Box b = city::box();
    // Left to the first step so that it works from the speed and place the car has by then, not
    // those at create().
    if (!init) {
        init = true;
        initialSpeed = speed();
        const bool rightside = x > b.cx;
        eng::with<obj_ufozzle_policecar>([&](obj_ufozzle_policecar& o) {
            // Looks only for slower cars in the same half of the road, and stops looking once one
            // has set the signal.
            if (turnSignal || &o == this || o.speed() >= speed()) return;
            if (rightside ? (o.x < b.cx || o.x > b.r) : (o.x < b.l || o.x > b.cx)) return;
            // Frames until this car is 40 px behind the slower one, against frames until that one
            // is 20 px above the box. At y 300 and 200, speeds 6 and 4 and a box top of 60, that
            // is 30 against 40, so it signals. A standing car never leaves, hence 1e9.
            const double close = (y - (o.y + 40)) / (speed() - o.speed());
            const double gone = o.speed() > 0 ? (o.y - (b.t - 20)) / o.speed() : 1e9;
            if (close < gone) {
                turnSignal = true;
                sprite_index = eng::sprite_find(rightside ? "spr_ufozzle_policecar_left" : "spr_ufozzle_policecar_right");
            }
        });
    }
    const double ls = x > b.cx ? 1 : -1;
    if (state == 0 && turnSignal) {
        // The signalling car waits until another is close ahead: a strip 3 to 30 px from the
        // middle on its own side, from 20 px ahead to 15 plus 7 frames of travel.
        const double x1 = b.cx + 3 * ls, x2 = b.cx + 30 * ls;
        if (eng::collision_rectangle<obj_ufozzle_policecar>(std::min(x1, x2), y - 15 - 7 * speed(), std::max(x1, x2),
                                                             y - 20, false, true, this)) {
            previousLane = x;
            // Mirrors x about the middle of the box: with the centre at 320, 340 becomes 300.
            lane = 2 * b.cx - x;
            laneTimer = 0;
            state = 1;
        }
    }
    if (state == 1) {
        // The change takes 40 frames, from 0 to 2.
        laneTimer = std::min(2.0, laneTimer + 0.05);
        auto cubic = [](double t) { return t < 0.5 ? 4 * t * t * t : 1 - std::pow(-2 * t + 2, 3) / 2; };
        auto quart = [](double t) { return t < 0.5 ? 8 * t * t * t * t : 1 - std::pow(-2 * t + 2, 4) / 2; };
        double f;
        // Overshoots, swings back and settles: f reaches 1.25 at time 1, 0.9 at 1.5 and 1 at 2.
        // From 340 to 300 that is x 290, 304, then 300. The pieces meet because both easings run
        // from 0 to 1.
        if (laneTimer < 1) f = 1.25 * cubic(laneTimer);
        else if (laneTimer < 1.5) f = 1.25 + (0.9 - 1.25) * quart(2 * (laneTimer - 1));
        else if (laneTimer < 2) f = 0.9 + 0.1 * quart(2 * (laneTimer - 1.5));
        else f = 1;
        if (laneTimer >= 1 && turnSignal) {
            turnSignal = false;
            sprite_index = eng::sprite_find("spr_ufozzle_policecar");
            image_index = std::fmod(image_index, 4);
        }
        // Slows during the change, most at the middle, where it is 0.25 below the initial speed.
        set_speed(initialSpeed - 0.25 * (1 - std::fabs(laneTimer - 1)));
        x = previousLane + f * (lane - previousLane);
        // Aims at a point 50 px ahead and twice the remaining distance to the side, so the car
        // leans towards the lane and leans back after overshooting. The next line brings the tilt
        // in over the first ten frames.
        const double turn = eng::point_direction(x, y, 2 * lane - x, y - 50) - 90;
        image_angle = turn * std::min(2 * laneTimer, 1.0);
        // Sets the exact lane, angle and speed, so no rounding is carried into a later change.
        if (laneTimer >= 2) {
            x = lane;
            state = 0;
            image_angle = 0;
            set_speed(initialSpeed);
        }
    }
    if (state == 2) set_speed(speed() - 0.5);
}

void obj_ufozzle_policecar::user_event(int n) {
    if (n != 5 || active != 1) return;
    // Read before bullet_hit(), so the count rests on global.inv as it stood at the touch. The
    // street's step() acts on carhit.
    if (global.inv < 0)
        if (auto* s = eng::find<obj_ufozzle_street>()) s->carhit += 1;
    bullet_hit();
}

void obj_ufozzle_policecar::draw() {
    // Clips only within 18 px of the top or bottom edge. draw_in_box() ignores the angle, so
    // elsewhere draw_self() is needed to show the tilt of a lane change.
    if (y - 18 <= boxTop || y + 18 >= boxBottom) draw_in_box(*this, city::box());
    else draw_self();
}

// ---- the cactus and the explosion ------------------------------------------------------

void obj_ufozzle_cactus::create() {
    scr_bullet_init(*this);
    sprite_index = eng::sprite_find("spr_ufozzle_cactus");
    image_speed = 0;
}

void obj_ufozzle_cactus::step() {
    const double vy = cameray();
    if (y > vy + 580) instance_destroy();
}

void obj_ufozzle_cactus::draw() { draw_in_box(*this, city::box()); }

void obj_ufozzle_explosion::create() {
    scr_bullet_init(*this);
    active = 0;
    sprite_index = eng::sprite_find("spr_ufozzle_explosion");
    image_speed = 0.5;
}

void obj_ufozzle_explosion::begin_step() {
    // Starts with the car's upward speed and loses 0.5 a frame down to -6, so it slows, then
    // falls. From 4 that takes 20 frames.
    if (vspeed() > -6 && speed() > -6) set_speed(std::max(-6.0, speed() - 0.5));
}

void obj_ufozzle_explosion::animation_end() { instance_destroy(); }

void obj_ufozzle_explosion::draw() { draw_in_box(*this, city::box()); }

// ---- the invaders -----------------------------------------------------------------------

void obj_poba_invaderfleet::create() {
    visible = false;
    shottimer = 20 + eng::irandom(30);
    // -4 marks an empty place; looking it up gives no invader, which the loops skip.
    boys.fill(-4);
    auto* m = eng::world().create<obj_poba_invader>(x, y);
    // The fleet itself is an unseen anchor. Its first invader exists at once but stays hidden
    // until first_frame() has placed it.
    m->visible = false;
    boys[0] = m->id;
}

void obj_poba_invaderfleet::first_frame() {
    init = 1;
    const bool cars = caralert == 1;
    if (cars) shottimer = 20;
    // The borders limit the anchor, so they draw in by 20 px for each further member, leaving room
    // for the row's ends.
    lborder += 20 * (fleetsize - 1);
    rborder -= 20 * (fleetsize - 1);
    if (fleetspeed == 1) {
        movedirection = 6 * eng::sign(movedirection);
        timer = 1;
    }
    shottimer -= 10;
    // The pause between moves grows with the square: fleetspeed 2 gives 8 frames, 3 gives 18.
    // Speed 1 moves every frame once the timer is up, as step() then never resets it.
    moveinterval = cars ? 4 : 2 * fleetspeed * fleetspeed;
    auto* first = eng::get<obj_poba_invader>(int(boys[0]));
    if (!first) return;
    first->visible = true;
    first->damage = damage;
    first->target = target;
    first->grazepoints = grazepoints;
    const int n = int(std::clamp(fleetsize, 1.0, 3.0));
    // Two members stand at x + 16 and x - 16, three at x + 32, x and x - 32. boys[0] is the
    // rightmost.
    const double gap = n == 2 ? 16 : 32;
    if (n >= 2) first->x = x + gap;
    for (int i = 1; i < n; ++i) {
        auto* m = eng::world().create<obj_poba_invader>(n == 2 ? x - 16 : x + gap - 32 * i, y);
        m->damage = damage;
        m->target = i == 1 ? targetB : target;
        m->grazepoints = grazepoints;
        boys[size_t(i)] = m->id;
    }
    for (double id : boys)
        if (auto* m = eng::get<obj_poba_invader>(int(id))) {
            m->caralert = caralert;
            m->bigshot = bigshot;
        }
}

void obj_poba_invaderfleet::step() {
    if (init == 0) first_frame();
    const bool cars = caralert == 1;
    const int n = int(std::clamp(fleetsize, 1.0, 3.0));
    timer += 1;
    if (timer >= moveinterval) {
        // A move that would cross a border becomes a drop of 20 px and a turn instead. Without
        // cars the next timed shot is then held back, by raising the timer to at least 10.
        if ((movedirection > 0 && x + movedirection > rborder) || (movedirection < 0 && x + movedirection < lborder)) {
            y += 20;
            movedirection = -movedirection;
            if (!cars && shottimer < 10) shottimer = 10;
        } else {
            x += movedirection;
        }
        if (fleetspeed > 1) timer = 0;
    }
    int aimed = -1;
    double hx = 0, hy = 0;
    // A big shot may come early: a member reckoned to be within 4 px of the heart's centre 16
    // frames on is chosen before the timer runs out.
    if (bigshot && shottimer < (n == 1 ? 12 : 16) && heart_centre(hx, hy)) {
        for (int i = 0; i < n && aimed < 0; ++i) {
            auto* m = eng::get<obj_poba_invader>(int(boys[size_t(i)]));
            const double move = (i == 1 ? -movedirection : movedirection);
            if (m && std::fabs(m->x + move / moveinterval * 16 - hx) <= 4) aimed = i;
        }
    }
    const city::Box b = city::box();
    if ((shottimer <= 0 && y < b.cy + 50) || aimed >= 0) {
        const int pick = aimed >= 0 ? aimed : eng::irandom(n - 1);
        // If the chosen member is gone, the timer is left alone and the choice is made again next
        // frame.
        if (auto* m = eng::get<obj_poba_invader>(int(boys[size_t(pick)]))) {
            m->shotready = 1;
            m->target = eng::irandom(1) == 0 ? target : targetB;
            shottimer = (n == 1 || cars) ? 20 + eng::irandom(20) : 40 + eng::irandom(30);
        }
    } else {
        // Larger fleets count down faster: three members use up a wait of 60 in 20 frames.
        shottimer -= fleetsize;
    }
    // The row's members follow the anchor, the trailing one first, one every two frames.
    for (int i = 0; i < n; ++i) {
        auto* m = eng::get<obj_poba_invader>(int(boys[size_t(i)]));
        if (!m) continue;
        m->y = y;
        if (n == 1 && timer >= moveinterval) {
            m->x = x;
            m->image_index = 1 - m->image_index;
            continue;
        }
        // With three members and an interval of 8, the rear one moves at timer 2, the middle at 4
        // and the front at 6. `lead` is counted from the other end when the row turns.
        const int lead = movedirection > 0 ? i : n - 1 - i;
        if (timer + 2 * (lead + 1) == moveinterval) {
            m->x += movedirection;
            m->image_index = 1 - m->image_index;
        }
    }
}

void obj_poba_invader::create() {
    scr_bullet_init(*this);
    sprite_index = eng::sprite_find("spr_poba_invader");
    image_speed = 0;
    destroyonhit = 0;
}

void obj_poba_invader::step() {
    if (shotready != 1) return;
    const city::Box b = city::box();
    const double off = std::fabs(x - b.cx);
    // With cars about, the shot waits until the invader is 12 to 23 px from the middle of the box.
    // The flash timer stands still until then.
    if (caralert == 1 && !(off >= 12 && off <= 23)) return;
    flashtimer += 1;
    // Fires on the ninth frame, after a warning that draw() shows as a blink for big shots.
    if (flashtimer <= 8) return;
    auto* s = static_cast<obj_poba_invaderbullet*>(scr_childbullet(*this, x, y + 8, obj_poba_invaderbullet::static_type()));
    if (s) {
        s->motion_set(270, bigshot ? 6 : 4);
        if (bigshot) s->image_xscale = 2;
        s->grazepoints = grazepoints;
    }
    shotready = 0;
    flashtimer = 0;
}

void obj_poba_invader::draw() {
    if (bigshot && shotready == 1 && std::fmod(flashtimer, 4) < 2)
        draw_sprite_ext_flash(sprite_index, image_index, x, y, image_xscale, image_yscale, 0, eng::c_white, 1);
    else
        draw_self();
}

void obj_poba_invaderbullet::create() {
    scr_bullet_init(*this);
    sprite_index = eng::sprite_find("spr_poba_invaderbullet");
    image_speed = 1.0 / 3;
}

void obj_poba_invaderbullet::step() {
    const double vx = camerax(), vy = cameray();
    if (x < vx - 80 || x > vx + 760 || y < vy - 80 || y > vy + 580) {
        instance_destroy();
        return;
    }
    const city::Box b = city::box();
    // Lands 16 px above the bottom of the box: it stops, turns inactive and plays the landing
    // sprite, whose end destroys it. In flight the animation simply repeats.
    if (active == 1 && b.ok && y > b.b - 16) {
        y = b.b - 16;
        set_speed(0);
        active = 0;
        sprite_index = eng::sprite_find("spr_poba_invaderbullet_land");
        image_index = 0;
    }
    // A shot blows up every police car in its way, landed or not.
    eng::with<obj_ufozzle_policecar>([&](obj_ufozzle_policecar& c) {
        // The loop goes on to the other cars after the shot has destroyed itself; this test limits
        // one shot to one car.
        if (!is_alive()) return;
        const bool in = c.x >= x - 5 && c.x <= x + 5 && c.y >= y - 3 && c.y <= y + 13;
        if (!in && !eng::instances_overlap(*this, c)) return;
        auto* e = eng::world().create<obj_ufozzle_explosion>(c.x, c.y);
        // Must be read while the car still exists; the explosion carries on upwards at its speed.
        e->motion_set(90, c.speed());
        c.state = 2;
        c.active = 0;
        c.instance_destroy();
        instance_destroy();
    });
}

void obj_poba_invaderbullet::animation_end() {
    if (active == 0) instance_destroy();
}

// ---- the needle -------------------------------------------------------------------------

void obj_poba_needle::create() {
    scr_bullet_init(*this);
    sprite_index = eng::sprite_find("spr_poba_needle_appear");
    image_speed = 1.0 / 3;
    image_alpha = 0;
    // Harmless while it appears; animation_end() arms it.
    active = 0;
    targetx = x;
    targety = y;
    if (!eng::exists<obj_heart>()) instance_destroy();
}

// Ends the needle without a virus. The animation started here runs out, and animation_end() then
// removes it.
void obj_poba_needle::disarm(double anim) {
    active = 0;
    spawnVirus = 0;
    image_speed = anim;
    set_speed(0);
    friction = 0;
}

void obj_poba_needle::infect(obj_collidebullet& b, bool with_burst) {
    set_speed(0);
    friction = 0;
    active = 0;
    spawnVirus = 1;
    infection = 1;
    image_speed = with_burst ? 2.0 / 3 : 1;
    // The other bullet's place and picture are copied before it is destroyed, because draw() still
    // shows it tinted and the virus appears there.
    targetx = b.x;
    targety = b.y;
    targetsprite = b.sprite_index;
    targetimage = b.image_index;
    // Two needles meet halfway, 300 and 340 giving 320, and the colour becomes white. This must
    // come before the burst, which uses both the bullet and the colour.
    if (b.is<obj_poba_needle>()) {
        targetx = (x + b.x) / 2;
        targety = (y + b.y) / 2;
        poisoncolor = 16777215;
    }
    if (with_burst) burst(b.x, b.y, "spr_poba_poison_big", depth, poisoncolor);
    b.instance_destroy();
}

void obj_poba_needle::step() {
    const double vx = camerax(), vy = cameray();
    if (wall_destroy == 1 && (x < vx - 80 || y < vy - 80 || x > vx + 760 || y > vy + 580)) {
        instance_destroy();
        return;
    }
    image_angle = direction();
    // Set by the poison ring. The needle brakes, and when the count ends it turns inert and its
    // closing animation starts.
    if (countdown > 0) {
        if (speed() > 0) set_speed(std::max(0.0, speed() - 1));
        countdown -= 1;
        if (countdown <= 0) {
            set_speed(0);
            friction = 0;
            active = 0;
            spawning = false;
            image_speed = 1.0 / 3;
        }
    }
    if (!spawning && spawnVirus == 1) {
        // Counts animation frames, not steps, so the virus comes at the same point of the picture
        // at any rate. At 2/3 a step it takes five steps.
        virus_timer += image_speed;
        if (virus_timer >= 3) {
            spawnVirus = 0;
            auto* v = static_cast<obj_pobapobaden_virus*>(
                scr_childbullet(*this, infection == 1 ? targetx : x, infection == 1 ? targety : y,
                                obj_pobapobaden_virus::static_type()));
            if (v) {
                double hx = x, hy = y;
                heart_centre(hx, hy);
                // Starts at 0.1 and, through negative friction, gains 0.1 a frame along the line
                // to the heart's position at this moment.
                v->motion_set(eng::point_direction(v->x, v->y, hx - 8, hy - 8), 0.1);
                v->friction = -0.1;
            }
        }
    }
    if (active != 1 || image_alpha < 0.8) return;
    const bool left = std::fabs(eng::angle_difference(direction(), 180)) < 90;
    eng::with<obj_collidebullet>([&](obj_collidebullet& b) {
        // Tested again for each bullet, as the first contact disarms the needle while the loop is
        // still running.
        if (active != 1 || !b.is_alive() || &b == this) return;
        if (!(b.bbox_right() >= x - 14 && b.bbox_left() <= x + 14 && b.bbox_bottom() >= y - 5 && b.bbox_top() <= y + 5))
            return;
        if (b.is<obj_ufozzle_vaccine>()) {
            if (b.image_alpha <= 0.5) return;
            disarm(2.0 / 3);
            sprite_index = eng::sprite_find("spr_poba_needle");
            depth -= 1;
            // The syringe breaks the needle and lives on: stop(true) notes its speed so that it
            // picks up again.
            static_cast<obj_ufozzle_vaccine&>(b).stop(true);
            return;
        }
        if (b.is<obj_pobapobaden_virus>()) return;
        if (b.is<obj_poba_needle>()) {
            const bool b_right = std::fabs(eng::angle_difference(b.direction(), 0)) < 90;
            // Of two needles flying at each other only the left-flying one acts, so the pair
            // yields one virus and not two.
            if (!(left && b_right)) return;
        } else if (b.active != 1) {
            return;
        }
        infect(b, true);
    });
}

void obj_poba_needle::user_event(int n) {
    if (n != 5 || active != 1) return;
    hurt(*this);
    image_speed = 1;
    set_speed(0);
    friction = 0;
    spawnVirus = 0;
    // Cleared before the ring grows, so the ring passes over this needle and sets off the others.
    active = 0;
    double hx, hy;
    if (heart_centre(hx, hy)) {
        auto* ring = eng::world().create<obj_poba_poison_effect>(hx, hy);
        ring->maxradius = 100;
        ring->growtime = 10;
        ring->color = poisoncolor;
    }
}

void obj_poba_needle::animation_end() {
    // The same event closes two animations: the appearing one arms the needle, any later one
    // removes it.
    if (spawning) {
        spawning = false;
        sprite_index = eng::sprite_find("spr_poba_needle");
        image_index = 0;
        image_speed = 0;
        active = 1;
    } else {
        instance_destroy();
    }
}

void obj_poba_needle::draw() {
    if (infection == 1) {
        x = targetx;
        y = targety;
        // The infected bullet is shown in the poison colour only during the first animation frame.
        if (image_index < 1 && targetsprite >= 0)
            eng::draw_sprite_ext(int(targetsprite), targetimage, targetx, targety, 1, 1, 0,
                                 eng::Color(unsigned(poisoncolor)), 1);
    }
    draw_self();
    // Set to 4 by the ring, it fades through strengths 0.8, 0.6, 0.4 and 0.2, one for each draw.
    if (flash > 0) {
        draw_sprite_ext_flash(sprite_index, image_index, x, y, image_xscale, image_yscale, image_angle,
                              eng::merge_colour(eng::Color(unsigned(poisoncolor)), eng::c_white, 0.5), flash / 5);
        flash -= 1;
    }
    const city::Box b = city::box();
    const bool right = std::fabs(eng::angle_difference(direction(), 0)) < 90;
    const bool past = b.ok && (right ? x > b.cx + b.w() / 2 + 10 : x < b.cx - b.w() / 2 - 10);
    // The fade and the removal run here rather than in step(). An infected or standing needle is
    // left out, so it can finish its animation and release its virus.
    if (past && infection == 0 && speed() > 0) {
        active = 0;
        image_alpha -= 0.1;
        if (image_alpha <= 0) instance_destroy();
    } else {
        image_alpha = std::min(1.0, image_alpha + 0.1);
    }
}

// ---- the virus --------------------------------------------------------------------------

void obj_pobapobaden_virus::create() {
    scr_bullet_init(*this);
    sprite_index = eng::sprite_find("spr_pobapobaden_virus");
    image_speed = 0.25;
}

void obj_pobapobaden_virus::step() {
    const double vx = camerax(), vy = cameray();
    if (x < vx - 80 || x > vx + 760 || y < vy - 80 || y > vy + 580) {
        instance_destroy();
        return;
    }
    if (auto* v = eng::collision_rectangle<obj_ufozzle_vaccine>(x - 12, y - 12, x + 12, y + 12)) {
        // Unlike stop(true) this does not note the speed; the syringe recovers only as far as a
        // topspeed it already has.
        v->set_speed(0);
        burst(x, y, "spr_pobapobaden_virus_pop", depth + 1, 16777215);
        instance_destroy();
    }
}

// ---- the poison ring --------------------------------------------------------------------

void obj_poba_poison_effect::step() {
    timer += 1;
    const double p = std::min(1.0, timer / growtime);
    // Grows fast, then slows: from 0 to 100 in 10 frames, frame 5 already stands at 75.
    radius = minradius + (maxradius - minradius) * (2 * p - p * p);
    eng::with<obj_poba_needle>([&](obj_poba_needle& n) {
        // A needle already counting down is skipped, so a ring sets it off only once.
        if (n.active != 1 || n.countdown > 0) return;
        // The point of the needle's box nearest the centre, so the ring takes it as soon as it
        // reaches any edge.
        const double nx = eng::clamp(x, n.bbox_left(), n.bbox_right()), ny = eng::clamp(y, n.bbox_top(), n.bbox_bottom());
        if (eng::point_distance(x, y, nx, ny) > radius) return;
        // Only marks the needle; its own step() stops it and later releases the virus.
        n.countdown = 1;
        n.flash = 4;
        n.spawnVirus = 1;
        n.spawning = false;
        burst(n.x, n.y, "spr_poba_poison_big", depth, color);
    });
    if (radius >= nextradius) {
        nextradius += 10;
        // About one puff for each 60 px of circumference: at radius 100, 628 / 60 gives 10, plus 1
        // makes 11.
        const int count = int(std::floor(2 * eng::pi * radius / 60)) + 1;
        const double start = eng::random(360);
        for (int i = 0; i < count; ++i) {
            // Each puff strays by at most half its share of the circle, about 16 degrees for 11,
            // so neighbours keep their order.
            const double a = start + 360.0 * i / count + eng::random_range(-180.0 / count, 180.0 / count);
            const double r = radius + eng::random_range(-5, 5);
            burst(x + eng::lengthdir_x(r, a), y + eng::lengthdir_y(r, a),
                  eng::irandom(1) == 0 ? "spr_poba_poison_small" : "spr_poba_poison_small2", depth + 1, color, 0.5);
        }
        if (timer >= growtime) instance_destroy();
    }
}

// Left empty because the ring is seen only through the bursts it scatters.
void obj_poba_poison_effect::draw() {}
