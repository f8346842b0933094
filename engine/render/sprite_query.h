// What the renderer knows of a sprite: its size, frame count, origin and box (-1 or 0 for an
// unknown sprite).
#pragma once
#include <map>

namespace eng {

int sprite_get_width(int spr);
int sprite_get_height(int spr);
int sprite_get_number(int spr);
// While on, every draw that asks a sprite for a frame past its catalogued count (which the
// renderer wraps round) is noted: sprite index -> the highest frame asked for. For tests that
// check the catalogue against what the code draws.
void frame_audit_start();
std::map<int, long> frame_audit_stop();
int sprite_get_xoffset(int spr);
int sprite_get_yoffset(int spr);
int sprite_get_bbox_left(int spr);
int sprite_get_bbox_top(int spr);
int sprite_get_bbox_right(int spr);
int sprite_get_bbox_bottom(int spr);
// Changes a sprite's origin (run-time copies in the developer tools).
void sprite_set_offset(int spr, int xorigin, int yorigin);

}  // namespace eng
