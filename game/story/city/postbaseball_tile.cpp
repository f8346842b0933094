/*
 * Works out each step whether the tile is down and compares that with the step before, so the
 * write by field name happens once per change. The target is looked up by type name each time; no
 * pointer is kept.
 */
#include "game/story/city/postbaseball_tile.h"

#include "engine/core/collision.h"
#include "engine/core/world.h"
#include "game/core/sound.h"
#include "game/cutscene/actor.h"
#include "game/overworld/caterpillar.h"
#include "game/overworld/obj_mainchara.h"
#include "game/overworld/ow_bridge.h"
#include "game/util/names.h"

VEL_REGISTER(obj_pushtile_room) {}

obj_pushtile_room::obj_pushtile_room() { sprite_index = spr("spr_pushtile_city"); }

void obj_pushtile_room::create() {
    depth = 900000;
    image_speed = 0;
    image_index = 0;
}

bool obj_pushtile_room::stood_on() {
    return eng::place_meeting<obj_mainchara>(*this, x, y) ||
           eng::place_meeting<obj_caterpillarchara>(*this, x, y) ||
           eng::place_meeting<obj_actor>(*this, x, y);
}

void obj_pushtile_room::step() {
    pushed = pushedoverride < 0 ? (stood_on() ? 1 : 0) : pushedoverride;
    // Both values start at 0, so nothing is written before the first press: with the defaults,
    // switch1con keeps its old value until then.
    if (pushed != rempushed) {
        eng::TypeInfo* t = eng::type_find(bossObject);
        eng::Instance* boss = t ? eng::world().find(*t, 0) : nullptr;
        if (pushed == 0) {
            if (boss) (void)boss->set_field(pushVariableName, pushVariableUp);
        } else {
            ow::sound(pushSound);
            if (boss) (void)boss->set_field(pushVariableName, pushVariableDown);
        }
    }
    // The latch overrides stood_on() from the next step on, so the release is never seen and
    // pushVariableUp is not written.
    if (pushType == 1 && pushed == 1) pushedoverride = 1;
    image_index = pushed;
    rempushed = pushed;
}
