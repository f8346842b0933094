// Small helpers every object calls: existence guards, depth, numbers, colours, strings,
// sorts, the player's anchors and the bullet box's edges.
#pragma once
#include <optional>
#include <string>
#include <vector>

#include "engine/core/instance.h"
#include "engine/base/value.h"

namespace eng {
struct RandomStream;
}

// ---- Existence ----
bool i_ex(double ref);
bool i_ex(const eng::TypeInfo& type);
template <class T>
bool i_ex() {
    return i_ex(T::static_type());
}
bool w_ex();
bool d_ex();
void safe_delete(double ref);
void scr_var(eng::Instance& self, const std::string& name, const eng::Value& value);
void setxy(eng::Instance& self, double x, double y);

// The look-only draws of one placed thing: seeded by its room and place, so its room looks the
// same each time it is made, and the game's own draws (every battle after it) stay where they were.
eng::RandomStream placed_stream(const eng::Instance& self, uint64_t salt);

// ---- Depth ----
void scr_depth(eng::Instance& self);
void scr_depth_alt(eng::Instance& self);

// ---- Player anchors (the player must exist) ----
double charaX();
double charaY();
double charaHeartX();
double charaHeartY();

// ---- Bullet box (no value without one) ----
std::optional<double> gt_minx();
std::optional<double> gt_maxx();
std::optional<double> gt_miny();
std::optional<double> gt_maxy();
bool gt_inbounds(double x, double y);
bool gt_inbounds_tol(double x, double y, double tolerance);

// ---- Numbers ----
double scr_wrap(double value, double low, double high);
double scr_approach(double value, double target, double step);
double scr_movetowards(double value, double target, double step);
double scr_inverselerp(double a, double b, double v);
double scr_remapvalue(double in_a, double in_b, double v, double out_a, double out_b);
double remap(double v, double in_a, double in_b, double out_a, double out_b);
double remap_clamped(double v, double in_a, double in_b, double out_a, double out_b);
double clamp01(double v);
double scr_directOverTime(double a, double b, double c);
double randomsign();
double scr_wave(double low, double high, double period, double phase);

// ---- Colours ----
double hexcolor(double rgb);
double scr_make_color_hsv(double hue, double saturation, double value);

// ---- Strings (character counts are UTF-8 code points) ----
double strlen(const std::string& text);
std::string substr(const std::string& text, double position);
std::string substr(const std::string& text, double position, double length);

// ---- Arrays ----
std::vector<double> scr_array_sort(std::vector<double> array, bool ascending);
std::vector<double> scr_sort_by_distance(double x, double y, std::vector<double> instances,
                                         bool ascending);

// ---- Walls ----
double scr_create_hitbox_solid(eng::Instance& self);

// ---- Debug hooks: accept their arguments and do nothing ----
template <class... A>
void scr_debug_print(A&&...) {}
template <class... A>
void scr_debug_print_persistent(A&&...) {}
template <class... A>
void debug_message(A&&...) {}
template <class... A>
void debug_printline(A&&...) {}
template <class... A>
void debug_printxy(A&&...) {}
template <class... A>
void scr_turn_skip(A&&...) {}
template <class... A>
void scr_music_mute(A&&...) {}
template <class... A>
void scr_debug_fullheal(A&&...) {}
template <class... A>
void scr_weaken_enemies(A&&...) {}
template <class... A>
void scr_debug_premade_save(A&&...) {}
template <class... A>
void scr_debug_soundboard(A&&...) {}
template <class... A>
void scr_test_save_data(A&&...) {}
