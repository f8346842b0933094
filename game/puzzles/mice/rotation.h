// Rings of turning tiles the player turns as a whole, like a conveyor: every tile moves one
// cell along its ring at a time. A carrier (a track here) makes the tiles, runs the step
// routine on each twice a frame and carries them along; a lever drives one track and lets mice
// out of the room's hole. A ring never turns while a mouse is out.
#pragma once
#include <array>
#include <vector>

#include "engine/core/instance.h"
#include "game/overworld/interact.h"

// The rotation state every ring tile carries, as fields of the tile (undeclared variables).
void scr_mouse_tile_rotation_init(eng::Instance& tile);
// One call of the slide routine on a tile (see the carrier contract above).
void scr_mouse_tile_rotation_step(eng::Instance& tile);
// The ring a tile is on: its slot offsets from the carrier.
void mouse_tile_set_ring(eng::Instance& tile, const std::vector<std::array<double, 2>>& slots);

#define ROTATION_TRACK_FIELDS(X)            \
    X((std::vector<double>), tile, {})      \
    X((std::vector<double>), tiletype, {})  \
    X(double, move, 0)                      \
    X(bool, moving, false)                  \
    X(double, init, 0)

// Shared by the three tracks (not a type itself); each gives its ring and tile kinds.
class rotation_track : public eng::Instance {
public:
    VEL_FIELDS(rotation_track, ROTATION_TRACK_FIELDS)
    template <class T>
    static void fields(eng::FieldBuilder<T>& f) {
        vel_add_fields_<T>(f.type_info().fields);
    }
    void create() override;
    void step() override;
    void end_step() override;
    void destroy() override;

    // Tile kinds along the ring: 'E' blank, 'A' turns right (counterclockwise block),
    // 'C' turns left (clockwise block).
    virtual const char* kinds() const = 0;
    virtual std::vector<std::array<double, 2>> slots() const = 0;

private:
    void build();
};

class obj_rotationTile_track1 : public rotation_track {
    VEL_OBJECT(obj_rotationTile_track1, rotation_track)
public:
    const char* kinds() const override { return "EAEEEAEEAE"; }
    std::vector<std::array<double, 2>> slots() const override;
};
class obj_rotationTile_track2 : public rotation_track {
    VEL_OBJECT(obj_rotationTile_track2, rotation_track)
public:
    const char* kinds() const override { return "EEAEECEE"; }
    std::vector<std::array<double, 2>> slots() const override;
};
class obj_rotationTile_track3 : public rotation_track {
    VEL_OBJECT(obj_rotationTile_track3, rotation_track)
public:
    const char* kinds() const override { return "ECEEEEEC"; }
    std::vector<std::array<double, 2>> slots() const override;
};

#define OBJ_ROTATIONCONTROLLER_TRACK_FIELDS(X)              \
    X(std::string, controlled, "obj_rotationTile_track1")   \
    X(bool, rotate, false)                                  \
    X(double, timer, 0)                                     \
    X(double, mytimer, 0)                                   \
    X(double, buffer, 0)                                    \
    X(bool, left, false)                                    \
    X(bool, right, false)                                   \
    X(bool, down, false)

// The lever: confirm engages it, left and right turn its track, down lets mice out.
class obj_rotationController_track : public obj_interactablesolid {
    VEL_OBJECT(obj_rotationController_track, obj_interactablesolid)
public:
    VEL_FIELDS(obj_rotationController_track, OBJ_ROTATIONCONTROLLER_TRACK_FIELDS)
    obj_rotationController_track();
    void create() override;
    void step() override;
    void draw() override;
    void user_event(int n) override;

    rotation_track* track() const;
    // Lets go of the lever and stops its track.
    void disengage();
};
