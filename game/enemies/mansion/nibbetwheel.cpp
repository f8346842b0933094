/*
 * Runs a wheel enemy through its talk, attack and act steps, together with the basket minigame,
 * the orbs and the figures that carry it off. In the enemy, actcon is the act script's position,
 * and alarm 4 moves it on where the script has to wait a fixed time. The minigame takes over at
 * actcon 17: obj_nibbet_split releases mice, the basket catches them, and the split writes actcon
 * 18 or 19 back to the enemy when it has closed up again. Mice and basket steer each other through
 * their con fields, so a change to one con value must be matched in the other classes. The orb
 * charges for 23 steps and then becomes the unseen centre of three circling balls.
 */
#include "game/enemies/mansion/nibbetwheel.h"

#include <cmath>
#include <string>

#include "engine/base/mathx.h"
#include "engine/base/random.h"
#include "engine/core/world.h"
#include "engine/render/draw_sprite.h"
#include "game/battle/act.h"
#include "game/battle/battletext.h"
#include "game/battle/bullets/obj_dbulletcontroller.h"
#include "game/battle/enemy/speech.h"
#include "game/battle/enemy/tables.h"
#include "game/battle/enemy/targeting.h"
#include "game/battle/mercy.h"
#include "game/battle/obj_battlecontroller.h"
#include "game/battle/present/growtangle.h"
#include "game/battle/present/heart.h"
#include "game/battle/turns.h"
#include "game/core/flags.h"
#include "game/core/input.h"
#include "game/core/sound.h"
#include "game/core/view.h"
#include "game/enemies/mansion/mansion_common.h"
#include "game/enemies/mansion/nibbet.h"
#include "game/state/globals.h"
#include "game/text/msg.h"
#include "game/text/obj_writer.h"
#include "game/text/prompts.h"
#include "game/util/names.h"
#include "game/util/tweens.h"
#include "game/text/line_key.h"

VEL_REGISTER(obj_nibbetwheel_enemy) {}
VEL_REGISTER(obj_nibbet_split) {}
VEL_REGISTER(obj_nibbet_liddle) {}
// Catching depends on this binding: on_mouse runs from the collision between basket and mouse, and
// nothing in the basket's step looks for mice.
VEL_REGISTER(obj_nibbet_split_basket) { f.collision<obj_nibbet_liddle>(&obj_nibbet_split_basket::on_mouse); }
VEL_REGISTER(obj_nibbethwheel_lightning_orb) {}
VEL_REGISTER(obj_nibbetwheel_lightning_orb_ball) {}
VEL_REGISTER(obj_nibbetwheel_zinkatmanager) {}
VEL_REGISTER(obj_nibbetwheel_zinkat) {}

using mansion::end_writers;
using mansion::mercy_unless_full;
using mansion::writing;

namespace {

txt::LineKey key(int n) { return txt::line_key("obj_nibbetwheel_enemy_slash_Step_0_line_", n); }


// Callers test the result for null, so the minigame and the orbs keep working when the enemy is no
// longer there.
obj_nibbetwheel_enemy* wheel() { return eng::find<obj_nibbetwheel_enemy>(); }

}  // namespace

void obj_nibbetwheel_enemy::create() {
    scr_enemy_object_init(*this);
    talkmax = 90;
    image_speed = 0.5;
    idlesprite = hurtsprite = sparedsprite = spr("spr_nibbetwheel_idle");
    sprite_index = int(idlesprite);
}

// Timed waits park actcon on a value and set this alarm, which steps it on by one: 13 to 14, 15 to
// 16, 21 to 22, 25 to 26, 27 to 28 and 29 to 30. Changing actcon while the alarm is pending would
// shift the new value instead.
void obj_nibbetwheel_enemy::alarm_event(int n) {
    if (n == 4) actcon += 1;
}

void obj_nibbetwheel_enemy::user_event(int n) {
    const size_t s = slot();
    if (n == 12) {
        global.monsterx[s] = x + sprite_width() / 2 + 60;
        global.monstery[s] = y + sprite_height() / 2 + 60;
        scr_monstersetup(*this);
    } else if (n == 9) {
        global.turntimer += 120;
        global.monsterattackname[s] = "NibbetHoles";
        if (auto* c = static_cast<obj_dbulletcontroller*>(
                scr_bulletspawner(*this, x, y, obj_dbulletcontroller::static_type()))) {
            c->type = 19;
            c->target = mytarget;
        }
        // The count rises by one per attack, after the controller has been spawned, and stops at
        // total_cursors.
        if (cursor_count < total_cursors) cursor_count += 1;
    } else {
        obj_monsterparent::user_event(n);
    }
}

// The two halves have separate gates: turn() needs this slot to hold a live monster, while acts()
// needs myfight to be 3.
void obj_nibbetwheel_enemy::step() {
    if (global.monster[slot()] == 1) turn();
    if (global.myfight == 3) acts();
}

void obj_nibbetwheel_enemy::turn() {
    const size_t s = slot();
    if (scr_isphase("enemytalk") && talked == 0) {
        scr_randomtarget(*this);
        darken_for_talk();
        global.typer = 50;
        switch (eng::irandom(3)) {
        case 0: msgsetloc(0, "Roll^1, roll^1,&roll!", key(1)); break;
        case 1: msgsetloc(0, "Three heads are&better than one!", key(2)); break;
        case 2: msgsetloc(0, "Can't stop^1!&Won't stop!", key(3)); break;
        default: msgsetloc(0, "Wheee-squeak!", key(4)); break;
        }
        // Written to message 0 after the switch, so it replaces whichever random line was picked
        // once mercy is full.
        if (global.mercymod[s] >= global.mercymax[s]) msgsetloc(0, "Everyone's been&captured...!", key(5));
        scr_enemyblcon(*this, x - 20, global.monstery[s], 10);
        talked = 1;
        talktimer = 0;
    }
    mansion::talk_wait(*this, true);
    if (scr_isphase("bullets") && attacked == 0) {
        // Counts steps of the bullets phase. The first 15 only renew the turn timer; on the 16th
        // the attack is spawned and the next battle message chosen, and attacked then keeps the
        // block from running again.
        rtimer += 1;
        if (rtimer <= 15) scr_turntimer(120);
        if (rtimer == 16) {
            user_event(9);
            scr_turntimer(140);
            turns += 1;
            global.typer = 6;
            global.fc = 0;
            if (global.monsterstatus[s] == 1) {
                stringsetloc_into(global.battlemsg[0], "* Nibbetwheel wobbles sleepily.", key(10));
            } else if (global.mercymod[s] >= global.mercymax[s]) {
                stringsetloc_into(global.battlemsg[0], "* Nibbetwheel is an empty husk&  of a wheel.", key(11));
            } else {
                switch (eng::irandom(3)) {
                case 0: stringsetloc_into(global.battlemsg[0], "* Nibbetwheel spins in place.", key(12)); break;
                case 1: stringsetloc_into(global.battlemsg[0], "* Three tails whirl around.", key(13)); break;
                case 2: stringsetloc_into(global.battlemsg[0], "* Smells like a hamster cage&  on a hot day.", key(14)); break;
                default: stringsetloc_into(global.battlemsg[0], "* Keep moving!", key(15)); break;
                }
            }
            attacked = 1;
        }
    }
}

void obj_nibbetwheel_enemy::acts() {
    const size_t s = slot();
    if (acting == 1 && actcon == 0) {
        msgsetloc(0, "* NIBBETWHEEL - AT 10 DF 0&* Three mice in a wheel./", key(20));
        msgnextloc("* Its cursor follows your path^1.&* Keep moving!/%", key(21));
        scr_battletext_default(*this);
        actcon = 1;
    }
    if ((acting == 2 || acting == 3) && actcon == 0) {
        const std::string button = scr_get_input_name(6);
        msgsetsubloc(0, "* Press ~1 to drop the basket!", button, key(22));
        scr_battletext_default(*this);
        // Failure is assumed at the start and on_mouse clears it at the first catch. basket_size
        // has to be set here, before the split creates the basket, because the basket reads it
        // once in its create().
        actfailure = 1;
        basket_size = acting == 3 ? 1 : 0;
        actcon = 15;
        alarm[4] = 10;
    }
    // The script now rests at 17, which no branch here handles, until the split sets actcon to 18
    // or 19.
    if (actcon == 16) {
        eng::world().create<obj_nibbet_split>(x + 60, y + 64);
        actcon = 17;
    }
    if (actcon == 18) {
        end_writers();
        if (actfailure == 1) msgsetloc(0, "* You missed them all!/%", key(23));
        else msgsetloc(0, "* You caught some mice!/%", key(24));
        scr_battletext_default(*this);
        actcon = 13;
        alarm[4] = 20;
    }
    if (actcon == 14 && !writing()) actcon = 1;
    // Mercy reached 100 in the minigame. With the recruit flag at 1 the script goes to the longer
    // carry-off scene from 22.1; otherwise it shows one message, waits 20 steps and spares at 22.
    if (actcon == 19) {
        end_writers();
        if (flag(velflags::recruit_zinkat_manager) == 1) {
            actcon = 22.1;
        } else {
            msgsetloc(0, "* Nibbetwheel ran out of mice!/%", key(25));
            scr_battletext_default(*this);
            actcon = 21;
            alarm[4] = 20;
        }
    }
    if (actcon == 22) {
        // Cleared before the spare so that a later step cannot enter this branch again, and the
        // return keeps the rest of the script from running on the spared enemy.
        actcon = 0;
        scr_spare(myself);
        return;
    }
    // The fractional states 22.1 to 22.3 are three messages shown in turn while the wheel spins up
    // by 0.02 a step to at most 2. They are compared with the same literals they were assigned
    // from, so the exact tests hold.
    if (actcon > 22 && actcon < 23) image_speed = std::min(2.0, image_speed + 0.02);
    if (actcon == 22.1) {
        msgsetloc(0, "* Nibbetwheel reached 100`% MERCY!/%", key(26));
        scr_battletext_default(*this);
        actcon = 22.2;
    } else if (actcon == 22.2 && !writing()) {
        msgsetloc(0, "* ...But it's still rolling out&  of control!/%", key(27));
        scr_battletext_default(*this);
        actcon = 22.3;
    } else if (actcon == 22.3 && !writing()) {
        msgsetloc(0, "* !?/%", key(28));
        scr_battletext_default(*this);
        actcon = 23;
    }
    if (actcon == 23 && !writing()) {
        const double cx = camerax(), cy = cameray();
        eng::world().create<obj_nibbetwheel_zinkatmanager>(cx + 239, cy - 138);
        eng::world().create<obj_nibbetwheel_zinkat>(cx + 361, cy - 80);
        actcon = 25;
        alarm[4] = 25;
    }
    if (actcon == 26) {
        global.fc = 0;
        msgsetloc(0, "* Zinkat Manager: We'll take it&  from here^1, dears!/%", key(29));
        scr_battletext_default(*this);
        actcon = 27;
        alarm[4] = 12;
    }
    if (actcon == 28 && !writing()) {
        // The loop reaches the cat as well as the manager, so both start to run off together 30
        // steps later.
        eng::with<obj_nibbetwheel_zinkatmanager>([](obj_nibbetwheel_zinkatmanager& f) { f.alarm[0] = 30; });
        scr_spareanim(*this);
        scr_recruit(*this);
        visible = false;
        actcon = 29;
        alarm[4] = 60;
    }
    // The loop also visits the cat, so the type test is needed to look for the manager alone. From
    // x 239 at 20 a step he passes the 720 limit on his 25th move; with the 30 steps before it
    // that fits inside the 60-step wait, and combat then ends at actcon 30.
    bool manager_left = true;
    eng::with<obj_nibbetwheel_zinkatmanager>([&](obj_nibbetwheel_zinkatmanager& f) {
        if (!f.is<obj_nibbetwheel_zinkat>()) manager_left = false;
    });
    if (actcon == 30 && manager_left) {
        actcon = 31;
        scr_wincombat();
        instance_destroy();
        return;
    }
    if (actingzun == 1 && actconzun == 1) {
        msgsetloc(0, "* Zunka chased the mice around&  the wheel!/%", key(30));
        scr_battletext_default(*this);
        scr_mercyadd(double(s), 5);
        actingzun = actconzun = 0;
        actcon = 1;
    }
    // The first time, the trap is set and actconakw goes to 2, which leaves actcon alone, so this
    // branch does not end the act. Later times take the else branch, which clears both fields and
    // sends actcon to 1.
    if (actingakw == 1 && actconakw == 1 && !writing()) {
        if (!trappedText) {
            trappedText = true;
            global.actsimulakw[s][0] = 1;
            msgsetloc(0, "* Akwen baited a trap with&  a bit of cheese.../%", key(31));
            scr_battletext_default(*this);
            scr_mercyadd(double(s), 5);
            actconakw = 2;
        } else {
            if (simultotal == 1) msgsetloc(0, "* Akwen sang a little song&  about cheese and friendship./%", key(32));
            else msgsetloc(0, "* Akwen hummed./%", key(33));
            scr_battletext_default(*this);
            scr_mercyadd(double(s), 5);
            actingakw = actconakw = 0;
            actcon = 1;
        }
    }
    if (nibbet::zunka_joke(*this, basket, nise_zunka)) actcon = 1;
    // Common exit for the acts: state 1 waits for the text to finish, then hands over to the next
    // act. A basket of -4 means there is no joke to wind up.
    if (actcon == 1 && !writing()) {
        actcon = 0;
        scr_act_charsprite_end(*this);
        scr_nextact();
        if (basket != -4) nibbet::zunka_joke_over(basket, nise_zunka);
    }
}

void obj_nibbetwheel_enemy::draw() {
    // The split draws the same wheel sprite in its place, so drawing both would show the wheel
    // twice.
    if (eng::exists<obj_nibbet_split>()) return;
    if (state == 3) {
        scr_enemy_drawhurt_generic(*this);
        // The hurt drawing can end the enemy, so nothing more of it is touched unless it is still
        // alive.
        if (!is_alive()) return;
    }
    if (state == 0) scr_enemy_drawidle_generic(*this, image_speed);
    scr_enemy_flash_end(*this);
}

// ---- the split ----------------------------------------------------------------------------

void obj_nibbet_split::create() {
    sprite_index = spr("spr_nibbetwheel_idle");
    image_xscale = image_yscale = 2;
    image_speed = 1.0 / 6;
    // Takes over the enemy's current frame so the wheel does not jump when the split replaces it.
    if (obj_nibbetwheel_enemy* w = wheel()) image_index = w->image_index;
    alarm[0] = 10;
}

void obj_nibbet_split::alarm_event(int n) {
    if (n == 0 && mcon == 0 && mousecount > 0) mcon = 1;
}

void obj_nibbet_split::step() {
    const double cx = camerax(), cy = cameray();
    if (mcon == 1) {
        // One burst speed is picked for the whole throw. The 25 even-numbered mice get it plus up
        // to 3, for example -12 to -9, and so leave as a loose group; the odd ones keep the wider
        // random speed from their own create().
        static const double bursts[] = {-6, -8, -10, -12};
        const double h = bursts[eng::irandom(3)];
        for (int i = 0; i < 50; ++i) {
            auto* m = eng::world().create<obj_nibbet_liddle>(x, y);
            m->creator = id;
            if (i % 2 == 0) m->set_hspeed(h + eng::random(3));
        }
        eng::world().create<obj_nibbet_split_basket>(cx + 340, cy - 160);
        mtimer = 0;
        mcon = 2;
        return;
    }
    if (mcon == 2) {
        image_xscale += (0 - image_xscale) / 10;
        image_yscale += (0 - image_yscale) / 10;
        mtimer += 1;
        // Time is up: mice not yet caught are sent home, and a basket still swinging is pulled up
        // and can no longer be dropped. One already falling is left to finish. The split closes 60
        // steps later at the latest.
        if (mtimer == 300) {
            eng::with<obj_nibbet_liddle>([](obj_nibbet_liddle& m) {
                if (m.captured == 0) m.con = 2;
            });
            eng::with<obj_nibbet_split_basket>([](obj_nibbet_split_basket& b) {
                if (b.con == 1) {
                    b.con = 10;
                    b.set_vspeed(-6);
                }
            });
        }
        if (mtimer >= 360 || !eng::exists<obj_nibbet_liddle>()) mcon = 3;
        return;
    }
    if (mcon == 3) {
        image_xscale += (2 - image_xscale) / 5;
        image_yscale += (2 - image_yscale) / 5;
        // Each step covers a fifth of the remaining gap, so a scale of 2 is approached but not
        // reached; hence the 1.95 test. From a scale of 0 this takes 17 steps.
        if (image_xscale >= 1.95) {
            if (obj_nibbetwheel_enemy* w = wheel()) {
                const size_t s = w->slot();
                w->actcon = 18;
                // Mercy is added before it is read, so this throw's catches count towards the 100
                // that turns result 18 into 19. Each catch is worth 2, so ten mice give 20.
                scr_mercyadd(double(s), mercycount);
                if (mercycount == 0) w->actfailure = 1;
                if (global.mercymod[s] >= 100) w->actcon = 19;
            }
            instance_destroy();
        }
    }
}

void obj_nibbet_liddle::create() {
    sprite_index = spr("spr_nibbet_liddle");
    image_xscale = image_yscale = 2;
    set_hspeed(eng::random_range(-16, -6));
    set_vspeed(eng::random_range(-3, 3));
    siner = eng::random(8);
    maxamplitude = 9 + eng::random(5);
}

void obj_nibbet_liddle::step() {
    const double cx = camerax(), cy = cameray();
    // A caught mouse fades with the basket and goes when alpha is down to 0.2 or the basket is
    // gone. The early return keeps the con steps from moving it.
    if (captured == 1) {
        if (auto* b = eng::find<obj_nibbet_split_basket>()) image_alpha = b->image_alpha;
        if (image_alpha <= 0.2 || !eng::exists<obj_nibbet_split_basket>()) instance_destroy();
        return;
    }
    if (con == 0) {
        timer += 1;
        if (timer >= 20) {
            set_speed(0);
            con = 1;
        }
        return;
    }
    // The sine is added to x rather than assigned, so amplitude limits the move per step and the
    // clamp limits the area. The random start of siner keeps the mice from swaying in unison.
    if (con == 1) {
        siner += sineradd;
        x += eng::random_range(-1, 1);
        y += eng::random_range(-1, 1);
        amplitude += (maxamplitude - amplitude) / 5;
        x += std::sin(siner / 8) * amplitude;
        x = eng::clamp(x, cx + 200, cx + 600);
        y = eng::clamp(y, cy + 40, cy + 240);
        return;
    }
    // Heads for the split's centre, re-aiming at a new speed every third step. After 30 steps the
    // first mouse to get there tells the split to close, and each mouse shrinks by 0.2 a step
    // until it vanishes.
    if (con == 2) {
        auto* s = eng::get<obj_nibbet_split>(int(creator));
        if (!s) {
            instance_destroy();
            return;
        }
        if (eng::mod(timer, 3) == 0)
            motion_set(eng::point_direction(x, y, s->x + s->sprite_width() / 2, s->y + s->sprite_height() / 2),
                       10 + eng::random(6));
        timer += 1;
        btimer += 1;
        if (btimer >= 30) {
            if (s->mcon == 2) s->mcon = 3;
            image_xscale = std::max(0.0, image_xscale - 0.2);
            image_yscale = std::max(0.0, image_yscale - 0.2);
            if (image_xscale <= 0) instance_destroy();
        }
    }
}

void obj_nibbet_split_basket::create() {
    sprite_index = spr("spr_nibbet_split_basket");
    image_xscale = image_yscale = 2;
    if (obj_nibbetwheel_enemy* w = wheel()) extra_mode = w->basket_size;
    else extra_mode = 1;
}

void obj_nibbet_split_basket::step() {
    const double cy = cameray();
    if (con == 0) {
        // The size is chosen by the act: mode 0 gives a scale of 1.2, mode 1 the full 2.
        image_xscale = extra_mode == 0 ? 0.6 * 2 : 2;
        y += 10;
        if (y >= cy + sprite_height()) {
            y = cy + sprite_height();
            con = 1;
            siner = 0;
        }
        return;
    }
    if (con == 1) {
        siner += 1;
        // Swings 120 either side of the starting x, about 38 steps for a full swing. siner was
        // reset on landing, so the swing begins at the centre without a jump.
        x = xstart + 120 * std::sin(siner / 6);
        if (button3_p()) {
            con = 2;
            set_vspeed(20);
            friction = 0.5;
            // No branch of the mouse's step handles con 5, so the mice freeze where they are while
            // the basket falls, and 5 is also the only state in which on_mouse accepts them.
            eng::with<obj_nibbet_liddle>([](obj_nibbet_liddle& m) { m.con = 5; });
            snd_play_name("snd_nib_drop");
        }
        return;
    }
    if (con == 2) {
        if (y >= cy + 240) {
            image_alpha -= 0.2;
            if (image_alpha <= 0) {
                // Only once the basket has faded out are the missed mice released from con 5 to
                // run home.
                eng::with<obj_nibbet_liddle>([](obj_nibbet_liddle& m) {
                    if (m.captured == 0) m.con = 2;
                });
                instance_destroy();
            }
        }
        return;
    }
    if (con == 10 && y <= cy - 100) instance_destroy();
}

void obj_nibbet_split_basket::on_mouse(obj_nibbet_liddle& m) {
    // The collision can repeat while the two overlap; the captured test makes each mouse count
    // once.
    if (m.con != 5 || m.captured != 0) return;
    m.captured = 1;
    m.depth = depth + 1;
    // Copying both speed and friction makes the mouse slow down with the basket and stay inside
    // it.
    m.set_vspeed(vspeed());
    m.friction = friction;
    if (auto* s = eng::find<obj_nibbet_split>()) {
        s->mousecount -= 1;
        s->mercycount += 2;
    }
    if (obj_nibbetwheel_enemy* w = wheel()) w->actfailure = 0;
    snd_stop(snd_find("snd_nib_catch"));
    snd_play_name_x("snd_nib_catch", noisevol, 1);
    // The label restarts only after more than 10 draws, so a quick run of catches shares one
    // label.
    if (draw_in == 0 || draw_in_timer > 10) draw_in_timer = 0;
    draw_in = 1;
}

void obj_nibbet_split_basket::draw() {
    draw_self();
    if (draw_in == 0) return;
    const double t = draw_in_timer;
    // The label rises one pixel per draw. Its alpha starts at 2, so it stays at 1 or more up to t
    // 10 and reaches 0 at t 20.
    eng::draw_sprite_ext(spr("spr_nibbet_catch_label"), 0, x - 40, y - t, 2, 2, 0, eng::c_white, 2 - t / 10);
    draw_in_timer += 1;
}

// ---- lightning orbs -----------------------------------------------------------------------

void obj_nibbethwheel_lightning_orb::create() {
    scr_bullet_init(*this);
    sprite_index = spr("spr_nibbetwheel_orb");
    image_speed = 0.25;
    image_xscale = image_yscale = 0.1;
    destroyonhit = 0;
    if (obj_heart* h = eng::find<obj_heart>()) depth = h->depth - 100;
    if (obj_nibbetwheel_enemy* w = wheel()) damage = global.monsterat[w->slot()] * 5;
    // Serves twice: it is the distance the balls spread to, and in release() the value 100 also
    // selects the other aim and speed.
    goal = eng::irandom(1) == 0 ? 20 : 100;
    grazepoints = 16;
    charge = snd_play_name("snd_nw_charge");
    charge_loop = snd_loop_name("snd_nw_charge");
    for (double c : {charge, charge_loop}) {
        snd_volume(c, 0, 0);
        snd_volume(c, 2, 6);
    }
}

void obj_nibbethwheel_lightning_orb::destroy() {
    // Only an orb removed while charging still has its sounds running; from step 24 on release()
    // has stopped them.
    if (timer < 24) {
        snd_stop(charge);
        snd_stop(charge_loop);
    }
}

void obj_nibbethwheel_lightning_orb::step() {
    timer += 1;
    obj_nibbetwheel_enemy* w = wheel();
    if (timer < 24) {
        if (w) w->image_speed += 0.08;
        _pitch += 0.02;
        snd_pitch(charge, _pitch);
        snd_pitch(charge_loop, _pitch);
    }
    if (timer > 0 && timer < 16)
        if (eng::TypeInfo* t = eng::type_find("obj_fyxel_power_up_orb")) {
            eng::Instance* p = eng::world().create(*t, x, y);
            p->set_direction(eng::irandom(360));
            p->set_var("lifetime", 12);
            p->depth = depth + 1;
            p->image_blend = eng::c_white;
        }
    if (timer > 0 && timer < 24) {
        // Grows over steps 1 to 23, from 0.1 to 0.675.
        image_xscale += 0.025;
        image_yscale += 0.025;
    }
    if (timer == 24) release();
    if (timer > 24) {
        obj_growtangle* box = eng::find<obj_growtangle>();
        // Balls spread towards goal, then draw in to 8 again once the centre is more than 160 left
        // of the box's centre.
        const double radius = box && x < box->x - 160 ? 8 : goal;
        for (double bid : balls) {
            auto* b = eng::get<obj_nibbetwheel_lightning_orb_ball>(int(bid));
            if (!b) continue;
            // Carrying the ball along with the centre first keeps its offset intact, so the angle
            // and distance measured next are purely those of the orbit.
            b->x += hspeed();
            b->y += vspeed();
            const double a = eng::point_direction(x, y, b->x, b->y);
            // Held at 8 until the ball has been counted more than 4 frames, then eased by 3% of
            // the gap: with a radius of 100, 8 becomes 10.76. The turn slows with distance, from
            // 5.68 degrees a step at 8 to 2 at 100.
            const double d = b->drawn <= 4 ? 8 : eng::point_distance(x, y, b->x, b->y);
            const double nd = d + (radius - d) * 0.03;
            const double na = a + (1 - d / 150) * 6;
            b->x = x + eng::lengthdir_x(nd, na);
            b->y = y + eng::lengthdir_y(nd, na);
        }
        if (x < camerax() - 60) {
            // The balls are placed from here, so they must go before their centre does.
            for (double bid : balls)
                if (eng::Instance* b = inst(bid)) b->instance_destroy();
            instance_destroy();
        }
    }
}

void obj_nibbethwheel_lightning_orb::release() {
    double hx = x, hy = y;
    if (obj_heart* h = eng::find<obj_heart>()) hx = h->x, hy = h->y;
    obj_growtangle* box = eng::find<obj_growtangle>();
    const double bx = box ? box->x : 320, by = box ? box->y : 170;
    // Takes the smaller coordinate on each axis: a heart at (300, 200) and a box at (320, 170)
    // give the target (300, 170).
    if (goal == 100) motion_set(eng::point_direction(x, y, std::min(hx, bx), std::min(hy, by)), 4.5);
    else motion_set(eng::point_direction(x, y, hx, hy), 5);
    const double r = eng::irandom(360);
    for (size_t k = 0; k < 3; ++k) {
        const double a = r + (k == 0 ? 0 : k == 1 ? 120 : -120);
        auto* b = eng::world().create<obj_nibbetwheel_lightning_orb_ball>(x + eng::lengthdir_x(8, a),
                                                                          y + eng::lengthdir_y(8, a));
        // A ball that did not survive its creation leaves its slot unfilled, which step() skips
        // because the lookup finds no ball.
        if (!b->is_alive()) continue;
        scr_bullet_inherit(*this, b->id);
        b->source = id;
        balls[k] = b->id;
    }
    // From here the orb is only a moving centre; it is hidden and inactive, and the three balls
    // carry the damage contract it passed on.
    active = 0;
    visible = false;
    sprite_index = -1;
    // Brings the wheel back to its normal speed of 0.5 after the charge raised it step by step.
    if (obj_nibbetwheel_enemy* w = wheel()) scr_lerpvar_instance(*this, w->id, "image_speed", double(w->image_speed), 0.5, 8);
    snd_stop(charge);
    snd_stop(charge_loop);
    snd_play_name("snd_nw_release");
    if (eng::TypeInfo* t = eng::type_find("obj_fyxel_power_up_orb"))
        eng::with_ref(t->id, [](eng::Instance& p) { p.instance_destroy(); });
}

void obj_nibbethwheel_lightning_orb::draw() {
    if (timer < 24)
        eng::draw_sprite_ext(sprite_index, image_index, x, y, image_xscale + std::sin(siner) / 10,
                             image_yscale + std::sin(siner) / 10, 0, eng::c_white, 1);
    siner += 1;
}

void obj_nibbetwheel_lightning_orb_ball::create() {
    obj_regularbullet::create();
    sprite_index = spr("spr_nibbetwheel_orb_ball");
    image_xscale = image_yscale = 0.6;
}

void obj_nibbetwheel_lightning_orb_ball::end_step() {
    // draw() counts frames too; counting here when drawing is off lets the orb's hold on new balls
    // end either way.
    if (drawing_off()) drawn += 1;
}

void obj_nibbetwheel_lightning_orb_ball::draw() {
    const double s = 0.075 * std::sin(siner);
    eng::draw_sprite_ext(sprite_index, image_index, x, y, image_xscale + s, image_yscale + s, 0, eng::c_white, 1);
    siner += 1;
    drawn += 1;
}

// ---- the carry-off figures -------------------------------------------------------------------

void obj_nibbetwheel_zinkatmanager::create() {
    sprite_index = spr("spr_zinkat_manager_spared");
    image_xscale = -2;
    image_yscale = 2;
    landy = cameray() + 233;
}

void obj_nibbetwheel_zinkat::create() {
    sprite_index = spr("spr_zinkat_idle");
    image_xscale = -2;
    image_yscale = 2;
    image_speed = 0.2;
    landy = cameray() + 229;
}

void obj_nibbetwheel_zinkatmanager::alarm_event(int n) {
    if (n == 0) set_hspeed(20);
}

void obj_nibbetwheel_zinkatmanager::step() {
    const bool cat = is<obj_nibbetwheel_zinkat>();
    if (con == 0) {
        timer = std::min(10.0, timer + 1);
        const double t = timer / 10;
        // Both take ten steps to land but on different curves: halfway, the cat has covered about
        // 0.29 of the drop and the manager about 0.71.
        const double e = cat ? 1 - eng::dcos(t * 90) : std::sqrt(t);
        y = ystart + (landy - ystart) * e;
        if (timer >= 10) {
            y = landy;
            con = 1;
            timer = 0;
            if (!cat) snd_play_name("snd_nw_land");
        }
    } else if (con == 1 && timer < 10) {
        timer += 1;
        const double q = std::sqrt(timer / 10);
        // Landing squash: wide and low at first, easing back to a scale of 2 over ten steps. The x
        // scale stays negative to keep the figure mirrored.
        image_xscale = -2.3 + 0.3 * q;
        image_yscale = 1.7 + 0.3 * q;
    }
    // Leaving the screen on the right must destroy the manager, since the enemy waits for that
    // before it ends combat.
    if (x > camerax() + 640 + 80 || !eng::exists<obj_battlecontroller>()) instance_destroy();
}
