// The census of what people, props and examinable things say where they stand (the home town,
// the school and the hospital, the castle town, the cyber field, the city and the mansion: their
// talkers, facing people, signs and examine texts), a row for each line of their tables:
// entering the shipped room at the story state the row names, the thing stands there (room file,
// set-up or scene), a spot a walk from the room's arrivals reaches lets the player's own search
// box find it, and confirm pressed there shows the row's line (not the default) and does what the
// row does; where a thing's table gives a later talk words of its own, it is talked to again and
// says them. A row that cannot be met on foot stands with its reason; one met on foot and still
// listed fails, so the list shrinks.
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <set>
#include <sstream>

#include "engine/base/paths.h"
#include "engine/core/collision.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "game/content/npc/obj_npc_facing.h"
#include "game/content/npc/obj_npc_room.h"
#include "game/content/npc/obj_npc_room_animated.h"
#include "game/content/npc/obj_npc_sign.h"
#include "game/content/npc/obj_readable_room1.h"
#include "game/core/flags.h"
#include "game/overworld/doors.h"
#include "game/overworld/markers.h"
#include "talk_fixture.h"
#include "tests/game/overworld/world_check.h"

using namespace npc_test;
using namespace velflags;

namespace talk_census {

// An end left open in a Pick. It stands far outside the coordinates the rows use, so the untouched
// bounds -kAny < x <= kAny let every thing through, and xin(1260, kAny) means "right of 1260,
// however far". An infinite or very large stray position is the one thing the bounds would drop.
constexpr double kAny = 1e9;

// Which of the room's things a row belongs to: its look, its tag, its place (lo < x <= hi,
// and the same for y).
struct Pick {
    // Name of the sprite the thing must be showing when the row meets it, after the room's set-up
    // and any entry scene have run. Null leaves the look untested. A look is matched on the
    // current sprite_index, so a row stops finding its thing if the room gives it another picture
    // at that plot.
    const char* look = nullptr;
    // Compared with the thing's "extflag" field, whole and case for case, and only if that field
    // holds a string. It tells apart things that share a type and a look, such as the "left" and
    // "right" talkers of the roadblock room. Null leaves it untested.
    const char* tag = nullptr;
    // The low end is shut out and the high end let in, so ranges that share a border split a row
    // of things without overlap. The kitchen uses 540 to 660, 660 to 780 and 780 on: a thing at x
    // 660 belongs to the first range, one at 660.5 to the second. The bounds are tested against
    // the instance's x and y, not against its picture or its collision box.
    double xlo = -kAny, xhi = kAny, ylo = -kAny, yhi = kAny;
    // When set, meet() looks up this type and leaves the row's kind out of the search; the kind is
    // then used for nothing but the row's name in the report.
    const char* type = nullptr;  // a talkable of its own kind, instead of the row's
};
// This helper and those below fill Pick by position: look, tag, xlo, xhi, ylo, yhi, type. The
// table also writes some Picks out by hand in that order, as in Pick{nullptr, nullptr, -kAny,
// kAny, -kAny, 170} for "anything down to y 170". A field moved or inserted in the struct would
// shift all of these, and two swapped bounds or two swapped names would still compile.
Pick look(const char* s) { return Pick{s}; }
Pick tag(const char* s) { return Pick{nullptr, s}; }
// Leaves y open, so it suits a room whose things stand side by side. Where the same x range holds
// things at different heights, as in room_ylvaneclass with its split at y 240, the row needs a
// full Pick with y bounds.
Pick xin(double lo, double hi) { return Pick{nullptr, nullptr, lo, hi}; }
// The type is the last member, so the four bounds before it have to be spelt out here at their
// open values.
Pick of_type(const char* t) { return Pick{nullptr, nullptr, -kAny, kAny, -kAny, kAny, t}; }
// A box one unit wide round a placed position: at(60, 120) takes 59.5 < x <= 60.5 and 119.5 < y <=
// 120.5. The half unit forgives a small fraction in the position yet keeps close neighbours apart,
// such as the zones at x 230 and 240 in room_vrellroom. It asks for no look, so it also works for
// a thing that has no sprite.
Pick at(double x, double y) { return Pick{nullptr, nullptr, x - 0.5, x + 0.5, y - 0.5, y + 0.5}; }

// One thing in one story state, and what confirm on it must do. meet() uses the members in this
// order: room and plot, then flags, then prep, then the entry into the room, then pick and side to
// find the thing and a spot for the player, and last the text or id and the effect. The table
// fills rows by position, so a row that gives a late member must write out the ones before it,
// which is why many hold 0, {-1, 0}, -1 ahead of a reason.
struct Row {
    // Gives, through kind_name(), both the instance type that is searched and the word the report
    // prints for the row.
    Kind kind;
    // Must match the name in the shipped room data exactly: meet() compares it with the name of
    // the room the player is really in, twice, to notice a room that sends him elsewhere.
    const char* room;
    double plot;
    // Laid over the story state before the room is entered, so that what the room sets up can
    // depend on them. A row that expects a flag to change also puts that flag to 0 here, for
    // otherwise a value already at 1 would pass without the talk having done anything.
    std::vector<Set> flags;
    // Called without a null check, so every row needs a function here; none() is the one for rows
    // with nothing to prepare. It runs after the flags and may overrule them.
    void (*prep)();
    Pick pick;
    // Searched for as a piece of the message, so it can be any stretch of it, and it is matched
    // case for case. An empty string is found in every line: a row written that way, with no id,
    // rests on the line not being a default one and on its effect if it has one. Null is a
    // different demand, that no box is open after the press.
    const char* first;          // text the first message holds; null: the talk opens no box
    // Any value but 0 switches the row to comparing global.msc alone; the text in first is then
    // not looked at, and such rows leave it empty. The row for the ukelele player in the diner,
    // for instance, holds "" and 1039.
    double msc = 0;             // the dialogue-table id the talk opens instead
    // The flag's index, then the value it must have exactly. Index -1 means no check, as 0 is an
    // ordinary index. The statue row shows the pattern: its flags put statuecraft to 0, the talk
    // runs, and {statuecraft, 1} must hold afterwards.
    Set effect = {-1, 0};       // a flag the talk sets, read once its box has closed
    // Handed to the search for a standing spot. With -1 one spot from any direction is enough, so
    // a thing that must also answer from a given side gets a second row: the three talkers of the
    // mansion kitchen each have a row with -1 and another with 1.
    int side = -1;              // the way the player must face it from (0 down ... 3 left); -1 any
    // A listed row is still tried like the others. While it has a finding, the reason is printed
    // beside it and the test does not fail; once the finding is empty the row fails until this
    // text is taken out. The reason is therefore shown to whoever reads the log and should explain
    // the finding.
    const char* listed = nullptr;  // why no player meets it on foot yet
    // Counts whole talks, each opened by a confirm press and read until the player is free. At 0
    // the first talk is the one checked; later() sets it to 1, so the second is. The talks before
    // the checked one are not compared with anything.
    int earlier = 0;            // talks run to their end before the one the row holds
};
// The row's line on a later talk of the same visit: the thing is talked to once, read
// through, and talked to again.
Row later(Row r) {
    // The row came in by value, so the caller's own copy keeps its count of 0. with_later_talks()
    // depends on that when it derives a second row from one that stays in the table. The table
    // also calls this directly for later lines of things whose rows are listed, and those rows
    // carry their own text or id.
    r.earlier = 1;
    return r;
}

// Stands in for "no preparation", because meet() calls the pointer of each row unconditionally.
// Rows with it keep the party that the entry state has given them.
void none() {}
// Sets entries 1 and 2 of the party and leaves entry 0 as it is. Talkers can word their lines by
// who is present, so the same thing may need a row for each party: the trash can of the city's
// first room says "holds things" here and "extra items" with ivrana_only().
void zunka_akwen() {
    global.char_[1] = 2;
    global.char_[2] = 3;
}
// The 0 in entry 2 matters as much as the 4 in entry 1: the state the row starts from may have a
// third member, and without the 0 that member would stay and could change which line is said.
void ivrana_only() {
    global.char_[1] = 4;
    global.char_[2] = 0;
}
// Both entries are written, since either may be filled by the state the row starts from.
void alone() { global.char_[1] = global.char_[2] = 0; }
// Every recruit of the chapter home.
void all_recruits() { recruits(14); }
// Some of them: the Queen waits on the castle's second floor.
void some_recruits() { recruits(4); }

// Turns the row's kind into the name under which the engine's type table knows the class. The
// string is looked up at run time by eng::type_find(), so a renamed class shows up as the finding
// "no such type" or as things not found, not as a compile error.
const char* kind_name(Kind k) {
    // The switch has no default case, so a compiler that warns of unhandled enumerators points
    // here when Kind gains one.
    switch (k) {
        case npc: return "obj_npc_room";
        case sign: return "obj_npc_sign";
        case anim: return "obj_npc_room_animated";
        case facer: return "obj_npc_facing";
        case zone: return "obj_readable_room1";
    }
    // Reached only by a value outside the enumerators above. It keeps the function from ending
    // without a return and still gives the report something to print.
    return "?";
}

// Builds the table anew on each call and hands it over by value, so the caller may add rows to its
// copy. The rows do not lean on one another: meet() sets up the state for each, and the test
// leaves the room after each. They can be added, moved or removed freely, except that kLater
// refers to some of them by room and first text.
std::vector<Row> rows() {
    // How a row reads, taking the bed in Ivrana's room: plot 150, ivrana_branch at 1 and bed_e at
    // 0, party entries 2 and 3, then the examine zone with 570 < x <= 820. Confirm there must
    // leave global.msc at 1195, and once the box is read through bed_e must be 1. The same room,
    // plot and thing may appear in several rows when flags, party or side differ.
    return {
        // ---- Always-animated talkers ----
        {anim, "room_dw_mansion_vrellroom", 100, {}, none, look("spr_dw_mansion_room_vrell_book_juggling"), "juggles itself"},
        {anim, "room_dw_mansion_vrellroom", 100, {}, none, look("spr_dw_mansion_room_vrell_ylvane_piano"), "tiny Ylvane"},
        {anim, "room_dw_mansion_vrellroom", 100, {}, none, look("spr_dw_mansion_room_vrell_casette_floating"), "cassette tape"},
        {anim, "room_dw_mansion_vrellroom", 100, {}, none, look("spr_dw_mansion_room_vrell_knife_jello"), "wobbling jello"},
        {anim, "room_dw_mansion_vrellroom", 100, {}, none, look("spr_dw_mansion_room_vrell_calendar"), "days keep flipping"},
        {anim, "room_dw_mansion_zunkaroom", 100, {}, none, look("spr_dw_mansion_room_zunka_video_game"), "plays itself"},
        {anim, "room_dw_mansion_zunkaroom", 100, {}, none, look("spr_dw_mansion_room_zunka_video_game_broken"), "smashed"},
        {anim, "room_dw_mansion_zunkaroom", 100, {}, none, look("spr_dw_mansion_room_zunka_book_vacuum"), "vacuum cleaner"},
        {anim, "room_dw_mansion_zunkaroom", 100, {}, none, look("spr_dw_mansion_room_zunka_glitch"), "broken picture"},
        {anim, "room_dw_city_roadblock", 68, {}, none, tag("left"), "Clean streets"},
        {anim, "room_dw_city_roadblock", 68, {}, none, tag("right"), "Something big"},
        {anim, "room_dw_city_queen_drunk", 100, {}, none, xin(1000, 1260), "huge piece of garbage", 0, {-1, 0}, -1,
         "the sweeper stands where the statue stood, (1232, 30): its picture, 60 pixels tall, ends inside the "
         "street's top wall (down to y 140), where the statue's 180 reached out; the city's scene places it"},
        {anim, "room_dw_city_queen_drunk", 100, {}, none, xin(1260, kAny), "statue that stood"},
        {anim, "room_dw_city_intro", 64, {}, zunka_akwen, look("spr_npc_city_trashcan"), "holds things"},
        {anim, "room_dw_city_intro", 100, {}, ivrana_only, look("spr_npc_city_trashcan"), "extra items"},
        {anim, "room_dw_city_big_3", 100, {{salesmanprogress, 9}}, none, look("spr_pobapobaden_idle"), "shopkeepers all left"},
        {anim, "room_dw_mansion_kitchen", 120, {{kitchendone, 0}}, zunka_akwen, xin(540, 660), "mouse in the kitchen"},
        {anim, "room_dw_mansion_kitchen", 120, {{kitchendone, 0}}, zunka_akwen, xin(540, 660), "mouse in the kitchen", 0, {-1, 0}, 1},
        {anim, "room_dw_mansion_kitchen", 120, {{kitchendone, 0}}, zunka_akwen, xin(660, 780), "hiding from the mouse"},
        {anim, "room_dw_mansion_kitchen", 120, {{kitchendone, 0}}, zunka_akwen, xin(780, kAny), "Vermin"},
        {anim, "room_dw_mansion_kitchen", 120, {{kitchendone, 0}}, zunka_akwen, xin(660, 780), "hiding from the mouse", 0, {-1, 0}, 1},
        {anim, "room_dw_mansion_kitchen", 120, {{kitchendone, 0}}, zunka_akwen, xin(780, kAny), "Vermin", 0, {-1, 0}, 1},
        {anim, "room_dw_mansion_acid_tunnel_loop_fyxel", 150, {}, none, look("spr_swanboat"), "migration"},
        {anim, "room_dw_mansion_acid_tunnel_exit", 160, {{violentkills, 0}}, none, look("spr_npc_rezeru"), "end is near"},

        {anim, "room_town_mid", 205, {}, none, xin(-kAny, 319.5), "WELCOME TO FROSTO"},
        {anim, "room_town_mid", 205, {}, none, xin(319.5, kAny), "GO PIZZA"},
        {anim, "room_diner", 205, {}, none, look("spr_npc_dwyla_mom_no1"), "GO DWYLA"},
        {anim, "room_diner", 205, {}, none, look("spr_npc_vimsy_ukelele"), "", 1039},
        {anim, "room_townhall", 205, {}, none, {}, "HEY YOU"},
        {anim, "room_lw_frosto_pizza", 205, {}, none, xin(110, kAny), "THIS SAUCE"},
        {anim, "room_town_church", 205, {}, none, {}, "Open space"},
        {anim, "room_town_south", 17, {}, none, look("spr_azkara_benchpress"), "hey kids"},
        {anim, "room_dw_akwen_castle_front", 200, {}, none, look("spr_npc_rezeru"), "talking trash can"},
        {anim, "room_dw_akwen_castle_1f", 12, {{castlecake, 0}}, none, look("spr_castle_cauldron"), "do my cooking"},
        {anim, "room_dw_castle_dungeon", 15, {}, none, look("spr_smallcheckers_front"), "guard the jail"},
        {anim, "room_dw_castle_area_2_transformed", 15, {{recruit_tuxlet, 1}}, none, look("spr_npc_tuxlet_sweep"), "room to clean"},
        {anim, "room_dw_castle_area_2_transformed", 15, {{recruit_tuxlet, 1}}, none, look("spr_npc_dustle_sweep"), "Sweeping with friends"},
        {anim, "room_dw_castle_area_2_transformed", 15, {{recruit_pobapobaden, 1}}, none, look("spr_pobapobaden_idle"), "Remember when we fought"},
        {anim, "room_dw_cyber_musical_door", 55, {}, none, look("spr_npc_hatguy"), "", 1145},
        {anim, "room_dw_cyber_musical_door", 55, {{virusgate_done, 0}}, none, look("spr_npc_qq"), "", 1147},
        {anim, "room_dw_cyber_queen_boxing", 60, {}, none, look("spr_npc_tuxlet_sweep"), "cleaned up so much"},
        {anim, "room_dw_cyber_intro_connector", 50, {}, none, tag("npc1"), "wires"},
        {anim, "room_dw_cyber_intro_connector", 50, {}, none, tag("npc2"), "I don't want to be"},
        {anim, "room_dw_akwen_castle_2f", 200, {{endcastlereturn, 1}, {norecruitsending, 0}}, all_recruits, look("spr_diamond_fan"), "end up as a fan"},
        {anim, "room_castle_tutorial", 200, {}, none, look("spr_npc_ruzer"), "This town is great"},
        {anim, "room_castle_tutorial", 200, {}, none, look("spr_npc_hatguy"), "enough recruited fans"},
        {anim, "room_castle_tutorial", 200, {}, none, look("spr_npc_qq"), "Q_Q"},
        {anim, "room_dw_city_savepoint", 75, {}, none, look("spr_npc_ruzer"), "brought the shop to them"},
        {anim, "room_dw_city_savepoint", 75, {}, none, look("spr_npc_qq"), "built that statue"},
        {anim, "room_dw_city_savepoint", 75, {}, none, look("spr_npc_hatguy"), "", 1071},

        // ---- Signs, props and figures of the city and the mansion ----
        {sign, "room_dw_city_hacker", 70, {{hackerrecruited, 1}}, ivrana_only, look("spr_npc_cursor_walk_right"), "disguise my signature"},
        {sign, "room_dw_city_traffic_2", 70, {}, ivrana_only, look("spr_npc_zipcoil"), "hurt every time"},
        {sign, "room_dw_city_traffic_4", 85, {}, ivrana_only, look("spr_queen_car_right"), "Stay Tuned"},
        {sign, "room_dw_city_big_3", 70, {}, ivrana_only, look("spr_mannequin_dress"), "mannequin wearing a dress"},
        {sign, "room_dw_city_moss", 80, {}, alone, look("spr_cutscene_14_dumpster_closed"), "pillow inside"},
        {sign, "room_dw_city_ulwick", 79, {{rivalfrozen, 1}}, alone, look("spr_ulwick_ice"), "too cloudy"},
        {sign, "room_dw_city_queen_drunk", 72, {}, ivrana_only, xin(-kAny, 200), "admiring the boxes"},
        {sign, "room_dw_city_queen_drunk", 75, {{statuecraft, 0}}, ivrana_only, xin(200, kAny), "PFFAHAHAHA", 0, {statuecraft, 1}},
        {sign, "room_dw_city_jubbert_alley", 85, {}, alone, {}, "pillow inside"},
        {sign, "room_dw_city_mice", 77, {}, alone, tag("fyxlBlock"), "like a pest"},
        {sign, "room_dw_city_postbaseball_1", 95, {{airtreasure, 0}}, zunka_akwen, {}, "", 0, {airtreasure, 1}},
        {sign, "room_dw_city_clikkit", 75, {}, ivrana_only, look("spr_manhole"), "A manhole"},
        {sign, "room_dw_mansion_vrellroom", 100, {}, none, look("spr_dw_mansion_room_vrell_talk_tube"), "", 1185},
        {sign, "room_dw_mansion_sunborn_hallway", 100, {{shovelpile, 1}}, none, of_type("obj_mansion_shovelpile"), "mountain of shovels", 0, {-1, 0}, -1,
         "the pile is the mansion props' own talkable and says its own one line, not the sign table's two pages"},
        {sign, "room_dw_mansion_ivrana_room", 150, {{ivrana_branch, 1}, {statuelook_zunka, 0}}, zunka_akwen, look("spr_dw_zunka_statue"), "In statue form", 0, {statuelook_zunka, 1}},
        {sign, "room_dw_mansion_ivrana_room", 150, {{ivrana_branch, 1}, {statuelook_vrell, 0}}, zunka_akwen, look("spr_dw_frosto_cushion"), "FROSTO crossed", 0, {statuelook_vrell, 1}},
        {sign, "room_dw_mansion_east_1f_secret", 160, {{salesmandoor, 0}, {sidebprogress, 7}, {sidebfailed, 0}}, zunka_akwen, look("spr_dw_mansion_door_jubbert"), "MID-CHANGE", 0, {salesmandoor, 1}},
        {sign, "room_dw_mansion_acid_tunnel", 150, {}, zunka_akwen, look("spr_dw_mansion_lever"), "swan boat is released"},
        {sign, "room_dw_mansion_acid_tunnel_puzzle_entrance", 135, {{handslever, 0}}, zunka_akwen, look("spr_dw_mansion_hand"), "A giant hand"},
        {sign, "room_dw_mansion_hands", 135, {{handslever, 0}}, zunka_akwen, look("spr_dw_mansion_lever"), nullptr, 0, {handslever, 1}},
        {sign, "room_dw_mansion_darkbulb_1", 101, {}, none, look("spr_ulwick_walk_right_dw"), "Stuck^1, are we"},

        // ---- The city's examine texts ----
        {zone, "room_dw_city_zunka_akwen_fun_1", 80, {{zunka_spotted, 0}}, ivrana_only, {}, "Zunka over there", 0, {zunka_spotted, 1}},
        {zone, "room_dw_city_zunka_akwen_fun_1", 80, {}, zunka_akwen, {}, "Orange cones"},
        {zone, "room_dw_city_treasure", 80, {}, alone, {}, "cleaning spray"},
        {zone, "room_dw_city_jubbert_shop_exterior", 80, {{salesmanprogress, 0}, {salesmanshopvisit, 0}}, alone, {}, "locked"},
        {zone, "room_dw_city_big_2", 80, {}, alone, tag("ferris"), "ferris wheel"},
        {zone, "room_dw_city_moss", 80, {{mossfound, 1}}, zunka_akwen, xin(-kAny, 150), "enough moss"},
        {zone, "room_dw_city_moss", 80, {}, alone, xin(150, kAny), "room in between"},
        {zone, "room_dw_city_man", 80, {}, alone, {}, "", 1173},
        {zone, "room_dw_city_jubbert_alley", 85, {}, alone, xin(110, 250), "EXTRA QUEEN"},
        {zone, "room_dw_city_jubbert_alley", 85, {}, alone, xin(250, 750), "BUY TWO"},
        {zone, "room_dw_city_jubbert_alley", 85, {}, alone, xin(750, kAny), "torn", 0, {-1, 0}, -1,
         "the alley ends at its wall at x 656 (the room is 688 wide): no poster hangs past x 750"},
        {facer, "room_dw_city_mice", 70, {}, ivrana_only, {}, "bounce off the walls", 0, {-1, 0}, -1,
         "Ivrana stands as a talker only once the puzzle has let its mice out, which no entry into the room "
         "does; city/mice_room1_ivrana_talks meets her so by input from the road's state, twice"},
        {facer, "room_dw_city_mice", 70, {}, ivrana_only, {}, "This room is strange", 0, {-1, 0}, -1,
         "her words for a talk before a mouse frightens her again: the first mouse reaches her about 30 frames "
         "after the player is free, before any walk from where the puzzle's start sets him down"},
        later({facer, "room_dw_city_mice", 70, {}, ivrana_only, {}, "You can push the blocks", 0, {-1, 0}, -1,
               "her later talk before a fright: never met, as above"}),
        {facer, "room_dw_city_mice2", 75, {}, ivrana_only, {}, "", 1183, {-1, 0}, -1,
         "in the second mouse room she stands as a talker only after a released mouse has frightened her; the "
         "road solves the puzzle with the mice kept off her"},
        {zone, "room_dw_city_mice", 70, {}, ivrana_only, at(320, 180), "go into"},
        {zone, "room_dw_city_mice", 70, {}, ivrana_only, at(254, 151), "TO THE HOLE"},
        {zone, "room_dw_city_mice", 70, {}, ivrana_only, xin(199.5, 200.5), "come out of"},
        {zone, "room_dw_city_mice2", 75, {}, ivrana_only, xin(757.5, 758.5), "TURNING THE PIPES"},
        {zone, "room_dw_city_mice2", 75, {}, ivrana_only, xin(523.5, 524.5), "come out of"},
        {zone, "room_dw_city_mice2", 75, {{mice2solved, 0}}, ivrana_only, xin(683.5, 684.5), "go into"},
        {zone, "room_dw_city_traffic_1", 67, {}, none, {}, "WELCOME"},
        {zone, "room_dw_city_baseball", 95, {}, none, xin(-kAny, 1300), "box you had"},
        {zone, "room_dw_city_baseball", 96, {}, none, xin(-kAny, 1300), "prizes"},
        {zone, "room_dw_city_baseball", 96, {}, none, xin(1299.5, 1449.5), "Nobody minds"},
        {zone, "room_dw_city_mansion_front", 95, {}, zunka_akwen, {}, "gate is closed"},
        {zone, "room_dw_city_postbaseball_1", 95, {{airtreasure, 0}}, zunka_akwen, {}, "teacup ride"},
        {zone, "room_dw_city_split", 66, {}, zunka_akwen, {}, nullptr},
        {zone, "room_dw_city_traffic_3", 70, {}, ivrana_only, {}, "Knock knock"},

        // ---- The mansion's examine texts ----
        {zone, "room_dw_mansion_east_1f_e", 120, {{hackerwig, 0}}, zunka_akwen, Pick{nullptr, nullptr, -kAny, kAny, -kAny, 170}, "secret switch", 0, {hackerwig, 1}},
        {zone, "room_dw_mansion_east_1f_secret", 160, {{mansionsecretseen, 0}}, zunka_akwen, {}, nullptr, 0, {mansionsecretseen, 1}},
        {zone, "room_dw_mansion_b_east_b", 160, {}, none, xin(-kAny, 1400), "Nothing interesting"},
        {zone, "room_dw_mansion_b_west_1f", 160, {}, none, {}, "won't open"},
        {zone, "room_dw_mansion_b_west_2f", 160, {{basementswitch, 0}}, none, {}, "forcefield switched off", 0, {basementswitch, 1}},
        {zone, "room_dw_mansion_east_1f_a", 120, {}, zunka_akwen, {}, "POTTERY"},
        {zone, "room_dw_mansion_sunborn_hallway", 100, {}, none, {}, "", 1189},
        {zone, "room_dw_mansion_east_2f_transformed_new", 120, {}, zunka_akwen, tag("shortcut"), "SHORTCUT"},
        {zone, "room_dw_mansion_dining3", 120, {{dining3done, 0}}, zunka_akwen, {}, "Locked"},
        {zone, "room_dw_mansion_darkbulb_1", 101, {}, none, {}, "DARKNESS"},
        {zone, "room_dw_mansion_darkbulb_2", 105, {}, none, {}, "STAFF ONLY"},
        {zone, "room_dw_mansion_darkbulb_3", 110, {}, none, {}, "TO ALL STAFF"},
        {zone, "room_dw_mansion_dining_storage", 120, {}, zunka_akwen, {}, "grand table"},
        {zone, "room_dw_mansion_ivrana_room", 150, {{ivrana_branch, 1}}, zunka_akwen, xin(230, 300), "Frilly"},
        {zone, "room_dw_mansion_ivrana_room", 150, {{ivrana_branch, 1}}, zunka_akwen, xin(300, 430), "catalogues"},
        {zone, "room_dw_mansion_ivrana_room", 150, {{ivrana_branch, 1}}, zunka_akwen, xin(430, 570), "calendar"},
        {zone, "room_dw_mansion_ivrana_room", 150, {{ivrana_branch, 1}, {bed_e, 0}}, zunka_akwen, xin(570, 820), "", 1195, {bed_e, 1}},
        {zone, "room_dw_mansion_ivrana_room", 150, {{ivrana_branch, 1}}, zunka_akwen, xin(820, kAny), "wardrobe"},
        {zone, "room_dw_mansion_bridges", 140, {}, none, {}, "castle"},

        // ---- The light world's classrooms ----
        {zone, "room_ovkinclass", 5, {}, none, xin(-kAny, 79.5), "Motivational quotes"},
        {zone, "room_ovkinclass", 5, {}, none, xin(79.5, 149.5), "roses"},
        {zone, "room_ovkinclass", 5, {}, none, xin(149.5, 199.5), "classroom computer"},
        {zone, "room_ovkinclass", 5, {}, none, xin(199.5, 240), "classroom clock"},
        {zone, "room_ovkinclass", 5, {}, none, xin(240, kAny), "choose someone"},
        {zone, "room_ylvaneclass", 9, {}, none, Pick{nullptr, nullptr, 99.5, 129.5, -kAny, 240}, "whiteboard"},
        {zone, "room_ylvaneclass", 9, {}, none, Pick{nullptr, nullptr, 129.5, 169.5, -kAny, 240}, "new wallpaper"},
        {zone, "room_ylvaneclass", 9, {}, none, Pick{nullptr, nullptr, 169.5, 197.5, -kAny, 240}, "scented marker"},
        {zone, "room_ylvaneclass", 9, {}, none, Pick{nullptr, nullptr, 197.5, 203.5, -kAny, 240}, "An orange"},
        {zone, "room_ylvaneclass", 9, {}, none, Pick{nullptr, nullptr, 203.5, 229.5, -kAny, 240}, "basic shapes"},
        {zone, "room_ylvaneclass", 9, {}, none, Pick{nullptr, nullptr, 229.5, 255.5, -kAny, 240}, "Children's books"},
        {zone, "room_ylvaneclass", 9, {}, none, Pick{nullptr, nullptr, 255.5, kAny, -kAny, 240}, "child's drawing"},
        {zone, "room_ylvaneclass", 9, {}, none, Pick{nullptr, nullptr, -kAny, 320, 240, kAny}, "primitive sculpture"},
        {zone, "room_ylvaneclass", 9, {}, none, Pick{nullptr, nullptr, 320, kAny, 240, kAny}, "tower of junk"},

        // ---- The castle town's last bed, and the signs that hand their talk on ----
        {zone, "room_dw_castle_rooms_vrell", 15, {{bed_a, 0}, {bedinspector, 0}}, none, Pick{nullptr, nullptr, 390, 499.5, -kAny, 279.5}, "Your bed", 0, {bed_a, 1}},
        {zone, "room_dw_castle_rooms_zunka", 15, {{bed_zunka, 0}}, zunka_akwen, xin(140, 249.5), "Spikes", 0, {bed_zunka, 1}},
        {zone, "room_cc_hoxby", 200, {{bed_c, 0}}, zunka_akwen, Pick{nullptr, nullptr, -kAny, 199.5, -kAny, 220}, "", 0, {bed_c, 1}},
        {zone, "room_dw_castle_dojo", 15, {{bed_dojo, 0}}, none, {}, "three heads", 0, {bed_dojo, 1}},
        {sign, "room_dw_mansion_east_4f_b", 160, {}, zunka_akwen, xin(800, kAny), "bolted"},
        {sign, "room_dw_city_postbaseball_3", 95, {}, zunka_akwen, {}, nullptr, 0, {-1, 0}, -1,
         "the game's stand-ins stand at its actors' places only while the game runs, which the balloon puzzle before it starts (side/pb3_game_standins walks into one by input and confirm opens no box)"},

        // ---- The home town, the school and the hospital; the castle town; the cyber field;
        // the mansion's people (rows met at the road's own party unless a set-up names one) ----
        {npc, "room_vrellroom", 0, {}, none, look("spr_redwagon"), "The birdcage in the wagon is empty"},
        {sign, "room_town_vrellyard", 205, {}, none, look("spr_ylvcar_u"), "your mother's van"},
        {sign, "room_town_north", 205, {}, none, look("spr_npc_ogmundtruck"), "your father's truck"},
        {sign, "room_lw_computer_lab", 205, {}, none, {}, "asleep"},
        {zone, "room_dw_cyber_maze_zinkat", 55, {{checkmark_zinkat, 1}}, none, at(440, 140), "The Zinkat is stuck in the screen.)"},
        {zone, "room_dw_castle_east_door", 200, {{recruit_zinkat, 1}, {recruit_zinkat_manager, 0}}, none, look("spr_zinkat_idle_overworld"), ""},
        {zone, "room_vrellroom", 0, {}, none, at(60, 120), "An old game cartridge under the"},
        {zone, "room_vrellroom", 0, {}, none, at(60, 200), "A folder on the computer: a game"},
        {zone, "room_vrellroom", 0, {}, none, at(110, 200), "", 1049},
        {zone, "room_vrellroom", 0, {}, none, at(150, 60), "Outside"},
        {zone, "room_vrellroom", 0, {}, none, at(200, 200), "Your clothes drawer"},
        {zone, "room_vrellroom", 0, {}, none, at(230, 200), "Your bed"},
        {zone, "room_vrellroom", 0, {}, none, at(260, 200), "A stain"},
        {zone, "room_vrellhallway", 1, {}, none, at(100, 100), "The door is locked"},
        {zone, "room_vrellhallway", 1, {}, none, at(140, 100), "Someone in the mirror is staring"},
        {zone, "room_vrellhallway", 1, {}, none, at(180, 100), "A drawing book in the drawer"},
        {zone, "room_vrellhallway", 1, {}, none, at(240, 100), "A cactus"},
        {zone, "room_vrellhallway", 1, {}, none, at(340, 100), "Books"},
        {npc, "room_ylvhouse", 1, {}, none, look("spr_chairvane_empty"), "The living room's beloved chair"},
        {zone, "room_ylvhouse", 1, {}, none, at(200, 80), "A photo on the fridge: you"},
        {zone, "room_ylvhouse", 1, {}, none, at(230, 80), "There's fur in the drain"},
        {zone, "room_ylvhouse", 1, {}, none, at(270, 80), "Old batter crusted on the stove"},
        {zone, "room_ylvhouse", 1, {}, none, at(310, 80), "A drawer of cookie cutters"},
        {zone, "room_ylvhouse", 1, {}, none, at(350, 80), "The trash can smells faintly of"},
        {zone, "room_ylvhouse", 1, {}, none, at(380, 80), "An old landline phone"},
        {zone, "room_ylvhouse", 1, {}, none, at(450, 80), "The TV is covered in dust"},
        {zone, "room_ylvhouse", 1, {}, none, at(600, 80), "A hymn book"},
        {sign, "room_ylvhouse", 205, {}, none, look("spr_zunka_walk_up_lw"), "Hey"},
        {zone, "room_ylvhouse", 205, {}, none, at(230, 80), "The kitchen sink"},
        {zone, "room_ylvbathroom", 210, {}, none, at(120, 100), "No need for that right now"},
        {zone, "room_ylvbathroom", 210, {}, none, at(170, 100), "No need for that right now"},
        {zone, "room_ylvbathroom", 210, {}, none, at(200, 100), "", 1087},
        {zone, "room_schooldoor", 8, {}, none, at(100, 100), "The door is locked"},
        {zone, "room_school_unusedroom", 8, {}, none, at(40, 40), "The door is locked"},
        {zone, "room_school_unusedroom", 8, {}, none, at(215, 40), "A light switch"},
        {zone, "room_school_unusedroom", 8, {}, none, at(260, 120), "The closet is stuffed to bursting"},
        {facer, "room_ovkinclass", 2, {}, none, look("spr_ovkin_walk_down"), "", 1000},
        {facer, "room_ovkinclass", 2, {}, none, xin(-kAny, 120), "", 100, {-1, 0}, -1,
         "the classmates stand at their desks only while the class scene runs: it holds the player from the "
         "doorway on (interact 1) and destroys every facing talker when its cutscene ends, so the partner talk "
         "is never open to him"},
        later({facer, "room_ovkinclass", 2, {}, none, xin(-kAny, 120), "", 102, {-1, 0}, -1,
               "the same classmate's later talk: never open to him, as above"}),
        {zone, "room_library", 205, {}, none, at(60, 60), "SWORDMASTER SAGA"},
        {zone, "room_library", 205, {}, none, at(60, 100), "", 1159},
        {zone, "room_library", 205, {}, none, at(90, 60), "A book of magic tricks"},
        {zone, "room_library", 205, {}, none, at(90, 100), "You lick a page"},
        {zone, "room_library", 205, {}, none, at(120, 70), "COMPUTER LAB"},
        {zone, "room_library", 205, {}, none, at(200, 70), "A crude drawing of an ice cube in"},
        {zone, "room_library", 205, {}, none, at(240, 70), "The teen zone's board: a weekly"},
        {zone, "room_library", 205, {}, none, at(144, 52), "No reason to go back in there"},
        {npc, "room_lw_library_upstairs", 205, {}, none, look("spr_normalnpc"), "Books are the best thing people"},
        {zone, "room_lw_library_upstairs", 205, {}, none, at(240, 100), "", 1149},
        {zone, "room_lw_library_upstairs", 205, {}, none, at(205, 100), "", 1151},
        {zone, "room_lw_computer_lab", 171, {}, none, at(50, 45), "A spacious closet full of old"},
        {zone, "room_lw_computer_lab", 171, {}, none, at(160, 120), "The library's public laptop"},
        {zone, "room_lw_computer_lab", 171, {}, none, at(230, 45), "Spare devices: mice"},
        {zone, "room_lw_computer_lab", 171, {}, none, at(80, 120), "A computer whose monitor flickers"},
        {zone, "room_lw_computer_lab", 171, {}, none, at(230, 105), "A computer"},
        {zone, "room_lw_computer_lab", 171, {}, none, at(230, 130), "A computer"},
        {zone, "room_lw_computer_lab", 171, {}, none, at(130, 30), "Posters about internet safety"},
        {zone, "room_lw_computer_lab", 171, {}, none, at(35, 200), "A trash can"},
        {zone, "room_lw_computer_lab", 171, {}, none, at(240, 180), "A recycling bin"},
        {npc, "room_town_south", 17, {{ch1eggman, 2}, {carmanseen, 0}}, none, at(847, 51), "It's a car", 0, {carmanseen, 1}},
        {npc, "room_town_south", 17, {}, none, at(847, 51), "It's a car"},
        {npc, "room_town_south", 17, {}, none, at(815, 4), "It's a car"},
        {npc, "room_town_south", 17, {}, none, at(812, 100), "It's a car"},
        {npc, "room_town_south", 17, {}, none, at(815, 38), "It's a car"},
        {npc, "room_town_south", 17, {}, none, look("spr_npc_snailcar"), "Traffic this slow"},
        {npc, "room_town_south", 17, {}, none, look("spr_npc_donutcar"), "I rushed all the way over here"},
        {sign, "room_town_south", 17, {}, none, look("spr_ovkind"), "", 1028},
        {sign, "room_town_south", 17, {}, none, look("spr_npc_ovkin_bike_broken"), "A battered bike"},
        {zone, "room_town_south", 17, {}, none, at(80, 80), "More police tape"},
        {zone, "room_town_south", 17, {}, none, at(220, 80), "You knock on the police station's"},
        {npc, "room_town_mid", 205, {}, none, look("spr_npc_snailcar"), "I found the best parking spot in"},
        {npc, "room_town_mid", 205, {}, none, look("spr_npc_donutcar"), "I want to go home"},
        {npc, "room_town_mid", 205, {}, none, look("spr_npc_scarflady"), "Libraries are too quiet for me"},
        {facer, "room_town_mid", 205, {}, none, look("spr_wibb_d"), "", 370},
        {zone, "room_town_mid", 205, {}, none, at(270, 80), "FROSTO'S PIZZA:"},
        {zone, "room_town_mid", 205, {}, none, at(310, 80), "The entrance is locked"},
        {zone, "room_town_mid", 205, {}, none, at(370, 80), ""},
        {zone, "room_town_mid", 205, {}, none, at(1250, 80), "You knock"},
        {zone, "room_town_mid", 205, {}, none, at(1510, 80), "You knock"},
        {zone, "room_town_mid", 205, {}, none, at(1650, 80), "You knock"},
        {zone, "room_town_mid", 205, {}, none, at(1870, 80), "You knock"},
        {npc, "room_town_north", 205, {}, none, look("spr_smallfrog"), "Ribbit"},
        {npc, "room_town_north", 205, {}, none, look("spr_npc_bunbun"), "Walking around town is boring on"},
        {npc, "room_town_north", 205, {}, none, look("spr_npc_grumbleeye"), "The flower shop's closed today"},
        {sign, "room_town_north", 205, {}, none, look("spr_flowershop_sign"), "CLOSED"},
        {zone, "room_town_north", 205, {}, none, at(200, 80), "An ornate gate"},
        {zone, "room_town_north", 205, {}, none, at(530, 80), "A cat flap"},
        {zone, "room_town_north", 205, {}, none, at(590, 80), "Cat-themed junk is piled up inside"},
        {zone, "room_town_north", 205, {}, none, at(660, 80), "A broken grill"},
        {zone, "room_town_north", 205, {}, none, at(810, 80), "A scratching noise from inside"},
        {zone, "room_town_north", 205, {}, none, at(1100, 80), "", 1055},
        {zone, "room_town_north", 205, {}, none, at(920, 60), "Scratching and hissing from inside"},
        {npc, "room_town_church", 205, {}, none, look("spr_npc_terry"), "Watch this"},
        {npc, "room_town_church", 205, {}, none, look("spr_npc_hatberg_r"), "Go"},
        {npc, "room_town_church", 205, {}, none, look("spr_npc_hatberg_g"), "Go"},
        {npc, "room_town_church", 205, {}, none, look("spr_npc_hatberg_b"), "Go"},
        {npc, "room_town_church", 205, {}, none, look("spr_npc_vossbun"), "We painted the church ourselves"},
        {npc, "room_town_church", 205, {}, none, look("spr_npc_vossdragon"), "It's paint"},
        {npc, "room_town_church", 205, {}, none, look("spr_npc_rabbitkid"), "We were playing tag"},
        {zone, "room_town_shelter", 205, {}, none, at(60, 1190), "It's locked"},
        {npc, "room_graveyard", 205, {}, none, look("spr_npc_bench"), "", 190},
        {npc, "room_graveyard", 205, {}, none, look("spr_npc_ferrow_back"), "", 1045},
        {zone, "room_graveyard", 205, {}, none, at(120, 100), "Here lies a renowned historian"},
        {zone, "room_graveyard", 205, {}, none, at(160, 100), "A headstone set with a gemstone"},
        {zone, "room_graveyard", 205, {}, none, at(210, 100), "A headstone with a big bone on top"},
        {zone, "room_graveyard", 205, {}, none, at(300, 100), "So this is your idea of hanging"},
        {npc, "room_townhall", 205, {}, none, look("spr_npc_businessguy"), "Teenagers"},
        {npc, "room_townhall", 205, {}, none, look("spr_npc_receptionist"), "The mayor is in a meeting"},
        {npc, "room_townhall", 205, {}, none, look("spr_npc_votecub"), "That man's briefcase is awfully"},
        {zone, "room_townhall", 205, {}, none, at(190, 40), "A painting of the town"},
        {zone, "room_townhall", 205, {}, none, at(270, 40), "A small pine tree in a pot"},
        {zone, "room_townhall", 205, {}, none, at(60, 180), "A chair"},
        {npc, "room_diner", 205, {}, none, look("spr_npc_dwylawaitress"), "", 1041},
        {npc, "room_diner", 205, {}, none, look("spr_npc_qc"), "Dwyla's family comes to every one"},
        {npc, "room_diner", 205, {}, none, look("spr_npc_most_improved_1997_ch2"), "I'm getting stronger every day"},
        {npc, "room_diner", 205, {}, none, look("spr_npc_brawnel"), "My neighbour here is so strong"},
        {npc, "room_diner", 205, {}, none, look("spr_npc_dwyla_dad_diner"), "That's my daughter carrying those"},
        {npc, "room_diner", 205, {}, none, look("spr_wexmoor_lt"), "Dwyla works here"},
        {npc, "room_diner", 205, {}, none, look("spr_npc_ficus"), "I sat down in here by mistake"},
        {anim, "room_diner", 205, {}, none, look("spr_npc_vimsy_ukelele"), "", 1039},
        {zone, "room_diner", 205, {}, none, at(400, 60), "Rave reviews and autographs"},
        {sign, "room_beach", 205, {}, none, look("spr_npc_beachtable"), "A metal picnic table"},
        {zone, "room_beach", 205, {}, none, at(230, 200), "", 192},
        {facer, "room_flowershop_1f", 205, {}, none, look("spr_ogmund_walk_down"), "Once Caspen is home"},
        {zone, "room_flowershop_1f", 205, {}, none, at(40, 120), "A flower catalogue"},
        {zone, "room_flowershop_1f", 205, {}, none, at(60, 120), "A flower"},
        {zone, "room_flowershop_1f", 205, {}, none, at(90, 120), "The cash register"},
        {zone, "room_flowershop_1f", 205, {}, none, at(140, 60), "An expertly trimmed arrangement"},
        {zone, "room_flowershop_1f", 205, {}, none, at(200, 60), "All kinds of flowers inside"},
        {sign, "room_flowershop_2f", 205, {}, none, at(150, 100), "a golden flower"},
        {sign, "room_flowershop_2f", 205, {}, none, at(180, 120), "an orange flower"},
        {sign, "room_flowershop_2f", 205, {}, none, at(130, 140), "a purple flower"},
        {facer, "room_flowershop_2f", 205, {}, none, look("spr_ogmund_walk_up"), "Flowers have a hard time in this"},
        {zone, "room_flowershop_2f", 205, {}, none, at(140, 30), "A locked door"},
        {zone, "room_flowershop_2f", 205, {}, none, at(30, 70), "Bags of soil"},
        {zone, "room_flowershop_2f", 205, {}, none, at(80, 70), "A dirty watering can"},
        {zone, "room_flowershop_2f", 205, {}, none, at(200, 70), "Dirty fur is stuck in the drain"},
        {zone, "room_flowershop_2f", 205, {}, none, at(270, 70), "A small TV with superhero comics"},
        {zone, "room_flowershop_2f", 205, {}, none, at(100, 130), "A note from the landlord"},
        {npc, "room_ovkinalley", 205, {}, none, look("spr_npc_zibba"), "", 1037},
        {facer, "room_ovkinalley", 205, {}, none, look("spr_ovkin_walk_left"), "", 285},
        {zone, "room_ovkinalley", 205, {}, none, at(100, 100), "Free milk"},
        {zone, "room_ovkinalley", 205, {}, none, at(450, 100), "Hey"},
        {npc, "room_lw_police", 205, {}, none, look("spr_npc_wispermoan_police_down"), "I became a police officer by"},
        {sign, "room_lw_police", 205, {}, none, look("spr_npc_prisoner_dog_tandle"), "Psst"},
        {sign, "room_lw_police", 205, {}, none, look("spr_npc_prisoner_dog_eye"), "Psst"},
        {sign, "room_lw_police", 205, {}, none, at(154, 143), "", 1024},
        {sign, "room_lw_police", 205, {}, none, at(154, 120), "Hey"},
        {zone, "room_lw_police", 205, {}, none, at(120, 70), "A newspaper"},
        {zone, "room_lw_police", 205, {}, none, at(85, 145), "Photos of Chief Azkara and Deputy"},
        {zone, "room_lw_police", 205, {}, none, at(65, 200), "Well-cared-for flowers"},
        {npc, "room_lw_conbini", 205, {}, none, look("spr_npc_milklooker"), "I'm here to inspect the milk"},
        {npc, "room_lw_conbini", 205, {}, none, look("spr_npc_diamond_tallboy"), "There's a girl who hangs around"},
        {zone, "room_lw_conbini", 205, {}, none, at(130, 60), "Frozen bagels and frozen treats"},
        {zone, "room_lw_conbini", 205, {}, none, at(245, 60), "A fruit basket"},
        {zone, "room_lw_conbini", 205, {}, none, at(205, 60), "LOOSE EGGS"},
        {zone, "room_lw_conbini", 205, {}, none, at(290, 60), "Grapes"},
        {zone, "room_lw_conbini", 205, {}, none, at(270, 60), "A palm tree"},
        {zone, "room_lw_conbini", 205, {}, none, at(430, 60), "Candy"},
        {zone, "room_lw_conbini", 205, {}, none, at(410, 60), "Frozen bagels and frozen treats"},
        {zone, "room_lw_conbini", 205, {}, none, at(145, 190), "A pizza pin-up magazine"},
        {zone, "room_lw_conbini", 205, {}, none, at(175, 190), "Car magazines"},
        {zone, "room_lw_conbini", 205, {}, none, at(205, 190), "A popular zine for Wexmoor fans"},
        {zone, "room_lw_conbini", 205, {}, none, at(250, 190), "Get-well cards and heart-shaped"},
        {zone, "room_lw_conbini", 205, {}, none, at(410, 190), "That stuff's used"},
        {zone, "room_lw_conbini", 205, {}, none, at(440, 190), "You can't reach the top basket"},
        {npc, "room_lw_frosto_pizza", 205, {}, none, look("spr_pibblecoat_sit_phone"), "", 1020},
        {npc, "room_lw_frosto_pizza", 205, {}, none, look("spr_npc_gelatto_mop"), "My co-worker's in such a good"},
        {npc, "room_lw_frosto_pizza", 205, {}, none, look("spr_npc_glacihound"), "Mmm"},
        {zone, "room_lw_frosto_pizza", 205, {}, none, at(60, 100), "", 1022},
        {zone, "room_lw_frosto_pizza", 205, {}, none, at(100, 120), "Condiments on the table"},
        {zone, "room_lw_frosto_pizza", 205, {}, none, at(240, 120), "Condiments on the table"},
        {zone, "room_lw_frosto_pizza", 205, {}, none, at(240, 60), "An advert for the new chocolate"},
        {npc, "room_hospital_lobby", 205, {}, none, look("spr_npc_nurse"), "Hello"},
        {zone, "room_hospital_lobby", 205, {}, none, at(120, 100), "A bead toy"},
        {zone, "room_hospital_lobby", 205, {}, none, at(200, 100), "", 1155},
        {npc, "room_hospital_gubbo", 205, {}, none, look("spr_gubbo_d"), "", 1047},
        {zone, "room_hospital_gubbo", 205, {}, none, at(60, 100), "Okay"},
        {zone, "room_hospital_gubbo", 205, {}, none, at(60, 200), "Why are you checking out the sink"},
        {zone, "room_hospital_gubbo", 205, {}, none, at(100, 100), "A name plaque: GUBBO"},
        {zone, "room_hospital_gubbo", 205, {}, none, at(205, 100), "Who brought you roses"},
        {zone, "room_hospital_gubbo", 205, {}, none, at(220, 100), "A get-well card from your mother"},
        {zone, "room_hospital_gubbo", 205, {}, none, at(240, 100), "A chair for visitors"},
        {zone, "room_hospital_hallway", 205, {}, none, at(300, 100), "A diagram of lines and a circle"},
        {zone, "room_hospital_room2", 205, {}, none, at(40, 180), "A regular sink"},
        {zone, "room_hospital_room2", 205, {}, none, at(260, 180), "A regular sink"},
        {zone, "room_hospital_room2", 205, {}, none, at(100, 60), "There's a tiny piano in the"},
        {zone, "room_hospital_room2", 205, {}, none, at(160, 60), "A pain-scale poster"},
        {zone, "room_hospital_room2", 205, {}, none, at(230, 80), "The patient in the bed is quietly"},
        {zone, "room_castle_town", 200, {}, none, at(600, 40), "A shop"},
        {zone, "room_castle_town", 200, {}, none, at(720, 40), "A shop"},
        {npc, "room_castle_tutorial", 200, {}, none, look("spr_mannequin_akwen_nugu"), "Who did this to my mannequin"},
        {npc, "room_castle_tutorial", 200, {}, none, look("spr_npc_dever"), "Taxes"},
        {npc, "room_castle_tutorial", 200, {}, none, look("spr_npc_rozededevo"), "They're making this area more"},
        {npc, "room_castle_tutorial", 200, {}, none, look("spr_mannequin_akwen"), "Even the free sample has a price"},
        {npc, "room_castle_tutorial", 200, {}, none, look("spr_npc_pitchel_blue"), "So many new customers in town"},
        {npc, "room_cc_hoxby", 200, {}, none, look("spr_hoxby_dt"), "How are you feeling"},
        {zone, "room_cc_hoxby", 200, {}, none, at(100, 150), "Isn't this room the best"},
        {zone, "room_cc_hoxby", 200, {}, none, at(320, 150), "A hole in the floor"},
        {zone, "room_cc_hoxby", 200, {}, none, at(370, 150), "", 430},
        {zone, "room_cc_hoxby", 200, {}, none, at(450, 150), "A digging tool"},
        {zone, "room_cc_hoxby", 200, {}, none, at(100, 300), "You found some foreign coins in"},
        {zone, "room_cc_hoxby", 200, {}, none, at(280, 300), "Another hole"},
        {zone, "room_cc_hoxby", 200, {}, none, at(400, 300), "Something is buried in the ground"},
        {zone, "room_dw_akwen_castle_1f", 12, {}, none, at(400, 120), "LIVING QUARTERS"},
        {zone, "room_dw_akwen_castle_1f", 12, {}, none, at(600, 120), "The door is locked"},
        {zone, "room_dw_akwen_castle_1f", 12, {}, none, at(1000, 120), "BAD GUYS' QUARTERS"},
        {zone, "room_dw_akwen_castle_2f", 13, {}, none, at(1100, 100), "So what's up on the higher floors"},
        {npc, "room_dw_akwen_castle_front", 12, {}, none, look("spr_ballperson"), "Moving house is scary"},
        {npc, "room_dw_akwen_castle_front", 12, {}, none, look("spr_npc_jackperson_hat"), "I keep the prince's hat on the"},
        {npc, "room_dw_akwen_castle_front", 200, {}, none, look("spr_npc_jackperson_hat"), "Th-there's a newcomer"},
        {npc, "room_dw_castle_area_2", 7, {}, none, look("spr_zunkal_wall_eyes"), "Hey Akwen"},
        {facer, "room_dw_castle_area_2", 7, {}, none, look("spr_akwen_walk_down_hat"), "Vrell"},
        {zone, "room_dw_castle_area_2", 200, {}, none, at(260, 300), "A shop"},
        {zone, "room_dw_castle_area_2", 200, {}, none, at(960, 300), "A shop"},
        {npc, "room_dw_castle_area_2_transformed", 10, {}, none, at(625, 775), "Welcome to"},
        {npc, "room_dw_castle_area_2_transformed", 10, {}, none, look("spr_heartenemy_overworld"), "I like this place"},
        {npc, "room_dw_castle_area_2_transformed", 10, {}, none, look("spr_npc_dustle_clean"), "A new town"},
        {npc, "room_dw_castle_area_2_transformed", 10, {}, none, look("spr_blockler_b"), "Bark"},
        {npc, "room_dw_castle_area_2_transformed", 10, {}, none, at(320, 920), "My neighbour enjoys life more"},
        {npc, "room_dw_castle_area_2_transformed", 10, {}, none, look("spr_daimond_knight_idle"), "Liberated at last"},
        {npc, "room_dw_castle_area_2_transformed", 10, {}, none, look("spr_fyxel_idle"), "Welcome"},
        {npc, "room_dw_castle_area_2_transformed", 10, {}, none, look("spr_hoxby_rt"), "Hoxby"},
        {sign, "room_dw_castle_area_2_transformed", 10, {}, none, look("spr_castle_book_pillar"), "", 1234},
        {zone, "room_dw_castle_area_2_transformed", 10, {}, none, at(1065, 770), "WELCOME TO THE BAKERY"},
        {npc, "room_dw_castle_area_2_transformed", 200, {}, none, at(625, 775), "Welcome home"},
        {npc, "room_dw_castle_cafe", 15, {}, none, look("spr_topchef"), "", 1099},
        {zone, "room_dw_castle_cafe", 15, {}, none, at(44, 82), "A jukebox"},
        {npc, "room_dw_castle_cafe", 200, {}, none, look("spr_npc_tuxlet_cafe"), "", 1135},
        {npc, "room_dw_castle_dojo", 15, {}, none, look("spr_clubs_idle"), "Our house is a dojo"},
        {npc, "room_dw_castle_dojo", 15, {}, none, look("spr_blockguy_idleFriendly"), "A dojo at last for normally"},
        {npc, "room_dw_castle_dojo", 15, {}, none, look("spr_npc_tumblo"), "Fighting just wasn't in the cards"},
        {npc, "room_dw_castle_dojo", 200, {}, none, look("spr_blockguy_idleFriendly"), "Everyone else got so strong"},
        {npc, "room_dw_castle_dungeon", 15, {}, none, at(70, 75), "Hello"},
        {npc, "room_dw_castle_dungeon", 15, {}, none, at(350, 75), "It's a nice prison"},
        {npc, "room_dw_castle_dungeon", 15, {}, none, look("spr_npc_cage_king_castle"), "still behind bars", 0, {-1, 0}, -1,
         "the cage stands at Pettiwald's own place, a depth step from him, as the dungeon's set-up makes the pair: every spot whose search meets the cage meets him too, and he answers"},
        {npc, "room_dw_castle_dungeon", 15, {}, none, look("spr_npc_cage_animals_castle"), "cultural exchange", 0, {-1, 0}, -1,
         "the cage stands at Pettiwald's own place, a depth step from him, as the dungeon's set-up makes the pair: every spot whose search meets the cage meets him too, and he answers"},
        {npc, "room_dw_castle_east_door", 15, {}, none, look("spr_blockguy_pants3"), "I like being like this"},
        {zone, "room_dw_castle_east_door", 15, {}, none, at(220, 40), "The great door won't budge"},
        {npc, "room_dw_castle_east_door", 200, {}, none, look("spr_blockguy_pants3"), "The party dojo isn't for me"},
        {npc, "room_dw_castle_restaurant", 15, {}, none, look("spr_hoxby_lt_mustache"), "", 1103},
        {zone, "room_dw_castle_restaurant", 15, {}, none, at(370, 205), "", 1101},
        {npc, "room_dw_castle_restaurant", 200, {}, none, look("spr_topchef"), "", 1099},
        {zone, "room_dw_castle_rooms_vrell", 15, {}, none, at(170, 200), "A wardrobe full of clothes in"},
        {zone, "room_dw_castle_rooms_vrell", 15, {}, none, at(240, 200), "An empty shelf"},
        {zone, "room_dw_castle_rooms_vrell", 15, {}, none, at(350, 200), "A stand for the Manual"},
        {zone, "room_dw_castle_rooms_zunka", 14, {}, none, at(280, 200), "That's where I keep my stuff"},
        {zone, "room_dw_castle_rooms_zunka", 14, {}, none, at(380, 200), "I left a copy of the Manual here"},
        {zone, "room_dw_castle_rooms_zunka", 14, {}, none, at(460, 200), "A drawer of clothes"},
        {npc, "room_dw_castle_west_cliff", 15, {{headobject, 1}, {societymember, 0}}, none, look("spr_npc_mrsociety"), "The ones who built this town", 0, {societymember, 1}},
        {zone, "room_dw_castle_west_cliff", 15, {}, none, at(280, 200), "The rubble here is surprisingly"},
        {zone, "room_dw_castle_west_cliff", 15, {}, none, at(120, 380), "The rubble here is surprisingly"},
        {npc, "room_dw_cyber_battle_maze_2", 55, {}, none, look("spr_npc_hatguy"), "Good luck picking a ride"},
        {npc, "room_dw_cyber_battle_maze_2", 55, {}, none, look("spr_npc_qq"), "Psst"},
        {zone, "room_dw_cyber_battle_maze_2", 55, {}, none, at(740, 100), "You pressed a switch"},
        {npc, "room_dw_cyber_intro_2", 50, {}, none, at(260, 200), "Everyone else"},
        {npc, "room_dw_cyber_intro_2", 50, {}, none, at(380, 280), "Please"},
        {npc, "room_dw_cyber_intro_connector", 51, {}, none, look("spr_npc_zapkid"), "You stood up to Queen"},
        {npc, "room_dw_cyber_keyboard_puzzle_1", 51, {}, none, look("spr_npc_whiffel"), "Ah"},
        {sign, "room_dw_cyber_maze_fireworks", 55, {}, none, look("spr_npc_cursor_walk_left"), "Greetings"},
        {npc, "room_dw_cyber_maze_queenscreen", 55, {}, none, look("spr_npc_zapkid_hat"), "All my friends turned into"},
        {sign, "room_dw_cyber_maze_queenscreen", 55, {}, none, look("spr_npc_spinning_disk"), "Want me to help you save the game"},
        {npc, "room_dw_cyber_music_bullet", 55, {}, none, look("spr_zapkid_cower"), "I ran from Queen's control plugs"},
        {npc, "room_dw_cyber_musical_door", 55, {}, none, look("spr_npc_zapkid_static"), "I want to go back to the city"},
        {npc, "room_dw_cyber_musical_door", 55, {}, none, look("spr_npc_zapkid_bandana"), "I came looking for the rebels"},
        {anim, "room_dw_cyber_musical_door", 55, {}, none, look("spr_npc_hatguy"), "", 1145},
        {anim, "room_dw_cyber_musical_door", 55, {}, none, look("spr_npc_qq"), "", 1147},
        {npc, "room_dw_cyber_musical_door", 60, {}, none, look("spr_npc_zapkid_static"), "The way to the city is open now"},
        {npc, "room_dw_cyber_musical_shop", 55, {}, none, look("spr_npc_zapkid_bandana"), "I heard this plain shop is the"},
        {sign, "room_dw_cyber_queen_boxing", 51, {}, none, look("spr_cutscene_10_arcade_on"), "You can't play it facing this way"},
        {facer, "room_dw_cyber_queen_boxing", 51, {}, none, look("spr_zunka_walk_up_dw"), "We need a way to cheat"},
        {facer, "room_dw_cyber_queen_boxing", 51, {}, none, look("spr_akwen_walk_up_hat"), "", 1177},
        {facer, "room_dw_cyber_queen_boxing", 51, {}, none, look("spr_queen_walk_left"), "I Have Already Won"},
        {npc, "room_dw_cyber_zinkat_battle", 55, {}, none, look("spr_npc_zapkid_hat"), "A Sunborn"},
        {npc, "room_dw_cyber_zinkat_battle", 55, {}, none, look("spr_npc_zapkid_girl"), "Have you heard the rumours"},
        {sign, "room_dw_cyber_zinkat_battle", 55, {}, none, look("spr_losingrecruits"), "", 1236},
        {zone, "room_dw_cyber_zinkat_battle", 55, {}, none, at(548, 490), "You found a hidden switch and"},
        {npc, "room_dw_mansion_vrellroom", 100, {}, zunka_akwen, look("spr_dw_mansion_room_vrell_bathbomb"), "A heap of bath bombs"},
        {npc, "room_dw_mansion_vrellroom", 100, {}, zunka_akwen, look("spr_dw_mansion_room_vrell_monitor"), "The monitor is overloaded with"},
        {sign, "room_dw_mansion_vrellroom", 100, {}, zunka_akwen, look("spr_dw_mansion_room_vrell_talk_tube"), "", 1185},
        {npc, "room_dw_mansion_zunkaroom", 100, {}, zunka_akwen, look("spr_dw_mansion_room_zunka_easter_egg"), "A painted egg"},
        {npc, "room_dw_mansion_zunkaroom", 100, {}, zunka_akwen, look("spr_dw_mansion_room_zunka_computer"), "Don't even think it"},
        {npc, "room_dw_mansion_zunkaroom", 100, {}, zunka_akwen, look("spr_dw_mansion_room_zunka_talk_tube"), "If I blasted fire down this tube"},
        {sign, "room_dw_mansion_entrance", 120, {}, zunka_akwen, at(616, 400), "A futuristic bookshelf"},
        {npc, "room_dw_mansion_east_2f_a", 120, {}, zunka_akwen, look("spr_npc_tuxlet_down"), "Welcome to the second-floor"},
        {npc, "room_dw_mansion_east_2f_a", 120, {}, zunka_akwen, look("spr_npc_whiffel_aristocrat"), "Whiffel is moving up in the world"},
        {npc, "room_dw_mansion_east_2f_a", 120, {}, zunka_akwen, look("spr_npc_squeakston"), "I am Squeakston"},
        {npc, "room_dw_mansion_east_2f_a", 120, {}, zunka_akwen, look("spr_npc_yesman"), "I agree wholeheartedly"},
        {npc, "room_dw_mansion_east_2f_a", 120, {}, zunka_akwen, look("spr_npc_yesman_ponytail"), "Queen is right"},
        {npc, "room_dw_mansion_east_2f_a", 120, {}, zunka_akwen, look("spr_npc_wig_robot"), "One of the guests is running late"},
        {npc, "room_dw_mansion_dining_a", 115, {}, zunka_akwen, at(470, 205), "This downstairs table is for"},
        {npc, "room_dw_mansion_dining_a", 115, {}, zunka_akwen, at(750, 205), "Is everything here to your liking"},
        {npc, "room_dw_mansion_dining_a", 120, {}, zunka_akwen, at(750, 205), "Good luck"},
        {sign, "room_dw_mansion_east_3f", 120, {}, zunka_akwen, at(250, 80), "A book:"},
        {npc, "room_dw_mansion_east_3f_toilet", 120, {{toiletnpc, 0}}, zunka_akwen, look("spr_dw_mansion_toilet"), "An Ulwick statue is wedged in the", 0, {toiletnpc, 1}},
        {npc, "room_dw_mansion_east_3f_projection", 120, {}, zunka_akwen, at(135, 285), "Tonight's dinner entertainment is"},
        {npc, "room_dw_mansion_east_3f_projection", 120, {}, zunka_akwen, at(265, 255), "Queen has taken an interest in"},
        {npc, "room_dw_mansion_east_3f_projection", 120, {}, zunka_akwen, at(395, 285), "The Knight made the Fountain"},
        {zone, "room_dw_mansion_east_3f_projection", 120, {}, zunka_akwen, at(240, 180), "A video of a pillar of smoke"},
        {npc, "room_dw_mansion_sunborn_hallway", 120, {}, zunka_akwen, at(1335, 165), "This mansion once housed the"},
        {npc, "room_dw_mansion_sunborn_hallway", 120, {}, zunka_akwen, at(1055, 165), "Did you enjoy your room"},
        {zone, "room_dw_mansion_sunborn_hallway", 120, {}, zunka_akwen, at(620, 150), "", 1189},
        {zone, "room_dw_mansion_sunborn_hallway", 120, {}, zunka_akwen, at(860, 150), "", 1189},
        {zone, "room_dw_mansion_sunborn_hallway", 120, {}, zunka_akwen, at(1180, 150), "", 1189},
        {zone, "room_dw_mansion_sunborn_hallway", 120, {}, zunka_akwen, at(1500, 150), "", 1189},
        {npc, "room_dw_mansion_potBalance", 120, {}, zunka_akwen, at(160, 420), "Please"},
        {npc, "room_dw_mansion_potBalance", 120, {}, zunka_akwen, at(600, 300), "Please"},
        {npc, "room_dw_mansion_acid_tunnel_loop_fyxel", 160, {{photoresult, 2}}, zunka_akwen, at(3060, 122), "I was fishing for lost pottery in"},
        {npc, "room_dw_mansion_east_1f_e", 120, {{hackerwig, 1}, {hackerrecruited, 1}}, zunka_akwen, look("spr_npc_cursor_walk_left"), "retiring from hacking the mainframe"},
        {npc, "room_dw_mansion_east_2f_a", 120, {{hackerrecruited, 1}, {hackerwig, 1}}, zunka_akwen, look("spr_npc_cursor_wig"), "Nobody recognised me!"},
        {npc, "room_dw_mansion_east_2f_a", 120, {{hackerrecruited, 1}, {hackerwig, 0}}, zunka_akwen, look("spr_npc_cursor_wig"), "Nobody recognised me."},
        {npc, "room_dw_mansion_east_2f_a", 120, {{hackerrecruited, 1}}, zunka_akwen, look("spr_npc_wig_robot"), "keeps telling everyone"},
        {npc, "room_dw_mansion_entrance", 120, {{sidebprogress, 7}, {sidebfailed, 0}}, zunka_akwen, look("spr_npc_wig_robot"), "The butlers are trapped in the cafe"},
        {npc, "room_dw_mansion_bridges_funny", 140, {{funnybridges, 1}}, zunka_akwen, look("spr_npc_butler"), "Thank you ever so much for the"},
        {npc, "room_dw_mansion_dining_a", 120, {{hoxby_statue, 1}}, zunka_akwen, look("spr_cutscene_20_hoxby_stone_bib"), "He seems well taken care of"},
        {npc, "room_castle_tutorial", 9, {}, none, look("spr_dummynpc"), "", 1010},
        {npc, "room_castle_tutorial", 9, {}, none, look("spr_npc_dever"), "", 1010},
        {npc, "room_castle_tutorial", 9, {}, none, look("spr_npc_rozededevo"), "", 1010},
        {npc, "room_castle_tutorial", 15, {}, none, look("spr_dummynpc"), "", 1093},
        {npc, "room_castle_tutorial", 15, {}, none, look("spr_npc_dever"), "There aren't any trees down here"},
        {npc, "room_castle_tutorial", 15, {}, none, look("spr_npc_rozededevo"), "Thank you for this new home"},
        {npc, "room_dw_castle_west_cliff", 200, {{headobject, 1}, {hackerrecruited, 1}}, none, look("spr_npc_cursor_walk_right"), "Thanks for the lovely city"},
        {sign, "room_ylvhouse", 205, {}, none, look("spr_ylvane_qx"), "sugar jar"},
        {sign, "room_dw_castle_rooms_vrell", 15, {}, none, look("spr_castle_manual_stand"), "A stand for the Manual"},
        {zone, "room_schoollobby", 9, {}, none, at(100, 100), "Through the frosted window"},
        {zone, "room_schoollobby", 9, {}, none, at(150, 100), "The locker is locked"},
        {zone, "room_schoollobby", 9, {}, none, at(220, 100), "The locker is locked"},
        {zone, "room_schoollobby", 9, {}, none, at(240, 100), "Stickers of Wexmoor cover this"},
        {zone, "room_schoollobby", 9, {}, none, at(300, 100), "A poster for the school dance"},
        {zone, "room_schoollobby", 9, {}, none, at(530, 100), "The water fountain"},
        {zone, "room_schoollobby", 9, {}, none, at(570, 100), "A poster for the cross-country"},
        {zone, "room_schoollobby", 9, {}, none, at(700, 100), "A locked locker"},
        {zone, "room_schoollobby", 9, {}, none, at(760, 100), "Your brother's old locker"},
        {zone, "room_schoollobby", 9, {}, none, at(780, 100), "Your own locker"},
        {npc, "room_cc_hoxby", 15, {}, none, look("spr_hoxby_dt"), "My room is great"},
        {npc, "room_dw_mansion_east_3f_toilet", 120, {{toiletnpc, 1}}, zunka_akwen, look("spr_dw_mansion_toilet"), "No problem here"},
        {facer, "room_dw_akwen_castle_2f", 200, {{endcastlereturn, 1}, {norecruitsending, 0}}, some_recruits, look("spr_queen_walk_up"), "Setting Up A Room For Me"},
        {npc, "room_dw_mansion_east_3f", 130, {{toiletnpc, 1}}, zunka_akwen, look("spr_npc_iconman"), "When will they be done in there"},
        {sign, "room_dw_mansion_east_3f", 130, {}, zunka_akwen, at(590, 80), "Hidden Passages"},
        {anim, "room_diner", 205, {}, none, look("spr_npc_greenfire"), "", 0, {-1, 0}, -1,
         "the diner's green fire takes its look from the animated talkers' rules, but their lines for the diner name only Dwyla's mother and Vimsy: it says the default"},
        {npc, "room_dw_cyber_whiffels_treasure", 55, {}, none, look("spr_npc_whiffel"), "", 0, {-1, 0}, -1,
         "Whiffel stands in his treasure room (the room moves him from plot 100), but the cyber field's room lines have no block for that room: he says the default"},
    };
}

// The lines a thing says when talked to again in the same visit, where its table gives a later
// talk its own words: the row that meets the thing (by room and first line), then the later line.
struct Later {
    // Together with the next member this is the key to a row. Both are compared as whole strings,
    // so this has to be the row's room name to the letter.
    const char* room;
    // The row's first text exactly as the table writes it, not just a piece of the message. This
    // keeps "Welcome to", "Welcome" and "Welcome home" apart, which are three rows of one room; a
    // search for a piece would mix them. Whoever rewords a row's first text must change it here
    // too, or the entry is reported as having no first row.
    const char* first;
    // Becomes the text of the derived row, so it too need only be a piece of the message. That is
    // why several entries can stop in the middle of a word.
    const char* later;
};
// An entry applies to every row that has its room and first text, not just to one. "Psst" in
// room_lw_police is the first text of two signs, so that entry yields two later rows, and both
// signs must say "Free the dogs!" on the second talk. Where two things begin alike but go on
// differently, their rows need first texts that differ.
const Later kLater[] = {
        {"room_dw_city_queen_drunk", "statue that stood", "My back still hurts from that statue."},
        {"room_dw_city_intro", "holds things", "We don't have time for a trash can"},
        {"room_dw_city_intro", "extra items", "I'm the storage trash can."},
        {"room_dw_city_big_3", "shopkeepers all left", "I'm just minding the street."},
        {"room_dw_mansion_acid_tunnel_exit", "end is near", "Nobody recruited me"},
        {"room_town_mid", "WELCOME TO FROSTO", "Why did I take this job?)"},
        {"room_town_church", "Open space", "So much room to dance!"},
        {"room_town_south", "hey kids", "Eleven more to go."},
        {"room_dw_akwen_castle_1f", "do my cooking", "Make another cake!"},
        {"room_dw_cyber_queen_boxing", "cleaned up so much", "I like cleaning."},
        {"room_dw_cyber_intro_connector", "wires", "........."},
        {"room_dw_cyber_intro_connector", "I don't want to be", "........."},
        {"room_castle_tutorial", "enough recruited fans", "Bring us more fans."},
        {"room_dw_city_savepoint", "brought the shop to them", "I'm the leader of this trio."},
        {"room_dw_city_queen_drunk", "PFFAHAHAHA", "You get lost in the statue.)"},
        {"room_dw_mansion_east_1f_secret", "MID-CHANGE", "NOT NOW"},
        {"room_dw_mansion_acid_tunnel", "swan boat is released", "Remember our boat ride"},
        {"room_dw_mansion_darkbulb_1", "Stuck^1, are we", "I'm thinking"},
        {"room_dw_city_zunka_akwen_fun_1", "Zunka over there", "C-can we go now?"},
        {"room_dw_city_baseball", "box you had", "A ball-throwing stall"},
        {"room_dw_city_postbaseball_1", "teacup ride", "Do deer ride teacups"},
        {"room_dw_mansion_b_west_2f", "forcefield switched off", "Nothing happened.)"},
        {"room_dw_mansion_dining3", "Locked", "The door is locked.)"},
        {"room_ylvhouse", "Hey", "I bet Ivrana would like..."},
        {"room_lw_library_upstairs", "Books are the best thing people", "Books."},
        {"room_lw_computer_lab", "Posters about internet safety", "There used to be another poster here.)"},
        {"room_town_south", "Traffic this slow", "A traffic jam"},
        {"room_town_south", "I rushed all the way over here", "So disappointing."},
        {"room_town_south", "More police tape", "A lot of police tape.)"},
        {"room_town_south", "You knock on the police station's", "The police aren't in the mood right now."},
        {"room_town_mid", "I found the best parking spot in", "Best spot."},
        {"room_town_mid", "I want to go home", "Cars in a line like this..."},
        {"room_town_mid", "Libraries are too quiet for me", "Libraries"},
        {"room_town_north", "The flower shop's closed today", "There's a fridge upstairs"},
        {"room_town_church", "We were playing tag", "Should I go dance too?"},
        {"room_townhall", "Teenagers", "You want to know what's in the briefcase"},
        {"room_diner", "Dwyla's family comes to every one", "Sit anywhere you like"},
        {"room_diner", "I'm getting stronger every day", "Stronger."},
        {"room_diner", "My neighbour here is so strong", "What about you"},
        {"room_diner", "That's my daughter carrying those", "The meatloaf here is my favourite."},
        {"room_diner", "Dwyla works here", "Life is like a ballgame."},
        {"room_flowershop_1f", "Once Caspen is home", "Want to go for a drive sometime?"},
        {"room_lw_police", "I became a police officer by", "Small crimes are alright"},
        {"room_lw_police", "Psst", "Free the dogs!"},
        {"room_lw_conbini", "I'm here to inspect the milk", "Please"},
        {"room_lw_conbini", "Candy", "Let's not look at anything."},
        {"room_lw_conbini", "A pizza pin-up magazine", "WHO'S CRUST IS IT ANYWAY?\")"},
        {"room_lw_conbini", "Car magazines", "A dog magazine with fur samples to touch"},
        {"room_lw_conbini", "You can't reach the top basket", "A throne of baskets"},
        {"room_lw_frosto_pizza", "Mmm", "I'm a huge fan of FROSTO."},
        {"room_hospital_lobby", "Hello", "Still hanging out"},
        {"room_hospital_gubbo", "Okay", "..."},
        {"room_hospital_gubbo", "Why are you checking out the sink", "Practising for the hand-washing marathon"},
        {"room_hospital_gubbo", "Who brought you roses", "These flowers make me sneeze."},
        {"room_hospital_room2", "A regular sink", "Another sink.)"},
        {"room_castle_town", "A shop", "It's shut.)"},
        {"room_castle_tutorial", "Who did this to my mannequin", "Ivrana would dress this thing up like a"},
        {"room_cc_hoxby", "How are you feeling", "Zunka"},
        {"room_dw_akwen_castle_2f", "So what's up on the higher floors", "Sorry"},
        {"room_dw_akwen_castle_front", "I keep the prince's hat on the", "Meanwhile"},
        {"room_dw_castle_area_2", "Hey Akwen", "Vrell better hurry up."},
        {"room_dw_castle_area_2", "A shop", "It's shut.)"},
        {"room_dw_castle_area_2_transformed", "Welcome to", "Welcome to me"},
        {"room_dw_castle_area_2_transformed", "Bark", "I don't get it."},
        {"room_dw_castle_area_2_transformed", "Welcome", "Hoxby named me vice father."},
        {"room_dw_castle_area_2_transformed", "Hoxby", "Nobody gets through their teens without"},
        {"room_dw_castle_area_2_transformed", "Welcome home", "A town is a dream that grows with love a"},
        {"room_dw_castle_dojo", "Our house is a dojo", "A party every day!"},
        {"room_dw_castle_rooms_zunka", "That's where I keep my stuff", "Hands off my snacks."},
        {"room_dw_cyber_battle_maze_2", "You pressed a switch", "Nothing happened.)"},
        {"room_dw_cyber_keyboard_puzzle_1", "Ah", "The treasure is only lent to you"},
        {"room_dw_cyber_maze_fireworks", "Greetings", "You've found 2 of the three checkmarks."},
        {"room_dw_cyber_maze_queenscreen", "All my friends turned into", "Queen sure gets a lot done."},
        {"room_dw_cyber_maze_queenscreen", "Want me to help you save the game", "Hee hee hee."},
        {"room_dw_cyber_music_bullet", "I ran from Queen's control plugs", "I'm less socially anxious now."},
        {"room_dw_cyber_musical_door", "I want to go back to the city", "The food out here is so unrefined."},
        {"room_dw_cyber_musical_door", "I came looking for the rebels", "Why is ring-shaped dough always overpric"},
        {"room_dw_cyber_musical_door", "The way to the city is open now", "The green countryside"},
        {"room_dw_cyber_musical_shop", "I heard this plain shop is the", "I don't want to buy any more bagels."},
        {"room_dw_cyber_queen_boxing", "We need a way to cheat", "While the Queen's distracted..."},
        {"room_dw_cyber_queen_boxing", "I Have Already Won", "Your Game Awaits"},
        {"room_dw_cyber_zinkat_battle", "A Sunborn", "Talking politics would mean crossing swo"},
        {"room_dw_cyber_zinkat_battle", "Have you heard the rumours", "I only care about cute digital cats"},
        {"room_dw_cyber_zinkat_battle", "You found a hidden switch and", "Nothing happened.)"},
        {"room_dw_mansion_east_2f_a", "Welcome to the second-floor", "I'm usually terrified of mice"},
        {"room_dw_mansion_east_2f_a", "I am Squeakston", "Only Whiffel is above me."},
        {"room_dw_mansion_dining_a", "This downstairs table is for", "Together the tables seat everyone in the"},
        {"room_dw_mansion_east_3f_toilet", "An Ulwick statue is wedged in the", "No problem here.)"},
        {"room_dw_mansion_east_3f_projection", "Tonight's dinner entertainment is", "How elegantly quixotic it is."},
        {"room_dw_mansion_east_3f_projection", "Queen has taken an interest in", "We're often made to star in those videos"},
        {"room_dw_mansion_east_3f_projection", "The Knight made the Fountain", "For now."},
        {"room_dw_mansion_sunborn_hallway", "This mansion once housed the", "His name has been erased from the record"},
        {"room_dw_mansion_sunborn_hallway", "Did you enjoy your room", "This is not a hotel"},
        {"room_dw_mansion_east_1f_e", "retiring from hacking the mainframe", "Hacking is hard work"},
        {"room_castle_tutorial", "Thank you for this new home", "We'll try our best too"},
        {"room_dw_castle_west_cliff", "Thanks for the lovely city", "I still have to mine a thousand blocks t"},
        {"room_ylvhouse", "sugar jar", "No snacking on unwashed ingredients"},
        {"room_schoollobby", "The locker is locked", "The locker is locked."},
        {"room_cc_hoxby", "My room is great", "I love the holes in my floor!"},
        {"room_dw_akwen_castle_2f", "Setting Up A Room For Me", "My Regards To Ivrana"},
};

// The table with a row for each later talk, met as the first talk's row is and then talked to
// again; the names of later lines whose first row is missing.
std::vector<Row> with_later_talks(std::vector<Row> table, std::vector<std::string>& unmatched) {
    // The size is taken before anything is appended. The inner loop stops there, so rows derived
    // from one entry are not searched again for the next, and the loop does not chase a table that
    // grows as it runs.
    const size_t firsts = table.size();
    for (const Later& l : kLater) {
        // Set once a row has matched. The search goes on after that, since one entry may belong to
        // several rows.
        bool any = false;
        for (size_t i = 0; i < firsts; ++i) {
            // This reference points into the vector that is extended a few lines down. push_back()
            // may move the elements, after which r must not be read; that is why the row is copied
            // into again first and r is not touched afterwards.
            const Row& r = table[i];
            // The null test has to stand before the text comparison, because building a
            // std::string from a null pointer is undefined. Rows that already stand for a later
            // talk are passed over, otherwise one written with later() in the table could be taken
            // for the first talk.
            if (r.earlier || !r.first || std::string(r.room) != l.room || std::string(r.first) != l.first) continue;
            // The copy keeps the room, plot, flags, party, pick, side and reason of the first row,
            // so the second talk is met in just the same state and from the same side. If the
            // first row is listed, the derived one is listed as well.
            Row again = later(r);
            // Copies a pointer, not the characters. It stays good because the text is a literal in
            // kLater.
            again.first = l.later;
            // A left-over id would make meet() compare the id and never look at the later text.
            again.msc = 0;
            again.effect = {-1, 0};  // what the first talk does is its own row's to hold
            table.push_back(again);
            any = true;
        }
        // An entry that matched nothing would otherwise vanish without a trace, and its later line
        // would go untested. The caller turns each name gathered here into a failure.
        if (!any) unmatched.push_back(std::string(l.room) + " " + l.first);
    }
    return table;
}

// Each talkable kind's own line for a thing its tables do not name.
bool is_default(const std::string& line) {
    // These are pieces of the defaults, long enough to be told from a real line. The test runs
    // before a row's own text is looked for, so a line holding one of them is reported as the
    // default even if the row's text is in it too. If a talkable's default is reworded, the piece
    // here must follow, or rows with an empty first text will accept it.
    for (const char* d : {"Pain is just weakness", "aren't sure what to make of it", "Nice day, isn't it?",
                          "The symbols on it can't be read", "Is that a mark on your face"})
        if (line.find(d) != std::string::npos) return true;
    // Also the answer for an empty line: having no message at all is not counted as the default.
    return false;
}

// The first message the player reads (entries that only switch the portrait are not messages).
std::string first_message() {
    // Goes through the entries in order and takes the first that ends like a message. "Hello/" and
    // "Hello/%" both qualify; an empty entry or one with neither ending is stepped over. The marks
    // stay on the returned text, which does no harm because the callers search for a piece of it.
    for (const std::string& m : global.msg) {
        // The length is tested first, since size() - 2 on a shorter string would wrap to a huge
        // number and compare() would throw. A last character of "%" alone is not enough: the pair
        // "/%" is what ends the talk's last message.
        const bool closes = m.size() >= 2 && m.compare(m.size() - 2, 2, "/%") == 0;
        // The second half takes messages that are followed by another, ending in "/" alone. The
        // emptiness test guards back(), which may not be called on an empty string.
        if (closes || (!m.empty() && m.back() == '/')) return m;
    }
    // Nothing in the list ends like a message. A row with a text of its own then fails with shows
    // "" in its finding.
    return {};
}

// Drives the game through the keyboard one frame at a time and turns each row into a short
// finding. A single test body runs the whole table on one instance of this fixture, so SetUp()
// does not run between rows: whatever a row depends on has to be put in place by meet() itself,
// and the buttons have to be released and the room left before the next row.
class TalkCensus : public Talk {
protected:
    // One frame with confirm down or up: the key itself (the game's clock reads the keyboard)
    // and the buttons it stands for, for a room the clock has not come to yet.
    void confirm_frame(bool down) {
        // The key is looked up in global.input_k at each call, so the press follows whatever key
        // confirm is bound to. The key state is injected before the input frame begins, and that
        // before the game steps, so that the press counts for this very step.
        eng::input_inject_key(int(global.input_k[ow_test::confirm]), down);
        eng::input_begin_frame();
        // Looked up once, on the first call, and kept for the rest of the run, because this
        // function runs for every single frame of every talk. What can change from room to room is
        // whether an instance exists, and that is asked each time below.
        static const eng::TypeInfo* clock = eng::type_find("obj_time");
        // With no clock in the world nothing would turn the key into buttons, so they are written
        // by hand. When there is one they are left alone, so as not to set the press a second time
        // over what it reads.
        if (!clock || eng::world().snapshot(clock).empty()) {
            // Must come before input_held is overwritten, since a press is "down now, and not held
            // before". From rest, down gives pressed and held both true; down again gives pressed
            // false and held true; up gives both false. With the two lines swapped, pressed would
            // be false every time.
            global.input_pressed[ow_test::confirm] = down && !global.input_held[ow_test::confirm];
            global.input_held[ow_test::confirm] = down;
        }
        frame();
    }
    // Confirm by key, every other frame, until the player walks free again.
    bool settle() {
        // Even turns press and odd turns release, so each press is a fresh one; a key held down
        // would count as a single press and leave the second page of a talk standing. Two things
        // must both come to rest: global.interact back at 0 and no dialogue box. The limit of 6000
        // frames turns a scene that never lets go into a failed row instead of an endless loop. If
        // the player is free already, no press is made at all.
        for (int i = 0; i < 6000 && (global.interact != 0 || d_ex()); ++i) confirm_frame(i % 2 == 0);
        // The loop can end right after a pressing turn, with the key still down. Letting go here
        // makes the next confirm_frame(true) a new press.
        confirm_frame(false);
        // Asked afresh, not remembered from the loop, because the releasing frame is a step of the
        // game as well and may have begun or ended something.
        return global.interact == 0 && !d_ex();
    }
    // Confirm by key, every other frame, until no box is left.
    void read_through() {
        // Weaker than settle() on purpose of the check that follows: it waits for the box alone
        // and ignores global.interact, so a flag can be read after a talk that goes on into a
        // scene. If the box outlasts the 2000 frames nothing is reported here; the flag is then
        // simply compared as it stands. With no box open, only the releasing frame runs.
        for (int i = 0; i < 2000 && d_ex(); ++i) confirm_frame(i % 2 == 0);
        confirm_frame(false);
    }
    // One row met as a player meets it; the finding, or "" when it does all it should.
    std::string meet(const Row& r) {
        eng::World& w = eng::world();
        // Comes before the row's flags and prep, so that these have the last word over the state
        // it sets. The plot goes in here and nowhere else in this function.
        if (!world_check::enter_as_the_road_meets(r.room, r.plot)) return "no room";
        // The flags go on before prep() and before the room is entered; a flag set after the entry
        // would come too late for whatever the room decides while it is being set up.
        apply(r.flags);
        r.prep();
        // The texts in the tables and in is_default() are English, so the language is fixed for
        // each row before any line is made.
        global.lang = "en";
        // Enters the room by its name under the finished state: flags, party and language are all
        // in place by now, and the things that stand in the room are the ones this state calls
        // for.
        w.enter_room_now(w.rooms().find(r.room));
        off_the_doors();
        // A few frames for the room to show what it does with a new arrival, before the name check
        // and before any key is pressed.
        frame(3);
        // A room may pass the player on at this plot. Without the check the search would go on in
        // the wrong room and might find a thing of the same type there.
        if (w.room_data()->name != r.room) return "the room sends the player on";
        // A scene that meets the party at the door plays first, read through by confirm.
        if (!settle()) return "the player is held on entering";
        // The same question again, because the scene that was just read through may have changed
        // the room.
        if (w.room_data()->name != r.room) return "the room's scene sends the player on";
        std::vector<eng::Instance*> found;
        // The pick's own type goes before the kind's. The name is resolved for each row, so one
        // misspelt type costs one row and not the whole census.
        const eng::TypeInfo* type = eng::type_find(r.pick.type ? r.pick.type : kind_name(r.kind));
        if (!type) return "no such type";
        // Works on a snapshot, so some of the instances in it may no longer be alive; those are
        // passed over first. The tests that follow are joined by "and", and each one the pick
        // leaves unset is skipped or, for the bounds, passes by its open values.
        for (eng::Instance* i : w.snapshot(type)) {
            const Pick& p = r.pick;
            if (!i->is_alive()) continue;
            // An instance with a negative sprite_index has no picture and can match no look,
            // whatever number spr() gives for the name. Testing this first keeps two "no such
            // sprite" values from counting as equal.
            if (p.look && !(i->sprite_index >= 0 && i->sprite_index == spr(p.look))) continue;
            // is_string() is asked before str(), so a thing whose field is unset or holds another
            // kind of value is just not a match.
            if (p.tag && !(i->field("extflag").is_string() && i->field("extflag").str() == p.tag)) continue;
            // The comparisons are uneven, > at the low end and <= at the high end, to let
            // neighbouring ranges meet without sharing a thing. With the bounds 660 and 780, x 660
            // fails and x 780 passes. Making both ends inclusive would let a thing on a border
            // match two rows.
            if (!(i->x > p.xlo && i->x <= p.xhi && i->y > p.ylo && i->y <= p.yhi)) continue;
            found.push_back(i);
        }
        // The usual finding when a thing does not stand in the room at this plot, or stands there
        // with another look, tag or place than the row says.
        if (found.empty()) return "no thing";
        // When several things match, the first in the snapshot's order stands for the row and the
        // others are not tried. Its id is kept and not its pointer: frames and whole scenes run
        // from here on, and they may destroy the instance.
        const int tid = found.front()->id;
        obj_mainchara* pl = nullptr;
        world_check::Reach reach;
        // Standing where he reads it may set off the room's scene (as walking there would):
        // it plays, and he goes back to the spot.
        for (int tries = 0;; ++tries) {
            // Fetched anew on each try, since the settle() at the end of the last one may have
            // played a scene that removed the thing. A null here becomes a finding of its own and
            // is never followed.
            eng::Instance* t = eng::get<eng::Instance>(tid);
            if (!t) return "the thing goes while the room's scene plays";
            // The player is looked up again for the same reason, and the pointer is used only
            // until the next try.
            pl = eng::find<obj_mainchara>();
            if (!pl) return "no player";
            // Finds a spot that can be walked to and from which the player's own search meets this
            // thing, and leaves position and facing in reach. It is repeated on each try because a
            // scene may have moved the thing or changed what blocks the way.
            if (!world_check::find_by_search(*t, reach, r.side)) return "no walk reaches";
            // The player is put on the spot without walking there; the search above has already
            // answered whether a walk exists. Position and facing belong together: from the same
            // spot another facing would search elsewhere.
            pl->x = reach.x;
            pl->y = reach.y;
            global.facing = reach.facing;
            // Gives triggers at this spot the chance to start their scene now, so that the confirm
            // press further down does not fall into one.
            frame(2);
            if (global.interact == 0 && !d_ex()) break;
            // Tries are counted from 0. On tries 0, 1 and 2 a disturbance is played out by
            // settle() and the player is put back; on try 3 the test stops before calling settle()
            // and gives up. A trigger that fires once thus costs one extra try, while one that
            // fires each time he stands there ends in this finding.
            if (tries == 3 || !settle()) return "a scene holds the player where he reads it";
        }
        // The thing may also have gone during the two quiet frames of the last try, which the loop
        // does not look at once the player is free.
        eng::Instance* t = eng::get<eng::Instance>(tid);
        if (!t) return "the thing goes";
        // Does nothing for a first talk, where the count is 0. The player is not moved between
        // talks, so the later one is met from the same spot and facing.
        for (int k = 0; k < r.earlier; ++k) {
            // One press and one release open the talk; settle() then presses on through its pages.
            // Its answer matters here, because a player who is still held could not start the next
            // talk.
            confirm_frame(true);
            confirm_frame(false);
            if (!settle()) return "the earlier talk holds the player";
            frame(6);  // the press that closed the box does not talk again
        }
        // Empties the entries in place and keeps the list's size. An entry scene or an earlier
        // talk has left its messages here, and first_message() would take the old one for the
        // answer if the press opened nothing.
        for (std::string& m : global.msg) m.clear();
        // The id is wiped for the same reason as the messages: a talk before this one may have
        // opened the very id the row waits for.
        global.msc = 0;
        // The press under test: a single frame with confirm down, from the spot found above. If
        // the thing does not answer to this one, no second press is made.
        confirm_frame(true);
        // Read right after the pressing frame and before the releasing one, so it is the text as
        // the press left it.
        const std::string line = first_message();
        confirm_frame(false);
        // Gathers what is wrong. Each part ends in "; ", as a row can fail both on its line and on
        // its flag; left empty, it means the row was met in full.
        std::ostringstream out;
        // The four ways a talk is judged exclude one another and their order counts: an id first,
        // then a talk that must open no box, then the default line, and only then the row's text.
        // A row with an id is not tested for the default line.
        if (r.msc != 0) {
            if (global.msc != r.msc) out << "opens " << global.msc << ", not " << r.msc << "; ";
        } else if (!r.first) {
            // By now the press and the release have both run. Rows like the lever of the hands
            // room belong here: no box may open, yet the effect below must still come true.
            if (d_ex()) out << "opens a box: " << line << "; ";
        } else if (is_default(line)) {
            // Asked before the row's text so that rows with an empty text mean something: "" is
            // found in any line, but a default line does not pass. The diner's green fire ends
            // here, and its listed reason explains why.
            out << "the default line; ";
        } else if (line.find(r.first) == std::string::npos) {
            // An ordinary search for a piece of text. The finding quotes the line that was really
            // shown, which is what one needs to correct a row after a change of wording.
            out << "shows \"" << line << "\"; ";
        }
        // Checked whatever came of the line, so a single run shows both findings.
        if (r.effect.flag >= 0) {
            // The flag may be set only as the talk ends, so the remaining pages are read first and
            // a few more frames run before it is read.
            read_through();
            frame(5);
            // The index is known to be 0 or more here, so the cast to size_t does not wrap. The
            // comparison is exact: a flag that has gone past the expected value is a finding too.
            if (global.flag[size_t(r.effect.flag)] != r.effect.value)
                out << "flag " << r.effect.flag << " is " << global.flag[size_t(r.effect.flag)] << "; ";
        }
        // The empty string is the sign of success, and the test relies on it: each early return
        // above must therefore carry some text.
        return out.str();
    }
};

// Meets the whole table in one test and saves up the findings, so one run names every row that is
// wrong and not just the first. A row can end in four ways: met and not listed, which is fine; met
// but still listed, a failure; not met but listed, which is printed; not met and not listed, a
// failure.
TEST_F(TalkCensus, EveryRowIsMetOnFootAndSaysItsLine) {
    const auto start = std::chrono::steady_clock::now();
    std::string err;
    // An ASSERT, because without the room data no row could be met and the report would be a long
    // list of the same finding.
    ASSERT_TRUE(eng::world().rooms().load(eng::data_path("rooms"), err)) << err;
    // met counts each row without a finding, including one that is still listed; listed counts the
    // ones with both a finding and a reason. A plain failure is in neither count, so the two need
    // not add up to the size of the table.
    int met = 0, listed = 0;
    std::ostringstream failures, listing;
    // A set, so a room that many rows share is counted once in the closing line.
    std::set<std::string> rooms;
    std::vector<std::string> unmatched;
    // unmatched is filled by this call and has to be read after it. The later rows stand at the
    // end of the table, behind all the rows of rows().
    const std::vector<Row> table = with_later_talks(rows(), unmatched);
    // Marks the test as failed and lets it run on, so a stale entry in kLater does not hide the
    // findings of the rows.
    for (const std::string& u : unmatched) ADD_FAILURE() << "a later line with no first row: " << u;
    for (const Row& r : table) {
        rooms.insert(r.room);
        const std::string finding = meet(r);
        std::ostringstream name;
        // Room, type, "later: " for a row behind another talk, then the text. The null test is
        // needed since rows that open no box have no text to print. Several rows can share a name,
        // for instance those that hold only an id.
        name << r.room << " " << kind_name(r.kind) << " " << (r.earlier ? "later: " : "") << (r.first ? r.first : "(no box)");
        if (finding.empty()) {
            ++met;
            // Makes the list shrink: when a change in the game lets a listed row succeed, the test
            // fails until the reason is removed, and from then on the row is held like any other.
            if (r.listed) failures << "  met on foot, still listed: " << name.str() << "\n";
        } else if (r.listed) {
            ++listed;
            // Prints what happened next to the reason given for it, so one can see whether the
            // reason still fits: a row listed as unreachable that now reports "no thing" has
            // changed.
            listing << "  listed: " << name.str() << " (" << finding << "): " << r.listed << "\n";
        } else {
            failures << "  " << name.str() << ": " << finding << "\n";
        }
        // The buttons are part of the state that outlives a row, so they are let go before the
        // next one starts.
        release_all();
        // Leaves the row's room even if the next row names the same one, so that each row makes an
        // entry of its own and not a continued visit. It runs for failed rows as well, which may
        // have stopped in the middle of a scene.
        eng::world().enter_room_now(0);
    }
    // For the printed line only; no limit is set on it. A steady clock is used so that a change of
    // the system time cannot make the span wrong or negative.
    const double secs = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    // Printed on success too, since the listed rows do not fail the test and would otherwise go
    // unseen.
    std::cout << "talk census: " << table.size() << " rows in " << rooms.size() << " rooms, " << met
              << " met on foot, " << listed << " listed, " << secs << " s\n"
              << listing.str();
    // One expectation for all rows, with every collected failure in its message. It comes after
    // the printout, so the counts and the listed rows can be read whether or not it holds.
    EXPECT_TRUE(failures.str().empty()) << failures.str();
}

}  // namespace talk_census
