/*
 * Runs three short-lived helpers of the dark menu, each of which destroys itself when it is done.
 * The phone call and the tune pause the current song and resume it at the end, while the pet toy
 * performs random acts until the key item page closes. In the phone and the toy, step does the
 * work of a state and sets an alarm, and the alarm event moves on to the next state. The tune
 * simply counts a timer down.
 */
#include "game/menus/menu_companions.h"

#include <algorithm>
#include <cmath>

#include "engine/assets/sprite_index.h"
#include "engine/base/random.h"
#include "engine/core/world.h"
#include "engine/render/draw_sprite.h"
#include "game/core/flags.h"
#include "game/state/globals.h"
#include "game/core/interact_states.h"
#include "game/core/sideb.h"
#include "game/core/sound.h"
#include "game/core/view.h"
#include "game/items/items.h"
#include "game/menus/obj_darkcontroller.h"
#include "game/overworld/ow_bridge.h"
#include "game/text/msg.h"
#include "game/text/obj_dialoguer.h"
#include "game/text/obj_writer.h"

VEL_REGISTER(obj_darkphone_event) {}
VEL_REGISTER(obj_hoxby_mixtape) {}
VEL_REGISTER(obj_hoxbygotchi) {}

using namespace velflags;

// ---------------------------------------------------------------- the phone

void obj_darkphone_event::create() {
    con = 0;
    global.interact = interact::scene;
}

void obj_darkphone_event::alarm_event(int n) {
    if (n == 4) con += 1;
}

// States 0, 2 and 4 do the work, while 1 and 3 wait for alarm 4 to add one to con: 40 steps before
// the noise, then 200 steps of it.
void obj_darkphone_event::step() {
    if (con == 0) {
        con = 1;
        alarm[4] = 40;
    }
    if (con == 1) global.interact = interact::scene;
    if (con == 2) {
        if (snd_is_playing(global.currentsong[1])) {
            snd_pause(global.currentsong[1]);
            // Remembered so that the end resumes only a song this call paused, not one that was
            // already silent.
            sndplay = 1;
        }
        ow::sound("snd_phonenoise");
        con = 3;
        alarm[4] = 200;
    }
    if (con == 4) {
        // Old text boxes go before d_make runs, so this sweep cannot take the one made for the
        // message.
        eng::with<obj_dialoguer>([](obj_dialoguer& d) { d.instance_destroy(); });
        eng::with<obj_writer>([](obj_writer& w) { w.instance_destroy(); });
        snd_stop(snd_find("snd_phonenoise"));
        if (sndplay == 1) snd_resume(global.currentsong[1]);
        msgsetloc(0, "* It's nothing but garbage noise./%", "obj_darkphone_event_slash_Step_0_line_1_0");
        d_make();
        global.interact = interact::menu_text;
        instance_destroy();
    }
}

// ---------------------------------------------------------------- the tune

void obj_hoxby_mixtape::create() {
    snd_pause(global.currentsong[1]);
    eng::with<obj_hoxby_mixtape>([&](obj_hoxby_mixtape& m) {
        // A copy started earlier is silenced so that tunes do not overlap, but it stays alive
        // until its own step ends it. A negative handle means there is nothing to stop.
        if (m.id != id && m.tune >= 0) snd_stop(m.tune);
    });
    tune = ow::sound_x("snd_hoxby_mixtape", 0.8, 0.95 + eng::random(0.1));
    timer = 70;
}

void obj_hoxby_mixtape::step() {
    timer -= 1;
    // Leaving menu 1 ends the tune in this same step instead of waiting out the 70.
    if (global.menuno != 1) timer = -10;
    if (timer <= 0) {
        snd_resume(global.currentsong[1]);
        if (tune >= 0) snd_stop(tune);
        instance_destroy();
    }
}

// ---------------------------------------------------------------- the pet toy

void obj_hoxbygotchi::create() {
    // He plays on the KEY page, so he stands in front of the menu that draws it.
    depth = -20;
    // A lower depth draws in front: a menu at -100 puts him at -110, while one at 0 leaves him at
    // -20.
    if (auto* menu = eng::find<obj_darkcontroller>()) depth = std::min(depth, menu->depth - 10);
    double vx = camerax(), vy = cameray();
    minx = vx + 100;
    maxx = vx + 400;
    maxy = vy + 280;
    x = vx + 250;
    y = vy + 280;
    image_xscale = image_yscale = 2;
    image_speed = 0;
    dsprite = eng::sprite_find("spr_hoxby_d");
    dsprite2 = eng::sprite_find("spr_hoxby_d_happy");
    lsprite = eng::sprite_find("spr_hoxby_l");
    rsprite = eng::sprite_find("spr_hoxby_r");
    usprite = eng::sprite_find("spr_hoxby_u");
    sprite_index = int(dsprite);
    fyxel = scr_keyitemcheck(9) > 0 ? 1 : 0;
    glimtrotter = scr_keyitemcheck(14) > 0 ? 1 : 0;
    movecon = 4;
    con = 0;
    alarm[0] = 60;
    double phase = scr_sideb_get_phase();
    // The order matters, as later lines win: phase 3 replaces act 10 with 11, and plot 200 brings
    // back the wave whatever came before. Acts 10 and 11 set no alarm, so with alarm 0 off he
    // stays in them until he is destroyed.
    if (global.flag[sidebprogress] >= 1.5 && phase >= 1) movecon = 10;
    if (phase >= 3) movecon = 11;
    if (global.plot >= 200) movecon = 4;
    if (movecon >= 10) alarm[0] = -1;
}

void obj_hoxbygotchi::alarm_event(int n) {
    if (n != 0) return;
    remmovecon = movecon;
    double pick = eng::irandom(4);
    // irandom(4) can return 4, so acts 0 to 4 are all possible. The single reroll makes a repeat
    // rare, 1 in 25, but not impossible.
    if (pick == remmovecon) pick = eng::irandom(4);
    movecon = pick;
    con = 0;
    // Tested only between acts, so the one under way finishes before he falls asleep for good.
    if (sleeptimer >= 900) movecon = 10;
}

void obj_hoxbygotchi::step() {
    sleeptimer += 1;
    auto face_camera = [&](bool mostly_plain) {
        // The plain face comes up two times in three after a walk, and one time in two when he
        // starts one.
        bool plain = mostly_plain ? eng::irandom(2) != 0 : eng::irandom(1) == 0;
        sprite_index = int(plain ? dsprite : dsprite2);
        image_speed = 0.25;
    };
    int act = int(movecon);
    if (act == 0 || act == 1) {
        if (con == 0) {
            set_hspeed(act == 0 ? -4 : 4);
            sprite_index = int(act == 0 ? lsprite : rsprite);
            contimer = 0;
            con = 1;
            if (eng::irandom(2) == 0) face_camera(false);
        } else if (con == 1) {
            contimer += 1;
            // The counter allows 31 steps at 4 pixels each, so a walk covers about 124 pixels
            // unless an edge ends it sooner.
            if (x < minx || x > maxx || contimer > 30) {
                set_hspeed(0);
                face_camera(true);
                alarm[0] = 30;
                con = 2;
            }
        }
    } else if (act == 2 || act == 3) {
        if (con == 0) {
            if (act == 3) {
                set_vspeed(-8);
                gravity = 1;
                y -= 4;
                set_hspeed(eng::random(8) - 4);
            }
            spincount = spintimer = 0;
            sprite_index = int(dsprite);
            con = 1;
        } else if (con == 1) {
            if (y >= maxy) {
                gravity = 0;
                set_vspeed(0);
            }
            // The push of 4 matches the fastest sideways speed, so he is not left beyond the edge
            // to be turned around again on each step.
            if (x <= minx) x += 4, set_hspeed(-hspeed());
            if (x >= maxx) x -= 4, set_hspeed(-hspeed());
            spintimer += 1;
            // The view changes every third step, so 8 changes take 24 steps: two full turns,
            // ending on the front view.
            if (int(spintimer) % 3 == 0) {
                const double order[4] = {lsprite, usprite, rsprite, dsprite};
                sprite_index = int(order[size_t(int(spincount) % 4)]);
                spincount += 1;
            }
            if (spincount >= 8) {
                set_hspeed(0);
                set_vspeed(0);
                gravity = 0;
                alarm[0] = 30;
                con = 2;
            }
        }
    } else if (act == 4) {
        if (con == 0) {
            sprite_index = eng::sprite_find("spr_hoxby_wave");
            image_index = 0;
            image_speed = 0.5;
            wavetimer = 0;
            con = 1;
        } else if (con == 1) {
            wavetimer += 1;
            if (wavetimer == 16) image_speed = 0;
            if (wavetimer >= 40) {
                alarm[0] = 2;
                con = 2;
            }
        }
    } else if (act == 10) {
        sprite_index = eng::sprite_find("spr_hoxby_sleep");
        image_speed = 0.1;
        set_hspeed(0);
        set_vspeed(0);
        gravity = 0;
    } else if (act == 11) {
        sprite_index = eng::sprite_find("spr_cutscene_20_hoxby_stone");
        image_speed = 0;
        set_hspeed(0);
        set_vspeed(0);
        gravity = 0;
    }
    if (global.submenu != 4 || global.interact != interact::field_menu) instance_destroy();
}

void obj_hoxbygotchi::draw() {
    draw_self();
    if (fyxel == 1) {
        int s = eng::sprite_find("spr_fyxel_idle");
        // Placed from the bounds saved in create, so Fyxel stands still while Hoxby moves.
        if (s >= 0) eng::draw_sprite_ext(s, 0, maxx + 70, maxy - 50, 2, 2, 0, 0xFFFFFF, 1);
    }
    if (glimtrotter == 1) {
        int s = eng::sprite_find("spr_npc_originalglimtrotter");
        if (s >= 0) eng::draw_sprite_ext(s, 0, camerax(), cameray(), 2, 2, 0, 0xFFFFFF, 1);
    }
}
