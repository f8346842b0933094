/*
 * Adds a table of small offsets to a target's position, one entry per frame, then destroys itself.
 * scr_move_precise sets the fields and fires user_event(0), which loads the table and applies the
 * first step; end_step applies the rest.
 */
#include "game/bosses/boxing/move_precise.h"

#include <algorithm>

#include "engine/base/mathx.h"
#include "engine/core/world.h"
#include "game/bosses/boxing/o_boxingcontroller.h"
#include "game/util/names.h"

VEL_REGISTER(obj_move_precise) {}

namespace {

struct Table {
    double x[8], y[8];
};
// Steps are relative, not positions: type 0 sums to zero, so the target ends where its own motion
// put it.
constexpr Table kTables[3] = {
    {{-12, -6, -2, 4, 6, 10, 0, 0}, {0, 0, 0, 0, 0, 0, 0, 0}},
    {{-10, 5, -3, 2, -1, 1, 0, 0}, {-3, -1, 1, 3, 0, 0, 0, 0}},
    {{0, 0, 0, 0, 0, 0, 0, 0}, {-6, -2, 0, 0, 1, 3, 4, 0}},
};

}  // namespace

// -1 means the target's frame is left alone.
void obj_move_precise::create() { image.fill(-1); }

void obj_move_precise::user_event(int n) {
    if (n != 0 || init == 1) return;
    init = 1;
    const int t = eng::to_int(type);
    if (type == t && t >= 0 && t <= 2) {
        movemax = 8;
        for (size_t k = 0; k < 8; ++k) {
            xx[k] = kTables[t].x[k];
            yy[k] = kTables[t].y[k];
        }
        image[0] = 0, image[2] = 1, image[4] = 2, image[6] = 3;
    }
    apply();
    // Stops end_step from applying a second step in the starting frame.
    moved = 1;
}

void obj_move_precise::apply() {
    const size_t k = size_t(std::clamp(movecount, 0.0, 19.0));
    if (eng::Instance* t = inst(target)) {
        t->x = t->x + xx[k] * xOrientation;
        t->y = t->y + yy[k] * yOrientation;
        o_boxingcontroller* r = boxing::robot();
        if (image[k] != -1 && (!r || r->wireframe_boxing == 0)) t->image_index = image[k];
    }
    movecount += 1;
}

void obj_move_precise::end_step() {
    if (init == 0) user_event(0);
    // An unknown type keeps `movemax` at 1 and zero offsets, so it ends here without moving
    // anything.
    if (movecount >= movemax || !inst(target)) {
        instance_destroy();
        return;
    }
    if (moved == 0) apply();
    moved = 0;
}

obj_move_precise* scr_move_precise(eng::Instance& self, double type, double xorient, double yorient) {
    auto* m = eng::instance_create<obj_move_precise>(self.x, self.y);
    m->target = self.id;
    m->type = type;
    if (xorient != 0) m->xOrientation = xorient;
    if (yorient != 0) m->yOrientation = yorient;
    m->user_event(0);
    return m;
}
