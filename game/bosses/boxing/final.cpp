/*
 * Plays out the end of the duel, from the giant ball to the return to the scene. The ball charges
 * at hit -1, falls at 0 and is batted at 1; a fist sends it up through a timed sequence until a
 * second ball object replaces it high above, while touching the robot makes a harmful box instead.
 * In the rocket punch, the queen creates and launches the fist, the fist creates the struck robot,
 * and the robot's two alarms lead to hand_back_to_scene(). Depths and the red tint are taken from
 * the live queen, with fallbacks when she is absent.
 */
#include "game/bosses/boxing/final.h"

#include <algorithm>
#include <cmath>
#include "engine/base/mathx.h"
#include "engine/core/world.h"
#include "engine/render/draw.h"
#include "game/battle/turns.h"
#include "game/bosses/boxing/backdrop.h"
#include "game/bosses/boxing/baseball.h"
#include "game/bosses/boxing/boxing.h"
#include "game/bosses/boxing/fx.h"
#include "game/bosses/boxing/loss.h"
#include "game/bosses/boxing/o_boxingcontroller.h"
#include "game/bosses/boxing/o_boxingqueen.h"
#include "game/core/flags.h"
#include "game/core/sound.h"
#include "game/core/view.h"
#include "game/state/globals.h"
#include "game/util/helpers.h"
#include "game/util/names.h"

// Fist and robot can both touch the ball in one step, so both handlers test hit themselves: once
// the bat has landed, contact with the robot does no harm.
VEL_REGISTER(obj_bq_baseball_final) {
    f.collision<o_boxingcontroller_fist_hitbox>(&obj_bq_baseball_final::on_fist);
    f.collision<o_boxingcontroller>(&obj_bq_baseball_final::on_robot);
}
VEL_REGISTER(obj_bq_baseball_final_hits_boss) {}
VEL_REGISTER(o_bq_screen_flash) {}
VEL_REGISTER(o_charge_ring_controller) {}
VEL_REGISTER(o_charge_ring) {}
VEL_REGISTER(o_charge_ring_particle) {}
VEL_REGISTER(obj_boxing_crescent) {}
VEL_REGISTER(obj_boxing_smoke) {}
VEL_REGISTER(obj_boxingqueen_rocket_punch_idle) {}
VEL_REGISTER(obj_rocketpunch_queen) {}
VEL_REGISTER(obj_rocketpunch_fist) {}
VEL_REGISTER(obj_rocketpunch_afterimage) {}
VEL_REGISTER(obj_rocketpunch_bhero) {}

using boxing::fx_irandom;
using boxing::fx_random_range;

namespace boxing {

double red_alpha() {
    o_boxingqueen* q = queen();
    return q ? q->final_sequence_red_alpha : 0;
}

// Called from the struck robot's last alarm. With the scene present, setting con is the whole
// handover and the duel's pieces are left to it. Otherwise the removal list includes the calling
// robot itself, so the caller should do no further work afterwards.
void hand_back_to_scene() {
    if (eng::TypeInfo* t = eng::type_find("obj_ch2_scene26"))
        if (eng::Instance* s = eng::world().find(*t, 0)) {
            s->set_var("con", 20);
            return;
        }
    // A duel started without the mansion-top scene (the battle tester) closes its own battle
    // and takes its pieces along, so nothing of the ring stays over the field.
    remove_all({"o_boxingqueen", "o_boxingcontroller", "o_boxinghud", "o_boxinggraze", "o_boxing_hitbox", "obj_3d_bg_effect",
                "obj_bg_square", "obj_boxingqueen_black_bg", "o_boxing_black_battle_bg", "o_bq_whitefade",
                "obj_rocketpunch_queen", "obj_rocketpunch_fist", "obj_rocketpunch_afterimage", "obj_rocketpunch_bhero",
                "obj_rotating_sprites_controller", "obj_rotating_sprite", "obj_boxingqueen_aura",
                "o_boxingqueen_aura_image"});
    global.boxingphase = 0;
    if (eng::TypeInfo* t = eng::type_find("obj_battlecontroller"))
        if (eng::Instance* b = eng::world().find(*t, 0)) b->set_var("gigaqueencon", 0);
    scr_endcombat();
}

}  // namespace boxing

namespace {

// Pieces of the finale are layered by offsets from this depth; 9 keeps those offsets usable when
// there is no queen.
double queen_depth() {
    o_boxingqueen* q = boxing::queen();
    return q ? q->depth : 9;
}

// Draws the sprite again as a flat red shape over the normal one, so an alpha of 0.5 tints it
// halfway. The fog has to be switched off again or later drawing would turn red as well.
void draw_red_copy(const eng::Instance& i) {
    const double a = boxing::red_alpha();
    if (a <= 0) return;
    eng::set_fog(true, eng::c_red);
    eng::draw_sprite_ext(i.sprite_index, i.image_index, i.x, i.y, i.image_xscale, i.image_yscale, i.image_angle,
                         eng::c_white, a);
    eng::set_fog(false);
}

// The speed-line burst lives with the effects, above this folder: made by its name.
eng::Instance* speedlines(double x, double y) {
    // Null when the effect type is not registered, so callers test the result before setting it
    // up.
    eng::TypeInfo* t = eng::type_find("obj_fx_speedlines");
    return t ? eng::world().create(*t, x, y) : nullptr;
}


// A negative hum stands for no sound. Stopping leaves the value unchanged, so step() and destroy()
// may both come through here.
void stop_hum(double& hum) {
    if (hum >= 0) snd_stop(hum);
}

}  // namespace

// ---- the giant ball ----

void obj_bq_baseball_final::create() {
    arcade = boxing::arcade_room() ? 1 : 0;
    boxing::ball_look(*this, 0.1, 1, 0);
    xbase = x;
    ybase = y;
    if (o_boxingcontroller* r = boxing::robot()) player_basex = r->x, player_basey = r->y;
}

void obj_bq_baseball_final::step() {
    o_boxingcontroller* r = boxing::robot();
    // While charging, the shake is taken from the stored base and not from the last position, so
    // the ball trembles within 5 pixels without drifting away.
    if (hit == -1) {
        if (image_xscale < 6) image_xscale = image_xscale + 0.1, image_yscale = image_yscale + 0.1;
        x = xbase + fx_irandom(10) - 5;
        y = ybase + fx_irandom(10) - 5;
        spin_speed += spin_speed < 135 ? 1 : 0;
    }
    image_angle = image_angle + spin_speed;
    if (hit == 0) {
        // The fall has three stages: acc builds up speed until it passes 12, is then worked back
        // down by 0.1 a frame so that the gain turns into braking, and once the speed is under 2
        // the ball drops at a steady 4.
        if (state == 0) {
            acc += 0.1;
            set_vspeed(vspeed() + acc);
            if (vspeed() > 12) state = 1;
        } else if (state == 1) {
            acc -= 0.1;
            set_vspeed(vspeed() + acc);
            if (vspeed() < 2) set_vspeed(4), state = 2;
        }
        // Without the existence test a new fade would be made on every frame of the fall below
        // this height.
        if (y > 20 && !eng::exists<o_bq_whitefade>()) eng::instance_create<o_bq_whitefade>(0, 0);
    }
    if (hit != 1) return;
    stop_hum(hum);
    hit_timer += 1;
    const double t = hit_timer;
    // On the first frame after the hit the reticle is pushed far back in its count, which makes it
    // invisible, and the shaking gets the new spot as its centre.
    if (t == 1) {
        reticletimer = -999;
        boxing::bat_splashes(x, y, hit_direction);
        xbase = x;
        ybase = y;
    }
    // The shake fades with time: up to 40 pixels at t = 1, 4 at t = 10 and about 2 at t = 19. The
    // robot's place is recorded alongside, as the base for its own shaking later.
    if (t <= 19) {
        const double k = 40 / t;
        x = xbase + fx_random_range(-k, k);
        y = ybase + fx_random_range(-k, k);
        if (r) player_basex = r->x, player_basey = r->y;
    }
    // The spin loses 1 a frame for 95 frames, so a spin of 135 is down to 40 when the launch
    // comes.
    if (t >= 16 && t <= 110) spin_speed += spin_speed > 0 ? -1 : spin_speed < 0 ? 1 : 0;
    if (t == 45) snd_play_pitch(snd_find("snd_boxing_strain"), 0.7);
    if (t == 80) snd_play_pitch(snd_find("snd_boxing_strain"), 1);
    // Two bursts of strain, 19 frames long, start right after their sounds. k restarts at 1, so
    // the robot jerks by up to 20 pixels and settles to about 1; the last frame puts it back
    // exactly on its recorded place.
    if (r && ((t >= 46 && t <= 64) || (t >= 81 && t <= 99))) {
        const double k = t >= 81 ? t - 80 : t - 45;
        r->x = player_basex + fx_random_range(-20 / k, 20 / k);
        r->y = player_basey + fx_random_range(-20 / k, 20 / k);
        if (t == 64 || t == 99) r->x = player_basex, r->y = player_basey;
    }
    if (t == 110) {
        snd_play_pitch(snd_find("snd_boxing_strain"), 1.3);
        auto* flash = eng::instance_create<o_bq_screen_flash>(0, 0);
        // Speed lines left from the hit are cleared first, and the new ones go one layer in front
        // of the white flash so that they show against it.
        boxing::remove_all({"obj_fx_speedlines"});
        if (eng::Instance* lines = speedlines(x, (r ? r->y : 390) - 144)) {
            lines->set_var("flashframe", 1);
            lines->depth = flash->depth - 1;
        }
        snd_play(snd_find("snd_boxing_final_launch"));
    }
    // Speed and column are set again on each frame, so the climb stays straight at 32 pixels a
    // frame, free of the earlier shaking.
    if (t >= 111) {
        spin_speed = -135;
        set_vspeed(-32);
        x = xbase;
    }
    if (y < -850) {
        eng::instance_create<obj_bq_baseball_final_hits_boss>(x, y);
        snd_play(snd_find("snd_boxing_sky_launch"));
        instance_destroy();
    }
}

// Turns a punch into the final hit. It needs a live robot and works once, because hit stays 1
// afterwards; step() then runs the launch from hit_timer.
void obj_bq_baseball_final::on_fist(o_boxingcontroller_fist_hitbox& fist) {
    o_boxingcontroller* r = boxing::robot();
    if (hit == 1 || !r) return;
    // The fight music stops with the bat.
    snd_free(global.batmusic[0]);
    state = 2;
    eng::instance_create<o_bq_screen_flash>(0, 0);
    snd_play(snd_find(arcade == 1 ? "snd_boxing_bat_arcade" : "snd_boxing_bat"));
    hit = 1;
    r->hit_baseball += 1;
    r->hit_baseball_check = 1;
    // The ball jumps to a fixed height above the robot and stops, so the launch looks the same
    // however early or late the punch landed.
    y = r->y - 184;
    set_speed(0);
    eng::with<obj_3d_bg_effect>([](obj_3d_bg_effect& c) { c.slow_down = 1; });
    hit_direction = fist.image_xscale == 2 ? -1 : 1;
    // The fade begun during the fall is removed here, otherwise it would go on covering the hit.
    eng::with<o_bq_whitefade>([](o_bq_whitefade& w) { w.instance_destroy(); });
    if (eng::Instance* lines = speedlines(x, r->y - 120)) lines->depth = 4;
    if (r->duckactive == 1) {
        // The heal stops at the maximum: 88 of 90 becomes 90, not 92.
        global.hp[1] = std::min(global.hp[1] + 4, global.maxhp[1]);
        boxing::play(boxing::Sfx::heal, arcade == 1, fx_random_range(0.75, 1.25));
        r->color_fade_alpha = 1;
    }
    if (r->laseractive == 1) r->laserpunchfadetimer = 10;
}

// The ball does harm only when it is low enough and the robot is not in punchcon 1 to 4, which
// leaves a punch under way the chance to connect. The box overrides the defaults, with damage 20
// instead of 10, and final_attack marks it as the finale's.
void obj_bq_baseball_final::on_robot(o_boxingcontroller& r) {
    if (hit == 1) return;
    if ((r.punchcon >= 1 && r.punchcon <= 4) || y < 185) return;
    o_boxing_hitbox* b = make_hitbox(r.x, r.y - 60, 4, 4);
    b->hit_jumping = 0;
    b->give_hurt = 11;
    b->timer = 2.5;
    b->damage = 20;
    b->final_attack = 1;
    if (o_boxingqueen* q = boxing::queen()) q->friction = q->gravity = 0;
    instance_destroy();
}

// step() stops the hum only after a hit, so a ball that ends on the robot relies on this call.
void obj_bq_baseball_final::destroy() { stop_hum(hum); }

void obj_bq_baseball_final::draw() {
    drawn += 1;
    const bool white = hit == 1 && hit_timer <= 1;
    if (white) eng::set_fog(true, eng::c_white);
    draw_self();
    if (white) eng::set_fog(false);
    if (drawn >= 50 && hit == 0) {
        // After 50 drawn frames of an unhit ball, a ghost of the robot shows the punch. Its
        // counter loops from 12 to 21: the alpha is 0.5 up to 15 and sinks to 0.3 at 21, while off
        // swaps the two poses every 4 counts.
        specialcontimer += 1;
        if (specialcontimer >= 22) specialcontimer = 12;
        const double c = specialcontimer;
        const double a = c < 15 ? std::min(c / 15, 0.5) : 1 - c / 30;
        const double off = std::fmod(std::floor(c / 4), 2);
        const int body = spr("spr_bhero");
        eng::draw_sprite_ext(body, 10 + off, x + 22, y + 100, -4, 4.8 + std::fabs(std::sin(c / 4)) / 2, 0, eng::c_red, a);
        eng::draw_sprite_ext(body, 11 - off, x + 22, y + 100, -4, 4.8, 0, eng::make_color_rgb(255, 160, 64), a / 2);
    }
    // The reticle is invisible until reticletimer passes 100 and solid at 107. It turns against
    // the ball's own rotation.
    eng::draw_sprite_ext(spr("spr_baseball_reticle"), 0, x, y, 8, 8, -image_angle, eng::c_white,
                         std::clamp((reticletimer - 100) / 7, 0.0, 1.0));
    reticletimer += 1;
}

void obj_bq_baseball_final_hits_boss::create() {
    boxing::ball_look(*this, 6, 2, 7);
    if (o_boxingqueen* q = boxing::queen()) x = q->x - 5;
}

void obj_bq_baseball_final_hits_boss::step() {
    image_angle = image_angle + 3;
    // The ball is created above -850, so this waits until it has come back down past -820; state
    // keeps the fade to a single one.
    if (state == 0 && y > -820) {
        state = 1;
        eng::instance_create<o_bq_whitefade>(0, 0);
    }
}

// ---- flashes and rings ----

void o_bq_screen_flash::create() { depth = -999; }

void o_bq_screen_flash::step() {
    timer += 1;
    if (timer >= 3) instance_destroy();
}

void o_bq_screen_flash::draw() {
    eng::draw_set_colour(eng::c_white);
    eng::draw_set_alpha(1);
    // Spans far more than one screen in height, so the flash still fills a view that has moved up
    // to follow the ball.
    eng::draw_rectangle(0, -2000, 640, 2000, false);
}

void o_charge_ring_controller::step() {
    timer += 1;
    frequency -= 1;
    if (frequency <= 0) {
        eng::instance_create<o_charge_ring>(x, y);
        const double s = snd_find("snd_boxing_charge_ring");
        snd_volume(snd_play_pitch(s, 0.7 + ringcount / 5), 0.5, 0);
        ringcount += 1;
        // The wait varies by up to 6 frames either side of frequencyD, which keeps the rings from
        // arriving in an even beat.
        frequency = frequencyD + fx_irandom(12) - 6;
    }
    if (timer >= 50) instance_destroy();
}

void o_charge_ring::create() {
    alpha = fx_random_range(0.3, 0.7);
    depth = queen_depth() - 4;
}

// Closes the ring along half a cosine wave in two substeps a frame. From radA 0 the radius goes
// from radStart through half of it at a quarter turn to 0 at pi, 40 substeps or 20 frames later;
// the band's width follows the sine, thin at both ends and widest midway.
void o_charge_ring::step() {
    for (int i = 0; i < 2; ++i) {
        radA += 0.079;
        if (radA >= M_PI) {
            instance_destroy();
            return;
        }
        radLast = radCurrent;
        radCurrent = (std::cos(radA) + 1) / 2 * radStart;
        widthC = std::sin(radA) * width;
        if (radA > 0.1 && radA < 3 && fx_irandom(1) == 0) {
            // Sparks start in the strip the ring has just crossed. They move inwards at half the
            // distance it shrank in this substep, so they trail behind it.
            const double dir = fx_random_range(0, 360), rad = fx_random_range(radCurrent, radLast);
            auto* p = eng::instance_create<o_charge_ring_particle>(x + eng::lengthdir_x(rad, dir), y + eng::lengthdir_y(rad, dir));
            const double inward = (radLast - radCurrent) / 2;
            p->xs = -eng::lengthdir_x(inward, dir);
            p->ys = -eng::lengthdir_y(inward, dir);
        }
    }
}

void o_charge_ring::draw() {
    eng::draw_set_colour(eng::c_white);
    eng::draw_set_alpha(alpha);
    const int n = int(quality);
    // The band is centred on the radius: 100 with a width of 20 covers 90 to 110. It is built from
    // quality slices of two triangles, so a higher quality gives a rounder ring.
    const double r0 = radCurrent - widthC / 2, r1 = radCurrent + widthC / 2;
    for (int i = 0; i < n; ++i) {
        const double a0 = 360.0 * i / n, a1 = 360.0 * (i + 1) / n;
        const double ax = x + eng::lengthdir_x(r0, a0), ay = y + eng::lengthdir_y(r0, a0);
        const double bx = x + eng::lengthdir_x(r1, a0), by = y + eng::lengthdir_y(r1, a0);
        const double cx = x + eng::lengthdir_x(r0, a1), cy = y + eng::lengthdir_y(r0, a1);
        const double dx = x + eng::lengthdir_x(r1, a1), dy = y + eng::lengthdir_y(r1, a1);
        eng::draw_triangle(ax, ay, bx, by, cx, cy, false);
        eng::draw_triangle(bx, by, dx, dy, cx, cy, false);
    }
    eng::draw_set_alpha(1);
}

void o_charge_ring_particle::create() {
    sprite_index = spr("spr_ring_particle1");
    image_speed = 0;
    image_xscale = image_yscale = fx_random_range(0.2, 1);
    depth = queen_depth() - 3;
}

void o_charge_ring_particle::step() {
    x += xs;
    y += ys;
    xs *= 0.9;
    ys *= 0.9;
    image_xscale = image_xscale * 0.97;
    image_yscale = image_yscale * 0.97;
    // Shrinking by 3 percent a frame, a spark of scale 1 lasts 99 frames and one of scale 0.2
    // lasts 46.
    if (image_xscale + image_yscale < 0.1) instance_destroy();
}

// ---- the finale's pieces ----

void obj_boxing_crescent::create() {
    sprite_index = spr("spr_boxing_crescent");
    image_speed = 0.5;
    image_xscale = image_yscale = 2;
    last_frame = 3;
}

void obj_boxing_crescent::step() {
    if (image_index >= last_frame) instance_destroy();
}

void obj_boxing_smoke::create() {
    // The shared setup runs first because it also sets the sprite and last_frame, which are then
    // replaced.
    obj_boxing_crescent::create();
    sprite_index = spr("spr_boxing_smoke");
    last_frame = 2;
}

void obj_boxingqueen_rocket_punch_idle::create() {
    sprite_index = spr("spr_queen_rocket_fist");
    image_speed = 0;
    image_xscale = image_yscale = 2;
    depth = queen_depth() - 3;
}

void obj_boxingqueen_rocket_punch_idle::end_step() {
    // Follows the queen in the end step, after her own movement. The offset matches the one at
    // which obj_rocketpunch_queen creates the flying fist, so changing just one of them would make
    // the fist jump.
    if (o_boxingqueen* q = boxing::queen()) x = q->x - 8, y = q->y - 132;
    timer += 1;
    if (std::fmod(timer, 5) == 0 && y > -420) eng::instance_create<obj_rocketpunch_afterimage>(x, y)->depth = queen_depth() - 2;
}

void obj_boxingqueen_rocket_punch_idle::draw() {
    draw_self();
    draw_red_copy(*this);
}

void obj_rocketpunch_queen::create() {
    sprite_index = spr("spr_queen_rocket_nofist");
    image_speed = 0;
    image_xscale = image_yscale = 2;
    set_hspeed(-10);
    set_vspeed(-6);
    friction = 1;
}

// The fist is made on the first step with the queen's own velocity and friction, so both glide
// back together like a single sprite. At 30 counts con 1 is passed to the fist, which launches it,
// and the queen leaves.
void obj_rocketpunch_queen::step() {
    if (con == 0) {
        auto* f = eng::instance_create<obj_rocketpunch_fist>(x - 8, y - 132);
        f->set_hspeed(hspeed());
        f->set_vspeed(vspeed());
        f->friction = 1;
        rocketpunch = f->id;
        con = 1;
        return;
    }
    if (con == 1) {
        timer += 1;
        if (timer >= 30) {
            if (auto* f = eng::get<obj_rocketpunch_fist>(int(rocketpunch))) f->con = 1, f->friction = 0.5;
            set_speed(0);
            set_vspeed(-8);
            // Negative friction adds speed: from 8 she gains 4 more each frame on the way up.
            friction = -4;
            con = 2;
        }
    }
}

void obj_rocketpunch_queen::draw() {
    draw_self();
    draw_red_copy(*this);
}

void obj_rocketpunch_fist::create() {
    sprite_index = spr("spr_queen_rocket_fist");
    image_speed = 0;
    image_xscale = image_yscale = 2;
    depth = -20;
}

// Before the launch an exhaust puff appears every fifth step; from con 1 on, one appears each step
// and is driven upwards. con 1 lasts for a single step to play the sounds and falls straight
// through to con 2.
void obj_rocketpunch_fist::step() {
    timer += 1;
    if (con >= 1 && timer < 4) timer = 4;
    if (std::fmod(timer, 5) == 0 || con >= 1) {
        auto* p = eng::instance_create<obj_rocketpunch_afterimage>(x, y);
        if (con >= 1) p->set_vspeed(-16);
    }
    if (con == 1) {
        con = 2;
        timerb = 0;
        snd_play(snd_find("snd_boxing_rocket_launch_a"));
        snd_play(snd_find("snd_boxing_rocket_launch_b"));
    }
    if (con == 2) {
        timerb += 1;
        set_speed(0);
        const double w = sprite_width();
        // Position is eased by a fifth of the remaining distance, with a tremble of 4 pixels, so
        // the built-in speed is kept at 0. The target subtracts half the sprite's width, which
        // keeps the fist centred while it grows towards scale 4.
        x += (320 - w / 2 + 60 - x) * 0.2 + fx_random_range(-4, 4);
        y += (-420 + timerb - y) * 0.2 + fx_random_range(-4, 4);
        if (timerb >= 10) {
            image_xscale = image_xscale + (4 - image_xscale) * 0.04;
            image_yscale = image_yscale + (4 - image_yscale) * 0.04;
        }
        // The struck robot is created below and rushes up to the fist; the impact sound has its
        // own count and does not wait for the contact.
        if (timerb == 60) eng::instance_create<obj_rocketpunch_bhero>(320 - w / 2 + 10, 100);
        if (timerb == 74) snd_play(snd_find("snd_boxing_final_impact"));
    }
}

void obj_rocketpunch_fist::draw() {
    draw_self();
    draw_red_copy(*this);
}

void obj_rocketpunch_afterimage::create() {
    sprite_index = spr("spr_rocketpunch_exhaust");
    image_speed = 0;
    image_index = 1;
    image_xscale = image_yscale = 2.1;
    image_alpha = 1;
    set_hspeed(-3);
    set_vspeed(-3);
    friction = 0.5;
    depth = -19;
}

void obj_rocketpunch_afterimage::step() {
    image_alpha -= 0.178;
    if (image_alpha < 0) instance_destroy();
}

void obj_rocketpunch_bhero::create() {
    sprite_index = spr("spr_rocketpunch_bhero");
    image_speed = 0;
    image_xscale = image_yscale = 3;
    // Copies the layer and head of the live robot, so the replacement matches it; without one the
    // head is worked out from the machine's parts.
    if (o_boxingcontroller* r = boxing::robot()) depth = r->depth, headsprite = r->headsprite;
    else headsprite = boxing::head_sprite();
    // The stored hue goes in steps of 8 and wraps at 256: a value of 40 gives 320, which becomes
    // 64.
    headcolor = scr_make_color_hsv(std::fmod(flag(velflags::thrashhue_head) * 8, 256), 255, 255);
    set_vspeed(-2);
    friction = -2;
}

void obj_rocketpunch_bhero::step() {
    // The height of contact depends on the room: for a room 480 high it is 240 + 180 - 620 = -200.
    const double line = eng::world().room_state().height / 2.0 + 180 - 620;
    // Runs once, as con leaves 0. It removes the fist, freezes the robot on its impact frame, lays
    // a lasting white fade behind the scene and starts the 60-frame wait; the con 1 part below
    // already runs in the same step.
    if (con == 0 && y <= line) {
        eng::with<obj_rocketpunch_fist>([](obj_rocketpunch_fist& f) { f.instance_destroy(); });
        con = 1;
        set_speed(0);
        friction = 0;
        image_index = 8;
        shakeamt = 18;
        remx = x;
        remy = y;
        auto* w = eng::instance_create<o_bq_whitefade>(0, 0);
        w->dont_fade_out = 1;
        w->depth = 800;
        alarm[0] = 60;
    }
    if (con == 1) {
        split = drawwhite = 1;
        // Growth is tied to the shake, so both die out together: from 18, losing 0.8 a frame, they
        // last 23 frames and take the scale from 3 to about 5.1.
        image_xscale = image_xscale + shakeamt / 100;
        image_yscale = image_yscale + shakeamt / 100;
        x = remx + fx_random_range(-shakeamt, shakeamt);
        y = remy + fx_random_range(-shakeamt, shakeamt);
        shakeamt = std::max(0.0, shakeamt - 0.8);
    }
}

// The first alarm puts a second lasting fade in front of everything drawn at a higher depth; the
// duel is handed back 60 frames later, behind that white.
void obj_rocketpunch_bhero::alarm_event(int n) {
    if (n == 0) {
        auto* w = eng::instance_create<o_bq_whitefade>(0, 0);
        w->dont_fade_out = 1;
        w->depth = -9999;
        alarm[1] = 60;
    } else if (n == 1) {
        boxing::hand_back_to_scene();
    }
}

void obj_rocketpunch_bhero::draw() {
    if (drawwhite == 1) {
        eng::draw_set_colour(eng::c_white);
        eng::draw_set_alpha(1);
        eng::draw_rectangle(-10, -10, 999, 999, false);
    }
    if (split == 0) {
        draw_self();
        return;
    }
    // The halves drift apart along a diagonal. splitfriction is capped at 0.5, below the 0.6, so
    // the drift slows to 0.1 a drawn frame but does not stop or reverse.
    splity += 0.6 - splitfriction;
    splitfriction = std::min(splitfriction + 0.01, 0.5);
    eng::draw_sprite_ext(sprite_index, 16, x + splity, y - splity, image_xscale, image_yscale, 0, eng::c_white, 1);
    eng::draw_sprite_ext(sprite_index, 15, x - splity, y + splity, image_xscale, image_yscale, 0, eng::c_white, 1);
    const int head = int(headsprite);
    for (int i = 0; i < 2; ++i)
        eng::draw_sprite_ext(head, 8, x + splity, y - splity, image_xscale, image_yscale, 0, eng::c_white, 1);
    // The head's colour is added on top of the plain head, which moves with the upper half. Normal
    // blending must be restored or later sprites would be added too.
    eng::set_blend_mode(eng::bm_add);
    eng::draw_sprite_ext(head, 8, x + splity, y - splity, image_xscale, image_yscale, 0, eng::Color(headcolor), 1);
    eng::set_blend_mode(eng::bm_normal);
}
