/*
 * Runs the manager's turn, her ORDER acts and her six-part drawing. An ORDER act sets
 * overrideAttack, and the next bullet phase reads it to choose the quiz over the whip. Once the
 * quiz object is gone, step() weighs the hits counted against it and may raise quizDifficulty,
 * which sets up the next quiz and decides whether the cats sing along. violenceused, set by the
 * cat's draw code, turns off the mercy from ORDER. Drawing adds a time-based pose to offsets
 * worked out in create().
 */
#include "game/enemies/mansion/zinkat_manager.h"

#include <cmath>
#include <string>

#include "engine/assets/sprite.h"
#include "engine/base/mathx.h"
#include "engine/base/random.h"
#include "engine/core/world.h"
#include "game/battle/act.h"
#include "game/battle/battletext.h"
#include "game/battle/bullets/obj_dbulletcontroller.h"
#include "game/battle/enemy/speech.h"
#include "game/battle/enemy/targeting.h"
#include "game/battle/mercy.h"
#include "game/battle/present/growtangle.h"
#include "game/battle/present/heroes.h"
#include "game/battle/turns.h"
#include "game/core/flags.h"
#include "game/enemies/mansion/mansion_common.h"
#include "game/enemies/mansion/zinkat.h"
#include "game/enemies/mansion/zm_attacks.h"
#include "game/state/globals.h"
#include "game/text/msg.h"
#include "game/text/obj_writer.h"
#include "game/util/names.h"
#include "game/text/line_key.h"

VEL_REGISTER(obj_zinkat_manager_enemy) {}

using mansion::end_writers;
using mansion::mercy_unless_full;
using mansion::writing;

namespace {

txt::LineKey key(int n) { return txt::line_key("obj_zinkat_manager_enemy_slash_Step_0_line_", n); }


// The index into this table is the part number used in idle_pose(), and the spared table must keep
// the same order, since draw() swaps one set for the other by index.
const char* const parts[6] = {"spr_zm_head", "spr_zm_body", "spr_zm_tail", "spr_zm_whiphand", "spr_zm_hand", "spr_zm_legs"};
const char* const spared_parts[6] = {"spr_zm_head_spared", "spr_zm_body_spared", "spr_zm_tail_spared",
                                     "spr_zm_whiphand_spared", "spr_zm_hand_spared", "spr_zm_legs_spared"};

bool down(int who) { return global.hp[size_t(who)] <= 0; }

// Looks at both armour slots of the first four characters, whether or not they are in the current
// party.
bool wears_tail() {
    for (size_t c = 0; c < 4; ++c)
        if (global.chararmor1[c] == 7 || global.chararmor2[c] == 7) return true;
    return false;
}

}  // namespace

namespace zinkat_manager {

// Entries are listed in drawing order, not part order: the tail comes first and so lies behind,
// and the head comes last, on top. One sway takes 12 pi, about 37.7 units of t. At t 0 the sine
// terms vanish and just the whip hand is shifted, by 2; a quarter of the way on, the tail is at
// -10 degrees and the head at 10.
std::array<PartPose, 6> idle_pose(double t) {
    const double s = std::sin(t / 6), c = std::cos(t / 6);
    return {{{2, 0, 0, -10 * s},
             {4, 2 * s, 2 * s, 0},
             {3, 2 * c, 2 * s, 15 * s},
             {5, 0, 0, 0},
             {1, 0, 2 * s, 0},
             {0, 0, 3 * s, 10 * s}}};
}

// Gives null when there is no manager in the battle, so callers test the result before using it.
obj_zinkat_manager_enemy* manager() { return eng::find<obj_zinkat_manager_enemy>(); }

}  // namespace zinkat_manager

void obj_zinkat_manager_enemy::create() {
    scr_enemy_object_init(*this);
    zinkat_manager::restart_shakes();
    talkmax = 90;
    for (size_t i = 0; i < 6; ++i) {
        sprite[i] = spr(parts[i]);
        sparesprite[i] = spr(spared_parts[i]);
        const eng::Sprite* sp = eng::sprite_get(int(sprite[i]));
        // Parts are drawn at scale 2, so adding twice the origin cancels it and puts each sprite's
        // left edge at x - 22 and its top at y - 6. An xorigin of 15 gives an offset of 8. A
        // sprite that is not found keeps -22 and -6. The spared sprites reuse these offsets, so
        // their origins have to match the normal ones.
        xOffset[i] = (sp ? 2 * sp->xorigin : 0) - 22;
        yOffset[i] = (sp ? 2 * sp->yorigin : 0) - 6;
    }
    idlesprite = spr("spr_zinkat_manager_idle");
    hurtsprite = spr("spr_zinkat_manager_hurt");
    sparedsprite = spr("spr_zinkat_manager_spared");
    sprite_index = int(idlesprite);
    image_xscale = image_yscale = 2;
}

void obj_zinkat_manager_enemy::alarm_event(int n) {
    if (n == 4) actcon += 1;
}

void obj_zinkat_manager_enemy::user_event(int n) {
    if (n == 12) {
        scr_enemy_setup_generic(*this);
    } else if (n == 10) {
        // The cats still in battle are spared before the parent handles her own event, so they
        // leave together with her.
        eng::with<obj_zinkat_enemy>([](obj_zinkat_enemy& c) {
            if (global.monster[c.slot()] == 1) scr_spare(double(c.slot()));
        });
        obj_monsterparent::user_event(10);
    } else if (n == 13 || n == 14) {
        // 13 answers nothing; 14 was an earlier turn that nothing calls.
    } else {
        obj_monsterparent::user_event(n);
    }
}

void obj_zinkat_manager_enemy::step() {
    const size_t s = slot();
    // Done in the first step, not in create(). A stored quiz answer of 1 starts her at 100 mercy
    // and 2 at 50; other values leave her mercy as it was.
    if (init == 0) {
        init = 1;
        const double a = flag(velflags::quizanswer);
        if (a == 1) global.mercymod[s] = 100;
        if (a == 2) global.mercymod[s] = 50;
    }
    // simonsayscon remembers that a quiz was running, so the scoring below happens once, in the
    // first step after the quizzler is gone.
    if (eng::exists<obj_zm_quizzler>()) {
        simonsayscon = 1;
    } else if (simonsayscon == 1) {
        simonsayscon = 0;
        // Fewer than two counted hits raise the difficulty by one, up to 3. From difficulty 1, one
        // hit leads to 2 while two hits leave it at 1. A bad quiz does not lower it.
        if (hitbysimonsaysattackcount < 2 && quizDifficulty < 3) quizDifficulty += 1;
        hitbysimonsaysattackcount = 0;
    }
    if (global.monster[s] == 1) turn();
    if (global.myfight == 3) {
        acts();
    } else {
        // Outside the ACT phase a hero left at alpha 0 means an act pose was not cleaned up. The
        // three checks are gathered first so that the cleanup is called once, however many heroes
        // are hidden.
        bool faded = false;
        eng::with<obj_herovrell>([&](obj_herovrell& h) { faded |= h.image_alpha == 0; });
        eng::with<obj_herozunka>([&](obj_herozunka& h) { faded |= h.image_alpha == 0; });
        eng::with<obj_heroakwen>([&](obj_heroakwen& h) { faded |= h.image_alpha == 0; });
        if (faded) scr_act_charsprite_end(*this);
    }
}

void obj_zinkat_manager_enemy::turn() {
    const size_t s = slot();
    const bool dojo = global.encounterno == 89;
    if (scr_isphase("enemytalk") && talked == 0) {
        scr_randomtarget(*this);
        darken_for_talk();
        global.typer = 50;
        // The fourth line speaks to the cats, so a roll of 3 is possible just when another enemy
        // is present. rr is set afresh in the bullet phase, so this roll does not affect the
        // attack.
        rr = scr_monsterpop() > 1 ? eng::irandom(3) : eng::irandom(2);
        if (rr == 0) {
            msgsetloc(0, "Synergy^1! Workflow^1!&Deliverables^1!&Headcount!", key(1));
        } else if (rr == 1) {
            switch (eng::irandom(3)) {
            case 0: msgsetloc(0, "Crumbs on the rug?&I'll whip it into&shape!", key(2)); break;
            case 1: msgsetloc(0, "Dust on the frames?&I'll whip it into&shape!", key(3)); break;
            case 2: msgsetloc(0, "Socks on the stairs?&I'll whip it into&shape!", key(4)); break;
            default: msgsetloc(0, "Hair on the sofa?&I'll whip it into&shape!", key(5)); break;
            }
        } else if (rr == 2) {
            timesOrdered += 1;
            if (timesOrdered == 2) msgsetloc(0, "Order^1, order!&I'll take mine&with cream.", key(6));
            else msgsetloc(0, "ORDER!&Ask me for ORDER!", key(7));
        } else {
            timesCharged += 1;
            if (timesCharged == 1) msgsetloc(0, "My kitties are the&best-behaved in the&whole manor!", key(8));
            else msgsetloc(0, "Kitties!&Look sharp!", key(9));
        }
        // From here on each remark overwrites the message before it, so the order is a priority:
        // the tail, then the knife, then anger over the cat. The two flags keep the first two
        // remarks to one time each.
        if (wears_tail() && !tailcheck) {
            tailcheck = true;
            msgsetloc(0, "What is that silly&tail? Unbecoming!", key(10));
        }
        if (global.charweapon[2] == 7 && !knifecheck) {
            knifecheck = true;
            msgsetloc(0, "And that silly knife!&Put it away at once!", key(11));
        }
        if (violenceused == 1) {
            // The first balloon after a cat was beaten has its own line. After that a coin flip
            // picks between two, and the ordinary lines no longer show.
            if (violenceusedcon == 0) {
                violenceusedcon = 1;
                msgsetloc(0, "You TOUCHED my cat?!&Unforgivable!", key(12));
            } else if (eng::irandom(1) == 0) {
                msgsetloc(0, "No more orders&for brutes!", key(13));
            } else {
                msgsetloc(0, "I'll never forgive&you!", key(14));
            }
        }
        scr_enemyblcon(*this, x - 10, global.monstery[s], 10);
        talked = 1;
        talktimer = 0;
    }
    mansion::talk_wait(*this);
    if (scr_isphase("bullets") && attacked == 0) {
        if (rtimer == 0) {
            // overrideAttack is left by an ORDER act and selects the quiz, for which the box is
            // also turned to 45 degrees.
            rr = overrideAttack == 1 ? 1 : 0;
            if (rr == 1)
                if (obj_growtangle* b = eng::find<obj_growtangle>()) b->target_angle = 45;
        }
        // Waits until count 2 because the cats roll their own rr on their first frame and would
        // overwrite an earlier value. Below quiz difficulty 2 they get -1 and stay silent; from 2
        // up they get 2 and send their harder meows.
        if (rtimer == 2 && scr_monsterpop() > 1 && rr == 1)
            eng::with<obj_zinkat_enemy>([&](obj_zinkat_enemy& c) { c.rr = quizDifficulty >= 2 ? 2 : -1; });
        // Repeated in every step because the first frame sets rr from overrideAttack. Encounter 89
        // therefore gets the quiz without an ORDER act.
        if (dojo) rr = 1;
        rtimer += 1;
        if (rtimer < 15) scr_turntimer(120);
        if (rtimer == 15) {
            if (auto* c = static_cast<obj_dbulletcontroller*>(
                    scr_bulletspawner(*this, x, y, obj_dbulletcontroller::static_type()))) {
                if (rr == 0) {
                    global.monsterattackname[s] = "WhipAttack";
                    c->type = 20;
                } else {
                    lastQuizLetter = -1;
                    global.monsterattackname[s] = "QuizAttack";
                    c->type = 32;
                    c->difficulty = quizDifficulty;
                    // The comma joins both assignments under the one condition. The 4 replaces
                    // quizDifficulty for this controller and lies above the limit of 3 that step()
                    // keeps.
                    if (dojo) c->special = 1, c->difficulty = 4;
                }
                c->element = 6;
                dc = c->id;
            }
            scr_turntimer(140);
            // Cleared once the attack has started, so one ORDER buys one quiz.
            overrideAttack = 0;
            turns += 1;
            global.typer = 6;
            global.fc = 0;
            switch (eng::irandom(4)) {
            case 0: stringsetloc_into(global.battlemsg[0], "* Zinkat Manager straightens a&  picture frame.", key(20)); break;
            case 1: stringsetloc_into(global.battlemsg[0], "* Zinkat Manager checks her&  clipboard twice.", key(21)); break;
            case 2: stringsetloc_into(global.battlemsg[0], "* Zinkat Manager cracks her&  whip at a dust bunny.", key(22)); break;
            case 3: stringsetloc_into(global.battlemsg[0], "* Zinkat Manager counts her&  cats. Then counts again.", key(23)); break;
            default: stringsetloc_into(global.battlemsg[0], "* Smells like lemon polish&  and discipline.", key(24)); break;
            }
            // These two tests replace the random text, and mercy comes last, so a tired manager
            // with full mercy shows the mercy line.
            if (global.monsterstatus[s] == 1)
                stringsetloc_into(global.battlemsg[0], "* Zinkat Manager yawns^1.&* It's past her bedtime.", key(25));
            if (global.mercymod[s] >= global.mercymax[s])
                stringsetloc_into(global.battlemsg[0], "* Zinkat Manager finds things&  organized enough.", key(26));
            attacked = 1;
        }
        // Has to follow the block above: at count 15 that block sets the timer to 140, and this
        // puts the long time back in the same step.
        if (dojo) scr_turntimer(99999);
    }
}

// Her own acts start at actcon 0, and those of Zunka and Akwen at 1 in states of their own. While
// violenceused is 1 the ORDER acts still show text but add no mercy, and the quiz is not
// requested.
void obj_zinkat_manager_enemy::acts() {
    const size_t s = slot();
    const int act_vre = spr("spr_vrellb_act"), act_zun = spr("spr_zunkab_act"), act_akw = spr("spr_akwenb_act");
    if (acting == 1 && actcon == 0) {
        msgsetloc(0, "* ZINKAT MANAGER - AT 10 DF 0&* Keeps the cats in line.&* Responds well to ORDER./%", key(30));
        scr_battletext_default(*this);
        actcon = 1;
    }
    if (acting == 2 && actcon == 0) {
        scr_act_charsprite(*this, "vrell", act_vre, 0, 0);
        if (violenceused == 1) {
            msgsetloc(0, "* You asked for order^1.&* She won't listen to you./%", key(31));
        } else {
            // A hero asking while the other two are down earns more, so a lone survivor can still
            // win her over: 15 instead of 10 here, and 10 instead of 6 for Zunka and Akwen. All
            // three acting separately give 10 + 6 + 6 = 22, just under the 25 of the joint act.
            scr_mercyadd(double(s), down(2) && down(3) ? 15 : 10);
            overrideAttack = 1;
            if (simultotal == 1) msgsetloc(0, "* You asked Zinkat Manager for&  ORDER^1.&* She'll oblige next turn!/%", key(32));
            else msgsetloc(0, "* You asked for ORDER./%", key(33));
        }
        scr_simultext(*this, "vrell");
        actcon = simulordervre == 0 ? 20 : -1;
    }
    if (acting == 3 && actcon == 0) {
        scr_act_charsprite(*this, "vrell", act_vre, 0, 0);
        if (violenceused == 1) {
            msgsetloc(0, "* Everyone asked for order^1.&* It had no effect./%", key(34));
        } else {
            overrideAttack = 1;
            scr_mercyadd(double(s), 25);
            msgsetloc(0, "* Everyone asked Zinkat Manager&  for ORDER together!/%", key(35));
        }
        scr_battletext_default(*this);
        actcon = 1;
    }
    if (actingzun == 1 && actconzun == 1) {
        scr_act_charsprite(*this, "zunka", act_zun, 0, 0);
        if (violenceused == 1) {
            msgsetloc(0, "* Zunka saluted^1. She ignored it./%", key(36));
        } else {
            scr_mercyadd(double(s), down(1) && down(3) ? 10 : 6);
            if (eng::irandom(1) == 0) msgsetloc(0, "* Zunka stood up straight./%", key(37));
            else msgsetloc(0, "* Zunka tucked in her shirt./%", key(38));
        }
        scr_simultext(*this, "zunka");
        actconzun = simulorderzun == 0 ? 20 : 0;
    }
    if (actingakw == 1 && actconakw == 1) {
        scr_act_charsprite(*this, "akwen", act_akw, 0, 0);
        if (violenceused == 1) {
            msgsetloc(0, "* Akwen bowed^1. She ignored it./%", key(39));
        } else {
            scr_mercyadd(double(s), down(1) && down(2) ? 10 : 6);
            if (eng::irandom(1) == 0) msgsetloc(0, "* Akwen folded his hands neatly./%", key(40));
            else msgsetloc(0, "* Akwen dusted the floor./%", key(41));
        }
        scr_simultext(*this, "akwen");
        actconakw = simulorderakw == 0 ? 20 : 0;
    }
    // Tested after the acts, so the text opened in this step must already count as writing;
    // otherwise the act would end at once.
    if (actcon == 1 && !writing()) {
        scr_act_charsprite_end(*this);
        scr_nextact();
    }
    if (actcon == 20 || actconzun == 20 || actconakw == 20) {
        scr_act_charsprite_end(*this);
        // When the shared writer has been closed, both companions are parked at -1 and actcon
        // becomes 1. The block above then moves on in a later step, so scr_nextact() is called
        // once for the whole group.
        if (scr_terminate_writer() != 0) {
            actconzun = actconakw = -1;
            actcon = 1;
        }
    }
}

void obj_zinkat_manager_enemy::draw() {
    bool whip_shows = false;
    // While a whip animation is visible it stands in for her, and returning here skips the hurt
    // and flash drawing too.
    eng::with<obj_zm_whip_animation>([&](obj_zm_whip_animation& a) { whip_shows |= a.visible; });
    if (whip_shows) return;
    if (state == 3) {
        scr_enemy_drawhurt_generic(*this);
        if (!is_alive()) return;
    }
    if (state == 0) {
        if (flash == 1) fsiner += 1;
        const size_t s = slot();
        // At full mercy the whole body changes to the spared sprites, in the same pose and at the
        // same offsets.
        const auto& look = global.mercymod[s] >= global.mercymax[s] ? sparesprite : sprite;
        // Time advances by 1.5 per draw call, so a full sway lasts about 25 of them.
        timer += 1.5;
        for (const auto& p : zinkat_manager::idle_pose(timer)) {
            const size_t i = size_t(p.part);
            draw_monster_body_part_ext(*this, int(look[i]), 0, x + xOffset[i] + p.dx, y + yOffset[i] + p.dy, 2, 2,
                                       p.angle, eng::c_white, image_alpha);
        }
    }
    scr_enemy_flash_end(*this);
}
