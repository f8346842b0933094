// What the player finds examining the family home, the school and the hospital.
#include <string>

#include "engine/core/world.h"
#include "game/text/dialogue_table.h"
#include "game/content/npc/obj_readable_room1.h"
#include "game/content/npc/talk_kit.h"
#include "game/core/find.h"
#include "game/core/flags.h"
#include "game/state/globals.h"
#include "game/core/sideb.h"
#include "game/text/msg.h"
#include "game/text/speaker.h"

namespace {
using Z = obj_readable_room1;

using npc::by_id;
// A later row's own lines replace an earlier row's conversation, its id included.
void own(double n, const std::string& text, const std::string& key) {
    // Clearing msc drops the conversation id that an earlier by_id row may have chosen, and only
    // then is the text stored. In room_vrellroom an x of 200 first selects 1049, then writes the
    // window line, then the drawer line. With msgsetloc alone the id would still be set when the
    // drawer line is in place.
    global.msc = 0;
    msgsetloc(n, text, key);
}
// Without room data the size falls back to 640 by 480, so the halves that room_ylvaneclass tests
// become 320 and 240.
double room_w() { return eng::world().room_data() ? eng::world().room_data()->width : 640; }
double room_h() { return eng::world().room_data() ? eng::world().room_data()->height : 480; }

// Each entry ties a room name to a function that picks the text from the position of the examined
// object. The rows inside are mostly separate ifs rather than an else chain: an object can match
// several, each match writes message 0 again, and the last match wins. The order of rows is
// therefore part of the logic. Side effects such as npc::trophy are not undone by a later row, so
// they carry tighter bounds of their own. In this table a line ending in /% is the last of its
// conversation, and one ending in / has another after it.
const npc::Block<Z, ZoneEnd> kBlocks[] = {
    {"room_vrellroom",
     [](Z& z) {
         // The two y tests are exact complements, so one conversation is in place before the x
         // rows run. A y of 149 gives the cartridge and 150 gives the computer folder. Objects
         // with x at or below 100 keep that result.
         if (z.y < 150) {
             msgsetloc(0, "* (An old game cartridge under the bed.)/",
                       "obj_readable_room1_slash_Other_10_line_100_0");
             msgnextloc("* (Two names are written on the label^1, one crossed out.)/%",
                        "obj_readable_room1_slash_Other_10_line_101_0");
         }
         if (z.y >= 150) {
             msgsetloc(0, "* (A folder on the computer: a game you and your brother designed.)/",
                       "obj_readable_room1_slash_Other_10_line_102_0");
             msgnextloc("* (There are drawings of a final boss^1, all teeth and capes.)/",
                        "obj_readable_room1_slash_Other_10_line_103_0");
             msgnextloc("* (The boss has eleven health bars.)/",
                        "obj_readable_room1_slash_Other_10_line_104_0");
             msgnextloc("* (The game was never finished.)/%",
                        "obj_readable_room1_slash_Other_10_line_105_0");
         }
         // This id stands only for x above 100 and up to 136. Farther right the rows below also
         // match, and they must go through own to displace it.
         if (z.x > 100) by_id(z, 1049);
         if (z.x > 136)
             own(0, "* (Outside^1, the morning sky is pale and quiet.)/%",
                 "obj_readable_room1_slash_Other_10_line_106_0");
         if (z.x > 192)
             own(0, "* (Your clothes drawer.^1 Everything in it is the same shirt.)/%",
                 "obj_readable_room1_slash_Other_10_line_107_0");
         // The order matters inside this row: own clears the id, so by_id has to come after it for
         // 402 to survive. The id applies only when the chapterselect temp flag is 1 and plot is
         // below 10; otherwise the bed text stays.
         if (z.x > 220) {
             own(0, "* (Your bed.^1 Still warm.)/%",
                 "obj_readable_room1_slash_Other_10_line_108_0");
             if (global.tempflag[velflags::tempflags::chapterselect].num() == 1 && global.plot < 10)
                 by_id(z, 402);
         }
         // This also undoes the 402 chosen by the bed row. With both conditions met, an x of 240
         // ends on 402, while 260 ends on the stain.
         if (z.x > 250)
             own(0, "* (A stain.^1 Best not to think about what of.)/%",
                 "obj_readable_room1_slash_Other_10_line_109_0");
         // Every block in this table ends with ZoneEnd::box, including for positions where no row
         // matched.
         return ZoneEnd::box;
     }},
    {"room_vrellhallway",
     [](Z& z) {
         // Written without a condition, so this is the fallback for x up to 120. No row in this
         // room uses by_id, which is why plain msgsetloc is enough to replace earlier text.
         msgsetloc(0, "* (The door is locked.)/%", "obj_readable_room1_slash_Other_10_line_120_0");
         if (z.x > 120) {
             msgsetloc(0, "* (Someone in the mirror is staring at you.^1 Rude.)/%",
                       "obj_readable_room1_slash_Other_10_line_121_0");
             // Objects farther right pass through the mirror row too, and their own text replaces
             // the mirror's, but a trophy call could not be taken back. The upper bound keeps the
             // drawer, the cactus and the books from triggering it.
             if (z.x < 160) npc::trophy(28);
         }
         if (z.x > 160) {
             // msgsetloc restarts the conversation at message 0, and each msgnextloc adds the line
             // after it. Keep the calls in reading order.
             msgsetloc(0, "* (A drawing book in the drawer.)/",
                       "obj_readable_room1_slash_Other_10_line_122_0");
             msgnextloc("* (On the cover^1, a knight fights a dragon made of crayons.)/",
                        "obj_readable_room1_slash_Other_10_line_123_0");
             msgnextloc("* (...)/", "obj_readable_room1_slash_Other_10_line_124_0");
             msgnextloc("* (Your brother kept it all these years.)/%",
                        "obj_readable_room1_slash_Other_10_line_125_0");
         }
         // An x of 250 matches the mirror, the drawer and then this row, so the cactus is what
         // remains. Moved above the drawer row, it would be overwritten.
         if (z.x > 220)
             msgsetloc(0, "* (A cactus.^1 It doesn't want a hug.)/%",
                       "obj_readable_room1_slash_Other_10_line_126_0");
         if (z.x > 320)
             msgsetloc(0, "* (Books.^1 Reading them is out of the question.)/%",
                       "obj_readable_room1_slash_Other_10_line_127_0");
         return ZoneEnd::box;
     }},
    {"room_ylvhouse",
     [](Z& z) {
         // There is no fallback in this room: an object at x 190 or less gets no text from this
         // block.
         if (z.x > 190)
             msgsetloc(0, "* (A photo on the fridge: you^1, your mother and your brother.)/%",
                       "obj_readable_room1_slash_Other_10_line_140_0");
         if (z.x > 220) {
             // While obj_ch2_scene30b exists, the sink points the player to the bathroom. The
             // speaker is set only in this branch, but the branch also runs for everything right
             // of the sink, because those objects pass the x test as well.
             if (exists_named("obj_ch2_scene30b")) {
                 scr_speaker("no_name");
                 msgsetloc(0, "* (The kitchen sink.)/",
                           "obj_readable_room1_slash_Other_10_line_141_0");
                 msgnextloc("* (The bathroom sink might be better for washing up.)/%",
                            "obj_readable_room1_slash_Other_10_line_142_0");
             } else {
                 msgsetloc(0, "* (There's fur in the drain.)/%",
                           "obj_readable_room1_slash_Other_10_line_143_0");
             }
         }
         if (z.x > 260)
             msgsetloc(0, "* (Old batter crusted on the stove.)/%",
                       "obj_readable_room1_slash_Other_10_line_144_0");
         if (z.x > 300)
             msgsetloc(0, "* (A drawer of cookie cutters.)/%",
                       "obj_readable_room1_slash_Other_10_line_145_0");
         if (z.x > 340) {
             msgsetloc(0, "* (The trash can smells faintly of flowers.)/%",
                       "obj_readable_room1_slash_Other_10_line_146_0");
             // The faint version is written first and replaced once the flag reaches 4: a value of
             // 3 keeps it, 4 or more gives the strong one.
             if (npc::flag(velflags::flowersgiven) >= 4)
                 msgsetloc(0, "* (The trash can smells strongly of flowers now.)/%",
                           "obj_readable_room1_slash_Other_10_line_147_0");
         }
         // The trash can's range ends here. Its flag test still runs for the phone, the TV and the
         // hymn book, but whichever line it picked is replaced.
         if (z.x > 369)
             msgsetloc(0, "* (An old landline phone.^1 It has a cord.)/%",
                       "obj_readable_room1_slash_Other_10_line_148_0");
         if (z.x > 440)
             msgsetloc(0, "* (The TV is covered in dust.)/%",
                       "obj_readable_room1_slash_Other_10_line_149_0");
         if (z.x > 560)
             msgsetloc(0, "* (A hymn book^1, well thumbed.)/%",
                       "obj_readable_room1_slash_Other_10_line_150_0");
         return ZoneEnd::box;
     }},
    {"room_ylvbathroom",
     [](Z& z) {
         // All rows of this room compare against plot 210 in three ways: before, exactly at, and
         // after. Changing the threshold means changing it in each row.
         const double p = global.plot;
         // This row has no upper bound, so it also runs for the two fixtures farther right. Its
         // text is only a starting point for them, and its no_name speaker call stays in effect
         // when plot is 210 or more.
         if (z.x >= 100) {
             if (p == 210) {
                 scr_speaker("no_name");
                 msgsetloc(0, "* (No need for that right now.)/%",
                           "obj_readable_room1_slash_Other_10_line_160_0");
             } else if (p > 210) {
                 scr_speaker("no_name");
                 msgsetloc(0, "* (The shampoo smells like a forest.^1 A clean forest.)/%",
                           "obj_readable_room1_slash_Other_10_line_161_0");
             } else {
                 msgsetloc(0, "* (Shampoos line the shower ledge.)/",
                           "obj_readable_room1_slash_Other_10_line_162_0");
                 msgnextloc("* (One for fur^1, one for hair^1, one for horns.)/%",
                            "obj_readable_room1_slash_Other_10_line_163_0");
             }
         }
         // Both ends are included, and the next row starts at 190 as well. An object at exactly
         // 190 runs both rows, and the later one decides the text.
         if (z.x >= 160 && z.x <= 190) {
             if (p >= 210) {
                 scr_speaker("no_name");
                 msgsetloc(0, "* (No need for that right now.)/%",
                           "obj_readable_room1_slash_Other_10_line_164_0");
             } else {
                 // Before plot 210 the text comes from conversation 355, which takes over from the
                 // shampoo lines just written.
                 by_id(z, 355);
             }
             // Placed after the plot branches, so the call is made whichever answer was chosen.
             npc::trophy(25);
         }
         if (z.x >= 190) {
             if (p < 210) {
                 scr_speaker("no_name");
                 // own rather than msgsetloc, since at x 190 the row above may already have
                 // selected 355, and that id has to be cleared.
                 own(0, "* (Washing your hands can wait.)/%",
                     "obj_readable_room1_slash_Other_10_line_165_0");
             } else if (p == 210) {
                 // Only at plot 210 exactly does washing hands have its own conversation; before
                 // and after it, a single refusal line is used.
                 by_id(z, 1087);
             } else {
                 scr_speaker("no_name");
                 own(0, "* (Your hands are as clean as they'll get.)/%",
                     "obj_readable_room1_slash_Other_10_line_166_0");
             }
         }
         return ZoneEnd::box;
     }},
    {"room_schoollobby",
     [](Z& z) {
         // The upper bound is exclusive so that the locker at exactly 240 falls to its own row and
         // takes no part in the count.
         if (z.x >= 140 && z.x < 240) {
             // Values 1, 2 and 3 pick the increasingly tangled lines, and anything else, 0
             // included, gets the plain one. After the third variant the joke therefore returns to
             // the plain line as soon as the value moves past 3.
             const double n = z.tempvar;
             if (n == 1)
                 msgsetloc(0, "* (The locker is locked.^1 The locked locker is locked.)/%",
                           "obj_readable_room1_slash_Other_10_line_181_0");
             else if (n == 2)
                 msgsetloc(0, "* (The locker's lock is locked^1, locking the locked locker.)/%",
                           "obj_readable_room1_slash_Other_10_line_182_0");
             else if (n == 3)
                 msgsetloc(0, "* (Locked lockers lock locks^1, like locked locker locks lock.)/%",
                           "obj_readable_room1_slash_Other_10_line_183_0");
             else
                 msgsetloc(0, "* (The locker is locked.)/%",
                           "obj_readable_room1_slash_Other_10_line_180_0");
             // Called after the line is chosen, so the current answer depends on the value tempvar
             // had before this examination.
             zones_count_up();
         }
         if (z.x == 240)
             msgsetloc(0, "* (Stickers of Wexmoor cover this locker.^1 A fan's.)/%",
                       "obj_readable_room1_slash_Other_10_line_184_0");
         // Open to the right: the fountain, the second poster and the far lockers match too and
         // replace these lines below. Objects between 240 and 280 match no row here.
         if (z.x >= 280) {
             msgsetloc(0, "* (A poster for the school dance.)/",
                       "obj_readable_room1_slash_Other_10_line_185_0");
             msgnextloc("* (THEME: DANCING.)/", "obj_readable_room1_slash_Other_10_line_186_0");
             msgnextloc("* (Bold choice.)/%", "obj_readable_room1_slash_Other_10_line_187_0");
         }
         if (z.x < 140) {
             msgsetloc(0, "* (Through the frosted window^1, shapes of a classroom.)/",
                       "obj_readable_room1_slash_Other_10_line_188_0");
             msgnextloc("* (Or shapes of shapes.)/%",
                        "obj_readable_room1_slash_Other_10_line_189_0");
         }
         if (z.x >= 520) {
             // read selects cool, cold or freezing for 0, 1 and anything else. This table only
             // tests read and never changes it.
             if (z.read == 0)
                 msgsetloc(0, "* (The water fountain.^1 The water is cool.)/%",
                           "obj_readable_room1_slash_Other_10_line_190_0");
             else if (z.read == 1)
                 msgsetloc(0, "* (The water fountain.^1 The water is cold.)/%",
                           "obj_readable_room1_slash_Other_10_line_191_0");
             else
                 msgsetloc(0, "* (The water fountain.^1 The water is freezing.)/%",
                           "obj_readable_room1_slash_Other_10_line_192_0");
             // Before plot 8 the temperature line is replaced by an exchange with a companion. At
             // read 0 the drink is message 0, the face change is given number 1, and the spoken
             // line is message 2, so the numbers must stay in step.
             if (global.plot < 8 && z.read == 0) {
                 msgsetloc(0, "* (You take a long drink.)/",
                           "obj_readable_room1_slash_Other_10_line_193_0");
                 scr_zunface(1, 1);
                 msgsetloc(2, "* Done yet^1? You drink like a horse./%",
                           "obj_readable_room1_slash_Other_10_line_194_0");
             } else if (global.plot < 8 && z.read >= 1) {
                 // On a repeat visit the face change is given number 0 and the spoken line number
                 // 1, so there is no narration ahead of it. With plot 5 and read 2, this replaces
                 // the freezing line.
                 scr_zunface(0, 9);
                 msgsetloc(1, "* Again^1? We're gonna be late^1, you camel!/%",
                           "obj_readable_room1_slash_Other_10_line_195_0");
             }
         }
         // The fountain row, face change included, has already run for anything this far right.
         // These three lines start again from message 0.
         if (z.x >= 560) {
             msgsetloc(0, "* (A poster for the cross-country team.)/",
                       "obj_readable_room1_slash_Other_10_line_196_0");
             msgnextloc("* (Wexmoor's name is at the top.)/",
                        "obj_readable_room1_slash_Other_10_line_197_0");
             msgnextloc("* (Ivrana's is right below it.)/%",
                        "obj_readable_room1_slash_Other_10_line_198_0");
         }
         // The general answer for the far lockers. The two exact matches below refine it: 760 and
         // 780 get their own line, while 700 keeps this one.
         if (z.x >= 690)
             msgsetloc(0, "* (A locked locker.)/%", "obj_readable_room1_slash_Other_10_line_199_0");
         if (z.x == 760)
             msgsetloc(0, "* (Your brother's old locker.)/%",
                       "obj_readable_room1_slash_Other_10_line_200_0");
         if (z.x == 780)
             msgsetloc(0, "* (Your own locker.^1 Empty.)/%",
                       "obj_readable_room1_slash_Other_10_line_201_0");
         return ZoneEnd::box;
     }},
    {"room_ovkinclass",
     [](Z& z) {
         // The fallback for x from 200 to 240; the rows below take over on either side.
         msgsetloc(0, "* (The classroom clock.)/", "obj_readable_room1_slash_Other_10_line_210_0");
         msgnextloc("* (It ticks louder the longer you look at it.)/%",
                    "obj_readable_room1_slash_Other_10_line_211_0");
         if (z.x > 240) {
             // The speaking voice is set directly through these globals, not through scr_speaker,
             // and before the messages it belongs to. The other rows of this room leave all three
             // untouched.
             global.fc = 11;
             global.fe = 1;
             global.typer = 20;
             msgsetloc(0, "* I do hope you'll choose someone in the class^1, Vrell./",
                       "obj_readable_room1_slash_Other_10_line_212_0");
             msgnextloc("\\E0* Anyone at all.^1 I won't mind./%",
                        "obj_readable_room1_slash_Other_10_line_213_0");
         }
         // From here the thresholds fall instead of rise, because the more specific objects lie to
         // the left. At x 60 the clock, the computer, the roses and the quotes are written in
         // turn, and the quotes remain. Sorted the other way, the computer would win for all of
         // them.
         if (z.x < 200) {
             msgsetloc(0, "* (The classroom computer.)/",
                       "obj_readable_room1_slash_Other_10_line_214_0");
             msgnextloc("* (Someone has edited the wallpaper.)/",
                        "obj_readable_room1_slash_Other_10_line_215_0");
             msgnextloc("* (The teacher now has a moustache and a crown.)/",
                        "obj_readable_room1_slash_Other_10_line_216_0");
             msgnextloc("* (You wonder if your mother had a hand in this.)/%",
                        "obj_readable_room1_slash_Other_10_line_217_0");
         }
         if (z.x < 150)
             msgsetloc(0, "* (A bunch of roses.)/%",
                       "obj_readable_room1_slash_Other_10_line_218_0");
         if (z.x < 80) {
             msgsetloc(0, "* (Motivational quotes line the wall.)/",
                       "obj_readable_room1_slash_Other_10_line_219_0");
             msgnextloc("* (\"BELIEVE IN YOURSELF.\")/",
                        "obj_readable_room1_slash_Other_10_line_220_0");
             msgnextloc("* (\"PRESS START TO CONTINUE.\")/%",
                        "obj_readable_room1_slash_Other_10_line_221_0");
         }
         return ZoneEnd::box;
     }},
    {"room_ylvaneclass",
     [](Z& z) {
         // The upper half of the room, its midline included, is sorted by x; the lower half has
         // only a left and a right object. With a height of 480, a y of 240 still counts as upper.
         // An object in the upper half left of 100 gets no text.
         if (z.y <= room_h() / 2) {
             if (z.x >= 100) {
                 msgsetloc(0, "* (The whiteboard.)/",
                           "obj_readable_room1_slash_Other_10_line_230_0");
                 msgnextloc("* (MS. YLVANE^1, it says^1, in careful letters.)/%",
                            "obj_readable_room1_slash_Other_10_line_231_0");
             }
             if (z.x >= 130) {
                 msgsetloc(0, "* (The computer has a new wallpaper.)/",
                           "obj_readable_room1_slash_Other_10_line_232_0");
                 msgnextloc("* (It's a picture of your brother and you.)/",
                            "obj_readable_room1_slash_Other_10_line_233_0");
                 msgnextloc("* (You're both very small in it.)/%",
                            "obj_readable_room1_slash_Other_10_line_234_0");
             }
             if (z.x >= 170) {
                 msgsetloc(0, "* (A scented marker.)/",
                           "obj_readable_room1_slash_Other_10_line_235_0");
                 msgnextloc("* (It smells like a grape's idea of a grape.)/%",
                            "obj_readable_room1_slash_Other_10_line_236_0");
             }
             // Only x from 198 up to, but not including, 204 ends here, so a small shift of the
             // object changes its text. At 200 the orange wins, and at 204 the shapes poster
             // replaces it.
             if (z.x >= 198)
                 msgsetloc(0, "* (An orange.)/%", "obj_readable_room1_slash_Other_10_line_237_0");
             if (z.x >= 204) {
                 msgsetloc(0, "* (A poster of basic shapes.)/",
                           "obj_readable_room1_slash_Other_10_line_238_0");
                 msgnextloc("* (The square looks the most confident.)/%",
                            "obj_readable_room1_slash_Other_10_line_239_0");
             }
             if (z.x >= 230)
                 msgsetloc(0, "* (Children's books.^1 Lots of pictures.)/%",
                           "obj_readable_room1_slash_Other_10_line_240_0");
             if (z.x >= 256)
                 msgsetloc(
                     0,
                     "* (A child's drawing of your mother.^1 She has six arms^1, all hugging.)/%",
                     "obj_readable_room1_slash_Other_10_line_241_0");
         } else if (z.x <= room_w() / 2) {
             // The midline belongs to the left side: in a room 640 wide, an x of 320 gives the
             // sculpture and anything beyond it the tower.
             msgsetloc(0, "* (A primitive sculpture.^1 Possibly a dog.)/%",
                       "obj_readable_room1_slash_Other_10_line_242_0");
         } else {
             msgsetloc(0, "* (A tower of junk.^1 The class calls it the throne.)/%",
                       "obj_readable_room1_slash_Other_10_line_243_0");
         }
         return ZoneEnd::box;
     }},
    {"room_schooldoor",
     [](Z&) {
         // The one answer does not depend on position, so the instance parameter is left unnamed.
         msgsetloc(0, "* (The door is locked.)/%", "obj_readable_room1_slash_Other_10_line_250_0");
         return ZoneEnd::box;
     }},
    {"room_school_unusedroom",
     [](Z& z) {
         if (z.x < 80)
             msgsetloc(0, "* (The door is locked.)/%",
                       "obj_readable_room1_slash_Other_10_line_260_0");
         // Covers everything right of 100 until a later row matches. Positions from 80 to 100 fall
         // between this row and the door and get no text.
         if (z.x > 100)
             msgsetloc(0, "* (A stuffed animal^1, missing an eye.)/%",
                       "obj_readable_room1_slash_Other_10_line_261_0");
         // The switch and the door view share the same x range and are told apart by y. Both tests
         // are strict, so at y of exactly 100 neither applies and the stuffed animal's line stays.
         if (z.x > 160 && z.y < 100)
             msgsetloc(0, "* (A light switch.^1 It's off^1, like everything here.)/%",
                       "obj_readable_room1_slash_Other_10_line_262_0");
         if (z.x > 160 && z.y > 100)
             msgsetloc(0, "* (From the door^1, the floor looks like a checkerboard.)/%",
                       "obj_readable_room1_slash_Other_10_line_263_0");
         // Has no y test, so it replaces both the switch and the floor line for anything right of
         // 220.
         if (z.x > 220)
             msgsetloc(0, "* (The closet is stuffed to bursting.)/%",
                       "obj_readable_room1_slash_Other_10_line_264_0");
         return ZoneEnd::box;
     }},
    {"room_hospital_lobby",
     [](Z& z) {
         if (z.x <= 160) {
             scr_speaker("no_name");
             // A phase above 0 switches to the damaged toy; 0 or less keeps the intact one.
             if (scr_sideb_get_phase() > 0) {
                 msgsetloc(0, "* (The bead toy from the waiting room.)/",
                           "obj_readable_room1_slash_Other_10_line_270_0");
                 msgnextloc("* (Some of its wires are bent now^1, and beads are missing.)/%",
                            "obj_readable_room1_slash_Other_10_line_271_0");
             } else {
                 msgsetloc(0, "* (A bead toy^1. The beads go around and around.)/%",
                           "obj_readable_room1_slash_Other_10_line_272_0");
             }
         }
         // The bound 160 is shared with the toy row. An object at exactly 160 runs both, with
         // by_id coming second.
         if (z.x >= 160) by_id(z, 1155);
         return ZoneEnd::box;
     }},
    {"room_hospital_gubbo",
     [](Z& z) {
         // The doll and the sink share the same x range, and y separates them. Both y tests
         // exclude 160 itself.
         if (z.x <= 75 && z.y < 160) {
             scr_speaker("zunka");
             if (z.read == 0) {
                 msgsetloc(0, "\\EC* Okay^1, that doll is creepy./",
                           "obj_readable_room1_slash_Other_10_line_280_0");
                 // The change of speaker has to come just before the line it belongs to:
                 // scr_speaker sets who opens, and each scr_anyface_next hands over for the
                 // message that follows.
                 scr_anyface_next("gubbo", 0);
                 msgnextloc("* Ivrana and her sister made that^1, you know./",
                            "obj_readable_room1_slash_Other_10_line_281_0");
                 scr_anyface_next("zunka", "K");
                 msgnextloc("\\E0* ..^1. Her sister^1, huh./%",
                            "obj_readable_room1_slash_Other_10_line_282_0");
             } else {
                 msgsetloc(0, "\\EC* .../%", "obj_readable_room1_slash_Other_10_line_283_0");
             }
         }
         if (z.x <= 75 && z.y > 160) {
             // Records that the sink was looked at, whichever conversation follows. The write
             // happens only while the flag is 0, so any other value is kept.
             if (npc::flag(velflags::hospitalsinkread) == 0)
                 npc::set_flag(velflags::hospitalsinkread, 1);
             // This flag is tested ahead of read, so once it is 1 the two read-based answers below
             // can no longer be reached. This table reads the flag but does not set it.
             if (npc::flag(velflags::hospitalsink) == 1) {
                 scr_speaker("gubbo");
                 msgsetloc(0, "\\E2* Checking the sink again^1, kiddo?/",
                           "obj_readable_room1_slash_Other_10_line_284_0");
                 msgnextloc("\\E0* Sink: one.^1 You: zero./",
                            "obj_readable_room1_slash_Other_10_line_285_0");
                 msgnextloc("\\E2* You'll catch up someday./%",
                            "obj_readable_room1_slash_Other_10_line_286_0");
             } else if (z.read == 0) {
                 scr_speaker("zunka");
                 msgsetloc(0, "\\E0* Why are you checking out the sink?/",
                           "obj_readable_room1_slash_Other_10_line_287_0");
                 scr_anyface_next("gubbo", 7);
                 msgnextloc("* Yeah^1, why ARE you checking out the sink?/%",
                            "obj_readable_room1_slash_Other_10_line_288_0");
             } else {
                 scr_speaker("gubbo");
                 msgsetloc(0, "\\E0* Practising for the hand-washing marathon?/",
                           "obj_readable_room1_slash_Other_10_line_289_0");
                 msgnextloc("\\E2* Stretch those fingers first./%",
                            "obj_readable_room1_slash_Other_10_line_290_0");
             }
         }
         if (z.x >= 95 && z.x <= 105) {
             msgsetloc(0, "* (A name plaque: GUBBO.)/",
                       "obj_readable_room1_slash_Other_10_line_291_0");
             // The face change is given number 1, between the plaque at 0 and the spoken line at
             // 2. Both branches rely on that gap and start speaking at 2.
             scr_gubface(1, 2);
             if (z.read == 0) {
                 msgsetloc(2, "* In case I forget who I am./%",
                           "obj_readable_room1_slash_Other_10_line_292_0");
             } else {
                 msgsetloc(2, "* Still me^1. Checked this morning./",
                           "obj_readable_room1_slash_Other_10_line_293_0");
                 msgsetloc(3, "* If it ever changes^1, you'll be the first to know./%",
                           "obj_readable_room1_slash_Other_10_line_294_0");
             }
         }
         // An exact position, so moving the flowers in the room without changing this number would
         // leave them without text. The first look plays the long exchange, and any other read
         // value the short one.
         if (z.x == 205) {
             if (z.read == 0) {
                 scr_speaker("zunka");
                 msgsetloc(0, "\\EA* Who brought you roses?/",
                           "obj_readable_room1_slash_Other_10_line_295_0");
                 scr_anyface_next("gubbo", 3);
                 msgnextloc("* Vrell's dad^1, Ogmund./",
                            "obj_readable_room1_slash_Other_10_line_296_0");
                 scr_anyface_next("zunka", "K");
                 msgnextloc("* Roses^1? Isn't that kind of romantic?/",
                            "obj_readable_room1_slash_Other_10_line_297_0");
                 scr_anyface_next("gubbo", 2);
                 msgnextloc("* He owns a flower shop^1, kid. Everything he gives is flowers./",
                            "obj_readable_room1_slash_Other_10_line_298_0");
                 scr_anyface_next("zunka", "K");
                 msgnextloc("* Still romantic./%", "obj_readable_room1_slash_Other_10_line_299_0");
             } else {
                 scr_speaker("gubbo");
                 msgsetloc(0, "\\E7* These flowers make me sneeze./",
                           "obj_readable_room1_slash_Other_10_line_300_0");
                 scr_anyface_next("zunka", "C");
                 msgnextloc("* Should Vrell say something to their dad?/",
                            "obj_readable_room1_slash_Other_10_line_301_0");
                 scr_anyface_next("gubbo", 2);
                 msgnextloc("* Nah^1. Sneezing's good exercise./%",
                            "obj_readable_room1_slash_Other_10_line_302_0");
             }
         }
         if (z.x > 215) {
             msgsetloc(0, "* (A get-well card from your mother.)/",
                       "obj_readable_room1_slash_Other_10_line_303_0");
             // Number 1 goes to the face change again, so the narration is 0 and the three spoken
             // lines are 2, 3 and 4. Inserting a line means renumbering those after it.
             scr_gubface(1, 0);
             msgsetloc(2, "* Your mom's handwriting is so neat./",
                       "obj_readable_room1_slash_Other_10_line_304_0");
             msgsetloc(3, "\\E2* Yours^1, on the other hand.../",
                       "obj_readable_room1_slash_Other_10_line_305_0");
             msgsetloc(4, "\\E7* I'm kidding^1! I've never seen it./%",
                       "obj_readable_room1_slash_Other_10_line_306_0");
         }
         // Must follow the card row, which matches here too: at x 220 the card remains, at 240 the
         // chair replaces its opening line.
         if (z.x > 230)
             msgsetloc(0, "* (A chair for visitors.)/%",
                       "obj_readable_room1_slash_Other_10_line_307_0");
         return ZoneEnd::box;
     }},
    {"room_hospital_hallway",
     [](Z&) {
         msgsetloc(0, "* (A diagram of lines and a circle.^1 Medicine is complicated.)/%",
                   "obj_readable_room1_slash_Other_10_line_310_0");
         return ZoneEnd::box;
     }},
    {"room_hospital_room2",
     [](Z& z) {
         if (z.y >= 160) {
             // Both sinks run the same code and differ only by tempvar: 0 gives the regular sink,
             // anything else the twin. The choice is made before the count changes.
             if (z.tempvar == 0) {
                 msgsetloc(0, "* (A regular sink.)/%",
                           "obj_readable_room1_slash_Other_10_line_320_0");
             } else {
                 msgsetloc(0, "* (Another sink.)/", "obj_readable_room1_slash_Other_10_line_321_0");
                 msgnextloc("* (It's the other sink's twin.)/%",
                            "obj_readable_room1_slash_Other_10_line_322_0");
             }
             // The filter repeats this row's own y bound so that the count concerns the sinks and
             // not the cupboard, the poster or the bed. If the bound changes, change it in both
             // places.
             zones_count_up([](const Z& o) { return o.y >= 160; });
         }
         if (z.y < 160 && z.x <= 140) {
             msgsetloc(0, "* (There's a tiny piano in the cupboard.)/",
                       "obj_readable_room1_slash_Other_10_line_323_0");
             msgnextloc("* (Too tiny to play.)/%", "obj_readable_room1_slash_Other_10_line_324_0");
         }
         // The bed matches this row as well and replaces the poster text below. Positions between
         // 140 and 150 match neither this row nor the cupboard.
         if (z.y < 160 && z.x >= 150) {
             msgsetloc(0, "* (A pain-scale poster.)/",
                       "obj_readable_room1_slash_Other_10_line_325_0");
             msgnextloc("* (Each face is FROSTO^1, melting a little more.)/%",
                        "obj_readable_room1_slash_Other_10_line_326_0");
             // Keeps the bed, at 200 or more, from triggering the poster's trophy on its way to
             // its own text. Unlike the other trophy calls in this table, this one also passes a
             // flag.
             if (z.x < 200) npc::trophy(6, velflags::trophycount_6b);
         }
         if (z.y < 160 && z.x >= 200) {
             scr_speaker("no_name");
             msgsetloc(0, "* (The patient in the bed is quietly resting.)/%",
                       "obj_readable_room1_slash_Other_10_line_327_0");
         }
         return ZoneEnd::box;
     }},
};
}  // namespace

// The table is private to this source file, so this is the way into it. The result of run_block is
// returned unchanged, and end is handed on by reference for it to fill.
bool examine_home(obj_readable_room1& self, ZoneEnd& end) {
    return npc::run_block(kBlocks, self, end);
}
