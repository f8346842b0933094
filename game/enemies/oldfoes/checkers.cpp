/*
 * Runs a battle against a checkers king whose crown must be loosened to 100, from its turns and
 * acts to the scene where the crown drops. The king's step starts attacks and milk breaks through
 * turn() and selfcare(), while acts() plays out what the party chose; all three are small state
 * machines that advance on timers, an alarm or closed text. An attack is handed to a separate leap
 * object that stands in for the hidden king, and a throw to a target, a thrower and a thrown
 * object, which add to the king's crown and then set its actcon back to 1. Global turntimer, the
 * king's visible flag and actcon are the handover points, so whoever takes over must restore them.
 */
#include "game/enemies/oldfoes/checkers.h"
#include "game/enemies/oldfoes/older_turn.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/assets/sprite_index.h"
#include "engine/base/diag.h"
#include "engine/base/mathx.h"
#include "engine/base/random.h"
#include "engine/core/collision.h"
#include "engine/core/world.h"
#include "engine/render/draw_basic.h"
#include "engine/render/draw_sprite.h"
#include "engine/render/sprite_query.h"
#include "game/battle/battletext.h"
#include "game/battle/enemy/speech.h"
#include "game/battle/enemy/tables.h"
#include "game/battle/enemy/targeting.h"
#include "game/battle/present/dmgwriter.h"
#include "game/battle/present/growtangle.h"
#include "game/battle/present/heart.h"
#include "game/battle/present/heroes.h"
#include "game/battle/present/spells_support.h"
#include "game/battle/turns.h"
#include "game/core/input.h"
#include "game/core/sound.h"
#include "game/core/flags.h"
#include "game/core/view.h"
#include "game/overworld/ow_bridge.h"
#include "game/overworld/markers.h"
#include "game/screen/screen_fx.h"
#include "game/state/globals.h"
#include "game/text/msg.h"
#include "game/text/obj_writer.h"
#include "game/text/prompts.h"
#include "game/text/speaker.h"
#include "game/util/names.h"
#include "game/util/tweens.h"

VEL_REGISTER(obj_checkers_enemy) {}
VEL_REGISTER(obj_checkers_leap) {}
VEL_REGISTER(obj_throwtarget) {}
VEL_REGISTER(obj_throwakwen) {}
VEL_REGISTER(obj_akwenthrown) {}
VEL_REGISTER(obj_checker_animtest) {}

namespace {

void close_text() {
    eng::with<obj_writer>([](obj_writer& w) { w.instance_destroy(); });
}
// Many states wait on this before moving on. Such a wait can be tested in the very step that
// printed the text, so it relies on scr_battletext_default having opened a writer by then.
bool text_open() { return eng::exists<obj_writer>(); }

obj_checkers_enemy* king() { return eng::find<obj_checkers_enemy>(); }

void show_king() {
    if (auto* k = king()) k->visible = true;
}

template <class T>
void show(bool on) {
    eng::with<T>([on](T& h) { h.visible = on; });
}

// The reference is reset to noone whether or not the instance still exists, so a second call on
// the same field does nothing. end_copies() leans on this, because a bow by Vrell alone never
// fills akwcopy.
void remove(double& ref) {
    if (auto* i = eng::get<eng::Instance>(int(ref))) i->instance_destroy();
    ref = eng::noone;
}

// A bowing copy of a hero in its place, flashing white, with an afterimage sliding off.
double bowing_copy(eng::Instance* hero, const char* sprite) {
    if (!hero) return eng::noone;
    // The hero is hidden before the copy is made and stays hidden until end_copies() runs, so an
    // act that uses this must pass through that call.
    hero->visible = false;
    eng::Instance* m = scr_dark_marker(hero->x, hero->y, eng::sprite_find(sprite));
    if (!m) return eng::noone;
    m->image_xscale = m->image_yscale = 2;
    m->depth = hero->depth;
    if (auto* a = eng::get<eng::Instance>(int(scr_afterimage(*m)))) {
        a->set_hspeed(5);
        // One deeper than the copy, so the sliding ghost is drawn behind it.
        a->depth = m->depth + 1;
    }
    return m->id;
}
}  // namespace

// ---------------------------------------------------------------------------------------------
// The king.

void obj_checkers_enemy::create() {
    scr_enemy_object_init(*this);
    talkmax = 90;
    maxmercy = 100;
    mytarget = 3;
    // Automatic animation stays off because draw() works out the frame from siner.
    image_speed = 0;
    image_xscale = image_yscale = 2;
    thissprite = eng::sprite_find("spr_checkers_idle");
    // Idle, hurt and spared share one sprite, so the king keeps the same picture in those states.
    idlesprite = hurtsprite = sparedsprite = thissprite;
    sprite_index = int(thissprite);
}

void obj_checkers_enemy::user_event(int n) {
    if (n == 12) {
        const size_t s = slot();
        // The anchor sits a quarter of the sprite in from its corner and is written before the
        // setup call. selfcare() later places the healing number at this point.
        global.monsterx[s] = x + sprite_width() / 4;
        global.monstery[s] = y + sprite_height() / 4;
        scr_monstersetup(*this);
    } else if (n != 11) {
        // 11, the end of its defeat, only tallied fights in the last journey's fields.
        obj_monsterparent::user_event(n);
    }
}

void obj_checkers_enemy::alarm_event(int n) {
    // This drives the pause in the throwing scene: acts() sets actcon to 11 with 30 on alarm 4,
    // and when it runs out actcon becomes 12, which starts the next lines.
    if (n == 4) actcon += 1;
}

void obj_checkers_enemy::step() {
    const size_t s = slot();
    // Type 21 is the second battle. These values are written again on every step, so milk_counter
    // is back at 99 even after selfcare() adds one. Being above 0, the counters skip the
    // first-time texts and select the lower milk threshold and the larger heal.
    if (global.monstertype[s] == 21) {
        secondtime = 1;
        milk_counter = 99;
        akwen_lecture = 99;
    }
    if (global.monster[s] == 1) {
        // Neither killing nor uncrowning it counts it as anything.
        global.flag[51 + s] = 4;
        turn();
    }
    // Runs on every step, whatever the phase, because a milk break spans many steps after turn()
    // has started it. With scon at 0 it does nothing.
    selfcare();
    if (global.myfight == 3) acts();
    if (global.myfight == 7) set_hspeed(15);
}

void obj_checkers_enemy::turn() {
    const size_t s = slot();
    // At or below this HP the king drinks instead of leaping. With no glass drunk yet the limit is
    // 1000, so at 900 HP it drinks; after the first glass it is 600, so at 900 HP it leaps.
    auto threshold = [this] { milkmax = milk_counter > 0 ? 600 : 1000; };
    if (global.mnfight == 1 && talked == 0) {
        scr_randomtarget(*this);
        darken_for_talk();
        threshold();
        // The heart and the bullet box are brought out just for a leap. This test mirrors the one
        // that later picks between milk and leap, so the two must change together or a leap could
        // start without a box.
        if (global.monsterhp[s] > milkmax) {
            if (!eng::exists<obj_moveheart>() && !eng::exists<obj_heart>()) scr_moveheart();
            open_bullet_box();
        }
        global.mnfight = 2;
        rtimer = 0;
        talked = 2;
    }
    // Holds the phase at 2 until the attack branch below has run and cleared talked.
    if (talked == 2) global.mnfight = 2;
    if (global.mnfight == 2 && attacked == 0 && oldfoes::wave_starts(*this)) {
        talked = 0;
        threshold();
        if (global.monsterhp[s] <= milkmax) {
            // A break already in progress must not be sent back to its first state.
            if (scon == 0) scon = 1;
        } else if (!eng::exists<obj_checkers_leap>()) {
            // Order in which the leap modes come up: attacktype 0, 1, 2, 3 gives modes 0, 3, 1, 2,
            // then starts over. The mask below keeps the index inside the four entries.
            static constexpr double modes[4] = {0, 3, 1, 2};
            if (auto* l = eng::world().create<obj_checkers_leap>(x, y)) {
                l->leapmode = modes[eng::to_int(attacktype) & 3];
                l->target = mytarget;
                // The leap takes its damage from the attack value at this moment, so an attack of
                // 8 gives 40, and a raise from milk is felt from the next leap on.
                l->damage = global.monsterat[s] * 5;
                l->depth = depth;
            }
            attacktype = attacktype >= 3 ? 0 : attacktype + 1;
            siner = 0;
            // The leap object is drawn in the king's place from here. Its finish() makes the king
            // visible again.
            visible = false;
            turns += 1;
        }
        global.turntimer = 999;
        attacked = 1;
        global.typer = 6;
        global.fc = 0;
        stringsetloc_into(global.battlemsg[0], "* Tablord surveys the board.", "obj_checkers_enemy_slash_Step_0_line_1_0");
        // Each test that holds overwrites the message before it, so the last one wins. With low HP
        // and crown at 15, the player reads the crown line with 15 percent.
        if (global.monsterstatus[s] == 1)
            stringsetloc_into(global.battlemsg[0], "* Tablord looks worn out.", "obj_checkers_enemy_slash_Step_0_line_2_0");
        if (global.monsterhp[s] <= global.monstermaxhp[s] / 3)
            stringsetloc_into(global.battlemsg[0], "* Tablord's crown wobbles dangerously.", "obj_checkers_enemy_slash_Step_0_line_3_0");
        if (crown > 0)
            stringsetsubloc_into(global.battlemsg[0], "* The crown is \\cY~1-percent\\cW loose!", std::to_string(eng::to_int(crown)),
                                                  "obj_checkers_enemy_slash_Step_0_line_4_0");
    }
}

void obj_checkers_enemy::selfcare() {
    const size_t s = slot();
    // Looked up once, before the states run. The glass made in state 1.5 is therefore first moved
    // on the following step, in state 2.
    auto* prop = eng::get<eng::Instance>(int(milk));
    // States run 1, 1.5, 2, 3, 4, 5 and, after the first glass, 6, then back to 0. The chain of
    // else-ifs handles one state per step. 1.5 and 6 wait for text to close, the rest count steps.
    if (scon == 1) {
        if (milk_counter == 0) {
            close_text();
            msgsetloc(0, "* Tablord is stressed out!&* It lashes out at the board!/%", "obj_checkers_enemy_slash_Step_0_line_5_0");
            scr_battletext_default(*this);
        }
        scon = 1.5;
    } else if (scon == 1.5 && !text_open()) {
        snd_play_name("snd_swallow");
        close_text();
        msgsetloc(0, "* Tablord practices self-care.&* It drinks a glass of milk./%", "obj_checkers_enemy_slash_Step_0_line_6_0");
        scr_battletext_default(*this);
        global.turntimer = 999;
        if (auto* m = scr_dark_marker(x - 100, y + 60, eng::sprite_find("spr_checkers_milk"))) {
            m->image_xscale = m->image_yscale = 4;
            m->image_alpha = 0;
            m->depth = depth - 1;
            milk = m->id;
        }
        scon = 2;
        milktimer = 0;
    } else if (scon == 2) {
        if (prop) {
            // Over ten steps the glass shrinks from scale 4 to 2 while its alpha climbs from 0 to
            // about 1, so it seems to settle into place.
            prop->image_xscale -= 0.2, prop->image_yscale -= 0.2;
            prop->image_alpha += 0.1;
        }
        if (++milktimer >= 10) {
            // Starting above 1 delays the fade. State 4 takes off 0.1 per step, so the glass stays
            // solid for four steps, reaches about 0 on step 14 and is removed on step 15.
            if (prop) prop->image_alpha = 1.4;
            scon = 3;
            milktimer = 0;
        }
    } else if (scon == 3) {
        if (++milktimer >= 25) scon = 4, milktimer = 0;
    } else if (scon == 4) {
        milktimer += 1;
        if (prop) {
            prop->set_hspeed(prop->hspeed() + 2);
            prop->image_alpha -= 0.1;
        }
        if (milktimer == 10) {
            // The raise stops once the attack has reached 10, so repeated breaks can't push it up
            // without end.
            if (global.monsterat[s] < 10) global.monsterat[s] += 0.5;
            snd_play_name("snd_power");
            milkheal = milk_counter == 0 ? 300 : 700;
            // The heal is capped at the maximum HP. The first glass gives 300 and later ones 700,
            // chosen by milk_counter, which is not raised until state 5.
            global.monsterhp[s] = std::min(global.monstermaxhp[s], global.monsterhp[s] + milkheal);
            if (auto* d = eng::world().create<obj_dmgwriter>(global.monsterx[s], global.monstery[s])) {
                d->type = 3;
                d->delay = 8;
                d->damage = milkheal;
            }
            if (auto* h = eng::world().create<obj_healanim>(x, y)) h->set_var("target", double(id));
        }
        if (milktimer == 15) {
            remove(milk);
            scon = 5;
            milktimer = 0;
        }
    } else if (scon == 5) {
        if (++milktimer >= 30) {
            close_text();
            // Uses the count from before this glass, since the increment comes after the branch.
            // The first glass moves on to the party's talk in state 6; later ones end the turn
            // right here.
            if (milk_counter == 0) {
                scon = 6;
                msgsetloc(0, "* Tablord's HP and ATTACK went up!/", "obj_checkers_enemy_slash_Step_0_line_7_0");
                scr_akwface(1, 1);
                msgsetloc(2, "* Zunka^1, maybe stop hitting it?/", "obj_checkers_enemy_slash_Step_0_line_8_0");
                scr_zunface(3, 0);
                msgsetloc(4, "* Not a chance./%", "obj_checkers_enemy_slash_Step_0_line_9_0");
                scr_battletext_default(*this);
            } else {
                scon = 0;
                global.turntimer = 0;
            }
            milk_counter += 1;
        }
    } else if (scon == 6 && !text_open()) {
        global.fc = 0;
        scon = 0;
        global.turntimer = 0;
    }
}

void obj_checkers_enemy::end_copies() {
    // Shared ending for the polite and the deep bow. Vrell and Akwen are both shown again, even if
    // just one of them was hidden, and the king comes back from behind its bowing marker.
    remove(bowcopy);
    remove(herocopy);
    remove(akwcopy);
    visible = true;
    show<obj_herovrell>(true);
    show<obj_heroakwen>(true);
}

void obj_checkers_enemy::bow_back(double speed) {
    // The king itself is hidden and a marker in its place plays the bow at the given speed. The
    // marker's id is kept in bowcopy so that end_copies() can delete it and show the king again.
    visible = false;
    if (auto* m = scr_dark_marker(x, y, eng::sprite_find("spr_checkers_bow"))) {
        m->image_xscale = m->image_yscale = 2;
        m->image_speed = speed;
        m->depth = depth;
        bowcopy = m->id;
    }
    global.typer = 4;
    global.fc = 0;
}

void obj_checkers_enemy::bow_answer(bool deep) {
    // This line lacks the closing mark that the last line of a talk carries, so more lines must
    // follow. Call this just when one of the two branches below applies; acts() checks the same
    // conditions first and otherwise prints a closed line of its own.
    msgsetloc(0, "* Tablord bowed back.&* Its crown loosened a little!/", "obj_checkers_enemy_slash_Step_0_line_10_0");
    // Counts message slots, and a face change takes a slot just like a line of text. In the
    // lecture below, slot 1 is a face, 2 to 4 are text, 5 is the next face, and the last line
    // lands in 9.
    int n = 1;
    if (secondtime == 0 && akwen_lecture == 0) {
        scr_akwface(n++, 1);
        msgsetloc(n++, "* If the crown comes off^1, it turns back into a little guy./", "obj_checkers_enemy_slash_Step_0_line_11_0");
        msgsetloc(n++, "* Bowing loosens it^1. Each bow helps./", "obj_checkers_enemy_slash_Step_0_line_12_0");
        msgsetloc(n++, "* Zunka^1, you could bow too./", "obj_checkers_enemy_slash_Step_0_line_13_0");
        scr_zunface(n++, 0);
        msgsetloc(n++, "* Bow^1? To a board game?/", "obj_checkers_enemy_slash_Step_0_line_14_0");
        msgsetloc(n++, "* No way./", "obj_checkers_enemy_slash_Step_0_line_15_0");
        scr_akwface(n++, 4);
        msgsetloc(n++, "* .../%", "obj_checkers_enemy_slash_Step_0_line_16_0");
        // The polite and the deep bow share this mark, so the lecture is given once, whichever bow
        // comes first.
        akwen_lecture = 1;
    } else if (!deep && secondtime == 1 && thrown == 0 && bowcounter <= 2) {
        // Starts again from slot 0, so the king's answer set above is replaced by the party's
        // talk.
        n = 0;
        global.typer = 45;
        scr_akwface(n++, 0);
        struct Line {
            const char* text;
            const char* key;
        };
        static const Line lines[3][3] = {
            {{"* It's bigger than last time./", "obj_checkers_enemy_slash_Step_0_line_17_0"},
             {"* Bowing alone will take forever./", "obj_checkers_enemy_slash_Step_0_line_18_0"},
             {"* Bow harder^1, then./%", "obj_checkers_enemy_slash_Step_0_line_19_0"}},
            {{"* Zunka^1, any ideas?/", "obj_checkers_enemy_slash_Step_0_line_20_0"},
             {"* You're good at ideas^1, right?/", "obj_checkers_enemy_slash_Step_0_line_21_0"},
             {"* ...Maybe./%", "obj_checkers_enemy_slash_Step_0_line_22_0"}},
            {{"* We need something stronger than bowing./", "obj_checkers_enemy_slash_Step_0_line_23_0"},
             {"* Something that hits the crown./", "obj_checkers_enemy_slash_Step_0_line_24_0"},
             {"* I might have something./%", "obj_checkers_enemy_slash_Step_0_line_25_0"}}};
        // The row follows the number of polite bows already made: the first bow reads row 0 and
        // the third row 2. In each row the first two lines come under Akwen's face and the last
        // under Zunka's.
        const auto& l = lines[std::clamp(eng::to_int(bowcounter), 0, 2)];
        msgsetloc(n++, l[0].text, l[0].key);
        msgsetloc(n++, l[1].text, l[1].key);
        scr_zunface(n++, 0);
        msgsetloc(n++, l[2].text, l[2].key);
    }
    scr_battletext_default(*this);
}

void obj_checkers_enemy::throw_setup() {
    // A value of 1 means the scene with Zunka's idea has just played and its marker is still up.
    // It must go before the thrower appears at the same spot with the same sprite. Moving on to 2
    // keeps later throws from repeating this.
    if (thrown == 1) {
        remove(holder);
        thrown = 2;
    }
    global.actname[slot()][2] = stringsetloc("Throw", "obj_checkers_enemy_slash_Step_0_line_30_0");
    close_text();
    msgsetsubloc(0, "* Press ~1 to determine the ANGLE!", scr_get_input_name(6), "obj_checkers_enemy_slash_Step_0_line_31_0");
    global.fc = 0;
    scr_battletext_default(*this);
    // No branch in acts() answers to 90, so the king's act rests here until the thrown object
    // lands back and sets actcon to 1.
    actcon = 90;
    // The target pair takes the king's place and the thrower takes Zunka's, which is why the king,
    // Zunka and Akwen are hidden below.
    eng::world().create<obj_throwtarget>(x, y);
    if (auto* z = eng::find<obj_herozunka>()) eng::world().create<obj_throwakwen>(z->x, z->y);
    visible = false;
    show<obj_herozunka>(false);
    show<obj_heroakwen>(false);
    global.faceaction[1] = global.faceaction[2] = 0;
    global.charaction[1] = global.charaction[2] = 0;
    snd_play_name("snd_grab");
}

void obj_checkers_enemy::acts() {
    const size_t s = slot();
    // A new act starts when actcon is 0, and acting says which one. The acts go through their own
    // states and come together at actcon 1, where the crown is checked. These are separate ifs, so
    // one step can pass through several states, and their order matters.
    if (actcon == 0 && acting == 1) {
        if (secondtime == 1) {
            if (global.flag[velflags::checkersact] == 1) {
                msgsetloc(0, "* TABLORD - Watch out for its flying attack./", "obj_checkers_enemy_slash_Step_0_line_32_0");
                msgsetloc(1, "* The crown has to come off./%", "obj_checkers_enemy_slash_Step_0_line_33_0");
            } else {
                msgsetloc(0, "* TABLORD - Back on the board./", "obj_checkers_enemy_slash_Step_0_line_34_0");
                msgsetloc(1, "* It means business this time./%", "obj_checkers_enemy_slash_Step_0_line_35_0");
            }
        } else if (checked == 0) {
            msgsetloc(0, "* TABLORD - AT 8 DF 3&* The king of the board.&* Its moves are all jumps./", "obj_checkers_enemy_slash_Step_0_line_36_0");
            msgsetloc(1, "* ...Get it^1? Checkers^1? Jumps?/%", "obj_checkers_enemy_slash_Step_0_line_37_0");
            global.actname[s][0] = "Checkers";
            global.flag[velflags::checkersact] = 1;
        } else {
            msgsetloc(0, "* TABLORD - AT 8 DF 3&* Still the king./%", "obj_checkers_enemy_slash_Step_0_line_38_0");
        }
        checked = 1;
        scr_battletext_default(*this);
        actcon = 1;
    }
    if (actcon == 0 && acting == 2) {
        // Added before the text and the bow are shown, and not capped. At 15 a bow, seven bows
        // reach 105; at 18 in the second battle, six reach 108.
        crown += secondtime == 1 ? 18 : 15;
        msgsetloc(0, "* Vrell bowed politely./%", "obj_checkers_enemy_slash_Step_0_line_39_0");
        scr_battletext_default(*this);
        global.faceaction[0] = global.charaction[0] = 0;
        herocopy = bowing_copy(eng::find<obj_herovrell>(), "spr_vrellb_bow");
        snd_play_name("snd_boost");
        actcon = 20;
    }
    if (actcon == 20 && !text_open()) {
        bow_back(0.334);
        if (secondtime == 1 && thrown == 0 && bowcounter <= 2) bow_answer(false);
        else if (secondtime == 0 && akwen_lecture == 0) bow_answer(false);
        else {
            msgsetloc(0, "* Tablord bowed back.&* Its crown loosened a little!/%", "obj_checkers_enemy_slash_Step_0_line_57_0");
            scr_battletext_default(*this);
        }
        // Raised after bow_answer() has read it, so the first bow gets the first set of lines.
        bowcounter += 1;
        actcon = 21;
    }
    // Both bows end here once the text is closed. Setting actcon to 1 lets the check further down
    // run in this same step.
    if ((actcon == 21 || actcon == 31) && !text_open()) {
        end_copies();
        actcon = 1;
    }
    // The third act is the deep bow in the first battle and the throw in the second, so secondtime
    // decides between this branch and the one further down.
    if (actcon == 0 && acting == 3 && secondtime == 0) {
        crown += 20;
        msgsetloc(0, "* Vrell and Akwen bowed deeply./%", "obj_checkers_enemy_slash_Step_0_line_40_0");
        scr_battletext_default(*this);
        global.faceaction[0] = global.charaction[0] = 0;
        global.faceaction[1] = global.charaction[1] = 0;
        herocopy = bowing_copy(eng::find<obj_herovrell>(), "spr_vrellb_bow");
        akwcopy = bowing_copy(eng::find<obj_heroakwen>(), "spr_akwenb_bow");
        snd_play_name("snd_boost");
        actcon = 30;
    }
    if (actcon == 30 && !text_open()) {
        bow_back(0.5);
        if (akwen_lecture == 0) bow_answer(true);
        else {
            msgsetloc(0, "* Tablord bowed back.&* Its crown loosened!/%", "obj_checkers_enemy_slash_Step_0_line_41_0");
            scr_battletext_default(*this);
        }
        actcon = 31;
    }
    if (actcon == 0 && acting == 3 && secondtime == 1) {
        // The talk plays before the first throw. Afterwards thrown is no longer 0 and the act goes
        // straight to throw_setup().
        if (thrown == 0) {
            global.typer = 31;
            scr_akwface(0, 0);
            msgsetloc(1, "* Zunka^1, you said you had an idea?/", "obj_checkers_enemy_slash_Step_0_line_42_0");
            scr_zunface(2, 0);
            msgsetloc(3, "* Yeah^1. A great one./", "obj_checkers_enemy_slash_Step_0_line_43_0");
            msgsetloc(4, "* You're going to love it./", "obj_checkers_enemy_slash_Step_0_line_44_0");
            scr_akwface(5, 3);
            msgsetloc(6, "* I have a feeling I won't./", "obj_checkers_enemy_slash_Step_0_line_45_0");
            msgsetloc(7, "* What do I have to do?/", "obj_checkers_enemy_slash_Step_0_line_46_0");
            scr_zunface(8, 2);
            msgsetloc(9, "* Just hold still./%", "obj_checkers_enemy_slash_Step_0_line_47_0");
            scr_battletext_default(*this);
            actcon = 10;
        } else {
            throw_setup();
        }
    }
    if (actcon == 10 && !text_open()) {
        actcon = 11;
        alarm[4] = 30;
        show<obj_herozunka>(false);
        show<obj_heroakwen>(false);
        // Tells throw_setup() that the marker made below has to be removed.
        thrown = 1;
        if (auto* z = eng::find<obj_herozunka>()) {
            if (auto* m = scr_dark_marker(z->x, z->y, eng::sprite_find("spr_zunkab_holdakwen"))) {
                m->image_xscale = m->image_yscale = 2;
                holder = m->id;
            }
        }
        snd_play_name("snd_grab");
    }
    if (actcon == 12) {
        scr_zunface(0, 7);
        msgsetloc(1, "* That crown's coming off./", "obj_checkers_enemy_slash_Step_0_line_48_0");
        msgsetloc(2, "* Vrell^1, help me aim!/%", "obj_checkers_enemy_slash_Step_0_line_49_0");
        scr_battletext_default(*this);
        actcon = 13;
    }
    if (actcon == 13 && !text_open()) {
        // Cleared first because throw_setup() then parks actcon at 90. With 90 set, the test for
        // the fourth act below can't fire in this step.
        actcon = 0;
        throw_setup();
    }
    if (actcon == 0 && acting == 4) {
        // The count picks the text: 0 is the first warning, 1 the puzzled one, 2 the one that
        // fires Zunka up, and from 3 on the first text returns. As the count passes 2 once, the
        // 1.5 raise happens once: an attack of 10 becomes 15.
        const int w = eng::to_int(warned);
        if (w == 1) {
            msgsetloc(0, "* Vrell and Akwen warned Tablord about Zunka./", "obj_checkers_enemy_slash_Step_0_line_50_0");
            msgsetloc(1, "* It tilted its crown^1. Still no idea./%", "obj_checkers_enemy_slash_Step_0_line_51_0");
        } else if (w == 2) {
            msgsetloc(0, "* Vrell and Akwen warned Tablord one more time./", "obj_checkers_enemy_slash_Step_0_line_52_0");
            msgsetloc(1, "* It did not understand at all./", "obj_checkers_enemy_slash_Step_0_line_53_0");
            msgsetloc(2, "* Zunka got fired up instead!&* Her ATTACK went up!/%", "obj_checkers_enemy_slash_Step_0_line_54_0");
            global.battleat[2] *= 1.5;
        } else {
            msgsetloc(0, "* Vrell and Akwen warned Tablord about Zunka./", "obj_checkers_enemy_slash_Step_0_line_55_0");
            msgsetloc(1, "* It doesn't speak words^1, only moves./%", "obj_checkers_enemy_slash_Step_0_line_56_0");
        }
        warned += 1;
        scr_battletext_default(*this);
        actcon = 1;
    }
    // Common end of the acts. The tests on acting stand above this point, so clearing actcon can't
    // restart an act within the same step.
    if (actcon == 1 && !text_open()) {
        actcon = 0;
        if (crown >= 100) {
            global.mercymod[s] = 999;
            // Read by the block right below in the same step, so a crown at 100 or more goes to
            // the transformation and scr_attackphase() is not called here.
            actcon = 50;
        } else {
            scr_attackphase();
        }
    }
    if (actcon == 50) {
        visible = false;
        snd_free_all();
        // The fields are set after creation, so they replace whatever the object's create() chose.
        // The king is merely hidden; the scene removes it at its end.
        if (auto* a = eng::world().create<obj_checker_animtest>(x, y)) {
            a->type = 1;
            a->con = 1;
            a->secondtime = in_room("room_cc_6f") ? 1 : 0;
            a->sprite_index = eng::sprite_find("spr_smallchecker_transform3");
            a->image_xscale = a->image_yscale = 2;
            a->depth = depth;
        }
        // Nothing answers to 51, which keeps the scene from being created again on the next step.
        actcon = 51;
    }
}

void obj_checkers_enemy::draw() {
    const size_t s = slot();
    if (state == 3) {
        // Keeps the idle cycle at its first frame while the king is being hurt.
        siner = 0;
        if (scr_enemy_drawhurt_shaking(*this) && global.monster[s] == 0) {
            // Once the hurt effect reports true and the slot is empty, the defeated king is sent
            // off to the right and slightly upward.
            set_hspeed(12);
            set_vspeed(-4);
        }
    }
    if (state == 0) {
        siner += 1;
        // The frame is siner / 3, so each picture lasts three draws.
        draw_monster_body_part(*this, int(thissprite), siner / 3, x, y);
        if (flash == 1) fsiner += 1;
    }
    sprite_index = int(thissprite);
    image_index = siner / 3;
    scr_enemy_flash_end(*this);
}

// ---------------------------------------------------------------------------------------------
// The leap attack.

void obj_checkers_leap::create() {
    scr_bullet_init(*this);
    // A default: turn() writes the real damage, target and mode right after creating the object.
    damage = 100;
    target = 0;
    active = 1;
    grazepoints = 6;
    timepoints = 2;
    inv = 120;
    destroyonhit = 0;
    image_xscale = image_yscale = 2;
    image_speed = 0;
    image_index = 0;
    sprite_index = eng::sprite_find("spr_checkers_crouch");
}

double obj_checkers_leap::floor_line() const {
    const auto* g = eng::find<obj_growtangle>();
    // Gives the y at which the current sprite stands on the bottom of the box. With the box at y
    // 250 and 150 high, the bottom is 325, and a sprite 100 high gets 225. Without a box, a fixed
    // height below the camera's top is used.
    const double bottom = g ? g->y + g->sprite_height() / 2 : cameray() + 385;
    return bottom - sprite_height();
}

void obj_checkers_leap::land(double on, bool loud) {
    if (loud) {
        snd_play_name("snd_impact");
        eng::world().create<obj_shake>(0, 0);
    }
    // The caller has worked out this height while the leap sprite was still set. The crouch sprite
    // is put on last, as floor_line() depends on the height of the current sprite.
    y = on;
    set_speed(0);
    gravity = 0;
    sprite_index = eng::sprite_find("spr_checkers_crouch");
}

void obj_checkers_leap::finish() {
    // Ends the turn that turn() was holding open and undoes the hiding of the king. Every mode has
    // to end here, or the battle would keep waiting with no king on screen.
    global.turntimer = -1;
    show_king();
    instance_destroy();
}

eng::Instance* obj_checkers_leap::shrapnel(double bx, double by, double scale) {
    // Hands on the leap's own target and damage but sets no motion, which is left to the caller.
    // Null comes back if nothing could be created, so callers test the result.
    auto* b = eng::world().create<obj_regularbullet>(bx, by);
    if (!b) return nullptr;
    b->sprite_index = eng::sprite_find("spr_checkershrapnel");
    b->target = target;
    b->damage = damage;
    b->image_xscale = b->image_yscale = scale;
    return b;
}

void obj_checkers_leap::fade_shrapnel() {
    // Touches every regular bullet on the field, not just those of this leap. Calling it once per
    // step takes a solid bullet to alpha 0 in ten steps, and it can't hit from the first of them.
    eng::with<obj_regularbullet>([](obj_regularbullet& b) {
        b.active = 0;
        b.image_alpha -= 0.1;
    });
}

void obj_checkers_leap::step() {
    switch (eng::to_int(leapmode)) {
    case 0: mode0(); break;
    case 1: mode1(); break;
    case 2: mode2(); break;
    default: mode3(); break;
    }
    // A graze blocks the next one for ten steps, then both values are cleared so it can count
    // again.
    if (grazed == 1 && ++grazetimer >= 10) grazed = grazetimer = 0;
}

namespace {
double leap_target_x() {
    double hx = 0, hy = 0;
    heart_centre(hx, hy);
    // Centres the leap on the heart. The sprite is drawn at double size, so half its drawn width
    // equals its plain width: 50 wide becomes 100, and the left edge goes 50 left of the heart.
    return hx - eng::sprite_get_width(eng::sprite_find("spr_checkers_leap")) * 2 / 2;
}
}  // namespace

void obj_checkers_leap::mode0() {
    if (jumpcon == 0) {
        jumptimer += 1;
        if (jumptimer >= (amt == 0 ? 20 : 10)) {
            jumptimer = 0;
            amt += 1;
            floory = y;
            // Jumps 1 to 3 go for the heart; the fourth goes home and is made harmless first.
            if (amt >= 4) {
                active = 0;
                targetx = xstart;
                sprite_index = eng::sprite_find("spr_checkers_leap");
                set_vspeed(-15);
                gravity = 2;
                set_hspeed((targetx - x) / 16);
                jumpcon = 3;
            } else {
                snd_play_name("snd_jump");
                sprite_index = eng::sprite_find("spr_checkers_leap");
                targetx = leap_target_x();
                set_vspeed(amt == 1 ? -17 : -15);
                gravity = 1;
                // Spreads the distance over about the time in the air, so a heart 280 away gives
                // 10 per step. The target is fixed at takeoff, so moving afterwards dodges it.
                set_hspeed((targetx - x) / 28);
                jumpcon = 1;
            }
        }
    } else if (jumpcon == 1) {
        // The jump starts on or near the landing height, so the test for falling is needed;
        // otherwise it would land in its first step.
        if (vspeed() >= 0 && y >= floor_line()) {
            land(floor_line());
            jumptimer = 0;
            jumpcon = 0;
        }
    } else if (jumpcon == 3) {
        if (vspeed() >= 0 && y >= floory - 2) {
            land(floory);
            // Removes the small error left by the flight time being an estimate.
            x = xstart;
            jumpcon = 4;
        }
    } else if (jumpcon == 4) {
        if (++jumptimer >= 10) finish();
    }
}

void obj_checkers_leap::mode1() {
    if (jumpcon == 0) {
        if (++jumptimer < 20) return;
        floory = y;
        jumptimer = 0;
        sprite_index = eng::sprite_find("spr_checkers_leap");
        amt += 1;
        // Two slams, then the third takeoff brings it home.
        if (amt >= 3) {
            active = 0;
            targetx = xstart;
            set_vspeed(-17);
            gravity = 2;
            set_hspeed((targetx - x) / 16);
            jumpcon = 6;
            return;
        }
        targetx = leap_target_x();
        // With an upward speed of 17 and gravity 1, the rise takes 17 steps, so it comes to a stop
        // right above where the heart was at takeoff.
        set_hspeed((targetx - x) / 17);
        set_vspeed(-17);
        snd_play_name("snd_jump");
        gravity = 1;
        jumpcon = 1;
    } else if (jumpcon == 1) {
        if (vspeed() >= 0) {
            set_speed(0);
            gravity = 0;
            snd_play_name("snd_spearrise");
            jumptimer = 0;
            jumpcon = 2;
        }
    } else if (jumpcon == 2) {
        image_speed = 0.25;
        if (++jumptimer >= 15) {
            snd_play_name("snd_whoosh");
            image_speed = 0;
            image_index = 0;
            // Gravity was cleared at the top, so it drops at a steady 32 per step.
            set_vspeed(32);
            jumptimer = 0;
            jumpcon = 3;
        }
    } else if (jumpcon == 3) {
        if (auto* a = eng::get<eng::Instance>(int(scr_afterimage(*this)))) a->image_alpha = 0.7;
        if (y >= floor_line()) {
            const auto* g = eng::find<obj_growtangle>();
            // Taken before land() moves the leap, since the fallback without a box depends on its
            // current y.
            const double by = g ? g->y + g->sprite_height() / 2 : y + sprite_height();
            for (int i = 0; i < 6; ++i) {
                if (auto* b = shrapnel(x + sprite_width() / 2 - 15 + 5 * i, by, 1.5)) {
                    // Fans the six pieces from right to left in reverse: the first leaves at 120
                    // to 130 degrees and each next one 14 lower, down to 50 to 60 for the last.
                    // Gravity then pulls them back down in arcs.
                    b->set_direction(130 - eng::random(10) - 70.0 * i / 5);
                    b->set_speed(6 + eng::random(1));
                    b->gravity = 0.25;
                }
            }
            land(floor_line());
            // jumptimer was already cleared when the drop began, so the next wait counts its full
            // 20 steps.
            jumpcon = 0;
        }
    } else if (jumpcon == 6) {
        if (vspeed() >= 0 && y >= floory - 2) {
            land(floory, false);
            x = xstart;
            jumptimer = 0;
            jumpcon = 7;
        }
    } else if (jumpcon == 7) {
        jumptimer += 1;
        if (jumptimer >= 10) fade_shrapnel();
        if (jumptimer >= 20) finish();
    }
}

void obj_checkers_leap::mode2() {
    if (jumpcon == 0) {
        sprite_index = eng::sprite_find("spr_checkers_magnificent");
        image_speed = 0.5;
        magamt = 0;
        jumpcon = 1;
    } else if (jumpcon == 1) {
        // The equality works because the animation moves in halves from 0 and so lands exactly on
        // 2, for a single step.
        if (image_index == 2) snd_play_name("snd_whoosh");
        if (image_index >= 4) {
            image_index = 4;
            image_speed = 0;
            set_hspeed(-4);
            gravity = 0.12;
            // Gravity points up here, so the flight climbs faster and faster while the sine below
            // makes it sway.
            gravity_direction = 90;
            siner = 0;
            jumpcon = 2;
        }
    } else if (jumpcon == 2) {
        siner += 1;
        y += 4 * std::sin(siner / 3);
        s_timer += 1;
        if (s_timer == 20) snd_play_name("snd_swallow");
        if (s_timer >= 24) {
            // Going back to 21 rather than 0 gives one shot every three steps after the first. It
            // also stays above 20, so the sound before the shots plays once.
            s_timer = 21;
            if (auto* b = shrapnel(x + eng::random(sprite_width() / 2), y + sprite_height() - 50, 1.5)) {
                b->depth = depth + 1;
                double hx = 0, hy = 0;
                // The seventh and thirteenth shots fly straight at the heart. If there is no heart
                // to aim at, they drop like the others.
                if ((magamt == 6 || magamt == 12) && heart_centre(hx, hy)) {
                    b->set_direction(eng::point_direction(b->x, b->y, hx, hy));
                    b->set_speed(3);
                } else {
                    b->set_vspeed(3);
                    b->gravity = 0.06;
                    b->gravity_direction = eng::random_range(135, 315);
                }
            }
            magamt += 1;
        }
        if (y < cameray() - 200) {
            set_speed(0);
            gravity = 0;
            gravity_direction = 270;
            // The start is matched to the dive: ten steps of 30 left and 10 down cover exactly 300
            // and 100, ending at the starting point. Gravity must be off for that to hold, and its
            // direction is put back to down for later use.
            x = xstart + 300;
            y = ystart - 100;
            set_hspeed(-30);
            set_vspeed(10);
            jumptimer = 0;
            jumpcon = 3;
        }
    } else if (jumpcon == 3) {
        if (++jumptimer >= 10) {
            snd_play_name("snd_impact");
            eng::world().create<obj_shake>(0, 0);
            x = xstart;
            y = ystart;
            set_speed(0);
            sprite_index = eng::sprite_find("spr_checkers_idle");
            image_index = 0;
            image_speed = 0;
            jumptimer = 0;
            jumpcon = 4;
        }
    } else if (jumpcon == 4) {
        jumptimer += 1;
        if (jumptimer >= 20) fade_shrapnel();
        if (jumptimer >= 30) finish();
    }
}

void obj_checkers_leap::mode3() {
    // Regular bullets keep growing during the whole mode, including the fade. One that starts at
    // scale 1 reaches 1.5 after 50 steps.
    eng::with<obj_regularbullet>([](obj_regularbullet& b) {
        b.image_xscale += 0.01;
        b.image_yscale += 0.01;
    });
    if (jumpcon == 0) {
        sprite_index = eng::sprite_find("spr_checkers_leg");
        image_index = 0;
        image_speed = 0.5;
        jumpcon = 1;
    } else if (jumpcon == 1) {
        if (image_index == 3) {
            snd_play_name("snd_kick");
            snd_play_name("snd_swallow");
            double hx = 0, hy = 0;
            heart_centre(hx, hy);
            const double d = eng::point_direction(x - 40, y + 100, hx, hy);
            for (int i = 0; i < 4; ++i) {
                if (auto* b = shrapnel(x - 40, y + 100, 1)) {
                    // The first piece goes exactly at the heart, since its spread is zero. The
                    // others scatter by up to 10, 20 and 30 degrees to either side.
                    b->set_direction(d - 10 * i + eng::random(20 * i));
                    b->set_speed(3.5 + eng::random(1.8));
                }
            }
        }
        if (image_index >= 5) {
            image_index = 5;
            image_speed = 0;
            jumptimer = 0;
            jumpcon = 2;
        }
    } else if (jumpcon == 2) {
        jumptimer += 1;
        if (jumptimer == 10) sprite_index = eng::sprite_find("spr_checkers_idle"), image_index = 0;
        if (jumptimer >= 20) {
            jumptimer = 0;
            amt += 1;
            // Four kicks in all; the count is raised after each, and the fourth leads to the fade.
            jumpcon = amt >= 4 ? 3 : 0;
        }
    } else if (jumpcon == 3) {
        jumptimer += 1;
        if (jumptimer >= 20) fade_shrapnel();
        if (jumptimer >= 30) finish();
    }
}

// ---------------------------------------------------------------------------------------------
// Throwing Akwen.

void obj_throwtarget::create() {
    image_xscale = image_yscale = 2;
    image_speed = 0.2;
    xstart = x;
    // The first instance becomes the crown and creates a second one for the body. That one's
    // create() counts two and stops, which ends the recursion. It needs no older target to be
    // left, so the thrown object deletes them when it finishes.
    if (eng::count<obj_throwtarget>() == 1) {
        good = 1;
        sprite_index = eng::sprite_find("spr_checkers_crown_target");
        if (auto* body = eng::world().create<obj_throwtarget>(x, y)) {
            body->good = 0;
            body->sprite_index = eng::sprite_find("spr_checkers_idle_crownless");
            body->depth = depth + 1;
        }
    }
}

void obj_throwtarget::push(double px) {
    // The limit is tested before the move, so a push can end a little beyond it: from 39 out, a
    // push of 10 ends at 49. step() then slides it back by 2 per step and stops it exactly at its
    // start.
    if (x < xstart + 40) x += px;
    con = 6;
}

void obj_throwtarget::step() {
    if (con == 6) {
        x = std::max(xstart, x - 2);
        if (x <= xstart) con = 0;
    }
}

void obj_throwakwen::create() {
    image_xscale = image_yscale = 2;
    sprite_index = eng::sprite_find("spr_zunkab_holdakwen");
    rx = x + 70;
    ry = y + 30;
    // The drop from gravity summed step by step: 1, 3, 6 times akwgrav for the first three
    // entries. The thrown object falls with the same gravity, so the drawn arc follows its flight.
    // draw() reads up to entry 24, so the array must hold at least 25.
    for (size_t k = 0; k < akwyoff.size(); ++k) akwyoff[k] = akwgrav * double(k + 1) * double(k + 2) / 2;
}

void obj_throwakwen::step() {
    // After the throw, all that is left is to hold the last frame of the throwing animation.
    if (throwcon != 1) {
        if (image_index >= 5) image_index = 5, image_speed = 0;
        return;
    }
    if (throwready == 0) {
        angle += anglespeed;
        // The angle swings between -15 and 30 by 2 per step until the first press freezes it.
        if (angle >= 30) anglespeed = -2;
        if (angle <= -15) anglespeed = 2;
    }
    const bool pressed = button3_p();
    // The throw is tested before the first press, so one press never does both.
    if (pressed && throwready == 1 && throwalpha >= 0.9) {
        close_text();
        throwready = 0;
        sprite_index = eng::sprite_find("spr_zunkab_attack_unarmed");
        image_index = 0;
        image_speed = 0.5;
        angledraw = 0;
        throwcon = 2;
        snd_play_name("snd_whoosh");
        if (auto* a = eng::world().create<obj_akwenthrown>(rx, ry)) {
            // The same power, angle and gravity as in the preview. A change to one of them here
            // has to be made there as well.
            a->set_speed(mypower);
            a->set_direction(angle);
            a->image_angle = angle;
            a->gravity = akwgrav;
            a->mypower = mypower;
        }
        return;
    }
    if (pressed && throwready == 0) {
        throwready = 1;
        close_text();
        msgsetsubloc(0, "* Press ~1 to determine the POWER!", scr_get_input_name(6), "obj_throwakwen_slash_Step_0_line_1_0");
        global.fc = 0;
        scr_battletext_default(*this);
    }
    if (throwready == 1) {
        // The power runs up and down between its two limits until the second press takes the value
        // of that moment.
        mypower += powerdir * powerspeed;
        if (mypower >= maxpower) powerdir = -1;
        if (mypower <= minpower) powerdir = 1;
    }
    lx = mypower * std::cos(angle * M_PI / 180);
    // Negative because y grows downward: power 20 at 30 degrees gives about 17.3 across and -10
    // down, which is upward.
    ly = -mypower * std::sin(angle * M_PI / 180);
}

void obj_throwakwen::draw() {
    draw_self();
    if (angledraw != 1) return;
    const int arrow = eng::sprite_find("spr_throwarrow");
    if (throwready == 0) {
        eng::draw_sprite_ext(arrow, 0, rx, ry - 20, 2, 2, angle, eng::make_color_rgb(255, 255, 255), 1);
        return;
    }
    // This fade also guards the throw, because step() wants at least 0.9. From 0 it takes eight
    // draws to get there, as seven give 0.875.
    throwalpha = std::min(1.0, throwalpha + 0.125);
    const eng::Color dot = eng::make_color_rgb(128, 128, 255);  // halfway from blue to white
    auto p = [this](int t, double& px, double& py) {
        px = rx + lx * t;
        py = ry + ly * t + akwyoff[size_t(t)] - 20;
    };
    for (int t = 0; t <= 22; t += 2) {
        double ax, ay, bx, by;
        p(t, ax, ay);
        p(t + 2, bx, by);
        eng::draw_set_alpha(throwalpha);
        eng::draw_set_colour(dot);
        eng::draw_circle(ax, ay, 4, false);
        eng::draw_line_width(ax, ay, bx, by, 2);
        eng::draw_set_alpha(1);
    }
    eng::draw_sprite_ext(arrow, 0, rx, ry - 20, 2, 2, angle, eng::make_color_rgb(255, 0, 0), 1);
}

void obj_akwenthrown::create() {
    image_xscale = image_yscale = 2;
    sprite_index = eng::sprite_find("spr_akwenb_thrown");
    // The view's corner is remembered at creation, and the flight's bounds and the return are
    // measured from it.
    xx = camerax();
    yy = cameray();
}

void obj_akwenthrown::step() {
    auto* k = king();
    if (con == 0 || con == 2) image_angle = direction();
    if (con == 0 && collided == 0) {
        // The crown is made first, so it is found first where both overlap.
        if (auto* hit = eng::instance_place<obj_throwtarget>(*this, x, y)) {
            obj_throwtarget& t = *hit;
            // One throw counts one hit. Without this mark the flight through the crown would add
            // to it on each step they overlap.
            collided = 1;
            close_text();
            if (t.good == 1) {
                // A crown hit gives 35 and the flight goes on. A body hit gives 20 and bounces
                // back to the left, which is state 2.
                if (k) k->crown += 35;
                msgsetloc(0, "* The crown greatly loosened!/%", "obj_akwenthrown_slash_Step_0_line_1_0");
                snd_play_name("snd_bell");
                t.push(10);
            } else {
                snd_play_name("snd_damage");
                t.push(8);
                if (k) k->crown += 20;
                msgsetloc(0, "* The crown loosened a little!/%", "obj_akwenthrown_slash_Step_0_line_2_0");
                set_hspeed(-12);
                set_vspeed(-4);
                gravity = 0.5;
                con = 2;
            }
            global.fc = 0;
            scr_battletext_default(*this);
        }
    }
    // Brings Akwen back in from just beyond the left edge, at her usual height, running right
    // until she reaches her place.
    auto come_back = [this] {
        gravity = 0;
        set_speed(0);
        const auto* a = eng::find<obj_heroakwen>();
        x = xx - 40;
        y = a ? a->y : y;
        sprite_index = eng::sprite_find("spr_akwenb_idle");
        image_angle = 0;
        set_hspeed(20);
        con = 10;
    };
    if (con == 0 && (x > xx + 700 || y < yy - 40)) come_back();
    else if (con == 2 && (x < xx - 40 || y > yy + 520)) come_back();
    else if (con == 10) {
        const auto* a = eng::find<obj_heroakwen>();
        if (x >= (a ? a->x : x) - 10) {
            if (collided == 0) {
                msgsetloc(0, "* Missed!/%", "obj_akwenthrown_slash_Step_0_line_3_0");
                global.fc = 0;
                scr_battletext_default(*this);
            }
            show<obj_heroakwen>(true);
            show<obj_herozunka>(true);
            if (k) {
                // Hands control back to acts(), which waits for the text to close and then checks
                // whether the crown has reached 100.
                k->actcon = 1;
                k->visible = true;
            }
            eng::with<obj_throwtarget>([](obj_throwtarget& t) { t.instance_destroy(); });
            eng::with<obj_throwakwen>([](obj_throwakwen& t) { t.instance_destroy(); });
            instance_destroy();
        }
    }
}

// ---------------------------------------------------------------------------------------------
// The transformations.

void obj_checker_animtest::create() {
    if (in_room("room_field_checkersboss")) {
        // The scene plays until the story has passed it.
        if (global.plot >= 60) {
            instance_destroy();
            return;
        }
        con = 1;
        image_xscale = image_yscale = 2;
    } else if (in_room("room_cc_6f")) {
        secondtime = 1;
        con = 1;
        image_xscale = image_yscale = 2;
    }
}

void obj_checker_animtest::alarm_event(int n) {
    if (n == 4) con += 1;
}

void obj_checker_animtest::later(int frames) {
    // Takes two moves of con: one now into a waiting value, and one from alarm 4 when the frames
    // are up. From 1 it goes to 2 at once and to 3 later.
    con += 1;
    alarm[4] = frames;
}

void obj_checker_animtest::step() {
    if (type == 1) crownfall();
    else if (type == 0 && in_room("room_field_checkersboss")) field_scene();
    else if (type == 2) aftermath();
}

void obj_checker_animtest::crownfall() {
    // Even values of con wait for alarm 4, which moves it on to the next odd step.
    auto* c = eng::get<eng::Instance>(int(crown));
    const bool fast = secondtime == 1;
    auto wait = [this](double frames) {
        con += 1;
        alarm[4] = int(frames);
    };
    if (con == 1) {
        image_speed = 0;
        image_index = 0;
        if (auto* m = scr_dark_marker(x + 24, y + 10, eng::sprite_find("spr_smallchecker_crown"))) {
            m->image_xscale = m->image_yscale = 2;
            m->depth = depth - 1;
            crown = m->id;
        }
        wait(30);
    } else if (con == 3) {
        if (subcon == 0) snd_play_name("snd_swallow");
        subcon = 1;
        // The crown speeds up until it slides at 3, which takes about 15 steps, or 8 in the faster
        // second version. If the marker doesn't exist, the scene goes on without it.
        if (c) c->set_hspeed(c->hspeed() + (fast ? 0.4 : 0.2));
        if (!c || c->hspeed() >= 3) {
            // The level of the king's feet, where the tumbling crown comes to rest.
            maxy = y + sprite_height();
            if (c) {
                c->image_angle = -45;
                c->y -= 10;
                c->gravity = 0.5;
                c->set_hspeed(5);
                c->friction = 0.2;
            }
            con = 5;
        }
    } else if (con == 5) {
        if (!c || c->y >= maxy - c->sprite_height() - 10) {
            if (c) {
                c->y += 10;
                c->image_angle = 0;
                c->gravity = 0;
                c->set_vspeed(0);
                c->friction = 0;
                c->set_hspeed(1);
                // The second fight leaves the crown behind to be looked at.
                if (fast)
                    if (eng::Instance* r = ow::create_named("obj_readable_room1", c->x, c->y)) {
                        r->image_xscale = 1.6;
                        // Matches the crown's own slide, so the spot to read stays with it.
                        r->set_hspeed(1);
                        reader = r->id;
                    }
            }
            wait(fast ? 10 : 30);
        }
    } else if (con == 7) {
        snd_play_name("snd_power");
        image_speed = 0.25;
        // From here the numbers shift: 8 is a running step, and the waits are at 9 and 12, leading
        // to 10 and 13.
        con = 8;
    } else if (con == 8) {
        image_speed += fast ? 0.02 : 0.01;
        if (image_speed >= 0.5) {
            image_speed = 0;
            image_index = 1;
            // Reused as the landing height for the small form. It has to be worked out now, before
            // the next step changes the position and the sprite.
            maxy = y + sprite_height() - 30;
            wait(fast ? 10 : 30);
        }
    } else if (con == 10) {
        x += 40;
        y += 46;
        sprite_index = eng::sprite_find("spr_smallchecker_legtuck");
        image_index = 0;
        image_speed = fast ? 0.5 : 0.25;
        set_vspeed(fast ? -6 : -3);
        gravity = fast ? 2 : 1;
        con = 11;
    } else if (con == 11) {
        if (image_index >= 2) image_speed = 0;
        // The test for falling keeps the hop from ending while it is still on the way up.
        if (vspeed() > 0 && y >= maxy - 4) {
            y = maxy;
            gravity = 0;
            set_vspeed(0);
            wait(fast ? 10 : 30);
        }
    } else if (con == 13) {
        image_angle -= fast ? 10 : 5;
        set_hspeed(fast ? 6 : 3);
        if (x >= camerax() + 720) {
            // The slots are emptied before the phase change, so scr_attackphase() runs with no
            // enemy marked as present. After that the hidden king, the crown and this object are
            // removed, and the object to read is left in place.
            for (size_t i = 0; i < 3; ++i) global.monster[i] = 0;
            scr_attackphase();
            eng::with<obj_monsterparent>([](obj_monsterparent& m) { m.instance_destroy(); });
            if (c) c->instance_destroy();
            instance_destroy();
        }
    }
}
