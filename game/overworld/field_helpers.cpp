/*
 * Changes shared game state or places field objects on behalf of story, room and puzzle code. The
 * stat helper writes straight to the global party arrays, while the other two create an instance
 * by type name and fill it in through named variables, coping with a creation that returns null.
 */
#include "game/overworld/field_helpers.h"

#include "engine/base/mathx.h"
#include "engine/core/world.h"
#include "game/core/flags.h"
#include "game/state/globals.h"
#include "game/util/helpers.h"

void scr_fountain_levelup() {
    if (global.chapter != 2) return;
    // The clamp raises low values to the floor and also cuts anything above 999: 150 becomes 160,
    // while 200 stays.
    global.maxhp[1] = eng::clamp(global.maxhp[1], 160, 999);
    global.maxhp[2] = eng::clamp(global.maxhp[2], 190, 999);
    global.maxhp[3] = eng::clamp(global.maxhp[3], 140, 999);
    // fountainlevels counts the tenth-level bonuses the battle growth already gave.
    for (double k = global.flag[fountainlevels]; k < 2; k += 1) {
        // Runs once for each bonus short of two: a flag of 0 gives two rounds, 1 gives one, and 2
        // or more none. Only the local copy is counted up, so the flag itself keeps its value.
        global.at[1] += 1;
        global.at[2] += 1;
        global.at[3] += 1;
        global.mag[2] += 1;
        global.mag[3] += 1;
    }
}

void scr_createFrozen(eng::Instance& self, double keepsolid) {
    if (eng::Instance* s = eng::instance_create("obj_frozennpc", self.x, self.y)) {
        s->sprite_index = self.sprite_index;
        s->image_index = self.image_index;
        s->image_xscale = self.image_xscale;
        s->image_yscale = self.image_yscale;
        s->depth = self.depth;
        s->set_var("fresh", 1);
        s->set_var("timer", 1);
        // Inverts the argument: keepsolid 0 stores skipsolid 1, and any other value stores 0.
        s->set_var("skipsolid", keepsolid == 0 ? 1 : 0);
    }
    // Comes last because the statue copies its look from the caller. It runs even when no statue
    // could be made.
    self.instance_destroy();
}

eng::Instance* scr_forcefield(double x, double y, double xscale, double yscale, double skip,
                              double stayVisible) {
    eng::Instance* f = eng::instance_create("obj_forcefield", x, y);
    if (!f) return nullptr;
    f->image_xscale = xscale;
    f->image_yscale = yscale;
    f->set_var("skip", skip);
    f->set_var("stayVisible", stayVisible);
    scr_depth(*f);
    return f;
}
