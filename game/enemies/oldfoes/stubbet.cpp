/*
 * Runs an enemy that fights with a wandering eye, whose state eyecon is shared by all phases: 0
 * idles, 20 shoots, 10 winds the wave down and 999 is sleep. attack() sets the shot limits and
 * starts the shooting, and eye() then moves the eye each step and calls shoot(). The eye's offset
 * from eye() places both the bullets and the drawn pupil. Acts can put it to sleep for mercy, and
 * draw() undoes that when it is hurt.
 */
#include "game/enemies/oldfoes/stubbet.h"
#include "game/enemies/oldfoes/older_turn.h"

#include <cmath>

#include "engine/assets/sprite_index.h"
#include "engine/base/mathx.h"
#include "engine/base/random.h"
#include "engine/core/world.h"
#include "game/battle/battletext.h"
#include "game/battle/bullets/bullets.h"
#include "game/battle/enemy/speech.h"
#include "game/battle/enemy/targeting.h"
#include "game/battle/mercy.h"
#include "game/battle/present/heart.h"
#include "game/battle/present/heroes.h"
#include "game/battle/turns.h"
#include "game/core/sound.h"
#include "game/overworld/markers.h"
#include "game/state/globals.h"
#include "game/text/msg.h"
#include "game/text/obj_writer.h"

VEL_REGISTER(obj_stubbet_enemy) {}

namespace {
// The number that stands for Zunka in global.char_.
constexpr double zunka = 2;

int enemies_in_battle() {
    int n = 0;
    for (size_t i = 0; i < 3; ++i) n += global.monster[i] == 1;
    return n;
}
}  // namespace

void obj_stubbet_enemy::create() {
    scr_enemy_object_init(*this);
    talkmax = 60;
    maxmercy = 9999;
    mytarget = 3;
    image_speed = 0;
    image_xscale = image_yscale = 2;
    idlesprite = hurtsprite = eng::sprite_find("spr_stubbet_idle");
    sparedsprite = eng::sprite_find("spr_stubbet_sleep");
    sprite_index = int(idlesprite);
}

void obj_stubbet_enemy::user_event(int n) {
    if (n == 12) scr_enemy_setup_generic(*this);
    else if (n != 11) obj_monsterparent::user_event(n);
}

void obj_stubbet_enemy::step() {
    if (global.monster[slot()] == 1) {
        talk();
        attack();
    }
    if (global.myfight == 3) acts();
    if (global.myfight == 7) set_hspeed(15);
    // Last on purpose of order: an eyecon or sleeping set by attack() or acts() above takes effect
    // in this same step.
    eye();
}

void obj_stubbet_enemy::talk() {
    const size_t s = slot();
    if (global.mnfight == 1 && talked == 0) {
        // A sleeping one keeps its old aim.
        if (global.mercymod[s] < 100) scr_randomtarget(*this);
        darken_for_talk();
        // It never speaks: the balloon is made and taken down at once.
        msgset(0, " ");
        if (eng::Instance* b = scr_enemyblcon(*this, x - 160, y, 3)) b->instance_destroy();
        eng::with<obj_writer>([](obj_writer& w) { w.instance_destroy(); });
        talked = 1;
        talktimer = 0;
    }
    if (talked == 1 && global.mnfight == 1) talk_into_wave(*this, 5);
}

void obj_stubbet_enemy::attack() {
    const size_t s = slot();
    if (global.mnfight != 2 || attacked != 0 || !oldfoes::wave_starts(*this)) return;
    global.turntimer = 150;
    stutotal = 0;
    // Counts every enemy still awake, not just the ones of this kind; the number sets the shot
    // limit, the volley size and the eye's speed.
    for (size_t i = 0; i < 3; ++i)
        if (global.monster[i] == 1 && global.mercymod[i] < 100) stutotal += 1;
    // The more are awake, the fewer volleys each one gets: three get 3 apiece, a lone one gets 5.
    // With all asleep nobody shoots, so the timer is cut to 10 and the wave is soon over.
    switch (eng::to_int(stutotal)) {
    case 3: maxshot = 3; break;
    case 2: maxshot = 4; break;
    case 1: maxshot = 5; break;
    default:
        maxshot = 6;
        global.turntimer = 10;
        break;
    }
    shotcount = totalshotcount = 0;
    shotbuffer = 8;
    // A sleeper keeps eyecon at 999 and sits the wave out.
    if (global.mercymod[s] < 100) eyecon = 20;
    turns += 1;
    attacked = 1;
    global.typer = 6;
    global.fc = 0;
    switch (eng::irandom(4)) {
    case 0: stringsetloc_into(global.battlemsg[0], "* Stubbet blinks slowly.", "obj_stubbet_enemy_slash_Step_0_line_1_0"); break;
    case 1: stringsetloc_into(global.battlemsg[0], "* Stubbet stares at nothing in particular.", "obj_stubbet_enemy_slash_Step_0_line_2_0"); break;
    case 2: stringsetloc_into(global.battlemsg[0], "* Stubbet's eye wanders.", "obj_stubbet_enemy_slash_Step_0_line_3_0"); break;
    case 3: stringsetloc_into(global.battlemsg[0], "* Smells like pillow feathers.", "obj_stubbet_enemy_slash_Step_0_line_4_0"); break;
    default: stringsetloc_into(global.battlemsg[0], "* Stubbet yawns without a mouth.", "obj_stubbet_enemy_slash_Step_0_line_5_0"); break;
    }
    // The last match wins, so the lullaby line hides the sleeping line, which hides the two above
    // it.
    if (global.monsterstatus[s] == 1)
        stringsetloc_into(global.battlemsg[0], "* Stubbet's eye is closing.", "obj_stubbet_enemy_slash_Step_0_line_6_0");
    if (global.monsterhp[s] <= global.monstermaxhp[s] / 3)
        stringsetloc_into(global.battlemsg[0], "* Stubbet's eye dilates.", "obj_stubbet_enemy_slash_Step_0_line_7_0");
    if (global.mercymod[s] >= global.mercymax[s])
        stringsetloc_into(global.battlemsg[0], "* Stubbet is sleeping soundly.", "obj_stubbet_enemy_slash_Step_0_line_8_0");
    if (global.monstercomment[s] == "(Sleepy)")
        stringsetloc_into(global.battlemsg[0], "* Akwen's lullaby made the enemies sleepy.", "obj_stubbet_enemy_slash_Step_0_line_9_0");
}

void obj_stubbet_enemy::acts() {
    const size_t s = slot();
    if (actcon == 0 && acting >= 1 && acting <= 4) {
        if (acting == 1) {
            msgsetloc(0, "* STUBBET - AT 8 DF 0&* Its eye never rests. Except when it does./%", "obj_stubbet_enemy_slash_Step_0_line_20_0");
            actcon = 1;
        } else if (acting == 2) {
            msgsetloc(0, "* Vrell wished Stubbet goodnight.&* Stubbet fell asleep!/%", "obj_stubbet_enemy_slash_Step_0_line_21_0");
            sleeping = 1;
            scr_mercyadd(double(s), 100);
            actcon = 1;
        } else if (acting == 3) {
            snd_pause(global.batmusic[1]);
            // The two songs alternate. The result is written to every Stubbet, so the order holds
            // whichever one is chosen: the first lullaby stores 1, the second plays the other song
            // and stores 0.
            const bool first = lullabied == 0;
            song = snd_play_name(first ? "snd_akwensing1" : "snd_akwensing2");
            eng::with<obj_stubbet_enemy>([&](obj_stubbet_enemy& o) { o.lullabied = first ? 1 : 0; });
            if (auto* akw = eng::find<obj_heroakwen>()) {
                // Akwen is hidden while an animated marker sings in the same place. The marker's
                // id is kept in singer so the end of the song can remove it.
                akw->visible = false;
                if (auto* m = scr_dark_marker_animated(akw->x, akw->y, eng::sprite_find("spr_akwenb_sing"), 0.2)) {
                    m->image_xscale = m->image_yscale = 2;
                    singer = m->id;
                }
            }
            msgsetloc(0, "* Akwen sang a gentle lullaby./%", "obj_stubbet_enemy_slash_Step_0_line_22_0");
            acttimer = 0;
            actcon = 10;
        } else {
            if (enemies_in_battle() > 1)
                msgsetloc(0, "* Vrell and Akwen warned the enemies about Zunka.&* They went on guard!/%", "obj_stubbet_enemy_slash_Step_0_line_23_0");
            else
                msgsetloc(0, "* Vrell and Akwen warned Stubbet about Zunka.&* It went on guard!/%", "obj_stubbet_enemy_slash_Step_0_line_24_0");
            for (size_t i = 0; i < 3; ++i) {
                stringsetloc_into(global.monstercomment[i], "(Warned)", "obj_stubbet_enemy_slash_Step_0_line_25_0");
                global.automiss[i] = 1;
            }
            actcon = 1;
        }
        scr_battletext_default(*this);
    }
    if (actcon == 10) {
        acttimer += 1;
        // The song lasts at least 30 steps, even if the text is closed sooner; after that it waits
        // for the writer to go.
        if (acttimer >= 30) actcon = 11;
    }
    if (actcon == 11 && !eng::exists<obj_writer>()) {
        // Undoes everything the start of the song set up: marker, hidden Akwen, song and paused
        // music. Anything added there needs its counterpart here.
        if (auto* m = eng::get<eng::Instance>(int(singer))) m->instance_destroy();
        singer = eng::noone;
        if (auto* akw = eng::find<obj_heroakwen>()) akw->visible = true;
        if (song >= 0) snd_stop(song);
        snd_resume(global.batmusic[1]);
        bool zunka_slept = false;
        if (enemies_in_battle() > 1) {
            for (size_t i = 0; i < 3; ++i) {
                // Zunka only dozes off when more than one enemy is present. One already in
                // condition 5 is left alone, and the message then doesn't mention Zunka.
                if (global.char_[i] == zunka && global.charcond[i] != 5) {
                    global.charcond[i] = 5;
                    global.faceaction[i] = 9;
                    global.charmove[i] = 0;
                    zunka_slept = true;
                }
            }
        }
        if (zunka_slept)
            msgsetloc(0, "* Stubbet fell asleep and the enemies became \\cBTIRED\\cW...&* ...and so did Zunka!/%", "obj_stubbet_enemy_slash_Step_0_line_26_0");
        else
            msgsetloc(0, "* Stubbet fell asleep and the enemies became \\cBTIRED\\cW!/%", "obj_stubbet_enemy_slash_Step_0_line_27_0");
        sleeping = 1;
        scr_mercyadd(double(s), 100);
        for (size_t i = 0; i < 3; ++i) {
            if (global.monster[i] != 1) continue;
            stringsetloc_into(global.monstercomment[i], "(Sleepy)", "obj_stubbet_enemy_slash_Step_0_line_28_0");
            global.monsterstatus[i] = 1;
        }
        // This second text has to be open before actcon becomes 1, because the test below runs in
        // the same step and ends the act as soon as no writer exists.
        scr_battletext_default(*this);
        actcon = 1;
    }
    if (actcon == 1 && !eng::exists<obj_writer>()) {
        actcon = 0;
        scr_attackphase();
    }
}

void obj_stubbet_enemy::eye() {
    // No branch below matches 999, so the eye stops changing until draw() wakes it and sets eyecon
    // to 0.
    if (sleeping == 1) eyecon = 999;
    if (eyecon == 0) {
        eye_angle = 180 + 30 * std::sin(siner / 8);
        eye_radius = eye_radius < 8 ? eye_radius + 2 : 8;
        // addup remembers which side the eye last reached, so the middle picture differs by
        // direction. A full sweep shows 0, 3, 2, 1: past 200 degrees, back through the middle,
        // below 160, and up again.
        image_index = addup == 0 ? 1 : 3;
        if (eye_angle > 200) image_index = 0, addup = 1;
        if (eye_angle < 160) image_index = 2, addup = 0;
    } else if (eyecon == 10) {
        // Fades every regular bullet on the field, not just its own, and makes them inactive first
        // so that a fading one no longer counts.
        eng::with<obj_regularbullet>([](obj_regularbullet& b) {
            b.active = 0;
            b.image_alpha -= 0.1;
        });
        image_index = 0;
        // Draws the pupil back to the centre: from 8 it drops below 0.5 on the eighth step and is
        // then set to 0.
        eye_radius *= 0.7;
        if (eye_radius < 0.5) eye_radius = 0, eye_angle = 0;
        if (global.turntimer <= 1) eyecon = 0;
    } else if (eyecon == 20) {
        shoot();
    }
    siner += 1;
    shotbuffer -= 1;
    if (eye_angle < 0) eye_angle += 360;
    if (eye_angle >= 360) eye_angle -= 360;
    eyex = eng::lengthdir_x(eye_radius, eye_angle);
    eyey = eng::lengthdir_y(eye_radius, eye_angle);
}

void obj_stubbet_enemy::shoot() {
    spinspeed = std::min(10.0, spinspeed + 1);
    // Comes on top of the 1 that eye() adds. At full spin the sine moves 1.5 a step for a lone
    // enemy and 2.25 with more awake, so a full sweep takes about 34 or 22 steps.
    siner += stutotal > 1 ? spinspeed / 8 : spinspeed / 20;
    eye_angle = 180 + 70 * std::sin(siner / 8);
    eye_radius = std::min(8.0, eye_radius + 1);
    // Uses the eye offset from the end of the last step, with the same 28 and 32 as draw_eye(), so
    // bullets leave from the drawn pupil.
    const double ex = x + 28 + eyex, ey = y + 32 + eyey;
    double hx = 0, hy = 0, bearing = 0;
    // Without a heart the bearing stays 0, which is at least 120 degrees from any angle allowed
    // below, so nothing is fired.
    if (heart_centre(hx, hy)) bearing = eng::point_direction(ex, ey, hx, hy);
    // The eye sweeps from 110 to 250 degrees but fires only between 120 and 240, and only while it
    // points within 25 degrees of the heart.
    if (std::abs(eng::angle_difference(bearing, eye_angle)) < 25 && eye_angle >= 120 && eye_angle <= 240 &&
        shotbuffer < 0 && shotcount < 3 && totalshotcount < maxshot) {
        shotcount += 1;
        // Counting double shortens the volley to two bullets. A lone enemy can fire 5 volleys of
        // three, 15 in all; with two awake each fires at most 8, with three at most 6.
        if (stutotal == 2 || stutotal == 3) shotcount += 1;
        if (shotcount >= 3) {
            totalshotcount += 1;
            shotcount = 0;
            // The buffer must fall below 0, so after a lone enemy's 10 the next volley can begin
            // 11 steps later at the earliest.
            shotbuffer = stutotal == 1 ? 10 : stutotal == 2 ? 13 : 22;
        }
        snd_play_name("snd_hurt1");
        if (auto* b = eng::world().create<obj_regularbullet>(ex, ey)) {
            b->set_speed(2);
            // Flies where the eye looks, not at the heart, so it can be up to 25 degrees off.
            b->set_direction(eye_angle);
            // Negative friction speeds the bullet up from its slow start of 2.
            b->friction = stutotal == 1 ? -0.12 : -0.11;
            b->damage = global.monsterat[slot()] * 5;
            b->target = mytarget;
            b->timepoints = 2.5;
            b->sprite_index = eng::sprite_find("spr_diamondbullet");
            b->image_angle = b->direction();
        }
    }
    if (global.turntimer < 10) eyecon = 10;
}

// Takes the body's x as an argument because the hurt picture is shaken sideways, and the pupil has
// to move with it.
void obj_stubbet_enemy::draw_eye(double bx) {
    if (sleeping == 1) return;
    draw_monster_body_part_ext(*this, eng::sprite_find("spr_stubbet_eye"), 0, bx + 28 + eyex, y + 32 + eyey,
                               2, 2, 0, 0xFFFFFF, 1);
}

void obj_stubbet_enemy::draw() {
    const size_t s = slot();
    if (state == 3) {
        if (global.monsterhp[s] <= global.monstermaxhp[s] / 3) {
            scr_monster_make_tired(int(s));
            // Only an empty comment is filled, so one such as (Sleepy) or (Warned) survives.
            if (global.monstercomment[s] == " " || global.monstercomment[s].empty())
                stringsetloc_into(global.monstercomment[s], "(Weak)", "obj_stubbet_enemy_slash_Draw_0_line_1_0");
        }
        if (sleeping == 1) {
            // A hit wakes it, and the sleep it had earned is gone.
            global.mercymod[s] = std::max(0.0, global.mercymod[s] - 100);
            // Cleared at once, so the 100 is taken a single time although the hurt state lasts
            // many frames. A mercy of 130 becomes 30, and one of 60 stops at 0.
            sleeping = 0;
            eyecon = 0;
        }
        if (scr_enemy_drawhurt_shaking(*this)) {
            if (global.monster[s] == 0) x += 12, y -= 4;
            draw_eye(x + shakex);
        }
    }
    if (state == 0) {
        if (sleeping == 1) {
            // Steps down a quarter frame per draw and then rests: from 2 it reaches 0.5 after six
            // draws and stays there.
            if (sleep_index > 0.5) sleep_index -= 0.25;
            draw_monster_body_part(*this, int(sparedsprite), sleep_index, x, y);
        } else {
            draw_monster_body_part(*this, int(idlesprite), image_index, x, y);
            draw_eye(x);
        }
        if (flash == 1) fsiner += 1;
    }
    scr_enemy_flash_end(*this);
}
