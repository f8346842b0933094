// The signs and props of the home town: looks by room, and what reading them shows.
#include "engine/core/world.h"
#include "game/text/dialogue_table.h"
#include "game/content/npc/obj_npc_sign.h"
#include "game/content/npc/talk_kit.h"
#include "game/core/flags.h"
#include "game/state/globals.h"
#include "game/items/items.h"
#include "game/text/msg.h"
#include "game/text/speaker.h"

using npc::looks;
using npc::spr;

namespace {
using Self = obj_npc_sign;

// A flower container's frame and colour phrase by where it stands.
void flower_container(Self& s) {
    s.sprite_index = spr("spr_flowercontainer");
    struct Pick {
        double frame;
        const char* colour;
    };
    Pick p;
    // The middle column, x from 140 to 170, is golden at any height. The columns on either side
    // split by y: at x 200, y 120 fails the test for 110, passes the one for 130 and gets frame 5,
    // orange. At x 100 the same height gives frame 3, blue.
    if (s.x >= 140 && s.x <= 170)
        p = {0, "a golden"};
    else if (s.x > 170)
        p = s.y <= 110   ? Pick{1, "a yellow"}
            : s.y <= 130 ? Pick{5, "an orange"}
                         : Pick{6, "a green"};
    else
        p = s.y <= 110 ? Pick{2, "a cyan"} : s.y <= 130 ? Pick{3, "a blue"} : Pick{4, "a purple"};
    s.num = p.frame;
    s.image_index = p.frame;
    s.colortxt = p.colour;
}

// Each row holds a room name, an optional test and the change to make. A null test means that
// position does not matter and the row fits any sign in that room.
const npc::LookRule<Self> kLooks[] = {
    {"room_flowershop_2f", nullptr, flower_container},
    {"room_town_north", nullptr,
     [](Self& s) {
         s.sprite_index = spr("spr_npc_ogmundtruck");
         s.setdepth = 0;
         s.depth = 100000;
     }},
    {"room_beach", nullptr, [](Self& s) { s.sprite_index = spr("spr_npc_beachtable"); }},
    {"room_town_vrellyard", nullptr, [](Self& s) { s.sprite_index = spr("spr_ylvcar_u"); }},
    {"room_lw_police", [](const Self& s) { return s.x > 180 && s.y > 50; },
     [](Self& s) {
         // The second test replaces this sprite for the prisoner further right: x 200 keeps the
         // first one, x 240 ends with the other. A sign that fails the row's own test, such as one
         // at x 150, is left with the sprite it had.
         s.sprite_index = spr("spr_npc_prisoner_dog_eye");
         if (s.x > 230) s.sprite_index = spr("spr_npc_prisoner_dog_tandle");
     }},
};

// Dogs are told apart by sprite, not position, so this must list each dog sprite the looks table
// can give. One left out would get the desk lines in the police room and would miss the shared
// read mark.
bool is_dog(const Self& s) {
    return looks(s, "spr_npc_prisoner_dog_eye") || looks(s, "spr_npc_prisoner_dog_tandle");
}

using npc::by_id;

// Each block reports whether it handed the talk to someone else.
const npc::Block<Self, SignEnd> kBlocks[] = {
    {"room_flowershop_2f",
     [](Self& s) {
         if (looks(s, "spr_flowercontainer"))
             msgsetsubloc(0, "* (~1 flower^1, kept safe behind the glass.)/%", s.colortxt,
                          "obj_npc_sign_slash_Other_10_line_10_0");
         return SignEnd::box;
     }},
    {"room_town_north",
     [](Self& s) {
         // The two x ranges do not meet, so at most one of them sets a message. From 1300 to 1440,
         // or at 1200 and below, neither does and the message stays as it was before this block.
         if (s.x > 1440) {
             // In these talks a message ends in / when another follows and in /% when it is the
             // last, so a line added at the end has to take over the % mark.
             msgsetloc(0, "* (It's your father's truck.)/",
                       "obj_npc_sign_slash_Other_10_line_20_0");
             msgnextloc("* (The cab is stuffed with papers and music discs.)/%",
                        "obj_npc_sign_slash_Other_10_line_21_0");
         }
         if (s.x > 1200 && s.x < 1300) {
             scr_speaker("no_name");
             msgsetloc(0, "* (CLOSED^1, says the sign.)/%",
                       "obj_npc_sign_slash_Other_10_line_22_0");
         }
         return SignEnd::box;
     }},
    {"room_beach",
     [](Self&) {
         scr_speaker("no_name");
         msgsetloc(0, "* (A metal picnic table^1, full of little holes.)/",
                   "obj_npc_sign_slash_Other_10_line_30_0");
         // The face change sits between the two messages because it belongs to the second: the
         // first is narration, and Zunka speaks only from here on.
         scr_anyface_next("zunka", "K");
         msgnextloc("* My fingers are way too thick for these holes./%",
                    "obj_npc_sign_slash_Other_10_line_31_0");
         return SignEnd::box;
     }},
    {"room_town_vrellyard",
     [](Self&) {
         msgsetloc(0, "* (It's your mother's van.)/%", "obj_npc_sign_slash_Other_10_line_40_0");
         return SignEnd::box;
     }},
    {"room_town_south",
     [](Self& s) {
         // The looks table has no row for this room, so the sprite tested here does not come from
         // there. The item check chooses between two whole dialogue entries, 1157 when it succeeds
         // and 1028 when it does not.
         if (looks(s, "spr_ovkind")) by_id(s, scr_litemcheck(s, 10) ? 1157 : 1028);
         if (looks(s, "spr_npc_ovkin_bike_broken")) {
             scr_speaker("no_name");
             msgsetloc(0, "* (A battered bike.)/", "obj_npc_sign_slash_Other_10_line_50_0");
             msgnextloc("* (Even its horn looks sad.)/%", "obj_npc_sign_slash_Other_10_line_51_0");
         }
         return SignEnd::box;
     }},
    {"room_lw_police",
     [](Self& s) {
         if (is_dog(s)) {
             if (s.read == 0) {
                 msgsetloc(0, "* Psst^1. Hey^1. We're the Burglar Bunch./",
                           "obj_npc_sign_slash_Other_10_line_60_0");
                 msgnextloc("* The most feared gang of dogs in town./",
                            "obj_npc_sign_slash_Other_10_line_61_0");
                 msgnextloc("* We planned a holiday break-in^1. The big one./",
                            "obj_npc_sign_slash_Other_10_line_62_0");
                 msgnextloc("* But then the house had a cat./",
                            "obj_npc_sign_slash_Other_10_line_63_0");
                 msgnextloc("* We ran.^1 We ran so fast./",
                            "obj_npc_sign_slash_Other_10_line_64_0");
                 msgnextloc("* Right into the arms of the officer./",
                            "obj_npc_sign_slash_Other_10_line_65_0");
                 msgnextloc("* Now we live here./", "obj_npc_sign_slash_Other_10_line_66_0");
                 msgnextloc("* The ghost brings us treats^1. It's honestly not bad./%",
                            "obj_npc_sign_slash_Other_10_line_67_0");
                 // Marks every dog as read, the one talking included, so that once either has told
                 // the story they all give the short line. The is_dog test keeps the other signs
                 // in the room from being marked.
                 eng::with<obj_npc_sign>([](obj_npc_sign& d) {
                     if (is_dog(d)) d.read = 1;
                 });
             } else {
                 scr_speaker("no_name");
                 msgsetloc(0, "* Free the dogs!^1 Treats for all!/%",
                           "obj_npc_sign_slash_Other_10_line_68_0");
             }
         } else if (npc::player_y() < 115) {
             // This branch turns on where the player stands, not on the sign: from y 100 Azkara
             // complains about visitors behind the desk, while from y 115 or more the talk goes to
             // entry 1024.
             scr_speaker("azkara");
             msgsetloc(0, "\\E1* Hey.^1 Come around to the front of the desk./",
                       "obj_npc_sign_slash_Other_10_line_69_0");
             msgnextloc("\\E2* I don't take visitors from behind./%",
                        "obj_npc_sign_slash_Other_10_line_70_0");
         } else {
             by_id(s, 1024);
         }
         return SignEnd::box;
     }},
    {"room_ylvhouse",
     [](Self& s) {
         if (looks(s, "spr_zunka_walk_up_lw")) {
             // Both branches below open with Zunka, so the speaker is set once before the choice;
             // later changes of speaker go through scr_anyface_next.
             scr_speaker("zunka");
             if (s.read == 0) {
                 msgsetloc(0, "\\EK* Hey^1, what are all these weird shapes in the cupboard?/",
                           "obj_npc_sign_slash_Other_10_line_80_0");
                 msgnextloc("\\EK* Stars^1, bells^1, a little guy.../",
                            "obj_npc_sign_slash_Other_10_line_81_0");
                 scr_anyface_next("ylvane", 4);
                 msgnextloc("* Those are cookie cutters^1, Zunka./",
                            "obj_npc_sign_slash_Other_10_line_82_0");
                 msgnextloc("\\E0* For gingerbread./", "obj_npc_sign_slash_Other_10_line_83_0");
                 scr_anyface_next("zunka", "A");
                 msgnextloc("* Gingerbread people^1? That's kind of dark./%",
                            "obj_npc_sign_slash_Other_10_line_84_0");
             } else {
                 msgsetloc(0, "\\E0* I bet Ivrana would like.../",
                           "obj_npc_sign_slash_Other_10_line_85_0");
                 scr_anyface_next("ylvane", 0);
                 msgnextloc("* Would like what^1, dear?/", "obj_npc_sign_slash_Other_10_line_86_0");
                 scr_anyface_next("zunka", "K");
                 msgnextloc("* N-nothing^1! Cookies^1! I said cookies!/%",
                            "obj_npc_sign_slash_Other_10_line_87_0");
             }
         }
         // An instance shows one sprite at a time, so this test and the one above cannot both
         // match, and one talk does not overwrite the other.
         if (looks(s, "spr_ylvane_qx")) {
             scr_speaker("ylvane");
             if (s.read == 0) {
                 msgsetloc(0, "\\E0* Zunka^1, is that the sugar jar in your hand?/",
                           "obj_npc_sign_slash_Other_10_line_88_0");
                 scr_anyface_next("zunka", 0);
                 msgnextloc("* What^1? No./", "obj_npc_sign_slash_Other_10_line_89_0");
                 msgnextloc("\\EC* ..^1. Maybe./", "obj_npc_sign_slash_Other_10_line_90_0");
                 scr_anyface_next("ylvane", 1);
                 msgnextloc("* In my kitchen^1, we wash our hands first./",
                            "obj_npc_sign_slash_Other_10_line_91_0");
                 scr_anyface_next("zunka", "G");
                 msgnextloc("* Before eating sugar?/", "obj_npc_sign_slash_Other_10_line_92_0");
                 scr_anyface_next("ylvane", 4);
                 msgnextloc("* Before touching anything at all./",
                            "obj_npc_sign_slash_Other_10_line_93_0");
                 scr_anyface_next("zunka", 3);
                 msgnextloc("* Your kitchen has a lot of rules./%",
                            "obj_npc_sign_slash_Other_10_line_94_0");
             } else {
                 msgsetloc(0, "\\E1* No snacking on unwashed ingredients^1, my child./",
                           "obj_npc_sign_slash_Other_10_line_95_0");
                 scr_anyface_next("zunka", 2);
                 msgnextloc("* Don't worry^1, I'll do the snacking for them./%",
                            "obj_npc_sign_slash_Other_10_line_96_0");
             }
         }
         return SignEnd::box;
     }},
    {"room_lw_computer_lab",
     [](Self&) {
         scr_speaker("no_name");
         msgsetloc(0, "* (They're fast asleep at the keyboard.)/%",
                   "obj_npc_sign_slash_Other_10_line_100_0");
         return SignEnd::box;
     }},
};
}  // namespace

// Has to run before npc_sign_lines_lightworld: the talk blocks recognise containers and dogs by
// the sprites set here, and the flower line needs its colour phrase.
void npc_sign_looks_lightworld(obj_npc_sign& self) { npc::apply_looks(kLooks, self); }

SignEnd npc_sign_lines_lightworld(obj_npc_sign& self) {
    // The starting value covers a room with no block. The blocks in this table return box as well,
    // so the result is box on either path.
    SignEnd end = SignEnd::box;
    npc::run_block(kBlocks, self, end);
    return end;
}
