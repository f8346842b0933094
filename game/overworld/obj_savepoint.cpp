/*
 * Using the save point queues text that suits the room, refills HP at once and leaves the save
 * menu for later. The user event picks the lines by room, party, plot and side phase, creates a
 * dialoguer if there is something to say, and sets myinteract to 3. From then on step polls: once
 * that dialoguer is gone, or if there was none, it creates the menu and puts myinteract back to 0.
 * Text settings go through shared globals and message state, filled before the dialoguer is
 * created.
 */
#include "game/overworld/obj_savepoint.h"

#include <initializer_list>

#include "engine/core/world.h"
#include "game/core/flags.h"
#include "game/core/gamestart.h"
#include "game/state/globals.h"
#include "game/core/interact_states.h"
#include "game/core/sideb.h"
#include "game/core/user_events.h"
#include "game/overworld/ow_bridge.h"
#include "game/save/obj_savemenu.h"
#include "game/text/msg.h"
#include "game/text/obj_dialoguer.h"
#include "game/text/speaker.h"
#include "game/util/helpers.h"

VEL_REGISTER(obj_savepoint) {}

// talked restarts here, so it counts uses of this one instance, not of the whole game. mydialoguer
// starts at noone, so a first use without text leaves step no dialoguer to wait for.
void obj_savepoint::create() {
    myinteract = 0;
    talked = 0;
    mydialoguer = eng::noone;
    image_speed = 0.2;
    // Outside darkzone 1 the scale the instance came with is left alone.
    if (global.darkzone == 1) image_xscale = image_yscale = 2;
    scr_depth(*this);
    extflag = 0;
}

namespace {
// One localised line per entry; the keys are this event's and its line's.
struct Line {
    // Both pointers are borrowed. The callers here pass string literals, which outlive the call.
    const char* text;
    const char* key;
};
// List order is message order: the first entry is set at index 0 and the rest are added with
// msgnextloc. Because it starts at index 0 again, a second call in the same event begins a new
// text instead of adding to the first.
void spoken(std::initializer_list<Line> l) {
    scr_speaker("no_name");
    bool first = true;
    for (const Line& s : l) {
        if (first)
            msgsetloc(0, s.text, s.key);
        else
            msgnextloc(s.text, s.key);
        first = false;
    }
}
}  // namespace

void obj_savepoint::user_event(int n) {
    if (n != uev::interactable::talk) return;
    global.msc = 0;
    global.typer = global.darkzone == 1 ? 6 : 5;
    global.fc = 0;
    global.fe = 0;
    // Neither this event nor step sets this back.
    global.interact = interact::scene;
    // Silent until a branch below says otherwise, so a room without lines of its own still gets
    // the healing and the menu.
    nodialogue = 1;
    const eng::RoomData* rd = eng::world().room_data();
    static std::string room;  // kept: a room's name is longer than a short string
    if (room.capacity() < 64) room.reserve(64);
    // Without room data the name is empty and matches no room below; the use then continues as a
    // silent one.
    room.assign(rd ? std::string_view(rd->name) : std::string_view());
    double plot = global.plot;
    auto show = [&](std::initializer_list<Line> l) {
        nodialogue = 0;
        spoken(l);
    };
    if (room == "room_castle_town") {
        // This room sets its messages by index instead of going through show, so it has to clear
        // nodialogue itself. As in the other texts here, the last line ends in /% and the earlier
        // ones in a plain /.
        nodialogue = 0;
        if (!scr_havechar(3)) {
            msgsetloc(0, "* (The castle town hums around you.)/", "obj_savepoint_castle_town_0");
            msgsetloc(1, "* (Your new friends wait nearby.)/", "obj_savepoint_castle_town_1");
            msgsetloc(2, "* (You feel your determination return.)/%", "obj_savepoint_castle_town_2");
        } else {
            msgsetloc(0, "* (Akwen's castle stands proud over the town.)/", "obj_savepoint_castle_town_akwen_0");
            msgsetloc(1, "* (It fills you with determination.)/%", "obj_savepoint_castle_town_akwen_1");
        }
    }
    if (room == "room_dw_castle_area_2")
        show({{"* (The empty square echoes.)/", "obj_savepoint_area_2_0"},
              {"* (It fills you with determination.)/%", "obj_savepoint_area_2_1"}});
    if (room == "room_dw_castle_area_2_transformed") {
        // Below plot 200 the town speaks once per instance: at plot 150 the first use has talked 0
        // and shows text, the second has talked 1 and stays silent. From 200 on, the saved flag
        // decides instead of talked.
        if (plot < 200 && talked == 0)
            show({{"* (Your castle town is full of life.)/", "obj_savepoint_area_2t_0"},
                  {"* (It fills you with determination.)/%", "obj_savepoint_area_2t_1"}});
        else if (plot < 200)
            nodialogue = 1;
        else if (global.flag[lastsavelight] == 0) {
            show({{"* (The town has grown while you were away.)/", "obj_savepoint_area_2t_end_0"},
                  {"* (Everyone here is \\cRwaiting for you\\cW.)/", "obj_savepoint_area_2t_end_1"},
                  {"* (It fills you with determination.)/%", "obj_savepoint_area_2t_end_2"}});
            // Set after choosing the longer text, so later uses take the shorter one below, even
            // from a newly created save point.
            global.flag[lastsavelight] = 1;
        } else
            show({{"* (The town rests in the light.)/", "obj_savepoint_area_2t_later_0"},
                  {"* (It fills you with determination.)/%", "obj_savepoint_area_2t_later_1"}});
    }
    if (room == "room_dw_cyber_savepoint") {
        if (plot < 65)
            show({{"* (Music thumps somewhere far away.)/", "obj_savepoint_cyber_0"},
                  {"* (It fills you with determination.)/%", "obj_savepoint_cyber_1"}});
        else
            show({{"* (The field is quiet now.)/", "obj_savepoint_cyber_late_0"},
                  {"* (It fills you with determination.)/%", "obj_savepoint_cyber_late_1"}});
    }
    if (room == "room_dw_cyber_queen_boxing")
        show({{"* (The arcade machine glows. It fills you with determination.)/%",
               "obj_savepoint_boxing_0"}});
    if (room == "room_dw_cyber_musical_shop")
        show({{"* (Notes drift through the shop.)/", "obj_savepoint_music_shop_0"},
              {"* (It fills you with determination.)/%", "obj_savepoint_music_shop_1"}});
    if (room == "room_dw_city_entrance") {
        // Order matters: with members 2, 3 and 4 all present, the first test wins and the pair's
        // line is not used.
        if (scr_havechar(4))
            show({{"* (The city lights shine on Ivrana.)/", "obj_savepoint_city_ivrana_0"},
                  {"* (It fills you with determination.)/%", "obj_savepoint_city_ivrana_1"}});
        else if (scr_havechar(2) && scr_havechar(3))
            show({{"* (Zunka and Akwen argue about directions.)/", "obj_savepoint_city_pair_0"},
                  {"* (It fills you with determination.)/%", "obj_savepoint_city_pair_1"}});
        else
            show({{"* (The city's noise surrounds you.)/", "obj_savepoint_city_0"},
                  {"* (It fills you with determination.)/%", "obj_savepoint_city_1"}});
    }
    if (room == "room_dw_city_hacker") {
        if (scr_havechar(4))
            show({{"* (Ivrana peers at the screens.)/", "obj_savepoint_hacker_ivrana_0"},
                  {"* (It fills you with determination.)/%", "obj_savepoint_hacker_ivrana_1"}});
        else
            show({{"* (Screens flicker in the alley.)/", "obj_savepoint_hacker_0"},
                  {"* (It fills you with determination.)/%", "obj_savepoint_hacker_1"}});
    }
    if (room == "room_dw_city_savepoint") {
        if (plot < 100)
            show({{"* (Traffic roars past the alley.)/", "obj_savepoint_city_save_0"},
                  {"* (It fills you with determination.)/%", "obj_savepoint_city_save_1"}});
        else
            show({{"* (The alley is calm. It fills you with determination.)/%",
                   "obj_savepoint_city_save_late_0"}});
    }
    if (room == "room_dw_city_ulwick")
        show({{"* (Somewhere above, a puppet string creaks.)/", "obj_savepoint_ulwick_0"},
              {"* (It fills you with determination.)/%", "obj_savepoint_ulwick_1"}});
    if (room == "room_dw_mansion_sunborn_hallway")
        show({{"* (Portraits line the hallway.)/", "obj_savepoint_sunborn_0"},
              {"* (It fills you with determination.)/%", "obj_savepoint_sunborn_1"}});
    if (room == "room_dw_mansion_entrance")
        show({{"* (The mansion looms. It fills you with determination.)/%",
               "obj_savepoint_mansion_entrance_0"}});
    if (room == "room_dw_mansion_east_3f")
        show({{"* (Far below, something hums.)/", "obj_savepoint_east_3f_0"},
              {"* (It fills you with determination.)/%", "obj_savepoint_east_3f_1"}});
    if (room == "room_dw_mansion_acid_tunnel_exit")
        show({{"* (The air smells less of acid here.)/", "obj_savepoint_acid_exit_0"},
              {"* (It fills you with determination.)/%", "obj_savepoint_acid_exit_1"}});
    if (room == "room_dw_mansion_b_central") nodialogue = 1;

    double phase = scr_sideb_get_phase();
    // Any phase above 0 mutes the room text chosen above. The two checks below must come after
    // this line, since they clear nodialogue again and replace the queued lines with their own.
    if (phase > 0) nodialogue = 1;
    if (phase == 2 && scr_havechar(4)) {
        nodialogue = 0;
        spoken({{"* (Only silence answers you.)/%", "obj_savepoint_sideb_ivrana_0"}});
    }
    if (phase == 4 && room == "room_dw_castle_area_2_transformed") {
        nodialogue = 0;
        spoken({{"* (The town is very quiet.)/", "obj_savepoint_sideb_town_0"},
                {"* (It fills you with something.)/%", "obj_savepoint_sideb_town_1"}});
    }
    // This is the value step waits for. It is set with or without text, so both cases end in the
    // save menu.
    myinteract = 3;
    if (nodialogue == 0) mydialoguer = eng::instance_create<obj_dialoguer>(0, 0)->id;
    talked += 1;
    ow::sound("snd_power");
    // Runs over indexes 0 to 4 and only raises HP: 30 of 90 becomes 90, while 100 of 90 stays 100.
    for (size_t i = 0; i <= 4; ++i)
        if (global.hp[i] < global.maxhp[i]) global.hp[i] = global.maxhp[i];
}

void obj_savepoint::step() {
    // Clearing myinteract right after creating the menu keeps the next step from creating a second
    // one.
    if (myinteract == 3 && !i_ex(mydialoguer)) {
        eng::instance_create<obj_savemenu>(0, 0);
        myinteract = 0;
    }
}
