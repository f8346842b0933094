// Geometry and motion maths: vectors, orbits, pivots, turning, reflection, jumps.
#pragma once
#include <string>

#include "engine/core/instance.h"

struct Vector2 {
    double x = 0, y = 0;
    Vector2() = default;
    Vector2(double x_, double y_) : x(x_), y(y_) {}
};

Vector2 scr_rotatevector(double x, double y, double angle);
double scr_orbitx(double cx, double cy, double px, double py, double angle);
double scr_orbity(double cx, double cy, double px, double py, double angle);
void scr_orbitaroundpoint(eng::Instance& self, double cx, double cy, double angle);
void scr_orbitaroundobject(eng::Instance& self, const eng::Instance& other, double angle);
void scr_rotatearoundpoint(eng::Instance& self, double cx, double cy, double angle);
void scr_rotatearoundobject(eng::Instance& self, const eng::Instance& other, double angle);
void scr_pivotonpoint(eng::Instance& self, double px, double py, double angle);
void scr_pivotoncenter(eng::Instance& self, double angle);
void scr_orbitaroundpoint_dx(eng::Instance& self, double cx, double cy, double radius,
                             double angle);
void scr_fixedorbit(eng::Instance& self, double cx, double cy, double angle, double radius);
void scr_shiftforward(eng::Instance& self, double distance, double direction);

double scr_signed_turn(double from, double to);
double scr_rotatetowards(double angle, double target, double maxstep);
double scr_rotatetowards_unclamped(double angle, double target, double step);
double scr_rotatetowards_point(const eng::Instance& self, double angle, double px, double py,
                               double maxstep);
double scr_angle_lerp(double angle, double target, double t);
double scr_reflect(double direction, double normal);
double scr_directionsnap(double angle, double count);

double scr_getjumpspeed(double gravity, double height);
double scr_getjumphspeed(const eng::Instance& self, double gravity, double height, double distance,
                         double target_y);
double scr_getlaunchdirection(double speed, double distance, double gravity, double arc);

double scr_pingpong(double value, double length);
double scr_spritecenter_x(const eng::Instance& inst);
double scr_spritecenter_y(const eng::Instance& inst);
void draw_sprite_center_pivot(const eng::Instance& self, int sprite, double frame, double x,
                              double y);

// A ray of that length and direction from (x, y) against a vertical (x = wall) or
// horizontal (y = wall) line: the meeting point, or the ray's end when it heads away.
double scr_wall_intersect_x(double x, double y, double length, double direction, double wall);
double scr_wall_intersect_y(double x, double y, double length, double direction, double wall);
double scr_intersection_x(double x, double y, double length, double direction, double wall);
double scr_intersection_y(double x, double y, double length, double direction, double wall);

// "r", "u", "l" or "d" for an angle in degrees (any turn); on a 45-degree border the
// later quarter in that order wins, so 45 is "u" and 315 is "d".
std::string scr_get_cardinal_direction(double degrees);
