#include "tests/scenarios/road_songs.h"

#include <algorithm>
#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/base/paths.h"
#include "game/devtools/song_table.h"

namespace fs = std::filesystem;

namespace {

// Findings at roads' dumps known and listed: the room, the story values, the kind of finding,
// and why it stays. Each is a scene that frees the area song and leaves its room silent, or
// plays its own: the room's music object acts again only when the player comes in anew.
struct KnownSong {
    const char* room;
    double lo, hi;
    const char* kind;
    const char* why;
};
const KnownSong kKnownSongs[] = {
    {"room_dw_cyber_queen_boxing", 33, 33, "field",
     "the arcade's dare plays the Queen's song over the boxing room while the player walks to the machine"},
    {"room_dw_cyber_intro_2", 51, 51, "field",
     "listed: the capture scene fades the Queen's song before the Zipcoil battle, and after it the room is silent "
     "until the next room's music object"},
    {"room_dw_cyber_music_final", 55, 60, "field",
     "the trio's room: the ride frees the field's song and the trio's battle is scored by the leader's solo alone; "
     "the field's song starts again in the next room"},
    {"room_dw_city_mice2", 77, 77, "field",
     "listed: on the alternate route the second mouse puzzle's closing thoughts free the music; the route's song "
     "starts again in the next room"},
    {"room_dw_city_hacker", 70, 70, "field", "listed: the hacker's truce frees the city's song until the next room"},
    {"room_dw_city_traffic_4", 90, 90, "field", "listed: the second car ride frees the music until the next room"},
    {"room_dw_city_baseball", 95, 95, "field", "listed: the ball stall frees the music until the next room"},
    {"room_dw_mansion_vrellroom", 100, 100, "field",
     "listed: the capture in the mansion frees the music until the next room"},
    {"room_dw_mansion_acid_tunnel", 125, 125, "field",
     "the acid lake's scene frees every stream and starts \"acid_tunnel.ogg\" at its own beat"},
    {"room_dw_mansion_acid_tunnel_loop_fyxel", 150, 150, "field",
     "listed: the duke's landing frees the music; the tunnel's song starts again from the rooms after it"},
    {"room_dw_mansion_acid_tunnel_exit", 160, 160, "field",
     "listed: the party rejoins at the tunnel's exit with the music freed by the landing"},
    {"room_dw_mansion_east_4f_d", 165, 165, "field",
     "listed: the Queen's battle and the scene after it free the music until the next room"},
    {"room_dw_mansion_b_", 160, 160, "field",
     "listed: the salesman's basement after his fight: the secret scenes free the music until the next room, and "
     "the secret route's song plays on into it"},
    {"room_dw_mansion_fountain", 170, 170, "battle",
     "listed: the salesman's calls at the fountain are fought over the route's song, which plays on"},
    {"room_dw_city_", 160, 160, "field",
     "listed: after the salesman's shop the alley's ambience starts on his porch and plays on out into the city's "
     "streets through the porch's plain door; a door that fades it would move the roads that walk out"},
};

bool known_song(const std::string& room, double plot, const std::string& kind) {
    for (const KnownSong& k : kKnownSongs)
        if (room.rfind(k.room, 0) == 0 && plot >= k.lo && plot <= k.hi && kind == k.kind) return true;
    return false;
}

const songs::Table& road_song_table() {
    static const songs::Table t = [] {
        songs::Table s;
        std::string err;
        s.load(std::string(eng::source_dir()) + "/tests/fixtures/songs/song_table.json", err);
        return s;
    }();
    return t;
}

}  // namespace

bool judged_for_songs(const fs::path& script, bool branches) {
    return branches || script.filename() == "whole_opening.txt";
}

std::vector<std::string> road_song_findings(const fs::path& dir) {
    std::vector<std::string> out;
    const songs::Table& t = road_song_table();
    if (t.rows.empty()) {
        out.push_back("the song table cannot be read");
        return out;
    }
    std::error_code ec;
    for (const auto& e : fs::directory_iterator(dir, ec)) {
        if (!e.is_regular_file() || e.path().extension() != ".json") continue;
        std::ifstream in(e.path());
        const nlohmann::json d = nlohmann::json::parse(in, nullptr, false);
        if (!d.is_object() || !d.contains("audio") || !d.contains("globals")) continue;
        const std::string name = e.path().filename().string();
        const std::string room =
            d.contains("room") && d["room"].is_object() ? d["room"].value("name", std::string()) : "";
        const double plot = d["globals"].is_object() ? d["globals"].value("plot", -1.0) : -1.0;
        for (const songs::Finding& f : songs::song_findings(t, d))
            if (!known_song(room, plot, f.kind))
                out.push_back(name + " (" + room + ", story " + nlohmann::json(plot).dump() + "): " + f.kind + ": " +
                              f.text);
    }
    std::sort(out.begin(), out.end());
    return out;
}
