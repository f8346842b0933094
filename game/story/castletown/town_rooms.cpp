#include "game/story/castletown/town_rooms.h"

#include "engine/core/room.h"
#include "engine/core/world.h"
#include "game/content/npc/obj_npc_room.h"
#include "game/content/npc/obj_npc_room_animated.h"
#include "game/content/npc/obj_npc_sign.h"
#include "game/core/flags.h"
#include "game/core/interact_states.h"
#include "game/items/recruit_count.h"
#include "game/overworld/doors.h"
#include "game/overworld/markers.h"
#include "game/overworld/room_kit.h"
#include "game/overworld/caterpillar.h"
#include "game/overworld/obj_mainchara.h"
#include "game/state/globals.h"
#include "game/story/castletown/castle_rooms.h"
#include "game/text/msg.h"
#include "game/text/prompts.h"
#include "game/text/speaker.h"
#include "game/util/helpers.h"

VEL_REGISTER(obj_ch2_room_castle_transformed) { story_scene::fields(f); }
VEL_REGISTER(obj_ch2_room_dungeon_2f) { story_scene::fields(f); }
VEL_REGISTER(obj_ch2_castle_tutorial) { story_scene::fields(f); }
VEL_REGISTER(obj_ch2_room_castle_area_1) { story_scene::fields(f); }

// ---- The transformed main street ----

void obj_ch2_room_castle_transformed::create() {
    auto* pillar = eng::instance_create<obj_npc_sign>(640, 265);
    pillar->sprite_index = spr("spr_castle_book_pillar");
    pillar->image_xscale = pillar->image_yscale = 2;
    scr_depth(*pillar);
    if (global.plot >= 200 && global.flag[endingcastle] == 0) con = 0;
    else instance_destroy();
}

void obj_ch2_room_castle_transformed::step() {
    obj_mainchara* p = player();
    if (con == 0 && p && p->y > 1220 && global.interact == interact::free) {
        con = 2;
        take_control();
        scr_speaker("akwen");
        msgsetloc(0, "\\E3* (Vrell,^1 there are so many people to talk to now.)/",
                  "obj_ch2_room_castle_transformed_slash_Step_0_gml_5_0");
        msgnextloc("\\E2* (You don't have to do everything at once.)/",
                   "obj_ch2_room_castle_transformed_slash_Step_0_gml_5_1");
        msgnextloc("\\E0* (Save and take a break whenever you like,^1 okay?)/%",
                   "obj_ch2_room_castle_transformed_slash_Step_0_gml_5_2");
        open_box(1);
        return;
    }
    if (con == 2 && no_box()) {
        global.interact = interact::free;
        global.flag[endingcastle] = 1;
        con = 99;
    }
}

// ---- The dungeon ----

void obj_ch2_room_dungeon_2f::create() {
    con = -1;
    auto talker = [](double x, double y, const char* sprite, double depth) {
        auto* n = eng::instance_create<obj_npc_room>(x, y);
        n->sprite_index = spr(sprite);
        n->depth = depth;
        return n;
    };
    talker(70, 75, "spr_npc_pettiwald", 500000);
    talker(350, 75, "spr_npc_pettiwald", 500000);
    talker(70, 75, "spr_npc_cage_king_castle", 500000 - 10);
    talker(350, 75, "spr_npc_cage_animals_castle", 500000 + 10);
    auto* checkers = eng::instance_create<obj_npc_room_animated>(60, 260);
    checkers->sprite_index = spr("spr_smallcheckers_front");
    scr_depth(*checkers);
    if (global.flag[kingtalk] == 2 || global.plot >= 200) instance_destroy();
}

void obj_ch2_room_dungeon_2f::step() {
    obj_mainchara* p = player();
    if (con == -1 && global.flag[kingtalk] == 1 && p && p->x < x && global.interact == interact::free) {
        global.flag[kingtalk] = 2;
        take_control(1);
        con = 3;
        eng::with<obj_caterpillarchara>([](obj_caterpillarchara& c) {
            c.fun = 1;
            c.sprite_index = c.rsprite;
        });
        scr_speaker("king");
        msgsetloc(0, "* ... one more thing./", "obj_ch2_room_dungeon_2f_slash_Step_0_gml_5_0");
        msgnextloc("* My son.^1 Is he...^1 eating properly?/", "obj_ch2_room_dungeon_2f_slash_Step_0_gml_5_1");
        scr_anyface_next("akwen", "1");
        msgnextloc("* Aww...^1 you do care about him!/", "obj_ch2_room_dungeon_2f_slash_Step_0_gml_5_2");
        scr_anyface_next("zunka", "K");
        msgnextloc("* Okay,^1 we're done talking to this guy./", "obj_ch2_room_dungeon_2f_slash_Step_0_gml_5_3");
        msgnextloc("* Bye./%", "obj_ch2_room_dungeon_2f_slash_Step_0_gml_5_4");
        open_box();
        return;
    }
    if (con == 3 && no_box()) {
        castle_followers_hold(0);
        global.interact = interact::free;
        instance_destroy();
    }
}

// ---- The square ----

namespace {
eng::Instance* resident(double x, double y, const char* sprite, bool animated = false) {
    eng::Instance* n = animated ? static_cast<eng::Instance*>(eng::instance_create<obj_npc_room_animated>(x, y))
                                : static_cast<eng::Instance*>(eng::instance_create<obj_npc_room>(x, y));
    n->sprite_index = spr(sprite);
    scr_depth(*n);
    return n;
}
}  // namespace

void obj_ch2_castle_tutorial::create() {
    const int board = eng::layer_get_id("TILES_Checkboard");
    if (board >= 0) eng::layer_set_visible(board, false);
    if (global.plot < 9) {
        instance_destroy();
        return;
    }
    resident(772, 194, "spr_npc_dever")->image_xscale = -2;
    resident(494, 86, "spr_npc_rozededevo")->image_xscale = -2;
    if (global.plot >= 200) {
        if (board >= 0) eng::layer_set_visible(board, true);
        resident(834, 150, "spr_mannequin_akwen");
        resident(900, 156, "spr_npc_pitchel_blue");
        if (scr_get_total_recruits(2) >= 9) {
            obj_marker* shop = scr_dark_marker(605, 6, spr("spr_castle_shop"));
            scr_depth(*shop);
            block(633, 112, 0.525, 1.5);
            block(710, 120, 1.675, 1.3);
            auto* door = eng::instance_create<obj_doorw_musfade>(shop->x + 35, shop->y + 120);
            door->image_xscale = 4;
            door->image_yscale = 2;
        } else {
            resident(598, 41, "spr_npc_ruzer", true);
            resident(670, 74, "spr_npc_hatguy", true);
            resident(743, 28, "spr_npc_qq", true);
        }
    }
}

// ---- The landing ----

void obj_ch2_room_castle_area_1::create() {
    con = -1;
    if (global.plot <= 7) con = 10;
}

void obj_ch2_room_castle_area_1::step() {
    obj_mainchara* p = player();
    if (con == 10 && global.flag[castlerunsecret] == 0 && global.interact == interact::free && p && p->y <= 40 &&
        p->runcounter <= 5) {
        global.flag[castlerunsecret] = 1;
        take_control();
        scr_speaker("zunka");
        msgsetloc(0, "\\EK* Vrell,^1 are you seriously gonna walk everywhere that slow?/",
                  "obj_ch2_room_castle_area_1_slash_Step_0_gml_5_0");
        msgnextloc("\\E2* We can run,^1 you know./", "obj_ch2_room_castle_area_1_slash_Step_0_gml_5_1");
        scr_anyface_next("no_name", 0);
        msgnextsubloc("* (You remembered something about holding ~1.)/%", scr_get_input_name(5),
                      "obj_ch2_room_castle_area_1_slash_Step_0_gml_5_2");
        open_box();
        con = 11;
        return;
    }
    if (con == 11 && no_box()) {
        global.interact = interact::free;
        con = 12;
    }
}
