/*
 * Runs the boss's heart from the opening of the chest to its closing. The intro waits 40 steps,
 * swaps the chest sprite and creates the heart and the glass shards. The heart then cycles through
 * con: out, back, a hidden pause, and out again, until its flights or its health run out. Its
 * destroy event is the single way back: it sends the hands off, puts the intro into its closing
 * phase and cuts the turn timer. The intro then rewinds the shards and restores the sprites it
 * saved at creation.
 */
#include "game/bosses/finalform/attacks/heartattack.h"

#include <cmath>
#include "engine/base/mathx.h"
#include "engine/base/random.h"
#include "engine/core/world.h"
#include "engine/render/draw_basic.h"
#include "engine/render/draw_sprite.h"
#include "game/battle/obj_battlecontroller.h"
#include "game/battle/present/heart.h"
#include "game/battle/present/yheart.h"
#include "game/bosses/finalform/attacks/heads.h"
#include "game/bosses/finalform/finalform.h"
#include "game/core/find.h"
#include "game/core/sound.h"
#include "game/state/globals.h"
#include "game/util/names.h"

VEL_REGISTER(obj_jneo_heartattack_intro) {}
VEL_REGISTER(obj_jneo_heartattack) {}
VEL_REGISTER(obj_jneo_heartattack_glass_shard) {}
VEL_REGISTER(obj_jneo_sine_hand_controller) {}
VEL_REGISTER(obj_jneo_sine_hand) {}
VEL_REGISTER(obj_jneo_heart_defeated_fx) {}

namespace {
void hands_leave() {
    eng::with<obj_jneo_sine_hand_controller>([](obj_jneo_sine_hand_controller& c) { c.instance_destroy(); });
    eng::with<obj_jneo_sine_hand>([](obj_jneo_sine_hand& h) { h.con = 1; });
}
void intro_closes() {
    eng::with<obj_jneo_heartattack_intro>([](obj_jneo_heartattack_intro& i) {
        // Both fields go together: closing counts 60 steps from zero, and an old timer value would
        // end it at once.
        i.con = 1;
        i.timer = 0;
    });
}
void glows_gone() {
    eng::with<obj_jneo_biglaser>([](obj_jneo_biglaser& g) {
        if (g._type == 1) g.instance_destroy();
    });
    if (eng::TypeInfo* t = eng::type_find("obj_fyxel_power_up_orb"))
        for (int n = eng::world().count(*t); n > 0; --n)
            if (eng::Instance* o = eng::world().find(*t, 0)) o->instance_destroy();
}
}  // namespace

// ---- the intro ----

void obj_jneo_heartattack_intro::create() {
    // Saved now because the opening overwrites the chest sprite. Without a boss the sprites stay
    // at -1, which the closing phase takes as nothing to restore.
    if (obj_jubbert_neo_enemy* b = jneo::boss()) {
        chestoriginx = b->partx[4];
        chestoriginy = b->party[4];
        chestsprite = b->partsprite[4];
        headsprite = b->partsprite[5];
    }
}

void obj_jneo_heartattack_intro::step() {
    timer += 1;
    obj_jubbert_neo_enemy* b = jneo::boss();
    if (con == 0) {
        if (timer == 40) {
            if (b) {
                b->partsprite[4] = spr("spr_jneo_chest_open");
                b->partx[4] = chestoriginx;
                b->party[4] = chestoriginy;
            }
            // The fallback cancels the offsets below, so without a boss the heart appears at the
            // intro's own position.
            const double bx = b ? b->x : x - 40, by = b ? b->y : y - 80;
            eng::world().create<obj_jneo_heartattack>(bx + 40, by + 80);
            const double dirs[4] = {135, 170, 205, 240};
            for (int i = 0; i < 4; ++i) {
                auto* g = eng::world().create<obj_jneo_heartattack_glass_shard>(bx + 40, by + 80);
                g->set_direction(dirs[i]);
                g->image_index = i;
            }
        }
        return;
    }
    // Runs once per closing; repeating it would turn the shards round again on every step.
    if (closing == 0) {
        closing = 1;
        eng::with<obj_jneo_heartattack_glass_shard>([](obj_jneo_heartattack_glass_shard& g) {
            // Relies on the shard still holding its outward direction after friction has stopped
            // it. Its alpha has sunk below 0 by a long wait, so it is reset to 0 for the fade in.
            g.set_direction(g.direction() + 180);
            g.set_speed(6);
            g.friction = 0;
            g.image_alpha = 0;
            g.con = 1;
            g.timer = 0;
        });
        hands_leave();
    }
    if (timer >= 60) {
        if (b) {
            if (chestsprite >= 0) b->partsprite[4] = chestsprite;
            if (headsprite >= 0) b->partsprite[5] = headsprite;
        }
        instance_destroy();
    }
}

void obj_jneo_heartattack_glass_shard::create() {
    sprite_index = spr("spr_jneo_heartattack_glass");
    set_speed(6);
    friction = 0.2;
    image_speed = 0;
    image_xscale = image_yscale = 2;
    image_angle = eng::random(360);
}

void obj_jneo_heartattack_glass_shard::step() {
    timer += 1;
    if (con == 0) {
        // The spin dies away as timer grows: 5 degrees at timer 2, 1 degree at timer 10.
        image_angle += 10 / timer;
        image_alpha -= 0.04;
    } else {
        image_angle -= 10 / std::max(1.0, timer);
        image_alpha += 0.04;
        // The shards all left leftward, so passing xstart on the way back means they are home.
        if (x > xstart) instance_destroy();
    }
}

// ---- the hands ----

void obj_jneo_sine_hand_controller::create() {
    const double right = ffa::vx() + 640, top = ffa::vy(), bottom = ffa::vy() + 480;
    static const double phase[4] = {20, 26, 32, 26};
    for (int row = 0; row < 2; ++row)
        for (int k = 0; k < 19; ++k) {
            // Nineteen hands 35 apart reach from the right edge of the view to 10 from its left.
            // The lower row rests 80 above the bottom, and the upper row is flipped.
            auto* h = eng::world().create<obj_jneo_sine_hand>(right - 35 * k, row == 0 ? bottom - 80 : top - 80);
            h->resty = h->y;
            // Neighbours start 6 apart in siner, so they bob out of step and the pattern repeats
            // every four hands.
            h->siner = phase[k % 4];
            if (row == 1) h->image_yscale = -2;
        }
}

void obj_jneo_sine_hand::create() {
    sprite_index = spr("spr_jneo_sine_hand");
    image_speed = 0;
    image_xscale = image_yscale = 2;
    image_alpha = 0;
    if (obj_battlecontroller* c = eng::find<obj_battlecontroller>()) depth = c->depth + 1;
}

void obj_jneo_sine_hand::step() {
    // Computed from resty, never from the last y, so the bob cannot drift. The sine advances 0.1 a
    // step, about 63 steps for one bob.
    y = resty + 20 * std::sin(siner / 4);
    siner += 0.4;
    if (con == 0) {
        image_alpha = std::min(1.0, image_alpha + 0.04);
    } else {
        image_alpha -= 0.04;
        if (image_alpha < 0) instance_destroy();
    }
}

// ---- the heart ----

void obj_jneo_heartattack::create() {
    obj_jneo_bulletparent::create();
    sprite_index = spr("spr_jneo_heartattack");
    image_speed = 0;
    destroyonhit = 0;
    if (obj_jubbert_neo_enemy* b = jneo::boss()) {
        heart_health = b->heart_health;
        heart_speed_scaling = b->heart_speed_scaling;
        difficulty = b->difficulty;
        attackcount = b->heart_attack_count;
    }
    // Style 2 turns early, at 70 to 73, and shoots while moving; the other styles stop at 152 to
    // shoot.
    movementstyle = difficulty == 0 ? 1 : difficulty;
    motion_set(163 + eng::random(34), 5);
    rand_angle = eng::random(40);
    turndistance = movementstyle == 2 ? 70 + eng::random(3) : 152;
    alarm[1] = 15;
}

void obj_jneo_heartattack::alarm_event(int n) {
    if (n == 1) {
        const double hold = jneo::boss() ? jneo::boss()->heart_turntimer : 1200;
        // Only ever lengthens the turn, so a longer timer already running is kept.
        if (global.turntimer < hold) global.turntimer = hold;
    } else if (n == 0) {
        visible = true;
        // The hidden heart kept moving during the pause, so it is put back on its anchor before
        // the next flight.
        x = xstart;
        y = ystart;
        con = 0;
        shootcon = 0;
        set_direction(162 + eng::random(36));
    }
}

// Fires ten bullets 36 degrees apart; n must be 0 to 2, as it indexes fr. The middle ring is
// turned by 14 degrees to fill gaps, and each later ring gathers speed more slowly. rand_angle
// stays the same through a volley, so the rings line up with each other.
void obj_jneo_heartattack::ring(int n) {
    const double fr[3] = {0.1, 0.09, 0.08};
    for (int k = 0; k < 10; ++k) {
        auto* b = eng::world().create<obj_jneo_heatattack_bullet>(x, y);
        const double a = rand_angle + 36 * k + (n == 1 ? 14 : 0);
        b->selfmove = 0;  // the ring spreads by its own speed and pull
        b->dir = a;
        b->image_angle = a;
        b->motion_set(a, 0.1);
        b->gravity = fr[n];
        b->gravity_direction = a;
        b->image_xscale = b->image_yscale = 1.1;
        b->depth = depth - 1;
        b->damage = damage;
        b->target = target;
    }
}

void obj_jneo_heartattack::clear_wave() {
    eng::with<obj_jneo_guymaker>([](obj_jneo_guymaker& g) { g.instance_destroy(); });
    eng::with<obj_jneo_lilguy>([](obj_jneo_lilguy& g) { g.instance_destroy(); });
    eng::with<obj_jneo_heatattack_bullet>([](obj_jneo_heatattack_bullet& g) { g.instance_destroy(); });
    eng::with<obj_jubbertshot>([](obj_jubbertshot& g) { g.instance_destroy(); });
}

void obj_jneo_heartattack::defeat() {
    con = 3;
    // Cleared along with con, because the end of a volley sets con to 2 and would undo the defeat.
    shootcon = 0;
    set_speed(0);
    if (obj_jubbert_neo_enemy* b = jneo::boss()) b->partmode = 1;
    busterstopped = 1;
    if (global.turntimer > 2) global.turntimer = 37;
    clear_wave();
    glows_gone();
}

void obj_jneo_heartattack::step() {
    shakex = std::max(0.0, shakex - 1);
    shakey = std::max(0.0, shakey - 1);
    // Holds the turn open at 50 until the heart is gone. With attackcount at 0, the flight under
    // way becomes the last one, ending at its next return.
    if (global.turntimer < 51) {
        global.turntimer = 50;
        attackcount = 0;
    }
    const double sc = heart_speed_scaling;
    const double out = movementstyle == 1 ? 0.5 * sc : 0.4 * sc;
    const double back = movementstyle == 1 ? (difficulty == 1 ? -0.3 : -0.7) * sc : -0.6 * sc;
    if (con == 0) {
        set_speed(speed() + out);
        if (eng::point_distance(x, y, xstart, ystart) > turndistance) {
            if (movementstyle == 2) {
                // The speed is left alone here, so the heart coasts outward while con 2 slows it
                // and swings it back. The start at -10 delays the first ring to 16 steps from now.
                con = 2;
                shootcon = 1;
                shoottimer = -10;
            } else {
                // con stays 0 during the volley, so this repeats each step and holds the heart
                // still; the volley's end sets con to 2.
                set_speed(0);
                if (shootcon == 0) {
                    shootcon = 1;
                    shoottimer = 0;
                }
            }
        }
    } else if (con == 2) {
        // The speed goes negative, which brings the heart back along the line it flew out on.
        set_speed(speed() + back);
        if (x > xstart - 12) {
            // Counted on return, so a count of 10 gives ten flights.
            attackcount -= 1;
            if (attackcount > 0) {
                x = xstart;
                y = ystart;
                con = 2.1;
                // Clearing shootcon stops an unfinished volley from setting con back to 2 during
                // the pause.
                shootcon = 0;
                // The return speed is negative, so -20 becomes 8: the next flight starts outward
                // with 40 percent of it.
                set_speed(speed() * -0.4);
                visible = false;
                set_direction(162 + eng::random(36));
                alarm[0] = difficulty == 2 ? 58 : 2;
            } else {
                glows_gone();
                instance_destroy();
                return;
            }
        }
    } else if (con == 3) {
        // Repeated every step, so late arrivals are removed as well.
        clear_wave();
        defeatedtimer += 1;
        image_index = 0;
        if (defeatedtimer == 1)
            for (int i = 0; i < 12; ++i) eng::world().create<obj_jneo_heart_defeated_fx>(x, y)->set_direction(30.0 * i);
        if (defeatedtimer >= 21 && defeatedtimer <= 49) {
            // Covers a tenth of the remaining distance each step, so the heart eases back toward
            // the chest.
            x += (xstart - x) / 10;
            y += (ystart - y) / 10;
        }
        if (defeatedtimer >= 51) {
            image_alpha -= 0.1;
            if (image_alpha < 0) {
                instance_destroy();
                return;
            }
        }
    }
    if (shootcon == 1) {
        if (shoottimer == 0 || shoottimer == 4) image_index = 1;
        if (shoottimer == 2 || shoottimer == 6) image_index = 0;
        shoottimer += 1;
        if (heart_health > 0) {
            if (shoottimer == 6) ring(0);
            if (shoottimer == 11) ring(1);
            if (shoottimer == 16) ring(2);
        }
        if (shoottimer > 23) {
            shootcon = 0;
            con = 2;
            rand_angle = eng::random(40);
        }
    }
}

void obj_jneo_heartattack::end_step() {
    if (difficulty != 1 && difficulty != 2) return;
    obj_jubbert_neo_enemy* b = jneo::boss();
    eng::with<obj_jubbertshot>([](obj_jubbertshot& s) { s.dontexplode = 1; });
    if (!b || busterstopped == 1) return;
    bustertimer += 1;
    // The glow charges for 50 counts before either shot. Restarting at 28 puts the next shot 62
    // counts later, and restarting at -70 puts it 141 later.
    const double start = difficulty == 1 ? 40 : 21, shot = difficulty == 1 ? 90 : 71,
                 restart = difficulty == 1 ? 28 : -70;
    if (bustertimer == start) {
        b->partmode = 3;
        b->aimmode = 2;
        if (auto* g = eng::world().create<obj_jneo_biglaser>(b->x, b->y)) {
            g->_type = 1;
            g->image_angle = b->partrot[1] - 90;
        }
        aim = 1;
    }
    if (aim == 1) {
        b->aimmode = 1;
        if (obj_heart* h = ffa::heart())
            b->armaim = eng::point_direction(b->x + b->partxoff[1], b->y + b->partyoff[1], h->x + 8, h->y + 8) + 90;
        eng::with<obj_jneo_biglaser>([&](obj_jneo_biglaser& g) {
            if (g._type == 1) {
                g.x = b->armendx;
                g.y = b->armendy;
            }
        });
    }
    if (bustertimer == shot) {
        aim = 0;
        eng::with<obj_jneo_biglaser>([](obj_jneo_biglaser& g) {
            if (g._type == 1) g.instance_destroy();
        });
        b->partmode = 4;
        jneo::make("obj_jubbertshot", b->armendx, b->armendy);
        // Too little of the turn is left for another charge, so the cycle ends for good.
        if (global.turntimer < 100) {
            b->partmode = 1;
            busterstopped = 1;
        }
        bustertimer = restart;
    }
    if (difficulty == 2) {
        flyingheadtimer += 1;
        if (flyingheadtimer == 60) eng::world().create<obj_jneo_guymaker>(x, y);
        // Thirty counts cover the spawner's four spawns but not its wave reset, so it is removed
        // after one wave. The next comes 150 counts later.
        if (flyingheadtimer >= 90) {
            eng::with<obj_jneo_guymaker>([](obj_jneo_guymaker& g) { g.instance_destroy(); });
            flyingheadtimer = -90;
        }
    }
}

void obj_jneo_heartattack::shot_hit(obj_yheart_shot& s) {
    // Refusing hits during the pause also matters for alarm 0, which is pending then and would set
    // a defeated heart flying again.
    if (!s.is_alive() || con == 3 || con == 2.1 || !visible) return;
    shakex = shakey = 6;
    const double dmg = ffa::shot_damage(s);
    heart_health -= dmg;
    obj_jubbert_neo_enemy* b = jneo::boss();
    // Each hit also shortens the turn, and damage above 2 takes the larger cut. Once the timer is
    // under 51, step makes the current flight the last.
    global.turntimer -= dmg > 2 ? (b ? b->heart_hurt_timer_reduction_bigshot : 108)
                                : (b ? b->heart_hurt_timer_reduction : 27);
    ffa::hurt_sound();
    ffa::spend(s);
    if (heart_health < 1) defeat();
}

void obj_jneo_heartattack::draw() {
    if (!visible) return;
    eng::draw_set_colour(32768);
    // The wire goes first so that the heart covers its end; xstart and ystart are its fixed
    // anchor.
    eng::draw_line_width(x, y, xstart, ystart, 2);
    eng::draw_set_colour(eng::c_white);
    eng::draw_sprite_ext(sprite_index, image_index, x + eng::random(shakex), y + eng::random(shakey), image_xscale,
                         image_yscale, 0, eng::c_white, image_alpha);
}

void obj_jneo_heartattack::destroy() {
    hands_leave();
    intro_closes();
    if (obj_jubbert_neo_enemy* b = jneo::boss()) b->partmode = 1;
    if (global.turntimer > 2) global.turntimer = 2;
}

void obj_jneo_heart_defeated_fx::create() {
    sprite_index = spr("spr_jneo_heart_defeated_fx");
    image_speed = 0;
    set_speed(6);
    friction = 0.5;
    image_angle = eng::random(360);
    image_xscale = image_yscale = 0.7;
}

void obj_jneo_heart_defeated_fx::step() {
    timer += 1;
    // Gone after about 20 steps, though friction has already stopped it after 12.
    image_alpha -= 0.05;
    image_angle += (40 - timer) / 10;
    if (image_alpha <= 0) instance_destroy();
}
