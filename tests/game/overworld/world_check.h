// The world as a player walks it: every shipped room entered at the story states the main road
// meets it in, and from each arrival the places the player's own mask box can stand worked
// out against the room's walls and edge. What no player can reach is a finding.
#pragma once
#include <string>
#include <vector>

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

// Runs the whole check over the shipped rooms (data/rooms) with the road's states
// (tests/fixtures/world_check/road_states.json).
Report run();

}  // namespace world_check
