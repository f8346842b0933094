/*
 * Plays a test enemy through the older battle loop, in which global.mnfight is 1 for the talk and
 * 2 for the wave. Its step picks a target and opens a balloon, moves mnfight on to 2 when the
 * balloon has run out, and then makes one controller carrying that target and the damage. ACT
 * replies run apart from this, while global.myfight is 3, and give the turn on once their text is
 * gone.
 */
#include "game/enemies/legacy/monster1.h"

#include "engine/assets/sprite_index.h"
#include "engine/core/world.h"
#include "game/battle/battle_common.h"
#include "game/battle/battletext.h"
#include "game/battle/enemy/speech.h"
#include "game/battle/enemy/targeting.h"
#include "game/battle/present/heroes.h"
#include "game/battle/turns.h"
#include "game/core/input.h"
#include "game/core/view.h"
#include "game/state/globals.h"
#include "game/text/msg.h"
#include "game/text/obj_writer.h"

VEL_REGISTER(obj_monster1) {}
VEL_REGISTER(obj_simplecontroller) {}

void obj_simplecontroller::step() {
    // mnfight leaving 2 is the only thing that ends the controller here, so it lasts exactly as
    // long as the wave phase.
    if (global.mnfight != 2) instance_destroy();
}

void obj_monster1::create() {
    scr_enemy_object_init(*this);
    talkmax = 90;
    mercymod = 0;
    maxmercy = 100;
    candodge = 0;
    image_xscale = image_yscale = 2;
    image_speed = 0;
    idlesprite = eng::sprite_find("spr_enemy1_idle");
    hurtsprite = eng::sprite_find("spr_enemy1_hurt");
    sparedsprite = eng::sprite_find("spr_enemy1_spared");
    sprite_index = int(idlesprite);
}

void obj_monster1::user_event(int n) {
    if (n == 12) scr_enemy_setup_generic(*this);
    else obj_monsterparent::user_event(n);
}

void obj_monster1::step() {
    const size_t s = slot();
    if (global.monster[s] == 1) {
        if (global.mnfight == 1 && talked == 0) {
            mytarget = scr_randomtarget_old(*this);
            darken_for_talk();
            global.typer = 7;
            msgset(0, "");
            scr_enemyblcon(*this, x - 60, y - 30, 0);
            talked = 1;
            talktimer = 0;
        }
        if (talked == 1 && global.mnfight == 1) {
            // Confirm is ignored for the first frames, so a press left over from the menu can't
            // close the balloon. After that it lifts the timer to 90, and the line below makes it
            // 91, which ends the talk in this same step.
            if (button1_p() && talktimer > 15) talktimer = talkmax;
            talktimer += 1;
            if (talktimer >= talkmax) {
                eng::with<obj_writer>([](obj_writer& w) { w.instance_destroy(); });
                global.mnfight = 2;
            }
        }
        if (global.mnfight == 2 && attacked == 0) {
            auto* c = eng::instance_create<obj_simplecontroller>(x, y);
            // Damage is five times the attack stat, so an attack of 5 gives 25. The target is the
            // one picked during the talk.
            c->damage = global.monsterat[s] * 5;
            c->target = mytarget;
            attacked = 1;
        }
    }
    if (global.myfight == 3) {
        acts();
    } else if (x > camerax() + 800) {
        instance_destroy();
    }
}

void obj_monster1::acts() {
    const size_t s = slot();
    if (acting == 1 && actcon == 0) {
        actcon = 1;
        msgset(0, "%%");
        scr_battletext_default(*this);
        // Mercy is added straight to the slot, with no cap applied here. draw() shows the spared
        // sprite once the sum reaches the slot's mercymax.
        global.mercymod[s] += 120;
    }
    // actcon stays 0 for the length of this ACT, so the block runs every step on acttimer: text at
    // 0, the strike at 20, and the wait for the text from 40.
    if (acting == 2 && actcon == 0) {
        if (acttimer == 0) {
            msgset(0, "%%");
            scr_battletext_default(*this);
        }
        if (acttimer == 20)
            for (size_t h = 0; h < 2; ++h) {
                global.chartarget[h] = double(s);
                global.charspecial[h] = 1;
                if (eng::Instance* hero = bt::hero_object(double(h)))
                    if (auto* hp = eng::get<obj_heroparent>(hero->id)) hp->state = 2;
            }
        if (acttimer == 40) actcon = 1;
        acttimer += 1;
    }
    // The turn is handed on only when no writer is left, so the attack phase can't begin over a
    // text still being read.
    if (actcon == 1 && !eng::exists<obj_writer>()) {
        actcon = 0;
        scr_attackphase();
    }
}

void obj_monster1::draw() {
    const size_t s = slot();
    if (state == 3) {
        scr_enemy_drawhurt_generic(*this);
        // Drawing the hurt state can destroy the enemy, so nothing below may touch it before this
        // test.
        if (!is_alive()) return;
    }
    if (state == 0) {
        siner += 1;
        const bool won = global.mercymod[s] >= global.mercymax[s];
        draw_monster_body_part(*this, int(won ? sparedsprite : idlesprite), siner / 5, x, y);
        if (flash == 1) fsiner += 1;
    }
    scr_enemy_flash_end(*this);
}
