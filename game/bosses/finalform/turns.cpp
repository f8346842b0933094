// The final form's side of every turn: what holds the whole battle, his talk with its balloon
// chains, the box and the heart at the end of it, the attack fifteen frames into the wave
// with the heart turned yellow, the next menu's line, and the hidden party-heal key.
#include <algorithm>
#include <cmath>

#include "engine/base/random.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/base/mathx.h"
#include "game/battle/battle_common.h"
#include "game/battle/battletext.h"
#include "game/battle/bullets/obj_dbulletcontroller.h"
#include "game/battle/enemy/speech.h"
#include "game/battle/enemy/targeting.h"
#include "game/battle/obj_battlecontroller.h"
#include "game/battle/present/growtangle.h"
#include "game/battle/present/heart.h"
#include "game/battle/turns.h"
#include "game/bosses/finalform/carts.h"
#include "game/bosses/finalform/effects.h"
#include "game/bosses/finalform/finalform.h"
#include "game/bosses/finalform/talk.h"
#include "game/bosses/salesman/salesman.h"
#include "game/core/find.h"
#include "game/core/input.h"
#include "game/core/sound.h"
#include "game/core/view.h"
#include "game/cutscene/motion.h"
#include "game/screen/scene_calls.h"
#include "game/state/globals.h"
#include "game/text/prompts.h"
#include "game/text/obj_choicer.h"
#include "game/text/obj_writer.h"

using namespace jneo_talk;

namespace {

// Drives the boss's turn as a state machine that step() advances once per frame. The field talked
// carries the talk: 0 lets talk_start() choose a speech, 0.6 lets chain_step() show the next
// balloon, 1 lets talk_end() wait for the close and set up box and heart, and -1 blocks all three.
// In the bullet phase attack_start() counts rtimer up and launches the attack named by rr, the
// same value that chose the speech and the box. status_line() then picks the next menu's text,
// while the endings and the heal key run beside this flow.
bool writing() { return eng::exists<obj_writer>(); }
void close_writers() {
    eng::with<obj_writer>([](obj_writer& w) { w.instance_destroy(); });
}

// Affects only the effects alive at this moment. talk_end() calls it in the branches where the
// boss glides away from his place.
void hide_string_effects() {
    eng::with<obj_jneo_vine_cut>([](obj_jneo_vine_cut& c) { c.hide = 1; });
    eng::with<obj_jneo_vine_transition>([](obj_jneo_vine_transition& t) { t.hide = 1; });
}

// The speech of a talk on the main route by this turn's attack (-1: the random pool).
int main_speech(double rr, double difficulty, double faceattackcount) {
    struct Row {
        double rr, difficulty;
        Speech s;
    };
    // Compared exactly with ==, which works because whole numbers and 8.5 have exact double
    // values. For example rr 8.5 with difficulty 2 gives sp_hands2, while rr 8 with difficulty 2
    // has no row and gives -1.
    static const Row rows[] = {{0, 1, sp_flying1}, {6, 0, sp_recrew0}, {8, 0, sp_phone0}, {2, 0, sp_heart0},
                               {8.5, 0, sp_hands0}, {0, 3, sp_flying3}, {2, 2, sp_heart2}, {8, 1, sp_phone1},
                               {8.5, 2, sp_hands2}, {6, 1, sp_recrew1}, {2, 1, sp_heart1}, {8, 3, sp_phone3}};
    // The face attack goes by how often it has been used, not by difficulty. attack_start() raises
    // the count after the talk, so the first talk sees 0, the second 1, and later ones fall to the
    // pool.
    if (rr == 7) return faceattackcount == 0 ? sp_face0 : faceattackcount == 1 ? sp_face1 : -1;
    for (const Row& r : rows)
        if (r.rr == rr && r.difficulty == difficulty) return r.s;
    return -1;
}

}  // namespace

// True once no writer is left. It also acts: a press of button 3 destroys the writers, but only
// when talktimer is above 15, so a press carried over from the previous balloon does not skip this
// one. Callers raise talktimer before they ask.
bool obj_jubbert_neo_enemy::balloon_closed() const {
    if (!writing()) return true;
    if (button3_p() && talktimer > 15) {
        close_writers();
        return true;
    }
    return false;
}

// Shows what put() last left in message 0, so put() must come first. The typer and face are set on
// each call for a balloon, since attack_start() leaves typer 6 behind.
void obj_jubbert_neo_enemy::balloon(bool in_box) {
    if (in_box) {
        scr_battletext_default(*this);
        return;
    }
    global.typer = 72;
    global.fc = 0;
    scr_enemyblcon(*this, x - 10, global.monstery[slot()], 10);
}

// The route's rules at the top apply even outside a fight; the rest needs global.fighting. The
// defeat checks stand before turn_flow() so that a beaten boss does not begin another talk.
void obj_jubbert_neo_enemy::step() {
    if (bigshot == 1) global.sp = 5;
    const size_t s = slot();
    if (alternate()) {
        // Tried again each frame until a battle controller exists, then done once.
        if (cantspare_done == 0)
            if (auto* c = eng::find<obj_battlecontroller>()) {
                c->cantspare[s] = 1;
                cantspare_done = 1;
            }
        global.mercymod[s] = 0;
    }
    if (global.fighting != 1) return;
    if (carts_made == 0 && !alternate()) {
        // The coaster scene brings the carts; fought without it, the battle brings them itself.
        carts_made = 1;
        // Looked at only once, since carts_made is already 1: carts that disappear later are not
        // replaced here.
        if (!exists_named("obj_ch2_sceneex2") && !eng::exists<o_coaster_controller_jneo>())
            eng::instance_create<o_coaster_controller_jneo>(x, y);
    }
    if (global.monster[s] == 1) {
        if (!alternate()) {
            // With talked at -1 none of the talk stages in turn_flow() matches. While endcon stays
            // 1 this is renewed every frame.
            if ((scr_isphase("enemytalk") && talked == 0 && global.monsterhp[s] <= 0) || endcon == 1) {
                talked = -1;
                endcon = 1;
            }
        } else if (global.monsterhp[s] <= 1) {
            // Keeps the boss at 1 HP or more on this route, so a blow that takes him to -40 leaves
            // him at 1 and the ending does not hang on his HP reaching 0.
            global.monsterhp[s] = 1;
        }
        if (alternate() && weirdpathendcon == 0) alternate_ending();
        turn_flow();
        heal_key();
    }
    if (global.myfight == 3) acts();
    if (!alternate()) main_ending();
    else if (weirdpathendcon > 0) last_sequence();
    if (stoprumblesfx > 0) {
        stoprumblesfx -= 1;
        // The sound stops when the countdown reaches 1, not 0, so it must be started at 2 or more.
        if (stoprumblesfx == 1) snd_stop(snd_find("snd_jneo_rumble"));
    }
}

// These are separate ifs, not an else chain, so one frame can pass through several stages: a
// speech of a single balloon goes from talk_start() straight on to talk_end().
void obj_jubbert_neo_enemy::turn_flow() {
    if (scr_isphase("enemytalk") && talked == 0) talk_start();
    if (talked == 0.6) chain_step();
    if (talked == 1 && scr_isphase("enemytalk") && !eng::exists<obj_choicer_neo>()) talk_end();
    if (scr_isphase("bullets") && attacked == 0) attack_start();
    status_line();
}

void obj_jubbert_neo_enemy::talk_start() {
    const size_t s = slot();
    scr_randomtarget(*this);
    darken_for_talk();
    // From turn 15 each talk takes 3 off his defence while it is above -10. Starting from 0 it
    // goes -3, -6, -9, -12 and then stays.
    if (turn > 14 && weirdpathendcon == 0 && global.monsterdf[s] > -10) global.monsterdf[s] -= 3;
    ballooncon = 0;
    balloonend = 1;
    talkedcon = 0;
    statustextupdate = 0;
    global.typer = 72;
    // Cleared before user_event(0) and read after it, by the speech choice here and later by
    // talk_end() and attack_start().
    rr = -1;
    user_event(0);
    const bool final = haveusedfinalattack != 0;
    int speech = -1;
    if (alternate() && weirdpathendcon > 0) {
        if (weirdpathendcon == 1) {
            speech = sp_defence;
            // Each branch moves weirdpathendcon on. A turn without an act repeats the fireworks
            // line and sets 2 again; with one, savemeactcon selects the call, so 3 gives sp_call3
            // and stage 4.
            weirdpathendcon = 2;
        } else if (usedact == 0) {
            speech = sp_fireworks;
            weirdpathendcon = 2;
        } else if (savemeactcon == 2) {
            speech = sp_call2;
            weirdpathendcon = 3;
        } else if (savemeactcon == 3) {
            speech = sp_call3;
            weirdpathendcon = 4;
        } else if (savemeactcon == 4) {
            speech = sp_call4;
            weirdpathendcon = 5;
        } else {
            speech = sp_call5;
            // These three values last for this talk only; talk_end() recognises partmode 40 and
            // puts them back.
            shockthreshold = 10;
            hurttimer2 = 10;
            partmode = 40;
            weirdpathendcon = 6;
        }
    } else if (alternate() && balloonorder < 10 && !final) {
        // Plays the ten taunts in order, once each: balloonorder 4 gives sp_taunt4 and becomes 5.
        // At 10 the random pool takes over.
        speech = sp_taunt0 + eng::to_int(balloonorder);
        balloonorder += 1;
    } else if (!alternate() && rr == 9 && finalattackconversationcon == 0) {
        speech = sp_finale;
        finalattackconversationcon = 1;
    } else if (!alternate() && !final) {
        speech = main_speech(rr, difficulty, faceattackcount);
    }
    if (speech < 0) {
        // irandom includes its upper bound, so there are four equally likely cases. The first two
        // switch between two speeches each time they come up.
        switch (eng::irandom(3)) {
        case 0:
            speech = statustextalt2 == 0 ? sp_pool_a2 : sp_pool_a1;
            statustextalt2 = 1 - statustextalt2;
            break;
        case 1:
            speech = statustextalt == 0 ? sp_pool_b1 : sp_pool_b2;
            statustextalt = 1 - statustextalt;
            break;
        case 2: speech = sp_pool_c; break;
        default: speech = sp_pool_d; break;
        }
    }
    // chain_step() finds the rest of the speech through this value. ballooncon is the index of the
    // next balloon, hence 1 after balloon 0 has been shown.
    chainkind = speech;
    put(Speech(speech), 0);
    usedact = 0;
    balloon();
    if (count(Speech(speech)) > 1) {
        ballooncon = 1;
        balloonend = 0;
        talked = 0.6;
    } else {
        talked = 1;
    }
    talktimer = 0;
}

void obj_jubbert_neo_enemy::chain_step() {
    talktimer += 1;
    if (!balloon_closed()) return;
    close_writers();
    const int speech = eng::to_int(chainkind);
    const int step = eng::to_int(ballooncon);
    put(Speech(speech), step);
    bool in_box = false;
    if (speech == sp_defence) {
        // Effects tied to single balloons of the defence speech: index 4 appears in the battle box
        // instead of a balloon, 5 changes the music and 6 opens the calls for help.
        if (step == 4) {
            in_box = true;
            specialcon = 1;
            specialcontimer = 0;
            snd_play_name("snd_jneo_flame");
        } else if (step == 5) {
            partmode = 1;
            // The old song is freed first because its handle in slot 0 is overwritten on the next
            // line.
            snd_free(global.currentsong[0]);
            global.currentsong[0] = snd_init("jubbert_neo_meeting.ogg");
            global.currentsong[1] = mus_loop_ext(global.currentsong[0], 1, 1.8);
        } else if (step == 6) {
            savemeactcon = 1;
            user_event(1);
        }
    }
    if (speech == sp_call5 && step + 1 >= count(sp_call5)) weirdpathendcon = 7;
    // For sp_hands2, with 3 balloons, step 1 leaves ballooncon at 2, and step 2 is the last and
    // sets it back to 0.
    const bool last = step + 1 >= count(Speech(speech));
    ballooncon = last ? 0 : step + 1;
    balloonend = last ? 1 : 0;
    // No stage of turn_flow() answers to 0.7, so the talk rests here until talked changes again;
    // alarm 6 is set for the next step.
    talked = 0.7;
    talktimer = 0;
    balloon(in_box);
    alarm[6] = 1;
}

void obj_jubbert_neo_enemy::talk_end() {
    // talkedcon remembers that the balloon has closed, so later frames go straight to the phase
    // change.
    if (talkedcon == 0) {
        talktimer += 1;
        if (!balloon_closed()) return;
        close_writers();
        talkedcon = 1;
    }
    if (partmode == 40) {
        partmode = 1;
        shockthreshold = 0;
        hurttimer2 = 0;
    }
    // Held at 0 while the talk lasts, so attack_start() counts from the first bullet frame.
    rtimer = 0;
    // While a cherub is alive the turn is not moved on, which holds the wave back until the heal
    // is over.
    if (!eng::exists<obj_jubbert_cherub>()) scr_blconskip(*this, -1);
    else talktimer += 1;
    // turn_flow() calls this method only in the talk phase, so box and heart are made in the very
    // frame in which the phase changes.
    if (!scr_isphase("bullets")) return;
    if (!eng::exists<obj_growtangle>()) {
        auto* g = eng::instance_create<obj_growtangle>(camerax() + 245, cameray() + 170);
        // Each attack shifts and sizes its own box: for rr 0 the x offset is 245 + 54 = 299. An rr
        // without a branch, such as 2, keeps the default box.
        if (rr == 0) {
            g->x += 54;
            g->maxxscale = 3.2;
            g->maxyscale = 1.5;
            chargesfxtimer = 0;
            dance_timer = 0;
            armaim = -80;
            if (difficulty == 3) {
                scr_rememberxy(*this);
                remx = x;
                remy = y;
                scr_move_to_point_over_time(*this, x + 50, y, 8);
                hide_string_effects();
            }
        } else if (rr == 5) {
            scr_rememberxy(*this);
            scr_move_to_point_over_time(*this, x + 200, y, 8);
            hide_string_effects();
        } else if (rr == 6) {
            g->x += 58;
            g->maxxscale = 10.0 / 3;
            g->maxyscale = 2.3;
            scr_rememberxy(*this);
            scr_move_to_point_over_time(*this, x + 200, y, 16);
            hide_string_effects();
        } else if (rr == 7) {
            g->x += 15;
            g->maxxscale = 2;
            g->maxyscale = 2;
            scr_rememberxy(*this);
        } else if (rr == 8) {
            scr_rememberxy(*this);
            scr_move_to_point_over_time(*this, x, cameray() + 20, 8);
            hide_string_effects();
        } else if (rr == 8.5) {
            g->x += 64;
            g->y += 8;
            g->maxxscale = 3.2;
            g->maxyscale = 1.5;
        } else if (rr == 9) {
            g->y += 10;
            g->maxxscale = 2.5;
            g->maxyscale = 1.9;
        }
    }
    if (!eng::exists<obj_moveheart>() && !eng::exists<obj_heart>()) scr_moveheart();
}

void obj_jubbert_neo_enemy::attack_start() {
    const size_t s = slot();
    rtimer += 1;
    if (rtimer < 15) {
        // Renewed for the first 14 frames so that the turn cannot run out before the attack starts
        // on frame 15.
        scr_turntimer(120);
        return;
    }
    if (rtimer != 15) return;
    global.monsterattackname[s] = attack_name(rr);
    double extra = 0;
    auto spawn = [&](double type) -> obj_jneo_bulletcontroller* {
        auto* c = static_cast<obj_jneo_bulletcontroller*>(
            scr_bulletspawner(*this, x, y, obj_jneo_bulletcontroller::static_type()));
        if (c) c->type = type;
        return c;
    };
    if (rr == 0) {
        spawn(0);
    } else if (rr == 2) {
        if (auto* c = spawn(1.5)) c->special = hellmode;
        // With difficulty 1 and hellmode 1 the wave lasts 850 + 450 = 1300; with neither, 750.
        extra = (difficulty == 1 ? 850 : 750) + 450 * hellmode;
    } else if (rr == 5) {
        if (auto* c = static_cast<obj_dbulletcontroller*>(
                scr_bulletspawner(*this, x, y, obj_dbulletcontroller::static_type()))) {
            c->type = 51;
            c->damage = 3;
            // Gives a starting value between 5 and 35.
            c->set_var("btimer", eng::Value(35 - eng::random(30)));
        }
    } else if (rr == 6) {
        spawn(6);
        extra = 330;
    } else if (rr == 7) {
        if (auto* c = spawn(12)) c->special = hellmode;
        faceattackcount += 1;
        extra = 300;
    } else if (rr == 8) {
        eng::Instance* call = jneo::make("obj_jneo_phonecall", x - 10, y + 20);
        call->set_var("isattack", eng::Value(1.0));
        call->set_var("target", eng::Value(mytarget));
        if (difficulty == 3) {
            phoneevent = 2;
        } else {
            // The first call plays its intro and later ones skip it, since phoneevent has risen to
            // 1 by then.
            if (phoneevent >= 1) call->set_var("skipintro", eng::Value(1.0));
            phoneevent += 1;
        }
    } else if (rr == 8.5) {
        spawn(8.5);
    } else if (rr == 9) {
        if (auto* c = spawn(9)) c->target = 3;
    }
    scr_heartcolor(eng::Value("yellow"));
    if (auto* h = eng::find<obj_heart>()) h->wspeed = global.sp;
    // The standard length, replaced at once when the attack has set its own in extra.
    scr_turntimer(260);
    if (extra > 0) scr_turntimer(extra);
    global.typer = 6;
    global.fc = 0;
    static const BoxLine flavour[4] = {bl_flavour0, bl_flavour1, bl_flavour2, bl_flavour3};
    text_into(global.battlemsg[0], flavour[eng::irandom(3)]);
    attacked = 1;
}

void obj_jubbert_neo_enemy::status_line() {
    // Runs once per turn, while the heart flies back; talk_start() clears the flag.
    if (!eng::exists<obj_returnheart>() || statustextupdate != 0) return;
    statustextupdate = 1;
    const size_t s = slot();
    const double hp = global.monsterhp[s], max = global.monstermaxhp[s];
    if (weirdpathendcon > 0 && hp < max * 0.06) {
        // Lifts him back to 6 percent: of a maximum of 10000, 450 HP becomes 600.
        global.monsterhp[s] = max * 0.06;
        text_into(global.battlemsg[0], bl_status_regain);
    } else if (weirdpathendcon > 0) {
        text_into(global.battlemsg[0], bl_status_defence);
    } else if (hp < max * 0.1 && haveusedfinalattack == 0) {
        text_into(global.battlemsg[0], bl_status_heavens);
    } else if (bigshot == 1 && bigshotused == 0 && hp > max * 0.7) {
        text_with_into(global.battlemsg[0], bl_bigshot_hint, scr_get_input_name(4));
    } else if (bigshot == 1 && bigshotused == 1) {
        switch (eng::to_int(statustextorder)) {
        case 0: text_into(global.battlemsg[0], bl_status_order0); break;
        case 1: text_into(global.battlemsg[0], bl_status_order1); break;
        case 2: text_into(global.battlemsg[0], bl_status_order2); break;
        case 3: text_into(global.battlemsg[0], bl_status_order3); break;
        case 6: text_into(global.battlemsg[0], bl_status_order6); break;
        case 9: text_into(global.battlemsg[0], bl_status_order9); break;
        // At 4, 5, 7 and 8 the flavour line from attack_start() stays, but the counter still goes
        // up.
        default: break;
        }
        statustextorder += 1;
    }
}

void obj_jubbert_neo_enemy::heal_key() {
    // Works once, as party_heal is never cleared here, and only before the bullets.
    if (party_heal || !(scr_isphase("menu") || scr_isphase("enemytalk"))) return;
    bool pressed = eng::keyboard_check_pressed(eng::vk_f1);
    for (int pad = 0; pad < 3 && !pressed; ++pad) pressed = eng::gamepad_button_check_pressed(pad, eng::gp_stickr);
    if (!pressed) return;
    if (scr_isphase("enemytalk") && talktimer > 15) {
        talktimer = talkmax;
        close_writers();
    }
    static const double off[3][2] = {{16, -38}, {34, -32}, {34, -20}};
    int occupied = 0, last = -1;
    // Counts the heroes present and keeps the highest occupied slot; the comma puts both under the
    // if.
    for (int p = 0; p < 3; ++p)
        if (global.char_[size_t(p)] != 0 && bt::hero_object(p)) ++occupied, last = p;
    for (int p = 0; p < 3; ++p) {
        if (global.char_[size_t(p)] == 0) continue;
        eng::Instance* hero = bt::hero_object(p);
        if (!hero) continue;
        auto* c = eng::world().create<obj_jubbert_cherub>(hero->x + off[p][0], hero->y + off[p][1]);
        if (occupied == 1) {
            c->healer = true;
        } else {
            c->heal_state = 0;
            // Staggers the cherubs by slot. With slots 0 and 2 filled the timers are 0 and -10,
            // and only the one at slot 2 is the healer, so the heal is not given twice.
            c->timer = -5 * p;
            c->target = p;
            c->healer = p == last;
        }
    }
    party_heal = true;
}
