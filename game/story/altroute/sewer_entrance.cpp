/*
 * Lets the manhole be examined and turns a climb into a room change. user_event() opens the
 * question, step() waits for its box to close, and con carries the descent from 1, the fade and
 * the sound, to 2, the countdown that ends by touching the hidden door.
 */
#include "game/story/altroute/sewer_entrance.h"

#include <vector>

#include "engine/core/world.h"
#include "game/core/flags.h"
#include "game/core/interact_states.h"
#include "game/core/user_events.h"
#include "game/overworld/doors.h"
#include "game/overworld/obj_mainchara.h"
#include "game/overworld/ow_bridge.h"
#include "game/screen/screen_fx.h"
#include "game/state/globals.h"
#include "game/text/dialogue_table.h"
#include "game/text/obj_dialoguer.h"
#include "game/util/helpers.h"
#include "game/util/names.h"

VEL_REGISTER(obj_weirdroute_sewerEntrance) {}

using namespace velflags;

obj_weirdroute_sewerEntrance::obj_weirdroute_sewerEntrance() { sprite_index = spr("spr_manhole"); }

void obj_weirdroute_sewerEntrance::create() {
    // The manhole opens only for a living route past the rival; until then the street's exit
    // below must stay out of reach.
    if (!(flag(sidebprogress) > 5 && flag(sidebfailed) == 0)) {
        instance_destroy();
        return;
    }
    image_index = 1;
    image_speed = 0;
    image_xscale = image_yscale = 2;
    depth = 9000800;
    extflag = 0.0;
}

void obj_weirdroute_sewerEntrance::user_event(int n) {
    if (n != 0) return;
    myinteract = 3;
    global.interact = interact::scene;
    global.typer = 5;
    global.fc = 0;
    global.msc = 1222;
    scr_text(*this, 1222);
    mydialoguer = d_make() ? 1 : -4;
}

void obj_weirdroute_sewerEntrance::step() {
    const bool box = eng::exists<obj_dialoguer>();
    if (myinteract == 3 && !box) {
        global.interact = interact::free;
        myinteract = 0;
        if (obj_mainchara* p = player()) p->onebuffer = 5;
    }
    if (con == 1 && !box) {
        // Has to come after the block above, which frees the player when the same box closes;
        // taking control back in the same frame keeps Vrell from walking about during the fade.
        global.interact = interact::scene;
        scr_fadeout(15);
        ow::sound(altroute::kLadderSound);
        timer = 0;
        con = 2;
    }
    if (con == 2 && ++timer >= altroute::kSewerDescent) {
        const double edge = eng::world().room_width();
        // Doors are gathered first and touched afterwards, so no door's event runs while the
        // instances are still being walked through.
        std::vector<obj_doorAny*> exits;
        eng::with<obj_doorAny>([&](obj_doorAny& d) {
            // In a room 1000 wide, a door at 1040 is taken and one at 960 is not.
            if (d.x > edge) exits.push_back(&d);
        });
        // A door already on its way ignores the touch.
        for (obj_doorAny* d : exits) d->user_event(uev::door::touch);
    }
}
