#include "game/devtools/debug_stubs.h"

#include <cmath>

#include "engine/base/mathx.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/platform/platform.h"
#include "game/core/gamestart.h"
#include "game/state/globals.h"
#include "game/core/interact_states.h"
#include "game/cutscene/actor.h"
#include "game/overworld/caterpillar.h"
#include "game/overworld/obj_mainchara.h"

VEL_REGISTER(obj_debug_ballooner) {}
VEL_REGISTER(obj_debug_drawInput) {}
VEL_REGISTER(obj_debug_smallfacetester) {}
VEL_REGISTER(obj_debug_xy) {}
VEL_REGISTER(obj_debug_color) {}
VEL_REGISTER(obj_debug_tuxlet) {}
VEL_REGISTER(obj_debug_battle) {}
VEL_REGISTER(obj_debug_windows) {}
VEL_REGISTER(obj_debug_sprite_catalog) {}
VEL_REGISTER(obj_pello_debug) {}
VEL_REGISTER(obj_debugProfiler) {}
VEL_REGISTER(obj_event_manager_debug) {}
VEL_REGISTER(obj_kvl_debug_failsafe) {}
VEL_REGISTER(obj_caterpillarchara_free) {}

void obj_kvl_debug_failsafe::step() {
    if (eng::platform_is_debug_run()) {
        // x serves as the step counter: xstart + 1 to + 3 return, and + 4 goes on to leave.
        x += 1;
        if (x <= xstart + 3) return;
    }
    instance_destroy();
    eng::World& w = eng::world();
    const int next = w.rooms().next(w.room());
    // A negative number means no room follows, and then the current room simply stays.
    if (next >= 0) w.goto_room(next);
}

void obj_caterpillarchara_free::step() {
    obj_actor* actor = static_cast<obj_actor*>(eng::world().find_id(int(zunid)));
    eng::Instance* follower = eng::world().find_id(int(caterpillarid));
    if (con == 0) {
        if (global.interact != interact::free || !eng::keyboard_check_pressed(eng::vk_a + ('B' - 'A')) || scr_debug() == 0) return;
        obj_caterpillarchara* z = nullptr;
        eng::with<obj_caterpillarchara>([&](obj_caterpillarchara& c) {
            if (!z && c.name == "zunka") z = &c;
        });
        if (!z) {
            instance_destroy();
            return;
        }
        // The follower is hidden, not destroyed, because its position is where the walk has to
        // end.
        z->visible = false;
        caterpillarid = z->id;
        obj_actor* a = eng::world().create<obj_actor>(z->x, z->y);
        scr_set_facing_sprites(*a, eng::Value("zunka"));
        a->sprite_index = int(a->rsprite);
        zunid = a->id;
        con = 1;
        timer = overalltimer = 0;
        a->set_direction(0);
        return;
    }
    if (!actor) return;
    if (global.interact != interact::free) {
        // Both timers stand still too, so an interruption does not shorten the square.
        actor->fake_speed = 0;
        return;
    }
    if (con == 1) {
        const double bx = actor->x, by = actor->y;
        scr_move_step_solids_direction(*actor, 4, actor->direction());
        actor->fake_direction = actor->direction();
        // Speed comes from the distance really covered, so it drops to 0 against a solid.
        actor->fake_speed = eng::point_distance(bx, by, actor->x, actor->y);
        timer += 1;
        overalltimer += 1;
        // 30 steps of 4 make a side of up to 120 pixels. Four sides take 120 steps, and the last
        // turn wraps 270 + 90 back to 0.
        if (timer >= 30) {
            timer = 0;
            actor->set_direction(std::fmod(actor->direction() + 90, 360));
        }
        if (overalltimer >= 120) con = 2;
    } else if (con == 2 && follower) {
        const double dir = eng::point_direction(actor->x, actor->y, follower->x, follower->y);
        const double bx = actor->x, by = actor->y;
        scr_move_step_solids_direction(*actor, 8, dir);
        actor->fake_direction = dir;
        actor->fake_speed = eng::point_distance(bx, by, actor->x, actor->y);
        // The limit of 12 is wider than one step of 8, so the actor cannot keep jumping over its
        // goal.
        if (std::abs(actor->x - follower->x) + std::abs(actor->y - follower->y) < 12) {
            actor->instance_destroy();
            follower->visible = true;
            con = 0;
            instance_destroy();
        }
    }
}
