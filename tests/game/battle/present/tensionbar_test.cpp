// The TP gauge: how its two followers chase the tension, the cost preview and the MAX word.
#include <gtest/gtest.h>
#include "engine/assets/image.h"

#include "game/battle/present/tensionbar.h"
#include "present_fixture.h"
#include "engine/render/surface.h"


namespace {
using present_test::Screen;

class TensionGauge : public Screen {};

TEST_F(TensionGauge, AGainRushesAheadAndTheFillFollows) {
    global.tension = 0;
    auto* g = eng::instance_create<obj_tensionbar>(0, 0);
    global.tension = 60;
    const double apparent[] = {20, 40, 60, 60, 60, 60, 60};
    const double current[] = {4, 11, 18, 25, 32, 36, 40};
    for (size_t i = 0; i < 7; ++i) {
        frame();
        EXPECT_DOUBLE_EQ(g->apparent, apparent[i]) << "frame " << i + 1;
        EXPECT_DOUBLE_EQ(g->current, current[i]) << "frame " << i + 1;
    }
    frame(20);
    EXPECT_DOUBLE_EQ(g->current, 60);
}

TEST_F(TensionGauge, ALossFallsTheSameWay) {
    global.tension = 100;
    auto* g = eng::instance_create<obj_tensionbar>(0, 0);
    global.tension = 50;
    frame();
    EXPECT_DOUBLE_EQ(g->apparent, 80);
    EXPECT_DOUBLE_EQ(g->current, 96);
    frame(30);
    EXPECT_DOUBLE_EQ(g->current, 50);
}

TEST_F(TensionGauge, SlidesInAndOutAfterAVictory) {
    auto* g = eng::instance_create<obj_tensionbar>(0, 0);
    const int id = g->id;
    EXPECT_DOUBLE_EQ(g->x, -40);
    frame(20);
    const double rest = g->x;
    EXPECT_GT(rest, 0) << "fully on screen";
    frame(5);
    EXPECT_DOUBLE_EQ(g->x, rest) << "and resting";
    g->alarm[5] = 15;
    g->set_hspeed(-10);
    g->friction = -0.4;
    frame(14);
    EXPECT_NE(eng::get<obj_tensionbar>(id), nullptr);
    frame();
    EXPECT_EQ(eng::get<obj_tensionbar>(id), nullptr);
}

TEST_F(TensionGauge, PicturesOfACostPreviewAndOfMax) {
    global.tension = 20;
    auto* g = eng::instance_create<obj_tensionbar>(0, 0);
    global.tensionselect = 32;  // more than the TP: the band stops at the bottom, dark grey
    frame(20);
    picture("gauge_cost.png");
    // The words beside the gauge: white figures while it is short of full, yellow MAX at full.
    auto words = [&](uint32_t argb) {
        int n = 0;
        for (int y = int(g->y) + 70; y < int(g->y) + 140; ++y)
            for (int x = std::max(0, int(g->x) - 30); x < int(g->x) + 10; ++x)
                n += eng::screen_canvas().at(x, y) == argb;
        return n;
    };
    EXPECT_GT(words(0xFFFFFFFFu), 20);
    EXPECT_EQ(words(0xFFFFFF00u), 0);
    global.tensionselect = 0;
    global.tension = 250;
    frame(30);
    picture("gauge_max.png");
    EXPECT_GT(words(0xFFFFFF00u), 20);
}

// The gauge's picture is kept between frames while nothing it shows changes: it must still follow
// the tension after standing still, and come back when its picture is lost.
TEST_F(TensionGauge, TheFillFollowsTheTensionAfterStandingStill) {
    global.tension = 0;
    auto* g = eng::instance_create<obj_tensionbar>(0, 0);
    auto orange = [&] {
        int n = 0;
        for (int y = std::max(0, int(g->y)); y < std::min(480, int(g->y) + 200); ++y)
            for (int x = std::max(0, int(g->x)); x < std::min(640, int(g->x) + 30); ++x)
                n += eng::screen_canvas().at(x, y) == 0xFFFFA040u;
        return n;
    };
    frame(40);
    EXPECT_EQ(orange(), 0);
    global.tension = 125;
    frame(40);
    const int half = orange();
    EXPECT_GT(half, 500);
    frame(10);
    EXPECT_EQ(orange(), half) << "standing still";
    eng::surface_free(int(g->healthbar_surf));
    frame();
    EXPECT_EQ(orange(), half) << "drawn again into a new picture";
    global.tension = 0;
    frame(60);
    EXPECT_EQ(orange(), 0);
}
}  // namespace
