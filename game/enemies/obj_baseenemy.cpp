/*
 * Implements a template enemy on the battle's phases. While the enemy is still in its slot, step()
 * runs turn(), which goes from talk to one diamond wave; while ACTs are being answered it runs
 * acts(). There a start block needs its counter to be at the starting value, and 1 in actcon means
 * waiting for the text to close before scr_nextact(). scr_template_diamond_wave() stands apart
 * from the class and works on any obj_monsterparent, keeping its timing in that enemy's rtimer.
 */
#include "game/enemies/obj_baseenemy.h"

#include <cmath>
#include <string>

#include "engine/assets/sprite_index.h"
#include "engine/base/mathx.h"
#include "engine/base/random.h"
#include "engine/core/world.h"
#include "engine/render/draw_basic.h"
#include "game/battle/act.h"
#include "game/battle/battletext.h"
#include "game/battle/bullets/bullets.h"
#include "game/battle/bullets/obj_dbulletcontroller.h"
#include "game/battle/enemy/speech.h"
#include "game/battle/enemy/targeting.h"
#include "game/battle/mercy.h"
#include "game/battle/obj_battlecontroller.h"
#include "game/battle/present/growtangle.h"
#include "game/battle/present/heart.h"
#include "game/battle/turns.h"
#include "game/state/globals.h"
#include "game/core/view.h"
#include "game/text/msg.h"
#include "game/text/obj_writer.h"

VEL_REGISTER(obj_baseenemy) {}

void obj_baseenemy::create() {
    scr_enemy_object_init(*this);
    recruitcount = 5;
    talkmax = 90;
    image_speed = 1.0 / 6;
    idlesprite = eng::sprite_find("spr_enemy_idle");
    hurtsprite = eng::sprite_find("spr_enemy_hurt");
    sparedsprite = eng::sprite_find("spr_enemy_spared");
    sprite_index = int(idlesprite);
    custom_draw_example = 1;
}

void obj_baseenemy::user_event(int n) {
    if (n == 12) scr_enemy_setup_generic(*this);
    else obj_monsterparent::user_event(n);
}

void obj_baseenemy::alarm_event(int n) {
    if (n == 4) con += 1;
}

void obj_baseenemy::step() {
    const size_t s = slot();
    if (global.monster[s] == 1) turn();
    if (global.myfight == 3) acts();
}

void obj_baseenemy::turn() {
    const size_t s = slot();
    if (scr_isphase("enemytalk") && talked == 0) {
        scr_randomtarget(*this);
        darken_for_talk();
        global.typer = 50;
        // The template's lines are all empty: an enemy built on it writes its own.
        eng::irandom(3);  // the pick of four lines still draws
        msgset(0, "");
        scr_enemyblcon(*this, x - 160, y, 3);
        talked = 1;
        talktimer = 0;
    }
    if (talked == 1 && scr_isphase("enemytalk")) talk_into_wave(*this);
    // attacked is set only once the wave has gone out, so until then the call repeats each step
    // and lets rtimer count up.
    if (scr_isphase("bullets") && attacked == 0) {
        if (scr_template_diamond_wave(*this)) {
            if (scr_messagepriority(eng::random(2))) {
                eng::irandom(3);
                global.battlemsg[0] = "";
            }
            // At or below a third of full health, 100 of 300 for example, a second message is
            // offered with a priority of 100 or a little more instead of 0 to 2.
            if (global.monsterhp[s] <= global.monstermaxhp[s] / 3 && scr_messagepriority(100 + eng::random(2)))
                global.battlemsg[0] = "";
            attacked = 1;
        }
    }
}

void obj_baseenemy::acts() {
    const size_t s = slot();
    const int me = int(s);
    xx = camerax();
    yy = cameray();
    // The template's ACT texts are empty; each still closes its box, or the turn would wait
    // on a box with nothing to read.
    if (acting == 1 && actcon == 0) {
        actcon = 1;
        msgset(0, "%%");
        scr_battletext_default(*this);
    }
    if (acting == 2 && actcon == 0) {
        actcon = 1;
        msgset(0, "%%");
        if (global.automiss[s] == 0) {
            global.monstercomment[s] = "";
            global.automiss[s] = 1;
        }
        scr_battletext_default(*this);
    }
    if (acting == 3 && actcon == 0) {
        msgset(0, "%%");
        scr_mercyadd(me, 100);
        scr_battletext_default(*this);
        actcon = 1;
    }
    if (acting == 4 && actcon == 0) {
        msgset(0, "%%");
        scr_mercyadd(me, 35);
        scr_simultext(*this, "vrell");
        // actcon rests at -1 and not 0 here: acting is still 4, and 0 would start the same ACT
        // again on the next step. The blocks for the other heroes can fall back to 0, since they
        // start on 1.
        actcon = simulordervre == 0 ? 20 : -1;
    }
    if (acting == 5 && actcon == 0) {
        msgset(0, "%%");
        scr_battletext_default(*this);
        actcon = 1;
    }
    if (acting == 6 && actcon == 0) {
        msgset(0, "%%");
        scr_monster_make_tired(me);
        scr_battletext_default(*this);
        actcon = 1;
    }
    if (actingzun == 1 && actconzun == 1) {
        msgset(0, "%%");
        scr_mercyadd(me, 35);
        scr_battletext_default(*this);
        actcon = 1;
        actconzun = 0;
    }
    if (actingzun == 2 && actconzun == 1) {
        msgset(0, "%%");
        scr_mercyadd(me, 35);
        scr_simultext(*this, "zunka");
        actconzun = simulorderzun == 0 ? 20 : 0;
    }
    if (actingakw == 1 && actconakw == 1) {
        msgset(0, "%%");
        scr_mercyadd(me, 35);
        scr_battletext_default(*this);
        actcon = 1;
        actconakw = 0;
    }
    if (actingakw == 2 && actconakw == 1) {
        msgset(0, "%%");
        scr_mercyadd(me, 35);
        scr_simultext(*this, "akwen");
        actconakw = simulorderakw == 0 ? 20 : 0;
    }
    // 20 marks the hero whose text is being waited for. When it ends, the other two counters are
    // parked at -1 and actcon becomes 1, so the check below can finish the ACT in the same step.
    if (actcon == 20 || actconzun == 20 || actconakw == 20) {
        if (scr_terminate_writer() != 0) {
            actconzun = -1;
            actconakw = -1;
            actcon = 1;
        }
    }
    if (actcon == 1 && !eng::exists<obj_writer>()) scr_nextact();
}

void obj_baseenemy::draw() {
    if (state == 3) {
        scr_enemyhurt_tired_after_damage(*this, 0.5);
        scr_enemy_drawhurt_generic(*this);
        // The hurt drawing may end this instance, and nothing after it should run then.
        if (!is_alive()) return;
    }
    if (custom_draw_example == 0) {
        scr_enemy_drawidle_generic(*this, 1.0 / 6);
    } else if (state == 0) {
        if (flash == 1) fsiner += 1;
        siner += 1.0 / 6;
        const size_t s = slot();
        if (global.mercymod[s] >= global.mercymax[s]) {
            draw_monster_body_part(*this, int(sparedsprite), siner, x, y);
        } else {
            const int body = eng::sprite_find("spr_enemy_body");
            // Two body parts sway in opposite directions: with sin(siner) at 1, one is 2 to the
            // right and the other 2 to the left.
            draw_monster_body_part(*this, body, 1, x + 2 * std::sin(siner), y);
            draw_monster_body_part(*this, body, 0, x - 2 * std::sin(siner), y + std::cos(siner));
        }
    }
    scr_enemy_flash_end(*this);
    eng::draw_set_colour(eng::c_white);
    eng::draw_text(x - 100, y, eng::Value(global.currentactingchar).str());
}

bool scr_template_diamond_wave(obj_monsterparent& e) {
    // rtimer has to start the phase at 0. Calls 1 to 11 hold the turn timer at 120, the twelfth
    // sends the wave, and later calls do nothing.
    e.rtimer += 1;
    if (e.rtimer < 12) {
        scr_turntimer(120);
        return false;
    }
    if (e.rtimer != 12) return false;
    const int pattern = eng::irandom(1);
    global.monsterattackname[e.slot()] = pattern == 0 ? "HomingDiamonds" : "RisingDiamonds";
    // The same number names the attack and sets the controller's type, so the two must stay in
    // step. Without a controller the turn still goes on and the result is true.
    if (eng::Instance* c = scr_bulletspawner(e, e.x, e.y, obj_dbulletcontroller::static_type()))
        static_cast<obj_dbulletcontroller*>(c)->type = pattern;
    scr_turntimer(140);
    e.turns += 1;
    global.typer = 6;
    global.fc = 0;
    return true;
}
