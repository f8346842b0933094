// The room NPCs of the castle town: the residents follow the recruits and the story, so
// most looks and lines here read the recruit flags and how many joined.
#include "engine/core/world.h"
#include "game/content/npc/obj_npc_room.h"
#include "game/content/npc/obj_npc_room_animated.h"
#include "game/content/npc/talk_kit.h"
#include "game/core/flags.h"
#include "game/core/sideb.h"
#include "game/items/recruit_count.h"
#include "game/state/globals.h"
#include "game/text/dialogue_table.h"
#include "game/text/msg.h"
#include "game/text/obj_face.h"
#include "game/text/speaker.h"
#include "game/util/helpers.h"

using npc::by_id;
using npc::flag;
using npc::looks;
using npc::show;
using npc::spr;
using namespace velflags;

namespace {
using Self = obj_npc_room;

// Chooses how the castle town's room NPCs look and what they say. npc_room_looks_castletown runs
// the rules of kLooks, which set a sprite, move the NPC, swap it for an animated one or destroy
// it; npc_room_lines_castletown runs the current room's function from kBlocks, which fills the
// message slots. The two halves meet in the sprite: most talk functions ask looks() who is
// standing there, so a sprite changed in one half has to be changed in the other. Both read plot
// and flags afresh, and a recruit counts as joined only when its flag is exactly 1.
bool recruited(int f) { return flag(f) == 1; }
// Nine recruits aren't enough before plot 200, and the count isn't even taken until then. The test
// drives three changes that belong together: Hoxby leaves the room, the ball person gets a wig and
// Whiffel arrives. Plot 200 with eight recruits leaves all three as they were.
bool nine_recruits_home() { return global.plot >= 200 && scr_get_total_recruits(2) >= 9; }
using npc::in;


// An animated resident in place of this one, unless one with that look already stands.
void animated(double x, double y, const char* sprite, double speed, bool once) {
    const int look_id = spr(sprite);
    // The sweeping Tuxlet's rule has no position test, so it can run for one resident of the
    // square after another. Without this search each run would add another Tuxlet on the same
    // spot.
    if (once) {
        bool there = false;
        // The or keeps a match once found; a plain assignment would let the last instance visited
        // decide.
        eng::with<obj_npc_room_animated>(
            [&](obj_npc_room_animated& a) { there = there || a.sprite_index == look_id; });
        if (there) return;
    }
    auto* a = eng::instance_create<obj_npc_room_animated>(x, y);
    a->sprite_index = look_id;
    // Zero means keep the speed from creation, not stand still; the Pobapobaden rule passes it
    // that way.
    if (speed > 0) a->image_speed = speed;
    scr_depth(*a);
}

// Rows are tried in order, and several may apply to one NPC, so a row that moves, redresses or
// destroys it affects the rows below. Before adding one to a room that already has rows, check its
// position window against theirs.
const npc::LookRule<Self> kLooks[] = {
    {"room_castle_tutorial", [](const Self& s) { return in(s.x, 760, 780); },
     [](Self& s) {
         // castle_tutorial tells these two apart by sprite: the dummy's lines belong to the time
         // before plot 200, the mannequin's to the time from 200 on.
         show(s, global.plot < 200 ? "spr_dummynpc" : "spr_mannequin_akwen_nugu");
     }},
    {"room_dw_castle_area_2", nullptr, [](Self& s) { show(s, "spr_zunkal_wall_eyes"); }},
    {"room_dw_castle_dungeon", nullptr,
     [](Self& s) {
         show(s, "spr_king_left");
         s.depthcancel = 1;
     }},
    {"room_cc_hoxby", nullptr,
     [](Self& s) {
         if (nine_recruits_home()) return s.instance_destroy();
         show(s, "spr_hoxby_dt");
     }},
    // The front yard's rules see the position an earlier one set.
    {"room_dw_akwen_castle_front", [](const Self& s) { return s.x >= 250 && s.y >= 430; },
     [](Self& s) { show(s, nine_recruits_home() ? "spr_npc_ballperson_wig" : "spr_ballperson"); }},
    {"room_dw_akwen_castle_front", [](const Self& s) { return s.x >= 650; },
     [](Self& s) {
         // The move does more than place the figure: it takes it out of the next row's reach. An
         // NPC created at 700, 440 matches the first yard row and then this one; with y now 225 it
         // fails the next row's y >= 430. Left at 440 it would go on to be destroyed or turned
         // into Whiffel.
         show(s, "spr_npc_jackperson_hat");
         s.x = 740;
         s.y = 225;
     }},
    {"room_dw_akwen_castle_front", [](const Self& s) { return s.x >= 350 && s.y >= 430; },
     [](Self& s) {
         // An NPC at 400, 440 has already been dressed as the ball person by the first yard row,
         // and this later row has the last word. Put above that row, Whiffel would be turned back
         // into a ball person, since 410 also passes x >= 250.
         if (!nine_recruits_home()) return s.instance_destroy();
         show(s, "spr_npc_whiffel");
         s.image_xscale = -2;
         s.x = 410;
     }},
    {"room_dw_castle_area_2_transformed",
     [](const Self& s) { return in(s.x, 600, 640) && in(s.y, 750, 780); },
     [](Self& s) {
         show(s, "spr_diamond_overworld");
         s.image_xscale = -2;
     }},
    {"room_dw_castle_area_2_transformed",
     [](const Self& s) { return in(s.x, 1100, 1300) && in(s.y, 870, 890); },
     [](Self& s) { show(s, "spr_heartenemy_overworld"); }},
    {"room_dw_castle_area_2_transformed",
     [](const Self& s) { return in(s.x, 1150, 1170) && in(s.y, 590, 610); },
     [](Self& s) {
         // Until the Tuxlet joins, Dustle stands here as a room NPC with a line in
         // castle_transformed. Afterwards an animated Dustle sweeps at 1222, 562 and this instance
         // goes, and its line in the square goes with it.
         if (!recruited(recruit_tuxlet)) return show(s, "spr_npc_dustle_clean");
         // No search for an existing sweeper is asked for: the rule destroys the NPC it runs on,
         // so one resident in the window yields one sweeper.
         animated(1222, 562, "spr_npc_dustle_sweep", 0.1, false);
         s.instance_destroy();
     }},
    // However many residents the square holds, one Tuxlet sweeps it.
    {"room_dw_castle_area_2_transformed", [](const Self&) { return recruited(recruit_tuxlet); },
     [](Self&) { animated(1085, 522, "spr_npc_tuxlet_sweep", 0.1, true); }},
    {"room_dw_castle_area_2_transformed",
     [](const Self& s) { return in(s.x, 250, 280) && in(s.y, 550, 650); },
     [](Self& s) {
         // Two characters share one placed NPC. Before Zipcoil joins it is the blockler at the
         // spot where it was placed; afterwards it is Zipcoil, moved to 353, 612 with a depth set
         // by hand.
         if (!recruited(recruit_zipcoil)) return show(s, "spr_blockler_b");
         show(s, "spr_npc_zipcoil");
         s.image_xscale = -2;
         s.x = 353;
         s.y = 612;
         s.depth = 93000;
         s.depthcancel = 1;
     }},
    {"room_dw_castle_area_2_transformed",
     [](const Self& s) { return in(s.x, 230, 250) && in(s.y, 910, 930); },
     [](Self& s) {
         show(s, "spr_diamond_overworld");
         s.image_xscale = -2;
         // The talk for this diamond looks for x between 310 and 330, so 320 is what links the
         // two; an x outside that window would leave it without its lines.
         s.x = 320;
     }},
    {"room_dw_castle_area_2_transformed",
     [](const Self& s) { return in(s.x, 320, 350) && in(s.y, 910, 930); },
     [](Self& s) {
         if (!recruited(recruit_pobapobaden)) return show(s, "spr_daimond_knight_idle");
         // Uses the NPC's own position, 20 higher, so it runs before the NPC is destroyed. Since
         // it asks for a single one, a second NPC in the window would go without leaving a
         // replacement.
         animated(s.x, s.y - 20, "spr_pobapobaden_idle", 0, true);
         s.instance_destroy();
     }},
    {"room_dw_castle_area_2_transformed",
     [](const Self& s) { return in(s.x, 820, 840) && in(s.y, 670, 690); },
     [](Self& s) {
         // Plot is asked first: at 150 Fyxel stands here whatever the recruits, moved to 859, 796.
         // From 200 on the spot belongs to the zapkid if Zipcoil has joined; otherwise it is
         // empty.
         if (global.plot < 200) {
             show(s, "spr_fyxel_idle");
             s.x = 859;
             s.y = 796;
         } else if (recruited(recruit_zipcoil)) {
             show(s, "spr_npc_zapkid_static_outline");
         } else {
             s.instance_destroy();
         }
     }},
    {"room_dw_castle_west_cliff", nullptr,
     [](Self& s) {
         // The cliff stays empty while headobject is 0. Past that, x below 210 marks the one NPC
         // and the rest the other, so moving either across 210 swaps their roles.
         if (flag(headobject) == 0) return s.instance_destroy();
         if (s.x < 210) {
             // castle_west_cliff sets societymember to 1 when he speaks, so he is gone the next
             // time these rules run on the room's NPCs. From plot 200 he is gone even if he was
             // never spoken to.
             if (flag(societymember) == 0 && global.plot < 200) return show(s, "spr_npc_mrsociety");
             return s.instance_destroy();
         }
         if (flag(hackerrecruited) == 1) return show(s, "spr_npc_cursor_walk_right");
         s.instance_destroy();
     }},
};

// ---- The practice room ----
void castle_tutorial(Self& s) {
    // A fallback for slot 0: it stands if no branch below writes another opening. Branches that
    // match simply write slot 0 again.
    msgsetloc(0, "* (It's just a dummy.)/%", "obj_npc_room_slash_Other_10_line_1000_0");
    // The early chapter ends with a return, because at this plot the NPC also wears the dummy
    // sprite, and the test below would replace the hug lines with those meant for plot 12 and
    // later.
    if (global.plot < 12) {
        if (flag(dummyhug) == 0) by_id(s, 1010);
        else
            msgsetloc(0, "* (You're all hugged out.)/%", "obj_npc_room_slash_Other_10_line_1001_0");
        return;
    }
    if (looks(s, "spr_dummynpc")) {
        if (s.talked == 0) {
            by_id(s, 1093);
        } else {
            scr_speaker("no_name");
            msgsetloc(0, "* (A mannequin in questionable taste.)/%",
                      "obj_npc_room_slash_Other_10_line_1002_0");
        }
    }
    if (looks(s, "spr_npc_dever")) {
        scr_speaker("no_name");
        if (global.plot < 200) {
            msgsetloc(0, "* There aren't any trees down here^1, so I eat clothes instead./",
                      "obj_npc_room_slash_Other_10_line_1003_0");
            msgnextloc("* Cotton is a bit like bark^1, if you squint./%",
                       "obj_npc_room_slash_Other_10_line_1004_0");
        } else {
            msgsetloc(0, "* Taxes^1? I don't understand taxes^1. I'm a worm./%",
                      "obj_npc_room_slash_Other_10_line_1005_0");
        }
    }
    if (looks(s, "spr_npc_rozededevo")) {
        scr_speaker("no_name");
        // Three states of the same group: the board lines from plot 200, the farewell once
        // societymember is 1, and thanks for the new home otherwise. Plot comes first, so from 200
        // on the departed member isn't mentioned.
        if (global.plot >= 200) {
            msgsetloc(0, "* They're making this area more like a board./",
                       "obj_npc_room_slash_Other_10_line_1006_0");
            msgnextloc("* The pawn folk will be so pleased./%",
                       "obj_npc_room_slash_Other_10_line_1007_0");
        } else if (flag(societymember) == 1) {
            if (s.talked == 0) {
                msgsetloc(0, "* Our dear society member has left us./",
                          "obj_npc_room_slash_Other_10_line_1008_0");
                msgnextloc("* He flew off the cliff without a word./",
                           "obj_npc_room_slash_Other_10_line_1009_0");
            }
            // On the first talk slots 0 and 1 already hold the news, so these lines go in 2 and 3.
            // Later the news is skipped and the same two lines start at 0; starting at 2 then
            // would leave the opening slots with whatever they held before.
            msgsetloc(s.talked == 0 ? 2 : 0, "* Please^1, it isn't your fault./",
                      "obj_npc_room_slash_Other_10_line_1010_0");
            msgnextloc("* He'll come back when he's ready^1. I'm sure of it./%",
                       "obj_npc_room_slash_Other_10_line_1011_0");
        } else if (s.talked == 0) {
            msgsetloc(0, "* Thank you for this new home^1, darlings./",
                      "obj_npc_room_slash_Other_10_line_1012_0");
            msgnextloc("* Such space^1! Such ventilation!/",
                       "obj_npc_room_slash_Other_10_line_1013_0");
            msgnextloc("* We'll put in our own effort^1, of course./",
                       "obj_npc_room_slash_Other_10_line_1014_0");
            msgnextloc("* Our own greasy^1, greasy effort./%",
                       "obj_npc_room_slash_Other_10_line_1015_0");
        } else {
            msgsetloc(0, "* We'll try our best too^1, darlings./%",
                      "obj_npc_room_slash_Other_10_line_1016_0");
        }
    }
    if (looks(s, "spr_mannequin_akwen")) {
        scr_speaker("no_name");
        msgsetloc(0, "* (Even the free sample has a price tag.)/%",
                  "obj_npc_room_slash_Other_10_line_1017_0");
    }
    if (looks(s, "spr_mannequin_akwen_nugu")) {
        if (s.talked == 0) {
            // Small faces 0, 1 and 2 are set up before the main lines, and the last message calls
            // them with \f0, \f1 and \f2. The numbers have to match, and a further remark needs
            // both its set-up and its tag.
            scr_smallface(0, eng::Value("akwen"), 23, 150.0, eng::Value("middle"),
                          stringsetloc("* Don't yell across town!",
                                       "obj_npc_room_slash_Other_10_line_1018_0"));
            scr_smallface(1, eng::Value("zunka"), 7, eng::Value("middle"), eng::Value("bottom"),
                          stringsetloc("* HOXBY!", "obj_npc_room_slash_Other_10_line_1019_0"));
            scr_smallface(2, eng::Value("hoxby"), 1, eng::Value("right"), eng::Value("bottom"),
                          stringsetloc("* HEY^1, ZUNKA!", "obj_npc_room_slash_Other_10_line_1020_0"));
            scr_speaker("akwen");
            msgsetloc(0, "\\EL* Who did this to my mannequin!?/",
                      "obj_npc_room_slash_Other_10_line_1021_0");
            msgnextloc("\\EN* As prince of this town^1, I demand it be mended at once!/",
                       "obj_npc_room_slash_Other_10_line_1022_0");
            msgnextloc("\\EM* ........./", "obj_npc_room_slash_Other_10_line_1023_0");
            msgnextloc("\\EK* ..^1. Is anyone even listening?/",
                       "obj_npc_room_slash_Other_10_line_1024_0");
            // Changes the speaker for the message that follows, so it has to stand directly before
            // that msgnextloc.
            scr_anyface_next("hoxby", 8);
            msgnextloc("* I was listening^1, Prince!\\f0\\f1\\f2/%",
                       "obj_npc_room_slash_Other_10_line_1025_0");
        } else {
            scr_speaker("zunka");
            msgsetloc(0, "\\E0* Ivrana would dress this thing up like a holiday tree./",
                      "obj_npc_room_slash_Other_10_line_1026_0");
            msgnextloc("\\EA* Lights^1, tinsel^1, a star on the hat.../",
                       "obj_npc_room_slash_Other_10_line_1027_0");
            msgnextloc("\\EK* ..^1. Why did I even think of that./%",
                       "obj_npc_room_slash_Other_10_line_1028_0");
        }
    }
    if (looks(s, "spr_npc_pitchel_blue")) {
        scr_speaker("no_name");
        msgsetloc(0, "* So many new customers in town!/",
                  "obj_npc_room_slash_Other_10_line_1029_0");
        msgnextloc("* Care for a free sample of clothes^1? Only a small fee!/%",
                   "obj_npc_room_slash_Other_10_line_1030_0");
    }
}

// ---- The square before the rebuild ----
void castle_area_2(Self& s) {
    // The NPC isn't asked for its sprite, since the look rule for this room has no test and gives
    // the same one to all its room NPCs. Up to three conversations are written here one over
    // another from slot 0, and the last one whose condition holds is the one heard.
    scr_speaker("zunka");
    msgsetloc(0, "\\E0* Hey Akwen^1, are you ever putting your hat back on?/",
              "obj_npc_room_slash_Other_10_line_1040_0");
    scr_anyface_next("akwen", 1);
    msgnextloc("* When the town is finished^1, Zunka./",
               "obj_npc_room_slash_Other_10_line_1041_0");
    scr_anyface_next("zunka", "K");
    msgnextloc("* That's a no^1, then./", "obj_npc_room_slash_Other_10_line_1042_0");
    scr_anyface_next("akwen", 1);
    msgnextloc("* It's a \"later\"^1, which is different./",
               "obj_npc_room_slash_Other_10_line_1043_0");
    scr_anyface_next("zunka", "H");
    scr_smallface(0, eng::Value("akwen"), 17, eng::Value("mid"), eng::Value("bottom"),
                  stringsetloc("* (Blushes)", "obj_npc_room_slash_Other_10_line_1044_0"));
    msgnextloc("* Your hair's sticking up^1, by the way.\\f0/%",
               "obj_npc_room_slash_Other_10_line_1045_0");
    // From the second talk on this replaces the hat conversation set above. The two needn't be
    // equally long: the closing /% ends the talk before any older line left in a higher slot.
    if (s.talked >= 1) {
        scr_speaker("zunka");
        msgsetloc(0, "\\E5* Vrell better hurry up./", "obj_npc_room_slash_Other_10_line_1046_0");
        msgnextloc("\\EK* I'm stuck out here with Akwen./",
                   "obj_npc_room_slash_Other_10_line_1047_0");
        scr_anyface_next("akwen", "H");
        msgnextloc("* We could crochet team scarves while we wait!/",
                   "obj_npc_room_slash_Other_10_line_1048_0");
        scr_anyface_next("zunka", 6);
        msgnextloc("* Crochet^1? Is that the game where you hit things with a hammer?/",
                   "obj_npc_room_slash_Other_10_line_1049_0");
        scr_anyface_next("akwen", "J");
        msgnextloc("* ..^1. That's croquet./", "obj_npc_room_slash_Other_10_line_1050_0");
        scr_anyface_next("zunka", 2);
        msgnextloc("* Fine by me^1, as long as I get the hammer./%",
                   "obj_npc_room_slash_Other_10_line_1051_0");
    }
    // Comes last, so a hugged dummy outranks both conversations above: with dummyhug at 1 this one
    // plays on the first talk and on later ones too. It also takes over small face 0, which the
    // hat conversation had given to Akwen's blush, before its own lines call \f0.
    if (flag(dummyhug) == 1) {
        scr_smallface(0, eng::Value("akwen"), 33, eng::Value("mid"), eng::Value("bottom"),
                      stringsetloc("* It's not a statue!", "obj_npc_room_slash_Other_10_line_1052_0"));
        scr_smallface(1, eng::Value("zunka"), 17, eng::Value("mid"), eng::Value("bottom"),
                      stringsetloc("* VRELL^1, HURRY UP!", "obj_npc_room_slash_Other_10_line_1053_0"));
        scr_speaker("zunka");
        msgsetloc(0, "\\E0* So^1, uh./", "obj_npc_room_slash_Other_10_line_1054_0");
        msgnextloc("\\E1* Why was Vrell hugging a statue of you back there?/",
                   "obj_npc_room_slash_Other_10_line_1055_0");
        msgnextloc("\\E2* Like^1, a long hug./", "obj_npc_room_slash_Other_10_line_1056_0");
        scr_anyface_next("akwen", "Q");
        msgnextloc("* Let Vrell do as they like^1, Zunka.\\f0/",
                   "obj_npc_room_slash_Other_10_line_1057_0");
        scr_anyface_next("zunka", 0);
        msgnextloc("* ..^1. Sure./", "obj_npc_room_slash_Other_10_line_1058_0");
        scr_anyface_next("akwen", 1);
        msgnextloc("* Would you like to practise hugging too?\\f1/%",
                   "obj_npc_room_slash_Other_10_line_1059_0");
    }
}

// ---- The prison under the castle ----
void castle_dungeon(Self& s) {
    // Two residents share the sprite and are told apart by where they stand: one at 80 greets, one
    // at 150 praises the prison. Moving the first past 100 gives it the other's line.
    if (looks(s, "spr_npc_pettiwald")) {
        if (in(s.x, 60, 100))
            msgsetloc(0, "* Hello^1. I'm Pettiwald^1. Pleased to meet you./%",
                      "obj_npc_room_slash_Other_10_line_1060_0");
        if (s.x > 100)
            msgsetloc(0, "* It's a nice prison^1, all things considered./%",
                      "obj_npc_room_slash_Other_10_line_1061_0");
    }
    if (looks(s, "spr_npc_cage_king_castle")) {
        msgsetloc(0, "* We're still behind bars^1, but we're content./",
                  "obj_npc_room_slash_Other_10_line_1062_0");
        msgnextloc("* We've come to love this place where we dress as animals./%",
                   "obj_npc_room_slash_Other_10_line_1063_0");
    }
    if (looks(s, "spr_npc_cage_animals_castle"))
        msgsetloc(0, "* We dress as kings^1. It's a cultural exchange./%",
                  "obj_npc_room_slash_Other_10_line_1064_0");
}

// ---- Hoxby's room ----
void cc_hoxby(Self& s) {
    // Plot splits the talk into three spans that don't overlap: from 200, 15 to 199, and below 15.
    // The check at the end then adds a later talk for both spans before 200, so plot 20 plays the
    // long conversation first and the line about the holes after that.
    if (global.plot >= 200) {
        if (s.talked == 0) {
            scr_speaker("zunka");
            msgsetloc(0, "\\E9* How are you feeling^1, Hoxby?/",
                      "obj_npc_room_slash_Other_10_line_1070_0");
            scr_anyface_next("hoxby", 3);
            msgnextloc("* Fine^1! Just a little..^1. out of breath!/",
                       "obj_npc_room_slash_Other_10_line_1071_0");
            scr_anyface_next("zunka", "K");
            msgnextloc("* From what?/", "obj_npc_room_slash_Other_10_line_1072_0");
            scr_anyface_next("hoxby", 2);
            msgnextloc("\\E2* Jumping out of Vrell's pocket is hard work!/",
                       "obj_npc_room_slash_Other_10_line_1073_0");
            msgnextloc("\\E3* I think I'll stay in your items for a while./",
                       "obj_npc_room_slash_Other_10_line_1074_0");
            scr_anyface_next("zunka", "A");
            msgnextloc("* That's not how items work./%", "obj_npc_room_slash_Other_10_line_1075_0");
        } else {
            scr_speaker("hoxby");
            if (scr_sideb_get_phase() == 0)
                msgsetloc(0, "\\E3* Zunka^1, carry me on your back one more time!/",
                          "obj_npc_room_slash_Other_10_line_1076_0");
            else
                msgsetloc(0, "\\E3* Zunka^1, carry me on your back!/",
                          "obj_npc_room_slash_Other_10_line_1077_0");
            scr_anyface_next("zunka", "Y");
            msgnextloc("* Heh^1. Maybe./", "obj_npc_room_slash_Other_10_line_1078_0");
            scr_anyface_next("hoxby", 1);
            msgnextloc("* Zunka rides^1, the town's best attraction!/",
                       "obj_npc_room_slash_Other_10_line_1079_0");
            scr_anyface_next("akwen", "J");
            msgnextloc("* ........./", "obj_npc_room_slash_Other_10_line_1080_0");
            scr_anyface_next("zunka", "H");
            msgnextloc("* Akwen^1, stop lining up behind me!/%",
                       "obj_npc_room_slash_Other_10_line_1081_0");
        }
    }
    if (global.plot >= 15 && global.plot < 200) {
        scr_speaker("zunka");
        msgsetloc(0, "\\E9* My room is great^1, by the way./",
                  "obj_npc_room_slash_Other_10_line_1082_0");
        scr_anyface_next("hoxby", 2);
        msgnextloc("\\E2* I want to see it!/", "obj_npc_room_slash_Other_10_line_1083_0");
        msgnextloc("* I'll dig holes until I get there!/",
                   "obj_npc_room_slash_Other_10_line_1084_0");
        scr_anyface_next("zunka", "K");
        msgnextloc("* ..^1. It has a door^1, Hoxby./", "obj_npc_room_slash_Other_10_line_1085_0");
        scr_anyface_next("hoxby", 1);
        msgnextloc("* Even better!/%", "obj_npc_room_slash_Other_10_line_1086_0");
    }
    if (global.plot < 15) {
        scr_speaker("hoxby");
        msgsetloc(0, "\\E1* This is the best room ever!/", "obj_npc_room_slash_Other_10_line_1087_0");
        msgnextloc("\\E2* How did you know my taste!?/", "obj_npc_room_slash_Other_10_line_1088_0");
        scr_anyface_next("akwen", 2);
        msgnextloc("* A hunch./", "obj_npc_room_slash_Other_10_line_1089_0");
        scr_anyface_next("hoxby", 1);
        msgnextloc("* What a hunch!/%", "obj_npc_room_slash_Other_10_line_1090_0");
    }
    // Has to come after the spans it overrides. Its one message replaces their opening, and its /%
    // ends the talk before their other lines, which are still in the higher slots.
    if (global.plot < 200 && s.talked >= 1) {
        scr_speaker("hoxby");
        msgsetloc(0, "\\E1* I love the holes in my floor!/%",
                  "obj_npc_room_slash_Other_10_line_1091_0");
    }
}

// ---- The castle's front yard ----
void castle_front(Self& s) {
    // The sprite already carries the story state: the look rule picks the plain or the wigged ball
    // person by plot and recruit count, so neither branch asks about them again.
    if (looks(s, "spr_ballperson")) {
        scr_speaker("no_name");
        msgsetloc(0, "* Moving house is scary./", "obj_npc_room_slash_Other_10_line_1100_0");
        msgnextloc("* But a ball has nothing to fear but fear itself^1. It's well-rounded./%",
                   "obj_npc_room_slash_Other_10_line_1101_0");
    }
    if (looks(s, "spr_npc_ballperson_wig")) {
        msgsetloc(0, "* A windfall came my way^1, and now I'm not so spherical./",
                  "obj_npc_room_slash_Other_10_line_1102_0");
        msgnextloc("* All thanks to Whiffel./%", "obj_npc_room_slash_Other_10_line_1103_0");
    }
    if (looks(s, "spr_npc_jackperson_hat")) {
        // From plot 200 the newcomer line is given whatever talked says. The pair of first and
        // later lines belongs to the time before.
        if (global.plot >= 200)
            msgsetloc(0, "* Th-there's a newcomer^1. They frighten me./%",
                      "obj_npc_room_slash_Other_10_line_1104_0");
        else if (s.talked == 0)
            msgsetloc(0, "* I keep the prince's hat on the rack until he needs it./%",
                      "obj_npc_room_slash_Other_10_line_1105_0");
        else
            msgsetloc(0, "* Meanwhile^1, I pretend I'm a wizard./%",
                      "obj_npc_room_slash_Other_10_line_1106_0");
    }
    // The yard's look rule puts him here with nine recruits from plot 200, the same condition that
    // gives the ball person the wig and the line thanking him.
    if (looks(s, "spr_npc_whiffel")) {
        msgsetloc(0, "* After such a wild ride^1, Whiffel will settle down./",
                  "obj_npc_room_slash_Other_10_line_1107_0");
        msgnextloc("* Whiffel gives his riches to the weak!/%",
                   "obj_npc_room_slash_Other_10_line_1108_0");
    }
}

// ---- The rebuilt square ----
void castle_transformed(Self& s) {
    // No plot test is needed for Fyxel: the look rule shows this sprite in the square before plot
    // 200 and gives the spot to another figure, or to nobody, from then on.
    if (looks(s, "spr_fyxel_idle")) {
        scr_speaker("fyxel");
        if (s.talked == 0) {
            msgsetloc(0, "* Welcome^1, welcome^1, to the transplanted castle town!/",
                      "obj_npc_room_slash_Other_10_line_1110_0");
            msgnextloc("\\E2* It's grand^1, isn't it^1? And yet.../",
                       "obj_npc_room_slash_Other_10_line_1111_0");
            msgnextloc("\\E6* Something is lacking./", "obj_npc_room_slash_Other_10_line_1112_0");
            msgnextloc("\\E1* Could you bring in an evil ruler^1, or some such?/",
                       "obj_npc_room_slash_Other_10_line_1113_0");
            msgnextloc("\\E6* A town needs a villain to complain about./%",
                       "obj_npc_room_slash_Other_10_line_1114_0");
        } else {
            msgsetloc(0, "\\E0* Hoxby named me vice father./",
                      "obj_npc_room_slash_Other_10_line_1115_0");
            msgnextloc("\\E5* Now I do all the cooking and cleaning./",
                       "obj_npc_room_slash_Other_10_line_1116_0");
            msgnextloc("\\E6* Perhaps I should seek another employer./%",
                       "obj_npc_room_slash_Other_10_line_1117_0");
        }
    }
    // Two diamonds in the square wear the same sprite, so position decides which one speaks. The
    // look rule accepts a wider window, x 600 to 640 and y 750 to 780, than the 620 to 630 and 770
    // to 780 asked for here; the resident has to stand within the narrower one to be heard.
    if (looks(s, "spr_diamond_overworld") && in(s.x, 620, 630) && in(s.y, 770, 780)) {
        scr_speaker("no_name");
        if (s.talked == 0) {
            s.jpspecial = 1;
            if (global.plot < 200) {
                // The ~1 in the text is filled with global.truename; a translation has to keep the
                // mark or the name is lost.
                msgsetsubloc(0, "* Welcome to ~1 Town!/", global.truename,
                             "obj_npc_room_slash_Other_10_line_1118_0");
                msgnextloc("* That's what I heard this town is called^1, anyway./%",
                           "obj_npc_room_slash_Other_10_line_1119_0");
            } else {
                msgsetloc(0, "* Welcome home!/", "obj_npc_room_slash_Other_10_line_1120_0");
                msgnextsubloc("* Things have changed again in ~1 Town!/%", global.truename,
                              "obj_npc_room_slash_Other_10_line_1121_0");
            }
        } else if (global.plot < 200) {
            msgsetloc(0, "* Welcome to me^1, too./", "obj_npc_room_slash_Other_10_line_1122_0");
            msgnextloc("* I live here now^1. I welcome myself every morning./",
                       "obj_npc_room_slash_Other_10_line_1123_0");
            msgnextloc("* You'll like living here^1, I think./%",
                       "obj_npc_room_slash_Other_10_line_1124_0");
        } else {
            msgsetloc(0, "* A town is a dream that grows with love and care./",
                      "obj_npc_room_slash_Other_10_line_1125_0");
            msgnextloc("* So don't be afraid to dream./%", "obj_npc_room_slash_Other_10_line_1126_0");
        }
    }
    if (looks(s, "spr_diamond_overworld") && in(s.x, 310, 330) && in(s.y, 910, 930)) {
        if (recruited(recruit_pobapobaden)) {
            msgsetloc(0, "* Ha ha^1! Remember the guest who took forever on its turn?/",
                      "obj_npc_room_slash_Other_10_line_1127_0");
            msgnextloc("* Sorry I missed the girl with the horns^1, though./%",
                       "obj_npc_room_slash_Other_10_line_1128_0");
        } else {
            msgsetloc(0, "* My neighbour enjoys life more than I do./",
                      "obj_npc_room_slash_Other_10_line_1129_0");
            msgnextloc("* Maybe it's a higher level than me./%",
                       "obj_npc_room_slash_Other_10_line_1130_0");
            // Writes slots 0 and 1 over the two lines just set. Both versions have two messages,
            // so nothing of the milder one is left.
            if (global.plot < 200 && flag(ch1beatup) == 1) {
                msgsetloc(0, "* My neighbour fawns all over you./",
                          "obj_npc_room_slash_Other_10_line_1131_0");
                msgnextloc("* After you hurt us^1? I don't get it./%",
                           "obj_npc_room_slash_Other_10_line_1132_0");
            }
        }
    }
    if (looks(s, "spr_heartenemy_overworld")) {
        // The quiet lines last until both conditions are met: plot 200 with three recruits still
        // gives them, while with four the new faces are greeted.
        if (global.plot < 200 || scr_get_total_recruits(2) < 4) {
            msgsetloc(0, "* I like this place./", "obj_npc_room_slash_Other_10_line_1133_0");
            msgnextloc("* I hope you'll like it too./%", "obj_npc_room_slash_Other_10_line_1134_0");
            // Asking for plot again matters: the outer branch is also entered from 200 on with few
            // recruits, and then the plain lines stay.
            if (global.plot < 200 && flag(ch1beatup) == 1) {
                msgsetloc(0, "* I like this place^1, even now./",
                          "obj_npc_room_slash_Other_10_line_1135_0");
                msgnextloc("* You have an aura of forgiveness about you now./%",
                           "obj_npc_room_slash_Other_10_line_1136_0");
                // Nested, so the bed lines need ch1beatup as well; an inspector without it hears
                // the plain lines. They are three messages against two, and cover both earlier
                // versions.
                if (flag(bedinspector) == 1) {
                    msgsetloc(0, "* I hope you find enough beds to inspect here./",
                              "obj_npc_room_slash_Other_10_line_1137_0");
                    msgnextloc("* Otherwise^1, Vrell..^1./",
                               "obj_npc_room_slash_Other_10_line_1138_0");
                    msgnextloc("* You might lose the title of bed inspector./%",
                               "obj_npc_room_slash_Other_10_line_1139_0");
                }
            }
        } else {
            msgsetloc(0, "* So many new faces!/", "obj_npc_room_slash_Other_10_line_1140_0");
            msgnextloc("* It does my heart good^1. Thump thump!/%",
                       "obj_npc_room_slash_Other_10_line_1141_0");
        }
    }
    if (looks(s, "spr_npc_dustle_clean")) {
        msgsetloc(0, "* A new town^1, a clean start./", "obj_npc_room_slash_Other_10_line_1142_0");
        msgnextloc("* I haven't gathered a single speck yet./%",
                   "obj_npc_room_slash_Other_10_line_1143_0");
    }
    if (looks(s, "spr_npc_zipcoil")) {
        msgsetloc(0, "* Thanks for getting rid of the Queen./",
                  "obj_npc_room_slash_Other_10_line_1144_0");
        msgnextloc("* I'm keeping this form^1, though^1. It's cooler./%",
                   "obj_npc_room_slash_Other_10_line_1145_0");
    }
    if (looks(s, "spr_daimond_knight_idle")) {
        msgsetloc(0, "* Liberated at last!/", "obj_npc_room_slash_Other_10_line_1146_0");
        msgnextloc("* I hereby declare a new holiday^1. Starting now./%",
                   "obj_npc_room_slash_Other_10_line_1147_0");
    }
    // The look rule shows this figure from plot 200 once Zipcoil is recruited, the same flag that
    // turns the blockler into Zipcoil elsewhere in the square.
    if (looks(s, "spr_npc_zapkid_static_outline")) {
        msgsetloc(0, "* What a wonderful town./", "obj_npc_room_slash_Other_10_line_1148_0");
        msgnextloc("* But I'm not going in that odd-looking restaurant./%",
                   "obj_npc_room_slash_Other_10_line_1149_0");
    }
    if (looks(s, "spr_blockler_b")) {
        if (s.talked == 0) {
            msgsetloc(0, "* Bark!/", "obj_npc_room_slash_Other_10_line_1150_0");
            msgnextloc("* ..^1. I'm not a dog^1. I'm just a block^1. B-b-block./%",
                       "obj_npc_room_slash_Other_10_line_1151_0");
        } else {
            msgsetloc(0, "* I don't get it./", "obj_npc_room_slash_Other_10_line_1152_0");
            msgnextloc("* Did everybody go somewhere?/%", "obj_npc_room_slash_Other_10_line_1153_0");
        }
    }
    if (looks(s, "spr_hoxby_rt")) {
        if (s.talked == 0) {
            scr_speaker("akwen");
            msgsetloc(0, "\\EK* Hoxby^1, weren't you racing?/",
                      "obj_npc_room_slash_Other_10_line_1154_0");
            scr_anyface_next("hoxby", 2);
            msgnextloc("* I want to be the egg!/%", "obj_npc_room_slash_Other_10_line_1155_0");
        } else {
            scr_speaker("hoxby");
            msgsetloc(0, "\\E1* Nobody gets through their teens without at least one egg!/%",
                      "obj_npc_room_slash_Other_10_line_1156_0");
        }
    }
}

// ---- The cafe ----
void castle_cafe(Self& s) {
    // Set up front because the one-line guests below don't set a speaker of their own. The sprite
    // tests are separate ifs, but they all name different sprites and a guest wears one, so at
    // most one branch answers.
    scr_speaker("no_name");
    if (looks(s, "spr_diamond_overworld")) msgsetloc(0, "* One ruzer^1, please^1. Extra crunchy./%", "obj_npc_room_slash_Other_10_line_1160_0");
    if (looks(s, "spr_heartenemy_overworld")) msgsetloc(0, "* I'll have the heart-foam latte./%", "obj_npc_room_slash_Other_10_line_1161_0");
    if (looks(s, "spr_snaplet_idle")) msgsetloc(0, "* Lemonade^1! Lemonade^1, please!/%", "obj_npc_room_slash_Other_10_line_1162_0");
    if (looks(s, "spr_stubbet_idle")) msgsetloc(0, "* I want to absorb some flavoured cubes./%", "obj_npc_room_slash_Other_10_line_1163_0");
    if (looks(s, "spr_npc_dustle_clean")) msgsetloc(0, "* Could somebody dab me with rubbing alcohol?/%", "obj_npc_room_slash_Other_10_line_1164_0");
    if (looks(s, "spr_blockguy_spared")) msgsetloc(0, "* Food tastes better with a normal body./%", "obj_npc_room_slash_Other_10_line_1165_0");
    if (looks(s, "spr_diamond_knight_overworld")) msgsetloc(0, "* The boss is treating us^1. I'm touched./%", "obj_npc_room_slash_Other_10_line_1166_0");
    if (looks(s, "spr_thumpax_overworld")) msgsetloc(0, "* (It drinks its iced tea in silence.)/%", "obj_npc_room_slash_Other_10_line_1167_0");
    if (looks(s, "spr_nibbet_idle")) msgsetloc(0, "* (It's sitting quietly^1. Very well behaved.)/%", "obj_npc_room_slash_Other_10_line_1168_0");
    if (looks(s, "spr_clikkit_idle")) msgsetloc(0, "* Clik^1! Clik-clik-kit!/%", "obj_npc_room_slash_Other_10_line_1169_0");
    // Entry 1099 is also used by castle_restaurant, so a change to it is heard in both rooms.
    if (looks(s, "spr_topchef")) by_id(s, 1099);
    if (looks(s, "spr_npc_tuxlet_cafe")) by_id(s, 1135);
    if (looks(s, "spr_npc_tuxlet_down")) {
        scr_speaker("no_name");
        msgsetloc(0, "* Today's special is a colour./", "obj_npc_room_slash_Other_10_line_1170_0");
        msgnextloc("* Served crisp^1, on a bed of hues./", "obj_npc_room_slash_Other_10_line_1171_0");
        msgnextloc("* It's very..^1. palette-able./%", "obj_npc_room_slash_Other_10_line_1172_0");
    }
    if (looks(s, "spr_npc_zinkatmanager")) {
        scr_speaker("no_name");
        msgsetloc(0, "* This cafe is so plain./", "obj_npc_room_slash_Other_10_line_1173_0");
        msgnextloc("* Let's make it an animal cafe./", "obj_npc_room_slash_Other_10_line_1174_0");
        msgnextloc("* And the boss can be one of the animals./%",
                   "obj_npc_room_slash_Other_10_line_1175_0");
        // Besides speaking, this talk sets zm_con on obj_npc_castle_cafe, while the Zinkat below
        // sets t_con. Object and field are given as strings, so renaming either there still
        // compiles and leaves this call with the old name.
        npc::poke("obj_npc_castle_cafe", "zm_con", 1);
    }
    if (looks(s, "spr_zinkat_idle")) {
        scr_speaker("no_name");
        msgsetloc(0, "* (It's sitting quietly^1. Very well behaved.)/%",
                  "obj_npc_room_slash_Other_10_line_1176_0");
        npc::poke("obj_npc_castle_cafe", "t_con", 1);
    }
}

// ---- The bakery ----
void castle_restaurant(Self& s) {
    if (looks(s, "spr_hoxby_lt_mustache")) by_id(s, 1103);
    if (looks(s, "spr_topchef")) by_id(s, 1099);
}

// ---- The west cliff ----
void castle_west_cliff(Self& s) {
    if (looks(s, "spr_npc_mrsociety")) {
        scr_speaker("no_name");
        msgsetloc(0, "* Ah^1. The ones who built this town./",
                  "obj_npc_room_slash_Other_10_line_1180_0");
        msgnextloc("* Thank you^1. Truly./", "obj_npc_room_slash_Other_10_line_1181_0");
        msgnextloc("* ..^1. You must wonder why I stand up here alone./",
                   "obj_npc_room_slash_Other_10_line_1182_0");
        msgnextloc("* I'll admit it^1. I was a coward./", "obj_npc_room_slash_Other_10_line_1183_0");
        msgnextloc("* And I still am./", "obj_npc_room_slash_Other_10_line_1184_0");
        msgnextloc("* All those faces down there^1. I can't face society./",
                   "obj_npc_room_slash_Other_10_line_1185_0");
        msgnextloc("* So I'll live on top of this cliff./",
                   "obj_npc_room_slash_Other_10_line_1186_0");
        msgnextloc("* Until I'm ready./", "obj_npc_room_slash_Other_10_line_1187_0");
        msgnextloc("* Thank you for the home^1. I'm sorry I won't use it./",
                   "obj_npc_room_slash_Other_10_line_1188_0");
        msgnextloc("* Farewell./%", "obj_npc_room_slash_Other_10_line_1189_0");
        // This is what makes the farewell a single one: the look rule no longer shows him once the
        // flag is set, and the tutorial room's group then speaks of him as having flown off the
        // cliff. The flag is set as the lines are prepared, before the player has read them.
        npc::set_flag(societymember, 1);
        npc::poke("obj_npc_castle_cliff", "con", 1);
    }
    if (looks(s, "spr_npc_cursor_walk_right")) {
        if (s.talked == 0) {
            msgsetloc(0, "* Thanks for the lovely city./", "obj_npc_room_slash_Other_10_line_1190_0");
            msgnextloc("* It's nearly as good as the one I built in a block game./%",
                       "obj_npc_room_slash_Other_10_line_1191_0");
        } else {
            msgsetloc(0, "* I still have to mine a thousand blocks to colour my dog./%",
                      "obj_npc_room_slash_Other_10_line_1192_0");
        }
    }
}

// ---- The great east door ----
void castle_east_door(Self& s) {
    if (looks(s, "spr_blockguy_pants3")) {
        scr_speaker("no_name");
        // Three cases, asked in order. From plot 200 the lone wolf talk needs a first talk and at
        // least one recruit; with none, the first talk goes straight to the introverts' dojo, the
        // same as later ones.
        if (global.plot < 200) {
            msgsetloc(0, "* I like being like this./", "obj_npc_room_slash_Other_10_line_1200_0");
            msgnextloc("* Don't tell anybody./%", "obj_npc_room_slash_Other_10_line_1201_0");
        } else if (s.talked == 0 && scr_get_total_recruits(2) > 0) {
            msgsetloc(0, "* The animals out here aren't strays./",
                      "obj_npc_room_slash_Other_10_line_1202_0");
            msgnextloc("* They're practising loneliness^1. Like me./",
                       "obj_npc_room_slash_Other_10_line_1203_0");
            msgnextloc("* Lone wolves have to stick together./",
                       "obj_npc_room_slash_Other_10_line_1204_0");
            msgnextloc("* Awoo./%", "obj_npc_room_slash_Other_10_line_1205_0");
            // Goes with the howl in the last message, and sits in this branch so that its
            // conditions guard it: a talk with talked above 0 doesn't set howl_con again.
            npc::poke("obj_npc_castle_door", "howl_con", 1);
        } else {
            msgsetloc(0, "* The party dojo isn't for me./", "obj_npc_room_slash_Other_10_line_1206_0");
            msgnextloc("* We'll make a dojo for introverts^1. Nobody will come./%",
                       "obj_npc_room_slash_Other_10_line_1207_0");
        }
    }
    if (looks(s, "spr_blockguy_pants4")) {
        scr_speaker("no_name");
        if (s.talked == 0) {
            msgsetloc(0, "* I've been training./", "obj_npc_room_slash_Other_10_line_1208_0");
            msgnextloc("* Don't ask at what./%", "obj_npc_room_slash_Other_10_line_1209_0");
        } else {
            msgsetloc(0, "* Are you impressed^1? Be impressed./%",
                      "obj_npc_room_slash_Other_10_line_1210_0");
        }
    }
}

// ---- The dojo ----
void castle_dojo(Self& s) {
    // Worked out once because it is asked repeatedly below: together with talked it gives the
    // clubs four cases. At plot 200 without the Zipzipcoil recruit they keep their earlier pair of
    // talks.
    const bool newcomer = flag(recruit_zipzipcoil) == 1 && global.plot >= 200;
    if (looks(s, "spr_clubs_idle")) {
        // Comes before the text, whose \m1, \m2 and \m3 marks say which small face goes with a
        // row.
        scr_miniface_init_duvudu();
        if (!newcomer && s.talked == 0)
            msgsetloc(0,
                      "\\m1* Our house is a dojo!&\\m2* Let's fight!&\\m3* Let's sleep.../%",
                      "obj_npc_room_slash_Other_10_line_1220_0");
        else if (!newcomer)
            msgsetloc(0,
                      "\\m1* A party every day!&\\m2* I'm the eldest!&\\m3* We're the same age./%",
                      "obj_npc_room_slash_Other_10_line_1221_0");
        else if (s.talked == 0)
            msgsetloc(0,
                      "\\m1* Who's that creepy one?&\\m2* A Zipcoil^1, I think.&"
                      "\\m3* Creepy!/%",
                      "obj_npc_room_slash_Other_10_line_1222_0");
        else {
            msgsetloc(0, "\\m1* Its neck looks so fluffy.&\\m2* I don't care either way./",
                      "obj_npc_room_slash_Other_10_line_1223_0");
            msgnextloc("\\m1* I want to rub my face in it./%",
                       "obj_npc_room_slash_Other_10_line_1224_0");
        }
    }
    if (looks(s, "spr_npc_tumblo")) {
        scr_speaker("no_name");
        msgsetloc(0, "* Fighting just wasn't in the cards for me./",
                  "obj_npc_room_slash_Other_10_line_1225_0");
        msgnextloc("* Hope you don't meet my friends./%", "obj_npc_room_slash_Other_10_line_1226_0");
    }
    if (looks(s, "spr_zipzipcoil_idle")) {
        msgsetloc(0, "* You spared me./", "obj_npc_room_slash_Other_10_line_1227_0");
        msgnextloc("* I won't forgive it^1. Not until you beat me in a real fight./%",
                   "obj_npc_room_slash_Other_10_line_1228_0");
    }
    if (looks(s, "spr_blockguy_idleFriendly")) {
        if (global.plot < 200) {
            scr_speaker("no_name");
            msgsetloc(0, "* A dojo at last for normally shaped folk./",
                      "obj_npc_room_slash_Other_10_line_1229_0");
            msgnextloc("* I'm training for the tournament./%",
                       "obj_npc_room_slash_Other_10_line_1230_0");
        } else {
            scr_speaker("d");
            msgsetloc(0, "* Everyone else got so strong^1. I fell behind./",
                      "obj_npc_room_slash_Other_10_line_1231_0");
            msgnextloc("* Now all I can do is gasp and comment on battles./%",
                       "obj_npc_room_slash_Other_10_line_1232_0");
        }
    }
}

// Adding a room to the talk takes a row here as well as a function. Four of the rooms, the cafe,
// the restaurant, the east door and the dojo, have no row in kLooks, so the sprites their
// functions test aren't given by that table. The functions read talked to tell a first talk from a
// later one, but don't raise it themselves.
const npc::Block<Self> kBlocks[] = {
    {"room_castle_tutorial", castle_tutorial},
    {"room_dw_castle_area_2", castle_area_2},
    {"room_dw_castle_dungeon", castle_dungeon},
    {"room_cc_hoxby", cc_hoxby},
    {"room_dw_akwen_castle_front", castle_front},
    {"room_dw_castle_area_2_transformed", castle_transformed},
    {"room_dw_castle_cafe", castle_cafe},
    {"room_dw_castle_restaurant", castle_restaurant},
    {"room_dw_castle_west_cliff", castle_west_cliff},
    {"room_dw_castle_east_door", castle_east_door},
    {"room_dw_castle_dojo", castle_dojo},
};
}  // namespace

// A rule may have destroyed self by the time this returns, so a caller has to check is_alive
// before it goes on with the instance.
void npc_room_looks_castletown(obj_npc_room& self) { npc::apply_looks(kLooks, self); }
// Needs the looks to have run first, since most of the functions find their speaker by its sprite,
// and some by the position a rule moved it to.
bool npc_room_lines_castletown(obj_npc_room& self) { return npc::run_block(kBlocks, self); }
