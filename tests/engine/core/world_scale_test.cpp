// The world at scale: the per-type index through heavy churn, the draw order it feeds, and a
// steady frame that allocates nothing.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/assets/sprite.h"
#include "engine/core/collision.h"
#include "engine/core/world.h"
#include "engine/render/draw_basic.h"
#include "engine/render/font.h"
#include "engine/render/render_batch.h"
#include "engine/render/surface.h"
#include "engine/assets/image.h"
#include "tests/engine/core/alloc_counter.h"
#include "tests/engine/core/room_fixture.h"

namespace {

class s_bullet : public eng::Instance {
    VEL_OBJECT(s_bullet, eng::Instance)
};
class s_spark : public s_bullet {
    VEL_OBJECT(s_spark, s_bullet)
};
VEL_REGISTER(s_bullet) {}
VEL_REGISTER(s_spark) {}


std::vector<int> ids_of(const eng::TypeInfo& t) {
    std::vector<int> out;
    for (eng::Instance* i : eng::world().snapshot(&t)) out.push_back(i->id);
    return out;
}

// What the index must say, kept by hand: ids of each type in creation order.
struct Model {
    std::vector<int> bullets, sparks, all;  // all: the family, bullets and sparks together
    void erase(std::vector<int>& v, int id) { v.erase(std::find(v.begin(), v.end(), id)); }
};

TEST(WorldTypeIndex, ChurnKeepsCreationOrderCountsAndFamilies) {
    int field = add_room("field", true);
    int elsewhere = add_room("elsewhere");
    eng::world().enter_room_now(field);
    Model m;
    uint32_t seed = 7;
    auto rnd = [&](uint32_t n) {
        seed = seed * 1664525u + 1013904223u;
        return (seed >> 8) % n;
    };
    auto check = [&](int frame) {
        ASSERT_EQ(ids_of(s_spark::static_type()), m.sparks) << "frame " << frame;
        ASSERT_EQ(ids_of(s_bullet::static_type()), m.all) << "frame " << frame;
        EXPECT_EQ(eng::count<s_bullet>(), int(m.all.size()));
        EXPECT_EQ(eng::count<s_spark>(), int(m.sparks.size()));
        if (!m.all.empty()) {
            size_t n = rnd(uint32_t(m.all.size()));
            ASSERT_NE(eng::find<s_bullet>(int(n)), nullptr);
            EXPECT_EQ(eng::find<s_bullet>(int(n))->id, m.all[n]);
        }
        EXPECT_EQ(eng::find<s_bullet>(int(m.all.size())), nullptr);
    };
    for (int frame = 0; frame < 60; ++frame) {
        // Bursts of creation, then most of them gone: the index squeezes its holes often.
        int make = frame % 10 < 5 ? 150 : 10;
        for (int k = 0; k < make; ++k) {
            bool spark = rnd(3) == 0;
            eng::Instance* i = spark ? static_cast<eng::Instance*>(eng::instance_create<s_spark>(0, 0))
                                     : eng::instance_create<s_bullet>(0, 0);
            (spark ? m.sparks : m.bullets).push_back(i->id);
            m.all.push_back(i->id);
        }
        int kill = frame % 10 < 5 ? 60 : int(m.all.size() * 3 / 4);
        for (int k = 0; k < kill && !m.all.empty(); ++k) {
            int id = m.all[rnd(uint32_t(m.all.size()))];
            eng::world().find_id(id)->instance_destroy();
            m.erase(m.all, id);
            if (std::find(m.sparks.begin(), m.sparks.end(), id) != m.sparks.end()) m.erase(m.sparks, id);
            else m.erase(m.bullets, id);
        }
        check(frame);  // at once, before the memory goes
        eng::world().step_frame();
        check(frame);
        if (frame == 30) {
            // Out of the persistent room and back: every instance returns to its place.
            eng::world().goto_room(elsewhere);
            eng::world().step_frame();
            EXPECT_EQ(eng::count<s_bullet>(), 0);
            eng::world().goto_room(field);
            eng::world().step_frame();
            check(frame);
        }
    }
}

// Draw order: larger depth first; at one depth the layers in their order, then instances in
// creation order. Each draws over the same pixel, so the last one drawn shows.
std::vector<std::string> g_scaled_drawn;
class s_painter : public eng::Instance {
    VEL_OBJECT(s_painter, eng::Instance)
public:
    eng::Color colour = eng::c_white;
    std::string tag;
    void draw() override {
        g_scaled_drawn.push_back(tag);
        eng::draw_set_colour(colour);
        eng::draw_rectangle(4, 4, 6, 6, false);
    }
};
VEL_REGISTER(s_painter) {}

eng::Layer flat(const char* name, double depth, eng::Color c) {
    eng::Layer l;
    l.name = name;
    l.kind = eng::LayerKind::assets;
    l.depth = depth;
    eng::GrayRect r;
    r.x = 0, r.y = 0, r.w = 10, r.h = 10, r.fill = c;
    l.rects.push_back(r);
    return l;
}

TEST(WorldDrawOrder, EqualDepthsDrawLayersInOrderThenInstancesByCreation) {
    eng::render_reset();
    struct Case {
        const char* name;
        std::vector<double> layer_depths;     // colours red, lime, blue in this order
        std::vector<double> painter_depths;   // tags p0, p1, … in creation order
        std::vector<std::string> drawn;       // instances' draw order
        uint32_t pixel;                       // what shows at (5, 5); (1, 1) shows the last layer
        uint32_t corner;
    };
    const Case cases[] = {
        {"all at one depth", {0, 0, 0}, {0, 0, 0}, {"p0", "p1", "p2"}, 0x333333, 0x0000FF},
        {"layers in front", {-5, -5}, {0, 0}, {"p0", "p1"}, 0x00FF00, 0x00FF00},
        {"instances by depth", {10}, {1, 3, 2}, {"p1", "p2", "p0"}, 0x111111, 0xFF0000},
        {"a depth that is no number", {0}, {NAN, 0}, {"p1", "p0"}, 0x111111, 0xFF0000},
    };
    const eng::Color layer_colours[] = {eng::c_red, eng::c_lime, eng::c_blue};
    const eng::Color painter_colours[] = {eng::make_color_rgb(0x11, 0x11, 0x11),
                                          eng::make_color_rgb(0x22, 0x22, 0x22),
                                          eng::make_color_rgb(0x33, 0x33, 0x33)};
    for (const Case& c : cases) {
        eng::world().reset();
        eng::RoomData r;
        r.name = "order";
        for (size_t k = 0; k < c.layer_depths.size(); ++k)
            r.layers.push_back(flat(("l" + std::to_string(k)).c_str(), c.layer_depths[k], layer_colours[k]));
        eng::world().rooms().add(r);
        eng::world().enter_room_now(0);
        for (size_t k = 0; k < c.painter_depths.size(); ++k) {
            auto* p = eng::instance_create<s_painter>(0, 0);
            p->depth = c.painter_depths[k];
            p->colour = painter_colours[k];
            p->tag = "p" + std::to_string(k);
        }
        g_scaled_drawn.clear();
        eng::world().step_frame();
        EXPECT_EQ(g_scaled_drawn, c.drawn) << c.name;
        EXPECT_EQ(eng::screen_canvas().at(5, 5) & 0xFFFFFFu, c.pixel) << c.name;
        EXPECT_EQ(eng::screen_canvas().at(1, 1) & 0xFFFFFFu, c.corner) << c.name;
    }
    eng::world().reset();
    eng::render_reset();
}

// A steady frame of a busy room: instances with steps that query the world, alarms, motion,
// collision events, sprites drawn through a view, layers, the room colour.
class s_wall : public eng::Instance {
    VEL_OBJECT(s_wall, eng::Instance)
};
class s_walker : public eng::Instance {
    VEL_OBJECT(s_walker, eng::Instance)
public:
    double seen = 0;
    void step() override {
        eng::with<s_wall>([&](s_wall& w) { seen += w.x > x; });
        if (eng::place_meeting<s_wall>(*this, x + 2, y)) seen += 1;
        if (eng::collision_point<s_wall>(x, y + 8)) seen += 1;
        if (alarm[0] < 0) alarm[0] = 3;
        seen += eng::count<s_walker>() + (eng::nearest<s_wall>(x, y) != nullptr);
    }
    void alarm_event(int) override { set_hspeed(-hspeed()); }
    void on_wall(s_wall&) { seen += 1; }
};
VEL_REGISTER(s_wall) {}
VEL_REGISTER(s_walker) { f.collision<s_wall>(&s_walker::on_wall); }

TEST(WorldFrameAllocations, ASteadyFrameAllocatesNothing) {
    eng::render_reset();
    eng::Sprite s;
    s.name = "s_box";
    s.width = s.height = 16;
    s.bbox_right = s.bbox_bottom = 15;
    eng::Image im;
    im.w = im.h = 16;
    im.px.assign(256, 0xC0804020u);
    s.frames.push_back(im);
    s.placeholder = false;
    int spr = eng::sprite_add_runtime(s);
    eng::RoomData r;
    r.name = "busy";
    r.width = 1280;
    r.colour = eng::make_color_rgb(9, 9, 9);
    eng::Layer bg;
    bg.name = "bg";
    bg.kind = eng::LayerKind::background;
    bg.depth = 100;
    bg.colour = eng::make_color_rgb(20, 30, 40);
    r.layers.push_back(bg);
    r.layers.push_back(flat("rects", 50, eng::c_red));
    eng::View v;
    v.visible = true;
    v.w = 320;
    v.h = 240;
    r.views_enabled = true;
    r.views.push_back(v);
    eng::world().rooms().add(r);
    eng::world().enter_room_now(0);
    for (int i = 0; i < 40; ++i) {
        auto* w = eng::instance_create<s_wall>(32.0 * i, 200);
        w->sprite_index = spr;
        auto* m = eng::instance_create<s_walker>(16.0 * i, 190 + i % 3);
        m->sprite_index = spr;
        m->depth = -i % 5;
        m->set_hspeed(1);
        m->image_speed = 0.5;
    }
    for (int i = 0; i < 10; ++i) eng::world().step_frame();  // buffers reach their size
    eng::font_wait_read_ahead();  // the face reader's own heap use is not the frames'
    alloc_counter::start();
    for (int i = 0; i < 30; ++i) eng::world().step_frame();
    long n = alloc_counter::stop();
    EXPECT_EQ(n, 0) << "allocations in 30 steady frames";
    EXPECT_GT(eng::find<s_walker>()->seen, 0);
    eng::world().reset();
    eng::render_reset();
}

// Afterimages and bullets: made every frame, each gone a few frames later. Two sizes of them.
class s_trail : public eng::Instance {
    VEL_OBJECT(s_trail, eng::Instance)
public:
    int life = 5;
    void step() override {
        if (--life <= 0) instance_destroy();
    }
};
class s_heavy_trail : public s_trail {
    VEL_OBJECT(s_heavy_trail, s_trail)
public:
    double payload[40] = {};
};
class s_trail_maker : public eng::Instance {
    VEL_OBJECT(s_trail_maker, eng::Instance)
public:
    std::vector<int> made;  // ids in the order they were made
    int frames = 0;
    void step() override {
        made.push_back(eng::instance_create<s_trail>(x, y)->id);
        made.push_back(eng::instance_create<s_heavy_trail>(x + 4, y)->id);
        if (++frames % 3 == 0) made.push_back(eng::instance_create<s_trail>(x, y + 4)->id);
    }
};
VEL_REGISTER(s_trail) {}
VEL_REGISTER(s_heavy_trail) {}
VEL_REGISTER(s_trail_maker) {}

TEST(WorldFrameAllocations, InstancesMadeAndDroppedEveryFrameAllocateNothing) {
    eng::world().enter_room_now(add_room("trails"));
    auto* maker = eng::instance_create<s_trail_maker>(10, 10);
    maker->made.reserve(4096);
    (void)eng::place_meeting<s_trail>(*maker, 10, 10);  // the collision grid files them all
    for (int i = 0; i < 20; ++i) eng::world().step_frame();  // the free lists reach their size
    const int live = eng::count<s_trail>();
    eng::font_wait_read_ahead();  // the face reader's own heap use is not the frames'
    alloc_counter::start();
    for (int i = 0; i < 30; ++i) {
        eng::world().step_frame();
        (void)eng::place_meeting<s_trail>(*maker, 10, 10);
    }
    EXPECT_EQ(alloc_counter::stop(), 0) << "allocations in 30 frames of trails coming and going";
    EXPECT_EQ(eng::count<s_trail>(), live) << "as many made as dropped";
    // Ids keep counting up one by one and the family lists them in the order they were made.
    for (size_t k = 1; k < maker->made.size(); ++k) ASSERT_EQ(maker->made[k], maker->made[k - 1] + 1);
    std::vector<int> expect(maker->made.end() - live, maker->made.end());
    EXPECT_EQ(ids_of(s_trail::static_type()), expect);
    for (int id : expect) EXPECT_NE(eng::world().find_id(id), nullptr);
    EXPECT_EQ(eng::world().find_id(maker->made.front()), nullptr) << "the first trail is long gone";
    eng::world().reset();
}

}  // namespace
