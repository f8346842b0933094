// Drawing a sprite frame, whole or in part, plain or scaled, turned and tinted: the call nearly
// every object makes. draw.h is the whole drawing API (stretched, tiled and mapped frames too)
// and holds the rules every call follows (pixels, coverage, coordinates); draw_basic.h the
// current colour, alpha and font and the plain shapes and text.
#pragma once
#include "engine/base/color.h"

namespace eng {

// Frames wrap modulo the frame count (floor, negatives too). Sprite -1 draws nothing.
// Scales may be negative (mirror about the origin); angles are degrees, counter-clockwise on
// screen (y down). Colours blend (multiply) the picture.
void draw_sprite(int spr, double frame, double x, double y);
void draw_sprite_ext(int spr, double frame, double x, double y, double xscale, double yscale,
                     double angle, Color colour, double alpha);
// A rectangle of the frame, placed with its top-left at (x, y) (the origin is ignored).
void draw_sprite_part(int spr, double frame, double left, double top, double w, double h,
                      double x, double y);
void draw_sprite_part_ext(int spr, double frame, double left, double top, double w, double h,
                          double x, double y, double xscale, double yscale, Color colour,
                          double alpha);

}  // namespace eng
