// The looks that signs, animated NPCs, facing NPCs and examine zones take in the dark
// world's rooms when they are created.
#include "game/content/npc/looks_darkworld.h"

#include "engine/core/world.h"
#include "game/content/npc/talk_kit.h"
#include "game/core/flags.h"
#include "game/state/globals.h"
#include "game/items/items.h"
#include "game/overworld/doors.h"
#include "game/overworld/markers.h"
#include "game/overworld/obj_mainchara.h"
#include "game/util/helpers.h"

using npc::flag;
using npc::spr;

namespace {
// Dresses the talkables by running a table of rules for each of their four types through
// npc::apply_looks. A rule names a room, may add a test that picks instances by position or story
// state, and has an action that sets the look or place, or destroys the instance. Story progress
// is read when the rule runs, so a flag that changes later doesn't restyle an instance by itself.
// Because an action can destroy its instance, zone_looks_darkworld checks is_alive before it goes
// on.
bool sideb_at_least(double progress) {
    return flag(velflags::sidebfailed) == 0 && flag(velflags::sidebprogress) >= progress;
}

const npc::LookRule<obj_npc_sign> kSigns[] = {
    {"room_dw_city_traffic_2", nullptr,
     [](obj_npc_sign& s) { s.sprite_index = spr("spr_npc_zipcoil"); }},
    {"room_dw_city_queen_drunk", nullptr,
     [](obj_npc_sign& s) {
         s.sprite_index = spr(global.plot >= 75 ? "spr_alley_boxes_fewer" : "spr_alley_boxes");
     }},
    {"room_dw_city_big_3", nullptr,
     [](obj_npc_sign& s) {
         // The mannequin goes once the player has its dress.
         if (scr_armorcheck_inventory(s, 16) || scr_armorcheck_equipped(1, 16) > 0)
             return s.instance_destroy();
         // Reached when armour 16 is neither carried nor worn. Both places are checked because
         // putting the dress on would otherwise bring the mannequin back.
         s.sprite_index = spr("spr_mannequin_dress");
     }},
    {"room_dw_mansion_acid_tunnel", nullptr,
     [](obj_npc_sign& s) { s.sprite_index = spr("spr_dw_mansion_lever"); }},
    // The notice about the mice hangs on the basement's kind of plaque.
    {"room_dw_mansion_mouseLottery", nullptr,
     [](obj_npc_sign& s) {
         s.sprite_index = spr("spr_basement_plaque");
         s.visible = true;
         scr_depth(s);
     }},
    {"room_dw_mansion_entrance", [](const obj_npc_sign& s) { return s.x < 340; },
     [](obj_npc_sign& s) {
         s.sprite_index = spr("spr_fyxel_petrified");
         s.image_speed = 0;
         s.depth = 880000;
         s.setdepth = 0;
         // With no failure, progress 7 keeps the figure and 6 removes it; a failed run removes it
         // at whatever progress. Being last, the removal needs no return: nothing in this rule
         // touches the sign after it.
         if (!sideb_at_least(7)) s.instance_destroy();
     }},
    {"room_dw_cyber_teacup_final", nullptr,
     [](obj_npc_sign& s) {
         s.sprite_index = spr("spr_npc_zipcoil");
         s.image_speed = 0;
     }},
    {"room_dw_mansion_east_2f_transformed_new", nullptr,
     [](obj_npc_sign& s) { s.sprite_index = spr("spr_dw_mansion_door_sign"); }},
    // The right bookcase of the 4F corridor, read through the room's controller.
    {"room_dw_mansion_east_4f_b", [](const obj_npc_sign& s) { return s.x > 800; },
     [](obj_npc_sign& s) { s.sprite_index = spr("spr_dw_mansion_bookcase"); }},
    {"room_dw_cyber_maze_queenscreen",
     [](const obj_npc_sign& s) { return s.x == 945 && s.y == 495; },
     [](obj_npc_sign& s) {
         // The test compares both coordinates exactly, so moving this sign by a pixel in the room
         // ends the match and it loses the spinning disk.
         s.sprite_index = spr("spr_npc_spinning_disk");
         s.image_speed = 0.25;
         scr_depth(s);
     }},
    {"room_dw_cyber_post_music_boss_slide", nullptr,
     [](obj_npc_sign& s) {
         s.sprite_index = spr("spr_cyber_broken_camera");
         if (global.plot < 150) s.instance_destroy();
     }},
    {"room_dw_city_clikkit", nullptr,
     [](obj_npc_sign& s) {
         s.image_xscale = 2;
         s.image_yscale = 2;
         s.sprite_index = spr("spr_manhole");
         s.image_speed = 0;
         s.setdepth = 0;
         s.depth = 8999999;
         // Frame 1 needs progress above 5 and no failure: 5 gives frame 0, 6 gives frame 1, and 6
         // with the failure flag set gives 0 again.
         s.image_index =
             flag(velflags::sidebprogress) > 5 && flag(velflags::sidebfailed) == 0 ? 1 : 0;
     }},
    {"room_dw_cyber_zinkat_battle", nullptr,
     [](obj_npc_sign& s) { s.sprite_index = spr("spr_losingrecruits"); }},
};

const npc::LookRule<obj_npc_room_animated> kAnimated[] = {
    {"room_dw_akwen_castle_1f", nullptr,
     [](obj_npc_room_animated& a) { a.sprite_index = spr("spr_castle_cauldron"); }},
    {"room_dw_akwen_castle_front",
     [](const obj_npc_room_animated& a) { return a.x >= 550 && a.x <= 650; },
     [](obj_npc_room_animated& a) {
         if (global.plot < 200) return a.instance_destroy();
         a.sprite_index = spr("spr_npc_rezeru");
         a.x = 590;
         a.y = 240;
     }},
    {"room_dw_city_roadblock", nullptr,
     [](obj_npc_room_animated& a) {
         a.sprite_index = spr("spr_npc_tuxlet_sweep");
         a.image_speed = 0.1;
     }},
    {"room_dw_mansion_b_east_b", nullptr,
     [](obj_npc_room_animated& a) {
         // The shine marks the disk until it is taken.
         if (scr_keyitemcheck(a, 10) || flag(velflags::salesmanprogress) >= 7)
             return a.instance_destroy();
         a.sprite_index = spr("spr_shine");
     }},
};

// The four names go in the order down, right, up, left, here and in the two helpers below; a
// swapped pair would have the figure face the wrong way.
void akwen(obj_npc_facing& f) {
    f.set_sprites("spr_akwen_walk_down_hat", "spr_akwen_walk_right_hat", "spr_akwen_walk_up_hat",
                  "spr_akwen_walk_left_hat");
}
void zunka(obj_npc_facing& f) {
    f.set_sprites("spr_zunka_walk_down_dw", "spr_zunka_walk_right_dw", "spr_zunka_walk_up_dw",
                  "spr_zunka_walk_left_dw");
}
void queen(obj_npc_facing& f) {
    f.set_sprites("spr_queen_walk_down", "spr_queen_walk_right", "spr_queen_walk_up",
                  "spr_queen_walk_left");
}

// The boxing room has three rows that split its figures by x at 310 and 438: 300 becomes Akwen,
// 400 Zunka and 500 the Queen. The tests are strict on both sides, so they don't overlap and no
// figure is dressed twice; one placed exactly on 310 or 438 matches none of them.
const npc::LookRule<obj_npc_facing> kFacing[] = {
    {"room_dw_castle_area_2", nullptr,
     [](obj_npc_facing& f) {
         akwen(f);
         rest(f, 0);
     }},
    {"room_dw_cyber_queen_boxing", [](const obj_npc_facing& f) { return f.x < 310; },
     [](obj_npc_facing& f) {
         akwen(f);
         rest(f, 2);
     }},
    {"room_dw_cyber_queen_boxing", [](const obj_npc_facing& f) { return f.x > 310 && f.x < 438; },
     [](obj_npc_facing& f) {
         zunka(f);
         rest(f, 2);
     }},
    {"room_dw_cyber_queen_boxing", [](const obj_npc_facing& f) { return f.x > 438; },
     [](obj_npc_facing& f) {
         queen(f);
         rest(f, 3);
     }},
    {"room_dw_akwen_castle_2f", nullptr,
     [](obj_npc_facing& f) {
         queen(f);
         rest(f, 2);
     }},
};

const npc::LookRule<obj_readable_room1> kZones[] = {
    {"room_dw_city_jubbert_shop_exterior", nullptr,
     [](obj_readable_room1& z) {
         // A visit to the shop turns the zone into a door; until then the zone stays and a solid
         // is put near it. The row has no test, so with two zones in the room it would create two
         // doors or two solids.
         if (flag(velflags::salesmanshopvisit) >= 1) {
             if (eng::Instance* d = eng::instance_create("obj_doorw_musfade", 275, 200)) {
                 d->image_xscale = 4.5;
                 d->image_yscale = 4.5;
             }
             return z.instance_destroy();
         }
         eng::instance_create<obj_soliddark>(241, 257)->image_xscale = 4;
     }},
    {"room_dw_cyber_keyboard_puzzle_1", [](const obj_readable_room1&) { return global.plot < 70; },
     [](obj_readable_room1& z) { z.instance_destroy(); }},
    {"room_dw_mansion_east_1f_a", nullptr,
     [](obj_readable_room1& z) {
         z.sprite_index = spr("spr_basement_plaque");
         z.visible = true;
         scr_depth(z);
     }},
    {"room_dw_mansion_sunborn_hallway",
     [](const obj_readable_room1& z) {
         return flag(velflags::shovelpile) == 1 && z.x > 220 && z.x < 230;
     },
     [](obj_readable_room1& z) { z.instance_destroy(); }},
    {"room_dw_mansion_east_2f_transformed_new", nullptr,
     [](obj_readable_room1& z) { z.visible = false; }},
    {"room_dw_mansion_east_1f_e",
     [](const obj_readable_room1& z) { return flag(velflags::hackerwig) == 1 && z.y < 170; },
     [](obj_readable_room1& z) { z.instance_destroy(); }},
};

// The zone itself isn't used: the plaque is a separate marker at a fixed spot, the same in the
// three bulb rooms. It is made once per call, so a second zone in such a room would bring a second
// plaque.
void bulb_plaque(obj_readable_room1&) {
    if (auto* m = scr_dark_marker(115, 110, spr("spr_darkbulb_plaque"))) scr_depth(*m);
}
}  // namespace

void npc_sign_looks_darkworld(obj_npc_sign& self) { npc::apply_looks(kSigns, self); }
void npc_animated_looks_darkworld(obj_npc_room_animated& self) {
    npc::apply_looks(kAnimated, self);
}
void npc_facing_looks_darkworld(obj_npc_facing& self) { npc::apply_looks(kFacing, self); }

void zone_looks_darkworld(obj_readable_room1& self) {
    npc::apply_looks(kZones, self);
    // A rule may just have destroyed the zone, and a destroyed zone mustn't leave a plaque behind.
    // No row of kZones names a bulb room, so this starts to matter once one does.
    if (!self.is_alive()) return;
    for (const char* r :
         {"room_dw_mansion_darkbulb_1", "room_dw_mansion_darkbulb_2", "room_dw_mansion_darkbulb_3"})
        if (npc::in_room(r)) bulb_plaque(self);
}

bool zone_sorts_its_depth() {
    return npc::in_room("room_dw_mansion_potBalance") || npc::in_room("room_dw_mansion_east_2f_c");
}
