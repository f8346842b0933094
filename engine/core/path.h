// Paths: point lists that instances follow at a speed, absolute or relative to where
// they start, optionally smoothed and closed.
#pragma once
#include <string>
#include <vector>

#include "engine/core/instance.h"

namespace eng {

struct PathPoint {
    double x = 0, y = 0, speed = 100;  // speed factor in percent
};

// Returns a new path id.
int path_add();
void path_delete(int path);
bool path_exists(int path);
void path_add_point(int path, double x, double y, double speed = 100);
void path_clear_points(int path);
void path_set_closed(int path, bool closed);
void path_set_kind(int path, bool smooth);
void path_set_precision(int path, int precision);  // 1..8 subdivisions of smooth corners
int path_get_number(int path);
double path_get_length(int path);
// Position along the path at fraction t (0..1).
double path_get_x(int path, double t);
double path_get_y(int path, double t);
double path_get_speed(int path, double t);

// Starts an instance on a path. Relative paths are shifted so their start is where the
// instance is; end actions: 0 stop, 1 restart, 2 continue from the end, 3 reverse.
void path_start(Instance& i, int path, double speed, int endaction, bool absolute);
void path_end(Instance& i);
// Moves the instance one frame along its path (the world calls this in the motion phase).
void path_advance(Instance& i);
void paths_reset();

}  // namespace eng
