/*
 * Runs an enemy whose turn is fought by a second object: the ranger picks a target and a line of
 * speech, waits for wave_starts(), then hides and creates a slasher that carries its damage,
 * target and id. The slasher loops through pause, swing and throw until the turn timer runs low,
 * and its destroy() uses that id to make the ranger visible again. Acts run through actcon, which
 * goes from 0 to 1 when the text opens and back once it closes. talk() then picks its reply from
 * acting and complimented.
 */
#include "game/enemies/oldfoes/gemlitranger.h"
#include "game/enemies/oldfoes/older_turn.h"

#include <cmath>

#include "engine/assets/sprite_index.h"
#include "engine/base/mathx.h"
#include "engine/base/random.h"
#include "engine/core/world.h"
#include "game/battle/battletext.h"
#include "game/battle/enemy/speech.h"
#include "game/battle/enemy/targeting.h"
#include "game/battle/mercy.h"
#include "game/battle/present/heart.h"
#include "game/battle/turns.h"
#include "game/core/flags.h"
#include "game/core/view.h"
#include "game/state/globals.h"
#include "game/text/msg.h"
#include "game/text/obj_writer.h"
#include "game/text/speaker.h"

VEL_REGISTER(obj_gemlitranger) {}
VEL_REGISTER(obj_dknight_slasher) {}

void obj_gemlitranger::create() {
    scr_enemy_object_init(*this);
    talkmax = 90;
    maxmercy = 9999;
    mytarget = 3;
    image_speed = 0;
    image_xscale = image_yscale = 2;
    idlesprite = eng::sprite_find("spr_gemlit_ranger_idle");
    hurtsprite = eng::sprite_find("spr_gemlit_ranger_hurt");
    sparedsprite = eng::sprite_find("spr_gemlit_ranger_spared");
    sprite_index = int(idlesprite);
}

// Event 11 matches neither branch, so it does nothing here and is not passed on to the parent.
void obj_gemlitranger::user_event(int n) {
    if (n == 12) scr_enemy_setup_generic(*this);
    else if (n != 11) obj_monsterparent::user_event(n);
}

void obj_gemlitranger::step() {
    if (global.monster[slot()] == 1) {
        talk();
        attack();
    }
    // These two sit outside the check above, so they also run when this slot's monster value is no
    // longer 1.
    if (global.myfight == 3) acts();
    if (global.myfight == 7) set_hspeed(15);
}

void obj_gemlitranger::talk() {
    if (global.mnfight == 1 && talked == 0) {
        scr_randomtarget(*this);
        darken_for_talk();
        global.typer = 50;
        talkpick = eng::irandom(3);
        switch (eng::to_int(talkpick)) {
        case 0: msgsetloc(0, "Shine&bright.", "obj_gemlitranger_slash_Step_0_line_1_0"); break;
        case 1: msgsetloc(0, "Facets&ready.", "obj_gemlitranger_slash_Step_0_line_2_0"); break;
        case 2: msgsetloc(0, "Cut&clean.", "obj_gemlitranger_slash_Step_0_line_3_0"); break;
        default: msgsetloc(0, "Polish&the blade.", "obj_gemlitranger_slash_Step_0_line_4_0"); break;
        }
        // An act of 2 or 3 replaces the random line; after a check (1) the random one stands.
        // Message 0 has to be final before the balloon is made below.
        if (acting == 2) msgsetloc(0, "I won't&be swayed.", "obj_gemlitranger_slash_Step_0_line_5_0");
        if (acting == 3) {
            if (complimented == 2) msgsetloc(0, "Again^1?&...Thanks.", "obj_gemlitranger_slash_Step_0_line_8_0");
            else if (talkpick < 2) msgsetloc(0, "I do&sparkle.", "obj_gemlitranger_slash_Step_0_line_6_0");
            else msgsetloc(0, "Say it&once more.", "obj_gemlitranger_slash_Step_0_line_7_0");
        }
        scr_enemyblcon(*this, x - 160, y, 3);
        talked = 1;
        talktimer = 0;
    }
    // Not an else: it already runs on the step that makes the balloon, and again each step while
    // mnfight stays 1.
    if (talked == 1 && global.mnfight == 1) talk_into_wave(*this);
}

void obj_gemlitranger::attack() {
    const size_t s = slot();
    // wave_starts() counts rtimer as a side effect, so it has to be the last test, reached only in
    // the bullet phase and before the attack has begun.
    if (global.mnfight != 2 || attacked != 0 || !oldfoes::wave_starts(*this)) return;
    visible = false;
    if (auto* sl = eng::world().create<obj_dknight_slasher>(x, y)) {
        // Five points of damage for each point of attack: an attack of 8 gives 40.
        sl->damage = global.monsterat[s] * 5;
        sl->target = mytarget;
        sl->grazepoints = 6;
        sl->timepoints = 2;
        sl->active = 0;
        sl->creator = id;
        sl->depth = depth;
    }
    turns += 1;
    global.turntimer = 180;
    attacked = 1;
    global.typer = 6;
    global.fc = 0;
    switch (eng::irandom(4)) {
    case 0: stringsetloc_into(global.battlemsg[0], "* Gemlit Ranger polishes its edge.", "obj_gemlitranger_slash_Step_0_line_10_0"); break;
    case 1: stringsetloc_into(global.battlemsg[0], "* Gemlit Ranger catches the light.", "obj_gemlitranger_slash_Step_0_line_11_0"); break;
    case 2: stringsetloc_into(global.battlemsg[0], "* Smells like cut stone.", "obj_gemlitranger_slash_Step_0_line_12_0"); break;
    case 3: stringsetloc_into(global.battlemsg[0], "* Gemlit Ranger counts its facets.", "obj_gemlitranger_slash_Step_0_line_13_0"); break;
    default: stringsetloc_into(global.battlemsg[0], "* The ranger stands guard.", "obj_gemlitranger_slash_Step_0_line_14_0"); break;
    }
    // The last match wins, so these run from weakest to strongest: full mercy hides low health,
    // and low health hides tiredness. With a maximum of 90, the health line shows from 30 down.
    if (global.monsterstatus[s] == 1)
        stringsetloc_into(global.battlemsg[0], "* Gemlit Ranger is nodding off.", "obj_gemlitranger_slash_Step_0_line_15_0");
    if (global.monsterhp[s] <= global.monstermaxhp[s] / 3)
        stringsetloc_into(global.battlemsg[0], "* Gemlit Ranger's luster is fading.", "obj_gemlitranger_slash_Step_0_line_16_0");
    if (global.mercymod[s] >= global.mercymax[s])
        stringsetloc_into(global.battlemsg[0], "* Gemlit Ranger glows, flattered.", "obj_gemlitranger_slash_Step_0_line_17_0");
}

void obj_gemlitranger::acts() {
    const size_t s = slot();
    if (actcon == 0 && acting >= 1 && acting <= 3) {
        actcon = 1;
        if (acting == 1) {
            msgsetloc(0, "* GEMLIT RANGER - AT 8 DF 0&* A keeper of cut stone. Sharp in every sense./%", "obj_gemlitranger_slash_Step_0_line_20_0");
        } else if (acting == 2) {
            msgsetloc(0, "* Vrell urged the ranger to yield.&* It grew \\cBTIRED\\cW of listening./%", "obj_gemlitranger_slash_Step_0_line_21_0");
            stringsetloc_into(global.monstercomment[s], "(Tired)", "scr_monster_make_tired_slash_scr_monster_make_tired_line_1_0");
            // The tired line in attack() looks for this status. The act gives 50 mercy, so two of
            // them add as much as one compliment.
            global.monsterstatus[s] = 1;
            scr_mercyadd(double(s), 50);
        } else if (complimented >= 1) {
            // Tested before the flag, so a repeat to the same ranger lands here whatever the flag
            // holds. The 2 selects the thankful reply in talk(), and the mercy below is still
            // added.
            msgsetloc(0, "* Vrell looked at Zunka^1.&* Zunka pointedly did not compliment the ranger./", "obj_gemlitranger_slash_Step_0_line_22_0");
            scr_zunface(1, 0);
            msgsetloc(2, "* Once was plenty./%", "obj_gemlitranger_slash_Step_0_line_23_0");
            complimented = 2;
        } else if (global.flag[velflags::rangercompliment] == 0) {
            // Texts and face changes share one run of message numbers, so a line added in the
            // middle shifts all that follow. The flag set at the end sends later first compliments
            // to the short lines instead.
            msgsetloc(0, "* Vrell asked Zunka to compliment the enemy./", "obj_gemlitranger_slash_Step_0_line_24_0");
            scr_zunface(1, 0);
            msgsetloc(2, "* Me^1? Say something NICE to it?/", "obj_gemlitranger_slash_Step_0_line_25_0");
            scr_zunface(3, 2);
            msgsetloc(4, "* It's trying to stab us!/", "obj_gemlitranger_slash_Step_0_line_26_0");
            scr_akwface(5, 6);
            msgsetloc(6, "* Kind words can win a fight too^1, Zunka./", "obj_gemlitranger_slash_Step_0_line_27_0");
            msgsetloc(7, "* Just one^1. Whatever comes to mind./", "obj_gemlitranger_slash_Step_0_line_28_0");
            scr_zunface(8, 0);
            msgsetloc(9, "* .../", "obj_gemlitranger_slash_Step_0_line_29_0");
            scr_zunface(10, 2);
            msgsetloc(11, "* ...Nice shine^1, I guess./%", "obj_gemlitranger_slash_Step_0_line_30_0");
            global.flag[velflags::rangercompliment] = 1;
        } else {
            msgsetloc(0, "* Zunka complimented the enemy./", "obj_gemlitranger_slash_Step_0_line_31_0");
            scr_zunface(1, 2);
            switch (eng::irandom(2)) {
            case 0: msgsetloc(2, "* Cool sword./%", "obj_gemlitranger_slash_Step_0_line_32_0"); break;
            case 1: msgsetloc(2, "* You're pretty shiny./%", "obj_gemlitranger_slash_Step_0_line_33_0"); break;
            default: msgsetloc(2, "* Nice edges^1, I guess./%", "obj_gemlitranger_slash_Step_0_line_34_0"); break;
            }
        }
        // Set after the text is chosen, or a first compliment would read as a repeat. The test for
        // 0 keeps a 2 from dropping back to 1.
        if (acting == 3 && complimented == 0) complimented = 1;
        scr_battletext_default(*this);
    }
    // Reached in the same step as the block above, so the writer must already exist, or the act
    // would end before its text is read.
    if (actcon == 1 && !eng::exists<obj_writer>()) {
        actcon = 0;
        // Flattery lands once the words are out.
        if (acting == 3) scr_mercyadd(double(s), 100);
        scr_attackphase();
    }
}

void obj_gemlitranger::draw() {
    if (state == 3) {
        scr_enemyhurt_tired_after_damage(*this, 0.5);
        scr_enemy_drawhurt_generic(*this);
    }
    if (state == 0) scr_enemy_drawidle_generic(*this, 1.0 / 6);
}

void obj_dknight_slasher::create() {
    scr_bullet_init(*this);
    image_speed = 0;
    image_xscale = image_yscale = 2;
    sprite_index = eng::sprite_find("spr_dknight_slasher");
}

void obj_dknight_slasher::step() {
    if (con == 0) {
        // Counted once, since con never returns to 0; the pace and sword speed then stay fixed
        // even if the number of slashers changes.
        throwernumber = eng::count<obj_dknight_slasher>();
        con = 12;
        timer = 0;
        thrown = 0;
        image_index = 0;
    }
    movesiner += 1;
    // Eases the hover in and out over ten steps, so the slasher is back at ystart when the wave
    // ends. At exactly 30 both lines apply, and a full 1 becomes 0.9.
    if (global.turntimer >= 30) movefactor = std::min(1.0, movefactor + 0.1);
    if (global.turntimer <= 30) movefactor = std::max(0.0, movefactor - 0.1);
    y = ystart + std::sin(movesiner / 16) * 40 * movefactor;
    if (con == 10) {
        timer = 0;
        thrown = 0;
        image_index = 0;
        // With 15 or less left no new swing starts, but one already under way still finishes and
        // throws.
        if (global.turntimer > 15) con = 11;
    }
    if (con == 11) {
        image_index += 0.334;
        // At 0.334 a step the index passes 4 on the twelfth step (4.008) and 6 on the eighteenth
        // (6.012). thrown limits each swing to one sword.
        if (image_index >= 4 && thrown == 0) {
            thrown = 1;
            if (auto* b = eng::world().create<obj_regularbullet>(x + 6, y + 34)) {
                scr_bullet_inherit(*this, b->id);
                b->active = 1;
                b->sprite_index = eng::sprite_find("spr_diamondswordbullet");
                b->image_xscale = b->image_yscale = 2;
                // Starting values, so the aim is still a defined point if heart_centre() leaves
                // them alone.
                double hx = b->x, hy = b->y;
                heart_centre(hx, hy);
                // Swings between 5 and 13 as the slasher hovers; three or more slashers bring that
                // down to 3.5 to 9.1.
                double sp = 9 + 4 * std::sin(movesiner / 10);
                if (throwernumber == 2) sp *= 0.85;
                if (throwernumber >= 3) sp *= 0.7;
                b->set_speed(sp);
                // Aims at the heart with up to 5 degrees of error to either side.
                b->set_direction(eng::point_direction(b->x, b->y, hx, hy) + 5 - eng::random(10));
                b->image_angle = b->direction();
                b->depth = depth + 1;
            }
        }
        if (image_index >= 6) {
            con = 12;
            timer = 0;
        }
    }
    if (con == 12) {
        timer += 1;
        // The pause starts in the step that ends the swing, so a lone slasher throws every 20
        // steps, two every 23 and three every 26.
        if (timer >= 3 * throwernumber) con = 10;
    }
}

void obj_dknight_slasher::destroy() {
    // The ranger may be gone by now, so the id is looked up again and not kept as a pointer.
    if (eng::Instance* c = eng::get<eng::Instance>(int(creator))) c->visible = true;
}
