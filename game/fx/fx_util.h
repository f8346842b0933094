// Small shared pieces of the effects and scenery objects: the view, colour mixing, the
// flag table and the player's box.
#pragma once
#include <cmath>
#include <string>

#include "engine/base/color.h"
#include "engine/core/instance.h"
#include "engine/core/world.h"
#include "game/core/view.h"
#include "game/overworld/obj_mainchara.h"
#include "game/state/globals.h"
#include "game/util/names.h"

namespace fx {

inline eng::View& view() { return view0(); }
inline double view_x() { return view().x; }
inline double view_y() { return view().y; }
inline double view_w() { return view().w; }
inline double view_h() { return view().h; }
inline double room_w() { return eng::world().room_width(); }
inline double room_h() { return eng::world().room_height(); }
// The room, flags, sprites and drawing state, from the kit every area shares.
using ::room_name;
using ::in_room;
using ::flag;
using ::set_flag;
using ::spr;
using ::drawing_off;

// Mixes a toward b by t (0..1), channel by channel.
inline eng::Color merge(eng::Color a, eng::Color b, double t) {
    auto ch = [t](int x, int y) { return int(std::lround(x + (y - x) * t)); };
    return eng::make_color_rgb(ch(eng::color_get_red(a), eng::color_get_red(b)),
                               ch(eng::color_get_green(a), eng::color_get_green(b)),
                               ch(eng::color_get_blue(a), eng::color_get_blue(b)));
}
// The 0..255 hue, saturation and value model.
eng::Color hsv(double h, double s, double v);

// The slide down from the music boss's stage, where fireworks and shadows run differently.
inline bool on_the_slide() { return in_room("room_dw_cyber_post_music_boss_slide"); }

// The field's player, or null.
using ::player;
// Distance between two instances' boxes (0 when they overlap).
double box_distance(const eng::Instance& a, const eng::Instance& b);
// Sets the player's `bg` so it repositions the backgrounders after its camera.
void ask_player_for_bg();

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
