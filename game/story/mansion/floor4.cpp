#include "game/story/mansion/floor4.h"

#include "engine/core/collision.h"
#include "engine/core/world.h"
#include "game/core/flags.h"
#include "game/core/interact_states.h"
#include "game/core/sideb.h"
#include "game/core/view.h"
#include "game/hazards/chase_enemy.h"
#include "game/hazards/virus.h"
#include "game/overworld/markers.h"
#include "game/overworld/obj_mainchara.h"
#include "game/overworld/ow_bridge.h"
#include "game/state/globals.h"
#include "game/story/scene_frame.h"
#include "game/text/msg.h"

using namespace velflags;

VEL_REGISTER(obj_ch2_room_mansion_east_4f_b) {}

void obj_ch2_room_mansion_east_4f_b::create() {
    obj_marker* b = scr_dark_marker(200, 120, spr("spr_dw_mansion_bookcase"));
    b->depth = 850050;
    bookcase_left = b->id;
    // The carpet the coil waits for is an outline with no picture of its own.
    eng::with<obj_traffic_road_trigger>([](obj_traffic_road_trigger& t) {
        if (t.sprite_index < 0) t.sprite_index = spr("spr_solidblock");
        t.visible = false;
    });
    weretriggered = (flag(enc_east4fb) != 0 || scr_sideb_get_phase() >= 3) ? 3 : 0;
}

void obj_ch2_room_mansion_east_4f_b::alarm_event(int n) {
    if (n == 0) book_con += 1;
}

void obj_ch2_room_mansion_east_4f_b::step() {
    obj_mainchara* p = player();
    if (weretriggered == 0 && p && eng::instance_place<obj_traffic_road_trigger>(*p, p->x, p->y))
        weretriggered = 1;
    if (weretriggered == 1) {
        eng::instance_create<obj_chaseenemy>(camerax() + 652, 290);
        ow::sound("snd_b");
        weretriggered = 2;
    }
    // The right bookcase is read through this controller: it will not budge, and the
    // player gets control back once that is said.
    if (book_con == 1) {
        book_con = 2;
        global.interact = interact::scene;
        msgsetloc(0, "* (The bookcase is bolted to the wall.)/%", "obj_ch2_room_mansion_east_4f_b_slash_Step_0_gml_20_0");
        open_box();
    }
    if (book_con == 2 && no_box()) {
        book_con = -1;
        global.interact = interact::free;
    }
}
