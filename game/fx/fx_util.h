// Small shared pieces of the effects and scenery objects: the view, colour mixing, the
// flag table and the player's box.
#pragma once
#include <cmath>
#include <string>

#include "engine/base/color.h"
#include "engine/core/instance.h"
#include "engine/base/mathx.h"
#include "engine/core/world.h"
#include "game/state/globals.h"

namespace fx {

inline eng::View& view() { return eng::world().room_state().views[0]; }
inline double view_x() { return view().x; }
inline double view_y() { return view().y; }
inline double view_w() { return view().w; }
inline double view_h() { return view().h; }
inline double room_w() { return eng::world().room_width(); }
inline double room_h() { return eng::world().room_height(); }
// The current room's name ("" outside a room).
const std::string& room_name();
inline bool in_room(const char* name) { return room_name() == name; }

inline double flag(int n) {
    return n >= 0 && size_t(n) < global.flag.size() ? global.flag[size_t(n)] : 0;
}
inline void set_flag(int n, double v) {
    if (n >= 0 && size_t(n) < global.flag.size()) global.flag[size_t(n)] = v;
}

// Mixes a toward b by t (0..1), channel by channel.
inline eng::Color merge(eng::Color a, eng::Color b, double t) {
    auto ch = [t](int x, int y) { return int(std::lround(x + (y - x) * t)); };
    return eng::make_color_rgb(ch(eng::color_get_red(a), eng::color_get_red(b)),
                               ch(eng::color_get_green(a), eng::color_get_green(b)),
                               ch(eng::color_get_blue(a), eng::color_get_blue(b)));
}
// The 0..255 hue, saturation and value model.
eng::Color hsv(double h, double s, double v);

// The field's player, or null.
eng::Instance* player();
// Distance between two instances' boxes (0 when they overlap).
double box_distance(const eng::Instance& a, const eng::Instance& b);
// Sets the player's `bg` so it repositions the backgrounders after its camera.
void ask_player_for_bg();

// The sprite's id by name, looked up once per call site: give it a literal only.
int spr(const char* name);

// Draw-step effects also advance while nothing is drawn (headless runs with drawing off).
inline bool drawing_off() { return !eng::world().draw_enabled; }

}  // namespace fx

namespace fx {
// A tiled band (tile grid anchored at (ax, ay)) over the rectangle x1..x2, y1..y2, cut to
// what the view can show first so that room-wide bands cost only their visible tiles.
void tiled(int sprite, double frame, double ax, double ay, double x1, double y1, double x2,
           double y2, double xscale = 1, double yscale = 1, eng::Color colour = eng::c_white,
           double alpha = 1);
// Outline of the ellipse in a box, and a filled disc, in the draw colour and alpha; drawn
// from segments so that the many rings and orbs of a frame make no garbage.
void ellipse_outline(double x1, double y1, double x2, double y2);
void disc(double x, double y, double r);
// A filled rectangle in one colour at one alpha (the draw colour and alpha are put back).
void rect(double x1, double y1, double x2, double y2, eng::Color c, double alpha = 1);
}  // namespace fx

namespace fx {
// Visits the live instances of a type known only by name (nothing when it is not built).
template <class F>
void with_named(const char* type, F&& fn) {
    eng::TypeInfo* t = eng::type_find(type);
    if (!t) return;
    for (eng::Instance* i : eng::world().snapshot(t))
        if (i->is_alive() && i->is_active()) fn(*i);
}
}  // namespace fx
