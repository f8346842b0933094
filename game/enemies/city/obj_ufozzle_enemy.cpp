/*
 * Plays the ambulance enemy's talk, attacks and ACTs, and supplies the drawing it shares with
 * other plain city enemies. As with the virus, the step chooses between turn and ACT from the
 * battle globals, and counters keep each branch to a single run. The two halves are linked by
 * `chasecheck`: an ACT sets it, and the next attack reads it, forces a car chase and clears it.
 * Alarm 4 moves `actcon` on during the thank-you ACT.
 */
#include "game/enemies/city/obj_ufozzle_enemy.h"

#include <string>
#include "engine/base/random.h"
#include "engine/core/world.h"
#include "game/battle/act.h"
#include "game/battle/battletext.h"
#include "game/battle/bullets/bullets.h"
#include "game/battle/bullets/obj_dbulletcontroller.h"
#include "game/battle/mercy.h"
#include "game/battle/turns.h"
#include "game/core/sideb.h"
#include "game/enemies/city/city_kit.h"
#include "game/state/globals.h"
#include "game/text/msg.h"
#include "game/text/obj_writer.h"
#include "game/text/speaker.h"
#include "game/text/line_key.h"

VEL_REGISTER(obj_ufozzle_enemy) {}

namespace {
txt::LineKey key(int n) { return txt::line_key("obj_ufozzle_enemy_slash_Step_0_line_", n); }
}  // namespace

void city_enemy_draw(obj_monsterparent& e) {
    // A hurt enemy is handled first, and that may remove it, hence the check before anything else
    // is read. `state` is then read afresh, so an enemy that has just recovered to 0 gets its idle
    // pose on the same frame instead of blinking out.
    if (e.state == 3) {
        scr_enemyhurt_tired_after_damage(e, 0.5);
        scr_enemy_drawhurt_generic(e);
        if (!e.is_alive()) return;
    }
    if (e.state == 0) scr_enemy_drawidle_generic(e, 1.0 / 6);
    scr_enemy_flash_end(e);
}

void obj_ufozzle_enemy::create() {
    city::init_enemy(*this, "spr_ufozzle_idle", "spr_ufozzle_hurt", "spr_ufozzle_spared", 1.0 / 6);
}

void obj_ufozzle_enemy::user_event(int n) {
    if (n == 12) scr_enemy_setup_generic(*this);
    else obj_monsterparent::user_event(n);
}

void obj_ufozzle_enemy::alarm_event(int n) {
    if (n == 4) actcon += 1;
}

void obj_ufozzle_enemy::step() {
    if (global.monster[slot()] == 1) turn();
    if (global.myfight == 3) acts();
}

void obj_ufozzle_enemy::turn() {
    const size_t s = slot();
    if (scr_isphase("enemytalk") && talked == 0) {
        // Remembered from the first talk on, so the lines about a contained outbreak can still
        // appear once no virus is left to count.
        if (!pobaden_battle_init) {
            pobaden_battle = city::count_alive("obj_pobapobaden_enemy") > 0;
            pobaden_battle_init = true;
        }
        txt::Loc line{std::string_view()};  // views of the lines: a turn's pick copies nothing
        switch (eng::irandom(3)) {
        case 0: line = stringsetloc("WEE-OO&WEE-OO", key(1)); break;
        case 1: line = stringsetloc("Take two&naps and&call me&never", key(2)); break;
        case 2: line = stringsetloc("Say&AHHH", key(3)); break;
        default: line = stringsetloc("Patient&detected!", key(4)); break;
        }
        // As with the virus's lines, later checks win: the virus remarks beat the random pick,
        // then come contentment, the thanks and the heal remark.
        if (pobaden_battle) {
            if (turns == 0) line = stringsetloc("INFECTION&SPOTTED!&STAND&BACK!", key(5));
            else if (city::count_alive("obj_pobapobaden_enemy") == 0)
                line = eng::irandom(1) == 0 ? stringsetloc("Outbreak&contained!", key(6))
                                            : stringsetloc("Another&life&saved!", key(7));
        }
        if (city::spareable(*this)) line = stringsetloc("Vitals:&perfectly&content", key(8));
        // `nact_balloon` limits this to one showing. It needs a talk while the count is exactly 1;
        // once the count has reached 2 the line can no longer appear.
        if (nact_count == 1 && !nact_balloon) {
            line = stringsetloc("Such a&gentle&bedside&manner...", key(9));
            nact_balloon = true;
        }
        if (ultimatehealprompt == 1) {
            // The enemy in slot 1 gets a different line from the others, so two ambulances don't
            // say the same thing together.
            line = s == 1 ? stringsetloc("(Is that&legal?)", key(11)) : stringsetloc("(Who&taught&her that?)", key(10));
            ultimatehealprompt = 0;
        }
        city::talk(*this, line, x - 10, global.monstery[s]);
    }
    city::while_talking(*this);
    if (scr_isphase("bullets") && attacked == 0) {
        rtimer += 1;
        if (rtimer < 16) {
            scr_turntimer(120);
        } else if (rtimer == 16) {
            // The coin toss matters only while no chase was announced. With `chasecheck` at 1 or
            // -1 the attack is "CarChase" whatever the toss gave, so the ACT's promise about the
            // next chase holds.
            const bool vaccine = eng::irandom(1) == 0 && chasecheck == 0;
            global.monsterattackname[s] = vaccine ? "Vaccine" : "CarChase";
            if (auto* c = static_cast<obj_dbulletcontroller*>(
                    scr_bulletspawner(*this, x, y, obj_dbulletcontroller::static_type()))) {
                c->type = vaccine ? 15 : 16;
                // Passes on 1 (don't get hit) or -1 (do get hit). In an unannounced chase
                // `special` keeps the value the controller started with.
                if (!vaccine && chasecheck != 0) c->special = chasecheck;
            }
            // Cleared after the controller has its copy, so an announcement counts for one attack.
            chasecheck = 0;
            scr_turntimer(140);
            turns += 1;
            global.typer = 6;
            global.fc = 0;
            switch (eng::irandom(4)) {
            case 0: stringsetloc_into(global.battlemsg[0], "* Wezzo-Lance smells like hospital coffee.", key(20)); break;
            case 1: stringsetloc_into(global.battlemsg[0], "* Wezzo-Lance honks a clown nose for morale.", key(21)); break;
            case 2: stringsetloc_into(global.battlemsg[0], "* Wezzo-Lance reminds you to floss.", key(22)); break;
            case 3: stringsetloc_into(global.battlemsg[0], "* Wezzo-Lance practises its siren noises.", key(23)); break;
            default: stringsetloc_into(global.battlemsg[0], "* Smells like disinfectant.", key(24)); break;
            }
            attacked = 1;
        }
    }
}

void obj_ufozzle_enemy::acts() {
    const int me = int(slot());
    if (acting == 1 && actcon == 0) {
        actcon = 1;
        msgsetloc(0, "* WEZZO-LANCE - AT 8 DF 0&* A rescue vehicle that treats&  everything as an emergency./%", key(30));
        scr_battletext_default(*this);
    }
    // The same menu entry is two different ACTs, told apart by whether Ivrana is in the party: a
    // warning for the next chase without her, the thank-you with her.
    if (acting == 2 && actcon == 0 && !city::ivrana_in_party()) {
        actcon = 1;
        // The narration's own head takes the portrait away; the line before keeps Zunka's.
        scr_speaker("zunka");
        global.fe = 5;
        msgsetloc(0, "* Don't get run over^1, got it?/", key(31));
        scr_anyface_next("no_name", 0);
        msgnextloc("* (Next chase: \\cYavoid getting hit\\cW!)/%", key(32));
        scr_battletext(*this);
        chasecheck = 1;
    }
    if (acting == 2 && actcon == 0 && city::ivrana_in_party()) {
        nact_count += 1;
        // Every ambulance gains 100, but `nact_count` rises only on the one that was addressed, so
        // each keeps its own idea of a first thank-you.
        eng::with<obj_ufozzle_enemy>([](obj_ufozzle_enemy& u) { scr_mercyadd(double(u.slot()), 100); });
        if (scr_sideb_get_phase() >= 2) {
            msgsetloc(0, "* Ivrana mutters something about bandages./%", key(33));
        } else if (nact_count == 1) {
            msgsetloc(0, "* Ivrana thanked the ambulance warmly./", key(34));
            scr_anyface_next("ivrana", 2);
            msgnextloc("* You work so hard^1. Thank you./%", key(35));
        } else {
            msgsetloc(0, "* Ivrana thanked the ambulances again./%", key(36));
        }
        scr_battletext_default(*this);
        // Two waits follow. The alarm turns 5 into 6 after 15 frames, and 6 becomes 1 once the
        // text is closed, so the ACT can't end before both have passed.
        actcon = 5;
        alarm[4] = 15;
    }
    if (actcon == 6 && !eng::exists<obj_writer>()) actcon = 1;
    if (acting == 3 && actcon == 0) {
        actcon = 1;
        scr_speaker("akwen");
        global.fe = 17;  // H
        msgsetloc(0, "* Leave the hard part to me./", key(37));
        scr_anyface_next("no_name", 0);
        msgnextloc("* (Next chase: \\cYget hit by a police car\\cW!)/%", key(38));
        scr_battletext(*this);
        // The opposite sign to the warning ACT; the chase receives it through `special`.
        chasecheck = -1;
    }
    if (actingzun == 1 && actconzun == 1) {
        if (simultotal == 1) msgsetloc(0, "* Zunka waved the ambulance through traffic./", key(40));
        else msgsetloc(0, "* Zunka directed traffic./", key(41));
        // Text 0 is set first, then the helper gets the partner's mercy, order and counter. The
        // counter has to move off 1, or this branch would run again on the next frame.
        city::simul_answer(*this, "zunka", 50, simulorderzun, actconzun);
    }
    if (actingakw == 1 && actconakw == 1) {
        if (simultotal == 1) msgsetloc(0, "* Akwen checked the ambulance's pulse. Healthy!/", key(42));
        else msgsetloc(0, "* Akwen took its pulse./", key(43));
        city::simul_answer(*this, "akwen", 50, simulorderakw, actconakw);
    }
    if (actingivr == 1 && actconivr == 1) {
        // Ivrana's answer is handled as a lone one: a full box, with `actcon` 1 leading to the
        // ordinary end and her own counter back at 0.
        scr_mercyadd(me, 50);
        msgsetloc(0, "* Ivrana patted the ambulance's bumper./%", key(44));
        scr_battletext_default(*this);
        actcon = 1;
        actconivr = 0;
    }
    city::act_end(*this);
}

void obj_ufozzle_enemy::draw() { city_enemy_draw(*this); }
