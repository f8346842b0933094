// Sprite drawing beyond the whole picture: scaling about a point, rotated pieces, crops to
// a room rectangle, outlines, parallax windows, skewed quads, tiling, beams and rings.
// They draw at once and keep no state.
#pragma once
#include "engine/base/color.h"
#include "engine/core/instance.h"

// ---- Scaling about the middle or a pivot ----
void draw_sprite_ext_centerscale(const eng::Instance& self, double spr, double frame, double x,
                                 double y, double xscale, double yscale, double angle,
                                 eng::Color colour, double alpha);
void draw_sprite_ext_pivotscale(const eng::Instance& self, double spr, double frame, double x,
                                double y, double xscale, double yscale, double angle,
                                eng::Color colour, double alpha, double pivot_x, double pivot_y);

// ---- Pieces of a rotated sprite ----
void scr_drawpart_rotate(const eng::Instance& self, double left, double top, double width,
                         double height, double dx, double dy);
void scr_drawpart_rotate_ext(const eng::Instance& self, double spr, double frame, double left,
                             double top);

// ---- Crops to a room rectangle ----
void scr_drawpart_crop(eng::Instance& self, double x1, double y1, double x2, double y2);
void scr_drawpart_crop_ext(eng::Instance& self, double x1, double y1, double x2, double y2);
void scr_draw_sprite_crop(const eng::Instance& self, double spr, double frame, double x1, double y1,
                          double x2, double y2, double dx, double dy);
void scr_draw_sprite_crop_ext(const eng::Instance& self, double spr, double frame, double x1,
                              double y1, double x2, double y2, double dx, double dy, double xscale,
                              double yscale, eng::Color colour, double alpha);

// ---- Outlines ----
void scr_draw_outline(const eng::Instance& self, double width, eng::Color colour,
                      double alpha_factor);
void scr_draw_outline_ext(double spr, double frame, double x, double y, double xscale,
                          double yscale, double angle, eng::Color colour, double alpha,
                          double width);
void scr_draw_hard_outline(double spr, double frame, double x, double y, double xscale,
                           double yscale, double angle, eng::Color colour, double alpha,
                           double width);

// Three growing outline squares starting 1, 4 and 7 frames from now.
void scr_fx_housesquare(const eng::Instance& self, double x, double y, eng::Color colour);

// ---- Parallax windows (2W x 2H at the caller's position, wrapping) ----
void draw_sprite_part_parallax(const eng::Instance& self, double spr, double frame, double xoff,
                               double yoff, double alpha);
void draw_sprite_part_parallax_scale(const eng::Instance& self, double spr, double frame,
                                     double xoff, double yoff, double alpha, double scale);

// ---- Skewed and corner-pushed quads (a positive angle turns clockwise on screen) ----
void draw_sprite_skew_ext(double spr, double frame, double x, double y, double xscale,
                          double yscale, double angle, eng::Color colour, double alpha,
                          double hskew, double vskew);
void draw_sprite_skew_ext_cute(double spr, double frame, double x, double y, double xscale,
                               double yscale, double angle, eng::Color colour, double alpha,
                               double hskew, double vskew);
void draw_sprite_ext_mode(double spr, double frame, double x, double y, double xscale,
                          double yscale, double angle, eng::Color colour, double alpha,
                          double hskew, double vskew);
void draw_sprite_skew(const eng::Instance& self, double spr, double frame, double x, double y,
                      double hskew, double vskew);

// ---- Tiling over a rectangle (edges inclusive); returns 0 ----
double scr_draw_sprite_tiled_area(double spr, double frame, double x, double y, double x1,
                                  double y1, double x2, double y2, double xscale, double yscale,
                                  eng::Color colour = eng::c_white, double alpha = 1);

// ---- Beams and rings ----
void scr_draw_beam(double x, double y, double length, double width, double angle, eng::Color colour,
                   double alpha, bool round);
void scr_draw_circle_width_qb(double x, double y, double radius, double width, double steps);
void scr_draw_circle_width_radius(double x, double y, double radius, double inner, double steps);
void scr_draw_circle_width(double x, double y, double radius, double width);
