/*
 * Runs what happens between the enemy turn and the next player turn, as a chain of alarms and
 * waits. user_event(0) counts the dances down and goes either straight to next_turn() through
 * alarm 0, or first through alarm 2 (narration) and alarm 1 (speech bubbles), with hurtstate2
 * marking the members concerned. step() joins these parts by watching for the text writers to
 * disappear, then advances milk_scene(), a separate sequence kept in scon. Member numbers 0, 1 and
 * 2 index the text tables here and are passed to trio_member().
 */
#include "game/bosses/music_trio/controller.h"

#include <cmath>
#include <string>

#include "engine/assets/sprite_index.h"
#include "engine/core/world.h"
#include "game/battle/battle_common.h"
#include "game/battle/battletext.h"
#include "game/battle/enemy/speech.h"
#include "game/battle/heal.h"
#include "game/battle/obj_battlecontroller.h"
#include "game/battle/present/dmgwriter.h"
#include "game/battle/present/spells_support.h"
#include "game/bosses/music_trio/trio.h"
#include "game/core/flags.h"
#include "game/core/input.h"
#include "game/core/sound.h"
#include "game/core/view.h"
#include "game/cutscene/scene_fx.h"
#include "game/overworld/markers.h"
#include "game/state/globals.h"
#include "game/text/msg.h"
#include "game/text/obj_writer.h"
#include "game/text/speaker.h"
#include "engine/assets/sprite_index.h"

VEL_REGISTER(obj_musical_controller) {}

namespace {

// Builds the same form of key that the tables below spell out: key(20) ends in "line_20_0".
std::string key(int n) { return "obj_musical_controller_slash_Step_0_line_" + std::to_string(n) + "_0"; }
struct Line {
    const char* text;
    const char* key;
};
// Indexed by member number, as is kRefusal.
constexpr Line kSnapped[3] = {
    {"* Ruzer snapped out of the dance!", "obj_musical_controller_slash_Step_0_line_1_0"},
    {"* Q_Q snapped out of the dance!", "obj_musical_controller_slash_Step_0_line_2_0"},
    {"* Vod'a snapped out of the dance!", "obj_musical_controller_slash_Step_0_line_3_0"},
};
constexpr Line kRefusal[3] = {
    {"No dancing&with bad&guys!", "obj_musical_controller_slash_Step_0_line_10_0"},
    {"forgot&next&move", "obj_musical_controller_slash_Step_0_line_11_0"},
    {"I don't&dance with&villains!", "obj_musical_controller_slash_Step_0_line_12_0"},
};
// The pair that speaks for each choice of drinkers (1 to 7).
constexpr Line kMilkTalk[14] = {
    {"I'm at&my&limit...", "obj_musical_controller_slash_Step_0_line_30_0"},
    {"sip?", "obj_musical_controller_slash_Step_0_line_31_0"},
    {"thirsty", "obj_musical_controller_slash_Step_0_line_32_0"},
    {"You mean&WOUNDED!", "obj_musical_controller_slash_Step_0_line_33_0"},
    {"My hat!&It's&SCUFFED!", "obj_musical_controller_slash_Step_0_line_34_0"},
    {"Quit the&drama and&heal!", "obj_musical_controller_slash_Step_0_line_35_0"},
    {"Time for&a...", "obj_musical_controller_slash_Step_0_line_38_0"},
    {"milk&break", "obj_musical_controller_slash_Step_0_line_40_0"},
    {"Time for&a...", "obj_musical_controller_slash_Step_0_line_38_0"},
    {"...milk&break!", "obj_musical_controller_slash_Step_0_line_39_0"},
    {"milk&time", "obj_musical_controller_slash_Step_0_line_36_0"},
    {"...for&everyone!", "obj_musical_controller_slash_Step_0_line_37_0"},
    {"Time for&a...", "obj_musical_controller_slash_Step_0_line_38_0"},
    {"milk&break", "obj_musical_controller_slash_Step_0_line_40_0"},
};
constexpr int kMilkSpeakers[7][2] = {{0, 1}, {1, 2}, {2, 0}, {0, 1}, {0, 2}, {1, 2}, {0, 1}};
// Entries 0 to 5 answer whohealed 1 to 6; the last two are shown one after the other when it is 7.
constexpr Line kHealed[8] = {
    {"* Ruzer's HP went up!", "obj_musical_controller_slash_Step_0_line_50_0"},
    {"* Q_Q's HP went up!", "obj_musical_controller_slash_Step_0_line_51_0"},
    {"* Vod'a's HP went up!", "obj_musical_controller_slash_Step_0_line_52_0"},
    {"* Ruzer and Q_Q's HP went up!", "obj_musical_controller_slash_Step_0_line_53_0"},
    {"* Ruzer and Vod'a's HP went up!", "obj_musical_controller_slash_Step_0_line_54_0"},
    {"* Vod'a and Q_Q's HP went up!", "obj_musical_controller_slash_Step_0_line_55_0"},
    {"* Ruzer and Q_Q's HP went up!", "obj_musical_controller_slash_Step_0_line_56_0"},
    {"* Vod'a's HP went up!", "obj_musical_controller_slash_Step_0_line_57_0"},
};
// Removes every writer, whoever made it. The waits in this file test for any writer at all, so
// leftover text would hold them up.
void clear_texts() {
    eng::with<obj_writer>([](obj_writer& w) { w.instance_destroy(); });
}
// The members in the order the turn's end visits them.
constexpr int kSnapOrder[3] = {0, 2, 1};

}  // namespace

void obj_musical_controller::create() { visible = false; }

void obj_musical_controller::user_event(int n) {
    if (n != 0) return;
    // Set before the early return below, so next_turn() still runs when the countdown is skipped.
    alarm[0] = 1;
    // True when a character from 1 to 3 who is in the party has less than 1 HP.
    bool down = false;
    for (size_t c = 1; c <= 3; ++c)
        if (global.hp[c] < 1 && (global.char_[0] == double(c) || global.char_[1] == double(c) || global.char_[2] == double(c)))
            down = true;
    if (global.flag[velflags::oldspellmenu] == 0 && down) return;
    global.typer = 50;
    // Must come before the countdown, because it looks for members on their last turn, with
    // danceCounter still at 1. Each one found cancels the direct route to next_turn() and starts
    // the narration in 30 steps.
    for (int r : kSnapOrder) {
        obj_musictrio_member* m = trio_member(r);
        if (!m || m->dancing != 1 || m->danceCounter != 1 || happyfeetscene == 1) continue;
        alarm[2] = 30;
        alarm[0] = -1;
        skiptext = 1;
        m->hurtstate2 = 1;
        auto* e = eng::instance_create<obj_excblcon>(m->x + m->sprite_width() / 2 + (r == 1 ? 30 : 0), m->y - 12);
        e->depth = m->depth - 10;
    }
    eng::with<obj_musictrio_member>([](obj_musictrio_member& m) {
        // A member whose counter was 1 reaches 0 here and stops dancing, in the same call that
        // marked it above.
        if (m.dancing != 1) return;
        m.danceCounter -= 1;
        if (m.danceCounter <= 0) m.dancing = 0;
    });
    if (akwenportrait == 0)
        if (obj_musictrio_member* q = trio_member(1)) q->user_event(1);
}

void obj_musical_controller::alarm_event(int n) {
    if (n == 2) {
        // One narration message for each member that snapped out, in slot order.
        clear_texts();
        // k counts the messages so that the last can be given the closing "%". With two members
        // the first message ends in "/" and the second in "/%".
        int k = 0;
        for (int r = 0; r < 3; ++r) {
            obj_musictrio_member* m = trio_member(r);
            if (!m || m->hurtstate2 != 1) continue;
            const std::string t = stringsetloc(kSnapped[r].text, kSnapped[r].key);
            if (k == 0) msgset(0, t + "/");
            else msgnext(t + "/");
            ++k;
        }
        if (k > 0) {
            global.msg[size_t(k - 1)] += "%";
            scr_speaker("no_name");
            scr_battletext_default(*this);
        }
        // hurtstate2 stays set, because alarm 1 needs it to choose who speaks. With no message
        // made, step() finds no writer and moves on.
        narrating = 1;
    }
    if (n == 1) {
        clear_texts();
        global.typer = 50;
        for (int r = 0; r < 3; ++r) {
            obj_musictrio_member* m = trio_member(r);
            if (!m || m->hurtstate2 != 1) continue;
            // Cleared once the member has its bubble, so the next turn's narration does not name
            // it again.
            m->hurtstate2 = 0;
            msgset(0, stringsetloc(kRefusal[r].text, kRefusal[r].key));
            scr_enemyblcon(*m, m->x - 10, global.monstery[m->slot()], 10);
        }
    }
    if (n == 0) next_turn();
}

// Takes one of three ways: the reminder, which comes back here later; the hand-over to the leader;
// or the player's turn, started through the battle controller's alarm 2. The first two return
// early so that the turn does not start underneath them.
void obj_musical_controller::next_turn() {
    clear_texts();
    obj_ruzer_enemy* l = trio_leader();
    obj_battlecontroller* b = battlecontroller();
    if (theystoppeddancing == 1) {
        alarm[0] = -1;
        // The value 2 makes step() wait for this text to close, then set alarm 0 to call this
        // method again.
        theystoppeddancing = 2;
        scr_speaker("zunka");
        msgsetloc(0, "\\E1* Hey^1, they stopped dancing!/", key(20));
        msgnextloc("\\E0* We have to get them going again!/%", key(21));
        scr_battletext_default(*this);
        return;
    }
    // The leader takes over when character 1 is down or when its actCounter has passed 3, unless
    // happyfeetscene is already set.
    if (happyfeetscene == 0 && l && (global.hp[1] <= 0 || l->actCounter > 3)) {
        if (b) b->noreturn = 1;
        l->dancecon = 1;
        l->postattackscene = 1;
        for (int c = 2; c <= 3; ++c) {
            const int s = scr_findchar(c);
            // The amount brings a downed character to 1 HP: from -20 it is 21, and from 0 it is 1.
            if (s >= 0 && global.hp[size_t(c)] < 1) scr_heal(s, std::abs(global.hp[size_t(c)]) + 1);
        }
        return;
    }
    skiptext = 0;
    if (b) b->noreturn = 0;
    if (akwenportrait == 1) scr_speaker("akwen");
    if (b) b->alarm[2] = 2;
}

void obj_musical_controller::step() {
    if (narrating == 1) {
        global.turntimer = 999;
        if (!eng::exists<obj_writer>()) {
            narrating = 0;
            // The bubbles appear first, and the next turn follows 60 steps after them.
            alarm[1] = 1;
            alarm[0] = 61;
        }
    }
    // Lets the button cut the bubbles short. The upper bound of 60 leaves out the step that set
    // alarm 0 to 61, so a press in that step does not count, and the lower bound keeps an idle
    // alarm from being started.
    if (skiptext == 1 && button1_p() && alarm[0] >= 2 && alarm[0] <= 60) alarm[0] = 1;
    if (theystoppeddancing == 2 && !eng::exists<obj_writer>()) {
        scr_speaker("no_name");
        theystoppeddancing = 0;
        alarm[0] = 2;
    }
    milk_scene();
}

// The stages stand in rising order and are separate tests, so a stage that ends can run straight
// into the next within one step. milktimer is set back to 0 before each stage that counts with it.
void obj_musical_controller::milk_scene() {
    auto say = [](int r, const Line& line) {
        obj_musictrio_member* m = trio_member(r);
        if (!m) return;
        msgset(0, stringsetloc(line.text, line.key));
        scr_enemyblcon(*m, m->x - 10, global.monstery[m->slot()], 10);
    };
    // Fewer than 2 HP counts as hurt.
    auto hurt = [](int r) {
        obj_musictrio_member* m = trio_member(r);
        return m && global.monsterhp[m->slot()] < 2;
    };
    auto drinks = [this](int r) {
        switch (int(whohealed)) {
        case 1: return r == 0;
        case 2: return r == 1;
        case 3: return r == 2;
        case 4: return r == 0 || r == 1;
        case 5: return r == 0 || r == 2;
        case 6: return r == 2 || r == 1;
        default: return true;
        }
    };
    if (scon == 1) scon = 1.5;
    if (scon == 1.5 && !eng::exists<obj_writer>()) {
        global.turntimer = 999;
        clear_texts();
        global.typer = 50;
        const bool R = hurt(0), Q = hurt(1), V = hurt(2);
        // Larger groups are tested first, since a test for one member would also match a pair.
        // Members 0 and 1 hurt give 4, and all three give 7.
        whohealed = R && Q && V ? 7 : R && Q ? 4 : R && V ? 5 : V && Q ? 6 : R ? 1 : Q ? 2 : 3;
        const int w = int(whohealed) - 1;
        say(kMilkSpeakers[w][0], kMilkTalk[2 * w]);
        say(kMilkSpeakers[w][1], kMilkTalk[2 * w + 1]);
        milktimer = 0;
        scon = 1.6;
    }
    if (scon == 1.6 && ++milktimer >= 60) scon = 1.7;
    if (scon == 1.7) {
        clear_texts();
        snd_play_name("snd_power");
        const double top = cameray() + (whohealed == 1 ? 90 : whohealed == 3 ? 240 : 180);
        obj_marker* m = scr_dark_marker(x - 100, top, eng::sprite_find("spr_musical_milk"));
        m->image_speed = 0;
        // Ten steps of stage 2 take the scale from 4 to 2 and the alpha from 0 to 1.
        m->image_xscale = m->image_yscale = 4;
        m->image_alpha = 0;
        m->depth = depth - 1;
        milk = m->id;
        milktimer = 0;
        scon = 2;
    }
    // Looked up after the stage that creates it, so stage 2 finds the new prop in the same step.
    // Later uses check for null in case it has gone.
    eng::Instance* prop = bt::inst(milk);
    if (scon == 2) {
        if (prop) {
            prop->image_xscale -= 0.2, prop->image_yscale -= 0.2;
            prop->image_alpha += 0.1;
        }
        if (++milktimer >= 10) {
            // Above 1 on purpose of timing: stage 4 takes off 0.1 a step, so the prop stays opaque
            // for its first four steps and reaches 0 on the fourteenth, one before it is removed.
            if (prop) prop->image_alpha = 1.4;
            milktimer = 0;
            scon = 3;
        }
    }
    if (scon == 3 && ++milktimer >= 25) {
        milktimer = 0;
        scon = 4;
    }
    if (scon == 4) {
        milktimer += 1;
        if (prop) {
            prop->set_hspeed(prop->hspeed() + 2);
            prop->image_alpha -= 0.1;
        }
        // An exact match on a counter that rises by one, so the healing happens once, while the
        // prop is sliding away.
        if (milktimer == 10)
            for (int r = 0; r < 3; ++r) {
                obj_musictrio_member* m = trio_member(r);
                if (!m || !drinks(r)) continue;
                const size_t s = m->slot();
                global.monsterhp[s] = global.monstermaxhp[s];
                if (eng::Instance* d = bt::number_at(global.monsterx[s], global.monstery[s], global.monstermaxhp[s], 3, 8))
                    bt::set(*d, "specialmessage", 3);
                auto* h = eng::instance_create<obj_healanim>(m->x, m->y);
                h->target = m->id;
            }
        if (milktimer == 15) {
            if (prop) prop->instance_destroy();
            milk = eng::noone;
            milktimer = 0;
            scon = 5;
        }
    }
    if (scon == 5 && ++milktimer >= 30) {
        clear_texts();
        const int w = int(whohealed) - 1;
        msgset(0, stringsetloc(kHealed[w].text, kHealed[w].key) + (whohealed == 7 ? "/" : "/%"));
        if (whohealed == 7) msgnext(stringsetloc(kHealed[7].text, kHealed[7].key) + "/%");
        scr_speaker("no_name");
        scr_battletext_default(*this);
        scon = 6;
    }
    if (scon == 6) {
        if (eng::exists<obj_writer>()) {
            // Renewed on each step while the text is up, then cut to 5 once it closes.
            global.turntimer = 999;
        } else {
            global.fc = 0;
            global.turntimer = 5;
            scon = 7;
        }
    }
    if (scon == 7) {
        obj_battlecontroller* b = battlecontroller();
        // Waits for the alarm that next_turn() sets to 2, shortens it to 1 and frees scon for
        // another scene. Until that alarm is running, the scene stays in stage 7.
        if (b && b->alarm[2] > 1) {
            b->alarm[2] = 1;
            scon = 0;
        }
    }
}
