/*
 * Runs three scripted spots as small state machines advanced in step(): con and, for the dumpster,
 * moss_con hold the stage, while alarm 0 and the closing of the open box let it move on. The tea
 * seller and the dumpster run their parent's step only while con is -1. The moss find starts when
 * the moss zone pokes moss_con to 1, then passes through found() and reactions() and, with party
 * member 2 along, to zunka_scene(). Whatever takes global.interact for a scene has to see it freed
 * again.
 */
#include "game/content/npc/city_objects.h"

#include "engine/base/diag.h"
#include "engine/core/world.h"
#include "game/content/npc/obj_readable_room1.h"
#include "game/content/npc/talk_kit.h"
#include "game/core/flags.h"
#include "game/core/gamestart.h"
#include "game/core/interact_states.h"
#include "game/core/sideb.h"
#include "game/core/sound.h"
#include "game/core/user_events.h"
#include "game/overworld/markers.h"
#include "game/overworld/ow_bridge.h"
#include "game/state/globals.h"
#include "game/text/dialogue_table.h"
#include "game/text/msg.h"
#include "game/text/obj_dialoguer.h"
#include "game/text/speaker.h"
#include "game/util/helpers.h"

using namespace velflags;
using npc::flag;

VEL_REGISTER(obj_npc_pitchel_tea) {}
VEL_REGISTER(obj_npc_dumpster) {}
VEL_REGISTER(obj_npc_city_cheese) {}

void zones_active(bool on) {
    const eng::TypeInfo& t = obj_readable_room1::static_type();
    if (on)
        eng::world().activate(t);
    else
        eng::world().deactivate(t);
}

// ---- The tea seller ----

obj_npc_pitchel_tea::obj_npc_pitchel_tea() { sprite_index = npc::spr("spr_npc_pitchel_pink"); }

void obj_npc_pitchel_tea::create() {
    // Gone with the other salesmen once Jubbert's story is over.
    if (flag(salesmanprogress) == 9) return instance_destroy();
    obj_npc_room::create();
    con = -1;
}

void obj_npc_pitchel_tea::step() {
    if (con == -1) obj_npc_room::step();
    if (con == 0 && !d_ex()) {
        // con goes to 1 before the event because user_event() opens the ordinary talk at -1 and
        // text 1079 otherwise; at 1 the test above cannot fire again while the box is up.
        con = 1;
        user_event(uev::interactable::talk);
    }
    if (con == 1 && !d_ex()) con = -1;
}

void obj_npc_pitchel_tea::user_event(int n) {
    if (n != uev::interactable::talk) return obj_npc_room::user_event(n);
    if (con == -1) return talk();
    follow_up_talk(1079);
}

// ---- The dumpster and the moss ----

obj_npc_dumpster::obj_npc_dumpster() {
    sprite_index = npc::spr("spr_cutscene_14_dumpster_closed");
}

void obj_npc_dumpster::create() {
    obj_npc_sign::create();
    con = -1;
    moss_con = -1;
    shine = -1;
    music_pause = -1;
    // These are two of the conditions under which city_moss() hands the find over, so the shine
    // marks moss that can still be found. Its id is kept so that found() can remove it.
    if (scr_sideb_get_phase() == 0 && flag(mossfound) == 0) {
        if (obj_marker* m = scr_dark_marker(134, 214, npc::spr("spr_shine"))) {
            scr_depth(*m);
            m->image_speed = 0.1;
            shine = m->id;
        }
    }
}

void obj_npc_dumpster::alarm_event(int n) {
    // Serves two steps of the find: found() sets 2 and reactions() sets 4, each with an alarm of
    // 30, and this turns them into the 3 and 5 that step() waits for.
    if (n == 0) moss_con += 1;
}

void obj_npc_dumpster::found() {
    moss_con = 2;
    alarm[0] = 30;
    if (auto* g = eng::get<eng::Instance>(int(shine))) g->instance_destroy();
    shine = -1;
    global.interact = interact::scene;
    global.msc = 0;
    global.typer = 6;
    global.fc = 0;
    npc::set_flag(mossfound, 1);
    scr_speaker("no_name");
    msgsetloc(0, "\\s0* (You found the \\cG[Moss]\\cW.)^9%%", "obj_npc_dumpster_slash_Step_0_gml_1_0");
    d_make();
    snd_play(snd_find("snd_great_shine"));
    snd_pause(global.currentsong[1]);
    music_pause = 100;
    // With the zones off, no press during the find can start another examine. step() brings them
    // back at moss_con 5 unless party member 2 is along.
    zones_active(false);
}

void obj_npc_dumpster::reactions() {
    moss_con = 4;
    alarm[0] = 30;
    const bool ate = flag(mosseaten) == 1, z = scr_havechar(2) != 0, i = scr_havechar(4) != 0;
    bool pages = false;
    if (ate) {
        scr_speaker("no_name");
        if (i)
            msgsetloc(0, "* (Your title was upgraded to \\cG[Moss Finder]\\cW.)/",
                      "obj_npc_dumpster_slash_Step_0_gml_2_0");
        else
            msgsetloc(0, "* (Your title was upgraded to \\cG[Moss Finder]\\cW.)/%",
                      "obj_npc_dumpster_slash_Step_0_gml_3_0");
        read += 1;
        pages = true;
    }
    // 10 holds the scene back until the box opened below has closed; with no pages to show, step()
    // reaches zunka_scene() within this same step.
    if (z) con = 10;
    if (i) {
        npc::set_flag(mossneutral, 1);
        // After the title page her line is appended; without that page it has to open the message
        // itself in slot 0.
        if (ate) {
            scr_anyface_next("ivrana", 1);
            msgnextloc("\\E1* ..^1. Why do you two look so pleased about moss?/%",
                       "obj_npc_dumpster_slash_Step_0_gml_4_0");
        } else {
            scr_speaker("ivrana");
            msgsetloc(0, "\\E1* ..^1. Why do you look so pleased about moss?/%",
                      "obj_npc_dumpster_slash_Step_0_gml_5_0");
        }
        read += 1;
        pages = true;
    }
    if (pages) {
        myinteract = 3;
        if (eng::Instance* d = d_make()) mydialoguer = d->id;
    } else if (!z) {
        // Nobody to react: the find's box was the whole of it.
        global.interact = interact::free;
        npc::player_onebuffer(5);
    }
}

void obj_npc_dumpster::zunka_scene() {
    con = -1;
    if (scr_havechar(2) == 0) return;
    npc::set_flag(mossenjoyer, 1);
    // The room's controller plays her delight and gives everything back at its end.
    if (!npc::poke("obj_ch2_room_city_moss", "con", 0.0)) {
        eng::report_not_built("obj_ch2_room_city_moss");
        zones_active(true);
        global.interact = interact::free;
        npc::player_onebuffer(5);
    }
    read += 1;
}

void obj_npc_dumpster::step() {
    if (con == -1) obj_npc_sign::step();
    if (con == 0 && !d_ex()) {
        con = 1;
        user_event(uev::interactable::talk);
    }
    if (con == 1 && !d_ex()) con = -1;
    if (music_pause > 0 && --music_pause == 0) snd_resume(global.currentsong[1]);
    if (moss_con == 1 && !d_ex()) found();
    // Needs both the alarm, which brings 3, and a closed box, so a player who lingers on the
    // find's text delays the reactions.
    if (moss_con == 3 && !d_ex()) reactions();
    if (con == 10 && !d_ex()) return zunka_scene();
    if (moss_con == 5) {
        moss_con = 99;
        if (scr_havechar(2) == 0) zones_active(true);
    }
}

void obj_npc_dumpster::user_event(int n) {
    if (n != uev::interactable::talk) return obj_npc_sign::user_event(n);
    if (con == -1) return talk();
    // The ring's price, in the salesman's box.
    global.interact = interact::scene;
    global.fc = 0;
    global.typer = 6;
    global.msc = 1171;
    scr_text(*this, 1171);
    myinteract = 3;
    mydialoguer = ow_open_dialogue();
    read += 1;
}

// ---- The cheese row ----

void obj_npc_city_cheese::create() {
    con = 0;
    if (flag(cheesemazecleared) != 0) {
        // Ten pieces from x 260 to x 800, at y 190 for even i and y 240 for odd.
        for (int i = 0; i < 10; ++i)
            ow::create_named("obj_mazecheese", 260 + 60 * i, i % 2 == 0 ? 190 : 240);
        if (scr_havechar(4) != 0) {
            global.interact = interact::scene;
            // The alarm takes con from 0 to 1 for the shout and later from 2 to 3 for the release.
            // Without party member 4 it is not set, so con rests at 0 and the input is not taken.
            alarm[0] = 30;
        }
    } else {
        eng::instance_create("obj_chaseenemy", 260, 180);
    }
}

void obj_npc_city_cheese::alarm_event(int n) {
    if (n == 0) con += 1;
}

void obj_npc_city_cheese::step() {
    if (con == 1) {
        con = 2;
        alarm[0] = 30;
        scr_speaker("ivrana");
        msgsetloc(0, "\\EE* VRELLLLLLLLLLLLLL!!!/%", "obj_npc_city_cheese_slash_Step_0_gml_1_0");
        d_make();
    }
    if (con == 3 && !d_ex()) {
        con = -1;
        global.interact = interact::free;
    }
}
