// What the player finds examining the town's streets and its older buildings.
#include "game/text/dialogue_table.h"
#include "game/content/npc/obj_readable_room1.h"
#include "game/content/npc/talk_kit.h"
#include "game/core/flags.h"
#include "game/core/gamestart.h"
#include "game/state/globals.h"
#include "game/overworld/ow_bridge.h"
#include "game/text/msg.h"
#include "game/text/speaker.h"

namespace {
using Z = obj_readable_room1;

using npc::by_id;
using npc::zunka;
// Kept apart from the text so that a branch can knock once and still have its message replaced by
// narrower tests further down, as the doors of room_town_mid do.
void knock() { ow::sound("snd_knock"); }

// Each entry pairs a room name with a handler that picks its text from the position of the
// examined zone z. The tests inside a handler are mostly independent ifs, not an else chain, so
// several can pass for one zone. Every msgsetloc(0, ...) starts the text over at slot 0, and the
// last one to run decides what is shown. Broad tests therefore have to stand before narrow ones;
// reordering them changes the text. A page with another after it ends in "/", the final page in
// "/%".
const npc::Block<Z, ZoneEnd> kBlocks[] = {
    {"room_library",
     [](Z& z) {
         // The shelves run from left to right, and neighbouring ranges overlap on purpose-built
         // thresholds: x below 80 lands here, but 71 to 79 also passes the x > 70 test below. A
         // zone at x = 75 thus ends with the magic book, not this novel.
         if (z.x < 80) {
             // Three cases: zunka present with read still 0 gives the long exchange, zunka present
             // with any other read gives one short remark, and without zunka the narration ignores
             // read altogether. The read test has to come first, since the plain zunka() test
             // would catch both of the first two.
             if (zunka() && z.read == 0) {
                 scr_speaker("no_name");
                 msgsetloc(0, "* (SWORDMASTER SAGA^1, volume one.)/",
                           "obj_readable_room1_slash_Other_10_line_400_0");
                 // Switches the speaker between two pages: the title is narrated, and the pages
                 // added after this call belong to zunka.
                 scr_anyface_next("zunka", "Y");
                 msgnextloc("* Pfft^1! You read this kind of stuff?/",
                            "obj_readable_room1_slash_Other_10_line_401_0");
                 msgnextloc("\\EA* Swords^1, battles^1, dragons.../",
                            "obj_readable_room1_slash_Other_10_line_402_0");
                 msgnextloc("\\EK* ..^1. Tell me the cool parts later./%",
                            "obj_readable_room1_slash_Other_10_line_403_0");
             } else if (zunka()) {
                 scr_speaker("zunka");
                 msgsetloc(0, "\\EK* I can't believe you read things with words in them./%",
                           "obj_readable_room1_slash_Other_10_line_404_0");
             } else {
                 msgsetloc(0, "* (SWORDMASTER SAGA^1, volume one.)/",
                           "obj_readable_room1_slash_Other_10_line_405_0");
                 msgnextloc("* (Its author is said to be very acclaimed^1, by the author.)/%",
                            "obj_readable_room1_slash_Other_10_line_406_0");
             }
             // Runs after the shelf's own text, so that whatever entry 1159 sets up comes later
             // and can take its place. It needs both x < 80 and y > 80; a zone higher up keeps the
             // novel.
             if (z.y > 80) by_id(z, 1159);
         }
         if (z.x > 70) {
             scr_speaker("no_name");
             global.msc = 0;  // the diary's question gives way to the shelf beside it
             msgsetloc(0, "* (A book of magic tricks.)/",
                       "obj_readable_room1_slash_Other_10_line_407_0");
             msgnextloc("* (Every trick needs an orb or a floating hand.)/%",
                        "obj_readable_room1_slash_Other_10_line_408_0");
             // Although nested under x > 70 alone, these lines last only up to x = 110, because
             // the tests that follow start the text over for anything further right. For example x
             // = 90, y = 100 licks the page, while x = 120, y = 100 goes on to the computer lab
             // sign.
             if (z.y > 80) {
                 if (zunka() && z.read == 0) {
                     scr_speaker("no_name");
                     msgsetloc(0, "* (You lick a page.)/",
                               "obj_readable_room1_slash_Other_10_line_409_0");
                     scr_anyface_next("zunka", 0);
                     msgnextloc("* Uh^1, what are you doing?/",
                                "obj_readable_room1_slash_Other_10_line_410_0");
                     msgnextloc("\\E5* At least share./%",
                                "obj_readable_room1_slash_Other_10_line_411_0");
                 } else if (zunka()) {
                     scr_speaker("zunka");
                     msgsetloc(0, "\\E2* These books are public for a reason^1, you know./%",
                               "obj_readable_room1_slash_Other_10_line_412_0");
                 } else {
                     msgsetloc(0, "* (You lick a page.^1 It's delicious.)/",
                               "obj_readable_room1_slash_Other_10_line_413_0");
                     msgnextloc("* (That must be the flavour text.)/%",
                                "obj_readable_room1_slash_Other_10_line_414_0");
                 }
             }
         }
         // From here on y no longer matters: each later test in this room looks at x, and the
         // first one also at nothing else, so the row of signs is told apart by distance from the
         // left edge.
         if (z.x > 110) {
             msgsetloc(0, "* (COMPUTER LAB^1. Please surf the web responsibly.)/",
                       "obj_readable_room1_slash_Other_10_line_415_0");
             msgnextloc("* (Or better yet^1, not at all.)/%",
                        "obj_readable_room1_slash_Other_10_line_416_0");
         }
         // Story progress splits this spot. At x = 150 with plot at 205 the sign's text is
         // replaced by this refusal; with plot at 206 the test fails and the computer lab sign set
         // just above stays.
         if (z.x > 135 && global.plot <= 205)
             msgsetloc(0, "* (No reason to go back in there.)/%",
                       "obj_readable_room1_slash_Other_10_line_417_0");
         if (z.x > 190) {
             scr_speaker("no_name");
             msgsetloc(0, "* (A crude drawing of an ice cube in a headband.)/",
                       "obj_readable_room1_slash_Other_10_line_418_0");
             msgnextloc("* (\"TEEN ZONE^1. IT'S COOL.\")/",
                        "obj_readable_room1_slash_Other_10_line_419_0");
             msgnextloc("* (You feel relieved you're not in it.)/%",
                        "obj_readable_room1_slash_Other_10_line_420_0");
         }
         // Takes over from the drawing beyond x = 220, with or without zunka. At x = 200 the ice
         // cube is the result; at x = 230 both this and the previous test pass and the board wins.
         // Each branch names its own speaker because the previous block has just set "no_name".
         if (z.x > 220) {
             if (zunka()) {
                 scr_speaker("zunka");
                 msgsetloc(0, "\\E0* (Of all the places in town...)/",
                           "obj_readable_room1_slash_Other_10_line_421_0");
                 msgnextloc("\\E1* (You brought us to the TEEN ZONE.)/%",
                            "obj_readable_room1_slash_Other_10_line_422_0");
             } else {
                 scr_speaker("no_name");
                 msgsetloc(0, "* (The teen zone's board: a weekly cartoon review.)/",
                           "obj_readable_room1_slash_Other_10_line_423_0");
                 msgnextloc("* (Reading it drains your energy.)/%",
                            "obj_readable_room1_slash_Other_10_line_424_0");
             }
         }
         return ZoneEnd::box;
     }},
    {"room_graveyard",
     [](Z& z) {
         // The default, set with no test, so that any zone left of x = 150 has text. The
         // headstones to the right replace it step by step: x = 220 passes the 150 and 200 tests
         // and ends with the bone, never reaching 290.
         msgsetloc(0, "* (Here lies a renowned historian^1, author and teacher.)/%",
                   "obj_readable_room1_slash_Other_10_line_430_0");
         if (z.x >= 150)
             msgsetloc(0, "* (A headstone set with a gemstone.^1 \"A proud mother.\")/%",
                       "obj_readable_room1_slash_Other_10_line_431_0");
         if (z.x >= 200)
             msgsetloc(0, "* (A headstone with a big bone on top.^1 \"Leader of the pack.\")/%",
                       "obj_readable_room1_slash_Other_10_line_432_0");
         // The speaker is changed only inside this last test, so the headstones before it are not
         // given zunka's voice.
         if (z.x >= 290) {
             scr_speaker("zunka");
             msgsetloc(0, "\\E0* So this is your idea of hanging out?/",
                       "obj_readable_room1_slash_Other_10_line_433_0");
             msgnextloc("\\EK* A graveyard./", "obj_readable_room1_slash_Other_10_line_434_0");
             msgnextloc("\\E2* ..^1. Honestly^1, it works for me./%",
                        "obj_readable_room1_slash_Other_10_line_435_0");
         }
         return ZoneEnd::box;
     }},
    {"room_townhall",
     [](Z& z) {
         if (z.x >= 180)
             msgsetloc(0, "* (A painting of the town^1, from back when it was smaller.)/%",
                       "obj_readable_room1_slash_Other_10_line_440_0");
         if (z.x >= 240)
             msgsetloc(0, "* (A small pine tree in a pot.)/%",
                       "obj_readable_room1_slash_Other_10_line_441_0");
         // Tested on y and placed last, so it beats both x tests. A zone at x = 250, y = 170
         // passes all three and shows the chair; at y = 100 the same x would show the pine tree.
         if (z.y >= 160)
             msgsetloc(0, "* (A chair.^1 More comfortable than politics.)/%",
                       "obj_readable_room1_slash_Other_10_line_442_0");
         return ZoneEnd::box;
     }},
    {"room_beach",
     [](Z& z) {
         // This room keeps no text of its own here. The zone is handed on to entry 192, and the
         // handler then ends with the box like the others.
         by_id(z, 192);
         return ZoneEnd::box;
     }},
    {"room_diner",
     [](Z&) {
         // The zone parameter is unnamed because position plays no part: every readable zone in
         // this room gives the same line.
         msgsetloc(0, "* (Rave reviews and autographs^1, all from ordinary townsfolk.)/%",
                   "obj_readable_room1_slash_Other_10_line_450_0");
         return ZoneEnd::box;
     }},
    {"room_flowershop_1f",
     [](Z& z) {
         // The counter narrows towards the left, so its thresholds fall from 100 to 70 to 50 and
         // the tightest comes last. At x = 40 all three assignments run and the catalogue remains;
         // at x = 60 the flower does; at x = 80 the register.
         if (z.y > 100 && z.x < 100) {
             msgsetloc(0, "* (The cash register^1. There's little change inside.)/%",
                       "obj_readable_room1_slash_Other_10_line_460_0");
             if (z.x < 70)
                 msgsetloc(0, "* (A flower.)/%", "obj_readable_room1_slash_Other_10_line_461_0");
             if (z.x < 50)
                 msgsetloc(0, "* (A flower catalogue^1, with a car magazine tucked under it.)/%",
                           "obj_readable_room1_slash_Other_10_line_462_0");
         }
         if (z.y < 80) {
             // An exact match picks out one arrangement by its placement in the room. A zone moved
             // even slightly, to 139 or 141, falls through to the general line, so the room layout
             // and this number must change together.
             if (z.x == 140)
                 msgsetloc(0, "* (An expertly trimmed arrangement.)/%",
                           "obj_readable_room1_slash_Other_10_line_463_0");
             else
                 msgsetloc(0, "* (All kinds of flowers inside.)/%",
                           "obj_readable_room1_slash_Other_10_line_464_0");
         }
         return ZoneEnd::box;
     }},
    {"room_flowershop_2f",
     [](Z& z) {
         if (z.y < 50)
             msgsetloc(0, "* (A locked door.)/%", "obj_readable_room1_slash_Other_10_line_470_0");
         // The soil is the default for this row, and the objects to its right replace it in rising
         // order of x: the can from 60, the drain from 180, the TV from 260. At x = 200 the drain
         // is what remains.
         if (z.y > 60) {
             msgsetloc(0, "* (Bags of soil.)/%", "obj_readable_room1_slash_Other_10_line_471_0");
             if (z.x >= 60)
                 msgsetloc(0, "* (A dirty watering can.)/%",
                           "obj_readable_room1_slash_Other_10_line_472_0");
             if (z.x >= 180)
                 msgsetloc(0, "* (Dirty fur is stuck in the drain.)/%",
                           "obj_readable_room1_slash_Other_10_line_473_0");
             if (z.x >= 260)
                 msgsetloc(0, "* (A small TV with superhero comics stacked on top.)/%",
                           "obj_readable_room1_slash_Other_10_line_474_0");
         }
         // A y above 120 also passes the y > 60 test, so the row above has already set a text by
         // now. Both sides of this block replace it: x = 200, y = 130 first gets soil, can and
         // drain, then the mattress.
         if (z.y > 120) {
             if (z.x < 160) {
                 msgsetloc(0, "* (A note from the landlord.)/",
                           "obj_readable_room1_slash_Other_10_line_475_0");
                 msgnextloc("* (\"Rent is late^1. And stop giving the flowers away.\")/",
                            "obj_readable_room1_slash_Other_10_line_476_0");
                 msgnextloc("* (It's signed with a single letter.)/%",
                            "obj_readable_room1_slash_Other_10_line_477_0");
             } else if (z.read == 0) {
                 msgsetloc(0, "* (An air mattress.^1 Not king-sized.)/",
                           "obj_readable_room1_slash_Other_10_line_478_0");
                 // The narrated page comes first, and the speaker changes only for the pages after
                 // it. This offer belongs to read == 0; afterwards the mattress has a single plain
                 // line.
                 scr_anyface_next("ogmund", 4);
                 msgnextloc("* Want to sleep over sometime^1? You can have the mattress./",
                            "obj_readable_room1_slash_Other_10_line_479_0");
                 msgnextloc("\\E1* I'll sleep on the soil bags./",
                            "obj_readable_room1_slash_Other_10_line_480_0");
                 msgnextloc("\\E2* ..^1. On second thought^1, we'll share./%",
                            "obj_readable_room1_slash_Other_10_line_481_0");
             } else {
                 msgsetloc(0, "* (The air mattress.)/%",
                           "obj_readable_room1_slash_Other_10_line_482_0");
             }
         }
         // Checked whatever y is, and after all the text above, so the entry it calls has the last
         // word for a zone placed at exactly x = 225.
         if (z.x == 225) by_id(z, 210);
         return ZoneEnd::box;
     }},
    {"room_ovkinalley",
     [](Z& z) {
         // Here the two sides are a true either-or split at 130, with 130 itself on the milk side.
         // Each side sets its speaker before its first page, so neither depends on a voice left
         // over from an earlier examination.
         if (z.x <= 130) {
             scr_speaker("zunka");
             msgsetloc(0, "\\E7* Free milk^1! And it refills every night!/",
                       "obj_readable_room1_slash_Other_10_line_490_0");
             msgnextloc("\\E2* Best saucer in town./%",
                        "obj_readable_room1_slash_Other_10_line_491_0");
         } else {
             scr_speaker("zibba");
             msgsetloc(0, "\\E3* Hey^1! That's MY trash!/",
                       "obj_readable_room1_slash_Other_10_line_492_0");
             msgnextloc(
                 "\\E6* I collected it fair and square from other houses^1. Manners!/%",
                 "obj_readable_room1_slash_Other_10_line_493_0");
         }
         return ZoneEnd::box;
     }},
    {"room_town_south",
     [](Z& z) {
         // The two zones of this room do not overlap, so their order is free. The tape covers x up
         // to 100; the station door lies strictly between 200 and 300, with both ends excluded.
         if (z.x <= 100) {
             scr_speaker("no_name");
             if (z.read == 0) {
                 msgsetloc(0, "* (More police tape.)/",
                           "obj_readable_room1_slash_Other_10_line_500_0");
                 msgnextloc("* (It says: DO NOT CROSS^1, DO NOT UNCROSS.)/",
                            "obj_readable_room1_slash_Other_10_line_501_0");
                 msgnextloc("* (You're not sure what that means.)/%",
                            "obj_readable_room1_slash_Other_10_line_502_0");
             } else {
                 msgsetloc(0, "* (A lot of police tape.)/%",
                           "obj_readable_room1_slash_Other_10_line_503_0");
             }
         }
         if (z.x > 200 && z.x < 300) {
             if (z.read == 0) {
                 // The sound, the window scene and the poke all sit under read == 0. Once read has
                 // another value the door gives only the refusal, without a knock.
                 knock();
                 msgsetloc(0, "* (You knock on the police station's door.)/",
                           "obj_readable_room1_slash_Other_10_line_504_0");
                 msgnextloc("* (...)/", "obj_readable_room1_slash_Other_10_line_505_0");
                 msgnextloc("* (Someone comes up to the window.)/%",
                            "obj_readable_room1_slash_Other_10_line_506_0");
                 // Passes 50 to con on obj_town_event, which ties the figure at the window to that
                 // object's sequence. Keeping it in the first-time branch stops a repeated
                 // examination from setting con again in the middle of whatever follows.
                 npc::poke("obj_town_event", "con", 50);
             } else {
                 msgsetloc(0, "* (The police aren't in the mood right now.)/%",
                           "obj_readable_room1_slash_Other_10_line_507_0");
             }
         }
         return ZoneEnd::box;
     }},
    {"room_town_mid",
     [](Z& z) {
         // The pizzeria takes three steps: the slogan above 260, the locked entrance from 300, the
         // sign from 360. With no upper bound on the last one, anything from 360 to 1239 reads the
         // sign.
         if (z.x > 260) {
             msgsetloc(0, "* (FROSTO'S PIZZA: \"COLD AS ICE...\")/",
                       "obj_readable_room1_slash_Other_10_line_510_0");
             msgnextloc("* (\"...HOT AS A PIZZA.\")/%",
                        "obj_readable_room1_slash_Other_10_line_511_0");
         }
         if (z.x >= 300) {
             msgsetloc(0, "* (The entrance is locked^1, and nobody is inside.)/",
                       "obj_readable_room1_slash_Other_10_line_512_0");
             msgnextloc("* (The staff are all outside^1, in costume.)/%",
                        "obj_readable_room1_slash_Other_10_line_513_0");
         }
         if (z.x >= 360)
             msgsetloc(0, "* (\"FROSTO\" \"SAYS\" \"EAT\" \"\"PIZZA\".)/%",
                       "obj_readable_room1_slash_Other_10_line_514_0");
         // The house doors share one knock and one narrator, set here before the nested tests.
         // Those tests only swap the words: x = 1700 knocks once, passes 1240, 1500 and 1640, and
         // ends with the remark about amateur knocking. Making the doors separate top-level blocks
         // would need a knock in each, and distant doors would then sound more than once.
         if (z.x >= 1240) {
             knock();
             scr_speaker("no_name");
             msgsetloc(0, "* (You knock.)/", "obj_readable_room1_slash_Other_10_line_515_0");
             msgnextloc("* (Faintly^1, a rattle of bones moves away from the door.)/%",
                        "obj_readable_room1_slash_Other_10_line_516_0");
             if (z.x >= 1500) {
                 msgsetloc(0, "* (You knock.)/", "obj_readable_room1_slash_Other_10_line_517_0");
                 msgnextloc("* Are you a human?/", "obj_readable_room1_slash_Other_10_line_518_0");
                 msgnextloc("* If humans are made of bones.../",
                            "obj_readable_room1_slash_Other_10_line_519_0");
                 msgnextloc("* Where do skeletons come from?/%",
                            "obj_readable_room1_slash_Other_10_line_520_0");
             }
             if (z.x >= 1640) {
                 msgsetloc(0, "* (You knock.)/", "obj_readable_room1_slash_Other_10_line_521_0");
                 msgnextloc("* Amateur knocking./", "obj_readable_room1_slash_Other_10_line_522_0");
                 msgnextloc("* You have a long way to go^1, kid./%",
                            "obj_readable_room1_slash_Other_10_line_523_0");
             }
             if (z.x >= 1860) {
                 // Any value but 1 counts as the event not having happened, so zunka's reminder is
                 // the default. At exactly 1 the voice behind the door answers instead, and its
                 // pages take no new face.
                 if (npc::flag(velflags::shelterevent) != 1) {
                     msgsetloc(0, "* (You knock.)/",
                               "obj_readable_room1_slash_Other_10_line_524_0");
                     scr_anyface_next("zunka", "C");
                     msgnextloc("* What are you doing?/",
                                "obj_readable_room1_slash_Other_10_line_525_0");
                     msgnextloc("\\E1* We're going to YOUR house^1, remember?/%",
                                "obj_readable_room1_slash_Other_10_line_526_0");
                 } else {
                     msgsetloc(0, "* (You knock.)/",
                               "obj_readable_room1_slash_Other_10_line_527_0");
                     msgnextloc("* Ha^1, ha ha... hey^1, Vrell./",
                                "obj_readable_room1_slash_Other_10_line_528_0");
                     msgnextloc("* I'm not hanging out while she's with you./",
                                "obj_readable_room1_slash_Other_10_line_529_0");
                     msgnextloc("* You could have stopped her^1, you know./%",
                                "obj_readable_room1_slash_Other_10_line_530_0");
                 }
             }
         }
         return ZoneEnd::box;
     }},
    {"room_town_north",
     [](Z& z) {
         // Ranges with gaps: the gate ends at 250, the cat flap holds 500 to 570 inclusive, and
         // the window starts at 580. A zone placed between them would match no test and set no
         // text, so new zones here need a range of their own.
         if (z.x <= 250)
             msgsetloc(0, "* (An ornate gate.^1 Locked.)/%",
                       "obj_readable_room1_slash_Other_10_line_540_0");
         if (z.x >= 500 && z.x <= 570) {
             msgsetloc(0, "* (A cat flap.)/", "obj_readable_room1_slash_Other_10_line_541_0");
             msgnextloc("* (It's locked.)/", "obj_readable_room1_slash_Other_10_line_542_0");
             msgnextloc("* (Why would anyone lock a cat flap?)/%",
                        "obj_readable_room1_slash_Other_10_line_543_0");
         }
         if (z.x >= 580) {
             msgsetloc(0, "* (Cat-themed junk is piled up inside.)/",
                       "obj_readable_room1_slash_Other_10_line_544_0");
             msgnextloc("* (Cat clocks^1, cat mugs^1, a cat-shaped cat.)/%",
                        "obj_readable_room1_slash_Other_10_line_545_0");
         }
         // From 580 on the tests have no upper bound and each replaces the one before: junk from
         // 580, grill from 650, scratching from 800, and hissing once x is above 900.
         if (z.x >= 650) {
             msgsetloc(0, "* (A broken grill.)/", "obj_readable_room1_slash_Other_10_line_546_0");
             msgnextloc("* (It smells of burnt cat food.)/%",
                        "obj_readable_room1_slash_Other_10_line_547_0");
         }
         if (z.x >= 800) {
             msgsetloc(0, "* (A scratching noise from inside.)/%",
                       "obj_readable_room1_slash_Other_10_line_548_0");
             if (z.x > 900) {
                 scr_speaker("no_name");
                 msgsetloc(0, "* (Scratching and hissing from inside.)/%",
                           "obj_readable_room1_slash_Other_10_line_549_0");
             }
         }
         // This door lies inside the open-ended hissing range, so it has to be tested later. At x
         // = 1100 the hissing text is set first, then the knock sounds and entry 1055 takes over.
         if (z.x >= 1090 && z.x <= 1130) {
             knock();
             by_id(z, 1055);
         }
         // Both coordinates must match exactly, which singles out one placed zone among those past
         // 900. Any other zone there keeps the hissing text, and moving this one in the room
         // without changing the numbers would lose its lines.
         if (z.x == 1427 && z.y == 38) {
             scr_speaker("no_name");
             msgsetloc(0, "* (A door behind the flower shop.)/",
                       "obj_readable_room1_slash_Other_10_line_550_0");
             msgnextloc("* (Flowers have grown over it.)/%",
                        "obj_readable_room1_slash_Other_10_line_551_0");
         }
         return ZoneEnd::box;
     }},
    {"room_town_shelter",
     [](Z&) {
         msgsetloc(0, "* (It's locked.)/%", "obj_readable_room1_slash_Other_10_line_560_0");
         return ZoneEnd::box;
     }},
};
}  // namespace

// Adds no logic of its own: npc::run_block gets the table and the zone, and its result is returned
// as it is. The end reference carries the ZoneEnd beside that bool. A new room needs only a new
// entry in kBlocks.
bool examine_town(obj_readable_room1& self, ZoneEnd& end) {
    return npc::run_block(kBlocks, self, end);
}
