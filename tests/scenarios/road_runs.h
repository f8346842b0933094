// A road (the main road, or a script that branches off one) is a long game: the scenario test
// that checks its expectations and the room census that reads where it went take it from one
// run. Shards of one `make test` share it through VELMORISE_SHARED_RUNS (a folder the shard
// runner makes); without it, the tests of one process share it.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

// One line of a road's --rooms list: a room entered, or a battle begun in it (`battle` its
// encounter), with the story value it happened at.
struct RoadStep {
    std::string room;
    double plot = 0;
    double battle = 0;
};
// The lines of a --rooms list, in order.
std::vector<RoadStep> road_steps_listed(const std::filesystem::path& file);

enum class RoadRooms {
    got,           // `rooms` holds the rooms the road entered, in order
    being_played,  // another test plays it now (only when not told to wait)
    not_shared,    // the scenario test plays this road some other way (its own seeds, languages,
                   // files or a game before it): the census plays it itself
};
// `log` gets the run's status and what it printed. With `wait`, a road another test plays is
// waited for; either way, a road nobody has claimed is played here.
RoadRooms shared_road_rooms(const std::filesystem::path& road, std::vector<RoadStep>& rooms, std::string& log,
                            bool wait);
