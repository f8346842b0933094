/*
 * Gives a figure four direction sprites and a resting direction by room and position, and picks
 * its words by room when it is spoken to. Creation fills in defaults, lets the look rules change
 * them, and only then settles direction, height and depth. A talk works the same way: default text
 * settings and a default line come first, a room block may replace them, and the box opens last.
 * Blocks pass their choices on through the global text settings and the message list, so they must
 * finish before the box opens.
 */
#include "game/content/npc/obj_npc_facing.h"

#include "game/text/dialogue_table.h"
#include "game/content/npc/looks_darkworld.h"
#include "game/content/npc/talk_kit.h"
#include "game/core/flags.h"
#include "game/state/globals.h"
#include "game/core/interact_states.h"
#include "game/core/user_events.h"
#include "game/text/msg.h"
#include "game/text/speaker.h"
#include "game/util/helpers.h"

// Only the two direction numbers change here, no sprite. The look rules can call it freely because
// create runs scr_npcdir after them.
void rest(obj_npc_facing& s, double f) {
    s.facing = f;
    s.dfacing = f;
}

VEL_REGISTER(obj_npc_facing) { talking_character::fields(f); }

using npc::spr;

namespace {
using Self = obj_npc_facing;

void ovkin(Self& s) {
    s.set_sprites("spr_ovkin_walk_down", "spr_ovkin_walk_right", "spr_ovkin_walk_up",
                  "spr_ovkin_walk_left");
}
void ogmund(Self& s) {
    s.set_sprites("spr_ogmund_walk_down", "spr_ogmund_walk_right", "spr_ogmund_walk_up",
                  "spr_ogmund_walk_left");
}
// Tests the stored down sprite rather than the one on screen, so the answer stays the same
// whichever way the figure is turned.
bool is_ovkin(const Self& s) { return s.dtsprite == spr("spr_ovkin_walk_down"); }

// The classroom rows overlap and depend on table order, with later rows overriding earlier ones. A
// figure at x 100, y 220 fits the row for y above 172 and then the one for y above 212, and must
// end with the second set. At exactly y 172 no seat row fits and the default sprites from create
// remain.
const npc::LookRule<Self> kLooks[] = {
    {"room_ovkinclass", nullptr, [](Self& s) { rest(s, 2); }},
    {"room_ovkinclass", [](const Self& s) { return s.y < 172 && s.x <= 120; },
     [](Self& s) {
         s.set_sprites("spr_ivrana_walk_down_lw", "spr_ivrana_walk_right_lw",
                       "spr_ivrana_walk_up_lw", "spr_ivrana_walk_left_lw");
     }},
    {"room_ovkinclass", [](const Self& s) { return s.y < 172 && s.x > 120; },
     [](Self& s) {
         // Down and up share one sprite, so only a turn to the side changes the picture.
         s.set_sprites("spr_npc_ulwick_desk_back", "spr_npc_ulwick_desk_r",
                       "spr_npc_ulwick_desk_back", "spr_npc_ulwick_desk_l");
     }},
    {"room_ovkinclass", [](const Self& s) { return s.y > 172 && s.x <= 120; },
     [](Self& s) {
         s.set_sprites("spr_npc_dwyla_desk", "spr_npc_dwyla_desk", "spr_npc_dwyla_desk",
                       "spr_npc_dwyla_desk");
     }},
    {"room_ovkinclass", [](const Self& s) { return s.y > 172 && s.x > 120; },
     [](Self& s) {
         s.set_sprites("spr_npc_classmate_a", "spr_npc_classmate_a_r", "spr_npc_classmate_a",
                       "spr_npc_classmate_a_l");
     }},
    {"room_ovkinclass", [](const Self& s) { return s.y > 212 && s.x <= 120; },
     [](Self& s) {
         s.set_sprites("spr_npc_wexmoor_desk", "spr_npc_wexmoor_desk_r", "spr_npc_wexmoor_desk",
                       "spr_npc_wexmoor_desk_l");
     }},
    {"room_ovkinclass", [](const Self& s) { return s.y > 212 && s.x > 120; },
     [](Self& s) {
         s.set_sprites("spr_npc_classmate_b", "spr_npc_classmate_b_r", "spr_npc_classmate_b",
                       "spr_npc_classmate_b_l");
     }},
    {"room_ovkinclass", [](const Self& s) { return s.y < 100; },
     [](Self& s) {
         ovkin(s);
         // Replaces the direction 2 that the first classroom row gives to everyone in the room.
         rest(s, 0);
     }},
    {"room_flowershop_1f", nullptr,
     [](Self& s) {
         ogmund(s);
         rest(s, 0);
     }},
    {"room_flowershop_2f", nullptr,
     [](Self& s) {
         ogmund(s);
         rest(s, 2);
     }},
    {"room_ovkinalley", nullptr,
     [](Self& s) {
         ovkin(s);
         rest(s, 3);
     }},
    {"room_town_mid", nullptr,
     [](Self& s) {
         s.set_sprites("spr_wibb_d", "spr_wibb_r", "spr_wibb_u", "spr_wibb_l");
         rest(s, 0);
     }},
    {"room_town_north", nullptr, [](Self& s) { s.instance_destroy(); }},
};

// Overrides the defaults that talk has just written. It works only from inside a block, before the
// box is opened.
void portrait(double fc, double fe, double typer) {
    global.fc = fc;
    global.fe = fe;
    global.typer = typer;
}

const npc::Block<Self> kBlocks[] = {
    {"room_ovkinclass",
     [](Self& s) {
         // The other classroom figures leave here with nothing set, so they speak the default line
         // that talk prepared.
         if (!is_ovkin(s)) return;
         if (s.talked == 0) {
             global.msc = 1000;
             scr_text(s, 1000);
         } else {
             scr_speaker("ovkin");
             msgsetloc(0, "\\E0* Do try to sleep well tonight^1, Vrell./%",
                       "obj_npc_facing_slash_Other_10_line_10_0");
         }
     }},
    {"room_flowershop_1f",
     [](Self& s) {
         portrait(10, 1, 18);
         if (s.talked == 0) {
             msgsetloc(0, "\\E1* Once Caspen is home^1, let's all go to the diner./",
                       "obj_npc_facing_slash_Other_10_line_20_0");
             msgnextloc("\\E3* Like we used to^1. The whole family./",
                        "obj_npc_facing_slash_Other_10_line_21_0");
             msgnextloc("\\E0* Your mother too^1, if she'd like./",
                        "obj_npc_facing_slash_Other_10_line_22_0");
             msgnextloc("\\E6* I'd even let you order dessert first./",
                        "obj_npc_facing_slash_Other_10_line_23_0");
             msgnextloc("\\E0* ..^1. Well^1, think about it./%",
                        "obj_npc_facing_slash_Other_10_line_24_0");
         } else {
             msgsetloc(0, "\\E1* Want to go for a drive sometime?/",
                       "obj_npc_facing_slash_Other_10_line_25_0");
             msgnextloc("\\E2* Around town in the truck^1, windows down./%",
                        "obj_npc_facing_slash_Other_10_line_26_0");
         }
     }},
    {"room_flowershop_2f",
     [](Self&) {
         portrait(10, 2, 18);
         msgsetloc(0, "\\E2* Flowers have a hard time in this weather./",
                   "obj_npc_facing_slash_Other_10_line_30_0");
         msgnextloc("\\E0* But they hang in there^1. Like us./%",
                    "obj_npc_facing_slash_Other_10_line_31_0");
     }},
    {"room_ovkinalley",
     [](Self& s) {
         portrait(11, 0, 20);
         global.msc = 285;
         scr_text(s, 285);
     }},
    {"room_town_mid",
     [](Self& s) {
         // talk copies image_speed into remanimspeed after the block, so this 0 takes the place of
         // the usual 0.1 or 0.2.
         s.image_speed = 0;
         s.image_index = 0;
         portrait(6, 0, 14);
         const double id = npc::flag(velflags::grocertalk) >= 1 ? 371 : 370;
         global.msc = id;
         scr_text(s, id);
         npc::poke("obj_town_event", "con", 70);
     }},
};
}  // namespace

void obj_npc_facing::set_sprites(const char* d, const char* r, const char* u, const char* l) {
    dtsprite = spr(d);
    rtsprite = spr(r);
    utsprite = spr(u);
    ltsprite = spr(l);
}

void obj_npc_facing::create() {
    set_sprites("spr_ylvane_walk_down", "spr_ylvane_walk_right", "spr_ylvane_walk_up",
                "spr_ylvane_walk_left");
    facing = 0;
    dfacing = 0;
    myinteract = 0;
    talked = 0;
    normalanim = 1;
    remanimspeed = 0;
    lifetimer = 0;
    extflag = 0;
    image_speed = 0;
    image_index = 0;
    if (global.darkzone == 1) {
        image_xscale = 2;
        image_yscale = 2;
    }
    npc::apply_looks(kLooks, *this);
    if (is_alive()) npc_facing_looks_darkworld(*this);
    // A look rule may destroy the instance, as the room_town_north row does; nothing below should
    // then touch it.
    if (!is_alive()) return;
    scr_npcdir(*this);
    // Comes after the looks because the height is that of the chosen sprite: y 200 with a height
    // of 40 becomes 160. The mark below is set even when the plot is past 12 and nothing moved,
    // which keeps room_start from shifting the figure later. Depth is worked out last, once y is
    // final.
    if (global.plot <= 12) y -= sprite_height();
    sprite_height_adjusted = 1;
    scr_depth(*this);
}

void obj_npc_facing::begin_step() {
    lifetimer += 1;
    talking_character::begin_step();
}

// Shifts the figure only if the mark has been put back to 0 after creation, and sets it again so
// that the shift happens once.
void obj_npc_facing::room_start() {
    if (sprite_height_adjusted == 0) {
        y -= sprite_height();
        sprite_height_adjusted = 1;
    }
}

void obj_npc_facing::talk() {
    global.msc = 0;
    global.typer = global.darkzone == 1 ? 6 : 5;
    global.fc = 0;
    global.fe = 0;
    global.interact = interact::scene;
    image_speed = global.darkzone == 1 ? 0.1 : 0.2;
    msgsetloc(0, "* Is that a mark on your face^1, dear^1? Oh^1, never mind./%",
              "obj_npc_facing_slash_Other_10_line_1_0");
    // The dark-world lines are tried only when no block here covers the room. The result is
    // dropped on purpose of the short circuit alone; if neither side has a block, the default line
    // stands.
    npc::run_block(kBlocks, *this) || npc_facing_lines_darkworld(*this);
    remanimspeed = image_speed;
    myinteract = 3;
    mydialoguer = ow_open_dialogue();
    // Raised after the block has run, so the blocks see 0 during the first talk.
    talked += 1;
}

void obj_npc_facing::user_event(int n) {
    if (n == uev::interactable::talk) talk();
}
