// The room NPCs of the dark world's castle town before the rebuild: Zunka waiting by the
// wall of the empty square while Vrell fetches what lies in the old classroom.
#include "game/content/npc/obj_npc_room.h"
#include "game/content/npc/talk_kit.h"
#include "game/core/flags.h"
#include "game/state/globals.h"
#include "game/text/msg.h"
#include "game/text/obj_face.h"
#include "game/text/speaker.h"

namespace {
using Self = obj_npc_room;
// Small faces take their expression as a frame: letters count on from 10.
constexpr double face_h = 17, face_x = 33;

// The row has no position test, so it fits any room NPC in this room; a second one with another
// look would need a test in the middle field.
const npc::LookRule<Self> kLooks[] = {
    {"room_dw_castle_area_2", nullptr, [](Self& s) { s.sprite_index = npc::spr("spr_zunkal_wall_eyes"); }},
};

const npc::Block<Self> kBlocks[] = {
    {"room_dw_castle_area_2",
     [](Self& s) {
         // Set before the first message because all three conversations below open with Zunka.
         scr_speaker("zunka");
         // Tested ahead of talked, so while the flag is 1 this conversation plays at first and
         // later talks alike. The flag is read here, not changed.
         if (npc::flag(velflags::dummyhug) == 1) {
             msgsetloc(0, "\\E0* Hey^1, Vrell^1, why were you hugging a statue of Akwen?/",
                       "obj_npc_room_dw_castle_area_2_zunka_hug_0");
             msgnextloc("\\E1* Like^1, REALLY hugging it./", "obj_npc_room_dw_castle_area_2_zunka_hug_1");
             msgnextloc("\\E2* Is that a light world thing?/", "obj_npc_room_dw_castle_area_2_zunka_hug_2");
             // Slots 0 and 1 are filled ahead of time, and \\f0 and \\f1 in the strings further
             // down call them up. The expression has to be a number here: X is 10 + 23 = 33, H is
             // 10 + 7 = 17.
             scr_smallface(0, eng::Value("akwen"), face_x, eng::Value("mid"), eng::Value("bottom"),
                           stringsetloc("It is not a statue.", "obj_npc_room_dw_castle_area_2_zunka_hug_small_0"));
             scr_smallface(1, eng::Value("zunka"), face_h, eng::Value("mid"), eng::Value("bottom"),
                           stringsetloc("VRELL! HURRY UP!", "obj_npc_room_dw_castle_area_2_zunka_hug_small_1"));
             // A face change applies to the message after it, so it stands directly before that
             // msgnextloc; moved, it would put words under the wrong face. Letters and numbers are
             // both passed as they are.
             scr_anyface_next("akwen", "Q");
             msgnextloc("* Let Vrell do as they like^1.\\f0/", "obj_npc_room_dw_castle_area_2_zunka_hug_3");
             scr_anyface_next("zunka", 0);
             msgnextloc("* ..^1. Whatever you say./", "obj_npc_room_dw_castle_area_2_zunka_hug_4");
             scr_anyface_next("akwen", 1);
             msgnextloc("* Would you like to practise hugging too^1, Zunka?\\f1/%",
                        "obj_npc_room_dw_castle_area_2_zunka_hug_5");
             // Without this return the talked test below would write a second conversation from
             // entry 0 over this one.
             return;
         }
         if (s.talked == 0) {
             msgsetloc(0, "\\E0* So^1, Akwen^1. Are you ever putting your hat back on?/",
                       "obj_npc_room_dw_castle_area_2_zunka_first_0");
             scr_anyface_next("akwen", 1);
             msgnextloc("* When the time is right^1, I will./", "obj_npc_room_dw_castle_area_2_zunka_first_1");
             scr_anyface_next("zunka", "K");
             msgnextloc("* The time for a hat is always right./", "obj_npc_room_dw_castle_area_2_zunka_first_2");
             scr_anyface_next("akwen", 1);
             msgnextloc("* ..^1. I will keep that in mind./", "obj_npc_room_dw_castle_area_2_zunka_first_3");
             // This fills slot 0 for the \\f0 in the last string of the branch, so Akwen's protest
             // comes up together with Zunka's line.
             scr_smallface(0, eng::Value("akwen"), face_h, eng::Value("mid"), eng::Value("bottom"),
                           stringsetloc("I-I am not!", "obj_npc_room_dw_castle_area_2_zunka_first_small_0"));
             scr_anyface_next("zunka", "H");
             msgnextloc("* Ha^1! Look at him^1, he's all red.\\f0/%", "obj_npc_room_dw_castle_area_2_zunka_first_4");
         } else {
             // \\E changes the expression while the same speaker goes on; a change of speaker
             // takes scr_anyface_next.
             msgsetloc(0, "\\E5* Vrell^1, hurry it up^1, would you?/", "obj_npc_room_dw_castle_area_2_zunka_later_0");
             msgnextloc("\\EK* I'm stuck here with Akwen./", "obj_npc_room_dw_castle_area_2_zunka_later_1");
             scr_anyface_next("akwen", "H");
             msgnextloc("* We could crochet team scarves while we wait./",
                        "obj_npc_room_dw_castle_area_2_zunka_later_2");
             scr_anyface_next("zunka", 6);
             msgnextloc("* Crochet..^1. Is that the game with the hammer?/",
                        "obj_npc_room_dw_castle_area_2_zunka_later_3");
             scr_anyface_next("akwen", "J");
             msgnextloc("* ...../", "obj_npc_room_dw_castle_area_2_zunka_later_4");
             scr_anyface_next("zunka", 2);
             msgnextloc("* Fine by me^1, as long as I get the hammer./%",
                        "obj_npc_room_dw_castle_area_2_zunka_later_5");
         }
     }},
};

}  // namespace

void npc_room_looks_darkworld(obj_npc_room& self) { npc::apply_looks(kLooks, self); }

// The result of run_block goes back to the caller unchanged.
bool npc_room_lines_darkworld(obj_npc_room& self) { return npc::run_block(kBlocks, self); }
