// What the draw phase puts on the screen: room colour, layers by depth, views.
#include <gtest/gtest.h>
#include "engine/base/paths.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/assets/sprite.h"
#include "engine/base/random.h"
#include "engine/core/world.h"
#include "engine/render/draw_basic.h"
#include "engine/render/draw_sprite.h"
#include "engine/render/render_batch.h"
#include "engine/render/surface.h"
#include "engine/assets/image.h"

namespace {

uint32_t px(int x, int y) { return eng::screen_canvas().at(x, y) & 0xFFFFFF; }

eng::Layer rect_layer(const char* name, double depth, double x, double y, double w, double h, eng::Color c) {
    eng::Layer l;
    l.name = name;
    l.kind = eng::LayerKind::assets;
    l.depth = depth;
    eng::GrayRect r;
    r.x = x, r.y = y, r.w = w, r.h = h, r.fill = c;
    l.rects.push_back(r);
    return l;
}

class WorldDraw : public testing::Test {
protected:
    void SetUp() override { eng::render_reset(); }
    void TearDown() override { eng::render_reset(); }
};

TEST_F(WorldDraw, RoomColourThenLayersByDepthLargerFirst) {
    eng::RoomData r;
    r.name = "r";
    r.colour = eng::make_color_rgb(0, 0, 64);
    r.layers.push_back(rect_layer("front", -10, 0, 0, 20, 20, eng::c_red));
    r.layers.push_back(rect_layer("back", 10, 10, 10, 20, 20, eng::c_lime));
    eng::world().rooms().add(r);
    eng::world().enter_room_now(0);
    eng::world().step_frame();
    EXPECT_EQ(px(100, 100), 0x000040u);  // ARGB: blue 64
    EXPECT_EQ(px(15, 15), 0xFF0000u);    // the front layer covers the back one
    EXPECT_EQ(px(25, 25), 0x00FF00u);
    int back = eng::layer_get_id("back");
    eng::layer_set_visible(back, false);
    eng::world().step_frame();
    EXPECT_EQ(px(25, 25), 0x000040u);
}

TEST_F(WorldDraw, AViewSmallerThanItsPortScalesTheRoomUp) {
    eng::RoomData r;
    r.name = "r";
    r.views_enabled = true;
    eng::View v;
    v.visible = true;
    v.x = 0, v.y = 0, v.w = 320, v.h = 240;
    v.port_w = 640, v.port_h = 480;
    r.views.push_back(v);
    r.layers.push_back(rect_layer("box", 0, 10, 10, 10, 10, eng::c_white));
    eng::world().rooms().add(r);
    eng::world().enter_room_now(0);
    eng::world().step_frame();
    EXPECT_EQ(px(19, 19), 0u);
    EXPECT_EQ(px(20, 20), 0xFFFFFFu);
    EXPECT_EQ(px(39, 39), 0xFFFFFFu);
    EXPECT_EQ(px(40, 40), 0u);
    // Scrolling the camera moves the picture.
    eng::world().room_state().views[0].x = 5;
    eng::world().step_frame();
    EXPECT_EQ(px(10, 20), 0xFFFFFFu);
}

TEST_F(WorldDraw, TheDemoRoomLoadsAndDrawsTheSameEveryTime) {
    eng::RoomData r;
    std::string err;
    ASSERT_TRUE(eng::load_room_file(std::string(eng::source_dir()) + "/data/rooms/engine_demo.json", r, err)) << err;
    r.name = "room_engine_demo";
    EXPECT_EQ(r.width, 640);
    ASSERT_EQ(r.instances.size(), 2u);
    EXPECT_EQ(r.instances[1].xscale, 2);
    eng::world().rooms().add(r);
    auto run = [] {
        eng::random_set_seed(11);
        eng::world().enter_room_now(0);
        for (int f = 0; f < 10; ++f) eng::world().step_frame();
        return eng::screen_hash();
    };
    uint64_t a = run();
    EXPECT_EQ(px(1, 1), 0x505868u);  // the gray-box wall strip
    eng::world().reset();
    eng::world().rooms().add(r);
    EXPECT_EQ(run(), a);
}

// A busy drawer: hundreds of rotated, tinted sprites in the room, text over them.
int g_ball = -1;
class t_busy_drawer : public eng::Instance {
    VEL_OBJECT(t_busy_drawer, eng::Instance)
public:
    void draw() override {
        for (int i = 0; i < 700; ++i)
            eng::draw_sprite_ext(g_ball, 0, (i * 37) % 640, (i * 53) % 480, 2.5, 2.5, i * 7.0 + x,
                                 eng::make_color_rgb(i & 255, 255, 128), 0.7);
    }
    void draw_gui() override {
        eng::draw_set_colour(eng::c_white);
        eng::draw_text(8, 8, "The frame's text goes over everything.");
    }
};
VEL_REGISTER(t_busy_drawer) {}

// The draw phase is one batch: drawn by the render threads it gives the one thread's pixels.
TEST_F(WorldDraw, TheRenderThreadsDrawAHeavyFrameAsOneThreadDoes) {
    eng::Sprite s;
    s.xorigin = s.yorigin = 12;
    s.placeholder = false;
    eng::Image im;
    im.w = im.h = 24;
    for (int y = 0; y < 24; ++y)
        for (int x = 0; x < 24; ++x)
            im.px.push_back(uint32_t((x + y) * 5) << 24 | uint32_t(x * 10) << 16 | uint32_t(y * 10) << 8 | 0x80);
    s.frames.push_back(im);
    g_ball = eng::sprite_add_runtime(s);
    auto run = [](int threads) {
        eng::world().reset();
        eng::render_reset();
        eng::render_set_threads(threads);
        eng::RoomData r;
        r.name = "r";
        r.colour = eng::make_color_rgb(20, 30, 40);
        r.layers.push_back(rect_layer("back", 10, 0, 0, 640, 480, eng::c_navy));
        eng::world().rooms().add(r);
        eng::world().enter_room_now(0);
        eng::instance_create<t_busy_drawer>(0, 0);
        for (int f = 0; f < 3; ++f) eng::world().step_frame();
        return std::pair{eng::screen_hash(), eng::render_batch_threads()};
    };
    const auto one = run(1);
    const auto pool = run(0);
    eng::render_set_threads(1);
    EXPECT_EQ(one.second, 1);
    EXPECT_EQ(pool.second, eng::render_thread_pool_size()) << "the frames stayed on one thread";
    EXPECT_EQ(pool.first, one.first);
}

// Under the floor: a red wash over the whole room and a blue sprite column, deeper than the
// floor layer; over it, a green mark in the bottom corner.
int g_floor_column = -1;
class t_under_floor : public eng::Instance {
    VEL_OBJECT(t_under_floor, eng::Instance)
public:
    void draw() override {
        eng::draw_set_colour(eng::c_red);
        eng::draw_rectangle(0, 0, 639, 479, false);
        eng::draw_sprite_ext(g_floor_column, 0, 300, 0, 8, 60, 0, eng::c_white, 1);
        eng::draw_set_colour(eng::c_white);
    }
};
VEL_REGISTER(t_under_floor) {}
class t_over_floor : public eng::Instance {
    VEL_OBJECT(t_over_floor, eng::Instance)
public:
    void draw() override {
        eng::draw_set_colour(eng::c_lime);
        eng::draw_rectangle(0, 470, 9, 479, false);
        eng::draw_set_colour(eng::c_white);
    }
};
VEL_REGISTER(t_over_floor) {}

// What a room's floor hides is only what lies under it: everything above its edge, beside a
// floor short of the view, through a translucent floor and over the floor still shows, on one
// thread or many.
TEST_F(WorldDraw, AFloorHidesOnlyWhatLiesUnderIt) {
    eng::Sprite s;
    s.placeholder = false;
    eng::Image im;
    im.w = im.h = 8;
    im.px.assign(64, 0xFF0000FFu);
    s.frames.push_back(im);
    g_floor_column = eng::sprite_add_runtime(s);
    const eng::Color grey = eng::make_color_rgb(48, 48, 64);
    const uint32_t red = 0xFF0000u, blue = 0x0000FFu, floor = 0x303040u, green = 0x00FF00u;
    struct Probe {
        int x, y;
        uint32_t rgb;  // 0: blended, neither the floor's colour nor the wash's
    };
    const struct Case {
        const char* what;
        double top, width, alpha;
        bool half_view;  // a 320 x 240 view shown at twice its size
        std::vector<Probe> probes;
    } cases[] = {
        {"an opaque floor", 300, 640, 1, false,
         {{150, 299, red}, {150, 300, floor}, {320, 299, blue}, {320, 300, floor}, {5, 475, green}}},
        {"a floor with a fractional edge", 300.6, 640, 1, false,
         {{150, 300, red}, {150, 301, floor}, {320, 300, blue}, {5, 475, green}}},
        {"a floor short of the view", 300, 600, 1, false, {{620, 400, red}, {150, 400, floor}}},
        {"a translucent floor", 300, 640, 0.5, false, {{150, 400, 0}, {320, 400, 0}}},
        {"a view at twice its size", 150, 640, 1, true, {{150, 299, red}, {150, 300, floor}, {620, 299, blue}}},
    };
    for (const Case& c : cases)
        for (int threads : {1, 4}) {
            eng::world().reset();
            eng::render_reset();
            eng::render_set_threads(threads);
            eng::RoomData r;
            r.name = "r";
            eng::Layer l = rect_layer("floor", 50, 0, c.top, c.width, 480 - c.top + 40, grey);
            l.alpha = c.alpha;
            r.layers.push_back(l);
            if (c.half_view) {
                r.views_enabled = true;
                eng::View v;
                v.visible = true;
                v.w = 320, v.h = 240;
                v.port_w = 640, v.port_h = 480;
                r.views.push_back(v);
            }
            eng::world().rooms().add(r);
            eng::world().enter_room_now(0);
            eng::instance_create<t_under_floor>(0, 0)->depth = 100;
            eng::instance_create<t_over_floor>(0, 0)->depth = -10;
            for (int f = 0; f < 2; ++f) eng::world().step_frame();
            for (const Probe& p : c.probes) {
                if (p.rgb) {
                    EXPECT_EQ(px(p.x, p.y), p.rgb) << c.what << " at " << p.x << "," << p.y << ", threads " << threads;
                } else {
                    EXPECT_NE(px(p.x, p.y), floor) << c.what << " at " << p.x << "," << p.y;
                    EXPECT_NE(px(p.x, p.y), red) << c.what << " at " << p.x << "," << p.y;
                }
            }
        }
    eng::render_set_threads(1);
    eng::world().reset();
}

}  // namespace

namespace {

// Instances that note the order they are drawn in.
std::vector<int> g_drawn;
int g_made = 0;
class t_order_drawer : public eng::Instance {
    VEL_OBJECT(t_order_drawer, eng::Instance)
public:
    int made = g_made++;
    bool paint = false;  // a blue pixel at the room's corner
    void draw() override {
        g_drawn.push_back(made);
        if (!paint) return;
        eng::draw_set_colour(eng::c_blue);
        eng::draw_rectangle(0, 0, 0, 0, false);
    }
};
VEL_REGISTER(t_order_drawer) {}

// Larger depth first, ties (and depths that are no number, which go last) by creation.
std::vector<int> expected_order() {
    std::vector<t_order_drawer*> v;
    for (eng::Instance* i : eng::world().snapshot())
        if (auto* d = dynamic_cast<t_order_drawer*>(i); d && d->visible) v.push_back(d);
    auto key = [](const t_order_drawer* d) { return std::isnan(d->depth) ? -HUGE_VAL : d->depth; };
    std::sort(v.begin(), v.end(), [&](const t_order_drawer* a, const t_order_drawer* b) {
        if (key(a) != key(b)) return key(a) > key(b);
        return a->made < b->made;
    });
    std::vector<int> out;
    for (auto* d : v) out.push_back(d->made);
    return out;
}

// The draw order is kept from frame to frame and repaired: whatever changes between frames
// (depths, ties, depths that are no number, instances made, destroyed, hidden, a room left
// and come back to), each frame draws in the order a full sort gives.
TEST_F(WorldDraw, TheKeptDrawOrderIsTheSortedOrderEveryFrame) {
    eng::world().reset();
    for (const char* name : {"a", "b"}) {
        eng::RoomData r;
        r.name = name;
        r.persistent = std::string(name) == "a";
        r.layers.push_back(rect_layer("mid", 0, 0, 0, 1, 1, eng::c_red));
        eng::world().rooms().add(r);
    }
    eng::world().enter_room_now(0);
    eng::random_set_seed(5);
    std::vector<t_order_drawer*> live;
    auto make = [&](double depth) {
        auto* d = eng::instance_create<t_order_drawer>(0, 0);
        d->depth = depth;
        live.push_back(d);
    };
    for (int i = 0; i < 300; ++i) make(std::floor(eng::random(50)));
    auto* keeper = eng::instance_create<t_order_drawer>(0, 0);
    keeper->persistent = true;
    for (int f = 0; f < 120; ++f) {
        const int change = f % 10 == 0 ? 200 : int(eng::random(8));  // now and then most of them
        for (int k = 0; k < change && !live.empty(); ++k) {
            auto* d = live[size_t(eng::irandom(int(live.size()) - 1))];
            const double r = eng::random(1);
            if (r < 0.05) d->depth = std::nan("");
            else if (r < 0.1) d->visible = !d->visible;
            else d->depth = std::floor(eng::random(50)) - 25;
        }
        if (f % 7 == 3 && live.size() > 10) {
            const size_t at = size_t(eng::irandom(int(live.size()) - 1));
            live[at]->instance_destroy();
            live.erase(live.begin() + long(at));
        }
        if (f % 5 == 1) make(std::floor(eng::random(50)) - 25);
        if (f == 60 || f == 80) {  // to the other room and back to the saved one
            eng::world().goto_room(f == 60 ? 1 : 0);
            eng::world().step_frame();
            live.clear();
            for (eng::Instance* i : eng::world().snapshot())
                if (auto* d = dynamic_cast<t_order_drawer*>(i); d && d != keeper) live.push_back(d);
        }
        const std::vector<int> want = expected_order();
        g_drawn.clear();
        eng::world().step_frame();
        ASSERT_EQ(g_drawn, want) << "frame " << f;
    }
    eng::world().reset();
}

// Layers take their places among instances as their depths and the instances' change.
TEST_F(WorldDraw, LayersKeepTheirPlaceInTheKeptOrder) {
    eng::world().reset();
    eng::RoomData r;
    r.name = "r";
    r.layers.push_back(rect_layer("mid", 0, 0, 0, 1, 1, eng::c_red));
    eng::world().rooms().add(r);
    eng::world().enter_room_now(0);
    auto* d = eng::instance_create<t_order_drawer>(0, 0);
    d->paint = true;
    // Drawn before the layer (deeper) the layer covers it; at the layer's depth, after it.
    const struct {
        double depth;
        uint32_t corner;
    } steps[] = {{5, 0xFF0000u}, {-5, 0x0000FFu}, {5, 0xFF0000u}, {0, 0x0000FFu}, {1, 0xFF0000u}};
    for (const auto& st : steps) {
        d->depth = st.depth;
        eng::world().step_frame();
        EXPECT_EQ(px(0, 0), st.corner) << "depth " << st.depth;
    }
    eng::world().reset();
}

}  // namespace
