/*
 * Creates and moves the bullets met in the field: spades, fireworks and a bomb blast.
 * obj_overworld_spademaker works from alarm[0], where homing picks one of five patterns and each
 * pattern sets the alarm again to keep the fire going. Its spades start inactive and become active
 * only when fully faded in. obj_eggboFireworkGenerator switches between idle and firing with
 * hz_battlemode(), and each firework it launches bursts into a ring of shots and removes itself.
 */
#include "game/hazards/field_bullets.h"

#include <algorithm>
#include <cmath>

#include "engine/assets/sprite_index.h"
#include "engine/base/mathx.h"
#include "engine/base/random.h"
#include "engine/core/world.h"
#include "engine/render/draw_basic.h"
#include "game/core/flags.h"
#include "game/state/globals.h"
#include "game/core/view.h"
#include "game/cutscene/scene_fx.h"
#include "game/overworld/caterpillar.h"
#include "game/overworld/obj_mainchara.h"
#include "game/overworld/ow_bridge.h"
#include "game/util/helpers.h"
#include "game/util/tweens.h"

VEL_REGISTER(obj_overworld_spade) {}
VEL_REGISTER(obj_overworld_spade_homing) {}
VEL_REGISTER(obj_overworld_spademaker) {}
VEL_REGISTER(obj_overworldbullet_fireworks) {}
VEL_REGISTER(obj_eggboFireworkGenerator) {}
VEL_REGISTER(obj_textbomb_explosion) {}

namespace {

// Without a player both coordinates fall back to 0, so bullets can still be placed and aimed.
double px() { return player() ? player()->x : 0; }
double py() { return player() ? player()->y : 0; }

// A growing afterimage of a burst's shot, 10 frames after the burst.
void later_afterimage(eng::Instance& shot) {
    // Being static, the script is registered on the first call only and then shared by later
    // shots.
    static const eng::Value script = script_register(
        "hz_burst_afterimage", [](eng::Instance& self, const std::vector<eng::Value>&) { scr_afterimage_grow(self); });
    scr_script_delayed(shot, script, 10);
}

eng::Instance* shot(double x, double y, int sprite, double scale, double dir) {
    auto* b = eng::instance_create<obj_overworldbulletparent>(x, y);
    b->sprite_index = sprite;
    b->image_xscale = b->image_yscale = scale;
    b->motion_set(dir, 1);
    // Negative friction speeds the shot up: it leaves at 1 and gains 0.4 per step, reaching about
    // 5 after ten steps.
    b->friction = -0.4;
    b->active = 1;
    b->target = 3;
    b->damage = 15;
    return b;
}

}  // namespace

// ---- Spades ----

void obj_overworld_spade::create() {
    sprite_index = eng::sprite_find("spr_spadebullet");
    image_alpha = 0;
    active = 0;
    damage = 18;
    target = 0;
    destroyoffscreen = 0;
    tolerance = 0;
}

// Does nothing visible on the first step, then adds 0.1 on steps 2 to 11 and turns the spade
// active when alpha reaches 1. A subclass that overrides step() must call this, or its spade stays
// invisible and inactive.
void obj_overworld_spade::fade_in() {
    steps += 1;
    if (steps >= 2 && image_alpha < 1) {
        image_alpha = std::min(1.0, image_alpha + 0.1);
        // Ten steps of 0.1 do not sum to exactly 1 in binary: count them instead.
        if (steps >= 11) image_alpha = 1;
        if (image_alpha >= 1) active = 1;
    }
}

void obj_overworld_spade::step() { fade_in(); }

void obj_overworld_spade::end_step() {
    const double top = cameray();
    // The limits must stay wider than the spawn points: the maker drops spades from 500 above the
    // view's top and sends others up from 550 below it.
    if (y > top + 600 || y < top - 800) instance_destroy();
}

void obj_overworld_spade_homing::create() {
    obj_overworld_spade::create();
    damage = 20;
}

void obj_overworld_spade_homing::step() {
    fade_in();
    // Aims once, on step 2, and never steers afterwards. At speed 8 it has covered roughly 70
    // pixels by the time it turns active on step 11.
    if (steps == 2) {
        const double d = eng::point_direction(x, y, px() + 20, py() + 50);
        motion_set(d, 8);
        image_angle = d;
    }
}

void obj_overworld_spade_homing::end_step() {
    const double l = camerax(), top = cameray();
    if (x >= l + 800 || x <= l - 200 || y > top + 600 || y < top - 600) instance_destroy();
}

void obj_overworld_spademaker::create() {
    hz_set_battlemode(1);
    if (obj_mainchara* p = player()) global.charinstance[0] = p->id;
    alarm[0] = 5;
    side = 0;
}

void obj_overworld_spademaker::draw() {
    if (darkamt < 0.6) darkamt += 0.04;
    const double vx = camerax(), vy = cameray();
    eng::draw_set_colour(eng::c_black);
    eng::draw_set_alpha(darkamt);
    eng::draw_rectangle(vx - 10, vy - 10, vx + 650, vy + 650, false);
    // Alpha and colour are put back so that later drawing is not tinted by the dark overlay.
    eng::draw_set_alpha(1);
    eng::draw_set_colour(eng::c_white);
}

void obj_overworld_spademaker::alarm_event(int n) {
    if (n != 0) return;
    const double vx = camerax(), vy = cameray();
    const bool left = global.facing == 3;
    // Keeping maxhp at 1 or more protects the division in pattern 4 from zero.
    const double hp = global.hp[1], maxhp = std::max(1.0, global.maxhp[1]);
    const double def = global.battledf[0];
    if (homing == 0) {
        // The range leans to one side of the player, -300 to 700, and facing 3 mirrors it to -700
        // to 300.
        double r = eng::random_range(-300, 700);
        if (left) r = -r;
        auto* s = eng::instance_create<obj_overworld_spade>(px() + r, vy - 500);
        s->image_angle = 270;
        s->set_vspeed(6);
        s->gravity = 0.08;
        s->set_hspeed(eng::random_range(-0.8, 0.8));
        alarm[0] = 5;
    } else if (homing == 1) {
        const double a = eng::random_range(0, 360), d = eng::random_range(200, 240);
        eng::instance_create<obj_overworld_spade_homing>(px() + 10 + eng::lengthdir_x(d, a),
                                                        py() + 40 + eng::lengthdir_y(d, a));
        alarm[0] = 10;
    } else if (homing == 2) {
        const size_t sd = size_t(side);
        // Each side holds one waiting spade. Its turn comes every second alarm, when the old spade
        // is launched inward and a new one takes its place.
        if (auto* waiting = eng::get<obj_overworld_spade>(int(sidespade[sd])))
            waiting->set_hspeed(sd == 0 ? 11 : -11);
        auto* s = eng::instance_create<obj_overworld_spade>(sd == 0 ? 80 : 560, vy + 30 + eng::random_range(0, 420));
        s->image_angle = sd == 0 ? 0 : 180;
        s->damage = hp <= 40 ? 13 : 17;
        sidespade[sd] = s->id;
        intensity += 1;
        // The pause shrinks as shots add up and bottoms out at 5 steps, reached at intensity 100.
        alarm[0] = std::max(5, int(10 - intensity / 20));
    } else if (homing == 3) {
        double r = eng::random_range(100, 1000);
        if (left) r -= 500;
        const bool below = eng::random_range(0, 1) < 0.5;
        auto* s = eng::instance_create<obj_overworld_spade>(px() + r, below ? vy + 550 : vy - 100);
        s->sprite_index = eng::sprite_find("spr_diamondbullet");
        s->image_xscale = s->image_yscale = 1.5;
        // Damage rises with the defence value: 14 at 0, 24 at 5.
        s->damage = 14 + 2 * def;
        s->friction = -0.1;
        const bool lower_half = s->y > eng::world().room_height() / 2;
        // A speed of root 50 on a diagonal is 5 pixels each way. Diamonds from the lower half of
        // the room go up and left, those from the upper half down and left.
        s->motion_set(lower_half ? 135 : 225, std::sqrt(50.0));
        s->image_angle = lower_half ? 135 : 225;
        alarm[0] = 7;
    } else if (homing == 4) {
        // b is the share of health lost, and it softens the pattern. At half health the launch
        // speed is -8.5 instead of -10 and the pause 27 steps instead of 20.
        const double b = 1 - hp / maxhp;
        if (py() >= 400) {
            const double sd = std::floor(eng::random_range(0, 2));
            for (int i = 0; i < 6; ++i) {
                // Six diamonds side by side fill one of two lanes, x 220 to 320 or 340 to 440.
                // Above y 400 no wave is made, but the alarm still runs on.
                auto* s = eng::instance_create<obj_overworld_spade>(220 + 20 * i + 120 * sd, vy + 500);
                s->sprite_index = eng::sprite_find("spr_diamondbullet");
                s->image_xscale = s->image_yscale = 1.5;
                s->image_angle = 90;
                s->set_vspeed(-10 + 3 * b);
                s->friction = -0.5 + 0.2 * b;
                s->damage = 14 + 2 * def;
            }
        }
        alarm[0] = int(20 + 15 * b);
    }
    (void)vx;
    side = side == 0 ? 1 : 0;
}

// ---- Fireworks ----

void obj_overworldbullet_fireworks::create() {
    image_xscale = image_yscale = 1;
    image_alpha = 0;
    // Must be set before start(), which picks sprite, sound and motion from it.
    type = eng::world().room() == ow::room_index_by_name("room_dw_mansion_dininghall") ? 1 : 0;
    start();
}

void obj_overworldbullet_fireworks::start() {
    started = 1;
    if (type == 0) {
        sprite_index = eng::sprite_find("spr_bullet_laser_circle");
        ow::sound("snd_firework_launch");
        set_vspeed(-20 - eng::random_range(0, 3));
        // Friction of 1 uses up the launch speed of 20 to 23 in about as many steps, so the rocket
        // hangs still before it bursts at timer 30.
        friction = 1;
    } else {
        sprite_index = eng::sprite_find("spr_eggbo_egg");
        image_index = 0;
        image_speed = 0;
        ow::sound_x("snd_firework_launch", 1, 0.5);
        const double v = eng::random_range(12, 15);
        // The starting side decides the course, so the creator has to place x beyond the right
        // edge to get a leftward flight.
        if (x > eng::world().room_width()) {
            dir = "left";
            set_hspeed(-v);
        } else {
            dir = "right";
            set_hspeed(v);
        }
    }
}

void obj_overworldbullet_fireworks::burst() {
    const bool fx = global.flag[simplifyvfx] == 0;
    if (type == 0) {
        const double R = eng::random_range(0, 60);
        for (int i = 0; i < 16; ++i) {
            // Sixteen shots 22.5 degrees apart close the full circle, as do the twelve at 30
            // degrees below; R turns the whole ring at random.
            eng::Instance* b = shot(x, y, sprite_index, 2, 22.5 * i + R);
            if (fx) {
                b->image_blend = eng::Color(scr_make_color_hsv(eng::random_range(0, 255), 120, 255));
                later_afterimage(*b);
            }
        }
        ow::sound("snd_firework_burst");
    } else {
        static const double frames[8] = {0, 0, 0, 1, 1, 1, 2, 3};
        const double R = eng::random_range(0, 120);
        for (int i = 0; i < 12; ++i) {
            eng::Instance* b = shot(x, y, eng::sprite_find("spr_jubberthead"), 1, 30.0 * i + R);
            b->image_speed = 0;
            b->image_index = frames[eng::irandom_range(0, 7)];
            if (fx) later_afterimage(*b);
        }
        ow::sound_x("snd_firework_burst", 1, 1.4);
    }
    instance_destroy();
}

void obj_overworldbullet_fireworks::step() {
    timer += 1;
    image_alpha = std::min(1.0, image_alpha + 0.1);
    image_xscale += 0.2 * std::sin(timer / 2);
    image_yscale += 0.2 * std::sin(timer / 2);
    if (type == 0) {
        if (timer >= 30) burst();
    } else {
        const double w = eng::world().room_width();
        // Bursts 140 pixels in from the far side: in a room 640 wide, a leftward egg goes off at x
        // 500 or less only if that is within 140 of the right edge, which here is the same spot.
        if ((dir == "right" && x >= 140) || (dir == "left" && x <= w - 140)) burst();
    }
}

void obj_eggboFireworkGenerator::create() { depth = 50; }

void obj_eggboFireworkGenerator::step() {
    eng::with<obj_caterpillarchara>([](obj_caterpillarchara& c) { c.visible = c.image_alpha > 0; });
    const bool battle = hz_battlemode() == 1;
    if (con == 0) {
        eng::with<obj_caterpillarchara>([](obj_caterpillarchara& c) {
            if (c.image_alpha != 1) c.image_alpha += (1 - c.image_alpha) / 8;
        });
        if (battle) {
            con = 1;
            timer = 0;
        }
        auto fade = [](eng::Instance& i) {
            // Taking a quarter of what is left never reaches 0, hence the cutoff: a shot at full
            // alpha, left to itself, needs 25 calls to drop below 0.001.
            i.image_alpha += (0 - i.image_alpha) / 4;
            if (i.image_alpha <= 0.001) i.instance_destroy();
        };
        eng::with<obj_overworldbullet_fireworks>([&](obj_overworldbullet_fireworks& f) {
            fade(f);
            f.timer = 0;
        });
        eng::with<obj_overworldbulletparent>([&](obj_overworldbulletparent& b) { fade(b); });
    } else if (con == 1) {
        eng::with<obj_caterpillarchara>([](obj_caterpillarchara& c) { c.image_alpha += (0 - c.image_alpha) * 0.3; });
        timer += 1;
        if (timer >= 20) {
            const double top = cameray();
            double yy = std::clamp(top + eng::random_range(0, 120), 360.0, 2920.0);
            // Applied after the clamp so that the view's top wins: in a view scrolled below 2920
            // the launch height is the top itself.
            yy = std::max(yy, top);
            const double w = eng::world().room_width();
            // Even shots start beyond the left edge and odd ones beyond the right, which start()
            // turns into the flight direction.
            const double xx = int(shotcount) % 2 == 0 ? eng::random_range(-40, -20) : eng::random_range(w + 20, w + 40);
            auto* f = eng::instance_create<obj_overworldbullet_fireworks>(xx, yy);
            f->depth = 0;
            shotcount += 1;
            // The next launch comes when timer is back at 20, so the random restart spaces
            // launches 15 to 25 steps apart.
            timer = eng::random_range(-5, 5);
        }
        if (!battle) {
            con = 0;
            timer = 0;
        }
    }
}

// ---- Text bomb explosion ----

void obj_textbomb_explosion::create() {
    sprite_index = eng::sprite_find("spr_textbomb_explosion");
    image_xscale = image_yscale = 2;
    image_speed = 0.5;
    damage = 30;
    target = 3;
    destroyoffscreen = 0;
    tolerance = 40;
}

void obj_textbomb_explosion::step() {
    lifetimer += 1;
    // At 0.5 frames per step the blast is active only for index 1, 1.5 and 2, a short moment in
    // the middle of the animation.
    active = image_index >= 1 && image_index <= 2 ? 1 : 0;
    if (image_index >= 4 || (lifetimer > 60 && outside_view(40))) instance_destroy();
}
