#include "game/battle/present/blcon.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/assets/sprite.h"
#include "engine/core/world.h"
#include "engine/render/draw_basic.h"
#include "engine/render/draw_sprite.h"
#include "engine/render/layout.h"
#include "game/battle/present/present_util.h"
#include "game/core/view.h"
#include "game/state/globals.h"
#include "game/text/obj_writer.h"
#include "game/text/utf8.h"

VEL_REGISTER(obj_battleblcon) {}

obj_battleblcon::obj_battleblcon() { sprite_index = bp::spr("spr_battleblcon"); }

double blcon_ja_width(const std::string& msg, double hspace) {
    const std::u32string s = txt::to_u32(msg);
    double line = 0, best = 0;
    for (size_t i = 0; i < s.size(); ++i) {
        const char32_t c = s[i];
        if (c == U'&' || c == U'\n') {
            line = 0;
            continue;
        }
        if (c == U'^' || c == U'*') {
            ++i;
            continue;
        }
        if (c == U'\\') {
            i += 2;
            continue;
        }
        if (c == U'/' || c == U'%') continue;
        line += (c < 256 || (c >= 0xFF61 && c <= 0xFF9F)) ? hspace / 2 : hspace;
        best = std::max(best, line);
    }
    return best + 10;
}

void obj_battleblcon::create() {
    image_speed = 0;
    auto* w = eng::instance_create<obj_writer>(x + 5, y + 5);
    w->depth = 9999999;
    mywriter = w->id;
}

void obj_battleblcon::step() {
    if (!eng::get<obj_writer>(int(mywriter))) instance_destroy();
}

namespace {
// A drawn balloon's body, frame included.
struct BalloonRect {
    double l, t, r, b;
};
BalloonRect body_of(const obj_battleblcon& o) {
    return {o.writingx - 10, o.writingy - 10, o.writingx + o.balloonwidth, o.writingy + o.balloonheight};
}
constexpr double balloon_gap = 4;
}  // namespace

// Enemies standing close together talk at once: a balloon opened where an earlier one stands
// moves down or up just clear of it, to the nearest place that is clear of every earlier
// balloon and stays between the view's top and the party's panel, so no line is written over
// another's (moved above one balloon, it must not land on another).
double obj_battleblcon::clear_of_earlier_balloons() {
    const double view_top = cameray(), panel_top = cameray() + 325;
    std::vector<BalloonRect> earlier;
    eng::with<obj_battleblcon>([&](obj_battleblcon& o) {
        if (&o == this || o.creation_order() > creation_order() || o.auto_length == 0) return;
        // One opened earlier but drawn after this one (it stands behind) is placed first, so the
        // two never stand over each other on the frame they open.
        if (o.init == 0 && !o.lay_out()) return;
        earlier.push_back(body_of(o));
    });
    const BalloonRect me = body_of(*this);
    auto clear = [&](double d) {
        for (const BalloonRect& a : earlier)
            if (!(me.l >= a.r + balloon_gap || a.l >= me.r + balloon_gap || me.t + d >= a.b + balloon_gap ||
                  a.t >= me.b + d + balloon_gap))
                return false;
        return true;
    };
    if (clear(0)) return 0;
    std::vector<double> moves;
    for (const BalloonRect& a : earlier) {
        moves.push_back(a.b + balloon_gap - me.t);
        moves.push_back(a.t - balloon_gap - me.b);
    }
    std::sort(moves.begin(), moves.end(), [](double a, double b) { return std::fabs(a) < std::fabs(b); });
    for (double d : moves)
        if (me.t + d >= view_top && me.b + d <= panel_top && clear(d)) return d;
    // Nowhere clear on screen: below every balloon it meets.
    double drop = 0;
    while (!clear(drop)) {
        double next = drop;
        for (const BalloonRect& a : earlier) next = std::max(next, a.b + balloon_gap - me.t);
        if (next == drop) break;
        drop = next;
    }
    return drop;
}

bool obj_battleblcon::lay_out() {
    auto* w = eng::get<obj_writer>(int(mywriter));
    if (!w || auto_length == 0 || w->formatted != 1) return false;
    if (init == 0) {
        init = 1;
        initwritingx = w->writingx;
        initwritingy = w->writingy;
    }
    stringmax = w->stringmax;
    linecount = w->linecount;
    hspace = w->hspace;
    vspace = w->vspace;
    balloonwidth = stringmax * hspace + 10;
    balloonheight = (linecount + 1) * vspace + 5;
    if (global.lang.is_string() && global.lang.str() == "ja")
        balloonwidth = blcon_ja_width(w->mystring, hspace);
    if (side == 1) {
        writingx = initwritingx - (balloonwidth + 20);
    } else {
        xoffset = 20;
        writingx = initwritingx;
    }
    writingy = initwritingy - balloonheight / 2;
    writingy += clear_of_earlier_balloons();
    w->writingx = writingx;
    w->writingy = writingy;
    return true;
}

void obj_battleblcon::draw() {
    auto* w = eng::get<obj_writer>(int(mywriter));
    if (!w) return;
    w->depth = depth - 5;
    if (auto_length == 0) {
        // A card balloon is a fixed picture: its lines keep inside it.
        if (sprite_index == bp::spr("spr_battleblcon_clubs")) {
            if (const eng::Sprite* s = eng::sprite_info(sprite_index))
                eng::layout_note_box("card balloon", x, y, x + s->width - 1, y + s->height - 1, 0);
        }
        draw_self();
        return;
    }
    if (!lay_out()) return;
    const double drop = writingy - (initwritingy - balloonheight / 2);

    const int tail = bp::spr("spr_battleblcon_parts");
    const double th = balloonheight < 40 ? 0.5 : 1;
    if (side == -1) eng::draw_sprite_ext(tail, 4, x - xoffset, y + drop, -1, th, 0, eng::c_white, 1);
    else eng::draw_sprite_ext(tail, 4, x, y + drop, 1, th, 0, eng::c_white, 1);
    eng::draw_set_colour(eng::c_white);
    const double l = writingx, t = writingy, wd = balloonwidth, ht = balloonheight;
    eng::layout_note_box("speech balloon", l - 10, t - 10, l + wd, t + ht, 0);
    eng::draw_rectangle(l - 10, t - 5, l + wd, t + ht - 5, false);
    eng::draw_rectangle(l - 5, t - 10, l + wd - 5, t + ht, false);
}
