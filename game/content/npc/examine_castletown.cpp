// What the player finds examining the castle town and the cyber field: the beds that count
// towards the bed inspector's tour, the cliff's hidden prize and the field's secret switches.
#include "engine/core/world.h"
#include "game/content/npc/castletown_objects.h"
#include "game/content/npc/obj_npc_room.h"
#include "game/content/npc/obj_readable_room1.h"
#include "game/content/npc/talk_kit.h"
#include "game/core/flags.h"
#include "game/core/gamestart.h"
#include "game/overworld/ow_bridge.h"
#include "game/screen/screen_fx.h"
#include "game/state/globals.h"
#include "game/text/dialogue_table.h"
#include "game/text/msg.h"
#include "game/text/speaker.h"

using npc::by_id;
using npc::flag;
using npc::spr;
using namespace velflags;

// The Manual's stand in Vrell's castle room, or the trash can in its place: the same words
// whether the player reads the zone at its foot or the prop itself.
void castle_manual_stand_lines() {
    scr_speaker("no_name");
    // A value of 2 or more shows the trash can, 0 and 1 the stand. Either branch only fills the
    // message, starting at slot 0, and opens no box; the caller has to see to that, as
    // rooms_vrell() does by returning ZoneEnd::box.
    if (flag(manualtossed) >= 2) {
        msgsetloc(0, "* (A trash can.)/", "obj_readable_room1_slash_Other_10_line_1034_0");
        scr_anyface_next("akwen", 3);
        msgnextloc("* It's for my next manual^1, since you liked the last one so much./",
                   "obj_readable_room1_slash_Other_10_line_1035_0");
        msgnextloc("\\E2* ..^1. I'll write a better one./%",
                   "obj_readable_room1_slash_Other_10_line_1036_0");
    } else {
        msgsetloc(0, "* (A stand for the Manual.)/", "obj_readable_room1_slash_Other_10_line_1037_0");
        scr_anyface_next("akwen", 2);
        msgnextloc("* So you always know where to find it!/%",
                   "obj_readable_room1_slash_Other_10_line_1038_0");
    }
}

namespace {
using Z = obj_readable_room1;

using npc::in;
// Bed flags only ever rise.
void bed(int f) {
    // A flag that already holds something is left alone, so examining a bed twice changes nothing
    // and a value above 1 is not pulled back to 1.
    if (flag(f) == 0) npc::set_flag(f, 1);
}
// A switch: its sound and a jolt of the view, once.
void press_switch() {
    ow::sound("snd_switch");
    eng::instance_create<obj_shake>(0, 0);
}

ZoneEnd shop_door(Z& z) {
    msgsetloc(0, "* (A shop^1. It's shut^1, and there's nothing inside.)/%",
              "obj_readable_room1_slash_Other_10_line_1000_0");
    // The long text is already in slot 0 and this one replaces it from the second examine on. The
    // test has to come before the count is raised below, or the long text would never be seen.
    if (z.read >= 1) msgsetloc(0, "* (It's shut.)/%", "obj_readable_room1_slash_Other_10_line_1001_0");
    // Raises the count on every zone in the room, not just this one, so after one shop has been
    // tried the others answer with the short text as well.
    eng::with<Z>([](Z& other) { other.read += 1; });
    return ZoneEnd::box;
}

// The rubble text is written first as the answer for the whole cliff. Only a player standing
// between x 280 and 360, with plot at 10 or more, gets past it to the hole, whose pages then
// overwrite slot 0.
ZoneEnd west_cliff(Z& z) {
    scr_speaker("none");
    msgsetloc(0, "* (The rubble here is surprisingly well kept.)/",
              "obj_readable_room1_slash_Other_10_line_1005_0");
    msgnextloc("* (Someone must sweep it every day.)/%",
               "obj_readable_room1_slash_Other_10_line_1006_0");
    if (!in(npc::player_x(), 280, 360) || global.plot < 10) return ZoneEnd::box;
    // A reference into the global array, so the 3 assigned below stays there after the examine and
    // is not just a local choice.
    eng::Value& reward = global.tempflag[tempflags::jesterreward];
    // From plot 200 on, an unfinished salesman story forces 3, which fails the test for 1 or 2 and
    // leaves the hole empty. For example plot 200 with salesmanprogress 5 gives 3 whatever was
    // there before; with salesmanprogress 9 the stored value is kept.
    if (global.plot >= 200 && flag(salesmanprogress) < 9) reward = 3;
    // The slot may hold something other than a number; that counts as 0 and so also ends at the
    // empty hole.
    const double r = reward.is_number() ? reward.num() : 0;
    if (r == 1 || r == 2) {
        by_id(z, 1240);
        return ZoneEnd::box;
    }
    scr_speaker("no_name");
    msgsetloc(0, "* (There's a hole in the wall.)/", "obj_readable_room1_slash_Other_10_line_1007_0");
    msgnextloc("* (It's empty.)/%", "obj_readable_room1_slash_Other_10_line_1008_0");
    return ZoneEnd::box;
}

// One handler answers for the door and for the creatures standing about: the door's line is the
// default, and a zone wearing one of the sprites below replaces it. A new creature needs its own
// test here, or it will speak as the door.
ZoneEnd east_door(Z& z) {
    scr_speaker("none");
    msgsetloc(0, "* (The great door won't budge.)/%",
              "obj_readable_room1_slash_Other_10_line_1010_0");
    if (npc::looks(z, "spr_zinkat_idle_overworld")) {
        scr_speaker("no_name");
        msgsetloc(0, "* (A Zinkat that has lost its master^1. It looks at you hopefully.)/%",
                  "obj_readable_room1_slash_Other_10_line_1011_0");
    }
    if (npc::looks(z, "spr_nibbet_idle")) {
        scr_speaker("no_name");
        msgsetloc(0, "* Squeak./%", "obj_readable_room1_slash_Other_10_line_1012_0");
    }
    if (npc::looks(z, "spr_npc_clikkit")) {
        scr_speaker("no_name");
        msgsetloc(0, "* Happy clik-day to kit!/%", "obj_readable_room1_slash_Other_10_line_1013_0");
    }
    if (npc::looks(z, "spr_traffic_car_side_legs_small_left")) {
        ow::sound("snd_car_honk");
        // The car answers with its honk alone. Slot 0 still holds the great door's line at this
        // point, so skip is what marks this examine as having no words.
        z.skip = 1;
    }
    return ZoneEnd::box;
}

// The zone's place picks the words: y 220 separates two rows, and x picks the thing within a row.
// For example x 360 with y 200 gives text 430, while x 360 with y 300 gives the buried thing. The
// tests follow one another instead of forming a chain, so their ranges have to stay apart for a
// zone to get a single text.
ZoneEnd hoxby_room(Z& z) {
    if (z.y <= 220) {
        if (z.x < 200) {
            // The test is for any obj_npc_room in the room, not for Hoxby in particular, so
            // another resident of that type would also bring on this talk.
            if (eng::exists<obj_npc_room>()) {
                scr_speaker("hoxby");
                msgsetloc(0, "\\E1* Isn't this room the best?/",
                          "obj_readable_room1_slash_Other_10_line_1015_0");
                msgnextloc("\\E2* And a bed all my own!/",
                           "obj_readable_room1_slash_Other_10_line_1016_0");
                msgnextloc("\\E3* I never had my own bed before!/",
                           "obj_readable_room1_slash_Other_10_line_1017_0");
                scr_anyface_next("akwen", "K");
                msgnextloc("* Then whose bed did you sleep in?/",
                           "obj_readable_room1_slash_Other_10_line_1018_0");
                scr_anyface_next("hoxby", 3);
                msgnextloc("* The old one was the dog's^1. He didn't mind!/%",
                           "obj_readable_room1_slash_Other_10_line_1019_0");
            } else {
                scr_speaker("no one");
                msgsetloc(0, "* (Hoxby's bed^1. Nobody is in it.)/%",
                          "obj_readable_room1_slash_Other_10_line_1020_0");
            }
            // Counted on both branches: the bed is marked as seen whether or not its owner is at
            // home.
            bed(bed_c);
        }
        if (in(z.x, 300, 350))
            msgsetloc(0, "* (A hole in the floor.)/%",
                      "obj_readable_room1_slash_Other_10_line_1021_0");
        if (in(z.x, 350, 400)) by_id(z, 430);
        if (z.x >= 400)
            msgsetloc(0, "* (A digging tool^1. Well used.)/%",
                      "obj_readable_room1_slash_Other_10_line_1022_0");
    } else {
        if (z.x < 200) {
            msgsetloc(0, "* (You found some foreign coins in the dirt.)/",
                      "obj_readable_room1_slash_Other_10_line_1023_0");
            msgnextloc("* (They're no good here.)/%", "obj_readable_room1_slash_Other_10_line_1024_0");
        }
        if (in(z.x, 250, 320))
            msgsetloc(0, "* (Another hole.)/%", "obj_readable_room1_slash_Other_10_line_1025_0");
        if (z.x > 320)
            msgsetloc(0, "* (Something is buried in the ground here.)/%",
                      "obj_readable_room1_slash_Other_10_line_1026_0");
    }
    return ZoneEnd::box;
}

// The furniture is told apart by x, and where x overlaps also by y: the bed takes x 390 to 500 and
// the moss everything past 450. At x 470, y 200 is the bed and y 400 the moss. Between y 280 and y
// 360 neither answers there, and the zone adds no text.
ZoneEnd rooms_vrell(Z& z) {
    if (in(z.x, 150, 200)) {
        scr_speaker("no_name");
        msgsetloc(0, "* (A wardrobe full of clothes in your size.)/",
                  "obj_readable_room1_slash_Other_10_line_1030_0");
        msgnextloc("* (All of them are the same shirt.)/%",
                   "obj_readable_room1_slash_Other_10_line_1031_0");
    }
    if (in(z.x, 200, 280)) {
        scr_speaker("no_name");
        msgsetloc(0, "* (An empty shelf.)/", "obj_readable_room1_slash_Other_10_line_1032_0");
        msgnextloc("* (It's waiting for something.)/%", "obj_readable_room1_slash_Other_10_line_1033_0");
    }
    if (in(z.x, 310, 390)) castle_manual_stand_lines();
    if (in(z.x, 390, 500) && z.y < 280) {
        scr_speaker("no_name");
        if (flag(bedinspector) == 1) {
            msgsetloc(0, "* (You inspect the bed with a professional eye.)/",
                      "obj_readable_room1_slash_Other_10_line_1039_0");
            msgnextloc("* (Firm corners^1. Fair pillows^1. It passes.)/%",
                       "obj_readable_room1_slash_Other_10_line_1040_0");
        } else {
            msgsetloc(0, "* (Your bed.)/", "obj_readable_room1_slash_Other_10_line_1041_0");
            msgnextloc("* (It's so soft you could sink into it.)/%",
                       "obj_readable_room1_slash_Other_10_line_1042_0");
        }
        // Runs after either wording, so the bed is marked even when the inspector's title has
        // already been earned.
        bed(bed_a);
    }
    if (z.x > 450 && z.y > 360) {
        scr_speaker("no_name");
        if (scr_havechar(2) != 0) {
            // This page ends in a bare slash because Zunka's remark follows it; the version
            // without her closes with a percent sign. Swapping the two would cut her off or leave
            // the message without its end.
            msgsetloc(0, "* (Decorative moss.)/", "obj_readable_room1_slash_Other_10_line_1043_0");
            scr_anyface_next("zunka", "K");
            msgnextloc("* ..^1. Lucky moss./%", "obj_readable_room1_slash_Other_10_line_1044_0");
        } else {
            msgsetloc(0, "* (Decorative moss.)/%", "obj_readable_room1_slash_Other_10_line_1045_0");
        }
    }
    return ZoneEnd::box;
}

ZoneEnd rooms_zunka(Z& z) {
    if (in(z.x, 140, 250)) {
        scr_speaker("zunka");
        msgsetloc(0, "\\E2* Check it out^1. Spikes./", "obj_readable_room1_slash_Other_10_line_1050_0");
        msgnextloc("\\EA* Finally a bed that fights back./",
                   "obj_readable_room1_slash_Other_10_line_1051_0");
        msgnextloc("\\E2* I'm gonna sleep great./%", "obj_readable_room1_slash_Other_10_line_1052_0");
        bed(bed_zunka);
    }
    if (in(z.x, 250, 315)) {
        scr_speaker("zunka");
        // The list of belongings is told while this zone's own count is 0; afterwards she only
        // guards her snacks. Nothing here raises the count, so the handler relies on its being
        // done outside.
        if (z.read == 0) {
            msgsetloc(0, "\\E7* That's where I keep my stuff./",
                      "obj_readable_room1_slash_Other_10_line_1053_0");
            msgnextloc("\\E7* Bottle caps^1, a cool rock^1, half a sandwich.../",
                       "obj_readable_room1_slash_Other_10_line_1054_0");
            msgnextloc("\\E7* A sock that isn't mine./", "obj_readable_room1_slash_Other_10_line_1055_0");
            msgnextloc("\\E2* Don't ask about the sock./%",
                       "obj_readable_room1_slash_Other_10_line_1056_0");
        } else {
            msgsetloc(0, "\\E5* Hands off my snacks./%", "obj_readable_room1_slash_Other_10_line_1057_0");
        }
    }
    if (in(z.x, 340, 430)) {
        scr_speaker("akwen");
        msgsetloc(0, "\\E0* I left a copy of the Manual here for you^1, Zunka./",
                  "obj_readable_room1_slash_Other_10_line_1058_0");
        msgnextloc("\\E2* For light reading!/", "obj_readable_room1_slash_Other_10_line_1059_0");
        scr_anyface_next("zunka", "L");
        msgnextloc("\\EL* Light reading^1, huh./", "obj_readable_room1_slash_Other_10_line_1060_0");
        msgnextloc("\\E2* I'll use it when I can't sleep./%",
                   "obj_readable_room1_slash_Other_10_line_1061_0");
    }
    if (in(z.x, 430, 500)) {
        scr_speaker("no_name");
        msgsetloc(0, "* (A drawer of clothes.)/", "obj_readable_room1_slash_Other_10_line_1062_0");
        msgnextloc("* (Every piece has spikes on it.)/", "obj_readable_room1_slash_Other_10_line_1063_0");
        scr_anyface_next("zunka", 2);
        msgnextloc("* Dangerous AND fashionable./%", "obj_readable_room1_slash_Other_10_line_1064_0");
    }
    return ZoneEnd::box;
}

// Three signs along one corridor, told apart by x alone. The ranges lie far from each other, so at
// most one matches; a zone between them, say at x 500, gets no text from here.
ZoneEnd castle_1f(Z& z) {
    if (in(z.x, 350, 450))
        msgsetloc(0, "* (LIVING QUARTERS^1, upstairs.)/%",
                  "obj_readable_room1_slash_Other_10_line_1070_0");
    if (in(z.x, 570, 680))
        msgsetloc(0, "* (The door is locked.)/%", "obj_readable_room1_slash_Other_10_line_1071_0");
    if (in(z.x, 950, 1050))
        msgsetloc(0, "* (BAD GUYS' QUARTERS^1, basement.)/%",
                  "obj_readable_room1_slash_Other_10_line_1072_0");
    return ZoneEnd::box;
}

ZoneEnd castle_2f(Z& z) {
    // Leaves early for zones outside this stretch, so the first-time talk cannot be used up or
    // shown by another zone on the floor.
    if (!in(z.x, 1040, 1150)) return ZoneEnd::box;
    if (z.read == 0) {
        scr_speaker("zunka");
        msgsetloc(0, "\\EA* So what's up on the higher floors?/",
                  "obj_readable_room1_slash_Other_10_line_1075_0");
        scr_anyface_next("akwen", 2);
        msgnextloc("* Oh^1, lots of things!/", "obj_readable_room1_slash_Other_10_line_1076_0");
        scr_anyface_next("zunka", 2);
        msgnextloc("* Like your room^1, full of frilly pillows?/",
                   "obj_readable_room1_slash_Other_10_line_1077_0");
        scr_anyface_next("akwen", "Q");
        msgnextloc("* They are not frilly^1. They are ruffled./",
                   "obj_readable_room1_slash_Other_10_line_1078_0");
        scr_anyface_next("zunka", 2);
        msgnextloc("* Heh^1. Frilly./%", "obj_readable_room1_slash_Other_10_line_1079_0");
    } else {
        scr_speaker("akwen");
        msgsetloc(0, "\\EG* Sorry^1, the upper floors aren't finished yet./%",
                  "obj_readable_room1_slash_Other_10_line_1080_0");
    }
    return ZoneEnd::box;
}

ZoneEnd transformed(Z& z) {
    if (in(z.x, 1050, 1080) && z.y >= 760) {
        scr_speaker("no_name");
        msgsetloc(0, "* (WELCOME TO THE BAKERY!)/", "obj_readable_room1_slash_Other_10_line_1085_0");
        msgnextloc("* (OUR CHEFS ARE THE FINEST IN ANY WORLD!)/%",
                   "obj_readable_room1_slash_Other_10_line_1086_0");
    }
    return ZoneEnd::box;
}

// The counter has two places, the chef's from x 200 to 300 and the smith's from 300 to 400. The
// handler first finds out whether anyone is there, then drops its own claim on the talk and starts
// the other's. Elsewhere, or with nobody there, it returns box and adds no words.
ZoneEnd restaurant(Z& z) {
    const bool chef = in(z.x, 200, 300), smith = in(z.x, 300, 400);
    if (!chef && !smith) return ZoneEnd::box;
    // The counter hands the talk to whoever stands behind it; with nobody there it stays a
    // counter, so control is never left with a talk that will not come.
    const int look = spr("spr_hoxby_lt_mustache");
    bool there = false;
    // The chef is an ordinary room resident known only by his sprite, so every resident has to be
    // looked at; the smith has a type of his own and its existence is enough.
    if (chef)
        eng::with<obj_npc_room>([&](const obj_npc_room& n) { there = there || n.sprite_index == look; });
    else
        there = ow::type_has_instances("obj_npc_hammerguy");
    if (!there) return ZoneEnd::box;
    // Cleared before the talk starts and paired with ZoneEnd::left below: from here the resident
    // runs the talk, and this zone must not go on as if the box were its own.
    z.myinteract = 0;
    if (chef)
        eng::with<obj_npc_room>([look](obj_npc_room& n) {
            if (n.sprite_index == look) n.talk();
        });
    else
        ow::user_event_all("obj_npc_hammerguy", 0);
    return ZoneEnd::left;
}

ZoneEnd dojo(Z&) {
    scr_speaker("no_name");
    msgsetloc(0, "* (A bed big enough for three heads.)/%",
              "obj_readable_room1_slash_Other_10_line_1090_0");
    bed(bed_dojo);
    return ZoneEnd::box;
}

ZoneEnd cafe(Z&) {
    scr_speaker("no_name");
    msgsetloc(0, "* (A jukebox^1. It's broken.)/%", "obj_readable_room1_slash_Other_10_line_1092_0");
    return ZoneEnd::box;
}

// A forcefield switch: once pressed, there is nothing more to it.
ZoneEnd field_switch(int f) {
    // The flag is the only memory of the press. While it is 1 there is no sound and no jolt, just
    // the dull answer; any other value counts as not yet pressed.
    if (flag(f) == 1) {
        msgsetloc(0, "* (Nothing happened.)/%", "obj_readable_room1_slash_Other_10_line_1100_0");
        return ZoneEnd::box;
    }
    press_switch();
    msgsetloc(0, "* (You pressed a switch^1. It seems a forcefield switched off.)/%",
              "obj_readable_room1_slash_Other_10_line_1101_0");
    // Set in the same call as the press, so a second examine lands in the branch above. Callers
    // choose the flag, which lets one body serve the switches of different rooms.
    npc::set_flag(f, 1);
    return ZoneEnd::box;
}

ZoneEnd battle_maze_2(Z& z) {
    // Wakes the room's controller on the zone's first examine only. This goes by the zone's count
    // and not by the switch's flag, so it also happens when the switch was already pressed
    // earlier.
    if (z.read == 0) {
        // The two tests overlap on purpose of their numbers: y 100 starts only northcon, y 400
        // only southcon, and y 250 starts both.
        if (z.y > 150) npc::poke("obj_ch2_room_cyber_battle_maze_2", "southcon", 1);
        if (z.y < 370) npc::poke("obj_ch2_room_cyber_battle_maze_2", "northcon", 1);
    }
    return field_switch(mazeswitch2);
}

// Pairs a room's name with the function that answers for its zones. The functions are local to
// this namespace, so one without a row here is never reached, and a misspelt room name would
// silently leave its zones without these texts. Two rooms may share a function, as the shop doors
// do.
const npc::Block<Z, ZoneEnd> kBlocks[] = {
    {"room_castle_town", shop_door},
    {"room_dw_castle_area_2", shop_door},
    {"room_dw_castle_west_cliff", west_cliff},
    {"room_dw_castle_east_door", east_door},
    {"room_cc_hoxby", hoxby_room},
    {"room_dw_castle_rooms_vrell", rooms_vrell},
    {"room_dw_castle_rooms_zunka", rooms_zunka},
    {"room_dw_akwen_castle_1f", castle_1f},
    {"room_dw_akwen_castle_2f", castle_2f},
    {"room_dw_castle_area_2_transformed", transformed},
    {"room_dw_castle_restaurant", restaurant},
    {"room_dw_castle_dojo", dojo},
    {"room_dw_castle_cafe", cafe},
    {"room_dw_cyber_battle_maze_2", battle_maze_2},
    {"room_dw_cyber_zinkat_battle",
     [](Z&) {
         // Follows the same course as field_switch() but stays separate because the first press
         // has its own words; the answer to a later press shares its text key.
         if (flag(zinkat_switch) == 1) {
             msgsetloc(0, "* (Nothing happened.)/%", "obj_readable_room1_slash_Other_10_line_1100_0");
             return ZoneEnd::box;
         }
         press_switch();
         msgsetloc(0, "* (You found a hidden switch and pressed it!)/%",
                   "obj_readable_room1_slash_Other_10_line_1102_0");
         npc::set_flag(zinkat_switch, 1);
         return ZoneEnd::box;
     }},
    {"room_dw_cyber_pobapobaden_fight",
     [](Z&) { return field_switch(keyboard2solved); }},
    {"room_dw_cyber_keyboard_puzzle_1",
     [](Z&) {
         // Below plot 100 this adds no text and leaves the zone with whatever it already had.
         if (global.plot >= 100) {
             msgsetloc(0, "* (Whiffel's screen^1. Whiffel is no longer in it.)/",
                       "obj_readable_room1_slash_Other_10_line_1105_0");
             msgnextloc("* (Only a smudge where his nose pressed the glass.)/%",
                        "obj_readable_room1_slash_Other_10_line_1106_0");
         }
         return ZoneEnd::box;
     }},
    {"room_dw_cyber_maze_zinkat",
     [](Z&) {
         if (flag(checkmark_zinkat) == 1)
             msgsetloc(0, "* (The Zinkat is stuck in the screen.)/%",
                       "obj_readable_room1_slash_Other_10_line_1107_0");
         else
             msgsetloc(0, "* (The Zinkat is stuck in the screen^1. Purr-haps forever.)/%",
                       "obj_readable_room1_slash_Other_10_line_1108_0");
         return ZoneEnd::box;
     }},
};
}  // namespace

// The way in for the zones: self is the zone being examined, and end receives the handler's
// answer, which tells the zone whether a box is to follow or the talk has been taken over. The
// result is run_block's own.
bool examine_castletown(obj_readable_room1& self, ZoneEnd& end) {
    return npc::run_block(kBlocks, self, end);
}
