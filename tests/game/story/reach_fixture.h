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
        return std::abs(p->bbox_top() - thing.bbox_bottom()) < 4 && p->bbox_right() > thing.bbox_left() &&
               p->bbox_left() < thing.bbox_right();
    }
};

}  // namespace story_test
