// What the player finds examining the cyber city: Ivrana's one-time remarks, the moss behind
// the dumpster, the hidden man's Egg, the mouse-puzzle holes and the shared teacup ride.
#include "engine/base/random.h"
#include "engine/core/world.h"
#include "game/content/npc/obj_readable_room1.h"
#include "game/content/npc/talk_kit.h"
#include "game/core/flags.h"
#include "game/core/gamestart.h"
#include "game/core/sideb.h"
#include "game/overworld/caterpillar.h"
#include "game/overworld/ow_bridge.h"
#include "game/state/globals.h"
#include "game/text/dialogue_table.h"
#include "game/text/msg.h"
#include "game/text/prompts.h"
#include "game/text/speaker.h"

using npc::by_id;
using npc::flag;
using npc::set_flag;
using namespace velflags;

namespace {
using Z = obj_readable_room1;

// Asks about the party, by member number. ivrana_present() and follower_named() look at the
// walking followers instead, and the answers can differ, so they are not interchangeable.
bool ivrana() { return scr_havechar(4) != 0; }
bool zunka() { return scr_havechar(2) != 0; }
bool follower_named(const char* name) {
    // Every follower is visited and a match is kept by the or, so later followers with other names
    // cannot undo it. With no followers the answer is false.
    bool found = false;
    eng::with<obj_caterpillarchara>([&](obj_caterpillarchara& c) { found = found || c.name == name; });
    return found;
}

ZoneEnd traffic_cones(Z& z) {
    // Tested before Zunka, so with both in the party Ivrana has the word. Her long remark is given
    // while zunka_spotted is 0 and only the short one afterwards.
    if (ivrana()) {
        scr_speaker("ivrana");
        if (flag(zunka_spotted) == 0) {
            msgsetloc(0, "\\EL* Th-that's Zunka over there^1, isn't it?/",
                      "obj_readable_room1_slash_Other_10_line_1200_0");
            msgnextloc("\\E6* Who's that with her^1? I've never seen them before./",
                       "obj_readable_room1_slash_Other_10_line_1201_0");
            msgnextloc("\\E2* N-not that it matters^1! She can walk with whoever she wants!/",
                       "obj_readable_room1_slash_Other_10_line_1202_0");
            msgnextloc("\\E3* ..^1. They look like they're having fun./",
                       "obj_readable_room1_slash_Other_10_line_1203_0");
            msgnextloc("\\E2* I'm not staring^1! I'm looking at the cones!/",
                       "obj_readable_room1_slash_Other_10_line_1204_0");
            msgnextloc("\\EE* Let's just go^1, Vrell./%", "obj_readable_room1_slash_Other_10_line_1205_0");
            set_flag(zunka_spotted, 1);
        } else {
            msgsetloc(0, "\\EE* C-can we go now?/%", "obj_readable_room1_slash_Other_10_line_1206_0");
        }
        // Her thoughts keep to the bottom of the view wherever Vrell stands.
        z.mydialoguer = ow_open_dialogue();
        // The side can only be set once the box exists, which is why this branch opens it here.
        // The lookup is checked because no instance may stand behind the id.
        if (auto* box = eng::get<eng::Instance>(int(z.mydialoguer))) box->set_var("side", 1.0);
        // Having opened the box itself, the branch also does its own counting and returns left, so
        // that no second box is opened for the same examine.
        z.read += 1;
        return ZoneEnd::left;
    }
    if (zunka()) {
        scr_speaker("zunka");
        msgsetloc(0, "\\EA* Orange cones^1. Like ice cream nobody ordered./",
                  "obj_readable_room1_slash_Other_10_line_1207_0");
        scr_anyface_next("akwen", "K");
        msgnextloc("* Please don't lick the cones^1, Zunka./",
                   "obj_readable_room1_slash_Other_10_line_1208_0");
        scr_anyface_next("zunka", "A");
        msgnextloc("* No promises./%", "obj_readable_room1_slash_Other_10_line_1209_0");
        return ZoneEnd::box;
    }
    scr_speaker("no_name");
    msgsetloc(0, "* (Just some traffic cones.)/%", "obj_readable_room1_slash_Other_10_line_1210_0");
    return ZoneEnd::box;
}

ZoneEnd treasure_posters(Z&) {
    scr_speaker("no_name");
    msgsetloc(0, "* (A poster for the Queen's own cleaning spray.)/",
              "obj_readable_room1_slash_Other_10_line_1211_0");
    msgnextloc("* (\"SPOTLESS AS A QUEEN^1. WIPE AWAY YOUR PROBLEMS.\")/%",
               "obj_readable_room1_slash_Other_10_line_1212_0");
    // Looks for her among the followers and not in the party, so she can comment here while merely
    // walking along. Without her the poster's two pages stand as written above.
    if (!follower_named("ivrana")) return ZoneEnd::box;
    const double progress = flag(sidebprogress);
    if (flag(ivrana_sideb_note) == 0) {
        // The remark is for progress below 1.5, but the flag below is set either way. A first
        // visit at progress 2 therefore uses the remark up unseen, and a later visit will not
        // bring it.
        if (progress < 1.5) {
            scr_speaker("ivrana");
            msgsetloc(0, "\\E5* The Queen says she takes care of everyone./",
                      "obj_readable_room1_slash_Other_10_line_1213_0");
            msgnextloc("\\E3* ..^1. Sometimes I wonder if she means it./",
                       "obj_readable_room1_slash_Other_10_line_1214_0");
            msgnextloc("\\EA* D-don't tell anyone I said that!/",
                       "obj_readable_room1_slash_Other_10_line_1215_0");
            msgnextloc("\\E3* It's just..^1. I've never been good at saying no to people./",
                       "obj_readable_room1_slash_Other_10_line_1216_0");
            msgnextloc("\\E8* Even when I should./%", "obj_readable_room1_slash_Other_10_line_1217_0");
        }
        set_flag(ivrana_sideb_note, 1);
    }
    // Checked after the first remark and independent of its flag, so this silence returns on each
    // examine. At progress 2 with sidebfailed 0 it replaces the poster's text in slot 0; at
    // progress 1 it does not apply.
    if (progress >= 1.5 && flag(sidebfailed) == 0) {
        scr_speaker("ivrana");
        msgsetloc(0, "\\Ee* ..^1./%", "obj_readable_room1_slash_Other_10_line_1218_0");
    }
    return ZoneEnd::box;
}

ZoneEnd shop_exterior(Z& z) {
    if (flag(salesmanprogress) == 0) {
        scr_speaker("no_name");
        msgsetloc(0, "* (The door is locked.)/%", "obj_readable_room1_slash_Other_10_line_1219_0");
        if (ivrana() && flag(shopexterior_ivrana) == 0) {
            // Writes the same sentence again, now ending in a bare slash so that her pages can
            // follow; the version above closes the message. Any change to the wording has to be
            // made in both.
            msgsetloc(0, "* (The door is locked.)/", "obj_readable_room1_slash_Other_10_line_1220_0");
            scr_anyface_next("ivrana", "B");
            msgnextloc("* Nobody's here at all..^1. It's kind of creepy./",
                       "obj_readable_room1_slash_Other_10_line_1221_0");
            msgnextloc("\\E4* But it feels..^1. familiar^1, somehow./",
                       "obj_readable_room1_slash_Other_10_line_1222_0");
            msgnextloc("\\E4* Like a shop I went to when I was little./",
                       "obj_readable_room1_slash_Other_10_line_1223_0");
            msgnextloc("\\Ee* ..^1./", "obj_readable_room1_slash_Other_10_line_1224_0");
            msgnextloc("\\Ed* N-never mind^1. Forget I said anything./%",
                       "obj_readable_room1_slash_Other_10_line_1225_0");
            set_flag(shopexterior_ivrana, 1);
        }
        return ZoneEnd::box;
    }
    // Any progress other than 0 leads here, and the door's words then come from text 1081 alone.
    by_id(z, 1081);
    return ZoneEnd::box;
}

ZoneEnd city_big_2(Z& z) {
    if (npc::tagged(z.extflag, "ferris")) {
        scr_speaker("no_name");
        msgsetloc(0, "* (An advertisement for a giant ferris wheel.)/%",
                  "obj_readable_room1_slash_Other_10_line_1226_0");
        // Puts each follower into its usprite before the talk. A negative usprite is passed over,
        // which leaves that follower's sprite as it is.
        eng::with<obj_caterpillarchara>([](obj_caterpillarchara& c) {
            if (c.usprite >= 0) c.sprite_index = c.usprite;
        });
        // Two talks compete for the first examine. Zunka's needs ivrana_branch above 0 and phase
        // 0, and is limited only by this zone's count; Ivrana's is tried when that fails and is
        // limited by a saved flag as well. Later examines show just the advertisement.
        if (z.read == 0 && zunka() && flag(ivrana_branch) > 0 && scr_sideb_get_phase() == 0) {
            msgsetloc(0, "* (An advertisement for a giant ferris wheel.)/",
                      "obj_readable_room1_slash_Other_10_line_1227_0");
            scr_anyface_next("akwen", 1);
            msgnextloc("* I wonder if Zunka and Ivrana ever rode it together./",
                       "obj_readable_room1_slash_Other_10_line_1228_0");
            scr_anyface_next("zunka", "K");
            msgnextloc("* Ferris..^1. What even is a ferris?/",
                       "obj_readable_room1_slash_Other_10_line_1229_0");
            msgnextloc("\\EC* Is it a kind of fish^1? A wheel of fish?/%",
                       "obj_readable_room1_slash_Other_10_line_1230_0");
        } else if (z.read == 0 && ivrana() && flag(ferriswheeltalk) == 0) {
            by_id(z, 1191);
            set_flag(ferriswheeltalk, 1);
        }
        return ZoneEnd::box;
    }
    if (npc::tagged(z.extflag, "weird")) {
        scr_speaker("ivrana");
        // The count outranks the facing: from 4 on she asks about the switch whichever way the
        // player looks. Before that, facing 3 has its own line, 0 and 2 share one, and what
        // remains, 1, gets the two pages.
        if (z.read >= 4) {
            msgsetloc(0, "\\Ec* Aren't you going to press the switch?/%",
                      "obj_readable_room1_slash_Other_10_line_1231_0");
        } else if (global.facing == 3) {
            msgsetloc(0, "\\Ec* Um^1, why are you staring at me?/%",
                      "obj_readable_room1_slash_Other_10_line_1232_0");
        } else if (global.facing == 0 || global.facing == 2) {
            msgsetloc(0, "\\Ec* What are you looking at?/%",
                      "obj_readable_room1_slash_Other_10_line_1233_0");
        } else {
            msgsetloc(0, "\\Ec* ..^1. Vrell./", "obj_readable_room1_slash_Other_10_line_1234_0");
            msgnextloc("\\Ec* You're staring^1, aren't you./%",
                       "obj_readable_room1_slash_Other_10_line_1235_0");
        }
    }
    return ZoneEnd::box;
}

ZoneEnd city_moss(Z& z) {
    // Splits the room's zones by x: from 150 on it is the sentence about the room in between,
    // below that the moss.
    if (z.x >= 150) {
        scr_speaker("no_name");
        msgsetloc(0, "* (Somewhere between here and there^1, there is a room in between.)/%",
                  "obj_readable_room1_slash_Other_10_line_1236_0");
        return ZoneEnd::box;
    }
    // Any phase but 0 ends here, before the find can be handed over; the dumpster places its shine
    // under the same rule.
    if (scr_sideb_get_phase() != 0) {
        scr_speaker("no_name");
        msgsetloc(0, "* (Some moss.)/%", "obj_readable_room1_slash_Other_10_line_1237_0");
        return ZoneEnd::box;
    }
    if (z.read == 0 && flag(mossfound) == 0) {
        // The dumpster takes the find from here; the zone gives the input back once it can.
        if (npc::poke("obj_npc_dumpster", "moss_con", 1.0)) return ZoneEnd::left;
        return ZoneEnd::box;
    }
    if (ivrana()) {
        scr_speaker("ivrana");
        msgsetloc(0, "\\E4* Oh^1! Moss^1! It's kind of cute./",
                  "obj_readable_room1_slash_Other_10_line_1238_0");
        msgnextloc("\\E8* ..^1. Wait^1, why am I excited about moss?/%",
                   "obj_readable_room1_slash_Other_10_line_1239_0");
    }
    // Separate from the test above, so with both in the party this line replaces Ivrana's first
    // page in slot 0.
    if (zunka()) {
        scr_speaker("no_name");
        msgsetloc(0, "* (There isn't enough moss left to eat.)/%",
                  "obj_readable_room1_slash_Other_10_line_1240_0");
    }
    return ZoneEnd::box;
}

ZoneEnd city_man(Z& z) {
    // Values 0 to 2 still give text 1173; from 3 on the place denies that anyone was there. The
    // flag is only read here.
    if (flag(citymanroom) < 3) {
        by_id(z, 1173);
        return ZoneEnd::box;
    }
    scr_speaker("no_name");
    msgsetloc(0, "* (There was never a man here.)/%", "obj_readable_room1_slash_Other_10_line_1241_0");
    return ZoneEnd::box;
}

ZoneEnd jubbert_alley(Z& z) {
    scr_speaker("no_name");
    // Each range takes its upper edge, so x 250 still shows the first poster and x 750 the second.
    // Below or at 110 no poster matches.
    if (z.x > 110 && z.x <= 250)
        msgsetloc(0, "* (\"QUEEN CLEAN^1. NOW WITH EXTRA QUEEN.\")/%",
                  "obj_readable_room1_slash_Other_10_line_1242_0");
    if (z.x > 250 && z.x <= 750)
        msgsetloc(0, "* (\"ONE SPRAY AND YOUR CITY SHINES^1. BUY TWO.\")/%",
                  "obj_readable_room1_slash_Other_10_line_1243_0");
    if (z.x > 750) {
        if (z.read == 0) {
            msgsetloc(0, "* (The poster is torn.)/", "obj_readable_room1_slash_Other_10_line_1244_0");
            msgnextloc("* (Under it^1, an older advertisement shows through.)/",
                       "obj_readable_room1_slash_Other_10_line_1245_0");
            msgnextloc("* (\"CAR RIDES^1! SEE THE CITY FROM THE ROAD!\")/%",
                       "obj_readable_room1_slash_Other_10_line_1246_0");
        } else {
            msgsetloc(0, "* (A torn poster.)/%", "obj_readable_room1_slash_Other_10_line_1247_0");
        }
    }
    return ZoneEnd::box;
}

// Holes a puzzle's mice go into and come out of.
void goal_hole(bool done) {
    // Shared by both mouse puzzles. Each caller decides for itself what counts as done, since one
    // room goes by plot and the other by a flag.
    if (done)
        msgsetloc(0, "* (Mice scamper about inside.)/%", "obj_readable_room1_slash_Other_10_line_1248_0");
    else
        msgsetloc(0, "* (A hole for mice to go into.)/%",
                  "obj_readable_room1_slash_Other_10_line_1249_0");
}
void start_hole(bool empty) {
    if (empty)
        msgsetloc(0, "* (The hole is empty.)/%", "obj_readable_room1_slash_Other_10_line_1250_0");
    else
        msgsetloc(0, "* (A hole mice come out of.)/%", "obj_readable_room1_slash_Other_10_line_1251_0");
}

ZoneEnd city_mice2(Z& z) {
    scr_speaker("no_name");
    // The zones are recognised by their exact x, so moving one in the room by a single pixel drops
    // it into the last branch, where it falls silent. Such a move has to be matched here.
    if (z.x == 758) {
        msgsetloc(0, "* (\"GUIDE THE MICE TO THE GOAL BY TURNING THE PIPES.\")/",
                  "obj_readable_room1_slash_Other_10_line_1254_0");
        // The names fill ~1 to ~4 in the order given: input 4 for grabbing or letting go, 3 and 1
        // for turning, 0 for releasing. Reordering them would show the player the wrong keys.
        msgnextsubloc("* (\"~1: GRAB OR LET GO^1. ~2 `/ ~3: TURN^1. ~4: RELEASE.\")/%",
                      scr_get_input_name(4), scr_get_input_name(3), scr_get_input_name(1),
                      scr_get_input_name(0), "obj_readable_room1_slash_Other_10_line_1255_0");
    } else if (z.x == 524) {
        // Empty needs both plot 77 or more and no forcefield left. At plot 76 mice still come out,
        // and at plot 80 they do so as long as one forcefield stands.
        start_hole(!(global.plot < 77 || ow::type_has_instances("obj_forcefield")));
    } else if (z.x == 684) {
        goal_hole(flag(mice2solved) != 0);
    } else {
        z.skip = 1;
    }
    return ZoneEnd::box;
}

ZoneEnd mansion_front(Z&) {
    scr_speaker("no_name");
    msgsetloc(0, "* (The gate is closed.)/%", "obj_readable_room1_slash_Other_10_line_1265_0");
    return ZoneEnd::box;
}

// She is along unless her follower is hidden.
bool ivrana_present() {
    // Starts from the belief that she is there: with no follower of her name the answer is still
    // true. An image_alpha of anything but 1, even 0.5, counts as hidden.
    bool hidden = false;
    eng::with<obj_caterpillarchara>([&](obj_caterpillarchara& c) {
        if (c.name == "ivrana" && c.image_alpha != 1) hidden = true;
    });
    return !hidden;
}

ZoneEnd postbaseball_1(Z& z) {
    // The flag decides first. 1 starts the ride, 2 brings Zunka's refusal, and any other value
    // falls through to the talk about the seats.
    const double air = flag(airtreasure);
    if (air == 1) {
        // The ride controller holds the input until the party is across.
        z.myinteract = 0;
        // Clears the zone's own state before leaving, since no box of its own will close and do
        // it.
        z.read = 0;
        npc::poke("obj_room_dw_city_postbaseball", "rodeteacup", -3.0);
        // Moves on from 1 at once, so the ride cannot be started from here a second time; the next
        // examine finds 2.
        set_flag(airtreasure, 2);
        return ZoneEnd::left;
    }
    if (air == 2) {
        scr_speaker("zunka");
        msgsetloc(0, "\\EK* No way^1. I'm not squeezing in there again./%",
                  "obj_readable_room1_slash_Other_10_line_1266_0");
        return ZoneEnd::box;
    }
    if (!ivrana_present()) {
        scr_speaker("no_name");
        msgsetloc(0, "* (You see no point in riding it.)/%",
                  "obj_readable_room1_slash_Other_10_line_1267_0");
    } else if (z.read == 0) {
        scr_speaker("akwen");
        msgsetloc(0, "\\E2* Another teacup ride!/", "obj_readable_room1_slash_Other_10_line_1268_0");
        msgnextloc("\\ED* ..^1. But there aren't enough seats for all of us./",
                   "obj_readable_room1_slash_Other_10_line_1269_0");
        scr_anyface_next("ivrana", "R");
        msgnextloc("* W-we could..^1. share one?/", "obj_readable_room1_slash_Other_10_line_1270_0");
        scr_anyface_next("zunka", "K");
        msgnextloc("* I'm taking the stairs./%", "obj_readable_room1_slash_Other_10_line_1271_0");
    } else {
        scr_speaker("no_name");
        msgsetloc(0, "* (Do deer ride teacups^1? You ponder it.)/%",
                  "obj_readable_room1_slash_Other_10_line_1272_0");
    }
    return ZoneEnd::box;
}

ZoneEnd city_split(Z& z) {
    double pitch = 1;
    // The first examines sound alike: the random draw is not even made until the count is above 3.
    // After that a draw of 0 gives a pitch between 0.6 and 1.6, and any other draw leaves it at 1.
    if (z.read > 3 && eng::irandom(7) == 0) pitch = eng::random_range(0.6, 1.6);
    ow::sound_x("snd_city_split_ping", 1, pitch);
    // The ping is the whole answer. Setting skip marks that no text was written for the box that
    // the return value would otherwise ask for.
    z.skip = 1;
    return ZoneEnd::box;
}

ZoneEnd traffic_4(Z& z) {
    ow::sound("snd_city_hum");
    // As in city_split(), the sound stands in for words and no message is prepared.
    z.skip = 1;
    return ZoneEnd::box;
}

ZoneEnd traffic_3(Z&) {
    ow::sound("snd_knock");
    scr_speaker("no_name");
    msgsetloc(0, "* (Knock knock.)/", "obj_readable_room1_slash_Other_10_line_1273_0");
    msgnextloc("* (Nobody answers.)/", "obj_readable_room1_slash_Other_10_line_1274_0");
    msgnextloc("* (The only door in the city you can knock on^1, and nobody's home.)/%",
               "obj_readable_room1_slash_Other_10_line_1275_0");
    return ZoneEnd::box;
}

ZoneEnd city_mice(Z& z) {
    scr_speaker("no_name");
    // One test on plot serves both ends of the puzzle: from 72 on the goal has mice inside and the
    // start is empty. At 71 both are still described as in use.
    const bool solved = global.plot >= 72;
    if (z.x == 320 && z.y == 180) goal_hole(solved);
    if (z.x == 254 && z.y == 151) {
        msgsetloc(0, "* (\"GUIDE THE MICE TO THE HOLE. THEY TURN WHEN THEY MEET A BLOCK.\")/",
                  "obj_readable_room1_slash_Other_10_line_1276_0");
        msgnextloc("* (\"PUSH THE BLOCKS TO STEER THEM. RING THE BELL TO START OVER.\")/%",
                   "obj_readable_room1_slash_Other_10_line_1277_0");
    }
    // Goes by x alone, while the other two zones need x and y to match exactly; a zone at x 200 is
    // the starting hole at any height.
    if (z.x == 200) start_hole(solved);
    return ZoneEnd::box;
}

ZoneEnd traffic_1(Z&) {
    scr_speaker("no_name");
    msgsetloc(0, "* (\"WELCOME TO THE CITY. CROSS ONLY WHEN NO CAR IS COMING.\")/%",
              "obj_readable_room1_slash_Other_10_line_1278_0");
    return ZoneEnd::box;
}

ZoneEnd baseball(Z& z) {
    scr_speaker("no_name");
    msgsetloc(0, "* (A ball-throwing stall^1. Its prizes hang out of reach.)/%",
              "obj_readable_room1_slash_Other_10_line_1279_0");
    // Overwrites the general text for one stall only, from x 1300 up to but not including 1450.
    if (z.x >= 1300 && z.x < 1450)
        msgsetloc(0, "* (A ball-throwing stall^1. Nobody minds it.)/%",
                  "obj_readable_room1_slash_Other_10_line_1280_0");
    // Comes last so that the talk wins over either stall text. It needs plot at exactly 95, not
    // merely 95 or later, and the zone's first examine; at plot 96 it can no longer be heard.
    if (global.plot == 95 && zunka() && z.read == 0) {
        scr_speaker("zunka");
        msgsetloc(0, "\\E0* Hey Ivrana^1, whatever happened to that box you had?/",
                  "obj_readable_room1_slash_Other_10_line_1281_0");
        scr_anyface_next("ivrana", "L");
        msgnextloc("* Th-the box^1? I..^1. lost it./", "obj_readable_room1_slash_Other_10_line_1282_0");
        scr_anyface_next("zunka", "Y");
        msgnextloc("* Lost it^1? You carried that thing everywhere!/",
                   "obj_readable_room1_slash_Other_10_line_1283_0");
        scr_anyface_next("ivrana", "O");
        msgnextloc("* It's not a big deal^1! It was just a box!/",
                   "obj_readable_room1_slash_Other_10_line_1284_0");
        scr_anyface_next("zunka", "A");
        msgnextloc("* Then make another one^1. Easy./", "obj_readable_room1_slash_Other_10_line_1285_0");
        scr_anyface_next("ivrana", "M");
        msgnextloc("* ..^1. Fine^1. I'll make another./%", "obj_readable_room1_slash_Other_10_line_1286_0");
    }
    return ZoneEnd::box;
}

// Connects each city room with its handler, since nothing outside this namespace can call the
// handlers directly. Handlers rely on this pairing: the x and y values they test mean something
// only in their own room, so a row pointed at the wrong function would pick texts by chance.
const npc::Block<Z, ZoneEnd> kBlocks[] = {
    {"room_dw_city_zunka_akwen_fun_1", traffic_cones},
    {"room_dw_city_treasure", treasure_posters},
    {"room_dw_city_jubbert_shop_exterior", shop_exterior},
    {"room_dw_city_big_2", city_big_2},
    {"room_dw_city_moss", city_moss},
    {"room_dw_city_man", city_man},
    {"room_dw_city_jubbert_alley", jubbert_alley},
    {"room_dw_city_mice", city_mice},
    {"room_dw_city_mice2", city_mice2},
    {"room_dw_city_traffic_1", traffic_1},
    {"room_dw_city_baseball", baseball},
    {"room_dw_city_mansion_front", mansion_front},
    {"room_dw_city_postbaseball_1", postbaseball_1},
    {"room_dw_city_split", city_split},
    {"room_dw_city_traffic_4", traffic_4},
    {"room_dw_city_traffic_3", traffic_3},
};
}  // namespace

// Offers the city's table for the zone self; the chosen handler's answer goes out through end, and
// the returned bool is the one run_block gives.
bool examine_city(obj_readable_room1& self, ZoneEnd& end) { return npc::run_block(kBlocks, self, end); }
