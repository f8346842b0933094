/*
 * Runs road traffic: generators release cars, switches stop or slow a group for a time, and a car
 * that touches the player sends him back. Cars, generators and switches share a group number, and
 * traffic_group_set writes one state to a group's cars and generators alike. Generator clocks,
 * switch timers and the cars' own travel all wait on traffic_runs, so they halt together. The last
 * part handles the followers on the road: some fade out, while ivrana is hidden and replaced by
 * obj_ivrana_city_traffic_2 until the crossing is over.
 */
#include "game/hazards/traffic/traffic.h"

#include <algorithm>
#include <cmath>

#include "engine/base/diag.h"
#include "engine/core/collision.h"
#include "engine/core/world.h"
#include "engine/render/draw_sprite.h"
#include "game/core/find.h"
#include "game/core/flags.h"
#include "game/core/interact_states.h"
#include "game/core/sound.h"
#include "game/core/view.h"
#include "game/cutscene/master.h"
#include "game/cutscene/motion.h"
#include "game/hazards/solids.h"
#include "game/hazards/virus.h"
#include "game/overworld/ow_bridge.h"
#include "game/overworld/camera.h"
#include "game/overworld/caterpillar.h"
#include "game/overworld/obj_mainchara.h"
#include "game/state/globals.h"
#include "game/util/helpers.h"
#include "game/util/names.h"

VEL_REGISTER(obj_traffic_car) { f.collision<obj_mainchara>(&obj_traffic_car::touch_player); }
VEL_REGISTER(obj_traffic_car_run) {}
VEL_REGISTER(obj_traffic_car_generator) {}
VEL_REGISTER(obj_traffic_switch) {}
VEL_REGISTER(obj_carTurner) {}
VEL_REGISTER(obj_carKiller) {}
VEL_REGISTER(obj_roadcrossing) {}
VEL_REGISTER(obj_controller_ivranaTraffic) {}
VEL_REGISTER(obj_ivrana_city_traffic_2) {}

namespace {
// Cars move while the player is free, or while a scene drives the world.
bool traffic_runs() { return global.interact == interact::free || eng::exists<obj_cutscene_master>(); }

// Walks the matching instances by index until find_named returns null, and sets stop by name on
// those in the group. A press passes 1 and run_out passes 0.
void glows_stop(double g, double stop) {
    for (int i = 0;; ++i) {
        eng::Instance* s = find_named("obj_cybercity_bg_trafficlight_shine", i);
        if (!s) break;
        if (s->field("group").num() == g) s->set_var("stop", stop);
    }
}

void start_car_scene() {
    // Calling an empty std::function would throw, so an unset hook is reported instead.
    if (traffic_car_scene_start)
        traffic_car_scene_start();
    else
        eng::report_not_built("the car scene of the Queen's street");
}

// Null when there are no followers, so callers check it before reading name.
obj_caterpillarchara* first_follower() { return eng::find<obj_caterpillarchara>(); }

bool on_road(eng::Instance& who) { return eng::place_meeting<obj_traffic_road_trigger>(who, who.x, who.y); }
}  // namespace

std::function<void()> traffic_car_scene_start;

// Generators must change along with the cars, since make_car copies active and walking into each
// new car. The pairs in use are 0, 0 to stop, 1, 1 to walk and 1, 0 to drive on.
void traffic_group_set(double g, double active, double walking) {
    eng::with<obj_traffic_car>([&](obj_traffic_car& c) {
        if (c.group != g) return;
        c.active = active;
        c.walking = walking;
    });
    eng::with<obj_traffic_car_generator>([&](obj_traffic_car_generator& c) {
        if (c.group != g) return;
        c.active = active;
        c.walking = walking;
    });
}

// ---- Cars ----

obj_traffic_car::obj_traffic_car() { sprite_index = spr("spr_traffic_car"); }

void obj_traffic_car::create() {
    image_xscale = image_yscale = 2;
    image_speed = 0.25;
    remspeed = myspeed;
    // Each new car raises the count of those already there, so a higher freshness means an older
    // car; step uses this to choose which of two overlapping cars gives way.
    eng::with<obj_traffic_car>([](obj_traffic_car& c) { c.freshness += 1; });
    scr_depth(*this);
}

// Without this the solid made for a stopped car would outlive it and go on blocking the way.
void obj_traffic_car::destroy() { safe_delete(myblock); }

void obj_traffic_car::touch_player(obj_mainchara&) {
    // Setting interact to scene also shuts out other cars, so two that touch the player together
    // cause one hit. The work itself is left to step, which sees touchcon at 1.
    if (global.interact != interact::free || active != 1 || touchcon != 0 || hitlock) return;
    global.interact = interact::scene;
    touchcon = 1;
}

void obj_traffic_car::hit_start() {
    if (in_room("room_dw_mansion_traffic"))
        eng::with<obj_traffic_switch>([](obj_traffic_switch& s) {
            if (s.timefactor < 45) s.timefactor += 1;
        });
    touchtimer = 0;
    spintimer = 0;
    touchcon = 2;
    ow::sound("snd_cardrive");
    obj_mainchara* p = player();
    if (p) p->image_alpha = 0.5;
    // The followers are moved to where this figure stands before it is destroyed, and its destroy
    // makes them visible again, so they reappear in its place.
    if (auto* dbl = eng::find<obj_ivrana_city_traffic_2>(); dbl && first_follower()) {
        const bool ivrana = first_follower()->name == "ivrana";
        const double dx = dbl->x, dy = dbl->y;
        eng::with<obj_caterpillarchara>([&](obj_caterpillarchara& c) {
            c.x = dx;
            c.y = dy;
            if (ivrana) c.sprite_index = spr("spr_ivrana_shocked_dw");
        });
        dbl->instance_destroy();
    }
    eng::with<obj_caterpillarchara>([](obj_caterpillarchara& c) {
        // Exactly 0.5 is the mark by which hit_run finds the followers to restore. Those already
        // fainter, such as ones faded out on the road, are left alone.
        if (c.image_alpha >= 0.5) c.image_alpha = 0.5;
    });
    global.facing = 0;
    scr_move_to_charmarker(std::string("last"), 0, 30);
}

void obj_traffic_car::hit_run() {
    touchtimer += 1;
    spintimer += 1;
    // A quarter turn every 4 steps makes seven turns before the end at 30, after which facing is
    // set back to 0.
    if (std::fmod(spintimer, 4) == 0) global.facing = std::fmod(global.facing + 1, 4);
    if (touchtimer >= 30) {
        touchcon = 0;
        if (obj_mainchara* p = player()) p->image_alpha = 1;
        eng::with<obj_caterpillarchara>([](obj_caterpillarchara& c) {
            if (c.image_alpha == 0.5) c.image_alpha = 1;
        });
        global.facing = 0;
        global.interact = interact::free;
        hitlock = true;  // a player left where he was hit would be hit again at once
    }
}

void obj_traffic_car::step() {
    scr_depth(*this);
    // Only once the player is clear of the car can it hit him again.
    if (hitlock && !eng::place_meeting<obj_mainchara>(*this, x, y)) hitlock = false;
    auto& w = eng::world();
    const double sw = sprite_width();
    // A car ends 30 pixels below the room, two sprite widths past a side edge, or on touching an
    // obj_solidenemy_2, whichever way it drives.
    if ((walkdir == "down" && y >= w.room_height() + 30) || (walkdir == "right" && x >= w.room_width() + 2 * sw) ||
        (walkdir == "left" && x <= -2 * sw) || eng::place_meeting<obj_solidenemy_2>(*this, x, y))
        endme = 1;
    if (active == 1 && traffic_runs()) {
        if (alwayswalking == 1) walking = 1;
        // pace serves cars going down, where alwayswalking keeps the full speed; sideways cars
        // drop to a quarter whenever walking is 1. At a myspeed of 12 an alwayswalking car moves
        // 12 down but 3 sideways.
        const double pace = (walking == 1 && alwayswalking != 1) ? myspeed / 4 : myspeed;
        if (walkdir == "down") y += pace;
        if (walkdir == "right") x += walking == 1 ? myspeed / 4 : myspeed;
        if (walkdir == "left") x -= walking == 1 ? myspeed / 4 : myspeed;
    }
    if (touchcon == 1) hit_start();
    if (touchcon == 2) hit_run();
    // A stopped car becomes an obstacle: a solid is laid over its box, with 80 pixels giving a
    // scale of 2. madeblock keeps it to one per stop, and it goes when the car is active again.
    if (active == 0 && madeblock == 0) {
        auto* b = eng::instance_create<obj_soliddark>(bbox_left(), bbox_top());
        b->image_xscale = (bbox_right() - bbox_left()) / 40;
        b->image_yscale = (bbox_bottom() - bbox_top()) / 40;
        myblock = b->id;
        madeblock = 1;
    } else if (active == 1 && madeblock == 1) {
        safe_delete(myblock);
        madeblock = 0;
    }
    // Turning replaces the car with a new one that drives right from the same spot. The copy is
    // marked turned, or it would meet the same turner and be replaced again without end.
    if (turned == 0 && endme == 0 && eng::place_meeting<obj_carTurner>(*this, x, y)) {
        auto* c = eng::instance_create<obj_traffic_car>(x, y);
        c->walkdir = "right";
        c->myspeed = myspeed;
        c->remspeed = remspeed;
        c->group = group;
        c->walking = walking;
        c->active = active;
        // A hit in progress moves to the copy with its timer, so the player is still released
        // after 30 steps.
        c->touchcon = touchcon;
        c->touchtimer = touchtimer;
        c->speedadjust = 1;
        c->turned = 1;
        c->sprite_index = int(sprite_index);
        touchcon = 0;  // the copy carries the hit on
        safe_delete(myblock);
        madeblock = 0;
        endme = 1;
    }
    if (endme == 1) {
        active = 0;
        visible = false;
        // During a hit the car stays on, unseen and inactive, because only hit_run gives control
        // back to the player; it is destroyed once touchcon is 0.
        if (touchcon == 0) {
            safe_delete(myblock);
            instance_destroy();
            return;
        }
    }
    if (speedadjust == 1) {
        if (obj_mainchara* p = player()) {
            // The gap between the two boxes on each axis, 0 where they overlap, so d is the
            // distance between their nearest edges.
            const double dx = std::max({0.0, p->bbox_left() - bbox_right(), bbox_left() - p->bbox_right()});
            const double dy = std::max({0.0, p->bbox_top() - bbox_bottom(), bbox_top() - p->bbox_bottom()});
            const double d = std::hypot(dx, dy);
            // From 200 pixels on the target speed is 24; nearer, it is d / 16 but at least 10, so
            // 192 pixels gives 12 and anything under 160 gives 10. myspeed moves towards it by at
            // most 1 a step.
            const double ideal = d >= 200 ? 24 : std::max(d / 16, 10.0);
            myspeed = scr_approach(myspeed, ideal, 1);
        }
        bool behind = false;
        eng::with<obj_traffic_car>([&](obj_traffic_car& o) {
            // Only older cars count, so of two that overlap just the newer one gives way; if both
            // did, they would back off together and stay overlapped.
            if (&o == this || o.freshness <= freshness) return;
            if (bbox_left() <= o.bbox_right() && o.bbox_left() <= bbox_right() && bbox_top() <= o.bbox_bottom() &&
                o.bbox_top() <= bbox_bottom())
                behind = true;
        });
        if (behind) {
            y -= 12;
            myspeed = std::clamp(myspeed - 12, 0.0, 24.0);
        }
    }
}

void obj_traffic_car::draw() {
    if (drawing_off() || !visible) return;
    // These counters advance in draw and not in step, so a car keeps rattling while traffic is
    // halted.
    downframetimer += 1;
    if (downframetimer >= 3) {
        downframetimer = 0;
        downframe = 1 - downframe;
    }
    animsiner += 1;
    // walklerp blends between driving and walking. It rises ever faster, 0.01, 0.025, 0.0475, and
    // is full after ten draws; falling by 15% a draw it would never reach 0, hence the cut below
    // 0.02.
    if (walking == 1)
        walklerp = std::min(1.0, walklerp + 0.01 + walklerp / 2);
    else {
        walklerp *= 0.85;
        if (walklerp < 0.02) walklerp = 0;
    }
    walkx = std::sin(animsiner / 4) * walklerp * 2;
    // The body rises 26 pixels on its legs as walklerp fills, while an alwayswalking car is drawn
    // raised from the first draw.
    walky = alwayswalking == 1 ? -26 : -26 * walklerp;
    const double by = y + 4 * downframe + walky;
    if (walkdir == "down") {
        eng::draw_sprite_ext(spr("spr_traffic_car_legs"), animsiner / 6, x, y + 2 * downframe, 2, 2, 0, eng::c_white,
                             image_alpha);
        eng::draw_sprite_ext(sprite_index, image_index, x + walkx, by, 2, 2, 0, eng::c_white, image_alpha);
        return;
    }
    // A negative scale mirrors the picture about its origin, so going left it is shifted by the
    // sprite's width to cover the same place.
    const double xs = walkdir == "left" ? -2 : 2, ox = walkdir == "left" ? sprite_width() : 0;
    eng::draw_sprite_ext(spr("spr_traffic_car_side_legs_only"), animsiner / 6, x + ox, y + 2 * downframe - 32, xs, 2, 0,
                         eng::c_white, image_alpha);
    eng::draw_sprite_ext(spr("spr_traffic_car_side"), 0, x + ox + walkx, by, xs, 2, 0, eng::c_white, image_alpha);
}

void obj_traffic_car_run::create() {
    sprite_index = spr("spr_caradventure_car_foe");
    image_index = 1;
    image_speed = 0;
    image_xscale = image_yscale = 2;
    image_angle = image_angle + 90;
    ow::sound("snd_bigcar_yelp");
    set_vspeed(-12);
    gravity = 0.5;
    gravity_direction = 180;
}

void obj_traffic_car_run::step() {
    // dir is read in the first step and not in create, so a value set just after the instance is
    // made still counts.
    if (!started) {
        started = true;
        set_hspeed(dir == 0 ? 12 : -12);
    }
    set_hspeed(hspeed() * 1.1);
    set_vspeed(vspeed() * 1.1);
    const double vx = camerax(), vy = cameray(), w = 2 * sprite_width(), h = 2 * sprite_height();
    // Leaving the 640 by 480 view by two sprite sizes on any side ends the car.
    if (x < vx - w || x > vx + 640 + w || y < vy - h || y > vy + 480 + h) instance_destroy();
}

// ---- Generators ----

void obj_traffic_car_generator::create() {
    visible = false;
    cartype = "down";
    walking = 0;
    alwayswalking = 0;
    speedadjust = 0;
    active = 1;
    prepopulate = 1;
    carCount = 0;
}

obj_traffic_car* obj_traffic_car_generator::make_car(double cx, double cy) {
    auto* c = eng::instance_create<obj_traffic_car>(cx, cy);
    c->walkdir = cartype;
    // The car's create has already run with its default speed, so both speeds are overwritten
    // here.
    c->myspeed = c->remspeed = gen_speed;
    if (car_sprite >= 0) c->sprite_index = int(car_sprite);
    c->group = group;
    c->walking = walking;
    c->alwayswalking = alwayswalking;
    c->speedadjust = speedadjust;
    scr_depth(*c);
    return c;
}

void obj_traffic_car_generator::step() {
    if (prepopulate == 1) {
        // Fills the road at once with six cars, spaced by the distance one covers between two
        // releases: at speed 6 and rate 40 they stand 240 pixels apart, the first on the
        // generator. This waits for the first step, so speed, rate and group may be set after
        // create.
        for (int i = 0; i < 6; ++i) make_car(x, y + gen_speed * gen_rate * i);
        prepopulate = 0;
    }
    // Walking cars go at a quarter of the pace, so the clock does too and the spacing stays the
    // same.
    if (active == 1 && traffic_runs()) timer += walking == 1 ? 0.25 : 1;
    if (timer >= gen_rate) {
        carCount += 1;
        // Skipped turns are counted too: a skipEvery of 3 leaves out the third, sixth and ninth
        // car, and 0 leaves out none.
        if (skipEvery == 0 || std::fmod(carCount, skipEvery) != 0) make_car(x, y);
        timer = 0;
    }
}

// ---- Switches ----

obj_traffic_switch::obj_traffic_switch() { sprite_index = spr("spr_trafficswitch"); }

void obj_traffic_switch::create() {
    obj_interactablesolid::create();
    image_xscale = image_yscale = 2;
    image_speed = 0;
}

// Reached when the timer ends or a second press cuts it short. The timer is refilled here, so the
// switch shows its full count while it is idle.
void obj_traffic_switch::run_out() {
    timer = default_time * timefactor;
    active = 0;
    ow::sound("snd_mouseswitch_click");
    traffic_group_set(group, 1, 0);
    glows_stop(group, 0);
}

void obj_traffic_switch::user_event(int n) {
    if (n != 0) return;
    // A second press only zeroes the timer; the next step in which traffic runs then calls
    // run_out. active is still 1 here, so the block below is not entered by the same press.
    if (active == 1 && pressbuffer < 0) timer = 0;
    if (type != 2 && global.facing != 0 && active == 0 && pressbuffer <= 0) {
        ow::sound("snd_mouseswitch_click");
        timer = default_time * timefactor;
        // step counts this down, so the switch refuses further presses for a moment and one press
        // is not taken for two.
        pressbuffer = 2;
        active = 1;
        if (deleteCars != 0)
            eng::with<obj_traffic_car>([](obj_traffic_car& c) {
                // Takes only cars that stand on an obj_carKiller and are off screen, so none
                // vanishes in view.
                if (eng::place_meeting<obj_carKiller>(c, c.x, c.y) && !scr_onscreen(c)) c.instance_destroy();
            });
        // Only one switch of a group may run: an earlier one left active would reach run_out first
        // and set the traffic moving in the middle of this one's time.
        eng::with<obj_traffic_switch>([&](obj_traffic_switch& s) {
            if (&s == this || s.group != group) return;
            s.active = 0;
            s.pressbuffer = 2;
            s.timer = s.default_time * s.timefactor;
        });
        glows_stop(group, 1);
        if (type == 0) traffic_group_set(group, 0, 0);
        if (type == 1) traffic_group_set(group, 1, 1);
        if (in_room("room_dw_city_traffic_4") && global.plot == 80) start_car_scene();
    }
    if (type == 2) {
        // Stops the generators of every group, not just this one, so no new car comes while step
        // drives out the rest.
        eng::with<obj_traffic_car_generator>([](obj_traffic_car_generator& g) { g.active = 0; });
        active = 0;
        clear_traffic = true;
        if (in_room("room_dw_city_traffic_4") && global.plot == 85) start_car_scene();
    }
}

void obj_traffic_switch::step() {
    if (myinteract == 1) {
        myinteract = 0;
        if (obj_mainchara* p = player()) p->onebuffer = 5;
    }
    // Filled in the first step and not in create, so that a default_time set after create is used.
    if (!timer_set) {
        timer_set = true;
        timer = default_time * timefactor;
    }
    if (active == 1 && traffic_runs()) {
        // Frozen along with the traffic, so a scene that halts the cars uses up none of the time.
        timer -= 1;
        if (timer <= 0) run_out();
    }
    if (clear_traffic) {
        const double bottom = cameray() + 480 + 100;
        if (eng::exists<obj_traffic_car>()) {
            // Moves the cars itself, downwards and at full myspeed whatever their walkdir, even
            // while traffic is halted. The flag drops in a later step that finds no car left.
            eng::with<obj_traffic_car>([&](obj_traffic_car& c) {
                c.y += c.myspeed;
                if (c.y >= bottom) c.instance_destroy();
            });
        } else {
            clear_traffic = false;
        }
    }
    pressbuffer -= 1;
}

void obj_traffic_switch::draw() {
    if (drawing_off()) return;
    eng::draw_sprite_ext(sprite_index, (type == 0 && active == 1) ? 1 : 0, x, y, 2, 2, 0, eng::c_white, 1);
    eng::Color col = 8421504;
    if ((type == 1 && active == 1) || (type == 2 && clear_traffic)) col = 65280;
    if (type == 0 && active == 1) col = 255;
    eng::draw_sprite_ext(spr("spr_trafficswitch_symbol"), type, x, y, 2, 2, 0, col, 1);
    if (type != 2) {
        // Shows the count rounded up, so it reads 0 only when time is out: with a timefactor of
        // 30, a timer of 121 shows 5 and 120 shows 4. The clamp keeps it to one digit.
        const double digit = std::clamp(std::ceil(timer / timefactor), 0.0, 9.0);
        eng::draw_sprite_ext(spr("spr_numbersfontbig"), digit, x + 10, y + 14, 1, 1, 0, col, 1);
    }
}

// ---- The party on the road ----

void obj_roadcrossing::step() {
    // Holds on to a follower's id and searches again only when that instance is gone, so followers
    // who join or are made anew later are picked up.
    auto keep = [](double& slot, const char* name) {
        if (i_ex(slot)) return;
        eng::with<obj_caterpillarchara>([&](obj_caterpillarchara& c) {
            if (!i_ex(slot) && c.name == name) slot = c.id;
        });
    };
    if (eng::exists<obj_caterpillarchara>()) {
        keep(zunka, "zunka");
        keep(akwen, "akwen");
    }
    const bool roads = eng::exists<obj_traffic_road_trigger>();
    obj_mainchara* p = player();
    if (roads) onroad = p && on_road(*p);
    // With no road triggers left, the followers fade back in, or any caught faint would stay that
    // way.
    if (!roads) {
        eng::with<obj_caterpillarchara>([](obj_caterpillarchara& c) {
            if (c.image_alpha < 1) c.image_alpha = std::min(1.0, c.image_alpha + 0.1);
        });
        return;
    }
    // Only these two fade, by 0.1 a step, so about ten steps take them out or bring them back.
    // inst gives null for a missing one, which is skipped.
    for (double id : {zunka, akwen})
        if (eng::Instance* c = inst(id)) {
            if (onroad && c->image_alpha > 0) c->image_alpha = std::max(0.0, c->image_alpha - 0.1);
            if (!onroad && c->image_alpha < 1) c->image_alpha = std::min(1.0, c->image_alpha + 0.1);
        }
}

void obj_controller_ivranaTraffic::create() {
    obj_caterpillarchara* f = first_follower();
    if (!f || f->name != "ivrana") {
        instance_destroy();
        return;
    }
    const double sp = global.flag[velflags::sidebprogress];
    // From 1.5 in the first traffic room, or 1.75 in any room, the road triggers are removed
    // together with this controller, unless sidebfailed is set.
    if (global.flag[velflags::sidebfailed] == 0 && ((in_room("room_dw_city_traffic_1") && sp >= 1.5) || sp >= 1.75)) {
        eng::with<obj_traffic_road_trigger>([](obj_traffic_road_trigger& t) { t.instance_destroy(); });
        instance_destroy();
    }
}

void obj_controller_ivranaTraffic::step() {
    obj_caterpillarchara* f = first_follower();
    const bool iv = f && f->name == "ivrana";
    obj_mainchara* p = player();
    // Set on stepping onto the road and not cleared on leaving it; the figure's own destroy resets
    // it, so the followers stay hidden until the figure has finished.
    if (iv && global.interact == interact::free && p && on_road(*p)) fakeIvranaActive = 1;
    if (fakeIvranaActive == 1 && iv) {
        eng::with<obj_caterpillarchara>([](obj_caterpillarchara& c) { c.visible = false; });
        auto* d = eng::find<obj_ivrana_city_traffic_2>();
        // Made once and found again in later steps. It starts at the follower's place with its
        // sprite, so the exchange does not show as a jump.
        if (!d) {
            d = eng::instance_create<obj_ivrana_city_traffic_2>(f->x, f->y);
            d->sprite_index = int(f->sprite_index);
            if (p) d->image_index = p->image_index;
        }
        fakeIvrana = d->id;
    } else if (iv) {
        eng::with<obj_caterpillarchara>([](obj_caterpillarchara& c) { c.visible = true; });
    }
}

void obj_ivrana_city_traffic_2::create() {
    image_xscale = image_yscale = 2;
    image_speed = 0;
    idealX = x;
    idealY = y;
}

void obj_ivrana_city_traffic_2::step() {
    if (!i_ex(mycater))
        eng::with<obj_caterpillarchara>([&](obj_caterpillarchara& c) {
            if (!i_ex(mycater) && c.name == "ivrana") mycater = c.id;
        });
    // The share of the remaining gap closed in each step, growing by 0.08 to 1. A gap of 100
    // becomes 92, then about 77, and from the thirteenth step the figure keeps exactly to its
    // target.
    idealPositionProgress = std::min(1.0, idealPositionProgress + 0.08);
    obj_mainchara* p = player();
    const bool road = p && on_road(*p);
    // Starting again from 0 whenever the road is entered or left turns a jump into a glide.
    if (road != stickToVrell) idealPositionProgress = 0;
    stickToVrell = road;
    if (stickToVrell && p) {
        idealX = p->x - 4;
        if (in_room("room_dw_city_traffic_3")) {
            if (p->y > p->yprevious) pos = "down";
            if (p->y < p->yprevious) pos = "up";
            // Changing between up and down moves the target by 60 pixels, from one side of the
            // player to the other, so the easing starts afresh.
            if (pos != prevpos) idealPositionProgress = 0;
            idealY = pos == "up" ? p->y + 30 : p->y - 30;
            prevpos = pos;
        } else {
            idealY = p->y + 30;
            if (in_room("room_dw_city_traffic_1")) idealY = std::clamp(double(idealY), 0.0, 262.0);
            if (in_room("room_dw_city_traffic_2")) idealY = std::clamp(double(idealY), 0.0, 222.0);
        }
        const double ox = x;
        x += (idealX - x) * idealPositionProgress;
        y += (idealY - y) * idealPositionProgress;
        image_index = p->image_index;
        // Chosen by the figure's own movement, not the player's; with no sideways movement the
        // last sprite stays.
        if (x < ox) sprite_index = spr("spr_ivrana_cower_left");
        if (x > ox) sprite_index = spr("spr_ivrana_cower_right");
    } else if (eng::place_meeting<obj_triggervolume>(*this, x, y)) {
        // Off the road but still inside a trigger volume, it walks up 8 pixels a step until clear,
        // and only then hands over to the real follower.
        y -= 8;
    } else {
        // The follower takes over at this exact spot. If it no longer exists, the figure is
        // destroyed all the same.
        if (auto* c = eng::get<obj_caterpillarchara>(int(mycater))) {
            c->x = x;
            c->y = y;
            c->visible = true;
            scr_caterpillar_interpolate(*c);
        }
        instance_destroy();
        return;
    }
    scr_depth(*this);
}

void obj_ivrana_city_traffic_2::destroy() {
    // Runs after a crossing and after a hit alike. If the flag stayed at 1, the controller would
    // hide the followers and make a new figure in its next step.
    eng::with<obj_controller_ivranaTraffic>([](obj_controller_ivranaTraffic& c) { c.fakeIvranaActive = 0; });
    eng::with<obj_caterpillarchara>([](obj_caterpillarchara& c) { c.visible = true; });
}
