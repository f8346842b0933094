// What the signs, props and still figures of the cyber city and the Queen's mansion say, and
// the switches among them: the traffic switch, the swan-boat levers, the hands lever and the
// statues Vrell takes home.
#include "engine/core/world.h"
#include "game/content/npc/obj_npc_sign.h"
#include "game/content/npc/talk_kit.h"
#include "game/core/find.h"
#include "game/core/flags.h"
#include "game/core/gamestart.h"
#include "game/core/sideb.h"
#include "game/items/items.h"
#include "game/overworld/caterpillar.h"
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
using npc::set_flag;
using npc::tagged;
using namespace velflags;

namespace {
using Sign = obj_npc_sign;

// Both helpers test party membership by character number. The 4 is also the index under which
// ring_sold looks up a weapon. Whether Zunka is walking behind the player is a different question,
// answered by zunka_following.
bool zunka() { return scr_havechar(2) != 0; }
bool ivrana() { return scr_havechar(4) != 0; }

// Shared by city_queen_drunk and east_1f_e. Like the two helpers below, it sets the speaker itself
// and closes its text with /%, so a caller should not append a line with msgnextloc.
void craftsmanship() {
    scr_speaker("no_name");
    msgsetloc(0, "* (You get lost admiring the craftsmanship.)/%", "obj_npc_sign_slash_Other_10_line_1200_0");
}
void pillow_dumpster() {
    scr_speaker("no_name");
    msgsetloc(0, "* (A dumpster^1. There's a pillow inside.)/%", "obj_npc_sign_slash_Other_10_line_1201_0");
}
void stuck_lever() {
    scr_speaker("no_name");
    msgsetloc(0, "* (The lever is stuck.)/%", "obj_npc_sign_slash_Other_10_line_1202_0");
}

// ---- City ----

SignEnd city_hacker(Sign&) {
    // The speaker is set before the text here and in the other blocks, and a block that returns
    // box leaves the opening to talk. None of the functions in this table opens a box itself.
    scr_speaker("no_name");
    msgsetloc(0, "* I tried to disguise my signature at a shop./", "obj_npc_sign_slash_Other_10_line_1203_0");
    msgnextloc("* Random squiggles^1. Totally untraceable./", "obj_npc_sign_slash_Other_10_line_1204_0");
    msgnextloc("* The shop refused it./", "obj_npc_sign_slash_Other_10_line_1205_0");
    msgnextloc("* Security these days is too good./%", "obj_npc_sign_slash_Other_10_line_1206_0");
    return SignEnd::box;
}

SignEnd city_traffic_2(Sign& s) {
    scr_speaker("no_name");
    // Below plot 100 the line is the same however often the sign is read. From 100 on, read
    // decides: 0 gives the talk about soldiers, 1 or more the one about office life.
    if (global.plot < 100) {
        msgsetloc(0, "* I get hurt every time I cross a street./", "obj_npc_sign_slash_Other_10_line_1207_0");
        msgnextloc("* But I love this city!/%", "obj_npc_sign_slash_Other_10_line_1208_0");
    } else if (s.read == 0) {
        msgsetloc(0, "* My kind should be the Queen's soldiers./", "obj_npc_sign_slash_Other_10_line_1209_0");
        msgnextloc("* Until she conquers the world^1, we keep our day jobs./%",
                   "obj_npc_sign_slash_Other_10_line_1210_0");
    } else {
        msgsetloc(0, "* Sometimes I wonder.../", "obj_npc_sign_slash_Other_10_line_1211_0");
        msgnextloc("* Did office life take me over before the Queen did?/%",
                   "obj_npc_sign_slash_Other_10_line_1212_0");
    }
    return SignEnd::box;
}

SignEnd city_traffic_4(Sign& s) {
    if (looks(s, "spr_queen_car_right")) {
        scr_speaker("queen");
        msgsetloc(0, "\\E1* Stay Tuned For My Next Music Disc^1: Queen Of The Road/",
                  "obj_npc_sign_slash_Other_10_line_1213_0");
        // A change of face is queued just before the string it belongs to. Moving this call below
        // the next line would leave Ivrana's words with the queen's face.
        scr_anyface_next("ivrana", 8);
        msgnextloc("* (Vrell^1, hurry!)/%", "obj_npc_sign_slash_Other_10_line_1214_0");
        return SignEnd::box;
    }
    if (looks(s, "spr_trafficswitch")) {
        // The press only goes to the jam while one exists. Without that check the handover would
        // leave the player in the scene state with nobody to end it. When the jam is gone the
        // function falls through to box, and the button shows the fallback line of talk.
        s.image_index = 0;
        // While the jam stands the button sends it off instead of saying anything.
        if (ow::type_has_instances("obj_ch2_room_city_traffic_jam")) {
            ow::set_on_all("obj_ch2_room_city_traffic_jam", "dismiss", eng::Value(1.0));
            return SignEnd::handover;
        }
    }
    return SignEnd::box;
}

SignEnd city_big_3(Sign& s) {
    if (!looks(s, "spr_mannequin_dress")) return SignEnd::box;
    // Two conditions must hold together: key item 11 is carried and diskrejected is still 0. With
    // the flag set, or without the item, the mannequin gets its plain description.
    if (scr_keyitemcheck(s, 11) != 0 && flag(diskrejected) == 0) {
        scr_speaker("no_name");
        by_id(s, 1238);
        return SignEnd::box;
    }
    scr_speaker("no_name");
    msgsetloc(0, "* (A mannequin wearing a dress.)/%", "obj_npc_sign_slash_Other_10_line_1215_0");
    return SignEnd::box;
}

// Looks in both places the weapon can be, the inventory and the slot of character 4. Testing only
// the inventory would make the ring count as unsold once it is equipped.
bool ring_sold(Sign& s) {
    return scr_weaponcheck_inventory(s, 13) != 0 || global.charweapon[4] == 13;
}

SignEnd city_moss(Sign& s) {
    // Phase 0 or a party without Ivrana turns this spot into the plain dumpster, the same text as
    // in city_jubbert_alley. The branches below can therefore count on both conditions.
    if (scr_sideb_get_phase() == 0 || !ivrana()) {
        pillow_dumpster();
        return SignEnd::box;
    }
    const double left = scr_sideb_remainingencounters();
    // The order of the branches matters. A sold ring is tested before the count, so that a buyer
    // with 0 encounters left hears that it is gone and does not get text 1169 again.
    if (ring_sold(s)) {
        scr_speaker("jubbert");
        msgsetloc(0, "* HEH HEH^1! THAT RING'S ALREADY SOLD^1, LITTLE BUYER!/",
                  "obj_npc_sign_slash_Other_10_line_1216_0");
        msgnextloc("* AND THERE ARE NO REFUNDS!/%", "obj_npc_sign_slash_Other_10_line_1217_0");
    } else if (left == 0) {
        by_id(s, 1169);
    } else if (s.read == 0) {
        scr_speaker("jubbert");
        msgsetloc(0, "* HEY HEY^1! LOOK AT YOU WEAKLINGS!/", "obj_npc_sign_slash_Other_10_line_1218_0");
        msgnextloc("* GO GET STRONGER^1, THEN COME BACK!/", "obj_npc_sign_slash_Other_10_line_1219_0");
        msgnextloc("* DO THAT^1, AND I'LL.../", "obj_npc_sign_slash_Other_10_line_1220_0");
        msgnextloc("* I'LL.../", "obj_npc_sign_slash_Other_10_line_1221_0");
        msgnextloc("* I'LL.../", "obj_npc_sign_slash_Other_10_line_1222_0");
        // The count fills the ~1 in the string: with 3 encounters left he asks for 3 more fights.
        // A count of 0 never gets here, since the branch above has taken it.
        msgnextsubloc("* ~1 MORE FIGHTS TO GO^1! HEH HEH!/%", left, "obj_npc_sign_slash_Other_10_line_1223_0");
    } else {
        scr_speaker("jubbert");
        msgsetloc(0, "* GET STRONGER!/", "obj_npc_sign_slash_Other_10_line_1224_0");
        msgnextloc("* I'LL.../", "obj_npc_sign_slash_Other_10_line_1225_0");
        msgnextloc("* I'LL.../", "obj_npc_sign_slash_Other_10_line_1226_0");
        msgnextsubloc("* ~1 MORE FIGHTS TO GO!/%", left, "obj_npc_sign_slash_Other_10_line_1227_0");
    }
    return SignEnd::box;
}

SignEnd city_ulwick(Sign&) {
    scr_speaker("no_name");
    msgsetloc(0, "* (The ice is too cloudy to see inside.)/%", "obj_npc_sign_slash_Other_10_line_1228_0");
    return SignEnd::box;
}

void statue_look() {
    // The count goes up before it is read, so the first look is 1 and not 0. It lives in a flag
    // and not in read, because create sets read back to 0 whenever the sign is made anew, and the
    // joke has to go on from where it stopped.
    set_flag(statuecraft, flag(statuecraft) + 1);
    const double n = flag(statuecraft);
    if (n == 1) {
        scr_speaker("ivrana");
        msgsetloc(0, "\\E4* Pfff..^1. PFFAHAHAHA!/", "obj_npc_sign_slash_Other_10_line_1229_0");
        msgnextloc("\\E0* I-is that supposed to be Ulwick?/", "obj_npc_sign_slash_Other_10_line_1230_0");
        msgnextloc("\\E3* Ahem^1. S-sorry^1. I'm fine now./", "obj_npc_sign_slash_Other_10_line_1231_0");
        msgnextloc("\\E2* ..^1. Pff./", "obj_npc_sign_slash_Other_10_line_1232_0");
        msgnextloc("\\E8* Vrell^1, please stop looking at it./%", "obj_npc_sign_slash_Other_10_line_1233_0");
        return;
    }
    // The narrator is the default for looks 2 and up. Looks 5 and 6 switch to Ivrana again,
    // because there she has the only line. The 8th look and all after it end in the last branch.
    scr_speaker("no_name");
    if (n == 2) {
        msgsetloc(0, "* (You get lost in the statue.)/", "obj_npc_sign_slash_Other_10_line_1234_0");
        scr_anyface_next("ivrana", 8);
        msgnextloc("* Why do we have to look at it twice?/%", "obj_npc_sign_slash_Other_10_line_1235_0");
    } else if (n == 3) {
        msgsetloc(0, "* (There is so much to look at.)/", "obj_npc_sign_slash_Other_10_line_1236_0");
        scr_anyface_next("ivrana", 8);
        msgnextloc("* Vrell..^1.!/%", "obj_npc_sign_slash_Other_10_line_1237_0");
    } else if (n == 4) {
        msgsetloc(0, "* (It is a work of art.)/", "obj_npc_sign_slash_Other_10_line_1238_0");
        scr_anyface_next("ivrana", 8);
        msgnextloc("* What part are you even looking at?/%", "obj_npc_sign_slash_Other_10_line_1239_0");
    } else if (n == 5) {
        scr_speaker("ivrana");
        msgsetloc(0, "\\E2* If I say I like it^1, will you stop?/%", "obj_npc_sign_slash_Other_10_line_1240_0");
    } else if (n == 6) {
        scr_speaker("ivrana");
        msgsetloc(0, "\\E4* Wow^1! Best statue ever^1! Can we go?/%", "obj_npc_sign_slash_Other_10_line_1241_0");
    } else if (n == 7) {
        msgsetloc(0, "* (The statue is bad.)/", "obj_npc_sign_slash_Other_10_line_1242_0");
        scr_anyface_next("ivrana", 8);
        msgnextloc("* VRELL!/%", "obj_npc_sign_slash_Other_10_line_1243_0");
    } else {
        msgsetloc(0, "* (There is no reason to look at it.)/%", "obj_npc_sign_slash_Other_10_line_1244_0");
    }
}

SignEnd city_queen_drunk(Sign& s) {
    // One function serves two props, told apart by place: left of x 200 are the boxes, from 200 on
    // the statue.
    if (s.x < 200) {
        scr_speaker("no_name");
        msgsetloc(0, "* (You get lost admiring the boxes.)/", "obj_npc_sign_slash_Other_10_line_1245_0");
        msgnextloc("* (Such fine craftsmanship.)/%", "obj_npc_sign_slash_Other_10_line_1246_0");
        // The texts are layered, and each later msgsetloc(0, ...) takes the place of the one
        // before. With Zunka in the party her remark replaces the description, and from the second
        // reading on her complaint replaces the remark. The most special case must stay last.
        if (zunka()) {
            scr_speaker("zunka");
            msgsetloc(0, "\\E2* Nice boxes^1. Good stacking./%", "obj_npc_sign_slash_Other_10_line_1247_0");
            if (s.read >= 1) {
                scr_speaker("zunka");
                msgsetloc(0, "\\EQ* So Vrell had fun here without us^1, huh./%",
                          "obj_npc_sign_slash_Other_10_line_1248_0");
            }
        }
        return SignEnd::box;
    }
    // Looks at the statue are counted only with Ivrana present and plot at 75 or more. Before that
    // the shared line is shown and statuecraft does not move.
    if (!ivrana() || global.plot < 75)
        craftsmanship();
    else
        statue_look();
    return SignEnd::box;
}

SignEnd city_jubbert_alley(Sign&) {
    pillow_dumpster();
    return SignEnd::box;
}

void pest_blocks() {
    scr_speaker("no_name");
    msgsetloc(0, "* (Puzzle blocks have spread through the room like a pest.)/%",
              "obj_npc_sign_slash_Other_10_line_1249_0");
}

SignEnd city_mice(Sign&) {
    pest_blocks();
    return SignEnd::box;
}

SignEnd city_mice2(Sign& s) {
    // The room has more than one kind of prop here, and the tag in extflag says which one was
    // touched. A sign with neither tag keeps the fallback line.
    if (tagged(s.extflag, "block")) pest_blocks();
    if (tagged(s.extflag, "toilet")) {
        scr_speaker("no_name");
        msgsetloc(0, "* (A giant toilet blocks the way.)/%", "obj_npc_sign_slash_Other_10_line_1250_0");
        npc::trophy(25);
    }
    return SignEnd::box;
}

SignEnd city_mice3(Sign&) {
    scr_speaker("no_name");
    msgsetloc(0, "* (The puzzle blocks have wrecked the room.)/%", "obj_npc_sign_slash_Other_10_line_1251_0");
    return SignEnd::box;
}

// The same sentence in two forms that differ only in the ending and the text key. With more set it
// ends in / so that the caller can append; without it the /% closes the talk.
void riddle_line(bool more) {
    const char* text = "* (\"THE TREASURE OF AIR IS FOUND BY THOSE WHO RIDE AS ONE.\")/";
    if (more)
        msgsetloc(0, text, "obj_npc_sign_slash_Other_10_line_1252_0");
    else
        msgsetloc(0, "* (\"THE TREASURE OF AIR IS FOUND BY THOSE WHO RIDE AS ONE.\")/%",
                  "obj_npc_sign_slash_Other_10_line_1253_0");
}

SignEnd city_postbaseball_1(Sign&) {
    scr_speaker("no_name");
    if (flag(airtreasure) == 0) {
        riddle_line(true);
        scr_anyface_next("akwen", "J");
        msgnextloc("* Ride as one..^1. All three of us in one teacup?/", "obj_npc_sign_slash_Other_10_line_1254_0");
        scr_anyface_next("zunka", "K");
        msgnextloc("* Ugh^1. Fine^1. Whatever./%", "obj_npc_sign_slash_Other_10_line_1255_0");
        // Set once the whole exchange is queued. From then on the riddle stands alone, also after
        // the room has been left and the sign's read has started again at 0.
        set_flag(airtreasure, 1);
    } else {
        riddle_line(false);
    }
    return SignEnd::box;
}

SignEnd city_clikkit(Sign&) {
    scr_speaker("no_name");
    msgsetloc(0, "* (A manhole.)/%", "obj_npc_sign_slash_Other_10_line_1256_0");
    return SignEnd::box;
}

// ---- Mansion ----

SignEnd darkbulb_1(Sign& s) {
    // The three figures of this puzzle share the function. Each test names a different sprite, so
    // at most one of them applies to the sign that was touched, and read is that sign's own count.
    if (looks(s, "spr_ulwick_walk_right_dw")) {
        scr_speaker("ulwick");
        if (s.read == 0) {
            msgsetloc(0, "\\E1* Well well^1, Vrell^1. Stuck^1, are we?/", "obj_npc_sign_slash_Other_10_line_1257_0");
            msgnextloc("\\E6* Some of us don't get stuck./", "obj_npc_sign_slash_Other_10_line_1258_0");
            msgnextloc("\\EE* Some of us are..^1. about to get it./", "obj_npc_sign_slash_Other_10_line_1259_0");
            msgnextloc("\\E2* Any second now./", "obj_npc_sign_slash_Other_10_line_1260_0");
            msgnextloc("\\E7* The answer is coming to me^1. I can feel it./%",
                       "obj_npc_sign_slash_Other_10_line_1261_0");
        } else {
            msgsetloc(0, "\\E5* Shh^1! I'm thinking./", "obj_npc_sign_slash_Other_10_line_1262_0");
            msgnextloc("\\E1* Don't distract a genius at work./%", "obj_npc_sign_slash_Other_10_line_1263_0");
        }
    }
    if (looks(s, "spr_cutscene_18_zunka_hoxby_carry_walk_left")) {
        if (s.read == 0) {
            scr_speaker("hoxby");
            msgsetloc(0, "\\E0* I wish my dad were here./", "obj_npc_sign_slash_Other_10_line_1264_0");
            msgnextloc("\\E1* He'd know what to do^1. Just like Zunka./", "obj_npc_sign_slash_Other_10_line_1265_0");
            scr_anyface_next("zunka", "K");
            msgnextloc("* Heh^1. I'll take that as a compliment./", "obj_npc_sign_slash_Other_10_line_1266_0");
            scr_anyface_next("hoxby", 6);
            msgnextloc("* My dad's a sad clown./%", "obj_npc_sign_slash_Other_10_line_1267_0");
        } else {
            scr_speaker("zunka");
            msgsetloc(0, "\\E1* Hurry up^1. I don't want to look at Ulwick./%",
                      "obj_npc_sign_slash_Other_10_line_1268_0");
        }
    }
    if (looks(s, "spr_npc_cursor_walk_right")) {
        scr_speaker("no_name");
        msgsetloc(0, "* I'm pulling the puzzle's answer out of the machine's code./",
                  "obj_npc_sign_slash_Other_10_line_1269_0");
        msgnextloc("* Almost..^1. almost.../", "obj_npc_sign_slash_Other_10_line_1270_0");
        msgnextloc("* ..^1. Now a toy is beeping a nursery tune./", "obj_npc_sign_slash_Other_10_line_1271_0");
        msgnextloc("* That wasn't the plan./%", "obj_npc_sign_slash_Other_10_line_1272_0");
    }
    return SignEnd::box;
}

SignEnd darkbulb_2(Sign& s) {
    if (looks(s, "spr_ulwick_walk_left_dw")) {
        scr_speaker("ulwick");
        msgsetloc(0, "\\EB* Hey^1! Away from the controls!/", "obj_npc_sign_slash_Other_10_line_1273_0");
        msgnextloc("\\E9* You'll mess up my inputs!/", "obj_npc_sign_slash_Other_10_line_1274_0");
        msgnextloc("\\EC* My precious^1, precious inputs!/", "obj_npc_sign_slash_Other_10_line_1275_0");
        msgnextloc("\\EB* Shoo!/%", "obj_npc_sign_slash_Other_10_line_1276_0");
    }
    // The carried pair faces right here and left in darkbulb_1. The sprite name is the key, so the
    // direction has to match the picture the figure really wears.
    if (looks(s, "spr_cutscene_18_zunka_hoxby_carry_walk_right")) {
        if (s.read == 0) {
            scr_speaker("zunka");
            msgsetloc(0, "\\E2* Look at Ulwick sweat./", "obj_npc_sign_slash_Other_10_line_1277_0");
            scr_anyface_next("hoxby", 1);
            msgnextloc("* His team jacket should be a different colour./", "obj_npc_sign_slash_Other_10_line_1278_0");
            scr_anyface_next("zunka", "A");
            msgnextloc("* Yeah^1! Loser beige!/", "obj_npc_sign_slash_Other_10_line_1279_0");
            scr_anyface_next("hoxby", 0);
            msgnextloc("* Or sad clown pink./", "obj_npc_sign_slash_Other_10_line_1280_0");
            // No new face is queued, so the speaker is still Hoxby from the call above; the \E
            // code at the start changes only the expression.
            msgnextloc("\\E3* We'll dye it tonight./%", "obj_npc_sign_slash_Other_10_line_1281_0");
        } else {
            // The small aside is stored under number 0 first, and the \f0 near the end of the last
            // string calls it up. Number and code must agree, or the remark does not appear with
            // its line.
            scr_smallface(0, eng::Value("hoxby"), 1, eng::Value("middle"), eng::Value("bottom"),
                          stringsetloc("* I feel fragile...", "obj_npc_sign_slash_Other_10_line_1282_0"));
            scr_speaker("zunka");
            msgsetloc(0, "\\E1* Okay^1, enough jokes./", "obj_npc_sign_slash_Other_10_line_1283_0");
            msgnextloc("\\E0* Hoxby's getting weaker.\\f0/%", "obj_npc_sign_slash_Other_10_line_1284_0");
        }
    }
    return SignEnd::box;
}

SignEnd darkbulb_3(Sign& s) {
    if (looks(s, "spr_ulwick_walk_left_dw")) {
        scr_speaker("ulwick");
        if (s.read == 0) {
            msgsetloc(0, "\\E5* Vrell^1. Tell them I'm good at puzzles./", "obj_npc_sign_slash_Other_10_line_1285_0");
            msgnextloc("\\E5* Please^1. Anyone./", "obj_npc_sign_slash_Other_10_line_1286_0");
            msgnextloc("\\ED* Let's solve it together./", "obj_npc_sign_slash_Other_10_line_1287_0");
            msgnextloc("\\E7* Just you and me./", "obj_npc_sign_slash_Other_10_line_1288_0");
            msgnextloc("\\ED* Without Zunka./%", "obj_npc_sign_slash_Other_10_line_1289_0");
        } else {
            msgsetloc(0, "\\ED* Fine^1. Listen to Zunka./", "obj_npc_sign_slash_Other_10_line_1290_0");
            msgnextloc("\\E7* Everyone always listens to Zunka./", "obj_npc_sign_slash_Other_10_line_1291_0");
            msgnextloc("\\ED* Hmph./%", "obj_npc_sign_slash_Other_10_line_1292_0");
        }
    }
    if (looks(s, "spr_cutscene_18_zunka_hoxby_carry_walk_right")) {
        if (s.read == 0) {
            const std::string aside = stringsetloc("* I don't want to know!", "obj_npc_sign_slash_Other_10_line_1293_0");
            // Only the position differs: Japanese gets fixed coordinates, the other languages the
            // named places. The text in aside is looked up once and used for both.
            if (lang_code() == "ja")
                scr_smallface(0, eng::Value("ulwick"), 10, 412.0, 76.0, aside);
            else
                scr_smallface(0, eng::Value("ulwick"), 10, eng::Value("middle"), eng::Value("bottom"), aside);
            scr_speaker("zunka");
            msgsetloc(0, "\\E7* Psst^1, Vrell^1. Try the corner first./", "obj_npc_sign_slash_Other_10_line_1294_0");
            scr_anyface_next("ulwick", "D");
            msgnextloc("* No hints^1! Hints are cheating!/", "obj_npc_sign_slash_Other_10_line_1295_0");
            // This line and the next are still Ulwick's: after a queued face, the plain strings
            // that follow stay with that speaker until another face is queued.
            msgnextloc("\\EC* ..^1. Wait^1, what's that thing you're carrying?/",
                       "obj_npc_sign_slash_Other_10_line_1296_0");
            msgnextloc("\\EN* Is it..^1. alive?/", "obj_npc_sign_slash_Other_10_line_1297_0");
            scr_anyface_next("hoxby", 3);
            msgnextloc("* Hi^1! I'm a toy with phrases!/", "obj_npc_sign_slash_Other_10_line_1298_0");
            msgnextloc("\\E1* Pull my string!\\f0/%", "obj_npc_sign_slash_Other_10_line_1299_0");
        } else {
            scr_speaker("zunka");
            msgsetloc(0, "\\E0* Hurry^1, Hoxby's turning pale./", "obj_npc_sign_slash_Other_10_line_1300_0");
            scr_anyface_next("hoxby", 4);
            msgnextloc("* Pale-ntology!/%", "obj_npc_sign_slash_Other_10_line_1301_0");
        }
    }
    return SignEnd::box;
}

// The invisible zone by the swan boat hands the party to the boat.
SignEnd board_swan(Sign& s, const char* scene) {
    // Either object may be absent from the room, and find_named is then taken as null, so each is
    // signalled only if found. The zone destroys itself afterwards, which is why the result has to
    // be handover: talk then returns without using it.
    if (eng::Instance* car = find_named("obj_queencar")) car->set_var("con", eng::Value(1.0));
    if (eng::Instance* sc = find_named(scene)) sc->set_var("remove_collider", eng::Value(1.0));
    s.instance_destroy();
    return SignEnd::handover;
}

SignEnd acid_tunnel(Sign& s) {
    const bool lever = s.visible;  // the boarding zone by the boat is the invisible one
    // Before plot 150 the two signs split up: the invisible zone boards the boat, the visible
    // lever goes on below. Plot 149 still counts as before, 150 does not.
    if (global.plot < 150 && !lever) return board_swan(s, "obj_ch2_scene21");
    if (global.plot < 150 && s.read == 0) {
        ow::sound("snd_switch");
        if (eng::Instance* sc = find_named("obj_ch2_scene21")) sc->set_var("release_swan", eng::Value(1.0));
        // talk returns on a handover before it counts the reading, so the lever counts it itself.
        // Without this line each pull would release a swan again; with it the second pull sees
        // read 1 and reports a stuck lever.
        s.read += 1;
        return SignEnd::handover;
    }
    // Two cases end in the stuck lever: a second pull before plot 150, and phase 2 or higher at
    // any later plot. Only what is left, plot 150 on with a phase below 2, reaches the lines about
    // swans.
    if (global.plot < 150 || scr_sideb_get_phase() >= 2) {
        stuck_lever();
    } else if (s.read == 0) {
        scr_speaker("no_name");
        msgsetloc(0, "* (You pull the lever^1. A swan boat is released.)/", "obj_npc_sign_slash_Other_10_line_1302_0");
        msgnextloc("* (You imagine clogging the whole river with swans.)/%",
                   "obj_npc_sign_slash_Other_10_line_1303_0");
    } else {
        scr_speaker("akwen");
        msgsetloc(0, "\\EH* Remember our boat ride^1? That was lovely./%", "obj_npc_sign_slash_Other_10_line_1304_0");
    }
    return SignEnd::box;
}

SignEnd puzzle_entrance(Sign& s) {
    // Once the lever of mansion_hands has set this flag, touching a sign here boards the boat, and
    // its look is no longer asked. The facing is written first, before the sign is destroyed.
    if (flag(handslever) == 1) {
        global.facing = 1;
        return board_swan(s, "obj_ch2_scene21_puzzle_entrance");
    }
    if (looks(s, "spr_dw_mansion_hand")) {
        scr_speaker("akwen");
        msgsetloc(0, "\\EJ* A giant hand!/", "obj_npc_sign_slash_Other_10_line_1305_0");
        msgnextloc("\\EH* I'd love to be petted by one./%", "obj_npc_sign_slash_Other_10_line_1306_0");
    } else {
        scr_speaker("no_name");
        msgsetloc(0, "* (A bird rides the acid river without a care.)/%", "obj_npc_sign_slash_Other_10_line_1307_0");
    }
    return SignEnd::box;
}

SignEnd east_3f(Sign& s) {
    scr_speaker("no_name");
    // Two bookcases, split by place: x 559 gives the guide to blocking the way, x 560 the one on
    // hidden passages.
    if (s.x < 560)
        msgsetloc(0, "* (A book: \"Blocking The Way Back^1: A Guide.\")/%", "obj_npc_sign_slash_Other_10_line_1308_0");
    else
        msgsetloc(0, "* (A book: \"Hidden Passages And How To Build Them.\")/%",
                  "obj_npc_sign_slash_Other_10_line_1309_0");
    return SignEnd::box;
}

SignEnd mansion_entrance(Sign& s) {
    if (looks(s, "spr_fyxel_petrified")) {
        scr_speaker("no_name");
        msgsetloc(0, "* (A statue^1. It seems strangely familiar.)/%", "obj_npc_sign_slash_Other_10_line_1310_0");
    }
    if (looks(s, "spr_dw_mansion_bookcase")) {
        scr_speaker("no_name");
        msgsetloc(0, "* (A futuristic bookshelf.)/", "obj_npc_sign_slash_Other_10_line_1311_0");
        msgnextloc("* (A book: \"Shortcuts That Unlock Later.\")/%", "obj_npc_sign_slash_Other_10_line_1312_0");
    }
    return SignEnd::box;
}

bool zunka_following() {
    // The result starts as false and is only ever turned on, so one match is enough and an empty
    // line of followers gives false. Name and follow must fit on the same follower; Zunka standing
    // still does not count.
    bool yes = false;
    eng::with<obj_caterpillarchara>([&](obj_caterpillarchara& c) { yes = yes || (c.name == "zunka" && c.follow == 1); });
    return yes;
}

SignEnd east_4f_d(Sign& s) {
    // Both kneeling pictures, plain and burnt, lead to the same talk. Another figure in this room
    // leaves here with the fallback line.
    if (!looks(s, "spr_ulwick_hurt_kneel") && !looks(s, "spr_ulwick_hurt_kneel_burnt")) return SignEnd::box;
    // Whoever walks with the player decides the scene: without Zunka, Ulwick talks to Vrell; with
    // her, the two talk to each other. read is shared by both versions, so a first talk held alone
    // also uses up the first talk with Zunka while this figure stands.
    if (!zunka_following()) {
        scr_speaker("ulwick");
        if (s.read == 0) {
            msgsetloc(0, "\\EI* Vrell^1? You're..^1. worried about me?/", "obj_npc_sign_slash_Other_10_line_1313_0");
            msgnextloc("\\E4* Th-thanks^1, I mean^1, no^1, I mean.../", "obj_npc_sign_slash_Other_10_line_1314_0");
            msgnextloc("\\EI* I'll help you somehow^1. Somehow./%", "obj_npc_sign_slash_Other_10_line_1315_0");
        } else {
            msgsetloc(0, "\\EI* Sorry^1, Vrell^1. I already picked Zunka./", "obj_npc_sign_slash_Other_10_line_1316_0");
            msgnextloc("\\EF* It's nothing personal./%", "obj_npc_sign_slash_Other_10_line_1317_0");
        }
    } else if (s.read == 0) {
        scr_speaker("ulwick");
        msgsetloc(0, "\\EF* Zunka^1. Come to check on your knight?/", "obj_npc_sign_slash_Other_10_line_1318_0");
        scr_anyface_next("zunka", 4);
        msgnextloc("* You look awful./", "obj_npc_sign_slash_Other_10_line_1319_0");
        scr_anyface_next("ulwick", "L");
        msgnextloc("* She cares!/%", "obj_npc_sign_slash_Other_10_line_1320_0");
    } else {
        scr_speaker("zunka");
        msgsetloc(0, "\\E4* What are you mumbling about?/", "obj_npc_sign_slash_Other_10_line_1321_0");
        scr_anyface_next("ulwick", "F");
        msgnextloc("* ..^1. a kiss..^1. for luck.../", "obj_npc_sign_slash_Other_10_line_1322_0");
        scr_anyface_next("zunka", 5);
        msgnextloc("* Stop mumbling./", "obj_npc_sign_slash_Other_10_line_1323_0");
        scr_anyface_next("ulwick", "F");
        msgnextloc("* ..^1. Okay./%", "obj_npc_sign_slash_Other_10_line_1324_0");
    }
    return SignEnd::box;
}

SignEnd mansion_hands(Sign& s) {
    // The first pull does the work: it sets the flag that puzzle_entrance waits for and puts plot
    // at 140, which acid_tunnel still treats as before its limit of 150.
    if (flag(handslever) == 0) {
        set_flag(handslever, 1);
        global.plot = 140;
        ow::sound("snd_switch");
        s.image_index = 2;
        // skip with box, and not handover, because talk must still free the player: it counts the
        // reading, opens no box and gives control back at once.
        s.skip = 1;
        return SignEnd::box;
    }
    s.skip = 0;
    scr_speaker("no_name");
    msgsetloc(0, "* (The high-five is final.)/", "obj_npc_sign_slash_Other_10_line_1325_0");
    msgnextloc("* (The lever stays where it is.)/%", "obj_npc_sign_slash_Other_10_line_1326_0");
    return SignEnd::box;
}

SignEnd mouse_lottery(Sign&) {
    scr_speaker("no_name");
    msgsetloc(0, "* (\"NOTICE TO GUESTS: OUR MICE TURN AT EVERY CROSSING.\")/",
              "obj_npc_sign_slash_Other_10_line_1327_0");
    msgnextloc("* (\"THEY WERE SPECIALLY PICKED FOR IT.\")/%", "obj_npc_sign_slash_Other_10_line_1328_0");
    return SignEnd::box;
}

SignEnd vrellroom(Sign& s) {
    if (!looks(s, "spr_dw_mansion_room_vrell_talk_tube")) return SignEnd::box;
    // The first reading takes text 1185 by number; from the second on there is one fixed line.
    if (s.read == 0) {
        by_id(s, 1185);
    } else {
        scr_speaker("no_name");
        msgsetloc(0, "* (No time for pranks with it.)/%", "obj_npc_sign_slash_Other_10_line_1329_0");
    }
    return SignEnd::box;
}

SignEnd sunborn_hallway(Sign& s) {
    scr_speaker("no_name");
    if (s.read == 0) {
        msgsetloc(0, "* (A mountain of shovels fills the room.)/", "obj_npc_sign_slash_Other_10_line_1330_0");
        msgnextloc("* (You have no tool to get through it.)/%", "obj_npc_sign_slash_Other_10_line_1331_0");
    } else {
        msgsetloc(0, "* (There's no way through the pile.)/%", "obj_npc_sign_slash_Other_10_line_1332_0");
    }
    return SignEnd::box;
}

SignEnd ivrana_room(Sign& s) {
    if (looks(s, "spr_dw_zunka_statue")) {
        scr_speaker("zunka");
        msgsetloc(0, "\\E7* Whoa^1. It's me^1. In statue form./", "obj_npc_sign_slash_Other_10_line_1333_0");
        msgnextloc("\\E2* I want it^1. For my room./", "obj_npc_sign_slash_Other_10_line_1334_0");
        // The face is switched back to no_name before the closing line, otherwise the narration
        // would appear as Akwen's.
        scr_anyface_next("akwen", "K");
        msgnextloc("* Zunka^1, that's stealing!/", "obj_npc_sign_slash_Other_10_line_1335_0");
        scr_anyface_next("no_name", 0);
        msgnextloc("* (You stole the statue.)/%", "obj_npc_sign_slash_Other_10_line_1336_0");
        // The flag records the theft, and the poke tells the scene object of this room to act on
        // it. The cushion below follows the same pattern with its own flag and its own variable.
        set_flag(statuelook_zunka, 1);
        npc::poke("obj_ch2_scene23b", "steal_zunka", true);
    }
    if (looks(s, "spr_dw_frosto_cushion")) {
        scr_speaker("no_name");
        msgsetloc(0, "* (A FROSTO crossed with..^1. something else.)/", "obj_npc_sign_slash_Other_10_line_1337_0");
        msgnextloc("* (It must have come from a very odd web search.)/", "obj_npc_sign_slash_Other_10_line_1338_0");
        scr_anyface_next("zunka", 2);
        msgnextloc("* Take it^1, Vrell^1. It'd look great in your room./", "obj_npc_sign_slash_Other_10_line_1339_0");
        scr_anyface_next("akwen", "K");
        msgnextloc("* That's stealing!/", "obj_npc_sign_slash_Other_10_line_1340_0");
        scr_anyface_next("no_name", 0);
        msgnextloc("* (You stole the statue.)/%", "obj_npc_sign_slash_Other_10_line_1341_0");
        set_flag(statuelook_vrell, 1);
        npc::poke("obj_ch2_scene23b", "steal_frosto", true);
    }
    return SignEnd::box;
}

SignEnd east_2f_transformed(Sign& s) {
    scr_speaker("no_name");
    // The notice depends on the dining hall. The test after it may replace either version: a
    // mansion door in phase 3 or higher only says that it is closed.
    if (flag(dininghalldone) == 0)
        msgsetloc(0, "* (\"CLOSED ON ACCOUNT OF KITCHEN PESTS.\")/%", "obj_npc_sign_slash_Other_10_line_1342_0");
    else
        msgsetloc(0, "* (\"CLOSED ON ACCOUNT OF HATERS.\")/%", "obj_npc_sign_slash_Other_10_line_1343_0");
    if (looks(s, "spr_mansiondoor") && scr_sideb_get_phase() > 2)
        msgsetloc(0, "* (Closed.)/%", "obj_npc_sign_slash_Other_10_line_1344_0");
    return SignEnd::box;
}

SignEnd east_1f_e(Sign&) {
    craftsmanship();
    return SignEnd::box;
}

SignEnd east_1f_secret(Sign& s) {
    if (looks(s, "spr_dw_mansion_door_jubbert")) {
        scr_speaker("jubbert");
        // A flag and not read keeps the long speech from coming back, because read is 0 again
        // whenever the door is created anew. The flag is set in the branch that queues the speech,
        // so later visits get the short refusal.
        if (flag(salesmandoor) == 0) {
            msgsetloc(0, "* WHOA WHOA^1! DON'T LOOK^1! I'M MID-CHANGE!/", "obj_npc_sign_slash_Other_10_line_1345_0");
            msgnextloc("* ..^1. OH^1! IT'S YOU^1! MY FAVOURITE CUSTOMER!/", "obj_npc_sign_slash_Other_10_line_1346_0");
            msgnextloc("* LOOK AT THIS PLACE^1! LIVING BIG^1, LITTLE BUYER!/",
                       "obj_npc_sign_slash_Other_10_line_1347_0");
            msgnextloc("* ALL THANKS TO YOU.../", "obj_npc_sign_slash_Other_10_line_1348_0");
            msgnextloc("* AND A LITTLE PARTNER OF MINE./", "obj_npc_sign_slash_Other_10_line_1349_0");
            msgnextloc("* SAY^1, IF SOMEONE SEALED THE FOUNTAIN RIGHT NOW.../",
                       "obj_npc_sign_slash_Other_10_line_1350_0");
            msgnextloc("* WHAT WOULD THAT MEAN FOR OLD ME^1, HUH?/", "obj_npc_sign_slash_Other_10_line_1351_0");
            msgnextloc("* HEH HEH HEH!/%", "obj_npc_sign_slash_Other_10_line_1352_0");
            set_flag(salesmandoor, 1);
        } else {
            msgsetloc(0, "* NOT NOW^1, LITTLE BUYER./", "obj_npc_sign_slash_Other_10_line_1353_0");
            msgnextloc("* I'VE GOT GRANDER PLANS THAN BEING YOUR BONUS FIGHT!/%",
                       "obj_npc_sign_slash_Other_10_line_1354_0");
        }
    }
    if (looks(s, "spr_dw_mansion_door_closed")) {
        scr_speaker("no_name");
        msgsetloc(0, "* (It's locked.)/%", "obj_npc_sign_slash_Other_10_line_1355_0");
    }
    return SignEnd::box;
}

SignEnd east_2f_shortcut(Sign& s) {
    // The bookcase opens no box: talk sees skip, counts the reading and frees the player. Other
    // signs here show the fallback line.
    if (looks(s, "spr_dw_mansion_bookcase")) s.skip = 1;
    return SignEnd::box;
}

// The actors' stand-ins before the mouse-catching game say nothing.
SignEnd postbaseball_3(Sign& s) {
    s.skip = 1;
    return SignEnd::box;
}

// The right bookcase of the 4F corridor: its controller says why it will not move.
SignEnd east_4f_b(Sign& s) {
    // At x 800 or less, or with no controller in the room, the sign opens an ordinary box. The
    // controller is checked first because after a handover it is the one that has to end the scene
    // state.
    if (s.x > 800 && ow::type_has_instances("obj_ch2_room_mansion_east_4f_b")) {
        ow::set_on_all("obj_ch2_room_mansion_east_4f_b", "book_con", eng::Value(1.0));
        return SignEnd::handover;
    }
    return SignEnd::box;
}

SignEnd mansion_top(Sign& s) {
    // The same character has two pictures with different lines, so turning her changes what she
    // says. The looks are tested one by one, and a sign with none of the three keeps the fallback
    // line.
    if (looks(s, "spr_queen_walk_up")) {
        scr_speaker("no_name");
        msgsetloc(0, "* ..^1./%", "obj_npc_sign_slash_Other_10_line_1356_0");
    }
    if (looks(s, "spr_queen_walk_down")) {
        scr_speaker("queen");
        msgsetloc(0, "\\E1* Akwen Said Make Yourself At Home^1. So His Castle Is Now My Mansion/",
                  "obj_npc_sign_slash_Other_10_line_1357_0");
        scr_anyface_next("akwen", "L");
        msgnextloc("* (That's not what I meant...)/%", "obj_npc_sign_slash_Other_10_line_1358_0");
    }
    if (looks(s, "spr_akwen_walk_up")) {
        scr_speaker("akwen");
        msgsetloc(0, "\\E2* The fountain is waiting for you^1, Vrell./%", "obj_npc_sign_slash_Other_10_line_1359_0");
    }
    return SignEnd::box;
}

// One row per room, so a function answers for all signs in its room and has to separate them
// itself, by look, place, tag or visibility. A function that is not listed here is never reached
// by a talk.
const npc::Block<Sign, SignEnd> kSigns[] = {
    {"room_dw_city_hacker", city_hacker},
    {"room_dw_city_traffic_2", city_traffic_2},
    {"room_dw_city_traffic_4", city_traffic_4},
    {"room_dw_city_big_3", city_big_3},
    {"room_dw_city_moss", city_moss},
    {"room_dw_city_ulwick", city_ulwick},
    {"room_dw_city_queen_drunk", city_queen_drunk},
    {"room_dw_city_jubbert_alley", city_jubbert_alley},
    {"room_dw_city_mice", city_mice},
    {"room_dw_city_mice2", city_mice2},
    {"room_dw_city_mice3", city_mice3},
    {"room_dw_city_postbaseball_1", city_postbaseball_1},
    {"room_dw_city_clikkit", city_clikkit},
    {"room_dw_city_postbaseball_3", postbaseball_3},
    {"room_dw_mansion_darkbulb_1", darkbulb_1},
    {"room_dw_mansion_darkbulb_2", darkbulb_2},
    {"room_dw_mansion_darkbulb_3", darkbulb_3},
    {"room_dw_mansion_acid_tunnel", acid_tunnel},
    {"room_dw_mansion_acid_tunnel_puzzle_entrance", puzzle_entrance},
    {"room_dw_mansion_east_3f", east_3f},
    {"room_dw_mansion_entrance", mansion_entrance},
    {"room_dw_mansion_east_4f_b", east_4f_b},
    {"room_dw_mansion_east_4f_d", east_4f_d},
    {"room_dw_mansion_hands", mansion_hands},
    {"room_dw_mansion_mouseLottery", mouse_lottery},
    {"room_dw_mansion_vrellroom", vrellroom},
    {"room_dw_mansion_sunborn_hallway", sunborn_hallway},
    {"room_dw_mansion_ivrana_room", ivrana_room},
    {"room_dw_mansion_east_2f_transformed_new", east_2f_transformed},
    {"room_dw_mansion_east_1f_e", east_1f_e},
    {"room_dw_mansion_east_1f_secret", east_1f_secret},
    {"room_dw_mansion_east_2f_shortcut", east_2f_shortcut},
    {"room_dw_mansion_top", mansion_top},
};
}  // namespace

// The result says whether a row took the room, while end carries that row's decision about the
// box. A caller should use end only after true.
bool npc_sign_lines_city_mansion(obj_npc_sign& self, SignEnd& end) {
    return npc::run_block(kSigns, self, end);
}
