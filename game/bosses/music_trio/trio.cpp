/*
 * Runs the three band members as battle enemies who are won over once all of them dance. Each
 * frame a member's step() goes through turn(), which follows the talk and bullet phases, and
 * acts(), which plays out the ACTs; flags such as talked, phasestart, attacked and actcon keep a
 * stage from starting twice. Rank (0 Ruzer, 1 Q_Q, 2 Vod'a) picks text and poses and settles who
 * decides for the group. The leader owns the solo music and the stage controller, keeps the dance
 * count and drives the lesson and the win, so code that looks it up has to cope with its being
 * gone.
 */
#include "game/bosses/music_trio/trio.h"

#include <cmath>
#include <string>
#include "engine/audio/audio.h"
#include "engine/base/random.h"
#include "engine/core/world.h"
#include "engine/render/draw_basic.h"
#include "engine/render/draw_sprite.h"
#include "game/battle/act.h"
#include "game/battle/battle_common.h"
#include "game/battle/battletext.h"
#include "game/battle/bullets/bullets.h"
#include "game/battle/enemy/speech.h"
#include "game/battle/hero_order.h"
#include "game/battle/obj_battlecontroller.h"
#include "game/battle/present/growtangle.h"
#include "game/battle/present/heart.h"
#include "game/battle/present/heroes.h"
#include "game/battle/turns.h"
#include "game/bosses/music_trio/controller.h"
#include "game/bosses/music_trio/end_show.h"
#include "game/bosses/music_trio/figures.h"
#include "game/bosses/music_trio/wave.h"
#include "game/core/flags.h"
#include "game/core/input.h"
#include "game/core/sound.h"
#include "game/core/view.h"
#include "game/enemies/city/city_kit.h"
#include "game/overworld/markers.h"
#include "game/state/globals.h"
#include "game/text/line_key.h"
#include "game/text/msg.h"
#include "game/text/obj_writer.h"
#include "game/text/speaker.h"

VEL_REGISTER(obj_musictrio_member) {}
VEL_REGISTER(obj_ruzer_enemy) {}
VEL_REGISTER(obj_qq_enemy) {}
VEL_REGISTER(obj_hatguy_enemy) {}

namespace {

txt::LineKey mkey(int n) { return txt::line_key("obj_musictrio_member_slash_Step_0_line_", n); }
txt::LineKey rkey(int n) { return txt::line_key("obj_ruzer_enemy_slash_Step_0_line_", n); }
txt::LineKey qkey(int n) { return txt::line_key("obj_qq_enemy_slash_Step_0_line_", n); }
txt::LineKey hkey(int n) { return txt::line_key("obj_hatguy_enemy_slash_Step_0_line_", n); }
// A default text with its localisation key. The tables for ACTs and status are indexed by rank, so
// their rows must stay in the order Ruzer, Q_Q, Vod'a; the talk tables are indexed by a random
// pick from 0 to 3 and need four rows each.
struct Line {
    const char* text;
    const char* key;
};
// These lines end in "/" without the closing "%", because dance_with() either adds a groove line
// after them, which brings its own "%", or appends "%" itself.
constexpr Line kZunkaDanced[] = {
    {"* Zunka danced with Ruzer!/", "obj_musictrio_member_slash_Step_0_line_20_0"},
    {"* Zunka danced with Q_Q!/", "obj_musictrio_member_slash_Step_0_line_21_0"},
    {"* Zunka danced with Vod'a!/", "obj_musictrio_member_slash_Step_0_line_22_0"},
};
constexpr Line kAkwenDanced[] = {
    {"* Akwen danced with Ruzer!/", "obj_musictrio_member_slash_Step_0_line_23_0"},
    {"* Akwen danced with Q_Q!/", "obj_musictrio_member_slash_Step_0_line_24_0"},
    {"* Akwen danced with Vod'a!/", "obj_musictrio_member_slash_Step_0_line_25_0"},
};
constexpr Line kGroove[] = {
    {"* Ruzer got lost in the groove!/%", "obj_musictrio_member_slash_Step_0_line_30_0"},
    {"* Q_Q got lost in the groove!/%", "obj_musictrio_member_slash_Step_0_line_31_0"},
    {"* Vod'a got lost in the groove!/%", "obj_musictrio_member_slash_Step_0_line_32_0"},
};
constexpr Line kYouDanced[] = {
    {"* You danced with Ruzer!/", "obj_musictrio_member_slash_Step_0_line_5_0"},
    {"* You danced with Q_Q!/", "obj_musictrio_member_slash_Step_0_line_6_0"},
    {"* You danced with Vod'a!/", "obj_musictrio_member_slash_Step_0_line_7_0"},
};
constexpr Line kEveryone[] = {
    {"* Everyone danced with Ruzer!&* Ruzer got lost in the groove!/%", "obj_musictrio_member_slash_Step_0_line_10_0"},
    {"* Everyone danced with Q_Q!&* Q_Q got lost in the groove!/%", "obj_musictrio_member_slash_Step_0_line_11_0"},
    {"* Everyone danced with Vod'a!&* Vod'a got lost in the groove!/%", "obj_musictrio_member_slash_Step_0_line_12_0"},
};
constexpr Line kCheck[] = {
    {"* RUZER - The band's leader. Plays a solo that never ends./%", "obj_musictrio_member_slash_Step_0_line_1_0"},
    {"* Q_Q - The band's keyboardist. Rarely blinks./%", "obj_musictrio_member_slash_Step_0_line_2_0"},
    {"* VOD'A - The band's singer. Loves his cap more than his life./%", "obj_musictrio_member_slash_Step_0_line_3_0"},
};
constexpr Line kRuzerTalk[] = {
    {"Feel&the&beat!", "obj_ruzer_enemy_slash_Step_0_line_2_0"},
    {"This&solo&never&ends!", "obj_ruzer_enemy_slash_Step_0_line_3_0"},
    {"Can't&stop&won't&stop", "obj_ruzer_enemy_slash_Step_0_line_4_0"},
    {"Hit it,&band!", "obj_ruzer_enemy_slash_Step_0_line_5_0"},
};
constexpr Line kQqTalk[] = {
    {"...", "obj_qq_enemy_slash_Step_0_line_2_0"},
    {"beep&boop", "obj_qq_enemy_slash_Step_0_line_3_0"},
    {"keys go&clack", "obj_qq_enemy_slash_Step_0_line_4_0"},
    {"...", "obj_qq_enemy_slash_Step_0_line_5_0"},
};
constexpr Line kHatguyTalk[] = {
    {"Mind&the&cap!", "obj_hatguy_enemy_slash_Step_0_line_2_0"},
    {"We're&the&resistance!", "obj_hatguy_enemy_slash_Step_0_line_3_0"},
    {"Boo,&villains!", "obj_hatguy_enemy_slash_Step_0_line_4_0"},
    {"La la&LAAA!", "obj_hatguy_enemy_slash_Step_0_line_5_0"},
};
constexpr Line kIdle[] = {
    {"* Ruzer shreds an air guitar.", "obj_qq_enemy_slash_Step_0_line_10_0"},
    {"* Q_Q stares into space.", "obj_qq_enemy_slash_Step_0_line_11_0"},
    {"* Vod'a straightens his cap.", "obj_qq_enemy_slash_Step_0_line_12_0"},
};
constexpr Line kLost[] = {
    {"* Ruzer is lost in the groove.", "obj_qq_enemy_slash_Step_0_line_20_0"},
    {"* Q_Q is lost in the groove.", "obj_qq_enemy_slash_Step_0_line_21_0"},
    {"* Vod'a is lost in the groove.", "obj_qq_enemy_slash_Step_0_line_22_0"},
};
bool japanese() { return global.lang.is_string() && global.lang.str() == "ja"; }
obj_musical_controller* stage() { return eng::find<obj_musical_controller>(); }
// Instances can outlive their place in the fight, so lookups and counts go by the slot's entry in
// global.monster and not by whether the instance exists.
bool in_battle(const obj_monsterparent& e) { return global.monster[e.slot()] == 1; }

}  // namespace

// Returns null when no member of that rank is still in battle, and callers rely on that to learn
// who is left. The walk cannot stop early, so the !found test is what keeps the first match.
obj_musictrio_member* trio_member(int rank) {
    obj_musictrio_member* found = nullptr;
    eng::with<obj_musictrio_member>([&](obj_musictrio_member& m) {
        if (!found && m.rank() == rank && in_battle(m)) found = &m;
    });
    return found;
}

// The cast holds only while rank 0 belongs to obj_ruzer_enemy alone; a null result passes through
// it unchanged.
obj_ruzer_enemy* trio_leader() { return static_cast<obj_ruzer_enemy*>(trio_member(0)); }

// Counts only members still in battle, so with one gone the other two are enough. The n > 0 test
// keeps an empty stage from counting as a full dance.
bool trio_all_dancing() {
    int n = 0, dancing = 0;
    eng::with<obj_musictrio_member>([&](obj_musictrio_member& m) {
        if (!in_battle(m)) return;
        ++n;
        if (m.dancing == 1) ++dancing;
    });
    return n > 0 && dancing == n;
}

// ---- what the three share ---------------------------------------------------------------------

void obj_musictrio_member::create() {
    scr_enemy_object_init(*this);
    if (obj_battlecontroller* c = battlecontroller()) {
        c->hidemercy = 1;
        // Gives each member its own depth: with the controller at 10, Ruzer gets 9, Q_Q 8 and
        // Vod'a 7, so the drawing order between them is fixed.
        depth = c->depth - 1 - rank();
    }
    talkmax = 180;
    image_speed = 1.0 / 6;
    recruitable = 0;
    // Different starting phases keep the three menu icons, which sway on siner2, from moving in
    // step.
    siner2 = rank() == 0 ? 0 : rank() == 1 ? 17 : 10;
    dance_index = trio_fig::first_dance_index(trio_fig::Who(rank()));
}

void obj_musictrio_member::user_event(int n) {
    if (n == 12) scr_enemy_setup_generic(*this);
    else obj_monsterparent::user_event(n);
}

void obj_musictrio_member::alarm_event(int n) {
    // The protagonist's solo dance and the group dance start a beat after their text.
    if (n == 4) dancing = 1;
}

void obj_musictrio_member::step() {
    const size_t s = slot();
    if (in_battle(*this)) turn();
    if (global.myfight == 3) acts();
    // Nobody here ever tires.
    if (global.monsterstatus[s] == 1) {
        global.monsterstatus[s] = 0;
        global.monstercomment[s] = "";
    }
}

// One member's enemy turn. Talking resets the per-turn flags, the start of the bullet phase sets
// the stage once, the twelfth frame launches the wave, and the last frames of the turn timer close
// the phase.
void obj_musictrio_member::turn() {
    obj_musical_controller* c = stage();
    if (scr_isphase("enemytalk") && talked == 0) {
        // Clearing postattackscene lets end_of_phase() act again this turn, and clearing groove
        // lets the "lost in the groove" line be shown again.
        postattackscene = heal = groove = 0;
        phasestart = 0;
        if (rank() == 0) {
            if (c) c->scon = 0;
            static_cast<obj_ruzer_enemy*>(this)->simultotal_funny = 0;
        }
        talk_line();
    }
    if (talked == 1 && scr_isphase("enemytalk")) {
        rtimer = 0;
        scr_blconskip(*this, 15);
    }
    if (scr_isphase("bullets") && talked == 1 && phasestart == 0) {
        phasestart = 1;
        bullet_phase_start();
    }
    if (scr_isphase("bullets") && attacked == 0) {
        rtimer += 1;
        // Asked for on each frame until wave_frame() sets attacked, which keeps the timer from
        // running out before the wave exists. After that it is left alone and can count down to
        // the end of the phase.
        scr_turntimer(120);
        if (rtimer == 12) wave_frame();
    }
    if (scr_isphase("bullets") && global.turntimer <= 1) end_of_phase();
}

// Chooses between three openings, in order of priority: a healing turn if anyone is nearly down,
// the scene that follows learnedhowtoact, or an ordinary bullet box. The first two return before a
// box or heart is made.
void obj_musictrio_member::bullet_phase_start() {
    // The leader decides for the three; Q_Q and Vod'a only when it is gone.
    if (rank() != 0 && trio_leader()) return;
    obj_musical_controller* c = stage();
    bool hurt = false;
    eng::with<obj_musictrio_member>([&](obj_musictrio_member& m) {
        // The threshold is below 2, so a member at 1 HP starts the healing turn and one at 2 HP
        // does not. One hurt member is enough to set heal on all three.
        if (in_battle(m) && global.monsterhp[m.slot()] < 2) hurt = true;
    });
    if (hurt) {
        eng::with<obj_musictrio_member>([](obj_musictrio_member& m) { m.heal = 1; });
        if (c && c->scon == 0) c->scon = 1;
        return;
    }
    if (rank() == 0 && static_cast<obj_ruzer_enemy*>(this)->learnedhowtoact == 1) {
        // Set here so that end_of_phase() returns at once for the leader and does not call the
        // controller's event a second time.
        postattackscene = 1;
        if (obj_battlecontroller* b = battlecontroller()) b->noreturn = 1;
        if (c) c->user_event(0);
        eng::with<obj_heroparent>([](obj_heroparent& h) { h.image_blend = eng::c_white; });
        eng::with<obj_darkener>([](obj_darkener& d) { d.instance_destroy(); });
        return;
    }
    // With the leader gone, Q_Q and Vod'a both reach this point, so the existence tests keep the
    // second one from adding another box or heart.
    if (!eng::exists<obj_growtangle>()) eng::instance_create<obj_growtangle>(camerax() + 320, cameray() + 206);
    if (!eng::exists<obj_moveheart>() && !eng::exists<obj_heart>()) scr_moveheart();
    if (rank() == 0)
        if (obj_growtangle* g = eng::find<obj_growtangle>()) {
            g->maxxscale = 2;
            g->maxyscale = 2.5;
        }
}

// Runs once per member per bullet phase. A healing or dancing member fires nothing but still
// counts the turn and marks itself as having attacked, since turn() would otherwise keep renewing
// the timer.
void obj_musictrio_member::wave_frame() {
    const size_t s = slot();
    obj_musical_controller* c = stage();
    if (heal == 1) {
        if (c && c->scon == 0) c->scon = 1;
    } else if (dancing == 0) {
        global.monsterattackname[s] = "musical bullets";
        // The three share one bullet controller: a member that finds it already there only raises
        // enemy_count, so the wave knows how many are playing, and the member that finds none
        // starts the wave.
        if (obj_musicalbullet_controller* w = eng::find<obj_musicalbullet_controller>()) {
            w->enemy_count += 1;
        } else {
            // The leader aims its first, third and fifth waves at the protagonist alone.
            if (rank() == 0 && (turns == 0 || turns == 2 || turns == 4)) mytarget = 0;
            // The target has to be set before this call, which is handed the member itself.
            music_wave_make(*this);
        }
    }
    scr_turntimer(235);
    turns += 1;
    global.typer = 6;
    global.fc = 0;
    // The message covers the whole band, so one member sets it. Calling it from all three would
    // redraw the random pick and let a later call overwrite a hint that is shown only once.
    if (rank() == 1) trio_status_message();
    attacked = 1;
}

// Called on every frame while the turn timer is at 1 or below; postattackscene makes the first
// successful call the only one in a turn.
void obj_musictrio_member::end_of_phase() {
    if (postattackscene != 0) return;
    obj_battlecontroller* b = battlecontroller();
    obj_musical_controller* c = stage();
    // Leaves postattackscene at 0, so the hand-over is tried again on the next frame.
    if (!b || !c) return;
    if (rank() == 0) {
        auto& l = static_cast<obj_ruzer_enemy&>(*this);
        // The band stops dancing at most once, guarded by stoppeddance, and only with all three
        // present. wave_frame() has already counted the current turn, so turns == 3 means the
        // third bullet phase is ending. letsdance is set by the first hint in
        // trio_status_message().
        if (learnedAct == 0 && trio_member(1) && trio_member(2) && l.letsdance == 1 && l.stoppeddance == 0 &&
            turns == 3 && l.actCounter < 3) {
            l.stoppeddance = 1;
            postattackscene = 1;
            b->noreturn = 1;
            c->user_event(0);
            c->theystoppeddancing = 1;
        } else if (b->noreturn == 0) {
            postattackscene = 1;
            b->noreturn = 1;
            c->user_event(0);
        }
        return;
    }
    // Q_Q hands over when the leader is gone; Vod'a when Q_Q is gone too.
    if (trio_leader() || (rank() == 2 && trio_member(1))) return;
    postattackscene = 1;
    b->noreturn = 1;
    c->user_event(0);
}

// ---- ACTs --------------------------------------------------------------------------------------

void obj_musictrio_member::dance_with(const char* hero, double& counter, double order) {
    const int r = rank();
    const std::string who = hero;
    dancing = 1;
    danceCounter = 1;
    const char* pose = who == "zunka" ? "spr_zunka_dance" : "spr_akwen_dance";
    scr_act_charsprite(*this, who, spr(pose), 0.16, 1);
    if (r == 2 && who == "zunka") static_cast<obj_hatguy_enemy*>(this)->dancedwithzunka = 1;
    const Line& line = who == "zunka" ? kZunkaDanced[r] : kAkwenDanced[r];
    msgsetloc(0, line.text, line.key);
    // In Japanese, or when a single hero acts, the text takes the full box. The wait then moves to
    // actcon, whose value 1 makes acts() finish once the writer is gone, and counter goes idle.
    if (japanese() || simultotal == 1) {
        // The groove line is given once per member per turn. If Zunka and Akwen both pick Q_Q, the
        // second message is only closed with "%".
        if (groove == 0) msgnextloc(kGroove[r].text, kGroove[r].key);
        else msgset(0, global.msg[0] + "%");
        groove = 1;
        scr_battletext_default(*this);
        actcon = 1;
        counter = 0;
        return;
    }
    groove = 1;
    scr_simultext(*this, who);
    // With several heroes acting at once, only the one first in order waits in state 20; the
    // others stay at 0, so the turn is handed on once and not once per hero.
    counter = order == 0 ? 20 : 0;
}

// Plays the ACTs aimed at this member. In actcon, 0 is idle, 20 waits for the shared short texts,
// 1 waits for the text box to close, and -1 is busy with nothing to wait for.
void obj_musictrio_member::acts() {
    obj_ruzer_enemy* leader = trio_leader();
    // Once the win has begun no ACT may start or finish, since finishing one would move the battle
    // on to the next act.
    if (leader && leader->endcon != 0) return;
    const int r = rank();
    if (acting == 1 && actcon == 0) {
        actcon = 1;
        msgsetloc(0, kCheck[r].text, kCheck[r].key);
        scr_battletext_default(*this);
    }
    if (acting == 2 && actcon == 0) {
        // The count lives on the leader whichever member was the partner. It picks the hints in
        // trio_status_message() and is checked in end_of_phase(); dance_with() does not add to it.
        if (leader) leader->actCounter += 1;
        danceCounter = 1;
        scr_act_charsprite(*this, "vrell", spr("spr_vrell_dance"), 0.16, 1);
        const bool alone = japanese() ? (leader && leader->simultotal_funny == 1) : simultotal == 1;
        if (alone) {
            msgsetloc(0, "* You danced!/", mkey(4));
            msgnextloc(kGroove[r].text, kGroove[r].key);
            scr_battletext_default(*this);
            alarm[4] = 10;
            actcon = 1;
        } else {
            dancing = 1;
            msgsetloc(0, kYouDanced[r].text, kYouDanced[r].key);
            if (japanese()) {
                if (groove == 0) msgnextloc(kGroove[r].text, kGroove[r].key);
                else msgset(0, global.msg[0] + "%");
                scr_battletext_default(*this);
                actcon = 1;
            } else {
                scr_simultext(*this, "vrell");
                // The value for a later hero is -1 and not 0, because acting is still 2 and an
                // actcon of 0 would start this block again on the next frame.
                actcon = simulordervre == 0 ? 20 : -1;
            }
            groove = 1;
        }
    }
    if (acting == 3 && actcon == 0) {
        if (leader) leader->actCounter += 1;
        danceCounter = 2;
        scr_act_charsprite(*this, "vrell", spr("spr_vrell_dance"), 0.16, 1);
        scr_act_charsprite(*this, "zunka", spr("spr_zunka_dance"), 0.16, 1);
        scr_act_charsprite(*this, "akwen", spr("spr_akwen_dance"), 0.16, 1);
        msgsetloc(0, kEveryone[r].text, kEveryone[r].key);
        scr_battletext_default(*this);
        alarm[4] = 10;
        actcon = 1;
    }
    if (actingzun == 1 && actconzun == 1) dance_with("zunka", actconzun, simulorderzun);
    if (actingakw == 1 && actconakw == 1) dance_with("akwen", actconakw, simulorderakw);

    // Whichever hero was first in order holds the 20. When the short texts are done, all three
    // counters collapse into actcon = 1, so the ending below has one path. For example, with Zunka
    // first, actconzun goes from 20 to -1 and actcon to 1.
    if (actcon == 20 || actconzun == 20 || actconakw == 20) {
        if (scr_terminate_writer() != 0) {
            actconzun = actconakw = -1;
            actcon = 1;
        }
    }
    if (actcon == 1 && !eng::exists<obj_writer>()) {
        // The last dance that makes all three dance wins at once: what is left of the turn is dropped.
        if (leader && trio_all_dancing() && leader->endcon == 0) {
            // The leader's step() sees endcon above 0 and runs win(). Returning here skips
            // scr_nextact().
            leader->endcon = 1;
            actcon = 0;
            return;
        }
        actcon = 0;
        // Matched by sprite so that only the heroes' dance markers go and other markers stay on
        // screen.
        eng::with<obj_marker>([](obj_marker& m) {
            const int sp = m.sprite_index;
            if (sp == spr("spr_vrell_dance") || sp == spr("spr_zunka_dance") || sp == spr("spr_akwen_dance"))
                m.instance_destroy();
        });
        scr_act_charsprite_end(*this);
        scr_nextact();
    }
}

// ---- drawing -----------------------------------------------------------------------------------

void obj_musictrio_member::draw_figure() {
    if (dancing == 1)
        trio_fig::dance(*this, trio_fig::Who(rank()), {siner, updatetimer, dance_index, musicalnotetimer, dancetimer}, true);
    else
        trio_fig::sheet_idle(*this, trio_fig::Who(rank()), siner, true);
}

void obj_musictrio_member::draw() {
    // The hurt pose replaces everything else, including the flash and the menu label. Vod'a uses
    // the first frame of his dance sprite for it.
    if (hurtstate2 == 1) {
        const int pose = rank() == 0 ? spr("spr_ruzer_hurt") : rank() == 1 ? spr("spr_qq_hurt") : spr("spr_hatguy_dance");
        eng::draw_sprite_ext(pose, 0, x, y, 2, 2, 0, eng::c_white, 1);
        return;
    }
    if (state == 3) {
        scr_enemy_drawhurt_shaking(*this);
    } else {
        if (flash == 1) fsiner += 1;
        draw_figure();
    }
    scr_enemy_flash_end(*this);
    // "Dancing!" or "Not Dancing" in this member's row of an open target list.
    const double menu = global.bmenuno;
    const bool list = menu == 1 || menu == 3 || menu == 11 || menu == 12 || menu == 13;
    if (!list) return;
    // Advances only while a target list is open, and before the myfight test, so the icon keeps
    // its phase when the label is hidden.
    siner2 += 1;
    if (global.myfight != 0) return;
    const bool companion = menu == 13 && global.charturn > 0;
    // Rows are 30 px apart by rank, and a companion's list is shifted by 140 and 6. For Vod'a in a
    // companion's list dx is 140 and dy is 66, which puts the text at view position 398, 435.
    const double dx = companion ? 140 : 0, dy = (companion ? 6 : 0) + 30 * rank();
    const double vx = camerax(), vy = cameray();
    eng::draw_set_colour(eng::c_white);
    // Keys written out: this label is drawn every frame of every turn, and a built key asks the heap.
    if (danceCounter == 1) {
        eng::draw_set_font(eng::font_find("mainbig"));
        eng::draw_text_transformed(vx + 258 + dx, vy + 369 + dy, stringsetloc("Dancing!", "obj_musictrio_member_slash_Step_0_line_40_0"), 0.7, 1, 0);
        // The icon sways 3 px to each side, in about 25 frames here; the "Not Dancing" one divides
        // by 10 and takes about 63.
        eng::draw_sprite_ext(spr("spr_musical_dancing_ui"), 0, vx + 228 + dx + 3 * std::sin(siner2 / 4), vy + 386 + dy, 1, 1, 0, eng::c_white, 1);
    } else {
        eng::draw_set_font(eng::font_find("mainbig"));
        eng::draw_text(vx + 258 + dx, vy + 369 + dy, stringsetloc("Not Dancing", "obj_musictrio_member_slash_Step_0_line_41_0"));
        eng::draw_sprite_ext(spr("spr_musical_notdancing_ui"), 0, vx + 228 + dx + 3 * std::sin(siner2 / 10), vy + 386 + dy, 1, 1, 0, eng::c_white, 1);
    }
}

// ---- the leader --------------------------------------------------------------------------------

void obj_ruzer_enemy::create() {
    obj_musictrio_member::create();
    idlesprite = hurtsprite = sparedsprite = spr("spr_ruzer_idle");
    hurtsprite = sparedsprite = spr("spr_ruzer_hurt");
    sprite_index = int(idlesprite);
    // The solo is the battle's only music; it is streamed so its position can be read exactly.
    solo_stream = snd_init("cyber_battle_backing_solo.ogg");
    solo_music = mus_loop(solo_stream);
    snd_volume(solo_music, 1, 0);
    // Kept as an id and looked up again in cleanup(), which tests the result, so a controller that
    // has already been destroyed does no harm there.
    if (auto* c = eng::instance_create<obj_musical_controller>(x, y)) controller = c->id;
}

void obj_ruzer_enemy::cleanup() {
    snd_volume(solo_music, 1, 0);
    // The sound is stopped before the stream it plays from is freed.
    snd_stop(solo_music);
    snd_free(solo_stream);
    // The stage manager lives as long as the battle.
    if (eng::Instance* c = inst(controller)) c->instance_destroy();
}

void obj_ruzer_enemy::step() {
    if (in_battle(*this) && snd_is_playing(solo_music))
        solotimer = std::round(eng::sound_get_position(int(solo_music)) * 30);
    obj_musictrio_member::step();
    // Both come after the shared step, so a win started by the leader's own acts() begins in the
    // same frame.
    if (dancecon > 0) lesson();
    if (endcon > 0) win();
}

void obj_ruzer_enemy::talk_line() {
    const int pick = eng::irandom(3);
    txt::Loc line = dancing == 1 ? stringsetloc("I'm&in the&zone!", rkey(1))
                                    : stringsetloc(kRuzerTalk[pick].text, kRuzerTalk[pick].key);
    city::talk(*this, line, x - 10, global.monstery[slot()]);
}

void obj_qq_enemy::create() {
    obj_musictrio_member::create();
    idlesprite = spr("spr_qq_body");
    hurtsprite = sparedsprite = spr("spr_qq_hurt");
    sprite_index = int(idlesprite);
}

void obj_qq_enemy::user_event(int n) {
    if (n == 1) trio_status_message();
    else obj_musictrio_member::user_event(n);
}

// Later choices override earlier ones: a random line first, then the milk offer if the fourth line
// came up while a bandmate is below full HP, and the dancing line over both. Q_Q's own HP is not
// looked at.
void obj_qq_enemy::talk_line() {
    int pick = eng::irandom(3);
    txt::Loc line = stringsetloc(kQqTalk[pick].text, kQqTalk[pick].key);
    const obj_musictrio_member* l = trio_member(0);
    const obj_musictrio_member* v = trio_member(2);
    const bool hurt = (l && global.monsterhp[l->slot()] < global.monstermaxhp[l->slot()]) ||
                      (v && global.monsterhp[v->slot()] < global.monstermaxhp[v->slot()]);
    if (pick == 3 && hurt) line = stringsetloc("milk&anyone?", qkey(6));
    if (dancing == 1) line = stringsetloc("groove.&exe", qkey(1));
    city::talk(*this, line, x - 10, global.monstery[slot()]);
}

void obj_qq_enemy::draw_figure() {
    if (dancing == 1)
        trio_fig::dance(*this, trio_fig::qq, {siner, updatetimer, dance_index, musicalnotetimer, dancetimer}, true);
    else
        trio_fig::qq_idle(*this, timer, timerB, down, true);
}

void obj_hatguy_enemy::create() {
    obj_musictrio_member::create();
    idlesprite = hurtsprite = sparedsprite = spr("spr_hatguy_idle");
    sprite_index = int(idlesprite);
}

void obj_hatguy_enemy::talk_line() {
    const int pick = eng::irandom(3);
    txt::Loc line = stringsetloc(kHatguyTalk[pick].text, kHatguyTalk[pick].key);
    if (dancing == 1)
        line = dancedwithzunka == 1 ? stringsetloc("She's&got&moves...", hkey(6))
                                    : stringsetloc("Don't&watch&me!", hkey(1));
    // Cleared after every line, so the remark about Zunka follows only a dance with her since he
    // last spoke.
    dancedwithzunka = 0;
    city::talk(*this, line, x - 10, global.monstery[slot()]);
}

// Builds the band's status text: usually one line for each member still in battle, joined with
// "&", and otherwise the remark about the music. A due hint then replaces the whole text.
void trio_status_message() {
    std::string& msg = global.battlemsg[0];  // built in place: the trio sets it every turn
    msg.clear();
    // The pick runs from 0 to 4, so the member lines appear about four times in five.
    if (eng::irandom(4) != 0) {
        for (int r = 0; r < 3; ++r) {
            const obj_musictrio_member* m = trio_member(r);
            if (!m) continue;
            if (!msg.empty()) msg += "&";
            msg += m->dancing == 1 ? stringsetloc(kLost[r].text, kLost[r].key)
                                   : stringsetloc(kIdle[r].text, kIdle[r].key);
        }
    } else {
        msg = stringsetloc("* The music is too loud to think.", qkey(13));
    }
    obj_musical_controller* c = stage();
    // Reset on every call, so the portrait set for a hint does not stay for the next ordinary
    // message.
    if (c) c->akwenportrait = 0;
    if (obj_ruzer_enemy* l = trio_leader()) {
        const bool lesson_ahead = c && c->happyfeetscene == 0;
        txt::Loc hint{std::string_view()};
        // Each hint needs an exact dance count and sets its own flag, so it shows once. After one
        // dance the count is 1 and letsdance goes to 1; if the count is still 1 next turn, no hint
        // comes. The second and third also need a controller whose happyfeetscene is 0.
        if (l->actCounter == 1 && l->letsdance == 0) {
            l->letsdance = 1;
            hint = stringsetloc("\\E2* Maybe if we get ALL of them dancing...?", qkey(30));
        } else if (l->actCounter == 2 && l->letsdance2 == 0 && lesson_ahead) {
            l->letsdance2 = 1;
            hint = stringsetloc("\\E1* Keep it up^1, Vrell! Keep dancing!", qkey(31));
        } else if (l->actCounter == 3 && l->letsdance3 == 0 && lesson_ahead) {
            l->letsdance3 = 1;
            hint = stringsetloc("\\E1* Don't stop now^1, Vrell!", qkey(32));
        }
        if (!hint.empty()) {
            if (c) c->akwenportrait = 1;
            msg = hint;
        }
    }
}
