// The world as a player walks it: every shipped room entered at the story states the main road
// meets it in, and from each arrival the places the player's own mask box can stand worked
// out against the room's walls and edge. What no player can reach is a finding.
#pragma once
#include <string>
#include <vector>

namespace eng {
class Instance;
}

namespace world_check {

// One thing wrong: the room, a short kind ("arrival in a wall", "door not reached"...), and
// what and where, readable by a maintainer.
struct Finding {
    std::string room, kind, what;
    std::string area = {};  // the room order's area of the room
    std::string key() const { return room + " | " + kind + " | " + what; }
};

struct Report {
    int rooms = 0, field_rooms = 0, states = 0;
    std::string player_box;
    std::vector<Finding> findings;
    std::string text() const;
};

// Where the player stands to find a thing with his search box, and the way he faces there
// (0 down, 1 right, 2 up, 3 left).
struct Reach {
    int x = 0, y = 0, facing = 0;
};

// Sets the globals to the road's state in `room` (loaded rooms) nearest the story value
// `plot`, then `plot` itself; the room is entered by the caller.
bool enter_as_the_road_meets(const std::string& room, double plot);

// In the room as it stands (entered, with the player in it): a spot that a walk from its
// arrivals reaches, talkers standing in the way, from which the search box finds `target`
// (facing that way only, when `facing` is 0 to 3).
bool find_by_search(eng::Instance& target, Reach& at, int facing = -1);

// Runs the whole check over the shipped rooms (data/rooms) with the road's states
// (tests/fixtures/world_check/road_states.json).
Report run();

}  // namespace world_check
