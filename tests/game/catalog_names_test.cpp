// Every object type, room, sprite, sound and song that the game names in text resolves:
// object types through the type registry, rooms through their room files, sprites, sounds
// and songs through their catalogues, or else the name stands on the list of names not built
// yet (data/pending_names.json) with the area that builds it. Nothing on that list may be
// built already, so it only shrinks.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <regex>
#include <set>
#include <sstream>

#include "engine/assets/catalog_check.h"
#include "engine/assets/sprite.h"
#include "engine/audio/audio.h"
#include "engine/core/instance.h"
#include "engine/base/paths.h"

namespace fs = std::filesystem;

namespace {

// Reads the game's own source and its data files from the source tree and checks each name found
// there against what the engine can resolve. Names come out of the text through game_text,
// literals_in_game and names_in_game; pending, pending_kind and is_pending answer for the list of
// names still to be built. The tests work in two directions: a name in use must resolve or be
// pending, and a pending name must not resolve. Tests that ask a sprite, sound or song catalogue
// load it first. Names that fail are gathered in a list and joined into one message, so a run
// shows them together.
const fs::path kRoot = eng::source_dir();

// Returns the file's whole text with localisation keys blanked, so that the name searches do not
// take them for objects or sounds. A file that cannot be opened gives an empty text and so no
// names.
std::string game_text(const fs::path& file) {
    std::ifstream f(file);
    std::stringstream ss;
    ss << f.rdbuf();
    std::string text = ss.str();
    // Localisation keys look like names ("obj_savepoint_city_0") but are not: a key is the
    // argument after a text, or a trailing numbered argument.
    static const std::regex after_text("(\"(?:[^\"\\\\]|\\\\.)*\",\\s*)\"\\w+\"");
    // The digits must stand right before the closing bracket, so f(x, "obj_savepoint_city_0")
    // becomes f(x, "").
    static const std::regex trailing_key("\"\\w+_[0-9]+\"(\\s*\\))");
    // Just the characters between the quotes go. The quotes stay, so the literals after a key
    // still pair up for the searches that follow, and the empty literal matches neither pattern
    // again.
    text = std::regex_replace(text, after_text, "$1\"\"");
    return std::regex_replace(text, trailing_key, "\"\"$1");
}

// The pattern needs one capture group, and group 1 is what is kept: "\"(obj_...)\"" yields the
// name without its quotes. The set drops repeats and sorts, which keeps failure messages in a
// steady order.
std::set<std::string> literals_in_game(const std::regex& re) {
    std::set<std::string> out;
    for (const auto& e : fs::recursive_directory_iterator(kRoot / "game")) {
        if (!e.is_regular_file()) continue;
        auto ext = e.path().extension();
        if (ext != ".cpp" && ext != ".h") continue;
        std::string text = game_text(e.path());
        // The iterator points into text, so text has to be a named variable that outlives the
        // loop.
        for (std::sregex_iterator it(text.begin(), text.end(), re), end; it != end; ++it) out.insert((*it)[1]);
    }
    return out;
}

// Puts each name on its own indented line, starting with a line break so that the list hangs below
// the failure message. An empty list gives an empty string.
std::string join(const std::vector<std::string>& v) {
    std::string s;
    for (const auto& n : v) s += "\n  " + n;
    return s;
}

// Names ending in "_" are prefixes glued to something at run time.
std::set<std::string> names_in_game(const std::regex& re) {
    std::set<std::string> out;
    // "obj_door_" is dropped while "obj_door" stays. The empty check comes first because back() on
    // an empty string is undefined.
    for (const auto& n : literals_in_game(re))
        if (!n.empty() && n.back() != '_') out.insert(n);
    return out;
}

// The entries of one kind (an empty object when the kind is missing).
nlohmann::json pending_kind(const char* kind);

// Parsed once, at the first call, and shared by the tests. A missing or malformed file gives a
// discarded value instead of an exception, which is why the callers ask is_object() before they
// look inside.
const nlohmann::json& pending() {
    static const nlohmann::json j = [] {
        std::ifstream f(kRoot / "data" / "pending_names.json");
        return nlohmann::json::parse(f, nullptr, false);
    }();
    return j;
}
// Returns a copy. contains() has to come before the index, since operator[] on a const object may
// not be given a key it lacks.
nlohmann::json pending_kind(const char* kind) {
    const auto& j = pending();
    return j.is_object() && j.contains(kind) ? j[kind] : nlohmann::json::object();
}
// A kind that is missing, or is not an object, counts as holding no names.
bool is_pending(const char* kind, const std::string& name) {
    const auto& j = pending();
    return j.is_object() && j.contains(kind) && j[kind].contains(name);
}

// Joins two searches: literals with the obj_ prefix anywhere in the code, and literals of any
// shape that come first in a call that takes a type name.
std::set<std::string> object_names_in_game() {
    auto out = names_in_game(std::regex("\"(obj_[A-Za-z0-9_]+)\""));
    // Types named without the usual prefix, where code looks a type up by name.
    for (const auto& n : names_in_game(std::regex(
             "(?:type_find|instance_create|create_named|set_on_all|type_has_instances|destroy_all|"
             "user_event_all|first_of|type_exists|exists)\\(\"([A-Za-z0-9_]+)\"")))
        out.insert(n);
    return out;
}

// A room counts as built when room_order.json lists it with a file and that file is there. An
// entry without a file is left out. If the order file does not parse, value() throws and the
// calling test fails.
std::set<std::string> rooms_with_files() {
    std::set<std::string> out;
    std::ifstream f(kRoot / "data" / "rooms" / "room_order.json");
    auto j = nlohmann::json::parse(f, nullptr, false);
    for (const auto& r : j.value("rooms", nlohmann::json::array())) {
        std::string file = r.value("file", std::string());
        if (!file.empty() && fs::is_regular_file(kRoot / "data" / "rooms" / file))
            out.insert(r.value("name", std::string()));
    }
    return out;
}

TEST(PendingNames, EveryEntryNamesItsOwnerArea) {
    const auto& j = pending();
    ASSERT_TRUE(j.is_object()) << "data/pending_names.json does not parse";
    const std::set<std::string> areas = {"core", "util", "text", "save", "overworld", "cutscene", "items",
                                         "battle", "menus", "frontend", "shops", "hazards", "enemies",
                                         "bosses", "content", "fx", "story", "puzzles", "minigames",
                                         "devtools"};
    std::vector<std::string> bad;
    // These kinds share one set of owner areas; rooms are checked apart, further down, against a
    // looser rule.
    for (const char* kind : {"objects", "sprites", "sounds", "songs"}) {
        // Kept in a local because items() refers back to the object it is called on, and a
        // temporary could be gone before the loop body runs.
        const auto entries = pending_kind(kind);
        for (const auto& [name, owner] : entries.items())
            if (!owner.is_string() || !areas.count(owner.get<std::string>())) bad.push_back(name);
    }
    // A room's owner is the area of the room order it belongs to.
    const auto rooms = pending_kind("rooms");
    for (const auto& [name, owner] : rooms.items())
        if (!owner.is_string() || owner.get<std::string>().empty()) bad.push_back(name);
    EXPECT_TRUE(bad.empty()) << "pending names without a known owner area:" << join(bad);
}

TEST(PendingNames, EveryObjectTypeNamedInTheGameIsRegisteredOrPending) {
    std::vector<std::string> missing;
    for (const auto& n : object_names_in_game())
        if (!eng::type_find(n) && !is_pending("objects", n)) missing.push_back(n);
    EXPECT_TRUE(missing.empty()) << "object types neither registered nor in data/pending_names.json:"
                                 << join(missing);
}

TEST(PendingNames, EveryRoomNamedInTheGameHasItsFileOrIsPending) {
    const auto built = rooms_with_files();
    std::vector<std::string> missing;
    for (const auto& n : names_in_game(std::regex("\"(room_[A-Za-z0-9_]+)\"")))
        if (!built.count(n) && !is_pending("rooms", n)) missing.push_back(n);
    EXPECT_TRUE(missing.empty()) << "rooms without a room file and not in data/pending_names.json:"
                                 << join(missing);
}

TEST(PendingNames, NothingOnTheListIsBuiltAlready) {
    // The lookups below ask these catalogues. Sounds and songs are both asked after this one load.
    eng::sound_catalog_load(eng::data_dir());
    eng::sprite_catalog_load(eng::data_dir());
    const auto built_rooms = rooms_with_files();
    std::vector<std::string> stale;
    // Runs one kind's pending names through its own test for "built", so a new kind needs one more
    // line below.
    auto each = [&](const char* kind, auto built) {
        const auto entries = pending_kind(kind);
        for (const auto& [name, owner] : entries.items())
            if (built(name)) stale.push_back(std::string(kind) + ": " + name);
    };
    each("objects", [](const std::string& n) { return eng::type_find(n) != nullptr; });
    each("rooms", [&](const std::string& n) { return built_rooms.count(n) > 0; });
    // uncatalogued_sprites hands back the names it cannot find, so an empty answer means the
    // sprite is there.
    each("sprites", [](const std::string& n) { return eng::uncatalogued_sprites({n}).empty(); });
    // An index of 0 is a found sound; a negative one means there is none.
    each("sounds", [](const std::string& n) { return eng::sound_find(n) >= 0; });
    each("songs", [](const std::string& n) { return eng::music_info(n) != nullptr; });
    EXPECT_TRUE(stale.empty()) << "built now, so take these off data/pending_names.json:" << join(stale);
}

TEST(PendingNames, EverySpriteNamedInTheGameIsCataloguedOrPending) {
    eng::sprite_catalog_load(eng::data_dir());
    const auto uses = eng::scan_sprite_uses((kRoot / "game").string());
    std::vector<std::string> names;
    // Pending names are taken out before the catalogue is asked, so what comes back is missing
    // from both. The map of uses is kept to tell which files name them.
    for (const auto& [n, files] : uses)
        if (!is_pending("sprites", n)) names.push_back(n);
    const auto missing = eng::uncatalogued_sprites(names);
    EXPECT_TRUE(missing.empty()) << eng::describe_uncatalogued(missing, uses);
}

TEST(CatalogNames, EverySoundNamedInTheGameIsCatalogued) {
    eng::sound_catalog_load(eng::data_dir());
    std::vector<std::string> missing;
    // Uses the unfiltered search, so a literal ending in "_" is looked up as a whole name here.
    for (const auto& n : literals_in_game(std::regex("\"(snd_[a-z0-9_]+)\"")))
        if (eng::sound_find(n) < 0 && !is_pending("sounds", n)) missing.push_back(n);
    EXPECT_TRUE(missing.empty()) << "sounds not in data/sounds.json or data/sounds.d/:" << join(missing);
}

TEST(CatalogNames, EverySongNamedInTheGameIsCatalogued) {
    eng::sound_catalog_load(eng::data_dir());
    std::vector<std::string> missing;
    // The whole literal must be a bare file name: "town.ogg" is taken, "music/town.ogg" is not.
    for (const auto& n : literals_in_game(std::regex("\"([a-z0-9_]+\\.ogg)\"")))
        if (!eng::music_info(n) && !is_pending("songs", n)) missing.push_back(n);
    EXPECT_TRUE(missing.empty()) << "songs not in data/music.json or data/music.d/:" << join(missing);
}

TEST(CatalogNames, EveryObjectPlacedInARoomFileIsARegisteredType) {
    std::vector<std::string> missing;
    // Goes through the folder, not the room order, so a room file that the order does not list is
    // checked too.
    for (const auto& e : fs::directory_iterator(kRoot / "data" / "rooms")) {
        if (e.path().extension() != ".json" || e.path().filename() == "room_order.json") continue;
        std::ifstream f(e.path());
        auto j = nlohmann::json::parse(f, nullptr, false);
        ASSERT_FALSE(j.is_discarded()) << e.path();
        for (const auto& l : j.value("layers", nlohmann::json::array()))
            for (const auto& o : l.value("objects", nlohmann::json::array())) {
                // "type" wins over "class" when both stand in the entry; with neither, the empty
                // string makes the check below skip it.
                std::string t = o.value("type", o.value("class", std::string()));
                if (!t.empty() && !eng::type_find(t) && !is_pending("objects", t))
                    missing.push_back(e.path().filename().string() + ": " + t);
            }
    }
    EXPECT_TRUE(missing.empty()) << "object types placed in rooms but not registered:" << join(missing);
}

}  // namespace

// Two files that catalogue one sprite, sound or song leave only the later one in force and
// warn at every launch; such a name stands in one file of its catalogue. (The fonts' own
// fragment overrides the base fonts on purpose, keeping their numbers.)
TEST(CatalogNames, EachNameIsCataloguedOnce) {
    std::vector<std::string> twice;
    for (const char* kind : {"sprites", "sounds", "music"}) {
        std::vector<fs::path> files{kRoot / "data" / (std::string(kind) + ".json")};
        // With an error code, a missing fragment folder ends the loop at once instead of throwing.
        std::error_code ec;
        for (fs::directory_iterator it(kRoot / "data" / (std::string(kind) + ".d"), ec), end; !ec && it != end;
             it.increment(ec))
            if (it->path().extension() == ".json") files.push_back(it->path());
        // Made anew for each kind, so a sprite and a sound may share a name.
        std::map<std::string, std::string> first;
        for (const fs::path& f : files) {
            if (!fs::exists(f)) continue;
            std::ifstream in(f);
            const nlohmann::json j = nlohmann::json::parse(in, nullptr, false);
            ASSERT_TRUE(j.is_object()) << f;
            for (auto it = j.begin(); it != j.end(); ++it) {
                // emplace leaves the first entry in place, so a third file is reported against the
                // first one, not the second.
                auto [at, fresh] = first.emplace(it.key(), f.filename().string());
                if (!fresh) twice.push_back(it.key() + " in " + at->second + " and " + f.filename().string());
            }
        }
    }
    EXPECT_TRUE(twice.empty()) << join(twice);
}
