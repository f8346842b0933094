// Frame cost of stepping many instances with motion and collision.
#include <benchmark/benchmark.h>

#include "engine/assets/sprite.h"
#include "engine/core/collision.h"
#include "engine/core/collision_grid.h"
#include "engine/base/random.h"
#include "engine/core/world.h"
#include "engine/render/surface.h"
#include "engine/assets/image.h"
#include "engine/base/thread_clock.h"
#include "engine/core/room.h"

#include <unistd.h>
#include <zlib.h>

#include <filesystem>
#include <fstream>
#include <string>

#include <algorithm>
#include <cmath>
#include <vector>

long bench_allocations();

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

// A fresh world in one empty room of the given size.
void bench_room(int w = 640, int h = 480) {
    eng::world().reset();
    eng::RoomData r;
    r.name = "bench_room";
    r.width = w;
    r.height = h;
    eng::world().rooms().add(r);
    eng::world().enter_room_now(0);
}

// A square run-time sprite whose mask is all of it.
int bench_box(const char* name, int size) {
    eng::Sprite s;
    s.name = name;
    s.width = s.height = size;
    s.bbox_right = s.bbox_bottom = size - 1;
    return eng::sprite_add_runtime(s);
}

void BM_Step2000Instances(benchmark::State& state) {
    bench_room();
    eng::world().draw_enabled = false;
    int spr = bench_box("bench_box", 16);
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

// `range(0)` solid blocks spread over a big room, and a walker among them. `range(1)` 0 turns
// the grid off: the full scan, the reference for the same query in the same run.
struct WallRoom {
    eng::Instance* me = nullptr;
    explicit WallRoom(benchmark::State& state) {
        const int solids = int(state.range(0));
        bench_room(8000, 8000);
        eng::collision_grid().set_allowed(state.range(1) != 0);
        int spr = bench_box("bench_block", 20);
        eng::random_set_seed(2);
        for (int i = 0; i < solids; ++i) {
            auto* w = eng::world().create<bench_wall>(eng::random(8000), eng::random(8000));
            w->sprite_index = spr;
        }
        me = eng::world().create<bench_mover>(4000, 4000);
        me->sprite_index = spr;
    }
    ~WallRoom() {
        eng::collision_grid().set_allowed(true);
        eng::world().reset();
    }
};

void per_test(benchmark::State& state, int tests) {
    state.counters["tests"] = benchmark::Counter(double(state.iterations()) * tests, benchmark::Counter::kIsRate |
                                                 benchmark::Counter::kInvert);
}

// A walker's wall checks (a few place and point tests, as the player's step makes); it steps
// back and forth, so its own box is listed again as it goes.
void BM_WallChecks(benchmark::State& state) {
    WallRoom room(state);
    eng::Instance* me = room.me;
    long hits = 0, n = 0;
    for (auto _ : state) {
        me->x += (n++ & 32) ? 1 : -1;
        for (int dir = 0; dir < 4; ++dir) {
            double dx = dir == 0 ? 3 : dir == 1 ? -3 : 0, dy = dir == 2 ? 3 : dir == 3 ? -3 : 0;
            hits += eng::place_meeting<bench_wall>(*me, me->x + dx, me->y + dy);
        }
        hits += eng::collision_point<bench_wall>(me->x + 10, me->y + 25) != nullptr;
    }
    benchmark::DoNotOptimize(hits);
    per_test(state, 5);
}
BENCHMARK(BM_WallChecks)->ArgsProduct({{100, 10000}, {0, 1}})->Unit(benchmark::kMicrosecond);

// Point tests at spots all over the room.
void BM_PointChecks(benchmark::State& state) {
    WallRoom room(state);
    long hits = 0;
    double px = 0;
    for (auto _ : state) {
        px = px > 7900 ? 37 : px + 97;
        hits += eng::collision_point<bench_wall>(px, 8000 - px, true) != nullptr;
    }
    benchmark::DoNotOptimize(hits);
    per_test(state, 1);
}
BENCHMARK(BM_PointChecks)->ArgsProduct({{100, 10000}, {0, 1}})->Unit(benchmark::kMicrosecond);

// 64×48 rectangle tests (a look ahead, a sight box) all over the room.
void BM_RectangleChecks(benchmark::State& state) {
    WallRoom room(state);
    long hits = 0;
    double px = 0;
    for (auto _ : state) {
        px = px > 7900 ? 37 : px + 97;
        hits += eng::collision_rectangle<bench_wall>(px, 8000 - px, px + 64, 8048 - px) != nullptr;
    }
    benchmark::DoNotOptimize(hits);
    per_test(state, 1);
}
BENCHMARK(BM_RectangleChecks)->ArgsProduct({{100, 10000}, {0, 1}})->Unit(benchmark::kMicrosecond);

// A world of standing solids: 10,000 walls that never move over a big room, a walker among
// them that bumps into walls (collision events, through the grid), the frame drawn. Standing
// walls should cost their share of the draw phase and nothing in the grid.
void BM_StaticSolidsWorld(benchmark::State& state) {
    bench_room(8000, 8000);
    const int spr = bench_box("bench_block", 20);
    eng::random_set_seed(4);
    for (int i = 0; i < 10000; ++i) {
        auto* w = eng::world().create<bench_wall>(eng::random(8000), eng::random(8000));
        w->sprite_index = spr;
        w->depth = -eng::random(100);
    }
    std::vector<bench_mover*> walkers;
    for (int i = 0; i < 20; ++i) {
        auto* m = eng::world().create<bench_mover>(200 + 10.0 * i, 200 + 7.0 * i);
        m->sprite_index = spr;
        m->motion_set(eng::random(360), 2);
        walkers.push_back(m);
    }
    eng::world().step_frame();
    if (eng::count<bench_wall>() != 10000) {
        state.SkipWithError("the walls are not all there");
        return;
    }
    double hits_before = 0;
    for (auto* m : walkers) hits_before += m->hits;
    const long before = bench_allocations();
    for (auto _ : state) eng::world().step_frame();
    double hits = -hits_before;
    for (auto* m : walkers) hits += m->hits;
    state.counters["allocs/frame"] =
        double(bench_allocations() - before) / double(std::max<int64_t>(1, state.iterations()));
    state.counters["instances"] = double(eng::world().snapshot().size());
    state.counters["hits/frame"] = hits / double(std::max<int64_t>(1, state.iterations()));
    if (hits == 0) state.SkipWithError("the walkers met no wall");
    eng::world().reset();
}
BENCHMARK(BM_StaticSolidsWorld)->Unit(benchmark::kMicrosecond);

// Bullets coming and going: 4,000 live instances, `range(0)` of them destroyed and as many
// created every frame (0 gives the same frame without churn, the reference).
class bench_bullet : public eng::Instance {
    VEL_OBJECT(bench_bullet, eng::Instance)
public:
    void step() override { x += 1; }
};
class bench_bullet_small : public bench_bullet {
    VEL_OBJECT(bench_bullet_small, bench_bullet)
};
VEL_REGISTER(bench_bullet) {}
VEL_REGISTER(bench_bullet_small) {}

void BM_Churn4000Instances(benchmark::State& state) {
    const size_t churn = size_t(state.range(0)), live = 4000;
    bench_room();
    eng::world().draw_enabled = false;
    std::vector<eng::Instance*> ring(live);
    for (size_t i = 0; i < live; ++i)
        ring[i] = eng::world().create<bench_bullet_small>(double(i % 640), double(i / 640));
    size_t head = 0;
    for (auto _ : state) {
        // The oldest go, new ones take their places at the end of creation order.
        for (size_t k = 0; k < churn; ++k) {
            size_t at = (head + k) % live;
            ring[at]->instance_destroy();
            ring[at] = eng::world().create<bench_bullet_small>(double(k % 640), 0);
        }
        head = (head + churn) % live;
        eng::world().step_frame();
    }
    state.counters["live"] = eng::count<bench_bullet>();
    eng::world().draw_enabled = true;
    eng::world().reset();
}
BENCHMARK(BM_Churn4000Instances)->Arg(0)->Arg(800)->Unit(benchmark::kMicrosecond);

}  // namespace

namespace {

// A room file of one tile layer of `range(0)` 32-pixel tiles (one screen, then bigger rooms),
// written as the map editor writes one (the tiles packed and compressed) and read by the room
// loader, seen through a 640×480 view at its middle. The tiles around the view's corner repeat
// from it, so every size shows the same 20×15 tiles and draws the same picture (`hash`); the
// frame's tile cost should follow the tiles in view, not the room's. The first frame in the
// room (`entry_ms`, the layer filed for drawing) and reading the file (`file_ms`) are counted
// apart.
void BM_TileLayerFrame(benchmark::State& state) {
    const long tiles = long(state.range(0));
    // 4:3, as the screen: 20×15, 80×60, 320×240, 1280×960.
    const int cols = int(std::lround(std::sqrt(double(tiles) * 4 / 3))), rows = int(tiles / cols);
    eng::world().reset();
    eng::Sprite sheet;
    sheet.name = "bench_tile_sheet";
    eng::Image im;
    im.w = im.h = 256;
    im.px.resize(256 * 256);
    for (int y = 0; y < 256; ++y)
        for (int x = 0; x < 256; ++x)
            im.px[size_t(y * 256 + x)] = 0xFF000000u | uint32_t(x) << 16 | uint32_t(y) << 8 | uint32_t((x * y) & 255);
    sheet.frames.push_back(im);
    sheet.placeholder = false;
    eng::sprite_add_runtime(sheet);
    // On whole tiles; each tile's picture follows its place from the view's corner.
    const int vc = std::max(0, cols / 2 - 10), vr = std::max(0, rows / 2 - 7);
    std::string cells(size_t(cols) * size_t(rows) * 4, '\0');
    for (int y = 0; y < rows; ++y)
        for (int x = 0; x < cols; ++x) {
            const int dx = ((x - vc) % 8 + 8) % 8, dy = ((y - vr) % 8 + 8) % 8;
            const uint32_t gid = 1 + uint32_t(((dx * 7 + dy * 3) % 8) + 8 * ((dx + dy * 5) % 8));
            for (int k = 0; k < 4; ++k) cells[(size_t(y) * size_t(cols) + size_t(x)) * 4 + size_t(k)] = char(gid >> (8 * k));
        }
    uLongf packed_size = compressBound(uLong(cells.size()));
    std::string packed(packed_size, '\0');
    compress2(reinterpret_cast<Bytef*>(packed.data()), &packed_size, reinterpret_cast<const Bytef*>(cells.data()),
              uLong(cells.size()), 9);
    packed.resize(packed_size);
    static const char* abc = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string b64;
    for (size_t i = 0; i < packed.size(); i += 3) {
        uint32_t v = uint32_t(uint8_t(packed[i])) << 16;
        if (i + 1 < packed.size()) v |= uint32_t(uint8_t(packed[i + 1])) << 8;
        if (i + 2 < packed.size()) v |= uint32_t(uint8_t(packed[i + 2]));
        b64 += abc[v >> 18 & 63];
        b64 += abc[v >> 12 & 63];
        b64 += i + 1 < packed.size() ? abc[v >> 6 & 63] : '=';
        b64 += i + 2 < packed.size() ? abc[v & 63] : '=';
    }
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("velmorise_bench_tiles_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir / "rooms");
    const std::string file = (dir / "rooms" / "bench_tile_room.json").string();
    {
        std::ofstream out(file, std::ios::binary);
        out << R"({"type": "map", "orientation": "orthogonal", "width": )" << cols << R"(, "height": )" << rows
            << R"(, "tilewidth": 32, "tileheight": 32, "properties": [{"name": "view0", "type": "string", "value": ")"
            << vc * 32 << ' ' << vr * 32 << R"( 640 480 0 0 640 480"}], )"
            << R"("tilesets": [{"firstgid": 1, "name": "bench", "image": "bench_tile_sheet.png", "imagewidth": 256, )"
            << R"("imageheight": 256, "tilewidth": 32, "tileheight": 32, "columns": 8, "tilecount": 64}], )"
            << R"("layers": [{"type": "tilelayer", "name": "tiles", "width": )" << cols << R"(, "height": )" << rows
            << R"(, "encoding": "base64", "compression": "zlib", "data": ")" << b64 << R"("}]})";
    }
    eng::RoomData r;
    std::string err;
    const double f0 = eng::thread_ms();
    const bool read = eng::load_room_file(file, r, err);
    state.counters["file_ms"] = eng::thread_ms() - f0;
    std::filesystem::remove_all(dir);
    if (!read) {
        state.SkipWithError(("the room file was not read: " + err).c_str());
        return;
    }
    r.name = "bench_tile_room";
    eng::world().rooms().add(std::move(r));
    eng::world().enter_room_now(0);
    const double e0 = eng::thread_ms();
    eng::world().step_frame();  // the layer filed for drawing
    state.counters["entry_ms"] = eng::thread_ms() - e0;
    for (int k = 0; k < 3; ++k) eng::world().step_frame();
    const long before = bench_allocations();
    for (auto _ : state) eng::world().step_frame();
    state.counters["allocs/frame"] =
        double(bench_allocations() - before) / double(std::max<int64_t>(1, state.iterations()));
    size_t loaded = 0;
    for (const eng::Layer& l : eng::world().room_state().layers) loaded += l.tiles.size();
    state.counters["tiles"] = double(loaded);
    if (loaded != size_t(cols) * size_t(rows)) state.SkipWithError("the room holds other tiles than were written");
    state.counters["hash"] = double(eng::screen_hash() & 0xFFFFFF);
    eng::world().reset();
}
BENCHMARK(BM_TileLayerFrame)->Arg(300)->Arg(4800)->Arg(76800)->Arg(1228800)->Unit(benchmark::kMicrosecond);

}  // namespace

namespace {

// A townsperson: a two-frame picture with clear corners that walks its frames, and a step event
// of its own (turning to face a point now and then), standing where the view sees it.
class bench_npc : public eng::Instance {
    VEL_OBJECT(bench_npc, eng::Instance)
public:
    double facing = 0;
    bool walks = false;  // up and down the screen, drawn in front of those above it
    void step() override {
        if ((int(x) + int(eng::world().frame())) % 60 == 0) facing = x < 320 ? 1 : -1;
        if (walks) {
            y += (int(x) + int(eng::world().frame()) / 40) % 2 ? 0.5 : -0.5;
            depth = -y;
        }
    }
};
VEL_REGISTER(bench_npc) {}

int bench_npc_sprite() {
    eng::Sprite s;
    s.name = "bench_npc_walk";
    s.width = 20;
    s.height = 30;
    s.bbox_right = 19;
    s.bbox_bottom = 29;
    s.xorigin = 10;
    s.yorigin = 29;
    s.placeholder = false;
    for (int f = 0; f < 2; ++f) {
        eng::Image im;
        im.w = 20;
        im.h = 30;
        im.px.resize(20 * 30);
        for (int y = 0; y < 30; ++y)
            for (int x = 0; x < 20; ++x) {
                const bool body = std::abs(x - 10) + (y < 8 ? 8 - y : 0) < 8 + f;
                im.px[size_t(y * 20 + x)] = body ? 0xFF000000u | uint32_t(x * 12) << 16 | uint32_t(y * 8) << 8 | 0x40u : 0;
            }
        s.frames.push_back(im);
    }
    return eng::sprite_add_runtime(s);
}

// `range(0)` drawn people on one screen, each animated and stepping: the frame's cost per person
// (draw, step, animation and the passes around them), standing or (`range(1)`) walking up and
// down, so the draw order changes every frame. A person costs the same from a hundred to a
// hundred thousand: past the caches the depth order's visits would wait on memory.
void BM_DrawnNPCs(benchmark::State& state) {
    const int people = int(state.range(0));
    const bool walking = state.range(1) != 0;
    bench_room();
    const int spr = bench_npc_sprite();
    eng::random_set_seed(6);
    for (int i = 0; i < people; ++i) {
        auto* n = eng::world().create<bench_npc>(10 + eng::random(620), 30 + eng::random(450));
        n->sprite_index = spr;
        n->image_speed = 0.2;
        n->depth = -n->y;
        n->walks = walking;
    }
    for (int k = 0; k < 3; ++k) eng::world().step_frame();
    const long before = bench_allocations();
    for (auto _ : state) eng::world().step_frame();
    state.counters["allocs/frame"] =
        double(bench_allocations() - before) / double(std::max<int64_t>(1, state.iterations()));
    state.counters["per_person"] = benchmark::Counter(double(state.iterations()) * people,
                                                      benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["hash"] = double(eng::screen_hash() & 0xFFFFFF);
    eng::world().reset();
}
BENCHMARK(BM_DrawnNPCs)
    ->ArgsProduct({{100, 1000, 10000, 100000}, {0, 1}})
    ->ArgNames({"people", "walking"})
    ->Unit(benchmark::kMicrosecond);

}  // namespace
