// The room NPCs of the cyber field: the Zapkids who hid from the Queen, Whiffel at his
// screen and the two buskers of the ride maze.
#include "game/content/npc/obj_npc_room.h"
#include "game/content/npc/talk_kit.h"
#include "game/state/globals.h"
#include "game/text/msg.h"
#include "game/text/obj_face.h"
#include "game/text/speaker.h"

using npc::looks;
using npc::show;
using npc::spr;

namespace {
using Self = obj_npc_room;


// Appearance rows, handed to npc::apply_looks at the end of the file. A row names a room, a
// position test and an action on the instance; nullptr in the middle means the row sets no
// position test, and here none does. Rooms are matched by string, so a misspelt name still
// compiles and the row just never fits. musical_door, musical_shop and intro_connector have no
// row: nothing here changes the sprite of their NPCs, though kBlocks still gives them lines.
const npc::LookRule<Self> kLooks[] = {
    {"room_dw_cyber_keyboard_puzzle_1", nullptr,
     [](Self& s) {
         // At plot 69 he is still here, at 70 he is removed. The return keeps show and the scale
         // from being applied to an instance that has just been destroyed.
         if (global.plot >= 70) return s.instance_destroy();
         show(s, "spr_npc_whiffel");
         // The minus sign mirrors the sprite and the 2 doubles its width; a plain 2 would give the
         // same size facing the other way.
         s.image_xscale = -2;
     }},
    {"room_dw_cyber_maze_queenscreen", nullptr, [](Self& s) { show(s, "spr_npc_zapkid_hat"); }},
    {"room_dw_cyber_battle_maze_2", nullptr,
     [](Self& s) {
         // No sprite is chosen in this row: battle_maze_2 tells its NPCs apart by extflag, so they
         // can keep the sprites they have and just the animation fields change.
         s.normalanim = 3;
         s.remanimspeed = 0.25;
     }},
    {"room_dw_cyber_intro_2", nullptr,
     [](Self& s) {
         // The same early exit with a lower limit: at plot 50 the Zapkids still cower here, at 51
         // they are removed. That is why cyber_intro_2 does without a plot test.
         if (global.plot >= 51) return s.instance_destroy();
         show(s, "spr_zapkid_cower");
     }},
    {"room_dw_cyber_music_bullet", nullptr, [](Self& s) { show(s, "spr_zapkid_cower"); }},
    {"room_dw_cyber_zinkat_battle", nullptr,
     [](Self& s) { show(s, s.x < 300 ? "spr_npc_zapkid_hat" : "spr_npc_zapkid_girl"); }},
};

void keyboard_puzzle_1(Self& s) {
    // The first talk plays the six-part gift speech, later talks the three-part reminder. talked
    // is read throughout this file but not written, so it has to be counted elsewhere; while it
    // stays 0 the gift speech repeats.
    if (s.talked == 0) {
        // msgsetloc(0, ...) starts the conversation at entry 0 and msgnextloc adds the entries
        // after it, so the set call has to come first. A string with a successor ends in / and the
        // last one in /%, so adding a line at the end means changing the ending of the line before
        // it too. The last argument is the key of the text for localisation; a new line needs a
        // key of its own.
        msgsetloc(0, "* Ah^1! Whiffel sees you have passed the forcefield!/",
                  "obj_npc_room_slash_Other_10_line_1500_0");
        msgnextloc("* Whiffel's forcefield^1, that is./", "obj_npc_room_slash_Other_10_line_1501_0");
        msgnextloc("* Whiffel made it^1. Definitely./", "obj_npc_room_slash_Other_10_line_1502_0");
        msgnextloc("* As a prize^1, Whiffel gives you Whiffel's treasure!/",
                   "obj_npc_room_slash_Other_10_line_1503_0");
        msgnextloc("* What is inside^1? Whiffel does not know./",
                   "obj_npc_room_slash_Other_10_line_1504_0");
        msgnextloc("* That is the fun of treasure^1, says Whiffel./%",
                   "obj_npc_room_slash_Other_10_line_1505_0");
    } else {
        msgsetloc(0, "* The treasure is only lent to you^1, of course./",
                  "obj_npc_room_slash_Other_10_line_1506_0");
        msgnextloc("* Whiffel wants it back./", "obj_npc_room_slash_Other_10_line_1507_0");
        msgnextloc("* ..^1. Forever from now./%", "obj_npc_room_slash_Other_10_line_1508_0");
    }
}

void maze_queenscreen(Self& s) {
    // kLooks gives the whole room one sprite, so there is nobody to tell apart here and talked
    // alone picks the lines.
    if (s.talked == 0) {
        msgsetloc(0, "* All my friends turned into Zipcoils./",
                  "obj_npc_room_slash_Other_10_line_1510_0");
        msgnextloc("* But I always sided with Queen^1, so I'm safe./%",
                   "obj_npc_room_slash_Other_10_line_1511_0");
    } else {
        msgsetloc(0, "* Queen sure gets a lot done./%", "obj_npc_room_slash_Other_10_line_1512_0");
    }
}

void battle_maze_2(Self& s) {
    // The NPCs of this room share one row in kLooks, so the tag in extflag decides who says what.
    // The two tests are independent and neither looks at talked: a tagged NPC repeats its one
    // line, and an instance with neither tag sets no message.
    if (npc::tagged(s.extflag, "voda"))
        msgsetloc(0, "* Good luck picking a ride^1. You'll need it./%",
                  "obj_npc_room_slash_Other_10_line_1515_0");
    if (npc::tagged(s.extflag, "qq"))
        msgsetloc(0, "* Psst^1. The right ride is the one that's correct./%",
                  "obj_npc_room_slash_Other_10_line_1516_0");
}

void cyber_intro_2(Self& s) {
    // The two limits overlap, and the order settles who says what. At x = 300 just the first test
    // holds. At x = 400 both hold, and the second msgsetloc(0, ...) writes entry 0 again, so its
    // plea is what remains. With the two swapped, the NPC at 400 would say the first line. At x =
    // 250 or less nothing is set.
    if (s.x > 250)
        msgsetloc(0, "* Everyone else^1, they all got.../%",
                  "obj_npc_room_slash_Other_10_line_1520_0");
    if (s.x > 350)
        msgsetloc(0, "* Please^1, don't let her.../%", "obj_npc_room_slash_Other_10_line_1521_0");
}

void music_bullet(Self& s) {
    // Two questions give four conversations: is plot below 65, and is this the first talk? Plot 64
    // with talked 0 tells of the control plugs; plot 65 with talked 0 shows surprise at the visit.
    if (global.plot < 65) {
        if (s.talked == 0) {
            msgsetloc(0, "* I ran from Queen's control plugs.../",
                      "obj_npc_room_slash_Other_10_line_1525_0");
            msgnextloc("* And got stuck up here^1. I'm too scared of the slide./",
                       "obj_npc_room_slash_Other_10_line_1526_0");
            msgnextloc("* Talking to you has raised my confidence^1, though./%",
                       "obj_npc_room_slash_Other_10_line_1527_0");
        } else {
            msgsetloc(0, "* I'm less socially anxious now./",
                      "obj_npc_room_slash_Other_10_line_1528_0");
            msgnextloc("* Still afraid of slides./%", "obj_npc_room_slash_Other_10_line_1529_0");
        }
    } else if (s.talked == 0) {
        msgsetloc(0, "* You came all this way back just to talk to me?/",
                  "obj_npc_room_slash_Other_10_line_1530_0");
        msgnextloc("* I feel ready for parties now./", "obj_npc_room_slash_Other_10_line_1531_0");
        msgnextloc("* Not for the slide^1, though./%", "obj_npc_room_slash_Other_10_line_1532_0");
    } else {
        msgsetloc(0, "* On second thought.../", "obj_npc_room_slash_Other_10_line_1533_0");
        msgnextloc("* Someone at a party might show a slideshow./%",
                   "obj_npc_room_slash_Other_10_line_1534_0");
    }
}

void zinkat_battle(Self& s) {
    // Both answers are worked out once because the two NPCs below use the same four cases. Plot 64
    // counts as before, 65 does not. With plot 65 and talked 0, before and later are both false,
    // so the third branch is taken.
    const bool later = s.talked >= 1, before = global.plot < 65;
    // kLooks gave out the sprites by place, the hat at x = 299 and the girl at x = 300, so
    // comparing sprites avoids repeating that limit. A sprite renamed in kLooks but not here would
    // leave its NPC without lines.
    if (looks(s, "spr_npc_zapkid_girl")) {
        if (before && !later) {
            msgsetloc(0, "* Have you heard the rumours?/", "obj_npc_room_slash_Other_10_line_1540_0");
            msgnextloc("* They say Queen gets her know-how from the Internet./",
                       "obj_npc_room_slash_Other_10_line_1541_0");
            msgnextloc("* And an outage made her extreme./%",
                       "obj_npc_room_slash_Other_10_line_1542_0");
        } else if (before) {
            msgsetloc(0, "* Me^1? I only care about cute digital cats./",
                      "obj_npc_room_slash_Other_10_line_1543_0");
            msgnextloc("* Meow./%", "obj_npc_room_slash_Other_10_line_1544_0");
        } else if (!later) {
            msgsetloc(0, "* I like cats best^1, but I heard Clikkits are cute./",
                      "obj_npc_room_slash_Other_10_line_1545_0");
            msgnextloc("* Household pests^1? I refuse to believe it./%",
                       "obj_npc_room_slash_Other_10_line_1546_0");
        } else {
            msgsetloc(0, "* Next they'll call mice vermin./%",
                      "obj_npc_room_slash_Other_10_line_1547_0");
        }
    }
    if (looks(s, "spr_npc_zapkid_hat")) {
        if (before && !later) {
            msgsetloc(0, "* A Sunborn^1! How rare./", "obj_npc_room_slash_Other_10_line_1548_0");
            msgnextloc("* Some evil ruler is taking over^1, I hear./",
                       "obj_npc_room_slash_Other_10_line_1549_0");
            msgnextloc("* Me^1? I have no opinion on politics./%",
                       "obj_npc_room_slash_Other_10_line_1550_0");
        } else if (before) {
            msgsetloc(0, "* Talking politics would mean crossing swords./",
                      "obj_npc_room_slash_Other_10_line_1551_0");
            msgnextloc("* And I left my sword at home./%", "obj_npc_room_slash_Other_10_line_1552_0");
        } else if (!later) {
            msgsetloc(0, "* So^1, has Queen taken over the world yet?/%",
                      "obj_npc_room_slash_Other_10_line_1553_0");
        } else {
            msgsetloc(0, "* No^1, don't tell me!/", "obj_npc_room_slash_Other_10_line_1554_0");
            msgnextloc("* Or swords will be crossed./%", "obj_npc_room_slash_Other_10_line_1555_0");
        }
    }
}

void musical_door(Self& s) {
    // No row of kLooks covers this room, so the sprite the instance already has picks the speaker.
    // With a sprite other than the two tested here, no message is set.
    if (looks(s, "spr_npc_zapkid_bandana")) {
        if (s.talked == 0) {
            msgsetloc(0, "* I came looking for the rebels against Queen./",
                      "obj_npc_room_slash_Other_10_line_1560_0");
            msgnextloc("* All I found were overpriced bagels./%",
                       "obj_npc_room_slash_Other_10_line_1561_0");
        } else {
            // The last string of this branch carries the file's one \\m code, so the miniface
            // set-up is called here and nowhere else.
            scr_miniface_init_ruzer();
            msgsetloc(0, "* Why is ring-shaped dough always overpriced?/",
                      "obj_npc_room_slash_Other_10_line_1562_0");
            msgnextloc("* Is it the hole^1? Are you paying for the hole?/",
                       "obj_npc_room_slash_Other_10_line_1563_0");
            msgnextloc("\\m2* The hole is free^1. The ring costs extra./%",
                       "obj_npc_room_slash_Other_10_line_1564_0");
        }
    }
    if (looks(s, "spr_npc_zapkid_static")) {
        const bool first = s.talked == 0;
        // Three stretches of the story: below 60 the road is blocked, from 60 to 64 it is open,
        // and from 65 on the NPC has settled in. The second test needs no lower bound because
        // smaller values were caught above. Plot 62 with talked 0 gives the line about the way
        // being open.
        if (global.plot < 60) {
            if (first) {
                msgsetloc(0, "* I want to go back to the city^1, but the way is blocked./",
                          "obj_npc_room_slash_Other_10_line_1565_0");
                msgnextloc("* I'm no country boy./%", "obj_npc_room_slash_Other_10_line_1566_0");
            } else {
                msgsetloc(0, "* The food out here is so unrefined./%",
                          "obj_npc_room_slash_Other_10_line_1567_0");
            }
        } else if (global.plot < 65) {
            if (first) {
                msgsetloc(0, "* The way to the city is open now./",
                          "obj_npc_room_slash_Other_10_line_1568_0");
                msgnextloc("* ..^1. I think I'll stay a while./%",
                           "obj_npc_room_slash_Other_10_line_1569_0");
            } else {
                msgsetloc(0, "* The green countryside^1, the music^1, the food.../",
                          "obj_npc_room_slash_Other_10_line_1570_0");
                msgnextloc("* It's charming^1, really./%", "obj_npc_room_slash_Other_10_line_1571_0");
            }
        } else if (first) {
            msgsetloc(0, "* I've got used to the countryside./",
                      "obj_npc_room_slash_Other_10_line_1572_0");
            msgnextloc("* Turns out I'm a farm boy at heart./%",
                       "obj_npc_room_slash_Other_10_line_1573_0");
        } else {
            msgsetloc(0, "* I haven't seen a single Clikkit yet./%",
                      "obj_npc_room_slash_Other_10_line_1574_0");
        }
    }
}

void musical_shop(Self& s) {
    if (s.talked == 0) {
        msgsetloc(0, "* I heard this plain shop is the rebel base./",
                  "obj_npc_room_slash_Other_10_line_1580_0");
        msgnextloc("* Not that I'd know how to help./%", "obj_npc_room_slash_Other_10_line_1581_0");
    } else {
        msgsetloc(0, "* I don't want to buy any more bagels./%",
                  "obj_npc_room_slash_Other_10_line_1582_0");
    }
}

void intro_connector(Self& s) {
    // An instance with another sprite leaves without a message. The lines do not depend on talked,
    // so they repeat at each talk.
    if (!looks(s, "spr_npc_zapkid")) return;
    msgsetloc(0, "* You stood up to Queen^1! That was amazing!/",
              "obj_npc_room_slash_Other_10_line_1585_0");
    msgnextloc("* Please^1, free us from her!/%", "obj_npc_room_slash_Other_10_line_1586_0");
}


// Talk rows: a room name and what to run there. The functions above never choose a speaker
// themselves; they are passed to npc::nameless, which runs between the table and them. They are
// local to this file, so a new one stays unused until it gets a row here.
const npc::Block<Self> kBlocks[] = {
    {"room_dw_cyber_keyboard_puzzle_1", [](Self& s) { npc::nameless(s, keyboard_puzzle_1); }},
    {"room_dw_cyber_maze_queenscreen", [](Self& s) { npc::nameless(s, maze_queenscreen); }},
    {"room_dw_cyber_battle_maze_2", [](Self& s) { npc::nameless(s, battle_maze_2); }},
    {"room_dw_cyber_intro_2", [](Self& s) { npc::nameless(s, cyber_intro_2); }},
    {"room_dw_cyber_music_bullet", [](Self& s) { npc::nameless(s, music_bullet); }},
    {"room_dw_cyber_zinkat_battle", [](Self& s) { npc::nameless(s, zinkat_battle); }},
    {"room_dw_cyber_musical_door", [](Self& s) { npc::nameless(s, musical_door); }},
    {"room_dw_cyber_musical_shop", [](Self& s) { npc::nameless(s, musical_shop); }},
    {"room_dw_cyber_intro_connector", [](Self& s) { npc::nameless(s, intro_connector); }},
};
}  // namespace

// Other code reaches the tables through this function and the next. The rest sits in an unnamed
// namespace, which lets other room files reuse names such as kLooks and kBlocks without a clash at
// link time.
void npc_room_looks_cyberfield(obj_npc_room& self) { npc::apply_looks(kLooks, self); }
bool npc_room_lines_cyberfield(obj_npc_room& self) { return npc::run_block(kBlocks, self); }
