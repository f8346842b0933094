// The room NPCs of the home town: their looks by room and place, and what they say.
#include "game/text/dialogue_table.h"
#include "game/content/npc/obj_npc_room.h"
#include "game/content/npc/talk_kit.h"
#include "game/core/flags.h"
#include "game/state/globals.h"
#include "game/overworld/markers.h"
#include "game/text/msg.h"
#include "game/text/speaker.h"
#include "game/util/helpers.h"

using npc::looks;
using npc::show;
using npc::spr;

namespace {
using Self = obj_npc_room;


// Appearance rows, tried by room and then by position. Where a room has several rows they overlap
// on purpose, and a later fitting row replaces the sprite set by an earlier one. In room_townhall
// an NPC at x = 250 fits all three rows and ends as the votecub, one at x = 150 ends as the
// receptionist, and one at x = 100 stays the businessguy because the tests are strict. A new row
// therefore has to go after the wider rows it is meant to override.
const npc::LookRule<Self> kLooks[] = {
    {"room_vrellroom", nullptr, [](Self& s) { show(s, "spr_redwagon"); }},
    {"room_ylvhouse", nullptr, [](Self& s) { show(s, "spr_chairvane_empty"); }},
    {"room_graveyard", nullptr,
     [](Self&) {
         // This row leaves the NPC alone and puts a fence sprite at a fixed spot instead. The
         // pointer is tested first because it is dereferenced for scr_depth. The bench itself
         // comes from the next row, for x below 30.
         if (auto* m = scr_marker(81, 122, spr("spr_npc_graveyard_fence"))) scr_depth(*m);
     }},
    {"room_graveyard", [](const Self& s) { return s.x < 30; },
     [](Self& s) { show(s, "spr_npc_bench"); }},
    {"room_hospital_lobby", nullptr, [](Self& s) { show(s, "spr_npc_nurse"); }},
    {"room_hospital_gubbo", nullptr, [](Self& s) { show(s, "spr_gubbo_l"); }},
    {"room_library", nullptr, [](Self& s) { show(s, "spr_normalnpc"); }},
    {"room_townhall", nullptr, [](Self& s) { show(s, "spr_npc_businessguy"); }},
    {"room_townhall", [](const Self& s) { return s.x > 100; },
     [](Self& s) { show(s, "spr_npc_receptionist"); }},
    {"room_townhall", [](const Self& s) { return s.x > 200; },
     [](Self& s) { show(s, "spr_npc_votecub"); }},
    {"room_diner", [](const Self& s) { return s.y < 85; }, [](Self& s) { show(s, "spr_npc_qc"); }},
    {"room_diner", [](const Self& s) { return s.x > 150 && s.x < 180 && s.y < 115; },
     [](Self& s) { show(s, "spr_wexmoor_lt"); }},
    {"room_diner", [](const Self& s) { return s.x > 80 && s.x < 120; },
     [](Self& s) { show(s, "spr_npc_dwylawaitress"); }},
    {"room_town_church", [](const Self& s) { return s.x > 270 && s.y < 320; },
     [](Self& s) { show(s, "spr_npc_terry"); }},
    {"room_town_church", [](const Self& s) { return s.x > 220 && s.x < 260 && s.y > 310; },
     [](Self& s) { show(s, "spr_npc_hatberg_r"); }},
    {"room_town_church", [](const Self& s) { return s.x > 230 && s.x < 245 && s.y > 300; },
     [](Self& s) { show(s, "spr_npc_hatberg_g"); }},
    {"room_town_church", [](const Self& s) { return s.x > 250 && s.x < 260 && s.y > 300; },
     [](Self& s) { show(s, "spr_npc_hatberg_b"); }},
    {"room_town_church", [](const Self& s) { return s.x > 380; },
     [](Self& s) { show(s, "spr_npc_vossbun"); }},
    {"room_town_church", [](const Self& s) { return s.x > 400; },
     [](Self& s) { show(s, "spr_npc_vossdragon"); }},
    {"room_town_church", [](const Self& s) { return s.x > 590; },
     [](Self& s) { show(s, "spr_npc_rabbitkid"); }},
    {"room_town_mid",
     [](const Self& s) { return (s.x >= 1800 && s.x < 1840) || (s.x >= 1900 && s.x < 1920); },
     [](Self& s) { s.instance_destroy(); }},
    {"room_town_north", [](const Self& s) { return s.x < 1000; },
     [](Self& s) { s.instance_destroy(); }},
    {"room_beach", nullptr, [](Self& s) { s.instance_destroy(); }},
    {"room_flowershop_1f", nullptr, [](Self& s) { show(s, "spr_ogmundd"); }},
    {"room_lw_police", [](const Self& s) { return s.x > 80; },
     [](Self& s) { show(s, "spr_npc_wispermoan_police_down"); }},
    {"room_lw_police", [](const Self& s) { return s.x > 140; },
     [](Self& s) { show(s, "spr_azkara_dt"); }},
    {"room_lw_police", [](const Self& s) { return s.x > 170; },
     [](Self& s) {
         // The four police rows narrow from left to right. An NPC at x = 180 passes the limits 80,
         // 140 and 170 and ends with this sprite; one at x = 200 passes 190 as well and is changed
         // again by the next row.
         show(s, "spr_npc_prisoner_dog_m");
         s.depthcancel = 1;
     }},
    {"room_lw_police", [](const Self& s) { return s.x > 190; },
     [](Self& s) {
         // depthcancel was already set by the row before, since x above 190 is also above 170.
         // Setting it here too keeps this row right if the limits are ever moved apart.
         show(s, "spr_npc_prisoner_dog_f");
         s.depthcancel = 1;
     }},
    {"room_ovkinalley", nullptr, [](Self& s) { show(s, "spr_npc_zibba"); }},
    {"room_lw_conbini", nullptr,
     [](Self& s) { show(s, s.x > 280 ? "spr_npc_diamond_tallboy" : "spr_npc_milklooker"); }},
};

using npc::by_id;

// Talk rows: a room name and what to run there. A row either writes its messages in place or hands
// the NPC and a number to by_id. Where several NPCs share a room, the row mostly compares sprites,
// many of them set by kLooks, so a sprite name changed in one table has to be changed in the
// other. As in the looks table, rooms are matched by string, and a misspelt name goes unnoticed by
// the compiler.
const npc::Block<Self> kBlocks[] = {
    {"room_vrellroom",
     [](Self&) {
         // A single message with no test around it, so it is the same at each talk. The text ends
         // in /% because nothing follows it.
         msgsetloc(0, "* (The birdcage in the wagon is empty.^1 It has been for a while.)/%",
                   "obj_npc_room_slash_Other_10_line_10_0");
     }},
    {"room_ylvhouse",
     [](Self&) {
         msgsetloc(0,
                   "* (The living room's beloved chair.^1 Nobody else is allowed to sit in it.)/%",
                   "obj_npc_room_slash_Other_10_line_20_0");
         // No flag or talked test stands before this call, so it runs each time the chair is
         // examined, after the message is set.
         npc::trophy(25);
     }},
    {"room_ovkinclass",
     [](Self& s) {
         // by_id goes first, so the assignment after it has the last word whatever by_id does to
         // the same variable.
         by_id(s, 100);
         global.fc = 4;
     }},
    {"room_hospital_gubbo", [](Self& s) { by_id(s, 1047); }},
    {"room_library",
     [](Self& s) {
         // talked is read in this file but never written; 0 selects the first conversation and
         // other values the repeat.
         if (s.talked == 0) {
             msgsetloc(0, "* This library has every book you could ask for./",
                       "obj_npc_room_slash_Other_10_line_50_0");
             msgnextloc("* Well^1, every book I could ask for./%",
                        "obj_npc_room_slash_Other_10_line_51_0");
         } else {
             msgsetloc(0, "* Books^1, books^1, books./", "obj_npc_room_slash_Other_10_line_52_0");
             msgnextloc("* Can't get enough of them./%", "obj_npc_room_slash_Other_10_line_53_0");
         }
     }},
    {"room_graveyard",
     [](Self& s) {
         // The bench sprite comes from kLooks for x below 30, while the other sprite is not given
         // by any row there. An NPC with neither sprite says nothing from this block.
         if (looks(s, "spr_npc_bench")) by_id(s, 190);
         if (looks(s, "spr_npc_ferrow_back")) by_id(s, 1045);
     }},
    {"room_townhall",
     [](Self& s) {
         // The three tests are separate ifs, but an instance has one sprite, so at most one of
         // them sets messages. The receptionist repeats the same two lines; talked is not asked.
         if (looks(s, "spr_npc_receptionist")) {
             msgsetloc(0, "* The mayor is in a meeting./", "obj_npc_room_slash_Other_10_line_70_0");
             msgnextloc("* The mayor is always in a meeting^1, dear./%",
                        "obj_npc_room_slash_Other_10_line_71_0");
         }
         if (looks(s, "spr_npc_businessguy")) {
             // Of the three NPCs in the town hall this is the one with a second conversation: five
             // strings at the first talk, two about the briefcase afterwards.
             if (s.talked == 0) {
                 msgsetloc(0, "* Teenagers^1, in the town hall?/",
                           "obj_npc_room_slash_Other_10_line_72_0");
                 msgnextloc("* Don't tell me you're interested in politics./",
                            "obj_npc_room_slash_Other_10_line_73_0");
                 msgnextloc("* At your age I was interested in naps./",
                            "obj_npc_room_slash_Other_10_line_74_0");
                 msgnextloc("* Still am^1, honestly./", "obj_npc_room_slash_Other_10_line_75_0");
                 msgnextloc("* Run along before somebody hands you a form./%",
                            "obj_npc_room_slash_Other_10_line_76_0");
             } else {
                 msgsetloc(0, "* You want to know what's in the briefcase?/",
                           "obj_npc_room_slash_Other_10_line_77_0");
                 msgnextloc("* Important things.^1 Very important things./%",
                            "obj_npc_room_slash_Other_10_line_78_0");
             }
         }
         if (looks(s, "spr_npc_votecub")) {
             msgsetloc(0, "* That man's briefcase is awfully heavy./",
                       "obj_npc_room_slash_Other_10_line_79_0");
             msgnextloc("* Heavy like a bribe^1, if you ask me./%",
                        "obj_npc_room_slash_Other_10_line_80_0");
         }
     }},
    {"room_diner",
     [](Self& s) {
         // The choice between first and later talk is made here by picking the number, 1041 or
         // 1043, instead of by two sets of messages. The speaker is not set in this branch either,
         // unlike in the sprite branches below, which call scr_speaker themselves.
         if (looks(s, "spr_npc_dwylawaitress")) by_id(s, s.talked == 0 ? 1041 : 1043);
         if (looks(s, "spr_npc_qc")) {
             scr_speaker("no_name");
             // The flag comes before talked. With the value 1 the hot chocolate lines play at each
             // talk; with another value, 0 included, the NPC has a first and a later conversation
             // as usual.
             if (npc::flag(velflags::townlady_greet) != 1) {
                 if (s.talked == 0) {
                     msgsetloc(0, "* Dwyla's family comes to every one of her shifts./",
                               "obj_npc_room_slash_Other_10_line_90_0");
                     msgnextloc("* Every single one./", "obj_npc_room_slash_Other_10_line_91_0");
                     msgnextloc("* I think it's sweet^1. She might not./%",
                                "obj_npc_room_slash_Other_10_line_92_0");
                 } else {
                     msgsetloc(0, "* Sit anywhere you like^1, hon./",
                               "obj_npc_room_slash_Other_10_line_93_0");
                     msgnextloc("* The booths by the window are the warmest./%",
                                "obj_npc_room_slash_Other_10_line_94_0");
                 }
             } else {
                 msgsetloc(0, "* Oh^1, it's you^1! The hot chocolate kid./",
                           "obj_npc_room_slash_Other_10_line_95_0");
                 msgnextloc("* I hope it warmed you up last time./",
                            "obj_npc_room_slash_Other_10_line_96_0");
                 msgnextloc("* Your brother will come home^1, sweetie. Give it time./%",
                            "obj_npc_room_slash_Other_10_line_97_0");
             }
         }
         if (looks(s, "spr_wexmoor_lt")) {
             // The speaker has to be set before the messages that are spoken under that name. \\E0
             // in the opening string sets the expression, and the strings after it carry no code
             // of their own.
             scr_speaker("wexmoor");
             if (s.talked == 0) {
                 msgsetloc(0, "\\E0* Dwyla works here^1, so I eat here./",
                           "obj_npc_room_slash_Other_10_line_100_0");
                 msgnextloc("* That's what friends do./", "obj_npc_room_slash_Other_10_line_101_0");
                 msgnextloc("* Three meals a day^1, if I have to./",
                            "obj_npc_room_slash_Other_10_line_102_0");
                 msgnextloc("* My wallet is less loyal than I am./%",
                            "obj_npc_room_slash_Other_10_line_103_0");
             } else {
                 msgsetloc(0, "\\E0* Life is like a ballgame./",
                           "obj_npc_room_slash_Other_10_line_104_0");
                 msgnextloc("* Sometimes you're at bat./",
                            "obj_npc_room_slash_Other_10_line_105_0");
                 msgnextloc("* Sometimes you're in the outfield^1, waiting./",
                            "obj_npc_room_slash_Other_10_line_106_0");
                 msgnextloc("* Mostly you're buying snacks./%",
                            "obj_npc_room_slash_Other_10_line_107_0");
             }
         }
         // kLooks has no row for this sprite, nor for the three tested after it, so these guests
         // must already have it. Diner rows there are limited by place: an NPC at x = 160 and y =
         // 120 fits none of them and keeps the sprite it came with.
         if (looks(s, "spr_npc_dwyla_dad_diner")) {
             scr_speaker("no_name");
             if (s.talked == 0) {
                 msgsetloc(0, "* That's my daughter carrying those plates!/",
                           "obj_npc_room_slash_Other_10_line_110_0");
                 msgnextloc("* Look at her go!/", "obj_npc_room_slash_Other_10_line_111_0");
                 msgnextloc("* Not a single spill today./",
                            "obj_npc_room_slash_Other_10_line_112_0");
                 msgnextloc("* ..^1. Two spills./", "obj_npc_room_slash_Other_10_line_113_0");
                 msgnextloc("* But they were very proud spills./%",
                            "obj_npc_room_slash_Other_10_line_114_0");
             } else {
                 msgsetloc(0, "* The meatloaf here is my favourite./",
                           "obj_npc_room_slash_Other_10_line_115_0");
                 msgnextloc("* Tied with the other meatloaf./%",
                            "obj_npc_room_slash_Other_10_line_116_0");
             }
         }
         // No talked test here: the four strings play in full at each talk.
         if (looks(s, "spr_npc_ficus")) {
             scr_speaker("no_name");
             msgsetloc(0, "* I sat down in here by mistake./",
                       "obj_npc_room_slash_Other_10_line_120_0");
             msgnextloc("* I was looking for the post office./",
                        "obj_npc_room_slash_Other_10_line_121_0");
             msgnextloc("* Now everyone keeps bringing me menus./",
                        "obj_npc_room_slash_Other_10_line_122_0");
             msgnextloc("* I don't think I can leave without ordering./%",
                        "obj_npc_room_slash_Other_10_line_123_0");
         }
         if (looks(s, "spr_npc_most_improved_1997_ch2")) {
             scr_speaker("no_name");
             if (s.talked == 0) {
                 msgsetloc(0, "* I'm getting stronger every day./",
                           "obj_npc_room_slash_Other_10_line_125_0");
                 msgnextloc("* Today I lifted a whole stack of pancakes./%",
                            "obj_npc_room_slash_Other_10_line_126_0");
             } else {
                 msgsetloc(0, "* Stronger.^1 Every.^1 Day./%",
                           "obj_npc_room_slash_Other_10_line_127_0");
             }
         }
         if (looks(s, "spr_npc_brawnel")) {
             scr_speaker("no_name");
             // The branches have no braces because each is a single call. A second message on
             // either side needs braces, or it would fall outside the if.
             if (s.talked == 0)
                 msgsetloc(0, "* My neighbour here is so strong^1. I'm in awe./%",
                           "obj_npc_room_slash_Other_10_line_128_0");
             else
                 msgsetloc(0, "* What about you^1? Do you train?/%",
                           "obj_npc_room_slash_Other_10_line_129_0");
         }
     }},
    {"room_town_south",
     [](Self& s) {
         // The cars speak while plot is from 15 to 200, both ends included: 14 and 201 return at
         // once, 15 and 200 go on. Returning here leaves the message entries untouched, so the
         // test has to stay ahead of the sprite checks.
         if (global.plot < 15 || global.plot > 200) return;
         if (looks(s, "spr_npc_snailcar")) {
             // The speaker is set per branch because the cars of this room do not share one: this
             // car and the grey ones use none, the donut car uses man.
             scr_speaker("none");
             if (s.talked == 0) {
                 msgsetloc(0, "* Traffic this slow!^1 It's wonderful!/",
                           "obj_npc_room_slash_Other_10_line_130_0");
                 msgnextloc("* Finally everyone drives at my speed./%",
                            "obj_npc_room_slash_Other_10_line_131_0");
             } else {
                 msgsetloc(0, "* A traffic jam^1! My favourite kind of jam./",
                           "obj_npc_room_slash_Other_10_line_132_0");
                 msgnextloc("* Nobody is passing me at all./%",
                            "obj_npc_room_slash_Other_10_line_133_0");
             }
         }
         if (looks(s, "spr_npc_donutcar")) {
             scr_speaker("man");
             if (s.talked == 0) {
                 msgsetloc(0, "* I rushed all the way over here./",
                           "obj_npc_room_slash_Other_10_line_134_0");
                 msgnextloc("* And for what?/", "obj_npc_room_slash_Other_10_line_135_0");
                 msgnextloc("* To sit still^1. I could have sat still at home./%",
                            "obj_npc_room_slash_Other_10_line_136_0");
             } else {
                 msgsetloc(0, "* So disappointing./%", "obj_npc_room_slash_Other_10_line_137_0");
             }
         }
         // The grey car has one sprite per direction, and all four share the same lines. An
         // instance matches at most one name, so the continue skips the others and the body runs
         // no more than once per talk.
         for (const char* car : {"spr_lw_car_gray_down", "spr_lw_car_gray_right",
                                 "spr_lw_car_gray_left", "spr_lw_car_gray_up"}) {
             if (!looks(s, car)) continue;
             scr_speaker("none");
             // The man is seen when ch1eggman is 2 and carmanseen is still 0. The check uses a
             // flag rather than talked, because talked belongs to one NPC while the flag is shared
             // by all the grey cars: having met him at one car, the player finds plain cars
             // everywhere after that.
             if (npc::flag(velflags::ch1eggman) == 2 && npc::flag(velflags::carmanseen) == 0) {
                 msgsetloc(0, "* (It's a car.)/", "obj_npc_room_slash_Other_10_line_138_0");
                 msgnextloc("* (There's a man inside.^1 He waves at you warmly.)/",
                            "obj_npc_room_slash_Other_10_line_139_0");
                 msgnextloc("* (He seems to be doing fine.)/%",
                            "obj_npc_room_slash_Other_10_line_140_0");
                 // This closes the scene. First talk: flags 2 and 0, the man waves, carmanseen
                 // becomes 1. Next talk: flags 2 and 1, so the test fails and the plain car
                 // message is used.
                 npc::set_flag(velflags::carmanseen, 1);
             } else {
                 msgsetloc(0, "* (It's a car.)/%", "obj_npc_room_slash_Other_10_line_141_0");
             }
         }
     }},
    {"room_town_mid",
     [](Self& s) {
         // One call covers the whole block because its NPCs all speak as no_name. kLooks removes
         // room NPCs here with x from 1800 up to but not including 1840, and from 1900 up to but
         // not including 1920, so an NPC placed in those strips would not be there to talk to.
         scr_speaker("no_name");
         if (looks(s, "spr_npc_snailcar")) {
             if (s.talked == 0) {
                 msgsetloc(0, "* I found the best parking spot in town./",
                           "obj_npc_room_slash_Other_10_line_150_0");
                 msgnextloc("* I'm never moving again./%",
                            "obj_npc_room_slash_Other_10_line_151_0");
             } else {
                 msgsetloc(0, "* Best spot.^1 Never moving./%",
                           "obj_npc_room_slash_Other_10_line_152_0");
             }
         }
         // These are the same two car sprites as in room_town_south, but with other words and
         // without its limits on plot.
         if (looks(s, "spr_npc_donutcar")) {
             if (s.talked == 0) {
                 msgsetloc(0, "* I want to go home./", "obj_npc_room_slash_Other_10_line_153_0");
                 msgnextloc("* But I'm stuck behind a snail./%",
                            "obj_npc_room_slash_Other_10_line_154_0");
             } else {
                 msgsetloc(0, "* Cars in a line like this.../",
                           "obj_npc_room_slash_Other_10_line_155_0");
                 msgnextloc("* It's a traffic jam^1. Strawberry flavoured./%",
                            "obj_npc_room_slash_Other_10_line_156_0");
             }
         }
         if (looks(s, "spr_npc_scarflady")) {
             if (s.talked == 0) {
                 msgsetloc(0, "* Libraries are too quiet for me./",
                           "obj_npc_room_slash_Other_10_line_157_0");
                 msgnextloc("* All that shushing^1! Shush yourself!/%",
                            "obj_npc_room_slash_Other_10_line_158_0");
             } else {
                 msgsetloc(0, "* Libraries^1. Hmph./%", "obj_npc_room_slash_Other_10_line_159_0");
             }
         }
     }},
    {"room_town_north",
     [](Self& s) {
         // kLooks removes this room's NPCs with x below 1000, so the lines below are for the ones
         // further right. An NPC at x = 1000 stays.
         scr_speaker("no_name");
         if (looks(s, "spr_smallfrog")) {
             if (s.talked == 0) {
                 msgsetloc(0, "* Ribbit./", "obj_npc_room_slash_Other_10_line_160_0");
                 msgnextloc("* (Someone in that house over there keeps singing.)/",
                            "obj_npc_room_slash_Other_10_line_161_0");
                 msgnextloc("* (Who could it be?)/%", "obj_npc_room_slash_Other_10_line_162_0");
             } else {
                 msgsetloc(0, "* Ribbit./", "obj_npc_room_slash_Other_10_line_163_0");
                 msgnextloc("* (It was me^1. I was the one singing.)/%",
                            "obj_npc_room_slash_Other_10_line_164_0");
             }
         }
         // The one NPC of this room who repeats the same lines; the frog and grumbleeye go by
         // talked.
         if (looks(s, "spr_npc_bunbun")) {
             msgsetloc(0, "* Walking around town is boring on my own./",
                       "obj_npc_room_slash_Other_10_line_165_0");
             msgnextloc("* My brother used to come with me./%",
                        "obj_npc_room_slash_Other_10_line_166_0");
         }
         if (looks(s, "spr_npc_grumbleeye")) {
             if (s.talked == 0) {
                 msgsetloc(0, "* The flower shop's closed today./",
                           "obj_npc_room_slash_Other_10_line_167_0");
                 msgnextloc("* Though the back door never really locks./%",
                            "obj_npc_room_slash_Other_10_line_168_0");
             } else {
                 msgsetloc(0, "* There's a fridge upstairs^1. Full of surprises./%",
                           "obj_npc_room_slash_Other_10_line_169_0");
             }
         }
     }},
    {"room_town_church",
     [](Self& s) {
         // The sprites compared below come from kLooks, where church rows overlap. At y = 315 an
         // NPC at x = 225 is the red hatberg; at x = 240 the red row fits as well, but the later
         // green one wins, and at x = 255 the blue one does. Further right, x = 390 gives vossbun,
         // 410 vossdragon and 600 rabbitkid, each overriding the rows before it. Moving a row
         // there can change who says what here.
         scr_speaker("no_name");
         if (looks(s, "spr_npc_terry")) {
             msgsetloc(0, "* Watch this^1, guys!/", "obj_npc_room_slash_Other_10_line_170_0");
             msgnextloc("* I can stand on one foot for a whole minute!/",
                        "obj_npc_room_slash_Other_10_line_171_0");
             msgnextloc("* ..^1. Starting now./%", "obj_npc_room_slash_Other_10_line_172_0");
         }
         // The three hatberg sprites cheer with the same words, so one loop serves them. There is
         // no break, but since an instance has one sprite the messages are set once at most.
         for (const char* hat : {"spr_npc_hatberg_r", "spr_npc_hatberg_g", "spr_npc_hatberg_b"})
             if (looks(s, hat)) {
                 msgsetloc(0, "* Go^1, go^1, go!/", "obj_npc_room_slash_Other_10_line_173_0");
                 msgnextloc("* Do the other foot next!/%",
                            "obj_npc_room_slash_Other_10_line_174_0");
             }
         // The two voss NPCs have one message each and take no notice of talked, as their lines
         // answer one another.
         if (looks(s, "spr_npc_vossbun"))
             msgsetloc(0, "* We painted the church ourselves^1. Isn't it lovely?/%",
                       "obj_npc_room_slash_Other_10_line_175_0");
         if (looks(s, "spr_npc_vossdragon"))
             msgsetloc(0, "* It's paint./%", "obj_npc_room_slash_Other_10_line_176_0");
         if (looks(s, "spr_npc_rabbitkid")) {
             if (s.talked == 0) {
                 msgsetloc(0, "* We were playing tag^1, but then that kid started dancing./",
                           "obj_npc_room_slash_Other_10_line_177_0");
                 msgnextloc("* Now nobody wants to play tag./%",
                            "obj_npc_room_slash_Other_10_line_178_0");
             } else {
                 msgsetloc(0, "* Should I go dance too?^1 I can't decide./%",
                           "obj_npc_room_slash_Other_10_line_179_0");
             }
         }
     }},
    {"room_hospital_lobby",
     [](Self& s) {
         scr_speaker("no_name");
         if (s.talked == 0) {
             msgsetloc(0, "* Hello^1. Are you here for an appointment?/",
                       "obj_npc_room_slash_Other_10_line_180_0");
             // A second voice joins in: this switches to Zunka for the next string, and the call
             // after it switches back. Without the way back, the closing words of the nurse would
             // appear as Zunka's.
             scr_anyface_next("zunka", 0);
             msgnextloc("* Nah^1, we're just hanging out./",
                        "obj_npc_room_slash_Other_10_line_181_0");
             scr_anyface_next("no_name", 0);
             msgnextloc("* ..^1. In a hospital^1. Alright then./%",
                        "obj_npc_room_slash_Other_10_line_182_0");
         } else {
             // The later talk has one voice, so the speaker set at the top of the block is enough
             // and no face change is needed.
             msgsetloc(0, "* Still hanging out^1, I see./%",
                       "obj_npc_room_slash_Other_10_line_183_0");
         }
     }},
    {"room_lw_frosto_pizza",
     [](Self& s) {
         // This NPC's lines are left to by_id, which is why the branch sets no speaker; the two
         // below write their own messages and name the speaker first.
         if (looks(s, "spr_pibblecoat_sit_phone")) by_id(s, 1020);
         if (looks(s, "spr_npc_gelatto_mop")) {
             scr_speaker("no_name");
             // talked is not asked for this NPC, so the four strings come back each time; the last
             // one is the punch line and has to stay last to carry the /%.
             msgsetloc(0, "* My co-worker's in such a good mood today./",
                       "obj_npc_room_slash_Other_10_line_190_0");
             msgnextloc("* He keeps smiling at his phone./",
                        "obj_npc_room_slash_Other_10_line_191_0");
             msgnextloc("* It makes mopping feel lighter./",
                        "obj_npc_room_slash_Other_10_line_192_0");
             msgnextloc("* Want some ice cream^1? It's on the house^1. Well^1, on the floor./%",
                        "obj_npc_room_slash_Other_10_line_193_0");
         }
         if (looks(s, "spr_npc_glacihound")) {
             scr_speaker("no_name");
             if (s.talked == 0) {
                 msgsetloc(0, "* Mmm^1, pizza./", "obj_npc_room_slash_Other_10_line_194_0");
                 msgnextloc("* Cold pizza^1. Frozen pizza./",
                            "obj_npc_room_slash_Other_10_line_195_0");
                 msgnextloc("* The best pizza./%", "obj_npc_room_slash_Other_10_line_196_0");
             } else {
                 msgsetloc(0, "* I'm a huge fan of FROSTO./",
                           "obj_npc_room_slash_Other_10_line_197_0");
                 msgnextloc("* I have his poster^1, his cup^1, and his hat./%",
                            "obj_npc_room_slash_Other_10_line_198_0");
             }
         }
     }},
    {"room_lw_police",
     [](Self& s) {
         // kLooks puts several different sprites into this room, but this block speaks for one of
         // them. The others leave here before the speaker is changed or a message is set.
         if (!looks(s, "spr_npc_wispermoan_police_down")) return;
         scr_speaker("wispermoan");
         // Read once into a local, so the tests below all work on the same value.
         const double state = npc::flag(velflags::policestate);
         // This takes any state other than 0 and 2, for example 1 or 3. The next branch takes 2,
         // so the last two can rely on state being 0 and go by talked alone. A new state that
         // needs its own words has to be tested before this line.
         if (state != 0 && state != 2) {
             msgsetloc(0, "* Wait^1... the cell is empty./",
                       "obj_npc_room_slash_Other_10_line_200_0");
             msgnextloc("* I have to sound the alarm!/%", "obj_npc_room_slash_Other_10_line_201_0");
             // Talking in this state also acts on another object: con is set to 0 on
             // obj_npc_wispermoan_cop. The other branches of this block set messages and nothing
             // more.
             npc::poke("obj_npc_wispermoan_cop", "con", 0);
         } else if (state == 2) {
             msgsetloc(0, "* Hear that alarm?/", "obj_npc_room_slash_Other_10_line_202_0");
             msgnextloc("* It's sort of catchy once you get used to it./%",
                        "obj_npc_room_slash_Other_10_line_203_0");
         } else if (s.talked == 0) {
             msgsetloc(0, "* I became a police officer by accident./",
                       "obj_npc_room_slash_Other_10_line_204_0");
             // The strings up to the last have to end in a plain /. A % in the middle would mark
             // the end of the talk there.
             msgnextloc("* I walked into the wrong room and they handed me a badge./",
                        "obj_npc_room_slash_Other_10_line_205_0");
             msgnextloc("* I've been too polite to quit ever since./",
                        "obj_npc_room_slash_Other_10_line_206_0");
             msgnextloc("* So please don't break the law^1. I wouldn't know what to do./%",
                        "obj_npc_room_slash_Other_10_line_207_0");
         } else {
             msgsetloc(0, "* Small crimes are alright^1, I think./",
                       "obj_npc_room_slash_Other_10_line_208_0");
             msgnextloc("* Jaywalking^1, for instance./", "obj_npc_room_slash_Other_10_line_209_0");
             msgnextloc("* Or forgetting to return a library book./",
                        "obj_npc_room_slash_Other_10_line_210_0");
             msgnextloc("* Or eating the last cookie./", "obj_npc_room_slash_Other_10_line_211_0");
             msgnextloc("* Those I can forgive./", "obj_npc_room_slash_Other_10_line_212_0");
             msgnextloc("* Probably./%", "obj_npc_room_slash_Other_10_line_213_0");
         }
     }},
    {"room_lw_conbini",
     [](Self& s) {
         scr_speaker("no_name");
         // This test goes by place, the one further down by sprite, and the two can both hold. At
         // x = 300 kLooks has given the diamond_tallboy sprite, so the milk lines are set first
         // and then written over from entry 0. The freezer talk has four strings and the milk talk
         // at most two, so nothing of it is left behind. The order of the two blocks has to stay.
         if (s.x > 150) {
             if (s.talked == 0) {
                 msgsetloc(0, "* I'm here to inspect the milk./",
                           "obj_npc_room_slash_Other_10_line_220_0");
                 msgnextloc("* Somebody has to./%", "obj_npc_room_slash_Other_10_line_221_0");
             } else if (npc::flag(velflags::conbinivisit) == 0) {
                 msgsetloc(0, "* Please^1, leave me alone with the milk./%",
                           "obj_npc_room_slash_Other_10_line_222_0");
             } else {
                 msgsetloc(0, "* Your family is always in this store^1. Always./%",
                           "obj_npc_room_slash_Other_10_line_223_0");
             }
         }
         // No talked test, so this NPC tells the same story each time.
         if (looks(s, "spr_npc_diamond_tallboy")) {
             msgsetloc(0, "* There's a girl who hangs around the freezer./",
                       "obj_npc_room_slash_Other_10_line_224_0");
             msgnextloc("* She just stands there^1, staring at the ice./",
                        "obj_npc_room_slash_Other_10_line_225_0");
             msgnextloc("* Maybe she's cold^1. Maybe she's warm./",
                        "obj_npc_room_slash_Other_10_line_226_0");
             msgnextloc("* I don't ask^1. It isn't my freezer./%",
                        "obj_npc_room_slash_Other_10_line_227_0");
         }
     }},
    {"room_ovkinalley", [](Self& s) { by_id(s, 1037); }},
    {"room_lw_library_upstairs",
     [](Self& s) {
         // kLooks has no row for this room; its spr_normalnpc row is for room_library. An NPC here
         // speaks if it already has that sprite, and otherwise leaves before the speaker is
         // touched.
         if (!looks(s, "spr_normalnpc")) return;
         scr_speaker("no_name");
         if (s.talked == 0) {
             msgsetloc(0, "* Books are the best thing people ever made./",
                       "obj_npc_room_slash_Other_10_line_230_0");
             msgnextloc("* Second best is the chairs to read them in./%",
                        "obj_npc_room_slash_Other_10_line_231_0");
         } else {
             msgsetloc(0, "* Books./", "obj_npc_room_slash_Other_10_line_232_0");
             msgnextloc("* And chairs./%", "obj_npc_room_slash_Other_10_line_233_0");
         }
     }},
};
}  // namespace

// Runs the looks table on one NPC. It may destroy the instance, as the rows for the beach and
// parts of town do, so a caller should not count on the NPC still being there afterwards.
void npc_room_looks_lightworld(obj_npc_room& self) { npc::apply_looks(kLooks, self); }

// Runs the talk table for the same NPC. Many of its rows compare sprites that kLooks sets, so the
// looks have to be applied before the first talk.
bool npc_room_lines_lightworld(obj_npc_room& self) { return npc::run_block(kBlocks, self); }
