/*
 * Plays one virus enemy's side of a battle, frame by frame. The step picks its work from shared
 * battle globals: an enemy whose slot is active talks and then attacks, and while an ACT plays the
 * same object runs its text, mercy and small scenes. Progress lives in counters rather than in
 * waiting calls: a branch claims its counter so that it fires once, and alarms move the counter on
 * later. The lesson and Ivrana's stumble are two such sequences inside an ACT: the lesson keeps
 * `actcon` at 0 until it is over, while the stumble holds back the ACT's end.
 */
#include "game/enemies/city/obj_pobapobaden_enemy.h"

#include <string>

#include "engine/assets/sprite_index.h"
#include "engine/base/random.h"
#include "engine/core/world.h"
#include "game/battle/act.h"
#include "game/battle/battletext.h"
#include "game/battle/bullets/bullets.h"
#include "game/battle/bullets/obj_dbulletcontroller.h"
#include "game/battle/enemy/speech.h"
#include "game/battle/mercy.h"
#include "game/battle/present/heroes.h"
#include "game/battle/turns.h"
#include "game/core/input.h"
#include "game/core/sideb.h"
#include "game/core/sound.h"
#include "game/core/view.h"
#include "game/enemies/city/city_kit.h"
#include "game/enemies/city/obj_ufozzle_enemy.h"
#include "game/overworld/markers.h"
#include "game/screen/screen_fx.h"
#include "game/state/globals.h"
#include "game/text/msg.h"
#include "game/text/obj_dialoguer.h"
#include "game/text/obj_writer.h"
#include "game/text/speaker.h"
#include "game/util/tweens.h"
#include "game/text/line_key.h"

VEL_REGISTER(obj_pobapobaden_enemy) {}

namespace {
// Every method in this file draws its lines from this one prefix, so a number identifies a text
// across turns, ACTs and the lesson alike. A new line needs a number not yet used here.
txt::LineKey key(int n) { return txt::line_key("obj_pobapobaden_enemy_slash_Step_0_line_", n); }
// Its first battle with Ivrana, where the virus has little health.
constexpr double kLessonEncounter = 73;
}  // namespace

void obj_pobapobaden_enemy::create() {
    city::init_enemy(*this, "spr_pobapobaden_idle", "spr_pobapobaden_hurt", "spr_pobapobaden_spared", 1.0 / 6);
    // Current and maximum health are set together so the virus starts this battle full. They are
    // written to slot 0 directly, which relies on the virus standing in the first slot in this
    // encounter.
    if (global.encounterno == kLessonEncounter) {
        ivrana_special = 1;
        global.monsterhp[0] = global.monstermaxhp[0] = 90;
    }
}

void obj_pobapobaden_enemy::user_event(int n) {
    if (n == 12) {
        // The generic set-up goes first and the lesson's 90 second; the other way round the set-up
        // could put its own health over it.
        scr_enemy_setup_generic(*this);
        if (global.encounterno == kLessonEncounter) global.monsterhp[0] = global.monstermaxhp[0] = 90;
    } else {
        obj_monsterparent::user_event(n);
    }
}

void obj_pobapobaden_enemy::alarm_event(int n) {
    if (n == 4) actcon += 1;
    // This is the second half of a lesson step. The lesson adds 1 at once and this alarm adds the
    // other 1, so even values are exchanges ready to play and odd values are pauses.
    if (n == 5) ivrana_special_con += 1;
}

void obj_pobapobaden_enemy::step() {
    // The three checks are independent. `acts()` comes before `fall_step()`, so a stumble begun by
    // an ACT plays its first frame in the same step.
    if (global.monster[slot()] == 1) turn();
    if (global.myfight == 3) acts();
    if (ivrana_fall) fall_step();
}

// Makes the enemy talk once and attack once per turn. `talked` and `attacked` are the latches that
// keep each half from repeating on the following frames.
void obj_pobapobaden_enemy::turn() {
    const size_t s = slot();
    if (scr_isphase("enemytalk") && talked == 0) {
        // Whether an ambulance takes part is looked up once, at the first talk, and then kept. The
        // line about no more shots depends on that memory, because by then the count of living
        // ambulances is 0.
        if (!ufozzle_battle_init) {
            ufozzle_battle = city::count_alive("obj_ufozzle_enemy") > 0;
            ufozzle_battle_init = true;
        }
        txt::Loc line{std::string_view()};  // views of the lines: a turn's pick copies nothing
        // From here on each later check overwrites the pick, so the order is the priority: a
        // random line, the ambush, the ambulance, ready to spare, and the splat on top.
        switch (eng::irandom(3)) {
        case 0: line = stringsetloc("Poba&poba!", key(1)); break;
        case 1: line = stringsetloc("Achoo&means&hello", key(2)); break;
        case 2: line = stringsetloc("Sharing&is&caring", key(3)); break;
        default: line = stringsetloc("Catch&me!", key(4)); break;
        }
        if (ambushed == 1) {
            line = stringsetloc("Surprise&sneeze!", key(5));
            // The flag is spent even if a later check replaces the line, so the ambush remark
            // can't turn up on a later turn.
            ambushed = 0;
        }
        if (ufozzle_battle) {
            if (turns == 0) line = stringsetloc("Not the&siren&thing!", key(6));
            else if (city::count_alive("obj_ufozzle_enemy") == 0) line = stringsetloc("Phew...&no more&shots", key(7));
        }
        if (city::spareable(*this))
            line = eng::irandom(1) == 0 ? stringsetloc("I feel&all better", key(8)) : stringsetloc("Thanks,&nurse", key(9));
        if (ivrana_splat == 1) line = stringsetloc("Splat.", key(10));
        // Cleared on every talk, so the remark belongs to the first talk after the stumble.
        ivrana_splat = 0;
        city::talk(*this, line, x - 10, global.monstery[s]);
    }
    city::while_talking(*this);
    if (scr_isphase("bullets") && attacked == 0) {
        rtimer += 1;
        // The first 15 frames of the bullet phase only keep the turn timer supplied; the attack
        // itself is made on the 16th.
        if (rtimer < 16) {
            scr_turntimer(120);
        } else if (rtimer == 16) {
            // One coin toss decides both the attack's name and the controller's type, and the two
            // have to stay in step: "Invader" goes with 13, "Viruses" with 14.
            const bool invader = eng::irandom(1) == 0;
            global.monsterattackname[s] = invader ? "Invader" : "Viruses";
            if (auto* c = static_cast<obj_dbulletcontroller*>(
                    scr_bulletspawner(*this, x, y, obj_dbulletcontroller::static_type())))
                c->type = invader ? 13 : 14;
            scr_turntimer(140);
            turns += 1;
            global.typer = 6;
            global.fc = 0;
            // Tired wins over spareable, and both win over the random lines; a roll of 98 or more
            // out of 100 gives the rare one, about 2 turns in 100. Message 0 is shared by the
            // whole enemy side, so with several enemies the last to write it is the one shown.
            if (city::tired(*this)) stringsetloc_into(global.battlemsg[0], "* Pobapobaden looks even sicker.", key(20));
            else if (city::spareable(*this)) stringsetloc_into(global.battlemsg[0], "* Pobapobaden looks healthy and pink.", key(21));
            else if (eng::random(100) >= 98) stringsetloc_into(global.battlemsg[0], "* Smells like cough drops.", key(22));
            else switch (eng::irandom(3)) {
                case 0: stringsetloc_into(global.battlemsg[0], "* Pobapobaden sneezes a tiny rainbow.", key(23)); break;
                case 1: stringsetloc_into(global.battlemsg[0], "* Pobapobaden spreads out its spikes.", key(24)); break;
                case 2: stringsetloc_into(global.battlemsg[0], "* Pobapobaden wants a hug. Don't.", key(25)); break;
                default: stringsetloc_into(global.battlemsg[0], "* Pobapobaden bobs up and down.", key(26)); break;
                }
            // `rtimer` stays at 16 from here, and this flag keeps the block from being entered
            // again.
            attacked = 1;
        }
    }
}

// Runs each frame of an ACT. `acting` says which of the hero's ACTs was chosen and the `acting...`
// fields speak for the partners; a branch starts when its counter has the starting value, then
// moves it so the mercy and text come once.
void obj_pobapobaden_enemy::acts() {
    const int me = int(slot());
    if (acting == 1 && actcon == 0) {
        actcon = 1;
        msgsetloc(0, "* POBAPOBADEN - AT 8 DF 0&* A friendly virus. Wants to be&  cared for^1, not cured./%", key(30));
        scr_battletext_default(*this);
    }
    if (acting == 2 && actcon == 0) {
        scr_act_charsprite(*this, "vrell", eng::irandom(1), 0.25, 1);
        // Mercy is added only below the maximum, but the text plays either way, so the ACT still
        // runs its course on an enemy that is already content.
        if (global.mercymod[size_t(me)] < global.mercymax[size_t(me)]) scr_mercyadd(me, 100);
        msgsetloc(0, "* You gave Pobapobaden a warm blanket./%", key(31));
        scr_battletext_default(*this);
        actcon = 1;
    }
    if (acting == 3 && actcon == 0 && ivrana_special == 0) {
        take_care_all();
        actcon = 1;
    }
    // Called again on every frame, since the lesson leaves `actcon` at 0. When it ends it clears
    // `ivrana_special`, and the check above then takes over with the normal care.
    if (acting == 3 && actcon == 0 && ivrana_special == 1) lesson();
    // A lone answer gets a full box and goes on to the ordinary end through `actcon` 1. Shared
    // answers get short lines side by side.
    const bool alone = simultotal == 1;
    if (actingzun == 1 && actconzun == 1) {
        scr_mercyadd(me, 50);
        if (alone) msgsetloc(0, "* Zunka offered Pobapobaden a tissue./%", key(40));
        else msgsetloc(0, "* Zunka offered a tissue./", key(41));
        if (alone) {
            scr_battletext_default(*this);
            actcon = 1;
            actconzun = 0;
        } else {
            scr_simultext(*this, "zunka");
            // With several partners acting, the one with order 0 gets 20, the value that counts as
            // finished below; the others drop to 0 and are done. For orders 0 and 1 the counters
            // become 20 and 0.
            actconzun = simulorderzun == 0 ? 20 : 0;
        }
    }
    if (actingakw == 1 && actconakw == 1) {
        if (global.mercymod[size_t(me)] < global.mercymax[size_t(me)]) scr_mercyadd(me, 50);
        if (alone) msgsetloc(0, "* Akwen made Pobapobaden some soup./%", key(42));
        else msgsetloc(0, "* Akwen made soup./", key(43));
        if (alone) {
            scr_battletext_default(*this);
            actcon = 1;
            actconakw = 0;
        } else {
            scr_simultext(*this, "akwen");
            actconakw = simulorderakw == 0 ? 20 : 0;
        }
    }
    if (actingivr == 1 && actconivr == 1 && ivrana_special == 1) {
        // Before the lesson she has no idea what helping in a battle means.
        msgsetloc(0, "* Ivrana looked around^1, completely lost./%", key(46));
        scr_battletext_default(*this);
        actconivr = 20;
    }
    if (actingivr == 1 && actconivr == 1 && ivrana_special == 0) {
        if (global.mercymod[size_t(me)] < global.mercymax[size_t(me)]) scr_mercyadd(me, 50);
        if (alone) msgsetloc(0, "* Ivrana fluffed a pillow for Pobapobaden./%", key(44));
        else msgsetloc(0, "* Ivrana fluffed a pillow./", key(45));
        if (alone) {
            scr_battletext_default(*this);
            actcon = 1;
            actconivr = 0;
        } else {
            scr_simultext(*this, "ivrana");
            actconivr = simulorderivr == 0 ? 20 : 0;
        }
    }
    // The text may already be closed here, yet `act_end` stays out of reach until `fall_step()`
    // clears the flag on its 81st frame.
    if (ivrana_fall) return;  // the ACT ends only once she has landed
    if ((actcon == 1 && !eng::exists<obj_writer>()) || actcon == 20 || actconzun == 20 || actconakw == 20 ||
        actconivr == 20)
        stand_ivrana_up();
    city::act_end(*this);
}

// Cares for all three enemy slots at once. The stumble happens only with Ivrana in the party and a
// phase below 2, and it replaces text 0, which was set just before.
void obj_pobapobaden_enemy::take_care_all() {
    scr_act_charsprite(*this, "vrell", eng::irandom(1), 0.25, 1);
    if (!city::ivrana_in_party()) {
        msgsetloc(0, "* Everyone cared for the enemies!/%", key(32));
    } else {
        msgsetloc(0, "* You and Ivrana cared for the enemies!/%", key(33));
        if (scr_sideb_get_phase() < 2) {
            msgsetloc(0, "* You and Ivrana cared for the enemies!&* ... Ivrana tripped!/%", key(34));
            ivrana_fall = true;
            ivrana_fall_timer = 0;
            // Every virus is told, not just the one that was chosen, so each of them comments on
            // the fall at its next talk.
            eng::with<obj_pobapobaden_enemy>([](obj_pobapobaden_enemy& p) { p.ivrana_splat = 1; });
        }
    }
    for (int k = 0; k < 3; ++k) {
        // Slots that aren't active or are already at full mercy are passed over. Of the rest, type
        // 35 gains 100 and other types 50.
        if (global.monster[size_t(k)] != 1) continue;
        if (global.mercymod[size_t(k)] >= global.mercymax[size_t(k)]) continue;
        scr_mercyadd(k, global.monstertype[size_t(k)] == 35 ? 100 : 50);
    }
    scr_battletext_default(*this);
}

namespace {
// Takes the handle by reference and resets it, so the caller's field can't point at a destroyed
// balloon. All writers go too, whoever made them.
void drop_talk(double& balloon) {
    if (eng::Instance* b = eng::world().find_id(int(balloon))) b->instance_destroy();
    balloon = eng::noone;
    eng::with<obj_writer>([](obj_writer& w) { w.instance_destroy(); });
}
}  // namespace

// The virus teaches Ivrana how battles go, one exchange at a time; every exchange waits for
// the text before it, then a short pause (alarm 5) before the next.
void obj_pobapobaden_enemy::lesson() {
    // The counter and the writer check are read once at the top. Together with the else-if chain
    // this plays at most one exchange per frame, even though `next` changes the counter midway.
    const double c = ivrana_special_con;
    const bool writing = eng::exists<obj_writer>();
    const double by = global.monstery[slot()];
    // Raises the counter to an odd value no exchange matches, then lets alarm 5 finish the step.
    // From 0 with a wait of 30 it is 1 for the pause and 2 afterwards.
    auto next = [this](double wait) {
        ivrana_special_con += 1;
        alarm[5] = wait;
    };
    auto ivrana_says = [this]() {
        scr_speaker("ivrana");
        scr_battletext(*this);
    };
    auto virus_says = [this, by](const char* text, int k) {
        global.typer = 50;
        msgsetloc(0, text, key(k));
        scr_enemyblcon(*this, x - 10, by, 10);
    };
    if (c == 0) {
        msgsetloc(0, "\\E2* Wait^1, wait! Is this a fight?/", key(50));
        msgnextloc("\\E8* I thought we were just&  taking a walk.../%", key(51));
        ivrana_says();
        next(30);
    } else if (c == 2 && !writing) {
        // Two kinds of waiting alternate. After a text box the next exchange waits until no writer
        // is left; after one of the virus's balloons it waits for the confirm button and removes
        // the balloon itself.
        virus_says("Relax!&Battles are&just turns!", 52);
        next(30);
    } else if (c == 4 && button1_p()) {
        drop_talk(myblcon);
        msgsetloc(0, "\\E6* ...Why is the enemy&  explaining this?/%", key(53));
        ivrana_says();
        next(30);
    } else if (c == 6 && !writing) {
        virus_says("Because&I care!", 54);
        next(30);
    } else if (c == 8 && button1_p()) {
        drop_talk(myblcon);
        // The song stays paused through the fade and the narration and is resumed in the last
        // exchange, so any new way out of the lesson has to resume it as well.
        snd_pause(global.currentsong[1]);
        eng::instance_create_depth<obj_fadeout>(0, 0, 0);
        next(30);
    } else if (c == 10) {
        scr_speaker("no_name");
        // One page: the confirm that closes it also ends this step.
        msgsetloc(0, "* (Pobapobaden explained&  battles: ACT to help^1,&  SPARE when it's happy.)/%", key(55));
        const eng::Instance* fade = eng::find<obj_fadeout>();
        auto* box = eng::instance_create<obj_dialoguer>(0, 0);
        box->depth = (fade ? fade->depth : 0) - 10;  // its own set-up picks a depth behind the fade
        poba_talk = box->id;
        next(30);
    } else if (c == 12 && button1_p()) {
        drop_talk(poba_talk);
        eng::instance_create<obj_fadein>(0, 0);
        // The fade-in is created before the fade-out is removed, so the screen is covered without
        // a gap.
        eng::with<obj_fadeout>([](obj_fadeout& f) { f.instance_destroy(); });
        next(15);
    } else if (c == 14 && !writing) {
        msgsetloc(0, "\\E4* Oh! So being kind IS&  fighting here?/", key(58));
        msgnextloc("\\E0* I think I can do that./%", key(59));
        ivrana_says();
        next(15);
    } else if (c == 16 && !writing) {
        virus_says("Yep!", 60);
        next(15);
    } else if (c == 18 && button1_p()) {
        drop_talk(myblcon);
        msgsetloc(0, "\\E2* Then let me take care&  of you properly!/", key(61));
        msgnextloc("\\EH* Stand still^1, here I come!/%", key(62));
        ivrana_says();
        next(15);
    } else if (c == 20 && !writing) {
        virus_says("Careful!", 63);
        next(15);
    } else if (c == 22 && button1_p()) {
        drop_talk(myblcon);
        msgsetloc(0, "\\EH* Careful is my middle name!/%", key(64));
        ivrana_says();
        scr_speaker("no_name");
        next(15);
    } else if (c == 24 && !writing) {
        // 99 matches no exchange, so nothing in the chain can start again.
        ivrana_special_con = 99;
        snd_resume(global.currentsong[1]);
        ivrana_special = 0;  // the ordinary care follows on the next frame
    }
    // Reads the field rather than `c`, so it already applies on the frame that made the box (10
    // has become 11). The depth is set again each frame, as the box's writer is looked up anew.
    // With a fade at depth 0 the box lies at -10 and its writer at -110.
    if (ivrana_special_con == 11 || ivrana_special_con == 12) {
        if (auto* box = eng::get<obj_dialoguer>(int(poba_talk)))
            if (eng::Instance* w = eng::world().find_id(int(box->writer))) w->depth = box->depth - 100;
    }
}

// Ivrana trips: a stand-in figure takes her place, stumbles, then skids to a stop.
void obj_pobapobaden_enemy::fall_step() {
    // Counts frames and acts at 1, 30, 50 and past 80. The figure is looked up by id each time; if
    // there was no hero to copy it is missing, but the count still runs out and frees the ACT.
    ivrana_fall_timer += 1;
    eng::Instance* fig = eng::world().find_id(int(nise_ivrana));
    if (ivrana_fall_timer == 1) {
        obj_heroivrana* h = eng::find<obj_heroivrana>();
        if (h) {
            h->visible = true;
            // She is hidden through alpha rather than `visible`; `stand_ivrana_up()` restores the
            // alpha.
            h->image_alpha = 0;
            obj_marker* m = scr_dark_marker(h->x, h->y, eng::sprite_find("spr_ivranab_trip"));
            m->image_speed = 0;
            m->depth = 20 - cameray() / 40;
            nise_ivrana = m->id;
            scr_oflash(*m);
            // Two ghosts slide away at 2.5 and 5 a frame, each one layer further behind the
            // figure.
            if (auto* a = eng::world().find_id(int(scr_afterimage(*m)))) {
                a->set_hspeed(2.5);
                a->depth = m->depth + 1;
            }
            if (auto* a = eng::world().find_id(int(scr_afterimage(*m)))) {
                a->image_alpha = 0.6;
                a->set_hspeed(5);
                a->depth = m->depth + 2;
            }
        }
    } else if (ivrana_fall_timer == 30 && fig) {
        fig->image_index = 1;
        snd_play_name("snd_bump");
        scr_shakeobj(*fig);
    } else if (ivrana_fall_timer == 50 && fig) {
        snd_play_name_x("snd_splat", 0.6, 0.8);
        fig->image_index = 2;
        // Friction takes 0.75 a frame from a speed of 6, so the skid lasts 8 frames and is over
        // well before frame 80.
        fig->set_hspeed(6);
        fig->friction = 0.75;
    } else if (ivrana_fall_timer > 80) {
        // Only the hold on the ACT ends here. The figure stays lying until `acts()` finds the text
        // closed and swaps Ivrana back in.
        ivrana_fall = false;
        ivrana_fall_timer = 0;
    }
}

// Can be called any number of times: the handle is reset after the figure is destroyed, and the
// rest just writes resting values.
void obj_pobapobaden_enemy::stand_ivrana_up() {
    if (eng::Instance* fig = eng::world().find_id(int(nise_ivrana))) fig->instance_destroy();
    nise_ivrana = eng::noone;
    if (auto* h = eng::find<obj_heroivrana>()) h->image_alpha = 1;
    ivrana_fall = false;
    ivrana_fall_timer = 0;
}

void obj_pobapobaden_enemy::draw() { city_enemy_draw(*this); }
