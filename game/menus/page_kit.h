// What every page of the paged menu lays out the same way: a sub-menu's grid, frame,
// headers and comments, the Yes/No confirmation under a list, and the cafe seats' reset.
#pragma once
#include <string>

#include "game/menus/obj_custommenu.h"

namespace page {

// Columns, rows, page size, page turn, last index, vertical and horizontal edge behaviour.
void grid(CustomSubMenu& s, double w, double h, double pagesize, double scrolladd, double last,
          double vedge, double hedge);
void place(CustomSubMenu& s, double x, double y, double spacingx, double spacingy);
void frame(CustomSubMenu& s, double x1, double y1, double x2, double y2);
void header(CustomSubMenu& s, int j, const std::string& text, double x, double y, double colour);
// Comment j (0 A, 1 B, 2 C) of an option: text, offset, width rule and colour.
void comment(CustomMenuOption& o, int j, const std::string& text, double xoff, double yoff,
             double width, double colour);
// The confirmation below a list: "Yes" (reports) and "No" (acts as cancel).
void confirm_box(obj_custommenu& m, CustomSubMenu& s, const std::string& question);
// Every cafe seat back to showing its seated recruit.
void reset_cafe_seats();

}  // namespace page
