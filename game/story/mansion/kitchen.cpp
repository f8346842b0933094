/*
 * Runs the kitchen scene as a state machine on con. create() lays out the room to suit the
 * kitchendone flag and keeps the ids of the mice, plates, butler and white overlay; step() then
 * moves con from -1 up to 11, handing state 2 to spin(). Waits are made by setting alarm[0] in
 * states 1, 4 and 9, while the fractional states 2.1 and 2.2 move on when the overlay's alpha
 * reaches a limit. Instances are looked up by id on each use, so one that has gone is skipped.
 */
#include "game/story/mansion/kitchen.h"

#include <cmath>

#include "engine/core/world.h"
#include "game/battle/battle_start.h"
#include "game/battle/obj_battlecontroller.h"
#include "game/content/npc/mansion_objects.h"
#include "game/core/flags.h"
#include "game/core/interact_states.h"
#include "game/cutscene/scene_fx.h"
#include "game/overworld/markers.h"
#include "game/overworld/obj_mainchara.h"
#include "game/overworld/ow_bridge.h"
#include "game/save/save_slot.h"
#include "game/state/globals.h"
#include "game/util/helpers.h"
#include "game/util/names.h"
#include "game/util/tweens.h"

using namespace velflags;

VEL_REGISTER(obj_ch2_room_mansion_kitchen) {}

namespace {
// A third of a turn in radians, which spaces the three mice evenly round the circle.
constexpr double kTau3 = 2.0 * M_PI / 3.0;
const double kPlateAt[3][2] = {{15, 150}, {55, 210}, {15, 260}};

obj_npc_tuxlet_scared* butler(double x, double y, const char* sprite, double pal) {
    auto* b = eng::instance_create<obj_npc_tuxlet_scared>(x, y);
    if (sprite) b->sprite_index = spr(sprite);
    b->image_speed = 0.25;
    b->current_pal = pal;
    scr_depth(*b);
    return b;
}
}  // namespace

void obj_ch2_room_mansion_kitchen::create() {
    const bool done = flag(kitchendone) == 1;
    for (int i = 0; i < 26; ++i) {
        obj_marker* t = scr_marker(120 + 40 * i, 40,
                                   spr(i % 3 == 1 ? "spr_dw_mansion_kitchen_timer_b" : "spr_dw_mansion_kitchen_timer"));
        t->image_speed = 0.1;
        t->depth = 900000;
    }
    // The yellow butler is still shaking until the wheel has been dealt with.
    yellowbutler = butler(790, 93, done ? "spr_npc_tuxlet_down" : "spr_npc_tuxlet_scared", 3)->id;
    butler(550, 150, "spr_npc_tuxlet_scared", 1);
    butler(675, 4, "spr_npc_tuxlet_scared", 5);
    for (int i = 0; i < 3; ++i) {
        obj_marker* p = scr_dark_marker(kPlateAt[i][0], kPlateAt[i][1], spr("spr_dw_mansion_cheese_plate"));
        p->image_index = done ? 1 : 0;
        p->image_speed = 0;
        scr_depth(*p);
        plates[size_t(i)] = p->id;
        if (done) continue;
        obj_marker* m = scr_dark_marker_animated(kPlateAt[i][0] + 35, kPlateAt[i][1], spr("spr_nibbet_idle"), 0.25);
        m->depth = p->depth - 10;
        mice[size_t(i)] = m->id;
    }
    // The overlay starts fully transparent and exists only while the scene is still to be played.
    if (!done) {
        obj_marker* w = scr_marker(-10, -10, spr("spr_whitepx"));
        w->image_xscale = w->image_yscale = 999;
        w->depth = 0;
        w->image_alpha = 0;
        overlay = w->id;
    }
}

void obj_ch2_room_mansion_kitchen::alarm_event(int n) {
    // Adding one suits only the whole-number waits: 1 to 2, 4 to 5 and 9 to 10.
    if (n == 0) con += 1;
}

void obj_ch2_room_mansion_kitchen::step() {
    if (flag(kitchendone) != 0) return;
    obj_mainchara* p = player();
    eng::Instance* white = inst(overlay);
    // Leaving -1 at once keeps the trigger from firing again while the player stays left of 280.
    if (con == -1 && p && p->x < 280) {
        con = 1;
        timer = 0;
        alarm[0] = 15;
        global.interact = interact::scene;
        ow::sound("snd_b");
        for (double id : mice) {
            eng::Instance* m = inst(id);
            if (!m) continue;
            scr_emote(*m, "!", 20);
            // Turned round where it stands, not swung about its corner.
            m->x = m->x + m->sprite_width();
            m->image_xscale = -m->image_xscale;
        }
    }
    if (con == 2) spin();
    if (con == 2.1 && white) {
        white->image_alpha *= 1.2;
        if (white->image_alpha >= 1) {
            // spin() has been counting in this same timer, and state 2.2 needs it at 0 to make its
            // swap.
            timer = 0;
            con = 2.2;
        }
    }
    if (con == 2.2) {
        // The swap from mice to wheel happens on the first step here, while the overlay is at full
        // alpha and hides it.
        if (timer == 0) {
            for (double id : mice)
                if (eng::Instance* m = inst(id)) m->visible = false;
            for (double id : plates)
                if (eng::Instance* pl = inst(id)) pl->visible = false;
            if (!inst(nibbetwheel)) {
                obj_marker* w = scr_dark_marker_animated(20, 160, spr("spr_nibbetwheel_idle"), 0.5);
                scr_depth(*w);
                nibbetwheel = w->id;
            }
        }
        timer += 1;
        // White holds for 15 steps, then loses a tenth of its alpha each step, taking about 45
        // more to reach 0.01.
        if (white && timer >= 16) {
            white->image_alpha *= 0.9;
            if (white->image_alpha <= 0.01) {
                white->instance_destroy();
                con = 3;
            }
        } else if (!white) {
            con = 3;
        }
    }
    if (con == 3) {
        con = 4;
        alarm[0] = 15;
    }
    if (con == 5) {
        con = 9;
        // The end of the battle is tested only in state 10, so for these 30 steps a controller
        // that does not exist yet is not taken for a finished fight.
        alarm[0] = 30;
        encounterflag = enc_nibbetwheel;
        global.flag[encounterflagno] = enc_nibbetwheel;
        global.flag[battlemusic] = 2;
        scr_battle(83, 0, nibbetwheel, 0, 0);
    }
    if (con == 10 && !eng::exists<obj_battlecontroller>()) {
        // Set before scr_tempsave() so the flag already stands when that runs; it also makes
        // step() return early from now on.
        set_flag(kitchendone, 1);
        global.flag[battlemusic] = 0;
        scr_tempsave();
        if (eng::Instance* b = inst(yellowbutler)) b->sprite_index = spr("spr_npc_tuxlet_down");
        for (double id : plates)
            if (eng::Instance* pl = inst(id)) {
                pl->image_index = 1;
                pl->visible = true;
            }
        con = 11;
    }
}

void obj_ch2_room_mansion_kitchen::spin() {
    eng::Instance* white = inst(overlay);
    timer += 1;
    // For 29 steps each mouse closes an eighth of its remaining distance to its place on the
    // circle round (90, 200), which leaves about 2% of the gap.
    if (timer < 30) {
        radius = 40;
        turnspeed = 40;
        for (int k = 0; k < 3; ++k) {
            eng::Instance* m = inst(mice[size_t(k)]);
            if (!m) continue;
            // 0.75 is 30 / 40, close to the angle the turning starts from (30 / 36.3, about 0.83),
            // so the mice do not jump when it takes over.
            const double th = 0.75 + kTau3 * k;
            m->x = m->x + (90 + 40 * std::sin(th) - m->x) * 0.125;
            m->y = m->y + (200 + 40 * std::cos(th) - m->y) * 0.125;
        }
        return;
    }
    // turnspeed divides the timer, so a smaller value turns faster. Easing from 40 towards 3, it
    // drops below 10 after 16 steps and below 6 after 24, when the circle starts to close.
    if (turnspeed > 3) turnspeed += (3 - turnspeed) * 0.1;
    if (turnspeed < 10)
        for (double id : mice)
            if (eng::Instance* m = inst(id)) scr_afterimage(*m);
    if (turnspeed < 6) {
        radius += (0 - radius) * 0.25;
        if (radius <= 1) {
            radius = 0;
            ow::sound("snd_great_shine");
            con = 2.1;
        }
    }
    if (radius < 10 && white) {
        // Growth is by multiplication, which would leave an alpha of 0 at 0, so it is first given
        // a small value.
        if (white->image_alpha == 0) white->image_alpha = 0.03;
        white->image_alpha *= 1.2;
    }
    for (int k = 0; k < 3; ++k) {
        eng::Instance* m = inst(mice[size_t(k)]);
        if (!m) continue;
        const double th = timer / turnspeed + kTau3 * k;
        m->x = 90 + radius * std::sin(th);
        m->y = 200 + radius * std::cos(th);
    }
}
