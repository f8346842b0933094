// Rooms: the order of rooms, the room files (Tiled JSON maps) and the live state of the
// current room (size, colour, views, layers).
#pragma once
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/color.h"
#include "engine/base/value.h"

namespace eng {

class Instance;

struct PlacedInstance {
    std::string type;
    std::string name;  // the instance's name in the room (creation code key)
    double x = 0, y = 0, xscale = 1, yscale = 1, angle = 0;
    double frame = 0;
    Color blend = 0xFFFFFF;
    double alpha = 1;
    ValueMap settings;  // pre-create settings: field name -> value
    std::string layer;  // the instance layer it belongs to
    double size_w = 0, size_h = 0;  // map-editor size, a scale when no scale is given
};

enum class LayerKind { instances, tiles, background, assets };

struct Tile {
    int x = 0, y = 0;          // room position of the drawn top-left corner
    int src_x = 0, src_y = 0;  // in the tile sheet
    int w = 16, h = 16;        // size in the sheet
    int sheet = 0;             // index into the layer's tile_sheets
    bool flip_h = false, flip_v = false, flip_d = false;  // d: swap the axes first
    double dw = 0, dh = 0;     // drawn size where it differs from w×h (scaled tile objects)
};

// A filled rectangle of a gray-box layout (walls and floors before real art exists).
struct GrayRect {
    double x = 0, y = 0, w = 0, h = 0;
    Color fill = 0x404040, outline = 0;
    bool has_outline = false;
};

struct SpriteElement {
    int id = 0;
    std::string name;  // the element's name in the room file; rooms change named elements
    std::string sprite;
    double x = 0, y = 0, xscale = 1, yscale = 1, angle = 0, frame = 0, speed = 0;
    Color blend = 0xFFFFFF;
    double alpha = 1;
    bool alive = true;
};

struct TileIndex;

struct Layer {
    int id = 0;
    std::string name;
    LayerKind kind = LayerKind::instances;
    double depth = 0;
    bool visible = true;
    double x = 0, y = 0, hspeed = 0, vspeed = 0;  // offset and scroll per frame
    // Background layers.
    std::string sprite;  // empty: a flat colour
    Color colour = 0x000000;
    double alpha = 1;
    bool htiled = false, vtiled = false, stretch = false;
    double xscale = 1, yscale = 1;
    double image_index = 0, image_speed = 0;
    // Tiles (tile layers, and tile objects on object layers): each tile names its sheet
    // sprite through `tile_sheets`, tinted and faded by the layer.
    std::vector<std::string> tile_sheets;
    // Fixed once the room is read; code that changes them afterwards calls tiles_changed().
    std::vector<Tile> tiles;
    // Where the tiles lie, built when the layer is first drawn, so a frame draws only those in
    // view (world_draw.cpp).
    mutable std::shared_ptr<const TileIndex> tile_index;
    void tiles_changed() const { tile_index.reset(); }
    Color tint = 0xFFFFFF;
    // Asset layers.
    std::vector<SpriteElement> sprites;
    std::vector<GrayRect> rects;
};

struct View {
    bool visible = false;
    double x = 0, y = 0, w = 640, h = 480;  // the camera's window into the room
    double port_x = 0, port_y = 0, port_w = 640, port_h = 480;
    double angle = 0;
};

struct RoomData {
    int index = -1;
    int stable_id = 0;
    std::string name;
    std::string area;
    int width = 640, height = 480;
    Color colour = 0x000000;
    bool show_colour = true;
    bool persistent = false;
    bool views_enabled = false;
    std::vector<View> views;  // up to 8
    std::vector<Layer> layers;
    std::vector<PlacedInstance> instances;  // creation order
    std::string source_file;
    bool loaded = false;  // geometry read from a room file
    bool listed = false;  // came from the room order (rooms made in code are not)
};

// The live state of the current room.
struct RoomState {
    int width = 640, height = 480;
    Color colour = 0x000000;
    bool show_colour = true;
    bool persistent = false;
    bool views_enabled = false;
    std::vector<View> views = std::vector<View>(8);
    std::vector<Layer> layers;
    int next_layer_id = 1;
    int next_element_id = 1;

    Layer* layer(std::string_view name);  // a view: scenes look layers up by name every frame
    Layer* layer(int id);
};

class RoomOrder {
public:
    // Reads room_order.json; each room file beside it is read when its room is first asked
    // for, so start-up does not grow with the rooms. Returns false (with `error`) when the
    // order itself is unreadable; a single bad room file is reported and that room is left
    // without geometry.
    bool load(const std::string& dir, std::string& error);
    // Adds a room built in code (tests and tools); returns its index.
    int add(RoomData r);
    void clear();

    int count() const { return int(rooms_.size()); }
    const RoomData* get(int index) const;
    RoomData* get_mut(int index);
    int find(std::string_view name) const;  // -1 when unknown
    // Place in room order (not the index) and stepping through it.
    int first() const { return order_.empty() ? -1 : order_.front(); }
    int last() const { return order_.empty() ? -1 : order_.back(); }
    int next(int index) const;      // -1 past the end
    int previous(int index) const;  // -1 before the start
    int position(int index) const;  // place in the order, -1 when absent
    // Every problem of the order and of all its room files (reads any not read yet).
    const std::vector<std::string>& warnings() const;
    // The problems found so far; those of room files read later go to the reports as well.
    const std::vector<std::string>& warnings_so_far() const { return warnings_; }

private:
    void read_pending(int index) const;

    mutable std::vector<RoomData> rooms_;  // by index
    mutable std::vector<std::string> pending_;  // by index: the room file still to read
    std::string root_;
    std::vector<int> order_;
    std::map<std::string, int, std::less<>> by_name_;
    mutable std::vector<std::string> warnings_;
};

// Parses one room file (a Tiled JSON map) into `r`: geometry, layers, instances. False with
// `error` when the file cannot be used at all; parts it cannot use (and numbers out of
// range) go to `notes`, each kind once per file. External tilesets and templates must lie
// inside `root` (empty: the folder above the room file's, i.e. the data folder).
bool load_room_file(const std::string& path, RoomData& r, std::string& error,
                    std::vector<std::string>* notes = nullptr, const std::string& root = "");

// Bounds on what a room file or the room order may ask for.
constexpr int kMaxRoomIndex = 9999;
constexpr double kMaxRoomSide = 65536;       // pixels
constexpr double kMaxCoordinate = 1e6;       // object and layer positions
// A room file is read whole into a document several times its size: the game's largest room
// file is under 50 KB, so this leaves a hundredfold room and keeps a hostile one's cost small.
constexpr size_t kMaxRoomFileBytes = 4u << 20;
// Instances one room places (the game's largest has a few hundred); past it the rest are left
// out, and the room's file says so.
constexpr size_t kMaxRoomInstances = 16384;
constexpr int kMaxJsonDepth = 128;

// Set-up code that is real code, registered by room name and placed-instance name.
using RoomCode = std::function<void()>;
using InstanceCode = std::function<void(Instance&)>;
void register_room_creation_code(const std::string& room, RoomCode fn);
void register_instance_creation_code(const std::string& room, const std::string& instance,
                                     InstanceCode fn);
// Pre-create code for a placed instance, run after the type defaults and the file's
// settings, before `create`.
void register_instance_precreate_code(const std::string& room, const std::string& instance,
                                      InstanceCode fn);
const RoomCode* find_room_creation_code(const std::string& room);
// Every (room, instance) that has creation or pre-create code, for checking against the rooms.
std::vector<std::pair<std::string, std::string>> registered_instance_codes();
const InstanceCode* find_instance_creation_code(const std::string& room,
                                                const std::string& instance);
const InstanceCode* find_instance_precreate_code(const std::string& room,
                                                 const std::string& instance);

// ---- Layers of the current room, by name or id (game-facing) ----
int layer_get_id(std::string_view name);  // -1 when absent
bool layer_exists(int id);
void layer_set_visible(int id, bool visible);
// Draws a layer's tiles into the current target now, shown or hidden (for capturing them).
void layer_draw_tiles(int id);
bool layer_get_visible(int id);
void layer_depth(int id, double depth);
double layer_get_depth(int id);
void layer_destroy(int id);
void layer_x(int id, double x);
void layer_y(int id, double y);
void layer_hspeed(int id, double v);
void layer_vspeed(int id, double v);
int layer_create(double depth, const std::string& name = "");
// Background on a layer (creates the layer's background when it has none).
void layer_background_set(int id, const std::string& sprite, Color colour, double alpha,
                          bool htiled, bool vtiled, bool stretch);
void layer_background_alpha(int id, double alpha);
void layer_background_blend(int id, Color c);
void layer_background_xscale(int id, double s);
void layer_background_yscale(int id, double s);
void layer_background_stretch(int id, bool stretch);
// Sprite elements on asset layers.
int layer_sprite_create(int layer, double x, double y, const std::string& sprite);
void layer_sprite_destroy(int element);
std::vector<int> layer_get_sprite_elements(int layer);
// The live element named `name` on the layer; -1 when there is none.
int layer_sprite_get_id(int layer, std::string_view name);
// The element itself while it lives (nullptr otherwise): a view, valid until the layer changes.
const SpriteElement* layer_sprite_get(int element);
void layer_sprite_change(int element, const std::string& sprite);
void layer_sprite_x(int element, double x);
void layer_sprite_y(int element, double y);
// Frames per step; the frame runs on every step, so 0 holds the picture still.
void layer_sprite_speed(int element, double speed);

// Canvas pixel -> room, through the first visible view whose port holds the point (view 0
// when none does); the identity when views are off.
void room_from_canvas(const RoomState& rs, double cx, double cy, double& rx, double& ry);
// The pointer in the current room, through the view under it.
double mouse_x();
double mouse_y();

}  // namespace eng
