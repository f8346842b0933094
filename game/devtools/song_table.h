// What a player should hear: the song table (tests/fixtures/songs/song_table.json) gives, for
// a room at a story value and flags, the song its area music, its music object or its scene
// plays, or the silence meant there. `song_findings` judges one state's songs against it:
// the field's song, a battle's song alone, and never two songs at once. The tests judge the
// roads' dumps with it and the explorer every state it plays.
#pragma once
#include <nlohmann/json.hpp>
#include <map>
#include <string>
#include <vector>

#include "engine/base/value.h"

namespace songs {

struct Row {
    std::vector<std::string> rooms;  // exact names, or
    std::string prefix;              // every room whose name starts so
    double plot_lo = -1e18, plot_hi = 1e18;
    std::map<int, std::pair<double, double>> flags;  // flag number -> [lo, hi]
    std::string song;                // "" is silence
    std::vector<std::string> also;   // songs heard there too (a scene's, or the one before)
    // starter: the room's music object starts `song` from silence; scene: a scene starts it;
    // silent: nothing plays; plays_on: nothing starts, what played before plays on.
    std::string kind = "starter";
    std::string reason, exception;
    // false: a scene's song heard only while the scene holds the player (its scripts hold it);
    // where he walks free in that room the rows after it judge.
    bool field = true;
    int line = 0;  // its place in the table
};

// A finding known and listed: in rooms whose name starts so, at these story values, of this
// kind, with why it stays (a scene that frees the area song and leaves its room silent, or
// plays its own until the player leaves).
struct Listed {
    std::string room;
    double lo = 0, hi = 0;
    std::string kind, why;
};

struct Table {
    std::vector<Row> rows;
    std::vector<Listed> listed;
    bool load(const std::string& path, std::string& error);
    // The first row that holds the room at these globals (a dump's "globals") where the player
    // walks free; null for none.
    const Row* find(const std::string& room, const nlohmann::json& globals) const;
    bool is_listed(const std::string& room, double plot, const std::string& kind) const;
};

// The looping songs heard in an audio listing (a dump's "audio"): name -> copies.
std::map<std::string, int> heard(const nlohmann::json& audio);

struct Finding {
    std::string kind;  // "no_row", "field", "battle", "twice"
    std::string text;
};
// What is wrong with the songs of one state, less what the table lists: its room name, globals,
// audio and the types of its instances.
std::vector<Finding> song_findings(const Table& t, const std::string& room, const nlohmann::json& globals,
                                   const nlohmann::json& audio, const std::vector<std::string>& types);
// A live state's value (the globals, the audio) as a dump holds it.
nlohmann::json as_json(const eng::Value& v);
// The same for a whole dump.
std::vector<Finding> song_findings(const Table& t, const nlohmann::json& dump);

}  // namespace songs
