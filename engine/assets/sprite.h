// Sprite assets: catalogued in data/sprites.json, pictures from data/sprites/<name>.png
// strips when present, else generated placeholders. Indices are stable for a run.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

// Only what copies, makes or reads a sprite's pictures needs the picture type (image.h).
struct Image;

enum class MaskKind : uint8_t { rectangle, precise, ellipse, diamond, rotated_rectangle };

struct Sprite {
    std::string name;
    int width = 1, height = 1;
    int frame_count = 1;
    int xorigin = 0, yorigin = 0;
    // Inclusive bounding box in sprite pixels.
    int bbox_left = 0, bbox_top = 0, bbox_right = 0, bbox_bottom = 0;
    MaskKind mask = MaskKind::rectangle;
    double speed = 1.0;  // frames per game frame, multiplied by image_speed
    bool given = false;  // the game fixes the number (not a placeholder size)
    bool placeholder = true;  // no picture file: drawn as a generated box
    std::vector<Image> frames;
    // One byte per pixel per frame for precise masks (1 solid); empty otherwise.
    std::vector<std::vector<uint8_t>> masks;
};

// Null for -1 or an unknown index.
const Sprite* sprite_get(int index);
// Adds a sprite made at run time (screenshots, surface copies); returns its index.
int sprite_add_runtime(Sprite s);
void sprite_delete(int index);

// fn runs before any sprite's pictures may change or go (deletion, writable access, a catalogue
// load), so a renderer can first draw what it has queued from them.
void sprite_set_change_hook(void (*fn)());

// Rises whenever a sprite's box or origin may have changed (catalogue loads, writable access,
// sprites added or deleted), so caches of collision boxes know to look again.
uint64_t sprite_generation();

// Metadata only (size, origin, box), without making the pictures; null like sprite_get.
const Sprite* sprite_info(int index);
// The sprite's name, without making its pictures or counting it as in use; empty like null.
std::string sprite_name_of(int index);
// Writable access for run-time changes (origins, boxes of run-time copies); null like sprite_get.
// Write through it at once and let it go: the change is announced when it is taken.
Sprite* sprite_get_mutable(int index);
// A run-time copy of a sprite (pictures and metadata); -1 when the source does not exist.
int sprite_duplicate(int index);
// Loads a PNG strip of `frames` frames side by side as a run-time sprite; -1 on failure.
int sprite_add_file(const std::string& path, int frames, int xorigin, int yorigin);

// Reads the catalogue again from data_dir (data/sprites.json plus data/sprites.d/*.json),
// dropping run-time sprites. Called lazily on first use with eng::data_dir(); tests call it
// with a fixture directory. Returns the number of catalogued sprites.
int sprite_catalog_load(const std::string& data_dir);
// Starts reading the catalogue of `data_dir` on a helper thread, so start-up's other work runs
// beside it; the first load of that folder (or first sprite asked for) takes what it read.
void sprite_catalog_read_ahead(const std::string& data_dir);
// Messages from the last catalogue load (overrides, bad entries), for logs and tests.
const std::vector<std::string>& sprite_catalog_warnings();

}  // namespace eng
