#include <string>

#include "engine/assets/sprite_index.h"
#include "engine/base/mathx.h"
#include "engine/base/random.h"
#include "engine/core/world.h"
#include "game/battle/battletext.h"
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
#include "game/enemies/obj_baseenemy.h"
#include "game/text/msg.h"
#include "game/text/obj_writer.h"

VEL_REGISTER(obj_placeholderenemy) {}

// Does not call the parent's create, so anything this enemy needs from that handler has to be set
// here too.
void obj_placeholderenemy::create() {
    // The older form keeps its own fields; sprites, recruiting and freezing keep the parent's
    // defaults.
    bikeflip = becomeflash = turnt = turns = talktimer = state = flash = siner = fsiner = 0;
    talked = attacked = hurt = hurttimer = hurtshake = acting = actcon = acttimer = 0;
    warned = compliment = tired = attacks = dodgetimer = candodge = con = battlecancel = mytarget = 0;
    mywriter = eng::noone;
    talkmax = 90;
    mercymod = 0;
    maxmercy = 9999;
    image_xscale = image_yscale = 2;
    idlesprite = sparedsprite = eng::sprite_find("spr_enemy_idle");
    hurtsprite = eng::sprite_find("spr_diamondm_hurt");
    sprite_index = int(idlesprite);
}

// Event 12 goes to the generic setup alone; every other number is passed on to obj_monsterparent.
void obj_placeholderenemy::user_event(int n) {
    if (n == 12) scr_enemy_setup_generic(*this);
    else obj_monsterparent::user_event(n);
}

// Ends the timed waits of the exit: con 2 becomes 3 and con 5 becomes 6. A wait state must
// therefore be numbered one below the state that follows it.
void obj_placeholderenemy::alarm_event(int n) {
    if (n == 4) con += 1;
}

void obj_placeholderenemy::step() {
    const size_t s = slot();
    obj_battlecontroller* bc = battlecontroller();
    if (global.monster[s] == 1) {
        if (global.mnfight == 1 && talked == 0) {
            scr_randomtarget(*this);
            darken_for_talk();
            global.typer = 50;
            msgsetloc(0, "Placeholder&talk.", "obj_placeholderenemy_slash_Step_0_line_1_0");
            scr_enemyblcon(*this, x - 160, y, 3);
            talked = 1;
            talktimer = 0;
        }
        // Runs in the same step that opened the bubble, since talked has just become 1. Zeroing
        // rtimer here makes the attack delay start from nothing.
        if (talked == 1 && global.mnfight == 1) {
            rtimer = 0;
            scr_blconskip(*this, 15);
            // The enclosing test required mnfight to be 1, so this holds only when the skip call
            // has just moved the phase on. The heart and box are thus set up once, at the change.
            if (global.mnfight == 2) {
                if (!eng::exists<obj_moveheart>()) scr_moveheart();
                open_bullet_box();
            }
        }
        if (global.mnfight == 2 && attacked == 0) {
            rtimer += 1;
            // For steps 1 to 11 the timer is pinned at 120, which keeps the end-of-turn check
            // below from firing before the bullets exist. Step 12 launches the attack and sets the
            // real length, 140.
            if (rtimer < 12) {
                global.turntimer = 120;
            } else if (rtimer == 12) {
                // The older form makes its controller itself: no creator slot, no attack name.
                if (auto* c = eng::world().create<obj_dbulletcontroller>(x, y)) {
                    c->type = eng::irandom(1);
                    // Damage scales with this slot's attack: an attack of 6 gives 30.
                    c->damage = global.monsterat[s] * 5;
                    c->target = mytarget;
                }
                global.turntimer = 140;
                turns += 1;
                switch (eng::irandom(3)) {
                case 0: stringsetloc_into(global.battlemsg[0], "* It stands in for someone.", "obj_placeholderenemy_slash_Step_0_line_2_0"); break;
                case 1: stringsetloc_into(global.battlemsg[0], "* It waits for its real art.", "obj_placeholderenemy_slash_Step_0_line_3_0"); break;
                case 2: stringsetloc_into(global.battlemsg[0], "* It looks unfinished.", "obj_placeholderenemy_slash_Step_0_line_4_0"); break;
                default: stringsetloc_into(global.battlemsg[0], "* It hums quietly.", "obj_placeholderenemy_slash_Step_0_line_5_0"); break;
                }
                attacked = 1;
            }
        }
        // A choice made during ACT takes effect only here, as the enemy turn runs out. Moving
        // battlecancel from 2 to 3 stops the exit from restarting on later steps.
        if (global.mnfight == 2 && global.turntimer <= 1) {
            if (battlecancel == 1) global.mercymod[s] = 999;
            if (battlecancel == 2 && bc) {
                bc->noreturn = 1;
                con = 1;
                battlecancel = 3;
            }
        }
    }
    if (global.myfight == 3) {
        xx = camerax();
        yy = cameray();
        // actcon lets a chosen act run once; it drops back to 0 when the text is gone.
        if (actcon == 0 && acting >= 1 && acting <= 6) {
            actcon = 1;
            switch (eng::to_int(acting)) {
            case 1: msgsetloc(0, "* PLACEHOLDER - A stand-in.&* It fights like anything./%", "obj_placeholderenemy_slash_Step_0_line_10_0"); break;
            case 2:
                msgsetloc(0, "* You warned it about your&  attacks./%", "obj_placeholderenemy_slash_Step_0_line_11_0");
                global.automiss[s] = 1;
                break;
            case 3:
                msgsetloc(0, "* You declared victory./%", "obj_placeholderenemy_slash_Step_0_line_12_0");
                global.mercymod[s] += 200;
                break;
            case 4:
                msgsetloc(0, "* You told it to give up&  after this turn./%", "obj_placeholderenemy_slash_Step_0_line_13_0");
                battlecancel = 1;
                break;
            case 5:
                msgsetloc(0, "* You told it to run away./%", "obj_placeholderenemy_slash_Step_0_line_14_0");
                battlecancel = 2;
                break;
            // The guard above admits 1 to 6, so a whole number landing here is 6.
            default:
                msgsetloc(0, "* You lectured it.&* It became TIRED./%", "obj_placeholderenemy_slash_Step_0_line_15_0");
                stringsetloc_into(global.monstercomment[s], "(Tired)", "scr_monster_make_tired_slash_scr_monster_make_tired_line_1_0");
                global.monsterstatus[s] = 1;
                break;
            }
            scr_battletext_default(*this);
        }
        if (actcon == 1 && !eng::exists<obj_writer>()) {
            actcon = 0;
            scr_attackphase();
        }
    }
    // The exit runs con 1 to 7: wait 10, say goodbye, wait for the writer to go, slide right for
    // 15, then leave. The else chain allows one stage per step.
    if (con == 1) {
        con = 2;
        alarm[4] = 10;
    } else if (con == 3) {
        global.typer = 50;
        msgsetloc(0, "Bye!", "obj_placeholderenemy_slash_Step_0_line_20_0");
        scr_enemyblcon(*this, x - 160, y, 3);
        con = 4;
    } else if (con == 4 && !eng::exists<obj_writer>()) {
        set_hspeed(15);
        con = 5;
        alarm[4] = 15;
        // Set 2 longer than this enemy's own 15, so the defeat below comes ahead of the
        // controller's alarm.
        if (bc) bc->alarm[2] = 17;
    } else if (con == 6) {
        if (bc) bc->noreturn = 0;
        scr_monsterdefeat(*this);
        con = 7;
        instance_destroy();
        // Returns at once so that the speed change below is not applied to a destroyed instance.
        return;
    }
    if (global.myfight == 7) set_hspeed(15);
}

void obj_placeholderenemy::draw() {
    const size_t s = slot();
    // The hurt drawing is called only in state 3, and its result starts the fly-off only if the
    // slot is no longer active.
    if (state == 3 && scr_enemy_drawhurt_shaking(*this) && global.monster[s] == 0) {
        set_hspeed(12);
        set_vspeed(-4);
    }
    // A separate test, not an else, so a state changed to 0 by the hurt drawing still gets its
    // body drawn this frame.
    if (state == 0) {
        siner += 1;
        // A mercymod of 999 against a maximum of 100 picks sparedsprite, which create sets to the
        // same picture as idlesprite.
        const double spr = global.mercymod[s] >= global.mercymax[s] ? sparedsprite : idlesprite;
        // Dividing by 5 slows the animation: siner 10 gives frame 2.
        draw_monster_body_part(*this, int(spr), siner / 5, x, y);
        if (flash == 1) fsiner += 1;
    }
    scr_enemy_flash_end(*this);
}
