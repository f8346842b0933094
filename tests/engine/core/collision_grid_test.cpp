// The collision grid narrows what the collision tests look at; every answer must be the one a
// full scan gives, however instances were moved, resized, made, destroyed or switched off.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <ostream>
#include <random>
#include <string>
#include <vector>

#include "engine/assets/sprite.h"
#include "engine/core/collision.h"
#include "engine/core/collision_grid.h"
#include "engine/core/world.h"
#include "engine/assets/image.h"
#include "tests/engine/core/alloc_counter.h"

namespace {

class g_base : public eng::Instance {
    VEL_OBJECT(g_base, eng::Instance)
};
class g_wall : public g_base {
    VEL_OBJECT(g_wall, g_base)
};
class g_crate : public g_base {
    VEL_OBJECT(g_crate, g_base)
};
class g_probe : public eng::Instance {
    VEL_OBJECT(g_probe, eng::Instance)
};
VEL_REGISTER(g_base) {}
VEL_REGISTER(g_wall) {}
VEL_REGISTER(g_crate) {}
VEL_REGISTER(g_probe) {}

int make_sprite(const char* name, int w, int h, int xo, int yo, eng::MaskKind mask) {
    eng::Sprite s;
    s.name = name;
    s.width = w;
    s.height = h;
    s.xorigin = xo;
    s.yorigin = yo;
    s.bbox_left = 1;
    s.bbox_top = 0;
    s.bbox_right = w - 2;
    s.bbox_bottom = h - 1;
    s.mask = mask;
    return eng::sprite_add_runtime(s);
}

void one_room(int w, int h) {
    eng::RoomData r;
    r.name = "grid_room";
    r.width = w;
    r.height = h;
    eng::world().rooms().add(r);
    eng::world().enter_room_now(0);
}

// Runs a query with the grid and with a full scan; both must name the same instance.
template <class Q>
void expect_same(const Q& q, const std::string& what) {
    eng::collision_grid().set_allowed(false);
    const eng::Instance* scan = q();
    eng::collision_grid().set_allowed(true);
    const eng::Instance* grid = q();
    ASSERT_EQ(grid, scan) << what << " (grid " << (grid ? grid->id : -1) << ", scan "
                          << (scan ? scan->id : -1) << ")";
}

struct Scene {
    const char* name;
    unsigned seed;
    double lo, hi;   // where things are placed (negative coordinates included)
    double snap;     // > 0: positions on multiples of it, so boxes start and end on cell edges
    double big;      // largest scale; big ones span many cells
    int start;       // instances made before the edits
    int rounds;      // edits, each followed by a volley of queries
};

void PrintTo(const Scene& s, std::ostream* os) { *os << s.name; }

class GridMatchesScan : public testing::TestWithParam<Scene> {};

TEST_P(GridMatchesScan, OverRandomEdits) {
    const Scene sc = GetParam();
    std::mt19937 rng(sc.seed);
    auto uni = [&](double a, double b) { return std::uniform_real_distribution<double>(a, b)(rng); };
    auto pick = [&](int n) { return int(std::uniform_int_distribution<int>(0, n - 1)(rng)); };
    auto pos = [&] {
        double v = uni(sc.lo, sc.hi);
        if (sc.snap > 0) v = std::round(v / sc.snap) * sc.snap + (pick(3) - 1) * 0.5 * pick(2);
        return v;
    };
    one_room(int(sc.hi), int(sc.hi));
    const int sprites[] = {
        make_sprite("g_square", 16, 16, 0, 0, eng::MaskKind::rectangle),
        make_sprite("g_offset", 20, 12, 10, 6, eng::MaskKind::rectangle),
        make_sprite("g_round", 24, 24, 12, 12, eng::MaskKind::ellipse),
        make_sprite("g_gem", 18, 30, 9, 30, eng::MaskKind::diamond),
    };
    auto any_sprite = [&] { return sprites[pick(4)]; };
    std::vector<int> ids;
    auto make = [&] {
        eng::Instance* i = pick(2) ? static_cast<eng::Instance*>(eng::world().create<g_wall>(pos(), pos()))
                                   : eng::world().create<g_crate>(pos(), pos());
        i->sprite_index = any_sprite();
        if (pick(4) == 0) i->image_xscale = uni(-sc.big, sc.big);
        if (pick(4) == 0) i->image_yscale = uni(0.5, sc.big);
        if (pick(6) == 0) i->image_angle = uni(0, 360);
        i->solid = pick(2);
        ids.push_back(i->id);
    };
    for (int k = 0; k < sc.start; ++k) make();
    auto* probe = eng::world().create<g_probe>(0, 0);
    probe->sprite_index = sprites[0];
    const int probe_id = probe->id;
    const uint64_t answered_before = eng::collision_grid().answered();

    for (int round = 0; round < sc.rounds; ++round) {
        // Someone live (ids of the destroyed stay in the list and are skipped).
        eng::Instance* who = nullptr;
        for (int tries = 0; tries < 8 && !who; ++tries) who = eng::world().find_id(ids[size_t(pick(int(ids.size())))]);
        int edit = pick(16);
        if (who) switch (edit) {
            case 0: who->x += uni(-40, 40); break;
            case 1: who->y -= uni(-40, 40); break;
            case 2: who->x = pos(); who->y = pos(); break;
            case 3: ++who->x; who->y++; break;
            case 4: who->sprite_index = pick(5) ? any_sprite() : -1; break;
            case 5: who->mask_index = pick(2) ? any_sprite() : -1; break;
            case 6: who->image_xscale *= uni(-3, 3); break;
            case 7: who->image_yscale = uni(0, sc.big); break;
            case 8: who->image_angle += uni(0, 90); break;
            case 9: who->instance_destroy(); break;
            case 10: eng::world().set_active(*who, !who->is_active()); break;
            case 11: who->set_hspeed(uni(-20, 20)); eng::world().step_frame(); break;
            case 12: make(); make(); who->instance_destroy(); break;  // in one frame
            case 13: who->x /= 2; who->y *= 1; break;
            default: break;
        }
        if (edit == 14) {
            // A sprite's origin moves: every box of that sprite moves with it.
            eng::Sprite* s = eng::sprite_get_mutable(sprites[1]);
            s->xorigin = pick(20) - 5;
        }
        if (edit == 15) eng::world().step_frame();  // reclaims the destroyed
        probe = eng::get<g_probe>(probe_id);
        ASSERT_NE(probe, nullptr);
        const std::string at = std::string(sc.name) + ", round " + std::to_string(round);
        for (int q = 0; q < 6; ++q) {
            double x = pos(), y = pos(), w = uni(-80, 200), h = uni(-80, 200);
            bool precise = pick(2);
            expect_same([&] { return eng::collision_point(x, y, g_base::static_type(), precise, false); },
                        at + ": point");
            expect_same([&] { return eng::collision_point<g_wall>(x, y, precise); }, at + ": point on walls");
            expect_same([&] { return eng::collision_rectangle(x, y, x + w, y + h, g_base::static_type(),
                                                              precise, false); },
                        at + ": rectangle");
            expect_same([&] { return eng::collision_line(x, y, x + w, y - h, g_base::static_type(),
                                                         precise, false); },
                        at + ": line");
            double r = uni(-30, 90);
            expect_same([&] { return eng::collision_circle(x, y, r, g_base::static_type(), precise,
                                                           false); },
                        at + ": circle");
            expect_same([&] { return eng::instance_place(*probe, x, y, g_base::static_type()); },
                        at + ": place");
            expect_same([&] { return eng::instance_place<g_crate>(*probe, x, y); }, at + ": place on crates");
            expect_same(
                [&] { return eng::place_free(*probe, x, y) ? nullptr : probe; }, at + ": place free");
            ASSERT_EQ(probe->x, 0);  // the tries put it back
        }
    }
    // It did answer: the comparisons above were not all scans on both sides.
    EXPECT_GT(eng::collision_grid().answered(), answered_before + uint64_t(sc.rounds));
}

INSTANTIATE_TEST_SUITE_P(
    Scenes, GridMatchesScan,
    testing::Values(Scene{"dense", 1, 0, 400, 0, 2, 150, 300},
                    Scene{"negative and sparse", 2, -3000, 3000, 0, 3, 400, 300},
                    Scene{"cell edges", 3, -256, 512, 64, 2, 200, 300},
                    Scene{"huge boxes", 4, -500, 800, 0, 60, 120, 300},
                    Scene{"tiny edges", 5, -128, 128, 16, 1, 80, 300}),
    [](const testing::TestParamInfo<Scene>& p) {
        std::string n = p.param.name;
        for (char& c : n)
            if (c == ' ') c = '_';
        return n;
    });

class GridEdges : public testing::Test {
protected:
    void SetUp() override {
        one_room(1000, 1000);
        spr = make_sprite("g_edge", 16, 16, 0, 0, eng::MaskKind::rectangle);
        // Enough walls that the grid answers.
        for (int k = 0; k < 40; ++k) make(2000 + 20.0 * k, 2000);
    }
    g_wall* make(double x, double y) {
        auto* w = eng::world().create<g_wall>(x, y);
        w->sprite_index = spr;
        return w;
    }
    int spr = -1;
};

// A box made strange (not a number, or far past the cells) still meets what a scan says it
// meets: it is kept where every query sees it.
TEST_F(GridEdges, OddBoxesAnswerLikeTheScan) {
    struct Case {
        const char* name;
        double x, y, xscale;
    };
    const double nan = std::numeric_limits<double>::quiet_NaN(), inf = std::numeric_limits<double>::infinity();
    const Case cases[] = {{"x not a number", nan, 10, 1}, {"infinite scale", 10, 10, inf},
                          {"far away", 5e12, 10, 1},      {"across the room", -1e6, 10, 2e5},
                          {"no width", 100, 100, 0}};
    for (const Case& c : cases) {
        auto* w = make(c.x, c.y);
        w->image_xscale = c.xscale;
        for (double px : {-50.0, 0.0, 10.5, 100.0, 117.0, 5e12 + 3})
            for (double py : {0.0, 10.0, 25.9, 100.0, 108.0}) {
                expect_same([&] { return eng::collision_point<g_wall>(px, py, true); },
                            std::string(c.name) + " point");
                expect_same([&] { return eng::collision_rectangle<g_wall>(px - 3, py - 3, px + 3, py + 3); },
                            std::string(c.name) + " rectangle");
            }
        w->instance_destroy();
        eng::world().step_frame();
    }
}

// A query that is not a number or spans most of the room falls back to the scan.
TEST_F(GridEdges, OddQueriesAnswerLikeTheScan) {
    make(100, 100);
    const double nan = std::numeric_limits<double>::quiet_NaN();
    expect_same([&] { return eng::collision_point<g_wall>(nan, 100); }, "point not a number");
    expect_same([&] { return eng::collision_line<g_wall>(-500, -500, 700, 700); }, "line across");
    expect_same([&] { return eng::collision_circle<g_wall>(108, 108, 1e6); }, "huge circle");
    EXPECT_EQ(eng::collision_line<g_wall>(-500, -500, 700, 700), eng::collision_point<g_wall>(108, 108));
}

// Of several overlapping instances the first made is named, as a scan names it, however the
// later ones were listed.
TEST_F(GridEdges, FirstHitIsTheEldest) {
    auto* a = make(300, 300);
    auto* b = make(300, 296);
    auto* c = make(310, 305);
    a->x = 900;  // moved away and back: listed again, after b and c
    a->x = 300;
    EXPECT_EQ(eng::collision_point<g_wall>(312, 310), a);
    a->instance_destroy();
    EXPECT_EQ(eng::collision_point<g_wall>(312, 310), b);
    eng::world().set_active(*b, false);
    EXPECT_EQ(eng::collision_point<g_wall>(312, 310), c);
    EXPECT_GT(eng::collision_grid().answered(), 0u);
}

// Writes through any operator note the instance; copies of a field are plain values.
TEST_F(GridEdges, FieldWritesAreNotedAndCopiesAreNot) {
    auto* w = make(500, 500);
    ASSERT_EQ(eng::collision_point<g_wall>(505, 505), w);  // grid built, nothing pending
    ASSERT_EQ(eng::collision_grid().pending(), 0u);
    auto px = w->x;  // a copy, owned by nobody
    px += 400;
    EXPECT_EQ(px, 900);
    EXPECT_EQ(w->x, 500);
    EXPECT_EQ(eng::collision_grid().pending(), 0u);
    EXPECT_EQ(eng::collision_point<g_wall>(505, 505), w);

    struct Write {
        const char* name;
        void (*edit)(eng::Instance&);
        double x, y;  // a point inside the box afterwards
    };
    const Write writes[] = {
        {"+=", [](eng::Instance& i) { i.x += 100; }, 605, 505},
        {"-=", [](eng::Instance& i) { i.y -= 100; }, 605, 405},
        {"++", [](eng::Instance& i) { for (int k = 0; k < 16; ++k) ++i.x; }, 621, 405},
        {"--", [](eng::Instance& i) { for (int k = 0; k < 16; ++k) i.y--; }, 621, 389},
        {"= another field", [](eng::Instance& i) { i.y = i.x; }, 621, 621},
        {"*= scale", [](eng::Instance& i) { i.image_xscale *= 10; }, 750, 621},
        {"angle", [](eng::Instance& i) { i.image_angle = 180; }, 500, 610},
        {"mask", [](eng::Instance& i) { i.mask_index = -1, i.sprite_index = -1; }, -1, -1},
    };
    for (const Write& wr : writes) {
        wr.edit(*w);
        EXPECT_EQ(eng::collision_grid().pending(), 1u) << wr.name;
        if (wr.x >= 0) {
            EXPECT_EQ(eng::collision_point<g_wall>(wr.x, wr.y), w) << wr.name;
        } else {
            EXPECT_EQ(eng::collision_rectangle<g_wall>(400, 300, 800, 700), nullptr) << wr.name;
        }
        EXPECT_EQ(eng::collision_grid().pending(), 0u) << wr.name;
    }
}

// Leaving a persistent room takes its instances out of the grid; coming back lists them again.
// What leaves a box where it is notes nothing: a frame of standing walls (motion at speed 0),
// writes of the value a field already has. A wall that does move is still found where it went.
TEST_F(GridEdges, StandingStillAndSameValueWritesNoteNothing) {
    auto* w = make(500, 500);
    ASSERT_EQ(eng::collision_point<g_wall>(505, 505), w);
    ASSERT_EQ(eng::collision_grid().pending(), 0u);
    eng::world().draw_enabled = false;
    eng::world().step_frame();
    EXPECT_EQ(eng::collision_grid().pending(), 0u) << "a frame at speed 0 re-filed the walls";
    const struct {
        const char* name;
        void (*edit)(eng::Instance&);
    } same[] = {
        {"x = x", [](eng::Instance& i) { i.x = double(i.x); }},
        {"+= 0", [](eng::Instance& i) { i.y += 0; }},
        {"*= 1", [](eng::Instance& i) { i.image_xscale *= 1; }},
        {"sprite again", [](eng::Instance& i) { i.sprite_index = int(i.sprite_index); }},
    };
    for (const auto& e : same) {
        e.edit(*w);
        EXPECT_EQ(eng::collision_grid().pending(), 0u) << e.name;
    }
    w->set_hspeed(3);
    eng::world().step_frame();
    EXPECT_EQ(eng::collision_grid().pending(), 1u) << "only the moving wall";
    EXPECT_EQ(eng::collision_point<g_wall>(517, 505), w);
    EXPECT_EQ(eng::collision_point<g_wall>(501, 505), nullptr);
    eng::world().draw_enabled = true;
}

TEST(GridRooms, PersistentRoomComesBackListed) {
    int spr = make_sprite("g_room", 16, 16, 0, 0, eng::MaskKind::rectangle);
    eng::RoomData a, b;
    a.name = "grid_a";
    a.persistent = true;
    b.name = "grid_b";
    eng::world().rooms().add(a);
    eng::world().rooms().add(b);
    eng::world().enter_room_now(0);
    std::vector<int> ids;
    for (int k = 0; k < 50; ++k) {
        auto* w = eng::world().create<g_wall>(40.0 * k, 40);
        w->sprite_index = spr;
        ids.push_back(w->id);
    }
    ASSERT_NE(eng::collision_point<g_wall>(45, 45), nullptr);
    eng::world().goto_room(1);
    eng::world().step_frame();
    EXPECT_EQ(eng::collision_point<g_wall>(45, 45), nullptr);
    for (int k = 0; k < 50; ++k) eng::world().create<g_wall>(40.0 * k, 400)->sprite_index = spr;
    EXPECT_EQ(eng::collision_point<g_wall>(45, 45), nullptr);
    eng::world().goto_room(0);
    eng::world().step_frame();
    EXPECT_EQ(eng::collision_point<g_wall>(45, 45), eng::world().find_id(ids[1]));
    EXPECT_EQ(eng::collision_point<g_wall>(45, 405), nullptr);
}

// Steady queries and moves cost no allocation once the grid is warm.
TEST_F(GridEdges, SteadyMovesAndQueriesAllocateNothing) {
    auto* me = make(100, 100);
    auto walk = [&] {
        for (int k = 0; k < 200; ++k) {
            me->x += (k % 40 < 20) ? 3 : -3;
            eng::place_meeting<g_wall>(*me, me->x + 2, me->y);
            eng::collision_point<g_wall>(me->x + 8, me->y + 20);
            eng::collision_rectangle<g_wall>(me->x - 40, me->y - 40, me->x + 40, me->y + 40);
        }
    };
    walk();
    alloc_counter::start();
    walk();
    EXPECT_EQ(alloc_counter::stop(), 0);
}

}  // namespace
