// The salesman's painting: how often each picture comes up, that a painting keeps its picture,
// and that the alternate route hangs it in place of every Queen portrait of the transformed hall.
#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "engine/base/random.h"
#include "engine/core/world.h"
#include "game/core/flags.h"
#include "game/hazards/mansion/queen_paintings.h"
#include "game/story/altroute/painting.h"
#include "tests/game/story/story_fixture.h"

namespace {

using namespace velflags;

class SalesmanPainting : public story_test::ShippedRooms {
protected:
    void SetUp() override {
        ShippedRooms::SetUp();
        global.darkzone = 1;
        global.chapter = 2;
        global.plot = 150;
        global.char_ = {1, 0, 0};
    }
    struct Hung {
        double x, y, depth;
    };
    static std::vector<Hung> portraits() {
        std::vector<Hung> out;
        eng::with<obj_queenart_red>([&](obj_queenart_red& r) { out.push_back({r.x - r.sprite_width() / 2, r.y, r.depth}); });
        eng::with<obj_queenart_mona>([&](obj_queenart_mona& m) { out.push_back({m.x, m.y, m.depth}); });
        return out;
    }
};

TEST_F(SalesmanPainting, MostShowThePlainPictureAFewAnUncommonOneAndRarelyTheRareOne) {
    eng::random_set_seed(7);
    go("room_dw_mansion_east_2f_transformed_new");
    const int n = 71000;
    std::array<int, 5> seen{};
    for (int i = 0; i < n; ++i) {
        auto* p = eng::instance_create<obj_jubbertpainting>(100, 100);
        const int f = int(p->image_index);
        ASSERT_GE(f, 0);
        ASSERT_LE(f, 4);
        ++seen[size_t(f)];
        p->instance_destroy();
    }
    // Expected: 0 about 89.6 %, each of 1 to 3 about 3.0 %, 4 about 1.4 % (1000 of 71000).
    EXPECT_NEAR(seen[0] / double(n), 700.0 / 781, 0.006);
    for (int f = 1; f <= 3; ++f) EXPECT_NEAR(seen[size_t(f)] / double(n), 70.0 / 2343, 0.003) << f;
    EXPECT_NEAR(seen[4], 1000, 120);
}

TEST_F(SalesmanPainting, APaintingKeepsItsPicture) {
    go("room_dw_mansion_east_2f_transformed_new");
    std::vector<int> ids;
    std::vector<double> pictures;
    for (int i = 0; i < 200; ++i) {
        auto* p = eng::instance_create<obj_jubbertpainting>(100 + i, 300);
        ids.push_back(p->id);
        pictures.push_back(p->image_index);
        EXPECT_EQ(p->image_speed, 0);
    }
    frame(40);
    for (size_t i = 0; i < ids.size(); ++i) {
        auto* p = eng::get<obj_jubbertpainting>(ids[i]);
        ASSERT_TRUE(p);
        EXPECT_EQ(p->image_index, pictures[i]);
    }
}

TEST_F(SalesmanPainting, OnTheRouteInTheMansionTheHallHangsTheSalesmanWhereverTheQueenHung) {
    // Off the route: the hall as the Queen left it, and where each portrait hangs.
    go("room_dw_mansion_east_2f_transformed_new");
    std::vector<Hung> queen = portraits();
    ASSERT_EQ(queen.size(), 3u);
    EXPECT_FALSE(eng::exists<obj_jubbertpainting>());
    // The route's own extra red portrait's place.
    queen.push_back({860 - 38, 760, 0});

    global.flag[sidebprogress] = 8;  // the mansion stretch of the route
    go("room_dw_mansion_east_2f_transformed_new");
    EXPECT_FALSE(eng::exists<obj_queenart_red>());
    EXPECT_FALSE(eng::exists<obj_queenart_mona>());
    std::vector<Hung> salesman;
    eng::with<obj_jubbertpainting>([&](obj_jubbertpainting& p) {
        salesman.push_back({p.x, p.y, p.depth});
        EXPECT_EQ(p.image_xscale, 2);
        EXPECT_EQ(p.image_yscale, 2);
    });
    ASSERT_EQ(salesman.size(), 4u);
    for (const Hung& q : queen) {
        bool found = false;
        for (const Hung& s : salesman) found = found || (s.x == q.x && s.y == q.y && (q.depth == 0 || s.depth == q.depth));
        EXPECT_TRUE(found) << q.x << ", " << q.y;
    }
}

}  // namespace
