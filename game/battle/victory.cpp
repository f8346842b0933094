/*
 * Raises the heroes' stats by a running level count, and decides what losing every hero leads to.
 * scr_gameover picks by the gameovermode flag between the game over room, a forced end of the
 * battle and a restart of the room. The forced end only sets flags, which scr_mnendturn and
 * scr_wincombat act on later.
 */
#include "game/battle/victory.h"

#include <algorithm>

#include "engine/core/world.h"
#include "game/battle/battle_common.h"
#include "game/core/chapter.h"
#include "game/core/find.h"
#include "game/core/flags.h"
#include "game/state/globals.h"
#include "game/core/interact_states.h"
#include "game/core/sound.h"
#include "game/core/trophies.h"
#include "game/overworld/ow_bridge.h"
#include "game/screen/screen_fx.h"
#include "game/save/save_slot.h"
#include "engine/render/surface.h"
#include "game/core/view.h"
#include <cmath>

void scr_levelup() {
    // n is the count after this level, so the bonuses for every 2nd, 4th and 10th level fall on
    // levels 2, 4 and 10 themselves.
    const double n = (global.flag[velflags::levelups] += 1);
    for (size_t c : {1, 2, 3}) {
        global.maxhp[c] += 2;
        global.hp[c] += 2;
    }
    // Before the caps, ten levels give characters 1 and 3 20 more maximum HP and character 2 25.
    if (std::fmod(n, 2) == 0) global.maxhp[2] += 1;
    if (std::fmod(n, 10) == 0) {
        for (size_t c : {1, 2, 3}) global.at[c] += 1;
        global.mag[2] += 1;
        global.mag[3] += 1;
        global.flag[velflags::fountainlevels] += 1;
    }
    // Character 4 grows only while in one of the party slots, though the every-fourth-level bonus
    // still goes by the shared count.
    if (global.char_[0] == 4 || global.char_[1] == 4 || global.char_[2] == 4) {
        global.flag[velflags::ivranalevelups] += 1;
        global.maxhp[4] += 4;
        global.hp[4] += 4;
        if (std::fmod(n, 4) == 0) {
            global.at[4] += 1;
            global.mag[4] += 1;
        }
    }
    // Indexed by character number, with entry 0 unused. Character 1 at 159 rises to 161 and is cut
    // to 160, and HP is then trimmed to the new maximum.
    const double top[5] = {0, 160, 190, 140, 999};
    for (size_t c = 1; c <= 4; ++c) {
        global.maxhp[c] = std::clamp(global.maxhp[c], 10.0, top[c]);
        global.hp[c] = std::min(global.hp[c], global.maxhp[c]);
    }
    if (auto* m = eng::find<obj_event_manager>()) m->trigger_event(0, 19);
}

void scr_gameover() {
    const std::string room = current_room_name();
    if (room == "room_dw_mansion_b_west_2f") global.tempflag[velflags::tempflags::teacupgameovers] = eng::Value(global.tempflag[velflags::tempflags::teacupgameovers].num() + 1);
    // This runs before the mode is looked at, so the refill and temporary save happen whichever
    // way the game over goes.
    if (room == "room_dw_mansion_east_4f_d" && exists_named("obj_queen_enemy")) {
        for (size_t c : {1, 2, 3}) global.hp[c] = global.maxhp[c];
        scr_tempsave();
    }
    if (exists_named("obj_jubbert_neo_enemy")) global.tempflag[velflags::tempflags::finalformgameovers] = eng::Value(global.tempflag[velflags::tempflags::finalformgameovers].num() + 1);
    const double mode = global.flag[velflags::gameovermode];
    if (mode == 0) {
        snd_stop_all();
        bt::sound("snd_hurt1");
        // Taken before the room changes, while the battle is still the picture on the application
        // surface.
        global.screenshot = battle_take_screenshot();
        snd_free_all();
        const int r = ow::room_index_by_name("room_gameover");
        if (r >= 0) eng::world().goto_room(r);
    } else if (mode == 1) {
        global.turntimer = -1;
        // battlefailed makes scr_wincombat pass over a queued wave, and forcewin makes
        // scr_mnendturn call it with enemies still standing.
        global.flag[velflags::battlefailed] = 1;
        global.flag[velflags::forcewin] = 1;
    } else if (mode == 2) {
        snd_stop_all();
        bt::sound("snd_hurt1");
        snd_free_all();
        global.entrance = 0;
        global.tempflag[velflags::tempflags::roomrestarted] = eng::Value(1);
        global.fighting = 0;
        global.interact = interact::free;
        // Nobody is down when the room starts again, but each of the four has just 1 HP.
        for (size_t c : {1, 2, 3, 4}) global.hp[c] = 1;
        if (auto* f = eng::instance_create<obj_persistentfadein>(0, 0)) f->image_alpha = 1.2;
        eng::world().room_restart();
    }
}

double battle_take_screenshot() {
    return eng::sprite_create_from_surface(eng::application_surface(), 0, 0, int(camerawidth()), int(cameraheight()), 0,
                                           0);
}
