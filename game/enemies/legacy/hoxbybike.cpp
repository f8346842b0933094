/*
 * Runs the bike ride that is the old boss's attack, and fills the global state for a test battle.
 * In the bullet phase the boss creates a bike, hides itself and sets either lcon or racecon to 1,
 * which picks the loop or the race. The bike's step advances that state machine one frame at a
 * time until it raises endcon; finish() then shows the boss again and destroys the bike. Both
 * rides share ang, the lean that is drawn negated, and orx and ory, the place the ride returns to.
 */
#include "game/enemies/legacy/hoxbybike.h"

#include <algorithm>
#include <cmath>
#include "engine/base/mathx.h"
#include "engine/base/random.h"
#include "engine/core/world.h"
#include "engine/render/draw.h"
#include "game/battle/damage.h"
#include "game/battle/obj_battlecontroller.h"
#include "game/battle/present/dmgwriter.h"
#include "game/battle/present/heart.h"
#include "game/battle/turns.h"
#include "game/core/sound.h"
#include "game/core/view.h"
#include "game/items/item_tables.h"
#include "game/screen/afterimages.h"
#include "game/state/globals.h"
#include "game/util/names.h"

VEL_REGISTER(obj_hoxbybike) {}
VEL_REGISTER(obj_hoxbyboss) {}
VEL_REGISTER(obj_hoxbyboss3) {}
VEL_REGISTER(obj_zunkaenemy) {}
VEL_REGISTER(obj_zunkaandhoxby_event) {}
VEL_REGISTER(obj_initializer) {}

namespace {

// Moves v towards goal by at most `by` and stops exactly on it, so a lean cannot swing back and
// forth around its goal: 130 towards 135 by 10 gives 135.
double toward(double v, double goal, double by) {
    return v < goal ? std::min(goal, v + by) : std::max(goal, v - by);
}

}  // namespace

// Assumes slot 0 holds character 1, since it reads hp[1] without looking the slot up. With 90 max
// HP, 45 left gives 15, while 46 left gives base.
double obj_hoxbybike::weak_damage(double target, double base) {
    if (target == 0 && global.hp[1] <= global.maxhp[1] / 2) return std::ceil(global.hp[1] / 3);
    return base;
}

void obj_hoxbybike::create() {
    sprite_index = spr("spr_hoxbybike");
    image_xscale = image_yscale = 2;
    image_speed = 0.25;
    grazepoints = 10;
    timepoints = 0;
    target = 0;
    inv = 60;
    damage = 20;
    destroyonhit = 0;
    // The quarter test must come first, because HP that low also passes the half test. With 90 max
    // HP, 22 left gives 5, 45 gives 10 and 46 keeps 20.
    if (global.hp[1] <= global.maxhp[1] / 4)
        damage = 5;
    else if (global.hp[1] <= global.maxhp[1] / 2)
        damage = 10;
    // The race's vertical band, fixed from where the view stands at creation; race_run turns the
    // bike 10 pixels inside each edge.
    topy = cameray() + 120;
    bottomy = cameray() + 250;
}

void obj_hoxbybike::spade() {
    snd_play(46);
    // During the loop image_angle is -ang, so this is ang - 20. At a lean of 45 it is 25, and the
    // spade starts 40 pixels from the bike at 205 degrees.
    const double a = -image_angle - 20;
    auto* b = eng::instance_create<obj_regularbullet>(x + eng::lengthdir_x(40, a + 180),
                                                      y + eng::lengthdir_y(40, a + 180));
    b->depth = depth + 1;
    b->sprite_index = spr("spr_spadebullet");
    // With no heart on the field, the spade aims at the bike's own position instead.
    double hx = x, hy = y;
    if (const obj_heart* h = eng::find<obj_heart>()) {
        hx = h->x + h->sprite_width() / 2;
        hy = h->y + h->sprite_height() / 2;
    }
    b->motion_set(eng::point_direction(b->x, b->y, hx, hy), 4);
    // Negative friction speeds the spade up: it starts at 4 and gains 0.4 a step.
    b->friction = -0.4;
    b->image_angle = b->direction();
    b->timepoints = 0;
    b->target = target;
    b->damage = weak_damage(target, damage);
}

// lcon goes 1, 1.5, 2, then 5 to 11, and back to 0. The states up to 2 return early, so the spade
// timer and the closing angle lines apply only once the bike is riding.
void obj_hoxbybike::loop_run() {
    const double vx = camerax(), vy = cameray();
    if (lcon == 1) {
        orx = x;
        ory = y;
        ang = 0;
        ltimer = btimer = shrinktimer = 0;
        lcon = 1.5;
        return;
    }
    if (lcon == 1.5) {
        if (++ltimer >= 10) {
            snd_play(154);
            ltimer = 0;
            lcon = 2;
        }
        return;
    }
    if (lcon == 2) {
        ltimer += 1;
        set_hspeed(5 * std::sin(ltimer / 3));
        double ys = 2 - std::sin(ltimer / 5);
        if (ltimer > 4) {
            shrinktimer += 1;
            // The wobble keeps its full size for eight frames and then dies down: at shrinktimer
            // 10 it is scaled by 0.8.
            ys = 2 - std::sin(ltimer / 5) * std::min(1.0, 8 / shrinktimer);
        }
        image_yscale = ys;
        if (ltimer > 7) image_angle = image_angle - std::abs(std::sin(ltimer / 5)) * 4;
        ang = -image_angle;
        // Waits for the sine to come back near zero, so the stretch ends close to the normal scale
        // of 2. That happens at ltimer 16, where sin(3.2) is about -0.058; a limit much tighter
        // than 0.06 would miss this frame.
        if (ltimer > 4 && std::abs(std::sin(ltimer / 5)) <= 0.06) {
            image_yscale = 2;
            motion_set(180, 4);
            lcon = 5;
        }
        return;
    }
    // btimer advances only in states 6 to 9, because the range test short-circuits the increment.
    // A spade therefore leaves on every tenth frame of those sides.
    if (lcon >= 6 && lcon <= 9 && std::fmod(++btimer, 10) == 0) spade();
    if (lcon == 5) {
        set_speed(std::min(16.0, speed() + 2));
        ang = std::min(45.0, ang + 4);
        if (x < vx + 80) lcon = 6;
    } else if (lcon == 6) {
        ang = std::min(135.0, ang + 10);
        if (x <= vx + 5) {
            set_direction(90);
            lcon = 7;
        }
    } else if (lcon == 7) {
        // The lean for the next corner starts 75 pixels before the turn. State 8 opens with the
        // same goal of 225, so a lean left unfinished here carries on along the top; the later
        // sides hand over in the same way.
        ang = toward(ang, y < vy + 80 ? 225 : 135, 10);
        if (y <= vy + 5) {
            set_direction(0);
            lcon = 8;
        }
    } else if (lcon == 8) {
        ang = toward(ang, x >= vx + 540 ? 315 : 225, 10);
        if (x >= vx + 630) {
            set_direction(270);
            lcon = 9;
        }
    } else if (lcon == 9) {
        ang = toward(ang, y >= ory - 70 ? 360 : 315, 10);
        if (y >= ory - 5) {
            // Snaps away the overshoot of a 16-pixel step, so the last leg runs exactly along the
            // starting height.
            y = ory;
            set_direction(180);
            lcon = 10;
        }
    } else if (lcon == 10) {
        ang = 0;
        if (x <= orx) {
            set_speed(0);
            x = orx;
            ltimer = 0;
            lcon = 11;
        }
    } else if (lcon == 11) {
        sprite_index = spr("spr_hoxbybike_l");
        ltimer += 1;
        // Bullets stop being active before they fade. Frames 25 to 30 take off 0.2 each, 1.2 in
        // all, enough to clear a full alpha of 1.
        if (ltimer >= 25)
            eng::with<obj_regularbullet>([](obj_regularbullet& b) {
                b.active = 0;
                b.image_alpha -= 0.2;
            });
        if (ltimer >= 30) {
            lcon = 0;
            endcon = 1;
        }
    }
    if (lcon >= 5 && lcon <= 10) image_angle = -ang;
    // On the frame that enters state 10, ang still holds the last side's lean, so the level angle
    // has to be forced after the general assignment.
    if (lcon == 10) image_angle = 0;
}

void obj_hoxbybike::race_run() {
    // The partner is looked up again from its id each frame rather than kept as a pointer, and
    // each use allows for there being none.
    eng::Instance* partner = inst(s);
    if (racecon == 1) {
        partner = eng::find<obj_zunkaenemy>();
        s = partner ? partner->id : eng::noone;
        if (partner) sy = partner->y;
        orx = x;
        ory = y;
        set_vspeed(eng::irandom(1) == 0 ? -14 : 14);
        maxr = 15 + eng::random(25);
        rtimer = 0;
        racecon = 2;
        return;
    }
    rtimer += 1;
    if (racecon == 2) {
        if (partner && partner->y > -20) partner->y -= 10;
        // With the view's top at 0, the bike turns down at 130 and up at 240. It bounces between
        // them until rtimer reaches maxr, a random wait of 15 to 40 frames.
        if (y <= topy + 10) set_vspeed(12);
        if (y >= bottomy - 10) set_vspeed(-12);
        if (rtimer >= maxr) {
            set_speed(0);
            rtimer = 0;
            racecon = 3;
        }
    } else if (racecon == 3) {
        if (rtimer == 5 || rtimer == 10) {
            snd_play(174);
            auto* n = eng::instance_create<obj_afterimage_grow>(x - 60, y - 40);
            n->sprite_index = spr("spr_hoxbynoise");
        }
        if (rtimer == 25) {
            snd_play(186);
            set_hspeed(-20);
            rtimer = 0;
            racecon = 4;
        }
    } else if (racecon == 4) {
        if (partner && partner->y < sy) partner->y = std::min(sy, partner->y + 10);
        // rtimer restarted at 0 on the charge, so the lean grows faster each frame: 6, 14, 24, 36,
        // then 50, where it is capped.
        ang = std::min(50.0, ang + 2 * rtimer + 4);
        image_angle = -ang;
        if (x < camerax() - 40) {
            // Once off the left edge, the bike re-enters from beyond the right at its old height.
            // Clearing the whole speed first drops any other motion before the slower run back.
            x = camerax() + 740;
            y = ory;
            ang = 0;
            image_angle = 0;
            set_speed(0);
            set_hspeed(-12);
            racecon = 5;
        }
    } else if (racecon == 5) {
        if (x <= orx + 5) {
            set_speed(0);
            x = orx;
            racecon = 0;
            endcon = 1;
        }
    }
}

void obj_hoxbybike::finish() {
    global.turntimer = 2;
    eng::with<obj_hoxbyboss>([](obj_hoxbyboss& h) {
        h.visible = true;
        // turns was raised when the ride began, so this first holds as the fourth ride ends, which
        // is the second race.
        if (h.turns >= 4) {
            h.con = 1;
            eng::with<obj_battlecontroller>([](obj_battlecontroller& c) { c.noreturn = 1; });
        }
    });
    eng::with<obj_hoxbyboss3>([](obj_hoxbyboss3& h) { h.visible = true; });
    instance_destroy();
}

void obj_hoxbybike::step() {
    eng::with<obj_hoxbyboss>([](obj_hoxbyboss& h) {
        if (h.compliment >= 3) eng::with<obj_dmgwriter>([](obj_dmgwriter& d) { d.spec = 1; });
    });
    if (lcon != 0) loop_run();
    if (racecon != 0) race_run();
    // Tested after both rides, so the frame that raises endcon also ends the wave.
    if (endcon == 1) finish();
}

void obj_hoxbybike::user_event(int n) {
    // Damage is worked out again from current HP before the base handler runs, as HP may have
    // changed since the bike was created.
    if (n == 5) damage = weak_damage(target, damage);
    obj_collidebullet::user_event(n);
}

// ---- Hoxby ----

void obj_hoxbyboss::create() {
    obj_baseenemy::create();
    idlesprite = spr("spr_hoxbybike");
    sprite_index = int(idlesprite);
}

void obj_hoxbyboss::step() {
    // The template talks and acts; the wave is always the bike, a loop and a race in turn.
    const size_t me = slot();
    // attacked is set below, so the later frames of the same bullet phase do not create a second
    // bike.
    if (global.monster[me] == 1 && scr_isphase("bullets") && attacked == 0) {
        auto* b = eng::instance_create<obj_hoxbybike>(x, y);
        (bikeride == 0 ? b->lcon : b->racecon) = 1;
        bikeride = 1 - bikeride;
        visible = false;
        turns += 1;
        scr_turntimer(900);
        attacked = 1;
    }
    obj_baseenemy::step();
}

// ---- The test battle's set-up ----

void obj_initializer::create() {
    // The older test battle's numbers: both fonts carry the signs, the gold one too.
    const char* glyphs = "0123456789+-%";
    // Characters pair with the sprite's frames in order, 0 to 9 first and then the signs, so the
    // string must match the frame order.
    global.damagefont = eng::font_add_sprite(spr("spr_numbersfontbig"), glyphs, true, 0);
    global.damagefontgold = eng::font_add_sprite(spr("spr_numbersfontbig_gold"), glyphs, true, 0);
    global.fighting = 0;
    // These are character numbers, the same ones that index hp, charname and spell below. The
    // third slot stays 0, so character 3 gets stats without joining the party.
    global.char_[0] = 1;
    global.char_[1] = 2;
    global.char_[2] = 0;
    global.gold = 0;
    global.xp = 0;
    global.inv = 0;
    global.invc = 1;
    for (size_t i = 0; i < 3; ++i) {
        global.charauto[i] = 0;
        global.charmove[i] = 0;
        global.charcantarget[i] = 0;
        global.chardead[i] = 0;
    }
    global.charauto[3] = 0;
    // Common defaults for all four entries; the individual values must come after this loop or it
    // would overwrite them.
    for (size_t c = 0; c < 4; ++c) {
        global.hp[c] = 200;
        global.maxhp[c] = 250;
        global.at[c] = 10;
        global.df[c] = 0;
        global.mag[c] = 0;
        global.spell[c].fill(0);
    }
    global.charname[0] = " ";
    global.charname[1] = "Vrell";
    global.charname[2] = "Zunka";
    global.charname[3] = "Akwen";
    global.hp[0] = global.maxhp[0] = 0;
    global.hp[1] = global.maxhp[1] = 90;
    global.at[1] = 10;
    global.hp[2] = global.maxhp[2] = 120;
    global.at[2] = 14;
    global.mag[2] = 1;
    global.hp[3] = global.maxhp[3] = 70;
    global.at[3] = 8;
    global.mag[3] = 12;
    global.spell[2][0] = 4;
    global.spell[3][0] = 2;
    scr_spellinfo_all();
    for (size_t i = 0; i < 12; ++i) global.item[i] = 1;
    global.item[12] = 0;
    scr_iteminfo_all();
    global.tension = 500;
    global.maxtension = 1000;
    for (size_t i = 0; i < 3; ++i) {
        global.monster[i] = 1;
        global.monstername[i] = "Known Quantity";
        global.monstertype[i] = 1;
        global.monsterat[i] = 3;
        global.monsterdf[i] = 2;
        global.monsterhp[i] = global.monstermaxhp[i] = 20;
    }
    global.bmenuno = 0;
    for (auto& row : global.bmenucoord) row.fill(0);
    global.myfight = 0;
    global.mnfight = 0;
    eng::draw_set_colour(eng::c_white);
    global.fc = 2;
    global.fe = 0;
    global.typer = 3;
    global.msc = 0;
    global.darkzone = 1;
    // Its small faces rise slowly in purple; the second slides in fast from the right in white.
    for (size_t k = 0; k < 10; ++k) {
        global.smdir[k] = 90;
        global.smspeed[k] = 2;
        global.smsprite[k] = spr("spr_face_test_a");
        global.smalarm[k] = 20;
        global.smtype[k] = 0;
        global.smxx[k] = 100;
        global.smyy[k] = 110;
        global.smcolor[k] = eng::make_color_rgb(128, 0, 128);
        global.smstring[k] = " ";
    }
    // Entry 1 was also written by the loop above, so its own values have to follow it.
    global.smalarm[1] = 15;
    global.smyy[1] = 70;
    global.smxx[1] = 700;
    global.smdir[1] = 180;
    global.smspeed[1] = 40;
    global.smtype[1] = 3;
    global.smsprite[1] = spr("spr_face_test_b");
    global.smcolor[1] = eng::c_white;
    for (auto& m : global.msg) m = "%%";
}

// This draws nothing itself; it changes the shared draw colour, which later drawing inherits until
// something sets another.
void obj_initializer::draw() { eng::draw_set_colour(eng::Color(eng::irandom(59999))); }
