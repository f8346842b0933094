// Damaged, huge and hostile room files and room orders: each gives a clear message naming
// the file and the key, and the game goes on with its fallback; nothing crashes, hangs or
// allocates without bound (this table also runs under the sanitizer build).
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "engine/base/diag.h"
#include "engine/core/room.h"

namespace fs = std::filesystem;

namespace {

// A data folder of its own per case: data/rooms/room_order.json naming one room.
class HostileRooms : public testing::Test {
public:
    // Both are set in SetUp, with rooms as data/rooms. Cases that need something outside the rooms
    // folder put it elsewhere under data, so removing data clears that too.
    fs::path data, rooms;
    // Runs once from the framework and then again by hand before each case in the table, so it has
    // to leave an empty rooms folder whatever was there before.
    void SetUp() override {
        // The process id and the test name keep test processes that run at the same time out of
        // each other's folders.
        data = fs::temp_directory_path() /
               ("velmorise_hostile_" + std::to_string(::getpid()) + "_" +
                testing::UnitTest::GetInstance()->current_test_info()->name());
        // Removing a path that does not exist is no error, so the first run needs no check. It
        // also clears what a stopped run with the same process id left behind.
        fs::remove_all(data);
        rooms = data / "rooms";
        fs::create_directories(rooms);
    }
    // Removing a tree deletes symbolic links themselves and does not follow them. A second call
    // finds nothing and does no harm, which the table test relies on: it calls this after each
    // case and the framework calls it once more.
    void TearDown() override { fs::remove_all(data); }
    // Makes the parent folders first, so a case can write to a folder that is not there yet. The
    // stream is a temporary, closed at the end of its statement, so the whole text is on disk
    // before a loader opens the file.
    void write(const fs::path& p, const std::string& text) {
        fs::create_directories(p.parent_path());
        std::ofstream(p, std::ios::binary) << text;
    }
    // Writes an order with one good entry at index 0. The argument is raw JSON placed after a
    // comma, so it must hold at least one field and no comma at its end, such as "file": "a.json".
    void order(const std::string& entry_fields) {
        write(rooms / "room_order.json",
              R"({"rooms": [{"index": 0, "id": 20010, "name": "room_a", "area": "x", )" + entry_fields + "}]}");
    }
    // A map around one layer list (and extra top-level keys).
    static std::string map(const std::string& layers, const std::string& extra = "") {
        // The extra text follows the closed layer list, so it must begin with a comma. An extra
        // that gives tilesets repeats a key already written as an empty list; those cases count on
        // the reader not stopping at the first one. The size is 40 * 16 by 30 * 16, or 640 by 480
        // pixels.
        return R"({"type": "map", "orientation": "orthogonal", "width": 40, "height": 30, "tilewidth": 16,
                   "tileheight": 16, "tilesets": [], "layers": [)" +
               layers + "]" + extra + "}";
    }
    // The object has id 1 and the name "it", which is why the expected messages speak of object 1
    // "it". The fields are spliced in after a comma, so they may not be empty.
    static std::string instances(const std::string& object_fields) {
        return R"({"type": "objectgroup", "name": "Instances", "objects": [{"id": 1, "name": "it",
                   "type": "obj_thing", )" +
               object_fields + "}]}";
    }
    // Every bracket opened is closed again, so the text is valid JSON and only its depth can be
    // refused: a depth of 2 gives the value [[]].
    static std::string nested(int depth) {
        std::string s = R"({"name": "deep", "type": "class", "value": )";
        for (int k = 0; k < depth; ++k) s += "[";
        for (int k = 0; k < depth; ++k) s += "]";
        return s + "}";
    }
};

// The cases fill this by position inside braces, so the order of the members matters. The message
// has no default and has to be given, while the last two may be left off.
struct Outcome {
    bool order_loads = true;      // the room order itself is usable
    const char* message;          // a part of the message the player's log shows
    const char* names = nullptr;  // the key or file the message must name
    // An empty function tests as false, and the loop then checks the messages alone.
    std::function<void(const eng::RoomOrder&)> check = nullptr;
};

// A problem may be told as the load error or as a warning. Joining both lets a case state the
// words it expects without saying which way they come.
std::string all_messages(const eng::RoomOrder& o, const std::string& error) {
    std::string s = error;
    for (const auto& w : o.warnings()) s += "\n" + w;
    return s;
}

// Can be null, so a check that reads through it asserts first or knows the room is there. The
// pointer belongs to the order and must not be kept beyond it.
const eng::RoomData* room_a(const eng::RoomOrder& o) { return o.get(o.find("room_a")); }

TEST_F(HostileRooms, EachCaseGivesAMessageAndTheFallback) {
    // The room stays in the order but without its file's contents. The loaded flag is the telling
    // part: a good map here is 40 * 16 = 640 pixels wide too, so the width alone could not tell
    // the fallback from a loaded room.
    auto no_geometry = [](const eng::RoomOrder& o) {
        ASSERT_NE(room_a(o), nullptr);
        EXPECT_FALSE(room_a(o)->loaded);
        EXPECT_EQ(room_a(o)->width, 640);  // the room's default size
    };
    // Used both when the order itself fails to load and when it loads but its only entry is
    // refused.
    auto no_rooms = [](const eng::RoomOrder& o) { EXPECT_EQ(o.count(), 0); };
    // Null stands for a missing room as well as for a room with no instances. Checks that expect a
    // dropped object compare with null; those that expect a kept one assert before reading it.
    auto the_thing = [](const eng::RoomOrder& o) -> const eng::PlacedInstance* {
        const eng::RoomData* r = room_a(o);
        return r && !r->instances.empty() ? &r->instances[0] : nullptr;
    };
    // Building the table touches no files. The make step runs only when the loop reaches its case,
    // on a folder just emptied, and gets the fixture as an argument because the table's lambdas do
    // not capture it.
    struct Case {
        const char* what;
        std::function<void(HostileRooms&)> make;
        Outcome out;
    };
    const Case cases[] = {
        {"the room file is a folder",
         [](HostileRooms& t) {
             t.order(R"("file": "a.json")");
             // The name is right and the path exists, so a test for existence alone would let this
             // through to the reader.
             fs::create_directories(t.rooms / "a.json");
         },
         {true, "is not a regular file", "a.json", no_geometry}},
        {"the room file is a FIFO",
         [](HostileRooms& t) {
             t.order(R"("file": "a.json")");
             // Opening a FIFO for reading normally waits until something opens it for writing. The
             // kind of file therefore has to be checked before the open, or this case would hang
             // instead of failing.
             ASSERT_EQ(::mkfifo((t.rooms / "a.json").c_str(), 0600), 0);
         },
         {true, "is not a regular file", "a.json", no_geometry}},
        {"the room order names the rooms folder itself",
         [](HostileRooms& t) { t.order(R"("file": ".")"); },
         {true, "is not a regular file", "rooms/.", no_geometry}},
        {"room_order.json is a folder",
         [](HostileRooms& t) { fs::create_directories(t.rooms / "room_order.json"); },
         {false, "is not a regular file", "room_order.json", no_rooms}},
        {"a room file above the rooms folder",
         [](HostileRooms& t) {
             // The map is valid, so only its place can be the reason for refusing it.
             t.write(t.data / "outside.json", map(""));
             t.order(R"("file": "../outside.json")");
         },
         {true, "lies outside the rooms folder", "../outside.json", no_geometry}},
        {"a room file that is a link out of the rooms folder",
         [](HostileRooms& t) {
             t.write(t.data / "outside.json", map(""));
             t.order(R"("file": "a.json")");
             // The name in the order looks harmless, with no ".." in it. Only resolving the link
             // shows that the file lies elsewhere, so comparing the path's text is not enough.
             fs::create_symlink(t.data / "outside.json", t.rooms / "a.json");
         },
         {true, "lies outside the rooms folder", "a.json", no_geometry}},
        {"a room file in a folder that links out of the rooms folder",
         [](HostileRooms& t) {
             fs::create_directories(t.data / "elsewhere");
             t.write(t.data / "elsewhere" / "a.json", map(""));
             t.order(R"("file": "sub/a.json")");
             // Here the file is an ordinary one and the link is its parent folder, so looking at
             // the last part of the path alone would miss it.
             fs::create_directory_symlink(t.data / "elsewhere", t.rooms / "sub");
         },
         {true, "lies outside the rooms folder", "sub/a.json", no_geometry}},
        {"an absolute room file",
         [](HostileRooms& t) { t.order(R"("file": "/etc/hostname")"); },
         {true, "lies outside the rooms folder", "/etc/hostname", no_geometry}},
        {"a room index of 2^31-1",
         [](HostileRooms& t) {
             // Written directly because order() fixes the index at 0. The largest 32-bit int would
             // overflow if one were added to get a count, and would ask for an enormous table if
             // used as a position. The entry is dropped but the order still loads.
             t.write(t.rooms / "room_order.json",
                     R"({"rooms": [{"index": 2147483647, "id": 1, "name": "room_a"}]})");
         },
         {true, "not a whole number in [0, 9999]", "index = 2147483647", no_rooms}},
        {"a room index of 1e8",
         [](HostileRooms& t) {
             // 1e8 is a whole number and fits an int, so it is the range that refuses it. The
             // message is expected to write it out in digits, not as 1e+08.
             t.write(t.rooms / "room_order.json", R"({"rooms": [{"index": 1e8, "id": 1, "name": "room_a"}]})");
         },
         {true, "not a whole number", "index = 100000000", no_rooms}},
        {"a room id of 1e300",
         [](HostileRooms& t) {
             // Converting a double this large to an integer type is undefined in C++, so the range
             // has to be tested while the value is still a double. The message shows that value as
             // it was read.
             t.write(t.rooms / "room_order.json", R"({"rooms": [{"index": 0, "id": 1e300, "name": "room_a"}]})");
         },
         {true, "not a whole number", "id = 1e+300", no_rooms}},
        {"a room a billion tiles wide",
         [](HostileRooms& t) {
             t.order(R"("file": "a.json")");
             // At 16 pixels a tile this would be 16,000,000,000 pixels, more than 32 bits hold.
             // The message names the width itself, before any product.
             t.write(t.rooms / "a.json", R"({"type": "map", "width": 1e9, "height": 30, "tilewidth": 16,
                                            "tileheight": 16, "layers": []})");
         },
         {true, "out of range", "width = 1000000000", no_geometry}},
        {"a room whose tiles are huge",
         [](HostileRooms& t) {
             t.order(R"("file": "a.json")");
             // The limit here is on the product, 40 * 4000 = 160,000 pixels, so the message names
             // both factors instead of blaming one.
             t.write(t.rooms / "a.json", R"({"type": "map", "width": 40, "height": 30, "tilewidth": 4000,
                                            "tileheight": 16, "layers": []})");
         },
         {true, "out of range", "width × tilewidth", no_geometry}},
        {"an object at x 1e308",
         [](HostileRooms& t) {
             t.order(R"("file": "a.json")");
             // 1e308 is still a finite double, so a test for infinity would not catch it. The
             // object is left out and not moved to some nearer place.
             t.write(t.rooms / "a.json", map(instances(R"("x": 1e308, "y": 0)")));
         },
         {true, "out of range", "object 1 \"it\" x = 1e+308",
          [=](const eng::RoomOrder& o) { EXPECT_EQ(the_thing(o), nullptr); }}},
        {"an image_blend beyond any colour",
         [](HostileRooms& t) {
             t.order(R"("file": "a.json")");
             // 1e20 is beyond even an unsigned 64-bit integer. Only the property is refused: the
             // instance stays and keeps the default blend of 0xFFFFFF.
             t.write(t.rooms / "a.json",
                     map(instances(R"("x": 1, "y": 2, "properties": [{"name": "image_blend", "type": "int",
                                      "value": 1e20}])")));
         },
         {true, "out of range", "image_blend = 1e+20",
          [=](const eng::RoomOrder& o) {
              ASSERT_NE(the_thing(o), nullptr);
              EXPECT_EQ(the_thing(o)->blend, 0xFFFFFFu);
          }}},
        {"an image layer scrolling at 1e300 a frame",
         [](HostileRooms& t) {
             t.order(R"("file": "a.json")");
             // As with the blend, the bad value costs only itself: the layer must still be there,
             // standing still.
             t.write(t.rooms / "a.json",
                     map(R"({"type": "imagelayer", "name": "sky", "image": "bg.png", "properties": [
                             {"name": "hspeed", "type": "float", "value": 1e300}]})"));
         },
         {true, "out of range", "layer \"sky\" hspeed = 1e+300",
          [](const eng::RoomOrder& o) {
              ASSERT_EQ(room_a(o)->layers.size(), 1u);
              EXPECT_EQ(room_a(o)->layers[0].hspeed, 0);
          }}},
        {"a property nested 5,000 deep",
         [](HostileRooms& t) {
             t.order(R"("file": "a.json")");
             // Unlike a bad value, too much nesting refuses the whole file, so the room falls back
             // to its default size and not just to a missing property.
             t.write(t.rooms / "a.json",
                     map(instances(R"("x": 1, "y": 2, "properties": [)" + nested(5000) + "]")));
         },
         {true, "nests deeper than 128 levels", "a.json", no_geometry}},
        {"a property nested 100,000 deep",
         [](HostileRooms& t) {
             t.order(R"("file": "a.json")");
             // A reader that calls itself once per level could run out of stack at this depth. The
             // limit has to stop it while it reads, not after the whole tree is built.
             t.write(t.rooms / "a.json",
                     map(instances(R"("x": 1, "y": 2, "properties": [)" + nested(100000) + "]")));
         },
         {true, "nests deeper than 128 levels", "a.json", no_geometry}},
        {"a tile layer of 10^12 tiles",
         [](HostileRooms& t) {
             t.order(R"("file": "a.json")");
             // The product does not fit in 32 bits, and the data list is empty. The layer
             // therefore has to be judged by its stated size before anything is reserved for it.
             t.write(t.rooms / "a.json", map(R"({"type": "tilelayer", "name": "g", "width": 1000000,
                                                "height": 1000000, "data": []})"));
         },
         {true, "out of range", "layer \"g\" width = 1000000"}},
        {"tile data that unpacks to more than the layer holds",
         [](HostileRooms& t) {
             // The allowed size follows from the layer, 2 * 1 tiles at 4 bytes each, and not from
             // what the packed data claims. The layer itself stays in the room with no tiles,
             // which the check reads at position 0.
             t.order(R"("file": "a.json")");
             // zlib of 64 zero bytes, for a layer of 2 tiles (8 bytes).
             t.write(t.rooms / "a.json",
                     map(R"({"type": "tilelayer", "name": "g", "width": 2, "height": 1, "encoding": "base64",
                             "compression": "zlib", "data": "eJxjYKAMAAAAQAAB"})"));
         },
         {true, "does not unpack to 2 tiles", "layer \"g\"",
          [](const eng::RoomOrder& o) { EXPECT_TRUE(room_a(o)->layers[0].tiles.empty()); }}},
        {"a tileset above the data folder",
         [](HostileRooms& t) {
             t.order(R"("file": "a.json")");
             // Paths start from the rooms folder, so one ".." is still inside data, as the
             // "../sprites" images in later cases are. It takes the second one to leave it.
             t.write(t.rooms / "a.json",
                     map("", R"(, "tilesets": [{"firstgid": 1, "source": "../../sheet.tsj"}])"));
         },
         {true, "lies outside the data folder", "../../sheet.tsj"}},
        // Values of the wrong kind are said by key, never silently defaulted.
        {"a width given as text",
         [](HostileRooms& t) {
             t.order(R"("file": "a.json")");
             // The text would read as a good number, but it is still refused: JSON text is not
             // converted to a number.
             t.write(t.rooms / "a.json", R"({"type": "map", "width": "40", "height": 30, "tilewidth": 16,
                                            "tileheight": 16, "layers": []})");
         },
         {true, "width is string, not a number", "a.json", no_geometry}},
        {"layers as an object",
         [](HostileRooms& t) {
             t.order(R"("file": "a.json")");
             t.write(t.rooms / "a.json", R"({"type": "map", "width": 40, "height": 30, "tilewidth": 16,
                                            "tileheight": 16, "layers": {"a": 1}})");
         },
         {true, "layers is object, not a list", "a.json"}},
        {"an object's x as text",
         [](HostileRooms& t) {
             t.order(R"("file": "a.json")");
             // The object is dropped. Placing it at 12, or at a default of 0, would both fail the
             // check.
             t.write(t.rooms / "a.json", map(instances(R"("x": "12", "y": 0)")));
         },
         {true, "object 1 \"it\" x is string, not a number", "a.json",
          [=](const eng::RoomOrder& o) { EXPECT_EQ(the_thing(o), nullptr); }}},
        {"a property of the wrong kind",
         [](HostileRooms& t) {
             t.order(R"("file": "a.json")");
             t.write(t.rooms / "a.json",
                     map(instances(R"("x": 1, "y": 2, "properties": [{"name": "image_xscale", "type": "string",
                                      "value": "big"}])")));
         },
         {true, "property \"image_xscale\" is string, not a number", "a.json",
          [=](const eng::RoomOrder& o) {
              ASSERT_NE(the_thing(o), nullptr);
              EXPECT_EQ(the_thing(o)->xscale, 1);
          }}},
        {"a layer flag of the wrong kind",
         [](HostileRooms& t) {
             t.order(R"("file": "a.json")");
             t.write(t.rooms / "a.json",
                     map(R"({"type": "imagelayer", "name": "sky", "image": "bg.png", "properties": [
                             {"name": "htiled", "type": "string", "value": "yes"}]})"));
         },
         {true, "layer \"sky\" property \"htiled\" is string, not true or false", "a.json"}},
        {"an image layer above the data folder",
         [](HostileRooms& t) {
             t.order(R"("file": "a.json")");
             // The layer stays in the room with an empty sprite name, so a refused picture does
             // not remove its layer.
             t.write(t.rooms / "a.json", map(R"({"type": "imagelayer", "name": "sky", "image": "../../../etc/bg.png"})"));
         },
         {true, "image \"../../../etc/bg.png\" lies outside the data folder", "a.json",
          [](const eng::RoomOrder& o) {
              ASSERT_EQ(room_a(o)->layers.size(), 1u);
              EXPECT_EQ(room_a(o)->layers[0].sprite, "");
          }}},
        {"a tileset's firstgid below 1",
         [](HostileRooms& t) {
             t.order(R"("file": "a.json")");
             // The expected text stops before the upper bound, so the test does not depend on that
             // number.
             t.write(t.rooms / "a.json", map("", R"(, "tilesets": [{"firstgid": -5, "name": "s"}])"));
         },
         {true, ": tileset firstgid = -5 is out of range [1, ", "a.json"}},
        {"tile gids of -1, 2^31 (a flipped empty tile), 1.5 and text",
         [](HostileRooms& t) {
             // Only the first of the five entries is a tile. 2147483648 is 2^31, a flip flag with
             // tile number 0 beneath it, so it passes as a whole number and is dropped for having
             // no tile.
             t.order(R"("file": "a.json")");
             t.write(t.rooms / "a.json",
                     map(R"({"type": "tilelayer", "name": "T", "width": 5, "height": 1,
                             "data": [1, -1, 2147483648, 1.5, "x"]})",
                         R"(, "tilesets": [{"firstgid": 1, "name": "s", "image": "../sprites/bg.png",
                              "imagewidth": 32, "imageheight": 16, "tilewidth": 16, "tileheight": 16,
                              "columns": 2, "tilecount": 2}])"));
         },
         {true, "tiles that are not whole numbers from 0 to 4294967295; they are left out", "a.json",
          [](const eng::RoomOrder& o) {
              ASSERT_EQ(room_a(o)->layers.size(), 1u);
              EXPECT_EQ(room_a(o)->layers[0].tiles.size(), 1u);  // only the good first tile
          }}},
        {"a tile gid of 2^31 alone: flipped, but no tile",
         [](HostileRooms& t) {
             t.order(R"("file": "a.json")");
             t.write(t.rooms / "a.json",
                     map(R"({"type": "tilelayer", "name": "T", "width": 1, "height": 1, "data": [2147483648]})",
                         R"(, "tilesets": [{"firstgid": 1, "name": "s", "image": "../sprites/bg.png",
                              "imagewidth": 16, "imageheight": 16, "tilewidth": 16, "tileheight": 16,
                              "columns": 1, "tilecount": 1}])"));
         },
         {true, "tiles turned or flipped but with no tile are left out", "a.json"}},
        {"a tile gid of 2^32-1",
         [](HostileRooms& t) {
             // 2^32-1 is the top of the allowed range, so it passes the whole-number test. With
             // the flip flags taken off, the number is still far past this tileset's single tile.
             t.order(R"("file": "a.json")");
             t.write(t.rooms / "a.json",
                     map(R"({"type": "tilelayer", "name": "T", "width": 1, "height": 1, "data": [4294967295]})",
                         R"(, "tilesets": [{"firstgid": 1, "name": "s", "image": "../sprites/bg.png",
                              "imagewidth": 16, "imageheight": 16, "tilewidth": 16, "tileheight": 16,
                              "columns": 1, "tilecount": 1}])"));
         },
         {true, "tiles past their tileset's last tile are left out", "a.json"}},
        {"instance properties that are not of the kind they say",
         [](HostileRooms& t) {
             // Nothing is converted to fit: 0.5 does not become 0, 7 does not become true and 12
             // does not become text. The last property shows that its bad neighbours do not take a
             // good one with them.
             t.order(R"("file": "a.json")");
             t.write(t.rooms / "a.json", map(instances(R"("x": 1, "y": 2, "properties": [
                 {"name": "count", "type": "int", "value": "many"},
                 {"name": "half", "type": "int", "value": 0.5},
                 {"name": "on", "type": "bool", "value": 7},
                 {"name": "label", "type": "string", "value": 12},
                 {"name": "good", "type": "int", "value": 3}])")));
         },
         {true, "property \"count\" is string, not a whole number; the default is used", "a.json",
          [=](const eng::RoomOrder& o) {
              ASSERT_NE(the_thing(o), nullptr);
              const auto& set = the_thing(o)->settings;
              // A count of 0 means the setting is absent altogether, so the object's own default
              // can apply. A stored 0 or false would override it.
              EXPECT_EQ(set.count("count"), 0u);
              EXPECT_EQ(set.count("half"), 0u);
              EXPECT_EQ(set.count("on"), 0u);
              EXPECT_EQ(set.count("label"), 0u);
              ASSERT_EQ(set.count("good"), 1u);
              EXPECT_EQ(set.at("good").num(), 3);
              const std::string said = all_messages(o, "");
              EXPECT_NE(said.find("property \"on\" is number, not true or false"), std::string::npos) << said;
              EXPECT_NE(said.find("property \"label\" is number, not text"), std::string::npos) << said;
              EXPECT_NE(said.find("property \"half\" is number, not a whole number"), std::string::npos) << said;
          }}},
        {"layers given as null",
         [](HostileRooms& t) {
             // A null is not the same as a missing key or an empty list; it has to be reported
             // like any other wrong kind.
             t.order(R"("file": "a.json")");
             t.write(t.rooms / "a.json", R"({"type": "map", "width": 40, "height": 30, "tilewidth": 16,
                                            "tileheight": 16, "layers": null})");
         },
         {true, "layers is null, not a list", "a.json"}},
        {"a group's layers given as null",
         [](HostileRooms& t) {
             t.order(R"("file": "a.json")");
             t.write(t.rooms / "a.json", map(R"({"type": "group", "name": "g", "layers": null})"));
         },
         {true, "layer \"g\" layers is null, not a list", "a.json"}},
        {"a room of more instances than any room places",
         [](HostileRooms& t) {
             t.order(R"("file": "a.json")");
             std::string objects;
             // Five more than the limit. All share the id 1, so the check also shows that objects
             // with the same id are not merged. The expected message spells out 16384, so changing
             // the constant means changing that text.
             for (size_t k = 0; k < eng::kMaxRoomInstances + 5; ++k)
                 objects += std::string(k ? "," : "") + R"({"id": 1, "type": "obj_thing", "x": 1, "y": 2})";
             t.write(t.rooms / "a.json", map(R"({"type": "objectgroup", "name": "Instances", "objects": [)" + objects +
                                             "]}"));
         },
         {true, "holds more than 16384 instances; the rest are left out", "a.json",
          [](const eng::RoomOrder& o) { EXPECT_EQ(room_a(o)->instances.size(), eng::kMaxRoomInstances); }}},
        {"a template that refers to itself",
         [](HostileRooms& t) {
             t.order(R"("file": "a.json")");
             // Following the reference would never end. The loader has to stop after one template
             // and still use what that one gives.
             t.write(t.rooms / "self.tj", R"({"type": "template", "object": {"type": "obj_thing", "template": "self.tj"}})");
             // The object has no type of its own, so the obj_thing expected below can only come
             // from the template.
             t.write(t.rooms / "a.json", map(R"({"type": "objectgroup", "name": "Instances", "objects": [
                                                 {"id": 1, "x": 3, "y": 4, "template": "self.tj"}]})"));
         },
         {true, "template \"self.tj\" refers to a template in turn", "a.json",
          [=](const eng::RoomOrder& o) {
              ASSERT_NE(the_thing(o), nullptr);
              EXPECT_EQ(the_thing(o)->type, "obj_thing");
          }}},
    };
    for (const Case& c : cases) {
        // Adds the case's description to failures inside the checks too, which do not know which
        // case they serve.
        SCOPED_TRACE(c.what);
        SetUp();
        c.make(*this);
        eng::RoomOrder o;
        std::string error;
        bool ok = o.load(rooms.string(), error);
        // No room has been asked for with get() yet, so the room file's own messages already have
        // to be among the order's warnings here.
        const std::string said = all_messages(o, error);
        // The loop uses EXPECT, not ASSERT, so one failing case still cleans up and lets the rest
        // run. An ASSERT inside a check leaves only that check's lambda.
        EXPECT_EQ(ok, c.out.order_loads) << c.what << ": " << said;
        EXPECT_NE(said.find(c.out.message), std::string::npos) << c.what << ": " << said;
        if (c.out.names) { EXPECT_NE(said.find(c.out.names), std::string::npos) << c.what << ": " << said; }
        if (c.out.check) c.out.check(o);
        TearDown();
    }
}

}  // namespace

namespace {

// Room files are read when their room is first asked for: a damaged one says so in the
// player's log at that moment, and the rest of the order is usable before it.
TEST_F(HostileRooms, ADamagedRoomFileIsReportedWhenItsRoomIsFirstAskedFor) {
    write(rooms / "room_order.json",
          R"({"rooms": [{"index": 0, "id": 1, "name": "room_a", "file": "a.json"},
                        {"index": 1, "id": 2, "name": "room_b", "file": "b.json"}]})");
    write(rooms / "a.json", "{ not a map");
    write(rooms / "b.json", map(""));
    // The reports are shared by the whole process, so lines left by an earlier test could make
    // told() true too soon.
    eng::clear_reports();
    eng::RoomOrder o;
    std::string err;
    ASSERT_TRUE(o.load(data.string() + "/rooms", err)) << err;
    // Names come from the order file alone, so a room can be found before its own file is read.
    EXPECT_EQ(o.find("room_b"), 1);
    ASSERT_NE(o.get(1), nullptr);
    // Asking for room 1 reads b.json and must leave a.json alone; told() still being false below
    // proves it.
    EXPECT_TRUE(o.get(1)->loaded);
    auto told = [] {
        for (const auto& r : eng::reports())
            if (r.find("a.json") != std::string::npos) return true;
        return false;
    };
    EXPECT_FALSE(told());
    // A room whose file is damaged is still returned, not null. Callers have to look at its loaded
    // flag to tell the difference.
    ASSERT_NE(o.get(0), nullptr);
    EXPECT_FALSE(o.get(0)->loaded);
    EXPECT_TRUE(told());
    // Keeps this test's expected complaint out of whatever reads the reports next.
    eng::clear_reports();
}

}  // namespace
