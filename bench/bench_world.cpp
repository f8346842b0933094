// Frame cost of stepping many instances with motion and collision.
#include <benchmark/benchmark.h>

#include "engine/assets/sprite.h"
#include "engine/core/collision.h"
#include "engine/core/random.h"
#include "engine/core/world.h"

namespace {

class bench_mover : public eng::Instance {
    VEL_OBJECT(bench_mover, eng::Instance)
public:
    double hits = 0;
    void step() override {
        if (x < 0 || x > 640) set_hspeed(-hspeed());
        if (y < 0 || y > 480) set_vspeed(-vspeed());
    }
    void on_wall(class bench_wall&) { hits += 1; }
};

class bench_wall : public eng::Instance {
    VEL_OBJECT(bench_wall, eng::Instance)
};
VEL_REGISTER(bench_wall) {}
VEL_REGISTER(bench_mover) { f.collision<bench_wall>(&bench_mover::on_wall); }

void BM_Step2000Instances(benchmark::State& state) {
    eng::world().reset();
    eng::RoomData r;
    r.name = "bench_room";
    eng::world().rooms().add(r);
    eng::world().enter_room_now(0);
    eng::world().draw_enabled = false;
    eng::Sprite s;
    s.name = "bench_box";
    s.width = s.height = 16;
    s.bbox_right = s.bbox_bottom = 15;
    int spr = eng::sprite_add_runtime(s);
    eng::random_set_seed(1);
    for (int i = 0; i < 2000; ++i) {
        auto* m = eng::world().create<bench_mover>(eng::random(640), eng::random(480));
        m->sprite_index = spr;
        m->motion_set(eng::random(360), 1 + eng::random(3));
        m->friction = 0.001;
    }
    for (int i = 0; i < 20; ++i) {
        auto* w = eng::world().create<bench_wall>(32.0 * i, 240);
        w->sprite_index = spr;
    }
    for (auto _ : state) eng::world().step_frame();
    eng::world().draw_enabled = true;
    eng::world().reset();
}
BENCHMARK(BM_Step2000Instances)->Unit(benchmark::kMicrosecond);

}  // namespace
