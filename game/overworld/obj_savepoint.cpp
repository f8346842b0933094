#include "game/overworld/obj_savepoint.h"

#include <initializer_list>

#include "engine/core/world.h"
#include "game/core/gamestart.h"
#include "game/core/globals.h"
#include "game/overworld/ow_audio.h"
#include "game/overworld/ow_bridge.h"

VEL_REGISTER(obj_savepoint) {
    f.add("talked", &obj_savepoint::talked);
    f.add("nodialogue", &obj_savepoint::nodialogue);
}

void obj_savepoint::create() {
    myinteract = 0;
    talked = 0;
    mydialoguer = eng::noone;
    image_speed = 0.2;
    if (global.darkzone == 1) image_xscale = image_yscale = 2;
    depth = ow::depth_of(*this);
    extflag = 0;
}

static void lines(std::initializer_list<const char*> l) {
    size_t k = 0;
    for (const char* s : l) global.msg[k++] = s;
}

void obj_savepoint::user_event(int n) {
    if (n != 0) return;
    global.msc = 0;
    global.typer = global.darkzone == 1 ? 6 : 5;
    global.fc = 0;
    global.fe = 0;
    global.interact = 1;
    nodialogue = 1;
    const eng::RoomData* rd = eng::world().room_data();
    std::string room = rd ? rd->name : "";
    double plot = global.plot;
    auto show = [&](std::initializer_list<const char*> l) {
        nodialogue = 0;
        lines(l);
    };
    if (room == "room_castle_town") {
        if (!scr_havechar(3))
            show({"* (The castle town hums around you.)/", "* (Your new friends wait nearby.)/",
                  "* (You feel your determination return.)/%"});
        else
            show({"* (Akwen's castle stands proud over the town.)/",
                  "* (It fills you with determination.)/%"});
    } else if (room == "room_dw_castle_area_2") {
        show({"* (The empty square echoes.)/", "* (It fills you with determination.)/%"});
    } else if (room == "room_dw_castle_area_2_transformed") {
        if (plot < 200 && talked == 0)
            show({"* (Your castle town is full of life.)/", "* (It fills you with determination.)/%"});
        else if (plot < 200)
            nodialogue = 1;
        else if (global.flag[469] == 0) {
            show({"* (The town has grown while you were away.)/",
                  "* (Everyone here is \\cRwaiting for you\\cW.)/",
                  "* (It fills you with determination.)/%"});
            global.flag[469] = 1;
        } else
            show({"* (The town rests in the light.)/", "* (It fills you with determination.)/%"});
    } else if (room == "room_dw_cyber_savepoint") {
        if (plot < 65)
            show({"* (Music thumps somewhere far away.)/", "* (It fills you with determination.)/%"});
        else
            show({"* (The field is quiet now.)/", "* (It fills you with determination.)/%"});
    } else if (room == "room_dw_cyber_queen_boxing") {
        show({"* (The arcade machine glows. It fills you with determination.)/%"});
    } else if (room == "room_dw_cyber_musical_shop") {
        show({"* (Notes drift through the shop.)/", "* (It fills you with determination.)/%"});
    } else if (room == "room_dw_city_entrance") {
        if (scr_havechar(4))
            show({"* (The city lights shine on Ivrana.)/", "* (It fills you with determination.)/%"});
        else if (scr_havechar(2) && scr_havechar(3))
            show({"* (Zunka and Akwen argue about directions.)/",
                  "* (It fills you with determination.)/%"});
        else
            show({"* (The city's noise surrounds you.)/", "* (It fills you with determination.)/%"});
    } else if (room == "room_dw_city_hacker") {
        if (scr_havechar(4))
            show({"* (Ivrana peers at the screens.)/", "* (It fills you with determination.)/%"});
        else
            show({"* (Screens flicker in the alley.)/", "* (It fills you with determination.)/%"});
    } else if (room == "room_dw_city_savepoint") {
        if (plot < 100)
            show({"* (Traffic roars past the alley.)/", "* (It fills you with determination.)/%"});
        else
            show({"* (The alley is calm. It fills you with determination.)/%"});
    } else if (room == "room_dw_city_ulwick" || room == "room_dw_mansion_sunborn_hallway" ||
               room == "room_dw_mansion_east_3f" || room == "room_dw_mansion_acid_tunnel_exit") {
        show({"* (You take a moment to rest.)/", "* (It fills you with determination.)/%"});
    } else if (room == "room_dw_mansion_entrance") {
        show({"* (The mansion looms. It fills you with determination.)/%"});
    }
    double phase = ow::sideb_phase();
    if (phase > 0) nodialogue = 1;
    if (phase == 2 && scr_havechar(4)) {
        nodialogue = 0;
        lines({"* (Only silence answers you.)/%"});
    }
    if (phase == 4 && room == "room_dw_castle_area_2_transformed") {
        nodialogue = 0;
        lines({"* (The town is very quiet.)/", "* (It fills you with something.)/%"});
    }
    myinteract = 3;
    if (nodialogue == 0) mydialoguer = ow_open_dialogue();
    talked += 1;
    ow::sound("snd_power");
    for (size_t i = 0; i <= 4; ++i)
        if (global.hp[i] < global.maxhp[i]) global.hp[i] = global.maxhp[i];
}

void obj_savepoint::step() {
    if (myinteract == 3 && !ow::alive_id(mydialoguer)) {
        ow::create_named("obj_savemenu", 0, 0);
        myinteract = 0;
    }
}
