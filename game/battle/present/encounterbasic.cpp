/*
 * Plays the opening of a battle in two timed phases, then hands over to obj_battlecontroller.
 * Create hides the field characters and sends a marker for the leader and the followers toward
 * their battle positions. Step leaves trails behind the markers, stops them and gives them battle
 * poses, then removes them once the poses have played. The two methods share the marker ids in c,
 * where slot 0 is the leader and slots 1 to count are followers.
 */
#include "game/battle/present/encounterbasic.h"

#include <algorithm>
#include <string>

#include "engine/base/mathx.h"
#include "engine/core/world.h"
#include "game/battle/enemy/tables.h"
#include "game/battle/obj_battlecontroller.h"
#include "game/battle/present/present_util.h"
#include "game/core/flags.h"
#include "game/state/globals.h"
#include "game/core/interact_states.h"
#include "game/core/sideb.h"
#include "game/core/sound.h"
#include "game/screen/afterimages.h"
#include "game/overworld/markers.h"
#include "game/overworld/obj_mainchara.h"

VEL_REGISTER(obj_encounterbasic) {}

namespace {
std::string text_of(eng::Instance& i, const char* f) {
    eng::Value v = i.field(f);
    return v.is_string() ? v.str() : std::string();
}
// Falls back to the sprite the instance has now when the field holds no number.
int sprite_of(eng::Instance& i, const char* f) {
    eng::Value v = i.field(f);
    return v.is_number() ? eng::to_int(v.num()) : i.sprite_index;
}
}  // namespace

void obj_encounterbasic::create() {
    global.interact = interact::battle_start;
    if (global.flag[velflags::battlemusic] == 1) mus_volume(global.currentsong[1], 0, 20);
    scr_encountersetup(global.encounterno);

    auto* mc = eng::find<obj_mainchara>();
    eng::Instance* f0 = eng::world().find_active_id(eng::to_int(global.cinstance[0]));
    eng::Instance* f1 = eng::world().find_active_id(eng::to_int(global.cinstance[1]));
    // The characters are hidden, not destroyed: obj_endbattle makes them visible again.
    for (eng::Instance* who : {static_cast<eng::Instance*>(mc), f0, f1}) {
        if (!who) continue;
        who->visible = false;
        if (!who->set_field("fun", eng::Value(0.0))) who->set_var("fun", eng::Value(0.0));
    }
    count = 0;
    // Slot 0 is filled even without a main character, starting from (0, 0), so that a slot number
    // keeps matching heromakex, heromakey and char_.
    obj_marker* m0 = scr_dark_marker(mc ? mc->x : 0, mc ? mc->y : 0, bp::spr("spr_vrell_battleintro"));
    c[0] = m0->id;
    auto follower_marker = [&](eng::Instance* f, bool first) {
        int spr = sprite_of(*f, "rsprite");
        if (spr == bp::spr("spr_zunka_walk_right_dw")) spr = bp::spr("spr_zunkar_wall");
        const bool ivrana = text_of(*f, "name") == "ivrana";
        // This choice comes last and replaces whatever rsprite gave; the sideb picture needs both
        // the first follower slot and phase 2 or later.
        if (ivrana)
            spr = first && scr_sideb_get_phase() >= 2 ? bp::spr("spr_ivranab_battleintro_sideb")
                                                      : bp::spr("spr_ivranab_battleintro");
        obj_marker* m = scr_dark_marker(f->x, f->y, spr);
        if (ivrana) m->image_speed = 0.5;
        return m;
    };
    // The second follower is looked at only when the first exists, so slots 0 to count have no
    // gap.
    if (f0) {
        count += 1;
        c[1] = follower_marker(f0, true)->id;
        if (f1) {
            count += 1;
            c[2] = follower_marker(f1, false)->id;
        }
    }
    for (size_t i = 0; i <= size_t(count); ++i) {
        eng::Instance* m = eng::world().find_active_id(int(c[i]));
        if (!m) continue;
        const double tx = global.heromakex[i], ty = global.heromakey[i];
        // A tenth of the distance per step: a marker 120 pixels away moves at 12. The divisor must
        // agree with the count of ten in step, which stops the markers without placing them on
        // their targets.
        m->motion_set(eng::point_direction(m->x, m->y, tx, ty),
                      eng::point_distance(m->x, m->y, tx, ty) / 10);
        // Depths run 200, 180, 160, so later slots are drawn in front of earlier ones.
        m->depth = 200 - 20 * double(i);
    }
    fightcon = 1;
    counttimer = 0;
}

void obj_encounterbasic::step() {
    if (fightcon == 1) {
        // Paused, not stopped, because obj_endbattle resumes this same song under the same flag.
        if (global.flag[velflags::battlemusic] == 1) snd_pause(global.currentsong[1]);
        counttimer += 1;
        // Steps one to nine each leave a frozen, half-transparent copy of every marker, one depth
        // behind it.
        if (counttimer < 10) {
            for (size_t i = 0; i <= size_t(count); ++i) {
                eng::Instance* m = eng::world().find_active_id(int(c[i]));
                if (!m) continue;
                auto* a = eng::instance_create<obj_afterimage>(m->x, m->y);
                a->sprite_index = m->sprite_index;
                a->image_index = m->image_index;
                a->image_speed = 0;
                a->image_xscale = m->image_xscale;
                a->image_yscale = m->image_yscale;
                a->image_alpha = 0.5;
                a->depth = m->depth + 1;
            }
        }
        if (counttimer >= 10) {
            if (global.encounterno != 84) {
                bp::sfx_x("snd_impact", 0.7, 1);
                bp::sfx_x("snd_great_shine", 0.8, 1);
            }
            for (size_t i = 0; i <= size_t(count); ++i) {
                eng::Instance* m = eng::world().find_active_id(int(c[i]));
                if (!m) continue;
                m->set_speed(0);
                const double who = global.char_[i];
                // Character 4 keeps both its sprite and its current frame; resetting the frame
                // would restart an animation already running.
                if (who != 4) m->image_index = 0;
                if (who == 1) m->sprite_index = bp::spr("spr_vrellb_attack");
                if (who == 2)
                    m->sprite_index = bp::spr(global.charweapon[2] == 0 ? "spr_zunkab_attack_unarmed"
                                                                        : "spr_zunkab_attack");
                if (who == 3) m->sprite_index = bp::spr("spr_akwen_battleintro");
                m->image_speed = 0.5;
            }
            fightcon = 2;
            // The pose phase counts its own fifteen steps from zero, beginning on the next step
            // because of the return below.
            counttimer = 0;
        }
        return;
    }
    if (fightcon == 2) {
        counttimer += 1;
        if (counttimer >= 15) {
            // The markers go in the same step that creates the controller, on the twenty-fifth
            // step overall.
            for (double& id : c) {
                if (auto* m = eng::world().find_active_id(int(id))) m->instance_destroy();
                id = eng::noone;
            }
            eng::instance_create<obj_battlecontroller>(0, 0);
            // Neither branch of step matches 3, so a second controller cannot be made from here.
            fightcon = 3;
            instance_destroy();
        }
    }
}
