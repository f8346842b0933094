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

// One row of the list below, with its three texts given in the order room, kind, why. Because all
// three are plain strings, a row with two of them swapped still compiles; it then matches no
// finding, and the last loop of the test reports it as an entry that no longer comes. A row says
// nothing about a finding's what text, so it covers every finding of its kind in its room or
// rooms, however many there are.
struct Allowed {
    // The star works only as the last character; anywhere else it is compared as an ordinary
    // letter. An area name is compared whole and takes no star. A name without either form must be
    // the full room name: the row for room_dw_city_mice does not cover room_dw_city_mice3, which
    // has rows of its own.
    const char* room;  // a room, a prefix ending in '*', or "area:NAME" (the room order's area)
    // Compared as a whole text, never as a prefix. A row for "arrival" therefore leaves "arrival
    // far from its door" unexcused, which is why some rooms need a row for each kind. The star
    // here means any kind only when it stands alone.
    const char* kind;  // a kind of finding, or "*"
    // Plays no part in the matching. It is written to the report beside the row, so that whoever
    // reads the file can judge whether the reason still holds.
    const char* why;
};

// Rooms and findings the game means to have.
const Allowed kWorldCheckAllowed[] = {
    // Rooms no player is meant to walk.
    {"area:devtools", "*", "developer-only rooms, entered from the developer menu"},
    {"area:unused", "*", "older variants of rooms that nothing creates"},
    {"area:fx", "*", "the effects' gray boxes, for trying effects out"},
    {"area:cutscene", "*", "the scene gray box, for trying scenes out"},
    {"PLACE_DOG", "no way in", "a save whose room no longer exists is sent here; no door leads in"},
    {"room_dogcheck", "no way in", "a save whose room no longer exists is sent here; no door leads in"},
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
    {"room_dw_mansion_vrellroom", "arrival", "a load or a CONTINUE in the captive room sets Vrell down in the Queen's capsule, which keeps him from walking until Hoxby is used from the menu"},
    {"room_dw_mansion_acid_tunnel_loop_fyxel", "arrival", "the swan boat's scene brings the party in from past the west edge; nobody is set down there"},
    {"room_dw_mansion_acid_tunnel_puzzle_entrance", "arrival", "marker C is the swan boat's start past the west edge; its scene rows the party in"},
    {"room_dw_mansion_darkbulb_1", "*", "the first board's scene walls both doors until its pieces are placed (story 105); the road meets the room before"},
    {"room_dw_mansion_darkbulb_2", "door not reached", "the board's scene walls the way on until its pieces are placed (story 110); the road meets the room before"},
    {"room_dw_cyber_music_final", "door not reached", "the escalator home stays shut until the trio's scene hands the party back (story 60); the road lands off the ride at 55, before"},
    {"room_dw_mansion_darkbulb_3", "door not reached", "the board's scene walls the way on until its pieces are placed (story 115); the road meets the room before"},
    {"room_dw_mansion_east_1f_e", "*", "marker v and the secret door stand in the corridor the hidden switch opens; the road meets the wing with it closed"},
    {"room_dw_mansion_east_4f_d", "door not reached", "the roof stairs open when the floor's scene sets story 165; the road meets the floor at 160, before"},
    // Found by this check in its first runs; each is how the room is meant to work.
    {"room_cc_*", "no way in", "the previous chapter's tower floors: no door of this chapter leads up there; only the developer title reaches them"},
    {"room_dw_castle_restaurant", "not touched by the search", "the zone in front of Hoxby: the search meets Hoxby himself first, and his talk is the one the zone runs"},
    {"room_dw_city_clikkit", "door not reached", "the manhole's way down stands past the street's right edge: the manhole sets it off on the alternate route, nobody walks into it"},
    {"room_dw_city_man", "no way in", "the side street's west door picks it on a 1-in-50 roll once the dog's street is behind (citymanroom 1); the road passes the street before"},
    {"room_dw_city_postbaseball_3", "not touched by the search", "the holes past the first block open to the corridor one by one as the holes before them are filled; the road meets the room closed"},
    {"room_dw_city_traffic_3", "route no door takes", "the west door leads to the moss or the man's room only once the dog's street is behind (citymanroom 1); the road passes the street before"},
    {"room_dw_city_traffic_4", "not touched by the search", "the parked car's sign waits out of sight above the view until the ride parks it at (2075, 208)"},
    {"room_dw_city_ulwick", "route no door takes", "the rule for a routed door left of the alley's edge, which the alley does not hold: its west door is the plain one back to the mouse street"},
    {"room_dw_mansion_dining3", "door not reached", "the top door is the dog table's: the ride crashes through it and takes it, and the broken doorway gets a door of its own afterwards"},
    {"room_flowershop_*", "no way in", "the north street's flower-shop door is closed in this chapter: the street's furnishing removes it"},
    {"room_library", "door not reached", "the computer lab's doorway is closed by a block in every chapter; the dark door's scene takes the party in"},
    {"room_shop_ch2_tuxl", "no way in", "an older name of the colour cafe's room: the mansion entrance's cafe door leads into room_shop_ch2_vevuzu"},
    {"room_town_south", "not touched by the search", "two of the parked cars the town event places stand at the lot's top edge, behind the cars in front of them"},
    // What stands in a room and whether it can work there.
    {"area:previouschapter", "hurts where no bullet zone is", "the previous chapter's hazards put the player in battle mode themselves as he nears them, and its checker tiles catch his body, not a heart"},
    {"area:previouschapter", "stands outside its room", "the forest dancers' bullets circle in from above the room's top edge"},
    {"room_cc_4f", "hurts where no bullet zone is", "the tower's scissor dancers put the player in battle mode themselves as he nears them"},
    {"room_dw_city_traffic_4", "stands outside its room", "the parked car's sign waits out of sight above the view until the ride parks it at (2075, 208)"},
    {"room_dw_cyber_music_final", "stands outside its room", "the trio's scene keeps the third of the trio 200 px above the view until she drops in"},
    {"room_town_south", "stands outside its room", "one car of the parking lot's list stands at (840, -50), past the lot's top edge, as the list gives it"},
    {"room_dw_cyber_escalator_slide", "*", "the slide turns battle mode on itself once the party slides; its bullets wait above the top edge and drop in on the beat"},
    // Doors that lead to a room the road enters first much later, and arrivals away from their
    // door: each is how the room works, or (marked "open") found and not yet judged.
    {"room_beach", "door ahead of the story", "a building off the road, checked at a borrowed state: its door only leads back out to the street it stands on"},
    {"room_diner", "door ahead of the story", "a building off the road, checked at a borrowed state: its door only leads back out to the street it stands on"},
    {"room_flowershop_1f", "door ahead of the story", "a building off the road, checked at a borrowed state: its door only leads back out to the street it stands on"},
    {"room_lw_conbini", "door ahead of the story", "a building off the road, checked at a borrowed state: its door only leads back out to the street it stands on"},
    {"room_lw_frosto_pizza", "door ahead of the story", "a building off the road, checked at a borrowed state: its door only leads back out to the street it stands on"},
    {"room_lw_police", "door ahead of the story", "a building off the road, checked at a borrowed state: its door only leads back out to the street it stands on"},
    {"room_ovkinalley", "door ahead of the story", "a building off the road, checked at a borrowed state: its door only leads back out to the street it stands on"},
    {"room_town_church", "door ahead of the story", "a building off the road, checked at a borrowed state: its door only leads back out to the street it stands on"},
    {"room_town_shelter", "door ahead of the story", "a building off the road, checked at a borrowed state: its door only leads back out to the street it stands on"},
    {"room_ylvhouse", "door ahead of the story", "the bathroom is a side room of the house: it holds no step of the story, the road only looks in at the end"},
    {"room_library", "door ahead of the story", "the computer lab's doorway is closed by a block in every chapter (see its door not reached)"},
    {"room_dw_mansion_entrance", "door ahead of the story", "the secret room's door stands behind the secret wall, gone only after the switch"},
    {"room_dw_mansion_east_1f_e", "door ahead of the story", "the secret door stands in the corridor the hidden switch opens (see its arrival)"},
    {"room_dw_mansion_acid_tunnel_puzzle_entrance", "door ahead of the story", "the tunnel's doors are reached by the swan boat's scene, which sets the story on its way"},
    {"room_castle_tutorial", "arrival far from its door", "the square's and the castle town's doors both arrive at marker X by their rules' own code; it stands by the square's door"},
    {"room_dw_city_mice3", "arrival far from its door", "the stairs from the clikkit street land by the console (marker A): the room's east door opens only onto the hidden path"},
    {"room_dw_city_mansion_front", "door ahead of the story", "open: the mansion's door at story 95, before the capture (99) takes the party in"},
    {"room_dw_city_traffic_4", "door ahead of the story", "open: the crossing's east end to the letter-key street at story 79, before the second ride"},
    {"room_dw_cyber_intro_1", "door ahead of the story", "open: a state at story 20 of the field's first room (a borrowed state of the secret road?)"},
    {"room_dw_mansion_east_3f", "door ahead of the story", "open: the fourth floor's stair door at story 120, reached at 160 by the road"},
    {"room_schoollobby", "door ahead of the story", "open: the school's front door at story 5, before the closet (17)"},
    {"room_town_south", "door ahead of the story", "open: the way back north at story 17, the road walks it only after the chapter"},
    {"room_dw_castle_area_2", "arrival far from its door", "open: marker w stands up the street from the door to the first street"},
    {"room_dw_cyber_battle_maze_2", "arrival far from its door", "open: marker w from the rhythm room"},
    {"room_dw_cyber_music_final", "arrival far from its door", "open: marker t from the slide after the trio, which carries the party in"},
    {"room_dw_mansion_bridges", "arrival far from its door", "open: marker X from the acid tunnel's puzzle entrance"},
    {"room_dw_mansion_east_2f_c", "arrival far from its door", "open: marker u from the dining hall"},
    {"room_dw_mansion_east_2f_d", "arrival far from its door", "open: marker B from the dinner-party hall"},
    {"room_dw_mansion_east_4f_d", "arrival far from its door", "open: marker t from the roof, whose way back is the rival's passage"},
    // Rooms of the chase enemies' table where no state the road meets holds one.
    {"room_dw_city_traffic_1", "chase table room holds none", "the alternate route's room editor makes its two foes; off the route the crossing holds none"},
    {"room_dw_city_traffic_2", "chase table room holds none", "the alternate route's room editor makes its two foes; off the route the crossing holds none"},
    {"room_dw_city_traffic_3", "chase table room holds none", "the alternate route's room editor makes its two foes in its second phase"},
    {"room_dw_city_queen_drunk", "chase table room holds none", "the alternate route's room editor makes its Zinkats in its second phase, in place of the Queen's scene"},
    {"room_dw_city_jubbert_house", "chase table room holds none", "the alternate route's room editor makes the house's two foes once the route has begun"},
    {"room_dw_mansion_east_2f_d", "chase table room holds none", "the alternate route's room editor makes the Zinkat manager in its third phase"},
    {"room_dw_mansion_east_3f_projection", "chase table room holds none", "the alternate route's room editor makes its Zipzipcoil in its third phase"},
    {"room_dw_mansion_east_2f_c", "chase table room holds none", "its butlers turn into chase enemies when a rolling vase breaks or a butler is touched"},
    {"room_dw_mansion_potBalance", "chase table room holds none", "its butlers turn into chase enemies when the balance tips"},
    {"room_dw_mansion_single_pot", "chase table room holds none", "open: its chase enemy is made by the pot's event, not checked here"},
    {"room_dw_cyber_maze_zinkat", "chase table room holds none", "a Zinkat screen makes its chase enemy where the Zinkat lands"},
    {"room_dw_cyber_battle_maze_1", "chase table room holds none", "open: the maze's controller makes its foes once its watch is crossed"},
    {"room_dw_cyber_zinkat_battle", "chase table room holds none", "open: the road meets the room after its Zinkats are fought"},
    {"room_dw_mansion_bridges", "chase table room holds none", "open: the road meets the hall after its Zipcoil is fought; it is gone once the bridges are done"},
    {"room_dw_mansion_east_4f_b", "chase table room holds none", "the floor's controller makes its Zipzipcoil when the party steps onto the road trigger"},
    {"room_dw_mansion_east_2f_transformed_new", "chase table room holds none", "open: the rolling Nibbetwheel removes itself once its battle is fought (flag 543), as the road has"},
    {"room_dw_city_postbaseball_2", "chase table room holds none", "open: the room's controller makes its Nibbet on its own cue"},
    {"room_dw_city_cheesemaze", "chase table room holds none", "the alternate route's room editor makes its two Nibbets in its second phase; off the route nothing stands one in the maze (the cheese character that sets one in the way before the maze is cleared stands in no room)"},
    {"room_dw_city_roadblock", "chase table room holds none", "its chase enemy is the pop-up virus the maker makes while Ivrana follows; the main road meets the room before she joins, when the street's Clikkit pop-up peeks out instead (the road passes below its reach)"},
    {"room_dw_mansion_dining3", "chase table room holds none", "its butler sweeps the room once the platter search is over (dining3done); the road meets the room only for the search, and side road dining3_butler_catch walks back in and is caught"},
    {"room_dw_mansion_dininghall", "chase table room holds none", "its butler sweeps the hall once the ride is over (dininghalldone); the road meets the hall only riding in, and side road dininghall_butler_catch comes back in on foot and is caught"},
    {"room_dw_mansion_east_teacup_*", "arrival far from its door", "open: the teacup rides' rooms, where the cups carry the party between markers"},
    // Doors reached before the story value the road comes into their room at when it first takes
    // them, into a room it has not been in yet.
    {"room_dw_cyber_keyboard_puzzle_3", "door before the road takes it", "the south door leads into the second battle maze's south passage (marker w, where the rhythm room's south door and the doorframe arrive too), which the maze's block shuts off from its floor until a panel on the floor's side is examined: at 51 the party gets no further than the passage"},
    {"room_dw_city_treasure", "door before the road takes it", "a room off the road, checked at a borrowed state (story 69): its only door leads back out to the big street it opens from"},
    {"room_schoollobby", "door before the road takes it", "open: the lobby's side room and front door stand open from story 5, before the road goes through (see its door ahead of the story)"},
    // Rides whose way is also open floor: the rides' rooms say "a cup rises up a tall shaft while
    // bullets fly, and the party jumps in at the bottom and out at the top", so each is open
    // until its shaft is walled and the roads that walk it ride it instead.
    {"room_dw_mansion_east_teacup*", "ride's way is open floor", "open: the mansion's tea shafts are walked from the bottom landing to the top one; the main road walks the second shaft's top (story 120)"},
    {"room_dw_mansion_b_west_2f", "not touched by the search", "the screw starts mid-shaft as the room begins and comes up to wait at the corridor, where it is boarded"},
    {"room_dw_cyber_battle_maze_2", "ride's way is open floor", "open: the maze's three scoreboard rides stand in an open gray box"},
    {"room_dw_cyber_music_bullet", "ride's way is open floor", "open: the beat room's two rides stand in an open gray box"},
    {"room_dw_cyber_teacup_final", "ride's way is open floor", "open: the chain of six rides stands in an open gray box"},
};

// Decides whether one row excuses one finding: first the room, by area, by prefix or by full name,
// then the kind. It keeps no state and looks at a single row, so choosing between several rows
// that match is left to the test's loop.
bool allowed_by(const world_check::Finding& f, const Allowed& a) {
    // A copy of the row's text, because the star is cut off its end further down and the table
    // itself is constant.
    std::string room = a.room;
    // Area rows are settled here and go no further, so the room's name never counts for them. The
    // 5 is the length of "area:", so "area:fx" leaves "fx" to compare with the finding's area. A
    // finding whose area was left at its empty default matches none of the area rows in the list.
    // The kind is wrapped in a std::string because comparing two bare character pointers would
    // compare addresses instead of letters.
    if (room.rfind("area:", 0) == 0) return f.area == room.substr(5) && (std::string(a.kind) == "*" || f.kind == a.kind);
    // The empty test has to come first, since back() on an empty string is undefined. The answer
    // is kept in a variable because the next line removes the star that it was read from.
    const bool prefix = !room.empty() && room.back() == '*';
    // Without this the star would stay part of the text to look for: "room_cc_*" has to become
    // "room_cc_" before it can match a room such as room_cc_4f.
    if (prefix) room.pop_back();
    // Searching backwards from position 0 can only succeed at position 0, so this asks whether the
    // room's name starts with the text. "room_dw_mansion_east_teacup*" also accepts the bare name
    // with nothing after it, while "room_dw_mansion_east_teacup_*" asks for the underscore as
    // well. Without a star the two names must be equal.
    const bool room_ok = prefix ? f.room.rfind(room, 0) == 0 : f.room == room;
    // Both halves must hold. A row with the star kind, such as the one for
    // room_dw_mansion_darkbulb_1, excuses whatever is found in its room, including kinds of
    // finding added to the check later.
    return room_ok && (std::string(a.kind) == "*" || f.kind == a.kind);
}

// Holds the list and the findings to each other in both directions: a finding that no row excuses
// fails, and so does a row that excuses nothing. A change to a room can therefore call for a row
// to be added or for one to be taken out. The report goes to its file before anything is judged,
// so it is there to read after a failure.
TEST(WorldCheck, EveryRoomHoldsTogetherAsAPlayerWalksIt) {
    const world_check::Report rep = world_check::run();
    // getenv gives null when the variable is not set, and the next line then falls back to the
    // plain file name, which is taken relative to the folder the test runs in.
    const char* out = std::getenv("VELMORISE_WORLD_REPORT");
    std::ofstream file(out ? out : "world_check_report.txt");
    // Written ahead of the two ASSERT lines on purpose of order: a failed ASSERT leaves the test
    // at once, and the file would otherwise be empty just when the report is needed. In that case
    // it holds the report alone, without the list of rows that is added further down.
    file << rep.text();
    // Stops a run that loaded few or no rooms, where an absence of findings would prove nothing.
    // The bound itself is not enough: 200 rooms fail and 201 pass. Being an ASSERT, it also keeps
    // such a run from going on to report row after row as no longer coming.
    ASSERT_GT(rep.rooms, 200);
    // Asks for more states than rooms in total, so at least one room must have been met in more
    // than one: 210 rooms need 211 states or more. It compares only the sums and does not show
    // that each room had a state.
    ASSERT_GT(rep.states, rep.rooms);
    // Holds the addresses of rows in the table, not copies, so a row is known by its place, and
    // two rows with the same texts would still count apart. The addresses stay good because the
    // table lives as long as the program.
    std::set<const Allowed*> used;
    // Gathers the unexcused findings into one text, so that a single failure further down shows
    // them together instead of stopping at the first.
    std::string unexpected;
    // Counts findings, not rows: three findings excused by one row add 3 here but only one entry
    // to the set of used rows.
    int allowed = 0;
    for (const world_check::Finding& f : rep.findings) {
        // Starts as null for each finding, so a match from the finding before cannot carry over.
        const Allowed* hit = nullptr;
        // Runs to the end of the table without stopping, so the last matching row wins and is the
        // only one credited. Were a room_cc_4f finding also in area previouschapter, the later
        // room_cc_4f row would take it. Keep a narrow row below the wide one it overlaps: placed
        // above, it would lose its findings to the wide row and fail as unused. The loop must go
        // by reference, because the address kept has to be the table row's and not a loop copy's.
        for (const Allowed& a : kWorldCheckAllowed)
            if (allowed_by(f, a)) hit = &a;
        if (hit) {
            // A set, so a row that excuses many findings is held once, and its size gives the
            // number of rows in use.
            used.insert(hit);
            ++allowed;
        } else {
            // The key joins room, kind and what, which is enough to find the spot and to write a
            // row for it. The line break keeps one finding to a line in the failure message.
            unexpected += f.key() + "\n";
        }
    }
    // Goes into the same open stream, so it lands after the report's own text. The first number is
    // of findings and the second of rows, so they differ as soon as one row excuses several.
    file << "\nAllowed: " << allowed << " findings by " << used.size() << " entries\n";
    // Lists the whole table in its own order, used or not, so the file shows each exception with
    // its reason. Rows marked unused here are the same ones that fail in the last loop.
    for (const Allowed& a : kWorldCheckAllowed)
        file << "  " << a.room << " | " << a.kind << ": " << a.why << (used.count(&a) ? "" : " (unused)") << "\n";
    // An EXPECT lets the test go on, so one run reports both new findings and stale rows. That
    // helps when a room is renamed, since the old row goes stale as the new name turns up
    // unexcused.
    EXPECT_EQ(unexpected, "") << "see world_check_report.txt";
    // Each row has to earn its place. Once its finding is gone the row must go too, or it would
    // silently excuse the same kind of finding if it came back. Every stale row gives a failure of
    // its own, naming its room and kind. A row can also end up here because a later row took all
    // its findings.
    for (const Allowed& a : kWorldCheckAllowed)
        EXPECT_TRUE(used.count(&a)) << "an allowed finding no longer comes: " << a.room << " | " << a.kind;
}

}  // namespace
