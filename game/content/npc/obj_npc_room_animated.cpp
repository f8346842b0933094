/*
 * Gives an animated figure its picture by room, and its lines by room, picture and number of
 * earlier talks. create resets the state, lets kLooks and then the dark-world looks change the
 * figure, and sorts its depth unless a rule has claimed it. talk sets a fallback line, lets the
 * first table that knows the room replace it, then opens the box. The two halves meet in
 * sprite_index: blocks test the picture left there, so a sprite renamed in one table must be
 * renamed in the other.
 */
#include "game/content/npc/obj_npc_room_animated.h"

#include "game/text/dialogue_table.h"
#include "game/content/npc/looks_darkworld.h"
#include "game/content/npc/talk_kit.h"
#include "game/state/globals.h"
#include "game/core/interact_states.h"
#include "game/core/user_events.h"
#include "game/text/msg.h"
#include "game/text/speaker.h"
#include "game/util/helpers.h"

VEL_REGISTER(obj_npc_room_animated) {}

// Until a rule or a creator gives it a look, a plain figure the player can find.
obj_npc_room_animated::obj_npc_room_animated() {
    // A figure that no rule or creator changes keeps this sprite. kBlocks has no lines for it, so
    // in the rooms listed there it speaks the fallback line of talk.
    sprite_index = npc::spr("spr_npc_animated_default");
    blocks_player = true;
}

using npc::looks;
using npc::spr;

namespace {
using Self = obj_npc_room_animated;

// A row holds a room, an optional condition on the figure and the change to make. With a null
// condition the change is not limited to certain figures of the room, so a row has to look at x
// itself to tell two of them apart.
const npc::LookRule<Self> kLooks[] = {
    {"room_town_mid", nullptr,
     [](Self& s) {
         // One row serves both mascots and splits them by place: x 319 gives spr_npc_icemascot2, x
         // 320 already the fake one.
         s.sprite_index = spr(s.x >= 320 ? "spr_npc_icemascot_fake" : "spr_npc_icemascot2");
     }},
    {"room_diner", nullptr,
     [](Self& s) {
         s.sprite_index = spr("spr_npc_greenfire");
         // The fixed depth lasts only because depthcancel is set with it: create calls scr_depth
         // after the rules and would otherwise sort the figure again.
         s.depth = 4000;
         s.depthcancel = 1;
     }},
    {"room_townhall", nullptr, [](Self& s) { s.sprite_index = spr("spr_npc_frosto_suit"); }},
    {"room_lw_frosto_pizza", [](const Self& s) { return s.x > 110; },
     [](Self& s) { s.sprite_index = spr("spr_npc_warrior"); }},
    {"room_town_church", nullptr, [](Self& s) { s.sprite_index = spr("spr_npc_rainykid"); }},
};

// A block that finds no picture it knows returns without touching the text, so the box shows the
// fallback line set at the start of talk.
const npc::Block<Self> kBlocks[] = {
    {"room_town_mid",
     [](Self& s) {
         if (looks(s, "spr_npc_icemascot2")) {
             // talk adds 1 to talked only after the block has run, so the first talk sees 0 here
             // and every later one takes the other branch.
             if (s.talked == 0) {
                 msgsetloc(0, "* HELLO^1! WELCOME TO FROSTO'S!/",
                           "obj_npc_room_animated_slash_Other_10_line_10_0");
                 msgnextloc("* WE HAVE PEPPERONI./",
                            "obj_npc_room_animated_slash_Other_10_line_11_0");
                 msgnextloc("* WE HAVE ICE PEPPERONI./",
                            "obj_npc_room_animated_slash_Other_10_line_12_0");
                 msgnextloc("* WE HAVE MINT AND CHEESE./",
                            "obj_npc_room_animated_slash_Other_10_line_13_0");
                 msgnextloc("* WE HAVE CHEESE AND MORE CHEESE./",
                            "obj_npc_room_animated_slash_Other_10_line_14_0");
                 msgnextloc("* WE HAVE A FLAVOUR CALLED BLUE./",
                            "obj_npc_room_animated_slash_Other_10_line_15_0");
                 msgnextloc("* NOBODY KNOWS WHAT IS IN BLUE./",
                            "obj_npc_room_animated_slash_Other_10_line_16_0");
                 // Strings with a successor end in / and the closing one in /%. A line added after
                 // this one has to take over the /%.
                 msgnextloc("* PLEASE COME INSIDE^1! IT IS COLD IN HERE TOO!/%",
                            "obj_npc_room_animated_slash_Other_10_line_17_0");
             } else {
                 msgsetloc(0, "* (Why did I take this job?)/",
                           "obj_npc_room_animated_slash_Other_10_line_18_0");
                 msgnextloc("* (The suit was free.^1 That's why.)/",
                            "obj_npc_room_animated_slash_Other_10_line_19_0");
                 msgnextloc("* (And it's warm.)/%",
                            "obj_npc_room_animated_slash_Other_10_line_20_0");
             }
         }
         if (looks(s, "spr_npc_icemascot_fake"))
             msgsetloc(0, "* GO PIZZA^1! GO^1! GOOO!/%",
                       "obj_npc_room_animated_slash_Other_10_line_21_0");
     }},
    {"room_diner",
     [](Self& s) {
         // The rule for this room hands out spr_npc_greenfire, which neither test here matches.
         // These lines belong to figures whose sprite was set by something other than kLooks.
         if (looks(s, "spr_npc_dwyla_mom_no1")) {
             scr_speaker("no_name");
             msgsetloc(0, "* WOOO^1! GO DWYLA!/", "obj_npc_room_animated_slash_Other_10_line_30_0");
             msgnextloc("* BEST WAITRESS IN THE WORLD!/",
                        "obj_npc_room_animated_slash_Other_10_line_31_0");
             msgnextloc("* THAT'S MY DAUGHTER^1! SHE BROUGHT THAT KETCHUP!/%",
                        "obj_npc_room_animated_slash_Other_10_line_32_0");
         }
         if (looks(s, "spr_npc_vimsy_ukelele")) {
             // talk has just cleared msc to 0. This figure takes its text by number through
             // scr_text, so the number is set again here.
             global.msc = 1039;
             scr_text(s, 1039);
         }
     }},
    {"room_town_south",
     [](Self& s) {
         // Both ends count: plot 15 and plot 200 still get these lines, 14 and 201 do not. Leaving
         // before scr_speaker keeps her voice off the fallback line.
         if (!looks(s, "spr_azkara_benchpress") || global.plot < 15 || global.plot > 200) return;
         scr_speaker("azkara");
         if (s.talked == 0) {
             msgsetloc(0, "\\E1* Oh^1, hey kids./",
                       "obj_npc_room_animated_slash_Other_10_line_40_0");
             msgnextloc("\\E2* Some cars bumped into each other up the road./",
                        "obj_npc_room_animated_slash_Other_10_line_41_0");
             msgnextloc("\\E1* Nobody's hurt^1, but nobody can move either./",
                        "obj_npc_room_animated_slash_Other_10_line_42_0");
             msgnextloc("\\E4* So I'm clearing the road^1. One car at a time./",
                        "obj_npc_room_animated_slash_Other_10_line_43_0");
             msgnextloc("\\E0* ..^1. By hand./", "obj_npc_room_animated_slash_Other_10_line_44_0");
             msgnextloc("\\E2* Don't worry about me^1. This counts as my workout./",
                        "obj_npc_room_animated_slash_Other_10_line_45_0");
             msgnextloc("\\E5* Go on^1, stay out of the road./%",
                        "obj_npc_room_animated_slash_Other_10_line_46_0");
         } else {
             msgsetloc(0, "\\E5* Eleven more to go./%",
                       "obj_npc_room_animated_slash_Other_10_line_47_0");
         }
     }},
    {"room_lw_frosto_pizza",
     [](Self& s) {
         // The look rule asks for x above 110, so a figure at 110 that nothing else has dressed
         // leaves here.
         if (!looks(s, "spr_npc_warrior")) return;
         scr_speaker("no_name");
         msgsetloc(0, "* THIS SAUCE!/", "obj_npc_room_animated_slash_Other_10_line_50_0");
         msgnextloc("* THIS SAUCE IS FIT FOR BATTLE!/",
                    "obj_npc_room_animated_slash_Other_10_line_51_0");
         msgnextloc("* I WILL CARRY IT INTO EVERY FIGHT!/",
                    "obj_npc_room_animated_slash_Other_10_line_52_0");
         msgnextloc("* ON A NAPKIN!/%", "obj_npc_room_animated_slash_Other_10_line_53_0");
     }},
    {"room_townhall",
     [](Self& s) {
         if (!looks(s, "spr_npc_frosto_suit")) return;
         msgsetloc(0, "* HEY^1! HEY YOU!/", "obj_npc_room_animated_slash_Other_10_line_60_0");
         msgnextloc("* PUT ME IN THE GAME^1! I CAN PLAY!/%",
                    "obj_npc_room_animated_slash_Other_10_line_61_0");
     }},
    {"room_town_church",
     [](Self& s) {
         if (!looks(s, "spr_npc_rainykid")) return;
         scr_speaker("no_name");
         if (s.talked == 0) {
             msgsetloc(0, "* Open space is good for kids./",
                       "obj_npc_room_animated_slash_Other_10_line_70_0");
             msgnextloc("* You can dance without hitting anything./%",
                        "obj_npc_room_animated_slash_Other_10_line_71_0");
         } else {
             msgsetloc(0, "* So much room to dance!/%",
                       "obj_npc_room_animated_slash_Other_10_line_72_0");
         }
     }},
};
}  // namespace

void obj_npc_room_animated::create() {
    myinteract = 0;
    talked = 0;
    image_speed = 0.2;
    depthcancel = 0;
    extflag = 0;
    if (global.darkzone == 1) {
        image_xscale = 2;
        image_yscale = 2;
    }
    // The resets have to stand above this call, because rules write the same fields: clearing
    // depthcancel afterwards would undo the diner's 1.
    npc::apply_looks(kLooks, *this);
    // The looks may end the instance, so life is checked after each step before anything more is
    // done to it.
    if (is_alive()) npc_animated_looks_darkworld(*this);
    if (!is_alive()) return;
    if (depthcancel != 1) scr_depth(*this);
}

void obj_npc_room_animated::talk() {
    global.msc = 0;
    global.typer = global.darkzone == 1 ? 6 : 5;
    global.fc = 0;
    global.fe = 0;
    global.interact = interact::scene;
    msgsetloc(0, "* Pain is just weakness leaving the body^1, they say./%",
              "obj_npc_room_animated_slash_Other_10_line_1_0");
    // The chain stops at the first call that returns true, so a room listed in kBlocks never
    // reaches the two dark-world tables.
    npc::run_block(kBlocks, *this) || npc_animated_lines_darkworld(*this) ||
        npc_animated_lines_city_mansion(*this);
    myinteract = 3;
    mydialoguer = ow_open_dialogue();
    talked += 1;
}

void obj_npc_room_animated::user_event(int n) {
    if (n == uev::interactable::talk) talk();
}
