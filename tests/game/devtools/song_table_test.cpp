// The song table (tests/fixtures/songs/song_table.json) against the game: every room with a
// file, entered from silence at each story state the roads meet it in (a door that faded the
// song, a loss's CONTINUE, a load), starts the song its row gives, or stays silent where its
// row says why; and the judge of a state's songs says what a player would hear wrongly.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "engine/audio/audio.h"
#include "engine/base/paths.h"
#include "engine/base/random.h"
#include "engine/core/world.h"
#include "engine/harness/dump.h"
#include "engine/io/json.h"
#include "game/core/interact_states.h"
#include "game/core/sound.h"
#include "game/devtools/song_table.h"
#include "game/overworld/doors.h"
#include "game/state/globals.h"

namespace {

using SongJson = nlohmann::json;

const std::string kSongTable = "/tests/fixtures/songs/song_table.json";

songs::Table song_table_or_fail() {
    songs::Table t;
    std::string err;
    EXPECT_TRUE(t.load(std::string(eng::source_dir()) + kSongTable, err)) << err;
    return t;
}

std::string song_text(const SongJson& v) {
    if (v.is_string()) return v.get<std::string>();
    if (v.is_boolean()) return v.get<bool>() ? "1" : "0";
    return v.dump();
}

// The areas whose rooms a player walks in this chapter (the room order's areas).
const std::set<std::string> kSongAreas = {"lightworld", "castletown", "cyberfield", "cybercity", "mansion",
                                          "shops_frontend"};

using Sets = std::vector<std::pair<std::string, std::string>>;

// The road states' values that every state shares.
Sets base_of(const SongJson& rs) {
    Sets base;
    for (auto& [k, v] : rs["base"].items()) base.push_back({k, song_text(v)});
    return base;
}

// The roads' states (each room with the story values the roads meet it at), in a world that has
// loaded every room afresh; empty when either cannot be read.
SongJson road_states_in_a_fresh_world() {
    std::ifstream in(std::string(eng::source_dir()) + "/tests/fixtures/world_check/road_states.json");
    SongJson rs = SongJson::parse(in, nullptr, false);
    eng::World& w = eng::world();
    std::string err;
    w.reset();
    w.rooms().clear();
    if (!w.rooms().load(eng::data_path("rooms"), err)) {
        ADD_FAILURE() << err;
        return SongJson::object();
    }
    if (!rs.is_object()) {
        ADD_FAILURE() << "the road states cannot be read";
        return SongJson::object();
    }
    return rs;
}

// A room at one road state, entered with no song playing (a fading door, a CONTINUE, a load):
// false when its set-up sends the player on.
bool enter_from_silence(int idx, const Sets& base, const SongJson& st) {
    std::string why;
    global = Globals();
    for (const auto& [k, v] : base) (void)eng::harness_set("global." + k, v, why);
    for (auto& [k, v] : st.items()) (void)eng::harness_set("global." + k, song_text(v), why);
    global.interact = interact::free;
    global.entrance = 0;
    snd_free_all();
    eng::random_set_seed(1);
    eng::world().enter_room_now(idx);
    return eng::world().room() == idx;
}

// Each road state of every room of the song areas that a road meets: f(room index, name, state).
template <class F>
void each_road_state(const SongJson& rs, F&& f) {
    const eng::World& w = eng::world();
    for (int idx = 0; idx < w.rooms().count(); ++idx) {
        const eng::RoomData* rd = w.rooms().get(idx);
        if (!rd || rd->source_file.empty() || !kSongAreas.count(rd->area)) continue;
        const std::string name = rd->name;
        if (!rs["rooms"].contains(name)) continue;  // no road meets it
        for (const SongJson& st : rs["rooms"][name]) f(idx, name, st);
    }
}

TEST(SongTable, EveryRoomEnteredFromSilenceStartsItsRowsSong) {
    const auto started = std::chrono::steady_clock::now();
    const songs::Table t = song_table_or_fail();
    const SongJson rs = road_states_in_a_fresh_world();
    ASSERT_TRUE(rs.contains("rooms"));
    const Sets base = base_of(rs);
    eng::World& w = eng::world();
    int states = 0, rows_met = 0;
    std::set<int> met;
    std::vector<std::string> wrong;
    each_road_state(rs, [&](int idx, const std::string& name, const SongJson& st) {
        if (!enter_from_silence(idx, base, st)) return;
        ++states;
        const SongJson g = songs::as_json(eng::globals_value());
        const std::map<std::string, int> h = songs::heard(songs::as_json(eng::audio_state_dump()));
        std::string heard;
        for (const auto& [n, k] : h) heard += (heard.empty() ? "" : ", ") + n;
        if (heard.empty()) heard = "silence";
        const std::string at = name + " at story " + song_text(g["plot"]);
        const songs::Row* r = t.find(name, g);
        if (!r) {
            wrong.push_back(at + ": no row (starts " + heard + ")");
            return;
        }
        met.insert(r->line);
        if (!r->exception.empty() || r->kind == "scene") return;
        const std::string want = r->kind == "starter" ? r->song : "";
        bool right = want.empty() ? h.empty() : h.size() == 1 && h.count(want);
        for (const std::string& a : r->also) right |= h.size() == 1 && h.count(a);
        if (!right)
            wrong.push_back(at + ": starts " + heard + ", row " + std::to_string(r->line) + " gives " +
                            (want.empty() ? "silence" : want));
    });
    snd_free_all();
    w.reset();
    rows_met = int(met.size());
    std::ostringstream all;
    for (const std::string& s : wrong) all << "\n  " << s;
    EXPECT_TRUE(wrong.empty()) << wrong.size() << " of " << states << " states:" << all.str();
    EXPECT_GT(states, 100);
    const double secs = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    std::cout << "song table: " << t.rows.size() << " rows, " << rows_met << " met by " << states
              << " road states entered from silence in " << secs << " s\n";
}

// A door that leaves the song playing carries it into the room behind: there the row's song
// must be what plays on (a door between two areas of different songs fades the music), or the
// row names it among the songs that may play on into it. Every door of every room, at each road
// state, walked with the room's own song playing.
TEST(SongTable, EveryDoorThatKeepsTheSongLeadsWhereThatSongBelongs) {
    const auto started = std::chrono::steady_clock::now();
    const songs::Table t = song_table_or_fail();
    const SongJson rs = road_states_in_a_fresh_world();
    ASSERT_TRUE(rs.contains("rooms"));
    const Sets base = base_of(rs);
    eng::World& w = eng::world();
    auto heard_now = [] { return songs::heard(songs::as_json(eng::audio_state_dump())); };
    int walked = 0;
    std::set<std::string> wrong;
    each_road_state(rs, [&](int idx, const std::string& name, const SongJson& st) {
        if (!enter_from_silence(idx, base, st)) return;
        const std::map<std::string, int> own = heard_now();
        if (own.size() != 1) return;  // nothing to carry
        const std::string song = own.begin()->first;
        // The doors that keep the song, each by its place in the room.
        struct Kept {
            std::string what;
            DoorWay way;
        };
        std::vector<Kept> keep;
        eng::with<obj_doorparent>([&](obj_doorparent& d) {
            if (d.musfade() || d.doorFadeMusic.truthy()) return;
            eng::random_set_seed(7);
            const DoorWay way = d.way();
            if (way.room >= 0 && way.room != idx)
                keep.push_back({d.object_name() + " at (" + std::to_string(int(d.x)) + ", " +
                                           std::to_string(int(d.y)) + ")", way});
        });
        for (const Kept& k : keep) {
            const DoorWay& way = k.way;
            const eng::RoomData* to = w.rooms().get(way.room);
            if (!to || to->source_file.empty()) continue;
            if (!enter_from_silence(idx, base, st)) break;
            global.interact = interact::door;
            global.entrance = way.entrance;
            w.enter_room_now(way.room);
            if (w.room() != way.room) continue;
            ++walked;
            const SongJson g = songs::as_json(eng::globals_value());
            const songs::Row* r = t.find(to->name, g);
            if (!r || !r->exception.empty() || r->kind != "starter") continue;
            const std::map<std::string, int> h = heard_now();
            bool right = h.size() == 1 && h.count(r->song);
            for (const std::string& a : r->also) right |= h.size() == 1 && h.count(a);
            if (right) continue;
            std::string heard;
            for (const auto& [s, n] : h) heard += (heard.empty() ? "" : ", ") + s;
            wrong.insert(name + " " + k.what + " -> " + to->name + " at story " +
                         song_text(g["plot"]) + ": carries " + song + ", plays " +
                         (heard.empty() ? "silence" : heard) + " where row " + std::to_string(r->line) +
                         " gives " + r->song);
        }
    });
    snd_free_all();
    w.reset();
    std::ostringstream all;
    for (const std::string& s : wrong) all << "\n  " << s;
    EXPECT_TRUE(wrong.empty()) << wrong.size() << " doors:" << all.str();
    EXPECT_GT(walked, 100);
    const double secs = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    std::cout << "song table: " << walked << " doors walked with their room's song playing in " << secs << " s\n";
}

// The alternate route's phases, each entered from silence in a street of the city and in the
// mansion: what the rooms' music objects start is what the rows give, and the rows are the
// route's songs (the city silent at progress 3, its own song in phase 2, the salesman's in the
// mansion from phase 3; a failed route hears the ordinary songs again). The salesman's house keeps
// its alley song when entered from silence, though in phase 2 the street's song may walk in.
TEST(SongTable, TheAlternateRoutesPhasesStartTheirRowsSongs) {
    const songs::Table t = song_table_or_fail();
    const SongJson rs = road_states_in_a_fresh_world();
    ASSERT_TRUE(rs.contains("rooms"));
    const Sets base = base_of(rs);
    eng::World& w = eng::world();
    struct Case {
        const char* room;
        double plot, progress, failed;
        const char* song;  // "" silence
    } cases[] = {
        {"room_dw_city_big_1", 72, 1.5, 0, "cybercity.ogg"},
        {"room_dw_city_big_1", 75, 3, 0, ""},
        {"room_dw_city_big_1", 77, 4, 0, "cybercity_alt.ogg"},
        {"room_dw_city_big_1", 77, 6, 0, "cybercity_alt.ogg"},
        {"room_dw_city_big_1", 77, 5, 1, "cybercity.ogg"},
        {"room_dw_city_jubbert_house", 77, 5, 0, "alley_ambience.ogg"},
        {"room_dw_mansion_entrance", 79, 7, 0, "jubbert_neo_meeting.ogg"},
        {"room_dw_mansion_east_4f_c", 160, 9, 0, "jubbert_neo_meeting.ogg"},
        {"room_dw_mansion_east_4f_c", 160, 20, 0, "jubbert_neo_meeting.ogg"},
        {"room_dw_mansion_entrance", 120, 7, 1, "mansion_entrance.ogg"},
        {"room_dw_mansion_b_central", 160, 9, 0, "jubbert_basement.ogg"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.room) + " at progress " + std::to_string(c.progress) +
                     (c.failed != 0 ? ", failed" : ""));
        const int idx = w.rooms().find(c.room);
        ASSERT_GE(idx, 0);
        SongJson st = {{"plot", c.plot}, {"flag[915]", c.progress}, {"flag[916]", c.failed}, {"darkzone", 1}};
        ASSERT_TRUE(enter_from_silence(idx, base, st));
        const songs::Row* r = t.find(c.room, songs::as_json(eng::globals_value()));
        ASSERT_NE(r, nullptr);
        EXPECT_EQ(r->song, c.song) << "row " << r->line;
        const std::map<std::string, int> h = songs::heard(songs::as_json(eng::audio_state_dump()));
        if (*c.song) EXPECT_TRUE(h.size() == 1 && h.count(c.song)) << h.size() << " songs";
        else EXPECT_TRUE(h.empty()) << h.begin()->first;
    }
    snd_free_all();
    w.reset();
}

TEST(SongTable, EveryRowAndListingSaysWhyWhereItGivesNoSongOfItsOwn) {
    const songs::Table t = song_table_or_fail();
    ASSERT_FALSE(t.rows.empty());
    std::set<std::string> catalogued;
    std::string err;
    std::vector<std::string> files = {std::string(eng::source_dir()) + "/data/music.json"};
    for (const auto& e : std::filesystem::directory_iterator(std::string(eng::source_dir()) + "/data/music.d"))
        files.push_back(e.path().string());
    for (const std::string& f : files) {
        SongJson j;
        if (eng::json_read_file(f, j, err) && j.is_object())
            for (auto& [k, v] : j.items()) catalogued.insert(k);
    }
    ASSERT_FALSE(catalogued.empty());
    for (const songs::Row& r : t.rows) {
        SCOPED_TRACE("row " + std::to_string(r.line));
        EXPECT_TRUE(!r.rooms.empty() || !r.prefix.empty());
        EXPECT_TRUE(r.kind == "starter" || r.kind == "scene" || r.kind == "silent" || r.kind == "plays_on") << r.kind;
        if (r.kind != "starter" || !r.exception.empty()) {
            EXPECT_FALSE(r.reason.empty());
        }
        if (r.kind == "starter" || r.kind == "scene") {
            EXPECT_FALSE(r.song.empty());
        }
        if (!r.song.empty()) {
            EXPECT_TRUE(catalogued.count(r.song)) << r.song;
        }
    }
    for (const songs::Listed& l : t.listed) {
        SCOPED_TRACE(l.room);
        EXPECT_FALSE(l.why.empty());
        EXPECT_TRUE(l.kind == "field" || l.kind == "battle" || l.kind == "twice") << l.kind;
        EXPECT_LE(l.lo, l.hi);
    }
}

// One state, written as a dump would be: its room, globals, audio and instances.
SongJson song_state(const std::string& room, double interact, std::vector<std::pair<std::string, double>> voices,
                std::vector<std::string> types, double battlemusic = 1, double area_handle = 5) {
    SongJson d;
    d["room"]["name"] = room;
    d["globals"]["plot"] = 60;
    d["globals"]["interact"] = interact;
    d["globals"]["flag"] = SongJson::array();
    for (int i = 0; i < 10; ++i) d["globals"]["flag"].push_back(i == 9 ? battlemusic : 0);
    d["globals"]["currentsong"] = SongJson::array({4, area_handle});
    d["audio"] = SongJson::array();
    int handle = 5;
    for (const auto& [name, gain] : voices)
        d["audio"].push_back({{"asset", name}, {"handle", handle++}, {"paused", 0}, {"loop", 1}, {"heard_gain", gain}});
    d["instances"] = SongJson::array();
    for (const std::string& ty : types) d["instances"].push_back({{"type", ty}});
    return d;
}

TEST(SongTable, JudgesWhatAPlayerHears) {
    songs::Table t;
    songs::Row field;
    field.prefix = "room_dw_cyber_";
    field.song = "cyber.ogg";
    field.line = 1;
    t.rows.push_back(field);
    auto kinds = [&](const SongJson& d) {
        std::string s;
        for (const songs::Finding& f : songs::song_findings(t, d)) s += f.kind + ";";
        return s;
    };
    const std::vector<std::string> walking = {"obj_mainchara"};
    const std::vector<std::string> fighting = {"obj_mainchara", "obj_battlecontroller"};
    struct Case {
        const char* what;
        SongJson state;
        const char* kinds;
    } cases[] = {
        {"its song", song_state("room_dw_cyber_intro_1", 0, {{"cyber.ogg", 0.7}}, walking), ""},
        {"silent where a song starts", song_state("room_dw_cyber_intro_1", 0, {}, walking), "field;"},
        {"a faded song is not heard", song_state("room_dw_cyber_intro_1", 0, {{"cyber.ogg", 0.01}}, walking),
         "field;"},
        {"another song", song_state("room_dw_cyber_intro_1", 0, {{"cybercity.ogg", 0.7}}, walking), "field;"},
        {"two songs", song_state("room_dw_cyber_intro_1", 0, {{"cyber.ogg", 0.7}, {"cybercity.ogg", 0.7}}, walking),
         "twice;field;"},
        {"the song twice", song_state("room_dw_cyber_intro_1", 0, {{"cyber.ogg", 0.7}, {"cyber.ogg", 0.7}}, walking),
         "twice;"},
        {"a fading tail under the next song",
         song_state("room_dw_cyber_intro_1", 1, {{"cybercity.ogg", 0.06}, {"cyber.ogg", 0.5}}, walking), ""},
        {"a song half down under another is still two",
         song_state("room_dw_cyber_intro_1", 0, {{"cybercity.ogg", 0.3}, {"cyber.ogg", 0.6}}, walking), "twice;field;"},
        {"in a scene only one song is asked for", song_state("room_dw_cyber_intro_1", 1, {{"d.ogg", 0.7}}, walking),
         ""},
        {"no row", song_state("room_dw_city_big_1", 0, {{"cybercity.ogg", 0.7}}, walking), "no_row;"},
        {"a battle's own song alone", song_state("room_dw_cyber_intro_1", 2, {{"cyber.ogg", 0.0}, {"battle.ogg", 0.7}},
                                                  fighting), ""},
        {"the area song on into a battle", song_state("room_dw_cyber_intro_1", 2, {{"cyber.ogg", 0.7}}, fighting),
         "battle;"},
        {"the area song kept where the battle keeps it",
         song_state("room_dw_cyber_intro_1", 2, {{"cyber.ogg", 0.7}}, fighting, 0), ""},
    };
    for (const Case& c : cases) EXPECT_EQ(kinds(c.state), c.kinds) << c.what;
    // A listed finding of its room and story value is not said again; another kind still is.
    t.listed.push_back({"room_dw_cyber_intro", 60, 60, "field", "a scene leaves it silent"});
    EXPECT_EQ(kinds(song_state("room_dw_cyber_intro_1", 0, {}, walking)), "");
    EXPECT_EQ(kinds(song_state("room_dw_cyber_intro_1", 0, {{"cyber.ogg", 0.7}, {"cyber.ogg", 0.7}}, walking)),
              "twice;");
    EXPECT_EQ(kinds(song_state("room_dw_cyber_intro_2", 0, {}, walking)), "");
    SongJson later = song_state("room_dw_cyber_intro_1", 0, {}, walking);
    later["globals"]["plot"] = 61;
    EXPECT_EQ(kinds(later), "field;");
    t.listed.clear();
    // A scene's song heard only while the scene holds the player: where he walks free the room's
    // own row judges, before the scene starts and after it hands back.
    songs::Row scene;
    scene.rooms = {"room_dw_cyber_intro_1"};
    scene.song = "queen.ogg";
    scene.kind = "scene";
    scene.field = false;
    t.rows.insert(t.rows.begin(), scene);
    EXPECT_EQ(kinds(song_state("room_dw_cyber_intro_1", 0, {{"cyber.ogg", 0.7}}, walking)), "");
    EXPECT_EQ(kinds(song_state("room_dw_cyber_intro_1", 0, {{"queen.ogg", 0.7}}, walking)), "field;");
    t.rows.erase(t.rows.begin());
    // A row under exception is not judged until its scene is built.
    t.rows[0].exception = "scene being built";
    EXPECT_EQ(kinds(song_state("room_dw_cyber_intro_1", 0, {}, walking)), "");
}

}  // namespace
