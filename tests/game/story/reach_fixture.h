// Shipped rooms reached by the buttons alone: walk to a spot, lean against a thing, and walk
// up under a thing until it stops him, so a press of confirm finds it the way a player's does.
#pragma once
#include <cmath>

#include "engine/core/instance.h"
#include "tests/game/story/story_fixture.h"

namespace story_test {

class Reach : public ShippedRooms {
protected:
    // Holds the direction buttons towards (tx, ty), one axis and then the other, until the
    // player stands there or stops moving; whether he got there.
    bool walk_to(double tx, double ty, bool x_first = true) {
        for (int leg = 0; leg < 2; ++leg) {
            const bool horizontal = (leg == 0) == x_first;
            double last = -1;
            int still = 0;
            for (int f = 0; f < 600; ++f) {
                obj_mainchara* p = hero();
                if (!p) return false;
                const double d = horizontal ? tx - p->x : ty - p->y;
                if (std::abs(d) < 4) break;
                hold({horizontal ? (d > 0 ? ow_test::right : ow_test::left)
                                 : (d > 0 ? ow_test::down : ow_test::up)});
                frame();
                const double now = horizontal ? p->x : p->y;
                still = now == last ? still + 1 : 0;
                if (still > 8) break;
                last = now;
            }
            release_all();
            frame();
        }
        obj_mainchara* p = hero();
        return p && std::abs(p->x - tx) < 6 && std::abs(p->y - ty) < 6;
    }
    // A few frames holding `b`, so the player turns that way (and walks up to whatever is there).
    void lean(ow_test::Button b, int frames = 12) {
        hold({b});
        frame(frames);
        release_all();
        frame();
    }
    // Walks sideways until his box is centred under `thing`'s box, then up until it stops him;
    // whether he ended up against its lower edge.
    bool up_against(const eng::Instance& thing) {
        const double cx = (thing.bbox_left() + thing.bbox_right()) / 2;
        double last = -1;
        for (int f = 0; f < 600; ++f) {
            obj_mainchara* p = hero();
            const double d = cx - (p->bbox_left() + p->bbox_right()) / 2;
            if (std::abs(d) < 3 || p->x == last) break;
            last = p->x;
            hold({d > 0 ? ow_test::right : ow_test::left});
            frame();
        }
        release_all();
        walk_until_still({ow_test::up});
        obj_mainchara* p = hero();
        return std::abs(p->bbox_top() - thing.bbox_bottom()) < 4 &&
               p->bbox_right() > thing.bbox_left() && p->bbox_left() < thing.bbox_right();
    }
    // Walks to a spot just below `thing`, else beside it (left, right) or above it, turns to it
    // and presses confirm, as a player looking for its talk would; whether a box opened.
    bool talk_to(const eng::Instance& thing) {
        struct Side {
            ow_test::Button face;
            int dx, dy;  // which side of the thing his box stands on
        };
        for (const Side s : {Side{ow_test::up, 0, 1}, Side{ow_test::right, -1, 0},
                             Side{ow_test::left, 1, 0}, Side{ow_test::down, 0, -1}}) {
            // Beside a tall thing whose middle is in the wall, his feet go level with its foot.
            for (const int k : {0, 1, 2, 3}) {
                const bool x_first = k % 2 == 0, low = k >= 2;
                if (low && s.dx == 0) break;
                obj_mainchara* p = hero();
                if (!p) return false;
                const double ox = p->x - (p->bbox_left() + p->bbox_right()) / 2,
                             w = p->bbox_right() - p->bbox_left();
                const double oy = p->y - p->bbox_top(), h = p->bbox_bottom() - p->bbox_top();
                const double cx = (thing.bbox_left() + thing.bbox_right()) / 2;
                double tx = cx + ox, ty = thing.bbox_bottom() + 3 + oy;
                if (s.dx < 0) tx = thing.bbox_left() - w / 2 - 3 + ox;
                if (s.dx > 0) tx = thing.bbox_right() + w / 2 + 3 + ox;
                if (s.dx != 0) ty = (thing.bbox_top() + thing.bbox_bottom()) / 2 - h / 2 + oy;
                if (low) ty = thing.bbox_bottom() - h - 1 + oy;
                if (s.dy < 0) ty = thing.bbox_top() - h - 3 + oy;
                if (!walk_to(tx, ty, x_first)) continue;
                if (s.face == ow_test::up) {
                    // His search upwards covers his own body, so he walks into a thing he can
                    // walk into, or up against one that stops him.
                    hold({ow_test::up});
                    double last = -1;
                    for (int f = 0; f < 40 && hero()->y != last &&
                                    hero()->bbox_top() > thing.bbox_bottom() - 24;
                         ++f) {
                        last = hero()->y;
                        frame();
                    }
                    release_all();
                    frame();
                } else {
                    lean(s.face, 2);
                }
                press(ow_test::confirm);
                frame(3);
                if (!d_ex()) continue;
                // A neighbour that answered instead is talked out and the next side tried.
                if (!thing.declares("myinteract") || thing.field("myinteract").num() != 0)
                    return true;
                for (int f = 0; f < 2000 && (d_ex() || global.interact != 0); ++f)
                    f % 2 ? frame() : press(ow_test::confirm);
                frame(10);
            }
        }
        return false;
    }
};

}  // namespace story_test
