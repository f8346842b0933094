#include "game/enemies/city/obj_pobapobaden_enemy.h"

#include <string>

#include "engine/assets/sprite.h"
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
#include "game/enemies/city/obj_ufozzle_enemy.h"
#include "game/state/globals.h"
#include "game/text/msg.h"
#include "game/text/speaker.h"

VEL_REGISTER(obj_pobapobaden_enemy) {}

namespace {
std::string key(int n) { return "obj_pobapobaden_enemy_slash_Step_0_line_" + std::to_string(n) + "_0"; }
// Its first battle with Ivrana, where the virus has little health.
constexpr double kLessonEncounter = 73;
}  // namespace

void obj_pobapobaden_enemy::create() {
    city::init_enemy(*this, "spr_pobapobaden_idle", "spr_pobapobaden_hurt", "spr_pobapobaden_spared", 1.0 / 6);
    if (global.encounterno == kLessonEncounter) {
        ivrana_special = 1;
        global.monsterhp[0] = global.monstermaxhp[0] = 90;
    }
}

void obj_pobapobaden_enemy::user_event(int n) {
    if (n == 12) {
        scr_enemy_setup_generic(*this);
        if (global.encounterno == kLessonEncounter) global.monsterhp[0] = global.monstermaxhp[0] = 90;
    } else {
        obj_monsterparent::user_event(n);
    }
}

void obj_pobapobaden_enemy::alarm_event(int n) {
    if (n == 4) actcon += 1;
    if (n == 5) ivrana_special_con += 1;
}

void obj_pobapobaden_enemy::step() {
    if (global.monster[slot()] == 1) turn();
    if (global.myfight == 3) acts();
}

void obj_pobapobaden_enemy::turn() {
    const size_t s = slot();
    if (scr_isphase("enemytalk") && talked == 0) {
        if (!ufozzle_battle_init) {
            ufozzle_battle = city::count_alive("obj_ufozzle_enemy") > 0;
            ufozzle_battle_init = true;
        }
        std::string line;
        switch (eng::irandom(3)) {
        case 0: line = stringsetloc("Poba&poba!", key(1)); break;
        case 1: line = stringsetloc("Achoo&means&hello", key(2)); break;
        case 2: line = stringsetloc("Sharing&is&caring", key(3)); break;
        default: line = stringsetloc("Catch&me!", key(4)); break;
        }
        if (ambushed == 1) {
            line = stringsetloc("Surprise&sneeze!", key(5));
            ambushed = 0;
        }
        if (ufozzle_battle) {
            if (turns == 0) line = stringsetloc("Not the&siren&thing!", key(6));
            else if (city::count_alive("obj_ufozzle_enemy") == 0) line = stringsetloc("Phew...&no more&shots", key(7));
        }
        if (city::spareable(*this))
            line = eng::irandom(1) == 0 ? stringsetloc("I feel&all better", key(8)) : stringsetloc("Thanks,&nurse", key(9));
        if (ivrana_splat == 1) line = stringsetloc("Splat.", key(10));
        ivrana_splat = 0;
        city::talk(*this, line, x - 10, global.monstery[s]);
    }
    city::while_talking(*this);
    if (scr_isphase("bullets") && attacked == 0) {
        rtimer += 1;
        if (rtimer < 16) {
            scr_turntimer(120);
        } else if (rtimer == 16) {
            const bool invader = eng::irandom(1) == 0;
            global.monsterattackname[s] = invader ? "Invader" : "Viruses";
            if (auto* c = static_cast<obj_dbulletcontroller*>(
                    scr_bulletspawner(*this, x, y, obj_dbulletcontroller::static_type())))
                c->type = invader ? 13 : 14;
            scr_turntimer(140);
            turns += 1;
            global.typer = 6;
            global.fc = 0;
            if (city::tired(*this)) global.battlemsg[0] = stringsetloc("* Pobapobaden looks even sicker.", key(20));
            else if (city::spareable(*this)) global.battlemsg[0] = stringsetloc("* Pobapobaden looks healthy and pink.", key(21));
            else if (eng::random(100) >= 98) global.battlemsg[0] = stringsetloc("* Smells like cough drops.", key(22));
            else switch (eng::irandom(3)) {
                case 0: global.battlemsg[0] = stringsetloc("* Pobapobaden sneezes a tiny rainbow.", key(23)); break;
                case 1: global.battlemsg[0] = stringsetloc("* Pobapobaden spreads out its spikes.", key(24)); break;
                case 2: global.battlemsg[0] = stringsetloc("* Pobapobaden wants a hug. Don't.", key(25)); break;
                default: global.battlemsg[0] = stringsetloc("* Pobapobaden bobs up and down.", key(26)); break;
                }
            attacked = 1;
        }
    }
}

void obj_pobapobaden_enemy::acts() {
    const int me = int(slot());
    if (acting == 1 && actcon == 0) {
        actcon = 1;
        msgsetloc(0, "* POBAPOBADEN - AT 8 DF 0&* A friendly virus. Wants to be&  cared for^1, not cured./%", key(30));
        scr_battletext_default(*this);
    }
    if (acting == 2 && actcon == 0) {
        scr_act_charsprite(*this, "vrell", eng::irandom(1), 0.25, 1);
        if (global.mercymod[size_t(me)] < global.mercymax[size_t(me)]) scr_mercyadd(me, 100);
        msgsetloc(0, "* You gave Pobapobaden a warm blanket./%", key(31));
        scr_battletext_default(*this);
        actcon = 1;
    }
    if (acting == 3 && actcon == 0) {
        // Its first battle's lesson is told in the scene that starts it; here the act runs plainly.
        ivrana_special = 0;
        scr_act_charsprite(*this, "vrell", eng::irandom(1), 0.25, 1);
        if (!city::ivrana_in_party()) {
            msgsetloc(0, "* Everyone cared for the enemies!/%", key(32));
        } else {
            msgsetloc(0, "* You and Ivrana cared for the enemies!/%", key(33));
            if (scr_sideb_get_phase() < 2) {
                msgsetloc(0, "* You and Ivrana cared for the enemies!&* ... Ivrana tripped!/%", key(34));
                eng::with<obj_pobapobaden_enemy>([](obj_pobapobaden_enemy& p) { p.ivrana_splat = 1; });
            }
        }
        for (int k = 0; k < 3; ++k) {
            if (global.monster[size_t(k)] != 1) continue;
            if (global.mercymod[size_t(k)] >= global.mercymax[size_t(k)]) continue;
            scr_mercyadd(k, global.monstertype[size_t(k)] == 35 ? 100 : 50);
        }
        scr_battletext_default(*this);
        actcon = 1;
    }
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
    if (actingivr == 1 && actconivr == 1) {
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
    city::act_end(*this);
}

void obj_pobapobaden_enemy::draw() { city_enemy_draw(*this); }
