/*
 * Drives the scripted events of several rooms: it spawns chase enemies and pop-up screens when the
 * player reaches a spot or when an earlier result calls for them. Progress that must outlast a
 * visit goes into global.flag, while stage counters such as triggered and spawned live in the
 * controller. Instances are remembered by id, and an id used in a later step or draw goes through
 * eng::get first, because its instance may have been destroyed meanwhile. battle_on() is the
 * shared sign that an encounter has started, on which controllers clear their actors or record
 * progress.
 */
#include "game/hazards/cyber_controllers.h"

#include <cmath>

#include "engine/assets/sprite_index.h"
#include "engine/core/collision.h"
#include "engine/base/mathx.h"
#include "engine/core/world.h"
#include "engine/render/draw_sprite.h"
#include "game/core/flags.h"
#include "game/state/globals.h"
#include "game/core/interact_states.h"
#include "game/core/view.h"
#include "game/hazards/chase_enemy.h"
#include "game/hazards/queen_screens.h"
#include "game/overworld/caterpillar.h"
#include "game/overworld/markers.h"
#include "game/overworld/obj_mainchara.h"
#include "game/overworld/ow_bridge.h"
#include "game/save/save_slot.h"
#include "game/util/helpers.h"
#include "game/util/names.h"
#include "game/util/tweens.h"

VEL_REGISTER(obj_dw_cyber_battle_maze_controller) {}
VEL_REGISTER(obj_dw_cyber_zinkat_battle_controller) {}
VEL_REGISTER(obj_controller_dw_cyber_battle_maze_2) {}
VEL_REGISTER(obj_controller_dw_cyber_maze_queenscreen) {}
VEL_REGISTER(obj_ch2_tutorialPobaMaker) {}
VEL_REGISTER(obj_dw_cyber_maze_zinkat_controller) {}
VEL_REGISTER(obj_controller_dw_cyber_maze_pobaden) {}

namespace {

bool battle_on() { return ow::type_has_instances("obj_battleback"); }
// Counts an instance as visible while its bounding box touches the view, edges included. With the
// view's left edge at 100, a box whose right side is at 100 is still on screen and one at 99 is
// not.
bool on_screen(const eng::Instance& i) {
    const double l = camerax(), t = cameray();
    return i.bbox_right() >= l && i.bbox_left() <= l + camerawidth() && i.bbox_bottom() >= t &&
           i.bbox_top() <= t + cameraheight();
}

// Returns null if the enemy is no longer alive right after creation, so callers must test the
// result before taking its id. The settings are written after creation and so replace whatever the
// creation set.
obj_chaseenemy* zipcoil(double x, double y) {
    auto* e = eng::instance_create<obj_chaseenemy>(x, y);
    if (!e->is_alive()) return nullptr;
    e->myencounter = 53;
    e->sprite_index = eng::sprite_find("spr_zipcoil_hang_overworld");
    e->touchsprite = e->sprite_index;
    e->radius = 0;
    e->pacetype = 12;
    e->chasetype = 5;
    e->alertskip = 1;
    e->eraser = 1;
    e->ignoresolid = 0;
    e->moveradius = 160;
    return e;
}

obj_queenscreen* screen(double x, double y, double picture) {
    auto* s = eng::instance_create<obj_queenscreen>(x, y);
    s->image_index = picture;
    return s;
}

}  // namespace

// ---- Battle maze ----

void obj_dw_cyber_battle_maze_controller::draw() {
    obj_mainchara* p = eng::find<obj_mainchara>();
    if (!p) return;
    // Both trigger boxes are tested against this offset point, not the raw position: a player at x
    // 583 gives px 592 and is just inside the first box.
    const double px = p->x + 9, py = p->y + 18;
    // triggered only climbs, 0 to 3, so each enemy is requested once. The stages are separate ifs
    // in rising order, which lets entering the box and spawning happen in the same draw.
    if (triggered == 0 && px >= 592 && px <= 672 && py >= 423 && py <= 503) triggered = 1;
    if (triggered == 1) {
        if (auto* e = zipcoil(1000, 420)) enem = e->id;
        triggered = 2;
    }
    // Needs some chase enemy still to exist, so with none left this box does nothing and the stage
    // stays at 2.
    if (triggered == 2 && eng::exists<obj_chaseenemy>() && px >= 240 && px <= 320 && py >= 640 && py <= 670) {
        if (auto* e = zipcoil(720, 620)) enem2 = e->id;
        triggered = 3;
    }
    if (triggered == 3 && global.interact == interact::free)
        if (auto* e = eng::get<obj_chaseenemy>(int(enem))) {
            // Once the second enemy has been requested, the first slides right 4 pixels per draw
            // while the player is free, and goes as soon as it is out of view or past the room's
            // edge.
            e->x += 4;
            if (e->x > eng::world().room_width() || !on_screen(*e)) e->instance_destroy();
        }
}

// ---- Hint lines to the hidden switch ----

void obj_dw_cyber_zinkat_battle_controller::draw() {
    if (global.interact != interact::free) return;
    // Draws with interact not free return above, so they neither count towards the wait nor show
    // the lines.
    wait += 1;
    if (wait > 1800 && global.flag[zinkat_switch] == 0) {
        // The fade starts after 1800 counted draws. alpha1 needs about 200 more to reach 0.5 and
        // alpha2 about 256 to reach 0.32. Setting the switch flag hides the lines at once.
        alpha1 = std::min(0.5, alpha1 + 0.0025);
        alpha2 = std::min(0.32, alpha2 + 0.00125);
        auto line = [](const char* name, double x, double y, double a) {
            eng::draw_sprite_ext(eng::sprite_find(name), 0, x, y, 2, 2, 0, eng::c_white, a);
        };
        line("spr_zinkatHintLine_h1", 556, 498, alpha1);
        line("spr_zinkatHintLine_h2", 556, 498, alpha2);
        line("spr_zinkatHintLine_v1", 558, 498, alpha1);
        line("spr_zinkatHintLine_v2", 558, 498, alpha2);
    }
}

// ---- Queen-screen maze ----

void obj_controller_dw_cyber_maze_queenscreen::step() {
    obj_mainchara* p = eng::find<obj_mainchara>();
    // Pointers to the fields let one loop fill the ids and another clear them. zipcoil7 is left
    // out, so the solid block survives the battle cleanup below.
    double* coils[6] = {&zipcoil1, &zipcoil2, &zipcoil3, &zipcoil4, &zipcoil5, &zipcoil6};
    if (p && p->y <= 374 && zipspawn == 0) {
        zipspawn = 1;
        auto wave = [&](double x, double y, double t0) -> double {
            auto* e = eng::instance_create<obj_chaseenemy>(x, y);
            // The fields also start at -4, so a failed spawn looks the same as one not yet made.
            if (!e->is_alive()) return -4;
            e->myencounter = 74;
            e->sprite_index = eng::sprite_find("spr_zipcoil_hang_overworld");
            e->touchsprite = eng::sprite_find("spr_zipcoil_touch");
            e->radius = 1;
            e->pacetype = 13;
            e->chasetype = -1;
            e->alertskip = 1;
            e->offscreen_frozen = 0;
            e->increment = 2;
            e->amplitude = 160;
            // The phase starts one increment ahead and is wrapped below 360: a t0 of 370 becomes
            // 372, then 12. Setting y from it at once puts the enemy on its curve from the start.
            e->t = std::fmod(t0 + 2, 360.0);
            e->y = e->yy + 160 * eng::dsin(e->t);
            return e->id;
        };
        const double xs[5] = {520, 720, 920, 1120, 1320}, ts[5] = {270, 290, 310, 330, 350};
        for (int k = 0; k < 5; ++k) *coils[k] = wave(xs[k], 200, ts[k]);
        // Entrance 2 gets no sixth enemy; the solid block further down takes its place.
        if (global.entrance != 2) zipcoil6 = wave(2000, 360, 370);
    }
    if (p && p->x >= 1000 && p->y < 430 && global.flag[queenscreenmaze] == 0) global.flag[queenscreenmaze] = 1;
    if (global.flag[queenscreenmaze] == 1) ow::destroy_all("obj_npc_room");
    if (battle_on()) {
        for (double* c : coils)
            if (auto* e = eng::get<eng::Instance>(int(*c))) e->instance_destroy();
        spawn7 = 1;
    }
    if (global.entrance == 2 || global.flag[enc_queenscreenmaze] == 1) spawn7 = 1;
    // spawned is set either here or when the sixth enemy has come on screen, so a player who saw
    // the moving one does not get the standing block as well.
    if (spawned == 0 && spawn7 == 1) {
        auto* s = eng::instance_create<obj_solidblock>(2000, 362);
        s->sprite_index = eng::sprite_find("spr_zipcoil_hang_overworld");
        s->image_speed = 0.125;
        s->image_xscale = s->image_yscale = 2;
        s->visible = true;
        s->depth = 100000;
        zipcoil7 = s->id;
        spawned = 1;
    }
    if (auto* z6 = eng::get<eng::Instance>(int(zipcoil6)))
        if (on_screen(*z6)) spawned = hatflyaway = 1;
    // The hat flies off only if the sixth enemy was seen. An afterimage takes over the motion, and
    // clearing hat keeps this from repeating.
    if (spawned == 1 && hatflyaway == 1 && battle_on())
        if (auto* h = eng::get<eng::Instance>(int(hat))) {
            auto* f = eng::get<eng::Instance>(int(scr_afterimage(*h)));
            if (f) {
                f->set_vspeed(-16);
                f->set_hspeed(4);
                f->friction = 0.25;
            }
            h->instance_destroy();
            hat = -1;
        }
}

void obj_controller_dw_cyber_maze_queenscreen::draw() {
    // hatinit, not hat, guards the creation, since hat goes back to -1 after the fly-off and would
    // otherwise bring a new one.
    if (hatinit == 0) {
        obj_marker* h = scr_dark_marker(eng::world().room_width(), eng::world().room_height(),
                                        eng::sprite_find("spr_zipcoil_hat"));
        hat = h->id;
        hatinit = 1;
    }
    if (battle_on()) return;
    eng::Instance* h = eng::get<eng::Instance>(int(hat));
    if (!h) return;
    if (auto* z6 = eng::get<eng::Instance>(int(zipcoil6))) h->x = z6->x + 20, h->y = z6->y - 28;
    // Written last, so the block decides the hat's place if both carriers exist.
    if (auto* st = eng::get<eng::Instance>(int(zipcoil7))) h->x = st->x + 20, h->y = st->y - 28;
}

// ---- The city's first virus ----

void obj_ch2_tutorialPobaMaker::create() {
    haveivrana = 0;
    eng::with<obj_caterpillarchara>([&](obj_caterpillarchara& c) {
        if (c.name == "ivrana") haveivrana = 1;
    });
    const bool big1 = in_room("room_dw_city_big_1"), roadblock = in_room("room_dw_city_roadblock");
    makepoba = 1;
    // The two rooms share one flag, to which step() writes 1 for the big room and 2 otherwise. A
    // battle recorded in one room therefore stops the enemy from being made in the other.
    if (big1 && global.flag[virusmakerroom] == 2) makepoba = 0;
    if (roadblock && global.flag[virusmakerroom] == 1) makepoba = 0;
    if (global.flag[enc_firstvirus] != 0 && global.flag[enc_firstvirus] != 6) makepoba = 0;
    if (haveivrana == 0) makepoba = 0;
    if (makepoba == 0) {
        instance_destroy();
        return;
    }
    auto* e = eng::instance_create<obj_chaseenemy>(x, y);
    if (!e->is_alive()) return;
    e->myencounter = 73;
    e->sprite_index = eng::sprite_find(big1 ? "spr_pobapobaden_idle" : "spr_pobapobaden_bighitbox");
    e->image_xscale = e->image_yscale = 2;
    e->touchsprite = eng::sprite_find("spr_pobapobaden_touch");
    e->radius = 120;
    e->moveradius = 0;
    e->pacetype = 17;
    e->chasetype = 3;
    e->alertskip = 1;
    e->ignoresolid = 0;
    e->eraser = 0;
    e->extflag = std::string("tutPoba");
    e->encounterflag = enc_firstvirus;
    poba = e->id;
}

void obj_ch2_tutorialPobaMaker::step() {
    if (global.flag[virusmakerroom] == 0 && haveivrana == 1 && battle_on()) {
        // The flag is set before the temporary save so that the save can include it.
        global.flag[virusmakerroom] = in_room("room_dw_city_big_1") ? 1 : 2;
        scr_tempsave();
    }
}

// ---- Zinkat maze ----

void obj_dw_cyber_maze_zinkat_controller::create() {
    screenChangeTrigger = 0;
    if (global.flag[checkmark_zinkat] == 0) {
        auto* d = screen(440, 140, 3);
        d->zinkatcon = 999;
        dumbscreen = d->id;
    } else {
        auto* d = screen(440, 140, 0);
        d->sprite_index = eng::sprite_find("spr_zinkatStuckinWindow");
        d->image_speed = 0.25;
        d->zinkatcon = 999;
        d->extspawnflag = 999;
        dumbscreen = d->id;
        if (eng::Instance* r = ow::create_named("obj_readable_room1", 440, 140)) dumbread = r->id;
        // Starting at 2 tells draw() that the swap is already done, so it does not create a second
        // readable.
        screenChangeTrigger = 2;
    }
    auto* s1 = screen(440, 340, 9);
    s1->extspawnflag = 1;
    auto* s2 = screen(680, 540, 9);
    s2->extspawnflag = 2;
    zinkatscreen1 = s1->id;
    zinkatscreen2 = s2->id;
    const double outcome = global.flag[enc_zinkat_maze];
    if (outcome != 0) {
        s1->image_index = s2->image_index = 11;
        s1->zinkatcon = s2->zinkatcon = 4;
    }
    if (outcome == 2 || outcome == 3) {
        auto* a = eng::instance_create<obj_chaseenemy>(564, 386);
        a->pacetype = 21;
        enem1 = a->id;
        auto* b = eng::instance_create<obj_chaseenemy>(564, 586);
        b->pacetype = 22;
        enem2 = b->id;
        // Must follow the two creations, because it sets the flag and eraser on all chase enemies
        // present, these two included.
        eng::with<obj_chaseenemy>([](obj_chaseenemy& c) {
            c.touchflag = enc_zinkat_maze;
            c.eraser = 1;
        });
    }
}

void obj_dw_cyber_maze_zinkat_controller::draw() {
    // Handles the flag turning 1 during the visit: the stage goes 0, 1, 2 within a single draw and
    // then stays there.
    if (global.flag[checkmark_zinkat] == 1 && screenChangeTrigger == 0) screenChangeTrigger = 1;
    if (screenChangeTrigger == 1) {
        if (auto* d = eng::get<eng::Instance>(int(dumbscreen))) {
            d->sprite_index = eng::sprite_find("spr_zinkatStuckinWindow");
            d->image_speed = 0.25;
        }
        if (eng::Instance* r = ow::create_named("obj_readable_room1", 440, 140)) dumbread = r->id;
        screenChangeTrigger = 2;
    }
    if (battle_on())
        for (double s : {zinkatscreen1, zinkatscreen2})
            if (auto* z = eng::get<eng::Instance>(int(s))) {
                scr_afterimage(*z);
                z->instance_destroy();
            }
}

// ---- Virus maze ----

void obj_controller_dw_cyber_maze_pobaden::create() {
    if (global.flag[virusmazedone] != 0) {
        instance_destroy();
        return;
    }
    poba = 1;
}

void obj_controller_dw_cyber_maze_pobaden::step() {
    // The maze counts as done once no chase enemy is left. Clearing poba makes this a one-time
    // write.
    if (poba == 1 && !eng::exists<obj_chaseenemy>()) {
        poba = 0;
        global.flag[virusmazedone] = 1;
    }
}
