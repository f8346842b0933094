/*
 * Runs a single wave that step() judges by itself. After the short talk, the bullets phase counts
 * rtimer up to 12, spawns the bullet controller and sets bulletgrazecon to 1, which switches on
 * the watch at the end of step(). The watch ends the wave by setting turntimer to -1. forcewin is
 * set for both results, so battlefailed is what tells a loss from a win.
 */
#include "game/enemies/dojo/obj_dojograzeenemy.h"

#include "engine/core/world.h"
#include "game/battle/bullets/bullets.h"
#include "game/battle/bullets/obj_dbulletcontroller.h"
#include "game/battle/enemy/speech.h"
#include "game/battle/enemy/targeting.h"
#include "game/battle/present/heart.h"
#include "game/battle/turns.h"
#include "game/core/flags.h"
#include "game/state/globals.h"
#include "game/text/msg.h"
#include "game/util/names.h"

VEL_REGISTER(obj_dojograzeenemy) {}

void obj_dojograzeenemy::create() {
    scr_enemy_object_init(*this);
    talkmax = 90;
    image_speed = 1.0 / 6;
    idlesprite = hurtsprite = sparedsprite = spr("spr_dojo_grazeenemy");
    sprite_index = int(idlesprite);
    custom_draw_example = 0;
    bulletgrazecon = 0;
}

void obj_dojograzeenemy::step() {
    const size_t s = slot();
    if (global.monster[s] == 1) {
        if (scr_isphase("enemytalk") && talked == 0) {
            scr_randomtarget(*this);
            darken_for_talk();
            global.typer = 50;
            msgsetloc(0, "GRAZE!/%", "obj_dojograzeenemy_talk");
            scr_enemyblcon(*this, x - 160, y, 3);
            talked = 1;
            talktimer = 0;
        }
        if (talked == 1 && scr_isphase("enemytalk")) talk_into_wave(*this);
        if (scr_isphase("bullets") && attacked == 0) {
            rtimer += 1;
            // Keeps the phase open during the lead-in, so the timer can't run out before the wave
            // is spawned.
            if (rtimer < 12) scr_turntimer(120);
            if (rtimer == 12) {
                // The watch reads global.inv above 0 as a hit, so a value left from earlier would
                // fail the challenge at once.
                global.inv = 0;
                global.monsterattackname[s] = "HomingDiamonds";
                if (eng::Instance* c = scr_bulletspawner(*this, x, y, obj_dbulletcontroller::static_type())) {
                    auto* ctl = static_cast<obj_dbulletcontroller*>(c);
                    ctl->type = 48;
                    ctl->btimer = 135;
                    ctl->grazepoints = 7;
                    dc = c->id;
                }
                bulletgrazecon = 1;
                global.flag[forcewin] = 1;
                scr_turntimer(999999);
                turns += 1;
                global.typer = 6;
                global.fc = 0;
                stringsetloc_into(global.battlemsg[0], "* You got past the pieces!?", "obj_dojograzeenemy_menu");
                attacked = 1;
            }
        }
    }
    // The watch: a full bar wins; a hit fails, checked after the bar so a last graze counts.
    if (bulletgrazecon == 1) {
        // Put back to 999 each frame while the watch is on, so the bar or a hit ends the wave and
        // not time.
        global.turntimer = 999;
        if (global.tension >= global.maxtension) {
            global.flag[forcewin] = 1;
            set_hspeed(10);
            global.turntimer = -1;
            bulletgrazecon = 2;
        } else if (global.inv > 0) {
            global.flag[battlefailed] = 1;
            global.flag[forcewin] = 1;
            global.turntimer = -1;
            set_hspeed(10);
        }
    }
}

void obj_dojograzeenemy::draw() {
    if (state == 3) {
        scr_enemyhurt_tired_after_damage(*this, 0.5);
        scr_enemy_drawhurt_generic(*this);
        // Drawing the hurt state may remove the instance, and the idle drawing must not follow
        // then.
        if (!is_alive()) return;
    }
    scr_enemy_drawidle_generic(*this, 1.0 / 6);
    scr_enemy_flash_end(*this);
}
