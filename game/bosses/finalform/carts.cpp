// The final-form battle's coaster carts. Each glides in 10 frames from the scene's car to its
// battle spot, waits there for the battle heroes, then follows its hero sideways (never up or
// down); when the scene sees the battle ending it glides back in 5 frames, the scene's cars
// show again on the fourth and the whole battle party goes on the fifth.
#include "game/bosses/finalform/carts.h"

#include "engine/base/mathx.h"
#include "engine/core/world.h"
#include "game/battle/obj_battlecontroller.h"
#include "game/battle/present/encounterbasic.h"
#include "game/battle/present/heroes.h"
#include "game/core/find.h"
#include "game/core/view.h"
#include "game/util/names.h"

VEL_REGISTER(o_coaster_controller_jneo) {}
VEL_REGISTER(o_coaster_hero_jneo) {}
VEL_REGISTER(o_coaster_hero_back_jneo) {}

namespace {

const char* const kScene = "obj_ch2_sceneex2";
const char* const kSceneCars[3] = {"coaster_vrell", "coaster_zunka", "coaster_akwen"};
const double kRideOffset[3] = {-15, -5, -10};
const double kHeroOutX[3] = {1710, 1717, 1712};
const double kDepth[3] = {80, 75, 70};

double num(const eng::Instance& i, const char* f) { return i.field(f).num(); }

// The cart's row in the tables: Vrell's, Zunka's, or Akwen's for any other number, as hero()
// reads it; HeroID is a script number and must never index past them.
int row(double hero_id) {
    const int h = eng::to_int(hero_id);
    return h == 0 || h == 1 ? h : 2;
}

eng::Instance* scene_car(int hero) {
    eng::Instance* scene = find_named(kScene);
    return scene ? inst(num(*scene, kSceneCars[hero])) : nullptr;
}

void show_scene_cars() {
    for (int h = 0; h < 3; ++h)
        if (eng::Instance* car = scene_car(h)) car->visible = true;
}

}  // namespace

void o_coaster_controller_jneo::create() {
    for (int h = 0; h < 3; ++h) {
        auto* cart = eng::world().create<o_coaster_hero_jneo>(x, y, [h](o_coaster_hero_jneo& c) { c.HeroID = h; });
        cart->image_index = h;
    }
}

o_coaster_hero_jneo::o_coaster_hero_jneo() { sprite_index = spr("spr_coaster_hero"); }

void o_coaster_hero_jneo::spot(int hero, double& sx, double& sy) {
    // Room places of a view that starts at x 1640, kept relative to the view.
    static const double spots[3][2] = {{1705, 101}, {1715, 182}, {1710, 260}};
    sx = camerax() + spots[hero][0] - 1640;
    sy = cameray() + spots[hero][1];
}

void o_coaster_hero_jneo::car_point(double& cx, double& cy) const {
    const int h = row(HeroID);
    spot(h, cx, cy);
    if (eng::Instance* car = scene_car(h)) {
        cx = car->x + num(*car, "sinerx") + num(*car, "coaster_offset_x") + num(*car, "target_x_end");
        cy = car->y + num(*car, "sinery") + num(*car, "coaster_offset_y");
    }
}

eng::Instance* o_coaster_hero_jneo::hero() const {
    switch (eng::to_int(HeroID)) {
    case 0: return eng::find<obj_herovrell>();
    case 1: return eng::find<obj_herozunka>();
    default: return eng::find<obj_heroakwen>();
    }
}

void o_coaster_hero_jneo::create() {
    image_speed = 0.25;
    image_xscale = image_yscale = 2;
    car_point(startx, starty);
    x = startx;
    y = starty;
    const double me = id;
    auto* b = eng::world().create<o_coaster_hero_back_jneo>(x + 1, y, [me](o_coaster_hero_back_jneo& i) { i.parentid = me; });
    b->depth = depth + 2;
    back = b->id;
}

void o_coaster_hero_jneo::advance() {
    const double frame = double(eng::world().frame());
    if (frame == last_frame_ || !is_alive()) return;
    last_frame_ = frame;
    const int h = row(HeroID);
    double sx = 0, sy = 0;
    spot(h, sx, sy);
    if (lerpstate == 0) {
        if (lerptimer < 10) lerptimer += 1;
        x = startx + (sx - startx) * lerptimer / 10;
        y = starty + (sy - starty) * lerptimer / 10;
        if (lerptimer >= 10 && eng::exists<obj_herovrell>()) {
            lerptimer = 0;
            lerpstate = 1;
        }
    } else if (lerpstate == 1) {
        // Fought without the coaster scene, the carts see the battle's end for themselves.
        auto* bc = eng::find<obj_battlecontroller>();
        if (!find_named(kScene) && (!bc || bc->intro == 2)) {
            lerpstate = 2;
            lerptimer = 0;
        }
        if (eng::Instance* hr = hero()) x = hr->x + kRideOffset[h];
        y = sy;
    } else if (lerpstate == 2) {
        lerptimer += 1;
        double cx = 0, cy = 0;
        car_point(cx, cy);
        x = sx + (cx - sx) * lerptimer / 5;
        y = sy + (cy - sy) * lerptimer / 5;
        if (eng::Instance* hr = hero()) {
            double to = cx;
            if (eng::Instance* car = scene_car(h))
                to = car->x + num(*car, "sinerx") + num(*car, "character_offset_x") + num(*car, "target_x_end");
            const double from = camerax() + kHeroOutX[h] - 1640;
            hr->x = from + (to - from) * lerptimer / 5;
            if (h == 2) hr->y += 0.5;
        }
        if (lerptimer == 4) show_scene_cars();
        if (lerptimer >= 5) {
            show_scene_cars();
            eng::with<obj_heroparent>([](obj_heroparent& p) { p.instance_destroy(); });
            eng::with<o_coaster_hero_back_jneo>([](o_coaster_hero_back_jneo& b) { b.instance_destroy(); });
            eng::with<o_coaster_hero_jneo>([](o_coaster_hero_jneo& c) { c.instance_destroy(); });
            eng::with<o_coaster_controller_jneo>([](o_coaster_controller_jneo& c) { c.instance_destroy(); });
            return;
        }
    }
    if (eng::Instance* b = inst(back)) {
        b->x = x + 1;
        b->y = y;
    }
}

void o_coaster_hero_jneo::draw() {
    advance();
    if (is_alive()) draw_self();
}

void o_coaster_hero_jneo::end_step() {
    if (drawing_off()) advance();
    if (!is_alive()) return;
    const int h = row(HeroID);
    depth = kDepth[h];
    if (eng::Instance* hr = hero()) hr->depth = depth + 1;
    if (h >= 1)
        if (auto* e = eng::find<obj_encounterbasic>())
            if (eng::Instance* m = inst(e->c[size_t(h)])) m->depth = depth + 1;
}

o_coaster_hero_back_jneo::o_coaster_hero_back_jneo() { sprite_index = spr("spr_coaster_hero_back"); }

void o_coaster_hero_back_jneo::create() {
    image_speed = 0;
    image_xscale = image_yscale = 2;
}

void o_coaster_hero_back_jneo::end_step() {
    eng::Instance* p = inst(parentid);
    if (!p) return;
    depth = p->depth + 2;
    if (auto* e = eng::find<obj_encounterbasic>())
        if (eng::Instance* m = inst(e->c[0])) depth = m->depth + 1;
}
