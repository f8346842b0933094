// What the player finds examining the pizza parlour, the store, the police station and the
// library's lab and upper floor.
#include "engine/audio/audio.h"
#include "game/text/dialogue_table.h"
#include "game/content/npc/obj_readable_room1.h"
#include "game/content/npc/talk_kit.h"
#include "game/core/flags.h"
#include "game/state/globals.h"
#include "game/core/interact_states.h"
#include "game/items/items.h"
#include "game/overworld/ow_bridge.h"
#include "game/text/msg.h"
#include "game/text/speaker.h"

namespace {
using Z = obj_readable_room1;

using npc::by_id;
using npc::in;

// Same shape as the mansion's table, with the handlers written in place as lambdas that capture
// nothing. Inside a room the zones are told apart by position, mostly with separate ifs. Where
// areas overlap, several bodies run, and the last one to call msgsetloc(0, ...) writes the opening
// line last. The order of the ifs is therefore part of the logic, above all in room_lw_conbini.
const npc::Block<Z, ZoneEnd> kBlocks[] = {
    {"room_lw_frosto_pizza",
     [](Z& z) {
         // Tests x alone, so any height in this strip calls the entry. A zone at x = 60, y = 120
         // then goes on to set the condiments text as well.
         if (in(z.x, 40, 80)) by_id(z, 1022);
         if (in(z.y, 110, 130)) {
             // The two tables are nested by x and not exclusive. A zone at x = 240 passes both
             // tests, and the second table's text is written over the first; at x = 100 only the
             // first applies.
             if (z.x > 50) {
                 msgsetloc(0, "* (Condiments on the table.)/",
                           "obj_readable_room1_slash_Other_10_line_700_0");
                 msgnextloc("* (A shaker labelled \"CHEESE\" \"PRODUCT\".)/%",
                            "obj_readable_room1_slash_Other_10_line_701_0");
             }
             if (z.x > 230) {
                 msgsetloc(0, "* (Condiments on the table.)/",
                           "obj_readable_room1_slash_Other_10_line_702_0");
                 msgnextloc("* (A bottle of squeezable pasta.^1 Why.)/%",
                            "obj_readable_room1_slash_Other_10_line_703_0");
             }
         }
         if (z.y < 70 && in(z.x, 220, 260)) {
             msgsetloc(0, "* (An advert for the new chocolate pizza.)/",
                       "obj_readable_room1_slash_Other_10_line_704_0");
             msgnextloc("* (\"IT'S SWEET BUT IT'S MEAT BUT IT'S A TREAT.\")/%",
                        "obj_readable_room1_slash_Other_10_line_705_0");
         }
         return ZoneEnd::box;
     }},
    {"room_lw_conbini",
     [](Z& z) {
         // The widest test on the upper wall, and deliberately the loosest: every later zone with
         // y below 90 and x over 120 passes it too. It has to stay first so that the narrower
         // tests can write their own text afterwards. For example, x = 245, y = 80 sets the
         // freezer text here and then the fruit basket.
         if (z.x > 120 && z.y < 90) {
             scr_speaker("no_name");
             msgsetloc(0, "* (Frozen bagels and frozen treats.)/",
                       "obj_readable_room1_slash_Other_10_line_710_0");
             scr_anyface_next("zunka", 2);
             msgnextloc("* Hey^1, think I'd fit in there under the waffles?/",
                        "obj_readable_room1_slash_Other_10_line_711_0");
             msgnextloc("\\E5* Only one way to find out.../",
                        "obj_readable_room1_slash_Other_10_line_712_0");
             msgnextloc("\\EK* ..^1. Somebody's looking^1. Never mind./%",
                        "obj_readable_room1_slash_Other_10_line_713_0");
         }
         if (in(z.x, 240, 250) && z.y < 90) {
             scr_speaker("no_name");
             msgsetloc(0, "* (A fruit basket.)/", "obj_readable_room1_slash_Other_10_line_714_0");
             msgnextloc("* (It's far deeper than it looks^1, and holds all sorts of things.)/%",
                        "obj_readable_room1_slash_Other_10_line_715_0");
         }
         // The egg stand has three outcomes. The sign is set first as the default; the two tests
         // below replace it once moreeggs is 1, or while it is 0 and item 8 is carried. With the
         // flag at 0 and no such item, the sign stays.
         if (in(z.x, 200, 210) && z.y < 80) {
             scr_speaker("no_name");
             msgsetloc(0, "* (LOOSE EGGS^1, says the sign.)/",
                       "obj_readable_room1_slash_Other_10_line_716_0");
             msgnextloc("* (Too much responsibility for one egg.)/%",
                        "obj_readable_room1_slash_Other_10_line_717_0");
             // Must come before the donation, which sets the flag. In the other order, the visit
             // that gives the egg would pass this test too and lose its own dialogue to the line
             // about more eggs.
             if (npc::flag(velflags::moreeggs) == 1) {
                 scr_speaker("no_name");
                 msgsetloc(0, "* (There are more eggs here than usual.)/%",
                           "obj_readable_room1_slash_Other_10_line_718_0");
             }
             // Carrying the item is not enough: the flag must still be 0, so the exchange happens
             // once and a second such item is left alone.
             if (scr_litemcheck(z, 8) && npc::flag(velflags::moreeggs) == 0) {
                 scr_speaker("no_name");
                 msgsetloc(0, "* (A pile of eggs.)/",
                           "obj_readable_room1_slash_Other_10_line_719_0");
                 msgnextloc("* (...)/", "obj_readable_room1_slash_Other_10_line_720_0");
                 msgnextloc("\\S1* (You put your Egg in with the others.)/",
                            "obj_readable_room1_slash_Other_10_line_721_0");
                 scr_anyface_next("zunka", 0);
                 msgnextloc("* Did you just.^1.^1. reverse-steal an egg?/%",
                            "obj_readable_room1_slash_Other_10_line_722_0");
                 scr_litemremove(8);
                 // The message above carries the code \S1, and this fills slot 1 of the writer's
                 // sounds. Change the two numbers together.
                 global.writersnd[1] = eng::sound_find("snd_egg");
                 // The removal borrows the caller's `skip` as scratch; this talk still opens its
                 // box.
                 const double skip = z.skip;
                 scr_keyitemremove(z, 2);
                 z.skip = skip;
                 // Closes the exchange: from the next visit on, the test for 1 above succeeds and
                 // this branch can no longer be entered.
                 npc::set_flag(velflags::moreeggs, 1);
             }
         }
         if (in(z.x, 280, 310) && z.y < 90) {
             scr_speaker("no_name");
             msgsetloc(0, "* (Grapes^1, melons^1, oranges^1, and the scent of fresh pineapples.)/%",
                       "obj_readable_room1_slash_Other_10_line_723_0");
         }
         // Shares the edge x = 280 with the fruit above. Should both tests accept that value, the
         // palm tree wins, because it is set later.
         if (in(z.x, 265, 280) && z.y < 90) {
             scr_speaker("no_name");
             msgsetloc(0, "* (A palm tree^1, full of useful groceries.)/%",
                       "obj_readable_room1_slash_Other_10_line_724_0");
         }
         // Each scr_anyface_next comes just before the line it applies to, so moving a line means
         // moving its face call with it. The later readings start with scr_speaker("zunka")
         // because there is no narration before her first line.
         if (in(z.x, 425, 445) && z.y < 90) {
             if (z.read == 0) {
                 scr_speaker("no_name");
                 msgsetloc(0, "* (Candy^1, jerky and nuts.)/",
                           "obj_readable_room1_slash_Other_10_line_725_0");
                 scr_anyface_next("zunka", "A");
                 msgnextloc("* Jerky counts as candy^1, right?/",
                            "obj_readable_room1_slash_Other_10_line_726_0");
                 scr_anyface_next("wibb", 5);
                 msgnextloc("* Only if you're a dog^1, kid./",
                            "obj_readable_room1_slash_Other_10_line_727_0");
                 scr_anyface_next("zunka", 1);
                 msgnextloc("* Peanuts are candy too./",
                            "obj_readable_room1_slash_Other_10_line_728_0");
                 scr_anyface_next("wibb", 2);
                 msgnextloc("* Only if you're an elephant./%",
                            "obj_readable_room1_slash_Other_10_line_729_0");
             } else {
                 scr_speaker("zunka");
                 msgsetloc(0, "\\E0* Let's not look at anything./",
                           "obj_readable_room1_slash_Other_10_line_730_0");
                 msgnextloc("\\E1* It only makes him say something dumb./",
                            "obj_readable_room1_slash_Other_10_line_731_0");
                 scr_anyface_next("wibb", 5);
                 msgnextloc("* Slim pickings^1, eh^1? Jerky joke./%",
                            "obj_readable_room1_slash_Other_10_line_732_0");
             }
         }
         // First step of a ladder along the lower shelves: the limits 140, 170, 200 and 240 have
         // no upper end, so each step also covers those to its right. At x = 150 only this
         // magazine is set, at 190 the car magazines follow, at 220 the zine, and at 250 the
         // cards. Sorting the steps the other way would leave this one winning everywhere.
         if (z.x > 140 && z.y > 150) {
             scr_speaker("no_name");
             if (z.read == 0) {
                 msgsetloc(0, "* (A pizza pin-up magazine.)/",
                           "obj_readable_room1_slash_Other_10_line_733_0");
                 msgnextloc("* (\"HOT AND CHEESEY: TOPINGS TO DIE FOUR.\")/%",
                            "obj_readable_room1_slash_Other_10_line_734_0");
             } else {
                 msgsetloc(0, "* (\"WHO'S CRUST IS IT ANYWAY?\")/%",
                           "obj_readable_room1_slash_Other_10_line_735_0");
             }
         }
         // Later readings switch to another magazine altogether, so the two branches are separate
         // finds and not a long and a short version of one.
         if (z.x > 170 && z.y > 150) {
             scr_speaker("no_name");
             if (z.read == 0) {
                 msgsetloc(0, "* (Car magazines.)/",
                           "obj_readable_room1_slash_Other_10_line_736_0");
                 msgnextloc("* (They'd be fun to look at.)/",
                            "obj_readable_room1_slash_Other_10_line_737_0");
                 msgnextloc("* (But people are around.)/%",
                            "obj_readable_room1_slash_Other_10_line_738_0");
             } else {
                 msgsetloc(0, "* (A dog magazine with fur samples to touch.)/",
                           "obj_readable_room1_slash_Other_10_line_739_0");
                 msgnextloc("* (So soft.)/", "obj_readable_room1_slash_Other_10_line_740_0");
                 scr_anyface_next("zunka", 5);
                 msgnextloc("* Hey^1, don't hog them!/%",
                            "obj_readable_room1_slash_Other_10_line_741_0");
             }
         }
         // Needs no speaker call of its own: x over 200 has already passed the two steps before
         // it, and both set no_name.
         if (z.x > 200 && z.y > 150)
             msgsetloc(0, "* (A popular zine for Wexmoor fans.)/%",
                       "obj_readable_room1_slash_Other_10_line_742_0");
         // The last open-ended step. It also matches the two narrower zones further right, at x
         // from 400 and from 435, which is why those tests must stay below it.
         if (z.x > 240 && z.y > 150) {
             scr_speaker("no_name");
             msgsetloc(0, "* (Get-well cards and heart-shaped chocolates.)/",
                       "obj_readable_room1_slash_Other_10_line_743_0");
             msgnextloc("* (One card reads: \"GET WELL... EVENTUALLY.\")/%",
                        "obj_readable_room1_slash_Other_10_line_744_0");
         }
         if (in(z.x, 400, 420) && z.y < 80) {
             // A bump instead of a box: nothing to read, and the zone does not count it.
             ow::sound("snd_bump");
             // No dialogue follows that could hand control back, so the handler frees the player
             // and clears the zone's own interaction state itself.
             global.interact = interact::free;
             z.myinteract = 0;
             npc::player_onebuffer(3);
             // The early return matters because a zone at x = 410, y = 70 has already passed the
             // first freezer test and had text set. Falling through to the end would return box
             // and show it.
             return ZoneEnd::left;
         }
         // A zone here, say x = 410, y = 165, has been through all four shelf steps already. This
         // conversation replaces their text and changes the speaker from no_name to wibb.
         if (in(z.x, 400, 415) && z.y > 160) {
             scr_speaker("wibb");
             msgsetloc(0, "\\E2* That stuff's used^1. Half off./",
                       "obj_readable_room1_slash_Other_10_line_745_0");
             scr_anyface_next("zunka", 0);
             msgnextloc("* What even is it?/", "obj_readable_room1_slash_Other_10_line_746_0");
             scr_anyface_next("wibb", 5);
             msgnextloc("* Trash./%", "obj_readable_room1_slash_Other_10_line_747_0");
         }
         // The lower limit of 435 keeps this clear of the conversation just above, which ends at
         // 415, but it still overrides the cards text set for every x over 240.
         if (in(z.x, 435, 445) && z.y > 150) {
             scr_speaker("no_name");
             if (z.read == 0) {
                 msgsetloc(0, "* (You can't reach the top basket.)/",
                           "obj_readable_room1_slash_Other_10_line_748_0");
                 msgnextloc("* (So you can never buy anything.)/%",
                            "obj_readable_room1_slash_Other_10_line_749_0");
             } else {
                 msgsetloc(0, "* (A throne of baskets^1, for the king of shopping.)/%",
                           "obj_readable_room1_slash_Other_10_line_750_0");
             }
         }
         return ZoneEnd::box;
     }},
    {"room_lw_police",
     [](Z& z) {
         // One speaker serves the whole room, since all three finds are narration. Their x ranges
         // do not meet, so here the order of the tests has no effect.
         scr_speaker("no_name");
         if (in(z.x, 110, 130) && in(z.y, 60, 80)) {
             msgsetloc(0, "* (A newspaper.)/", "obj_readable_room1_slash_Other_10_line_760_0");
             msgnextloc("* (\"AZKARA NAMED NEW POLICE CHIEF.\")/",
                        "obj_readable_room1_slash_Other_10_line_761_0");
             msgnextloc("* (\"She takes over after Ogmund Wendemar was removed from the force.\")/",
                        "obj_readable_room1_slash_Other_10_line_762_0");
             msgnextloc("* (\"Asked for comment^1, Wendemar offered the reporter a tulip.\")/",
                        "obj_readable_room1_slash_Other_10_line_763_0");
             msgnextloc("* (\"Chief Azkara's first act was to...\")/",
                        "obj_readable_room1_slash_Other_10_line_764_0");
             msgnextloc("* (You stop reading.)/%", "obj_readable_room1_slash_Other_10_line_765_0");
         }
         if (in(z.x, 80, 90) && in(z.y, 140, 150)) {
             msgsetloc(0, "* (Photos of Chief Azkara and Deputy Wispermoan.)/",
                       "obj_readable_room1_slash_Other_10_line_766_0");
             msgnextloc("* (They're rescuing Dwyla's family from a tree.)/",
                        "obj_readable_room1_slash_Other_10_line_767_0");
             msgnextloc("* (Somehow^1, Wispermoan is stuck in the tree too.)/%",
                        "obj_readable_room1_slash_Other_10_line_768_0");
         }
         if (in(z.x, 60, 70) && z.y > 170)
             msgsetloc(0, "* (Well-cared-for flowers.)/%",
                       "obj_readable_room1_slash_Other_10_line_769_0");
         return ZoneEnd::box;
     }},
    {"room_lw_computer_lab",
     [](Z& z) {
         // Set once for every find in the lab; no branch below changes it.
         scr_speaker("no_name");
         if (in(z.x, 40, 60) && in(z.y, 40, 50)) {
             msgsetloc(0, "* (A spacious closet full of old electronics.)/",
                       "obj_readable_room1_slash_Other_10_line_770_0");
             msgnextloc("* (A large person could fit in here.)/%",
                        "obj_readable_room1_slash_Other_10_line_771_0");
         }
         if (in(z.x, 150, 170) && in(z.y, 115, 130)) {
             msgsetloc(0, "* (The library's public laptop.)/",
                       "obj_readable_room1_slash_Other_10_line_772_0");
             msgnextloc("* (Someone left it switched on.)/%",
                        "obj_readable_room1_slash_Other_10_line_773_0");
         }
         if (in(z.x, 220, 250) && in(z.y, 40, 50))
             msgsetloc(0, "* (Spare devices: mice^1, keyboards and maracas.)/%",
                       "obj_readable_room1_slash_Other_10_line_774_0");
         if (in(z.x, 70, 95) && in(z.y, 90, 150))
             msgsetloc(0, "* (A computer whose monitor flickers brightly.)/%",
                       "obj_readable_room1_slash_Other_10_line_775_0");
         // This computer and the next share the same x range and differ only in height: 100 to 110
         // here, 120 to 140 there. Widening either range could let one text replace the other.
         if (in(z.x, 220, 240) && in(z.y, 100, 110)) {
             msgsetloc(0, "* (A computer.)/", "obj_readable_room1_slash_Other_10_line_776_0");
             msgnextloc("* (Its screensaver says: FREE DOWNLOAD^1! TOTALLY NOT MALWARE!)/%",
                        "obj_readable_room1_slash_Other_10_line_777_0");
         }
         if (in(z.x, 220, 240) && in(z.y, 120, 140)) {
             // Reads the same progress flag as the old machine in the mansion, but changes one
             // step later. At 8, where that machine stays silent, this screen still shows the mail
             // text; the crash screen appears from 9 on.
             if (npc::flag(velflags::salesmanprogress) < 9) {
                 msgsetloc(0, "* (A computer.)/", "obj_readable_room1_slash_Other_10_line_778_0");
                 msgnextloc("* (Someone tried to check their mail^1, but the internet is down.)/%",
                            "obj_readable_room1_slash_Other_10_line_779_0");
             } else {
                 msgsetloc(0, "* (A computer.)/", "obj_readable_room1_slash_Other_10_line_780_0");
                 msgnextloc("* (It shows nothing but a crash screen.)/%",
                            "obj_readable_room1_slash_Other_10_line_781_0");
             }
         }
         // The second text refers back to the first, so it depends on the read count: 0 shows the
         // posters, anything else the gap where one is missing.
         if (in(z.x, 120, 140) && in(z.y, 25, 40)) {
             if (z.read == 0) {
                 msgsetloc(0, "* (Posters about internet safety.)/%",
                           "obj_readable_room1_slash_Other_10_line_782_0");
             } else {
                 msgsetloc(0, "* (There used to be another poster here.)/",
                           "obj_readable_room1_slash_Other_10_line_783_0");
                 msgnextloc("* (You wonder how today would have gone if it were still up.)/%",
                            "obj_readable_room1_slash_Other_10_line_784_0");
             }
         }
         if (in(z.x, 30, 40) && z.y > 170) {
             msgsetloc(0, "* (A trash can.)/", "obj_readable_room1_slash_Other_10_line_785_0");
             msgnextloc("* (It looks like it has no friends.)/%",
                        "obj_readable_room1_slash_Other_10_line_786_0");
         }
         if (in(z.x, 230, 250) && in(z.y, 170, 190)) {
             msgsetloc(0, "* (A recycling bin.)/", "obj_readable_room1_slash_Other_10_line_787_0");
             msgnextloc("* (It's full of printed-out emails.)/%",
                        "obj_readable_room1_slash_Other_10_line_788_0");
         }
         return ZoneEnd::box;
     }},
    {"room_lw_library_upstairs",
     [](Z& z) {
         // Only x is tested, so height makes no difference on this floor. The two strips, 200 to
         // 215 and 230 to 250, are apart, so at most one entry is called.
         if (in(z.x, 230, 250)) by_id(z, 1149);
         if (in(z.x, 200, 215)) by_id(z, 1151);
         return ZoneEnd::box;
     }},
};
}  // namespace

// Has the same signature as examine_mansion and likewise hands back the result of run_block
// unchanged. The end value can be box or left here, left coming only from the bump in
// room_lw_conbini, so a caller has to handle both.
bool examine_store(obj_readable_room1& self, ZoneEnd& end) {
    return npc::run_block(kBlocks, self, end);
}
