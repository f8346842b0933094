// The routed doors' rule tables, one per kind, in table order. A rule with a partner adds
// the unconditional rule back from its target room.
#include <cmath>

#include "engine/base/random.h"
#include "game/core/flags.h"
#include "game/state/globals.h"
#include "game/core/sideb.h"
#include "game/overworld/doors.h"
#include "game/overworld/ow_bridge.h"

namespace {
using D = const obj_doorroutedparent&;
using Cond = std::function<bool(D)>;
// The codes written out in the tables run from 18 to 24, so -1 cannot be mistaken for one of them.
constexpr int own = -1;

// Collects one table. Rules keep the order of the r calls, while partners wait in a second list
// until done joins the two.
struct Builder {
    std::vector<OwRouteRule> rules, partners;
    void r(const std::string& room, Cond c, const std::string& target, int code,
           bool pair = false) {
        // The condition is moved into the rule, and the partner below gets none. With pair set,
        // library to town_south also yields town_south to library with the same code. Use pair
        // only where the target room needs no test to pick the door back, and where both
        // directions share one code.
        rules.push_back({room, std::move(c), target, code});
        if (pair) partners.push_back({target, nullptr, room, code});
    }
    // Call this once, after the last r: it appends to rules in place, so a second call would add
    // the partners again.
    std::vector<OwRouteRule> done() {
        // A partner goes right after its own room's block would be; table order only
        // matters within one room, so appending keeps each room's order.
        rules.insert(rules.end(), partners.begin(), partners.end());
        return rules;
    }
};

// Becomes an empty std::function, which throws if called. Whoever evaluates a rule must test the
// condition first and take an empty one as true.
Cond any() { return nullptr; }
// Called from inside the conditions, so the plot is read when a door is evaluated and not when the
// tables are built.
double plot() { return global.plot; }
// The type test comes first, so string_ref is reached only for strings. A numeric extflag matches
// no text.
bool ext(D d, const char* s) { return d.extflag.is_string() && d.extflag.string_ref() == s; }
// Accepts the number 0 only; a door whose extflag is a string fails here whatever the text says.
bool ext0(D d) { return !d.extflag.is_string() && d.extflag.num() == 0; }
bool dest(D d, const char* s) {
    return d.extdestination.is_string() && d.extdestination.string_ref() == s;
}
// Rounding up gives 50 only for draws above 49: 49.3 becomes 50 and hits, 48.9 becomes 49 and
// misses. With even draws from 0 to 50 that is a chance of about one in 50.
bool roll50() { return std::ceil(eng::random(50)) == 50; }

std::vector<OwRouteRule> table_x() {
    Builder b;
    // No partner, because the way from the tutorial room to the town belongs to table_x_musfade.
    b.r("room_castle_town", any(), "room_castle_tutorial", own);
    b.r("room_library", any(), "room_town_south", own, true);
    b.r("room_townhall", any(), "room_town_church", own, true);
    b.r("room_town_school", any(), "room_schoollobby", own, true);
    b.r("room_diner", any(), "room_town_mid", own, true);
    b.r("room_flowershop_1f", any(), "room_town_north", own, true);
    b.r(
        "room_castle_tutorial", [](D) { return plot() < 12; }, "room_dw_castle_area_2", own, true);
    // Plot 11 still leads to the plain area 2, plot 12 to the transformed one. This rule has no
    // partner because the transformed room has several doors, and an unconditional way back would
    // match all of them. The way back is the rule for x above 1320 below.
    b.r(
        "room_castle_tutorial", [](D) { return plot() >= 12; }, "room_dw_castle_area_2_transformed",
        own);
    const char* t2 = "room_dw_castle_area_2_transformed";
    // The doors of this room are told apart by position: y 1050 splits upper from lower, then x
    // picks the door. A door at x 600, y 1000 matches no rule.
    b.r(
        t2, [](D d) { return d.y < 1050 && d.x < 500; }, "room_dw_castle_dojo", own);
    b.r(
        t2, [](D d) { return d.y < 1050 && d.x > 800; }, "room_dw_castle_cafe", own);
    // Overlaps the cafe rule: at x 1000, y 1000 both hold, while at x 900 only the cafe does. Keep
    // the two in this order.
    b.r(
        t2, [](D d) { return d.y < 1050 && d.x > 940; }, "room_dw_castle_restaurant", own);
    b.r(
        t2, [](D d) { return d.y >= 1050 && d.x < 500; }, "room_dw_castle_west_cliff", own);
    b.r(
        t2, [](D d) { return d.y >= 1050 && d.x > 1320; }, "room_castle_tutorial", own);
    // Also overlaps its neighbours: a door at x 1400, y 1450 satisfies this rule and the one
    // before it.
    b.r(
        t2, [](D d) { return d.y >= 1050 && d.y > 1400; }, "room_dw_castle_area_1", own);
    b.r("room_dw_castle_cafe", any(), t2, 19);
    b.r("room_dw_castle_restaurant", any(), t2, 20);
    b.r("room_dw_castle_dojo", any(), t2, 21);
    // Mirrors the choice made in the tutorial room, so the player returns to the version of area 2
    // that fits the plot. The limit of 12 appears in six rules of this table and has to change in
    // all of them together.
    b.r(
        "room_dw_castle_west_cliff", [](D) { return plot() < 12; }, "room_dw_castle_area_2", 18);
    b.r(
        "room_dw_castle_west_cliff", [](D) { return plot() >= 12; }, t2, 18);
    b.r(
        "room_dw_castle_area_1", [](D) { return plot() < 12; }, "room_dw_castle_area_2", 23);
    b.r(
        "room_dw_castle_area_1", [](D) { return plot() >= 12; }, t2, 23);
    return b.done();
}

std::vector<OwRouteRule> table_x_musfade() {
    Builder b;
    b.r("room_castle_tutorial", any(), "room_castle_town", own, true);
    b.r("room_ylvhouse", any(), "room_town_vrellyard", own, true);
    b.r("room_schoollobby", any(), "room_town_school", own, true);
    b.r("room_dw_castle_area_2_transformed", any(), "room_shop1", own);
    b.r("room_dw_cyber_musical_shop", any(), "room_shop_ch2_music", own);
    return b.done();
}

std::vector<OwRouteRule> table_w_musfade() {
    Builder b;
    // Both bounds are exclusive: x 1001 matches, x 1000 and x 1140 do not.
    b.r(
        "room_town_mid", [](D d) { return 1000 < d.x && d.x < 1140; }, "room_lw_conbini", 22, true);
    const char* t3 = "room_dw_city_traffic_3";
    // The three are alternatives: each "otherwise" holds only when the ones before do not.
    auto dog = [](D) { return global.flag[citymanroom] == 0 && scr_sideb_get_phase() == 0; };
    b.r(t3, dog, "room_dw_city_dog_traffic", 24);
    // The roll is taken once per evaluation of the man's rule and remembered for the
    // moss rule, so exactly one of the two otherwise-branches holds.
    static bool man_hit = false;
    // The test order matters: roll50 comes last, so a random number is drawn only when everything
    // else allows the man. With phase 0, flag 0 gives the dog; flag 1 with no egg taken rolls, and
    // a miss gives the moss; flag 2 gives the moss without a roll. man_hit is static because the
    // conditions outlive this function.
    auto man = [dog](D d) {
        man_hit = !dog(d) && scr_sideb_get_phase() == 0 && global.flag[citymanroom] < 2 &&
                  global.flag[eggtaken] == 0 && roll50();
        return man_hit;
    };
    b.r(t3, man, "room_dw_city_man", 24, true);
    // Reads the result the man's rule has just stored, so it must stay after that rule and be
    // evaluated in the same pass.
    b.r(
        t3, [dog](D d) { return !dog(d) && !man_hit; }, "room_dw_city_moss", 24);
    b.r("room_dw_city_traffic_4", any(), "room_dw_city_jubbert_alley", 23);
    b.r("room_dw_mansion_entrance", any(), "room_shop_ch2_tuxl", 22);
    b.r("room_lw_police", any(), "room_town_south", 22);
    b.r("room_dw_mansion_east_1f_secret", any(), "room_dw_mansion_b_entrance", 20, true);
    b.r("room_dw_city_jubbert_shop_exterior", any(), "room_shop_ch2_jubbert", own);
    // The tutorial room is a source in all four tables, each with its own targets, so the door's
    // kind decides between the shop here and the town, area 2 or the east door elsewhere.
    b.r("room_castle_tutorial", any(), "room_shop_ch2_music", own);
    return b.done();
}

// Makes a condition for a door strictly between two x values. X(290, 370) accepts 291 and 369 but
// neither 290 nor 370. The limits become part of the lambda, so nothing is captured.
#define X(lo, hi) [](D d) { return (lo) < d.x && d.x < (hi); }
std::vector<OwRouteRule> table_w() {
    Builder b;
    b.r("room_hospital_lobby", any(), "room_town_south", own);
    // Like the hospital lobby, this has no partner: its target has several doors, so the way back
    // is a separate rule with an x range.
    b.r("room_ovkinalley", any(), "room_town_mid", own);
    b.r("room_beach", any(), "room_town_north", own, true);
    b.r("room_town_mid", X(290, 370), "room_lw_frosto_pizza", 20, true);
    b.r("room_town_mid", X(1730, 1840), "room_ovkinalley", 23);
    b.r("room_town_south", X(230, 280), "room_lw_police", 22, true);
    b.r("room_town_south", X(580, 660), "room_hospital_lobby", 23);
    b.r("room_castle_tutorial", any(), "room_dw_castle_east_door", own, true);
    b.r("room_dw_akwen_castle_1f", X(840, 1000), "room_dw_castle_dungeon", 23, true);
    // The ranges for this room leave gaps: x 750 lies between this door and the dungeon's and
    // matches neither.
    b.r("room_dw_akwen_castle_1f", X(550, 700), "room_dw_akwen_castle_front", 24, true);
    b.r("room_dw_akwen_castle_2f", X(240, 340), "room_dw_castle_rooms_vrell", 22, true);
    b.r("room_dw_akwen_castle_2f", X(520, 610), "room_dw_castle_rooms_zunka", 23, true);
    b.r("room_dw_akwen_castle_2f", X(780, 860), "room_cc_hoxby", 24, true);
    b.r(
        "room_dw_cyber_teacup_1", [](D d) { return d.x < 10; }, "room_dw_cyber_battle_maze_1", 21);
    b.r(
        "room_dw_cyber_battle_maze_1", [](D d) { return d.x < 1200; }, "room_dw_cyber_teacup_1",
        21);
    b.r(
        "room_dw_cyber_musical_door", [](D d) { return d.y < 60; }, "room_dw_cyber_musical_shop",
        21);
    b.r(
        "room_dw_cyber_musical_door", [](D d) { return d.y > 400; },
        "room_dw_cyber_post_music_boss_slide", 20);
    b.r("room_dw_cyber_escalator_slide", any(), "room_dw_cyber_musical_door", 20);
    b.r("room_dw_cyber_keyboard_puzzle_3", any(), "room_dw_cyber_battle_maze_2", 23, true);
    b.r(
        "room_dw_cyber_maze_rhythm", [](D d) { return d.y > 900; }, "room_dw_cyber_battle_maze_2",
        23);
    b.r(
        "room_dw_cyber_maze_rhythm", [](D d) { return d.y < 10; }, "room_dw_cyber_maze_queenscreen",
        20);
    // Both ways out of this room are picked by the door's extflag text, so moving these doors does
    // not change where they lead.
    b.r(
        "room_dw_cyber_maze_queenscreen",
        [](D d) { return ext(d, "to_room_dw_cyber_musical_shop"); }, "room_dw_cyber_musical_shop",
        20);
    b.r(
        "room_dw_cyber_maze_queenscreen",
        [](D d) { return ext(d, "to_room_dw_cyber_maze_rhythm"); }, "room_dw_cyber_battle_maze_2",
        23);
    b.r(
        "room_dw_cyber_maze_zinkat",
        [](D d) {
            return dest(d, "room_dw_cyber_maze_zinkat to room_dw_cyber_maze_pobaden") && d.x > 180;
        },
        "room_dw_cyber_maze_pobaden", 20);
    b.r(
        "room_dw_cyber_maze_zinkat", [](D d) { return d.x > 1000; }, "room_dw_cyber_battle_maze_2",
        21);
    // Same target as the rule before, but another code. At x 1500 both hold, so their order
    // decides between 21 and 22.
    b.r(
        "room_dw_cyber_maze_zinkat", [](D d) { return d.x > 1400; }, "room_dw_cyber_battle_maze_2",
        22);
    b.r(
        "room_dw_cyber_maze_pobaden", [](D d) { return d.y > 430; }, "room_dw_cyber_maze_zinkat",
        20);
    b.r(
        "room_dw_cyber_maze_pobaden", [](D d) { return d.y < 50; }, "room_dw_cyber_maze_fireworks",
        21, true);
    b.r(
        "room_dw_cyber_musical_shop",
        [](D d) { return ext(d, "to_room_dw_cyber_maze_queenscreen"); },
        "room_dw_cyber_maze_queenscreen", 21);
    // The exact opposite of the rule above, so one of the two always holds. A door with a numeric
    // extflag such as 0 ends up here.
    b.r(
        "room_dw_cyber_musical_shop",
        [](D d) { return !ext(d, "to_room_dw_cyber_maze_queenscreen"); },
        "room_dw_cyber_musical_door", 21);
    b.r(
        "room_dw_city_big_1", [](D d) { return d.x < 10; }, "room_dw_city_treasure", 23, true);
    b.r(
        "room_dw_city_big_1", [](D d) { return d.x > 720; }, "room_dw_city_zunka_akwen_fun_1", 24,
        true);
    b.r("room_dw_city_traffic_2", any(), "room_dw_city_mirrorfriend", 23);
    b.r(
        "room_dw_city_mirrorfriend", [](D d) { return ext(d, "big2"); }, "room_dw_city_big_2", 24,
        true);
    // Only a door with the number 0 in extflag matches; any text or other number finds no rule for
    // this room in this table.
    b.r(
        "room_dw_city_big_3", [](D d) { return ext0(d); }, "room_dw_city_traffic_3", 23);
    b.r(
        "room_dw_city_traffic_3", [](D d) { return d.y < 900; }, "room_dw_city_big_3", 23);
    b.r("room_dw_city_moss", any(), "room_dw_city_traffic_3", 24);
    b.r("room_dw_city_dog_traffic", any(), "room_dw_city_traffic_3", 24);
    b.r(
        "room_dw_city_traffic_4", [](D d) { return d.x > 4500; }, "room_dw_city_monologue", 24,
        true);
    b.r(
        "room_dw_city_traffic_4", [](D d) { return d.x < 50; }, "room_dw_city_ulwick", 22);
    b.r("room_dw_city_jubbert_alley", any(), "room_dw_city_traffic_4", 23);
    b.r("room_dw_city_mansion_front", any(), "room_dw_mansion_entrance", 22);
    const char* sh = "room_dw_mansion_sunborn_hallway";
    b.r(sh, X(210, 280), "room_dw_mansion_vrellroom", 19, true);
    b.r(sh, X(490, 590), "room_dw_mansion_zunkaroom", 20, true);
    b.r(
        sh, [](D d) { return d.x > 1900; }, "room_dw_mansion_darkbulb_1", 21);
    const char* b1 = "room_dw_mansion_darkbulb_1";
    b.r(
        b1, [](D d) { return d.x < 10; }, sh, 21);
    // Before plot 120 the way runs through darkbulb_2 and darkbulb_3 to dining_a; from 120 on this
    // same door leads straight to dining_a. The left door of dining_a uses the same limit, so
    // change both together or the way back will not match the way in.
    b.r(
        b1, [](D d) { return d.x > 600 && plot() < 120; }, "room_dw_mansion_darkbulb_2", 20);
    b.r(
        b1, [](D d) { return d.x > 600 && plot() >= 120; }, "room_dw_mansion_dining_a", 20);
    b.r(
        "room_dw_mansion_darkbulb_2", [](D d) { return d.x < 10; }, b1, 20);
    b.r(
        "room_dw_mansion_darkbulb_2", [](D d) { return d.x > 600; }, "room_dw_mansion_darkbulb_3",
        19);
    b.r(
        "room_dw_mansion_darkbulb_3", [](D d) { return d.x < 10; }, "room_dw_mansion_darkbulb_2",
        19);
    b.r(
        "room_dw_mansion_darkbulb_3", [](D d) { return d.x > 600; }, "room_dw_mansion_dining_a",
        20);
    b.r(
        "room_dw_mansion_dining_a", [](D d) { return d.x < 10 && plot() < 120; },
        "room_dw_mansion_darkbulb_3", 20);
    b.r(
        "room_dw_mansion_dining_a", [](D d) { return d.x < 10 && plot() >= 120; }, b1, 20);
    const char* me = "room_dw_mansion_entrance";
    // A narrow box on both axes picks out a single door: (625, 460) matches, (630, 460) does not.
    // Moving the door by a few units in the room breaks the route.
    b.r(
        me, [](D d) { return 620 < d.x && d.x < 630 && 450 < d.y && d.y < 470; },
        "room_dw_mansion_east_2f_shortcut", 20, true);
    b.r(
        me, [](D d) { return 730 < d.x && d.x < 750 && 450 < d.y && d.y < 470; },
        "room_dw_mansion_east_3f", 19);
    b.r(
        me, [](D d) { return d.x > 800 && d.y > 670; }, "room_dw_mansion_east_1f_secret", 21);
    b.r("room_dw_mansion_east_4f_a", any(), me, 19);
    b.r(
        "room_dw_mansion_east_2f_transformed_new", [](D d) { return ext(d, "topleft"); },
        "room_dw_mansion_kitchen", 22);
    b.r(
        "room_dw_mansion_east_2f_transformed_new", [](D d) { return ext(d, "topright"); },
        "room_dw_mansion_dining3", 24);
    // The kitchen's upper side door is the way up to the second-floor hall.
    b.r("room_dw_mansion_kitchen", any(), "room_dw_mansion_east_2f_transformed_new", 22);
    b.r(
        "room_dw_mansion_east_1f_secret", [](D d) { return d.x < 10; }, me, 21);
    // Progress 8 still leads to the plain east room and 9 to the transformed one.
    b.r(
        "room_dw_mansion_b_central", [](D) { return global.flag[salesmanprogress] < 9; },
        "room_dw_mansion_b_east", 24);
    b.r(
        "room_dw_mansion_b_central", [](D) { return global.flag[salesmanprogress] >= 9; },
        "room_dw_mansion_b_east_transformed", 24);
    const char* be = "room_dw_mansion_b_east";
    b.r(
        be, [](D d) { return d.x < 10; }, "room_dw_mansion_b_central", 24);
    b.r(be, X(80, 150), "room_dw_mansion_b_east_a", 22);
    b.r(
        be, [](D d) { return d.x > 1000; }, "room_dw_mansion_b_east_b", 23, true);
    b.r(
        "room_dw_mansion_b_east_a", [](D) { return global.flag[salesmanprogress] < 8; }, be, 22);
    // Switches at 8, one below the limit used from b_central. At progress 8 this door already
    // opens on the transformed room while b_central still leads to the plain one.
    b.r(
        "room_dw_mansion_b_east_a", [](D) { return global.flag[salesmanprogress] >= 8; },
        "room_dw_mansion_b_east_transformed", 22);
    b.r(
        "room_dw_mansion_b_east_transformed", [](D d) { return d.y < 200; },
        "room_dw_mansion_b_east_a", 22);
    b.r(
        "room_dw_mansion_b_east_transformed", [](D d) { return d.y >= 200; },
        "room_dw_mansion_b_central", 24);
    const char* bw = "room_dw_mansion_b_west_1f";
    b.r(
        bw, [](D d) { return ext(d, "gotoroom_dw_mansion_b_west_2f"); },
        "room_dw_mansion_b_west_2f", 24, true);
    b.r(
        bw, [](D d) { return d.x > 800; }, "room_dw_mansion_b_west_1f_b", 23, true);
    // Lies inside the range of the rule before: at x 1500 both hold, at x 1000 only the earlier
    // one.
    b.r(
        bw, [](D d) { return d.x > 1400; }, "room_dw_mansion_b_west_1f_a", 22, true);
    b.r(
        "room_dw_mansion_east_2f_d", [](D d) { return d.x > 1200; }, "room_dw_mansion_east_2f_c",
        20);
    b.r(
        "room_dw_mansion_east_2f_d", [](D d) { return d.x <= 1200; },
        "room_dw_mansion_east_teacup_2", 24);
    const char* c = "room_dw_mansion_east_2f_c";
    b.r(
        c, [](D d) { return ext(d, "farleft"); }, "room_dw_mansion_east_2f_d", 20);
    // The left and right doors lead to the same room and differ only in code, 23 and 22. The two
    // rules back from that room use the same pair of codes, so keep all four in step.
    b.r(
        c, [](D d) { return ext(d, "topleft"); }, "room_dw_mansion_east_2f_c_a", 23);
    b.r(
        c, [](D d) { return ext(d, "topright"); }, "room_dw_mansion_east_2f_c_a", 22);
    b.r(
        c, [](D d) { return ext(d, "bottom"); }, "room_dw_mansion_east_2f_c_b", 24, true);
    b.r(
        c, [](D d) { return ext(d, "farright"); }, "room_dw_mansion_dininghall", 23);
    b.r(
        "room_dw_mansion_east_2f_c_a", [](D d) { return d.x > 260; }, c, 23);
    b.r(
        "room_dw_mansion_east_2f_c_a", [](D d) { return d.x > 1540; }, c, 22);
    const char* e3 = "room_dw_mansion_east_3f";
    b.r(
        e3, [](D d) { return d.x < 10; }, "room_dw_mansion_east_3f_projection", 21, true);
    // The doors to the entrance hall and down the shaft are plain doors that name their rooms.
    b.r(
        e3, [](D d) { return d.x > 500; }, "room_dw_mansion_east_4f_b", 20);
    // The x tests for this room are nested: at x 1300 those above 500, 870 and 1250 all hold, at x
    // 900 only the first two. Their order is part of the data.
    b.r(
        e3, [](D d) { return d.x > 870; }, "room_dw_mansion_east_3f_toilet", 23, true);
    b.r(
        e3, [](D d) { return d.x > 1250; }, "room_dw_mansion_acid_tunnel", 24, true);
    b.r(
        "room_dw_mansion_east_teacup_2", [](D d) { return d.y > 4600; },
        "room_dw_mansion_east_2f_d", 24);
    b.r(
        "room_dw_mansion_east_teacup_2", [](D d) { return d.y <= 4600; }, e3, 22);
    b.r("room_library", X(110, 150), "room_lw_computer_lab", 23, true);
    b.r("room_library", X(215, 230), "room_lw_library_upstairs", 20, true);
    b.r("room_dw_cyber_pobapobaden_fight", any(), "room_dw_cyber_musical_door", 23);
    b.r(
        "room_dw_mansion_east_teacup", [](D d) { return d.y > 4700; }, "room_dw_mansion_traffic",
        24, true);
    b.r(
        "room_dw_mansion_east_teacup", [](D d) { return d.y <= 4700; }, "room_dw_mansion_east_2f_a",
        23, true);
    b.r(
        "room_dw_city_ulwick", [](D d) { return d.x < 0; }, "room_dw_city_clikkit", 23, true);
    // Together with the rule before, this covers every x; a door at exactly 0 goes to traffic_4.
    b.r(
        "room_dw_city_ulwick", [](D d) { return d.x >= 0; }, "room_dw_city_traffic_4", 22);
    // The text comparison is exact, so the capital E has to match the door's extflag.
    b.r(
        "room_dw_cyber_post_music_boss_slide", [](D d) { return ext(d, "leftExit"); },
        "room_dw_cyber_musical_door", 20);
    b.r(
        "room_dw_cyber_post_music_boss_slide", [](D d) { return ext(d, "rightExit"); },
        "room_dw_cyber_music_final", 20);
    b.r("room_dw_cyber_music_final", any(), "room_dw_cyber_post_music_boss_slide", 23);
    b.r("room_dw_cyber_teacup_final", any(), "room_dw_cyber_poba_ring", 24);
    // These three side rooms have no partners, because the way out to each depends on the extflag
    // of a door in the bridges room. Those rules are written out below with code 24, while the
    // ways in carry 23, 22 and 20.
    b.r("room_dw_mansion_bridges_funny", any(), "room_dw_mansion_bridges", 23);
    b.r("room_dw_mansion_mouseLottery", any(), "room_dw_mansion_bridges", 22);
    b.r("room_dw_mansion_hands", any(), "room_dw_mansion_bridges", 20);
    // The tunnel's way back and the puzzle entrance's way up are the partners of the rules
    // leading in.
    const char* br = "room_dw_mansion_bridges";
    b.r(
        br, [](D d) { return ext(d, "back"); }, "room_dw_mansion_acid_tunnel_puzzle_entrance", 24,
        true);
    b.r(
        br, [](D d) { return ext(d, "funny"); }, "room_dw_mansion_bridges_funny", 24);
    b.r(
        br, [](D d) { return ext(d, "next"); }, "room_dw_mansion_mouseLottery", 24);
    b.r(
        br, [](D d) { return ext(d, "hands"); }, "room_dw_mansion_hands", 24);
    b.r(
        "room_dw_mansion_dining3", [](D d) { return ext(d, "top"); }, "room_dw_mansion_dininghall",
        21);
    b.r(
        "room_dw_mansion_dining3", [](D d) { return ext(d, "bottom"); },
        "room_dw_mansion_east_2f_transformed_new", 21);
    // The corridor's west door to the floor below is a plain door.
    b.r(
        "room_dw_mansion_east_4f_b", [](D d) { return d.x > 500; }, "room_dw_mansion_ivrana_room",
        24, true);
    const char* dh = "room_dw_mansion_dininghall";
    b.r(
        dh, [](D d) { return ext(d, "topright"); }, "room_dw_mansion_dining_storage", 24, true);
    b.r(
        dh, [](D d) { return ext(d, "topleft"); }, c, 21);
    b.r(
        dh, [](D d) { return ext(d, "bottom"); }, "room_dw_mansion_dining3", 21);
    // The opposite of the teacup_final rule above. The two directions carry different codes, 24
    // and 23, which a partner could not give because it copies the code.
    b.r("room_dw_cyber_poba_ring", any(), "room_dw_cyber_teacup_final", 23);
    return b.done();
}
#undef X
}  // namespace

const std::vector<OwRouteRule>& ow_route_table(int kind) {
    // Built once on the first call and kept until the program ends, so the returned reference
    // stays valid. The order of the four tables is the meaning of kind and must not change.
    static const std::vector<OwRouteRule> t[4] = {table_x(), table_x_musfade(), table_w_musfade(),
                                                  table_w()};
    // A kind outside 0 to 3 falls back to table_w: both -1 and 7 give index 3.
    return t[kind < 0 || kind > 3 ? 3 : kind];
}
