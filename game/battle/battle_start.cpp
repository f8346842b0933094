/*
 * Starts an encounter from the monster slots in global, which must be filled in first. scr_battle
 * stores the encounter, prepares the music and backdrop, and glides a marker to each occupied
 * slot's position; battle_make_enemies resets the slots and creates the real enemies. scr_ambush
 * instead skips the heroes' choices and flags the enemies.
 */
#include "game/battle/battle_start.h"

#include "engine/core/world.h"
#include "game/battle/battle_common.h"
#include "game/battle/enemy/enemy.h"
#include "game/battle/present/backdrop.h"
#include "game/battle/present/encounterbasic.h"
#include "game/core/find.h"
#include "game/core/flags.h"
#include "game/state/globals.h"
#include "game/core/sound.h"
#include "game/screen/scene_calls.h"
#include "game/overworld/markers.h"
#include "game/text/obj_face.h"
#include "game/text/obj_writer.h"
#include "game/util/tweens.h"

namespace {

// The sprite an object type starts with, for a stand-in of an enemy not made yet.
int type_sprite(double type_id) {
    eng::TypeInfo* t = eng::type_by_id(int(type_id));
    // An unknown type, or one that cannot be made, gives -1 as its sprite.
    if (!t || !t->make) return -1;
    return t->make()->sprite_index;
}

}  // namespace

void scr_battle(double encounter, double special, double m0, double m1, double m2) {
    global.specialbattle = special;
    global.encounterno = encounter;
    // A flag of 2 keeps the music already set up.
    if (global.flag[velflags::battlemusic] != 2) {
        global.flag[velflags::battlemusic] = 1;
        global.batmusic[0] = snd_init("battle.ogg");
    }
    eng::instance_create<obj_battleback>(0, 0);
    eng::instance_create<obj_encounterbasic>(0, 0);
    const double markers[3] = {m0, m1, m2};
    for (int s = 0; s < 3; ++s) {
        if (global.monstertype[size_t(s)] == 0) continue;
        eng::Instance* m = bt::inst(markers[s]);
        if (!m) {
            // A slot without a marker gets one 300 to the right of its place, so it slides in from
            // there.
            m = scr_dark_marker(global.monstermakex[size_t(s)] + 300, global.monstermakey[size_t(s)],
                                type_sprite(global.monsterinstancetype[size_t(s)]));
            if (!m) continue;
            m->depth -= s;
        }
        scr_move_to_point_over_time(*m, global.monstermakex[size_t(s)], global.monstermakey[size_t(s)], 20);
        scr_doom(*m, 25);
    }
}

void scr_ambush() {
    eng::with<obj_writer>([](obj_writer& w) { w.instance_destroy(); });
    eng::with<obj_face>([](obj_face& f) { f.instance_destroy(); });
    // A charturn of 3 is past the last hero slot, which makes menus() return at once.
    global.charturn = 3;
    global.mnfight = 1;
    global.myfight = -1;
    for (int n = 0; eng::Instance* e = find_named("obj_monsterparent", n); ++n) bt::set(*e, "ambushed", 1);
}

void battle_make_enemies() {
    // All three slots are reset before the first enemy is made, so no reset can overwrite what a
    // new enemy sets up.
    for (int s = 0; s < 3; ++s) scr_monster_statreset(s);
    for (int s = 0; s < 3; ++s)
        if (global.monstertype[size_t(s)] > 0) scr_monster_makeinstance(s);
}
