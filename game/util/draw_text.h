// Text with a shadow, an outline or squeezed to a width; and clipping to a rectangle, either
// by drawing only part of a sprite or through an alpha mask, mostly inside the bullet box.
#pragma once
#include <string>

#include "engine/base/color.h"
#include "engine/core/instance.h"

// ---- Text ("#" starts a new line in the shadow forms) ----
void draw_text_shadow(double x, double y, const std::string& text);
void draw_text_shadow_width(double x, double y, const std::string& text, double max_width);
void draw_text_outline(double x, double y, const std::string& text, eng::Color colour);
void draw_text_width(double x, double y, const std::string& text, double max_width);
// The same, leaving the saved colour on the caller (`__txtcolor__`, `resetcolor`).
void draw_text_shadow(eng::Instance& self, double x, double y, const std::string& text);
void draw_text_shadow_width(eng::Instance& self, double x, double y, const std::string& text,
                            double max_width);
void draw_text_outline(eng::Instance& self, double x, double y, const std::string& text,
                       eng::Color colour);

// ---- Clipping by sprite part ----
void scr_drawinbox(const eng::Instance& self, double cx, double cy, double w, double h);
void scr_drawinbox_ext(const eng::Instance& self, double cx, double cy, double w, double h);
void scr_drawinbulletbox(const eng::Instance& self);

// ---- Clipping by alpha mask ----
void scr_draw_in_box_begin();
void scr_draw_in_box_ext_begin(double dx, double dy);
void scr_draw_in_box_end();
void scr_draw_set_mask(bool clear);
void scr_draw_in_mask_begin();
void scr_maskdraw_start(double x1, double y1, double x2, double y2);
void scr_maskdraw_end();
