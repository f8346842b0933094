/*
 * Supplies the maths for rotating, orbiting, turning, reflecting, jumping and meeting lines, in
 * degrees that grow counterclockwise on a screen with y down. Orbits and pivots all turn a
 * distance and bearing about a centre: scr_orbitaroundpoint does the move, and the rotate and
 * pivot forms add a change of direction or work out the centre first. The turning helpers share
 * scr_signed_turn, which finds the shorter way round. Functions taking a non-const instance move
 * it in place, while the others leave it alone and return a value or draw.
 */
#include "game/util/geometry.h"

#include <algorithm>
#include <cmath>

#include "engine/assets/sprite.h"
#include "engine/base/mathx.h"
#include "engine/base/random.h"
#include "engine/render/draw_sprite.h"

using eng::lengthdir_x;
using eng::lengthdir_y;
using eng::point_direction;
using eng::point_distance;

Vector2 scr_rotatevector(double x, double y, double angle) {
    if (angle == 0) return {x, y};
    // Counterclockwise on screen with y down.
    double c = eng::dcos(angle), s = eng::dsin(angle);
    // A 90-degree turn takes (1, 0) to (0, -1), which points up on screen.
    return {x * c + y * s, -x * s + y * c};
}

double scr_orbitx(double cx, double cy, double px, double py, double angle) {
    // No turn returns the input itself, avoiding the rounding of a trip through distance and
    // bearing.
    if (angle == 0) return px;
    double d = point_distance(cx, cy, px, py);
    return cx + lengthdir_x(d, point_direction(cx, cy, px, py) + angle);
}
double scr_orbity(double cx, double cy, double px, double py, double angle) {
    if (angle == 0) return py;
    double d = point_distance(cx, cy, px, py);
    return cy + lengthdir_y(d, point_direction(cx, cy, px, py) + angle);
}
void scr_orbitaroundpoint(eng::Instance& self, double cx, double cy, double angle) {
    // Both coordinates are worked out before either is stored, since scr_orbity also reads self.x
    // and would otherwise orbit from a half-moved position.
    double nx = scr_orbitx(cx, cy, self.x, self.y, angle);
    double ny = scr_orbity(cx, cy, self.x, self.y, angle);
    self.x = nx;
    self.y = ny;
}
void scr_orbitaroundobject(eng::Instance& self, const eng::Instance& o, double angle) {
    scr_orbitaroundpoint(self, o.x, o.y, angle);
}
void scr_rotatearoundpoint(eng::Instance& self, double cx, double cy, double angle) {
    scr_orbitaroundpoint(self, cx, cy, angle);
    // Turning the direction by the same angle keeps the instance's heading fixed relative to the
    // centre.
    self.set_direction(self.direction() + angle);
}
void scr_rotatearoundobject(eng::Instance& self, const eng::Instance& o, double angle) {
    scr_rotatearoundpoint(self, o.x, o.y, angle);
}
void scr_pivotonpoint(eng::Instance& self, double px, double py, double angle) {
    const eng::Sprite* s = nullptr;
    (void)s;
    double ox = 0, oy = 0;
    // Without a sprite the origin counts as (0, 0).
    if (const auto* sp = eng::sprite_get(self.sprite_index)) {
        ox = sp->xorigin;
        oy = sp->yorigin;
    }
    double d = point_distance(ox, oy, px, py);
    // The pivot is given in sprite coordinates, so its offset from the origin is turned by the
    // instance's direction, not image_angle, to find it in the room. Origin (10, 10), pivot (30,
    // 10) and direction 90 put it 20 pixels above the instance.
    double dir = point_direction(ox, oy, px, py) + self.direction();
    scr_rotatearoundpoint(self, self.x + lengthdir_x(d, dir), self.y + lengthdir_y(d, dir), angle);
}
void scr_pivotoncenter(eng::Instance& self, double angle) {
    scr_pivotonpoint(self, self.sprite_width() / 2, self.sprite_height() / 2, angle);
}
void scr_orbitaroundpoint_dx(eng::Instance& self, double cx, double cy, double radius,
                             double angle) {
    // Places the instance from an absolute angle, ignoring where it was, so repeated calls build
    // up no drift.
    self.x = cx + lengthdir_x(radius, angle);
    self.y = cy + lengthdir_y(radius, angle);
}
void scr_fixedorbit(eng::Instance& self, double cx, double cy, double angle, double radius) {
    scr_orbitaroundpoint_dx(self, cx, cy, radius, angle);
}
void scr_shiftforward(eng::Instance& self, double distance, double direction) {
    self.x += lengthdir_x(distance, direction);
    self.y += lengthdir_y(distance, direction);
}

double scr_signed_turn(double from, double to) {
    // fmod keeps the sign and stays within one turn, so a single correction is enough to reach
    // -180..180. From 350 to 10: -340 becomes 20.
    double d = std::fmod(to - from, 360.0);
    if (d > 180) d -= 360;
    if (d < -180) d += 360;
    return d;
}
double scr_rotatetowards(double angle, double target, double maxstep) {
    double d = scr_signed_turn(angle, target);
    // Within maxstep the target itself is returned, so turning settles instead of swinging past.
    // Results are not wrapped to 0..360.
    if (std::fabs(d) > maxstep) return angle + eng::sign(d) * maxstep;
    return target;
}
double scr_rotatetowards_unclamped(double angle, double target, double step) {
    double d = scr_signed_turn(angle, target);
    // Always takes the full step, so it can swing about the target: from 0 towards 3 with step 5
    // it goes to 5, then back to 0. An exact match stays put.
    return angle + eng::sign(d) * step;
}
double scr_rotatetowards_point(const eng::Instance& self, double angle, double px, double py,
                               double maxstep) {
    return scr_rotatetowards(angle, point_direction(self.x, self.y, px, py), maxstep);
}
double scr_angle_lerp(double angle, double target, double t) {
    return angle + t * scr_signed_turn(angle, target);
}
double scr_reflect(double direction, double normal) {
    // Looks back along the path and mirrors that about the normal. Direction 315 on a floor with
    // normal 90 gives r = 135, e = -45 and a result of 45. When e is 90 or more either way, the
    // motion runs along the surface or already leaves it, so it is kept.
    double r = eng::mod(direction + 180, 360);
    double e = scr_signed_turn(r, normal);
    if (e >= 90 || e <= -90) return direction;
    return normal + e;
}
double scr_directionsnap(double angle, double count) {
    if (!(count > 0)) return 0;  // no directions to snap to: no offset rather than NaN
    double a = 360 / count;
    // Returns the offset from the nearest of count even directions, not the snapped angle: with
    // count 4, 100 gives 10 and 80 gives -10. Subtract it from angle to snap.
    return eng::mod(angle + a / 2, a) - a / 2;
}

double scr_getjumpspeed(double gravity, double height) {
    // A positive magnitude: gravity 0.5 and height 100 give 10. With y down, the caller negates it
    // to jump up.
    return std::sqrt(std::max(0.0, 2 * gravity * height));
}
double scr_getjumphspeed(const eng::Instance& self, double gravity, double height, double distance,
                         double target_y) {
    // Without a downward pull there is no flight time to spread the distance over; a target
    // above the peak (or a negative height) has no real fall time either, so those legs count
    // as instant rather than turning the speed into NaN.
    if (!(gravity > 0)) return 0;
    const double up = std::sqrt(std::max(0.0, 2 * height / gravity));
    // The fall is measured from the peak, self.y - height, down to target_y. With gravity 0.5,
    // height 100 and a level target, both legs take 20, so a distance of 80 needs speed 2.
    const double down = std::sqrt(std::max(0.0, 2 * (target_y - (self.y - height)) / gravity));
    const double t = up + down;
    return t > 0 ? distance / t : 0;
}
double scr_getlaunchdirection(double speed, double distance, double gravity, double arc) {
    if (speed * speed / gravity <= distance) return 45;
    // No throw reaches that far (a standing start, or the pull pointing up): the
    // greatest-range angle rather than the arcsine's NaN.
    const double ratio = distance * gravity / (speed * speed);
    // Written as a negated range test so that NaN, from zero speed and zero gravity, also ends up
    // here.
    if (!(ratio >= -1 && ratio <= 1)) return 45;
    // Two angles reach the same distance, a and 90 - a. Speed 10, gravity 1 and distance 50 give a
    // ratio of 0.5 and angles of 15 and 75. An arc of 1 or more takes the high one, -1 or less the
    // low one, and anything between picks at random.
    double a = eng::rad2deg(std::asin(ratio)) / 2;
    if (arc >= 1) return 90 - a;
    if (arc <= -1) return a;
    return eng::irandom(1) == 0 ? 90 - a : a;
}

double scr_pingpong(double value, double length) {
    // Folds the value into a there-and-back cycle of 2 * length: with length 10, 13 gives 7 and 23
    // gives 3.
    double v = eng::mod(value, 2 * length);
    if (v > length) v = 2 * length - v;
    return v;
}
double scr_spritecenter_x(const eng::Instance& i) {
    // The point used lies half the width across and the full height down from the instance's
    // position, turned by image_angle.
    double px = i.sprite_width() / 2, py = i.sprite_height();
    return i.x +
           lengthdir_x(point_distance(0, 0, px, py), point_direction(0, 0, px, py) + i.image_angle);
}
double scr_spritecenter_y(const eng::Instance& i) {
    double px = i.sprite_width() / 2, py = i.sprite_height();
    return i.y +
           lengthdir_y(point_distance(0, 0, px, py), point_direction(0, 0, px, py) + i.image_angle);
}
void draw_sprite_center_pivot(const eng::Instance& self, int sprite, double frame, double x,
                              double y) {
    double w = self.sprite_width(), h = self.sprite_height();
    // Finds where the top-left corner lands when the picture turns about its middle and draws
    // there, so for a sprite with a top-left origin the centre stays put. At angle 0 this is (x,
    // y) again.
    double d = point_distance(w / 2, h / 2, 0, 0);
    double dir = point_direction(w / 2, h / 2, 0, 0) + self.image_angle;
    eng::draw_sprite_ext(sprite, frame, x + w / 2 + lengthdir_x(d, dir),
                         y + h / 2 + lengthdir_y(d, dir), self.image_xscale, self.image_yscale,
                         self.image_angle, self.image_blend, self.image_alpha);
}

namespace {
// Fraction along the ray where it meets the line, or 1 (its end) when it does not.
double hit_fraction(double from, double delta, double wall) {
    // A ray parallel to the line counts as a miss, which also avoids dividing by zero.
    if (delta == 0) return 1;
    double f = (wall - from) / delta;
    return (f >= 0 && f <= 1) ? f : 1;
}
}  // namespace
double scr_wall_intersect_x(double x, double y, double length, double direction, double wall) {
    (void)y;
    double dx = lengthdir_x(length, direction);
    return x + dx * hit_fraction(x, dx, wall);
}
double scr_wall_intersect_y(double x, double y, double length, double direction, double wall) {
    double dx = lengthdir_x(length, direction), dy = lengthdir_y(length, direction);
    // The fraction is found along x and applied to y, so this and scr_wall_intersect_x describe
    // the same point. From x 100 with dx 50 and a wall at 120 it is 0.4 of the way.
    return y + dy * hit_fraction(x, dx, wall);
}
double scr_intersection_x(double x, double y, double length, double direction, double wall) {
    double dx = lengthdir_x(length, direction), dy = lengthdir_y(length, direction);
    return x + dx * hit_fraction(y, dy, wall);
}
double scr_intersection_y(double x, double y, double length, double direction, double wall) {
    (void)x;
    double dy = lengthdir_y(length, direction);
    return y + dy * hit_fraction(y, dy, wall);
}

std::string scr_get_cardinal_direction(double degrees) {
    double a = std::fmod(degrees, 360.0);
    // fmod keeps the sign, so negative angles are lifted into 0..360: -90 becomes 270, "d".
    if (a < 0) a += 360;
    std::string r = "r";
    // The ranges share their borders and later tests overwrite earlier ones, so the order of these
    // lines decides ties.
    if (a >= 45 && a <= 135) r = "u";
    if (a >= 135 && a <= 225) r = "l";
    if (a >= 225 && a <= 315) r = "d";
    return r;
}
