// What the player finds examining the Queen's mansion: the two secret passages, the old
// machine's disks, the basement switch, the guests' doors, the last of the beds and the
// refreshment machine.
#include "engine/core/world.h"
#include "game/content/npc/obj_npc_room_animated.h"
#include "game/content/npc/obj_readable_room1.h"
#include "game/content/npc/talk_kit.h"
#include "game/core/flags.h"
#include "game/core/gamestart.h"
#include "game/items/items.h"
#include "game/overworld/ow_bridge.h"
#include "game/screen/screen_fx.h"
#include "game/state/globals.h"
#include "game/text/dialogue_table.h"
#include "game/text/msg.h"
#include "game/text/speaker.h"

using npc::by_id;
using npc::flag;
using npc::set_flag;
using namespace velflags;

namespace {
using Z = obj_readable_room1;

// Both secret passages use this. The new obj_shake is not kept, so the callers cannot adjust or
// stop it afterwards.
void jolt() { eng::instance_create<obj_shake>(0, 0); }

// Two kinds of zone in this room end up here, told apart by visibility and height. A hidden zone
// with y below 170 is the switch; a visible one, or one at 170 or more, gives the hint. Hidden at
// y = 160 opens the passage, hidden at y = 170 only talks.
ZoneEnd east_1f_e(Z& z) {
    scr_speaker("no_name");
    if (!z.visible && z.y < 170) {
        msgsetloc(0, "* (You found a secret switch and pressed it.)/",
                  "obj_readable_room1_slash_Other_10_line_1400_0");
        msgnextloc("* (Somewhere^1, something slid open.)/%",
                   "obj_readable_room1_slash_Other_10_line_1401_0");
        // The press reaches the room through con on its own object; the sound and the shake are
        // feedback and carry no state.
        npc::poke("obj_ch2_room_mansion_east_1f_e", "con", 1.0);
        ow::sound("snd_switch");
        jolt();
        // Set on the switch path alone, so a zone that only gave its hint is not marked.
        z.selfdestruct = true;
        return ZoneEnd::box;
    }
    msgsetloc(0, "* Psst^1. Every good house has a backdoor./",
              "obj_readable_room1_slash_Other_10_line_1402_0");
    msgnextloc("* This room has one too^1. Somewhere..^1. Look closely./%",
               "obj_readable_room1_slash_Other_10_line_1403_0");
    return ZoneEnd::box;
}

// Sets no text at all. The first visit triggers the room's object, and later visits only play the
// chime, with an argument that grows with the read count.
ZoneEnd east_1f_secret(Z& z) {
    // A zone can have a read count of 0 although the passage was already seen. Raising it to 1
    // sends such a visit to the chime branch, so the opening does not run a second time. The flag
    // is only read here, not set.
    if (flag(mansionsecretseen) == 1 && z.read == 0) z.read = 1;
    if (z.read == 0) {
        npc::poke("obj_ch2_room_mansion_east_1f_secret", "con", 1.0);
        jolt();
        ow::sound("snd_switch");
        ow::sound("snd_secret_chime");
    } else {
        // The last argument climbs with the read count and stops at 3: a count of 10 gives 2, a
        // count of 20 gives 3, and 50 still gives 3.
        ow::sound_x("snd_secret_chime", 1, z.read >= 20 ? 3 : 1 + z.read / 10);
    }
    // The return value below is still box, so skip is what keeps an empty box from opening after a
    // visit that set no text.
    z.skip = 1;
    return ZoneEnd::box;
}

// Zones left of x = 1400 are plain scenery. Beyond that, the reply depends on two key items and on
// salesmanprogress. The tests are separate ifs and not a chain, so more than one can run in a
// visit, and their order decides which text is set last.
ZoneEnd old_machine(Z& z) {
    scr_speaker("no_name");
    if (z.x < 1400) {
        msgsetloc(0, "* (Nothing interesting.)/%", "obj_readable_room1_slash_Other_10_line_1404_0");
        return ZoneEnd::box;
    }
    // The names stand for key items being held: empty is item 10, loaded is item 11. With neither
    // held, entry 1131 runs, but only while an obj_npc_room_animated exists. With item 10 alone
    // the reply is just dots. With item 11 and progress below 8, entry 1133 runs.
    const bool empty = scr_keyitemcheck(z, 10) != 0;
    const bool loaded = scr_keyitemcheck(z, 11) != 0;
    if (!empty && eng::exists<obj_npc_room_animated>()) by_id(z, 1131);
    if (empty && !loaded)
        msgsetloc(0, "* (..^1.)/%", "obj_readable_room1_slash_Other_10_line_1405_0");
    if (loaded && flag(salesmanprogress) < 8) by_id(z, 1133);
    // Runs after the item tests, so at progress 8 this text is written to index 0 last, whichever
    // items are held. The first reading gives the seven-line sequence, later ones the dots.
    if (flag(salesmanprogress) == 8) {
        if (z.read == 0) {
            msgsetloc(0, "* (You pressed a button.)/", "obj_readable_room1_slash_Other_10_line_1406_0");
            msgnextloc("* (You pressed another button.)/",
                       "obj_readable_room1_slash_Other_10_line_1407_0");
            msgnextloc("* (You pulled a lever.)/", "obj_readable_room1_slash_Other_10_line_1408_0");
            msgnextloc("* (You kicked the machine.)/", "obj_readable_room1_slash_Other_10_line_1409_0");
            msgnextloc("* (You whispered something nice to it.)/",
                       "obj_readable_room1_slash_Other_10_line_1410_0");
            msgnextloc("* (You kicked it again^1, nicely.)/",
                       "obj_readable_room1_slash_Other_10_line_1411_0");
            msgnextloc("* (The machine stays silent.)/%",
                       "obj_readable_room1_slash_Other_10_line_1412_0");
        } else {
            msgsetloc(0, "* (..^1.)/%", "obj_readable_room1_slash_Other_10_line_1413_0");
        }
    }
    return ZoneEnd::box;
}

ZoneEnd b_west_1f(Z&) {
    scr_speaker("no_name");
    msgsetloc(0, "* (The door won't open.)/%", "obj_readable_room1_slash_Other_10_line_1414_0");
    return ZoneEnd::box;
}

// A one-way switch. The first press plays the sound and sets basementswitch; since nothing here
// clears the flag, each later press takes the other branch and changes no state.
ZoneEnd b_west_2f(Z&) {
    if (flag(basementswitch) == 0) {
        ow::sound("snd_forcefield_off");
        msgsetloc(0, "* (It seems a forcefield switched off somewhere.)/%",
                  "obj_readable_room1_slash_Other_10_line_1415_0");
        set_flag(basementswitch, 1);
    } else {
        msgsetloc(0, "* (Nothing happened.)/%", "obj_readable_room1_slash_Other_10_line_1416_0");
    }
    return ZoneEnd::box;
}

ZoneEnd east_1f_a(Z&) {
    scr_speaker("no_name");
    msgsetloc(0, "* (\"PLEASE RESPECT THE POTTERY.\")/%", "obj_readable_room1_slash_Other_10_line_1417_0");
    return ZoneEnd::box;
}

ZoneEnd sunborn_hallway(Z& z) {
    by_id(z, 1189);
    return ZoneEnd::box;
}

// Every zone of the room before the fountain is its vending machine.
ZoneEnd prefountain(Z& z) {
    by_id(z, 1232);
    return ZoneEnd::box;
}

// The sign belongs only to zones tagged "shortcut". Any other zone in this room returns box
// without text from this handler.
ZoneEnd east_2f_transformed(Z& z) {
    if (npc::tagged(z.extflag, "shortcut")) {
        scr_speaker("noone");
        msgsetloc(0, "* (\"<- SHORTCUT TO THE FIRST FLOOR\")/%",
                  "obj_readable_room1_slash_Other_10_line_1418_0");
    }
    return ZoneEnd::box;
}

ZoneEnd projection(Z&) {
    scr_speaker("no_name");
    msgsetloc(0, "* (A video of a pillar of smoke rising into the sky.)/",
              "obj_readable_room1_slash_Other_10_line_1419_0");
    msgnextloc("* (You can't make out who filmed it.)/%", "obj_readable_room1_slash_Other_10_line_1420_0");
    return ZoneEnd::box;
}

// The companion's reaction is tied to the zone's own read count, not to a flag, so it depends on
// that count being kept between visits.
ZoneEnd dining3(Z& z) {
    if (z.read == 0) {
        scr_speaker("zunka");
        msgsetloc(0, "\\E0* Locked^1? Seriously?/", "obj_readable_room1_slash_Other_10_line_1421_0");
        msgnextloc("\\E1* We came all this way for an empty room?/%",
                   "obj_readable_room1_slash_Other_10_line_1422_0");
    } else {
        scr_speaker("no_name");
        msgsetloc(0, "* (The door is locked.)/%", "obj_readable_room1_slash_Other_10_line_1423_0");
    }
    return ZoneEnd::box;
}

// The sign follows the story and not the number of readings: at plot 119 it still shows the
// riddle, from 120 on the notice.
ZoneEnd darkbulb_1(Z&) {
    scr_speaker("no_name");
    if (global.plot < 120) {
        msgsetloc(0, "* (\"COVER THE FLOOR IN DARKNESS.\")/",
                  "obj_readable_room1_slash_Other_10_line_1424_0");
        msgnextloc("* (\"WHEN ALL IS DARK^1, THE WAY WILL OPEN.\")/%",
                   "obj_readable_room1_slash_Other_10_line_1425_0");
    } else {
        msgsetloc(0, "* (\"NOTICE: THE OTHER TWO PUZZLE ROOMS HAVE BEEN REMOVED.\")/",
                  "obj_readable_room1_slash_Other_10_line_1426_0");
        msgnextloc("* (\"WE APOLOGISE FOR THE CONVENIENCE.\")/%",
                   "obj_readable_room1_slash_Other_10_line_1427_0");
    }
    return ZoneEnd::box;
}

ZoneEnd darkbulb_2(Z&) {
    scr_speaker("no_name");
    msgsetloc(0, "* (\"STAFF ONLY.\")/%", "obj_readable_room1_slash_Other_10_line_1428_0");
    return ZoneEnd::box;
}

ZoneEnd darkbulb_3(Z&) {
    scr_speaker("no_name");
    msgsetloc(0, "* (\"TO ALL STAFF: WHOEVER LEFT THE LIGHTS ON WILL BE FOUND.\")/",
              "obj_readable_room1_slash_Other_10_line_1429_0");
    msgnextloc("* (\"AND THEN THEY WILL BE THE LIGHTS.\")/%",
               "obj_readable_room1_slash_Other_10_line_1430_0");
    return ZoneEnd::box;
}

ZoneEnd dining_storage(Z&) {
    scr_speaker("no_name");
    msgsetloc(0, "* (A grand table fit for a feast.)/", "obj_readable_room1_slash_Other_10_line_1431_0");
    msgnextloc("* (It seems to be missing a \\cYTHRONE\\c0 to go with it.)/%",
               "obj_readable_room1_slash_Other_10_line_1432_0");
    return ZoneEnd::box;
}

// One handler serves the whole row of furniture and picks the piece by x. Each band excludes its
// lower edge and includes its upper one, so x = 300 is the clothes and x = 301 the catalogues, and
// no position matches two bands. At 230 or less only the speaker is set.
ZoneEnd ivrana_room(Z& z) {
    scr_speaker("no_name");
    if (z.x > 230 && z.x <= 300) {
        msgsetloc(0, "* (Frilly clothes hang neatly in a row.)/",
                  "obj_readable_room1_slash_Other_10_line_1433_0");
        scr_anyface_next("zunka", 0);
        msgnextloc("* Huh^1. Didn't know she wore stuff like that./%",
                   "obj_readable_room1_slash_Other_10_line_1434_0");
    }
    if (z.x > 300 && z.x <= 430) {
        msgsetloc(0, "* (Printed catalogues of search results.)/",
                  "obj_readable_room1_slash_Other_10_line_1435_0");
        msgnextloc("* (\"How to be cool\"^1, \"How to be cool 2\"^1, \"Cool: how\".)/%",
                   "obj_readable_room1_slash_Other_10_line_1436_0");
    }
    if (z.x > 430 && z.x <= 570) {
        msgsetloc(0, "* (A calendar.)/", "obj_readable_room1_slash_Other_10_line_1437_0");
        msgnextloc("* (It has been stuck on the same date for a long time.)/%",
                   "obj_readable_room1_slash_Other_10_line_1438_0");
    }
    if (z.x > 570 && z.x <= 820) {
        // This bed must be marked before the check below, which also counts bed_e. Otherwise a
        // player who had already inspected the other four would need a second look to finish. It
        // is marked whether or not bedinspector is set.
        if (flag(bed_e) == 0) set_flag(bed_e, 1);
        const bool all = flag(bed_a) == 1 && flag(bed_zunka) == 1 && flag(bed_c) == 1 &&
                         flag(bed_dojo) == 1 && flag(bed_e) == 1;
        // Both conditions are needed: with all five beds marked but bedinspector not 1, the visit
        // still falls through to the ordinary entry 1195. Once both hold, the finishing text
        // returns on every later visit, while bedsall is written only if it is still 0.
        if (flag(bedinspector) == 1 && all) {
            if (flag(bedsall) == 0) set_flag(bedsall, 1);
            msgsetloc(0, "* (Ivrana's bed^1. Firm^1, tidy^1, and slightly over-pillowed.)/",
                      "obj_readable_room1_slash_Other_10_line_1439_0");
            msgnextloc("* (Every bed inspected^1. You are truly the BED INSPECTOR.)/",
                       "obj_readable_room1_slash_Other_10_line_1440_0");
            scr_anyface_next("zunka", "K");
            msgnextloc("* ..^1. Why do you keep touching beds?/%",
                       "obj_readable_room1_slash_Other_10_line_1441_0");
        } else {
            by_id(z, 1195);
        }
    }
    if (z.x > 820)
        msgsetloc(0, "* (A wardrobe.)/%", "obj_readable_room1_slash_Other_10_line_1442_0");
    return ZoneEnd::box;
}

// As with the shortcut sign, the zone's tag decides whether there is text; the position plays no
// part.
ZoneEnd mansion_traffic(Z& z) {
    if (npc::tagged(z.extflag, "trafficjam")) {
        scr_speaker("no_name");
        msgsetloc(0, "* (A traffic jam^1. The mice caused it.)/%",
                  "obj_readable_room1_slash_Other_10_line_1443_0");
    }
    return ZoneEnd::box;
}

// The view follows what is in the world at this moment, not a flag. A single live obj_chaseenemy
// gives the battered castle, and the peaceful text appears as soon as none are left.
ZoneEnd bridges(Z&) {
    scr_speaker("no_name");
    if (ow::type_has_instances("obj_chaseenemy"))
        msgsetloc(0, "* (A castle battered by battle.)/%", "obj_readable_room1_slash_Other_10_line_1444_0");
    else
        msgsetloc(0, "* (The castle stands at peace.)/%", "obj_readable_room1_slash_Other_10_line_1445_0");
    return ZoneEnd::box;
}

// Ties each room name to its handler. The handlers are local to this namespace, so a room gets its
// text only through its row here, and a renamed room needs its string changed too. Each handler in
// this table ends with ZoneEnd::box.
const npc::Block<Z, ZoneEnd> kBlocks[] = {
    {"room_dw_mansion_east_1f_e", east_1f_e},
    {"room_dw_mansion_east_1f_secret", east_1f_secret},
    {"room_dw_mansion_b_east_b", old_machine},
    {"room_dw_mansion_b_west_1f", b_west_1f},
    {"room_dw_mansion_b_west_2f", b_west_2f},
    {"room_dw_mansion_east_1f_a", east_1f_a},
    {"room_dw_mansion_sunborn_hallway", sunborn_hallway},
    {"room_dw_mansion_east_2f_transformed_new", east_2f_transformed},
    {"room_dw_mansion_prefountain", prefountain},
    {"room_dw_mansion_east_3f_projection", projection},
    {"room_dw_mansion_dining3", dining3},
    {"room_dw_mansion_darkbulb_1", darkbulb_1},
    {"room_dw_mansion_darkbulb_2", darkbulb_2},
    {"room_dw_mansion_darkbulb_3", darkbulb_3},
    {"room_dw_mansion_dining_storage", dining_storage},
    {"room_dw_mansion_ivrana_room", ivrana_room},
    {"room_dw_mansion_traffic", mansion_traffic},
    {"room_dw_mansion_bridges", bridges},
};
}  // namespace

// The table is the only thing this adds: zone, end and the returned bool pass straight through
// run_block.
bool examine_mansion(obj_readable_room1& self, ZoneEnd& end) {
    return npc::run_block(kBlocks, self, end);
}
