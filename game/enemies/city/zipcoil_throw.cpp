// The "ThrowWire" minigame: the thrower's sweeping aim, the plugs on the wires and Vrell's
// flight. Also the double wire enemy's snake laser.
#include <cmath>
#include <string>

#include "engine/assets/sprite_index.h"
#include "engine/base/mathx.h"
#include "engine/base/random.h"
#include "engine/core/world.h"
#include "engine/render/draw_basic.h"
#include "engine/render/draw_sprite.h"
#include "game/battle/battletext.h"
#include "game/battle/present/growtangle.h"
#include "game/battle/present/heart.h"
#include "game/battle/present/heroes.h"
#include "game/core/input.h"
#include "game/core/sound.h"
#include "game/core/view.h"
#include "game/enemies/city/zipcoil.h"
#include "game/screen/afterimages.h"
#include "game/state/globals.h"
#include "game/text/msg.h"
#include "game/text/obj_writer.h"
#include "game/util/tweens.h"
#include "game/text/line_key.h"

VEL_REGISTER(obj_zipzipcoil_laserbullet) {}

namespace {
txt::LineKey key(int n) { return txt::line_key("obj_zipcoil_vrellthrown_slash_Step_0_line_", n); }

// Gives the first wire whose acting is 3, or null if there is none, so callers must test the
// result. The !found test keeps a later match from replacing the first.
obj_zipcoil_enemy* acting_wire() {
    obj_zipcoil_enemy* found = nullptr;
    eng::with<obj_zipcoil_enemy>([&](obj_zipcoil_enemy& w) {
        if (!found && w.acting == 3) found = &w;
    });
    return found;
}
}  // namespace

// ---- the thrower ------------------------------------------------------------------------

void obj_zipcoil_throwvrell::create() {
    sprite_index = eng::sprite_find("spr_zipcoil_throwvrell");
    image_xscale = image_yscale = 2;
    image_speed = 0;
    // The launch point is taken from the camera once. The preview, the arrow and Vrell's start all
    // use it, so they stay lined up.
    kx = camerax() + 184;
    ky = cameray() + 170;
    depth = -20;
}

void obj_zipcoil_throwvrell::step() {
    if (throwcon == 1) {
        if (throwready == 0) angle += anglespeed;
        if (angle >= 42) anglespeed = -2;
        if (angle <= -2) anglespeed = 2;
    }
    // Nothing here puts throwready back to 0, so a second press does nothing. Clearing the writers
    // matters later too, because the flight waits for them to be gone before it ends the act.
    if (button3_p() && throwready == 0) {
        activatethrow = 1;
        eng::with<obj_writer>([](obj_writer& w) { w.instance_destroy(); });
    }
    if (activatethrow == 1) {
        throwready = 1;
        activatethrow = 0;
        image_index = 0;
        image_speed = 0.5;
        angledraw = 0;
        throwcon = 2;
        snd_play_name("snd_zipcoil_throw");
        auto* v = eng::world().create<obj_zipcoil_vrellthrown>(kx, ky);
        v->motion_set(angle, mypower);
        v->image_angle = angle;
        v->gravity = vrellgrav;
        v->gravity_direction = 270;
    }
    if (throwcon == 2 && image_index >= 5) {
        image_index = 5;
        image_speed = 0;
    }
    // Triangular numbers give the preview its fall: entries 0, 1 and 2 become 1, 3 and 6, and
    // entry 22 becomes 276. draw() reads up to index 22, so vrellyoff needs at least 23 entries.
    if (angledraw == 1)
        for (size_t j = 0; j < vrellyoff.size(); ++j) vrellyoff[j] = double((j + 1) * (j + 2)) / 2;
}

void obj_zipcoil_throwvrell::draw() {
    draw_self();
    if (angledraw != 1) {
        throwalpha = 0;
        return;
    }
    throwalpha = std::min(1.0, throwalpha + 0.125);
    eng::draw_set_colour(eng::Color(0xFF7F7F));
    eng::draw_set_alpha(throwalpha);
    // Point j lies 30 * j pixels along the aim and is lowered by its offset, so at angle 0 point 2
    // is at kx + 60, ky + 6. Changing mypower or vrellgrav alters the flight but not these dots.
    auto p = [&](int j, double& px, double& py) {
        px = kx + 30 * eng::dcos(angle) * j;
        py = ky - 30 * eng::dsin(angle) * j + vrellyoff[size_t(j)];
    };
    for (int j = 0; j <= 22; j += 2) {
        double ax, ay, bx, by;
        p(j, ax, ay);
        eng::draw_circle(ax, ay, 4, false);
        if (j + 2 <= 22) {
            p(j + 2, bx, by);
            eng::draw_line_width(ax, ay, bx, by, 2);
        }
    }
    eng::draw_set_alpha(1);
    eng::draw_sprite_ext(eng::sprite_find("spr_zipcoil_throwarrow"), 0, kx, ky, 2, 2, angle, eng::Color(0x0000FF), 1);
    eng::draw_set_colour(eng::c_white);
}

// ---- the targets ------------------------------------------------------------------------

void obj_zipcoil_throwtarget::create() {
    sprite_index = eng::sprite_find("spr_zipcoil_throwtarget");
    image_xscale = image_yscale = 2;
    image_speed = 0.2;
    yy = y - 120;
    t = eng::random(360);
    increment = eng::random_range(3.8, 4.2);
    for (int i = 0; i < 2; ++i) {
        t = std::fmod(t + increment, 360);
        place();
    }
}

void obj_zipcoil_throwtarget::place() {
    y = yy + amplitude * eng::dsin(t);
    // x is worked out from y, so y must be set first. The plug slides on a slant, one pixel left
    // for each 3.375 down; 120 below the camera's top gives about xstart - 17.6.
    x = xstart - (y - cameray() + 0.1) / 3.375 + 18;
}

void obj_zipcoil_throwtarget::step() {
    if (con == 1) {
        timer += 1;
        t = std::fmod(t + increment, 360);
        place();
    } else if (con == 5) {
        if (auto* s = eng::world().create<obj_slashEffect>(x, y)) s->image_angle = image_angle + 45;
        scr_afterimage_cut(*this);
        instance_destroy();
    }
}

// ---- Vrell in flight --------------------------------------------------------------------

void obj_zipcoil_vrellthrown::create() {
    sprite_index = eng::sprite_find("spr_zipcoil_vrellthrown");
    image_xscale = image_yscale = 2;
    xx = camerax();
    yy = cameray();
    depth = -30;
}

void obj_zipcoil_vrellthrown::on_target(obj_zipcoil_throwtarget& t) {
    // The first test stops one plug from counting twice, and the second ignores contacts on the
    // run back in. con stays 0 after a hit, so one throw can still hit another plug.
    if (t.collided != 0 || con != 0) return;
    msgsetloc(0, "* The wire greatly loosened!/%", key(1));
    snd_play_name("snd_zipcoil_laser");
    // The mercy goes to the wire that made this plug, while the text is shown through the wire
    // being acted on. The 50 is assigned, not added.
    if (auto* w = eng::get<obj_zipcoil_enemy>(int(t.maker))) w->mercyaccumulated = 50;
    t.con = 5;
    if (obj_zipcoil_enemy* w = acting_wire()) scr_battletext_default(*w);
    t.collided = 1;
    collided = 1;
}

void obj_zipcoil_vrellthrown::step() {
    obj_herovrell* home = eng::find<obj_herovrell>();
    if (con == 0) {
        image_angle = direction();
        // The limits are measured from the camera position saved at creation. Gravity and speed
        // are cleared before the jump to the left side, or the run home would carry the old
        // motion.
        if (x > xx + 700 || y < yy - 40) {
            gravity = 0;
            set_speed(0);
            x = xx - 40;
            y = home ? home->y : yy + 200;
            if (home) sprite_index = int(home->idlesprite);
            image_angle = 0;
            set_hspeed(20);
            con = 10;
        }
        return;
    }
    if (con == 10) {
        timer += 1;
        if (x >= (home ? home->x : xx + 100) - 10) {
            set_hspeed(0);
            if (collided == 0) {
                msgsetloc(0, "* Vrell sailed right past the plugs.../%", key(2));
                if (obj_zipcoil_enemy* w = acting_wire()) scr_battletext_default(*w);
            }
            // The standing heroes appear in the same step as this sprite hides. The object itself
            // stays alive unseen, to wait for the text and then pass control back to the wire.
            eng::with<obj_herovrell>([](obj_herovrell& v) { v.visible = true; });
            eng::with<obj_herozunka>([](obj_herozunka& z) { z.visible = true; });
            visible = false;
            eng::with<obj_zipcoil_throwtarget>([](obj_zipcoil_throwtarget& t) { t.instance_destroy(); });
            eng::with<obj_zipcoil_throwvrell>([](obj_zipcoil_throwvrell& t) { t.instance_destroy(); });
            con = 11;
        }
        return;
    }
    if (con == 11 && !eng::exists<obj_writer>()) {
        if (obj_zipcoil_enemy* w = acting_wire()) w->actcon = 15;
        instance_destroy();
    }
}

// ---- the snake laser --------------------------------------------------------------------

void obj_zipzipcoil_laserbullet::create() {
    scr_bullet_init(*this);
    sprite_index = eng::sprite_find("spr_zipzipcoil_laserbullet");
    image_xscale = 5;
    image_yscale = 0.8;
    image_speed = 0;
    destroyonhit = 0;
    grazepoints = 4;
    active = 0;
    tailx = targetx = x;
    taily = targety = y;
}

void obj_zipzipcoil_laserbullet::step() {
    const double vx = camerax(), vy = cameray();
    obj_growtangle* box = eng::find<obj_growtangle>();
    const double bx = box ? box->x : vx + 320, by = box ? box->y : vy + 170;
    if (init == 0) {
        init = 1;
        active = 1;
        if (attackdirection == 1) {
            targety = by + eng::random_range(-70, 70);
        } else {
            targety = attackdirection == 0 ? by - 100 : by + 100;
            set_direction(attackdirection == 0 ? 90 : 270);
            image_angle = direction();
        }
        if (targety == y) finalpoint = 2;
    }
    // Moves v by at most step and lands exactly on the goal: 10 towards 14 by 6 gives 14, not 16.
    // The == tests against targetx and targety depend on this.
    auto toward = [](auto& v, double to, double step) {
        const double cur = v;
        if (cur < to) v = std::min(to, cur + step);
        else if (cur > to) v = std::max(to, cur - step);
    };
    const double d = eng::point_distance(x, y, tailx, taily);
    // The tail follows while the head pauses or is 100 or more ahead, which limits the length.
    // nextpoint advances only when the countdown is over and the gap, measured before this move,
    // is at most 20, so the pause must let the tail catch up at laserspeed.
    if (lasertimer > 0 || d >= 100) {
        toward(tailx, x, laserspeed);
        toward(taily, y, laserspeed);
        lasertimer -= 1;
        if (lasertimer <= 0 && d <= 20) {
            nextpoint += 1;
            if (attackdirection == 1) {
                // The final point is tested first, so when finalpoint is 2 the laser leaves
                // straight past the left edge without stopping at the box.
                if (nextpoint == finalpoint) targetx = vx - 80;
                else if (nextpoint == 2) targetx = bx + 100;
            }
        }
    }
    if (lasertimer <= 0) {
        double hx = 0, hy = 0;
        const bool heart = heart_centre(hx, hy);
        // targetx moves with x, which keeps this branch chosen. With x 330, the heart at 305 and
        // speed 10, 310 is still right of the heart, so x becomes 320; then 300 is not, so x snaps
        // to 305 and waits before the dive. Without a heart it keeps crawling.
        if (attackdirection != 1 && nextpoint == 2 && x == targetx && y == targety) {
            // Along the box's edge until level with the heart's column.
            if (heart && x - 20 <= hx) {
                x = hx;
                targetx = hx;
                targety = attackdirection == 0 ? vy + 500 : vy - 80;
                set_direction(attackdirection == 0 ? 270 : 90);
                image_angle = direction();
                lasertimer = 15;
            } else {
                x -= laserspeed;
                targetx = x;
                image_angle = 180;
            }
        } else if (x != targetx || y != targety) {
            const double ox = x, oy = y;
            toward(x, targetx, laserspeed);
            toward(y, targety, laserspeed);
            if (x != ox || y != oy) image_angle = eng::point_direction(ox, oy, x, y);
            if (x == targetx && y == targety) lasertimer = attackdirection == 1 ? 15 : 5;
        }
    }
    // The graze mark is cleared on the sixth step, so one laser can be grazed again.
    if (grazed == 1) {
        grazeclear += 1;
        if (grazeclear > 5) {
            grazed = 0;
            grazeclear = 0;
        }
    }
}

void obj_zipzipcoil_laserbullet::draw() {
    if (nextpoint > finalpoint && x == tailx && y == taily) {
        instance_destroy();
        return;
    }
    image_yscale = (laserwidth - 4) / 10;
    // Timer values 15 and 14 give the big head, 13 and 12 the small one, so it pulses every two
    // steps. The white pass is 2 pixels smaller on each side, which leaves a coloured rim.
    const bool big = std::fmod(std::fabs(lasertimer), 4) > 1;
    eng::draw_set_colour(eng::Color(0xFF8080));
    eng::draw_circle(x, y, lasertimer > 0 ? laserwidth + (big ? 5 : 4) : laserwidth / 2 + 2, false);
    eng::draw_circle(tailx, taily, laserwidth / 2 + 2, false);
    eng::draw_line_width(x, y, tailx, taily, laserwidth + 4);
    eng::draw_set_colour(eng::c_white);
    eng::draw_line_width(x, y, tailx, taily, laserwidth);
    eng::draw_circle(x, y, lasertimer > 0 ? laserwidth + (big ? 3 : 2) : laserwidth / 2, false);
    eng::draw_circle(tailx, taily, laserwidth / 2, false);
}
