/*
 * Carries an enemy through the shared stretch of its turn. init_enemy sets it up, talk opens the
 * balloon, while_talking waits until the phase turns to bullets, and act_end closes ACT answers.
 * What they hand each other lives in the enemy's own counters (talked, rtimer, actcon and the
 * companions' counters), so talk has to set talked to 1 before while_talking does anything.
 */
#include "game/enemies/city/city_kit.h"

#include "engine/assets/sprite_index.h"
#include "engine/core/world.h"
#include "game/battle/act.h"
#include "game/battle/bullets/bullets.h"
#include "game/battle/enemy/speech.h"
#include "game/battle/enemy/targeting.h"
#include "game/battle/mercy.h"
#include "game/battle/present/growtangle.h"
#include "game/battle/present/heart.h"
#include "game/battle/turns.h"
#include "game/state/globals.h"
#include "game/text/msg.h"
#include "game/text/obj_writer.h"

namespace city {

Box box() {
    Box b;
    if (obj_growtangle* g = eng::find<obj_growtangle>()) {
        b.ok = true;
        b.cx = g->x;
        b.cy = g->y;
        b.l = g->x - g->sprite_width() / 2;
        b.r = g->x + g->sprite_width() / 2;
        b.t = g->y - g->sprite_height() / 2;
        b.b = g->y + g->sprite_height() / 2;
    }
    return b;
}

void talk(obj_monsterparent& e, std::string_view text, double bx, double by) {
    scr_randomtarget(e);
    darken_for_talk();
    global.typer = 50;
    msgset(0, text);
    scr_enemyblcon(e, bx, by, 10);
    e.talked = 1;
    e.talktimer = 0;
}

void while_talking(obj_monsterparent& e) {
    if (e.talked != 1 || !scr_isphase("enemytalk")) return;
    e.rtimer = 0;
    scr_blconskip(e, 15);
    // The first test demanded the talk phase, so this one passes only when scr_blconskip has just
    // changed the phase. The heart and the box are therefore started on that one step.
    if (!scr_isphase("bullets")) return;
    if (!eng::exists<obj_moveheart>()) scr_moveheart();
    open_bullet_box();
}

void act_end(obj_monsterparent& e) {
    // A counter at 20 marks a simultaneous text still open. When the writer closes, actcon becomes
    // 1 and the test below can pass in the same step.
    if (e.actcon == 20 || e.actconzun == 20 || e.actconakw == 20 || e.actconivr == 20) {
        if (scr_terminate_writer() != 0) {
            e.actconzun = e.actconakw = e.actconivr = -1;
            e.actcon = 1;
        }
    }
    if (e.actcon == 1 && !eng::exists<obj_writer>()) {
        scr_act_charsprite_end(e);
        scr_nextact();
    }
}

void init_enemy(obj_monsterparent& e, const char* idle, const char* hurt, const char* spared, double anim) {
    scr_enemy_object_init(e);
    e.talkmax = 90;
    e.image_speed = anim;
    e.idlesprite = eng::sprite_find(idle);
    e.hurtsprite = eng::sprite_find(hurt);
    e.sparedsprite = eng::sprite_find(spared);
    e.sprite_index = int(e.idlesprite);
}

void simul_answer(obj_monsterparent& e, const char* hero, double mercy, double order, double& counter) {
    scr_mercyadd(double(e.slot()), mercy);
    scr_simultext(e, hero);
    counter = order == 0 ? 20 : 0;
}

// Types derived from the named one count too; an unknown name gives 0.
int count_alive(const char* object) {
    eng::TypeInfo* t = eng::type_find(object);
    if (!t) return 0;
    int n = 0;
    for (int s = 0; s < 3; ++s)
        if (global.monster[size_t(s)] == 1)
            if (eng::Instance* m = monster_in_slot(s); m && m->type_info().is_a(*t)) ++n;
    return n;
}

bool spareable(const obj_monsterparent& e) {
    return global.mercymod[e.slot()] >= global.mercymax[e.slot()];
}

bool ivrana_in_party() { return scr_findchar(4) >= 0; }

bool tired(const obj_monsterparent& e) { return global.monsterstatus[e.slot()] == 1; }

}  // namespace city
