/*
 * Turns the player back with a line of text when they stray too far while global.plot is at 8.
 * step() alternates between con 1, which watches the position, and con 2, which waits for the box
 * to close, and holds global.interact at scene in between.
 */
#include "game/story/light/schoollobby.h"

#include "engine/assets/sprite_index.h"
#include "engine/core/world.h"
#include "game/core/find.h"
#include "game/state/globals.h"
#include "game/core/interact_states.h"
#include "game/overworld/markers.h"
#include "game/overworld/obj_mainchara.h"
#include "game/text/msg.h"
#include "game/text/obj_dialoguer.h"
#include "game/text/speaker.h"

VEL_REGISTER(obj_ch2_room_schoollobby) {}

void obj_ch2_room_schoollobby::create() {
    // The tint is a separate marker, so it remains when the check below destroys this object.
    if (global.plot >= 100) {
        obj_marker* s = scr_marker(0, 0, eng::sprite_find("spr_lw_sunset_overlay"));
        s->image_alpha = 0.4;
        s->depth = 2000;
    }
    con = 1;
    if (global.plot < 8 || global.plot >= 9) instance_destroy();
}

void obj_ch2_room_schoollobby::step() {
    obj_mainchara* p = eng::find<obj_mainchara>();
    if (!p) return;
    if (con == 1 && global.interact == interact::free) {
        back_up = p->y >= 345;
        back_right = p->x < 360;
        back_left = p->x > 600;
        if (back_up || back_right || back_left) {
            global.interact = interact::scene;
            global.msc = 0;
            global.typer = 5;
            global.fc = 0;
            scr_speaker("no_name");
            msgsetloc(0, "* (This doesn't seem like the way to the old classroom.)/%",
                      "obj_ch2_room_schoollobby_slash_Step_0_gml_8_0");
            eng::instance_create<obj_dialoguer>(0, 0);
            con = 2;
        }
    } else if (con == 2 && !eng::exists<obj_dialoguer>()) {
        // The flags were stored when the box opened. Six pixels clear the edge just crossed: y 345
        // becomes 339, x 359 becomes 365.
        if (back_up) p->y -= 6;
        if (back_right) p->x += 6;
        if (back_left) p->x -= 6;
        global.facing = 2;
        global.interact = interact::free;
        con = 1;
    }
}
