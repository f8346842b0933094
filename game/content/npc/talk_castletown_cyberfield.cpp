// What the signs, the always-animated residents and the facing characters say in the castle
// town and the cyber field.
#include "engine/core/world.h"
#include "game/content/dialogue/dialogue_kit.h"
#include "game/content/npc/castletown_objects.h"
#include "game/content/npc/obj_npc_facing.h"
#include "game/content/npc/obj_npc_room_animated.h"
#include "game/content/npc/obj_npc_sign.h"
#include "game/content/npc/talk_kit.h"
#include "game/core/flags.h"
#include "game/core/gamestart.h"
#include "game/items/recruit_count.h"
#include "game/overworld/ow_bridge.h"
#include "game/state/globals.h"
#include "game/text/dialogue_table.h"
#include "game/text/lang.h"
#include "game/text/msg.h"
#include "game/text/obj_face.h"
#include "game/text/speaker.h"

using npc::by_id;
using npc::flag;
using npc::looks;
using npc::tagged;
using namespace velflags;

namespace {
using npc::zunka;

// ---- Signs ----
using Sign = obj_npc_sign;

// Sign handlers build a talk in order. The first message goes into slot 0 with msgsetloc or
// msgsetsubloc, later ones follow through msgnextloc, and only the last string ends in "/%". A
// message added at the end must take over that mark, and the string before it must drop to a plain
// "/". The second string in each call is the key for the translated text, so it has to stay paired
// with its line.
SignEnd castle_rooms_vrell(Sign& s) {
    if (looks(s, "spr_dw_frosto_cushion")) {
        scr_speaker("no_name");
        msgsetloc(0, "* (A cushion statue of an ice mascot^1. A bold choice for your room.)/%",
                  "obj_npc_sign_slash_Other_10_line_1000_0");
    }
    // Both sprites share one set of lines. The helper takes no argument, so it can't see which of
    // the two was used or how often this sign was read.
    if (looks(s, "spr_castle_manual_stand") || looks(s, "spr_castle_trashcan")) castle_manual_stand_lines();
    return SignEnd::box;
}

// Each object here has two voices: when zunka() holds, the lines are spoken in character,
// otherwise the "no_name" narrator describes the object in brackets. The two sprite tests stand
// apart, and each starts its own talk from slot 0.
SignEnd castle_rooms_zunka(Sign& s) {
    if (looks(s, "spr_dw_zunka_statue")) {
        if (zunka()) {
            scr_speaker("zunka");
            msgsetloc(0, "\\E9* Jealous^1, Vrell^1? You wish you had a statue this cool./",
                      "obj_npc_sign_slash_Other_10_line_1001_0");
            msgnextloc("\\EK* ..^1. It's not me^1, by the way^1. It just looks like me./%",
                       "obj_npc_sign_slash_Other_10_line_1002_0");
        } else {
            scr_speaker("no_name");
            msgsetloc(0, "* (A statue that looks a lot like Zunka.)/%",
                      "obj_npc_sign_slash_Other_10_line_1003_0");
        }
    }
    if (looks(s, "spr_dw_zunka_plush")) {
        // The plush has three cases, and the order of the tests matters. With zunka() true and
        // read at 0 the long exchange plays; with zunka() true and read at, say, 2, the short one
        // does. The narrator's line ignores read, so it stays the same on repeat visits.
        if (zunka() && s.read == 0) {
            // The small face is stored in slot 0 before the messages are written, and the "\\f0"
            // in the last string of this branch calls it up. Slot number and code must match:
            // moving this to slot 1 means changing that code to "\\f1" as well.
            scr_smallface(0, eng::Value("zunka"), 17, eng::Value("middle"), eng::Value("bottom"),
                          stringsetloc("* Nobody touches her while I'm out!",
                                       "obj_npc_sign_slash_Other_10_line_1004_0"));
            scr_speaker("zunka");
            msgsetloc(0, "\\E0* This doll came in that gift you gave me./",
                      "obj_npc_sign_slash_Other_10_line_1005_0");
            msgnextloc("\\E1* Why did you even have it^1, Vrell?/",
                       "obj_npc_sign_slash_Other_10_line_1006_0");
            // A change of speaker in the middle of a talk is queued just before the message it
            // belongs to. Swapping these two calls would put Akwen's portrait on the wrong line.
            scr_anyface_next("akwen", "J");
            msgnextloc("* I could sew it a little dress!\\f0/%",
                       "obj_npc_sign_slash_Other_10_line_1007_0");
        } else if (zunka()) {
            scr_speaker("akwen");
            msgsetloc(0, "\\E2* If you don't want it^1, I'm sure Vrell would take it./",
                      "obj_npc_sign_slash_Other_10_line_1008_0");
            scr_anyface_next("zunka", 5);
            msgnextloc("* No way^1. It's mine./%", "obj_npc_sign_slash_Other_10_line_1009_0");
        } else {
            scr_speaker("no_name");
            msgsetloc(0, "* (A doll that looks like Zunka.)/%",
                      "obj_npc_sign_slash_Other_10_line_1010_0");
        }
    }
    return SignEnd::box;
}

SignEnd castle_transformed(Sign& s) {
    if (looks(s, "spr_castle_book_pillar")) by_id(s, 1234);
    return SignEnd::box;
}

// One handler serves two kinds of talker. The Hoxby sprite is dealt with first and returns, and
// whatever else in the room reaches this handler gets the Queen's lines, chosen by recruit count
// instead of by sprite.
SignEnd akwen_castle_2f(Sign& s) {
    if (looks(s, "spr_hoxby_dark_relax")) {
        if (s.read == 0) {
            scr_smallface(0, eng::Value("akwen"), 22, eng::Value("right"), eng::Value("bottom"),
                          stringsetloc("* Guardian?", "obj_npc_sign_slash_Other_10_line_1011_0"));
            scr_speaker("hoxby");
            msgsetloc(0, "\\E1* Oh^1, hi everybody!/", "obj_npc_sign_slash_Other_10_line_1012_0");
            msgnextloc("\\E2* The Queen is teaching me how to be a villain!/",
                       "obj_npc_sign_slash_Other_10_line_1013_0");
            msgnextloc("\\E1* She's really good at it./", "obj_npc_sign_slash_Other_10_line_1014_0");
            msgnextloc("\\E2* She's kind of like..^1. an extra parent?/",
                       "obj_npc_sign_slash_Other_10_line_1015_0");
            msgnextloc("\\E3* There's a word for that.\\f0/%",
                       "obj_npc_sign_slash_Other_10_line_1016_0");
        } else {
            // The third and fourth arguments place the small face. They accept a named position or
            // a plain number, and here the two are mixed: 380 across, "bottom" down.
            scr_smallface(0, eng::Value("queen"), 12, 380.0, eng::Value("bottom"),
                          stringsetloc("* Run Along^1, Ak-Ak", "obj_npc_sign_slash_Other_10_line_1017_0"));
            scr_speaker("hoxby");
            msgsetloc(0, "\\E1* Go play^1, Ak-Ak!\\f0/%", "obj_npc_sign_slash_Other_10_line_1018_0");
        }
        // This return keeps Hoxby's talk intact. Without it, a recruit count of 0 or of 9 and up
        // would carry on below and write the Queen's lines from slot 0 over his.
        return SignEnd::box;
    }
    // The count is taken once and used by both tests below, so the lonely and the crowded variant
    // judge the same number.
    const double recruits = scr_get_total_recruits(2);
    // The lonely talk has two ways in: the norecruitsending flag at exactly 1, or a count of 0
    // even when that flag is unset.
    if (flag(norecruitsending) == 1 || recruits == 0) {
        scr_speaker("queen");
        if (s.read == 0) {
            msgsetloc(0, "\\E1* Akwen Is Setting Up A Room For Me Upstairs/",
                      "obj_npc_sign_slash_Other_10_line_1019_0");
            msgnextloc("\\ED* It Must Have A Pool^1, A Throne^1, And A Pool Throne/",
                       "obj_npc_sign_slash_Other_10_line_1020_0");
            msgnextloc("\\EP* And Nine Hundred Outlets/", "obj_npc_sign_slash_Other_10_line_1021_0");
            msgnextloc("\\E1* But With Nobody To Share It With/",
                       "obj_npc_sign_slash_Other_10_line_1022_0");
            msgnextloc("\\E5* A Room Is Only A Room/", "obj_npc_sign_slash_Other_10_line_1023_0");
            msgnextloc("\\E5* ..^1. I Wonder How Ivrana Is Doing/",
                       "obj_npc_sign_slash_Other_10_line_1024_0");
            msgnextloc("\\EA* Ahem^1. Never Mind/%", "obj_npc_sign_slash_Other_10_line_1025_0");
        } else {
            msgsetloc(0, "\\EA* ..^1. Ivrana Would Like It Here/%",
                      "obj_npc_sign_slash_Other_10_line_1026_0");
        }
    }
    // Nine is included: a count of 9 brings the full-castle talk, a count of 8 does not.
    if (recruits >= 9) {
        scr_speaker("queen");
        if (s.read == 0) {
            scr_smallface(0, eng::Value("hoxby"), 1, 375.0, eng::Value("bottom"),
                          stringsetloc("* Bye Akwen!", "obj_npc_sign_slash_Other_10_line_1027_0"));
            msgsetloc(0, "\\E1* I Have Claimed The Whole Castle As My Room/",
                      "obj_npc_sign_slash_Other_10_line_1028_0");
            scr_anyface_next("akwen", "Q");
            msgnextloc("* The WHOLE castle!?/", "obj_npc_sign_slash_Other_10_line_1029_0");
            scr_anyface_next("queen", 1);
            msgnextloc("* I Already Have All I Want/", "obj_npc_sign_slash_Other_10_line_1030_0");
            msgnextloc("\\E9* A Town Full Of Friends And A Castle Full Of Me/",
                       "obj_npc_sign_slash_Other_10_line_1031_0");
            msgnextloc("\\ED* Now Run Along And Play^1, Akwen\\f0/%",
                       "obj_npc_sign_slash_Other_10_line_1032_0");
        } else {
            msgsetloc(0, "\\E1* Send My Greetings To Ivrana/", "obj_npc_sign_slash_Other_10_line_1033_0");
            msgnextloc("\\ED* And Whatever Is Left Over To Ulwick/%",
                       "obj_npc_sign_slash_Other_10_line_1034_0");
        }
    }
    return SignEnd::box;
}

// The arcade machine is the one sign here that can end without a text box. The tests run from the
// broadest state to the narrowest: story progress, then whether the scene object exists, then the
// way the player faces.
SignEnd cyber_queen_boxing(Sign&) {
    // Story progress is checked before anything else, so from plot 35 on the ruined machine is
    // described whatever the facing and whether or not the scene object exists. At plot 34 the
    // machine can still be played.
    if (global.plot >= 35) {
        msgsetloc(0, "* (The arcade machine lies in ruins.)/%", "obj_npc_sign_slash_Other_10_line_1040_0");
        return SignEnd::box;
    }
    // The lines below rely on obj_ch2_scene10: poke writes its "con" field. This guard means the
    // write is attempted only when an instance is there.
    if (!ow::type_has_instances("obj_ch2_scene10")) return SignEnd::box;
    // Facing the machine, the scene takes over and the boxing game begins.
    if (global.facing == 2) {
        npc::poke("obj_ch2_scene10", "con", 4);
        // No message has been written on this path, so the result must differ from SignEnd::box.
        // It tells the caller that the scene now has control and that there is no text to show.
        return SignEnd::handover;
    }
    msgsetloc(0, "* (You can't play it facing this way.)/%", "obj_npc_sign_slash_Other_10_line_1041_0");
    return SignEnd::box;
}

// The hacker's talk is a small state machine kept in two flags. hackermet goes from 0 to 1 at the
// first meeting and to 2 when he joins; hackerrecruited turns 1 in that last step. Finding all
// three marks before the first talk skips the middle state, so hackermet then jumps from 0
// straight to 2.
SignEnd cyber_maze_fireworks(Sign& s) {
    if (!looks(s, "spr_npc_cursor_walk_left")) return SignEnd::box;
    scr_speaker("no_name");
    // The sum works as a count only while each of the three flags holds 0 or 1. With two set it
    // gives 2, which is still short of the 3 needed below.
    const double marks = flag(checkmark_zinkat) + flag(checkmarkchest) + flag(checkmarkkeyboard3);
    // This test comes first because the marks stay found after he joins: with marks at 3 and
    // hackerrecruited at 1, the farewell talk must win over the recruiting one.
    if (flag(hackerrecruited) != 0) {
        msgsetloc(0, "* That show was my gift to you./", "obj_npc_sign_slash_Other_10_line_1045_0");
        msgnextloc("* From now on^1, I can turn up in all sorts of places./%",
                   "obj_npc_sign_slash_Other_10_line_1046_0");
    } else if (marks < 3 && flag(hackermet) == 0) {
        msgsetloc(0, "* Greetings^1. I am a hacker./", "obj_npc_sign_slash_Other_10_line_1047_0");
        msgnextloc("* I hunt the blue checkmarks of this field./",
                   "obj_npc_sign_slash_Other_10_line_1048_0");
        msgnextloc("* Find three in the field ahead^1, and I'll move to your town./%",
                   "obj_npc_sign_slash_Other_10_line_1049_0");
        // Set as the introduction is queued, so the next talk with fewer than three marks goes to
        // the progress report instead of introducing him again.
        npc::set_flag(hackermet, 1);
    } else if (marks < 3) {
        // The count stands in for ~1 in the text. With one mark found, the player is told 1 of the
        // three, and the branch below adds "A good start."
        msgsetsubloc(0, "* You've found ~1 of the three checkmarks./", marks,
                     "obj_npc_sign_slash_Other_10_line_1050_0");
        // The final else needs no test of its own: marks is below 3 here, and 0 and 1 are taken,
        // which leaves 2.
        if (marks == 0)
            msgnextloc("* Not even one^1? Keep looking./%", "obj_npc_sign_slash_Other_10_line_1051_0");
        else if (marks == 1)
            msgnextloc("* A good start./%", "obj_npc_sign_slash_Other_10_line_1052_0");
        else
            msgnextloc("* Only one more to go!/%", "obj_npc_sign_slash_Other_10_line_1053_0");
    } else if (flag(hackermet) < 2) {
        // Only the opening message depends on whether the two have met. Both versions end in a
        // plain "/" because the shared messages below continue the talk.
        if (flag(hackermet) == 0)
            msgsetloc(0, "* Whoa^1! You found all three before we even met!/",
                      "obj_npc_sign_slash_Other_10_line_1054_0");
        else
            msgsetloc(0, "* All three^1! I'm moving to your town./",
                      "obj_npc_sign_slash_Other_10_line_1055_0");
        msgnextloc("* Let's meet again in the Queen's mansion./",
                   "obj_npc_sign_slash_Other_10_line_1056_0");
        msgnextloc("* Now^1, watch what checkmarks can do!/%", "obj_npc_sign_slash_Other_10_line_1057_0");
        // The three writes belong together: hackermet at 2 closes this branch, hackerrecruited
        // opens the farewell talk at the top, and the poke starts the fireworks in the room's own
        // object. They happen while the text is being queued, not after the player has read it.
        npc::set_flag(hackermet, 2);
        npc::set_flag(hackerrecruited, 1);
        npc::poke("obj_ch2_room_cyber_maze_fireworks", "fireworks_con", 1);
    }
    return SignEnd::box;
}

SignEnd cyber_teacup_final(Sign& s) {
    if (looks(s, "spr_npc_zipcoil")) {
        scr_speaker("no_name");
        msgsetloc(0, "* This ride is still under construction./",
                  "obj_npc_sign_slash_Other_10_line_1060_0");
        msgnextloc("* ..^1. And yet somebody went on it./%", "obj_npc_sign_slash_Other_10_line_1061_0");
    }
    return SignEnd::box;
}

// The room's two signs are told apart by position, not by sprite. One at x 59 gives Akwen's talk,
// one at x 60 or beyond gives Zunka's. Moving a sign across that line in the room changes who
// speaks.
SignEnd keyboard_puzzle_1(Sign& s) {
    if (s.x < 60) {
        scr_speaker("akwen");
        if (s.read == 0) {
            // Both branches show the same face with the same text key and differ only in
            // placement. Japanese uses fixed coordinates, the other languages the named middle
            // position. A change to the text or the face has to be made in both.
            if (lang_code() == "ja")
                scr_smallface(1, eng::Value("akwen"), 17, 400.0, 56.0,
                              stringsetloc("* H-E-L-L-O!", "obj_npc_sign_slash_Other_10_line_1062_0"));
            else
                scr_smallface(1, eng::Value("akwen"), 17, eng::Value("mid"), eng::Value("mid"),
                              stringsetloc("* H-E-L-L-O!", "obj_npc_sign_slash_Other_10_line_1062_0"));
            msgsetloc(0, "\\E2* A letter puzzle^1! How N-I-C-E!/",
                      "obj_npc_sign_slash_Other_10_line_1063_0");
            scr_anyface_next("zunka", 2);
            // "\\f1" fits the small face stored in slot 1 above, whichever language branch stored
            // it.
            msgnextloc("* Let's spell H-E.\\f1/%", "obj_npc_sign_slash_Other_10_line_1064_0");
        } else {
            scr_smallface(1, eng::Value("zunka"), 0, eng::Value("right"), eng::Value("bottom"),
                          stringsetloc("* Good..^1. lunch?", "obj_npc_sign_slash_Other_10_line_1065_0"));
            msgsetloc(0, "\\EH* G-O-O-D L-U-C-K^1, Vrell!\\f1/%",
                      "obj_npc_sign_slash_Other_10_line_1066_0");
        }
    } else {
        scr_speaker("zunka");
        if (s.read == 0)
            msgsetloc(0, "\\E2* Letters^1. Ugh^1. I'm losing interest already./%",
                      "obj_npc_sign_slash_Other_10_line_1067_0");
        else {
            msgsetloc(0, "\\E0* Hey Vrell^1, what's your hair smell like?/",
                      "obj_npc_sign_slash_Other_10_line_1068_0");
            msgnextloc("\\EY* Just asking^1. No reason./%", "obj_npc_sign_slash_Other_10_line_1069_0");
        }
    }
    return SignEnd::box;
}

// Position picks the speaker as in the first puzzle room, but the border is at x 100: below it
// Zunka talks, from 100 on Akwen does.
SignEnd keyboard_puzzle_2(Sign& s) {
    if (s.x < 100) {
        scr_speaker("zunka");
        if (s.read == 0) {
            msgsetloc(0, "\\E0* These letters look like a licence plate./",
                      "obj_npc_sign_slash_Other_10_line_1070_0");
            msgnextloc("\\E2* I'd love to drive your mom's car^1, Vrell./%",
                       "obj_npc_sign_slash_Other_10_line_1071_0");
        } else {
            msgsetloc(0, "\\EK* I'd repaint it first^1, though./",
                      "obj_npc_sign_slash_Other_10_line_1072_0");
            msgnextloc("\\E2* With flames./%", "obj_npc_sign_slash_Other_10_line_1073_0");
        }
    } else {
        scr_speaker("akwen");
        scr_smallface(1, eng::Value("akwen"), 17, eng::Value("mid"), eng::Value("bottom"),
                      stringsetloc("* Oh dear.", "obj_npc_sign_slash_Other_10_line_1074_0"));
        if (s.read == 0) {
            msgsetloc(0, "\\E2* We'll step aside^1. It's your puzzle^1, Vrell./",
                      "obj_npc_sign_slash_Other_10_line_1075_0");
            // Each scr_anyface_next hands the next message to the other speaker. Where the same
            // speaker goes on, as in the last message of this exchange, a face code inside the
            // string is enough.
            scr_anyface_next("zunka", 7);
            msgnextloc("* Spell a swear word!/", "obj_npc_sign_slash_Other_10_line_1076_0");
            scr_anyface_next("akwen", "Q");
            msgnextloc("* I doubt these letters allow for one./",
                       "obj_npc_sign_slash_Other_10_line_1077_0");
            scr_anyface_next("zunka", 0);
            msgnextloc("* Bet they do./", "obj_npc_sign_slash_Other_10_line_1078_0");
            msgnextloc("\\E7* Bet they do a LOT.\\f1/%", "obj_npc_sign_slash_Other_10_line_1079_0");
        } else {
            msgsetloc(0, "\\E2* Nice words only^1, please!/%", "obj_npc_sign_slash_Other_10_line_1080_0");
        }
    }
    return SignEnd::box;
}

// The border between the two signs is x 320 in this room. Zunka's side also looks at story
// progress, but only on a first read; the repeat line is the same at each stage of the plot.
SignEnd keyboard_puzzle_3(Sign& s) {
    if (s.x < 320) {
        scr_speaker("zunka");
        if (s.read == 0) {
            msgsetloc(0, "\\EA* This puzzle's missing the one letter it needs./",
                      "obj_npc_sign_slash_Other_10_line_1081_0");
            msgnextloc("\\E2* Classic./", "obj_npc_sign_slash_Other_10_line_1082_0");
            // Only the closing message varies. Both versions carry the "/%" end mark, since
            // whichever is chosen finishes the talk.
            if (global.plot >= 100)
                msgnextloc("\\EK* And quit pretending to take notes^1, Vrell./%",
                           "obj_npc_sign_slash_Other_10_line_1083_0");
            else
                msgnextloc("\\EY* Imagine Ulwick trying this^1. He'd fail so hard./%",
                           "obj_npc_sign_slash_Other_10_line_1084_0");
        } else {
            msgsetloc(0, "\\EK* Do you even have to bother?/%", "obj_npc_sign_slash_Other_10_line_1085_0");
        }
    } else {
        scr_speaker("akwen");
        if (s.read == 0) {
            msgsetloc(0, "\\EQ* What a strange word./", "obj_npc_sign_slash_Other_10_line_1086_0");
            scr_anyface_next("zunka", "A");
            msgnextloc("* You don't know it^1? It's FROSTO's catchphrase./",
                       "obj_npc_sign_slash_Other_10_line_1087_0");
            scr_anyface_next("akwen", "K");
            msgnextloc("* The pizza mascot has a catchphrase?/",
                       "obj_npc_sign_slash_Other_10_line_1088_0");
            scr_anyface_next("zunka", 0);
            msgnextloc("* Sure./", "obj_npc_sign_slash_Other_10_line_1089_0");
            msgnextloc("\\E1* He yells it on every box./", "obj_npc_sign_slash_Other_10_line_1090_0");
            msgnextloc("\\EB* Nobody knows what it means./%", "obj_npc_sign_slash_Other_10_line_1091_0");
        } else {
            msgsetloc(0, "\\EJ* Even a strange word can be fun./",
                      "obj_npc_sign_slash_Other_10_line_1092_0");
            msgnextloc("\\E2* If you say it with feeling!/%", "obj_npc_sign_slash_Other_10_line_1093_0");
        }
    }
    return SignEnd::box;
}

// The sprite test is turned round to leave early, so the speaker is not touched for other signs in
// the room.
SignEnd maze_queenscreen(Sign& s) {
    if (!looks(s, "spr_npc_spinning_disk")) return SignEnd::box;
    scr_speaker("no_name");
    if (s.read == 0) {
        msgsetloc(0, "* Want me to help you save the game^1? Hee hee./",
                  "obj_npc_sign_slash_Other_10_line_1095_0");
        msgnextloc("* Just kidding^1. I take it back./%", "obj_npc_sign_slash_Other_10_line_1096_0");
    } else {
        msgsetloc(0, "* Hee hee hee./%", "obj_npc_sign_slash_Other_10_line_1097_0");
    }
    return SignEnd::box;
}

SignEnd post_music_boss_slide(Sign& s) {
    if (looks(s, "spr_cyber_broken_camera")) {
        scr_speaker("no_name");
        msgsetloc(0, "* (The camera is out of order.)/%", "obj_npc_sign_slash_Other_10_line_1098_0");
    }
    return SignEnd::box;
}

// The flag picks between two entries for the same sprite: 1236 while lostrecruitsign is 0, 1242
// for other values. This handler only reads the flag, so reading the sign does not move it on.
SignEnd zinkat_battle(Sign& s) {
    if (looks(s, "spr_losingrecruits")) by_id(s, flag(lostrecruitsign) == 0 ? 1236 : 1242);
    return SignEnd::box;
}

// Each row ties a room name to the handler for its signs, and each room appears once. The handlers
// are local to this file and reached through these tables, so a new room needs both a function and
// a row. The second template argument matches what sign handlers return; the two tables further
// down leave it out because their handlers return nothing.
const npc::Block<Sign, SignEnd> kSigns[] = {
    {"room_dw_castle_rooms_vrell", castle_rooms_vrell},
    {"room_dw_castle_rooms_zunka", castle_rooms_zunka},
    {"room_dw_castle_area_2_transformed", castle_transformed},
    {"room_dw_akwen_castle_2f", akwen_castle_2f},
    {"room_dw_cyber_queen_boxing", cyber_queen_boxing},
    {"room_dw_cyber_maze_fireworks", cyber_maze_fireworks},
    {"room_dw_cyber_teacup_final", cyber_teacup_final},
    {"room_dw_cyber_keyboard_puzzle_1", keyboard_puzzle_1},
    {"room_dw_cyber_keyboard_puzzle_2", keyboard_puzzle_2},
    {"room_dw_cyber_keyboard_puzzle_3", keyboard_puzzle_3},
    {"room_dw_cyber_maze_queenscreen", maze_queenscreen},
    {"room_dw_cyber_post_music_boss_slide", post_music_boss_slide},
    {"room_dw_cyber_zinkat_battle", zinkat_battle},
};

// ---- Animated residents ----
using Anim = obj_npc_room_animated;

void castle_front_trash(Anim& a) {
    if (!looks(a, "spr_npc_rezeru")) return;
    scr_speaker("no_name");
    msgsetloc(0, "* Hi^1! I'm a talking trash can./", "obj_npc_room_animated_slash_Other_10_line_1000_0");
    msgnextloc("* I hope I can make some friends here./%",
               "obj_npc_room_animated_slash_Other_10_line_1001_0");
}

// The cauldron's talk follows story state alone, with no look at the sprite or at earlier talks.
// The cake flag is tested first: while castlecake is 0 the cooking invitation plays even if plot
// is already past 15. Once it is set, plot 14 gives the "upstairs first" exchange and plot 15 the
// room-warming one.
void castle_cauldron(Anim&) {
    if (flag(castlecake) == 0) {
        scr_speaker("akwen");
        msgsetloc(0, "\\E2* This is where I do my cooking!/",
                  "obj_npc_room_animated_slash_Other_10_line_1002_0");
        scr_anyface_next("zunka", "K");
        msgnextloc("* In that giant pot^1? What do you even make in there?/",
                   "obj_npc_room_animated_slash_Other_10_line_1003_0");
        scr_anyface_next("akwen", "H");
        msgnextloc("* Let me show you!/%", "obj_npc_room_animated_slash_Other_10_line_1004_0");
    } else if (global.plot < 15) {
        scr_speaker("zunka");
        msgsetloc(0, "\\E7* Make another cake!/", "obj_npc_room_animated_slash_Other_10_line_1005_0");
        scr_anyface_next("akwen", "Q");
        msgnextloc("* Let's see upstairs first^1, Zunka./%",
                   "obj_npc_room_animated_slash_Other_10_line_1006_0");
    } else {
        scr_speaker("zunka");
        msgsetloc(0, "\\E7* How about a room-warming cake?/",
                  "obj_npc_room_animated_slash_Other_10_line_1007_0");
        scr_anyface_next("akwen", "Q");
        msgnextloc("* Every room^1? That's a lot of cake./",
                   "obj_npc_room_animated_slash_Other_10_line_1008_0");
        scr_anyface_next("zunka", "M");
        msgnextloc("* Exactly./%", "obj_npc_room_animated_slash_Other_10_line_1009_0");
    }
}

void castle_dungeon_checkers(Anim& a) {
    if (looks(a, "spr_smallcheckers_front"))
        msgsetloc(0, "* I guard the jail^1. Nobody gets in^1. Or out^1. Or near./%",
                  "obj_npc_room_animated_slash_Other_10_line_1010_0");
}

// Three residents share this handler and the "no_name" speaker set at the top. Each sprite block
// starts again from slot 0, so it is a complete talk and does not add to the one before.
void castle_transformed_sweepers(Anim& a) {
    scr_speaker("no_name");
    if (looks(a, "spr_npc_tuxlet_sweep")) {
        msgsetloc(0, "* So much room to clean!/", "obj_npc_room_animated_slash_Other_10_line_1011_0");
        msgnextloc("* Thank you^1! Thank you!/", "obj_npc_room_animated_slash_Other_10_line_1012_0");
        msgnextloc("* I'll never run out of dust!/%", "obj_npc_room_animated_slash_Other_10_line_1013_0");
    }
    if (looks(a, "spr_npc_dustle_sweep")) {
        msgsetloc(0, "* Sweeping with friends./", "obj_npc_room_animated_slash_Other_10_line_1014_0");
        msgnextloc("* It's good clean fun./%", "obj_npc_room_animated_slash_Other_10_line_1015_0");
    }
    if (looks(a, "spr_pobapobaden_idle")) {
        msgsetloc(0, "* Remember when we fought^1, Vrell?/",
                  "obj_npc_room_animated_slash_Other_10_line_1016_0");
        msgnextloc("* Good times^1. Stingy times./%", "obj_npc_room_animated_slash_Other_10_line_1017_0");
    }
}

void musical_door_vendors(Anim& a) {
    if (looks(a, "spr_npc_hatguy")) by_id(a, 1145);
    if (!looks(a, "spr_npc_qq")) return;
    // Below 6 the gate flag sends the talk to entry 1147, and none of the sold-out bookkeeping
    // below is touched. The return can carry the call because by_id yields nothing for this type;
    // giving it a result would stop this line from compiling.
    if (flag(virusgate_done) < 6) return by_id(a, 1147);
    // The first sold-out talk after the door's controller was made is always the long one.
    double count = a.talked;
    // A local copy of the talk count is used so that it can be forced to 0 without altering the
    // resident's own count. If no door object is found, the copy keeps the real count and the
    // choice rests on that alone.
    eng::Instance* door = dlg::first("obj_npc_musical_door");
    if (door && !door->field("sold_out").truthy()) {
        // The mark lives on the door instance, not in a saved flag, so it lasts as long as that
        // instance. Say talked is 4 when the bagels have just run out: the mark is missing, count
        // becomes 0 and the long talk plays. On the next talk the mark is found and the count
        // above 0 gives the short line.
        door->set_var("sold_out", true);
        count = 0;
    }
    if (count == 0) {
        scr_miniface_init_ruzer();
        scr_speaker("qq");
        msgsetloc(0, "\\m2* We're all out of bagels!&\\m3* There were six.&\\m2* There were seven!/",
                  "obj_npc_room_animated_slash_Other_10_line_1020_0");
        msgnextloc("\\m3* Six./", "obj_npc_room_animated_slash_Other_10_line_1021_0");
        msgnextloc("\\m2* ..^1. Fine^1. Out of bagels either way./%",
                   "obj_npc_room_animated_slash_Other_10_line_1022_0");
    } else {
        scr_speaker("qq");
        msgsetloc(0, "\\m2* Out of bagels!/%", "obj_npc_room_animated_slash_Other_10_line_1023_0");
    }
}

// Four single lines come from two yes-or-no questions: is plot below 65, and is this the first
// talk. The first-talk test starts afresh from talked, so a player who spoke to the sweeper before
// plot 65 may never see the first-time line of the later stage.
void queen_boxing_sweeper(Anim& a) {
    scr_speaker("no_name");
    const bool first = a.talked == 0;
    if (global.plot < 65) {
        if (first)
            msgsetloc(0, "* I've cleaned up so much here!/%",
                      "obj_npc_room_animated_slash_Other_10_line_1025_0");
        else
            msgsetloc(0, "* I like cleaning./%", "obj_npc_room_animated_slash_Other_10_line_1026_0");
    } else if (first) {
        msgsetloc(0, "* If only I had a fellow cleaner.../%",
                  "obj_npc_room_animated_slash_Other_10_line_1027_0");
    } else {
        msgsetloc(0, "* (A satisfied sigh.)/%", "obj_npc_room_animated_slash_Other_10_line_1028_0");
    }
}

// These residents are told apart by the tag in extflag, not by sprite. Anyone with neither tag is
// left without lines.
void intro_connector_zapkids(Anim& a) {
    const bool npc1 = tagged(a.extflag, "npc1"), npc2 = tagged(a.extflag, "npc2");
    if (!npc1 && !npc2) return;
    // The repeat test comes before the tag test, so both residents fall back to the same dots
    // after one talk. The last else can only mean npc2, because the guard above let through no one
    // without a tag.
    if (a.talked >= 1)
        msgsetloc(0, "* ........./%", "obj_npc_room_animated_slash_Other_10_line_1031_0");
    else if (npc1)
        msgsetloc(0, "* The wires^1! They're everywhere!/%",
                  "obj_npc_room_animated_slash_Other_10_line_1030_0");
    else
        msgsetloc(0, "* I don't want to be.../%", "obj_npc_room_animated_slash_Other_10_line_1032_0");
}

void castle_2f_fan(Anim& a) {
    if (!looks(a, "spr_diamond_fan")) return;
    scr_speaker("no_name");
    msgsetloc(0, "* Somehow I always end up as a fan./",
              "obj_npc_room_animated_slash_Other_10_line_1035_0");
    msgnextloc("* Whirr./%", "obj_npc_room_animated_slash_Other_10_line_1036_0");
}

// The codes "\\m1", "\\m2" and "\\m3" pick the small portrait beside a line: 1 goes with Ruzer, 2
// with QQ, 3 with the hat guy. The miniface setup at the top comes before the strings that use
// them. Only the hat guy looks at talked; the other two repeat themselves.
void castle_tutorial_trio(Anim& a) {
    scr_miniface_init_ruzer();
    scr_speaker("no_name");
    if (looks(a, "spr_npc_ruzer")) {
        msgsetloc(0, "\\m1* This town is great./", "obj_npc_room_animated_slash_Other_10_line_1040_0");
        msgnextloc("\\m1* But some of our fans are missing./%",
                   "obj_npc_room_animated_slash_Other_10_line_1041_0");
    }
    if (looks(a, "spr_npc_hatguy")) {
        if (a.talked == 0) {
            msgsetloc(0, "\\m3* With enough recruited fans.../",
                      "obj_npc_room_animated_slash_Other_10_line_1042_0");
            msgnextloc("\\m3* We could reopen our music shop./",
                       "obj_npc_room_animated_slash_Other_10_line_1043_0");
            msgnextloc("\\m3* Maybe even with a discount./%",
                       "obj_npc_room_animated_slash_Other_10_line_1044_0");
        } else {
            msgsetloc(0, "\\m3* Bring us more fans./%", "obj_npc_room_animated_slash_Other_10_line_1045_0");
        }
    }
    if (looks(a, "spr_npc_qq"))
        msgsetloc(0, "\\m2* Q_Q./%", "obj_npc_room_animated_slash_Other_10_line_1046_0");
}

// The trio's stall in the square: the cap sells, the other two talk shop.
void city_savepoint_trio(Anim& a) {
    // The seller is sent to entry 1071 before the miniface and speaker setup, so that setup
    // applies only to the other two.
    if (looks(a, "spr_npc_hatguy")) return by_id(a, 1071);
    scr_miniface_init_ruzer();
    scr_speaker("no_name");
    if (looks(a, "spr_npc_ruzer")) {
        if (a.talked == 0) {
            msgsetloc(0, "\\m1* Our shop's got no customers^1, so we brought the shop to them./",
                      "obj_npc_room_animated_slash_Other_10_line_1050_0");
            msgnextloc("\\m1* The city's where the crowds are^1. Crowds eat bagels./",
                       "obj_npc_room_animated_slash_Other_10_line_1051_0");
            msgnextloc("\\m3* Allegedly./", "obj_npc_room_animated_slash_Other_10_line_1052_0");
            // One message can hold several voices: "&" starts a new row and the "\\m" code at its
            // head names who speaks. That is why the speaker stays "no_name" for the whole talk.
            // The rows share one box, so a longer line from one voice leaves less room for the
            // rest.
            msgnextloc("\\m1* Bagels are a music thing now.&\\m3* Since when?&\\m2* Q_Q./",
                       "obj_npc_room_animated_slash_Other_10_line_1053_0");
            msgnextloc("\\m1* Since now^1. Buy from the cap.&\\m2* Q_Q!/%",
                       "obj_npc_room_animated_slash_Other_10_line_1054_0");
        } else {
            msgsetloc(0, "\\m1* I'm the leader of this trio.&\\m3* He says that a lot./",
                      "obj_npc_room_animated_slash_Other_10_line_1055_0");
            msgnextloc("\\m1* Because it's true.&\\m3* We never voted.&\\m2* Q_Q./%",
                       "obj_npc_room_animated_slash_Other_10_line_1056_0");
        }
    }
    // QQ is recognised under either of two sprites, so a change of animation does not silence the
    // character.
    if (looks(a, "spr_npc_qq") || looks(a, "spr_npc_qq_music")) {
        msgsetloc(0, "\\m2* Q_Q!&\\m3* He says we built that statue.&\\m1* Every last bolt./",
                  "obj_npc_room_animated_slash_Other_10_line_1057_0");
        msgnextloc("\\m1* Next time we go bigger.&\\m2* Q_Q?/",
                   "obj_npc_room_animated_slash_Other_10_line_1058_0");
        msgnextloc("\\m3* A job even bigger than a statue.&\\m2* ...Q_Q./%",
                   "obj_npc_room_animated_slash_Other_10_line_1059_0");
    }
}

const npc::Block<Anim> kAnimated[] = {
    {"room_dw_city_savepoint", city_savepoint_trio},
    {"room_dw_akwen_castle_front", castle_front_trash},
    {"room_dw_akwen_castle_1f", castle_cauldron},
    {"room_dw_castle_dungeon", castle_dungeon_checkers},
    {"room_dw_castle_area_2_transformed", castle_transformed_sweepers},
    {"room_dw_cyber_musical_door", musical_door_vendors},
    {"room_dw_cyber_queen_boxing", queen_boxing_sweeper},
    {"room_dw_cyber_intro_connector", intro_connector_zapkids},
    {"room_dw_akwen_castle_2f", castle_2f_fan},
    {"room_castle_tutorial", castle_tutorial_trio},
};

// ---- Facing characters ----
using Face = obj_npc_facing;

void castle_area_2_akwen(Face&) {
    scr_speaker("akwen");
    // Only the exact value 1 opens the dummy talk; other values get the plain request. Both end on
    // the classroom errand, so the player hears of it either way.
    if (flag(dummyhug) == 1) {
        msgsetloc(0, "\\E1* About the training dummy.../", "obj_npc_facing_slash_Other_10_line_1000_0");
        msgnextloc("\\EJ* I suppose we don't need it anymore./",
                   "obj_npc_facing_slash_Other_10_line_1001_0");
        msgnextloc("\\E2* It's been..^1. well hugged./", "obj_npc_facing_slash_Other_10_line_1002_0");
        msgnextloc("\\E1* Now^1, the things from the classroom!/%",
                   "obj_npc_facing_slash_Other_10_line_1003_0");
    } else {
        msgsetloc(0, "\\E2* Vrell^1, could you bring back the things from the old classroom?/",
                  "obj_npc_facing_slash_Other_10_line_1004_0");
        msgnextloc("\\E0* In the light world^1, I mean./", "obj_npc_facing_slash_Other_10_line_1005_0");
        msgnextloc("\\E2* The town needs them!/%", "obj_npc_facing_slash_Other_10_line_1006_0");
    }
}

// Three party members share this handler and are told apart by where they stand: x 309 is Akwen,
// 311 Zunka, 439 the Queen. Moving one of them in the room without moving these borders gives them
// another's lines.
void queen_boxing_party(Face& f) {
    const bool first = f.talked == 0;
    if (f.x > 310 && f.x < 438) {
        scr_speaker("zunka");
        if (first) {
            msgsetloc(0, "\\E2* We need a way to cheat./", "obj_npc_facing_slash_Other_10_line_1010_0");
            msgnextloc("\\E5* Any ideas?/%", "obj_npc_facing_slash_Other_10_line_1011_0");
        } else {
            scr_smallface(0, eng::Value("zunka"), 17, eng::Value("mid"), eng::Value("bottom"),
                          stringsetloc("* It takes coins!?", "obj_npc_facing_slash_Other_10_line_1012_0"));
            msgsetloc(0, "\\E2* While the Queen's distracted.../",
                      "obj_npc_facing_slash_Other_10_line_1013_0");
            msgnextloc("\\E5* We grab a free drink from her machine./",
                       "obj_npc_facing_slash_Other_10_line_1014_0");
            scr_anyface_next("queen", 1);
            msgnextloc("* I Can Hear You\\f0/%", "obj_npc_facing_slash_Other_10_line_1015_0");
        }
    }
    if (f.x < 310) {
        if (first) {
            // Akwen's first talk comes from entry 1177, so the speaker is set only in the other
            // branch, where the line is written here.
            by_id(f, 1177);
        } else {
            scr_speaker("akwen");
            msgsetloc(0, "\\EH* I'll cheer you on^1, Vrell!/%", "obj_npc_facing_slash_Other_10_line_1016_0");
        }
    }
    if (f.x > 438) {
        scr_speaker("queen");
        if (first) {
            // Three interjections are stored at once, in slots 0, 1 and 2. Each needs its own
            // slot, since a repeated number would leave two of them sharing one.
            scr_smallface(0, eng::Value("queen"), 12, eng::Value("left"), eng::Value("top"),
                          stringsetloc("* Happy Birthday To Me", "obj_npc_facing_slash_Other_10_line_1017_0"));
            scr_smallface(1, eng::Value("akwen"), 17, 150.0, eng::Value("mid"),
                          stringsetloc("* It's not your birthday!", "obj_npc_facing_slash_Other_10_line_1018_0"));
            scr_smallface(2, eng::Value("zunka"), 17, 250.0, eng::Value("bottom"),
                          stringsetloc("* Hey^1, no fair!", "obj_npc_facing_slash_Other_10_line_1019_0"));
            msgsetloc(0, "\\E1* I Have Already Won/", "obj_npc_facing_slash_Other_10_line_1020_0");
            msgnextloc("\\ED* I Will Accept My Trophy Now/", "obj_npc_facing_slash_Other_10_line_1021_0");
            // The last message has no words, only the three small-face codes. The others break in
            // after the Queen's two lines, and the change to "no_name" keeps this empty message
            // from being hers.
            scr_anyface_next("no_name", 0);
            msgnextloc("\\f0\\f1\\f2/%", "obj_npc_facing_slash_Other_10_line_1022_0");
        } else {
            msgsetloc(0, "\\E1* Your Game Awaits^1, Vrell/", "obj_npc_facing_slash_Other_10_line_1023_0");
            msgnextloc("\\ED* Do Not Keep It Waiting/%", "obj_npc_facing_slash_Other_10_line_1024_0");
        }
    }
}

void castle_2f_queen(Face& f) {
    scr_speaker("queen");
    if (f.talked == 0) {
        msgsetloc(0, "\\E1* Akwen Is Setting Up A Room For Me/",
                  "obj_npc_facing_slash_Other_10_line_1030_0");
        msgnextloc("\\EA* It Must Have A Throne/", "obj_npc_facing_slash_Other_10_line_1031_0");
        msgnextloc("\\EP* And Outlets^1. Many Outlets/", "obj_npc_facing_slash_Other_10_line_1032_0");
        scr_anyface_next("akwen", "Q");
        msgnextloc("* I'm doing my best!/", "obj_npc_facing_slash_Other_10_line_1033_0");
        scr_anyface_next("queen", 1);
        msgnextloc("* And Pots^1. Are Your Pots Breakable/", "obj_npc_facing_slash_Other_10_line_1034_0");
        scr_anyface_next("akwen", "M");
        msgnextloc("* ..^1. Why do you ask?/%", "obj_npc_facing_slash_Other_10_line_1035_0");
    } else {
        msgsetloc(0, "\\E1* My Regards To Ivrana/", "obj_npc_facing_slash_Other_10_line_1036_0");
        msgnextloc("\\EB* And To Ulwick^1, I Suppose/%", "obj_npc_facing_slash_Other_10_line_1037_0");
    }
}

// Ivrana waits in the mouse rooms while their puzzles run.
void city_mice_ivrana(Face& f) {
    eng::Instance* c = dlg::first("obj_controller_dw_city_mice");
    if (!c) return;
    scr_speaker("ivrana");
    const double scared = dlg::num_field(c, "scaredAgainCount");
    // The controller's count is copied onto Ivrana herself, under another name, at each talk. The
    // copy is as old as the last talk; the controller holds the current number.
    f.set_var("scarecount", scared);
    // The warning outranks the talk count: with scared at 1 and talked at 0 it plays in place of
    // the introduction. Only while scared is below 1 does talked choose between introduction and
    // reminder.
    if (scared >= 1) {
        msgsetloc(0, "\\E2* Vrell^1, careful^1! They bounce off the walls.../",
                  "obj_npc_facing_slash_Other_10_line_1040_0");
        msgnextloc("\\E3* ..^1. Right towards me!/%", "obj_npc_facing_slash_Other_10_line_1041_0");
    } else if (f.talked == 0) {
        msgsetloc(0, "\\E4* This room is strange^1, isn't it?/", "obj_npc_facing_slash_Other_10_line_1042_0");
        msgnextloc("\\E2* Those blocks look like they could be pushed./",
                   "obj_npc_facing_slash_Other_10_line_1043_0");
        msgnextloc("\\E8* Right into the mice's way^1, maybe./%", "obj_npc_facing_slash_Other_10_line_1044_0");
    } else {
        msgsetloc(0, "\\E0* You can push the blocks^1, Vrell./", "obj_npc_facing_slash_Other_10_line_1045_0");
        msgnextloc("\\E3* I'm not going anywhere near them./%", "obj_npc_facing_slash_Other_10_line_1046_0");
    }
}

void city_mice2_ivrana(Face& f) {
    // The controller is only checked for existence here; nothing is read from it, unlike in the
    // first mouse room.
    if (!dlg::first("obj_controller_city_mice2")) return;
    // While micequestion is 0 the talk goes to entry 1183. This function doesn't set the flag, so
    // its own two lines wait until it has been changed elsewhere.
    if (flag(micequestion) == 0) return by_id(f, 1183);
    scr_speaker("ivrana");
    msgsetloc(0, "\\E2* I know what to do here./", "obj_npc_facing_slash_Other_10_line_1047_0");
    msgnextloc("\\E3* I just can't do it myself./%", "obj_npc_facing_slash_Other_10_line_1048_0");
}

// The boxing room and the second castle floor have rows in all three tables, because signs,
// animated residents and facing characters are looked up separately. Changing who says what in
// those rooms may mean editing more than one handler.
const npc::Block<Face> kFacing[] = {
    {"room_dw_castle_area_2", castle_area_2_akwen},
    {"room_dw_cyber_queen_boxing", queen_boxing_party},
    {"room_dw_akwen_castle_2f", castle_2f_queen},
    {"room_dw_city_mice", city_mice_ivrana},
    {"room_dw_city_mice2", city_mice2_ivrana},
};
}  // namespace

// The result starts as SignEnd::box, so the caller gets a defined value even if neither lookup
// changes it. The "||" is used for its order: the city and mansion lines are tried only when
// run_block returns false for this table. Its own value is dropped, as the caller needs only the
// way the sign ended.
SignEnd npc_sign_lines_darkworld(obj_npc_sign& self) {
    SignEnd end = SignEnd::box;
    npc::run_block(kSigns, self, end) || npc_sign_lines_city_mansion(self, end);
    return end;
}
// Unlike the sign version, this passes the lookup's yes or no straight back and has no second
// table to try, so what follows a false is up to the caller. The facing version below works the
// same way.
bool npc_animated_lines_darkworld(obj_npc_room_animated& self) {
    return npc::run_block(kAnimated, self);
}
bool npc_facing_lines_darkworld(obj_npc_facing& self) { return npc::run_block(kFacing, self); }
