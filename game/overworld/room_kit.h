// The kit for rooms, puzzles and room events: set-up code by room and placed-instance name,
// doors between rooms, and the pieces set-up code places (walls, props, townsfolk, signs).
// Story flags and the current room come from game/util/names.h (flag, set_flag, in_room).
#pragma once
#include <functional>
#include <string>

#include "engine/core/instance.h"

class obj_marker;
class obj_solidblock;

using SetupCode = std::function<void(eng::Instance&)>;

// Runs `fn` on the instance named `instance` in `room`'s file after the type defaults and
// the file's settings, before its `create` (settings a `create` reads).
void before_create(const std::string& room, const std::string& instance, SetupCode fn);
// Runs `fn` on that instance after its `create` (its creation code).
void on_create(const std::string& room, const std::string& instance, SetupCode fn);
// Runs `fn` once the room's instances are made, before their room_start (room creation code).
void on_enter(const std::string& room, std::function<void()> fn);

// The door named `door` in `room` leads to `to` (by name), entering at marker `entrance`.
void door_to(const std::string& room, const std::string& door, const std::string& to,
             double entrance);

// A wall of solidblock scale (xs, ys).
obj_solidblock* block(double x, double y, double xs, double ys = 1);
// A still picture at (x, y), by sprite name; with a depth of its own, or its marker's.
obj_marker* prop(double x, double y, const char* sprite);
obj_marker* prop(double x, double y, const char* sprite, double depth);
// A talkable of a type named in text, with its look; null while that type is not built.
eng::Instance* townsperson(const char* type, double x, double y, const char* look);
// Something to examine (obj_readable_room1) stretched to `xs`; null while it is not built.
eng::Instance* readable(double x, double y, double xs);
