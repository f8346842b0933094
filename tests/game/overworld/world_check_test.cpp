// Every shipped room walked as a player meets it: arrivals, doors, ways in, things to talk to
// and gates. Findings the game means to have stand on the short list below with their
// reason; anything else fails. The whole report goes to world_check_report.txt in the folder
// the tests run in (the build folder), or to $VELMORISE_WORLD_REPORT.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <set>
#include <string>

#include "tests/game/overworld/world_check.h"

namespace {

struct Allowed {
    const char* room;  // a room, a prefix ending in '*', or "area:NAME" (the room order's area)
    const char* kind;  // a kind of finding, or "*"
    const char* why;
};

// Rooms and findings the game means to have.
const Allowed kWorldCheckAllowed[] = {
    // Rooms no player is meant to walk.
    {"area:devtools", "*", "developer-only rooms, entered from the developer menu"},
    {"area:unused", "*", "older variants of rooms that nothing creates"},
    {"area:fx", "*", "the effects' gray boxes, for trying effects out"},
    {"area:cutscene", "*", "the scene gray box, for trying scenes out"},
    {"PLACE_DOG", "no way in", "the front end's stand-by picture, started by the launcher, not by a door"},
    {"room_dogcheck", "no way in", "the front end's stand-by picture, started by the launcher, not by a door"},
    {"room_shop2", "no way in", "the previous chapter's shop, kept for its files"},
    // Findings the game means to have.
    {"room_dw_mansion_entrance", "arrival", "marker u is arrived at only from the secret room, reached once the secret wall is gone"},
    {"room_dw_mansion_entrance", "door not reached", "the 2F shortcut and 3F doors stand behind bookcases until the shortcut opens or story 160; the road meets the hall before"},
    {"room_dw_cyber_keyboard_puzzle_1", "arrival", "marker B is arrived at coming back, once the puzzle's forcefield is gone"},
    {"room_castle_tutorial", "route no door takes", "the rule for before story 12, when the square is still dark; the road meets the hall after"},
    {"room_dw_castle_west_cliff", "route no door takes", "the rule for before story 12, when the square is still dark; the road meets the cliff after"},
    {"room_dw_city_mice", "door not reached", "the door below waits until the mice are dealt with (story 72); the road meets the room before"},
    {"room_dw_mansion_east_1f_secret", "door not reached", "the way west to the entrance hall opens with the room's own switch; the roads meet the room before"},
    {"room_forest_dancers1", "not touched by the search", "the dancers move along their loops: where they stand at the first frame says nothing"},
    {"room_dw_city_mice3", "not touched by the search", "the tower's blocks stand in the void the platforms cross; the console works them"},
    // Open: found by this check and not mended yet.
    {"room_dw_cyber_escalator_slide", "no way in", "open: no door of the field leads to the escalator slide yet"},
    {"room_dw_mansion_east_2f_c_a", "not touched by the search", "open: the walking sprites' mask box stops the search short of the plates"},
    {"room_lw_police", "not touched by the search", "open: the prisoner dogs stand behind the bars, out of the search's reach"},
    {"room_dw_mansion_zunkaroom", "not touched by the search", "open: a piece of the bedroom's furniture stands in the wall band"},
    {"room_cc_*", "no way in", "open"},
    {"room_dw_castle_restaurant", "not touched by the search", "open"},
    {"room_dw_city_cheesemaze", "not touched by the search", "open"},
    {"room_dw_city_clikkit", "door not reached", "open"},
    {"room_dw_city_man", "no way in", "open"},
    {"room_dw_city_postbaseball_*", "not touched by the search", "open"},
    {"room_dw_city_traffic_3", "route no door takes", "open"},
    {"room_dw_city_traffic_4", "not touched by the search", "open"},
    {"room_dw_city_ulwick", "route no door takes", "open"},
    {"room_dw_cyber_maze_queenscreen", "route no door takes", "open"},
    {"room_dw_cyber_maze_zinkat", "route no door takes", "open"},
    {"room_dw_cyber_poba_ring", "no way in", "open"},
    {"room_dw_cyber_teacup_final", "no way in", "open"},
    {"room_dw_cyber_whiffels_treasure", "no way in", "open"},
    {"room_dw_mansion_acid_tunnel*", "*", "open"},
    {"room_dw_mansion_bridges", "arrival", "open"},
    {"room_dw_mansion_darkbulb_*", "*", "open"},
    {"room_dw_mansion_dining3", "door not reached", "open"},
    {"room_dw_mansion_east_1f_e", "*", "open"},
    {"room_dw_mansion_east_3f", "*", "open"},
    {"room_dw_mansion_east_4f_b", "route no door takes", "open"},
    {"room_dw_mansion_east_4f_d", "door not reached", "open"},
    {"room_dw_mansion_east_teacup_*", "no way in", "open"},
    {"room_dw_mansion_kitchen", "route no door takes", "open"},
    {"room_dw_mansion_mouseLottery", "not touched by the search", "open"},
    {"room_dw_mansion_sunborn_hallway", "not touched by the search", "open"},
    {"room_dw_mansion_vrellroom", "*", "open"},
    {"room_flowershop_*", "no way in", "open"},
    {"room_library", "*", "open"},
    {"room_schoollobby", "not touched by the search", "open"},
    {"room_shop_ch2_tuxl", "no way in", "open"},
    {"room_town_south", "not touched by the search", "open"},
    {"room_vrellroom", "not touched by the search", "open"},
};

bool allowed_by(const world_check::Finding& f, const Allowed& a) {
    std::string room = a.room;
    if (room.rfind("area:", 0) == 0) return f.area == room.substr(5) && (std::string(a.kind) == "*" || f.kind == a.kind);
    const bool prefix = !room.empty() && room.back() == '*';
    if (prefix) room.pop_back();
    const bool room_ok = prefix ? f.room.rfind(room, 0) == 0 : f.room == room;
    return room_ok && (std::string(a.kind) == "*" || f.kind == a.kind);
}

TEST(WorldCheck, EveryRoomHoldsTogetherAsAPlayerWalksIt) {
    const world_check::Report rep = world_check::run();
    const char* out = std::getenv("VELMORISE_WORLD_REPORT");
    std::ofstream file(out ? out : "world_check_report.txt");
    file << rep.text();
    ASSERT_GT(rep.rooms, 200);
    ASSERT_GT(rep.states, rep.rooms);
    std::set<const Allowed*> used;
    std::string unexpected;
    int allowed = 0;
    for (const world_check::Finding& f : rep.findings) {
        const Allowed* hit = nullptr;
        for (const Allowed& a : kWorldCheckAllowed)
            if (allowed_by(f, a)) hit = &a;
        if (hit) {
            used.insert(hit);
            ++allowed;
        } else {
            unexpected += f.key() + "\n";
        }
    }
    file << "\nAllowed: " << allowed << " findings by " << used.size() << " entries\n";
    for (const Allowed& a : kWorldCheckAllowed)
        file << "  " << a.room << " | " << a.kind << ": " << a.why << (used.count(&a) ? "" : " (unused)") << "\n";
    EXPECT_EQ(unexpected, "") << "see world_check_report.txt";
    for (const Allowed& a : kWorldCheckAllowed)
        EXPECT_TRUE(used.count(&a)) << "an allowed finding no longer comes: " << a.room << " | " << a.kind;
}

}  // namespace
