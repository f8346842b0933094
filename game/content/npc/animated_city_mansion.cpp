// What the always-animated talkers of the city and the mansion say: the bedrooms' search-made
// props, the sweepers, the trash cans, the tea street's Pobapobaden, the kitchen's frightened
// Tuxlets and the moored swan boat.
#include "game/content/dialogue/dialogue_kit.h"
#include "game/content/npc/obj_npc_room_animated.h"
#include "game/content/npc/talk_kit.h"
#include "game/core/flags.h"
#include "game/core/gamestart.h"
#include "game/text/obj_face.h"
#include "game/state/globals.h"
#include "game/text/msg.h"
#include "game/text/speaker.h"
#include "game/util/helpers.h"

using namespace velflags;
using npc::flag;
using npc::looks;
using npc::tagged;

namespace {
using Anim = obj_npc_room_animated;

// A bedroom prop: what it is, then the search that made it.
struct Prop {
    // Matched against the talker's current look, so a row belongs to a picture and not to a
    // position or an instance.
    const char* sprite;
    // The first message, which ends in a plain / because the query follows it.
    const char* what;
    // Goes into the same message call as the text above, so the two must be edited as a pair.
    const char* what_key;
    // The second and last message, so it ends in /%, the mark that closes the final line of each
    // conversation here.
    const char* query;
    const char* query_key;
};

// One row per picture, covering both bedrooms. The search does not stop at a match: if a sprite
// were listed twice, both rows would run and the later one would write message 0 last.
const Prop kBedroomProps[] = {
    {"spr_dw_mansion_room_vrell_book_juggling", "* (A book that juggles itself.)/",
     "obj_npc_room_animated_slash_Other_10_line_1100_0",
     "* (Someone once searched for \"book about juggling.\")/%",
     "obj_npc_room_animated_slash_Other_10_line_1101_0"},
    {"spr_dw_mansion_room_vrell_ylvane_piano", "* (A piano with a tiny Ylvane living inside.)/",
     "obj_npc_room_animated_slash_Other_10_line_1102_0",
     "* (Someone once searched for \"Ylvane piano.\")/%",
     "obj_npc_room_animated_slash_Other_10_line_1103_0"},
    {"spr_dw_mansion_room_vrell_casette_floating", "* (A cassette tape floating in the air.)/",
     "obj_npc_room_animated_slash_Other_10_line_1104_0",
     "* (Someone once searched for \"floating tape deck.\")/%",
     "obj_npc_room_animated_slash_Other_10_line_1105_0"},
    {"spr_dw_mansion_room_vrell_knife_jello", "* (A knife stuck fast in a wobbling jello.)/",
     "obj_npc_room_animated_slash_Other_10_line_1106_0",
     "* (Someone once searched for \"jello knife.\")/%",
     "obj_npc_room_animated_slash_Other_10_line_1107_0"},
    {"spr_dw_mansion_room_vrell_calendar", "* (A calendar whose days keep flipping.)/",
     "obj_npc_room_animated_slash_Other_10_line_1108_0",
     "* (Someone once searched for \"what day is it.\")/%",
     "obj_npc_room_animated_slash_Other_10_line_1109_0"},
    {"spr_dw_mansion_room_zunka_video_game", "* (A video game that plays itself.)/",
     "obj_npc_room_animated_slash_Other_10_line_1110_0",
     "* (Someone once searched for \"game that beats itself.\")/%",
     "obj_npc_room_animated_slash_Other_10_line_1111_0"},
    {"spr_dw_mansion_room_zunka_video_game_broken", "* (A video game console^1, smashed to pieces.)/",
     "obj_npc_room_animated_slash_Other_10_line_1112_0",
     "* (Someone once searched for \"how to fix a game you lost at.\")/%",
     "obj_npc_room_animated_slash_Other_10_line_1113_0"},
    {"spr_dw_mansion_room_zunka_book_vacuum", "* (A vacuum cleaner reading a book.)/",
     "obj_npc_room_animated_slash_Other_10_line_1114_0",
     "* (Someone once searched for \"book vacuum.\")/%",
     "obj_npc_room_animated_slash_Other_10_line_1115_0"},
    {"spr_dw_mansion_room_zunka_glitch", "* (A flickering smudge of broken picture.)/",
     "obj_npc_room_animated_slash_Other_10_line_1116_0",
     "* (Someone once searched for \"cool glitch.\")/%",
     "obj_npc_room_animated_slash_Other_10_line_1117_0"},
};

// Serves two rooms with one table, since the sprite alone decides the text. A talker whose sprite
// has no row gets neither a speaker nor a message from here.
void bedroom_props(Anim& a) {
    for (const Prop& p : kBedroomProps) {
        if (!looks(a, p.sprite)) continue;
        scr_speaker("no_name");
        // Starts the conversation at message 0; the query below is then added behind it, so these
        // two calls must keep their order.
        msgsetloc(0, p.what, p.what_key);
        msgnextloc(p.query, p.query_key);
    }
}

// The two sweepers are told apart by the tag in extflag, not by sprite or position. One without
// either tag gets a speaker but no text.
void roadblock_sweepers(Anim& a) {
    scr_speaker("no_name");
    if (tagged(a.extflag, "left")) {
        msgsetloc(0, "* Clean streets^1, clean streets!/", "obj_npc_room_animated_slash_Other_10_line_1120_0");
        msgnextloc("* Maybe there's a parade coming?/%", "obj_npc_room_animated_slash_Other_10_line_1121_0");
    }
    // A separate test rather than an else, so a talker carrying both tags would end up with this
    // text, which starts again at message 0.
    if (tagged(a.extflag, "right")) {
        msgsetloc(0, "* Something big is going to happen in these streets./",
                  "obj_npc_room_animated_slash_Other_10_line_1122_0");
        msgnextloc("* I can feel it in my broom./%", "obj_npc_room_animated_slash_Other_10_line_1123_0");
    }
}

// Picks the sweeper by where it stands. The tests overlap on purpose of order: the wider one runs
// first and the narrower one then writes over it from message 0. At x = 1100 the garbage lines
// stand; at x = 1300 both tests pass and the statue lines win. At 1000 or less no text is set.
void queen_drunk_sweepers(Anim& a) {
    scr_speaker("no_name");
    // Zero means this talker has not been spoken to yet. The count is read here but not advanced.
    const bool first = a.talked == 0;
    if (a.x > 1000) {
        if (first) {
            msgsetloc(0, "* We took out a huge piece of garbage today./",
                      "obj_npc_room_animated_slash_Other_10_line_1124_0");
            msgnextloc("* It had a face^1. It was smiling./%", "obj_npc_room_animated_slash_Other_10_line_1125_0");
        } else {
            msgsetloc(0, "* Garbage day is every day./%", "obj_npc_room_animated_slash_Other_10_line_1126_0");
        }
    }
    // Must stay after the 1000 test. In the other order the garbage lines would replace the statue
    // lines for a sweeper beyond 1260. Exactly 1260 still belongs to the first sweeper.
    if (a.x > 1260) {
        if (first) {
            msgsetloc(0, "* Did you see the statue that stood here?/",
                      "obj_npc_room_animated_slash_Other_10_line_1127_0");
            msgnextloc("* Big^1. Shiny^1. Confident./", "obj_npc_room_animated_slash_Other_10_line_1128_0");
            msgnextloc("* Two stars^1. It was heavy to carry./%",
                       "obj_npc_room_animated_slash_Other_10_line_1129_0");
        } else {
            msgsetloc(0, "* My back still hurts from that statue./%",
                      "obj_npc_room_animated_slash_Other_10_line_1130_0");
        }
    }
}

// Has two sets of lines: a party scene while both companions are present early in the plot, and a
// plain storage explanation otherwise. Each set has its own short answer for repeat talks.
void city_intro_trashcan(Anim& a) {
    if (!looks(a, "spr_npc_city_trashcan")) return;
    const bool first = a.talked == 0;
    // All three conditions are needed, because the scene gives lines to other party members. At
    // plot 100, or with either character absent, the talk falls through to the storage lines.
    if (scr_havechar(2) && scr_havechar(3) && global.plot < 100) {
        // The repeat is settled before a speaker is chosen, because here Zunka answers instead of
        // the trash can.
        if (!first) {
            scr_speaker("zunka");
            msgsetloc(0, "\\E2* We don't have time for a trash can^1, Vrell./%",
                      "obj_npc_room_animated_slash_Other_10_line_1131_0");
            return;
        }
        scr_speaker("no_name");
        msgsetloc(0, "* Hello^1! I am a trash can that holds things./",
                  "obj_npc_room_animated_slash_Other_10_line_1132_0");
        msgnextloc("* Give me your extra items and I'll keep them safe./",
                   "obj_npc_room_animated_slash_Other_10_line_1133_0");
        msgnextloc("* Every trash can in the city shares one storage./",
                   "obj_npc_room_animated_slash_Other_10_line_1134_0");
        msgnextloc("* So^1, what do you want to throw away?/", "obj_npc_room_animated_slash_Other_10_line_1135_0");
        // A face change applies to the message added after it, so it has to come before that line.
        // The same pairing is used for the lines that follow.
        scr_anyface_next("zunka", 4);
        msgnextloc("* Not now^1! We just got here!/", "obj_npc_room_animated_slash_Other_10_line_1136_0");
        scr_anyface_next("akwen", "Q");
        msgnextloc("* It was an emotional moment^1, you see./", "obj_npc_room_animated_slash_Other_10_line_1137_0");
        // Hands the talk back to the faceless trash can; without this its answer would appear
        // under Akwen's face.
        scr_anyface_next("no_name", 0);
        // Both branches have the trash can say the same words, but this one has Zunka speak
        // afterwards. Its line therefore ends in / and the other in /%.
        if (flag(chest_keyboard1) == 1) {
            // Prepares small face 0, with its own text, before the message whose \f0 code refers
            // to that number. Changing one number means changing the other.
            scr_smallface(0, eng::Value("akwen"), 19, eng::Value("right"), eng::Value("bottom"),
                          stringsetloc("* Where is that guy going?", "obj_npc_room_animated_slash_Other_10_line_1138_0"));
            msgnextloc("* I understand^1. I'll be right here.\\f0/",
                       "obj_npc_room_animated_slash_Other_10_line_1139_0");
            scr_anyface_next("zunka", 7);
            msgnextloc("* Hey^1, isn't that Whiffel over there?/%", "obj_npc_room_animated_slash_Other_10_line_1140_0");
        } else {
            msgnextloc("* I understand^1. I'll be right here./%", "obj_npc_room_animated_slash_Other_10_line_1141_0");
        }
        // Without this return the storage lines below would start again at message 0 and overwrite
        // the scene.
        return;
    }
    scr_speaker("no_name");
    // Repeat talks leave here, so the salesman remarks further down are heard on a first talk and
    // not later.
    if (!first) {
        msgsetloc(0, "* I'm the storage trash can./%", "obj_npc_room_animated_slash_Other_10_line_1142_0");
        return;
    }
    msgsetloc(0, "* I hold your extra items./", "obj_npc_room_animated_slash_Other_10_line_1143_0");
    msgnextloc("* Put them in^1, take them out^1, any trash can will do./",
               "obj_npc_room_animated_slash_Other_10_line_1144_0");
    msgnextloc("* Just not in battle./", "obj_npc_room_animated_slash_Other_10_line_1145_0");
    msgnextloc("* Nobody can reach into a trash can in battle./%",
               "obj_npc_room_animated_slash_Other_10_line_1146_0");
    // Starts again at message 0, so from progress 1 on this remark takes the place of the storage
    // explanation instead of following it.
    if (flag(salesmanprogress) >= 1) {
        msgsetloc(0, "* A funny little guy came by looking for deals./",
                  "obj_npc_room_animated_slash_Other_10_line_1147_0");
        msgnextloc("* He went west./%", "obj_npc_room_animated_slash_Other_10_line_1148_0");
    }
    // Progress 9 passes the test above as well, so the higher threshold has to come last. Progress
    // 3 gives the single little guy; progress 9 gives the whole bunch.
    if (flag(salesmanprogress) >= 9) {
        msgsetloc(0, "* A whole bunch of little guys went west today./",
                  "obj_npc_room_animated_slash_Other_10_line_1149_0");
        msgnextloc("* Some kind of meeting^1, I think./%", "obj_npc_room_animated_slash_Other_10_line_1150_0");
    }
}

// Checks the sprite first, so other animated talkers in the same room get no text here. The longer
// warning is given once, then a single line for later talks.
void big_3_pobapobaden(Anim& a) {
    if (!looks(a, "spr_pobapobaden_idle")) return;
    scr_speaker("no_name");
    if (a.talked == 0) {
        msgsetloc(0, "* The shopkeepers all left for the trash dump./",
                  "obj_npc_room_animated_slash_Other_10_line_1151_0");
        msgnextloc("* Don't bother stealing^1. Nothing here is worth it./%",
                   "obj_npc_room_animated_slash_Other_10_line_1152_0");
    } else {
        msgsetloc(0, "* I'm just minding the street./%", "obj_npc_room_animated_slash_Other_10_line_1153_0");
    }
}

// Tells the Tuxlets apart by x with rising thresholds, each later match replacing the earlier text
// from message 0. At x = 700 the first two tests pass and the stove lines remain; at x = 800 all
// three pass and the last set remains. At 540 or less nothing is set. Moving a Tuxlet across a
// threshold in the room changes what it says.
void kitchen_tuxlets(Anim& a) {
    // Any nonzero value counts as done, and it switches all three Tuxlets together. Earlier talks
    // play no part in the choice.
    const bool done = flag(kitchendone) != 0;
    if (a.x > 540) {
        if (!done) {
            msgsetloc(0, "* There's a mouse in the kitchen!/", "obj_npc_room_animated_slash_Other_10_line_1154_0");
            msgnextloc("* And it isn't even wearing a wig!/%", "obj_npc_room_animated_slash_Other_10_line_1155_0");
        } else {
            msgsetloc(0, "* Thank you^1! The dining hall is open again!/%",
                      "obj_npc_room_animated_slash_Other_10_line_1156_0");
        }
    }
    // Covers the Tuxlet between the two upper thresholds; at exactly 660 the mouse warning above
    // still applies.
    if (a.x > 660) {
        if (!done) {
            msgsetloc(0, "* I'm hiding from the mouse./", "obj_npc_room_animated_slash_Other_10_line_1157_0");
            msgnextloc("* Up here on the stove./", "obj_npc_room_animated_slash_Other_10_line_1158_0");
            msgnextloc("* The hot^1, hot stove./%", "obj_npc_room_animated_slash_Other_10_line_1159_0");
        } else {
            msgsetloc(0, "* The mouse is gone^1, but.../", "obj_npc_room_animated_slash_Other_10_line_1160_0");
            msgnextloc("* How do I get down from here?/%", "obj_npc_room_animated_slash_Other_10_line_1161_0");
        }
    }
    // The highest threshold, so it must remain the last test or its text would be overwritten.
    if (a.x > 780) {
        if (!done) {
            msgsetloc(0, "* Vermin^1! In the Queen's kitchen!/", "obj_npc_room_animated_slash_Other_10_line_1162_0");
            msgnextloc("* We should have dumped that cheese ages ago./%",
                       "obj_npc_room_animated_slash_Other_10_line_1163_0");
        } else {
            msgsetloc(0, "* Now we can cook again./", "obj_npc_room_animated_slash_Other_10_line_1164_0");
            msgnextloc("* A feast for the Queen's guests!/%", "obj_npc_room_animated_slash_Other_10_line_1165_0");
        }
    }
}

// Says the same single line on every talk, as neither the talk count nor a flag is consulted.
void moored_swanboat(Anim& a) {
    if (looks(a, "spr_swanboat"))
        msgsetloc(0, "* (The swan boat has finished its migration.)/%",
                  "obj_npc_room_animated_slash_Other_10_line_1166_0");
}

void acid_exit_trashcan(Anim& a) {
    // Leaves before a speaker is set, so a talker with another sprite is untouched.
    if (!looks(a, "spr_npc_rezeru")) return;
    scr_speaker("no_name");
    if (a.talked == 0) {
        msgsetloc(0, "* The end is near^1, I can smell it./", "obj_npc_room_animated_slash_Other_10_line_1167_0");
        msgnextloc("* Have you checked on your recruits?/%", "obj_npc_room_animated_slash_Other_10_line_1168_0");
    } else {
        msgsetloc(0, "* Nobody recruited me^1, but I'll see you in town anyway./%",
                  "obj_npc_room_animated_slash_Other_10_line_1169_0");
    }
}

// Pairs a room name with the function that writes its lines. The functions do not check the room
// themselves, and some go by x alone, so their thresholds make sense only under the room given
// here. A new room needs a row as well as a function.
const npc::Block<Anim> kAnimated[] = {
    {"room_dw_mansion_vrellroom", bedroom_props},
    {"room_dw_mansion_zunkaroom", bedroom_props},
    {"room_dw_city_roadblock", roadblock_sweepers},
    {"room_dw_city_queen_drunk", queen_drunk_sweepers},
    {"room_dw_city_intro", city_intro_trashcan},
    {"room_dw_city_big_3", big_3_pobapobaden},
    {"room_dw_mansion_kitchen", kitchen_tuxlets},
    {"room_dw_mansion_acid_tunnel_loop_fyxel", moored_swanboat},
    {"room_dw_mansion_acid_tunnel_exit", acid_exit_trashcan},
};
}  // namespace

// The one way in from outside, as everything above is local to this code. The result of run_block
// is passed back unchanged.
bool npc_animated_lines_city_mansion(obj_npc_room_animated& self) { return npc::run_block(kAnimated, self); }
