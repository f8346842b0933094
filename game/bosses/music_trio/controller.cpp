#include "game/bosses/music_trio/controller.h"

#include <cmath>
#include <string>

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

VEL_REGISTER(obj_musical_controller) {}

namespace {

std::string key(int n) { return "obj_musical_controller_slash_Step_0_gml_" + std::to_string(n) + "_0"; }
void clear_texts() {
    eng::with<obj_writer>([](obj_writer& w) { w.instance_destroy(); });
}
// The members in the order the turn's end visits them.
constexpr int kSnapOrder[3] = {0, 2, 1};

}  // namespace

void obj_musical_controller::create() { visible = false; }

void obj_musical_controller::user_event(int n) {
    if (n != 0) return;
    alarm[0] = 1;
    bool down = false;
    for (size_t c = 1; c <= 3; ++c)
        if (global.hp[c] < 1 && (global.char_[0] == double(c) || global.char_[1] == double(c) || global.char_[2] == double(c)))
            down = true;
    if (global.flag[velflags::oldspellmenu] == 0 && down) return;
    global.typer = 50;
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
        static const char* lines[3] = {"* Ruzer snapped out of the dance!", "* Q_Q snapped out of the dance!",
                                       "* Vod'a snapped out of the dance!"};
        int k = 0;
        for (int r = 0; r < 3; ++r) {
            obj_musictrio_member* m = trio_member(r);
            if (!m || m->hurtstate2 != 1) continue;
            const std::string t = stringsetloc(lines[r], key(1 + r));
            if (k == 0) msgset(0, t + "/");
            else msgnext(t + "/");
            ++k;
        }
        if (k > 0) {
            global.msg[size_t(k - 1)] += "%";
            scr_speaker("no_name");
            scr_battletext_default(*this);
        }
        narrating = 1;
    }
    if (n == 1) {
        clear_texts();
        global.typer = 50;
        static const char* lines[3] = {"No dancing&with bad&guys!", "forgot&next&move", "I don't&dance with&villains!"};
        for (int r = 0; r < 3; ++r) {
            obj_musictrio_member* m = trio_member(r);
            if (!m || m->hurtstate2 != 1) continue;
            m->hurtstate2 = 0;
            msgset(0, stringsetloc(lines[r], key(10 + r)));
            scr_enemyblcon(*m, m->x - 10, global.monstery[m->slot()], 10);
        }
    }
    if (n == 0) next_turn();
}

void obj_musical_controller::next_turn() {
    clear_texts();
    obj_ruzer_enemy* l = trio_leader();
    obj_battlecontroller* b = battlecontroller();
    if (theystoppeddancing == 1) {
        alarm[0] = -1;
        theystoppeddancing = 2;
        scr_speaker("zunka");
        msgsetloc(0, "\\E1* Hey^1, they stopped dancing!/", key(20));
        msgnextloc("\\E0* We have to get them going again!/%", key(21));
        scr_battletext_default(*this);
        return;
    }
    if (happyfeetscene == 0 && l && (global.hp[1] <= 0 || l->actCounter > 3)) {
        if (b) b->noreturn = 1;
        l->dancecon = 1;
        l->postattackscene = 1;
        for (int c = 2; c <= 3; ++c) {
            const int s = scr_findchar(c);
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
            alarm[1] = 1;
            alarm[0] = 61;
        }
    }
    if (skiptext == 1 && button1_p() && alarm[0] >= 2 && alarm[0] <= 60) alarm[0] = 1;
    if (theystoppeddancing == 2 && !eng::exists<obj_writer>()) {
        scr_speaker("no_name");
        theystoppeddancing = 0;
        alarm[0] = 2;
    }
    milk_scene();
}

void obj_musical_controller::milk_scene() {
    auto say = [](int r, const char* text, int k) {
        obj_musictrio_member* m = trio_member(r);
        if (!m) return;
        msgset(0, stringsetloc(text, key(k)));
        scr_enemyblcon(*m, m->x - 10, global.monstery[m->slot()], 10);
    };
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
        whohealed = R && Q && V ? 7 : R && Q ? 4 : R && V ? 5 : V && Q ? 6 : R ? 1 : Q ? 2 : 3;
        switch (int(whohealed)) {
        case 1: say(0, "I'm at&my&limit...", 30), say(1, "sip?", 31); break;
        case 2: say(1, "thirsty", 32), say(2, "You mean&WOUNDED!", 33); break;
        case 3: say(2, "My hat!&It's&SCUFFED!", 34), say(0, "Quit the&drama and&heal!", 35); break;
        case 6: say(1, "milk&time", 36), say(2, "...for&everyone!", 37); break;
        case 5: say(0, "Time for&a...", 38), say(2, "...milk&break!", 39); break;
        default: say(0, "Time for&a...", 38), say(1, "milk&break", 40); break;
        }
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
        m->image_xscale = m->image_yscale = 4;
        m->image_alpha = 0;
        m->depth = depth - 1;
        milk = m->id;
        milktimer = 0;
        scon = 2;
    }
    eng::Instance* prop = bt::inst(milk);
    if (scon == 2) {
        if (prop) {
            prop->image_xscale -= 0.2, prop->image_yscale -= 0.2;
            prop->image_alpha += 0.1;
        }
        if (++milktimer >= 10) {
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
        static const char* who[7] = {"* Ruzer's HP went up!", "* Q_Q's HP went up!", "* Vod'a's HP went up!",
                                     "* Ruzer and Q_Q's HP went up!", "* Ruzer and Vod'a's HP went up!",
                                     "* Vod'a and Q_Q's HP went up!", "* Ruzer and Q_Q's HP went up!"};
        const int w = int(whohealed) - 1;
        msgset(0, stringsetloc(who[w], key(50 + w)) + (whohealed == 7 ? "/" : "/%"));
        if (whohealed == 7) msgnext(stringsetloc("* Vod'a's HP went up!", key(57)) + "/%");
        scr_speaker("no_name");
        scr_battletext_default(*this);
        scon = 6;
    }
    if (scon == 6) {
        if (eng::exists<obj_writer>()) {
            global.turntimer = 999;
        } else {
            global.fc = 0;
            global.turntimer = 5;
            scon = 7;
        }
    }
    if (scon == 7) {
        obj_battlecontroller* b = battlecontroller();
        if (b && b->alarm[2] > 1) {
            b->alarm[2] = 1;
            scon = 0;
        }
    }
}
